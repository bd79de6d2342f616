// Resource folders and the asynchronous loader.
#include <gtest/gtest.h>

#include "engine/assets/asset_loader.h"
#include "engine/assets/resources.h"
#include "engine/runtime/engine.h"

namespace lb {
namespace {

struct Picture {
  int id;
};

TEST(Resources, FoldersComeBackInRegistrationOrderAndByType) {
  Resources res;
  // The entries go in under "Thumb/Theme/" and are looked up as "Thumb/Theme", so a trailing slash
  // must make no difference. Twelve entries are enough to tell registration order from order by
  // name, which would put "10" and "11" before "2".
  for (int i = 0; i < 12; ++i)
    res.Add<Picture>("Thumb/Theme/", std::to_string(i), std::make_shared<Picture>(Picture{i}));
  // An entry of another type in the same folder: LoadAll<Picture> has to leave it out, so the
  // count below stays 12 and not 13.
  res.Add<std::string>("Thumb/Theme", "note", std::make_shared<std::string>("not a picture"));
  const auto all = res.LoadAll<Picture>("Thumb/Theme");
  ASSERT_EQ(all.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(all[i].name, std::to_string(i));
  EXPECT_EQ(res.Load<Picture>("Thumb/Theme/10")->id, 10);
  EXPECT_EQ(res.Load<Picture>("Thumb/Theme/99"), nullptr);
  EXPECT_EQ(res.Load<std::string>("Thumb/Theme/note")->size(), 13u);
  EXPECT_TRUE(res.LoadAll<Picture>("Nowhere").empty());
}

class LoaderTest : public ::testing::Test {
 protected:
  LoaderTest() {
    // The maker counts its calls in made_, which lets a test tell a fresh load from one that
    // shares the held asset.
    loader_.RegisterAsset<Picture>("pic", {"Pictures"}, [this] {
      ++made_;
      return std::make_shared<Picture>(Picture{7});
    });
    loader_.RegisterAsset<Picture>("other", {"Pictures", "Extra"},
                                   [] { return std::make_shared<Picture>(Picture{8}); });
    // Two steps lead to a ball: the world knows the template by name, and the loader maps the
    // address "ball" to that name.
    engine_.world().RegisterTemplate("BallTemplate", [](World& w, GameObject* parent) {
      return w.CreateObject("Ball", parent);
    });
    loader_.RegisterTemplate("ball", "BallTemplate");
  }
  void Frame() { engine_.RunFrame(1.0f / 60.0f); }

  // The loader is never handed the engine, yet its requests move on only as engine_ runs frames
  // through Frame().
  Engine engine_;
  AssetLoader loader_;
  int made_ = 0;
};

TEST_F(LoaderTest, LoadsCompleteInALaterFrameAndStayLoadedWhileHeld) {
  AsyncHandle<Picture> h = loader_.LoadAssetAsync<Picture>("pic");
  int completed = 0;
  h.OnCompleted([&](const AsyncHandle<Picture>& done) {
    ++completed;
    EXPECT_EQ(done.Result()->id, 7);
  });
  EXPECT_TRUE(h.IsValid());
  EXPECT_FALSE(h.IsDone());
  Frame();
  EXPECT_FALSE(h.IsDone()) << "the default latency is two frames";
  Frame();
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(h.Status(), AsyncStatus::kSucceeded);
  EXPECT_EQ(completed, 1);
  // A callback added after completion still runs, at the next frame.
  int late = 0;
  h.OnCompleted([&](const AsyncHandle<Picture>&) { ++late; });
  EXPECT_EQ(late, 0);
  Frame();
  EXPECT_EQ(late, 1);

  // The first handle still holds "pic", so this load shares the asset and made_ stays at 1.
  AsyncHandle<Picture> second = loader_.LoadAssetAsync<Picture>("pic");
  Frame();
  Frame();
  EXPECT_EQ(made_, 1) << "held assets are made once";
  // Releasing invalidates this handle only. The asset stays loaded until the last holder, here
  // `second`, lets go as well.
  loader_.Release(h);
  EXPECT_FALSE(h.IsValid());
  EXPECT_TRUE(loader_.IsLoaded("pic"));
  loader_.Release(second);
  EXPECT_FALSE(loader_.IsLoaded("pic"));
  AsyncHandle<Picture> third = loader_.LoadAssetAsync<Picture>("pic");
  Frame();
  Frame();
  // LoadCount counts how often the asset was loaded, not how many handles hold it: once for the
  // first two handles together, and once more after the full release.
  EXPECT_EQ(loader_.LoadCount("pic"), 2);
}

TEST_F(LoaderTest, LabelsListAddressesAndUnknownAddressesFail) {
  auto locations = loader_.LoadResourceLocationsAsync("Pictures");
  auto bad = loader_.LoadAssetAsync<Picture>("missing");
  // The address exists but was registered as a Picture, so asking for another type fails the
  // request just as an unknown address does.
  auto wrong_type = loader_.LoadAssetAsync<std::string>("pic");
  Frame();
  Frame();
  ASSERT_TRUE(locations.IsDone());
  EXPECT_EQ(locations.Result()->addresses, (std::vector<std::string>{"pic", "other"}));
  EXPECT_EQ(bad.Status(), AsyncStatus::kFailed);
  EXPECT_EQ(wrong_type.Status(), AsyncStatus::kFailed);
}

TEST_F(LoaderTest, InstancesHoldTheirTemplateUntilReleased) {
  // Both requests are made before either completes, and they still share one load of the template:
  // LoadCount is 1 below.
  auto a = loader_.InstantiateAsync("ball", {1, 2, 3}, Quat(1, 0, 0, 0), nullptr);
  auto b = loader_.InstantiateAsync("ball", {0, 0, 0}, Quat(1, 0, 0, 0), nullptr);
  Frame();
  Frame();
  ASSERT_TRUE(a->instance);
  ASSERT_TRUE(b->instance);
  EXPECT_EQ(a->instance->transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(loader_.LoadCount("ball"), 1);
  // The instance of `b` still holds the template, so "ball" is unloaded only after the second
  // release.
  EXPECT_TRUE(loader_.ReleaseInstance(a->instance.get()));
  EXPECT_TRUE(loader_.IsLoaded("ball"));
  EXPECT_TRUE(loader_.ReleaseInstance(b->instance.get()));
  EXPECT_FALSE(loader_.IsLoaded("ball"));
  Frame();
  EXPECT_FALSE(a->instance) << "released instances are destroyed";
  // An object the loader did not create is refused with false.
  GameObject* stranger = engine_.world().CreateObject("Stranger");
  EXPECT_FALSE(loader_.ReleaseInstance(stranger));
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

TEST(LoaderTeardown, ARequestStillInFlightWhenTheEngineGoesIsFreed) {
  // Under the leak checker (sanitizer builds) a request kept alive by its own callback shows up.
  auto engine = std::make_unique<Engine>();
  // The loader outlives the engine here, so a request that it kept alive itself would show up too,
  // not just one kept by the engine.
  AssetLoader loader;
  loader.RegisterAsset<int>("n", {}, [] { return std::make_shared<int>(1); });
  std::weak_ptr<detail::AsyncOperation> watch;
  {
    AsyncHandle<int> h = loader.LoadAssetAsync<int>("n");
    h.OnCompleted([](const AsyncHandle<int>&) {});
    // The weak pointer watches the operation without holding it. The handle goes at the end of
    // this block, after which only the engine, the loader or the callback could keep the operation
    // alive.
    watch = h.operation();
  }
  engine.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace lb
