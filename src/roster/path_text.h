#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace corvane {

// Paths are UTF-8 inside the program. std::filesystem reads a plain string
// in the ANSI code page on Windows, so a path crosses into it and back
// through these two: on POSIX they copy the bytes as they are.
inline std::filesystem::path pathOf(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string textOf(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

}  // namespace corvane
