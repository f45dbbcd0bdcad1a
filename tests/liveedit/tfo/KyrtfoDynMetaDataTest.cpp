// Dynamic metadata: numbering and keyed attachment, copies, and the stream form of booleans
// and transformations.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOpInError.h"
#include "KyrtfoDynMetaData.h"

namespace {

// Runs the given writer between BeginWrite and EndWrite and returns the finished buffer. Taking a
// callback lets the tests pass either an object's Stream or records written by hand, so both can
// be compared byte for byte or fed to BeginRead.
std::vector<uint8_t> Bytes(const std::function<void(KyrOrxStream&)>& write) {
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  write(out);
  return out.EndWrite();
}

TEST(KyrtfoDynMetaDataTest, Attachments_NumberedKeyedAndReplaced) {
  KyrtfoDynMetaData data;
  bool a = true, b = false, c = true;
  // A null pointer is refused with -1 and uses up no number: the next attachment still gets 1.
  EXPECT_EQ(data.AttachData(nullptr, 1), -1);
  EXPECT_EQ(data.AttachData(&a, 1), 1);
  EXPECT_EQ(data.AttachData(&b, 1), 2);
  // The keyed overload takes the key before the type. Key 10 also moves the numbering on, so the
  // next automatic key is 11 rather than 3.
  data.AttachData(&c, 10, 2);
  EXPECT_EQ(data.AttachData(&a, 1), 11) << "after the keyed 10";
  data.AttachData(&c, 1, 2);
  EXPECT_EQ(data.Size(), 4) << "key 1 replaced, not added";
  EXPECT_EQ(data.GetData(1), &c);
  EXPECT_EQ(data.GetType(1), 2);
  data.AttachData(&a, 0, 1);
  EXPECT_EQ(data.Size(), 4) << "a key below 1 is refused";
  EXPECT_EQ(data.GetType(5), -1);
  EXPECT_EQ(data.GetData(5), nullptr);
  // Key 5 lies in the gap between 2 and 10. The preset values show that a failed lookup leaves
  // both outputs as they were.
  void* untouched = &b;
  int type = 77;
  data.GetDataAndType(5, untouched, type);
  EXPECT_EQ(untouched, &b);
  EXPECT_EQ(type, 77);
  data.GetDataAndType(2, untouched, type);
  EXPECT_EQ(type, 1);

  // The copy holds the same pointers, not duplicates of the values, and carries on the numbering
  // from 11 to 12.
  KyrtfoDynMetaData copy(data);
  EXPECT_EQ(copy.Size(), 4);
  EXPECT_EQ(copy.GetData(10), &c);
  EXPECT_EQ(copy.AttachData(&b, 1), 12) << "the last key is copied";
  copy = KyrtfoDynMetaData();
  EXPECT_EQ(copy.Size(), 0);
}

TEST(KyrtfoDynMetaDataTest, Stream_RoundTripOfBooleansAndTransformations) {
  KyrtfoDynMetaData data;
  bool flag = true;
  KyrMathTransformation move = KyrMathTransformation::Translation(KyrMathVector(1, 2, 3));
  data.AttachData(&flag, DynMetaData_Boolean);
  data.AttachData(&move, 7, DynMetaData_MathTransfo);
  const std::vector<uint8_t> bytes = Bytes([&](KyrOrxStream& s) { data.Stream(s); });

  KyrtfoDynMetaData read;
  KyrOrxStream in;
  in.BeginRead(bytes);
  read.UnStream(in);
  ASSERT_EQ(read.Size(), 2);
  EXPECT_EQ(read.GetType(1), DynMetaData_Boolean);
  EXPECT_TRUE(*static_cast<bool*>(read.GetData(1)));
  auto* t = static_cast<KyrMathTransformation*>(read.GetData(7));
  ASSERT_NE(t, nullptr);
  EXPECT_DOUBLE_EQ(t->GetTranslation().GetZ(), 3.0);
  EXPECT_DOUBLE_EQ(t->GetCoefficient(0, 0), 1.0);
  EXPECT_EQ(read.AttachData(&flag, 1), 8) << "the last key is the largest read";
  // UnStream allocated these values and the test deletes them. Entry 8 points to the local flag,
  // so it must not be deleted.
  delete static_cast<bool*>(read.GetData(1));
  delete t;

  KyrtfoDynMetaData full;
  full.AttachData(&flag, 1);
  KyrOrxStream again;
  again.BeginRead(bytes);
  full.UnStream(again);
  EXPECT_EQ(full.Size(), 1) << "nothing is read into an object with entries";
}

TEST(KyrtfoDynMetaDataTest, Stream_EmptyZeroKeyAndBadRecords) {
  KyrtfoDynMetaData empty;
  const std::vector<uint8_t> none = Bytes([&](KyrOrxStream& s) { empty.Stream(s); });
  EXPECT_EQ(none, Bytes([](KyrOrxStream& s) {
              s.WriteLong(1, "");
              s.WriteLong(0, "");
            })) << "version 1, count 0 and nothing else";

  // Layout: version 1, count 2, then key, type and value for each record. The boolean of key 0
  // must still be read, or the record of key 3 would start at the wrong place.
  const std::vector<uint8_t> zeroKey = Bytes([](KyrOrxStream& s) {
    s.WriteLong(1, "");
    s.WriteLong(2, "");
    s.WriteLong(0, "");
    s.WriteLong(1, "");
    s.WriteBoolean(true, "Boolean");
    s.WriteLong(3, "");
    s.WriteLong(1, "");
    s.WriteBoolean(false, "Boolean");
  });
  KyrtfoDynMetaData read;
  KyrOrxStream in;
  in.BeginRead(zeroKey);
  read.UnStream(in);
  EXPECT_EQ(read.Size(), 1) << "the key-0 value is consumed, not attached";
  EXPECT_FALSE(*static_cast<bool*>(read.GetData(3)));
  delete static_cast<bool*>(read.GetData(3));

  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } bad[] = {
      {"version 2", Bytes([](KyrOrxStream& s) {
         s.WriteLong(2, "");
         s.WriteLong(0, "");
       })},
      {"type 3", Bytes([](KyrOrxStream& s) {
         // Version 1, one record, key 1, type 3. No value follows, as the type alone must stop the
         // reading.
         s.WriteLong(1, "");
         s.WriteLong(1, "");
         s.WriteLong(1, "");
         s.WriteLong(3, "");
       })},
  };
  for (const auto& row : bad) {
    // Each row needs a new target, since an object with entries reads nothing and so would not
    // throw.
    KyrtfoDynMetaData target;
    KyrOrxStream stream;
    stream.BeginRead(row.bytes);
    EXPECT_THROW(target.UnStream(stream), KyrTopOpInError) << row.name;
  }
  KyrtfoDynMetaData unknown;
  int value = 0;
  // Attaching accepts type 9 without complaint; the error comes only when the entry is streamed,
  // and passes out through Bytes.
  unknown.AttachData(&value, 9);
  EXPECT_THROW(Bytes([&](KyrOrxStream& s) { unknown.Stream(s); }), KyrTopOpInError);
}

}  // namespace
