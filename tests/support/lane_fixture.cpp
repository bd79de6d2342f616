#include "tests/support/lane_fixture.h"

#include "content/game_content/game_content.h"
#include "game/data/general_data_manager.h"

namespace lb::test {

LaneFixture::LaneFixture(std::vector<std::pair<std::string, int>> prefs) {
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
  Frames(static_cast<int>(s / kStep + 0.5f));
}

bool LaneFixture::RunUntil(const std::function<bool()>& done, float max_seconds) {
  const int frames = static_cast<int>(max_seconds / kStep);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    engine_->RunFrame(kStep);
  }
  return done();
}

std::vector<Json> LaneFixture::Events(const std::string& ev) const {
  return trace_capture_.Events(ev);
}

}  // namespace lb::test
