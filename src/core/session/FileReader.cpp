// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/FileReader.h"

#include "text/TextFile.h"

namespace wubi {

// Each reader only resolves the name through pathOf and hands the path to the matching text-file
// helper.
std::optional<std::string> AppFolderFiles::readText(std::string_view file) {
    return readTextFile(pathOf(file));
}

std::optional<std::string> AppFolderFiles::readTextStart(std::string_view file,
                                                         std::size_t maxChars) {
    return readTextFileStart(pathOf(file), maxChars);
}

std::optional<std::string> AppFolderFiles::readBytes(std::string_view file) {
    return readFileBytes(pathOf(file));
}

// A name starting with '/' is taken as a whole path. Any other name is joined to the folder, so
// "option.txt" in folder "/a" reads "/a/option.txt".
std::string AppFolderFiles::pathOf(std::string_view file) const {
    if (file.starts_with('/'))
        return std::string(file);
    return folder_ + '/' + std::string(file);
}

} // namespace wubi
