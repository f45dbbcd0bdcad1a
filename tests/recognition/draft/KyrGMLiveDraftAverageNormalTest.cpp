// The normals of a face as the draft utilities read them: the average normals at its border
// vertices and along one of its edges point into the matter (a face turned over in its shell, or
// lying against its surface, included; on every planar face of library-made and boolean-made
// bodies), a face bounded by one closed edge has two vertex samples, a face without border edge
// none; the sampled normals are unit normals; the vertex connections measure the angle at a
// vertex both faces hold.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMakeCylinder.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestDisc.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopTools.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

// The average normals point into the matter: up for the bottom face z = 0 of the cube kept in its
// shell, down once it is turned over there, at its vertices as along its edge from (0, 0, 0) to
// (1, 0, 0). The deviation of a planar face is 0.
TEST(KyrGMLiveDraftAverageNormal, FaceTurnedOverInItsShell_OppositeNormal) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrGMLiveDraftUtilities utilities(&configuration);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqFace* bottom = cube.faces[0];
  auto* edge = static_cast<KyrEdge*>(
      brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  struct Row {
    const char* name;
    short orientation;
    double z;
  };
  const Row rows[] = {{"Kept", 1, 1.0}, {"TurnedOver", -1, -1.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    cube.shells[0]->RemoveCellImpl(bottom, 0);
    cube.shells[0]->AddCellImpl(bottom, row.orientation);
    KyrMathDirection atVertices, alongEdge;
    double deviation = -1.0, edgeDeviation = -1.0;
    ASSERT_EQ(utilities.GetAverageVertexNormal(brep.BodyItf(), Itf(bottom), atVertices, deviation),
              0);
    ASSERT_EQ(
        utilities.GetAverageEdgeNormal(brep.BodyItf(), Itf(bottom), edge, alongEdge, edgeDeviation),
        0);
    EXPECT_NEAR(atVertices.GetVector().GetZ(), row.z, 1e-12);
    EXPECT_NEAR(alongEdge.GetVector().GetZ(), row.z, 1e-12);
    EXPECT_NEAR(deviation, 0.0, 1e-12);
    EXPECT_NEAR(edgeDeviation, 0.0, 1e-12);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A disc bounded by one closed edge gives the two samples of that edge's ends, an even count:
// the normal of its plane, into the matter of its shell. The same face without its loop has no
// sample and fails.
TEST(KyrGMLiveDraftAverageNormal, OneBorderEdge_TwoSamples_NoBorderEdge_Failure) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrGMLiveDraftUtilities utilities(&configuration);
  KyrTestBrep brep(factory);
  KyrVqShell* shell = nullptr;
  KyrVqFace* disc = KyrTestMakeDiscInAShell(brep, factory, 2, shell);
  KyrMathDirection normal;
  double deviation = -1.0;
  ASSERT_EQ(utilities.GetAverageVertexNormal(brep.BodyItf(), Itf(disc), normal, deviation), 0);
  EXPECT_NEAR(normal.GetVector().GetZ(), -1.0, 1e-12) << "against the plane's normal";
  EXPECT_NEAR(deviation, 0.0, 1e-12);
  KyrVqFace* bare = KyrOrxTopologyImpl::GetImplementVqFace(brep.Body()->CreateFace());
  bare->SetSurface(
      factory.CreatePlane(KyrMathPoint(0, 0, 4), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0)),
      1);
  shell->AddCellImpl(bare, 1);
  EXPECT_NE(utilities.GetAverageVertexNormal(brep.BodyItf(), Itf(bare), normal, deviation), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A square face z = 0 in a shell with orientation 1, on a plane of normal +z, taken on its plane
// the same way (its shell normal +z: the matter is below) or the other way round (shell normal
// -z: the matter is above). The averages point into the matter in both: they follow the face's
// side on its plane, and a face lying against its plane must not come out reversed twice.
TEST(KyrGMLiveDraftAverageNormal, FaceAgainstItsPlane_StillIntoTheMatter) {
  ForgetOwedMembersMet();
  const struct {
    const char* name;
    short onPlane;
    double z;
  } rows[] = {{"AlongItsPlane", 1, -1.0}, {"AgainstItsPlane", -1, 1.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrSoftwareConfiguration configuration;
    KyrGMLiveDraftUtilities utilities(&configuration);
    KyrTestBrep brep(factory);
    KyrVqFace* square =
        brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                      {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}, row.onPlane);
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    shell->AddCellImpl(square, 1);
    auto* edge = static_cast<KyrEdge*>(
        brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0))->GetInterface());
    KyrMathDirection atVertices, alongEdge;
    double deviation = -1.0;
    ASSERT_EQ(utilities.GetAverageVertexNormal(brep.BodyItf(), Itf(square), atVertices, deviation),
              0);
    EXPECT_NEAR(atVertices.GetVector().GetZ(), row.z, 1e-12);
    ASSERT_EQ(
        utilities.GetAverageEdgeNormal(brep.BodyItf(), Itf(square), edge, alongEdge, deviation), 0);
    EXPECT_NEAR(alongEdge.GetVector().GetZ(), row.z, 1e-12);
    const KyrMathVector oriented =
        KyrGMLiveDraftUtilities::EvalNormal(edge, Itf(square), brep.BodyItf(), 2, true);
    EXPECT_NEAR(oriented.GetZ(), row.z, 1e-12) << "the edge normal oriented by the shell";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The average normals of every planar face of bodies the library makes point into the matter:
// against the face's normal in its shell, on blocks, a cylinder's caps and blocks with a pocket
// cut or a boss united by a boolean.
struct LibraryBodyRow {
  const char* name;
  KyrBody* (*make)(KyrGeoFactory&, KyrTopologicalOperator&);
};
void PrintTo(const LibraryBodyRow& row, std::ostream* os) { *os << row.name; }

KyrBody* Block(KyrGeoFactory& f, KyrTopologicalOperator&) {
  return KyrMakeBox(f, KyrMathPoint(0, 0, 0), KyrMathPoint(4, 3, 2));
}
KyrBody* Cylinder(KyrGeoFactory& f, KyrTopologicalOperator&) {
  return KyrMakeCylinder(f, KyrMathPoint(1, 2, 3), 1.5, 2.0);
}
KyrBody* Pocket(KyrGeoFactory& f, KyrTopologicalOperator& toolbox) {
  KyrBody* block = KyrMakeBox(f, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 4));
  KyrBody* tool = KyrMakeBox(f, KyrMathPoint(3, 3, 2), KyrMathPoint(7, 7, 6));
  if (!block || !tool) return nullptr;
  block->Freeze();
  tool->Freeze();
  return toolbox.Diff(block, tool, nullptr);
}
KyrBody* Boss(KyrGeoFactory& f, KyrTopologicalOperator& toolbox) {
  KyrBody* block = KyrMakeBox(f, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 4));
  KyrBody* tool = KyrMakeBox(f, KyrMathPoint(3, 3, 2), KyrMathPoint(7, 7, 6));
  if (!block || !tool) return nullptr;
  block->Freeze();
  tool->Freeze();
  return toolbox.Union(block, tool, nullptr);
}

class KyrGMLiveDraftAverageNormalOnBodies : public ::testing::TestWithParam<LibraryBodyRow> {};

TEST_P(KyrGMLiveDraftAverageNormalOnBodies, EveryPlanarFace_IntoTheMatter) {
  ForgetOwedMembersMet();
  const LibraryBodyRow& row = GetParam();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration;
  {
    KyrTopData data(configuration, nullptr);
    KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
    KyrBody* body = row.make(factory, toolbox);
    ASSERT_NE(body, nullptr);
    KyrGMLiveDraftUtilities utilities(configuration);
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, 2);
    int planar = 0;
    for (KyrCell* cell : cells) {
      auto* face = dynamic_cast<KyrFace*>(cell);
      ASSERT_NE(face, nullptr);
      KyrSurface* surface = face->GetSurface();
      ASSERT_NE(surface, nullptr);
      if (!dynamic_cast<KyrPlane*>(surface)) continue;
      ++planar;
      KyrShell* shell = KyrTopTools::GetShell(body, face);
      ASSERT_NE(shell, nullptr);
      KyrMathPoint point;
      KyrMathVector outwards;
      KyrTopTools::EvalNormalOnShell(shell, point, outwards, face);
      const KyrMathVector inwards = outwards * (-1.0 / outwards.Norm());
      SCOPED_TRACE(::testing::Message() << "face at (" << point.GetX() << ", " << point.GetY()
                                        << ", " << point.GetZ() << ")");
      KyrMathDirection normal;
      double deviation = -1.0;
      ASSERT_EQ(utilities.GetAverageVertexNormal(body, face, normal, deviation), 0);
      EXPECT_NEAR(normal.GetVector().Dot(inwards), 1.0, 1e-12);
      EXPECT_NEAR(deviation, 0.0, 1e-12);
      KyrListPtrKyrEdge borders;
      KyrGMTessformUtilities::GetBorders(face, borders);
      ASSERT_GT(borders.Size(), 0);
      for (KyrEdge* edge : borders) {
        ASSERT_EQ(utilities.GetAverageEdgeNormal(body, face, edge, normal, deviation), 0);
        EXPECT_NEAR(normal.GetVector().Dot(inwards), 1.0, 1e-12);
        const KyrMathVector along = KyrGMLiveDraftUtilities::EvalNormal(edge, face, body, 2, true);
        EXPECT_NEAR(along.Dot(inwards), along.Norm(), 1e-12) << "the edge normal of the shell";
      }
    }
    EXPECT_GT(planar, 0);
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(LibraryBodies, KyrGMLiveDraftAverageNormalOnBodies,
                         ::testing::Values(LibraryBodyRow{"Block", Block},
                                           LibraryBodyRow{"CylinderCaps", Cylinder},
                                           LibraryBodyRow{"PocketCutFromABlock", Pocket},
                                           LibraryBodyRow{"BossUnitedOnABlock", Boss}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sampled normals of a face are its surface's unit normals at the middles of the cells of its
// parameter box, U outer, V inner: on the wall of a cylinder of radius 1.5 made by the library,
// 4 x 3 samples, each of length 1, across the axis, the three of one U column equal.
TEST(KyrGMLiveDraftSampledNormals, CylinderWall_UnitNormalsAcrossTheAxis) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrGMLiveDraftUtilities utilities(&configuration);
  KyrBody* cylinder = KyrMakeCylinder(factory, KyrMathPoint(1, 2, 3), 1.5, 2.0);
  ASSERT_NE(cylinder, nullptr);
  KyrListPtrKyrCell cells;
  cylinder->GetAllCells(cells, 2);
  KyrFace* wall = nullptr;
  for (KyrCell* cell : cells)
    if (auto* face = dynamic_cast<KyrFace*>(cell);
        face && !dynamic_cast<KyrPlane*>(face->GetSurface()))
      wall = face;
  ASSERT_NE(wall, nullptr);
  KyrListValKyrMathVector samples;
  ASSERT_EQ(utilities.SampleFaceNormals(cylinder, wall, 4, 3, samples), 0);
  ASSERT_EQ(samples.Size(), 12);
  for (int i = 1; i <= 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(samples[i].Norm(), 1.0, 1e-12);
    EXPECT_NEAR(samples[i].GetZ(), 0.0, 1e-12);
    const KyrMathVector& columnHead = samples[1 + 3 * ((i - 1) / 3)];
    EXPECT_NEAR((samples[i] - columnHead).Norm(), 0.0, 1e-12);
  }
  EXPECT_NEAR(samples[1].Dot(samples[4]), std::cos(0.5 * M_PI * 1.0), 1e-12)
      << "a quarter of the turn between two U columns";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The smooth-vertex test measures the faces' angle at a vertex they share: a vertex that only one
// of them holds gives no angle. On a block made by the library: its bottom and top (parallel, no
// common vertex) asked at a bottom corner are not smooth, nor are two sides meeting at a right
// angle at their common corner; with a tolerance above the right angle those sides are.
TEST(KyrGMLiveDraftVertexConnection, OnlyAtVerticesBothFacesHold) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrBody* block = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(4, 3, 2));
  ASSERT_NE(block, nullptr);
  KyrListPtrKyrCell cells;
  block->GetAllCells(cells, 2);
  // The face whose vertices all lie on the plane coordinate `axis` = `value`.
  auto faceAt = [&](int axis, double value) -> KyrFace* {
    for (KyrCell* cell : cells) {
      auto* face = dynamic_cast<KyrFace*>(cell);
      KyrListPtrKyrVertex vertices;
      KyrListPtrKyrFace one;
      one.Append(face);
      KyrListPtrKyrEdge edges;
      KyrGMTessformUtilities::GetBorders(face, edges);
      KyrGMTessformUtilities::GetVerticesFromEdges(edges, vertices);
      bool on = vertices.Size() == 4;
      for (KyrVertex* v : vertices) {
        const KyrMathPoint p = v->GetPoint()->GetMathPoint();
        const double c[3] = {p.GetX(), p.GetY(), p.GetZ()};
        on = on && c[axis] == value;
      }
      if (on) return face;
    }
    return nullptr;
  };
  KyrFace* bottom = faceAt(2, 0.0);
  KyrFace* top = faceAt(2, 2.0);
  KyrFace* front = faceAt(1, 0.0);
  KyrFace* left = faceAt(0, 0.0);
  ASSERT_TRUE(bottom && top && front && left);
  KyrVertex* corner = nullptr;
  KyrListPtrKyrVertex common;
  KyrGMTessformUtilities::GetCommonVertices(*front, *left, common);
  for (KyrVertex* v : common)
    if (v->GetPoint()->GetMathPoint().GetZ() == 0.0) corner = v;
  ASSERT_NE(corner, nullptr);
  KyrListPtrKyrVertex at;
  at.Append(corner);
  EXPECT_FALSE(KyrGMLiveDraftUtilities::HaveSmoothVertexConnection(bottom, top, at, nullptr))
      << "the corner is no vertex of the top";
  EXPECT_FALSE(KyrGMLiveDraftUtilities::HaveSmoothVertexConnection(front, left, at, nullptr));
  const double wide = 0.5 * M_PI + 0.01;
  EXPECT_TRUE(KyrGMLiveDraftUtilities::HaveSmoothVertexConnection(front, left, at, &wide));
  EXPECT_FALSE(KyrGMLiveDraftUtilities::HaveSmoothVertexConnection(bottom, top, at, &wide));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
