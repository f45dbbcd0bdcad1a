// The touch-down of a skin whose border runs along two edges of a cube that meet at its corners:
// the report that follows the lay-down must leave the track between two corners that a laid-down
// piece already joins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestTouchDownFixture.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopTouchDownSkin.h"
#include "KyrTopTouchDownSkinOrx.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// A vertical section of the unit cube through two of its vertical edges: the plane through
// `origin` spanned by the unit horizontal `u` and the vertical, its corners in (u, z).
struct CornerCase {
  const char* what;
  KyrMathPoint origin;
  KyrMathVector u;
  std::vector<std::pair<double, double>> corners;
};
void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.what; }

using KyrVqShellTouchDownCornerTest = KyrTestTouchDownFixture<CornerCase>;

// Each section's bottom and top edges cross the floor and the top, its two others lie along
// vertical edges. Each corner of the section is a corner of the cube where a piece laid along a
// vertical edge meets a piece laid across a face. A piece across a face starts on that face's
// edge, not on the vertical one, so the report sees its start as missing, with a track along
// the vertical edge to the other corner; that track is already laid down and must be left, not
// closed across the vertical edge (which stopped the run in the engine's internal error).
TEST_P(KyrVqShellTouchDownCornerTest, Section_OneWireOfFourEdges) {
  const CornerCase& c = GetParam();
  KyrTestBrep::Solid box = box_.MakeClosedCube();
  KyrVqShell* skinShell = skin_.Body()->CreateShellInContainer(3);
  skinShell->AddCellImpl(skin_.MakeFace(c.origin, c.u, KyrMathVector(0, 0, 1), {c.corners}), 1);
  skin_.Body()->AddDomain(static_cast<KyrDomain*>(skinShell->GetInterface()), 3);
  box_.Body()->Freeze();
  skin_.Body()->Freeze();
  KyrTopTouchDownSkinOrx* op = TouchDown(box.shells[0], skinShell);
  ASSERT_NE(op, nullptr);
  ASSERT_EQ(RunStopOf([&] { op->Run(); }), "");
  EXPECT_TRUE(op->IsFullyTouchDown());
  int count = -1;
  KyrEdge** edges = nullptr;
  int* counts = nullptr;
  op->GetTouchDownWires(count, edges, counts);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(counts[0], 4);
  // Four distinct edges: no piece doubled by a closing across a vertical edge.
  for (int i = 0; i < counts[0]; ++i) {
    ASSERT_NE(edges[i], nullptr);
    for (int j = 0; j < i; ++j) EXPECT_NE(edges[i], edges[j]);
  }
  delete[] edges;
  delete[] counts;
  op->Release();
}

const double kD = std::sqrt(2.0);

INSTANTIATE_TEST_SUITE_P(Sections, KyrVqShellTouchDownCornerTest,
                         ::testing::Values(
                             // x = y, from the edge x = y = 0 to the edge x = y = 1.
                             CornerCase{"Diagonal",
                                        KyrMathPoint(0, 0, 0),
                                        KyrMathVector(1 / kD, 1 / kD, 0),
                                        {{0, 0}, {kD, 0}, {kD, 1}, {0, 1}}},
                             // The same section, its border walked the other way round.
                             CornerCase{"DiagonalReversed",
                                        KyrMathPoint(0, 0, 0),
                                        KyrMathVector(1 / kD, 1 / kD, 0),
                                        {{0, 0}, {0, 1}, {kD, 1}, {kD, 0}}},
                             // x + y = 1, from the edge x = 1, y = 0 to the edge x = 0, y = 1.
                             CornerCase{"OtherDiagonal",
                                        KyrMathPoint(1, 0, 0),
                                        KyrMathVector(-1 / kD, 1 / kD, 0),
                                        {{0, 0}, {kD, 0}, {kD, 1}, {0, 1}}}),
                         [](const ::testing::TestParamInfo<CornerCase>& info) {
                           return info.param.what;
                         });

}  // namespace
