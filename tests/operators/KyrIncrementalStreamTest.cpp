// The incremental save of an operator's container before a run and its check after the run: a
// made box is saved, the run changes it (or not) and gives another box, the check reads the save
// back and compares what the run did not record as changed; the change records of the inputs and
// results are reset after the check.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDebug.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrTopRunSequenceServices.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

namespace {

// The run-sequence services with the incremental-stream mode 2 and nothing else asked.
class IncrementalServices : public KyrTopRunSequenceServices {
 public:
  IncrementalServices() { previous_ = Install(this); }
  ~IncrementalServices() override { Install(previous_); }
  int GetIncrementalStreamMode() override { return 2; }

 private:
  KyrTopRunSequenceServices* previous_ = nullptr;
};

enum class Change { kNone, kReorder, kUnrecordedReorder, kInsideOut };

// The run changes the input box's shell as `change` asks: its first face moved to the end
// (through the model, which records the change; an unrecorded change then loses the marks the
// model set), or the shell turned inside out; it gives the result box.
class ChangingExtension : public KyrExtTopOperator {
 public:
  int RunOperator() override {
    if (change == Change::kReorder || change == Change::kUnrecordedReorder) {
      KyrSubdArrayBoundingFaceP occurrences;
      KyrSubdArrayBoolean orientations;
      shell->GetCopyOfFacesAndOri(occurrences, orientations);
      shell->UnlinkFace(occurrences[0], 1);
      shell->LinkFace(occurrences[0], orientations[0]);
    }
    if (change == Change::kUnrecordedReorder) {
      for (KyrOrxObject* o = factory->First(); o; o = factory->Next(o))
        o->ClearStateBits(KyrOrxObject::kModified);
    }
    if (change == Change::kInsideOut) shell->Invert();
    SetResult(result);
    return 0;
  }
  bool IsVoBSupported() override { return false; }
  Change change = Change::kNone;
  KyrVqShell* shell = nullptr;
  KyrGeoFactory* factory = nullptr;
  KyrBody* result = nullptr;
};

class ChangingOperator : public KyrTopOperator {
 public:
  ChangingOperator(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* input)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, new ChangingExtension(),
                       "ChangingOperator"),
        input_(input) {}
  ChangingExtension* Ext() { return static_cast<ChangingExtension*>(GetTopExtensible(false)); }
  void RequireDefinitionOfInputAndOutputObjects() override {
    AddInputBody(input_, KyrTopCheckJournalType_CopyMode);
    KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
  }

 private:
  KyrBody* input_;
};

struct Row {
  const char* name;
  Change change;
  bool passes;
  std::vector<std::string> differences;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// A made box is the input of the run, another one its result; both in one factory.
class KyrIncrementalStreamFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    setenv("TestOperatorMode", "1", 1);
    KyrOrxDebugAvailableHooks::Force(1);
    KyrReadOnceHooks::ForgetAll();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    shell_ = input_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 1)).shells[0];
    output_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 3, 1));
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    configuration_->Release();
    unsetenv("TestOperatorMode");
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrReadOnceHooks::ForgetAll();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // Runs the changing operator once; answers the null reports the run made.
  long Run(Change change) {
    KyrTopData data(configuration_, &journal_);
    auto* op = new ChangingOperator(&factory_, data, input_.BodyItf());
    op->Ext()->change = change;
    op->Ext()->shell = shell_;
    op->Ext()->factory = &factory_;
    op->Ext()->result = output_.BodyItf();
    const long nulls = KyrOrxnullHooks::Count();
    EXPECT_EQ(op->Run(), 0);
    op->Release();
    return KyrOrxnullHooks::Count() - nulls;
  }

  KyrOrxIncrementalStreamGlobalData* Global() {
    return KyrOrxIncrementalStreamGlobalData::Of(&factory_);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList journal_;
  KyrTestBrep input_{factory_};
  KyrTestBrep output_{factory_};
  KyrVqShell* shell_ = nullptr;
  IncrementalServices services_;
};

class KyrIncrementalStreamTest : public KyrIncrementalStreamFixture,
                                 public ::testing::WithParamInterface<Row> {};

bool Tracked(const KyrOrxObject* object) {
  const KyrOrxDynObject* dyn = object->GetDynObject();
  return dyn && dyn->TracksDifferences();
}

