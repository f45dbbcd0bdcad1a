// The boolean fast-run context's own face/face intersections on a second run of two boxes:
// operand 1 (A) unchanged, operand 2 moved from B to C. The operand of each face, the orders
// split by operand with every pair tried once in the run, the pairs the engine registers, the
// faces locked for the intersections and released at the end, and the appeared faces whose
// neighbours are intersected again.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "operators/KyrTestOperator.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrFastRunMovedBoxFixture.h"
#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrMathPoint.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPAD.h"
#include "KyrPAD_Types.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"

namespace {

using KyrTestModel::SubdCodeOf;

// The levels of the contexts below: one from which every fast-run behaviour of the context's
// intersections is on (the latest of their levels, the fix of the touching faces), and one just
// below the touching-faces level, where the appeared faces touched are walked edge by edge.
const int kNewest = KyrOrxVersionLevel_GetTouchingFaces_Fix;
const int kBelowTouchingFaces = KyrOrxVersionLevel_BooleanFastRun_TouchingFacesIntersect - 1;

// A context whose one intersection is recorded instead of computed: it answers TRUE for the
// pairs in `withResult`.
class IntersectionContext : public KyrSubdContextForFastRunExt {
 public:
  KyrString GetType() override { return "TestSubdContext"; }
  void RetrieveOperandShells(short, KyrListPtrKyrShell&) override {}
  bool ComputeOneIntersection(KyrSubdBoundingFace* first, KyrSubdBoundingFace* second,
                              KyrSubdArrayOccurenceP* intersections) override {
    pairs.emplace_back(first->GetClassItf(), second->GetClassItf());
    lockedDuringCall = first->GetSupportSurface() && first->GetSupportSurface()->GetLockCount() > 0;
    arrays.insert(intersections);
    return withResult.count({first->GetClassItf(), second->GetClassItf()}) > 0;
  }
  std::vector<std::pair<KyrCell*, KyrCell*>> pairs;
  std::set<std::pair<KyrCell*, KyrCell*>> withResult;
  std::set<KyrSubdArrayOccurenceP*> arrays;
  bool lockedDuringCall = false;

