// SPDX-License-Identifier: GPL-3.0-or-later
// Runs inside scripts/ime-session.sh (a real IBus or Fcitx 5 daemon with a
// Wubi 86 engine on a private desktop): the program's own catalogue switches
// the engine, xdotool types into an InputBox, and the box must see key-downs
// before the commit and the right character.

#include "base/VirtualKeys.h"
#include "ime/DbusCall.h"
#include "ime/DesktopIme.h"
#include "input/InputMethodCatalogue.h"
#include "support/core/RecordingMessages.h"
#include "support/qt/FailureScreen.h"
#include "ui/controls/InputBox.h"
#include "ui/services/DesktopServices.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

using namespace wubi;

using wubi::testing::RecordingMessages;

namespace {

void xdotool(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    QVERIFY2(p.waitForFinished(10000), "xdotool did not finish");
    QCOMPARE(p.exitCode(), 0);
}

} // namespace

class ImeEndToEnd : public QObject {
    Q_OBJECT

    std::shared_ptr<SteadyClock> clock_ = std::make_shared<SteadyClock>();
    std::shared_ptr<QtTimerFactory> timers_ = std::make_shared<QtTimerFactory>();
    std::unique_ptr<ImePlatform> platform_;
    RecordingMessages messages_;
    std::unique_ptr<InputMethodCatalogue> catalogue_;
    std::unique_ptr<QWidget> window_;
    InputBox *box_ = nullptr;
    InputBox *plainBox_ = nullptr;   // keys only, whatever engine is active
    QStringList events_;             // "K<code>" key-down, "T<text>" text change
    std::function<void(int)> onKey_; // what the "drill" does on a key-down
    QString wubi86_ = qEnvironmentVariable("IME_WUBI86");
    QString plain_ = qEnvironmentVariable("IME_PLAIN");

    std::string active() { return platform_->activeLayout(); }

    void typeAndCommit(const QString &code) {
        xdotool({"type", "--delay", "120", code});
        xdotool({"key", "--delay", "120", "space"});
    }

