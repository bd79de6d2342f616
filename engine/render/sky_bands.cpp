#include "engine/render/sky_bands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace lb::render {
namespace {

// A band is cut into strips about this many pixels tall. Shorter strips follow a slanting outline
// more closely but cost more than they save: each piece is two more triangles, and its edges cross
// more of the rasteriser's tiles, which then take its slower path (measured on a lane at 720 x
// 1280: strips of 12 to 24 pixels cost 1.5-4.5 M instructions a frame more than strips of 80, and
// 48 to 160 all about the same).
constexpr float kStripPixels = 80.0f;
// A cut narrower than this is not worth its pieces.
constexpr int kMinCutPixels = 16;
// The outline keeps to this much nearer than the far plane, so the box's depth stays below the
// cleared depth buffer's.
constexpr float kFarFraction = 0.999f;
// A corner this close to the near plane (a fraction of its w) counts as cut off by it.
constexpr float kNearMargin = 1e-4f;

float BandNdc(int row) {
  return static_cast<float>(row) / static_cast<float>(kSkyBands) * 2.0f - 1.0f;
}

// The colour the band's two triangles give at (u across, v up), both from 0 to 1: exact at the
// corners, so a whole band is drawn as before.
Vec3 BandColour(const SkyGradient& g, int band, float u, float v) {
  const Vec3& bl = g.left[band];
  const Vec3& br = g.right[band];
  const Vec3& tl = g.left[band + 1];
  const Vec3& tr = g.right[band + 1];
  if (u >= v) return (1.0f - u) * bl + (u - v) * br + v * tr;
  return (1.0f - v) * bl + (v - u) * tl + u * tr;
}

struct Span {
  float lo, hi;
};

// Where the row `y` crosses a convex outline.
std::optional<Span> SpanAt(const ScreenOutline& outline, float y) {
  std::optional<Span> span;
  auto take = [&span](float x) {
    if (!span) span = Span{x, x};
    span->lo = std::min(span->lo, x);
    span->hi = std::max(span->hi, x);
  };
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2& p = outline[i];
    const Vec2& q = outline[(i + 1) % outline.size()];
    if ((p.y < y && q.y < y) || (p.y > y && q.y > y)) continue;
    if (p.y == q.y) {
      take(p.x);
      take(q.x);
    } else {
      take(p.x + (y - p.y) / (q.y - p.y) * (q.x - p.x));
    }
  }
  return span;
}

using Cut = std::pair<int, int>;  // whole pixel columns [first, second) left out

// The columns every row from `y0` to `y1` has inside some outline, a pixel's margin in from it.
void StripCuts(std::span<const ScreenOutline> hidden, float y0, float y1, int width,
               std::vector<Cut>& cuts) {
  cuts.clear();
  for (const ScreenOutline& outline : hidden) {
    const std::optional<Span> a = SpanAt(outline, y0), b = SpanAt(outline, y1);
    if (!a || !b) continue;
    const float lo = std::max(a->lo, b->lo) + 1.0f, hi = std::min(a->hi, b->hi) - 1.0f;
    if (!(hi - lo >= static_cast<float>(kMinCutPixels))) continue;
    const int first = static_cast<int>(std::ceil(std::clamp(lo, 0.0f, static_cast<float>(width))));
    const int last = static_cast<int>(std::floor(std::clamp(hi, 0.0f, static_cast<float>(width))));
    if (last - first >= kMinCutPixels) cuts.emplace_back(first, last);
  }
  std::sort(cuts.begin(), cuts.end());
  size_t kept = 0;
  for (const Cut& c : cuts) {
    if (kept > 0 && c.first <= cuts[kept - 1].second)
      cuts[kept - 1].second = std::max(cuts[kept - 1].second, c.second);
    else
      cuts[kept++] = c;
  }
  cuts.resize(kept);
}

// The pieces of band `band` from v0 to v1 of its height that `cuts` leave.
void EmitPieces(const SkyGradient& g, int band, IntSize size, float v0, float v1,
                const std::vector<Cut>& cuts, std::vector<SkyVertex>& out) {
  const float y0 = BandNdc(band), y1 = BandNdc(band + 1);
  auto ndc_y = [&](float v) { return v <= 0.0f ? y0 : v >= 1.0f ? y1 : y0 + (y1 - y0) * v; };
  const float bottom = ndc_y(v0), top = ndc_y(v1);
  const float w = static_cast<float>(size.width);
  auto piece = [&](int x0, int x1) {
    if (x1 <= x0) return;
    const float u0 = static_cast<float>(x0) / w, u1 = static_cast<float>(x1) / w;
    const float left = u0 * 2.0f - 1.0f, right = u1 * 2.0f - 1.0f;
    const SkyVertex bl{{left, bottom}, BandColour(g, band, u0, v0)};
    const SkyVertex br{{right, bottom}, BandColour(g, band, u1, v0)};
    const SkyVertex tr{{right, top}, BandColour(g, band, u1, v1)};
    const SkyVertex tl{{left, top}, BandColour(g, band, u0, v1)};
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
  };
  int x = 0;
  for (const Cut& c : cuts) {
    piece(x, c.first);
    x = c.second;
  }
  piece(x, size.width);
}

