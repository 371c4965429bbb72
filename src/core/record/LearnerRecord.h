// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/MessageSink.h"
#include "record/RecordSettings.h"
#include "record/RecordStore.h"
#include "record/WallClock.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wubi {

// The learner's record as the program holds it for a whole run: the one
// store and the learner's switch (RecordSettingsFile), shared by what the
// sessions report and what the record window reads. Neither the file nor the
// switch is touched before something asks for it.
class LearnerRecord {
public:
    LearnerRecord(std::string recordPath, RecordSettingsFile settings, const WallClock &clock,
                  MessageSink &messages, RecordStore::Options options = {});
    ~LearnerRecord();
    LearnerRecord(const LearnerRecord &) = delete;
    LearnerRecord &operator=(const LearnerRecord &) = delete;

    // The store, opened on the first call; a failure to open is said once, by
    // the store, and leaves it not recording().
    RecordStore &store();
    // The same store, left unopened when it is not yet: what is reported
    // waits in its queue and the file stays untouched.
    RecordStore &unopenedStore();
    bool opened() const { return opened_; }

    // Writes the queue when its interval has passed (a timer while the
    // learner may be typing): what the store would say then waits for
    // deliverHeldMessages(), as a message box would take the next keys.
    void writeIfDueHoldingMessages();
    void deliverHeldMessages();

    // Whether the learner lets the program record, as the settings file says
    // (read on the first call, kept until rereadSwitch()).
    bool recordingOn() const;
    // Forgets the switch as read: another copy of the program may have turned it.
    void rereadSwitch() { on_.reset(); }
    // Saves the switch and tells the listener. False, said through the
    // messages, when the file could not be written; the switch then stays.
    bool setRecordingOn(bool on);
    // Called after each turn of the switch through setRecordingOn().
    void setSwitchListener(std::function<void()> listener) { listener_ = std::move(listener); }

    const WallClock &clock() const { return clock_; }

private:
    class Gate;

    std::string path_;
    RecordSettingsFile settings_;
    const WallClock &clock_;
    MessageSink &messages_;
    RecordStore::Options options_;
    std::unique_ptr<Gate> gate_;
    std::unique_ptr<RecordStore> store_;
    bool opened_ = false;
    mutable std::optional<bool> on_;
    std::function<void()> listener_;
};

} // namespace wubi
