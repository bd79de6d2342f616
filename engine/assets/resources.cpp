/*
 * Stores assets in one flat list keyed by folder, name and type, and finds them by scanning it, so
 * results come out in the order of registration.
 */
#include "engine/assets/resources.h"

namespace lb {
namespace {
// "Icons//" becomes "Icons"; leading slashes stay. The result is a view into the caller's text.
std::string_view TrimSlashes(std::string_view folder) {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  return folder;
}
}  // namespace

void Resources::AddErased(std::string_view folder, std::string_view name, std::type_index type,
                          std::shared_ptr<const void> asset) {
  const std::string_view f = TrimSlashes(folder);
  for (Entry& e : entries_) {
    if (e.folder == f && e.name == name && e.type == type) {
      // Replacing in place keeps the asset's original position in the folder.
      e.asset = std::move(asset);
      return;
    }
  }
  entries_.push_back({std::string(f), std::string(name), type, std::move(asset)});
}

std::vector<const Resources::Entry*> Resources::Find(std::string_view folder,
                                                     std::type_index type) const {
  const std::string_view f = TrimSlashes(folder);
  std::vector<const Entry*> out;
  for (const Entry& e : entries_) {
    if (e.folder == f && e.type == type) out.push_back(&e);
  }
  return out;
}

}  // namespace lb
