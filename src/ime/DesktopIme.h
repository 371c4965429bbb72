// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/Clock.h"
#include "base/Timer.h"
#include "input/ImePlatform.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace wubi {

enum class ImeFramework { Fcitx5, IBus };

// The frameworks to try, in order: the one that serves the program's input
// context first (QT_IM_MODULE, else the XIM server named by XMODIFIERS), then
// the other. Either may still turn out not to answer.
std::vector<ImeFramework> imeFrameworkOrder(const QString &qtImModule, const QString &xmodifiers);

// A platform that talks to a daemon over a connection it can lose.
class ImeBackend : public ImePlatform {
public:
    // The connection is gone (the daemon's bus closed); a new one is needed.
    virtual bool connectionLost() const = 0;
};

// An ImePlatform whose backend is found and connected off the user-interface
// thread, so a daemon that hangs while the program connects cannot freeze the
// window. Until the backend is ready, calls behave as on a desktop with no
// input method; the first call that finds it not ready waits for it at most
// `readyWait` (once per second at most, so one catalogue Build waits once).
// A backend whose connection was lost (IBus restarted) is searched for again,
// with the same bounded wait; when none was found, the search runs again in
// the background at most every `retryAfter`, for a daemon started later.
//
// One worker thread, owned by the platform, runs the searches one at a time.
// Backends are handed to the platform's own thread and destroyed there. On
// destruction the worker is waited for at most `exitWait`; a worker still
// stuck then is left to end with the process, and what it finds is never
// destroyed on it. The worker and the platform each hold a copy of `connect`,
// so whatever it captures by value lives as long as either may use it.
//
// It also keeps the learner's answers: a layout the learner was asked to
// enable (enableLayout or declineLayout) is not listed as installable again
// while the program runs, so nobody is asked twice about one layout in a run,
// whichever window asks and however often the backend is searched for again.
class DeferredImePlatform final : public ImePlatform {
public:
    using Connect = std::function<std::unique_ptr<ImePlatform>()>;

    struct Timing {
        // Real waits for the worker thread, not measured on the clock.
        std::chrono::milliseconds readyWait{300};
        std::chrono::milliseconds exitWait{1000};
        // On the clock.
        std::chrono::milliseconds retryAfter{5000};
    };
    // How long after a wait that gave up the next call does not wait.
    static constexpr std::chrono::seconds kPauseAfterGivingUp{1};

    // Runs `connect` on the worker; a null result means no framework.
    DeferredImePlatform(Connect connect, const Clock &clock, Timing timing);
    DeferredImePlatform(Connect connect, const Clock &clock)
        : DeferredImePlatform(std::move(connect), clock, Timing{}) {}
    ~DeferredImePlatform() override;
    DeferredImePlatform(const DeferredImePlatform &) = delete;
    DeferredImePlatform &operator=(const DeferredImePlatform &) = delete;

    // Whether the backend has been found and connected (or found absent).
    bool ready() const;

    std::string activeLayout() override;
    std::vector<std::string> installedLayouts() override;
    bool isInputMethod(const std::string &layout) override;
    std::string description(const std::string &layout) override;
    std::string displayName(const std::string &layout) override;
    void activate(const std::string &layout) override;
    std::vector<std::string> installableLayouts() override;
    bool enableLayout(const std::string &layout) override;
    void declineLayout(const std::string &layout) override;

private:
    struct Worker;
    static void work(const std::shared_ptr<Worker> &worker, const Connect &connect);
    void startSearch();
    bool takeResult();
    ImePlatform &backend();

    Connect connect_;
    const Clock &clock_;
    Timing timing_;
    std::shared_ptr<Worker> worker_;
    std::thread thread_;
    bool searching_ = false;
    std::unique_ptr<ImePlatform> backend_;
    Clock::time_point searchStarted_{};
    Clock::time_point lastGaveUp_{};
    std::set<std::string> answered_; // layouts the learner was asked about
};

// Connects to the framework serving this program, in imeFrameworkOrder() from
// the environment: Fcitx 5 on the session bus, IBus on its own bus. Returns
// null when none answers. Blocking: call it off the user-interface thread.
std::unique_ptr<ImePlatform> connectDesktopIme(const Clock &clock, TimerFactory &timers);

// The program's input-method service: connectDesktopIme() run in the
// background. With no framework answering it behaves as an empty desktop, so
// every switch reports its not-installed message. It shares `clock` and
// `timers` with its worker, which may still be searching when the platform,
// and the program's main() with it, have ended; the timers tick on the thread
// that uses the platform.
std::unique_ptr<ImePlatform> createDesktopImePlatform(std::shared_ptr<const Clock> clock,
                                                      std::shared_ptr<TimerFactory> timers,
                                                      DeferredImePlatform::Timing timing = {});

// Qt connects its IBus input context while the application object is built,
// and on a frozen daemon that connection hangs without end: the program would
// show no window at all. Call this before the application object exists. When
// Qt is to use IBus and the daemon does not answer within `limit`, this
// process is switched to Qt's plain input context and the returned message
// says why Chinese cannot be typed; otherwise it returns an empty string.
std::string
avoidUnansweringIbusInputContext(std::chrono::milliseconds limit = std::chrono::milliseconds(1000));

} // namespace wubi
