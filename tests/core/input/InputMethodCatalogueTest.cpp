// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/InputMethodCatalogue.h"
#include "input/EngineDescription.h"
#include "support/core/FakeImePlatform.h"
#include "support/core/RecordingMessages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <stdexcept>

namespace wubi {
using wubi::testing::FakeImePlatform;
using wubi::testing::Layout;
using wubi::testing::RecordingMessages;

namespace {

// The description "ignored" does not matter for a plain layout: as the Build test shows, the
// catalogue lists plain layouts as "english(american)" whatever their third field says.
const Layout kUs{"us", false, "ignored"};
const Layout kGerman{"de", false, "Deutsch"};
// The descriptions are what the edition rules read. In the cases below, V86 passes over kWubi98
// and takes kWubi86 or "五笔 B". V98 takes kOther98 although it lacks 五笔. kPinyin suits neither.
const Layout kWubi86{"wb86", true, "极点五笔 86"};
const Layout kWubi98{"wb98", true, "五笔 98版"};
const Layout kOther98{"x98", true, "某输入法98版"};
const Layout kPinyin{"py", true, "拼音"};

// Selects which switch a case calls, and so which not-installed message it expects.
enum class Target { English, V86, V98 };

// One scenario: the layouts installed in their listed order, the switch to make, and the single
// layout id it should activate.
struct SwitchCase {
    const char *name;
    std::vector<Layout> installed;
    Target target;
    std::optional<std::string> activated; // nullopt: the not-installed message
};

// Test listings name a case by its name, not by its bytes.
void PrintTo(const SwitchCase &c, std::ostream *os) {
    *os << c.name;
}

// Parameterised over SwitchCase, so each scenario runs as its own named test.
class CatalogueSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(CatalogueSwitch, ActivatesFirstMatchOrShowsMessage) {
    const SwitchCase &c = GetParam();
    // "before" is the layout active when the catalogue is built; Build activates it again when it
    // finishes.
    FakeImePlatform platform(c.installed, "before");
    RecordingMessages messages;
    InputMethodCatalogue catalogue(platform, messages);
    catalogue.Build();
    // Cleared so that Build's restoring activation does not mix with the one the switch makes.
    platform.activations.clear();

    // The English message comes from the caller, while the catalogue itself picks the Wubi
    // messages by edition.
    std::string expectedMessage;
    switch (c.target) {
    case Target::English:
        catalogue.SwitchToEnglish("您未安装英文输入法");
        expectedMessage = "您未安装英文输入法";
        break;
    case Target::V86:
        catalogue.SwitchToWubi(WubiVersion::V86);
        expectedMessage = "您未安装五笔输入法";
        break;
    case Target::V98:
        catalogue.SwitchToWubi(WubiVersion::V98);
        expectedMessage = "您未安装五笔输入法98版";
        break;
    }

