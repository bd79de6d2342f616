// The desktop's notification service: the schedule kept in the data directory across launches,
// states from the clock, and a damaged file reported and replaced, never trusted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/desktop_notification_service.h"
#include "tests/support/trace_capture.h"

namespace lb {
namespace {

namespace fs = std::filesystem;

// Times in the tests are counted from this fixed moment, so results do not depend on the day they
// run.
const LocalDateTime kNoon = LocalDateTime::FromParts(2026, 12, 1, 12, 0, 0);

// Gives each test its own directory and a clock it can set. Calling Open again on the same
// directory stands for another launch.
class DesktopNotificationServiceTest : public ::testing::Test {
 protected:
  DesktopNotificationServiceTest() {
    // The test's name is part of the path, so tests of this fixture do not share a schedule.
    dir_ =
        fs::temp_directory_path() /
        ("lb_notifications_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left, since the destructor would not have
    // run then.
    fs::remove_all(dir_);
  }
  ~DesktopNotificationServiceTest() override { fs::remove_all(dir_); }

  std::unique_ptr<DesktopNotificationService> Open() {
    // The clock reads now_ through the fixture at each call, so setting now_ also moves the time
    // of a service that is already open. The service must not outlive the fixture.
    return DesktopNotificationService::Open(dir_, [this] { return now_; });
  }
  fs::path File() const { return dir_ / DesktopNotificationService::kFileName; }
  void WriteFile(const std::string& text) {
    // The constructor removed the directory, and an ofstream does not create one.
    fs::create_directories(dir_);
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next Open.
    std::ofstream(File(), std::ios::binary) << text;
  }
  std::string ReadFile() const {
    std::ifstream in(File(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static LocalNotification Reminder(const std::string& title, const LocalDateTime& when) {
    return {title, "text of " + title, "icon_1", "icon_2", when, true, true};
  }

  fs::path dir_;
  LocalDateTime now_ = kNoon;
};

TEST_F(DesktopNotificationServiceTest, TheScheduleOutlivesALaunchAndItsStatesFollowTheClock) {
  {
    // The inner block destroys this service before the next one opens, as the end of a launch
    // would.
    auto service = Open();
    service->RegisterChannel({"Reminders", "Reminders", "Daily", NotificationImportance::kHigh});
    // Ids follow the order of the calls, not the fire times: "later" gets 1 although "sooner"
    // fires first.
    EXPECT_EQ(service->Schedule(Reminder("later", kNoon.AddDays(2)), "Reminders"), 1);
    EXPECT_EQ(service->Schedule(Reminder("sooner", kNoon.AddDays(1)), "Reminders"), 2);
    EXPECT_EQ(service->Schedule(Reminder("lost", kNoon.AddDays(1)), "Nowhere"), kNoNotification)
        << "a channel never registered";
  }
  EXPECT_FALSE(fs::exists(dir_ / "reminders.json.tmp")) << "written through a renamed copy";

  auto again = Open();
  EXPECT_TRUE(again->damage().empty());
  ASSERT_EQ(again->ScheduledNotifications().size(), 2u);
  EXPECT_EQ(again->ScheduledNotifications()[0].notification.title, "sooner") << "earliest first";
  EXPECT_EQ(again->ScheduledNotifications()[0].notification.text, "text of sooner");
  EXPECT_EQ(again->channels().at(0).importance, NotificationImportance::kHigh);
  EXPECT_EQ(again->Status(2), NotificationStatus::kScheduled);
  // The clock now equals the fire time of id 2 exactly, which already counts as delivered. Id 1 is
  // due a day later and stays scheduled.
  now_ = kNoon.AddDays(1);
  EXPECT_EQ(again->Status(2), NotificationStatus::kDelivered) << "its time has come";
  EXPECT_EQ(again->Status(1), NotificationStatus::kScheduled);
  // An id never given out answers the same as a cancelled one does below.
  EXPECT_EQ(again->Status(99), NotificationStatus::kUnavailable);

  again->CancelAll();
  EXPECT_EQ(again->Status(1), NotificationStatus::kUnavailable);
  // Getting 3 shows that the counter survives both the relaunch and CancelAll, and that the
  // refused "Nowhere" reminder used up no id.
  EXPECT_EQ(again->Schedule(Reminder("next", kNoon.AddDays(3)), "Reminders"), 3)
      << "ids never come back";
  // The service above is still open, so the file must have been written by the calls themselves
  // and not on destruction. Only "next" is left after the cancelling.
  EXPECT_EQ(Open()->ScheduledNotifications().size(), 1u);
}

TEST_F(DesktopNotificationServiceTest, ADamagedScheduleIsReportedAndReplaced) {
  // A complete entry with id 1. Several cases below spoil just one thing around or inside it, so
  // the damage found can only come from that change.
  const std::string whole_reminder =
      R"({"id":1,"channel":"c","title":"t","text":"x","small_icon":"i","large_icon":"j",)"
      R"("fire_time":"2026-12-03T12:00:00","auto_cancel":true,"show_timestamp":true})";
  // The id cases guard the counter: with next_id 1, a stored id 1 would be given out a second
  // time.
  const struct {
    const char* situation;
    std::string text;
  } cases[] = {
      {"not JSON", "{\"format\":1, \"next_id\": 2, "},
      {"not an object", "[1, 2, 3]"},
      {"another format", R"({"format":7,"next_id":1,"channels":[],"notifications":[]})"},
      {"no notifications", R"({"format":1,"next_id":1,"channels":[]})"},
      {"a bad date", R"({"format":1,"next_id":2,"channels":[],"notifications":[)" +
                         std::string(whole_reminder)
                             .replace(whole_reminder.find("2026-12-03"), 10, "2026-13-45") +
                         "]}"},
      {"a text that is a number",
       R"({"format":1,"next_id":2,"channels":[],"notifications":[{"id":1,"channel":"c",)"
       R"("title":5,"text":"x","small_icon":"i","large_icon":"j",)"
       R"("fire_time":"2026-12-03T12:00:00","auto_cancel":true,"show_timestamp":true}]})"},
      {"an id at or past next_id",
       R"({"format":1,"next_id":1,"channels":[],"notifications":[)" + whole_reminder + "]}"},
      {"an id twice", R"({"format":1,"next_id":2,"channels":[],"notifications":[)" +
                          whole_reminder + "," + whole_reminder + "]}"},
  };
  // Each turn overwrites the file, opens it once to find the damage and once more to read the
  // replacement.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    WriteFile(c.text);
    auto service = Open();
    EXPECT_FALSE(service->damage().empty());
    EXPECT_TRUE(service->ScheduledNotifications().empty()) << "nothing of it is trusted";
    // The space after the colon matters: the texts in the table have none there, so a match proves
    // that the service rewrote the file.
    EXPECT_EQ(ReadFile().find("\"notifications\": []") != std::string::npos, true)
        << "replaced at once: " << ReadFile();
    EXPECT_TRUE(Open()->damage().empty()) << "the replacement reads back whole";
  }
  // The whole form of the same reminder reads.
  WriteFile(R"({"format":1,"next_id":2,"channels":[],"notifications":[)" + whole_reminder + "]}");
  // The channel list is empty here, so a stored reminder is read even when its channel is not in
  // the file.
  EXPECT_EQ(Open()->ScheduledNotifications().size(), 1u);
}

}  // namespace
}  // namespace lb
