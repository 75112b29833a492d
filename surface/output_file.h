#pragma once

// A file the program writes (a picture, a sheet), whole or not at all. The bytes go to a new
// temporary file beside the target, which is renamed over the target only once every byte is
// written and the file closed without an error, so that a failed write (a full disk, a lost
// mount) leaves the previous file as it was and no partial file behind. A target that already
// exists and is not a regular file (a device, a pipe) is written straight, since renaming over it
// would replace it.
//
// Paths are bytes, passed to the system unchanged: a name from the command line that is not
// valid UTF-8 lands exactly where it was asked for.

#include <optional>
#include <string>
#include <string_view>

namespace zorvel
{

class OutputFile
{
public:
    OutputFile() = default;
    // An output opened and never committed removes its temporary file.
    ~OutputFile();

    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Makes the place the bytes will go, so that an unwritable target fails before any drawing.
    // The temporary file gets the permissions of the file it will replace, or those of a new file.
    // Returns the reason, one line, when it cannot.
    std::optional<std::string> open(const std::string &path);

    // Writes the bytes and puts them at the target. Returns the reason, one line, when any write,
    // the close or the rename fails; the target is then left as it was.
    std::optional<std::string> commit(std::string_view bytes);

private:
    void discard();

    std::string m_name;      // the path as messages name it
    std::string m_target;    // where the bytes end up: the path, its links followed
    std::string m_temporary; // empty when the target is written straight
    int m_descriptor = -1;
};

// From now on, an interrupt (SIGINT, SIGTERM, SIGHUP) removes the temporary file of every output
// still open before it ends the process as it would have: a long batch stopped by Ctrl+C leaves
// nothing behind. A signal the process was started to ignore stays ignored.
void removeTemporariesOnInterrupt();

// Writes every byte to an open descriptor (standard output, say), retrying short writes; the
// reason, one line, when a write fails.
std::optional<std::string> writeWhole(int descriptor, std::string_view bytes);

// A name or any other outside text as it may stand in a one-line message: control characters
// become '?', so that what is echoed cannot drive the terminal it is read on.
std::string printableName(std::string_view name);

} // namespace zorvel
