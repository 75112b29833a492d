#include "files/output_claims.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvel
{
namespace
{

// Whether standard output or standard error is open for writing on `file`: an output there is
// written into the stream (see OutputFile).
bool isStandardStream(const struct stat &file)
{
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat open {
        };

        const int flags = ::fcntl(stream, F_GETFL);
        if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && ::fstat(stream, &open) == 0 &&
            open.st_dev == file.st_dev && open.st_ino == file.st_ino) {
            return true;
        }
    }
    return false;
}

} // namespace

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
        if (!S_ISREG(file.st_mode) || isStandardStream(file)) {
            return std::nullopt;
        }
        fileKey.emplace(file.st_dev, file.st_ino);
        // The file a link names is the one replaced.
        if (char *resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

    struct stat place {
    };

    if (name.empty() || ::stat(folder.c_str(), &place) != 0 || !S_ISDIR(place.st_mode)) {
        return std::nullopt;
    }
    return Identity{Place{place.st_dev, place.st_ino, name}, fileKey};
}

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
