// The healing of gaps at the two-edge vertices of a body, and the gaps of vertex points and of
// cells: a wire of two edges whose shared vertex rests on two points apart from each other, one
// on each edge's curve.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_Gaps.h"
#include "NewTopoProtectedUtilities.h"
#include "KyrOrxnull.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// A wire A-V-C of two straight edges: the first from `a` to `b1`, the second from `b2` to `c`;
// the vertex V rests on the first edge's end point (at `b1`) and the second's start point (at
// `b2`).
struct GapWire {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* shared = nullptr;
  KyrVqVertex* end = nullptr;
  KyrVqEdge* first = nullptr;
  KyrVqEdge* second = nullptr;
};

KyrVqVertex* NewVertex(KyrGeoFactory& factory, KyrTestBrep& brep) {
  KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(brep.Body()->CreateVertex());
  vertex->SetPoint(factory.CreateMacroPoint(), 1);
  return vertex;
}

KyrVqEdge* NewEdge(KyrGeoFactory& factory, KyrTestBrep& brep, KyrVqVertex* from, KyrVqVertex* to,
                   const KyrMathPoint& a, const KyrMathPoint& b) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
  KyrLine* line = factory.CreateLine(a, b);
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(line);
  edge->SetCurve(curve, 1);
  edge->SetStartVertex(from, 1);
  edge->SetEndVertex(to, 1);
  KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve);
  edge->SetVerticesPointsOnEdgeCurve(p0, p1);
  static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
  return edge;
}

GapWire MakeWire(KyrGeoFactory& factory, KyrTestBrep& brep, const KyrMathPoint& a,
                 const KyrMathPoint& b1, const KyrMathPoint& b2, const KyrMathPoint& c) {
  GapWire made;
  made.start = NewVertex(factory, brep);
  made.shared = NewVertex(factory, brep);
  made.end = NewVertex(factory, brep);
  made.first = NewEdge(factory, brep, made.start, made.shared, a, b1);
  made.second = NewEdge(factory, brep, made.shared, made.end, b2, c);
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  wire->AddCellImpl(made.first, 1);
  wire->AddCellImpl(made.second, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  return made;
}

class BodyVertexGapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// The start and end points of the edges of `body`, in the order of its cells.
std::vector<std::pair<KyrMathPoint, KyrMathPoint>> EdgeEnds(KyrBody* body) {
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  std::vector<std::pair<KyrMathPoint, KyrMathPoint>> ends;
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
    ends.emplace_back(edge->GetStartPointOnEdgeCurve()->GetMathPoint(),
                      edge->GetEndPointOnEdgeCurve()->GetMathPoint());
  }
  return ends;
}

bool Near(const KyrMathPoint& a, const KyrMathPoint& b) { return a.DistanceTo(b) < 1e-9; }

// Vertices left alone: no gap, a gap within the resolution, and a gap that neither projection
// makes smaller (two parallel edges side by side). The body comes back itself and the journal
// stays empty.
TEST_F(BodyVertexGapsTest, GapsThatNoProjectionCloses_LeaveTheBody) {
  const double resolution = KyrGeoFactory().GetResolution();
  struct Row {
    const char* name;
    KyrMathPoint b2;
    KyrMathPoint c;
  };
  for (const Row& row :
       {Row{"no gap", KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)},
        Row{"within the resolution", KyrMathPoint(1, resolution / 2, 0), KyrMathPoint(1, 1, 0)},
        Row{"parallel edges", KyrMathPoint(1, 0.5, 0), KyrMathPoint(2, 0.5, 0)}}) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    MakeWire(factory, brep, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), row.b2, row.c);
    const int objects = factory.Size();
    KyrOrxJournalList journal;
    EXPECT_EQ(KyrSubdBooleanOperators::RemoveBodyVertexGaps(&factory, configuration_,
                                                            brep.BodyItf(), &journal),
              brep.BodyItf());
    EXPECT_EQ(journal.GetNumberOfChildren(), 0);
    EXPECT_EQ(factory.Size(), objects);
  }
}

TEST_F(BodyVertexGapsTest, MissingInputs_GiveTheBodyBack) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  MakeWire(factory, brep, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0.5, 0),
           KyrMathPoint(2, -0.5, 0));
  KyrBody* body = brep.BodyItf();
  EXPECT_EQ(KyrSubdBooleanOperators::RemoveBodyVertexGaps(nullptr, configuration_, body, nullptr),
            body);
  EXPECT_EQ(KyrSubdBooleanOperators::RemoveBodyVertexGaps(&factory, nullptr, body, nullptr),
            body);
  EXPECT_EQ(
      KyrSubdBooleanOperators::RemoveBodyVertexGaps(&factory, configuration_, nullptr, nullptr),
      nullptr);
}

