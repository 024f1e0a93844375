#pragma once

#include <string>

namespace velmoran {

// The snapshot name: the argument itself when it already ends in ".sna" (any
// case of the letters), otherwise the argument with ".sna" appended.
std::string snapshotName(const std::string& fileArgument);

// The snapshot name with its last four bytes (its extension) replaced.
std::string tapeName(const std::string& snapshotName);
std::string screenName(const std::string& snapshotName);

}  // namespace velmoran
