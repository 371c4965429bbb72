// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The files a fuzz target hands a session: whatever text the input gave for a
// name, already decoded, or nothing.

#include "session/FileReader.h"
#include "text/Utf8.h"

#include <functional>

namespace wubi::fuzz {

class FuzzFiles final : public FileReader {
public:
    explicit FuzzFiles(std::function<std::optional<std::string>(std::string_view)> byName)
        : byName_(std::move(byName)) {}

    std::optional<std::string> readText(std::string_view file) override { return byName_(file); }
    std::optional<std::string> readTextStart(std::string_view file, std::size_t maxChars) override {
        auto text = byName_(file);
        if (text) {
            const std::u32string chars = utf8::decode(*text);
            if (chars.size() > maxChars)
                *text = utf8::encode(std::u32string_view(chars).substr(0, maxChars));
        }
        return text;
    }
    std::optional<std::string> readBytes(std::string_view file) override { return byName_(file); }
    std::string pathOf(std::string_view file) const override { return std::string(file); }

private:
    std::function<std::optional<std::string>(std::string_view)> byName_;
};

} // namespace wubi::fuzz
