// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/AboutSession.h"

#include "about/AboutTexts.h"
#include "text/TextFile.h"

#include <utility>

namespace wubi {

namespace {

RtfDocument oneLine(std::string_view text) {
    RtfDocument document;
    document.append(text, RtfFormat{});
    return document;
}

} // namespace

RtfDocument readAboutDocument(FileReader &files) {
    const auto bytes = files.readBytes("about.rtf");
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

AboutSession::AboutSession(const SessionContext &context, AboutEffects &effects, AboutLinks links)
    : context_(context), effects_(effects), links_(links) {}

void AboutSession::load() {
    loadSelection();
    writeBackLoaded();
}

void AboutSession::loadSelection() {
    aboutShown_ = 0;
    richText1Shown_ = richText2Shown_ = true;
    selected_ = unsaved_ = context_.settings.read();
}

void AboutSession::writeBackLoaded() {
    // Selecting the option from here runs its click handling, as a click does.
    if (const auto edition = std::exchange(unsaved_, std::nullopt))
        select(*edition, Selection::ByLoad);
}

AboutView AboutSession::view() const {
    AboutView v;
    v.option98Selected = selected_ == WubiVersion::V98;
    v.option86Selected = selected_ == WubiVersion::V86;
    v.richText1Shown = richText1Shown_;
    v.richText2Shown = richText2Shown_;
    v.command2Caption = aboutShown_ == 1 ? kBackCaption : kAboutCaption;
    v.homePage = links_.homePage;
    v.contact = links_.contact;
    return v;
}

void AboutSession::option98Clicked() {
    select(WubiVersion::V98, Selection::ByClick);
}

void AboutSession::option86Clicked() {
    select(WubiVersion::V86, Selection::ByClick);
}

void AboutSession::select(WubiVersion edition, Selection how) {
    if (how == Selection::ByClick)
        unsaved_.reset(); // the click's edition is the one to keep
    const bool written = context_.settings.write(edition, context_.messages);
    // A click whose edition could not be saved leaves the saved one selected,
    // so the window never shows an edition the other windows will not read.
    // The load step selects what it read whatever the write-back does.
    if (written || how == Selection::ByLoad)
        selected_ = edition;
}

void AboutSession::tutorialClicked() {
    effects_.openDocument(context_.files.pathOf("wb.html"));
}

void AboutSession::aboutClicked() {
    if (aboutShown_ == 0) {
        // Read afresh each time, so an edited about.rtf shows without reopening.
        effects_.showAboutDocument(readAboutDocument(context_.files));
        richText1Shown_ = false;
        richText2Shown_ = true;
        aboutShown_ = 1;
    } else {
        richText2Shown_ = false;
        richText1Shown_ = true;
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

} // namespace wubi
