// Completion and freeze of topologies: the completed-as-no-more-modifiable bit, the platform
// frozen flags of everything below, the completion event, the deferral of a body to a
// copy-paste transaction, the operator name of CompletedFreeze and its reordering warning.
//
// The topologies completed are fixture topologies (KyrItfTestTopology) until the model's cells
// have links; these tests move to real cells with them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoClean.h"
#include "KyrGeoClnIDs.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrItfTestTopology.h"
#include "KyrOrxEventTopologyCompletion.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxMultiCopyPasteTransaction.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestDomain.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTrace.h"
#include "KyrVqBody.h"
#include "KyrVqDebugTraces.h"

namespace {

using T = KyrVqTopology;
using KyrTestModel::Make;

// Completes parts of a small topology graph, built anew for each test, and checks which state
// bits, events and cleaner runs follow. The graph is a shell over two faces; the first face leads
// down through a loop and an edge to a vertex, the second has nothing below it. Completed(1, ...)
// asks for a freeze and Completed(0, ...) does not, while CompletedFreeze takes an operator and
// supplies the name and configuration from it. The body tests make bodies of their own in a
// factory and leave the graph alone. The completion event and the cleaner are reached through
// static calls, so their state outlives a test and is reset around each one.
class KyrVqCompletedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrOrxEventTopologyCompletion::Reset();
    KyrGeoClean::Reset();
    shell_ = New(2, 3);
    for (int i = 0; i < 2; ++i) {
      faces_.push_back(New(2, 0));
      shell_->AddChild(faces_.back(), KyrVqLinkType::Oriented(1));
    }
    loop_ = New(1, 2);
    edge_ = New(1, 0);
    vertex_ = New(0, 0);
    faces_[0]->AddChild(loop_);
    loop_->AddChild(edge_);
    edge_->AddChild(vertex_, KyrVqLinkType::VertexOfEdge(1));
  }
  // Tests register local subscribers and listeners through static calls; resetting here keeps a
  // later test from meeting a subscriber that no longer exists.
  void TearDown() override {
    KyrOrxEventTopologyCompletion::Reset();
    KyrGeoClean::Reset();
  }
  KyrItfTestTopology* New(short d, short h) { return new KyrItfTestTopology(&factory_, d, h); }
  // The shell is left out because it is the topology the tests complete, and it is expected to end
  // in a different state from what lies under it.
  std::vector<KyrItfTestTopology*> Below() const {
    return {faces_[0], faces_[1], loop_, edge_, vertex_};
  }

  KyrGeoFactory factory_;
  KyrItfTestTopology* shell_ = nullptr;
  std::vector<KyrItfTestTopology*> faces_;
  KyrItfTestTopology* loop_ = nullptr;
  KyrItfTestTopology* edge_ = nullptr;
  KyrItfTestTopology* vertex_ = nullptr;
};

}  // namespace

TEST_F(KyrVqCompletedTest, FreezingCompletion_BitOnTheTopologyFrozenFlagsOnEverythingBelow) {
  // Touched first, so that the untouched state checked after the freeze is a result of the freeze
  // and not merely the initial value.
  for (KyrItfTestTopology* t : Below()) t->SetTouched(true);
  shell_->Completed(1, "Op", nullptr);

  EXPECT_TRUE(shell_->HasBeenCompletedAsNoMoreModifiable());
  EXPECT_TRUE(shell_->HasStateBits(KyrOrxObject::kFrozen1));
  for (KyrItfTestTopology* t : Below()) {
    EXPECT_TRUE(t->HasStateBits(KyrOrxObject::kFrozen1)) << t->GetTag();
    // The two marks differ in reach: the frozen flag goes down to the vertex, while the completed
    // bit stays on the one topology that Completed was called on.
    EXPECT_FALSE(t->HasBeenCompletedAsNoMoreModifiable()) << t->GetTag();
    EXPECT_FALSE(t->IsTouched()) << t->GetTag();
  }
}

