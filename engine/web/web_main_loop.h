// The game's frame loop in the browser, which owns the page's thread: instead of a loop of its
// own, the game runs one frame each time the page calls back.
//
// Rules:
// - The first frame runs after the page has painted what was drawn before the loop started (the
//   splash), so that picture is on screen while the first frame does its work.
// - Windowed, the page calls back once per display refresh; while the page is hidden (when the
//   browser stops display refreshes) a slow timer keeps the frames coming, so the game sees its
//   time in the background pass and its return.
// - As fast as possible (headless runs), each call back runs frames for a slice of time and then
//   hands the page back to the browser, so the page stays alive and its output flows.
// - When `frame` returns false the loop stops for good and `ended` runs, once, from the loop.
// - One loop per page.
#pragma once

#include <functional>

namespace lb::web {

enum class LoopPace { kDisplay, kAsFastAsPossible };

void RunMainLoop(std::function<bool()> frame, std::function<void()> ended, LoopPace pace);

}  // namespace lb::web
