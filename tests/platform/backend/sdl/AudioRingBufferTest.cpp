/*
 * Checks a ring of float samples whose reads and writes move as many as they can and return that
 * number. Single-threaded tests use counts worked out by hand; the last one streams numbered
 * samples from one thread to another and checks that none is lost, repeated or reordered.
 */
#include "platform/backend/sdl/AudioRingBuffer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(AudioRingBufferTest, CapacityIsAPowerOfTwoAtLeastTheAskedSize) {
  EXPECT_EQ(AudioRingBuffer(1000).capacity(), 1024u);
  EXPECT_EQ(AudioRingBuffer(1024).capacity(), 1024u);
  EXPECT_EQ(AudioRingBuffer(0).capacity(), 1u);
}

TEST(AudioRingBufferTest, WritesWhatFitsAndReadsWhatIsThere) {
  AudioRingBuffer ring(8);
  const std::vector<float> samples{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(ring.write(samples.data(), samples.size()), 8u) << "a full ring takes no more";
  EXPECT_EQ(ring.size(), 8u);
  std::vector<float> out(10, -1.0f);
  EXPECT_EQ(ring.read(out.data(), 3), 3u);
  EXPECT_EQ(out[0], 1.0f);
  EXPECT_EQ(out[2], 3.0f);
  // Across the end of the storage: the order stays.
  EXPECT_EQ(ring.write(samples.data() + 8, 2), 2u);
  EXPECT_EQ(ring.read(out.data(), 10), 7u) << "only what is there";
  EXPECT_EQ(out[0], 4.0f);
  EXPECT_EQ(out[4], 8.0f);
  EXPECT_EQ(out[5], 9.0f);
  EXPECT_EQ(out[6], 10.0f);
  EXPECT_EQ(ring.read(out.data(), 1), 0u) << "an empty ring gives nothing and does not wait";
}

TEST(AudioRingBufferTest, SamplesCrossBetweenTwoThreadsInOrder) {
  AudioRingBuffer ring(256);
  // Far more than the ring holds, so the positions wrap hundreds of times, yet below 2^24, so a
  // float holds each number exactly.
  constexpr int kSamples = 200000;
  std::vector<float> received;
  received.reserve(kSamples);
  std::thread consumer([&] {
    float chunk[64];
    while (received.size() < static_cast<std::size_t>(kSamples)) {
      const std::size_t n = ring.read(chunk, 64);
      received.insert(received.end(), chunk, chunk + n);
    }
  });
  int next = 0;
  while (next < kSamples) {
    float chunk[50];
    int count = 0;
    for (; count < 50 && next + count < kSamples; ++count) chunk[count] = static_cast<float>(next + count);
    // Advances only by what the ring took: if 30 of 50 fit, the next chunk starts at the 31st.
    next += static_cast<int>(ring.write(chunk, static_cast<std::size_t>(count)));
  }
  // `received` has no lock, so it may be read only after the consumer has ended.
  consumer.join();
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kSamples));
  for (int i = 0; i < kSamples; ++i) {
    if (received[static_cast<std::size_t>(i)] != static_cast<float>(i)) {
      FAIL() << "sample " << i << " arrived as " << received[static_cast<std::size_t>(i)];
    }
  }
}

}  // namespace
}  // namespace platform
