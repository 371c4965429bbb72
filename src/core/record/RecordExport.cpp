// SPDX-License-Identifier: GPL-3.0-or-later
// Clearing and exporting the record.

#include "record/Csv.h"
#include "record/RecordStoreConnection.h"
#include "record/RecordTexts.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace wubi {

namespace fs = std::filesystem;

namespace {

// How a stored column reads in the export.
enum class Column { Integer, Text, Day, Moment, Exercise, Edition, Key };

// The query's select list must give the columns in the order of columns. Only the first
// columnCount entries are read, since the array is sized for the widest table.
struct ExportTable {
    const char *file;
    const char *header;
    const char *query;
    std::array<Column, 11> columns;
    int columnCount;
};

// One file per table, each with its header row. The ORDER BY clauses make repeated exports of the
// same data come out identical.
constexpr std::array<ExportTable, 4> kTables = {{
    {"run.csv",
     "日期,开始时间,练习,版本,用时（秒）,击键,正确,错误,速度,文章,页",
     "SELECT day, started, exercise, edition, seconds, strokes, correct, errors, speed, article, "
     "page FROM run ORDER BY started, id",
     {Column::Day, Column::Moment, Column::Exercise, Column::Edition, Column::Integer,
      Column::Integer, Column::Integer, Column::Integer, Column::Integer, Column::Text,
      Column::Integer},
     11},
    {"answer_day.csv",
     "日期,练习,版本,字词,次数,首次即对,首次即对且未看提示,看过提示,总用时（毫秒）,计时次数,"
     "最后一次首次即对",
     "SELECT day, exercise, edition, item, answers, first_right, unaided, hinted, ms_total, timed, "
     "last_right FROM answer_day ORDER BY day, exercise, edition, item",
     {Column::Day, Column::Exercise, Column::Edition, Column::Text, Column::Integer,
      Column::Integer, Column::Integer, Column::Integer, Column::Integer, Column::Integer,
      Column::Moment},
     11},
    {"miss.csv",
     "版本,字词,打成,次数,第一次,最近一次",
     "SELECT edition, item, typed, times, first_day, last_seen FROM miss "
     "ORDER BY edition, item, typed",
     {Column::Edition, Column::Text, Column::Text, Column::Integer, Column::Day, Column::Moment},
     6},
    {"key_day.csv",
     "日期,练习,版本,应按的键,按下的键,次数",
     "SELECT day, exercise, edition, expected, pressed, times FROM key_day "
     "ORDER BY day, exercise, edition, expected, pressed",
     {Column::Day, Column::Exercise, Column::Edition, Column::Key, Column::Key, Column::Integer},
     6},
}};

std::string cellText(const sql::Statement &row, int column, Column kind, const WallClock &clock) {
    // A NULL cell becomes an empty field before any integer is read.
    if (row.isNull(column))
        return {};
    const std::int64_t value = row.integer(column);
    switch (kind) {
    case Column::Integer:
        return std::to_string(value);
    case Column::Text:
        return std::string(row.text(column));
    case Column::Day:
        return dayText(static_cast<int>(value));
    case Column::Moment:
        // A moment of 0 stands for none and is left empty.
        return value == 0 ? std::string() : localTimeText(clock, value); // 0: none
    case Column::Exercise:
        // Exercise numbers the enum does not hold are written as raw numbers.
        return value >= 0 && value < kExerciseCount
                   ? std::string(exerciseName(static_cast<Exercise>(value)))
                   : std::to_string(value);
    case Column::Edition:
        // Edition 1 reads as 98; every other value reads as 86.
        return value == 1 ? "98版" : "86版";
    case Column::Key:
        return keyName(static_cast<char32_t>(value));
    }
    return {};
}

// Writes the table to `path` beside itself first, so a failed export never
// leaves half a file under the name.
bool exportTable(sql::Database &db, const ExportTable &table, const fs::path &path,
                 const WallClock &clock) {
    // For example, folder/run.csv is first written as folder/run.csv.part.
    const fs::path partial = path.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        // Every line ends in CR LF, as RFC 4180 lays out.
        out << table.header << "\r\n";
        sql::Statement rows(db.handle(), table.query);
        std::string line;
        // Rows stop at the first stream failure; the check after flush then catches it.
        while (out && rows.step()) {
            line.clear();
            for (int column = 0; column < table.columnCount; ++column)
                appendCsvField(
                    line,
                    cellText(rows, column, table.columns[static_cast<std::size_t>(column)], clock),
                    column == 0);
            out << line << "\r\n";
        }
        out.flush();
        // The partial file is removed on failure, and an error from that removal is ignored.
        if (!out) {
            std::error_code ec;
            fs::remove(partial, ec);
            return false;
        }
    }
    std::error_code ec;
    // std::filesystem::rename replaces an existing export of the same name, so the old file
    // survives until the new one is complete.
    fs::rename(partial, path, ec);
    return !ec;
}

} // namespace

bool RecordStore::clear() {
    // The queue is dropped first, so events reported before the clear are never written after it.
    queue_.clear();
    const bool done = read([](Connection &c) {
        {
            // All five deletes share one transaction: either every table is emptied or none is.
            sql::WriteTransaction transaction(c.db);
            c.db.exec("DELETE FROM run; DELETE FROM answer_day; DELETE FROM miss; "
                      "DELETE FROM key_day; DELETE FROM review_item;");
            transaction.commit();
        }
        // What was cleared must not linger in free pages and the log either;
        // another program reading the file at this moment only delays it.
        sqlite3_exec(c.db.handle(), "VACUUM; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr,
                     nullptr);
    });
    if (!done) {
        // The failure is queued like the store's other messages and shown at once.
        pending_.push_back(std::string(kRecordClearFailed));
        deliverMessages();
    }
    return done;
}

bool RecordStore::exportCsv(const std::string &folder) {
    std::string failedFile;
    const bool done = read([&](Connection &c) {
        std::error_code ec;
        // A folder that cannot be created is not reported here; it shows up as the first file
        // failing.
        fs::create_directories(folder, ec);
        for (const ExportTable &table : kTables) {
            const fs::path path = fs::path(folder) / table.file;
            if (!exportTable(c.db, table, path, clock_)) {
                // Export stops at the first failing table, and files already written stay in
                // place.
                failedFile = path.string();
                return;
            }
        }
    });
    // Success needs both the read to run and every table to export.
    if (done && failedFile.empty())
        return true;
    // The message names the failed file, or the folder when the read itself did not run.
    pending_.push_back(std::string(kRecordExportFailed) +
                       (failedFile.empty() ? folder : failedFile) +
                       std::string(kRecordExportFailedEnd));
    deliverMessages();
    return false;
}

} // namespace wubi
