// Merge of two model cells: two vertices, an edge that only a confusion limit ties to the absorbed
// vertex, an edge left on a vertex an earlier merge absorbed, two edges on one curve, the refusals
// of the vertex merge, a face that does not merge, the journal items of a running session, and the
// vertex's boolean cleaner.

#include <gtest/gtest.h>

#include "model/cells/KyrVqCellMergeFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVq_FREEZE.h"

namespace {
using KyrTestModel::CodeOf;
using KyrTestModel::SubdCodeOf;
}  // namespace

TEST_F(KyrVqCellMergeTest, Vertices_TheKeptTakesEndsPointsAndOccurrences) {
  KyrVqEdge* keptEdge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* absorbedEdge = brep_.Edge(KyrMathPoint(0, 0, 2), KyrMathPoint(0, 1, 0));
  KyrVqVertex* kept = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* absorbed = Hold(brep_.Vertex(KyrMathPoint(0, 0, 2)));
  auto* occurrence = Keep(new KyrSubdVertexInFace(nullptr));
  absorbed->LinkOccurence(occurrence);
  const int keptPoints = PointsOf(kept);

  kept->Merge(absorbed, configuration_);

  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  absorbedEdge->GetVerticesImpl(&start, &end);
  EXPECT_EQ(start, kept);
  keptEdge->GetVerticesImpl(&start, &end);
  EXPECT_EQ(start, kept);
  EXPECT_EQ(occurrence->GetVqVertex(), kept);
  EXPECT_EQ(kept->GetSubdVerticesCount(), 1);
  EXPECT_EQ(absorbed->GetSubdVerticesCount(), 0);
  // The point of the absorbed edge's end now belongs to the kept vertex's point.
  EXPECT_EQ(PointsOf(kept), keptPoints + 1);
  EXPECT_GE(static_cast<KyrMacroPoint*>(kept->GetPoint())
                ->Locate(static_cast<KyrPoint*>(absorbedEdge->GetStartPointOnEdgeCurve())),
            1);
  EXPECT_TRUE(absorbed->IsBeingRemoved());
  EXPECT_FALSE(kept->IsBeingRemoved());
}

// The absorbed vertex leaves its factory and lets go of its point: only the factory's reference
// and the test's are left on it.
TEST_F(KyrVqCellMergeTest, Vertices_TheAbsorbedVertexLetsGoOfItsPoint) {
  KyrVqVertex* kept = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* absorbed = brep_.Vertex(KyrMathPoint(0, 0, 4));
  KyrPoint* point = absorbed->GetPoint();
  ASSERT_NE(point, nullptr);
  point->AddRef();
  kept->Merge(absorbed, configuration_);
  EXPECT_EQ(point->Release(), 1u);
}

TEST_F(KyrVqCellMergeTest, Vertices_AFrozenAbsorbedVertexStaysInItsFactory) {
  KyrVqVertex* kept = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* absorbed = Hold(brep_.Vertex(KyrMathPoint(2, 0, 0)));
  absorbed->SetStateBits(KyrOrxObject::kFrozen1);
  kept->Merge(absorbed, configuration_);
  EXPECT_FALSE(absorbed->IsBeingRemoved());
  absorbed->ClearStateBits(KyrOrxObject::kFrozen1);
}

TEST_F(KyrVqCellMergeTest, Vertices_RefusalsOfTheMerge) {
  KyrVqVertex* kept = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* other = brep_.Vertex(KyrMathPoint(3, 0, 0));
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(4, 0, 0), KyrMathPoint(5, 0, 0));
  EXPECT_EQ(CodeOf([&] { kept->Merge(edge, configuration_); }), 0x20009);
  EXPECT_EQ(SubdCodeOf([&] { kept->Merge(kept, configuration_); }), 0x2000du);
  kept->SetStateBits(KyrOrxObject::kFrozen2);
  EXPECT_EQ(CodeOf([&] { kept->Merge(other, configuration_); }), 0x20009);
  kept->ClearStateBits(KyrOrxObject::kFrozen2);
  // A null absorbed cell is no merge at all.
  kept->Merge(nullptr, configuration_);
  EXPECT_FALSE(other->IsBeingRemoved());
}

