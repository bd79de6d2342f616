// Resources: the game's resource folders, read synchronously.
//
// Content registers every asset under a folder path and a name ("ProfileIcons" / "3"); a folder is
// read back as a list in registration order, which is stable from run to run. Assets are shared,
// immutable values of any type (pictures, text, clip records...), looked up by their C++ type:
// asking a folder for pictures returns only its pictures.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/scoped_current.h"

namespace lb {

template <class T>
struct NamedAsset {
  std::string name;
  std::shared_ptr<const T> asset;
};

// Current() is the most recently made one that still exists.
class Resources : public ScopedCurrent<Resources> {
 public:
  template <class T>
  void Add(std::string_view folder, std::string_view name, std::shared_ptr<const T> asset) {
    AddErased(folder, name, std::type_index(typeid(T)),
              std::static_pointer_cast<const void>(std::move(asset)));
  }

  // Every asset of type T directly in `folder` (a trailing '/' is ignored), in registration order.
  template <class T>
  std::vector<NamedAsset<T>> LoadAll(std::string_view folder) const {
    std::vector<NamedAsset<T>> out;
    for (const Entry* e : Find(folder, std::type_index(typeid(T)))) {
      out.push_back({e->name, std::static_pointer_cast<const T>(e->asset)});
    }
    return out;
  }

  // One asset by "folder/name"; null when absent.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path) const {
    const size_t slash = path.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (const Entry* e : Find(folder, std::type_index(typeid(T)))) {
      if (e->name == name) return std::static_pointer_cast<const T>(e->asset);
    }
    return nullptr;
  }

  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::string folder;
    std::string name;
    std::type_index type;
    std::shared_ptr<const void> asset;
  };

  void AddErased(std::string_view folder, std::string_view name, std::type_index type,
                 std::shared_ptr<const void> asset);
  std::vector<const Entry*> Find(std::string_view folder, std::type_index type) const;

  std::vector<Entry> entries_;
};

}  // namespace lb
