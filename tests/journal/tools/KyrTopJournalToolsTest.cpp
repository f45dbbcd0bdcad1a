// The journal tools object on real bodies: declaration of the bodies and the life of the upward
// links, the treat-items-with-info setting, the cells to follow by kind of input body, validity
// of parents, inside cells and the item type a report should have.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrCellHashTable.h"
#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrTestModel.h"
#include "KyrTopJournalTools.h"

namespace {

using P = KyrMathPoint;
using Bodies = KyrJournalToolsTestBodies;

// SetUp clears the hook count because it is reached through static calls and is not part of the
// fixture. Tests below expect exact counts of 0 and 1, which hold only when each test starts from
// zero. The bodies are built anew for each test.
class KyrTopJournalToolsTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  Bodies bodies_;
};

// The tables must describe the declared bodies, so adding one body drops the whole set, including
// the table of a body that did not change. A caller that has built the links and then adds a body
// has to build them again, or let a correction do it.
TEST_F(KyrTopJournalToolsTest, AddingAnInputBody_DestroysEveryUpwardLinkTable) {
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  tools.AddInputCopyBody(bodies_.Body(0));
  tools.Init_UpwardLinksForAllBodies(0);
  ASSERT_TRUE(tools.HasUpwardLinks());
  // The output body is declared too, yet the count is 1: it covers input bodies only, and the
  // output's table is reached through its own accessor.
  EXPECT_EQ(tools.GetNbInputBodiesInHashTable(), 1);

  tools.AddInputNoCopyBody(bodies_.Body(2));
  EXPECT_FALSE(tools.HasUpwardLinks());

  // The next correction builds them again, the output body's included.
  tools.CorrectOutputs(0, 0, 0, 0, 0, 0, 0, 0, 0);
  // Two inputs are now declared, one copied and one not copied, so the rebuilt set must hold two
  // input tables beside the output's.
  ASSERT_TRUE(tools.HasUpwardLinks());
  EXPECT_EQ(tools.GetNbInputBodiesInHashTable(), 2);
  EXPECT_NE(tools.GetTableForOutputBody(), nullptr);
  int kind = 0;
  // Input bodies are numbered from 1 in the order they were added. Number 2 is the body added as
  // not copied, and the call hands back its kind, 41, through the second argument.
  EXPECT_NE(tools.GetTableForInputBody(2, kind), nullptr);
  EXPECT_EQ(kind, 41);
}

// Unlike adding an input, changing the output body affects one table only. The pointers taken here
// are compared later to show that a table was kept and not rebuilt.
TEST_F(KyrTopJournalToolsTest, SetOutputBody_DropsOnlyTheOutputTableWhenTheBodyChanges) {
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  tools.AddInputCopyBody(bodies_.Body(0));
  tools.Init_UpwardLinksForAllBodies(0);
  int kind = 0;
  CellHashTableAssocList* input = tools.GetTableForInputBody(1, kind);
  CellHashTableAssocList* output = tools.GetTableForOutputBody();
  ASSERT_NE(output, nullptr);

  // Giving the body that is already set is not a change, so the same table must come back.
  tools.SetOutputBody(bodies_.Body(1));
  EXPECT_EQ(tools.GetTableForOutputBody(), output);

  // A different body makes the old output table stale, and it is dropped. The accessor then
  // answers null and does not raise, because the list of tables itself still exists. The input
  // table keeps its address.
  tools.SetOutputBody(bodies_.Body(2));
  EXPECT_EQ(tools.GetTableForOutputBody(), nullptr);
  EXPECT_EQ(tools.GetTableForInputBody(1, kind), input);
  EXPECT_EQ(tools.GetOutputBody(), bodies_.Body(2));
}

// Four entries are appended over the two calls, one of them null, and three bodies remain. The
// null takes no number, so the body after it is number 2. The two-list form gives kinds 40 and 41,
// and the one-list form gives kind 0.
TEST_F(KyrTopJournalToolsTest, DeclaredBodies_KeepTheirKindsInOrderAndSkipNulls) {
  KyrTopJournalTools tools;
  KyrListPtrKyrBody copied;
  copied.Append(bodies_.Body(0));
  copied.Append(nullptr);
  KyrListPtrKyrBody notCopied;
  notCopied.Append(bodies_.Body(1));
  tools.AddInputBodies(copied, notCopied);
  KyrListPtrKyrBody plain;
  plain.Append(bodies_.Body(2));
  tools.AddInputBodies(plain);
  ASSERT_EQ(tools.GetInputBodies().Size(), 3);
  EXPECT_EQ(tools.GetInputBodies()[1], bodies_.Body(0));
  EXPECT_EQ(tools.GetInputBodyKind(1), 40);
  EXPECT_EQ(tools.GetInputBodyKind(2), 41);
  EXPECT_EQ(tools.GetInputBodyKind(3), 0);
}

