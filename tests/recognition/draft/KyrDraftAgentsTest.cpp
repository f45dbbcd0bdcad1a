// The draft agents: identity, options, records, dumps, piece operations and the runs that a
// cell-manifolds manager makes of them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftAdvancedRecognizer.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldCreator.h"
#include "KyrDraftManifoldCreatorInfraContext.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrMathPlane.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "recognition/KyrTestAgentPtr.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

namespace {

// Tests compare with this exact value, not just with nonzero, because several functions here also
// return 1 when there was nothing to do. A change from 1 to this failure, or back, therefore shows
// up.
constexpr long kFailure = static_cast<long>(0x80004005L);

std::vector<uint8_t> Bytes(KyrOrxStream& out) { return out.GetImpl()->TakeBytes(); }

using AgentPtr = KyrTestAgentPtr;

// Base fixture for agents that run under a manager. It holds one manager at a time, and the agent
// passed to ManageCube is used through a raw pointer that the tests never delete. Tests that need
// no body leave manager_ empty.
class KyrDraftAgentsTest : public ::testing::Test {
 protected:
  // The marker record and the null-report counter are reached through free and static functions,
  // so they outlive a test. Both are cleared first, or a count left by an earlier test would spoil
  // checks such as Count() == 0.
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    // The manager was built with the raw configuration pointer, so it is destroyed before that
    // pointer is released. The marker check comes last so that it also covers what is met while
    // the manager and its agent are torn down.
    manager_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // A manager on the closed unit cube with its live body made, holding `agent`.
  KyrCellManifoldsManagerImpl* ManageCube(KyrDeclarativeManifoldAgent* agent) {
    // The cube has to exist before the manager, which is built on the body taken from brep_. A
    // test that calls this in a loop resets manager_ first, so that the old manager is gone before
    // the next cube is made.
    solid_ = brep_.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    // EXPECT is used here, not ASSERT, because the fatal googletest macros can only be used in
    // functions returning void. A failure is recorded, but the set-up carries on.
    EXPECT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    KyrCellManifoldsManagerImpl* impl = manager_->GetCMManagerImpl();
    // AddAgent gets a local copy of the pointer, so the caller's own pointer stays usable for
    // driving the agent after the hand-over.
    KyrDeclarativeManifoldAgent* held = agent;
    EXPECT_EQ(impl->AddAgent(held), 0);
    return impl;
  }

