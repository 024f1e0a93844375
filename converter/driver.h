#pragma once

#include "console.h"

#include <optional>
#include <string>

namespace velmoran {

constexpr std::string_view bannerText = "VELMORAN 1.04 (c) 2026 the VELMORAN developers";
constexpr std::string_view syntaxText = "Syntax: VELMORAN.EXE file[.sna] [/ns] [/st]";

// One run: the banner, then the syntax line, "File not found: ", or the
// conversion of the snapshot into a tape image beside it. Faults it cannot
// get past (an unreadable input, a refused block, a failed write) throw RunError.
void MAIN(const std::optional<std::string>& fileArgument,
          const std::optional<std::string>& switchArgument, Console& console);

}  // namespace velmoran
