#pragma once

#include <string_view>

namespace wubi {

// The addresses behind the settings window's two link labels, kept here only.
// The window opens them with the desktop's default application; they are
// never passed to a shell.
inline constexpr std::string_view kHomePageAddress = "https://wubi-tutor.example.org/";
inline constexpr std::string_view kContactAddress = "mailto:wubi-tutor@example.org";

} // namespace wubi
