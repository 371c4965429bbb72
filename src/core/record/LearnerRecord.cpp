#include "record/LearnerRecord.h"

namespace wubi {

LearnerRecord::LearnerRecord(std::string recordPath, RecordSettingsFile settings,
                             const WallClock &clock, MessageSink &messages,
                             RecordStore::Options options)
    : path_(std::move(recordPath)), settings_(std::move(settings)), clock_(clock),
      messages_(messages), options_(options) {}

RecordStore &LearnerRecord::store() {
    if (!store_) {
        store_ = std::make_unique<RecordStore>(path_, clock_, messages_, options_);
        store_->open();
    }
    return *store_;
}

bool LearnerRecord::recordingOn() const {
    if (!on_)
        on_ = settings_.recordingOn();
    return *on_;
}

bool LearnerRecord::setRecordingOn(bool on) {
    if (const auto failure = settings_.setRecordingOn(on)) {
        messages_.showMessage(*failure);
        return false;
    }
    on_ = on;
    return true;
}

} // namespace wubi
