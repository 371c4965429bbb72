// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace wubi {

// Whether an IBus daemon at `address` accepts a connection and answers within
// `limit`. Registering on a frozen IBus bus blocks without end; QtDBus would
// block its one shared connection thread (every D-Bus connection of the
// program, and its exit). So the probe uses its own GDBus connection and is
// cancelled at `limit`; it returns within about `limit` and leaves no thread
// behind. Only one probe runs at a time: should a cancelled one somehow not
// come back, later probes answer false at once instead of piling up.
bool ibusAnswersWithin(const std::string &address, std::chrono::milliseconds limit);

struct GioApi;

// The same through the GIO table `gio`, waiting `cancelGrace` for a cancelled
// probe before leaving it behind. A probe left behind holds its share of the
// table until it ends.
bool ibusAnswersWithin(const std::string &address, std::chrono::milliseconds limit,
                       std::shared_ptr<const GioApi> gio, std::chrono::milliseconds cancelGrace);

} // namespace wubi
