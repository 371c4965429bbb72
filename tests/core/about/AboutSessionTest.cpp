// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/AboutSession.h"
#include "about/AboutTexts.h"
#include "input/NullImePlatform.h"
#include "support/core/FakeContext.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace wubi;
namespace fs = std::filesystem;
using wubi::testing::ManualTimer;
using wubi::testing::RecordingMessages;
using wubi::testing::ScriptedRandom;

namespace {

// Records what the session asks its effects to do instead of doing it: each opened path or address
// in call order, and each shown about document as its plain text, so tests compare plain strings.
class RecordingAboutEffects final : public AboutEffects {
public:
    void openDocument(const std::string &pathOrAddress) override {
        opened.push_back(pathOrAddress);
    }
    void showAboutDocument(const RtfDocument &document) override {
        shownAbout.push_back(document.plainText());
    }
    std::vector<std::string> opened;
    std::vector<std::string> shownAbout;
};

// An application folder per test, removed afterwards.
class AboutSessionTest : public ::testing::Test {
protected:
    // Each test gets its own folder under the system temp directory, named by process id and test
    // name, so different tests and concurrent runs never share files; leftovers from an earlier
    // run under the same name are removed first.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("wubi-about-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // files_ starts with an empty path and only gets the real folder here, once the current
        // test's name is known.
        files_ = AppFolderFiles(folder.string());
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path file(const std::string &name) const { return folder / name; }
    // Binary mode writes the bytes exactly as given, with no newline translation, so tests can
    // store CRLF endings or raw non-UTF-8 bytes.
    void store(const std::string &name, const std::string &bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    // Reads the file back byte for byte; a missing file yields an empty string.
    std::string stored(const std::string &name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // A session of the window opened on the folder, with these settings.
    AboutSession session(SettingsFile settings, AboutLinks links = {}) {
        // A deque keeps earlier elements in place when more are pushed, so the settings object
        // each earlier session was given stays at the same address for the whole test.
        settings_.push_back(std::move(settings));
        return AboutSession({files_, settings_.back(), random_, messages, timer_, ime_}, effects,
                            links);
    }
    AboutSession session() { return session(SettingsFile(file("option.txt").string())); }

    fs::path folder;
    RecordingMessages messages;
    RecordingAboutEffects effects;

private:
    AppFolderFiles files_{""}; // given the folder in SetUp
    std::deque<SettingsFile> settings_;
    ScriptedRandom random_;
    ManualTimer timer_;
    NullImePlatform ime_;
};

} // namespace

TEST_F(AboutSessionTest, LoadSelectsTheEditionAndWritesItBackCanonically) {
    // Each case gives the file's bytes, whether 98 should end up selected, and what load writes
    // back. For example "1.0" selects 98 and is rewritten as "1\r\n"; " 1\r\nmore\r\n" also
    // selects 98; "2", "86" and no file all select 86 and write "0\r\n".
    const struct {
        const char *content; // nullptr: no file
        bool v98;
        const char *after;
    } cases[] = {
        {"1.0", true, "1\r\n"}, {" 1\r\nmore\r\n", true, "1\r\n"}, {"2", false, "0\r\n"},
        {"86", false, "0\r\n"}, {nullptr, false, "0\r\n"},
    };
    for (const auto &c : cases) {
        const char *what = c.content ? c.content : "(no file)";
        // Removing the file first keeps one case's write-back from becoming the next case's input,
        // so the no-file case really starts with nothing.
        fs::remove(file("option.txt"));
        if (c.content)
            store("option.txt", c.content);
        AboutSession s = session();
        s.load();
        EXPECT_EQ(s.view().option98Selected, c.v98) << what;
        EXPECT_EQ(s.view().option86Selected, !c.v98) << what;
        EXPECT_EQ(stored("option.txt"), c.after) << what;
        // Whatever the edition, loading starts on the first text with the about document hidden.
        EXPECT_EQ(s.aboutShown(), 0);
        EXPECT_TRUE(s.view().richText1Shown);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AboutSessionTest, EachOptionClickWritesAtOnce) {
    store("option.txt", "0\r\n");
    AboutSession s = session();
    s.load();
    // Clicking the edition already selected still writes the file; the stored bytes stay "0\r\n".
    s.option86Clicked();
    EXPECT_EQ(stored("option.txt"), "0\r\n");
    s.option98Clicked();
    EXPECT_EQ(stored("option.txt"), "1\r\n");
    EXPECT_TRUE(s.view().option98Selected);
    EXPECT_FALSE(s.view().option86Selected);
    s.option86Clicked();
    EXPECT_EQ(stored("option.txt"), "0\r\n");
    EXPECT_TRUE(s.view().option86Selected);
    EXPECT_FALSE(s.view().option98Selected);
}

// A window shows the edition first and writes it back after: a click in
// between is what stays saved, and the file is written once for each.
TEST_F(AboutSessionTest, AClickBeforeTheWriteBackIsWhatStaysSaved) {
    store("option.txt", "1.0");
    AboutSession s = session();
    // loadSelection and writeBackLoaded are called separately here, the first only reading and
    // selecting, the second writing the selection as it stands then.
    s.loadSelection();
    EXPECT_TRUE(s.view().option98Selected);
    EXPECT_EQ(stored("option.txt"), "1.0"); // not written yet
    s.option86Clicked();
    s.writeBackLoaded();
    EXPECT_EQ(stored("option.txt"), "0\r\n");
    EXPECT_TRUE(s.view().option86Selected);

    store("option.txt", "1.0");
    s.loadSelection();
    s.writeBackLoaded();
    EXPECT_EQ(stored("option.txt"), "1\r\n");
    store("option.txt", "1.0");
    // The write-back happens at most once per loadSelection, so this second call leaves the
    // freshly stored "1.0" untouched.
    s.writeBackLoaded(); // only once
    EXPECT_EQ(stored("option.txt"), "1.0");
    EXPECT_TRUE(messages.shown.empty());
}

// A copy of the program in a folder the learner may not write: its own file
// says 98 and the learner's file would go where a plain file blocks the folder.
TEST_F(AboutSessionTest, AFailedWriteIsShownAndKeepsTheOldFile) {
    store("option.txt", "1\r\n");
    // A plain file named config sits where the settings path needs a folder, so writing to own
    // cannot succeed.
    store("config", "not a folder");
    const std::string own = (file("config") / "wubi-tutor" / "option.txt").string();
    // The settings read the folder's option.txt, which says 98, and write to own; load's
    // write-back fails and shows one message naming that path.
    AboutSession s = session(SettingsFile(own, file("option.txt").string()));
    s.load();
    EXPECT_TRUE(s.view().option98Selected);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find(own), std::string::npos);
    // The click's write fails too, adding a second message, and the selection stays on the edition
    // still saved.
    s.option86Clicked();
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(stored("option.txt"), "1\r\n");
    // The edition that is still saved stays selected.
    EXPECT_TRUE(s.view().option98Selected);
    EXPECT_FALSE(s.view().option86Selected);
    EXPECT_EQ(stored("config"), "not a folder");
}

TEST_F(AboutSessionTest, AboutToggleReadsTheFileAfreshAtEveryShowing) {
    store("about.rtf", R"({\rtf1 first})");
    AboutSession s = session();
    s.load();
    EXPECT_EQ(s.view().command2Caption, kAboutCaption);
    // The about file is read only when the button is clicked, never on load.
    EXPECT_TRUE(effects.shownAbout.empty()); // not loaded before the first click

    s.aboutClicked();
    EXPECT_EQ(effects.shownAbout, std::vector<std::string>{"first"});
    EXPECT_FALSE(s.view().richText1Shown);
    EXPECT_TRUE(s.view().richText2Shown);
    EXPECT_EQ(s.view().command2Caption, "返　回");
    EXPECT_EQ(s.aboutShown(), 1);

    // The file changes on disk while the about text is shown; going back reads nothing, and only
    // the next showing picks up "second".
    store("about.rtf", R"({\rtf1 second})");
    s.aboutClicked();
    EXPECT_EQ(effects.shownAbout.size(), 1u); // going back reads nothing
    EXPECT_TRUE(s.view().richText1Shown);
    EXPECT_FALSE(s.view().richText2Shown);
    EXPECT_EQ(s.view().command2Caption, "关　于");
    EXPECT_EQ(s.aboutShown(), 0);

    s.aboutClicked();
    EXPECT_EQ(effects.shownAbout, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(s.view().command2Caption, "返　回");

    // Loading again resets the view to the first text and caption even though about was showing;
    // the next click reads the file a third time.
    s.load(); // the window opened again
    EXPECT_TRUE(s.view().richText1Shown);
    EXPECT_EQ(s.view().command2Caption, "关　于");
    s.aboutClicked();
    EXPECT_EQ(effects.shownAbout.size(), 3u);
}

TEST_F(AboutSessionTest, AnUnreadableAboutFileShowsAMessageOrItsPlainText) {
    const struct {
        const char *what;
        // An empty byte string means no file, so no case can test a present but empty file.
        std::string bytes; // empty: no file
        std::string shown;
    } cases[] = {
        {"missing", "", std::string(kAboutUnreadableText)},
        {"plain GBK text", "\xc4\xe3\xba\xc3\r\n", "你好\r\n"},
        {"binary", std::string("GIF89a\0\x01", 8), std::string(kAboutUnreadableText)},
    };
    AppFolderFiles files(folder.string());
    for (const auto &c : cases) {
        // remove_all does not fail when the path is already absent, as it is in the first case.
        fs::remove_all(file("about.rtf"));
        if (!c.bytes.empty())
            store("about.rtf", c.bytes);
        EXPECT_EQ(readAboutDocument(files).plainText(), c.shown) << c.what;
    }
    fs::remove(file("about.rtf"));
    // A folder in place of the file gets past opening but fails on reading, and still gives the
    // unreadable text.
    fs::create_directory(file("about.rtf")); // opens, but cannot be read
    EXPECT_EQ(readAboutDocument(files).plainText(), kAboutUnreadableText);
}

TEST_F(AboutSessionTest, TutorialAndLinksOpenTheirDocuments) {
    // The tutorial opens wb.html in the application folder; the two links open their addresses,
    // recorded in click order.
    AboutSession s = session(SettingsFile(file("option.txt").string()),
                             {"https://wubi.test/", "mailto:tutor@wubi.test"});
    s.load();
    EXPECT_EQ(s.view().homePage, "https://wubi.test/");
    EXPECT_EQ(s.view().contact, "mailto:tutor@wubi.test");
    s.tutorialClicked();
    s.homePageClicked();
    s.contactClicked();
    EXPECT_EQ(effects.opened,
              (std::vector<std::string>{(folder / "wb.html").string(), "https://wubi.test/",
                                        "mailto:tutor@wubi.test"}));
}

// A build without addresses has no links to show, and nothing to open.
TEST_F(AboutSessionTest, LinksWithoutAddressesAreHiddenAndOpenNothing) {
    const struct {
        // An empty address stays empty in the view and its click opens nothing, so only the given
        // addresses appear in opened.
        AboutLinks links;
        std::vector<std::string> opened;
    } cases[] = {
        {{}, {}},
        {{"https://wubi.test/", ""}, {"https://wubi.test/"}},
        {{"", "mailto:tutor@wubi.test"}, {"mailto:tutor@wubi.test"}},
    };
    for (const auto &c : cases) {
        effects.opened.clear();
        AboutSession s = session(SettingsFile(file("option.txt").string()), c.links);
        s.load();
        EXPECT_EQ(s.view().homePage, c.links.homePage);
        EXPECT_EQ(s.view().contact, c.links.contact);
        s.homePageClicked();
        s.contactClicked();
        EXPECT_EQ(effects.opened, c.opened);
    }
}

TEST(BuiltInAboutText, HeadingIsItsOwnCentredBoldParagraph) {
    const RtfDocument document = builtInAboutDocument();
    EXPECT_EQ(document.plainText(), kBuiltInAboutText);
    // Exactly two runs: the heading with its trailing newline, bold and centred, then the rest,
    // plain and left aligned.
    ASSERT_EQ(document.runs.size(), 2u);
    EXPECT_EQ(document.runs[0].text, "翎川五笔高手速成5.0\n");
    EXPECT_TRUE(document.runs[0].format.bold);
    EXPECT_EQ(document.runs[0].format.alignment, RtfAlignment::Centre);
    EXPECT_FALSE(document.runs[1].format.bold);
    EXPECT_EQ(document.runs[1].format.alignment, RtfAlignment::Left);
}
