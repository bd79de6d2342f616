// DesktopNotificationService: local notifications as the desktop stands them in. Nothing pops up
// on the desktop; the service keeps the schedule (channels and notifications) in reminders.json in
// the data directory, so the next launch finds, cancels and replaces it, and `lane-blitz
// --reminders` can list it.
//
// Rules:
// - Every change is written at once to a temporary file that is then renamed over the old one, so
//   the file always holds one whole schedule. A write that fails is logged and the schedule stays
//   in memory.
// - A missing file is an empty schedule. A file that cannot be read or is not a whole schedule
//   (not JSON, the wrong shape, an unreadable date, a repeated id) is reported and replaced by an
//   empty schedule at once; nothing of it is trusted.
// - State of an id: unknown, unavailable; a notification whose fire time has passed on the game's
//   clock, delivered; otherwise scheduled. Ids count up from 1 across launches (kept in the file).
// - OpenInMemory keeps the schedule for the run only (tests, and runs with no service installed).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/notification_service.h"

namespace lb {

class DesktopNotificationService : public NotificationService {
 public:
  static constexpr const char* kFileName = "reminders.json";

  // "Now" for the delivered state: the engine's clock when unset.
  using NowSource = std::function<LocalDateTime()>;

  struct Scheduled {
    int id = kNoNotification;
    std::string channel;
    LocalNotification notification;
  };

  // Opens `dir`/reminders.json (the folder is made when missing). Never returns null.
  static std::unique_ptr<DesktopNotificationService> Open(const std::filesystem::path& dir,
                                                          NowSource now = {});
  static std::unique_ptr<DesktopNotificationService> OpenInMemory(NowSource now = {});

  void CancelAll() override;
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification, std::string_view channel_id) override;
  NotificationStatus Status(int id) const override;

  // The schedule, earliest first (ties by id).
  std::vector<Scheduled> ScheduledNotifications() const;
  const std::vector<NotificationChannel>& channels() const { return channels_; }
  // Why the file was replaced when it was opened; empty when it was whole or missing.
  const std::string& damage() const { return damage_; }
  const std::filesystem::path& filePath() const { return file_; }

 private:
  explicit DesktopNotificationService(NowSource now) : now_(std::move(now)) {}

  // Reads the file; false (with damage_ set) when it is not a whole schedule.
  bool Read();
  void Write() const;
  LocalDateTime Now() const;

  NowSource now_;
  std::filesystem::path file_;  // empty: in memory
  std::vector<NotificationChannel> channels_;
  std::vector<Scheduled> notifications_;
  int next_id_ = 1;
  std::string damage_;
};

}  // namespace lb
