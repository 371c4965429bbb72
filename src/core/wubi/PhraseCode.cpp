// SPDX-License-Identifier: GPL-3.0-or-later
#include "wubi/PhraseCode.h"

namespace wubi {

namespace {

// Appends the first `count` keys of a full code; false when it has fewer.
bool take(std::string &out, std::string_view code, std::size_t count) {
    if (code.size() < count)
        return false;
    out.append(code.substr(0, count));
    return true;
}

} // namespace

std::optional<std::string> phraseCode(const std::vector<std::string_view> &fullCodes) {
    const std::size_t n = fullCodes.size();
    std::string code;
    bool ok = false;
    if (n == 2)
        ok = take(code, fullCodes[0], 2) && take(code, fullCodes[1], 2);
    else if (n == 3)
        ok = take(code, fullCodes[0], 1) && take(code, fullCodes[1], 1) &&
             take(code, fullCodes[2], 2);
    else if (n >= 4)
        ok = take(code, fullCodes[0], 1) && take(code, fullCodes[1], 1) &&
             take(code, fullCodes[2], 1) && take(code, fullCodes[n - 1], 1);
    if (!ok)
        return std::nullopt;
    return code;
}

} // namespace wubi
