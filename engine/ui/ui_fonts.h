// The typefaces the interface measures and draws text with: one regular and one bold.
//
// The app (or a test) loads them once and registers them here; they must outlive every Text that
// draws. Without a bold face bold text uses the regular one. Without any face, text measures as
// empty and draws nothing (logged once), so a run without fonts still lays out and plays.
#pragma once

namespace lb::render {
class Font;
}

namespace lb::ui {

class UiFonts {
 public:
  static void Set(const render::Font* regular, const render::Font* bold);
  static const render::Font* Get(bool bold);
};

}  // namespace lb::ui
