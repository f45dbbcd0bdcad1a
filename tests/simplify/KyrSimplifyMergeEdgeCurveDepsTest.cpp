// The breaking of edge-curve dependencies on hand-made groups of edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCellTagHashTable.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSimplifyEdgeCurveDeps.h"
#include "KyrSimplifyMergeTestFixture.h"
#include "KyrSimplifyOperatorTestFixture.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

using KyrSimplifyMergeTesting::DomainItf;
using KyrSimplifyMergeTesting::Itf;
using KyrSimplifyMergeTesting::OneCurveWire;

class KyrSimplifyMergeEdgeCurveDepsTest : public KyrSimplifyTest {
 protected:
  KyrSimplifyBreakEdgeCurveDependancyOperator* Make(KyrTestBrep& brep, KyrDomain* domain,
                                                    unsigned char tolerant = 0) {
    op_ = std::make_unique<KyrSimplifyBreakEdgeCurveDependancyOperator>(
        &factory_, &owned_.data, brep.BodyItf(), domain, nullptr, tolerant,
        static_cast<short>(owned_.configuration->GetOrxLevel("")));
    return op_.get();
  }
  KyrSimplifyTestData owned_;
  std::unique_ptr<KyrSimplifyBreakEdgeCurveDependancyOperator> op_;
};

TEST_F(KyrSimplifyMergeEdgeCurveDepsTest, GroupOnOneCurve_NeverBrokenEvenWithOutsideEdgesOnIt) {
  KyrTestBrep brep(factory_);
  OneCurveWire w(factory_, brep, 3);
  auto* op = Make(brep, DomainItf(w.wire));
  KyrCellTagHashTable group, vanishing;
  group.Insert(Itf(w.edges[0]));
  group.Insert(Itf(w.edges[1]));
  vanishing.Insert(Itf(w.vertices[1]));
  KyrRawCollPV groups;
  groups.Append(&group);
  op->BreakDependencies(&groups, &vanishing, nullptr);
  EXPECT_EQ(op->GetNewCurves(), nullptr);
  EXPECT_EQ(op->CreateBodyOfNewCurves(), nullptr);
  for (KyrVqEdge* edge : w.edges) EXPECT_EQ(edge->GetCurve(), w.curve);
}

TEST_F(KyrSimplifyMergeEdgeCurveDepsTest, OutsideEdgeOnAGroupCurve_GoesOntoACopyWithItsPoints) {
  KyrTestBrep brep(factory_);
  OneCurveWire w(factory_, brep, 2);
  // The group joins an edge of the wire with an edge on a curve of its own.
  KyrVqEdge* other = brep.Edge(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5));
  auto* op = Make(brep, DomainItf(w.wire));
  KyrCellTagHashTable group, vanishing;
  group.Insert(Itf(w.edges[0]));
  group.Insert(Itf(other));
  vanishing.Insert(Itf(w.vertices[1]));
  KyrRawCollPV groups;
  groups.Append(&group);
  op->BreakDependencies(&groups, &vanishing, nullptr);

  // The first run (the group) keeps the curve; the outside edge moves onto the copy.
  EXPECT_EQ(w.edges[0]->GetCurve(), w.curve);
  KyrEdgeCurve* copy = w.edges[1]->GetCurve();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, w.curve);
  ASSERT_NE(op->GetNewCurves(), nullptr);
  ASSERT_EQ(op->GetNewCurves()->Size(), 1);
  EXPECT_EQ((*op->GetNewCurves())[1], copy);
  ASSERT_NE(op->GetReplacedCurves(), nullptr);
  EXPECT_EQ((*op->GetReplacedCurves())[1], w.curve);

  KyrPointOnEdgeCurve *a = nullptr, *b = nullptr;
  w.edges[1]->GetVerticesPointsOnEdgeCurve(&a, &b);
  EXPECT_NE(a, w.points[1]);
  EXPECT_NE(b, w.points[2]);
  auto* middle = static_cast<KyrMacroPoint*>(w.vertices[1]->GetPoint());
  auto* far = static_cast<KyrMacroPoint*>(w.vertices[2]->GetPoint());
  // The shared vertex keeps the old point, on which the unbroken edge still ends.
  EXPECT_TRUE(middle->Locate(w.points[1]));
  EXPECT_TRUE(middle->Locate(a));
  EXPECT_FALSE(far->Locate(w.points[2]));
  EXPECT_TRUE(far->Locate(b));

  KyrBody* holder = op->CreateBodyOfNewCurves();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->GetNbDomains(), 1);
  factory_.Remove(KyrOrxTopologyImpl::GetImplementVqBody(holder));
}

