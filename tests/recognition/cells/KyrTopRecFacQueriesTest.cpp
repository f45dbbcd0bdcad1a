// Face recognition objects: the plane queries, same-support and neighbour answers on planar
// solids, the refusal of a face that runs twice along one edge, and the axis answers of faces
// on a cylinder and a cone.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrVqFace.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrError& error) {
    return error.GetMessageId();
  }
  return "";
}

class KyrTopRecFacQueriesTest : public KyrTestRecognitionObjects {
 protected:
  // The box [0, 4] x [0, 3] x [0, 2] whose top is two faces, x <= 2 and x >= 2, and whose edge
  // y = 0, z = 0 is two edges meeting at (2, 0, 0). Faces: 0 z = 0, 1 and 2 the top halves,
  // 3 y = 0, 4 y = 3, 5 x = 4, 6 x = 0.
  void MakeSplitBox() {
    TakeEnclosed({brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {3, 0}, {3, 4}, {0, 4}, {0, 2}}}),
                  brep_.MakeFace({0, 0, 2}, kX, kY, {{{0, 0}, {2, 0}, {2, 3}, {0, 3}}}),
                  brep_.MakeFace({2, 0, 2}, kX, kY, {{{0, 0}, {2, 0}, {2, 3}, {0, 3}}}),
                  brep_.MakeFace({0, 0, 0}, kX, kZ,
                                 {{{0, 0}, {2, 0}, {4, 0}, {4, 2}, {2, 2}, {0, 2}}}),
                  brep_.MakeFace({0, 3, 0}, kZ, kX, {{{0, 0}, {2, 0}, {2, 2}, {2, 4}, {0, 4}}}),
                  brep_.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {3, 0}, {3, 2}, {0, 2}}}),
                  brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {2, 0}, {2, 3}, {0, 3}}})});
    Recognize();
  }
};

// A planar face has no direction (refused) but a unit plane normal; two faces on one plane are
// confused, two faces on crossing planes are not.
TEST_F(KyrTopRecFacQueriesTest, Planes_NormalNoDirectionConfusedOnOnePlane) {
  MakeSplitBox();
  KyrTopRecFac* left = recFaces_[1];
  ASSERT_TRUE(left->IsPlanar());
  KyrMathVector direction;
  EXPECT_EQ(MessageOf([&] { left->GetDirection(direction); }), "TopOpIntInvalidInput");
  KyrMathVector normal;
  left->GetPlaneNormal(normal);
  EXPECT_NEAR(std::fabs(normal.GetZ()), 1.0, 1e-12);
  EXPECT_NEAR(normal.Norm(), 1.0, 1e-12);
  EXPECT_TRUE(left->AreConfused(recFaces_[2]));
  EXPECT_TRUE(recFaces_[2]->AreConfused(left));
  EXPECT_FALSE(left->AreConfused(recFaces_[3]));
  EXPECT_FALSE(left->AreConfused(recFaces_[0])) << "parallel planes apart are not one support";
}

// The front face meets the bottom along two edges: the bottom is listed once, beside the first
// of them in the loop; every other neighbour once, beside its single edge.
TEST_F(KyrTopRecFacQueriesTest, Neighbours_MetTwiceListedOnceWithTheFirstEdge) {
  MakeSplitBox();
  KyrTopRecFac* front = recFaces_[3];
  KyrListPtrOf<KyrTopRecEdg> loop;
  front->GetEdges(loop, 1);
  ASSERT_EQ(loop.Size(), 6);
  KyrListPtrOf<KyrTopRecFac> neighbours;
  KyrListPtrOf<KyrTopRecEdg> across;
  front->GetNeighbourFaces(neighbours, 1, &across);
  ASSERT_EQ(neighbours.Size(), 5);
  ASSERT_EQ(across.Size(), 5);
  int bottomEdges = 0;
  KyrTopRecEdg* firstBottom = nullptr;
  for (KyrTopRecEdg* edge : loop) {
    if (!edge->IsBoundedBy(recFaces_[0])) continue;
    ++bottomEdges;
    if (!firstBottom) firstBottom = edge;
  }
  EXPECT_EQ(bottomEdges, 2);
  const int at = neighbours.Locate(recFaces_[0]);
  ASSERT_GT(at, 0);
  EXPECT_EQ(across[at], firstBottom);
  for (int i = 1; i <= neighbours.Size(); ++i) {
    EXPECT_EQ(across[i]->GetOtherFace(front), neighbours[i]) << i;
  }
}

