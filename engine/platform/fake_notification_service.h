// A notification service for tests: it records every call, and answers the state of a scheduled
// id with `status` (scheduled unless the test says otherwise).
#pragma once

#include <string>
#include <vector>

#include "engine/platform/notification_service.h"

namespace lb {

class FakeNotificationService : public NotificationService {
 public:
  struct Entry {
    int id;
    std::string channel;
    LocalNotification notification;
  };

  std::vector<Entry> scheduled;  // what is scheduled now, in scheduling order
  std::vector<NotificationChannel> channels;
  int cancel_calls = 0;
  NotificationStatus status = NotificationStatus::kScheduled;

  void CancelAll() override {
    ++cancel_calls;
    scheduled.clear();
  }
  void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
  int Schedule(const LocalNotification& notification, std::string_view channel_id) override {
    scheduled.push_back({next_id_, std::string(channel_id), notification});
    return next_id_++;
  }
  NotificationStatus Status(int id) const override {
    for (const Entry& e : scheduled)
      if (e.id == id) return status;
    return NotificationStatus::kUnavailable;
  }

 private:
  int next_id_ = 1;
};

}  // namespace lb
