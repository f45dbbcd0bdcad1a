// The base infrastructure of live operations: its last error and last warning with their
// diagnoses, the permanent warnings, the first-wins behaviour, and the runs that refuse an
// operator before running it.

#include <gtest/gtest.h>

#include <string>

#include "KyrDRepExtTopOperator.h"
#include "KyrDRepOperator.h"
#include "KyrErrorTypeInformation.h"
#include "KyrExtGeoOperator.h"
#include "KyrGMBaseInfra.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOperatorRunTransaction.h"
#include "KyrOrxTransaction.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrVqOrxOperatorRunTransaction.h"
#include "KyrtfoContext.h"

namespace {
// The literal is too large for a 32-bit int, so it is unsigned and the cast fixes the value
// compared: positive where long has 64 bits, negative where it has 32. Refusals that must be told
// from the milder answer 1 are compared with this exact status.
constexpr long kFail = static_cast<long>(0x80004005);

// Positions count from 1, as the diagnosis list does: after two recorded diagnoses the keys stand
// at 1 and 2. Neither the error nor the position is checked here, so the caller must know that the
// diagnosis exists.
std::string KeyOf(const KyrTopOpInError* error, int i) {
  return error->GetDiagnosisList(1)[i]->GetMessageId();
}

// GoogleTest builds a new fixture for each test, so infra_ starts without last error or warning
// and op_ starts null, whatever an earlier test recorded.
class KyrGMBaseInfraTest : public ::testing::Test {
 protected:
  // Clears what earlier tests met, so that the check in TearDown speaks of this test alone.
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    // The operator goes before the check, so an owed member met during its release is counted too.
    // Tests that never call OperatorWithMode, or that released their operator and reset the
    // pointer, arrive here with null.
    if (op_ != nullptr) op_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // An operator whose warning mode is `mode` (701 on, 702 off, 703 advanced).
  KyrOrxOperator* OperatorWithMode(int mode) {
    // The pointer is overwritten without a release. A test that asks for a second operator must
    // first release the earlier one and set op_ to null, as the table loops do.
    op_ = new KyrOrxOperator("Op");
    // A mode other than 701 or 703 gives no flags, which reads back as 702. The expectation below
    // therefore catches a mistyped mode instead of letting the test go on with the wrong operator.
    unsigned flags = mode == 701   ? KyrExtGeoOperator::kFlagWarningOn
                     : mode == 703 ? KyrExtGeoOperator::kFlagWarningAdvanced
                                   : 0u;
    op_->RequireExtensible()->SetModeFlags(flags);
    EXPECT_EQ(op_->GetWarningMode(), mode);
    return op_;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  // Declared after the factory and the configuration it is built from: members are constructed in
  // this order and destroyed in reverse, so both outlive it.
  KyrGMBaseInfra infra_{factory_, &configuration_};
  // Owned by the fixture while it is not null; TearDown gives up the reference.
  KyrOrxOperator* op_ = nullptr;
};

TEST_F(KyrGMBaseInfraTest, SetLastError_MakesTheMainErrorOnceAndAddsOneDiagnosisEachCall) {
  EXPECT_EQ(
      infra_.SetLastError("TopOpIn_ERR_1", nullptr, nullptr, KyrGMBaseInfra::LastErrorLevel_Agent),
      0);
  // Kept to show that the next call adds to this same object instead of replacing it.
  KyrTopOpInError* error = infra_.GetLastError();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetMessageId(), "TopOpInDirectEditLiveOpe_ERR_8420");
  EXPECT_EQ(error->GetCatalog(), "KyrTopologicalOperators");
  // The first call passed no catalogue and its diagnosis falls back to the catalogue of the main
  // error; this one names its own, which must come through unchanged. The level also moves from
  // Agent to that of the latest call.
  EXPECT_EQ(infra_.SetLastError("TopOpIn_ERR_2", nullptr, "OtherCatalog",
                                KyrGMBaseInfra::LastErrorLevel_CellManifoldGroup),
            0);
  EXPECT_EQ(infra_.GetLastError(), error) << "the same error receives the second diagnosis";
  ASSERT_EQ(error->GetDiagnosisCount(), 2);
  EXPECT_EQ(KeyOf(error, 1), "TopOpIn_ERR_1");
  EXPECT_EQ(error->GetDiagnosisList(1)[1]->GetCatalog(), "KyrTopologicalOperators");
  EXPECT_EQ(KeyOf(error, 2), "TopOpIn_ERR_2");
  EXPECT_EQ(error->GetDiagnosisList(1)[2]->GetCatalog(), "OtherCatalog");
  EXPECT_EQ(infra_.GetLastErrorLevel(), KyrGMBaseInfra::LastErrorLevel_CellManifoldGroup);

