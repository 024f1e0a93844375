// velmoran: turns a ZX Spectrum 48K snapshot (.sna) into a tape image (.tap)
// that restores and resumes it when loaded.

#include "console.h"
#include "driver.h"

#include <exception>
#include <iostream>
#include <optional>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// The console gets exactly the bytes written: line ends are the program's own.
void useBinaryConsole()
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

std::optional<std::string> argument(int argc, char** argv, int index)
{
    if (index < argc)
        return std::string(argv[index]);
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    useBinaryConsole();
    velmoran::Console console(std::cout);
    try {
        velmoran::MAIN(argument(argc, argv, 1), argument(argc, argv, 2), console);
        console.close();
        return 0;
    } catch (const std::exception& fault) {
        console.close();
        std::cerr << "velmoran: " << fault.what() << velmoran::lineEnd << std::flush;
        return 1;
    }
}
