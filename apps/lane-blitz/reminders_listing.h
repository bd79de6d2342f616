// lane-blitz --reminders: prints the reminder schedule the last launch left in the data
// directory, one reminder a line, earliest first: its fire time (YYYY-MM-DDTHH:MM:SS), its title
// and its text, separated by tabs.
//
// Rules: the stored texts are outside input, so control characters in them are printed as spaces
// (a line is always one reminder). No schedule stored: a note on standard error, status 0. A
// damaged schedule is reported, replaced by an empty one (as the game does on its next launch) and
// gives status 1.
#pragma once

#include <cstdio>
#include <filesystem>

namespace lb::app {

// Writes the listing to `out`; returns the exit status.
int PrintReminders(const std::filesystem::path& data_dir, std::FILE* out = stdout);

}  // namespace lb::app
