// The cuttings of a closed edge: a circle that runs from its seam vertex round to itself is alone
// in its domain, so its two ends are each other's adjacent vertices. What lies at the seam must
// be gathered once, and the absorption of redundant cuttings must keep it.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdEdgeRetrieveCuttingsClosedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    seam_ = brep_.Vertex(KyrMathPoint(1, 0, 0));
    KyrVqVertex* seam = seam_;
    seam->LinkOccurence(&start_);
    seam->LinkOccurence(&end_);
    edge_.LinkStart(&start_);
    edge_.LinkEnd(&end_);
    start_.SetAdjacentVertex(&end_);
  }
  void TearDown() override {
    start_.SetAdjacentVertex(nullptr);
    edge_.SetStart(nullptr);
    edge_.SetEnd(nullptr);
    // The bounding vertices are the fixture's: the model vertex must not reach them afterwards.
    seam_->RemoveOccurence(&start_, 0);
    seam_->RemoveOccurence(&end_, 0);
    SetFactory(nullptr);
  }

  // A free cutting placed at `at`, of a model vertex of its own.
  KyrSubdIntersectionVertex* CuttingAt(KyrSubdBoundingVertex* at) {
    auto* cutting = new KyrSubdIntersectionVertex();
    cutting->SetClass(brep_.Vertex(KyrMathPoint(1, 0, 0)));
    at->LinkIsoDimContent(cutting, 0);
    return cutting;
  }

  static void Discard(KyrSubdIntersectionVertex* cutting) {
    cutting->Isolate();
    cutting->SetClass(nullptr);
    delete cutting;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqVertex* seam_ = nullptr;
  KyrSubdEdgeCurve edge_;
  KyrSubdBoundingVertex start_, end_;
};

}  // namespace

TEST_F(KyrSubdEdgeRetrieveCuttingsClosedTest, ACuttingAtTheSeamIsGatheredOnce) {
  ASSERT_EQ(start_.GetAdjacentVertex(), &end_);
  ASSERT_EQ(end_.GetAdjacentVertex(), &start_);
  const struct {
    const char* name;
    bool atStart;
  } rows[] = {{"at the start", true}, {"at the end", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* cutting = CuttingAt(row.atStart ? &start_ : &end_);
    RunInConfiguredSession([&] {
      KyrSubdArrayIntersectionVertexP plain, confusion, third;
      edge_.RetrieveCuttings(nullptr, &plain, &confusion, &third);
      ASSERT_EQ(plain.GetCount(), 1);
      EXPECT_EQ(plain[0], cutting);
      EXPECT_EQ(confusion.GetCount(), 0);
    });
    Discard(cutting);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Gathered twice, the cutting would be confused with itself and absorbed into itself: the
// survivor would be handed to the garbage and the cut at the seam lost.
TEST_F(KyrSubdEdgeRetrieveCuttingsClosedTest, TheAbsorptionKeepsTheCuttingAtTheSeam) {
  KyrSubdIntersectionVertex* cutting = CuttingAt(&start_);
  RunInConfiguredSession([&] {
    KyrSubdArrayIntersectionVertexP free;
    edge_.AbsorbRedondantCutting(nullptr, &free, nullptr);
    ASSERT_EQ(free.GetCount(), 1);
    EXPECT_EQ(free[0], cutting);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(cutting));
    EXPECT_EQ(start_.GetIsoDimContentsCount(), 1);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  Discard(cutting);
}