// A vertex whose point is a plain point, not a macro point, cannot keep the points of another:
// it refuses to be the kept vertex of a merge, and the other vertex stays.
TEST_F(KyrVqCellMergeTest, Vertices_APlainPointCannotBeTheKeptVertex) {
  KyrVqVertex* kept = brep_.Vertex(KyrMathPoint(0, 7, 0));
  KyrVqVertex* other = brep_.Vertex(KyrMathPoint(1, 7, 0));
  kept->SetPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 7, 0)), 1);
  EXPECT_EQ(CodeOf([&] { kept->Merge(other, configuration_); }), 0x20009);
  EXPECT_FALSE(other->IsBeingRemoved());
}

TEST_F(KyrVqCellMergeTest, Faces_DoNotMerge) {
  auto cube = brep_.MakeUnitCube();
  EXPECT_EQ(CodeOf([&] { cube[0]->Merge(cube[1], configuration_); }), 0x20002);
}

// Whose intersection vertex the confusion limit at the edge's end stands for when the merge
// begins: the absorbed vertex's (it moves with the merge) or the kept vertex's (the engine moved
// it there before).
struct UnlinkedEdgeRow {
  const char* name;
  bool limitOfTheKept;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const UnlinkedEdgeRow& row, std::ostream* os) { *os << row.name; }

class KyrVqCellMergeUnlinkedEdge : public KyrVqCellMergeTest,
                                   public ::testing::WithParamInterface<UnlinkedEdgeRow> {};

