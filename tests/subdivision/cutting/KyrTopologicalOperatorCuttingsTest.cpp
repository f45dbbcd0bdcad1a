// The toolbox's cutting members and the shell queries on real bodies without cuttings: argument
// checks, statuses that find no cutting vertex, unsetting what is not there, touched states
// recomputed from the engine, shell status and free borders.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdCutting.h"
#include "KyrTestBrep.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrPLine.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;

template <class Itf, class Impl>
Itf* ItfOf(Impl* impl) {
  return static_cast<Itf*>(impl->GetInterface());
}

// A toolbox on a configuration at `level` (0 for the newest behaviour).
struct Toolbox {
  explicit Toolbox(KyrGeoFactory* factory, int level = 0)
      : configuration(level ? new KyrSoftwareConfiguration(level) : new KyrSoftwareConfiguration()),
        data(configuration, nullptr),
        toolbox(factory, &data, nullptr, nullptr) {
    configuration->Release();
  }
  KyrSoftwareConfiguration* configuration;
  KyrTopData data;
  KyrTopologicalOperator toolbox;
};

class KyrTopologicalOperatorCuttingsTest : public ::testing::Test {
 protected:
  KyrTopologicalOperatorCuttingsTest() : solid_(brep_.MakeClosedCube()) {}
  void SetUp() override { ForgetOwedMembersMet(); }

  KyrShell* Shell() { return ItfOf<KyrShell>(solid_.shells[0]); }
  KyrVqFace* Bottom() { return solid_.faces[0]; }
  KyrVqEdge* Edge01() { return brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)); }
  KyrVqVertex* Origin() { return brep_.Vertex(KyrMathPoint(0, 0, 0)); }
  // An edge of `other` along the cube's edge (0,0,0)-(1,0,0), run the same way, on that edge's
  // curve and end points.
  KyrVqEdge* AlongEdge01(KyrTestBrep& other) {
    const KyrMathPoint ends[2] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)};
    const bool fromOrigin = brep_.RunsFrom(ends[0], ends[1]);
    KyrVqEdge* along = other.Edge(ends[fromOrigin ? 0 : 1], ends[fromOrigin ? 1 : 0]);
    short orientation = 0;
    along->SetCurve(Edge01()->GetCurve(&orientation), 1);
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    Edge01()->GetVerticesPointsOnEdgeCurve(&start, &end);
    along->SetVerticesPointsOnEdgeCurve(start, end);
    return along;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

