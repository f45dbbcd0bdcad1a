// The tables of the split of a shell by wires: the result queries on a split set up by the test
// (the run stops earlier today), the orientation table and its stream form, the support
// procedures on edge arrays and association tables, and the journal procedures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellHashTableAssocList.h"
#include "HashTableAssocIntList.h"
#include "HashTableAssocList.h"
#include "IntListForOneTopology.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrLayDownOrientationTable.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"
#include "SplitShellByWires_OrientationTable.h"
#include "TableWithAbsolutePositions.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrTopSplitShellByWiresTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    shellA_ = a_.MakeOpenShell();
    shellB_ = b_.MakeOpenShell();
    wire1_ = MakeWire(w1_, {KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)});
    wire2_ = MakeWire(w2_, {KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0)});
  }
  void TearDown() override {
    if (op_) {
      // The rows the test made are the operator's to delete.
      op_->Release();
    }
    configuration_->Release();
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  static KyrVqWire* MakeWire(KyrTestBrep& brep, const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(brep.Edge(points[i], points[i + 1]), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  /// The split of the shell of `a_` by the two wires, with the two open shells as its result
  /// shells: shell A bounded by wire 1 (edges e1, e2) and by the free boundary (edge f), shell B
  /// bounded by both wires (edges e3 and e4) and not by the free boundary.
  void SetUpSplit() {
    KyrListPtrKyrBody list;
    list.Append(w1_.BodyItf());
    list.Append(w2_.BodyItf());
    op_ = static_cast<KyrTopSplitShellByWiresOrx*>(
        KyrCreateSplitShellByWires(&factory_, &data_, list, a_.BodyItf()));
    e1_ = a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    e2_ = a_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    f_ = a_.Edge(KyrMathPoint(1, 0, 1), KyrMathPoint(1, 1, 1));
    e3_ = b_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    e4_ = b_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    op_->GetNewShells().Add(shellA_);
    op_->GetNewShells().Add(shellB_);
    op_->GetBoundingEdgesTable().Add(Row({{e1_, e2_}, {}, {f_}}));
    op_->GetBoundingEdgesTable().Add(Row({{e3_}, {e4_}, {}}));
    op_->GetNewShellEdges().Add(Edges({e1_}));
    op_->GetNewShellEdges().Add(Edges({e3_, e4_}));
  }
  static KyrSubdArrayVqEdgeP* Edges(const std::vector<KyrVqEdge*>& edges) {
    auto* array = new KyrSubdArrayVqEdgeP(0);
    for (KyrVqEdge* edge : edges) array->Add(edge);
    return array;
  }
  // One row of the bounding-edges table: an empty vector is a missing entry.
  static KyrSubdArrayArrayVqEdgePP* Row(const std::vector<std::vector<KyrVqEdge*>>& entries) {
    auto* row = new KyrSubdArrayArrayVqEdgePP(0);
    for (const auto& entry : entries) row->Add(entry.empty() ? nullptr : Edges(entry));
    return row;
  }
  static KyrEdge* Pub(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }
  static KyrShell* Pub(KyrVqShell* shell) { return static_cast<KyrShell*>(shell->GetInterface()); }
  static KyrWire* Pub(KyrVqWire* wire) { return static_cast<KyrWire*>(wire->GetInterface()); }

  /// A table entry of `codes` (the last one the flag) for `shell`.
  static IntListForOneTopology* Entry(KyrVqShell* shell, const std::vector<int>& codes) {
    auto* entry = new IntListForOneTopology(static_cast<int>(codes.size()));
    for (size_t k = 0; k < codes.size(); ++k) entry->Set(static_cast<int>(k), codes[k]);
    entry->SetTopology(Pub(shell));
    return entry;
  }
  /// Every edge of the loops of the faces of `shell`, numbered from `first` on.
  static int Number(KyrVqShell* shell, KyrHashTableWithIntAssoc& positions, int first) {
    for (int f = 1; f <= shell->GetNbFaces(); ++f)
      for (KyrVqLoop* loop : KyrTestBrep::Loops(shell->GetFaceImpl(f)))
        for (int e = 1; e <= loop->GetNbCellUses(); ++e)
          positions.Insert(loop->GetCellImpl(e), first++);
    return first;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_}, b_{factory_}, w1_{factory_}, w2_{factory_};
  KyrVqShell* shellA_ = nullptr;
  KyrVqShell* shellB_ = nullptr;
  KyrVqWire* wire1_ = nullptr;
  KyrVqWire* wire2_ = nullptr;
  KyrVqEdge *e1_ = nullptr, *e2_ = nullptr, *e3_ = nullptr, *e4_ = nullptr, *f_ = nullptr;
  KyrTopSplitShellByWiresOrx* op_ = nullptr;
};

// ---- result queries ----------------------------------------------------------------------------

// One body per result shell, made once: every query answers the same body for the same shell.
TEST_F(KyrTopSplitShellByWiresTablesTest, ResultBodies_OneBodyPerShellMadeOnce) {
  SetUpSplit();
  KyrListPtrKyrBody bodies;
  KyrListPtrOrxVoidP edgeLists;
  op_->GetResultBodies(bodies, &edgeLists);
  ASSERT_EQ(bodies.Size(), 2);
  ASSERT_EQ(edgeLists.Size(), 2);
  auto* firstEdges = reinterpret_cast<KyrListPtrKyrEdge*>(edgeLists[1]);
  auto* secondEdges = reinterpret_cast<KyrListPtrKyrEdge*>(edgeLists[2]);
  ASSERT_NE(firstEdges, nullptr);
  ASSERT_NE(secondEdges, nullptr);
  EXPECT_EQ(firstEdges->Size(), 1);
  EXPECT_EQ((*firstEdges)[1], Pub(e1_));
  EXPECT_EQ(secondEdges->Size(), 2);
  delete firstEdges;
  delete secondEdges;
  for (int i = 1; i <= 2; ++i) {
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(bodies[i]);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetContainer(), &factory_);
    EXPECT_NE(body->GetDomains(), nullptr);
  }

  KyrListPtrKyrBody again;
  op_->GetResultBodies(again, nullptr);
  ASSERT_EQ(again.Size(), 2);
  EXPECT_EQ(again[1], bodies[1]);
  EXPECT_EQ(again[2], bodies[2]);

  KyrListPtrKyrBody along;
  int32_t* counts = nullptr;
  KyrEdge*** edges = nullptr;
  op_->GetResultBodiesAlongWire(Pub(wire2_), along, counts, edges);
  ASSERT_EQ(along.Size(), 1);
  EXPECT_EQ(along[1], bodies[2]);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(edges[0][0], Pub(e4_));
  delete[] edges[0];
  delete[] edges;
  delete[] counts;
}

// The edges of a result body along each asked wire; a null wire asks for the free boundary; a
// wire that does not bound the body gives the count 0 and a one-entry array holding null.
TEST_F(KyrTopSplitShellByWiresTablesTest, EdgesAlongWires_PerWireAndFreeBoundary) {
  SetUpSplit();
  KyrListPtrKyrBody bodies;
  op_->GetResultBodies(bodies, nullptr);
  KyrListPtrKyrWire wires;
  wires.Append(Pub(wire1_));
  wires.Append(Pub(wire2_));
  wires.Append(nullptr);
  struct Row {
    int body;
    std::vector<int> counts;
    std::vector<std::vector<KyrVqEdge*>> edges;
  };
  const Row rows[] = {
      {1, {2, 0, 1}, {{e1_, e2_}, {nullptr}, {f_}}},
      {2, {1, 1, 0}, {{e3_}, {e4_}, {nullptr}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    int32_t* counts = nullptr;
    KyrEdge*** edges = nullptr;
    op_->GetEdgesAlongWires(bodies[row.body], wires, counts, edges);
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(counts[p], row.counts[p]);
      for (size_t k = 0; k < row.edges[p].size(); ++k)
        EXPECT_EQ(edges[p][k], row.edges[p][k] ? Pub(row.edges[p][k]) : nullptr);
      delete[] edges[p];
    }
    delete[] edges;
    delete[] counts;
  }
  // A body that is no result body, and a wire that is no splitting wire, are refused.
  EXPECT_EQ(SubdCodeOf([&] {
              int32_t* counts = nullptr;
              KyrEdge*** edges = nullptr;
              op_->GetEdgesAlongWires(a_.BodyItf(), wires, counts, edges);
            }),
            0x2000du);
  KyrListPtrKyrWire stranger;
  KyrTestBrep other(factory_);
  stranger.Append(Pub(MakeWire(other, {KyrMathPoint(0, 0, 5), KyrMathPoint(1, 0, 5)})));
  EXPECT_EQ(SubdCodeOf([&] {
              int32_t* counts = nullptr;
              KyrEdge*** edges = nullptr;
              op_->GetEdgesAlongWires(bodies[1], stranger, counts, edges);
            }),
            0x2000du);
}

// Mode 1 asks for the shells bounded by every wire and the free boundary, mode 0 for those
// bounded by every wire and not by the free boundary; a shell missing a wire is in neither.
TEST_F(KyrTopSplitShellByWiresTablesTest, BoundedByAllWires_ByMode) {
  SetUpSplit();
  // A third result shell bounded by both wires and the free boundary.
  KyrTestBrep c(factory_);
  KyrVqShell* shellC = c.MakeOpenShell();
  KyrVqEdge* g = c.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  op_->GetNewShells().Add(shellC);
  op_->GetBoundingEdgesTable().Add(Row({{g}, {g}, {g}}));
  op_->GetNewShellEdges().Add(Edges({}));
  KyrListPtrKyrBody all;
  op_->GetResultBodies(all, nullptr);
  struct Mode {
    unsigned char mode;
    std::vector<int> expected;  // positions in `all`
  };
  for (const Mode& m : {Mode{1, {3}}, Mode{0, {2}}, Mode{2, {}}}) {
    SCOPED_TRACE(static_cast<int>(m.mode));
    KyrListPtrKyrBody bodies;
    op_->GetResultBodiesBoundedByAllWires(bodies, m.mode);
    ASSERT_EQ(bodies.Size(), static_cast<int>(m.expected.size()));
    for (size_t k = 0; k < m.expected.size(); ++k) EXPECT_EQ(bodies[k + 1], all[m.expected[k]]);
  }
}

// ---- the orientation table -------------------------------------------------------------------

// Entries are sorted by their vectors; a unique vector has the tie index -1, tied shells are
// ranked by the positions of their edges (smaller positions later); the queries, the dump and
// the stream form agree.
TEST_F(KyrTopSplitShellByWiresTablesTest, OrientationTable_SortsRanksAndStreams) {
  KyrTestBrep c(factory_);
  KyrVqShell* shellC = c.MakeOpenShell();
  // The stream form names the shells by their persistent tags.
  shellA_->SetPersistentTag(71);
  shellB_->SetPersistentTag(72);
  shellC->SetPersistentTag(73);
  KyrHashTableWithIntAssoc positions;
  Number(shellB_, positions, Number(shellA_, positions, 1));
  auto* table = new SplitShellByWires_OrientationTable();
  table->AppendEntry(Entry(shellA_, {1, -1, 0}));
  table->AppendEntry(Entry(shellC, {-1, 2, 1}));
  table->AppendEntry(Entry(shellB_, {1, -1, 0}));
  table->SortAndIndex(&positions);
  EXPECT_TRUE(table->HasTieIndexes());

  struct Row {
    KyrVqShell* shell;
    std::vector<int> codes;
    bool flag;
    int index;
  };
  const Row rows[] = {
      {shellC, {-1, 2}, true, -1},
      {shellA_, {1, -1}, false, 2},  // its edges hold the smaller positions: later
      {shellB_, {1, -1}, false, 1},
  };
  for (const Row& row : rows) {
    KyrRawCollint codes;
    bool flag = false;
    int32_t index = 0;
    table->GetEntry(Pub(row.shell), codes, flag, index);
    ASSERT_EQ(codes.Size(), 2);
    EXPECT_EQ(codes[1], row.codes[0]);
    EXPECT_EQ(codes[2], row.codes[1]);
    EXPECT_EQ(flag, row.flag);
    EXPECT_EQ(index, row.index);
  }
  KyrListPtrKyrShell withMinus;
  table->GetShellsWithOrientation(1, -1, withMinus);
  ASSERT_EQ(withMinus.Size(), 2);
  EXPECT_EQ(SubdCodeOf([&] { table->GetShellsWithOrientation(2, 0, withMinus); }), 0x2000du);
  KyrRawCollint codes;
  bool flag = false;
  int32_t index = 0;
  EXPECT_EQ(SubdCodeOf([&] { table->GetEntry(Pub(a_.MakeOpenShell()), codes, flag, index); }),
            0x2000du);

  KyrOrxOutput dump;
  table->Dump(dump);
  const std::string text = dump.GetText();
  EXPECT_NE(text.find("SplitShellByWires_OrientationTable::Dump BEGIN\n"), std::string::npos);
  EXPECT_NE(text.find("Result shell 73            -1  +-  TRUE  Index = -1\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(" +1  -1  FALSE Index = 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("SplitShellByWires_OrientationTable::Dump END\n\n"), std::string::npos);

  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  table->Write(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrOrxStream in;
  in.BeginRead(bytes);
  SplitShellByWires_OrientationTable back;
  back.Read(in, &factory_);
  KyrOrxOutput backDump;
  back.Dump(backDump);
  EXPECT_EQ(backDump.GetText(), text);
  EXPECT_TRUE(SplitShellByWires_OrientationTable::IsEqual(back.GetEntries(), table->GetEntries()));
  EXPECT_FALSE(SplitShellByWires_OrientationTable::IsEqual(nullptr, table->GetEntries()));
  EXPECT_TRUE(SplitShellByWires_OrientationTable::IsEqual(nullptr, nullptr));

  // The operator answers through its table.
  SetUpSplit();
  op_->SetOrientationTable(table);
  KyrListPtrKyrBody wireBodies;
  KyrRawCollint orientations;
  unsigned char onBorder = 7;
  op_->GetWiresOrientations(Pub(shellC), wireBodies, orientations, onBorder, index);
  ASSERT_EQ(wireBodies.Size(), 2);
  EXPECT_EQ(wireBodies[1], w1_.BodyItf());
  EXPECT_EQ(orientations[2], 2);
  EXPECT_EQ(onBorder, 1);
  KyrListPtrKyrBody onlyFirst;
  KyrRawCollint one;
  op_->GetWiresOrientations(Pub(shellA_), onlyFirst, one, onBorder, index);
  EXPECT_EQ(onlyFirst.Size(), 2);
  KyrListPtrKyrShell shells;
  op_->GetShellsWithOrientation(w2_.BodyItf(), 2, shells);
  ASSERT_EQ(shells.Size(), 1);
  EXPECT_EQ(shells[1], Pub(shellC));
  KyrOrxOutput fromOperator;
  EXPECT_EQ(&op_->DumpOrientationTable(fromOperator), &fromOperator);
  EXPECT_EQ(fromOperator.GetText(), text);
}

// Without a computed table, the table queries are refused.
TEST_F(KyrTopSplitShellByWiresTablesTest, OrientationQueries_NeedATable) {
  SetUpSplit();
  KyrListPtrKyrBody bodies;
  KyrRawCollint orientations;
  unsigned char onBorder = 0;
  int32_t index = 0;
  KyrListPtrKyrShell shells;
  KyrOrxOutput out;
  EXPECT_EQ(SubdCodeOf([&] {
              op_->GetWiresOrientations(Pub(shellA_), bodies, orientations, onBorder, index);
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { op_->GetShellsWithOrientation(w1_.BodyItf(), 1, shells); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { op_->DumpOrientationTable(out); }), 0x2000du);
}

// The output check with orientations asks each result shell for its composition and each body
// and side of it for its shells: a coherent table passes, a shell its bodies do not give back
// fails with the two lines; without orientations the check is the common one (which, for an
// operator that never ran, already fails: the answer is the worse of the two).
TEST_F(KyrTopSplitShellByWiresTablesTest, CheckOutput_BoundaryQueriesMustAgree) {
  SetUpSplit();
  KyrTestBrep c(factory_);
  KyrVqShell* shellC = c.MakeOpenShell();
  shellA_->SetPersistentTag(71);
  shellB_->SetPersistentTag(72);
  w1_.Body()->SetPersistentTag(81);
  w2_.Body()->SetPersistentTag(82);
  KyrHashTableWithIntAssoc positions;
  Number(shellB_, positions, Number(shellA_, positions, 1));
  auto* table = new SplitShellByWires_OrientationTable();
  IntListForOneTopology* entryB = Entry(shellB_, {-1, 2, 0});
  table->AppendEntry(Entry(shellA_, {1, 0, 1}));
  table->AppendEntry(entryB);
  table->SortAndIndex(&positions);
  op_->SetOrientationTable(table);

  struct Row {
    const char* what;
    bool orientations;
    bool rekeyed;  // shell B's entry names another shell once indexed
    bool fails;
  };
  const Row rows[] = {
      {"without orientations", false, false, false},
      {"a coherent table", true, false, false},
      {"without orientations, incoherent table", false, true, false},
      {"an incoherent table", true, true, true},
  };
  int common = -1;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    entryB->SetTopology(Pub(row.rekeyed ? shellC : shellB_));
    op_->SetComputeOrientations(row.orientations ? 1 : 0);
    KyrOrxOutput out;
    KyrOrxOutput::RedirectStandardToStrings(true);
    const int answer = op_->CheckOutput(out);
    KyrOrxOutput::RedirectStandardToStrings(false);
    const std::string text = KyrOrxOutput::GetOut().GetText();
    if (common < 0) common = answer;
    const std::string incoherence =
        "Incoherence between \"GetBoundaryComposition\" and \"IsBoundaryOf\" methods!\n";
    if (!row.fails) {
      EXPECT_EQ(answer, common);
      EXPECT_EQ(text.find("GetBoundaryComposition"), std::string::npos) << text;
      continue;
    }
    EXPECT_EQ(answer, 2);
    EXPECT_NE(text.find("GetBoundaryComposition(Result shell 72, ...) returns input body 81 and "
                        "side -1, but IsBoundaryOf(Input body 81, -1, ...) doesn't return shell "
                        "72GetBoundaryComposition(Result shell 72, ...) returns input body 82 and "
                        "side 2, but IsBoundaryOf(Input body 82, 2, ...) doesn't return shell 72" +
                        incoherence + incoherence),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("shell 71"), std::string::npos) << text;
  }
  entryB->SetTopology(Pub(shellB_));
}

// ---- support procedures ----------------------------------------------------------------------

TEST_F(KyrTopSplitShellByWiresTablesTest, SplitArraysByMembership_Table) {
  KyrVqEdge* x = a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* y = a_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqEdge* z = a_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0));
  using V = std::vector<KyrVqEdge*>;
  struct Row {
    const char* what;
    V a, b, aOnly, bOnly, common;
  };
  const Row rows[] = {
      {"empty a", {}, {x, y}, {}, {x, y}, {}},
      {"empty b", {x, y}, {}, {x, y}, {}, {}},
      {"equal arrays, b's order", {x, y}, {y, x}, {}, {}, {y, x}},
      {"overlap", {x, y}, {y, z}, {x}, {z}, {y}},
      {"duplicates stay", {x}, {z, z, x}, {}, {z, z}, {x}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrSubdArrayVqEdgeP* a = Edges(row.a);
    KyrSubdArrayVqEdgeP* b = Edges(row.b);
    KyrSubdArrayVqEdgeP aOnly, bOnly, common;
    KyrTopSplitShellByWiresOrx::SplitArraysByMembership(*a, *b, aOnly, bOnly, common);
    auto same = [](const KyrSubdArrayVqEdgeP& got, const V& want) {
      if (got.GetCount() != static_cast<int>(want.size())) return false;
      for (size_t k = 0; k < want.size(); ++k)
        if (got[static_cast<int>(k)] != want[k]) return false;
      return true;
    };
    EXPECT_TRUE(same(aOnly, row.aOnly));
    EXPECT_TRUE(same(bOnly, row.bOnly));
    EXPECT_TRUE(same(common, row.common));
    delete a;
    delete b;
  }
}

// The breadth-first closure lists the seed first, then what it reaches once each, loops
// included; the recursive closure over cells ends on loops too.
TEST_F(KyrTopSplitShellByWiresTablesTest, Closures_EndOnLoopsAndListEachElementOnce) {
  // Occurrences are only keys here: any distinct addresses do.
  KyrSubdOccurence* n[4];
  char storage[4];
  for (int i = 0; i < 4; ++i) n[i] = reinterpret_cast<KyrSubdOccurence*>(&storage[i]);
  HashTableAssocList table;
  table.AddAssoc(n[0], n[1]);
  table.AddAssoc(n[0], n[2]);
  table.AddAssoc(n[1], n[0]);
  table.AddAssoc(n[2], n[3]);
  table.AddAssoc(n[3], n[2]);
  KyrAdaptiveHashTable visited;
  KyrSubdArrayOccurenceP out(4);
  KyrTopSplitShellByWiresOrx::CollectAssociatedClosure(table, out, n[0], visited);
  ASSERT_EQ(out.GetCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i], n[i]);

  KyrSubdArrayOccurenceP alone(4);
  KyrAdaptiveHashTable visitedAlone;
  HashTableAssocList none;
  KyrTopSplitShellByWiresOrx::CollectAssociatedClosure(none, alone, n[3], visitedAlone);
  ASSERT_EQ(alone.GetCount(), 1);
  EXPECT_EQ(alone[0], n[3]);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrTopSplitShellByWiresOrx::CollectAssociatedClosure(none, alone, n[3], visitedAlone);
            }),
            0x2000du);

  KyrCell* c1 = Pub(a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrCell* c2 = Pub(a_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  KyrCell* c3 = Pub(a_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0)));
  CellHashTableAssocList cells;
  cells.AddAssoc(c1, c2);
  cells.AddAssoc(c2, c1);
  cells.AddAssoc(c2, c3);
  cells.AddAssoc(c3, c3);
  KyrAdaptiveHashTable reached;
  KyrTopSplitShellByWiresOrx::CollectAssociatedCellsRecursively(c1, cells, reached);
  EXPECT_EQ(reached.Size(), 3);
  EXPECT_EQ(reached.Get(0), c2);
  EXPECT_EQ(reached.Get(1), c1);
  EXPECT_EQ(reached.Get(2), c3);
}

