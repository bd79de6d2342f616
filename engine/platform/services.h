// The process-wide platform services game code uses: the application services, haptics and
// sharing.
//
// Rules: the app installs the implementations it wants at launch (the desktop ones, configured
// from the command line); tests install fakes. Without one, the desktop implementation is made on
// first use. Installed services are not owned and must outlive their use; installing null goes
// back to the default. A service that is current when it is destroyed stops being current.
#pragma once

#include "engine/platform/application_services.h"
#include "engine/platform/haptics.h"
#include "engine/platform/sharing.h"

namespace lb {

class Services {
 public:
  static ApplicationServices& App();
  static void SetApp(ApplicationServices* app);

  static Haptics& Haptic();
  static void SetHaptics(Haptics* haptics);

  static Sharing& Share();
  static void SetSharing(Sharing* sharing);

  // Called by a service's destructor so a destroyed service is never current.
  static void Forget(const ApplicationServices* app);
  static void Forget(const Haptics* haptics);
  static void Forget(const Sharing* sharing);
};

}  // namespace lb
