// The face substitution of the boolean fast-run context on a second run of two boxes (operand 1
// A unchanged, operand 2 moved from B to C, the old result R made from A): the old result face
// takes the place of the operand face it came from in the operand's shell, with its orientation
// of the old result; the journal of the operator receives the fast journal. Also the decisions on
// unpositioned skins and the links of the regenerated cuttings where nothing is to do.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "operators/KyrTestOperator.h"
#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrFastRunMovedBoxFixture.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBooleanOperators_LoopRuns.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

// A context whose operands are the shells of A (operand 1) and C (operand 2), linking each old
// result face into the first candidate shell with the orientation it is given.
class LinkingContext : public KyrSubdContextForFastRunExt {
 public:
  KyrString GetType() override { return "TestLinkingContext"; }
  void RetrieveOperandShells(short operand, KyrListPtrKyrShell& shells) override {
    for (KyrShell* shell : operand == 1 ? first : second) shells.Append(shell);
  }
  KyrShell* DecideShellForLinking(KyrListPtrKyrShell& shells) override {
    return DecideShellForLinking_FirstOneIsOK(shells);
  }
  short DecideOrientationForLinking(KyrShell*, KyrFace*, short orientation) override {
    return orientation;
  }
  using KyrSubdContextForFastRunExt::CreateHTOperandShells;
  using KyrSubdContextForFastRunExt::CreateNavigatorInOldResult;
  using KyrSubdContextForFastRunExt::CreateTouchedByRegeneratedTables;
  using KyrSubdContextForFastRunExt::CreateWorkingTables;
  using KyrSubdContextForFastRunExt::FindIncompatibilities;
  using KyrSubdContextForFastRunExt::GetFalsePersistentOperandTouchedByRegenerated;
  using KyrSubdContextForFastRunExt::GetFalsePersistentTouchedByRegenerated;
  using KyrSubdContextForFastRunExt::GetResultOldRunObjectsWithAssoc;
  using KyrSubdContextForFastRunExt::MakeFaceSubstitutionsAccordingToContext;
  using KyrSubdContextForFastRunExt::RetrieveLoopRuns;
  using KyrSubdContextForFastRunExt::RetrieveShellFromBoundingFace;
  using KyrSubdContextForFastRunExt::SetOriginBodyForOldResultFace;
  using KyrSubdContextForFastRunExt::SetToRemoveForUnpositionedSkinsClashingOutsideScar;
  using KyrSubdContextForFastRunExt::TakeDecisionsBeforePtVolumes_Boolean;
  std::vector<KyrShell*> first;
  std::vector<KyrShell*> second;
};

KyrCell* CellOf(KyrVqCell* cell) { return dynamic_cast<KyrCell*>(cell->GetInterface()); }

bool Holds(KyrVqShell* shell, KyrVqFace* face) {
  const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
  for (int i = 0; i < faces.Size(); ++i)
    if (faces[i] == face) return true;
  return false;
}

class KyrSubdContextForFastRunExtFaceSubstitutionTest : public KyrFastRunMovedBoxTest {
 protected:
  void SetUp() override {
    KyrFastRunMovedBoxTest::SetUp();
    Attach(*context_, configuration_);
    context_->first.push_back(dynamic_cast<KyrShell*>(a_.shells[0]->GetInterface()));
    context_->second.push_back(dynamic_cast<KyrShell*>(c_.shells[0]->GetInterface()));
  }
  void TearDown() override {
    context_.reset();
    KyrFastRunMovedBoxTest::TearDown();
  }
  // The old journal R0 made from A0, read; the navigators and the operand shell tables made.
  void ReadOldRun(KyrOrxJournalList& journal) {
    journal.ReportUnspecModify(Objects({CellOf(a_.faces[0])}), Objects({CellOf(r_.faces[0])}));
    context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
    context_->CreateWorkingTables();
    context_->FindIncompatibilities();
    context_->CreateNavigatorInOldResult();
    context_->CreateHTOperandShells();
  }