// The engine edges of the square face [0, 1]^2 in a face container, one per boundary edge in
// the loop's direction, each on the edge's p-line with its ends on the edge's vertices.
struct FaceEdgeChain {
  // The face container goes with the square; the edges it still holds, which live as long as
  // their model edges, leave it first.
  struct Container {
    KyrSubdFace* face = new KyrSubdFace();
    ~Container() {
      while (KyrSubdArrayOccurenceP* contents = face->GetLowerDimContents()) {
        if (contents->GetCount() == 0) break;
        KyrSubdOccurence* content = (*contents)[contents->GetCount() - 1];
        if (!KyrSubdOccurence::IsLive(content)) {
          contents->RemoveByIndex(contents->GetCount() - 1);
          continue;
        }
        face->UnlinkLowerDimContent(content, 0);
      }
      delete face;
    }
  } owned;
  explicit FaceEdgeChain(KyrGeoFactory& factory) : brep(factory) {
    face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    for (int k = 0; k < 4; ++k) {
      KyrVqEdge* model = brep.Edge(corners[k], corners[(k + 1) % 4]);
      KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
      model->GetVerticesPointsOnEdgeCurve(&start, &end);
      auto* engine = new KyrSubdIntersectionEdge(KyrTestBrep::PLineOf(model, face), start, end);
      engine->SetOriVsClass(KyrSubdBooleanTrue);
      model->LinkOccurence(engine);
      brep.Vertex(corners[k])->LinkOccurence(engine->GetStart());
      brep.Vertex(corners[(k + 1) % 4])->LinkOccurence(engine->GetEnd());
      container->LinkLowerDimContent(engine, 0);
      models.push_back(model);
      engines.push_back(engine);
    }
  }
  KyrTestBrep brep;
  const KyrMathPoint corners[4] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                   KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0)};
  KyrVqFace* face = nullptr;
  KyrSubdFace* container = owned.face;
  std::vector<KyrVqEdge*> models;
  std::vector<KyrSubdIntersectionEdge*> engines;
};

