// NotifyOnDestroy: added by the ball spawner to every ball it creates; when the ball is destroyed
// it raises Destroyed(reference, itself) so the spawner can hand the instance back and, after the
// last ball, release the template.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"

namespace lb {

class NotifyOnDestroy : public Component {
 public:
  using Handler =
      std::function<void(const std::string& asset_reference, NotifyOnDestroy& notifier)>;

  const std::string& AssetReference() const { return asset_reference_; }
  void SetAssetReference(std::string reference) { asset_reference_ = std::move(reference); }
  void SubscribeDestroyed(Handler handler) { destroyed_.push_back(std::move(handler)); }

 protected:
  void OnDestroy() override {
    const std::vector<Handler> handlers = destroyed_;
    for (const Handler& h : handlers) h(asset_reference_, *this);
  }

 private:
  std::string asset_reference_;
  std::vector<Handler> destroyed_;
};

}  // namespace lb
