/*
 * Paints an animal face on a round badge from one row of a fixed table. PaintAvatar wraps the
 * index to a row, makes a Canvas and a Face that draws on it, then lays shapes from back to front:
 * ring, disc, mane, ears, head, markings, eyes, cheeks and snout. Later shapes cover earlier ones,
 * so the order of the calls decides what is seen. The row's enums and flags choose the shapes,
 * whose positions are fixed fractions of the badge, so a picture looks alike at different sizes.
 */
#include "content/catalogue/avatar_painter.h"

#include <array>
#include <cmath>

#include "content/art/paint.h"
#include "content/catalogue/canvas.h"

namespace lb::catalogue {
namespace {

using art::Rgb;

enum class Ears { kNone, kRound, kPointed, kLong, kFloppy, kBig };
enum class Eyes { kDots, kPatches, kFrog, kOwl };
// kNone still gets a small nose and a smile; the other values replace them with their own shapes.
enum class Snout { kNone, kMuzzle, kPig, kBeak, kBigNose };

// The flags come last and default to false, so a row lists them, in this order, only as far as the
// last one it turns on: Tiger's "false, true" skips the mane and sets the stripes.
struct Animal {
  std::string_view name;
  // Colours the disc as it is and, brightened, the ring round it.
  Vec3 badge;
  Vec3 head;
  Vec3 inner;  // ear insides, muzzle, face patch
  Ears ears;
  Eyes eyes;
  Snout snout;
  bool mane = false;
  bool stripes = false;
  bool face_patch = false;  // a lighter face on a darker head (penguin, monkey)
  bool tuft = false;
};

// A row's position is its avatar index, so inserting or moving a row changes the picture behind an
// index. The array's size must grow with the list: a size larger than the number of rows would
// compile and leave blank animals at the end.
const std::array<Animal, 16>& Animals() {
  static const std::array<Animal, 16> kAnimals = {{
      {"Cat", Rgb(0, 150, 150), Rgb(246, 160, 60), Rgb(255, 214, 170), Ears::kPointed, Eyes::kDots,
       Snout::kNone},
      {"Bear", Rgb(60, 150, 230), Rgb(150, 96, 58), Rgb(222, 184, 140), Ears::kRound, Eyes::kDots,
       Snout::kMuzzle},
      {"Bunny", Rgb(220, 60, 150), Rgb(244, 244, 248), Rgb(255, 176, 200), Ears::kLong, Eyes::kDots,
       Snout::kNone},
      {"Fox", Rgb(30, 130, 70), Rgb(236, 100, 36), Rgb(255, 246, 236), Ears::kPointed, Eyes::kDots,
       Snout::kMuzzle},
      {"Panda", Rgb(140, 200, 40), Rgb(250, 250, 250), Rgb(34, 34, 40), Ears::kRound,
       Eyes::kPatches, Snout::kNone},
      {"Frog", Rgb(250, 200, 30), Rgb(90, 190, 80), Rgb(190, 240, 150), Ears::kNone, Eyes::kFrog,
       Snout::kNone},
      {"Owl", Rgb(40, 50, 130), Rgb(150, 100, 70), Rgb(240, 220, 190), Ears::kPointed, Eyes::kOwl,
       Snout::kBeak},
      {"Pig", Rgb(60, 200, 170), Rgb(255, 180, 190), Rgb(240, 130, 150), Ears::kPointed,
       Eyes::kDots, Snout::kPig},
      {"Dog", Rgb(250, 130, 30), Rgb(226, 184, 120), Rgb(250, 232, 200), Ears::kFloppy, Eyes::kDots,
       Snout::kMuzzle},
      {"Penguin", Rgb(120, 200, 240), Rgb(40, 44, 56), Rgb(250, 250, 250), Ears::kNone, Eyes::kDots,
       Snout::kBeak, false, false, true},
      {"Lion", Rgb(210, 40, 50), Rgb(244, 190, 80), Rgb(255, 232, 180), Ears::kRound, Eyes::kDots,
       Snout::kMuzzle, true},
      {"Mouse", Rgb(160, 120, 230), Rgb(170, 170, 184), Rgb(255, 180, 200), Ears::kBig, Eyes::kDots,
       Snout::kNone},
      {"Chick", Rgb(30, 180, 220), Rgb(255, 220, 60), Rgb(255, 240, 160), Ears::kNone, Eyes::kDots,
       Snout::kBeak, false, false, false, true},
      {"Koala", Rgb(20, 140, 130), Rgb(150, 156, 170), Rgb(240, 240, 244), Ears::kBig, Eyes::kDots,
       Snout::kBigNose},
      {"Monkey", Rgb(240, 180, 20), Rgb(130, 80, 50), Rgb(236, 196, 150), Ears::kRound, Eyes::kDots,
       Snout::kMuzzle, false, false, true},
      {"Tiger", Rgb(130, 50, 180), Rgb(250, 140, 30), Rgb(255, 250, 240), Ears::kRound, Eyes::kDots,
       Snout::kMuzzle, false, true},
  }};
  return kAnimals;
}

// Shading can scale a channel above 1, so colours are clamped before they become a pixel.
Vec4 Opaque(const Vec3& c) {
  return Vec4(glm::clamp(c, Vec3(0.0f), Vec3(1.0f)), 1.0f);
}

// Painting helpers in badge units: the badge spans [-0.5, 0.5] with its centre at 0.
class Face {
 public:
  // Keeps a reference, so the canvas must outlive the Face, and reads the canvas size once, here.
  explicit Face(Canvas& canvas) : canvas_(canvas), scale_(static_cast<float>(canvas.size())) {}

