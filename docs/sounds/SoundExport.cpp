// Writes every synthesised sound as a 16-bit WAV file and a spectrogram PNG, so people can listen
// to and look at what the game plays. Build against the engine and framework libraries:
//
//   g++ -std=c++20 -O2 -I. docs/sounds/SoundExport.cpp build/liborvel.a build/libplatform.a \
//       -lfmt -o build/sound-export && build/sound-export docs/sounds
//
// Spectrogram: time left to right, 0 Hz at the bottom to 11 kHz at the top on a square-root
// scale (the low engine hum stays visible), level in dB from -90 (black) to 0 (white).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "framework/audio/SoundAssets.h"
#include "framework/audio/SoundSynth.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void put16(std::ofstream& out, std::uint16_t value) { out.put(static_cast<char>(value & 0xff)).put(static_cast<char>(value >> 8)); }
void put32(std::ofstream& out, std::uint32_t value) {
  put16(out, static_cast<std::uint16_t>(value & 0xffff));
  put16(out, static_cast<std::uint16_t>(value >> 16));
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int rate) {
  std::ofstream out(path, std::ios::binary);
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate * 2));
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  for (float sample : samples) {
    const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
  }
  return static_cast<bool>(out);
}

/// Magnitudes of bins 0..n/2 of a Hann-windowed frame (plain DFT: the sounds are short).
std::vector<double> spectrum(const std::vector<float>& samples, long start, int n) {
  std::vector<double> frame(static_cast<std::size_t>(n), 0.0);
  for (int i = 0; i < n; ++i) {
    const long at = start + i;
    const double window = 0.5 - 0.5 * std::cos(2.0 * kPi * i / (n - 1));
    if (at >= 0 && at < static_cast<long>(samples.size())) frame[static_cast<std::size_t>(i)] = samples[static_cast<std::size_t>(at)] * window;
  }
  std::vector<double> magnitudes(static_cast<std::size_t>(n / 2 + 1));
  for (int k = 0; k <= n / 2; ++k) {
    double re = 0.0;
    double im = 0.0;
    for (int i = 0; i < n; ++i) {
      re += frame[static_cast<std::size_t>(i)] * std::cos(2.0 * kPi * k * i / n);
      im -= frame[static_cast<std::size_t>(i)] * std::sin(2.0 * kPi * k * i / n);
    }
    magnitudes[static_cast<std::size_t>(k)] = std::sqrt(re * re + im * im) / (n / 4.0);
  }
  return magnitudes;
}

bool writeSpectrogram(const std::string& path, const std::vector<float>& samples, int rate) {
  const int n = 1024;
  const int width = 400;
  const int height = 256;
  const double maxHertz = 11025.0;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3));
  for (int x = 0; x < width; ++x) {
    const long center = static_cast<long>(static_cast<double>(x) / width * samples.size());
    const std::vector<double> bins = spectrum(samples, center - n / 2, n);
    for (int y = 0; y < height; ++y) {
      const double fraction = static_cast<double>(height - 1 - y) / (height - 1);
      const double hertz = fraction * fraction * maxHertz;
      const std::size_t bin = std::min(bins.size() - 1, static_cast<std::size_t>(std::lround(hertz / rate * n)));
      const double db = 20.0 * std::log10(std::max(bins[bin], 1e-9));
      const double level = std::clamp((db + 90.0) / 90.0, 0.0, 1.0);
      // Black through blue and orange to white.
      const double r = std::clamp(level * 2.0 - 0.6, 0.0, 1.0);
      const double g = std::clamp(level * 2.0 - 1.0, 0.0, 1.0);
      const double b = std::clamp(std::sin(level * kPi) * 0.9 + (level > 0.8 ? level : 0.0), 0.0, 1.0);
      unsigned char* pixel = &pixels[static_cast<std::size_t>((y * width + x) * 3)];
      pixel[0] = static_cast<unsigned char>(r * 255);
      pixel[1] = static_cast<unsigned char>(g * 255);
      pixel[2] = static_cast<unsigned char>(b * 255);
    }
  }
  return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "docs/sounds";
  const platform::TextAssets assets(platform::TextAssets::rootFrom(platform::Environment::process()));
  int failures = 0;
  for (const std::string& recipe : Orvel::SoundSynth::recipeNames()) {
    // The seed the shipped asset uses, so the files are what the game plays.
    const auto asset = Orvel::SoundAssets::loadAsset(assets, recipe);
    const std::vector<float> samples = asset ? asset->clips().front()->samples() : Orvel::SoundSynth::samples(recipe);
    float peak = 0.0f;
    double sum = 0.0;
    for (float s : samples) {
      peak = std::max(peak, std::fabs(s));
      sum += static_cast<double>(s) * s;
    }
    std::printf("%-14s %.3f s  peak %.3f  rms %.3f\n", recipe.c_str(), samples.size() / double(Orvel::SoundSynth::kSampleRate), peak,
                std::sqrt(sum / samples.size()));
    if (!writeWav(folder + "/" + recipe + ".wav", samples, Orvel::SoundSynth::kSampleRate) ||
        !writeSpectrogram(folder + "/" + recipe + ".png", samples, Orvel::SoundSynth::kSampleRate)) {
      std::cerr << "could not write " << recipe << " into " << folder << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
