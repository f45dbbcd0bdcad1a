// The false-persistence propagation of the boolean fast-run context on small fixtures: the group
// decision (which groups of adjacencies hold and which let false persistence through), the
// chaining and grouping of the adjacencies of a face, their types, the trace of adjacencies, the
// origin bodies of old result faces, the false-persistent sets around a treated face, the
// reactivation of held adjacencies and the marks of the regeneration.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "operators/KyrTestOperator.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "BooleanFastRunAdjType.h"
#include "FrozenDivisionOfPropagationTree.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrContextForFastRunFixtures.h"
#include "KyrFastRunMovedBoxFixture.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;

class PropagationContext : public KyrSubdContextForFastRunExt {
 public:
  KyrString GetType() override { return "TestSubdContext"; }
  void RetrieveOperandShells(short, KyrListPtrKyrShell&) override {}
  using KyrSubdContextForFastRunExt::AllImageOfFPisFPR;
  using KyrSubdContextForFastRunExt::AllPreviousOfFPRisFP;
  using KyrSubdContextForFastRunExt::AllTouchedOperandIsFP;
  using KyrSubdContextForFastRunExt::CreateNavigatorInOldResult;
  using KyrSubdContextForFastRunExt::CreateTouchedByRegeneratedTables;
  using KyrSubdContextForFastRunExt::CreateWorkingTables;
  using KyrSubdContextForFastRunExt::DefineAdjacencyTypeForPropagation;
  using KyrSubdContextForFastRunExt::DiagAdjDelOrFP;
  using KyrSubdContextForFastRunExt::VerifyRegenerationExtremities;
  using KyrSubdContextForFastRunExt::GetPCurveOnFace;
  using KyrSubdContextForFastRunExt::IsCompatibleForBorderSubstitution;
  using KyrSubdContextForFastRunExt::DumpAdjacencies;
  using KyrSubdContextForFastRunExt::FindIncompatibilities;
  using KyrSubdContextForFastRunExt::GetFalsePersistentInputObjects;
  using KyrSubdContextForFastRunExt::GetFalsePersistentOldResult;
  using KyrSubdContextForFastRunExt::GetFalsePersistentOperandInputObjects;
  using KyrSubdContextForFastRunExt::GetFalsePersistentResultToRegenerate;
  using KyrSubdContextForFastRunExt::GetFalsePersistentTouchedByRegenerated;
  using KyrSubdContextForFastRunExt::GetOperandOldDeleted;
  using KyrSubdContextForFastRunExt::GetOperandOldRunObjectsWithAssoc;
  using KyrSubdContextForFastRunExt::GetResultOldRunObjectsWithAssoc;
  using KyrSubdContextForFastRunExt::IsCandidateToBreakPropagation;
  using KyrSubdContextForFastRunExt::IsFalsePersistentForFastRun;
  using KyrSubdContextForFastRunExt::KeepOrPropagateThroughGroups;
  using KyrSubdContextForFastRunExt::ListInWhichBody;
  using KyrSubdContextForFastRunExt::MarkOperandTouchedByRegeneration;
  using KyrSubdContextForFastRunExt::MustBeReactivated;
  using KyrSubdContextForFastRunExt::RegroupAdjacenciesByTypeForPropagation;
  using KyrSubdContextForFastRunExt::SetOriginBodyForOldResultFace;
  using KyrSubdContextForFastRunExt::TouchShellsOfBoundingFace;
};

using ContextPtr = std::unique_ptr<PropagationContext, ReleaseContext>;

KyrCell* CellOf(KyrVqCell* cell) { return dynamic_cast<KyrCell*>(cell->GetInterface()); }

std::vector<KyrCell*> Cells(const KyrListPtrKyrCell* list) {
  std::vector<KyrCell*> cells;
  if (list)
    for (KyrCell* cell : *list) cells.push_back(cell);
  return cells;
}

std::vector<KyrCell*> ListIn(KyrOrxHashTableWithAssoc* table, KyrCell* key) {
  return Cells(table ? static_cast<KyrListPtrKyrCell*>(table->LocateAssoc(key)) : nullptr);
}

std::vector<int> Ints(const KyrRawCollint& values) {
  std::vector<int> out;
  for (int i = 1; i <= values.Size(); ++i) out.push_back(values[i]);
  return out;
}

// The model edges of the outer loop of `face`, in loop order (each shares a vertex with the next,
// the last with the first).
std::vector<KyrVqEdge*> LoopEdges(KyrVqFace* face) {
  KyrVqLoop* loop = (*face->GetSubdFace()->GetDomains())[0]->CastToLoop();
  std::vector<KyrVqEdge*> edges;
  for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(loop))
    edges.push_back(dynamic_cast<KyrVqEdge*>(edge->GetClass()));
  return edges;
}

KyrVqVertex* StartOf(KyrVqEdge* edge) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  return start;
}

// One adjacency of a face: the adjacent face, the link and its BooleanFastRunAdjType value.
struct Adjacency {
  KyrVqCell* face;
  KyrVqCell* link;
  int type;
};

// The record of origin body 1 of `groups` of adjacencies, each in its order.
std::unique_ptr<FrozenDivisionOfPropagationTree> Groups(
    const std::vector<std::vector<Adjacency>>& groups) {
  auto record = std::make_unique<FrozenDivisionOfPropagationTree>(
      1, new KyrListPtrKyrListPtrKyrVqCell(), new KyrListPtrKyrListPtrKyrVqCell(),
      new KyrRawCollPV());
  for (const std::vector<Adjacency>& group : groups) {
    auto* faces = new KyrListPtrKyrVqCell();
    auto* links = new KyrListPtrKyrVqCell();
    auto* types = new KyrRawCollint();
    for (const Adjacency& adjacency : group) {
      faces->Append(adjacency.face);
      links->Append(adjacency.link);
      types->Append(adjacency.type);
    }
    record->adjacentFaces->Append(faces);
    record->links->Append(links);
    record->types->Append(types);
  }
  return record;
}

void DeleteListTable(KyrOrxHashTableWithAssoc& table) {
  for (int i = 0; i < table.Size(); ++i) delete static_cast<KyrListPtrKyrCell*>(table.GetAssoc(i));
  table.RemoveAll();
}

