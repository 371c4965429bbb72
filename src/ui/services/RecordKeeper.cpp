#include "ui/services/RecordKeeper.h"

#include "record/RecordSwitch.h"

#include <QEvent>
#include <QWidget>

namespace wubi {

namespace {

constexpr int kTickMs = 1000;

} // namespace

// Holds what the store says until the learner is between exercises: a message
// box over a typing learner would take their next keys.
class RecordKeeper::HeldMessages final : public MessageSink {
public:
    explicit HeldMessages(MessageSink &desktop) : desktop_(desktop) {}
    void showMessage(const std::string &text) override { texts_.push_back(text); }
    void showTitledMessage(const std::string &, const std::string &text) override {
        texts_.push_back(text);
    }
    // The store only tells; it asks nothing.
    bool ask(const std::string &, const std::string &, const std::string &) override {
        return false;
    }
    void deliver() {
        // Taken out first: a message box runs the event loop, which may call in again.
        std::vector<std::string> texts;
        texts.swap(texts_);
        for (const std::string &text : texts)
            desktop_.showMessage(text);
    }

private:
    MessageSink &desktop_;
    std::vector<std::string> texts_;
};

class RecordKeeper::FirstPaint final : public QObject {
public:
    FirstPaint(RecordKeeper &keeper, QWidget *window) : keeper_(keeper), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            // Posted: the paint itself finishes first.
            QTimer::singleShot(0, &keeper_.timer_, [k = &keeper_] { k->open(); });
        }
        return false;
    }

private:
    RecordKeeper &keeper_;
    QPointer<QWidget> window_;
};

RecordKeeper::RecordKeeper(std::string recordPath, std::string switchPath, const WallClock &clock,
                           MessageSink &messages, RecordStore::Options options)
    : recordPath_(std::move(recordPath)), switchPath_(std::move(switchPath)), clock_(clock),
      messages_(messages), options_(options), held_(std::make_unique<HeldMessages>(messages)),
      // Events reported before the opening wait in its queue.
      store_(std::make_unique<RecordStore>(recordPath_, clock_, *held_, options_)) {
    // Ticks finer than the write interval, so nothing waits much longer than it.
    timer_.setInterval(kTickMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (store_)
            store_->flushIfDue();
    });
}

RecordKeeper::~RecordKeeper() {
    timer_.stop();
    store_.reset();
}

void RecordKeeper::openAfterFirstPaint(QWidget *window) {
    if (!opened_ && !firstPaint_ && window)
        firstPaint_ = std::make_unique<FirstPaint>(*this, window);
}

void RecordKeeper::open() {
    if (opened_)
        return;
    opened_ = true;
    followSwitch();
    timer_.start();
    held_->deliver();
}

void RecordKeeper::flush() {
    if (store_)
        store_->flush();
}

bool RecordKeeper::recording() const {
    return store_ && store_->recording();
}

void RecordKeeper::windowClosed() {
    // The record window may have turned the switch.
    if (opened_)
        followSwitch();
    betweenExercises();
}

void RecordKeeper::followSwitch() {
    if (!recordingSwitchedOn(switchPath_)) {
        store_.reset();
        return;
    }
    if (!store_)
        store_ = std::make_unique<RecordStore>(recordPath_, clock_, *held_, options_);
    store_->open();
}

void RecordKeeper::betweenExercises() {
    if (writeQueued_)
        return;
    writeQueued_ = true;
    // After the click or the close at hand has run to its end.
    QTimer::singleShot(0, &timer_, [this] {
        writeQueued_ = false;
        if (opened_)
            flush();
        held_->deliver();
    });
}

void RecordKeeper::runEnded(const RunEnded &event) {
    forward(&RecordSink::runEnded, event);
    // A lesson switch or a close.
    betweenExercises();
}

void RecordKeeper::targetAnswered(const TargetAnswered &event) {
    forward(&RecordSink::targetAnswered, event);
}

void RecordKeeper::keyJudged(const KeyJudged &event) {
    forward(&RecordSink::keyJudged, event);
}

void RecordKeeper::fingeringPageEnded(const FingeringPageEnded &event) {
    forward(&RecordSink::fingeringPageEnded, event);
}

void RecordKeeper::articlePageEnded(const ArticlePageEnded &event) {
    forward(&RecordSink::articlePageEnded, event);
}

void RecordKeeper::articleCharTyped(const ArticleCharTyped &event) {
    forward(&RecordSink::articleCharTyped, event);
}

} // namespace wubi
