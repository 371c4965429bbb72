// SPDX-License-Identifier: GPL-3.0-or-later
// The five code lessons driven through the practice window as a learner with an
// input method drives them: a preedit per key of the code, then the commit.

#include "practice/drills/CodePools.h"
#include "support/qt/FakeServices.h"
#include "support/qt/ImeEvents.h"
#include "windows/Form1.h"

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <map>
#include <memory>

using namespace wubi;
using namespace wubi::testing;

namespace {

// A practice window with its application folder holding `files` (UTF-8) and an
// option.txt choosing the edition.
struct Window {
    Window(WubiVersion edition, const std::map<QString, QByteArray> &files = {}) {
        for (const auto &[name, content] : files)
            write(name, content);
        write(QStringLiteral("option.txt"), edition == WubiVersion::V98 ? "1\r\n" : "0\r\n");
        desk.services.appFolder = folder.path();
        desk.services.settingsPath = folder.filePath(QStringLiteral("option.txt"));
        form = std::make_unique<Form1>(desk.services);
        form->show();
    }
    void write(const QString &name, const QByteArray &content) {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    template <class W = QWidget> W *child(const char *name) {
        W *found = form->findChild<W *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    void clickLesson(const char *label) { QTest::mouseClick(child(label), Qt::LeftButton); }
    QString target() { return child<QLineEdit>("Text5")->text(); }
    // Keystrokes, correct, errors and accuracy.
    QStringList figures() {
        QStringList f;
        for (const char *n : {"Label39", "Label40", "Label41", "Label42"})
            f << child<QLabel>(n)->text();
        return f;
    }

    QTemporaryDir folder;
    FakeDesktop desk;
    std::unique_ptr<Form1> form;
};

} // namespace

Q_DECLARE_METATYPE(wubi::WubiVersion)

class Form1CodeLessonsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets().size(), 0); }

    void level1CountsCommitsAndTogglesTheHint() {
        Window w(WubiVersion::V86);
        w.clickLesson("Label13");
        auto *box = w.child<QLineEdit>("Text4");
        QCOMPARE(w.target(), QStringLiteral("有"));

        // The first key finds the box empty: the zeroed panel stays as it is.
        QInputMethodEvent firstKey(QStringLiteral("e"), {});
        QApplication::sendEvent(box, &firstKey);
        QCOMPARE(w.figures(), (QStringList{"0", "0", "0", "0"}));

        w.desk.random.queue = {drawing(1, 25)};
        commitOnly(box, QStringLiteral("有"));
        QCOMPARE(w.figures(), (QStringList{"1", "1", "0", "100"}));
        QCOMPARE(w.target(), QStringLiteral("我"));

        // The key of the next code empties the box before the commit arrives.
        typeCode(box, QStringLiteral("w"), QStringLiteral("人"));
        QCOMPARE(box->text(), QStringLiteral("人"));
        QCOMPARE(w.figures(), (QStringList{"2", "1", "1", "50"}));

        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(box->text(), QStringLiteral("Q 键"));
        QCOMPARE(w.figures(), (QStringList{"3", "1", "2", "33"}));
        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(box->text(), QString());
        QCOMPARE(w.figures(), (QStringList{"3", "1", "2", "33"}));
    }

    void level2EmptiesBeforeF1AndReadsTheEditionsFile() {
        Window w(WubiVersion::V86, {{"co862.txt", "子BB  \n好VB 键\n"}});
        w.clickLesson("Label15");
        auto *box = w.child<QLineEdit>("Text6");
        QCOMPARE(w.target(), QStringLiteral("好"));

        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(box->text(), QStringLiteral("VB 键"));
        QCOMPARE(w.figures(), (QStringList{"1", "1", "0", "100"}));

        w.desk.random.queue = {kLastDraw};
        typeCode(box, QStringLiteral("vb"), QStringLiteral("好"));
        QCOMPARE(w.figures(), (QStringList{"2", "2", "0", "100"}));
        QCOMPARE(w.target(), QStringLiteral("绿")); // never 比, the pool's last

        // The new target is not in the file: F1 empties the box and shows nothing.
        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(box->text(), QString());
        QCOMPARE(w.figures(), (QStringList{"2", "2", "0", "100"}));
    }

    void level3HintReplacesTheEntry() {
        Window w(WubiVersion::V98, {{"co983.txt", "起FHN\n"}});
        w.clickLesson("Label16");
        auto *box = w.child<QLineEdit>("Text7");
        QCOMPARE(w.target(), QStringLiteral("起"));

        typeCode(box, QStringLiteral("fh"), QStringLiteral("人"));
        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(box->text(), QStringLiteral("FHN"));
        QCOMPARE(w.figures(), (QStringList{"2", "1", "1", "50"}));
        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(box->text(), QString());

        w.desk.random.queue = {kLastDraw};
        typeCode(box, QStringLiteral("fhn"), QStringLiteral("起"));
        QCOMPARE(w.figures(), (QStringList{"3", "2", "1", "66"}));
        QCOMPARE(w.target(), QStringLiteral("门")); // never 浮, the pool's last
    }

    void level4DrawsFromTheEditionsPool() {
        Window w(WubiVersion::V98, {{"co984.txt", "命WGKB\n致GCFT\n"}});
        w.clickLesson("Label23");
        auto *box = w.child<QLineEdit>("Text8");
        QCOMPARE(w.target(), QStringLiteral("命"));

        w.desk.random.queue = {kLastDraw};
        typeCode(box, QStringLiteral("wgkb"), QStringLiteral("命"));
        QCOMPARE(w.target(), QStringLiteral("致")); // 窘 and 涨 are never drawn under 98
        QCOMPARE(w.figures(), (QStringList{"1", "1", "0", "100"}));

        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(box->text(), QStringLiteral("GCFT"));
        QCOMPARE(w.figures(), (QStringList{"2", "1", "1", "50"}));
    }

    // The hint is typed as it stands: from the shipped tables, each edition's
    // own code, or the learner types another character.
    void levelThreeHintIsTheEditionsCode_data() {
        QTest::addColumn<WubiVersion>("edition");
        QTest::addColumn<QString>("hint");
        QTest::newRow("86") << WubiVersion::V86 << QStringLiteral("wtu");
        QTest::newRow("98") << WubiVersion::V98 << QStringLiteral("wgs"); // wtu types 佟 there
    }
    void levelThreeHintIsTheEditionsCode() {
        QFETCH(WubiVersion, edition);
        QFETCH(QString, hint);
        std::map<QString, QByteArray> shipped;
        for (const char *name : {"co863.txt", "co983.txt"}) {
            QFile f(qEnvironmentVariable("WUBI_APP_DIR") + QLatin1Char('/') + QLatin1String(name));
            QVERIFY2(f.open(QIODevice::ReadOnly), name);
            shipped[QLatin1String(name)] = f.readAll();
        }
        Window w(edition, shipped);
        w.clickLesson("Label16");
        auto *box = w.child<QLineEdit>("Text7");
        const QString pool =
            QString::fromUtf8(pools::kLevel3.data(), qsizetype(pools::kLevel3.size()));
        w.desk.random.queue = {drawing(int(pool.indexOf(QStringLiteral("余"))) + 1, 73)};
        typeCode(box, QStringLiteral("fhn"), QStringLiteral("起"));
        QCOMPARE(w.target(), QStringLiteral("余"));
        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(box->text(), hint);
    }

    void phrasesCountNothingAndBuildUpPieceByPiece() {
        Window w(WubiVersion::V86);
        w.clickLesson("Label24");
        auto *box = w.child<QLineEdit>("Text9");
        QCOMPARE(w.target(), QStringLiteral("翎川"));

        w.desk.random.queue = {kLastDraw, 0.0}; // four characters, the first phrase
        typeCode(box, QStringLiteral("nnkt"), QStringLiteral("翎川"));
        QCOMPARE(w.target(), QStringLiteral("爱国主义"));
        QCOMPARE(w.figures(), (QStringList{"0", "0", "0", "0"}));

        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(box->text(), QStringLiteral("彡囗丶丶"));

        // The hint goes with the first key; the phrase then arrives in pieces.
        w.desk.random.fallback = 0.0; // two characters, the first phrase
        typeCode(box, QStringLiteral("elyy"), QStringLiteral("爱国"));
        QCOMPARE(w.target(), QStringLiteral("爱国主义"));
        commitOnly(box, QStringLiteral("主"));
        commitOnly(box, QStringLiteral("义"));
        QCOMPARE(w.target(), QStringLiteral("爱情"));
        QCOMPARE(w.figures(), (QStringList{"0", "0", "0", "0"}));
    }
};

QTEST_MAIN(Form1CodeLessonsTest)
#include "Form1CodeLessonsTest.moc"
