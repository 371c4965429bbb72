// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's record as the program keeps it: nothing touched before the
// opening, the learner's switch followed, writes at the lesson switch, and a
// failure said once, between exercises.

#include "ui/services/RecordKeeper.h"
#include "support/core/ManualWallClock.h"
#include "support/core/RecordingMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using namespace wubi;
using namespace wubi::testing;

namespace {

// Fixed events fed to the keeper's sink; the tests count only how many runs reach the record's run
// table.
const RunEnded kRun{WubiVersion::V86, Exercise::Level1, 30, 12, 10, 2};
const KeyJudged kKey{WubiVersion::V86, Exercise::Letters, 'A', 'S'};

// Rows of the record's run table, read by a connection of its own.
int runsIn(const QString &path) {
    // Opens read-only so counting never creates the record; returns -1 if the file cannot be
    // opened or the query fails, so a missing record never compares equal to 0 or 1.
    sqlite3 *db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM run", -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            count = sqlite3_column_int(query, 0);
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return count;
}

// Members are built in declaration order: dir, clock and messages come before learner, which takes
// them, and learner before keeper; reordering them would hand over members not yet built.
struct Keeper {
    Keeper() { clock.setLocal(2026, 3, 14, 20, 0); }
    // Overwrites record.conf with the given line, the settings file LearnerRecord is built with.
    void switchTo(const char *line) {
        QFile f(dir.filePath(QStringLiteral("record.conf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(line);
    }
    QString record() const { return dir.filePath(QStringLiteral("data/record.sqlite3")); }
    QTemporaryDir dir;
    ManualWallClock clock;
    RecordingMessages messages;
    LearnerRecord learner{
        record().toStdString(),
        RecordSettingsFile(dir.filePath(QStringLiteral("record.conf")).toStdString()), clock,
        messages};
    RecordKeeper keeper{learner};
};

} // namespace

class RecordKeeperTest : public QObject {
    Q_OBJECT

private slots:
    // Events that arrive before open() are held: processing events alone must create no file, and
    // after open() and flush() the held run is written once.
    void eventsBeforeTheOpeningWaitForIt() {
        Keeper k;
        k.keeper.sink().keyJudged(kKey);
        k.keeper.sink().runEnded(kRun); // a lesson switch before the opening
        QCoreApplication::processEvents();
        QVERIFY(!QFile::exists(k.record()));
        k.keeper.open();
        QVERIFY(k.keeper.recording());
        k.keeper.flush();
        QCOMPARE(runsIn(k.record()), 1);
    }

    // runEnded must not write inside the call; the row appears only after the event loop runs.
    void aLessonSwitchWritesOnceItsClickIsDone() {
        Keeper k;
        k.keeper.open();
        k.keeper.sink().runEnded(kRun);
        QCOMPARE(runsIn(k.record()), 0);
        QCoreApplication::processEvents();
        QCOMPARE(runsIn(k.record()), 1);
    }

    // With recording off the held run is dropped for good, and no record file is made even after
    // flush().
    void theSwitchOffKeepsNothingAndTurnsAtAWindowClose() {
        Keeper k;
        k.switchTo("recording=off\n");
        k.keeper.sink().runEnded(kRun);
        k.keeper.open();
        QVERIFY(!k.keeper.recording());
        k.keeper.flush();
        QVERIFY(!QFile::exists(k.record()));

        // The record window turned it on and was closed.
        k.switchTo("recording=on\n");
        // windowClosed() rereads record.conf, so changing the file alone turns nothing.
        k.keeper.windowClosed();
        QVERIFY(k.keeper.recording());
        k.keeper.sink().runEnded(kRun);
        k.keeper.flush();
        QCOMPARE(runsIn(k.record()), 1);

        k.switchTo("recording=off\n");
        k.keeper.windowClosed();
        k.keeper.sink().runEnded(kRun);
        QCoreApplication::processEvents();
        QVERIFY(!k.keeper.recording());
        QCOMPARE(runsIn(k.record()), 1);
        // Turning off or on through the settings file shows no message.
        QVERIFY(k.messages.shown.empty());
    }

    // setRecordingOn on the learner takes effect without windowClosed(), and the run then lands in
    // the same store the record window reads.
    void theRecordWindowsTurnIsFollowedAtOnceOnTheOneStore() {
        Keeper k;
        k.keeper.open();
        QVERIFY(k.learner.setRecordingOn(false));
        QVERIFY(!k.keeper.recording());
        k.keeper.sink().runEnded(kRun);
        QCoreApplication::processEvents();
        QCOMPARE(runsIn(k.record()), 0);

        QVERIFY(k.learner.setRecordingOn(true));
        QVERIFY(k.keeper.recording());
        k.keeper.sink().runEnded(kRun);
        QCoreApplication::processEvents();
        // What the work windows report is what the record window reads.
        QCOMPARE(k.learner.store().todayFigures().exercises.size(), 1u);
        QVERIFY(k.messages.shown.empty());
    }

    // A plain file named data stands where the record's folder must go, so opening fails and says
    // so once; three rounds of events and window closes add no second message and leave the file
    // empty.
    void aFailureIsSaidOnceBetweenExercises() {
        Keeper k;
        // A file where the record's folder should be: nothing can be made there.
        QFile blocker(k.dir.filePath(QStringLiteral("data")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        k.keeper.open();
        QVERIFY(!k.keeper.recording());
        QCOMPARE(k.messages.shown.size(), 1u);
        for (int i = 0; i < 3; ++i) {
            k.keeper.sink().keyJudged(kKey);
            k.keeper.sink().runEnded(kRun);
            k.keeper.windowClosed();
            QCoreApplication::processEvents();
        }
        QCOMPARE(k.messages.shown.size(), 1u);
        QCOMPARE(blocker.size(), 0);
    }
};

QTEST_MAIN(RecordKeeperTest)
#include "RecordKeeperTest.moc"
