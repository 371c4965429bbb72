// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/MessageSink.h"
#include "record/RecordEvents.h"
#include "record/RecordFigures.h"
#include "record/RecordQueue.h"
#include "record/RecordSchema.h"
#include "record/WallClock.h"
#include "review/MissedBook.h"
#include "review/ReviewSchedule.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wubi {

namespace sql {
class Error;
}

// The learner's record: an SQLite file that the sessions' events go into and
// the record window reads its figures from. No SQL lives outside this module.
//
// Writing. A reported event is only queued in memory; nothing touches the file
// on the key path. The queue is written in one transaction by flushIfDue() (the
// program calls it from a timer; it writes at most once per write interval)
// and by flush() (at a lesson switch, a window's close and the quit), which
// also copies the write-ahead log into the file, the one step that waits for
// the disk. A crash loses at most the events since the last write; WAL with
// synchronous=NORMAL keeps the file whole through a power cut.
//
// Failures. The learner's exercise never depends on the record:
// - a file that is not a database, is damaged, or is another program's
//   database is renamed to "<name>.damaged-<date>" (with its -wal and -shm) and
//   a new record begins;
// - a file that a newer version of the program wrote is left alone, unwritten;
// - a lock held by another program keeps the queue, which is written at a later
//   due time (two tutors on one file each wait their turn, losing nothing);
// - a full disk, a folder or file that cannot be written, any other error:
//   recording stops, the queue is dropped, and what was recorded stays readable.
// Each kind of failure is said once per store, through the MessageSink, in
// the program's words. A file is never deleted.
//
// One thread: the store and its events belong to the thread that made it.
class RecordStore final : public RecordSink {
public:
    struct Options {
        std::chrono::milliseconds writeInterval{3000};
        // How long one write waits for another program's lock before trying
        // again at the next due time. Short: it waits on the user-interface thread.
        std::chrono::milliseconds busyTimeout{250};
        // How long a lock may hold the writes back before the learner is told.
        std::chrono::seconds lockPatience{30};
        // Events beyond this while writes are held back are dropped.
        std::size_t queueLimit = 100000;
        // The schema's steps; tests pass more to try a migration.
        std::span<const SchemaStep> schema = recordSchemaSteps();
    };

    // `path` is the record file (recordFilePath); nothing is opened yet.
    RecordStore(std::string path, const WallClock &clock, MessageSink &messages);
    RecordStore(std::string path, const WallClock &clock, MessageSink &messages, Options options);
    // Writes what is queued; says nothing of a failure any more.
    ~RecordStore() override;
    RecordStore(const RecordStore &) = delete;
    RecordStore &operator=(const RecordStore &) = delete;

    // Opens the file, creating its folder and the file when missing, and
    // brings an older file's schema up to date. Events reported before are
    // kept and written with the next write. A lock held by another program
    // keeps the store opening: the next due write tries again. False once
    // recording has stopped (and been said).
    bool open();
    // Opened (or trying to) and still recording.
    bool recording() const;
    const std::string &path() const { return path_; }
    std::size_t queuedEvents() const { return queue_.size(); }
    // Forgets the events not written yet: reported while recording was off.
    void dropQueued() { queue_.clear(); }

    // RecordSink: each only queues the event, stamped with the clock.
    void runEnded(const RunEnded &event) override;
    void targetAnswered(const TargetAnswered &event) override;
    void keyJudged(const KeyJudged &event) override;
    void fingeringPageEnded(const FingeringPageEnded &event) override;
    void articlePageEnded(const ArticlePageEnded &event) override;
    void articleCharTyped(const ArticleCharTyped &event) override;

    // Writes the queue when the write interval has passed since the last write.
    void flushIfDue();
    // Writes the queue now; true when every event reported so far is in the
    // file, false when some wait (not open yet, a lock) or recording stopped.
    bool flush();

    // Reading, for the record window. Each writes the queue first, so the
    // figures include the exercise just done. Empty while the file is not open.
    int today() const;
    // Per exercise with practice in the range, per day: runs and pages summed.
    // Exercises that depend on the edition count under `edition` only.
    std::vector<ProgressSeries> progress(WubiVersion edition, RecordRange range);
    // Per key asked in the keyboard lessons and fingering windows, either edition.
    std::vector<KeyFigures> keyFigures(RecordRange range);
    TodayFigures todayFigures();
    // The missed-characters book of the edition, code lessons, review and
    // article test together, in the book's order (rankMissedBook): what was
    // typed instead is what was typed most often; lastSeen is in unix seconds.
    std::vector<MissedRow> missedBook(WubiVersion edition);
    // Takes an item out of the book; a later miss brings it back, counting
    // afresh. False when the record could not be written.
    bool removeFromBook(WubiVersion edition, std::string_view item);
    // The answers of every book entry, in the book's order, for planReview:
    // from its latest miss on, since a miss starts its schedule afresh. They
    // come as the schedule counts them: the miss, a right first try after it
    // that day, then one right first try for each later day with one.
    std::vector<ReviewItem> reviewItems(WubiVersion edition);
    // Both of the above from one reading of the book, as the record window
    // shows them together.
    struct BookWithAnswers {
        std::vector<MissedRow> rows;
        std::vector<ReviewItem> items;
    };
    BookWithAnswers bookWithAnswers(WubiVersion edition);

    // Empties the record (queue included). False, said, when it could not.
    bool clear();
    // One CSV file per table in `folder` (made when missing): UTF-8, a header
    // row, RFC 4180 quoting. False, said, when a file could not be written.
    bool exportCsv(const std::string &folder);

private:
    enum class State { Closed, Opening, Recording, Off };
    enum class Failure { Busy, Damaged, Full, Unwritable, Newer, Other };
    struct Connection;

    bool accepting() const { return state_ != State::Off && queue_.size() < options_.queueLimit; }
    void attemptOpen();
    std::unique_ptr<Connection> connect();
    bool setAside();
    bool writeQueue();
    void writeEvents();
    static Failure classify(const sql::Error &error);
    void failed(Failure failure);
    void say(Failure failure, const std::string &text);
    void deliverMessages();
    // Runs a read of the file after writing the queue; false when there is no
    // file to read or the read failed (handled as a failed write is).
    bool read(const std::function<void(Connection &)> &query);
    static std::vector<MissedRow> readBook(Connection &c, WubiVersion edition);
    static std::vector<ReviewItem> readAnswers(Connection &c, WubiVersion edition,
                                               const std::vector<MissedRow> &book);

    std::string path_;
    const WallClock &clock_;
    MessageSink &messages_;
    Options options_;

    State state_ = State::Closed;
    std::unique_ptr<Connection> db_;
    RecordQueue queue_;
    WallClock::time_point lastWrite_{};
    std::optional<WallClock::time_point> busySince_;
    bool setAsideOnce_ = false;
    bool quiet_ = false;
    unsigned said_ = 0; // a bit per Failure already told
    std::vector<std::string> pending_;
};

} // namespace wubi
