/*
 * Keeps a process-wide slot for each service: a borrowed pointer to the installed implementation,
 * and an owned default built when it is first needed. A getter answers with the installed service
 * if there is one and with the default otherwise. Setters change only the pointer, so a default,
 * once made, is kept and serves again after null is installed. Forget empties a slot only while it
 * still holds the object being destroyed. Nothing here takes a lock, so calls from several threads
 * need ordering by the caller.
 */
#include "engine/platform/services.h"

#include <memory>

#include "engine/platform/desktop_application_services.h"
#include "engine/platform/desktop_haptics.h"
#include "engine/platform/desktop_notification_service.h"
#include "engine/platform/desktop_sharing.h"
#include "engine/platform/no_ad_network.h"

namespace lb {
namespace {

struct ServiceSlots {
  ApplicationServices* app = nullptr;
  Haptics* haptics = nullptr;
  AdNetwork* primary_ads = nullptr;
  AdNetwork* secondary_ads = nullptr;
  NotificationService* notifications = nullptr;
  Sharing* sharing = nullptr;
  std::unique_ptr<DesktopApplicationServices> default_app;
  std::unique_ptr<DesktopHaptics> default_haptics;
  std::unique_ptr<NoAdNetwork> default_primary_ads;
  std::unique_ptr<NoAdNetwork> default_secondary_ads;
  std::unique_ptr<DesktopNotificationService> default_notifications;
  std::unique_ptr<DesktopSharing> default_sharing;
};

// Never destroyed, so services may forget themselves from their destructors at any time, even
// during exit.
ServiceSlots& Slots() {
  // The defaults are owned by this object, so their destructors never run either, and references
  // to them stay valid until the process ends.
  static ServiceSlots* slots = new ServiceSlots;
  return *slots;
}

// The installed service, or the default (made on first use).
template <class Interface, class Default, class... Args>
Interface& InstalledOr(Interface* installed, std::unique_ptr<Default>& fallback, Args&&... args) {
  if (installed != nullptr) return *installed;
  // The arguments count only on the call that builds the default; later calls ignore them.
  if (fallback == nullptr) fallback = std::make_unique<Default>(std::forward<Args>(args)...);
  return *fallback;
}

}  // namespace

ApplicationServices& Services::App() {
  return InstalledOr<ApplicationServices>(Slots().app, Slots().default_app);
}

void Services::SetApp(ApplicationServices* app) {
  Slots().app = app;
}

Haptics& Services::Haptic() {
  return InstalledOr<Haptics>(Slots().haptics, Slots().default_haptics);
}

void Services::SetHaptics(Haptics* haptics) {
  Slots().haptics = haptics;
}

AdNetwork& Services::PrimaryAds() {
  return InstalledOr<AdNetwork>(Slots().primary_ads, Slots().default_primary_ads, "primary");
}

void Services::SetPrimaryAds(AdNetwork* network) {
  Slots().primary_ads = network;
}

AdNetwork& Services::SecondaryAds() {
  return InstalledOr<AdNetwork>(Slots().secondary_ads, Slots().default_secondary_ads, "secondary");
}

void Services::SetSecondaryAds(AdNetwork* network) {
  Slots().secondary_ads = network;
}

NotificationService& Services::Notifications() {
  ServiceSlots& slots = Slots();
  if (slots.notifications != nullptr) return *slots.notifications;
  // InstalledOr builds with make_unique, but this default comes from a factory function, so the
  // same steps are written out here.
  if (slots.default_notifications == nullptr)
    slots.default_notifications = DesktopNotificationService::OpenInMemory();
  return *slots.default_notifications;
}

void Services::SetNotifications(NotificationService* service) {
  Slots().notifications = service;
}

Sharing& Services::Share() {
  return InstalledOr<Sharing>(Slots().sharing, Slots().default_sharing);
}

void Services::SetSharing(Sharing* sharing) {
  Slots().sharing = sharing;
}

void Services::Forget(const ApplicationServices* app) {
  // The comparison protects a replacement: if A is installed, then B, destroying A leaves B
  // current.
  if (Slots().app == app) Slots().app = nullptr;
}

void Services::Forget(const Haptics* haptics) {
  // Runs from the base destructor, when the derived part is already gone, so only the address may
  // be used.
  if (Slots().haptics == haptics) Slots().haptics = nullptr;
}

void Services::Forget(const AdNetwork* network) {
  // Both slots are checked because one network can be installed as primary and secondary at once.
  if (Slots().primary_ads == network) Slots().primary_ads = nullptr;
  if (Slots().secondary_ads == network) Slots().secondary_ads = nullptr;
}

void Services::Forget(const NotificationService* service) {
  if (Slots().notifications == service) Slots().notifications = nullptr;
}

void Services::Forget(const Sharing* sharing) {
  if (Slots().sharing == sharing) Slots().sharing = nullptr;
}

}  // namespace lb
