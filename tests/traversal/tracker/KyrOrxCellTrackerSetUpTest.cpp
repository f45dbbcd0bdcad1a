// Set-up of the cell tracker: operator types and strictness, registration of output bodies,
// body services, and the common-cell searches its equivalence search rests on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include <string>
#include <ostream>
#include <algorithm>

#include "KyrEnvironment.h"
#include "KyrOrxCellTrackerTestBodies.h"
#include "KyrOrxJournal.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTestOwedMembers.h"

namespace {

using P = KyrMathPoint;
using Cells = KyrListPtrKyrCell;

constexpr auto& List = KyrOrxCellTrackerTestBodies::List;

unsigned long References(KyrBody* body) {
  const unsigned long count = body->AddRef();
  body->Release();
  return count - 1;
}

class KyrOrxCellTrackerSetUpTest : public KyrOrxCellTrackerFixture {
 protected:
};

TEST_F(KyrOrxCellTrackerSetUpTest, OperatorName_GivesTypeAndStrictness) {
  struct Row {
    const char* name;
    int type;
    int strict;
  } rows[] = {{"DynSolidFillet", 2, 0},  {"TopPrism", 4, 0},         {"DynSolidBoolean", 0, 1},
              {nullptr, 4, 1},           {"DynSolidChamfer", 1, 0},  {"DisconnectShell", 3, 1},
              {"DynSolidBooleanX", 4, 1}};
  for (const Row& row : rows) {
    const KyrString name(row.name ? row.name : "");
    KyrOrxCellTrackerImp tracker(bodies_.Configuration(), KyrOrxJournalMode_Reported,
                                 row.name ? &name : nullptr);
    EXPECT_EQ(tracker.GetOperatorType(), row.type) << (row.name ? row.name : "no name");
    EXPECT_EQ(tracker.IsStrictCorrespRequired(), row.strict) << (row.name ? row.name : "");
  }
  KyrOrxCellTrackerImp plain(bodies_.Configuration());
  EXPECT_EQ(plain.GetOperatorType(), 4);
  EXPECT_EQ(plain.GetJournalMode(), KyrOrxJournalMode_Reported);
  EXPECT_EQ(plain.IsStrictCorrespRequired(), 1);
  EXPECT_EQ(plain.IsMultiDimensionTrack(), 0);
  EXPECT_EQ(plain.IsAllowTrackIfImageAdjFacesNotFaces(), 0);
  EXPECT_EQ(plain.IsAllowTrackVertexByAdjEdges(), 1);
  EXPECT_EQ(KyrOrxCellTrackerImp::KyrCreateCellTracker(nullptr), nullptr);
}

TEST_F(KyrOrxCellTrackerSetUpTest, AddOutputBodyTwice_TakesOneReferenceAndKeepsTheFirstJournal) {
  KyrBody* body = bodies_.Output();
  const unsigned long before = References(body);
  {
    KyrOrxCellTrackerImp tracker(bodies_.Configuration());
    KyrOrxJournalList other(bodies_.Configuration());
    tracker.AddOutputBody(body, &bodies_.Journal());
    tracker.AddOutputBody(body, &other);
    tracker.AddOutputBody(nullptr, &other);
    EXPECT_EQ(References(body), before + 1);
    EXPECT_EQ(tracker.GetOutputBodies().Size(), 1);
    // The first journal stays the one asked.
    bodies_.Report(KyrOrxJournal::Modification, {bodies_.Face(0, 0)}, {bodies_.Face(1, 0)});
    Cells images;
    tracker.GetImage(bodies_.Face(0, 0), bodies_.Input(), body, images);
    EXPECT_EQ(images, List({bodies_.Face(1, 0)}));
  }
  EXPECT_EQ(References(body), before);
}

// A reused tracker answers from the journal registered last, not from what it read before.
TEST_F(KyrOrxCellTrackerSetUpTest, ClearOutputData_ForgetsTheAnswersOfTheReleasedJournal) {
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  tracker.AddOutputBody(bodies_.Output(), &bodies_.Journal());
  bodies_.Report(KyrOrxJournal::Modification, {bodies_.Face(0, 0)}, {bodies_.Face(1, 0)});
  Cells images;
  tracker.GetImage(bodies_.Face(0, 0), bodies_.Input(), bodies_.Output(), images);
  ASSERT_EQ(images, List({bodies_.Face(1, 0)}));
  tracker.ClearOutputData();
  EXPECT_EQ(tracker.GetOutputBodies().Size(), 0);
  EXPECT_FALSE(tracker.IsCellReferencedInJournal(bodies_.Face(0, 0), KyrOrxJournalForward));
  KyrOrxJournalList second(bodies_.Configuration());
  KyrListPtrKyrIOrxObject from, to;
  from.Append(bodies_.Face(0, 0));
  to.Append(bodies_.Face(1, 1));
  second.ReportUnspecModify(from, to);
  tracker.AddOutputBody(bodies_.Output(), &second);
  tracker.GetImage(bodies_.Face(0, 0), bodies_.Input(), bodies_.Output(), images);
  EXPECT_EQ(images, List({bodies_.Face(1, 1)}));
}

// A journal of nested lists is packed once at registration; a body registered without journal
// keeps its place, so that the second body reads its own packed list.
TEST_F(KyrOrxCellTrackerSetUpTest, NestedJournal_IsPackedForItsOwnBody) {
  KyrOrxJournalList outer(bodies_.Configuration());
  auto* nested = new KyrOrxJournalList(bodies_.Configuration());
  KyrListPtrKyrIOrxObject from, to;
  from.Append(bodies_.Face(0, 3));
  to.Append(bodies_.Face(1, 3));
  nested->ReportUnspecModify(from, to);
  outer.InsertJournal(nested);
  ASSERT_FALSE(outer.IsTassed());
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  tracker.AddOutputBody(bodies_.SharingInput(), nullptr);
  tracker.AddOutputBody(bodies_.Output(), &outer);
  Cells images, sources;
  EXPECT_EQ(tracker.GetImage(bodies_.Face(0, 3), bodies_.Input(), bodies_.Output(), images), 0);
  EXPECT_EQ(images, List({bodies_.Face(1, 3)}));
  EXPECT_FALSE(outer.IsTassed());  // the registered journal stays as its operator made it
  tracker.SetUseTassedJournal(0);
  EXPECT_EQ(tracker.GetSource(bodies_.Face(1, 3), bodies_.Input(), bodies_.Output(), sources), 0);
  EXPECT_EQ(sources, List({bodies_.Face(0, 3)}));
}

TEST_F(KyrOrxCellTrackerSetUpTest, BodyServices) {
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  KyrGeoFactory factory;
  KyrTestBrep empty(factory);
  KyrTestBrep mixed(factory);
  mixed.MakeClosedCube();
  mixed.MakeWire();
  EXPECT_EQ(tracker.GetDimBody(empty.BodyItf()), 0);
  EXPECT_EQ(tracker.GetDimBody(mixed.BodyItf()), 3);
  EXPECT_EQ(tracker.GetDimBody(nullptr), -1);
  KyrCellHashTable* first = nullptr;
  KyrCellHashTable* second = nullptr;
  ASSERT_EQ(tracker.GetStoredCellsOfBody(bodies_.Input(), first), 0);
  ASSERT_EQ(tracker.GetStoredCellsOfBody(bodies_.Input(), second), 0);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->Size(), 8 + 12 + 6 + 1);
  EXPECT_TRUE(tracker.IsCellBelongToBody(bodies_.Face(0, 1), bodies_.Input()));
  // A table handed in becomes the body's stored cells (twice the same table keeps it).
  auto* target = new KyrCellHashTable(4);
  target->Insert(bodies_.Face(1, 1));
  tracker.SetTargetHashTableAndTargetBody(bodies_.Output(), target);
  tracker.SetTargetHashTableAndTargetBody(bodies_.Output(), target);
  EXPECT_TRUE(tracker.IsCellBelongToBody(bodies_.Face(1, 1), bodies_.Output()));
  EXPECT_FALSE(tracker.IsCellBelongToBody(bodies_.Face(1, 2), bodies_.Output()));
  EXPECT_FALSE(tracker.IsCellBelongToBody(bodies_.Face(1, 1), bodies_.Input()));
  // A missing cell is reported and belongs to nothing.
  const long reports = KyrOrxnullHooks::Count();
  EXPECT_FALSE(tracker.IsCellBelongToBody(nullptr, bodies_.Input()));
  EXPECT_GT(KyrOrxnullHooks::Count(), reports);
}

