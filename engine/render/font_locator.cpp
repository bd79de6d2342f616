#include "engine/render/font_locator.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <filesystem>
#include <mutex>

namespace lb::render {
namespace {

constexpr const char* kFamily = "DejaVu Sans";

std::optional<std::string> AskFontconfig(FontWeight weight) {
#ifdef __EMSCRIPTEN__
  // The browser has no system fonts: the page's bundle holds the font at its usual path.
  (void)weight;
  return std::nullopt;
#else
  // Fonts load on threads of their own: fontconfig is asked one thread at a time, and its
  // configuration (the costly part: the config files and font caches) is loaded once and kept.
  struct KeptConfig {
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~KeptConfig() {
      if (config != nullptr) FcConfigDestroy(config);
    }
  };
  static std::mutex fontconfig_mutex;
  const std::lock_guard<std::mutex> lock(fontconfig_mutex);
  static const KeptConfig kept;
  FcConfig* const config = kept.config;
  if (config == nullptr) return std::nullopt;
  std::optional<std::string> found;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddInteger(pattern, FC_WEIGHT,
                      weight == FontWeight::kBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  if (match != nullptr) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int matched_weight = 0;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetInteger(match, FC_WEIGHT, 0, &matched_weight) == FcResultMatch) {
      const bool family_ok = std::string(reinterpret_cast<const char*>(family)) == kFamily;
      const bool weight_ok = (weight == FontWeight::kBold) == (matched_weight >= FC_WEIGHT_BOLD);
      if (family_ok && weight_ok) found = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
#endif
}

}  // namespace

std::vector<std::string> UsualFontPaths(FontWeight weight) {
  const std::string file = weight == FontWeight::kBold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  return {"/usr/share/fonts/truetype/dejavu/" + file, "/usr/share/fonts/dejavu/" + file,
          "/usr/share/fonts/TTF/" + file, "/usr/local/share/fonts/" + file,
          "/usr/share/fonts/truetype/" + file};
}

FontSearch FindGameFontFile(FontWeight weight) {
  FontSearch search;
  // The usual places first: a file of that name is the family itself, and finding it there spares
  // loading fontconfig's configuration (about 8 ms on the fonts' threads, which the splash waits
  // for).
  const std::vector<std::string> paths = UsualFontPaths(weight);
  for (const std::string& p : paths) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) {
      search.path = p;
      return search;
    }
  }
  search.path = AskFontconfig(weight);
  std::error_code ec;
  if (search.path && std::filesystem::is_regular_file(*search.path, ec)) return search;
  search.path.reset();
  search.error = std::string("no font found: looked for \"") + kFamily + "\" (" +
                 (weight == FontWeight::kBold ? "bold" : "regular") + ") at";
  for (size_t i = 0; i < paths.size(); ++i) search.error += (i ? ", " : " ") + paths[i];
  search.error +=
      " and through fontconfig (install the DejaVu fonts, e.g. the fonts-dejavu-core package)";
  return search;
}

}  // namespace lb::render
