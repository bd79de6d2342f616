// The result popups drawn through the GL renderer over a match on the lane, as a player sees them:
// a win shows the gold trophy, a tie the silver rings in its place; and the reward popup's coin.
// The pictures are written to test-output for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/game_content/game_content.h"
#include "engine/app/app_systems.h"
#include "engine/object/game_object.h"
#include "engine/render/png_file.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fonts.h"
#include "game/data/general_data_manager.h"
#include "game/match/game_manager.h"
#include "game/menus/level_complete_pop_up.h"
#include "game/menus/reward_pop_up_controller.h"
#include "game/scoring/score_mf_manager.h"
#include "tests/support/picture_test.h"

namespace lb {
namespace {

// The share of the pixels inside a screen rectangle (pixels, origin bottom-left) that `is` holds
// for.
template <typename Test>
float ShareIn(const render::TextureData& image, const render::Rect& area, Test is) {
  int hits = 0, n = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.Top()); ++y) {
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.Right()); ++x, ++n) {
      const Vec4 c =
          image.Colour(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
      hits += is(Vec3(c)) ? 1 : 0;
    }
  }
  return n > 0 ? static_cast<float>(hits) / static_cast<float>(n) : 0.0f;
}

bool Gold(const Vec3& c) {
  return c.r > 0.6f && c.g > 0.4f && c.b < 0.35f;
}
bool Silver(const Vec3& c) {
  return c.r > 0.5f && c.g > 0.5f && c.b > 0.6f && c.b >= c.r;
}

class ResultScreenshot : public test::PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    if (NotReady()) return;
    ui::UiFonts::Set(regular_.get(), bold_.get());
    store_->SetInt("IsTutorialPlayed", 1);
    store_->SetString("PlayerName", "Ace");
    data::GeneralDataManager::ResetForTests();
    systems_ = std::make_unique<AppSystems>(
        *renderer_, *store_, AppSystemsOptions{.seed = 3, .width = kWidth, .height = kHeight});
    content::RegisterGameContent(*systems_);
  }
  void TearDown() override {
    systems_.reset();
    ui::UiFonts::Set(nullptr, nullptr);
  }

  // A match on the lane that ends with these totals; the frame 2 s after its popup opened.
  render::TextureData Ending(int mine, int theirs) {
    systems_->world().LoadScene("GamePlayMO");
    for (int i = 0; i < 10; ++i) systems_->engine().RunFrame(1.0f / 60.0f);
    ScoreMfManager* keeper = ScoreMfManager::Inst();
    keeper->PlayerScoreData[1] = FrameList(3);
    keeper->PlayerScoreData[1].back().RoundTotal = mine;
    keeper->PlayerScoreData[2] = FrameList(3);
    keeper->PlayerScoreData[2].back().RoundTotal = theirs;
    GameManager::Instance()->OnGameComplete();
    for (int i = 0; i < 120; ++i) systems_->engine().RunFrame(1.0f / 60.0f);
    return renderer_->ReadPixels();
  }
  // Where the win popup's emblem is on the screen.
  static render::Rect EmblemArea() {
    const LevelCompletePopUp* popup = World::Current().FindObjectOfType<LevelCompletePopUp>();
    return popup->titleImg->rectTransform().ScreenBounds();
  }

  std::unique_ptr<SettingsStore> store_ = SettingsStore::OpenInMemory();
  std::unique_ptr<AppSystems> systems_;
};

TEST_F(ResultScreenshot, AWinShowsTheGoldTrophy) {
  const render::TextureData image = Ending(60, 40);
  std::string error;
  EXPECT_TRUE(render::WritePng(image, OutputPath("result_win.png"), &error)) << error;
  EXPECT_GT(ShareIn(image, EmblemArea(), Gold), 0.15f);
  EXPECT_LT(ShareIn(image, EmblemArea(), Silver), 0.02f);
}

TEST_F(ResultScreenshot, ATieShowsTheSilverRingsInstead) {
  const render::TextureData image = Ending(40, 40);
  std::string error;
  EXPECT_TRUE(render::WritePng(image, OutputPath("result_tie.png"), &error)) << error;
  EXPECT_GT(ShareIn(image, EmblemArea(), Silver), 0.08f);
  EXPECT_LT(ShareIn(image, EmblemArea(), Gold), 0.02f);
}

TEST_F(ResultScreenshot, AWheelCashPrizeShowsItsCoinOverTheWheel) {
  systems_->world().LoadScene("Home");
  for (int i = 0; i < 10; ++i) systems_->engine().RunFrame(1.0f / 60.0f);
  GameManager::Instance()->ShowRewardPopUp(true, 300);
  for (int i = 0; i < 30; ++i) systems_->engine().RunFrame(1.0f / 60.0f);
  const render::TextureData image = renderer_->ReadPixels();
  std::string error;
  EXPECT_TRUE(render::WritePng(image, OutputPath("reward_cash.png"), &error)) << error;
  const RewardPopUpController* reward = World::Current().FindObjectOfType<RewardPopUpController>();
  ASSERT_NE(reward, nullptr);
  const render::Rect coin =
      reward->cashObj->GetComponentInChildren<ui::Image>()->rectTransform().ScreenBounds();
  EXPECT_GT(ShareIn(image, coin, Gold), 0.3f);
}

}  // namespace
}  // namespace lb
