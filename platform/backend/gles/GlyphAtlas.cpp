/*
 * Packs glyph bitmaps into one texture, shelf by shelf, and hands out where each one lies. A
 * look-up rasterises a new glyph on the CPU, reserves its place and queues the bitmap; no GL call
 * is made until the texture is asked for, which uploads the queue. So ask for the texture after
 * the look-ups whose glyphs are to be drawn. Starting over drops every cached glyph, which is why
 * it waits for the start of a frame, before any look-up.
 */
#include "platform/backend/gles/GlyphAtlas.h"

#include <algorithm>
#include <unordered_map>

#include <stb/stb_truetype.h>  // compiled once in the core's Font.cpp

#include "platform/backend/gles/GlObjects.h"
#include "platform/ui/Font.h"

namespace platform {
namespace {
constexpr int kSolidSize = 4;  // the solid block at the origin
constexpr int kPadding = 1;
constexpr int kClearRows = 64;  // rows of zeros uploaded at a time when the texture starts over
}  // namespace

struct GlyphAtlas::FontFile {
  std::shared_ptr<const Font> font;  // holds the bytes stb reads in place
  stbtt_fontinfo info{};
  bool usable = false;
  /// By code point (high bits) and pixel size (low bits).
  std::unordered_map<std::uint64_t, Glyph> glyphs;
};

GlyphAtlas::GlyphAtlas() { reset(); }

GlyphAtlas::~GlyphAtlas() {
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::reset() {
  // Bitmaps still queued belong to places about to be handed out again, so they go too. The solid
  // block is queued anew because the next upload zeroes the texture first.
  pending_.clear();
  pending_.push_back({0, 0, kSolidSize, kSolidSize,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(kSolidSize) * kSolidSize, 255)});
  // Only the glyphs go, and pointers to them dangle from here; the parsed fonts stay.
  for (auto& [name, file] : fonts_) file->glyphs.clear();
  shelfX_ = kSolidSize + kPadding;
  shelfY_ = 0;
  shelfHeight_ = kSolidSize;
  cleared_ = false;
  full_ = false;
}

void GlyphAtlas::beginFrame() {
  if (!full_) return;
  reset();
  ++resets_;
}

// The middle of the block, 2 / 1024, is a corner shared by four solid texels, so bilinear
// filtering reads nothing but full coverage.
Vector2 GlyphAtlas::solidUv() const {
  const float centre = static_cast<float>(kSolidSize) * 0.5f / static_cast<float>(kSize);
  return {centre, centre};
}

GlyphAtlas::FontFile* GlyphAtlas::fontFile(const Font& font) {
  auto found = fonts_.find(std::string_view(font.name()));
  // Fonts that failed are remembered as well, so they are not parsed again on each look-up.
  if (found != fonts_.end()) return found->second->usable ? found->second.get() : nullptr;
  auto file = std::make_unique<FontFile>();
  if (!font.isFallback()) {
    // The bytes the core read and checked when it loaded the font.
    file->font = font.shared_from_this();
    const auto* bytes = reinterpret_cast<const unsigned char*>(file->font->fileData().data());
    const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    file->usable = offset >= 0 && stbtt_InitFont(&file->info, bytes, offset) != 0;
  }
  FontFile* result = file->usable ? file.get() : nullptr;
  fonts_.emplace(font.name(), std::move(file));
  return result;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(const Font& font, char32_t codepoint, int pixelSize) {
  FontFile* file = fontFile(font);
  if (file == nullptr || pixelSize < 1) return nullptr;
  // Size 32 of code point 65 gives 0x4100000020; sizes below 1 are refused above, so the halves
  // cannot mix.
  const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 32) | static_cast<std::uint32_t>(pixelSize);
  auto found = file->glyphs.find(key);
  if (found != file->glyphs.end()) return &found->second;

  const float scale = stbtt_ScaleForMappingEmToPixels(&file->info, static_cast<float>(pixelSize));
  const int index = stbtt_FindGlyphIndex(&file->info, static_cast<int>(codepoint));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&file->info, index, scale, scale, &x0, &y0, &x1, &y1);
  const int width = x1 - x0;
  const int height = y1 - y0;
  Glyph glyph;
  if (width > 0 && height > 0 && stbtt_IsGlyphEmpty(&file->info, index) == 0) {
    // Too big even for an empty texture: full_ stays unset, since starting over would not help.
    if (width + kPadding > kSize || height + kPadding > kSize) return nullptr;
    // At x 1000 a glyph 30 wide needs 1031 texels, so a new shelf opens below the tallest glyph of
    // this one.
    if (shelfX_ + width + kPadding > kSize) {
      shelfY_ += shelfHeight_ + kPadding;
      shelfX_ = 0;
      shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > kSize) {
      full_ = true;
      return nullptr;
    }
    Bitmap& bitmap = pending_.emplace_back(
        Bitmap{shelfX_, shelfY_, width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)});
    stbtt_MakeGlyphBitmap(&file->info, bitmap.pixels.data(), width, height, width, scale, scale, index);
    // stb's rows run downwards from the glyph's top; the texture keeps them in that order, so the
    // top of the glyph is at the smaller v.
    const float size = static_cast<float>(kSize);
    glyph.uvMin = {static_cast<float>(shelfX_) / size, static_cast<float>(shelfY_ + height) / size};
    glyph.uvMax = {static_cast<float>(shelfX_ + width) / size, static_cast<float>(shelfY_) / size};
    glyph.left = static_cast<float>(x0);
    glyph.right = static_cast<float>(x1);
    // stb's y runs down from the baseline: a box from -20 to 4 becomes top 20, bottom -4.
    glyph.top = static_cast<float>(-y0);
    glyph.bottom = static_cast<float>(-y1);
    glyph.empty = false;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
  }
  // Empty glyphs are cached too. Later insertions leave the returned pointer valid.
  return &file->glyphs.emplace(key, glyph).first->second;
}

GLuint GlyphAtlas::texture() {
  if (texture_ == 0) {
    glGenTextures(1, &texture_);
    gl::allocateCoverage(texture_, kSize, kSize);
    cleared_ = false;
  }
  if (cleared_ && pending_.empty()) return texture_;
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows are packed without padding, while GL assumes multiples of four bytes by default.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!cleared_) {
    // Zeros under and between the glyphs, which bilinear look-ups at their edges read.
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(kSize) * kClearRows, 0);
    for (int row = 0; row < kSize; row += kClearRows) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, kSize, std::min(kClearRows, kSize - row), GL_RED, GL_UNSIGNED_BYTE,
                      zeros.data());
    }
    cleared_ = true;
  }
  // Must follow the clearing, which would wipe these bitmaps.
  for (const Bitmap& bitmap : pending_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, bitmap.x, bitmap.y, bitmap.width, bitmap.height, GL_RED, GL_UNSIGNED_BYTE,
                    bitmap.pixels.data());
  }
  pending_.clear();
  return texture_;
}

}  // namespace platform
