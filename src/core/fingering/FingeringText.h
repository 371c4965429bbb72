// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wubi {

// The English copy text of the fingering test, in the application folder.
inline constexpr std::string_view kFingeringTextFile = "fingering.txt";

// The copy text is one long paragraph; the file holds it wrapped into lines so
// that it can be read and edited. This joins the lines back with single
// spaces: line ends may be LF or CR LF, spaces and tabs around a line are
// dropped and blank lines are skipped, so no double space or stray CR ever
// reaches a display row. Any bytes are accepted; an empty text gives "".
std::string joinFingeringText(std::string_view fileText);

} // namespace wubi
