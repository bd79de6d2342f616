# The build's identifiers: the game's store pages, its support address and its privacy page. They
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

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/build_settings.h @ONLY)
add_library(lb_build_settings INTERFACE)
target_include_directories(lb_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
