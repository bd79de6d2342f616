# The build's identifiers: the game's store pages, its support address, its privacy page and its ad
# networks' ids. They
# are settings of a build, not code: the defaults are placeholders under the reserved example.com
# domain, and a store build sets the real ones (-DLB_SUPPORT_EMAIL=..., and so on). They reach the
# code through one generated header, build_settings.h (target lb_build_settings).
set(LB_ANDROID_STORE_PAGE_PREFIX "https://store.example.com/apps/details?id=" CACHE STRING
    "The Android store's app page, up to the package id that the platform reports at run time")
set(LB_IOS_STORE_PAGE "https://store.example.com/ios/app/lane-blitz" CACHE STRING
    "The iOS store's page of the game")
set(LB_SUPPORT_EMAIL "support@example.com" CACHE STRING "Where the support e-mail goes")
set(LB_PRIVACY_POLICY_URL "https://example.com/lane-blitz/privacy" CACHE STRING
    "The privacy policy's page")

# The ad networks' identifiers. Placeholders too: a store build passes the ids its ad accounts gave
# it. The primary network: a unit id per platform and format (two native units, one per native
# layout) and the test units it publishes for development. The second network: the game's id per
# platform and the placement names of its three formats, which must exist on the network's side.
set(LB_AD_ANDROID_BANNER_ID "placeholder-android-banner" CACHE STRING "Primary ads: Android banner unit")
set(LB_AD_ANDROID_REWARDED_ID "placeholder-android-rewarded" CACHE STRING "Primary ads: Android rewarded unit")
set(LB_AD_ANDROID_INTERSTITIAL_ID "placeholder-android-interstitial" CACHE STRING
    "Primary ads: Android interstitial unit")
set(LB_AD_ANDROID_SPLASH_ID "placeholder-android-splash" CACHE STRING
    "Primary ads: Android splash interstitial unit")
set(LB_AD_ANDROID_NATIVE_IDS "placeholder-android-native-1;placeholder-android-native-2" CACHE STRING
    "Primary ads: Android native units, one per native layout")
set(LB_AD_IOS_BANNER_ID "placeholder-ios-banner" CACHE STRING "Primary ads: iOS banner unit")
set(LB_AD_IOS_REWARDED_ID "placeholder-ios-rewarded" CACHE STRING "Primary ads: iOS rewarded unit")
set(LB_AD_IOS_INTERSTITIAL_ID "placeholder-ios-interstitial" CACHE STRING "Primary ads: iOS interstitial unit")
set(LB_AD_IOS_SPLASH_ID "placeholder-ios-splash" CACHE STRING "Primary ads: iOS splash interstitial unit")
set(LB_AD_IOS_NATIVE_IDS "placeholder-ios-native-1;placeholder-ios-native-2" CACHE STRING
    "Primary ads: iOS native units, one per native layout")
set(LB_AD_TEST_BANNER_ID "placeholder-test-banner" CACHE STRING "Primary ads: the network's test banner unit")
set(LB_AD_TEST_REWARDED_ID "placeholder-test-rewarded" CACHE STRING "Primary ads: the network's test rewarded unit")
set(LB_AD_TEST_INTERSTITIAL_ID "placeholder-test-interstitial" CACHE STRING
    "Primary ads: the network's test interstitial unit")
set(LB_AD_TEST_NATIVE_ID "placeholder-test-native" CACHE STRING "Primary ads: the network's test native unit")
set(LB_AD2_ANDROID_GAME_ID "placeholder-android-game" CACHE STRING "Second ad network: the Android game id")
set(LB_AD2_IOS_GAME_ID "placeholder-ios-game" CACHE STRING "Second ad network: the iOS game id")
set(LB_AD2_ANDROID_PLACEMENTS "Banner_Android;Interstitial_Android;Rewarded_Android" CACHE STRING
    "Second ad network: the Android placements for banner, interstitial and rewarded")
set(LB_AD2_IOS_PLACEMENTS "Banner_iOS;Interstitial_iOS;Rewarded_iOS" CACHE STRING
    "Second ad network: the iOS placements for banner, interstitial and rewarded")

# Each entry of the lists reaches the header on its own (LIST_0, LIST_1, ...).
foreach(pair "LB_AD_ANDROID_NATIVE_IDS=2" "LB_AD_IOS_NATIVE_IDS=2" "LB_AD2_ANDROID_PLACEMENTS=3"
        "LB_AD2_IOS_PLACEMENTS=3")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 list_name)
  list(GET pair 1 wanted)
  list(LENGTH ${list_name} entries)
  if(NOT entries EQUAL wanted)
    message(FATAL_ERROR "${list_name} needs ${wanted} entries: '${${list_name}}'")
  endif()
  math(EXPR last "${wanted} - 1")
  foreach(i RANGE ${last})
    list(GET ${list_name} ${i} ${list_name}_${i})
  endforeach()
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/build_settings.h @ONLY)
add_library(lb_build_settings INTERFACE)
target_include_directories(lb_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
