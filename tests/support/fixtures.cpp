/*
 * Supplies fixtures for the tests: a uniquely named temporary directory that is removed with its
 * contents on destruction, whole-file binary read and write helpers that throw on failure, and
 * synthetic snapshot images. fullSnapshot copies a header and fills every later byte from a seeded
 * generator. It then clears one address range and sets one byte, both found through offsetOf, so
 * the same arguments always give the same image.
 */
#include "fixtures.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace velmoran::test {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::random_device random;
    for (;;) {
        // A name already taken makes create_directory return false, so the loop draws another
        // number rather than share an existing directory.
        path_ = fs::temp_directory_path() / ("velmoran-test-" + std::to_string(random()));
        if (fs::create_directory(path_))
            return;
    }
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Owner permissions are added back first so remove_all can enter directories a test made
    // unreadable; errors go to ignored because a destructor must not throw.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

void writeFile(const fs::path& file, const ByteVector& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

ByteVector readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return ByteVector(std::istreambuf_iterator<char>(in), {});
}

ByteVector exampleHeader()
{
    return {0x3F, 0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0x44, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
            0x06, 0x3A, 0x5C, 0x00, 0x80, 0x04, 0x2B, 0x85, 0x10, 0xF0, 0xFF, 0x01, 0x07};
}

ByteVector fullSnapshot(bool stackTop, const ByteVector& header, unsigned seed)
{
    ByteVector snapshot = header;
    // 49179 is offsetOf(65535) + 1: the 27 header bytes plus addresses 16384 to 65535. The fill
    // starts at 27, so any header bytes past 27 are overwritten.
    snapshot.resize(49179);
    std::mt19937 random(seed);
    for (std::size_t i = 27; i < snapshot.size(); ++i)
        snapshot[i] = static_cast<std::uint8_t>(random());
    const unsigned loaderStart = stackTop ? 64907 : 23296;
    const unsigned checkedEnd = stackTop ? 65024 : 23552;
    for (unsigned a = loaderStart; a < checkedEnd; ++a)
        snapshot[offsetOf(a)] = 0;
    snapshot[offsetOf(stackTop ? 64906 : 65023)] = 0xA5;
    return snapshot;
}

}  // namespace velmoran::test
