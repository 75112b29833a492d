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

namespace zorvel
{
namespace
{

// The named temporary files now, for the signal handler: the names are the outputs' own strings,
// which stay put while they are listed (an output is neither copied nor moved). A name is listed
// before the file is made and unlisted only once it is gone or renamed, so that there is no moment
// at which a file of the program's exists and the handler does not know it.
constexpr std::size_t kMostOpenTemporaries = 16;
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
    for (std::atomic<const char *> &slot : g_openTemporaries) {
        const char *listed = name;
        if (slot.compare_exchange_strong(listed, nullptr)) {
            return;
        }
    }
}

extern "C" void removeTemporariesAndEnd(int signal)
{
    for (std::atomic<const char *> &slot : g_openTemporaries) {
        if (const char *name = slot.load()) {
            ::unlink(name);
        }
    }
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

} // namespace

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
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        unlistTemporary(m_temporary.c_str());
        m_temporary.clear();
    }
    m_straight = false;
}

int OutputFile::nameTemporary(unsigned mode)
{
    const bool unnamed = m_descriptor >= 0;
    const std::string prefix = folderPrefix(m_target) + ".zorvel-";
    const std::string unnamedPath = "/proc/self/fd/" + std::to_string(m_descriptor);
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        std::string candidate = prefix;
        std::uint64_t bits = freshBits();
        for (int i = 0; i < 6; ++i, bits /= 36) {
            candidate += "0123456789abcdefghijklmnopqrstuvwxyz"[bits % 36];
        }
        m_temporary = std::move(candidate);
        listTemporary(m_temporary.c_str());
        if (unnamed) {
            if (::linkat(AT_FDCWD, unnamedPath.c_str(), AT_FDCWD, m_temporary.c_str(),
                         AT_SYMLINK_FOLLOW) == 0) {
                return 0;
            }
        } else {
            m_descriptor = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                  static_cast<mode_t>(mode));
            if (m_descriptor >= 0) {
                return 0;
            }
        }
        error = errno;
        unlistTemporary(m_temporary.c_str());
        m_temporary.clear();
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

std::optional<std::string> OutputFile::open(const std::string &path, Waiting waiting)
{
    discard();
    m_name = printableName(path);
    if (path.empty()) {
        return m_words.emptyName;
    }
    m_target = path;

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
            return failure(reasonOf(missing));
        }
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            return failure(m_words.danglingLink);
        }
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        return failure(reasonOf(EISDIR));
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        m_descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (m_descriptor < 0) {
            return failure(reasonOf(errno));
        }
        m_straight = true;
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
    const unsigned mode = exists ? 0600 : 0666;
    if (waiting == Waiting::UnnamedWherePossible && canNameUnnamedFiles()) {
        // Made in the target's folder, so that it can be renamed over the target. A file system
        // without unnamed files refuses, and the file is then made with a name.
        const std::string prefix = folderPrefix(m_target);
        m_descriptor = ::open(prefix.empty() ? "." : prefix.c_str(),
                              O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
    }
    if (m_descriptor < 0) {
        if (const int error = nameTemporary(mode); error != 0) {
            return failure(reasonOf(error));
        }
    }
    if (exists && ::fchmod(m_descriptor, existing.st_mode & 07777) != 0) {
        const int failed = errno;
        discard();
        return failure(reasonOf(failed));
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
    // The file without a name gets one beside the target only now that it is complete.
    if (!m_straight && m_temporary.empty()) {
        if (const int error = nameTemporary(0); error != 0) {
            discard();
            return failure(reasonOf(error));
        }
    }
    // A file system may report a failed write only when the file is closed.
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0) {
        const int failed = errno;
        discard();
        return failure(reasonOf(failed));
    }
    if (!m_straight) {
        if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
            const int failed = errno;
            discard();
            return failure(reasonOf(failed));
        }
        unlistTemporary(m_temporary.c_str());
        m_temporary.clear();
    }
    m_straight = false;
    return std::nullopt;
}

} // namespace zorvel