// An open chain of three face edges becomes one intersection edge from the chain's first end to
// its last, keeping those two engine vertices, on the p-curve and edge curve of an end edge,
// with a new model edge between the chain's end vertices and one absorption item; a closed
// chain is left alone, and a vertex with three edges of the chain is refused.
TEST_F(KyrTopSplitShellByWiresTablesTest, MergeEdgeChainOfFace_OpenClosedAndBranched) {
  {
    FaceEdgeChain square(factory_);
    KyrSubdBoundingVertex* first = square.engines[0]->GetStart();
    KyrSubdBoundingVertex* last = square.engines[2]->GetEnd();
    KyrSubdArrayOccurenceP chain(4);
    for (int k = 0; k < 3; ++k) chain.Add(square.engines[k]);
    KyrOrxJournalList journal(configuration_);
    KyrTopSplitShellByWiresOrx::MergeEdgeChainOfFace(square.brep.Body(), square.container, chain,
                                                     &journal);
    KyrSubdArrayOccurenceP* contents = square.container->GetLowerDimContents();
    ASSERT_NE(contents, nullptr);
    ASSERT_EQ(contents->GetCount(), 2);
    EXPECT_EQ((*contents)[0], square.engines[3]);
    auto* merged = dynamic_cast<KyrSubdIntersectionEdge*>((*contents)[1]);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetStart(), first);
    EXPECT_EQ(merged->GetEnd(), last);
    EXPECT_EQ(first->GetEdge(), merged);
    EXPECT_EQ(last->GetEdge(), merged);
    EXPECT_EQ(merged->GetContainerDimension(), 1);
    EXPECT_EQ(merged->GetOriVsClass(), KyrSubdBooleanTrue);
    EXPECT_EQ(merged->GetAfterVsAfter(), 4);
    KyrVqEdge* made = merged->GetVqEdge();
    ASSERT_NE(made, nullptr);
    KyrVqEdge* end =
        made->GetCurve() == square.models[0]->GetCurve() ? square.models[0] : square.models[2];
    EXPECT_EQ(made->GetCurve(), end->GetCurve());
    EXPECT_EQ(merged->GetSupportCurve(), KyrTestBrep::PLineOf(end, square.face));
    KyrVqVertex *start = nullptr, *stop = nullptr;
    made->GetVerticesImpl(&start, &stop);
    EXPECT_EQ(start, square.brep.Vertex(square.corners[0]));
    EXPECT_EQ(stop, square.brep.Vertex(square.corners[3]));
    ASSERT_EQ(journal.GetNumberOfChildren(), 1);
    auto* item = dynamic_cast<KyrOrxJournalItem*>(journal.Next());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), 25);
    ASSERT_EQ(item->GetFirstObjs().Size(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(item->GetFirstObjs()[k + 1], Pub(square.models[k]));
    ASSERT_EQ(item->GetLastObjs().Size(), 1);
    EXPECT_EQ(item->GetLastObjs()[1], Pub(made));
  }
  {
    FaceEdgeChain square(factory_);
    KyrSubdArrayOccurenceP chain(4);
    for (KyrSubdIntersectionEdge* engine : square.engines) chain.Add(engine);
    KyrOrxJournalList journal(configuration_);
    KyrTopSplitShellByWiresOrx::MergeEdgeChainOfFace(square.brep.Body(), square.container, chain,
                                                     &journal);
    EXPECT_EQ(square.container->GetLowerDimContents()->GetCount(), 4);
    EXPECT_EQ(journal.GetNumberOfChildren(), 0);
    EXPECT_EQ(square.engines[0]->GetStart()->GetEdge(), square.engines[0]);
  }
  {
    FaceEdgeChain square(factory_);
    KyrSubdArrayOccurenceP chain(4);
    chain.Add(square.engines[0]);
    chain.Add(square.engines[1]);
    KyrVqEdge* diagonal = square.brep.Edge(square.corners[1], square.corners[3]);
    auto* spoke = new KyrSubdIntersectionEdge();
    spoke->SetOriVsClass(KyrSubdBooleanTrue);
    diagonal->LinkOccurence(spoke);
    chain.Add(spoke);
    EXPECT_EQ(SubdCodeOf([&] {
                KyrTopSplitShellByWiresOrx::MergeEdgeChainOfFace(square.brep.Body(),
                                                                 square.container, chain, nullptr);
              }),
              0x2000du);
    EXPECT_EQ(square.container->GetLowerDimContents()->GetCount(), 4);
    EXPECT_EQ(SubdCodeOf([&] {
                KyrTopSplitShellByWiresOrx::MergeEdgeChainOfFace(nullptr, square.container, chain,
                                                                 nullptr);
              }),
              0x2000du);
  }
}