  // The copy is a separate error with the same two diagnoses, and it belongs to the caller, hence
  // the delete. The held error stays in place until it is removed.
  KyrTopOpInError* copy = infra_.GetCopyOfLastError();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, error);
  EXPECT_EQ(copy->GetDiagnosisCount(), 2);
  delete copy;
  infra_.RemoveLastError();
  EXPECT_EQ(infra_.GetLastError(), nullptr);
  EXPECT_EQ(infra_.GetCopyOfLastError(), nullptr);
  EXPECT_FALSE(infra_.LastErrorContains("TopOpIn_ERR_1")) << "false without a last error";
}

// A missing key answers 1, not the failure status, and leaves both the error and the level as they
// were. The rest follows the identifier of the main error: where it comes from and what an empty
// text does to it.
TEST_F(KyrGMBaseInfraTest, SetLastError_EmptyKeyChangesNothing_ConstructorIdentifierIsUsed) {
  EXPECT_EQ(infra_.SetLastError("", nullptr, nullptr, KyrGMBaseInfra::LastErrorLevel_Agent), 1);
  // The function takes either a key or an error; the typed null states that the key form is meant.
  EXPECT_EQ(infra_.SetLastError(static_cast<const char*>(nullptr), nullptr, nullptr,
                                KyrGMBaseInfra::LastErrorLevel_Agent),
            1);
  EXPECT_EQ(infra_.GetLastError(), nullptr);
  // The refused calls asked for level Agent, so None shows that the level is not written before
  // the key has been checked.
  EXPECT_EQ(infra_.GetLastErrorLevel(), KyrGMBaseInfra::LastErrorLevel_None);

  KyrGMBaseInfra named(factory_, &configuration_, "My_ERR_1");
  named.SetMainErrorMsgId("");
  EXPECT_EQ(named.GetMainErrorMsgId(), "My_ERR_1") << "an empty text keeps the identifier";
  // The main error is made by this first recording and takes the identifier the infrastructure
  // holds at that moment.
  named.SetLastError("K_ERR_3", nullptr, nullptr, KyrGMBaseInfra::LastErrorLevel_Agent);
  EXPECT_EQ(named.GetLastError()->GetMessageId(), "My_ERR_1");
  // An empty text given to the constructor falls back to the default identifier, whereas the
  // setter keeps the one already there. Either way the main error has an identifier.
  EXPECT_EQ(KyrGMBaseInfra(factory_, &configuration_, "").GetMainErrorMsgId(),
            "TopOpInDirectEditLiveOpe_ERR_8420");
  EXPECT_EQ(infra_.GetMainWarningMsgId(), "TopOpInWarningDirectEditOpe_WNG_8436");
}

TEST_F(KyrGMBaseInfraTest, SetLastError_FromErrors) {
  // A plain error with key and catalogue becomes one diagnosis; an error without key fails.
  KyrInternalError plain("Plain_ERR_4", "Cat");
  EXPECT_EQ(infra_.SetLastError(&plain, nullptr, KyrGMBaseInfra::LastErrorLevel_Agent), 0);
  EXPECT_EQ(KeyOf(infra_.GetLastError(), 1), "Plain_ERR_4");
  // Without a key there is nothing to name a diagnosis with. Unlike the empty text of the key
  // form, which answers 1, this is a failure, and so is a null error.
  KyrInternalError keyless;
  EXPECT_EQ(infra_.SetLastError(&keyless, nullptr, KyrGMBaseInfra::LastErrorLevel_Agent), kFail);
  EXPECT_EQ(infra_.SetLastError(static_cast<const KyrError*>(nullptr), nullptr,
                                KyrGMBaseInfra::LastErrorLevel_Agent),
            kFail);
  // A topological-operator error without diagnosis records its own key.
  KyrTopOpInError top("Top_ERR_5", "TopCat");
  EXPECT_EQ(infra_.SetLastError(&top, nullptr, KyrGMBaseInfra::LastErrorLevel_CellManifoldGroup),
            0);
  // Two is one from the plain error and one from this one: the two failing calls in between added
  // nothing.
  ASSERT_EQ(infra_.GetLastError()->GetDiagnosisCount(), 2);
  EXPECT_EQ(KeyOf(infra_.GetLastError(), 2), "Top_ERR_5");
  // The catalogue comes from the error itself and is not replaced by that of the main error.
  EXPECT_EQ(infra_.GetLastError()->GetDiagnosisList(1)[2]->GetCatalog(), "TopCat");
}