  // The order of declaration matters: brep_ is initialised from factory_, so factory_ has to be
  // constructed before it. It is also destroyed after brep_, solid_ and manager_.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
};

// Creates each agent from its numeric id and checks the attribute definition of its class, then
// checks the casts and priorities on agents built directly.
TEST_F(KyrDraftAgentsTest, Identity_IdsNamesParentsAndCasts) {
  struct Row {
    int id;
    const char* name;
    const KyrOrxAttributeDef* parent;
  };
  const KyrOrxAttributeDef* agentDef = KyrDeclarativeManifoldAgent::GetAttributeDef();
  // The advanced recognizer has the plain recognizer's definition as its parent, while the other
  // three hang directly under the general agent definition. This mirrors the casts below, where an
  // advanced recognizer also answers as a draft recognizer.
  const Row rows[] = {
      {28, "KyrDraftRecognizer", agentDef},
      {29, "KyrDraftAdvancedRecognizer", KyrDraftRecognizer::GetAttributeDef()},
      {31, "KyrDraftManifoldCreator", agentDef},
      {32, "KyrDraftManifoldCreatorInfraContext", agentDef},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AgentPtr agent(KyrDeclarativeManifoldAgent::CreateAgentFromId(row.id));
    ASSERT_NE(agent, nullptr);
    const KyrOrxAttributeDef* def = nullptr;
    // GetAttributeDef is static, so the pointer's declared type picks the definition. The advanced
    // class must be tried before its base: a KyrDraftAdvancedRecognizer also passes the cast to
    // KyrDraftRecognizer, and would then yield the name "KyrDraftRecognizer" and fail row 29.
    if (auto* a = dynamic_cast<KyrDraftAdvancedRecognizer*>(agent.get()))
      def = a->GetAttributeDef();
    else if (auto* r = dynamic_cast<KyrDraftRecognizer*>(agent.get()))
      def = r->GetAttributeDef();
    else if (auto* c = dynamic_cast<KyrDraftManifoldCreator*>(agent.get()))
      def = c->GetAttributeDef();
    else if (auto* i = dynamic_cast<KyrDraftManifoldCreatorInfraContext*>(agent.get()))
      def = i->GetAttributeDef();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->name, row.name);
    EXPECT_EQ(def->domain, "Orx_DRep_Agent");
    // Parents are compared by address, so a class has to return the same definition object each
    // time it is asked.
    EXPECT_EQ(def->parent, row.parent);
    EXPECT_NE(agent->GetAsRibbonManifoldCreatorBase(), nullptr);
  }
  KyrDraftRecognizer recognizer;
  KyrDraftAdvancedRecognizer advanced;
  KyrDraftManifoldCreator creator;
  KyrDraftManifoldCreatorInfraContext infra;
  EXPECT_EQ(recognizer.GetAsDraftRecognizer(), &recognizer);
  EXPECT_EQ(advanced.GetAsDraftRecognizer(), &advanced);
  // The typed getters answer null for an agent of another kind, which makes them usable as a type
  // test without dynamic_cast.
  EXPECT_EQ(creator.GetAsDraftRecognizer(), nullptr);
  EXPECT_EQ(infra.GetAsDraftManifoldCreatorInfraContext(), &infra);
  EXPECT_EQ(recognizer.GetAsDraftManifoldCreatorInfraContext(), nullptr);
  EXPECT_TRUE(recognizer.IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  EXPECT_FALSE(creator.IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  EXPECT_TRUE(infra.IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  // The two creators have fixed priorities that need no configuration, 7 for the plain creator and
  // 6 for the infra-context one. The recognizers' priority depends on the version level and is
  // tested separately.
  EXPECT_EQ(creator.GetPriority(), 7);
  EXPECT_EQ(infra.GetPriority(), 6);
  KyrListPtrKyrCell cells;
  EXPECT_TRUE(recognizer.GetAdmissibleCells(cells));
}

TEST_F(KyrDraftAgentsTest, Priority_ChangesExactlyAtTheSharedSorterLevel) {
  KyrDraftRecognizer recognizer;
  KyrDraftAdvancedRecognizer advanced;
  const int level = KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter;
  // Checks both sides of the switch: one level below it the priority is still 8, at the level
  // itself it is 10. Both pairs must deduce to the same type, pair of int and int, or the braced
  // list would not compile.
  for (auto [at, expected] : {std::pair{level - 1, 8}, std::pair{level, 10}}) {
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration(at);
    EXPECT_EQ(recognizer.GetPriorityWithConfig(configuration), expected) << at;
    EXPECT_EQ(advanced.GetPriorityWithConfig(configuration), expected) << at;
    configuration->Release();
  }
}

// Clone carries over the type, angle and pulling direction that belong to the creator, but not the
// angle limits held by the base class. Code that clones a creator has to set the limits again if
// it needs them.
TEST_F(KyrDraftAgentsTest, CreatorCloneKeepsItsDraftValuesAndDefaultsToZ) {
  KyrDraftManifoldCreator plain;
  EXPECT_EQ(plain.GetPullingDir(), KyrMathDirection(0, 0, 1));
  EXPECT_EQ(plain.GetDraftType(), KyrLiveTypeDraftNeutral);
  EXPECT_EQ(plain.GetAngle(), 0.0);
  KyrDraftManifoldCreator creator(KyrLiveTypeDraftReflectFitted, 0.2, KyrMathDirection(1, 0, 0));
  creator.SetMaximumAngle(0.5);
  AgentPtr clone(creator.Clone());
  auto* copy = dynamic_cast<KyrDraftManifoldCreator*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetDraftType(), KyrLiveTypeDraftReflectFitted);
  EXPECT_EQ(copy->GetAngle(), 0.2);
  EXPECT_EQ(copy->GetPullingDir(), KyrMathDirection(1, 0, 0));
  double angle = 0.0;
  EXPECT_FALSE(copy->HasMaximumAngle(angle)) << "the options of the base are not copied";

  KyrDraftRecognizer recognizer;
  AgentPtr other(recognizer.Clone());
  EXPECT_NE(dynamic_cast<KyrDraftRecognizer*>(other.get()), nullptr);
  // The original is a temporary that is destroyed at the end of this statement, so the clone must
  // not depend on it.
  AgentPtr advanced(KyrDraftAdvancedRecognizer().Clone());
  EXPECT_NE(dynamic_cast<KyrDraftAdvancedRecognizer*>(advanced.get()), nullptr);
}

// Follows one agent as sources of limits are added. The declarative context wins over the
// recognizer context, which wins over the agent's own values: the maximum reads 0.3, then 0.4,
// then 0.6.
TEST_F(KyrDraftAgentsTest, Options_DraftAnglesResolveFromTheContextsFirst) {
  KyrDraftRecognizer agent;
  // A value that no limit below uses. It is still -1.0 after the four failed queries, which shows
  // that a query answering false leaves its argument untouched.
  double value = -1.0;
  EXPECT_FALSE(agent.HasDraftMinAngle(value));
  EXPECT_FALSE(agent.HasDraftMaxAngle(value));
  EXPECT_FALSE(agent.HasNeutralMaxAngle(value));
  EXPECT_FALSE(agent.HasFilletMinRadius(value));
  EXPECT_EQ(value, -1.0);

  agent.SetMinimumAngle(0.1);
  agent.SetMinimumAngle(0.15);  // overwritten
  agent.SetMaximumAngle(0.3);
  ASSERT_TRUE(agent.HasDraftMinAngle(value));
  EXPECT_EQ(value, 0.15);
  ASSERT_TRUE(agent.HasDraftMaxAngle(value));
  EXPECT_EQ(value, 0.3);

  KyrRecognizerParams params(configuration_, &factory_);
  params.GetBounds().Set(KyrRecognitionBounds::kDraftAngleMax, 0.4);
  auto* recognition = new KyrRecognizerContext(configuration_, params);
  agent.SetRecognizerContext(recognition);
  ASSERT_TRUE(agent.HasDraftMaxAngle(value));
  EXPECT_EQ(value, 0.4);
  // Once a recognizer context is set, the lookup does not fall back to the agent's own values: the
  // minimum of 0.15 set above is hidden, although the context has no minimum to offer.
  EXPECT_FALSE(agent.HasDraftMinAngle(value)) << "the recognizer context holds no minimum";

  KyrDeclarativeContext* declarative =
      KyrDeclarativeContext::KyrCreateDeclarativeContext(0, configuration_, &factory_);
  declarative->SetBound(KyrRecognitionBounds::kDraftAngleMin, 0.01);
  declarative->SetBound(KyrRecognitionBounds::kDraftAngleMax, 0.6);
  declarative->SetBound(KyrRecognitionBounds::kDraftNeutralAngleMax, 0.05);
  agent.SetDeclarativeContext(declarative);
  // Gives up the reference from creation. The queries below still read the context through the
  // agent, so the agent must keep it alive by itself.
  declarative->Release();
  ASSERT_TRUE(agent.HasDraftMinAngle(value));
  EXPECT_EQ(value, 0.01);
  ASSERT_TRUE(agent.HasDraftMaxAngle(value));
  EXPECT_EQ(value, 0.6);
  ASSERT_TRUE(agent.HasNeutralMaxAngle(value));
  EXPECT_EQ(value, 0.05);
  // HasMinimumAngle reads the agent's own value and ignores the contexts, while HasDraftMinAngle
  // resolves through them. At this point the two give 0.15 and 0.01 for the same agent.
  ASSERT_TRUE(agent.HasMinimumAngle(value));
  EXPECT_EQ(value, 0.15) << "the agent's own value stays";

  agent.SetAllowRemoteNeutral(true);
  EXPECT_TRUE(agent.HasAllowRemoteNeutralSet());
}

// A negative angle has to survive the record with its sign, and an unset minimum has to come back
// as unset, not as zero. The null-report count shows that reading met nothing unexpected.
TEST_F(KyrDraftAgentsTest, Record_RoundTripsTheAnglesAndTheCreatorsDraft) {
  KyrDraftManifoldCreator creator(KyrLiveTypeDraftReflect, -0.25, KyrMathDirection(0, 1, 0));
  creator.SetMaximumAngle(0.7);
  AgentPtr read = KyrTestStreamedBack(&creator);
  ASSERT_NE(read, nullptr);
  auto* copy = dynamic_cast<KyrDraftManifoldCreator*>(read.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetDraftType(), KyrLiveTypeDraftReflect);
  EXPECT_EQ(copy->GetAngle(), -0.25);
  EXPECT_EQ(copy->GetPullingDir(), KyrMathDirection(0, 1, 0));
  double angle = 0.0;
  EXPECT_FALSE(copy->HasMinimumAngle(angle));
  ASSERT_TRUE(copy->HasMaximumAngle(angle));
  EXPECT_EQ(angle, 0.7);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Writes the record by hand in three versions and reads it with a plain recognizer, so the field
// order below is the format itself. Changing the reader without keeping these versions readable
// breaks existing records.
TEST_F(KyrDraftAgentsTest, Record_VersionsOfTheBaseRecord) {
  struct Row {
    const char* name;
    short version;
    bool writeMinimum;
    long nullReports;
    bool expectMinimum;
  };
  const Row rows[] = {
      {"version 1 carries only the maximum", 1, false, 0, false},
      {"version 2 carries both", 2, true, 0, true},
      {"version 3 is reported and read as 2", 3, true, 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    out.WriteShort(row.version, "iVersion");
    // This second version number belongs to the nested agent frame and does not vary with the row.
    // The draft record's own version comes before it.
    out.WriteShort(4, "iVersion");
    out.WriteBoolean(false, "HasDeclarativeContext");
    out.WriteBoolean(false, "HasRecognizerContext");
    out.WriteShort(-1, "DeclarativeApplication");
    // In version 1 the minimum's flag is absent altogether, which differs from a flag written as
    // false. Writing it there would make the reader take it for the maximum's flag and shift the
    // fields after it.
    if (row.writeMinimum) {
      out.WriteBoolean(true, "HasMinimumAngle");
      out.WriteDouble(0.02, "MinimumAngle");
    }
    out.WriteBoolean(true, "HasMaximumAngle");
    out.WriteDouble(0.9, "MaximumAngle");
    std::vector<uint8_t> bytes = Bytes(out);
    KyrOrxStream in;
    // Reading is given a raw pointer and a length, so bytes is kept in this scope until the checks
    // are done.
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    KyrDraftRecognizer agent;
    agent.UnStream(in, nullptr, nullptr);
    // The position at the end of the data shows that the reader consumed exactly the fields of
    // that version. A field too many or too few would leave it elsewhere or disturb the values.
    EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size());
    double angle = 0.0;
    EXPECT_EQ(agent.HasMinimumAngle(angle), row.expectMinimum);
    ASSERT_TRUE(agent.HasMaximumAngle(angle));
    EXPECT_EQ(angle, 0.9);
    // An unknown newer version is not refused: version 3 gives one null report and is then read
    // with the layout of version 2, so both angles still arrive.
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports);
  }
}

TEST_F(KyrDraftAgentsTest, Dumps) {
  KyrDraftManifoldCreator creator(KyrLiveTypeDraftReflect, 0.5, KyrMathDirection(0, 0, 1));
  KyrOrxOutput out;
  creator.Dump(out);
  EXPECT_EQ(out.GetText(),
            " KyrDraftManifoldCreator : Type = 1, Angle = 0.5, PullingDir = (0, 0, 1)\n");
  KyrDraftRecognizer recognizer;
  recognizer.SetMinimumAngle(0.25);
  KyrOrxOutput base;
  recognizer.Dump(base);
  EXPECT_NE(base.GetText().find("     - MinimumAngle: 0.25\n"), std::string::npos);
  // A limit that is not set is left out of the dump entirely; no default value is printed for it.
  EXPECT_EQ(base.GetText().find("MaximumAngle"), std::string::npos);

  KyrOrxOutput report;
  KyrDraftRecognizer::ReportCreatedManifolds(KyrListPtrKyrDeclarativeManifold(), report);
  EXPECT_NE(report.GetText().find("NO DRAFT MANIFOLDS CREATED"), std::string::npos);
}

TEST_F(KyrDraftAgentsTest, CreationFunctionsMakeTheAgents) {
  AgentPtr recognizer(KyrCreateDraftRecognizer());
  AgentPtr advanced(KyrCreateDraftAdvancedRecognizer());
  KyrRecognizerParams params(configuration_, &factory_);
  params.GetBounds().Set(KyrRecognitionBounds::kDraftAngleMin, 0.03);
  KyrRecognizerContext context(configuration_, params);
  AgentPtr withContext(KyrCreateDraftAdvancedRecognizer(context));
  EXPECT_NE(dynamic_cast<KyrDraftRecognizer*>(recognizer.get()), nullptr);
  // The cast to the base type in the line above succeeds for an advanced recognizer too, so this
  // second cast is what proves that the plain function makes a plain one.
  EXPECT_EQ(dynamic_cast<KyrDraftAdvancedRecognizer*>(recognizer.get()), nullptr);
  EXPECT_NE(dynamic_cast<KyrDraftAdvancedRecognizer*>(advanced.get()), nullptr);
  auto* agent = dynamic_cast<KyrDraftAdvancedRecognizer*>(withContext.get());
  ASSERT_NE(agent, nullptr);
  ASSERT_NE(agent->GetRecognizerContext(), nullptr);
  // The context passed in is a local object of the test. Since the agent works on a different
  // object, its life does not depend on the caller's, and the bound of 0.03 is still found through
  // it.
  EXPECT_NE(agent->GetRecognizerContext(), &context) << "the agent holds its own copy";
  double value = 0.0;
  ASSERT_TRUE(agent->HasDraftMinAngle(value));
  EXPECT_EQ(value, 0.03);
}

// Without a manager these agents have no bodies to work on. The three entry points must then
// return the failure code, and the list of created manifolds must stay empty.
TEST_F(KyrDraftAgentsTest, Runs_WithoutManagerOrBodiesFail) {
  KyrDraftRecognizer recognizer;
  KyrDraftManifoldCreator creator;
  KyrListPtrKyrFace faces;
  KyrListPtrKyrDRepSeed seeds;
  KyrListPtrKyrDeclarativeManifold created;
  EXPECT_EQ(recognizer.CreateImageManifolds(), kFailure);
  EXPECT_EQ(recognizer.SortFacesImplementation(faces, seeds), kFailure);
  EXPECT_EQ(recognizer.CreateRibbonManifolds(created, seeds), kFailure);
  EXPECT_EQ(created.Size(), 0);
}

TEST_F(KyrDraftAgentsTest, Runs_CreatorOnACubeSortsPlanarFacesAndCreatesNoDraft) {
  auto* creator =
      new KyrDraftManifoldCreator(KyrLiveTypeDraftNeutral, 0.1, KyrMathDirection(0, 0, 1));
  ManageCube(creator);
  // The run also has to succeed when it creates no draft. The table of planar faces checked below
  // is filled during this call, so the queries only make sense after it.
  EXPECT_EQ(creator->CreateImageManifolds(), 0);
  EXPECT_EQ(creator->GetNonPlanarNeutralFacesMode(), 2);
  EXPECT_EQ(creator->GetRequireCompleteDraftSkins(), 1);
  EXPECT_EQ(creator->GetAllowIncompleteDraftSkins(), 0);
  // A positive index means the face is in the planar table. The origins and normals have six
  // entries, one per cube face.
  for (KyrVqFace* face : solid_.faces)
    EXPECT_GT(creator->GetPlanarFaceIndex(static_cast<KyrFace*>(face->GetInterface())), 0);
  EXPECT_EQ(creator->GetPlanarFaceOrigins().Size(), 6);
  EXPECT_EQ(creator->GetPlanarFaceNormals().Size(), 6);
}

TEST_F(KyrDraftAgentsTest, Runs_RecognizersOnACubeRunToTheEndWithoutDraft) {
  for (bool advanced : {false, true}) {
    SCOPED_TRACE(advanced ? "advanced recognizer" : "recognizer");
    // The manager of the previous turn is dropped before ManageCube makes a new cube in the same
    // brep_.
    manager_.reset();
    KyrDraftRecognizer* recognizer =
        advanced ? new KyrDraftAdvancedRecognizer : new KyrDraftRecognizer;
    ManageCube(recognizer);
    // The redirection has to be on before the run, and the text is copied before it is switched
    // off again. The assertions then work on the copy.
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(recognizer->CreateImageManifolds(), 0);
    const std::string trace = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_NE(trace.find("***Draft manifolds with remote neutral faces: BEGIN***"),
              std::string::npos)
        << "the reconvergence ran";
    KyrListPtrKyrDeclarativeManifold drafts;
    // The cube has only right angles and no direction is given, so a successful run yields no
    // draft manifold.
    recognizer->GetAllSharedDeclarativeManifolds(drafts);
    EXPECT_EQ(drafts.Size(), 0);
  }
}

// A recognizer that records the faces its recognition is given, in order, and stops the run
// there with a result of its own.
KyrListPtrKyrFace recordedFaces;
// Any value other than 0 and kFailure would do. Getting 7 back from CreateImageManifolds proves
// that the run reached the override and passed its result on unchanged.
constexpr long kRecordedStop = 7;
class RecordingRecognizer : public KyrDraftRecognizer {
 public:
  long RecognizeDraftPieces(KyrBody*, KyrListPtrKyrFace& faces, KyrDRepSeedsContainer&) override {
    // The faces are copied because the list belongs to the run and is only lent for this call. The
    // copy is global, so it can be read after the run has stopped.
    recordedFaces = faces;
    return kRecordedStop;
  }
};

// The cell manifolds the recognizer works on are taken in reverse order: with its own cell
// manifolds first in its list, the first comes last to the recognition and the second just
// before it; a lone one is unchanged. The recognition's failure is the run's result.
TEST_F(KyrDraftAgentsTest, Runs_RecognizerTakesItsCellManifoldsInReverseOrder) {
  // One, two and three manifolds cover the cases of a reversal: nothing to move, a swap, and a
  // middle entry that stays where it is.
  for (int count : {1, 2, 3}) {
    SCOPED_TRACE(count);
    manager_.reset();
    auto* recognizer = new RecordingRecognizer;
    ManageCube(recognizer);
    KyrLiveBody* live = KyrLiveBody::GetLiveBody(brep_.BodyItf());
    ASSERT_NE(live, nullptr);
    KyrListPtrKyrCellManifold own;
    KyrListPtrKyrFace ownFaces;
    for (int i = 0; i < count; ++i) {
      // solid_.faces counts from 0 while the Kyr lists count from 1, so the face with index i ends
      // up as ownFaces[i + 1].
      auto* face = static_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
      KyrListPtrKyrCell cells;
      cells.Append(face);
      KyrCellManifold* manifold = live->CreateCellManifold(cells);
      ASSERT_NE(manifold, nullptr);
      own.Append(manifold);
      ownFaces.Append(face);
    }
    // The manifolds must be registered before the run, which takes them as the recognizer's own
    // and puts them first in its list.
    recognizer->AddCreatedCellManifold(own);
    // The recording is global and still holds the faces of the previous turn. It is emptied so
    // that a run that never reaches the override cannot pass on old data.
    recordedFaces.RemoveAll();
    EXPECT_EQ(recognizer->CreateImageManifolds(), kRecordedStop);
    // The recognition may be given more faces than the registered ones, so the check counts back
    // from the end of the list.
    const int n = recordedFaces.Size();
    ASSERT_GE(n, count);
    for (int i = 1; i <= count; ++i) {
      // With three own manifolds and n recorded faces, own face 1 is expected at n, own face 2 at
      // n - 1 and own face 3 at n - 2.
      EXPECT_EQ(recordedFaces[n + 1 - i], ownFaces[i]) << "own cell manifold " << i;
    }
  }
}

// ---- piece operations ----

class KyrDraftPieceOperationsTest : public ::testing::Test {
 protected:
  // These tests call the piece operations directly, so a bare cube without manager, live body or
  // configuration is enough.
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    for (KyrVqFace* face : brep_.MakeUnitCube())
      faces_.push_back(static_cast<KyrFace*>(face->GetInterface()));
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A piece on face `i` with the given data (neutral cells: the faces of `neutral`).
  KyrGMLiveDraftPiece* Piece(int i, std::optional<double> angle,
                             std::optional<KyrMathDirection> direction,
                             std::initializer_list<int> neutral = {}) {
    KyrListPtrKyrFace rep;
    rep.Append(faces_[i]);
    // The piece goes both into the container and into seeds_, the list the operations work on. The
    // tests never delete it, and an operation may set its entry in seeds_ to null.
    auto* piece = new KyrGMLiveDraftPiece(1, rep);
    // Angle and direction are set only when given, because a piece without a value differs from a
    // piece whose value is zero: HasAngle and HasPullingDirection answer false for the former.
    if (angle) piece->SetAngle(*angle);
    if (direction) piece->SetPullingDirection(*direction);
    KyrListPtrKyrCell cells;
    for (int n : neutral) cells.Append(faces_[n]);
    piece->SetNeutralCells(cells);
    container_.AddRecogPrimitive(piece);
    seeds_.Append(piece);
    return piece;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrFace*> faces_;
  KyrDRepSeedsContainer container_;
  KyrListPtrKyrDRepSeed seeds_;
};

// The neutral cells are {0}, {0, 1} and {1}. Collected with repeats they make four faces, without
// repeats two, in the order in which they are first met.
TEST_F(KyrDraftPieceOperationsTest, NeutralFacesAndValidPieces) {
  const KyrMathDirection z(0, 0, 1);
  KyrGMLiveDraftPiece* complete = Piece(2, 0.1, z, {0});
  Piece(3, 0.1, std::nullopt, {0, 1});  // incomplete: no direction
  KyrGMLiveDraftPiece* other = Piece(4, 0.1, z, {1});
  seeds_.Append(new KyrDRepSeed);  // not a draft piece: skipped
  // The plain seed is also given to the container, like the pieces made by the helper. Kyr lists
  // count from 1, so Size() is the index of the last entry.
  container_.AddRecogPrimitive(seeds_[seeds_.Size()]);

  KyrListPtrKyrFace all;
  KyrDraftManifoldCreatorBase::GetAllNeutralFaces(seeds_, all);
  EXPECT_EQ(all.Size(), 4) << "every neutral cell, repeats kept";
  KyrListPtrKyrFace neutral;
  // A face that no piece names is put in beforehand. Its absence afterwards shows that the output
  // list is emptied first.
  neutral.Append(faces_[5]);
  KyrDraftManifoldCreatorBase::GetNeutralFaces(seeds_, false, neutral);
  ASSERT_EQ(neutral.Size(), 2) << "emptied first, no repeats";
  EXPECT_EQ(neutral[1], faces_[0]);
  EXPECT_EQ(neutral[2], faces_[1]);
  // The second form also gives two faces here, since the two complete pieces alone already name
  // faces 0 and 1.
  KyrDraftManifoldCreatorBase::GetNeutralFaces(seeds_, true, neutral);
  EXPECT_EQ(neutral.Size(), 2);

  KyrListPtrKyrGMLiveDraftPiece valid;
  KyrDraftManifoldCreatorBase::GetValidDraftPieces(seeds_, valid);
  // The piece without direction and the plain seed are left out, and the remaining pieces keep
  // their order.
  ASSERT_EQ(valid.Size(), 2);
  EXPECT_EQ(valid[1], complete);
  EXPECT_EQ(valid[2], other);
}

// Removed pieces become null entries, so the list keeps its length and the positions held
// elsewhere stay valid. Code that walks such a list afterwards has to expect nulls.
TEST_F(KyrDraftPieceOperationsTest, FilteringAndRemovalClearEntriesInPlace) {
  const KyrMathDirection z(0, 0, 1);
  Piece(1, 0.1, z);
  Piece(2, 0.1, std::nullopt);
  Piece(3, 0.1, z);
  EXPECT_EQ(KyrDraftManifoldCreatorBase::FilterPiecesWithoutPullingDirection(seeds_), 0);
  ASSERT_EQ(seeds_.Size(), 3);
  EXPECT_NE(seeds_[1], nullptr);
  EXPECT_EQ(seeds_[2], nullptr);
  EXPECT_NE(seeds_[3], nullptr);

  // Position 3 is given twice and 7 lies beyond the three entries. Neither may disturb the other
  // entries, and the whole call is allowed exactly one null report.
  KyrRawCollint positions;
  positions.Append(3);
  positions.Append(3);
  positions.Append(7);  // outside the list
  KyrDraftManifoldCreatorBase::RemoveInvalidPieces(seeds_, positions);
  EXPECT_EQ(seeds_[3], nullptr);
  EXPECT_NE(seeds_[1], nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// The second direction is about 0.001 rad from the first, inside the tolerance of 0.01, while the
// third is at a right angle to both. That makes two groups, and the piece without direction
// belongs to neither.
TEST_F(KyrDraftPieceOperationsTest, PullingDirectionCandidatesGiveEachGroupItsDirection) {
  const double tolerance = 0.01;
  KyrGMLiveDraftPiece* a = Piece(1, 0.1, KyrMathDirection(0, 0, 1));
  KyrGMLiveDraftPiece* b = Piece(2, 0.1, KyrMathDirection(0, 0.001, 1));
  KyrGMLiveDraftPiece* c = Piece(3, 0.1, KyrMathDirection(1, 0, 0));
  Piece(4, 0.1, std::nullopt);
  KyrDraftRecognizer agent;
  KyrListValKyrMathDirection directions;
  KyrRawCollint sizes;
  // A leftover entry that must be gone afterwards: the sizes list is expected to hold the two
  // group sizes and nothing else.
  sizes.Append(42);
  ASSERT_EQ(agent.FindPullingDirectionCandidates(seeds_, tolerance, 0.0, directions, sizes), 0);
  ASSERT_EQ(directions.Size(), 2);
  ASSERT_EQ(sizes.Size(), 2);
  // Only the sum is checked, 2 + 1 = 3, so the test does not depend on the order of the groups.
  EXPECT_EQ(sizes[1] + sizes[2], 3);
  KyrMathDirection da, db, dc;
  ASSERT_TRUE(a->HasPullingDirection(da));
  ASSERT_TRUE(b->HasPullingDirection(db));
  ASSERT_TRUE(c->HasPullingDirection(dc));
  EXPECT_EQ(da, db) << "the two near directions share their group's direction";
  EXPECT_NE(da, dc);
}

TEST_F(KyrDraftPieceOperationsTest, PreprocessingFailsWithoutOutputBody) {
  KyrDraftRecognizer agent;
  Piece(1, 0.1, KyrMathDirection(0, 0, 1));
  EXPECT_EQ(agent.PreprocessDraftPieces(seeds_, 0.01), kFailure)
      << "the cardinal snap needs the output body";
  EXPECT_GE(KyrOrxnullHooks::Count(), 1);
}

}  // namespace

// ---- pulling directions of pieces on the cube of a manager ----

namespace {

// Fixture for the steps that give planar pieces an angle and a pulling direction. They need the
// output body and the agent's table of planar faces, so the agent is managed on a cube and its
// faces are sorted before a test starts.
class KyrDraftPullingDirectionsTest : public KyrDraftAgentsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because ManageCube uses the configuration it creates.
    KyrDraftAgentsTest::SetUp();
    agent_ = new KyrDraftRecognizer;
    ManageCube(agent_);
    for (KyrVqFace* face : solid_.faces)
      faces_.push_back(static_cast<KyrFace*>(face->GetInterface()));
    KyrListPtrKyrFace none;
    KyrListPtrKyrDRepSeed found;
    ASSERT_EQ(agent_->SortFacesImplementation(none, found), 0);  // fills the planar table
  }
  KyrGMLiveDraftPiece* Piece(int face, std::optional<double> angle = std::nullopt,
                             std::optional<KyrMathDirection> direction = std::nullopt,
                             int detection = 2) {
    KyrListPtrKyrFace rep;
    rep.Append(faces_[face]);
    auto* piece = new KyrGMLiveDraftPiece(0, rep);
    if (angle) piece->SetAngle(*angle);
    if (direction) piece->SetPullingDirection(*direction);
    // Type 1 marks a logical piece and type 2, the default, a geometric one. Several steps below
    // treat the two differently.
    piece->SetDetectionType(detection);
    container_.AddRecogPrimitive(piece);
    seeds_.Append(piece);
    return piece;
  }
  // The reuse of global directions does nothing for an agent without a declarative context, so the
  // tests that expect data call this first.
  void WithDeclarativeContext(double neutralMax) {
    KyrDeclarativeContext* context =
        KyrDeclarativeContext::KyrCreateDeclarativeContext(0, configuration_, &factory_);
    context->SetBound(KyrRecognitionBounds::kDraftNeutralAngleMax, neutralMax);
    agent_->SetDeclarativeContext(context);
    context->Release();
  }
  KyrMathVector ReversedNormal(int face) {
    KyrMathVector normal;
    EXPECT_TRUE(KyrGMLiveDraftUtilities::GetShellNormal(brep_.BodyItf(), faces_[face], normal));
    // The sign matters for the reuse steps, which measure the inclination from the reversed shell
    // normal. Passing the shell normal itself would flip the sign of the angles worked out below.
    return normal * -1.0;
  }

  KyrDraftRecognizer* agent_ = nullptr;
  std::vector<KyrFace*> faces_;
  KyrDRepSeedsContainer container_;
  KyrListPtrKyrDRepSeed seeds_;
};

// With n the reversed normal and p at right angles to it, d = p cos 0.1 - n sin 0.1. So n.d = -sin
// 0.1, the angle between them is pi/2 + 0.1, and pi/2 minus that is -0.1. A negative result is
// stored as 0.1 together with -d.
TEST_F(KyrDraftPullingDirectionsTest, GlobalCandidate_GivesPlanarPiecesTheDraftOfTheirFace) {
  WithDeclarativeContext(0.0);
  KyrGMLiveDraftPiece* piece = Piece(2);
  Piece(3, 0.2, KyrMathDirection(0, 0, 1));  // has data: left alone
  const KyrMathVector n = ReversedNormal(2);
  // Picks an axis at right angles to n: z for a side face, x when n itself runs along z. This
  // works because the normals of the cube run along the axes.
  const KyrMathVector p =
      std::fabs(n.GetZ()) < 0.9 ? KyrMathVector(0, 0, 1) : KyrMathVector(1, 0, 0);
  const KyrMathDirection d(p * std::cos(0.1) - n * std::sin(0.1));
  agent_->GetPullingDirectionCandidatesList().Append(d);
  EXPECT_EQ(agent_->ReuseGlobalPullingDirectionsForPlanarPieces(seeds_, 0.01, 0.0), 0);
  double angle = 0.0;
  KyrMathDirection direction;
  ASSERT_TRUE(piece->HasAngle(angle));
  ASSERT_TRUE(piece->HasPullingDirection(direction));
  EXPECT_NEAR(angle, 0.1, 1e-9) << "a = -0.1 is stored as 0.1";
  EXPECT_NEAR(direction.Dot(d.GetVector()), -1.0, 1e-12) << "with the reversed direction";
}

// Goes through three reasons to do nothing: no context, candidates too far apart, and an empty
// candidate list. Each returns 1, which differs from both success and the failure code.
TEST_F(KyrDraftPullingDirectionsTest, GlobalCandidates_NothingWithoutContextOrWhenFarApart) {
  Piece(2);
  agent_->GetPullingDirectionCandidatesList().Append(KyrMathDirection(0, 0, 1));
  EXPECT_EQ(agent_->ReuseGlobalPullingDirectionsForPlanarPieces(seeds_, 0.01, 0.0), 1)
      << "no context";
  WithDeclarativeContext(2.0 * KyrPI / 180.0);
  // The candidates are now (0, 0, 1) and (1, 0, 1), 45 degrees apart and far beyond the neutral
  // bound of 2 degrees. None is chosen, and the piece stays without data.
  agent_->GetPullingDirectionCandidatesList().Append(KyrMathDirection(1, 0, 1));
  EXPECT_EQ(agent_->ReuseGlobalPullingDirectionsForPlanarPieces(seeds_, 0.01, 0.0), 1);
  double angle = 0.0;
  EXPECT_FALSE(seeds_[1]->GetAsDraftPiece()->HasAngle(angle));
  KyrListPtrKyrDRepSeed none;
  agent_->GetPullingDirectionCandidatesList().RemoveAll();
  EXPECT_EQ(agent_->ReuseGlobalPullingDirectionsForPlanarPieces(seeds_, 0.01, 0.0), 1);
}

// Covers the three states of a piece. A bare one gets its angle computed, a full one answers with
// its own angle if the direction agrees, and one with an angle but no direction is refused.
TEST_F(KyrDraftPullingDirectionsTest, PlanarFaceAngleAgainstADirection) {
  KyrGMLiveDraftPiece* bare = Piece(2);
  KyrGMLiveDraftPiece* full = Piece(3, 0.3, KyrMathDirection(0, 0, 1));
  KyrGMLiveDraftPiece* half = Piece(4, 0.3);
  // The helper returns the reversed normal, so a second reversal gives the shell normal back. With
  // d = p cos 0.2 + n sin 0.2 the angle between n and d is pi/2 - 0.2, which gives -0.2.
  const KyrMathVector n = ReversedNormal(2) * -1.0;  // the shell normal itself
  const KyrMathVector p =
      std::fabs(n.GetZ()) < 0.9 ? KyrMathVector(0, 0, 1) : KyrMathVector(1, 0, 0);
  const KyrMathDirection d(p * std::cos(0.2) + n * std::sin(0.2));
  double angle = 0.0;
  EXPECT_EQ(agent_->ComputePlanarFaceAngleFromPullingDirection(bare, d, 0.01, 0.0, angle), 0);
  EXPECT_NEAR(angle, -0.2, 1e-9) << "angle(N, d) - pi/2, signed";
  // Returns 1, not 0, because the angle comes from the piece and was not computed from the face.
  // With the direction (1, 0, 0) instead, the same piece contradicts the question and the call
  // fails.
  EXPECT_EQ(agent_->ComputePlanarFaceAngleFromPullingDirection(full, KyrMathDirection(0, 0, 1),
                                                               0.01, 0.0, angle),
            1);
  EXPECT_EQ(angle, 0.3);
  EXPECT_EQ(agent_->ComputePlanarFaceAngleFromPullingDirection(full, KyrMathDirection(1, 0, 0),
                                                               0.01, 0.0, angle),
            kFailure);
  EXPECT_EQ(agent_->ComputePlanarFaceAngleFromPullingDirection(half, d, 0.01, 0.0, angle),
            kFailure);
  // The minimum lowered by the margin bounds the angle.
  agent_->SetMinimumAngle(0.25);
  // The size of the angle is compared, without its sign. The minimum of 0.25 less a margin of 0.06
  // is 0.19, which 0.2 reaches; less a margin of 0.04 it is 0.21, which 0.2 does not.
  EXPECT_EQ(agent_->ComputePlanarFaceAngleFromPullingDirection(bare, d, 0.01, 0.06, angle), 0);
  EXPECT_EQ(agent_->ComputePlanarFaceAngleFromPullingDirection(bare, d, 0.01, 0.04, angle),
            kFailure);
  // The lowered minimum of 0.19 still admits 0.2, so the maximum decides here: 0.1 plus the
  // tolerance 0.01 and the margin 0.06 is 0.17, which is less than 0.2.
  agent_->SetMaximumAngle(0.1);
  EXPECT_EQ(agent_->ComputePlanarFaceAngleFromPullingDirection(bare, d, 0.01, 0.06, angle),
            kFailure)
      << "above the maximum with its tolerance and margin";
}

// The two near directions lean 0.002 and 0.003 to opposite sides of z, about 0.005 rad apart and
// within the tolerance of 0.01. The geometric piece takes over the logical direction, while the
// one along x is too far away to move.
TEST_F(KyrDraftPullingDirectionsTest, SnapsOntoLogicalAndCardinalDirections) {
  KyrGMLiveDraftPiece* logical = Piece(2, 0.1, KyrMathDirection(0, 0.002, 1), 1);
  KyrGMLiveDraftPiece* geometric = Piece(3, 0.1, KyrMathDirection(0, -0.003, 1), 2);
  KyrGMLiveDraftPiece* apart = Piece(4, 0.1, KyrMathDirection(1, 0, 0), 2);
  EXPECT_EQ(agent_->SnapGeometricalPullingDirectionsToLogicalDirections(seeds_, 0.01), 0);
  KyrMathDirection direction, logicalDirection;
  ASSERT_TRUE(geometric->HasPullingDirection(direction));
  ASSERT_TRUE(logical->HasPullingDirection(logicalDirection));
  EXPECT_NEAR(direction.Dot(logicalDirection.GetVector()), 1.0, 1e-12);
  ASSERT_TRUE(apart->HasPullingDirection(direction));
  EXPECT_EQ(direction, KyrMathDirection(1, 0, 0));

  // The cube's faces meet at sharp edges: each piece is its own skin. The skin of the logical
  // piece is left alone; the others snap.
  apart->SetPullingDirection(KyrMathDirection(0.999, 0.001, 0));
  EXPECT_EQ(agent_->SnapPullingDirectionsToCardinalDirections(seeds_, 0.01), 0);
  ASSERT_TRUE(logical->HasPullingDirection(direction));
  EXPECT_EQ(direction, logicalDirection) << "a skin with a logical piece is left alone";
  ASSERT_TRUE(geometric->HasPullingDirection(direction));
  // After the first snap this piece held the logical direction, 0.002 off z. The cardinal snap
  // moves it onto z exactly, which is why the comparison is exact and no longer approximate.
  EXPECT_EQ(direction, KyrMathDirection(0, 0, 1));
  ASSERT_TRUE(apart->HasPullingDirection(direction));
  EXPECT_EQ(direction, KyrMathDirection(1, 0, 0));
  // The same call fails for an agent without a manager; here the output body exists and it
  // succeeds.
  EXPECT_EQ(agent_->PreprocessDraftPieces(seeds_, 0.01), 0);
}

TEST_F(KyrDraftPullingDirectionsTest, ShellNormalsAndReversal) {
  KyrListValKyrMathDirection directions;
  KyrListPtrListPOfKyrFace groups;
  ASSERT_EQ(agent_->IdentifyPullingDirectionsFromShellNormals(directions, groups), 0);
  // Opposite faces count as two directions here, so the cube gives six groups of one face each.
  // GroupGeometricDirections, in contrast, puts d and -d together.
  EXPECT_EQ(directions.Size(), 6);
  ASSERT_EQ(groups.Size(), 6);
  for (KyrListPtrKyrFace* group : groups) {
    EXPECT_EQ(group->Size(), 1);
    // The groups are handed out as pointers to lists, and the caller has to delete them.
    delete group;
  }
  KyrLiveBody* live = agent_->GetOutputLiveBody();
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell topCells;
  topCells.Append(faces_[1]);
  // A cell manifold is created only if the face has none yet, so that the lookup below finds
  // exactly one for it.
  if (!live->GetCellManifoldFromCell(faces_[1])) live->CreateCellManifold(topCells);
  EXPECT_FALSE(agent_->ReverseDraftData(KyrMathDirection(0, 0, 1), KyrListPtrKyrCellManifold()));
  KyrListPtrKyrCellManifold one;
  KyrListPtrKyrFace top;
  top.Append(faces_[1]);
  KyrGMTessformUtilities::GetCellManifolds(top, live, one);
  ASSERT_EQ(one.Size(), 1);
  KyrMathVector normal;
  ASSERT_TRUE(KyrGMLiveDraftUtilities::GetShellNormal(brep_.BodyItf(), faces_[1], normal));
  // The data need reversing when the direction runs along the shell normal of the face, and not
  // when it runs against it. An empty list, tried above, gives nothing to reverse.
  EXPECT_TRUE(agent_->ReverseDraftData(KyrMathDirection(normal), one));
  EXPECT_FALSE(agent_->ReverseDraftData(-KyrMathDirection(normal), one));
}

// Local reuse: a planar piece without data on the face y = 0 borrows the direction of the
// complete piece on its neighbour z = 0; the data are given after the search, flagged local.
TEST_F(KyrDraftPullingDirectionsTest, LocalReuse_BorrowsTheDirectionOfACompleteNeighbour) {
  struct Row {
    const char* name;
    bool onlyLogical;
    int detection;
    bool sourceComplete;
    bool expectData;
  };
  // The only-logical flag limits which pieces receive data, not which may lend it: in the third
  // row the source is a geometric piece and still serves the logical one.
  const Row rows[] = {
      {"geometric piece, every piece examined", false, 2, true, true},
      {"only logical pieces examined", true, 2, true, false},
      {"logical piece with the only-logical flag", true, 1, true, true},
      {"incomplete neighbour is no source", false, 2, false, false},
  };
  const KyrMathVector n = ReversedNormal(2);
  const KyrMathVector z(0, 0, 1);
  // Here d leans towards the reversed normal: n.d = sin 0.2, so the angle between them is pi/2 -
  // 0.2 and the result is +0.2. Being positive, it is stored together with d itself, not with its
  // reverse.
  const KyrMathDirection d(z * std::cos(0.2) + n * std::sin(0.2));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The list is emptied for each row so that a piece of an earlier row, which may have received
    // data, cannot act as a source.
    seeds_.RemoveAll();
    KyrGMLiveDraftPiece* piece = Piece(2, std::nullopt, std::nullopt, row.detection);
    KyrGMLiveDraftPiece* source = Piece(0, 0.3, d);
    // Angle and direction alone do not make a source: without neutral cells the neighbour is
    // incomplete and its direction is not borrowed.
    if (row.sourceComplete) {
      KyrListPtrKyrCell neutral;
      neutral.Append(faces_[1]);
      source->SetNeutralCells(neutral);
    }
    EXPECT_EQ(agent_->ReuseLocalPullingDirectionsForPlanarPieces(seeds_, 0.01, 0.0,
                                                                 row.onlyLogical, nullptr),
              0);
    double angle = 0.0;
    KyrMathDirection direction;
    EXPECT_EQ(piece->HasAngle(angle), row.expectData);
    EXPECT_EQ(piece->HasPullingDirection(direction), row.expectData);
    EXPECT_EQ(piece->HasLocalData(), row.expectData);
    if (!row.expectData) continue;
    EXPECT_NEAR(angle, 0.2, 1e-9) << "pi/2 - angle(reversed normal, d)";
    EXPECT_NEAR(direction.Dot(d.GetVector()), 1.0, 1e-12);
    // The piece remembers which face its direction came from, so borrowed data can be traced back
    // to the neighbour.
    KyrListPtrKyrFace sources;
    piece->GetPullingDirectionSourceFaces(sources);
    ASSERT_EQ(sources.Size(), 1);
    EXPECT_EQ(sources[1], faces_[0]);
  }
}

TEST_F(KyrDraftPullingDirectionsTest, LocalReuse_FailsWithoutManager) {
  KyrDraftRecognizer alone;
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(alone.ReuseLocalPullingDirectionsForPlanarPieces(seeds_, 0.01, 0.0, false, nullptr),
            kFailure);
  EXPECT_GE(KyrOrxnullHooks::Count(), 1);
}

}  // namespace

// ---- geometric recognition of the advanced recognizer ----

namespace {

// Fixture for the advanced recognizer's passes, called one at a time on the managed cube. Trace
// output goes to strings throughout, since some results are checked only by what the passes print.
class KyrDraftGeometricRecognitionTest : public KyrDraftAgentsTest {
 protected:
  void SetUp() override {
    KyrDraftAgentsTest::SetUp();
    agent_ = new KyrDraftAdvancedRecognizer;
    ManageCube(agent_);
    for (KyrVqFace* face : solid_.faces) faces_.Append(static_cast<KyrFace*>(face->GetInterface()));
    KyrListPtrKyrFace none;
    KyrListPtrKyrDRepSeed found;
    ASSERT_EQ(agent_->SortFacesImplementation(none, found), 0);  // fills the planar table
    // Switched on last, after the sorting above, so that the captured text starts with the test
    // itself.
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrDraftAgentsTest::TearDown();
  }
  // The normal of face `i` oriented by its shell.
  KyrMathVector Normal(int i) {
    KyrMathVector normal;
    EXPECT_TRUE(KyrGMLiveDraftUtilities::GetShellNormal(brep_.BodyItf(), faces_[i], normal));
    return normal;
  }
  KyrGMLiveDraftPiece* PieceOn(int i) {
    KyrListPtrKyrDRepSeed seeds;
    container_.GetRecogPrimitives(seeds);
    // Looks the piece up by its face. The result is null when no seed holds the face, which the
    // tests use to show that a face was not recognised.
    KyrDRepSeed* seed = KyrDRepSeed::Locate(faces_[i], seeds);
    return seed ? seed->GetAsDraftPiece() : nullptr;
  }

