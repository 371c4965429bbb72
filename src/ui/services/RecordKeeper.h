#pragma once

#include "base/MessageSink.h"
#include "record/RecordStore.h"
#include "record/WallClock.h"
#include "ui/services/Services.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace wubi {

// The learner's record as the program keeps it. Every work window's session
// reports to it; it queues into the store, which it opens only once the
// practice window has been painted, and writes every few seconds from a timer,
// at each lesson switch and window close, and at the quit. The learner's
// switch (recordingSwitchedOn) is read when it opens and again whenever a work
// window closes, the record window among them. A failure of the record is
// said once, when the learner is between exercises (the opening, a lesson
// switch, a window closed), never while typing; the tutor goes on without it.
class RecordKeeper final : public RecordKeeping, private RecordSink {
public:
    // Nothing is read or opened here.
    RecordKeeper(std::string recordPath, std::string switchPath, const WallClock &clock,
                 MessageSink &messages, RecordStore::Options options = {});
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
    // Null while the switch is off.
    RecordStore *store() const { return store_.get(); }

private:
    class HeldMessages;
    class FirstPaint;

    void runEnded(const RunEnded &event) override;
    void targetAnswered(const TargetAnswered &event) override;
    void keyJudged(const KeyJudged &event) override;
    void fingeringPageEnded(const FingeringPageEnded &event) override;
    void articlePageEnded(const ArticlePageEnded &event) override;
    void articleCharTyped(const ArticleCharTyped &event) override;

    // To the store while the switch is on; the sessions keep this sink while
    // the store comes and goes with the switch.
    template <class Event> void forward(void (RecordSink::*note)(const Event &), const Event &e) {
        if (store_)
            (static_cast<RecordSink &>(*store_).*note)(e);
    }
    // Reads the switch: a store made (and opened, once open() has run) when
    // on, dropped with its queue when off.
    void followSwitch();
    // After the event at hand: write, then say what failed.
    void betweenExercises();

    std::string recordPath_, switchPath_;
    const WallClock &clock_;
    MessageSink &messages_;
    RecordStore::Options options_;
    std::unique_ptr<HeldMessages> held_;
    std::unique_ptr<RecordStore> store_;
    bool opened_ = false;
    bool writeQueued_ = false;
    QTimer timer_;
    std::unique_ptr<FirstPaint> firstPaint_;
};

} // namespace wubi