// An edge that took the absorbed vertex as its end while its body kept no upward links gives that
// vertex no link to it, and its engine end is a confusion limit, not an occurrence of the vertex:
// neither the upward links nor the absorbed occurrences reach it. The merge still moves it to the
// kept vertex, so that it never names a vertex gone from its factory.
TEST_P(KyrVqCellMergeUnlinkedEdge, Vertices_AnEdgeReachedOnlyThroughItsLimitTakesTheKept) {
  KyrVqVertex* kept = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* absorbed = Hold(brep_.Vertex(KyrMathPoint(0, 0, 2)));
  KyrVqVertex* far = brep_.Vertex(KyrMathPoint(5, 0, 0));
  KyrVqEdge* edge = brep_.Body()->CreateEdgeInContainer();
  ASSERT_NE(edge, nullptr);
  edge->SetUpwardLinksComputedForBody(nullptr);
  edge->SetStartVertex(far, 1);
  edge->SetEndVertex(absorbed, 1);
  ASSERT_EQ(absorbed->GetNumberOfUpwardLinks(-1), 0) << "the fixture needs an edge unlinked";

  auto* confused = Keep(new KyrSubdConfusedEdge());
  auto* limit = new KyrSubdConfusionLimitVertex();
  confused->LinkEnd(limit);
  edge->LinkOccurence(confused);
  auto* iv = Keep(new KyrSubdIntersectionVertex());
  iv->SetConfusionLimit(2, limit);
  (GetParam().limitOfTheKept ? kept : absorbed)->LinkOccurence(iv);

  kept->Merge(absorbed, configuration_);

  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  EXPECT_EQ(start, far);
  EXPECT_EQ(end, kept);
  EXPECT_EQ(iv->GetVqVertex(), kept);
  EXPECT_TRUE(absorbed->IsBeingRemoved());

  iv->UnlinkConfusionLimit(2);
  confused->SetEnd(nullptr);
  limit->SetEdge(nullptr);
  KyrSubdOccurence* collected = limit;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, KyrVqCellMergeUnlinkedEdge,
    ::testing::Values(UnlinkedEdgeRow{"OfTheAbsorbedVertex", false},
                      UnlinkedEdgeRow{"OfTheKeptVertex", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The end at which the confusion limit stands for the absorbed vertex's intersection vertex
// (the edge's start when the confused edge runs against it, its end otherwise), and whether the
// vertex the edge names there was absorbed before (gone from its factory) or is still there.
struct FormerEndRow {
  const char* name;
  KyrSubdBoolean against;  // the confused edge's orientation against the model edge
  bool gone;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const FormerEndRow& row, std::ostream* os) { *os << row.name; }

class KyrVqCellMergeFormerEnd : public KyrVqCellMergeTest,
                                public ::testing::WithParamInterface<FormerEndRow> {};

// An edge made where no upward links are kept names at one end a vertex `former`; the confusion
// limit at that end then comes to stand for an intersection vertex of the absorbed vertex, and
// `former` is merged away first: nothing of `former` leads to the edge, which would keep naming
// a vertex gone from its factory. Merging the absorbed vertex, the end of the limit takes the
// kept vertex; a vertex still in its factory stays the edge's end.
TEST_P(KyrVqCellMergeFormerEnd, Vertices_AnEndOnAVertexGoneTakesTheKept) {
  const FormerEndRow& row = GetParam();
  KyrVqVertex* kept = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* absorbed = Hold(brep_.Vertex(KyrMathPoint(0, 0, 2)));
  KyrVqVertex* former = Hold(brep_.Vertex(KyrMathPoint(0, 0, 1)));
  KyrVqVertex* far = brep_.Vertex(KyrMathPoint(5, 0, 0));
  KyrVqEdge* edge = brep_.Body()->CreateEdgeInContainer();
  ASSERT_NE(edge, nullptr);
  edge->SetUpwardLinksComputedForBody(nullptr);
  ASSERT_EQ(edge->GetGeometryOrientation(), 1);
  const bool atStart = row.against == KyrSubdBooleanFalse;
  edge->SetStartVertex(atStart ? former : far, 1);
  edge->SetEndVertex(atStart ? far : former, 1);

  auto* confused = Keep(new KyrSubdConfusedEdge());
  auto* limit = new KyrSubdConfusionLimitVertex();
  confused->LinkEnd(limit);
  confused->SetOriVsClass(row.against);
  edge->LinkOccurence(confused);
  auto* iv = Keep(new KyrSubdIntersectionVertex());
  iv->SetConfusionLimit(2, limit);
  absorbed->LinkOccurence(iv);
  if (row.gone) {
    kept->Merge(former, configuration_);
    ASSERT_TRUE(former->IsBeingRemoved());
  }

  kept->Merge(absorbed, configuration_);

  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  EXPECT_EQ(atStart ? start : end, row.gone ? kept : former);
  EXPECT_EQ(atStart ? end : start, far);
  EXPECT_EQ(iv->GetVqVertex(), kept);
  EXPECT_TRUE(absorbed->IsBeingRemoved());

  iv->UnlinkConfusionLimit(2);
  confused->SetEnd(nullptr);
  limit->SetEdge(nullptr);
  KyrSubdOccurence* collected = limit;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, KyrVqCellMergeFormerEnd,
    ::testing::Values(FormerEndRow{"GoneAtTheEnd", KyrSubdBooleanTrue, true},
                      FormerEndRow{"GoneAtTheStart", KyrSubdBooleanFalse, true},
                      FormerEndRow{"StillInItsFactory", KyrSubdBooleanTrue, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct JunctionRow {
  const char* name;
  int level;  // of "Parallel_TransfertBouchage"
  short kept;
  short absorbed;
  short expected;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const JunctionRow& row, std::ostream* os) { *os << row.name; }

class KyrVqCellMergeJunction : public KyrVqCellMergeTest,
                               public ::testing::WithParamInterface<JunctionRow> {};

TEST_P(KyrVqCellMergeJunction, Edges_OnOneCurveTheKeptTakesOccurrencesAndStatus) {
  const JunctionRow& row = GetParam();
  configuration_->SetOrxLevel("Parallel_TransfertBouchage", row.level);
  KyrVqEdge* kept = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* absorbed = Hold(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0)));
  kept->VqSetJunctionStatus(row.kept);
  absorbed->VqSetJunctionStatus(row.absorbed);
  auto* occurrence = Keep(new KyrSubdIntersectionEdge());
  absorbed->LinkOccurence(occurrence);

  kept->Merge(absorbed, configuration_);

  EXPECT_EQ(occurrence->GetVqEdge(), kept);
  EXPECT_EQ(absorbed->GetOccurences().GetCount(), 0);
  EXPECT_EQ(kept->GetJunctionStatus(), row.expected);
  EXPECT_TRUE(absorbed->IsBeingRemoved());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrVqCellMergeJunction,
    ::testing::Values(
        JunctionRow{"BlockedAtTheLevel", KyrOrxVersionLevel_Parallel_TransfertBouchage, 1, 2, 1},
        JunctionRow{"TakenBelowIt", KyrOrxVersionLevel_Parallel_TransfertBouchage - 1, 1, 2, 2},
        JunctionRow{"TakenWhenKeptIsNotOne", KyrOrxVersionLevel_Parallel_TransfertBouchage, 0, 2,
                    2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqCellMergeTest, Edges_AFrozenKeptEdgeRefusesAndItselfIsAnAbort) {
  KyrVqEdge* kept = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* other = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  EXPECT_EQ(SubdCodeOf([&] { kept->Merge(kept, configuration_); }), 0x2000du);
  kept->SetStateBits(KyrOrxObject::kFrozen1);
  bool refused = false;
  try {
    kept->Merge(other, configuration_);
  } catch (const KyrOrxFrozenObjectError&) {
    refused = true;
  }
  kept->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_TRUE(refused);
  EXPECT_FALSE(other->IsBeingRemoved());
}

struct JournalRow {
  const char* name;
  KyrSubdOperation operation;
  bool frozen;
  std::vector<int> types;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const JournalRow& row, std::ostream* os) { *os << row.name; }

class KyrVqCellMergeJournal : public KyrVqCellMergeTest,
                              public ::testing::WithParamInterface<JournalRow> {};

TEST_P(KyrVqCellMergeJournal, Vertices_ReportedToTheSessionJournal) {
  const JournalRow& row = GetParam();
  KyrVqVertex* kept = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* absorbed = Hold(brep_.Vertex(KyrMathPoint(0, 0, 2)));
  if (row.frozen) absorbed->SetStateBits(KyrOrxObject::kFrozen1);
  auto* journal = new KyrOrxJournalList(configuration_);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration_);
    parameters->_Journal = journal;
    parameters->_VertexReportingMode = 1;
    parameters->_OperationType = row.operation;
    kept->Merge(absorbed, nullptr);
    parameters->_Journal = nullptr;
  });
  std::vector<int> types;
  for (KyrOrxJournal* item = journal->Next(); item; item = journal->Next(item))
    types.push_back(item->GetType());
  EXPECT_EQ(types, row.types);
  absorbed->ClearStateBits(KyrOrxObject::kFrozen1);
  delete journal;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, KyrVqCellMergeJournal,
    ::testing::Values(
        JournalRow{"HealingModifiesAndDeletes", KyrSubdOperationHealing, false,
                   {KyrOrxJournal::Modification, KyrOrxJournal::Deletion}},
        JournalRow{"UnionOnlyDeletes", KyrSubdOperationUnion, false, {KyrOrxJournal::Deletion}},
        JournalRow{"FrozenIsNotDeleted", KyrSubdOperationHealing, true,
                   {KyrOrxJournal::Modification}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the configuration of a merge comes from: the one given, else that of the TRUE session's
// parameters. A merge left without any makes the null report, inside a session or outside, and
// goes on: vertices merge at the default levels, edges make their own report and merge nothing.
// The engine's merges of model vertices give none and rely on the session's.
struct ConfigurationRow {
  const char* name;
  bool inSession;
  bool given;       // the caller hands the configuration
  bool configured;  // the session's parameters hold it
  int reports;
  bool edges;       // two edges merge, not two vertices
  bool merged;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const ConfigurationRow& row, std::ostream* os) { *os << row.name; }

class KyrVqCellMergeConfiguration : public KyrVqCellMergeTest,
                                    public ::testing::WithParamInterface<ConfigurationRow> {};

TEST_P(KyrVqCellMergeConfiguration, CellsMerge_ReportingAMissingConfiguration) {
  const ConfigurationRow& row = GetParam();
  KyrVqCell* kept = nullptr;
  KyrVqCell* absorbed = nullptr;
  KyrSubdOccurence* occurrence = nullptr;
  if (row.edges) {
    kept = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    absorbed = Hold(brep_.Edge(KyrMathPoint(0, 0, 2), KyrMathPoint(1, 0, 2)));
    occurrence = Keep(new KyrSubdIntersectionEdge());
    absorbed->LinkOccurence(occurrence);
  } else {
    kept = brep_.Vertex(KyrMathPoint(0, 0, 0));
    absorbed = Hold(brep_.Vertex(KyrMathPoint(0, 0, 2)));
    occurrence = Keep(new KyrSubdVertexInFace(nullptr));
    absorbed->LinkOccurence(occurrence);
  }
  ASSERT_NE(occurrence, nullptr);
  KyrOrxnullHooks::Reset();
  auto merge = [&] { kept->Merge(absorbed, row.given ? configuration_ : nullptr); };
  if (row.inSession) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      if (row.configured) parameters->SetConfiguration(configuration_);
      merge();
    });
  } else {
    merge();
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.reports);
  EXPECT_EQ(occurrence->GetClass(), row.merged ? kept : absorbed);
  EXPECT_EQ(absorbed->IsBeingRemoved(), row.merged);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, KyrVqCellMergeConfiguration,
    ::testing::Values(ConfigurationRow{"Given", false, true, false, 0, false, true},
                      ConfigurationRow{"TheSessions", true, false, true, 0, false, true},
                      ConfigurationRow{"GivenInASessionWithout", true, true, false, 0, false, true},
                      ConfigurationRow{"NoneInASession", true, false, false, 1, false, true},
                      ConfigurationRow{"NoneOutsideASession", false, false, false, 1, false, true},
                      ConfigurationRow{"EdgesGiven", false, true, false, 0, true, true},
                      ConfigurationRow{"EdgesNoneInASession", true, false, false, 2, true, false},
                      ConfigurationRow{"EdgesNoneOutsideASession", false, false, false, 2, true,
                                       false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CleanerRow {
  const char* name;
  int kind;  // 0 edge curve, 1 intersection edge, 2 lying-on intersection edge
  bool stays;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const CleanerRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexBooleanCleaner : public KyrVqCellMergeTest,
                                  public ::testing::WithParamInterface<CleanerRow> {};

// The cleaner drops the bounding occurrences of intersection edges that do not lie on, and keeps
// those on edge curves and on lying-on intersection edges.
TEST_P(KyrVqVertexBooleanCleaner, KeepsEdgeCurvesAndLyingOnEdges) {
  const CleanerRow& row = GetParam();
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrSubdEdge* edge = nullptr;
  if (row.kind == 0) {
    edge = new KyrSubdEdgeCurve();
  } else {
    auto* intersection = new KyrSubdIntersectionEdge();
    if (row.kind == 2) intersection->SetLyingOnFlag(KyrSubdBooleanTrue);
    edge = intersection;
  }
  auto* bounding = new KyrSubdBoundingVertex();
  edge->LinkStart(bounding);
  vertex->LinkOccurence(bounding);
  ASSERT_EQ(vertex->GetSubdVerticesCount(), 1);

  vertex->KyrSubdBooleanCleaner();

  EXPECT_EQ(vertex->GetSubdVerticesCount(), row.stays ? 1 : 0);
  EXPECT_EQ(bounding->IsContainedInClassOccurences() != 0, row.stays);
  if (row.stays) vertex->RemoveUpwardLink(bounding);
  bounding->SetClass(nullptr);
  bounding->SetEdge(nullptr);
  edge->SetStart(nullptr);
  KyrSubdOccurence* occurrence = bounding;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  occurrence = edge;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

INSTANTIATE_TEST_SUITE_P(Edges, KyrVqVertexBooleanCleaner,
                         ::testing::Values(CleanerRow{"EdgeCurveStays", 0, true},
                                           CleanerRow{"IntersectionEdgeDropped", 1, false},
                                           CleanerRow{"LyingOnIntersectionEdgeStays", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });
