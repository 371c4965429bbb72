// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The learner's record as the program keeps it while the learner types, for
// benchmarks that compare the key path with recording on and off: a keeper on
// a fresh record file in a folder of its own, opened, writing on its timer.

#include "record/WallClock.h"
#include "ui/services/RecordKeeper.h"
#include "ui/services/Services.h"

#include <QTemporaryDir>

#include <optional>
#include <string>

namespace wubi::bench {

class BenchRecord {
public:
    BenchRecord()
        : record_(dir_.filePath(QStringLiteral("record.sqlite3")).toStdString(),
                  RecordSettingsFile(dir_.filePath(QStringLiteral("record.conf")).toStdString()),
                  clock_, quiet_),
          keeper_(record_) {
        keeper_.open();
    }
    RecordKeeper &keeper() { return keeper_; }

private:
    struct : MessageSink {
        void showMessage(const std::string &) override {}
    } quiet_;
    QTemporaryDir dir_;
    SystemWallClock clock_;
    LearnerRecord record_;
    RecordKeeper keeper_;
};

// With `on`, makes `record` and attaches it to `services`; returns `on`.
inline bool attachRecord(std::optional<BenchRecord> &record, bool on, Services &services) {
    if (on) {
        record.emplace();
        services.recording = &record->keeper();
    }
    return on;
}

} // namespace wubi::bench
