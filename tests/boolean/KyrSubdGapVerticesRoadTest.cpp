// The gap vertices at the end of the topology intersection: the arguments and the engine data
// the treatment refuses, and what it leaves alone. The road of two crossing boxes, whose model
// vertices have no gap, runs the whole treatment (tests/subdivision/shells).

#include <gtest/gtest.h>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

// A missing array or a null entry is broken engine data; occurrences that are no intersection
// edges, and intersection edges without model vertices at their ends, give nothing to treat.
TEST(KyrSubdGapVerticesRoadTest, TreatGapVertices_RefusesBrokenArraysAndSkipsTheRest) {
  ForgetOwedMembersMet();
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [] { KyrSubdBooleanOperators::TreatGapVertices(nullptr, nullptr); }),
            kAbort);
  KyrSubdArrayOccurenceP withNull;
  withNull.Add(nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { KyrSubdBooleanOperators::TreatGapVertices(nullptr, &withNull); }),
            kAbort);

  KyrSubdIntersectionVertex vertex;
  KyrSubdIntersectionEdge edge;
  KyrSubdArrayOccurenceP others;
  others.Add(&vertex);
  others.Add(&edge);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { KyrSubdBooleanOperators::TreatGapVertices(nullptr, &others); }),
            0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The intersection vertex on the same face is asked of an end of an intersection edge lying in
// a face surface only.
TEST(KyrSubdGapVerticesRoadTest, FindIVOnSameFace_NeedsAnEndOfAnEdgeInAFace) {
  KyrSubdIntersectionVertex vertex;
  KyrSubdBoundingVertex loose{1};
  KyrSubdIntersectionEdge edge;
  auto* end = new KyrSubdBoundingVertex{1};
  edge.LinkStart(end);
  for (KyrSubdOccurence* occurrence :
       {static_cast<KyrSubdOccurence*>(nullptr), static_cast<KyrSubdOccurence*>(&vertex),
        static_cast<KyrSubdOccurence*>(&loose), static_cast<KyrSubdOccurence*>(end)})
    EXPECT_EQ(KyrTestModel::SubdCodeOf(
                  [&] { KyrSubdBooleanOperators::FindIVOnSameFace(occurrence); }),
              kAbort);
  // The edge stands on the stack, which leaves its bounding vertex to the test.
  edge.SetStart(nullptr);
  KyrSubdOccurence* occurrence = end;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace
