// Validation of a replayed run against the recorded reference: a table of damaged references
// (moved vertex, dropped journal item, missing result, unexpected error), each failing with the
// texts of its step and a failure registered with the replay; the undamaged reference and an
// expected error that the run meets pass; a step that does not run writes nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrTestOwedMembers.h"
#include "fastrun/compare/KyrCompareTopoFixtures.h"
#include "fastrun/KyrContextForFastRunFixtures.h"
#include "operators/KyrTestOperator.h"
#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrExtOrxReplay.h"
#include "KyrGMErrorInfo.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTransaction.h"
#include "KyrReplayCheckReport.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTolerance.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"

namespace {

using KyrCompareTopoFixtures::MakeTetrahedron;

// What a case changes in the reference or in the run.
enum class Damage {
  kNone,
  kMovedVertex,
  kDroppedJournalItem,
  kMissingResult,
  kUnexpectedError,
  kExpectedError
};

struct ValidationCase {
  const char* name;
  Damage damage;
  bool verdict;
  std::vector<std::string> outTexts;     // texts of the caller's output
  std::vector<std::string> statusTexts;  // texts of the status output
  std::vector<std::string> failedSteps;  // steps registered with the replay, in order
  const char* comment;                   // start of the replay comment ("" when none)
};

void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }

const ValidationCase kCases[] = {
    {"Undamaged",
     Damage::kNone,
     true,
     {"CheckBodiesMapping    : succeeded", "CheckJournalsMapping    : succeeded"},
     {"   Reference Body Tag : ", "   BodyMapping : OK", "   JournalMapping : OK"},
     {},
     ""},
    {"MovedVertex",
     Damage::kMovedVertex,
     false,
     {"<** result and reference bodies do not map each other",
      "<** CheckJournalsMapping : failed."},
     {"   BodyMapping : KO", "   JournalMapping : KO"},
     {"ValidateOutput_BodiesMapping", "ValidateOutput_JournalMapping"},
     " (BodiesMapping) [2Vtx 0.250 6Edg 0.250 6Fac 0.250] (JournalMapping)"},
    {"DroppedJournalItem",
     Damage::kDroppedJournalItem,
     false,
     {"CheckBodiesMapping    : succeeded", "<** Journal item not mapped : result type 21",
      "<** CheckJournalsMapping : failed."},
     {"   BodyMapping : OK", "   JournalMapping : KO"},
     {"ValidateOutput_JournalMapping"},
     "(JournalMapping) "},
    {"MissingResult",
     Damage::kMissingResult,
     false,
     {"<** No computed result"},
     {"   BodyMapping : KO", "   JournalMapping : KO"},
     {"ValidateOutput_BodiesMapping", "ValidateOutput_JournalMapping"},
     ""},
    {"UnexpectedError",
     Damage::kUnexpectedError,
     false,
     {"ErrorMapping failed : No Error Expected !! "},
     {"   ErrorMapping : KO"},
     {},
     ""},
    {"ExpectedErrorMet", Damage::kExpectedError, true, {}, {}, {}, ""},
};

class KyrReplayValidationCases : public ::testing::TestWithParam<ValidationCase> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
    replay_ = new KyrExtOrxReplay();
    replay_->SetOperator(op_);
  }
  void TearDown() override {
    delete reference_;
    replay_->Close();
    replay_->Release();
    op_->Release();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  // The run made a tetrahedron whose creation of the slanted face, from the input body, is
  // journalled; the reference is a copy (moved apex, dropped item, no result, as the case says).
  void Build(Damage damage) {
    input_.MakeClosedCube();
    KyrTestBrep::Solid run = MakeTetrahedron(result_, 1.0);
    const double apex = damage == Damage::kMovedVertex ? 1.25 : 1.0;
    KyrTestBrep::Solid ref = MakeTetrahedron(referenceBrep_, apex);
    KyrListPtrKyrIOrxObject parents;
    parents.Append(input_.BodyItf());
    if (damage != Damage::kMissingResult) {
      op_->Ext()->SetResult(result_.BodyItf());
      journal_.ReportCreation(parents, run.faces[3]->GetInterface());
      journal_.ReportCreation(parents, run.faces[0]->GetInterface());
    }
    auto* referenceJournal = new KyrOrxJournalList(configuration_);
    referenceJournal->ReportCreation(parents, ref.faces[3]->GetInterface());
    if (damage != Damage::kDroppedJournalItem) {
      referenceJournal->ReportCreation(parents, ref.faces[0]->GetInterface());
    }
    reference_ = new KyrTopCheckJournal(
        op_, &factory_, KyrTopData(configuration_, referenceJournal), referenceBrep_.BodyItf());
    if (damage == Damage::kUnexpectedError || damage == Damage::kExpectedError) {
      op_->Ext()->SetErrorInfo(
          new KyrGMTopErrorInfo(static_cast<const KyrOrxDiagnosis*>(nullptr), 0));
    }
    if (damage == Damage::kExpectedError) {
      reference_->GetTopExtensible(false)->SetRefErrorInfo(
          new KyrGMTopErrorInfo(static_cast<const KyrOrxDiagnosis*>(nullptr), 0));
    }
  }

  KyrGeoFactory factory_;
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTestOperator* op_ = nullptr;
  KyrExtOrxReplay* replay_ = nullptr;
  KyrTopCheckJournal* reference_ = nullptr;
  KyrTestBrep input_{factory_};
  KyrTestBrep result_{factory_};
  KyrTestBrep referenceBrep_{factory_};
};