  KyrDraftAdvancedRecognizer* agent_ = nullptr;
  // This is a Kyr list and counts from 1, unlike the vector of the same name in the fixtures
  // above: faces_[i] here is solid_.faces[i - 1].
  KyrListPtrKyrFace faces_;
  KyrDRepSeedsContainer container_;
};

// The direction leans 0.1 from z towards x. The x faces are inclined to it by 0.1 and the z faces
// by pi/2 - 0.1, so these four become drafts, while the normals of the y faces are at right angles
// to it.
TEST_F(KyrDraftGeometricRecognitionTest, Driven_FacesInclinedToTheDirectionBecomeDrafts) {
  const KyrMathDirection d(std::sin(0.1), 0, std::cos(0.1));
  KyrListValKyrMathDirection directions;
  directions.Append(d);
  // Works on a copy, because recognised faces are set to null in the list. The nulls keep the
  // positions, so work[i] and faces_[i] can be compared below.
  KyrListPtrKyrFace work = faces_;
  KyrDraftAdvancedRecognizer::OffsetTable offsets;
  KyrDraftAdvancedRecognizer::ReferenceTable references;
  KyrDraftAdvancedRecognizer::SurfacePieceTable pieces;
  const double tolerance = agent_->GetAngleTolerance();
  ASSERT_EQ(agent_->DoDrivenRecognition(brep_.BodyItf(), work, directions, 0.001, tolerance,
                                        container_, offsets, references, pieces, false),
            0);
  int recognised = 0;
  for (int i = 1; i <= faces_.Size(); ++i) {
    // The faces y = 0 and y = 1 run along the direction.
    const bool along = std::fabs(Normal(i).Dot(d.GetVector())) < 1e-6;
    KyrGMLiveDraftPiece* piece = PieceOn(i);
    if (along) {
      EXPECT_EQ(piece, nullptr) << "a face parallel to the direction is no draft";
      EXPECT_EQ(work[i], faces_[i]);
      continue;
    }
    ASSERT_NE(piece, nullptr) << i;
    ++recognised;
    EXPECT_EQ(work[i], nullptr) << "a recognised face leaves the list";
    EXPECT_EQ(piece->GetDetectionType(), 2);
    double angle = 0.0;
    KyrMathDirection pulling;
    ASSERT_TRUE(piece->HasAngle(angle));
    ASSERT_TRUE(piece->HasPullingDirection(pulling));
    EXPECT_GT(angle, 0.0) << "stored angles are positive";
    // The absolute value is taken because an angle that came out negative is stored as positive
    // with the direction reversed.
    EXPECT_NEAR(std::fabs(pulling.Dot(d.GetVector())), 1.0, 1e-9);
  }
  EXPECT_EQ(recognised, 4);
  EXPECT_EQ(static_cast<int>(pieces.size()), 4);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                "4 face(s) are newly recognized using driven recognition"),
            std::string::npos);
}

