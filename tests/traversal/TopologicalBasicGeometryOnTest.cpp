// Geometry of a cell on another when the topology does not give it: the p-curve of an edge on a
// face it does not bound, found on the face's surface, and the point of a vertex on an edge it
// does not bound, found in its macro point.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTopObjInternalError.h"
#include "KyrSurParam.h"
#include "KyrTestArcEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "TopologicalBasic.h"

namespace {

KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

// Two squares apart on one plane: an edge of the first has its p-line on the plane, which the
// second face, that the edge does not bound, reaches through the edge curve. An edge curve
// with no curve on the face's surface gives none.
TEST(TopologicalBasicGeometryOnTest, PCurveOnTheSurfaceOfAnotherFace) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrMathVector u(1, 0, 0);
  const KyrMathVector v(0, 1, 0);
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), u, v);
  KyrVqFace* first = brep.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), u, v,
                                          {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* far = brep.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), u, v,
                                        {{{0, 2}, {1, 2}, {1, 3}, {0, 3}}});
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  auto* configuration = new KyrSoftwareConfiguration();
  short orientation = 0;
  KyrPCurve* pcurve =
      TopologicalBasic::GetGeometryOn(configuration, EdgeItf(edge), FaceItf(far), &orientation);
  EXPECT_EQ(pcurve, static_cast<KyrPCurve*>(KyrTestBrep::PLineOf(edge, first)));
  EXPECT_EQ(orientation, 1);
  // On its own face the topological answer comes first, the same p-line.
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(configuration, EdgeItf(edge), FaceItf(first),
                                            nullptr),
            pcurve);
  KyrVqFace* tilted = brep.MakeFace(KyrMathPoint(5, 0, 0), KyrMathVector(0, 0, 1), v,
                                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(configuration, EdgeItf(edge), FaceItf(tilted),
                                            &orientation),
            nullptr);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A seam edge with two p-lines on its face's plane. While each use has its p-line, the edge's
// own answer for its side on the face comes first. When that use has lost its p-line, the
// geometric fallback finds two p-lines on the plane and the engine's use of the edge on the
// face picks one: the second, not the edge curve's first.
TEST(TopologicalBasicGeometryOnTest, SeamWithTwoPCurvesOnTheSurface_TheEnginesUseDecides) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeSeamFace();
  KyrVqEdge* seam = brep.SeamEdge();
  KyrPLine* first = KyrTestBrep::PLineOf(seam, face);
  ASSERT_NE(first, nullptr);
  auto* configuration = new KyrSoftwareConfiguration();
  short orientation = 0;
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(configuration, EdgeItf(seam), FaceItf(face),
                                            &orientation),
            static_cast<KyrPCurve*>(first));
  EXPECT_EQ(orientation, 1);
  KyrPLine* second = factory.CreatePLine(KyrTestBrep::PlaneOf(face), first->GetStartParam(),
                                         first->GetEndParam());
  ASSERT_TRUE(seam->GetCurve()->AddCurve(second));
  seam->GetSubdEdge(FaceItf(face), 1)->SetSupportCurve(second);
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(configuration, EdgeItf(seam), FaceItf(face), nullptr),
            seam->GetGeometryOnFace(FaceItf(face), seam->GetSideOnFace(FaceItf(face))));
  seam->GetSubdEdge(FaceItf(face), -1)->SetSupportCurve(nullptr);
  ASSERT_EQ(seam->GetSideOnFace(FaceItf(face)), -1);
  orientation = 0;
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(configuration, EdgeItf(seam), FaceItf(face),
                                            &orientation),
            static_cast<KyrPCurve*>(second));
  EXPECT_EQ(orientation, 1);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A vertex that does not bound the edge: its macro point's point on the edge's curve answers,
