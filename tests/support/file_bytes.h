#pragma once

// The whole contents of a file the tests read back: a picture, a trace, a sheet.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zorvel::test
{

inline std::string contentsOf(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace zorvel::test
