// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "record/LearnerRecord.h"
#include "ui/services/Services.h"

#include <QTimer>

#include <memory>

class QWidget;

namespace wubi {

// The learner's record as the program keeps it while the learner works. Every
// work window's session reports to it; it queues into the record's store,
// which it opens only once the practice window has been painted, and writes
// every few seconds from a timer, at each lesson switch and window close, and
// at the quit. The learner's switch is followed when the store opens, at once
// when the record window turns it, and again whenever a work window closes.
// A failure of the record is said once, when the learner is between exercises
// (the opening, a lesson switch, a window closed), never while typing; the
// tutor goes on without it.
class RecordKeeper final : public RecordKeeping, private RecordSink {
public:
    // Nothing is read or opened here.
    explicit RecordKeeper(LearnerRecord &record);
    // Writes what is left, saying nothing.
    ~RecordKeeper() override;
    RecordKeeper(const RecordKeeper &) = delete;
    RecordKeeper &operator=(const RecordKeeper &) = delete;

    // Opens the store once `window` has been painted for the first time.
    void openAfterFirstPaint(QWidget *window);
    // Opens the store now (when the switch allows) and starts the write timer.
    void open();
    // Writes everything reported so far (the quit).
    void flush();

    RecordSink &sink() override { return *this; }
    void windowClosed() override;

    // Recording: the switch is on and the store has not given up.
    bool recording() const;

private:
    class FirstPaint;

    void runEnded(const RunEnded &event) override;
    void targetAnswered(const TargetAnswered &event) override;
    void keyJudged(const KeyJudged &event) override;
    void fingeringPageEnded(const FingeringPageEnded &event) override;
    void articlePageEnded(const ArticlePageEnded &event) override;
    void articleCharTyped(const ArticleCharTyped &event) override;

    // Into the store's queue until the opening, then while the switch is on;
    // the sessions keep this sink while the switch turns.
    template <class Event> void forward(void (RecordSink::*note)(const Event &), const Event &e) {
        if (!opened_ || on_)
            (static_cast<RecordSink &>(record_.unopenedStore()).*note)(e);
    }
    // Reads the switch: the store opened when on; when off, what waits is
    // dropped (before the opening) or written (recorded while it was on).
    void followSwitch();
    // After the event at hand: write, then say what failed.
    void betweenExercises();

    LearnerRecord &record_;
    bool opened_ = false;
    bool on_ = false;
    bool writeQueued_ = false;
    QTimer timer_;
    std::unique_ptr<FirstPaint> firstPaint_;
};

} // namespace wubi