// Traced through: the first error brings Shared, the second brings Shared and New, and the last
// error ends with Shared and New, not with three entries.
TEST_F(KyrGMBaseInfraTest, ForceLastError_AddsOnlyNewDiagnoses_NullDetachesAndKeepsLevel) {
  KyrTopOpInError first("First_ERR_6", "Cat");
  // The pointer is kept because the test compares identity: the last error must hold this very
  // object, not a copy with the same key.
  auto* shared = new KyrOrxDiagnosis("Shared_ERR_7", "Cat");
  first.AddDiagnosis(shared);
  infra_.ForceLastError(&first, nullptr, KyrGMBaseInfra::LastErrorLevel_Agent);
  KyrTopOpInError second("Second_ERR_8", "Cat");
  // The reference made by new went to the first error. The second error holds the same object and
  // needs a reference of its own, or two holders would give up one reference.
  shared->AddRef();
  second.AddDiagnosis(shared);
  second.AddDiagnosis(new KyrOrxDiagnosis("New_ERR_9", "Cat"));
  infra_.ForceLastError(&second, nullptr, KyrGMBaseInfra::LastErrorLevel_CellManifoldGroup);
  // This is an object of the infrastructure, not the local first error, which lives on the stack.
  // That is why the test can delete it once it has been detached.
  KyrTopOpInError* error = infra_.GetLastError();
  ASSERT_EQ(error->GetDiagnosisCount(), 2) << "the diagnosis already held is not added again";
  EXPECT_EQ(error->GetDiagnosisList(1)[1], shared);
  EXPECT_EQ(KeyOf(error, 2), "New_ERR_9");
  EXPECT_EQ(infra_.GetLastErrorLevel(), KyrGMBaseInfra::LastErrorLevel_CellManifoldGroup);

  // A null error makes the infrastructure forget its error without destroying it. The level passed
  // along is ignored: Agent is given, and the level of the previous call stays.
  infra_.ForceLastError(nullptr, nullptr, KyrGMBaseInfra::LastErrorLevel_Agent);
  EXPECT_EQ(infra_.GetLastError(), nullptr);
  EXPECT_EQ(infra_.GetLastErrorLevel(), KyrGMBaseInfra::LastErrorLevel_CellManifoldGroup);
  EXPECT_EQ(error->GetDiagnosisCount(), 2) << "the detached error is not released";
  // Once detached, the error has no other owner, so the test deletes it. After RemoveLastError the
  // caller has no such duty.
  delete error;
}

// Status 0 goes with a recorded warning and 1 with none. A missing operator or an empty key also
// answers 1, not the failure status.
TEST_F(KyrGMBaseInfraTest, SetLastWarning_OnlyWhenTheOperatorReportsWarnings) {
  struct Row {
    int mode;
    long status;
  };
  for (const Row& row : {Row{701, 0}, Row{702, 1}, Row{703, 1}}) {
    SCOPED_TRACE(row.mode);
    // A new infrastructure for each row, since the warning recorded in the 701 row would still be
    // there in the 702 and 703 rows.
    KyrGMBaseInfra infra(factory_, &configuration_);
    KyrOrxOperator* op = OperatorWithMode(row.mode);
    EXPECT_EQ(infra.SetLastWarning(op, "Wng_WNG_1", nullptr, nullptr), row.status);
    EXPECT_EQ(infra.GetLastWarning() != nullptr, row.status == 0);
    op_->Release();
    // Without the reset, TearDown would release the operator of the last row a second time if no
    // other took its place.
    op_ = nullptr;
  }
  KyrGMBaseInfra infra(factory_, &configuration_);
  EXPECT_EQ(infra.SetLastWarning(nullptr, "Wng_WNG_1", nullptr, nullptr), 1);
  KyrOrxOperator* op = OperatorWithMode(701);
  EXPECT_EQ(infra.SetLastWarning(op, "", nullptr, nullptr), 1);
  EXPECT_EQ(infra.GetLastWarning(), nullptr);
  // Mode 702 with no transaction of the warning kind open: nothing either.
  KyrOrxTransaction other(1, nullptr);
  // Clearing the flags turns the same operator from 701 to 702. The transaction above is still
  // open during the call, so the answer 1 shows that a transaction of another kind does not switch
  // warnings on.
  op_->RequireExtensible()->SetModeFlags(0);
  EXPECT_EQ(infra.SetLastWarning(op, "Wng_WNG_1", nullptr, nullptr), 1);
}

