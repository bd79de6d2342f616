/*
 * Derives the lane's solid shapes from the header's constants. The pin's outline is converted to
 * units once; drawing uses it whole or thinned, while collision first drops its hollow neck and
 * then thins the rest. The static boxes are built once from shared edges, so neighbouring boxes
 * meet. Tables are built on first use and handed out by reference, so callers share one copy that
 * lasts as long as the program.
 */
#include "content/lane/lane_layout.h"

#include <algorithm>
#include <cmath>

namespace lb::lane {
namespace {

// A regulation pin's outline: height from the base and diameter, in inches.
struct ProfilePoint {
  float height;
  float diameter;
};
constexpr ProfilePoint kPinOutlineInches[] = {
    {0.0f, 2.031f},   {0.375f, 2.828f}, {0.75f, 3.35f},  {1.125f, 3.8f},  {1.5f, 4.15f},
    {2.25f, 4.55f},   {3.375f, 4.74f},  {4.5f, 4.766f},  {5.875f, 4.58f}, {7.25f, 3.98f},
    {8.625f, 2.96f},  {9.375f, 2.15f},  {10.0f, 1.797f}, {10.875f, 1.9f}, {11.75f, 2.24f},
    {12.625f, 2.55f}, {13.5f, 2.44f},   {14.375f, 1.8f}, {14.8f, 1.0f},   {15.0f, 0.0f},
};

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a, zero when the three are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// `outline` without the points that lie within `tolerance` of the line through their neighbours,
// the nearest first, down to three points at least; the ends stay.
std::vector<Vec2> Thinned(std::vector<Vec2> outline, float tolerance) {
  bool removed = true;
  while (removed && outline.size() > 3) {
    removed = false;
    // Index 0 stands for "none found", as the search starts at 1 and the ends are never
    // candidates.
    size_t best = 0;
    float best_distance = tolerance;
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
      const Vec2 a = outline[i - 1];
      const Vec2 b = outline[i + 1];
      // The triangle's doubled area over its base gives the height, which is the point's distance
      // from the line. If both neighbours coincide this is 0/0, the comparison fails and the point
      // stays.
      const float distance = std::abs(Cross(a, b, outline[i])) / glm::length(b - a);
      if (distance < best_distance) {
        best_distance = distance;
        best = i;
      }
    }
    if (best != 0) {
      // Only one point goes per pass, because removing it changes the line its neighbours are
      // measured against.
      outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(best));
      removed = true;
    }
  }
  return outline;
}

// The convex part of the outline from the base to the tip, thinned where a point lies within
// `tolerance` of the line through its neighbours.
std::vector<Vec2> ConvexOutline(float tolerance) {
  const std::vector<Vec2>& profile = PinProfile();
  // Monotone chain over increasing height keeps the outer (larger radius) side: walking up the
  // outline with the axis on the left, a convex point turns left; the neck turns right and goes.
  std::vector<Vec2> chain;
  for (const Vec2& p : profile) {
    // For example, the narrowest neck point, 1.797 in across at 10 in, is dropped once the 1.9 in
    // point at 10.875 in arrives. Points in a straight line are dropped too.
    while (chain.size() >= 2 && Cross(chain[chain.size() - 2], chain.back(), p) <= 0.0f) {
      chain.pop_back();
    }
    chain.push_back(p);
  }
  return Thinned(std::move(chain), tolerance);
}

// Takes opposite corners; each part of `min` must be below that of `max`, or the half extents turn
// negative.
LaneBox Box(std::string name, Vec3 min, Vec3 max, LaneSurface surface, bool visible = true) {
  return LaneBox{std::move(name), (min + max) * 0.5f, (max - min) * 0.5f, 0.0f, surface, visible};
}

}  // namespace

std::array<Vec3, kPinCount> PinSpots() {
  const float s = kPinSpacing;
  auto spot = [](float dx, int row) {
    return Vec3(kCenterX + dx, kDeckY, kHeadPinZ + static_cast<float>(row) * kRowSpacing);
  };
  // The order is the pin numbering, so it must not change: index 0 is at about x 10.8, z 136.3 and
  // index 9 is the head pin at z 118.
  return {spot(-1.5f * s, 3), spot(-0.5f * s, 3), spot(0.5f * s, 3), spot(1.5f * s, 3),
          spot(-s, 2),        spot(0.0f, 2),      spot(s, 2),        spot(-0.5f * s, 1),
          spot(0.5f * s, 1),  spot(0.0f, 0)};
}

