// SPDX-License-Identifier: GPL-3.0-or-later
// Every window built on an application folder with one thing spoiled: a data
// file missing, empty, garbage, a folder, unreadable, a FIFO or 1 GB; option.txt
// odd in the ways editors and accidents make it; the folder read-only; the disk
// full. Each window must open, answer each event, say what the learner must
// know and leave option.txt whole.

#include "settings/AppFolder.h"
#include "support/qt/FakeServices.h"
#include "text/TextFile.h"
#include "ui/controls/InputArea.h"
#include "ui/services/DesktopServices.h"
#include "windows/Form1.h"
#include "windows/Form2.h"
#include "windows/Form4.h"
#include "windows/Form5.h"
#include "windows/Form6.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace wubi;
using namespace wubi::testing;

namespace {

enum class Spoil {
    Missing,
    Empty,
    Garbage,
    Folder,
    Unreadable,
    Fifo,
    Huge,
    // option.txt only
    ByteOrderMark,
    CrLf,
    Digits,
    // the whole application folder
    ReadOnlyFolder,
};

// Nothing can make a FIFO or a 1 GB file quick to read, only not read: these
// rows are where a window would hang.
bool mayHang(Spoil s) {
    return s == Spoil::Fifo || s == Spoil::Huge;
}

// What leaves no text to read at all.
bool unreadable(Spoil s) {
    return s == Spoil::Missing || s == Spoil::Folder || s == Spoil::Unreadable ||
           s == Spoil::Fifo || s == Spoil::Huge;
}

void addFileRows(const QStringList &files) {
    QTest::addColumn<QString>("file");
    QTest::addColumn<Spoil>("spoil");
    const std::pair<const char *, Spoil> kinds[] = {
        {"missing", Spoil::Missing}, {"empty", Spoil::Empty},           {"garbage", Spoil::Garbage},
        {"folder", Spoil::Folder},   {"unreadable", Spoil::Unreadable}, {"fifo", Spoil::Fifo},
        {"1 GB", Spoil::Huge}};
    for (const QString &file : files)
        for (const auto &[name, spoil] : kinds)
            QTest::addRow("%s %s", qPrintable(file), name) << file << spoil;
}

void addOptionRows() {
    const std::pair<const char *, Spoil> kinds[] = {{"byte-order mark", Spoil::ByteOrderMark},
                                                    {"CR LF", Spoil::CrLf},
                                                    {"10 MB of digits", Spoil::Digits}};
    for (const auto &[name, spoil] : kinds)
        QTest::addRow("option.txt %s", name) << QStringLiteral("option.txt") << spoil;
    QTest::addRow("read-only folder") << QString() << Spoil::ReadOnlyFolder;
}

void write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Read without blocking: the row may have put a FIFO there.
QByteArray stored(const QString &path) {
    const auto bytes = readFileStart(path.toStdString(), 16 << 20);
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray("(unreadable)");
}

QByteArray garbage() {
    // Fixed bytes, so a failure repeats: every byte value, shuffled by a
    // linear congruential sequence.
    QByteArray bytes(64 * 1024, '\0');
    quint32 x = 12345;
    for (char &b : bytes) {
        x = x * 1103515245u + 12345u;
        b = char(x >> 16);
    }
    return bytes;
}

// The data files of the application folder the build made, read once: a
// copy per row through QFile::copy syncs each file to disk, most of the
// suite's time on a busy disk.
const std::vector<std::pair<QString, QByteArray>> &builtFiles() {
    static const auto files = [] {
        std::vector<std::pair<QString, QByteArray>> read;
        const QDir built(qEnvironmentVariable("WUBI_APP_DIR"));
        for (const QFileInfo &f : built.entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            if (!f.isExecutable() && file.open(QIODevice::ReadOnly))
                read.emplace_back(f.fileName(), file.readAll());
        }
        return read;
    }();
    return files;
}

// The effective user switched for a while: root reads any file whatever its
// mode, so an unreadable file is only unreadable to someone else. glibc
// switches every thread of the process.
class AsNobody {
public:
    AsNobody() {
        if (::geteuid() == 0)
            switched_ = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~AsNobody() {
        if (switched_ && (::seteuid(0) != 0 || ::setegid(0) != 0))
            qFatal("cannot switch back to root");
    }
    AsNobody(const AsNobody &) = delete;
    AsNobody &operator=(const AsNobody &) = delete;

private:
    bool switched_ = false;
};

// A copy of the application folder the build made, with one thing spoiled.
class AppFolder {
public:
    AppFolder() {
        QVERIFY(dir_.isValid() && config_.isValid());
        for (const auto &[name, bytes] : builtFiles())
            write(path(name), bytes);
        QVERIFY(QFile::exists(path("hl.txt")) && QFile::exists(path("zg86.jpg")));
        // A learner's settings, for the rows to keep whole.
        if (!QFile::exists(path("option.txt")))
            write(path("option.txt"), "0\r\n");
        // Open to the other user of the unreadable rows, who writes option.txt too.
        QVERIFY(::chmod(qPrintable(dir_.path()), 0777) == 0);
        settingsPath = path("option.txt");
    }
    ~AppFolder() {
        if (mounted_)
            ::umount2(qPrintable(dir_.path()), MNT_DETACH);
        // A folder in a file's place goes with the rest; a FIFO or a mode
        // does not keep QTemporaryDir from removing it.
    }

