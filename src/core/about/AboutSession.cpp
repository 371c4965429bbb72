#include "about/AboutSession.h"

#include "about/AboutLayout.h"
#include "about/Links.h"
#include "text/TextFile.h"

namespace wubi {

namespace {

RtfDocument oneLine(std::string_view text) {
    RtfDocument document;
    document.append(text, RtfFormat{});
    return document;
}

} // namespace

RtfDocument readAboutDocument(const std::string &path) {
    const auto bytes = readFileBytes(path);
    if (!bytes)
        return oneLine(kAboutUnreadableText);
    if (auto document = readRtf(*bytes))
        return std::move(*document);
    // A rich-text view loads plain text files as they are; binary data is no text.
    if (bytes->find('\0') != std::string::npos)
        return oneLine(kAboutUnreadableText);
    return oneLine(decodeText(*bytes));
}

AboutSession::AboutSession(SettingsFile settings, std::string appFolder, MessageSink &messages,
                           AboutEffects &effects)
    : settings_(std::move(settings)), appFolder_(std::move(appFolder)), messages_(messages),
      effects_(effects) {
    view_.command2Caption = std::string(kAboutCaption);
}

void AboutSession::load() {
    view_ = AboutView{};
    view_.command2Caption = std::string(kAboutCaption);
    aboutShown_ = 0;
    // Selecting the option from here runs its click handling, as a click does.
    if (settings_.read() == WubiVersion::V98)
        option98Clicked();
    else
        option86Clicked();
}

void AboutSession::option98Clicked() {
    view_.option98Selected = true;
    view_.option86Selected = false;
    settings_.write(WubiVersion::V98, messages_);
}

void AboutSession::option86Clicked() {
    view_.option86Selected = true;
    view_.option98Selected = false;
    settings_.write(WubiVersion::V86, messages_);
}

void AboutSession::tutorialClicked() {
    effects_.openDocument(dataFile("wb.html"));
}

void AboutSession::aboutClicked() {
    if (aboutShown_ == 0) {
        // Read afresh each time, so an edited about.rtf shows without reopening.
        effects_.showAboutDocument(readAboutDocument(dataFile("about.rtf")));
        view_.richText1Shown = false;
        view_.richText2Shown = true;
        view_.command2Caption = std::string(kBackCaption);
        aboutShown_ = 1;
    } else {
        view_.richText2Shown = false;
        view_.richText1Shown = true;
        view_.command2Caption = std::string(kAboutCaption);
        aboutShown_ = 0;
    }
}

void AboutSession::homePageClicked() {
    effects_.openDocument(std::string(kHomePageAddress));
}

void AboutSession::contactClicked() {
    effects_.openDocument(std::string(kContactAddress));
}

std::string AboutSession::dataFile(const std::string &name) const {
    return appFolder_ + "/" + name;
}

} // namespace wubi
