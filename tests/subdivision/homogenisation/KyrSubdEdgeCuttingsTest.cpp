// Homogenisation of an edge's plain cutting vertices: vertices at one point along the edge merge
// into the first, which becomes multi-confused with unknown sides; the others stay as they are.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrSubdTest::NotYetBuiltMember;

namespace {

// A parameter after 0.3 by far less than the resolution: the two vertices coincide, and the
// sort along the edge puts the one at 0.3 first.
constexpr double kJustAfter = 0.3 + 1e-12;

class KyrSubdEdgeCuttingsTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override { TearDownEdge(); }
  // The vertex is collected by the step under test: the fixture must not release it again.
  void Forget(KyrSubdIntersectionVertex* v) {
    made_.erase(std::remove(made_.begin(), made_.end(), v), made_.end());
  }
  static bool IsHomogenised(KyrSubdIntersectionVertex* v) {
    return v->GetMultiConfused() == KyrSubdBooleanTrue && v->GetBeforeBefore() == 4 &&
           v->GetBeforeAfter() == 4 && v->GetAfterBefore() == 4 && v->GetAfterAfter() == 4;
  }
};

}  // namespace

TEST_F(KyrSubdEdgeCuttingsTest, ThreePlainVertices_TheTwoThatCoincideMerge) {
  // Given out of order: the sort along the edge brings the coincident pair together.
  KyrSubdIntersectionVertex* far = Linked(0.7);
  KyrSubdIntersectionVertex* first = Linked(0.3);
  KyrSubdIntersectionVertex* second = Linked(kJustAfter);
  for (KyrSubdIntersectionVertex* v : {far, first, second}) v->SetPositions(0, 1, 0, 1);
  KyrVqVertex* kept = first->GetVqVertex();
  KyrVqVertex* absorbed = second->GetVqVertex();
  KyrSubdArrayIntersectionVertexP plain;
  plain.Add(far);
  plain.Add(first);
  plain.Add(second);
  Forget(second);
  // Outside a subdivision session the collected vertex is deleted at once.
  InSession([&] { edge_->HomogenizeVertexVsVertex(&plain); }, KyrSubdBooleanFalse);
  ASSERT_EQ(plain.GetCount(), 2);
  EXPECT_EQ(plain[0], first);
  EXPECT_EQ(plain[1], far);
  EXPECT_EQ(first->GetVqVertex(), kept);
  EXPECT_NE(far->GetVqVertex(), kept);
  EXPECT_NE(kept, absorbed);
  EXPECT_EQ(kept->GetSubdVerticesCount(), 1) << "the merged vertex is gone from its class";
  EXPECT_TRUE(IsHomogenised(first));
  EXPECT_FALSE(IsHomogenised(far)) << "a vertex apart is compared and left alone";
  EXPECT_EQ(far->GetBeforeBefore(), 0);
  EXPECT_EQ(edge_->GetLowerDimContentsCount(), 2) << "the merged vertex left the edge";
  EXPECT_TRUE(NoOwedMemberMet());
}

// In a subdivision session the second vertex's model vertex is merged into the first's (its
// occurrences move) before the vertex is collected; the collected vertex's point leaves the
// model vertex when nothing uses it, and the session's end deletes the vertex.
TEST_F(KyrSubdEdgeCuttingsTest, ThreePlainVertices_InASessionTheClassesMergeFirst) {
  KyrSubdIntersectionVertex* far = Linked(0.7);
  KyrSubdIntersectionVertex* first = Linked(0.3);
  KyrSubdIntersectionVertex* second = Linked(kJustAfter);
  KyrVqVertex* kept = first->GetVqVertex();
  // Another occurrence of the second's model vertex, not among the plain vertices: it moves
  // with the merge of the classes.
  KyrVqVertex* absorbed = second->GetVqVertex();
  KyrSubdIntersectionVertex* elsewhere = KyrSubdIntersectionVertex::Create(Point(0.9), pline_, 7);
  elsewhere->LinkOnEdgeByKind(edge_);
  absorbed->LinkOccurence(elsewhere);
  Keep(elsewhere);
  KyrSubdArrayIntersectionVertexP plain;
  plain.Add(second);
  plain.Add(far);
  plain.Add(first);
  Forget(second);
  std::string owed = "not run";
  InSession([&] { owed = NotYetBuiltMember([&] { edge_->HomogenizeVertexVsVertex(&plain); }); });
  EXPECT_EQ(owed, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(first->GetVqVertex(), kept);
  EXPECT_EQ(elsewhere->GetVqVertex(), kept) << "the second's model vertex merged into the first's";
  EXPECT_EQ(kept->GetSubdVerticesCount(), 2) << "the collected vertex is gone from its class";
  EXPECT_NE(far->GetVqVertex(), kept);
  EXPECT_TRUE(IsHomogenised(first));
  EXPECT_EQ(plain.Find(second), -1);
}

TEST_F(KyrSubdEdgeCuttingsTest, HomogenizeVsVertex_BothSidesUnknownAndMultiConfused) {
  KyrSubdIntersectionVertex* a = Linked(0.5);
  KyrSubdIntersectionVertex* b = Linked(0.5);
  a->SetPositions(0, 1, 2, 3);
  b->SetPositions(1, 0, 3, 2);
  InSession([&] { KyrSubdIntersectionVertex::HomogenizeVsVertex(a, b); }, KyrSubdBooleanFalse);
  EXPECT_TRUE(IsHomogenised(a));
  EXPECT_TRUE(IsHomogenised(b));
  EXPECT_NE(a->GetVqVertex(), b->GetVqVertex()) << "without projections no model vertex merges";
  EXPECT_TRUE(NoOwedMemberMet());
}
