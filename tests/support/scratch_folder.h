#pragma once

// A folder of the test's own under the system's temporary folder, made fresh by mkdtemp (so no
// other process can have made it, or a link in its place) and removed, with all that is in it,
// when the value goes. A fixture holds one as a member, so that each test starts from an empty
// folder.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

namespace zorvel::test
{

class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvel-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        m_path = pattern;
    }

    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }

    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

    // The path of `name` in the folder, as text.
    std::string file(std::string_view name) const { return (m_path / name).string(); }

    std::string string() const { return m_path.string(); }

    // The names of the entries in the folder (hidden ones too), as raw bytes.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const std::filesystem::directory_entry &entry :
             std::filesystem::directory_iterator(m_path)) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }

private:
    std::filesystem::path m_path;
};

} // namespace zorvel::test
