#include "fuse_machine.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace velmoran::test {

namespace {

namespace fs = std::filesystem;

// Values printed by the script to say what follows; Fuse prints every value
// as 0x and lower-case hex digits.
constexpr unsigned stateMarker = 0x5e5e0001;
constexpr unsigned endMarker = 0x5e5e0002;
constexpr unsigned romErrorMarker = 0x5e5e0003;
constexpr unsigned frameLimitMarker = 0x5e5e0004;

// The resumed program is reached after about 6400 frames when the ROM's
// routine reads the signal; this bound ends a machine that went astray.
constexpr int frameLimit = 20000;
// A run takes a few seconds; this ends one that hangs (Fuse ignores SIGTERM).
constexpr auto wallClockLimit = std::chrono::seconds(60);

constexpr int registerCount = 18;
constexpr unsigned memoryStart = 16384;
constexpr unsigned memorySize = 49152;
constexpr unsigned wordsPerPass = 8;  // printed per pass through the loop

// The keys that type LOAD "" and ENTER on this ROM, which takes keywords
// letter by letter. Each key is a keyboard half-row (the high byte of the
// port the ROM reads) and its bit there.
struct Key {
    unsigned row;
    unsigned bit;
};
const std::vector<std::vector<Key>> keystrokes = {
    {{0xBF, 0x02}},                // L
    {{0xDF, 0x02}},                // O
    {{0xFD, 0x01}},                // A
    {{0xFD, 0x04}},                // D
    {{0x7F, 0x02}, {0xDF, 0x01}},  // Symbol Shift + P: "
    {{0x7F, 0x02}, {0xDF, 0x01}},  // "
    {{0xBF, 0x01}},                // ENTER
};
constexpr int firstKeyFrame = 50;  // the ROM waits for keys from about frame 40
constexpr int framesHeld = 6;
constexpr int framesReleased = 8;  // the same key twice needs a clear release

// An expression for the keyboard bits to clear: the key of the current frame
// when the ROM is reading its half-row.
std::string pressedBits()
{
    std::ostringstream expr;
    int frame = firstKeyFrame;
    const char* plus = "";
    for (const std::vector<Key>& keys : keystrokes) {
        for (const Key& key : keys) {
            expr << plus << "(spectrum:frames>=" << frame << ")*(spectrum:frames<" << frame + framesHeld
                 << ")*(z80:b==" << key.row << ")*" << key.bit;
            plus = "+";
        }
        frame += framesHeld + framesReleased;
    }
    return expr.str();
}

// Fuse's debugger script. Debugger variables must not look like hex numbers
// ($a is 0xA), hence $p. The script must not end in a line break.
std::string debuggerScript(std::uint16_t stopAddress)
{
    const std::string stop = std::to_string(stopAddress);
    std::ostringstream s;
    s << "set $p 0\n";
    // Right after the keyboard scan's IN A,(C): clear the pressed key's bit.
    s << "break 0x0298\ncommands 1\nset z80:a (z80:a&(0xff^(" << pressedBits() << ")))\ncontinue\nend\n";
    // An error report of the ROM (such as R Tape loading error): its code.
    s << "break 0x0008\ncommands 2\nprint " << romErrorMarker << "\nprint [[z80:sp]+[z80:sp+1]*256]\nexit 1\nend\n";
    s << "break time 0 if spectrum:frames>" << frameLimit << "\ncommands 3\nprint " << frameLimitMarker
      << "\nexit 1\nend\n";
    // First arrival: the registers; then keep the loop from being interrupted
    // so that memory holds still while it is read.
    s << "break " << stop << " if $p==0\ncommands 4\nprint " << stateMarker << "\n";
    for (const char* name : {"z80:af", "z80:bc", "z80:de", "z80:hl", "z80:af'", "z80:bc'", "z80:de'", "z80:hl'",
                             "z80:ix", "z80:iy", "z80:sp", "z80:pc", "z80:i", "z80:r", "z80:im", "z80:iff1",
                             "z80:iff2", "ula:last"})
        s << "print " << name << "\n";
    s << "set z80:iff1 0\nset z80:iff2 0\nset $p " << memoryStart << "\ncontinue\nend\n";
    // Every later pass: the next words of memory, high byte first.
    s << "break " << stop << " if $p>=" << memoryStart << " && $p<65536\ncommands 5\n";
    for (unsigned w = 0; w < wordsPerPass; ++w) {
        const unsigned a = 4 * w;
        s << "print [$p+" << a << "]*16777216+[$p+" << a + 1 << "]*65536+[$p+" << a + 2 << "]*256+[$p+" << a + 3
          << "]\n";
    }
    s << "set $p $p+" << 4 * wordsPerPass << "\ncontinue\nend\n";
    s << "break " << stop << " if $p==65536\ncommands 6\nprint " << endMarker << "\nexit 0\nend";
    return s.str();
}

std::string xmlEscaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// The script goes into the settings file: it is far too long for a
// command-line argument.
void writeSettings(const fs::path& home, const std::string& script)
{
    fs::create_directories(home);
    std::ofstream rc(home / ".fuserc", std::ios::binary | std::ios::trunc);
    rc << "<?xml version=\"1.0\"?>\n<settings>\n<debuggercommand>" << xmlEscaped(script)
       << "</debuggercommand>\n</settings>\n";
    if (!rc)
        throw std::runtime_error("cannot write " + (home / ".fuserc").string());
}

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Exit {
    bool killed = false;  // by the wall-clock bound or after an error of Fuse's
    std::string err;
};

// Runs Fuse with its output in files and ends it with SIGKILL when it takes
// too long or reports an error: it then waits at an error box for a key.
Exit runFuse(const std::vector<std::string>& argv, const fs::path& home, const fs::path& out, const fs::path& err)
{
    std::vector<std::string> env = {"HOME=" + home.string(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("SDL_VIDEODRIVER=", 0) != 0 &&
            entry.rfind("SDL_AUDIODRIVER=", 0) != 0)
            env.push_back(entry);
    }
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || o < 0 || e < 0)
            _exit(126);
        dup2(in, STDIN_FILENO);
        dup2(o, STDOUT_FILENO);
        dup2(e, STDERR_FILENO);
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }

    Exit result;
    const auto deadline = std::chrono::steady_clock::now() + wallClockLimit;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            break;
        result.err = readText(err);
        if (std::chrono::steady_clock::now() > deadline || result.err.find("error:") != std::string::npos) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            result.killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.err = readText(err);
    return result;
}

