// The base of tests that draw through the GL renderer and check what a player would see: a hidden
// window of kWidth x kHeight with a GL context, the GL renderer and the game's two typefaces, made
// in SetUp (the test skips when no GL context can be made), and where to write the pictures for a
// look ($LB_BINARY_DIR/test-output, or the temporary folder).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/render/gl_renderer.h"
#include "engine/window/game_window.h"
#include "tests/engine/render/gl_test_context.h"

namespace lb::test {

class PictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    std::string error;
    window_ = OpenTestGlWindow(kWidth, kHeight, &error);
    if (!window_) GTEST_SKIP() << "no GL context: " << error;
    renderer_ = render::CreateGlRenderer({}, &error);
    if (!renderer_) GTEST_SKIP() << "no GL renderer: " << error;
    regular_ = render::Font::LoadGameFont(render::FontWeight::kRegular, &error);
    bold_ = render::Font::LoadGameFont(render::FontWeight::kBold, &error);
    ASSERT_TRUE(regular_ && bold_) << error;
  }
  // True once SetUp has skipped or failed: a derived SetUp stops there.
  static bool NotReady() { return IsSkipped() || HasFatalFailure(); }

  static std::string OutputPath(const std::string& name) {
    const char* dir = std::getenv("LB_BINARY_DIR");
    const std::filesystem::path base =
        dir ? std::filesystem::path(dir) / "test-output" : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    return (base / name).string();
  }

  std::unique_ptr<window::GameWindow> window_;
  std::unique_ptr<render::Renderer> renderer_;
  std::unique_ptr<render::Font> regular_, bold_;
};

}  // namespace lb::test
