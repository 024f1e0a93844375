/*
 * Builds the command line for the converter under test from environment variables and runs it
 * through runProcess in the given directory. command places the runner's words first, then the
 * executable, then the caller's arguments. runVelmoranAsNobody puts setpriv, with uid and gid
 * 65534 and cleared supplementary groups, in front of that same command.
 */
#include "velmoran_run.h"

#include <cstdlib>
#include <sstream>

namespace velmoran::test {

namespace {

std::string environment(const char* name, const std::string& fallback = "")
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

std::vector<std::string> command(const std::vector<std::string>& args)
{
    std::vector<std::string> argv;
    std::istringstream runner(environment("VELMORAN_RUNNER"));
    // Stream extraction splits at any whitespace and gives no words for an unset or empty
    // variable; quotes get no special meaning.
    for (std::string word; runner >> word;)
        argv.push_back(word);
#ifdef VELMORAN_EXE
    // The fallback applies only when the variable is unset; an empty value is used as it is.
    argv.push_back(environment("VELMORAN_EXE", VELMORAN_EXE));
#else
    argv.push_back(environment("VELMORAN_EXE", "velmoran"));
#endif
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

}  // namespace

ProcessResult runVelmoran(const std::vector<std::string>& args, const std::filesystem::path& directory)
{
    return runProcess(command(args), directory.string());
}

ProcessResult runVelmoranAsNobody(const std::vector<std::string>& args, const std::filesystem::path& directory)
{
    std::vector<std::string> argv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    const std::vector<std::string> rest = command(args);
    argv.insert(argv.end(), rest.begin(), rest.end());
    return runProcess(argv, directory.string());
}

bool runsNatively()
{
    // A runner set to the empty string also counts as native, matching command, which then adds no
    // words.
    return environment("VELMORAN_RUNNER").empty();
}

std::string lineEnd()
{
    return environment("VELMORAN_LINE_END") == "crlf" ? "\r\n" : "\n";
}

}  // namespace velmoran::test
