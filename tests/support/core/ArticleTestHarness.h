#pragma once

// The article test window's core without a desktop: data files in memory, a
// scripted file dialog and a recorder of what the window is asked to do.

#include "articletest/ArticleTest.h"
#include "support/core/RecordingMessages.h"
#include "support/core/ScriptedRandom.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wubi::testing {

class RecordingArticleEffects final : public ArticleTestEffects {
public:
    void focusTypingBox() override { requests.push_back("focus"); }
    void switchToWubi(WubiVersion e) override {
        requests.push_back(e == WubiVersion::V98 ? "wubi 98" : "wubi 86");
    }
    void buildCatalogue() override { requests.push_back("catalogue"); }
    void startClock() override { requests.push_back("clock"); }
    std::optional<std::string> readDataFile(std::string_view name) override {
        return find(dataFiles, std::string(name));
    }
    std::optional<std::string> chooseOwnFile() override {
        requests.push_back("dialog");
        return chosenPath;
    }
    std::optional<std::string> readOwnFile(const std::string &path) override {
        return find(ownFiles, path);
    }

    std::vector<std::string> take() { return std::exchange(requests, {}); }

    std::map<std::string, std::string> dataFiles; // the application folder
    std::map<std::string, std::string> ownFiles;  // anywhere else
    std::optional<std::string> chosenPath;        // the dialog's answer
    std::vector<std::string> requests;

private:
    static std::optional<std::string> find(const std::map<std::string, std::string> &files,
                                           const std::string &name) {
        const auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

} // namespace wubi::testing
