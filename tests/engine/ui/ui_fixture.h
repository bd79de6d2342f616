// Test fixture for the interface: an engine with input and interface systems, the game font, a
// renderer that records the 2D pass, and helpers to press and drag through real input events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_system.h"

namespace lb::ui::test {

// Records what the interface pass submits; owns no GPU resources.
class RecordingRenderer final : public render::Renderer {
 public:
  // Holds its own copy of the string, because the view passed to DrawText2D need not outlive the
  // call.
  struct TextDraw {
    std::string text;
    Vec2 origin;
    float size;
    Vec4 colour;
  };
  // An empty clip here means clipping was switched off. With before_quad at 2, the change applies
  // from quads[2] onwards.
  struct ClipChange {
    size_t before_quad;  // number of quads drawn when the clip changed
    std::optional<render::Rect> clip;
  };
  std::vector<render::Quad2D> quads;
  std::vector<TextDraw> texts;
  std::vector<ClipChange> clips;
  // The clip in force now. Clear leaves it alone, so a test can check after a frame that it was
  // reset.
  std::optional<render::Rect> clip;
  // Runs parallel to quads: quad_clips[i] belongs to quads[i].
  std::vector<std::optional<render::Rect>> quad_clips;  // the clip each quad was drawn under
  std::vector<render::TextureHandle> painted_ahead;     // every PaintAhead, in order

  // Draws pile up from frame to frame until this is called, so call it before the frame whose
  // output is to be counted. It keeps clip and painted_ahead; a test that counts the latter
  // empties it itself.
  void Clear() {
    quads.clear();
    texts.clear();
    clips.clear();
    quad_clips.clear();
  }

  std::string_view Name() const override { return "recording"; }
  render::MeshHandle CreateMesh(const render::MeshData&) override { return {}; }
  bool UpdateMesh(render::MeshHandle, const render::MeshData&) override { return false; }
  void DestroyMesh(render::MeshHandle) override {}
  bool SetSimplerMesh(render::MeshHandle, render::MeshHandle, float) override { return false; }
  render::TextureHandle CreateTexture(const render::TextureData&, bool,
                                      render::TextureWrap) override {
    // The same handle for each texture, so tests that must tell pictures apart make up handles of
    // their own.
    return {1, 1};
  }
  void PaintAhead(render::TextureHandle texture) override { painted_ahead.push_back(texture); }
  bool UpdateTexture(render::TextureHandle, const render::TextureData&) override { return true; }
  void DestroyTexture(render::TextureHandle) override {}
  render::IntSize TextureSize(render::TextureHandle) const override { return {}; }
  render::MaterialHandle CreateMaterial(const render::MaterialDesc&) override { return {}; }
  bool UpdateMaterial(render::MaterialHandle, const render::MaterialDesc&) override {
    return false;
  }
  void DestroyMaterial(render::MaterialHandle) override {}
  std::optional<render::MaterialDesc> GetMaterial(render::MaterialHandle) const override {
    return std::nullopt;
  }
  void BeginFrame(const render::Camera&, const render::DirectionalLight&,
                  const render::Environment&) override {}
  void DrawMesh(render::MeshHandle, render::MaterialHandle, const Mat4&,
                const render::DrawOptions&) override {}
  void DrawLine(const render::LineDraw&) override {}
  void SetClipRect2D(const std::optional<render::Rect>& c) override {
    clip = c;
    clips.push_back({quads.size(), c});
  }
  void DrawQuad2D(const render::Quad2D& quad) override {
    // Both lists grow together here, which keeps their indices matched.
    quads.push_back(quad);
    quad_clips.push_back(clip);
  }
  void DrawText2D(const render::Font&, std::string_view utf8, Vec2 origin, float size,
                  const Vec4& colour, const render::TextEffects&) override {
    texts.push_back({std::string(utf8), origin, size, colour});
  }
  void EndFrame() override {}
  render::IntSize FrameSize() const override { return {Screen::width(), Screen::height()}; }
  render::FrameStats LastFrameStats() const override { return {}; }
  render::TextureData ReadPixels() override { return {}; }
};

// The game font, loaded once for the whole test program.
inline const render::Font& TestFont(bool bold = false) {
  // Both weights load on the first call, whichever is asked for, and the references stay good
  // until the program ends.
  static std::unique_ptr<render::Font> regular =
      render::Font::RequireGameFont(render::FontWeight::kRegular);
  static std::unique_ptr<render::Font> heavy =
      render::Font::RequireGameFont(render::FontWeight::kBold);
  return bold ? *heavy : *regular;
}

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    // Screen is shared static state, so it is reset before and after each test to keep one test's
    // changes out of the next.
    Screen::Reset();
    UiFonts::Set(&TestFont(false), &TestFont(true));
    engine_.AddSystem(&input_);
    engine_.AddSystem(&ui_);
    ui_.SetRenderer(&renderer_);
    // Counts how often the input routing asks for a collider and answers that nothing was hit.
    input_.routing().pick_collider = [this](Vec2) -> GameObject* {
      ++collider_picks_;
      return nullptr;
    };
  }
  ~UiTest() override { Screen::Reset(); }

  World& world() { return engine_.world(); }
  // Steps a fixed sixtieth of a second, so timings are exact: 15 frames are a quarter of a second
  // and 300 are five.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(1.0f / 60.0f);
  }
  // Input events, applied at the next frame.
  void Down(Vec2 p) { input_.Push({InputEventKind::kPointerDown, p, {}}); }
  // Events only queue up here. Several pushed without Frames() between them arrive in the same
  // frame.
  void Move(Vec2 p) { input_.Push({InputEventKind::kPointerMove, p, {}}); }
  void Up(Vec2 p) { input_.Push({InputEventKind::kPointerUp, p, {}}); }
  void Type(std::string text) { input_.Push({InputEventKind::kText, {}, std::move(text)}); }
  void Key(InputEventKind kind) { input_.Push({kind, {}, {}}); }
  // Press and release at `p` within one frame (what the script's `click` does).
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
    Frames();
  }

  // Declared first, so destroyed last: the world is still there when the members below, and those
  // of derived fixtures, are gone. Listeners that capture such members must not fire after that.
  Engine engine_;
  InputSystem input_;
  // Keeps its place after input_, whose address it is given, so that the input system is already
  // built.
  UiSystem ui_{&input_};
  RecordingRenderer renderer_;
  int collider_picks_ = 0;
};

}  // namespace lb::ui::test
