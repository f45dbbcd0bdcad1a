// The average normals of a face, at its border vertices and along one of its edges: a face
// turned over in its shell gives the opposite normal; a face bounded by one closed edge has two
// vertex samples, a face without border edge none.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestDisc.h"
#include "KyrTestOwedMembers.h"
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
    ASSERT_EQ(utilities.GetAverageEdgeNormal(brep.BodyItf(), Itf(bottom), edge, alongEdge,
                                             edgeDeviation),
              0);
    EXPECT_NEAR(atVertices.GetVector().GetZ(), row.z, 1e-12);
    EXPECT_NEAR(alongEdge.GetVector().GetZ(), row.z, 1e-12);
    EXPECT_NEAR(deviation, 0.0, 1e-12);
    EXPECT_NEAR(edgeDeviation, 0.0, 1e-12);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A disc bounded by one closed edge gives the two samples of that edge's ends, an even count:
// the normal of its plane, into the matter of its shell. The same face without its loop has no sample and fails.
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
  bare->SetSurface(factory.CreatePlane(KyrMathPoint(0, 0, 4), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0)),
                   1);
  shell->AddCellImpl(bare, 1);
  EXPECT_NE(utilities.GetAverageVertexNormal(brep.BodyItf(), Itf(bare), normal, deviation), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
