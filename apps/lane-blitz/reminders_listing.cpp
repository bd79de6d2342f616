/*
 * Prints the stored notifications as tab-separated lines. PrintReminders looks for the schedule
 * file first, then opens the service on its folder, stops if that reports damage, and otherwise
 * writes each entry's texts through OneLine.
 */
#include "apps/lane-blitz/reminders_listing.h"

#include <memory>
#include <string>
#include <system_error>

#include "apps/lane-blitz/messages.h"
#include "engine/platform/desktop_notification_service.h"

namespace lb::app {
namespace {

// Tabs and newlines become spaces too, so a title cannot add a column or a row. The cast matters
// where char is signed: UTF-8 bytes from 0x80 up would be negative there and be blanked as well.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  return text;
}

}  // namespace

int PrintReminders(const std::filesystem::path& data_dir, std::FILE* out) {
  std::error_code ec;
  const std::filesystem::path file = data_dir / DesktopNotificationService::kFileName;
  if (!std::filesystem::exists(file, ec)) {
    std::fprintf(stderr, "lane-blitz: no reminders are scheduled (%s does not exist)\n",
                 file.string().c_str());
    return 0;
  }
  const std::unique_ptr<DesktopNotificationService> service =
      DesktopNotificationService::Open(data_dir);
  if (!service->damage().empty()) {
    PrintError(file.string() + " " + service->damage() + "; it was replaced by an empty schedule");
    return 1;
  }
  for (const DesktopNotificationService::Scheduled& s : service->ScheduledNotifications()) {
    const LocalNotification& n = s.notification;
    std::fprintf(out, "%s\t%s\t%s\n", n.fire_time.ToString().c_str(), OneLine(n.title).c_str(),
                 OneLine(n.text).c_str());
  }
  return 0;
}

}  // namespace lb::app