// The old run: boxes A (operand 1) and B (operand 2) gave the result R; the new run has A again
// and B moved to C.
class KyrSubdContextForFastRunExtPropagationTest : public KyrFastRunMovedBoxTest {
 protected:
  void SetUp() override {
    KyrFastRunMovedBoxTest::SetUp();
    context_ = MakeContext(configuration_);
  }
  void TearDown() override {
    contexts_.clear();
    context_.reset();
    KyrFastRunMovedBoxTest::TearDown();
  }
  ContextPtr MakeContext(KyrSoftwareConfiguration* configuration) {
    ContextPtr context(new PropagationContext());
    Attach(*context, configuration);
    return context;
  }
  // The context's tables made from an old journal whose only item is A0 -> R0.
  void MakeTables(PropagationContext& context) {
    KyrOrxJournalList journal(configuration_);
    journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
    context.SetOldResult(rBrep_.BodyItf(), &journal, 1);
    context.CreateWorkingTables();
  }
  KyrVqCell* VqR(int i) const { return r_.faces[static_cast<size_t>(i)]; }

  std::vector<ContextPtr> contexts_;
  ContextPtr context_;
};

// The group decision on one group of adjacencies of the false-persistent face R0: its adjacent
// faces R1, R2, ... (persistent results made from A1, A2, ...) through the edges of R's bottom
// face. A group holds when nothing in it stops (4, 5, 8) and it is trans-body (2, 3) or fully
// persistent; otherwise false persistence crosses it: its persistent results become false
// persistent, its trans-body and forgotten links are recorded as crossed, every type becomes 6.
struct GroupRow {
  const char* name;
  std::vector<int> types;
  bool holds;
  int moved;    // persistent results made false persistent
  int crossed;  // links recorded in the crossed adjacencies
};

void PrintTo(const GroupRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdContextGroupDecision : public KyrSubdContextForFastRunExtPropagationTest,
                                    public ::testing::WithParamInterface<GroupRow> {};

TEST_P(KyrSubdContextGroupDecision, HoldOrCross) {
  const GroupRow& row = GetParam();
  std::vector<KyrVqEdge*> edges = LoopEdges(r_.faces[0]);
  KyrOrxHashTableWithAssoc results(8), falsePersistent(8), adjacences(8);
  std::vector<Adjacency> group;
  for (size_t j = 0; j < row.types.size(); ++j) {
    group.push_back({VqR(static_cast<int>(j) + 1), edges[j], row.types[j]});
    auto* previous = new KyrListPtrKyrCell();
    previous->Append(A(static_cast<int>(j) + 1));
    results.Insert(R(static_cast<int>(j) + 1), previous);
  }
  std::unique_ptr<FrozenDivisionOfPropagationTree> record = Groups({group});
  const KyrRawCollint* types = record->TypesOf(1);
  KyrListPtrKyrCell work;
  work.Append(R(0));

  EXPECT_EQ(context_->KeepOrPropagateThroughGroups(R(0), record.get(), &results, &falsePersistent,
                                                   work, &adjacences),
            row.holds);
  EXPECT_EQ(falsePersistent.Size(), row.moved);
  EXPECT_EQ(results.Size(), static_cast<int>(row.types.size()) - row.moved);
  EXPECT_EQ(work.Size(), 1 + row.moved) << "the moved results wait in the work list";
  EXPECT_EQ(adjacences.Size(), row.crossed);
  for (int i = 0; i < adjacences.Size(); ++i) {
    const std::vector<KyrCell*> pair =
        Cells(static_cast<KyrListPtrKyrCell*>(adjacences.GetAssoc(i)));
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0], R(0)) << "the false-persistent face first, then its neighbour";
  }
  for (int i = 0; i < falsePersistent.Size(); ++i) {
    auto* moved = static_cast<KyrCell*>(falsePersistent.GetKey(i));
    EXPECT_EQ(Cells(static_cast<KyrListPtrKyrCell*>(falsePersistent.GetAssoc(i))).size(), 1u)
        << "the previous cells move with the result";
    EXPECT_EQ(results.Locate(moved), 0);
  }
  if (!row.holds) {
    for (int t : Ints(*types)) EXPECT_EQ(t, AdjPropagationDone);
  } else {
    EXPECT_EQ(Ints(*types), row.types) << "a group that holds is left untouched";
  }
  DeleteListTable(results);
  DeleteListTable(falsePersistent);
  DeleteListTable(adjacences);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrSubdContextGroupDecision,
                         ::testing::Values(GroupRow{"EmptyGroup", {}, true, 0, 0},
                                           GroupRow{"PersistentAndDone", {0, 6}, true, 0, 0},
                                           GroupRow{"OneNotPersistent", {0, 1}, false, 1, 0},
                                           GroupRow{"ForgottenMonoBody", {7}, false, 1, 1},
                                           GroupRow{"ToWatch", {9, 0}, false, 1, 0},
                                           GroupRow{"TransBodyHolds", {2, 1}, true, 0, 0},
                                           GroupRow{"FrankTransBodyHolds", {3, 9}, true, 0, 0},
                                           GroupRow{"TransThenRecompute", {2, 4}, false, 2, 2},
                                           GroupRow{"TransForgotten", {5}, false, 1, 1},
                                           GroupRow{"MonoBodyRecompute", {3, 8}, false, 2, 1}),
                         [](const ::testing::TestParamInfo<GroupRow>& info) {
                           return info.param.name;
                         });

