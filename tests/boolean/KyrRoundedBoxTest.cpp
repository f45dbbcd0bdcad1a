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
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct BoxRow {
  const char* name;
  double a, b, c, r;
};
void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }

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
  EXPECT_EQ(KyrBodyCheckerFaults(factory_, box.body), "");
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

INSTANTIATE_TEST_SUITE_P(
    Proportions, KyrRoundedBoxTest,
    ::testing::ValuesIn({BoxRow{"Cube", 10, 10, 10, 2}, BoxRow{"FlatSlab", 8, 6, 1, 0.5},
                         BoxRow{"LongBarWithAWideRound", 2, 3, 20, 1.75},
                         BoxRow{"ThinRoundOnAWideBlock", 30, 5, 4, 0.01}}),
    [](const ::testing::TestParamInfo<BoxRow>& info) { return std::string(info.param.name); });

// The rounded cube of side 10, radius 2 (the round about the line x = y = 8), minus a cylinder
// along z through it, from z = -1 to 11: each row's exact volume is the cube's less the prism
// over the part of the cylinder's disc inside the rounded square.
struct CutRow {
  const char* name;
  double x, y, radius;
  // The area of the disc inside the rounded square.
  double inside;
};
void PrintTo(const CutRow& row, std::ostream* os) { *os << row.name; }

// The area common to two discs of radii r1 and r2 whose centres are d apart (neither inside the
// other).
double LensArea(double r1, double r2, double d) {
  const double a1 = std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1));
  const double a2 = std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2));
  const double k = std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
  return r1 * r1 * a1 + r2 * r2 * a2 - k / 2;
}

class KyrRoundedBoxCutTest : public ::testing::TestWithParam<CutRow> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

std::string CutFaults(const CutRow& row) {
  KyrGeoFactory factory;
  const KyrTestRoundedBox box = KyrMakeTestRoundedBox(factory, 10, 10, 10, 2);
  KyrBody* tool = KyrMakeCylinder(factory, KyrMathPoint(row.x, row.y, -1), row.radius, 12);
  if (!box.body || !tool) return "the operands could not be made";
  ForgetOwedMembersMet();
  std::string error;
  KyrBody* result = KyrTouchingTable::RunBoolean(
      factory, KyrTouchingTable::EntryOf(KyrTouchingTable::Op::kAMinusB), box.body, tool, error);
  std::ostringstream faults;
  faults.precision(12);
  if (!NoOwedMemberMet())
    faults << "met members not built yet: " << KyrNotYetBuiltHooks::MembersMet() << "\n";
  if (!error.empty()) {
    faults << "the boolean fails: " << error << "\n";
    return faults.str();
  }
  if (!result) return faults.str() + "no result body\n";
  const double exact = 1000 - (1 - kPi / 4) * 4 * 10 - row.inside * 10;
  const KyrSolidMeasures m = KyrMeasureSolid(result);
  if (m.openShells > 0) faults << m.openShells << " open shells\n";
  if (!(std::fabs(m.volume - exact) <= 1e-6 * exact))
    faults << "volume " << m.volume << ", exact " << exact << "\n";
  KyrListPtrKyrIOrxObject checked;
  checked.Append(result);
  if (const int found = KyrTestCheckUpFaults(&factory, checked, "rounded box cut"))
    faults << "check-up: " << found << " faults\n";
  if (const std::string checker = KyrBodyCheckerFaults(factory, result); !checker.empty())
    faults << "body checker: " << checker << "\n";
  ::SetFactory(nullptr);
  return faults.str();
}

TEST_P(KyrRoundedBoxCutTest, CylinderThroughTheRound_LeavesTheExactVolumeSound) {
  const CutRow row = GetParam();
  EXPECT_EQ(KyrTouchingTable::Isolated([row] { return CutFaults(row); }), "");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KyrRoundedBoxCutTest,
    ::testing::ValuesIn({CutRow{"AboutTheSpine", 8, 8, 1, kPi},
                         CutRow{"AcrossTheRound", 9, 9, 1, LensArea(1, 2, std::sqrt(2.0))}}),
    [](const ::testing::TestParamInfo<CutRow>& info) { return std::string(info.param.name); });

