// The merging of the shells of a body along edges they share: faces of the unit cube placed in
// shells of their own, glued back along the edges given.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdIntersectBodies.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The faces of the unit cube, by index: 0 z = 0, 1 z = 1, 2 y = 0, 3 y = 1, 4 x = 0, 5 x = 1;
// index 6 is a square below the cube in the plane y = 0 hanging from the edge (0, 0, 0) to
// (1, 0, 0), made only for the rows that use it, which gives that edge a third face.
constexpr int kHanging = 6;
struct ShellRow {
  const char* name;
  // Per shell: its faces, with their orientations (1 outwards, -1 inwards).
  std::vector<std::vector<std::pair<int, short>>> shells;
  // The edges given, by their two ends.
  std::vector<std::pair<KyrMathPoint, KyrMathPoint>> edges;
  int shellsAfter;
};
void PrintTo(const ShellRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdMergeShellsTest : public ::testing::TestWithParam<ShellRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { ::SetFactory(nullptr); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Shells meeting along the edges given become one, a shell glued with its faces on the same side
// is turned over on the way (every face ends outwards), and the emptied shells leave the body
// and the factory; an edge that one shell only borders merges nothing, and a pair that meets
// along edges with two relative orientations stays apart.
TEST_P(KyrSubdMergeShellsTest, MergesAlongTheEdgesGiven) {
  const ShellRow& row = GetParam();
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  std::vector<KyrVqFace*> faces(cube.begin(), cube.end());
  bool hangs = false;
  for (const auto& entries : row.shells)
    for (const auto& entry : entries) hangs = hangs || entry.first == kHanging;
  if (hangs)
    faces.push_back(brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 0, -1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  for (const auto& entries : row.shells) {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (const auto& [index, orientation] : entries) shell->AddCellImpl(faces[index], orientation);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }
  std::vector<KyrVqEdge*> edges;
  for (const auto& [from, to] : row.edges) edges.push_back(brep_.Edge(from, to));
  const int objects = factory_.Size();
  const int shellsBefore = static_cast<int>(row.shells.size());
  EXPECT_EQ(OwedMemberMetBy([&] { KyrSubdMergeShellsAlongEdges(&factory_, brep_.Body(), edges); }),
            "");
  ASSERT_EQ(brep_.Body()->GetNbDomains(), row.shellsAfter);
  EXPECT_EQ(factory_.Size(), objects - (shellsBefore - row.shellsAfter));
  if (row.shellsAfter == 1) {
    KyrVqShell* merged = brep_.Body()->GetDomainImpl(1)->CastToShell();
    ASSERT_NE(merged, nullptr);
    int count = 0;
    for (const auto& entries : row.shells) count += static_cast<int>(entries.size());
    ASSERT_EQ(merged->GetNbCellUses(), count);
    // The first shell keeps its faces as they are; every face of the merged shell runs the
    // first shell's way, outwards here.
    for (int i = 1; i <= merged->GetNbCellUses(); ++i) {
      short orientation = 0;
      merged->GetCell(i, &orientation);
      EXPECT_EQ(orientation, 1) << i;
    }
  }
}

const KyrMathPoint kO(0, 0, 0), kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1), kXZ(1, 0, 1);

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdMergeShellsTest,
    ::testing::Values(
        ShellRow{"TwoShellsAlongOneEdge", {{{0, 1}}, {{2, 1}}}, {{kO, kX}}, 1},
        ShellRow{"SecondTurnedOver", {{{0, 1}}, {{2, -1}}}, {{kO, kX}}, 1},
        ShellRow{"ThreeInARow", {{{0, 1}}, {{2, 1}}, {{1, 1}}}, {{kO, kX}, {kZ, kXZ}}, 1},
        ShellRow{"EdgeOfOneShellOnly", {{{0, 1}}, {{1, 1}}}, {{kO, kX}}, 2},
        ShellRow{"AroundTheCorner", {{{0, 1}}, {{2, 1}, {4, 1}}}, {{kO, kY}, {kO, kX}}, 1},
        // The same pair, with a third face on the edge along x placed in the first shell: that
        // edge lists the first shell twice and the pair stays apart.
        ShellRow{"ThirdFaceListsOneOfThePairTwice", {{{0, 1}, {kHanging, 1}}, {{2, 1}, {4, 1}}},
                 {{kO, kY}, {kO, kX}}, 2},
        ShellRow{"MixedOrientationsStayApart", {{{0, 1}}, {{2, 1}, {4, -1}}}, {{kO, kX}, {kO, kY}},
                 2}),
    [](const ::testing::TestParamInfo<ShellRow>& info) { return std::string(info.param.name); });

}  // namespace
