/*
 * Keeps notification channels and scheduled notifications in memory and mirrors them to a JSON
 * file. Open reads the file through the field readers, which refuse rather than repair, and starts
 * empty when Read fails. CancelAll, RegisterChannel and Schedule change the lists and then call
 * Write, which saves everything, not just the change. Nothing is removed when its time comes:
 * Status works out delivery by comparing the fire time with Now. A channel must be registered
 * before Schedule accepts a notification for it.
 */
#include "engine/platform/desktop_notification_service.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/time/clock.h"

namespace lb {
namespace {

namespace fs = std::filesystem;
using Doc = nlohmann::ordered_json;

// Read accepts this number alone, so raising it makes every existing file be replaced by an empty
// schedule.
constexpr int kFormat = 1;

// Tries each level's own name, so reading and Write share one spelling. A new level must join this
// list, or a file that uses it is refused whole.
std::optional<NotificationImportance> ImportanceFromName(std::string_view name) {
  for (const NotificationImportance i :
       {NotificationImportance::kLow, NotificationImportance::kDefault,
        NotificationImportance::kHigh}) {
    if (NotificationImportanceName(i) == name) return i;
  }
  return std::nullopt;
}

// The whole number at `key` of `object` when it is one in [min, max].
std::optional<int> IntField(const Doc& object, const char* key, int min, int max) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  // Read as 64 bits so that 2147483648 fails the range check instead of wrapping to a negative
  // int.
  const int64_t value = it->get<int64_t>();
  if (value < min || value > max) return std::nullopt;
  return static_cast<int>(value);
}

// A missing key and a value of another type both give nothing; an empty string is a value.
std::optional<std::string> TextField(const Doc& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<bool> FlagField(const Doc& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

// All four texts must be there, and no default fills a gap; one unreadable channel makes Read
// refuse the file.
std::optional<NotificationChannel> ReadChannel(const Doc& item) {
  if (!item.is_object()) return std::nullopt;
  NotificationChannel channel;
  const std::optional<std::string> id = TextField(item, "id");
  const std::optional<std::string> name = TextField(item, "name");
  const std::optional<std::string> description = TextField(item, "description");
  const std::optional<std::string> importance = TextField(item, "importance");
  if (!id || !name || !description || !importance) return std::nullopt;
  const std::optional<NotificationImportance> level = ImportanceFromName(*importance);
  if (!level) return std::nullopt;
  return NotificationChannel{*id, *name, *description, *level};
}

// Needs all nine fields that Write puts out; one required here but not written there would make
// the next launch discard the schedule.
std::optional<DesktopNotificationService::Scheduled> ReadNotification(const Doc& item) {
  if (!item.is_object()) return std::nullopt;
  const std::optional<int> id = IntField(item, "id", 1, std::numeric_limits<int>::max());
  const std::optional<std::string> channel = TextField(item, "channel");
  const std::optional<std::string> title = TextField(item, "title");
  const std::optional<std::string> text = TextField(item, "text");
  const std::optional<std::string> small_icon = TextField(item, "small_icon");
  const std::optional<std::string> large_icon = TextField(item, "large_icon");
  const std::optional<std::string> fire_text = TextField(item, "fire_time");
  const std::optional<bool> auto_cancel = FlagField(item, "auto_cancel");
  const std::optional<bool> show_timestamp = FlagField(item, "show_timestamp");
  if (!id || !channel || !title || !text || !small_icon || !large_icon || !fire_text ||
      !auto_cancel || !show_timestamp)
    return std::nullopt;
  const std::optional<LocalDateTime> fire_time = LocalDateTime::Parse(*fire_text);
  if (!fire_time) return std::nullopt;
  return DesktopNotificationService::Scheduled{
      *id, *channel,
      LocalNotification{*title, *text, *small_icon, *large_icon, *fire_time, *auto_cancel,
                        *show_timestamp}};
}

}  // namespace

std::unique_ptr<DesktopNotificationService> DesktopNotificationService::Open(const fs::path& dir,
                                                                             NowSource now) {
  std::unique_ptr<DesktopNotificationService> service(
      new DesktopNotificationService(std::move(now)));
  std::error_code ec;
  fs::create_directories(dir, ec);
  // A folder that cannot be made does not stop the opening; the service then works from memory and
  // each failed Write is logged.
  if (ec) log::Warning("[Notifications] cannot make " + dir.string() + ": " + ec.message());
  service->file_ = dir / kFileName;
  if (!service->Read()) {
    log::Warning("[Notifications] " + service->file_.string() + " " + service->damage_ +
                 "; it is replaced by an empty schedule");
    // Read fills the lists as it goes and may stop halfway, so what it had taken is dropped.
    // damage_ stays for damage() to report.
    service->channels_.clear();
    service->notifications_.clear();
    service->next_id_ = 1;
    service->Write();
  }
  return service;
}

std::unique_ptr<DesktopNotificationService> DesktopNotificationService::OpenInMemory(
    NowSource now) {
  return std::unique_ptr<DesktopNotificationService>(
      new DesktopNotificationService(std::move(now)));
}

bool DesktopNotificationService::Read() {
  std::error_code ec;
  // With no file the members keep their starting values, and none is made until the first change.
  if (!fs::exists(file_, ec)) return true;
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    damage_ = "cannot be read";
    return false;
  }
  std::ostringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  const Doc doc = Doc::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    damage_ = "is not a JSON object";
    return false;
  }
  // An absent or unsuitable format gives an empty optional, which also differs from kFormat.
  if (IntField(doc, "format", kFormat, kFormat) != kFormat) {
    damage_ = "is not a schedule of format 1";
    return false;
  }
  const std::optional<int> next_id = IntField(doc, "next_id", 1, std::numeric_limits<int>::max());
  const auto channels = doc.find("channels");
  const auto reminders = doc.find("notifications");
  if (!next_id || channels == doc.end() || !channels->is_array() || reminders == doc.end() ||
      !reminders->is_array()) {
    damage_ = "lacks its next id, channels or notifications";
    return false;
  }
  for (const Doc& item : *channels) {
    std::optional<NotificationChannel> channel = ReadChannel(item);
    if (!channel) {
      damage_ = "has a channel that cannot be read";
      return false;
    }
    channels_.push_back(std::move(*channel));
  }
  for (const Doc& item : *reminders) {
    std::optional<Scheduled> scheduled = ReadNotification(item);
    // Each stored id must lie below the next one to hand out: with a next id of 5, a stored 5
    // would later be given out twice.
    if (!scheduled || scheduled->id >= *next_id) {
      damage_ = "has a notification that cannot be read";
      return false;
    }
    const bool repeated =
        std::any_of(notifications_.begin(), notifications_.end(),
                    [&](const Scheduled& other) { return other.id == scheduled->id; });
    if (repeated) {
      damage_ = "names the notification " + std::to_string(scheduled->id) + " twice";
      return false;
    }
    notifications_.push_back(std::move(*scheduled));
  }
  next_id_ = *next_id;
  return true;
}