// The rounded cube and an upright cylinder of radius rho about (c, c), c - rho >= 8 (the disc
// lies beside the round's spine, in x >= 8 and y >= 8), crossing the round: the part of the
// disc inside the rounded square is its lens with the round's quarter circle (the whole disc
// when it lies inside that circle). Where c + rho > 10 the cylinder also crosses the planes
// x = 10 and y = 10 beside the ends of their faces. Every operation in both orders where the
// order matters: exact volumes within 1e-6 relative, closed shells, a clean check-up and body
// checker, no owed member met.
struct RoundCutRow {
  const char* name;
  double c, rho;
};
void PrintTo(const RoundCutRow& row, std::ostream* os) { *os << row.name; }

class KyrRoundedBoxCutEveryOperationTest : public ::testing::TestWithParam<RoundCutRow> {};

std::string RunFaults(const RoundCutRow& row, KyrTouchingTable::Op op, bool cylinderFirst) {
  KyrGeoFactory factory;
  const KyrTestRoundedBox box = KyrMakeTestRoundedBox(factory, 10, 10, 10, 2);
  KyrBody* tool = KyrMakeCylinder(factory, KyrMathPoint(row.c, row.c, -1), row.rho, 12);
  if (!box.body || !tool) return "the operands could not be made";
  const double d = std::sqrt(2.0) * (row.c - 8);
  const double inside = d + row.rho <= 2 ? kPi * row.rho * row.rho : LensArea(row.rho, 2, d);
  const double rounded = 1000 - (1 - kPi / 4) * 4 * 10;
  const double cylinder = kPi * row.rho * row.rho * 12;
  const double common = inside * 10;
  double exact = 0;
  switch (op) {
    case KyrTouchingTable::Op::kUnion:
      exact = rounded + cylinder - common;
      break;
    case KyrTouchingTable::Op::kInter:
      exact = common;
      break;
    case KyrTouchingTable::Op::kAMinusB:
      exact = rounded - common;
      break;
    case KyrTouchingTable::Op::kBMinusA:
      exact = cylinder - common;
      break;
  }
  ForgetOwedMembersMet();
  std::string error;
  KyrBody* result = KyrTouchingTable::RunBoolean(factory, KyrTouchingTable::EntryOf(op),
                                                 cylinderFirst ? tool : box.body,
                                                 cylinderFirst ? box.body : tool, error);
  std::ostringstream faults;
  faults.precision(12);
  if (!NoOwedMemberMet())
    faults << "met members not built yet: " << KyrNotYetBuiltHooks::MembersMet() << "; ";
  if (!error.empty()) return faults.str() + "the boolean fails: " + error;
  if (!result) return faults.str() + "no result body";
  const KyrSolidMeasures m = KyrMeasureSolid(result);
  if (m.openShells > 0) faults << m.openShells << " open shells; ";
  if (!(std::fabs(m.volume - exact) <= 1e-6 * exact))
    faults << "volume " << m.volume << ", exact " << exact << "; ";
  KyrListPtrKyrIOrxObject checked;
  checked.Append(result);
  if (const int found = KyrTestCheckUpFaults(&factory, checked, "rounded box and cylinder"))
    faults << "check-up: " << found << " faults; ";
  if (const std::string checker = KyrBodyCheckerFaults(factory, result); !checker.empty())
    faults << "body checker: " << checker << "; ";
  ::SetFactory(nullptr);
  return faults.str();
}

TEST_P(KyrRoundedBoxCutEveryOperationTest, BothOrders_ExactVolumeAndSound) {
  const RoundCutRow row = GetParam();
  for (const KyrTouchingTable::Op op : KyrTouchingTable::kOps)
    for (const bool cylinderFirst : KyrTouchingTable::OrdersOf(op)) {
      SCOPED_TRACE(std::string(KyrTouchingTable::NameOf(op)) +
                   (cylinderFirst ? ", cylinder first" : ", box first"));
      EXPECT_EQ(KyrTouchingTable::Isolated([&] { return RunFaults(row, op, cylinderFirst); }), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrRoundedBoxCutEveryOperationTest,
                         ::testing::ValuesIn({RoundCutRow{"TouchingBothSidesPlanes", 9, 1},
                                              RoundCutRow{"SmallAcrossTheRound", 9, 0.8},
                                              RoundCutRow{"BesideBothFacesEnds", 9.2, 1.1},
                                              RoundCutRow{"FarOutAcrossTheRound", 9.4, 1.3},
                                              RoundCutRow{"InsideTheRoundsCircle", 8.8, 0.6}}),
                         [](const ::testing::TestParamInfo<RoundCutRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
