// The lane-blitz program as a user runs it: the headless trace, its determinism, refusals of bad
// input with the right exit status, and a screenshot of the showcase checked by its pixels.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/camera.h"

namespace lb {
namespace {

namespace fs = std::filesystem;

fs::path Binary() {
  return fs::path(std::getenv("LB_BINARY_DIR")) / "apps" / "lane-blitz" / "lane-blitz";
}

class LaneBlitzRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("lane-blitz-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Runs the program with `args` (and an environment prefix, and where standard output goes if not
  // to Out()); returns its exit status.
  int Run(const std::string& args, const std::string& env = "", const std::string& out = "") {
    const std::string cmd = env + " '" + Binary().string() + "' " + args + " " +
                            (out.empty() ? ">'" + (dir_ / "out.txt").string() + "'" : out) +
                            " 2>'" + (dir_ / "err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Out() const { return Read(dir_ / "out.txt"); }
  std::string Err() const { return Read(dir_ / "err.txt"); }
  std::string DataDir(const std::string& name) const {
    return "--data-dir '" + (dir_ / name).string() + "'";
  }

  fs::path dir_;
};

TEST_F(LaneBlitzRun, TheHeadlessTraceStartsWithTheDemoSceneAndRepeatsExactly) {
  const fs::path script = Write("s.txt", "at 1.2 click Demo/Roll\nat 3 quit\n");
  ASSERT_EQ(
      Run("--headless --seed 1 " + DataDir("a") + " --script '" + script.string() + "' --trace -"),
      0)
      << Err();
  const std::string first = Out();
  ASSERT_EQ(first.rfind(R"({"t":0.0,"ev":"scene","name":"Demo"})", 0), 0u) << first;
  EXPECT_NE(first.find(R"("ev":"demo_button")"), std::string::npos);
  EXPECT_NE(first.find(R"("ev":"quit")"), std::string::npos);
  ASSERT_EQ(
      Run("--headless --seed 1 " + DataDir("b") + " --script '" + script.string() + "' --trace -"),
      0);
  EXPECT_EQ(Out(), first) << "same seed and script, same trace";
}

TEST_F(LaneBlitzRun, BadInputIsRefusedBeforeAnythingRuns) {
  const fs::path bad = Write("bad.txt", "at 1 down 5 5\nat 2 jump\n");
  EXPECT_EQ(Run("--headless --script '" + bad.string() + "' --trace -"), 2);
  EXPECT_NE(Err().find(":2: unknown command 'jump'"), std::string::npos) << Err();
  EXPECT_TRUE(Out().empty()) << "nothing ran";
  EXPECT_EQ(Run("--headless --speed 3"), 2);
  EXPECT_NE(Err().find("unknown option '--speed'"), std::string::npos);
  EXPECT_EQ(Run("--headless --scene Nowhere " + DataDir("c")), 2);
  const fs::path missing = Write("m.txt", "at 0.5 click Demo/Nothing\n");
  EXPECT_EQ(Run("--headless " + DataDir("d") + " --script '" + missing.string() + "'"), 1);
  EXPECT_NE(Err().find("Demo/Nothing"), std::string::npos);
}

// Input that once ran forever, ran as nothing, or lost data without a word: each ends the run with
// a message saying what was wrong and a failing status.
TEST_F(LaneBlitzRun, FaultyInputAndOutputEndTheRunWithAMessage) {
  Write("nul.txt", std::string("at 1 down 5 5\n\nat 2 ju\0mp\n", 26));
  const struct {
    std::string args;
    std::string out;  // where standard output goes (empty: a file)
    int status;
    std::string message;
  } cases[] = {
      {"--frame-step 1e-9", "", 2, "--frame-step: '1e-9' is not a step from 0.0001 to 0.25 s"},
      {"--script '" + dir_.string() + "'", "", 2, ":0: is a folder, not a script file"},
      {"--pref Cash=99999999999", "", 2, "Cash=99999999999: the number does not fit 32 bits"},
      {"--script '" + (dir_ / "nul.txt").string() + "'", "", 2, ":3: a NUL byte at column 8"},
      {"--trace /dev/full", "", 1, "cannot write the trace to /dev/full: No space left on device"},
      {"--trace -", ">&-", 2, "cannot write the trace to -"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args + " " + c.out);
    EXPECT_EQ(Run("--headless --duration 5 " + DataDir("data") + " " + c.args, "", c.out),
              c.status);
    EXPECT_NE(Err().find(c.message), std::string::npos) << Err();
  }
}

TEST_F(LaneBlitzRun, ExportedSoundsAreWavFiles) {
  ASSERT_EQ(Run("--export-sounds '" + (dir_ / "sounds").string() + "'"), 0) << Err();
  for (const char* id : {"Click", "Strike", "HomeBg"}) {
    const fs::path wav = dir_ / "sounds" / (std::string(id) + ".wav");
    ASSERT_TRUE(fs::exists(wav)) << id;
    EXPECT_EQ(Read(wav).substr(0, 4), "RIFF");
  }
}

struct Rgb {
  int r, g, b;
};

TEST_F(LaneBlitzRun, AScreenshotOfTheShowcaseShowsTheLaneTheBallAndTheLabel) {
  const fs::path png = dir_ / "shot.png";
  // Under Xvfb when it is installed (as in CI), otherwise with SDL's offscreen driver.
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  // The GL driver's own allocations are never freed; a sanitizer build must not count them.
  const std::string env =
      std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") +
      (xvfb ? "xvfb-run -a -s '-screen 0 1280x1024x24'" : "SDL_VIDEODRIVER=offscreen");
  const int status = Run(DataDir("e") + " --screenshot '" + png.string() + "' --at 0.5", env);
  if (status != 0 && (Err().find("cannot open the game window") != std::string::npos ||
                      Err().find("cannot start OpenGL") != std::string::npos)) {
    GTEST_SKIP() << "no GL context here: " << Err();
  }
  ASSERT_EQ(status, 0) << Err();
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  // PNG rows run top to bottom; screen pixels have their origin at the bottom-left.
  auto at = [&](Vec2 p) {
    const int x = static_cast<int>(p.x);
    const int y = h - 1 - static_cast<int>(p.y);
    const unsigned char* px = pixels + (static_cast<size_t>(y) * w + x) * 3;
    return Rgb{px[0], px[1], px[2]};
  };
  render::Camera camera;
  camera.position = {21.4f, 17.4f, -104.6f};
  camera.rotation = EulerToQuat({23.0f, 0.0f, 0.0f});
  camera.viewport_width = w;
  camera.viewport_height = h;
  // Half way along its first tween the ball is near x = 21.5; sample its upper half.
  const Vec3 ball = render::WorldToScreen(camera, {21.0f, 4.2f, -70.0f});
  const Rgb ball_px = at({ball.x, ball.y});
  EXPECT_GT(ball_px.b, ball_px.r + 30) << "the ball's cover is blue";
  const Vec3 lane = render::WorldToScreen(camera, {13.5f, 0.0f, -80.0f});
  const Rgb lane_px = at({lane.x, lane.y});
  EXPECT_GT(lane_px.r, lane_px.b + 40) << "maple boards are warm";
  EXPECT_GT(lane_px.r, 120);
  // The label's panel sits 360 canvas units below the top; the canvas scale is 0.5 here.
  int gold = 0;
  for (int x = 200; x < 340; ++x) {
    const Rgb p = at({static_cast<float>(x), static_cast<float>(h - 180)});
    if (p.r > 180 && p.g > 140 && p.b < 120) ++gold;
  }
  EXPECT_GT(gold, 5) << "the label's gold text is readable on its panel";
  stbi_image_free(pixels);
}

}  // namespace
}  // namespace lb
