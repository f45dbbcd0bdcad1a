/*
 * Pins the exact byte format of the math stream and its behaviour on bad input. A field starts
 * with a kind byte, followed by its value with the low byte first; arrays put a 32-bit count
 * before their elements. The tests write with one stream, then hand the bytes, or hand-made ones,
 * to another that was started for reading, and compare values, field traces and error numbers.
 * Header blocks wrap fields in a version and a length, which lets a reader skip what it does not
 * know. A stream must be started for writing or for reading before its fields are used, and it
 * refuses calls of the other direction.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxStreamError.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Turns a raised stream error into its number so that it can be compared in one line. A run that
// raises nothing gives 0, and an exception of another type passes through and fails the test.
int ErrorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const KyrOrxStreamError& e) {
    return e.GetNumber();
  }
  return 0;
}

// One primitive: how it is written, read back and checked, and its exact bytes (kind first).
struct PrimitiveCase {
  const char* name;
  std::function<void(KyrMathStreamImpl&)> write;
  std::function<void(KyrMathStreamImpl&)> readAndCheck;
  // The whole field with its kind byte, so it serves both as the expected output and as the input
  // to read.
  Bytes bytes;
};

void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, WrittenBytes_AreLittleEndianAndReadBackEqual) {
  const PrimitiveCase& c = GetParam();
  KyrMathStreamImpl out;
  out.StartWriting();
  std::vector<KyrStreamFieldTrace> trace;
  out.SetFieldTrace(&trace);
  c.write(out);
  EXPECT_EQ(out.GetBytes(), c.bytes);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].kind, static_cast<char>(c.bytes[0]));
  // The trace keeps the kind apart from the value: for the Short row the field is 'h', 0xfe, 0xff,
  // and the traced bytes are 0xfe, 0xff.
  EXPECT_EQ(trace[0].bytes, Bytes(c.bytes.begin() + 1, c.bytes.end()));

  KyrMathStreamImpl in;
  in.StartReading(c.bytes.data(), c.bytes.size());
  std::vector<KyrStreamFieldTrace> readTrace;
  in.SetFieldTrace(&readTrace);
  c.readAndCheck(in);
  // Nothing may be left over, or the next field of a real stream would be read from the wrong
  // place.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  ASSERT_EQ(readTrace.size(), 1u);
  EXPECT_EQ(readTrace[0].label, trace[0].label);
  EXPECT_EQ(readTrace[0].bytes, trace[0].bytes);
}

TEST_P(PrimitiveTest, EveryCutOfTheField_RaisesEndOfData) {
  const PrimitiveCase& c = GetParam();
  // Starts at 0, so a missing kind byte is covered as well as a value cut short. The Short row of
  // 3 bytes is tried with 0, 1 and 2.
  for (std::size_t size = 0; size < c.bytes.size(); ++size) {
    KyrMathStreamImpl in;
    in.StartReading(c.bytes.data(), size);
    // The checks inside readAndCheck are not reached here, because the read before them raises the
    // error.
    EXPECT_EQ(ErrorOf([&] { c.readAndCheck(in); }), KyrOrxStreamError::kEndOfData)
        << "cut at " << size;
  }
}

const short kShorts[3] = {1, -2, 0x1234};
const uint32_t kULongs[2] = {0xdeadbeef, 7};

INSTANTIATE_TEST_SUITE_P(
    KyrMathStreamImpl, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"Short", [](KyrMathStreamImpl& s) { s.WriteShort(-2, "S"); },
                      [](KyrMathStreamImpl& s) {
                        // -2 is 0xfffe in 16 bits, hence 0xfe before 0xff in the expected bytes.
                        short v = 0;
                        s.ReadShort(v, "S");
                        EXPECT_EQ(v, -2);
                      },
                      {'h', 0xfe, 0xff}},
        PrimitiveCase{"Long", [](KyrMathStreamImpl& s) { s.WriteLong(-0x12345678, "L"); },
                      [](KyrMathStreamImpl& s) {
                        // -0x12345678 is 0xedcba988 in two's complement, which gives 88 a9 cb ed
                        // with the low byte first.
                        int32_t v = 0;
                        s.ReadLong(v, "L");
                        EXPECT_EQ(v, -0x12345678);
                      },
                      {'l', 0x88, 0xa9, 0xcb, 0xed}},
        PrimitiveCase{"ULong", [](KyrMathStreamImpl& s) { s.WriteULong(0x80000001u, "U"); },
                      [](KyrMathStreamImpl& s) {
                        uint32_t v = 0;
                        s.ReadULong(v, "U");
                        EXPECT_EQ(v, 0x80000001u);
                      },
                      {'u', 0x01, 0x00, 0x00, 0x80}},
        PrimitiveCase{"UChar", [](KyrMathStreamImpl& s) { s.WriteUChar(0xa5, "C"); },
                      [](KyrMathStreamImpl& s) {
                        unsigned char v = 0;
                        s.ReadUChar(v, "C");
                        EXPECT_EQ(v, 0xa5);
                      },
                      {'c', 0xa5}},
        PrimitiveCase{"Boolean", [](KyrMathStreamImpl& s) { s.WriteBoolean(true, "B"); },
                      [](KyrMathStreamImpl& s) {
                        bool v = false;
                        s.ReadBoolean(v, "B");
                        EXPECT_TRUE(v);
                      },
                      {'b', 0x01}},
        PrimitiveCase{"Double", [](KyrMathStreamImpl& s) { s.WriteDouble(1.5, "D"); },
                      [](KyrMathStreamImpl& s) {
                        // 1.5 is 0x3ff8000000000000 as an IEEE double, so six zero bytes come
                        // before 0xf8 and 0x3f.
                        double v = 0;
                        s.ReadDouble(v, "D");
                        EXPECT_EQ(v, 1.5);
                      },
                      {'d', 0, 0, 0, 0, 0, 0, 0xf8, 0x3f}},
        PrimitiveCase{"ShortArray",
                      [](KyrMathStreamImpl& s) { s.WriteShortArray(kShorts, 3, "A"); },
                      [](KyrMathStreamImpl& s) {
                        // The elements carry no kind bytes of their own: three shorts take 1 + 4 +
                        // 6 = 11 bytes.
                        short v[3] = {};
                        s.ReadShortArray(v, 3, "A");
                        EXPECT_EQ(v[0], 1);
                        EXPECT_EQ(v[1], -2);
                        EXPECT_EQ(v[2], 0x1234);
                      },
                      {'H', 3, 0, 0, 0, 1, 0, 0xfe, 0xff, 0x34, 0x12}},
        PrimitiveCase{"ULongArray",
                      [](KyrMathStreamImpl& s) { s.WriteULongArray(kULongs, 2, "A"); },
                      [](KyrMathStreamImpl& s) {
                        uint32_t v[2] = {};
                        s.ReadULongArray(v, 2, "A");
                        EXPECT_EQ(v[0], 0xdeadbeefu);
                        EXPECT_EQ(v[1], 7u);
                      },
                      {'U', 2, 0, 0, 0, 0xef, 0xbe, 0xad, 0xde, 7, 0, 0, 0}},
        PrimitiveCase{"EmptyBox", [](KyrMathStreamImpl& s) { s.WriteBox(KyrMathBox(), "X"); },
                      [](KyrMathStreamImpl& s) {
                        // Starts as a box that is not empty, so the check below holds only if the
                        // read really changed it.
                        KyrMathBox b(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
                        s.ReadBox(b, "X");
                        EXPECT_TRUE(b.IsEmpty());
                      },
                      [] {
                        // The byte after the kind marks the box as empty. The 48 bytes for the
                        // corners are still written, as zeros, so an empty box takes as much space
                        // as a full one.
                        Bytes b{'x', 1};
                        b.resize(2 + 48, 0);
                        return b;
                      }()}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return info.param.name; });

TEST(KyrMathStreamImpl, Arrays_SameBytesAndTraceWhateverTheRoomLeft) {
  // An array field goes in one step when it is short and fits the room left, else part by
  // part; both ways give the same bytes and the same trace entry, the field after it follows.
  for (const int count : {0, 1, 3, 63, 127}) {
    // A room of 0 or 1 cannot hold even the kind and count of an array, while 4096 holds
    // everything: at count 127 the fields take 259 + 513 + 2 = 774 bytes.
    for (const int room : {0, 1, 1 << 12}) {
      SCOPED_TRACE("count " + std::to_string(count) + " room " + std::to_string(room));
      std::vector<short> shorts(static_cast<std::size_t>(count));
      std::vector<uint32_t> longs(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) {
        // Gives values of both signs with differing high and low bytes. From i = 110 on, the
        // product drops below -32768 and the cast wraps it: -32993 becomes 32543.
        shorts[i] = static_cast<short>(-300 * i + 7);
        // The first element is 0x01020304, whose four bytes all differ, so a wrong byte order
        // cannot go unnoticed.
        longs[i] = 0x01020304u * static_cast<uint32_t>(i + 1);
      }
      // One byte is enough for the count because the largest one tried is 127; the three bytes
      // above it are zero.
      Bytes expectShorts = {'H', static_cast<uint8_t>(count), 0, 0, 0};
      for (short v : shorts) {
        expectShorts.push_back(static_cast<uint8_t>(v));
        // Made unsigned before the shift so that the high byte is taken from the plain bit
        // pattern: -293 is 0xfedb and gives 0xdb, then 0xfe.
        expectShorts.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
      }
      Bytes expectLongs = {'U', static_cast<uint8_t>(count), 0, 0, 0};
      for (uint32_t v : longs) {
        for (int b = 0; b < 4; ++b) expectLongs.push_back(static_cast<uint8_t>(v >> (8 * b)));
      }
      KyrMathStreamImpl s;
      std::vector<KyrStreamFieldTrace> trace;
      s.StartWriting();
      s.ReserveBytes(static_cast<uint64_t>(room));
      s.SetFieldTrace(&trace);
      s.WriteShortArray(shorts.data(), count, "S");
      s.WriteULongArray(longs.data(), count, "L");
      s.WriteUChar(9, "After");
      // Detaches the trace while both objects are alive; it is declared after the stream and is
      // therefore destroyed first.
      s.SetFieldTrace(nullptr);
      Bytes expected = expectShorts;
      expected.insert(expected.end(), expectLongs.begin(), expectLongs.end());
      expected.push_back('c');
      expected.push_back(9);
      EXPECT_EQ(s.GetBytes(), expected);
      ASSERT_EQ(trace.size(), 3u);
      EXPECT_EQ(trace[0].label, "S");
      EXPECT_EQ(trace[0].kind, 'H');
      EXPECT_EQ(trace[0].bytes, Bytes(expectShorts.begin() + 1, expectShorts.end()));
      EXPECT_EQ(trace[1].kind, 'U');
      EXPECT_EQ(trace[1].bytes, Bytes(expectLongs.begin() + 1, expectLongs.end()));
      EXPECT_EQ(trace[2].bytes, Bytes{9});
    }
  }
}

TEST(KyrMathStreamImpl, Box_RoundTripsCorners) {
  KyrMathStreamImpl out;
  out.StartWriting();
  const KyrMathBox box(KyrMathPoint(-1, 2, -3), KyrMathPoint(4, -5, 6));
  out.WriteBox(box, "Box3D");
  KyrMathStreamImpl in;
  in.StartReading(out.GetBytes().data(), out.GetBytes().size());
  KyrMathBox read;
  in.ReadBox(read, "Box3D");
  // A default box is empty, so this also shows that the read replaced the initial state.
  EXPECT_FALSE(read.IsEmpty());
  EXPECT_TRUE(read == box);
}

TEST(KyrMathStreamImpl, ReadOfAnotherKind_RaisesKindMismatchAndLeavesTheField) {
  KyrMathStreamImpl out;
  out.StartWriting();
  out.WriteLong(5, "N");
  KyrMathStreamImpl in;
  in.StartReading(out.GetBytes().data(), out.GetBytes().size());
  short s = 0;
  // The kind is checked before anything is consumed. The position stays on the kind byte, which is
  // why the ReadLong below still gets the whole field.
  EXPECT_EQ(ErrorOf([&] { in.ReadShort(s, "N"); }), KyrOrxStreamError::kKindMismatch);
  int32_t l = 0;
  in.ReadLong(l, "N");
  EXPECT_EQ(l, 5);
}

TEST(KyrMathStreamImpl, DamagedValues_AreRejected) {
  // A boolean, a box emptiness or a surface-limits emptiness other than 0 or 1 is not a field
  // this stream writes; array counts that differ from the reader's or exceed the buffer too.
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<void(KyrMathStreamImpl&)> read;
    int error;
  };
  // In the second row the data holds 2 elements and the reader asks for 3. In the third the stored
  // count and the one asked for are both -1, so comparing them is not enough and a negative count
  // has to be refused by itself. In the last both are 0x7fffffff, and the error comes from the
  // data running out.
  const std::vector<Case> cases = {
      {"Boolean2", {'b', 2}, [](KyrMathStreamImpl& s) { bool v; s.ReadBoolean(v, ""); },
       KyrOrxStreamError::kKindMismatch},
      {"ArrayCountOther", {'H', 2, 0, 0, 0, 1, 0, 2, 0},
       [](KyrMathStreamImpl& s) { short v[3]; s.ReadShortArray(v, 3, ""); },
       KyrOrxStreamError::kCountOutOfRange},
      {"ArrayNegativeAsked", {'H', 0xff, 0xff, 0xff, 0xff},
       [](KyrMathStreamImpl& s) { s.ReadShortArray(nullptr, -1, ""); },
       KyrOrxStreamError::kCountOutOfRange},
      {"ArrayHugeCount", {'U', 0xff, 0xff, 0xff, 0x7f, 1, 2, 3, 4},
       [](KyrMathStreamImpl& s) {
         // Far smaller than the count asked for. The four bytes that follow the count make up one
         // element at most, so the read must fail before the size of this buffer matters.
         std::vector<uint32_t> v(4);
         s.ReadULongArray(v.data(), 0x7fffffff, "");
       },
       KyrOrxStreamError::kEndOfData},
  };
  for (const Case& c : cases) {
    KyrMathStreamImpl in;
    in.StartReading(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(ErrorOf([&] { c.read(in); }), c.error) << c.name;
  }
}

TEST(KyrMathStreamImpl, SurLimitsField_RoundTripsWithPatches) {
  KyrMathStreamImpl out;
  out.StartWriting();
  const int32_t patches[4] = {1, 2, 3, 4};
  out.WriteSurLimitsField(0.5, -1, 2, 3.25, false, patches, "SurLimits");
  // Kind, emptiness byte, four doubles and four 32-bit patch numbers: 50 bytes.
  EXPECT_EQ(out.GetBytes().size(), 1u + 1 + 32 + 16);
  KyrMathStreamImpl in;
  in.StartReading(out.GetBytes().data(), out.GetBytes().size());
  double u0, v0, u1, v1;
  // Set to the opposite of what was written, so a read that left it alone would show.
  bool empty = true;
  int32_t p[4] = {};
  in.ReadSurLimitsField(u0, v0, u1, v1, empty, p, "SurLimits");
  EXPECT_FALSE(empty);
  EXPECT_EQ(u0, 0.5);
  EXPECT_EQ(v0, -1);
  EXPECT_EQ(u1, 2);
  EXPECT_EQ(v1, 3.25);
  EXPECT_EQ(p[3], 4);
}

TEST(KyrMathStreamImpl, HeaderBlock_SkipsWhatTheReaderLeavesAndBoundsItsReads) {
  KyrMathStreamImpl out;
  out.StartWriting();
  out.OpenWriteStreamHeader(3);
  out.WriteLong(11, "Known");
  out.WriteDouble(2.5, "AddedLater");
  out.CloseWriteStreamHeader();
  out.WriteShort(7, "After");
  const Bytes bytes = out.GetBytes();
  // '{', version 3, length 5 + 9.
  ASSERT_GE(bytes.size(), 7u);
  // The version takes two bytes and the length four. The length counts the content only, without
  // these 7 leading bytes, and it is known only once the fields of the block have been written.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 7), (Bytes{'{', 3, 0, 14, 0, 0, 0}));

  KyrMathStreamImpl in;
  in.StartReading(bytes.data(), bytes.size());
  // The reader asks with version 2 although the block was written with 3. That is no error, and
  // the mark tells which version was stored.
  KyrStreamHeaderMark mark = in.OpenReadStreamHeader(2);
  EXPECT_EQ(mark.version, 3);
  // While a block is open the count stops at its end, so the 3 bytes of the field after it are
  // left out.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 14u);
  int32_t known = 0;
  in.ReadLong(known, "Known");
  EXPECT_EQ(known, 11);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 9u);
  // Moves past the 9 bytes of the double that was not read. Without this the next read would meet
  // the kind 'd' instead of 'h'.
  in.CloseReadStreamHeader(mark);
  short after = 0;
  in.ReadShort(after, "After");
  EXPECT_EQ(after, 7);

  // Inside the block, a read past its end fails even though the buffer holds more.
  KyrMathStreamImpl bounded;
  bounded.StartReading(bytes.data(), bytes.size());
  mark = bounded.OpenReadStreamHeader(3);
  int32_t l;
  double d;
  bounded.ReadLong(l, "Known");
  // Uses up the last of the 14 bytes, leaving the position exactly at the end of the block.
  bounded.ReadDouble(d, "AddedLater");
  short s;
  EXPECT_EQ(ErrorOf([&] { bounded.ReadShort(s, "After"); }), KyrOrxStreamError::kEndOfData);
}

TEST(KyrMathStreamImpl, HeaderBlockLongerThanTheData_RaisesRecordOverrun) {
  // The header announces 9 bytes of content but 2 follow, and opening the block already fails,
  // before any field is read.
  const Bytes bytes = {'{', 1, 0, 9, 0, 0, 0, 'c', 1};
  KyrMathStreamImpl in;
  in.StartReading(bytes.data(), bytes.size());
  EXPECT_EQ(ErrorOf([&] { in.OpenReadStreamHeader(1); }), KyrOrxStreamError::kRecordOverrun);
}

TEST(KyrMathStreamImpl, UnbalancedHeaderCalls_RaiseMisuse) {
  KyrMathStreamImpl out;
  out.StartWriting();
  EXPECT_EQ(ErrorOf([&] { out.CloseWriteStreamHeader(); }), KyrOrxStreamError::kMisuse);
  KyrMathStreamImpl in;
  const Bytes bytes = {'c', 1};
  in.StartReading(bytes.data(), bytes.size());
  // A mark built by hand does not replace the open call: the stream itself knows that no block is
  // open.
  EXPECT_EQ(ErrorOf([&] { in.CloseReadStreamHeader(KyrStreamHeaderMark{1, 2}); }),
            KyrOrxStreamError::kMisuse);
  unsigned char c;
  EXPECT_EQ(ErrorOf([&] { in.WriteUChar(1, "x"); }), KyrOrxStreamError::kMisuse);
  EXPECT_EQ(ErrorOf([&] { out.ReadUChar(c, "x"); }), KyrOrxStreamError::kMisuse);
}

TEST(KyrMathStreamImpl, CSVOptions_AreOffUntilSetAndIgnoreNumbersOutOfRange) {
  KyrMathStreamImpl s;
  EXPECT_FALSE(s.IsCSVActivated(5));
  s.SetCSVActivated(5, true);
  // The number 40 is out of range and is dropped without an error, so asking for it below still
  // answers false.
  s.SetCSVActivated(40, true);
  EXPECT_TRUE(s.IsCSVActivated(5));
  EXPECT_FALSE(s.IsCSVActivated(4));
  EXPECT_FALSE(s.IsCSVActivated(40));
  EXPECT_FALSE(s.IsCSVActivated(-1));
}

}  // namespace
