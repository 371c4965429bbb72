#include "about/AboutSession.h"

#include "about/AboutTexts.h"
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

RtfDocument builtInAboutDocument() {
    const std::string_view text = kBuiltInAboutText;
    const std::size_t headingEnd = text.find('\n') + 1;
    RtfFormat heading;
    heading.bold = true;
    heading.halfPoints = 32;
    heading.alignment = RtfAlignment::Centre;
    RtfFormat body;
    body.halfPoints = 21; // 10.5 points, as the about document's body
    RtfDocument document;
    document.append(text.substr(0, headingEnd), heading);
    document.append(text.substr(headingEnd), body);
    return document;
}

AboutSession::AboutSession(SettingsFile settings, std::string appFolder, MessageSink &messages,
                           AboutEffects &effects, AboutLinks links)
    : settings_(std::move(settings)), appFolder_(std::move(appFolder)), messages_(messages),
      effects_(effects), links_(links) {
    resetView();
}

void AboutSession::resetView() {
    view_ = AboutView{};
    view_.command2Caption = std::string(kAboutCaption);
    view_.homePage = std::string(links_.homePage);
    view_.contact = std::string(links_.contact);
}

void AboutSession::load() {
    resetView();
    aboutShown_ = 0;
    // Selecting the option from here runs its click handling, as a click does.
    if (settings_.read() == WubiVersion::V98)
        option98Clicked();
    else
        option86Clicked();
}

void AboutSession::option98Clicked() {
    select(WubiVersion::V98);
}

void AboutSession::option86Clicked() {
    select(WubiVersion::V86);
}

void AboutSession::select(WubiVersion edition) {
    const bool written = settings_.write(edition, messages_);
    // A click whose edition could not be saved leaves the saved one selected,
    // so the window never shows an edition the other windows will not read.
    // The load step selects what it read whatever the write-back does.
    const bool loading = !view_.option98Selected && !view_.option86Selected;
    if (!written && !loading)
        return;
    view_.option98Selected = edition == WubiVersion::V98;
    view_.option86Selected = edition == WubiVersion::V86;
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
    if (!links_.homePage.empty())
        effects_.openDocument(std::string(links_.homePage));
}

void AboutSession::contactClicked() {
    if (!links_.contact.empty())
        effects_.openDocument(std::string(links_.contact));
}

std::string AboutSession::dataFile(const std::string &name) const {
    return appFolder_ + "/" + name;
}

} // namespace wubi
