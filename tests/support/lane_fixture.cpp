/*
 * Steps the headless engine by hand: game time moves only through RunFrame calls of kStep each,
 * and pushed input is followed by the frames that let the game react.
 */
#include "tests/support/lane_fixture.h"

#include "content/game_content/game_content.h"
#include "engine/render/font.h"
#include "engine/ui/ui_fonts.h"
#include "game/data/general_data_manager.h"

namespace lb::test {

LaneFixture::LaneFixture(std::vector<std::pair<std::string, int>> prefs) {
  // The members, systems_ included, are already built here, so their constructors run before these
  // prefs are stored.
  for (const auto& [key, value] : prefs) store_->SetInt(key, value);
  data::GeneralDataManager::ResetForTests();
  content::RegisterGameContent(systems_);
}

void LaneFixture::LoadScene(const std::string& scene) {
  engine_->world().LoadScene(scene);
}

void LaneFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_->RunFrame(kStep);
}

void LaneFixture::Seconds(float s) {
  // Adding 0.5 rounds to the nearest frame: 0.11 s is 6.6 steps and runs 7 frames.
  Frames(static_cast<int>(s / kStep + 0.5f));
}

bool LaneFixture::RunUntil(const std::function<bool()>& done, float max_seconds) {
  const int frames = static_cast<int>(max_seconds / kStep);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    engine_->RunFrame(kStep);
  }
  // Checks the state left by the last frame; with max_seconds below one step, this is the only
  // check.
  return done();
}

void LaneFixture::Click(const std::string& path) {
  std::string error;
  const std::optional<Vec2> centre = systems_.ui().WidgetCentre(path, error);
  // A failed assertion returns from Click only, so the calling test carries on.
  ASSERT_TRUE(centre.has_value()) << error;
  input_.Push({InputEventKind::kPointerDown, *centre, {}});
  Frames(1);
  input_.Push({InputEventKind::kPointerUp, *centre, {}});
  Frames(1);
}

void LaneFixture::PressBack() {
  input_.Push({InputEventKind::kBack, {}, {}});
  Frames(1);
}

void LaneFixture::UseGameFonts() {
  // Static, so the fonts load once and outlive each fixture; Set receives raw pointers.
  static const std::unique_ptr<render::Font> regular =
      render::Font::RequireGameFont(render::FontWeight::kRegular);
  static const std::unique_ptr<render::Font> bold =
      render::Font::RequireGameFont(render::FontWeight::kBold);
  ui::UiFonts::Set(regular.get(), bold.get());
}

std::vector<Json> LaneFixture::Events(const std::string& ev) const {
  return trace_capture_.Events(ev);
}

}  // namespace lb::test