  using KyrSubdContextForFastRunExt::AllTouchedOperandIsFP;
  using KyrSubdContextForFastRunExt::ComputeAnIntersection;
  using KyrSubdContextForFastRunExt::ComputeAnIntersectionWithInterFaceFace;
  using KyrSubdContextForFastRunExt::ComputeIntersections;
  using KyrSubdContextForFastRunExt::CreateNavigatorInOldResult;
  using KyrSubdContextForFastRunExt::CreateWorkingTables;
  using KyrSubdContextForFastRunExt::DismantleIntersections;
  using KyrSubdContextForFastRunExt::FilteredConfusionTreatment;
  using KyrSubdContextForFastRunExt::FindIncompatibilities;
  using KyrSubdContextForFastRunExt::FinishFalsePersistentIntersections;
  using KyrSubdContextForFastRunExt::GetFalsePersistentInputObjects;
  using KyrSubdContextForFastRunExt::GetFalsePersistentIntersections;
  using KyrSubdContextForFastRunExt::GetFalsePersistentOldResult;
  using KyrSubdContextForFastRunExt::GetFalsePersistentOperandInputObjects;
  using KyrSubdContextForFastRunExt::GetFalsePersistentTouchedByRegenerated;
  using KyrSubdContextForFastRunExt::GetNbFaceFaceIntersectionsLaunched;
  using KyrSubdContextForFastRunExt::GetNbFaceFaceIntersectionsWithResult;
  using KyrSubdContextForFastRunExt::GetNbPersistentFacesToIntersectTreated;
  using KyrSubdContextForFastRunExt::GetOldResultFalsePersistentAdjacences;
  using KyrSubdContextForFastRunExt::GetOperandOldDeleted;
  using KyrSubdContextForFastRunExt::GetPersistentFacesToIntersect;
  using KyrSubdContextForFastRunExt::GetResultOldRunObjectsWithAssoc;
  using KyrSubdContextForFastRunExt::GetTableOfLockedFaces;
  using KyrSubdContextForFastRunExt::IsAFilterableConfusion;
  using KyrSubdContextForFastRunExt::MakeIntersectionOrder;
  using KyrSubdContextForFastRunExt::MakeIntersectionsAccordingToPropagation;
  using KyrSubdContextForFastRunExt::OriginForIntersection;
  using KyrSubdContextForFastRunExt::PropagateAppearedResultWithDeleted;
  using KyrSubdContextForFastRunExt::PropagateFalsePersistenceResult;
  using KyrSubdContextForFastRunExt::RegenerateFilteredConfusions;
  using KyrSubdContextForFastRunExt::RetrieveShellFromBoundingFace;
  using KyrSubdContextForFastRunExt::SetInterTopoResult;
  using KyrSubdContextForFastRunExt::SetOldResultFalsePersistentAdjacences;
  using KyrSubdContextForFastRunExt::TreatPersistentFacesToIntersect;
};

using ContextPtr = std::unique_ptr<IntersectionContext, ReleaseContext>;

KyrListPtrKyrCell Cells(std::initializer_list<KyrCell*> cells) {
  KyrListPtrKyrCell list;
  for (KyrCell* cell : cells) list.Append(cell);
  return list;
}

std::set<KyrCell*> CellsOf(const KyrOrxHashTable& table) {
  std::set<KyrCell*> cells;
  for (int i = 0; i < table.Size(); ++i) cells.insert(static_cast<KyrCell*>(table.Get(i)));
  return cells;
}

KyrListPtrKyrCell* NewList(std::initializer_list<KyrCell*> cells) {
  auto* list = new KyrListPtrKyrCell();
  for (KyrCell* cell : cells) list->Append(cell);
  return list;
}

// A: the unit cube (faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1). C: the box [5, 6] x [0, 1]^2
// with its faces in the same order. The old journal names A0 -> R0 and A1 -> R1.
class KyrSubdContextForFastRunExtIntersectionsTest : public KyrFastRunMovedBoxTest {
 protected:
  void SetUp() override {
    KyrFastRunMovedBoxTest::SetUp();
    context_ = MakeContext(configuration_);
  }
  void TearDown() override {
    context_.reset();
    others_.clear();
    KyrFastRunMovedBoxTest::TearDown();
  }
  ContextPtr MakeContext(KyrSoftwareConfiguration* configuration) {
    ContextPtr context(new IntersectionContext());
    Attach(*context, configuration);
    KyrOrxJournalList journal(configuration_);
    journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
    journal.ReportUnspecModify(Objects({A(1)}), Objects({R(1)}));
    context->SetOldResult(rBrep_.BodyItf(), &journal, 1);
    context->CreateWorkingTables();
    context->SetInterTopoResult(&intersections_);
    return context;
  }
  // A context working at `level`, kept until the end of the test.
  IntersectionContext& At(int level) {
    auto* configuration = new KyrSoftwareConfiguration(level);
    others_.push_back(MakeContext(configuration));
    configuration->Release();
    return *others_.back();
  }
  // Makes `cell` false persistent for operand 1, operand 2 or both (kind 1, 2, 3).
  void MakeFalsePersistent(IntersectionContext& context, KyrCell* cell, int kind) {
    if (kind & 1) context.GetFalsePersistentInputObjects()->Insert(cell, NewList({}));
    if (kind & 2) context.GetFalsePersistentOperandInputObjects()->Insert(cell, NewList({}));
  }

