// The process-wide platform services game code uses: the application services, haptics, the two ad
// networks, local notifications and sharing.
//
// Rules: the app installs the implementations it wants at launch (the desktop ones, configured
// from the command line); tests install fakes. Without one, a default is made on first use: the
// desktop application services, haptics and sharing, ad networks that never fill (NoAdNetwork,
// named "primary" and "secondary") and notifications kept in memory. Installed services are not
// owned and must outlive their use; installing null goes back to the default. A service that is
// current when it is destroyed stops being current.
#pragma once

#include "engine/platform/ad_network.h"
#include "engine/platform/application_services.h"
#include "engine/platform/haptics.h"
#include "engine/platform/notification_service.h"
#include "engine/platform/sharing.h"

namespace lb {

class Services {
 public:
  static ApplicationServices& App();
  static void SetApp(ApplicationServices* app);

  static Haptics& Haptic();
  static void SetHaptics(Haptics* haptics);

  // The game's first ad network and the second one it falls back on.
  static AdNetwork& PrimaryAds();
  static void SetPrimaryAds(AdNetwork* network);
  static AdNetwork& SecondaryAds();
  static void SetSecondaryAds(AdNetwork* network);

  static NotificationService& Notifications();
  static void SetNotifications(NotificationService* service);

  static Sharing& Share();
  static void SetSharing(Sharing* sharing);

  // Called by a service's destructor so a destroyed service is never current.
  static void Forget(const ApplicationServices* app);
  static void Forget(const Haptics* haptics);
  static void Forget(const AdNetwork* network);
  static void Forget(const NotificationService* service);
  static void Forget(const Sharing* sharing);
};

}  // namespace lb
