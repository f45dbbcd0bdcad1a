// The platform cleaner's check of a wire simplified on a shell: two collinear edges laid on the
// face z = 0 of the unit cube become one edge; with the cleaner active the new wire is handed
// to the cleaner's specific check under its one wire rule, and without it nothing is checked.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoClean.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDebug.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "shellwire/KyrTestSimplifyingLayDown.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

using KyrLayDownTest::SimplifyingLayDown;
using KyrLayDownTest::WireAlong;

// The specific checks the lay-down ran with its simplification mode, the cleaner active or not;
// `edges` receives the number of edges of the result wire.
int SpecificChecksOfARun(bool cleanerActive, int& edges) {
  KyrOrxDebug::Reset();
  KyrGeoClean::Reset();
  if (cleanerActive) KyrGeoClean::SetActive(1, true);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  int checks = -1;
  {
    KyrGeoFactory factory;
    KyrTopData data(configuration, nullptr);
    KyrTestBrep shell(factory);
    KyrTestBrep wires(factory);
    shell.MakeClosedCube();
    WireAlong(wires, {KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.5, 0.5, 0),
                      KyrMathPoint(0.8, 0.5, 0)});
    KyrTopLayDownWiresOnShellOrx* op = SimplifyingLayDown(factory, data, wires, shell);
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
    checks = KyrOrxDebug::GetSpecificCheckCount();
    edges = -1;
    if (KyrBody* result = op->GetResult(); result && result->GetNbDomains() == 1)
      if (KyrVqWire* simplified = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1)))
        edges = simplified->GetNbCellUses();
    op->Release();
    ::SetFactory(nullptr);
  }
  configuration->Release();
  KyrGeoClean::Reset();
  return checks;
}

// The active cleaner adds exactly one specific check, of one rule, to what the run does anyway;
// the simplified wire is the same either way.
TEST(KyrVqWireSimplifyOnShellCleanerTest, TheActiveCleanerChecksTheNewWire) {
  ForgetOwedMembersMet();
  int edgesWithout = 0;
  const int without = SpecificChecksOfARun(false, edgesWithout);
  int edgesWith = 0;
  const int with = SpecificChecksOfARun(true, edgesWith);
  EXPECT_EQ(KyrOrxDebug::GetLastSpecificCheckRuleCount(), 1);
  EXPECT_EQ(with, without + 1);
  EXPECT_EQ(edgesWithout, 1);
  EXPECT_EQ(edgesWith, 1);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrOrxDebug::Reset();
}

}  // namespace
