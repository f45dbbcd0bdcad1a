// Absorption of redundant cuttings on a bounding edge: the cuttings are first sorted into free
// and limited ones, then the free ones are absorbed.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrSubdTest::NotYetBuiltMember;

namespace {

class KyrSubdBoundingEdgeAbsorbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    edge_.LinkStart(&start_);
    edge_.LinkEnd(&end_);
  }
  void TearDown() override {
    iv_->Isolate();
    iv_->SetClass(nullptr);
    delete iv_;
    edge_.SetStart(nullptr);
    edge_.SetEnd(nullptr);
  }

  KyrGeoFactory factory_;
  KyrSubdEdgeCurve edge_;
  KyrSubdBoundingVertex start_, end_;
  KyrSubdIntersectionVertex* iv_ = new KyrSubdIntersectionVertex;
};

}  // namespace

TEST_F(KyrSubdBoundingEdgeAbsorbTest, FreeCuttingsOfTheEdge_AreSortedIntoTheOutputFirst) {
  iv_->SetClass(KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
  edge_.LinkLowerDimContent(iv_, 0);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    KyrSubdArrayIntersectionVertexP free;
    // The extremities hold no cutting; a single free cutting has nothing to absorb and stays.
    EXPECT_EQ(NotYetBuiltMember([&] { edge_.AbsorbRedondantCutting(nullptr, &free, nullptr); }),
              "");
    ASSERT_EQ(free.GetCount(), 1);
    EXPECT_EQ(free[0], iv_);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(iv_));
    // The output must come empty.
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge_.AbsorbRedondantCutting(nullptr, &free, nullptr); }),
              0x2000du);
  });
}

// The confusion redundancy examines only the confusion cuttings that have a twin: a plain
// cutting inside the edge, or a marked one without twin, is left alone and nothing is removed.
TEST_F(KyrSubdBoundingEdgeAbsorbTest, ConfusionRedundancy_LeavesCuttingsWithoutConfusionAlone) {
  edge_.LinkLowerDimContent(iv_, 0);
  for (const KyrSubdBoolean origin : {KyrSubdBooleanFalse, KyrSubdBooleanTrue}) {
    iv_->SetOrigin(origin);
    edge_.EliminateConfusionRedondancy2x2(nullptr);
    ASSERT_EQ(edge_.GetLowerDimContentsCount(), 1);
    EXPECT_EQ((*edge_.GetLowerDimContents())[0], iv_);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
