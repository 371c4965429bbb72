// SPDX-License-Identifier: GPL-3.0-or-later
// What bench/report needs to know of the tutor's windows, read from the
// windows themselves on the display it runs on:
//
//   tutor_layout points      where to click: "NAME X,Y" for the six menu
//                            commands (by their menu names) and the practice
//                            window's eight lesson labels, and "client X,Y,W,H",
//                            the frame's client area, in screen coordinates
//   tutor_layout dump FILE   the controls of the six work windows as each
//                            opens, as JSON for mdi_menu --forms: class, name,
//                            place, font, colours, text, pictures
//
// The windows are the program's own, started by its own shell; only the
// desktop behind them (messages, input method, files) is quiet; the record
// window reads an empty record of its own, as a new learner's.
#include "app/Shell.h"
#include "base/RandomSource.h"
#include "input/NullImePlatform.h"
#include "record/LearnerRecord.h"
#include "record/WallClock.h"
#include "ui/services/DesktopServices.h"
#include "windows/MDIForm1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <cstdio>

#include "BenchPlacement.h"

namespace {

using namespace wubi;

// The three stubs here keep the desktop quiet: every message is dropped, both file dialogs return
// an empty name without asking anyone, and a document to open is ignored.
class NoMessages final : public MessageSink {
public:
    void showMessage(const std::string &) override {}
};
class NoDialog final : public FileDialog {
public:
    QString getOpenFileName(const QString &, const QString &) override { return {}; }
    QString getExistingFolder(const QString &) override { return {}; }
};
class NoDocuments final : public DocumentOpener {
public:
    void openDocument(const QString &) override {}
};

// Members are built in declaration order, so settings exists before record takes paths inside it,
// and every member exists before services takes references and the record's address; reordering
// them would hand Services members not yet constructed. The QTemporaryDir removes its folder,
// record and options included, when the desktop is destroyed.
struct QuietDesktop {
    QTemporaryDir settings;
    NoMessages messages;
    SeededRandom random{7};
    QtTimerFactory timers;
    NullImePlatform ime;
    NoDialog dialog;
    NoDocuments documents;
    SystemWallClock clock;
    LearnerRecord record{
        settings.filePath(QStringLiteral("record.sqlite3")).toStdString(),
        RecordSettingsFile(settings.filePath(QStringLiteral("record.ini")).toStdString()), clock,
        messages};
    Services services{messages,
                      random,
                      timers,
                      ime,
                      dialog,
                      documents,
                      QApplication::applicationDirPath(),
                      settings.filePath(QStringLiteral("option.txt")),
                      silentBeeper(),
                      nullptr,
                      &record};
};

void print(const char *name, QPoint p) {
    std::printf("%s %d,%d\n", name, p.x(), p.y());
}

// Starts the tutor through its own shell and waits up to 10 s for the frame to be visible. Status
// 1 means the frame never showed, the practice window was missing, the frame was never exposed, or
// a label was missing. The 200 ms wait lets pending layout and paint events run before any
// geometry is read.
int points() {
    QuietDesktop desktop;
    Shell shell(desktop.services);
    shell.start();
    if (!QTest::qWaitFor([&] { return shell.mainFrame() && shell.mainFrame()->isVisible(); },
                         10000))
        return 1;
    MDIForm1 *frame = shell.mainFrame();
    QWidget *practice = frame->workWindow(WorkWindow::Form1);
    if (!practice || !QTest::qWaitForWindowExposed(frame))
        return 1;
    QTest::qWait(200);
    QMenuBar *bar = frame->menuBar();
    // Each menu action is printed under its objectName, whatever the frame set it to. The point is
    // the centre of the action's cell in the bar, mapped to screen coordinates.
    for (QAction *action : bar->actions())
        print(action->objectName().toUtf8().constData(),
              bar->mapToGlobal(bar->actionGeometry(action).center()));
    for (const char *name :
         {"Label2", "Label9", "Label10", "Label13", "Label15", "Label16", "Label23", "Label24"}) {
        const auto *label = practice->findChild<QWidget *>(QLatin1String(name));
        // Lines already printed stay on stdout when a later label is missing, so the caller should
        // check the status before reading the output.
        if (!label)
            return 1;
        print(name, label->mapToGlobal(label->rect().center()));
    }
    const QWidget *client = frame->clientArea();
    // The client area's top-left mapped to the screen, plus its size. A client at global (8, 52)
    // sized 1904×980 prints "client 8,52,1904,980".
    const QRect r(client->mapToGlobal(QPoint(0, 0)), client->size());
    std::printf("client %d,%d,%d,%d\n", r.x(), r.y(), r.width(), r.height());
    return 0;
}

QString colour(const QColor &c) {
    // Written as #rrggbb, so alpha is not recorded.
    return c.name(QColor::HexRgb);
}

// The nearest class of Qt's own: the reference builds that.
QString qtClass(const QObject *o) {
    const QMetaObject *m = o->metaObject();
    // Walks up the meta-object chain to the first class whose name starts with Q. A program class
    // derived from QLabel gives "QLabel", but a program class whose own name starts with Q is
    // reported as itself. An empty chain falls back to "QWidget".
    while (m && !QByteArray(m->className()).startsWith('Q'))
        m = m->superClass();
    return m ? QString::fromLatin1(m->className()) : QStringLiteral("QWidget");
}

// Common fields come first. Font, palette and cursor are written only when the widget set them
// itself, so inherited values leave no key. Fields for the widget's kind come last.
QJsonObject describe(const QWidget *w) {
    QJsonObject d;
    d[QStringLiteral("class")] = qtClass(w);
    d[QStringLiteral("name")] = w->objectName();
    const QRect g = w->geometry();
    d[QStringLiteral("geometry")] = QJsonArray{g.x(), g.y(), g.width(), g.height()};
    d[QStringLiteral("hidden")] = w->isHidden();
    if (w->testAttribute(Qt::WA_SetFont)) {
        const QFont f = w->font();
        d[QStringLiteral("font")] =
            QJsonObject{{QStringLiteral("families"), QJsonArray::fromStringList(f.families())},
                        {QStringLiteral("points"), f.pointSizeF()},
                        {QStringLiteral("bold"), f.bold()},
                        {QStringLiteral("hinting"), int(f.hintingPreference())},
                        {QStringLiteral("strategy"), int(f.styleStrategy())},
                        {QStringLiteral("spacingType"), int(f.letterSpacingType())},
                        {QStringLiteral("spacing"), f.letterSpacing()}};
    }
    if (w->testAttribute(Qt::WA_SetPalette)) {
        const QPalette p = w->palette();
        QJsonObject roles;
        for (auto [name, role] : bench::kPaletteRoles)
            roles[QLatin1String(name)] = colour(p.color(role));
        d[QStringLiteral("palette")] = roles;
    }
    d[QStringLiteral("autoFill")] = w->autoFillBackground();
    // WA_ForceDisabled is set only when the widget itself was disabled, not when it is disabled
    // through a disabled parent.
    d[QStringLiteral("disabled")] = w->testAttribute(Qt::WA_ForceDisabled);
    d[QStringLiteral("focusPolicy")] = int(w->focusPolicy());
    if (w->testAttribute(Qt::WA_SetCursor))
        d[QStringLiteral("cursor")] = int(w->cursor().shape());
    if (!w->toolTip().isEmpty())
        d[QStringLiteral("toolTip")] = w->toolTip();
    if (!w->styleSheet().isEmpty())
        d[QStringLiteral("styleSheet")] = w->styleSheet();
    // This check stands apart from the chain below, so a QLabel gets frameStyle as well as its
    // label fields.
    if (const auto *frame = qobject_cast<const QFrame *>(w))
        d[QStringLiteral("frameStyle")] = frame->frameStyle();
    // None of the kinds tested here derives from another, so at most one branch matches and their
    // order does not matter.
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        d[QStringLiteral("text")] = l->text();
        d[QStringLiteral("alignment")] = int(l->alignment());
        d[QStringLiteral("wordWrap")] = l->wordWrap();
        d[QStringLiteral("scaled")] = l->hasScaledContents();
        const QPixmap picture = l->pixmap();
        // A label without a picture gets no picture key. A label with one gets the picture stored
        // as PNG bytes in base64 text.
        if (!picture.isNull()) {
            QBuffer png;
            png.open(QIODevice::WriteOnly);
            picture.toImage().save(&png, "PNG");
            d[QStringLiteral("picture")] = QString::fromLatin1(png.data().toBase64());
        }
    } else if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        d[QStringLiteral("text")] = e->text();
        d[QStringLiteral("alignment")] = int(e->alignment());
        d[QStringLiteral("readOnly")] = e->isReadOnly();
        const QMargins m = e->textMargins();
        d[QStringLiteral("margins")] = QJsonArray{m.left(), m.top(), m.right(), m.bottom()};
    } else if (const auto *p = qobject_cast<const QPlainTextEdit *>(w)) {
        d[QStringLiteral("text")] = p->toPlainText();
        d[QStringLiteral("readOnly")] = p->isReadOnly();
        // Only the vertical policy is read, and both AsNeeded and AlwaysOn give true.
        d[QStringLiteral("scrollBars")] = p->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    } else if (const auto *t = qobject_cast<const QTextEdit *>(w)) {
        d[QStringLiteral("text")] = t->toPlainText();
        d[QStringLiteral("readOnly")] = t->isReadOnly();
        d[QStringLiteral("scrollBars")] = t->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        d[QStringLiteral("text")] = b->text();
        d[QStringLiteral("checked")] = b->isChecked();
    } else if (const auto *g = qobject_cast<const QGroupBox *>(w)) {
        d[QStringLiteral("text")] = g->title();
    } else if (const auto *tabs = qobject_cast<const QTabBar *>(w)) {
        QStringList items;
        for (int i = 0; i < tabs->count(); ++i)
            items << tabs->tabText(i);
        d[QStringLiteral("items")] = QJsonArray::fromStringList(items);
        d[QStringLiteral("current")] = tabs->currentIndex();
    } else if (const auto *table = qobject_cast<const QTableWidget *>(w)) {
        QStringList header;
        // A missing header item or cell becomes an empty string. That way every row has
        // columnCount entries and stays lined up with the header.
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem *item = table->horizontalHeaderItem(c);
            header << (item ? item->text() : QString());
        }
        d[QStringLiteral("items")] = QJsonArray::fromStringList(header);
        QJsonArray rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QJsonArray cells;
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem *item = table->item(r, c);
                cells.append(item ? item->text() : QString());
            }
            rows.append(cells);
        }
        d[QStringLiteral("rows")] = rows;
    } else if (const auto *c = qobject_cast<const QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        d[QStringLiteral("items")] = QJsonArray::fromStringList(items);
    }
    return d;
}

