// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The article test window's core without a desktop: the fake context, a
// scripted file dialog and a recorder of what the window is asked to do.

#include "articletest/ArticleTest.h"
#include "support/core/FakeContext.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wubi::testing {

class RecordingArticleEffects final : public ArticleTestEffects {
public:
    void focusTypingBox() override { requests.push_back("focus"); }
    std::optional<std::string> chooseOwnFile() override {
        requests.push_back("dialog");
        return chosenPath;
    }

    std::vector<std::string> take() { return std::exchange(requests, {}); }

    std::optional<std::string> chosenPath; // the dialog's answer
    std::vector<std::string> requests;
};

} // namespace wubi::testing
