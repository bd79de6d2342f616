// What the three result popups (and the other popups that pay by coin) share: copying the lane's
// score sheet into a popup's labels, showing avatars, the coin's landing place, the way home and
// the guarded rematch through an interstitial, and the trace of a filled result popup.
//
// Rules:
// - A copied sheet shows exactly the text of the lane's labels, index by index, for as many labels
//   as the popup has; a missing label on either side is skipped.
// - LeaveForHome: an interstitial tagged `tag`, then the way home (the home scene with its screen).
// - Rematch: with at least GameManager::PlayAmount cash, an interstitial tagged `tag`, then the
//   matching popup over the lane (which closes the result popup); with less, the toast
//   "Not Enough Cash!" and nothing else, so a rematch never takes the balance below zero.
// - Trace: {"ev":"result","popup":NAME,"reward":n} when a result popup has been filled (n: what
//   one payment of it makes; 0 for a lost match).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/navigation_types.h"
#include "game/scoring/score_sheet_labels.h"

namespace lb::result {

void CopyLabels(const TextLabels& from, const TextLabels& to);
void CopyLabel(const TextLabel& from, const TextLabel& to);
void SetText(const Ref<ui::Text>& label, const std::string& text);
// The player's avatar, or the opponent's of the current match, into `image`.
void ShowPlayerAvatar(const Ref<ui::Image>& image);
void ShowOpponentAvatar(const Ref<ui::Image>& image);
// Where a coin starts from: the world position of the object of `component`, or the origin.
Vec3 WorldPositionOf(const Component* component);
Vec3 WorldPositionOf(const ObjectRef& object);
// Where coins land: the cash counter's coin icon (the origin without a counter).
Vec3 CashIconPos();

void LeaveForHome(std::string_view tag);
void Rematch(std::string_view tag);
void TraceFilled(data::Popup popup, int reward);

}  // namespace lb::result
