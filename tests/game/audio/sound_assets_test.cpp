// The real sound catalogue as "AudioInfo" assets, loaded by the sound manager at start-up.
#include "content/sounds/sound_assets.h"

#include <gtest/gtest.h>

#include "tests/game/audio/sound_manager_fixture.h"

namespace lb::audio::test {
namespace {

// Catalogue, id list and converted clip infos are compared index by index, so they must keep the
// same order. The second test registers the assets, starts a manager that holds only the looped
// home entry, and follows start-up by frames: the music is playing after three, and two frames
// later the loaded assets stand behind that entry in id order. Clips can be compared directly
// because the scene entry and the assets draw on one shared catalogue.
TEST(SoundAssets, IdsMatchTheCatalogueAndEntriesKeepTheirFields) {
  const std::vector<SoundEntry>& catalogue = sounds::SharedSoundCatalogue();
  ASSERT_EQ(catalogue.size(), sounds::SoundAssetIds().size());
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    SCOPED_TRACE(catalogue[i].id);
    EXPECT_EQ(catalogue[i].id, sounds::SoundAssetIds()[i]);
    const AudioClipInfo info = sounds::ToAudioClipInfo(catalogue[i]);
    EXPECT_EQ(info.id, catalogue[i].id);
    EXPECT_EQ(info.audioClip, catalogue[i].clip);
    EXPECT_EQ(info.type, catalogue[i].is_music ? SoundType::Music : SoundType::SoundEffect);
    EXPECT_EQ(info.playAndLoopOnStart, catalogue[i].play_and_loop_on_start);
    EXPECT_FLOAT_EQ(info.clipVolume, catalogue[i].volume);
  }
  EXPECT_EQ(&sounds::SharedSoundCatalogue(), &catalogue) << "built once";
}

TEST_F(SoundManagerTest, StartUpWithTheGameCataloguePlaysTheHomeMusicAndLoadsEverySound) {
  sounds::RegisterSoundAssets(loader_);
  SoundManager* manager = MakeManager(sounds::StartLoopedSoundInfos());
  ASSERT_EQ(manager->soundInfos().size(), 1u);
  EXPECT_EQ(manager->soundInfos()[0].id, "HomeBg");
  EXPECT_EQ(manager->soundInfos()[0].type, SoundType::Music);

  Frames(3);
  EXPECT_TRUE(manager->Is_Playing_Music("HomeBg")) << "started by the start pass";
  Frames(2);
  const std::size_t sounds = sounds::SoundAssetIds().size();
  // The scene's entry stays at index 0, so asset i is found at 1 + i.
  ASSERT_EQ(manager->soundInfos().size(), 1 + sounds);
  for (std::size_t i = 0; i < sounds; ++i) {
    EXPECT_EQ(manager->soundInfos()[1 + i].id, sounds::SoundAssetIds()[i]) << "completion order";
  }
  // Relies on the home music being last in the catalogue: back() is its asset copy, entry 0 the
  // scene's.
  EXPECT_EQ(manager->soundInfos().back().audioClip, manager->soundInfos()[0].audioClip)
      << "the assets share the one catalogue";

  for (const std::string_view id : sounds::SoundAssetIds()) {
    // The home music already loops. No frame runs between these plays and the count, so none of
    // the sounds can have ended.
    if (id != kHomeMusicId) manager->Play(id);
  }
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(manager->playingAudioSources().size(), sounds - 1);
  EXPECT_EQ(Ids(manager->loopingAudioSources()), std::vector<std::string>{"HomeBg"});

  // The duplicate "HomeBg" entry (scene and asset) leaves one loop when music is switched on.
  manager->SetSoundTypeOnOff(SoundType::Music, false);
  manager->SetSoundTypeOnOff(SoundType::Music, true);
  EXPECT_EQ(Ids(manager->loopingAudioSources()), std::vector<std::string>{"HomeBg"});
}

}  // namespace
}  // namespace lb::audio::test