TEST_F(KyrOrxCellTrackerSetUpTest, HiddenSeamOption_StoresOnlyTheFacesOfASolid) {
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  tracker.AddOutputBody(bodies_.Output(), &bodies_.Journal());
  tracker.SetSpecialOptionForHSManager(1);
  KyrCellHashTable* cells = nullptr;
  ASSERT_EQ(tracker.GetStoredCellsOfBody(bodies_.Output(), cells), 0);
  EXPECT_EQ(cells->Size(), 6);
  KyrCell* edge = bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0));
  EXPECT_FALSE(tracker.IsCellBelongToBody(edge, bodies_.Output()));
  tracker.SetCheckIfCellIsSmartInOutputBody(bodies_.Output(), 1);
  EXPECT_FALSE(tracker.IsCellBelongToBody(edge, bodies_.Output()));
  // The adjacency of an edge in the hidden-seam variant is its two faces.
  ASSERT_EQ(tracker.ComputeAdjacentCellListForHS(edge, bodies_.Output(), 1), 0);
  EXPECT_EQ(tracker.GetAdjacentCells().Size(), 2);
  // The faces are kept for the edge in the table of its body, and serve its end vertex.
  KyrOrxHashTableWithAssoc* table = tracker.GetHashTabOfEdgesWithItsIncidentFaces(bodies_.Output());
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->Locate(edge));
  EXPECT_EQ(static_cast<KyrListPtrKyrCell*>(table->LocateAssoc(edge))->Size(), 2);
  EXPECT_EQ(tracker.GetHashTabOfEdgesWithItsIncidentFaces(bodies_.Input()), nullptr);
  ASSERT_EQ(tracker.ComputeAdjacentCellListForHS(bodies_.Vertex(1, P(0, 0, 0)), bodies_.Output(), 1),
            0);
  EXPECT_EQ(tracker.GetAdjacentEdges().Size(), 3);
  EXPECT_EQ(tracker.GetAdjacentCells().Size(), 3);
  EXPECT_EQ(table->Size(), 3);
}

