// The declarative manifold agent base: the agent record (head and body, versions), the
// factories by identifier and by attribute name, the run state on a box's live body with its
// agent context, and the lists the agent keeps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrCellManifoldHashTable.h"
#include "KyrDMAgentContext.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxJournalCellFollower.h"
#include "KyrOrxProgressBar.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestAgent.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopJournalSpy.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeContext.h"

namespace {
// An agent whose class identifier was never secured.
class KyrUnknownAgent : public KyrTestRunAgent {
 public:
  // The identifier is returned by reference, so it needs storage that outlives the call; the local
  // static gives it that, and all agents of this class share it.
  const KyrOrxAttrId& GetOrxAttrId() const override {
    static KyrOrxAttrId unsecured;
    return unsecured;
  }
};

std::vector<uint8_t> Bytes(KyrOrxStream& out) { return out.GetImpl()->TakeBytes(); }

class KyrDeclarativeManifoldAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrTestRunAgent::Id();
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  // Null reports are not checked here, unlike the owed members, because some tests of this fixture
  // expect them. Each test that cares compares the count itself.
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A body record written by hand: the version, then the fields that version holds.
  static std::vector<uint8_t> BodyRecord(short version, short application) {
    // Each version up to 4 adds one field at the end of the one before: version 1 is the number
    // alone, version 4 is the number, two flags and the application. The flags are false, so no
    // context record follows them. Version 5 gets the fields of version 4 under a higher number.
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    out.WriteShort(version, "iVersion");
    if (version >= 2) out.WriteBoolean(false, "HasDeclarativeContext");
    if (version >= 3) out.WriteBoolean(false, "HasRecognizerContext");
    if (version >= 4) out.WriteShort(application, "DeclarativeApplication");
    return Bytes(out);
  }
};

// The agent is written with application 6 and read in two steps. The value is still -1 after the
// first step, which shows that the creation reads the head alone and that UnStream brings the
// body.
TEST_F(KyrDeclarativeManifoldAgentTest, Record_RoundTripsThroughTheAttributeName) {
  KyrTestRunAgent agent;
  agent.SetDeclarativeApplication(6);
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  KyrDeclarativeManifoldAgent::StreamAgent(1, &agent, out);
  std::vector<uint8_t> bytes = Bytes(out);

  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrDeclarativeManifoldAgent* read = KyrDeclarativeManifoldAgent::CreateAgentFromStream(1, in);
  ASSERT_NE(read, nullptr);
  // The static type is the abstract base, so the cast is what proves that the name in the record
  // led to the concrete class.
  EXPECT_NE(dynamic_cast<KyrTestRunAgent*>(read), nullptr);
  EXPECT_EQ(read->GetDeclarativeApplication(), -1) << "a new agent is empty";
  read->UnStream(in, nullptr, nullptr);
  EXPECT_EQ(read->GetDeclarativeApplication(), 6);
  // A reader that stopped early or read too far would damage whatever comes next in a larger
  // stream, so the position must match the number of bytes written.
  EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size()) << "the whole record is read";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  read->Release();
}

