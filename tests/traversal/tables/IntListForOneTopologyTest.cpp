// The fixed-length value list of one body: access, comparison, text and stream forms.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <vector>

#include "IntListForOneTopology.h"
#include "KyrGeoFactory.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"

namespace {

std::unique_ptr<IntListForOneTopology> ListOf(std::initializer_list<int> values,
                                             KyrBody* body = nullptr) {
  auto list = std::make_unique<IntListForOneTopology>(static_cast<int>(values.size()));
  int i = 0;
  for (int value : values) list->Set(i++, value);
  list->SetBody(body);
  return list;
}

// Expects the engine's generic failure from `f`.
template <class F>
void ExpectGenericFailure(F f) {
  EXPECT_THROW(f(), KyrSubdInternalError);
}

// Indices outside the list, and lists of different lengths, are engine failures; the first
// difference decides the comparison.
TEST(IntListForOneTopologyTest, AccessAndCompare) {
  const auto list = ListOf({1, -1, 2, 0, 1});
  EXPECT_EQ(list->Get(2), 2);
  ExpectGenericFailure([&] { list->Get(5); });
  ExpectGenericFailure([&] { list->Set(-1, 0); });
  struct Row {
    std::initializer_list<int> other;
    int expected;
  };
  for (const Row& row : {Row{{1, -1, 2, 0, 1}, 0}, Row{{1, -1, 0, 0, 1}, 1},
                         Row{{1, 0, -1, -1, 0}, -1}, Row{{1, -1, 2, 0, 0}, 1}}) {
    EXPECT_EQ(list->Compare(ListOf(row.other).get()), row.expected);
  }
  ExpectGenericFailure([&] { list->Compare(ListOf({1, -1}).get()); });
  ExpectGenericFailure([&] { list->Compare(nullptr); });
}

// Each value between two blanks; the last as a truth value. Without body, or a value out of
// its set, printing fails.
TEST(IntListForOneTopologyTest, Print) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  std::ostringstream text;
  ListOf({1, -1, 2, 0, 1}, brep.BodyItf())->Print(text);
  EXPECT_EQ(text.str(), " +1  -1  +-  00  TRUE  ");
  std::ostringstream falseText;
  ListOf({0}, brep.BodyItf())->Print(falseText);
  EXPECT_EQ(falseText.str(), " FALSE ");
  std::ostringstream ignored;
  ExpectGenericFailure([&] { ListOf({1, 0})->Print(ignored); });
  ExpectGenericFailure([&] { ListOf({3, 0}, brep.BodyItf())->Print(ignored); });
  ExpectGenericFailure([&] { ListOf({1, 2}, brep.BodyItf())->Print(ignored); });
}

// A list with its body is read back with the same values and body; a list without body reads
// without one; a later version, a list already filled or a tag naming no body fail.
TEST(IntListForOneTopologyTest, StreamRoundTrip) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  auto write = [](const IntListForOneTopology& list) {
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    list.Write(out);
    return out.GetImpl()->TakeBytes();
  };
  auto read = [](const std::vector<uint8_t>& bytes, IntListForOneTopology& list,
                 KyrOrxContainer* context) {
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    list.Read(in, context);
    return in.GetNumberOfBytesToRead();
  };
  brep.Body()->SetPersistentTag(41);
  const auto list = ListOf({1, -1, 2, 0, 1}, brep.BodyItf());
  const std::vector<uint8_t> bytes = write(*list);
  IntListForOneTopology back;
  EXPECT_EQ(read(bytes, back, &factory), 0u);
  EXPECT_EQ(back.Compare(list.get()), 0);
  EXPECT_EQ(back.GetBody(), brep.BodyItf());
  IntListForOneTopology bodiless;
  EXPECT_EQ(read(write(*ListOf({0, 1})), bodiless, &factory), 0u);
  EXPECT_EQ(bodiless.GetCount(), 2);
  EXPECT_EQ(bodiless.GetBody(), nullptr);
  // A list already filled cannot be read into.
  ExpectGenericFailure([&] { read(bytes, back, &factory); });
  // The body's tag in a container that does not hold it.
  KyrGeoFactory empty;
  IntListForOneTopology lost;
  ExpectGenericFailure([&] { read(bytes, lost, &empty); });
  // Version 2.
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(2, "");
  out.WriteLong(0, "");
  out.WriteLong(0, "");
  IntListForOneTopology newer;
  ExpectGenericFailure([&] { read(out.GetImpl()->TakeBytes(), newer, &factory); });
}

}  // namespace
