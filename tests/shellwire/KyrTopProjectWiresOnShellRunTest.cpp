// The run of the projection of wires on a shell: the simplification of the result into an
// imposed body, a result never taken leaving the factory with its wires, and the inputs as they
// were given after a failed run, with nothing of the run left in the factory.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxRemoveWithDependencies.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCutting.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopProjectWiresOnShellOrx.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

class KyrTopProjectWiresOnShellRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // The operator is made below the level from which the creation answers none.
    configuration_->SetOrxLevel("Orx_Versionning_IntersectShell_Orientation",
                                KyrOrxVersionLevel_ProjectWithInit - 1);
    configuration_->Release();  // the journals hold their references
    cube_ = shell_.MakeClosedCube();
    wire_ = wires_.Body()->CreateWireInContainer();
    wire_->AddCellImpl(wires_.Edge(KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2)), 1);
    wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire_->GetInterface()), 3);
    op_ = static_cast<KyrTopProjectWiresOnShellOrx*>(KyrCreateTopProjectWiresOnShell(
        &factory_, &data_, nullptr, wires_.BodyItf(), shell_.BodyItf()));
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override {
    if (op_) op_->Release();
    ::SetFactory(nullptr);
  }

  /// The number of wire domains of `body`.
  static int WiresOf(KyrBody* body) {
    KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    int wires = 0;
    for (int i = 1; vq && i <= vq->GetNbDomains(); ++i)
      if (dynamic_cast<KyrVqWire*>(vq->GetDomainImpl(i))) ++wires;
    return wires;
  }

  /// The objects of class `T` still in the factory among those made from the tag `first` on.
  template <class T>
  int MadeFrom(int first) const {
    int count = 0;
    for (int tag = first; tag < factory_.GetTagCount(); ++tag)
      if (dynamic_cast<T*>(factory_.FindObjectFromTag(tag))) ++count;
    return count;
  }
  int BodiesMadeFrom(int first) const { return MadeFrom<KyrVqBody>(first); }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqWire* wire_ = nullptr;
  KyrTopProjectWiresOnShellOrx* op_ = nullptr;
};

// With the simplification on and a result imposed, the imposed body receives the simplified
// wires (the top and bottom images of the wire) and the body the projection made them in leaves
// the factory: the run leaves one body fewer than the same run without simplification, which
// answers a body of its own.
TEST_F(KyrTopProjectWiresOnShellRunTest, Simplification_TheImposedBodyReceivesTheWires) {
  KyrTestBrep target(factory_);
  op_->SetSimplificationMode(true);
  ASSERT_TRUE(op_->SetResult(target.BodyItf()));
  const int firstTag = factory_.GetTagCount();
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  const int simplifiedBodies = BodiesMadeFrom(firstTag);
  KyrOrxJournalList journal(configuration_);
  EXPECT_EQ(op_->GetResult(&journal), target.BodyItf());
  EXPECT_EQ(WiresOf(target.BodyItf()), 2);

  auto* plain = static_cast<KyrTopProjectWiresOnShellOrx*>(KyrCreateTopProjectWiresOnShell(
      &factory_, &data_, nullptr, wires_.BodyItf(), shell_.BodyItf()));
  ASSERT_NE(plain, nullptr);
  const int plainTag = factory_.GetTagCount();
  plain->Run();
  const int plainBodies = BodiesMadeFrom(plainTag);
  KyrOrxJournalList other(configuration_);
  KyrBody* made = plain->GetResult(&other);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, target.BodyItf());
  EXPECT_EQ(WiresOf(made), 2);
  EXPECT_EQ(simplifiedBodies, plainBodies - 1);
  plain->Release();
}

