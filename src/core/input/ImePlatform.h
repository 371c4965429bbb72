// SPDX-License-Identifier: GPL-3.0-or-later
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
    // The name the framework shows the learner for a layout (UTF-8), as the
    // learner finds it in the framework's settings.
    virtual std::string displayName(const std::string &layout) { return description(layout); }
    // Makes the layout active for the program; a failure leaves the previous one active.
    virtual void activate(const std::string &layout) = 0;

    // Layouts installed on the desktop that the learner has not enabled, in the
    // framework's order: input methods, and the US layout as the only plain one
    // (the lessons are laid out for it). isInputMethod() and description() answer
    // for them as for enabled ones. The program's platform stops listing a layout
    // once the learner has answered for it (enableLayout or declineLayout), so a
    // learner is asked at most once per layout in a run of the program.
    // Frameworks that cannot enable layouts list none.
    virtual std::vector<std::string> installableLayouts() { return {}; }
    // Adds an installable layout at the end of the learner's enabled layouts,
    // leaving the others and their order as they are; true when it is enabled
    // now. It does not make the layout active.
    virtual bool enableLayout(const std::string &layout) {
        (void)layout;
        return false;
    }
    // The learner chose not to enable the layout.
    virtual void declineLayout(const std::string &layout) { (void)layout; }
};

} // namespace wubi
