// The vertex's pending points on edge curves: the list a stream reader gives a vertex before its
// macro point exists is never taken for the point, and SetPoint hands it to the macro point.

#include <gtest/gtest.h>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTestModel.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::Make;

// Each test starts from a vertex without a point and two points on one edge curve, at parameters 0
// and 1. Neither point is attached yet, so a test chooses whether UnstreamAppendPOEC or SetPoint
// comes first.
class KyrVqVertexPendingPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The null-report count is shared beyond one test; without this reset the exact count checked
    // after a null append could include earlier reports.
    KyrOrxnullHooks::Reset();
    vertex_ = static_cast<KyrVqVertex*>(Make(factory_, &KyrVqVertex::CreationOrx));
    ASSERT_NE(vertex_, nullptr);
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    curve_ = factory_.CreateEdgeCurve(line_);
    first_ = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0), curve_);
    second_ = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(1), curve_);
    ASSERT_NE(first_, nullptr);
    ASSERT_NE(second_, nullptr);
  }

  // Reads the raw flag bit rather than asking HasPendingPoints, so that a flag out of step with
  // the list shows up.
  bool PendingFlag() const {
    return (vertex_->GetVertexFlags() & KyrVqVertex::kFlagPendingPoints) != 0;
  }
  int LinkCount() {
    KyrListPtrKyrIOrxObject links;
    vertex_->GetLinksOrx(links, 0);
    return links.Size();
  }

  KyrGeoFactory factory_;
  KyrVqVertex* vertex_ = nullptr;
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  KyrPointOnEdgeCurve* first_ = nullptr;
  KyrPointOnEdgeCurve* second_ = nullptr;
};

TEST_F(KyrVqVertexPendingPointsTest, AppendWithoutPoint_StartsPendingListNeverSeenAsPoint) {
  vertex_->UnstreamAppendPOEC(first_, nullptr);
  vertex_->UnstreamAppendPOEC(second_, nullptr);

  EXPECT_TRUE(PendingFlag());
  EXPECT_TRUE(vertex_->HasPendingPoints());
  EXPECT_EQ(vertex_->GetPoint(), nullptr);
  EXPECT_EQ(vertex_->GetGeometry(), nullptr);
  const KyrListPtrKyrIOrxObject* pending = vertex_->GetPendingPoints();
  ASSERT_NE(pending, nullptr);
  ASSERT_EQ(pending->Size(), 2);
  // The list counts from 1 and holds interface pointers in the order of the appends, hence the
  // comparison with GetInterface() and not with the point itself.
  EXPECT_EQ((*pending)[1], first_->GetInterface());
  EXPECT_EQ((*pending)[2], second_->GetInterface());
  // Waiting points are not links of the vertex: two are pending here, yet the count is 0.
  EXPECT_EQ(LinkCount(), 0);
}

TEST_F(KyrVqVertexPendingPointsTest, SetPointWhilePending_HandsPointsToMacroPointAndClearsFlag) {
  vertex_->UnstreamAppendPOEC(first_, nullptr);
  vertex_->UnstreamAppendPOEC(second_, nullptr);
  KyrMacroPoint* macro = factory_.CreateMacroPoint();
  // second_ is in the macro point beforehand, so the pending first_, second_ meets a duplicate:
  // the result is second_, first_, two points and not three, with the one already there keeping
  // rank 1.
  macro->AddPoint(second_);

  vertex_->SetPoint(macro, 1);

  EXPECT_FALSE(PendingFlag());
  EXPECT_EQ(vertex_->GetPendingPoints(), nullptr);
  EXPECT_EQ(vertex_->GetPoint(), macro);
  ASSERT_EQ(macro->GetNumberOfPoints(), 2);
  EXPECT_EQ(macro->GetPoint(1), second_);
  EXPECT_EQ(macro->GetPoint(2), first_);

  KyrListPtrKyrIOrxObject links;
  KyrRawCollint ranks;
  KyrListValKyrString names;
  vertex_->GetLinksOrx(links, 0, &ranks, &names);
  // The one link is the macro point; the two points it holds are not listed beside it.
  ASSERT_EQ(links.Size(), 1);
  EXPECT_EQ(links[1], macro->GetInterface());
  ASSERT_EQ(ranks.Size(), 1);
  EXPECT_EQ(ranks[1], 1);
  ASSERT_EQ(names.Size(), 1);
  EXPECT_EQ(names[1], KyrString("Point"));
}

TEST_F(KyrVqVertexPendingPointsTest, SetNullPointWhilePending_KeepsTheListWaiting) {
  vertex_->UnstreamAppendPOEC(first_, nullptr);
  // A null point offers nothing to hand the list to, so first_ must survive the call, or it would
  // be lost before a real macro point arrives.
  vertex_->SetPoint(nullptr, 1);
  EXPECT_TRUE(PendingFlag());
  ASSERT_NE(vertex_->GetPendingPoints(), nullptr);
  EXPECT_EQ(vertex_->GetPendingPoints()->Size(), 1);
}

TEST_F(KyrVqVertexPendingPointsTest, ClearWhilePending_DropsListAndFlag) {
  vertex_->UnstreamAppendPOEC(first_, nullptr);
  vertex_->Clear();
  EXPECT_FALSE(PendingFlag());
  EXPECT_EQ(vertex_->GetPendingPoints(), nullptr);
  EXPECT_EQ(vertex_->GetPoint(), nullptr);
}

TEST_F(KyrVqVertexPendingPointsTest, AppendWithMacroPoint_GoesToTheMacroPoint) {
  KyrMacroPoint* macro = factory_.CreateMacroPoint();
  // With the macro point set first, the append bypasses the pending list and the flag is never
  // raised.
  vertex_->SetPoint(macro, 1);
  vertex_->UnstreamAppendPOEC(first_, nullptr);
  EXPECT_FALSE(PendingFlag());
  ASSERT_EQ(macro->GetNumberOfPoints(), 1);
  EXPECT_EQ(macro->GetPoint(1), first_);
  EXPECT_EQ(LinkCount(), 1);
}

TEST_F(KyrVqVertexPendingPointsTest, AppendNull_IsANullReportAndChangesNothing) {
  vertex_->UnstreamAppendPOEC(nullptr, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_FALSE(PendingFlag());
  EXPECT_EQ(vertex_->GetPendingPoints(), nullptr);
}

TEST_F(KyrVqVertexPendingPointsTest, GetLinksOrxWithoutPoint_EmptiesTheLists) {
  KyrListPtrKyrIOrxObject links;
  // One stale entry in each list tells emptying apart from merely adding nothing, which would
  // leave the sizes at 1.
  links.Append(first_->GetInterface());
  KyrRawCollint ranks;
  ranks.Append(7);
  KyrListValKyrString names;
  names.Append(KyrString("Stale"));
  vertex_->GetLinksOrx(links, 0, &ranks, &names);
  EXPECT_EQ(links.Size(), 0);
  EXPECT_EQ(ranks.Size(), 0);
  EXPECT_EQ(names.Size(), 0);
}

}  // namespace