    QString path(const QString &name) const { return dir_.filePath(name); }
    QString folder() const { return dir_.path(); }

    // Spoils `file` (or, for ReadOnlyFolder, the whole folder). Returns false
    // with a reason when this machine cannot make the spoil.
    bool spoil(const QString &file, Spoil how, QString &why) {
        const QString p = path(file);
        const QByteArray native = QFile::encodeName(p);
        if (how != Spoil::ReadOnlyFolder && !file.isEmpty())
            QFile::remove(p);
        switch (how) {
        case Spoil::Missing:
            return true;
        case Spoil::Empty:
            write(p, {});
            return true;
        case Spoil::Garbage:
            write(p, garbage());
            return true;
        case Spoil::Folder:
            return QDir().mkpath(p);
        case Spoil::Unreadable:
            write(p, "1\r\n");
            return ::chmod(native.constData(), 0) == 0;
        case Spoil::Fifo:
            return ::mkfifo(native.constData(), 0666) == 0;
        case Spoil::Huge: {
            write(p, {});
            return ::truncate(native.constData(), 1LL << 30) == 0;
        }
        case Spoil::ByteOrderMark:
            write(p, "\xEF\xBB\xBF"
                     "1\r\n");
            return true;
        case Spoil::CrLf:
            write(p, "1\r\n\r\n");
            return true;
        case Spoil::Digits:
            write(p, QByteArray(10 << 20, '7'));
            return true;
        case Spoil::ReadOnlyFolder: {
            // Root writes anywhere the mode bits forbid, but not on a
            // read-only mount: the folder is mounted read-only on itself.
            const QByteArray d = QFile::encodeName(dir_.path());
            if (::mount(d.constData(), d.constData(), nullptr, MS_BIND, nullptr) != 0) {
                why = QStringLiteral("cannot bind-mount: %1").arg(qt_error_string(errno));
                return false;
            }
            mounted_ = true;
            if (::mount(nullptr, d.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                        nullptr) != 0) {
                why = QStringLiteral("cannot remount read-only: %1").arg(qt_error_string(errno));
                return false;
            }
            // Where the program then keeps the learner's option.txt.
            settingsPath = QString::fromStdString(
                chooseSettingsPath(d.toStdString(), config_.path().toStdString(), d.toStdString()));
            return true;
        }
        }
        return false;
    }

    QString settingsPath;

private:
    QTemporaryDir dir_;
    QTemporaryDir config_;
    bool mounted_ = false;
};

template <class W = QWidget> W *child(QWidget &w, const char *name) {
    W *found = w.findChild<W *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

bool mentions(const RecordingMessages &m, const QString &what) {
    for (const std::string &text : m.shown)
        if (QString::fromStdString(text).contains(what))
            return true;
    return false;
}

int mentionCount(const RecordingMessages &m, const QString &what) {
    return int(std::count_if(m.shown.begin(), m.shown.end(), [&](const std::string &text) {
        return QString::fromStdString(text).contains(what);
    }));
}

// Every message shown, for a failure's description.
QByteArray said(const RecordingMessages &m) {
    QByteArray all = "messages:";
    for (const std::string &text : m.shown)
        all += " [" + QByteArray::fromStdString(text) + "]";
    return all;
}

} // namespace

Q_DECLARE_METATYPE(Spoil)

class BadInputTest : public QObject {
    Q_OBJECT

