// The compatible boolean of two boxes, one set on the other, over a lower box whose top edge
// along y = 0 is two collinear edges meeting at its midpoint (1/2, 0, 1), shared by the top and
// the front face. The upper box stands on the top so that its bottom edge along y = 0 lies along
// both pieces, along one of them only, or across their common vertex.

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

// The closed unit box [0, 1]^3 whose edge from (0, 0, 1) to (1, 0, 1) is split at its midpoint:
// the top (z = 1) and the front face (y = 0) both run through the vertex (1/2, 0, 1).
void BoxWithSplitFrontTopEdge(KyrTestBrep& brep) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const Corners square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  KyrVqBody* body = brep.Body();
  KyrVqShell* shell = body->CreateShellInContainer(1);
  shell->AddCellImpl(brep.MakeFace({0, 0, 0}, y, x, {square}), 1);
  shell->AddCellImpl(brep.MakeFace({0, 0, 1}, x, y, {{{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                     1);
  shell->AddCellImpl(brep.MakeFace({0, 0, 0}, x, z, {{{0, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0, 1}}}),
                     1);
  shell->AddCellImpl(brep.MakeFace({0, 1, 0}, z, x, {square}), 1);
  shell->AddCellImpl(brep.MakeFace({0, 0, 0}, z, y, {square}), 1);
  shell->AddCellImpl(brep.MakeFace({1, 0, 0}, y, z, {square}), 1);
  KyrTestCloseInLump(body, shell);
}

using Counts = KyrTestStackCounts;
struct StackCase {
  const char* name;
  KyrMathPoint lo, hi;  // the upper box
  Counts counts;
  std::vector<double> commonAreas;  // of the faces bounding both volumes, in increasing order
  bool plain = false;               // the lower box is the plain unit box, its top edge whole
};
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

using KyrSubdCompatibleCollinearEdgesTest = KyrTestCompatibleStackFixture<StackCase>;

}  // namespace

// In both orders, the boolean gives one lump of two volumes with the row's cells, every
// face bounding one volume or both, the common faces of the row's areas, and the operands left
// as they were.
TEST_P(KyrSubdCompatibleCollinearEdgesTest, TheCommonFacesBoundBothVolumes) {
  const StackCase& row = GetParam();
  for (const bool lowerFirst : {true, false}) {
    SCOPED_TRACE(lowerFirst ? "the lower box first" : "the upper box first");
    KyrGeoFactory factory;
    KyrTestBrep lower(factory), upper(factory);
    if (row.plain)
      lower.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    else
      BoxWithSplitFrontTopEdge(lower);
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
    ::SetFactory(nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, KyrSubdCompatibleCollinearEdgesTest,
    ::testing::Values(
        // The upper box covers the whole top: its bottom edge along y = 0 lies along both pieces.
        StackCase{"SharingTheTop", {0, 0, 1}, {1, 1, 2}, {11, 21, 13}, {1}},
        // The front half of the top: the same edge along both pieces, the others inside the top
        // or along its sides.
        StackCase{"OnTheFrontHalf", {0, 0, 1}, {1, 0.5, 2}, {12, 24, 15}, {0.5}},
        // The front left quarter: the edge lies along the left piece alone and ends at the
        // common vertex.
        StackCase{"OnTheFrontLeftQuarter", {0, 0, 1}, {0.5, 0.5, 2}, {12, 24, 15}, {0.25}},
        // The front edge covers part of each piece.
        StackCase{"AcrossTheMidpoint", {0.25, 0, 1}, {0.75, 0.5, 2}, {12, 26, 17}, {0.25}},
        // Over the plain box: the upper box's front edge lies along the whole top edge, or along
        // part of it.
        StackCase{"PlainBox_OnTheFrontHalf", {0, 0, 1}, {1, 0.5, 2}, {12, 23, 14}, {0.5}, true},
        StackCase{"PlainBox_OnTheFrontLeftQuarter",
                  {0, 0, 1},
                  {0.5, 0.5, 2},
                  {12, 24, 15},
                  {0.25},
                  true}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return info.param.name; });
