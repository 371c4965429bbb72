// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A GIO table whose connection call ignores its cancellation and blocks until
// the test lets it go: the probe thread that does not come back in time.
// Kept apart from Qt's headers, which GIO's clash with.

#include <memory>

namespace wubi {
struct GioApi;
}

namespace wubi::fake {

// A new table; its connection calls block until releaseStuckGio().
std::shared_ptr<const GioApi> stuckGio();
void releaseStuckGio();

} // namespace wubi::fake