TEST_F(KyrSimplifyMergeEdgeCurveDepsTest, FrozenVertexAtABrokenEdge_FacesAroundItAreCopied) {
  KyrTestBrep brep(factory_);
  OneCurveWire w(factory_, brep, 2);
  KyrVqEdge* other = brep.Edge(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5));
  // The unit square [1,2] x [0,1] of the plane z = 0 bounded by the wire's second edge.
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrVqFace* square = KyrOrxTopologyImpl::GetImplementVqFace(brep.BodyItf()->CreateFace());
  square->SetSurface(plane, 1);
  KyrLoop* loop = brep.BodyItf()->CreateLoop(1);
  square->AddDomain(loop, 1);
  KyrPLine* onPlane = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
  w.curve->AddCurve(onPlane);
  square->AddBoundingCell(Itf(w.edges[1]), 1, loop, onPlane);
  const KyrMathPoint corners[4] = {KyrMathPoint(2, 0, 0), KyrMathPoint(2, 1, 0),
                                   KyrMathPoint(1, 1, 0), KyrMathPoint(1, 0, 0)};
  for (int i = 0; i < 3; ++i)
    KyrSimplifyMergeTesting::AddSide(factory_, brep, square, loop, corners[i], corners[i + 1]);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  // Frozen between the two edges: both runs score it, the first one keeps the curve, and the
  // edge that breaks away ends on it.
  w.vertices[1]->Completed(1, "Vertex::Freeze()", nullptr);
  ASSERT_TRUE(w.vertices[1]->IsFrozen());

  KyrOrxJournalList journal(owned_.configuration);
  KyrTopData data(owned_.configuration, &journal);
  KyrSimplifyBreakEdgeCurveDependancyOperator op(
      &factory_, &data, brep.BodyItf(), DomainItf(w.wire), nullptr, 0,
      static_cast<short>(owned_.configuration->GetOrxLevel("")));
  KyrCellTagHashTable group, vanishing;
  group.Insert(Itf(w.edges[0]));
  group.Insert(Itf(other));
  vanishing.Insert(Itf(w.vertices[0]));
  KyrRawCollPV groups;
  groups.Append(&group);
  op.BreakDependencies(&groups, &vanishing, nullptr);

  EXPECT_EQ(w.edges[0]->GetCurve(), w.curve);
  // The square and its edges were copied; the copy of the edge that broke away is on the new
  // curve.
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  KyrCell* squareCopy = nullptr;
  for (KyrOrxJournalItem* item : items)
    if (item->GetType() == 23 && item->GetFirstObjs().Size() == 1 &&
        item->GetFirstObjs()[1] == Itf(square) && item->GetLastObjs().Size() == 1)
      squareCopy = dynamic_cast<KyrCell*>(item->GetLastObjs()[1]);
  ASSERT_NE(squareCopy, nullptr);
  EXPECT_NE(squareCopy, Itf(square));
  ASSERT_NE(op.GetNewCurves(), nullptr);
  ASSERT_EQ(op.GetNewCurves()->Size(), 1);
  KyrEdgeCurve* copy = (*op.GetNewCurves())[1];
  bool onCopy = false;
  KyrListPtrKyrCell edges;
  KyrOrxTopologyImpl::GetImplementVqCell(squareCopy)->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i)
    onCopy = onCopy || KyrOrxTopologyImpl::GetImplementVqEdge(edges[i])->GetCurve() == copy;
  EXPECT_TRUE(onCopy);
}