// A wire that lies on the shell (its edge has a lying-on intersection edge on the cube's top face)
// goes into the result as it is, without projection: the result holds that very wire, and its edge
// and both extremity vertices are reported kept. The level stays below the switch-off of the
// multiple-confusion markers at the end of the run, which the hand-made lying-on edge, having no
// end vertices of its own, cannot take.
TEST_F(KyrTopProjectWiresOnShellRunTest, LyingWire_CopiedUnchangedAndReportedKept) {
  configuration_->SetOrxLevel("Vb yu v kqgn !",
                              KyrOrxVersionLevel_Projection_MultiConfusedCutting - 1);
  KyrTestBrep lying(factory_);
  const KyrMathPoint from(0.25, 0.5, 1), to(0.75, 0.5, 1);
  KyrVqEdge* edge = lying.Edge(from, to);
  KyrVqWire* wire = lying.Body()->CreateWireInContainer();
  wire->AddCellImpl(edge, 1);
  lying.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  auto* onTop = new KyrSubdIntersectionEdge();
  onTop->SetSupportCurve(factory_.CreatePLine(cube_.faces[1]->GetSurface(), KyrSurParam(0.25, 0.5),
                                              KyrSurParam(0.75, 0.5)));
  onTop->SetContainerAndDimension(cube_.faces[1]->GetSubdFace(), 1);
  onTop->SetLyingOn(KyrSubdBooleanTrue);
  edge->LinkOccurence(onTop);
  ASSERT_EQ(wire->IsLyingOn(static_cast<KyrShell*>(cube_.shells[0]->GetInterface())),
            KyrTopLyingOnTotal);
  op_->Release();
  op_ = static_cast<KyrTopProjectWiresOnShellOrx*>(KyrCreateTopProjectWiresOnShell(
      &factory_, &data_, nullptr, lying.BodyItf(), shell_.BodyItf()));
  ASSERT_NE(op_, nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  KyrOrxJournalList journal(configuration_);
  KyrBody* result = op_->GetResult(&journal);
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->GetNbDomains(), 1);
  EXPECT_EQ(body->GetDomainImpl(1), static_cast<KyrVqDomain*>(wire));
  EXPECT_EQ(wire->GetNbCellUses(), 1);
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items, true);
  std::vector<KyrIOrxObject*> kept;
  for (KyrOrxJournalItem* item : items) {
    EXPECT_EQ(item->GetType(), KyrOrxJournal::Keep);
    kept.push_back(item->GetKeptObject());
  }
  const std::vector<KyrIOrxObject*> expected = {
      edge->GetInterface(), lying.Vertex(from)->GetInterface(), lying.Vertex(to)->GetInterface()};
  EXPECT_EQ(kept, expected);
  KyrListPtrKyrCell projected, sources, supports;
  KyrRawColldouble distances;
  op_->GetProjectionResults(projected, sources, supports, distances);
  EXPECT_EQ(projected.Size(), 0) << "nothing was projected";
  // The hand-made lying-on edge leaves its edge and face.
  edge->RemoveUpwardLink(onTop);
  onTop->SetContainerAndDimension(nullptr, -1);
  onTop->SetSupportCurve(nullptr);
  onTop->SetClass(nullptr);
  KyrSubdOccurence* made = onTop;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
}

// A result the caller never takes leaves the factory with the operator, and its wires with it.
TEST_F(KyrTopProjectWiresOnShellRunTest, ResultNotTaken_ItsWiresLeaveWithIt) {
  const int firstTag = factory_.GetTagCount();
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(MadeFrom<KyrVqWire>(firstTag), 2);
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(BodiesMadeFrom(firstTag), 0);
  EXPECT_EQ(MadeFrom<KyrVqWire>(firstTag), 0);
}