// With the debug trace of lying-on links on, a freezing completion runs the model's lying-on
// check of the factory through the platform's topology hook; a factory without lying-on links
// passes it.
TEST_F(KyrVqCompletedTest, FreezingCompletionWithTheLyingOnTrace_ChecksTheFactory) {
  KyrTrace trace("CtrlPoseSur", "lying-on links", 1, nullptr, 0);
  // The static trace pointer is about to refer to a local object, so the old value must be put
  // back before the test returns. The checks in between are EXPECTs, which carry on after a
  // failure and so still reach that last line.
  KyrTrace* saved = KyrVqDebugTraces::_CtrlPoseSur;
  KyrVqDebugTraces::_CtrlPoseSur = &trace;
  ForgetOwedMembersMet();
  shell_->Completed(1, "Op", nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_TRUE(shell_->HasBeenCompletedAsNoMoreModifiable());
  KyrVqDebugTraces::_CtrlPoseSur = saved;
}

TEST_F(KyrVqCompletedTest, CompletionWithoutFreeze_ChangesNeitherBit) {
  shell_->Completed(0, "Op", nullptr);
  EXPECT_FALSE(shell_->HasBeenCompletedAsNoMoreModifiable());
  EXPECT_FALSE(shell_->IsFrozen());
  for (KyrItfTestTopology* t : Below()) EXPECT_FALSE(t->IsFrozen());
  EXPECT_TRUE(shell_->HasStateBits(KyrOrxObject::kModified));  // no event target: modified
}

TEST_F(KyrVqCompletedTest, CompletionEvent_RaisedForTheFactorySubscriberOnceOnly) {
  KyrBaseUnknown subscriber;
  KyrOrxEventTopologyCompletion::Subscribe(&factory_, &subscriber);
  // Static because the listener is a lambda without captures, which can write to these but not to
  // automatic locals.
  static KyrBaseUnknown* seenTarget = nullptr;
  static KyrIOrxObject* seenTopology = nullptr;
  KyrOrxEventTopologyCompletion::SetListener(
      [](KyrBaseUnknown* target, KyrIOrxObject* topology, const KyrTopData*) {
        seenTarget = target;
        seenTopology = topology;
      });

  shell_->Completed(1, "Op", nullptr);
  EXPECT_EQ(KyrOrxEventTopologyCompletion::GetEventCount(), 1);
  EXPECT_EQ(seenTarget, &subscriber);
  EXPECT_EQ(seenTopology, shell_->GetInterface());
  // With an event target found, the two completion bits are set and the modified bit stays clear;
  // CompletionWithoutFreeze shows the opposite outcome for the modified bit.
  EXPECT_TRUE(shell_->HasStateBits(KyrOrxObject::kCompletionNotified));
  EXPECT_TRUE(shell_->HasStateBits(KyrOrxObject::kCompletionStatus));
  EXPECT_FALSE(shell_->HasStateBits(KyrOrxObject::kModified));

  // A second freezing completion neither freezes again nor raises the event.
  faces_[1]->ClearStateBits(KyrOrxObject::kFrozen1);
  shell_->Completed(1, "Op", nullptr);
  EXPECT_EQ(KyrOrxEventTopologyCompletion::GetEventCount(), 1);
  // The flag cleared by hand just before is still off. Had the second call walked down the graph
  // again, it would have been set once more.
  EXPECT_FALSE(faces_[1]->IsFrozen());
  EXPECT_TRUE(shell_->HasStateBits(KyrOrxObject::kModified));
}

TEST_F(KyrVqCompletedTest, CompletionEvent_OnTheTopologyWhenTheFactoryAsksAndNobodyHoldsIt) {
  // There is no subscriber here, only a factory that asks for events, so the target is the
  // interface of the completed topology itself.
  KyrOrxEventTopologyCompletion::SetAsksForCompletionEvents(&factory_, true);
  static KyrBaseUnknown* seenTarget = nullptr;
  KyrOrxEventTopologyCompletion::SetListener(
      [](KyrBaseUnknown* target, KyrIOrxObject*, const KyrTopData*) { seenTarget = target; });
  faces_[1]->Completed(1, "Op", nullptr);
  EXPECT_EQ(seenTarget, faces_[1]->GetInterface());

  // A topology that somebody holds besides its factory gets no event.
  faces_[0]->AddRef();
  faces_[0]->Completed(1, "Op", nullptr);
  // The one event counted is that of the second face; the extra reference on the first face kept
  // its completion from adding another.
  EXPECT_EQ(KyrOrxEventTopologyCompletion::GetEventCount(), 1);
  EXPECT_TRUE(faces_[0]->HasStateBits(KyrOrxObject::kModified));
  faces_[0]->Release();
}

TEST_F(KyrVqCompletedTest, Cleaner_RunsItsRulesOnTheCompletedTopology) {
  // Two rules are activated, 3 and 7, and each runs once on the single completed topology: hence
  // two runs, with one object in the last.
  KyrGeoClean::SetActive(KyrOrxEventTopologyCompletion::kCompletionEvent, true, {3, 7});
  shell_->Completed(1, "Op", nullptr);
  EXPECT_EQ(KyrGeoClean::GetRunCount(), 2);
  EXPECT_EQ(KyrGeoClean::GetLastRunObjectCount(), 1);
  shell_->Completed(1, "Op", nullptr);  // not again once frozen
  EXPECT_EQ(KyrGeoClean::GetRunCount(), 2);
}

// On a body the rules run on its geometry sorted by type: a rule on planes on the six planes of
// the cube at once, a rule on curves on each kind of curve its edges have, a rule on every object
// on each kind of geometry in turn.
TEST_F(KyrVqCompletedTest, Cleaner_OnABody_RunsEachRuleOnTheGeometryOfItsTarget) {
  struct Row {
    const char* name;
    unsigned target;  // 0: the default, every object
    int runs;
    // A value of -1 skips the check on the object count. The row for every object needs three
    // runs, one for each kind of geometry, and only the number of runs is checked there.
    int lastObjects;
  };
  const std::vector<Row> rows = {
      {"planes", KyrGeometricTypes::kPlane, 1, 6},
      {"curves", KyrGeometricTypes::kCurve, 1, 12},
      {"every object", 0, 3, -1},
  };
  for (const Row& row : rows) {
    KyrGeoClean::Reset();
    KyrGeoClnIDs::Reset();
    KyrGeoClean::SetActive(KyrOrxEventTopologyCompletion::kCompletionEvent, true, {5});
    KyrGeoClnIDs::SetTargetType(5, row.target);
    // Each row completes a new cube in a factory of its own, since a body already frozen by an
    // earlier row would not make the rules run again.
    KyrGeoFactory own;
    KyrTestBrep cube(own);
    cube.MakeClosedCube();
    ForgetOwedMembersMet();
    cube.Body()->Completed(1, "Op", nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << row.name;
    EXPECT_EQ(KyrGeoClean::GetRunCount(), row.runs) << row.name;
    if (row.lastObjects >= 0) {
      EXPECT_EQ(KyrGeoClean::GetLastRunObjectCount(), row.lastObjects) << row.name;
    }
  }
  // TearDown does not reset the rule targets, so without this line the target given to rule 5
  // would remain for later tests.
  KyrGeoClnIDs::Reset();
}

TEST_F(KyrVqCompletedTest, ErrorDuringTheFreezeScan_IsThrownAgainWithoutTheBit) {
  // The failure sits on the loop, two levels under the shell, so it strikes while the freeze is
  // walking down. The shell's completed bit must therefore not be set before that walk has
  // succeeded.
  loop_->SetDownwardFailure(KyrTestTopology::Failure::kKyrError);
  EXPECT_THROW(shell_->Completed(1, "Op", nullptr), KyrTopObjInternalError);
  EXPECT_FALSE(shell_->HasBeenCompletedAsNoMoreModifiable());
  loop_->SetDownwardFailure(KyrTestTopology::Failure::kNone);
}

// CompletedFreeze ---------------------------------------------------------------------------------

TEST_F(KyrVqCompletedTest, CompletedFreeze_NamesTheOperatorOrKyrOrxOperator) {
  KyrOrxOperator anonymous;
  faces_[0]->CompletedFreeze(&anonymous);
  KyrOrxOperator named("SplitShell");
  faces_[1]->CompletedFreeze(&named);
  shell_->CompletedFreeze(nullptr);
  // Only the null operator is reported; the operator without a name is not. The report does not
  // stop the completion, which goes on under the default name.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  // Whole lists are compared, so each topology must have recorded exactly one completion.
  // Completing the shell last adds no entry to the faces below it.
  EXPECT_EQ(faces_[0]->completions, std::vector<std::string>{"KyrOrxOperator"});
  EXPECT_EQ(faces_[1]->completions, std::vector<std::string>{"SplitShell"});
  EXPECT_EQ(shell_->completions, std::vector<std::string>{"KyrOrxOperator"});
  for (KyrItfTestTopology* t : {faces_[0], faces_[1], shell_})
    EXPECT_TRUE(t->HasBeenCompletedAsNoMoreModifiable());
}

TEST_F(KyrVqCompletedTest, ReorderShellsWarning_Text) {
  // Only the second and third names show up in the expected text. A null operator name leaves the
  // end of the line empty after the last colon and space.
  KyrOrxIsUnderNox::SetNames("Fw", "BoolCase", "Scenario1");
  KyrOrxOutput out;
  T::WriteReorderShellsWarning(out, "Union");
  T::WriteReorderShellsWarning(out, nullptr);
  EXPECT_EQ(out.GetText(),
            "Warning in : KyrVqTopology::CompletedFreeze Method :  ReorderAllShellsOfBody Failed "
            "Nox_BoolCase_SCENARIO_Scenario1 : Operator ID : Union\n"
            "Warning in : KyrVqTopology::CompletedFreeze Method :  ReorderAllShellsOfBody Failed "
            "Nox_BoolCase_SCENARIO_Scenario1 : Operator ID : \n");
  KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
}

// Bodies -------------------------------------------------------------------------------------

TEST_F(KyrVqCompletedTest, CopyPasteTransaction_TakesTheBodyOverOrDeclines) {
  KyrVqBody* body = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  {
    // The braces end this transaction before the declining one is made, so each completion meets a
    // single transaction.
    KyrOrxMultiCopyPasteTransaction transaction;
    body->Completed(0, "Op", nullptr);
    ASSERT_EQ(transaction.GetBodies().size(), 1u);
    EXPECT_EQ(transaction.GetBodies()[0], body->GetInterface());
    // A body taken over by the transaction is not marked as modified. When the transaction
    // declines, the ordinary completion goes on and sets that bit.
    EXPECT_FALSE(body->HasStateBits(KyrOrxObject::kModified));
  }
  {
    KyrOrxMultiCopyPasteTransaction declining(false);
    body->Completed(0, "Op", nullptr);
    EXPECT_TRUE(declining.GetBodies().empty());
    EXPECT_TRUE(body->HasStateBits(KyrOrxObject::kModified));
  }
}

TEST_F(KyrVqCompletedTest, Body_CompletedLevelOfTheFirstCompletionUnlessUnset) {
  KyrVqBody* body = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  EXPECT_EQ(body->GetCompletedLevel(), -1);
  auto* older = new KyrSoftwareConfiguration(100);
  auto* newer = new KyrSoftwareConfiguration(200);
  KyrTopData first(older), second(newer);
  // From here on the test reaches the configurations only through first and second.
  older->Release();
  newer->Release();

  body->Completed(1, "Op", &first);
  EXPECT_EQ(body->GetCompletedLevel(), 100);
  EXPECT_TRUE(body->HasBeenCompletedAsNoMoreModifiable());
  EXPECT_TRUE(body->IsFrozen());
  body->Completed(1, "Op", &second);
  // The level starts at -1, meaning unset, and the first completion writes 100. The second brings
  // 200 but finds a level already there, so 100 stays.
  EXPECT_EQ(body->GetCompletedLevel(), 100);
}

TEST_F(KyrVqCompletedTest, CompletedFreeze_TakesTheTopologicalOperatorsConfiguration) {
  KyrVqBody* body = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  auto* configuration = new KyrSoftwareConfiguration(150);
  KyrTopOperator op("Fuse", KyrTopData(configuration));
  configuration->Release();
  body->CompletedFreeze(&op);
  EXPECT_EQ(body->GetCompletedLevel(), 150);

  KyrVqBody* other = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  auto* plain = new KyrSoftwareConfiguration(120);
  // This operator is given its configuration directly, not inside a KyrTopData; the level 120 read
  // from the body shows that CompletedFreeze finds it by this way too.
  KyrOrxOperator plainOp("Plain", plain);
  plain->Release();
  other->CompletedFreeze(&plainOp);
  EXPECT_EQ(other->GetCompletedLevel(), 120);
}

TEST_F(KyrVqCompletedTest, FreezingABody_FreezesAndTouchesItsDomainsAndTakesTheSnapshot) {
  KyrVqBody* body = Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  auto* lump = new KyrTestDomain(&factory_, 3, 3, 3);
  body->AddDomainImpl(lump, 3);
  body->Completed(1, "Op", nullptr);
  EXPECT_TRUE(body->HasBeenCompletedAsNoMoreModifiable());
  // As with the shell and its faces, the domain gets the frozen flag but not the completed bit,
  // which belongs to the body alone.
  EXPECT_FALSE(lump->HasBeenCompletedAsNoMoreModifiable());
  EXPECT_TRUE(lump->HasStateBits(KyrOrxObject::kFrozen1));
  EXPECT_FALSE(lump->IsTouched());  // touched for the freeze, untouched by it
  EXPECT_EQ(body->GetFrozenSnapshot(), 1);
}
