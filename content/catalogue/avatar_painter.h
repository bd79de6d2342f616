// Avatar pictures: round badges with friendly animal faces, one colour each, for the player's and
// the opponents' profiles.
//
// Rules: avatar i (0 .. AvatarCount() - 1) is always the same picture at a given size; the order
// is the avatar index the player record stores, so new avatars go at the end. Square RGBA with a
// transparent outside.
#pragma once

#include <string_view>

#include "engine/render/texture_data.h"

namespace lb::catalogue {

int AvatarCount();
std::string_view AvatarName(int index);
// `index` wraps around the list.
render::TextureData PaintAvatar(int index, int size = 256);

}  // namespace lb::catalogue
