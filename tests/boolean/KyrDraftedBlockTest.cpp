// A block with drafted sides (a square frustum on four drafts of vertical planes): in every
// proportion and angle, narrowing or widening, the body is sound (the model's check-up and the
// body checker find nothing), its cells are the frustum's and its measured volume and area are
// the frustum's. Then a box with a drafted pocket: the box less a block widening upwards that
// stands out of its top.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrAnalyticDraft.h"
#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCell.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdSettings.h"
#include "KyrTestCheckUp.h"
#include "KyrTestDraftedBlock.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

struct BlockRow {
  const char* name;
  double s, h, angle;
};
void PrintTo(const BlockRow& row, std::ostream* os) { *os << row.name; }

// The half side of the block's top.
double TopHalfSide(const BlockRow& row) {
  return row.s - row.h * std::tan(row.angle * std::numbers::pi / 180.0);
}

class KyrDraftedBlockTest : public ::testing::TestWithParam<BlockRow> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
  KyrGeoFactory factory_;
};

TEST_P(KyrDraftedBlockTest, Built_IsSoundWithTheFrustumsVolume) {
  const BlockRow& row = GetParam();
  ForgetOwedMembersMet();
  const KyrTestDraftedBlock block =
      KyrMakeTestDraftedBlock(factory_, 1.0, -2.0, 0.5, row.s, row.h, row.angle);
  ASSERT_NE(block.body, nullptr);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(block.sides[k]->GetSurface(), block.drafts[k]);
  const KyrSolidMeasures m = KyrMeasureSolid(block.body);
  EXPECT_EQ(m.vertices, 8);
  EXPECT_EQ(m.edges, 12);
  EXPECT_EQ(m.faces, 6);
  EXPECT_EQ(m.volumes, 1);
  EXPECT_EQ(m.lumps, 1);
  EXPECT_EQ(m.openShells, 0);
  // The frustum of the squares of sides 2 s and 2 t, and its area: the two squares and four
  // trapezoids of slant height h / cos a.
  const double t = TopHalfSide(row);
  const double low = 4 * row.s * row.s;
  const double high = 4 * t * t;
  const double volume = row.h / 3 * (low + high + std::sqrt(low * high));
  EXPECT_NEAR(m.volume, volume, 1e-9 * volume);
  const double area =
      low + high + 4 * (row.s + t) * row.h / std::cos(row.angle * std::numbers::pi / 180.0);
  EXPECT_NEAR(m.area, area, 1e-9 * area);
  KyrListPtrKyrIOrxObject checked;
  checked.Append(block.body);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "drafted block"), 0);
  EXPECT_EQ(KyrBodyCheckerFaults(factory_, block.body), "");
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

INSTANTIATE_TEST_SUITE_P(Proportions, KyrDraftedBlockTest,
                         ::testing::ValuesIn({BlockRow{"BossAtFiveDegrees", 4, 3, 5},
                                              BlockRow{"TallSpireAtTwentyDegrees", 2, 5, 20},
                                              BlockRow{"FlatPadAtOneDegree", 10, 0.5, 1},
                                              BlockRow{"WideningAtMinusTenDegrees", 3, 4, -10},
                                              BlockRow{"Upright", 2, 2, 0}}),
                         [](const ::testing::TestParamInfo<BlockRow>& info) {
                           return std::string(info.param.name);
                         });

// The box [0, 10] x [0, 10] x [0, 5] less a block widening upwards from z = 5 - depth that
// stands 2 out of its top: a pocket whose four walls open upwards. Each row's exact volume is
// the box's less the frustum between the pocket's floor and the box's top.
struct PocketRow {
  const char* name;
  double s, depth, angle;
};
void PrintTo(const PocketRow& row, std::ostream* os) { *os << row.name; }

// The faces of `body` that lie on a draft of angle `angle`.
int DraftedFaces(KyrBody* body, double angle) {
  int count = 0;
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqCell(cell)->CastToFace();
    auto* draft = face ? dynamic_cast<KyrAnalyticDraft*>(face->GetSurface()) : nullptr;
    if (draft && std::fabs(draft->GetDraftAngle() - angle) < 1e-9) ++count;
  }
  return count;
}

