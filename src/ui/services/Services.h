// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/MessageSink.h"
#include "base/RandomSource.h"
#include "base/Timer.h"
#include "input/ImePlatform.h"
#include "record/LearnerRecord.h"
#include "record/RecordEvents.h"
#include "settings/SettingsFile.h"

#include <QString>

namespace wubi {

// Opens a document with the desktop's default viewer (the tutorial, links).
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    virtual void openDocument(const QString &pathOrUrl) = 0;
};

// The file-open and folder dialogs; an empty result means cancelled.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    virtual QString getOpenFileName(const QString &title, const QString &filter) = 0;
    virtual QString getExistingFolder(const QString &title) = 0;
};

// The desktop's alert sound.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

// No sound at all: what a window gets when nobody gave it a beeper.
inline Beeper &silentBeeper() {
    static struct : Beeper {
        void beep() override {}
    } silent;
    return silent;
}

// The learner's record as the work windows reach it.
class RecordKeeping {
public:
    virtual ~RecordKeeping() = default;
    // Where the windows' sessions report what the learner did.
    virtual RecordSink &sink() = 0;
    // A work window has closed (its session has reported its end).
    virtual void windowClosed() = 0;
};

// Everything a window needs from outside itself. The program passes the real
// desktop; tests pass fakes, so a window can be driven without a desktop.
struct Services {
    MessageSink &messages;
    RandomSource &random;
    TimerFactory &timers;
    ImePlatform &ime;
    FileDialog &fileDialog;
    DocumentOpener &documents;
    QString appFolder;    // where the data files are
    QString settingsPath; // option.txt
    Beeper &beeper = silentBeeper();
    // Null where nothing is recorded (most tests).
    RecordKeeping *recording = nullptr;
    // The learner's record; null where the program keeps none (most tests).
    LearnerRecord *record = nullptr;

    QString dataFile(const QString &name) const { return appFolder + QLatin1Char('/') + name; }

    // option.txt as every window reads and writes it. When the learner's copy
    // lives outside the application folder, the folder's own option.txt is read
    // until the learner's copy exists.
    SettingsFile settingsFile() const {
        return SettingsFile(settingsPath.toStdString(),
                            dataFile(QStringLiteral("option.txt")).toStdString());
    }
};

} // namespace wubi
