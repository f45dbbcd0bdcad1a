// A point solution inside an edge curve of the cube cuts the cuttings of the face across that
// run through its point, but never one that ends at its own model vertex.

#include <gtest/gtest.h>

#include <utility>

#include "KyrCartesianPoint.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVSplitAcrossTest : public OwedMembersCheck {};

TEST_F(KyrSubdIVSplitAcrossTest, ACuttingEndingAtTheModelVertexIsNeverCut) {
  struct Row {
    const char* name;
    bool atCuttingsEnd;  // the vertex's model vertex is the one the cutting starts at
    int answer;
    bool keepsList;  // the session keeps a list of the cuttings still to treat
  };
  const Row rows[] = {
      {"a vertex of its own: the cutting is cut", false, 1, false},
      {"the cutting's start vertex: nothing is cut", true, -1, false},
      {"a vertex of its own, cuttings listed: the pieces join the list", false, 1, true},
      {"the cutting's start vertex, cuttings listed: the list stays empty", true, -1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrSubdFaceSurface* bottom = cube.faces[0]->GetSubdFace();
    ASSERT_NE(bottom, nullptr);
    // The edge along x at y = z = 0: the vertex lies inside its use that is not the bottom's.
    KyrVqEdge* alongX = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    ASSERT_EQ(alongX->GetSubdEdgesCount(), 2);
    KyrSubdEdge* carrier = alongX->GetSubdEdges()[0];
    KyrSubdEdge* across = alongX->GetSubdEdges()[1];
    if (static_cast<KyrSubdOccurence*>(carrier->RetrieveFace()) == bottom)
      std::swap(carrier, across);
    ASSERT_NE(static_cast<KyrSubdOccurence*>(carrier->RetrieveFace()), bottom);
    // A cutting of the bottom across x = 0.5, through the vertex's point at its middle.
    KyrVqEdge* model = nullptr;
    KyrSubdIntersectionEdge* cutting = KyrSubdFaceTest::CuttingOnNewModelEdge(
        factory, brep, KyrTestBrep::PlaneOf(cube.faces[0]), KyrMathPoint(0.5, -0.5, 0),
        KyrMathPoint(0.5, 0.5, 0), KyrSurParam(0.5, -0.5), KyrSurParam(0.5, 0.5), &model);
    cutting->SetSidePositions(1, 0, 0, 1);
    // Supported by the model edge's own line, on which its ends and the deposit are placed.
    cutting->SetSupportCurve(model->GetCurve()->GetReferenceCurve());
    bottom->LinkLowerDimContent(cutting, 0);
    KyrVqVertex* own = row.atCuttingsEnd ? brep.Vertex(KyrMathPoint(0.5, -0.5, 0))
                                         : brep.Vertex(KyrMathPoint(0.5, 0, 0));
    KyrSubdIntersectionVertex v(factory.CreateCartesianPoint(KyrMathPoint(0.5, 0, 0)));
    v.SetCuttingKind(7);
    v.LinkOnEdgeByKind(carrier);
    v.SetClass(own);
    // Below the level of the face test only the edge across answers.
    KyrSoftwareConfiguration older(KyrOrxVersionLevel_InterShellShell_IVNotMissing - 1);
    int answer = 0;
    KyrSubdArrayOccurenceP listed;
    const unsigned code = SubdCodeOf([&] {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
        parameters->SetConfiguration(&older);
        parameters->_ContainerBody = brep.Body();  // the pieces' model edges are made there
        if (row.keepsList) parameters->_CurrentOccurences = &listed;
        answer = v.SplitContainerEdges(cube.shells[0]);
        parameters->_CurrentOccurences = nullptr;
        parameters->_ContainerBody = nullptr;
      });
    });
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(answer, row.answer);
    bool stillThere = false;
    const KyrSubdArrayOccurenceP* contents = bottom->GetLowerDimContents();
    for (int i = 0; contents && i < contents->GetCount(); ++i)
      if ((*contents)[i] == cutting) stillThere = true;
    EXPECT_EQ(stillThere, row.atCuttingsEnd);
    // The two pieces of the cut cutting, each inside the bottom, are listed; the cut one is not.
    EXPECT_EQ(listed.GetCount(), row.keepsList && !row.atCuttingsEnd ? 2 : 0);
    for (int i = 0; i < listed.GetCount(); ++i) {
      EXPECT_NE(listed[i], static_cast<KyrSubdOccurence*>(cutting));
      EXPECT_EQ(listed[i]->GetContainer(), static_cast<KyrSubdOccurence*>(bottom));
    }
    if (!row.atCuttingsEnd) {
      // The vertex's image on the edge across joined its report ring.
      ASSERT_NE(v.GetReport(), nullptr);
      EXPECT_EQ(v.GetReport()->GetContainer(), across);
    }
    v.LeaveReportRing();
    v.RemoveFromContainer();
    v.SetClass(nullptr);
    SetFactory(nullptr);
  }
}

}  // namespace