TEST_F(KyrDeclarativeManifoldAgentTest, Record_AgentWithoutIdentifierWritesTwoEmptyNames) {
  KyrUnknownAgent agent;
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  KyrDeclarativeManifoldAgent::StreamAgent(1, &agent, out);
  // A null agent is written in the same way as one without an identifier, so the stream now holds
  // two entries that stand for no agent.
  KyrDeclarativeManifoldAgent::StreamAgent(1, nullptr, out);
  std::vector<uint8_t> bytes = Bytes(out);
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  // Both entries must be consumed in full although each yields null; otherwise the second call
  // would start in the middle of the first entry.
  for (int entry = 0; entry < 2; ++entry)
    EXPECT_EQ(KyrDeclarativeManifoldAgent::CreateAgentFromStream(1, in), nullptr);
  EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size()) << "no body follows the empty names";

  KyrOrxStream none;
  none.GetImpl()->StartWriting();
  // The agent is the same one that mode 1 accepted above, so the empty result is due to the mode.
  KyrDeclarativeManifoldAgent::StreamAgent(0, &agent, none);
  EXPECT_EQ(Bytes(none).size(), 0u) << "mode 0 writes nothing";
  // The count covers the whole test, the writing and the reading of both entries and the call in
  // mode 0, and together they make one report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrDeclarativeManifoldAgentTest, Record_BodyVersions) {
  struct Row {
    short version;
    int application;
    long nullReports;
  };
  // The application 9 is offered for every version but is written from version 4 on, so versions 1
  // to 3 leave the agent at -1. Version 5 is still read as version 4 would be, with application 9,
  // and adds one null report.
  for (const Row& row : {Row{1, -1, 0}, Row{2, -1, 0}, Row{3, -1, 0}, Row{4, 9, 0}, Row{5, 9, 1}}) {
    SCOPED_TRACE(row.version);
    // The expected number of reports is per row, so the count starts again in each round.
    KyrOrxnullHooks::Reset();
    std::vector<uint8_t> bytes = BodyRecord(row.version, 9);
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    KyrTestRunAgent agent;
    KyrOrxProgressBar bar;
    // The bar is set before the read so that the null found afterwards is the work of UnStream and
    // not the initial state.
    agent.SetProgressBar(&bar);
    agent.UnStream(in, nullptr, nullptr);
    EXPECT_EQ(agent.GetDeclarativeApplication(), row.application);
    EXPECT_EQ(agent.GetDeclarativeContext(), nullptr);
    EXPECT_EQ(agent.GetRecognizerContext(), nullptr);
    EXPECT_EQ(agent.GetProgressBar(), nullptr) << "reading forgets the progress bar";
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports);
  }
}

TEST_F(KyrDeclarativeManifoldAgentTest, CreateAgentFromId_IdentifiersNamingNoClass) {
  // Zero, a negative number and numbers without a class behind them all answer null, so the caller
  // has to check the result before using it.
  for (int id : {0, 91, -3, 17, 50, 5, 89}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(KyrDeclarativeManifoldAgent::CreateAgentFromId(id), nullptr);
  }
  // Mode 0 reads the identifier; 0 gives no agent.
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  // In mode 0 the head of a record is one long identifier, where mode 1 has names. The two values
  // stand for no identifier (0) and for one without a class (17, also in the list above).
  out.WriteLong(0, "AgentId");
  out.WriteLong(17, "AgentId");
  std::vector<uint8_t> bytes = Bytes(out);
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  EXPECT_EQ(KyrDeclarativeManifoldAgent::CreateAgentFromStream(0, in), nullptr);
  EXPECT_EQ(KyrDeclarativeManifoldAgent::CreateAgentFromStream(0, in), nullptr);
}

TEST_F(KyrDeclarativeManifoldAgentTest, CreateAgentFromId_TheAdvancedFilletRecognizer) {
  ForgetOwedMembersMet();
  // Identifier 16 must lead to the same class as its attribute name, which the definition below
  // confirms.
  KyrDeclarativeManifoldAgent* agent = KyrDeclarativeManifoldAgent::CreateAgentFromId(16);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(agent, nullptr);
  ASSERT_NE(agent->GetAttributeDefinition(), nullptr);
  EXPECT_EQ(agent->GetAttributeDefinition()->name, "KyrFilletAdvancedRecognizer");
  // The query through the base gives the recognizer interface without a cast; for agents of other
  // kinds such queries answer null, as the identity test shows for two of them.
  EXPECT_NE(agent->GetAsFilletRecognizer(), nullptr);
  agent->Release();
}