// The directions lean 0.1 and 0.2, so a face inclined to both gets two different angles. The four
// pieces are still created, but are left without an angle because neither result can be preferred.
TEST_F(KyrDraftGeometricRecognitionTest, Driven_InconsistentResultsLeaveThePieceWithoutData) {
  KyrListValKyrMathDirection directions;
  directions.Append(KyrMathDirection(std::sin(0.1), 0, std::cos(0.1)));
  directions.Append(KyrMathDirection(std::sin(0.2), 0, std::cos(0.2)));
  KyrListPtrKyrFace work = faces_;
  KyrDraftAdvancedRecognizer::OffsetTable offsets;
  KyrDraftAdvancedRecognizer::ReferenceTable references;
  KyrDraftAdvancedRecognizer::SurfacePieceTable pieces;
  ASSERT_EQ(agent_->DoDrivenRecognition(brep_.BodyItf(), work, directions, 0.001,
                                        agent_->GetAngleTolerance(), container_, offsets,
                                        references, pieces, true),
            0);
  int withoutData = 0;
  for (int i = 1; i <= faces_.Size(); ++i) {
    KyrGMLiveDraftPiece* piece = PieceOn(i);
    double angle = 0.0;
    if (piece && !piece->HasAngle(angle)) ++withoutData;
  }
  EXPECT_EQ(withoutData, 4);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find("inconsistent pieces of data"),
            std::string::npos);
}