const std::vector<Vec2>& PinProfile() {
  static const std::vector<Vec2> profile = [] {
    std::vector<Vec2> out;
    for (const ProfilePoint& p : kPinOutlineInches) {
      // Halves the diameter and converts to units: the belly's 4.766 in becomes a radius of about
      // 1.40.
      out.emplace_back(Inches(p.diameter * 0.5f), Inches(p.height));
    }
    return out;
  }();
  return profile;
}

std::vector<Vec2> ThinnedPinProfile(float tolerance) {
  return Thinned(PinProfile(), tolerance);
}

float PinBellyRadius() {
  float widest = 0.0f;
  for (const Vec2& p : PinProfile()) widest = std::max(widest, p.x);
  return widest;
}

physics::LatheShape PinShape(int segments) {
  // Fewer than three segments could not enclose a volume, so lower counts are raised to three.
  return physics::LatheShape{ConvexOutline(kPinHullTolerance), std::max(segments, 3)};
}

std::vector<Vec3> PinHull(int segments) {
  const physics::LatheShape lathe = PinShape(segments);
  std::vector<Vec3> points;
  for (const Vec2& p : lathe.outline) {
    // On the axis a ring would shrink to copies of one point, so the tip is added once.
    if (p.x <= 0.0f) {
      points.emplace_back(0.0f, p.y, 0.0f);
      continue;
    }
    for (int i = 0; i < lathe.segments; ++i) {
      // The angles stop one step short of a full turn, so the first point is not repeated. Ten
      // segments give steps of 36 degrees.
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(lathe.segments);
      points.emplace_back(p.x * std::cos(a), p.y, p.x * std::sin(a));
    }
  }
  return points;
}

const LaneMaterials& Materials() {
  static const LaneMaterials materials;
  return materials;
}

const physics::PhysicsMaterial& MaterialOf(LaneSurface surface) {
  const LaneMaterials& m = Materials();
  switch (surface) {
    case LaneSurface::kOiledLane:
      return m.oiled_lane;
    case LaneSurface::kDryLane:
      return m.dry_lane;
    case LaneSurface::kDeck:
      return m.deck;
    case LaneSurface::kGutter:
      return m.gutter;
    case LaneSurface::kBoard:
      return m.board;
    case LaneSurface::kKickback:
      return m.kickback;
    case LaneSurface::kPit:
      return m.pit;
  }
  return m.deck;
}

const LaneBodySettings& PinBodySettings() {
  // Values follow the field order of LaneBodySettings, so reordering its fields would change their
  // meaning here.
  static const LaneBodySettings settings{0.0f, 0.0f, 0.8f, 1.0f, 0.5f};
  return settings;
}

const LaneBodySettings& BallBodySettings() {
  static const LaneBodySettings settings{};
  return settings;
}

bool InPit(const Vec3& position) {
  // Both tests are needed. The gutter floor, at about -1.47, is already below the height limit, so
  // height alone would count a pin lying in a gutter; z alone would count one still flying over
  // the pit's edge.
  return position.z > kDeckEndZ && position.y < -1.0f;
}

const LaneBodySettings& PitBodySettings() {
  static const LaneBodySettings settings{0.0f, 0.0f, 4.0f, 4.0f, 0.1f};
  return settings;
}