// The frozen vertex between the wire's edges is a corner of two squares that share the edge
// which breaks away. Every edge of the squares is copied: each copy is a modification in the
// caller's modification journal; in the operator's journal only the copies that bound a single
// face are, so the shared edge is missing there.
TEST_F(KyrSimplifyMergeEdgeCurveDepsTest, CopiedEdgeBoundingTwoFaces_OnlyInTheModificationJournal) {
  KyrTestBrep brep(factory_);
  OneCurveWire w(factory_, brep, 2);
  KyrVqEdge* other = brep.Edge(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5));
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPLine* onPlane = factory_.CreatePLine(plane, KyrSurParam(1, 0), KyrSurParam(2, 0));
  w.curve->AddCurve(onPlane);
  // Above the wire: [1,2] x [0,1], the shared edge forwards; below it: [1,2] x [-1,0], backwards;
  // both in one shell of the body.
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  for (int below = 0; below < 2; ++below) {
    KyrVqFace* square = KyrOrxTopologyImpl::GetImplementVqFace(brep.BodyItf()->CreateFace());
    square->SetSurface(plane, 1);
    KyrLoop* loop = brep.BodyItf()->CreateLoop(1);
    square->AddDomain(loop, 1);
    square->AddBoundingCell(Itf(w.edges[1]), below ? -1 : 1, loop, onPlane);
    const double y = below ? -1 : 1;
    const KyrMathPoint above[4] = {KyrMathPoint(2, 0, 0), KyrMathPoint(2, y, 0),
                                   KyrMathPoint(1, y, 0), KyrMathPoint(1, 0, 0)};
    const KyrMathPoint under[4] = {KyrMathPoint(1, 0, 0), KyrMathPoint(1, y, 0),
                                   KyrMathPoint(2, y, 0), KyrMathPoint(2, 0, 0)};
    const KyrMathPoint* corners = below ? under : above;
    for (int i = 0; i < 3; ++i)
      KyrSimplifyMergeTesting::AddSide(factory_, brep, square, loop, corners[i], corners[i + 1]);
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    shell->AddCellImpl(square, 1);
  }
  brep.Body()->AddDomain(DomainItf(shell), 3);
  w.vertices[1]->Completed(1, "Vertex::Freeze()", nullptr);
  ASSERT_TRUE(w.vertices[1]->IsFrozen());

  KyrOrxJournalList journal(owned_.configuration);
  KyrOrxJournalList modifications(owned_.configuration);
  KyrTopData data(owned_.configuration, &journal);
  KyrSimplifyBreakEdgeCurveDependancyOperator op(
      &factory_, &data, brep.BodyItf(), DomainItf(w.wire), &modifications, 0,
      static_cast<short>(owned_.configuration->GetOrxLevel("")));
  KyrCellTagHashTable group, vanishing;
  group.Insert(Itf(w.edges[0]));
  group.Insert(Itf(other));
  vanishing.Insert(Itf(w.vertices[0]));
  KyrRawCollPV groups;
  groups.Append(&group);
  op.BreakDependencies(&groups, &vanishing, nullptr);

  // The edges that have a modification item (type 23, one edge to one other) in `list`.
  auto modifiedEdges = [](const KyrOrxJournalList& list) {
    std::vector<KyrIOrxObject*> edges;
    std::vector<KyrOrxJournalItem*> items;
    list.CollectItems(items);
    for (KyrOrxJournalItem* item : items) {
      if (item->GetType() != 23 || item->GetFirstObjs().Size() != 1) continue;
      if (dynamic_cast<KyrEdge*>(item->GetFirstObjs()[1]))
        edges.push_back(item->GetFirstObjs()[1]);
    }
    return edges;
  };
  const std::vector<KyrIOrxObject*> inModifications = modifiedEdges(modifications);
  const std::vector<KyrIOrxObject*> inJournal = modifiedEdges(journal);
  auto holds = [](const std::vector<KyrIOrxObject*>& edges, KyrIOrxObject* edge) {
    return std::find(edges.begin(), edges.end(), edge) != edges.end();
  };
  // The shared edge and the three other sides of each square.
  EXPECT_EQ(inModifications.size(), 7u);
  EXPECT_TRUE(holds(inModifications, Itf(w.edges[1])));
  EXPECT_FALSE(holds(inJournal, Itf(w.edges[1])));
  EXPECT_EQ(inJournal.size(), 6u);
  for (KyrIOrxObject* edge : inJournal) EXPECT_TRUE(holds(inModifications, edge));
}

