// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/InputBox.h"
#include "ui/controls/VirtualKey.h"

#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace wubi;

namespace {

// One input-method event: a preedit, and optionally a commit with it.
struct ImStep {
    QString preedit;
    QString commit;
};

void send(InputBox &box, const ImStep &step) {
    QList<QInputMethodEvent::Attribute> attributes;
    if (!step.preedit.isEmpty())
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor,
                                                   int(step.preedit.size()), 1);
    QInputMethodEvent event(step.preedit, attributes);
    if (!step.commit.isEmpty())
        event.setCommitString(step.commit);
    QCoreApplication::sendEvent(&box, &event);
}

} // namespace

Q_DECLARE_METATYPE(QList<ImStep>)

class InputBoxTest : public QObject {
    Q_OBJECT

private slots:
    // The order a code drill relies on: every key of a code is a key-down before
    // the commit; the drill empties the box on each key-down.
    void keyDownsComeBeforeTheCommit_data() {
        QTest::addColumn<QList<ImStep>>("steps");
        QTest::addColumn<QStringList>("expected");
        // Fcitx 5 shows the code as the preedit.
        QTest::newRow("fcitx5 dd+space") << QList<ImStep>{{"d", {}}, {"dd", {}}, {{}, "大"}}
                                         << QStringList{"K68", "T", "K68", "T大"};
        // IBus shows the first candidate and clears the preedit around the commit;
        // a candidate names no key, so no letter target can take it for its key.
        QTest::newRow("ibus dd+space")
            << QList<ImStep>{{"在", {}}, {"大", {}}, {{}, {}}, {{}, "大"}, {{}, {}}}
            << QStringList{"K229", "T", "K229", "T大"};
        // A fifth key commits the previous code and starts the next one at once.
        QTest::newRow("commit with next preedit")
            << QList<ImStep>{{"wqiy", {}}, {"d", "你"}} << QStringList{"K89", "T", "K68", "T你"};
        QTest::newRow("cleared preedit is no key") << QList<ImStep>{{{}, {}}} << QStringList{};
    }
    void keyDownsComeBeforeTheCommit() {
        QFETCH(QList<ImStep>, steps);
        QFETCH(QStringList, expected);
        InputBox box;
        box.replaceText(QStringLiteral("有"));
        QStringList log;
        connect(&box, &InputBox::keyDown, &box, [&](int code) {
            log << QStringLiteral("K%1").arg(code);
            box.replaceText(QString());
        });
        connect(&box, &QLineEdit::textChanged, &box,
                [&](const QString &t) { log << QStringLiteral("T") + t; });
        for (const ImStep &step : steps)
            send(box, step);
        QCOMPARE(log, expected);
    }

    void replaceTextWhileComposingKeepsTheComposition() {
        InputBox box;
        box.replaceText(QStringLiteral("有"));
        send(box, {QStringLiteral("dd"), {}});
        QSignalSpy changes(&box, &QLineEdit::textChanged);

        box.replaceText(QString());

        QCOMPARE(box.text(), QString());
        QCOMPARE(changes.count(), 1);
        QCOMPARE(box.preedit(), QStringLiteral("dd"));
        send(box, {{}, QStringLiteral("大")});
        QCOMPARE(box.text(), QStringLiteral("大"));

        // Replacing with text, mid-composition, puts the composition after it.
        send(box, {QStringLiteral("g"), {}});
        box.replaceText(QStringLiteral("中国"));
        QCOMPARE(box.text(), QStringLiteral("中国"));
        send(box, {{}, QStringLiteral("一")});
        QCOMPARE(box.text(), QStringLiteral("中国一"));
    }

    void replaceTextWithTheSameTextIsNoChange() {
        InputBox box;
        box.replaceText(QStringLiteral("有"));
        QSignalSpy changes(&box, &QLineEdit::textChanged);
        box.replaceText(QStringLiteral("有"));
        QCOMPARE(changes.count(), 0);
        box.replaceText(QString());
        QCOMPARE(changes.count(), 1);
    }

    void keysTheInputMethodLeavesArePlainKeyDowns() {
        InputBox box;
        QSignalSpy keys(&box, &InputBox::keyDown);
        QTest::keyClick(&box, Qt::Key_F1);
        QTest::keyClick(&box, Qt::Key_A);
        QTest::keyClick(&box, Qt::Key_A, Qt::ShiftModifier);
        QList<int> codes;
        for (const QList<QVariant> &k : keys)
            codes << k.at(0).toInt();
        // Shift goes down on its own before the capital, as on any desktop.
        QCOMPARE(codes, (QList<int>{112, 65, 16, 65}));
        QCOMPARE(box.text().toLower(), QStringLiteral("aa"));
    }

    void plainKeysTurnsTheInputMethodAway() {
        InputBox box;
        QVERIFY(box.inputMethodQuery(Qt::ImEnabled).toBool());
        box.setPlainKeys(true);
        QVERIFY(!box.inputMethodQuery(Qt::ImEnabled).toBool());
        QVERIFY(!box.testAttribute(Qt::WA_InputMethodEnabled));
        box.setPlainKeys(false);
        QVERIFY(box.inputMethodQuery(Qt::ImEnabled).toBool());
    }

    void virtualKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<int>("expected");
        QTest::newRow("letter") << int(Qt::Key_Q) << 0 << "q" << 24u << 81;
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "" << 67u << 112;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << "" << 112u << 33;
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << "" << 116u << 40;
        QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "\r" << 36u << 13;
        QTest::newRow("period") << int(Qt::Key_Period) << 0 << "." << 60u << 190;
        // A Cyrillic layout: the physical key names the letter.
        QTest::newRow("cyrillic on Q") << 0x0419 << 0 << "й" << 24u << 81;
        QTest::newRow("cyrillic on M") << 0x042C << 0 << "ь" << 58u << 77;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << 84u << 101;
        QTest::newRow("digit 5") << int(Qt::Key_5) << 0 << "5" << 14u << 53;
        QTest::newRow("unknown") << int(Qt::Key_Adiaeresis) << 0 << "ä" << 48u << 0;
    }
    void virtualKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(quint32, scanCode);
        QFETCH(int, expected);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), scanCode, 0,
                              0, text);
        QCOMPARE(virtualKey(event), expected);
    }
};

QTEST_MAIN(InputBoxTest)
#include "InputBoxTest.moc"
