/*
 * Reads a TrueType file into memory, checks it and answers metric questions from it. `load` is the
 * way to a font with a face, while `fallback` makes one without. The metric methods scale the
 * face's font units by size over units per em, or take a fixed share of the size when there is no
 * face. They only read the face, whose values are all set before `load` hands the font out.
 */
#include "platform/ui/Font.h"

#include <cstdint>
#include <limits>

#include "platform/storage/Environment.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/TextAssets.h"

// The one translation unit that compiles the TrueType reader.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace platform {
namespace {

// Proportions of the fixed-width estimate, close to DejaVu Sans's own.
constexpr float kFallbackAdvance = 0.6f;
constexpr float kFallbackAscent = 0.93f;
constexpr float kFallbackDescent = 0.24f;

// Puts the first byte highest, so bytes 0x01 0x02 give 258. It does no range check: the caller
// makes sure that `at + bytes` lies inside the data.
std::uint32_t bigEndian(const std::string& data, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
  return value;
}

// The reader trusts the table directory; a cut-off file must not send it past the end.
bool tablesInside(const std::string& data) {
  if (data.size() < 12) return false;
  const std::size_t tableCount = bigEndian(data, 4, 2);
  // The directory is 12 bytes of header and 16 for each table, so 10 tables need 172 bytes before
  // any entry may be read.
  if (data.size() < 12 + 16 * tableCount) return false;
  for (std::size_t i = 0; i < tableCount; ++i) {
    const std::size_t entry = 12 + 16 * i;
    // Held in 64 bits, because the sum of two 32-bit values could wrap round and pass the check
    // below.
    const std::uint64_t offset = bigEndian(data, entry + 8, 4);
    const std::uint64_t length = bigEndian(data, entry + 12, 4);
    if (offset + length > data.size()) return false;
  }
  return true;
}

}  // namespace

struct Font::Face {
  std::string data;  // stb reads the file in place, so it lives as long as the face
  // Points into `data`, so the bytes must not move or change once it is initialised.
  stbtt_fontinfo info{};
  float unitsPerEm = 0.0f;
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
};

Font::Font(std::string name, std::unique_ptr<Face> face) : name_(std::move(name)), face_(std::move(face)) {}

// Defined here because destroying the `unique_ptr` needs the complete `Face`, which the header
// only declares.
Font::~Font() = default;

std::string_view Font::fileData() const { return face_ ? std::string_view(face_->data) : std::string_view(); }

std::string Font::defaultPath() {
  Result<std::string> asset = TextAssets(TextAssets::rootFrom(Environment::process())).pathOf(kDefaultAssetName);
  if (asset && FileSystem::isFile(*asset)) return *asset;
  // Returned without a look at the disk; a missing file shows up as a failure of `load`.
  return kSystemPath;
}

Result<std::shared_ptr<const Font>> Font::load(const std::string& path) {
  Result<std::string> data = FileSystem::readFile(path);
  if (!data) return Failure{"cannot load the font: " + data.error()};
  auto face = std::make_unique<Face>();
  face->data = std::move(*data);
  const auto* bytes = reinterpret_cast<const unsigned char*>(face->data.data());
  // Files too short for a header get -1 and are refused below. So is a font at an offset other
  // than 0, as in a collection, since `tablesInside` reads the directory from the first byte.
  const int offset = face->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
  // The order matters: `stbtt_InitFont` follows the table offsets, so it runs only after they are
  // checked.
  if (face->data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) || offset != 0 ||
      !tablesInside(face->data) || !stbtt_InitFont(&face->info, bytes, offset)) {
    return Failure{"cannot load the font '" + path + "': it is not a TrueType font"};
  }
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
  // One over the units per em: a font of 2048 units gives 1/2048, and the inverse below gives 2048
  // back.
  const float scale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
  if (!(scale > 0.0f)) return Failure{"cannot load the font '" + path + "': it has no size of em"};
  face->unitsPerEm = 1.0f / scale;
  return std::shared_ptr<const Font>(new Font(path, std::move(face)));
}

std::shared_ptr<const Font> Font::fallback() { return std::shared_ptr<const Font>(new Font("fallback", nullptr)); }

bool Font::hasGlyph(char32_t codepoint) const {
  return face_ ? stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint)) != 0 : true;
}

float Font::advance(char32_t codepoint, float size) const {
  if (!face_) return kFallbackAdvance * size;
  int advanceWidth = 0;
  int leftSideBearing = 0;
  stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(codepoint), &advanceWidth, &leftSideBearing);
  // With 2048 units per em, 1024 units at size 20 make 10 pixels.
  return static_cast<float>(advanceWidth) * size / face_->unitsPerEm;
}

float Font::kerning(char32_t left, char32_t right, float size) const {
  if (!face_) return 0.0f;
  const int units = stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(units) * size / face_->unitsPerEm;
}

float Font::ascent(float size) const {
  return face_ ? static_cast<float>(face_->ascent) * size / face_->unitsPerEm : kFallbackAscent * size;
}

float Font::descent(float size) const {
  // The file counts depths below the baseline as negative, hence the sign change; -512 of 2048
  // units at size 20 gives 5.
  return face_ ? static_cast<float>(-face_->descent) * size / face_->unitsPerEm : kFallbackDescent * size;
}

float Font::lineHeight(float size) const {
  if (!face_) return (kFallbackAscent + kFallbackDescent) * size;
  return static_cast<float>(face_->ascent - face_->descent + face_->lineGap) * size / face_->unitsPerEm;
}

}  // namespace platform
