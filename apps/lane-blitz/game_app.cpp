#include "apps/lane-blitz/game_app.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/lane-blitz/command_line.h"
#include "apps/lane-blitz/display.h"
#include "apps/lane-blitz/messages.h"
#include "apps/lane-blitz/platform.h"
#include "apps/lane-blitz/reminders_listing.h"
#include "apps/lane-blitz/splash.h"
#include "apps/lane-blitz/trace_session.h"
#include "apps/lane-blitz/window_run.h"
#include "content/game_content/ad_promotions.h"
#include "content/game_content/game_content.h"
#include "content/menus/daily_wheels.h"
#include "content/menus/menu_scenes.h"
#include "content/sounds/sound_catalogue.h"
#include "content_version.h"
#include "engine/app/app_systems.h"
#include "engine/app/runner.h"
#include "engine/core/disk_cache.h"
#include "engine/core/log.h"
#include "engine/core/memory_release.h"
#include "engine/core/process_clock.h"
#include "engine/core/random.h"
#include "engine/object/game_object.h"
#include "engine/platform/desktop_ad_service.h"
#include "engine/platform/desktop_notification_service.h"
#include "engine/platform/services.h"
#include "engine/render/game_font_loading.h"
#include "engine/runtime/script.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/ui_fonts.h"
#include "game/ads/promotion_presenter.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/menus/wheel_items.h"