// with its parameter; without one, no point, and the parameter query raises 0x20007.
TEST(TopologicalBasicGeometryOnTest, VertexPointThroughItsMacroPoint) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex* lone = brep.Vertex(KyrMathPoint(0.5, 3, 0));
  auto* vertex = static_cast<KyrVertex*>(lone->GetInterface());
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(nullptr, vertex, EdgeItf(edge)), nullptr);
  KyrCrvParam param;
  EXPECT_EQ(KyrTestModel::CodeOf(
                [&] { TopologicalBasic::GetGeometryOn(vertex, EdgeItf(edge), param); }),
            0x20007);
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrPointOnEdgeCurve* point =
      factory.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0.5), curve);
  static_cast<KyrMacroPoint*>(lone->GetPoint())->AddPoint(point);
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(nullptr, vertex, EdgeItf(edge)), point);
  TopologicalBasic::GetGeometryOn(vertex, EdgeItf(edge), param);
  EXPECT_DOUBLE_EQ(param.GetParam(), point->GetParam().GetParam());
  EXPECT_TRUE(NoOwedMemberMet());
}

// A plain point on the edge curve in a lone vertex's macro point gives the vertex's parameter on
// the edge; a point on a curve that is no edge curve met before it stops the query (0x20007,
// line 1237).
TEST(TopologicalBasicGeometryOnTest, VertexParamThroughAPlainPointOnTheEdgeCurve) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* curve = edge->GetCurve();
  struct Row {
    const char* name;
    bool otherCurveFirst;
    int line;  // of the 0x20007 raised, 0 for a parameter
  };
  for (const Row& row : {Row{"on the edge curve", false, 0},
                         Row{"after a point on another curve", true, 1237}}) {
    SCOPED_TRACE(row.name);
    KyrVqVertex* lone = brep.Vertex(KyrMathPoint(0.5, row.otherCurveFirst ? 4 : 3, 0));
    auto* vertex = static_cast<KyrVertex*>(lone->GetInterface());
    auto* macro = static_cast<KyrMacroPoint*>(lone->GetPoint());
    if (row.otherCurveFirst)
      macro->AddPoint(factory.CreatePointOnCurve(curve->GetReferenceCurve(), KyrCrvParam(0.1)));
    macro->AddPoint(factory.CreatePointOnCurve(curve, KyrCrvParam(0.75)));
    KyrCrvParam param;
    try {
      TopologicalBasic::GetGeometryOn(vertex, EdgeItf(edge), param);
      EXPECT_EQ(row.line, 0);
      EXPECT_DOUBLE_EQ(param.GetParam(), 0.75);
    } catch (KyrTopObjInternalError& error) {
      EXPECT_EQ(error.GetCode(), 0x20007);
      EXPECT_EQ(error.GetSourceLine(), row.line);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A lone vertex lying on a corner of a cube (an intersection vertex of the lone vertex placed at
// the corner's engine use on a coedge of an edge): the corner's point on that edge answers for
// the lone vertex, which neither bounds the edge nor has a point on its curve. A point of the
// lone vertex's own macro point on the edge's curve is asked before the vertices it lies on.
TEST(TopologicalBasicGeometryOnTest, VertexPointThroughTheVertexItLiesOn) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqVertex* corner = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* lone = brep.Vertex(KyrMathPoint(0.5, 3, 0));
  auto* vertex = static_cast<KyrVertex*>(lone->GetInterface());
  ASSERT_GT(corner->GetSubdVertices().GetCount(), 0);
  KyrSubdBoundingVertex* use = corner->GetSubdVertices()[0]->CastToBoundingVertex();
  ASSERT_NE(use, nullptr);
  auto* edge = dynamic_cast<KyrVqEdge*>(use->GetEdge()->GetClass());
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(nullptr, vertex, EdgeItf(edge)), nullptr);

  auto* iv = new KyrSubdIntersectionVertex();
  iv->SetSupportPoint(lone->GetPoint());
  iv->SetClass(lone);
  iv->SetContainerAndDimension(use, 0);
  iv->SetLyingOn(KyrSubdBooleanTrue);
  lone->LinkOccurence(iv);
  KyrListPtrKyrCell lyingOn;
  lone->GetLyingOn(lyingOn, nullptr);
  ASSERT_EQ(lyingOn.Size(), 1);
  ASSERT_EQ(lyingOn[1], static_cast<KyrCell*>(corner->GetInterface()));

  short side = 2;
  KyrPointOnEdgeCurve* cornerPoint = corner->GetGeometryOnEdge(EdgeItf(edge), side);
  ASSERT_NE(cornerPoint, nullptr);
  auto* configuration = new KyrSoftwareConfiguration();
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(configuration, vertex, EdgeItf(edge)), cornerPoint);
  KyrCrvParam param;
  TopologicalBasic::GetGeometryOn(vertex, EdgeItf(edge), param);
  EXPECT_DOUBLE_EQ(param.GetParam(), cornerPoint->GetParam().GetParam());

  KyrEdgeCurve* curve = edge->GetCurve();
  KyrPointOnEdgeCurve* own =
      factory.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0.5), curve);
  static_cast<KyrMacroPoint*>(lone->GetPoint())->AddPoint(own);
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(configuration, vertex, EdgeItf(edge)), own);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());

  iv->SetContainerAndDimension(nullptr, -1);
  lone->RemoveUpwardLink(iv);
  iv->SetSupportPoint(nullptr);
  iv->SetClass(nullptr);
  KyrSubdOccurence* dead = iv;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// The vertex of a closed edge: the edge's start point at or above SameVertexOnEdge; below it
