#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCrvSimplify.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// The cube's edge from (0,0,0) to (1,0,0) bounds the faces z = 0 and y = 0, not the face z = 1.
class KyrVqEdgeOnFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrNotYetBuiltHooks::Reset();
    faces_ = brep_.MakeUnitCube();
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  }
  KyrFace* Itf(int index) const { return static_cast<KyrFace*>(faces_[index]->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::array<KyrVqFace*, 6> faces_{};
  KyrVqEdge* edge_ = nullptr;
};

// An edge outside any loop set on a support: its one support occurrence is made on the first
// call, with the edge's two vertices at its ends, and only changes its support on the next; bad
// points or supports are refused before anything changes; clearing the supports removes it.
TEST_F(KyrVqEdgeOnFaceTest, SetGeometryOnSupport_MakesOneSupportOccurrenceThenReusesIt) {
  KyrVqEdge* lone = brep_.Edge(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 0, 0));
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPLine* first = factory_.CreatePLine(plane, KyrSurParam(5, 0), KyrSurParam(6, 0));
  KyrPLine* second = factory_.CreatePLine(plane, KyrSurParam(5, 0), KyrSurParam(6, 0));
  ASSERT_TRUE(lone->GetCurve()->AddCurve(first));
  ASSERT_TRUE(lone->GetCurve()->AddCurve(second));
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  lone->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrPointOnEdgeCurve* foreign = nullptr;
  KyrPointOnEdgeCurve* ignored = nullptr;
  edge_->GetVerticesPointsOnEdgeCurve(&foreign, &ignored);
  KyrPLine* stranger = factory_.CreatePLine(plane, KyrSurParam(0, 3), KyrSurParam(1, 3));
  const struct {
    const char* name;
    KyrPCurve* pcurve;
    short orientation;
    KyrPointOnEdgeCurve* start;
    KyrPointOnEdgeCurve* end;
    int modelCode;        // the model's internal error, 0: none
    unsigned engineCode;  // the engine's internal error, 0: none
  } refused[] = {
      {"no start point", first, 1, nullptr, end, 0x20010, 0},
      {"a point of another edge", first, 1, start, foreign, 0x20010, 0},
      {"a p-curve of another curve", stranger, 1, start, end, 0, 0x2000d},
      {"the edge curve against the edge", nullptr, -1, start, end, 0, 0x2000d},
  };
  for (const auto& row : refused) {
    const auto call = [&] {
      lone->SetGeometryOnSupport(row.pcurve, row.orientation, row.start, row.end);
    };
    if (row.modelCode)
      EXPECT_EQ(KyrTestModel::CodeOf(call), row.modelCode) << row.name;
    else
      EXPECT_EQ(KyrTestModel::SubdCodeOf(call), row.engineCode) << row.name;
    EXPECT_EQ(lone->GetSubdEdgesCount(), 0) << row.name;
  }

  lone->SetGeometryOnSupport(first, 1, start, end);
  ASSERT_EQ(lone->GetSubdEdgesCount(), 1);
  KyrSubdEdge* occurrence = lone->GetSubdEdges()[0];
  ASSERT_NE(occurrence->CastToEdgeCurve(), nullptr);
  EXPECT_EQ(occurrence->GetSupportCurve(), first);
  KyrVqVertex* startVertex = brep_.Vertex(KyrMathPoint(5, 0, 0));
  KyrVqVertex* endVertex = brep_.Vertex(KyrMathPoint(6, 0, 0));
  EXPECT_EQ(occurrence->GetStart()->GetVqVertex(), startVertex);
  EXPECT_EQ(occurrence->GetEnd()->GetVqVertex(), endVertex);

  lone->SetGeometryOnSupport(second, 1, start, end);
  ASSERT_EQ(lone->GetSubdEdgesCount(), 1);
  EXPECT_EQ(lone->GetSubdEdges()[0], occurrence);
  EXPECT_EQ(occurrence->GetSupportCurve(), second);

  lone->ClearGeometryOnSupport();
  EXPECT_EQ(lone->GetSubdEdgesCount(), 0);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

}  // namespace