// The hidden-seam adjacency with faces that the caller stored for an edge of the output cube:
// with the table filled in part, a list of two faces or more answers as it stands and a list of
// one face is computed again; with the table filled whole, the stored faces come first and the
// edge's own faces join them. Faces: 0 z = 0, 1 z = 1, 2 y = 0 (the edge (0,0,0)-(1,0,0) bounds
// 0 and 2, the corner (0,0,0) bounds 0, 2 and 4).
struct HiddenSeamRow {
  const char* name;
  bool vertex;         // the corner, else the edge
  bool partial;        // SetPartialHashTabEdgesWithItsIncidFacesComputed
  unsigned char useTables;
  std::vector<int> stored;    // the faces stored for the edge beforehand (none: no entry)
  std::vector<int> adjacent;  // the faces of the adjacency, in order (sorted for the corner)
  std::vector<int> kept;      // the faces the table holds for the edge afterwards
};
void PrintTo(const HiddenSeamRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxCellTrackerHiddenSeamTest : public KyrOrxCellTrackerFixture,
                                        public ::testing::WithParamInterface<HiddenSeamRow> {};

TEST_P(KyrOrxCellTrackerHiddenSeamTest, StoredFacesAndThePartialTable) {
  const HiddenSeamRow& row = GetParam();
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  tracker.AddOutputBody(bodies_.Output(), &bodies_.Journal());
  tracker.SetSpecialOptionForHSManager(1);
  tracker.SetPartialHashTabEdgesWithItsIncidFacesComputed(row.partial ? 1 : 0);
  KyrOrxHashTableWithAssoc* table = tracker.GetHashTabOfEdgesWithItsIncidentFaces(bodies_.Output());
  ASSERT_NE(table, nullptr);
  KyrCell* edge = bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0));
  if (!row.stored.empty()) {
    auto* faces = new Cells();
    for (int f : row.stored) faces->Append(bodies_.Face(1, f));
    table->Insert(edge, faces);
  }
  KyrCell* cell = row.vertex ? bodies_.Vertex(1, P(0, 0, 0)) : edge;
  ASSERT_EQ(tracker.ComputeAdjacentCellListForHS(cell, bodies_.Output(), row.useTables), 0);
  auto faceNumbers = [&](const Cells& cells) {
    std::vector<int> numbers;
    for (KyrCell* face : cells)
      for (int f = 0; f < 6; ++f)
        if (bodies_.Face(1, f) == face) numbers.push_back(f);
    return numbers;
  };
  std::vector<int> adjacent = faceNumbers(tracker.GetAdjacentCells());
  EXPECT_EQ(static_cast<int>(adjacent.size()), tracker.GetAdjacentCells().Size());
  if (row.vertex) {
    std::sort(adjacent.begin(), adjacent.end());
    EXPECT_EQ(tracker.GetAdjacentEdges().Size(), 3);
  }
  EXPECT_EQ(adjacent, row.adjacent);
  const auto* kept = static_cast<const Cells*>(table->Locate(edge) ? table->LocateAssoc(edge)
                                                                   : nullptr);
  std::vector<int> keptNumbers = kept ? faceNumbers(*kept) : std::vector<int>();
  if (row.vertex) std::sort(keptNumbers.begin(), keptNumbers.end());
  EXPECT_EQ(keptNumbers, row.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, KyrOrxCellTrackerHiddenSeamTest,
    ::testing::Values(
        HiddenSeamRow{"EdgeWholeTableOneStored", false, false, 1, {2}, {2, 0}, {2, 0}},
        HiddenSeamRow{"EdgeWholeTableForeignStored", false, false, 1, {1}, {1, 0, 2}, {1, 0, 2}},
        HiddenSeamRow{"EdgePartialTableTwoStored", false, true, 1, {1, 2}, {1, 2}, {1, 2}},
        HiddenSeamRow{"EdgePartialTableOneStored", false, true, 1, {1}, {0, 2}, {0, 2}},
        HiddenSeamRow{"EdgeNothingStored", false, true, 1, {}, {0, 2}, {0, 2}},
        HiddenSeamRow{"CornerWholeTableForeignStored", true, false, 1, {1}, {0, 1, 2, 4}, {1}},
        HiddenSeamRow{"CornerPartialTableOneStored", true, true, 1, {1}, {0, 2, 4}, {0, 2}},
        HiddenSeamRow{"CornerWithoutTables", true, true, 0, {1}, {}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Beside a body's stored cells, the smart-cell table answers for vertices and edges only, and
// only while its switch is on. The table is the input's cells, taken before the hidden-seam
// option; the output's stored cells are then its faces only.
TEST_F(KyrOrxCellTrackerSetUpTest, SmartCellTable_AnswersForEdgesAndVerticesWhileSwitchedOn) {
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  tracker.AddOutputBody(bodies_.Output(), &bodies_.Journal());
  tracker.SetCheckIfCellIsSmartInOutputBody(bodies_.Input(), 1);
  tracker.SetSpecialOptionForHSManager(1);
  struct Row {
    const char* name;
    KyrCell* cell;
    unsigned char smartOn;
    unsigned char smartOff;
  };
  const Row rows[] = {
      {"InputEdge", bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0)), 1, 0},
      {"InputVertex", bodies_.Vertex(0, P(0, 0, 0)), 1, 0},
      {"InputFaceNotAsked", bodies_.Face(0, 2), 0, 0},
      {"OutputFace", bodies_.Face(1, 2), 1, 1},
      {"OutputEdge", bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0)), 0, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(tracker.IsCellBelongToBody(row.cell, bodies_.Output()), row.smartOn) << row.name;
  }
  tracker.SetCheckIfCellIsSmartInOutputBody(bodies_.Input(), 0);
  for (const Row& row : rows) {
    EXPECT_EQ(tracker.IsCellBelongToBody(row.cell, bodies_.Output()), row.smartOff) << row.name;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrOrxCellTrackerSetUpTest, KeepOnlySameDimension_KeepsTheCollectionsParallel) {
  KyrCell* a = bodies_.Face(0, 0);
  KyrCell* b = bodies_.Face(0, 1);
  KyrCell* e = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  Cells cells = List({a, e, b});
  KyrRawCollint ints;
  KyrRawCollKyrLONG32 longs;
  for (int v : {1, 2, 3}) ints.Append(v);
  for (int v : {10, 20, 30}) longs.Append(v);
  KyrOrxCellTrackerImp::KeepOnlySameDimension(a, cells, 1, &ints, &longs);
  EXPECT_EQ(cells, List({a, b}));
  ASSERT_EQ(ints.Size(), 2);
  EXPECT_EQ(ints[2], 3);
  ASSERT_EQ(longs.Size(), 2);
  EXPECT_EQ(longs[2], 30);
}

TEST_F(KyrOrxCellTrackerSetUpTest, Adjacency_OfVerticesEdgesAndFaces) {
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  constexpr int kFailure = static_cast<int>(0x80004005u);
  EXPECT_EQ(tracker.ComputeAdjacentCellList(bodies_.Face(0, 0), bodies_.Input()), kFailure);
  ASSERT_EQ(tracker.ComputeAdjacentCellList(bodies_.Vertex(0, P(0, 0, 0)), bodies_.Input()), 0);
  EXPECT_EQ(tracker.GetAdjacentEdges().Size(), 3);
  EXPECT_EQ(tracker.GetAdjacentCells().Size(), 3);
  Cells incident;
  EXPECT_TRUE(tracker.GetIncidentCellList(bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0)),
                                          bodies_.Input(), incident, 0));
  EXPECT_EQ(incident.Size(), 2);
  EXPECT_FALSE(tracker.GetIncidentCellList(bodies_.Face(0, 0), bodies_.Input(), incident, 0));
  // A corner of the cube: its three edges.
  Cells edges;
  EXPECT_TRUE(
      tracker.GetIncidentCellList(bodies_.Vertex(0, P(0, 0, 0)), bodies_.Input(), edges, 0));
  ASSERT_EQ(edges.Size(), 3);
  for (const P& far : {P(1, 0, 0), P(0, 1, 0), P(0, 0, 1)}) {
    EXPECT_TRUE(edges.Locate(bodies_.Edge(0, P(0, 0, 0), far)));
  }
}

