// CashDisplay: what the player data store needs from the on-screen cash counter.
//
// The counter component (built with the menus) derives from this. Whenever the balance changes
// through GeneralDataManager::UpdateCash, and when the record is loaded, the store looks for an
// active CashDisplay with FindObjectOfType and asks it to redraw; with none in the scene nothing
// happens. Set_Coin_Text reads the balance itself (GeneralDataManager::Cash()).
#pragma once

namespace lb::data {

// An interface mixed into the counter's component (FindObjectOfType finds it through the
// component).
class CashDisplay {
 public:
  virtual ~CashDisplay() = default;
  // Redraws the counter's text from the current balance.
  virtual void Set_Coin_Text() = 0;
};

}  // namespace lb::data