TEST_F(KyrVqEdgeOnFaceTest, Occurrence_IsTheEdgesOnEachFaceItBoundsAndNoneElsewhere) {
  for (int index : {0, 2}) {
    KyrSubdBoundingEdge* occurrence = edge_->GetSubdEdge(Itf(index), 2);
    ASSERT_NE(occurrence, nullptr) << "face " << index;
    EXPECT_EQ(occurrence->GetClass(), edge_);
  }
  EXPECT_NE(edge_->GetSubdEdge(Itf(0), 2), edge_->GetSubdEdge(Itf(2), 2));
  EXPECT_EQ(edge_->GetSubdEdge(Itf(1), 2), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(edge_->GetSubdEdge(nullptr, 2), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

// The 2D box of the edge on a face is the box of its p-curve: a side of the face's unit square.
TEST_F(KyrVqEdgeOnFaceTest, Occurrence_ReadsOnlyTheOccurrencesHeldAndLeavesTheirCount) {
  // Room for more occurrences than the edge holds: the search reads the held ones only.
  KyrSubdArrayMemEdgeP& occurrences = edge_->GetOccurences();
  const int held = occurrences.GetCount();
  KyrSubdEdgeCurve spare;
  for (int i = 0; i < 8; ++i) occurrences.Add(&spare);
  for (int i = 0; i < 8; ++i) occurrences.Remove(&spare);
  ASSERT_EQ(occurrences.GetCount(), held);
  ASSERT_GT(occurrences.GetSize(), held);
  EXPECT_EQ(edge_->GetSubdEdge(Itf(1), 2), nullptr);
  EXPECT_NE(edge_->GetSubdEdge(Itf(0), 2), nullptr);
  EXPECT_EQ(occurrences.GetCount(), held);
}

TEST_F(KyrVqEdgeOnFaceTest, Box2D_IsASideOfTheSquareOnTheFaceAndNullOffIt) {
  for (int index : {0, 2}) {
    const KyrSurLimits* limits = edge_->Get2DBoundingBox(Itf(index));
    ASSERT_NE(limits, nullptr) << "face " << index;
    const KyrSurParam low = limits->GetLow();
    const KyrSurParam high = limits->GetHigh();
    const double du = high.GetU() - low.GetU();
    const double dv = high.GetV() - low.GetV();
    EXPECT_NEAR(du + dv, 1.0, 1e-9) << "one direction spans the side, the other is flat";
    EXPECT_NEAR(du * dv, 0.0, 1e-9);
    EXPECT_GE(low.GetU(), -1e-9);
    EXPECT_GE(low.GetV(), -1e-9);
    EXPECT_LE(high.GetU(), 1.0 + 1e-9);
    EXPECT_LE(high.GetV(), 1.0 + 1e-9);
    EXPECT_EQ(edge_->Get2DBoundingBox(Itf(index)), limits) << "the box is kept";
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(edge_->Get2DBoundingBox(Itf(1)), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

// Setting the side of the edge on a face is found again by that side; off the face it is a null
// report and changes nothing.
TEST_F(KyrVqEdgeOnFaceTest, SetSide_IsFoundAgainBySideAndOffTheFaceIsANullReport) {
  KyrSubdBoundingEdge* occurrence = edge_->GetSubdEdge(Itf(0), 2);
  ASSERT_NE(occurrence, nullptr);
  const short side = occurrence->GetSubdSide(nullptr, 0);
  ASSERT_TRUE(side == 1 || side == -1) << side;
  edge_->SetSideOnFace(Itf(0), side);
  EXPECT_EQ(occurrence->GetSubdSide(nullptr, 0), side);
  EXPECT_EQ(edge_->GetSubdEdge(Itf(0), side), occurrence);
  EXPECT_EQ(edge_->GetSubdEdge(Itf(0), static_cast<short>(-side)), occurrence)
      << "the one occurrence on another side is the answer";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  edge_->SetSideOnFace(Itf(1), side);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

// Around the closed square loop of a face, four steps forwards come back to the edge, each step
// backwards undoes one forwards, and every edge met bounds the face.
TEST_F(KyrVqEdgeOnFaceTest, NextAndPreviousInLoop_WalkTheSquareBothWays) {
  for (int index : {0, 2}) {
    KyrEdge* start = static_cast<KyrEdge*>(edge_->GetInterface());
    KyrEdge* current = start;
    short side = edge_->GetSubdEdge(Itf(index), 2)->GetSubdSide(nullptr, 0);
    for (int step = 0; step < 4; ++step) {
      KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(current);
      ASSERT_NE(vq, nullptr);
      KyrEdge* next = nullptr;
      short nextSide = 9;
      vq->GetNextInLoop(side, Itf(index), next, &nextSide);
      ASSERT_NE(next, nullptr) << "face " << index << " step " << step;
      EXPECT_NE(next, current);
      EXPECT_TRUE(nextSide == 1 || nextSide == -1) << nextSide;
      KyrVqEdge* nextVq = KyrOrxTopologyImpl::GetImplementVqEdge(next);
      ASSERT_NE(nextVq->GetSubdEdge(Itf(index), nextSide), nullptr);
      KyrEdge* back = nullptr;
      short backSide = 9;
      nextVq->GetPreviousInLoop(nextSide, Itf(index), back, &backSide);
      EXPECT_EQ(back, current);
      EXPECT_EQ(backSide, side);
      current = next;
      side = nextSide;
    }
    EXPECT_EQ(current, start) << "face " << index;
  }
  KyrEdge* untouched = static_cast<KyrEdge*>(edge_->GetInterface());
  edge_->GetNextInLoop(1, Itf(1), untouched);
  EXPECT_EQ(untouched, edge_->GetInterface()) << "off the face the output is left as it was";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

// The p-curve of the edge on a face it bounds is the face's p-line, whichever side is asked (the
// one use stands for the other side too); its orientation is the p-line's sense in the edge
// curve times the edge's, and the parameters name the edge's ends in that sense on the p-line.
// Off the face the answer is null with orientation 2; the cell form gives the same answers and
// refuses a cell that is not a face.
TEST_F(KyrVqEdgeOnFaceTest, GeometryOnFace_ThePLineOfTheFaceWithItsSenseAndEndParameters) {
  for (int index : {0, 2}) {
    KyrPLine* expected = KyrTestBrep::PLineOf(edge_, faces_[index]);
    ASSERT_NE(expected, nullptr);
    const short side = edge_->GetSideOnFace(Itf(index));
    for (short asked : {short(2), side, static_cast<short>(-side)}) {
      SCOPED_TRACE(testing::Message() << "face " << index << " side " << asked);
      short orientation = 9;
      KyrCrvParam start;
      KyrCrvParam end;
      KyrPCurve* pcurve = edge_->GetGeometryOnFace(Itf(index), asked, &orientation, &start, &end);
      EXPECT_EQ(pcurve, expected);
      const short sense = static_cast<short>(edge_->GetCurve()->GetOrientation(expected) *
                                             edge_->GetGeometryOrientation());
      ASSERT_TRUE(sense == 1 || sense == -1);
      EXPECT_EQ(orientation, sense);
      KyrPointOnEdgeCurve* first = edge_->GetStartPointOnEdgeCurve();
      KyrPointOnEdgeCurve* last = edge_->GetEndPointOnEdgeCurve();
      if (sense == -1) std::swap(first, last);
      const double atStart = pcurve->EvalPoint(start).DistanceTo(first->GetMathPoint());
      const double atEnd = pcurve->EvalPoint(end).DistanceTo(last->GetMathPoint());
      EXPECT_NEAR(atStart, 0.0, 1e-9);
      EXPECT_NEAR(atEnd, 0.0, 1e-9);
      short cellOrientation = 9;
      EXPECT_EQ(edge_->GetGeometryOnCell(Itf(index), asked, &cellOrientation), expected);
      EXPECT_EQ(cellOrientation, sense);
    }
  }
  short orientation = 9;
  EXPECT_EQ(edge_->GetGeometryOnFace(Itf(1), 2, &orientation), nullptr);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  KyrCell* notAFace = static_cast<KyrCell*>(static_cast<KyrEdge*>(edge_->GetInterface()));
  EXPECT_THROW(edge_->GetGeometryOnCell(notAFace, 2), KyrTopObjInternalError);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

// The slit of the seam face is used twice by the face, once on each side: either side finds its
// p-line on the face's plane.
TEST_F(KyrVqEdgeOnFaceTest, GeometryOnFace_EachSideOfASeam) {
  KyrVqFace* face = brep_.MakeSeamFace();
  KyrVqEdge* seam = brep_.SeamEdge();
  KyrFace* itf = static_cast<KyrFace*>(face->GetInterface());
  KyrPLine* expected = KyrTestBrep::PLineOf(seam, face);
  ASSERT_NE(expected, nullptr);
  for (short side : {short(1), short(-1), short(2)}) {
    short orientation = 9;
    EXPECT_EQ(seam->GetGeometryOnFace(itf, side, &orientation), expected) << side;
    EXPECT_TRUE(orientation == 1 || orientation == -1) << side;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

// Setting the p-curve on a face turns a use that runs against the p-curve's sense back to it,
// and gives the edge the points handed over; setting it off the face is a null report, and the
// cell form refuses what is not a face with a p-curve.
TEST_F(KyrVqEdgeOnFaceTest, SetGeometryOnFace_TurnsTheUseToThePCurveAndTakesThePoints) {
  KyrPLine* pline = KyrTestBrep::PLineOf(edge_, faces_[0]);
  ASSERT_NE(pline, nullptr);
  KyrSubdBoundingEdge* use = edge_->GetSubdEdge(Itf(0), 2);
  ASSERT_NE(use, nullptr);
  const KyrSubdBoolean before = use->GetOriVsClass();
  edge_->InvertSubdEdge(use);
  ASSERT_NE(use->GetOriVsClass(), before);
  KyrPointOnEdgeCurve* start = edge_->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* end = edge_->GetEndPointOnEdgeCurve();
  edge_->SetGeometryOnFace(Itf(0), 2, pline, start, end);
  EXPECT_EQ(use->GetOriVsClass(), before);
  EXPECT_EQ(use->ReturnPCurve(), pline);
  EXPECT_EQ(edge_->GetStartPointOnEdgeCurve(), start);
  EXPECT_EQ(edge_->GetEndPointOnEdgeCurve(), end);
  EXPECT_EQ(edge_->GetGeometryOnFace(Itf(0), 2), pline);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  edge_->SetGeometryOnCell(Itf(0), 2, pline);
  EXPECT_EQ(use->GetOriVsClass(), before);
  edge_->SetGeometryOnFace(Itf(1), 2, pline);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  edge_->SetGeometryOnCell(nullptr, 2, pline);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrCell* notAFace = static_cast<KyrCell*>(static_cast<KyrEdge*>(edge_->GetInterface()));
  EXPECT_THROW(edge_->SetGeometryOnCell(notAFace, 2, pline), KyrTopObjInternalError);
  EXPECT_THROW(edge_->SetGeometryOnCell(Itf(0), 2, start), KyrTopObjInternalError);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

// The orientation of an edge against its graph object: 2 while it has none (never linked, or
// after an unlink), else the orientation it was linked with, 0 included.
TEST_F(KyrVqEdgeOnFaceTest, OriVsGraphObject_TwoWithoutObjectZeroKept) {
  EXPECT_EQ(edge_->GetOriVsGraphObject(), 2);
  KyrSubdBar bar;
  for (int orientation : {0, -1, 1}) {
    SCOPED_TRACE(orientation);
    edge_->LinkGraphObject(&bar, orientation);
    EXPECT_EQ(edge_->GetGraphObject(), &bar);
    EXPECT_EQ(edge_->GetOriVsGraphObject(), orientation);
    edge_->UnlinkGraphObject(&bar);
    EXPECT_EQ(edge_->GetGraphObject(), nullptr);
    EXPECT_EQ(edge_->GetOriVsGraphObject(), 2);
  }
}

// The curve of an edge simplified on the plane of one of its faces, handed to the edge: the
// edge lies on it between the points the simplifier gives, and the old curve leaves the factory
// unless the caller keeps it. The edge's own curve is a null report and changes nothing; so is
// a missing edge to the filter.
TEST_F(KyrVqEdgeOnFaceTest, UpdateSimplifiedCurve_TheEdgeTakesTheCurveTheOldOneGoesUnlessKept) {
  KyrEdgeCurve* own = edge_->GetCurve();
  edge_->UpdateSimplifiedCurve(own, 1, nullptr, nullptr, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(edge_->GetCurve(), own);
  FilterAndReplaceGeometryOnEdge(&factory_, nullptr, nullptr, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);

  // (edge, the face whose plane the simplified curve keeps, keep the old curve)
  const struct {
    KyrVqEdge* edge;
    int face;
    int keep;
  } cases[] = {{edge_, 0, 0},
               {brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)), 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keep);
    KyrEdgeCurve* old = c.edge->GetCurve();
    KyrPCurve* onFace = c.edge->GetGeometryOnFace(Itf(c.face), 2);
    ASSERT_NE(onFace, nullptr);
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    c.edge->GetVerticesPointsOnEdgeCurve(&start, &end);
    KyrEdgeCrvSimplify simplify(&factory_, nullptr);
    simplify.AddMergedCurve(old, start, end);
    simplify.AddEntry(onFace, nullptr);
    ASSERT_EQ(simplify.Run(), 0);
    short orientation = 0;
    int status = -1;
    KyrEdgeCurve* made = simplify.GetResult(orientation, status);
    KyrPointOnEdgeCurve* newStart = nullptr;
    KyrPointOnEdgeCurve* newEnd = nullptr;
    simplify.GetPoecs(newStart, newEnd);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made, old);
    old->AddRef();
    c.edge->UpdateSimplifiedCurve(made, orientation, newStart, newEnd, c.keep);
    EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
    EXPECT_EQ(c.edge->GetCurve(), made);
    KyrPointOnEdgeCurve* gotStart = nullptr;
    KyrPointOnEdgeCurve* gotEnd = nullptr;
    c.edge->GetVerticesPointsOnEdgeCurve(&gotStart, &gotEnd);
    EXPECT_EQ(gotStart, newStart);
    EXPECT_EQ(gotEnd, newEnd);
    EXPECT_EQ(old->GetContainer() != nullptr, c.keep == 1) << "the old curve in the factory";
    old->Release();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// The filter keeps the sense of an edge that runs against its curve: the simplifier answers the
// new curve's sense against the old one, which the edge's own sense turns; handed over as it
// stood, the edge took orientation 1 with its points still in decreasing order.
TEST_F(KyrVqEdgeOnFaceTest, FilterAndReplaceGeometry_AnEdgeAgainstItsCurveKeepsItsSense) {
  edge_->Invert();
  ASSERT_EQ(edge_->GetGeometryOrientation(), -1);
  KyrPCurve* onFace = edge_->GetGeometryOnFace(Itf(0), 2);
  ASSERT_NE(onFace, nullptr);
  const KyrMathPoint from = edge_->GetStartPointOnEdgeCurve()->GetMathPoint();
  const KyrMathPoint to = edge_->GetEndPointOnEdgeCurve()->GetMathPoint();
  KyrEdgeCurve* before = edge_->GetCurve();
  FilterAndReplaceGeometryOnEdge(&factory_, nullptr,
                                 static_cast<KyrEdge*>(edge_->GetInterface()), onFace->GetSurface());
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
  ASSERT_NE(edge_->GetCurve(), before);
  EXPECT_EQ(edge_->GetGeometryOrientation(), -1);
  KyrPointOnEdgeCurve* start = edge_->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* end = edge_->GetEndPointOnEdgeCurve();
  EXPECT_LT(start->GetMathPoint().DistanceTo(from), 1e-12);
  EXPECT_LT(end->GetMathPoint().DistanceTo(to), 1e-12);
  EXPECT_GT(start->GetParam().GetParam(), end->GetParam().GetParam());
}

// The filter simplifies the curve of a cube edge on the plane of one of its faces and hands it
// to the edge: the edge ends on a new curve with the face's p-curve, the old one gone.
TEST_F(KyrVqEdgeOnFaceTest, FilterAndReplaceGeometry_HandsTheSimplifiedCurveToTheEdge) {
  KyrPCurve* onFace = edge_->GetGeometryOnFace(Itf(0), 2);
  ASSERT_NE(onFace, nullptr);
  KyrSurface* plane = onFace->GetSurface();
  KyrEdgeCurve* before = edge_->GetCurve();
  before->AddRef();
  FilterAndReplaceGeometryOnEdge(&factory_, nullptr,
                                 static_cast<KyrEdge*>(edge_->GetInterface()), plane);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_NE(edge_->GetCurve(), before);
  EXPECT_EQ(before->GetContainer(), nullptr);
  EXPECT_NE(edge_->GetGeometryOnFace(Itf(0), 2), nullptr);
  before->Release();
}
