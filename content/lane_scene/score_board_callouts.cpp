/*
 * Builds the call-outs as hidden objects plus a state machine that animates them by name. The
 * kLooks table drives both halves: MakeCalloutController turns each look into a clip, and
 * BuildCallouts creates a holder per look whose name is the path that clip animates. A trigger
 * enters a word's state, the clip switches on the rays and that word, and an event at its end asks
 * the controller component to hide them again. Object names, track paths, trigger names and state
 * names must therefore stay identical.
 */
#include "content/lane_scene/score_board_callouts.h"

#include <string>
#include <string_view>

#include "content/lane_scene/score_board_art.h"
#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/ui_factory.h"
#include "game/scoring/bowling_term_animation_controller.h"

namespace lb::content {
namespace {

// Exit keys are written as D minus a lead time, so they stay tied to the end if the length
// changes; D - 0.3 is 1.5 s at the present 1.8 s. Entry keys are absolute times.
constexpr float D = kCalloutSeconds;
constexpr const char* kRays = "Rays";

// How each word looks and moves.
struct CalloutLook {
  // Serves as trigger, state, clip, track path and holder name at once, so it must match
  // kCalloutWords letter for letter, "Tripple" included. Only text is shown to the player.
  const char* word;
  const char* text;
  const char* subtitle;  // may be empty
  Vec4 colour;
  float ray_alpha;  // how bright the ray burst is (an open frame stays modest)
  float ray_turn;   // degrees the rays turn over the clip
  // Read by the pop motions only; for kPopShake it also sets how far the word shakes.
  float overshoot;  // the pop's peak scale
  enum class Motion { kPop, kPopShake, kPopWiggle, kSweep, kSettle } motion;
};

// Needs one entry for each word in kCalloutWords. A new word has to be added to both lists to get
// a clip and a holder.
const CalloutLook kLooks[] = {
    {"Split",
     "SPLIT!",
     "",
     {1.0f, 0.42f, 0.36f, 1.0f},
     0.35f,
     30.0f,
     1.25f,
     CalloutLook::Motion::kPopWiggle},
    {"Open",
     "OPEN",
     "",
     {0.72f, 0.80f, 1.0f, 1.0f},
     0.12f,
     15.0f,
     1.0f,
     CalloutLook::Motion::kSettle},
    {"Spare",
     "SPARE!",
     "",
     {0.42f, 0.95f, 0.48f, 1.0f},
     0.5f,
     40.0f,
     1.0f,
     CalloutLook::Motion::kSweep},
    {"Strike",
     "STRIKE!",
     "",
     {1.0f, 0.82f, 0.22f, 1.0f},
     0.75f,
     60.0f,
     1.35f,
     CalloutLook::Motion::kPopShake},
    {"Double",
     "DOUBLE!",
     "2 strikes in a row",
     {1.0f, 0.64f, 0.18f, 1.0f},
     0.8f,
     70.0f,
     1.4f,
     CalloutLook::Motion::kPopShake},
    {"Tripple",
     "TRIPLE!",
     "3 strikes in a row",
     {1.0f, 0.50f, 0.22f, 1.0f},
     0.85f,
     80.0f,
     1.45f,
     CalloutLook::Motion::kPopShake},
    {"Fourth",
     "FOURTH!",
     "4 strikes in a row",
     {1.0f, 0.40f, 0.55f, 1.0f},
     0.9f,
     90.0f,
     1.5f,
     CalloutLook::Motion::kPopShake},
    {"Perfect",
     "PERFECT!",
     "5 strikes: a perfect game",
     {0.55f, 0.92f, 1.0f, 1.0f},
     1.0f,
     140.0f,
     1.55f,
     CalloutLook::Motion::kPopShake},
};

const CalloutLook* LookFor(std::string_view word) {
  for (const CalloutLook& look : kLooks) {
    if (word == look.word) return &look;
  }
  return nullptr;
}

// A custom track delivers its value as a Vec4 and a single number is read from x. Objects without
// a Graphic are left alone.
void AlphaSetter(GameObject& o, const Vec4& v) {
  if (auto* g = o.GetComponent<ui::Graphic>()) g->SetAlpha(v.x);
}

Vec3 Uniform(float s) {
  return {s, s, 1.0f};
}

// The easing given with a key shapes the stretch from that key to the next. The burst grows in
// over 0.35 s, holds, and starts fading at 1.45 s, slightly before it begins to shrink at 1.5 s,
// so it is already dimming as it closes.
void AddRays(AnimationClip& clip, const CalloutLook& look) {
  // BuildCallouts leaves the object inactive; without this key the other tracks would move
  // something that is not drawn.
  clip.AddTrack(kRays, AnimatedProperty::kActive).Key(0.0f, true);
  clip.AddTrack(kRays, AnimatedProperty::kLocalEulerAngles)
      .Key(0.0f, Vec3(0.0f))
      .Key(D, Vec3(0.0f, 0.0f, -look.ray_turn));
  clip.AddTrack(kRays, AnimatedProperty::kLocalScale)
      .Key(0.0f, Uniform(0.2f), Interpolation::Eased(Ease::kOutBack))
      .Key(0.35f, Uniform(1.0f))
      .Key(D - 0.3f, Uniform(1.0f), Interpolation::Eased(Ease::kInQuad))
      .Key(D, Uniform(0.6f));
  clip.AddCustomTrack(kRays, "alpha", AlphaSetter)
      .Key(0.0f, 0.0f)
      .Key(0.2f, look.ray_alpha)
      .Key(D - 0.35f, look.ray_alpha)
      .Key(D, 0.0f);
}

void AddWordMotion(AnimationClip& clip, const CalloutLook& look) {
  // The path names the holder, not the title, so title and subtitle move as one.
  const std::string path = look.word;
  clip.AddTrack(path, AnimatedProperty::kActive).Key(0.0f, true);
  AnimationTrack& scale = clip.AddTrack(path, AnimatedProperty::kLocalScale);
  AnimationTrack& position = clip.AddTrack(path, AnimatedProperty::kLocalPosition);
  AnimationTrack& turn = clip.AddTrack(path, AnimatedProperty::kLocalEulerAngles);
  // Each word starts upright; only the wiggle adds further turn keys.
  turn.Key(0.0f, Vec3(0.0f));
  switch (look.motion) {
    case CalloutLook::Motion::kSweep:
      // In from the left, a little past the middle, back, and out to the right.
      scale.Key(0.0f, Uniform(1.0f));
      // The holder is 1000 wide, so an offset of 1300 puts its near edge 800 from the resting
      // centre, beyond the root's half width of 540.
      position.Key(0.0f, Vec3(-1300.0f, 0.0f, 0.0f), Interpolation::Eased(Ease::kOutCubic))
          .Key(0.32f, Vec3(40.0f, 0.0f, 0.0f), Interpolation::Eased(Ease::kInOutQuad))
          .Key(0.45f, Vec3(0.0f))
          .Key(D - 0.3f, Vec3(0.0f), Interpolation::Eased(Ease::kInCubic))
          .Key(D, Vec3(1300.0f, 0.0f, 0.0f));
      return;
    case CalloutLook::Motion::kSettle:
      // Modest: grows into place and shrinks away.
      scale.Key(0.0f, Uniform(0.6f), Interpolation::Eased(Ease::kOutQuad))
          .Key(0.3f, Uniform(1.0f))
          .Key(D - 0.25f, Uniform(1.0f), Interpolation::Eased(Ease::kInQuad))
          .Key(D, Uniform(0.0f));
      return;
    // The pop motions share the scale keys below; shake and wiggle are then laid on top.
    default:
      break;
  }
  position.Key(0.0f, Vec3(0.0f));
  // A pop: from nothing past full size and back, held, then snapped away.
  scale.Key(0.0f, Uniform(0.0f), Interpolation::Eased(Ease::kOutQuad))
      .Key(0.2f, Uniform(look.overshoot), Interpolation::Eased(Ease::kInOutQuad))
      .Key(0.36f, Uniform(1.0f))
      .Key(D - 0.25f, Uniform(1.0f), Interpolation::Eased(Ease::kInBack))
      .Key(D, Uniform(0.0f));
  if (look.motion == CalloutLook::Motion::kPopShake) {
    // Bigger pops shake harder: overshoot 1.35 gives 12 units, 1.4 gives 14 and 1.55 gives 20. At
    // 1.05 the result would reach zero and below that it would flip sign.
    const float amplitude = 10.0f + 4.0f * (look.overshoot - 1.3f) * 10.0f;
    // Starts as the scale settles at 0.36 s. Six swings of 0.07 s end at 0.78 s, well before the
    // exit at 1.55 s.
    float t = 0.36f;
    for (float a : {1.0f, -1.0f, 0.7f, -0.7f, 0.4f, -0.4f}) {
      position.Key(t, Vec3(0.0f));
      t += 0.035f;
      // The vertical part is 0.3 of the swing with the opposite sign, so the word shakes along a
      // slant: Strike's first swing goes to (12, -3.6).
      position.Key(t, Vec3(amplitude * a, amplitude * 0.3f * -a, 0.0f));
      t += 0.035f;
    }
    // Brings the word back to rest; otherwise it would hold the last offset.
    position.Key(t, Vec3(0.0f));
  } else if (look.motion == CalloutLook::Motion::kPopWiggle) {
    // Begins just before the pop settles and swings every 0.08 s with shrinking angles, back
    // upright at 0.7 s.
    float t = 0.3f;
    for (float a : {-10.0f, 10.0f, -7.0f, 7.0f, -3.0f}) {
      turn.Key(t, Vec3(0.0f, 0.0f, a));
      t += 0.08f;
    }
    turn.Key(t, Vec3(0.0f));
  }
}

std::shared_ptr<const AnimationClip> MakeClip(const CalloutLook& look) {
  auto clip = std::make_shared<AnimationClip>(look.word, D);
  AddRays(*clip, look);
  AddWordMotion(*clip, look);
  // Fires at the last moment, when the word is at zero scale or off to the right and the rays have
  // faded, so hiding them causes no visible jump.
  clip->AddEvent(D, BowlingTermAnimationController::kDisableEvent);
  return clip;
}

ui::Text& WordText(World& w, GameObject* parent, const char* name, const std::string& text,
                   Vec2 size, int font_size, const Vec4& colour, float outline) {
  ui::Text& t = ui::CreateText(w, name, parent, size, text, font_size);
  t.SetBold(true);
  t.SetAlignment(ui::TextAnchor::kMiddleCenter);
  t.SetHorizontalWrap(false);
  // Lets long text shrink to half size to fit its box, as wrapping is off; a title of 170 can go
  // down to 85.
  t.SetBestFit(true, font_size / 2, font_size);
  t.SetColour(colour);
  t.SetOutline(outline, {0.05f, 0.04f, 0.12f, 0.9f});
  t.SetShadow({0.0f, -outline * 1.5f}, {0.0f, 0.0f, 0.0f, 0.55f});
  return t;
}

}  // namespace

std::shared_ptr<const AnimatorController> MakeCalloutController() {
  auto controller = std::make_shared<AnimatorController>("CallOuts");
  controller->AddState("Idle");
  for (const char* word : kCalloutWords) {
    controller->AddParameter(word, AnimatorParameterType::kTrigger);
    const CalloutLook* look = LookFor(word);
    // A word without a look still gets its trigger and state, but with no clip.
    controller->AddState(word, look != nullptr ? MakeClip(*look) : nullptr);
    controller->AddAnyStateTransition(word).When(word);
    // Exit time is a fraction of the clip, so 1.0 means its end.
    controller->AddTransition(word, "Idle").ExitTime(1.0f);
  }
  return controller;
}

GameObject* BuildCallouts(World& w, GameObject* parent, const ScoreBoardArt& art) {
  // Clips hold paths and values but no object pointers, so one controller can serve every root
  // built here.
  static const std::shared_ptr<const AnimatorController> controller = MakeCalloutController();
  ui::RectTransform& root = ui::CreateRect(w, "CallOuts", parent, {1080.0f, 640.0f});
  root.SetAnchors({0.5f, 0.6f}, {0.5f, 0.6f});
  GameObject* o = &root.gameObject();

  // Created before the words so that it lies behind them. Alpha starts at 0 and the clip raises
  // it, leaving the warm tint as it is.
  ui::Image& rays = ui::CreateImage(w, kRays, o, {1150.0f, 1150.0f}, {1.0f, 0.9f, 0.55f, 0.0f});
  rays.SetRaycastTarget(false);
  rays.SetSprite(art.rays);
  // A soft burst behind the whole interface: drawn with the lane, at the lane's resolution (at half
  // scale, a quarter of the pixels).
  rays.SetDrawnWithView(true);
  rays.gameObject().SetActive(false);

  for (const CalloutLook& look : kLooks) {
    ui::RectTransform& holder = ui::CreateRect(w, look.word, o, {1000.0f, 320.0f});
    const bool modest = look.motion == CalloutLook::Motion::kSettle;
    ui::Text& title = WordText(w, &holder.gameObject(), "Title", look.text, {1000.0f, 200.0f},
                               modest ? 120 : 170, look.colour, modest ? 4.0f : 7.0f);
    title.rectTransform().SetAnchoredPosition({0.0f, 40.0f});
    // An empty subtitle creates no object at all.
    if (look.subtitle[0] != '\0') {
      ui::Text& sub = WordText(w, &holder.gameObject(), "Subtitle", look.subtitle, {1000.0f, 80.0f},
                               56, {1.0f, 1.0f, 1.0f, 1.0f}, 4.0f);
      sub.rectTransform().SetAnchoredPosition({0.0f, -95.0f});
    }
    holder.gameObject().SetActive(false);
  }

  auto* animator = o->AddComponent<Animator>(controller);
  auto* callouts = o->AddComponent<BowlingTermAnimationController>();
  // The component needs both links: the animator to play the words and the rays object to hide it
  // afterwards.
  callouts->animator = animator;
  callouts->bgRayAnimationObj = rays.gameObject().ref();
  return o;
}

}  // namespace lb::content