TEST_P(KyrReplayValidationCases, Validate_StepTextsVerdictAndRegisteredFailures) {
  const ValidationCase& c = GetParam();
  Build(c.damage);
  KyrOrxOutput out;
  const bool verdict = op_->ValidateTopOutput(reference_, out);
  const std::string& status = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(verdict, c.verdict) << out.GetText() << status;
  for (const std::string& text : c.outTexts) {
    EXPECT_NE(out.GetText().find(text), std::string::npos) << text << "\n" << out.GetText();
  }
  for (const std::string& text : c.statusTexts) {
    EXPECT_NE(status.find(text), std::string::npos) << text << "\n" << status;
  }
  EXPECT_EQ(replay_->GetFailedSteps(),
            std::vector<std::string>(c.failedSteps.begin(), c.failedSteps.end()));
  const std::string& comment = op_->Ext()->GetReplayComment();
  EXPECT_EQ(comment.rfind(c.comment, 0), 0u) << comment;
  if (c.damage == Damage::kMovedVertex) {
    EXPECT_NE(status.find(" - 2 Vertices not mapped - Max distance : 0.25"), std::string::npos)
        << status;
  }
  if (c.damage != Damage::kUnexpectedError && c.damage != Damage::kExpectedError) {
    // The cell-tracking step does not run with the tracker off, and writes nothing.
    EXPECT_EQ(status.find("Cell Tracking"), std::string::npos) << status;
    EXPECT_EQ(out.GetText().find("Cell Tracking"), std::string::npos) << out.GetText();
  }
  if (c.damage == Damage::kUnexpectedError || c.damage == Damage::kExpectedError) {
    // A run in error is validated against the error only.
    EXPECT_EQ(status.find("BodyMapping"), std::string::npos) << status;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(References, KyrReplayValidationCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ValidationCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(KyrReplayValidationTest, NullReference_FalseWithNullReport) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  auto* op = new KyrTestOperator(&factory, KyrTopData(configuration));
  KyrOrxOutput out;
  EXPECT_FALSE(op->ValidateTopOutput(nullptr, out));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(out.GetText().empty());
  op->Release();
  configuration->Release();
  KyrOrxnullHooks::Reset();
}

TEST(KyrReplayValidationTest, NoResultOnEitherSide_NullBodiesPassAndJournalNotPertinent) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  auto* op = new KyrTestOperator(&factory, KyrTopData(configuration));
  auto* reference = new KyrTopCheckJournal(op, &factory, KyrTopData(configuration), nullptr);
  KyrOrxOutput out;
  EXPECT_TRUE(op->ValidateTopOutput(reference, out));
  const std::string& status = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(status.find("   BodyMapping : OK(NULL Bodies)"), std::string::npos) << status;
  EXPECT_NE(out.GetText().find("<** Journal Mapping : Not Pertinent"), std::string::npos);
  delete reference;
  op->Release();
  configuration->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// The warnings of the run are compared with the recorded ones only when a check transaction
// expects a warning mode other than 702: the run's own mode first, then the warnings (none on
// either side here).
struct WarningCase {
  const char* name;
  int operatorMode;
  int expectedMode;
  bool verdict;
  const char* output;  // "" when nothing of the warnings is written
};
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }
class KyrReplayValidationWarningsTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(KyrReplayValidationWarningsTest, CheckTransactionMode_WarningsComparedOrLeftAlone) {
  const WarningCase& c = GetParam();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  auto* op = new KyrTestOperator(&factory, KyrTopData(configuration));
  op->SetWarningMode(c.operatorMode);
  auto* reference = new KyrTopCheckJournal(op, &factory, KyrTopData(configuration), nullptr);
  KyrExtOrxReplay replay;
  replay.SetWarningMode(c.expectedMode);
  KyrOrxOutput out;
  {
    KyrOrxTransaction check(KyrReplayCheckReport::kCheckTransactionKind, &replay);
    EXPECT_EQ(op->ValidateTopOutput(reference, out), c.verdict) << out.GetText();
  }
  const std::string text = out.GetText();
  if (*c.output) {
    EXPECT_NE(text.find(c.output), std::string::npos) << text;
  } else {
    EXPECT_EQ(text.find("Warning"), std::string::npos) << text;
  }
  delete reference;
  op->Release();
  configuration->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrReplayValidationWarningsTest,
    ::testing::Values(WarningCase{"NoWarningExpected", 701, 702, true, ""},
                      WarningCase{"SameMode", 701, 701, true, "Warning mapping : succeeded\n"},
                      WarningCase{"OtherMode", 703, 701, false,
                                  "Warning Mode invariance check : KO \nWarning mapping : failed\n"}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// With the cell tracker on, the step runs after a bodies mapping that succeeded (and passes
// without text: the record holds no reference tracking data), and is skipped without text after
// one that failed.
class KyrReplayValidationTrackerTest : public ::testing::TestWithParam<bool> {};

TEST_P(KyrReplayValidationTrackerTest, TrackerOn_RunsOrIsSkippedWithoutText) {
  const bool damaged = GetParam();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  auto* op = new KyrTestOperator(&factory, KyrTopData(configuration));
  op->EnableCellTracker(true);
  KyrTestBrep run(factory), ref(factory);
  MakeTetrahedron(run, 1.0);
  MakeTetrahedron(ref, damaged ? 1.5 : 1.0);
  op->Ext()->SetResult(run.BodyItf());
  auto* reference = new KyrTopCheckJournal(op, &factory, KyrTopData(configuration), ref.BodyItf());
  KyrOrxOutput out;
  testing::internal::CaptureStdout();
  EXPECT_EQ(op->ValidateTopOutput(reference, out), !damaged) << out.GetText();
  testing::internal::GetCapturedStdout();
  const std::string& status = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(status.find("Cell Tracking"), std::string::npos) << status;
  EXPECT_EQ(out.GetText().find("Cell Tracking"), std::string::npos) << out.GetText();
  delete reference;
  op->Release();
  configuration->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

INSTANTIATE_TEST_SUITE_P(Mapping, KyrReplayValidationTrackerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "BodiesMappingFailed" : "BodiesMapped");
                         });

}  // namespace

namespace {

// The replay comment of a failed bodies mapping writes its distances with seven decimals below a
// tolerance of 0.001 and three from there on.
struct CommentCase {
  const char* name;
  double resolution;
  const char* comment;
};

void PrintTo(const CommentCase& c, std::ostream* os) { *os << c.name; }

class KyrReplayValidationCommentTest : public ::testing::TestWithParam<CommentCase> {};

TEST_P(KyrReplayValidationCommentTest, MovedVertex_CommentDecimalsFollowTolerance) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrTolerance tolerance;
  tolerance.SetResolution(GetParam().resolution);
  KyrGeoFactory factory(tolerance);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  auto* op = new KyrTestOperator(&factory, KyrTopData(configuration));
  KyrTestBrep run(factory), ref(factory);
  MakeTetrahedron(run, 1.0);
  MakeTetrahedron(ref, 1.25);
  op->Ext()->SetResult(run.BodyItf());
  auto* reference = new KyrTopCheckJournal(op, &factory, KyrTopData(configuration), ref.BodyItf());
  KyrOrxOutput out;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(op->ValidateTopOutput(reference, out));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(op->Ext()->GetReplayComment(), GetParam().comment);
  delete reference;
  op->Release();
  configuration->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

const CommentCase kComments[] = {
    {"DefaultResolution", 0.001, " (BodiesMapping) [2Vtx 0.250 6Edg 0.250 6Fac 0.250]"},
    {"FineResolution", 0.0001, " (BodiesMapping) [2Vtx 0.2500000 6Edg 0.2500000 6Fac 0.2500000]"},
};

// Only the dimensions whose largest distance is above the tolerance enter the comment: the faces
// of a closed cube replayed as a wire along its edges have no face to be measured against
// (distance -1), so they are counted on the standard output and left out of the comment.
TEST(KyrReplayValidationCommentItemsTest, UnmappedWithinTheTolerance_CountedButLeftOutOfTheComment) {
  ForgetOwedMembersMet();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  auto* op = new KyrTestOperator(&factory, KyrTopData(configuration));
  KyrTestBrep run(factory), ref(factory);
  run.MakeWire();
  ref.MakeClosedCube();
  op->Ext()->SetResult(run.BodyItf());
  auto* reference = new KyrTopCheckJournal(op, &factory, KyrTopData(configuration), ref.BodyItf());
  KyrOrxOutput out;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(op->ValidateTopOutput(reference, out));
  testing::internal::GetCapturedStdout();
  const std::string& lines = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(lines.find(" - 6 Faces not mapped - Max distance : -1"), std::string::npos) << lines;
  const std::string& comment = op->Ext()->GetReplayComment();
  EXPECT_EQ(comment.rfind(" (BodiesMapping) [", 0), 0u) << comment;
  EXPECT_EQ(comment.find("Fac"), std::string::npos) << comment;
  EXPECT_TRUE(NoOwedMemberMet());
  delete reference;
  op->Release();
  configuration->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

INSTANTIATE_TEST_SUITE_P(Tolerances, KyrReplayValidationCommentTest, ::testing::ValuesIn(kComments),
                         [](const ::testing::TestParamInfo<CommentCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

// The fast-update step compares the replayed fast-run status with the one stored for replay: a
// status that got worse fails the step and registers it.
struct FastRunCase {
  const char* name;
  int stored;
  KyrFastRunStatus current;
  bool verdict;
  const char* statusText;
};

void PrintTo(const FastRunCase& c, std::ostream* os) { *os << c.name; }

class KyrReplayValidationFastRunTest : public ::testing::TestWithParam<FastRunCase> {};

TEST_P(KyrReplayValidationFastRunTest, StoredStatus_StepVerdict) {
  const FastRunCase& c = GetParam();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  auto* op = new KyrTestOperator(&factory, KyrTopData(configuration));
  auto* replay = new KyrExtOrxReplay();
  replay->SetOperator(op);
  KyrContextHolder<KyrTestPlainContext> context(new KyrTestPlainContext());
  context->SetStatusStoredForReplay(c.stored);
  context->SetStatus(c.current);
  op->Ext()->SetContextForFastRun(context.context);
  auto* reference = new KyrTopCheckJournal(op, &factory, KyrTopData(configuration), nullptr);
  KyrOrxOutput out;
  EXPECT_EQ(op->ValidateTopOutput(reference, out), c.verdict) << out.GetText();
  const std::string& status = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(status.find(c.statusText), std::string::npos) << status;
  EXPECT_EQ(replay->GetFailedSteps().size(), c.verdict ? 0u : 1u);
  if (!c.verdict) {
    EXPECT_EQ(replay->GetFailedSteps()[0], "ValidateOutput_CheckFastUpdate");
  }
  op->Ext()->SetContextForFastRun(nullptr);
  delete reference;
  replay->Close();
  replay->Release();
  op->Release();
  configuration->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

const FastRunCase kFastRunCases[] = {
    {"PossibleKept", 1, KyrFastRunPossible, true, "   Check FastUpdate : OK ("},
    {"PossibleLost", 1, KyrFastRunImpossible, false, "   Check FastUpdate : KO ("},
};

INSTANTIATE_TEST_SUITE_P(Statuses, KyrReplayValidationFastRunTest,
                         ::testing::ValuesIn(kFastRunCases),
                         [](const ::testing::TestParamInfo<FastRunCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

// With "KyrOrxReplay_NoCellTrackerMapping" set the step does not run even with the tracker on,
// and writes nothing: the operator has no factory, where a step that ran would end the
// validation with FALSE. The switch is read once per process: the validation runs in a process
// of its own.
TEST(KyrReplayValidationDeathTest, NoCellTrackerMappingSet_StepSkippedWithoutText) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("KyrOrxReplay_NoCellTrackerMapping", "1", 1);
        KyrOrxDebugAvailableHooks::Force(1);
        KyrOrxOutput::RedirectStandardToStrings(true);
        KyrGeoFactory factory;
        KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
        auto* op = new KyrTestOperator(nullptr, KyrTopData(configuration));
        op->EnableCellTracker(true);
        auto* reference = new KyrTopCheckJournal(op, &factory, KyrTopData(configuration), nullptr);
        KyrOrxOutput out;
        const bool verdict = op->ValidateTopOutput(reference, out);
        const bool silent =
            KyrOrxOutput::GetOut().GetText().find("Cell Tracking") == std::string::npos &&
            out.GetText().find("Cell Tracking") == std::string::npos;
        std::exit(verdict && silent ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
