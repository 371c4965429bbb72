// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

namespace wubi {

// A window timer as the forms use them: an interval of 0 means stopped, any
// other interval runs it, ticking on the user-interface thread. Tests drive a
// manual one; the program uses a QTimer behind this interface.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;

    std::function<void()> onTimeout;
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> createTimer() = 0;
};

} // namespace wubi