    // A successful switch activates exactly one layout and shows nothing. A failed one activates
    // nothing and shows exactly one message.
    if (c.activated) {
        EXPECT_EQ(platform.activations, std::vector<std::string>{*c.activated});
        EXPECT_TRUE(messages.shown.empty());
    } else {
        EXPECT_TRUE(platform.activations.empty()) << "a failed search changes nothing";
        EXPECT_EQ(messages.shown, std::vector<std::string>{expectedMessage});
    }
}

// Builds 25 pinyin engines that match no rule, followed by `last` at index 25. That is one past
// the 25 entries the catalogue keeps, so `last` is never catalogued.
std::vector<Layout> manyPlainLayoutsThen(const Layout &last) {
    std::vector<Layout> layouts;
    for (int i = 0; i < 25; ++i)
        layouts.push_back({"pinyin" + std::to_string(i), true, "拼音"});
    layouts.push_back(last);
    return layouts;
}

// "German_layout_counts_as_English" shows that the first plain layout wins, de before us.
// "Layout_26_is_not_catalogued" fails even though wb86 is installed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueSwitch,
    ::testing::Values(
        SwitchCase{"V86_skips_98_listed_first", {kUs, kWubi98, kWubi86}, Target::V86, "wb86"},
        SwitchCase{"V98_with_86_listed_first", {kUs, kWubi86, kWubi98}, Target::V98, "wb98"},
        SwitchCase{"English_with_both_engines", {kWubi86, kWubi98, kUs}, Target::English, "us"},
        SwitchCase{"V86_with_only_98", {kUs, kWubi98}, Target::V86, std::nullopt},
        SwitchCase{"V98_takes_98版_without_五笔", {kUs, kOther98}, Target::V98, "x98"},
        SwitchCase{"V98_with_only_86", {kUs, kWubi86}, Target::V98, std::nullopt},
        SwitchCase{
            "German_layout_counts_as_English", {kWubi86, kGerman, kUs}, Target::English, "de"},
        SwitchCase{"No_plain_layout", {kWubi86, kPinyin}, Target::English, std::nullopt},
        SwitchCase{"Layout_26_is_not_catalogued", manyPlainLayoutsThen(kWubi86), Target::V86,
                   std::nullopt},
        SwitchCase{"Two_matches_lower_index_wins",
                   {kUs, kWubi86, {"wb86b", true, "五笔 B"}},
                   Target::V86,
                   "wb86"},
        SwitchCase{"Empty_catalogue", {}, Target::V86, std::nullopt}),
    [](const ::testing::TestParamInfo<SwitchCase> &info) {
        // Test names may hold only letters, digits and '_', so every other byte becomes '_'. For
        // example "98版_without_五笔" becomes "98____without_______", with one underscore for each
        // UTF-8 byte.
        std::string name;
        for (const char *p = info.param.name; *p; ++p)
            name += (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_') ? *p : '_';
        return name;
    });

// A layout the learner has not enabled is offered once a switch finds no
// entry: added, it is enabled, listed and activated; declined, or with none
// of the kind installable, the switch reports as before.
TEST(InputMethodCatalogue, OffersToEnableAnInstallableLayout) {
    // The optional fourth field is the name used in the question. jidian has none, so its
    // description is quoted instead.
    const Layout jidian{"table:wubi-jidian86", true, "极点五笔 86（极爽词库 6.0）"};
    const Layout wubi98{"wubi98", true, "五笔98 98版", "五笔98"};
    // An empty description with a display name: the question quotes "English (US)".
    const Layout us{"xkb:us::eng", false, "", "English (US)"};
    const std::string askJidian = "电脑上已经装有五笔输入法“极点五笔 86（极爽词库 6.0）”，"
                                  "\n但它不在您的输入法列表中。要把它添加到您的输入法里吗？";
    // Each case covers what is installed, what could be enabled, the switch to make, the queued
    // answers, and what must be asked, activated, shown and declined.
    struct Case {
        const char *name;
        std::vector<Layout> installed, installable;
        Target target;
        std::vector<bool> answers;
        std::string question;  // empty: nothing asked
        std::string activated; // empty: nothing activated
        std::string message;   // empty: none shown
        // The ids handed to the platform as declined; empty unless the learner says no.
        std::vector<std::string> declined = {};
    };
    // In "added", wubi98 is listed first but is a 98 edition, so V86 asks about jidian.
    const Case cases[] = {
        {"added", {kUs}, {wubi98, jidian}, Target::V86, {true}, askJidian, jidian.id, ""},
        // every engine of the edition is declined with the one asked about
        {"declined",
         {kUs},
         {jidian, wubi98, kWubi86},
         Target::V86,
         {false},
         askJidian,
         "",
         "您未安装五笔输入法",
         {jidian.id, kWubi86.id}},
        {"98 shown by its own name",
         {kUs, kWubi86},
         {jidian, wubi98},
         Target::V98,
         {true},
         "电脑上已经装有五笔输入法“五笔98”，\n但它不在您的输入法列表中。"
         "要把它添加到您的输入法里吗？",
         wubi98.id,
         ""},
        {"no engine of the edition",
         {kUs},
         {jidian},
         Target::V98,
         {},
         "",
         "",
         "您未安装五笔输入法98版"},
        {"English layout",
         {kWubi86},
         {jidian, us},
         Target::English,
         {true},
         "电脑上已经装有键盘布局“English (US)”，\n但它不在您的输入法列表中。"
         "要把它添加到您的输入法里吗？",
         us.id,
         ""},
    };
    // SCOPED_TRACE adds the case name to every failure reported inside this iteration.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeImePlatform platform(c.installed, "before", c.installable);
        RecordingMessages messages;
        // The answers are consumed in order by the catalogue's questions; an empty list means no
        // question is expected.
        messages.answers.assign(c.answers.begin(), c.answers.end());
        InputMethodCatalogue catalogue(platform, messages);
        catalogue.Build();
        platform.activations.clear();

        if (c.target == Target::English)
            catalogue.SwitchToEnglish("您未安装英文输入法");
        else
            catalogue.SwitchToWubi(c.target == Target::V98 ? WubiVersion::V98 : WubiVersion::V86);

        // An ASSERT, so the reads of asked[0] below never index an empty list.
        ASSERT_EQ(messages.asked.size(), c.question.empty() ? 0u : 1u);
        if (!c.question.empty()) {
            EXPECT_EQ(messages.asked[0].text, c.question);
            EXPECT_EQ(messages.asked[0].accept, "添加");
            EXPECT_EQ(messages.asked[0].decline, "取消");
        }
        // An accepted layout is first enabled and then activated, so both lists hold the same
        // single id.
        EXPECT_EQ(platform.activations, c.activated.empty()
                                            ? std::vector<std::string>{}
                                            : std::vector<std::string>{c.activated});
        EXPECT_EQ(platform.enabled, c.activated.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.activated});
        EXPECT_EQ(platform.declined, c.declined);
        EXPECT_EQ(messages.shown, c.message.empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.message});
        // An added layout is appended, so the entry count grows by exactly one.
        if (!c.activated.empty()) {
            EXPECT_EQ(catalogue.layouts().back(), c.activated) << "listed after the others";
            EXPECT_EQ(catalogue.entries().size(), c.installed.size() + 1);
        }
    }
}

