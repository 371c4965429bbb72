// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's side of the contract between a window and its session: the
// context it hands over, events as operations followed by a render, the
// timer's ticks and message boxes on an up-to-date window, the hidden list of
// the catalogue, and a teardown that no handler reaches the session through.

#include "ui/controls/SessionWindow.h"
#include "input/InputMethodCatalogue.h"
#include "support/core/FakeImePlatform.h"
#include "support/qt/FakeServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace wubi;
using namespace wubi::testing;

namespace {

// What the session saw, kept outside it so a test can read it after the
// window is gone.
struct Journal {
    std::vector<std::string> edits;
    int ticks = 0;
};

struct ProbeSession {
    ProbeSession(const SessionContext &context, Journal &journal)
        : context(context), journal(journal), inputMethods(context.ime, context.messages) {
        context.timer.onTimeout = [this] { ++this->journal.ticks; };
    }
    void load() {
        inputMethods.Build();
        context.timer.setInterval(1000);
    }
    void edited(const std::string &text) { journal.edits.push_back(text); }
    void warn() {
        shown = "warned";
        context.messages.showMessage("小心");
    }
    void switchTo98() { inputMethods.SwitchToWubi(WubiVersion::V98); }

    SessionContext context;
    Journal &journal;
    InputMethodCatalogue inputMethods;
    std::string shown = "loaded"; // what the box is to show
};

class ProbeWindow final : public SessionWindow {
public:
    ProbeWindow(Services &services, Journal &journal)
        : SessionWindow(services, nullptr), session(makeSession<ProbeSession>(journal)),
          box(new QLineEdit(this)), list(new QComboBox(this)) {
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString &t) { act([&] { session.edited(t.toStdString()); }); });
        // A handler that would run while the controls are taken down.
        connect(list, &QObject::destroyed, this,
                [this] { act([&] { session.edited("after close"); }); });
        bindInputMethodList(list, session.inputMethods);
        session.load();
        refresh();
    }
    void warn() {
        act([&] { session.warn(); });
    }
    void switchTo98() {
        act([&] { session.switchTo98(); });
    }
    void render() override {
        ++renders;
        box->setText(QString::fromStdString(session.shown));
    }

    ProbeSession &session;
    QLineEdit *box;
    QComboBox *list;
    int renders = 0;
};

} // namespace

class SessionWindowTest : public QObject {
    Q_OBJECT

private slots:
    void anEventIsOneOperationThenARender() {
        FakeDesktop desk;
        Journal journal;
        ProbeWindow window(desk.services, journal);
        // The window's own rendering set the box: no edit of the learner's.
        QCOMPARE(window.box->text(), QStringLiteral("loaded"));
        QVERIFY(journal.edits.empty());
        const int renders = window.renders;
        QTest::keyClicks(window.box, QStringLiteral("x"));
        QCOMPARE(journal.edits, std::vector<std::string>{"loadedx"});
        QCOMPARE(window.renders, renders + 1);
        QCOMPARE(window.box->text(), QStringLiteral("loaded")); // as the session has it
    }

    void ticksAndMessagesFindTheWindowDrawn() {
        FakeDesktop desk;
        Journal journal;
        ProbeWindow window(desk.services, journal);
        ManualTimer *timer = desk.timers.created.back();
        QCOMPARE(timer->interval(), 1000); // as the session set it
        const int renders = window.renders;
        timer->fire();
        QCOMPARE(journal.ticks, 1);
        QCOMPARE(window.renders, renders + 1);

        QString shownUnderTheBox;
        desk.messages.onShow = [&](const std::string &) { shownUnderTheBox = window.box->text(); };
        window.warn();
        QCOMPARE(desk.messages.shown, std::vector<std::string>{"小心"});
        QCOMPARE(shownUnderTheBox, QStringLiteral("warned"));
        QVERIFY(journal.edits.empty());
    }

    void theHiddenListMirrorsTheSessionsCatalogue() {
        FakeDesktop desk;
        FakeImePlatform ime({{"xkb:us::eng", false, "English"}, {"wbx", true, "五笔86"}},
                            "xkb:us::eng", {{"wb98", true, "五笔98版"}});
        Services services{desk.messages,  desk.random, desk.timers, ime,        desk.fileDialog,
                          desk.documents, {},          {},          desk.beeper};
        Journal journal;
        ProbeWindow window(services, journal);
        const auto items = [&] {
            QStringList texts;
            for (int i = 0; i < window.list->count(); ++i)
                texts << window.list->itemText(i);
            return texts;
        };
        QCOMPARE(items(), (QStringList{"english(american)", "五笔86"}));
        // A layout the learner adds during a switch is listed after the switch.
        desk.messages.answers = {true};
        window.switchTo98();
        QCOMPARE(desk.messages.asked.size(), 1u);
        QCOMPARE(items(), (QStringList{"english(american)", "五笔86", "五笔98版"}));
    }

    void nothingReachesTheSessionOnceTheWindowCloses() {
        FakeDesktop desk;
        Journal journal;
        auto window = std::make_unique<ProbeWindow>(desk.services, journal);
        window.reset();
        QVERIFY(journal.edits.empty());
    }
};

QTEST_MAIN(SessionWindowTest)
#include "SessionWindowTest.moc"
