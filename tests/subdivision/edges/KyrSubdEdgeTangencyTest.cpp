// Tangency of two loop edges at their common vertex: a corner is not tangent, a side split in
// two is, edges without common vertex answer 0; with the distance mode, ends that lie apart
// count as tangent. On the same loop, the disconnection mode of an edge curve's interior.

#include <gtest/gtest.h>

#include <vector>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

class KyrSubdEdgeTangencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    // The unit square of z = 0 with its bottom side split at (0.5, 0).
    KyrVqFace* face = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                     {{{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
    KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
    for (int i = 0; i < 5; ++i, edge = loop->GetNextEdgeInDomain(edge)) edges_.push_back(edge);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    SetFactory(nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdBoundingEdge*> edges_;  // (0,0)-(0.5,0), (0.5,0)-(1,0), up, left, down
};

}  // namespace

TEST_F(KyrSubdEdgeTangencyTest, CommonVertex_CornerOrStraightOrNone) {
  struct Case {
    const char* name;
    int first, second;
    int answer;
  };
  const Case cases[] = {
      {"split side", 0, 1, KyrSubdBooleanTrue},
      {"split side, asked the other way", 1, 0, KyrSubdBooleanTrue},
      {"corner", 1, 2, KyrSubdBooleanFalse},
      {"corner at the loop's start", 4, 0, KyrSubdBooleanFalse},
      {"no common vertex", 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdEdge* drop = nullptr;
    EXPECT_EQ(edges_[c.first]->IsTangentTo(edges_[c.second], KyrSubdBooleanFalse,
                                           KyrSubdBooleanFalse, &drop),
              c.answer);
    EXPECT_EQ(drop, nullptr);
  }
}

// The distance mode: the corner's ends seen from points that lie apart count as tangent.
TEST_F(KyrSubdEdgeTangencyTest, DistanceMode_PointsApartCountAsTangent) {
  KyrSubdEdge* bottom = edges_[1];
  KyrSubdEdge* up = edges_[2];
  // Asked with the far end of `up` as its point at the corner, the two points lie one apart.
  EXPECT_EQ(bottom->IsTangent(up, up->GetEnd()->GetSupportPoint(), bottom->GetEnd()->GetSupportPoint(),
                              bottom->GetStart()->GetSupportPoint(), KyrSubdBooleanTrue),
            KyrSubdBooleanTrue);
  EXPECT_EQ(bottom->IsTangent(up, up->GetStart()->GetSupportPoint(), bottom->GetEnd()->GetSupportPoint(),
                              bottom->GetStart()->GetSupportPoint(), KyrSubdBooleanTrue),
            KyrSubdBooleanFalse);
}

// The interior of an edge curve is cut as the session's disconnection mode says; a mode that is
// neither TRUE nor FALSE is refused before anything is cut.
TEST_F(KyrSubdEdgeTangencyTest, EdgeCurveInterior_UnknownDisconnectionModeIsRefused) {
  KyrSubdArrayOccurenceP pieces;
  unsigned code = 0;
  RunInConfiguredSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    EXPECT_EQ(parameters->_DisconnectionMode, KyrSubdBooleanTrue) << "the class cut by default";
    parameters->_DisconnectionMode = KyrSubdBooleanUnset;
    code = KyrSubdTest::CodeOf([&] { edges_[0]->DisconnectInterior(pieces); });
    parameters->_DisconnectionMode = KyrSubdBooleanTrue;
  });
  EXPECT_EQ(code, 0x20006u);
  EXPECT_EQ(pieces.GetCount(), 0);
}
