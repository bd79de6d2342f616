// Finding the game's typeface (DejaVu Sans, regular and bold) on this system.
//
// The usual install paths are tried first, then fontconfig, whose answer is only taken when it
// really is the family asked for (it otherwise substitutes any font). When nothing is found the
// error names the family, the style and every path looked at, so the player or packager can fix
// it. Needs no GL; safe to call from several threads (fontconfig is asked one at a time, and its
// configuration is loaded once for the process).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lb::render {

enum class FontWeight { kRegular, kBold };

struct FontSearch {
  std::optional<std::string> path;  // the font file, when found
  std::string error;                // when not found: what was looked for, in full
};

// Where to look before fontconfig, in order.
std::vector<std::string> UsualFontPaths(FontWeight weight);

FontSearch FindGameFontFile(FontWeight weight);

}  // namespace lb::render
