// Polygons against the face [0, 3] x [0, 3] with the hole [1, 2] x [1, 2]: rectangles clearly
// inside the face, touching the hole, in the hole, across the outer loop; the oriented box
// derived from four corners; the tolerance never lowered; a face without loops.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathOBB2D.h"
#include "KyrPositionBoxFaceOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"

namespace {

struct RectangleRow {
  const char* name;
  double lu, lv, hu, hv;
  bool inside;
};

void PrintTo(const RectangleRow& row, std::ostream* os) { *os << row.name; }

const RectangleRow kRows[] = {
    {"ClearlyInside", 0.2, 0.2, 0.8, 0.8, true},
    {"RightOfHole", 2.2, 0.5, 2.8, 2.5, true},
    {"CornerTouchesHole", 0.2, 0.2, 1.0, 1.0, false},
    {"SideAlongHole", 2.0, 1.2, 2.5, 1.8, false},
    {"InHole", 1.2, 1.2, 1.8, 1.8, false},
    {"AroundHole", 0.5, 0.5, 2.5, 2.5, false},
    {"AcrossOuterLoop", 2.5, 0.5, 3.5, 0.8, false},
    {"OutsideFace", 4.0, 4.0, 5.0, 5.0, false},
    // Bands across the hole: every corner lies outside the hole and no corner of the hole lies
    // in the band, but two sides of the band cross the hole.
    {"BandAcrossHole", 1.2, 0.5, 1.8, 2.5, false},
    {"BandAcrossHoleSideways", 0.5, 1.2, 2.5, 1.8, false},
};

class KyrPositionBoxFaceOperatorTest : public ::testing::TestWithParam<RectangleRow> {
 protected:
  void SetUp() override { face_ = static_cast<KyrFace*>(brep_.MakeFaceWithHole()->GetInterface()); }
  static void AddRectangle(KyrPositionBoxFaceOperator& op, double lu, double lv, double hu,
                           double hv) {
    const double corners[8] = {lu, lv, hu, lv, hu, hv, lu, hv};
    op.AddPoints(4, corners);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrFace* face_ = nullptr;
};

TEST_P(KyrPositionBoxFaceOperatorTest, Rectangle_IsInsideOnlyWhenClear) {
  const RectangleRow& row = GetParam();
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    std::unique_ptr<KyrPositionBoxFaceOperator> op(
        CreatePositionBoxFaceOperator(&factory_, &data, face_));
    AddRectangle(*op, row.lu, row.lv, row.hu, row.hv);
    EXPECT_EQ(op->IsInsideFace(), row.inside);
    // Without configuration no oriented box can be had; the answer is the same.
    std::unique_ptr<KyrPositionBoxFaceOperator> plain(
        CreatePositionBoxFaceOperator(&factory_, nullptr, face_));
    AddRectangle(*plain, row.lu, row.lv, row.hu, row.hv);
    EXPECT_EQ(plain->IsInsideFace(), row.inside);
  }
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(FaceWithHole, KyrPositionBoxFaceOperatorTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrPositionBoxFaceOperatorTest, OrientedBox_IsDerivedFromFourCornersAndClearedByAdd) {
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    std::unique_ptr<KyrPositionBoxFaceOperator> op(
        CreatePositionBoxFaceOperator(&factory_, &data, face_));
    AddRectangle(*op, 0.2, 0.2, 0.8, 0.6);
    KyrMathOBB2D box;
    ASSERT_EQ(op->GetOrientedBox(box), 0);
    EXPECT_NEAR(box.GetCentre().GetU(), 0.5, 1e-12);
    EXPECT_NEAR(box.GetCentre().GetV(), 0.4, 1e-12);
    EXPECT_NEAR(box.GetHalf1() * box.GetHalf2(), 0.3 * 0.2, 1e-12);
    const double more[2] = {0.3, 0.3};
    op->AddPoints(1, more);  // five points: no box can be derived any more
    EXPECT_EQ(op->GetOrientedBox(box), static_cast<int>(0x80004005));
    KyrMathBox2D polygonBox;
    op->GetBox2D(polygonBox);
    EXPECT_FALSE(polygonBox.IsEmpty());
  }
  configuration->Release();
  std::unique_ptr<KyrPositionBoxFaceOperator> plain(
      CreatePositionBoxFaceOperator(&factory_, nullptr, face_));
  KyrMathOBB2D box;
  EXPECT_EQ(plain->GetOrientedBox(box), static_cast<int>(0x80004005));
}

TEST_F(KyrPositionBoxFaceOperatorTest, SetTolerance_NeverLowers) {
  KyrPositionBoxFaceOperatorImpl op(&factory_, nullptr, face_);
  const double start = op.GetTolerance();
  op.SetTolerance(start / 10);
  EXPECT_EQ(op.GetTolerance(), start);
  op.SetTolerance(start * 10);
  EXPECT_EQ(op.GetTolerance(), start * 10);
}

TEST_F(KyrPositionBoxFaceOperatorTest, NoFace_IsNeverInside) {
  std::unique_ptr<KyrPositionBoxFaceOperator> op(
      CreatePositionBoxFaceOperator(&factory_, nullptr, nullptr));
  AddRectangle(*op, 0.2, 0.2, 0.8, 0.8);
  EXPECT_FALSE(op->IsInsideFace());
}

// A face without loops has no polyline to test against: nothing is inside it, not even a
// rectangle well inside its surface's limits.
TEST_F(KyrPositionBoxFaceOperatorTest, FaceWithoutLoops_IsNeverInside) {
  KyrVqFace* bare =
      brep_.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), {});
  std::unique_ptr<KyrPositionBoxFaceOperator> op(CreatePositionBoxFaceOperator(
      &factory_, nullptr, static_cast<KyrFace*>(bare->GetInterface())));
  AddRectangle(*op, 0.2, 0.2, 0.8, 0.8);
  EXPECT_FALSE(op->IsInsideFace());
}

