#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "KyrReadOnce.h"

namespace {

// The reader runs at the first Get only; Forget and ForgetAll make the next Get read again, and
// ForgetAll reaches every value, not only the one asked.
TEST(KyrReadOnceTest, ReadOnceUntilForgotten) {
  static KyrReadOnce<int> first;
  static KyrReadOnce<std::string> second;
  int reads = 0;
  int source = 1;
  auto readFirst = [&] {
    ++reads;
    return source;
  };
  EXPECT_EQ(first.Get(readFirst), 1);
  source = 2;
  EXPECT_EQ(first.Get(readFirst), 1);
  EXPECT_EQ(reads, 1);
  first.Forget();
  EXPECT_EQ(first.Get(readFirst), 2);
  EXPECT_EQ(reads, 2);

  std::string text = "a";
  EXPECT_EQ(second.Get([&] { return text; }), "a");
  text = "b";
  source = 3;
  KyrReadOnceHooks::ForgetAll();
  EXPECT_EQ(first.Get(readFirst), 3);
  EXPECT_EQ(second.Get([&] { return text; }), "b");
  EXPECT_EQ(reads, 3);
}

// Threads that meet the value unread together read it once.
TEST(KyrReadOnceTest, ConcurrentFirstUse_ReadsOnce) {
  static KyrReadOnce<int> value;
  std::atomic<int> reads{0};
  std::vector<std::thread> threads;
  std::vector<int> seen(8, 0);
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      seen[static_cast<std::size_t>(i)] = value.Get([&] {
        ++reads;
        return 42;
      });
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(reads.load(), 1);
  EXPECT_EQ(seen, std::vector<int>(8, 42));
}

}  // namespace
