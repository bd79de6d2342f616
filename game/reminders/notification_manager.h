// NotificationManager: brings lapsed players back. Each launch it clears every reminder it
// scheduled before and schedules a fresh month of local notifications (Services::Notifications):
// one a day, at the launch's time of day, the first two days after the launch, drawing on twelve
// title and text pairs in an order drawn anew at each launch.
//
// Rules:
// - Its object survives scene loads; it schedules once, on its first frame, and then idles.
// - The order of the pairs is GenerateRandomNumberList(0, 12, 12), drawn from a stream of the
//   manager's own (seeded from the run's seed), so the reminders never move the game's draws.
//   Reminder i (0 to 29) carries
//   pair entry (i mod 12) of that order and fires i + dayInterval + StarDayDaley days after the
//   launch (days 2 to 31 with the values below), so the order repeats two and a half times.
// - Before scheduling it cancels every notification of the app and registers the channel
//   "Notification Channel" (name and description "Notification", importance high). After each
//   reminder it asks for the reminder's state; anything but "scheduled" ends the scheduling for
//   this launch, the reminders already scheduled staying.
// - Trace: {"ev":"reminders","count":n,"first":"YYYY-MM-DDTHH:MM:SS"} once scheduling ends, with
//   the number scheduled and the first one's fire time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/object/component.h"
#include "engine/platform/notification_service.h"

namespace lb {

class NotificationManager : public Component {
 public:
  static constexpr int NotificationCount = 30;
  static constexpr int StarDayDaley = 1;
  static constexpr const char* ChannelName = "Notification Channel";
  static constexpr const char* SmallIcon = "icon_1";
  static constexpr const char* LargeIcon = "icon_2";

  // Added to every reminder's day offset; may be set on the component.
  int32_t dayInterval = 1;

  static const std::array<std::string_view, 12> _titles;
  static const std::array<std::string_view, 12> _messages;

  // `count` distinct whole numbers from [min, max), in drawing order, from `random`.
  static std::vector<int32_t> GenerateRandomNumberList(int32_t min, int32_t max, int32_t count,
                                                       Random& random);
  static NotificationChannel CreateNotificationChannel();
  // Reminder `notificationIndex` of this launch (its pair from the drawn order, its fire time).
  LocalNotification CreateNewNotification(int notificationIndex) const;
  void SendNewNotification();

  const std::vector<int32_t>& messageIndex() const { return _messageIndex; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::vector<int32_t> _messageIndex;
  Random random_;
};

}  // namespace lb
