// The chamfer agents: their identities and priorities, the chamfer manifold creator's record,
// the value tables of the advanced recognizer, the bone chamfers made from bone records, and
// the decision of which of the bones that lean on each other become bone chamfers.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrBody.h"
#include "KyrtfoUtilTrace.h"
#include "liveedit/KyrTraceTestOperators.h"
#include "KyrBoneChamfer.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellFollower.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrChamferAdvancedRecognizer.h"
#include "KyrChamferApproxParamConvertor.h"
#include "KyrChamferManifoldCreator.h"
#include "KyrChamferManifoldCreatorInfraContext.h"
#include "KyrChamferTool.h"
#include "KyrCylinder.h"
#include "KyrDMAgentContext.h"
#include "KyrDomain.h"
#include "KyrDrivenChamferRecognizer.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrFilletSurface.h"
#include "KyrGMChamferFaceDescription.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMChamferTool.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLogicalChamferRecognizer.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathVector.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPlane.h"
#include "KyrRawColl.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestChamferAgents.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVertex.h"
#include "KyrVqShell.h"
#include "live/KyrCellManifold.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

namespace {

// A chamfer agent whose bone chamfers are recorded instead of made, with the values of each
// bone given by the test (keyed by the bone's first cell manifold).
class RecordingChamferAgent : public KyrChamferManifoldCreatorBase {
 public:
  RecordingChamferAgent() : KyrChamferManifoldCreatorBase("RecordingChamferAgent") {}
  // The tests call the decision methods of the base directly, so a run of this agent makes nothing
  // and reports success.
  long CreateImageManifolds() override { return 0; }
  int GetPriority() override { return 7; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  // A clone starts blank: neither the given values nor the recorded bones are carried over to it.
  KyrDeclarativeManifoldAgent* Clone() override { return new RecordingChamferAgent; }
  // Looks the bone up by its first manifold; the lists count from 1, so manifolds[1] is the first
  // entry. An empty list looks up the null key, which finds nothing unless a test stored a value
  // under null. On a miss the three outputs keep what the caller put in them.
  bool GetChamferParams(KyrListPtrKyrCellManifold& manifolds, short& type, double& left,
                        double& right) override {
    auto found = values.find(manifolds.Size() > 0 ? manifolds[1] : nullptr);
    if (found == values.end()) return false;
    // Kind 0 with the same number on both sides: a bone listed with 2.0 is answered as left 2.0
    // and right 2.0, so one number per bone is enough to steer the decision.
    type = 0;
    left = found->second;
    right = found->second;
    return true;
  }
  // Keeps the address of the record and not a copy, so that a test can work out the record's index
  // in its array. The records must therefore outlive the use of `made`. This method adds nothing
  // to the list of created manifolds, so that list does not tell which bones were chosen.
  long CreateBoneChamfer(BoneChamferCMData& data, KyrListPtrKyrDeclarativeManifold&) override {
    made.push_back(&data);
    return 0;
  }

  std::map<KyrCellManifold*, double> values;
  // Addresses in the order of the calls, which the order checks of the dependency tests rely on.
  // It grows from one decision to the next, so a test that decides twice with one agent has to
  // clear it in between.
  std::vector<BoneChamferCMData*> made;
};

// Identities.

template <class Class>
void ExpectIdentity(const char* name, const char* parent) {
  // The checks go from the registration record to the object: its name, its parent's name, then
  // what its creation function makes. An ASSERT that fails in here returns from this function
  // alone, so the calling test goes on with its next line; SCOPED_TRACE puts the class name into
  // the failure text to tell the calls apart.
  SCOPED_TRACE(name);
  const KyrOrxAttributeDef* def = Class::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->name, name);
  ASSERT_NE(def->parent, nullptr);
  EXPECT_EQ(def->parent->name, parent);
  ASSERT_NE(def->creation, nullptr);
  KyrOrxAttribute* made = def->creation();
  ASSERT_NE(made, nullptr);
  // The creation function returns a plain attribute. A registration that by mistake makes an
  // object of the parent class gives a null cast here, although its name and parent would still
  // read correctly.
  EXPECT_NE(dynamic_cast<Class*>(made), nullptr);
  auto* agent = dynamic_cast<KyrDeclarativeManifoldAgent*>(made);
  ASSERT_NE(agent, nullptr);
  // Addresses are compared, not contents: the object must answer with the very identifier object
  // of its own class. A class that lacks its own answer and falls back on its parent's identifier
  // fails here.
  EXPECT_EQ(&agent->GetOrxAttrId(), &Class::GetId());
  made->Release();
}

// Pins the registered parents: the creator and the plain recognizer sit directly under
// KyrDeclarativeManifoldAgent, while the advanced recognizer sits under the plain one. Registering
// the advanced recognizer directly under the agent base would fail the third call.
TEST_F(KyrChamferAgentsTest, Identity_EachClassIsSecuredOverItsRegisteredParent) {
  ExpectIdentity<KyrChamferManifoldCreator>("KyrChamferManifoldCreator",
                                            "KyrDeclarativeManifoldAgent");
  ExpectIdentity<KyrChamferRecognizer>("KyrChamferRecognizer", "KyrDeclarativeManifoldAgent");
  ExpectIdentity<KyrChamferAdvancedRecognizer>("KyrChamferAdvancedRecognizer",
                                               "KyrChamferRecognizer");
  EXPECT_TRUE(NoOwedMemberMet());
}

// Both agents live on the stack and are given no manager, so the answers must come from the
// objects alone.
TEST_F(KyrChamferAgentsTest, Identity_CastsAndFrameAnswers) {
  KyrChamferAdvancedRecognizer advanced;
  KyrChamferManifoldCreator creator;
  // These casts tell the kinds of agent apart. The advanced recognizer answers both with itself;
  // the creator is a ribbon manifold creator but no recognizer, so it answers the first with null,
  // and callers have to test for that.
  EXPECT_EQ(advanced.GetAsChamferRecognizer(), &advanced);
  EXPECT_EQ(advanced.GetAsRibbonManifoldCreatorBase(), &advanced);
  EXPECT_EQ(creator.GetAsChamferRecognizer(), nullptr);
  EXPECT_EQ(creator.GetAsRibbonManifoldCreatorBase(), &creator);
  EXPECT_TRUE(advanced.IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  EXPECT_FALSE(creator.IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  EXPECT_EQ(creator.GetPriority(), 7);
  KyrListPtrKyrCell cells;
  // The list is an output that the agent empties first: it goes in with a face and comes out with
  // none. The face is appended again before the second call, because otherwise an empty result
  // there would prove nothing.
  cells.Append(Itf(solid_.faces[0]));
  EXPECT_TRUE(advanced.GetAdmissibleCells(cells));
  EXPECT_EQ(cells.Size(), 0);
  cells.Append(Itf(solid_.faces[0]));
  EXPECT_TRUE(creator.GetAdmissibleCells(cells)) << "without follower: empty and true";
  EXPECT_EQ(cells.Size(), 0);
}

struct PriorityCase {
  const char* name;
  int levelOffset;  // from KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter
  int priority;
  /// Names the row in the test output.
  friend void PrintTo(const PriorityCase& row, std::ostream* os) { *os << row.name; }
};

class KyrChamferRecognizerPriorityTest : public ::testing::TestWithParam<PriorityCase> {};

// The plain and the advanced recognizer are held to the same number at a given level, so a gate
// changed in one of them alone fails.
TEST_P(KyrChamferRecognizerPriorityTest, FollowsTheSharedSorterLevel) {
  // The configuration is a local object built for the row's level, so the answer depends on the
  // configuration passed in and not on a level that some other test has set.
  KyrSoftwareConfiguration configuration(KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter +
                                         GetParam().levelOffset);
  KyrChamferRecognizer recognizer;
  KyrChamferAdvancedRecognizer advanced;
  EXPECT_EQ(recognizer.GetPriorityWithConfig(&configuration), GetParam().priority);
  EXPECT_EQ(advanced.GetPriorityWithConfig(&configuration), GetParam().priority);
}

// The three offsets stand just below, on and just above the level, which catches a gate with the
// wrong comparison: with "greater than" instead of "at least", the row At would give 10 and not 9.
// The smaller number belongs to the newer levels.
INSTANTIATE_TEST_SUITE_P(Levels, KyrChamferRecognizerPriorityTest,
                         ::testing::Values(PriorityCase{"Below", -1, 10}, PriorityCase{"At", 0, 9},
                                           PriorityCase{"Above", 1, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The chamfer manifold creator.

TEST_F(KyrChamferAgentsTest, Creator_StreamsDumpsAndClonesItsKindAndValues) {
  // The first row goes through the constructor with three arguments. The second is made by the
  // default constructor, so its expected kind d1d2 and its values -1.0 and -1.0 pin the defaults
  // as well as the streaming.
  for (const auto& [type, left, right] :
       {std::tuple<KyrLiveTypeChamfer, double, double>{KyrLiveTypeChamferd1a1, 2.5, 30.0},
        {KyrLiveTypeChamferd1d2, -1.0, -1.0}}) {
    KyrChamferManifoldCreator* written = type == KyrLiveTypeChamferd1d2
                                             ? new KyrChamferManifoldCreator
                                             : new KyrChamferManifoldCreator(type, left, right);
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    KyrDeclarativeManifoldAgent::StreamAgent(1, written, out);
    std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    // Reading back takes two steps: CreateAgentFromStream makes the agent, then UnStream reads its
    // fields from the same stream. The steps cannot be exchanged, since the second works on the
    // object that the first returns. The number 1 matches the one given to StreamAgent when
    // writing.
    KyrDeclarativeManifoldAgent* read = KyrDeclarativeManifoldAgent::CreateAgentFromStream(1, in);
    ASSERT_NE(read, nullptr);
    read->UnStream(in, nullptr, nullptr);
    auto* creator = dynamic_cast<KyrChamferManifoldCreator*>(read);
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->GetType(), static_cast<short>(type));
    EXPECT_EQ(creator->GetLeftValue(), left);
    EXPECT_EQ(creator->GetRightValue(), right);
    // The reader must stop exactly at the end of the record. A smaller position means that
    // something written was not read back, and would shift whatever follows in a longer stream.
    EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size());

    KyrDeclarativeManifoldAgent* clone = written->Clone();
    auto* cloned = dynamic_cast<KyrChamferManifoldCreator*>(clone);
    ASSERT_NE(cloned, nullptr);
    short outType = -1;
    double outLeft = 0.0, outRight = 0.0;
    // The creator answers with its own kind and values even for an empty list of manifolds. That
    // sets it apart from the plain recognizer, which has to find a piece holding a face of the
    // bone before it can answer.
    KyrListPtrKyrCellManifold none;
    EXPECT_TRUE(cloned->GetChamferParams(none, outType, outLeft, outRight));
    EXPECT_EQ(outType, static_cast<short>(type));
    EXPECT_EQ(outLeft, left);
    EXPECT_EQ(outRight, right);
    // The clone takes over the kind and the two values, and starts without recognised pieces.
    EXPECT_EQ(cloned->GetDRepSeedsContainer().GetNumberOfRecogPrimitives(), 0);
    clone->Release();
    read->Release();
    written->Release();
  }
  // The dump prints the kind as its number, 2 for KyrLiveTypeChamferd1a1, and the values without
  // needless decimals: 30.0 is written as 30. The leading space and the line end belong to the
  // expected text.
  KyrChamferManifoldCreator creator(KyrLiveTypeChamferd1a1, 2.5, 30.0);
  KyrOrxOutput dump;
  creator.Dump(dump);
  EXPECT_EQ(dump.GetText(),
            " KyrChamferManifoldCreator : Type = 2, LeftValue = 2.5, RightValue = 30\n");
}

// Answers the three questions of the tool interface with fixed numbers and notes the order in
// which they are asked. The answers 6, 1.5 and 40.0 differ from each other, so a value stored in
// the wrong field shows up.
class FakeChamferTool : public KyrIPGMChamferTool {
 public:
  long GetChamferType(int& type) override {
    asked += "type ";
    type = 6;
    return 0;
  }
  long GetFirstChamferValue(double& value) override {
    asked += "first ";
    value = 1.5;
    return 0;
  }
  long GetSecondChamferValue(double& value) override {
    // The last word has no space after it, so a complete round of questions reads "type first
    // second" and one more question would change that text.
    asked += "second";
    value = 40.0;
    return 0;
  }
  std::string asked;
};

TEST_F(KyrChamferAgentsTest, Factories_MakeTheChamferAgents) {
  // Without a tool there are no values to give the creator, so the factory answers null instead of
  // an agent with default values.
  EXPECT_EQ(KyrCreateChamferManifoldCreator(nullptr), nullptr);
  FakeChamferTool tool;
  KyrDeclarativeManifoldAgent* agent = KyrCreateChamferManifoldCreator(&tool);
  auto* creator = dynamic_cast<KyrChamferManifoldCreator*>(agent);
  ASSERT_NE(creator, nullptr);
  // Comparing the whole text pins the order of the questions and also that none of them is asked
  // twice.
  EXPECT_EQ(tool.asked, "type first second");
  EXPECT_EQ(creator->GetType(), 6);
  EXPECT_EQ(creator->GetLeftValue(), 1.5);
  EXPECT_EQ(creator->GetRightValue(), 40.0);
  agent->Release();

  KyrDeclarativeManifoldAgent* plain = KyrCreateChamferRecognizer();
  EXPECT_NE(dynamic_cast<KyrChamferRecognizer*>(plain), nullptr);
  // The advanced class is also a plain recognizer, so the cast above would accept it as well. This
  // second cast rules out that the plain factory makes an advanced recognizer.
  EXPECT_EQ(dynamic_cast<KyrChamferAdvancedRecognizer*>(plain), nullptr);
  plain->Release();

  KyrRecognizerParams params(configuration_, &factory_);
  KyrRecognizerContext context(configuration_, params);
  KyrDeclarativeManifoldAgent* advanced = KyrCreateChamferAdvancedRecognizer(context);
  ASSERT_NE(dynamic_cast<KyrChamferAdvancedRecognizer*>(advanced), nullptr);
  ASSERT_NE(advanced->GetRecognizerContext(), nullptr);
  EXPECT_NE(advanced->GetRecognizerContext(), &context)
      << "the agent deletes its context: it holds a copy, never the caller's";
  advanced->Release();
  // The overload without a context leaves the agent with none, and Clone must cope with that null
  // instead of copying a context that is not there.
  KyrDeclarativeManifoldAgent* bare = KyrCreateChamferAdvancedRecognizer();
  EXPECT_EQ(bare->GetRecognizerContext(), nullptr);
  KyrDeclarativeManifoldAgent* clone = bare->Clone();
  EXPECT_NE(dynamic_cast<KyrChamferAdvancedRecognizer*>(clone), nullptr);
  clone->Release();
  bare->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// Its own cell manifolds carry no chamfer definition: the logical recognition finds nothing and
// the run goes on through the ribbon sorter, which finds nothing to sort.
TEST_F(KyrChamferAgentsTest, Creator_RunGoesThroughTheRibbonSorter) {
  auto* creator = new KyrChamferManifoldCreator(KyrLiveTypeChamferd1d2, 1.0, 1.0);
  Manage(creator);
  KyrListPtrKyrCellManifold own;
  own.Append(CellManifoldOf(1));
  creator->AddCreatedCellManifold(own);
  // The lambda drops the status of CreateImageManifolds, so this test pins two things only: the
  // run meets no owed member, and it leaves no recognised piece behind.
  EXPECT_EQ(OwedMemberMetBy([&] { creator->CreateImageManifolds(); }), "");
  EXPECT_EQ(creator->GetDRepSeedsContainer().GetNumberOfRecogPrimitives(), 0);
}

TEST_F(KyrChamferAgentsTest, Creator_SortingFailsWithoutOutputBody) {
  KyrChamferManifoldCreator creator;
  KyrListPtrKyrFace faces;
  KyrListPtrKyrDRepSeed seeds;
  // An agent without manager has no output body to work on. Sorting, ribbon making and bone making
  // report that as kFail, while GetAllSharedDeclarativeManifolds throws a KyrError, so a caller
  // has to be ready for both ways of failing.
  EXPECT_EQ(creator.SortFacesImplementation(faces, seeds), kFail);
  KyrListPtrKyrDeclarativeManifold created;
  EXPECT_EQ(creator.CreateRibbonManifolds(created, seeds), kFail);
  BoneChamferCMData data;
  EXPECT_EQ(creator.CreateBoneChamfer(data, created), kFail);
  EXPECT_THROW(creator.GetAllSharedDeclarativeManifolds(created), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Bone chamfers from bone records: the kind 5 leans on the other side.
TEST_F(KyrChamferAgentsTest, CreateBoneChamfer_ExchangesTheSidesOfKind5Only) {
  // One kind whose sides are exchanged and one whose sides stay as given. The second row keeps an
  // exchange that is applied to every kind from passing.
  for (KyrLiveTypeChamfer type : {KyrLiveTypeChamferd2a2, KyrLiveTypeChamfera1d2}) {
    SCOPED_TRACE(static_cast<int>(type));
    auto* creator = new KyrChamferManifoldCreator(type, 2.0, 3.0);
    Manage(creator);
    BoneChamferCMData data;
    // The bone is face 0, with face 2 as its left support and face 4 as its right one. The two
    // supports have to differ, or an exchange of the sides could not be seen.
    data.cellManifolds.Append(CellManifoldOf(0));
    data.leftSupports.Append(CellManifoldOf(2));
    data.rightSupports.Append(CellManifoldOf(4));
    ASSERT_NE(data.cellManifolds[1], nullptr);
    KyrListPtrKyrDeclarativeManifold created;
    ASSERT_EQ(creator->CreateBoneChamfer(data, created), 0);
    ASSERT_EQ(created.Size(), 1);
    KyrBoneChamfer* bone = created[1]->GetAsBoneChamfer();
    ASSERT_NE(bone, nullptr);
    KyrListPtrKyrCellManifold side0, side1;
    bone->GetContexts(side0, side1);
    // For d2a2 the supports {face 2} on the left and {face 4} on the right come back as side0 =
    // {face 4} and side1 = {face 2}; for a1d2 they come back as given. The values stay put in both
    // cases: left is 2.0 and right is 3.0 even when the sides have changed places.
    const bool exchanged = type == KyrLiveTypeChamferd2a2;
    EXPECT_EQ(side0, exchanged ? data.rightSupports : data.leftSupports);
    EXPECT_EQ(side1, exchanged ? data.leftSupports : data.rightSupports);
    EXPECT_EQ(bone->GetChamferType(), type);
    double left = 0.0, right = 0.0;
    bone->GetValues(left, right);
    EXPECT_EQ(left, 2.0);
    EXPECT_EQ(right, 3.0);
    manager_.reset();
    // The live body is asked for again once the manager is gone, hence the null check. The bone
    // chamfer is taken off it because the next kind builds its own on the same three faces.
    KyrLiveBody* live = Live();
    if (live != nullptr) live->Remove(static_cast<KyrDeclarativeManifold*>(bone));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The recognizer's values of a bone: the first active piece holding one of its faces.
TEST_F(KyrChamferAgentsTest, Recognizer_ParamsComeFromTheFirstActivePieceOfAFace) {
  auto* recognizer = new KyrChamferRecognizer;
  Manage(recognizer);
  KyrListPtrKyrFace face, none;
  face.Append(Itf(solid_.faces[0]));
  KyrDRepSeedsContainer& container = recognizer->GetDRepSeedsContainer();
  // Both pieces hold the same face but differ in kind and values, so the answer tells which one
  // was picked: 0, 1.0 and 2.0 belong to the first, 2, 3.0 and 30.0 to the second. The test makes
  // the pieces with new and leaves them to the container.
  container.AddRecogPrimitive(new KyrGMLiveChamferRibbonPiece(configuration_, face, 0, 1.0, 2.0,
                                                              none, none, 0, nullptr, false, 1));
  container.AddRecogPrimitive(new KyrGMLiveChamferRibbonPiece(configuration_, face, 2, 3.0, 30.0,
                                                              none, none, 0, nullptr, false, 2));
  KyrListPtrKyrCellManifold bone;
  bone.Append(CellManifoldOf(0));
  short type = -1;
  double left = 0.0, right = 0.0;
  ASSERT_TRUE(recognizer->GetChamferParams(bone, type, left, right));
  EXPECT_EQ(type, 0);
  EXPECT_EQ(left, 1.0);
  EXPECT_EQ(right, 2.0);

  KyrListPtrKyrCellManifold other;
  other.Append(CellManifoldOf(1));
  // Set back from the 0 of the successful call, so that finding -1 after the failing call proves
  // that the output was not written.
  type = -1;
  EXPECT_FALSE(recognizer->GetChamferParams(other, type, left, right));
  EXPECT_EQ(type, -1) << "no piece: outputs untouched";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The advanced recognizer's value tables and entry.

TEST(KyrChamferAdvancedRecognizerValues, ToolTypesKindsAndSignatures) {
  short toolType = -1;
  const short expected[] = {3, 4, 7, 31};
  // The table counts from 1 and the array from 0: index 3 must give expected[2], which is 7.
  for (short index = 1; index <= 4; ++index) {
    EXPECT_EQ(KyrChamferAdvancedRecognizer::GetDynChamferType(index, toolType), 0);
    EXPECT_EQ(toolType, expected[index - 1]);
  }
  // The two indices just outside the range 1 to 4 must fail and leave the output alone. The value
  // -1 is none of the table's entries, so a write would be noticed.
  toolType = -1;
  EXPECT_EQ(KyrChamferAdvancedRecognizer::GetDynChamferType(5, toolType), kFail);
  EXPECT_EQ(KyrChamferAdvancedRecognizer::GetDynChamferType(0, toolType), kFail);
  EXPECT_EQ(toolType, -1);

  // One call of GetAdaptedChamferValues: the tool type and the second value going in, then the
  // status, kind and second value expected back. The first value is 1.5 in all rows.
  struct Row {
    short tool;
    double second;
    long status;
    short kind;
    double adapted;
  };
  const double deg = KyrPI / 180.0;
  // Tools 4 and 7 carry an angle as second value: it comes in as radians and goes out as degrees,
  // with the full turn taken off and the sign kept. So 400.25 degrees gives 400.25 - 360 = 40.25,
  // and -400.25 gives -40.25. For tools 3 and 31 the second value passes through unchanged, 2.0
  // and 5.0.
  for (const Row& row :
       {Row{3, 2.0, 0, 0, 2.0}, Row{4, 400.25 * deg, 0, 2, 40.25},
        Row{7, -400.25 * deg, 0, 6, -40.25}, Row{31, 5.0, 0, 8, 5.0}, Row{5, 7.0, kFail, 0, 7.0}}) {
    SCOPED_TRACE(row.tool);
    short kind = -1;
    double first = 0.0, second = 0.0;
    EXPECT_EQ(KyrChamferAdvancedRecognizer::GetAdaptedChamferValues(row.tool, 1.5, row.second, kind,
                                                                    first, second),
              row.status);
    // The unknown tool 5 reports kFail but writes its outputs all the same: the kind goes from -1
    // to 0 and the values 1.5 and 7.0 are passed on. A caller must therefore go by the status,
    // since kind 0 is also the regular answer for tool 3.
    EXPECT_EQ(kind, row.kind);
    EXPECT_EQ(first, 1.5);
    // The conversion between radians and degrees rounds, so the second value is compared within
    // 1e-9. The first value is handed through and can be compared exactly.
    EXPECT_NEAR(second, row.adapted, 1e-9);
  }
  // The kinds 0, 2, 6 and 8, which the tools 3, 4, 7 and 31 give above, map to the signatures 1 to
  // 4 in that order. A kind outside these four, here 5, gives 0.
  EXPECT_EQ(KyrChamferAdvancedRecognizer::GetSignatureType(0), 1);
  EXPECT_EQ(KyrChamferAdvancedRecognizer::GetSignatureType(2), 2);
  EXPECT_EQ(KyrChamferAdvancedRecognizer::GetSignatureType(6), 3);
  EXPECT_EQ(KyrChamferAdvancedRecognizer::GetSignatureType(8), 4);
  EXPECT_EQ(KyrChamferAdvancedRecognizer::GetSignatureType(5), 0);
}

// One check of a kind with its two values against the bounds. The rows of kinds 0 and 8 give the
// second value as a length, those of kinds 2 and 6 as an angle, and kind 4 is refused whatever its
// harmless looking values.
struct ValuesCase {
  const char* name;
  bool belowPlaneManagement;
  short kind;
  double first;
  double second;  // a length, or an angle in degrees
  long status;
  /// Names the row in the test output.
  friend void PrintTo(const ValuesCase& row, std::ostream* os) { *os << row.name; }
};

class KyrChamferValidValuesTest : public KyrChamferAgentsTest,
                                  public ::testing::WithParamInterface<ValuesCase> {};

TEST_P(KyrChamferValidValuesTest, WithinTheWidthAndTheAngleLimit) {
  const ValuesCase& row = GetParam();
  if (row.belowPlaneManagement)
    configuration_->SetOrxLevel("ValidChamferValues",
                                KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement - 1);
  auto* recognizer = new KyrChamferAdvancedRecognizer;
  Manage(recognizer);
  KyrTolerance tolerance;
  // With this resolution and the width of 2.0 passed below, the first value may run from 0.001 to
  // 2.0 + 0.001 = 2.001, both ends included: 0.0009 and 2.002 are refused. Changing either number
  // here shifts the limits that the rows are written for.
  tolerance.SetResolution(0.001);
  tolerance.SetAngleTolerance(0.01);
  EXPECT_EQ(
      recognizer->ValidChamferValues(row.kind, row.first, row.second, 2.0, 0, 0, 0, tolerance),
      row.status);
}

// The failing rows each break one condition and keep the other numbers valid, so that the
// condition named is the one at work: SecondLengthAboveWidth has a good first value of 1.0 and a
// second one of 2.5 against the width of 2.0. The two rows with 45 degrees pin the level from
// which that angle is accepted.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrChamferValidValuesTest,
    ::testing::Values(ValuesCase{"FirstAtResolution", false, 0, 0.001, 1.0, 0},
                      ValuesCase{"FirstAtWidthPlusResolution", false, 0, 2.001, 1.0, 0},
                      ValuesCase{"FirstBelowResolution", false, 0, 0.0009, 1.0, kFail},
                      ValuesCase{"FirstAboveWidth", false, 0, 2.002, 1.0, kFail},
                      ValuesCase{"SecondLengthAboveWidth", false, 8, 1.0, 2.5, kFail},
                      ValuesCase{"Angle45BelowPlaneManagement", true, 2, 1.0, 45.0, kFail},
                      ValuesCase{"Angle45FromPlaneManagement", false, 6, 1.0, 45.0, 0},
                      ValuesCase{"AngleBelowSharpAngle", false, 2, 1.0, 0.5, kFail},
                      ValuesCase{"OtherKind", false, 4, 1.0, 1.0, kFail}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrChamferAgentsTest, Advanced_EntryRoads) {
  // The recognizer stays without manager until Manage further down, so the first calls walk the
  // roads that end before one is needed.
  auto* recognizer = new OpenAdvancedRecognizer;
  KyrListPtrKyrFace faces, supports1, supports2;
  KyrDRepSeedsContainer container;
  // The empty list is looked at before the manager. With the two checks exchanged, this call would
  // answer kFail like the next one.
  EXPECT_EQ(recognizer->RecognizeChamferPieces(*brep_.BodyItf(), faces, container), 0)
      << "no candidate: nothing to do, even without manager";
  faces.Append(Itf(solid_.faces[0]));
  // The count of reports is taken before the call and compared as a difference, so reports from
  // earlier calls do not matter.
  const long reportsBefore = KyrOrxnullHooks::Count();
  EXPECT_EQ(recognizer->RecognizeChamferPieces(*brep_.BodyItf(), faces, container), kFail)
      << "no manager";
  EXPECT_EQ(KyrOrxnullHooks::Count(), reportsBefore + 1) << "the missing manager is reported";

  supports1.Append(faces[1]);
  // An address of the wrong type, there just to have something other than null: GetChamferSpecs
  // has to overwrite the pointer with null and must not read through it.
  const KyrChamferTool* tool = reinterpret_cast<const KyrChamferTool*>(&supports1);
  // This recognizer has no supports or tool of its own, so it empties the list that came in with a
  // face and clears the pointer. The driven recognizer answers the same question with its supports
  // and its tool.
  recognizer->GetChamferSpecs(supports1, supports2, tool);
  EXPECT_EQ(supports1.Size(), 0);
  EXPECT_EQ(tool, nullptr);

  Manage(recognizer);
  // Forgets what the calls without manager may have met, so that the check below speaks for the
  // managed run alone.
  ForgetOwedMembersMet();
  EXPECT_EQ(recognizer->RecognizeChamferPieces(*brep_.BodyItf(), faces, container), 0)
      << "no logical chamfer on the cube: its face goes on to the piece recognition";
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(container.GetNumberOfRecogPrimitives(), 0) << "a face of a cube is no chamfer";

  KyrListPtrKyrFace none;
  KyrListPtrKyrDRepSeed seeds;
  EXPECT_EQ(recognizer->AdvancedRecognizeChamferPieces(*brep_.BodyItf(), none, none, seeds), 0);
  EXPECT_EQ(recognizer->AdvancedRecognizeChamferPieces(*brep_.BodyItf(), faces, none, seeds), 0)
      << "a face of the cube has four sides, one per neighbour: its side pairs are measured";
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(seeds.Size(), 0);
  // The level stays lowered for the rest of the test, which is why the older road is tried last.
  // The call is the same as the one before it, and just the level differs.
  configuration_->SetOrxLevel("AdvancedRecognizeChamferPieces",
                              KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation - 1);
  EXPECT_EQ(recognizer->AdvancedRecognizeChamferPieces(*brep_.BodyItf(), faces, none, seeds), 0)
      << "the older level answers below its gate";
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(seeds.Size(), 0);
}

TEST_F(KyrChamferAgentsTest, Advanced_CandidatesAreReorderedAndFacesWithHolesSkipped) {
  auto* recognizer = new OpenAdvancedRecognizer;
  Manage(recognizer);
  KyrFace* holed = Itf(brep_.MakeFaceWithHole());
  KyrListPtrKyrFace faces, none;
  // The null entries stand before and after the face, so removing them while walking the list has
  // to work at both ends.
  faces.Append(nullptr);
  faces.Append(holed);
  faces.Append(nullptr);
  KyrListPtrKyrDRepSeed seeds;
  EXPECT_EQ(recognizer->AdvancedRecognizeChamferPieces(*brep_.BodyItf(), faces, none, seeds), 0);
  EXPECT_EQ(seeds.Size(), 0) << "a face with a hole never becomes a piece";
  // The candidate list is changed in place: the caller's three entries shrink to the one face,
  // even though no piece comes out of it. A caller that needs its list as it was has to pass a
  // copy.
  ASSERT_EQ(faces.Size(), 1) << "null entries are removed";
  EXPECT_EQ(faces[1], holed);

  KyrFace* top = Itf(solid_.faces[1]);
  KyrFace* bottom = Itf(solid_.faces[0]);
  faces.RemoveAll();
  faces.Append(top);
  faces.Append(nullptr);
  faces.Append(bottom);
  // The status of this run is dropped, as is what it may meet on the way; the test looks only at
  // the state in which the list is left.
  OwedMemberMetBy(
      [&] { recognizer->AdvancedRecognizeChamferPieces(*brep_.BodyItf(), faces, none, seeds); });
  // The expected list is built by a lambda called in place: {top, null, bottom} must become {top,
  // bottom}. Both faces are planes, so they are moved as a group and a sort that does not keep the
  // order of equals would fail.
  EXPECT_EQ(faces, (KyrListPtrKyrFace([&] {
              KyrListPtrKyrFace planes;
              planes.Append(top);
              planes.Append(bottom);
              return planes;
            }())))
      << "the planes come last, in their order, and the list keeps the new order";
}

// A three-sided candidate never becomes a piece here: it goes to the untwist pieces after all
// candidates. The corner (0, 0, 0) of three faces of an open shell: the triangle of z = 0 meets
// the square of y = 0, the square of x = 0 and nothing along its slanted edge (three sides).
TEST(KyrChamferAdvancedRecognizerSides, ThreeSidedCandidateGoesToTheUntwistPieces) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  KyrVqFace* triangle = brep.MakeFace({0, 0, 0}, x, y, {{{0, 0}, {0, 1}, {1, 0}}});
  KyrVqFace* wallY = brep.MakeFace({0, 0, 0}, x, z, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  // This square is spanned by z and y, so its first coordinate runs along z and its edge at z = 0
  // is the triangle's side along y. The square before it is spanned by x and z and shares the side
  // along x. Those two sides give the triangle its two neighbours.
  KyrVqFace* wallX = brep.MakeFace({0, 0, 0}, z, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqBody* body = brep.Body();
  KyrVqShell* shell = body->CreateShellInContainer(3);
  for (KyrVqFace* face : {triangle, wallY, wallX}) shell->AddCellImpl(face, 1);
  body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  {
    // The manager is given the configuration's pointer, so the block around it makes sure that it
    // is destroyed before the configuration is released.
    KyrCellManifoldsManager manager(&factory, configuration, brep.BodyItf());
    ASSERT_NE(manager.GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    auto* recognizer = new OpenAdvancedRecognizer;
    // The base-typed pointer is handed to AddAgent. The test goes on using the object through
    // `recognizer`, but does not release it afterwards.
    KyrDeclarativeManifoldAgent* held = recognizer;
    ASSERT_EQ(manager.GetCMManagerImpl()->AddAgent(held), 0);
    KyrListPtrKyrFace faces, none;
    faces.Append(Itf(triangle));
    KyrListPtrKyrDRepSeed seeds;
    EXPECT_EQ(recognizer->AdvancedRecognizeChamferPieces(*brep.BodyItf(), faces, none, seeds), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(seeds.Size(), 0) << "no chamfer piece around the face to untwist it between";
  }
  configuration->Release();
}

// The support search of a face from its shortest border edge, on the cube's top face: all four
// edges of length 1, so the first is the shortest, the previous (4th) counts as the longer
// neighbour and the next (2nd) as the shorter one; the two side faces across them meet at a
// sharp convex edge and the two edges turn at a right angle.
struct SupportsCase {
  const char* name;
  int levelOffset;  // from KyrOrxVersionLevel_ChamferGeoRecognizer_PlaneManagement_2
  // The sum of a neighbour's length and the next edge's length, 1.0 + 1.0 = 2.0. With the position
  // of the next edge in place of its length, the older level comes to 1.0 + 2 = 3.0.
  double width;
  /// Names the row in the test output.
  friend void PrintTo(const SupportsCase& row, std::ostream* os) { *os << row.name; }
};

class KyrChamferSupportSearchTest : public KyrChamferAgentsTest,
                                    public ::testing::WithParamInterface<SupportsCase> {};

TEST_P(KyrChamferSupportSearchTest, ShortestEdgeAndItsNeighbours) {
  configuration_->SetOrxLevel(
      "GetChamferSupports",
      KyrOrxVersionLevel_ChamferGeoRecognizer_PlaneManagement_2 + GetParam().levelOffset);
  auto* recognizer = new OpenAdvancedRecognizer;
  Manage(recognizer);
  KyrFace* top = Itf(solid_.faces[1]);
  KyrListPtrKyrEdge edges;
  // The positions expected further down count from 1 in the order in which GetBorders gives the
  // edges. The edges have equal lengths, so that order alone decides which of them is taken as the
  // shortest.
  KyrGMTessformUtilities::GetBorders(top, edges);
  ASSERT_EQ(edges.Size(), 4);
  KyrListPtrKyrFace adjacent;
  for (KyrEdge* edge : edges) {
    KyrFace* other = nullptr;
    KyrGMTessformUtilities::GetAdjacentFace(*top, *edge, *brep_.BodyItf(), other);
    // Appended even when `other` is still null, because the two lists run in parallel: entry i
    // must be the face across edge i, and a gap left out would shift the faces behind it.
    adjacent.Append(other);
  }
  double width = 0.0, longer = 0.0;
  // Positions in the edge list start at 1, so -1 cannot be mistaken for an answer if the search
  // should leave these unset.
  int first = -1, second = -1;
  ASSERT_EQ(recognizer->SupportSearch(*brep_.BodyItf(), top, edges, adjacent, 4, width, longer,
                                      first, second),
            0);
  EXPECT_DOUBLE_EQ(longer, 1.0);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(second, 3);
  EXPECT_DOUBLE_EQ(width, GetParam().width);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrChamferSupportSearchTest,
    ::testing::Values(SupportsCase{"Current", 0, 2.0},
                      // The older level added the next edge's position (2) instead of its length.
                      SupportsCase{"Older", -1, 3.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrChamferAgentsTest, Advanced_PlanarChamferBetweenPlanesIsNotRuledOut) {
  auto* recognizer = new OpenAdvancedRecognizer;
  Manage(recognizer);
  KyrSurface* top = Itf(solid_.faces[1])->GetSurface();
  KyrSurface* side1 = Itf(solid_.faces[2])->GetSurface();
  KyrSurface* side2 = Itf(solid_.faces[4])->GetSurface();
  const KyrTolerance& tolerance = factory_.GetTolerance();
  EXPECT_EQ(recognizer->AreCylindersSupportsValid(side1, side2, tolerance), kFail)
      << "planes are not cylinders";
  KyrListPtrKyrPCurve none, one;
  // The single entry is null, so the different lengths have to settle the answer before a curve is
  // read.
  one.Append(nullptr);
  EXPECT_EQ(recognizer->PossiblePlanarChamfer(top, side1, side2, none, none, tolerance), 0);
  EXPECT_EQ(recognizer->PossiblePlanarChamfer(top, side1, side2, one, none, tolerance), 0)
      << "lists of different lengths rule nothing out";
  // Answering 0 means "not ruled out". A missing chamfer surface gives no ground to rule the
  // chamfer out, so it gets the same answer as a case that was examined and accepted.
  EXPECT_EQ(recognizer->PossiblePlanarChamfer(nullptr, side1, side2, none, none, tolerance), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two cylinders about the z axis and a second one placed by each row: the same cylinder is
// accepted at every level, two parallel cylinders that cut each other only from the newer level.
TEST_F(KyrChamferAgentsTest, Advanced_CylinderSupportsByPlacementAndLevel) {
  struct Row {
    const char* name;
    // A cylinder's origin may lie anywhere on its axis, and the axis may point either way. The
    // origins (0, 0, 5) and, with the axis reversed, (0, 0, -3) both describe the base cylinder
    // again, so comparing origins or directions as they stand would not be enough.
    KyrMathPoint origin;
    KyrMathDirection axis;
    double radius;
    // The status expected one level below the gate, followed by the one expected at the gate
    // itself.
    long older;
    long current;
  };
  const KyrMathDirection z(0, 0, 1);
  // Parallel cylinders cut each other when the distance of their axes lies strictly between the
  // difference and the sum of the radii. Against the base radius 2, a radius of 2 at distance 3
  // lies between 0 and 4 and cuts; distance 5 is apart and distance 4 only touches. A radius of 1
  // at distance 0.5 is less than the difference 1 and lies inside.
  const Row rows[] = {
      {"same cylinder", KyrMathPoint(0, 0, 5), z, 2.0, 0, 0},
      {"same cylinder, reversed axis", KyrMathPoint(0, 0, -3), KyrMathDirection(0, 0, -1), 2.0, 0,
       0},
      {"parallel and cutting", KyrMathPoint(3, 0, 0), z, 2.0, kFail, 0},
      {"parallel, one inside the other", KyrMathPoint(0.5, 0, 0), z, 1.0, kFail, kFail},
      {"parallel and apart", KyrMathPoint(5, 0, 0), z, 2.0, kFail, kFail},
      {"parallel and touching", KyrMathPoint(4, 0, 0), z, 2.0, kFail, kFail},
      {"coaxial, other radius", KyrMathPoint(0, 0, 0), z, 1.0, kFail, kFail},
      {"axes not parallel", KyrMathPoint(1, 0, 0), KyrMathDirection(1, 0, 1), 2.0, kFail, kFail},
  };
  auto* recognizer = new OpenAdvancedRecognizer;
  Manage(recognizer);
  const KyrTolerance& tolerance = factory_.GetTolerance();
  KyrSurface* base = factory_.CreateCylinder(KyrMathPoint(0, 0, 0), z, 2.0);
  ASSERT_NE(base, nullptr);
  for (const Row& row : rows) {
    KyrSurface* other = factory_.CreateCylinder(row.origin, row.axis, row.radius);
    ASSERT_NE(other, nullptr) << row.name;
    // The older level comes first, so the configuration stands at the gate level when the loops
    // end. The checks after them depend on that.
    for (const bool older : {true, false}) {
      configuration_->SetOrxLevel(
          "AreCylindersSupportsValid",
          KyrOrxVersionLevel_ChamferGeoRecognizer_PlaneManagement_2 - (older ? 1 : 0));
      EXPECT_EQ(recognizer->AreCylindersSupportsValid(base, other, tolerance),
                older ? row.older : row.current)
          << row.name << (older ? " (older level)" : " (current level)");
    }
  }
  // A cylinder and a plane are not two cylinders; cutting cylinders rule a planar chamfer out.
  KyrSurface* plane = Itf(solid_.faces[1])->GetSurface();
  EXPECT_EQ(recognizer->AreCylindersSupportsValid(base, plane, tolerance), kFail);
  KyrSurface* cutting = factory_.CreateCylinder(KyrMathPoint(3, 0, 0), z, 2.0);
  KyrListPtrKyrPCurve none;
  // The answers turn round here: at this level the two cutting cylinders are accepted as cylinder
  // supports, and the flat chamfer between them is refused. Two planes as supports give 0 in the
  // test above.
  EXPECT_EQ(recognizer->PossiblePlanarChamfer(plane, base, cutting, none, none, tolerance), kFail);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The chamfer creator of the persistent-cell infrastructure.
TEST_F(KyrChamferAgentsTest, InfraContext_FrameAnswersAndTheRoadsWithoutInfrastructure) {
  ExpectIdentity<KyrChamferManifoldCreatorInfraContext>("KyrChamferManifoldCreatorInfraContext",
                                                        "KyrDeclarativeManifoldAgent");
  auto* context = new KyrChamferManifoldCreatorInfraContext;
  EXPECT_EQ(context->GetPriority(), 5);
  EXPECT_TRUE(context->IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  EXPECT_EQ(context->GetAsChamferManifoldCreatorInfraContext(), context);
  KyrDeclarativeManifoldAgent* clone = context->Clone();
  EXPECT_NE(clone->GetAsChamferManifoldCreatorInfraContext(), nullptr);
  clone->Release();
  EXPECT_EQ(context->GetUtilities(), context->GetUtilities()) << "made once";
  Manage(context);

  // The faces of the cube are no chamfers: no values, kind 0 and values 0.0.
  KyrListPtrKyrCellManifold bone;
  bone.Append(CellManifoldOf(0));
  // The outputs start with values that a failure has to overwrite. This agent clears them to 0 and
  // 0.0 when it finds nothing, whereas the plain recognizer leaves its caller's kind as it was.
  short type = 7;
  double left = 1.0, right = 1.0;
  EXPECT_FALSE(context->GetChamferParams(bone, type, left, right));
  EXPECT_EQ(type, 0);
  EXPECT_EQ(left, 0.0);
  EXPECT_EQ(right, 0.0);
  KyrListPtrKyrCellManifold empty;
  EXPECT_FALSE(context->GetChamferParams(empty, type, left, right));

  KyrListPtrKyrGMLiveBoneFollower found;
  // A null entry is put in first, so an empty list afterwards shows that the call clears its
  // output and did not merely add nothing.
  found.Append(nullptr);
  context->FindMatchingFollowerOnBoneUsingRibbonTracker(bone, found);
  EXPECT_EQ(found.Size(), 0) << "without reorder tracker: none";
  KyrRibbonsReorderTracker tracker(configuration_, 1);
  context->SetReorderTracker(&tracker);
  found.Append(nullptr);
  context->FindMatchingFollowerOnBoneUsingRibbonTracker(bone, found);
  EXPECT_EQ(found.Size(), 0) << "a face without chamfer specification matches no follower";
  // The tracker ends with this test body, while the agent was handed to the fixture and stays in
  // use beyond it. The link is cut here so that the agent is not left with the address of a
  // destroyed object.
  context->SetReorderTracker(nullptr);

  BoneChamferCMData data;
  data.cellManifolds = bone;
  KyrListPtrKyrDeclarativeManifold created;
  EXPECT_THROW(context->CreateBoneChamfer(data, created), KyrError)
      << "a bone chamfer of the infrastructure needs its infrastructure";
  EXPECT_TRUE(NoOwedMemberMet());

  KyrDMAgentContext duplication(nullptr, brep_.BodyItf());
  duplication.SetDuplicationMode();
  context->SetAgentContext(&duplication);
  // Duplication is looked at before the infrastructure is needed: the run ends with 0, although
  // the lack of an infrastructure made CreateBoneChamfer throw just above.
  EXPECT_EQ(context->CreateImageManifolds(), 0) << "a duplicating run makes nothing";
  EXPECT_TRUE(NoOwedMemberMet());
  // The duplication context is a local as well, so it is taken back from the agent like the
  // tracker.
  context->SetAgentContext(nullptr);
}

// The approximate-parameter convertor, with remove-face functions registered by the test.
int gRemoveFaceRuns = 0;
// The body that CountingRemoveFace hands out; null makes it report a failure. This and the counter
// are globals because the registry takes a bare function address, which cannot carry state of its
// own.
KyrBody* gRemoveFaceResult = nullptr;
bool CountingRemoveFace(KyrGeoFactory*, KyrTopData*, KyrBody*, KyrListPtrKyrFace&,
                        KyrBody*& result) {
  // Counted before the result is looked at, so a removal that fails counts as a run too.
  ++gRemoveFaceRuns;
  result = gRemoveFaceResult;
  return result != nullptr;
}

TEST_F(KyrChamferAgentsTest, Convertor_FailuresAndOneRemovalPerGroup) {
  auto* agent = new KyrChamferManifoldCreator;
  Manage(agent);
  // One bone on two adjacent faces of the cube (bottom and front), one group of faces.
  KyrListPtrKyrCellManifold bone;
  bone.Append(CellManifoldOf(0));
  bone.Append(CellManifoldOf(2));
  KyrListPtrListPOfKyrCellManifold bones;
  // The outer list holds the address of the local list `bone`, not its contents. `bone` is
  // declared before the convertor and so outlives it.
  bones.Append(&bone);
  KyrListPtrKyrDRepSeed none;
  KyrChamferApproxParamConvertor convertor(configuration_, &factory_, brep_.BodyItf(), bones, none);
  // Starting at 7.0 shows that a question asked before a run fails without writing to its outputs.
  double first = 7.0, second = 7.0;
  EXPECT_EQ(convertor.GetConvertedValues(first, second), kFail);
  EXPECT_EQ(first, 7.0);
  EXPECT_EQ(convertor.Run(), kFail) << "no face given";
  convertor.SetData(Itf(solid_.faces[1]), 1.0, 2.0);
  EXPECT_EQ(convertor.Run(), kFail) << "a face of no bone fails at once";

  // Registering null takes the function away, whatever an earlier test has left in the registry.
  // The run below then fails for want of the function, although its face 0 does belong to the
  // bone.
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunRemoveFace", nullptr);
  convertor.SetData(Itf(solid_.faces[0]), 1.0, 2.0);
  EXPECT_EQ(convertor.Run(), kFail) << "no remove-face function";

  gRemoveFaceRuns = 0;
  gRemoveFaceResult = factory_.CreateBody(0, "without the chamfer");
  ASSERT_NE(gRemoveFaceResult, nullptr);
  // The address goes through void*, so the compiler cannot compare signatures. CountingRemoveFace
  // has to keep exactly the parameter list with which the convertor calls it.
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunRemoveFace",
                                   reinterpret_cast<void*>(&CountingRemoveFace));
  // The removal now succeeds, and the run fails one step later, because the list of pieces given
  // to the constructor is empty. The same kFail therefore has another cause than the one above.
  EXPECT_EQ(convertor.Run(), kFail) << "no piece holds the face";
  convertor.SetData(Itf(solid_.faces[2]), 1.0, 2.0);
  EXPECT_EQ(convertor.Run(), kFail);
  // Faces 0 and 2 belong to the same bone and so to one group. The removal made for face 0 is kept
  // across SetData, even though the run that made it ended in a failure.
  EXPECT_EQ(gRemoveFaceRuns, 1) << "the second face of the group reuses the removal";
  EXPECT_EQ(convertor.GetConvertedValues(first, second), kFail);
  // The registry outlives the test, so the counting function is taken out again; otherwise a later
  // test could run it by accident.
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunRemoveFace", nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An approximate two-distance bone chamfer whose input values cannot be found disappears.
TEST_F(KyrChamferAgentsTest, ApproximateBoneWithoutInputValuesIsRemoved) {
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunRemoveFace", nullptr);
  for (int level :
       {int(kKyrOrxCurrentVersionLevel), KyrOrxVersionLevel_ChamferRecognizer_ApproxD1D2 - 1}) {
    SCOPED_TRACE(level);
    configuration_->SetOrxLevel("CreateBoneChamferBasedOnDependency", level);
    auto* creator = new KyrChamferManifoldCreator(KyrLiveTypeChamferApproxd1d2, 1.0, 2.0);
    Manage(creator);
    BoneChamferCMData record;
    record.cellManifolds.Append(CellManifoldOf(1));
    record.leftSupports.Append(CellManifoldOf(2));
    record.rightSupports.Append(CellManifoldOf(4));
    KyrListPtrKyrDeclarativeManifold created;
    // The method takes an array of records and a count; a single record is passed as an array of
    // length one.
    ASSERT_EQ(creator->CreateBoneChamferBasedOnDependency(&record, 1, created), 0);
    // From the gate on, the values of the approximate bone have to be found, and as no remove-face
    // function is registered they are not: nothing remains in `created` and face 1 is free in the
    // live body. One level below, the bone stays as it was made and is found in both places.
    const bool processed = level >= KyrOrxVersionLevel_ChamferRecognizer_ApproxD1D2;
    EXPECT_EQ(created.Size(), processed ? 0 : 1);
    EXPECT_EQ(Live()->GetDeclarativeManifoldFromCell(Itf(solid_.faces[1])) == nullptr, processed);
    // At the older level the bone is still in the live body, so it is removed by hand before the
    // manager goes.
    if (!processed) Live()->Remove(created[1]);
    manager_.reset();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The logical recognition: faces without chamfer definition are left to other recognition.
TEST_F(KyrChamferAgentsTest, Logical_FacesWithoutDefinitionAreLeftAlone) {
  auto* agent = new KyrChamferManifoldCreator;
  Manage(agent);
  KyrListPtrKyrFace faces, rejected;
  for (KyrVqFace* face : solid_.faces) faces.Append(Itf(face));
  KyrDRepSeedsContainer container;
  // The limits for the two values are passed by address, here the same pair for both. Other tests
  // pass null in these places and run without bounds.
  const double maximum = 5.0, minimum = 0.1;
  {
    KyrLogicalChamferRecognizer recognizer(configuration_, brep_.BodyItf(), faces,
                                           factory_.GetTolerance(), &maximum, &maximum, &minimum,
                                           &minimum, &container, &rejected);
    EXPECT_EQ(recognizer.Run(), 0);
  }
  EXPECT_EQ(container.GetNumberOfRecogPrimitives(), 0);
  EXPECT_EQ(rejected.Size(), 0);
  KyrLogicalChamferRecognizer bodiless(configuration_, nullptr, faces, factory_.GetTolerance(),
                                       nullptr, nullptr, nullptr, nullptr, &container, &rejected);
  EXPECT_EQ(bodiless.Run(), kFail);
  EXPECT_TRUE(NoOwedMemberMet());

  // RecognizeChamferPieces may take faces out of the list it is given, so a copy goes in and the
  // original serves for the comparison.
  KyrListPtrKyrFace kept(faces);
  EXPECT_EQ(agent->RecognizeChamferPieces(*brep_.BodyItf(), kept, container), 0);
  EXPECT_EQ(kept, faces) << "no face was recognised or rejected";
}

// The supports of the cube's top face on the surfaces of two of its side faces.
TEST_F(KyrChamferAgentsTest, Logical_SupportsFromTheSupportSurfaces) {
  auto* agent = new KyrChamferManifoldCreator;
  Manage(agent);
  const auto [top, front, left] = Corner();
  KyrListPtrKyrFace faces, rejected;
  KyrDRepSeedsContainer container;
  // The recognizer is given the faces, the container and the rejected list. These are declared
  // first, so they are still there when `held` is destroyed.
  const auto held = UnboundedRecognizer(faces, &container, &rejected);
  KyrLogicalChamferRecognizer& recognizer = *held;
  KyrListPtrKyrFace p0, p1, sharp, smooth;
  KyrListPtrKyrEdge t1, t2;
  // The second end edge is sorted by its connection to the first.
  EXPECT_EQ(OwedMemberMetBy([&] {
              recognizer.GetSupportFacesFromSuppSurf(top, front->GetSurface(), left->GetSurface(),
                                                     p0, p1, sharp, smooth, t1, t2);
            }),
            "");
  ASSERT_EQ(p0.Size(), 1);
  EXPECT_EQ(p0[1], front);
  ASSERT_EQ(p1.Size(), 1);
  EXPECT_EQ(p1[1], left);
  // The sharp neighbours include the two supports themselves: the top face has four edges with one
  // neighbour across each, and none of them meets it smoothly.
  EXPECT_EQ(sharp.Size(), 4);
  EXPECT_EQ(smooth.Size(), 0) << "the cube's edges are sharp";
  // The two free edges of the top face meet at a corner of the cube: both end in the first list.
  EXPECT_EQ(t1.Size(), 2);
  EXPECT_EQ(t2.Size(), 0);

  // Below the level of the end edges, the supports alone.
  configuration_->SetOrxLevel("GetSupportFacesFromSuppSurf",
                              KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation - 1);
  // The list still holds the two end edges of the first call, which would count in the sum below.
  // The support lists are not cleared here, so finding one face in each also shows that the call
  // does not add the same supports a second time.
  t1.RemoveAll();
  recognizer.GetSupportFaces(0.01, top, front->GetSurface(), left->GetSurface(), p0, p1, t1, t2);
  EXPECT_EQ(t1.Size() + t2.Size(), 0);
  EXPECT_EQ(p0.Size(), 1);
  EXPECT_EQ(p1.Size(), 1);
  EXPECT_TRUE(NoOwedMemberMet()) << "both sides found: nothing else to look for";
}

// When a support surface is not the surface object of a neighbour, the sharp neighbours are
// searched again: a neighbour on an equal surface, or one met along a bounding iso-line of the
// second parameter of the face, is a support.
TEST_F(KyrChamferAgentsTest, Logical_SupportsByEqualSurfaceOrBoundingIsoLine) {
  auto* agent = new KyrChamferManifoldCreator;
  Manage(agent);
  const auto [top, front, left] = Corner();
  KyrListPtrKyrFace faces, rejected;
  KyrDRepSeedsContainer container;
  const auto held = UnboundedRecognizer(faces, &container, &rejected);
  KyrLogicalChamferRecognizer& recognizer = *held;
  auto* frontPlane = dynamic_cast<KyrPlane*>(front->GetSurface());
  ASSERT_NE(frontPlane, nullptr);
  // A plane with the same origin and directions but another object, so comparing addresses finds
  // no neighbour and comparing the geometry has to.
  KyrPlane* copy = factory_.CreatePlane(frontPlane->GetOrigin(), frontPlane->GetFirstDirection(),
                                        frontPlane->GetSecondDirection());
  KyrListPtrKyrFace p0, p1;
  KyrListPtrKyrEdge t1, t2;
  recognizer.GetSupportFaces(0.01, top, copy, left->GetSurface(), p0, p1, t1, t2);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(p1.Size(), 1);
  EXPECT_EQ(p1[1], left);
  // At least one and not exactly one: the iso-line rule may add further neighbours beside the
  // front face.
  ASSERT_GE(p0.Size(), 1);
  // Locate gives the position in the list counted from 1, and 0 when the entry is absent.
  EXPECT_NE(p0.Locate(front), 0) << "the neighbour on an equal surface";
  EXPECT_EQ(p0.Locate(left), 0) << "a support of the other side is not taken again";

  // A support surface far from the face: only neighbours along the face's bounding iso-lines of
  // the second parameter (the edges of constant second parameter at its ends) are supports.
  KyrPlane* far =
      factory_.CreatePlane(KyrMathPoint(0, 0, 50), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  // The plane z = 50 is the surface of none of the cube's side faces, so the rule of equal
  // surfaces gives nothing and the first list is filled by the iso-lines alone.
  recognizer.GetSupportFaces(0.01, top, far, left->GetSurface(), p0, p1, t1, t2);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(p0.Locate(left), 0);
  EXPECT_GE(p0.Size(), 1);
  EXPECT_EQ(p0.Size(), 2) << "the two faces along the iso-lines at both ends";
}

namespace {
// Gives `face` a two-distance chamfer specification (0.2 and 0.2) on the surfaces of `first` and
// `second`.
void SpecifyTwoDistanceChamfer(KyrFace* face, KyrFace* first, KyrFace* second) {
  // Type 3 is the specification that the logical recognition accepts as a two-distance chamfer; a
  // test further down gives the same surfaces and distances with type 2, which it skips.
  auto* spec = new KyrGMChamferFaceSpec(3, 0.2, 0.2, first->GetSurface(), second->GetSurface());
  KyrGMRibbonFaceSpec::PutOnObject(spec, face);
  // Gives back this function's own hold. The specification lives on through the face, where the
  // recognition finds it later.
  spec->Release();
}
}  // namespace

// A face with a two-distance chamfer specification on the surfaces of two of its neighbours:
// the cube's top face, between its front and left faces, goes through the bounds and the
// support search and becomes a logical piece; its chord is measured across the face from the
// ends of the edges it shares with its supports (an edge along the face's first parameter is
// skipped with a trace line).
TEST_F(KyrChamferAgentsTest, Logical_SpecifiedChamferBecomesAPieceWithItsChord) {
  auto* agent = new KyrChamferManifoldCreator;
  Manage(agent);
  const auto [top, front, left] = Corner();
  SpecifyTwoDistanceChamfer(top, front, left);
  KyrListPtrKyrFace rejected;
  KyrDRepSeedsContainer container;
  // The maximum of 5.0 leaves both distances of 0.2 well inside the bounds. The skip cases further
  // down call the same helper with 0.1, which these distances would exceed.
  EXPECT_EQ(RunLogicalOn(top, 5.0, container, rejected), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(rejected.Size(), 0);
  KyrListPtrKyrDRepSeed pieces;
  container.GetRecogPrimitives(pieces);
  ASSERT_EQ(pieces.Size(), 1);
  KyrGMLiveChamferRibbonPiece* piece = pieces[1]->GetAsChamferRibbonPiece();
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->IsLogical());
  KyrListPtrKyrFace s1, s2;
  piece->GetSupports(s1, s2);
  // The sides follow the order of the surfaces in the specification: front was given first, so it
  // is the support of the first side, and left is that of the second.
  ASSERT_EQ(s1.Size(), 1);
  EXPECT_EQ(s1[1], front);
  ASSERT_EQ(s2.Size(), 1);
  EXPECT_EQ(s2[1], left);
  double chord = 0.0;
  ASSERT_TRUE(piece->GetChord(chord));
  EXPECT_NEAR(chord, 1.0, 1e-9) << "the unit cube's face is 1 across";
}

// A tolerance set with refused settings is reported once by the run, which then reads the values
// the set kept and recognises the specified chamfer as with a sound set.
TEST_F(KyrChamferAgentsTest, Logical_AToleranceSetInErrorIsReportedAndStillRead) {
  auto* agent = new KyrChamferManifoldCreator;
  Manage(agent);
  const auto [top, front, left] = Corner();
  SpecifyTwoDistanceChamfer(top, front, left);
  // The refused setting goes to a copy, so the factory's own tolerance set stays as it was for the
  // code that reads it there.
  KyrTolerance flagged = factory_.GetTolerance();
  flagged.SetResolution(-1.0);
  ASSERT_GT(flagged.GetErrorCount(), 0);
  KyrListPtrKyrFace faces, rejected;
  faces.Append(top);
  KyrDRepSeedsContainer container;
  KyrLogicalChamferRecognizer recognizer(configuration_, brep_.BodyItf(), faces, flagged, nullptr,
                                         nullptr, nullptr, nullptr, &container, &rejected);
  // The reports are counted across calls, so the count is reset right before the run, and again
  // after it so that the expected report is not held against a later check.
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(recognizer.Run(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrOrxnullHooks::Reset();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(container.GetNumberOfRecogPrimitives(), 1);
}

// The iso-parametric chord on a plane: the width of the face along the first parameter at the
// given second parameter, kept within the surface's limits.
struct IsoChordRow {
  const char* name;
  KyrSurLimits surfaceLimits;
  double chord;
  /// Names the row in the test output.
  friend void PrintTo(const IsoChordRow& row, std::ostream* os) { *os << row.name; }
};

class KyrIsoChordTest : public KyrChamferAgentsTest,
                        public ::testing::WithParamInterface<IsoChordRow> {};

TEST_P(KyrIsoChordTest, WidthOfTheFaceAcrossTheFirstParameter) {
  const IsoChordRow& row = GetParam();
  KyrListPtrKyrFace faces, rejected;
  KyrDRepSeedsContainer container;
  const auto held = UnboundedRecognizer(faces, &container, &rejected);
  KyrLogicalChamferRecognizer& recognizer = *held;
  // The two directions have length 1, so a difference of parameters on this plane is a length in
  // space and the expected chords are plain subtractions.
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  // The limits are given as both lower bounds followed by both upper bounds: the face runs from 0
  // to 2 in the first parameter and from 0 to 1 in the second. With surface limits of 0.5 to 1.5
  // the chord is 1.5 - 0.5 = 1.0. Limits of 3 to 4 share nothing with 0 to 2, and the answer is
  // -1.0.
  const KyrSurLimits faceLimits(0.0, 0.0, 2.0, 1.0);
  EXPECT_NEAR(recognizer.GetIsoParametricChord(plane, KyrSurParam(0.5, 0.3), &faceLimits,
                                               &row.surfaceLimits),
              row.chord, 1e-12);
  // No chord is reported as -1.0, for a null surface as well as for limits that do not meet. Since
  // a real width is not negative, a caller can tell by the sign.
  EXPECT_EQ(recognizer.GetIsoParametricChord(nullptr, KyrSurParam(0.5, 0.3), &faceLimits,
                                             &row.surfaceLimits),
            -1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrIsoChordTest,
    ::testing::Values(IsoChordRow{"UnboundedSurface", KyrSurLimits(), 2.0},
                      IsoChordRow{"SurfaceNarrowerThanTheFace", KyrSurLimits(0.5, -5, 1.5, 5), 1.0},
                      IsoChordRow{"SurfaceBesideTheFace", KyrSurLimits(3, -5, 4, 5), -1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A procedural fillet surface laid on a plane, describing a chamfer by its supports and section.

// The cube's top face on a procedural chamfer surface between the surfaces of its front and left
// neighbours: the logical recognition reads the supports and the section from the surface.
TEST_F(KyrChamferAgentsTest, Logical_ProceduralSurfaceGivesSupportsAndSection) {
  auto* agent = new KyrChamferManifoldCreator;
  Manage(agent);
  const auto [top, front, left] = Corner();
  auto* surface =
      new ProceduralChamfer(&factory_, top->GetSurface(), front->GetSurface(), left->GetSurface());
  // The face's orientation against its surface is read first and handed back to SetSurface, so the
  // face keeps its side when the procedural surface takes the place of the plane.
  short orientation = 1;
  top->GetSurface(&orientation);
  solid_.faces[1]->SetSurface(surface, orientation);
  ASSERT_TRUE(top->GetSurface()->IsATypeOf(0x6010004));
  KyrListPtrKyrFace faces, rejected;
  faces.Append(top);
  KyrDRepSeedsContainer container;
  const auto held = UnboundedRecognizer(faces, &container, &rejected);
  KyrLogicalChamferRecognizer& recognizer = *held;
  EXPECT_EQ(recognizer.Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrListPtrKyrDRepSeed pieces;
  container.GetRecogPrimitives(pieces);
  ASSERT_EQ(pieces.Size(), 1);
  KyrGMLiveChamferRibbonPiece* piece = pieces[1]->GetAsChamferRibbonPiece();
  ASSERT_NE(piece, nullptr);
  short type = -1;
  double first = 0, second = 0;
  piece->GetParameters(type, first, second);
  EXPECT_EQ(type, 0) << "two distances";
  // The two distances differ, so reading them in exchanged order would fail, just as the supports
  // below are checked side by side with them: front for the first, left for the second.
  EXPECT_EQ(first, 0.2);
  EXPECT_EQ(second, 0.3);
  KyrListPtrKyrFace s1, s2;
  piece->GetSupports(s1, s2);
  EXPECT_EQ(s1.Locate(front), 1);
  EXPECT_EQ(s2.Locate(left), 1);
}

// Faces that do not become pieces: a procedural chamfer whose values lie outside the bounds is
// rejected from the plane-management level on and only skipped below it; a chamfer
// specification of type 2 is no chamfer and is skipped without rejection at every level.
struct LogicalSkipCase {
  const char* name;
  bool procedural;  // else a chamfer specification of type 2
  bool belowPlaneManagement;
  // Each row tries a single face, so this is either 0 or 1.
  int rejected;
  /// Names the row in the test output.
  friend void PrintTo(const LogicalSkipCase& row, std::ostream* os) { *os << row.name; }
};

class KyrLogicalChamferSkipTest : public KyrChamferAgentsTest,
                                  public ::testing::WithParamInterface<LogicalSkipCase> {};

TEST_P(KyrLogicalChamferSkipTest, RejectedOrSkippedByLevel) {
  const LogicalSkipCase& row = GetParam();
  auto* agent = new KyrChamferManifoldCreator;
  Manage(agent);
  if (row.belowPlaneManagement)
    configuration_->SetOrxLevel("Run", KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement - 1);
  const auto [top, front, left] = Corner();
  if (row.procedural) {
    auto* surface = new ProceduralChamfer(&factory_, top->GetSurface(), front->GetSurface(),
                                          left->GetSurface());
    short orientation = 1;
    top->GetSurface(&orientation);
    solid_.faces[1]->SetSurface(surface, orientation);
  } else {
    // The distances of 0.2 also exceed the maximum of 0.1 used below, yet no rejection is expected
    // for these rows. The type therefore has to settle the case before the bounds come into play.
    auto* spec = new KyrGMChamferFaceSpec(2, 0.2, 0.2, front->GetSurface(), left->GetSurface());
    KyrGMRibbonFaceSpec::PutOnObject(spec, top);
    spec->Release();
  }
  KyrListPtrKyrFace rejected;
  KyrDRepSeedsContainer container;
  // The procedural values 0.2 and 0.3 both exceed the maximum distance.
  EXPECT_EQ(RunLogicalOn(top, 0.1, container, rejected), 0);
  // Status and container look the same for a rejected and a skipped face. The list of rejected
  // faces alone shows which of the two happened.
  EXPECT_EQ(container.GetNumberOfRecogPrimitives(), 0);
  ASSERT_EQ(rejected.Size(), row.rejected);
  if (row.rejected == 1) {
    EXPECT_EQ(rejected[1], top);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrLogicalChamferSkipTest,
    ::testing::Values(LogicalSkipCase{"OutOfBoundsCurrent", true, false, 1},
                      LogicalSkipCase{"OutOfBoundsOlder", true, true, 0},
                      LogicalSkipCase{"Type2Current", false, false, 0},
                      LogicalSkipCase{"Type2Older", false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The same procedural surface when it also tells the distances of an approximate chamfer.
class ApproximatingChamfer : public ProceduralChamfer {
 public:
  using ProceduralChamfer::ProceduralChamfer;
  // Tells distances that differ from the 1.0 and 2.0 with which the test below makes its creator.
  // A bone that kept the creator's values can thus be told from one that took them from the
  // surface.
  bool GetApproximateValues(int& code, double& first, double& second) const override {
    code = 31;
    first = 1.5;
    second = 2.5;
    return true;
  }
};

// An approximate two-distance bone chamfer on a face whose procedural surface tells its two
// distances is replaced by a bone chamfer of those distances, without the convertor; a face on
// a procedural surface that tells none leaves the bone to the convertor, which (without the
// remove-face operator) finds nothing: the bone disappears.
TEST_F(KyrChamferAgentsTest, ApproximateBone_DistancesFromTheProceduralSurface) {
  // With no remove-face function the convertor cannot find values, so a bone that survives must
  // have got its distances from the surface.
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunRemoveFace", nullptr);
  for (const bool tells : {true, false}) {
    SCOPED_TRACE(tells ? "surface tells the distances" : "surface tells none");
    KyrFace* top = Itf(solid_.faces[1]);
    short orientation = 1;
    KyrSurface* plane = top->GetSurface(&orientation);
    KyrSurface* front = Itf(solid_.faces[2])->GetSurface();
    KyrSurface* left = Itf(solid_.faces[4])->GetSurface();
    KyrSurface* surface = tells ? new ApproximatingChamfer(&factory_, plane, front, left)
                                : new ProceduralChamfer(&factory_, plane, front, left);
    solid_.faces[1]->SetSurface(surface, orientation);
    auto* creator = new KyrChamferManifoldCreator(KyrLiveTypeChamferApproxd1d2, 1.0, 2.0);
    Manage(creator);
    BoneChamferCMData record;
    record.cellManifolds.Append(CellManifoldOf(1));
    record.leftSupports.Append(CellManifoldOf(2));
    record.rightSupports.Append(CellManifoldOf(4));
    KyrListPtrKyrDeclarativeManifold created;
    EXPECT_EQ(OwedMemberMetBy([&] {
                // Inside the lambda an ASSERT returns from the lambda alone. The check of the
                // list's size after it is the one that ends the test when the bone was not handled
                // as expected.
                ASSERT_EQ(creator->CreateBoneChamferBasedOnDependency(&record, 1, created), 0);
              }),
              "");
    ASSERT_EQ(created.Size(), tells ? 1 : 0);
    // The live body is asked as well as the list, since a bone could be dropped from `created` and
    // still hold the face.
    KyrDeclarativeManifold* held = Live()->GetDeclarativeManifoldFromCell(top);
    if (!tells) {
      EXPECT_EQ(held, nullptr);
    } else {
      ASSERT_NE(held, nullptr);
      EXPECT_EQ(held, created[1]);
      KyrBoneChamfer* bone = created[1]->GetAsBoneChamfer();
      ASSERT_NE(bone, nullptr);
      EXPECT_EQ(bone->GetChamferType(), KyrLiveTypeChamferApproxd1d2);
      double first = 0.0, second = 0.0;
      bone->GetValues(first, second);
      EXPECT_EQ(first, 1.5);
      EXPECT_EQ(second, 2.5);
      Live()->Remove(created[1]);
    }
    // The plane is put back, so that the second round builds its procedural surface over the plane
    // again and not over the surface of the first round.
    solid_.faces[1]->SetSurface(plane, orientation);
    manager_.reset();
  }
}

// The advanced recognition of the same face: one attempt with the surface's own chamfer type,
// then the face is handed to the older logical recognition, which finds its supports from the
// surface's support surfaces; the whole road runs without an owed member.
TEST_F(KyrChamferAgentsTest, Advanced_ProceduralFaceRunsThroughToTheOlderLogicalRecognition) {
  auto* recognizer = new OpenAdvancedRecognizer;
  Manage(recognizer);
  KyrFace* top = Itf(solid_.faces[1]);
  auto* surface =
      new ProceduralChamfer(&factory_, top->GetSurface(), Itf(solid_.faces[2])->GetSurface(),
                            Itf(solid_.faces[4])->GetSurface());
  short orientation = 1;
  top->GetSurface(&orientation);
  solid_.faces[1]->SetSurface(surface, orientation);
  KyrListPtrKyrFace faces, none;
  faces.Append(top);
  KyrListPtrKyrDRepSeed seeds;
  EXPECT_EQ(recognizer->AdvancedRecognizeChamferPieces(*brep_.BodyItf(), faces, none, seeds), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  // The seeds come back in a plain list that does not delete them, and no container takes them
  // over, so the test does. How many there are is left open here.
  for (KyrDRepSeed* seed : seeds) delete seed;
}

TEST_F(KyrChamferAgentsTest, Recognizer_RunNeedsTheLiveBodyAndSortsTheAdmissibleFaces) {
  KyrChamferRecognizer alone;
  // Without a live body the run has to end with a failure status instead of going on to sort
  // faces.
  EXPECT_EQ(alone.CreateImageManifolds(), kFail) << "no manager, no output body";
  auto* recognizer = new KyrChamferRecognizer;
  Manage(recognizer);
  // Nothing admissible: an empty sorting, then the ribbon sorter runs on no piece.
  EXPECT_EQ(OwedMemberMetBy([&] { recognizer->CreateImageManifolds(); }), "");
  EXPECT_EQ(recognizer->GetDRepSeedsContainer().GetNumberOfRecogPrimitives(), 0);
}

// A run of the recognizer inside a followed operator writes its start line and its result line
// under the name "ChamferRecognizer".
TEST_F(KyrChamferAgentsTest, Recognizer_RunWritesItsStartAndResultTraceLines) {
  auto* recognizer = new KyrChamferRecognizer;
  Manage(recognizer);
  kyr_test_trace::StartTraceCapture();
  KyrOrxJournalList journal(configuration_);
  auto* followed = new kyr_test_trace::IdleAdvanced(&factory_, brep_.BodyItf(), configuration_);
  auto* first = new kyr_test_trace::NamedOperator(
      &factory_, KyrTopData(configuration_, &journal), followed, "FirstOpe");
  // The same call stands before and after the run of the recognizer, so the run lies inside the
  // followed stretch. Without it the run would have no followed operator to report under.
  TFOTraceFollowRunOfFirstOperator(followed, 1);
  const long status = recognizer->CreateImageManifolds();
  TFOTraceFollowRunOfFirstOperator(followed, 1);
  const std::string out = kyr_test_trace::EndTraceCapture();
  first->Release();
  EXPECT_EQ(status, 0);
  int started = 0, ended = 0;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // Lines that do not name the recognizer are passed over, such as those of the operator
    // "FirstOpe". The two marks below are matched with their padding, so a change in the column
    // widths of the trace breaks this test even if the run itself is unchanged.
    if (line.find("ChamferRecognizer") == std::string::npos) continue;
    if (line.find(": Run  :") != std::string::npos) ++started;
    if (line.find(": Ok   :") != std::string::npos) ++ended;
  }
  EXPECT_EQ(started, 1) << out;
  EXPECT_EQ(ended, 1) << out;
}

// The driven chamfer recognizer.
TEST_F(KyrChamferAgentsTest, Driven_IdentityRecordCloneAndSpecs) {
  ExpectIdentity<KyrDrivenChamferRecognizer>("KyrDrivenChamferRecognizer",
                                             "KyrChamferAdvancedRecognizer");
  FakeChamferTool fake;
  KyrListPtrKyrFace reference, other;
  KyrListPtrKyrCell candidates;
  KyrDeclarativeManifoldAgent* made =
      KyrCreateDrivenChamferRecognizer(&fake, reference, other, candidates);
  auto* driven = dynamic_cast<KyrDrivenChamferRecognizer*>(made);
  ASSERT_NE(driven, nullptr);
  ASSERT_NE(driven->GetTool(), nullptr);
  // The driven recognizer's tool is an object of another type than the interface given to the
  // factory, filled with the interface's three answers.
  EXPECT_EQ(driven->GetTool()->GetType(), 6);
  EXPECT_EQ(driven->GetTool()->GetFirstValue(), 1.5);
  EXPECT_EQ(driven->GetTool()->GetSecondValue(), 40.0);
  EXPECT_TRUE(driven->AllowSamePriorityAgent());
  // The advanced recognizer, its registered parent, answers true to this question, so the driven
  // one must override it.
  EXPECT_FALSE(driven->IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  EXPECT_EQ(driven->GetAsChamferRecognizer(), driven);

  // An empty record: the version, three zero counts and the tool's values.
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  // Stream and UnStream are called on objects whose class is known, without StreamAgent and
  // CreateAgentFromStream around them as in the creator's test. The record thus has to be complete
  // in itself, which the check of the position after reading confirms.
  driven->Stream(out);
  std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrDrivenChamferRecognizer read;
  read.UnStream(in, &factory_, configuration_);
  EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size());
  ASSERT_NE(read.GetTool(), nullptr);
  EXPECT_EQ(read.GetTool()->GetType(), 6);
  EXPECT_EQ(read.GetTool()->GetSecondValue(), 40.0);

  KyrDeclarativeManifoldAgent* clone = driven->Clone();
  auto* cloned = dynamic_cast<KyrDrivenChamferRecognizer*>(clone);
  ASSERT_NE(cloned, nullptr);
  ASSERT_NE(cloned->GetTool(), nullptr);
  EXPECT_NE(cloned->GetTool(), driven->GetTool()) << "each agent owns its tool";
  EXPECT_EQ(cloned->GetTool()->GetFirstValue(), 1.5);
  clone->Release();

  KyrListPtrKyrCell cells;
  // Without a follower the candidates cannot be brought to the output body, and this agent reports
  // that with false. The chamfer manifold creator answers the same situation with an empty list
  // and true.
  EXPECT_FALSE(driven->GetAdmissibleCells(cells)) << "no manager, no follower";
  const KyrChamferTool* tool = nullptr;
  driven->GetChamferSpecs(reference, other, tool);
  EXPECT_EQ(tool, driven->GetTool());
  EXPECT_EQ(reference.Size() + other.Size(), 0);
  made->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A follower that answers, for each input cell, the output cells a table gives it.
class TableCellFollower : public KyrCellFollower {
 public:
  TableCellFollower(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory, KyrBody* body)
      : KyrCellFollower(configuration, factory, KyrListPtrKyrBody(), body) {}
  // Appends the images in the order of the cells asked and then in the order of the table, without
  // removing duplicates. A cell that the table lacks gets an empty entry from the map's index
  // operator and so counts as having no image.
  void GetImageCells(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out) override {
    for (KyrCell* cell : cells)
      for (KyrCell* image : images[cell]) out.Append(image);
  }
  // This question and most of those below leave the caller's outputs as they came in, including
  // the two number references of GetParentCells. Code that reads them after the call needs its own
  // starting values.
  void GetImageCellsByCreation(const KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void GetParentCells(KyrCell*, KyrListPtrKyrCell&, KyrListPtrKyrBody&, unsigned char&,
                      int&) override {}
  void GetRelatedInputCells(KyrCell*, KyrBody*, KyrListPtrKyrCell&) override {}
  void GetCellsRepresentationsInOutputBody(const KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void GetCreatedCells(KyrListPtrKyrCell&) override {}
  void GetSharedAndModifiedCells(KyrListPtrKyrCell&) override {}
  // There is no copy of this follower: an agent that clones its follower gets null. The test below
  // therefore does not clone its agent.
  KyrCellFollower* Clone() override { return nullptr; }
  int GetCuttingCellsFromSubDivJournalItem(KyrListPtrKyrEdge&, KyrListPtrKyrVertex&) override {
    return 0;
  }
  std::map<KyrCell*, std::vector<KyrCell*>> images;
};

// The candidates followed to the output: a face split in two gives both parts, a face that
// became an edge or a vertex gives nothing; a reference support whose image is one of the
// admissible faces is kept out of the supports.
TEST_F(KyrChamferAgentsTest, Driven_AdmissibleFacesAndSupportsThroughTheFollower) {
  // One body serves as input and as output, so `split` and `bottom` are the same face: face 0 is
  // followed to the top face and to itself.
  KyrFace* split = Itf(solid_.faces[0]);
  KyrFace* toEdge = Itf(solid_.faces[2]);
  KyrFace* toVertex = Itf(solid_.faces[3]);
  KyrFace* reference = Itf(solid_.faces[4]);
  KyrFace* other = Itf(solid_.faces[5]);
  KyrFace* top = Itf(solid_.faces[1]);
  KyrFace* bottom = Itf(solid_.faces[0]);
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetBorders(top, edges);
  ASSERT_GE(edges.Size(), 1);
  KyrListPtrKyrFace tops;
  tops.Append(top);
  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetVerticesFromFaces(tops, vertices);
  ASSERT_GE(vertices.Size(), 1);

  auto* follower = new TableCellFollower(configuration_, &factory_, brep_.BodyItf());
  follower->images[split] = {top, bottom};
  follower->images[toEdge] = {static_cast<KyrCell*>(edges[1])};
  follower->images[toVertex] = {static_cast<KyrCell*>(vertices[1])};
  // The reference support has two images. The top face is also an image of the candidate `split`,
  // while face 2 is an image of no candidate; without such an overlap the filter would have
  // nothing to leave out.
  follower->images[reference] = {top, Itf(solid_.faces[2])};
  follower->images[other] = {Itf(solid_.faces[3])};

  KyrChamferTool tool(nullptr, 0.2, 0.3, 3);
  KyrListPtrKyrFace references, others;
  references.Append(reference);
  others.Append(other);
  KyrListPtrKyrCell candidates;
  candidates.Append(split);
  candidates.Append(toEdge);
  candidates.Append(toVertex);
  KyrDeclarativeManifoldAgent* made =
      KyrCreateDrivenChamferRecognizer(&tool, references, others, candidates);
  auto* driven = dynamic_cast<KyrDrivenChamferRecognizer*>(made);
  ASSERT_NE(driven, nullptr);
  KyrCellFollower* held = follower;
  // The follower is handed over through a base-typed pointer, and the test does not release it
  // afterwards.
  driven->SetCellFollower(held);

  KyrListPtrKyrCell cells;
  EXPECT_TRUE(driven->GetAdmissibleCells(cells));
  ASSERT_EQ(cells.Size(), 2) << "the two parts of the split face, nothing of the others";
  EXPECT_EQ(cells[1], top);
  EXPECT_EQ(cells[2], bottom);

  // The admissible faces found above are taken out of the images of the reference support: {top,
  // face 2} without {top, bottom} leaves face 2. The other support has the single image face 3,
  // which is no candidate and stays.
  KyrListPtrKyrFace referenceImages, otherImages;
  const KyrChamferTool* given = nullptr;
  driven->GetChamferSpecs(referenceImages, otherImages, given);
  ASSERT_EQ(referenceImages.Size(), 1) << "the image that is a candidate face is left out";
  EXPECT_EQ(referenceImages[1], Itf(solid_.faces[2]));
  ASSERT_EQ(otherImages.Size(), 1);
  EXPECT_EQ(otherImages[1], Itf(solid_.faces[3]));
  EXPECT_EQ(given, driven->GetTool());
  made->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The record holds the agent's own fields only: a recognizer context changes no byte of it,
// and the agent read back has none.
TEST_F(KyrChamferAgentsTest, Driven_RecordHoldsNoFieldOfTheAgentBase) {
  KyrChamferTool tool(nullptr, 0.2, 0.3, 3);
  KyrListPtrKyrFace none;
  KyrListPtrKyrCell noCells;
  // Makes the same agent twice, with and without a recognizer context, and returns the bytes it
  // writes. The rest of the set-up is identical, so a difference in the bytes can come from the
  // context alone.
  auto record = [&](bool withContext) {
    KyrDeclarativeManifoldAgent* made =
        KyrCreateDrivenChamferRecognizer(&tool, none, none, noCells);
    if (withContext) {
      KyrRecognizerParams params(configuration_, &factory_);
      // Made with new, because the agent deletes its context when it goes.
      made->SetRecognizerContext(new KyrRecognizerContext(configuration_, params));
    }
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    made->Stream(out);
    // The agent is released before the bytes are taken, which works because the stream holds the
    // record by itself.
    made->Release();
    return out.GetImpl()->TakeBytes();
  };
  const std::vector<uint8_t> plain = record(false);
  const std::vector<uint8_t> withContext = record(true);
  EXPECT_EQ(withContext, plain);
  KyrOrxStream in;
  in.GetImpl()->StartReading(withContext.data(), withContext.size());
  KyrDrivenChamferRecognizer read;
  read.UnStream(in, &factory_, configuration_);
  EXPECT_EQ(in.GetImpl()->GetPosition(), withContext.size());
  EXPECT_EQ(read.GetRecognizerContext(), nullptr);
  KyrListPtrKyrFace references, others;
  const KyrChamferTool* given = nullptr;
  read.GetChamferSpecs(references, others, given);
  EXPECT_EQ(references.Size() + others.Size(), 0);
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given->GetType(), 3);
  EXPECT_EQ(given->GetFirstValue(), 0.2);
  EXPECT_EQ(given->GetSecondValue(), 0.3);
}

// The driven run of the entry, given supports and a tool: the cube's top face between its front
// and back faces is no chamfer of the tool; the run makes nothing and meets no owed member.
TEST_F(KyrChamferAgentsTest, Advanced_DrivenRunOnAFaceThatIsNoChamfer) {
  auto* recognizer = new GivenSpecsRecognizer;
  Manage(recognizer);
  // The supports are filled in before the run, front on the reference side and back on the other.
  // They lie opposite each other, with the candidate between them.
  recognizer->reference_.Append(Itf(solid_.faces[2]));
  recognizer->other_.Append(Itf(solid_.faces[3]));
  KyrListPtrKyrFace faces;
  faces.Append(Itf(solid_.faces[1]));
  KyrDRepSeedsContainer container;
  EXPECT_EQ(recognizer->RecognizeChamferPieces(*brep_.BodyItf(), faces, container), 0);
  EXPECT_EQ(container.GetNumberOfRecogPrimitives(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Bones that lean on each other. The records' cell manifolds are stand-in addresses: the
// linking and the decision compare them only.

class KyrChamferBoneDependencyTest : public KyrChamferAgentsTest {
 protected:
  // Gives a distinct address for each index without making a manifold, so the pointer must not be
  // read through. There are eight slots: in these tests 0 to 3 are the manifolds that belong to
  // records, and 4 to 7 are supports that no record holds.
  KyrCellManifold* Cm(int i) { return reinterpret_cast<KyrCellManifold*>(&slots_[i]); }
  // Record i holds Cm(i); its supports are the cell manifolds of the records given.
  void Bone(int i, std::initializer_list<int> left, std::initializer_list<int> right,
            double chord) {
    // Adds to the record without clearing it. A test that fills the same record twice has to
    // assign a fresh one in between, or the record would hold its manifold and supports double.
    BoneChamferCMData& record = records_[i];
    record.cellManifolds.Append(Cm(i));
    for (int l : left) record.leftSupports.Append(Cm(l));
    for (int r : right) record.rightSupports.Append(Cm(r));
    record.chord = chord;
    // The chord goes into the record and, under the same manifold, into the agent's table. A
    // decision that reads the record and one that asks the agent for the values thus see the same
    // number.
    agent_->values[Cm(i)] = chord;
  }
  // Links and decides the first `count` records at `level`; the indices of the records made.
  std::vector<int> Decide(int count, int level) {
    // The level goes to both halves: through the configuration to the decision, and as an argument
    // to the static linking. With two different levels, links of one form would be judged by the
    // rules of the other.
    configuration_->SetOrxLevel("CreateBoneChamferBasedOnDependency", level);
    KyrChamferManifoldCreatorBase::LinkBoneChamferCMData(records_, count, level);
    KyrListPtrKyrDeclarativeManifold created;
    EXPECT_EQ(agent_->CreateBoneChamferBasedOnDependency(records_, count, created), 0);
    std::vector<int> made;
    // The agent keeps addresses inside `records_`, so subtracting the start of the array gives the
    // index of the record.
    for (BoneChamferCMData* record : agent_->made) made.push_back(int(record - records_));
    return made;
  }
  void SetUp() override {
    KyrChamferAgentsTest::SetUp();
    agent_ = new RecordingChamferAgent;
    Manage(agent_);
  }

  // At the current level the links are mutual: two bones that lean on each other each name the
  // other one.
  static constexpr int kMutual = kKyrOrxCurrentVersionLevel;
  // One step below the level that brought mutual links, and so the highest level that still uses
  // the directed form.
  const int kDirected = KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer - 1;
  RecordingChamferAgent* agent_ = nullptr;
  BoneChamferCMData records_[4];
  int slots_[8] = {};
};

TEST_F(KyrChamferBoneDependencyTest, IndependentBonesAreAllMadeInOrderInBothForms) {
  Bone(0, {4}, {5}, 1.0);
  Bone(1, {6}, {7}, 2.0);
  EXPECT_EQ(Decide(2, kMutual), (std::vector<int>{0, 1}));
  EXPECT_EQ(records_[0].dependency1, nullptr);
  // The agent keeps appending, so without this the second decision would read {0, 1, 0, 1}.
  agent_->made.clear();
  EXPECT_EQ(Decide(2, kDirected), (std::vector<int>{0, 1}));
  EXPECT_TRUE(NoOwedMemberMet()) << "no approximate bone chamfer: nothing else runs";
}

struct PairCase {
  const char* name;
  double chord0, chord1;
  int made;
  /// Names the row in the test output.
  friend void PrintTo(const PairCase& row, std::ostream* os) { *os << row.name; }
};

class KyrChamferBonePairTest : public KyrChamferBoneDependencyTest,
                               public ::testing::WithParamInterface<PairCase> {};

TEST_P(KyrChamferBonePairTest, MutualFormMakesTheBoneOfSmallerChord) {
  // The two bones have each other as left support, while their right supports 5 and 6 belong to no
  // record. One link per bone is thus expected, and on the left side.
  Bone(0, {1}, {5}, GetParam().chord0);
  Bone(1, {0}, {6}, GetParam().chord1);
  EXPECT_EQ(Decide(2, kMutual), (std::vector<int>{GetParam().made}));
  EXPECT_EQ(records_[0].dependency1, &records_[1]);
  EXPECT_EQ(records_[1].dependency1, &records_[0]);
  EXPECT_TRUE(records_[0].leftLinked && records_[1].leftLinked);
}

// Chords of 1.0 and 2.0 give bone 0, and 2.0 and 1.0 give bone 1. Two equal chords of 1.5 go to
// the earlier record, so one bone of a pair is made even in a tie. A chord of -1.0, the answer for
// no chord elsewhere, gives bone 0 here.
INSTANTIATE_TEST_SUITE_P(Chords, KyrChamferBonePairTest,
                         ::testing::Values(PairCase{"FirstSmaller", 1.0, 2.0, 0},
                                           PairCase{"SecondSmaller", 2.0, 1.0, 1},
                                           PairCase{"Equal", 1.5, 1.5, 0},
                                           PairCase{"NoChord", -1.0, 2.0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrChamferBoneDependencyTest, MutualRingMakesOnlyAStrictlySmallestChord) {
  // Each of the three bones leans on the other two. Chords of 3.0, 1.0 and 2.0 have a single
  // smallest one, so bone 1 is made. With 1.0, 1.0 and 2.0 the smallest is shared and no bone is
  // made, unlike in a pair, where a tie goes to the first.
  for (const auto& [chords, made] :
       {std::pair<std::vector<double>, std::vector<int>>{{3.0, 1.0, 2.0}, {1}},
        {{1.0, 1.0, 2.0}, {}}}) {
    // A fresh record also drops the links and the settled mark of the round before, which would
    // otherwise steer the next decision.
    for (BoneChamferCMData& record : records_) record = BoneChamferCMData();
    agent_->made.clear();
    Bone(0, {1}, {2}, chords[0]);
    Bone(1, {2}, {0}, chords[1]);
    Bone(2, {0}, {1}, chords[2]);
    EXPECT_EQ(Decide(3, kMutual), made);
  }
}

TEST_F(KyrChamferBoneDependencyTest, ABoneOnOneSupportOnBothSidesIsNeverMade) {
  for (int level : {kMutual, kDirected}) {
    for (BoneChamferCMData& record : records_) record = BoneChamferCMData();
    agent_->made.clear();
    Bone(0, {5}, {5}, 1.0);
    EXPECT_EQ(Decide(1, level), std::vector<int>{}) << level;
    // Settled means decided, not made: the bone is marked as dealt with although nothing was
    // recorded for it.
    EXPECT_TRUE(records_[0].settled);
  }
}

TEST_F(KyrChamferBoneDependencyTest, DirectedFormLeavesATwiceDependentBoneBeforePlaneManagement) {
  // Bone 1 lies between bones 0 and 2 (one on each side).
  Bone(0, {4}, {5}, 1.0);
  Bone(1, {0}, {2}, 1.0);
  Bone(2, {6}, {7}, 1.0);
  std::vector<int> made = Decide(3, KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement - 1);
  EXPECT_EQ(records_[1].dependency1, &records_[0]);
  EXPECT_EQ(records_[1].dependency2, &records_[2]);
  // The links run one way: bone 1 names bones 0 and 2, while neither of them leans on bone 1. With
  // two dependencies it is left out and its neighbours are made. The three chords are equal, so
  // their size plays no part in this result.
  EXPECT_EQ(made, (std::vector<int>{0, 2}));
}

TEST_F(KyrChamferBoneDependencyTest, NoRecordMakesNothing) {
  KyrListPtrKyrDeclarativeManifold created;
  EXPECT_EQ(agent_->CreateBoneChamferBasedOnDependency(records_, 0, created), 0);
  // A count of zero is a success with nothing to do, but records that are announced and not given
  // are a failure. The null array must be noticed before the first record is read.
  EXPECT_EQ(agent_->CreateBoneChamferBasedOnDependency(nullptr, 2, created), kFail);
  EXPECT_TRUE(agent_->made.empty());
}

}  // namespace

namespace {
// The chamfer a new ribbon stands for: the followed chamfer that holds all of its cell
// manifolds, or some of them when it leans on one side only; none when no chamfer holds them,
// and, outside a redo, none when two followers claim them.
TEST_F(KyrChamferAgentsTest, InfraContext_OriginalChamferOfTheFollowers) {
  auto* context = new KyrChamferManifoldCreatorInfraContext;
  Manage(context);
  const KyrUnicodeString* noName = nullptr;
  KyrPersistentCellInfra infra(factory_, configuration_, noName);
  // Makes a bone chamfer in the live body on face `on`, with its left and right supports given as
  // face numbers. An empty list leaves that side without support, which is how the one-sided
  // chamfer below is made.
  auto chamfer = [&](int on, std::vector<int> left, std::vector<int> right) {
    KyrListPtrKyrCellManifold rep, sides[2];
    rep.Append(CellManifoldOf(on));
    for (int f : left) sides[0].Append(CellManifoldOf(f));
    for (int f : right) sides[1].Append(CellManifoldOf(f));
    KyrBoneChamfer* made = Live()->CreateBoneChamfer();
    made->Init(rep, sides[0], sides[1], KyrLiveTypeChamferd1d2, 1.0, 1.0);
    return made;
  };
  KyrBoneChamfer* twoSided = chamfer(0, {2}, {3});
  KyrBoneChamfer* oneSided = chamfer(1, {2}, {});
  KyrListPtrKyrPersistentEdge noEdges;
  KyrGMLiveBoneFollower first(twoSided, nullptr, infra, noEdges, nullptr);
  KyrGMLiveBoneFollower second(oneSided, nullptr, infra, noEdges, nullptr);
  // A second follower of the chamfer that `first` already follows. It stays out of the first list
  // and is brought in after the rows have been checked.
  KyrGMLiveBoneFollower again(twoSided, nullptr, infra, noEdges, nullptr);
  KyrListPtrKyrGMLiveContextualFeatureFollower followers;
  followers.Append(&first);
  followers.Append(&second);
  KyrRawCollPV ribbons;
  // The ribbons go with the followers one to one, so there is a null entry for each of the two.
  ribbons.Append(nullptr);
  ribbons.Append(nullptr);
  context->SetChamferBoneFollowers(followers, ribbons);
  struct Row {
    const char* name;
    std::vector<int> faces;
    KyrDeclarativeManifold* expected;
  };
  // Face 0 is the whole of the two-sided chamfer. Of the faces 1 and 4 just face 1 lies on the
  // one-sided chamfer, and that is enough, because it leans on one side only. Face 5 lies on
  // neither, so the answer is null.
  const Row rows[] = {
      {"allInTheTwoSidedChamfer", {0}, twoSided},
      {"someInTheOneSidedChamfer", {1, 4}, oneSided},
      {"inNoChamfer", {5}, nullptr},
  };
  KyrListPtrKyrCellManifold none;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold manifolds;
    for (int f : row.faces) manifolds.Append(CellManifoldOf(f));
    ForgetOwedMembersMet();
    EXPECT_EQ(context->GetOriginalChamfer(manifolds, none, nullptr), row.expected);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A second follower of the same chamfer: outside a redo the match is not unique; in a redo
  // the candidates are told apart in the output body, which must be given.
  KyrListPtrKyrGMLiveContextualFeatureFollower more;
  more.Append(&again);
  KyrRawCollPV moreRibbons;
  moreRibbons.Append(nullptr);
  // This call adds to the followers set before and does not replace them: face 0 is now claimed by
  // `first` and by `again`. Both name the same chamfer, and yet the match counts as not unique.
  context->SetChamferBoneFollowers(more, moreRibbons);
  KyrListPtrKyrCellManifold bone;
  bone.Append(CellManifoldOf(0));
  configuration_->SetOrxLevel("LiveChamfer_In_RedoFeature",
                              KyrOrxVersionLevel_GMTessform_Early_03 - 1);
  // One level below the gate the run is no redo, so the double claim is answered with null. That
  // answer comes without the output body, which is null here.
  EXPECT_EQ(context->GetOriginalChamfer(bone, none, nullptr), nullptr);
  configuration_->SetOrxLevel("LiveChamfer_In_RedoFeature", kKyrOrxCurrentVersionLevel);
  // At the current level the two followers are to be told apart in the output body. The last
  // argument is null, so the call throws instead of choosing one of them.
  EXPECT_THROW(context->GetOriginalChamfer(bone, none, nullptr), KyrError);
  // What the road to the throw may have met is not judged here, and it is forgotten so that it
  // does not count against a later test.
  ForgetOwedMembersMet();
}
}  // namespace
