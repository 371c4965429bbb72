// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordStore.h"

#include "record/RecordStoreConnection.h"
#include "record/RecordTexts.h"
#include "text/Utf8.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace wubi {

namespace fs = std::filesystem;

namespace {

// A file that must not be taken for a record: another program's database, or a
// record of a newer version.
struct Rejected {
    // True for this program's record of a later schema, which becomes Failure::Newer and is left
    // alone. False for another database, which attemptOpen() treats as damaged and sets aside.
    bool newer;
};

constexpr const char *kInsertRun = R"sql(
INSERT INTO run (exercise, edition, day, started, seconds, strokes, correct, errors, speed,
                 article, page)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11))sql";

// One row per edition, item, day and exercise, counting each answer into it. ms_total and timed
// together give an average time, ms_total / timed. last_right keeps the latest moment: right
// answers at 1000 and 1200 give answers 2, first_right 2 and last_right 1200.
constexpr const char *kUpsertAnswer = R"sql(
INSERT INTO answer_day (edition, item, day, exercise, answers, first_right, unaided, hinted,
                        ms_total, timed, last_right)
VALUES (?1, ?2, ?3, ?4, 1, ?5, ?6, ?7, ?8, ?9, ?10)
ON CONFLICT DO UPDATE SET answers = answers + 1,
    first_right = first_right + excluded.first_right, unaided = unaided + excluded.unaided,
    hinted = hinted + excluded.hinted, ms_total = ms_total + excluded.ms_total,
    timed = timed + excluded.timed, last_right = max(last_right, excluded.last_right))sql";

// One row per edition, item and typed text; ?4 fills both first_day and last_day when a row is
// new.
constexpr const char *kUpsertMiss = R"sql(
INSERT INTO miss (edition, item, typed, times, first_day, last_day, last_seen)
VALUES (?1, ?2, ?3, 1, ?4, ?4, ?5)
ON CONFLICT DO UPDATE SET times = times + 1, first_day = min(first_day, excluded.first_day),
    last_day = max(last_day, excluded.last_day), last_seen = max(last_seen, excluded.last_seen))sql";

// A right first commit of an item in the book: later on its miss day, or on a
// later day, which joins the item's right days unless it ended them already.
constexpr const char *kNoteRight = R"sql(
UPDATE review_item SET right_after = right_after OR (?3 = miss_day AND ?4 > miss_moment),
    right_days = CASE WHEN ?3 <= miss_day OR right_days = ?5 OR right_days LIKE '%,' || ?5
                          THEN right_days
                      WHEN right_days = '' THEN ?5
                      ELSE right_days || ',' || ?5 END
WHERE edition = ?1 AND item = ?2)sql";

// A miss may move an item's latest miss: its review row is made afresh from
// its miss rows and its answer days from then on (normally today's only).
constexpr const char *kRecountReviewItem = R"sql(
INSERT OR REPLACE INTO review_item
SELECT ?1, ?2, book.day, book.moment,
    coalesce((SELECT max(a.last_right) FROM answer_day AS a
              WHERE a.edition = ?1 AND a.item = ?2 AND a.day = book.day) > book.moment, 0),
    coalesce((SELECT group_concat(DISTINCT a.day) FROM answer_day AS a
              WHERE a.edition = ?1 AND a.item = ?2 AND a.day > book.day AND a.first_right > 0),
             '')
FROM (SELECT max(last_day) AS day, max(last_seen) AS moment FROM miss
      WHERE edition = ?1 AND item = ?2) AS book
WHERE book.day IS NOT NULL)sql";

// Counts each press per day, exercise, edition, expected key and pressed key.
constexpr const char *kUpsertKey = R"sql(
INSERT INTO key_day (day, exercise, edition, expected, pressed, times)
VALUES (?1, ?2, ?3, ?4, ?5, 1)
ON CONFLICT DO UPDATE SET times = times + 1)sql";