  // The old journal `journal` reporting each (operand faces, old result face) pair, read; the
  // navigators and the operand shell tables made.
  void ReadOldRunOf(KyrOrxJournalList& journal,
                    const std::vector<std::pair<std::vector<KyrVqFace*>, KyrVqFace*>>& pairs) {
    for (const auto& [from, to] : pairs) {
      KyrListPtrKyrIOrxObject cells;
      for (KyrVqFace* face : from) cells.Append(CellOf(face));
      journal.ReportUnspecModify(cells, Objects({CellOf(to)}));
    }
    context_->SetOldResult(rBrep_.BodyItf(), &journal, 1);
    context_->CreateWorkingTables();
    context_->FindIncompatibilities();
    context_->CreateNavigatorInOldResult();
    context_->CreateHTOperandShells();
  }
  // Runs the context at `level` from now on.
  void RunAtLevel(int level) {
    configuration_->SetOrxLevel("Orx_Versionning_BooleanFastRun_LBConfusionTreatment", level);
    auto* op = new KyrTestOperator(&factory_, KyrTopData(configuration_));
    operators_.push_back(op);
    context_->SetOperator(op);
  }
  // The edge that the old result faces `one` and `other` share.
  static KyrVqEdge* SharedEdge(KyrVqFace* one, KyrVqFace* other) {
    for (KyrSubdBoundingEdge* a :
         KyrTestModel::ChainOf((*one->GetSubdFace()->GetDomains())[0]->CastToLoop()))
      for (KyrSubdBoundingEdge* b :
           KyrTestModel::ChainOf((*other->GetSubdFace()->GetDomains())[0]->CastToLoop()))
        if (a->GetVqEdge() == b->GetVqEdge()) return a->GetVqEdge();
    return nullptr;
  }

  std::unique_ptr<LinkingContext, ReleaseContext> context_{new LinkingContext()};
};

