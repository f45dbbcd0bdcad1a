// Upward links of cells in a body: an edge answers only its engine edge curves inserted in a
// loop, counted from the last entry, whatever else its occurrence list holds; a face without
// loops touched by the touch-propagation scan is only touched itself.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqLoop.h"

namespace {
class KyrVqCellUpwardLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrVqCellUpwardLinksTest, EdgeWithCuttingsAndHiddenOccurrences_AnswersItsLoopUsesOnly) {
  brep_.MakeUnitCube();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_EQ(edge->GetNumberOfUpwardLinks(0), 2);
  auto uppers = [&] {
    std::vector<KyrVqTopology*> found;
    for (int i = 0; i < edge->GetNumberOfUpwardLinks(0); ++i) {
      KyrVqTopology* upper = nullptr;
      KyrVqLinkType link;
      edge->GetUpwardLink(i, upper, link);
      found.push_back(upper);
    }
    return found;
  };
  const std::vector<KyrVqTopology*> before = uppers();
  // The last use entered is the first link.
  KyrSubdEdge* last = edge->GetOccurences()[edge->GetOccurences().GetCount() - 1];
  EXPECT_EQ(before[0], last->RetrieveEdgeDomain());

  auto* hidden = new KyrSubdEdge();
  auto* cutting = new KyrSubdEdgeCurve();
  edge->LinkOccurence(hidden);
  edge->LinkOccurence(cutting);
  ASSERT_EQ(edge->GetOccurences().GetCount(), 4);
  EXPECT_EQ(edge->GetNumberOfUpwardLinks(0), 2);
  EXPECT_EQ(edge->GetNumberOfUpwardLinks(1), 1);
  EXPECT_EQ(uppers(), before);

  for (KyrSubdEdge* occurrence : {static_cast<KyrSubdEdge*>(cutting), hidden}) {
    edge->RemoveUpwardLink(occurrence);
    occurrence->SetClass(nullptr);
    KyrSubdOccurence* collected = occurrence;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }
  EXPECT_EQ(uppers(), before);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqCellUpwardLinksTest, TouchedFaceWithoutLoops_IsOnlyTouchedItself) {
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
  ASSERT_NE(face, nullptr);
  face->SetTouched(false);
  face->Touch(brep_.BodyItf());
  EXPECT_TRUE(face->IsTouched());
  EXPECT_FALSE(face->IsNewTouch());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
}  // namespace
