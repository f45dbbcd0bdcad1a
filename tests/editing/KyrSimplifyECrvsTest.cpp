// The replacement of edge curves by simplified ones: the edge shared by two squares of one plane
// gets a curve of one p-line; an empty list changes nothing; an edge of another body, a frozen
// edge or a missing body is the engine's internal error.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// Builds a flat body of two unit squares side by side and runs SimplifyECrvs on the edge they
// share. The constructor makes the body and finds that edge, so each test starts from a fresh,
// unfrozen one. One test checks the return value and the exchanged curve, the other the refused
// calls, comparing curve pointers taken before and after.
class KyrSimplifyECrvsTest : public ::testing::Test {
 protected:
  KyrSimplifyECrvsTest() : data_(configuration_, nullptr) {
    configuration_->Release();
    const KyrMathPoint o(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrPlane* plane = factory_.CreatePlane(o, u, v);
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    // The squares cover x from 0 to 1 and from 1 to 2 on one plane, so the side from (1,0,0) to
    // (1,1,0) belongs to both.
    shell->AddCellImpl(brep_.MakeFaceOnPlane(plane, o, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                       1);
    shell->AddCellImpl(brep_.MakeFaceOnPlane(plane, o, u, v, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}),
                       1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    shared_ = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  }
  // Runs after the constructor, so anything recorded while the body was built is not counted
  // against the test.
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0); }
  static KyrCell* Cell(KyrVqEdge* edge) { return static_cast<KyrCell*>(edge->GetInterface()); }

  KyrGeoFactory factory_;
  // Must stay declared before data_: members are initialised in declaration order, and the
  // constructor hands this pointer to data_.
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* shared_ = nullptr;
};

TEST_F(KyrSimplifyECrvsTest, TheSharedEdgeTakesASimplerCurve) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrEdgeCurve* before = shared_->GetCurve();
  KyrListPtrKyrCell edges;
  edges.Append(Cell(shared_));
  EXPECT_EQ(t.SimplifyECrvs(&edges, brep_.BodyItf(), 0), 1);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(shared_->GetCurve(), nullptr);
  EXPECT_NE(shared_->GetCurve(), before);
  KyrListPtrKyrCell none;
  EXPECT_EQ(t.SimplifyECrvs(&none, brep_.BodyItf(), 0), 0);
}

TEST_F(KyrSimplifyECrvsTest, EdgesThatMayNotChangeAreTheInternalError) {
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrTestBrep other(factory_);
  other.MakeClosedCube();
  KyrListPtrKyrCell foreign;
  // This edge has the same end points as a side of the first square, so only its body sets it
  // apart.
  foreign.Append(Cell(other.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))));
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { t.SimplifyECrvs(&foreign, brep_.BodyItf(), 0); }));
  KyrEdgeCurve* before = shared_->GetCurve();
  shared_->SetStateBits(KyrOrxObject::kFrozen1);
  KyrListPtrKyrCell frozen;
  frozen.Append(Cell(shared_));
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { t.SimplifyECrvs(&frozen, brep_.BodyItf(), 0); }));
  EXPECT_EQ(shared_->GetCurve(), before);
  // With the bit cleared, the null body is the only reason left for the next call to be refused.
  shared_->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_TRUE(EndsInTheEngineInternalError([&] { t.SimplifyECrvs(&frozen, nullptr, 0); }));
}

}  // namespace
