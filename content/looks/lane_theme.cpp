/*
 * Makes the list of lane themes, each with its surface colours, lighting and a board texture
 * painted on demand. ThemeRecipes supplies the fixed values together with a seed, an optional
 * palette and a frost flag; MakeLaneThemes turns those three into a painting closure. All boards
 * begin as the same maple painting, which Recolour may map to another palette by brightness and
 * AddFrost may then speckle. A new wood therefore needs four colours and a seed, not a new
 * painter.
 */
#include "content/looks/lane_theme.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "content/art/lane_textures.h"
#include "content/art/paint.h"

namespace lb::looks {
namespace {

using art::Mix;
using art::Rgb;

// The weights add up to 1, so a grey keeps its own value.
float Luminance(const Vec3& c) {
  return glm::dot(c, Vec3(0.2126f, 0.7152f, 0.0722f));
}

// The colours a recoloured lane takes where the classic maple painter put its arrows, its board
// lines, and the darkest and lightest wood.
struct BoardPalette {
  // Named for the maple pixels it replaces, not for its own brightness: cherry's arrows are pale
  // although they take the place of the darkest maple.
  Vec3 arrow;
  Vec3 line;
  Vec3 wood_dark;
  Vec3 wood_light;
};

// Where those four sit in the maple painter's output, by luminance: its arrow and line colours,
// and its wood shades at their darkest and lightest grain (content/art/lane_textures.cpp).
struct MapleStops {
  // Must rise strictly, because Recolour searches the stops in order and divides by the gap
  // between neighbours.
  std::array<float, 4> lum;
};
MapleStops MapleLuminances() {
  // Copies of the painter's own colours. If those change, these must follow, or arrows, lines and
  // wood will pick up each other's palette colours.
  const Vec3 dark = Rgb(206, 150, 92), light = Rgb(236, 190, 128);
  // The factors 0.9 and 1.08 widen the wood range beyond its plain mixes, to cover the grain's
  // darkest and lightest shades.
  return {{Luminance(Rgb(60, 28, 20)), Luminance(Rgb(120, 78, 42)),
           Luminance(Mix(dark, light, 0.35f)) * 0.9f, Luminance(Mix(dark, light, 0.8f)) * 1.08f}};
}

// Recolours the maple boards by a gradient map on luminance: grain, per-board shades, seams and
// the arrows' soft edges all carry over to the new palette.
void Recolour(render::TextureData& tex, const BoardPalette& p) {
  // Worked out once per texture, as the stops are the same for every pixel.
  const MapleStops stops = MapleLuminances();
  const std::array<Vec3, 4> colours = {p.arrow, p.line, p.wood_dark, p.wood_light};
  for (int y = 0; y < tex.height; ++y) {
    for (int x = 0; x < tex.width; ++x) {
      const Vec4 src = tex.Colour(x, y);
      const float l = Luminance(Vec3(src));
      Vec3 c = colours[0];
      // Handled first, so the search below is sure to find a stop above l.
      if (l >= stops.lum[3]) {
        // Past the lightest stop: keep brightening a little, so highlights in the grain survive.
        c = colours[3] * (1.0f + (l - stops.lum[3]));
      } else {
        for (size_t i = 1; i < 4; ++i) {
          if (l < stops.lum[i]) {
            // The first stop above l closes the interval, and t is how far l lies into it. Below
            // the lowest stop t is negative, and the clamp then gives the plain arrow colour.
            const float t = (l - stops.lum[i - 1]) / (stops.lum[i] - stops.lum[i - 1]);
            c = Mix(colours[i - 1], colours[i], Clamp(t, 0.0f, 1.0f));
            break;
          }
        }
      }
      tex.SetColour(x, y, Vec4(c, 1.0f));
    }
  }
}

// Frost: fine bright speckles and faint scratches across the boards.
void AddFrost(render::TextureData& tex, uint32_t seed) {
  for (int y = 0; y < tex.height; ++y) {
    for (int x = 0; x < tex.width; ++x) {
      const float sparkle = art::Hash01(x, y, seed);
      // The noise is sampled slowly along x and quickly along y, about 12 pixels against 2 per
      // step, so its features stretch into streaks along x. The small y term shifts each row by a
      // quarter of a pixel. A separate seed keeps the scratches independent of the speckles.
      const float scratch =
          art::ValueNoise2(static_cast<float>(x) * 0.08f + static_cast<float>(y) * 0.02f,
                           static_cast<float>(y) * 0.5f, seed + 5);
      Vec3 c = Vec3(tex.Colour(x, y));
      // Hashes up to 0.985 leave the pixel alone, so speckles stay sparse; the strongest goes 80%
      // of the way to white.
      c = Mix(c, Vec3(1.0f), art::SmoothStep(0.985f, 1.0f, sparkle) * 0.8f);
      c = Mix(c, Vec3(0.95f, 0.98f, 1.0f), art::SmoothStep(0.82f, 0.95f, scratch) * 0.25f);
      tex.SetColour(x, y, Vec4(c, 1.0f));
    }
  }
}

// Used both to ask for the size and to paint, so the declared size and the painted texture come
// from the same options.
art::LaneBoardsOptions MapleBoardsOptions(const LaneThemeOptions& o, uint32_t seed) {
  art::LaneBoardsOptions boards;
  boards.width = o.width;
  boards.height = o.height;
  boards.seed = seed;
  return boards;
}

// Sets these three colours and leaves the environment's other fields at their defaults.
render::Environment Sky(const Vec3& top, const Vec3& horizon, const Vec3& ambient) {
  render::Environment e;
  e.sky_top = top;
  e.sky_horizon = horizon;
  e.ambient = ambient;
  return e;
}

// A theme with everything but its board texture, and how to paint that.
struct ThemeRecipe {
  LaneTheme theme;
  // Classic Maple keeps this default; the other recipes set their own, so their boards do not
  // repeat its pattern.
  uint32_t seed = 7;
  std::optional<BoardPalette> palette;  // none: the maple boards as painted
  bool frost = false;
};

// The order here is the order of the finished themes, and each position becomes part of a
// texture's name, so inserting a recipe renames the textures after it.
std::vector<ThemeRecipe> ThemeRecipes() {
  std::vector<ThemeRecipe> recipes;
  {
    ThemeRecipe s;
    LaneTheme& t = s.theme;
    t.name = "Classic Maple";
    t.boards.specular = 0.8f;
    t.boards.roughness = 0.25f;
    t.gutter_colour = Rgb(26, 28, 36);
    t.side_colour = Rgb(70, 42, 26);
    t.approach_colour = Rgb(222, 170, 110);
    t.environment = Sky(Rgb(10, 16, 40), Rgb(40, 52, 92), Rgb(80, 76, 84));
    t.light_colour = Rgb(255, 240, 214);
    // No other recipe sets this flag, and this is also the one recipe without a palette.
    t.has_decoration = true;
    recipes.push_back(std::move(s));
  }
  {
    ThemeRecipe s;
    LaneTheme& t = s.theme;
    t.name = "Cherry Wood";
    s.seed = 21;
    s.palette =
        BoardPalette{Rgb(252, 230, 196), Rgb(88, 30, 20), Rgb(140, 52, 34), Rgb(196, 96, 62)};
    t.boards.specular = 0.85f;
    t.boards.roughness = 0.22f;
    t.gutter_colour = Rgb(30, 18, 20);
    t.side_colour = Rgb(96, 28, 26);
    t.approach_colour = Rgb(178, 88, 60);
    t.environment = Sky(Rgb(30, 10, 24), Rgb(86, 34, 46), Rgb(90, 70, 72));
    t.light_colour = Rgb(255, 226, 200);
    recipes.push_back(std::move(s));
  }
  {
    ThemeRecipe s;
    LaneTheme& t = s.theme;
    t.name = "Dark Walnut";
    s.seed = 33;
    s.palette = BoardPalette{Rgb(236, 184, 64), Rgb(34, 20, 14), Rgb(72, 46, 30), Rgb(116, 80, 52)};
    t.boards.specular = 0.9f;
    t.boards.roughness = 0.18f;
    t.gutter_colour = Rgb(16, 14, 14);
    t.side_colour = Rgb(44, 30, 22);
    t.approach_colour = Rgb(104, 72, 48);
    t.environment = Sky(Rgb(12, 10, 10), Rgb(48, 38, 30), Rgb(76, 68, 60));
    t.light_colour = Rgb(255, 220, 170);
    // Walnut and Neon Night adjust the intensity; the other themes keep the default.
    t.light_intensity = 1.1f;
    recipes.push_back(std::move(s));
  }
  {
    ThemeRecipe s;
    LaneTheme& t = s.theme;
    t.name = "Neon Night";
    s.seed = 45;
    // The line colour is far brighter than the wood here. An arrow's soft edge climbs in
    // brightness from arrow to wood and crosses the line stop on the way, so magenta arrows gain a
    // cyan rim.
    s.palette =
        BoardPalette{Rgb(255, 56, 204), Rgb(64, 236, 255), Rgb(14, 12, 44), Rgb(34, 28, 84)};
    t.boards.specular = 1.0f;
    t.boards.roughness = 0.12f;
    // The only boards given a glow of their own, which keeps the dark wood from going fully black
    // in low light.
    t.boards.emissive = Rgb(10, 6, 24);
    t.gutter_colour = Rgb(8, 6, 20);
    t.side_colour = Rgb(200, 40, 180);
    t.approach_colour = Rgb(30, 24, 72);
    t.environment = Sky(Rgb(6, 2, 24), Rgb(60, 16, 96), Rgb(70, 60, 110));
    t.light_colour = Rgb(200, 210, 255);
    t.light_intensity = 0.9f;
    recipes.push_back(std::move(s));
  }
  {
    ThemeRecipe s;
    LaneTheme& t = s.theme;
    t.name = "Ice Rink";
    s.seed = 57;
    s.palette =
        BoardPalette{Rgb(24, 84, 176), Rgb(120, 168, 210), Rgb(176, 210, 234), Rgb(228, 244, 253)};
    s.frost = true;
    t.boards.specular = 1.0f;
    t.boards.roughness = 0.1f;
    t.gutter_colour = Rgb(40, 70, 110);
    t.side_colour = Rgb(210, 232, 246);
    t.approach_colour = Rgb(196, 222, 240);
    t.environment = Sky(Rgb(20, 50, 100), Rgb(150, 196, 232), Rgb(150, 170, 196));
    t.light_colour = Rgb(226, 240, 255);
    recipes.push_back(std::move(s));
  }
  {
    ThemeRecipe s;
    LaneTheme& t = s.theme;
    t.name = "Sunset Strip";
    s.seed = 69;
    s.palette =
        BoardPalette{Rgb(110, 24, 96), Rgb(150, 66, 48), Rgb(212, 116, 68), Rgb(246, 172, 102)};
    t.boards.specular = 0.8f;
    t.boards.roughness = 0.25f;
    t.gutter_colour = Rgb(40, 16, 40);
    t.side_colour = Rgb(120, 40, 90);
    t.approach_colour = Rgb(230, 140, 90);
    t.environment = Sky(Rgb(50, 20, 80), Rgb(250, 140, 90), Rgb(120, 84, 90));
    t.light_colour = Rgb(255, 200, 150);
    recipes.push_back(std::move(s));
  }
  return recipes;
}

}  // namespace

std::vector<LaneTheme> MakeLaneThemes(const LaneThemeOptions& o) {
  std::vector<ThemeRecipe> recipes = ThemeRecipes();
  std::vector<LaneTheme> themes;
  themes.reserve(recipes.size());
  for (size_t i = 0; i < recipes.size(); ++i) {
    const ThemeRecipe& recipe = recipes[i];
    const render::IntSize size = art::LaneBoardsSize(MapleBoardsOptions(o, recipe.seed));
    // The index and size in the name keep themes, and sizes of one theme, apart. The closure
    // copies what it needs, because the recipes are local and gone once this function returns.
    recipes[i].theme.boards.texture = render::MakeTextureSource(
        size.width, size.height,
        "lane-boards-" + std::to_string(i) + "-" + std::to_string(size.width) + "x" +
            std::to_string(size.height),
        [o, seed = recipe.seed, palette = recipe.palette, frost = recipe.frost] {
          render::TextureData tex = art::MakeLaneBoardsTexture(MapleBoardsOptions(o, seed));
          if (palette) Recolour(tex, *palette);
          // Frost has to come after the recolouring, which would otherwise read the white specks
          // as bright wood and tint them. The shifted seed separates its noise from the board
          // painter's.
          if (frost) AddFrost(tex, seed + 2);
          return tex;
        });
    // Moved out last, once the texture is in place; the recipe's theme must not be used after
    // this.
    themes.push_back(std::move(recipes[i].theme));
  }
  return themes;
}

}  // namespace lb::looks