// Renames without ever replacing a file at `to`.
bool moveAside(const std::string &from, const std::string &to) {
    // RENAME_NOREPLACE fails with EEXIST when `to` exists. EINVAL or ENOSYS mean the file system
    // or kernel lacks it. Any other errno is kept for setAside() to read.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: look first.
    std::error_code ec;
    // An error while checking counts as an existing file, so nothing is overwritten. errno is set
    // to EEXIST so setAside() tries the next name.
    if (fs::exists(to, ec) || ec) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// A bare file name gives ".": "record.sqlite3" gives ".".
std::string folderOf(const std::string &path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Makes the folder and those above it that are missing, for the owner only
// (the XDG rule for a missing data folder).
bool makeFolders(const fs::path &folder) {
    // Makes the parents first, recursing towards the root. Stopping at a path that is its own
    // parent ends the recursion at "/". EEXIST counts as success, so a folder made meanwhile by
    // another program does not fail.
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return true;
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !makeFolders(folder.parent_path()))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

RecordStore::RecordStore(std::string path, const WallClock &clock, MessageSink &messages)
    : RecordStore(std::move(path), clock, messages, Options()) {}

RecordStore::RecordStore(std::string path, const WallClock &clock, MessageSink &messages,
                         Options options)
    : path_(std::move(path)), clock_(clock), messages_(messages), options_(options) {
    // A few seconds of the fastest typing fit without the vectors growing.
    queue_.reserve(512);
}

// The queue is still written on the way out, but with quiet_ set any message about it is dropped.
RecordStore::~RecordStore() {
    // The quit: the message box that would say a failure is gone already.
    quiet_ = true;
    flush();
}

// Opens only from Closed, so after recording has been switched off a later call does not reopen.
// It returns true for Opening too, when the file could not open yet and will be tried again.
bool RecordStore::open() {
    if (state_ == State::Closed) {
        state_ = State::Opening;
        attemptOpen();
    }
    deliverMessages();
    return recording();
}

// Opening counts as recording: writeQueue() and read() try attemptOpen() again.
bool RecordStore::recording() const {
    return state_ == State::Opening || state_ == State::Recording;
}

RecordStore::Failure RecordStore::classify(const sql::Error &error) {
    switch (error.code()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Failure::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Failure::Damaged;
    case SQLITE_FULL:
        return Failure::Full;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Failure::Unwritable;
    case SQLITE_IOERR:
        // SQLite names only ENOSPC a full disk; a quota or a file size limit is one too.
        if (error.systemError() == EDQUOT || error.systemError() == EFBIG ||
            error.systemError() == ENOSPC)
            return Failure::Full;
        return Failure::Other;
    default:
        return Failure::Other;
    }
}

// On success the state becomes Recording and the busy time is forgotten. A damaged or foreign file
// is set aside once, and the loop opens a new file at the same path. A newer record is never set
// aside. Busy leaves the state as Opening for the next try.
void RecordStore::attemptOpen() {
    if (path_.empty() || !makeFolders(folderOf(path_))) {
        failed(Failure::Unwritable);
        return;
    }
    for (;;) {
        Failure failure;
        try {
            db_ = connect();
            state_ = State::Recording;
            busySince_.reset();
            return;
        } catch (const Rejected &rejected) {
            failure = rejected.newer ? Failure::Newer : Failure::Damaged;
        } catch (const sql::Error &error) {
            failure = classify(error);
        }
        db_.reset();
        // Only one setting aside per store. If a second bad file turns up, or the rename fails,
        // recording ends.
        if (failure == Failure::Damaged && !setAsideOnce_) {
            setAsideOnce_ = true;
            if (setAside())
                continue;
            failure = Failure::Unwritable;
        }
        failed(failure);
        return;
    }
}

std::unique_ptr<RecordStore::Connection> RecordStore::connect() {
    auto connection = std::make_unique<Connection>();
    sql::Database &db = connection->db;
    db = sql::Database(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    sqlite3_busy_timeout(db.handle(), static_cast<int>(options_.busyTimeout.count()));
    // Assumes options_.schema has at least one step.
    const int latest = options_.schema.back().version;
    switch (inspectRecordFile(db, latest)) {
    case RecordFileKind::Foreign:
        throw Rejected{false};
    case RecordFileKind::Newer:
        throw Rejected{true};
    case RecordFileKind::Empty:
    case RecordFileKind::Record:
        break;
    }
    // WAL lets the window's reads and the key path's writes go on without blocking each other.
    // With NORMAL in WAL mode, a power loss can lose the last commits but does not leave the file
    // inconsistent.
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = NORMAL");
    // flush() copies the log into the file; this only bounds a log that no
    // flush() came to for hours (about 30 MB).
    db.exec("PRAGMA wal_autocheckpoint = 8000");
    migrateRecordFile(db, options_.schema);
    connection->insertRun = sql::Statement(db.handle(), kInsertRun, true);
    connection->upsertAnswer = sql::Statement(db.handle(), kUpsertAnswer, true);
    connection->upsertMiss = sql::Statement(db.handle(), kUpsertMiss, true);
    connection->upsertKey = sql::Statement(db.handle(), kUpsertKey, true);
    connection->noteRight = sql::Statement(db.handle(), kNoteRight, true);
    connection->recountReviewItem = sql::Statement(db.handle(), kRecountReviewItem, true);
    return connection;
}

// Names the file path + ".damaged-" + the day's text, then adds "-2" up to "-99" while a name is
// taken. It gives up on any other rename error. The connection is closed first so the file is no
// longer held open when it is renamed.
bool RecordStore::setAside() {
    db_.reset();
    const std::string date = dayText(localDay(clock_, clock_.now()));
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".damaged-" + date + (n > 1 ? "-" + std::to_string(n) : "");
        if (moveAside(path_, aside))
            break;
        if (errno != EEXIST || n == 99)
            return false;
    }
    // The journal files belong to the file they were written for: a new record
    // must not find the old one's write-ahead log and replay it.
    for (const char *suffix : {"-wal", "-shm"}) {
        std::error_code ec;
        // Each journal file keeps the aside name plus its own suffix, so it stays beside the file
        // it belongs to.
        if (fs::exists(path_ + suffix, ec) && !moveAside(path_ + suffix, aside + suffix))
            return false;
    }
    say(Failure::Damaged, std::string(kRecordSetAside) + fs::path(aside).filename().string() +
                              std::string(kRecordSetAsideEnd));
    return true;
}

// Busy never changes the state. Its message comes only once lockPatience has passed since the
// first busy failure, and a clock set back starts that wait again. Every other failure shows its
// message once, turns recording Off and drops the queued events.
void RecordStore::failed(Failure failure) {
    switch (failure) {
    case Failure::Busy: {
        // Stays as it is; the next due write tries again.
        const auto now = clock_.now();
        if (!busySince_ || now < *busySince_)
            busySince_ = now;
        else if (now - *busySince_ >= options_.lockPatience)
            say(failure, std::string(kRecordLocked));
        return;
    }
    case Failure::Full:
        say(failure, std::string(kRecordDiskFull));
        break;
    case Failure::Unwritable:
        say(failure,
            std::string(kRecordUnwritable) + folderOf(path_) + std::string(kRecordUnwritableEnd));
        break;
    case Failure::Newer:
        say(failure, std::string(kRecordNewer));
        break;
    case Failure::Damaged:
    case Failure::Other:
        // Damaged only arrives here when setting aside has already been used, and it shares
        // Other's message and its said_ bit.
        say(Failure::Other, std::string(kRecordFailed));
        break;
    }
    state_ = State::Off;
    queue_.clear();
}

// Each Failure value has its own bit in said_, so each kind of message is queued at most once per
// store. This needs fewer Failure values than bits in an unsigned.
void RecordStore::say(Failure failure, const std::string &text) {
    const unsigned bit = 1u << static_cast<unsigned>(failure);
    if (said_ & bit)
        return;
    said_ |= bit;
    pending_.push_back(text);
}

void RecordStore::deliverMessages() {
    // Taken out first: a message box runs the event loop, which may call in again.
    std::vector<std::string> texts;
    texts.swap(pending_);
    // pending_ is emptied even when quiet, so the messages are dropped rather than kept.
    if (quiet_)
        return;
    for (const std::string &text : texts)
        messages_.showMessage(text);
}

// --- Writing --------------------------------------------------------------

void RecordStore::runEnded(const RunEnded &e) {
    if (!accepting())
        return;
    // Stamped with the moment of queuing, the run's end; writeEvents() works its start out from
    // the seconds.
    queue_.runs.push_back({clock_.now(),
                           e.edition,
                           e.exercise,
                           e.seconds,
                           e.keystrokes,
                           e.correct,
                           e.errors,
                           -1,
                           0,
                           {}});
}

void RecordStore::fingeringPageEnded(const FingeringPageEnded &e) {
    if (!accepting())
        return;
    // A fingering page's errors are its keys minus the right ones.
    queue_.runs.push_back({clock_.now(),
                           e.edition,
                           Exercise::FingeringTest,
                           e.seconds,
                           e.keys,
                           e.correct,
                           e.keys - e.correct,
                           -1,
                           0,
                           {}});
}

void RecordStore::articlePageEnded(const ArticlePageEnded &e) {
    if (!accepting())
        return;
    queue_.runs.push_back({clock_.now(), e.edition, Exercise::ArticleTest, e.seconds, e.total,
                           e.correct, e.errors, e.speed, e.page, std::string(e.article)});
}

void RecordStore::targetAnswered(const TargetAnswered &e) {
    if (!accepting())
        return;
    // The entry is built in place in the reserved vector. InlineText cuts target and instead to 61
    // bytes at a character boundary.
    QueuedTarget &q = queue_.targets.emplace_back();
    q.at = clock_.now();
    q.msToRight = e.msToRight;
    q.edition = e.edition;
    q.exercise = e.exercise;
    q.firstRight = e.firstCommitRight;
    q.usedF1 = e.usedF1;
    q.target.assign(e.target);
    q.instead.assign(e.firstCommitRight ? std::string_view() : e.firstWrongCommit);
}

void RecordStore::keyJudged(const KeyJudged &e) {
    if (!accepting())
        return;
    queue_.keys.push_back({clock_.now(), e.expected, e.pressed, e.edition, e.exercise});
}

void RecordStore::articleCharTyped(const ArticleCharTyped &e) {
    if (!accepting())
        return;
    queue_.chars.push_back({clock_.now(), e.expected, e.committed, e.edition, e.hinted});
}

// Writes at most once per writeInterval after lastWrite_. With an interval of 5 s and a write at
// 100 s, a call at 103 s does nothing and one at 105 s writes. A call at 90 s also writes, because
// the clock went back.
void RecordStore::flushIfDue() {
    if (queue_.empty() || state_ == State::Closed || state_ == State::Off)
        return;
    const auto now = clock_.now();
    // A clock set back counts as due, so the queue never waits on it.
    if (now >= lastWrite_ && now - lastWrite_ < options_.writeInterval)
        return;
    writeQueue();
    deliverMessages();
}

// Writes whether or not a write is due. The passive checkpoint copies what it can without waiting
// for readers or writers. The result is writeQueue()'s.
bool RecordStore::flush() {
    const bool done = writeQueue();
    // The log is copied into the file here, at a lesson switch or a close,
    // rather than inside a write on the key path: it waits for the disk.
    if (done && db_)
        sqlite3_wal_checkpoint_v2(db_->db.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
    deliverMessages();
    return done;
}

// Returns true when the queue ended up written or was already empty. Off drops the queue. Closed
// keeps it for a later open(). lastWrite_ is set before the attempt, so a failed write also waits
// a full interval before the next one.
bool RecordStore::writeQueue() {
    if (state_ == State::Off) {
        queue_.clear();
        return false;
    }
    if (queue_.empty())
        return true;
    if (state_ == State::Closed)
        return false;
    lastWrite_ = clock_.now();
    if (state_ == State::Opening) {
        attemptOpen();
        if (state_ != State::Recording)
            return false;
    }
    for (;;) {
        Failure failure;
        try {
            writeEvents();
            busySince_.reset();
            return true;
        } catch (const sql::Error &error) {
            failure = classify(error);
        }
        // The queue is still whole, because writeEvents() clears it only after the commit. The
        // loop writes the same batch into the new file.
        if (failure == Failure::Damaged && !setAsideOnce_) {
            // Found damaged while writing: the same as at the opening, then
            // this batch goes into the new record.
            setAsideOnce_ = true;
            if (setAside()) {
                state_ = State::Opening;
                attemptOpen();
                if (state_ == State::Recording)
                    continue;
                return false;
            }
            failure = Failure::Unwritable;
        }
        // Busy keeps the connection and the queue for the next due write; failed() clears the
        // queue for any other failure.
        if (failure != Failure::Busy)
            db_.reset();
        failed(failure);
        return false;
    }
}

// Everything goes in one write transaction. The queue is cleared only after the commit, so a throw
// leaves the events queued for the next try.
void RecordStore::writeEvents() {
    Connection &c = *db_;
    sql::WriteTransaction transaction(c.db);
    for (const QueuedRun &r : queue_.runs) {
        // The run is dated by its start, so a run across midnight counts on the day it began.
        // Ending at unix 1000 after 120 seconds, it started at 880.
        const auto started = unixSeconds(r.at) - r.seconds;
        const WallClock::time_point start{std::chrono::seconds(started)};
        c.insertRun.bind(1, exerciseCode(r.exercise))
            .bind(2, editionCode(r.edition))
            .bind(3, localDay(clock_, start))
            .bind(4, started)
            .bind(5, r.seconds)
            .bind(6, r.strokes)
            .bind(7, r.correct)
            .bind(8, r.errors);
        if (r.exercise == Exercise::ArticleTest)
            c.insertRun.bind(9, r.speed).bind(10, r.article).bind(11, r.page);
        else
            c.insertRun.bindNull(9).bindNull(10).bindNull(11);
        c.insertRun.run();
    }
    // unaided counts a right first commit made without a hint. A negative ms is stored as 0 and
    // left out of timed.
    const auto answer = [&](WubiVersion edition, std::string_view item, int day, Exercise exercise,
                            bool firstRight, bool hinted, int ms, WallClock::time_point at) {
        c.upsertAnswer.bind(1, editionCode(edition))
            .bind(2, item)
            .bind(3, day)
            .bind(4, exerciseCode(exercise))
            .bind(5, firstRight ? 1 : 0)
            .bind(6, firstRight && !hinted ? 1 : 0)
            .bind(7, hinted ? 1 : 0)
            .bind(8, ms >= 0 ? ms : 0)
            .bind(9, ms >= 0 ? 1 : 0)
            .bind(10, firstRight ? unixSeconds(at) : 0)
            .run();
        // Updates the item's review row. An item not in the book has no row, so the UPDATE changes
        // nothing. The day is bound as decimal text to match right_days.
        if (firstRight)
            c.noteRight.bind(1, editionCode(edition))
                .bind(2, item)
                .bind(3, day)
                .bind(4, unixSeconds(at))
                .bind(5, std::to_string(day))
                .run();
    };
    const auto miss = [&](WubiVersion edition, std::string_view item, std::string_view typed,
                          int day, WallClock::time_point at) {
        c.upsertMiss.bind(1, editionCode(edition))
            .bind(2, item)
            .bind(3, typed)
            .bind(4, day)
            .bind(5, unixSeconds(at))
            .run();
        // The review row is recounted after the miss row has changed, so it sees the new latest
        // miss.
        c.recountReviewItem.bind(1, editionCode(edition)).bind(2, item).run();
    };
    // Each answer row is written before its miss, so the recount of the review row sees the day's
    // answer.
    for (const QueuedTarget &t : queue_.targets) {
        const int day = localDay(clock_, t.at);
        answer(t.edition, t.target.view(), day, t.exercise, t.firstRight, t.usedF1, t.msToRight,
               t.at);
        if (!t.firstRight)
            miss(t.edition, t.target.view(), t.instead.view(), day, t.at);
    }
    for (const QueuedChar &ch : queue_.chars) {
        const int day = localDay(clock_, ch.at);
        // An article character is an item of its own. A committed 0 is stored as an empty typed
        // text.
        const std::string expected = utf8::encode(ch.expected);
        const bool right = ch.committed == ch.expected;
        answer(ch.edition, expected, day, Exercise::ArticleTest, right, ch.hinted,
               TargetAnswered::kUnanswered, ch.at);
        if (!right)
            miss(ch.edition, expected,
                 ch.committed == 0 ? std::string() : utf8::encode(ch.committed), day, ch.at);
    }
    for (const QueuedKey &k : queue_.keys) {
        c.upsertKey.bind(1, localDay(clock_, k.at))
            .bind(2, exerciseCode(k.exercise))
            .bind(3, editionCode(k.edition))
            .bind(4, static_cast<std::int64_t>(k.expected))
            .bind(5, static_cast<std::int64_t>(k.pressed))
            .run();
    }
    // The queue is cleared only once the commit has gone through.
    transaction.commit();
    queue_.clear();
}

} // namespace wubi
