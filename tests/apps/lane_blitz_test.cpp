// The lane-blitz program as a user runs it: the headless trace from the launch, its determinism,
// refusals of bad input with the right exit status, a screenshot of the home screen checked by
// its pixels, ads at every fill rate, the splash interstitial of a second launch and the stored
// reminders.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/trace.h"
#include "engine/settings/settings_store.h"
#include "tests/support/balance_check.h"

extern char** environ;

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

TEST_F(LaneBlitzRun, TheLaunchGoesFromTheSplashHomeAndOntoTheLaneAndRepeatsExactly) {
  const fs::path script =
      Write("s.txt", "at 7.5 widgets\nat 8 click MainCanvas/Home/Practice\nat 10 quit\n");
  const std::string args =
      "--headless --seed 1 --start-time 2026-12-01T10:00:00 --pref PlayerName=Ace --ad-fill 0,0 "
      "--script '" +
      script.string() + "' --trace -";
  ASSERT_EQ(Run(DataDir("a") + " " + args), 0) << Err();
  const std::string first = Out();
  ASSERT_EQ(first.rfind(R"({"t":0.0,"ev":"scene","name":"Intro"})", 0), 0u) << first;
  EXPECT_NE(first.find(R"({"t":7.0,"ev":"scene","name":"Home"})"), std::string::npos) << first;
  EXPECT_NE(first.find(R"({"path":"MainCanvas/Home/Practice","text":"PRACTICE")"),
            std::string::npos)
      << "the widgets event lists what can be clicked";
  EXPECT_NE(first.find(R"("ev":"scene_request","name":"GamePlaySF","cover":true)"),
            std::string::npos);
  EXPECT_NE(first.find(R"("ev":"scene","name":"GamePlaySF")"), std::string::npos);
  EXPECT_NE(first.find(R"("ev":"quit")"), std::string::npos);
  ASSERT_EQ(Run(DataDir("b") + " " + args), 0);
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
  const fs::path missing = Write("m.txt", "at 0.5 click MainCanvas/Nothing\n");
  EXPECT_EQ(Run("--headless " + DataDir("d") + " --script '" + missing.string() + "'"), 1);
  EXPECT_NE(Err().find("MainCanvas/Nothing"), std::string::npos);
}

// Lines of the trace whose event is `ev`, in order.
std::vector<std::string> EventLines(const std::string& trace, const std::string& ev) {
  std::vector<std::string> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"ev\":\"" + ev + "\"") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// The events of the trace whose "ev" is `ev`, parsed.
std::vector<Json> Events(const std::string& trace, const std::string& ev) {
  std::vector<Json> events;
  for (const std::string& line : EventLines(trace, ev)) events.push_back(Json::parse(line));
  return events;
}

TEST_F(LaneBlitzRun, TheBotPlaysFiveGamesFromLaunchAndTheBalanceIsAlwaysExplained) {
  ASSERT_EQ(Run(DataDir("a") + " --headless --autoplay --games 5 --seed 4 --trace -"), 0) << Err();
  const std::string trace = Out();
  EXPECT_EQ(EventLines(trace, "game_over").size(), 5u);
  EXPECT_EQ(EventLines(trace, "result").size(), 5u);
  EXPECT_EQ(EventLines(trace, "profile").size(), 1u) << "a first run's profile is saved";
  test::ExpectBalanceExplained(Events(trace, "cash"), Events(trace, "purchase"),
                               Events(trace, "wheel"));
  ASSERT_EQ(EventLines(trace, "quit").size(), 1u);
  EXPECT_NEAR(std::stod(EventLines(trace, "quit")[0].substr(5)) -
                  std::stod(EventLines(trace, "game_over").back().substr(5)),
              2.0, 0.05);
}

