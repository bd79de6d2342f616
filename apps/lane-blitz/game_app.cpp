#include "apps/lane-blitz/game_app.h"

#include "apps/lane-blitz/command_line.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/catalogue.h"
#include "content/demo/demo_scene.h"
#include "content/lane_scene/lane_art.h"
#include "content/lane_scene/lane_scene.h"
#include "content/sounds/sound_assets.h"
#include "content/sounds/sound_catalogue.h"
#include "engine/app/runner.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_engine_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/process_clock.h"
#include "engine/core/trace.h"
#include "engine/graphics/render_system.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/desktop_application_services.h"
#include "engine/platform/desktop_haptics.h"
#include "engine/platform/services.h"
#include "engine/render/dynamic_resolution.h"
#include "engine/render/game_font_loading.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/script.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_system.h"
#include "engine/window/game_window.h"
#include "game/autoplay/autoplay_bot.h"

namespace lb::app {
namespace {

constexpr const char* kDefaultScene = content::kDemoSceneName;
constexpr double kDefaultHeadlessDuration = 600.0;

void PrintError(const std::string& message) {
  std::fprintf(stderr, "lane-blitz: %s\n", message.c_str());
}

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

// The CPU side of the content, the looks and the catalogue's pictures, painted on threads of its
// own once the first frame is on screen (painting alongside the window's start-up would slow it
// down); RegisterContent uploads it.
std::future<catalogue::CatalogueArt> StartPaintingContent() {
  return std::async(std::launch::async,
                    [] { return catalogue::PaintCatalogue(content::GameLooks()); });
}

// What needs no painted art is registered while the painting runs; the lane waits for the looks,
// the catalogue for its pictures.
void RegisterContent(World& world, Resources& resources, AssetLoader& loader,
                     render::Renderer& renderer, std::future<catalogue::CatalogueArt> painting) {
  content::RegisterDemoScene(world, renderer);
  sounds::RegisterSoundAssets(loader);
  content::RegisterLaneScenes(world, loader, renderer);
  catalogue::RegisterCatalogue(resources, renderer, content::GameLooks(), painting.get());
}

// The first picture, while the content is painted and the sounds are made (a quarter of a second
// or so): the game's name over the night sky, so the window is never blank.
void ShowSplash(render::Renderer& renderer, window::GameWindow& window, const render::Font& bold,
                int width, int height) {
  render::Camera camera;
  camera.viewport_width = width;
  camera.viewport_height = height;
  render::Environment sky;
  sky.sky_top = Vec3(0.03f, 0.05f, 0.14f);
  sky.sky_horizon = Vec3(0.14f, 0.18f, 0.34f);
  render::DirectionalLight light;
  light.casts_shadows = false;
  renderer.BeginFrame(camera, light, sky);
  const float size = static_cast<float>(height) * 0.06f;
  const std::string title = "LANE BLITZ";  // as the title reads in the game
  const float x = (static_cast<float>(width) - bold.MeasureLineWidth(title, size)) * 0.5f;
  renderer.DrawText2D(
      bold, title, Vec2(x, static_cast<float>(height) * 0.5f), size, Vec4(1.0f),
      {.shadow_offset = Vec2(0.0f, -size * 0.06f), .shadow_softness = size * 0.08f});
  renderer.EndFrame();
  window.Swap();
}

// Window events become engine input; returns false when the window asks to close.
struct WindowBridge {
  window::GameWindow* window = nullptr;
  InputSystem* input = nullptr;
  RenderSystem* render = nullptr;
  render::Renderer* renderer = nullptr;
  std::optional<bool> background_change;
  std::vector<window::WindowEvent> events;