  // The box passed to Fill is the circle's own bounds; Fill widens it a little for the soft edge.
  // The colour is not clamped here, so callers pass channels within 0 to 1.
  void Circle(Vec2 c, float r, const Vec3& colour, float alpha = 1.0f) {
    const Vec2 pc = ToPx(c);
    const float pr = r * scale_;
    canvas_.Fill([=](Vec2 p) { return CircleDistance(p, pc, pr); }, Vec4(colour, alpha),
                 pc - Vec2(pr), pc + Vec2(pr));
  }
  void Ellipse(Vec2 c, Vec2 radii, const Vec3& colour) {
    const Vec2 pc = ToPx(c), pr = radii * scale_;
    canvas_.Fill([=](Vec2 p) { return EllipseDistance(p, pc, pr); }, Vec4(colour, 1.0f), pc - pr,
                 pc + pr);
  }
  // The corners may come in either winding, which lets callers mirror a triangle by negating x.
  void Triangle(Vec2 a, Vec2 b, Vec2 c, const Vec3& colour) {
    const Vec2 pa = ToPx(a), pb = ToPx(b), pc = ToPx(c);
    canvas_.Fill([=](Vec2 p) { return TriangleDistance(p, pa, pb, pc); }, Vec4(colour, 1.0f),
                 glm::min(pa, glm::min(pb, pc)), glm::max(pa, glm::max(pb, pc)));
  }
  // A smile: the lower part of a ring.
  void Smile(Vec2 c, float r, float thickness, const Vec3& colour) {
    const Vec2 pc = ToPx(c);
    const float pr = r * scale_, pt = thickness * scale_;
    canvas_.Fill(
        [=](Vec2 p) {
          // Below 0.3 of the radius under the centre this is the distance to the ring. Above that
          // it is the distance to the nearer end of the arc, which rounds off the corners of the
          // mouth. The ends sit at x = 0.95 because a unit circle has x = sqrt(1 - 0.09), about
          // 0.954, at y = -0.3.
          const Vec2 d = p - pc;
          if (d.y > -0.3f * pr)
            return glm::length(d - Vec2(std::copysign(0.95f * pr, d.x), -0.3f * pr)) - pt;
          return std::abs(glm::length(d) - pr) - pt;
        },
        Vec4(colour, 1.0f), pc - Vec2(pr + pt), pc + Vec2(pr + pt));
  }
  // A circle lit from the upper left, for badges and heads.
  void ShadedCircle(Vec2 c, float r, const Vec3& colour) {
    const Vec2 pc = ToPx(c);
    const float pr = r * scale_;
    canvas_.Fill(
        [=](Vec2 p) { return CircleDistance(p, pc, pr); },
        [=](Vec2 p) {
          // q runs from -1 to 1 across the circle with y upwards. The expression is smallest at
          // the upper left and largest at the lower right, so the factor falls from 1.05 there to
          // 0.83.
          const Vec2 q = (p - pc) / pr;
          return Opaque(colour * (1.05f - 0.22f * art::SmoothStep(-0.8f, 1.0f, q.x * 0.4f - q.y)));
        },
        pc - Vec2(pr), pc + Vec2(pr));
  }

