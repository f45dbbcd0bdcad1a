// Booleans of boxes whose intersection cuts one face along several closed loops inside it. Each
// runs through the public boolean operator; the result must come back with its counts, closed
// shells, a clean factory check-up and no owed member met on the way.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "KyrBenchBoxes.h"
#include "boolean/KyrTestCheckedBoolean.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"

namespace {

using Entry = KyrTestBooleanEntry;
const Entry kUnion = &KyrTopologicalOperator::Union;
const Entry kInter = &KyrTopologicalOperator::Inter;
const Entry kDiff = &KyrTopologicalOperator::Diff;

// One block: its corner and its three sides.
struct Block {
  KyrMathPoint lo;
  KyrMathVector x, y, z;
};
Block AxisBox(double x0, double y0, double z0, double x1, double y1, double z1) {
  return {KyrMathPoint(x0, y0, z0), KyrMathVector(x1 - x0, 0, 0), KyrMathVector(0, y1 - y0, 0),
          KyrMathVector(0, 0, z1 - z0)};
}

KyrBody* BuildBlocks(KyrGeoFactory& factory, const std::vector<Block>& blocks) {
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = bodyItf ? KyrOrxTopologyImpl::GetImplementVqBody(bodyItf) : nullptr;
  if (!body) return nullptr;
  KyrBench::BoxesBuilder build(factory, body);
  for (const Block& b : blocks) build.Block(b.lo, b.x, b.y, b.z);
  body->Freeze();
  return bodyItf;
}

struct Counts {
  int cells[4];  // vertices, edges, faces, volumes
};
std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << c.cells[0] << "V " << c.cells[1] << "E " << c.cells[2] << "F " << c.cells[3]
            << " volumes";
}
Counts CountsOf(KyrVqBody* body) {
  Counts c{{-1, -1, -1, -1}};
  for (short d = 0; d <= 3 && body; ++d) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, d);
    c.cells[d] = cells.Size();
  }
  return c;
}

class KyrSubdFaceCutBooleansTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // Runs `entry` with an operator and a journal of its own, warnings on; checks that no owed
  // member was met, every shell is closed and the factory check-up is clean. Null on failure.
  KyrVqBody* Run(Entry entry, KyrBody* first, KyrBody* second) {
    return KyrTestCheckedBoolean(factory_).Run(entry, first, second, "face cuts");
  }

  KyrGeoFactory factory_;
};

struct Case {
  const char* what;
  std::vector<Block> first, second;
  Entry entry;
  Counts expected;
};

TEST_F(KyrSubdFaceCutBooleansTest, FacesCutInSeveralWays_GiveTheirSolids) {
  const Block slab = AxisBox(0, 0, 0, 4, 4, 2);
  // Two boxes side by side poking up through the slab's top face: two inner loops there, each
  // a hole of the top face in the union and the difference (per box 8 vertices, 12 edges and 5
  // faces more than the slab), two lumps in the intersection.
  const std::vector<Block> twoPokers = {AxisBox(0.5, 0.5, 1, 1.5, 1.5, 3),
                                        AxisBox(2.5, 2.5, 1, 3.5, 3.5, 3)};
  const Case cases[] = {
      {"two pokers union", {slab}, twoPokers, kUnion, {{24, 36, 16, 1}}},
      {"two pokers difference", {slab}, twoPokers, kDiff, {{24, 36, 16, 1}}},
      {"two pokers intersection", {slab}, twoPokers, kInter, {{16, 24, 12, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrBody* a = BuildBlocks(factory_, c.first);
    KyrBody* b = BuildBlocks(factory_, c.second);
    ASSERT_TRUE(a && b);
    const Counts got = CountsOf(Run(c.entry, a, b));
    for (int d = 0; d < 4; ++d) EXPECT_EQ(got.cells[d], c.expected.cells[d]) << got;
  }
}

// A bar cut across by one face of a wider block: the bar's volume falls into two parts on either
// side of that one planar face, and each boolean keeps the part it wants (a box of 8 vertices, 12
// edges and 6 faces for the difference and the intersection); the block keeps a pocket where the
// bar went in (8 vertices, 12 edges and 5 faces more).
TEST_F(KyrSubdFaceCutBooleansTest, BarCutAcrossByOneFace_EachBooleanKeepsItsPart) {
  const Block bar = AxisBox(0, 0, 0, 2, 1, 1);
  const Block block = AxisBox(1, -1, -1, 3, 2, 2);
  const Case cases[] = {
      {"bar less block", {bar}, {block}, kDiff, {{8, 12, 6, 1}}},
      {"bar and block in common", {bar}, {block}, kInter, {{8, 12, 6, 1}}},
      {"block less bar", {block}, {bar}, kDiff, {{16, 24, 11, 1}}},
      {"bar and block together", {bar}, {block}, kUnion, {{16, 24, 11, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrBody* a = BuildBlocks(factory_, c.first);
    KyrBody* b = BuildBlocks(factory_, c.second);
    ASSERT_TRUE(a && b);
    const Counts got = CountsOf(Run(c.entry, a, b));
    for (int d = 0; d < 4; ++d) EXPECT_EQ(got.cells[d], c.expected.cells[d]) << got;
  }
}

}  // namespace
