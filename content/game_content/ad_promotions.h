// The promotions the desktop's ad service shows in place of a network's ads: one for every lane
// theme, ball and pin look of the game's catalogue, with its name, a line about it, a call to
// action and its catalogue pictures (resource paths of the catalogue's folders).
//
// Rules: themes first, then balls, then pin looks, each in catalogue order. A promotion's icon is
// its item's thumbnail; its two pictures are that thumbnail and the next item's of the same kind.
#pragma once

#include <vector>

#include "content/looks/looks.h"
#include "engine/platform/ad_network.h"

namespace lb::content {

std::vector<AdContent> AdPromotions(const looks::Looks& looks);
// The same for the game's looks.
std::vector<AdContent> AdPromotions();

}  // namespace lb::content
