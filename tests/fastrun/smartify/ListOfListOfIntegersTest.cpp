/*
 * Checks the stream form of a list of integer lists by writing it, reading the raw longs, and
 * rebuilding the object from the same bytes. It also covers the null and empty cases and a stream
 * that ends too early.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "ListOfListOfIntegers.h"

namespace {

std::vector<uint8_t> Streamed(const ListOfListOfIntegers* list) {
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
  ListOfListOfIntegers::Stream(list, out);
  return out.EndWrite();
}

// The longs of a stream, read until `count`.
std::vector<int32_t> Longs(const std::vector<uint8_t>& bytes, int count) {
  KyrOrxStream in;
  in.BeginRead(bytes);
  std::vector<int32_t> longs(count);
  for (int32_t& value : longs) in.ReadLong(value, "");
  return longs;
}

TEST(ListOfListOfIntegers, TriangularStreamsAndReadsBack) {
  ListOfListOfIntegers* list = ListOfListOfIntegers::CreateTriangular(3);
  const std::vector<uint8_t> bytes = Streamed(list);
  // The number of lists comes first, then each list as its length and its values: 3, then 1|1, 2|1
  // 2, 3|1 2 3, which makes 1 + 3 + 6 = 10 longs.
  EXPECT_EQ(Longs(bytes, 10), (std::vector<int32_t>{3, 1, 1, 2, 1, 2, 3, 1, 2, 3}));
  list->Release();

  KyrOrxStream in;
  in.BeginRead(bytes);
  ListOfListOfIntegers* read = ListOfListOfIntegers::Unstream(in);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetNumberOfLists(), 3);
  // Lists and positions are both counted from 1.
  for (int k = 1; k <= 3; ++k) {
    ASSERT_EQ(read->GetNumberOfIntegers(k), k);
    for (int j = 1; j <= k; ++j) EXPECT_EQ(read->GetInteger(k, j), j);
  }
  read->Release();
}

TEST(ListOfListOfIntegers, NullAndEmptyStreamAsZeroAndReadAsNull) {
  ListOfListOfIntegers* empty = ListOfListOfIntegers::CreateTriangular(0);
  EXPECT_EQ(empty->GetNumberOfLists(), 0);
  for (const ListOfListOfIntegers* list : {static_cast<const ListOfListOfIntegers*>(nullptr),
                                           static_cast<const ListOfListOfIntegers*>(empty)}) {
    // A null pointer and a list of zero lists write the same single 0, so reading back cannot tell
    // them apart and gives null for both.
    const std::vector<uint8_t> bytes = Streamed(list);
    EXPECT_EQ(Longs(bytes, 1), std::vector<int32_t>{0});
    KyrOrxStream in;
    in.BeginRead(bytes);
    EXPECT_EQ(ListOfListOfIntegers::Unstream(in), nullptr);
  }
  empty->Release();
}

TEST(ListOfListOfIntegers, ATruncatedStreamRaisesItsError) {
  // Two lists announced, only the first one written.
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
  // Announces 2 lists, then a list of length 1 holding 5; reading the second list's length runs
  // past the end.
  for (int32_t value : {2, 1, 5}) out.WriteLong(value, "");
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  EXPECT_ANY_THROW(ListOfListOfIntegers::Unstream(in));
}

}  // namespace