TEST_F(KyrGMBaseInfraTest, Warnings_ListCopiesAndPermanentWarningsHoldEachOnce) {
  KyrOrxOperator* op = OperatorWithMode(701);
  ASSERT_EQ(infra_.SetLastWarning(op, "W_WNG_1", nullptr, nullptr), 0);
  ASSERT_EQ(infra_.SetLastWarning(op, "W_WNG_2", nullptr, "Cat"), 0);
  EXPECT_EQ(infra_.GetLastWarning()->GetMessageId(), "TopOpInWarningDirectEditOpe_WNG_8436");
  KyrListPtrKyrOrxDiagnosis warnings;
  // An entry put there beforehand: were the list not emptied, the size below would be 3 instead of
  // 2.
  warnings.Append(nullptr);
  infra_.GetWarningList(warnings);
  ASSERT_EQ(warnings.Size(), 2) << "the list is emptied first";
  EXPECT_EQ(warnings[2]->GetMessageId(), "W_WNG_2");

  // The list now has four entries: the first warning, the second, the first again and a null. Two
  // must become permanent, so both the repeat and the null are passed over.
  warnings.Append(warnings[1]);
  warnings.Append(nullptr);
  infra_.AppendPermanentWarningList(warnings);
  ASSERT_EQ(infra_.GetPermanentWarningList().Size(), 2);
  // Saved before the last warning is released, to show afterwards that the permanent list still
  // holds the same object and that its text can be read.
  KyrOrxDiagnosis* kept = warnings[1];
  infra_.ReleaseLastWarning();
  EXPECT_EQ(infra_.GetLastWarning(), nullptr);
  EXPECT_EQ(infra_.GetPermanentWarningList()[1], kept) << "a permanent warning keeps its reference";
  EXPECT_EQ(kept->GetMessageId(), "W_WNG_1");
  // The list still has its four entries here; with no last warning it is emptied all the same.
  infra_.GetWarningList(warnings);
  EXPECT_EQ(warnings.Size(), 0);
}

TEST_F(KyrGMBaseInfraTest, ForceLastWarning_CopiesTheErrorDiagnoses) {
  KyrOrxOperator* op = OperatorWithMode(701);
  KyrTopOpInError error("E_ERR_1", "Cat");
  auto* diagnosis = new KyrOrxDiagnosis("D_WNG_3", "Cat");
  // A parameter is set so that the copy is tested on more than its key and catalogue.
  diagnosis->SetParameter(2, "two");
  error.AddDiagnosis(diagnosis);
  infra_.ForceLastWarning(op, &error, nullptr, false);
  ASSERT_EQ(infra_.GetLastWarning()->GetDiagnosisCount(), 1);
  KyrOrxDiagnosis* held = infra_.GetLastWarning()->GetDiagnosisList(1)[1];
  EXPECT_NE(held, diagnosis) << "the warning holds a new copy";
  EXPECT_EQ(held->GetMessageId(), "D_WNG_3");
  EXPECT_EQ(held->GetParameter(2), "two");
  // An error without diagnosis records its own key.
  KyrTopOpInError bare("Bare_WNG_4", "Cat");
  infra_.ForceLastWarning(op, &bare, nullptr, false);
  ASSERT_EQ(infra_.GetLastWarning()->GetDiagnosisCount(), 2);
  EXPECT_EQ(infra_.GetLastWarning()->GetDiagnosisList(1)[2]->GetMessageId(), "Bare_WNG_4");
}

