// UiEvent: a list of listeners a widget calls (a button's onClick, a slider's onValueChanged).
//
// Listeners run in the order they were added. Invoke works on a copy of the list, so a listener
// may add or remove listeners (or destroy the widget) without upsetting the call in progress.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace lb::ui {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.push_back({++next_id_, std::move(listener)});
    return next_id_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Entry> copy = listeners_;
    for (const Entry& e : copy) {
      if (e.fn) e.fn(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int next_id_ = 0;
};

}  // namespace lb::ui