    // The row's folder, its fakes, and the slowest event so far.
    std::unique_ptr<AppFolder> folder_;
    std::unique_ptr<FakeDesktop> desk_;
    std::unique_ptr<AsNobody> nobody_;
    qint64 slowest_ = 0;
    QByteArray optionBefore_;

    // Sets up the row: the folder spoiled, the window's services pointed at
    // it, the other user taken on for an unreadable file; `v98`: option.txt
    // chooses edition 98. False: skipped.
    bool prepare(const QString &file, Spoil spoil, bool v98 = false) {
        folder_ = std::make_unique<AppFolder>();
        desk_ = std::make_unique<FakeDesktop>();
        slowest_ = 0;
        if (v98)
            write(folder_->path(QStringLiteral("option.txt")), "1\r\n");
        QString why;
        if (!folder_->spoil(file, spoil, why)) {
            if (spoil == Spoil::ReadOnlyFolder && !why.isEmpty()) {
                // Only a machine that forbids mounts gets here; CI runs as root.
                QTest::qSkip(qPrintable(why), __FILE__, __LINE__);
                return false;
            }
            qFatal("cannot spoil %s", qPrintable(file));
        }
        desk_->services.appFolder = folder_->folder();
        desk_->services.settingsPath = folder_->settingsPath;
        optionBefore_ = stored(folder_->path(QStringLiteral("option.txt")));
        if (spoil == Spoil::Unreadable) {
            nobody_ = std::make_unique<AsNobody>();
            QFile probe(folder_->path(file));
            if (probe.open(QIODevice::ReadOnly)) {
                QTest::qSkip("no other user to whom a file can be unreadable", __FILE__, __LINE__);
                return false;
            }
        }
        return true;
    }

    // Runs one event (or the window's construction) and keeps its time.
    template <class F> void timed(F &&event) {
        QElapsedTimer clock;
        clock.start();
        event();
        QCoreApplication::processEvents();
        slowest_ = std::max(slowest_, clock.elapsed());
    }

    // The bound every event keeps, asserted where a window would hang: the
    // other rows are quick by a wide margin, and their speed is the
    // benchmarks' business.
    void checkResponsive(Spoil spoil) {
        if (mayHang(spoil))
            QVERIFY2(slowest_ < 1000,
                     qPrintable(QStringLiteral("an event took %1 ms").arg(slowest_)));
    }

    // option.txt as it was, or rewritten whole by a window that saves it.
    void checkOptionWhole(Spoil spoil, const QString &file) {
        const QByteArray now = stored(folder_->path(QStringLiteral("option.txt")));
        if (file == QLatin1String("option.txt") && spoil != Spoil::ReadOnlyFolder)
            return; // the row spoiled it; the window's own checks say what it must hold
        QCOMPARE(now, optionBefore_);
    }

