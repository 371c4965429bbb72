// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/RecordKeeper.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace wubi {

namespace {

constexpr int kTickMs = 1000;

} // namespace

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

RecordKeeper::RecordKeeper(LearnerRecord &record) : record_(record) {
    // Ticks finer than the write interval, so nothing waits much longer than it.
    timer_.setInterval(kTickMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { record_.writeIfDueHoldingMessages(); });
    record_.setSwitchListener([this] {
        if (opened_)
            followSwitch();
    });
}

RecordKeeper::~RecordKeeper() {
    timer_.stop();
    // The record writes what is left when it goes, saying nothing.
    record_.setSwitchListener({});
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
    record_.deliverHeldMessages();
}

void RecordKeeper::flush() {
    if (record_.opened())
        record_.store().flush();
}

bool RecordKeeper::recording() const {
    return opened_ && on_ && record_.opened() && record_.unopenedStore().recording();
}

void RecordKeeper::windowClosed() {
    // Another copy of the program may have turned the switch.
    if (opened_) {
        record_.rereadSwitch();
        followSwitch();
    }
    betweenExercises();
}

void RecordKeeper::followSwitch() {
    on_ = record_.recordingOn();
    if (on_)
        record_.store();
    else if (record_.opened())
        record_.store().flush();
    else
        record_.unopenedStore().dropQueued();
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
        record_.deliverHeldMessages();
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
