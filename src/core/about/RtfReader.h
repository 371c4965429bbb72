// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wubi {

enum class RtfAlignment { Left, Centre, Right, Justify };

// The character formatting of a stretch of text, plus the alignment of the
// paragraph it stands in (RTF keeps both as running state).
struct RtfFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;                 // \fsN; 24 is 12 points
    std::optional<std::uint32_t> colour; // 0x00BBGGRR; none: the view's own text colour
    RtfAlignment alignment = RtfAlignment::Left;

    bool operator==(const RtfFormat &) const = default;
};

// Text with one format. Paragraph and line breaks are "\n", tabs and table
// cells "\t". Text is UTF-8.
struct RtfRun {
    std::string text;
    RtfFormat format;

    bool operator==(const RtfRun &) const = default;
};

// A rich-text document as the rich-text view shows it: consecutive runs, no two
// neighbours with the same format. The window builds its rich-text document
// from the runs; a new paragraph starts after each "\n".
struct RtfDocument {
    std::vector<RtfRun> runs;

    std::string plainText() const;
    // Appends text, joining it to the last run when the format is the same.
    void append(std::string_view text, const RtfFormat &format);
};

// Reads RTF bytes into text and format runs. Handled: groups, \par \line \tab,
// \b \i \ul \ulnone \plain \fsN, the colour table with \cfN, \pard \ql \qc \qr \qj,
// \uN with the \ucN fallback count, \'hh bytes in the document's code page
// (\ansicpgN: 936 reads as GBK, with a character's two bytes decoded together;
// 65001 as UTF-8; anything else as Windows-1252), \bin, and the common symbols
// (\emdash, quotes, \~ …). Font tables, style sheets, document information,
// pictures, \* groups and other destinations are skipped, unknown control words
// ignored, so any RTF shows its text.
//
// Any bytes are safe: unbalanced braces, a truncated escape or binary garbage
// leave the text read so far; groups nested deeper than a fixed limit are read
// with the formatting of the deepest kept level. Reading stops where the
// outermost group closes. Nothing is returned only for bytes that do not start
// (after blanks or a UTF-8 byte-order mark) with "{\rtf".
std::optional<RtfDocument> readRtf(std::string_view bytes);

} // namespace wubi