// An error of class `Error` that carries the information on error type `type`.
template <class Error>
struct Typed : Error, KyrErrorTypeInformation {
  // The type is set in the body, once both bases exist. Information on the type is a base beside
  // the error class, so the same wrapper serves input errors and internal errors alike.
  Typed(int type, const char* key, const char* catalog) : Error(key, catalog) {
    SetInformationOnErrorType(type);
  }
};

// The error form of SetLastWarning: the diagnosis it records tells the error's type, whichever
// road recorded it; a call that records nothing leaves the earlier diagnoses' types alone.
TEST_F(KyrGMBaseInfraTest, SetLastWarningWithAnError_TheRecordedDiagnosisTakesTheErrorType) {
  KyrOrxOperator* op = OperatorWithMode(701);
  Typed<KyrTopOpInError> withDiagnosis(7, "E_ERR_1", "Cat");
  withDiagnosis.AddDiagnosis(new KyrOrxDiagnosis("D_WNG_3", "Cat"));
  Typed<KyrTopOpInError> bare(8, "Bare_WNG_4", "Cat");
  Typed<KyrInternalError> keyed(9, "Keyed_WNG_5", "Cat");
  // Key and catalogue are empty, but the type is 10: a type alone must not be enough to record a
  // diagnosis.
  Typed<KyrInternalError> nameless(10, "", "");
  KyrInternalError untyped("Untyped_WNG_6", "Cat");
  struct Row {
    const char* name;
    const KyrError* error;
    long status;
    const char* lastKey;
    int lastType;
  };
  // The order of the rows matters, because they share one infrastructure and the warning keeps
  // growing. The refused row therefore expects the key and type of the row before it, Keyed_WNG_5
  // and 9.
  const Row rows[] = {
      {"an input error's own diagnosis", &withDiagnosis, 0, "D_WNG_3", 7},
      {"an input error without diagnosis, its own key", &bare, 0, "Bare_WNG_4", 8},
      {"another error with a key and a catalogue", &keyed, 0, "Keyed_WNG_5", 9},
      {"an error without key: nothing recorded", &nameless, kFail, "Keyed_WNG_5", 9},
      {"an error that carries no type", &untyped, 0, "Untyped_WNG_6", 0},
  };
  int count = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(infra_.SetLastWarning(op, row.error, nullptr, false), row.status);
    // Over the five rows the count runs 1, 2, 3, 3, 4. As positions start at 1, it is also the
    // position of the newest diagnosis.
    if (row.status == 0) ++count;
    KyrTopOpInError* warning = infra_.GetLastWarning();
    ASSERT_NE(warning, nullptr);
    ASSERT_EQ(warning->GetDiagnosisCount(), count);
    const KyrOrxDiagnosis* last = warning->GetDiagnosisList(1)[count];
    EXPECT_EQ(last->GetMessageId(), row.lastKey);
    EXPECT_EQ(last->GetInformationOnErrorType(), row.lastType);
  }
  EXPECT_EQ(withDiagnosis.GetDiagnosisList(1)[1]->GetInformationOnErrorType(), 0)
      << "the warning holds a copy; the error's own diagnosis is not touched";
  // The first diagnosis still has type 7 after later rows recorded 8, 9 and 0, so a call writes
  // the type on what it adds and not on the whole list.
  EXPECT_EQ(infra_.GetLastWarning()->GetDiagnosisList(1)[1]->GetInformationOnErrorType(), 7);
}

TEST_F(KyrGMBaseInfraTest, Behaviour_FirstWins_LiveBodyRight) {
  // Two different non-null addresses are enough here: the test compares these pointers and never
  // uses them as behaviours. The first one set must stay.
  auto* first = reinterpret_cast<KyrPGMDRepBehavior*>(&factory_);
  auto* second = reinterpret_cast<KyrPGMDRepBehavior*>(&configuration_);
  infra_.SetDRepBehavior(first);
  infra_.SetDRepBehavior(second);
  EXPECT_EQ(infra_.GetDRepBehavior(), first);
  // The right is granted by default and has to be withdrawn explicitly.
  EXPECT_TRUE(infra_.GetLiveBodyAllowed());
  infra_.SetLiveBodyAllowed(false);
  EXPECT_FALSE(infra_.GetLiveBodyAllowed());
  EXPECT_EQ(infra_.GetFactory(), &factory_);
  EXPECT_EQ(infra_.GetSoftwareConfiguration(), &configuration_);
  EXPECT_EQ(infra_.GetAsPersistentInfra(), nullptr);
  EXPECT_EQ(infra_.GetAsGMLiveInfra(), nullptr);
  EXPECT_EQ(infra_.GetDebugGraph(), nullptr) << "the switch \"DebugGraph\" is off";
}

