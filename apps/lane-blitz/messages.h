// How the program tells the user something went wrong: one line on standard error, named.
#pragma once

#include <cstdio>
#include <string>

namespace lb::app {

inline void PrintError(const std::string& message) {
  std::fprintf(stderr, "lane-blitz: %s\n", message.c_str());
}

}  // namespace lb::app
