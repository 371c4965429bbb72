#include "settings/AppFolder.h"
#include "base/RandomSource.h"
#include "app/Shell.h"
#include "ime/DesktopIme.h"
#include "ui/services/DesktopServices.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wubi-tutor"));
    QApplication::setDesktopFileName(QStringLiteral("wubi-tutor"));

    const QString appFolder = QString::fromStdString(
        wubi::chooseAppFolder(QApplication::applicationDirPath().toStdString()));
    const QString settingsPath = QString::fromStdString(wubi::chooseSettingsPath(
        appFolder.toStdString(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString()));

    wubi::MessageBoxSink messages;
    wubi::SeededRandom random;
    wubi::QtTimerFactory timers;
    const auto imePlatform = wubi::createDesktopImePlatform();
    wubi::ImePlatform &ime = *imePlatform;
    wubi::DesktopFileDialog fileDialog(appFolder);
    wubi::DesktopDocumentOpener documents;
    wubi::DesktopBeeper beeper;
    wubi::Services services{messages,   random,    timers,    ime,         fileDialog,
                            documents,  appFolder, settingsPath, beeper};

    wubi::Shell shell(services);
    shell.start();
    return QApplication::exec();
}
