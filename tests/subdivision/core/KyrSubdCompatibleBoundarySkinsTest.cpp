// The boundary skins of a compatible boolean of two boxes, one set on the other: where one
// operand's faces on the common plane are several, its boundary skins there are fused into one
// skin of several faces before the volumes are made, and the boolean gives the body in which the
// common faces bound both volumes.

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

// The closed unit box [0, 1]^3 with its top (the plane z = 1) made of the faces `top`, each
// given by its loops, all on one plane; the other five faces are those of the closed box.
void BoxWithTop(KyrTestBrep& brep, const std::vector<std::vector<Corners>>& top) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const Corners square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  KyrVqBody* body = brep.Body();
  KyrVqShell* shell = body->CreateShellInContainer(1);
  shell->AddCellImpl(brep.MakeFace({0, 0, 0}, y, x, {square}), 1);
  KyrVqFace* first = brep.MakeFace({0, 0, 1}, x, y, top[0]);
  shell->AddCellImpl(first, 1);
  for (size_t i = 1; i < top.size(); ++i)
    shell->AddCellImpl(brep.MakeFaceOnPlane(KyrTestBrep::PlaneOf(first), {0, 0, 1}, x, y, top[i]),
                       1);
  shell->AddCellImpl(brep.MakeFace({0, 0, 0}, x, z, {square}), 1);
  shell->AddCellImpl(brep.MakeFace({0, 1, 0}, z, x, {square}), 1);
  shell->AddCellImpl(brep.MakeFace({0, 0, 0}, z, y, {square}), 1);
  shell->AddCellImpl(brep.MakeFace({1, 0, 0}, y, z, {square}), 1);
  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = body->CreateVolumeInContainer();
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
}

// The cells of the result body.
struct Counts {
  int faces, edges, vertices;
};
struct StackCase {
  const char* name;
  bool ringAndInnerFace;  // the lower box's top: one square, or a ring around an inner face
  KyrMathPoint lo, hi;    // the upper box
  Counts counts;
  std::vector<double> commonAreas;  // of the faces bounding both volumes, in increasing order
};
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdCompatibleBoundarySkinsTest : public ::testing::TestWithParam<StackCase> {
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

// The lower box's top is a ring around an inner face (two faces on the plane z = 1) and the
// upper box's bottom covers the inner face and part of the ring: each operand has two boundary
// skins on the common plane that meet along the inner face's loop, and they are fused into one.
// Left as two, the flattening of the common part met a skin of two faces against two skins and
// the run ended in the engine's internal error. Over a plain top, the one boundary skin of each
// operand is left as it is. The result: one lump of two volumes whose common faces bound both.
TEST_P(KyrSubdCompatibleBoundarySkinsTest, TheFusedBoundarySkinsGiveTheCommonFaces) {
  const StackCase& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep lower(factory), upper(factory);
  const Corners square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (row.ringAndInnerFace) {
    const Corners hole = {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}};
    const Corners inner = {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}};
    BoxWithTop(lower, {{square, hole}, {inner}});
  } else {
    BoxWithTop(lower, {{square}});
  }
  upper.MakeClosedBox(row.lo, row.hi);
  KyrTopBooleanOperator t(&factory, &data_, nullptr);
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { result = t.Compatible(lower.BodyItf(), upper.BodyItf()); }), "");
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
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, KyrSubdCompatibleBoundarySkinsTest,
    ::testing::Values(
        // One face of each operand on the common plane: no fusion.
        StackCase{"PlainTopBoxInside",
                  false,
                  {0.125, 0.125, 1},
                  {0.875, 0.875, 2},
                  {12, 24, 16},
                  {0.5625}},
        // The common part: the inner face and the ring's part under the upper box.
        StackCase{"RingTopBoxInside",
                  true,
                  {0.125, 0.125, 1},
                  {0.875, 0.875, 2},
                  {13, 28, 20},
                  {0.25, 0.3125}},
        // The upper box overhangs the lower one on two sides.
        StackCase{"RingTopBoxOverhanging",
                  true,
                  {0.125, -0.5, 1},
                  {0.875, 1.5, 2},
                  {16, 36, 24},
                  {0.25, 0.5}}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return info.param.name; });