TEST_F(KyrOrxCellTrackerSetUpTest, CommonCells_OfFacesEdgesAndGroups) {
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  constexpr int kFailure = static_cast<int>(0x80004005u);
  KyrCell* bottom = bodies_.Face(0, 0);
  KyrCell* top = bodies_.Face(0, 1);
  KyrCell* front = bodies_.Face(0, 2);
  KyrCell* left = bodies_.Face(0, 4);
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  Cells result;
  EXPECT_EQ(tracker.GetCommonEdgeOfFaces(List({bottom, front}), result), 0);
  EXPECT_EQ(result, List({edge}));
  EXPECT_EQ(tracker.GetCommonEdgeOfFaces(List({bottom, top, front}), result), 0);
  EXPECT_EQ(result.Size(), 0);
  EXPECT_EQ(tracker.GetCommonEdgeOfFaces(List({bottom}), result), 0);
  EXPECT_EQ(result.Size(), 0);
  EXPECT_EQ(tracker.GetCommonEdgeOfFaces(Cells(), result), kFailure);
  // Groups (0, 2, 1): the empty group is skipped, the edges of {bottom, top} meet those of front.
  KyrRawCollint counts;
  for (int c : {0, 2, 1}) counts.Append(c);
  EXPECT_EQ(tracker.GetCommonEdgeOfFaces(List({bottom, top, front}), counts, result), 0);
  EXPECT_EQ(result.Size(), 2);
  EXPECT_TRUE(result.Locate(edge));
  EXPECT_EQ(tracker.GetCommonVertexOfFaces(List({bottom, front, left}), result), 0);
  EXPECT_EQ(result, List({bodies_.Vertex(0, P(0, 0, 0))}));
  EXPECT_EQ(tracker.GetCommonVertexOfFacesAndEdges(List({edge}), result), 0);
  EXPECT_EQ(result.Size(), 2);
  Cells kept = List({top});
  KyrRawCollint single;
  single.Append(2);
  EXPECT_EQ(tracker.GetCommonFaceOfFaces(List({bottom, front}), single, kept), 0);
  EXPECT_EQ(kept, List({top}));
  struct KindRow {
    Cells cells;
    KyrOrxKindOfCellList kind;
  } kinds[] = {{List({bottom, edge, bodies_.Vertex(0, P(0, 0, 0))}), KyrOrxKindAll},
               {List({bottom, top}), KyrOrxKindFaces},
               {List({bodies_.Volume(0)}), KyrOrxKindNone},
               {List({edge, bodies_.Vertex(0, P(0, 0, 0))}), KyrOrxKindEdgesVertices},
               {Cells(), KyrOrxKindNone}};
  for (const KindRow& row : kinds) EXPECT_EQ(KyrOrxCellTrackerImp::GetKindOfCellList(row.cells), row.kind);
}