// Engine edges in the container of the square face [0, 1]^2 that share one edge curve: the
// model edges lie on one line through the square, each between two vertices at its parameters,
// and their engine edges take the one p-line of that line on the face unless the test gives
// another.
struct FaceEdgesOnOneCurve {
  explicit FaceEdgesOnOneCurve(KyrGeoFactory& factory) : brep(factory), factory(factory) {
    face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    line = factory.CreateLine(KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0));
    curve = factory.CreateEdgeCurve(line);
    pline = PLineAlong();
  }
  // A new p-line of the face along the line of the edges.
  KyrPLine* PLineAlong() {
    return factory.CreatePLine(face->GetSurface(), KyrSurParam(0, 0.5), KyrSurParam(1, 0.5));
  }
  // The model edge on `edgeCurve` over `reference` from its parameter t0 to t1 and its engine
  // edge on `support`, put in the container.
  KyrSubdIntersectionEdge* Add(KyrEdgeCurve* edgeCurve, KyrCurve* reference, double t0, double t1,
                               KyrPLine* support) {
    KyrVqEdge* model = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
    model->SetCurve(edgeCurve, 1);
    KyrVqVertex* start = brep.Vertex(reference->EvalPoint(KyrCrvParam(t0)));
    KyrVqVertex* end = brep.Vertex(reference->EvalPoint(KyrCrvParam(t1)));
    model->SetStartVertex(start, 1);
    model->SetEndVertex(end, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(t0), edgeCurve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(t1), edgeCurve);
    model->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
    auto* engine = new KyrSubdIntersectionEdge(support, p0, p1);
    engine->SetOriVsClass(KyrSubdBooleanTrue);
    model->LinkOccurence(engine);
    start->LinkOccurence(engine->GetStart());
    end->LinkOccurence(engine->GetEnd());
    container->LinkLowerDimContent(engine, 0);
    models.push_back(model);
    engines.push_back(engine);
    return engine;
  }
  KyrSubdIntersectionEdge* Add(double t0, double t1) { return Add(curve, line, t0, t1, pline); }

  FaceEdgeChain::Container owned;
  KyrTestBrep brep;
  KyrGeoFactory& factory;
  KyrVqFace* face = nullptr;
  KyrLine* line = nullptr;
  KyrEdgeCurve* curve = nullptr;
  KyrPLine* pline = nullptr;
  KyrSubdFace* container = owned.face;
  std::vector<KyrVqEdge*> models;
  std::vector<KyrSubdIntersectionEdge*> engines;
};

