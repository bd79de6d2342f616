// Files that outlive the page: a folder of the page's in-memory file system kept in IndexedDB,
// where the settings store lives.
//
// Rules:
// - The page's script (web_page.js) mounts the folder and reads it in from IndexedDB before main()
//   runs. A folder that cannot be read in (storage blocked, a damaged database) starts empty and
//   the game starts fresh, as it does without a settings file; the page's console says why.
// - PersistFiles() copies the folder out to IndexedDB; the settings store calls it after each
//   write. One copy runs at a time; a call during one starts another as soon as it ends, so the
//   last write always reaches IndexedDB, a moment after it was made. The page also copies the
//   folder out when it is hidden or closed.
#pragma once

namespace lb::web {

inline constexpr const char* kPersistentFolder = "/persist";

void PersistFiles();

}  // namespace lb::web
