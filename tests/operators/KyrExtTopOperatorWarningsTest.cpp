/*
 * Follows warnings through an operator extension: how the mode is chosen, what happens to a
 * diagnosis on appending, and how the kept ones are gathered into one error. SetFactory reads the
 * mode from the run transaction opened on the same factory, so tests set the transaction up first
 * and then call it again. Appended diagnoses go to the extension or, if the transaction stores
 * them, to the transaction, until GetWarning collects and empties them. Later tests cover error
 * information, the check of bodies against the model size, and moving error locations from
 * intermediate bodies back to inputs. Reference counts are checked throughout, as diagnoses and
 * bodies are shared between tests, lists and errors.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrExtTopOperator.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxWarningSettings.h"
#include "KyrOrxnull.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqOrxOperatorRunTransaction.h"
#include "KyrVqVolume.h"

namespace {

constexpr unsigned kOn = KyrExtGeoOperator::kFlagWarningOn;
constexpr unsigned kAdvanced = KyrExtGeoOperator::kFlagWarningAdvanced;
constexpr unsigned kAdvancedKind = KyrExtGeoOperator::kFlagWarningAdvancedKind;
// Masks the flag word, so that the comparisons ignore mode flags that have nothing to do with
// warnings.
constexpr unsigned kWarningBits = kOn | kAdvanced | kAdvancedKind;

// An extension on a factory, with warnings read from a transaction when one is opened.
class KyrExtTopOperatorWarnings : public ::testing::Test {
 protected:
  void SetUp() override {
    // These forced values belong to the process and not to the extension. They are set for each
    // test, and TearDown sets others, so that a test does not inherit what an earlier one forced.
    KyrOrxWarningSettingsHooks::ForceWarningMode(-1);
    KyrOrxWarningSettingsHooks::ForceInternalDS(0);
    ext_ = new KyrExtTopOperator();
    // No transaction is open yet, so the extension starts with plain warnings on. A test that
    // opens one has to call SetFactory again for its mode to count.
    ext_->SetFactory(&factory_);
  }
  void TearDown() override {
    ext_->Release();
    KyrOrxWarningSettingsHooks::ForceWarningMode(-2);
    KyrOrxWarningSettingsHooks::ForceInternalDS(-1);
  }
  // A new diagnosis (the caller holds its reference), located on the fixture body unless empty.
  KyrOrxDiagnosis* Diagnosis(const char* key, bool located = true) {
    auto* diagnosis = new KyrOrxDiagnosis(key, "KyrTopologicalOperators");
    if (located) diagnosis->AddLocation(brep_.BodyItf());
    return diagnosis;
  }
  // Appends a new diagnosis and gives up the test's reference on it.
  void Append(const char* key, bool located = true) {
    KyrOrxDiagnosis* diagnosis = Diagnosis(key, located);
    ext_->AppendWarning(diagnosis);
    // The extension took its own reference if it kept the diagnosis, so after this the warning
    // lives exactly as long as the extension or the error it is gathered into.
    diagnosis->Release();
  }

  KyrGeoFactory factory_;
  // Built on factory_, which is declared first and therefore outlives it.
  KyrTestBrep brep_{factory_};
  KyrExtTopOperator* ext_ = nullptr;
};

// `before` holds the warning bits set on the extension in advance and `after` those expected once
// the transaction has been read; `advancedKinds` is given to the transaction whatever the mode.
struct ModeRow {
  const char* name;
  int mode;
  int advancedKinds;
  unsigned before;
  unsigned after;
};

void PrintTo(const ModeRow& row, std::ostream* os) { *os << row.name; }

class KyrExtTopOperatorWarningModes : public KyrExtTopOperatorWarnings,
                                      public ::testing::WithParamInterface<ModeRow> {};

TEST_P(KyrExtTopOperatorWarningModes, TransactionMode_SetsTheFlagWord) {
  const ModeRow& row = GetParam();
  // Clears the bits left by SetUp, so that the starting point is exactly `before`.
  ext_->SetModeFlag(kWarningBits, false);
  ext_->SetModeFlag(row.before, true);
  KyrVqOrxOperatorRunTransaction transaction(&factory_);
  transaction.SetWarningMode(row.mode);
  transaction.AddWarningAdvancedMode(row.advancedKinds);
  ext_->SetFactory(&factory_);
  EXPECT_EQ(ext_->GetModeFlags() & kWarningBits, row.after);
}

// Modes 701 and 702 change the on and advanced bits but leave the kind bit alone. Mode 703
// rewrites all three, and the kind bit follows whether kind 1 was asked for: kind 2 clears it even
// if it was set. Any other number, such as 704, changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrExtTopOperatorWarningModes,
    ::testing::Values(ModeRow{"OnFromAdvanced", 701, 0, kAdvanced, kOn},
                      ModeRow{"OnKeepsKindBit", 701, 0, kAdvancedKind, kOn | kAdvancedKind},
                      ModeRow{"OffClearsBoth", 702, 0, kOn | kAdvanced, 0},
                      ModeRow{"OffKeepsKindBit", 702, 0, kAdvancedKind, kAdvancedKind},
                      ModeRow{"AdvancedWithKindOne", 703, 1, kOn, kAdvanced | kAdvancedKind},
                      ModeRow{"AdvancedWithOtherKind", 703, 2, kOn | kAdvancedKind, kAdvanced},
                      ModeRow{"OtherModeKeepsTheFlags", 704, 0, kOn | kAdvancedKind,
                              kOn | kAdvancedKind}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrExtTopOperatorWarnings, TransactionOfAnotherFactory_DoesNotApply) {
  KyrGeoFactory other;
  KyrVqOrxOperatorRunTransaction transaction(&other);
  transaction.SetWarningMode(702);
  transaction.SetStoreWarningInTransaction(true);
  ext_->SetFactory(&factory_);
  // Had the other factory's mode 702 been applied, the on bit would be gone.
  EXPECT_EQ(ext_->GetModeFlags() & kWarningBits, kOn);
  Append("TopOpInA_5");
  KyrTopOpInError* error = ext_->GetWarning();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetDiagnosisCount(), 1);
  delete error;
  // The storing option of the foreign transaction is ignored as well: the warning was kept by the
  // extension and gathered from there.
  EXPECT_EQ(transaction.GetWarnings(), nullptr);
}

struct LevelRow {
  const char* name;
  int mode;
  const char* key;
  int level;
};

void PrintTo(const LevelRow& row, std::ostream* os) { *os << row.name; }

class KyrExtTopOperatorWarningLevels : public KyrExtTopOperatorWarnings,
                                       public ::testing::WithParamInterface<LevelRow> {};

TEST_P(KyrExtTopOperatorWarningLevels, AppendedWarning_GetsItsLevel) {
  const LevelRow& row = GetParam();
  KyrVqOrxOperatorRunTransaction transaction(&factory_);
  transaction.SetWarningMode(row.mode);
  transaction.SetStoreWarningInTransaction(false);  // the extension keeps what it is given
  ext_->SetFactory(&factory_);
  KyrOrxDiagnosis* diagnosis = Diagnosis(row.key);
  ext_->AppendWarning(diagnosis);
  EXPECT_EQ(diagnosis->GetLevel(), row.level);
  // One reference belongs to the test and one to the extension's list. Emptying the list must give
  // back exactly the second.
  EXPECT_EQ(diagnosis->GetRefCount(), 2u);
  ext_->RemoveAllWarning();
  EXPECT_EQ(diagnosis->GetRefCount(), 1u);
  diagnosis->Release();
}

// The level depends on the key, not on its number: SweepSmallEdge and the unlisted key both end in
// 7031, yet they get 3 and 4. In advanced mode the level is not assigned, so the new diagnosis
// keeps its 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KyrExtTopOperatorWarningLevels,
    ::testing::Values(
        LevelRow{"SweepSmallEdge", 701, "TopOpInSweepSmallEdge_ERR_7031", 3},
        LevelRow{"StopOnSnapping", 701, "TopOpInStopOnSnapping_6112", 3},
        LevelRow{"PatchMin", 701, "GeoOpInSweepSurfaceConstructionPatchMin_WAR_3042", 3},
        LevelRow{"ExistingFillet", 701, "TopOpInAutoFilletExistingSameRadiusFillet_6122", 3},
        LevelRow{"Unlisted", 701, "TopOpInSomethingElse_7031", 4},
        LevelRow{"AdvancedUntouched", 703, "TopOpInWarningAdvanced_WNG_8502", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrExtTopOperatorWarnings, AdvancedMode_KeepsOnlyTheAdvancedIdentifiers) {
  KyrVqOrxOperatorRunTransaction transaction(&factory_);
  transaction.SetWarningMode(703);
  transaction.SetStoreWarningInTransaction(false);  // the extension keeps what it is given
  ext_->SetFactory(&factory_);
  // The identifiers are chosen on both sides of the kept range: 8500 and 8504 lie just outside
  // 8501 to 8503, and 8600 well beyond. The dropped ones raise no error here because internal
  // checks are forced off.
  for (const char* key : {"TopOpInW_8500", "TopOpInW_8501", "TopOpInW_8502", "TopOpInW_8503",
                          "TopOpInW_8504", "TopOpInW_8600"})
    Append(key);
  KyrListPtrKyrOrxDiagnosis kept;
  ext_->GetLocalWarningDiagnosis(kept);
  ASSERT_EQ(kept.Size(), 3);
  // These lists are numbered from 1, which is why the loop below runs up to and including Size().
  EXPECT_EQ(kept[1]->GetErrorId(), 8501);
  EXPECT_EQ(kept[2]->GetErrorId(), 8502);
  EXPECT_EQ(kept[3]->GetErrorId(), 8503);
  // Reading the local warnings adds a reference for the reader to each entry, which has to be
  // given back.
  for (int i = 1; i <= kept.Size(); ++i) kept[i]->Release();
}

TEST_F(KyrExtTopOperatorWarnings, GetWarning_GathersIntoError5011AndEmptiesTheList) {
  // Two diagnoses with the same key and no location count as the same warning, so three appends
  // are gathered into two entries.
  Append("TopOpInA_5", false);
  Append("TopOpInA_5", false);
  Append("TopOpInB_6");
  KyrTopOpInError* error = ext_->GetWarning();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetMessageId(), "TopOpInWarning_ERR_5011");
  EXPECT_EQ(error->GetCatalog(), "KyrTopologicalOperators");
  ASSERT_EQ(error->GetDiagnosisCount(), 2);
  EXPECT_EQ(error->GetDiagnosisList()[1]->GetErrorId(), 5);
  EXPECT_EQ(error->GetDiagnosisList()[2]->GetErrorId(), 6);
  delete error;
  // Gathering hands the warnings over, so a second request finds nothing and answers null instead
  // of an empty error.
  EXPECT_EQ(ext_->GetWarning(), nullptr);
  KyrError* none = ext_->GetKyrOrxWarning();
  EXPECT_EQ(none, nullptr);
}

TEST_F(KyrExtTopOperatorWarnings, StoringTransaction_CollectsTheWarningsOfTheRuns) {
  KyrVqOrxOperatorRunTransaction transaction(&factory_);
  transaction.SetWarningMode(701);
  transaction.SetStoreWarningInTransaction(true);
  ext_->SetFactory(&factory_);
  auto* second = new KyrExtTopOperator();
  // Both extensions must receive the factory while the transaction is open; this is what makes
  // them share its store.
  second->SetFactory(&factory_);
  Append("TopOpInA_5");
  KyrOrxDiagnosis* diagnosis = Diagnosis("TopOpInB_6");
  second->AppendWarning(diagnosis);
  diagnosis->Release();
  KyrListPtrKyrOrxDiagnosis local;
  ext_->GetLocalWarningDiagnosis(local);
  EXPECT_EQ(local.Size(), 0);
  KyrTopOpInError* error = ext_->GetWarning();
  ASSERT_NE(error, nullptr);
  // The first extension has no warning of its own, yet it answers two: it gathers from the
  // transaction, including what the second extension appended.
  EXPECT_EQ(error->GetDiagnosisCount(), 2);
  delete error;
  second->Release();
}

TEST_F(KyrExtTopOperatorWarnings, WarningsOff_GetWarningAnswersNullAndAppendReportsANull) {
  KyrVqOrxOperatorRunTransaction transaction(&factory_);
  transaction.SetWarningMode(702);
  ext_->SetFactory(&factory_);
  KyrOrxnullHooks::Reset();
  Append("TopOpInA_5");
  // Appending while warnings are off counts as a misuse that is reported, not as a silent no-op.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(ext_->GetWarning(), nullptr);
  ext_->RemoveAllWarning();
}

TEST_F(KyrExtTopOperatorWarnings, NullWarning_WritesATraceAndKeepsNothing) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  // Drops text written to the output earlier, so that the prefix test below sees this trace alone.
  KyrOrxOutput::GetOut().ClearText();
  ext_->AppendWarning(nullptr);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  // Undone before the expectations, so that their failure messages are not captured in the
  // strings.
  KyrOrxOutput::RedirectStandardToStrings(false);
  // Searching backwards from position 0 can match only at the start of the text, so this tests a
  // prefix. The part after it is a pointer value, which changes from run to run and is left
  // unchecked.
  EXPECT_EQ(text.rfind(" local beforeRun701 pointeur = ", 0), 0u) << text;
  EXPECT_NE(text.find(" global Mode 701\n"), std::string::npos) << text;
  EXPECT_EQ(ext_->GetWarning(), nullptr);
}

using KyrExtTopOperatorWarningsDeathTest = KyrExtTopOperatorWarnings;

// The forced mode and the transaction disagree: 701 demands warnings, while 702 turned them off.
// The whole set-up is inside the statement, so it runs in the child process and the forced mode
// does not reach later tests.
TEST_F(KyrExtTopOperatorWarningsDeathTest, ForcedModeWithWarningsOff_IsFatal) {
  EXPECT_DEATH(
      {
        KyrOrxWarningSettingsHooks::ForceWarningMode(701);
        KyrVqOrxOperatorRunTransaction transaction(&factory_);
        transaction.SetWarningMode(702);
        ext_->SetFactory(&factory_);
        Append("TopOpInA_5");
      },
      "AssertionFailed:Warning_Off != localMode");
}

// Identifier 8600 is outside the advanced range. With internal checks off it is merely dropped, as
// the test of the kept identifiers shows; with them on and mode 703 forced, it ends the process.
TEST_F(KyrExtTopOperatorWarningsDeathTest, ForbiddenAdvancedWarningUnderInternalChecks_IsFatal) {
  EXPECT_DEATH(
      {
        KyrOrxWarningSettingsHooks::ForceWarningMode(703);
        KyrOrxWarningSettingsHooks::ForceInternalDS(1);
        KyrVqOrxOperatorRunTransaction transaction(&factory_);
        transaction.SetWarningMode(703);
        ext_->SetFactory(&factory_);
        Append("TopOpInW_8600");
      },
      "AssertionFailed:Warning_Advanced_Type");
}

// The force-error switches are read once per process, so each case runs in a child of its own.
// Appends A (7), B (5) and C (8) and answers 10 times the number of errors raised plus the
// number of warnings they carried, each error carrying exactly the warning that raised it
// (99 when one does not).
int ForcedErrors(const char* forceError, const char* forceAll, int forcedMode) {
  // Without debugging the switches count as zero. This and the environment have to be in place
  // before the first append, because the values are then remembered for the rest of the process.
  KyrOrxDebugAvailableHooks::Force(1);
  if (forceError) setenv("KyrOrx_Warning_ForceError", forceError, 1);
  if (forceAll) setenv("KyrOrx_Warning_ForceError_All", forceAll, 1);
  KyrOrxWarningSettingsHooks::ForceWarningMode(forcedMode);
  KyrGeoFactory factory;
  auto* ext = new KyrExtTopOperator();
  ext->SetFactory(&factory);
  int raised = 0;
  int carried = 0;
  bool exact = true;
  for (const char* key : {"TopOpInA_7", "TopOpInB_5", "TopOpInC_8"}) {
    auto* diagnosis = new KyrOrxDiagnosis(key, "KyrTopologicalOperators");
    // Each append has its own try block, so an error raised by one warning does not keep the
    // following ones from being tested.
    try {
      ext->AppendWarning(diagnosis);
    } catch (const KyrTopOpInError& error) {
      ++raised;
      carried += error.GetDiagnosisCount();
      // The diagnosis is compared by address: the error must carry the very object just appended,
      // and no warning left over from earlier appends.
      if (error.GetMessageId() != "TopOpInWarning_ERR_5011" || error.GetDiagnosisCount() != 1 ||
          error.GetDiagnosisList()[1] != diagnosis)
        exact = false;
    }
    diagnosis->Release();
  }
  delete ext;
  // Three errors with one warning each give 3 * 10 + 3 = 33, a single one gives 11 and none gives
  // 0. All of these fit in a process exit code.
  return exact ? raised * 10 + carried : 99;
}

TEST(KyrExtTopOperatorForceError, SwitchOnOneIdentifier_RaisesWithThatWarningOnly) {
  // The switch "5" matches only the diagnosis whose identifier is 5, the second of the three. It
  // works even though no mode is forced.
  EXPECT_EXIT(std::exit(ForcedErrors("5", nullptr, -1)), ::testing::ExitedWithCode(11), "");
}

TEST(KyrExtTopOperatorForceError, SwitchOnAllUnderForcedModeOn_RaisesAtEveryWarning) {
  EXPECT_EXIT(std::exit(ForcedErrors(nullptr, "1", 701)), ::testing::ExitedWithCode(33), "");
}

TEST(KyrExtTopOperatorForceError, SwitchOnAllWithoutForcedMode_RaisesNothing) {
  // Compared with the test before, only the forced mode differs, so the switch for all warnings
  // depends on it while the switch for one identifier does not.
  EXPECT_EXIT(std::exit(ForcedErrors(nullptr, "1", -1)), ::testing::ExitedWithCode(0), "");
}

// The switch names the very identifier that is appended. If it were obeyed, the error would leave
// the statement and exit code 0 would not be reached.
TEST(KyrExtTopOperatorForceError, WithoutDebugging_SwitchesCountAsZero) {
  EXPECT_EXIT(
      {
        setenv("KyrOrx_Warning_ForceError", "5", 1);
        KyrOrxDebugAvailableHooks::Force(0);
        KyrGeoFactory factory;
        auto* ext = new KyrExtTopOperator();
        auto* diagnosis = new KyrOrxDiagnosis("TopOpInB_5", "KyrTopologicalOperators");
        ext->AppendWarning(diagnosis);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(KyrExtTopOperatorWarnings, ReferencesAndFailsafeDiagnoses_HoldTheirOwnReferences) {
  KyrOrxDiagnosis* diagnosis = Diagnosis("TopOpInA_5");
  // Null diagnoses are accepted and ignored by both lists, as the sizes of 1 below confirm.
  ext_->AppendWarningReference(nullptr);
  ext_->AppendFailsafeDiagnosis(nullptr);
  ext_->AppendWarningReference(diagnosis);
  ext_->AppendFailsafeDiagnosis(diagnosis);
  // One reference for the test and one for each of the two lists. Reading the failsafe list adds a
  // fourth, and releasing that and emptying the reference list leaves 2: the test and the failsafe
  // list.
  EXPECT_EQ(diagnosis->GetRefCount(), 3u);
  EXPECT_EQ(ext_->ReadWarningReference().Size(), 1);
  KyrListPtrKyrOrxDiagnosis failsafe;
  ext_->GetFailsafeDiagnosis(failsafe);
  ASSERT_EQ(failsafe.Size(), 1);
  EXPECT_EQ(diagnosis->GetRefCount(), 4u);
  failsafe[1]->Release();
  ext_->RemoveAllWarningReference();
  EXPECT_EQ(ext_->ReadWarningReference().Size(), 0);
  EXPECT_EQ(diagnosis->GetRefCount(), 2u);
  diagnosis->Release();
}

TEST_F(KyrExtTopOperatorWarnings, CreateErrorInfo_IsTopologicalForOperatorErrorsOnly) {
  KyrTopOpInError opError("TopOpInWarning_ERR_5011", "KyrTopologicalOperators");
  opError.AddDiagnosis(Diagnosis("TopOpInA_5"));
  // No error means no information: the call is accepted and leaves the extension without any.
  ext_->CreateErrorInfo(nullptr, 0);
  EXPECT_EQ(ext_->GetErrorInfo(), nullptr);
  ext_->CreateErrorInfo(&opError, 0);
  ASSERT_NE(ext_->GetErrorInfo(), nullptr);
  EXPECT_TRUE(ext_->GetErrorInfo()->IsTopErrorInfo());
  KyrGMErrorInfo* first = ext_->GetErrorInfo();
  KyrInputError other("TopObInX_1", "KyrTopologicalObjects");
  ext_->CreateErrorInfo(&other, 0);
  // An extension keeps the first information it made; a later error does not replace it.
  EXPECT_EQ(ext_->GetErrorInfo(), first);

  // A new extension is needed to see what the other kind of error produces, as the first one
  // already has its information.
  auto* plain = new KyrExtTopOperator();
  plain->CreateErrorInfo(&other, 0);
  ASSERT_NE(plain->GetErrorInfo(), nullptr);
  EXPECT_FALSE(plain->GetErrorInfo()->IsTopErrorInfo());
  plain->Release();
}

TEST_F(KyrExtTopOperatorWarnings, OverModelSizeBody_HeldOnlyForAFrozenResultWithWarnings) {
  KyrBody* body = brep_.BodyItf();
  const unsigned long before = body->GetBoundImplementation()->GetRefCount();
  ext_->SetBodyForOverModelSizeAdvancedCheck(body);
  EXPECT_EQ(ext_->GetBodyForOverModelSizeAdvancedCheck(), body);
  // The extension holds a reference on the body's implementation while the body is set, and
  // setting null gives it back.
  EXPECT_EQ(body->GetBoundImplementation()->GetRefCount(), before + 1);
  ext_->SetBodyForOverModelSizeAdvancedCheck(nullptr);
  EXPECT_EQ(ext_->GetBodyForOverModelSizeAdvancedCheck(), nullptr);
  EXPECT_EQ(body->GetBoundImplementation()->GetRefCount(), before);

  ext_->SetFreezeMode(KyrBodyFreezeMode_Off);
  ext_->SetBodyForOverModelSizeAdvancedCheck(body);
  // With freezing off the body is refused, and the check for kind 1 answers 0 without adding a
  // warning.
  EXPECT_EQ(ext_->GetBodyForOverModelSizeAdvancedCheck(), nullptr);
  EXPECT_EQ(ext_->AdvancedCheckAndAppendWarning(1, body), 0);
  EXPECT_EQ(ext_->GetWarning(), nullptr);
}

TEST_F(KyrExtTopOperatorWarnings, OverModelSizeBody_AdvancedModeNeedsKindOne) {
  KyrBody* body = brep_.BodyItf();
  KyrVqOrxOperatorRunTransaction transaction(&factory_);
  transaction.SetWarningMode(703);
  ext_->SetFactory(&factory_);
  ext_->SetBodyForOverModelSizeAdvancedCheck(body);
  EXPECT_EQ(ext_->GetBodyForOverModelSizeAdvancedCheck(), nullptr);
  // Takes effect without another SetFactory, unlike the warning mode: the requested kinds are
  // consulted when the body is set.
  transaction.AddWarningAdvancedMode(1);
  ext_->SetBodyForOverModelSizeAdvancedCheck(body);
  EXPECT_EQ(ext_->GetBodyForOverModelSizeAdvancedCheck(), body);
  ext_->SetBodyForOverModelSizeAdvancedCheck(nullptr);
  EXPECT_EQ(ext_->AdvancedCheckAndAppendWarning(2, body), 0);
}

// The over-model-size check of a frozen result: a body inside the model box passes; a body
// whose faces all lie beyond it, or of which some do, gets the warning "..._WNG_8501" naming
// the operator ("Unknown " for an extension without operator), and the check answers the
// failure code.
struct ModelSizeRow {
  const char* name;
  bool inside;   // a box at the origin
  bool outside;  // a box beyond the model size
  int answer;
};

void PrintTo(const ModelSizeRow& row, std::ostream* os) { *os << row.name; }

class KyrExtTopOperatorModelSize : public KyrExtTopOperatorWarnings,
                                   public ::testing::WithParamInterface<ModelSizeRow> {};

TEST_P(KyrExtTopOperatorModelSize, WarnsForABodyBeyondTheModelBox) {
  const ModelSizeRow& row = GetParam();
  ForgetOwedMembersMet();
  const double size = factory_.GetModelSize();
  if (row.inside) brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep far{factory_};
  // When both flags are set, the second box goes into the same fixture as the first, which gives
  // one body partly beyond the model size. Otherwise it goes into `far`, and that body is the one
  // checked. The box runs from 2 * size to 2 * size + 1 along the first axis.
  if (row.outside)
    (row.inside ? brep_ : far).MakeClosedBox(KyrMathPoint(2 * size, 0, 0),
                                             KyrMathPoint(2 * size + 1, 1, 1));
  KyrBody* body = row.inside ? brep_.BodyItf() : far.BodyItf();
  EXPECT_EQ(ext_->AdvancedCheckAndAppendWarning(1, body), row.answer);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrTopOpInError* warnings = ext_->GetWarning();
  // A body that passes leaves no warning at all, so there is nothing further to inspect for that
  // row.
  if (row.answer == 0) {
    EXPECT_EQ(warnings, nullptr);
    return;
  }
  ASSERT_NE(warnings, nullptr);
  ASSERT_EQ(warnings->GetDiagnosisCount(), 1);
  KyrOrxDiagnosis* diagnosis = warnings->GetDiagnosisList()[1];
  EXPECT_EQ(diagnosis->GetMessageId(), "TopOpInWarningAdvancedModelSizeExceeded_WNG_8501");
  EXPECT_EQ(diagnosis->GetParameter(1), "Unknown ");
  // Made of level 3, it is appended in warning mode 701, which gives its key level 4.
  EXPECT_EQ(diagnosis->GetLevel(), 4);
  delete warnings;
}

// The failure code does not fit a signed int as written, so it is cast; it is compared as the
// negative value -2147467259. The row names contain spaces and so cannot serve as test names,
// which leaves the default numbering.
INSTANTIATE_TEST_SUITE_P(
    Bodies, KyrExtTopOperatorModelSize,
    ::testing::Values(ModelSizeRow{"inside the model box", true, false, 0},
                      ModelSizeRow{"beyond it", false, true, static_cast<int>(0x80004005u)},
                      ModelSizeRow{"partly beyond it", true, true, static_cast<int>(0x80004005u)}));

TEST_F(KyrExtTopOperatorWarnings, OverModelSize_AKindWithoutTheCheckOrNoBodyPassesUnchecked) {
  KyrTestBrep far{factory_};
  const double size = factory_.GetModelSize();
  far.MakeClosedBox(KyrMathPoint(2 * size, 0, 0), KyrMathPoint(2 * size + 1, 1, 1));
  // The same kind of body fails the check of kind 1, so the 0 here is due to kind 2 having no such
  // check and not to the geometry.
  EXPECT_EQ(ext_->AdvancedCheckAndAppendWarning(2, far.BodyItf()), 0);
  EXPECT_EQ(ext_->AdvancedCheckAndAppendWarning(1, nullptr), 0);
  EXPECT_EQ(ext_->GetWarning(), nullptr);
}

// A location standing for one of the operator's inputs is left as it is. A location standing
// for a body that is no input of the operator (it declares none) and whose cells lie in none of
// its inputs cannot be rebuilt on an input: it stays, standing for no input.
TEST_F(KyrExtTopOperatorWarnings, UpdateError_LeavesInputLocationsAndForgetsForeignInputs) {
  ForgetOwedMembersMet();
  KyrGeoFactory other;
  KyrTestBrep input{other};
  KyrTestBrep intermediate{other};
  KyrTopOpInError error("TopOpInWarning_ERR_5011", "KyrTopologicalOperators");
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInA_5", "KyrTopologicalOperators");
  // The first body is where the problem lies and the second is the input it stands for. The two
  // are read back separately below.
  diagnosis->AddLocation(intermediate.BodyItf(), input.BodyItf());
  error.AddDiagnosis(diagnosis);
  // The location stands for a body that is an input: nothing to relocate.
  KyrListPtrKyrBody inputs;
  inputs.Append(input.BodyItf());
  // The journal may be null here because nothing has to be traced: the body stood for is already
  // in the list of inputs.
  EXPECT_NO_THROW(ext_->KyrTopOpUpdateBodyInError(&error, &inputs, nullptr));
  KyrListPtrKyrBody locations, inputBodies, contexts;
  diagnosis->GetLocationWithInputBodies(locations, inputBodies, contexts);
  ASSERT_EQ(locations.Size(), 1);
  EXPECT_EQ(locations[1], intermediate.BodyItf());
  EXPECT_EQ(inputBodies[1], input.BodyItf());
  // Not an input of this operator (it declares none): the input it stood for is forgotten.
  EXPECT_NO_THROW(ext_->UpdateError(&error));
  KyrInputError plain("TopObInX_1", "KyrTopologicalObjects");
  // An input error is not an operator error with located diagnoses; it has to pass through without
  // effect.
  EXPECT_NO_THROW(ext_->UpdateError(&plain));
  // Emptied so that the sizes and first entries checked next belong to the second reading.
  locations.RemoveAll();
  inputBodies.RemoveAll();
  diagnosis->GetLocationWithInputBodies(locations, inputBodies, contexts);
  ASSERT_EQ(locations.Size(), 1);
  EXPECT_EQ(locations[1], intermediate.BodyItf());
  EXPECT_EQ(inputBodies[1], nullptr);
  // A location that cannot be rebuilt leaves its body in the factory, in contrast to a successful
  // relocation.
  EXPECT_NE(intermediate.BodyItf()->GetBoundImplementation()->GetContainer(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A location on an intermediate body whose volume the journal traces back to the volume of an
// input is moved onto a new body of the input's factory made of that input volume; the
// intermediate body leaves its factory. With several inputs, only those holding a traced cell
// get a body.
TEST_F(KyrExtTopOperatorWarnings, UpdateBodyInError_RebuildsTheLocationOnTheInputItCameFrom) {
  ForgetOwedMembersMet();
  KyrGeoFactory other;
  KyrTestBrep input{other};
  KyrTestBrep unrelated{other};
  KyrTestBrep intermediate{other};
  const KyrTestBrep::Solid source = input.MakeClosedCube();
  unrelated.MakeClosedCube();
  const KyrTestBrep::Solid step = intermediate.MakeClosedCube();
  KyrListPtrKyrIOrxObject olds, news;
  olds.Append(source.volumes[0]->GetInterface());
  news.Append(step.volumes[0]->GetInterface());
  KyrOrxJournalList journal;
  // A single modification links the input's volume to the intermediate one. It is the only trail
  // leading back, since the two cubes are otherwise separate bodies.
  journal.ReportUnspecModify(olds, news);

  KyrTopOpInError error("TopOpInWarning_ERR_5011", "KyrTopologicalOperators");
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInA_5", "KyrTopologicalOperators");
  KyrBody* intermediateBody = intermediate.BodyItf();
  intermediateBody->AddRef();  // kept alive past its removal from the factory
  diagnosis->AddLocation(intermediateBody, intermediate.BodyItf());
  error.AddDiagnosis(diagnosis);
  KyrListPtrKyrBody inputs;
  // The unrelated cube comes first in the list, so simply taking the first input would give the
  // wrong answer; the journal has to decide.
  inputs.Append(unrelated.BodyItf());
  inputs.Append(input.BodyItf());
  ext_->KyrTopOpUpdateBodyInError(&error, &inputs, &journal);

  KyrListPtrKyrBody locations, inputBodies, contexts;
  diagnosis->GetLocationWithInputBodies(locations, inputBodies, contexts);
  ASSERT_EQ(locations.Size(), 1);
  ASSERT_EQ(inputBodies.Size(), 1);
  EXPECT_EQ(inputBodies[1], input.BodyItf());
  KyrBody* rebuilt = locations[1];
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(rebuilt, intermediateBody);
  // The new body is made in the factory of the input and not in factory_, the one the extension
  // was given.
  EXPECT_EQ(rebuilt->GetBoundImplementation()->GetContainer(), &other);
  KyrListPtrKyrCell volumes;
  // Dimension 3 asks for the volumes. The one found must be the input's own volume object, shared
  // by the new body and not copied.
  rebuilt->GetAllCells(volumes, 3);
  ASSERT_EQ(volumes.Size(), 1);
  EXPECT_EQ(static_cast<KyrIOrxObject*>(volumes[1]), source.volumes[0]->GetInterface());
  // No container means that the body has left its factory. It can still be asked because of the
  // reference taken at the start.
  EXPECT_EQ(intermediateBody->GetBoundImplementation()->GetContainer(), nullptr);
  intermediateBody->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The transfer of the warnings of one operator to another: with none on either side nothing
// changes; a warning moves to the target, which then holds the only reference the operators
// keep on it, and the source has none left.
TEST_F(KyrExtTopOperatorWarnings, TransferWarning_MovesTheWarningsToTheTarget) {
  KyrVqOrxOperatorRunTransaction transaction(&factory_);
  transaction.SetWarningMode(701);
  // The warnings have to stay in the extensions: in a shared transaction store there would be
  // nothing to move from one to the other.
  transaction.SetStoreWarningInTransaction(false);
  ext_->SetFactory(&factory_);
  auto* target = new KyrExtTopOperator();
  target->SetFactory(&factory_);
  // Transferring with nothing to move must be accepted and must not create an empty warning on
  // either side.
  KyrSubdBooleanOperators::TransferWarning(ext_, target);
  EXPECT_EQ(ext_->GetWarning(), nullptr);
  EXPECT_EQ(target->GetWarning(), nullptr);

  KyrOrxDiagnosis* diagnosis = Diagnosis("TopOpInA_5");
  ext_->AppendWarning(diagnosis);
  ASSERT_EQ(diagnosis->GetRefCount(), 2u);
  KyrSubdBooleanOperators::TransferWarning(ext_, target);
  // The total is unchanged because the reference changed owner. A source that kept its own would
  // make it 3, and a target that took none would leave 1.
  EXPECT_EQ(diagnosis->GetRefCount(), 2u) << "held by the test and by the target only";
  EXPECT_EQ(ext_->GetWarning(), nullptr);
  KyrTopOpInError* moved = target->GetWarning();
  ASSERT_NE(moved, nullptr);
  ASSERT_EQ(moved->GetDiagnosisCount(), 1);
  EXPECT_EQ(moved->GetDiagnosisList()[1], diagnosis);
  // The error received the target's reference when the warnings were gathered, so deleting it
  // leaves the test as the last holder.
  delete moved;
  EXPECT_EQ(diagnosis->GetRefCount(), 1u);
  diagnosis->Release();
  target->Release();
}

}  // namespace