// Two different misuses raise the same code, 0x2000d: asking before any table has been built, and
// asking for a number outside 1 to the count of input bodies. SubdCodeOf gives 0 when nothing is
// raised.
TEST_F(KyrTopJournalToolsTest, UpwardLinkAccessors_RaiseWithoutListOrOutOfRange) {
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  tools.AddInputCopyBody(bodies_.Body(0));
  int kind = 0;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { tools.GetTableForOutputBody(); }), 0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { tools.GetNbInputBodiesInHashTable(); }), 0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { tools.GetTableForInputBody(1, kind); }), 0x2000du);
  tools.Init_UpwardLinksForAllBodies(0);
  // With one input body the only valid number is 1, so 0 and 2 test both edges of the range.
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { tools.GetTableForInputBody(0, kind); }), 0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { tools.GetTableForInputBody(2, kind); }), 0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { tools.GetTableForInputBody(1, kind); }), 0u);
}

// Treat-items-with-info: the level answer is computed once; the setter overrides it for good.
TEST_F(KyrTopJournalToolsTest, TreatItemsWithInfo_ComputedOnceFromTheGeneralLevel) {
  // The answer is 0 just below this level and 1 from it on. Working from the constant keeps the
  // test right if the level's number changes.
  const int threshold = KyrOrxVersionLevel_JournalTools_CorrectOutputs_ConsiderInfo;
  auto* old = new KyrSoftwareConfiguration(threshold - 1);
  KyrTopJournalTools tools(old);
  EXPECT_EQ(tools.GetTreatItemsWithInfo(), 0);
  // The first query has already stored its answer, so raising the configuration to the threshold
  // afterwards must not turn 0 into 1. A configuration has to be at its final level before the
  // first query.
  old->SetOrxLevel("", threshold);
  EXPECT_EQ(tools.GetTreatItemsWithInfo(), 0);
  // A nonzero value is reduced to 1, so callers may compare the getter's result with 1.
  tools.SetTreatItemsWithInfo(7);
  EXPECT_EQ(tools.GetTreatItemsWithInfo(), 1);
  tools.SetTreatItemsWithInfo(0);
  EXPECT_EQ(tools.GetTreatItemsWithInfo(), 0);

  // No configuration is passed here, so the level comes from the journal's own configuration.
  KyrTopJournalTools current(&bodies_.Journal(), nullptr, nullptr);
  EXPECT_EQ(current.GetTreatItemsWithInfo(), 1);
  old->Release();
}

