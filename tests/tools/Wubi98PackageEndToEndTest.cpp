// SPDX-License-Identifier: GPL-3.0-or-later
// Runs inside scripts/ime-session.sh with the Wubi 98 package unpacked into a
// private root and the daemon pointed at it (IME_WUBI98_PACKAGE): the tutor's
// catalogue finds the packaged engine as the 98 edition, and codes typed into
// an input box with xdotool commit the candidates both engines must agree on.

#include "input/InputMethodCatalogue.h"
#include "support/core/RecordingMessages.h"
#include "support/qt/FailureScreen.h"
#include "support/qt/RealDesktop.h"
#include "ui/controls/InputBox.h"

#include <QElapsedTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

class Wubi98PackageEndToEnd : public QObject {
    Q_OBJECT

    RealImePlatform platform_;
    RecordingMessages messages_;
    std::unique_ptr<InputMethodCatalogue> catalogue_;
    std::unique_ptr<QWidget> window_;
    InputBox *box_ = nullptr;
    qint64 lastChange_ = 0; // when the preedit or the text last changed
    QElapsedTimer clock_;

    // The keys of a code, then `select` unless the code committed by itself
    // (a four-key code with one candidate does).
    void type(const QString &keys, const QString &select) {
        const qint64 typed = clock_.elapsed();
        xdotool({"type", "--delay", "120", keys});
        // The engine has answered the last key once nothing has changed for a
        // while since the keys brought their first change.
        QTRY_VERIFY_WITH_TIMEOUT(lastChange_ > typed && clock_.elapsed() - lastChange_ > 400, 5000);
        if (!box_->preedit().isEmpty())
            xdotool({"key", select});
    }

private slots:
    void initTestCase() {
        const QString wubi98 = qEnvironmentVariable("IME_WUBI98");
        QVERIFY2(!wubi98.isEmpty(),
                 "run me through scripts/ime-session.sh with IME_WUBI98_PACKAGE");
        clock_.start();
        window_ = std::make_unique<QWidget>();
        box_ = new InputBox(window_.get());
        auto *layout = new QVBoxLayout(window_.get());
        layout->addWidget(box_);
        window_->resize(400, 60);
        const auto changed = [this] { lastChange_ = clock_.elapsed(); };
        connect(box_, &InputBox::keyDown, this, changed);
        connect(box_, &QLineEdit::textChanged, this, changed);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        const QPoint at = box_->mapToGlobal(box_->rect().center());
        xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(box_->hasFocus(), 5000);

        platform_.start();
        catalogue_ = std::make_unique<InputMethodCatalogue>(*platform_, messages_);
        catalogue_->Build();
        catalogue_->SwitchToWubi(WubiVersion::V98);
        QVERIFY(messages_.shown.empty()); // no "您未安装五笔输入法98版"
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(platform_->activeLayout()), wubi98, 5000);
    }

    void codesCommitTheirCandidates_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("select"); // the key that picks the candidate
        QTest::addColumn<QString>("expected");
        // Characters: a lesson's one-key code, and a full code shared by two
        // characters, the more common first.
        QTest::newRow("有 e") << "e"
                              << "space"
                              << "有";
        QTest::newRow("士 fghg") << "fghg"
                                 << "space"
                                 << "士";
        QTest::newRow("甘 fghg, second") << "fghg"
                                         << "2"
                                         << "甘";
        QTest::newRow("买 nud") << "nud"
                                << "space"
                                << "买";
        QTest::newRow("习 nud, second") << "nud"
                                        << "2"
                                        << "习";
        // Phrases before the rare characters that share their codes.
        QTest::newRow("中国 khlg") << "khlg"
                                   << "space"
                                   << "中国";
        QTest::newRow("经济 xciy") << "xciy"
                                   << "space"
                                   << "经济";
        QTest::newRow("工人 aaww") << "aaww"
                                   << "space"
                                   << "工人";
        QTest::newRow("工具 aahw") << "aahw"
                                   << "space"
                                   << "工具";
        QTest::newRow("范围 ailf") << "ailf"
                                   << "space"
                                   << "范围";
        // The tutor's own words: the tutorial's example and the phrase lesson's first target.
        QTest::newRow("五笔字型 gtpg") << "gtpg"
                                       << "space"
                                       << "五笔字型";
        QTest::newRow("翎川 wykt") << "wykt"
                                   << "space"
                                   << "翎川";
    }

    void codesCommitTheirCandidates() {
        QFETCH(QString, keys);
        QFETCH(QString, select);
        QFETCH(QString, expected);
        ScreenOnFailure shot;
        box_->replaceText(QString());
        type(keys, select);
        QTRY_COMPARE_WITH_TIMEOUT(box_->text(), expected, 5000);
    }

    void cleanupTestCase() {
        catalogue_.reset();
        platform_.stop();
    }
};

QTEST_MAIN(Wubi98PackageEndToEnd)
#include "Wubi98PackageEndToEndTest.moc"
