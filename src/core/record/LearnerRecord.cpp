// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/LearnerRecord.h"

namespace wubi {

// Passes the store's messages on, or keeps them while a timed write runs.
class LearnerRecord::Gate final : public MessageSink {
public:
    explicit Gate(MessageSink &messages) : messages_(messages) {}
    void showMessage(const std::string &text) override {
        // While holding, only the text is kept: a titled message is later shown through
        // showMessage, without its title.
        if (holding)
            held_.push_back(text);
        else
            messages_.showMessage(text);
    }
    void showTitledMessage(const std::string &title, const std::string &text) override {
        if (holding)
            held_.push_back(text);
        else
            messages_.showTitledMessage(title, text);
    }
    // Questions are never held, since the caller needs the answer at once.
    bool ask(const std::string &question, const std::string &accept,
             const std::string &decline) override {
        return messages_.ask(question, accept, decline);
    }
    void deliver() {
        // Taken out first: a message box runs the event loop, which may call in again.
        std::vector<std::string> texts;
        texts.swap(held_);
        for (const std::string &text : texts)
            messages_.showMessage(text);
    }

    bool holding = false;

private:
    MessageSink &messages_;
    std::vector<std::string> held_;
};

LearnerRecord::LearnerRecord(std::string recordPath, RecordSettingsFile settings,
                             const WallClock &clock, MessageSink &messages,
                             RecordStore::Options options)
    : path_(std::move(recordPath)), settings_(std::move(settings)), clock_(clock),
      messages_(messages), options_(options), gate_(std::make_unique<Gate>(messages)) {}

LearnerRecord::~LearnerRecord() = default;

RecordStore &LearnerRecord::unopenedStore() {
    // The store is built on first use with the gate as its sink, so everything it says passes
    // through holding.
    if (!store_)
        store_ = std::make_unique<RecordStore>(path_, clock_, *gate_, options_);
    return *store_;
}

RecordStore &LearnerRecord::store() {
    RecordStore &store = unopenedStore();
    // opened_ is set before open(), so a call that comes back in while open() shows a message does
    // not open the store a second time.
    if (!opened_) {
        opened_ = true;
        store.open();
    }
    return store;
}

void LearnerRecord::writeIfDueHoldingMessages() {
    // With no store yet nothing is queued, and the timer never creates one.
    if (!store_)
        return;
    // Holding covers only this flush; what was held waits until deliverHeldMessages() is called.
    gate_->holding = true;
    store_->flushIfDue();
    gate_->holding = false;
}

void LearnerRecord::deliverHeldMessages() {
    gate_->deliver();
}

bool LearnerRecord::recordingOn() const {
    // The first read is cached in on_ and kept until rereadSwitch() clears it.
    if (!on_)
        on_ = settings_.recordingOn();
    return *on_;
}

bool LearnerRecord::setRecordingOn(bool on) {
    // An engaged optional holds the failure text; an empty one means the switch was saved.
    if (const auto failure = settings_.setRecordingOn(on)) {
        messages_.showMessage(*failure);
        return false;
    }
    // The cache changes only after a successful save, so a failed write leaves recordingOn() at
    // the old value.
    on_ = on;
    if (listener_)
        listener_();
    return true;
}

} // namespace wubi