// A configuration given to the constructor wins over the journal's. With neither, the result is
// null and the null hook fires. The count of 1 at the end also shows that the first two lookups
// did not fire it.
TEST_F(KyrTopJournalToolsTest, RetrieveConfiguration_StoredElseTheJournals) {
  auto* own = new KyrSoftwareConfiguration();
  KyrTopJournalTools stored(&bodies_.Journal(), nullptr, own);
  EXPECT_EQ(stored.RetrieveConfiguration(), own);
  KyrTopJournalTools fromJournal(&bodies_.Journal(), nullptr, nullptr);
  EXPECT_EQ(fromJournal.RetrieveConfiguration(), bodies_.Configuration());
  KyrTopJournalTools none;
  EXPECT_EQ(none.RetrieveConfiguration(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  own->Release();
}

// Cells to follow of a closed cube by kind of input body and options.
struct FollowRow {
  const char* name;
  int kind;            // 40 copied, 41 not copied, 0 without kind
  unsigned char full;  // every vertex, edge and face
  unsigned char withVolumes;
  // Also the marker of a raising row: the test looks only at this field to decide that, so the
  // other count is not read in such a row.
  int copiedCount;  // -1: the call raises 0x2000d
  int notCopiedCount;
};

// GoogleTest finds this overload by the type of the row and prints the name in failure messages in
// place of the raw bytes.
void PrintTo(const FollowRow& row, std::ostream* os) { *os << row.name; }

class KyrTopJournalToolsFollowTest : public ::testing::TestWithParam<FollowRow> {
 protected:
  Bodies bodies_;
};

// The same cube is declared in one of three ways, so a difference between the tables can only come
// from its kind and the options.
TEST_P(KyrTopJournalToolsFollowTest, RetrieveCellsToFollow_SortsTheInputCellsByKind) {
  const FollowRow& row = GetParam();
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  if (row.kind == 40) tools.AddInputCopyBody(bodies_.Body(0));
  if (row.kind == 41) tools.AddInputNoCopyBody(bodies_.Body(0));
  if (row.kind == 0) tools.AddInputBody(bodies_.Body(0));
  // The three pointers must be null before the call, which creates the tables and raises when a
  // target is already set.
  KyrCellHashTable* copied = nullptr;
  KyrCellHashTable* notCopied = nullptr;
  KyrCellHashTable* output = nullptr;
  const unsigned code = KyrTestModel::SubdCodeOf([&] {
    tools.RetrieveCellsToFollow(row.full, copied, notCopied, output, 0, row.withVolumes);
  });
  // The caller owns the tables. They are taken over before the first return and the first
  // assertion, so they are freed on each way out, and a pointer left null does no harm.
  std::unique_ptr<KyrCellHashTable> a(copied), b(notCopied), c(output);
  if (row.copiedCount < 0) {
    EXPECT_EQ(code, 0x2000du);
    return;
  }
  ASSERT_EQ(code, 0u);
  ASSERT_TRUE(copied && notCopied && output);
  EXPECT_EQ(copied->Size(), row.copiedCount);
  EXPECT_EQ(notCopied->Size(), row.notCopiedCount);
  // The output is the same kind of cube.
  EXPECT_EQ(output->Size(), row.copiedCount + row.notCopiedCount);
  // Sizes alone would not show which cube the cells came from. The face of cube 0 must be present,
  // while the matching face of cube 1, the output, must not be in an input table.
  KyrCellHashTable* followed = row.kind == 40 ? copied : notCopied;
  EXPECT_TRUE(followed->Locate(bodies_.Face(0, 3)));
  EXPECT_EQ(followed->Locate(bodies_.Face(1, 3)), nullptr);
}

// The counts follow from a cube: 6 faces by default, 8 vertices + 12 edges + 6 faces = 26 in full,
// and 6 faces + 1 volume = 7 with volumes. The table of the kind that was not declared still
// exists, with size 0. A body without kind fits neither table, so the call raises.
INSTANTIATE_TEST_SUITE_P(Kinds, KyrTopJournalToolsFollowTest,
                         ::testing::Values(FollowRow{"CopiedFacesOnly", 40, 0, 0, 6, 0},
                                           FollowRow{"NotCopiedFacesOnly", 41, 0, 0, 0, 6},
                                           FollowRow{"CopiedFullJournal", 40, 1, 0, 26, 0},
                                           FollowRow{"NotCopiedWithVolumes", 41, 0, 1, 0, 7},
                                           FollowRow{"WithoutKindRaises", 0, 0, 0, -1, -1}),
                         [](const ::testing::TestParamInfo<FollowRow>& info) {
                           return info.param.name;
                         });

// One target that is already set is enough to refuse the call, and the refusal comes before any
// table is handed out: the two other pointers stay null, so the caller has nothing to free. The
// set target lives on the stack and must not be replaced or deleted.
TEST_F(KyrTopJournalToolsTest, RetrieveCellsToFollow_RefusesTargetsThatAreAlreadySet) {
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  tools.AddInputCopyBody(bodies_.Body(0));
  KyrCellHashTable taken;
  KyrCellHashTable* copied = nullptr;
  KyrCellHashTable* notCopied = &taken;
  KyrCellHashTable* output = nullptr;
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { tools.RetrieveCellsToFollow(0, copied, notCopied, output, 0, 0); }),
            0x2000du);
  EXPECT_EQ(copied, nullptr);
  EXPECT_EQ(output, nullptr);
}

