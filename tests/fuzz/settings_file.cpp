// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as the learner or an editor may leave it: any bytes.

#include "FuzzSupport.h"

#include "settings/SettingsFile.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace wubi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const WubiVersion whole = parseEditionLine(bytes);
    FUZZ_CHECK(whole == WubiVersion::V86 || whole == WubiVersion::V98);

    // The file read takes the first line only, whatever follows it.
    static const std::string path = "/tmp/wubi-fuzz-option-" + std::to_string(::getpid()) + ".txt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const WubiVersion read = SettingsFile(path).read();
    const std::string_view firstLine = bytes.substr(0, bytes.find('\n'));
    // A first line longer than any number a person writes is no edition.
    const WubiVersion expected = firstLine.size() > SettingsFile::kFirstLineLimit
                                     ? WubiVersion::V86
                                     : parseEditionLine(firstLine);
    FUZZ_CHECK(read == expected);

    // A missing own file falls back to the shipped one.
    FUZZ_CHECK(SettingsFile(path + ".missing", path).read() == read);
    return 0;
}
