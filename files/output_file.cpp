#include "files/output_file.h"

#include "text/printable_name.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <initializer_list>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zorvel
{
namespace
{

// The named temporary files now, for the signal handler: each is an output's own record of its
// folder and name, which stays put while it is listed (an output is neither copied nor moved). A
// name is listed before the file is made and unlisted only once it is gone or renamed, so that
// there is no moment at which a file of the program's exists and the handler does not know it.
constexpr std::size_t kMostOpenTemporaries = 16;
std::atomic<const OutputFile::Temporary *> g_openTemporaries[kMostOpenTemporaries];

void listTemporary(const OutputFile::Temporary *temporary)
{
    for (std::atomic<const OutputFile::Temporary *> &slot : g_openTemporaries) {
        const OutputFile::Temporary *empty = nullptr;
        if (slot.compare_exchange_strong(empty, temporary)) {
            return;
        }
    }
}

void unlistTemporary(const OutputFile::Temporary *temporary)
{
    for (std::atomic<const OutputFile::Temporary *> &slot : g_openTemporaries) {
        const OutputFile::Temporary *listed = temporary;
        if (slot.compare_exchange_strong(listed, nullptr)) {
            return;
        }
    }
}

extern "C" void removeTemporariesAndEnd(int signal)
{
    removeNamedTemporaries();
    // Delivered again once the handler returns, now to end the process as it would have.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The signals whose default is to end the process, and that a handler can catch.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                                  SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};

// Installs `handler` for `signal` unless the process was started to ignore it or something
// installed a handler of its own.
void handleIfDefault(int signal, void (*handler)(int))
{
    struct sigaction action {
    };

    if (::sigaction(signal, nullptr, &action) != 0 || action.sa_handler != SIG_DFL ||
        (action.sa_flags & SA_SIGINFO) != 0) {
        return;
    }
    action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

std::atomic<bool> g_ranOutOfResources{false};

// The reason of a failed call, noting whether it was the process or the system running out.
std::string reasonOf(int error)
{
    g_ranOutOfResources = error == EMFILE || error == ENFILE || error == ENOMEM;
    return std::strerror(error);
}

// Bits to spell a temporary file's name with, different in every process and every call.
std::uint64_t freshBits()
{
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) {
        return bits;
    }
    static std::atomic<std::uint64_t> calls{0};
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (static_cast<std::uint64_t>(::getpid()) * 2654435761u) ^
           static_cast<std::uint64_t>(now.tv_nsec) ^ (++calls << 40);
}

// Whether a file without a name can be given one later: through its descriptor's entry in /proc.
bool canNameUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

std::string unnamedPathOf(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}

} // namespace

int standardStreamOpenOn(const struct stat &file)
{
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat open {
        };

        const int flags = ::fcntl(stream, F_GETFL);
        if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && ::fstat(stream, &open) == 0 &&
            open.st_dev == file.st_dev && open.st_ino == file.st_ino) {
            return stream;
        }
    }
    return -1;
}

std::pair<std::string, std::string> splitPath(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

void removeNamedTemporaries()
{
    for (std::atomic<const OutputFile::Temporary *> &slot : g_openTemporaries) {
        if (const OutputFile::Temporary *temporary = slot.load()) {
            ::unlinkat(temporary->folder, temporary->name, 0);
        }
    }
}

bool outputsRanOutOfResources()
{
    return g_ranOutOfResources;
}

void removeTemporariesOnInterrupt()
{
    for (const int signal : kEndingSignals) {
        handleIfDefault(signal, removeTemporariesAndEnd);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        handleIfDefault(signal, removeTemporariesAndEnd);
    }
    for (const int signal : {SIGPIPE, SIGXFSZ}) {
        handleIfDefault(signal, SIG_IGN);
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
    if (m_temporary.name[0] != '\0') {
        ::unlinkat(m_folder, m_temporary.name, 0);
        unlistTemporary(&m_temporary);
        m_temporary.name[0] = '\0';
    }
    if (m_folder >= 0) {
        ::close(m_folder);
        m_folder = -1;
    }
    m_straight = false;
    m_replaces = false;
}

int OutputFile::nameTemporary(unsigned mode)
{
    const bool unnamed = m_descriptor >= 0;
    const std::string unnamedPath = unnamedPathOf(m_descriptor);
    m_temporary.folder = m_folder;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        char candidate[sizeof m_temporary.name] = ".zorvel-";
        std::uint64_t bits = freshBits();
        for (std::size_t i = 8; i < 14; ++i, bits /= 36) {
            candidate[i] = "0123456789abcdefghijklmnopqrstuvwxyz"[bits % 36];
        }
        std::memcpy(m_temporary.name, candidate, sizeof candidate);
        listTemporary(&m_temporary);
        if (unnamed) {
            if (::linkat(AT_FDCWD, unnamedPath.c_str(), m_folder, m_temporary.name,
                         AT_SYMLINK_FOLLOW) == 0) {
                return 0;
            }
        } else {
            m_descriptor =
                ::openat(m_folder, m_temporary.name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                         static_cast<mode_t>(mode));
            if (m_descriptor >= 0) {
                return 0;
            }
        }
        error = errno;
        unlistTemporary(&m_temporary);
        m_temporary.name[0] = '\0';
    }
    return error;
}

std::string OutputFile::failure(std::string_view reason) const
{
    std::string said;
    const std::string_view text = m_words.cannotWrite;
    const std::string_view parts[] = {m_name, reason};
    std::size_t part = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "{}") == 0 && part < std::size(parts)) {
            said += parts[part++];
            ++i;
        } else {
            said += text[i];
        }
    }
    return said;
}