// After the first switch adds wb86, the second Wubi switch finds it among the entries, so only one
// question is ever asked.
TEST(InputMethodCatalogue, AnAddedLayoutIsFoundByTheNextSwitchWithoutAsking) {
    FakeImePlatform platform({kUs}, "us", {kWubi86});
    RecordingMessages messages;
    messages.answers = {true};
    InputMethodCatalogue catalogue(platform, messages);
    catalogue.Build();
    catalogue.SwitchToWubi(WubiVersion::V86);
    catalogue.SwitchToEnglish("您未安装英文输入法");
    catalogue.SwitchToWubi(WubiVersion::V86);
    EXPECT_EQ(messages.asked.size(), 1u);
    // The first "us" is Build restoring the active layout; activations is not cleared in this
    // test.
    EXPECT_EQ(platform.activations, (std::vector<std::string>{"us", "wb86", "us", "wb86"}));
    EXPECT_EQ(catalogue.entries(), (std::vector<std::string>{"english(american)", "极点五笔 86"}));
}

// Both switches match existing entries, so the platform is never asked for installable layouts and
// nothing is offered.
TEST(InputMethodCatalogue, InstallableLayoutsAreListedOnlyWhenNoEntryMatches) {
    FakeImePlatform platform({kUs, kWubi86}, "us", {{"wb86b", true, "五笔 B"}});
    RecordingMessages messages;
    InputMethodCatalogue catalogue(platform, messages);
    catalogue.Build();
    catalogue.SwitchToWubi(WubiVersion::V86);
    catalogue.SwitchToEnglish("您未安装英文输入法");
    EXPECT_EQ(platform.installableListings, 0);
    EXPECT_TRUE(messages.asked.empty());
}

// The platform records the attempt to enable, but with enablingWorks false the catalogue activates
// nothing and the entry list stays at one.
TEST(InputMethodCatalogue, AFailedAddSaysSoAndSwitchesNothing) {
    FakeImePlatform platform({kUs}, "us", {kWubi86});
    platform.enablingWorks = false;
    RecordingMessages messages;
    messages.answers = {true};
    InputMethodCatalogue catalogue(platform, messages);
    catalogue.Build();
    platform.activations.clear();
    catalogue.SwitchToWubi(WubiVersion::V86);
    EXPECT_EQ(platform.enabled, std::vector<std::string>{"wb86"});
    EXPECT_TRUE(platform.activations.empty());
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{
                  "没能把五笔输入法“极点五笔 86”添加到您的输入法中，请在输入法设置里添加它。"});
    // A failed add is not listed.
    EXPECT_EQ(catalogue.entries().size(), 1u);
}

// Entries keep the installed order, and the German plain layout is described as
// "english(american)". Build ends by activating the saved layout wb98.
TEST(InputMethodCatalogue, BuildDescribesEntriesAndRestoresTheActiveLayout) {
    FakeImePlatform platform({kWubi86, kGerman, kWubi98}, "wb98");
    RecordingMessages messages;
    InputMethodCatalogue catalogue(platform, messages);

    catalogue.Build();

    EXPECT_EQ(catalogue.entries(),
              (std::vector<std::string>{"极点五笔 86", "english(american)", "五笔 98版"}));
    EXPECT_EQ(catalogue.layouts(), (std::vector<std::string>{"wb86", "de", "wb98"}));
    EXPECT_EQ(catalogue.savedLayout(), "wb98");
    EXPECT_EQ(platform.activations, std::vector<std::string>{"wb98"});
    EXPECT_EQ(platform.activeLayout(), "wb98");
}