TEST_P(KyrIncrementalStreamTest, SaveRunCheck_FindsTheChangesLeftUnrecorded) {
  const Row& row = GetParam();
  const int checks = KyrOrxDebug::GetIncrementalCheckCount();
  const long nulls = Run(row.change);
  EXPECT_EQ(KyrOrxDebug::GetIncrementalCheckCount(), checks + 1);
  EXPECT_EQ(KyrOrxDebug::GetIncrementalCheckDifferences(), row.differences);
  const bool errorWritten = KyrOrxOutput::GetOut().GetText().find(
                                "//**Check IncrementalStream Error**//") != std::string::npos;
  EXPECT_EQ(errorWritten, !row.passes) << KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(nulls, row.passes ? 0 : 1);

  // The save holds the input box as it was before the run: read back, a closed box of volume 2.
  KyrOrxIncrementalStreamGlobalData* global = Global();
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(global->GetNumberOfIncrementalSave(), 1);
  KyrGeoFactory readBack;
  KyrOrxStream in;
  in.BeginRead(global->GetLastSave());
  const std::vector<KyrOrxObject*> roots = in.ReadObjects(readBack);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->GetTag(), input_.Body()->GetTag());
  KyrTestExpectSolid(KyrTestReadSolid(static_cast<KyrVqBody*>(roots[0])),
                     {{8, 12, 6, 1}, 1, 2.0, {0, 0, 0}, {2, 1, 1}});

  // After the check: the federators' change records are reset and the data are back at rest.
  for (KyrOrxObject* federator :
       std::vector<KyrOrxObject*>{input_.Body(), shell_, output_.Body()}) {
    EXPECT_FALSE(federator->HasStateBits(KyrOrxObject::kModified)) << federator->IsA();
    EXPECT_FALSE(Tracked(federator)) << federator->IsA();
  }
  EXPECT_TRUE(global->GetFederatorTags().empty());
  EXPECT_FALSE(global->IsInCheckMode());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KyrIncrementalStreamTest,
    ::testing::Values(
        Row{"NothingChanged", Change::kNone, true, {}},
        Row{"RecordedReorder", Change::kReorder, true, {}},
        Row{"UnrecordedReorder", Change::kUnrecordedReorder, false, {"KyrVqShell"}},
        // Recorded, but the run's stream does not read back: the outer shell now encloses -2.
        Row{"InsideOutShell", Change::kInsideOut, false, {}}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The test modes over two runs of the unchanged box: each run saved and checked, the container
// saved once and checked after each run, or neither.
struct ModeRow {
  const char* name;
  KyrOrxIncrementalStreamGlobalData::TestMode mode;
  int saves;
  int checks;
};
void PrintTo(const ModeRow& row, std::ostream* os) { *os << row.name; }

class KyrIncrementalStreamModeTest : public KyrIncrementalStreamFixture,
                                     public ::testing::WithParamInterface<ModeRow> {};

TEST_P(KyrIncrementalStreamModeTest, TwoRuns_SaveAndCheckAsTheModeSays) {
  const ModeRow& row = GetParam();
  KyrOrxIncrementalStreamGlobalData::Start(&factory_)->SetTestMode(row.mode);
  const int checks = KyrOrxDebug::GetIncrementalCheckCount();
  EXPECT_EQ(Run(Change::kNone), 0);
  const std::vector<uint8_t> first = Global()->GetLastSave();
  EXPECT_EQ(Run(Change::kNone), 0);
  EXPECT_EQ(Global()->GetNumberOfIncrementalSave(), row.saves);
  EXPECT_EQ(KyrOrxDebug::GetIncrementalCheckCount(), checks + row.checks);
  EXPECT_TRUE(KyrOrxDebug::GetIncrementalCheckDifferences().empty());
  // A container saved again writes the same box.
  EXPECT_EQ(Global()->GetLastSave(), first);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText().find("IncrementalStream Error"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KyrIncrementalStreamModeTest,
    ::testing::Values(
        ModeRow{"SingleOperator", KyrOrxIncrementalStreamGlobalData::kSingleOperatorTest, 2, 2},
        ModeRow{"MultiOperators", KyrOrxIncrementalStreamGlobalData::kMultiOperatorsTest, 1, 2},
        ModeRow{"FeatureTest", KyrOrxIncrementalStreamGlobalData::kFeatureTest, 0, 0}),
    [](const ::testing::TestParamInfo<ModeRow>& info) { return std::string(info.param.name); });

}  // namespace
