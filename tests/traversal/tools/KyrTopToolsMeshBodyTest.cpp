// The topology tools on a polyhedral body of this model: a box whose faces lie on triangulated
// surfaces. The body, its shell and its faces answer polyhedral (and stay exact), its edges and
// a body of exact faces do not; its element count is the triangles of its faces; the faces an
// edge bounds are shown in polyhedral bodies of their own; a body of the same type is made by
// the factory; the shape predicates read the planes the meshes carry.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrPolyhedralEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestMeshBox.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBodyTools.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqWire.h"

namespace {
KyrCell* CellOf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

class KyrTopToolsMeshBodyTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
};

TEST_F(KyrTopToolsMeshBodyTest, Kinds_BodyShellAndFacesPolyhedralEdgesAndExactBodiesNot) {
  KyrTestMeshBox box = KyrMakeTestMeshBox(factory_, 1, 2, 3);
  ASSERT_NE(box.body, nullptr);
  EXPECT_TRUE(KyrTopTools::IsAOrxPolyhedralTopology(box.body));
  EXPECT_TRUE(KyrTopTools::IsAOrxExactTopology(box.body)) << "a topology of this model";
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(box.body);
  KyrListPtrKyrDomain shells;
  impl->GetAllDomains(2, 3, shells);
  ASSERT_EQ(shells.Size(), 1);
  EXPECT_TRUE(KyrTopTools::IsAOrxPolyhedralTopology(shells[1]));
  for (KyrVqFace* face : box.faces)
    EXPECT_TRUE(KyrTopTools::IsAOrxPolyhedralTopology(CellOf(face)));
  KyrListPtrKyrCell edges;
  impl->GetAllCells(edges, 1);
  ASSERT_EQ(edges.Size(), 12);
  for (int i = 1; i <= edges.Size(); ++i)
    EXPECT_FALSE(KyrTopTools::IsAOrxPolyhedralTopology(edges[i])) << "edges on exact curves";
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  EXPECT_FALSE(KyrTopTools::IsAOrxPolyhedralTopology(brep.BodyItf()));
  // One face put back on its plane: the body is no longer polyhedral, the other faces are.
  box.faces[3]->SetSurface(box.planes[3], 1);
  EXPECT_FALSE(KyrTopTools::IsAOrxPolyhedralTopology(box.body));
  EXPECT_FALSE(KyrTopTools::IsAOrxPolyhedralTopology(CellOf(box.faces[3])));
  EXPECT_TRUE(KyrTopTools::IsAOrxPolyhedralTopology(CellOf(box.faces[2])));
}

struct CountRow {
  std::string name;
  double a, b, c;
};
void PrintTo(const CountRow& row, std::ostream* os) { *os << row.name; }

class KyrTopBodyToolsMeshCountTest : public ::testing::TestWithParam<CountRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

// Six faces of two triangles each, whatever the box's sizes; a face shown alone in a shell body
// counts its own two; an exact body counts none and gives dimension 0.
TEST_P(KyrTopBodyToolsMeshCountTest, Boxes_TwelveTrianglesInDimensionTwo) {
  const CountRow& row = GetParam();
  KyrGeoFactory factory;
  KyrTestMeshBox box = KyrMakeTestMeshBox(factory, row.a, row.b, row.c);
  ASSERT_NE(box.body, nullptr);
  int dimension = -1;
  EXPECT_EQ(KyrTopBodyTools::GetNbPolySubElementsFromBody(box.body, dimension), 12);
  EXPECT_EQ(dimension, 2) << "a lump's dimension capped at 2";
  KyrListPtrKyrCell edges;
  KyrOrxTopologyImpl::GetImplementVqBody(box.body)->GetAllCells(edges, 1);
  KyrListPtrKyrCell faces;
  KyrListPtrKyrBody shown;
  KyrListPtrKyrCell one;
  one.Append(edges[1]);
  KyrTopTools::FindBorderedFaces(&factory, nullptr, box.body, one, faces, &shown);
  ASSERT_EQ(shown.Size(), 2);
  for (int i = 1; i <= shown.Size(); ++i) {
    EXPECT_TRUE(KyrTopTools::IsAOrxPolyhedralTopology(shown[i]));
    dimension = -1;
    EXPECT_EQ(KyrTopBodyTools::GetNbPolySubElementsFromBody(shown[i], dimension), 2);
    EXPECT_EQ(dimension, 2);
  }
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  dimension = -1;
  EXPECT_EQ(KyrTopBodyTools::GetNbPolySubElementsFromBody(brep.BodyItf(), dimension), 0);
  EXPECT_EQ(dimension, 0);
  EXPECT_EQ(KyrTopBodyTools::GetNbPolySubElementsFromBody(nullptr, dimension), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, KyrTopBodyToolsMeshCountTest,
                         ::testing::Values(CountRow{"Unit", 1, 1, 1}, CountRow{"Flat", 4, 3, 0.5},
                                           CountRow{"Tall", 0.25, 0.5, 9}),
                         [](const ::testing::TestParamInfo<CountRow>& info) {
                           return info.param.name;
                         });

// Every edge bounds two faces: the twelve edges find the six faces once each, and each is shown
// in a polyhedral body of the factory holding one shell with that face alone.
TEST_F(KyrTopToolsMeshBodyTest, FindBorderedFaces_EachFaceShownInAPolyhedralBody) {
  KyrTestMeshBox box = KyrMakeTestMeshBox(factory_, 2, 1, 1);
  ASSERT_NE(box.body, nullptr);
  KyrListPtrKyrCell edges;
  KyrOrxTopologyImpl::GetImplementVqBody(box.body)->GetAllCells(edges, 1);
  KyrListPtrKyrCell faces;
  KyrListPtrKyrBody shown;
  KyrTopTools::FindBorderedFaces(&factory_, nullptr, box.body, edges, faces, &shown);
  ASSERT_EQ(faces.Size(), 6);
  ASSERT_EQ(shown.Size(), 6);
  for (KyrVqFace* face : box.faces) EXPECT_GT(faces.Locate(CellOf(face)), 0);
  for (int i = 1; i <= shown.Size(); ++i) {
    KyrBody* body = shown[i];
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetBoundImplementation()->GetContainer(), &factory_);
    ASSERT_EQ(body->GetNbDomains(), 1);
    EXPECT_TRUE(KyrTopTools::IsAOrxPolyhedralTopology(body));
  }
}

