/*
 * Runs one background job per weight and hands each finished font over through its future. The
 * constructor starts both jobs; Take and Require block on the one asked for. Whether a weight was
 * taken is recorded only by its future no longer being valid.
 */
#include "engine/render/game_font_loading.h"

#include <utility>

#include "engine/core/background_work.h"

namespace lb::render {
GameFontLoading::GameFontLoading(bool for_drawing) {
  const auto start = [for_drawing](FontWeight weight) {
    // Both values are captured by copy because the job can outlive this constructor.
    return RunInBackground([weight, for_drawing] {
      Loaded loaded;
      loaded.font = Font::LoadGameFont(weight, &loaded.error);
      if (loaded.font && for_drawing) loaded.font->PrepareForDrawing();
      return loaded;
    });
  };
  regular_ = start(FontWeight::kRegular);
  bold_ = start(FontWeight::kBold);
}

GameFontLoading::~GameFontLoading() = default;

std::future<GameFontLoading::Loaded>& GameFontLoading::For(FontWeight weight) {
  return weight == FontWeight::kBold ? bold_ : regular_;
}

std::unique_ptr<Font> GameFontLoading::Take(FontWeight weight, std::string* error) {
  std::future<Loaded>& pending = For(weight);
  if (!pending.valid()) {
    if (error)
      *error = std::string("the ") + (weight == FontWeight::kBold ? "bold" : "regular") +
               " game font was already taken";
    return nullptr;
  }
  // get() leaves the future invalid even when the load failed, so a second Take reports "already
  // taken", not the load's error.
  Loaded loaded = pending.get();
  if (!loaded.font && error) *error = std::move(loaded.error);
  return std::move(loaded.font);
}

std::unique_ptr<Font> GameFontLoading::Require(FontWeight weight) {
  std::string error;
  std::unique_ptr<Font> font = Take(weight, &error);
  if (!font) {
    // Stopping exits the process: the other weight's thread must not be left running into it.
    std::future<Loaded>& other =
        For(weight == FontWeight::kBold ? FontWeight::kRegular : FontWeight::kBold);
    // Waiting on a future already taken would be undefined behaviour.
    if (other.valid()) other.wait();
  }
  return Font::OrStop(std::move(font), error);
}

}  // namespace lb::render
