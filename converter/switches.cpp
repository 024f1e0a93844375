/*
 * Turns the optional switch argument into a Switches value by plain substring search.
 */
#include "switches.h"

namespace velmoran {

namespace {

bool isBlankOnly(const std::string& text)
{
    return text.find_first_not_of(" \t\n\r") == std::string::npos;
}

}  // namespace

Switches readSwitches(const std::optional<std::string>& switchArgument)
{
    Switches switches;
    if (!switchArgument || isBlankOnly(*switchArgument))
        return switches;
    // Any position counts: "/ns/st" sets both fields, and "x/nsx" still sets noScreen.
    switches.noScreen = switchArgument->find("/ns") != std::string::npos;
    switches.stackTop = switchArgument->find("/st") != std::string::npos;
    return switches;
}

}  // namespace velmoran
