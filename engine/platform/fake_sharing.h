// Sharing for tests: records every text and title and answers with `outcome`.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/sharing.h"

namespace lb {

class FakeSharing : public Sharing {
 public:
  struct Shared {
    std::string text;
    std::string title;
  };

  ShareOutcome outcome = ShareOutcome::kSheetShown;
  std::vector<Shared> shared;

 protected:
  ShareOutcome DoShare(std::string_view text, std::string_view title) override {
    shared.push_back({std::string(text), std::string(title)});
    return outcome;
  }
};

}  // namespace lb