// A script that sends a match to the background at 40 s and brings it back at 100 s: the clock
// runs on while away, and the catch-up counts those 60 s.
TEST_F(LaneBlitzRun, AMatchPausedByAScriptIsCaughtUpForTheTimeAway) {
  const fs::path script = Write("p.txt", "at 40 pause\nat 100 resume\nat 101 quit\n");
  ASSERT_EQ(Run(DataDir("a") +
                " --headless --scene GamePlayMO --pref IsTutorialPlayed=1 --seed 3 "
                "--script '" +
                script.string() + "' --trace -"),
            0)
      << Err();
  const std::vector<std::string> catchups = EventLines(Out(), "catchup");
  ASSERT_EQ(catchups.size(), 1u) << Out();
  EXPECT_NE(catchups[0].find("\"away\":60.0"), std::string::npos) << catchups[0];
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

TEST_F(LaneBlitzRun, TheWheelSimulationPrintsEachWheelsCountsAndQuits) {
  ASSERT_EQ(Run("--simulate-wheel 2000 --seed 4"), 0) << Err();
  const std::string out = Out();
  EXPECT_EQ(out.rfind("The wheel with an item:\nResults from 2000 won items:\nFound Cash ", 0), 0u)
      << out;
  EXPECT_NE(out.find("The wheel without an item:\nResults from 2000 won items:\n"),
            std::string::npos);
  EXPECT_NE(out.find("Found Theme 0 time(s).\nFound MysteryBox"), std::string::npos)
      << "the second wheel has no item segment";
  ASSERT_EQ(Run("--simulate-wheel 2000 --seed 4"), 0);
  EXPECT_EQ(Out(), out) << "the seed decides the draws";
  EXPECT_EQ(Run("--simulate-wheel 0"), 2);
}

TEST_F(LaneBlitzRun, YesInTheBackKeysQuitPopupEndsTheRunWellAfterThatFrame) {
  const fs::path script =
      Write("quit.txt", "at 8 back\nat 8.5 click MainCanvas/Popups/ExitPopUp/Panel/Yes\n");
  ASSERT_EQ(Run("--headless --duration 600 --pref PlayerName=Ace " + DataDir("q") + " --script '" +
                script.string() + "' --trace -"),
            0)
      << Err();
  const std::string out = Out();
  EXPECT_NE(out.find(R"("ev":"popup","open":"ExitPopUp")"), std::string::npos) << out;
  const size_t quit = out.find(R"("ev":"quit")");
  ASSERT_NE(quit, std::string::npos);
  const size_t line = out.rfind('{', quit);
  EXPECT_LT(std::stod(out.substr(line + 5, quit - line - 5)), 9.0) << "at once, not at the end";
}

// A purchase is paid at once; the item must be in the store at once too, or a process killed
// before its next trip to the background keeps the payment and loses the item.
TEST_F(LaneBlitzRun, APurchaseSurvivesTheProgramBeingKilledBeforeAnyBackground) {
  const fs::path script = Write("buy.txt",
                                "at 8.5 click MainCanvas/Home/Catalogue\n"
                                "at 9 click MainCanvas/Popups/Themes/Panel/ThemeScroll/Content/1\n"
                                "at 9.5 click MainCanvas/Popups/Themes/Panel/Actions/Action\n");
  const fs::path trace = dir_ / "trace.txt";
  const fs::path data = dir_ / "data";
  std::vector<std::string> args = {
      Binary().string(), "--headless",     "--seed",     "1",
      "--pref",          "PlayerName=Ace", "--pref",     "Cash=700",
      "--duration",      "100000",         "--data-dir", data.string(),
      "--script",        script.string(),  "--trace",    trace.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  // Killed as soon as the purchase shows in the trace (written line by line), long before the run
  // would end or go to the background.
  bool bought = false;
  for (int i = 0; i < 1200 && !bought; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bought = Read(trace).find(R"("ev":"purchase")") != std::string::npos;
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(bought) << Read(trace);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Read(trace).find(R"("ev":"quit")"), std::string::npos) << "no quit ran";

  // A restart finds both the payment and the item.
  const std::unique_ptr<SettingsStore> store = SettingsStore::Open(data);
  EXPECT_EQ(store->GetInt("Cash", -1), 200);
  EXPECT_EQ(store->GetString("PurchaseTheme"), "[0,1]");
  EXPECT_EQ(store->GetInt("CurrentTheme", -1), 1);
}

struct Rgb {
  int r, g, b;
};

TEST_F(LaneBlitzRun, AScreenshotOfTheHomeScreenShowsItsButtonsOverTheLane) {
  const fs::path png = dir_ / "shot.png";
  // Under Xvfb when it is installed (as in CI), otherwise with SDL's offscreen driver.
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  // The GL driver's own allocations are never freed; a sanitizer build must not count them.
  const std::string env =
      std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") +
      (xvfb ? "xvfb-run -a -s '-screen 0 1280x1024x24'" : "SDL_VIDEODRIVER=offscreen");
  const int status = Run(DataDir("e") + " --pref PlayerName=Ace --ad-fill 0,0 --screenshot '" +
                             png.string() + "' --at 7.5",
                         env);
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
  // PNG rows run top to bottom; screen pixels have their origin at the bottom-left. The canvas
  // scale is 0.5 here.
  auto at = [&](int x, int y) {
    const unsigned char* px = pixels + (static_cast<size_t>(h - 1 - y) * w + x) * 3;
    return Rgb{px[0], px[1], px[2]};
  };
  const Rgb practice = at(150, 450);  // inside the Practice button, left of its label
  EXPECT_GT(practice.r, 200) << "the primary action is warm orange";
  EXPECT_GT(practice.r, practice.b + 120);
  const Rgb match = at(150, 325);
  EXPECT_GT(match.b, match.r + 60) << "the match button is blue";
  const Rgb lane = at(270, 230);  // the backdrop's boards between the buttons
  EXPECT_GT(lane.r, lane.b + 40) << "maple boards are warm";
  EXPECT_GT(lane.r, 120);
  int gold = 0;  // the balance in the counter at the top right
  for (int x = 420; x < 480; ++x) {
    const Rgb p = at(x, h - 50);
    if (p.r > 180 && p.g > 140 && p.b < 120) ++gold;
  }
  EXPECT_GT(gold, 3) << "the balance's gold digits";
  stbi_image_free(pixels);
}

// The trace's events as JSON, one a line.
std::vector<nlohmann::json> Events(const std::string& trace) {
  std::vector<nlohmann::json> events;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) events.push_back(nlohmann::json::parse(line));
  }
  return events;
}

