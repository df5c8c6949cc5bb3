#pragma once
// A TrueType font's metrics: advances, kerning and vertical extents at any size, read from the font
// file. Sizes are pixels per em. The game's font is DejaVu Sans: the asset "fonts/DejaVuSans.ttf"
// when the asset folder has it, else the copy the system's fonts-dejavu-core package installs.
//
// A font without a file (`fallback`) measures with a fixed-width estimate, so text layout goes on,
// roughly, when the file is missing.

#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/Result.h"

namespace platform {

class Font : public std::enable_shared_from_this<Font> {
 public:
  static constexpr const char* kDefaultAssetName = "fonts/DejaVuSans.ttf";
  static constexpr const char* kSystemPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  /// Where the game's font is read from; the one place that chooses.
  static std::string defaultPath();
  /// Reads and checks a TrueType file.
  static Result<std::shared_ptr<const Font>> load(const std::string& path);
  /// Fixed-width metrics: every character 0.6 em wide, no kerning.
  static std::shared_ptr<const Font> fallback();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The file it was read from, or "fallback".
  const std::string& name() const { return name_; }
  bool isFallback() const { return face_ == nullptr; }
  bool hasGlyph(char32_t codepoint) const;
  /// The file's bytes as they were read and checked (empty for the fallback), for a renderer that
  /// draws the glyphs: the file is read once.
  std::string_view fileData() const;

  // Metrics in pixels at `size` pixels per em --------------------------------------------------

  /// How far the pen moves after the character.
  float advance(char32_t codepoint, float size) const;
  /// The adjustment between two neighbours ("AV" sits closer than "AA"); negative pulls together.
  float kerning(char32_t left, char32_t right, float size) const;
  /// Above the baseline.
  float ascent(float size) const;
  /// Below the baseline, as a positive length.
  float descent(float size) const;
  /// Baseline to baseline.
  float lineHeight(float size) const;

 private:
  struct Face;
  Font(std::string name, std::unique_ptr<Face> face);

  std::string name_;
  std::unique_ptr<Face> face_;
};

}  // namespace platform
