// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fakes of the outside world, so windows and drills run without a desktop.

#include "input/NullImePlatform.h"
#include "support/core/ManualTime.h"
#include "support/core/RecordingMessages.h"
#include "support/core/ScriptedRandom.h"
#include "ui/services/Services.h"

#include <deque>
#include <string>
#include <vector>

namespace wubi::testing {

class ScriptedFileDialog final : public FileDialog {
public:
    QString getOpenFileName(const QString &, const QString &) override { return answer; }
    QString getExistingFolder(const QString &title) override {
        folderTitles.push_back(title);
        return folderAnswer;
    }
    QString answer;
    QString folderAnswer;
    std::vector<QString> folderTitles;
};

class RecordingDocuments final : public DocumentOpener {
public:
    void openDocument(const QString &path) override { opened.push_back(path); }
    std::vector<QString> opened;
};

// Counts the beeps instead of sounding them.
class CountingBeeper final : public Beeper {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// Everything at once; `services` points at the members.
struct FakeDesktop {
    RecordingMessages messages;
    ScriptedRandom random;
    ManualTimers timers;
    NullImePlatform noIme;
    ScriptedFileDialog fileDialog;
    RecordingDocuments documents;
    CountingBeeper beeper;
    Services services{messages, random, timers, noIme, fileDialog, documents, {}, {}, beeper};
};

} // namespace wubi::testing