TEST_F(KyrGMBaseInfraTest, Runs_RefuseMissingOperatorOrJournal) {
  // A non-null value to begin with, so that the null found afterwards proves that a refused run
  // clears the result. It is set again before the static run for the same reason.
  KyrBody* result = reinterpret_cast<KyrBody*>(&factory_);
  EXPECT_EQ(infra_.RunTopOperator(nullptr, result, nullptr, false, false), kFail);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(infra_.RunTopOperatorWithoutResult(nullptr, nullptr, false), kFail);
  result = reinterpret_cast<KyrBody*>(&factory_);
  EXPECT_EQ(KyrGMBaseInfra::RunTopOperatorWithoutCreatePersistentBodyStatic(nullptr, result,
                                                                            nullptr, false, true),
            kFail);
  EXPECT_EQ(result, nullptr);
  // The data holds a configuration but no journal, which is enough for the run to refuse the
  // operator.
  auto* op = new KyrTopOperator("NoJournal", KyrTopData(&configuration_));
  ASSERT_EQ(op->GetJournal(), nullptr);
  EXPECT_EQ(infra_.RunTopOperator(op, result, nullptr, false, false), kFail)
      << "an operator without journal is refused before it runs";
  infra_.TransfertDRepBehavior(nullptr);
  // A refused run leaves the operator with its caller. This one is local and not in op_, so
  // TearDown would not release it.
  op->Release();
}

TEST_F(KyrGMBaseInfraTest, SetLocationToError_Refusals) {
  KyrOrxDiagnosis diagnosis("D_ERR_1", "Cat");
  // The three refusals differ: a missing configuration throws, a missing diagnosis answers 1, and
  // having neither cells nor a location body answers the failure status. A caller that tests for
  // failure alone misses the middle one.
  EXPECT_THROW(
      KyrGMBaseInfra::SetLocationToError(nullptr, &factory_, &diagnosis, nullptr, nullptr, nullptr),
      KyrTopOpInError);
  KyrListPtrKyrCell cells;
  EXPECT_EQ(KyrGMBaseInfra::SetLocationToError(&configuration_, &factory_, nullptr, &cells, nullptr,
                                               nullptr),
            1);
  EXPECT_EQ(KyrGMBaseInfra::SetLocationToError(&configuration_, &factory_, &diagnosis, nullptr,
                                               nullptr, nullptr),
            kFail)
      << "no cells, no location body";
}
TEST_F(KyrGMBaseInfraTest, LastErrorContains_MatchesADiagnosisKeyExactly) {
  EXPECT_FALSE(infra_.LastErrorContains("TopOpIn_ERR_1")) << "no last error";
  ASSERT_EQ(
      infra_.SetLastError("TopOpIn_ERR_1", nullptr, nullptr, KyrGMBaseInfra::LastErrorLevel_Agent),
      0);
  struct Row {
    const char* text;
    bool contains;
  };
  // The second row is the recorded key without its final "_1", and it does not match: the whole
  // key is compared, not a prefix. A null text answers false even though a last error exists.
  for (const Row& row : {Row{"TopOpIn_ERR_1", true}, Row{"TopOpIn_ERR", false},
                         Row{"TopOpIn_ERR_2", false}, Row{nullptr, false}}) {
    SCOPED_TRACE(row.text != nullptr ? row.text : "(null)");
    EXPECT_EQ(infra_.LastErrorContains(row.text), row.contains);
  }
  infra_.RemoveLastError();
  EXPECT_FALSE(infra_.LastErrorContains("TopOpIn_ERR_1"));
}