    template <class W> std::unique_ptr<W> open() {
        std::unique_ptr<W> form;
        timed([&] { form = std::make_unique<W>(desk_->services); });
        timed([&] {
            form->show();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
        });
        return form;
    }

private slots:
    void cleanup() {
        nobody_.reset();
        desk_.reset();
        folder_.reset();
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    // The practice window: the pictures at its start and at the keyboard
    // button, the code files at F1 in the level lessons.
    void practiceWindow_data() {
        addFileRows({"zg86.jpg", "zg98.jpg", "zggo86.gif", "zggo98.gif", "zgzo86.gif", "zgzo98.gif",
                     "co862.txt", "co982.txt", "co863.txt", "co864.txt", "option.txt"});
        addOptionRows();
    }
    void practiceWindow() {
        QFETCH(QString, file);
        QFETCH(Spoil, spoil);
        // The 98 files are read only for a learner of that edition.
        const bool v98 = file.contains(QLatin1String("98"));
        if (!prepare(file, spoil, v98))
            return;

        auto form = open<Form1>();
        const char *const lessons[] = {"Label2",  "Label9",  "Label10", "Label13",
                                       "Label15", "Label16", "Label23", "Label24"};
        const char *const inputs[] = {"Text12", "Text13", "Text14", "Text4",
                                      "Text6",  "Text7",  "Text8",  "Text9"};
        for (int i = 0; i < 8; ++i) {
            timed([&] { QTest::mouseClick(child(*form, lessons[i]), Qt::LeftButton); });
            QTRY_VERIFY(child(*form, inputs[i])->hasFocus());
            timed([&] { QTest::keyClick(child(*form, inputs[i]), Qt::Key_F1); });
            auto *keyboard = child<QPushButton>(*form, "Command1");
            if (keyboard->isVisibleTo(form.get())) {
                timed([&] { QTest::mouseClick(keyboard, Qt::LeftButton); });
                QVERIFY(child(*form, "Picture1")->isVisibleTo(form.get()));
                timed([&] { QTest::mouseClick(keyboard, Qt::LeftButton); });
            }
        }
        // A picture the lessons show is said to be missing, once however
        // often it was asked for.
        if (file.endsWith(QLatin1String(".jpg")) || file.endsWith(QLatin1String(".gif")))
            QVERIFY2(mentionCount(desk_->messages, QStringLiteral("文件 ") + file) == 1,
                     said(desk_->messages).constData());
        // The edition the file says: a byte-order mark or CR LF hides no "1".
        const QString edition = child<QLineEdit>(*form, "Text3")->text();
        if (spoil == Spoil::ByteOrderMark || spoil == Spoil::CrLf || v98)
            QCOMPARE(edition, QStringLiteral("五笔98"));
        else if (file == QLatin1String("option.txt"))
            QCOMPARE(edition, QStringLiteral("五笔86"));
        checkResponsive(spoil);
        checkOptionWhole(spoil, file);
    }

    // The article test: the article at its start and at each label, the
    // learner's own file, the code-hint table, the typing box.
    void articleTest_data() {
        addFileRows({"hl.txt", "fox.txt", "star.txt", "nb.txt", "iden86.txt", "iden98.txt",
                     "own.txt", "option.txt"});
        addOptionRows();
    }
    void articleTest() {
        QFETCH(QString, file);
        QFETCH(Spoil, spoil);
        if (!prepare(file, spoil, file == QLatin1String("iden98.txt")))
            return;
        // The own-file label opens the spoiled file, or a good copy of an article.
        desk_->fileDialog.answer = file == QLatin1String("own.txt")
                                       ? folder_->path(file)
                                       : folder_->path(QStringLiteral("fox.txt"));

        auto form = open<Form2>();
        // The load step takes 红楼梦 on page 2; without it no page number
        // stands for a text that is not there.
        const bool noArticle = file == QLatin1String("hl.txt") && unreadable(spoil);
        QCOMPARE(child<QLabel>(*form, "Label20")->isVisible(), !noArticle);
        QCOMPARE(child<QLabel>(*form, "Label21")->isVisible(), !noArticle);
        if (!noArticle)
            QCOMPARE(child<QLabel>(*form, "Label21")->text(), QStringLiteral("2"));
        for (const char *label : {"Label22", "Label23", "Label24", "Label25", "Label26"})
            timed([&] { QTest::mouseClick(child(*form, label), Qt::LeftButton); });
        auto *typing = child<InputArea>(*form, "Text3");
        timed([&] { QTest::mouseClick(typing->viewport(), Qt::LeftButton); });
        QTRY_VERIFY(typing->hasFocus());
        timed([&] { QTest::keyClick(typing, Qt::Key_F1); });
        // An article that cannot be read is named; a table that cannot only
        // means no hints.
        const bool article = !file.startsWith(QLatin1String("iden")) && file != "option.txt";
        if (article && unreadable(spoil))
            QVERIFY2(mentions(desk_->messages, file == "own.txt" ? folder_->path(file) : file),
                     said(desk_->messages).constData());
        checkResponsive(spoil);
        checkOptionWhole(spoil, file);
    }

    // The settings window: option.txt read at its start and written at each
    // click; about.rtf at the about button.
    void settingsWindow_data() {
        addFileRows({"option.txt", "about.rtf"});
        addOptionRows();
    }
    void settingsWindow() {
        QFETCH(QString, file);
        QFETCH(Spoil, spoil);
        if (!prepare(file, spoil))
            return;
        auto form = open<Form4>();
        auto *v98 = child<QRadioButton>(*form, "Option1");
        auto *v86 = child<QRadioButton>(*form, "Option2");
        QCOMPARE(v98->isChecked(), spoil == Spoil::ByteOrderMark || spoil == Spoil::CrLf ||
                                       (file == "about.rtf" && optionBefore_.startsWith('1')));
        const QString saved = desk_->services.settingsPath;
        const bool savable = !(file == "option.txt" && spoil == Spoil::Folder);
        for (QRadioButton *option : {v98, v86, v98}) {
            timed([&] { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(10, 8)); });
            if (savable)
                QCOMPARE(stored(saved), QByteArray(option == v98 ? "1\r\n" : "0\r\n"));
        }
        if (!savable) {
            // The learner must know the choice is not kept; the button shows
            // what is.
            QVERIFY(mentions(desk_->messages, QStringLiteral("无法保存设置文件")));
            QVERIFY(v86->isChecked());
        } else {
            QVERIFY2(desk_->messages.shown.empty(), said(desk_->messages).constData());
        }
        auto *about = child<QPushButton>(*form, "Command2");
        timed([&] { QTest::mouseClick(about, Qt::LeftButton); });
        const QString text = child<QTextEdit>(*form, "RichTextBox2")->toPlainText();
        if (file == QLatin1String("about.rtf") && unreadable(spoil))
            QVERIFY2(text.contains(QStringLiteral("about.rtf")), qPrintable(text));
        timed([&] { QTest::mouseClick(about, Qt::LeftButton); });
        checkResponsive(spoil);
        if (spoil == Spoil::ReadOnlyFolder)
            QCOMPARE(stored(folder_->path(QStringLiteral("option.txt"))), optionBefore_);
        // Nothing half-written is left beside the settings.
        QCOMPARE(QDir(QFileInfo(saved).path())
                     .entryList({QStringLiteral(".option.txt.*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // A full disk: the settings cannot be saved, and the old ones stay.
    void settingsOnAFullDisk() {
        AppFolder folder;
        QTemporaryDir mountPoint;
        const QByteArray target = QFile::encodeName(mountPoint.path());
        if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs: ") +
                             qt_error_string(errno)));
        const auto unmount = qScopeGuard([&] { ::umount2(target.constData(), MNT_DETACH); });
        const QString option = mountPoint.filePath(QStringLiteral("option.txt"));
        write(option, "1\r\n");
        {
            QFile filler(mountPoint.filePath(QStringLiteral("filler")));
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size()) {
            }
            // What is left is less than a block; take that too.
            while (filler.write("x", 1) == 1) {
            }
        }
        FakeDesktop desk;
        desk.services.appFolder = folder.folder();
        desk.services.settingsPath = option;
        Form4 form(desk.services);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *v86 = child<QRadioButton>(form, "Option2");
        QVERIFY(child<QRadioButton>(form, "Option1")->isChecked());
        QTest::mouseClick(v86, Qt::LeftButton, {}, QPoint(10, 8));
        QCOMPARE(stored(option), QByteArray("1\r\n"));
        QVERIFY(!v86->isChecked());
        QVERIFY(mentions(desk.messages, QStringLiteral("无法保存设置文件")));
        QCOMPARE(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"filler", "option.txt"}));
    }

