// A small lit lane scene drawn through the renderer's public API only: a section of lane with its
// boards, gutters, ten lathed pins and a ball casting shadows, the aim line, a title, a label, a
// button and a slider. Screenshot tests and the render benchmark use it; it is also a worked
// example of feeding the renderer.
//
// Probes() says where things land on screen for a given frame size, so tests check pixels without
// hard-coding positions.
#pragma once

#include <memory>
#include <vector>

#include "content/art/ui_textures.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mip_chain.h"
#include "engine/render/nine_slice.h"
#include "engine/render/renderer.h"

namespace lb::art {

struct ShowcaseProbes {
  Vec2 ball_centre;     // screen pixel of the ball's centre
  Vec2 lane_open;       // a lane pixel with nothing on it and no shadow
  Vec2 gutter;          // a gutter pixel
  render::Rect label;   // the label's text box
  render::Rect button;  // the button
  Vec2 sky;             // a pixel of sky above the lane's far end
};

// The scene's meshes and textures as plain data (mipmaps worked out), made without a renderer so
// that a loading thread can paint them while the window opens.
struct ShowcaseArt {
  render::MeshData lane, gutter, deck, pin, ball, blob;
  render::MipmappedTexture lane_boards, pin_cover, ball_cover, blob_texture, knob, coin;
  NineSliceArt panel, button;

  static ShowcaseArt Make();
};

class ShowcaseScene {
 public:
  // Creates the scene's meshes, textures and materials on `renderer` from `art`.
  ShowcaseScene(render::Renderer& renderer, const render::Font& regular, const render::Font& bold,
                const ShowcaseArt& art);
  // As above, painting the art first, here.
  ShowcaseScene(render::Renderer& renderer, const render::Font& regular, const render::Font& bold);

  // The camera for a frame of this size.
  render::Camera CameraFor(int width, int height) const;
  ShowcaseProbes Probes(int width, int height) const;

  // Draws one whole frame (BeginFrame .. EndFrame). `time` animates the ball's roll a little.
  void Render(int width, int height, float time = 0.0f);
  // Only the 2D part, for the interface benchmark: `widgets` labelled buttons.
  void DrawWidgets(int width, int height, int widgets);

  static constexpr float kLaneCentreX = 21.4f;

 private:
  void DrawInterface(int width, int height);

  render::Renderer& renderer_;
  const render::Font& regular_;
  const render::Font& bold_;
  render::MeshHandle lane_mesh_, gutter_mesh_, pin_mesh_, ball_mesh_, deck_mesh_, blob_mesh_;
  render::MaterialHandle lane_mat_, gutter_mat_, pin_mat_, ball_mat_, deck_mat_, blob_mat_;
  render::TextureHandle panel_tex_, button_tex_, knob_tex_, coin_tex_;
  render::NineSliceBorders panel_borders_, button_borders_;
  std::vector<Vec3> pin_spots_;
  Vec3 ball_position_{kLaneCentreX - 1.5f, 2.5f, -70.0f};
};

// A plausible ten-pin profile 8 units tall, (radius, height) from the base up, for the showcase.
std::vector<Vec2> ShowcasePinProfile();

}  // namespace lb::art
