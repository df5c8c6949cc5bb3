#pragma once
// GPU copies of textures with pixels, uploaded on first use and again only when the pixels change
// (Texture::revision). A texture without pixels draws white. `releaseUnused` frees the copies of
// textures that no longer exist.
//
// A texture whose every pixel is white, only its alpha varying (the UI's shapes), is kept as one
// coverage channel: a quarter of the memory, and drawn like the glyph atlas, tinted by the colour.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "platform/render/Texture.h"

namespace platform {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The GPU copy of `texture`; `coverage` tells whether it holds the alpha alone, in its red
  /// channel (white otherwise, and for the opaque white texel of a texture without pixels).
  GLuint get(const std::shared_ptr<Texture>& texture, bool& coverage);
  /// One opaque white texel, for what has no picture.
  GLuint white();
  void releaseUnused();

 private:
  struct Entry {
    std::weak_ptr<Texture> texture;
    GLuint id = 0;
    std::uint64_t revision = 0;
    bool coverage = false;
  };

  std::unordered_map<const Texture*, Entry> entries_;
  GLuint white_ = 0;
};

}  // namespace platform