// Two edges of a face that meet at a vertex of theirs only are merged into one when they lie on
// one curve and one p-curve, and, with an edge set, only when the set holds both; on the same
// curve with another p-curve, or at a vertex that a third edge meets, they stay apart.
TEST_F(KyrTopSplitShellByWiresTablesTest, SimplifyVerticesOfFace_EdgesOnOneCurve) {
  enum class Set { kNone, kBoth, kFirstOnly };
  struct Row {
    const char* what;
    Set set;
    bool otherPCurve;
    bool thirdEdge;
    int contents;  // left in the container
    int items;     // journalled
  };
  const Row rows[] = {
      {"merged without an edge set", Set::kNone, false, false, 1, 1},
      {"merged with both in the edge set", Set::kBoth, false, false, 1, 1},
      {"apart with one only in the edge set", Set::kFirstOnly, false, false, 2, 0},
      {"apart on another p-curve", Set::kNone, true, false, 2, 0},
      {"apart at a vertex of three edges", Set::kNone, false, true, 3, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FaceEdgesOnOneCurve face(factory_);
    face.Add(0.2, 0.5);
    face.Add(face.curve, face.line, 0.5, 0.8, row.otherPCurve ? face.PLineAlong() : face.pline);
    if (row.thirdEdge) {
      KyrLine* up = factory_.CreateLine(KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(0.5, 0.9, 0));
      KyrPLine* upOnFace = factory_.CreatePLine(face.face->GetSurface(), KyrSurParam(0.5, 0.5),
                                                KyrSurParam(0.5, 0.9));
      face.Add(factory_.CreateEdgeCurve(up), up, 0, 1, upOnFace);
    }
    // The merged edges go; their outer ends stay the merged edge's.
    KyrSubdBoundingVertex* first = face.engines[0]->GetStart();
    KyrSubdBoundingVertex* last = face.engines[1]->GetEnd();
    KyrAdaptiveHashTable set;
    if (row.set != Set::kNone) set.Insert(face.models[0]);
    if (row.set == Set::kBoth) set.Insert(face.models[1]);
    KyrOrxJournalList journal(configuration_);
    KyrTopSplitShellByWiresOrx::SimplifyVerticesOfFace(
        face.brep.Body(), face.container, row.set == Set::kNone ? nullptr : &set, &journal);
    KyrSubdArrayOccurenceP* contents = face.container->GetLowerDimContents();
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->GetCount(), row.contents);
    EXPECT_EQ(journal.GetNumberOfChildren(), row.items);
    if (row.contents == 1) {
      auto* merged = dynamic_cast<KyrSubdIntersectionEdge*>((*contents)[0]);
      ASSERT_NE(merged, nullptr);
      EXPECT_EQ(merged->GetStart(), first);
      EXPECT_EQ(merged->GetEnd(), last);
      ASSERT_NE(merged->GetVqEdge(), nullptr);
      EXPECT_EQ(merged->GetVqEdge()->GetCurve(), face.curve);
    }
  }
}

