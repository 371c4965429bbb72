// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "about/Links.h"
#include "about/RtfReader.h"
#include "base/WubiVersion.h"
#include "session/SessionContext.h"

#include <optional>
#include <string>

namespace wubi {

// What the settings window does for its session; tests record it.
class AboutEffects {
public:
    virtual ~AboutEffects() = default;
    // Opens a file or an address (https:, mailto:) with the desktop's default
    // application. Failures are not reported.
    virtual void openDocument(const std::string &pathOrAddress) = 0;
    // Replaces RichTextBox2's content with `document`.
    virtual void showAboutDocument(const RtfDocument &document) = 0;
};

// Everything the settings window shows that can change, derived from the
// session's state by AboutSession::view(). Captions, tooltips, places and
// colours that never change are the window's layout.
struct AboutView {
    bool option98Selected = false; // Option1 "98版"
    bool option86Selected = false; // Option2 "86版"
    bool richText1Shown = true;    // RichTextBox1, the built-in text, on top
    bool richText2Shown = true;    // RichTextBox2, the about text, covered by RichTextBox1
    std::string command2Caption;   // "关　于" or "返　回"
    std::string homePage;          // Label3's address; Label2 and Label3 show when it is set
    std::string contact;           // Label5's address; Label4 and Label5 show when it is set
};

// The about text for RichTextBox2 from about.rtf: the RTF document; a file
// that is not RTF at all as its plain text (UTF-8 or GBK); a missing or
// unreadable file, or one holding binary data, as a one-line message.
RtfDocument readAboutDocument(FileReader &files);

// RichTextBox1's built-in text: its first paragraph as a centred bold heading,
// the rest plain at 10.5 points.
RtfDocument builtInAboutDocument();

// The settings and information window as data, one operation per window event.
// Option clicks write the edition at once; a failed write is shown through
// the context's messages, leaves the previous file as it was and the previous
// option selected.
class AboutSession {
public:
    AboutSession(const SessionContext &context, AboutEffects &effects,
                 AboutLinks links = kAboutLinks);

    // The load step: selects the edition read from the settings file, which
    // counts as a click and so writes the file back in its canonical form.
    void load();
    // The load step in two halves, for a window that shows the edition before
    // the write-back, a disk sync, is done: loadSelection() selects what was
    // read; writeBackLoaded() then saves it, unless a click saved one since.
    void loadSelection();
    void writeBackLoaded();

    void option98Clicked(); // Option1
    void option86Clicked(); // Option2
    void tutorialClicked(); // Command1: opens wb.html of the application folder
    void aboutClicked(); // Command2: the about toggle, reading about.rtf afresh each time it shows
    void homePageClicked(); // Label3: opens the home page, when there is one
    void contactClicked();  // Label5: opens the contact address, when there is one

    AboutView view() const;
    int aboutShown() const { return aboutShown_; } // AboutShown, 0 or 1

private:
    enum class Selection { ByLoad, ByClick };
    void select(WubiVersion edition, Selection how);

    SessionContext context_;
    AboutEffects &effects_;
    AboutLinks links_;
    std::optional<WubiVersion> selected_; // the option checked; none before the load step
    std::optional<WubiVersion> unsaved_;  // read by the load step, not written back yet
    int aboutShown_ = 0;
    bool richText1Shown_ = true;
    bool richText2Shown_ = true;
};

} // namespace wubi