// Every ad request answered and every ad shown closed, by network and format; "" when so.
std::string UnpairedAds(const std::vector<nlohmann::json>& events) {
  std::map<std::tuple<std::string, std::string, std::string>, int> count;
  for (const nlohmann::json& e : events) {
    if (e["ev"] == "ad") ++count[{e["net"], e["format"], e["what"]}];
  }
  std::string unpaired;
  for (const char* net : {"primary", "secondary"}) {
    for (const char* format : {"interstitial", "rewarded", "banner", "native"}) {
      const auto n = [&](const char* what) { return count[{net, format, what}]; };
      if (n("request") != n("loaded") + n("failed") || n("show") != n("closed"))
        unpaired += std::string(net) + " " + format + "; ";
    }
  }
  return unpaired;
}

TEST_F(LaneBlitzRun, AutoplayedGamesPlayThroughAtEveryFillAndEveryAdPairsUp) {
  for (const char* ads : {"--ad-fill 1,1", "--ad-fill 0.5,0.5", "--ad-fill 0,0", "--offline"}) {
    SCOPED_TRACE(ads);
    const std::string data = std::string(ads).substr(2, 7);
    ASSERT_EQ(Run("--headless --autoplay --seed 5 --start-time 2026-12-01T10:00:00 " +
                  DataDir(data) + " " + ads + " --trace -"),
              0)
        << Err();
    const std::vector<nlohmann::json> events = Events(Out());
    int games = 0;
    int shows = 0;
    for (const nlohmann::json& e : events) {
      games += e["ev"] == "game_over" ? 1 : 0;
      shows += e["ev"] == "ad" && e["what"] == "show" ? 1 : 0;
    }
    EXPECT_EQ(games, 1) << "the game is played through";
    EXPECT_EQ(UnpairedAds(events), "");
    if (std::string(ads) == "--ad-fill 1,1") {
      EXPECT_GE(shows, 2) << "the interstitial before the game and the banner under the lane";
    }
    if (std::string(ads) == "--ad-fill 0,0" || std::string(ads) == "--offline") {
      EXPECT_EQ(shows, 0);
    }
  }
}

TEST_F(LaneBlitzRun, TheSecondLaunchShowsASplashOverTheLaunchAndItsCloseGoesHome) {
  ASSERT_EQ(Run("--headless --duration 2 " + DataDir("s") + " --ad-fill 1,1"), 0) << Err();
  const fs::path script = Write("close.txt", "at 5.0 click AdCanvas/Interstitial/Close\n");
  ASSERT_EQ(Run("--headless --duration 8 " + DataDir("s") + " --ad-fill 1,0 --script '" +
                script.string() + "' --trace -"),
            0)
      << Err();
  double shown = -1.0;
  double home = -1.0;
  for (const nlohmann::json& e : Events(Out())) {
    if (e["ev"] == "ad" && e["format"] == "interstitial" && e["what"] == "show")
      shown = e["t"].get<double>();
    if (e["ev"] == "scene" && e["name"] == "Home") home = e["t"].get<double>();
  }
  EXPECT_GT(shown, 0.8) << Out();
  EXPECT_LT(shown, home) << "over the launch";
  EXPECT_NEAR(home, 5.1, 0.05) << "its close goes home, before the splash's 7 s";
}

TEST_F(LaneBlitzRun, RemindersListsTheThirtyOfTheLastLaunch) {
  EXPECT_EQ(Run("--reminders " + DataDir("r")), 0);
  EXPECT_NE(Err().find("no reminders are scheduled"), std::string::npos) << Err();
  ASSERT_EQ(Run("--headless --duration 1 --start-time 2026-12-01T10:00:00 " + DataDir("r")), 0)
      << Err();
  ASSERT_EQ(Run("--reminders " + DataDir("r")), 0) << Err();
  std::vector<std::string> lines;
  std::istringstream out(Out());
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 30u) << Out();
  EXPECT_EQ(lines.front().rfind("2026-12-03T10:00:00\t", 0), 0u) << lines.front();
  EXPECT_EQ(lines.back().rfind("2027-01-01T10:00:00\t", 0), 0u) << lines.back();
  EXPECT_NE(lines.front().find('\t', 20), std::string::npos) << "fire time, title, text";

  Write("r/reminders.json", "{ not a schedule");
  EXPECT_EQ(Run("--reminders " + DataDir("r")), 1);
  EXPECT_NE(Err().find("replaced by an empty schedule"), std::string::npos) << Err();
  EXPECT_EQ(Run("--reminders " + DataDir("r")), 0);
  EXPECT_TRUE(Out().empty());
}

}  // namespace
}  // namespace lb