// Two groups: one holds, the other is crossed; a neighbour already false persistent only sees
// its types done; a type out of range is the engine's internal error.
TEST_F(KyrSubdContextForFastRunExtPropagationTest, GroupDecision_SeveralGroupsAndErrors) {
  std::vector<KyrVqEdge*> edges = LoopEdges(r_.faces[0]);
  KyrOrxHashTableWithAssoc results(8), falsePersistent(8), adjacences(8);
  auto* previous1 = new KyrListPtrKyrCell();
  previous1->Append(A(1));
  falsePersistent.Insert(R(1), previous1);  // already false persistent
  // Groups of adjacencies to R1 through the first edge, of the types given.
  auto make = [&](std::vector<std::vector<int>> types) {
    std::vector<std::vector<Adjacency>> groups;
    for (const auto& group : types) {
      groups.emplace_back();
      for (int type : group) groups.back().push_back({VqR(1), edges[0], type});
    }
    return Groups(groups);
  };
  KyrListPtrKyrCell work;
  auto record = make({{2}, {1}});
  EXPECT_TRUE(context_->KeepOrPropagateThroughGroups(R(0), record.get(), &results, &falsePersistent,
                                                     work, &adjacences));
  EXPECT_EQ(Ints(*record->TypesOf(1)), std::vector<int>{2});
  EXPECT_EQ(Ints(*record->TypesOf(2)), std::vector<int>{6});
  EXPECT_EQ(work.Size(), 0) << "the neighbour was false persistent already";
  EXPECT_EQ(ListIn(&falsePersistent, R(1)), std::vector<KyrCell*>{A(1)});

  auto crossedOnly = make({{8}});
  EXPECT_FALSE(context_->KeepOrPropagateThroughGroups(R(0), crossedOnly.get(), &results,
                                                      &falsePersistent, work, &adjacences));
  auto bad = make({{10}});
  EXPECT_EQ(SubdCodeOf([&] {
              context_->KeepOrPropagateThroughGroups(R(0), bad.get(), &results, &falsePersistent,
                                                     work, &adjacences);
            }),
            0x2000du);
  FrozenDivisionOfPropagationTree empty;
  EXPECT_EQ(SubdCodeOf([&] {
              context_->KeepOrPropagateThroughGroups(R(0), &empty, &results, &falsePersistent, work,
                                                     &adjacences);
            }),
            0x2000du);
  DeleteListTable(results);
  DeleteListTable(falsePersistent);
  DeleteListTable(adjacences);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Consecutive adjacencies decided together: a common vertex and compatible types.
TEST_F(KyrSubdContextForFastRunExtPropagationTest, Chaining_CommonVertexAndTypes) {
  std::vector<KyrVqEdge*> kept = LoopEdges(a_.faces[0]);   // vertices persistent
  std::vector<KyrVqEdge*> moved = LoopEdges(c_.faces[0]);  // vertices appeared
  KyrVqVertex* elsewhere = StartOf(LoopEdges(a_.faces[1])[0]);
  struct Row {
    const char* name;
    KyrVqCell* first;
    KyrVqCell* second;
    int firstType, secondType;
    bool chained;
  };
  const Row rows[] = {
      {"SameTypeNextEdges", kept[0], kept[1], 0, 0, true},
      {"OppositeEdges", kept[0], kept[2], 0, 0, false},
      {"PersistentAndNot", kept[0], kept[1], 0, 1, false},
      {"WatchAndTrans", kept[0], kept[1], 9, 2, true},
      {"RecomputeAndFrank", kept[0], kept[1], 8, 3, true},
      {"NotPersistentOnAPersistentVertex", kept[0], kept[1], 1, 1, false},
      {"NotPersistentOnAnAppearedVertex", moved[0], moved[1], 1, 8, true},
      {"SameEdge", kept[0], kept[0], 5, 0, true},
      {"EdgeAndItsVertex", kept[0], StartOf(kept[0]), 4, 3, true},
      {"EdgeAndAnotherVertex", kept[0], elsewhere, 4, 4, false},
      {"ForgottenAndDone", kept[0], kept[1], 5, 6, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(
        AreAdjacenciesChained(context_.get(), row.first, row.second, row.firstType, row.secondType),
        row.chained)
        << row.name;
  EXPECT_EQ(SubdCodeOf([&] { AreAdjacenciesChained(context_.get(), a_.faces[0], kept[0], 0, 0); }),
            0x2000du)
      << "a face is no link";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The groups of one run of adjacencies round a face (its four edges in loop order).
TEST_F(KyrSubdContextForFastRunExtPropagationTest, Regrouping_CutsCarriesAndClosesTheRun) {
  struct Row {
    const char* name;
    bool movedFace;  // the edges of C (appeared vertices) instead of A
    std::vector<int> types;
    std::vector<std::vector<int>> groups;  // the edge positions (1-based) of each group
  };
  const Row rows[] = {
      {"AllChained", false, {0, 0, 0, 0}, {{1, 2, 3, 4}}},
      {"CutAndClosedByMerge", false, {0, 1, 0, 0}, {{1, 3, 4}, {2}}},
      {"OnesCarriedBeforeARecompute", true, {2, 1, 1, 4}, {{1, 2, 3, 4}}},
      {"OnesCarriedTwice", true, {0, 2, 1, 4}, {{1}, {2, 3}, {3, 4}}},
      {"SingleAdjacency", false, {3}, {{1}}},
  };
  for (const Row& row : rows) {
    std::vector<KyrVqEdge*> edges = LoopEdges(row.movedFace ? c_.faces[0] : a_.faces[0]);
    KyrListPtrKyrVqCell faces, links;
    KyrRawCollint types;
    for (size_t j = 0; j < row.types.size(); ++j) {
      faces.Append(VqR(static_cast<int>(j)));
      links.Append(edges[j]);
      types.Append(row.types[j]);
    }
    auto* groupFaces = new KyrListPtrKyrListPtrKyrVqCell();
    auto* groupLinks = new KyrListPtrKyrListPtrKyrVqCell();
    auto* groupTypes = new KyrRawCollPV();
    FrozenDivisionOfPropagationTree record(1, groupFaces, groupLinks, groupTypes);
    context_->RegroupAdjacenciesByTypeForPropagation(&faces, &links, types, groupFaces, groupLinks,
                                                     groupTypes);
    std::vector<std::vector<int>> groups;
    for (int k = 1; k <= groupLinks->Size(); ++k) {
      std::vector<int> positions;
      for (KyrVqCell* link : *(*groupLinks)[k]) positions.push_back(links.Locate(link));
      groups.push_back(positions);
      EXPECT_EQ((*groupFaces)[k]->Size(), record.TypesOf(k)->Size()) << row.name;
    }
    EXPECT_EQ(groups, row.groups) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The types of the adjacencies of the false-persistent face R0 (made from A0): mono-body through
// a persistent link, trans-body to a false-persistent face, and, below the symmetric level, the
// forgotten adjacencies of a face whose previous cells all disappeared; the break and border
// tests are owed.
TEST_F(KyrSubdContextForFastRunExtPropagationTest, AdjacencyTypes_WithoutTheBorderTests) {
  MakeTables(*context_);
  KyrOrxHashTableWithAssoc* results = context_->GetResultOldRunObjectsWithAssoc();
  KyrOrxHashTableWithAssoc* falsePersistent = context_->GetFalsePersistentOldResult();
  auto list = [](std::initializer_list<KyrCell*> cells) {
    auto* l = new KyrListPtrKyrCell();
    for (KyrCell* c : cells) l->Append(c);
    return l;
  };
  results->Insert(R(1), list({A(1)}));          // mono-body persistent result
  falsePersistent->Insert(R(2), list({C(0)}));  // trans-body, false persistent
  results->Insert(R(3), list({C(1)}));          // trans-body persistent result
  results->Insert(R(4), list({A(4)}));
  KyrListPtrKyrCell previous;
  previous.Append(A(0));
  std::vector<KyrVqEdge*> kept = LoopEdges(a_.faces[0]);
  std::vector<KyrVqEdge*> moved = LoopEdges(c_.faces[0]);
  auto classify = [&](PropagationContext& context, KyrListPtrKyrCell& prev, int body, bool allGone,
                      KyrVqCell* face, KyrVqCell* link) {
    KyrOrxHashTable* borders = nullptr;
    KyrOrxHashTableWithAssoc* ranges = nullptr;
    KyrListPtrKyrVqCell faces, links;
    faces.Append(face);
    links.Append(link);
    KyrRawCollint types;
    // The border tables the classification makes are the caller's, also when it stops.
    struct Tables {
      KyrOrxHashTable*& borders;
      KyrOrxHashTableWithAssoc*& ranges;
      ~Tables() {
        delete borders;
        DeleteBorderRanges(ranges);
      }
    } tables{borders, ranges};
    context.DefineAdjacencyTypeForPropagation(VqR(0), &prev, static_cast<unsigned char>(body),
                                              allGone, borders, ranges, &faces, &links, types);
    return types.Size() == 1 ? types[1] : -1;
  };
  EXPECT_EQ(classify(*context_, previous, 1, false, VqR(1), kept[0]), AdjMonoBodyPersitent);
  EXPECT_EQ(classify(*context_, previous, 1, false, VqR(2), kept[0]), AdjTransBodyToRecompute);
  EXPECT_EQ(context_->ListInWhichBody(R(2), nullptr), 2) << "recorded by the classification";
  EXPECT_TRUE(NoOwedMemberMet());
  // The break of a trans-body edge is refused (A0 and R0 lie on different surfaces): the
  // adjacency is recomputed.
  EXPECT_EQ(classify(*context_, previous, 1, false, VqR(3), kept[0]), AdjTransBodyToRecompute);
  // A mono-body link that is not persistent: the border test reads the p-curves of A0's borders
  // through the navigator over the old operands, which these tables lack.
  EXPECT_TRUE(EndsInTheEngineInternalError(
      [&] { classify(*context_, previous, 1, false, VqR(4), moved[0]); }));
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(SubdCodeOf([&] { classify(*context_, previous, 1, false, VqR(5), kept[0]); }), 0x2000du)
      << "a neighbour in neither table of old results";

  // Below the symmetric level: the old behaviours (from the curve filter's level, and below it;
  // the lower row also stays below the clean-up of the dirty journal, which the working tables
  // compare with).
  KyrListPtrKyrCell gone;
  gone.Append(B(0));
  KyrListPtrKyrCell onBorder;
  onBorder.Append(C(0));
  for (int level : {KyrOrxVersionLevel_BooleanFastRun_CurveFilterEvolution,
                    KyrOrxVersionLevel_BooleanFastRun_CleanDirtyJournal - 1}) {
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration(level);
    ContextPtr older = MakeContext(configuration);
    configuration->Release();
    MakeTables(*older);
    older->GetResultOldRunObjectsWithAssoc()->Insert(R(1), list({A(1)}));
    older->GetResultOldRunObjectsWithAssoc()->Insert(R(3), list({B(1)}));
    EXPECT_EQ(classify(*older, gone, 2, true, VqR(1), kept[0]), AdjTransBodyToForget) << level;
    EXPECT_EQ(classify(*older, gone, 2, true, VqR(3), moved[0]), AdjNotPersitentToForget) << level;
    EXPECT_EQ(classify(*older, gone, 2, true, VqR(3), kept[0]), AdjMonoBodyPersitent)
        << "a persistent link whatever the level";
    // Not forgotten: the curve of the link is, or is not, on the borders of the previous faces.
    EXPECT_EQ(classify(*older, gone, 2, false, VqR(3), moved[0]),
              level >= KyrOrxVersionLevel_BooleanFastRun_CurveFilterEvolution
                  ? AdjNotPersitentToWatch
                  : AdjNotPersitentToRecompute)
        << level;
    EXPECT_EQ(classify(*older, onBorder, 2, false, VqR(3), moved[0]), AdjMonoBodyNotPersitent)
        << level;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdContextForFastRunExtPropagationTest, DumpAdjacencies_RunsLinksFacesAndTypes) {
  std::vector<KyrVqEdge*> edges = LoopEdges(r_.faces[0]);
  std::unique_ptr<FrozenDivisionOfPropagationTree> record =
      Groups({{{VqR(1), edges[0], AdjTransBodyFrankToRegenerate}}});
  auto* faces = record->adjacentFaces;
  auto* links = record->links;
  auto* types = record->types;
  KyrRawCollint* t = record->TypesOf(1);
  KyrCapturedOutput captured;
  context_->DumpAdjacencies(VqR(0), faces, links, types);
  const std::string text = captured.Text();
  EXPECT_NE(text.find("\nGetAdjacenciesWithLinks (KyrVqFace "), std::string::npos) << text;
  EXPECT_NE(text.find("          LIST 1\n            KyrVqEdge "), std::string::npos) << text;
  EXPECT_NE(text.find(" ---> KyrVqFace "), std::string::npos) << text;
  EXPECT_NE(text.find(" ( AdjTransBodyFrankToRegenerate ) \n"), std::string::npos) << text;
  EXPECT_NE(text.find("          NO MORE LISTS \n\n"), std::string::npos) << text;
  (*t)[1] = 12;
  EXPECT_EQ(SubdCodeOf([&] { context_->DumpAdjacencies(VqR(0), faces, links, types); }), 0x2000du);
  EXPECT_EQ(std::string(BooleanFastRunAdjTypeName(AdjMonoBodyPersitent)).size(), 29u);
  EXPECT_EQ(BooleanFastRunAdjTypeName(10), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Origin bodies from the previous cells: persistent, appeared and disappeared cells by the
// operand their analysis answers for; both operands give 3. Recorded once per face.
TEST_F(KyrSubdContextForFastRunExtPropagationTest, OriginBodies_UnionOfTheOperands) {
  struct Row {
    const char* name;
    std::vector<KyrCell*> previous;
    int body;
  };
  const Row rows[] = {
      {"Persistent", {A(0)}, 1},
      {"PersistentTwice", {A(0), A(1)}, 1},
      {"Disappeared", {B(0)}, 2},
      {"Appeared", {C(0)}, 2},
      {"BothOperands", {A(0), B(0)}, 3},
      {"BothOperandsAgain", {C(1), A(2), B(3)}, 3},
      {"Nothing", {}, 0},
  };
  int face = 0;
  for (const Row& row : rows) {
    KyrListPtrKyrCell previous;
    for (KyrCell* cell : row.previous) previous.Append(cell);
    KyrCell* result = CellOf(r_.faces[static_cast<size_t>(face++ % 6)]);
    ContextPtr context = MakeContext(configuration_);
    EXPECT_EQ(context->ListInWhichBody(result, &previous), row.body) << row.name;
    EXPECT_EQ(context->ListInWhichBody(result, nullptr), row.body) << row.name << " recorded";
    contexts_.push_back(std::move(context));
  }
  // A different body for a face already recorded is refused; the same one is accepted.
  context_->SetOriginBodyForOldResultFace(R(0), 1);
  context_->SetOriginBodyForOldResultFace(R(0), 1);
  EXPECT_EQ(SubdCodeOf([&] { context_->SetOriginBodyForOldResultFace(R(0), 2); }), 0x2000du);
  // A previous cell the analyses do not know (a result cell) is a journal inconsistency.
  KyrListPtrKyrCell unknown;
  unknown.Append(R(5));
  {
    KyrCapturedOutput captured;
    EXPECT_EQ(SubdCodeOf([&] { context_->ListInWhichBody(R(1), &unknown); }), 0x2000du);
    EXPECT_NE(captured.Text().find(" a gauche du journal qui n est ni Persistent ni Disappeared "
                                   "ni Appeared "),
              std::string::npos);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Around a treated false-persistent result: its other images become false persistent, its
// persistent previous cells false-persistent operand cells (of their operand), and a deleted
// persistent neighbour joins the previous cells.
TEST_F(KyrSubdContextForFastRunExtPropagationTest, FalsePersistentSets_AroundATreatedResult) {
  KyrOrxJournalList journal(configuration_);
  journal.Report(KyrOrxJournal::Subdivision, Objects({A(0)}), Objects({R(0), R(1)}));
  journal.ReportUnspecModify(Objects({B(1)}), Objects({R(2)}));
  journal.ReportUnspecModify(Objects({A(2)}), Objects({R(3)}));
  journal.ReportDeletion(Objects({A(3)}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  KyrOrxHashTableWithAssoc* falsePersistent = context_->GetFalsePersistentOldResult();
  ASSERT_EQ(falsePersistent->Size(), 1) << "R2, from the moved operand";

  // R0 becomes false persistent (as the propagation would make it): R1, the other image of A0,
  // follows it.
  auto* previous = new KyrListPtrKyrCell();
  previous->Append(A(0));
  falsePersistent->Insert(R(0), previous);
  KyrOrxHashTableWithAssoc* reusable = context_->GetResultOldRunObjectsWithAssoc();
  delete static_cast<KyrListPtrKyrCell*>(reusable->LocateAssoc(R(0)));
  reusable->Remove(R(0));
  KyrListPtrKyrCell work;
  context_->AllImageOfFPisFPR(previous, work);
  ASSERT_EQ(work.Size(), 1);
  EXPECT_EQ(work[1], R(1));
  EXPECT_EQ(ListIn(falsePersistent, R(1)), std::vector<KyrCell*>{A(0)});
  EXPECT_EQ(context_->GetResultOldRunObjectsWithAssoc()->Locate(R(1)), 0);

  context_->AllPreviousOfFPRisFP(R(0), previous);
  int kind = 0;
  EXPECT_TRUE(context_->IsFalsePersistentForFastRun(static_cast<KyrTopology*>(A(0)), &kind));
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(ListIn(context_->GetFalsePersistentInputObjects(), A(0)), std::vector<KyrCell*>{R(0)});
  context_->AllPreviousOfFPRisFP(R(1), previous);
  EXPECT_EQ(ListIn(context_->GetFalsePersistentInputObjects(), A(0)), std::vector<KyrCell*>{R(0)})
      << "registered once";
  EXPECT_FALSE(context_->IsFalsePersistentForFastRun(static_cast<KyrTopology*>(A(1)), &kind));
  EXPECT_EQ(kind, 0);
  // An occurrence without a model cell of its own (a confusion limit) answers for the cell it
  // stands for; without one either, the null report and false.
  KyrSubdTest::Occurrence limit("CLE", 1);
  limit.SetRetrievedClass(a_.faces[0]);
  EXPECT_TRUE(context_->IsFalsePersistentForFastRun(&limit, &kind));
  EXPECT_EQ(kind, 1);
  limit.SetRetrievedClass(a_.faces[1]);
  EXPECT_FALSE(context_->IsFalsePersistentForFastRun(&limit, &kind));
  EXPECT_EQ(kind, 0);
  limit.SetRetrievedClass(nullptr);
  const long reports = KyrOrxnullHooks::Count();
  EXPECT_FALSE(context_->IsFalsePersistentForFastRun(&limit, &kind));
  EXPECT_EQ(KyrOrxnullHooks::Count() - reports, 1);

  // Neighbours of A0: A3 deleted by the old run and persistent joins; B1 disappeared gives A0 to
  // R2, the false-persistent result made from it.
  KyrOrxHashTable* neighbours = nullptr;
  context_->DiagAdjDelOrFP(A(0), A(3), 1, neighbours, 4);
  ASSERT_NE(neighbours, nullptr);
  EXPECT_NE(neighbours->Locate(A(3)), nullptr);
  EXPECT_TRUE(context_->IsFalsePersistentForFastRun(static_cast<KyrTopology*>(A(3)), &kind));
  EXPECT_EQ(ListIn(context_->GetFalsePersistentInputObjects(), A(3)), std::vector<KyrCell*>{});
  context_->DiagAdjDelOrFP(A(0), B(1), 2, neighbours, 4);
  context_->DiagAdjDelOrFP(A(0), B(1), 2, neighbours, 4);
  EXPECT_EQ(ListIn(falsePersistent, R(2)), (std::vector<KyrCell*>{B(1), A(0)})) << "once";
  context_->DiagAdjDelOrFP(A(0), A(2), 1, neighbours, 4);  // persistent, neither FP nor deleted
  EXPECT_EQ(neighbours->Size(), 1);
  delete neighbours;
  EXPECT_TRUE(NoOwedMemberMet());
}

// Held adjacencies reactivated when their neighbour has become false persistent with a previous
// cell still there; a type that is not reactivable stays.
TEST_F(KyrSubdContextForFastRunExtPropagationTest, Reactivation_NeighbourBecameFalsePersistent) {
  MakeTables(*context_);
  KyrOrxHashTableWithAssoc* falsePersistent = context_->GetFalsePersistentOldResult();
  auto list = [](std::initializer_list<KyrCell*> cells) {
    auto* l = new KyrListPtrKyrCell();
    for (KyrCell* c : cells) l->Append(c);
    return l;
  };
  falsePersistent->Insert(R(0), list({A(0)}));
  falsePersistent->Insert(R(1), list({A(1)}));  // a neighbour with a persistent previous cell
  falsePersistent->Insert(R(2), list({B(2)}));  // a neighbour whose previous cell disappeared
  std::vector<KyrVqEdge*> edges = LoopEdges(r_.faces[0]);
  const int initial[] = {9, 3, 9, 1, 2};
  KyrVqCell* neighbours[] = {VqR(1), VqR(1), VqR(2), VqR(1), VqR(2)};
  std::vector<Adjacency> group;
  for (int j = 0; j < 5; ++j)
    group.push_back({neighbours[j], edges[static_cast<size_t>(j % 4)], initial[j]});
  std::unique_ptr<FrozenDivisionOfPropagationTree> held = Groups({group});
  FrozenDivisionOfPropagationTree& record = *held;
  const KyrRawCollint* t = record.TypesOf(1);
  EXPECT_TRUE(context_->MustBeReactivated(VqR(0), &record, falsePersistent, nullptr, nullptr));
  EXPECT_EQ(Ints(*t), (std::vector<int>{8, 4, 9, 1, 2}));
  EXPECT_FALSE(context_->MustBeReactivated(VqR(0), &record, falsePersistent, nullptr, nullptr))
      << "nothing more to reactivate";
  // A trans-body link that an intersection to recompute of A0 may reach (the box filter passes
  // against C0): A0's engine face holds no intersection and lies under no confusion, so the
  // link is not reached and keeps its type.
  KyrOrxHashTableWithAssoc intersections;
  auto* tried = new KyrOrxHashTable(2);
  tried->Insert(C(0));
  intersections.Insert(A(0), tried);
  EXPECT_FALSE(
      context_->MustBeReactivated(VqR(0), &record, falsePersistent, &intersections, nullptr));
  EXPECT_EQ(Ints(*t), (std::vector<int>{8, 4, 9, 1, 2}));
  delete tried;
  EXPECT_TRUE(NoOwedMemberMet());
}

// An operand face marked by a regeneration: intersected and homogenised, its shells touched, and
// each of its images recorded both ways; body 3 marks nothing, a second mark changes nothing.
// Its loops are touched when the engine intersects, and a duplication of its engine face moves
// its entries to the copy.
TEST_F(KyrSubdContextForFastRunExtPropagationTest, RegenerationMarks_OnOperandFaces) {
  KyrOrxJournalList journal(configuration_);
  journal.Report(KyrOrxJournal::Subdivision, Objects({A(0)}), Objects({R(0), R(1)}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  EXPECT_EQ(SubdCodeOf([&] { context_->MarkOperandTouchedByRegeneration(1, A(0)); }), 0x2000du)
      << "no tables yet";
  context_->CreateTouchedByRegeneratedTables(4);
  KyrSubdFaceSurface* face = a_.faces[0]->GetSubdFace();
  KyrVqShell* shell = face->GetLeftShell() ? face->GetLeftShell() : face->GetRightShell();
  ASSERT_NE(shell, nullptr);
  shell->SetTouched(false);
  context_->MarkOperandTouchedByRegeneration(3, A(0));
  EXPECT_EQ(context_->GetFalsePersistentTouchedByRegenerated()->Size(), 0);
  context_->MarkOperandTouchedByRegeneration(1, A(0));
  EXPECT_EQ(face->GetIntersected(), 1);
  EXPECT_EQ(face->GetHomogenize(), 1);
  EXPECT_TRUE(shell->IsTouched());
  {
    KyrSubdOccurence* lonely = new KyrSubdFaceSurface();
    EXPECT_EQ(SubdCodeOf([&] {
                context_->TouchShellsOfBoundingFace(static_cast<KyrSubdFaceSurface*>(lonely));
              }),
              0x2000du)
        << "an engine face without shell";
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(lonely);
  }
  EXPECT_EQ(ListIn(context_->GetFalsePersistentTouchedByRegenerated(), A(0)),
            (std::vector<KyrCell*>{R(0), R(1)}));
  EXPECT_EQ(ListIn(context_->GetFalsePersistentResultToRegenerate(), R(1)),
            std::vector<KyrCell*>{A(0)});
  context_->MarkOperandTouchedByRegeneration(1, A(0));
  EXPECT_EQ(ListIn(context_->GetFalsePersistentTouchedByRegenerated(), A(0)).size(), 2u);

  context_->SetTouchedForFalsePersistentCutByRegenerated();
  KyrVqDomain* loop = (*face->GetDomains())[0];
  EXPECT_TRUE(loop->IsTouched());
  EXPECT_FALSE((*a_.faces[1]->GetSubdFace()->GetDomains())[0]->IsTouched());

  // The engine duplicates the face: the entries follow the copy.
  context_->IntegrateFaceDuplication(face, c_.faces[0]->GetSubdFace());
  EXPECT_EQ(context_->GetFalsePersistentTouchedByRegenerated()->Locate(A(0)), 0);
  EXPECT_EQ(ListIn(context_->GetFalsePersistentTouchedByRegenerated(), C(0)),
            (std::vector<KyrCell*>{R(0), R(1)}));
  EXPECT_EQ(ListIn(context_->GetFalsePersistentResultToRegenerate(), R(0)),
            std::vector<KyrCell*>{C(0)});
  EXPECT_TRUE(NoOwedMemberMet());
}

// A reusable result made from a touched operand cell becomes false persistent; the others stay.
TEST_F(KyrSubdContextForFastRunExtPropagationTest, TouchedOperands_MakeFalsePersistentResults) {
  KyrOrxJournalList journal(configuration_);
  journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
  journal.ReportUnspecModify(Objects({A(1)}), Objects({R(1)}));
  journal.Report(KyrOrxJournal::Absorption, Objects({A(2), A(3)}), Objects({R(2)}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  A(1)->GetImpl()->SetTouched(true);
  A(3)->GetImpl()->SetTouched(true);
  KyrListPtrKyrCell moved;
  context_->AllTouchedOperandIsFP(&moved);
  ASSERT_EQ(moved.Size(), 2);
  EXPECT_EQ(moved[1], R(1));
  EXPECT_EQ(moved[2], R(2));
  EXPECT_EQ(ListIn(context_->GetFalsePersistentOldResult(), R(2)),
            (std::vector<KyrCell*>{A(2), A(3)}));
  EXPECT_EQ(context_->GetResultOldRunObjectsWithAssoc()->Size(), 1);
  EXPECT_EQ(context_->GetResultOldRunObjectsWithAssoc()->Locate(R(0)), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The break test of a trans-body adjacency, rule by rule: each refusal answers false and leaves
// the type; a vertex link that passes the rules breaks the propagation with type 2. Here the
// false-persistent face is A0 itself (its operand face lies on its surface).
TEST_F(KyrSubdContextForFastRunExtPropagationTest, BreakTest_RefusalsAndTheVertexBreak) {
  MakeTables(*context_);
  auto list = [](std::initializer_list<KyrCell*> cells) {
    KyrListPtrKyrCell l;
    for (KyrCell* c : cells) l.Append(c);
    return l;
  };
  KyrVqCell* fpr = a_.faces[0];
  KyrVqEdge* edge = LoopEdges(a_.faces[0])[0];
  KyrVqVertex* vertex = StartOf(edge);
  // A1 was absorbed into A0's old result R0 (second previous cell of the absorption).
  context_->GetOperandOldRunObjectsWithAssoc()->Insert(A(1), new KyrListPtrKyrCell());
  static_cast<KyrListPtrKyrCell*>(context_->GetOperandOldRunObjectsWithAssoc()->LocateAssoc(A(1)))
      ->Append(CellOf(fpr));
  struct Row {
    const char* name;
    KyrVqCell* link;
    KyrVqCell* face;
    KyrListPtrKyrCell previous;
    int body;
    KyrVqCell* adjacent;
    KyrListPtrKyrCell adjacentPrevious;
    int adjacentBody;
  };
  const Row rows[] = {
      {"both results from the first input", vertex, fpr, list({A(0)}), 1, VqR(1), list({C(0)}), 1},
      {"a face as link", a_.faces[2], fpr, list({A(0)}), 1, VqR(1), list({C(0)}), 2},
      {"the operands of the adjacent result all disappeared", vertex, fpr, list({A(0)}), 1, VqR(1),
       list({B(0), B(1)}), 2},
      {"no operand for the adjacent result", vertex, fpr, list({A(0)}), 1, VqR(1), list({}), 2},
      {"an absorption made the result", vertex, fpr, list({A(0), A(1)}), 1, VqR(1), list({C(0)}),
       2},
      {"the operand face disappeared", vertex, b_.faces[0], list({B(0)}), 2, VqR(1), list({A(1)}),
       1},
      {"the adjacent result is no face", vertex, fpr, list({A(0)}), 1, edge, list({C(0)}), 2},
      {"another surface under the result", vertex, VqR(0), list({A(0)}), 1, VqR(1), list({C(0)}),
       2},
  };
  for (const Row& row : rows) {
    KyrListPtrKyrCell previous = row.previous;
    KyrListPtrKyrCell adjacentPrevious = row.adjacentPrevious;
    int type = -7;
    EXPECT_FALSE(context_->IsCandidateToBreakPropagation(row.link, row.face, &previous, row.body,
                                                         row.adjacent, &adjacentPrevious,
                                                         row.adjacentBody, type))
        << row.name;
    EXPECT_EQ(type, -7) << row.name;
  }
  // Past the cheap rules the navigator over the old result is required.
  KyrListPtrKyrCell previous = list({A(0)});
  KyrListPtrKyrCell adjacentPrevious = list({C(0)});
  int type = -7;
  EXPECT_EQ(SubdCodeOf([&] {
              context_->IsCandidateToBreakPropagation(vertex, fpr, &previous, 1, VqR(1),
                                                      &adjacentPrevious, 2, type);
            }),
            0x2000du);
  context_->CreateNavigatorInOldResult();
  EXPECT_TRUE(context_->IsCandidateToBreakPropagation(vertex, fpr, &previous, 3, VqR(1),
                                                      &adjacentPrevious, 3, type))
      << "origin bodies 3 and 3 pass the first rule";
  EXPECT_EQ(type, AdjTransBodyNotToRegenerate);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The ends of the chains of edges to regenerate in one group: an end in the first input body is
// accepted, an end the old result does not reach is unconnectable and turns every edge to
// regenerate of its group into one to recompute; a closed chain has no end; a group that already
// holds an edge to recompute is not looked at.
TEST_F(KyrSubdContextForFastRunExtPropagationTest, RegenerationExtremities_ByTheEndsOfTheChain) {
  MakeTables(*context_);
  context_->CreateNavigatorInOldResult();
  const std::vector<KyrVqEdge*> kept = LoopEdges(a_.faces[0]);   // vertices of operand 1
  const std::vector<KyrVqEdge*> moved = LoopEdges(c_.faces[0]);  // vertices of operand 2, new
  constexpr int F = AdjTransBodyFrankToRegenerate;
  constexpr int T = AdjTransBodyToRecompute;
  struct Row {
    const char* name;
    std::vector<KyrVqEdge*> links;
    std::vector<int> types;
    std::vector<int> expected;
  };
  const Row rows[] = {
      {"EndsInTheFirstBody", {kept[0], kept[1]}, {F, F}, {F, F}},
      {"EndsUnconnectable", {moved[0], moved[1]}, {F, F}, {T, T}},
      {"ClosedChain", {moved[0], moved[1], moved[2], moved[3]}, {F, F, F, F}, {F, F, F, F}},
      {"AlreadyRecomputed", {moved[0], moved[1]}, {F, T}, {F, T}},
  };
  KyrListPtrKyrCell previous;
  previous.Append(A(0));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Adjacency> group;
    for (size_t j = 0; j < row.links.size(); ++j)
      group.push_back({VqR(static_cast<int>(j)), row.links[j], row.types[j]});
    std::unique_ptr<FrozenDivisionOfPropagationTree> record = Groups({group});
    KyrListPtrKyrListPtrKyrVqCell* groupLinks = record->links;
    KyrRawCollPV* groupTypes = record->types;
    const KyrRawCollint* types = record->TypesOf(1);
    KyrOrxHashTable* borders = nullptr;
    KyrOrxHashTableWithAssoc* ranges = nullptr;
    EXPECT_EQ(RunStopOf([&] {
                context_->VerifyRegenerationExtremities(VqR(0), &previous, groupLinks, groupTypes,
                                                        borders, ranges);
              }),
              "");
    delete borders;
    DeleteBorderRanges(ranges);
    std::vector<int> after;
    for (int j = 1; j <= types->Size(); ++j) after.push_back((*types)[j]);
    EXPECT_EQ(after, row.expected);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

#include "KyrFace.h"

namespace {

// Below the performance level the p-curve of an edge on a face is the edge's own, whatever the
// side, without navigators; on it the border compatibility of a link with the false-persistent
// face A0 made from A0: a vertex is compatible without a word on the border curves, a link on a
// cell that is no face is not, an edge of A0 lies within A0's borders on a border curve, and an
// edge with no p-curve on A0 is not compatible.
TEST_F(KyrSubdContextForFastRunExtPropagationTest, BorderCompatibility_BelowThePerformanceLevel) {
  KyrSoftwareConfiguration* configuration =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_BooleanFastRun_Perfos - 1);
  ContextPtr older = MakeContext(configuration);
  configuration->Release();
  MakeTables(*older);
  KyrVqCell* fpr = a_.faces[0];
  KyrVqEdge* ownEdge = LoopEdges(a_.faces[0])[0];
  KyrVqEdge* farEdge = LoopEdges(a_.faces[1])[0];  // the top face's: not on A0
  for (short side : {1, 2, 3}) {
    EXPECT_EQ(older->GetPCurveOnFace(ownEdge, static_cast<KyrFace*>(A(0)), side),
              ownEdge->GetGeometryOnFace(static_cast<KyrFace*>(A(0)), 2))
        << side;
  }
  ASSERT_NE(ownEdge->GetGeometryOnFace(static_cast<KyrFace*>(A(0)), 2), nullptr);
  KyrListPtrKyrCell previous;
  previous.Append(A(0));
  struct Row {
    const char* name;
    KyrVqCell* link;
    KyrVqCell* face;
    bool compatible;
    int flag;  // -1: left as it was
  };
  const Row rows[] = {
      {"AVertex", StartOf(ownEdge), fpr, true, -1},
      {"NoFace", ownEdge, ownEdge, false, -1},
      {"AnEdgeOfTheBorders", ownEdge, fpr, true, 0},
      {"AnEdgeWithoutPCurveOnTheFace", farEdge, fpr, false, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxHashTable* borders = nullptr;
    KyrOrxHashTableWithAssoc* ranges = nullptr;
    bool flag = true;
    bool answer = !row.compatible;
    EXPECT_EQ(RunStopOf([&] {
                answer = older->IsCompatibleForBorderSubstitution(row.link, &previous, row.face,
                                                                  borders, ranges, &flag);
              }),
              "");
    EXPECT_EQ(answer, row.compatible);
    if (row.flag >= 0) {
      EXPECT_EQ(flag, row.flag != 0);
    } else {
      EXPECT_TRUE(flag) << "left as it was";
    }
    delete borders;
    DeleteBorderRanges(ranges);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A record whose adjacencies hold no type 2, 3 or 9 has nothing to reactivate, even when its
// neighbour has become false persistent with a previous cell still there.
TEST_F(KyrSubdContextForFastRunExtPropagationTest, Reactivation_NothingWithoutAHeldType) {
  MakeTables(*context_);
  KyrOrxHashTableWithAssoc* falsePersistent = context_->GetFalsePersistentOldResult();
  auto* r0 = new KyrListPtrKyrCell();
  r0->Append(A(0));
  falsePersistent->Insert(R(0), r0);
  auto* r1 = new KyrListPtrKyrCell();
  r1->Append(A(1));
  falsePersistent->Insert(R(1), r1);
  std::vector<KyrVqEdge*> edges = LoopEdges(r_.faces[0]);
  for (const std::vector<int>& initial :
       {std::vector<int>{0, 1, 6}, std::vector<int>{4, 5, 7, 8}, std::vector<int>{1}}) {
    std::vector<Adjacency> group;
    for (size_t j = 0; j < initial.size(); ++j) group.push_back({VqR(1), edges[j % 4], initial[j]});
    std::unique_ptr<FrozenDivisionOfPropagationTree> held = Groups({group});
    FrozenDivisionOfPropagationTree& record = *held;
    const KyrRawCollint* t = record.TypesOf(1);
    EXPECT_FALSE(context_->MustBeReactivated(VqR(0), &record, falsePersistent, nullptr, nullptr));
    EXPECT_EQ(Ints(*t), initial);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
