// Store links of the build: where the game's store page is on each platform.
//
// The Android page is the store's app-details address (ending in the query key "id") followed by
// the package id the platform reports at run time; the iOS page is fixed per build. Both are
// build settings (cmake/BuildSettings.cmake), not player data.
#pragma once

#include "build_settings.h"

namespace lb::data {

inline constexpr const char* kAndroidStorePagePrefix = build::kAndroidStorePagePrefix;
inline constexpr const char* kIOSShareAndRateLink = build::kIOSStorePage;

}  // namespace lb::data
