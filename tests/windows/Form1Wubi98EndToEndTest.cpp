// SPDX-License-Identifier: GPL-3.0-or-later
// Runs inside scripts/ime-session.sh with the project's Wubi 98 engine
// installed and enabled (IME_WUBI98_BUILD): with 98 chosen in option.txt, the
// learner clicks a code lesson, the tutor finds the 98 engine by its
// description, and codes typed through it with xdotool are judged.

#include "windows/Form1.h"
#include "support/qt/FakeServices.h"
#include "support/qt/FailureScreen.h"
#include "support/qt/RealDesktop.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

namespace {

// A learner's click, through the X server, at the middle of a widget.
void clickOn(QWidget *w) {
    const QPoint at = w->mapToGlobal(w->rect().center());
    xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    xdotool({"click", "1"});
}

// A short code and the space bar that commits it.
void typeCode(const QString &keys) {
    xdotool({"type", "--delay", "120", keys});
    xdotool({"key", "--delay", "120", "space"});
}

// A four-key code with one candidate commits at its fourth key.
void typeFullCode(const QString &keys) { xdotool({"type", "--delay", "120", keys}); }

} // namespace

class Form1Wubi98EndToEnd : public QObject {
    Q_OBJECT

    RealImePlatform platform_;
    QString wubi98_ = qEnvironmentVariable("IME_WUBI98");
    QTemporaryDir appFolder_;

    QStringList figures(QWidget &form) {
        QStringList f;
        for (const char *n : {"Label39", "Label40", "Label41", "Label42"})
            f << form.findChild<QLabel *>(QLatin1String(n))->text();
        return f;
    }

    struct Window {
        RecordingMessages messages;
        ScriptedRandom random;
        ManualTimers timers;
        ScriptedFileDialog dialog;
        RecordingDocuments documents;
        Services services;
        Form1 form;
        Window(ImePlatform &ime, const QString &folder)
            : services{messages,  random,   timers, ime, dialog, documents, folder,
                       folder + QStringLiteral("/option.txt")},
              form(services) {}
    };

    // The practice window of edition 98, on screen, with `lesson` clicked.
    std::unique_ptr<Window> openLesson(const char *lesson, const char *box) {
        auto w = std::make_unique<Window>(*platform_, appFolder_.path());
        w->form.show();
        if (!QTest::qWaitForWindowExposed(&w->form))
            return nullptr;
        clickOn(w->form.findChild<QWidget *>(QLatin1String(lesson)));
        auto *input = w->form.findChild<QLineEdit *>(QLatin1String(box));
        if (!QTest::qWaitFor([&] { return input->hasFocus(); }, 5000))
            return nullptr;
        return w;
    }

private slots:
    void initTestCase() {
        QVERIFY2(!wubi98_.isEmpty(), "run me through scripts/ime-session.sh with IME_WUBI98_BUILD");
        QFile option(appFolder_.filePath(QStringLiteral("option.txt")));
        QVERIFY(option.open(QIODevice::WriteOnly));
        option.write("1\r\n");
        option.close();
        platform_.start();
    }

    void level1ThroughThe98Engine() {
        auto w = openLesson("Label13", "Text4");
        ScreenOnFailure shot;
        QVERIFY(w);
        QTRY_COMPARE_WITH_TIMEOUT(platform_->activeLayout(), wubi98_.toStdString(), 5000);
        QVERIFY(w->messages.shown.empty()); // no "您未安装五笔输入法98版"
        auto *box = w->form.findChild<QLineEdit *>(QStringLiteral("Text4"));
        auto *target = w->form.findChild<QLineEdit *>(QStringLiteral("Text5"));
        QCOMPARE(target->text(), QStringLiteral("有"));

        typeCode(QStringLiteral("e"));
        QTRY_COMPARE_WITH_TIMEOUT(figures(w->form), (QStringList{"1", "1", "0", "100"}), 5000);
        QCOMPARE(box->text(), QStringLiteral("有"));
        QCOMPARE(target->text(), QStringLiteral("我")); // every draw: position 1

        typeCode(QStringLiteral("q"));
        QTRY_COMPARE_WITH_TIMEOUT(figures(w->form), (QStringList{"2", "2", "0", "100"}), 5000);
        QCOMPARE(box->text(), QStringLiteral("我"));
    }

    // Each phrase typed right draws the next; the draws are steered to phrases
    // of two, three and four characters.
    void phrasesThroughThe98Engine() {
        auto w = openLesson("Label24", "Text9");
        ScreenOnFailure shot;
        QVERIFY(w);
        QTRY_COMPARE_WITH_TIMEOUT(platform_->activeLayout(), wubi98_.toStdString(), 5000);
        QVERIFY(w->messages.shown.empty());
        auto *box = w->form.findChild<QLineEdit *>(QStringLiteral("Text9"));
        auto *target = w->form.findChild<QLineEdit *>(QStringLiteral("Text5"));
        QCOMPARE(target->text(), QStringLiteral("翎川"));

        struct Step {
            const char *typed;
            const char *code;
            double nextDraws;
            const char *next;
        };
        const Step steps[] = {
            {"翎川", "wykt", 0.0, "爱情"},
            {"爱情", "epng", drawing(2, 3), "事实上"}, // length 3, phrase 11 of 20
            {"事实上", "gphh", kLastDraw, "实际情况"},
            {"实际情况", "pbnu", 0.0, "爱情"},
        };
        for (const Step &s : steps) {
            w->random.fallback = s.nextDraws;
            typeFullCode(QLatin1String(s.code));
            QTRY_COMPARE_WITH_TIMEOUT(target->text(), QString::fromUtf8(s.next), 5000);
            QCOMPARE(box->text(), QString::fromUtf8(s.typed));
            QCOMPARE(figures(w->form), (QStringList{"0", "0", "0", "0"}));
        }
    }

    void cleanupTestCase() { platform_.stop(); }
};

QTEST_MAIN(Form1Wubi98EndToEnd)
#include "Form1Wubi98EndToEndTest.moc"
