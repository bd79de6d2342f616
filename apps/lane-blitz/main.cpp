#include "engine/core/log.h"
int main() {
  lb::log::Info("Lane Blitz");
  return 0;
}