TEST_F(KyrDraftGeometricRecognitionTest,
       Individually_PlanarFacesWithoutDirectionBecomePlanarPieces) {
  // No direction is known here, so nothing can be driven. The faces still become pieces marked as
  // planar geometry that carry a plane, ready to receive an angle once a direction turns up.
  KyrListPtrKyrFace work = faces_;
  ASSERT_EQ(agent_->RecognizeDraftPieces(brep_.BodyItf(), work, container_), 0);
  EXPECT_EQ(work.Size(), 0) << "every face became a piece";
  for (int i = 1; i <= faces_.Size(); ++i) {
    KyrGMLiveDraftPiece* piece = PieceOn(i);
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->IsPlanarGeometry());
    KyrMathPlane plane;
    EXPECT_TRUE(piece->GetDraftPlane(plane));
    double angle = 0.0;
    EXPECT_FALSE(piece->HasAngle(angle)) << "without direction there is no draft";
  }
}

TEST_F(KyrDraftGeometricRecognitionTest, CandidatesOfGeometricPiecesSnapOntoLogicalGroups) {
  KyrListPtrKyrDRepSeed seeds;
  // Makes a piece with complete angle and direction and registers it with the container, so that
  // the tests differ only in face, direction and detection type.
  auto make = [&](int face, const KyrMathDirection& d, int detection) {
    KyrListPtrKyrFace rep;
    rep.Append(faces_[face]);
    auto* piece = new KyrGMLiveDraftPiece(0, rep);
    piece->SetAngle(0.1);
    piece->SetPullingDirection(d);
    piece->SetDetectionType(detection);
    container_.AddRecogPrimitive(piece);
    seeds.Append(piece);
    return piece;
  };
  make(1, KyrMathDirection(0, 0, 1), 1);
  KyrGMLiveDraftPiece* near = make(2, KyrMathDirection(0, 0.001, 1), 2);
  KyrGMLiveDraftPiece* far = make(3, KyrMathDirection(1, 0, 0), 2);
  KyrListPtrListPOfKyrGMLiveDraftPiece groups;
  KyrListValKyrMathDirection directions;
  ASSERT_EQ(agent_->FindPullingDirectionCandidates(seeds, 0.01, 0.0, groups, directions), 0);
  // The near piece is 0.001 rad from the logical direction and takes it over exactly. The far one
  // is at a right angle, keeps its own direction and does not open a group.
  ASSERT_EQ(directions.Size(), 1) << "only the logical pieces are grouped";
  KyrMathDirection d;
  ASSERT_TRUE(near->HasPullingDirection(d));
  EXPECT_EQ(d, KyrMathDirection(0, 0, 1));
  ASSERT_TRUE(far->HasPullingDirection(d));
  EXPECT_EQ(d, KyrMathDirection(1, 0, 0));
  // The caller deletes the group lists but not the pieces in them, which are also held by the
  // container.
  for (int i = 1; i <= groups.Size(); ++i) delete groups[i];
}