namespace lb::app {
namespace {

constexpr const char* kDefaultScene = content::kIntroScene;
// For each game the bot is to play.
constexpr double kDefaultHeadlessDuration = 600.0;

std::filesystem::path DataDirectory(const CommandLine& options) {
  if (!options.data_dir.empty()) return options.data_dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "lane-blitz";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "lane-blitz";
  }
  return std::filesystem::current_path() / "lane-blitz-data";
}

void ApplyPrefs(const CommandLine& options, SettingsStore& store) {
  for (const PrefSetting& pref : options.prefs) {
    if (pref.number) {
      store.SetInt(pref.key, *pref.number);
    } else {
      store.SetString(pref.key, pref.text);
    }
  }
}

// The daily wheels' simulation: `spins` draws from each wheel, seeded by --seed, and the counts.
void SimulateWheels(int spins, uint64_t seed) {
  const struct {
    const char* name;
    const std::vector<content::WheelSegment>& segments;
  } wheels[] = {{"The wheel with an item", content::WheelWithItem()},
                {"The wheel without an item", content::WheelWithoutItem()}};
  for (const auto& wheel : wheels) {
    Random random(seed);
    const WheelResults results =
        SimulateSpins(content::WheelItemsOf(wheel.segments), spins, random);
    std::printf("%s:\n%s", wheel.name, SimulationSummary(results).c_str());
  }
}

// The modes that print or write something and quit without starting the game: --help, --version,
// --export-sounds, --reminders, --simulate-wheel. Returns their exit status, or nothing when the
// game is to run.
std::optional<int> RunOneShotMode(const CommandLine& options) {
  if (options.help) {
    std::fputs(CommandLineHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    const PlatformApplicationServices about;
    std::printf("%s %s\n", about.ProductName().c_str(), about.Version().c_str());
    return 0;
  }
  if (!options.export_sounds_dir.empty()) return ExportSounds(options.export_sounds_dir) ? 0 : 1;
  if (options.reminders) return PrintReminders(DataDirectory(options));
  if (options.simulate_wheel_spins > 0) {
    SimulateWheels(options.simulate_wheel_spins, options.seed);
    return 0;
  }
  return std::nullopt;
}

// The scripted input, read and checked as a whole before anything runs; nothing (after a message)
// when it cannot be read or has a bad line.
std::optional<std::vector<ScriptCommand>> ReadScript(const CommandLine& options) {
  if (options.script_path.empty()) return std::vector<ScriptCommand>{};
  ScriptParseResult script = LoadScript(options.script_path);
  if (!script.ok()) {
    PrintError("script " + options.script_path + ":" + script.error);
    return std::nullopt;
  }
  return std::move(script.commands);
}

// In a window, pictures and sounds that are slow to make are kept in the cache folder for the next
// launch. (A headless run makes none, so it leaves the disk alone.)
bool OpenContentCache(const CommandLine& options) {
  if (options.headless) return false;
  const std::filesystem::path folder = DiskCache::DefaultFolder();
  return !folder.empty() && DiskCache::Open(folder, kContentVersion);
}

}  // namespace

// Everything one run of the game holds, in the order it is made. Members go in the reverse order,
// so the systems (and the world's objects with them) go before the fonts, the display and the
// services they use, and the loading threads are joined last, on every way out of the run.
struct GameSession {
  explicit GameSession(const CommandLine& options)
      : content_cache_open(OpenContentCache(options)),
        fonts_loading(/*for_drawing=*/!options.headless),
        store(SettingsStore::Open(DataDirectory(options))),
        notifications(DesktopNotificationService::Open(DataDirectory(options))),
        ads(options.seed) {
    KeepWritesLasting(*store);
    ApplyPrefs(options, *store);
    app_services.SetOffline(options.offline);
    app_services.SetUrlOpeningEnabled(!options.headless);
    sharing.SetClipboardEnabled(!options.headless);
    Services::SetApp(&app_services);
    Services::SetHaptics(&haptics);
    Services::SetNotifications(notifications.get());
    // The desktop's own ad service stands in for both networks, drawing the game's promotions.
    if (options.primary_ad_fill && options.secondary_ad_fill)
      ads.SetFillRates(*options.primary_ad_fill, *options.secondary_ad_fill);
    ads.SetOffline(options.offline);
    ads.SetPresenter(&promotion_cards);
    Services::SetPrimaryAds(&ads.primary());
    Services::SetSecondaryAds(&ads.secondary());
    Services::SetSharing(&sharing);
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Open before the typefaces' threads start: they keep what they work out there.
  bool content_cache_open = false;
  // The typefaces load on threads of their own while the settings open and the window appears.
  render::GameFontLoading fonts_loading;
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<DesktopNotificationService> notifications;
  PlatformApplicationServices app_services;
  PlatformHaptics haptics;
  DesktopAdService ads;
  PromotionPresenter promotion_cards;
  PlatformSharing sharing;
  Display display;
  std::unique_ptr<render::Font> regular_font;
  std::unique_ptr<render::Font> bold_font;
  std::unique_ptr<AppSystems> systems;
  std::unique_ptr<WindowRun> window_run;
};

namespace {

// Start-up: the display for the mode and the interface's typefaces, then (in a window) the splash
// while the content is painted. Without a font the game cannot show text, so a missing one ends
// the run with a message saying what was looked for. Returns false after a message.
bool StartUp(const CommandLine& options, GameSession& session) {
  std::string error;
  session.display = OpenDisplay(options, error);
  if (!session.display.renderer) {
    PrintError(error);
    return false;
  }
  session.regular_font = session.fonts_loading.Take(render::FontWeight::kRegular, &error);
  if (session.regular_font) {
    session.bold_font = session.fonts_loading.Take(render::FontWeight::kBold, &error);
  }
  if (!session.bold_font) {
    log::Error("cannot start without a font: " + error);
    PrintError("cannot start without a font: " + error);
    return false;
  }
  ui::UiFonts::Set(session.regular_font.get(), session.bold_font.get());
  if (session.display.window) {
    ShowSplash(*session.display.renderer, *session.display.window, *session.bold_font,
               session.display.width, session.display.height);
    char when[96];
    std::snprintf(when, sizeof when, "first frame on screen %.0f ms after the process started",
                  MillisecondsSinceProcessStart());
    log::Info(when);
  }
  return true;
}

// The systems over the display, with the content registered (which paints and synthesises
// nothing: each picture and sound is made when first needed).
void RegisterContent(const CommandLine& options, GameSession& session) {
  session.systems =
      std::make_unique<AppSystems>(*session.display.renderer, *session.store,
                                   AppSystemsOptions{.seed = options.seed,
                                                     .width = session.display.width,
                                                     .height = session.display.height,
                                                     .headless = options.headless,
                                                     .start_time = options.start_time,
                                                     .audio_device = !options.headless});
  content::RegisterGameContent(*session.systems);
  session.ads.SetPromotions(content::AdPromotions());
  session.systems->engine().AddSystem(&session.ads);
}

// The run's frames: the first scene (with the bot when autoplaying) and the runner that drives
// them. Null, with the exit status in `status`, when the run cannot start.
std::unique_ptr<Runner> StartFrames(const CommandLine& options, std::vector<ScriptCommand> script,
                                    GameSession& session, int& status) {
  AppSystems& systems = *session.systems;
  RunnerHooks hooks;
  if (session.display.window) {
    session.window_run =
        std::make_unique<WindowRun>(*session.display.window, systems, session.app_services,
                                    /*adapt_resolution=*/
                                    options.screenshot_path.empty());
    session.window_run->AddHooks(hooks);
  }
  hooks.widget_centre = [&systems](std::string_view path, std::string& error) {
    return systems.ui().WidgetCentre(path, error);
  };
  hooks.widgets = [&systems] {
    Json items = Json::array();
    for (const ui::UiSystem::WidgetInfo& widget : systems.ui().InteractableWidgets()) {
      items.push_back(Json{{"path", widget.path},
                           {"text", widget.text},
                           {"x", std::lround(widget.centre.x)},
                           {"y", std::lround(widget.centre.y)}});
    }
    return items;
  };
  hooks.save_screenshot = [&systems](const std::string& path) {
    return systems.renderer().SavePng(path);
  };
  hooks.quit_requested = [&session] { return session.app_services.QuitRequested(); };

  const std::string scene = options.scene.empty() ? kDefaultScene : options.scene;
  if (!systems.world().HasScene(scene)) {
    PrintError("no scene named '" + scene + "'");
    status = 2;
    return nullptr;
  }
  systems.world().LoadScene(scene);
  if (options.autoplay) {
    // The bot's own random stream, apart from the game's, so its draws change nothing else.
    systems.world()
        .CreateObject("AutoplayBot")
        ->AddComponent<autoplay::AutoplayBot>(
            &systems.input(), options.autoplay_skill, options.seed ^ 0x9e3779b97f4a7c15ull,
            options.autoplay_mode == "practice" ? autoplay::AutoplayMode::kPractice
            : options.autoplay_mode == "match"  ? autoplay::AutoplayMode::kMatch
                                                : autoplay::AutoplayMode::kMixed,
            options.games);
  }

  RunnerConfig run;
  run.headless = options.headless;
  run.frame_step = options.frame_step;
  run.duration =
      options.duration > 0.0 ? options.duration : kDefaultHeadlessDuration * options.games;
  run.script = std::move(script);
  run.screenshot_path = options.screenshot_path;
  run.screenshot_at = options.screenshot_at;
  run.host_paces_frames = kHostPacesFrames;
  return std::make_unique<Runner>(systems.engine(), systems.input(), std::move(run),
                                  std::move(hooks));
}

}  // namespace

// What a run holds, in the order it is made; the run takes them apart in the reverse order, so
// the runner goes first, then the session (the systems, the display, the loading threads), and the
// trace last, taking the lines of all of it.
struct GameRun::State {
  CommandLine options;
  TraceSession trace;
  std::unique_ptr<GameSession> session;
  std::vector<ScriptCommand> script;  // until the frames start
  std::unique_ptr<Runner> runner;     // once they have
  int status = 0;                     // the run's status when its frames could not start
};

GameRun::GameRun(std::unique_ptr<State> state) : state_(std::move(state)) {}

GameRun::~GameRun() {
  Finish();
}

bool GameRun::Step() {
  if (state_ == nullptr) return false;
  if (state_->runner == nullptr) {
    // The first step registers the content and starts the frames: the splash is shown before,
    // and in the browser it reaches the screen only once the page has its thread back.
    if (state_->status != 0) return false;
    RegisterContent(state_->options, *state_->session);
    state_->runner =
        StartFrames(state_->options, std::move(state_->script), *state_->session, state_->status);
    return state_->runner != nullptr;
  }
  return state_->runner->Step();
}

void GameRun::SetBackground(bool background) {
  if (state_ != nullptr && state_->runner != nullptr) state_->runner->SetBackground(background);
}

int GameRun::Finish() {
  if (state_ == nullptr) return status_;
  const int status = state_->runner != nullptr ? state_->runner->Finish() : state_->status;
  state_->runner.reset();
  state_->session.reset();
  status_ = state_->trace.Finish(status);
  state_.reset();
  return status_;
}

GameStart StartGame(const std::vector<std::string>& args) {
  ReturnLargeBlocksOnFree();
  GameStart start;
  const CommandLineResult parsed = ParseCommandLine(args);
  if (!parsed.ok()) {
    PrintError(parsed.error);
    start.status = 2;
    return start;
  }
  const CommandLine& options = parsed.options;
  if (const std::optional<int> status = RunOneShotMode(options)) {
    start.status = *status;
    return start;
  }
  std::optional<std::vector<ScriptCommand>> script = ReadScript(options);
  if (!script) {
    start.status = 2;
    return start;
  }
  auto state = std::make_unique<GameRun::State>();
  state->options = options;
  state->script = std::move(*script);
  if (!state->trace.Open(options.trace_path)) {
    start.status = 2;
    return start;
  }
  // Start-up; a failure ends the run with its status, and whatever was made is taken apart as on
  // every other way out.
  state->session = std::make_unique<GameSession>(state->options);
  if (!StartUp(state->options, *state->session)) {
    state->session.reset();
    start.status = state->trace.Finish(1);
    return start;
  }
  start.run = std::make_unique<GameRun>(std::move(state));
  return start;
}

int Run(int argc, char** argv) {
  GameStart start = StartGame(std::vector<std::string>(argv + 1, argv + argc));
  if (start.run == nullptr) return start.status;
  while (start.run->Step()) {
  }
  return start.run->Finish();
}

}  // namespace lb::app
