// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "input/ImePlatform.h"

namespace wubi {

// A desktop where no input-method framework answers: nothing is installed, so
// every switch reports its not-installed message.
class NullImePlatform final : public ImePlatform {
public:
    std::string activeLayout() override { return {}; }
    std::vector<std::string> installedLayouts() override { return {}; }
    bool isInputMethod(const std::string &) override { return false; }
    std::string description(const std::string &) override { return {}; }
    void activate(const std::string &) override {}
};

} // namespace wubi
