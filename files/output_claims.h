#pragma once

// The files the outputs of a batch's lines will become, so that no line writes a file that an
// earlier line wrote: each output is known by its folder (device and inode) and its name there,
// its links followed, for a file that does not exist yet too, and an existing file by its own
// device and inode as well. A device, a pipe and the file of a standard stream are written into,
// never replaced, and are not claimed.

#include <compare>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace zorvel
{

class OutputClaims
{
public:
    // An output already claimed by an earlier line.
    struct Clash {
        std::string path; // the output as this line names it
        int line;         // the earlier line that names the same file
    };

    // The first of `paths` that names a file an earlier line claimed; else every one of them is
    // claimed for `line` and nothing is returned. A path whose folder does not exist, or with a
    // NUL in it, claims nothing: it cannot be written.
    std::optional<Clash> claim(const std::vector<std::string> &paths, int line);

private:
    struct Place {
        dev_t device;
        ino_t folder;
        std::string name;
        auto operator<=>(const Place &) const = default;
    };

    struct Identity {
        Place place;
        std::optional<std::pair<dev_t, ino_t>> file; // an existing regular file's
    };

    static std::optional<Identity> identityOf(const std::string &path);

    std::map<Place, int> m_places;
    std::map<std::pair<dev_t, ino_t>, int> m_files;
};

} // namespace zorvel
