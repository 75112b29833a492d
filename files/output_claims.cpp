/*
 * Records which line writes which file and reports a second claim. claim asks identityOf for each
 * path's identity and looks it up in two maps, by folder and name and by the file's own inode;
 * both keep the claiming line's number.
 */
#include "files/output_claims.h"

#include "files/output_file.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvel
{

std::optional<OutputClaims::Identity> OutputClaims::identityOf(const std::string &path)
{
    // A name the system would cut at a NUL is refused when it is opened, and claims nothing.
    if (path.find('\0') != std::string::npos) {
        return std::nullopt;
    }

    struct stat file {
    };

    std::string target = path;
    std::optional<std::pair<dev_t, ino_t>> fileKey;
    if (::stat(path.c_str(), &file) == 0) {
        if (!S_ISREG(file.st_mode) || standardStreamOpenOn(file) >= 0) {
            return std::nullopt;
        }
        // Finds hard links: two names in different folders have different places but share this
        // key.
        fileKey.emplace(file.st_dev, file.st_ino);
        // The file a link names is the one replaced.
        if (char *resolved = ::realpath(path.c_str(), nullptr)) {
            // realpath allocates the result, so it is copied and freed; if it fails, the path
            // stays as given.
            target = resolved;
            std::free(resolved);
        }
    }
    const auto [folder, name] = splitPath(target);

    struct stat place {
    };

    if (name.empty() || ::stat(folder.c_str(), &place) != 0 || !S_ISDIR(place.st_mode)) {
        return std::nullopt;
    }
    return Identity{Place{place.st_dev, place.st_ino, name}, fileKey};
}

// Works in two passes: a clash returns before anything is recorded, so a refused line leaves no
// claims behind. Paths are compared with earlier calls' claims, not with each other.
std::optional<OutputClaims::Clash> OutputClaims::claim(const std::vector<std::string> &paths,
                                                       int line)
{
    std::vector<Identity> identities;
    for (const std::string &path : paths) {
        std::optional<Identity> identity = identityOf(path);
        if (!identity) {
            continue;
        }
        if (const auto found = m_places.find(identity->place); found != m_places.end()) {
            return Clash{path, found->second};
        }
        if (identity->file) {
            if (const auto found = m_files.find(*identity->file); found != m_files.end()) {
                return Clash{path, found->second};
            }
        }
        identities.push_back(std::move(*identity));
    }
    for (const Identity &identity : identities) {
        m_places.emplace(identity.place, line);
        if (identity.file) {
            m_files.emplace(*identity.file, line);
        }
    }
    return std::nullopt;
}

} // namespace zorvel
