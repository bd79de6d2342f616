#include "engine/render/png_file.h"

#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace lb::render {

bool WritePng(const TextureData& image, const std::string& path, std::string* error) {
  if (!image.IsValid()) {
    if (error) *error = "no image to write to " + path;
    return false;
  }
  const int stride = image.width * 4;
  // Start at the last row (the top) and walk backwards so the file is top row first.
  const uint8_t* top = image.pixels.data() + static_cast<size_t>(image.height - 1) * stride;
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, top, -stride)) {
    if (error) *error = "cannot write PNG " + path;
    return false;
  }
  return true;
}

bool Renderer::SavePng(const std::string& path) {
  std::string error;
  if (!WritePng(ReadPixels(), path, &error)) {
    log::Error(error);
    return false;
  }
  return true;
}

}  // namespace lb::render