// The common edges of groups of faces: the body splits the faces into connected groups and each
// group's common edge is appended to what the result held. The sub-list search drops the first
// face that shares an edge with no other face of the list and answers the common edge of the
// rest; when every face shares one it changes nothing.
TEST_F(KyrOrxCellTrackerSetUpTest, CommonEdges_OfGroupsAndOfASubListOfFaces) {
  ForgetOwedMembersMet();
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  constexpr int kFailure = static_cast<int>(0x80004005u);
  KyrCell* bottom = bodies_.Face(0, 0);
  KyrCell* top = bodies_.Face(0, 1);
  KyrCell* front = bodies_.Face(0, 2);
  KyrCell* left = bodies_.Face(0, 4);
  KyrCell* stranger = bodies_.Face(1, 0);  // a face of the other cube
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  struct GroupRow {
    const char* what;
    KyrBody* body;
    Cells faces;
    int answer;
    Cells result;  // after the call, from a result holding the left face
  } groups[] = {
      {"no body", nullptr, List({bottom, front}), kFailure, List({left})},
      {"one face", bodies_.Input(), List({bottom}), 0, List({left})},
      {"two adjacent faces", bodies_.Input(), List({bottom, front}), 0, List({left, edge})},
      {"two opposite faces", bodies_.Input(), List({bottom, top}), 0, List({left})},
      {"three faces of no common edge", bodies_.Input(), List({bottom, front, top}), 0,
       List({left})},
  };
  for (const GroupRow& row : groups) {
    Cells result = List({left});
    EXPECT_EQ(tracker.GetCommonEdgesOfGroupsOfFaces(row.body, row.faces, result), row.answer)
        << row.what;
    EXPECT_EQ(result, row.result) << row.what;
  }
  struct SubListRow {
    const char* what;
    Cells faces;
    int answer;
    Cells facesAfter;
    Cells result;
  } subLists[] = {
      {"every face shares an edge", List({top, bottom, front}), 0, List({top, bottom, front}),
       Cells()},
      {"a stranger first", List({stranger, bottom, front}), 0, List({bottom, front}),
       List({edge})},
      {"a stranger last", List({bottom, front, stranger}), 0, List({bottom, front}), List({edge})},
      {"two faces sharing nothing", List({bottom, top}), 0, List({top}), Cells()},
      {"a null face", List({bottom, nullptr}), kFailure, List({bottom, nullptr}), Cells()},
  };
  for (SubListRow& row : subLists) {
    Cells result;
    EXPECT_EQ(tracker.GetCommonCellsOfSubListOfFaces(row.faces, result), row.answer) << row.what;
    EXPECT_EQ(row.faces, row.facesAfter) << row.what;
    EXPECT_EQ(result, row.result) << row.what;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Candidates are narrowed by the identity of their geometric objects: an edge keeps the edges on
// its curves, a vertex (a macro point of points on the edge curves ending there) the vertices of
// its points and the edges of those curves.
TEST_F(KyrOrxCellTrackerSetUpTest, GeometricNarrowing_ByCurvesAndPoints) {
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  KyrCell* other = bodies_.Edge(0, P(0, 1, 0), P(1, 1, 0));
  KyrCell* corner = bodies_.Vertex(0, P(0, 0, 0));
  Cells candidates = List({other, edge, edge});
  EXPECT_TRUE(tracker.FilterEquivalentCellsByUsingGeometry(edge, candidates));
  EXPECT_EQ(candidates, List({edge}));
  // Edges of the output cube share nothing with the input's: the list stays as it was.
  Cells foreign = List({bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0)), bodies_.Edge(1, P(0, 1, 0), P(1, 1, 0))});
  const Cells before = foreign;
  EXPECT_FALSE(tracker.FilterEquivalentCellsByUsingGeometry(edge, foreign));
  EXPECT_EQ(foreign, before);
  Cells edges = List({other, edge, bodies_.Edge(0, P(0, 0, 0), P(0, 0, 1))});
  EXPECT_TRUE(tracker.FilterEquivalentCellsByUsingGeometry(corner, edges));
  EXPECT_EQ(edges, List({edge, bodies_.Edge(0, P(0, 0, 0), P(0, 0, 1))}));
  Cells vertices = List({bodies_.Vertex(1, P(0, 0, 0)), corner});
  EXPECT_TRUE(tracker.FilterEquivalentCellsByUsingGeometry(corner, vertices));
  EXPECT_EQ(vertices, List({corner}));
  Cells mixed = List({bodies_.Face(0, 0), edge});
  EXPECT_FALSE(tracker.FilterEquivalentCellsByUsingGeometry(edge, mixed));
  // The matching of the older search writes its matches apart and needs two candidates.
  Cells matches = List({other});
  Cells single = List({edge});
  tracker.MatchingByUsingGeometry(edge, single, matches);
  EXPECT_EQ(matches, List({other}));
  Cells pair = List({other, edge});
  tracker.MatchingByUsingGeometry(edge, pair, matches);
  EXPECT_EQ(matches, List({edge}));
  EXPECT_EQ(pair, List({other, edge}));
}