    // Index of the first text change to `text`, or -1.
    int firstChangeTo(const QString &text) const {
        return events_.indexOf(QStringLiteral("T") + text);
    }
    // The first key-down of a code: a letter, or (IBus, whose preedit shows a
    // candidate) the consumed-key code.
    int firstLetterKey() const {
        for (int i = 0; i < events_.size(); ++i) {
            if (events_[i].startsWith(QLatin1Char('K'))) {
                const int code = events_[i].mid(1).toInt();
                if ((code >= 65 && code <= 90) || code == vk::kProcessKey)
                    return i;
            }
        }
        return -1;
    }

private slots:
    void initTestCase() {
        QVERIFY2(!wubi86_.isEmpty() && !plain_.isEmpty(), "run me through scripts/ime-session.sh");
        window_ = std::make_unique<QWidget>();
        box_ = new InputBox(window_.get());
        box_->setObjectName(QStringLiteral("Text4"));
        auto *layout = new QVBoxLayout(window_.get());
        layout->addWidget(box_);
        plainBox_ = new InputBox(window_.get());
        plainBox_->setPlainKeys(true);
        layout->addWidget(plainBox_);
        window_->resize(400, 80);
        connect(box_, &InputBox::keyDown, this, [this](int code) {
            events_ << QStringLiteral("K%1").arg(code);
            if (onKey_)
                onKey_(code);
        });
        connect(box_, &QLineEdit::textChanged, this,
                [this](const QString &t) { events_ << QStringLiteral("T") + t; });
        window_->show();
        window_->activateWindow();
        box_->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(box_->hasFocus() && window_->isActiveWindow(), 5000);

        QElapsedTimer started;
        started.start();
        platform_ = createDesktopImePlatform(clock_, timers_);
        catalogue_ = std::make_unique<InputMethodCatalogue>(*platform_, messages_);
        // The program builds right after start; the connection may still be
        // opening. Wait here as a window's second load would.
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<DeferredImePlatform &>(*platform_).ready(), 5000);
        // Fcitx 5 ignores switches until the box's input context has told it
        // of the focus; it then reports the group's active input method.
        if (qEnvironmentVariable("IME_FRAMEWORK") == QLatin1String("fcitx5"))
            QTRY_VERIFY_WITH_TIMEOUT(!active().empty(), 5000);
        // Build must leave the learner's input method as it was: start from
        // the one the framework would not choose by itself.
        platform_->activate(wubi86_.toStdString());
        QTRY_COMPARE_WITH_TIMEOUT(active(), wubi86_.toStdString(), 3000);
        catalogue_->Build();
        for (std::size_t i = 0; i < catalogue_->entries().size(); ++i)
            qInfo() << "entry" << i << catalogue_->layouts()[i].c_str()
                    << catalogue_->entries()[i].c_str();
        QVERIFY(std::find(catalogue_->layouts().begin(), catalogue_->layouts().end(),
                          wubi86_.toStdString()) != catalogue_->layouts().end());
        QVERIFY(std::find(catalogue_->entries().begin(), catalogue_->entries().end(),
                          "english(american)") != catalogue_->entries().end());
        QCOMPARE(active(), wubi86_.toStdString());
        QTest::qWait(300); // and stays so
        QCOMPARE(active(), wubi86_.toStdString());
    }

    void wubiCodeAfterPreviousCharacter() {
        catalogue_->SwitchToWubi(WubiVersion::V86);
        QVERIFY(messages_.shown.empty());
        QTRY_COMPARE_WITH_TIMEOUT(active(), wubi86_.toStdString(), 3000);

        // The box holds the previous character; each key-down of the code
        // empties it, as the code drills do.
        box_->replaceText(QStringLiteral("有"));
        events_.clear();
        onKey_ = [this](int) { box_->replaceText(QString()); };
        typeAndCommit(QStringLiteral("wqiy"));
        QTRY_COMPARE_WITH_TIMEOUT(box_->text(), QStringLiteral("你"), 5000);
        qInfo() << events_;
        const int key = firstLetterKey();
        QVERIFY2(key >= 0, "no key-down for the code's keys");
        QVERIFY2(key < firstChangeTo(QString()),
                 "the first key-down must come before the box is emptied");
        QVERIFY(firstChangeTo(QString()) < firstChangeTo(QStringLiteral("你")));
        QCOMPARE(events_.count(QStringLiteral("T有你")), 0);
    }

    void replacingTextWhileComposingKeepsTheCode() {
        // Waited for, not read once: on a busy machine Fcitx 5 may not answer
        // in time right after a commit, and the platform then reports no
        // layout until its quiet period is over.
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(active()), wubi86_, 5000);
        box_->replaceText(QStringLiteral("有"));
        events_.clear();
        // Empty the box only at the second key, when a composition is in progress.
        int keys = 0;
        onKey_ = [&](int) {
            if (++keys == 2) {
                QVERIFY(!box_->preedit().isEmpty());
                box_->replaceText(QString());
            }
        };
        typeAndCommit(QStringLiteral("dd"));
        QTRY_COMPARE_WITH_TIMEOUT(box_->text(), QStringLiteral("大"), 5000);
        qInfo() << events_;
        QVERIFY(keys >= 2);
        onKey_ = nullptr;
    }

    void f1ArrivesAsAKeyWithWubiActive() {
        events_.clear();
        xdotool({"key", "F1"});
        QTRY_VERIFY_WITH_TIMEOUT(events_.contains(QStringLiteral("K112")), 3000);
    }

    void plainKeysBoxIsNotTakenByTheEngine() {
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(active()), wubi86_, 5000);
        QSignalSpy keys(plainBox_, &InputBox::keyDown);
        plainBox_->setFocus();
        QTRY_VERIFY(plainBox_->hasFocus());
        xdotool({"type", "--delay", "120", "dd"});
        QTRY_COMPARE_WITH_TIMEOUT(plainBox_->text(), QStringLiteral("dd"), 3000);
        QCOMPARE(keys.count(), 2);
        QCOMPARE(keys.at(0).at(0).toInt(), 68);
        box_->setFocus();
        QTRY_VERIFY(box_->hasFocus());
    }

    // Comes right after the focus returned from the plain box: Fcitx 5 learns
    // of that after the switch and would undo it.
    void englishLetterArrivesAsAKey() {
        catalogue_->SwitchToEnglish("您未安装英文输入法");
        QVERIFY(messages_.shown.empty());
        QTRY_COMPARE_WITH_TIMEOUT(active(), plain_.toStdString(), 3000);
        box_->replaceText(QString());
        events_.clear();
        onKey_ = [this](int) { box_->replaceText(QString()); };
        xdotool({"type", "--delay", "120", "a"});
        QTRY_COMPARE_WITH_TIMEOUT(box_->text(), QStringLiteral("a"), 3000);
        qInfo() << events_;
        QCOMPARE(events_.value(0), QStringLiteral("K65"));
        onKey_ = nullptr;
    }

    void switchesAreQuickOnceLoaded() {
        // Bounded, not a benchmark: a switch must never approach the freeze limit.
        QElapsedTimer t;
        t.start();
        catalogue_->SwitchToWubi(WubiVersion::V86);
        catalogue_->SwitchToEnglish("您未安装英文输入法");
        QVERIFY2(t.elapsed() < 2 * dbus::kTimeoutMs, qPrintable(QString::number(t.elapsed())));
    }

    // IBus restarted while the program runs (the learner changed its settings):
    // the next window load finds it on its new address.
    void buildAfterIbusRestarted() {
        if (qEnvironmentVariable("IME_FRAMEWORK") != QLatin1String("ibus"))
            return; // Fcitx 5 lives on the session bus, which a restart keeps
        QProcess restart;
        restart.start(QStringLiteral("ibus"), {QStringLiteral("restart")});
        QVERIFY(restart.waitForFinished(10000));
        QElapsedTimer t;
        t.start();
        for (;;) {
            InputMethodCatalogue catalogue(*platform_, messages_);
            catalogue.Build();
            if (!catalogue.entries().empty()) {
                catalogue.SwitchToWubi(WubiVersion::V86);
                break;
            }
            QVERIFY2(t.elapsed() < 20000, "IBus was not found again after its restart");
            QTest::qWait(200);
        }
        QVERIFY(messages_.shown.empty());
        QTRY_COMPARE_WITH_TIMEOUT(active(), wubi86_.toStdString(), 5000);
        box_->replaceText(QString());
        onKey_ = [this](int) { box_->replaceText(QString()); };
        typeAndCommit(QStringLiteral("dd"));
        QTRY_COMPARE_WITH_TIMEOUT(box_->text(), QStringLiteral("大"), 10000);
        onKey_ = nullptr;
    }

    void cleanup() { wubi::testing::keepScreenIfFailed(); }

    void cleanupTestCase() {
        window_.reset();
        catalogue_.reset();
        platform_.reset();
    }
};

QTEST_MAIN(ImeEndToEnd)
#include "ImeEndToEndTest.moc"
