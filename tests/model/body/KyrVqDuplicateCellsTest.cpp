// Duplication of vertices and edges into a target body: an untouched cell is shared and nothing
// is made; a touched cell that is not frozen is taken over in place; a touched frozen cell is
// copied (an edge onto the duplicates of its vertices) and loses its touched mark; the smart
// duplicator's copies are reused and its touch transfer decides the marks of cells kept.

#include <gtest/gtest.h>

#include "model/body/KyrVqDuplicateCellsFixture.h"

#include <memory>
#include <string>

#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdGraphObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqduplicateManager.h"

namespace {

using Manager = KyrVqduplicateManager;

// The three cases of a cell, for both kinds of cell, with and without a smart duplicator.
struct StateRow {
  // Becomes the suffix of the generated test name, so it has to be unique within the suite and
  // hold nothing but letters, digits and underscores.
  const char* name;
  bool edge;
  bool touched;
  bool frozen;
  int smart;  // 0 none, 1 transferring touches, 2 not transferring
  bool copied;
  bool touchedAfter;  // the source's touched mark afterwards
};
// googletest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const StateRow& row, std::ostream* os) { *os << row.name; }

class KyrVqDuplicateCellsStateTest : public KyrVqDuplicateCellsTest,
                                     public ::testing::WithParamInterface<StateRow> {};

TEST_P(KyrVqDuplicateCellsStateTest, Duplicate_SharesTakesOverOrCopiesByTouchAndFreeze) {
  const StateRow& row = GetParam();
  // One branch is cast to the base because an edge pointer and a vertex pointer have no common
  // type for the conditional operator; the vertex then converts by itself.
  KyrVqTopology* cell = row.edge ? static_cast<KyrVqTopology*>(NewEdge()) : NewVertex();
  Mark(cell, row.touched, row.frozen);
  // Code 1 gives Smart(true), code 2 gives Smart(false), and code 0 passes no duplicator at all,
  // so one column covers both its presence and its touch transfer.
  KyrVqSmartBodyDuplicator* smart = row.smart ? Smart(row.smart == 1) : nullptr;
  Manager manager(target_, smart, Manager::kModelKind, cell, 2, 0);
  // Taken once the cell, the duplicator and the manager exist, so a later difference in size can
  // come only from the call under test.
  const int objectsBefore = factory_.Size();

  KyrVqTopology* answer = cell->duplicate(target_, smart, &manager);
  ASSERT_NE(answer, nullptr);
  // Identity separates the outcomes: a shared cell and one taken over both answer the source
  // itself, and only a copy gives another pointer. The touched mark checked next tells more about
  // the kept ones.
  EXPECT_EQ(answer != cell, row.copied);
  EXPECT_EQ(cell->IsTouched(), row.touchedAfter);
  if (row.copied) {
    EXPECT_EQ(answer->GetDimension(), cell->GetDimension());
    EXPECT_FALSE(answer->IsFrozen());
    if (smart) {
      // A fresh copy must be logged in the smart duplicator under its source, since a second
      // request for the same cell is answered from that log.
      EXPECT_EQ(smart->FindNext(cell), answer);
    }
    // Asking again gives the copy through the smart duplicator, the cell itself without one
    // (it has lost its touched mark).
    EXPECT_EQ(cell->duplicate(target_, smart, &manager), smart ? answer : cell);
  } else {
    EXPECT_EQ(factory_.Size(), objectsBefore);
    if (smart) {
      // A kept cell is not logged as a duplication, even when the duplicator has changed its
      // touched mark.
      EXPECT_EQ(smart->GetNbDuplications(), 0);
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Rows differing in one column isolate a rule. VertexUntouchedFrozen shows that freezing alone
// copies nothing. VertexTouchedSmartTransferring and VertexTouchedSmartNotTransferring differ only
// in code 1 or 2: both keep the vertex in place, but the first leaves it touched and the second
// clears the mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqDuplicateCellsStateTest,
    ::testing::Values(
        StateRow{"VertexUntouched", false, false, false, 0, false, false},
        StateRow{"VertexUntouchedFrozen", false, false, true, 0, false, false},
        StateRow{"VertexTouched", false, true, false, 0, false, true},
        StateRow{"VertexTouchedSmartTransferring", false, true, false, 1, false, true},
        StateRow{"VertexTouchedSmartNotTransferring", false, true, false, 2, false, false},
        StateRow{"VertexTouchedFrozen", false, true, true, 0, true, false},
        StateRow{"VertexTouchedFrozenSmart", false, true, true, 1, true, false},
        StateRow{"EdgeUntouched", true, false, false, 0, false, false},
        StateRow{"EdgeUntouchedFrozen", true, false, true, 0, false, false},
        StateRow{"EdgeTouched", true, true, false, 0, false, true},
        StateRow{"EdgeTouchedSmartTransferring", true, true, false, 1, false, true},
        StateRow{"EdgeTouchedSmartNotTransferring", true, true, false, 2, false, false},
        StateRow{"EdgeTouchedFrozen", true, true, true, 0, true, false},
        StateRow{"EdgeTouchedFrozenSmart", true, true, true, 2, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The three cells carry different marks so that one duplication shows several outcomes at once:
// the edge and its start vertex are copied, while the end vertex, frozen but untouched, is shared
// by the source and the copy.
TEST_F(KyrVqDuplicateCellsTest, FrozenEdge_CopyTakesGeometryStatesAndItsVerticesDuplicates) {
  Activate();
  KyrVqEdge* edge = NewEdge();
  KyrVqVertex *start = nullptr, *end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  // This status and the report mark below are set to 1 so that reading 1 on the copy shows they
  // were carried over. The report mark moves rather than being duplicated: the source reads -1
  // afterwards.
  edge->VqSetJunctionStatus(1);
  edge->SetReportDone(1);
  Mark(start, true, true);  // copied
  Mark(end, false, true);   // shared
  Mark(edge, true, true);
  Manager manager(target_, nullptr, Manager::kModelKind, edge, 2, 0);

  KyrVqEdge* copy = edge->duplicate(target_, nullptr, &manager)->CastToEdge();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, edge);
  short orientation = 0;
  EXPECT_EQ(copy->GetCurve(&orientation), curve_);
  EXPECT_EQ(orientation, -1);
  KyrVqVertex *copyStart = nullptr, *copyEnd = nullptr;
  copy->GetVerticesImpl(&copyStart, &copyEnd);
  EXPECT_NE(copyStart, start);
  // The inequality above would also hold for a null vertex, so this check has to come before the
  // point is read through it.
  ASSERT_NE(copyStart, nullptr);
  // Mark froze the vertex but not its macro point, so the copied vertex shares the point instead
  // of getting a new one.
  EXPECT_EQ(copyStart->GetPoint(), start->GetPoint());
  EXPECT_EQ(copyEnd, end);
  KyrPointOnEdgeCurve *copyStartPoint = nullptr, *copyEndPoint = nullptr;
  copy->GetVerticesPointsOnEdgeCurve(&copyStartPoint, &copyEndPoint);
  // The points on the edge curve are shared as they are, even at the start, where the vertex
  // itself was replaced by a copy.
  EXPECT_EQ(copyStartPoint, startPoint);
  EXPECT_EQ(copyEndPoint, endPoint);
  EXPECT_EQ(copy->GetJunctionStatus(), 1);
  EXPECT_EQ(copy->GetReportDone(), 1);

  // The frozen source keeps its vertices and loses its marks.
  KyrVqVertex *sourceStart = nullptr, *sourceEnd = nullptr;
  edge->GetVerticesImpl(&sourceStart, &sourceEnd);
  EXPECT_EQ(sourceStart, start);
  EXPECT_EQ(sourceEnd, end);
  EXPECT_FALSE(edge->IsTouched());
  EXPECT_FALSE(start->IsTouched());
  EXPECT_EQ(edge->GetReportDone(), -1);

  // An active manager in lying-on mode 1 records the copy as the source's association.
  Manager recording(target_, nullptr, Manager::kModelKind, edge, 1, 0);
  // A new edge is needed because the first one lost its touched mark when it was copied; asked
  // again without a smart duplicator, it would answer itself and there would be no copy to record.
  KyrVqEdge* other = NewEdge();
  Mark(other, true, true);
  KyrVqTopology* otherCopy = other->duplicate(target_, nullptr, &recording);
  const Manager::Association* association = recording.GetAssociated({other, nullptr, 0});
  ASSERT_NE(association, nullptr);
  EXPECT_EQ(association->newObject, otherCopy);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

namespace {
// A decomposition-graph object that remembers the cell it was last given.
class RecordingGraphObject : public KyrSubdGraphObject {
 public:
  // Keeps the last cell received, which lets the test check the link from the graph object back to
  // the edge as well as the one from the edge to the graph object.
  void SetCell(KyrVqCell* cell) override {
    cell_ = cell;
    ++calls_;
  }
  KyrVqCell* cell_ = nullptr;
  int calls_ = 0;
};
}  // namespace

// The graph object of a copied edge goes to the copy with its orientation (an orientation out of
// range becomes undetermined); the source keeps none. An edge shared or taken over keeps its own.
TEST_F(KyrVqDuplicateCellsTest, FrozenEdgeCopy_TakesTheGraphObjectOver) {
  struct Row {
    const char* name;
    bool touched;
    bool frozen;
    int orientation;
    int expected;
  };
  // Orientations 1, -1 and 0 pass through unchanged, while 5 arrives on the copy as 2. The last
  // two rows make no copy, so the edge must still hold its graph object with the orientation it
  // was linked with.
  const Row rows[] = {{"copied, orientation 1", true, true, 1, 1},
                      {"copied, orientation -1", true, true, -1, -1},
                      {"copied, orientation 0", true, true, 0, 0},
                      {"copied, orientation out of range", true, true, 5, 2},
                      {"taken over", true, false, -1, -1},
                      {"shared", false, true, 1, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqEdge* edge = NewEdge();
    RecordingGraphObject graph;
    edge->LinkGraphObject(&graph, row.orientation);
    Mark(edge, row.touched, row.frozen);
    Manager manager(target_, nullptr, Manager::kModelKind, edge, 2, 0);
    KyrVqTopology* answer = edge->duplicate(target_, nullptr, &manager);
    ASSERT_NE(answer, nullptr);
    KyrVqEdge* holder = answer->CastToEdge();
    ASSERT_NE(holder, nullptr);
    // A copy is expected only when both marks are set: the taken over row (true, false) and the
    // shared row (false, true) both give false, so the holder must be the edge itself.
    EXPECT_EQ(holder != edge, row.touched && row.frozen);
    EXPECT_EQ(holder->GetGraphObject(), &graph);
    EXPECT_EQ(holder->GetOriVsGraphObject(), row.expected);
    EXPECT_EQ(graph.cell_, holder);
    if (holder != edge) {
      EXPECT_EQ(edge->GetGraphObject(), nullptr);
    }
    // The graph object is a local of this iteration while the edge outlives it, so the link is cut
    // before the scope ends. It is cut on the holder because a copy has taken the link from the
    // source.
    holder->UnlinkGraphObject(nullptr);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The counterpart of the frozen copy: an edge taken over is itself modified, so the copy of its
// frozen end vertex replaces the old one in the same edge, while the untouched start stays.
TEST_F(KyrVqDuplicateCellsTest, TouchedEdgeInPlace_TakesTheCopiesOfItsFrozenVertices) {
  KyrVqEdge* edge = NewEdge();
  KyrVqVertex *start = nullptr, *end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  Mark(end, true, true);
  Mark(edge, true, false);
  Manager manager(target_, nullptr, Manager::kModelKind, edge, 2, 0);
  EXPECT_EQ(edge->duplicate(target_, nullptr, &manager), edge);
  KyrVqVertex *newStart = nullptr, *newEnd = nullptr;
  edge->GetVerticesImpl(&newStart, &newEnd);
  EXPECT_EQ(newStart, start);
  EXPECT_NE(newEnd, end);
  ASSERT_NE(newEnd, nullptr);
  EXPECT_EQ(newEnd->GetPoint(), end->GetPoint());
  EXPECT_TRUE(edge->IsTouched());
}

TEST_F(KyrVqDuplicateCellsTest, ClosedFrozenEdge_BothEndsTakeTheSameVertexCopy) {
  // Assembled by hand because the case needs one vertex at both ends.
  KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqVertex* vertex = NewVertex();
  edge->SetCurve(curve_, 1);
  edge->SetStartVertex(vertex, 1);
  edge->SetEndVertex(vertex, 1);
  Mark(vertex, true, true);
  Mark(edge, true, true);
  Manager manager(target_, nullptr, Manager::kModelKind, edge, 2, 0);
  KyrVqEdge* copy = edge->duplicate(target_, nullptr, &manager)->CastToEdge();
  KyrVqVertex *start = nullptr, *end = nullptr;
  copy->GetVerticesImpl(&start, &end);
  EXPECT_NE(start, vertex);
  // The vertex is met twice, and its first copy clears its touched mark. Without a smart
  // duplicator a second independent request would answer the source vertex, leaving the copy open
  // between two vertices, so the first copy has to be reused for the other end.
  EXPECT_EQ(start, end);
}

TEST_F(KyrVqDuplicateCellsTest, SmartCopyRecorded_IsTheAnswerAndNothingIsMade) {
  KyrVqEdge* edge = NewEdge();
  KyrVqEdge* recorded = NewEdge();
  Mark(edge, true, true);
  KyrVqSmartBodyDuplicator* smart = Smart(true);
  // Recorded beforehand, so the lookup must win over the marks: a touched frozen edge would
  // otherwise be copied.
  smart->LogDuplication(edge, recorded);
  Manager manager(target_, smart, Manager::kModelKind, edge, 2, 0);
  const int objectsBefore = factory_.Size();
  EXPECT_EQ(edge->duplicate(target_, smart, &manager), recorded);
  EXPECT_EQ(factory_.Size(), objectsBefore);
  // The source keeps its mark here, unlike after a real copy, because the recorded answer is
  // returned without treating the edge.
  EXPECT_TRUE(edge->IsTouched());
}

TEST_F(KyrVqDuplicateCellsTest, MissingTargetOrManager_IsReportedAndNull) {
  KyrVqEdge* edge = NewEdge();
  KyrVqVertex* vertex = NewVertex();
  Manager manager(target_, nullptr, Manager::kModelKind, edge, 2, 0);
  EXPECT_EQ(edge->duplicate(nullptr, nullptr, &manager), nullptr);
  EXPECT_EQ(edge->duplicate(target_, nullptr, nullptr), nullptr);
  EXPECT_EQ(vertex->duplicate(nullptr, nullptr, &manager), nullptr);
  EXPECT_EQ(vertex->duplicate(target_, nullptr, nullptr), nullptr);
  // One report for each of the four calls above, which leave out one required argument at a time.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
}

TEST_F(KyrVqDuplicateCellsTest, FrozenVertex_FrozenMacroPointRemadeModifiableOneShared) {
  for (const bool pointFrozen : {false, true}) {
    KyrVqVertex* vertex = NewVertex();
    auto* point = static_cast<KyrMacroPoint*>(vertex->GetPoint());
    if (pointFrozen) point->SetStateBits(KyrOrxObject::kFrozen1);
    Mark(vertex, true, true);
    Manager manager(target_, nullptr, Manager::kModelKind, vertex, 2, 0);
    KyrVqVertex* copy = vertex->duplicate(target_, nullptr, &manager)->CastToVertex();
    ASSERT_NE(copy, vertex);
    auto* copyPoint = dynamic_cast<KyrMacroPoint*>(copy->GetPoint());
    ASSERT_NE(copyPoint, nullptr) << pointFrozen;
    // The vertex is copied in both passes; only the state of its point varies. With pointFrozen
    // false the copy holds the same macro point, with true it holds another one.
    EXPECT_EQ(copyPoint != point, pointFrozen);
    EXPECT_EQ(copyPoint->GetPoints().Size(), 1);
    // Indices start at 1. A remade macro point is a new container around the same underlying
    // point, so that point is compared by pointer.
    EXPECT_EQ(copyPoint->GetPoint(1), point->GetPoint(1));
  }
}

// A volume's copy takes the source's touched mark only from a smart duplicator that transfers
// touched marks, under a configuration at or above the smart-touch level; the source loses its
// mark in every case.
TEST_F(KyrVqDuplicateCellsTest, VolumeCopy_TouchedOnlyFromATransferringSmartDuplicatorAtItsLevel) {
  struct Row {
    const char* name;
    int level;  // -1: no configuration
    bool transfer;
    bool touched;
  };
  const int level = KyrOrxVersionLevel_SmartTouchManagement;
  for (const Row& row : {Row{"at the level, transferring", level, true, true},
                         Row{"at the level, not transferring", level, false, false},
                         Row{"below the level, transferring", level - 1, true, false},
                         Row{"no configuration, transferring", -1, true, false}}) {
    SCOPED_TRACE(row.name);
    KyrSoftwareConfiguration* configuration =
        row.level < 0 ? nullptr : new KyrSoftwareConfiguration(row.level);
    KyrTopData data(configuration);
    // Gives up the test's own reference; from here on the configuration lives by what the data
    // holds, and the data is used by the duplicator below.
    if (configuration) configuration->Release();
    // Built directly rather than through Smart because the duplicator needs the data carrying this
    // row's configuration.
    auto* smart = new KyrVqSmartBodyDuplicator(&factory_, nullptr, target_, data);
    smart->TransferTouch(row.transfer);
    KyrVqVolume* source = target_->CreateVolumeInContainer();
    ASSERT_NE(source, nullptr);
    source->SetTouched(true);
    // The volume is duplicated without a manager, which an edge or a vertex would report and
    // answer with null.
    KyrVqTopology* result = source->duplicate(target_, smart, nullptr);
    KyrVqCell* copy = result ? result->CastToCell() : nullptr;
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->IsTouched(), row.touched);
    EXPECT_FALSE(source->IsTouched());
    smart->Release();
  }
}

// An edge or a vertex makes its dynamic object once: asked again, it reports and keeps the one
// it has.
TEST(KyrVqCellDynObject, CreatedTwice_TheSecondIsReportedAndTheFirstKept) {
  // Declared before the brep that is built on it, so it is destroyed after it.
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
  for (KyrVqCell* cell : {static_cast<KyrVqCell*>(edge), static_cast<KyrVqCell*>(vertex)}) {
    // Reset for each cell, so that the counts of 0 and then 1 belong to this cell alone and the
    // edge's report is not added to the vertex's.
    KyrOrxnullHooks::Reset();
    cell->CreateDynObject();
    const KyrOrxDynObject* first = cell->GetDynObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    cell->CreateDynObject();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    EXPECT_EQ(cell->GetDynObject(), first);
  }
}

}  // namespace
