// The persistent-cell infrastructure: its construction and levels, the registry of persistent
// bodies, the runs of topological operators (statuses, errors, interruption, inputs followed),
// its services (removal, carriers, reports, dumps) and its queries over cells, representations
// and the history of persistent cells.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrAPTracker.h"
#include "KyrAdvancedExtTopOperator.h"
#include "KyrCellHashTable.h"
#include "KyrDMAgentContext.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopMultiResult.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrIOrxTopOperatorImpl.h"
#include "KyrIPGMTopOperatorImpl.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentCellsJournalItem.h"
#include "KyrPersistentTestFixture.h"
#include "KyrPersistentTestIntersectionOperator.h"
#include "KyrReadOnce.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopJournalSpy.h"
#include "KyrTopMultiResult.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoIntegrity.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoPersistentContext.h"
#include "KyrtfoUtilTrace.h"
#include "live/KyrLiveBody.h"
#include "liveedit/KyrTraceTestOperators.h"
#include "operators/KyrTestOperator.h"

namespace {

// The failure status that the runs, RunSameInfraOperator and CreateManifolds are compared with.
// The hexadecimal literal has an unsigned type, so where long has 64 bits the cast gives the
// positive value 2147500037 and not a negative number. The tests therefore compare for equality
// with kFail and never check the sign of a status.
constexpr long kFail = static_cast<long>(0x80004005);

// The infrastructure with its protected members reachable.
class TestInfra : public KyrPersistentCellInfra {
 public:
  using KyrPersistentCellInfra::KyrPersistentCellInfra;
  using KyrPersistentCellInfra::AddToCreatedPersistentBodiesList;
  using KyrPersistentCellInfra::DumpAllPersistentBodyHashTable;
  using KyrPersistentCellInfra::GetCommonPersistentCells;
  using KyrPersistentCellInfra::RunTopOperator;
};

class InfraOperator;

// The extension of the operator the runs are given: its run raises an error when told to,
// else makes `result` the operator's result and answers `answer`.
class InfraOperatorExt : public KyrExtTopOperator {
 public:
  // Handed to SetResult on each run that does not raise. Left null, the run ends without a result
  // body, which is the case the NoResult rows are about.
  KyrBody* result = nullptr;
  // Returned by RunOperator after the result was set, so a test can combine a result body with a
  // non-zero answer, or a zero answer with no result.
  int answer = 0;
  const char* raise = nullptr;  // message identifier of the error raised, null: none
  // Counts the starts of RunOperator, raising runs included. A test tells "refused before the
  // operator ran" from "ran and failed" by this number, since both end in kFail.
  int runs = 0;
  // Defined after InfraOperator, because the body casts to that class and calls SetResult on it,
  // which needs the complete type.
  int RunOperator() override;
};

// The operator given to the infrastructure, steered by public fields that a test may change
// between two runs of the same object. It creates its own extension in the constructor, and the
// tests only ever call Release on the operator, never anything on the extension. SetJournal and
// SetResult are made public here so that a test can take the journal away or set the result from
// outside.
class InfraOperator : public KyrTopOperator {
 public:
  InfraOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, new InfraOperatorExt(),
                       "InfraOperator") {}
  // The cast is unchecked. It holds because the constructor installs an InfraOperatorExt and
  // nothing in these tests replaces it.
  InfraOperatorExt* Ext() const {
    return static_cast<InfraOperatorExt*>(GetTopExtensible(false));
  }
  /// The inputs declared when asked, with their kind (33 copy, 32 no copy).
  std::vector<std::pair<KyrBody*, int>> declared;
  // Reached when the operator is asked for its inputs and outputs. The declared bodies are added
  // before the base class completes the definition. The same body may be listed twice with
  // different kinds, which Run_BodyDeclaredTwiceIsReportedOnce uses.
  void RequireDefinitionOfInputAndOutputObjects() override {
    for (const auto& [body, kind] : declared)
      AddInputBody(body, static_cast<KyrTopCheckJournalType>(kind));
    KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
  }
  /// Whether the operator refuses to make a cell tracker.
  bool noTracker = false;
  // Answering null imitates an operator that cannot supply a tracker although one was asked for.
  // With noTracker false the base class decides as usual.
  KyrOrxCellTrackerImp* CreateCellTracker() override {
    return noTracker ? nullptr : KyrTopOperator::CreateCellTracker();
  }
  using KyrTopOperator::SetJournal;
  using KyrTopOperator::SetResult;
};

// The order matters to the tests: the run is counted first, then the error may leave the method,
// and only a run that gets past it sets the result. So after a raising run `runs` has grown by
// one, while SetResult was not called and `answer` was not returned.
int InfraOperatorExt::RunOperator() {
  ++runs;
  if (raise) KYR_THROW(KyrTopOpInError(raise, "KyrTopologicalOperators"));
  // Called with null too, when no result was given, so each completed run overwrites the result of
  // the one before.
  static_cast<InfraOperator*>(GetTopOperator())->SetResult(result);
  return answer;
}

// Common ground of the tests: two closed boxes, A = [0,2]^3 and B = [1,3]^3, which overlap in the
// cube [1,2]^3, one infrastructure and one informer. Most tests register A as the input and make
// an output persistent body of B without running an operator, then report by hand the history they
// need between the two.
class KyrPersistentCellInfraTest : public KyrPersistentTest {
 protected:
  // The infrastructure is made last, from the geometry factory and the configuration of the base
  // fixture. A test that changes a version level read at construction must therefore call
  // MakeInfra again after changing it.
  void SetUp() override {
    KyrPersistentTest::SetUp();
    solidA_ = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    solidB_ = b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    MakeInfra();
  }
  // The infrastructure goes before the journal and before the base fixture is torn down, since it
  // was built on the factory and configuration kept there. Operators from MakeOperator use
  // journal_, so each test releases its operators before it ends.
  void TearDown() override {
    delete infra_;
    infra_ = nullptr;
    delete journal_;
    KyrPersistentTest::TearDown();
  }
  // Replaces the infrastructure, the first time from null, on which delete does nothing.
  // Persistent bodies and cells taken from the old one must not be used afterwards; the tests
  // append their inputs and make their outputs again after each call.
  void MakeInfra() {
    delete infra_;
    infra_ = new TestInfra(geoFactory_, configuration_, nullptr);
  }
  // Fetched from the current infrastructure at each call and not kept, so that it stays right
  // after MakeInfra has replaced the object.
  const KyrAutoBaseThreadContext& Context() const { return infra_->GetThreadContext(); }
  // An operator on a journal of its own; the test owns it.
  InfraOperator* MakeOperator() {
    // The journal is made on the first call and shared by later operators of the same test. It is
    // owned by the fixture and outlives them, being deleted in TearDown.
    if (!journal_) journal_ = new KyrOrxJournalList(configuration_);
    return new InfraOperator(&geoFactory_, KyrTopData(configuration_, journal_));
  }
  // A persistent body of `body` with persistent faces, edges and vertices, recorded as made by
  // the infrastructure.
  KyrPersistentBody* MakeOutput(KyrBody* body) {
    // The factory makes the persistent body, and the line after it enters it in the registry as a
    // created one. Both steps are needed: the registry is what GetBodyKind,
    // GetPersistentBodyFromBody and RemoveBody are tested on.
    KyrPersistentBody* output = infra_->GetPersistentCellFactory().CreatePersistentBodyHelper(
        Context(), body, false, true, true, true);
    infra_->AddToCreatedPersistentBodiesList(output);
    return output;
  }
  // Lists here count from 1, so index 1 is the first face and a box has faces 1 to 6. There is no
  // range check. Tests call this repeatedly with the same index and rely on getting the same
  // persistent face each time, which holds as long as the persistent body is not changed in
  // between.
  KyrPersistentFace* FaceOf(KyrPersistentBody* body, int index) {
    KyrListPtrKyrPersistentFace faces;
    body->GetAllFaces(faces);
    return faces[index];
  }
  // The cells of `p` in `body` in the infrastructure's thread context, with their orientations.
  KyrListPtrKyrCell RepOf(KyrPersistentCell* p, KyrPersistentBody* body,
                          KyrRawCollint* orientations = nullptr) {
    // Empty when `p` has no view in `body`, which several tests use as the sign that a view was
    // removed. When `orientations` is given it receives one entry per cell; null means they are
    // not wanted.
    KyrListPtrKyrCell cells;
    p->GetRepresentationInContainer(Context(), body, cells, orientations);
    return cells;
  }
  // The same question as RepOf for a persistent face, but answered with typed faces, which saves
  // the callers a cast. Callers that read element 1 without checking the size know that the face
  // has a view in that body.
  KyrListPtrKyrFace FacesOf(KyrPersistentFace* face, KyrPersistentBody* body) {
    KyrListPtrKyrFace faces;
    face->GetFaceRepresentationInContainer(Context(), body, faces);
    return faces;
  }

  // Initialised from the geometry factory of the base class, which is constructed before these
  // members. The boxes themselves are only built in SetUp.
  KyrTestBrep a_{geoFactory_};
  KyrTestBrep b_{geoFactory_};
  KyrTestBrep::Solid solidA_, solidB_;
  TestInfra* infra_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  // Bound by AppendInputBody to the input it makes. Tests that need an informer in another state,
  // such as an unbound one, declare their own.
  KyrGMLivePersistentCellInformer informer_;
};

// Construction.

struct LevelRow {
  const char* label;
  int newPCells;     // level of "NewPCells"
  int expected;      // NewPCellsLevel after construction
  int afterActive3;  // after ActiveNewPCellLevel(3)
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label in failure
// messages, where it would otherwise show the bytes of the struct. The other row types of this
// file have one for the same reason.
void PrintTo(const LevelRow& row, std::ostream* os) { *os << row.label; }

class KyrPersistentCellInfraLevels : public KyrPersistentCellInfraTest,
                                     public ::testing::WithParamInterface<LevelRow> {};

TEST_P(KyrPersistentCellInfraLevels, NewPCellsLevelFromTheConfiguration) {
  const LevelRow& row = GetParam();
  // Set before MakeInfra, because the level tested is the one the infrastructure takes from the
  // configuration when it is constructed.
  configuration_->SetOrxLevel("NewPCells", row.newPCells);
  MakeInfra();
  EXPECT_EQ(infra_->GetNewPCellsLevel(), row.expected);
  // The clone is the caller's to delete, hence the unique_ptr. It must start at the level of its
  // origin, which is why it is taken before the origin's level is raised below.
  std::unique_ptr<KyrPersistentCellInfra> clone(infra_->CloneWithSamePersistentCellFactory());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetNewPCellsLevel(), row.expected);
  // Asking for level 3 works only from level 2. The rows that start at 2 end at 3, while those
  // that start at 0 stay at 0: the call cannot switch the new persistent cells on when the
  // configuration left them off.
  infra_->ActiveNewPCellLevel(KyrPersistentCellInfra::NewPCellsLevel_3);
  EXPECT_EQ(infra_->GetNewPCellsLevel(), row.afterActive3);
}