  KyrSubdArrayOccurenceP intersections_;
  std::vector<ContextPtr> others_;
  ContextPtr context_;
};

// The operand of a face for the context's intersections: the false-persistent tables first, then
// the persistence of the face; a disappeared face is left out; an appeared face counts from the
// confusion-treatment level on and is the internal error below it.
TEST_F(KyrSubdContextForFastRunExtIntersectionsTest, Origins_FromTablesThenPersistence) {
  MakeFalsePersistent(*context_, A(1), 3);
  MakeFalsePersistent(*context_, A(2), 2);
  struct Row {
    const char* name;
    KyrCell* face;
    int origin;
  };
  const Row rows[] = {
      {"persistent face of operand 1", A(0), 1},
      {"false persistent for both operands", A(1), 3},
      {"in the table of operand 2 only", A(2), 2},
      {"appeared face of operand 2", C(0), 2},
      {"disappeared face", B(0), 0},
  };
  for (const Row& row : rows)
    EXPECT_EQ(context_->OriginForIntersection(row.face), row.origin) << row.name;

  IntersectionContext& older = At(KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment - 1);
  EXPECT_EQ(older.OriginForIntersection(A(0)), 1);
  EXPECT_EQ(SubdCodeOf([&] { older.OriginForIntersection(C(0)); }), 0x2000du)
      << "an appeared face below the confusion-treatment level";

  KyrListPtrKyrCell cells = Cells({A(0), A(1), C(0), B(0), nullptr});
  KyrOrxHashTable first;
  KyrOrxHashTable second;
  context_->DismantleIntersections(cells, first, second);
  EXPECT_EQ(CellsOf(first), (std::set<KyrCell*>{A(0), A(1)}));
  EXPECT_EQ(CellsOf(second), (std::set<KyrCell*>{A(1), C(0)}));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Every face of operand 1 of an order meets every face of operand 2, each pair once in the run
// whatever the orders that name it; a pair the geometric filter rejects counts as tried. The
// faces are locked while they are intersected and released by the end of the intersections.
TEST_F(KyrSubdContextForFastRunExtIntersectionsTest, ComputeIntersections_EachPairOnce) {
  KyrOrxHashTable first;
  first.Insert(A(0));
  first.Insert(A(4));
  KyrOrxHashTable second;
  second.Insert(C(0));
  second.Insert(C(1));  // z = 1, parallel to A0 and apart: rejected by the filter for A0
  context_->withResult.insert({A(4), C(0)});
  context_->ComputeIntersections(first, second);
  const std::vector<std::pair<KyrCell*, KyrCell*>> expected = {
      {A(0), C(0)}, {A(4), C(0)}, {A(4), C(1)}};
  EXPECT_EQ(context_->pairs, expected);
  EXPECT_EQ(context_->GetNbFaceFaceIntersectionsLaunched(), 3);
  EXPECT_EQ(context_->GetNbFaceFaceIntersectionsWithResult(), 1);
  EXPECT_EQ(context_->arrays, (std::set<KyrSubdArrayOccurenceP*>{&intersections_}));
  EXPECT_TRUE(context_->lockedDuringCall);
  auto* tried =
      static_cast<KyrOrxHashTable*>(context_->GetFalsePersistentIntersections()->LocateAssoc(A(0)));
  ASSERT_NE(tried, nullptr);
  EXPECT_EQ(CellsOf(*tried), (std::set<KyrCell*>{C(0), C(1)})) << "the rejected pair is tried";
  EXPECT_EQ(context_->GetTableOfLockedFaces()->Size(), 4) << "A0 is locked once";

  // Ordered again with a new face: only the new pairs are tried (A4 and C4 are parallel apart).
  second.Insert(C(4));
  context_->ComputeIntersections(first, second);
  EXPECT_EQ(context_->GetNbFaceFaceIntersectionsLaunched(), 4);
  EXPECT_EQ(context_->pairs.back(), std::make_pair(A(0), C(4)));

  // An empty side orders nothing.
  KyrOrxHashTable none;
  context_->ComputeIntersections(first, none);
  EXPECT_EQ(context_->GetNbFaceFaceIntersectionsLaunched(), 4);

  KyrSurface* support = a_.faces[0]->GetSubdFace()->GetSupportSurface();
  ASSERT_NE(support, nullptr);
  EXPECT_EQ(support->GetLockCount(), 1);
  EXPECT_TRUE(context_->FinishFalsePersistentIntersections());
  EXPECT_EQ(support->GetLockCount(), 0);
  EXPECT_EQ(context_->GetTableOfLockedFaces()->Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The two forms of an order: a list against a list, or a list against one cell, the faces of one
// operand against those of the other; a face of both operands meets the faces of both.
TEST_F(KyrSubdContextForFastRunExtIntersectionsTest, Orders_SplitByOperand) {
  using Pairs = std::set<std::pair<KyrCell*, KyrCell*>>;
  auto tried = [](IntersectionContext& context) {
    return Pairs(context.pairs.begin(), context.pairs.end());
  };
  struct Row {
    const char* name;
    std::vector<KyrCell*> list;
    KyrCell* cell;
    Pairs pairs;
  };
  const std::vector<Row> rows = {
      {"the faces of the list against each other (A4 and C4 parallel apart)",
       {A(4), A(0), C(0), C(4)},
       nullptr,
       {{A(4), C(0)}, {A(0), C(0)}, {A(0), C(4)}}},
      {"a face of operand 1 against the list's faces of operand 2",
       {A(5), C(0)},
       A(4),
       {{A(4), C(0)}}},
      {"a face of operand 2 against the list's faces of operand 1",
       {A(4), A(5), C(4)},
       C(0),
       {{A(4), C(0)}, {A(5), C(0)}}},
      {"a list of one operand only", {A(4), A(5)}, nullptr, {}},
      {"a disappeared cell orders nothing", {A(4), C(0)}, B(0), {}},
  };
  for (const Row& row : rows) {
    IntersectionContext& context = At(kNewest);
    KyrListPtrKyrCell list;
    for (KyrCell* cell : row.list) list.Append(cell);
    context.MakeIntersectionOrder(list, row.cell);
    EXPECT_EQ(tried(context), row.pairs) << row.name;
  }

  // A face of both operands as the cell: against both operands' faces, and the list's faces of
  // operand 1 against those of operand 2.
  IntersectionContext& both = At(kNewest);
  MakeFalsePersistent(both, A(4), 3);
  KyrListPtrKyrCell list = Cells({A(5), C(0)});
  both.MakeIntersectionOrder(list, A(4));
  EXPECT_EQ(tried(both), (Pairs{{A(4), C(0)}, {A(5), C(0)}, {A(4), A(4)}}))
      << "(A5, A4) is rejected by the filter";

  // List against list: each face of the first against the other operand of the second.
  IntersectionContext& lists = At(kNewest);
  MakeFalsePersistent(lists, A(5), 3);
  KyrListPtrKyrCell firsts = Cells({A(4), A(5), C(2), B(0)});
  KyrListPtrKyrCell seconds = Cells({A(0), C(0)});
  lists.MakeIntersectionOrder(firsts, seconds);
  EXPECT_EQ(
      tried(lists),
      (Pairs{{A(4), C(0)}, {A(0), C(0)}, {A(0), A(5)}, {A(5), C(0)}, {A(5), A(5)}, {A(0), C(2)}}))
      << "A5 joins both sides for its own order only";
  EXPECT_TRUE(NoOwedMemberMet());
}

// Pairs the engine registers are treated once each, from where the last treatment stopped.
TEST_F(KyrSubdContextForFastRunExtIntersectionsTest, RegisteredPairs_TreatedOnceEach) {
  context_->TreatPersistentFacesToIntersect();
  EXPECT_EQ(context_->GetPersistentFacesToIntersect(), nullptr);
  context_->AddPersistentFacesToIntersect(A(4), C(0));
  context_->AddPersistentFacesToIntersect(C(1), A(5));
  context_->TreatPersistentFacesToIntersect();
  EXPECT_EQ(context_->GetNbPersistentFacesToIntersectTreated(), 2);
  EXPECT_EQ(context_->GetNbFaceFaceIntersectionsLaunched(), 2);
  context_->AddPersistentFacesToIntersect(A(5), C(0));
  context_->AddPersistentFacesToIntersect(C(0), A(4));  // the pair of the first, reversed
  context_->TreatPersistentFacesToIntersect();
  EXPECT_EQ(context_->GetNbPersistentFacesToIntersectTreated(), 4);
  EXPECT_EQ(context_->GetNbFaceFaceIntersectionsLaunched(), 3) << "(A4, C0) already tried";
  EXPECT_EQ(context_->pairs.back(), std::make_pair(A(5), C(0)));

  context_->AddPersistentFacesToIntersect(nullptr, C(0));
  EXPECT_EQ(SubdCodeOf([&] { context_->TreatPersistentFacesToIntersect(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// What the context's intersections require.
TEST_F(KyrSubdContextForFastRunExtIntersectionsTest, Intersections_Errors) {
  IntersectionContext& noArray = At(kNewest);
  noArray.SetInterTopoResult(nullptr);
  KyrOrxHashTable first;
  first.Insert(A(4));
  KyrOrxHashTable second;
  second.Insert(C(0));
  EXPECT_EQ(SubdCodeOf([&] { noArray.ComputeIntersections(first, second); }), 0x2000du)
      << "no array of intersection occurrences";
  KyrOrxHashTable noFace;
  noFace.Insert(R(0));
  KyrSubdFaceSurface* dead = r_.faces[0]->GetSubdFace();
  dead->SetCollectorMark(1);
  EXPECT_EQ(SubdCodeOf([&] { context_->ComputeIntersections(noFace, second); }), 0x2000du)
      << "a face without live engine face";
  dead->SetCollectorMark(0);

  // The base context cannot compute one intersection itself.
  ContextPtr plain(new IntersectionContext());
  EXPECT_EQ(SubdCodeOf([&] {
              plain->KyrSubdContextForFastRunExt::ComputeOneIntersection(nullptr, nullptr, nullptr);
            }),
            0x2000du);
  // The face/face intersection needs the shells of both faces.
  KyrSubdBoundingFace* a4 = a_.faces[4]->GetSubdFace();
  KyrSubdBoundingFace* c0 = c_.faces[0]->GetSubdFace();
  if (!context_->RetrieveShellFromBoundingFace(a4)) {
    EXPECT_EQ(SubdCodeOf([&] {
                context_->ComputeAnIntersectionWithInterFaceFace(a4, c0, &intersections_);
              }),
              0x2000du);
  }
  EXPECT_EQ(context_->RetrieveShellFromBoundingFace(nullptr), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Below the touching-faces level the appeared faces that the run touched are walked edge by edge:
// a neighbour across an edge qualifies when it is false persistent for the face's operand (or
// both) or deleted by the old run while persistent; the intersections lying on that edge name
// the faces to intersect again with it. Edges without intersections order nothing.
TEST_F(KyrSubdContextForFastRunExtIntersectionsTest, AppearedFaces_NeighboursAcrossEdges) {
  for (int level : {kBelowTouchingFaces, KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment}) {
    IntersectionContext& context = At(level);
    // C0 (appeared for operand 2) touched; its neighbours C2 (false persistent for operand 2)
    // and C3 (false persistent for operand 1 only).
    KyrCell* touched = C(0);
    touched->GetImpl()->SetTouched(true);
    MakeFalsePersistent(context, C(2), 2);
    MakeFalsePersistent(context, C(3), 1);
    context.PropagateAppearedResultWithDeleted();
    touched->GetImpl()->SetTouched(false);
    EXPECT_EQ(context.GetNbFaceFaceIntersectionsLaunched(), 0) << level;
    EXPECT_TRUE(context.pairs.empty()) << level;
  }
  // A touched appeared face needs a live engine face.
  IntersectionContext& context = At(kBelowTouchingFaces);
  C(0)->GetImpl()->SetTouched(true);
  KyrSubdFaceSurface* face = c_.faces[0]->GetSubdFace();
  face->SetCollectorMark(1);
  EXPECT_EQ(SubdCodeOf([&] { context.PropagateAppearedResultWithDeleted(); }), 0x2000du);
  face->SetCollectorMark(0);
  C(0)->GetImpl()->SetTouched(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

// After the orders around the appeared faces, and only when some intersection of the context gave
// a result, the registered pairs are treated and the persistent results made from touched cells
// become false persistent.
TEST_F(KyrSubdContextForFastRunExtIntersectionsTest, AppearedFaces_EndOnlyAfterAResult) {
  for (bool result : {false, true}) {
    IntersectionContext& context = At(kNewest);
    context.FindIncompatibilities();
    ASSERT_EQ(context.GetResultOldRunObjectsWithAssoc()->Size(), 2) << "R0 and R1 reusable";
    context.withResult.insert({A(4), C(0)});
    KyrOrxHashTable first;
    first.Insert(result ? A(4) : A(0));
    KyrOrxHashTable second;
    second.Insert(C(0));
    context.ComputeIntersections(first, second);
    context.AddPersistentFacesToIntersect(A(5), C(0));
    A(1)->GetImpl()->SetTouched(true);
    context.PropagateAppearedResultWithDeleted();
    A(1)->GetImpl()->SetTouched(false);
    EXPECT_EQ(context.GetNbPersistentFacesToIntersectTreated(), result ? 1 : 0) << result;
    EXPECT_EQ(context.GetFalsePersistentOldResult()->Locate(R(1)) != 0, result) << result;
    EXPECT_EQ(context.GetResultOldRunObjectsWithAssoc()->Locate(R(1)) != 0, !result) << result;
    EXPECT_NE(context.GetResultOldRunObjectsWithAssoc()->Locate(R(0)), 0) << "A0 untouched";
  }

  // The multi-PAD and the tables of old results are required.
  ContextPtr bare(new IntersectionContext());
  EXPECT_EQ(SubdCodeOf([&] { bare->PropagateAppearedResultWithDeleted(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With no touched appeared face (below the touching-faces level) or with appeared faces that touch
// only appeared faces (from that level on), the walk orders nothing; the end still runs when an
// earlier intersection gave a result: the registered pair of persistent faces is treated then,
// and only then.
TEST_F(KyrSubdContextForFastRunExtIntersectionsTest, AppearedFaces_NothingToOrderEndStillRuns) {
  struct Row {
    int level;
    bool result;
  };
  const int lb = KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment;
  const Row rows[] = {{lb, false},      {lb, true},      {kBelowTouchingFaces, false},
                      {kBelowTouchingFaces, true}, {kNewest, false}, {kNewest, true}};
  for (const Row& row : rows) {
    IntersectionContext& context = At(row.level);
    context.withResult.insert({A(4), C(0)});
    KyrOrxHashTable first;
    first.Insert(row.result ? A(4) : A(0));
    KyrOrxHashTable second;
    second.Insert(C(0));
    context.ComputeIntersections(first, second);
    ASSERT_EQ(context.GetNbFaceFaceIntersectionsWithResult(), row.result ? 1 : 0) << row.level;
    context.AddPersistentFacesToIntersect(A(5), C(1));
    const size_t before = context.pairs.size();
    context.PropagateAppearedResultWithDeleted();
    std::vector<std::pair<KyrCell*, KyrCell*>> added(context.pairs.begin() + before,
                                                     context.pairs.end());
    EXPECT_EQ(context.GetNbPersistentFacesToIntersectTreated(), row.result ? 1 : 0)
        << row.level << " " << row.result;
    for (const auto& pair : added) {
      EXPECT_TRUE(pair.first == A(5) && pair.second == C(1))
          << row.level << ": only the registered pair, after a result";
    }
    if (!row.result) {
      EXPECT_TRUE(added.empty()) << row.level;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The orders of the propagation: the faces behind a false-persistent old result, the faces behind
// two adjacent ones, the faces touching a false-persistent operand cell. At the optimised level a
// second call with nothing changed orders nothing new; an adjacency of one face orders no pair.
TEST_F(KyrSubdContextForFastRunExtIntersectionsTest, PropagationOrders_OnlyWhatChanged) {
  IntersectionContext& context = At(kNewest);
  KyrOrxHashTableWithAssoc* fpr = context.GetFalsePersistentOldResult();
  fpr->Insert(R(0), NewList({A(4), C(0)}));
  fpr->Insert(R(1), NewList({A(0), C(2)}));
  auto* adjacences = new KyrOrxHashTableWithAssoc(4);
  adjacences->Insert(R(4), NewList({R(0), R(1)}));  // a link of the old result (a face here)
  adjacences->Insert(R(5), NewList({R(1)}));
  context.SetOldResultFalsePersistentAdjacences(adjacences);
  MakeFalsePersistent(context, A(5), 1);
  KyrHashTableWithIntAssoc touching;
  KyrHashTableWithIntAssoc ordered;
  KyrListPtrKyrCell moved;
  context.MakeIntersectionsAccordingToPropagation(moved, touching, ordered);
  using Pairs = std::set<std::pair<KyrCell*, KyrCell*>>;
  const Pairs expected = {{A(4), C(0)}, {A(0), C(2)}, {A(4), C(2)}, {A(0), C(0)}};
  EXPECT_EQ(Pairs(context.pairs.begin(), context.pairs.end()), expected);
  int32_t count = 0;
  EXPECT_GE(ordered.LocateItem(R(0), &count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_GE(ordered.LocateItem(R(4), &count), 0) << "the adjacency of two faces is seen";
  EXPECT_EQ(count, 2);
  EXPECT_GE(touching.LocateItem(A(5), &count), 0) << "A5 is touched by its own engine face";
  const int launched = context.GetNbFaceFaceIntersectionsLaunched();

  // Nothing changed: nothing ordered. A new face behind R1: its pairs only.
  context.pairs.clear();
  context.MakeIntersectionsAccordingToPropagation(moved, touching, ordered);
  EXPECT_TRUE(context.pairs.empty());
  static_cast<KyrListPtrKyrCell*>(fpr->LocateAssoc(R(1)))->Append(C(3));
  context.MakeIntersectionsAccordingToPropagation(moved, touching, ordered);
  EXPECT_EQ(Pairs(context.pairs.begin(), context.pairs.end()), (Pairs{{A(0), C(3)}, {A(4), C(3)}}));
  EXPECT_EQ(context.GetNbFaceFaceIntersectionsLaunched(), launched + 2);

  // An adjacency naming a face without false-persistent list.
  adjacences->Insert(B(0), NewList({R(0), R(2)}));
  EXPECT_EQ(SubdCodeOf(
                [&] { context.MakeIntersectionsAccordingToPropagation(moved, touching, ordered); }),
            0x2000du);
  ContextPtr bare(new IntersectionContext());
  EXPECT_EQ(
      SubdCodeOf([&] { bare->MakeIntersectionsAccordingToPropagation(moved, touching, ordered); }),
      0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without false-persistent old result the propagation returns at once and makes none of its
// tables.
TEST_F(KyrSubdContextForFastRunExtIntersectionsTest, Propagation_NothingWithoutFalsePersistence) {
  IntersectionContext& context = At(kNewest);
  context.FindIncompatibilities();
  context.CreateNavigatorInOldResult();
  ASSERT_EQ(context.GetFalsePersistentOldResult()->Size(), 0);
  context.PropagateFalsePersistenceResult();
  EXPECT_EQ(context.GetOldResultFalsePersistentAdjacences(), nullptr);
  EXPECT_EQ(context.GetFalsePersistentTouchedByRegenerated(), nullptr);
  EXPECT_EQ(context.GetResultOldRunObjectsWithAssoc()->Size(), 2);
  // Its tables are required.
  ContextPtr bare(new IntersectionContext());
  EXPECT_EQ(SubdCodeOf([&] { bare->PropagateFalsePersistenceResult(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A false-persistent edge of the old result (the journal's edge items make them: an operand edge
// shared by two faces) carries no adjacency of faces: the propagation extends its previous cells
// but spreads nothing from it, so the faces around it, R0 and R1 here, stay reused.
TEST_F(KyrSubdContextForFastRunExtIntersectionsTest, Propagation_AnEdgeResultSpreadsNothing) {
  IntersectionContext& context = At(kNewest);
  context.FindIncompatibilities();
  ASSERT_EQ(context.GetResultOldRunObjectsWithAssoc()->Size(), 2);
  for (int i = 0; i < 2; ++i) {
    KyrListPtrKyrCell resultEdges;
    KyrOrxTopologyImpl::GetImplementVqFace(R(i))->GetBoundingCells(resultEdges, 1);
    KyrListPtrKyrCell operandEdges;
    KyrOrxTopologyImpl::GetImplementVqFace(A(i))->GetBoundingCells(operandEdges, 1);
    ASSERT_GT(resultEdges.Size(), 0);
    ASSERT_GT(operandEdges.Size(), 0);
    context.GetFalsePersistentOldResult()->Insert(resultEdges[1], NewList({operandEdges[1]}));
  }
  context.CreateNavigatorInOldResult();
  ForgetOwedMembersMet();
  context.PropagateFalsePersistenceResult();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(context.GetFalsePersistentOldResult()->Size(), 2);
  EXPECT_EQ(context.GetResultOldRunObjectsWithAssoc()->Size(), 2);
  EXPECT_NE(context.GetResultOldRunObjectsWithAssoc()->LocateAssoc(R(0)), nullptr);
  EXPECT_NE(context.GetResultOldRunObjectsWithAssoc()->LocateAssoc(R(1)), nullptr);
}

// Analyses that stop at the faces: before the false persistence spreads, the propagation takes
// them below the faces carrying the geometry of the vertices at the links of the old result's
// faces (the level reached goes from the faces to the edges); analyses that went down to the
// vertices, or a level below the one that widens them, are left as they are.
TEST_F(KyrSubdContextForFastRunExtIntersectionsTest, Propagation_FacesOnlyAnalysesWidened) {
  struct Row {
    const char* name;
    int level;
    int dimension;  // the analyses go down to it
    int reached;    // the kind each analysis reached after the propagation
  };
  const Row rows[] = {
      {"faces, widened", kNewest, 2, KyrPAD_Edge},
      {"vertices, left", kNewest, 0, KyrPAD_Vertex},
      {"faces below the widening level", KyrOrxVersionLevel_BooleanFastRun_ExpandPADAsNeeded - 1, 2,
       KyrPAD_Face},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    ContextPtr context(new IntersectionContext());
    auto* op = new KyrTestOperator(&factory_, KyrTopData(configuration));
    operators_.push_back(op);
    context->SetOperator(op);
    context->AddInput(aBrep_.BodyItf(), aBrep_.BodyItf());
    context->AddInput(bBrep_.BodyItf(), cBrep_.BodyItf());
    context->ComputeMultiPAD(row.dimension, 0);
    // A0 -> R0 holds; B0 -> R2 comes from the moved box: R2 is false persistent.
    KyrOrxJournalList journal(configuration);
    journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
    journal.ReportUnspecModify(Objects({B(0)}), Objects({R(2)}));
    context->SetOldResult(rBrep_.BodyItf(), &journal, 1);
    configuration->Release();
    context->CreateWorkingTables();
    context->SetInterTopoResult(&intersections_);
    context->FindIncompatibilities();
    ASSERT_EQ(context->GetFalsePersistentOldResult()->Size(), 1);
    context->CreateNavigatorInOldResult();
    KyrRawCollPV& pads = context->GetPADs();
    ASSERT_EQ(pads.Size(), 2);
    for (int i = 1; i <= 2; ++i)
      EXPECT_EQ(static_cast<KyrPAD*>(pads[i])->GetLevelReached(),
                row.dimension == 2 ? KyrPAD_Face : KyrPAD_Vertex);
    context->PropagateFalsePersistenceResult();
    for (int i = 1; i <= 2; ++i)
      EXPECT_EQ(static_cast<KyrPAD*>(pads[i])->GetLevelReached(), row.reached) << "operand " << i;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Which pairs of faces the engine may leave out: never two appeared or two persistent faces,
// never a disappeared one, never an appeared face whose edges do not persist from its operand.
TEST_F(KyrSubdContextForFastRunExtIntersectionsTest, FilterableConfusions_Refusals) {
  auto bounding = [](KyrTestBrep::Solid& solid, int i) {
    return static_cast<KyrSubdBoundingFace*>(solid.faces[static_cast<size_t>(i)]->GetSubdFace());
  };
  struct Row {
    const char* name;
    KyrSubdBoundingFace* first;
    KyrSubdBoundingFace* second;
  };
  const Row rows[] = {
      {"two persistent faces", bounding(a_, 0), bounding(a_, 4)},
      {"two appeared faces", bounding(c_, 0), bounding(c_, 4)},
      {"a disappeared face and a persistent one", bounding(b_, 0), bounding(a_, 4)},
      {"parallel planes apart", bounding(c_, 1), bounding(a_, 0)},
      {"an appeared face without persistent edge", bounding(c_, 0), bounding(a_, 4)},
  };
  for (const Row& row : rows)
    EXPECT_FALSE(context_->IsAFilterableConfusion(row.first, row.second)) << row.name;
  EXPECT_EQ(
      context_->IsAFilterableConfusion(static_cast<KyrFace*>(C(0)), static_cast<KyrFace*>(A(0)), 2),
      nullptr);
  EXPECT_EQ(context_->GetFilteredConfusionsTable(), nullptr) << "no record for a refusal";
  // Without records the treatment and the regeneration do nothing; the treatment needs the two
  // analyses, the old inputs and the old-run tables.
  context_->FilteredConfusionTreatment();
  context_->RegenerateFilteredConfusions();
  EXPECT_EQ(context_->GetResultOldRunObjectsWithAssoc()->Size(), 0);
  ContextPtr bare(new IntersectionContext());
  EXPECT_EQ(SubdCodeOf([&] { bare->FilteredConfusionTreatment(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