TEST_F(KyrTopologicalOperatorCuttingsTest, NullArguments_AreInternalErrors) {
  Toolbox t(&factory_);
  KyrTopologicalOperator& op = t.toolbox;
  KyrFace* face = ItfOf<KyrFace>(Bottom());
  KyrEdge* edge = ItfOf<KyrEdge>(Edge01());
  KyrVertex* vertex = ItfOf<KyrVertex>(Origin());
  const std::function<void()> calls[] = {
      [&] { KyrTopologicalOperator::IsCutting(brep_.BodyItf(), Shell(), static_cast<KyrWire*>(nullptr), 0); },
      [&] { op.RetrieveCuttingStatus(nullptr, edge, 1, vertex); },
      [&] { op.RetrieveCuttingStatus(face, nullptr, vertex); },
      [&] { op.RetrieveCuttingStatus(face, static_cast<KyrVertex*>(nullptr)); },
      [&] { op.UnsetCutting(face, static_cast<KyrEdge*>(nullptr)); },
      [&] { op.UnsetCutting(Shell(), static_cast<KyrFace*>(nullptr)); },
      [&] { op.UnsetCutting(static_cast<KyrShell*>(nullptr), vertex); },
      [&] { op.UnsetCutting(static_cast<KyrWire*>(nullptr), vertex); },
      [&] { op.RecalculateTouched(static_cast<KyrWire*>(nullptr)); },
      [&] { KyrSubdCuttingShellStatus(nullptr, solid_.shells[0]); },
      [&] { KyrSubdCuttingIsFreeBorder(Edge01(), nullptr); },
  };
  for (size_t i = 0; i < sizeof(calls) / sizeof(calls[0]); ++i)
    EXPECT_EQ(CodeOf(calls[i]), kAbort) << "call " << i;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A status is 0 or 1 or an error: without a cutting vertex there is nothing to answer from.
TEST_F(KyrTopologicalOperatorCuttingsTest, RetrieveCuttingStatus_WithoutCuttingVertexIsAnError) {
  Toolbox t(&factory_);
  KyrFace* face = ItfOf<KyrFace>(Bottom());
  KyrVertex* vertex = ItfOf<KyrVertex>(Origin());
  KyrVertex* other = ItfOf<KyrVertex>(brep_.Vertex(KyrMathPoint(1, 1, 1)));
  EXPECT_EQ(CodeOf([&] { t.toolbox.RetrieveCuttingStatus(face, ItfOf<KyrEdge>(Edge01()), 1, vertex); }),
            kAbort);
  EXPECT_EQ(CodeOf([&] { t.toolbox.RetrieveCuttingStatus(face, vertex, other); }), kAbort);
  EXPECT_EQ(CodeOf([&] { t.toolbox.RetrieveCuttingStatus(face, other); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Unsetting cuttings that were never set: the vertex forms and the shell forms find nothing and
// change nothing; the face/edge form requires its occurrence.
TEST_F(KyrTopologicalOperatorCuttingsTest, UnsetCutting_OfAbsentCuttingsChangesNothing) {
  Toolbox t(&factory_);
  KyrFace* face = ItfOf<KyrFace>(Bottom());
  KyrVertex* far = ItfOf<KyrVertex>(brep_.Vertex(KyrMathPoint(1, 1, 1)));
  KyrVertex* origin = ItfOf<KyrVertex>(Origin());
  const int vertexOccurrences = Origin()->GetSubdVerticesCount();
  const int edgeOccurrences = Edge01()->GetSubdEdgesCount();
  t.toolbox.UnsetCutting(face, ItfOf<KyrEdge>(Edge01()), 1, far);
  t.toolbox.UnsetCutting(face, far, origin);
  t.toolbox.UnsetCutting(Shell(), origin);
  EXPECT_EQ(Origin()->GetSubdVerticesCount(), vertexOccurrences);
  EXPECT_EQ(Edge01()->GetSubdEdgesCount(), edgeOccurrences);
  EXPECT_EQ(CodeOf([&] { t.toolbox.UnsetCutting(face, ItfOf<KyrEdge>(Edge01())); }), kAbort);
  EXPECT_EQ(Edge01()->GetSubdEdgesCount(), edgeOccurrences);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face without confused face: nothing to do from the safe-unset level on, refused below it.
TEST_F(KyrTopologicalOperatorCuttingsTest, UnsetCutting_ShellFaceWithoutConfusedFaceByLevel) {
  KyrFace* face = ItfOf<KyrFace>(Bottom());
  Toolbox newest(&factory_);
  newest.toolbox.UnsetCutting(Shell(), face);
  Toolbox older(&factory_, KyrOrxVersionLevel_TopologicalOperator_SafeUnsetCutting - 1);
  EXPECT_EQ(CodeOf([&] { older.toolbox.UnsetCutting(Shell(), face); }), kAbort);
  Toolbox atLevel(&factory_, KyrOrxVersionLevel_TopologicalOperator_SafeUnsetCutting);
  atLevel.toolbox.UnsetCutting(Shell(), face);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Nothing was cut: a face, a wire and a shell recomputed from the engine come out untouched,
// whatever they said before.
TEST_F(KyrTopologicalOperatorCuttingsTest, RecalculateTouched_UntouchesWhatNothingCut) {
  Toolbox t(&factory_);
  KyrVqWire* wire = brep_.MakeWire();
  Bottom()->SetTouched(true);
  t.toolbox.RecalculateTouched(ItfOf<KyrFace>(Bottom()));
  EXPECT_FALSE(Bottom()->IsTouched());
  wire->SetTouched(true);
  t.toolbox.RecalculateTouched(ItfOf<KyrWire>(wire));
  EXPECT_FALSE(wire->IsTouched());
  solid_.shells[0]->SetTouched(true);
  t.toolbox.RecalculateTouched(Shell());
  EXPECT_FALSE(solid_.shells[0]->IsTouched());
  brep_.Body()->SetTouched(true);
  t.toolbox.RecalculateTouched(brep_.BodyItf());
  EXPECT_FALSE(brep_.Body()->IsTouched());
  EXPECT_TRUE(NoOwedMemberMet());
}

// The cells of the shell answer 1, whatever their dimension; a free-border query on a face or a
// volume answers 0 without error; nothing is cut.
TEST_F(KyrTopologicalOperatorCuttingsTest, ShellStatusAndFreeBorder_OnTheClosedCube) {
  KyrVqShell* shell = solid_.shells[0];
  EXPECT_EQ(KyrSubdCuttingShellStatus(Bottom(), shell), 1);
  EXPECT_EQ(KyrSubdCuttingShellStatus(Edge01(), shell), 1);
  EXPECT_EQ(KyrSubdCuttingShellStatus(Origin(), shell), 1);
  EXPECT_EQ(KyrSubdCuttingIsFreeBorder(Bottom(), shell), 0);
  EXPECT_EQ(KyrSubdCuttingIsFreeBorder(solid_.volumes[0], shell), 0);
  EXPECT_EQ(KyrSubdCuttingEdgeBordersShell(Edge01(), shell), 1);
  EXPECT_EQ(KyrSubdCuttingEdgeHasCutting(Edge01(), 0), 0);
  EXPECT_EQ(KyrSubdCuttingCountCuttingEdges(Origin(), nullptr, 0), 0);
  EXPECT_EQ(KyrSubdCuttingUpdateCellCuttings(Origin()), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Setting a vertex on an edge of a face puts a new cutting vertex in the edge and links it to
// the model vertex, numbered past every intersection vertex the model vertex held; a null vertex
// is refused.
TEST_F(KyrTopologicalOperatorCuttingsTest, SetCutting_VertexOnEdgeLinksANewVertexToTheModelVertex) {
  Toolbox t(&factory_);
  KyrTestBrep other(factory_);
  other.MakeWire();
  KyrVqVertex* cutting = other.Vertex(KyrMathPoint(1, 0, 0));
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  Edge01()->GetVerticesPointsOnEdgeCurve(&start, &end);
  ASSERT_NE(end, nullptr);
  KyrFace* face = ItfOf<KyrFace>(Bottom());
  KyrEdge* edge = ItfOf<KyrEdge>(Edge01());
  KyrSubdEdge* engineEdge = Edge01()->GetSubdEdge(face, 1);
  ASSERT_NE(engineEdge, nullptr);
  const int occurrences = cutting->GetSubdVerticesCount();
  const int16_t greatest = cutting->GetMaxIVLyingOnId();
  ForgetOwedMembersMet();
  t.toolbox.SetCutting(face, edge, 1, ItfOf<KyrVertex>(cutting), end, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(cutting->GetSubdVerticesCount(), occurrences + 1);
  int extra = 0;
  KyrSubdVertex* placed = KyrSubdCuttingFindVertexInContainer(engineEdge, cutting, &extra);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetVqVertex(), cutting);
  auto* iv = dynamic_cast<KyrSubdIntersectionVertex*>(placed);
  ASSERT_NE(iv, nullptr);
  EXPECT_EQ(iv->GetLyingOnId(), greatest + 1);
  EXPECT_EQ(cutting->GetMaxIVLyingOnId(), greatest + 1);
  EXPECT_EQ(CodeOf([&] {
              t.toolbox.SetCutting(face, edge, 1, nullptr, end, nullptr);
            }),
            kAbort);
}

}  // namespace

namespace {

// The edge curve of the bottom face's edge swaps in and out against the 3D disconnector; any
// other position becomes unknown; the edge curve of the other face is left alone.
TEST_F(KyrTopologicalOperatorCuttingsTest, InvertCuttingPositionning_SwapsInAndOutInTheFace) {
  Toolbox t(&factory_);
  KyrSubdEdgeCurve* inFace = nullptr;
  KyrSubdEdgeCurve* elsewhere = nullptr;
  KyrSubdArrayMemEdgeP& occurrences = Edge01()->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdgeCurve* curve = occurrences[i] ? occurrences[i]->CastToEdgeCurve() : nullptr;
    if (!curve) continue;
    (static_cast<KyrSubdFace*>(curve->RetrieveFace()) ==
             static_cast<KyrSubdFace*>(Bottom()->GetSubdFace())
         ? inFace
         : elsewhere) = curve;
  }
  ASSERT_NE(inFace, nullptr);
  ASSERT_NE(elsewhere, nullptr);
  for (KyrSubdEdgeCurve* curve : {inFace, elsewhere})
    curve->SetTwinData(new KyrSubdTwinEdgeData(curve, 0));
  struct Row {
    KyrSubdPosition before, after;
  };
  for (const Row row : {Row{KyrSubdPositionIn, KyrSubdPositionOut},
                        Row{KyrSubdPositionOut, KyrSubdPositionIn},
                        Row{KyrSubdPositionUnset, KyrSubdPositionUnknown},
                        Row{KyrSubdPositionBoundary, KyrSubdPositionUnknown}}) {
    inFace->SetPositionVs3DDisconnector(row.before);
    elsewhere->SetPositionVs3DDisconnector(KyrSubdPositionIn);
    t.toolbox.InvertCuttingPositionning(ItfOf<KyrFace>(Bottom()), ItfOf<KyrEdge>(Edge01()));
    EXPECT_EQ(inFace->GetTwinData()->GetPositionVs3DDisconnector(), row.after) << row.before;
    EXPECT_EQ(elsewhere->GetTwinData()->GetPositionVs3DDisconnector(), KyrSubdPositionIn);
  }
  inFace->SetPositionVs3DDisconnector(KyrSubdPositionIn);
  for (int twice = 0; twice < 2; ++twice)
    t.toolbox.InvertCuttingPositionning(ItfOf<KyrFace>(Bottom()), ItfOf<KyrEdge>(Edge01()));
  EXPECT_EQ(inFace->GetTwinData()->GetPositionVs3DDisconnector(), KyrSubdPositionIn);
  for (KyrSubdEdgeCurve* curve : {inFace, elsewhere}) {
    delete curve->GetTwinData();
    curve->SetTwinData(nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A vertex set twice on the same edge of the same face keeps one cutting vertex; unsetting it
// takes that vertex off the edge and off the model vertex again.
TEST_F(KyrTopologicalOperatorCuttingsTest, SetCutting_TwiceKeepsOneVertexAndUnsetTakesItBack) {
  Toolbox t(&factory_);
  KyrTestBrep other(factory_);
  other.MakeWire();
  KyrVqVertex* cutting = other.Vertex(KyrMathPoint(1, 0, 0));
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  Edge01()->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrFace* face = ItfOf<KyrFace>(Bottom());
  KyrEdge* edge = ItfOf<KyrEdge>(Edge01());
  KyrSubdEdge* engineEdge = Edge01()->GetSubdEdge(face, 1);
  ASSERT_NE(engineEdge, nullptr);
  const int occurrences = cutting->GetSubdVerticesCount();
  ForgetOwedMembersMet();
  for (int twice = 0; twice < 2; ++twice)
    t.toolbox.SetCutting(face, edge, 1, ItfOf<KyrVertex>(cutting), end, nullptr);
  EXPECT_EQ(cutting->GetSubdVerticesCount(), occurrences + 1);
  int extra = 0;
  EXPECT_NE(KyrSubdCuttingFindVertexInContainer(engineEdge, cutting, &extra), nullptr);
  EXPECT_EQ(extra, 0);
  t.toolbox.UnsetCutting(face, edge, 1, ItfOf<KyrVertex>(cutting));
  EXPECT_EQ(KyrSubdCuttingFindVertexInContainer(engineEdge, cutting, &extra), nullptr);
  EXPECT_EQ(cutting->GetSubdVerticesCount(), occurrences);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The cutting vertex at an extremity of an engine edge: the one already in the edge is reused
// (its corner on that side holds no limit); at a vertex of the edge a new one is made in the
// bounding vertex and found there again; a cell that is neither the edge nor one of its
// vertices, or a side that is neither +1 nor -1, is refused.
TEST_F(KyrTopologicalOperatorCuttingsTest, MakeCuttingVertex_ReusesOrMakesAndRefusesOtherCells) {
  Toolbox t(&factory_);
  KyrTestBrep other(factory_);
  other.MakeWire();
  KyrVqVertex* inEdge = other.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqVertex* atVertex = other.Vertex(KyrMathPoint(0, 0, 0));
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  Edge01()->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrFace* face = ItfOf<KyrFace>(Bottom());
  KyrSubdEdge* engineEdge = Edge01()->GetSubdEdge(face, 1);
  ASSERT_NE(engineEdge, nullptr);
  KyrVqVertex* s = nullptr;
  KyrVqVertex* e = nullptr;
  Edge01()->GetVerticesImpl(&s, &e);
  ForgetOwedMembersMet();
  t.toolbox.SetCutting(face, ItfOf<KyrEdge>(Edge01()), 1, ItfOf<KyrVertex>(inEdge), end, nullptr);
  int extra = 0;
  KyrSubdVertex* placed = KyrSubdCuttingFindVertexInContainer(engineEdge, inEdge, &extra);
  ASSERT_NE(placed, nullptr);
  KyrSubdBoundingVertex* first = engineEdge->GetStart();
  KyrSubdBoundingVertex* last = engineEdge->GetEnd();
  KyrPCurve* pcurve = engineEdge->RetrievePCurve();
  EXPECT_EQ(KyrSubdCuttingMakeCuttingVertex(inEdge, Edge01(), last, -1, engineEdge, Edge01(), s,
                                            e, end, pcurve),
            placed);
  EXPECT_EQ(KyrSubdCuttingFindVertexAtBoundingVertex(first, atVertex), nullptr);
  KyrVqVertex* startCell = first->GetVqVertex();
  const int before = atVertex->GetSubdVerticesCount();
  KyrSubdIntersectionVertex* made = KyrSubdCuttingMakeCuttingVertex(
      atVertex, startCell, first, 1, engineEdge, Edge01(), s, e, nullptr, pcurve);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(atVertex->GetSubdVerticesCount(), before + 1);
  EXPECT_EQ(KyrSubdCuttingFindVertexAtBoundingVertex(first, atVertex), made);
  EXPECT_EQ(KyrSubdCuttingMakeCuttingVertex(atVertex, startCell, first, 1, engineEdge, Edge01(),
                                            s, e, nullptr, pcurve),
            made);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrVqFace* notACell = Bottom();
  EXPECT_EQ(CodeOf([&] {
              KyrSubdCuttingMakeCuttingVertex(inEdge, notACell, first, 1, engineEdge, Edge01(), s,
                                              e, end, pcurve);
            }),
            0x20006u);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdCuttingMakeCuttingVertex(inEdge, Edge01(), first, 2, engineEdge, Edge01(), s,
                                              e, end, pcurve);
            }),
            0x20006u);
}

}  // namespace

namespace {

// A vertex set as a cutting of the bottom face's edge is supported by that edge, which borders
// the cube's shell: the vertex cuts the shell. Before the cutting it has no support and cuts
// nothing; a wire of its own cuts nothing with or without the all-edges flag.
TEST_F(KyrTopologicalOperatorCuttingsTest, IsCutting_OfAVertexSetOnAnEdgeAndOfAWire) {
  Toolbox t(&factory_);
  KyrTestBrep other(factory_);
  KyrVqWire* wire = other.MakeWire();
  KyrVqVertex* cutting = other.Vertex(KyrMathPoint(1, 0, 0));
  KyrVertex* cuttingItf = ItfOf<KyrVertex>(cutting);
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  Edge01()->GetVerticesPointsOnEdgeCurve(&start, &end);
  ForgetOwedMembersMet();
  KyrListPtrKyrCell supports;
  KyrTopologicalOperator::GetAllCellSupports(cuttingItf, supports, 1);
  EXPECT_EQ(supports.Size(), 0);
  EXPECT_EQ(KyrSubdBooleanOperators::IsCutting(nullptr, Shell(), cuttingItf), 0);
  for (const int allEdges : {0, 1})
    EXPECT_EQ(KyrTopologicalOperator::IsCutting(other.BodyItf(), Shell(), ItfOf<KyrWire>(wire),
                                                allEdges),
              0)
        << allEdges;
  t.toolbox.SetCutting(ItfOf<KyrFace>(Bottom()), ItfOf<KyrEdge>(Edge01()), 1, cuttingItf, end,
                       nullptr);
  KyrTopologicalOperator::GetAllCellSupports(cuttingItf, supports, 1);
  ASSERT_EQ(supports.Size(), 1);
  EXPECT_EQ(supports[1], ItfOf<KyrEdge>(Edge01()));
  EXPECT_EQ(KyrSubdBooleanOperators::IsCutting(nullptr, Shell(), cuttingItf), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// An edge set lying in a face along its p-curve there: a new intersection edge of the edge, in
// the engine face, oriented with the edge, its ends standing for the edge's vertices, found
// again as the edge's cutting in the face; the cube's shell is touched.
TEST_F(KyrTopologicalOperatorCuttingsTest, SetCutting_EdgeAlongAPCurveMakesAnIntersectionEdge) {
  Toolbox t(&factory_);
  KyrPLine* pline = KyrTestBrep::PLineOf(Edge01(), Bottom());
  ASSERT_NE(pline, nullptr);
  const int before = Edge01()->GetSubdEdgesCount();
  solid_.shells[0]->SetTouched(false);
  ForgetOwedMembersMet();
  t.toolbox.SetCutting(ItfOf<KyrFace>(Bottom()), ItfOf<KyrEdge>(Edge01()), pline);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(Edge01()->GetSubdEdgesCount(), before + 1);
  KyrSubdEdge* made = Edge01()->GetSubdEdges()[before];
  KyrSubdIntersectionEdge* cutting = made ? made->CastToIntersectionEdge() : nullptr;
  ASSERT_NE(cutting, nullptr);
  EXPECT_EQ(cutting->HasContainer(), static_cast<KyrSubdOccurence*>(Bottom()->GetSubdFace()));
  EXPECT_EQ(cutting->GetOriVsClass(), KyrSubdBooleanTrue);
  KyrVqVertex* s = nullptr;
  KyrVqVertex* e = nullptr;
  Edge01()->GetVerticesImpl(&s, &e);
  EXPECT_EQ(cutting->GetStart()->GetClass(), s);
  EXPECT_EQ(cutting->GetEnd()->GetClass(), e);
  EXPECT_EQ(KyrSubdCuttingFindCuttingEdge(ItfOf<KyrFace>(Bottom()), ItfOf<KyrEdge>(Edge01())),
            cutting);
  EXPECT_TRUE(solid_.shells[0]->IsTouched());
}

// An edge curve of the edge on the same p-curve and in no loop says what the new intersection
// edge says: it goes, and the edge holds the intersection edge in its place.
TEST_F(KyrTopologicalOperatorCuttingsTest, SetCutting_EdgeAlongAPCurveTakesItsFreeEdgeCurveAway) {
  Toolbox t(&factory_);
  KyrPLine* pline = KyrTestBrep::PLineOf(Edge01(), Bottom());
  ASSERT_NE(pline, nullptr);
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  Edge01()->GetVerticesPointsOnEdgeCurve(&start, &end);
  auto* free = new KyrSubdEdgeCurve(pline, start, end);
  Edge01()->LinkOccurence(free);
  ASSERT_EQ(KyrSubdSplitEdgeFindFreeEdgeCurve(Edge01(), pline, nullptr), free);
  const int before = Edge01()->GetSubdEdgesCount();
  ForgetOwedMembersMet();
  t.toolbox.SetCutting(ItfOf<KyrFace>(Bottom()), ItfOf<KyrEdge>(Edge01()), pline);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSplitEdgeFindFreeEdgeCurve(Edge01(), pline, nullptr), nullptr);
  EXPECT_EQ(Edge01()->GetSubdEdgesCount(), before);
  EXPECT_NE(KyrSubdCuttingFindCuttingEdge(ItfOf<KyrFace>(Bottom()), ItfOf<KyrEdge>(Edge01())),
            nullptr);
}

// The intersection edge made along a p-curve is the only one at each of its two ends: no end
// with a single intersection edge faces three, so nothing is found and nothing is allocated.
TEST_F(KyrTopologicalOperatorCuttingsTest, EdgeEndWithSingleIntersection_OneAtEachEndIsNone) {
  Toolbox t(&factory_);
  KyrPLine* pline = KyrTestBrep::PLineOf(Edge01(), Bottom());
  ASSERT_NE(pline, nullptr);
  const int before = Edge01()->GetSubdEdgesCount();
  t.toolbox.SetCutting(ItfOf<KyrFace>(Bottom()), ItfOf<KyrEdge>(Edge01()), pline);
  ASSERT_EQ(Edge01()->GetSubdEdgesCount(), before + 1);
  KyrSubdEdge* made = Edge01()->GetSubdEdges()[before];
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made->CastToIntersectionEdge(), nullptr);
  EXPECT_EQ(KyrSubdBooleanOperators::GetNbIntersectionEdgesOnVertex(made->GetStart()), 1);
  EXPECT_EQ(KyrSubdBooleanOperators::GetNbIntersectionEdgesOnVertex(made->GetEnd()), 1);
  KyrSubdVertex* end = nullptr;
  KyrCellHashTable* others = nullptr;
  EXPECT_EQ(KyrSubdBooleanOperators::GetEdgeEndWithSingleIntersection(made, end, others), -1);
  EXPECT_EQ(end, nullptr);
  EXPECT_EQ(others, nullptr);
}

}  // namespace

namespace {

// A vertex set on two edges of the bottom face has one cutting vertex in each engine edge: two
// occurrences in different containers are not redundant, so the redundancy elimination of the
// vertex keeps both.
TEST_F(KyrTopologicalOperatorCuttingsTest,
       EliminateCuttingRedondancies_KeepsVerticesOfOtherContainers) {
  Toolbox t(&factory_);
  KyrTestBrep other(factory_);
  other.MakeWire();
  KyrVqVertex* cutting = other.Vertex(KyrMathPoint(1, 0, 0));
  KyrFace* face = ItfOf<KyrFace>(Bottom());
  KyrVqEdge* second = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  const int before = cutting->GetSubdVerticesCount();
  ForgetOwedMembersMet();
  for (KyrVqEdge* edge : {Edge01(), second}) {
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&start, &end);
    KyrVqVertex* s = nullptr;
    KyrVqVertex* e = nullptr;
    edge->GetVerticesImpl(&s, &e);
    t.toolbox.SetCutting(face, ItfOf<KyrEdge>(edge), 1, ItfOf<KyrVertex>(cutting),
                         s == brep_.Vertex(KyrMathPoint(1, 0, 0)) ? start : end, nullptr);
  }
  const int placed = cutting->GetSubdVerticesCount();
  ASSERT_EQ(placed, before + 2);
  KyrSubdBooleanOperators::EliminateCuttingRedondancies(ItfOf<KyrVertex>(cutting));
  EXPECT_EQ(cutting->GetSubdVerticesCount(), placed);
  int extra = 0;
  EXPECT_NE(KyrSubdCuttingFindVertexInContainer(Edge01()->GetSubdEdge(face, 1), cutting, &extra),
            nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A face of the tests standing for the confused partner of an engine face: its container is the
// occurrence it is given.
class PartnerFace : public KyrSubdConfusedFace {
 public:
  explicit PartnerFace(KyrSubdOccurence* container)
      : KyrSubdConfusedFace(nullptr), container_(container) {}
  KyrSubdOccurence* RetrieveContainer() override { return container_; }

 private:
  KyrSubdOccurence* container_;
};

// A face of another body is supported by the face that its engine face's confused partner
// lies in: with the cube's bottom face there the face cuts the cube's shell. Without partner,
// or with a partner outside any face, it has no support and cuts nothing.
TEST_F(KyrTopologicalOperatorCuttingsTest, GetAllCellSupports_OfAFaceIsWhereItsConfusedPartnerLies) {
  KyrTestBrep other(factory_);
  KyrTestBrep::Solid cube = other.MakeClosedCube();
  KyrVqFace* cutting = cube.faces[0];
  KyrFace* cuttingItf = ItfOf<KyrFace>(cutting);
  KyrSubdFace* engine = cutting->GetSubdFace();
  ASSERT_NE(engine, nullptr);
  struct Row {
    const char* name;
    bool partner;
    bool inBottom;
  };
  for (const Row& row : {Row{"no partner", false, false}, Row{"partner in no face", true, false},
                         Row{"partner in the bottom face", true, true}}) {
    SCOPED_TRACE(row.name);
    PartnerFace partner(row.inBottom ? Bottom()->GetSubdFace() : nullptr);
    if (row.partner) engine->SetConfusedFace(&partner);
    ForgetOwedMembersMet();
    KyrListPtrKyrCell supports;
    KyrTopologicalOperator::GetAllCellSupports(cuttingItf, supports, 1);
    const int cuts = KyrSubdBooleanOperators::IsCutting(nullptr, Shell(), cuttingItf);
    engine->SetConfusedFace(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    if (!row.inBottom) {
      EXPECT_EQ(supports.Size(), 0);
      EXPECT_EQ(cuts, 0);
      continue;
    }
    ASSERT_EQ(supports.Size(), 1);
    EXPECT_EQ(supports[1], ItfOf<KyrFace>(Bottom()));
    EXPECT_EQ(cuts, 1);
  }
}

}  // namespace

namespace {

// A wire of another body whose one edge lies in the cube's bottom face along the cube's edge
// and whose other edge cuts nothing: some edge cuts, so the answer is 1 with the all-edges flag
// at 0, and 0 with it set, whichever edge the walk meets first. Setting the cutting on an edge of
// a wire is no error.
TEST_F(KyrTopologicalOperatorCuttingsTest, IsCutting_WireWithOneCuttingEdgeByAllEdgesFlag) {
  Toolbox t(&factory_);
  KyrTestBrep other(factory_);
  KyrVqEdge* along = AlongEdge01(other);
  KyrVqEdge* away = other.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0));
  KyrVqWire* wire = other.Body()->CreateWireInContainer();
  wire->AddCellImpl(along, 1);
  wire->AddCellImpl(away, 1);
  other.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrPLine* pline = KyrTestBrep::PLineOf(Edge01(), Bottom());
  ASSERT_NE(pline, nullptr);
  // The edge curve of the wire has no p-curve: it is not the free edge curve on the p-curve, so
  // it stays beside the new intersection edge.
  const int before = along->GetSubdEdgesCount();
  t.toolbox.SetCutting(ItfOf<KyrFace>(Bottom()), ItfOf<KyrEdge>(along), pline);
  EXPECT_EQ(along->GetSubdEdgesCount(), before + 1);
  ForgetOwedMembersMet();
  ASSERT_EQ(KyrSubdBooleanOperators::IsCutting(nullptr, Shell(), ItfOf<KyrEdge>(along)), 1);
  ASSERT_EQ(KyrSubdBooleanOperators::IsCutting(nullptr, Shell(), ItfOf<KyrEdge>(away)), 0);
  EXPECT_EQ(KyrTopologicalOperator::IsCutting(brep_.BodyItf(), Shell(), ItfOf<KyrWire>(wire), 0),
            1);
  EXPECT_EQ(KyrTopologicalOperator::IsCutting(brep_.BodyItf(), Shell(), ItfOf<KyrWire>(wire), 1),
            0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge of another body set as a cutting of the cube's bottom face is supported by that face
// alone: it cuts the cube's shell and not the shell of a second box, which holds none of its
// supports.
TEST_F(KyrTopologicalOperatorCuttingsTest, IsCutting_EdgeSupportedByFacesOfAnotherShellIsNone) {
  Toolbox t(&factory_);
  KyrTestBrep other(factory_);
  KyrTestBrep apart(factory_);
  KyrTestBrep::Solid box = apart.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
  ASSERT_FALSE(box.shells.empty());
  KyrVqEdge* along = AlongEdge01(other);
  KyrVqWire* wire = other.Body()->CreateWireInContainer();
  wire->AddCellImpl(along, 1);
  other.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrPLine* pline = KyrTestBrep::PLineOf(Edge01(), Bottom());
  ASSERT_NE(pline, nullptr);
  t.toolbox.SetCutting(ItfOf<KyrFace>(Bottom()), ItfOf<KyrEdge>(along), pline);
  ForgetOwedMembersMet();
  KyrListPtrKyrCell supports;
  KyrTopologicalOperator::GetAllCellSupports(ItfOf<KyrEdge>(along), supports, 1);
  ASSERT_EQ(supports.Size(), 1);
  EXPECT_EQ(supports[1], ItfOf<KyrFace>(Bottom()));
  EXPECT_EQ(KyrSubdBooleanOperators::IsCutting(nullptr, ItfOf<KyrShell>(box.shells[0]),
                                               ItfOf<KyrEdge>(along)),
            0);
  EXPECT_EQ(KyrSubdBooleanOperators::IsCutting(nullptr, Shell(), ItfOf<KyrEdge>(along)), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A wire without any bounding edge comes out untouched once recomputed.
TEST_F(KyrTopologicalOperatorCuttingsTest, RecalculateTouched_WireWithoutEdgesIsUntouched) {
  Toolbox t(&factory_);
  KyrTestBrep other(factory_);
  KyrVqWire* wire = other.Body()->CreateWireInContainer();
  other.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  ASSERT_EQ(wire->GetFirstEdge(), nullptr);
  wire->SetTouched(true);
  ForgetOwedMembersMet();
  t.toolbox.RecalculateTouched(ItfOf<KyrWire>(wire));
  EXPECT_FALSE(wire->IsTouched());
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A vertex set on an edge of a face where that edge has no engine edge and no cutting
// intersection edge: nothing is made and nothing is refused.
TEST_F(KyrTopologicalOperatorCuttingsTest, SetCutting_VertexOnAnEdgeNotInTheFaceDoesNothing) {
  Toolbox t(&factory_);
  KyrTestBrep other(factory_);
  other.MakeWire();
  KyrVqVertex* cutting = other.Vertex(KyrMathPoint(1, 0, 0));
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  Edge01()->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrFace* top = ItfOf<KyrFace>(solid_.faces[1]);
  ASSERT_EQ(Edge01()->GetSubdEdge(top, 1), nullptr);
  ASSERT_EQ(KyrSubdCuttingFindCuttingEdge(top, ItfOf<KyrEdge>(Edge01())), nullptr);
  const int occurrences = cutting->GetSubdVerticesCount();
  const int edgeOccurrences = Edge01()->GetSubdEdgesCount();
  ForgetOwedMembersMet();
  EXPECT_EQ(CodeOf([&] {
              t.toolbox.SetCutting(top, ItfOf<KyrEdge>(Edge01()), 1, ItfOf<KyrVertex>(cutting),
                                   end, nullptr);
            }),
            0u);
  EXPECT_EQ(cutting->GetSubdVerticesCount(), occurrences);
  EXPECT_EQ(Edge01()->GetSubdEdgesCount(), edgeOccurrences);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A cutting vertex at the start of an engine edge is reused while its corner on the side asked
// is empty; once that corner holds a confusion limit, a second vertex is made beside it.
TEST_F(KyrTopologicalOperatorCuttingsTest, MakeCuttingVertex_LimitOnTheSideMakesASecondVertex) {
  Toolbox t(&factory_);
  KyrTestBrep other(factory_);
  other.MakeWire();
  KyrVqVertex* atVertex = other.Vertex(KyrMathPoint(0, 0, 0));
  KyrFace* face = ItfOf<KyrFace>(Bottom());
  KyrSubdEdge* engineEdge = Edge01()->GetSubdEdge(face, 1);
  ASSERT_NE(engineEdge, nullptr);
  KyrVqVertex* s = nullptr;
  KyrVqVertex* e = nullptr;
  Edge01()->GetVerticesImpl(&s, &e);
  KyrSubdBoundingVertex* first = engineEdge->GetStart();
  KyrVqVertex* startCell = first->GetVqVertex();
  KyrPCurve* pcurve = engineEdge->RetrievePCurve();
  ForgetOwedMembersMet();
  auto make = [&] {
    return KyrSubdCuttingMakeCuttingVertex(atVertex, startCell, first, 1, engineEdge, Edge01(), s,
                                           e, nullptr, pcurve);
  };
  KyrSubdIntersectionVertex* made = make();
  ASSERT_NE(made, nullptr);
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  made->SetConfusionLimit(0, &limit);
  const int before = atVertex->GetSubdVerticesCount();
  KyrSubdIntersectionVertex* second = make();
  made->UnlinkConfusionLimit(0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, made);
  EXPECT_EQ(atVertex->GetSubdVerticesCount(), before + 1);
}

}  // namespace

namespace {

// The unset forms that take a vertex off a whole shell, a wire or a vertex of a face: each
// releases the cutting vertex that lies there and leaves one that lies elsewhere.
class KyrTopologicalOperatorUnsetVertexTest : public KyrTopologicalOperatorCuttingsTest {
 protected:
  // The end point of the cube's edge (0,0,0)-(1,0,0) on its edge curve.
  KyrPointOnEdgeCurve* EndOfEdge01() {
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    Edge01()->GetVerticesPointsOnEdgeCurve(&start, &end);
    return end;
  }
  // Unsetting from elsewhere leaves the vertex's one cutting vertex, held by `container`, where
  // it is; unsetting from where it lies releases it.
  void ExpectReleasedOnlyThere(const std::function<void()>& elsewhere,
                               const std::function<void()>& there, KyrSubdOccurence* container,
                               KyrVqVertex* cutting, int occurrences) {
    elsewhere();
    EXPECT_EQ(cutting->GetSubdVerticesCount(), occurrences + 1);
    there();
    EXPECT_EQ(cutting->GetSubdVerticesCount(), occurrences);
    int extra = 0;
    EXPECT_EQ(KyrSubdCuttingFindVertexInContainer(container, cutting, &extra), nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
};

// A vertex set on the bottom face's edge lies in the cube's shell: unset from another cube's
// shell it stays, unset from the cube's shell it goes, and the edge no longer holds it.
TEST_F(KyrTopologicalOperatorUnsetVertexTest, ShellForm_ReleasesTheVertexLyingInTheShellOnly) {
  Toolbox t(&factory_);
  KyrTestBrep other(factory_);
  other.MakeWire();
  KyrTestBrep elsewhere(factory_);
  KyrTestBrep::Solid apart = elsewhere.MakeClosedCube();
  KyrVqVertex* cutting = other.Vertex(KyrMathPoint(1, 0, 0));
  KyrVertex* cuttingItf = ItfOf<KyrVertex>(cutting);
  KyrFace* face = ItfOf<KyrFace>(Bottom());
  KyrSubdEdge* engineEdge = Edge01()->GetSubdEdge(face, 1);
  ASSERT_NE(engineEdge, nullptr);
  const int occurrences = cutting->GetSubdVerticesCount();
  ForgetOwedMembersMet();
  t.toolbox.SetCutting(face, ItfOf<KyrEdge>(Edge01()), 1, cuttingItf, EndOfEdge01(), nullptr);
  ASSERT_EQ(cutting->GetSubdVerticesCount(), occurrences + 1);
  KyrSubdArrayOccurenceP inShell;
  KyrSubdCuttingCollectVertexOccurrencesInShell(solid_.shells[0], cutting, inShell);
  EXPECT_EQ(inShell.GetCount(), 1);
  KyrSubdArrayOccurenceP inOther;
  KyrSubdCuttingCollectVertexOccurrencesInShell(apart.shells[0], cutting, inOther);
  EXPECT_EQ(inOther.GetCount(), 0);

  ExpectReleasedOnlyThere(
      [&] { t.toolbox.UnsetCutting(ItfOf<KyrShell>(apart.shells[0]), cuttingItf); },
      [&] { t.toolbox.UnsetCutting(Shell(), cuttingItf); }, engineEdge, cutting, occurrences);
}

// A cutting vertex in the first edge of a wire lies on that wire, with that edge as container,
// and on no other wire: unset from another wire it stays, unset from its wire it goes. A wire
// in space carries no p-curve, so the vertex rests on the point alone.
TEST_F(KyrTopologicalOperatorUnsetVertexTest, WireForm_ReleasesTheVertexLyingOnTheWireOnly) {
  Toolbox t(&factory_);
  KyrTestBrep carrier(factory_);
  KyrVqWire* wire = carrier.MakeWire();
  KyrTestBrep other(factory_);
  KyrVqWire* otherWire = other.MakeWire();
  KyrVqVertex* cutting = other.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqEdge* edge = carrier.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->GetVqEdge(), edge);
  KyrVqVertex* s = nullptr;
  KyrVqVertex* e = nullptr;
  edge->GetVerticesImpl(&s, &e);
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  ASSERT_NE(end, nullptr);
  const int occurrences = cutting->GetSubdVerticesCount();
  ForgetOwedMembersMet();
  KyrSubdIntersectionVertex* made = KyrSubdCuttingMakeCuttingVertex(
      cutting, edge, first->GetStart(), 1, first, edge, s, e, end, first->ReturnPCurve());
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(cutting->GetSubdVerticesCount(), occurrences + 1);
  KyrSubdEdge* container = nullptr;
  EXPECT_EQ(KyrSubdCuttingVertexOnWire(wire, made, &container), 1);
  EXPECT_EQ(container, first);
  EXPECT_EQ(KyrSubdCuttingVertexOnWire(otherWire, made, nullptr), 0);

  ExpectReleasedOnlyThere(
      [&] { t.toolbox.UnsetCutting(ItfOf<KyrWire>(otherWire), ItfOf<KyrVertex>(cutting)); },
      [&] { t.toolbox.UnsetCutting(ItfOf<KyrWire>(wire), ItfOf<KyrVertex>(cutting)); }, first,
      cutting, occurrences);
}

// A vertex set on the cube's origin inside the bottom face: its status there reads 0 (a cutting
// the toolbox set), the unset of the pair takes it back, after which the status finds none.
TEST_F(KyrTopologicalOperatorUnsetVertexTest, VertexOnVertexForm_StatusThenReleased) {
  Toolbox t(&factory_);
  KyrTestBrep other(factory_);
  other.MakeWire();
  KyrVqVertex* cutting = other.Vertex(KyrMathPoint(0, 0, 0));
  KyrVertex* cuttingItf = ItfOf<KyrVertex>(cutting);
  KyrVertex* cut = ItfOf<KyrVertex>(Origin());
  KyrFace* face = ItfOf<KyrFace>(Bottom());
  const int occurrences = cutting->GetSubdVerticesCount();
  ForgetOwedMembersMet();
  t.toolbox.SetCutting(face, cut, cuttingItf, nullptr);
  ASSERT_EQ(cutting->GetSubdVerticesCount(), occurrences + 1);
  EXPECT_NE(KyrSubdCuttingFindVertexOnVertexInFace(face, Origin(), cutting, nullptr), nullptr);
  EXPECT_EQ(t.toolbox.RetrieveCuttingStatus(face, cut, cuttingItf), 0);
  t.toolbox.UnsetCutting(face, cut, cuttingItf);
  EXPECT_EQ(cutting->GetSubdVerticesCount(), occurrences);
  EXPECT_EQ(KyrSubdCuttingFindVertexOnVertexInFace(face, Origin(), cutting, nullptr), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(CodeOf([&] { t.toolbox.RetrieveCuttingStatus(face, cut, cuttingItf); }), kAbort);
}

}  // namespace