// Faces A, B, C where A and C lie on one plane object: A and C come first, as one group of two,
// then B alone. A null entry is reported and dropped.
TEST_F(KyrOrxCellTrackerSetUpTest, GroupCellsBySupports_GathersTheFacesOfOneSurface) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  const KyrMathVector x(1, 0, 0);
  const KyrMathVector y(0, 1, 0);
  KyrVqFace* a = brep.MakeFace(P(0, 0, 0), x, y, square);
  KyrVqFace* b = brep.MakeFace(P(0, 0, 1), x, y, square);
  KyrVqFace* c = brep.MakeFaceOnPlane(KyrTestBrep::PlaneOf(a), P(0, 0, 0), x, y,
                                      {{{2, 0}, {3, 0}, {3, 1}, {2, 1}}});
  auto itf = [](KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); };
  Cells result;
  KyrRawCollint counts;
  KyrOrxCellTrackerImp::GroupCellsBySupports(List({itf(a), itf(b), nullptr, itf(c)}), result,
                                             counts);
  EXPECT_EQ(result, List({itf(a), itf(c), itf(b)}));
  ASSERT_EQ(counts.Size(), 2);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

class KyrOrxCellTrackerCheckOutputTest : public KyrOrxCellTrackerSetUpTest {
 protected:
  void SetOn() {
    setenv("KyrOrxCellTrackerCheckOutput", "1", 1);
    KyrOrxDebugAvailableHooks::Force(1);
    KyrReadOnceHooks::ForgetAll();
  }
  void TearDown() override {
    unsetenv("KyrOrxCellTrackerCheckOutput");
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrReadOnceHooks::ForgetAll();
    KyrOrxCellTrackerSetUpTest::TearDown();
  }
  // Faces modified one to one, and the edge between faces 0 and 2 reported into another edge
  // than the one those faces share in the output.
  void CrossedEdgeJournal() {
    bodies_.ModifyEveryFace();
    bodies_.Report(KyrOrxJournal::Modification, {bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0))},
                   {bodies_.Edge(1, P(0, 1, 1), P(1, 1, 1))});
  }
};

