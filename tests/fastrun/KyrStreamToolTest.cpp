/*
 * Checks how a stream tool fills, compares, interprets, copies and files a buffer holding one
 * parameter block. Most tests start from KyrFastRunTestFill, which writes the same 51-byte block
 * for the same options, so the byte offsets expected in one test hold in the others. The offsets
 * follow from the layout: a field is a kind byte followed by its value, low byte first, and the
 * caller's fields start at byte 32 after the block and control headers. A changed option therefore
 * shows up as the offset of its first changed byte. The null-report test uses a counter shared by
 * the whole process and resets it before and after.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrFastRunParameters.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxnull.h"
#include "KyrStreamTool.h"

namespace {

// Only for a tool that holds a buffer: the pointer is followed unchecked, and GetBuffer() is null
// on a tool without one.
const std::vector<uint8_t>& Bytes(const KyrStreamTool& tool) {
  return tool.GetBuffer()->GetImpl()->GetBytes();
}

// Puts the value together low byte first, whatever the byte order of the machine: 2c 00 00 00
// gives 44. The four bytes from at on must lie inside the vector.
uint32_t U32At(const std::vector<uint8_t>& bytes, std::size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
  return v;
}

// One changed option and the first byte of the buffer that it changes.
struct ChangedOption {
  const char* name;
  void (*change)(KyrFastRunTestOptions&);
  uint32_t firstDifferentByte;
};

void PrintTo(const ChangedOption& row, std::ostream* os) { *os << row.name; }

class KyrStreamToolChangedOptionTest : public ::testing::TestWithParam<ChangedOption> {};

}  // namespace

TEST(KyrStreamToolTest, SameOptions_BuffersIdenticalWithEveryByteInCommon) {
  KyrStreamTool a;
  KyrStreamTool b;
  KyrFastRunTestFill(a, {});
  KyrFastRunTestFill(b, {});
  EXPECT_EQ(a.GetLength(), kKyrFastRunTestBlockLength);
  EXPECT_EQ(KyrStreamTool::BuffersAreIdentical(a, b), 1);
  EXPECT_EQ(KyrStreamTool::GetNumberOfStartingEqualBytes(a, b), kKyrFastRunTestBlockLength);
}

// The count of equal leading bytes is the offset of the first changed byte: it points at the
// option that changed, which is what the fast-run traces show.
TEST_P(KyrStreamToolChangedOptionTest, OneOptionChanged_BuffersDifferAtThatOption) {
  KyrFastRunTestOptions changed;
  GetParam().change(changed);
  KyrStreamTool before;
  KyrStreamTool after;
  KyrFastRunTestFill(before, {});
  KyrFastRunTestFill(after, changed);
  // Compared in both orders here and below, since neither the answer nor the count may depend on
  // which buffer comes first.
  EXPECT_EQ(KyrStreamTool::BuffersAreIdentical(before, after), 0);
  EXPECT_EQ(KyrStreamTool::BuffersAreIdentical(after, before), 0);
  EXPECT_EQ(KyrStreamTool::GetNumberOfStartingEqualBytes(before, after),
            GetParam().firstDifferentByte);
  EXPECT_EQ(KyrStreamTool::GetNumberOfStartingEqualBytes(after, before),
            GetParam().firstDifferentByte);
}

// The count value takes bytes 36 to 39. Adding 0x10000 leaves its two low bytes alone and changes
// the third, hence 38. The tolerance value takes bytes 41 to 48; its last byte is 3f for both
// numbers, while the one before goes from 50 to 60 (hex), hence 47. The flag is the last byte of
// the block, 50.
INSTANTIATE_TEST_SUITE_P(
    Options, KyrStreamToolChangedOptionTest,
    ::testing::Values(
        ChangedOption{"mode", [](KyrFastRunTestOptions& o) { o.mode = 4; }, 33},
        ChangedOption{"countHighByte", [](KyrFastRunTestOptions& o) { o.count = 100 + 0x10000; },
                      38},
        // 1e-3 and 2e-3 differ only in the exponent, held by the last bytes of the double.
        ChangedOption{"tolerance", [](KyrFastRunTestOptions& o) { o.tolerance = 2e-3; }, 47},
        ChangedOption{"flag", [](KyrFastRunTestOptions& o) { o.flag = 0; }, 50}),
    [](const ::testing::TestParamInfo<ChangedOption>& info) { return info.param.name; });

TEST(KyrStreamToolTest, ExtraCallerData_BuffersDifferFromTheBlockLength) {
  struct Writer {
    static void Write(KyrOrxStream& stream, void* data) {
      KyrFastRunTestWriteOptions(stream, data);
      // A short takes 3 bytes, one of kind and two of value, so the block length rises from 44 to
      // 47 and the buffers differ long before the added field itself.
      stream.WriteShort(0, "");
    }
  };
  KyrFastRunTestOptions options;
  KyrStreamTool plain;
  KyrStreamTool longer;
  KyrFastRunTestFill(plain, options);
  longer.CreateBufferForWriteAndRead(512);
  longer.FillBuffer(&Writer::Write, &options);
  EXPECT_EQ(KyrStreamTool::BuffersAreIdentical(plain, longer), 0);
  // The block's length word (bytes 3 to 6) is the first to differ.
  EXPECT_EQ(KyrStreamTool::GetNumberOfStartingEqualBytes(plain, longer), 3u);
}

TEST(KyrStreamToolTest, MissingBuffer_NeverIdenticalAndNoByteInCommon) {
  KyrStreamTool none;
  KyrStreamTool otherNone;
  KyrStreamTool filled;
  KyrFastRunTestFill(filled, {});
  // Two tools without a buffer do not count as identical either, so a result of 0 does not prove
  // that two blocks hold different parameters.
  EXPECT_EQ(KyrStreamTool::BuffersAreIdentical(none, otherNone), 0);
  EXPECT_EQ(KyrStreamTool::BuffersAreIdentical(none, filled), 0);
  EXPECT_EQ(KyrStreamTool::BuffersAreIdentical(filled, none), 0);
  EXPECT_EQ(KyrStreamTool::GetNumberOfStartingEqualBytes(none, filled), 0u);
  EXPECT_EQ(KyrStreamTool::GetNumberOfStartingEqualBytes(filled, none), 0u);
  EXPECT_EQ(none.GetLength(), 0u);
  EXPECT_EQ(none.GetBufferType(), 0);
}

// The parameter block's header: what equal software writes before any caller data.
TEST(KyrStreamToolTest, ParameterBlock_ByteLayout) {
  KyrStreamTool tool;
  KyrFastRunTestFill(tool, {});
  const std::vector<uint8_t>& bytes = Bytes(tool);
  ASSERT_EQ(bytes.size(), kKyrFastRunTestBlockLength);
  // Taken from the function and not written as a number, so the test still holds when the format
  // version moves on.
  const uint32_t version = static_cast<uint32_t>(KyrOrxStreamVersionOfKyrPartSaved());
  struct Field {
    const char* what;
    std::size_t kindAt;
    char kind;
    std::size_t valueAt;
    uint32_t value;  // the 16-bit or 32-bit value at valueAt
    int width;
  };
  // A length counts only the bytes after its own length word: 51 - 7 = 44 for the block, and 10
  // for the control part, whose two 'u' fields take 5 bytes each.
  const Field fields[] = {
      {"block header version", 0, '{', 1, 1, 2},
      {"block length", 0, '{', 3, static_cast<uint32_t>(kKyrFastRunTestBlockLength - 7), 4},
      {"block version", 7, 'h', 8, 1, 2},
      {"stream format version", 10, 'l', 11, version, 4},
      {"control header version", 15, '{', 16, 1, 2},
      {"control length", 15, '{', 18, 10, 4},
      {"control options", 22, 'u', 23, 0, 4},
      {"control compact options", 27, 'u', 28, 0, 4},
      {"first caller field", 32, 'h', 33, 3, 2},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.what);
    EXPECT_EQ(bytes[f.kindAt], static_cast<uint8_t>(f.kind));
    // A 2-byte value must not be read through U32At, which would take in the kind byte of the next
    // field.
    const uint32_t value =
        f.width == 2 ? static_cast<uint32_t>(bytes[f.valueAt] | (bytes[f.valueAt + 1] << 8))
                     : U32At(bytes, f.valueAt);
    EXPECT_EQ(value, f.value);
  }
}

TEST(KyrStreamToolTest, InterpretBuffer_ReadsOptionsWithTheRecordedVersionThenRestores) {
  // Mode and count differ from the defaults 3 and 100 that Seen starts with, so the values found
  // below must come from the buffer.
  KyrFastRunTestOptions written{7, -5, 0.25, 0};
  KyrStreamTool tool;
  KyrFastRunTestFill(tool, written);
  const int levelBefore = tool.GetBuffer()->GetLevel();
  struct Seen {
    KyrFastRunTestOptions options;
    int level = -1;
  } seen;
  struct Reader {
    static void Read(KyrOrxStream& stream, void* data) {
      auto& s = *static_cast<Seen*>(data);
      s.level = stream.GetLevel();
      KyrFastRunTestReadOptions(stream, &s.options);
    }
  };
  tool.InterpretBuffer(&Reader::Read, &seen);
  // The level changes only for the length of the callback: inside it the stream has the version
  // recorded in the block, afterwards the level it had before.
  EXPECT_EQ(seen.level, KyrOrxStreamVersionOfKyrPartSaved());
  EXPECT_EQ(tool.GetBuffer()->GetLevel(), levelBefore);
  EXPECT_EQ(seen.options.mode, 7);
  EXPECT_EQ(seen.options.count, -5);
  EXPECT_EQ(seen.options.tolerance, 0.25);
  EXPECT_EQ(seen.options.flag, 0);
  // Reading twice starts again from the first byte.
  Seen again;
  tool.InterpretBuffer(&Reader::Read, &again);
  EXPECT_EQ(again.options.count, -5);
}

TEST(KyrStreamToolTest, MissingBufferOrFunction_NullReportAndNothingDone) {
  // The count of null reports is global, so it starts from zero here and is cleared again at the
  // end for the tests that follow.
  KyrOrxnullHooks::Reset();
  KyrFastRunTestOptions options;
  KyrStreamTool none;
  none.FillBuffer(&KyrFastRunTestWriteOptions, &options);
  none.InterpretBuffer(&KyrFastRunTestReadOptions, &options);
  // One report for each call without a buffer; the two calls with a null function below bring the
  // count to 4.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(none.GetBuffer(), nullptr);
  KyrStreamTool empty;
  empty.CreateBufferForWriteAndRead(16);
  empty.FillBuffer(nullptr, &options);
  empty.InterpretBuffer(nullptr, &options);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
  // With a null function not even the block header is written, so the buffer stays empty.
  EXPECT_EQ(empty.GetLength(), 0u);
  KyrOrxnullHooks::Reset();
}

TEST(KyrStreamToolTest, CreateBuffer_ReplacesTheBufferHeld) {
  KyrStreamTool tool;
  KyrFastRunTestFill(tool, {});
  // The tool is filled first, so a length of 0 shows that the old block went with the old buffer.
  tool.CreateBufferForWriteAndRead(8);
  EXPECT_EQ(tool.GetBufferType(), KyrStreamTool::kMemoryType);
  EXPECT_EQ(tool.GetLength(), 0u);
}

// Copy out and in: the destination holds the length and the raw bytes, and the copy read back
// is identical to the original, with the fields around it untouched.
TEST(KyrStreamToolTest, CopyOutAndIn_IdenticalBufferAndStreamGoesOn) {
  KyrStreamTool original;
  KyrFastRunTestFill(original, {});
  KyrOrxStream out;
  out.WriteLong(11, "");
  original.WriteBufferToDestination(out);
  out.WriteLong(22, "");
  const std::vector<uint8_t> bytes = out.GetImpl()->GetBytes();
  // 66 bytes: the long 11 (5), the length as a 'u' field (5), the block (51) and the long 22 (5).
  ASSERT_EQ(bytes.size(), 5 + 5 + kKyrFastRunTestBlockLength + 5);
  EXPECT_EQ(bytes[5], 'u');
  EXPECT_EQ(U32At(bytes, 6), kKyrFastRunTestBlockLength);
  // The block follows the length as raw bytes 10 to 60 with no kind byte of its own; reading back
  // therefore relies on the length alone to find where the next field starts.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 10, bytes.begin() + 10 + 51), Bytes(original));

  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  int32_t before = 0;
  int32_t after = 0;
  in.ReadLong(before, "");
  KyrStreamTool copy;
  copy.ReadBufferFromSource(in);
  in.ReadLong(after, "");
  EXPECT_EQ(before, 11);
  EXPECT_EQ(after, 22);
  EXPECT_EQ(copy.GetBufferType(), KyrStreamTool::kMemoryType);
  EXPECT_EQ(KyrStreamTool::BuffersAreIdentical(original, copy), 1);
  KyrFastRunTestOptions read;
  // Cleared so that the 100 expected below can only come from the copied buffer and not from the
  // default.
  read.count = 0;
  copy.InterpretBuffer(&KyrFastRunTestReadOptions, &read);
  EXPECT_EQ(read.count, 100);
}

TEST(KyrStreamToolTest, CopyOutWithoutBuffer_LengthZeroReadsBackWithoutBuffer) {
  KyrStreamTool none;
  KyrOrxStream out;
  none.WriteBufferToDestination(out);
  const std::vector<uint8_t> bytes = out.GetImpl()->GetBytes();
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'u', 0, 0, 0, 0}));
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrStreamTool copy;
  // Filled beforehand so that the null buffer below shows that a length of zero drops the one
  // held.
  KyrFastRunTestFill(copy, {});
  copy.ReadBufferFromSource(in);
  EXPECT_EQ(copy.GetBuffer(), nullptr);
}

// A length read from a stream sizes the buffer made for it: it is checked against the bytes
// left before anything is made.
TEST(KyrStreamToolTest, LengthBeyondTheBytesLeft_EndOfDataAndNoBuffer) {
  KyrOrxStream out;
  // Claims 2147483647 bytes while only two follow, the kind byte and value of the next field.
  out.WriteULong(0x7fffffffu, "");
  out.WriteUChar(1, "");
  const std::vector<uint8_t> bytes = out.GetImpl()->GetBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrStreamTool tool;
  KyrFastRunTestFill(tool, {});
  try {
    tool.ReadBufferFromSource(in);
    FAIL() << "no error";
  } catch (const KyrOrxStreamError& error) {
    EXPECT_EQ(error.GetNumber(), KyrOrxStreamError::kEndOfData);
  }
  // The tool held a filled buffer before the call; the failed read leaves it with none, not with
  // the old one.
  EXPECT_EQ(tool.GetBuffer(), nullptr);
}

TEST(KyrStreamToolTest, FileBuffers_WrittenOnDeletionAndReadBack) {
  // The process id keeps test processes running at the same time from sharing the file.
  const std::string path =
      ::testing::TempDir() + "/kyr_stream_tool_" + std::to_string(::getpid()) + ".bin";
  KyrFastRunTestOptions written{9, 123456, 0.5, 1};
  {
    // The file is written when the writer is destroyed, so this scope must end before the reader
    // opens the path.
    KyrStreamTool writer;
    writer.CreateBufferForFileWriting(path.c_str());
    EXPECT_EQ(writer.GetBufferType(), KyrStreamTool::kFileWritingType);
    writer.FillBuffer(&KyrFastRunTestWriteOptions, &written);
  }
  KyrStreamTool reader;
  reader.CreateBufferForFileReading(path.c_str());
  EXPECT_EQ(reader.GetBufferType(), KyrStreamTool::kFileReadingType);
  KyrStreamTool inMemory;
  KyrFastRunTestFill(inMemory, written);
  // The comparison looks at the bytes and not at the buffer type: a file buffer can equal one in
  // memory.
  EXPECT_EQ(KyrStreamTool::BuffersAreIdentical(reader, inMemory), 1);
  KyrFastRunTestOptions read{};
  reader.InterpretBuffer(&KyrFastRunTestReadOptions, &read);
  EXPECT_EQ(read.count, 123456);
  std::remove(path.c_str());

  KyrStreamTool missing;
  // The file has just been removed, so opening it throws, and the tool is left without a buffer.
  EXPECT_THROW(missing.CreateBufferForFileReading(path.c_str()), KyrOrxStreamError);
  EXPECT_EQ(missing.GetBuffer(), nullptr);
}