 private:
  // On a 256-pixel canvas (0.25, 0) becomes (192, 128).
  Vec2 ToPx(Vec2 v) const { return (v + Vec2(0.5f)) * scale_; }
  Canvas& canvas_;
  float scale_;
};

void PaintEars(Face& f, const Animal& a) {
  switch (a.ears) {
    case Ears::kNone:
    case Ears::kFloppy:  // drawn over the head
      break;
    case Ears::kRound:
      for (const float s : {-1.0f, 1.0f}) {
        f.Circle({s * 0.19f, 0.22f}, 0.095f, a.head * 0.9f);
        f.Circle({s * 0.19f, 0.22f}, 0.05f, a.inner);
      }
      break;
    case Ears::kPointed:
      for (const float s : {-1.0f, 1.0f}) {
        f.Triangle({s * 0.05f, 0.22f}, {s * 0.26f, 0.1f}, {s * 0.22f, 0.36f}, a.head * 0.92f);
        f.Triangle({s * 0.1f, 0.21f}, {s * 0.22f, 0.14f}, {s * 0.2f, 0.29f}, a.inner);
      }
      break;
    case Ears::kLong:
      for (const float s : {-1.0f, 1.0f}) {
        // The tips reach y = 0.47, past the disc's 0.44 and over the ring, but stay inside the
        // ring's outer edge at 0.485.
        f.Ellipse({s * 0.1f, 0.3f}, {0.065f, 0.17f}, a.head * 0.95f);
        f.Ellipse({s * 0.1f, 0.3f}, {0.032f, 0.12f}, a.inner);
      }
      break;
    case Ears::kBig:
      for (const float s : {-1.0f, 1.0f}) {
        f.Circle({s * 0.23f, 0.17f}, 0.14f, a.head * 0.92f);
        f.Circle({s * 0.23f, 0.17f}, 0.085f, a.inner);
      }
      break;
  }
}

// Runs after the head and the face patch, which would otherwise cover the eyes. In each case the
// larger shapes go first and the pupil and glint on top.
void PaintEyes(Face& f, const Animal& a) {
  const Vec3 dark = Rgb(30, 26, 34), white(1.0f);
  switch (a.eyes) {
    case Eyes::kPatches:
      for (const float s : {-1.0f, 1.0f}) f.Ellipse({s * 0.1f, 0.02f}, {0.07f, 0.085f}, a.inner);
      for (const float s : {-1.0f, 1.0f}) {
        f.Circle({s * 0.1f, 0.03f}, 0.032f, white);
        f.Circle({s * 0.1f, 0.03f}, 0.02f, dark);
      }
      return;
    case Eyes::kFrog:
      for (const float s : {-1.0f, 1.0f}) {
        // A bump in the head's colour that rises above the head: its top is at 0.295 and the
        // head's at 0.25.
        f.Circle({s * 0.12f, 0.21f}, 0.085f, a.head);
        f.Circle({s * 0.12f, 0.22f}, 0.06f, white);
        f.Circle({s * 0.12f, 0.21f}, 0.032f, dark);
        // The glint's offset is not multiplied by s, so both eyes shine on the same side, as under
        // one light, instead of mirroring each other.
        f.Circle({s * 0.12f + 0.012f, 0.225f}, 0.011f, white);
      }
      return;
    case Eyes::kOwl:
      for (const float s : {-1.0f, 1.0f}) {
        // The discs reach to 0.005 from the middle line, so they almost touch without covering
        // each other.
        f.Circle({s * 0.1f, 0.04f}, 0.095f, a.inner);
        f.Circle({s * 0.1f, 0.04f}, 0.065f, white);
        f.Circle({s * 0.1f, 0.04f}, 0.038f, dark);
        f.Circle({s * 0.1f + 0.013f, 0.055f}, 0.013f, white);
      }
      return;
    case Eyes::kDots:
      for (const float s : {-1.0f, 1.0f}) {
        f.Circle({s * 0.1f, 0.04f}, 0.036f, dark);
        f.Circle({s * 0.1f + 0.012f, 0.054f}, 0.012f, white);
      }
      return;
  }
}

// The muzzle or snout shape goes down first, since the nose, nostrils and mouth lie on it.
void PaintSnout(Face& f, const Animal& a) {
  const Vec3 dark = Rgb(40, 30, 34);
  switch (a.snout) {
    case Snout::kNone:
      f.Ellipse({0.0f, -0.04f}, {0.03f, 0.022f}, a.inner * 0.75f);
      f.Smile({0.0f, -0.07f}, 0.04f, 0.008f, dark);
      break;
    case Snout::kMuzzle:
      f.Ellipse({0.0f, -0.08f}, {0.12f, 0.085f}, a.inner);
      f.Ellipse({0.0f, -0.045f}, {0.038f, 0.026f}, dark);
      f.Smile({0.0f, -0.085f}, 0.04f, 0.008f, dark);
      break;
    case Snout::kPig:
      f.Ellipse({0.0f, -0.06f}, {0.085f, 0.06f}, a.inner);
      for (const float s : {-1.0f, 1.0f}) f.Ellipse({s * 0.03f, -0.06f}, {0.014f, 0.022f}, dark);
      f.Smile({0.0f, -0.13f}, 0.03f, 0.007f, dark);
      break;
    case Snout::kBeak:
      f.Triangle({-0.055f, -0.02f}, {0.055f, -0.02f}, {0.0f, -0.1f}, Rgb(255, 150, 30));
      break;
    case Snout::kBigNose:
      f.Ellipse({0.0f, -0.05f}, {0.05f, 0.07f}, Rgb(50, 44, 52));
      f.Smile({0.0f, -0.12f}, 0.035f, 0.007f, dark);
      break;
  }
}

}  // namespace

int AvatarCount() {
  return static_cast<int>(Animals().size());
}

std::string_view AvatarName(int index) {
  const int n = AvatarCount();
  // The remainder of a negative number is negative or zero in C++, hence the second step: with 16
  // avatars, -1 gives -1, then 15, and 16 gives 0. The returned view points at a string literal,
  // so it stays valid.
  return Animals()[static_cast<size_t>(((index % n) + n) % n)].name;
}

// A size below 32 gives a 32-pixel picture.
render::TextureData PaintAvatar(int index, int size) {
  const int n = AvatarCount();
  const Animal& a = Animals()[static_cast<size_t>(((index % n) + n) % n)];
  Canvas canvas(std::max(size, 32));
  Face f(canvas);
  // The badge: a bright ring round a disc of the animal's colour.
  f.Circle({0.0f, 0.0f}, 0.485f, glm::min(a.badge * 1.25f + Vec3(0.15f), Vec3(1.0f)));
  f.ShadedCircle({0.0f, 0.0f}, 0.44f, a.badge);
  if (a.mane) {
    // Twelve tufts, 30 degrees apart, round the head's centre at y = -0.02. Each reaches about 0.4
    // from there, and the disc after the loop fills the middle, so a scalloped rim shows round the
    // head's 0.27.
    for (int i = 0; i < 12; ++i) {
      const float angle = static_cast<float>(i) * 2.0f * kPi / 12.0f;
      f.Circle({0.35f * 0.85f * std::cos(angle), -0.02f + 0.3f * std::sin(angle)}, 0.1f,
               Rgb(200, 110, 40));
    }
    f.Circle({0.0f, -0.02f}, 0.3f, Rgb(200, 110, 40));
  }
  PaintEars(f, a);
  f.ShadedCircle({0.0f, -0.02f}, 0.27f, a.head);
  if (a.face_patch) f.Ellipse({0.0f, -0.05f}, {0.2f, 0.18f}, a.inner);
  if (a.stripes) {
    for (const float x : {-0.06f, 0.0f, 0.06f})
      f.Triangle({x - 0.022f, 0.245f}, {x + 0.022f, 0.245f}, {x, 0.15f}, Rgb(60, 30, 20));
    for (const float s : {-1.0f, 1.0f})
      f.Triangle({s * 0.265f, 0.02f}, {s * 0.265f, -0.03f}, {s * 0.19f, -0.005f}, Rgb(60, 30, 20));
  }
  // The base at 0.23 lies below the head's top at 0.25, so the tuft grows out of the head with no
  // gap.
  if (a.tuft) f.Triangle({-0.03f, 0.23f}, {0.03f, 0.23f}, {0.015f, 0.33f}, a.head);
  // These hang over the sides of the head, so they are painted after it, unlike the other ears.
  if (a.ears == Ears::kFloppy) {
    for (const float s : {-1.0f, 1.0f})
      f.Ellipse({s * 0.25f, 0.02f}, {0.075f, 0.16f}, a.head * 0.6f);
  }
  PaintEyes(f, a);
  // Rosy cheeks.
  for (const float s : {-1.0f, 1.0f})
    f.Circle({s * 0.175f, -0.07f}, 0.035f, Rgb(255, 120, 140), 0.45f);
  PaintSnout(f, a);
  // Moves the pixels out of the canvas, so nothing may be painted through f after this.
  return canvas.Take();
}

}  // namespace lb::catalogue
