/*
 * Gives notification states and importances their text names, and clears a destroyed service from
 * its slot in Services.
 */
#include "engine/platform/notification_service.h"

#include "engine/platform/services.h"

namespace lb {

std::string_view NotificationStatusName(NotificationStatus status) {
  switch (status) {
    case NotificationStatus::kUnavailable:
      return "unavailable";
    case NotificationStatus::kUndetermined:
      return "undetermined";
    case NotificationStatus::kScheduled:
      return "scheduled";
    case NotificationStatus::kDelivered:
      return "delivered";
  }
  // Reached only by a value outside the enumerators, such as a number cast to the enum.
  return "unavailable";
}

std::string_view NotificationImportanceName(NotificationImportance importance) {
  switch (importance) {
    case NotificationImportance::kLow:
      return "low";
    case NotificationImportance::kDefault:
      return "default";
    case NotificationImportance::kHigh:
      return "high";
  }
  // As above, an unlisted value still gets a usable name.
  return "default";
}

NotificationService::~NotificationService() {
  Services::Forget(this);
}

}  // namespace lb