// Building twice still gives 25 entries: the second list replaces the first instead of being
// appended, and the 26th layout is dropped.
TEST(InputMethodCatalogue, BuildKeepsTwentyFiveLayoutsAndReplacesAnEarlierList) {
    FakeImePlatform platform(manyPlainLayoutsThen(kUs));
    RecordingMessages messages;
    InputMethodCatalogue catalogue(platform, messages);
    catalogue.Build();
    catalogue.Build();
    EXPECT_EQ(catalogue.entries().size(), 25u);
    EXPECT_EQ(catalogue.layouts().size(), 25u);
}

TEST(InputMethodCatalogue, LongDescriptionsAreCutToTheCodePageLimit) {
    // 127 Chinese characters are 254 bytes in GBK; one more would pass 255.
    std::string longName;
    for (int i = 0; i < 130; ++i)
        longName += "五";
    // 130 of 五 are 390 UTF-8 bytes; the cut keeps 127 characters, which is 381 bytes. With the
    // leading 'a' the GBK count is 1 + 254 = 255, so still 127 are kept.
    EXPECT_EQ(truncateDescription(longName, 255).size(), 127u * 3);
    EXPECT_EQ(truncateDescription("a" + longName, 255).size(), 1u + 127u * 3);
    EXPECT_EQ(truncateDescription("极点五笔", 255), "极点五笔");
    // Single-byte characters count one each, so 300 'x' are cut to exactly 255.
    EXPECT_EQ(truncateDescription(std::string(300, 'x'), 255), std::string(255, 'x'));
}

// describeEngine appends the marks the edition rules search for, only when the display text lacks
// them. An empty display falls back to the first engine name, giving "wbx 五笔".
TEST(EngineDescription, AddsWhatTheMatchingRulesLookFor) {
    struct Case {
        std::string display;
        std::vector<std::string> names;
        std::string expected;
    };
    const Case cases[] = {
        // IBus daemon started under an English locale
        {"WuBi-Jidian-86-JiShuag-6.0", {"table:wubi-jidian86"}, "WuBi-Jidian-86-JiShuag-6.0 五笔"},
        // the same daemon under zh_CN already says 五笔
        {"极点五笔 86（极爽词库 6.0）", {"table:wubi-jidian86"}, "极点五笔 86（极爽词库 6.0）"},
        // Fcitx 5 names its Wubi engine wbx
        {"五笔字型", {"wbx", "五笔字型"}, "五笔字型"},
        {"Wubi", {"wbx"}, "Wubi 五笔"},
        {"", {"wbx"}, "wbx 五笔"},
        // 98 editions get both marks, once
        {"WuBi-98", {"table:wubi98"}, "WuBi-98 五笔 98版"},
        {"五笔98", {"rime-wubi98"}, "五笔98 98版"},
        {"五笔 98版", {"wubi98"}, "五笔 98版"},
        // other engines are left alone, 98 or not
        {"Pinyin", {"table:pinyin98"}, "Pinyin"},
        {"中州韵", {"rime"}, "中州韵"},
    };
    // Each case is checked on its own, labelled by the display text.
    for (const Case &c : cases)
        EXPECT_EQ(describeEngine(c.display, c.names), c.expected) << c.display;
}

// The English-locale IBus name gains 五笔 from describeEngine, so V86 matches it without any message
// being shown.
TEST(EngineDescription, LinuxWubiEnginesPassTheEditionRules) {
    // End to end through the catalogue: an English-locale IBus name is found by V86.
    FakeImePlatform platform(
        {kUs,
         {"table:wubi-jidian86", true,
          describeEngine("WuBi-Jidian-86-JiShuag-6.0", {"table:wubi-jidian86"})}});
    RecordingMessages messages;
    InputMethodCatalogue catalogue(platform, messages);
    catalogue.Build();
    catalogue.SwitchToWubi(WubiVersion::V86);
    EXPECT_EQ(platform.activeLayout(), "table:wubi-jidian86");
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace wubi