TEST_F(KyrDeclarativeManifoldAgentTest, Identity_BaseRegistrationAndDistinctDebugTags) {
  const KyrOrxAttributeDef* base = KyrDeclarativeManifoldAgent::GetAttributeDef();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->name, "KyrDeclarativeManifoldAgent");
  EXPECT_EQ(base->domain, "KyrDeclarativeManifoldAgentAppName");
  EXPECT_EQ(base->creation, nullptr) << "the base is abstract";
  // Compares addresses, not names: the parent must be the very definition that GetAttributeDef
  // returns, so there is one registration of the base and not a second one under the same name.
  EXPECT_EQ(KyrOrxAttrId::Find("KyrCellManifoldCreator", "Orx_DRep_Agent")->parent, base);
  KyrTestRunAgent first;
  KyrTestRunAgent second;
  // Both agents are alive at this point, so their tags must differ even though they share a class
  // and a state.
  EXPECT_NE(first.GetDebugTag(), second.GetDebugTag());
  // The configuration may be null here; the priority is still answered.
  EXPECT_EQ(first.GetPriorityWithConfig(nullptr), 7);
  EXPECT_TRUE(first.IsAllowedToFail());
  EXPECT_FALSE(first.AllowSamePriorityAgent());
  EXPECT_FALSE(first.HasLicenseToKillDeclarativeManifold());
  EXPECT_FALSE(first.GetThroughCreateAndModifyMode());
  EXPECT_EQ(first.GetAsCellManifoldCreator(), nullptr);
  EXPECT_EQ(first.GetAsRibbonManifoldCreatorBase(), nullptr);
  // The clone is a separate object that the caller owns and has to release, while first goes with
  // the scope.
  KyrDeclarativeManifoldAgent* clone = first.Clone();
  EXPECT_NE(dynamic_cast<KyrTestRunAgent*>(clone), nullptr);
  clone->Release();
}

// The agent on a box's live body, with the run's agent context.
class KyrDeclarativeManifoldAgentRunTest : public KyrDeclarativeManifoldAgentTest {
 protected:
  // The body is built before the SetUp of the base class runs. Its resets then wipe out anything
  // that the building met or reported, and the counts of each test start from zero.
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use live_
    // without checking it.
    ASSERT_NE(live_, nullptr);
    // Makes two cell manifolds, one on each of the first two faces of the box, so that the tests
    // can tell the entries of a list apart.
    for (int i = 0; i < 2; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface()));
      cm_[i] = live_->CreateCellManifold(cells);
    }
    inputs_.Append(live_);
    KyrDeclarativeManifoldAgentTest::SetUp();
  }

  // The order of these members matters: brep_ is initialized with a reference to factory_, so the
  // factory has to be declared first. It is then also destroyed after brep_.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* cm_[2] = {};
  KyrListPtrKyrLiveBody inputs_;
};

TEST_F(KyrDeclarativeManifoldAgentRunTest, Context_ReachedThroughTheAgent) {
  KyrTestRunAgent agent;
  // Both queries must cope with an agent that has no context yet and answer null.
  EXPECT_EQ(agent.GetOriginalBodyForKeepManifolds(), nullptr) << "null without a context";
  EXPECT_EQ(agent.GetDeclarativeOperatorsBridge(), nullptr);
  KyrDMAgentContext context(&inputs_, brep_.BodyItf());
  context.SetOriginalBodyForKeepManifolds(live_);
  agent.SetAgentContext(&context);
  EXPECT_EQ(agent.GetAgentContext(), &context);
  // The agent does not keep this body itself: the value set on the context is what the agent
  // answers, once the context is attached.
  EXPECT_EQ(agent.GetOriginalBodyForKeepManifolds(), live_);

  // Without manager every forwarder reports the null and answers null.
  EXPECT_FALSE(agent.HaveCellManifoldManager());
  EXPECT_EQ(agent.GetOutputLiveBody(), nullptr);
  EXPECT_EQ(agent.GetNbOfInputBodies(), 0);
  // The count runs from SetUp, so these 2 reports are all that the test has made up to here,
  // including the queries sent before the context was set.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  agent.SetLastError("Agent_ERR_1", nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3) << "no manager, no infrastructure: nothing recorded";
}