std::string PocketFaults(const PocketRow& row) {
  KyrGeoFactory factory;
  KyrBody* box = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 5));
  const double height = row.depth + 2;
  const KyrTestDraftedBlock tool =
      KyrMakeTestDraftedBlock(factory, 5, 5, 5 - row.depth, row.s, height, row.angle);
  if (!box || !tool.body) return "the operands could not be made";
  ForgetOwedMembersMet();
  std::string error;
  KyrBody* result = KyrTouchingTable::RunBoolean(
      factory, KyrTouchingTable::EntryOf(KyrTouchingTable::Op::kAMinusB), box, tool.body, error);
  std::ostringstream faults;
  faults.precision(12);
  if (!NoOwedMemberMet())
    faults << "met members not built yet: " << KyrNotYetBuiltHooks::MembersMet() << "\n";
  if (!error.empty()) {
    faults << "the boolean fails: " << error << "\n";
    return faults.str();
  }
  if (!result) return faults.str() + "no result body\n";
  const double t = row.s - row.depth * std::tan(row.angle * std::numbers::pi / 180.0);
  const double low = 4 * row.s * row.s;
  const double high = 4 * t * t;
  const double exact = 500 - row.depth / 3 * (low + high + std::sqrt(low * high));
  const KyrSolidMeasures m = KyrMeasureSolid(result);
  if (m.openShells > 0) faults << m.openShells << " open shells\n";
  // The box's six (its top holed), the pocket's floor and its four walls.
  if (m.faces != 11) faults << m.faces << " faces\n";
  if (!(std::fabs(m.volume - exact) <= 1e-9 * exact))
    faults << "volume " << m.volume << ", exact " << exact << "\n";
  if (const int walls = DraftedFaces(result, row.angle); walls != 4)
    faults << walls << " walls on drafts of the angle\n";
  KyrListPtrKyrIOrxObject checked;
  checked.Append(result);
  if (const int found = KyrTestCheckUpFaults(&factory, checked, "drafted pocket"))
    faults << "check-up: " << found << " faults\n";
  if (const std::string checker = KyrBodyCheckerFaults(factory, result); !checker.empty())
    faults << "body checker: " << checker << "\n";
  ::SetFactory(nullptr);
  return faults.str();
}

class KyrDraftedPocketTest : public ::testing::TestWithParam<PocketRow> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

TEST_P(KyrDraftedPocketTest, BoxLessAWideningBlock_LeavesTheExactPocketSound) {
  const PocketRow row = GetParam();
  EXPECT_EQ(KyrTouchingTable::Isolated([row] { return PocketFaults(row); }), "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrDraftedPocketTest,
                         ::testing::ValuesIn({PocketRow{"ShallowAtFiveDegrees", 3, 1, -5},
                                              PocketRow{"DeepAtTenDegrees", 2, 4, -10},
                                              PocketRow{"WideAtOneDegree", 4, 2.5, -1},
                                              PocketRow{"UprightWalls", 3, 2, 0}}),
                         [](const ::testing::TestParamInfo<PocketRow>& info) {
                           return std::string(info.param.name);
                         });

// A round block whose wall is the draft of a cylinder (a cone): in every proportion and angle
// the body is sound with the volume and area of the truncated cone; less a box, a round pocket
// whose wall opens upwards leaves the box's volume less the truncated cone inside it.
struct RoundRow {
  const char* name;
  double radius, h, angle;
};
void PrintTo(const RoundRow& row, std::ostream* os) { *os << row.name; }

double ConeFrustum(double r1, double r2, double h) {
  return std::numbers::pi * h / 3 * (r1 * r1 + r1 * r2 + r2 * r2);
}

class KyrDraftedRoundBlockTest : public ::testing::TestWithParam<RoundRow> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
  KyrGeoFactory factory_;
};

