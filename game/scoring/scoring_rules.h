// The game's own scoring rules, shared by both keepers: the frame-total rule (a strike or spare
// earns all pins of the whole next frame; two strikes in frames 1 and 2 also earn frame 3's), the
// last-frame completion test, the spare-shot flag, the roll-result word and the split test.
#pragma once

#include <array>
#include <string>

#include "game/scoring/score_data_class.h"

namespace lb {

namespace scoring {

// Updates RoundTotal and BonusToAdd of the frames (the first stage of writing the sheet).
void ApplyFrameTotals(FrameList& frames);
// The last frame is finished (3 frames; 2 rolls, or 3 after a strike or spare).
bool LastFrameComplete(const FrameList& frames);
// The coming ball of the last frame is rolled at a full rack.
bool SpareShot(const FrameList& frames);
// The roll-result word, given whether the split test holds. Also returns the sound id to play
// ("Open", "Spare", "Strike") or empty.
std::string RollWord(const FrameList& frames, bool is_split, std::string* sound_id);
// The split test over standing[index] (true = still standing), for the frame's first ball only.
bool IsSplitRack(const FrameList& frames, const std::array<bool, 10>& standing);

}  // namespace scoring
}  // namespace lb
