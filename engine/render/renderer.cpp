/*
 * The fallback for source-made textures: it paints the pixels during the call and passes them to
 * the virtual CreateTexture.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"

namespace lb::render {

TextureHandle Renderer::CreateTextureFrom(TextureSourcePtr source, bool mipmaps, TextureWrap wrap) {
  if (!source) {
    log::Error("CreateTextureFrom rejected: no source");
    return {};
  }
  return CreateTexture(*source->Pixels(), mipmaps, wrap);
}

}  // namespace lb::render