// A domain that takes no part in the discretisation leaves its polyline slot empty, and nothing
// is inside the face: the unit square with a vertex domain at its middle refuses a rectangle
// that the square alone takes.
TEST_F(KyrPositionBoxFaceOperatorTest, PointDomain_LeavesNothingInside) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* square = brep.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  const KyrTestBrep::FaceWithVertex pointed = brep.MakeVertexInFace();
  for (KyrVqFace* face : {square, pointed.face}) {
    SCOPED_TRACE(face == square ? "the square alone" : "with a vertex domain");
    std::unique_ptr<KyrPositionBoxFaceOperator> op(
        CreatePositionBoxFaceOperator(&factory, nullptr, static_cast<KyrFace*>(face->GetInterface())));
    AddRectangle(*op, 0.1, 0.1, 0.3, 0.3);
    EXPECT_EQ(op->IsInsideFace(), face == square);
  }
}

// A corner of the polygon at the height of the loop's first vertex: from the level of the
// wrapped search on, the vertex on the line is passed over to its neighbours going round the
// loop and the rectangle is inside; below it (no configuration) the search finds no neighbour
// before the first vertex, and the quick test proves nothing.
TEST_F(KyrPositionBoxFaceOperatorTest, CornerLevelWithTheFirstVertex_InsideFromTheWrappedSearch) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* square =
      brep.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                    {{{0, 1.5}, {0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  auto* face = static_cast<KyrFace*>(square->GetInterface());
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    for (const KyrTopData* given : {static_cast<const KyrTopData*>(&data),
                                    static_cast<const KyrTopData*>(nullptr)}) {
      SCOPED_TRACE(given ? "current level" : "no configuration");
      std::unique_ptr<KyrPositionBoxFaceOperator> op(
          CreatePositionBoxFaceOperator(&factory, given, face));
      AddRectangle(*op, 0.5, 1.5, 1.0, 2.5);
      EXPECT_EQ(op->IsInsideFace(), given != nullptr);
      // Off that height the level does not matter.
      op->Reset();
      AddRectangle(*op, 0.5, 1.4, 1.0, 2.5);
      EXPECT_TRUE(op->IsInsideFace());
    }
  }
  configuration->Release();
}

}  // namespace
