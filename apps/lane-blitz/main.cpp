/*
 * Hands the command line to Run and exits with the status it returns.
 */
#include "apps/lane-blitz/game_app.h"

int main(int argc, char** argv) {
  return lb::app::Run(argc, argv);
}
