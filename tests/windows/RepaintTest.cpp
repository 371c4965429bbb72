// SPDX-License-Identifier: GPL-3.0-or-later
// A key repaints only the controls whose content it changed: a widget drawn
// needlessly on every key (a transparent label's neighbours, a whole panel)
// is what made the windows slower than a plain line edit. Offscreen platform.

#include "windows/Form1.h"
#include "windows/Form2.h"
#include "support/qt/FakeServices.h"
#include "ui/controls/InputArea.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSet>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

namespace {

// Names of the widgets painted inside `window` while it lives; a scroll
// area's viewport counts as its area.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget *window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    QSet<QString> painted;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (w != window_ && !window_->isAncestorOf(w))
            return false;
        if (w->objectName() == QLatin1String("qt_scrollarea_viewport"))
            w = w->parentWidget();
        painted.insert(w->objectName());
        return false;
    }

private:
    QWidget *window_;
};

// A child raised above the window's others that paints all of its one pixel.
// The window's backing store paints everything it was asked to repaint in one
// pass, so once the sentinel, asked now, has been painted, every repaint asked
// for before it has been too.
class PaintSentinel : public QWidget {
public:
    explicit PaintSentinel(QWidget *window) : QWidget(window) {
        setObjectName(QStringLiteral("sentinel"));
        setAttribute(Qt::WA_OpaquePaintEvent); // nothing below it is repainted with it
        setGeometry(0, 0, 1, 1);
        show();
        raise();
    }
    bool waitForPendingPaints() {
        painted_ = false;
        update();
        return QTest::qWaitFor([this] { return painted_; });
    }

protected:
    void paintEvent(QPaintEvent *) override { painted_ = true; }

private:
    bool painted_ = false;
};

QSet<QString> names(std::initializer_list<const char *> list) {
    QSet<QString> set;
    for (const char *n : list)
        set.insert(QLatin1String(n));
    return set;
}

QString describe(const QSet<QString> &set) {
    QStringList list(set.begin(), set.end());
    list.sort();
    return list.join(QLatin1Char(' '));
}

} // namespace

class RepaintTest : public QObject {
    Q_OBJECT

private slots:
    void rightKeyInTheLetterLessonRepaintsTargetBoxAndFigures() {
        FakeDesktop desk;
        desk.random.fallback = 0.5; // the next letter is not A
        Form1 form(desk.services);
        PaintSentinel sentinel(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("Label2")), Qt::LeftButton);
        auto *target = form.findChild<QLineEdit *>(QStringLiteral("Text5"));
        QCOMPARE(target->text(), QStringLiteral("A"));
        QVERIFY(sentinel.waitForPendingPaints());

        PaintLog log(&form);
        QTest::keyClick(form.findChild<QWidget *>(QStringLiteral("Text12")), Qt::Key_A);
        QVERIFY(sentinel.waitForPendingPaints());
        QVERIFY(log.painted.contains(QStringLiteral("Text5")));
        QVERIFY(target->text() != QStringLiteral("A"));
        const QSet<QString> allowed = names({"Text5", "Text12", "Label39", "Label40", "Label41",
                                             "Label42", "Label43", "Label44", "sentinel"});
        QVERIFY2((log.painted - allowed).isEmpty(), qPrintable(describe(log.painted - allowed)));
    }

    void commitInTheArticleTestRepaintsCellBoxFiguresAndHint() {
        FakeDesktop desk;
        desk.services.appFolder = QStringLiteral(WUBI_APP_DIR);
        desk.random.fallback = 0.3;
        Form2 form(desk.services);
        PaintSentinel sentinel(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *box = form.findChild<InputArea *>(QStringLiteral("Text3"));
        box->setFocus();
        const QString first = form.findChild<QLineEdit *>(QStringLiteral("Text1_0"))->text();
        QVERIFY(!first.isEmpty());
        QVERIFY(sentinel.waitForPendingPaints());

        PaintLog log(&form);
        QInputMethodEvent commit;
        commit.setCommitString(first);
        QApplication::sendEvent(box, &commit);
        QVERIFY(sentinel.waitForPendingPaints());
        QVERIFY(log.painted.contains(QStringLiteral("Text1_0")));
        QCOMPARE(box->text(), first);
        // The figures are opaque: the captions and the backdrop they touch,
        // and the window below them, stay as they are.
        const QSet<QString> allowed =
            names({"Text1_0", "Text3", "Label9", "Label10", "Label11", "Label12", "Label13",
                   "Label14", "Label19", "Label16", "sentinel"});
        QVERIFY2((log.painted - allowed).isEmpty(), qPrintable(describe(log.painted - allowed)));
    }
};

QTEST_MAIN(RepaintTest)
#include "RepaintTest.moc"