// Saves the whole schedule; with no file path it does nothing, which is what keeps an in-memory
// service off the disk. A failure leaves the members as they are, and the next change tries again.
void DesktopNotificationService::Write() const {
  if (file_.empty()) return;
  Doc doc;
  doc["format"] = kFormat;
  doc["next_id"] = next_id_;
  doc["channels"] = Doc::array();
  for (const NotificationChannel& channel : channels_) {
    doc["channels"].push_back(
        Doc{{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"importance", std::string(NotificationImportanceName(channel.importance))}});
  }
  doc["notifications"] = Doc::array();
  for (const Scheduled& s : notifications_) {
    const LocalNotification& n = s.notification;
    doc["notifications"].push_back(Doc{{"id", s.id},
                                       {"channel", s.channel},
                                       {"title", n.title},
                                       {"text", n.text},
                                       {"small_icon", n.small_icon},
                                       {"large_icon", n.large_icon},
                                       {"fire_time", n.fire_time.ToString()},
                                       {"auto_cancel", n.auto_cancel},
                                       {"show_timestamp", n.show_timestamp}});
  }
  // Text that is not valid UTF-8 gets replacement characters; the default handler would throw.
  const std::string text = doc.dump(2, ' ', false, Doc::error_handler_t::replace) + "\n";
  // Lies beside the real file, so the rename stays within one file system.
  fs::path temporary = file_;
  temporary += ".tmp";
  {
    // The block closes the stream before the rename, which some systems refuse for an open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    // Stream errors stick, so this one test covers opening, writing and flushing.
    if (!out) {
      log::Warning("[Notifications] cannot write " + temporary.string() +
                   "; the schedule is kept for this run only");
      return;
    }
  }
  std::error_code ec;
  fs::rename(temporary, file_, ec);
  if (ec) {
    log::Warning("[Notifications] cannot replace " + file_.string() + ": " + ec.message() +
                 "; the schedule is kept for this run only");
    fs::remove(temporary, ec);
  }
}

// A source given at opening wins, then the engine's clock, then the system's time.
LocalDateTime DesktopNotificationService::Now() const {
  if (now_) return now_();
  return Clock::HasCurrent() ? Clock::Current().Now() : LocalDateTime::SystemNow();
}

// Channels and next_id_ stay, so a cancelled id is not handed out again and reads as unavailable.
void DesktopNotificationService::CancelAll() {
  notifications_.clear();
  Write();
}

// A known id is overwritten in its place, so notifications that name the channel stay valid.
void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
  const auto same = std::find_if(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (same != channels_.end()) {
    *same = channel;
  } else {
    channels_.push_back(channel);
  }
  Write();
}

int DesktopNotificationService::Schedule(const LocalNotification& notification,
                                         std::string_view channel_id) {
  const bool known = std::any_of(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == channel_id; });
  if (!known) {
    log::Warning("[Notifications] no channel '" + std::string(channel_id) +
                 "' is registered; the notification is not scheduled");
    return kNoNotification;
  }
  // The largest int is never handed out, so next_id_ cannot overflow and stays in the range Read
  // accepts.
  if (next_id_ == std::numeric_limits<int>::max()) {
    log::Warning("[Notifications] out of notification ids; the notification is not scheduled");
    return kNoNotification;
  }
  // The id is taken before Write, so the saved next id already lies past it, as Read demands.
  const int id = next_id_++;
  notifications_.push_back({id, std::string(channel_id), notification});
  Write();
  return id;
}

NotificationStatus DesktopNotificationService::Status(int id) const {
  const auto it = std::find_if(notifications_.begin(), notifications_.end(),
                               [id](const Scheduled& s) { return s.id == id; });
  if (it == notifications_.end()) return NotificationStatus::kUnavailable;
  // A fire time equal to now counts as delivered. As the state is not stored, a clock set back
  // makes it read as scheduled again.
  return it->notification.fire_time <= Now() ? NotificationStatus::kDelivered
                                             : NotificationStatus::kScheduled;
}

std::vector<DesktopNotificationService::Scheduled>
DesktopNotificationService::ScheduledNotifications() const {
  // Sorts a copy, leaving notifications_ in the order of scheduling. Ids 4 and 2 due at the same
  // time come out as 2, 4.
  std::vector<Scheduled> sorted = notifications_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Scheduled& a, const Scheduled& b) {
    return a.notification.fire_time != b.notification.fire_time
               ? a.notification.fire_time < b.notification.fire_time
               : a.id < b.id;
  });
  return sorted;
}

}  // namespace lb
