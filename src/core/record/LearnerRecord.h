#pragma once

#include "base/MessageSink.h"
#include "record/RecordSettings.h"
#include "record/RecordStore.h"
#include "record/WallClock.h"

#include <memory>
#include <optional>
#include <string>

namespace wubi {

// The learner's record as the program holds it for a whole run: the one
// store, opened the first time something needs it, and the learner's switch
// (RecordSettingsFile). Neither the file nor the switch is touched before.
class LearnerRecord {
public:
    LearnerRecord(std::string recordPath, RecordSettingsFile settings, const WallClock &clock,
                  MessageSink &messages, RecordStore::Options options = {});

    // The store, opened on the first call; a failure to open is said once, by
    // the store, and leaves it not recording().
    RecordStore &store();

    // Whether the learner lets the program record, as the settings file says
    // (read on the first call).
    bool recordingOn() const;
    // Saves the switch. False, said through the messages, when the file could
    // not be written; the switch then stays as it was.
    bool setRecordingOn(bool on);

    const WallClock &clock() const { return clock_; }

private:
    std::string path_;
    RecordSettingsFile settings_;
    const WallClock &clock_;
    MessageSink &messages_;
    RecordStore::Options options_;
    std::unique_ptr<RecordStore> store_;
    mutable std::optional<bool> on_;
};

} // namespace wubi