std::vector<unsigned> printedValues(const std::string& out)
{
    std::vector<unsigned> values;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("0x", 0) == 0)
            values.push_back(static_cast<unsigned>(std::stoul(line, nullptr, 16)));
    return values;
}

FuseRun parse(const std::vector<unsigned>& v)
{
    FuseRun run;
    if (v.empty()) {
        run.failure = "Fuse printed nothing";
        return run;
    }
    if (v[0] == romErrorMarker) {
        run.failure = "the ROM stopped with an error report, code " + std::to_string(v.size() > 1 ? v[1] : 0) +
                      " (26 is R Tape loading error)";
        return run;
    }
    if (v[0] == frameLimitMarker) {
        run.failure = "the resumed program was not reached within " + std::to_string(frameLimit) + " frames";
        return run;
    }
    const std::size_t words = memorySize / 4;
    if (v[0] != stateMarker || v.size() != 1 + registerCount + words + 1 || v.back() != endMarker) {
        run.failure = "Fuse's output is not a whole state dump (" + std::to_string(v.size()) + " values)";
        return run;
    }
    MachineState m;
    const unsigned* r = &v[1];
    std::uint16_t* pairs[] = {&m.af, &m.bc, &m.de, &m.hl, &m.af2, &m.bc2, &m.de2, &m.hl2, &m.ix, &m.iy, &m.sp, &m.pc};
    for (std::size_t k = 0; k < std::size(pairs); ++k)
        *pairs[k] = static_cast<std::uint16_t>(r[k]);
    m.i = static_cast<std::uint8_t>(r[12]);
    m.r = static_cast<std::uint8_t>(r[13]);
    m.im = static_cast<std::uint8_t>(r[14]);
    m.iff1 = r[15] != 0;
    m.iff2 = r[16] != 0;
    m.border = static_cast<std::uint8_t>(r[17] & 7);
    m.memory.reserve(memorySize);
    for (std::size_t w = 0; w < words; ++w) {
        const unsigned word = v[1 + registerCount + w];
        for (int shift = 24; shift >= 0; shift -= 8)
            m.memory.push_back(static_cast<std::uint8_t>(word >> shift));
    }
    run.state = std::move(m);
    return run;
}

}  // namespace

FuseRun runTapeUntil(const FuseSetup& setup, const fs::path& tape, std::uint16_t stopAddress, TapeLoading loading)
{
    const fs::path home = setup.workDir / "fuse-home";
    writeSettings(home, debuggerScript(stopAddress));
    const std::vector<std::string> argv = {
        setup.program, "--machine", "48", "--rom-48", setup.rom.string(), "--no-sound", "--speed", "100000",
        loading == TapeLoading::Traps ? "--traps" : "--no-traps", "--accelerate-loader", "--fastload",
        "--detect-loader", "--no-autosave-settings", "--tape", tape.string()};
    const fs::path out = setup.workDir / "fuse.out";
    const Exit exit = runFuse(argv, home, out, setup.workDir / "fuse.err");
    FuseRun run = parse(printedValues(readText(out)));
    if (exit.killed) {
        run.state.reset();
        run.failure = "Fuse was stopped: " + (exit.err.empty() ? "no result within the time bound" : exit.err);
    } else if (!exit.err.empty() && !run.state)
        run.failure += "; Fuse said: " + exit.err;
    return run;
}

}  // namespace velmoran::test