// Andrew's monotone chain: the convex hull of `points`, counter-clockwise.
ScreenOutline ConvexHull(std::vector<Vec2> points) {
  std::sort(points.begin(), points.end(),
            [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return {};
  auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  ScreenOutline hull(points.size() * 2);
  size_t k = 0;
  for (const Vec2& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  if (hull.size() < 3) return {};
  return hull;
}

}  // namespace

Vec3 SkyColourAt(const Mat4& inverse_view_proj, const Vec3& camera_position,
                 const Environment& environment, Vec2 ndc) {
  const Vec4 p = inverse_view_proj * Vec4(ndc, 0.0f, 1.0f);
  const Vec3 dir = glm::normalize(Vec3(p) / p.w - camera_position);
  if (dir.y >= 0.0f)
    return glm::mix(environment.sky_horizon, environment.sky_top,
                    std::sqrt(std::clamp(dir.y, 0.0f, 1.0f)));
  return environment.sky_horizon * (1.0f - 0.5f * std::clamp(-dir.y * 3.0f, 0.0f, 1.0f));
}

SkyGradient SkyGradientFor(const Mat4& view_proj, const Vec3& camera_position,
                           const Environment& environment) {
  const Mat4 inverse = glm::inverse(view_proj);
  SkyGradient g;
  for (int row = 0; row <= kSkyBands; ++row) {
    const float y = BandNdc(row);
    g.left[row] = SkyColourAt(inverse, camera_position, environment, {-1.0f, y});
    g.right[row] = SkyColourAt(inverse, camera_position, environment, {1.0f, y});
  }
  return g;
}

ScreenOutline BoxOutline(const Mat4& mvp, const Vec3& centre, const Vec3& half_extent,
                         IntSize size) {
  Vec4 corners[8];
  for (int i = 0; i < 8; ++i) {
    corners[i] = mvp * Vec4(BoxCorner(centre, half_extent, i), 1.0f);
    if (!(corners[i].w > 0.0f) || !(corners[i].z + corners[i].w > kNearMargin * corners[i].w))
      return {};
  }
  auto before_far = [](const Vec4& p) { return kFarFraction * p.w - p.z; };
  std::vector<Vec4> kept;
  for (const Vec4& c : corners)
    if (before_far(c) >= 0.0f) kept.push_back(c);
  for (int i = 0; i < 8; ++i) {
    for (int axis = 1; axis < 8; axis <<= 1) {
      if (i & axis) continue;  // each edge once, from its lower corner
      const Vec4& a = corners[i];
      const Vec4& b = corners[i | axis];
      const float da = before_far(a), db = before_far(b);
      if ((da >= 0.0f) != (db >= 0.0f)) kept.push_back(a + (b - a) * (da / (da - db)));
    }
  }
  std::vector<Vec2> points;
  points.reserve(kept.size());
  const Vec2 pixels(static_cast<float>(size.width), static_cast<float>(size.height));
  for (const Vec4& p : kept) points.push_back((Vec2(p) / p.w * 0.5f + 0.5f) * pixels);
  return ConvexHull(std::move(points));
}

void BuildSkyTriangles(const SkyGradient& gradient, IntSize size,
                       std::span<const ScreenOutline> hidden, std::vector<SkyVertex>& out) {
  out.clear();
  const float h = static_cast<float>(size.height);
  auto pixel_y = [h](float ndc) { return (ndc * 0.5f + 0.5f) * h; };
  std::vector<Cut> run, cuts;
  for (int band = 0; band < kSkyBands; ++band) {
    const float y0 = BandNdc(band), y1 = BandNdc(band + 1);
    const int strips =
        hidden.empty()
            ? 1
            : std::max(1,
                       static_cast<int>(std::lround((pixel_y(y1) - pixel_y(y0)) / kStripPixels)));
    // Strips with the same cuts are drawn as one piece.
    float run_from = 0.0f;
    run.clear();
    for (int s = 0; s < strips; ++s) {
      const float v0 = static_cast<float>(s) / static_cast<float>(strips);
      const float v1 = static_cast<float>(s + 1) / static_cast<float>(strips);
      // A pixel's margin above and below the strip too.
      if (hidden.empty())
        cuts.clear();
      else
        StripCuts(hidden, pixel_y(y0 + (y1 - y0) * v0) - 1.0f, pixel_y(y0 + (y1 - y0) * v1) + 1.0f,
                  size.width, cuts);
      if (s > 0 && cuts != run) {
        EmitPieces(gradient, band, size, run_from, v0, run, out);
        run_from = v0;
      }
      run.swap(cuts);
    }
    EmitPieces(gradient, band, size, run_from, 1.0f, run, out);
  }
}

}  // namespace lb::render