// The getters treat the caller's list in different ways: the one for created manifolds appends to
// it, while those for impacted manifolds and for cutting edges empty it first. Mixing them up
// would lose entries or double them.
TEST_F(KyrDeclarativeManifoldAgentRunTest, Lists_CreatedImpactedSharedAndCuttingEdges) {
  KyrTestRunAgent agent;
  KyrListPtrKyrCellManifold created;
  created.Append(cm_[0]);
  // The null is kept in the list of the agent, so code that walks the created manifolds has to
  // expect empty entries; the hash table filters them out.
  created.Append(nullptr);
  agent.AddCreatedCellManifold(created);
  KyrListPtrKyrCellManifold out;
  out.Append(cm_[1]);
  agent.GetCreatedCellManifold(out);
  // The entry already there plus the two created ones: cm_[1], cm_[0], null.
  ASSERT_EQ(out.Size(), 3) << "appended to what the list holds";
  KyrCellManifoldHashTable table;
  agent.GetCreatedCellManifold(table);
  EXPECT_EQ(table.Size(), 1) << "nulls are not inserted";

  // The argument is out with its three entries, then created with its two, which makes 5. Nothing
  // is filtered: cm_[0] and the null are both counted twice, and the entry that impacted held
  // before the call is gone.
  agent.AppendImpactedCellManifold(out);
  agent.AppendImpactedCellManifold(created);
  KyrListPtrKyrCellManifold impacted;
  impacted.Append(cm_[0]);
  agent.GetImpactedCellManifold(impacted);
  EXPECT_EQ(impacted.Size(), 5) << "emptied, then every appended entry";

  KyrListPtrKyrDeclarativeManifold shared;
  // Unlike the two lists above, the list of shared manifolds does not take a null.
  agent.AppendShareDeclarativeManifold(nullptr);
  agent.GetShareDeclarativeManifolds(shared);
  EXPECT_EQ(shared.Size(), 0);

  KyrListPtrKyrEdge edges;
  edges.Append(nullptr);
  agent.GetCuttingEdgesImages(edges);
  EXPECT_EQ(edges.Size(), 0);
  EXPECT_FALSE(agent.IsACuttingEdge(nullptr)) << "no cutting edges set";
}

TEST_F(KyrDeclarativeManifoldAgentRunTest, Progress_WithAndWithoutBar) {
  KyrTestRunAgent agent;
  // Without a bar the answer is still true, so an algorithm that stops on false keeps running when
  // nobody follows its progress.
  EXPECT_TRUE(agent.SetProgress(0.0, 1.0, 1, "start"));
  KyrOrxProgressBar bar;
  agent.SetProgressBar(&bar);
  EXPECT_TRUE(agent.SetProgress(0.25, 0.5, 1, "half"));
  EXPECT_DOUBLE_EQ(bar.GetFrom(), 0.25);
  EXPECT_DOUBLE_EQ(bar.GetTo(), 0.5);
  EXPECT_EQ(bar.GetSteps(), 1);
  KyrListPtrKyrCell cells;
  cells.Append(nullptr);
  // The base has no cells to offer: it returns true and empties the list, including the null put
  // there beforehand.
  EXPECT_TRUE(agent.GetAdmissibleCells(cells));
  EXPECT_EQ(cells.Size(), 0);
  // Setting no contexts and no follower on an agent that holds none is allowed.
  KyrCellFollower* follower = nullptr;
  // SetCellFollower takes the pointer by reference so that it can clear it, hence the named
  // variable: the literal nullptr would not bind.
  agent.SetCellFollower(follower);
  agent.SetDeclarativeContext(nullptr);
  agent.SetRecognizerContext(nullptr);
  EXPECT_EQ(agent.GetCellFollower(), nullptr);
}
// The declarative context is counted: the agent holds one reference while it keeps the context,
// gives it up when the context is replaced or the agent goes, and keeps the one a read brings.
TEST_F(KyrDeclarativeManifoldAgentTest, DeclarativeContext_HeldByReferenceAndStreamed) {
  // Each context arrives with one reference that belongs to the test, so every count below is that
  // one plus whatever the agent holds.
  KyrDeclarativeContext* first = KyrDeclarativeContext::KyrCreateDeclarativeContext(2, nullptr);
  KyrDeclarativeContext* second = KyrDeclarativeContext::KyrCreateDeclarativeContext(1, nullptr);
  {
    KyrTestRunAgent agent;
    agent.SetDeclarativeContext(first);
    EXPECT_EQ(first->GetRefCount(), 2u);
    // Taking the same context again must neither add a reference nor drop the one held; a later
    // release by the agent would otherwise leave the count wrong.
    agent.SetDeclarativeContext(first);
    EXPECT_EQ(first->GetRefCount(), 2u) << "the same context is not taken twice";
    // The replacement moves the agent's reference from one context to the other: first falls from
    // 2 to 1 and second rises from 1 to 2.
    agent.SetDeclarativeContext(second);
    EXPECT_EQ(first->GetRefCount(), 1u);
    EXPECT_EQ(second->GetRefCount(), 2u);
    agent.SetDeclarativeApplication(3);

    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    KyrDeclarativeManifoldAgent::StreamAgent(1, &agent, out);
    std::vector<uint8_t> bytes = Bytes(out);
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    KyrDeclarativeManifoldAgent* read = KyrDeclarativeManifoldAgent::CreateAgentFromStream(1, in);
    ASSERT_NE(read, nullptr);
    read->UnStream(in, nullptr, nullptr);
    EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size()) << "the context record is read whole";
    ASSERT_NE(read->GetDeclarativeContext(), nullptr);
    EXPECT_TRUE(read->GetDeclarativeContext()->IsEqual(second));
    // The read makes a new context with one reference, and the agent keeps that one. Adding
    // another would leave the context alive after the agent is gone.
    EXPECT_EQ(read->GetDeclarativeContext()->GetRefCount(), 1u) << "kept as it comes";
    EXPECT_EQ(read->GetDeclarativeApplication(), 3);
    read->Release();
    agent.SetDeclarativeContext(nullptr);
    EXPECT_EQ(second->GetRefCount(), 1u);
    // The context is put back so that the agent still holds it at the end of the scope, which is
    // what the count after the scope examines.
    agent.SetDeclarativeContext(second);
  }
  EXPECT_EQ(second->GetRefCount(), 1u) << "the agent's reference goes with it";
  first->Release();
  second->Release();
}

