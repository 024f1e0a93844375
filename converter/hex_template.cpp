/*
 * Turns hexadecimal text into bytes, two characters per byte. An unreadable piece becomes a zero
 * byte instead of stopping the whole conversion.
 */
#include "hex_template.h"

namespace velmoran {

namespace {

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::uint8_t readPiece(std::string_view piece)
{
    // A piece of blanks only yields 0.
    const std::size_t firstNonBlank = piece.find_first_not_of(' ');
    if (firstNonBlank == std::string_view::npos)
        return 0;
    unsigned value = 0;
    for (char c : piece.substr(firstNonBlank)) {
        const int digit = hexDigitValue(c);
        // Any non-hex character makes the whole piece 0. For example, "1a" gives 26, " f" gives 15
        // and "g1" gives 0.
        if (digit < 0)
            return 0;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace

void appendHexTemplate(std::string_view hexTemplate, Bytes& bytes)
{
    // substr clips the final piece of an odd-length text to one character.
    for (std::size_t p = 0; p < hexTemplate.size(); p += 2)
        bytes.push_back(readPiece(hexTemplate.substr(p, 2)));
}

}  // namespace velmoran