// The second row sits exactly on the threshold and already gives level 2, and the third, ten
// levels below it, gives 0. Together they show that the comparison includes the threshold itself.
// The fourth row is ten below the other named level and gives 0 as well.
INSTANTIATE_TEST_SUITE_P(
    Levels, KyrPersistentCellInfraLevels,
    ::testing::Values(
        LevelRow{"Newest", kKyrOrxCurrentVersionLevel, 2, 3},
        LevelRow{"AtNewPersistentCell", KyrOrxVersionLevel_NewPersistentCell, 2, 3},
        LevelRow{"BetweenTheTwo", KyrOrxVersionLevel_NewPersistentCell - 10, 0, 0},
        LevelRow{"BelowBoth", KyrOrxVersionLevel_AllOperators_NewPersistentCells - 10, 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(KyrPersistentCellInfraTest, Construction_OwnsItsFactoryAndJournalAndCloneSharesThem) {
  EXPECT_EQ(infra_->GetAsPersistentInfra(), infra_);
  EXPECT_EQ(infra_->GetAsGMLiveInfra(), nullptr);
  EXPECT_NE(infra_->GetPersistentCellsJournal(), nullptr);
  EXPECT_NE(infra_->GetSpecInfra(), nullptr);
  EXPECT_EQ(infra_->GetThreadContext().GetThreadId(), 0);
  EXPECT_EQ(&infra_->GetThreadContext().GetGeoFactory(), &geoFactory_);
  EXPECT_EQ(infra_->GetPersistentCellFactory().GetSoftwareConfiguration(), configuration_);
  EXPECT_FALSE(infra_->UseRematchProcess());
  EXPECT_EQ(infra_->CreateDeclarativeOperatorsBridge(), nullptr);
  // Registered before the clone is made, so that the origin has one body and the clone none; with
  // an empty origin the check on the clone's registry would prove nothing.
  infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentCellInfra* clone = infra_->CloneWithSamePersistentCellFactory();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(&clone->GetPersistentCellFactory(), &infra_->GetPersistentCellFactory());
  EXPECT_EQ(&clone->GetThreadContext(), &infra_->GetThreadContext());
  EXPECT_NE(clone->GetPersistentCellsJournal(), nullptr);
  EXPECT_NE(clone->GetPersistentCellsJournal(), infra_->GetPersistentCellsJournal());
  EXPECT_EQ(clone->GetNbRegisteredBodies(), 0) << "a clone has its own registry";
  // The clone shares the factory and the thread context but does not own them. If its destructor
  // deleted either, the two checks that follow, which read the origin's input and its body through
  // that context, would work on deleted objects.
  delete clone;
  // The origin's factory and bodies outlive the clone.
  EXPECT_EQ(infra_->GetInputPersistentBodies().Size(), 1);
  EXPECT_NE(infra_->GetInputPersistentBodies()[1]->GetBody(Context()), nullptr);
}

TEST_F(KyrPersistentCellInfraTest, WithoutConfiguration_NoJournal) {
  // The null is given the type of the configuration pointer so that the constructor taking a
  // configuration is the one called.
  KyrPersistentCellInfra infra(geoFactory_, static_cast<KyrSoftwareConfiguration*>(nullptr),
                               nullptr);
  EXPECT_EQ(infra.GetPersistentCellsJournal(), nullptr);
  KyrListPtrKyrPersistentCell out;
  // Without a journal there is no history to read, and the query must leave the list empty and not
  // reach for the journal.
  infra.GetAllCreatedCells(out, false);
  EXPECT_EQ(out.Size(), 0);
}

TEST_F(KyrPersistentCellInfraTest, Fields_InvalidBodyStatusAndPatternFollowers) {
  EXPECT_FALSE(infra_->GetInvalidBodyDetected());
  // The status also carries the flag: a value of 5 makes GetInvalidBodyDetected true, and the
  // reset has to bring both back, the flag to false and the status to 0.
  infra_->SetInvalidBodyDetected(5);
  EXPECT_TRUE(infra_->GetInvalidBodyDetected());
  EXPECT_EQ(infra_->GetInvalidBodyStatus(), 5);
  infra_->ResetInvalidBodyDetected();
  EXPECT_FALSE(infra_->GetInvalidBodyDetected());
  EXPECT_EQ(infra_->GetInvalidBodyStatus(), 0);
  infra_->SetExpectedCellsReportingMode(static_cast<KyrExpectedCellsReportingMode>(2));
  EXPECT_EQ(infra_->GetExpectedCellsReportingMode(), 2);
  infra_->SetVariationalPatternParameters(nullptr);
  EXPECT_EQ(infra_->GetVariationalPatternParameters(), nullptr);
  KyrListPtrOrxVoidP followers;
  // Only a non-null entry to be cleared; the address is never read as a follower by the test.
  // Since the call throws, a size of 0 afterwards can only come from the list being emptied before
  // the error is raised.
  followers.Append(reinterpret_cast<void**>(this));
  EXPECT_THROW(infra_->GetListPatternFollowers(followers), KyrTopOpInError);
  EXPECT_EQ(followers.Size(), 0) << "the list is emptied first";
}

// The agent context answers the pattern parameters of its live infrastructure.
TEST_F(KyrPersistentCellInfraTest, AgentContext_AnswersTheInfrastructuresPatternParameters) {
  KyrDMAgentContext context(nullptr, a_.BodyItf());
  context.SetLiveInfra(infra_);
  EXPECT_EQ(context.GetVariationalPatternParameters(), infra_->GetVariationalPatternParameters());
}

// Registry.

TEST_F(KyrPersistentCellInfraTest, AppendInputBody_OncePerBodyAndBoundToTheInformer) {
  // A null body is answered with null and registers nothing, since the list of inputs holds
  // exactly one entry after the two appends of the box that follow.
  EXPECT_EQ(infra_->AppendInputBody(nullptr, informer_, true), nullptr);
  KyrPersistentBody* first = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(informer_.GetPersistentBody(), first);
  KyrGMLivePersistentCellInformer other;
  // A second append of the same body gives back the first persistent body and leaves the new
  // informer unbound. Code that needs an informer on an input already registered has to call
  // AttachPersistentBodyToCellInformer itself.
  EXPECT_EQ(infra_->AppendInputBody(a_.BodyItf(), other, true), first);
  EXPECT_EQ(other.GetPersistentBody(), nullptr) << "an input already made is only answered";
  EXPECT_EQ(infra_->GetInputPersistentBodies().Size(), 1);
  EXPECT_EQ(infra_->GetBodyKind(first), KyrPersistentCellInfra::BodyKind_Input);
  EXPECT_TRUE(infra_->IsAnInputBody(first));
  EXPECT_TRUE(infra_->IsAnInputBody(a_.BodyItf()));
  EXPECT_FALSE(infra_->IsAnInputBody(b_.BodyItf()));
  // Its cells received persistent cells from the body's domains.
  KyrListPtrKyrPersistentFace faces;
  first->GetAllFaces(faces);
  EXPECT_EQ(faces.Size(), 6);
  // The hook counts nulls that were reported, as the null attach in
  // AppendInputPersistentBody_RefusesNullForeignAndRepeats shows with its count of 1. Here it
  // stays at 0 even though the test began with a null append, so that null is answered quietly.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrPersistentCellInfraTest, AppendInputBody_OfAnEarlierOutputAnswersThatOutput) {
  KyrPersistentBody* output = MakeOutput(b_.BodyItf());
  // The lookup covers created bodies as well as inputs. When the output of one run is the input of
  // the next, this keeps a single persistent body for it; the kind stays "created" and the list of
  // inputs stays empty.
  EXPECT_EQ(infra_->AppendInputBody(b_.BodyItf(), informer_, true), output);
  EXPECT_FALSE(infra_->IsAnInputBody(output));
  EXPECT_EQ(infra_->GetInputPersistentBodies().Size(), 0);
  EXPECT_EQ(infra_->GetBodyKind(output), KyrPersistentCellInfra::BodyKind_Created);
}

TEST_F(KyrPersistentCellInfraTest, AppendInputPersistentBody_RefusesNullForeignAndRepeats) {
  KyrPersistentBody* mine =
      infra_->GetPersistentCellFactory().CreatePersistentBody(Context(), a_.BodyItf(), true);
  // Made by the persistent cell factory of the fixture and not by the one the infrastructure owns.
  // That difference alone makes it foreign, and it is refused although it is a valid persistent
  // body.
  KyrPersistentBody* foreign = factory_->CreatePersistentBody(context_, b_.BodyItf(), true);
  EXPECT_FALSE(infra_->AppendInputPersistentBody(nullptr));
  EXPECT_FALSE(infra_->AppendInputPersistentBody(foreign));
  EXPECT_TRUE(infra_->AppendInputPersistentBody(mine));
  EXPECT_FALSE(infra_->AppendInputPersistentBody(mine));
  EXPECT_EQ(infra_->GetInputPersistentBodies().Size(), 1);
  // Takes the body out of the registry without deleting it: its kind becomes -1, the answer for a
  // body that is not registered, and the end of the test still binds an informer to it.
  infra_->CleanInputPersistentBodyList(mine);
  EXPECT_EQ(infra_->GetInputPersistentBodies().Size(), 0);
  EXPECT_EQ(infra_->GetBodyKind(mine), -1);
  // The counter is cleared so that the 1 expected next is due to the null attach alone.
  KyrOrxnullHooks::Reset();
  infra_->AttachPersistentBodyToCellInformer(nullptr, informer_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  infra_->AttachPersistentBodyToCellInformer(mine, informer_);
  EXPECT_EQ(informer_.GetPersistentBody(), mine);
}

TEST_F(KyrPersistentCellInfraTest, GetPersistentBodyFromBody_TheNewestWins) {
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  // A second persistent body of the same modeler body, which AppendInputBody would not make but
  // the direct registration allows. This is the state in which the lookups have to choose.
  KyrPersistentBody* output = MakeOutput(a_.BodyItf());
  EXPECT_EQ(infra_->GetPersistentBodyFromBody(nullptr), nullptr);
  // Each single-answer lookup gives the most recently registered body, here the output. Only
  // GetPersistentBodiesFromBody shows both, oldest first: element 1 is the input and element 2 the
  // output.
  EXPECT_EQ(infra_->GetPersistentBodyFromBody(a_.BodyItf()), output);
  EXPECT_EQ(infra_->GetPersistentBodyFromBody_ForUnstream(a_.BodyItf()), output);
  EXPECT_EQ(infra_->GetPersistentBodyFromBody_ForCellManifoldsManager(a_.BodyItf()), output);
  EXPECT_EQ(infra_->GetPersistentBodyFromBody(b_.BodyItf()), nullptr);
  EXPECT_EQ(infra_->GetPersistentBodyFromBody_ForCellManifoldsManager(b_.BodyItf()), nullptr);
  KyrListPtrKyrPersistentBody all;
  infra_->GetPersistentBodiesFromBody(a_.BodyItf(), all);
  ASSERT_EQ(all.Size(), 2);
  EXPECT_EQ(all[1], input);
  EXPECT_EQ(all[2], output);
  EXPECT_EQ(infra_->GetBodyFromPersistentBody(output), a_.BodyItf());
  EXPECT_EQ(infra_->GetBodyFromPersistentBody(nullptr), nullptr);
}

TEST_F(KyrPersistentCellInfraTest, LiveBodies_NoneForBodiesWithoutLiveBody) {
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrListPtrKyrLiveBody live;
  // A dummy entry, so that the expected size of 0 also shows that the list is emptied and not only
  // left without additions.
  live.Append(nullptr);
  infra_->GetInputLiveBodies(live);
  EXPECT_EQ(live.Size(), 0);
  EXPECT_EQ(infra_->GetLiveBody(input, nullptr), nullptr);
  EXPECT_EQ(infra_->GetLiveBody(nullptr, nullptr), nullptr);
}

// The informer answers a persistent face only when its face represents it in the informer's
// persistent body.
TEST_F(KyrPersistentCellInfraTest, Informer_AnswersFacesOfItsPersistentBodyOnly) {
  KyrFace* face = static_cast<KyrFace*>(CellOf(solidA_.faces[0]));
  // Never attached to a persistent body, so there is no container to search and the answer is
  // null. The same informer is attached to the output further down.
  KyrGMLivePersistentCellInformer unbound;
  EXPECT_EQ(infra_->GetPersistentFace(unbound, face), nullptr);
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentFace* persistent = infra_->GetPersistentFace(informer_, face);
  ASSERT_NE(persistent, nullptr);
  EXPECT_TRUE(FacesOf(persistent, input).Locate(face));
  // Bound to another body where the persistent face stands for another face only.
  KyrPersistentBody* output = MakeOutput(b_.BodyItf());
  KyrListPtrKyrCell other;
  other.Append(CellOf(solidB_.faces[0]));
  KyrRawCollint one;
  one.Append(1);
  // Gives A's persistent face a view in the output made of one face of B. The persistent face now
  // has views in two bodies, each a different modeler face, which is what the next question needs.
  persistent->SetRepresentationInContainerFromList(Context(), output, other, one, nullptr, 0);
  // Through this informer the container is the output, where the persistent face stands for B's
  // face 0 and not for `face`. The answer must be null, although the same persistent face does
  // represent `face` in the input.
  infra_->AttachPersistentBodyToCellInformer(output, unbound);
  EXPECT_EQ(infra_->GetPersistentFace(unbound, face), nullptr);
  // Together with other faces, the face still answers it.
  KyrListPtrKyrFace faces;
  faces.Append(face);
  faces.Append(static_cast<KyrFace*>(CellOf(solidA_.faces[1])));
  KyrListPtrKyrPersistentFace found;
  infra_->GetListOfPersistentFaces(informer_, faces, found);
  // The answers follow the order of the faces asked, so element 1 belongs to `face` and element 2
  // to the other face of the box.
  ASSERT_EQ(found.Size(), 2);
  EXPECT_EQ(found[1], persistent);
}

// Runs.

TEST_F(KyrPersistentCellInfraTest, Run_NullOperatorOrNoJournalFails) {
  KyrListPtrKyrPersistentBody inputs;
  // A non-null address that is never dereferenced. It makes the later null check meaningful: a
  // failing run must clear the result and not leave whatever the caller had in it.
  KyrPersistentBody* result = reinterpret_cast<KyrPersistentBody*>(this);
  // The cast chooses the overload for an operator, as RunTopOperator also exists for the two
  // interface families.
  EXPECT_EQ(infra_->RunTopOperator(static_cast<KyrTopOperator*>(nullptr), inputs, result, nullptr,
                                   nullptr, true, false, false, false),
            kFail);
  EXPECT_EQ(result, nullptr);
  InfraOperator* op = MakeOperator();
  // The constructor gave the operator a journal, so it has to be taken away explicitly. The result
  // set on the next line would make a good output, which leaves the absent journal as the only
  // cause of failure.
  op->SetJournal(nullptr);
  op->Ext()->result = b_.BodyItf();
  EXPECT_EQ(infra_->RunTopOperator(op, inputs, result, nullptr, nullptr, true, false, false, false),
            kFail);
  EXPECT_EQ(op->Ext()->runs, 0) << "an operator without journal is not run";
  op->Release();
}

// An operator that raises: the error is dropped unless it is asked back; an interruption is
// recorded in the persistent context.
TEST_F(KyrPersistentCellInfraTest, Run_ErrorOfTheOperatorDroppedOrRaisedAgain) {
  KyrListPtrKyrPersistentBody inputs;
  KyrPersistentBody* result = nullptr;
  InfraOperator* op = MakeOperator();
  op->Ext()->raise = "TopOpInSomething_ERR_1";
  // With the error dropped, the caller learns of it only through kFail and a null result.
  // RunTopOperatorRethrowingError, called next with the same operator, lets it out as a KyrError.
  EXPECT_EQ(infra_->RunTopOperator(op, inputs, result, nullptr, nullptr, true, false, false, false),
            kFail);
  EXPECT_EQ(result, nullptr);
  EXPECT_THROW(infra_->RunTopOperatorRethrowingError(op, inputs, result, nullptr, nullptr, true,
                                                     false),
               KyrError);
  // Holds the interruption requests; entry 0 is the one read and written here. It is passed as a
  // pointer, and the runs above passed null, so a run must also work without it.
  KyrtfoPersistentContext context(&geoFactory_, nullptr, configuration_, 0);
  // The message identifier is what separates an interruption from an ordinary error. Both end in
  // kFail, but only this one raises the request in the context from 0 to 1.
  op->Ext()->raise = "MathInteruptedOperator_ERR_110";
  EXPECT_EQ(context.GetInterruptionRequested(0), 0);
  EXPECT_EQ(infra_->RunTopOperator(op, inputs, result, &context, nullptr, true, false, false,
                                   false),
            kFail);
  EXPECT_EQ(context.GetInterruptionRequested(0), 1) << "the interruption is recorded";
  // With the request pending, the next run stops before the operator runs.
  const int runs = op->Ext()->runs;
  // The operator would now run without error, so a kFail together with an unchanged count can only
  // mean that the pending request stopped the run beforehand. The request is not cleared by the
  // run that meets it first.
  op->Ext()->raise = nullptr;
  EXPECT_EQ(infra_->RunTopOperator(op, inputs, result, &context, nullptr, true, false, false,
                                   false),
            kFail);
  EXPECT_EQ(op->Ext()->runs, runs);
  op->Release();
}

struct NoResultRow {
  const char* label;
  int runLevel;  // level of "PersistentInfra_RunOperator"
  int answer;    // what the operator's run answers
  long status;
};

void PrintTo(const NoResultRow& row, std::ostream* os) { *os << row.label; }

class KyrPersistentCellInfraNoResult : public KyrPersistentCellInfraTest,
                                       public ::testing::WithParamInterface<NoResultRow> {};

// A run that gives no result body: a success without output from the run level on, when the
// operator answered 0.
TEST_P(KyrPersistentCellInfraNoResult, StatusOfARunWithoutResultBody) {
  const NoResultRow& row = GetParam();
  // Set before MakeInfra, so that the infrastructure under test is made with this level already in
  // the configuration.
  configuration_->SetOrxLevel("PersistentInfra_RunOperator", row.runLevel);
  MakeInfra();
  InfraOperator* op = MakeOperator();
  op->Ext()->answer = row.answer;
  KyrListPtrKyrPersistentBody inputs;
  KyrPersistentBody* result = nullptr;
  EXPECT_EQ(infra_->RunTopOperator(op, inputs, result, nullptr, nullptr, true, false, false, false),
            row.status);
  EXPECT_EQ(result, nullptr);
  // The operator is run exactly once in each row. The level and the answer only decide how a run
  // without a result body is reported, not whether it takes place.
  EXPECT_EQ(op->Ext()->runs, 1);
  op->Release();
}

// A null result is a success only when both conditions hold. The first row meets them and gives 0;
// the second has the newest level but the answer 1, and the third the answer 0 but a level ten
// below the threshold, and both give kFail.
INSTANTIATE_TEST_SUITE_P(
    Levels, KyrPersistentCellInfraNoResult,
    ::testing::Values(
        NoResultRow{"NewestAnsweredZero", kKyrOrxCurrentVersionLevel, 0, 0},
        NoResultRow{"NewestAnsweredOne", kKyrOrxCurrentVersionLevel, 1, kFail},
        NoResultRow{"OlderAnsweredZero", KyrOrxVersionLevel_PersistentInfra_RunOpe - 10, 0, kFail}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(KyrPersistentCellInfraTest, Run_CellTrackerAskedButNoneMadeFails) {
  InfraOperator* op = MakeOperator();
  // A usable result is set so that the run cannot fail for want of one; the refused tracker is the
  // only cause left.
  op->Ext()->result = b_.BodyItf();
  op->noTracker = true;
  KyrListPtrKyrPersistentBody inputs;
  KyrPersistentBody* result = nullptr;
  EXPECT_EQ(infra_->RunTopOperator(op, inputs, result, nullptr, nullptr, true, true, false, false),
            kFail);
  // The tracker is enabled on the operator before its creation is tried, so the operator still
  // says so after the failed run.
  EXPECT_TRUE(op->IsCellTrackerEnable());
  EXPECT_EQ(result, nullptr);
  op->Release();
}

// A run with a result body makes the output persistent body from the operator's result and
// journal.
TEST_F(KyrPersistentCellInfraTest, Run_WithAResultMakesTheOutputPersistentBody) {
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  InfraOperator* op = MakeOperator();
  // Kind 33 declares A as a copied input, matching the persistent body put in the list of inputs
  // below.
  op->declared = {{a_.BodyItf(), 33}};
  op->Ext()->result = b_.BodyItf();
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  // The operator's journal says nothing of the result's faces: the output persistent body is
  // made and recorded, then the faces not followed raise the invalid-internal-data error.
  bool raised = false;
  try {
    // This form has no result argument, so the output has to be looked up afterwards in the
    // registry by its modeler body. The lookup also works after the throw, which shows that the
    // registration comes before the error.
    infra_->RunTopOperator(op, inputs, nullptr, nullptr, true, false, false);
  } catch (KyrTopOpInError& error) {
    raised = error.GetMessageId() == "TopOpInAllTopo_ERR_7505";
  }
  EXPECT_TRUE(raised);
  KyrPersistentBody* output = infra_->GetPersistentBodyFromBody(b_.BodyItf());
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(infra_->GetBodyKind(output), KyrPersistentCellInfra::BodyKind_Created);
  EXPECT_EQ(infra_->GetBodyKind(input), KyrPersistentCellInfra::BodyKind_Input);
  // The result is a body of the fixture, so it is taken back out of the operator before the
  // operator is released.
  op->SetResult(nullptr);
  op->Release();
}

// A real operator, the duplication of the first box: the run makes the output persistent body
// of the copy, whose faces keep the persistent faces of the box's faces; without result body the
// run fails.
TEST_F(KyrPersistentCellInfraTest, Run_OfABodyCopyMakesTheOutputPersistentBody) {
  solidA_.lump->Completed(1, "Lump::Freeze()", nullptr);
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  // Touched after the box was registered as an input. The duplicator copies this face and shares
  // the other five, so exactly one persistent face gets a different modeler face in the output.
  solidA_.faces[2]->Touch(a_.BodyItf());
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  KyrListPtrKyrPersistentFace inputFaces;
  input->GetAllFaces(inputFaces);
  ASSERT_EQ(inputFaces.Size(), 6);
  for (const bool withResult : {true, false}) {
    SCOPED_TRACE(withResult ? "WithResult" : "WithoutResult");
    KyrVqBody* result =
        withResult ? KyrTestModel::Make(geoFactory_, &KyrVqBody::CreationOrx)->CastToBody()
                   : nullptr;
    // One journal for each round, so that its number of children tells whether this round's copy
    // wrote anything: some entries with a result body, none without.
    KyrOrxJournalList journal(configuration_);
    auto* copy = new KyrVqSmartBodyDuplicator(&geoFactory_, a_.Body(), result,
                                              KyrTopData(configuration_, &journal));
    long status = 0;
    KyrPersistentBody* output = nullptr;
    // Clears the record of members met that are not yet built, so that the check after the run
    // speaks of this run alone. The other tests that call it do so for the same reason.
    ForgetOwedMembersMet();
    status = infra_->RunTopOperator(copy, inputs, output, nullptr, nullptr, true, false, false,
                                    false);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(journal.GetNumberOfChildren() > 0, withResult) << "the copy ran";
    if (!withResult) {
      EXPECT_EQ(status, kFail);
      EXPECT_EQ(output, nullptr);
      // This branch leaves the round early and never reaches the release at the end of the loop
      // body, so it releases the duplicator itself.
      copy->Release();
      continue;
    }
    EXPECT_EQ(status, 0);
    ASSERT_NE(output, nullptr);
    EXPECT_NE(output, input);
    EXPECT_EQ(infra_->GetBodyKind(output), KyrPersistentCellInfra::BodyKind_Created);
    // The duplicator works on the implementation object, while the registry is keyed by the
    // interface body, hence the conversion before the lookup.
    EXPECT_EQ(infra_->GetPersistentBodyFromBody(static_cast<KyrBody*>(result->GetInterface())), output);
    // One persistent face per face of the copy, each the persistent face of the box's face it
    // comes from: the touched face was copied, the five others are shared by both bodies.
    KyrListPtrKyrPersistentFace outputFaces;
    output->GetAllFaces(outputFaces);
    EXPECT_EQ(outputFaces.Size(), 6);
    KyrListPtrKyrFace images;
    int copied = 0;
    for (KyrPersistentFace* face : inputFaces) {
      ASSERT_TRUE(outputFaces.Locate(face));
      KyrListPtrKyrFace in = FacesOf(face, input), of = FacesOf(face, output);
      ASSERT_EQ(in.Size(), 1);
      ASSERT_EQ(of.Size(), 1);
      // Recognises the touched face by its modeler face in the input. For it the output must hold
      // another face; for each of the other five the two views must be the same object.
      const bool touched = CellOf(solidA_.faces[2]) == static_cast<KyrCell*>(in[1]);
      EXPECT_EQ(of[1] != in[1], touched);
      // Adds 1 for each persistent face whose view differs between input and output. A total of 1
      // after six rounds says that the touched face, and no other, was copied.
      copied += of[1] != in[1];
      images.Append(of[1]);
    }
    EXPECT_EQ(copied, 1);
    // Without this check two persistent faces could stand for the same face of the copy and the
    // per-face checks would still pass. Removing repeats must leave all six.
    images.RemoveDuplicates();
    EXPECT_EQ(images.Size(), 6) << "six distinct faces of the copy";
    copy->Release();
  }
}

// The copy of the first box run with a spy that looks for vertices only: from the level that sets
// the caller's spy aside the output is made with a spy of its own and the touched face keeps its
// persistent face on its copy; below it the caller's spy finds no face for it, and the face's
// input view is cloned.
TEST_F(KyrPersistentCellInfraTest, Run_CallersSpySetAsideFromTheLevel) {
  solidA_.lump->Completed(1, "Lump::Freeze()", nullptr);
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  solidA_.faces[2]->Touch(a_.BodyItf());
  KyrCell* touched = CellOf(solidA_.faces[2]);
  KyrPersistentFace* persistent = nullptr;
  KyrListPtrKyrPersistentFace inputFaces;
  input->GetAllFaces(inputFaces);
  // The faces of a persistent body come in no order the test can assume to match that of the
  // solid, so the persistent face is searched by its view: the one that stands for the touched
  // face and nothing else.
  for (KyrPersistentFace* face : inputFaces)
    if (FacesOf(face, input).Size() == 1 && FacesOf(face, input)[1] == touched) persistent = face;
  ASSERT_NE(persistent, nullptr);
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  // The infrastructure is kept for both rounds while the level is changed in between, so this
  // level must be read when an operator is run and not at construction. The first round uses the
  // default, the second the last level below the threshold.
  for (const bool setAside : {true, false}) {
    SCOPED_TRACE(setAside ? "SetAside" : "Used");
    if (setAside)
      configuration_->ResetOrxLevel("DebugNoIsInside");
    else
      configuration_->SetOrxLevel("DebugNoIsInside", KyrOrxVersionLevel_GMTessform_Dune_05 - 1);
    KyrVqBody* result = KyrTestModel::Make(geoFactory_, &KyrVqBody::CreationOrx)->CastToBody();
    KyrOrxJournalList journal(configuration_);
    auto* copy = new KyrVqSmartBodyDuplicator(&geoFactory_, a_.Body(), result,
                                              KyrTopData(configuration_, &journal));
    KyrTopJournalSpy spy(configuration_);
    // Dimension 0 restricts the caller's spy to vertices, so it cannot report what became of a
    // face. The two rounds then differ visibly, depending on whether the run relies on this spy.
    spy.SetLookedUpDimension(0);
    KyrListPtrKyrPersistentBody results;
    long status = 0;
    bool raised = false;
    ForgetOwedMembersMet();
    try {
      status = infra_->RunTopOperator(copy, inputs, results, nullptr, &spy, true, false, false,
                                      false);
    } catch (KyrTopOpInError&) {
      raised = true;
    }
    EXPECT_TRUE(NoOwedMemberMet());
    KyrPersistentBody* output =
        infra_->GetPersistentBodyFromBody(static_cast<KyrBody*>(result->GetInterface()));
    KyrListPtrKyrFace images;
    if (output) images = FacesOf(persistent, output);
    EXPECT_FALSE(raised);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(images.Size(), 1);
    // The caller's spy finds no image of the face: its view is cloned as if it were untouched.
    EXPECT_EQ(images[1] != touched, setAside);
    copy->Release();
  }
  configuration_->ResetOrxLevel("DebugNoIsInside");
}

// The intersection of A = [0,2]^3 and B = [1,3]^3 (the cube [1,2]^3) run by the infrastructure,
// at the levels of both makings: each face of the result carries the persistent face of the
// operand face it lies on, three of each box, and the modeler journal written back from the
// history gives each result face its operand face.
TEST_F(KyrPersistentCellInfraTest, Run_BooleanOfTwoBoxesMakesTheOutputPersistentBody) {
  configuration_->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", kKyrOrxCurrentVersionLevel);
  for (const int level : {KyrPersistentCellInfra::NewPCellsLevel_0,
                          KyrPersistentCellInfra::NewPCellsLevel_2}) {
    SCOPED_TRACE(level);
    MakeInfra();
    // The level is asked of the object and then checked, since a request can be without effect: an
    // infrastructure that starts at 0 stays there when asked for 3. Without the check both rounds
    // might silently test the same making.
    infra_->ActiveNewPCellLevel(static_cast<KyrPersistentCellInfra::NewPCellsLevel>(level));
    ASSERT_EQ(infra_->GetNewPCellsLevel(), level);
    // New boxes in each round, registered with the new infrastructure, so that the second round
    // does not meet faces already used by the first.
    KyrTestBrep a{geoFactory_}, b{geoFactory_};
    a.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    KyrPersistentBody* inA = infra_->AppendInputBody(a.BodyItf(), informer_, true);
    KyrPersistentBody* inB = infra_->AppendInputBody(b.BodyItf(), informer_, true);
    KyrListPtrKyrPersistentBody inputs;
    inputs.Append(inA);
    inputs.Append(inB);
    KyrOrxJournalList journal(configuration_);
    auto* op = new IntersectionOperator(&geoFactory_, KyrTopData(configuration_, &journal),
                                        a.BodyItf(), b.BodyItf());
    KyrPersistentBody* output = nullptr;
    ForgetOwedMembersMet();
    const long status =
        infra_->RunTopOperator(op, inputs, output, nullptr, nullptr, false, false, true, false);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, 0);
    ASSERT_NE(output, nullptr);
    KyrBody* result = infra_->GetBodyFromPersistentBody(output);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(infra_->GetBodyKind(output), KyrPersistentCellInfra::BodyKind_Created);

    KyrListPtrKyrCell faces;
    // Read from the implementation body with dimension 2, the faces. They serve as the reference
    // set in which each image of an output face must be found.
    KyrOrxTopologyImpl::GetImplementVqBody(result)->GetAllCells(faces, 2);
    ASSERT_EQ(faces.Size(), 6);
    KyrListPtrKyrPersistentFace outputFaces;
    output->GetAllFaces(outputFaces);
    EXPECT_EQ(outputFaces.Size(), 6);
    int fromA = 0, fromB = 0;
    KyrListPtrKyrCell images;
    for (KyrPersistentFace* face : outputFaces) {
      KyrListPtrKyrCell of = RepOf(face, output);
      ASSERT_EQ(of.Size(), 1);
      EXPECT_TRUE(faces.Locate(of[1]));
      images.Append(of[1]);
      // The operand's persistent face itself, or one modified from it.
      KyrListPtrKyrPersistentCell parents;
      infra_->GetParentPersistentCells(face, parents);
      KyrListPtrKyrPersistentCell line;
      // A result face either keeps the operand's persistent face or has a new one modified from
      // it, depending on the making. Looking at the face and its parents together makes the same
      // check valid at both levels.
      line.Append(face);
      line.Append(parents);
      bool inAFound = false, inBFound = false;
      for (KyrPersistentCell* p : line) {
        inAFound |= RepOf(p, inA).Size() == 1;
        inBFound |= RepOf(p, inB).Size() == 1;
      }
      // As both operands are tried, inequality of the two flags means exactly one of them: a face
      // found in neither has lost its origin, and one found in both would have a mixed one.
      EXPECT_NE(inAFound, inBFound);
      fromA += inAFound;
      fromB += inBFound;
    }
    // The cube [1,2]^3 is bounded at 2 by the faces x=2, y=2 and z=2 of A, and at 1 by x=1, y=1
    // and z=1 of B. Each of the six lies on one operand only, hence three and three.
    EXPECT_EQ(fromA, 3);
    EXPECT_EQ(fromB, 3);
    // RemoveDuplicates answers how many entries it removed. Zero means that the six persistent
    // faces stand for six different faces of the result.
    EXPECT_EQ(images.RemoveDuplicates(), 0);
    op->Release();
  }
}

// The minimal valid journal from persistent bodies reads the inputs' expected cells through the
// infrastructure: the faces of the first box are deleted, those of the second created, unless
// the second is a persistent body whose cells may stay.
TEST_F(KyrPersistentCellInfraTest, MinimalValidJournal_FromPersistentBodies) {
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentBody* other = infra_->AppendInputBody(b_.BodyItf(), informer_, true);
  KyrListPtrKyrPersistentBody inputs, none, staying;
  inputs.Append(input);
  staying.Append(other);
  // The caller owns this table, hence the unique_ptr.
  // GetExpectedCellsForReporting_NoDeleteHashTable, used further down, is the form whose table is
  // not the caller's to delete.
  std::unique_ptr<KyrCellHashTable> inCells(infra_->GetExpectedCellsForReporting(input));
  ASSERT_NE(inCells, nullptr);
  // For a closed box the cells expected in a report are its six faces; its edges and vertices are
  // not counted.
  EXPECT_EQ(inCells->Size(), 6);
  for (const bool stay : {false, true}) {
    SCOPED_TRACE(stay ? "staying" : "created");
    KyrOrxJournalList journal(configuration_);
    ForgetOwedMembersMet();
    KyrtfoJournalUtil::CompleteMinimalValidJournal(inputs, stay ? staying : none, *infra_,
                                                  b_.BodyItf(), journal);
    EXPECT_TRUE(NoOwedMemberMet());
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    int deleted = 0, made = 0;
    for (KyrOrxJournalItem* item : items) {
      if (item->GetType() == KyrOrxJournal::Deletion) {
        // Counts only objects that are expected cells of the input. A deletion of anything else
        // would not add to the 6 required below, and so could not hide a face left out.
        for (KyrIOrxObject* object : item->GetFirstObjs())
          deleted += inCells->Locate(static_cast<KyrCell*>(object)) != nullptr;
        continue;
      }
      // Any item that is not a deletion must be of one type for the whole journal: Keep when the
      // second box is passed as a persistent body whose cells may stay, Creation when that list is
      // empty. The deletions are the same in both cases.
      EXPECT_EQ(item->GetType(), stay ? KyrOrxJournal::Keep : KyrOrxJournal::Creation);
      made += item->GetLastObjs().Size();
    }
    EXPECT_EQ(deleted, 6);
    EXPECT_GE(made, 6);
  }
  KyrOrxJournalList unused(configuration_);
  // Without an output body there is nothing to complete the journal for, and the function raises
  // an error and does not write a journal of deletions only.
  EXPECT_THROW(
      KyrtfoJournalUtil::CompleteMinimalValidJournal(inputs, none, *infra_, nullptr, unused),
      KyrTopOpInError);
}

// A multi-result operator whose run gives `count` result bodies, each with a journal of the test.
class MultiExt : public KyrExtTopMultiResult {
 public:
  // `bodies` and `journals` are parallel: entry i of one belongs to entry i of the other, and only
  // the size of `bodies` is passed on. A test must fill both to the same length.
  std::vector<KyrBody*> bodies;
  std::vector<KyrOrxJournalList*> journals;
  int RunOperator() override {
    // AddResults reads the two arrays up to the given count. With empty vectors the count is 0,
    // and no pointer is read.
    AddResults(bodies.data(), journals.data(), static_cast<int>(bodies.size()));
    return 0;
  }
};

// Takes its extension from outside, unlike InfraOperator, because the test fills the extension
// with bodies and journals before the operator exists.
class MultiOperator : public KyrTopMultiResult {
 public:
  MultiOperator(KyrGeoFactory* factory, const KyrTopData& data, MultiExt* extension)
      : KyrTopMultiResult(true, factory, &data, KyrBodyFreezeMode_Off, extension, "MultiOp") {}
};

// Each result of a multi-result operator is made an output persistent body; without result the
// run makes no cell tracker and fails.
TEST_F(KyrPersistentCellInfraTest, Run_MultiResultOperatorOnePairPerResult) {
  // The operator's own journal, which it needs like any other operator. It is separate from the
  // journals of the single results that the loop creates.
  if (!journal_) journal_ = new KyrOrxJournalList(configuration_);
  for (int count : {2, 0}) {
    SCOPED_TRACE(count);
    // Belongs to the operator once passed to its constructor. The test keeps the pointer to
    // compare `bodies` with the results, which it may do only up to the release at the end of the
    // round.
    auto* extension = new MultiExt();
    for (int i = 0; i < count; ++i) {
      extension->bodies.push_back(
          static_cast<KyrBody*>(KyrTestModel::Make(geoFactory_, &KyrVqBody::CreationOrx)
                                    ->CastToBody()
                                    ->GetInterface()));
      // Handed to the operator's result table, which deletes it.
      extension->journals.push_back(new KyrOrxJournalList(configuration_));
    }
    auto* op = new MultiOperator(&geoFactory_, KyrTopData(configuration_, journal_), extension);
    KyrListPtrKyrPersistentBody inputs;
    KyrListPtrKyrPersistentBody results;
    long status = 0;
    ForgetOwedMembersMet();
    status = infra_->RunTopOperator(op, inputs, results, nullptr, nullptr, false);
    EXPECT_TRUE(NoOwedMemberMet());
    if (!count) {
      EXPECT_EQ(status, kFail);
      EXPECT_EQ(results.Size(), 0);
    } else {
      EXPECT_EQ(status, 0);
      ASSERT_EQ(results.Size(), count);
      for (int i = 1; i <= count; ++i) {
        ASSERT_NE(results[i], nullptr);
        // The list counts from 1 and the vector from 0, so results[1] belongs to bodies[0] and
        // results[2] to bodies[1]. The order of the results is that in which the extension added
        // them.
        EXPECT_EQ(infra_->GetPersistentBodyFromBody(extension->bodies[i - 1]), results[i]);
        EXPECT_EQ(infra_->GetBodyKind(results[i]), KyrPersistentCellInfra::BodyKind_Created);
      }
    }
    // Holds in both rounds: the tracker was enabled even when the operator then had no result to
    // make one for.
    EXPECT_TRUE(op->IsCellTrackerEnable());
    op->Release();
  }
}

// A body declared both copied and not copied is followed once: the integrity check says so.
TEST_F(KyrPersistentCellInfraTest, Run_BodyDeclaredTwiceIsReportedOnce) {
  ::setenv("KyrtfoIntegrityChecker", "1", 1);
  ::setenv("KyrOrxDebugAvailable", "1", 1);
  // The two environment variables are set first and the hooks follow, since Reload makes the
  // integrity checker read its setting again. The same sequence undoes it after the run and before
  // the checks, so that a failing check does not leave the checker switched on.
  KyrOrxDebugAvailableHooks::Force(1);
  KyrtfoIntegrityHooks::Reload();
  infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  InfraOperator* op = MakeOperator();
  // The same body with both kinds, 33 for copy and 32 for no copy, is the contradiction that the
  // checker has to report.
  op->declared = {{a_.BodyItf(), 33}, {a_.BodyItf(), 32}};
  // The answer 1 without a result makes the run fail after the inputs have been followed. Its
  // status is ignored, as only the printed text is tested.
  op->Ext()->answer = 1;
  // Left empty on purpose although the box is registered. The run has to find the persistent body
  // from the declared modeler body, and that detour is what the second expected message reports.
  KyrListPtrKyrPersistentBody inputs;
  KyrPersistentBody* result = nullptr;
  const std::string text = OutputOf([&] {
    infra_->RunTopOperator(op, inputs, result, nullptr, nullptr, true, false, false, false);
  });
  ::unsetenv("KyrtfoIntegrityChecker");
  ::unsetenv("KyrOrxDebugAvailable");
  KyrOrxDebugAvailableHooks::Force(-1);
  KyrtfoIntegrityHooks::Reload();
  EXPECT_NE(text.find("TopOperator has input body twice in Copy AND NoCopy mode"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Get PersistentBody from Body insteed carrying PersistentBody"),
            std::string::npos);
  op->Release();
}

TEST_F(KyrPersistentCellInfraTest, Run_OperatorInterfacesAndPersistentOperatorsAreOwed) {
  KyrListPtrKyrPersistentBody inputs;
  KyrPersistentBody* result = nullptr;
  // A null interface of this family raises an error, whereas a null KyrIOrxTopOperator is answered
  // with kFail, as Run_NullFirstFamilyInterfaceFailsWithoutRaising shows. Callers cannot treat the
  // two forms alike.
  EXPECT_THROW(infra_->RunTopOperator(static_cast<KyrIPGMTopOperator*>(nullptr), inputs, result,
                                      nullptr, nullptr, true, false, false),
               KyrTopOpInError);
  EXPECT_EQ(infra_->RunSameInfraOperator(nullptr, result, nullptr, false), kFail);
  EXPECT_EQ(result, nullptr);
  KyrBody* body = nullptr;
  EXPECT_EQ(infra_->RunTopOperatorWithoutCreatePersistentBody(nullptr, body, nullptr, false, false),
            kFail);
}

// Services.

TEST_F(KyrPersistentCellInfraTest, RemoveBody_RefusesInputsAndRemovesOutputs) {
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  // RemoveBody takes the pointer by reference and sets it to null when it removes the body, so the
  // test passes a copy. After a refusal the copy is unchanged, which is how a caller can tell the
  // two outcomes apart.
  KyrPersistentBody* kept = input;
  const std::string refused = OutputOf([&] { infra_->RemoveBody(kept, true); });
  EXPECT_EQ(refused, "KyrPersistentCellInfra trying to remove a Input Body.\n");
  EXPECT_EQ(kept, input);
  EXPECT_TRUE(infra_->IsAnInputBody(input));
  KyrPersistentBody* output = MakeOutput(b_.BodyItf());
  KyrPersistentBody* removed = output;
  infra_->RemoveBody(removed, true);
  // Only the variable passed in is cleared. `output` still holds the old address and is used below
  // just to ask the registry and the factory whether they still know it.
  EXPECT_EQ(removed, nullptr);
  EXPECT_EQ(infra_->GetBodyKind(output), -1);
  EXPECT_EQ(infra_->GetPersistentBodyFromBody(b_.BodyItf()), nullptr);
  KyrListPtrKyrPersistentBody bodies;
  infra_->GetPersistentCellFactory().GetBodies(bodies);
  EXPECT_FALSE(bodies.Locate(output));
  KyrPersistentBody* none = nullptr;
  // A null pointer must be accepted without complaint; the call is made only to show that it
  // returns.
  infra_->RemoveBody(none, true);
}

struct RemovalRow {
  const char* label;
  int level;  // the general level ("")
  int itemsLeft;
};

void PrintTo(const RemovalRow& row, std::ostream* os) { *os << row.label; }

class KyrPersistentCellInfraRemoval : public KyrPersistentCellInfraTest,
                                      public ::testing::WithParamInterface<RemovalRow> {};

// The persistent cells that only the removed body held are cleaned from the journal from the
// Aster 01 level on.
TEST_P(KyrPersistentCellInfraRemoval, EmptiedPersistentCellsLeaveTheJournal) {
  const RemovalRow& row = GetParam();
  // The level with the empty name must be in the configuration before MakeInfra, as in the other
  // tests that run against more than one level.
  configuration_->SetOrxLevel("", row.level);
  MakeInfra();
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentBody* output = MakeOutput(b_.BodyItf());
  KyrListPtrKyrPersistentCell parents;
  parents.Append(FaceOf(input, 1));
  KyrPersistentFace* child = FaceOf(output, 1);
  // Ties a face of the input to one of the output by a single item. The child has its only view in
  // the output, so removing that body leaves it without any cell.
  infra_->ReportModification(parents, child, nullptr);
  ASSERT_EQ(infra_->GetPersistentCellsJournal()->GetItems().Size(), 1);
  infra_->RemoveBody(output, true);
  // From the threshold on, the item goes with the emptied child and 0 remain. Ten levels below,
  // the body is removed all the same but the item stays, and the journal still has 1.
  EXPECT_EQ(infra_->GetPersistentCellsJournal()->GetItems().Size(), row.itemsLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrPersistentCellInfraRemoval,
    ::testing::Values(RemovalRow{"Newest", kKyrOrxCurrentVersionLevel, 0},
                      RemovalRow{"BelowAster01", KyrOrxVersionLevel_GMTessform_Aster_01 - 10, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(KyrPersistentCellInfraTest, RemoveAllPersistentBodiesExceptList_OutputsGoInputsStay) {
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  MakeOutput(b_.BodyItf());
  // A second persistent body on the modeler body of the input. Its removal must not take the
  // shared body along, which the last check of the test verifies through the input.
  KyrPersistentBody* again = MakeOutput(a_.BodyItf());
  KyrListPtrKyrPersistentBody keep;
  // The list of bodies to keep is empty, so the input is tried as well and refused. The text is
  // compared whole, so the refusal must be printed exactly once.
  const std::string text = OutputOf([&] { infra_->RemoveAllPersistentBodiesExceptList(keep); });
  EXPECT_EQ(text, "KyrPersistentCellInfra trying to remove a Input Body.\n");
  EXPECT_EQ(infra_->GetNbRegisteredBodies(), 1);
  EXPECT_EQ(infra_->GetBodyKind(input), KyrPersistentCellInfra::BodyKind_Input);
  EXPECT_EQ(infra_->GetBodyKind(again), -1);
  // The body shared with the input stays in the geometry factory.
  EXPECT_NE(input->GetBody(Context()), nullptr);
}

TEST_F(KyrPersistentCellInfraTest, RemoveAllCellViews_EveryPersistentCellLosesItsCells) {
  EXPECT_EQ(infra_->RemoveAllCellViews(nullptr), 0);
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrListPtrKyrPersistentCell cells;
  input->GetAllCells(cells, -1, nullptr);
  // Keeps the later sum from being trivially zero: there have to be cells whose views can
  // disappear.
  ASSERT_GT(cells.Size(), 0);
  EXPECT_EQ(infra_->RemoveAllCellViews(input), 0);
  int represented = 0;
  // The cells were collected before the views were removed and are still asked afterwards, so the
  // call empties the persistent cells but does not delete them.
  for (KyrPersistentCell* cell : cells) represented += RepOf(cell, input).Size();
  EXPECT_EQ(represented, 0);
}

TEST_F(KyrPersistentCellInfraTest, Carriers_KeptOncePerOperatorAndCleaned) {
  // Two integers whose addresses serve as keys. Carriers are kept by operator pointer and nothing
  // in this test reads the operator behind it, so no real operators are needed.
  int opA = 0;
  int opB = 0;
  auto* a = reinterpret_cast<KyrPersistentExtTopOperator*>(&opA);
  auto* b = reinterpret_cast<KyrPersistentExtTopOperator*>(&opB);
  EXPECT_THROW(infra_->GetAgentInputDataCarrier(nullptr, false), KyrTopOpInError);
  EXPECT_THROW(infra_->ResetAgentInputDataCarrier(nullptr), KyrTopOpInError);
  EXPECT_EQ(infra_->GetAgentInputDataCarrier(a, false), nullptr);
  auto* carrierA = new KyrtfoAgentInputDataCarrier(a);
  auto* carrierB = new KyrtfoAgentInputDataCarrier(b);
  // Appended twice, followed by a null and a second carrier, which gives four calls but two
  // entries: a repeat and a null are both ignored. The test never deletes the carriers, because
  // the list takes them over.
  infra_->AppendAgentInputDataCarrierList(carrierA);
  infra_->AppendAgentInputDataCarrierList(carrierA);
  infra_->AppendAgentInputDataCarrierList(nullptr);
  infra_->AppendAgentInputDataCarrierList(carrierB);
  EXPECT_EQ(infra_->GetAgentInputDataCarriers().Size(), 2);
  carrierA->SetUpdated(true);
  EXPECT_EQ(infra_->GetAgentInputDataCarrier(a, true), carrierA);
  // Resetting clears the updated mark but keeps the carrier, which is still found with the second
  // argument false. CleanInputDataCarrier, below, is the call that takes a carrier out of the
  // list.
  infra_->ResetAgentInputDataCarrier(a);
  EXPECT_FALSE(carrierA->IsUpdated());
  EXPECT_EQ(infra_->GetAgentInputDataCarrier(a, false), carrierA);
  infra_->CleanInputDataCarrier(a);
  ASSERT_EQ(infra_->GetAgentInputDataCarriers().Size(), 1);
  EXPECT_EQ(infra_->GetAgentInputDataCarriers()[1], carrierB);
  // Cleaning with a null operator does nothing, although asking for or resetting the carrier of a
  // null operator raises an error.
  infra_->CleanInputDataCarrier(nullptr);
  EXPECT_EQ(infra_->GetAgentInputDataCarriers().Size(), 1);
}

TEST_F(KyrPersistentCellInfraTest, ServicesOnMissingBodies_AnswerNeutrally) {
  KyrPersistentBody* none = nullptr;
  KyrOrxJournalList journal(configuration_);
  EXPECT_EQ(infra_->CreateManifolds(none, &journal, nullptr), kFail);
  EXPECT_EQ(infra_->DuplicatePersistentBody(nullptr), nullptr);
  KyrListPtrKyrBody inputs;
  KyrPersistentCellsBasedCellManifoldsManager* manager = nullptr;
  const std::string text = OutputOf([&] {
    // No persistent body was made for the second box in this test, so the manager cannot be built.
    // The answer is null with a warning on the output, not an error.
    manager = infra_->CreateKyrPersistentCellsBasedCellManifoldsManager(inputs, b_.BodyItf());
  });
  EXPECT_EQ(manager, nullptr);
  EXPECT_EQ(text, "WARNING :No PersistentBodies for OuputBody\n");
  // The parameters of an operator that handed in none: nothing, from the store.
  KyrListPtrKyrManifoldBaseParameter parameters;
  // The empty string says that the call met no member that is not yet built.
  EXPECT_EQ(OwedMemberMetBy([&] { infra_->GetParameterList(1, parameters); }), "");
  EXPECT_EQ(parameters.Size(), 0);
  // The children with types read the modeler journal that the history writes.
  KyrListPtrKyrCell cells;
  KyrListPtrKyrCell children;
  KyrRawCollint types;
  bool raised = false;
  try {
    infra_->GetAllChildrenWithTypes(cells, nullptr, nullptr, children, types);
  } catch (KyrTopOpInError& error) {
    raised = error.GetMessageId() == "TopOpInAllTopo_ERR_7505";
  }
  EXPECT_TRUE(raised) << "a null input is no input of the modeler journal";
}

// The duplicate shares the domains of the source on a new body and is made from an empty
// journal; a persistent body whose body lies in another geometry factory is not duplicated.
TEST_F(KyrPersistentCellInfraTest, DuplicatePersistentBody_SharesTheDomains) {
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  // Counted before the call, so that exactly one more shows that the duplicate got a body of its
  // own and that no helper body was left in the factory.
  const int bodies = KyrTestBodiesIn(geoFactory_);
  ForgetOwedMembersMet();
  KyrPersistentBody* duplicate = infra_->DuplicatePersistentBody(input);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrTestBodiesIn(geoFactory_), bodies + 1) << "the new body of shared domains";
  ASSERT_NE(duplicate, nullptr);
  EXPECT_EQ(infra_->GetBodyKind(duplicate), KyrPersistentCellInfra::BodyKind_Created);
  KyrBody* copy = infra_->GetBodyFromPersistentBody(duplicate);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, a_.BodyItf());
  // The cells are shared: each persistent face of the source stands for the same face in both.
  KyrListPtrKyrPersistentFace faces, duplicated;
  input->GetAllFaces(faces);
  duplicate->GetAllFaces(duplicated);
  ASSERT_EQ(faces.Size(), 6);
  EXPECT_EQ(duplicated.Size(), 6);
  for (KyrPersistentFace* face : faces) {
    EXPECT_TRUE(duplicated.Locate(face));
    KyrListPtrKyrFace in = FacesOf(face, input), out = FacesOf(face, duplicate);
    ASSERT_EQ(in.Size(), 1);
    ASSERT_EQ(out.Size(), 1);
    // The views are the same modeler face and not equal copies. An operation that changes a face
    // in place would therefore show in both bodies.
    EXPECT_EQ(in[1], out[1]);
  }
  KyrGeoFactory other;
  KyrTestBrep elsewhere(other);
  elsewhere.MakeClosedCube();
  // Made by the infrastructure's own persistent cell factory but on a body that lies in another
  // geometry factory, so the refusal is about the geometry and not about a foreign persistent
  // body.
  KyrPersistentBody* foreign = infra_->GetPersistentCellFactory().CreatePersistentBodyHelper(
      Context(), elsewhere.BodyItf(), false, false, false, false);
  EXPECT_EQ(infra_->DuplicatePersistentBody(foreign), nullptr);
}

TEST_F(KyrPersistentCellInfraTest, Reports_GoToTheJournalOfPersistentCells) {
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentBody* output = MakeOutput(b_.BodyItf());
  KyrListPtrKyrPersistentCell parents;
  parents.Append(FaceOf(input, 1));
  // Information is passed by address, and a null address means that the item has none. So an
  // information of 0 could be told from no information, which a plain integer would not allow.
  int information = 7;
  infra_->ReportCreation(parents, FaceOf(output, 1), &information);
  infra_->ReportModification(parents, FaceOf(output, 2), nullptr);
  EXPECT_EQ(infra_->GetPersistentCellsJournal()->GetItems().Size(), 2);
  KyrListPtrKyrPersistentCell created;
  // Asks for the faces created from the input face with information 7. The modification reported
  // from the same parent must not appear, and GetModifiedPersistentCells below must in turn leave
  // out the creation.
  infra_->GetCreatedPersistentCells(FaceOf(input, 1), created, 7);
  ASSERT_EQ(created.Size(), 1);
  EXPECT_EQ(created[1], FaceOf(output, 1));
  KyrListPtrKyrPersistentCell modified;
  KyrListPtrKyrPersistentCell of;
  of.Append(FaceOf(input, 1));
  infra_->GetModifiedPersistentCells(of, modified);
  ASSERT_EQ(modified.Size(), 1);
  EXPECT_EQ(modified[1], FaceOf(output, 2));
}

TEST_F(KyrPersistentCellInfraTest, Dumps_CountTheRegisteredBodies) {
  infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  MakeOutput(b_.BodyItf());
  const std::string registry = OutputOf([&] { infra_->DumpAllPersistentBodyHashTable(); });
  // rfind with start position 0 succeeds only at the beginning of the text, so this is a prefix
  // check. The header counts the input and the output, and the lines that follow number them from
  // 0.
  EXPECT_EQ(registry.rfind("DumpAllPersistentBodyHashTable - nbPBodies = 2 &infra = ", 0), 0u)
      << registry;
  EXPECT_NE(registry.find("AllPersistentBodyHashTable[0]  type="), std::string::npos);
  EXPECT_NE(registry.find("AllPersistentBodyHashTable[1]  type="), std::string::npos);
  const std::string synthesis = OutputOf([&] { infra_->SynthesisDumpPersistentCellFactory(); });
  EXPECT_NE(synthesis.find(" PersistentBody[1] => body tag "), std::string::npos) << synthesis;
  EXPECT_NE(synthesis.find(" Nb Real PersistentBody = 1\n"), std::string::npos);
}

// Timing of removals and duplications.

struct TimingRow {
  const char* label;
  const char* step;  // the tracker step the service opens
  // Receives both pointers by value, so a service that clears the pointer it was given changes
  // only the copy inside the row's function.
  std::function<void(KyrPersistentCellInfra&, KyrPersistentBody* input, KyrPersistentBody* output)>
      work;
};

void PrintTo(const TimingRow& row, std::ostream* os) { *os << row.label; }

class KyrPersistentCellInfraTiming : public KyrPersistentCellInfraTest,
                                     public ::testing::WithParamInterface<TimingRow> {
 protected:
  // The tracker is cleared, then configured, and switched on last. Depth 2 goes with the two
  // nested steps of the test, the caller's and the one opened by the service.
  void SetUp() override {
    KyrPersistentCellInfraTest::SetUp();
    KyrAPTracker::Reset();
    KyrAPTSetConsole(1);
    KyrAPTSetDepth(2);
    KyrAPTSetActivation(1);
  }
  // The tracker is cleared and its console output switched off before the fixture goes away, so
  // that the tests that follow do not print steps into the output they capture.
  void TearDown() override {
    KyrAPTracker::Reset();
    KyrAPTSetConsole(0);
    KyrPersistentCellInfraTest::TearDown();
  }
};

// Each removal or duplication is one step of the performance tracker, nested in the caller's
// step and closed at every exit (refusals and null answers included), so that the caller's step
// is the open one again afterwards.
TEST_P(KyrPersistentCellInfraTiming, OneClosedStepInsideTheCallersStep) {
  const TimingRow& row = GetParam();
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentBody* output = MakeOutput(b_.BodyItf());
  ForgetOwedMembersMet();
  // A value the test expects nowhere: 0 means that the caller's step is open and -1 that none is.
  // Should the work never reach the assignment, the failure would show -2.
  int levelAfter = -2;
  const std::string text = OutputOf([&] {
    KyrAPTStart("Caller");
    row.work(*infra_, input, output);
    // Read while the caller's step is still open. A service that forgot to close its own step on
    // one of its exits would give 1 here, and the next KyrAPTEnd would close the wrong step.
    levelAfter = KyrAPTGetLevel();
    KyrAPTEnd(1);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(levelAfter, 0) << "the service's step is closed";
  EXPECT_EQ(KyrAPTGetLevel(), -1);
  // The tracker names a nested step after its parent, so the line reads, for instance,
  // "Caller_RemovePersistentBody". It is found only if the step was opened inside the caller's
  // step.
  const std::string line = std::string(" | OK | Caller_") + row.step + "\n";
  EXPECT_NE(text.find("CPU : Level : 1 | "), std::string::npos) << text;
  EXPECT_NE(text.find(line), std::string::npos) << text;
}

// One row for each way out of a service: a removal done, a removal refused, a removal of all
// bodies, a duplication done and a null argument. A new early return in one of the services needs
// a row here.
INSTANTIATE_TEST_SUITE_P(
    Services, KyrPersistentCellInfraTiming,
    ::testing::Values(
        TimingRow{"RemoveOutput", "RemovePersistentBody",
                  [](KyrPersistentCellInfra& infra, KyrPersistentBody*, KyrPersistentBody* output) {
                    infra.RemoveBody(output, true);
                    EXPECT_EQ(output, nullptr);
                  }},
        TimingRow{"RemoveRefusedInput", "RemovePersistentBody",
                  [](KyrPersistentCellInfra& infra, KyrPersistentBody* input, KyrPersistentBody*) {
                    KyrPersistentBody* kept = input;
                    infra.RemoveBody(kept, true);
                    EXPECT_EQ(kept, input);
                  }},
        TimingRow{"RemoveAllButNone", "RemovePersistentBody",
                  [](KyrPersistentCellInfra& infra, KyrPersistentBody*, KyrPersistentBody*) {
                    KyrListPtrKyrPersistentBody keep;
                    infra.RemoveAllPersistentBodiesExceptList(keep);
                    EXPECT_EQ(infra.GetNbRegisteredBodies(), 1);
                  }},
        TimingRow{"DuplicateInput", "DuplicatePersistentBody",
                  [](KyrPersistentCellInfra& infra, KyrPersistentBody* input, KyrPersistentBody*) {
                    EXPECT_NE(infra.DuplicatePersistentBody(input), nullptr);
                  }},
        TimingRow{"DuplicateNull", "DuplicatePersistentBody",
                  [](KyrPersistentCellInfra& infra, KyrPersistentBody*, KyrPersistentBody*) {
                    EXPECT_EQ(infra.DuplicatePersistentBody(nullptr), nullptr);
                  }}),
    [](const auto& info) { return std::string(info.param.label); });

// Queries.

// Two containers holding a view of the same persistent face list it once; the one-container form
// called twice lists it twice.
TEST_F(KyrPersistentCellInfraTest, PersistentFacesOfFaces_ByContainer) {
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentBody* output = MakeOutput(b_.BodyItf());
  KyrPersistentFace* shared = FaceOf(input, 1);
  KyrFace* faceA = FacesOf(shared, input)[1];
  KyrFace* faceB = static_cast<KyrFace*>(CellOf(solidB_.faces[0]));
  KyrListPtrKyrCell cells;
  cells.Append(faceB);
  KyrRawCollint one;
  one.Append(1);
  // Gives the input's persistent face a second view, on face B in the output. Face B then has two
  // persistent faces there, the shared one and the one MakeOutput made for it.
  shared->SetRepresentationInContainerFromList(Context(), output, cells, one, nullptr, 0);
  KyrListPtrKyrFace faces;
  faces.Append(faceA);
  faces.Append(faceB);
  KyrListPtrKyrPersistentBody containers;
  containers.Append(input);
  containers.Append(output);
  KyrListPtrKyrPersistentFace out;
  // The shared face is met twice, through face A in the input and face B in the output, and must
  // be listed once. With the output's own face of B this makes 2, not 3.
  infra_->GetListOfPersistentFacesInContainer(faces, out, containers);
  EXPECT_EQ(out.Size(), 2) << "the shared face once, and the output's own face of faceB";
  EXPECT_EQ(out.Locate(shared) != 0, true);
  KyrListPtrKyrPersistentFace appended;
  // In the input only face A is found, so each call adds the shared face alone. This form neither
  // empties the list nor removes repeats, and callers that loop over containers have to do both
  // themselves.
  infra_->GetListOfPersistentFacesInContainer(faces, appended, input);
  infra_->GetListOfPersistentFacesInContainer(faces, appended, input);
  EXPECT_EQ(appended.Size(), 2);
  EXPECT_EQ(appended[1], shared);
  EXPECT_EQ(appended[2], shared);
  // The common persistent cells of the two containers.
  KyrListPtrKyrPersistentCell common;
  infra_->GetCommonPersistentCells(containers, common);
  ASSERT_EQ(common.Size(), 1);
  EXPECT_EQ(common[1], shared);
  KyrListPtrKyrPersistentBody single;
  single.Append(input);
  // With one container nothing can be common. The list still holds the face from the call before,
  // so a size of 0 shows that it is emptied first.
  infra_->GetCommonPersistentCells(single, common);
  EXPECT_EQ(common.Size(), 0);
  KyrListPtrKyrPersistentEdge edges;
  EXPECT_THROW(infra_->GetAllJournalPEdgesInContainer(nullptr, edges), KyrTopOpInError);
  infra_->GetAllJournalPEdgesInContainer(output, edges);
  EXPECT_EQ(edges.Size(), 12);
}

// A user persistent edge of a container is one of its persistent edges, but no journal one.
TEST_F(KyrPersistentCellInfraTest, UserPersistentEdge_NotAJournalEdge) {
  KyrPersistentBody* output = MakeOutput(b_.BodyItf());
  // The edge of the second box that runs along x from (1,1,1) to (3,1,1). Finding it by its end
  // points does not depend on the order in which the box was built.
  auto* edge = static_cast<KyrEdge*>(CellOf(b_.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 1, 1))));
  ASSERT_NE(edge, nullptr);
  KyrPersistentEdge* user = infra_->CreateUserPersistentEdge(output, edge);
  ASSERT_NE(user, nullptr);
  KyrListPtrKyrEdge edges;
  edges.Append(edge);
  KyrListPtrKyrPersistentEdge ofEdge;
  infra_->GetListOfPersistentEdgesInContainer(edges, ofEdge, output);
  EXPECT_TRUE(ofEdge.Locate(user));
  KyrListPtrKyrPersistentEdge journal;
  infra_->GetAllJournalPEdgesInContainer(output, journal);
  // The box has 12 edges, each with a persistent edge from MakeOutput. The user one would be a
  // thirteenth, so both the count and the search are needed to show that it is left out and
  // replaces none.
  EXPECT_EQ(journal.Size(), 12);
  EXPECT_FALSE(journal.Locate(user));
  EXPECT_TRUE(NoOwedMemberMet());
}

// The children of an input face through the modeler journal that the history writes: typed only
// when some item carries an information.
TEST_F(KyrPersistentCellInfraTest, ChildrenWithTypes_UntypedWithoutInformation) {
  // The value 0 stands for "no information" in this loop and is turned into a null pointer at the
  // report; 9 is passed as it is.
  for (int information : {0, 9}) {
    SCOPED_TRACE(information);
    MakeInfra();
    KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
    KyrPersistentBody* output = MakeOutput(b_.BodyItf());
    KyrListPtrKyrPersistentCell parents;
    parents.Append(FaceOf(input, 1));
    infra_->ReportModification(parents, FaceOf(output, 1), information ? &information : nullptr);
    KyrListPtrKyrCell cells;
    cells.Append(FacesOf(FaceOf(input, 1), input)[1]);
    KyrListPtrKyrCell children;
    KyrRawCollint types;
    infra_->GetAllChildrenWithTypes(cells, input, output, children, types);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(children.Size(), 1);
    EXPECT_EQ(children[1], static_cast<KyrCell*>(FacesOf(FaceOf(output, 1), output)[1]));
    // When no item carries an information the types stay empty although a child was found. Code
    // that reads types in parallel with children has to check the size first.
    if (information) {
      ASSERT_EQ(types.Size(), 1);
      EXPECT_EQ(types[1], information);
    } else {
      EXPECT_EQ(types.Size(), 0);
    }
  }
}

// Each kind's forms of the two queries agree: the cells of some persistent edges, vertices and
// faces of a container, as lists and as tables, lead back to the same persistent cells; without a
// container there is no representation.
TEST_F(KyrPersistentCellInfraTest, KindForms_RoundTripThroughTheContainer) {
  ForgetOwedMembersMet();
  KyrPersistentBody* output = MakeOutput(b_.BodyItf());
  KyrListPtrKyrPersistentEdge allEdges;
  output->GetAllEdges(allEdges);
  KyrListPtrKyrPersistentVertex allVertices;
  output->GetAllVertices(allVertices);
  ASSERT_EQ(allEdges.Size(), 12);
  ASSERT_EQ(allVertices.Size(), 8);
  KyrListPtrKyrPersistentEdge pEdges;
  // Picked from the middle and the end of lists that count from 1, so that an error of one in an
  // index would show. Element 8 is the last vertex of the box.
  pEdges.Append(allEdges[2]);
  pEdges.Append(allEdges[7]);
  KyrListPtrKyrPersistentVertex pVertices;
  pVertices.Append(allVertices[3]);
  pVertices.Append(allVertices[8]);
  KyrListPtrKyrPersistentFace pFaces;
  pFaces.Append(FaceOf(output, 4));

  KyrListPtrKyrEdge edges;
  infra_->GetListOfPersistentEdgesRepresentation(output, pEdges, edges, nullptr);
  ASSERT_EQ(edges.Size(), 2);
  KyrListPtrKyrPersistentEdge edgesBack;
  infra_->GetListOfPersistentEdgesInContainer(edges, edgesBack, output);
  // Compared as whole lists: going from persistent edges to edges and back keeps the order. From
  // the table form only membership is checked, since a hash table promises no order.
  EXPECT_EQ(edgesBack, pEdges);
  KyrEdgeHashTable edgeTable(edges);
  KyrListPtrKyrPersistentEdge edgesFromTable;
  infra_->GetListOfPersistentEdgesInContainer(edgeTable, edgesFromTable, output);
  EXPECT_EQ(edgesFromTable.Size(), 2);
  for (KyrPersistentEdge* edge : pEdges) EXPECT_TRUE(edgesFromTable.Locate(edge));

  KyrListPtrKyrVertex vertices;
  infra_->GetListOfPersistentVerticesRepresentation(output, pVertices, vertices);
  ASSERT_EQ(vertices.Size(), 2);
  KyrListPtrKyrPersistentVertex verticesBack;
  infra_->GetListOfPersistentVerticesInContainer(vertices, verticesBack, output);
  EXPECT_EQ(verticesBack, pVertices);

  KyrFaceHashTable faceTable;
  infra_->GetListOfPersistentFacesRepresentation(output, pFaces, faceTable);
  ASSERT_EQ(faceTable.Size(), 1);
  // Tables are read from position 0, unlike the lists of this file, whose first element is 1.
  EXPECT_EQ(faceTable.Get(0), FacesOf(pFaces[1], output)[1]);
  KyrListPtrKyrPersistentFace facesBack;
  infra_->GetListOfPersistentFacesInContainer(faceTable, facesBack, output);
  EXPECT_EQ(facesBack, pFaces);
  EXPECT_TRUE(NoOwedMemberMet());

  // The three outputs still hold the results of the calls above. A sum of 0 shows that each form
  // empties its output before it finds that there is no container.
  infra_->GetListOfPersistentEdgesRepresentation(nullptr, pEdges, edges, nullptr);
  infra_->GetListOfPersistentVerticesRepresentation(nullptr, pVertices, vertices);
  infra_->GetListOfPersistentFacesRepresentation(nullptr, pFaces, faceTable);
  EXPECT_EQ(edges.Size() + vertices.Size() + faceTable.Size(), 0) << "emptied, none found";
}

// A persistent face of the input modified into a persistent face of the output: the plain
// representation of the input's face in the output reaches the modified face; with ancestors, the
// representation of the output's face in the input reaches its parent.
TEST_F(KyrPersistentCellInfraTest, Representations_WidenedThroughTheHistory) {
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentBody* output = MakeOutput(b_.BodyItf());
  KyrPersistentFace* parent = FaceOf(input, 1);
  KyrPersistentFace* child = FaceOf(output, 1);
  KyrPersistentFace* created = FaceOf(output, 2);
  KyrListPtrKyrPersistentCell parents;
  parents.Append(parent);
  // The history used below: the input's face 1 is modified into the output's face 1 and creates
  // the output's face 2. The parent has no view of its own in the output, so whatever is found
  // there was reached through one of these items.
  infra_->ReportModification(parents, child, nullptr);
  infra_->ReportCreation(parents, created, nullptr);
  KyrListPtrKyrPersistentFace of;
  of.Append(parent);
  struct Row {
    const char* label;
    KyrPersistentBody* container;
    bool creations, ancestors;
    std::vector<KyrFace*> expected;
  };
  KyrListPtrKyrPersistentFace ofChild;
  ofChild.Append(child);
  const KyrListPtrKyrFace childFaces = FacesOf(child, output);
  const KyrListPtrKyrFace createdFaces = FacesOf(created, output);
  const KyrListPtrKyrFace parentFaces = FacesOf(parent, input);
  // The plain form follows modifications only and gives the child's face. The form with creations
  // adds the created one, which makes two.
  const Row rows[] = {
      {"Plain", output, false, false, {childFaces[1]}},
      {"WithCreations", output, true, false, {childFaces[1], createdFaces[1]}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    KyrListPtrKyrFace out;
    if (row.creations)
      infra_->GetListOfPersistentFacesRepresentationByModificationAndCreation(row.container, of,
                                                                              out);
    else
      infra_->GetListOfPersistentFacesRepresentation(row.container, of, out);
    ASSERT_EQ(out.Size(), static_cast<int>(row.expected.size()));
    for (KyrFace* face : row.expected) EXPECT_TRUE(out.Locate(face));
  }
  KyrListPtrKyrFace ancestors;
  // Goes the other way: starting from the child, which has no view in the input, it climbs the
  // modification to the parent and gives the parent's face there.
  infra_->GetListOfPersistentFacesRepresentationByModificationAncestors(input, ofChild, ancestors);
  ASSERT_EQ(ancestors.Size(), 1);
  EXPECT_EQ(ancestors[1], parentFaces[1]);
  // The faces standing only for persistent faces created from the input face.
  KyrListPtrKyrFace images;
  KyrListPtrKyrFace given;
  given.Append(parentFaces[1]);
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  // Keeps only what was created from the given face, so the child's face, which comes from a
  // modification, must be left out although it has the same parent.
  infra_->GetCreatedImageFacesInContainer(given, inputs, output, images);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], createdFaces[1]);
  // The cell form with orientations.
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations;
  // The parent has no cell in the output, and this form too answers with the cell of its modified
  // child. The orientations come in parallel, one for each cell.
  infra_->GetCellsRepresentation(output, parent, cells, &orientations, nullptr);
  EXPECT_EQ(cells.Size(), 1);
  EXPECT_EQ(orientations.Size(), 1);
  KyrListPtrKyrCell none;
  infra_->GetCellsRepresentation(nullptr, parent, none, nullptr, nullptr);
  EXPECT_EQ(none.Size(), 0);
}

TEST_F(KyrPersistentCellInfraTest, Parents_WithAndWithoutInformation) {
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentBody* output = MakeOutput(b_.BodyItf());
  KyrListPtrKyrPersistentCell parents;
  parents.Append(FaceOf(input, 1));
  infra_->ReportModification(parents, FaceOf(output, 1), nullptr);
  int information = 9;
  infra_->ReportCreation(parents, FaceOf(output, 2), &information);
  KyrListPtrKyrPersistentCell out;
  int found = 0;
  infra_->GetParentPersistentCellsWithInfoAndGetInfo(FaceOf(output, 1), out, found);
  EXPECT_EQ(out.Size(), 0);
  // The modification was reported without information, so this query, which wants one, finds no
  // parent and answers -2. The plain query that follows does find the parent.
  EXPECT_EQ(found, -2);
  infra_->GetParentPersistentCells(FaceOf(output, 1), out);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], FaceOf(input, 1));
  infra_->GetParentPersistentCellsWithInfoAndGetInfo(FaceOf(output, 2), out, found);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(found, 9);
  // Created cells by information, shown in the output.
  KyrListPtrKyrCell cells;
  // Without a container the created persistent cells could not be shown as cells, and the call
  // raises an error and does not answer with an empty list.
  EXPECT_THROW(infra_->GetCreatedCellsByInfo(parents, nullptr, 9, cells), KyrTopOpInError);
  infra_->GetCreatedCellsByInfo(parents, output, 9, cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], static_cast<KyrCell*>(FacesOf(FaceOf(output, 2), output)[1]));
  // No creation carries the information 4. The list held one cell from the call before and must be
  // empty now.
  infra_->GetCreatedCellsByInfo(parents, output, 4, cells);
  EXPECT_EQ(cells.Size(), 0);
}

// The typed history members keep only the persistent cells of their kind among what the journal
// gives.
TEST_F(KyrPersistentCellInfraTest, TypedHistory_KeepsTheKindAsked) {
  infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentBody* output = MakeOutput(b_.BodyItf());
  KyrListPtrKyrPersistentEdge inputEdges;
  // A further persistent body of the first box, made by MakeOutput, which asks the factory for
  // persistent edges too. Its edge 1 is the parent of all four reports.
  MakeOutput(a_.BodyItf())->GetAllEdges(inputEdges);
  KyrListPtrKyrPersistentEdge outputEdges;
  output->GetAllEdges(outputEdges);
  ASSERT_GE(outputEdges.Size(), 2);
  KyrListPtrKyrPersistentCell parents;
  parents.Append(inputEdges[1]);
  infra_->ReportCreation(parents, outputEdges[1], nullptr);
  // A face created from an edge. Together with the face modified below it gives each typed query
  // one cell of the wrong kind to leave out.
  infra_->ReportCreation(parents, FaceOf(output, 1), nullptr);
  infra_->ReportModification(parents, outputEdges[2], nullptr);
  infra_->ReportModification(parents, FaceOf(output, 2), nullptr);
  KyrListPtrKyrPersistentEdge of;
  of.Append(inputEdges[1]);
  KyrListPtrKyrPersistentEdge created;
  // The reports here carry no information, and with INT_MIN they are found all the same, whereas a
  // query for a definite value, as in Reports_GoToTheJournalOfPersistentCells, selects by it.
  infra_->GetCreatedPersistentEdges(of, created, INT_MIN);
  ASSERT_EQ(created.Size(), 1);
  EXPECT_EQ(created[1], outputEdges[1]);
  KyrListPtrKyrPersistentEdge modified;
  infra_->GetModifiedPersistentEdges(of, modified);
  ASSERT_EQ(modified.Size(), 1);
  EXPECT_EQ(modified[1], outputEdges[2]);
  KyrListPtrKyrPersistentCell all;
  infra_->GetCreatedPersistentCells(parents, all, INT_MIN);
  EXPECT_EQ(all.Size(), 2) << "the cell form keeps every kind";
  infra_->GetCreatedPersistentCells(parents, all, INT_MIN);
  EXPECT_EQ(all.Size(), 2) << "the list form appends, then removes repeats";
  KyrListPtrKyrPersistentCell modifiedCells;
  infra_->GetAllModifiedCells(modifiedCells);
  // Covers the whole journal and not one parent: the modified edge and the modified face, but
  // neither of the two created cells.
  EXPECT_EQ(modifiedCells.Size(), 2);
  KyrListPtrKyrPersistentCell previous;
  infra_->GetParentModifiedPersistentCells(outputEdges[2], previous);
  ASSERT_EQ(previous.Size(), 1);
  EXPECT_EQ(previous[1], inputEdges[1]);
  KyrListPtrKyrEdge edges;
  infra_->GetListOfPersistentEdgesRepresentationByModificationAndCreation(output, of, edges);
  EXPECT_EQ(edges.Size(), 2) << "the created and the modified edge, no face";
}

// Setting a representation of several cells splits the persistent cell: its old cell in the
// container leaves it and one new persistent cell per cell (the given ones, then the old one when
// it is not among them) is reported as a modification of it.
TEST_F(KyrPersistentCellInfraTest, SetRepresentationFromList_SplitsThePersistentCell) {
  KyrCell* c0 = CellOf(solidB_.faces[0]);
  KyrCell* c1 = CellOf(solidB_.faces[1]);
  KyrCell* c2 = CellOf(solidB_.faces[2]);
  struct Row {
    const char* label;
    std::vector<KyrCell*> given, expected;
  };
  const Row rows[] = {
      {"NewCells", {c1, c2}, {c1, c2, c0}},
      {"OldCellAmongThem", {c1, c0}, {c1, c0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    MakeInfra();
    KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
    KyrPersistentBody* output = MakeOutput(b_.BodyItf());
    KyrPersistentFace* p = FaceOf(input, 1);
    KyrListPtrKyrCell start;
    start.Append(c0);
    KyrRawCollint one;
    one.Append(1);
    // Just one cell: the view is set, nothing is reported.
    infra_->SetRepresentationOfPersistentCellInContainerFromList(p, output, start, one, nullptr);
    EXPECT_EQ(RepOf(p, output).Size(), 1);
    EXPECT_EQ(infra_->GetPersistentCellsJournal()->GetItems().Size(), 0);
    KyrListPtrKyrCell given;
    KyrRawCollint orientations;
    for (KyrCell* cell : row.given) {
      given.Append(cell);
      orientations.Append(1);
    }
    // Two cells given at once start the split. Here p stands for c0 in the output before the call,
    // and that is the old cell the rows speak of.
    infra_->SetRepresentationOfPersistentCellInContainerFromList(p, output, given, orientations,
                                                                 nullptr);
    EXPECT_EQ(RepOf(p, output).Size(), 0) << "p keeps no cell in the container";
    EXPECT_EQ(RepOf(p, input).Size(), 1) << "its view elsewhere stays";
    KyrListPtrKyrPersistentCell modified;
    KyrListPtrKyrPersistentCell of;
    of.Append(p);
    infra_->GetModifiedPersistentCells(of, modified);
    ASSERT_EQ(modified.Size(), static_cast<int>(row.expected.size()));
    for (int i = 1; i <= modified.Size(); ++i) {
      const KyrListPtrKyrCell rep = RepOf(modified[i], output);
      ASSERT_EQ(rep.Size(), 1) << i;
      // The order matters as well: the new persistent cells are reported in the order of the given
      // cells, with the old one last when it had to be added. The list counts from 1 and the
      // vector from 0.
      EXPECT_EQ(rep[1], row.expected[static_cast<std::size_t>(i - 1)]) << i;
    }
  }
}

// Rematching a persistent body B whose body was changed: the input persistent body holds face a0,
// B held the result face b1 in a persistent face of its own; one item of the journal tells the
// change from a0 to b1.
struct RematchRow {
  const char* label;
  int type;          // type of the item, 0: no item
  int information;   // information of the item, 0: none
  bool oneToOne;     // a0's persistent face then stands for a1 in B
  int reports;       // orders in the journal of persistent cells
  int cellsDelta;    // persistent cells made less those deleted (B's own face of b1 is deleted)
};

void PrintTo(const RematchRow& row, std::ostream* os) { *os << row.label; }

class KyrPersistentCellInfraRematch : public KyrPersistentCellInfraTest,
                                      public ::testing::WithParamInterface<RematchRow> {};

TEST_P(KyrPersistentCellInfraRematch, ResultCellsGetTheirPersistentCellsFromTheItems) {
  const RematchRow& row = GetParam();
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentBody* body = MakeOutput(b_.BodyItf());
  KyrCell* a0 = CellOf(solidA_.faces[0]);
  // The result face of the item, a face of the second box. It is the face called b1 in the
  // description of the rows.
  KyrCell* a1 = CellOf(solidB_.faces[1]);
  KyrListPtrKyrCell one;
  one.Append(a0);
  KyrListPtrKyrPersistentCell inputFaces;
  infra_->GetListOfPersistentCellsInContainer(one, inputFaces, input);
  ASSERT_EQ(inputFaces.Size(), 1);
  // The persistent face of a0 in the input. Whether it takes over a1 in B or only becomes the
  // parent of a new persistent face is what the rows tell apart.
  KyrPersistentCell* p0 = inputFaces[1];
  KyrListPtrKyrCell ofA1;
  ofA1.Append(a1);
  KyrListPtrKyrPersistentCell holders;
  infra_->GetListOfPersistentCellsInContainer(ofA1, holders, body);
  ASSERT_EQ(holders.Size(), 1);
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject firsts;
  firsts.Append(a0);
  KyrListPtrKyrIOrxObject lasts;
  // An item of type 26, the deletion row, has no result objects, so its last list stays empty.
  if (row.type != 26) lasts.Append(a1);
  if (row.type) {
    KyrOrxJournalInfo* info = row.information ? new KyrOrxJournalInfo(row.information) : nullptr;
    journal.Report(row.type, firsts, lasts, info);
    // The test gives up its own reference after the report; from then on only the journal's use of
    // the information counts.
    if (info) info->Release();
  }
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  const int before = infra_->GetPersistentCellFactory().GetPersistentCells().Size();
  infra_->RematchPersistentCellsInPersistentBody(body, journal, inputs);
  EXPECT_EQ(infra_->GetPersistentCellsJournal()->GetItems().Size(), row.reports);
  // Counts the difference over the whole factory, so a persistent cell left behind without a view
  // would show here even when the views look right.
  EXPECT_EQ(infra_->GetPersistentCellFactory().GetPersistentCells().Size() - before,
            row.cellsDelta);
  const KyrListPtrKyrCell rep = RepOf(p0, body);
  // Both parts are needed: one cell only, and that cell is a1. In every row but the one-to-one one
  // p0 must not have taken the face in B.
  EXPECT_EQ(rep.Size() == 1 && rep[1] == a1, row.oneToOne);
  // Every expected result cell stands for a persistent cell of B.
  KyrListPtrKyrPersistentCell now;
  infra_->GetListOfPersistentCellsInContainer(ofA1, now, body);
  EXPECT_EQ(now.Size(), 1);
  EXPECT_THROW(infra_->RematchPersistentCellsInPersistentBody(nullptr, journal, inputs),
               KyrTopOpInError);
}

// A plain modification from one face to one face keeps the persistent face: p0 takes a1, B's own
// face goes, which gives -1, and nothing is reported. With an information, or for a creation or a
// subdivision, a new persistent face is made while B's own goes, so the difference is 0 and one
// item records the origin. Without an item, or with a deletion only, nothing is reported and the
// number of persistent cells is unchanged.
INSTANTIATE_TEST_SUITE_P(
    Items, KyrPersistentCellInfraRematch,
    ::testing::Values(RematchRow{"NoItem", 0, 0, false, 0, 0},
                      RematchRow{"DeletionOnly", 26, 0, false, 0, 0},
                      RematchRow{"OneToOneModification", 23, 0, true, 0, -1},
                      RematchRow{"ModificationWithInformation", 23, 5, false, 1, 0},
                      RematchRow{"Creation", 21, 0, false, 1, 0},
                      RematchRow{"Subdivision", 24, 0, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// A user persistent edge of the input is followed by the second pass: the edge created from its
// edge becomes a user persistent edge of B, kept on the infrastructure and created from it.
TEST_F(KyrPersistentCellInfraTest, Rematch_UserEdgeCreatesAUserEdgeOfTheBody) {
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentBody* body = MakeOutput(b_.BodyItf());
  auto* inEdge = static_cast<KyrEdge*>(CellOf(a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0))));
  auto* outEdge = static_cast<KyrEdge*>(CellOf(b_.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 1, 1))));
  KyrPersistentEdge* user = infra_->CreateUserPersistentEdge(input, inEdge);
  ASSERT_NE(user, nullptr);
  ASSERT_TRUE(infra_->HasUserPersistentEdges());
  // A second request for the same edge in the same container gives back the first user edge.
  // Otherwise the count of 2 below would already be reached before the rematch.
  EXPECT_EQ(infra_->CreateUserPersistentEdge(input, inEdge), user) << "made once";
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(inEdge);
  lasts.Append(outEdge);
  // The only link between the two edges. The rematch has to go from the input's edge to its user
  // persistent edge and carry that over to the result edge.
  journal.Report(KyrOrxJournal::Creation, firsts, lasts);
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  ForgetOwedMembersMet();
  infra_->RematchPersistentCellsInPersistentBody(body, journal, inputs);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(infra_->GetUserPersistentEdges().Size(), 2);
  // The user edges are kept in the order of their making, so element 1 is the one made on the
  // input and element 2 the one made by the rematch.
  KyrPersistentEdge* made = infra_->GetUserPersistentEdges()[2];
  KyrListPtrKyrCell one;
  one.Append(outEdge);
  EXPECT_EQ(RepOf(made, body), one);
  // The items that end in the new edge, which is how its origin can be read from the edge itself.
  // There must be one, a creation, with the input's user edge as its only parent.
  KyrListPtrKyrPersistentCellsJournalItem ending = made->GetPersistentJournalEndingItems();
  ASSERT_EQ(ending.Size(), 1);
  EXPECT_EQ(ending[1]->GetType(), KyrOrxJournal::Creation);
  KyrListPtrKyrPersistentCell parents;
  parents.Append(user);
  EXPECT_EQ(ending[1]->GetParents(), parents);
}

// A creation item whose result edge is no expected cell of B (an edge of a volume) and whose
// source holds no user persistent edge: the edge is cleaned out of B and nothing is made for it.
TEST_F(KyrPersistentCellInfraTest, Rematch_CreatedEdgeNotExpectedGetsNothing) {
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentBody* body = MakeOutput(b_.BodyItf());
  auto* inEdge = static_cast<KyrEdge*>(CellOf(a_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0))));
  auto* outEdge = static_cast<KyrEdge*>(CellOf(b_.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 1, 1))));
  const KyrCellHashTable* expected = body->GetExpectedCellsForReporting_NoDeleteHashTable(Context());
  // Checks the premise of the test: either there is no table or the edge is not in it. If the edge
  // were an expected cell the rematch would have to give it a persistent cell.
  ASSERT_TRUE(expected == nullptr || !expected->Locate(outEdge));
  KyrListPtrKyrCell one;
  one.Append(outEdge);
  KyrListPtrKyrPersistentCell before;
  infra_->GetListOfPersistentCellsInContainer(one, before, body);
  // Before the rematch the edge has exactly one persistent edge in B, made by MakeOutput. That is
  // the one whose disappearance is counted below.
  ASSERT_EQ(before.Size(), 1);
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(inEdge);
  lasts.Append(outEdge);
  journal.Report(KyrOrxJournal::Creation, firsts, lasts);
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  const int cells = infra_->GetPersistentCellFactory().GetPersistentCells().Size();
  infra_->RematchPersistentCellsInPersistentBody(body, journal, inputs);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrListPtrKyrPersistentCell after;
  infra_->GetListOfPersistentCellsInContainer(one, after, body);
  EXPECT_EQ(after.Size(), 0);
  EXPECT_EQ(infra_->GetPersistentCellFactory().GetPersistentCells().Size(), cells - 1)
      << "the edge's own persistent edge, left without view, is deleted";
  // No item and no user edge may be left: the creation of the modeler journal is not carried over
  // when its source has no user persistent edge.
  EXPECT_EQ(infra_->GetPersistentCellsJournal()->GetItems().Size(), 0);
  EXPECT_EQ(infra_->GetUserPersistentEdges().Size(), 0);
}

// Cleaning the only cell of a user persistent edge's only view: with a journal of persistent
// cells the edge is deleted and leaves the user list; without one it stays, without view.
TEST_F(KyrPersistentCellInfraTest, CleanCellRep_DeletesTheEmptiedCellOnlyWithAJournal) {
  auto* edge = static_cast<KyrEdge*>(CellOf(b_.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 1, 1))));
  for (const bool withJournal : {true, false}) {
    SCOPED_TRACE(withJournal);
    // A local infrastructure in place of the fixture's. Passing no configuration is what leaves it
    // without a journal of persistent cells.
    TestInfra infra(geoFactory_, withJournal ? configuration_ : nullptr, nullptr);
    ASSERT_EQ(infra.GetPersistentCellsJournal() != nullptr, withJournal);
    // With all flags false the persistent body is taken bare, so that the user edge made next is
    // the one whose only view will be cleaned.
    KyrPersistentBody* body = infra.GetPersistentCellFactory().CreatePersistentBodyHelper(
        infra.GetThreadContext(), b_.BodyItf(), false, false, false, false);
    ASSERT_NE(body, nullptr);
    KyrPersistentEdge* user = infra.CreateUserPersistentEdge(body, edge);
    ASSERT_NE(user, nullptr);
    ASSERT_EQ(infra.GetUserPersistentEdges().Size(), 1);
    // Taken after the user edge was made, so the difference of 1 with a journal is that edge.
    const int cells = infra.GetPersistentCellFactory().GetPersistentCells().Size();
    infra.CleanCellRepInContainer(user, edge, body);
    EXPECT_TRUE(NoOwedMemberMet());
    KyrListPtrKyrPersistentCell all = infra.GetPersistentCellFactory().GetPersistentCells();
    EXPECT_EQ(all.Size(), withJournal ? cells - 1 : cells);
    EXPECT_EQ(infra.GetUserPersistentEdges().Size(), withJournal ? 0 : 1);
    if (!withJournal) {
      // The edge is looked at only in the round where it still exists. In the other round it was
      // deleted, and the pointer must not be followed.
      EXPECT_TRUE(all.Locate(user));
      EXPECT_TRUE(user->IsEmpty());
    }
  }
}