// A follower that counts its destructions.
class KyrCountedFollower : public KyrOrxJournalCellFollower {
 public:
  explicit KyrCountedFollower(int& deaths)
      : KyrOrxJournalCellFollower(nullptr, nullptr, KyrListPtrKyrBody(), nullptr, nullptr,
                                  KyrTopJournalSpy(nullptr)),
        deaths_(deaths) {}
  ~KyrCountedFollower() override { ++deaths_; }

 private:
  // Refers to the counter of the test, which has to outlive the follower; the destructor writes to
  // it.
  int& deaths_;
};

TEST_F(KyrDeclarativeManifoldAgentTest, SetCellFollower_TakesOwnershipAndDeletesTheReplaced) {
  int deaths = 0;
  {
    KyrTestRunAgent agent;
    KyrCellFollower* first = new KyrCountedFollower(deaths);
    // SetCellFollower clears the variable it is given, so a second pointer is needed to compare
    // with the follower that the agent holds.
    KyrCellFollower* kept = first;
    agent.SetCellFollower(first);
    EXPECT_EQ(first, nullptr) << "the caller's pointer is taken";
    EXPECT_EQ(agent.GetCellFollower(), kept);
    KyrCellFollower* second = new KyrCountedFollower(deaths);
    agent.SetCellFollower(second);
    EXPECT_EQ(deaths, 1) << "the replaced follower is deleted";
    KyrCellFollower* none = nullptr;
    // Setting null is how a held follower is dropped: it is deleted at once, not when the agent
    // ends.
    agent.SetCellFollower(none);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(agent.GetCellFollower(), nullptr);
    KyrCellFollower* last = new KyrCountedFollower(deaths);
    agent.SetCellFollower(last);
  }
  // The first two deaths came from replacing the follower; the third comes from the destructor of
  // the agent, as last was still held.
  EXPECT_EQ(deaths, 3) << "the held follower goes with the agent";
}
}  // namespace
