// The frame of the cuttings between bodies: the walk over a body's domains and cells, each cell
// in a session of its own closed on every road, and the refusals of missing arguments.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCutting.h"
#include "KyrVqBody.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrTopCuttingTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    ::SetFactory(nullptr);
  }
  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

// Cells without lying-on data have nothing to switch: every form walks the body and leaves it
// as it was, each cell in a session that is closed again.
TEST_F(KyrTopCuttingTest, CellsWithoutLyingOnData_WalkEveryFormAndCloseTheirSessions) {
  a_.MakeWire();
  b_.MakeOpenShell();
  KyrBody* wire = a_.BodyItf();
  KyrBody* shell = b_.BodyItf();
  const long reports = KyrOrxnullHooks::Count();
  KyrTopCutting::ActivateCutting(wire, shell, 0);
  KyrTopCutting::ActivateCutting(wire, nullptr, 1);
  KyrTopCutting::DesactivateCutting(wire);
  KyrTopCutting::DestroyCutting(wire, shell);
  KyrTopCutting::DestroyCutting(wire, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports);
  EXPECT_EQ(a_.Body()->GetNbDomains(), 1);
}

TEST_F(KyrTopCuttingTest, MissingArguments_AreReportedOrRefused) {
  a_.MakeWire();
  KyrBody* wire = a_.BodyItf();
  // Activation needs a body to lie on or a non-zero mode, at every level.
  EXPECT_EQ(SubdCodeOf([&] { KyrTopCutting::ActivateCutting(wire, nullptr, 0); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrTopCutting::ActivateCutting(static_cast<KyrCell*>(nullptr), nullptr, 0);
            }),
            0x2000du);
  const long reports = KyrOrxnullHooks::Count();
  KyrTopCutting::DesactivateCutting(static_cast<KyrBody*>(nullptr));
  KyrTopCutting::DesactivateCutting(static_cast<KyrDomain*>(nullptr));
  KyrTopCutting::DesactivateCutting(static_cast<KyrCell*>(nullptr));
  KyrTopCutting::DestroyCutting(static_cast<KyrBody*>(nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 4);
}

}  // namespace
