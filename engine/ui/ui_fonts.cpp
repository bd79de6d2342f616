/*
 * Keeps two shared font pointers without owning them, so the fonts must outlive their
 * registration; Get falls back to the regular face when no bold one is set.
 */
#include "engine/ui/ui_fonts.h"

#include "engine/core/log.h"

namespace lb::ui {
namespace {
const render::Font* g_regular = nullptr;
const render::Font* g_bold = nullptr;
bool g_warned = false;
}  // namespace

void UiFonts::Set(const render::Font* regular, const render::Font* bold) {
  g_regular = regular;
  g_bold = bold;
  // Lets a later missing font be reported once more.
  g_warned = false;
}

const render::Font* UiFonts::Get(bool bold) {
  const render::Font* font = bold && g_bold != nullptr ? g_bold : g_regular;
  if (font == nullptr && !g_warned) {
    g_warned = true;
    log::Warning("[ui] no font registered: text is laid out empty and not drawn");
  }
  return font;
}

}  // namespace lb::ui
