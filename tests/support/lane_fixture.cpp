#include "tests/support/lane_fixture.h"

#include "content/catalogue/catalogue.h"
#include "content/lane_scene/lane_scene.h"
#include "content/sounds/sound_assets.h"
#include "engine/core/trace.h"
#include "game/data/general_data_manager.h"

namespace lb::test {

LaneFixture::LaneFixture(std::vector<std::pair<std::string, int>> prefs) {
  Trace::SetCapture(&trace_);
  store_ = SettingsStore::OpenInMemory();
  SettingsStore::SetCurrent(store_.get());
  for (const auto& [key, value] : prefs) store_->SetInt(key, value);
  audio_ = AudioSystem::CreateHeadless();
  AudioSystem::SetCurrent(audio_.get());
  render_.SetViewport(1080, 1920);
  input_.routing().pick_collider = [this](Vec2 pixel) -> GameObject* {
    const std::optional<render::Ray> ray = render_.ScreenPointToRay(pixel);
    return ray ? physics_.Pick(ray->origin, ray->direction) : nullptr;
  };
  EngineConfig config;
  config.seed = 7;
  engine_ = std::make_unique<Engine>(config);
  engine_->AddSystem(&physics_);
  engine_->AddSystem(&input_);
  engine_->AddSystem(&render_);
  engine_->AddSystem(&audio_system_);
  data::GeneralDataManager::ResetForTests();
  catalogue::RegisterCatalogue(resources_, renderer_);
  sounds::RegisterSoundAssets(loader_);
  content::RegisterLaneScenes(engine_->world(), loader_, renderer_);
}

LaneFixture::~LaneFixture() {
  engine_.reset();
  AudioSystem::SetCurrent(nullptr);
  SettingsStore::SetCurrent(nullptr);
  Trace::SetCapture(nullptr);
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
  std::vector<Json> out;
  for (const std::string& line : trace_) {
    Json j = Json::parse(line, nullptr, false);
    if (j.is_object() && j.value("ev", "") == ev) out.push_back(std::move(j));
  }
  return out;
}

}  // namespace lb::test
