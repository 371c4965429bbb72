#pragma once

// A message sink that keeps what would have been shown, for tests to compare.

#include "base/MessageSink.h"

#include <string>
#include <vector>

namespace wubi::testing {

class RecordingMessages final : public MessageSink {
public:
    void showMessage(const std::string &text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

} // namespace wubi::testing
