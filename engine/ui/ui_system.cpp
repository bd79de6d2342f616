/*
 * Walks the object tree under each root canvas in separate passes: layout writes the rects,
 * drawing carries matrix, alpha, interactability and clip down from parent to child, and the hit
 * test goes through the tree in the reverse of drawing order. The pointer methods turn a hit into
 * a single gesture, kept in gesture_ from PointerDown to PointerUp, whose press and drag targets
 * are held as Refs because a handler may destroy them. Raycast and Draw work from the rects the
 * last Layout left, so Layout has to run before them.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_draw_context.h"

namespace lb::ui {
namespace {

using Clip = std::optional<render::Rect>;

// The upright box around the four transformed corners. For a turned rect it is larger than the
// rect: a 100 by 100 square turned by 45 degrees gives about 141 by 141. Masks clip and hit test
// by this box.
render::Rect ScreenBoundsOf(const Mat4& m, const render::Rect& r) {
  const Vec2 pts[4] = {Vec2(m * Vec4(r.x, r.y, 0, 1)), Vec2(m * Vec4(r.x, r.Top(), 0, 1)),
                       Vec2(m * Vec4(r.Right(), r.Top(), 0, 1)),
                       Vec2(m * Vec4(r.Right(), r.y, 0, 1))};
  Vec2 lo = pts[0], hi = pts[0];
  for (const Vec2& p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// No clip means unlimited, so `b` comes back whole. Rects that do not meet give size 0, not a
// negative one: x from 0 to 10 against 20 to 30 has x0 = 20 and x1 = 10, so the width is 0, which
// DrawTree takes as nothing to draw.
render::Rect Intersect(const Clip& a, const render::Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->Right(), b.Right()), y1 = std::min(a->Top(), b.Top());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// All four edges count as inside.
bool ClipContains(const render::Rect& r, Vec2 p) {
  return p.x >= r.x && p.x <= r.Right() && p.y >= r.y && p.y <= r.Top();
}

// The root takes its full world matrix and ignores `parent`; objects below build on the matrix
// handed down. That lets DrawTree pass a press dip on to the children, while HitTree, which adds
// no dip, keeps a pressed button's hit area where it was.
Mat4 NodeMatrix(const GameObject& o, const Mat4& parent, bool root) {
  return root ? o.transform().WorldMatrix() : parent * o.transform().LocalMatrix();
}

// ---- Layout -------------------------------------------------------------------------------

// The first enabled component of type T on the object, or null.
template <class T>
T* FirstEnabled(const GameObject& o) {
  const ComponentList<T> list = o.ComponentsOfType<T>();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list.component(i)->enabled()) return list[i];
  }
  return nullptr;
}

// Calls fn for each enabled component of type T, in the order they were added. The object's list
// is asked for again at every step, because a call may add components to the object.
template <class T, class Fn>
void ForEachEnabled(const GameObject& o, Fn&& fn) {
  for (size_t i = 0; i < o.ComponentsOfType<T>().size(); ++i) {
    const ComponentList<T> list = o.ComponentsOfType<T>();
    if (list.component(i)->enabled()) fn(*list[i]);
  }
}

// Every content size fitter under `o`, active or not, children first, each object's in the order
// they were added: the order the fitting pass runs them in.
void CollectFitters(const GameObject& o, std::vector<SlotId>& out) {
  for (const GameObject* child : o.children()) CollectFitters(*child, out);
  for (const ContentSizeFitter* f : o.ComponentsOfType<ContentSizeFitter>()) out.push_back(f->id());
}

// Whether `o` and every object above it up to `top` are active themselves.
bool ActiveSelfUpTo(const GameObject& o, const GameObject& top) {
  for (const GameObject* p = &o; p != nullptr; p = p->parent()) {
    if (!p->activeSelf()) return false;
    if (p == &top) return true;
  }
  // Reached when `top` is not above `o`: the whole chain was active.
  return true;
}

// Works from the top down, since a child is placed inside the rect its parent has just been given.
// An object without a RectTransform hands its children a default rect, not its own parent's.
void LayoutTree(GameObject& o, const render::Rect& parent_rect, bool root) {
  if (!o.activeSelf()) return;
  // The rect counts whether or not it is enabled; the group and the scroll view only when enabled.
  RectTransform* rt = o.ComponentsOfType<RectTransform>().back();
  LayoutGroup* group = FirstEnabled<LayoutGroup>(o);
  ScrollRect* scroll = FirstEnabled<ScrollRect>(o);
  render::Rect own{};
  if (rt != nullptr) {
    // The root has been placed by PlaceOnScreen already.
    if (!root) rt->ApplyLayout(parent_rect);
    own = rt->RectIn(parent_rect);
  }
  // Before the descent, so the children are placed from what the group arranged.
  if (group != nullptr) group->Arrange();
  for (GameObject* child : o.children()) LayoutTree(*child, own, false);
  // Left out during a drag, so that layout does not pull the content away from the pointer; the
  // first layout after the drag clamps it.
  if (scroll != nullptr && !scroll->isDragging()) scroll->Clamp();
}

// ---- Drawing ------------------------------------------------------------------------------

struct DrawState {
  Mat4 matrix{1.0f};
  float alpha = 1.0f;
  bool interactable = true;
  // In screen space. No value means unclipped, unlike a clip of zero area, which hides everything.
  Clip clip;
};

// `state` is a copy, so what an object changes in it reaches its own subtree but not its siblings.
// The renderer's clip is shared, however, and must be put back by hand at the end.
void DrawTree(render::Renderer& renderer, GameObject& o, DrawState state, bool root) {
  if (!o.activeSelf()) return;
  Mat4 m = NodeMatrix(o, state.matrix, root);
  const bool masks = FirstEnabled<RectMask>(o) != nullptr;
  float dip = 0.0f;
  // Alphas multiply down the tree: a group at 0.5 inside another at 0.5 draws at 0.25, while one
  // that ignores its parents starts again at 0.5. Several groups on one object apply in turn, each
  // to the result of the one before.
  ForEachEnabled<CanvasGroup>(o, [&state](CanvasGroup& g) {
    state.alpha = g.ignoreParentGroups() ? g.alpha() : state.alpha * g.alpha();
    state.interactable =
        g.ignoreParentGroups() ? g.interactable() : state.interactable && g.interactable();
  });
  // After the groups, because they decide whether the widget is interactable, and before anything
  // is drawn, so that the tint shows in this frame.
  ForEachEnabled<Selectable>(o, [&state, &dip](Selectable& s) {
    s.ApplyTint(state.interactable);
    if (auto* b = dynamic_cast<Button*>(&s); b != nullptr && b->isPressed()) dip = b->pressDip();
  });
  // Ends the whole subtree, including any group further down that ignores its parents.
  if (state.alpha <= 0.0f) return;
  // Multiplied on the right, so the dip is in the object's own units and scales with the canvas.
  // The children and the mask's bounds use this matrix too and move along.
  if (dip != 0.0f) m = m * glm::translate(Mat4(1.0f), Vec3(0.0f, -dip, 0.0f));
  const Clip parent_clip = state.clip;
  if (masks) {
    if (auto* rt = o.GetComponent<RectTransform>()) {
      // Intersecting means a nested mask can narrow the clip it was given but not widen it.
      state.clip = Intersect(state.clip, ScreenBoundsOf(m, rt->rect()));
      renderer.SetClipRect2D(state.clip);
    }
  }
  // An empty clip skips the subtree but not the restore below.
  if (!state.clip || (state.clip->width > 0.0f && state.clip->height > 0.0f)) {
    UiDrawContext context{&renderer, m, state.alpha};
    ForEachEnabled<Graphic>(o, [&context](Graphic& g) { g.Draw(context); });
    DrawState child_state = state;
    child_state.matrix = m;
    for (GameObject* child : o.children()) DrawTree(renderer, *child, child_state, false);
    // After the children, so overlays cover them, yet still within this object's clip.
    ForEachEnabled<UiOverlayDrawer>(o, [&context](UiOverlayDrawer& d) { d.DrawOverlay(context); });
  }
  // The next sibling must draw with the clip this object was given.
  if (masks) renderer.SetClipRect2D(parent_clip);
}

// ---- Hit testing --------------------------------------------------------------------------

GameObject* HitTree(GameObject& o, const Mat4& parent, Vec2 point, bool root) {
  if (!o.activeSelf()) return nullptr;
  const Mat4 m = NodeMatrix(o, parent, root);
  // One such group takes its whole subtree out of the test; the children are not asked, so a group
  // below cannot opt back in.
  for (const CanvasGroup* g : o.ComponentsOfType<CanvasGroup>()) {
    if (g->enabled() && !g->blocksRaycasts()) return nullptr;
  }
  const bool masks = FirstEnabled<RectMask>(o) != nullptr;
  if (masks) {
    if (auto* rt = o.GetComponent<RectTransform>()) {
      // Children that reach outside the mask cannot be hit there, just as they are not drawn
      // there.
      if (!ClipContains(ScreenBoundsOf(m, rt->rect()), point)) return nullptr;
    }
  }
  const auto& children = o.children();
  // Last child first, and children before the object's own graphics: what is drawn on top is hit
  // first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (GameObject* hit = HitTree(**it, m, point, false)) return hit;
  }
  std::optional<Vec2> local;
  for (size_t i = 0; i < o.ComponentsOfType<Graphic>().size(); ++i) {
    const Graphic* g = o.ComponentsOfType<Graphic>()[i];  // asked afresh: a test may add a rect
    if (!g->enabled() || !g->raycastTarget()) continue;
    // The inverse is costly, so it is worked out once, and only when a graphic needs it.
    if (!local) local = Vec2(glm::inverse(m) * Vec4(point, 0.0f, 1.0f));
    if (g->HitTest(*local)) return &o;
  }
  return nullptr;
}

// A null `o` gives false, so a Raycast that hit nothing can be passed straight in.
bool IsSelfOrDescendant(const GameObject* o, const GameObject* ancestor) {
  for (; o != nullptr; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

// The nearest object with an active, enabled handler wins. It is returned as a Component so that a
// Ref can hold it; callers cast it back to the handler type.
template <class Handler>
Component* FindHandlerUp(GameObject* o) {
  for (; o != nullptr; o = o->parent()) {
    const ComponentList<Handler> handlers = o->ComponentsOfType<Handler>();
    for (size_t i = 0; i < handlers.size(); ++i) {
      if (handlers.component(i)->isActiveAndEnabled()) return handlers.component(i);
    }
  }
  return nullptr;
}

// Names the nearest object whose own flag is off. For Menu/Panel/Play with only Panel off, the
// answer names Menu/Panel.
std::string DescribeInactive(const GameObject& o) {
  for (const GameObject* p = &o; p != nullptr; p = p->parent()) {
    if (!p->activeSelf()) return p == &o ? "it is inactive" : "'" + p->Path() + "' is inactive";
  }
  return "it is inactive";
}

}  // namespace

// ---- UiSystem -----------------------------------------------------------------------------

UiSystem::UiSystem(InputSystem* input) : input_(input) {
  if (input_ != nullptr) {
    PointerRouting& r = input_->routing();
    // The hooks hold a bare `this`, which is why the destructor has to clear them.
    r.ui_press = [this](Vec2 p) { return PointerDown(p); };
    r.ui_move = [this](Vec2 p) { PointerMove(p); };
    r.ui_release = [this](Vec2 p) { PointerUp(p); };
    r.ui_text = [this](const InputEvent& e) { TextEvent(e); };
  }
}

UiSystem::~UiSystem() {
  if (input_ != nullptr) {
    // Writes into the input system, which must therefore outlive this object.
    PointerRouting& r = input_->routing();
    r.ui_press = nullptr;
    r.ui_move = nullptr;
    r.ui_release = nullptr;
    r.ui_text = nullptr;
  }
}

// The lists are dropped when the world or its structure version changes. A canvas without fitters
// gets an entry as well, so it is not searched again. The reference holds only until the next
// drop.
const std::vector<SlotId>& UiSystem::FittersUnder(const Canvas& canvas) {
  const World& world = World::Current();
  if (fitters_world_ != &world || fitters_version_ != world.structureVersion()) {
    fitters_by_canvas_.clear();
    fitters_world_ = &world;
    fitters_version_ = world.structureVersion();
  }
  auto [it, added] = fitters_by_canvas_.try_emplace(canvas.id());
  if (added) CollectFitters(canvas.gameObject(), it->second);
  return it->second;
}

void UiSystem::FitContent(const Canvas& canvas) {
  // A copy: a fitter may change the tree (adding a rect, say), which drops the cache.
  const std::vector<SlotId> fitters = FittersUnder(canvas);
  const World& world = World::Current();
  for (const SlotId id : fitters) {
    // Looked up by id at each step, as an earlier fitter may have destroyed this one. The list
    // also holds disabled and inactive fitters, so those flags are checked here, at the time of
    // use.
    auto* fitter = static_cast<ContentSizeFitter*>(world.ComponentAt(id));
    if (fitter == nullptr || fitter->IsDestroyed() || !fitter->enabled()) continue;
    if (ActiveSelfUpTo(fitter->gameObject(), canvas.gameObject())) fitter->Fit();
  }
}

void UiSystem::Layout() {
  if (!World::HasCurrent()) return;
  for (Canvas* canvas : Canvas::RootCanvases()) {
    // Placing the canvas fixes the root rect that LayoutTree reads without applying. Fitting comes
    // next, so that sizes are settled before rects are placed from them.
    canvas->PlaceOnScreen();
    FitContent(*canvas);
    LayoutTree(canvas->gameObject(), {}, true);
  }
}

void UiSystem::Draw(render::Renderer& renderer) {
  if (!World::HasCurrent()) return;
  for (Canvas* canvas : Canvas::RootCanvases()) {
    DrawTree(renderer, canvas->gameObject(), DrawState{}, true);
  }
  // Leaves no clip behind for whatever is drawn next.
  renderer.SetClipRect2D(std::nullopt);
}

void UiSystem::OnRender() {
  // Layout always runs (positions and hit tests depend on it); drawing only when it is seen.
  Layout();
  if (renderer_ == nullptr || renderer_->DiscardsFrames()) return;
  PaintHiddenPicturesAhead(*renderer_);
  Draw(*renderer_);
}

void UiSystem::PaintHiddenPicturesAhead(render::Renderer& renderer) {
  if (!World::HasCurrent()) return;
  const World& world = World::Current();
  // The version alone would not do, since two worlds may have reached the same number.
  if (&world == painted_ahead_world_ && world.structureVersion() == painted_ahead_version_) return;
  painted_ahead_world_ = &world;
  painted_ahead_version_ = world.structureVersion();
  // Pictures on show are made for this frame anyway; the renderer skips those already made.
  for (const Image* image : world.FindObjectsOfType<Image>(true)) {
    if (!image->isActiveAndEnabled()) renderer.PaintAhead(image->sprite().texture);
  }
  for (const RawImage* image : world.FindObjectsOfType<RawImage>(true)) {
    if (!image->isActiveAndEnabled()) renderer.PaintAhead(image->texture());
  }
}

GameObject* UiSystem::Raycast(Vec2 position) const {
  if (!World::HasCurrent()) return nullptr;
  const std::vector<Canvas*> canvases = Canvas::RootCanvases();
  // From the top canvas down, the reverse of Draw.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (GameObject* hit = HitTree((*it)->gameObject(), Mat4(1.0f), position, true)) return hit;
  }
  return nullptr;
}

InputField* UiSystem::focused() const {
  return focused_.get();
}

void UiSystem::SetFocus(InputField* field) {
  InputField* old = focused_.get();
  if (old == field) {
    // Tells the field again but does not run the hook, as the focus has not moved.
    if (field != nullptr) field->SetFocusedState(true);
    return;
  }
  // Stored before the fields are told, so a callback that asks for focused() gets the new one.
  focused_ = Ref<InputField>(field);
  if (old != nullptr) old->SetFocusedState(false);
  if (field != nullptr) field->SetFocusedState(true);
  // Runs only between no field and some field. Going straight from one field to another does not
  // call it, so text input is not switched off and on.
  if (text_input_hook_ && (old == nullptr) != (field == nullptr))
    text_input_hook_(field != nullptr);
}

void UiSystem::CancelGesture() {
  // Tells no handler. Moves and releases do nothing after this until the next press.
  gesture_ = Gesture{};
}

bool UiSystem::PointerDown(Vec2 position) {
  CancelGesture();
  Layout();
  GameObject* hit = Raycast(position);
  Component* press = nullptr;
  if (hit != nullptr) {
    if (Component* handler = FindHandlerUp<UiPressHandler>(hit)) {
      // The nearest handler settles it: if it refuses, those above are not asked. A drag may still
      // start.
      if (dynamic_cast<UiPressHandler*>(handler)->AcceptsPress()) press = handler;
    }
  }
  // Ahead of the early return, so that a press on nothing ends the edit too.
  if (InputField* field = focused_.get(); field != nullptr && press != field) SetFocus(nullptr);
  if (hit == nullptr) return false;

  Component* drag = nullptr;
  // A press handler that keeps its drags leaves `drag` null, so PointerMove goes on feeding it.
  // Otherwise, as with a button in a scroll view, the drag handler is noted here and takes over
  // once the pointer has moved far enough.
  if (press == nullptr || !dynamic_cast<UiPressHandler*>(press)->KeepsDrags()) {
    if (Component* handler = FindHandlerUp<UiDragHandler>(hit)) {
      if (dynamic_cast<UiDragHandler*>(handler)->AcceptsDrag()) drag = handler;
    }
  }
  gesture_.active = true;
  gesture_.press = Ref<Component>(press);
  gesture_.drag = Ref<Component>(drag);
  gesture_.press_position = position;
  gesture_.last_position = position;
  if (press != nullptr) {
    dynamic_cast<UiPressHandler*>(press)->OnUiPress({position, position, Vec2(0.0f)});
  }
  return true;
}

void UiSystem::PointerMove(Vec2 position) {
  if (!gesture_.active) return;
  const UiPointer pointer{position, gesture_.press_position, position - gesture_.last_position};
  if (gesture_.dragging) {
    if (auto* d = dynamic_cast<UiDragHandler*>(gesture_.drag.get())) d->OnUiDragMove(pointer);
  } else if (Component* drag = gesture_.drag.get();
             drag != nullptr && glm::length(position - gesture_.press_position) >
                                    kDragThreshold * Canvas::ScaleFactor()) {
    // The pointer has passed the threshold: at scale factor 2 that is 24 pixels, and exactly 24 is
    // still a tap. The press is cancelled and forgotten, so the release cannot become a click.
    if (auto* p = dynamic_cast<UiPressHandler*>(gesture_.press.get())) p->OnUiCancel();
    gesture_.press.Reset();
    gesture_.dragging = true;
    auto* d = dynamic_cast<UiDragHandler*>(drag);
    // This call may destroy the handler, so the Ref is asked again before `d` is used once more.
    d->OnUiBeginDrag(pointer);
    // The content follows the pointer from where the press began.
    if (gesture_.drag.get() != nullptr) {
      // The delta covers the whole way from the press. At scale 1, a press at x = 100 with moves
      // to 110 and 120 starts the drag at 120 with a delta of 20, not 10.
      d->OnUiDragMove({position, gesture_.press_position, position - gesture_.press_position});
    }
  } else if (auto* p = dynamic_cast<UiPressHandler*>(gesture_.press.get())) {
    // No drag handler, or still within the threshold.
    p->OnUiDrag(pointer);
  }
  gesture_.last_position = position;
}

void UiSystem::PointerUp(Vec2 position) {
  if (!gesture_.active) return;
  // Copied and cleared first, so handlers run with no gesture active and may start a new one.
  Gesture g = gesture_;
  CancelGesture();
  const UiPointer pointer{position, g.press_position, position - g.last_position};
  if (g.dragging) {
    if (auto* d = dynamic_cast<UiDragHandler*>(g.drag.get())) d->OnUiEndDrag(pointer);
    return;
  }
  if (Component* press = g.press.get()) {
    Layout();
    // A hit on a child, such as a button's label, counts as over the button.
    const bool over = IsSelfOrDescendant(Raycast(position), &press->gameObject());
    if (auto* p = dynamic_cast<UiPressHandler*>(g.press.get())) p->OnUiRelease(pointer, over);
  }
}

void UiSystem::TextEvent(const InputEvent& event) {
  if (InputField* field = focused_.get()) field->HandleTextEvent(event);
}

std::optional<Vec2> UiSystem::WidgetCentre(std::string_view path, std::string& error) {
  const std::string quoted = "'" + std::string(path) + "'";
  if (!World::HasCurrent() || path.empty()) {
    error = "no object at " + quoted;
    return std::nullopt;
  }
  World& world = World::Current();
  // "Menu/Panel/Play" splits into the root name "Menu" and the rest "Panel/Play"; without a slash
  // the whole path is the root name.
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  std::vector<Scene*> scenes = world.LoadedScenes();
  scenes.push_back(&world.PersistentScene());
  GameObject* found = nullptr;
  for (Scene* scene : scenes) {
    for (GameObject* root : scene->roots()) {
      if (root->IsDestroyed() || root->name() != first) continue;
      GameObject* o = rest.empty() ? root : root->Find(rest);
      if (o == nullptr) continue;
      // The first match stays unless it is inactive and a later one is active. The persistent
      // scene comes last, so loaded scenes win a tie.
      if (found == nullptr || (!found->activeInHierarchy() && o->activeInHierarchy())) found = o;
    }
  }
  if (found == nullptr) {
    error = "no object at " + quoted;
    return std::nullopt;
  }
  if (!found->activeInHierarchy()) {
    error = "no active widget at " + quoted + ": " + DescribeInactive(*found);
    return std::nullopt;
  }
  auto* rt = found->GetComponent<RectTransform>();
  if (rt == nullptr || rt->canvas() == nullptr) {
    error = quoted + " is not a widget (no rect transform under a canvas)";
    return std::nullopt;
  }
  Layout();
  const Vec2 centre = rt->ScreenCentre();
  GameObject* hit = Raycast(centre);
  if (hit == nullptr) {
    error = "nothing takes presses at the centre of " + quoted + " (no raycast target there)";
    return std::nullopt;
  }
  // Either way round is accepted: the hit may be a label inside the widget or a graphic on an
  // object that contains it.
  if (!IsSelfOrDescendant(hit, found) && !IsSelfOrDescendant(found, hit)) {
    error = quoted + " is covered by '" + hit->Path() + "'";
    return std::nullopt;
  }
  return centre;
}

}  // namespace lb::ui
