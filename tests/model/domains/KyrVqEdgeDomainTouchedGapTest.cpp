// The touched state of a hermetised loop: its walk steps over the gap edges, which neither make
// the loop touched nor have the report-done field of their model edge reset.

#include <gtest/gtest.h>

#include <vector>

#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestEdgeDomainChain.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"

namespace {
using KyrSubdTest::Occurrence;

// The unit square's loop of the plane z = 0 with the second edge's start moved three
// resolutions away from the first edge's end: hermetised, one gap edge joins them. The gap is
// made to stand for a model edge of its own (an edge of the body apart from the square's) and
// given a cutting, so that an examined gap would make the loop touched and reset that model
// edge's report-done field. The walk steps over it: the loop stays untouched and the field stays
// as set; the square's edges are examined, their fields reset. A cutting on a square's edge
// still makes the loop touched.
TEST(KyrVqEdgeDomainTouchedGapTest, HermetisedLoop_GapEdgesAreNotExamined) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  const std::vector<KyrSubdBoundingEdge*> square = KyrTestEdgeDomainChain::StoredChain(loop);
  ASSERT_EQ(square.size(), 4u);
  KyrTestEdgeDomainChain::MoveLimit(factory, KyrTestEdgeDomainChain::StartLimit(square[1]),
                                    3 * factory.GetTolerance().GetResolution());
  loop->Hermetise(nullptr);
  ASSERT_EQ(loop->GetNbGaps(), 1);
  KyrSubdBoundingEdge* gap = loop->GetFirstGap();
  ASSERT_NE(gap, nullptr);

  KyrVqEdge* standIn =
      KyrTestLooseEdge(brep, factory, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  standIn->LinkOccurence(gap);
  ASSERT_EQ(gap->GetVqEdge(), standIn);
  Occurrence gapCutting("G", 0);
  gap->LinkLowerDimContent(&gapCutting, 0);
  ASSERT_EQ(gap->CalculateTouched(nullptr, KyrSubdBooleanTrue), KyrSubdBooleanTrue)
      << "examined alone, the gap would count";
  standIn->SetTouched(false);
  standIn->SetRecalculateDone(0);

  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "CuttingOnASquareEdge" : "CuttingOnTheGapOnly");
    standIn->SetReportDone(KyrSubdBooleanTrue);
    for (KyrSubdBoundingEdge* e : square) {
      e->GetVqEdge()->SetReportDone(KyrSubdBooleanTrue);
      e->GetVqEdge()->SetTouched(false);
      e->GetVqEdge()->SetRecalculateDone(0);
    }
    Occurrence cutting("C", 0);
    if (cut) square[2]->LinkLowerDimContent(&cutting, 0);
    loop->SetTouched(!cut);
    loop->CalculateTouched(nullptr, KyrSubdBooleanTrue);
    EXPECT_EQ(loop->IsTouched(), cut);
    EXPECT_EQ(standIn->GetReportDone(), KyrSubdBooleanTrue);
    for (std::size_t i = 0; i < square.size(); ++i)
      EXPECT_EQ(square[i]->GetVqEdge()->GetReportDone(), KyrSubdBooleanFalse) << "edge " << i;
    if (cut) square[2]->UnlinkLowerDimContent(&cutting, 0);
  }

  gap->UnlinkLowerDimContent(&gapCutting, 0);
  standIn->RemoveOccurence(gap, 0);
  loop->Dishermetise();
  EXPECT_EQ(loop->GetNbGaps(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdSettingsHooks::Reset();
}

}  // namespace