// the vertex's own query refuses a vertex at both ends (0x20006), which the toolbox raises
// again as its own.
TEST(TopologicalBasicGeometryOnTest, ClosedEdge_StartPointByLevelElseTheToolboxRaises) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* edge = MakeArcWire(brep, factory, 1.0, 2 * M_PI);
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  EdgeItf(edge)->GetVertices(&start, &end);
  ASSERT_EQ(start, end);
  auto* configuration = new KyrSoftwareConfiguration();
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(configuration, start, EdgeItf(edge)),
            edge->GetStartPointOnEdgeCurve());
  configuration->SetOrxLevel("TopologicalBasic::GetGeometryOn",
                             KyrOrxVersionLevel_TopologicalBasic_SameVertexOnEdge - 1);
  try {
    TopologicalBasic::GetGeometryOn(configuration, start, EdgeItf(edge));
    ADD_FAILURE() << "no error raised";
  } catch (KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20006);
    EXPECT_STREQ(error.GetSourceFile(), "TopologicalBasic");
    EXPECT_EQ(error.GetSourceLine(), 1128);
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge from a corner of a square into it, across the corner vertex: the sides compare the
// other way round once the edge lies on the face, in either order of the two cells.
TEST(TopologicalBasicGeometryOnTest, GoodOrientation_NegatedWhenOneCellLiesOnTheOther) {
  struct Row {
    bool lying;
    bool faceFirst;
  };
  short plain[2] = {0, 0};
  for (const Row row : {Row{false, false}, Row{false, true}, Row{true, false}, Row{true, true}}) {
    SCOPED_TRACE(::testing::Message() << "lying " << row.lying << " face first " << row.faceFirst);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0));
    KyrPLine* pline =
        factory.CreatePLine(face->GetSurface(), KyrSurParam(0, 0), KyrSurParam(1, 1));
    ASSERT_TRUE(edge->GetCurve()->AddCurve(pline));
    if (row.lying) edge->SetLyingOn(FaceItf(face), pline);
    KyrListPtrKyrCell lyingOn;
    edge->GetLyingOn(lyingOn, nullptr);
    ASSERT_EQ(lyingOn.Size(), row.lying ? 1 : 0);
    auto* corner = static_cast<KyrCell*>(brep.Vertex(KyrMathPoint(0, 0, 0))->GetInterface());
    KyrCell* first = row.faceFirst ? static_cast<KyrCell*>(FaceItf(face)) : EdgeItf(edge);
    KyrCell* second = row.faceFirst ? static_cast<KyrCell*>(EdgeItf(edge)) : FaceItf(face);
    const short answer = TopologicalBasic::GetGoodOrientation(first, second, corner);
    if (!row.lying) {
      EXPECT_NE(answer, 0);
      plain[row.faceFirst] = answer;
    } else {
      EXPECT_EQ(answer, -plain[row.faceFirst]);
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
