// Thumbnail painters: the 2D pictures the catalogue and the ball-select panel show for each look.
//
// - A theme thumbnail is a lane swatch in perspective under the theme's sky: its boards with the
//   arrows, gutters and sides in the theme's colours, on a rounded card.
// - A ball picture is the ball's cover wrapped on a sphere-shaded disc (finger holes towards the
//   viewer, a highlight at the upper left) with a soft shadow below.
// - A pin thumbnail is three pins of the set, lit from the left, one in front of two.
// Pictures are square RGBA with transparent surroundings. Pure functions: the same look and size
// give the same pixels.
#pragma once

#include "content/looks/ball_design.h"
#include "content/looks/lane_theme.h"
#include "content/looks/pin_set.h"
#include "engine/render/texture_data.h"

namespace lb::catalogue {

render::TextureData PaintThemeThumb(const looks::LaneTheme& theme, int size = 256);
render::TextureData PaintBallPicture(const looks::BallVariant& ball, int size = 256);
render::TextureData PaintPinThumb(const looks::PinSet& pins, int size = 256);

}  // namespace lb::catalogue