// Edges of a face that meet two by two at their vertices but lie on different curves are not
// merged: the three sides left of the square after its fourth leaves the container, an open
// chain, all stay, with or without an edge set holding them, and nothing is journalled.
TEST_F(KyrTopSplitShellByWiresTablesTest, SimplifyVerticesOfFace_EdgesOnDifferentCurvesStay) {
  for (bool withSet : {false, true}) {
    SCOPED_TRACE(withSet ? "with an edge set" : "without an edge set");
    FaceEdgeChain square(factory_);
    square.container->UnlinkLowerDimContent(square.engines[3], 0);
    KyrAdaptiveHashTable set;
    for (int k = 0; k < 3; ++k) set.Insert(square.models[k]);
    KyrOrxJournalList journal(configuration_);
    KyrTopSplitShellByWiresOrx::SimplifyVerticesOfFace(square.brep.Body(), square.container,
                                                       withSet ? &set : nullptr, &journal);
    KyrSubdArrayOccurenceP* contents = square.container->GetLowerDimContents();
    ASSERT_NE(contents, nullptr);
    ASSERT_EQ(contents->GetCount(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ((*contents)[k], square.engines[k]);
    EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  }
}

// The edges of the per-wire arrays follow their images: an edge with images is replaced by all
// of them (each once, after the edges kept), an image that became a wire edge stays out of the
// prolongations, and the wire codes go with the images.
TEST_F(KyrTopSplitShellByWiresTablesTest, EdgeArrays_FollowTheImagesOfTheirEdges) {
  KyrVqEdge* x = a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* y = a_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqEdge* z = a_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0));
  KyrVqEdge* p1 = b_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* p2 = b_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqEdge* p3 = b_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0));
  auto same = [](KyrSubdArrayVqEdgeP* got, const std::vector<KyrVqEdge*>& want) {
    if (!got || got->GetCount() != static_cast<int>(want.size())) return false;
    for (size_t k = 0; k < want.size(); ++k)
      if ((*got)[static_cast<int>(k)] != want[k]) return false;
    return true;
  };

  CellHashTableAssocList list;
  list.AddAssoc(Pub(x), Pub(p1));
  list.AddAssoc(Pub(x), Pub(p2));
  list.AddAssoc(Pub(x), Pub(p1));
  struct Row {
    const char* what;
    bool exclude;
    std::vector<KyrVqEdge*> after;
  };
  for (const Row& row : {Row{"images replace the edge", false, {y, p1, p2}},
                         Row{"an excluded image is left out", true, {y, p1}}}) {
    SCOPED_TRACE(row.what);
    KyrSubdArrayVqEdgeP* array = Edges({x, y});
    KyrAdaptiveHashTable fill, exclude;
    exclude.Insert(p2);
    KyrTopSplitShellByWiresOrx::ReplaceEdgesByImages(list, *array, &fill,
                                                     row.exclude ? &exclude : nullptr);
    EXPECT_TRUE(same(array, row.after));
    EXPECT_EQ(fill.Size(), static_cast<int>(row.after.size()) - 1);
    delete array;
  }

  // Both families: the image p1 of the wire edge x does not join the prolongation of z.
  CellHashTableAssocList both;
  both.AddAssoc(Pub(x), Pub(p1));
  both.AddAssoc(Pub(z), Pub(p1));
  both.AddAssoc(Pub(z), Pub(p3));
  KyrSubdArrayArrayVqEdgePP wires(0), prolongations(0);
  wires.Add(Edges({x}));
  prolongations.Add(nullptr);
  prolongations.Add(Edges({z}));
  KyrTopSplitShellByWiresOrx::UpdateEdgeArraysThroughJournal(both, &wires, &prolongations);
  EXPECT_TRUE(same(wires[0], {p1}));
  EXPECT_TRUE(same(prolongations[1], {p3}));
  delete wires[0];
  delete prolongations[1];

  // Through a journal: x subdivided into p1 and p2 hands its codes to both pieces.
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(Pub(x));
  lasts.Append(Pub(p1));
  lasts.Append(Pub(p2));
  journal.Report(24, firsts, lasts);
  KyrSubdArrayArrayVqEdgePP family(0);
  family.Add(Edges({x, y}));
  HashTableAssocIntList codes;
  codes.AddInt(x, 0);
  codes.AddInt(x, 1);
  codes.AddInt(y, 1);
  KyrTopSplitShellByWiresOrx::PropagateWireCodesThroughJournal(&journal, &family, nullptr, codes);
  EXPECT_TRUE(same(family[0], {y, p1, p2}));
  for (KyrVqEdge* piece : {p1, p2}) {
    KyrRawCollint values;
    codes.GetInts(piece, values);
    ASSERT_EQ(values.Size(), 2);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 1);
  }
  delete family[0];
}

// Shared edges are found over all arrays (within one wire too); the edges of a table leave every
// array; a null inner array is refused by the search and skipped by the removals.
TEST_F(KyrTopSplitShellByWiresTablesTest, SharedAndTableEdges_FoundAndRemoved) {
  KyrVqEdge* x = a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* y = a_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqEdge* z = a_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0));
  KyrSubdArrayArrayVqEdgePP arrays(0);
  arrays.Add(Edges({x, y}));
  arrays.Add(Edges({y, z, z}));
  KyrAdaptiveHashTable shared;
  EXPECT_EQ(KyrTopSplitShellByWiresOrx::FindSharedEdges(&arrays, shared), 1);
  ASSERT_EQ(shared.Size(), 2);
  EXPECT_EQ(shared.Get(0), y);
  EXPECT_EQ(shared.Get(1), z);
  KyrTopSplitShellByWiresOrx::RemoveEdgesInTable(shared, &arrays);
  EXPECT_EQ(arrays[0]->GetCount(), 1);
  EXPECT_EQ((*arrays[0])[0], x);
  EXPECT_EQ(arrays[1]->GetCount(), 0);
  KyrAdaptiveHashTable none;
  EXPECT_EQ(KyrTopSplitShellByWiresOrx::FindSharedEdges(&arrays, none), 0);
  arrays.Add(nullptr);
  KyrTopSplitShellByWiresOrx::RemoveEdgesInTable(shared, &arrays);
  KyrTopSplitShellByWiresOrx::RemoveDegeneratedEdges(&arrays);
  EXPECT_EQ(arrays[0]->GetCount(), 1);
  EXPECT_EQ(SubdCodeOf([&] { KyrTopSplitShellByWiresOrx::FindSharedEdges(&arrays, none); }),
            0x2000du);
  delete arrays[0];
  delete arrays[1];
}

// Positions follow the arrays; an edge met again keeps its first position and uses one up.
TEST_F(KyrTopSplitShellByWiresTablesTest, AbsolutePositions_NumberTheWireEdgesInOrder) {
  KyrVqEdge* x = a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* y = a_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqEdge* z = a_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0));
  KyrSubdArrayArrayVqEdgePP arrays(0);
  arrays.Add(Edges({x, y}));
  arrays.Add(Edges({y, z}));
  TableWithAbsolutePositions* table = TableWithAbsolutePositions::Build(&arrays);
  EXPECT_EQ(table->PositionOf(x), 1);
  EXPECT_EQ(table->PositionOf(y), 2);
  EXPECT_EQ(table->PositionOf(z), 4);
  ASSERT_NE(table->GetRecordedEdges(), nullptr);
  EXPECT_EQ(table->GetRecordedEdges()->GetCount(), 4);
  // No attached wire: nothing more is numbered.
  table->NumberAttachedWires();
  EXPECT_EQ(table->Size(), 3);
  delete table;
  arrays.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { delete TableWithAbsolutePositions::Build(&arrays); }), 0x2000du);
  delete arrays[0];
  delete arrays[1];
}

}  // namespace

