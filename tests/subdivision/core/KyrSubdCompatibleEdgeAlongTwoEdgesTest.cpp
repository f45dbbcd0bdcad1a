// The compatible boolean of two boxes, one set on the other, over a lower box whose top is a
// ring around an inner square that an edge along x = 1/2 splits in two faces; the split edge is
// one edge, or two edges meeting at the square's centre. The upper box stands on the right inner
// face, on the whole inner square or across it, so that its bottom edges lie along edges of the
// lower top, one to one or one along two consecutive ones (the hole's sides, the split edge's
// two pieces).

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestCompatibleStack.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using Corners = std::vector<std::pair<double, double>>;

// The closed unit box [0, 1]^3 whose top (z = 1) is a ring around the square [1/4, 3/4]^2 and
// the two halves of that square on either side of x = 1/2. With `splitEdgeInTwo` the split edge
// is two edges meeting at (1/2, 1/2).
void BoxWithSplitInnerTop(KyrTestBrep& brep, bool splitEdgeInTwo) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const Corners square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Corners hole = {{0.25, 0.25}, {0.25, 0.75}, {0.5, 0.75},
                        {0.75, 0.75}, {0.75, 0.25}, {0.5, 0.25}};
  Corners left = {{0.25, 0.25}, {0.5, 0.25}, {0.5, 0.75}, {0.25, 0.75}};
  Corners right = {{0.5, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.5, 0.75}};
  if (splitEdgeInTwo) {
    left.insert(left.begin() + 2, {0.5, 0.5});
    right.push_back({0.5, 0.5});
  }
  KyrVqBody* body = brep.Body();
  KyrVqShell* shell = body->CreateShellInContainer(1);
  shell->AddCellImpl(brep.MakeFace({0, 0, 0}, y, x, {square}), 1);
  KyrVqFace* ring = brep.MakeFace({0, 0, 1}, x, y, {square, hole});
  shell->AddCellImpl(ring, 1);
  for (const Corners* half : {&left, &right})
    shell->AddCellImpl(brep.MakeFaceOnPlane(KyrTestBrep::PlaneOf(ring), {0, 0, 1}, x, y, {*half}),
                       1);
  shell->AddCellImpl(brep.MakeFace({0, 0, 0}, x, z, {square}), 1);
  shell->AddCellImpl(brep.MakeFace({0, 1, 0}, z, x, {square}), 1);
  shell->AddCellImpl(brep.MakeFace({0, 0, 0}, z, y, {square}), 1);
  shell->AddCellImpl(brep.MakeFace({1, 0, 0}, y, z, {square}), 1);
  KyrTestCloseInLump(body, shell);
}

using Counts = KyrTestStackCounts;
struct StackCase {
  const char* name;
  bool splitEdgeInTwo;
  KyrMathPoint lo, hi;  // the upper box
  Counts counts;
  std::vector<double> commonAreas;  // of the faces bounding both volumes, in increasing order
};
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdCompatibleEdgeAlongTwoEdgesTest : public KyrTestCompatibleStackFixture<StackCase> {
 protected:
  // The compatible boolean of the row's operands, the lower box first or second, and its checks:
  // two volumes in one lump, the row's counts, every face bounding one or both volumes, the
  // common faces' areas; the operands are left as they were.
  void RunAndCheck(const StackCase& row, bool lowerFirst) {
    SCOPED_TRACE(lowerFirst ? "the lower box first" : "the upper box first");
    KyrGeoFactory factory;
    KyrTestBrep lower(factory), upper(factory);
    BoxWithSplitInnerTop(lower, row.splitEdgeInTwo);
    upper.MakeClosedBox(row.lo, row.hi);
    KyrTopBooleanOperator t(&factory, &data_, nullptr);
    KyrBody* result = nullptr;
    KyrBody* first = lowerFirst ? lower.BodyItf() : upper.BodyItf();
    KyrBody* second = lowerFirst ? upper.BodyItf() : lower.BodyItf();
    ASSERT_EQ(RunStopOf([&] { result = t.Compatible(first, second); }), "");
    ASSERT_NE(result, nullptr);
    KyrTestExpectCompatibleStack(result, row.counts, row.commonAreas);
    EXPECT_EQ(lower.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(upper.BodyItf()->GetNbDomains(), 1);
  }
};

}  // namespace

// Where the upper box's bottom is the right inner face, its edges lie on the split edge and on
// three sides of the hole. The relimitation of a coincident pair drops an intersection edge that
// lies outside the other face; its removal gave as replacements the reports of its end vertices
// and then sent those very vertices to the garbage when nothing else held them, so the next
// relimitation was handed a dead vertex and the face/face intersection failed
// ("TopObInBoolFaceFaceFailed_ERR_4508").
TEST_P(KyrSubdCompatibleEdgeAlongTwoEdgesTest, TheCommonFacesBoundBothVolumes) {
  for (const bool lowerFirst : {true, false}) RunAndCheck(GetParam(), lowerFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, KyrSubdCompatibleEdgeAlongTwoEdgesTest,
    ::testing::Values(
        // The upper box shares the right inner face.
        StackCase{"OnTheRightHalf", false, {0.5, 0.25, 1}, {0.75, 0.75, 2}, {13, 27, 18}, {0.125}}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return info.param.name; });

// Where an edge of the upper box lies along two consecutive edges of the lower top (the split
// edge's two pieces, or two sides of the hole under a box covering the inner square), the
// homogenisation of the coincident confusions merges a missing vertex into the limits of two
// intervals in turn: the second merge reads the vertex's model vertex as the first left it (it
// read freed memory before).
INSTANTIATE_TEST_SUITE_P(ConsecutiveEdges, KyrSubdCompatibleEdgeAlongTwoEdgesTest,
                         ::testing::Values(StackCase{"OnTheRightHalf_SplitEdgeInTwo",
                                                     true,
                                                     {0.5, 0.25, 1},
                                                     {0.75, 0.75, 2},
                                                     {13, 28, 19},
                                                     {0.125}},
                                           // Its bottom edges along y = 1/4 and y = 3/4 each lie
                                           // along two sides of the hole.
                                           StackCase{"OnTheInnerSquare",
                                                     false,
                                                     {0.25, 0.25, 1},
                                                     {0.75, 0.75, 2},
                                                     {13, 27, 18},
                                                     {0.125, 0.125}},
                                           StackCase{"OnTheInnerSquare_SplitEdgeInTwo",
                                                     true,
                                                     {0.25, 0.25, 1},
                                                     {0.75, 0.75, 2},
                                                     {13, 28, 19},
                                                     {0.125, 0.125}}),
                         [](const ::testing::TestParamInfo<StackCase>& info) {
                           return info.param.name;
                         });
