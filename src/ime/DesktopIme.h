#pragma once

#include "input/ImePlatform.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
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
class DeferredImePlatform final : public ImePlatform {
public:
    using Connect = std::function<std::unique_ptr<ImePlatform>()>;

    // Runs `connect` on a thread of its own; a null result means no framework.
    explicit DeferredImePlatform(
        Connect connect, std::chrono::milliseconds readyWait = std::chrono::milliseconds(300),
        std::chrono::milliseconds retryAfter = std::chrono::seconds(5));
    ~DeferredImePlatform() override;

    // Whether the backend has been found and connected (or found absent).
    bool ready() const;

    std::string activeLayout() override;
    std::vector<std::string> installedLayouts() override;
    bool isInputMethod(const std::string &layout) override;
    std::string description(const std::string &layout) override;
    void activate(const std::string &layout) override;

private:
    struct Shared;
    void startSearch();
    ImePlatform &backend();

    Connect connect_;
    std::shared_ptr<Shared> shared_;
    std::chrono::milliseconds readyWait_;
    std::chrono::milliseconds retryAfter_;
    std::chrono::steady_clock::time_point searchStarted_{};
    std::chrono::steady_clock::time_point lastGaveUp_{};
};

// Connects to the framework serving this program, in imeFrameworkOrder() from
// the environment: Fcitx 5 on the session bus, IBus on its own bus. Returns
// null when none answers. Blocking: call it off the user-interface thread.
std::unique_ptr<ImePlatform> connectDesktopIme();

// The program's input-method service: connectDesktopIme() run in the
// background. With no framework answering it behaves as an empty desktop, so
// every switch reports its not-installed message.
std::unique_ptr<ImePlatform> createDesktopImePlatform();

} // namespace wubi
