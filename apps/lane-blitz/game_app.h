// The lane-blitz program: reads the command line, puts the engine's systems together over the
// backends for the mode (a window, GL and the sound device; or headless with the null renderer and
// silent audio), registers the game's content and runs it.
//
// Its stages, in order: the command line; the one-shot modes (help, version, exporting sounds); the
// script; the trace; start-up (fonts and the display, the splash); the systems and the content;
// the run. Whatever a stage made is undone on every way out, early returns included.
//
// A run is made by StartGame (up to the splash) and then driven one step at a time: by Run's own
// loop on the desktop, by the page's call backs in the browser. The first step registers the
// content and starts the frames, so a page shows the splash before that work.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lb::app {

// One run of the game, from its first frame to its end.
class GameRun {
 public:
  struct State;
  explicit GameRun(std::unique_ptr<State> state);
  ~GameRun();  // finishes the run if Finish has not
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Runs one frame (the first step: registers the content and starts the frames); false once the
  // run has come to its end.
  bool Step();
  // The app goes to the background (true) or comes back, at once (Runner::SetBackground).
  void SetBackground(bool background);
  // Ends the run and takes apart all it made; returns the exit status (the same on every call).
  int Finish();

 private:
  std::unique_ptr<State> state_;
  int status_ = 0;
};

// How a start went: a run to drive, or (when none) the exit status, the program having done all it
// had to (help, version, exporting sounds) or said why it could not start.
struct GameStart {
  std::unique_ptr<GameRun> run;
  int status = 0;
};

// The command line's arguments, without the program's name.
GameStart StartGame(const std::vector<std::string>& args);

// The program on the desktop. Returns the exit status: 0 success, 1 a failed run, 2 a bad command
// line or script.
int Run(int argc, char** argv);

}  // namespace lb::app
