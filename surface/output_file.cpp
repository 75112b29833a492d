/*
 * Replaces a file only once all its new bytes are written. Opening creates a temporary sibling;
 * committing writes it, closes it and renames it over the target; discarding, which the destructor
 * also does, removes what was not committed. A target that exists but is not a regular file is
 * written directly instead. Names of open temporaries sit in a global table, from which the signal
 * handler, once installed, removes the files before the process ends. Failures come back as text,
 * success as an empty optional.
 */
#include "surface/output_file.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvel
{
namespace
{

// The temporary files open now, for the interrupt handler: the names are the outputs' own
// strings, which stay put while they are listed (an output is neither copied nor moved).
constexpr std::size_t kMostOpenTemporaries = 16;
// Atomic because the handler can run between any two steps of the code that changes them; null
// marks a free slot.
std::atomic<const char *> g_openTemporaries[kMostOpenTemporaries];

void listTemporary(const char *name)
{
    for (std::atomic<const char *> &slot : g_openTemporaries) {
        const char *empty = nullptr;
        if (slot.compare_exchange_strong(empty, name)) {
            return;
        }
    }
}

void unlistTemporary(const char *name)
{
    // Compares addresses, not text, so the name has to be the very pointer that was listed.
    for (std::atomic<const char *> &slot : g_openTemporaries) {
        const char *listed = name;
        if (slot.compare_exchange_strong(listed, nullptr)) {
            return;
        }
    }
}

// Keeps to calls that POSIX allows in a signal handler. With the default action restored, raising
// the signal again ends the process as killed by that signal, which its parent can see.
extern "C" void removeTemporariesAndEnd(int signal)
{
    for (std::atomic<const char *> &slot : g_openTemporaries) {
        if (const char *name = slot.load()) {
            ::unlink(name);
        }
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

std::string reasonOf(int error)
{
    return std::strerror(error);
}

// The folder a path lies in, as a prefix to put a sibling's name after: "" for a bare name.
std::string folderPrefix(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

std::string printableName(std::string_view name)
{
    std::string printable(name);
    for (char &c : printable) {
        // The cast keeps UTF-8 bytes from 0x80 up, which a signed char would hold as negative, out
        // of the control range.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return printable;
}

void removeTemporariesOnInterrupt()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {
        };

        // A signal already ignored, as SIGHUP is under nohup, stays ignored.
        if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) {
            continue;
        }
        action = {};
        action.sa_handler = removeTemporariesAndEnd;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

std::optional<std::string> writeWhole(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return reasonOf(errno);
        }
        // A write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

OutputFile::~OutputFile()
{
    discard();
}

void OutputFile::discard()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    // Unlinked before it is unlisted, so that an interrupt in between still finds the name.
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        unlistTemporary(m_temporary.c_str());
        m_temporary.clear();
    }
}

std::optional<std::string> OutputFile::open(const std::string &path)
{
    discard();
    m_name = printableName(path);
    const std::string &name = m_name;
    if (path.empty()) {
        return "cannot write to an empty file name";
    }
    m_target = path;

    struct stat existing {
    };

    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        return "cannot write " + name + ": " + reasonOf(EISDIR);
    }
    // Renaming over a device or pipe would put a plain file in its place, so it is opened as it
    // is; the temporary name stays empty, and commit then skips the rename.
    if (exists && !S_ISREG(existing.st_mode)) {
        m_descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (m_descriptor < 0) {
            return "cannot write " + name + ": " + reasonOf(errno);
        }
        return std::nullopt;
    }
    // A link is followed, so that the file it names is replaced and the link itself stays.
    if (exists) {
        if (char *resolved = ::realpath(path.c_str(), nullptr)) {
            m_target = resolved;
            std::free(resolved);
        }
    }
    // A new file gets 0666 less the umask, as any file the tool creates would; one that replaces
    // a file keeps that file's permissions.
    const std::string prefix = folderPrefix(m_target) + ".zorvel-";
    const unsigned long seed = static_cast<unsigned long>(::getpid()) * 2654435761ul ^
                               reinterpret_cast<std::uintptr_t>(this);
    int error = 0;
    for (unsigned long attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = prefix;
        unsigned long bits = seed + attempt * 40503ul;
        for (int i = 0; i < 6; ++i, bits /= 36) {
            candidate += "0123456789abcdefghijklmnopqrstuvwxyz"[bits % 36];
        }
        // O_EXCL refuses a name already taken, and the next attempt tries another. A replacement
        // starts at 0600, open to its owner alone, until the old file's permissions are set below.
        m_descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              exists ? 0600 : 0666);
        if (m_descriptor >= 0) {
            m_temporary = std::move(candidate);
            // Listed after the move, since moving a short string changes the address of its
            // characters.
            listTemporary(m_temporary.c_str());
            break;
        }
        error = errno;
        if (error != EEXIST) {
            break;
        }
    }
    if (m_descriptor < 0) {
        return "cannot write " + name + ": " + reasonOf(error);
    }
    if (exists && ::fchmod(m_descriptor, existing.st_mode & 07777) != 0) {
        // Saved first, because the close and unlink in discard can overwrite errno.
        const int failed = errno;
        discard();
        return "cannot write " + name + ": " + reasonOf(failed);
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::commit(std::string_view bytes)
{
    const std::string &name = m_name;
    if (m_descriptor < 0) {
        return "cannot write " + name + ": the file is not open";
    }
    if (std::optional<std::string> failed = writeWhole(m_descriptor, bytes)) {
        discard();
        return "cannot write " + name + ": " + *failed;
    }
    // A file system may report a failed write only when the file is closed.
    const int descriptor = m_descriptor;
    // Cleared before the close, so that discard, after a failed close, does not close the same
    // number again.
    m_descriptor = -1;
    if (::close(descriptor) != 0) {
        const int failed = errno;
        discard();
        return "cannot write " + name + ": " + reasonOf(failed);
    }
    if (!m_temporary.empty()) {
        // The temporary was made in the target's own folder because rename cannot cross file
        // systems; it replaces the target in one step.
        if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
            const int failed = errno;
            discard();
            return "cannot write " + name + ": " + reasonOf(failed);
        }
        unlistTemporary(m_temporary.c_str());
        m_temporary.clear();
    }
    return std::nullopt;
}

} // namespace zorvel
