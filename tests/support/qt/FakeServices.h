#pragma once

// Fakes of the outside world, so windows and drills run without a desktop.

#include "input/NullImePlatform.h"
#include "support/core/RecordingMessages.h"
#include "ui/services/Services.h"
#include "support/core/ScriptedRandom.h"

#include <deque>
#include <string>
#include <vector>

namespace wubi::testing {


class ManualTimer final : public Timer {
public:
    void setInterval(int ms) override {
        interval_ = ms;
        if (ms > 0)
            ++starts; // a real timer restarts its count here
    }
    int interval() const override { return interval_; }
    // One tick, as the event loop would deliver it while the timer runs.
    void fire() {
        if (interval_ > 0 && onTimeout)
            onTimeout();
    }

    int starts = 0;

private:
    int interval_ = 0;
};

class ManualTimers final : public TimerFactory {
public:
    std::unique_ptr<Timer> createTimer() override {
        auto t = std::make_unique<ManualTimer>();
        created.push_back(t.get());
        return t;
    }
    // Timers of windows that were closed dangle here; use the ones a test just made.
    std::vector<ManualTimer *> created;
};

class ScriptedFileDialog final : public FileDialog {
public:
    QString getOpenFileName(const QString &, const QString &) override { return answer; }
    QString answer;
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
