#pragma once

#include "bytes.h"

#include <string>

namespace velmoran {

// True when a file of exactly this name exists; a directory does not count.
// The name is taken as it is: no wildcards, no search path.
bool fileExists(const std::string& name);

// The file's whole content, every byte as it stands. Throws RunError, naming
// the file (described as `what`) and the reason, when it cannot be opened or read.
Bytes readWholeFile(const std::string& name, const std::string& what);

// Writes the bytes to a new file beside `name` and moves it over `name` only
// once every byte is written and the file is closed, so a failed write never
// leaves a truncated file nor destroys the old one. Throws RunError on failure.
void replaceFile(const std::string& name, const Bytes& bytes, const std::string& what);

}  // namespace velmoran