// The projected edges of a discarded result (never taken, or replaced by SetResult) lie on the
// shell's faces through hidden occurrences that each hold a reference on their edge: the discard
// lets them go, so that no edge of the run is still held once the operator is gone, and none is
// left in the factory.
TEST_F(KyrTopProjectWiresOnShellRunTest, DiscardedResult_ItsProjectedEdgesAreNotHeld) {
  struct Row {
    const char* name;
    bool replaced;
  };
  for (const Row& row : {Row{"never taken", false}, Row{"replaced by SetResult", true}}) {
    SCOPED_TRACE(row.name);
    if (!op_) {
      op_ = static_cast<KyrTopProjectWiresOnShellOrx*>(KyrCreateTopProjectWiresOnShell(
          &factory_, &data_, nullptr, wires_.BodyItf(), shell_.BodyItf()));
      ASSERT_NE(op_, nullptr);
    }
    const int firstTag = factory_.GetTagCount();
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
    KyrOrxOutput::RedirectStandardToStrings(false);
    ASSERT_EQ(MadeFrom<KyrVqWire>(firstTag), 2);
    if (row.replaced) {
      ForgetOwedMembersMet();
      EXPECT_FALSE(op_->SetResult(nullptr));
      EXPECT_TRUE(NoOwedMemberMet());
    }
    op_->Release();
    op_ = nullptr;
    int held = 0;
    for (int tag = firstTag; tag < factory_.GetTagCount(); ++tag)
      if (auto* edge = dynamic_cast<KyrVqEdge*>(factory_.FindObjectFromTag(tag)))
        if (edge->GetUseCount() > 0) ++held;
    EXPECT_EQ(held, 0);
    EXPECT_EQ(MadeFrom<KyrVqEdge>(firstTag), 0);
  }
}

// A result that SetResult replaces without the caller having taken it leaves the factory with
// its cells, and so leaves the projection results: while the operator still lives, none of the
// run's bodies, wires, edges or vertices is left and no entry names a cell of it. A taken result
// is the caller's: replaced, it stays, listed. A later run's result replaced in its turn takes
// only its own entries out, and what the first run made stays in the factory.
TEST_F(KyrTopProjectWiresOnShellRunTest, ReplacedResult_LeavesTheFactoryAndTheProjectionResults) {
  struct Row {
    const char* name;
    bool firstTaken;  // the first run's result is taken before it is replaced
    bool secondRun;   // a second run follows, whose result is replaced untaken
    int listed;       // entries left once the last result is replaced
  };
  for (const Row& row : {Row{"never taken", false, false, 0}, Row{"taken", true, false, 2},
                         Row{"taken, then a second run's", true, true, 2}}) {
    SCOPED_TRACE(row.name);
    if (!op_) {
      op_ = static_cast<KyrTopProjectWiresOnShellOrx*>(KyrCreateTopProjectWiresOnShell(
          &factory_, &data_, nullptr, wires_.BodyItf(), shell_.BodyItf()));
      ASSERT_NE(op_, nullptr);
    }
    const auto run = [&] {
      KyrOrxOutput::RedirectStandardToStrings(true);
      EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
      KyrOrxOutput::RedirectStandardToStrings(false);
    };
    const auto listed = [&](KyrListPtrKyrCell& projected) {
      KyrListPtrKyrCell sources, supports;
      KyrRawColldouble distances;
      op_->GetProjectionResults(projected, sources, supports, distances);
      return projected.Size();
    };
    const int firstTag = factory_.GetTagCount();
    run();
    KyrListPtrKyrCell afterRun;
    ASSERT_EQ(listed(afterRun), 2) << "one entry per projected edge";
    KyrBody* first = nullptr;
    if (row.firstTaken) {
      KyrOrxJournalList journal(configuration_);
      first = op_->GetResult(&journal);
      ASSERT_NE(first, nullptr);
    }
    int lastTag = firstTag;
    if (row.secondRun) {
      EXPECT_FALSE(op_->SetResult(nullptr));
      lastTag = factory_.GetTagCount();
      run();
      KyrListPtrKyrCell both;
      EXPECT_EQ(listed(both), 4) << "the runs append to the results";
    }
    ForgetOwedMembersMet();
    EXPECT_FALSE(op_->SetResult(nullptr));
    EXPECT_TRUE(NoOwedMemberMet());
    KyrListPtrKyrCell projected;
    ASSERT_EQ(listed(projected), row.listed);
    for (int i = 1; i <= projected.Size(); ++i) {
      KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(projected[i]);
      ASSERT_NE(cell, nullptr);
      EXPECT_TRUE(cell->IsInside(first, nullptr, 0));
    }
    // What the replaced result held is gone with it, the operator still alive; a taken one is
    // all there.
    const bool kept = row.firstTaken && !row.secondRun;
    EXPECT_EQ(BodiesMadeFrom(lastTag), kept ? 1 : 0);
    EXPECT_EQ(MadeFrom<KyrVqWire>(lastTag), kept ? 2 : 0);
    EXPECT_EQ(MadeFrom<KyrVqEdge>(lastTag), kept ? 2 : 0);
    EXPECT_EQ(MadeFrom<KyrVqVertex>(lastTag), kept ? 4 : 0);
    if (row.secondRun) {
      EXPECT_EQ(WiresOf(first), 2);
      EXPECT_EQ(MadeFrom<KyrVqWire>(firstTag), 2);
    }
    op_->Release();
    op_ = nullptr;
    if (first) {
      KyrTopCutting::DestroyCutting(first, shell_.BodyItf());
      KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(first);
      EXPECT_GE(KyrOrxRemoveWithDependencies(vq->GetContainer(), vq), 0);
    }
  }
}