    // The tutorial buttons of the practice and the settings window, opened
    // through the desktop's own opener: a file that is not there, an opener
    // that finds no program for it, no opener at all, and one that opens it.
    void tutorialThatCannotOpenIsSaid_data() {
        QTest::addColumn<bool>("practice"); // 十天速成教程, else the settings window's 教  程
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QString>("openerExit"); // xdg-open's exit status; empty: none on PATH
        QTest::addColumn<QString>("message");    // what is said; empty: nothing
        for (const bool practice : {true, false}) {
            const char *w = practice ? "practice" : "settings";
            QTest::addRow("%s, wb.html missing", w) << practice << false << "0"
                                                    << "无法打开 wb.html：找不到这个文件。";
            QTest::addRow("%s, no program opens it", w)
                << practice << true << "3"
                << "无法打开 wb.html：桌面上没有能打开它的程序。";
            QTest::addRow("%s, no opener at all", w)
                << practice << true << ""
                << "无法打开 wb.html：桌面上没有能打开它的程序。";
            QTest::addRow("%s, opened", w) << practice << true << "0"
                                           << "";
        }
    }
    void tutorialThatCannotOpenIsSaid() {
        QFETCH(bool, practice);
        QFETCH(bool, fileThere);
        QFETCH(QString, openerExit);
        QFETCH(QString, message);
        if (!prepare(fileThere ? QString() : QStringLiteral("wb.html"), Spoil::Missing))
            return;
        // The opener on PATH notes what it was asked to open.
        QTemporaryDir bin;
        const QString asked = bin.filePath(QStringLiteral("asked"));
        if (!openerExit.isEmpty()) {
            write(bin.filePath(QStringLiteral("xdg-open")),
                  QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\nexit %2\n")
                      .arg(asked, openerExit)
                      .toUtf8());
            QVERIFY(::chmod(qPrintable(bin.filePath(QStringLiteral("xdg-open"))), 0755) == 0);
        }
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });

        DesktopDocumentOpener opener(desk_->messages);
        Services services{desk_->messages,   desk_->random,         desk_->timers,
                          desk_->noIme,      desk_->fileDialog,     opener,
                          folder_->folder(), folder_->settingsPath, desk_->beeper};
        std::unique_ptr<QWidget> form;
        if (practice)
            form = std::make_unique<Form1>(services);
        else
            form = std::make_unique<Form4>(services);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        if (practice)
            QTest::mouseClick(child(*form, "Label2"), Qt::LeftButton); // shows the button
        desk_->messages.shown.clear();
        QTest::mouseClick(child(*form, practice ? "Command2" : "Command1"), Qt::LeftButton);

        if (!message.isEmpty()) {
            QTRY_VERIFY2(!desk_->messages.shown.empty(), "no message");
            QCOMPARE(desk_->messages.shown, std::vector<std::string>{message.toStdString()});
        } else {
            QTRY_VERIFY(QFile::exists(asked));
            QTest::qWait(200); // for the opener's end to be seen
            QVERIFY2(desk_->messages.shown.empty(), said(desk_->messages).constData());
            QCOMPARE(stored(asked).trimmed(), QFile::encodeName(folder_->path("wb.html")));
        }
        // The lesson goes on.
        if (practice) {
            QTest::keyClick(child(*form, "Text12"), Qt::Key_A);
            QCOMPARE(child<QLabel>(*form, "Label39")->text(), QStringLiteral("1"));
        }
    }

    // The fingering test: its copy text.
    void fingeringTest_data() { addFileRows({"fingering.txt"}); }
    void fingeringTest() {
        QFETCH(QString, file);
        QFETCH(Spoil, spoil);
        if (!prepare(file, spoil))
            return;
        auto form = open<Form5>();
        auto *row = child<QLineEdit>(*form, "Text1(0)");
        timed([&] { QTest::keyClicks(row, QStringLiteral("ab")); });
        timed([&] { QTest::mouseClick(child(*form, "Command1"), Qt::LeftButton); });
        if (unreadable(spoil) || spoil == Spoil::Empty)
            QVERIFY(mentions(desk_->messages, QStringLiteral("fingering.txt")));
        checkResponsive(spoil);
        checkOptionWhole(spoil, file);
    }

    // The fingering practice: its animation.
    void fingeringPractice_data() { addFileRows({"zf.gif"}); }
    void fingeringPractice() {
        QFETCH(QString, file);
        QFETCH(Spoil, spoil);
        if (!prepare(file, spoil))
            return;
        auto form = open<Form6>();
        for (int i = 0; i < 3; ++i)
            timed([&] { desk_->timers.created.back()->fire(); });
        timed([&] { QTest::keyClick(child(*form, "Text1"), Qt::Key_A); });
        QVERIFY(child<QLabel>(*form, "ShockwaveFlash1")->pixmap().isNull());
        // Said once, after the frames it could not show; the practice goes on.
        QTRY_COMPARE(mentionCount(desk_->messages, QStringLiteral("文件 zf.gif")), 1);
        QVERIFY(child<QLabel>(*form, "Label1(0)")->isHidden()); // the A was counted
        checkResponsive(spoil);
        checkOptionWhole(spoil, file);
    }
};

QTEST_MAIN(BadInputTest)
#include "BadInputTest.moc"