// An operator in mode 702 lets the open operator-run transaction decide; a bare platform
// transaction of that kind carries no mode and decides nothing.
TEST_F(KyrGMBaseInfraTest, SetLastWarning_Mode702TakesTheRunTransactionMode) {
  struct Row {
    int transactionMode;
    long status;
  };
  // The operator is the same in each row, in mode 702, so the difference comes from the
  // transaction. Only 701 records, just as when the operator carries the mode itself.
  for (const Row& row : {Row{701, 0}, Row{702, 1}, Row{703, 1}}) {
    SCOPED_TRACE(row.transactionMode);
    KyrGMBaseInfra infra(factory_, &configuration_);
    KyrOrxOperator* op = OperatorWithMode(702);
    {
      // The transaction lives in a block of its own, so it ends before the operator is released
      // and is not open any more when the next row starts.
      KyrVqOrxOperatorRunTransaction transaction(&factory_);
      transaction.SetWarningMode(row.transactionMode);
      EXPECT_EQ(infra.SetLastWarning(op, "Wng_WNG_1", nullptr, nullptr), row.status);
      EXPECT_EQ(infra.GetLastWarning() != nullptr, row.status == 0);
    }
    op_->Release();
    op_ = nullptr;
  }
  KyrGMBaseInfra infra(factory_, &configuration_);
  KyrOrxOperator* op = OperatorWithMode(702);
  KyrOrxOperatorRunTransaction bare(&factory_);
  EXPECT_EQ(infra.SetLastWarning(op, "Wng_WNG_1", nullptr, nullptr), 1);
  EXPECT_EQ(infra.GetLastWarning(), nullptr);
}

class KyrTestDRepRunOperator : public KyrDRepOperator {
 public:
  // The extension made here is handed to the base operator, and RetrieveDRepTopExtensible must
  // find it there. A plain operator, as at the end of the next test, has none.
  KyrTestDRepRunOperator(KyrGeoFactory* factory, const KyrTopData* data)
      : KyrDRepOperator(factory, data, new KyrDRepExtTopOperator(factory, nullptr)) {}
};

TEST_F(KyrGMBaseInfraTest, TransferLiveBodyAccessRights_SetsTheExtensionRightWhenAllowed) {
  KyrTopData data(&configuration_);
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    auto* op = new KyrTestDRepRunOperator(&factory_, &data);
    KyrDRepExtTopOperator* extension = KyrDRepExtTopOperator::RetrieveDRepTopExtensible(op);
    ASSERT_NE(extension, nullptr);
    // The right starts withdrawn, so the row with true shows a change. The row with false shows
    // that the call does not grant the right; it does not show that a right already granted would
    // be taken away.
    extension->SetLiveBodyAllowed(false);
    infra_.SetLiveBodyAllowed(allowed);
    infra_.TransferLiveBodyAccessRights(op);
    EXPECT_EQ(extension->GetLiveBodyAllowed(), allowed);
    op->Release();
  }
  auto* plain = new KyrTopOperator("Plain", KyrTopData(&configuration_));
  infra_.TransferLiveBodyAccessRights(plain);  // no representation extension: nothing to set
  plain->Release();
}

// A pending interruption on the face-editing context stops the run before the operator runs:
// the run fails, the error is flushed or passed on as asked, and the context stays interrupted.
TEST_F(KyrGMBaseInfraTest, Run_PendingInterruptionFailsBeforeTheOperatorRuns) {
  auto* op = new KyrTopOperator("Interrupted", KyrTopData(&configuration_));
  KyrtfoContext context(&factory_);
  // Requested before the run, so the run finds it already there. It is still set afterwards: the
  // run does not consume it, and the second run below meets it again.
  context.SetInterruptionRequested(1);
  KyrBody* result = reinterpret_cast<KyrBody*>(&factory_);
  EXPECT_EQ(KyrGMBaseInfra::RunTopOperatorWithoutCreatePersistentBodyStatic(op, result, &context,
                                                                            false, false),
            kFail);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(context.GetInterruptionRequested(0), 1);
  // With the fourth argument true the error leaves as an exception instead of becoming the failure
  // status. The operator still belongs to the test, which releases it after both runs.
  EXPECT_ANY_THROW(KyrGMBaseInfra::RunTopOperatorWithoutCreatePersistentBodyStatic(
      op, result, &context, true, false));
  op->Release();
}
}  // namespace
