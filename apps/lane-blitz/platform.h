// The program's platform backends, the one place where the desktop build and the browser build
// differ in the program: the application services, haptics, sharing, how the frames are paced and
// how the settings store's writes are kept. Everything else of the program is the same code on
// both.
#pragma once

#include "engine/settings/settings_store.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/web_application_services.h"
#include "engine/web/web_haptics.h"
#include "engine/web/web_sharing.h"
#include "engine/web/web_storage.h"
#else
#include "engine/platform/desktop_application_services.h"
#include "engine/platform/desktop_haptics.h"
#include "engine/platform/desktop_sharing.h"
#endif

namespace lb::app {

#ifdef __EMSCRIPTEN__
using PlatformApplicationServices = web::WebApplicationServices;
using PlatformHaptics = web::WebHaptics;
using PlatformSharing = web::WebSharing;
// The page calls back for each frame; nothing may sleep.
inline constexpr bool kHostPacesFrames = true;
// Only a hidden page is in the background; the focus comes and goes with the address bar.
inline constexpr bool kFocusLossIsBackground = false;

// Each write that reaches the store's file is copied out to the page's lasting storage.
inline void KeepWritesLasting(SettingsStore& store) {
  store.SetOnWritten([] { web::PersistFiles(); });
  web::PersistFiles();  // a damaged file set aside, or a new one, on opening
}
#else
using PlatformApplicationServices = DesktopApplicationServices;
using PlatformHaptics = DesktopHaptics;
using PlatformSharing = DesktopSharing;
inline constexpr bool kHostPacesFrames = false;
inline constexpr bool kFocusLossIsBackground = true;

// The store's file is on disk: its writes already last.
inline void KeepWritesLasting(SettingsStore&) {}
#endif

}  // namespace lb::app
