// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own dialogs speak the program's language: run under LANG=C.UTF-8, the
// message box and the file dialog of the desktop services read Chinese.

#include "ui/services/Translations.h"
#include "ui/services/DesktopServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace wubi;

namespace {

// What a dialog shows, read while it runs, then it is closed.
struct Seen {
    QStringList buttons;   // visible button captions, without mnemonics
    QStringList labels;    // visible label texts
    QStringList fileTypes; // a file dialog's type column
};

Seen whileOpen(const std::function<void()> &open) {
    Seen seen;
    QTimer poll;
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        // A file dialog lists its folder in the background.
        if (auto *files = dialog->findChild<QFileSystemModel *>()) {
            const QModelIndex folder = files->index(files->rootPath());
            if (files->rowCount(folder) == 0 && ++polls < 200)
                return;
            for (int row = 0; row < files->rowCount(folder); ++row)
                seen.fileTypes << files->index(row, 2, folder).data().toString();
        }
        poll.stop();
        for (const QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->isVisible() && !b->text().isEmpty())
                seen.buttons << b->text().remove(QLatin1Char('&'));
        for (const QLabel *l : dialog->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty())
                seen.labels << l->text().remove(QLatin1Char('&'));
        static_cast<QDialog *>(dialog)->reject();
    });
    poll.start(20);
    open();
    return seen;
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The run's own locale is not Chinese: the translation is chosen anyway.
        QCOMPARE(QLocale::system().language(), QLocale::C);
        installChineseQtTranslations();
    }

    void messageBoxSaysOkInChinese() {
        MessageBoxSink sink;
        const Seen seen = whileOpen([&] { sink.showMessage("找不到文件"); });
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("确定")});
    }

    void fileDialogIsChinese() {
        QTemporaryDir folder;
        QFile text(folder.filePath(QStringLiteral("article.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.close();
        DesktopFileDialog dialog(folder.path());
        const Seen seen = whileOpen([&] {
            dialog.getOpenFileName(QStringLiteral("打开"),
                                   QStringLiteral("textfiles(*.txt)|*.txt|all files(*.*)|*.*"));
        });
        // "打开(O)": the mnemonic is written out in Chinese.
        QVERIFY2(seen.buttons.contains(QStringLiteral("打开(O)")),
                 qPrintable(seen.buttons.join('|')));
        QVERIFY2(seen.buttons.contains(QStringLiteral("取消")), qPrintable(seen.buttons.join('|')));
        QCOMPARE(seen.fileTypes, QStringList{QStringLiteral("纯文本文档")});
        // "Look in:", "File name:", "Files of type:" all come from Qt.
        for (const QString &label : seen.labels)
            QVERIFY2(!label.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))),
                     qPrintable(label));
    }
};

QTEST_MAIN(TranslationsTest)
#include "TranslationsTest.moc"
