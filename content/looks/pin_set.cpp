/*
 * Builds the list of pin looks, each a name, two colours, shading values and a texture source
 * whose pixels are painted later. MakePinSets hands each set's values to Make, which settles the
 * texture size and cache key at once and stores the painting as a lambda. When that lambda runs it
 * paints the striped pin and, for a wooden set, passes it through AddWoodGrain. The size declared
 * up front and the size painted must agree, which is why both take the grain's width from
 * kWoodGrainWidth.
 */
#include "content/looks/pin_set.h"

#include <cmath>
#include <string>

#include "content/art/paint.h"

namespace lb::looks {
namespace {

using art::Rgb;

// Wood grain: the painted pin widened so the grain can run round it, with streaks running up the
// pin that waver slowly, darkening the body but not the stripes' colour.
constexpr int kWoodGrainWidth = 64;
render::TextureData AddWoodGrain(const render::TextureData& pin, uint32_t seed) {
  constexpr int kWidth = kWoodGrainWidth;
  render::TextureData out(kWidth, pin.height);
  for (int y = 0; y < pin.height; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(pin.height);
    // Column 0 stands for the whole row, so any variation round the painted pin would be lost
    // here.
    const Vec4 row = pin.Colour(0, y);
    for (int x = 0; x < kWidth; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kWidth;
      const float wobble = art::ValueNoise2(v * 5.0f, u * 3.0f, seed) * 0.8f;
      // Noise is sampled over 24 units across u but 3 along v, which stretches its features
      // upwards into streaks.
      const float grain = art::Fbm2((u + wobble * 0.15f) * 24.0f, v * 3.0f, 3, seed + 1);
      const float rings = 0.5f + 0.5f * std::sin((u * 9.0f + wobble) * 2.0f * kPi);
      // One factor scales red, green and blue alike, so brightness changes but hue stays. With
      // grain and rings both 0.5 it is 0.82 + 0.08 + 0.03 = 0.93.
      const float shade = 0.82f + 0.16f * grain + 0.06f * rings;
      out.SetColour(x, y, Vec4(Vec3(row) * shade, 1.0f));
    }
  }
  return out;
}

PinSet Make(int number, std::string name, const art::PinLook& colours, int height, float specular,
            float roughness, Vec3 emissive = Vec3(0.0f), bool wood_grain = false) {
  PinSet set;
  set.name = std::move(name);
  set.colours = colours;
  render::IntSize size = art::PinTextureSize(height);
  if (wood_grain) size.width = kWoodGrainWidth;
  // The key holds only number and height, not colours or grain, so two looks must not share a
  // number. The lambda captures by value because it outlives this call.
  set.body.texture = render::MakeTextureSource(
      size.width, size.height,
      "pin-set-" + std::to_string(number) + "-" + std::to_string(size.height),
      [colours, height, wood_grain] {
        render::TextureData pin = art::MakePinTexture(colours, height);
        return wood_grain ? AddWoodGrain(pin, 77) : pin;
      });
  set.body.specular = specular;
  set.body.roughness = roughness;
  set.body.emissive = emissive;
  return set;
}

art::PinLook Colours(const Vec3& body, const Vec3& stripe) {
  art::PinLook look;
  look.body = body;
  look.stripe = stripe;
  return look;
}

}  // namespace

std::vector<PinSet> MakePinSets(const PinSetOptions& o) {
  std::vector<PinSet> sets;
  sets.push_back(Make(0, "Classic", art::PinLook{}, o.height, 0.9f, 0.2f));
  sets.push_back(Make(1, "Gold", Colours(Rgb(236, 188, 62), Rgb(128, 24, 22)), o.height, 1.0f, 0.1f,
                      Rgb(20, 14, 0)));
  sets.push_back(Make(2, "Neon", Colours(Rgb(255, 72, 196), Rgb(70, 250, 236)), o.height, 1.0f,
                      0.12f, Rgb(56, 12, 44)));
  // The zero emissive is spelled out only to reach the wood_grain argument after it.
  sets.push_back(Make(3, "Wood", Colours(Rgb(204, 146, 88), Rgb(64, 36, 20)), o.height, 0.45f, 0.4f,
                      Vec3(0.0f), /*wood_grain=*/true));
  sets.push_back(
      Make(4, "Midnight", Colours(Rgb(30, 32, 44), Rgb(244, 198, 72)), o.height, 0.95f, 0.14f));
  return sets;
}

}  // namespace lb::looks
