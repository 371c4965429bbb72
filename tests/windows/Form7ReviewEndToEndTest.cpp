// SPDX-License-Identifier: GPL-3.0-or-later
// Runs inside scripts/ime-session.sh (a real IBus or Fcitx 5 daemon with a
// Wubi 86 engine on a private desktop): the review page of the record window
// asks the characters of the book, the learner clicks its tab and types the
// code with xdotool, and the next character is asked.

#include "windows/Form7.h"

#include "record/LearnerRecord.h"
#include "support/qt/FailureScreen.h"
#include "support/qt/FakeServices.h"
#include "support/qt/RealDesktop.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

namespace {

// The system's time, set back while the test writes what came before.
class ShiftedClock final : public WallClock {
public:
    time_point now() const override { return system_.now() - back; }
    std::chrono::seconds utcOffset(time_point t) const override { return system_.utcOffset(t); }
    std::chrono::seconds back{0};

private:
    SystemWallClock system_;
};

} // namespace

class Form7ReviewEndToEnd : public QObject {
    Q_OBJECT

    RealImePlatform platform_;
    QString wubi86_ = qEnvironmentVariable("IME_WUBI86");

private slots:
    void initTestCase() {
        QVERIFY2(!wubi86_.isEmpty(), "run me through scripts/ime-session.sh");
        platform_.start();
    }

    void theReviewAsksAMissedCharacterAndTypedRightMovesOn() {
        QTemporaryDir dir;
        RecordingMessages messages;
        ShiftedClock clock;
        LearnerRecord record(
            dir.filePath(QStringLiteral("record.sqlite3")).toStdString(),
            RecordSettingsFile(dir.filePath(QStringLiteral("record.conf")).toStdString()), clock,
            messages);
        // Two misses of the level-1 lesson a minute ago: 有 twice, then 我.
        clock.back = std::chrono::minutes(1);
        for (const auto &[item, typed] : {std::pair{"有", "在"}, {"有", "在"}, {"我", "人"}})
            record.store().targetAnswered(
                {WubiVersion::V86, Exercise::Level1, item, false, typed, false, 1500});
        QVERIFY(record.store().flush());
        clock.back = {};

        ScriptedRandom random;
        ManualTimers timers;
        ScriptedFileDialog dialog;
        RecordingDocuments documents;
        Services services{
            messages,       random,    timers, *platform_,
            dialog,         documents, {},     dir.filePath(QStringLiteral("option.txt")),
            silentBeeper(), nullptr,   &record};
        Form7 form(services);
        ScreenOnFailure shot;
        form.show();
        form.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(form.isActiveWindow(), 5000);

        auto *tabs = form.findChild<QTabBar *>(QStringLiteral("PageTabs"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
        // The page's controls are made when it first shows.
        auto *box = form.findChild<QLineEdit *>(QStringLiteral("ReviewInput"));
        auto *target = form.findChild<QLineEdit *>(QStringLiteral("ReviewTarget"));
        QVERIFY(box && target);
        QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(platform_->activeLayout(), wubi86_.toStdString(), 5000);
        QCOMPARE(target->text(), QStringLiteral("有"));

        xdotool({"type", "--delay", "120", "e"});
        xdotool({"key", "--delay", "120", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(target->text(), QStringLiteral("我"), 5000);
        QCOMPARE(box->text(), QStringLiteral("有"));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("ReviewKeystrokes"))->text(),
                 QStringLiteral("1"));
        QVERIFY(messages.shown.empty());

        // The answer is in the record: 有 now waits until tomorrow.
        QVERIFY(record.store().flush());
        const std::vector<ReviewItem> items = record.store().reviewItems(WubiVersion::V86);
        const ReviewPlan plan = planReview(items, record.store().today());
        QCOMPARE(plan.due.size(), 1u);
        QCOMPARE(QString::fromStdString(items[plan.due[0]].text), QStringLiteral("我"));
    }

    void cleanupTestCase() { platform_.stop(); }
};

QTEST_MAIN(Form7ReviewEndToEnd)
#include "Form7ReviewEndToEndTest.moc"
