// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace wubi {

// Where messages to the learner go: a message box with the text and an OK button
// (or two buttons for a question) in the program, a recorder in tests. Text is
// UTF-8.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void showMessage(const std::string &text) = 0;
    // The same with a title of its own instead of the program's. Sinks that
    // show no titles fall back to the text alone.
    virtual void showTitledMessage(const std::string &title, const std::string &text) {
        (void)title;
        showMessage(text);
    }
    // Asks a question with two buttons, `accept` (the default) and `decline`;
    // true when the learner chose `accept`. Sinks that cannot ask decline.
    virtual bool ask(const std::string &text, const std::string &accept,
                     const std::string &decline) {
        (void)text;
        (void)accept;
        (void)decline;
        return false;
    }
};

} // namespace wubi
