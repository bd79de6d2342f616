// The resource folders and assets the player data store reads at start, by the names content
// registers them under: the one copy of each name, for the store, the catalogue that fills them and
// the tests.
//
// Rules: a folder's assets are named by item index in plain decimal ("Thumb/Theme/" + "3"). A
// trailing '/' on a folder name is not significant (the resource folders ignore it).
#pragma once

namespace lb::data::folders {

inline constexpr const char* kProfileIcons = "ProfileIcons";   // avatar pictures
inline constexpr const char* kUserNameAsset = "UsernameData";  // opponent names, a JSON array
inline constexpr const char* kThemeThumbs = "Thumb/Theme/";
inline constexpr const char* kBallThumbs = "Thumb/Ball/";
inline constexpr const char* kPinThumbs = "Thumb/Pin/";
// The ball-select panel's pictures, by ball variant (3 x design + slot).
inline constexpr const char* kBallSprites = "BallSprites";

}  // namespace lb::data::folders
