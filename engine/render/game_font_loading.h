// Loads the game's two typefaces, regular and bold, on threads of their own.
//
// Finding a font (fontconfig reads its whole configuration), reading and baking it and making its
// atlases ready to draw (Font::PrepareForDrawing) take tens of milliseconds a weight. Started first
// thing, this overlaps all of it with opening the window and the GL context, and the two weights
// with each other, so the first frame is on screen sooner. Take each weight once; the destructor
// waits for a load still running.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "engine/render/font.h"

namespace lb::render {

class GameFontLoading {
 public:
  // Starts both loads. `for_drawing` also makes the atlases ready to draw (not needed headless,
  // where text is only measured).
  explicit GameFontLoading(bool for_drawing = true);
  ~GameFontLoading();
  GameFontLoading(const GameFontLoading&) = delete;
  GameFontLoading& operator=(const GameFontLoading&) = delete;

  // Waits for the weight; nullptr and `error` (as LoadGameFont gives it) when it could not load or
  // was already taken.
  std::unique_ptr<Font> Take(FontWeight weight, std::string* error);
  // As Take, but a missing font stops the program as RequireGameFont does.
  std::unique_ptr<Font> Require(FontWeight weight);

 private:
  struct Loaded {
    std::unique_ptr<Font> font;
    std::string error;
  };
  std::future<Loaded>& For(FontWeight weight);

  std::future<Loaded> regular_, bold_;
};

}  // namespace lb::render
