/*
 * Maps live textures to GL texture names. A lookup ends in one of four ways: the white texel, a
 * new upload, a refill of the existing storage, or the stored name as it is. Entries hold weak
 * pointers, so the cache does not keep a texture alive. GL calls act on the current context, so
 * lookups, cleanup and destruction need the one the names were created in.
 */
#include "platform/backend/gles/TextureCache.h"

namespace platform {
namespace {

GLuint createTexture(int width, int height, const std::uint8_t* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows from the bottom up, as GL reads them.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Only level 0 is uploaded. GL's default minifying filter reads mipmaps, which would leave this
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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

GLuint TextureCache::get(const std::shared_ptr<Texture>& texture) {
  if (!texture || !texture->hasPixels()) return white();
  auto found = entries_.find(texture.get());
  // An address can be reused after its texture is destroyed. The weak pointer tells the new
  // texture from the old one, whose GL copy is dropped here.
  if (found != entries_.end() && found->second.texture.lock() != texture) {
    glDeleteTextures(1, &found->second.id);
    entries_.erase(found);
    found = entries_.end();
  }
  if (found == entries_.end()) {
    const GLuint id = createTexture(texture->width(), texture->height(), texture->pixels().data());
    entries_.emplace(texture.get(), Entry{texture, id, texture->revision()});
    return id;
  }
  Entry& entry = found->second;
  if (entry.revision != texture->revision()) {
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width(), texture->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    texture->pixels().data());
    entry.revision = texture->revision();
  }
  return entry.id;
}

void TextureCache::releaseUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.texture.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
