/*
 * Replaces the app's pending reminders with a new series each time the component starts. Awake
 * keeps the object alive across scenes and prepares the random stream; Start then draws the order
 * of the texts, clears old notifications, registers the channel and schedules the series. That
 * order matters: CreateNewNotification reads the drawn order in _messageIndex, and CancelAll would
 * wipe anything scheduled before it.
 */
#include "game/reminders/notification_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/object/world.h"
#include "engine/platform/services.h"
#include "engine/runtime/engine.h"
#include "engine/time/clock.h"
#include "game/match/game_manager.h"

namespace lb {

// Titles and messages are paired by position, so both arrays must keep the same length and order.
// Start sizes the draw by this array, while CreateNewNotification wraps by the length of
// _messages.
const std::array<std::string_view, 12> NotificationManager::_titles = {
    "🔔 Reminder!",
    "👋 Hey, We've Missed You!",
    "🎁 Congratulations!",
    "🎳 Ready For Today’s Challenge!",
    "📣 You're Forgot Something!",
    "⏰ Don't Wait Any Longer!",
    "🎳 It's Victory Lap!",
    "🎉 Your Treasure Is Waiting!",
    "🎁 Welcome-Back Gift Awaits You!",
    "💪🏻 Keep Up The Great Progress!",
    "🏆 Hey, It's Bowling Time!",
    "😎 Hey, Pin Crusher!",
};

const std::array<std::string_view, 12> NotificationManager::_messages = {
    "Get ready to strike and spare! It's time to hit the lanes for some epic bowling action! ",
    "It's time to come back to the excitement of bowling you've been missing!",
    "You've earned a well-deserved rewards!",
    "We have prepared an exclusive set of bowling challenges with great reward just for you. Get "
    "ready to unleash your mental might!",
    "You are forget to make strike and spare, Come back  your bowling adventure awaits.",
    "Why you've been away from longer time. You are bowling master, come and show your skills!",
    "You've clinched the win with style. Time to celebrate your bowling prowess!",
    "Come open your treasure chest and discover a fantastic surprise that awaits you inside!",
    "You've been away for a while, Bounced back from a rough patch with impressive strikes. Keep "
    "surprising yourself!",
    "You completed the challenging Level! That's an impressive feat! Keep pushing forward.",
    "Let's make new memories together in the world of bowling world!",
    "You're knocking down pins like a champ. Keep that power and precision going.",
};

std::vector<int32_t> NotificationManager::GenerateRandomNumberList(int32_t min, int32_t max,
                                                                   int32_t count, Random& random) {
  return GameManager::GenerateRandomNumberList(min, max, count, random);
}

// The channel's first field is the same ChannelName that SendNewNotification passes to Schedule;
// the two must match for reminders to land in this channel.
NotificationChannel NotificationManager::CreateNotificationChannel() {
  return {ChannelName, "Notification", "Notification", NotificationImportance::kHigh};
}

// Needs _messageIndex to be filled, so it can't be called before Start has drawn the order, and
// the index must not be negative. Reminder 14 takes entry 14 mod 12 = 2 of the order, and the
// number found there selects both title and text.
LocalNotification NotificationManager::CreateNewNotification(int notificationIndex) const {
  const size_t k = static_cast<size_t>(notificationIndex) % _messages.size();
  const auto j = static_cast<size_t>(_messageIndex[k]);
  LocalNotification reminder;
  reminder.title = std::string(_titles[j]);
  reminder.text = std::string(_messages[j]);
  reminder.small_icon = SmallIcon;
  reminder.large_icon = LargeIcon;
  // With both offsets at 1, reminder 0 fires 2 days from now and reminder 14 fires 16 days from
  // now. A larger dayInterval shifts the whole series later without changing the one-day spacing.
  reminder.fire_time =
      Clock::Current().Now().AddDays(notificationIndex + dayInterval + StarDayDaley);
  reminder.auto_cancel = true;
  reminder.show_timestamp = true;
  return reminder;
}

namespace {
// Sets this manager's random stream apart from others derived from the same run; changing it
// changes the order of texts a given seed produces.
constexpr uint64_t kReminderSalt = 0x7e31'4d00'0000'0001ull;
}  // namespace

void NotificationManager::Awake() {
  World::Current().DontDestroyOnLoad(&gameObject());
  // Without a running engine, random_ keeps its default state and the draw in Start still works
  // from that.
  if (Engine::HasCurrent()) random_ = Engine::Current().OwnRandom(kReminderSalt);
}

void NotificationManager::Start() {
  // As many numbers are drawn as the range holds, and they are distinct, so the list is a shuffle
  // of 0 to 11 and no text repeats within twelve reminders.
  _messageIndex = GenerateRandomNumberList(0, static_cast<int32_t>(_titles.size()),
                                           static_cast<int32_t>(_titles.size()), random_);
  NotificationService& service = Services::Notifications();
  service.CancelAll();
  service.RegisterChannel(CreateNotificationChannel());
  SendNewNotification();
}

void NotificationManager::SendNewNotification() {
  NotificationService& service = Services::Notifications();
  int scheduled = 0;
  std::string first;
  for (int i = 0; i < NotificationCount; ++i) {
    const LocalNotification reminder = CreateNewNotification(i);
    const int id = service.Schedule(reminder, ChannelName);
    // Only reminders that received an id are counted, and the first of them supplies the traced
    // fire time; the empty string marks that none has been found yet.
    if (id != kNoNotification) {
      ++scheduled;
      if (first.empty()) first = reminder.fire_time.ToString();
    }
    // The status is asked for even when no id was given, so this one check decides whether the
    // loop goes on.
    const NotificationStatus status = service.Status(id);
    if (status != NotificationStatus::kScheduled) {
      log::Info("[NotificationManager] reminder " + std::to_string(i) + " reads " +
                std::string(NotificationStatusName(status)) +
                "; no more reminders are scheduled at this launch");
      break;
    }
  }
  // Also reached after an early stop; if nothing was scheduled, the trace carries count 0 and an
  // empty first time.
  Trace::Emit("reminders", Json{{"count", scheduled}, {"first", first}});
}

}  // namespace lb
