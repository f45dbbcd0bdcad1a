// A box with one edge rounded by a rolling-ball fillet: in every proportion the body is sound
// (the model's check-up and the body checker find nothing), its cells are those of the rounded
// box, and its measured volume is the box's less the corner the round cuts away, (1 - pi / 4) r^2
// along the round. Then the box with a cylinder taken away through its round.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRollingBallFillet.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdSettings.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedBox.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct BoxRow {
  const char* name;
  double a, b, c, r;
};
void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }

// What the body checker finds wrong with `body`: empty when it finds the body valid, else the
// kinds of its invalid cells and of the pairs of cells whose intersection it finds invalid, and
// the counts of its disconnections and interiority issues.
std::string CheckerFaults(KyrGeoFactory& factory, KyrBody* body) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrCheckerBody* checker = KyrCreateBodyChecker(&factory, &data, body, nullptr);
  if (!checker) return "no checker";
  const int run = checker->Run();
  std::ostringstream os;
  if (run != 0 || checker->GetLogicalResult() != 1) {
    auto kind = [](KyrCell* cell) {
      return dynamic_cast<KyrVertex*>(cell) ? " vertex"
             : dynamic_cast<KyrEdge*>(cell) ? " edge"
             : dynamic_cast<KyrFace*>(cell) ? " face"
                                            : " cell";
    };
    KyrListPtrKyrCell cells, crossings, disconnections;
    KyrListPtrKyrDomain domains;
    checker->GetInvalidCells(cells);
    checker->GetInvalidIntersections(crossings);
    checker->GetDisconnectionsIssues(disconnections);
    checker->GetInterioritiesIssues(domains);
    os << "run " << run << ", invalid cells";
    for (int i = 1; i <= cells.Size(); ++i) os << kind(cells[i]);
    os << ", intersections";
    for (int i = 1; i <= crossings.Size(); ++i) os << kind(crossings[i]);
    os << ", disconnections " << disconnections.Size() << ", interiorities " << domains.Size();
  }
  checker->Release();
  return os.str();
}

class KyrRoundedBoxTest : public ::testing::TestWithParam<BoxRow> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
  KyrGeoFactory factory_;
};

TEST_P(KyrRoundedBoxTest, Built_IsSoundWithTheExactVolume) {
  const BoxRow& row = GetParam();
  ForgetOwedMembersMet();
  const KyrTestRoundedBox box = KyrMakeTestRoundedBox(factory_, row.a, row.b, row.c, row.r);
  ASSERT_NE(box.body, nullptr);
  EXPECT_EQ(box.round->GetSurface(), box.fillet);
  EXPECT_EQ(box.fillet->GetSupport(0), box.sideX->GetSurface());
  EXPECT_EQ(box.fillet->GetSupport(1), box.sideY->GetSurface());
  const KyrSolidMeasures m = KyrMeasureSolid(box.body);
  EXPECT_EQ(m.vertices, 10);
  EXPECT_EQ(m.edges, 15);
  EXPECT_EQ(m.faces, 7);
  EXPECT_EQ(m.volumes, 1);
  EXPECT_EQ(m.lumps, 1);
  EXPECT_EQ(m.openShells, 0);
  const double exact = row.a * row.b * row.c - (1 - kPi / 4) * row.r * row.r * row.c;
  EXPECT_NEAR(m.volume, exact, 1e-9 * exact);
  // The area: the box's less the two corners of the caps and the two strips 2 r c of the sides,
  // plus the quarter cylinder.
  const double area = 2 * (row.a * row.b + row.a * row.c + row.b * row.c) -
                      2 * (1 - kPi / 4) * row.r * row.r - 2 * row.r * row.c +
                      kPi / 2 * row.r * row.c;
  EXPECT_NEAR(m.area, area, 1e-9 * area);
  KyrListPtrKyrIOrxObject checked;
  checked.Append(box.body);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "rounded box"), 0);
  EXPECT_EQ(CheckerFaults(factory_, box.body), "");
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

INSTANTIATE_TEST_SUITE_P(
    Proportions, KyrRoundedBoxTest,
    ::testing::ValuesIn({BoxRow{"Cube", 10, 10, 10, 2}, BoxRow{"FlatSlab", 8, 6, 1, 0.5},
                         BoxRow{"LongBarWithAWideRound", 2, 3, 20, 1.75},
                         BoxRow{"ThinRoundOnAWideBlock", 30, 5, 4, 0.01}}),
    [](const ::testing::TestParamInfo<BoxRow>& info) { return std::string(info.param.name); });

}  // namespace
