// Checks shared by every renderer so that headless runs reject exactly what windowed runs reject.
#pragma once

#include <string>

#include "engine/render/material_desc.h"
#include "engine/render/texture_data.h"

namespace lb::render {

// Empty when the texture can be created, otherwise what is wrong with it.
std::string ValidateTexture(const TextureData& texture);

}  // namespace lb::render
