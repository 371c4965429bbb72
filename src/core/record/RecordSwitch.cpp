/*
 * Decides from the first 4096 bytes of a settings file whether recording stays on: each line is
 * split at its first '=', and the name and value are trimmed of spaces, tabs and carriage returns.
 */
#include "record/RecordSwitch.h"

#include "text/TextFile.h"

#include <string_view>

namespace wubi {

namespace {

// A settings file of a few lines; anything longer is not one.
constexpr std::size_t kReadLimit = 4096;

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

bool recordingSwitchedOn(const std::string &settingsPath) {
    const auto text = readTextFileStart(settingsPath, kReadLimit);
    if (!text)
        return true;
    bool on = true;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto equals = line.find('=');
        // Each "recording" line overrides any earlier one, so the last one decides; any value but
        // "off", an empty one too, turns recording back on.
        if (equals != std::string_view::npos && trimmed(line.substr(0, equals)) == "recording")
            on = trimmed(line.substr(equals + 1)) != "off";
    }
    return on;
}

} // namespace wubi
