// The trace's output: every line is checked as it is written, and a lost line is reported when the
// output closes, with the reason, instead of going missing in silence.
#include "engine/core/trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lb {
namespace {

TEST(Trace, AnOutputThatCannotBeWrittenFailsItsCloseWithTheReason) {
  ASSERT_TRUE(Trace::Open("/dev/full"));
  EXPECT_FALSE(Trace::OutputFailed());
  Trace::Emit("one");
  EXPECT_TRUE(Trace::OutputFailed());
  Trace::Emit("two");
  std::string error;
  EXPECT_FALSE(Trace::Close(&error));
  EXPECT_EQ(error, "No space left on device");
  EXPECT_FALSE(Trace::OutputFailed()) << "closed: nothing is being lost any more";
}

TEST(Trace, AGoodOutputClosesCleanlyAfterABadOne) {
  ASSERT_TRUE(Trace::Open("/dev/full"));
  Trace::Emit("lost");
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("lb-trace-" + std::to_string(::getpid()) + ".txt");
  ASSERT_TRUE(Trace::Open(file.string())) << "opening closes the failed output";
  Trace::Emit("kept", Json{{"n", 1}});
  std::string error = "unchanged";
  EXPECT_TRUE(Trace::Close(&error));
  EXPECT_EQ(error, "unchanged");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "{\"t\":0.0,\"ev\":\"kept\",\"n\":1}\n");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace lb