namespace {

// Two result shells separated only by a prolongation are merged back into the first: it takes
// the faces of the second, the per-wire edges of both (common edges moving inside the merged
// shell) and the free-boundary entry the second alone has; the second shell is gone from the
// factory and from the three tables.
TEST_F(KyrTopSplitShellByWiresTablesTest, MergeAcrossExtrapolations_KeepsOneShellWithBothSides) {
  struct Case {
    const char* what;
    bool firstHasEntry, common;
    std::vector<int> expected;  // the merged wire entry: 1 e1, 2 e2, 3 c
    std::vector<int> inside;    // added to the merged shell's edges
  };
  const Case cases[] = {
      {"no common edge", true, false, {1, 2}, {}},
      {"a common edge", true, true, {1, 2}, {3}},
      {"only the second shell along the wire", false, false, {2}, {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const auto faces = brep.MakeUnitCube();
    auto shellOf = [&](KyrVqFace* face) {
      KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
      shell->AddCellImpl(face, 1);
      brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
      return shell;
    };
    KyrVqShell* s0 = shellOf(faces[0]);  // z = 0
    KyrVqShell* s1 = shellOf(faces[2]);  // y = 0, sharing the edge along x at the origin
    KyrVqEdge* shared = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqEdge* e1 = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    KyrVqEdge* e2 = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 1));
    KyrVqEdge* c = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
    KyrVqEdge* f = brep.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
    KyrVqEdge* byIndex[] = {nullptr, e1, e2, c};
    brep.Body()->EnsureInverseCache(brep.Body(), "test", 0);

    KyrSubdArrayArrayVqEdgePP wires(0), prolongations(0);
    wires.Add(Edges({e1}));
    prolongations.Add(Edges({shared}));
    KyrSubdArrayVqShellP shells(0);
    shells.Add(s0);
    shells.Add(s1);
    KyrSubdArrayArrayArrayVqEdgePPP rows3(0);
    std::vector<KyrVqEdge*> first, second = {e2};
    if (row.firstHasEntry) first = {e1};
    if (row.common) {
      first.push_back(c);
      second.insert(second.begin(), c);
    }
    rows3.Add(Row({first, {}}));
    rows3.Add(Row({second, {f}}));
    KyrSubdArrayArrayVqEdgePP shellEdges(0);
    shellEdges.Add(nullptr);
    shellEdges.Add(Edges({e2}));

    KyrTopSplitShellByWiresOrx::MergeShellsAcrossExtrapolations(&factory, &wires, &prolongations,
                                                                &shells, &rows3, &shellEdges);
    ASSERT_EQ(shells.GetCount(), 1);
    EXPECT_EQ(shells[0], s0);
    EXPECT_EQ(s0->GetNbFaces(), 2);
    ASSERT_EQ(rows3.GetCount(), 1);
    ASSERT_EQ(shellEdges.GetCount(), 1);
    KyrSubdArrayArrayVqEdgePP* merged = rows3[0];
    ASSERT_NE((*merged)[0], nullptr);
    ASSERT_EQ((*merged)[0]->GetCount(), static_cast<int>(row.expected.size()));
    for (size_t k = 0; k < row.expected.size(); ++k)
      EXPECT_EQ((*(*merged)[0])[static_cast<int>(k)], byIndex[row.expected[k]]);
    ASSERT_NE((*merged)[1], nullptr);
    EXPECT_EQ((*(*merged)[1])[0], f);
    if (row.inside.empty()) {
      EXPECT_EQ(shellEdges[0], nullptr);
    } else {
      ASSERT_NE(shellEdges[0], nullptr);
      EXPECT_EQ((*shellEdges[0])[0], c);
    }
    for (int j = 0; j < merged->GetCount(); ++j) delete (*merged)[j];
    delete merged;
    delete shellEdges[0];
    delete wires[0];
    delete prolongations[0];
    ::SetFactory(nullptr);
  }
}

}  // namespace

namespace {

// The caller's journal of a run: each edge along a wire is reported from its parents among the
// edges of the splitting wires (a modification from one, a creation from several), never from
// itself; absorptions count from the level of the disconnection's edges on; face items pass as
// they are; border edges made only from several parents are reported deleted.
TEST_F(KyrTopSplitShellByWiresTablesTest, CallerJournal_EdgesReportedFromTheirWireParents) {
  const std::vector<KyrVqFace*>& faces = a_.Faces();
  ASSERT_GE(faces.size(), 2u);
  KyrVqEdge* w = w1_.Edge(KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0));
  KyrVqEdge* v = w2_.Edge(KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0));
  KyrVqLoop* loop = KyrTestBrep::Loops(faces[0]).front();
  KyrSubdArrayBoundingEdgeP* loopEdges = new KyrSubdArrayBoundingEdgeP(0);
  loop->ComputeEdges(loopEdges);
  ASSERT_GE(loopEdges->GetCount(), 2);
  KyrVqEdge* b1 = (*loopEdges)[0]->GetVqEdge();
  KyrVqEdge* b2 = (*loopEdges)[1]->GetVqEdge();
  KyrVqEdge* x = b_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrSubdArrayArrayBndingEdgePP boundaries(0);
  for (KyrVqWire* wire : {wire1_, wire2_}) {
    auto* chain = new KyrSubdArrayBoundingEdgeP(0);
    wire->ComputeEdges(chain);
    boundaries.Add(chain);
  }
  boundaries.Add(loopEdges);
  KyrSubdArrayArrayArrayVqEdgePPP table(0);
  table.Add(Row({{x}, {}, {}}));
  const int disco = KyrOrxVersionLevel_SSBW_DiscoCreatesEdge;

  struct Case {
    const char* what;
    int type;
    std::vector<KyrVqEdge*> parents;
    int level;
    int reported;  // the type of the item the caller gets for x, 0 for none
    int parentsReported;
    int deleted;  // edges reported deleted
  };
  const Case cases[] = {
      {"one wire parent", 23, {w}, disco, 23, 1, 0},
      {"two wire parents", 24, {w, v}, disco, 21, 2, 0},
      {"from itself", 23, {x}, disco, 0, 0, 0},
      {"an absorption at the level", 25, {w}, disco, 23, 1, 0},
      {"an absorption below the level", 25, {w}, disco - 1, 0, 0, 0},
      {"a parent outside the wires",
       23,
       {b_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))},
       disco,
       0,
       0,
       0},
      {"two border parents", 21, {b1, b2}, disco, 21, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrOrxJournalList work(configuration_), caller(configuration_);
    KyrListPtrKyrIOrxObject firsts, lasts;
    for (KyrVqEdge* parent : c.parents) firsts.Append(Pub(parent));
    lasts.Append(Pub(x));
    work.Report(c.type, firsts, lasts);
    KyrListPtrKyrIOrxObject faceFirsts, faceLasts;
    faceFirsts.Append(static_cast<KyrIOrxObject*>(faces[0]->GetInterface()));
    faceLasts.Append(static_cast<KyrIOrxObject*>(faces[1]->GetInterface()));
    work.Report(24, faceFirsts, faceLasts);
    KyrTopSplitShellByWiresOrx::FillCallerJournal(&work, &caller, table, boundaries, c.level);
    std::vector<KyrOrxJournalItem*> items;
    caller.CollectItems(items);
    int faceItems = 0, edgeItems = 0, deletions = 0;
    for (KyrOrxJournalItem* item : items) {
      if (item->GetType() == 26) {
        ++deletions;
      } else if (item->HasLast(Pub(x))) {
        ++edgeItems;
        EXPECT_EQ(item->GetType(), c.reported);
        EXPECT_EQ(item->GetFirstObjs().Size(), c.parentsReported);
      } else {
        ++faceItems;
        EXPECT_EQ(item->GetType(), 24);
      }
    }
    EXPECT_EQ(faceItems, 1);
    EXPECT_EQ(edgeItems, c.reported ? 1 : 0);
    EXPECT_EQ(deletions, c.deleted);
  }
  for (int i = 0; i < boundaries.GetCount(); ++i) delete boundaries[i];
  delete (*table[0])[0];
  delete table[0];
}

}  // namespace