TEST_F(KyrSimplifyMergeEdgeCurveDepsTest, MissingTables_RaiseAfterTheNullReport) {
  KyrTestBrep brep(factory_);
  OneCurveWire w(factory_, brep, 2);
  KyrCellTagHashTable vanishing;
  KyrRawCollPV groups;
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              Make(brep, DomainItf(w.wire))->BreakDependencies(nullptr, &vanishing, nullptr);
            }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              Make(brep, DomainItf(w.wire), 1)->BreakDependencies(&groups, &vanishing, nullptr);
            }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { Make(brep, nullptr)->TransferReplacedCurves(nullptr); }),
            0x2000du);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 3);
}

// Which run keeps a shared edge curve: with nothing frozen the first run (the first group in
// group order) keeps it; a frozen vertex at the far end of the outside edge gives the outside
// run the best score and every group edge moves onto a copy; one group holding every edge on the curve breaks nothing.
struct KeptRunRow {
  const char* name;
  bool secondGroupFirst;  // the group of the second wire edge comes first in group order
  bool freezeOutside;     // the far vertex of the wire's third edge (outside every group) is
                          // frozen; no edge that breaks ends on it
  bool oneGroup;          // a single group holds the three wire edges and two off-curve ones
  int keeps;              // bit i: wire edge i still lies on the original curve
};
void PrintTo(const KeptRunRow& row, std::ostream* os) { *os << row.name; }

class KyrSimplifyMergeKeptRunTest : public KyrSimplifyMergeEdgeCurveDepsTest,
                                    public ::testing::WithParamInterface<KeptRunRow> {};

TEST_P(KyrSimplifyMergeKeptRunTest, SharedCurve_StaysWithTheBestRun) {
  const KeptRunRow& row = GetParam();
  KyrTestBrep brep(factory_);
  OneCurveWire w(factory_, brep, 3);
  KyrVqEdge* off1 = brep.Edge(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5));
  KyrVqEdge* off2 = brep.Edge(KyrMathPoint(5, 7, 5), KyrMathPoint(6, 7, 5));
  if (row.freezeOutside) {
    w.vertices[3]->Completed(1, "Vertex::Freeze()", nullptr);
    ASSERT_TRUE(w.vertices[3]->IsFrozen());
  }
  auto* op = Make(brep, DomainItf(w.wire));
  KyrCellTagHashTable first, second, vanishing;
  first.Insert(Itf(w.edges[0]));
  first.Insert(Itf(off1));
  if (row.oneGroup) {
    for (KyrVqEdge* edge : w.edges) first.Insert(Itf(edge));
    first.Insert(Itf(off2));
  } else {
    second.Insert(Itf(w.edges[1]));
    second.Insert(Itf(off2));
  }
  vanishing.Insert(Itf(w.vertices[1]));
  KyrRawCollPV groups;
  if (row.oneGroup) {
    groups.Append(&first);
  } else if (row.secondGroupFirst) {
    groups.Append(&second);
    groups.Append(&first);
  } else {
    groups.Append(&first);
    groups.Append(&second);
  }
  op->BreakDependencies(&groups, &vanishing, nullptr);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(w.edges[i]->GetCurve() == w.curve, ((row.keeps >> i) & 1) != 0) << "edge " << i;
  if (row.keeps == 7) {
    EXPECT_EQ(op->GetNewCurves(), nullptr);
  } else {
    ASSERT_NE(op->GetNewCurves(), nullptr);
    // One copy per pair (group, curve) that broke away.
    EXPECT_EQ(op->GetNewCurves()->Size(), 2);
  }
}

