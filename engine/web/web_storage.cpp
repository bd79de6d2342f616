#include "engine/web/web_storage.h"

#include <emscripten/emscripten.h>

namespace lb::web {
namespace {

// clang-format off
EM_JS(void, lb_persist_files, (), {
  if (Module.lbPersistFiles) Module.lbPersistFiles();
});
// clang-format on

}  // namespace

void PersistFiles() {
  lb_persist_files();
}

}  // namespace lb::web
