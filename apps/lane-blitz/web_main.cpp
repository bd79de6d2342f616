// The program in the browser: the page's address gives the options (page_arguments.h), the
// settings live in the page's lasting folder, and the page calls back for each frame until the run
// ends, then hears how it ended.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "apps/lane-blitz/command_line.h"
#include "apps/lane-blitz/game_app.h"
#include "apps/lane-blitz/messages.h"
#include "apps/lane-blitz/page_arguments.h"
#include "engine/web/web_main_loop.h"
#include "engine/web/web_page.h"
#include "engine/web/web_storage.h"

namespace lb::app {
namespace {

// Where the page's script text is written for the program to read.
constexpr const char* kScriptFile = "/script.txt";

// The run the page's call backs drive; it lives as long as the page.
std::unique_ptr<GameRun>& PageRun() {
  static std::unique_ptr<GameRun> run;
  return run;
}

// Starts the run; its exit status when it ended before its first frame, nothing while it runs.
std::optional<int> StartInPage() {
  const PageArguments page = ArgumentsFromQuery(web::PageQuery());
  if (!page.ok()) {
    PrintError(page.error);
    web::ReportStartError(page.error);
    return 2;
  }
  std::vector<std::string> args = page.args;
  args.insert(args.end(), {"--data-dir", web::kPersistentFolder});
  std::error_code ignored;
  std::filesystem::create_directories(kScreenshotFolder, ignored);
  if (page.script_text) {
    std::ofstream(kScriptFile) << *page.script_text;
    args.insert(args.end(), {"--script", kScriptFile});
  }
  const bool headless = ParseCommandLine(args).options.headless;
  GameStart start = StartGame(args);
  if (start.run == nullptr) return start.status;
  PageRun() = std::move(start.run);
  if (!headless) {
    web::TrapBackButton();
    web::OnPageHidden([] { PageRun()->SetBackground(true); });
  }
  web::RunMainLoop([] { return PageRun()->Step(); },
                   [] { web::ReportRunEnded(PageRun()->Finish()); },
                   headless ? web::LoopPace::kAsFastAsPossible : web::LoopPace::kDisplay);
  return std::nullopt;
}

}  // namespace
}  // namespace lb::app

int main() {
  if (const std::optional<int> status = lb::app::StartInPage()) lb::web::ReportRunEnded(*status);
  return 0;  // the page keeps the program running
}