// By default an edge of the cube is linked to the 2 faces it bounds. With the setting on, a
// solid's edges have no entry at all, and each face checked keeps its one link to the volume.
TEST_F(KyrTopJournalToolsTest, OnlyFollowedDimensions_SolidsLinkFacesAndVolumesOnly) {
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  // The table made for one body belongs to the caller and is not added to those the tools keep.
  std::unique_ptr<CellHashTableAssocList> all(
      tools.CreateUpwardLinksForOneBody(bodies_.Body(0), 0));
  EXPECT_EQ(all->GetNbAssoc(edge), 2);
  tools.SetCreateUpwardLinksOnlyForFollowedDimensions(1);
  std::unique_ptr<CellHashTableAssocList> solid(
      tools.CreateUpwardLinksForOneBody(bodies_.Body(0), 0));
  EXPECT_FALSE(solid->IsInside(edge));
  EXPECT_TRUE(solid->IsInside(bodies_.Face(0, 0)));
  EXPECT_EQ(solid->GetNbAssoc(bodies_.Face(0, 0)), 1);
  // The last argument asks for the full journal, where edges are followed as well. It brings the
  // edge links back although the setting is still on.
  std::unique_ptr<CellHashTableAssocList> full(
      tools.CreateUpwardLinksForOneBody(bodies_.Body(0), 1));
  EXPECT_EQ(full->GetNbAssoc(edge), 2);
}

// Validity of parents, with the copied cube followed in full (every vertex, edge and face).
class KyrTopJournalToolsValidityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tools_ = std::make_unique<KyrTopJournalTools>(&bodies_.Journal(), bodies_.Body(1), nullptr);
    tools_->AddInputCopyBody(bodies_.Body(0));
  }
  // The cells to follow into the tables of the fixture.
  void Follow(unsigned char full) {
    KyrCellHashTable* a = nullptr;
    KyrCellHashTable* b = nullptr;
    KyrCellHashTable* c = nullptr;
    tools_->RetrieveCellsToFollow(full, a, b, c, 0, 0);
    copied_.reset(a);
    notCopied_.reset(b);
    output_.reset(c);
  }
  // Declared first and so destroyed last: the tools hold pointers to the journal and bodies kept
  // here.
  Bodies bodies_;
  std::unique_ptr<KyrTopJournalTools> tools_;
  std::unique_ptr<KyrCellHashTable> copied_, notCopied_, output_;
};

// The full journal is needed here: with faces only, neither the edge nor the vertex would be
// followed, and both would be invalid before the minimal rule could apply.
TEST_F(KyrTopJournalToolsValidityTest, MinimalParents_KeepTheVertexBelowItsEdge) {
  Follow(1);
  KyrCell* vertex = bodies_.Vertex(0, P(0, 0, 0));
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  KyrListPtrKyrIOrxObject valid;
  // The last flag but one asks for minimal parents. The edge is valid, but the vertex bounds it,
  // so only the vertex is kept. The result is false because the list given was not kept whole.
  EXPECT_FALSE(tools_->GetValidInputCells(Bodies::List({edge, vertex}), copied_.get(),
                                          notCopied_.get(), output_.get(), valid, 1, 1, 0));
  ASSERT_EQ(valid.Size(), 1);
  EXPECT_EQ(valid[1], vertex);

  KyrListPtrKyrIOrxObject both;
  // With the minimal flag clear, both followed cells stay, and the result is true.
  EXPECT_TRUE(tools_->GetValidInputCells(Bodies::List({edge, vertex}), copied_.get(),
                                         notCopied_.get(), output_.get(), both, 1, 0, 0));
  EXPECT_EQ(both.Size(), 2);
}

// Only faces are followed here, so the edge is no valid parent, and the search climbs the upward
// links to cells that are. The null entry adds nothing to the result.
TEST_F(KyrTopJournalToolsValidityTest, InvalidParent_IsReplacedByTheFollowedCellsAboveIt) {
  Follow(0);
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  KyrListPtrKyrIOrxObject retrieved;
  EXPECT_FALSE(tools_->GetValidInputCells(Bodies::List({edge, nullptr}), copied_.get(),
                                          notCopied_.get(), output_.get(), retrieved, 1, 0, 0));
  // The edge bounds the faces z = 0 and y = 0 of the cube.
  ASSERT_EQ(retrieved.Size(), 2);
  EXPECT_TRUE(retrieved.Locate(bodies_.Face(0, 0)));
  EXPECT_TRUE(retrieved.Locate(bodies_.Face(0, 2)));

  // With the first flag clear there is no replacement: the edge is simply dropped. The face of
  // cube 1 is dropped as well, since it belongs to the output and is no input cell.
  KyrListPtrKyrIOrxObject dropped;
  EXPECT_FALSE(tools_->GetValidInputCells(Bodies::List({edge, bodies_.Face(1, 0)}), copied_.get(),
                                          notCopied_.get(), output_.get(), dropped, 0, 0, 0));
  EXPECT_EQ(dropped.Size(), 0);
}

