// The lane-blitz program: reads the command line, puts the engine together with the backends for
// the mode (a window, GL and the sound device; or headless with the null renderer and silent
// audio), registers the game's content and runs it.
#pragma once

namespace lb::app {

// Returns the process exit status: 0 success, 1 a failed run, 2 a bad command line or script.
int Run(int argc, char** argv);

}  // namespace lb::app
