// The browser build's command line: the query of the page's address, read as the program's
// options, so `?scene=GamePlayMO&autoplay=1&seed=3&trace=1` runs as
// `--scene GamePlayMO --autoplay --seed 3 --trace -` does on the desktop.
//
// Rules:
// - Each `name=value` is the option `--name value`; names and values are percent-decoded ('+' is a
//   space). `pref` may repeat; for any other name the last one counts, as on the command line.
// - Switches (`headless`, `autoplay`, `offline`) and `trace` take 1, true or nothing to turn them
//   on and 0 or false to leave them off; `trace` writes the trace to the page's console, a line a
//   message. `screenshot` takes a plain file name, saved in kScreenshotFolder for the page to
//   offer.
// - `script` takes the script's text itself (its lines percent-encoded), since a page has no files
//   to name; the program writes it to a file of the page's own and reads it as a script file.
// - Options that name files of the machine (`data-dir`, `export-sounds`) are refused: the page
//   keeps its own files. An unknown name, a bad escape or a bad switch value is refused too, with a
//   message naming it. The values themselves are checked by ParseCommandLine, as always.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lb::app {

// Where the page's screenshots are saved (in the page's own file system).
inline constexpr const char* kScreenshotFolder = "/screenshots";

struct PageArguments {
  std::vector<std::string> args;           // for ParseCommandLine
  std::optional<std::string> script_text;  // the script to write to a file, then pass as --script
  std::string error;                       // empty on success
  bool ok() const { return error.empty(); }
};

// `query` is the address's query without its '?'.
PageArguments ArgumentsFromQuery(std::string_view query);

}  // namespace lb::app