// The form, then its controls parent first, each in stacking order.
void collect(const QWidget *w, int parent, QJsonArray &out) {
    // The parent field is the parent's index in out, or -1 for the form. Self is this widget's own
    // index, which its children receive. Example: a form at 0, a group box at 1, and the group's
    // button at 2 with parent 1.
    QJsonObject d = describe(w);
    d[QStringLiteral("parent")] = parent;
    const int self = static_cast<int>(out.size());
    out.append(d);
    // A composite control's inner parts (a combo's list, a text box's
    // viewport and scroll bars) are its own; the reference's control makes them.
    if (self > 0 && qtClass(w) != QLatin1String("QWidget") &&
        qtClass(w) != QLatin1String("QFrame") && qtClass(w) != QLatin1String("QGroupBox"))
        return;
    for (const QObject *child : w->children())
        if (child->isWidgetType() && !child->inherits("QScrollBar"))
            collect(static_cast<const QWidget *>(child), self, out);
}

int dump(const QString &file) {
    QuietDesktop desktop;
    QJsonArray windows;
    // In the menu's order.
    for (WorkWindow which : {WorkWindow::Form1, WorkWindow::Form2, WorkWindow::Form6,
                             WorkWindow::Form5, WorkWindow::Form4, WorkWindow::Form7}) {
        // Each work window is built directly from its kind, not through the shell, described, and
        // deleted before the next is built. The result is an array of windows, each an array of
        // controls.
        QWidget *form = createWorkWindow(which, desktop.services, nullptr);
        QJsonArray controls;
        collect(form, -1, controls);
        windows.append(controls);
        delete form;
    }
    QFile out(file);
    // If the file cannot be opened, the status is 1 and nothing is written.
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    out.write(QJsonDocument(windows).toJson(QJsonDocument::Compact));
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    // The QApplication must exist before points or dump creates any widget.
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("points"))
        return points();
    if (mode == QLatin1String("dump") && argc > 2)
        return dump(QString::fromLocal8Bit(argv[2]));
    // Status 2, with usage on stderr, covers an unknown or missing mode and a dump without FILE.
    std::fprintf(stderr, "usage: tutor_layout points | dump FILE\n");
    return 2;
}
