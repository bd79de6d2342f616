// NotificationService: the device's local notifications, shaped after a phone's service: the app
// registers a channel, schedules notifications on it for later moments, asks after each one's
// state, and can cancel all of its own. The service shows them at their times whether the game
// runs or not.
//
// Rules: game code reaches the current service through Services::Notifications(). A notification
// scheduled on a channel that was never registered is refused: its id is kNoNotification, whose
// state is unavailable. Implementations never throw.
#pragma once

#include <string>
#include <string_view>

#include "engine/time/local_date_time.h"

namespace lb {

// A notification's state, numbered as phones report it.
enum class NotificationStatus : int {
  kUnavailable = -1,
  kUndetermined = 0,
  kScheduled = 1,
  kDelivered = 2,
};
// "unavailable", "undetermined", "scheduled", "delivered".
std::string_view NotificationStatusName(NotificationStatus status);

enum class NotificationImportance { kLow, kDefault, kHigh };
std::string_view NotificationImportanceName(NotificationImportance importance);

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::kDefault;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string small_icon;
  std::string large_icon;
  LocalDateTime fire_time;
  bool auto_cancel = false;     // dismissed when tapped
  bool show_timestamp = false;  // shows its time
};

inline constexpr int kNoNotification = -1;

class NotificationService {
 public:
  virtual ~NotificationService();  // stops being current (Services)

  // Removes every notification of the app, scheduled or already shown.
  virtual void CancelAll() = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules `notification` on the channel `channel_id`; answers its id.
  virtual int Schedule(const LocalNotification& notification, std::string_view channel_id) = 0;
  virtual NotificationStatus Status(int id) const = 0;
};

}  // namespace lb
