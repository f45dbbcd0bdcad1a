// Shape predicates of bodies: a box is straight and not curved, a wire body is not a straight
// skin or solid, a half-circle wire and a disk are curved, a body of one infinite planar face
// gives its plane, a null body is neither.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "traversal/KyrTestArcEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBodyTools.h"
#include "KyrPlane.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrDomain.h"
#include "KyrLoop.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrMathVector.h"
#include "KyrVqFace.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

#include <utility>
#include <vector>

namespace {

class KyrTopBodyToolsShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrTopBodyToolsShapeTest, Box_IsStraightAndNotCurved) {
  brep_.MakeClosedCube();
  EXPECT_TRUE(KyrTopBodyTools::IsAStraightBody(configuration_, brep_.BodyItf()));
  EXPECT_FALSE(KyrTopBodyTools::IsACurvedBody(configuration_, brep_.BodyItf()));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A skin of one face on a cylinder: curved through its surface, so not straight.
TEST_F(KyrTopBodyToolsShapeTest, CylindricalFace_IsCurvedAndNotStraight) {
  KyrCylinder* cylinder = factory_.CreateCylinder(KyrMathPoint(0, 0, 0),
                                                  KyrMathDirection(KyrMathVector(0, 0, 1)), 2.0);
  ASSERT_NE(cylinder, nullptr);
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
  face->SetSurface(cylinder, 1);
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  EXPECT_TRUE(KyrTopBodyTools::IsACurvedBody(configuration_, brep_.BodyItf()));
  EXPECT_FALSE(KyrTopBodyTools::IsAStraightBody(configuration_, brep_.BodyItf()));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrTopBodyToolsShapeTest, WireBody_IsNotAStraightSkinOrSolid) {
  brep_.MakeWire();
  EXPECT_FALSE(KyrTopBodyTools::IsAStraightBody(configuration_, brep_.BodyItf()));
  EXPECT_FALSE(KyrTopBodyTools::IsACurvedBody(configuration_, brep_.BodyItf()));
}

TEST_F(KyrTopBodyToolsShapeTest, WireOfAHalfCircle_IsCurved) {
  MakeArcWire(brep_, factory_, 2.0);
  EXPECT_TRUE(KyrTopBodyTools::IsACurvedBody(configuration_, brep_.BodyItf()));
  EXPECT_FALSE(KyrTopBodyTools::IsAStraightBody(configuration_, brep_.BodyItf()));
}

// Wire bodies of straight edges are poly-linear compliant; a curved wire or a solid is not; no
// finite body is an infinite line or plane, and no exact body has polyhedral elements.
TEST_F(KyrTopBodyToolsShapeTest, WireBodies_PolyLinearCompliantWhenStraight) {
  const struct {
    const char* name;
    int kind;  // 0 straight wire, 1 half-circle wire, 2 closed cube
    bool compliant;
  } rows[] = {{"straight wire", 0, true}, {"half circle", 1, false}, {"cube", 2, false}};
  for (const auto& row : rows) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    if (row.kind == 0) brep.MakeWire();
    if (row.kind == 1) MakeArcWire(brep, factory, 1.0);
    if (row.kind == 2) brep.MakeClosedCube();
    unsigned char infinite = 9;
    EXPECT_EQ(KyrTopBodyTools::IsBodyPolyLinearCompliant(configuration_, brep.BodyItf(),
                                                         &infinite),
              row.compliant)
        << row.name;
    EXPECT_EQ(infinite, 0) << row.name;
    EXPECT_FALSE(KyrTopBodyTools::IsAnInfiniteLinearBody(brep.BodyItf())) << row.name;
    short orientation = 7;
    EXPECT_EQ(KyrTopBodyTools::GetInfinitePlanarBodySurface(brep.BodyItf(), &orientation),
              nullptr)
        << row.name;
    EXPECT_EQ(orientation, 2) << row.name;
    int dimension = 5;
    EXPECT_EQ(KyrTopBodyTools::GetNbPolySubElementsFromBody(brep.BodyItf(), dimension), 0);
    EXPECT_EQ(dimension, 0) << row.name;
  }
}

// A disk: a face of the plane z = 0 bounded by one closed circle edge (its use carries no
// p-curve: the predicates read the edges' own curves). Its body is curved, not straight.
TEST_F(KyrTopBodyToolsShapeTest, FaceBoundedByACircle_IsCurved) {
  KyrVqEdge* circle = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
  KyrCircle* geometry =
      factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0);
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(geometry);
  circle->SetCurve(curve, 1);
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(2, 0, 0));
  circle->SetStartVertex(vertex, 1);
  circle->SetEndVertex(vertex, 1);
  KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(geometry, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* p1 =
      factory_.CreatePointOnEdgeCurve(geometry, KyrCrvParam(2.0 * M_PI), curve);
  circle->SetVerticesPointsOnEdgeCurve(p0, p1);
  KyrVqFace* disk = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
  disk->SetSurface(factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0)),
                   1);
  KyrLoop* loop = brep_.Body()->CreateLoop(1);
  disk->AddDomain(loop, 1);
  disk->AddBoundingCell(static_cast<KyrCell*>(circle->GetInterface()), 1, loop, nullptr);
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(disk, 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  EXPECT_TRUE(KyrTopBodyTools::IsACurvedBody(configuration_, brep_.BodyItf()));
  EXPECT_FALSE(KyrTopBodyTools::IsAStraightBody(configuration_, brep_.BodyItf()));
}

// A shell body of one infinite planar face: its plane, with the orientation of the face on the
// plane times its orientation in the shell.
TEST_F(KyrTopBodyToolsShapeTest, InfinitePlaneBody_PlaneWithTheFacesOrientation) {
  struct Row {
    short onPlane, inShell, expected;
  };
  for (const Row& row : {Row{1, 1, 1}, Row{-1, 1, -1}, Row{-1, -1, 1}, Row{1, -1, -1}}) {
    SCOPED_TRACE(testing::Message() << row.onPlane << " " << row.inShell);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const std::vector<std::pair<double, double>> square =
        row.onPlane == 1 ? std::vector<std::pair<double, double>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}
                         : std::vector<std::pair<double, double>>{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {square}, row.onPlane);
    face->SetInfinite(1);
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, row.inShell);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    short orientation = 0;
    KyrPlane* plane = KyrTopBodyTools::GetInfinitePlanarBodySurface(brep.BodyItf(), &orientation);
    EXPECT_EQ(plane, KyrTestBrep::PlaneOf(face));
    EXPECT_EQ(orientation, row.expected);
    EXPECT_FALSE(KyrTopBodyTools::IsAnInfiniteLinearBody(brep.BodyItf()));
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrTopBodyToolsShapeTest, NullBody_IsNeither) {
  EXPECT_FALSE(KyrTopBodyTools::IsAStraightBody(configuration_, nullptr));
  EXPECT_FALSE(KyrTopBodyTools::IsACurvedBody(configuration_, nullptr));
  EXPECT_FALSE(KyrTopBodyTools::IsBodyPolyLinearCompliant(configuration_, nullptr));
  EXPECT_FALSE(KyrTopBodyTools::IsAnInfiniteLinearBody(nullptr));
}

}  // namespace
