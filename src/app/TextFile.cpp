/*
 * Reads a whole file as raw bytes and returns them as text; a file that cannot be opened gives no
 * value.
 */
#include "app/TextFile.h"

#include <fstream>
#include <sstream>

namespace wubi {

// The bytes pass through unchanged, so the result is exactly what the file holds.
std::string decodeText(std::string_view bytes) { return std::string(bytes); }

std::optional<std::string> readTextFile(const std::string &path) {
    // Binary mode keeps line ends and every byte as they are on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return decodeText(out.str());
}

} // namespace wubi