namespace {

// An edge made by the disconnection takes, along each wire, the orientation of its ancestor
// turned by their relative direction; an edge on other vertices than its ancestor is refused.
TEST_F(KyrTopSplitShellByWiresTablesTest, RegisterAgainstAncestor_TakesTheAncestorsOrientations) {
  KyrVqEdge* x = a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* y = a_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  auto* orientations = new KyrLayDownOrientationTable(2, 4);
  orientations->Set(x, 1, -1);
  KyrTopSplitShellByWiresOrx::RegisterAgainstAncestor(*orientations, x, x);
  short value = 0;
  EXPECT_FALSE(orientations->Get(x, 0, value));
  ASSERT_TRUE(orientations->Get(x, 1, value));
  EXPECT_EQ(value, -1);
  EXPECT_EQ(
      SubdCodeOf([&] { KyrTopSplitShellByWiresOrx::RegisterAgainstAncestor(*orientations, y, x); }),
      0x2000du);
  EXPECT_FALSE(orientations->Get(y, 1, value));
  orientations->Release();

  // Work shells without pieces make no edge to journal.
  KyrOrxJournalList work(configuration_), disconnection(configuration_);
  KyrSubdArrayVqShellP shells(0);
  shells.Add(shellA_);
  KyrTopSplitShellByWiresOrx::RecordEdgesCreatedByDisconnection(&work, &disconnection, shells,
                                                                nullptr, nullptr, nullptr);
  EXPECT_EQ(work.Next(), nullptr);
}

}  // namespace

namespace {

// A prolongation continues the one wire that touches one of its ends: attached at its end, the
// extremity is the first edge of that wire (side 1); attached at its start, the last edge of that
// wire, the one before its first (side 0); attached to no wire, or to wires at both ends, it is
// an engine internal error.
TEST_F(KyrTopSplitShellByWiresTablesTest, FindProlongedWire_OneAttachedWireOnly) {
  struct Row {
    const char* what;
    bool atStart;  // a wire ends where the prolongation starts
    bool atEnd;    // a wire starts where the prolongation ends
    unsigned code;
    int32_t side;
  };
  const Row rows[] = {
      {"attached at its end", false, true, 0, 1},
      {"attached at its start", true, false, 0, 0},
      {"attached to no wire", false, false, 0x2000du, -1},
      {"attached at both ends", true, true, 0x2000du, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep brep(factory_);
    KyrVqWire* prolongation = MakeWire(brep, {KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0)});
    KyrVqWire* before =
        row.atStart ? MakeWire(brep, {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)}) : nullptr;
    KyrVqWire* after =
        row.atEnd ? MakeWire(brep, {KyrMathPoint(2, 0, 0), KyrMathPoint(3, 0, 0)}) : nullptr;
    int32_t side = -1;
    KyrVqWire* continued = nullptr;
    KyrVqEdge* extremity = nullptr;
    EXPECT_EQ(SubdCodeOf([&] {
                extremity =
                    KyrTopSplitShellByWiresOrx::FindProlongedWire(prolongation, &side, &continued);
              }),
              row.code);
    if (row.code == 0) {
      EXPECT_EQ(side, row.side);
      EXPECT_EQ(continued, row.atEnd ? after : before);
      KyrVqEdge* expected = row.atEnd ? brep.Edge(KyrMathPoint(2, 0, 0), KyrMathPoint(3, 0, 0))
                                      : brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
      EXPECT_EQ(extremity, expected);
    }
  }
}

}  // namespace

namespace {

// An edge whose start and end vertex are one vertex is degenerated and leaves its array, every
// occurrence of it; the other edges keep their order.
TEST_F(KyrTopSplitShellByWiresTablesTest, RemoveDegeneratedEdges_AllOccurrencesLeave) {
  KyrVqEdge* x = a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* y = a_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqEdge* d = a_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex *start = nullptr, *end = nullptr;
  d->GetVerticesImpl(&start, &end);
  ASSERT_EQ(start, end);
  struct Row {
    const char* what;
    std::vector<KyrVqEdge*> before;
    std::vector<KyrVqEdge*> after;
  };
  const Row rows[] = {
      {"once", {x, d, y}, {x, y}},
      {"twice", {d, x, d, y}, {x, y}},
      {"alone, twice", {d, d}, {}},
      {"none", {y, x}, {y, x}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrSubdArrayArrayVqEdgePP arrays(0);
    arrays.Add(Edges(row.before));
    KyrTopSplitShellByWiresOrx::RemoveDegeneratedEdges(&arrays);
    ASSERT_EQ(arrays[0]->GetCount(), static_cast<int>(row.after.size()));
    for (size_t k = 0; k < row.after.size(); ++k)
      EXPECT_EQ((*arrays[0])[static_cast<int>(k)], row.after[k]);
    delete arrays[0];
  }
}

}  // namespace

namespace {

// The laid-down edges of the wires must be distinct: one edge laid down by two wires, or held
// twice by the array of one wire, is refused as confused wires; distinct edges pass.
TEST_F(KyrTopSplitShellByWiresTablesTest, CheckConfusedWires_OneEdgeTwiceIsRefused) {
  SetUpSplit();
  ASSERT_NE(op_, nullptr);
  KyrVqEdge* x = w1_.Edge(KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0));
  KyrVqEdge* y = w2_.Edge(KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0));
  struct Row {
    const char* what;
    std::vector<std::vector<KyrVqEdge*>> arrays;
    bool refused;
  };
  const Row rows[] = {
      {"distinct edges", {{x}, {y}}, false},
      {"one edge of two wires", {{x}, {x, y}}, true},
      {"one edge twice in one wire", {{x, x}, {y}}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    op_->SetWorkJournal(new KyrOrxJournalList(configuration_));
    KyrSubdArrayArrayVqEdgePP arrays(0);
    for (const std::vector<KyrVqEdge*>& edges : row.arrays) arrays.Add(Edges(edges));
    std::string raised;
    try {
      op_->CheckConfusedWires(&arrays);
    } catch (KyrTopOpInError& error) {
      raised = error.GetMessageId();
    }
    EXPECT_EQ(raised, row.refused ? "TopObInBoolConfusedWiresInSplitShellByWires_ERR_4710" : "");
    for (int i = 0; i < arrays.GetCount(); ++i) delete arrays[i];
  }
}

}  // namespace

namespace {

// A splitting body whose orientation integer for a shell is 0 does not bound that shell and is
// left out of the shell's orientations, whichever wire it is.
TEST_F(KyrTopSplitShellByWiresTablesTest, WiresOrientations_LeaveOutTheZeroes) {
  KyrHashTableWithIntAssoc positions;
  Number(shellB_, positions, Number(shellA_, positions, 1));
  auto* table = new SplitShellByWires_OrientationTable();
  table->AppendEntry(Entry(shellA_, {0, -1, 1}));
  table->AppendEntry(Entry(shellB_, {1, 0, 0}));
  table->SortAndIndex(&positions);
  SetUpSplit();
  op_->SetOrientationTable(table);
  struct Row {
    const char* what;
    KyrVqShell* shell;
    KyrBody* body;
    int orientation;
    unsigned char onBorder;
  };
  const Row rows[] = {
      {"the first wire is 0", shellA_, w2_.BodyItf(), -1, 1},
      {"the second wire is 0", shellB_, w1_.BodyItf(), 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrListPtrKyrBody bodies;
    KyrRawCollint orientations;
    unsigned char onBorder = 7;
    int32_t index = 0;
    op_->GetWiresOrientations(Pub(row.shell), bodies, orientations, onBorder, index);
    ASSERT_EQ(bodies.Size(), 1);
    ASSERT_EQ(orientations.Size(), 1);
    EXPECT_EQ(bodies[1], row.body);
    EXPECT_EQ(orientations[1], row.orientation);
    EXPECT_EQ(onBorder, row.onBorder);
  }
}

}  // namespace
