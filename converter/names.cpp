/*
 * Derives the file names from the argument. The snapshot name always ends in a four-character
 * ".sna", which the other two replace.
 */
#include "names.h"

namespace velmoran {

namespace {

constexpr std::size_t extensionLength = 4;

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsInSnaExtension(const std::string& name)
{
    // Names shorter than four bytes cannot hold the extension, so ".sna" is appended.
    if (name.size() < extensionLength)
        return false;
    const std::string tail = name.substr(name.size() - extensionLength);
    return tail[0] == '.' && asciiLower(tail[1]) == 's' && asciiLower(tail[2]) == 'n'
           && asciiLower(tail[3]) == 'a';
}

std::string withExtension(const std::string& snapshotName, const char* extension)
{
    // This relies on snapshotName having guaranteed a four-byte extension. For example, "game.SNA"
    // gives "game.tap" and "game.scr".
    return snapshotName.substr(0, snapshotName.size() - extensionLength) + extension;
}

}  // namespace

std::string snapshotName(const std::string& fileArgument)
{
    // The argument "game" becomes "game.sna", while "GAME.Sna" is kept as it stands.
    return endsInSnaExtension(fileArgument) ? fileArgument : fileArgument + ".sna";
}

std::string tapeName(const std::string& snapshotName)
{
    return withExtension(snapshotName, ".tap");
}

std::string screenName(const std::string& snapshotName)
{
    return withExtension(snapshotName, ".scr");
}

}  // namespace velmoran
