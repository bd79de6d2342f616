// CoinShowHide: decides whether the game's global coin counter (GameManager::coinObj) is visible
// while the object carrying it is active. When its object is enabled it cancels its pending calls
// and, 0.04 s later, shows the counter exactly when `isShow` is true; when its object is disabled
// the counter is shown again. A popup that must hide the counter carries it with isShow false.
#pragma once

#include "engine/object/component.h"

namespace lb {

class CoinShowHide : public Component {
 public:
  static constexpr float DelaySeconds = 0.04f;

  bool isShow = true;

  void CoinEnable();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lb
