// The kinds of game: practice alone, two players on one device (no menu selects it), and a match
// against the computer opponent. Every "two players" test means any type other than practice.
#pragma once

#include <cstdint>

namespace lb {

enum class GamePlayType : int32_t {
  SinglePlayerOffline = 0,
  MultiPlayerOffline = 1,
  MultiPlayerCPU = 2,
};

inline const char* GamePlayTypeName(GamePlayType type) {
  switch (type) {
    case GamePlayType::SinglePlayerOffline:
      return "practice";
    case GamePlayType::MultiPlayerOffline:
      return "two_players";
    case GamePlayType::MultiPlayerCPU:
      return "match";
  }
  return "practice";
}

}  // namespace lb
