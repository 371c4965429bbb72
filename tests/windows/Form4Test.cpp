// SPDX-License-Identifier: GPL-3.0-or-later
// The settings and information window driven as the learner drives it, on the
// offscreen platform.

#include "windows/Form4.h"
#include "support/qt/FakeServices.h"
#include "windows/MDIForm1.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

namespace {

// Truncates the file and writes the bytes. A failed open makes QVERIFY record the failure and
// return from this helper. The file closes when `file` goes out of scope, so a later read sees
// every byte.
void store(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as the marker "(none)", so a missing settings file fails a
// comparison with a readable value instead of matching an empty array.
QByteArray stored(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Looks a control up by object name, as a QWidget unless another type is given. A missing control
// stops the whole run with qFatal, because every caller dereferences the result at once.
template <class W = QWidget> W *child(QWidget &w, const char *name) {
    W *found = w.findChild<W *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// isVisibleTo is relative to the form, so this reports whether the control's own show or hide
// state would make it visible inside the form.
bool shown(QWidget &w, const char *name) {
    return child(w, name)->isVisibleTo(&w);
}

// Clicks 10 pixels in from the left edge, halfway down the control.
void click(QWidget &w, const char *name) {
    QWidget *control = child(w, name);
    // An option button takes a click on its text, not on its far edge.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(10, control->height() / 2));
}

QString command2(QWidget &w) {
    return child<QPushButton>(w, "Command2")->text();
}

// The about view as plain text, so RTF formatting such as bold drops out of the comparison.
QString aboutText(QWidget &w) {
    return child<QTextEdit>(w, "RichTextBox2")->toPlainText();
}

} // namespace

// Every test shares one temporary folder and one set of fake services; init restores both before
// each test.
class Form4Test : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    FakeDesktop desk_;

    // A window over a fresh application folder, shown so clicks reach it.
    std::unique_ptr<Form4> open(AboutLinks links = kAboutLinks) {
        // No parent, so the form is a top-level window, and cleanup's count of zero holds only
        // because the unique_ptr deletes it when the test returns.
        auto form = std::make_unique<Form4>(desk_.services, nullptr, links);
        form->show();
        // Clicks are delivered only to an exposed window, so a form that never appears stops the
        // run.
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("Form4 not shown");
        return form;
    }
    // The settings file inside the temporary folder; init points services.settingsPath here.
    QString option() const { return dir_.filePath("option.txt"); }

private slots:
    // Removes every file a previous test left behind, such as about.rtf or the blocking "config"
    // file. It also clears the recorded messages and opened documents and resets both paths that a
    // test may have redirected.
    void init() {
        QVERIFY(dir_.isValid());
        for (const QString &name : QDir(dir_.path()).entryList(QDir::Files))
            QFile::remove(dir_.filePath(name));
        desk_.messages.shown.clear();
        desk_.documents.opened.clear();
        desk_.services.appFolder = dir_.path();
        desk_.services.settingsPath = option();
    }
    // Any window a test leaves open fails that test here.
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    // "1.0" selects 98 and is rewritten as "1\r\n". "86\r\n" and "2" both select 86 and are
    // rewritten as "0\r\n".
    void loadSelectsTheEditionAndWritesItBack_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("v98");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("1.0") << QByteArray("1.0") << true << QByteArray("1\r\n");
        QTest::newRow("86") << QByteArray("86\r\n") << false << QByteArray("0\r\n");
        QTest::newRow("2") << QByteArray("2") << false << QByteArray("0\r\n");
    }
    void loadSelectsTheEditionAndWritesItBack() {
        QFETCH(QByteArray, content);
        QFETCH(bool, v98);
        QFETCH(QByteArray, after);
        store(option(), content);
        auto form = open();
        QCOMPARE(child<QRadioButton>(*form, "Option1")->isChecked(), v98);
        QCOMPARE(child<QRadioButton>(*form, "Option2")->isChecked(), !v98);
        // Written back once the window is drawn.
        QTRY_COMPARE(stored(option()), after);
        // Opened: the built-in text lies over the about view, which is still empty.
        QVERIFY(shown(*form, "RichTextBox1") && shown(*form, "RichTextBox2"));
        // childAt returns the widget on top at that point; for a text edit that is its viewport,
        // whose parent is RichTextBox1, so the built-in text covers the about view.
        QCOMPARE(form->childAt(child(*form, "RichTextBox1")->geometry().center())->parentWidget(),
                 child(*form, "RichTextBox1"));
        QVERIFY(child<QTextEdit>(*form, "RichTextBox1")->toPlainText().startsWith("翎川五笔"));
        QCOMPARE(aboutText(*form), QString());
        QCOMPARE(command2(*form), QStringLiteral("关　于"));
        QVERIFY(desk_.messages.shown.empty());
    }

    // No save button is involved: each option click rewrites the file at once, as "1\r\n" for 98
    // and "0\r\n" for 86.
    void optionClicksWriteAtOnce() {
        store(option(), "0\r\n");
        auto form = open();
        click(*form, "Option1");
        QCOMPARE(stored(option()), QByteArray("1\r\n"));
        click(*form, "Option2");
        QCOMPARE(stored(option()), QByteArray("0\r\n"));
        QVERIFY(child<QRadioButton>(*form, "Option2")->isChecked());
        click(*form, "Option1");
        QCOMPARE(stored(option()), QByteArray("1\r\n"));
        QVERIFY(child<QRadioButton>(*form, "Option1")->isChecked());
        QVERIFY(!child<QRadioButton>(*form, "Option2")->isChecked());
        QVERIFY(desk_.messages.shown.empty());
    }

    // The learner's copy would go where a plain file blocks its folder; the
    // application folder's own file says 98.
    void anUnwritableSettingsFileIsReportedAndKept() {
        // The application folder's copy says 98, and a plain file named "config" stops any folder
        // of that name being created under it.
        store(option(), "1\r\n");
        store(dir_.filePath("config"), "not a folder");
        desk_.services.settingsPath = dir_.filePath("config/wubi-tutor/option.txt");
        auto form = open();
        QVERIFY(child<QRadioButton>(*form, "Option1")->isChecked());
        // QTRY waits, because the write-back happens only after the window is drawn; its failure
        // is the one message, naming the path that could not be written.
        QTRY_COMPARE(desk_.messages.shown.size(), size_t(1)); // the load step's write-back
        QVERIFY(
            QString::fromStdString(desk_.messages.shown[0]).contains(desk_.services.settingsPath));

        click(*form, "Option2");
        // The click's failed write adds a second message and leaves both files as they were.
        QCOMPARE(desk_.messages.shown.size(), size_t(2));
        QCOMPARE(stored(option()), QByteArray("1\r\n"));
        QCOMPARE(stored(dir_.filePath("config")), QByteArray("not a folder"));
        // The edition that is still saved stays selected.
        QVERIFY(child<QRadioButton>(*form, "Option1")->isChecked());
        QVERIFY(!child<QRadioButton>(*form, "Option2")->isChecked());
    }

    void aboutToggleReloadsTheFileEachTimeItShows() {
        // The bold group and the \par reduce to "first text\n" once the view's plain text is read.
        store(dir_.filePath("about.rtf"), R"({\rtf1\ansi {\b first} text\par})");
        auto form = open();
        click(*form, "Command2");
        QVERIFY(!shown(*form, "RichTextBox1") && shown(*form, "RichTextBox2"));
        QCOMPARE(command2(*form), QStringLiteral("返　回"));
        QCOMPARE(aboutText(*form), QStringLiteral("first text\n"));

        // The file changes while the about view is hidden; the next show reads it again, so
        // "second" appears.
        store(dir_.filePath("about.rtf"), R"({\rtf1 second})");
        click(*form, "Command2");
        QVERIFY(shown(*form, "RichTextBox1") && !shown(*form, "RichTextBox2"));
        QCOMPARE(command2(*form), QStringLiteral("关　于"));

        click(*form, "Command2");
        QVERIFY(!shown(*form, "RichTextBox1") && shown(*form, "RichTextBox2"));
        QCOMPARE(command2(*form), QStringLiteral("返　回"));
        QCOMPARE(aboutText(*form), QStringLiteral("second"));

        // Gone: the short message instead, and nothing reported.
        QFile::remove(dir_.filePath("about.rtf"));
        // The first click goes back to the built-in text, and the second shows the about view
        // again with the file now gone.
        click(*form, "Command2");
        click(*form, "Command2");
        QCOMPARE(aboutText(*form), QStringLiteral("无法读取说明文件 about.rtf。"));
        QVERIFY(desk_.messages.shown.empty());
    }

    // Closed by the menu while the about text shows, opened again by the menu.
    void reopenedThroughTheMenuStartsWithTheBuiltInText() {
        store(dir_.filePath("about.rtf"), R"({\rtf1 about})");
        // The menu actions are triggered directly, without clicking the menu bar.
        MDIForm1 frame(desk_.services);
        frame.show();
        auto menu = [&](const char *name) {
            frame.findChild<QAction *>(QString::fromUtf8(name))->trigger();
        };
        menu("说明");
        auto *form = frame.workWindow(WorkWindow::Form4);
        QVERIFY(form);
        click(*form, "Command2");
        QCOMPARE(command2(*form), QStringLiteral("返　回"));

        // Opening practice removes the settings window from the frame.
        menu("练习");
        QVERIFY(!frame.workWindow(WorkWindow::Form4));
        menu("说明");
        form = frame.workWindow(WorkWindow::Form4);
        QVERIFY(shown(*form, "RichTextBox1"));
        QCOMPARE(command2(*form), QStringLiteral("关　于"));
        // The window reopened by the menu starts afresh: built-in text on top, about view not yet
        // loaded.
        QCOMPARE(aboutText(*form), QString());
        click(*form, "Command2");
        QVERIFY(!shown(*form, "RichTextBox1"));
        QCOMPARE(aboutText(*form), QStringLiteral("about"));
    }

    void tutorialAndLinksReachTheDocumentOpener() {
        // The home page and contact addresses given here replace kAboutLinks.
        auto form = open({"https://wubi.test/", "mailto:tutor@wubi.test"});
        for (const char *name : {"Label2", "Label3", "Label4", "Label5"})
            QVERIFY2(shown(*form, name), name);
        // Command1 opens wb.html from the application folder; each label opens the address it
        // displays.
        click(*form, "Command1");
        click(*form, "Label3");
        click(*form, "Label5");
        QCOMPARE(
            desk_.documents.opened,
            (std::vector<QString>{dir_.filePath("wb.html"), QStringLiteral("https://wubi.test/"),
                                  QStringLiteral("mailto:tutor@wubi.test")}));
        // The labels show what they open, as links: blue, with a pointing hand.
        for (const char *name : {"Label3", "Label5"}) {
            auto *link = child<QLabel>(*form, name);
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        }
        QCOMPARE(child<QLabel>(*form, "Label3")->text(), desk_.documents.opened[1]);
        QCOMPARE(child<QLabel>(*form, "Label5")->text(), desk_.documents.opened[2]);
        QCOMPARE(child(*form, "Label5")->toolTip(), QStringLiteral("给作者发送电子邮件。"));
        QCOMPARE(child(*form, "Option1")->toolTip(), QStringLiteral("须重新运行程序设置才生效"));
        QCOMPARE(child<QGroupBox>(*form, "Frame1")->title(), QStringLiteral("五笔版本设置"));
        QVERIFY(desk_.messages.shown.empty());
    }

    // A row whose address the build does not set is not shown at all: neither
    // its caption nor an empty link.
    void linksWithoutAddressesAreNotShown_data() {
        QTest::addColumn<QString>("homePage");
        QTest::addColumn<QString>("contact");
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("home page only") << "https://wubi.test/" << QString();
        QTest::newRow("contact only") << QString() << "mailto:tutor@wubi.test";
    }
    void linksWithoutAddressesAreNotShown() {
        QFETCH(QString, homePage);
        QFETCH(QString, contact);
        // The links are built from pointer and length into these UTF-8 arrays, which stay alive in
        // this scope while the form is open.
        const QByteArray home = homePage.toUtf8(), mail = contact.toUtf8();
        auto form = open({{home.constData(), std::size_t(home.size())},
                          {mail.constData(), std::size_t(mail.size())}});
        for (const char *name : {"Label2", "Label3"})
            QCOMPARE(shown(*form, name), !homePage.isEmpty());
        for (const char *name : {"Label4", "Label5"})
            QCOMPARE(shown(*form, name), !contact.isEmpty());
        // The labels carry the given address as their text, empty when none is set, even while
        // hidden.
        QCOMPARE(child<QLabel>(*form, "Label3")->text(), homePage);
        QCOMPARE(child<QLabel>(*form, "Label5")->text(), contact);
    }
};

// QTEST_MAIN builds the application object and runs each private slot; the moc include compiles
// the Q_OBJECT class declared in this file.
QTEST_MAIN(Form4Test)
#include "Form4Test.moc"
