// The physical lane in the game's coordinates: plain numbers and boxes that the physics build, the
// renderer's meshes and the game's rules all read, so they can never disagree.
//
// Scale: the ball is 8.5 in across with radius 2.5 units, so one unit is 1.7 in (4.318 cm) and
// everything else is real bowling proportions at that scale, except the lane's length, which is
// shortened so the camera's end-of-track view (from (21.4, 25, 70), pitched 23 degrees down)
// frames the rack. x runs across (centre line 21.4), y up (the lane's surface at 0 where the ball
// waits, stepping down a hair at the oil's end and the deck), z down the lane; the ball waits at
// (21.4, 2.5, -86).
//
// Pins are numbered for the split test: 0-3 the back row from smaller x to larger x, 4-6 the third
// row, 7-8 the second row, 9 the head pin. Masses are in kilograms.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "game/lane/lane_rules.h"

namespace lb::lane {

inline constexpr float kInchesPerUnit = 1.7f;
inline constexpr float Inches(float inches) {
  return inches / kInchesPerUnit;
}

// The game's own rules, which the geometry is fitted to.
using lane_rules::kBallMasses;
using lane_rules::kCenterX;
using lane_rules::kLaunchForces;
using lane_rules::kMaxXBoundary;
using lane_rules::kMaxXForDrag;
using lane_rules::kMinXBoundary;
using lane_rules::kMinXForDrag;
inline constexpr float kFallenTiltDegrees = 5.0f;
inline constexpr float kFallenZ = 150.0f;

// The ball.
using lane_rules::kBallRadius;
inline constexpr Vec3 kBallRestPosition{kCenterX, lane_rules::kBallStartY, lane_rules::kBallStartZ};
inline constexpr float kBallCcdMotionThreshold = 0.5f;
inline constexpr float kBallCcdSweptRadius = 2.0f;

// Across the lane.
inline constexpr float kLaneHalfWidth = Inches(41.5f) / 2.0f;  // 12.21
inline constexpr float kLaneMinX = kCenterX - kLaneHalfWidth;  // 9.19
inline constexpr float kLaneMaxX = kCenterX + kLaneHalfWidth;  // 33.61
inline constexpr float kGutterWidth = Inches(9.25f);           // 5.44
// A real gutter is 1.875 in deep at its rounded middle; ours has a flat floor, so it is deeper to
// keep a ball riding along the lane's edge clear of the corner pins.
inline constexpr float kGutterDepth = Inches(2.5f);                  // floor 1.47 below the lane
inline constexpr float kGutterOuterMinX = kLaneMinX - kGutterWidth;  // 3.75: side board face
inline constexpr float kGutterOuterMaxX = kLaneMaxX + kGutterWidth;  // 39.05
inline constexpr float kSideBoardHeight = 8.0f;
inline constexpr float kKickbackHeight = 30.0f;
inline constexpr float kWallThickness = 3.0f;

// Down the lane.
inline constexpr float kLaneStartZ = -120.0f;  // the approach and lane are one surface
// The oil covers the front 5/8 from the ball to the head pin (it was 2/3: the shorter oil gives a
// spinning ball room to hook and then roll before the pins; see LaneMaterials).
inline constexpr float kOilEndZ = 42.0f;
// The lane steps down a little where the oil ends and again at the deck's front. Between two level
// boxes the ball meets the next box's leading edge as a wall just ahead and is thrown up (by as
// much as a unit at full speed, right in front of the head pin); over a step down it rolls off the
// edge instead. The step is just over the distance at which the physics treats a face as touching.
inline constexpr float kJointStep = 0.1f;  // 4 mm
inline constexpr float kDryLaneY = -kJointStep;
inline constexpr float kDeckY = -2.0f * kJointStep;
inline constexpr float kPinSpacing = Inches(12.0f);               // 7.06 between centres
inline constexpr float kRowSpacing = Inches(12.0f * 0.8660254f);  // 6.11 between rows
inline constexpr float kHeadPinZ = 118.0f;
inline constexpr float kBackRowZ = kHeadPinZ + 3.0f * kRowSpacing;  // 136.3
inline constexpr float kDeckStartZ = kHeadPinZ - 6.0f;
inline constexpr float kDeckEndZ = kBackRowZ + Inches(3.5f);  // the pit's edge, 138.4
inline constexpr float kPitFloorY = -6.0f;  // at the deck's edge; it slopes down to the back
inline constexpr float kPitFloorSlopeDegrees = 6.0f;
inline constexpr float kBackWallZ = 160.0f;  // the cushion's face
inline constexpr float kRoofY = 30.0f;       // the masking over the deck and pit
inline constexpr float kRoofStartZ = 100.0f;

// The far-end trigger: a thin slab across the whole width at the deck's edge, behind the back row's
// pins. The ball enters it as it rolls off the deck or out of a gutter and has left it once its
// centre is a radius past the slab, which ends just short of the deck's edge: a ball at rest in the
// pit is at least a radius from the deck's face, so it is never inside, and every roll that
// reaches the end ends.
inline constexpr Vec3 kTriggerCenter{kCenterX, 4.0f, kDeckEndZ - 0.35f};
inline constexpr Vec3 kTriggerHalfExtents{kCenterX - kGutterOuterMinX, 12.0f, 0.25f};

// The pins.
inline constexpr float kPinHeight = Inches(15.0f);  // 8.82
// A real pin weighs about 1.5 kg; a lighter one (against balls of 3.5 to 7 kg) deflects the ball
// less and carries through the rack better, as pins do on a real lane (tuned with lane-calibrate).
inline constexpr float kPinMass = 1.0f;
inline constexpr float kPinCenterOfMassFraction = 0.40f;  // of the height, as a real pin
inline constexpr int kPinCount = 10;
inline constexpr int kHeadPin = 9;
inline constexpr int kDefaultPinHullSegments = 10;
// Outline points within this distance (units) of the line through their neighbours are left out of
// the collision hull: it keeps the base, two rings up to the belly, the head and the tip.
inline constexpr float kPinHullTolerance = 0.15f;

// Spots of the ten pins (base centre on the deck, y = kDeckY), by pin number.
std::array<Vec3, kPinCount> PinSpots();

// The pin's outline for lathing: (radius, height) pairs in units from the base up, radius 0 at the
// top. The renderer lathes the same outline.
const std::vector<Vec2>& PinProfile();
// The outline without the points that lie within `tolerance` (units) of the line through their
// neighbours: for drawing a pin small, where the dropped points make no difference.
std::vector<Vec2> ThinnedPinProfile(float tolerance);
// The pin's widest radius (at its belly), from the outline.
float PinBellyRadius();
// The pin's collision shape: the outline's convex part, thinned to kPinHullTolerance, lathed in
// `segments`. A lathe collides as the hull of its points but costs far less to test.
physics::LatheShape PinShape(int segments = kDefaultPinHullSegments);
// The points of that hull, for drawing or for a ConvexHullShape.
std::vector<Vec3> PinHull(int segments = kDefaultPinHullSegments);

// Surface materials. Bullet multiplies the two bodies' values, so the pairs that matter come out
// as: ball on oil 0.005, ball on the dry back end 0.38, ball-deck 0.066, ball-pin 0.16 /
// restitution 0.57, pin-pin 0.64 / 0.90, pin-deck 0.26 / 0.45. The deck stays one the pins slide
// on (not below 0.2, or a standing pin set spinning keeps turning for seconds). The pit's floor and
// cushion resist rolling (0.3 x the other body's friction), so pins and the ball soon stop there.
//
// Tuned with lane-calibrate --pocket over its grid of 1,053 throws; the targets also held over
// eight grids with every throw moved by up to 0.03 units and 0.03 degrees, and with any one of
// these values moved by about 10 %:
// - The ball skids on the oil (0.005: with full spin it moves sideways at under 0.1 units/s by the
//   oil's end), hooks where the oil ends (0.38) and rolls to the pins (the middle ball the last 24
//   units, the heavy one 44; the fast light ball still slides a little when it gets there): 2.0 to
//   3.3 units/s sideways at the pins, an entry of 1.5 to 1.9 degrees from a straight throw. Full
//   left and right spin end 4.05 units apart at the head pin with the middle ball (it was 3.87,
//   with the ball hooking on the oil already).
// - Grippier pins (pin-pin 0.64, was 0.36) and a less springy ball (ball-pin 0.57, was 0.72) make
//   the pins mix: the band a quarter spacing either side of the head pin strikes 94 % and 92 % (it
//   was 61 % and 52 %), the next band out 87 % and 88 % (was 29 % and 32 %), head-on 1.6 % (was
//   2.2 %), and head-on hits still leave about 7 pins, mostly splits. The grid strikes 15.5 % of
//   the time (was 7.4 %) with no gutter ball (was 2).
// - The light ball deflects most: in the pocket (1/8 to 3/8 of a spacing either side) the light,
//   middle and heavy balls strike 75 %, 91 % and 96 %.
// - 2,000 random throws fail nothing; the computer opponent's average over 30 matches went from 59
//   to 70 of 120. A roll costs what it did: over the grid 8.3 to 8.7 ms of CPU on average and 18 to
//   20 ms at the most (was 8.5 to 9.2 and 20 to 23, measured side by side on a loaded machine).
struct LaneMaterials {
  physics::PhysicsMaterial ball{0.2f, 0.6f, 0.0f};
  physics::PhysicsMaterial pin{0.8f, 0.95f, 0.0f};
  physics::PhysicsMaterial oiled_lane{0.025f, 0.1f, 0.0f};
  physics::PhysicsMaterial dry_lane{1.9f, 0.1f, 0.0f};
  physics::PhysicsMaterial deck{0.33f, 0.47f, 0.0f};
  physics::PhysicsMaterial gutter{0.5f, 0.1f, 0.0f};
  physics::PhysicsMaterial board{0.3f, 0.5f, 0.0f};
  physics::PhysicsMaterial kickback{0.3f, 1.0f, 0.0f};
  physics::PhysicsMaterial pit{0.8f, 0.1f, 0.3f};  // rolling friction: pins stop rolling there
};
const LaneMaterials& Materials();

enum class LaneSurface { kOiledLane, kDryLane, kDeck, kGutter, kBoard, kKickback, kPit };
// The material of a surface, from Materials().
const physics::PhysicsMaterial& MaterialOf(LaneSurface surface);

// Per-body settings of the lane's moving bodies besides shape, mass and material; the scene gives
// its rigid bodies the same values. A body sleeps once both its speeds have stayed below the
// thresholds for `sleep_delay` seconds, and wakes when touched.
struct LaneBodySettings {
  float linear_damping = 0.0f;
  float angular_damping = 0.0f;
  float sleep_linear_threshold = 0.8f;   // units/s
  float sleep_angular_threshold = 1.0f;  // rad/s
  float sleep_delay = 2.0f;              // seconds
};
// Pins sleep half a second after they come to rest, so fallen pins lying still stop costing
// physics well before the count (which waits at least 2 s).
const LaneBodySettings& PinBodySettings();
const LaneBodySettings& BallBodySettings();

// The pit: beyond the deck's edge and below the deck. Nothing in it can reach the rack again (the
// deck's edge is a 6-unit step up, and a pin there has fallen for good: the pit floor tilts it past
// the fallen angle), so a pin or ball in the pit takes PitBodySettings(): it sleeps as soon as it
// has rested for a moment, instead of the physics working through a pile of touching pins.
bool InPit(const Vec3& position);
const LaneBodySettings& PitBodySettings();

// One static box of the lane. `pitch_degrees` turns it about x (positive tips its +z end down).
// Invisible boxes only keep pins in the world (the masking over the pit, the pit's outer walls).
struct LaneBox {
  std::string name;
  Vec3 center{0.0f};
  Vec3 half_extents{0.0f};
  float pitch_degrees = 0.0f;
  LaneSurface surface = LaneSurface::kDeck;
  bool visible = true;
};
const std::vector<LaneBox>& LaneBoxes();

// The volume pins must stay inside (a pin outside it has left the world).
struct WorldBounds {
  Vec3 min;
  Vec3 max;
};
WorldBounds LaneWorldBounds();

}  // namespace lb::lane