TEST_F(KyrOrxCellTrackerCheckOutputTest, SwitchOff_AnswersOneAndWritesNothing) {
  CrossedEdgeJournal();
  auto tracker = bodies_.Tracker();
  KyrOrxOutput out;
  KyrListPtrKyrBody inputs;
  inputs.Append(bodies_.Input());
  EXPECT_EQ(tracker->CheckOutput(inputs, out), 1);
  EXPECT_EQ(out.GetText(), "");
}

TEST_F(KyrOrxCellTrackerCheckOutputTest, CellNotAmongTheImagesOfItsSources_FailsOnlyWhenStrict) {
  SetOn();
  CrossedEdgeJournal();
  KyrListPtrKyrBody inputs;
  inputs.Append(bodies_.Input());
  struct Row {
    const char* name;
    int answer;
  } rows[] = {{"DynSolidBoolean", 0}, {"TopPrism", 1}};
  for (const Row& row : rows) {
    auto tracker = bodies_.Tracker(row.name);
    KyrOrxOutput out;
    EXPECT_EQ(tracker->CheckOutput(inputs, out), row.answer) << row.name;
    EXPECT_EQ(out.GetText(), "\n\n");
  }
}

TEST_F(KyrOrxCellTrackerCheckOutputTest, NoInputBody_WritesTheTwoNewlinesAndPasses) {
  SetOn();
  CrossedEdgeJournal();
  auto tracker = bodies_.Tracker("DynSolidBoolean");
  KyrOrxOutput out;
  EXPECT_EQ(tracker->CheckOutput(KyrListPtrKyrBody(), out), 1);
  EXPECT_EQ(out.GetText(), "\n\n");
}