// A face whose loop runs twice along its slit edge is refused when completed.
TEST_F(KyrTopRecFacQueriesTest, Complete_FaceAlongOneEdgeTwiceRefused) {
  TakeEnclosed({brep_.MakeSeamFace()});
  container_ = new KyrTopRecContainer(&factory_, &data_, brep_.BodyItf(), shell_);
  KyrTopRecFac* object = container_->GetOrCreateRecFac(faces_[0]);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(MessageOf([&] { object->Complete(); }), "TopOpIntBadTopology");
}

// A quarter of the cylinder of radius 2 about the z axis: its oriented normal points away from
// the axis with orientation 1 and towards it with -1; its direction is the axis; it is not
// confused with a plane.
struct AxisSideRow {
  const char* name;
  short orientation;
  bool towards;
};
void PrintTo(const AxisSideRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecFacAxisSideTest : public KyrTopRecFacQueriesTest,
                                 public ::testing::WithParamInterface<AxisSideRow> {};

TEST_P(KyrTopRecFacAxisSideTest, Cylinder_NormalSideFollowsTheOrientation) {
  const AxisSideRow& row = GetParam();
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  KyrVqFace* round = kyr_test::FaceOnParameterRectangle(factory_, brep_, cylinder, row.orientation,
                                                        KyrSurParam(0.0, 0.0),
                                                        KyrSurParam(kPi / 2.0, 1.0));
  KyrVqFace* plane = brep_.MakeFace({5, 5, 0}, kX, kY, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  TakeEnclosed({round, plane});
  Recognize();
  KyrTopRecFac* face = recFaces_[0];
  ASSERT_TRUE(face->IsCylindrical());
  KyrMathVector direction;
  face->GetDirection(direction);
  EXPECT_NEAR(std::fabs(direction.GetZ()), 1.0, 1e-9);
  EXPECT_EQ(face->IsNormalTowardsAxis(), row.towards);
  EXPECT_EQ(face->IsNormalAwayFromAxis(), !row.towards);
  EXPECT_FALSE(recFaces_[1]->AreConfused(face));
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecFacAxisSideTest,
                         ::testing::Values(AxisSideRow{"Outwards", 1, false},
                                           AxisSideRow{"Inwards", -1, true}),
                         [](const ::testing::TestParamInfo<AxisSideRow>& info) {
                           return info.param.name;
                         });

// A cylinder and a cone with parallel axes are coaxial only when the axes are one line: an
// offset far above the resolution parts them.
struct CoaxialRow {
  const char* name;
  double offset;
  bool coaxial;
};
void PrintTo(const CoaxialRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecFacCoaxialTest : public KyrTopRecFacQueriesTest,
                                public ::testing::WithParamInterface<CoaxialRow> {};

TEST_P(KyrTopRecFacCoaxialTest, CylinderAndCone_CoaxialOnlyOnOneAxis) {
  const CoaxialRow& row = GetParam();
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  KyrCone* cone = factory_.CreateCone(KyrMathPoint(row.offset, 0, 5), KyrMathDirection(0, 0, 1),
                                      2.0, kPi / 12.0);
  KyrVqFace* round = kyr_test::FaceOnParameterRectangle(
      factory_, brep_, cylinder, 1, KyrSurParam(0.0, 0.0), KyrSurParam(kPi / 2.0, 1.0));
  KyrVqFace* conical = kyr_test::FaceOnParameterRectangle(
      factory_, brep_, cone, 1, KyrSurParam(0.0, 0.0), KyrSurParam(kPi / 2.0, 1.0));
  TakeEnclosed({round, conical});
  Recognize();
  ASSERT_TRUE(recFaces_[0]->IsCylindrical());
  ASSERT_TRUE(recFaces_[1]->IsConical());
  EXPECT_EQ(recFaces_[0]->AreCoaxial(recFaces_[1]), row.coaxial);
  EXPECT_EQ(recFaces_[1]->AreCoaxial(recFaces_[0]), row.coaxial);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecFacCoaxialTest,
                         ::testing::Values(CoaxialRow{"OneAxis", 0.0, true},
                                           CoaxialRow{"OffsetAxis", 0.01, false}),
                         [](const ::testing::TestParamInfo<CoaxialRow>& info) {
                           return info.param.name;
                         });

}  // namespace