std::string OutputFile::failure(int error) const
{
    return failure(reasonOf(error));
}

std::optional<std::string> OutputFile::open(const std::string &path, Waiting waiting)
{
    discard();
    g_ranOutOfResources = false;
    m_name = printableName(path);
    if (path.empty()) {
        return m_words.emptyName;
    }
    // The system reads a name up to its first NUL: the file made would be another than the one
    // named, and might be one that another output writes.
    if (path.find('\0') != std::string::npos) {
        return failure(m_words.nulInName);
    }

    struct stat existing {
    };

    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (!exists) {
        // A link that names no file (or a loop of links) is refused: replacing it with a file would
        // lose the link, and following it would write wherever it points.
        const int missing = errno;

        struct stat link {
        };

        if (missing != ENOENT) {
            return failure(missing);
        }
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            return failure(m_words.danglingLink);
        }
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        return failure(EISDIR);
    }
    if (exists) {
        // An output on the file standard output or standard error is open for writing on goes
        // into the stream, after what it already holds, and is never renamed over it.
        const int stream = standardStreamOpenOn(existing);
        m_descriptor = stream < 0 ? -1 : ::fcntl(stream, F_DUPFD_CLOEXEC, 0);
        if (m_descriptor >= 0) {
            m_straight = true;
            return std::nullopt;
        }
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        // A pipe with no reader would hold the whole run until one comes: it is refused instead.
        m_descriptor = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_descriptor < 0) {
            const int failed = errno;
            return failed == ENXIO && S_ISFIFO(existing.st_mode) ? failure(m_words.noReader)
                                                                 : failure(failed);
        }
        const int flags = ::fcntl(m_descriptor, F_GETFL);
        if (flags < 0 || ::fcntl(m_descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            const int failed = errno;
            discard();
            return failure(failed);
        }
        m_straight = true;
        return std::nullopt;
    }
    // A link is followed, so that the file it names is replaced and the link itself stays.
    std::string target = path;
    if (exists) {
        if (char *resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    const auto [folder, leaf] = splitPath(target);
    m_folder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        const int failed = errno;
        return failure(failed);
    }
    m_leaf = leaf;
    m_replaces = exists;
    // A new file gets 0666 less the umask, as any file the tool creates would; one that replaces
    // a file keeps that file's permissions.
    const unsigned mode = exists ? 0600 : 0666;
    if (waiting == Waiting::UnnamedWherePossible && canNameUnnamedFiles()) {
        // Made in the target's folder, so that it can be linked there. A file system without
        // unnamed files refuses, and the file is then made with a name. The folder is opened
        // again when the file is complete: an output waits on one descriptor, as a batch's
        // sheet does for the whole batch.
        m_descriptor =
            ::openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
        if (m_descriptor >= 0) {
            ::close(m_folder);
            m_folder = -1;
            m_folderPath = folder;
        }
    }
    if (m_descriptor < 0) {
        if (const int error = nameTemporary(mode); error != 0) {
            discard();
            return failure(error);
        }
    }
    if (exists && ::fchmod(m_descriptor, existing.st_mode & 07777) != 0) {
        const int failed = errno;
        discard();
        return failure(failed);
    }
    return std::nullopt;
}

int OutputFile::linkIntoPlace()
{
    // The file is closed first, since a file system may report a failed write only then; a
    // second descriptor keeps the file without a name alive until it is linked.
    const int kept = ::fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0);
    if (kept < 0) {
        return errno;
    }
    const int descriptor = m_descriptor;
    m_descriptor = kept;
    if (::close(descriptor) != 0) {
        return errno;
    }
    m_folder = ::open(m_folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        return errno;
    }
    // A new file is linked under the target's name at once: it has no other name at any moment.
    // One that replaces a file (or finds one made meanwhile) is linked under a hidden name and
    // renamed over it below.
    if (!m_replaces) {
        if (::linkat(AT_FDCWD, unnamedPathOf(m_descriptor).c_str(), m_folder, m_leaf.c_str(),
                     AT_SYMLINK_FOLLOW) == 0) {
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return nameTemporary(0);
}

std::optional<std::string> OutputFile::write(std::string_view bytes)
{
    if (m_descriptor < 0) {
        return failure(m_words.notOpen);
    }
    if (std::optional<std::string> failed = writeWhole(m_descriptor, bytes)) {
        discard();
        return failure(*failed);
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::commit(std::string_view bytes)
{
    if (m_descriptor < 0) {
        return failure(m_words.notOpen);
    }
    if (std::optional<std::string> failed = writeWhole(m_descriptor, bytes)) {
        discard();
        return failure(*failed);
    }
    const bool unnamed = !m_straight && m_temporary.name[0] == '\0';
    if (unnamed) {
        if (const int error = linkIntoPlace(); error != 0) {
            discard();
            return failure(error);
        }
    }
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0 && !unnamed) {
        const int failed = errno;
        discard();
        return failure(failed);
    }
    if (m_temporary.name[0] != '\0') {
        if (::renameat(m_folder, m_temporary.name, m_folder, m_leaf.c_str()) != 0) {
            const int failed = errno;
            discard();
            return failure(failed);
        }
        unlistTemporary(&m_temporary);
        m_temporary.name[0] = '\0';
    }
    discard();
    return std::nullopt;
}

} // namespace zorvel