// The old result face R0 enters A's shell in place of A0; a journal given receives the fast
// journal and the run becomes possible. Without the tables of the old run nothing can be done.
TEST_F(KyrSubdContextForFastRunExtFaceSubstitutionTest, OldResultFaceTakesTheOperandFacePlace) {
  EXPECT_EQ(SubdCodeOf([&] { context_->MakeFaceSubstitutionsAccordingToContext(nullptr); }),
            0x2000du)
      << "no fast journal, navigator or tables yet";
  KyrOrxJournalList old(configuration_);
  ReadOldRun(old);
  ASSERT_NE(context_->GetResultOldRunObjectsWithAssoc(), nullptr);
  ASSERT_TRUE(context_->GetResultOldRunObjectsWithAssoc()->Locate(CellOf(r_.faces[0])));
  KyrOrxJournalList journal(configuration_);
  const int before = journal.GetNumberOfChildren();
  EXPECT_EQ(RunStopOf([&] { context_->MakeFaceSubstitutionsAccordingToContext(&journal); }), "");
  EXPECT_TRUE(Holds(a_.shells[0], r_.faces[0])) << "the old result face joined A's shell";
  EXPECT_FALSE(Holds(a_.shells[0], a_.faces[0])) << "the operand face it came from left it";
  EXPECT_TRUE(Holds(a_.shells[0], a_.faces[1])) << "the other faces of A stay";
  EXPECT_GT(journal.GetNumberOfChildren(), before) << "the fast journal was copied";
  EXPECT_EQ(context_->GetStatus(), KyrFastRunPossible);
  EXPECT_TRUE(context_->IsImpactedBySubstitution(a_.shells[0]));
  EXPECT_EQ(context_->GetValidVertices(), nullptr);
  // Each edge of R0 has one use on an operand face (R0 in A's shell): none is a scar.
  for (KyrSubdBoundingEdge* edge :
       KyrTestModel::ChainOf((*r_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop()))
    EXPECT_NE(edge->GetVqEdge()->GetIsScar(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without a journal the faces are still moved, but the status stays as it was.
TEST_F(KyrSubdContextForFastRunExtFaceSubstitutionTest, NoJournal_FacesMovedStatusUnchanged) {
  KyrOrxJournalList old(configuration_);
  ReadOldRun(old);
  const KyrFastRunStatus status = context_->GetStatus();
  EXPECT_EQ(RunStopOf([&] { context_->MakeFaceSubstitutionsAccordingToContext(nullptr); }), "");
  EXPECT_TRUE(Holds(a_.shells[0], r_.faces[0]));
  EXPECT_EQ(context_->GetStatus(), status);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With the edge journal kept and no journal given, the edge journal made for the run stays on the
// context; the faces are moved all the same.
TEST_F(KyrSubdContextForFastRunExtFaceSubstitutionTest, NoJournal_TheEdgeJournalStays) {
  KyrOrxJournalList old(configuration_);
  ReadOldRun(old);
  context_->SetEdgeJournaling(true);
  EXPECT_EQ(RunStopOf([&] { context_->MakeFaceSubstitutionsAccordingToContext(nullptr); }), "");
  EXPECT_TRUE(Holds(a_.shells[0], r_.faces[0]));
  EXPECT_NE(context_->GetEdgeJournal(), nullptr) << "not inserted anywhere";
  EXPECT_TRUE(NoOwedMemberMet());
}

// With a journal given, the edge journal made for the run goes into the fast journal and is gone
// from the context. The old result face made from A0 alone, in operand 1's shell only, joins no
// volumes.
TEST_F(KyrSubdContextForFastRunExtFaceSubstitutionTest, Journal_TheEdgeJournalIsInserted) {
  KyrOrxJournalList old(configuration_);
  ReadOldRun(old);
  context_->SetEdgeJournaling(true);
  KyrOrxJournalList journal(configuration_);
  EXPECT_EQ(RunStopOf([&] { context_->MakeFaceSubstitutionsAccordingToContext(&journal); }), "");
  EXPECT_EQ(context_->GetEdgeJournal(), nullptr);
  EXPECT_EQ(context_->GetStatus(), KyrFastRunPossible);
  KyrListPtrOf<KyrVqVolume> joined;
  context_->GetConfusedVolumesAssociations(a_.volumes[0], joined);
  EXPECT_EQ(joined.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An operand face whose only image in the old result is an edge stays in its shell, and no old
// result face enters it: only faces are substituted.
TEST_F(KyrSubdContextForFastRunExtFaceSubstitutionTest, ImageOnlyAnEdge_TheOperandFaceStays) {
  KyrVqEdge* image =
      KyrTestModel::ChainOf((*r_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop())[0]
          ->GetVqEdge();
  KyrOrxJournalList old(configuration_);
  old.ReportUnspecModify(Objects({CellOf(a_.faces[0])}), Objects({CellOf(image)}));
  context_->SetOldResult(rBrep_.BodyItf(), &old, 1);
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  context_->CreateNavigatorInOldResult();
  context_->CreateHTOperandShells();
  ASSERT_NE(context_->GetResultOldRunObjectsWithAssoc(), nullptr);
  ASSERT_TRUE(context_->GetResultOldRunObjectsWithAssoc()->Locate(CellOf(image)));
  KyrOrxJournalList journal(configuration_);
  EXPECT_EQ(RunStopOf([&] { context_->MakeFaceSubstitutionsAccordingToContext(&journal); }), "");
  EXPECT_TRUE(Holds(a_.shells[0], a_.faces[0])) << "the operand face stays";
  EXPECT_FALSE(Holds(a_.shells[0], r_.faces[0])) << "no old result face enters";
  EXPECT_TRUE(NoOwedMemberMet());
}

// An old result face made from faces of both operands joins the volumes of their two shells; it
// enters the first of them, and both faces it came from leave their shells.
TEST_F(KyrSubdContextForFastRunExtFaceSubstitutionTest, FromBothOperands_TheVolumesAreJoined) {
  KyrOrxJournalList old(configuration_);
  old.ReportUnspecModify(Objects({CellOf(a_.faces[0]), CellOf(c_.faces[0])}),
                         Objects({CellOf(r_.faces[0])}));
  context_->SetOldResult(rBrep_.BodyItf(), &old, 1);
  context_->CreateWorkingTables();
  context_->FindIncompatibilities();
  context_->CreateNavigatorInOldResult();
  context_->CreateHTOperandShells();
  ASSERT_NE(context_->GetResultOldRunObjectsWithAssoc(), nullptr);
  ASSERT_TRUE(context_->GetResultOldRunObjectsWithAssoc()->Locate(CellOf(r_.faces[0])));
  KyrOrxJournalList journal(configuration_);
  EXPECT_EQ(RunStopOf([&] { context_->MakeFaceSubstitutionsAccordingToContext(&journal); }), "");
  KyrListPtrOf<KyrVqVolume> joined;
  context_->GetConfusedVolumesAssociations(a_.volumes[0], joined);
  bool withC = false;
  for (KyrVqVolume* volume : joined) withC = withC || volume == c_.volumes[0];
  EXPECT_TRUE(withC) << "A's volume joined to C's";
  EXPECT_TRUE(Holds(a_.shells[0], r_.faces[0]));
  EXPECT_FALSE(Holds(a_.shells[0], a_.faces[0]));
  EXPECT_FALSE(Holds(c_.shells[0], c_.faces[0]));
  EXPECT_TRUE(context_->IsImpactedBySubstitution(c_.shells[0]));
  EXPECT_TRUE(NoOwedMemberMet());
}

// The borders of an operand face touched by regeneration, table by table: an image whose edges
// lie on other p-curves gives no edge to any run, so every run keeps its edges and the loop stays
// (nothing replaced); the image sharing an edge with the face gives back that same edge. The
// valid vertices live only while the borders are rebuilt.
TEST_F(KyrSubdContextForFastRunExtFaceSubstitutionTest, Borders_RunsKeepTheirEdges) {
  KyrOrxJournalList old(configuration_);
  ReadOldRun(old);
  context_->MakeFaceBorderSubstitutions();
  EXPECT_EQ(context_->GetValidVertices(), nullptr) << "no face touched: nothing made";
  context_->CreateTouchedByRegeneratedTables(4);
  KyrOrxHashTableWithAssoc* touched = context_->GetFalsePersistentTouchedByRegenerated();
  ASSERT_NE(touched, nullptr);
  struct Row {
    const char* name;
    KyrVqFace* image;
  };
  const Row rows[] = {{"OtherCurves", r_.faces[0]}, {"SharedEdge", a_.faces[1]}};
  for (const Row& row : rows) {
    auto* images = new KyrListPtrKyrCell();
    images->Append(CellOf(row.image));
    touched->RemoveAll();
    touched->Insert(CellOf(a_.faces[0]), images);
    KyrVqLoop* loop = (*a_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop();
    context_->DestroyReplacedEdges();
    EXPECT_EQ(RunStopOf([&] { context_->MakeFaceBorderSubstitutions(); }), "") << row.name;
    EXPECT_EQ((*a_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop(), loop) << row.name;
    ASSERT_NE(context_->GetReplacedEdges(), nullptr) << row.name;
    EXPECT_EQ(context_->GetReplacedEdges()->GetCount(), 0) << row.name;
    EXPECT_EQ(context_->GetValidVertices(), nullptr) << row.name;
    touched->RemoveAll();
    delete images;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A loop filled run by run from the model edges of the runs of a face's loop (each run's edges
// from the low end of its p-curve to the high end) is the same chain: the same edges in the same
// order with the same orientations. Arrays of different lengths are refused before anything
// changes.
TEST_F(KyrSubdContextForFastRunExtFaceSubstitutionTest, LoopFilledRunByRun_SameChain) {
  KyrVqLoop* loop = (*a_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop();
  KyrFastRunLoopRuns runs;
  runs.Retrieve(*context_, loop, factory_.GetResolution());
  auto& [edges, pcurves, orientations, starts, ends, startVertices, endVertices, startEdges,
         endEdges, startPoints, endPoints] = runs;
  KyrSubdArrayArrayVqEdgePP made;
  for (int r = 0; r < edges.GetCount(); ++r) {
    auto* run = new KyrSubdArrayVqEdgeP();
    const int n = edges[r]->GetCount();
    const bool inOrder = (*edges[r])[0]->GetVqEdge() == startEdges[r];
    for (int k = 0; k < n; ++k) run->Add((*edges[r])[inOrder ? k : n - 1 - k]->GetVqEdge());
    made.Add(run);
  }
  auto* body = static_cast<KyrVqBody*>(aBrep_.BodyItf()->GetImpl());
  KyrVqLoop* fresh = body->CreateLoopInContainer(1);
  ASSERT_NE(fresh, nullptr);
  KyrSubdArrayPCurveP fewer;
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdBooleanOperators::FillLoopWithRuns(configuration_, fresh, made, fewer,
                                                        orientations, 0.001, nullptr, nullptr);
            }),
            0x2000du);
  EXPECT_EQ(fresh->GetFirstEdge(), nullptr) << "nothing added before the refusal";
  KyrSubdBooleanOperators::FillLoopWithRuns(configuration_, fresh, made, pcurves, orientations,
                                            factory_.GetResolution(), nullptr, nullptr);
  std::vector<KyrSubdBoundingEdge*> before = KyrTestModel::ChainOf(loop);
  std::vector<KyrSubdBoundingEdge*> after = KyrTestModel::ChainOf(fresh);
  ASSERT_EQ(after.size(), before.size());
  // The old chain read from the start of its first run.
  size_t shift = 0;
  while (shift < before.size() && before[shift] != (*edges[0])[0]) ++shift;
  ASSERT_LT(shift, before.size());
  for (size_t k = 0; k < after.size(); ++k) {
    KyrSubdBoundingEdge* old = before[(k + shift) % before.size()];
    EXPECT_EQ(after[k]->GetVqEdge(), old->GetVqEdge()) << k;
    EXPECT_EQ(after[k]->GetOriVsEdgeDomain(), old->GetOriVsEdgeDomain()) << k;
  }
  for (int r = 0; r < edges.GetCount(); ++r) delete edges[r];
  for (int r = 0; r < made.GetCount(); ++r) delete made[r];
  EXPECT_TRUE(NoOwedMemberMet());
}

// The engine occurrences lying on a touched loop move onto the loop that replaces it: an
// intersection vertex on one of its bounding vertices goes to the new bounding vertex of the same
// model vertex, a confused edge along one of its bounding edges to the new bounding edge of the
// same model edge; an occurrence that no place of the new loop takes is refused rather than left
// on the old loop, which is about to go.
struct CarryRow {
  const char* name;
  bool edge;      // a confused edge along the second bounding edge, else a vertex at its start
  double offset;  // how far the occurrence is moved off its place, along z
  bool carried;   // else refused with the engine's internal error
};
void PrintTo(const CarryRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdLoopRunsCarryTest : public KyrSubdContextForFastRunExtFaceSubstitutionTest,
                                 public ::testing::WithParamInterface<CarryRow> {};

bool HoldsContent(KyrSubdOccurence* place, KyrSubdOccurence* content) {
  KyrSubdArrayOccurenceP* contents = place->GetIsoDimContents();
  return contents && contents->Find(content) >= 0;
}

TEST_P(KyrSubdLoopRunsCarryTest, OccurrencesOfTheOldLoop_OnTheSamePlaceOfTheNewLoop) {
  const CarryRow row = GetParam();
  KyrVqLoop* loop = (*a_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop();
  KyrFastRunLoopRuns runs;
  runs.Retrieve(*context_, loop, factory_.GetResolution());
  KyrSubdArrayArrayVqEdgePP made;
  for (int r = 0; r < runs.edges.GetCount(); ++r) {
    auto* run = new KyrSubdArrayVqEdgeP();
    const int n = runs.edges[r]->GetCount();
    const bool inOrder = (*runs.edges[r])[0]->GetVqEdge() == runs.startEdges[r];
    for (int k = 0; k < n; ++k) run->Add((*runs.edges[r])[inOrder ? k : n - 1 - k]->GetVqEdge());
    made.Add(run);
  }
  std::vector<KyrSubdBoundingEdge*> old = KyrTestModel::ChainOf(loop);
  ASSERT_GE(old.size(), 2u);
  KyrSubdBoundingEdge* onEdge = old[1];
  KyrSubdOccurence* oldPlace = nullptr;
  KyrSubdOccurence* content = nullptr;
  if (row.edge) {
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    onEdge->GetVqEdge()->GetVerticesPointsOnEdgeCurve(&start, &end);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    content = new KyrSubdIntersectionEdge(onEdge->GetVqEdge()->GetCurve(), start, end);
    oldPlace = onEdge;
  } else {
    KyrMathPoint point;
    ASSERT_EQ(onEdge->GetStart()->GetMathPoint(point), nullptr);
    point = KyrMathPoint(point.GetX(), point.GetY(), point.GetZ() + row.offset);
    content = new KyrSubdIntersectionVertex(factory_.CreateCartesianPoint(point));
    oldPlace = onEdge->GetStart();
  }
  oldPlace->LinkIsoDimContent(content, 0);
  std::unique_ptr<KyrSubdArrayOccurenceP> collected(
      KyrSubdBooleanOperators::CollectRunOccurrences(runs.edges));
  ASSERT_NE(collected->Find(content), -1) << row.name;

  auto* body = static_cast<KyrVqBody*>(aBrep_.BodyItf()->GetImpl());
  KyrVqLoop* fresh = body->CreateLoopInContainer(1);
  ASSERT_NE(fresh, nullptr);
  const unsigned code = SubdCodeOf([&] {
    KyrSubdBooleanOperators::FillLoopWithRuns(configuration_, fresh, made, runs.pcurves,
                                              runs.orientations, factory_.GetResolution(),
                                              collected.get(), nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet()) << row.name;
  if (!row.carried) {
    EXPECT_EQ(code, 0x2000du) << row.name;
    EXPECT_TRUE(HoldsContent(oldPlace, content)) << row.name << ": left where it was";
  } else {
    ASSERT_EQ(code, 0u) << row.name;
    EXPECT_FALSE(HoldsContent(oldPlace, content)) << row.name << ": the old loop lets it go";
    // Its one new place, of the same model cell as the old one.
    std::vector<KyrSubdOccurence*> holders;
    for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(fresh)) {
      for (KyrSubdOccurence* place :
           {static_cast<KyrSubdOccurence*>(edge), static_cast<KyrSubdOccurence*>(edge->GetStart()),
            static_cast<KyrSubdOccurence*>(edge->GetEnd())})
        if (HoldsContent(place, content) &&
            std::find(holders.begin(), holders.end(), place) == holders.end())
          holders.push_back(place);
    }
    ASSERT_EQ(holders.size(), 1u) << row.name;
    if (row.edge) {
      auto* holder = dynamic_cast<KyrSubdBoundingEdge*>(holders[0]);
      ASSERT_NE(holder, nullptr) << row.name;
      EXPECT_EQ(holder->GetVqEdge(), onEdge->GetVqEdge()) << row.name;
    } else {
      auto* holder = dynamic_cast<KyrSubdVertex*>(holders[0]);
      ASSERT_NE(holder, nullptr) << row.name;
      EXPECT_EQ(holder->GetVqVertex(), onEdge->GetStart()->GetVqVertex()) << row.name;
    }
  }
  for (int r = 0; r < runs.edges.GetCount(); ++r) delete runs.edges[r];
  for (int r = 0; r < made.GetCount(); ++r) delete made[r];
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdLoopRunsCarryTest,
    ::testing::Values(CarryRow{"VertexOnAJoint", false, 0, true},
                      CarryRow{"VertexWithinTheResolution", false, 1e-9, true},
                      CarryRow{"ConfusedEdgeAlongAnEdge", true, 0, true},
                      CarryRow{"VertexOffTheLoop", false, 0.5, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The decisions on unpositioned skins need the operation's two multi-volumes; the clash test
// with no skin of unknown position tests nothing; the regenerated cuttings link nothing without
// regenerated intersections, and bars and paths that are not there are ordinary.
TEST_F(KyrSubdContextForFastRunExtFaceSubstitutionTest, SkinDecisionsAndCuttings_NothingToDo) {
  EXPECT_EQ(SubdCodeOf([&] { context_->TakeDecisionsBeforePtVolumes_Boolean(); }), 0x2000du)
      << "no multi-volumes of the operation";
  EXPECT_EQ(RunStopOf([&] { context_->SetToRemoveForUnpositionedSkinsClashingOutsideScar(); }), "");
  EXPECT_EQ(RunStopOf([&] { context_->LinkSubstitutedFreeBordersToRegeneratedCuttings(); }), "");
  EXPECT_EQ(context_->BarNature(nullptr), 0);
  EXPECT_EQ(context_->ComputeOrientationForNonOrientedPath(nullptr), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The clash test takes the skins of an operand whose propagated position is Unknown, whatever
// their raw position: such a skin reaches the test, which needs the old run's tables here; a
// skin already propagated, or only Unknown in its raw position, is not tested.
TEST_F(KyrSubdContextForFastRunExtFaceSubstitutionTest, ClashTest_TakesTheSkinsPropagatedUnknown) {
  auto* skin = new KyrSubdIntersectionSkin();
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(a_.shells[0]);
  auto* component = new KyrSubdComponentShell();
  composite->AppendComponent(component, KyrSubdBooleanTrue);
  component->SetSkin(skin);
  skin->GetSharings().Add(component);
  struct Row {
    KyrSubdPosition propagated;
    KyrSubdPosition raw;
    bool tested;
  };
  const Row rows[] = {
      {KyrSubdPositionUnknown, KyrSubdPositionIn, true},
      {KyrSubdPositionUnknown, KyrSubdPositionUnknown, true},
      {KyrSubdPositionIn, KyrSubdPositionUnknown, false},
      {KyrSubdPositionUnset, KyrSubdPositionUnknown, false},
      {KyrSubdPositionKeep, KyrSubdPositionUnknown, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.propagated << " " << row.raw);
    skin->SetPropagPosiVs3DDisco(row.propagated);
    skin->SetPosition(row.raw);
    EXPECT_EQ(SubdCodeOf([&] { context_->SetToRemoveForUnpositionedSkinsClashingOutsideScar(); }),
              row.tested ? 0x2000du : 0u);
  }
  composite->Isolate();
  delete composite;
  KyrSubdOccurence* occurrence = skin;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An old result face none of whose origin faces lies in a shell has origin code 0 and is handed
// to the shell decision with an empty list, which the first-one decision refuses.
TEST_F(KyrSubdContextForFastRunExtFaceSubstitutionTest, OriginInNoShell_CodeZeroThenRefused) {
  KyrOrxJournalList old(configuration_);
  ReadOldRun(old);
  a_.shells[0]->RemoveCellImpl(a_.faces[0], 0);
  ASSERT_EQ(context_->RetrieveShellFromBoundingFace(a_.faces[0]->GetSubdFace()), nullptr);
  KyrOrxJournalList journal(configuration_);
  EXPECT_EQ(SubdCodeOf([&] { context_->MakeFaceSubstitutionsAccordingToContext(&journal); }),
            0x2000du);
  EXPECT_FALSE(Holds(a_.shells[0], r_.faces[0]));
  EXPECT_TRUE(NoOwedMemberMet());
}

// An operand face with a face image whose shell is frozen or missing: with old result faces to
// place this is an inconsistency; with none, the face is left where it is and nothing moves.
struct FrozenRow {
  const char* name;
  bool emptyResultTable;
  bool frozen;  // else A0 is out of its shell
  unsigned code;
  /// Names the row in the test output.
  friend void PrintTo(const FrozenRow& row, std::ostream* os) { *os << row.name; }
};

class KyrSubdContextForFastRunExtFrozenShellTest
    : public KyrSubdContextForFastRunExtFaceSubstitutionTest,
      public testing::WithParamInterface<FrozenRow> {};

TEST_P(KyrSubdContextForFastRunExtFrozenShellTest, IgnoredOnlyWhenNoFaceToPlace) {
  const FrozenRow& row = GetParam();
  KyrOrxJournalList old(configuration_);
  ReadOldRun(old);
  KyrOrxHashTableWithAssoc* result = context_->GetResultOldRunObjectsWithAssoc();
  ASSERT_NE(result, nullptr);
  if (row.emptyResultTable) {
    for (int i = 0; i < result->Size(); ++i)
      delete static_cast<KyrListPtrKyrCell*>(result->GetAssoc(i));
    result->RemoveAll();
  }
  if (row.frozen)
    a_.shells[0]->SetStateBits(KyrOrxObject::kFrozen1);
  else
    a_.shells[0]->RemoveCellImpl(a_.faces[0], 0);
  EXPECT_EQ(SubdCodeOf([&] { context_->MakeFaceSubstitutionsAccordingToContext(nullptr); }),
            row.code);
  a_.shells[0]->ClearStateBits(KyrOrxObject::kFrozen1);
  if (row.frozen) {
    EXPECT_TRUE(Holds(a_.shells[0], a_.faces[0])) << "left in its frozen shell";
  }
  EXPECT_FALSE(Holds(a_.shells[0], r_.faces[0]));
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdContextForFastRunExtFrozenShellTest,
                         testing::Values(FrozenRow{"EmptyFrozen", true, true, 0u},
                                         FrozenRow{"EmptyMissing", true, false, 0u},
                                         FrozenRow{"FilledFrozen", false, true, 0x2000du}),
                         [](const auto& info) { return std::string(info.param.name); });

// Scars, by the level: the edge shared by the old result faces R0 and R2, each made from A's
// face of the same place, or R2 made from C0 and A2 (origin code 3). Below FixSetIsScar the
// origin codes of the old result faces around the edge decide: one operand gives none, a face
// from both a scar. From that level the operand shells that now hold the faces decide: R0 and
// R2 both in A's shell give A an even count, and the faces lie in one shell of the old result.
// With R2 in C's shell the edge's upward links follow one body at a time: R2 entering C's shell
// takes the edge into C's context and R0's use (in A) off its list of occurrences, so the test
// sees one use and marks nothing. In the engine both operands' shells lie in the session's
// result body; the one-body fixture below shows the scar there.
enum class Origins { AllFromA, R2FromC };

struct ScarRow {
  const char* name;
  int levelShift;  // from FixSetIsScar
  Origins origins;
  bool scar;
  /// Names the row in the test output.
  friend void PrintTo(const ScarRow& row, std::ostream* os) { *os << row.name; }
};

class KyrSubdContextForFastRunExtScarTest
    : public KyrSubdContextForFastRunExtFaceSubstitutionTest,
      public testing::WithParamInterface<ScarRow> {};

TEST_P(KyrSubdContextForFastRunExtScarTest, ByOriginsOrByOperandShells) {
  const ScarRow& row = GetParam();
  RunAtLevel(KyrOrxVersionLevel_BooleanFastRun_FixSetIsScar + row.levelShift);
  // R2 made from C0 and A2 goes into the first shell of its origins, C's.
  const std::vector<KyrVqFace*> r2FromBoth = {c_.faces[0], a_.faces[2]};
  std::vector<std::pair<std::vector<KyrVqFace*>, KyrVqFace*>> pairs;
  for (size_t i = 0; i < 6; ++i)
    pairs.push_back({i == 2 && row.origins == Origins::R2FromC
                         ? r2FromBoth
                         : std::vector<KyrVqFace*>{a_.faces[i]},
                     r_.faces[i]});
  KyrOrxJournalList old(configuration_);
  ReadOldRunOf(old, pairs);
  KyrVqEdge* shared = SharedEdge(r_.faces[0], r_.faces[2]);
  ASSERT_NE(shared, nullptr);
  KyrOrxJournalList journal(configuration_);
  EXPECT_EQ(RunStopOf([&] { context_->MakeFaceSubstitutionsAccordingToContext(&journal); }), "");
  EXPECT_EQ(shared->GetIsScar() == 1, row.scar);
  if (row.origins == Origins::R2FromC && row.levelShift >= 0) {
    KyrSubdArrayOccurenceP uses;
    shared->GetOccurences(uses);
    EXPECT_EQ(uses.GetCount(), 1) << "only the use under C's context is listed";
  }
  if (row.origins == Origins::R2FromC) {
    EXPECT_TRUE(Holds(c_.shells[0], r_.faces[2])) << "the first shell of R2's origins";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdContextForFastRunExtScarTest,
    testing::Values(ScarRow{"OlderOneOperand", -1, Origins::AllFromA, false},
                    ScarRow{"OlderBothOperands", -1, Origins::R2FromC, true},
                    ScarRow{"CurrentOneOperand", 0, Origins::AllFromA, false},
                    ScarRow{"CurrentOperandsInTwoBodies", 0, Origins::R2FromC, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The operand shells in one body, as the engine has them (both operands are duplicated into the
// session's result body): A's body holds, besides A's cube Z, two cubes side by side X and Y
// sharing their face x = 1 (in X with orientation 1, in Y with -1). Operand 1 is Z and X,
// operand 2 is Y; the test runs at FixSetIsScar, where the operand shells decide the scars.
class KyrSubdContextForFastRunExtScarOneBodyTest
    : public KyrSubdContextForFastRunExtFaceSubstitutionTest {
 protected:
  void SetUp() override {
    KyrFastRunMovedBoxTest::SetUp();
    two_ = aBrep_.MakeTwoCubes();
    Attach(*context_, configuration_);
    context_->first = {Public(a_.shells[0]), Public(two_.shells[0])};
    context_->second = {Public(two_.shells[1])};
    RunAtLevel(KyrOrxVersionLevel_BooleanFastRun_FixSetIsScar);
  }
  static KyrShell* Public(KyrVqShell* shell) {
    return dynamic_cast<KyrShell*>(shell->GetInterface());
  }
  static int UsesOf(KyrVqEdge* edge) {
    KyrSubdArrayOccurenceP uses;
    edge->GetOccurences(uses);
    return uses.GetCount();
  }

  KyrTestBrep::Solid two_;
};

// R0 made from A0 goes into Z, R2 made from X's face y = 0 into X: the edge they share has one
// use on each of the two shells, two odd counts, and is a scar. Both uses stay listed on it.
TEST_F(KyrSubdContextForFastRunExtScarOneBodyTest, OneUseOnEachOfTwoShells_Scar) {
  KyrOrxJournalList old(configuration_);
  ReadOldRunOf(old, {{{a_.faces[0]}, r_.faces[0]}, {{two_.faces[2]}, r_.faces[2]}});
  KyrVqEdge* shared = SharedEdge(r_.faces[0], r_.faces[2]);
  ASSERT_NE(shared, nullptr);
  KyrOrxJournalList journal(configuration_);
  EXPECT_EQ(RunStopOf([&] { context_->MakeFaceSubstitutionsAccordingToContext(&journal); }), "");
  EXPECT_TRUE(Holds(a_.shells[0], r_.faces[0]));
  EXPECT_TRUE(Holds(two_.shells[0], r_.faces[2]));
  EXPECT_EQ(UsesOf(shared), 2) << "both uses under the one body's context";
  EXPECT_EQ(shared->GetIsScar(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The old result face R5, shared with the new operands (X holds it with orientation 1 and Y with
// -1), meets R0 (made from A0, going into Z) along an edge. R5's use stands once in the list of
// uses on operand faces for each operand side: twice when Y is an operand shell, and each time
// it counts for both X and Y (2 each), so only Z's count (1) is odd and, R0 and R5 lying in one
// shell of the old result, the edge is no scar (counting each use once per shell would give
// three odd counts). When Y is no operand shell, R5's use stands once and counts for X only:
// Z and X are odd, a scar.
struct BothSidesRow {
  const char* name;
  bool yIsOperand;
  bool scar;
};
void PrintTo(const BothSidesRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdContextForFastRunExtScarBothSidesTest
    : public KyrSubdContextForFastRunExtScarOneBodyTest,
      public testing::WithParamInterface<BothSidesRow> {};

TEST_P(KyrSubdContextForFastRunExtScarBothSidesTest, AUseOnAFaceBetweenTwoOperandShells) {
  const BothSidesRow& row = GetParam();
  if (!row.yIsOperand) context_->second.clear();
  KyrOrxJournalList old(configuration_);
  ReadOldRun(old);
  two_.shells[0]->AddCellImpl(r_.faces[5], 1);
  two_.shells[1]->AddCellImpl(r_.faces[5], -1);
  KyrSubdFaceSurface* between = r_.faces[5]->GetSubdFace();
  ASSERT_TRUE((between->GetLeftShell() == two_.shells[0] &&
               between->GetRightShell() == two_.shells[1]) ||
              (between->GetLeftShell() == two_.shells[1] &&
               between->GetRightShell() == two_.shells[0]));
  KyrVqEdge* shared = SharedEdge(r_.faces[0], r_.faces[5]);
  ASSERT_NE(shared, nullptr);
  KyrOrxJournalList journal(configuration_);
  EXPECT_EQ(RunStopOf([&] { context_->MakeFaceSubstitutionsAccordingToContext(&journal); }), "");
  EXPECT_TRUE(Holds(a_.shells[0], r_.faces[0]));
  EXPECT_EQ(UsesOf(shared), 2);
  EXPECT_EQ(shared->GetIsScar() == 1, row.scar);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdContextForFastRunExtScarBothSidesTest,
                         testing::Values(BothSidesRow{"BothSidesOperands", true, false},
                                         BothSidesRow{"OneSideOperand", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