// A wire body of polylines counts their segments in dimension 1: one polyline of 5 points gives
// 4; another of 3 points in a second wire adds 2 (and the body is poly-linear compliant); an
// edge on an exact line in the body makes it exact (no count).
TEST_F(KyrTopToolsMeshBodyTest, PolylineWires_SegmentsInDimensionOne) {
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory_));
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  ASSERT_NE(impl, nullptr);
  const auto addWire = [&](KyrEdgeCurve* curve) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(impl->CreateEdge());
    edge->SetCurve(curve, 1);
    KyrVqWire* wire = impl->CreateWireInContainer();
    wire->AddCellImpl(edge, 1);
    impl->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  };
  addWire(KyrPolyhedralEdgeCurve::Create(&factory_,
                                         {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 0, 0}}));
  int dimension = -1;
  EXPECT_TRUE(KyrTopTools::IsAOrxPolyhedralTopology(body));
  EXPECT_EQ(KyrTopBodyTools::GetNbPolySubElementsFromBody(body, dimension), 4);
  EXPECT_EQ(dimension, 1);
  addWire(KyrPolyhedralEdgeCurve::Create(&factory_, {{0, 0, 5}, {0, 1, 5}, {0, 2, 6}}));
  EXPECT_EQ(KyrTopBodyTools::GetNbPolySubElementsFromBody(body, dimension), 6);
  EXPECT_EQ(dimension, 1);
  auto* configuration = new KyrSoftwareConfiguration();
  unsigned char infiniteLine = 7;
  EXPECT_TRUE(KyrTopBodyTools::IsBodyPolyLinearCompliant(configuration, body, &infiniteLine))
      << "a polyhedral wire body, bends and all";
  EXPECT_EQ(infiniteLine, 0);
  configuration->Release();
  addWire(
      factory_.CreateEdgeCurve(factory_.CreateLine(KyrMathPoint(0, 0, 9), KyrMathPoint(1, 0, 9))));
  EXPECT_FALSE(KyrTopTools::IsAOrxPolyhedralTopology(body));
  EXPECT_EQ(KyrTopBodyTools::GetNbPolySubElementsFromBody(body, dimension), 0);
}

// A body of the same type as a mesh face is an empty body of the face's factory.
TEST_F(KyrTopToolsMeshBodyTest, SameTypeOfAMeshFace_ABodyOfItsFactory) {
  KyrTestMeshBox box = KyrMakeTestMeshBox(factory_, 1, 1, 1);
  ASSERT_NE(box.body, nullptr);
  KyrBody* made = KyrTopTools::CreateBodyWithTheSameTypeOf(CellOf(box.faces[0]), nullptr, 1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetBoundImplementation()->GetContainer(), &factory_);
  EXPECT_EQ(made->GetNbDomains(), 0);
}

// The shape predicates judge a mesh face by the plane it carries: a box of meshes carrying their
// planes is not curved; without a carried surface no face can be judged, and the box is curved.
TEST_F(KyrTopToolsMeshBodyTest, CurvedBody_ByTheCarriedPlanes) {
  auto* configuration = new KyrSoftwareConfiguration();
  struct Row {
    KyrTestMeshCarried carried;
    bool curved;
  } rows[] = {{KyrTestMeshCarried::kPlane, false},
              {KyrTestMeshCarried::kPlaneWithReference, false},
              {KyrTestMeshCarried::kNone, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.carried));
    KyrTestMeshBox box = KyrMakeTestMeshBox(factory_, 1, 2, 1, row.carried);
    ASSERT_NE(box.body, nullptr);
    EXPECT_EQ(KyrTopBodyTools::IsACurvedBody(configuration, box.body), row.curved);
  }
  configuration->Release();
}
}  // namespace