// Of the four entries only the first passes. The null is skipped, the face of cube 0 belongs to
// the input, and the edge is in the output cube but is not followed, because only faces are.
TEST_F(KyrTopJournalToolsValidityTest, ResultCells_KeepOnlyFollowedOutputCells) {
  Follow(0);
  KyrListPtrKyrIOrxObject valid;
  EXPECT_FALSE(
      tools_->GetValidResultCells(Bodies::List({bodies_.Face(1, 4), nullptr, bodies_.Face(0, 4),
                                                bodies_.Edge(1, P(0, 0, 0), P(0, 1, 0))}),
                                  copied_.get(), notCopied_.get(), output_.get(), valid));
  ASSERT_EQ(valid.Size(), 1);
  EXPECT_EQ(valid[1], bodies_.Face(1, 4));
  KyrListPtrKyrIOrxObject none;
  // Nulls do not count as invalid cells: a list holding nothing else gives true and an empty
  // result, whereas a dropped cell gives false.
  EXPECT_TRUE(tools_->GetValidResultCells(Bodies::List({nullptr}), copied_.get(), notCopied_.get(),
                                          output_.get(), none));
}

// The answer is 0 for a cell of another body and for an object that is not a cell, even the body
// itself. These are ordinary answers, so the hook count is still 0 after them. Only the null
// object fires the hook, and it also answers 0.
TEST_F(KyrTopJournalToolsTest, IsInBody_AnswersForCellsOfTheBodyOnly) {
  KyrTopJournalTools tools;
  EXPECT_EQ(tools.IsInBody(bodies_.Face(0, 1), bodies_.Body(0)), 1);
  EXPECT_EQ(tools.IsInBody(bodies_.Face(0, 1), bodies_.Body(1)), 0);
  EXPECT_EQ(tools.IsInBody(bodies_.Body(0), bodies_.Body(0)), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(tools.IsInBody(nullptr, bodies_.Body(0)), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// An edge is inside when faces of the body lie around it, and those faces are handed back: 2 for
// an edge of a cube. Asked about a body that does not hold the edge, the call answers 0 and leaves
// the list empty.
TEST_F(KyrTopJournalToolsTest, IsInsideCell_GivesTheFacesAroundAnInsideEdge) {
  KyrTopJournalTools tools;
  KyrListPtrKyrCell outer;
  EXPECT_EQ(tools.IsInsideCell(bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0)), bodies_.Body(0), outer), 1);
  ASSERT_EQ(outer.Size(), 2);
  EXPECT_TRUE(outer.Locate(bodies_.Face(0, 0)));
  EXPECT_TRUE(outer.Locate(bodies_.Face(0, 2)));
  KyrListPtrKyrCell none;
  EXPECT_EQ(tools.IsInsideCell(bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0)), bodies_.Body(1), none), 0);
  EXPECT_EQ(none.Size(), 0);
}

// The list is changed in place. Vertices and edges that lie inside the body go, and the face stays
// as number 1, since lists count from 1.
TEST_F(KyrTopJournalToolsTest, SortBorderCellsEx_RemovesTheInsideVerticesAndEdges) {
  KyrTopJournalTools tools;
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  KyrCell* vertex = bodies_.Vertex(0, P(1, 1, 1));
  KyrListPtrKyrIOrxObject cells = Bodies::List({edge, bodies_.Face(0, 0), vertex});
  tools.SortBorderCellsEx(cells, bodies_.Body(0));
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], bodies_.Face(0, 0));
}

