// The boolean fast-run context on a second run of a boolean of two boxes: operand 1 unchanged,
// operand 2 moved. The persistence answers on the cells of both runs, the old journal read into
// the context's tables (reusable and false-persistent old results, deleted operand cells), the
// cells touched by the engine, the operand table cleared after the propagation, the up-to-date
// persistent faces, and the post-intersection processing up to where it waits for the face
// navigators (or its back-up when the fast run is impossible).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "operators/KyrTestOperator.h"
#include "KyrSubdSettings.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrFastRunMovedBoxFixture.h"
#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrMultiPAD.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrSubdTypes.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "RecoverableConfusionForFastRun.h"

namespace {

using KyrTestModel::SubdCodeOf;

class JournalContext : public KyrSubdContextForFastRunExt {
 public:
  KyrString GetType() override { return "TestSubdContext"; }
  // The operands have no shells in the engine here.
  void RetrieveOperandShells(short, KyrListPtrKyrShell&) override {}
  int smartifications = 0;
  void DoSmartification(KyrSoftwareConfiguration*, KyrBody*&, KyrOrxJournalList*, int) override {
    ++smartifications;
  }
  int marks = 0;
  void MarkSkinToKeepOrNot(KyrSubdIntersectionSkin* skin, bool keep) override {
    ++marks;
    MarkSkinToKeepOrNot_Simple(skin, keep);
  }
  // The position each operand shell needs to mark its skins, given by the test (Unknown when
  // not given).
  std::map<KyrShell*, int> needed;
  int RetrievePositionNeededToCorrectlyMarkSkin(KyrShell* shell, bool) override {
    const auto found = needed.find(shell);
    return found == needed.end() ? KyrSubdPositionUnknown : found->second;
  }
  using KyrSubdContextForFastRunExt::AreTherePersistentOperands;
  using KyrSubdContextForFastRunExt::CleanFastJournal;
  using KyrSubdContextForFastRunExt::CreateNavigatorInOldOperands;
  using KyrSubdContextForFastRunExt::CreateNavigatorInOldResult;
  using KyrSubdContextForFastRunExt::CreatePersistentUpToDateTable;
  using KyrSubdContextForFastRunExt::CreateWorkingTables;
  using KyrSubdContextForFastRunExt::FindIncompatibilities;
  using KyrSubdContextForFastRunExt::GetFalsePersistentInputObjects;
  using KyrSubdContextForFastRunExt::GetFalsePersistentIntersections;
  using KyrSubdContextForFastRunExt::GetFalsePersistentOldResult;
  using KyrSubdContextForFastRunExt::GetFalsePersistentOperandInputObjects;
  using KyrSubdContextForFastRunExt::GetNavigatorInOldOperands;
  using KyrSubdContextForFastRunExt::GetNavigatorInOldResult;
  using KyrSubdContextForFastRunExt::GetNbFaceFaceIntersectionsLaunched;
  using KyrSubdContextForFastRunExt::GetOperandOldDeleted;
  using KyrSubdContextForFastRunExt::GetOperandOldRunObjectsWithAssoc;
  using KyrSubdContextForFastRunExt::GetOriginalPersistentFace;
  using KyrSubdContextForFastRunExt::GetPCurveOnFace;
  using KyrSubdContextForFastRunExt::GetPersistentUpToDateTable;
  using KyrSubdContextForFastRunExt::GetResultOldRunObjectsWithAssoc;
  using KyrSubdContextForFastRunExt::GetSimplifiedOperandSupports;
  using KyrSubdContextForFastRunExt::GetSubOperandsWithFollowedContainer;
  using KyrSubdContextForFastRunExt::GetSubResultsWithFollowedContainer;
  using KyrSubdContextForFastRunExt::IsAFilterableConfusion;
  using KyrSubdContextForFastRunExt::IsCellOrBoundaryTouched;
  using KyrSubdContextForFastRunExt::IsPersistentUpToDate;
  using KyrSubdContextForFastRunExt::IsSharedEdge;
  using KyrSubdContextForFastRunExt::IsSkinPersistentUpToDate;
  using KyrSubdContextForFastRunExt::MarkSkinToKeepOrNot_ShellWillDecide;
  using KyrSubdContextForFastRunExt::PositionSkinsAccordingToContext;
  using KyrSubdContextForFastRunExt::SetInterTopoResult;
  using KyrSubdContextForFastRunExt::TouchedAnswersKept;
  void CreateHTOperandShellsForTest() { CreateHTOperandShells(); }
  using KyrSubdContextForFastRunExt::AdoptRegeneratedTables;
  using KyrSubdContextForFastRunExt::GetRegeneratedOriVsKeptFace;
  using KyrSubdContextForFastRunExt::RetrieveContainerFacesOfSubCell;
  using KyrSubdContextForFastRunExt::UpdatePersistentUpToDate;
  using KyrSubdContextForFastRunExt::UpdateTableOfOldOperands;
};

// The cells of a list of a list table, or an empty list when the key has none.
std::vector<KyrCell*> ListIn(KyrOrxHashTableWithAssoc* table, KyrCell* key) {
  auto* list = table ? static_cast<KyrListPtrKyrCell*>(table->LocateAssoc(key)) : nullptr;
  std::vector<KyrCell*> cells;
  if (list)
    for (KyrCell* cell : *list) cells.push_back(cell);
  return cells;
}

// The model edges of the outer loop of `face`, in loop order.
std::vector<KyrCell*> EdgesOf(KyrVqFace* face) {
  KyrVqLoop* loop = (*face->GetSubdFace()->GetDomains())[0]->CastToLoop();
  std::vector<KyrCell*> edges;
  for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(loop))
    edges.push_back(edge->GetClassItf());
  return edges;
}

// The old run: boxes A (operand 1) and B (operand 2), result R. The new run: A again and B moved
// to a box C elsewhere.
class KyrSubdContextForFastRunExtJournalTest : public KyrFastRunMovedBoxTest {
 protected:
  void SetUp() override {
    KyrFastRunMovedBoxTest::SetUp();
    op_ = Attach(*context_, configuration_);
  }
  void TearDown() override {
    context_.reset();
    KyrFastRunMovedBoxTest::TearDown();
  }

  // The old journal of a union of A and B as the tests read it:
  //   A0 -> R0 (modification), B1 -> R1 (modification), A1 -> R2 + R3 (subdivision),
  //   B3 deleted, A2 + B2 -> R4 (absorption), A3 -> R5 (modification).
  void SetOldJournal() {
    KyrOrxJournalList journal(configuration_);
    journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
    journal.ReportUnspecModify(Objects({B(1)}), Objects({R(1)}));
    journal.Report(KyrOrxJournal::Subdivision, Objects({A(1)}), Objects({R(2), R(3)}));
    journal.ReportDeletion(Objects({B(3)}));
    journal.Report(KyrOrxJournal::Absorption, Objects({A(2), B(2)}), Objects({R(4)}));
    journal.ReportUnspecModify(Objects({A(3)}), Objects({R(5)}));
    context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  }

  KyrTestOperator* op_ = nullptr;
  std::unique_ptr<JournalContext, ReleaseContext> context_{new JournalContext()};
};

