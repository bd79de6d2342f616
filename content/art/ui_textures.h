// Interface art: rounded-rect panels and buttons (nine-sliced), a slider knob, a soft round shadow
// blob for grounding objects, and a coin.
//
// Panels, buttons and the knob are white with a subtle vertical gradient (lighter at the top) and a
// soft dark drop shadow below, so one texture serves every colour: tint it at draw time (the tint
// multiplies the white and leaves the shadow dark). `borders` tells nine-slicing how much of each
// edge is corner (the rounding plus the shadow's margin) and must not be stretched.
#pragma once

#include "engine/render/nine_slice.h"
#include "engine/render/texture_data.h"
#include "engine/render/texture_source.h"

namespace lb::art {

struct NineSliceArt {
  render::TextureData texture;
  render::NineSliceBorders borders;
};

struct PanelStyle {
  int size = 128;               // square texture
  float corner_radius = 28.0f;  // pixels
  float shadow_blur = 10.0f;
  float shadow_offset = 6.0f;  // downwards
  float shadow_alpha = 0.45f;
  float gradient = 0.14f;   // how much darker the bottom is than the top
  float bottom_lip = 0.0f;  // a darker band at the bottom edge (buttons), in pixels
};

NineSliceArt MakePanelTexture(const PanelStyle& style = {});
// A button: the panel shape with a stronger gradient and a darker lip along its bottom edge.
NineSliceArt MakeButtonTexture(int size = 128);
// A round knob (a circle with the same shading), for sliders and toggles.
render::TextureData MakeKnobTexture(int size = 64);
// Black with alpha falling off softly from the centre; draw it flattened under balls and pins.
render::TextureData MakeShadowBlobTexture(int size = 64);
// A gold coin with a rim and an embossed star.
render::TextureData MakeCoinTexture(int size = 128);

// The same pictures as sources, painted when first drawn; a nine-sliced one's borders are known
// at once. They cost less to paint than to read back, so they are not cached on disk.
struct NineSliceSource {
  render::TextureSourcePtr texture;
  render::NineSliceBorders borders;
};
NineSliceSource PanelSource(const PanelStyle& style = {});
NineSliceSource ButtonSource(int size = 128);
render::TextureSourcePtr KnobSource(int size = 64);
render::TextureSourcePtr CoinSource(int size = 128);

}  // namespace lb::art
