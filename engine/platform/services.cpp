#include "engine/platform/services.h"

#include <memory>

#include "engine/platform/desktop_application_services.h"
#include "engine/platform/desktop_haptics.h"
#include "engine/platform/desktop_sharing.h"

namespace lb {
namespace {

struct ServiceSlots {
  ApplicationServices* app = nullptr;
  Haptics* haptics = nullptr;
  Sharing* sharing = nullptr;
  std::unique_ptr<DesktopApplicationServices> default_app;
  std::unique_ptr<DesktopHaptics> default_haptics;
  std::unique_ptr<DesktopSharing> default_sharing;
};

// Never destroyed, so services may forget themselves from their destructors at any time, even
// during exit.
ServiceSlots& Slots() {
  static ServiceSlots* slots = new ServiceSlots;
  return *slots;
}

}  // namespace

ApplicationServices& Services::App() {
  ServiceSlots& slots = Slots();
  if (slots.app != nullptr) return *slots.app;
  if (slots.default_app == nullptr)
    slots.default_app = std::make_unique<DesktopApplicationServices>();
  return *slots.default_app;
}

void Services::SetApp(ApplicationServices* app) {
  Slots().app = app;
}

Haptics& Services::Haptic() {
  ServiceSlots& slots = Slots();
  if (slots.haptics != nullptr) return *slots.haptics;
  if (slots.default_haptics == nullptr) slots.default_haptics = std::make_unique<DesktopHaptics>();
  return *slots.default_haptics;
}

void Services::SetHaptics(Haptics* haptics) {
  Slots().haptics = haptics;
}

Sharing& Services::Share() {
  ServiceSlots& slots = Slots();
  if (slots.sharing != nullptr) return *slots.sharing;
  if (slots.default_sharing == nullptr) slots.default_sharing = std::make_unique<DesktopSharing>();
  return *slots.default_sharing;
}

void Services::SetSharing(Sharing* sharing) {
  Slots().sharing = sharing;
}

void Services::Forget(const ApplicationServices* app) {
  if (Slots().app == app) Slots().app = nullptr;
}

void Services::Forget(const Haptics* haptics) {
  if (Slots().haptics == haptics) Slots().haptics = nullptr;
}

void Services::Forget(const Sharing* sharing) {
  if (Slots().sharing == sharing) Slots().sharing = nullptr;
}

}  // namespace lb