const KeptRunRow kKeptRunRows[] = {
    {"NothingFrozen_FirstGroupKeeps", false, false, false, 1},
    {"NothingFrozen_GroupOrderDecides", true, false, false, 2},
    {"FrozenVertexOfTheOutsideRun_OutsideRunKeeps", false, true, false, 4},
    {"OneGroupFirstAndLast_NothingBroken", false, false, true, 7},
};
INSTANTIATE_TEST_SUITE_P(Runs, KyrSimplifyMergeKeptRunTest, ::testing::ValuesIn(kKeptRunRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Two groups whose edges lie on two different edge curves made on one line (a shared leaf).
// Below the level that breaks the dependencies of the leaves, the keys are the edge curves:
// nothing is shared and nothing moves. From that level on the keys are the leaves: the first
// group's edge keeps the line, the second group's edge goes onto an edge curve whose leaf is a
// copy of it.
TEST_F(KyrSimplifyMergeEdgeCurveDepsTest, TwoEdgeCurvesOnOneLine_SeparatedFromTheLeafLevel) {
  for (const int level : {KyrOrxVersionLevel_Simplify_Break_PCurveDependancy - 1,
                          KyrOrxVersionLevel_Simplify_Break_PCurveDependancy}) {
    const bool leaves = level >= KyrOrxVersionLevel_Simplify_Break_PCurveDependancy;
    SCOPED_TRACE(leaves ? "leaves" : "edge curves");
    KyrTestBrep brep(factory_);
    KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrEdgeCurve* curves[2] = {factory_.CreateEdgeCurve(line), factory_.CreateEdgeCurve(line)};
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    KyrVqEdge* onLine[2];
    for (int i = 0; i < 2; ++i) {
      KyrVqVertex* from = brep.Vertex(KyrMathPoint(i, 0, 0));
      KyrVqVertex* to = brep.Vertex(KyrMathPoint(i + 1, 0, 0));
      KyrPointOnEdgeCurve* p = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(i), curves[i]);
      KyrPointOnEdgeCurve* q = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(i + 1), curves[i]);
      static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p);
      static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(q);
      onLine[i] = KyrOrxTopologyImpl::GetImplementVqEdge(brep.BodyItf()->CreateEdge());
      onLine[i]->SetCurve(curves[i], 1);
      onLine[i]->SetStartVertex(from, 1);
      onLine[i]->SetEndVertex(to, 1);
      onLine[i]->SetVerticesPointsOnEdgeCurve(p, q);
      wire->AddCellImpl(onLine[i], 1);
    }
    brep.Body()->AddDomain(DomainItf(wire), 3);
    // Each group joins its edge on the line with an edge on a curve of its own.
    KyrCellTagHashTable first, second, vanishing;
    first.Insert(Itf(onLine[0]));
    first.Insert(Itf(brep.Edge(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5))));
    second.Insert(Itf(onLine[1]));
    second.Insert(Itf(brep.Edge(KyrMathPoint(7, 5, 5), KyrMathPoint(8, 5, 5))));
    KyrRawCollPV groups;
    groups.Append(&first);
    groups.Append(&second);
    KyrSimplifyBreakEdgeCurveDependancyOperator op(&factory_, &owned_.data, brep.BodyItf(),
                                                   DomainItf(wire), nullptr, 0,
                                                   static_cast<short>(level));
    EXPECT_EQ(OwedMemberMetBy([&] { op.BreakDependencies(&groups, &vanishing, nullptr); }), "");
    EXPECT_EQ(onLine[0]->GetCurve(), curves[0]);
    EXPECT_TRUE(curves[0]->HasCurve(line));
    KyrEdgeCurve* moved = onLine[1]->GetCurve();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->HasCurve(line), !leaves);
    EXPECT_EQ(moved == curves[1], !leaves);
    EXPECT_EQ(op.GetNewCurves() != nullptr, leaves);
  }
}

}  // namespace
