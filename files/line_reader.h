#pragma once

// The lines of a batch read from a descriptor as they come, each handed on as soon as it is whole,
// in time linear in what is read and in memory bounded by the longest line allowed. A line ends
// at LF, at CR LF or at a CR alone (a CR at the end of what has come so far waits for the next
// byte, which may be its LF), and the last one may have no end; a UTF-8 byte order mark at the
// very start is skipped.

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvel
{

class LineReader
{
public:
    enum class Got {
        Line,    // `line` holds the next line, without its end
        End,     // every line has been read
        TooLong, // the next line is longer than the bound: nothing after it is read
        Failed,  // a read failed, with error()
    };

    LineReader(int descriptor, std::size_t longestLine)
        : m_descriptor(descriptor), m_longestLine(longestLine)
    {
    }

    // The next line; `line` stays valid until the next call.
    Got next(std::string_view &line);

    // The errno of the read that failed.
    int error() const { return m_error; }

private:
    bool readMore();

    int m_descriptor;
    std::size_t m_longestLine;
    std::string m_buffer;
    std::size_t m_start = 0;   // where the next line begins in m_buffer
    std::size_t m_scanned = 0; // m_buffer before this holds no line end after m_start
    bool m_atEnd = false;
    bool m_startOfFile = true;
    int m_error = 0;
};

} // namespace zorvel
