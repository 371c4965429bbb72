// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A message sink that keeps what would have been shown, for tests to compare,
// and answers questions as the test scripted.

#include "base/MessageSink.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wubi::testing {

class RecordingMessages final : public MessageSink {
public:
    struct Question {
        std::string text, accept, decline;
    };

    void showMessage(const std::string &text) override {
        shown.push_back(text);
        if (onShow)
            onShow(text);
    }
    void showTitledMessage(const std::string &title, const std::string &text) override {
        titled.push_back({title, text});
        if (onShow)
            onShow(title + " " + text);
    }
    // Takes the next scripted answer; with none left, declines.
    bool ask(const std::string &text, const std::string &accept,
             const std::string &decline) override {
        asked.push_back({text, accept, decline});
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<std::string> shown;
    std::vector<std::pair<std::string, std::string>> titled; // {title, text}
    std::vector<Question> asked;
    std::deque<bool> answers; // true: the accepting button
    // Besides keeping a message: its text, after its title if it has one.
    std::function<void(const std::string &)> onShow;
};

} // namespace wubi::testing