TEST_F(KyrDraftGeometricRecognitionTest, CompatibleData_NeedsTwoDirectionsAndNonPlanarFaces) {
  // Angle and direction start with values that are not the defaults, which shows that a failed
  // search resets them to 0 and (1, 0, 0) and does not leave the old values in place.
  double angle = 5.0;
  KyrMathDirection direction(0, 1, 0);
  KyrListValKyrMathDirection one;
  one.Append(KyrMathDirection(std::sin(0.1), 0, std::cos(0.1)));
  EXPECT_FALSE(
      agent_->FindCompatibleDraftDataUsingDrivenRecognition(faces_, one, 0.01, angle, direction));
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(direction, KyrMathDirection(1, 0, 0));
  KyrListValKyrMathDirection two = one;
  two.Append(-one[1]);
  EXPECT_FALSE(
      agent_->FindCompatibleDraftDataUsingDrivenRecognition(faces_, two, 0.01, angle, direction))
      << "the cube's faces are all planar: no result";
  KyrListPtrKyrFace withNull = faces_;
  // A null entry at the front must be tolerated, since other passes leave such entries in their
  // face lists.
  withNull.InsertAt(1, nullptr);
  EXPECT_FALSE(
      agent_->FindCompatibleDraftDataUsingDrivenRecognition(withNull, two, 0.01, angle, direction));
  KyrDraftRecognizer base;
  EXPECT_FALSE(
      base.FindCompatibleDraftDataUsingDrivenRecognition(faces_, two, 0.01, angle, direction));
}

