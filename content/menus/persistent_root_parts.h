// The parts of the persistent interface root, each built by its own file under the root's canvas
// and wired into the match manager's references.
#pragma once

namespace lb {
class GameManager;
class GameObject;
class World;

namespace content {

// MainCanvas/Home: the home screen.
void BuildHomeScreen(World& w, GameObject* canvas, GameManager& gm);
// MainCanvas/Cash: the cash counter with the shop's add button.
void BuildCashCounter(World& w, GameObject* canvas, GameManager& gm);
// MainCanvas/Loading and MainCanvas/AdLoader: the two covers, both off.
void BuildCovers(World& w, GameObject* canvas, GameManager& gm);

}  // namespace content
}  // namespace lb
