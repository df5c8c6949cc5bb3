#pragma once
// Rasterised glyphs in one single-channel texture, drawn by the UI pass. Glyphs are made with
// stb_truetype from the same font file the core measures with, on first use, at the pixel size
// they are shown at. A few solid texels at the corner let plain rectangles share the texture (and
// the draw call) with text. When the texture is full it starts over at the next frame; glyphs that
// do not fit meanwhile are skipped.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/math/Vector2.h"

namespace platform {

class Font;

class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;

  struct Glyph {
    /// Bitmap corners relative to the pen on the baseline, in pixels, y up.
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    /// Texture coordinates of the bitmap's lower-left and upper-right corners.
    Vector2 uvMin;
    Vector2 uvMax;
    /// Spaces and missing glyphs have nothing to draw.
    bool empty = true;
  };

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  /// Starts over when the last frame filled the texture.
  void beginFrame();
  /// The glyph at `pixelSize` pixels per em; null when the font has no file or the atlas is full.
  const Glyph* glyph(const Font& font, char32_t codepoint, int pixelSize);
  /// Texture coordinate of a solid texel.
  Vector2 solidUv() const;
  /// The texture with every glyph made so far uploaded.
  GLuint texture();
  /// Times the atlas started over, for tests and benchmarks.
  int resets() const { return resets_; }

 private:
  struct FontFile;
  FontFile* fontFile(const Font& font);
  void reset();

  /// By the font's file name, which a lookup reads without copying.
  std::map<std::string, std::unique_ptr<FontFile>, std::less<>> fonts_;
  /// A glyph made since the last upload, and where it goes in the texture. The atlas keeps no
  /// copy of the texture: each glyph is uploaded once and its bitmap freed.
  struct Bitmap {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
  };
  std::vector<Bitmap> pending_;
  GLuint texture_ = 0;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  /// Whether the texture has been cleared since the atlas last started over.
  bool cleared_ = false;
  bool full_ = false;
  int resets_ = 0;
};

}  // namespace platform
