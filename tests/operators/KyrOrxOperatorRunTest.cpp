/*
 * Runs operators whose extension logs each call it receives, and compares the log with the order
 * expected when the work succeeds, fails, raises or runs another operator. The log belongs to the
 * test and is shared by reference, so the calls of an outer and an inner run interleave in one
 * sequence. The later tests leave the run aside: they check how the mode flags of the extension
 * become a warning mode, how the extension is made on demand, and which data the two copy
 * functions carry from one operator to another. Operators are created with new and given up with
 * Release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGMErrorInfo.h"
#include "KyrOrxOperator.h"

namespace {

// How the recording extension's work ends.
enum class Work { Succeed, Fail, Raise, RunInner };

// An extension that writes each call of the run driver into a shared log.
class RecordingExt : public KyrExtGeoOperator {
 public:
  // The log is held by reference and must outlive the extension, including the one made for an
  // inner run.
  RecordingExt(std::vector<std::string>& log, Work work) : log_(log), work_(work) {}

  bool BeforeRun(int r1, int r2) override {
    log_.push_back("BeforeRun " + std::to_string(r1) + " " + std::to_string(r2));
    return true;
  }
  int RunOperator() override {
    log_.push_back("RunOperator");
    switch (work_) {
      case Work::Succeed: return 0;
      case Work::Fail: return 1;
      case Work::Raise: KYR_THROW(KyrError("WorkFailed", "KyrTopologicalOperators"));
      // The inner operator runs while the outer one is still inside RunOperator, so its calls land
      // between the outer "RunOperator" and the outer "AfterRun". It uses Succeed, which ends the
      // nesting at two levels.
      case Work::RunInner: {
        KyrOrxOperator* inner = new KyrOrxOperator("Inner");
        inner->SetExtensible(new RecordingExt(log_, Work::Succeed));
        inner->Run();
        inner->Release();
        return 0;
      }
    }
    return 1;
  }
  void AfterRun(int status, int r1, int r2) override {
    log_.push_back("AfterRun " + std::to_string(status) + " " + std::to_string(r1) + " " +
                   std::to_string(r2));
  }
  // The base is called after logging because the test expects GetErrorInfo to describe the raised
  // error once the run is over.
  void CreateErrorInfo(const KyrError* error, int flag) override {
    log_.push_back("CreateErrorInfo");
    KyrExtGeoOperator::CreateErrorInfo(error, flag);
  }
  void Mayday_Decorate(int phase, KyrechAttribute*) override {
    log_.push_back("Mayday_Decorate " + std::to_string(phase));
  }

 private:
  std::vector<std::string>& log_;
  Work work_;
};

// When `raises` is set, `answer` is not looked at, since Run leaves by the exception.
struct RunRow {
  const char* name;
  Work work;
  int answer;  // Run's answer when it does not raise
  bool raises;
  std::vector<std::string> log;
};

void PrintTo(const RunRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxOperatorRun : public ::testing::TestWithParam<RunRow> {};

TEST_P(KyrOrxOperatorRun, Run_CallsTheExtensionInTheDriversOrder) {
  const RunRow& row = GetParam();
  std::vector<std::string> log;
  KyrOrxOperator* op = new KyrOrxOperator("Outer");
  auto* ext = new RecordingExt(log, row.work);
  op->SetExtensible(ext);
  // The raised error must both reach the caller and leave its class name in the extension's error
  // info; a run that does not raise must leave no info. The extension is read here, before the
  // operator is released.
  if (row.raises) {
    try {
      op->Run();
      ADD_FAILURE() << "the work's error did not reach the caller";
    } catch (const KyrError& error) {
      EXPECT_EQ(error.GetMessageId(), "WorkFailed");
    }
    ASSERT_NE(ext->GetErrorInfo(), nullptr);
    EXPECT_EQ(ext->GetErrorInfo()->GetClassName(), KyrUnicodeString("KyrError"));
  } else {
    EXPECT_EQ(op->Run(), row.answer);
    EXPECT_EQ(ext->GetErrorInfo(), nullptr);
  }
  EXPECT_EQ(log, row.log);
  // The depth must be back at zero after a raise and after a nested run too, or the next run would
  // start with a depth that is too high.
  EXPECT_EQ(KyrOrxOperator::GetRunDepth(), 0);
  op->Release();
}

// The first number of AfterRun is a success flag, opposite to the answer of RunOperator: work
// answering 0 logs 1, while work answering 1 or raising logs 0. The last number is the nesting
// depth, so the inner run logs "1 2" between the outer "1 1" entries.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, KyrOrxOperatorRun,
    ::testing::Values(
        RunRow{"Success", Work::Succeed, 0, false,
               {"BeforeRun 1 1", "RunOperator", "AfterRun 1 1 1"}},
        RunRow{"WorkAnswersFailure", Work::Fail, 1, false,
               {"BeforeRun 1 1", "RunOperator", "AfterRun 0 1 1"}},
        RunRow{"WorkRaises", Work::Raise, 0, true,
               {"BeforeRun 1 1", "RunOperator", "AfterRun 0 1 1", "CreateErrorInfo",
                "Mayday_Decorate 0", "Mayday_Decorate 1"}},
        RunRow{"InnerRunIsOneDeeper", Work::RunInner, 0, false,
               {"BeforeRun 1 1", "RunOperator", "BeforeRun 1 2", "RunOperator",
                "AfterRun 1 1 2", "AfterRun 1 1 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WarningFlagsRow {
  const char* name;
  unsigned flags;
  int mode;
};

void PrintTo(const WarningFlagsRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxOperatorWarningMode : public ::testing::TestWithParam<WarningFlagsRow> {};

TEST_P(KyrOrxOperatorWarningMode, GetWarningMode_ReadsTheExtensionsFlags) {
  const WarningFlagsRow& row = GetParam();
  KyrOrxOperator* op = new KyrOrxOperator("Op");
  // The flags given replace those of the new extension, which starts with warnings on: the row
  // with 0 therefore reads 702 and not 701.
  op->RequireExtensible()->SetModeFlags(row.flags);
  EXPECT_EQ(op->GetWarningMode(), row.mode);
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Flags, KyrOrxOperatorWarningMode,
    ::testing::Values(WarningFlagsRow{"On", KyrExtGeoOperator::kFlagWarningOn, 701},
                      WarningFlagsRow{"Off", 0, 702},
                      WarningFlagsRow{"Advanced", KyrExtGeoOperator::kFlagWarningAdvanced, 703},
                      WarningFlagsRow{"OtherBitsIgnored",
                                      KyrExtGeoOperator::kFlagFreeze |
                                          KyrExtGeoOperator::kFlagDeclareInputs,
                                      702}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrOrxOperatorExtension, RequireExtensible_MakesOneBoundExtensionOnce) {
  KyrOrxOperator* op = new KyrOrxOperator("Op");
  EXPECT_EQ(op->GetExtensible(), nullptr);
  KyrExtGeoOperator* ext = op->RequireExtensible();
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(op->RequireExtensible(), ext);
  EXPECT_EQ(ext->GetOperator(), op);
  EXPECT_EQ(op->GetWarningMode(), 701) << "a new extension starts with warnings on";
  EXPECT_STREQ(ext->GetOperatorId(), "Op");
  op->Release();
}

// The target starts with warnings on plus freeze and the source has advanced warnings. The copy
// before the run changes the target's mode from 701 to 703 and keeps freeze.
TEST(KyrOrxOperatorExtension, CopyBaseClassData_TakesWarningBitsBeforeAndResultStatusAfter) {
  KyrOrxOperator* source = new KyrOrxOperator("Source");
  KyrOrxOperator* target = new KyrOrxOperator("Target");
  source->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningAdvanced);
  target->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn |
                                            KyrExtGeoOperator::kFlagFreeze);
  source->SetResultStatus(false, true);
  target->CopyBaseClassDataPreRunFrom(source);
  EXPECT_EQ(target->GetWarningMode(), 703);
  EXPECT_TRUE(target->GetExtensible()->HasModeFlag(KyrExtGeoOperator::kFlagFreeze))
      << "bits other than the warning bits stay";
  // The source is already marked as not completed, yet the target still answers completed: the
  // result status travels only with the copy after the run.
  EXPECT_TRUE(target->IsResultCompleted());
  target->CopyBaseClassDataPostRunFrom(source);
  EXPECT_FALSE(target->IsResultCompleted());
  EXPECT_TRUE(target->IsResultUnfrozen());
  source->Release();
  target->Release();
}

}  // namespace