// A result the caller takes is the caller's, with the lying-on data its projected edges keep on
// the shell: each lies on a shell face through a hidden occurrence that holds a reference on it.
// The caller's removal of the result with its dependencies takes only what nothing else uses, so
// those edges stay in the factory, held and lying on the shell, until the caller destroys the
// cuttings of the result against the shell first; then the removal takes every cell of the run.
TEST_F(KyrTopProjectWiresOnShellRunTest, TakenResult_TheCallerDestroysItsCuttingsBeforeTheRemoval) {
  struct Row {
    const char* name;
    bool cuttingsDestroyed;
    bool edgesLeft;
  };
  for (const Row& row : {Row{"cuttings destroyed first", true, false},
                         Row{"removed as it stands", false, true}}) {
    SCOPED_TRACE(row.name);
    if (!op_) {
      op_ = static_cast<KyrTopProjectWiresOnShellOrx*>(KyrCreateTopProjectWiresOnShell(
          &factory_, &data_, nullptr, wires_.BodyItf(), shell_.BodyItf()));
      ASSERT_NE(op_, nullptr);
    }
    const int firstTag = factory_.GetTagCount();
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrBody* result = nullptr;
    {
      // The creation journal holds the result's cells while it lives.
      KyrOrxJournalList journal(configuration_);
      result = op_->GetResult(&journal);
    }
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(WiresOf(result), 2);
    op_->Release();
    op_ = nullptr;
    if (row.cuttingsDestroyed) {
      ForgetOwedMembersMet();
      EXPECT_EQ(RunStopOf([&] { KyrTopCutting::DestroyCutting(result, shell_.BodyItf()); }), "");
      EXPECT_TRUE(NoOwedMemberMet());
    }
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(result);
    EXPECT_GE(KyrOrxRemoveWithDependencies(vq->GetContainer(), vq), 0);
    int held = 0, lyingOnTheShell = 0;
    for (int tag = firstTag; tag < factory_.GetTagCount(); ++tag) {
      auto* edge = dynamic_cast<KyrVqEdge*>(factory_.FindObjectFromTag(tag));
      if (!edge || edge->GetUseCount() <= 0) continue;
      ++held;
      KyrSubdArrayIntersectionEdgeP onShell;
      edge->RetrieveIEsOnShell(cube_.shells[0], &onShell);
      if (onShell.GetCount() > 0) ++lyingOnTheShell;
    }
    EXPECT_EQ(held > 0, row.edgesLeft);
    EXPECT_EQ(lyingOnTheShell, held);
    EXPECT_EQ(MadeFrom<KyrVqEdge>(firstTag) > 0, row.edgesLeft);
    EXPECT_EQ(BodiesMadeFrom(firstTag), 0);
  }
}

