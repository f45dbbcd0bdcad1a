// The data pool's binary: entries of every kind and the sender's configuration written by one
// pool and read back by another; the byte layout of its start; refusals.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "KyrGMDataPool.h"
#include "KyrMProcRecordFields.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrUnicodeString.h"

namespace {

TEST(KyrGMDataPool, EveryKind_RoundTripsThroughTheBinary) {
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration(250);
  // The levels 250 and 120 make this a modified configuration, which is what sets the flag byte
  // checked below; a default one would write 0 and not travel.
  configuration->SetOrxLevel("MPlaneIsConfused", 120);
  KyrGMDataPool pool(nullptr, configuration);
  // The test gives up its reference while the pool still needs the configuration for CreateBinary,
  // so it relies on the pool holding a reference of its own.
  configuration->Release();
  ASSERT_EQ(pool.WriteString("text", KyrUnicodeString("hello")), 0);
  ASSERT_EQ(pool.WriteString("view", Nux::StringView("a view")), 0);
  Nux::BinaryWriter writer;
  writer.WriteUint32(77);
  ASSERT_EQ(pool.WriteData("data", writer), 0);
  // The zero in the middle shows that the size is carried along: handled as a C string, these
  // three bytes would end after the first.
  const char raw[] = {1, 0, 2};
  ASSERT_EQ(pool.WriteBinary("raw", Nux::Binary::Copy(raw, sizeof raw)), 0);
  KyrOrxStream stream;
  KyrMProcRecordFields::BeginRecord(stream);
  stream.WriteLong(-9, "value");
  ASSERT_EQ(pool.WriteStream("stream", stream), 0);

  const Nux::Binary binary = pool.CreateBinary();
  // Asserted first because the checks below read bytes 0 to 21 directly.
  ASSERT_GE(binary.GetSize(), 22u);
  // The start is a four-byte length, low byte first (0x11 = 17), followed by the 17 characters of
  // the magic text: 4 + 17 = 21 bytes, which puts the configuration flag at index 21. The explicit
  // 21 is needed because the literal contains zero bytes.
  EXPECT_EQ(std::string(binary.GetData(), 21), std::string("\x11\0\0\0FromKyrGMDataPool", 21));
  EXPECT_EQ(binary.GetData()[21], 1) << "a modified configuration travels";

  // The reading pool starts without a configuration, so the one found after Open can only come
  // from the binary.
  KyrGMDataPool back(nullptr, nullptr);
  ASSERT_EQ(back.Open(binary), 0);
  ASSERT_NE(back.GetConfig(), nullptr);
  EXPECT_EQ(back.GetConfig()->GetGeneralLevel(), 250);
  EXPECT_EQ(back.GetConfig()->GetOrxLevel("MPlaneIsConfused"), 120);
  KyrUnicodeString text;
  EXPECT_EQ(back.ReadString("text", text), 0);
  EXPECT_STREQ(text.CastToCharPtr(), "hello");
  Nux::StringView view;
  EXPECT_EQ(back.ReadStringView("view", view), 0);
  EXPECT_EQ(view, "a view");
  // The reader is handed over through a unique_ptr, so the caller owns it; the same holds for the
  // stream read further down.
  std::unique_ptr<Nux::BinaryReader> reader;
  ASSERT_EQ(back.ReadData("data", reader), 0);
  uint32_t number = 0;
  EXPECT_EQ(reader->ReadUint32(number), 0);
  EXPECT_EQ(number, 77u);
  Nux::Binary rawBack;
  ASSERT_EQ(back.ReadBinary("raw", rawBack), 0);
  ASSERT_EQ(rawBack.GetSize(), sizeof raw);
  EXPECT_EQ(std::memcmp(rawBack.GetData(), raw, sizeof raw), 0);
  std::unique_ptr<KyrOrxStream> streamBack;
  ASSERT_EQ(back.ReadStream("stream", streamBack), 0);
  int32_t value = 0;
  streamBack->ReadLong(value, "value");
  EXPECT_EQ(value, -9);
}

TEST(KyrGMDataPool, WritesAndReadsRefused) {
  KyrGMDataPool pool(nullptr, nullptr);
  EXPECT_EQ(pool.WriteString("key", KyrUnicodeString("first")), 0);
  // A duplicate key is refused rather than overwritten. Empty and null keys are refused too.
  EXPECT_EQ(pool.WriteString("key", KyrUnicodeString("second")), KYR_E_FAIL);
  EXPECT_EQ(pool.WriteString("", KyrUnicodeString("x")), KYR_E_FAIL);
  EXPECT_EQ(pool.WriteString(static_cast<const char*>(nullptr), KyrUnicodeString("x")), KYR_E_FAIL);
  KyrUnicodeString text;
  ASSERT_EQ(pool.ReadString("key", text), 0);
  EXPECT_STREQ(text.CastToCharPtr(), "first") << "the first entry stays";
  Nux::Binary binary;
  // The entry exists but was written as a string; asking for it as a binary fails just as an
  // absent key does.
  EXPECT_EQ(pool.ReadBinary("key", binary), KYR_E_FAIL) << "another kind";
  EXPECT_EQ(pool.ReadString("absent", text), KYR_E_FAIL);
  KyrOrxStream empty;
  // Writing an empty stream reports success, so a caller learns that nothing was stored only when
  // ReadStream fails.
  EXPECT_EQ(pool.WriteStream("empty", empty), 0);
  std::unique_ptr<KyrOrxStream> none;
  EXPECT_EQ(pool.ReadStream("empty", none), KYR_E_FAIL) << "an empty stream stores nothing";
  KyrListPtrKyrIOrxObject objects;
  // Writing objects has a code of its own, distinct from the KYR_E_FAIL that reading them gives.
  EXPECT_EQ(pool.WriteObject("objects", objects), KyrGMDataPool::kNotImplemented);
  EXPECT_EQ(pool.ReadObject("objects", objects), KYR_E_FAIL);
}

// The binary of `pool` ends with the configuration flag 0 (its byte 21 of 22), and a pool with
// a configuration of its own that opens it holds no configuration.
void ExpectFlagZeroOpensWithoutConfiguration(KyrGMDataPool& pool) {
  const Nux::Binary binary = pool.CreateBinary();
  // With no entries the binary is just the 21-byte start plus the flag. The assertion also guards
  // the access to byte 21, but it leaves only this helper, not the calling test.
  ASSERT_EQ(binary.GetSize(), 22u);
  EXPECT_EQ(binary.GetData()[21], 0);
  KyrSoftwareConfiguration* other = new KyrSoftwareConfiguration(100);
  // The opening pool is given a configuration on purpose: a null one afterwards proves that Open
  // removed it, not that it was never there.
  KyrGMDataPool back(nullptr, other);
  other->Release();
  ASSERT_EQ(back.Open(binary), 0);
  EXPECT_EQ(back.GetConfig(), nullptr);
}

TEST(KyrGMDataPool, DefaultConfiguration_FlagZeroOpensWithoutConfiguration) {
  // Built without a level, unlike the 250 used in the round trip, so it counts as unmodified and
  // is not written.
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrGMDataPool pool(nullptr, configuration);
  configuration->Release();
  ExpectFlagZeroOpensWithoutConfiguration(pool);
}

// A pool without configuration writes the flag 0 as well, and the pool that opens its binary
// holds no configuration.
TEST(KyrGMDataPool, NoConfiguration_FlagZeroOpensWithoutConfiguration) {
  KyrGMDataPool pool(nullptr, nullptr);
  ExpectFlagZeroOpensWithoutConfiguration(pool);
}

TEST(KyrGMDataPool, DamagedBinaries_FailToOpen) {
  KyrGMDataPool pool(nullptr, nullptr);
  EXPECT_EQ(pool.Open(Nux::Binary()), KYR_E_FAIL) << "empty";
  Nux::BinaryWriter writer;
  // This text has 17 characters, as many as the real magic, and a flag byte follows it, so the
  // refusal must come from comparing the characters and not from the length.
  writer.WriteString(std::string_view("NotTheMagicString"));
  writer.WriteUint8(0);
  EXPECT_EQ(pool.Open(writer.CreateBinary()), KYR_E_FAIL) << "wrong magic";

  KyrGMDataPool full(nullptr, nullptr);
  full.WriteString("a", KyrUnicodeString("1"));
  full.WriteString("b", KyrUnicodeString("2"));
  const Nux::Binary binary = full.CreateBinary();
  // Cut inside the second entry: the first stays.
  KyrGMDataPool cut(nullptr, nullptr);
  // Dropping the last two bytes damages only entry "b". A failed Open does not empty the pool: "a"
  // stays readable, so callers must check the return code and not the content.
  EXPECT_NE(cut.Open(binary.Extract(0, binary.GetSize() - 2)), 0);
  KyrUnicodeString text;
  EXPECT_EQ(cut.ReadString("a", text), 0);
  EXPECT_EQ(cut.ReadString("b", text), KYR_E_FAIL);
}

}  // namespace