struct InvertRow {
  const char* label;
  int newPCells;
  // The factor applied to the orientation read before the call: -1 when the inversion is carried
  // out, 1 when the call is without effect.
  int orientationAfter;
};

void PrintTo(const InvertRow& row, std::ostream* os) { *os << row.label; }

class KyrPersistentCellInfraInvert : public KyrPersistentCellInfraTest,
                                     public ::testing::WithParamInterface<InvertRow> {};

TEST_P(KyrPersistentCellInfraInvert, OnlyBeforeTheNewPersistentCells) {
  const InvertRow& row = GetParam();
  configuration_->SetOrxLevel("NewPCells", row.newPCells);
  MakeInfra();
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrPersistentFace* p = FaceOf(input, 1);
  KyrRawCollint before;
  RepOf(p, input, &before);
  ASSERT_EQ(before.Size(), 1);
  infra_->InvertRepresentationInContainer(p, input);
  // A null persistent cell is ignored. As the orientation is read only afterwards, the check also
  // shows that this call does not turn the view back.
  infra_->InvertRepresentationInContainer(nullptr, input);
  KyrRawCollint after;
  RepOf(p, input, &after);
  ASSERT_EQ(after.Size(), 1);
  // Compared with the value found before and not with a fixed sign, since the orientation of the
  // face in the box is of no concern here. With a start of 1, level zero gives -1 and the newest
  // level 1.
  EXPECT_EQ(after[1], row.orientationAfter * before[1]);
  EXPECT_FALSE(infra_->IsBorderEdge(nullptr, nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrPersistentCellInfraInvert,
    ::testing::Values(
        InvertRow{"LevelZeroInverts", KyrOrxVersionLevel_AllOperators_NewPersistentCells - 10, -1},
        InvertRow{"NewestKeeps", kKyrOrxCurrentVersionLevel, 1}),
    [](const auto& info) { return std::string(info.param.label); });

// The runs of an operator given through an interface object of either family.

struct ItfFamilyRow {
  // Also used as the name of the test instance, so it must consist of letters and digits only.
  const char* family;
  // A new interface object presenting `op`, which stays the test's.
  KyrOrxVirtualItf* (*make)(KyrTopOperator* op);
  // Takes the common base pointer and casts it down to the interface of the family without a
  // check, so it may only be given an object made by `make` of the same row.
  long (*run)(TestInfra& infra, KyrOrxVirtualItf* itf, const KyrListPtrKyrPersistentBody& inputs,
              KyrPersistentBody*& result, KyrtfoPersistentContext* context, bool rethrow);
};

void PrintTo(const ItfFamilyRow& row, std::ostream* os) { *os << row.family; }

// Lets each test run the same steps through both interface families. The families differ in how
// errors are asked back: the first takes a flag in RunTopOperator, the second has a method of its
// own, and `run` hides this behind one parameter.
const ItfFamilyRow kItfFamilies[] = {
    {"IOrx",
     [](KyrTopOperator* op) -> KyrOrxVirtualItf* {
       // Made so that it keeps the operator when it goes. The tests release both, the interface
       // object first and then the operator, and reuse the operator after an interface object has
       // been released.
       return new KyrIOrxTopOperatorImpl(op, KyrOrxItfDestrKeepInternal);
     },
     [](TestInfra& infra, KyrOrxVirtualItf* itf, const KyrListPtrKyrPersistentBody& inputs,
        KyrPersistentBody*& result, KyrtfoPersistentContext* context, bool rethrow) {
       return infra.RunTopOperator(static_cast<KyrIOrxTopOperator*>(itf), inputs, result, context,
                                   nullptr, true, rethrow, false);
     }},
    {"IPGM",
     [](KyrTopOperator* op) -> KyrOrxVirtualItf* {
       return new KyrIPGMTopOperatorImpl(op, KyrOrxItfDestrKeepInternal);
     },
     [](TestInfra& infra, KyrOrxVirtualItf* itf, const KyrListPtrKyrPersistentBody& inputs,
        KyrPersistentBody*& result, KyrtfoPersistentContext* context, bool rethrow) {
       auto* op = static_cast<KyrIPGMTopOperator*>(itf);
       return rethrow
                  ? infra.RunTopOperatorRethrowingError(op, inputs, result, context, nullptr, true,
                                                        false)
                  : infra.RunTopOperator(op, inputs, result, context, nullptr, true, false, false);
     }},
};

class KyrPersistentCellInfraItfRun : public KyrPersistentCellInfraTest,
                                     public ::testing::WithParamInterface<ItfFamilyRow> {};

// The duplication of the first box through the interface: the output persistent body of the
// copy keeps the persistent faces of the box, as the run of the operator itself does.
TEST_P(KyrPersistentCellInfraItfRun, OfABodyCopy_MakesTheOutputPersistentBody) {
  solidA_.lump->Completed(1, "Lump::Freeze()", nullptr);
  KyrPersistentBody* input = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
  KyrListPtrKyrPersistentBody inputs;
  inputs.Append(input);
  KyrListPtrKyrPersistentFace inputFaces;
  input->GetAllFaces(inputFaces);
  ASSERT_EQ(inputFaces.Size(), 6);
  KyrVqBody* result = KyrTestModel::Make(geoFactory_, &KyrVqBody::CreationOrx)->CastToBody();
  KyrOrxJournalList journal(configuration_);
  auto* copy = new KyrVqSmartBodyDuplicator(&geoFactory_, a_.Body(), result,
                                            KyrTopData(configuration_, &journal));
  KyrOrxVirtualItf* itf = GetParam().make(copy);
  // A non-null address that is never followed. The run must replace it, and the check against the
  // same address below makes sure that a real output was written.
  KyrPersistentBody* output = reinterpret_cast<KyrPersistentBody*>(this);
  ForgetOwedMembersMet();
  EXPECT_EQ(GetParam().run(*infra_, itf, inputs, output, nullptr, false), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(output, nullptr);
  ASSERT_NE(output, reinterpret_cast<KyrPersistentBody*>(this));
  EXPECT_NE(output, input);
  EXPECT_EQ(infra_->GetBodyKind(output), KyrPersistentCellInfra::BodyKind_Created);
  EXPECT_EQ(infra_->GetPersistentBodyFromBody(static_cast<KyrBody*>(result->GetInterface())),
            output);
  KyrListPtrKyrPersistentFace outputFaces;
  output->GetAllFaces(outputFaces);
  EXPECT_EQ(outputFaces.Size(), 6);
  for (KyrPersistentFace* face : inputFaces)
    EXPECT_TRUE(outputFaces.Locate(face)) << "each face of the box is followed into the copy";
  itf->Release();
  copy->Release();
}

// Without journal the operator is not run; its errors fail the run, are raised again on demand,
// and an interruption is recorded in the persistent context.
TEST_P(KyrPersistentCellInfraItfRun, JournalAndErrors_AsTheOperatorRunHandlesThem) {
  KyrListPtrKyrPersistentBody inputs;
  KyrPersistentBody* result = reinterpret_cast<KyrPersistentBody*>(this);
  InfraOperator* op = MakeOperator();
  KyrOrxVirtualItf* itf = GetParam().make(op);
  op->SetJournal(nullptr);
  op->Ext()->result = b_.BodyItf();
  EXPECT_EQ(GetParam().run(*infra_, itf, inputs, result, nullptr, false), kFail);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(op->Ext()->runs, 0) << "an operator without journal is not run";

  // The refused run left the operator usable. The journal is put back and the same interface
  // object is run again, so each further step changes one condition only.
  op->SetJournal(journal_);
  op->Ext()->result = nullptr;
  op->Ext()->raise = "TopOpInSomething_ERR_1";
  EXPECT_EQ(GetParam().run(*infra_, itf, inputs, result, nullptr, false), kFail);
  // The operator now ran, in contrast to the count of 0 above, although the caller sees the same
  // kFail in both cases.
  EXPECT_EQ(op->Ext()->runs, 1);
  EXPECT_THROW(GetParam().run(*infra_, itf, inputs, result, nullptr, true), KyrError);
  EXPECT_EQ(result, nullptr);

  KyrtfoPersistentContext context(&geoFactory_, nullptr, configuration_, 0);
  op->Ext()->raise = "MathInteruptedOperator_ERR_110";
  EXPECT_EQ(GetParam().run(*infra_, itf, inputs, result, &context, false), kFail);
  EXPECT_EQ(context.GetInterruptionRequested(0), 1) << "the interruption is recorded";

  // A run that gives no result body fails.
  op->Ext()->raise = nullptr;
  // No context is passed here, so the interruption recorded above does not stop this run. The
  // operator answers 0 without a result body and the run still fails, unlike the form that takes
  // the operator itself, where the newest level makes this a success.
  EXPECT_EQ(GetParam().run(*infra_, itf, inputs, result, nullptr, false), kFail);
  EXPECT_EQ(result, nullptr);
  itf->Release();
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(Families, KyrPersistentCellInfraItfRun, ::testing::ValuesIn(kItfFamilies),
                         [](const auto& info) { return std::string(info.param.family); });

TEST_F(KyrPersistentCellInfraTest, Run_NullFirstFamilyInterfaceFailsWithoutRaising) {
  KyrListPtrKyrPersistentBody inputs;
  KyrPersistentBody* result = reinterpret_cast<KyrPersistentBody*>(this);
  // The cast chooses the overload of the first family. Its null is answered with a status and a
  // cleared result, where the second family raises an error.
  EXPECT_EQ(infra_->RunTopOperator(static_cast<KyrIOrxTopOperator*>(nullptr), inputs, result,
                                   nullptr, nullptr, true, false, false),
            kFail);
  EXPECT_EQ(result, nullptr);
}

// The run lines of the face-editing trace: each form of the run writes the start and the end
// of the operator it runs, one depth below the followed first operator.
TEST_F(KyrPersistentCellInfraTest, Run_EveryFormTracesTheStartAndEndOfItsOperator) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  // Settings read once are forgotten before the trace is switched on, so that a value remembered
  // from an earlier test cannot hide it. They are forgotten again at the end for the tests that
  // follow.
  KyrReadOnceHooks::ForgetAll();
  SetTFOTraceRunResult(1);
  InfraOperator* op = MakeOperator();
  auto* ext = new kyr_test_trace::IdleAdvanced(&geoFactory_, a_.BodyItf(), configuration_);
  auto* first = new kyr_test_trace::NamedOperator(
      &geoFactory_, KyrTopData(configuration_, journal_), ext, "FirstOpe");
  // Opens the following of the first operator at depth 1. The runs below must then appear at depth
  // 2. The same call after the loop ends the following and writes the closing line at depth 1.
  TFOTraceFollowRunOfFirstOperator(ext, 1);
  KyrListPtrKyrPersistentBody inputs;
  KyrPersistentBody* result = nullptr;
  infra_->RunTopOperator(op, inputs, result, nullptr, nullptr, true, false, false, false);
  for (const ItfFamilyRow& row : kItfFamilies) {
    KyrOrxVirtualItf* itf = row.make(op);
    row.run(*infra_, itf, inputs, result, nullptr, false);
    // Only the interface object is released; the operator is the same in all three runs and is
    // released at the end of the test.
    itf->Release();
  }
  TFOTraceFollowRunOfFirstOperator(ext, 1);
  // The text is copied while the output is still redirected. The trace and the redirection are
  // then undone before any check, so that a failure message goes to the real output.
  const std::string out = KyrOrxOutput::GetOut().GetText();
  SetTFOTraceRunResult(0);
  TFOTraceRestoreOrxoutForNoSpam();
  KyrReadOnceHooks::ForgetAll();
  KyrOrxOutput::RedirectStandardToStrings(false);
  auto count = [&out](const std::string& text) {
    int n = 0;
    // Each search starts one character after the last hit, and npos ends the loop, so a text that
    // does not occur gives 0.
    for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
  };
  // One run through the operator form and one through each of the two interface families make
  // three starts.
  EXPECT_EQ(count("TFOTRACE : 2 : Run  : --InfraOperator\n"), 3) << out;
  // The operator has no result body, so its run may close as Ok or as Ko depending on the form.
  // Only the sum matters: each start must have its end.
  EXPECT_EQ(count("TFOTRACE : 2 : Ok   : --InfraOperator") +
                count("TFOTRACE : 2 : Ko   : --InfraOperator"),
            3)
      << out;
  EXPECT_EQ(count("TFOTRACE : 1 : Ok   : FirstOpe"), 1) << "the depth is back at one: " << out;
  first->Release();
  op->Release();
}

// A member met not yet built is no failure of the operator: no form of the run discards it.
class OwedRunExt : public KyrExtTopOperator {
 public:
  int RunOperator() override { KYR_NOT_YET_BUILT("KyrTestOwedRun::RunOperator"); }
};

class OwedRunOperator : public KyrTopOperator {
 public:
  OwedRunOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, new OwedRunExt(), "OwedRun") {}
};

// Ordinary errors of an operator are turned into kFail in these forms, as the tests above show.
// This error must get out even though the caller did not ask for errors, or else a gap in the
// program would look like an operator that failed.
TEST_F(KyrPersistentCellInfraTest, Run_AMemberNotYetBuiltPassesThroughEveryForm) {
  if (!journal_) journal_ = new KyrOrxJournalList(configuration_);
  auto* op = new OwedRunOperator(&geoFactory_, KyrTopData(configuration_, journal_));
  KyrListPtrKyrPersistentBody inputs;
  KyrPersistentBody* result = nullptr;
  // Whether `work` ends in the not-yet-built error (not flushed, not turned into a status).
  auto passesOn = [](const std::function<void()>& work) {
    // Gives true only for the not-yet-built error. Another KyrError gives false, and so does work
    // that ends normally, which is what would happen if a form turned the error into a status.
    try {
      work();
    } catch (KyrError& error) {
      return KyrTopObjInternalError::IsNotYetBuilt(error);
    }
    return false;
  };
  EXPECT_TRUE(passesOn([&] {
    infra_->RunTopOperator(op, inputs, result, nullptr, nullptr, true, false, false, false);
  })) << "operator form";
  for (const ItfFamilyRow& row : kItfFamilies) {
    KyrOrxVirtualItf* itf = row.make(op);
    EXPECT_TRUE(passesOn([&] { row.run(*infra_, itf, inputs, result, nullptr, false); }))
        << row.family;
    itf->Release();
  }
  // This test meets such a member on purpose. The record is cleared so that the meeting is not
  // counted against a later check.
  ForgetOwedMembersMet();
  op->Release();
}

}  // namespace
