/*
 * Cuts a descriptor's bytes into lines. next searches the buffer and calls readMore only when no
 * whole line is there; m_start and m_scanned carry the position from one call to the next. The
 * views handed out point into the buffer, which readMore moves and resizes.
 */
#include "files/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace zorvel
{

bool LineReader::readMore()
{
    // What the lines handed on took is dropped once it is at least half the buffer, so that each
    // byte is moved a bounded number of times.
    if (m_start > 0 && m_start * 2 >= m_buffer.size()) {
        m_buffer.erase(0, m_start);
        m_scanned -= m_start;
        m_start = 0;
    }
    constexpr std::size_t kPiece = 65536;
    const std::size_t had = m_buffer.size();
    m_buffer.resize(had + kPiece);
    for (;;) {
        const ssize_t got = ::read(m_descriptor, m_buffer.data() + had, kPiece);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            m_error = errno;
            m_buffer.resize(had);
            return false;
        }
        // A read of zero bytes still returns true and only sets m_atEnd, so that next can hand on
        // an unfinished last line first.
        m_buffer.resize(had + static_cast<std::size_t>(got));
        m_atEnd = got == 0;
        return true;
    }
}

LineReader::Got LineReader::next(std::string_view &line)
{
    for (;;) {
        // Until three bytes or the end have come, a byte order mark cannot be ruled out and no
        // line is looked for.
        if (m_startOfFile && (m_buffer.size() >= 3 || m_atEnd)) {
            m_startOfFile = false;
            if (std::string_view(m_buffer).starts_with("\xEF\xBB\xBF")) {
                m_start = m_scanned = 3;
            }
        }
        const std::size_t end =
            m_startOfFile ? std::string::npos : m_buffer.find_first_of("\r\n", m_scanned);
        // m_start stays where it is, so further calls give TooLong again.
        if (end != std::string::npos && end - m_start > m_longestLine) {
            return Got::TooLong;
        }
        // For "ab\r" with nothing after it yet, this fails and more is read; a following "\n" is
        // then skipped with the CR.
        if (end != std::string::npos && (m_buffer[end] == '\n' || end + 1 < m_buffer.size())) {
            line = std::string_view(m_buffer).substr(m_start, end - m_start);
            m_start = end + (m_buffer.compare(end, 2, "\r\n") == 0 ? 2 : 1);
            m_scanned = m_start;
            return Got::Line;
        }
        if (end != std::string::npos && m_atEnd) {
            line = std::string_view(m_buffer).substr(m_start, end - m_start);
            m_start = m_scanned = m_buffer.size();
            return Got::Line;
        }
        // Bytes already searched are not searched again after the next read, which keeps a long
        // line linear.
        if (!m_startOfFile) {
            // A CR at the very end waits for the byte after it; nothing before it ends a line.
            m_scanned = end != std::string::npos ? end : m_buffer.size();
            if (end == std::string::npos && m_buffer.size() - m_start > m_longestLine) {
                return Got::TooLong;
            }
        }
        if (m_atEnd) {
            if (m_start < m_buffer.size()) {
                line = std::string_view(m_buffer).substr(m_start);
                m_start = m_scanned = m_buffer.size();
                return Got::Line;
            }
            return Got::End;
        }
        if (!readMore()) {
            return Got::Failed;
        }
    }
}

} // namespace zorvel
