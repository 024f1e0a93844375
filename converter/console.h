#pragma once

#include <ostream>
#include <string_view>

namespace velmoran {

#ifdef _WIN32
constexpr std::string_view lineEnd = "\r\n";
#else
constexpr std::string_view lineEnd = "\n";
#endif

// The program's console output: every message after the banner starts with a
// line end, and a run's output always ends with one.
class Console {
public:
    explicit Console(std::ostream& out) : out_(out) {}

    void banner(std::string_view text);   // the text, then a line end
    void message(std::string_view text);  // a line end, then the text
    void endLine();
    void close();                         // the closing line end, when one is due

private:
    std::ostream& out_;
    bool atLineEnd_ = true;
};

}  // namespace velmoran
