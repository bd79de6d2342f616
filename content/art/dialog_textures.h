// Pictures of the menus' dialogs: the check mark and the gold outline of the catalogue's cells,
// the two states of a settings switch, the catalogue's tab in its two states, and the daily
// wheel's parts (the disc of painted segments, the pointer and the glow behind the wheel).
//
// Rules: every picture is a pure function of its arguments. The wheel disc is painted the way the
// wheel's spin expects: with n segments, segment i spans the angles from 90 - (i + 1) x 360 / n to
// 90 - i x 360 / n degrees (counted anticlockwise from the right), so segment 0 begins at the top
// and the segments follow clockwise; a wheel turned by (i + 0.5) x 360 / n degrees anticlockwise
// brings the middle of segment i to the top, under the pointer.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/nine_slice.h"
#include "engine/render/texture_data.h"

namespace lb::art {

// A green disc with a white tick.
render::TextureData MakeCheckMarkTexture(int size = 96);
// A gold rounded frame with a clear middle (nine-sliced by `borders`).
struct FrameArt {
  render::TextureData texture;
  render::NineSliceBorders borders;
};
FrameArt MakeOutlineFrameTexture(int size = 128);
// A pill switch: on is green with the knob on the right, off is slate with the knob on the left.
render::TextureData MakeSwitchTexture(bool on, int width = 192, int height = 96);
// A tab button, rounded and shaded: orange when selected, pale slate otherwise.
FrameArt MakeTabTexture(bool selected, int size = 128);
// The wheel's disc: `segment_colours` in wheel order, white dividers, a gold rim with lights and a
// gold hub.
render::TextureData MakeWheelDiscTexture(const std::vector<Vec3>& segment_colours, int size = 512);
// A gold pointer pointing down.
render::TextureData MakeWheelPointerTexture(int size = 128);
// A soft golden halo, brightest in a ring just outside the wheel.
render::TextureData MakeWheelGlowTexture(int size = 256);

}  // namespace lb::art
