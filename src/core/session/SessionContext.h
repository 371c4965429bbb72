// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/Clock.h"
#include "base/MessageSink.h"
#include "base/RandomSource.h"
#include "base/Timer.h"
#include "input/ImePlatform.h"
#include "record/RecordEvents.h"
#include "session/FileReader.h"
#include "settings/SettingsFile.h"

namespace wubi {

// What every window hands its session, and the only way a session reaches
// outside itself besides its window's effects (focus, pictures, dialogs).
// Each session takes the same context, so a new dependency is one more member
// here, filled in once by the window toolkit (SessionWindow) and once by the
// tests' fakes. The references outlive the session.
struct SessionContext {
    FileReader &files;            // data files and the learner's own files
    const SettingsFile &settings; // option.txt, read in the load step
    RandomSource &random;         // every draw
    MessageSink &messages;        // message boxes and questions
    // The window's one timer (a stopwatch, a clock or an animation). The
    // session sets its onTimeout and its interval; the window delivers the
    // ticks as events and shows their result.
    Timer &timer;
    // The desktop's input methods, which the session's own catalogue lists
    // and switches through.
    ImePlatform &ime;
    // Where the session reports what the learner did for the learner's
    // record, and the clock it times answers with. Reporting only notes the
    // event; nothing shown depends on it. Left out, nothing is recorded.
    RecordSink &record = noRecord();
    const Clock &clock = steadyClock();

    static RecordSink &noRecord() {
        static NullRecordSink none;
        return none;
    }
    static const Clock &steadyClock() {
        static const SteadyClock steady;
        return steady;
    }
};

} // namespace wubi
