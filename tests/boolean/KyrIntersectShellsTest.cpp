// The intersection of the shells of two bodies: bodies apart give no result and leave nothing
// in the factory; the intersection of crossing boxes goes through the topology intersection and
// waits for the repair of the intersection curves.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqShell.h"

namespace {

class KyrIntersectShellsTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  KyrBody* Run(KyrShell* firstShell = nullptr, KyrListPtrListPOfKyrEdge* lists = nullptr) {
    KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
    return t.IntersectShells(a_.BodyItf(), b_.BodyItf(), firstShell, nullptr, 1, lists);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

TEST_F(KyrIntersectShellsTest, BodiesApartGiveNoResult) {
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid far = b_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  const int before = factory_.Size();
  KyrListPtrListPOfKyrEdge lists;
  EXPECT_EQ(Run(nullptr, &lists), nullptr);
  EXPECT_EQ(lists.Size(), 0) << "no confusion, no list";
  EXPECT_EQ(factory_.Size(), before) << "the empty result leaves the factory";
  EXPECT_TRUE(NoOwedMemberMet());
  // One shell of the first body against every shell of the second: the same.
  KyrShell* shell = static_cast<KyrShell*>(far.shells[0]->GetInterface());
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  EXPECT_EQ(t.IntersectShells(b_.BodyItf(), a_.BodyItf(), shell, nullptr, 1, nullptr), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrIntersectShellsTest, CrossingBoxesWaitForTheRepairOfTheirCurves) {
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  b_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 1.5));
  const int bodies = KyrTestBodiesIn(factory_);
  EXPECT_EQ(OwedMemberMetBy([&] { Run(); }),
            "KyrSubdBooleanOperators::FixInvalidCurves (the repair of a curve)");
  EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 1);
  EXPECT_EQ(b_.BodyItf()->GetNbDomains(), 1);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies) << "no result body stays after the failure";
}

TEST_F(KyrIntersectShellsTest, MissingBodyOrSharedShellsAreTheInternalError) {
  KyrTestBrep::Solid cube = a_.MakeClosedCube();
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { t.IntersectShells(nullptr, a_.BodyItf(), nullptr, nullptr, 1, nullptr); }));
  KyrShell* shell = static_cast<KyrShell*>(cube.shells[0]->GetInterface());
  const int before = factory_.Size();
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { t.IntersectShells(a_.BodyItf(), a_.BodyItf(), shell, shell, 1, nullptr); }));
  EXPECT_EQ(factory_.Size(), before) << "the result body is removed";
}

}  // namespace
