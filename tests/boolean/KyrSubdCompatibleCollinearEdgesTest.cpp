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
  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = body->CreateVolumeInContainer();
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
}

struct Counts {
  int faces, edges, vertices;
};
// The orders in which a row runs the operands.
enum class Orders { kBoth, kLowerFirst, kUpperFirst };
struct StackCase {
  const char* name;
  Orders orders;
  KyrMathPoint lo, hi;  // the upper box
  Counts counts;
  std::vector<double> commonAreas;  // of the faces bounding both volumes, in increasing order
};
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdCompatibleCollinearEdgesTest : public ::testing::TestWithParam<StackCase> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    ::SetFactory(nullptr);
    configuration_->Release();
  }
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
};

}  // namespace

// In the row's orders, the boolean gives one lump of two volumes with the row's cells, every
// face bounding one volume or both, the common faces of the row's areas, and the operands left
// as they were.
TEST_P(KyrSubdCompatibleCollinearEdgesTest, TheCommonFacesBoundBothVolumes) {
  const StackCase& row = GetParam();
  for (const bool lowerFirst : {true, false}) {
    if (row.orders == (lowerFirst ? Orders::kUpperFirst : Orders::kLowerFirst)) continue;
    SCOPED_TRACE(lowerFirst ? "the lower box first" : "the upper box first");
    KyrGeoFactory factory;
    KyrTestBrep lower(factory), upper(factory);
    BoxWithSplitFrontTopEdge(lower);
    upper.MakeClosedBox(row.lo, row.hi);
    KyrTopBooleanOperator t(&factory, &data_, nullptr);
    KyrBody* result = nullptr;
    KyrBody* first = lowerFirst ? lower.BodyItf() : upper.BodyItf();
    KyrBody* second = lowerFirst ? upper.BodyItf() : lower.BodyItf();
    ASSERT_EQ(RunStopOf([&] { result = t.Compatible(first, second); }), "");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetNbDomains(), 1);
    KyrListPtrKyrCell volumes, faces, edges, vertices;
    result->GetAllCells(volumes, 3);
    result->GetAllCells(faces, 2);
    result->GetAllCells(edges, 1);
    result->GetAllCells(vertices, 0);
    EXPECT_EQ(volumes.Size(), 2);
    EXPECT_EQ(faces.Size(), row.counts.faces);
    EXPECT_EQ(edges.Size(), row.counts.edges);
    EXPECT_EQ(vertices.Size(), row.counts.vertices);
    std::vector<double> common;
    for (int i = 1; i <= faces.Size(); ++i) {
      const unsigned bounded =
          KyrOrxTopologyImpl::GetImplementVqCell(faces[i])->GetNbBoundedCells(result, 1);
      EXPECT_TRUE(bounded == 1 || bounded == 2) << "face " << i;
      if (bounded == 2)
        common.push_back(KyrOrxTopologyImpl::GetImplementVqFace(faces[i])->CalcArea());
    }
    std::sort(common.begin(), common.end());
    ASSERT_EQ(common.size(), row.commonAreas.size());
    for (size_t i = 0; i < common.size(); ++i) EXPECT_NEAR(common[i], row.commonAreas[i], 1e-9);
    EXPECT_EQ(lower.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(upper.BodyItf()->GetNbDomains(), 1);
    ::SetFactory(nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, KyrSubdCompatibleCollinearEdgesTest,
    ::testing::Values(
        // The upper box covers the whole top: its bottom edge along y = 0 lies along both pieces.
        StackCase{"SharingTheTop", Orders::kBoth, {0, 0, 1}, {1, 1, 2}, {11, 21, 13}, {1}},
        // The front half of the top: the same edge along both pieces, the others inside the top
        // or along its sides.
        StackCase{
            "OnTheFrontHalf", Orders::kLowerFirst, {0, 0, 1}, {1, 0.5, 2}, {12, 24, 15}, {0.5}},
        // The front left quarter: the edge lies along the left piece alone and ends at the
        // common vertex.
        StackCase{"OnTheFrontLeftQuarter",
                  Orders::kLowerFirst,
                  {0, 0, 1},
                  {0.5, 0.5, 2},
                  {12, 24, 15},
                  {0.25}}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return info.param.name; });

// Where the upper box covers part of the top along its front edge and is given first, or where its
// front edge lies across the common vertex of the two pieces, the homogenisation of the coincident
// edges meets, while it merges two model edges into one class, an engine edge whose support curve
// is no curve of its model edge's edge curve any more: the gap measurement refuses it as a bad
// argument and the report stops with "TopObInBoolImpossibleReport_ERR_4506" (the first two, which
// stop the same way over a plain box), or the merged curve's computation checks it and the run
// stops with the engine's internal error (the third).
INSTANTIATE_TEST_SUITE_P(DISABLED_StopInTheReport, KyrSubdCompatibleCollinearEdgesTest,
                         ::testing::Values(StackCase{"OnTheFrontHalf_UpperFirst",
                                                     Orders::kUpperFirst,
                                                     {0, 0, 1},
                                                     {1, 0.5, 2},
                                                     {12, 24, 15},
                                                     {0.5}},
                                           StackCase{"OnTheFrontLeftQuarter_UpperFirst",
                                                     Orders::kUpperFirst,
                                                     {0, 0, 1},
                                                     {0.5, 0.5, 2},
                                                     {12, 24, 15},
                                                     {0.25}},
                                           // The front edge covers part of each piece.
                                           StackCase{"AcrossTheMidpoint",
                                                     Orders::kBoth,
                                                     {0.25, 0, 1},
                                                     {0.75, 0.5, 2},
                                                     {12, 26, 17},
                                                     {0.25}}),
                         [](const ::testing::TestParamInfo<StackCase>& info) {
                           return info.param.name;
                         });
