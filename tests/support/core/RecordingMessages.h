#pragma once

// A message sink that keeps what would have been shown, for tests to compare.

#include "base/MessageSink.h"

#include <string>
#include <utility>
#include <vector>

namespace wubi::testing {

class RecordingMessages final : public MessageSink {
public:
    void showMessage(const std::string &text) override { shown.push_back(text); }
    void showTitledMessage(const std::string &title, const std::string &text) override {
        titled.push_back({title, text});
    }
    std::vector<std::string> shown;
    std::vector<std::pair<std::string, std::string>> titled; // {title, text}
};

} // namespace wubi::testing
