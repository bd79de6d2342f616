// Store links of the build: where the game's store page is on each platform.
//
// The Android page is the store's app-details address (ending in the query key "id") followed by
// the package id the platform reports at run time; the iOS page is fixed per build. Both are
// build settings, not player data.
#pragma once

namespace lb::data {

inline constexpr const char* kAndroidStorePagePrefix =
    "https://play.google.com/store/apps/details?id=";
inline constexpr const char* kIOSShareAndRateLink =
    "https://apps.apple.com/app/lane-blitz/id0000000000";

}  // namespace lb::data
