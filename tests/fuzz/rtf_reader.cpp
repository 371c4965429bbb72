// SPDX-License-Identifier: GPL-3.0-or-later
// The about document as any RTF writer, or a damaged file, may leave it.

#include "FuzzSupport.h"

#include "about/RtfReader.h"

#include <cstdint>

using namespace wubi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const auto doc = readRtf(bytes);
    if (!doc)
        return 0;
    std::string joined;
    for (std::size_t i = 0; i < doc->runs.size(); ++i) {
        const RtfRun &run = doc->runs[i];
        FUZZ_CHECK(!run.text.empty());
        FUZZ_CHECK(fuzz::isStrictUtf8(run.text));
        FUZZ_CHECK(run.format.halfPoints > 0 && run.format.halfPoints <= 3276);
        FUZZ_CHECK(!run.format.colour || *run.format.colour <= 0xFFFFFF);
        if (i > 0)
            FUZZ_CHECK(!(doc->runs[i - 1].format == run.format));
        joined += run.text;
    }
    FUZZ_CHECK(doc->plainText() == joined);
    // The text never outgrows the bytes by more than one character per byte.
    FUZZ_CHECK(fuzz::charCount(joined) <= bytes.size());
    return 0;
}