// The face z = 0 of the output comes from the input faces z = 0 and z = 1 by two items: with
// one information number for both the check passes; with two different numbers it fails (the
// operator does not ask strict correspondence, so only the information decides).
TEST_F(KyrOrxCellTrackerCheckOutputTest, SourcesWithTwoInformationNumbers_FailTheCheck) {
  SetOn();
  struct Row {
    const char* name;
    int first;
    int second;
    int answer;
  } rows[] = {{"OneNumber", 3, 3, 1}, {"TwoNumbers", 3, 5, 0}};
  for (const Row& row : rows) {
    KyrOrxCellTrackerTestBodies bodies;
    for (int f = 2; f < 6; ++f) {
      bodies.Report(KyrOrxJournal::Modification, {bodies.Face(0, f)}, {bodies.Face(1, f)});
    }
    bodies.Report(KyrOrxJournal::Modification, {bodies.Face(0, 0)}, {bodies.Face(1, 0)}, row.first);
    bodies.Report(KyrOrxJournal::Modification, {bodies.Face(0, 1)}, {bodies.Face(1, 0)},
                  row.second);
    KyrListPtrKyrBody inputs;
    inputs.Append(bodies.Input());
    auto tracker = bodies.Tracker("TopPrism");
    KyrOrxOutput out;
    EXPECT_EQ(tracker->CheckOutput(inputs, out), row.answer) << row.name;
  }
}

TEST_F(KyrOrxCellTrackerCheckOutputTest, WithoutAnyJournal_ReportsTheMissingInformationTable) {
  SetOn();
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  tracker.AddOutputBody(bodies_.Output(), nullptr);
  KyrOrxOutput out;
  EXPECT_EQ(tracker.CheckOutput(KyrListPtrKyrBody(), out), 0);
  EXPECT_EQ(out.GetText(),
            "\n\n----- Pb Cell Tracker CheckOutput : No Hash Tab Assoc Cells/Infos  -----\n");
}

}  // namespace
