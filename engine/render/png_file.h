// Writing images as PNG files (screenshots, test output).
#pragma once

#include <string>

#include "engine/render/texture_data.h"

namespace lb::render {

// Writes `image` (rows bottom to top, as TextureData keeps them) with the top row first, as PNG
// viewers expect. Returns false and sets `error` when the image is empty or the file fails.
bool WritePng(const TextureData& image, const std::string& path, std::string* error);

}  // namespace lb::render
