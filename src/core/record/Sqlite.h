// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A thin layer over SQLite's C interface for the record: owned handles and
// errors as exceptions, so a batch of writes reads straight and any failure
// leaves through one place.

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wubi::sql {

class Error : public std::runtime_error {
public:
    Error(int code, const std::string &what, int systemError = 0)
        : std::runtime_error(what), code_(code), systemError_(systemError) {}
    // The primary result code (SQLITE_BUSY, SQLITE_FULL …).
    int code() const { return code_ & 0xff; }
    int extendedCode() const { return code_; }
    // The errno of the failed system call behind an I/O error, else 0.
    int systemError() const { return systemError_; }

private:
    int code_;
    int systemError_;
};

// Throws Error for a result code that is neither OK, ROW nor DONE.
void check(sqlite3 *db, int rc);

class Database {
public:
    Database() = default;
    // Opens `path` with the open flags; throws Error when SQLite cannot.
    Database(const std::string &path, int flags);
    ~Database();
    Database(Database &&other) noexcept : db_(other.db_) { other.db_ = nullptr; }
    Database &operator=(Database &&other) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    sqlite3 *handle() const { return db_; }
    explicit operator bool() const { return db_ != nullptr; }
    // Runs statements that return nothing the caller needs.
    void exec(const char *sql);
    // The first column of the first row of a query, as an integer (0 without a row).
    std::int64_t queryInteger(const char *sql);
    void close();

private:
    sqlite3 *db_ = nullptr;
};

class Statement {
public:
    Statement() = default;
    // `persistent`: kept for many runs (the writes of every batch).
    Statement(sqlite3 *db, std::string_view sql, bool persistent = false);
    ~Statement();
    Statement(Statement &&other) noexcept : db_(other.db_), stmt_(other.stmt_) {
        other.stmt_ = nullptr;
    }
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Parameters count from 1.
    Statement &bind(int index, std::int64_t value);
    Statement &bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement &bind(int index, std::string_view text);
    Statement &bindNull(int index);

    // One step: true with a row to read, false when done.
    bool step();
    // Runs a statement that returns no rows, and makes it ready for the next run.
    void run();
    void reset();

    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string_view text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *stmt_ = nullptr;
};

// BEGIN IMMEDIATE: the write lock is taken at the start (waiting up to the
// busy timeout), so a batch never fails halfway for another writer. Rolls
// back unless committed.
class WriteTransaction {
public:
    explicit WriteTransaction(Database &db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;
    void commit();

private:
    Database &db_;
    bool open_ = true;
};

} // namespace wubi::sql