// A run that fails after the projection (the simplification is asked on a single shell of
// another body, which the simplifier refuses) raises, gives back the single wire given before
// the run, and leaves in the factory no body and no wire of its own once the operator is gone:
// neither the body made for the simplified wires nor the projected wires.
TEST_F(KyrTopProjectWiresOnShellRunTest, Failure_TheInputsAreThoseGivenBeforeTheRun) {
  KyrTestBrep elsewhere(factory_);
  KyrTestBrep::Solid other = elsewhere.MakeClosedCube();
  auto* wire = static_cast<KyrWire*>(wire_->GetInterface());
  op_->SetWire(wire);
  op_->SetShell(static_cast<KyrShell*>(other.shells[0]->GetInterface()));
  op_->SetSimplificationMode(true);
  const int firstTag = factory_.GetTagCount();
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { op_->Run(); }), 0x2000du);
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op_->GetWire(), wire);
  EXPECT_EQ(wire_->GetNbCellUses(), 1);
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(BodiesMadeFrom(firstTag), 0);
  EXPECT_EQ(MadeFrom<KyrVqWire>(firstTag), 0);
}

// A wire the shell body shares (one of its domains) is duplicated by the activation, which
// journals the duplicate's edge and ends as made from the wire's. The projection's items name
// the duplicate's edge and ends: the journal handed over passes its check against the bodies as
// given all the same, and the items that make the result's cells start from their cells only;
// below the level from which the wire creation writes into a journal of its own, and from it on.
struct SharedWireRow {
  const char* name;
  bool belowCreationJournal;
};

void PrintTo(const SharedWireRow& row, std::ostream* os) { *os << row.name; }

class KyrTopProjectWiresOnShellSharedWireTest
    : public KyrTopProjectWiresOnShellRunTest,
      public ::testing::WithParamInterface<SharedWireRow> {};

TEST_P(KyrTopProjectWiresOnShellSharedWireTest, SharedWire_TheJournalPassesItsCheck) {
  if (GetParam().belowCreationJournal) {
    for (const char* name : {"Vb yu v kqgn !", "Orx_Versionning_Projection_BooleanStabilization"})
      configuration_->SetOrxLevel(name, KyrOrxVersionLevel_SmartProject_Journal - 1);
  }
  shell_.BodyItf()->AddDomainWithLocation(static_cast<KyrDomain*>(wire_->GetInterface()), 3);
  shell_.Body()->Completed(1, "Test", &data_);
  wires_.Body()->Completed(1, "Test", &data_);
  std::vector<KyrIOrxObject*> inputs;
  for (KyrVqBody* body : {shell_.Body(), wires_.Body()}) {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, -1);
    for (int i = 1; i <= cells.Size(); ++i) inputs.push_back(cells[i]);
  }
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  KyrOrxJournalList journal(configuration_);
  KyrBody* result = op_->GetResult(&journal);
  ASSERT_NE(result, nullptr);
  EXPECT_GT(WiresOf(result), 0);
  journal.Tass();
  auto* checker = new KyrTopCheckJournal(&journal, result);
  checker->AddInputBody(shell_.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
  checker->AddInputBody(wires_.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
  KyrTopCheckJournal::SetThrowOnError(2);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(RunStopOf([&] { checker->Check(); }), "");
  KyrOrxOutput::RedirectStandardToStrings(false);
  KyrTopCheckJournal::UnsetThrowOnError();
  checker->Release();
  KyrListPtrKyrCell made;
  KyrOrxTopologyImpl::GetImplementVqBody(result)->GetAllCells(made, -1);
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    if (item->GetType() == KyrOrxJournal::Deletion) continue;
    bool makesAResultCell = false;
    for (int k = 1; k <= item->GetLastObjs().Size(); ++k)
      makesAResultCell =
          makesAResultCell || made.Locate(dynamic_cast<KyrCell*>(item->GetLastObjs()[k]));
    if (!makesAResultCell) continue;
    for (int k = 1; k <= item->GetFirstObjs().Size(); ++k) {
      EXPECT_NE(std::find(inputs.begin(), inputs.end(), item->GetFirstObjs()[k]), inputs.end())
          << "a result cell comes from a cell of no input";
    }
  }
}

const SharedWireRow kSharedWireRows[] = {{"BelowTheCreationJournal", true},
                                         {"WithTheCreationJournal", false}};

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopProjectWiresOnShellSharedWireTest,
                         ::testing::ValuesIn(kSharedWireRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
