#include "engine/assets/resources.h"

#include <cassert>

namespace lb {
namespace {
Resources* g_current_resources = nullptr;

std::string_view TrimSlashes(std::string_view folder) {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  return folder;
}
}  // namespace

Resources::Resources() : previous_(g_current_resources) {
  g_current_resources = this;
}

Resources::~Resources() {
  if (g_current_resources == this) g_current_resources = previous_;
}

Resources& Resources::Current() {
  assert(g_current_resources != nullptr && "no Resources exist");
  return *g_current_resources;
}

bool Resources::HasCurrent() {
  return g_current_resources != nullptr;
}

void Resources::AddErased(std::string_view folder, std::string_view name, std::type_index type,
                          std::shared_ptr<const void> asset) {
  const std::string_view f = TrimSlashes(folder);
  for (Entry& e : entries_) {
    if (e.folder == f && e.name == name && e.type == type) {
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
