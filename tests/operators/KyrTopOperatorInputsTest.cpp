/*
 * Checks how a topological operator records its inputs and output, hands out results, keeps its
 * freeze flags and tells exact, polyhedral and mixed inputs apart. Declared inputs land in the
 * lists of a KyrTopCheckJournalData record, which the readers of bodies, the input factory and the
 * compliance check then draw on. The operator and its extension share this state, so a call on one
 * shows through the other. Whether the operator is fully defined decides if a clean empties the
 * record or drops it, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrPolyhedralSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestMeshBox.h"
#include "KyrTestOperator.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopObInError.h"
#include "KyrTopOpInError.h"

namespace {

// An operator on a factory holding three bodies, with a configuration and a caller journal.
class KyrTopOperatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    configuration_ = new KyrSoftwareConfiguration();
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
  }
  // The operator goes before the configuration it was given; the journal, bodies and factory are
  // members and outlive both.
  void TearDown() override {
    op_->Release();
    configuration_->Release();
  }
  // The false argument asks for the record without making one, so null means that nothing has been
  // recorded. Ask again after a clean, because the record may have been dropped.
  KyrTopCheckJournalData* Record() { return op_->GetTopCheckJournalData(false); }

  // Declared ahead of the three models because they are built from it: initialisation follows
  // declaration order and destruction runs the other way.
  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep c_{factory_};
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTestOperator* op_ = nullptr;
};

// Where a declared input lands.
enum class Slot { None, NoCopyBodies, CopyBodies, Other };

struct InputKindRow {
  const char* name;
  // A plain int, so that rows can also carry values such as 31 and 35 that match none of the
  // accepted kinds.
  int kind;
  Slot expected;
};

void PrintTo(const InputKindRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOperatorInputKinds : public KyrTopOperatorFixture,
                                 public ::testing::WithParamInterface<InputKindRow> {};

// All five lists are checked, so a body that also lands in a second list fails the test. Kind 33,
// for example, must give 1 in copyModeInputBodies and 0 elsewhere.
TEST_P(KyrTopOperatorInputKinds, AddInputBody_GoesToTheListOfItsKindOnly) {
  const InputKindRow& row = GetParam();
  op_->AddInputBody(a_.BodyItf(), static_cast<KyrTopCheckJournalType>(row.kind));
  KyrTopCheckJournalData* record = Record();
  ASSERT_NE(record, nullptr) << "the record is made even for an ignored kind";
  EXPECT_EQ(record->noCopyModeInputBodies.Size(), row.expected == Slot::NoCopyBodies ? 1 : 0);
  EXPECT_EQ(record->copyModeInputBodies.Size(), row.expected == Slot::CopyBodies ? 1 : 0);
  EXPECT_EQ(record->otherInputObjects.Size(), row.expected == Slot::Other ? 1 : 0);
  EXPECT_EQ(record->noCopyModeInputObjects.Size() + record->copyModeInputObjects.Size(), 0);
}

// Takes the same rows as the test above: given a body, the object entry point must sort it just as
// AddInputBody does, including ignoring 31 and 35.
TEST_P(KyrTopOperatorInputKinds, AddInputObject_SendsABodyToTheBodyLists) {
  const InputKindRow& row = GetParam();
  op_->AddInputObject(a_.BodyItf(), static_cast<KyrTopCheckJournalType>(row.kind));
  KyrTopCheckJournalData* record = Record();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->noCopyModeInputBodies.Size(), row.expected == Slot::NoCopyBodies ? 1 : 0);
  EXPECT_EQ(record->copyModeInputBodies.Size(), row.expected == Slot::CopyBodies ? 1 : 0);
  EXPECT_EQ(record->otherInputObjects.Size(), row.expected == Slot::Other ? 1 : 0);
  EXPECT_EQ(record->noCopyModeInputObjects.Size() + record->copyModeInputObjects.Size(), 0)
      << "a body never goes to the lists of objects that are not bodies";
}

INSTANTIATE_TEST_SUITE_P(Kinds, KyrTopOperatorInputKinds,
                         ::testing::Values(InputKindRow{"NoCopy32", 32, Slot::NoCopyBodies},
                                           InputKindRow{"Copy33", 33, Slot::CopyBodies},
                                           InputKindRow{"Other34", 34, Slot::Other},
                                           InputKindRow{"Unknown35", 35, Slot::None},
                                           InputKindRow{"Unknown31", 31, Slot::None}),
                         [](const auto& info) { return std::string(info.param.name); });

// Null is turned away before the record is made, unlike an unknown kind, which leaves an empty
// record behind. Both entry points are tried.
TEST_F(KyrTopOperatorFixture, AddInputBody_NullBodyMakesNoRecord) {
  op_->AddInputBody(nullptr, KyrTopCheckJournalType_NoCopyMode);
  op_->AddInputObject(nullptr, KyrTopCheckJournalType_CopyMode);
  EXPECT_EQ(Record(), nullptr);
}

// The order of declaration is deliberately not the order of the answer. The no-copy list is read
// first and gives a_, then the copy list gives b_ and c_; its second mention of a_ adds nothing,
// so three bodies come back from five declarations.
TEST_F(KyrTopOperatorFixture, GetInputBodies_NoCopyFirstThenCopyEachBodyOnce) {
  op_->AddInputBody(b_.BodyItf(), KyrTopCheckJournalType_CopyMode);
  op_->AddInputBody(a_.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
  op_->AddInputBody(c_.BodyItf(), KyrTopCheckJournalType_CopyMode);
  op_->AddInputBody(a_.BodyItf(), KyrTopCheckJournalType_CopyMode);
  op_->AddInputBody(c_.BodyItf(), KyrTopCheckJournalType_OtherInput);
  KyrListPtrKyrBody bodies;
  bodies.Append(c_.BodyItf());  // emptied first
  op_->GetInputBodies(bodies);
  ASSERT_EQ(bodies.Size(), 3);
  // Positions in this list start at 1, not 0.
  EXPECT_EQ(bodies[1], a_.BodyItf()) << "a body of both modes keeps its no-copy place";
  EXPECT_EQ(bodies[2], b_.BodyItf());
  EXPECT_EQ(bodies[3], c_.BodyItf());
}

TEST_F(KyrTopOperatorFixture, GetInputBodies_WithoutDeclarationIsEmpty) {
  KyrListPtrKyrBody bodies;
  // A leftover entry shows that the list is emptied even when there is nothing to fill it with.
  bodies.Append(a_.BodyItf());
  op_->GetInputBodies(bodies);
  EXPECT_EQ(bodies.Size(), 0);
}

// Nothing is declared through AddInputBody here. With the flag set, reading the inputs makes the
// operator declare what stands in `declared`.
TEST_F(KyrTopOperatorFixture, GetInputBodies_AsksTheOperatorWhenTheDeclarationFlagIsSet) {
  op_->declared = {{a_.BodyItf(), KyrTopCheckJournalType_NoCopyMode},
                   {b_.BodyItf(), KyrTopCheckJournalType_CopyMode}};
  op_->Ext()->SetModeFlag(KyrExtGeoOperator::kFlagDeclareInputs, true);
  KyrListPtrKyrBody bodies;
  op_->GetInputBodies(bodies);
  // At least one request is required; the exact number is left open.
  EXPECT_GE(op_->declarations, 1);
  ASSERT_EQ(bodies.Size(), 2);
  EXPECT_EQ(bodies[1], a_.BodyItf());
  EXPECT_EQ(bodies[2], b_.BodyItf());
  // The read has a side effect: the operator now counts as fully defined.
  EXPECT_TRUE(op_->IsFullyDefinedForInputAndOutputObjects());
}

// SetOutputBody is not called: requiring the definition is what takes the result as the output
// body and marks the operator fully defined.
TEST_F(KyrTopOperatorFixture, RequireDefinition_DeclaresTheResultAsOutput) {
  op_->SetResult(c_.BodyItf());
  op_->RequireDefinitionOfInputAndOutputObjects();
  EXPECT_EQ(op_->GetOutputBody(), c_.BodyItf());
  EXPECT_TRUE(op_->IsFullyDefinedForInputAndOutputObjects());
}

// Requiring the definition first makes the operator fully defined, and the clean then drops the
// whole record and the mark with it. The next test shows the other branch.
TEST_F(KyrTopOperatorFixture, ClearingFullyDefined_DiscardsTheRecord) {
  op_->AddInputBody(a_.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
  op_->RequireDefinitionOfInputAndOutputObjects();
  ASSERT_NE(Record(), nullptr);
  op_->Ext()->CleanDefinedInputAndOutputForMultiRun();
  EXPECT_EQ(Record(), nullptr);
  EXPECT_FALSE(op_->IsFullyDefinedForInputAndOutputObjects());
}

// Without the required definition the clean keeps the record but empties the no-copy bodies and
// the output. The input declared as OtherInput stays, so it is still seen by whatever reads the
// record next.
TEST_F(KyrTopOperatorFixture, CleanForMultiRun_NotFullyDefinedEmptiesButKeepsTheRecord) {
  op_->AddInputBody(a_.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
  op_->AddInputBody(b_.BodyItf(), KyrTopCheckJournalType_OtherInput);
  op_->SetOutputBody(c_.BodyItf());
  op_->Ext()->CleanDefinedInputAndOutputForMultiRun();
  ASSERT_NE(Record(), nullptr);
  EXPECT_EQ(Record()->noCopyModeInputBodies.Size(), 0);
  EXPECT_EQ(Record()->outputBody, nullptr);
  EXPECT_EQ(Record()->otherInputObjects.Size(), 1);
}

TEST_F(KyrTopOperatorFixture, ReadInputBodies_SplitsCopyAndNoCopy) {
  op_->declared = {{a_.BodyItf(), KyrTopCheckJournalType_NoCopyMode},
                   {b_.BodyItf(), KyrTopCheckJournalType_CopyMode}};
  KyrListPtrKyrBody copy, noCopy;
  // The copy list comes first. Both arguments have the same type, so swapping them would compile;
  // giving a_ and b_ different modes makes such a swap fail below.
  op_->ReadInputBodies(copy, noCopy);
  ASSERT_EQ(copy.Size(), 1);
  ASSERT_EQ(noCopy.Size(), 1);
  EXPECT_EQ(copy[1], b_.BodyItf());
  EXPECT_EQ(noCopy[1], a_.BodyItf());
}

// ---- results -------------------------------------------------------------------------------

TEST_F(KyrTopOperatorFixture, GetResultWithJournal_RaisesTopOpInNull) {
  // A result is present, so the error can only come from asking for it together with a journal.
  op_->SetResult(a_.BodyItf());
  KyrOrxJournalList* journal = &journal_;
  try {
    op_->GetResult(journal);
    FAIL() << "no error raised";
  } catch (const KyrTopOpInError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInNull");
    EXPECT_EQ(error.GetCatalog(), "KyrTopologicalOperators");
  }
}

// Follows the result through three states: none gives null, one set on the extension alone is
// answered by the operator, and one set on the operator replaces it on both sides.
TEST_F(KyrTopOperatorFixture, GetResult_FallsBackOnTheExtensionsResult) {
  EXPECT_EQ(op_->GetResult(), nullptr);
  op_->Ext()->SetResult(b_.BodyItf());
  EXPECT_EQ(op_->GetResult(), b_.BodyItf());
  op_->SetResult(a_.BodyItf());
  EXPECT_EQ(op_->GetResult(), a_.BodyItf());
  EXPECT_EQ(op_->Ext()->GetResult(), a_.BodyItf());
}

TEST_F(KyrTopOperatorFixture, GetAllResults_NoResultNoJournalGivesNothing) {
  KyrTestOperator bare(&factory_, KyrTopData(configuration_, nullptr));
  // The arbitrary non-null pointers and the count of 7 show that the call overwrites all three
  // outputs even with nothing to give. They are compared, never followed.
  KyrBody** bodies = reinterpret_cast<KyrBody**>(1);
  KyrOrxJournalList** journals = reinterpret_cast<KyrOrxJournalList**>(1);
  int count = 7;
  bare.Ext()->GetAllResults(bodies, journals, count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(bodies, nullptr);
  EXPECT_EQ(journals, nullptr);
}

TEST_F(KyrTopOperatorFixture, GetAllResults_OneResultAndItsJournal) {
  op_->SetResult(c_.BodyItf());
  KyrBody** bodies = nullptr;
  KyrOrxJournalList** journals = nullptr;
  int count = 0;
  op_->Ext()->GetAllResults(bodies, journals, count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(bodies[0], c_.BodyItf());
  EXPECT_EQ(journals[0], &journal_);
  // The two arrays belong to the caller and are given back with free, not delete. The body and the
  // journal they point to are not released with them.
  std::free(bodies);
  std::free(journals);
}

// ---- freeze mode and flags -----------------------------------------------------------------

struct FreezeRow {
  const char* name;
  KyrBodyFreezeMode mode;
  // The two flags expected after the mode is set: On raises only the freeze flag, NoCompletion
  // only the other one, and Off neither.
  bool noCompletionBit;
  bool freezeBit;
};

void PrintTo(const FreezeRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOperatorFreeze : public KyrTopOperatorFixture,
                             public ::testing::WithParamInterface<FreezeRow> {};

TEST_P(KyrTopOperatorFreeze, SetFreezeMode_SetsExactlyItsPlatformBit) {
  const FreezeRow& row = GetParam();
  // The fixture's operator starts in mode On, and setting the mode it already has changes no flag.
  // Passing through Off makes the On row a real change.
  op_->SetFreezeMode(KyrBodyFreezeMode_Off);
  op_->SetFreezeMode(row.mode);
  EXPECT_EQ(op_->GetFreezeMode(), row.mode);
  EXPECT_EQ(op_->Ext()->HasModeFlag(KyrExtGeoOperator::kFlagNoCompletion), row.noCompletionBit);
  EXPECT_EQ(op_->Ext()->HasModeFlag(KyrExtGeoOperator::kFlagFreeze), row.freezeBit);
}

INSTANTIATE_TEST_SUITE_P(Modes, KyrTopOperatorFreeze,
                         ::testing::Values(FreezeRow{"Off", KyrBodyFreezeMode_Off, false, false},
                                           FreezeRow{"On", KyrBodyFreezeMode_On, false, true},
                                           FreezeRow{"NoCompletion",
                                                     KyrBodyFreezeMode_NoCompletion, true,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flags are first put at odds with mode On: freeze cleared, no completion raised. Setting On
// again must leave that mismatch alone, whereas reapplying the mode would raise the freeze flag
// and alter the value read before.
TEST_F(KyrTopOperatorFixture, SetFreezeMode_SameValueLeavesTheFlagsAlone) {
  ASSERT_EQ(op_->GetFreezeMode(), KyrBodyFreezeMode_On);
  op_->Ext()->SetModeFlag(KyrExtGeoOperator::kFlagFreeze, false);
  op_->Ext()->SetModeFlag(KyrExtGeoOperator::kFlagNoCompletion, true);
  const unsigned before = op_->Ext()->GetModeFlags();
  op_->SetFreezeMode(KyrBodyFreezeMode_On);
  EXPECT_EQ(op_->Ext()->GetModeFlags(), before);
}

// The source differs from op_ in its freeze mode, On against NoCompletion, so the copy has to
// change something. The platform flags must follow the mode, since copying the mode alone would
// leave the freeze flag raised. The failsafe mode is carried over as well.
TEST_F(KyrTopOperatorFixture, PreRunCopy_TakesFreezeModeAndCellTracker) {
  KyrTestOperator source(&factory_, KyrTopData(configuration_, nullptr),
                         KyrBodyFreezeMode_NoCompletion);
  source.EnableCellTracker(true);
  source.SetFailsafeMode(true);
  op_->CopyBaseClassDataPreRunFrom(&source);
  EXPECT_EQ(op_->GetFreezeMode(), KyrBodyFreezeMode_NoCompletion);
  EXPECT_TRUE(op_->Ext()->HasModeFlag(KyrExtGeoOperator::kFlagNoCompletion));
  EXPECT_FALSE(op_->Ext()->HasModeFlag(KyrExtGeoOperator::kFlagFreeze));
  EXPECT_TRUE(op_->IsCellTrackerEnable());
  EXPECT_TRUE(op_->GetFailsafeMode());
}

// A KyrOrxOperator that is not a topological operator cannot serve as a source, and the copy
// refuses it with error number 52.
TEST_F(KyrTopOperatorFixture, PreRunCopy_FromAPlainOperatorRaises52) {
  KyrOrxOperator* plain = new KyrOrxOperator("Plain");
  try {
    op_->CopyBaseClassDataPreRunFrom(plain);
    // ADD_FAILURE lets the test go on, so the plain operator is still released; FAIL would return
    // before that.
    ADD_FAILURE() << "no error raised";
  } catch (const KyrTopOpInError& error) {
    EXPECT_EQ(error.GetErrorNumber(), 52);
    EXPECT_EQ(error.GetMessageId(), "TopOpIntInvalidType");
  }
  plain->Release();
}

// ---- inputs definition type ----------------------------------------------------------------

struct ComplianceRow {
  const char* name;
  int polyhedralInputs;  // how many of the two declared inputs are polyhedral
  bool polyAllowed;
  bool mixedAllowed;
  KyrTopInputDefinitionType type;
  const char* error;  // message raised, null for none
};

void PrintTo(const ComplianceRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOperatorCompliance : public KyrTopOperatorFixture,
                                 public ::testing::WithParamInterface<ComplianceRow> {};

// One input is declared as NoCopyMode and the other as OtherInput, so the type has to take both
// lists into account. With only a_ polyhedral, the exact b_ is what makes the inputs mixed.
TEST_P(KyrTopOperatorCompliance, CheckInputDefinitionCompliance_RefusesWhatIsNotAllowed) {
  const ComplianceRow& row = GetParam();
  op_->AddInputBody(a_.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
  op_->AddInputBody(b_.BodyItf(), KyrTopCheckJournalType_OtherInput);
  // Entries in this list are what the test extension treats as polyhedral, so no mesh has to be
  // built for these rows.
  if (row.polyhedralInputs >= 1) op_->Ext()->polyhedral.push_back(a_.BodyItf());
  if (row.polyhedralInputs >= 2) op_->Ext()->polyhedral.push_back(b_.BodyItf());
  op_->Ext()->polyAllowed = row.polyAllowed;
  op_->Ext()->mixedAllowed = row.mixedAllowed;
  std::string raised;
  try {
    op_->Ext()->CheckInputDefinitionCompliance();
  } catch (const KyrTopOpInError& error) {
    raised = error.GetMessageId();
    EXPECT_EQ(error.GetErrorNumber(), 56);
  } catch (const KyrTopObInError& error) {
    raised = error.GetMessageId();
    EXPECT_EQ(error.GetErrorNumber(), 5);
    EXPECT_EQ(error.GetCatalog(), "KyrTopologicalObjects");
  }
  EXPECT_EQ(raised, row.error ? row.error : "");
  // The type is still answered after a refusal, so a caller can learn what was refused.
  EXPECT_EQ(op_->Ext()->GetInputsDefinitionType(), row.type);
}

// The polyhedral permission is judged before the mixed one. With one polyhedral input, polyAllowed
// false and mixedAllowed true, the polyhedral message is raised; only once polyAllowed is true
// does mixedAllowed decide.
INSTANTIATE_TEST_SUITE_P(
    Inputs, KyrTopOperatorCompliance,
    ::testing::Values(
        ComplianceRow{"Exact", 0, false, false, KyrTopInputDefinitionType_Exact, nullptr},
        ComplianceRow{"PolyRefused", 2, false, false, KyrTopInputDefinitionType_Polyhedral,
                      "TopOpInPolyhedralInputNotAllowed"},
        ComplianceRow{"PolyAllowed", 2, true, false, KyrTopInputDefinitionType_Polyhedral,
                      nullptr},
        ComplianceRow{"MixedRefusedAsPoly", 1, false, true, KyrTopInputDefinitionType_Mixed,
                      "TopOpInPolyhedralInputNotAllowed"},
        ComplianceRow{"MixedRefused", 1, true, false, KyrTopInputDefinitionType_Mixed,
                      "TopObInMixPolyExactInputs"},
        ComplianceRow{"MixedAllowed", 1, true, true, KyrTopInputDefinitionType_Mixed, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A record that holds an output but no inputs counts as exact. This differs from having no record
// at all, which gives Undefined.
TEST_F(KyrTopOperatorFixture, CheckInputDefinitionCompliance_NoInputsIsExact) {
  op_->Ext()->SetModeFlag(KyrExtGeoOperator::kFlagDeclareInputs, true);
  op_->SetResult(a_.BodyItf());  // declared as the output: a record without inputs
  EXPECT_NO_THROW(op_->Ext()->CheckInputDefinitionCompliance());
  EXPECT_EQ(op_->Ext()->GetInputsDefinitionType(), KyrTopInputDefinitionType_Exact);
}

// The extension every operator family derives from, as it stands: it tells polyhedral inputs
// apart by itself.
class KyrPlainExt : public KyrExtTopOperator {
 public:
  using KyrExtTopOperator::AddInputBody;
  using KyrExtTopOperator::AddInputObject;
  using KyrExtTopOperator::GetResult;
};
class KyrPlainOperator : public KyrTopOperator {
 public:
  // Receives the extension from the caller, who keeps a typed pointer to it. The tests release
  // only the operator, never the extension, and do not use that pointer afterwards.
  KyrPlainOperator(KyrGeoFactory* factory, const KyrTopData& data, KyrExtTopOperator* ext)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, ext, "Plain") {}
};

// The inputs definition type of the base extension, from what the model says of each input: an
// exact cube gives exact inputs, a box of meshes (or a mesh surface given as an object)
// polyhedral ones, the two together mixed inputs; polyhedral inputs are refused by an extension
// that does not allow them.
TEST(KyrExtTopOperatorInputsType, ModelsPolyhedralInputs_GiveTheType) {
  // The three booleans choose which inputs are declared, and setting two of them gives mixed
  // inputs, as in the last row.
  struct Row {
    const char* name;
    bool exactBody, meshBody, meshSurface;
    KyrTopInputDefinitionType type;
  };
  const Row rows[] = {
      {"exact cube", true, false, false, KyrTopInputDefinitionType_Exact},
      {"mesh box", false, true, false, KyrTopInputDefinitionType_Polyhedral},
      {"mesh surface", false, false, true, KyrTopInputDefinitionType_Polyhedral},
      {"exact cube and mesh box", true, true, false, KyrTopInputDefinitionType_Mixed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row has its own factory, configuration and operator, so no input declared for one row
    // can affect the type found for the next.
    KyrGeoFactory factory;
    KyrTestBrep cube(factory);
    cube.MakeClosedCube();
    const KyrTestMeshBox mesh = KyrMakeTestMeshBox(factory, 1, 1, 1);
    ASSERT_NE(mesh.body, nullptr);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal;
    auto* ext = new KyrPlainExt();
    auto* op = new KyrPlainOperator(&factory, KyrTopData(configuration, &journal), ext);
    if (row.exactBody) ext->AddInputBody(cube.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
    if (row.meshBody) ext->AddInputBody(mesh.body, KyrTopCheckJournalType_NoCopyMode);
    // The surface is not a body and goes in through the object entry point, so the type must also
    // be drawn from the lists of objects.
    if (row.meshSurface)
      ext->AddInputObject(mesh.meshes[0]->GetInterface(), KyrTopCheckJournalType_CopyMode);
    EXPECT_EQ(ext->GetInputsDefinitionType(), row.type);
    std::string raised;
    try {
      ext->CheckInputDefinitionCompliance();
    } catch (const KyrTopOpInError& error) {
      raised = error.GetMessageId();
    }
    // The mixed row expects the polyhedral message too, because this extension does not allow
    // polyhedral inputs and that is judged first. An error of another class would escape the
    // handler and fail the test.
    EXPECT_EQ(raised, row.type == KyrTopInputDefinitionType_Exact
                          ? ""
                          : "TopOpInPolyhedralInputNotAllowed");
    op->Release();
    configuration->Release();
  }
}

// The base extension's result read with a journal is refused: a single result has no journal of
// its own to give.
TEST_F(KyrTopOperatorFixture, ResultWithAJournal_RefusedByTheBaseExtension) {
  // Uses its own operator around a plain extension, since op_ carries the extension of the test
  // operator.
  auto* ext = new KyrPlainExt();
  auto* op = new KyrPlainOperator(&factory_, KyrTopData(configuration_, &journal_), ext);
  ext->SetResult(a_.BodyItf());
  std::string raised;
  try {
    ext->GetResult(&journal_);
  } catch (const KyrTopOpInError& error) {
    raised = error.GetMessageId();
  }
  EXPECT_EQ(raised, "TopOpInNull");
  // The refusal leaves the result in place, and it can still be read without a journal.
  EXPECT_EQ(ext->GetResult(), a_.BodyItf());
  op->Release();
}

TEST_F(KyrTopOperatorFixture, InputsDefinitionType_WithoutRecordCannotBeComputed) {
  EXPECT_EQ(op_->Ext()->GetInputsDefinitionType(), KyrTopInputDefinitionType_Undefined);
}

// ---- replay names --------------------------------------------------------------------------

TEST_F(KyrTopOperatorFixture, ReplayAsynchronous_AppendsTheTenChecksAfterThePlatforms) {
  // The name already present must survive in first place, which shows that the call appends. The
  // whole vector is compared, so the order of the ten names counts too.
  std::vector<std::string> names = {"Caller.Own"};
  op_->Ext()->KyrOrxReplay_GetAsynchronous(names);
  const std::vector<std::string> expected = {
      "Caller.Own",
      "CheckOutput.Journal",          "CheckOutput.LiveBody",
      "CheckOutput.Factory",          "CheckOutput.CellTrackerData",
      "ValidateOutput.BodiesMapping", "ValidateOutput.JournalMapping",
      "ValidateOutput.RecyclingRate", "ValidateOutput.CheckFastUpdate",
      "ValidateOutput.CheckVoB",      "ValidateOutput.CellTrackerData"};
  EXPECT_EQ(names, expected);
}

}  // namespace

namespace {

TEST_F(KyrTopOperatorFixture, GetInputFactory_IsTheFactoryOfTheFirstInputAndIsKept) {
  EXPECT_EQ(op_->GetInputFactory(), nullptr) << "nothing declared";
  // An input of kind OtherInput is enough to find the factory, although it is in neither body
  // list.
  op_->AddInputBody(b_.BodyItf(), KyrTopCheckJournalType_OtherInput);
  EXPECT_EQ(op_->GetInputFactory(), &factory_);
  op_->Ext()->CleanDefinedInputAndOutputForMultiRun();
  // The clean above keeps the record and its OtherInput entry because the operator is not fully
  // defined. Raising the mark and clearing it again is what drops the record.
  op_->Ext()->SetFullyDefinedForInputAndOutputObjects(true);
  op_->Ext()->SetFullyDefinedForInputAndOutputObjects(false);  // the record is gone
  // RetrieveInputFactory searches the present inputs and now finds none, while GetInputFactory
  // below answers from what it kept on its earlier call.
  EXPECT_EQ(op_->Ext()->RetrieveInputFactory(), nullptr);
  EXPECT_EQ(op_->GetInputFactory(), &factory_) << "the factory found first is kept";
}

}  // namespace
