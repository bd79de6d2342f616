/*
 * Traces the text, but not the title, before calling DoShare, so a share that fails is traced too.
 */
#include "engine/platform/sharing.h"

#include <string>

#include "engine/core/trace.h"
#include "engine/platform/services.h"

namespace lb {

Sharing::~Sharing() {
  Services::Forget(this);
}

ShareOutcome Sharing::Share(std::string_view text, std::string_view title) {
  Trace::Emit("share", Json{{"text", std::string(text)}});
  return DoShare(text, title);
}

}  // namespace lb
