/*
 * Writes the console text so that line ends fall between messages. atLineEnd_ tells close whether
 * a final line end is still owed.
 */
#include "console.h"

namespace velmoran {

void Console::banner(std::string_view text)
{
    out_ << text;
    endLine();
}

void Console::message(std::string_view text)
{
    endLine();
    out_ << text;
    // An empty message writes only the line end, so nothing is left open.
    atLineEnd_ = text.empty();
}

void Console::endLine()
{
    out_ << lineEnd;
    atLineEnd_ = true;
}

void Console::close()
{
    if (!atLineEnd_)
        endLine();
    out_.flush();
}

}  // namespace velmoran
