/*
 * Tests a picture's dimensions before its byte count and returns at the first failure, so a
 * message names one problem.
 */
#include "engine/render/resource_checks.h"

namespace lb::render {

std::string ValidateTexture(const TextureData& texture) {
  if (texture.width <= 0 || texture.height <= 0)
    return "texture size " + std::to_string(texture.width) + "x" + std::to_string(texture.height) +
           " is empty";
  if (texture.width > 8192 || texture.height > 8192)
    return "texture size " + std::to_string(texture.width) + "x" + std::to_string(texture.height) +
           " is larger than 8192";
  // Both sides are within 1 to 8192 by now, so no negative size is converted and the product peaks
  // at 268435456.
  const size_t expected = static_cast<size_t>(texture.width) * texture.height * 4;
  if (texture.pixels.size() != expected)
    return "texture has " + std::to_string(texture.pixels.size()) + " bytes, " +
           std::to_string(expected) + " expected for " + std::to_string(texture.width) + "x" +
           std::to_string(texture.height) + " RGBA";
  return {};
}

}  // namespace lb::render
