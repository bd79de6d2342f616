// The lane-blitz program: reads the command line, puts the engine's systems together over the
// backends for the mode (a window, GL and the sound device; or headless with the null renderer and
// silent audio), registers the game's content and runs it.
//
// Its stages, in order: the command line; the one-shot modes (help, version, exporting sounds); the
// script; the trace; start-up (fonts and the display, the splash); the systems and the content;
// the run. Whatever a stage made is undone on every way out, early returns included.
#pragma once

namespace lb::app {

// Returns the process exit status: 0 success, 1 a failed run, 2 a bad command line or script.
int Run(int argc, char** argv);

}  // namespace lb::app
