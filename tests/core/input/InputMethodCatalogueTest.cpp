#include "input/InputMethodCatalogue.h"
#include "support/core/RecordingMessages.h"
#include "input/EngineDescription.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <stdexcept>

namespace wubi {
using wubi::testing::RecordingMessages;

namespace {


struct Layout {
    std::string id;
    bool inputMethod;
    std::string description;
};

// A desktop whose layouts a test lays out; records every activation.
class FakePlatform final : public ImePlatform {
public:
    explicit FakePlatform(std::vector<Layout> layouts, std::string active = {})
        : layouts_(std::move(layouts)), active_(std::move(active)) {}

    std::string activeLayout() override { return active_; }
    std::vector<std::string> installedLayouts() override {
        std::vector<std::string> ids;
        for (const Layout &l : layouts_)
            ids.push_back(l.id);
        return ids;
    }
    bool isInputMethod(const std::string &id) override { return find(id).inputMethod; }
    std::string description(const std::string &id) override { return find(id).description; }
    void activate(const std::string &id) override {
        activations.push_back(id);
        active_ = id;
    }

    std::vector<std::string> activations;

private:
    const Layout &find(const std::string &id) const {
        for (const Layout &l : layouts_)
            if (l.id == id)
                return l;
        throw std::out_of_range(id);
    }
    std::vector<Layout> layouts_;
    std::string active_;
};

const Layout kUs{"us", false, "ignored"};
const Layout kGerman{"de", false, "Deutsch"};
const Layout kWubi86{"wb86", true, "极点五笔 86"};
const Layout kWubi98{"wb98", true, "五笔 98版"};
const Layout kOther98{"x98", true, "某输入法98版"};
const Layout kPinyin{"py", true, "拼音"};

enum class Target { English, V86, V98 };

struct SwitchCase {
    const char *name;
    std::vector<Layout> installed;
    Target target;
    std::optional<std::string> activated; // nullopt: the not-installed message
};

// Test listings name a case by its name, not by its bytes.
void PrintTo(const SwitchCase &c, std::ostream *os) { *os << c.name; }

class CatalogueSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(CatalogueSwitch, ActivatesFirstMatchOrShowsMessage) {
    const SwitchCase &c = GetParam();
    FakePlatform platform(c.installed, "before");
    RecordingMessages messages;
    InputMethodCatalogue catalogue(platform, messages);
    catalogue.Build();
    platform.activations.clear();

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

    if (c.activated) {
        EXPECT_EQ(platform.activations, std::vector<std::string>{*c.activated});
        EXPECT_TRUE(messages.shown.empty());
    } else {
        EXPECT_TRUE(platform.activations.empty()) << "a failed search changes nothing";
        EXPECT_EQ(messages.shown, std::vector<std::string>{expectedMessage});
    }
}

std::vector<Layout> manyPlainLayoutsThen(const Layout &last) {
    std::vector<Layout> layouts;
    for (int i = 0; i < 25; ++i)
        layouts.push_back({"pinyin" + std::to_string(i), true, "拼音"});
    layouts.push_back(last);
    return layouts;
}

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
        std::string name;
        for (const char *p = info.param.name; *p; ++p)
            name += (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_') ? *p : '_';
        return name;
    });

TEST(InputMethodCatalogue, BuildDescribesEntriesAndRestoresTheActiveLayout) {
    FakePlatform platform({kWubi86, kGerman, kWubi98}, "wb98");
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

TEST(InputMethodCatalogue, BuildKeepsTwentyFiveLayoutsAndReplacesAnEarlierList) {
    FakePlatform platform(manyPlainLayoutsThen(kUs));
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
    EXPECT_EQ(truncateDescription(longName, 255).size(), 127u * 3);
    EXPECT_EQ(truncateDescription("a" + longName, 255).size(), 1u + 127u * 3);
    EXPECT_EQ(truncateDescription("极点五笔", 255), "极点五笔");
    EXPECT_EQ(truncateDescription(std::string(300, 'x'), 255), std::string(255, 'x'));
}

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
    for (const Case &c : cases)
        EXPECT_EQ(describeEngine(c.display, c.names), c.expected) << c.display;
}

TEST(EngineDescription, LinuxWubiEnginesPassTheEditionRules) {
    // End to end through the catalogue: an English-locale IBus name is found by V86.
    FakePlatform platform(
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