TEST_F(KyrDraftGeometricRecognitionTest, GeometricDirectionGroupsSortAndCluster) {
  KyrListValKyrMathDirection directions;
  directions.Append(KyrMathDirection(0, 0, 1));
  directions.Append(KyrMathDirection(1, 0, 0));
  directions.Append(KyrMathDirection(0, 0, -1));
  std::vector<KyrListValKyrMathDirection> groups;
  KyrListValKyrMathDirection references;
  ASSERT_TRUE(GroupGeometricDirections(directions, 0.01, groups, references));
  ASSERT_EQ(groups.size(), 2u);
  // The first direction met sets the reference of a group. The third, (0, 0, -1), joins the group
  // of (0, 0, 1) without changing it.
  EXPECT_EQ(groups[0].Size(), 2) << "d and -d share a group";
  EXPECT_EQ(references[1], KyrMathDirection(0, 0, 1)) << "whose reference is d";
  EXPECT_FALSE(GroupGeometricDirections(KyrListValKyrMathDirection(), 0.01, groups, references));

  auto group = [](int size, double x) {
    KyrListValKyrMathDirection g;
    for (int i = 0; i < size; ++i) g.Append(KyrMathDirection(x, 1, 0));
    return g;
  };
  std::vector<KyrListValKyrMathDirection> input = {group(2, 1), group(3, 2), group(2, 3)};
  KyrListValKyrMathDirection refs;
  for (double x : {1.0, 2.0, 3.0}) refs.Append(KyrMathDirection(x, 1, 0));
  std::vector<KyrListValKyrMathDirection> sorted;
  // The references are reordered in place along with the groups. Sizes 2, 3, 2 become 3, 2, 2, so
  // the references with x = 1, 2, 3 become 2, 1, 3; without this they would point to the wrong
  // groups.
  ASSERT_TRUE(SortGroupsBySize(input, sorted, refs));
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].Size(), 3);
  EXPECT_EQ(refs[1], KyrMathDirection(2, 1, 0)) << "the reference moves with its group";
  EXPECT_EQ(refs[2], KyrMathDirection(1, 1, 0)) << "equal sizes keep their input order";
  EXPECT_EQ(refs[3], KyrMathDirection(3, 1, 0));
  std::vector<int> clusters, counts;
  // Takes the sorted groups and gives the distinct sizes with how often each occurs: 3, 2, 2
  // becomes the sizes {3, 2} with the counts {1, 2}.
  ASSERT_TRUE(ClusterGroupsBySize(sorted, clusters, counts));
  EXPECT_EQ(clusters, (std::vector<int>{3, 2}));
  EXPECT_EQ(counts, (std::vector<int>{1, 2}));
  EXPECT_FALSE(ClusterGroupsBySize({}, clusters, counts));
  std::vector<KyrListValKyrMathDirection> withEmpty = {group(1, 1), KyrListValKyrMathDirection()};
  // An empty group makes the sort fail; it is not placed last.
  EXPECT_FALSE(SortGroupsBySize(withEmpty, sorted, refs));
}

