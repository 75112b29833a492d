#pragma once

// Where a press hands the one message it may end with: a modal box in the program, a trace line
// in zorvel-render. The text is UTF-8 and is shown exactly as given.

#include <string_view>

namespace zorvel
{

class MessageSink
{
public:
    virtual ~MessageSink() = default;

    // Returns once the user has dismissed the message.
    virtual void showMessage(std::string_view text) = 0;
};

} // namespace zorvel
