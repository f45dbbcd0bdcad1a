// The clean-ups of arrays of engine arrays: every held array is emptied and freed and the outer
// array is left empty; a null entry, or no outer array, is the engine's internal error.

#include <gtest/gtest.h>

#include <functional>

#include "KyrSubdArrayArrayCurvePP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

template <class Outer, class Inner>
void ExpectCleaned(void (*clean)(Outer*)) {
  ForgetOwedMembersMet();
  Outer arrays;
  for (int i = 0; i < 3; ++i) {
    auto* inner = new Inner(2);
    for (int j = 0; j < i; ++j) inner->Add(nullptr);
    arrays.Add(inner);
  }
  clean(&arrays);
  EXPECT_EQ(arrays.GetCount(), 0);
  clean(&arrays);  // an empty outer array stays empty
  EXPECT_EQ(arrays.GetCount(), 0);

  Outer withHole;
  auto* kept = new Inner(2);
  withHole.Add(kept);
  withHole.Add(nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { clean(&withHole); }), 0x2000du);
  EXPECT_EQ(withHole.GetCount(), 2) << "nothing is freed when an entry is missing";
  delete kept;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { clean(nullptr); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdCleanArraysOfArrays, EdgeArrays) {
  ExpectCleaned<KyrSubdArrayArrayVqEdgePP, KyrSubdArrayVqEdgeP>(
      &KyrSubdBooleanOperators::CleanArraysOfEdgeArrays);
}

TEST(KyrSubdCleanArraysOfArrays, LeafCurveArrays) {
  ExpectCleaned<KyrSubdArrayArrayCurvePP, KyrSubdArrayCurveP>(
      &KyrSubdBooleanOperators::CleanArraysOfLeafCurveArrays);
}

}  // namespace
