// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/Sqlite.h"

namespace wubi::sql {

// ROW and DONE pass as success because step results come through here too; with no handle only the
// code's generic text is known, otherwise the connection's message and the errno behind it go into
// the Error.
void check(sqlite3 *db, int rc) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    if (db == nullptr)
        throw Error(rc, sqlite3_errstr(rc));
    throw Error(rc, sqlite3_errmsg(db), sqlite3_system_errno(db));
}

Database::Database(const std::string &path, int flags) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may hand back a handle even when the open fails; its message is read before
        // close() releases that handle.
        const Error error(rc, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        close();
        throw error;
    }
    // With extended codes switched on, Error::extendedCode can tell kinds of I/O failure apart,
    // while code() masks back to the primary code.
    sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() {
    close();
}

Database &Database::operator=(Database &&other) noexcept {
    if (this != &other) {
        close();
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

void Database::exec(const char *sql) {
    check(db_, sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

std::int64_t Database::queryInteger(const char *sql) {
    Statement query(db_, sql);
    return query.step() ? query.integer(0) : 0;
}

void Database::close() {
    // close_v2 finishes the closing once the last statement is finalized.
    if (db_ != nullptr)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

Statement::Statement(sqlite3 *db, std::string_view sql, bool persistent) : db_(db) {
    // The view's length is passed, so the SQL need not end in a null byte.
    check(db, sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                 persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt_, nullptr));
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement &Statement::operator=(Statement &&other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement &Statement::bind(int index, std::int64_t value) {
    check(db_, sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement &Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before the
    // statement runs.
    check(db_, sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT));
    return *this;
}

Statement &Statement::bindNull(int index) {
    check(db_, sqlite3_bind_null(stmt_, index));
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // reset() returns the same error; the statement must be usable again.
    sqlite3_reset(stmt_);
    check(db_, rc);
    return false;
}

void Statement::run() {
    // Any rows are stepped over and dropped; on an error step() has already reset the statement
    // before throwing.
    while (step()) {
    }
    reset();
}

void Statement::reset() {
    sqlite3_reset(stmt_);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string_view Statement::text(int column) const {
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    // The view points into SQLite's memory and lasts only until this statement's next step, reset
    // or finalize; NULL gives an empty view.
    return bytes == nullptr
               ? std::string_view()
               : std::string_view(bytes,
                                  static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

WriteTransaction::WriteTransaction(Database &db) : db_(db) {
    db_.exec("BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction() {
    // A failed statement may already have ended the transaction (a full disk does).
    if (open_ && !sqlite3_get_autocommit(db_.handle()))
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteTransaction::commit() {
    db_.exec("COMMIT");
    // Cleared only after COMMIT succeeds, so a throwing COMMIT still leaves the destructor to roll
    // back.
    open_ = false;
}

} // namespace wubi::sql
