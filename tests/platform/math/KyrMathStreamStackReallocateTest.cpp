/*
 * Checks the one-shot trace of stream buffer growth: once armed, it must fire at the first write
 * that outgrows the buffer, write one report and disarm itself. The armed state and the output
 * pointer are static, so they are shared by all streams and outlive each test. The fixture
 * therefore attaches its own output before a test, then disarms and detaches it afterwards. The
 * tests arm the trace, write two-byte characters and read the text collected in the output.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "KyrMathStreamImpl.h"
#include "KyrMathStreamStackReallocate.h"
#include "KyrOrxOutput.h"

namespace {

// Counts the non-overlapping occurrences of `part` in `text`.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// A writing stream with room for `room` bytes and the trace going to a string.
class KyrMathStreamStackReallocateTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrMathStreamStackReallocate::SetOutput(&out_); }
  // The output must be detached before the fixture goes away, or the static pointer would still
  // refer to the destroyed `out_`.
  void TearDown() override {
    KyrMathStreamStackReallocate::DeactivateStackReallocateDump();
    KyrMathStreamStackReallocate::SetOutput(nullptr);
  }
  /// Writes `count` unsigned chars (2 bytes each: kind and value).
  void WriteChars(int count) {
    for (int i = 0; i < count; ++i) stream_.WriteUChar(static_cast<unsigned char>(i), "");
  }

  KyrOrxOutput out_;
  KyrMathStreamImpl stream_;
};

TEST_F(KyrMathStreamStackReallocateTest, ArmedAtRoomForNBytes_TracesTheWriteOfByteNPlusOneOnce) {
  constexpr int kRoom = 20;
  stream_.StartWriting();
  stream_.ReserveBytes(kRoom);
  KyrMathStreamStackReallocate::ActivateStackReallocateDumpForOneTime();
  EXPECT_TRUE(KyrMathStreamStackReallocate::IsStackReallocateDumpActive());

  // Ten characters of 2 bytes fill the 20 reserved bytes exactly, which needs no growth, so the
  // trace stays armed.
  WriteChars(kRoom / 2);
  EXPECT_EQ(stream_.GetLength(), static_cast<uint64_t>(kRoom));
  EXPECT_EQ(out_.GetText(), "");
  EXPECT_TRUE(KyrMathStreamStackReallocate::IsStackReallocateDumpActive());

  // The eleventh character needs 2 more bytes, yet the report says 21 and not 22: its first byte
  // alone already asks for the growth.
  WriteChars(1);
  const std::string trace = out_.GetText();
  EXPECT_EQ(Count(trace, "Stream buffer growth from 20 to 21 bytes"), 1) << trace;
  EXPECT_FALSE(KyrMathStreamStackReallocate::IsStackReallocateDumpActive());
  // The frames are named from the write that needed the room, not from the trace itself.
  EXPECT_NE(trace.find("KyrMathStreamImpl::PutBytes"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("ReportReallocation"), std::string::npos) << trace;

  WriteChars(200);
  EXPECT_EQ(out_.GetText(), trace);
}

TEST_F(KyrMathStreamStackReallocateTest, NotArmedOrDisarmed_GrowthWritesNothing) {
  stream_.StartWriting();
  WriteChars(100);
  EXPECT_EQ(out_.GetText(), "");

  KyrMathStreamStackReallocate::ActivateStackReallocateDumpForOneTime();
  // The return value tells whether the trace was armed, hence true first and false on the repeat.
  EXPECT_TRUE(KyrMathStreamStackReallocate::DeactivateStackReallocateDump());
  EXPECT_FALSE(KyrMathStreamStackReallocate::DeactivateStackReallocateDump());
  WriteChars(1000);
  EXPECT_EQ(out_.GetText(), "");
}

TEST_F(KyrMathStreamStackReallocateTest, ArmedTwiceBeforeGrowth_TracesOnce) {
  stream_.StartWriting();
  KyrMathStreamStackReallocate::ActivateStackReallocateDumpForOneTime();
  KyrMathStreamStackReallocate::ActivateStackReallocateDumpForOneTime();
  WriteChars(100);
  EXPECT_EQ(Count(out_.GetText(), "Stream buffer growth from 0 to 1 bytes"), 1);
  EXPECT_EQ(Count(out_.GetText(), "Stream buffer growth"), 1);
}

TEST_F(KyrMathStreamStackReallocateTest, ReserveBytes_RoomOnlyGrowsAndIsBounded) {
  stream_.StartWriting();
  stream_.ReserveBytes(64);
  // A smaller reservation must not shrink the room: 32 characters still fit in 64 bytes and the
  // 33rd asks for byte 65.
  stream_.ReserveBytes(8);
  KyrMathStreamStackReallocate::ActivateStackReallocateDumpForOneTime();
  WriteChars(32);
  EXPECT_EQ(out_.GetText(), "");
  WriteChars(1);
  EXPECT_EQ(Count(out_.GetText(), "Stream buffer growth from 64 to 65 bytes"), 1);

  KyrMathStreamImpl huge;
  huge.ReserveBytes(UINT64_MAX);
  KyrMathStreamStackReallocate::ActivateStackReallocateDumpForOneTime();
  huge.WriteUChar(1, "");
  EXPECT_TRUE(KyrMathStreamStackReallocate::IsStackReallocateDumpActive());
}

}  // namespace