// What the analyses of the two operands answer on the faces of both runs.
TEST_F(KyrSubdContextForFastRunExtJournalTest, Persistence_UnchangedAndMovedOperands) {
  struct Row {
    const char* name;
    KyrCell* cell;
    bool persistent, appeared, disappeared;
    int operand;
  };
  const Row rows[] = {
      {"UnchangedOperandFace", A(0), true, false, false, 1},
      {"UnchangedOperandOtherFace", A(5), true, false, false, 1},
      {"MovedOperandOldFace", B(1), false, false, true, 2},
      {"MovedOperandNewFace", C(1), false, true, false, 2},
      {"OldResultFace", R(0), false, false, false, 0},
  };
  for (const Row& row : rows) {
    int operand = 0;
    EXPECT_EQ(context_->IsPersistentForFastRun(row.cell, 1, &operand) != 0, row.persistent)
        << row.name;
    if (row.persistent) {
      EXPECT_EQ(operand, row.operand) << row.name;
    }
    operand = 0;
    EXPECT_EQ(context_->IsAppearedForFastRun(row.cell, &operand) != 0, row.appeared) << row.name;
    if (row.appeared) {
      EXPECT_EQ(operand, row.operand) << row.name;
    }
    operand = 0;
    EXPECT_EQ(context_->IsDisappearedForFastRun(row.cell, &operand) != 0, row.disappeared)
        << row.name;
    if (row.disappeared) {
      EXPECT_EQ(operand, row.operand) << row.name;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Touched cells: a face is touched through its own mark, an edge of its loops or a vertex of
// those edges; a touched vertex touches its three faces and not the three others.
TEST_F(KyrSubdContextForFastRunExtJournalTest, TouchedCells_ThroughTheBoundaryOfAFace) {
  KyrVqFace* bottom = a_.faces[0];
  const std::vector<KyrCell*> edges = EdgesOf(bottom);
  ASSERT_EQ(edges.size(), 4u);
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  KyrOrxTopologyImpl::GetImplementVqEdge(edges[0])->GetVertices(&start, &end);
  auto touchedFaces = [&] {
    int n = 0;
    for (int i = 0; i < 6; ++i) n += context_->IsCellOrBoundaryTouched(A(i));
    return n;
  };
  EXPECT_EQ(touchedFaces(), 0);
  EXPECT_EQ(context_->IsCellOrBoundaryTouched(edges[0]), 0);
  EXPECT_EQ(context_->IsCellOrBoundaryTouched(start), 0);

  start->GetImpl()->SetTouched(true);
  EXPECT_EQ(context_->IsCellOrBoundaryTouched(start), 1);
  EXPECT_EQ(context_->IsCellOrBoundaryTouched(end), 0);
  EXPECT_EQ(context_->IsCellOrBoundaryTouched(edges[0]), 1) << "through its start vertex";
  EXPECT_EQ(context_->IsCellOrBoundaryTouched(A(0)), 1) << "through an edge to a vertex";
  EXPECT_EQ(context_->IsCellOrBoundaryTouched(A(1)), 0) << "the opposite face";
  EXPECT_EQ(touchedFaces(), 3);
  start->GetImpl()->SetTouched(false);

  edges[2]->GetImpl()->SetTouched(true);
  EXPECT_EQ(touchedFaces(), 2) << "the two faces of the edge";
  edges[2]->GetImpl()->SetTouched(false);
  A(1)->GetImpl()->SetTouched(true);
  EXPECT_EQ(touchedFaces(), 1);
  EXPECT_EQ(SubdCodeOf([&] { context_->IsCellOrBoundaryTouched(nullptr); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Kept touched answers: for each of the 26 cells of box A marked touched in turn, the answers of
// every cell asked while the answers are kept (vertices first, then faces first, so that an
// answer is kept both before and after the walks that reach it) are those read from the cells;
// once the scope ends, the mark taken off reads as no longer touched in the next scope.
TEST_F(KyrSubdContextForFastRunExtJournalTest, TouchedAnswersKept_SameAnswersAndForgottenAtEnd) {
  std::vector<KyrCell*> cells;
  auto add = [&](KyrCell* cell) {
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
  };
  for (KyrVqFace* face : a_.faces)
    for (KyrCell* edge : EdgesOf(face)) {
      KyrVertex* start = nullptr;
      KyrVertex* end = nullptr;
      KyrOrxTopologyImpl::GetImplementVqEdge(edge)->GetVertices(&start, &end);
      add(start);
      add(end);
    }
  for (KyrVqFace* face : a_.faces)
    for (KyrCell* edge : EdgesOf(face)) add(edge);
  for (int i = 0; i < 6; ++i) add(A(i));
  ASSERT_EQ(cells.size(), 26u);
  auto answers = [&](bool facesFirst) {
    std::vector<int> touched(cells.size());
    for (size_t k = 0; k < cells.size(); ++k) {
      const size_t i = facesFirst ? cells.size() - 1 - k : k;
      touched[i] = context_->IsCellOrBoundaryTouched(cells[i]);
    }
    return touched;
  };
  ForgetOwedMembersMet();
  for (size_t c = 0; c < cells.size(); ++c) {
    KyrCell* marked = cells[c];
    marked->GetImpl()->SetTouched(true);
    const std::vector<int> read = answers(false);
    // A touched vertex answers for itself, its 3 edges and 3 faces; an edge for itself and its
    // 2 faces; a face for itself only.
    const int expected = c < 8 ? 7 : (c < 20 ? 3 : 1);
    EXPECT_EQ(std::count(read.begin(), read.end(), 1), expected) << "cell " << c;
    for (bool facesFirst : {false, true}) {
      JournalContext::TouchedAnswersKept kept(*context_);
      EXPECT_EQ(answers(facesFirst), read) << "cell " << c << (facesFirst ? " faces first" : "");
      EXPECT_EQ(answers(!facesFirst), read) << "cell " << c << " asked again";
    }
    marked->GetImpl()->SetTouched(false);
    JournalContext::TouchedAnswersKept kept(*context_);
    const std::vector<int> after = answers(true);
    EXPECT_EQ(std::count(after.begin(), after.end(), 1), 0) << "cell " << c;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The old journal read on the second run: the items of the unchanged operand are reused, those
// that name a cell of the moved operand (or a touched cell) give false-persistent old results.
TEST_F(KyrSubdContextForFastRunExtJournalTest, FindIncompatibilities_ReusableAndFalsePersistent) {
  SetOldJournal();
  A(3)->GetImpl()->SetTouched(true);  // the engine touched A3 in this run
  context_->CreateWorkingTables();
  ASSERT_NE(context_->GetFastJournal(), nullptr);
  EXPECT_FALSE(context_->FastJournalContainsSomething()) << "tables made, nothing read yet";
  EXPECT_TRUE(context_->FindIncompatibilities());
  EXPECT_TRUE(context_->GetIncompatibilitiesFound());
  EXPECT_TRUE(context_->FastJournalContainsSomething());

  KyrOrxHashTableWithAssoc* operands = context_->GetOperandOldRunObjectsWithAssoc();
  KyrOrxHashTableWithAssoc* results = context_->GetResultOldRunObjectsWithAssoc();
  KyrOrxHashTableWithAssoc* falsePersistent = context_->GetFalsePersistentOldResult();
  struct Row {
    const char* name;
    KyrCell* result;
    std::vector<KyrCell*> reusableFrom;         // its list in the reusable results
    std::vector<KyrCell*> falsePersistentFrom;  // its list in the false-persistent results
  };
  const Row rows[] = {
      {"UnchangedModified", R(0), {A(0)}, {}},
      {"MovedModified", R(1), {}, {B(1)}},
      {"UnchangedSubdivided1", R(2), {A(1)}, {}},
      {"UnchangedSubdivided2", R(3), {A(1)}, {}},
      {"AbsorbedWithAMovedCell", R(4), {}, {A(2), B(2)}},
      {"TouchedModified", R(5), {}, {A(3)}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ListIn(results, row.result), row.reusableFrom) << row.name;
    EXPECT_EQ(ListIn(falsePersistent, row.result), row.falsePersistentFrom) << row.name;
  }
  EXPECT_EQ(results->Size(), 3);
  EXPECT_EQ(falsePersistent->Size(), 3);
  // Every old operand cell of a treated item, compatible or not, knows its images.
  EXPECT_EQ(ListIn(operands, A(1)), (std::vector<KyrCell*>{R(2), R(3)}));
  EXPECT_EQ(ListIn(operands, B(1)), (std::vector<KyrCell*>{R(1)}));
  EXPECT_EQ(ListIn(operands, A(2)), (std::vector<KyrCell*>{R(4)}));
  EXPECT_EQ(ListIn(operands, B(2)), (std::vector<KyrCell*>{R(4)}));
  EXPECT_EQ(operands->Size(), 6);
  // B3 disappeared with the move: its deletion is not kept.
  EXPECT_EQ(context_->GetOperandOldDeleted()->Size(), 0);
  // Every face is planar: nothing is recorded for simplified supports.
  EXPECT_EQ(context_->GetSimplifiedOperandSupports()->Size(), 0);

  // The deletion and the incompatible items are no longer active in the fast journal.
  std::vector<KyrOrxJournalItem*> active;
  context_->GetFastJournal()->CollectItems(active);
  ASSERT_EQ(active.size(), 2u);
  EXPECT_TRUE(active[0]->HasLast(R(0)));
  EXPECT_TRUE(active[1]->HasLast(R(3)));
  EXPECT_TRUE(NoOwedMemberMet());
}

// A result named by a reusable item and by an incompatible one is false persistent only, with
// both lists of operand cells; a deleted cell that is still there is recorded, and when it is
// touched the run has something to recompute even without any incompatible item.
TEST_F(KyrSubdContextForFastRunExtJournalTest, FindIncompatibilities_MergeAndDeletedCells) {
  KyrOrxJournalList journal(configuration_);
  journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
  journal.Report(KyrOrxJournal::Absorption, Objects({A(1), B(1)}), Objects({R(0)}));
  journal.ReportDeletion(Objects({A(4)}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  context_->CreateWorkingTables();
  EXPECT_TRUE(context_->FindIncompatibilities());
  EXPECT_EQ(ListIn(context_->GetResultOldRunObjectsWithAssoc(), R(0)), std::vector<KyrCell*>{});
  EXPECT_EQ(ListIn(context_->GetFalsePersistentOldResult(), R(0)),
            (std::vector<KyrCell*>{A(1), B(1), A(0)}));
  EXPECT_EQ(context_->GetOperandOldDeleted()->Size(), 1);
  EXPECT_NE(context_->GetOperandOldDeleted()->Locate(A(4)), nullptr);

  // Only the deletion of a persistent cell, touched: something to recompute.
  std::unique_ptr<JournalContext, ReleaseContext> other(new JournalContext());
  other->SetOperator(op_);
  other->AddInput(aBrep_.BodyItf(), aBrep_.BodyItf());
  other->AddInput(bBrep_.BodyItf(), cBrep_.BodyItf());
  other->ComputeMultiPAD(0, 0);
  KyrOrxJournalList deletion(configuration_);
  deletion.ReportDeletion(Objects({A(4)}));
  other->SetOldResult(rBrep_.BodyItf(), &deletion, 1);
  other->CreateWorkingTables();
  EXPECT_FALSE(other->FindIncompatibilities()) << "an untouched deleted cell changes nothing";
  A(4)->GetImpl()->SetTouched(true);
  other->CreateWorkingTables();
  EXPECT_TRUE(other->FindIncompatibilities());
  EXPECT_EQ(other->GetFalsePersistentOldResult()->Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The old run worked on copies of its touched operand faces: a copy is a modification into a
// face that has left the factory, later items name the copy, and pieces that the old run made
// are deleted again. The journal is read as operand faces into result faces: through one copy or
// a copy of a copy, a piece deleted again dropped, a face whose pieces were all deleted again
// read as deleted, a face made and deleted again read as nothing; a modification into a face
// still in the factory is a result, not a copy.
TEST_F(KyrSubdContextForFastRunExtJournalTest, OldRunCopies_ReadAsTheOperandFaces) {
  enum Gone { kCopy1, kCopy2, kPiece1, kPiece2, kGoneCount };
  struct Row {
    const char* name;
    std::function<void(KyrOrxJournalList&, const std::vector<KyrCell*>&)> report;
    std::vector<KyrCell*> resultOfA1;  // the operand faces read into R2
    bool a1Deleted;
  };
  const auto objects = [](std::initializer_list<KyrCell*> cells) { return Objects(cells); };
  const std::vector<Row> rows = {
      {"CopyThenSubdivision",
       [&](KyrOrxJournalList& j, const std::vector<KyrCell*>& g) {
         j.Report(KyrOrxJournal::Subdivision, objects({g[kCopy1]}), objects({R(2), g[kPiece1]}));
         j.ReportDeletion(objects({g[kPiece1]}));
         j.ReportUnspecModify(objects({A(1)}), objects({g[kCopy1]}));
       },
       {A(1)},
       false},
      {"CopyOfACopy",
       [&](KyrOrxJournalList& j, const std::vector<KyrCell*>& g) {
         j.ReportUnspecModify(objects({A(1)}), objects({g[kCopy1]}));
         j.ReportUnspecModify(objects({g[kCopy1]}), objects({g[kCopy2]}));
         j.ReportUnspecModify(objects({g[kCopy2]}), objects({R(2)}));
       },
       {A(1)},
       false},
      {"AllPiecesDeletedAgain",
       [&](KyrOrxJournalList& j, const std::vector<KyrCell*>& g) {
         j.ReportUnspecModify(objects({A(1)}), objects({g[kCopy1]}));
         j.Report(KyrOrxJournal::Subdivision, objects({g[kCopy1]}),
                  objects({g[kPiece1], g[kPiece2]}));
         j.ReportDeletion(objects({g[kPiece1]}));
         j.ReportDeletion(objects({g[kPiece2]}));
       },
       {},
       true},
      {"CreationDeletedAgain",
       [&](KyrOrxJournalList& j, const std::vector<KyrCell*>& g) {
         j.ReportCreation(objects({A(1)}), g[kPiece1]);
         j.ReportDeletion(objects({g[kPiece1]}));
       },
       {},
       false},
      {"ModificationIntoAResult",
       [&](KyrOrxJournalList& j, const std::vector<KyrCell*>&) {
         j.ReportUnspecModify(objects({A(1)}), objects({R(2)}));
       },
       {A(1)},
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<KyrCell*> gone;
    for (int i = 0; i < kGoneCount; ++i)
      gone.push_back(rBrep_.Body()->CreateFace());
    std::unique_ptr<JournalContext, ReleaseContext> context(new JournalContext());
    Attach(*context, configuration_);
    {
      KyrOrxJournalList journal(configuration_);
      row.report(journal, gone);
      context->SetOldResult(rBrep_.BodyItf(), &journal, 1);
    }
    // The journals hold the copies and pieces: they leave the factory and live on.
    for (KyrCell* cell : gone) cell->GetImpl()->GetContainer()->Remove(cell->GetImpl());
    context->CreateWorkingTables();
    EXPECT_FALSE(context->FindIncompatibilities());
    EXPECT_EQ(ListIn(context->GetResultOldRunObjectsWithAssoc(), R(2)), row.resultOfA1);
    EXPECT_EQ(context->GetResultOldRunObjectsWithAssoc()->Size(), row.resultOfA1.empty() ? 0 : 1)
        << "no copy and no piece is read as a result";
    EXPECT_EQ(context->GetOperandOldDeleted()->Locate(A(1)) != nullptr, row.a1Deleted);
    for (KyrCell* cell : gone)
      EXPECT_FALSE(context->GetOperandOldRunObjectsWithAssoc()->LocateAssoc(cell))
          << "a copy is read as its operand face";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The journal read needs its tables; a kind of item it does not read, or an incompatible item
// without result, is the engine's internal error.
TEST_F(KyrSubdContextForFastRunExtJournalTest, FindIncompatibilities_Errors) {
  EXPECT_EQ(SubdCodeOf([&] { context_->FindIncompatibilities(); }), 0x2000du);
  {
    KyrOrxJournalList journal(configuration_);
    journal.ReportKeeping(A(0));
    context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  }
  EXPECT_EQ(SubdCodeOf([&] { context_->CreateWorkingTables(); }), 0x2000du)
      << "a keep item without the traces";
  {
    KyrOrxJournalList journal(configuration_);
    journal.ReportUnspecModify(Objects({B(0)}), Objects({}));
    context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  }
  context_->CreateWorkingTables();
  EXPECT_EQ(SubdCodeOf([&] { context_->FindIncompatibilities(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without any incompatible item the run still has something to recompute when an intersection
// was already ordered against a face, when the engine left out a confusion that the old result
// must give back, or when a deleted cell that is still there was touched. The journal here holds
// one reusable item and the deletion of a cell that is still there.
class KyrFastRunNothingIncompatibleTest;
struct NothingIncompatibleRow {
  const char* name;
  std::function<void(JournalContext&, KyrFastRunNothingIncompatibleTest&)> prepare;
  bool expected;
};
void PrintTo(const NothingIncompatibleRow& row, std::ostream* os) { *os << row.name; }

class KyrFastRunNothingIncompatibleTest
    : public KyrSubdContextForFastRunExtJournalTest,
      public ::testing::WithParamInterface<NothingIncompatibleRow> {
 public:
  using KyrFastRunMovedBoxTest::A;
};

TEST_P(KyrFastRunNothingIncompatibleTest, FindIncompatibilities_SomethingToRecompute) {
  KyrOrxJournalList journal(configuration_);
  journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
  journal.ReportDeletion(Objects({A(4)}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  context_->CreateWorkingTables();
  GetParam().prepare(*context_, *this);
  EXPECT_EQ(context_->FindIncompatibilities(), GetParam().expected);
  EXPECT_EQ(context_->GetIncompatibilitiesFound(), GetParam().expected);
  EXPECT_EQ(context_->GetFalsePersistentOldResult()->Size(), 0) << "no item is incompatible";
  EXPECT_EQ(ListIn(context_->GetResultOldRunObjectsWithAssoc(), R(0)), std::vector<KyrCell*>{A(0)});
  A(4)->GetImpl()->SetTouched(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, KyrFastRunNothingIncompatibleTest,
    ::testing::Values(
        NothingIncompatibleRow{"Nothing",
                               [](JournalContext&, KyrFastRunNothingIncompatibleTest&) {}, false},
        NothingIncompatibleRow{
            "AnIntersectionAlreadyOrdered",
            [](JournalContext& context, KyrFastRunNothingIncompatibleTest& self) {
              auto* ordered = new KyrOrxHashTable(3);
              ordered->Insert(self.A(1));
              context.GetFalsePersistentIntersections()->Insert(self.A(0), ordered);
            },
            true},
        NothingIncompatibleRow{
            "AFilteredConfusion",
            [](JournalContext& context, KyrFastRunNothingIncompatibleTest& self) {
              // A record of a left-out confusion: a face whose edges all persist from operand 1.
              ASSERT_NE(context.IsAFilterableConfusion(static_cast<KyrFace*>(self.A(1)),
                                                       static_cast<KyrFace*>(self.A(0)), 1),
                        nullptr);
              ASSERT_EQ(context.GetFilteredConfusionsTable()->Size(), 1);
            },
            true},
        NothingIncompatibleRow{"ATouchedDeletedCell",
                               [](JournalContext&, KyrFastRunNothingIncompatibleTest& self) {
                                 self.A(4)->GetImpl()->SetTouched(true);
                               },
                               true}),
    [](const ::testing::TestParamInfo<NothingIncompatibleRow>& info) {
      return std::string(info.param.name);
    });

// After the propagation the operand table loses the false-persistent cells of each operand and
// every disappeared cell.
TEST_F(KyrSubdContextForFastRunExtJournalTest, UpdateTableOfOldOperands_DropsFalseAndGone) {
  SetOldJournal();
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  KyrOrxHashTableWithAssoc* operands = context_->GetOperandOldRunObjectsWithAssoc();
  ASSERT_EQ(operands->Size(), 6);
  context_->GetFalsePersistentInputObjects()->Insert(A(3), new KyrListPtrKyrCell());
  context_->UpdateTableOfOldOperands();
  EXPECT_EQ(operands->Locate(A(3)), 0) << "false persistent";
  EXPECT_EQ(operands->Locate(B(1)), 0) << "disappeared";
  EXPECT_EQ(operands->Locate(B(2)), 0) << "disappeared";
  EXPECT_EQ(operands->Locate(A(0)), 1);
  EXPECT_EQ(operands->Locate(A(1)), 1);
  EXPECT_EQ(operands->Locate(A(2)), 1);
  EXPECT_EQ(operands->Size(), 3);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The fast journal loses the items whose results are false persistent; the incompatible items
// were already out.
TEST_F(KyrSubdContextForFastRunExtJournalTest, CleanFastJournal_ItemsOfFalsePersistentResults) {
  SetOldJournal();
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  // A result made false persistent afterwards (by the propagation).
  context_->GetFalsePersistentOldResult()->Insert(R(0), new KyrListPtrKyrCell());
  context_->CleanFastJournal();
  std::vector<KyrOrxJournalItem*> active;
  context_->GetFastJournal()->CollectItems(active);
  ASSERT_EQ(active.size(), 2u);
  EXPECT_TRUE(active[0]->HasLast(R(2)));
  EXPECT_TRUE(active[1]->HasLast(R(5)));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Every face of a persistent operand's analysis is up to date at first, itself as its original;
// a duplicated or split face inherits the original of the face it comes from.
TEST_F(KyrSubdContextForFastRunExtJournalTest, PersistentUpToDate_FollowsDuplicationsAndSplits) {
  context_->CreatePersistentUpToDateTable();
  EXPECT_EQ(SubdCodeOf([&] { context_->CreatePersistentUpToDateTable(); }), 0x2000du);
  KyrSubdBoundingFace* a0 = a_.faces[0]->GetSubdFace();
  KyrSubdBoundingFace* c0 = c_.faces[0]->GetSubdFace();
  EXPECT_EQ(context_->GetPersistentUpToDateTable()->Size(), 6) << "the faces of operand 1";
  EXPECT_TRUE(context_->IsPersistentUpToDate(a0));
  EXPECT_EQ(context_->GetOriginalPersistentFace(a0), a0);
  EXPECT_FALSE(context_->IsPersistentUpToDate(c0)) << "appeared";
  EXPECT_EQ(context_->GetOriginalPersistentFace(c0), nullptr);

  KyrSubdBoundingFace* copy = r_.faces[0]->GetSubdFace();
  KyrSubdBoundingFace* piece1 = r_.faces[1]->GetSubdFace();
  KyrSubdBoundingFace* piece2 = r_.faces[2]->GetSubdFace();
  context_->IntegrateFaceDuplication(c0, copy);  // not up to date: nothing
  EXPECT_FALSE(context_->IsPersistentUpToDate(copy));
  context_->IntegrateFaceDuplication(a0, copy);
  EXPECT_EQ(context_->GetOriginalPersistentFace(copy), a0);
  KyrSubdArrayOccurenceP pieces;
  pieces.Add(piece1);
  pieces.Add(piece2);
  context_->IntegrateShellDisconnection(copy, &pieces);
  EXPECT_EQ(context_->GetOriginalPersistentFace(piece1), a0);
  EXPECT_EQ(context_->GetOriginalPersistentFace(piece2), a0);
  EXPECT_EQ(SubdCodeOf([&] { context_->IsPersistentUpToDate(nullptr); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With the fast run impossible, the processing makes no table, answers FALSE and asks the engine
// to run the whole intersection again (back-up mode), without counting ray tests.
TEST_F(KyrSubdContextForFastRunExtJournalTest, PostInter_ImpossibleRunGoesToBackUp) {
  SetOldJournal();
  KyrSubdArrayOccurenceP intersections;
  EXPECT_EQ(SubdCodeOf([&] { context_->PostInterTopoProcessingForFastRun(nullptr); }), 0x2000du);
  context_->SetStatus(KyrFastRunImpossible);
  EXPECT_FALSE(context_->PostInterTopoProcessingForFastRun(&intersections));
  EXPECT_TRUE(context_->GetBackUpMode());
  EXPECT_EQ(context_->GetOperandOldRunObjectsWithAssoc(), nullptr);
  EXPECT_EQ(context_->GetFastJournal(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// While the engine's intersection trace switch is on, the processing saves one model dump with
// the bodies of both runs (each once: the new inputs, the old inputs, the old result) and the
// traces of the intersections; no trace body is left in the factory, whether the run is possible
// or not.
TEST_F(KyrSubdContextForFastRunExtJournalTest, PostInter_TracesSavedWithTheBodiesOfBothRuns) {
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"IntersectTopologyMultiTraces"}).c_str());
  SetOldJournal();
  context_->SetStatus(KyrFastRunPossible);
  const int bodies = KyrTestBodiesIn(factory_);
  KyrSubdArrayOccurenceP intersections;
  // The traces are built in the engine's factory, which the boolean's session sets.
  struct EngineFactory {
    explicit EngineFactory(KyrGeoFactory* factory) { ::SetFactory(factory); }
    ~EngineFactory() { ::SetFactory(nullptr); }
  } engineFactory(&factory_);
  EXPECT_EQ(RunStopOf([&] { context_->PostInterTopoProcessingForFastRun(&intersections); }), "");
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  ASSERT_EQ(KyrTestModelDump::FilesIn(directory.Path()),
            std::vector<std::string>{"IntersectTopologyMultiTraces.NOrx"});
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots =
      KyrTestModelDump::ReadDump(directory.Path() / "IntersectTopologyMultiTraces.NOrx", target);
  const KyrBody* expected[] = {aBrep_.BodyItf(), cBrep_.BodyItf(), bBrep_.BodyItf(),
                               rBrep_.BodyItf()};
  // The bodies of both runs, then one trace body per traced step (appeared, regenerated and
  // recomputed intersections), each made whatever it holds: here none holds a domain.
  ASSERT_EQ(roots.size(), 7u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(roots[i]->GetTag(), expected[i]->GetBoundImplementation()->GetTag()) << i;
  for (size_t i = 4; i < roots.size(); ++i) {
    auto* trace = dynamic_cast<KyrBody*>(roots[i]->GetInterface());
    ASSERT_NE(trace, nullptr) << i;
    EXPECT_EQ(trace->GetNbDomains(), 0) << i;
  }
}

// A possible fast run reads the old journal, makes the navigators over the old run, orders the
// intersections around the appeared faces (the faces of C touch nothing of the old operands: none
// is launched), has no filtered confusion to treat and propagates false persistence from the
// results of the moved operand (R1, R4) through the whole old result: nothing is kept, nothing
// regenerated, and the run goes to its end.
TEST_F(KyrSubdContextForFastRunExtJournalTest, PostInter_PossibleRunGoesToItsEnd) {
  SetOldJournal();
  KyrSubdArrayOccurenceP intersections;
  context_->SetStatus(KyrFastRunPossible);
  bool result = true;
  EXPECT_EQ(
      RunStopOf([&] { result = context_->PostInterTopoProcessingForFastRun(&intersections); }), "");
  EXPECT_TRUE(result) << "the persistent faces of A have live engine faces";
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(context_->GetNbFaceFaceIntersectionsLaunched(), 0);
  EXPECT_EQ(context_->GetFilteredConfusionsTable(), nullptr);
  EXPECT_EQ(intersections.GetCount(), 0);
  EXPECT_TRUE(context_->GetIncompatibilitiesFound());
  EXPECT_EQ(context_->GetResultOldRunObjectsWithAssoc()->Size(), 0);
  EXPECT_EQ(context_->GetFalsePersistentOldResult()->Size(), 6) << "every face of R";
  EXPECT_FALSE(context_->GetBackUpMode());
  ASSERT_NE(context_->GetNavigatorInOldResult(), nullptr);
  ASSERT_NE(context_->GetNavigatorInOldOperands(), nullptr);
  EXPECT_TRUE(context_->IsOldResultCell(R(0)));
  EXPECT_TRUE(context_->IsOldInputCell(A(0)));
}

// The navigators over the old run answer which cells the old run used and made: a face of the
// old result is in when the journal names it as a result (reusable or false persistent), the
// cells of the old result body's boundaries are all in; an operand face is in when the journal
// names it, with its boundary.
TEST_F(KyrSubdContextForFastRunExtJournalTest, OldRunQueries_ReadTheNavigators) {
  KyrOrxJournalList journal(configuration_);
  journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
  journal.ReportUnspecModify(Objects({B(1)}), Objects({R(1)}));
  journal.Report(KyrOrxJournal::Subdivision, Objects({A(1)}), Objects({R(2), R(3)}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  EXPECT_EQ(SubdCodeOf([&] { context_->CreateNavigatorInOldResult(); }), 0x2000du)
      << "before the working tables";
  EXPECT_EQ(SubdCodeOf([&] { context_->CreateNavigatorInOldOperands(); }), 0x2000du);
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  EXPECT_EQ(SubdCodeOf([&] { context_->IsOldResultCell(R(0)); }), 0x2000du) << "no navigator";
  EXPECT_EQ(SubdCodeOf([&] { context_->IsOldInputCell(A(0)); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { context_->IsGeneratedByOldRun(R(0)); }), 0x2000du);
  context_->CreateNavigatorInOldResult();
  context_->CreateNavigatorInOldOperands();
  EXPECT_EQ(SubdCodeOf([&] { context_->CreateNavigatorInOldResult(); }), 0x2000du) << "again";
  EXPECT_EQ(SubdCodeOf([&] { context_->CreateNavigatorInOldOperands(); }), 0x2000du);

  struct Row {
    const char* name;
    KyrCell* cell;
    bool oldResult, oldInput;
  };
  const Row rows[] = {
      {"ReusableResult", R(0), true, false},
      {"FalsePersistentResult", R(1), true, false},
      {"PieceOfASubdivision", R(3), true, false},
      {"ResultFaceNotNamed", R(4), false, false},
      {"EdgeOfAResultFaceNotNamed", EdgesOf(r_.faces[4])[0], true, false},
      {"NamedOperandFace", A(0), false, true},
      {"EdgeOfANamedOperandFace", EdgesOf(a_.faces[1])[2], false, true},
      {"OperandFaceNotNamed", A(4), false, false},
      {"MovedOperandFace", B(1), false, true},
      {"NewOperandFace", C(1), false, false},
      {"Null", nullptr, false, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(context_->IsOldResultCell(row.cell), row.oldResult) << row.name;
    EXPECT_EQ(context_->IsOldInputCell(row.cell), row.oldInput) << row.name;
    EXPECT_EQ(context_->IsGeneratedByOldRun(row.cell), row.oldResult && !row.oldInput) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The p-curve of an edge on a face of the old run: the navigator's on the side's faces, the
// edge's own for an operand face outside the navigator, none for an edge that does not bound the
// face or another side.
TEST_F(KyrSubdContextForFastRunExtJournalTest, PCurveOnFace_BySideOfTheOldRun) {
  KyrOrxJournalList journal(configuration_);
  journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  auto face = [](KyrCell* cell) { return static_cast<KyrFace*>(cell); };
  auto edge = [](KyrCell* cell) { return KyrOrxTopologyImpl::GetImplementVqEdge(cell); };
  KyrVqEdge* edgeOfA0 = edge(EdgesOf(a_.faces[0])[0]);
  KyrVqEdge* edgeOfA4 = edge(EdgesOf(a_.faces[4])[0]);
  KyrVqEdge* edgeOfR0 = edge(EdgesOf(r_.faces[0])[0]);
  EXPECT_EQ(SubdCodeOf([&] { context_->GetPCurveOnFace(edgeOfA0, face(A(0)), 1); }), 0x2000du)
      << "no navigator";
  context_->CreateNavigatorInOldResult();
  EXPECT_EQ(SubdCodeOf([&] { context_->GetPCurveOnFace(edgeOfA0, face(A(0)), 1); }), 0x2000du)
      << "no navigator over the old operands";
  context_->CreateNavigatorInOldOperands();
  struct Row {
    const char* name;
    KyrVqEdge* edge;
    KyrCell* face;
    short side;
    bool found;
  };
  const Row rows[] = {
      {"OperandFaceInTheNavigator", edgeOfA0, A(0), 1, true},
      {"OperandFaceOutsideTheNavigator", edgeOfA4, A(4), 1, true},
      {"OperandEdgeNotBoundingTheFace", edgeOfA4, A(0), 1, false},
      {"ResultFace", edgeOfR0, R(0), 2, true},
      {"ResultEdgeNotBoundingTheFace", edgeOfA0, R(0), 2, false},
      {"OtherSide", edgeOfA0, A(0), 3, false},
  };
  for (const Row& row : rows) {
    KyrPCurve* pcurve = context_->GetPCurveOnFace(row.edge, face(row.face), row.side);
    EXPECT_EQ(pcurve != nullptr, row.found) << row.name;
    if (row.found) {
      EXPECT_EQ(pcurve, row.edge->GetGeometryOnFace(face(row.face), 2)) << row.name;
    }
  }
  EXPECT_EQ(SubdCodeOf([&] { context_->GetPCurveOnFace(nullptr, face(A(0)), 1); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { context_->GetPCurveOnFace(edgeOfA0, nullptr, 1); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An operand face the old run kept as it stands is an old result cell and an old input cell:
// the old run did not generate it.
TEST_F(KyrSubdContextForFastRunExtJournalTest, OldRunQueries_KeptOperandFaceIsNotGenerated) {
  KyrOrxJournalList journal(configuration_);
  journal.ReportUnspecModify(Objects({A(0)}), Objects({A(0)}));
  journal.ReportUnspecModify(Objects({A(1)}), Objects({R(1)}));
  context_->SetOldResult(aBrep_.BodyItf(), &journal, 1);
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  context_->CreateNavigatorInOldResult();
  context_->CreateNavigatorInOldOperands();
  EXPECT_TRUE(context_->IsOldResultCell(A(0)));
  EXPECT_TRUE(context_->IsOldInputCell(A(0)));
  EXPECT_FALSE(context_->IsGeneratedByOldRun(A(0)));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A ray that answers Boundary on an up-to-date face: the old run decides for the skin of that
// face when it deleted its original (removed) or neither named nor made it false persistent
// (kept), and the decision is the skin's propagated position and action, not its raw position,
// which holds geometric answers only; a face the old journal names, or one not up to date, stays
// Boundary.
TEST_F(KyrSubdContextForFastRunExtJournalTest, BoundaryRay_DecidedByTheOldRun) {
  KyrOrxJournalList journal(configuration_);
  journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
  journal.ReportDeletion(Objects({A(4)}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  context_->CreatePersistentUpToDateTable();
  struct Row {
    const char* name;
    KyrVqFace* face;
    KyrVqFace* hit;
    int answer;
    bool marked;
  };
  const Row rows[] = {
      {"NotNamed", a_.faces[5], a_.faces[1], KyrSubdPositionKeep, true},
      {"NamedByTheOldJournal", a_.faces[0], a_.faces[1], KyrSubdPositionBoundary, false},
      {"DeletedByTheOldRun", a_.faces[4], a_.faces[1], KyrSubdPositionRemove, true},
      {"NotUpToDate", c_.faces[0], a_.faces[1], KyrSubdPositionBoundary, false},
      {"HitNotUpToDate", a_.faces[5], c_.faces[1], KyrSubdPositionBoundary, false},
  };
  KyrSubdBoundingFace* hit = a_.faces[1]->GetSubdFace();
  for (const Row& row : rows) {
    KyrSubdBoundingFace* face = row.face->GetSubdFace();
    hit = row.hit->GetSubdFace();
    auto* skin = new KyrSubdIntersectionSkin();
    face->SetShared(skin);
    EXPECT_EQ(context_->TakeADecisionAfterBoundaryPtVolume(face, hit), row.answer) << row.name;
    EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), row.marked ? row.answer : KyrSubdPositionUnset)
        << row.name;
    EXPECT_EQ(skin->GetAction(), row.marked ? row.answer : KyrSubdPositionUnset) << row.name;
    EXPECT_EQ(skin->GetPosition(), KyrSubdPositionUnset)
        << row.name << ": a decision is no raw position";
    face->SetShared(nullptr);
    KyrSubdOccurence* occurrence = skin;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  EXPECT_EQ(SubdCodeOf([&] { context_->TakeADecisionAfterBoundaryPtVolume(hit, hit); }), 0x2000du)
      << "a face without skin";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// With the edge journal, the old results of edges follow the faces that contain them: the
// sub-cell tables record them both ways and they leave the face tables; an edge whose result is
// false persistent makes the results of its container faces false persistent too. Every edge of
// a box is shared by two faces that the analysis of its operand knows, so the items of edges
// are incompatible here.
TEST_F(KyrSubdContextForFastRunExtJournalTest, EdgeJournaling_SubCellsFollowTheirContainers) {
  const std::vector<KyrCell*> edges = EdgesOf(a_.faces[0]);
  const std::vector<KyrCell*> resultEdges = EdgesOf(r_.faces[0]);
  KyrCell* movedEdge = EdgesOf(b_.faces[0])[0];
  KyrListPtrKyrCell containers;
  context_->RetrieveContainerFacesOfSubCell(edges[0], containers);
  ASSERT_EQ(containers.Size(), 2) << "an edge of a closed box lies on two faces";
  EXPECT_EQ(containers[1] == A(0) || containers[2] == A(0), true);
  context_->RetrieveContainerFacesOfSubCell(edges[2], containers);
  ASSERT_EQ(containers.Size(), 4);

  KyrOrxJournalList journal(configuration_);
  for (int i = 0; i < 6; ++i) journal.ReportUnspecModify(Objects({A(i)}), Objects({R(i)}));
  journal.Report(KyrOrxJournal::Subdivision, Objects({edges[0]}),
                 Objects({resultEdges[0], resultEdges[1]}));
  journal.Report(KyrOrxJournal::Absorption, Objects({edges[2], movedEdge}),
                 Objects({resultEdges[2]}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  context_->SetEdgeJournaling(true);
  context_->CreateWorkingTables();
  EXPECT_TRUE(context_->FindIncompatibilities());

  KyrOrxHashTableWithAssoc* subOperands = context_->GetSubOperandsWithFollowedContainer();
  KyrOrxHashTableWithAssoc* subResults = context_->GetSubResultsWithFollowedContainer();
  ASSERT_NE(subOperands, nullptr);
  ASSERT_NE(subResults, nullptr);
  EXPECT_EQ(ListIn(subOperands, edges[0]), (std::vector<KyrCell*>{resultEdges[0], resultEdges[1]}));
  EXPECT_EQ(ListIn(subResults, resultEdges[1]), std::vector<KyrCell*>{edges[0]});
  EXPECT_EQ(ListIn(subResults, resultEdges[2]), (std::vector<KyrCell*>{edges[2], movedEdge}));
  EXPECT_EQ(ListIn(subOperands, movedEdge), std::vector<KyrCell*>{resultEdges[2]});
  KyrOrxHashTableWithAssoc* operands = context_->GetOperandOldRunObjectsWithAssoc();
  for (KyrCell* sub : {edges[0], edges[2], movedEdge})
    EXPECT_EQ(operands->Locate(sub), 0) << "sub-cells leave the operand table";
  KyrOrxHashTableWithAssoc* results = context_->GetResultOldRunObjectsWithAssoc();
  EXPECT_EQ(results->Locate(resultEdges[0]), 0) << "emptied by the removal of its edge";
  EXPECT_EQ(results->Locate(resultEdges[1]), 0);
  EXPECT_EQ(context_->GetFalsePersistentOldResult()->Locate(resultEdges[0]), 0);
  // The false-persistent result of the absorbed edge keeps the moved edge, and the results of
  // the faces around the two edges (A0 and one neighbour each) become false persistent.
  KyrOrxHashTableWithAssoc* falsePersistent = context_->GetFalsePersistentOldResult();
  EXPECT_EQ(ListIn(falsePersistent, resultEdges[2]), std::vector<KyrCell*>{movedEdge});
  int moved = 0;
  for (int i = 0; i < 6; ++i) {
    const bool container = containers.Locate(A(i)) != 0;
    EXPECT_EQ(falsePersistent->Locate(R(i)) != 0, container) << i;
    EXPECT_EQ(results->Locate(R(i)) != 0, !container) << i;
    moved += container ? 1 : 0;
  }
  EXPECT_EQ(moved, 3);
  EXPECT_TRUE(NoOwedMemberMet());

  // Without the edge journal the sub-cell tables are not made.
  std::unique_ptr<JournalContext, ReleaseContext> plain(new JournalContext());
  plain->SetOperator(op_);
  plain->AddInput(aBrep_.BodyItf(), aBrep_.BodyItf());
  plain->AddInput(bBrep_.BodyItf(), cBrep_.BodyItf());
  plain->ComputeMultiPAD(0, 0);
  plain->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  plain->CreateWorkingTables();
  plain->FindIncompatibilities();
  EXPECT_EQ(plain->GetSubOperandsWithFollowedContainer(), nullptr);
  EXPECT_EQ(plain->GetSubResultsWithFollowedContainer(), nullptr);
}

}  // namespace

namespace {

// A persistent operand face that this run's intersection cut along an appeared face is touched:
// the item naming it is incompatible and its result false persistent. Cut along a persistent face,
// or not cut, its result stays reusable.
TEST_F(KyrSubdContextForFastRunExtJournalTest, Incompatibilities_FaceCutByAnAppearedFace) {
  struct Row {
    const char* name;
    KyrVqFace* other;  // the face the intersection edge of A0 pairs with, or none
    bool falsePersistent;
  };
  const Row rows[] = {{"cut along the appeared C0", c_.faces[0], true},
                      {"cut along the persistent A4", a_.faces[4], false},
                      {"not cut", nullptr, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<JournalContext, ReleaseContext> context(new JournalContext());
    context->SetOperator(op_);
    context->AddInput(aBrep_.BodyItf(), aBrep_.BodyItf());
    context->AddInput(bBrep_.BodyItf(), cBrep_.BodyItf());
    context->ComputeMultiPAD(0, 0);
    KyrOrxJournalList journal(configuration_);
    journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
    context->SetOldResult(rBrep_.BodyItf(), &journal, 1);
    context->CreateWorkingTables();
    KyrSubdArrayOccurenceP intersections;
    auto* onA = new KyrSubdIntersectionEdge();
    auto* onOther = new KyrSubdIntersectionEdge();
    onA->SetContainerAndDimension(a_.faces[0]->GetSubdFace(), 1);
    if (row.other) onOther->SetContainerAndDimension(row.other->GetSubdFace(), 1);
    onA->SetInter(onOther);
    onOther->SetInter(onA);
    if (row.other) intersections.Add(onA);
    context->SetInterTopoResult(&intersections);
    context->FindIncompatibilities();
    EXPECT_EQ(context->GetFalsePersistentOldResult()->Locate(R(0)) != 0, row.falsePersistent);
    EXPECT_EQ(context->GetResultOldRunObjectsWithAssoc()->Locate(R(0)) != 0,
              !row.falsePersistent);
    context->SetInterTopoResult(nullptr);
    for (KyrSubdOccurence* occurrence : {static_cast<KyrSubdOccurence*>(onA),
                                         static_cast<KyrSubdOccurence*>(onOther)}) {
      occurrence->SetContainerAndDimension(nullptr, -1);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge between two live faces is shared; from the shared-objects level only when one
// operand's analysis knows both faces (not an edge of the old result).
TEST_F(KyrSubdContextForFastRunExtJournalTest, SharedEdges_KnownFacesFromTheSharedObjectsLevel) {
  KyrRawCollPV& analyses = context_->GetPADs();
  struct Row {
    const char* name;
    KyrCell* edge;
    short level;
    bool shared;
  };
  const short at = KyrOrxVersionLevel_BooleanFastRun_KeepSharedObjects;
  const short below = KyrOrxVersionLevel_BooleanFastRun_KeepSharedObjects - 1;
  const Row rows[] = {
      {"UnchangedOperand", EdgesOf(a_.faces[0])[0], at, true},
      {"MovedOperand", EdgesOf(c_.faces[0])[0], at, true},
      {"OldResult", EdgesOf(r_.faces[0])[0], at, false},
      {"OldResultBelowTheLevel", EdgesOf(r_.faces[0])[0], below, true},
      {"AFaceIsNoEdge", A(0), at, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(context_->IsSharedEdge(row.edge, analyses, row.level), row.shared) << row.name;
  EXPECT_FALSE(context_->IsSharedEdge(nullptr, analyses, at));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// Skins of the faces of the fixture's boxes (one each, or given), given back to the garbage at
// the end.
class Skins {
 public:
  ~Skins() {
    for (KyrSubdBoundingFace* face : faces_) face->SetShared(nullptr);
    for (KyrSubdIntersectionSkin* skin : skins_) {
      KyrSubdOccurence* occurrence = skin;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
  KyrSubdIntersectionSkin* On(KyrVqFace* face, KyrSubdIntersectionSkin* skin = nullptr) {
    if (!skin) {
      skin = new KyrSubdIntersectionSkin();
      skins_.push_back(skin);
    }
    face->GetSubdFace()->SetShared(skin);
    faces_.push_back(face->GetSubdFace());
    return skin;
  }

 private:
  std::vector<KyrSubdIntersectionSkin*> skins_;
  std::vector<KyrSubdBoundingFace*> faces_;
};

// After the shells are disconnected the skins around the reused old result R0 are kept, those
// around the old operand face A0 removed (a skin met by both is kept), those along a replaced
// edge removed; skins of faces whose shells substitution did not touch are left alone.
TEST_F(KyrSubdContextForFastRunExtJournalTest, SkinPositioning_FromTheOldRun) {
  KyrOrxJournalList journal(configuration_);
  journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  Skins skins;
  std::vector<KyrSubdIntersectionSkin*> ofR, ofA;
  for (int i = 0; i < 6; ++i) ofR.push_back(skins.On(r_.faces[static_cast<size_t>(i)]));
  for (int i = 0; i < 6; ++i)
    ofA.push_back(i == 2 ? skins.On(a_.faces[2], ofR[2])
                         : skins.On(a_.faces[static_cast<size_t>(i)]));
  // Nothing substituted yet: nothing is marked.
  context_->PositionSkinsAccordingToContext();
  for (auto* skin : ofR) EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), KyrSubdPositionUnset);
  EXPECT_EQ(context_->marks, 0);

  EXPECT_FALSE(context_->IsImpactedBySubstitution(static_cast<KyrVqShell*>(nullptr)));
  for (KyrTestBrep::Solid* solid : {&a_, &r_})
    for (KyrVqFace* face : solid->faces)
      context_->AddShellsImpactedBySubstitution(face->GetSubdFace());
  EXPECT_TRUE(context_->IsShellImpactedBySubstitution(a_.faces[0]->GetSubdFace()));
  EXPECT_FALSE(context_->IsShellImpactedBySubstitution(c_.faces[0]->GetSubdFace()));
  EXPECT_TRUE(
      context_->IsImpactedBySubstitution(dynamic_cast<KyrShell*>(a_.shells[0]->GetInterface())));
  const std::vector<KyrCell*> edgesOfTop = EdgesOf(a_.faces[1]);
  context_->AddReplacedEdge(KyrOrxTopologyImpl::GetImplementVqEdge(edgesOfTop[0]));
  context_->AddReplacedEdge(KyrOrxTopologyImpl::GetImplementVqEdge(edgesOfTop[0]));
  context_->PositionSkinsAccordingToContext();
  // The marks are the propagated positions and the decisions; no raw position is written.
  auto marked = [](KyrSubdIntersectionSkin* skin) { return skin->GetPropagPosiVs3DDisco(); };
  // R0 (z = 0) and its four neighbours are kept, the opposite face R1 is not reached.
  for (int i : {0, 2, 3, 4, 5}) {
    EXPECT_EQ(marked(ofR[static_cast<size_t>(i)]), KyrSubdPositionKeep) << i;
    EXPECT_EQ(ofR[static_cast<size_t>(i)]->GetAction(), KyrSubdPositionKeep) << i;
  }
  EXPECT_EQ(marked(ofR[1]), KyrSubdPositionUnset);
  EXPECT_EQ(ofR[1]->GetAction(), KyrSubdPositionUnset);
  // A0 and its neighbours are removed, except A2 whose skin R2 shares: kept first.
  for (int i : {0, 3, 4, 5}) {
    EXPECT_EQ(marked(ofA[static_cast<size_t>(i)]), KyrSubdPositionRemove) << i;
    EXPECT_EQ(ofA[static_cast<size_t>(i)]->GetAction(), KyrSubdPositionRemove) << i;
  }
  EXPECT_EQ(marked(ofA[2]), KyrSubdPositionKeep);
  EXPECT_EQ(ofA[2]->GetAction(), KyrSubdPositionKeep);
  // The top face A1 along the replaced edge is removed.
  EXPECT_EQ(marked(ofA[1]), KyrSubdPositionRemove);
  for (auto* skins : {&ofR, &ofA})
    for (auto* skin : *skins) EXPECT_EQ(skin->GetPosition(), KyrSubdPositionUnset);
  const int marks = context_->marks;
  context_->PositionSkinsAccordingToContext();
  EXPECT_EQ(context_->marks, marks)
      << "positioned skins are not marked again; no replaced edge left";
  EXPECT_TRUE(NoOwedMemberMet());
}

// Faces that no intersection of the run reached have no skin (a reused box standing on the slab):
// the positioning passes them over and marks the skins of the others.
TEST_F(KyrSubdContextForFastRunExtJournalTest, SkinPositioning_FacesWithoutSkinPassedOver) {
  KyrOrxJournalList journal(configuration_);
  journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  Skins skins;
  KyrSubdIntersectionSkin* bottom = skins.On(r_.faces[0]);
  KyrSubdIntersectionSkin* side = skins.On(r_.faces[2]);
  for (KyrTestBrep::Solid* solid : {&a_, &r_})
    for (KyrVqFace* face : solid->faces)
      context_->AddShellsImpactedBySubstitution(face->GetSubdFace());
  EXPECT_EQ(SubdCodeOf([&] { context_->PositionSkinsAccordingToContext(); }), 0u);
  EXPECT_EQ(bottom->GetPropagPosiVs3DDisco(), KyrSubdPositionKeep);
  EXPECT_EQ(side->GetPropagPosiVs3DDisco(), KyrSubdPositionKeep);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The simple marking of a skin writes Keep or Remove as the position the three-dimensional
// disconnection propagates and as the decision; the raw position against the other operand
// keeps the geometric position it had. A null skin is the internal error.
TEST_F(KyrSubdContextForFastRunExtJournalTest, SimpleMarking_PropagatedPositionAndDecision) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "keep" : "remove");
    const KyrSubdPosition mark = keep ? KyrSubdPositionKeep : KyrSubdPositionRemove;
    auto* skin = new KyrSubdIntersectionSkin();
    skin->SetPosition(KyrSubdPositionIn);
    context_->MarkSkinToKeepOrNot(skin, keep);
    EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), mark);
    EXPECT_EQ(skin->GetAction(), mark);
    EXPECT_EQ(skin->GetPosition(), KyrSubdPositionIn);
    KyrSubdOccurence* occurrence = skin;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  EXPECT_EQ(SubdCodeOf([&] { context_->MarkSkinToKeepOrNot(nullptr, true); }), 0x2000du);
}

// The marking of a skin by the positions its shells need: the needed position is the one the
// disconnection propagates; a geometric one is also the raw position, a decision also the action,
// the other field keeping what it had. Shells that need no position, or different ones, are the
// internal error.
TEST_F(KyrSubdContextForFastRunExtJournalTest, ShellMarking_PropagatedRawAndDecision) {
  KyrShell* shellOfA = dynamic_cast<KyrShell*>(a_.shells[0]->GetInterface());
  KyrShell* shellOfC = dynamic_cast<KyrShell*>(c_.shells[0]->GetInterface());
  ASSERT_NE(shellOfA, nullptr);
  ASSERT_NE(shellOfC, nullptr);
  auto* skin = new KyrSubdIntersectionSkin();
  std::vector<KyrSubdCompositeShell*> composites;
  for (KyrVqShell* shell : {a_.shells[0], c_.shells[0]}) {
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell);
    auto* component = new KyrSubdComponentShell();
    composite->AppendComponent(component, KyrSubdBooleanTrue);
    component->SetSkin(skin);
    skin->GetSharings().Add(component);
    composites.push_back(composite);
  }
  struct Row {
    int needed;
    KyrSubdPosition position;  // the raw position after the marking
    KyrSubdPosition action;    // the decision after the marking
  };
  const Row rows[] = {
      {KyrSubdPositionOut, KyrSubdPositionOut, KyrSubdPositionUnset},
      {KyrSubdPositionIn, KyrSubdPositionIn, KyrSubdPositionUnset},
      {KyrSubdPositionBoundary, KyrSubdPositionBoundary, KyrSubdPositionUnset},
      {KyrSubdPositionKeep, KyrSubdPositionUnset, KyrSubdPositionKeep},
      {KyrSubdPositionRemove, KyrSubdPositionUnset, KyrSubdPositionRemove},
      {KyrSubdPositionKeepBoundary, KyrSubdPositionUnset, KyrSubdPositionKeepBoundary},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.needed);
    skin->SetPropagPosiVs3DDisco(KyrSubdPositionUnknown);
    skin->SetPosition(KyrSubdPositionUnset);
    skin->SetAction(KyrSubdPositionUnset);
    context_->needed = {{shellOfA, row.needed}, {shellOfC, row.needed}};
    context_->MarkSkinToKeepOrNot_ShellWillDecide(skin, true);
    EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), static_cast<KyrSubdPosition>(row.needed));
    EXPECT_EQ(skin->GetPosition(), row.position);
    EXPECT_EQ(skin->GetAction(), row.action);
  }
  for (int other : {KyrSubdPositionUnknown, KyrSubdPositionUnset, KyrSubdPositionRemove}) {
    SCOPED_TRACE(other);
    context_->needed = {{shellOfA, KyrSubdPositionKeep}, {shellOfC, other}};
    EXPECT_EQ(SubdCodeOf([&] { context_->MarkSkinToKeepOrNot_ShellWillDecide(skin, false); }),
              0x2000du);
  }
  for (KyrSubdCompositeShell* composite : composites) {
    composite->Isolate();
    delete composite;
  }
  KyrSubdOccurence* occurrence = skin;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The smaller queries on skins: up to date when all their faces are, the marking by shells of a
// skin without component shell, and the operands of skins that cannot be told.
TEST_F(KyrSubdContextForFastRunExtJournalTest, SkinQueries_UpToDateShellsAndOperands) {
  context_->CreatePersistentUpToDateTable();
  auto* skin = new KyrSubdIntersectionSkin();
  EXPECT_TRUE(context_->IsSkinPersistentUpToDate(skin)) << "no face";
  skin->GetSharedFaces().Add(a_.faces[0]->GetSubdFace());
  EXPECT_TRUE(context_->IsSkinPersistentUpToDate(skin));
  skin->GetSharedFaces().Add(c_.faces[0]->GetSubdFace());
  EXPECT_FALSE(context_->IsSkinPersistentUpToDate(skin)) << "an appeared face";
  skin->GetSharedFaces().Reset();

  skin->SetAction(KyrSubdPositionKeep);
  skin->SetPropagPosiVs3DDisco(KyrSubdPositionUnknown);
  skin->SetPosition(KyrSubdPositionIn);
  context_->MarkSkinToKeepOrNot_ShellWillDecide(skin, false);
  EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), KyrSubdPositionUnset);
  EXPECT_EQ(skin->GetPosition(), KyrSubdPositionUnset);
  EXPECT_EQ(skin->GetAction(), KyrSubdPositionKeep) << "the decision stays";
  EXPECT_EQ(SubdCodeOf([&] { context_->MarkSkinToKeepOrNot_ShellWillDecide(nullptr, true); }),
            0x2000du);

  EXPECT_EQ(SubdCodeOf([&] { context_->SkinsComeFromSameOperand(skin, skin); }), 0x2000du)
      << "no shell tables";
  context_->CreateHTOperandShellsForTest();
  EXPECT_EQ(context_->SkinsComeFromSameOperand(skin, skin), 0) << "no component placed";
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(context_->SkinsComeFromSameOperand(nullptr, skin), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrSubdOccurence* occurrence = skin;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The engine's interior disconnection ends by positioning the regenerated intersections; without
// any (no propagation rebuilt one) nothing happens.
TEST_F(KyrSubdContextForFastRunExtJournalTest, RegenerationPositioning_NothingWithoutRegenerated) {
  context_->IntegratePositionningOfRegeneration();
  context_->IntegratePositionningOfRegeneration();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Each shell disconnection asks for the positioning: an edge whose third occurrence is not there
// yet is positioned by a later call, once it is; one positioned is not positioned again.
TEST_F(KyrSubdContextForFastRunExtJournalTest, RegenerationPositioning_ALaterCallPositionsTheRest) {
  KyrTestBrep cube(factory_);
  cube.MakeClosedCube();
  KyrVqEdge* early = cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* late = cube.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  ASSERT_NE(early, nullptr);
  ASSERT_NE(late, nullptr);
  auto* intersections = new KyrSubdArrayOccurenceP(4);
  auto* orientations = new KyrSubdArrayBoolean(4);
  auto* table = new KyrHashTableWithIntAssoc(4);
  std::vector<KyrSubdEdgeCurve*> borders;
  int index = 0;
  for (KyrVqEdge* edge : {early, late}) {
    KyrSubdArrayOccurenceP own;
    edge->GetOccurences(own);
    ASSERT_EQ(own.GetCount(), 2);
    KyrSubdEdgeCurve* first = own[0]->CastToEdgeCurve();
    KyrSubdEdgeCurve* second = own[1]->CastToEdgeCurve();
    ASSERT_TRUE(first && second);
    first->BecomeTwin(1);
    second->BecomeTwin(1);
    first->GetTwinData()->SetTwin(second);
    second->GetTwinData()->SetTwin(first);
    borders.push_back(first);
    intersections->Add(own[0]);
    orientations->Add(KyrSubdBooleanTrue);
    table->Insert(edge->GetInterface(), index++);
  }
  early->LinkOccurence(new KyrSubdConfusedEdge);
  context_->AdoptRegeneratedTables(intersections, orientations, table);

  context_->IntegratePositionningOfRegeneration();
  EXPECT_EQ((*context_->GetRegeneratedOriVsKeptFace())[0], 2);
  EXPECT_EQ((*context_->GetRegeneratedOriVsKeptFace())[1], KyrSubdBooleanTrue);
  EXPECT_EQ(borders[1]->GetPositionVs3DDisconnector(), KyrSubdPositionUnset);

  late->LinkOccurence(new KyrSubdConfusedEdge);
  borders[0]->SetPositionVs3DDisconnector(KyrSubdPositionUnset);
  context_->IntegratePositionningOfRegeneration();
  EXPECT_EQ((*context_->GetRegeneratedOriVsKeptFace())[1], 2);
  EXPECT_NE(borders[1]->GetPositionVs3DDisconnector(), KyrSubdPositionUnset);
  EXPECT_EQ(borders[0]->GetPositionVs3DDisconnector(), KyrSubdPositionUnset) << "positioned once";
  context_->AdoptRegeneratedTables(nullptr, nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A regenerated edge is the border of the kept face and its twin: the two edge curves are put on
// opposite sides of the 3D disconnector, the other side when the kept face lies the other way,
// and only once. An edge carrying an intersection edge, an edge without its third occurrence
// and an entry already positioned are left as they are.
TEST_F(KyrSubdContextForFastRunExtJournalTest, RegenerationPositioning_TwinBordersOnOppositeSides) {
  struct Row {
    const char* name;
    KyrSubdBoolean orientation;
    bool intersected;  // the third occurrence is an intersection edge
    bool third;        // the edge has a third occurrence
    bool positioned;
  };
  const Row rows[] = {
      {"kept face on side 1", KyrSubdBooleanTrue, false, true, true},
      {"kept face on side -1", KyrSubdBooleanFalse, false, true, true},
      {"intersection edge on the edge", KyrSubdBooleanTrue, true, true, false},
      {"two occurrences only", KyrSubdBooleanTrue, false, false, false},
      {"already positioned", static_cast<KyrSubdBoolean>(2), false, true, false},
  };
  KyrSubdPosition sideOne = KyrSubdPositionUnset;  // the first border's position for side 1
  int rank = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrTestBrep cube(factory_);
    cube.MakeClosedCube();
    KyrVqEdge* edge = cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    ASSERT_NE(edge, nullptr);
    KyrSubdArrayOccurenceP own;
    edge->GetOccurences(own);
    ASSERT_EQ(own.GetCount(), 2) << "the two loops of the faces at the edge";
    KyrSubdEdgeCurve* first = own[0]->CastToEdgeCurve();
    KyrSubdEdgeCurve* second = own[1]->CastToEdgeCurve();
    ASSERT_TRUE(first && second);
    first->BecomeTwin(1);
    second->BecomeTwin(1);
    first->GetTwinData()->SetTwin(second);
    second->GetTwinData()->SetTwin(first);
    if (row.third) {
      KyrSubdEdge* extra = row.intersected ? static_cast<KyrSubdEdge*>(new KyrSubdIntersectionEdge)
                                           : new KyrSubdConfusedEdge;
      edge->LinkOccurence(extra);
    }
    auto* intersections = new KyrSubdArrayOccurenceP(4);
    intersections->Add(own[0]);
    auto* orientations = new KyrSubdArrayBoolean(4);
    orientations->Add(row.orientation);
    auto* table = new KyrHashTableWithIntAssoc(2);
    table->Insert(edge->GetInterface(), 0);
    context_->AdoptRegeneratedTables(intersections, orientations, table);

    context_->IntegratePositionningOfRegeneration();

    const KyrSubdPosition a = first->GetPositionVs3DDisconnector();
    const KyrSubdPosition b = second->GetPositionVs3DDisconnector();
    if (!row.positioned) {
      EXPECT_EQ(a, KyrSubdPositionUnset);
      EXPECT_EQ(b, KyrSubdPositionUnset);
      EXPECT_EQ((*context_->GetRegeneratedOriVsKeptFace())[0], row.orientation);
    } else {
      ASSERT_TRUE(a == KyrSubdPositionIn || a == KyrSubdPositionOut) << a;
      EXPECT_EQ(b, a == KyrSubdPositionIn ? KyrSubdPositionOut : KyrSubdPositionIn);
      if (rank++ == 0)
        sideOne = a;
      else
        EXPECT_NE(a, sideOne) << "the kept face on the other side swaps the borders";
      EXPECT_EQ((*context_->GetRegeneratedOriVsKeptFace())[0], 2) << "positioned once";
      first->SetPositionVs3DDisconnector(KyrSubdPositionUnset);
      context_->IntegratePositionningOfRegeneration();
      EXPECT_EQ(first->GetPositionVs3DDisconnector(), KyrSubdPositionUnset);
    }
    context_->AdoptRegeneratedTables(nullptr, nullptr, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace

namespace {

// Shells split by persistence before they are intersected: a given diagnosis puts them all on
// its side; otherwise each is tested, and the answer tells all, none or mixed.
TEST_F(KyrSubdContextForFastRunExtJournalTest, PersistenceDismantling_SplitsShells) {
  KyrVqShell* kept = a_.shells[0];
  KyrVqShell* moved = c_.shells[0];
  struct Row {
    const char* name;
    std::vector<KyrVqShell*> shells;
    int diagnosis;
    int answer, persistent, other;
  };
  const Row rows[] = {
      {"Unchanged", {kept}, KyrDiagNotDiagnosed, KyrDiagPersistent, 1, 0},
      {"Moved", {moved}, KyrDiagNotDiagnosed, KyrDiagNotPersistent, 0, 1},
      {"Mixed", {kept, moved}, KyrDiagNotDiagnosed, KyrDiagMixed, 1, 1},
      {"GivenPersistent", {kept, moved}, KyrDiagPersistent, KyrDiagPersistent, 2, 0},
      {"GivenNotPersistent", {kept, moved}, KyrDiagNotPersistent, KyrDiagNotPersistent, 0, 2},
      {"Empty", {}, KyrDiagNotDiagnosed, KyrDiagPersistent, 0, 0},
  };
  for (const Row& row : rows) {
    KyrSubdArrayVqShellP in, persistent, other;
    for (KyrVqShell* shell : row.shells) in.Add(shell);
    EXPECT_EQ(context_->PersistenceDismantling(in, persistent, other, 1, row.diagnosis), row.answer)
        << row.name;
    EXPECT_EQ(persistent.GetCount(), row.persistent) << row.name;
    EXPECT_EQ(other.GetCount(), row.other) << row.name;
  }
  KyrSubdArrayVqShellP withNull, persistent, other;
  withNull.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] {
              context_->PersistenceDismantling(withNull, persistent, other, 1, KyrDiagNotDiagnosed);
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A possible fast run that found incompatibilities is completed by smartification; one that
// found none is not. The analyses share their cells from the shared-objects level.
TEST_F(KyrSubdContextForFastRunExtJournalTest, Completion_SmartifiedWhenIncompatible) {
  EXPECT_EQ(context_->GetMultiPAD()->GetSharingMode(), 1);
  context_->SetStatus(KyrFastRunPossible);
  KyrBody* body = nullptr;
  KyrOrxJournalList journal(configuration_);
  journal.ReportUnspecModify(Objects({A(0)}), Objects({R(0)}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  context_->CreateWorkingTables();
  EXPECT_FALSE(context_->FindIncompatibilities());
  context_->DoSmartificationIfFastRunWasIncomplete(nullptr, body, nullptr);
  EXPECT_EQ(context_->smartifications, 0);
  journal.ReportUnspecModify(Objects({B(0)}), Objects({R(1)}));
  context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
  context_->CreateWorkingTables();
  EXPECT_TRUE(context_->FindIncompatibilities());
  context_->DoSmartificationIfFastRunWasIncomplete(nullptr, body, nullptr);
  EXPECT_EQ(context_->smartifications, 1);

  KyrSoftwareConfiguration* older = new KyrSoftwareConfiguration(KyrOrxVersionLevel_Boolean_KeepSharedObjects - 1);
  KyrTestOperator* op = new KyrTestOperator(&factory_, KyrTopData(older));
  older->Release();
  std::unique_ptr<JournalContext, ReleaseContext> context(new JournalContext());
  context->SetOperator(op);
  context->AddInput(aBrep_.BodyItf(), aBrep_.BodyItf());
  context->ComputeMultiPAD(0, 0);
  EXPECT_EQ(context->GetMultiPAD()->GetSharingMode(), 0) << "below the shared-objects level";
  context.reset();
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// Below the performance level the possible run makes the navigator over the old result only:
// none over the old operands, so that asking whether a cell is an old input is the engine's
// internal error.
TEST_F(KyrSubdContextForFastRunExtJournalTest, PostInter_BelowThePerformanceLevelNoOperandNavigator) {
  KyrSoftwareConfiguration* older =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_BooleanFastRun_Perfos - 1);
  context_.reset(new JournalContext());
  Attach(*context_, older);
  SetOldJournal();
  KyrSubdArrayOccurenceP intersections;
  context_->SetStatus(KyrFastRunPossible);
  RunStopOf([&] { context_->PostInterTopoProcessingForFastRun(&intersections); });
  ASSERT_NE(context_->GetNavigatorInOldResult(), nullptr) << "the run got past the navigators";
  EXPECT_EQ(context_->GetNavigatorInOldOperands(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { context_->IsOldInputCell(A(0)); }), 0x2000du);
  context_.reset();
  older->Release();
}

}  // namespace
