// The 3D box around a set of occurrences, built from their own boxes on support.

#include <gtest/gtest.h>

#include <memory>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdComputeOccurrencesBox.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::Occurrence;

namespace {

constexpr unsigned kAbort = 0x2000d;

// An occurrence whose box on support is a given 3D box (none when null).
class Boxed : public Occurrence {
 public:
  // Takes ownership of the box; null gives an occurrence without one.
  explicit Boxed(KyrSubdBoundingBoxXYZ* box) : box_(box) {}
  // Returns the same box on each call and keeps ownership, so callers must not delete it.
  KyrSubdBoundingBox* CalculateBoxOnSupport() override { return box_.get(); }

 private:
  std::unique_ptr<KyrSubdBoundingBoxXYZ> box_;
};

KyrSubdBoundingBoxXYZ* Box(double x0, double y0, double z0, double x1, double y1, double z1) {
  return new KyrSubdBoundingBoxXYZ(KyrMathBox(KyrMathPoint(x0, y0, z0), KyrMathPoint(x1, y1, z1)));
}

}  // namespace

TEST(KyrSubdComputeOccurrencesBox, Union_OfTheBoxesOnSupportInANewBoxEachCall) {
  KyrSubdArrayOccurenceP occurrences;
  // An empty array gives an empty box, not null. The caller owns the box returned by each call.
  std::unique_ptr<KyrSubdBoundingBoxXYZ> empty(KyrSubdComputeOccurrencesBox(&occurrences));
  EXPECT_TRUE(empty->GetBox().IsEmpty());

  Boxed a(Box(0, 0, 0, 1, 1, 1));
  occurrences.Add(&a);
  std::unique_ptr<KyrSubdBoundingBoxXYZ> one(KyrSubdComputeOccurrencesBox(&occurrences));
  EXPECT_EQ(one->GetBox(), a.CalculateBoxOnSupport()->GetBoxXYZ()->GetBox());
  // Even for a single occurrence the result is a separate box; if it were the occurrence's own,
  // both owners would delete it.
  EXPECT_NE(one.get(), a.CalculateBoxOnSupport());

  Boxed b(Box(2, -1, 0, 3, 0, 4));
  occurrences.Add(&b);
  std::unique_ptr<KyrSubdBoundingBoxXYZ> first(KyrSubdComputeOccurrencesBox(&occurrences));
  std::unique_ptr<KyrSubdBoundingBoxXYZ> second(KyrSubdComputeOccurrencesBox(&occurrences));
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->GetBox(), second->GetBox());
  // Per axis, the lowest low and the highest high: x from 0 to 3, y from -1 (second box) to 1
  // (first box), z from 0 to 4.
  EXPECT_EQ(first->GetBox(), KyrMathBox(KyrMathPoint(0, -1, 0), KyrMathPoint(3, 1, 4)));
}

TEST(KyrSubdComputeOccurrencesBox, MissingArrayOccurrenceOrBox_IsRefused) {
  EXPECT_EQ(CodeOf([] { KyrSubdComputeOccurrencesBox(nullptr); }), kAbort);
  KyrSubdArrayOccurenceP occurrences;
  // The array accepts a null element; it is the computation that refuses it.
  occurrences.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { KyrSubdComputeOccurrencesBox(&occurrences); }), kAbort);
  KyrSubdArrayOccurenceP unboxed;
  Boxed none(nullptr);
  unboxed.Add(&none);
  // An occurrence without a box makes the whole computation fail; it is not left out of the union.
  EXPECT_EQ(CodeOf([&] { KyrSubdComputeOccurrencesBox(&unboxed); }), kAbort);
}
