// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/RtfReader.h"

#include "text/TextFile.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>

namespace wubi {

// The runs' texts joined in order, with every format dropped.
std::string RtfDocument::plainText() const {
    std::string text;
    for (const RtfRun &run : runs)
        text += run.text;
    return text;
}

// Empty text adds nothing, so no run is ever empty; text in the same format as the last run
// extends it, so appending "a" then "b" in one format gives a single run "ab".
void RtfDocument::append(std::string_view text, const RtfFormat &format) {
    if (text.empty())
        return;
    if (!runs.empty() && runs.back().format == format)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), format});
}

namespace {

// Deeper groups share the state of the deepest kept one; the reader keeps a
// state per level, so a file of nothing but "{" must not grow it without end.
constexpr std::size_t kMaxDepth = 256;
// No real control word is longer; longer letter runs are read and ignored.
constexpr std::size_t kMaxWordLength = 32;
// A numeric parameter: 32 bits on every target, so what a 64-bit build
// tests holds for a 32-bit one. Larger numbers saturate at kMaxParameter.
using Parameter = std::int32_t;
// Saturating below the 32-bit limit means the check in controlWord never overflows: after
// "100000000" a further digit makes the value 1'000'000'000, and later digits keep it there.
constexpr Parameter kMaxParameter = 1'000'000'000;

// Text gathers document runs, ColourTable fills the colour list, and Skipped drops everything
// until its group closes.
enum class Destination { Text, ColourTable, Skipped };

// Each group starts as a copy of its parent's state and loses it on closing, so a format set
// inside braces ends at the closing brace.
struct GroupState {
    RtfFormat format;
    int unicodeSkip = 1; // \ucN: fallback characters after each \uN
    Destination destination = Destination::Text;
};

// Destinations whose content is not document text. Groups starting with \* are
// skipped as well, whatever their word.
const std::unordered_set<std::string_view> &skippedDestinations() {
    // Built once, on the first call, and shared by every later read.
    static const std::unordered_set<std::string_view> words = {
        "fonttbl",
        "stylesheet",
        "info",
        "pict",
        "object",
        "objdata",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "fldinst",
        "themedata",
        "datastore",
        "listtable",
        "listoverridetable",
        "rsidtbl",
        "generator",
        "xmlnstbl",
        "revtbl",
        "filetbl",
        "pgdsctbl",
        "latentstyles",
        "colorschememapping",
        "shpinst",
        "nonshppict",
        "annotation",
        "atnid",
        "atnauthor",
        "bkmkstart",
        "bkmkend",
        "template",
        "userprops",
        "docvar",
        "xe",
        "tc",
        "txe",
        "rxe",
        "ftnsep",
        "ftnsepc",
        "ftncn",
        "aftnsep",
        "aftnsepc",
        "aftncn",
        "background",
        "mmathPr",
        "sp",
        "sn",
        "sv",
        "private",
        "objclass",
        "title",
        "author",
        "operator",
        "subject",
        "keywords",
        "comment",
        "doccomm",
        "company",
        "manager",
        "category",
        "hlinkbase",
        "wgrffmtfilter",
        "panose",
        "falt",
        "fname",
    };
    return words;
}

// Windows-1252 in 0x80..0x9F; the five unassigned bytes keep their Latin-1 value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// ASCII letters only, so the result never depends on the locale.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// -1 marks a character that is not a hex digit, which the \'hh handling treats as a broken escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the input once from start to end: groups push and pop states on stack_, control words
// change the top state, and text bytes wait in pending_ until some group, word or symbol flushes
// them into doc_ in the format of the moment.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    RtfDocument read() {
        // Reading stops at the end of the input or once the outermost group has closed, whichever
        // comes first.
        while (pos_ < in_.size() && !finished_) {
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                openGroup();
            } else if (c == '}') {
                ++pos_;
                closeGroup();
            } else if (c == '\\') {
                ++pos_;
                controlSequence();
            } else {
                ++pos_;
                // Line ends are layout of the file, not text; other control bytes are garbage.
                if (c == '\t' || static_cast<unsigned char>(c) >= 0x20)
                    textByte(static_cast<unsigned char>(c));
            }
        }
        // Bytes still waiting are decoded before the end, and a high surrogate still waiting for
        // its low half becomes U+FFFD.
        flush();
        dropLoneSurrogate();
        return std::move(doc_);
    }

