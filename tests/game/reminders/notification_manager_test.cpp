// The reminders of a launch: thirty, the first two days on, at the launch's time of day, the
// twelve pairs in their drawn order, repeating; a second launch replaces the first's; a service
// that cannot say a reminder is scheduled ends the scheduling.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/desktop_notification_service.h"
#include "engine/platform/fake_notification_service.h"
#include "engine/platform/services.h"
#include "engine/time/clock.h"
#include "game/reminders/notification_manager.h"
#include "tests/support/lane_fixture.h"

namespace lb::test {
namespace {

// Each test registers its own notification service before a manager starts and takes it away again
// afterwards, since the service is local to the test.
class RemindersTest : public LaneFixture {
 protected:
  // A launch: a new manager (the first comes with the scene), after its first frame.
  void Launch() {
    engine_->world().CreateObject("NotificationManager")->AddComponent<NotificationManager>();
    Frames(1);
  }
  static LocalDateTime Now() { return Clock::Current().Now(); }
};

TEST_F(RemindersTest, TwoLaunchesInADayLeaveThirtyTimedFromTheLatest) {
  const std::unique_ptr<DesktopNotificationService> service =
      DesktopNotificationService::OpenInMemory();
  Services::SetNotifications(service.get());
  LoadScene("Home");
  Frames(1);
  // The first launch has already scheduled its reminders, so the second must replace them at a
  // time of day five hours later.
  engine_->AdvanceBackground(5 * 3600.0);  // five hours later, the game starts again
  // Read just before the launch; the 0.05 s allowed below covers the frame in which the manager
  // schedules.
  const LocalDateTime second_launch = Now();
  Launch();
  Services::SetNotifications(nullptr);

  const std::vector<DesktopNotificationService::Scheduled> all = service->ScheduledNotifications();
  // Thirty and not sixty: the reminders of the first launch are gone.
  ASSERT_EQ(all.size(), 30u);
  ASSERT_EQ(service->channels().size(), 1u);
  EXPECT_EQ(service->channels()[0].id, "Notification Channel");
  EXPECT_EQ(service->channels()[0].importance, NotificationImportance::kHigh);
  std::set<std::string> first_twelve;
  for (size_t i = 0; i < all.size(); ++i) {
    const LocalNotification& n = all[i].notification;
    // Reminder 0 fires 2 × 86400 = 172800 s after the launch and reminder 29 after 31 days.
    EXPECT_NEAR(n.fire_time.SecondsSince(second_launch), (static_cast<double>(i) + 2) * 86400.0,
                0.05)
        << "reminder " << i << ": day " << i + 2 << ", the launch's time of day";
    EXPECT_EQ(all[i].channel, "Notification Channel");
    EXPECT_TRUE(n.auto_cancel && n.show_timestamp);
    EXPECT_EQ(n.small_icon, "icon_1");
    if (i < 12) first_twelve.insert(n.title);
    // Comparing with the entry twelve earlier covers the whole list: 24 must equal 12, which must
    // equal 0.
    if (i >= 12) {
      EXPECT_EQ(n.title, all[i - 12].notification.title) << "the order repeats";
      EXPECT_EQ(n.text, all[i - 12].notification.text);
    }
  }
  EXPECT_EQ(first_twelve.size(), 12u) << "every pair once on days 2 to 13";
  const std::vector<Json> traced = Events("reminders");
  // One event per launch, so index 1 belongs to the second.
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[1]["count"], 30);
  EXPECT_EQ(traced[1]["first"], all[0].notification.fire_time.ToString());
}

TEST_F(RemindersTest, EachPairKeepsItsTitleAndTextInTheDrawnOrder) {
  FakeNotificationService service;
  Services::SetNotifications(&service);
  LoadScene("Home");
  Frames(1);
  const auto* manager = engine_->world().FindObjectOfType<NotificationManager>();
  ASSERT_NE(manager, nullptr);
  const std::vector<int32_t> order = manager->messageIndex();
  ASSERT_EQ(order.size(), 12u);
  // Twelve entries without a duplicate: no pair is drawn twice before the order starts again.
  EXPECT_EQ(std::set<int32_t>(order.begin(), order.end()).size(), 12u);
  ASSERT_EQ(service.scheduled.size(), 30u);
  for (size_t i = 0; i < service.scheduled.size(); ++i) {
    // The drawn order is walked in a circle, so reminder 13 uses order[1] again. The same index
    // picks title and text, which keeps a pair together.
    const auto pair = static_cast<size_t>(order[i % 12]);
    EXPECT_EQ(service.scheduled[i].notification.title, NotificationManager::_titles[pair]);
    EXPECT_EQ(service.scheduled[i].notification.text, NotificationManager::_messages[pair]);
  }
  Services::SetNotifications(nullptr);
  // Old reminders are cancelled once per launch, not once for each reminder scheduled.
  EXPECT_EQ(service.cancel_calls, 1);
}

TEST_F(RemindersTest, AServiceThatCannotSayAReminderIsScheduledStopsAfterTheFirst) {
  for (const NotificationStatus status :
       {NotificationStatus::kUndetermined, NotificationStatus::kUnavailable}) {
    // A new service for each status, so the count starts from zero.
    FakeNotificationService service;
    service.status = status;
    Services::SetNotifications(&service);
    Launch();
    Services::SetNotifications(nullptr);
    // The status is known only after a reminder has been handed over, so one is scheduled before
    // the rest are given up, and the trace reports 1 instead of 30.
    EXPECT_EQ(service.scheduled.size(), 1u) << NotificationStatusName(status);
    EXPECT_EQ(Events("reminders").back()["count"], 1);
  }
}

}  // namespace
}  // namespace lb::test
