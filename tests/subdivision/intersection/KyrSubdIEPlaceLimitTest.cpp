// A confusion limit put on the curve of the intersection edge that absorbs it needs a live
// limit, the edge's container face, the limit's face with its container, and both ends of the
// edge; without them nothing moves.

#include <gtest/gtest.h>

#include "KyrSubdIntersectionTest.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionEdge.h"

namespace {

using KyrSubdIntersectionTest::kAbort;
using KyrSubdIntersectionTest::OwedMembersCheck;
using KyrTestModel::SubdCodeOf;

class KyrSubdIEPlaceLimit : public OwedMembersCheck {};

TEST_F(KyrSubdIEPlaceLimit, MissingLimitFaceOrEndsIsAnEngineError) {
  KyrSubdIntersectionEdge edge;
  KyrSubdConfusionLimitEdge limit;
  KyrSubdBoolean orientation = KyrSubdBooleanTrue;
  EXPECT_EQ(SubdCodeOf([&] { edge.PlaceConfusionLimit(nullptr, orientation); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { edge.PlaceConfusionLimit(&limit, orientation); }), kAbort);
  EXPECT_EQ(orientation, KyrSubdBooleanTrue);
  EXPECT_EQ(limit.GetStart(), nullptr);
}

}  // namespace
