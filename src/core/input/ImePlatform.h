#pragma once

#include <string>
#include <vector>

namespace wubi {

// The desktop's keyboard layouts and input methods, as the catalogue needs them.
// A layout is named by the framework's own id ("keyboard-us", "wbx",
// "xkb:us::eng", "table:wubi-jidian86"). Implementations never block the user
// interface for long and never throw: a framework that does not answer gives
// empty results and ignores activations.
class ImePlatform {
public:
    virtual ~ImePlatform() = default;

    // The layout active now; empty when unknown.
    virtual std::string activeLayout() = 0;
    // The layouts the learner has enabled, in the framework's order.
    virtual std::vector<std::string> installedLayouts() = 0;
    // Whether the layout is an input method rather than a plain keyboard layout.
    virtual bool isInputMethod(const std::string &layout) = 0;
    // An input method's description (UTF-8), as the catalogue matches it.
    virtual std::string description(const std::string &layout) = 0;
    // Makes the layout active for the program; a failure leaves the previous one active.
    virtual void activate(const std::string &layout) = 0;
};

} // namespace wubi