  bool Pump() {
    events.clear();
    window->PollEvents(events);
    for (const window::WindowEvent& e : events) {
      switch (e.type) {
        case window::WindowEventType::kPointerDown:
          input->Push({InputEventKind::kPointerDown, e.position, {}});
          break;
        case window::WindowEventType::kPointerMove:
          input->Push({InputEventKind::kPointerMove, e.position, {}});
          break;
        case window::WindowEventType::kPointerUp:
          input->Push({InputEventKind::kPointerUp, e.position, {}});
          break;
        case window::WindowEventType::kBack:
          input->Push({InputEventKind::kBack, {}, {}});
          break;
        case window::WindowEventType::kTextInput:
          input->Push({InputEventKind::kText, {}, e.text});
          break;
        case window::WindowEventType::kBackspace:
          input->Push({InputEventKind::kBackspace, {}, {}});
          break;
        case window::WindowEventType::kReturn:
          input->Push({InputEventKind::kReturn, {}, {}});
          break;
        case window::WindowEventType::kBackground:
          background_change = true;
          break;
        case window::WindowEventType::kForeground:
          background_change = false;
          break;
        case window::WindowEventType::kResize:
          render->SetViewport(e.width, e.height);
          ui::Screen::SetSize(e.width, e.height);
          render::SetGlOutputSize(*renderer, e.width, e.height);
          break;
        case window::WindowEventType::kQuit:
          return false;
      }
    }
    return true;
  }
};

}  // namespace

int Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLineResult parsed = ParseCommandLine(args);
  if (!parsed.ok()) {
    PrintError(parsed.error);
    return 2;
  }
  const CommandLine& options = parsed.options;
  if (options.help) {
    std::fputs(CommandLineHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    DesktopApplicationServices about;
    std::printf("%s %s\n", about.ProductName().c_str(), about.Version().c_str());
    return 0;
  }
  if (!options.export_sounds_dir.empty()) {
    return ExportSounds(options.export_sounds_dir) ? 0 : 1;
  }
  if (options.headless && !options.screenshot_path.empty()) {
    PrintError("--screenshot needs a window (leave out --headless)");
    return 2;
  }
  ScriptParseResult script;
  if (!options.script_path.empty()) {
    script = LoadScript(options.script_path);
    if (!script.ok()) {
      PrintError("script " + options.script_path + ":" + script.error);
      return 2;
    }
  }
  if (!options.trace_path.empty() && !Trace::Open(options.trace_path)) {
    PrintError("cannot write the trace to " + options.trace_path);
    return 2;
  }
  Trace::CaptureLog(true);
  if (options.trace_path == "-") log::SetConsoleLevel(LogLevel::kWarning);

  // The typefaces load and the sounds are made on threads of their own while the settings open,
  // the window appears and the art is painted.
  render::GameFontLoading fonts(/*for_drawing=*/!options.headless);
  const std::future<void> sounds_made = sounds::StartMakingSounds();
  std::unique_ptr<SettingsStore> store = SettingsStore::Open(DataDirectory(options));
  SettingsStore::SetCurrent(store.get());
  ApplyPrefs(options, *store);

  EngineConfig config;
  config.seed = options.seed;
  config.headless = options.headless;
  if (options.start_time) config.start_time = *options.start_time;
  int exit_status = 0;
  {
    // Services are made before the engine so that they outlive every object of the world, which
    // the engine tears down first.
    DesktopApplicationServices app_services;
    app_services.SetOffline(options.offline);
    app_services.SetUrlOpeningEnabled(!options.headless);
    Services::SetApp(&app_services);
    DesktopHaptics haptics;
    Services::SetHaptics(&haptics);
    Resources resources;
    AssetLoader loader;
    InputSystem input;

    std::unique_ptr<window::GameWindow> window;
    std::unique_ptr<render::Renderer> renderer;
    int width = options.screen_width;
    int height = options.screen_height;
    if (options.headless) {
      if (width == 0) width = 1080;
      if (height == 0) height = 1920;
      renderer = std::make_unique<render::NullRenderer>();
    } else {
      const render::GlRendererOptions gl_options;
      window::WindowOptions window_options;
      if (width > 0) window_options.width = width;
      if (height > 0) window_options.height = height;
      window_options.depth_buffer = render::WindowWantsDepth(gl_options);
      std::string error;
      window = window::GameWindow::Open(window_options, &error);
      if (!window) {
        PrintError("cannot open the game window: " + error);
        return 1;
      }
      renderer = render::CreateGlRenderer(gl_options, &error);
      if (!renderer) {
        PrintError("cannot start OpenGL: " + error);
        return 1;
      }
      const window::DrawableSize size = window->Size();
      width = size.width;
      height = size.height;
      render::SetGlOutputSize(*renderer, width, height);
    }
    RenderSystem render_system(*renderer);
    render_system.SetViewport(width, height);
    ui::Screen::SetSize(width, height);
    // The interface's typeface; without it the game cannot show text, so a missing font ends the
    // run with a message saying what it looked for (returning, so the loading threads are joined).
    std::string font_error;
    const std::unique_ptr<render::Font> regular_font =
        fonts.Take(render::FontWeight::kRegular, &font_error);
    const std::unique_ptr<render::Font> bold_font =
        regular_font ? fonts.Take(render::FontWeight::kBold, &font_error) : nullptr;
    if (!bold_font) {
      log::Error("cannot start without a font: " + font_error);
      PrintError("cannot start without a font: " + font_error);
      return 1;
    }
    ui::UiFonts::Set(regular_font.get(), bold_font.get());
    if (window) {
      ShowSplash(*renderer, *window, *bold_font, width, height);
      char when[96];
      std::snprintf(when, sizeof when, "first frame on screen %.0f ms after the process started",
                    MillisecondsSinceProcessStart());
      log::Info(when);
    }
    std::future<catalogue::CatalogueArt> painting = StartPaintingContent();
    ui::UiSystem ui_system(&input);
    ui_system.SetRenderer(renderer.get());
    if (window) {
      ui_system.SetTextInputHook([&window](bool on) {
        if (on) {
          window->StartTextInput();
        } else {
          window->StopTextInput();
        }
      });
    }
    std::unique_ptr<AudioSystem> audio =
        options.headless ? AudioSystem::CreateHeadless() : AudioSystem::CreateWithDevice();
    AudioSystem::SetCurrent(audio.get());

    AudioEngineSystem audio_system;
    PhysicsSystem physics;
    input.routing().pick_collider = [&render_system, &physics](Vec2 pixel) -> GameObject* {
      const std::optional<render::Ray> ray = render_system.ScreenPointToRay(pixel);
      return ray ? physics.Pick(ray->origin, ray->direction) : nullptr;
    };

    Engine engine(config);
    engine.AddSystem(&physics);
    engine.AddSystem(&input);
    engine.AddSystem(&render_system);
    engine.AddSystem(&ui_system);
    engine.AddSystem(&audio_system);

    RegisterContent(engine.world(), resources, loader, *renderer, std::move(painting));
    const std::string scene = options.scene.empty() ? kDefaultScene : options.scene;
    if (!engine.world().HasScene(scene)) {
      PrintError("no scene named '" + scene + "'");
      return 2;
    }
    engine.world().LoadScene(scene);
    if (options.autoplay) {
      // The bot's own random stream, apart from the game's, so its draws change nothing else.
      engine.world()
          .CreateObject("AutoplayBot")
          ->AddComponent<autoplay::AutoplayBot>(&input, options.autoplay_skill,
                                                options.seed ^ 0x9e3779b97f4a7c15ull);
    }

    RunnerConfig run;
    run.headless = options.headless;
    run.frame_step = options.frame_step;
    run.duration = options.duration > 0.0 ? options.duration : kDefaultHeadlessDuration;
    run.script = script.commands;
    run.screenshot_path = options.screenshot_path;
    run.screenshot_at = options.screenshot_at;
    RunnerHooks hooks;
    WindowBridge bridge{window.get(), &input, &render_system, renderer.get(), std::nullopt, {}};
    // The 3D view's resolution follows the frames' work so the lane holds its frame rate (a
    // screenshot keeps the default, so the same run gives the same picture).
    render::DynamicResolution resolution({.start_scale = render::GlRenderScale(*renderer)});
    const bool adapt_resolution = window && options.screenshot_path.empty();
    std::chrono::steady_clock::time_point frame_start;
    if (window) {
      hooks.pump_events = [&bridge, &frame_start] {
        frame_start = std::chrono::steady_clock::now();
        return bridge.Pump();
      };
      hooks.present = [&window, &renderer, &resolution, &frame_start, adapt_resolution] {
        if (adapt_resolution) {
          render::FinishGlFrame(*renderer);  // the frame's work, without the wait for vsync
          const double work_ms = std::chrono::duration<double, std::milli>(
                                     std::chrono::steady_clock::now() - frame_start)
                                     .count();
          if (resolution.AddFrame(work_ms)) {
            render::SetGlRenderScale(*renderer, resolution.scale());
            log::Info("render scale " + std::to_string(resolution.scale()) + " (a frame's work " +
                      std::to_string(work_ms) + " ms)");
          }
        }
        window->Swap();
      };
      hooks.poll_background = [&bridge] {
        std::optional<bool> change = bridge.background_change;
        bridge.background_change.reset();
        return change;
      };
      hooks.target_frame_rate = [&app_services, &window] {
        return window->HasVsync() ? 0 : app_services.TargetFrameRate();
      };
    }
    hooks.widget_centre = [&ui_system](std::string_view path, std::string& error) {
      return ui_system.WidgetCentre(path, error);
    };
    hooks.save_screenshot = [&renderer](const std::string& path) {
      return renderer->SavePng(path);
    };
    Runner runner(engine, input, run, hooks);
    exit_status = runner.Run();
  }
  AudioSystem::SetCurrent(nullptr);
  SettingsStore::SetCurrent(nullptr);
  Trace::CaptureLog(false);
  if (std::string error; !Trace::Close(&error)) {
    PrintError("cannot write the trace to " + options.trace_path + ": " + error);
    return 1;
  }
  return exit_status;
}

}  // namespace lb::app
