// Plain records that the engine's systems hand to components: physics contacts and pointer
// events. They are valid only during the call that receives them.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace lb {

class GameObject;

// A physics contact that began this step. `other` is the object on the other side.
struct Collision {
  GameObject* other = nullptr;
  std::string_view other_tag;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
};

// A pointer event on the collider (or widget) where the press began. Positions are screen pixels,
// origin bottom-left.
struct PointerEvent {
  Vec2 position{0.0f};
  Vec2 press_position{0.0f};
  Vec2 delta{0.0f};
};

}  // namespace lb