private:
    // Needs a non-empty stack; each caller checks stack_ or inText() first.
    GroupState &state() { return stack_.back(); }
    bool inText() const {
        return !stack_.empty() && stack_.back().destination == Destination::Text;
    }

    void openGroup() {
        flush();
        skipChars_ = 0;
        if (stack_.empty()) {
            stack_.emplace_back();
        } else if (stack_.size() < kMaxDepth) {
            stack_.push_back(stack_.back());
        } else {
            // Past kMaxDepth levels are only counted; the deeper groups keep using the deepest
            // kept state.
            ++overflow_;
        }
    }

    // Counted levels close before any kept one, so after 258 opens (256 kept, 2 counted) the first
    // two closes pop nothing and the third pops a kept state.
    void closeGroup() {
        flush();
        skipChars_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.empty())
            return;
        stack_.pop_back();
        // Whatever follows the document's outermost group is not part of it.
        if (stack_.empty())
            finished_ = true;
    }

    // A letter starts a control word; any other character is a one-character control symbol.
    void controlSequence() {
        if (pos_ >= in_.size())
            return; // a lone backslash at the end
        const char c = in_[pos_];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++pos_;
        // \'b0 gives the byte 0xB0 in the document's code page; in "\'4z" only the 4 is dropped
        // and z is read as text, and in "\'g" nothing after the quote is dropped.
        if (c == '\'') {
            const int high = pos_ < in_.size() ? hexValue(in_[pos_]) : -1;
            const int low = high >= 0 && pos_ + 1 < in_.size() ? hexValue(in_[pos_ + 1]) : -1;
            if (high < 0 || low < 0) {
                pos_ += high >= 0 ? 1 : 0; // a broken escape: drop what there is of it
                return;
            }
            pos_ += 2;
            textByte(static_cast<unsigned char>(high * 16 + low));
            return;
        }
        // Control symbols before the first group have no state to act on and are ignored.
        if (stack_.empty())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            textByte(static_cast<unsigned char>(c));
            break;
        // \* skips the current group whatever destination word follows it.
        case '*':
            state().destination = Destination::Skipped;
            break;
        case '\r':
        case '\n':
            symbol(U'\n');
            break;
        case '~':
            symbol(U'\u00A0');
            break;
        case '_':
            symbol(U'\u2011');
            break;
        // Passing 0 still uses up one fallback character, but shows nothing.
        case '-': // optional hyphen: not shown
            symbol(0);
            break;
        default: // \: \| and unknown symbols
            break;
        }
    }

    // Reads the letters, an optional sign and digits, and one delimiting space; the word view is
    // cut at kMaxWordLength + 1 letters, so an overlong letter run matches no known word.
    void controlWord() {
        const std::size_t start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_]))
            ++pos_;
        const std::string_view word = in_.substr(start, std::min(pos_ - start, kMaxWordLength + 1));
        bool hasParameter = false;
        Parameter parameter = 0;
        bool negative = false;
        // The minus belongs to the parameter only when a digit follows it; otherwise it stays in
        // the input and is read as text.
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            hasParameter = true;
            const int digit = in_[pos_] - '0';
            parameter =
                parameter > (kMaxParameter - digit) / 10 ? kMaxParameter : parameter * 10 + digit;
            ++pos_;
        }
        if (negative)
            parameter = -parameter;
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_; // the delimiter space belongs to the word
        // \bin is handled before the stack check, so its data is skipped even outside any group; a
        // negative or missing count skips nothing, and a count past the end stops at the end.
        if (word == "bin") {
            // Binary data is skipped by its count in any destination.
            const auto count = static_cast<std::size_t>(std::max<Parameter>(0, parameter));
            pos_ += std::min(count, in_.size() - pos_);
            return;
        }
        if (!stack_.empty())
            handleWord(word, hasParameter, parameter);
    }

    void handleWord(std::string_view word, bool hasParameter, Parameter parameter) {
        GroupState &s = state();
        if (s.destination == Destination::Skipped)
            return;
        if (skippedDestinations().count(word)) {
            flush();
            s.destination = Destination::Skipped;
            return;
        }
        if (word == "colortbl") {
            flush();
            s.destination = Destination::ColourTable;
            // A new \colortbl replaces any colours read before, and the first entry starts empty.
            colours_.clear();
            startColour();
            return;
        }
        if (s.destination == Destination::ColourTable) {
            // Components are clamped, so \red300 gives 255 and \red-5 gives 0.
            const int value = std::clamp<Parameter>(parameter, 0, 255);
            if (word == "red")
                red_ = value, colourGiven_ = true;
            else if (word == "green")
                green_ = value, colourGiven_ = true;
            else if (word == "blue")
                blue_ = value, colourGiven_ = true;
            return;
        }
        // A control word after \uN counts as one of its fallback characters.
        if (skipChars_ > 0) {
            // The skipped word has no effect at all, not even a format change.
            --skipChars_;
            return;
        }
        flush();
        // A word without a parameter or with a non-zero one turns its property on: \b and \b1 set
        // bold, \b0 clears it.
        const bool on = !hasParameter || parameter != 0;
        RtfFormat &f = s.format;
        if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row")
            append("\n");
        else if (word == "tab" || word == "cell" || word == "nestcell")
            append("\t");
        else if (word == "b")
            f.bold = on;
        else if (word == "i")
            f.italic = on;
        else if (word == "ulnone")
            f.underline = false;
        else if (word.substr(0, 2) == "ul" && word != "ulc")
            f.underline = on; // \ul and its dotted, double, wavy … kinds
        else if (word == "fs")
            f.halfPoints = parameter > 0 ? std::min<Parameter>(parameter, 3276) : 24;
        else if (word == "cf")
            f.colour = parameter > 0 && static_cast<std::size_t>(parameter) < colours_.size()
                           ? colours_[static_cast<std::size_t>(parameter)]
                           : std::nullopt;
        else if (word == "plain")
            f = RtfFormat{false, false, false, 24, std::nullopt, f.alignment};
        else if (word == "pard")
            f.alignment = RtfAlignment::Left;
        else if (word == "ql")
            f.alignment = RtfAlignment::Left;
        else if (word == "qc")
            f.alignment = RtfAlignment::Centre;
        else if (word == "qr")
            f.alignment = RtfAlignment::Right;
        else if (word == "qj" || word == "qd")
            f.alignment = RtfAlignment::Justify;
        else if (word == "uc")
            s.unicodeSkip = hasParameter ? std::clamp<Parameter>(parameter, 0, 16) : 1;
        else if (word == "u" && hasParameter)
            unicode(parameter);
        else if (word == "ansicpg" && hasParameter)
            codePage_ = parameter;
        else if (word == "ansi" || word == "mac" || word == "pc" || word == "pca")
            codePage_ = 1252;
        else if (word == "emdash")
            emit(U'\u2014');
        else if (word == "endash")
            emit(U'\u2013');
        else if (word == "bullet")
            emit(U'\u2022');
        else if (word == "lquote")
            emit(U'\u2018');
        else if (word == "rquote")
            emit(U'\u2019');
        else if (word == "ldblquote")
            emit(U'\u201C');
        else if (word == "rdblquote")
            emit(U'\u201D');
        else if (word == "emspace")
            emit(U'\u2003');
        else if (word == "enspace")
            emit(U'\u2002');
        else if (word == "qmspace")
            emit(U'\u2005');
        // Every other word (fonts, spacing, page layout …) changes nothing shown.
    }

    // \uN: a signed 16-bit value, negative for the upper half.
    void unicode(Parameter value) {
        if (value < 0)
            value += 65536;
        // Values still negative after the shift, or beyond the last code point, show as U+FFFD.
        if (value < 0 || value > 0x10FFFF)
            value = 0xFFFD;
        const auto c = static_cast<char32_t>(value);
        if (c >= 0xD800 && c <= 0xDBFF) {
            dropLoneSurrogate();
            highSurrogate_ = c;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            if (highSurrogate_) {
                // 0xD800 followed by 0xDC00 joins to 0x10000.
                const char32_t joined = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00);
                highSurrogate_ = 0;
                append(utf8::encode(joined));
            } else {
                append(utf8::encode(U'\uFFFD'));
            }
        } else {
            append(utf8::encode(c));
        }
        skipChars_ = state().unicodeSkip;
    }

    // A symbol word or control symbol: counts against the \uN fallback like any
    // character; 0 shows nothing.
    void symbol(char32_t c) {
        // Outside document text nothing is shown and the fallback count is left as it is.
        if (!inText())
            return;
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        flush();
        if (c != 0)
            append(utf8::encode(c));
    }

    // Used by the named symbol words, for which handleWord has already used up any fallback count,
    // so nothing is skipped here.
    void emit(char32_t c) { append(utf8::encode(c)); }

    // One byte of text in the document's code page (a plain character or \'hh).
    void textByte(unsigned char b) {
        // Bytes before the first group belong to no destination and are dropped.
        if (stack_.empty())
            return;
        switch (state().destination) {
        case Destination::Skipped:
            return;
        case Destination::ColourTable:
            // A semicolon ends an entry, packed as 0x00BBGGRR, so "\red255\green0\blue0;" gives
            // 0x000000FF; an entry with no component words, as in a leading ";", is stored as no
            // colour.
            if (b == ';') {
                colours_.push_back(colourGiven_ ? std::optional<std::uint32_t>(
                                                      static_cast<std::uint32_t>(blue_) << 16 |
                                                      static_cast<std::uint32_t>(green_) << 8 |
                                                      static_cast<std::uint32_t>(red_))
                                                : std::nullopt);
                startColour();
            }
            return;
        case Destination::Text:
            break;
        }
        // Each byte counts as one fallback character.
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        // Collected, so that the two bytes of a GBK character decode together.
        pending_.push_back(static_cast<char>(b));
    }

    // Resets the components before each entry, so one entry's values never carry into the next.
    void startColour() {
        red_ = green_ = blue_ = 0;
        colourGiven_ = false;
    }

    // Decoding happens only here, so a multi-byte character split by nothing but plain bytes stays
    // whole, and the bytes take the format in force before the word or group that triggered the
    // flush.
    void flush() {
        if (pending_.empty())
            return;
        std::string text = decode(pending_);
        pending_.clear();
        append(text);
    }

    // Code pages 936, 54936 and 20936 decode as GBK and 65001 through decodeText; any other page
    // maps bytes 0x80..0x9F through kCp1252High and every other byte to the code point of equal
    // value.
    std::string decode(std::string_view bytes) const {
        if (codePage_ == 936 || codePage_ == 54936 || codePage_ == 20936)
            return decodeGbk(bytes);
        if (codePage_ == 65001)
            return decodeText(bytes);
        std::string out;
        for (const char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            out +=
                utf8::encode(b >= 0x80 && b < 0xA0 ? char32_t(kCp1252High[b - 0x80]) : char32_t(b));
        }
        return out;
    }

    // Text outside the Text destination is dropped; a waiting high surrogate is resolved first so
    // U+FFFD lands before the new text, not after it.
    void append(std::string_view text) {
        if (!inText())
            return;
        dropLoneSurrogate();
        doc_.append(text, state().format);
    }

    // A high surrogate not followed by its low half shows as U+FFFD.
    void dropLoneSurrogate() {
        // With no waiting surrogate this does nothing; outside document text the surrogate is
        // forgotten without a mark.
        if (!highSurrogate_)
            return;
        highSurrogate_ = 0;
        if (inText())
            doc_.append(utf8::encode(U'\uFFFD'), state().format);
    }

    // A view of the caller's bytes, which must outlive the Reader.
    std::string_view in_;
    std::size_t pos_ = 0;
    bool finished_ = false;
    std::vector<GroupState> stack_;
    std::size_t overflow_ = 0; // levels opened past kMaxDepth
    std::string pending_;      // text bytes not yet decoded
    // Stays 1252 until \ansicpg or a charset word changes it.
    Parameter codePage_ = 1252;
    int skipChars_ = 0; // \uN fallback characters still to skip
    char32_t highSurrogate_ = 0;
    std::vector<std::optional<std::uint32_t>> colours_;
    // Components of the colour-table entry being read, written on its semicolon.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourGiven_ = false;
    RtfDocument doc_;
};

} // namespace

// Yields no document unless the bytes, after an optional UTF-8 byte order mark and leading blanks
// or line ends, start with "{\rtf"; past that check a document is always returned, however broken
// the rest is.
std::optional<RtfDocument> readRtf(std::string_view bytes) {
    std::string_view rest = bytes;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\r' ||
                             rest.front() == '\n'))
        rest.remove_prefix(1);
    if (rest.substr(0, 5) != "{\\rtf")
        return std::nullopt;
    return Reader(rest).read();
}

} // namespace wubi
