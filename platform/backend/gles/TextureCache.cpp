/*
 * Maps each source texture's address to a GL texture, with a weak pointer beside it to tell
 * whether the address still belongs to the same object. A lookup goes through get, which drops a
 * stale entry, uploads a new one or refreshes one whose revision moved, and reports the format so
 * the caller can draw it accordingly. The cache does not keep source textures alive; releaseUnused
 * sweeps out entries whose source has gone. Uploads and deletions, the destructor's included, need
 * the GL context current.
 */
#include "platform/backend/gles/TextureCache.h"

#include <vector>

#include "platform/backend/gles/GlObjects.h"

namespace platform {
namespace {

GLuint createTexture(int width, int height, const std::uint8_t* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows from the bottom up, as GL reads them.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  gl::sampleLinearClamped();
  return id;
}

bool allWhite(const std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    // The three colour bytes combine to 255 only if each is 255: 255 & 255 & 254 gives 254. Alpha
    // is not looked at.
    if ((rgba[i] & rgba[i + 1] & rgba[i + 2]) != 255) return false;
  }
  return true;
}

/// Uploads the pixels, as coverage or as RGBA, into the texture `id` (0: a new one).
GLuint upload(GLuint id, const Texture& texture, bool coverage) {
  if (!coverage) {
    if (id == 0) return createTexture(texture.width(), texture.height(), texture.pixels().data());
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.pixels().data());
    return id;
  }
  const std::vector<std::uint8_t>& rgba = texture.pixels();
  std::vector<std::uint8_t> alpha(rgba.size() / 4);
  // Alpha is the last of a texel's four bytes, so texel 2 comes from byte 11.
  for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = rgba[i * 4 + 3];
  const bool created = id == 0;
  if (created) glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // One-byte texels are packed without padding. At GL's default alignment of 4, a row 5 texels
  // wide would be read as 8 bytes, and each later row would start too far along.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (created) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width(), texture.height(), 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
    gl::sampleLinearClamped();
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RED, GL_UNSIGNED_BYTE, alpha.data());
  }
  return id;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
  if (white_ != 0) glDeleteTextures(1, &white_);
}

GLuint TextureCache::white() {
  if (white_ == 0) {
    const std::uint8_t texel[4] = {255, 255, 255, 255};
    white_ = createTexture(1, 1, texel);
  }
  return white_;
}

GLuint TextureCache::get(const std::shared_ptr<Texture>& texture, bool& coverage) {
  coverage = false;
  if (!texture || !texture->hasPixels()) return white();
  auto found = entries_.find(texture.get());
  // A new texture can be allocated at the address of a destroyed one. The old weak pointer then
  // locks to null, which differs from the texture asked for, so the old picture is not returned
  // for the new object.
  if (found != entries_.end() && found->second.texture.lock() != texture) {
    glDeleteTextures(1, &found->second.id);
    entries_.erase(found);
    found = entries_.end();
  }
  if (found == entries_.end()) {
    const bool white = allWhite(texture->pixels());
    const GLuint id = upload(0, *texture, white);
    entries_.emplace(texture.get(), Entry{texture, id, texture->revision(), white});
    coverage = white;
    return id;
  }
  Entry& entry = found->second;
  // While the revision stands still, the pixels are neither scanned nor uploaded.
  if (entry.revision != texture->revision()) {
    const bool white = allWhite(texture->pixels());
    if (white != entry.coverage) {
      // Another format: a texture of its own.
      glDeleteTextures(1, &entry.id);
      // Zero makes upload create a texture, since glTexSubImage2D cannot change the internal
      // format of an existing one.
      entry.id = 0;
    }
    entry.id = upload(entry.id, *texture, white);
    entry.coverage = white;
    entry.revision = texture->revision();
  }
  coverage = entry.coverage;
  return entry.id;
}

void TextureCache::releaseUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.texture.expired()) {
      glDeleteTextures(1, &it->second.id);
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
