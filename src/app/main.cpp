// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Shell.h"
#include "base/Clock.h"
#include "base/RandomSource.h"
#include "ime/DesktopIme.h"
#include "record/LearnerRecord.h"
#include "record/RecordPath.h"
#include "settings/AppFolder.h"
#include "ui/services/DesktopServices.h"
#include "ui/services/RecordKeeper.h"
#include "ui/services/ReleaseMemory.h"
#include "ui/services/Translations.h"

#include <QApplication>
#include <QStandardPaths>

#include <memory>

int main(int argc, char *argv[]) {
    // Before the application object, whose input context would hang on a frozen IBus.
    const std::string imeNotice = wubi::avoidUnansweringIbusInputContext();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wubi-tutor"));
    QApplication::setDesktopFileName(QStringLiteral("wubi-tutor"));
    wubi::installChineseQtTranslations();
    wubi::boundQtCaches();

    const std::string executableFolder = QApplication::applicationDirPath().toStdString();
    const QString appFolder = QString::fromStdString(wubi::chooseAppFolder(executableFolder));
    const QString settingsPath = QString::fromStdString(wubi::chooseSettingsPath(
        appFolder.toStdString(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString(),
        executableFolder));

    wubi::MessageBoxSink messages;
    // A fixed seed makes the drills' draws repeatable: bench/report types the
    // targets it knows will be shown.
    const QByteArray seed = qgetenv("WUBI_TUTOR_SEED");
    wubi::SeededRandom random =
        seed.isEmpty() ? wubi::SeededRandom() : wubi::SeededRandom(seed.toULongLong());
    // Shared with the input-method search, which may outlive main().
    const auto clock = std::make_shared<wubi::SteadyClock>();
    const auto timers = std::make_shared<wubi::QtTimerFactory>();
    const auto imePlatform = wubi::createDesktopImePlatform(clock, timers);
    wubi::ImePlatform &ime = *imePlatform;
    wubi::DesktopFileDialog fileDialog(appFolder);
    wubi::DesktopDocumentOpener documents(messages);
    wubi::DesktopBeeper beeper;
    // The learner's record, in the learner's data folder; its switch beside
    // the learner's settings: one store and one switch, which the work
    // windows report to through the keeper and the record window reads.
    wubi::SystemWallClock wallClock;
    wubi::LearnerRecord record(wubi::recordFilePathFromEnvironment(),
                               wubi::RecordSettingsFile(wubi::recordSettingsPathFromEnvironment()),
                               wallClock, messages);
    wubi::RecordKeeper keeper(record);
    wubi::Services services{messages,  random,       *timers, ime,     fileDialog, documents,
                            appFolder, settingsPath, beeper,  &keeper, &record};

    wubi::Shell shell(services, &keeper);
    shell.start(imeNotice);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&keeper] { keeper.flush(); });
    return QApplication::exec();
}
