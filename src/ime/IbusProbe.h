#pragma once

#include <chrono>
#include <string>

namespace wubi {

// Whether an IBus daemon at `address` accepts a connection and answers within
// `limit`. Registering on a frozen IBus bus blocks without end; QtDBus would
// block its one shared connection thread (every D-Bus connection of the
// program, and its exit). This probe runs on a thread of its own that is left
// behind if the daemon never answers.
bool ibusAnswersWithin(const std::string &address, std::chrono::milliseconds limit);

} // namespace wubi