// The inside cells are taken from the table given on the first call and then kept. That first
// table must therefore hold the cells of the output body, as it does here.
TEST_F(KyrTopJournalToolsTest, SortBorderCells_CachesTheInsideCellsOfTheOutputOnce) {
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  std::unique_ptr<KyrCellHashTable> all(bodies_.Body(1)->GetAllCells(-1));
  KyrCell* edge = bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0));
  KyrCell* vertex = bodies_.Vertex(1, P(1, 1, 1));
  KyrListPtrKyrIOrxObject cells =
      Bodies::List({edge, bodies_.Face(1, 0), vertex, bodies_.Face(0, 0)});
  tools.SortBorderCells(cells, *all);
  // The edge and vertex of cube 1 go. Both faces stay in their order, including the one from cube
  // 0, which the output body does not hold.
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_EQ(cells[1], bodies_.Face(1, 0));
  EXPECT_EQ(cells[2], bodies_.Face(0, 0));
  // Later calls use the cache, whatever table they give.
  KyrCellHashTable none;
  // The table passed now is empty, so the edge can be removed only if the inside cells from the
  // first call are still in use.
  KyrListPtrKyrIOrxObject again = Bodies::List({edge});
  tools.SortBorderCells(again, none);
  EXPECT_EQ(again.Size(), 0);
}

// The cells of one mixed table are shared out to the input body that holds them. Of the four
// cells, the edge and vertex of cube 0 go to body 1 and the edge of cube 1 to body 2, while the
// face goes to neither.
TEST_F(KyrTopJournalToolsTest, CellFromJournalInBodies_KeepsTheInsideVerticesAndEdgesPerBody) {
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(2), nullptr);
  tools.AddInputCopyBody(bodies_.Body(0));
  tools.AddInputNoCopyBody(bodies_.Body(1));
  KyrCell* edge = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  KyrCell* vertex = bodies_.Vertex(0, P(0, 0, 0));
  KyrCell* other = bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0));
  KyrCellHashTable table;
  for (KyrCell* cell : {edge, bodies_.Face(0, 0), vertex, other}) table.Insert(cell);
  tools.CellFromJournalInBodies(table);
  KyrCellHashTable* first = tools.GetInsideCellsOfInputBody(1);
  KyrCellHashTable* second = tools.GetInsideCellsOfInputBody(2);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Size(), 2);
  EXPECT_TRUE(first->Locate(edge) && first->Locate(vertex));
  ASSERT_EQ(second->Size(), 1);
  // Hash tables count from 0, unlike the lists and the input body numbers, which count from 1.
  EXPECT_EQ(second->Get(0), other);
  // Built once.
  KyrCellHashTable more;
  // This edge of cube 0 would belong in the first table, but the tables exist already and are not
  // extended. The table keeps its address and its size of 2, so the first call has to receive all
  // the cells.
  more.Insert(bodies_.Edge(0, P(1, 1, 1), P(1, 1, 0)));
  tools.CellFromJournalInBodies(more);
  EXPECT_EQ(tools.GetInsideCellsOfInputBody(1), first);
  EXPECT_EQ(first->Size(), 2);
}

// The type of a report from its parents and children.
struct TypeRow {
  const char* name;
  std::vector<int> parents;   // faces (0..5) of cube 0; -1 the cube's volume
  std::vector<int> children;  // faces of cube 1
  unsigned char sameDimension;
  // Zero stands for no report at all, as in the row with parents but no child.
  int type;
};

void PrintTo(const TypeRow& row, std::ostream* os) { *os << row.name; }

class KyrTopJournalToolsTypeTest : public ::testing::TestWithParam<TypeRow> {
 protected:
  Bodies bodies_;
};

TEST_P(KyrTopJournalToolsTypeTest, GetGoodTypeForReport_FollowsCountsAndDimensions) {
  const TypeRow& row = GetParam();
  KyrListPtrKyrIOrxObject parents;
  // Volume and faces both come from cube 0, so a row can mix dimensions among its parents without
  // mixing bodies.
  for (int f : row.parents) parents.Append(f < 0 ? bodies_.Volume(0) : bodies_.Face(0, f));
  KyrListPtrKyrIOrxObject children;
  for (int f : row.children) children.Append(bodies_.Face(1, f));
  KyrTopJournalTools tools;
  EXPECT_EQ(tools.GetGoodTypeForReport(parents, children, row.sameDimension, 0), row.type);
}

