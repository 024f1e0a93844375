#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmoran::test {

using ByteVector = std::vector<std::uint8_t>;

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& file, const ByteVector& bytes);
ByteVector readFile(const std::filesystem::path& file);

// The snapshot header of the worked example: I=3F, HL'=1234, DE'=5678,
// BC'=9ABC, AF'=0044, HL=0201, DE=0403, BC=0605, IY=5C3A, IX=8000, IFF2 on,
// R=2B, AF=1085, SP=FFF0, IM 1, border 7.
ByteVector exampleHeader();

// A full 49179-byte snapshot: the given header and memory from a fixed seed,
// with the loader's area of the given placement cleared (no warning) and the
// last main-memory byte of that placement non-zero (nothing trimmed).
ByteVector fullSnapshot(bool stackTop = false, const ByteVector& header = exampleHeader(),
                        unsigned seed = 1);

// File offset of a Spectrum address in a 49179-byte snapshot.
constexpr std::size_t offsetOf(unsigned address)
{
    return address - 16384 + 27;
}

}  // namespace velmoran::test