TEST_P(KyrDraftedRoundBlockTest, Built_IsSoundWithTheTruncatedConesVolume) {
  const RoundRow& row = GetParam();
  ForgetOwedMembersMet();
  const KyrTestDraftedRoundBlock block =
      KyrMakeTestDraftedRoundBlock(factory_, row.radius, row.h, row.angle);
  ASSERT_NE(block.body, nullptr);
  const double a = row.angle * std::numbers::pi / 180.0;
  const double top = row.radius - row.h * std::tan(a);
  const KyrSolidMeasures m = KyrMeasureSolid(block.body);
  EXPECT_EQ(m.vertices, 8);
  EXPECT_EQ(m.edges, 10);
  EXPECT_EQ(m.faces, 4);
  EXPECT_EQ(m.openShells, 0);
  const double volume = ConeFrustum(row.radius, top, row.h);
  EXPECT_NEAR(m.volume, volume, 1e-9 * volume);
  const double area = std::numbers::pi * (row.radius * row.radius + top * top) +
                      std::numbers::pi * (row.radius + top) * row.h / std::cos(a);
  EXPECT_NEAR(m.area, area, 1e-9 * area);
  KyrListPtrKyrIOrxObject checked;
  checked.Append(block.body);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "drafted round block"), 0);
  // The body checker accepts the pair of wall halves, two faces on two coincident cones meeting
  // along their meridians (two stretches of one line of the cone, met as segments).
  EXPECT_EQ(KyrBodyCheckerFaults(factory_, block.body), "");
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

INSTANTIATE_TEST_SUITE_P(
    Proportions, KyrDraftedRoundBlockTest,
    ::testing::ValuesIn({RoundRow{"BossAtFiveDegrees", 3, 2, 5},
                         RoundRow{"SteepAtThirtyDegrees", 4, 3, 30},
                         RoundRow{"WideningAtMinusTenDegrees", 2, 4, -10}}),
    [](const ::testing::TestParamInfo<RoundRow>& info) { return std::string(info.param.name); });

// The box [-5, 5] x [-5, 5] x [d - 5, d] less a round block widening upwards from z = 0 that
// stands 2 out of its top: a round pocket of depth d whose wall, on the drafts, opens upwards.
// The exact volume is the box's less the truncated cone between the floor and the box's top.
std::string RoundPocketFaults(const RoundRow& row) {
  KyrGeoFactory factory;
  const double depth = row.h;
  KyrBody* box = KyrMakeBox(factory, KyrMathPoint(-5, -5, depth - 5), KyrMathPoint(5, 5, depth));
  const KyrTestDraftedRoundBlock tool =
      KyrMakeTestDraftedRoundBlock(factory, row.radius, depth + 2, row.angle);
  if (!box || !tool.body) return "the operands could not be made";
  ForgetOwedMembersMet();
  std::string error;
  KyrBody* result = KyrTouchingTable::RunBoolean(
      factory, KyrTouchingTable::EntryOf(KyrTouchingTable::Op::kAMinusB), box, tool.body, error);
  std::ostringstream faults;
  faults.precision(12);
  if (!NoOwedMemberMet())
    faults << "met members not built yet: " << KyrNotYetBuiltHooks::MembersMet() << "\n";
  if (!error.empty()) return faults.str() + "the boolean fails: " + error + "\n";
  if (!result) return faults.str() + "no result body\n";
  const double a = row.angle * std::numbers::pi / 180.0;
  const double exact = 500 - ConeFrustum(row.radius, row.radius - depth * std::tan(a), depth);
  const KyrSolidMeasures m = KyrMeasureSolid(result);
  if (m.openShells > 0) faults << m.openShells << " open shells\n";
  if (!(std::fabs(m.volume - exact) <= 1e-9 * exact))
    faults << "volume " << m.volume << ", exact " << exact << "\n";
  if (const int walls = DraftedFaces(result, row.angle); walls != 2)
    faults << walls << " walls on drafts of the angle\n";
  KyrListPtrKyrIOrxObject checked;
  checked.Append(result);
  if (const int found = KyrTestCheckUpFaults(&factory, checked, "drafted round pocket"))
    faults << "check-up: " << found << " faults\n";
  ::SetFactory(nullptr);
  return faults.str();
}

class KyrDraftedRoundPocketTest : public ::testing::TestWithParam<RoundRow> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

TEST_P(KyrDraftedRoundPocketTest, BoxLessAWideningRoundBlock_LeavesTheExactPocketSound) {
  const RoundRow row = GetParam();
  EXPECT_EQ(KyrTouchingTable::Isolated([row] { return RoundPocketFaults(row); }), "");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KyrDraftedRoundPocketTest,
    ::testing::ValuesIn({RoundRow{"ShallowAtFiveDegrees", 2, 1, -5},
                         RoundRow{"DeepAtFifteenDegrees", 1.5, 3, -15}}),
    [](const ::testing::TestParamInfo<RoundRow>& info) { return std::string(info.param.name); });

}  // namespace