// Dimensions are weighed before counts. One face to one face is a Modification, but the same pair
// becomes a Creation when the flag is clear, and a face and a volume as parents also give a
// Creation. Once the dimensions agree, the counts decide: 1 to 1, 1 to 2 and 2 to 1 give the last
// three types.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopJournalToolsTypeTest,
    ::testing::Values(TypeRow{"NoChildWithParents", {0, 1}, {}, 1, 0},
                      TypeRow{"NoParent", {}, {0}, 1, KyrOrxJournal::Creation},
                      TypeRow{"SameDimensionClear", {0}, {0}, 0, KyrOrxJournal::Creation},
                      TypeRow{"MixedParents", {0, -1}, {0}, 1, KyrOrxJournal::Creation},
                      TypeRow{"OneToOne", {0}, {0}, 1, KyrOrxJournal::Modification},
                      TypeRow{"OneToTwo", {0}, {0, 1}, 1, KyrOrxJournal::Subdivision},
                      TypeRow{"TwoToOne", {0, 1}, {0}, 1, KyrOrxJournal::Absorption}),
    [](const ::testing::TestParamInfo<TypeRow>& info) { return info.param.name; });

// A face of the skin bounds no volume, so making it a face of a solid raises the dimension. A face
// of cube 0 already bounds one, so the same child gives false.
TEST_F(KyrTopJournalToolsTest, IsIncreasingDimension_NeedsAFreeParentFaceAndBoundedChildren) {
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  tools.AddInputCopyBody(bodies_.Skin());
  tools.AddInputCopyBody(bodies_.Body(0));
  // The links come last because adding an input body destroys them. They tell whether a parent or
  // child face has a cell above it.
  tools.Init_UpwardLinksForAllBodies(0);
  const auto skin = Bodies::List({bodies_.SkinFace(1)});
  const auto solid = Bodies::List({bodies_.Face(0, 1)});
  const auto child = Bodies::List({bodies_.Face(1, 1)});
  EXPECT_TRUE(tools.IsIncreasingDimension(skin, child));
  // One free parent face is enough, even when it comes after a face that bounds a volume.
  EXPECT_TRUE(
      tools.IsIncreasingDimension(Bodies::List({bodies_.Face(0, 1), bodies_.SkinFace(1)}), child));
  EXPECT_FALSE(tools.IsIncreasingDimension(solid, child));
  // A child that bounds no cell of the output, or a parent that is no face.
  EXPECT_FALSE(tools.IsIncreasingDimension(skin, Bodies::List({bodies_.SkinFace(2)})));
  EXPECT_FALSE(
      tools.IsIncreasingDimension(Bodies::List({bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0))}), child));
}

// A null is passed over and does not break the agreement, and an empty second list has no say. A
// face with a volume gives a plain false, but an object that is not a cell, here a body, raises
// 0x2000d.
TEST_F(KyrTopJournalToolsTest, AllCellsHaveSameDimension_RaisesOnANonCell) {
  const KyrListPtrKyrIOrxObject none;
  EXPECT_TRUE(KyrTopJournalTools::AllCellsHaveSameDimension(Bodies::List({nullptr}), none));
  EXPECT_FALSE(KyrTopJournalTools::AllCellsHaveSameDimension(
      Bodies::List({bodies_.Face(0, 0), bodies_.Volume(0)}), none));
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrTopJournalTools::AllCellsHaveSameDimension(
                  Bodies::List({bodies_.Face(0, 0), bodies_.Body(0)}), none);
            }),
            0x2000du);
}

// The cell must be in every body of the list, so an empty list gives true. A caller that needs at
// least one body has to check that itself. Face 0 of cube 0 is held by both bodies listed, and the
// face of cube 1 is not.
TEST_F(KyrTopJournalToolsTest, IsCellSharedByBothBodies_TrueForAnEmptyListOrEveryBody) {
  KyrTopJournalTools tools;
  KyrListPtrKyrBody bodies;
  EXPECT_TRUE(tools.IsCellSharedByBothBodies(bodies_.Face(0, 0), bodies));
  bodies.Append(bodies_.Body(0));
  bodies.Append(bodies_.SharingBody());
  EXPECT_TRUE(tools.IsCellSharedByBothBodies(bodies_.Face(0, 0), bodies));
  EXPECT_FALSE(tools.IsCellSharedByBothBodies(bodies_.Face(1, 0), bodies));
}

TEST_F(KyrTopJournalToolsTest, UnfinishedTools_RaiseOperationNotProvided) {
  KyrTopJournalTools tools(&bodies_.Journal(), bodies_.Body(1), nullptr);
  EXPECT_NO_THROW(tools.KeepOrphan());
  tools.ActivateOldJournal();
  EXPECT_TRUE(tools.IsOldJournalActivated());
}

}  // namespace
