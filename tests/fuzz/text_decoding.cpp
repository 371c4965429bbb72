// SPDX-License-Identifier: GPL-3.0-or-later
// A data or article file of any encoding: the UTF-8/GBK detection, the
// decoders, the full-width conversion of the learner's own article and the
// bounded read of a chosen file.

#include "FuzzSupport.h"

#include "articletest/ArticleSources.h"
#include "text/TextFile.h"
#include "text/Utf8.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace wubi;
using fuzz::isStrictUtf8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    const std::string text = decodeText(bytes);
    FUZZ_CHECK(isStrictUtf8(text));
    // Valid UTF-8 without a byte-order mark is taken as it is.
    if (isStrictUtf8(bytes) && bytes.substr(0, 3) != "\xEF\xBB\xBF")
        FUZZ_CHECK(text == bytes);

    const std::string gbk = decodeGbk(bytes);
    FUZZ_CHECK(isStrictUtf8(gbk));

    // The code-point view of decoded text encodes back to the same bytes.
    const std::u32string chars = utf8::decode(text);
    FUZZ_CHECK(utf8::encode(chars) == text);

    const std::u32string wide = toFullWidth(chars);
    FUZZ_CHECK(wide.size() == chars.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        FUZZ_CHECK(wide[i] < 0x20 || wide[i] > 0x7E);
        if (chars[i] < 0x20 || chars[i] > 0x7E)
            FUZZ_CHECK(wide[i] == chars[i]);
    }
    FUZZ_CHECK(isStrictUtf8(utf8::encode(wide)));

    // Lone bytes decode without ever stopping the read.
    const std::u32string raw = utf8::decode(bytes);
    FUZZ_CHECK(raw.size() <= bytes.size());

    // The chosen-file read: at most the asked characters, still UTF-8.
    static const std::string path = "/tmp/wubi-fuzz-text-" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::size_t maxChars = size ? data[0] % 16 : 0;
    const auto start = readTextFileStart(path, maxChars);
    FUZZ_CHECK(start.has_value());
    FUZZ_CHECK(isStrictUtf8(*start));
    FUZZ_CHECK(fuzz::charCount(*start) <= maxChars);
    const auto whole = readTextFile(path);
    FUZZ_CHECK(whole && *whole == text);
    return 0;
}
