#pragma once

// A file the program writes (a picture, a sheet), whole or not at all. The bytes go to a new
// temporary file beside the target, which is put in the target's place only once every byte is
// written and the file closed without an error, so that a failed write (a full disk, a lost
// mount) leaves the previous file as it was and no partial file behind. Where the file system
// allows it the temporary file has no name until it is complete: a new file is then linked into
// place under its own name, so that no death of the process, not even SIGKILL, leaves anything
// behind. A file that replaces another needs a name for the instant between its link and the
// rename over the old one (the system links no file over another), as on a file system without
// unnamed files it has one all along: a hidden ".zorvel-XXXXXX" beside the target, which the
// handler of every fatal signal removes (see removeTemporariesOnInterrupt), and which only a
// SIGKILL (or a power cut) in that instant leaves, complete. A target that already exists and is
// not a regular file (a device, a pipe) is written straight, since renaming over it would replace
// it; a target that is the file standard output or standard error is written to is written into
// that descriptor, after what it holds, never renamed over.
//
// Paths are bytes, passed to the system unchanged: a name from the command line that is not
// valid UTF-8 lands exactly where it was asked for. Every name is taken from the target's folder,
// so that a target as long as the system allows (4,095 bytes) takes a temporary file too.

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>

namespace zorvel
{

// The words of an output's failures, in the language of whoever reports them: in cannotWrite,
// the first "{}" stands for the file's name and the second for the reason.
struct OutputWords {
    std::string cannotWrite = "cannot write {}: {}";
    std::string emptyName = "cannot write to an empty file name";
    std::string danglingLink = "it is a symbolic link to a file that does not exist";
    std::string notOpen = "the file is not open";
    std::string nulInName = "the name holds a NUL byte";
    std::string noReader = "it is a pipe that no program reads";
};

class OutputFile
{
public:
    // Where the bytes wait until they are complete.
    enum class Waiting {
        // In a file with no name where the file system has them, else in a hidden file.
        UnnamedWherePossible,
        // In a hidden file beside the target, as on a file system without unnamed files.
        Named,
    };

    explicit OutputFile(OutputWords words = {}) : m_words(std::move(words)) {}

    // An output opened and never committed removes its temporary file.
    ~OutputFile();

    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Makes the place the bytes will go, so that an unwritable target fails before any drawing.
    // The temporary file gets the permissions of the file it will replace, or those of a new file.
    // A pipe is opened without waiting for a reader: one that no program reads is refused. Returns
    // the reason, one line, when it cannot.
    std::optional<std::string> open(const std::string &path,
                                    Waiting waiting = Waiting::UnnamedWherePossible);

    // Writes the bytes and puts them at the target. Returns the reason, one line, when any write,
    // the close or the rename fails; the target is then left as it was.
    std::optional<std::string> commit(std::string_view bytes);

    // Writes bytes ahead of the commit, for a file made a piece at a time, so that no more of it
    // than a piece is held in memory. The reason, one line, when the write fails: the output is
    // then discarded and the target left as it was.
    std::optional<std::string> write(std::string_view bytes);

    // A hidden temporary file by its folder and its name in it, as the signal handler reads it.
    struct Temporary {
        int folder = -1;
        char name[16] = {}; // ".zorvel-XXXXXX"; empty when there is none
    };

private:
    // "cannot write NAME: REASON", in the output's words.
    std::string failure(std::string_view reason) const;
    std::string failure(int error) const;
    void discard();
    int nameTemporary(unsigned mode);
    int linkIntoPlace();

    std::string m_name;       // the path as messages name it
    std::string m_leaf;       // the target's name in m_folder, its links followed
    std::string m_folderPath; // the target's folder, while it is not open
    int m_folder = -1;        // the target's folder, open while a named temporary waits there
    bool m_replaces = false;  // a file stood at the target when it was opened
    Temporary m_temporary;    // listed for the signal handler while it has a name
    bool m_straight = false;  // the target itself is written
    int m_descriptor = -1;
    OutputWords m_words;
};

// From now on, every signal that would end the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1,
// SIGALRM, SIGXCPU …) removes the named temporary file of every output still open before it ends
// the process as it would have, by the same signal: a long batch stopped by Ctrl+C leaves nothing
// behind. A broken pipe (SIGPIPE) and a file grown past its limit (SIGXFSZ) are ignored instead,
// so that the write fails and is reported like any other failed write. A signal the process was
// started to ignore stays ignored, and one that already has a handler (a sanitizer's) keeps it.
void removeTemporariesOnInterrupt();

// Removes the hidden temporary file of every output still open, for a process about to end
// abruptly (a fatal error of a library); safe in a signal handler.
void removeNamedTemporaries();

// Whether the last output that failed to open or write failed because the process or the system
// ran out of descriptors or memory (a limit set by ulimit), which no later output can expect to
// escape: a batch ends there.
bool outputsRanOutOfResources();

// The standard stream (STDOUT_FILENO or STDERR_FILENO) that is open for writing on `file`, -1 when
// neither is (a stream held closed on /dev/null is open for reading only).
int standardStreamOpenOn(const struct stat &file);

// The folder part of a path and its last name: "." and the path for a bare name, "/" for a name
// in the root; the name is empty when the path ends in a slash.
std::pair<std::string, std::string> splitPath(const std::string &path);

// Writes every byte to an open descriptor (standard output, say), retrying short writes; the
// reason, one line, when a write fails.
std::optional<std::string> writeWhole(int descriptor, std::string_view bytes);

} // namespace zorvel
