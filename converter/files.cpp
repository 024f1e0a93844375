/*
 * Reads and writes whole files by name. Each helper first turns the byte-string name into a
 * filesystem path with pathOf. replaceFile writes to a randomly named temporary in the target's
 * directory and renames it over the target. On any failure it deletes the temporary and throws
 * RunError. reason turns errno into the message text.
 */
#include "files.h"

#include "run_error.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace velmoran {

namespace fs = std::filesystem;

namespace {

// The path of a name given as bytes. On Windows the bytes are in the ANSI code
// page, as the command line hands them over; elsewhere they are the path itself.
fs::path pathOf(const std::string& name)
{
#ifdef _WIN32
    // An empty input gives an empty path here instead of calling the conversion with a zero
    // length.
    if (name.empty())
        return fs::path();
    const int size = static_cast<int>(name.size());
    // The first call only measures the wide length. The second fills the buffer of that length.
    const int wideSize = MultiByteToWideChar(CP_ACP, 0, name.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    MultiByteToWideChar(CP_ACP, 0, name.data(), size, wide.data(), wideSize);
    return fs::path(wide);
#else
    return fs::path(name);
#endif
}

std::string reason(int error)
{
    // errno 0 means the stream failed without a system error being recorded, so a generic text
    // stands in.
    return error != 0 ? std::generic_category().message(error) : "input/output error";
}

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

// A name for the temporary file, in the directory of the file it will replace.
fs::path temporaryBeside(const fs::path& target)
{
    // New random names are drawn until one names no entry. symlink_status makes a dangling link
    // count as taken too.
    std::random_device random;
    for (;;) {
        const fs::path candidate =
            target.parent_path() / ("velmoran-" + std::to_string(random()) + ".tmp");
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(candidate, ignored)))
            return candidate;
    }
}

}  // namespace

bool fileExists(const std::string& name)
{
    std::error_code error;
    const fs::file_status status = fs::status(pathOf(name), error);
    // A status error leaves a not-found status, so the answer is then false.
    return fs::exists(status) && !fs::is_directory(status);
}

Bytes readWholeFile(const std::string& name, const std::string& what)
{
    // errno is cleared so that reason reports a code set by this open, not an earlier one.
    errno = 0;
    std::ifstream in(pathOf(name), std::ios::binary);
    if (!in)
        throw RunError("cannot open " + what + " " + quoted(name) + ": " + reason(errno));
    Bytes bytes;
    char buffer[1 << 16];
    // The last short read sets eof and fail, but its gcount bytes are still appended. Only bad()
    // is treated as a read error.
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    if (in.bad())
        throw RunError("cannot read " + what + " " + quoted(name) + ": " + reason(errno));
    return bytes;
}

void replaceFile(const std::string& name, const Bytes& bytes, const std::string& what)
{
    const fs::path target = pathOf(name);
    const fs::path temporary = temporaryBeside(target);
    // fail always throws, so no step after a failed check runs.
    const auto fail = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw RunError("cannot write " + what + " " + quoted(name) + ": " + why);
    };

    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out)
        fail(reason(errno));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check catches errors raised while flushing buffered bytes.
    out.close();
    if (!out)
        fail(reason(errno));

    std::error_code error;
    // The rename happens only after a complete, closed write, and it puts the new file over the
    // old one.
    fs::rename(temporary, target, error);
    if (error)
        fail(error.message());
}

}  // namespace velmoran