TEST_F(KyrDraftGeometricRecognitionTest, TracesOfPiecesAndDirections) {
  KyrListPtrKyrFace rep;
  rep.Append(faces_[1]);
  auto* piece = new KyrGMLiveDraftPiece(2, rep);
  piece->SetDetectionType(1);
  piece->SetAngle(0.5);
  piece->SetPullingDirection(KyrMathDirection(0, 0, 1));
  container_.AddRecogPrimitive(piece);
  KyrListPtrKyrDRepSeed seeds;
  container_.GetRecogPrimitives(seeds);
  KyrOrxOutput::RedirectStandardToStrings(true);
  DumpPullingDirections("Title", seeds);
  DumpDraftPiece(piece);
  DumpDraftPiece(nullptr);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(text.find("*** Title : Start ***"), std::string::npos);
  EXPECT_NE(text.find("   (Logical)     Pulling Direction (0, 0, 1)"), std::string::npos) << text;
  // The piece has an angle and a direction but no neutral cells, and that is enough for it to be
  // incomplete.
  EXPECT_NE(text.find("    Is Complete: FALSE"), std::string::npos);
  EXPECT_NE(text.find("    Detection Type: Logical"), std::string::npos);
  EXPECT_NE(text.find("    Neutral Cells: None"), std::string::npos);
  EXPECT_NE(text.find("    Iso Type: V"), std::string::npos);
  EXPECT_NE(text.find("    Pulling Direction: (0, 0, 1)"), std::string::npos);
  // Starts with a real face, so the null afterwards shows that the function clears its argument
  // and does not merely leave it alone.
  KyrFace* tracked = faces_[1];
  GetTrackedDraftFace(&factory_, tracked);
  EXPECT_EQ(tracked, nullptr) << "no face is tracked without the switch";
}

TEST_F(KyrDraftGeometricRecognitionTest, Groups_DrivenNewNeedsAgreeingIsoDirections) {
  KyrListValKyrMathDirection directions;
  directions.Append(KyrMathDirection(std::sin(0.1), 0, std::cos(0.1)));
  KyrListPtrKyrFace work = faces_;
  std::unordered_map<KyrFace*, KyrGMLiveDraftPiece*> facePieces;
  KyrListPtrKyrDRepSeed newSeeds;
  ASSERT_EQ(agent_->DoDrivenRecognitionNew(brep_.BodyItf(), work, directions, 0.001,
                                           agent_->GetAngleTolerance(), facePieces, newSeeds),
            0);
  EXPECT_EQ(newSeeds.Size(), 4);
  // Unlike DoDrivenRecognition, this pass shortens the list: of six faces the two parallel to the
  // direction remain, so positions in work no longer match those in faces_.
  EXPECT_EQ(work.Size(), 2) << "recognised faces leave the list, nulls removed";
  for (KyrDRepSeed* seed : newSeeds) {
    KyrGMLiveDraftPiece* piece = seed->GetAsDraftPiece();
    EXPECT_NE(piece->GetIsoParDir(), 0);
    double angle = 0.0;
    EXPECT_TRUE(piece->HasAngle(angle));
    EXPECT_GT(angle, 0.0);
    // These pieces were returned in a list and never added to container_, so the test deletes them
    // itself.
    delete seed;
  }
  KyrListPtrKyrFace none;
  EXPECT_EQ(agent_->DoDrivenRecognitionNew(brep_.BodyItf(), work, KyrListValKyrMathDirection(),
                                           0.001, 0.01, facePieces, newSeeds),
            0);
}

TEST_F(KyrDraftGeometricRecognitionTest, Groups_PlanarFacesWithoutDirectionBecomePlanarPieces) {
  KyrListPtrKyrFace work = faces_;
  ASSERT_EQ(agent_->RecognizeDraftPiecesByGroups(brep_.BodyItf(), work, container_), 0);
  EXPECT_EQ(container_.GetNumberOfRecogPrimitives(), 6);
  for (int i = 1; i <= faces_.Size(); ++i) {
    KyrGMLiveDraftPiece* piece = PieceOn(i);
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->IsPlanarGeometry());
  }
  KyrListPtrKyrFace empty;
  // An empty face list is a success with nothing to do, not a failure.
  EXPECT_EQ(agent_->RecognizeDraftPiecesByGroups(brep_.BodyItf(), empty, container_), 0);
}

// The two sources point in opposite directions and their angles differ by 0.0004, within the
// tolerance of 0.01. Once aligned they agree, and the target gets the mean, (0.1 + 0.1004) / 2 =
// 0.1002.
TEST_F(KyrDraftGeometricRecognitionTest, PropagateDraftDataAlignsOppositeSources) {
  auto make = [&](int face, std::optional<double> angle, std::optional<KyrMathDirection> d) {
    KyrListPtrKyrFace rep;
    rep.Append(faces_[face]);
    auto* piece = new KyrGMLiveDraftPiece(0, rep);
    if (angle) piece->SetAngle(*angle);
    if (d) piece->SetPullingDirection(*d);
    container_.AddRecogPrimitive(piece);
    return piece;
  };
  KyrListPtrKyrGMLiveDraftPiece pieces;
  pieces.Append(make(2, 0.1, KyrMathDirection(0, 0, 1)));
  pieces.Append(make(3, 0.1004, KyrMathDirection(0, 0, -1)));
  KyrGMLiveDraftPiece* target = make(1, std::nullopt, std::nullopt);  // the top face
  pieces.Append(target);
  ASSERT_EQ(KyrGMLiveDraftUtilities::PropagateDraftData(brep_.BodyItf(), pieces, 0.01, true), 0);
  double angle = 0.0;
  KyrMathDirection d;
  ASSERT_TRUE(target->HasAngle(angle));
  EXPECT_NEAR(angle, 0.1002, 1e-12);
  ASSERT_TRUE(target->HasPullingDirection(d));
  EXPECT_NEAR(d.Dot(Normal(1)), -1.0, 1e-9) << "reversed against the target's shell normal";

  KyrListPtrKyrGMLiveDraftPiece sourcesOnly;
  sourcesOnly.Append(pieces[1]);
  EXPECT_NE(KyrGMLiveDraftUtilities::PropagateDraftData(brep_.BodyItf(), sourcesOnly, 0.01, true),
            0)
      << "no target";
  pieces.Append(make(4, 0.3, KyrMathDirection(0, 0, 1)));
  EXPECT_NE(KyrGMLiveDraftUtilities::PropagateDraftData(brep_.BodyItf(), pieces, 0.01, false), 0)
      << "sources that disagree";
  KyrSurface* reference = nullptr;
  // A result of 1 with a null reference means that the surface is not derived from another one.
  EXPECT_EQ(KyrGMLiveDraftUtilities::GetReferenceSurface(faces_[1]->GetSurface(), reference), 1)
      << "a plane is no offset";
  EXPECT_EQ(reference, nullptr);
}

TEST_F(KyrDraftGeometricRecognitionTest, LocalDriven_OneRecognisedFaceGivesTheSkinItsData) {
  // The skin: a geometric piece without data on the side face x = 1; its neighbour z = 1
  // carries a direction tilted in x, along which the side face is a draft.
  auto make = [&](int face, std::optional<KyrMathDirection> d, int detection) {
    KyrListPtrKyrFace rep;
    rep.Append(faces_[face]);
    auto* piece = new KyrGMLiveDraftPiece(0, rep);
    if (d) {
      piece->SetAngle(0.1);
      piece->SetPullingDirection(*d);
    }
    piece->SetDetectionType(detection);
    container_.AddRecogPrimitive(piece);
    return piece;
  };
  // The faces are picked by their shell normals and not by index, so the test does not rest on the
  // order in which the cube lists them.
  int side = 0;
  for (int i = 1; i <= faces_.Size(); ++i)
    if (Normal(i).GetX() > 0.5) side = i;
  int top = 0;
  for (int i = 1; i <= faces_.Size(); ++i)
    if (Normal(i).GetZ() > 0.5) top = i;
  ASSERT_GT(side, 0);
  ASSERT_GT(top, 0);
  KyrGMLiveDraftPiece* lonely = make(side, std::nullopt, 2);
  make(top, KyrMathDirection(std::sin(0.1), 0, std::cos(0.1)), 1);
  KyrListPtrKyrDRepSeed seeds, skin;
  // The seeds are the pieces among which a neighbour with a direction can be found. The skin holds
  // just the piece that lacks data.
  container_.GetRecogPrimitives(seeds);
  skin.Append(lonely);
  agent_->DoLocalDrivenRecognition(brep_.BodyItf(), seeds, skin);
  double angle = 0.0;
  KyrMathDirection d;
  ASSERT_TRUE(lonely->HasAngle(angle));
  ASSERT_TRUE(lonely->HasPullingDirection(d));
  // The normal of the side face has a dot product of sin 0.1 with the tilted direction, so the
  // face is inclined to it by 0.1 and qualifies as a draft.
  EXPECT_GT(angle, 0.0);
  EXPECT_NEAR(std::fabs(d.Dot(KyrMathVector(std::sin(0.1), 0, std::cos(0.1)))), 1.0, 1e-9);

  // A planar-geometry piece is not recognised locally.
  KyrGMLiveDraftPiece* planar = make(side == 1 ? 2 : 1, std::nullopt, 2);
  // The mark is what excludes this piece: like the side piece before it, it is geometric and has
  // no data.
  planar->SetIsPlanarGeometry(true);
  KyrListPtrKyrDRepSeed planarSkin;
  planarSkin.Append(planar);
  agent_->DoLocalDrivenRecognition(brep_.BodyItf(), seeds, planarSkin);
  EXPECT_FALSE(planar->HasAngle(angle));
}

}  // namespace
