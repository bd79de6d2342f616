// Whether the first-game tutorial has been played ("IsTutorialPlayed" in the settings store; a
// flag is on only when the stored value is 1).
#pragma once

namespace lb {

bool IsTutorialPlayed();
void SetTutorialPlayed(bool played);

}  // namespace lb