// A gap that a projection makes smaller: the point whose projection onto the other edge's curve
// is the nearer one is replaced by a new point there, in a copy of the body. The journal names
// every edge and the two end vertices (cells of fewer than two edges) with their images; the
// vertex between the edges is no cell to report.
TEST_F(BodyVertexGapsTest, NearerProjection_ReplacesOnePointInACopy) {
  struct Row {
    const char* name;
    KyrMathPoint a, b1, b2, c;
    KyrMathPoint firstEnd, secondStart;  // the vertex's points on the copy's edges
  };
  for (const Row& row : {
           // The first point lies 0.354 from the second edge's line, the second 0.5 from the
           // first's: the second point goes onto the second curve at the foot of the first.
           Row{"second point replaced", KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
               KyrMathPoint(1, 0.5, 0), KyrMathPoint(2, -0.5, 0), KyrMathPoint(1, 0, 0),
               KyrMathPoint(1.25, 0.25, 0)},
           // The mirror: the first point goes onto the first curve at the foot of the second.
           Row{"first point replaced", KyrMathPoint(2, -0.5, 0), KyrMathPoint(1, 0.5, 0),
               KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0), KyrMathPoint(1.25, 0.25, 0),
               KyrMathPoint(1, 0, 0)},
       }) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const GapWire wire = MakeWire(factory, brep, row.a, row.b1, row.b2, row.c);
    KyrPointOnEdgeCurve* before[2] = {wire.first->GetEndPointOnEdgeCurve(),
                                      wire.second->GetStartPointOnEdgeCurve()};
    KyrOrxJournalList journal;
    KyrBody* healed = KyrSubdBooleanOperators::RemoveBodyVertexGaps(&factory, configuration_,
                                                                    brep.BodyItf(), &journal);
    ASSERT_NE(healed, nullptr);
    ASSERT_NE(healed, brep.BodyItf());
    // The body itself is left as it was.
    EXPECT_EQ(wire.first->GetEndPointOnEdgeCurve(), before[0]);
    EXPECT_EQ(wire.second->GetStartPointOnEdgeCurve(), before[1]);
    // The copy's edges, in the order of the body's: the vertex's points moved as asked.
    const auto ends = EdgeEnds(healed);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_TRUE(Near(ends[0].first, row.a));
    EXPECT_TRUE(Near(ends[0].second, row.firstEnd));
    EXPECT_TRUE(Near(ends[1].first, row.secondStart));
    EXPECT_TRUE(Near(ends[1].second, row.c));

    std::vector<KyrIOrxObject*> reported;
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    ASSERT_EQ(items.size(), 4u);
    for (KyrOrxJournalItem* item : items) {
      EXPECT_EQ(item->GetType(), KyrOrxJournal::Modification);
      ASSERT_EQ(item->GetFirstObjs().Size(), 1);
      ASSERT_EQ(item->GetLastObjs().Size(), 1);
      EXPECT_NE(item->GetFirstObjs()[1], item->GetLastObjs()[1]);
      reported.push_back(item->GetFirstObjs()[1]);
    }
    for (KyrVqCell* cell : std::vector<KyrVqCell*>{wire.first, wire.second, wire.start, wire.end})
      EXPECT_NE(std::find(reported.begin(), reported.end(), cell->GetInterface()), reported.end());
  }
}

// The gap of a vertex's point is the largest distance between the points it holds: the vertex
// between the two edges rests on two points 0.5 apart, each end vertex on one point. The gap of
// a cell of an active body is 0 for a face and a volume; an edge and a vertex give their own.
TEST_F(BodyVertexGapsTest, GapsOfVertexPointsAndOfCells) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const GapWire wire = MakeWire(factory, brep, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                KyrMathPoint(1, 0.5, 0), KyrMathPoint(2, 0.5, 0));
  EXPECT_DOUBLE_EQ(KyrSubdBooleanOperators::ComputeGapOfVertexPoint(wire.shared), 0.5);
  EXPECT_EQ(KyrSubdBooleanOperators::ComputeGapOfVertexPoint(wire.start), 0.0);
  const long reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrSubdBooleanOperators::ComputeGapOfVertexPoint(nullptr), 0.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);

  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  struct Row {
    const char* name;
    KyrVqCell* cell;
    double gap;
  };
  for (const Row& row : {Row{"face", cube.faces[0], 0.0}, Row{"volume", cube.volumes[0], 0.0},
                         Row{"edge on one curve", wire.first, 0.0},
                         Row{"vertex on two points", wire.shared, 0.5}}) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(NewTopoProtectedUtilities::ComputeGapInActiveBody(
                         static_cast<KyrCell*>(row.cell->GetInterface())),
                     row.gap);
  }
  EXPECT_EQ(KyrSubdBooleanOperators::ComputeGapInActiveBody(nullptr), 0.0);
}

}  // namespace