const std::vector<LaneBox>& LaneBoxes() {
  static const std::vector<LaneBox> boxes = [] {
    std::vector<LaneBox> out;
    const float t = kWallThickness;
    const float gutter_top = -kGutterDepth;
    const float deep = -24.0f;  // the bottom of the walls beside and behind the pit
    out.push_back(Box("lane_oiled", Vec3(kLaneMinX, -3.0f, kLaneStartZ),
                      Vec3(kLaneMaxX, 0.0f, kOilEndZ), LaneSurface::kOiledLane));
    out.push_back(Box("lane_dry", Vec3(kLaneMinX, -3.0f, kOilEndZ),
                      Vec3(kLaneMaxX, kDryLaneY, kDeckStartZ), LaneSurface::kDryLane));
    // The deck reaches down to the pit floor's height, so its end face is also the pit's front
    // wall.
    out.push_back(Box("pin_deck", Vec3(kLaneMinX, kPitFloorY, kDeckStartZ),
                      Vec3(kLaneMaxX, kDeckY, kDeckEndZ), LaneSurface::kDeck));
    out.push_back(Box("gutter_left", Vec3(kGutterOuterMinX, gutter_top - 2.0f, kLaneStartZ),
                      Vec3(kLaneMinX, gutter_top, kDeckEndZ), LaneSurface::kGutter));
    out.push_back(Box("gutter_right", Vec3(kLaneMaxX, gutter_top - 2.0f, kLaneStartZ),
                      Vec3(kGutterOuterMaxX, gutter_top, kDeckEndZ), LaneSurface::kGutter));
    out.push_back(Box("side_board_left", Vec3(kGutterOuterMinX - t, gutter_top - 2.0f, kLaneStartZ),
                      Vec3(kGutterOuterMinX, kSideBoardHeight, kRoofStartZ), LaneSurface::kBoard));
    out.push_back(Box("side_board_right", Vec3(kGutterOuterMaxX, gutter_top - 2.0f, kLaneStartZ),
                      Vec3(kGutterOuterMaxX + t, kSideBoardHeight, kRoofStartZ),
                      LaneSurface::kBoard));
    out.push_back(Box("kickback_left", Vec3(kGutterOuterMinX - t, deep, kRoofStartZ),
                      Vec3(kGutterOuterMinX, kKickbackHeight, kBackWallZ + t),
                      LaneSurface::kKickback));
    out.push_back(Box("kickback_right", Vec3(kGutterOuterMaxX, deep, kRoofStartZ),
                      Vec3(kGutterOuterMaxX + t, kKickbackHeight, kBackWallZ + t),
                      LaneSurface::kKickback));
    out.push_back(Box("back_cushion", Vec3(kGutterOuterMinX - t, deep, kBackWallZ),
                      Vec3(kGutterOuterMaxX + t, kRoofY, kBackWallZ + t), LaneSurface::kPit));
    // The underside is level with the kickbacks' tops, which closes the space over the deck and
    // pit.
    out.push_back(Box("pit_masking", Vec3(kGutterOuterMinX - t, kRoofY, kRoofStartZ),
                      Vec3(kGutterOuterMaxX + t, kRoofY + t, kBackWallZ + t), LaneSurface::kPit,
                      false));
    // The pit floor slopes down towards the cushion so nothing comes to rest at the deck's edge.
    {
      // The floor starts 3 units under the deck so that no gap opens at the edge.
      const float start = kDeckEndZ - 3.0f;
      const float slope = kPitFloorSlopeDegrees * kDegToRad;
      // The sloped length is longer than the level distance, hence the cosine: about 24.6 becomes
      // 24.7. The extra unit runs into the cushion.
      const float length = (kBackWallZ - start) / std::cos(slope) + 1.0f;
      const float thickness = 4.0f;
      const Quat tilt = EulerToQuat(Vec3(kPitFloorSlopeDegrees, 0.0f, 0.0f));
      // At 6 degrees this is about -0.32, so the top starts near y -5.68 and passes through
      // kPitFloorY exactly at the deck's edge.
      const float drop_at_start = std::tan(slope) * (start - kDeckEndZ);  // negative: rises
      const Vec3 top_start(kCenterX, kPitFloorY - drop_at_start, start);
      const Vec3 along = tilt * kForward;
      const Vec3 up = tilt * kUp;
      LaneBox floor;
      floor.name = "pit_floor";
      // From the middle of the top's front edge, go half the length down the slope and half the
      // thickness into the slab, both along the tilted axes.
      floor.center = top_start + along * (length * 0.5f) - up * (thickness * 0.5f);
      floor.half_extents = Vec3(kCenterX - kGutterOuterMinX, thickness * 0.5f, length * 0.5f);
      floor.pitch_degrees = kPitFloorSlopeDegrees;
      floor.surface = LaneSurface::kPit;
      out.push_back(floor);
    }
    return out;
  }();
  return boxes;
}

WorldBounds LaneWorldBounds() {
  // The bottom of -24 repeats `deep` from LaneBoxes, so the two have to change together.
  return {Vec3(kGutterOuterMinX - kWallThickness, -24.0f, kLaneStartZ - 40.0f),
          Vec3(kGutterOuterMaxX + kWallThickness, kRoofY + kWallThickness,
               kBackWallZ + kWallThickness)};
}

}  // namespace lb::lane
