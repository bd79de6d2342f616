/*
 * Paints ball covers by turning each pixel into a point on the unit sphere and colouring that
 * point. The overload taking an index picks a colourway and a seed, then hands over to the one
 * that paints. There, warped noise mixes the three colours, the finger holes go on top, and
 * ParallelRows divides the work into row ranges that write separate pixels.
 */
#include "content/art/ball_textures.h"

#include <cmath>

#include "content/art/paint.h"
#include "content/art/parallel_rows.h"

namespace lb::art {

const std::vector<BallColourway>& BallColourways() {
  static const std::vector<BallColourway> kColourways = {
      {"Ember", Rgb(196, 40, 28), Rgb(255, 150, 40), Rgb(90, 10, 10)},
      {"Ocean", Rgb(20, 70, 170), Rgb(60, 190, 230), Rgb(10, 20, 70)},
      {"Jade", Rgb(18, 130, 80), Rgb(140, 230, 150), Rgb(5, 50, 30)},
      {"Amethyst", Rgb(110, 40, 170), Rgb(230, 120, 220), Rgb(40, 10, 70)},
      {"Gold Rush", Rgb(210, 150, 20), Rgb(255, 235, 140), Rgb(110, 60, 10)},
      {"Midnight", Rgb(24, 26, 48), Rgb(110, 120, 200), Rgb(5, 5, 15)},
      {"Candy", Rgb(240, 90, 150), Rgb(255, 255, 255), Rgb(150, 30, 90)},
      {"Onyx", Rgb(30, 30, 34), Rgb(150, 150, 160), Rgb(5, 5, 5)},
  };
  return kColourways;
}

render::TextureData MakeBallCoverTexture(int colourway, int height) {
  const auto& all = BallColourways();
  const int n = static_cast<int>(all.size());
  // In C++ the remainder keeps the dividend's sign, hence the second step: with 8 colourways, -1
  // gives -1, then 7, then index 7.
  const int index = ((colourway % n) + n) % n;
  return MakeBallCoverTexture(all[static_cast<size_t>(index)], height,
                              101u + static_cast<uint32_t>(index) * 31u);
}

render::IntSize BallCoverSize(int height) {
  const int h = std::max(height, 8);
  return {h * 2, h};
}

render::TextureData MakeBallCoverTexture(const BallColourway& cw, int height, uint32_t seed) {
  const render::IntSize size = BallCoverSize(height);
  const int h = size.height, w = size.width;
  render::TextureData tex(w, h);
  // Finger holes around a point on the side facing the camera (-z), a little above the equator.
  const Vec3 holes[3] = {glm::normalize(Vec3(-0.22f, 0.30f, -1.0f)),
                         glm::normalize(Vec3(0.22f, 0.30f, -1.0f)),
                         glm::normalize(Vec3(0.0f, -0.12f, -1.0f))};
  const float hole_radius[3] = {0.13f, 0.13f, 0.16f};
  ParallelRows(h, [&](int first_row, int end_row) {
    for (int y = first_row; y < end_row; ++y) {
      // Rows run from the south pole (py near -1) upwards. The half-pixel offset keeps every
      // sample off the poles themselves.
      const float phi = kPi * (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
      const float r = std::sin(phi), py = -std::cos(phi);
      for (int x = 0; x < w; ++x) {
        // The middle column has theta near pi, which is the -z side, so the finger holes land
        // around the centre of the picture.
        const float theta = 2.0f * kPi * (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
        // The same point MakeSphere puts at this uv.
        const Vec3 p(-r * std::sin(theta), py, r * std::cos(theta));
        const Vec3 q(Fbm3(p * 1.6f, 3, seed), Fbm3(p * 1.6f + Vec3(5.2f, 1.3f, 2.8f), 3, seed + 7),
                     0.0f);
        // Two noise fields, told apart by an offset and a seed, shift the point at which this
        // third one is read; that bends the bands into swirls.
        const float swirl = Fbm3(p * 2.2f + Vec3(q.x, q.y, q.x) * 3.5f, 3, seed + 13);
        const float bands = 0.5f + 0.5f * std::sin(swirl * 14.0f);
        Vec3 c = Mix(cw.base, cw.swirl, SmoothStep(0.35f, 0.85f, bands) * 0.8f);
        c = Mix(c, cw.accent, SmoothStep(0.55f, 0.75f, swirl) * 0.5f);
        for (int k = 0; k < 3; ++k) {
          // Distance is measured in sphere units rather than pixels, so the holes stay round on
          // the ball although the texture is stretched near the poles. It is negative inside a
          // hole.
          const float d = glm::length(p - holes[k]) - hole_radius[k];
          // A dark hole with a slightly lighter bevelled rim.
          c = Mix(c, c * 1.25f + Vec3(0.08f), SmoothStep(0.04f, 0.0f, std::abs(d)) * 0.6f);
          // Painted after the rim, so the dark fill hides the part of the bevel that falls inside
          // the hole.
          c = Mix(Rgb(12, 10, 10), c, SmoothStep(-0.01f, 0.01f, d));
        }
        tex.SetColour(x, y, Vec4(glm::clamp(c, Vec3(0.0f), Vec3(1.0f)), 1.0f));
      }
    }
  });
  return tex;
}

}  // namespace lb::art
