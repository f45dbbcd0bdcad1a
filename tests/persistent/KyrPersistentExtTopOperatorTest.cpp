// The persistent operator extension over the advanced one: a live operator run through it on
// persistent bodies (the copy of a box, the intersection of two boxes) gives its result
// persistent body and fills the caller's journal; repeated runs, failures, the result and
// last-result journal rules, the order of the inputs and the incremental multi-run moves.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGMBaseInfra.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellsBasedCellManifoldsManager.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrMathVector.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrPersistentTestFixture.h"
#include "KyrPersistentTestIntersectionOperator.h"
#include "KyrReadOnce.h"
#include "KyrTFOTrace.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoUtilTrace.h"
#include "liveedit/KyrTraceTestOperators.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoPersistentContext.h"
#include "KyrtfoProjectPilot.h"

namespace {

constexpr long kFail = static_cast<long>(0x80004005);

// A live operator's extension: its work is the test's.
class LiveExt : public KyrPersistentExtTopOperator {
 public:
  using KyrPersistentExtTopOperator::KyrPersistentExtTopOperator;
  using KyrPersistentExtTopOperator::ModifyDoubleForIncrementalMultiRun;
  using KyrPersistentExtTopOperator::ModifyIntegerForIncrementalMultiRun;
  using KyrPersistentExtTopOperator::ModifyMathTransformationForIncrementalMultiRun;
  std::function<int(LiveExt&)> work;
  int works = 0;
  bool makesCarriers = false;
  int RunPersistentOperator() override {
    ++works;
    return work ? work(*this) : 0;
  }
  KyrtfoAgentInputDataCarrier* CreateAgentInputDataCarrier() override {
    return makesCarriers ? new KyrtfoAgentInputDataCarrier(this) : nullptr;
  }
};

class LiveOperator : public KyrPersistentOperator {
 public:
  LiveOperator(KyrGeoFactory* factory, const KyrTopData& data, LiveExt* ext)
      : KyrPersistentOperator(factory, &data, ext) {}
  LiveExt* Ext() const { return static_cast<LiveExt*>(GetPersistentOperatorImpl()); }
};

int ItemsOf(KyrOrxJournalList* journal) { return KyrtfoJournalUtil::ComputeNbJournalItem(journal); }

class KyrPersistentExtTopOperatorTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    solidA_ = a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    solidB_ = b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    journal_ = new KyrOrxJournalList(configuration_);
  }
  void TearDown() override {
    if (op_) op_->Release();
    delete journal_;
    KyrPersistentTest::TearDown();
  }
  // The operator on `bodies`, in an infrastructure of its own.
  LiveExt* Make(const KyrListPtrKyrBody& bodies, bool allowMultiRun = false) {
    auto* ext = new LiveExt(&geoFactory_, bodies, configuration_, nullptr, allowMultiRun, true);
    op_ = new LiveOperator(&geoFactory_, KyrTopData(configuration_, journal_), ext);
    return ext;
  }
  LiveExt* MakeOnA(bool allowMultiRun = false) {
    KyrListPtrKyrBody bodies;
    bodies.Append(a_.BodyItf());
    return Make(bodies, allowMultiRun);
  }
  // The result of `run`, made into the operator's result persistent body with the journal of
  // the history from its inputs.
  static int Publish(LiveExt& ext, KyrTopOperator* run) {
    KyrPersistentCellInfra* infra = ext.GetPersistentCellInfra();
    KyrListPtrKyrPersistentBody inputs;
    ext.GetInputPersistentBodies(inputs, 1);
    KyrPersistentBody* output = nullptr;
    const long status = infra->RunTopOperator(run, inputs, output, ext.GetContext(), nullptr,
                                              true, false, false, false);
    run->Release();
    if (status != 0 || !output) return 1;
    auto* last = new KyrOrxJournalList(ext.GetSoftwareConfiguration());
    if (infra->FillOrxJournal(output, *last, &inputs, nullptr, 0) != 0) {
      delete last;
      return 1;
    }
    ext.SetPersistentBodyResultAndLastJournalResult(output, last, 0);
    return 0;
  }
  // A work that copies box A.
  std::function<int(LiveExt&)> CopyOfA() {
    return [this](LiveExt& ext) {
      KyrVqBody* copy = KyrTestModel::Make(geoFactory_, &KyrVqBody::CreationOrx)->CastToBody();
      KyrOrxJournalList journal(configuration_);
      auto* run = new KyrVqSmartBodyDuplicator(&geoFactory_, a_.Body(), copy,
                                               KyrTopData(configuration_, &journal));
      return Publish(ext, run);
    };
  }

  KyrTestBrep a_{geoFactory_};
  KyrTestBrep b_{geoFactory_};
  KyrTestBrep::Solid solidA_;
  KyrTestBrep::Solid solidB_;
  KyrOrxJournalList* journal_ = nullptr;
  LiveOperator* op_ = nullptr;
};

// A live operator run through the extension on persistent bodies gives its result persistent
// body, whose faces carry the persistent faces of the inputs, and the caller's journal receives
// the journal of its last result, without any owed member met.
TEST_F(KyrPersistentExtTopOperatorTest, LiveOperator_GivesItsPersistentResultAndJournal) {
  configuration_->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", kKyrOrxCurrentVersionLevel);
  solidA_.lump->Completed(1, "Lump::Freeze()", nullptr);
  const struct {
    const char* name;
    bool twoInputs;
    int facesFromA;
  } cases[] = {{"CopyOfABox", false, 6}, {"IntersectionOfTwoBoxes", true, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyrListPtrKyrBody bodies;
    bodies.Append(a_.BodyItf());
    if (c.twoInputs) bodies.Append(b_.BodyItf());
    LiveExt* ext = Make(bodies);
    if (c.twoInputs)
      ext->work = [this](LiveExt& e) {
        KyrOrxJournalList journal(configuration_);
        return Publish(e, new IntersectionOperator(&geoFactory_,
                                                   KyrTopData(configuration_, &journal),
                                                   a_.BodyItf(), b_.BodyItf()));
      };
    else
      ext->work = CopyOfA();
    ForgetOwedMembersMet();
    op_->Run();
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(ext->works, 1);
    EXPECT_EQ(ext->GetNumberOfRun(), 1);
    KyrPersistentCellInfra* infra = ext->GetPersistentCellInfra();
    KyrPersistentBody* output = ext->GetResultPersistentBody();
    ASSERT_NE(output, nullptr);
    KyrPersistentBody* inA = ext->GetInputPersistentBody(1, 1);
    ASSERT_NE(inA, nullptr);
    EXPECT_NE(output, inA);
    EXPECT_EQ(ext->GetResult(), infra->GetBodyFromPersistentBody(output));
    EXPECT_EQ(infra->GetBodyKind(output), KyrPersistentCellInfra::BodyKind_Created);
    KyrListPtrKyrPersistentFace outputFaces, facesOfA;
    output->GetAllFaces(outputFaces);
    inA->GetAllFaces(facesOfA);
    EXPECT_EQ(outputFaces.Size(), 6);
    int fromA = 0;
    for (KyrPersistentFace* face : outputFaces) {
      KyrListPtrKyrPersistentCell parents;
      infra->GetParentPersistentCells(face, parents);
      bool ofA = facesOfA.Locate(face) != 0;
      for (KyrPersistentCell* parent : parents)
        ofA = ofA || facesOfA.Locate(static_cast<KyrPersistentFace*>(parent)) != 0;
      fromA += ofA ? 1 : 0;
    }
    EXPECT_EQ(fromA, c.facesFromA);
    // The caller's journal holds the journal of the last result, once.
    ASSERT_NE(ext->GetJournalForLastResult(), nullptr);
    EXPECT_GT(ItemsOf(ext->GetJournalForLastResult()), 0);
    EXPECT_EQ(ItemsOf(journal_), ItemsOf(ext->GetJournalForLastResult()));
    op_->Release();
    op_ = nullptr;
    delete journal_;
    journal_ = new KyrOrxJournalList(configuration_);
  }
}

// A second run of an operator that does not allow multi-run answers 1, does no work and leaves
// the result; with multi-run every run works again from the journal the caller gave first.
// (The platform's run driver empties the caller's journal of a multi-run operator before its
// run; the extension's own sequence is run here.)
TEST_F(KyrPersistentExtTopOperatorTest, RepeatedRuns_OnceOrFromTheFirstJournal) {
  journal_->ReportKeeping(a_.BodyItf());  // the caller's journal is not empty
  for (const bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "MultiRun" : "SingleRun");
    LiveExt* ext = MakeOnA(multi);
    ext->work = CopyOfA();
    const std::string first = OutputOf([&] { EXPECT_EQ(ext->RunOperator(), 0); });
    EXPECT_NE(first.find("ERROR ERROR ERROR  ---  Input Journal Not Empty"), std::string::npos);
    KyrPersistentBody* result = ext->GetResultPersistentBody();
    ASSERT_NE(result, nullptr);
    const int items = ItemsOf(journal_);
    EXPECT_EQ(items, 1 + ItemsOf(ext->GetJournalForLastResult()));
    EXPECT_EQ(ext->RunOperator(), multi ? 0 : 1);
    EXPECT_EQ(ext->GetNumberOfRun(), 2) << "the refused run is counted";
    EXPECT_EQ(TFOTraceIsFirstOperator(nullptr), 1) << "no run is left followed";
    EXPECT_EQ(ext->works, multi ? 2 : 1);
    if (!multi) {
      EXPECT_EQ(ext->GetResultPersistentBody(), result);
    }
    EXPECT_NE(ext->GetResultPersistentBody(), nullptr);
    EXPECT_EQ(ItemsOf(journal_), items) << "the journal given first, then the last result";
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    op_->Release();
    op_ = nullptr;
    delete journal_;
    journal_ = new KyrOrxJournalList(configuration_);
    journal_->ReportKeeping(a_.BodyItf());
  }
}

// What a failed run throws: the work's error, the infrastructure's last error in its place,
// the interruption error, or the internal operator error; the caller's journal is left alone.
TEST_F(KyrPersistentExtTopOperatorTest, FailedRun_ThrowsThePreferredError) {
  const struct {
    const char* name;
    const char* raised;     // error raised by the work, null: none
    bool lastError;         // the work leaves a last error in the infrastructure
    bool interrupt;         // the work asks for an interruption
    const char* expected;   // message identifier thrown
  } cases[] = {
      {"WorkError", "TopOpInWork_ERR_1", false, false, "TopOpInWork_ERR_1"},
      {"LastErrorReplacesTheWorkError", "TopOpInWork_ERR_1", true, false,
       "TopOpInDirectEditLiveOpe_ERR_8420"},
      {"LastErrorOfAFailure", nullptr, true, false, "TopOpInDirectEditLiveOpe_ERR_8420"},
      {"Interruption", nullptr, false, true, "MathInteruptedOperator_ERR_110"},
      {"NoErrorAtAll", nullptr, false, false, "TopOpInAllTopo_ERR_7505"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LiveExt* ext = MakeOnA();
    ext->work = [&c](LiveExt& e) {
      if (c.lastError)
        e.GetPersistentCellInfra()->SetLastError("TopOpInAgent_ERR_3", nullptr, nullptr,
                                                 KyrGMBaseInfra::LastErrorLevel_Agent);
      if (c.interrupt) e.GetContext()->SetInterruptionRequested(1);
      if (c.raised) KYR_THROW(KyrTopOpInError(c.raised, "KyrTopologicalOperators"));
      return 1;
    };
    std::string thrown;
    OutputOf([&] {
      try {
        ext->RunOperator();
      } catch (KyrError& error) {
        thrown = error.GetMessageId();
        error.Flush();
      }
    });
    EXPECT_EQ(thrown, c.expected);
    EXPECT_EQ(ext->GetPersistentCellInfra()->GetLastError(), nullptr)
        << "a last error is taken over by the operator";
    EXPECT_EQ(ItemsOf(journal_), 0);
    op_->Release();
    op_ = nullptr;
  }
}

// The journal of the last result: an empty journal does not replace an existing one unless
// forced; a copy is the extension's own; the same result with a journal is not set again.
TEST_F(KyrPersistentExtTopOperatorTest, LastResultJournal_KeptReplacedOrCopied) {
  LiveExt* ext = MakeOnA();
  auto full = [this](int n) {
    auto* journal = new KyrOrxJournalList(configuration_);
    for (int i = 0; i < n; ++i) journal->ReportKeeping(a_.BodyItf());
    return journal;
  };
  KyrOrxJournalList* first = full(2);
  ext->SetJournalForLastResult(first, 0, 0);
  EXPECT_EQ(ext->GetJournalForLastResult(), first);
  ext->SetJournalForLastResult(full(0), 0, 0);  // deleted (the leak checker sees it otherwise)
  EXPECT_EQ(ext->GetJournalForLastResult(), first) << "an empty journal leaves the existing one";
  KyrOrxJournalList* forced = full(0);
  ext->SetJournalForLastResult(forced, 0, 1);
  EXPECT_EQ(ext->GetJournalForLastResult(), forced) << "forced";
  KyrOrxJournalList* given = full(3);
  ext->SetJournalForLastResult(given, 1, 0);
  EXPECT_NE(ext->GetJournalForLastResult(), given);
  EXPECT_EQ(ItemsOf(ext->GetJournalForLastResult()), 3);
  ext->InsertJournalForLastResult(given, 1);
  EXPECT_EQ(ItemsOf(ext->GetJournalForLastResult()), 6);
  delete given;
  ext->SetJournalForLastResult(nullptr, 1, 0);
  EXPECT_EQ(ext->GetJournalForLastResult(), nullptr) << "a copy of nothing clears it";

  // The result: a body that is not an input is used as it is; the same body with a journal is
  // not set again.
  KyrPersistentCellInfra* infra = ext->GetPersistentCellInfra();
  KyrPersistentBody* other = infra->GetPersistentCellFactory().CreatePersistentBodyHelper(
      infra->GetThreadContext(), b_.BodyItf(), false, true, true, true);
  EXPECT_TRUE(ext->SetPersistentBodyResultAndLastJournalResult(other, full(1), 0));
  EXPECT_EQ(ext->GetResultPersistentBody(), other);
  EXPECT_EQ(ext->GetResult(), b_.BodyItf());
  KyrOrxJournalList* again = full(1);
  EXPECT_FALSE(ext->SetPersistentBodyResultAndLastJournalResult(other, again, 0));
  delete again;
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(ext->GetResultPersistentBodyForSharedInfra(), nullptr) << "the infrastructure is owned";
  EXPECT_GT(KyrOrxnullHooks::Count(), 0);
  KyrOrxnullHooks::Reset();
}

// A result that is an input is duplicated under the input-as-output protection; without it the
// input is the result.
TEST_F(KyrPersistentExtTopOperatorTest, InputAsOutput_DuplicatedUnlessUnprotected) {
  LiveExt* ext = MakeOnA();
  KyrPersistentBody* input = ext->GetInputPersistentBody(1, 1);
  ext->SetInputAsOutputProtection(false);
  ext->SetPersistentResultBody(input);
  EXPECT_EQ(ext->GetResultPersistentBody(), input);
  ext->SetInputAsOutputProtection(true);
  ForgetOwedMembersMet();
  ext->SetPersistentResultBody(input);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrPersistentBody* duplicate = ext->GetResultPersistentBody();
  ASSERT_NE(duplicate, nullptr);
  EXPECT_NE(duplicate, input);
  EXPECT_EQ(ext->GetResult(), ext->GetPersistentCellInfra()->GetBodyFromPersistentBody(duplicate));
}

// The order of the input persistent bodies, the inputs and the bodies the next run needs.
TEST_F(KyrPersistentExtTopOperatorTest, Inputs_OrderAppendAndNextRun) {
  KyrListPtrKyrBody bodies;
  bodies.Append(a_.BodyItf());
  bodies.Append(b_.BodyItf());
  LiveExt* ext = Make(bodies);
  KyrPersistentBody* pa = ext->GetInputPersistentBody(1, 1);
  KyrPersistentBody* pb = ext->GetInputPersistentBody(1, 2);
  ASSERT_NE(pa, nullptr);
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(ext->GetInputPersistentBody(1, 3), nullptr);
  ext->ReplaceInputPersistentBodyOrder(1, pb);
  KyrListPtrKyrPersistentBody order;
  ext->GetInputPersistentBodies(order, 1);
  ASSERT_EQ(order.Size(), 2);
  EXPECT_EQ(order[1], pb);
  EXPECT_EQ(order[2], pa);
  EXPECT_EQ(ext->AppendInputBody(a_.BodyItf(), true, nullptr), 0) << "already an input";
  EXPECT_EQ(ext->AppendInputBody(nullptr, true, nullptr), 0);
  EXPECT_TRUE(ext->IsBodyToBeKeptForNextRuns(pa));
  EXPECT_FALSE(ext->IsBodyToBeKeptForNextRuns(nullptr));
  EXPECT_FALSE(ext->AreInputsMultiFactory());
  EXPECT_EQ(ext->GetInputBody(0), b_.BodyItf()) << "the first input persistent body's";
  EXPECT_EQ(ext->GetInputBody(1), a_.BodyItf()) << "the first input body";
  KyrGeoFactory otherFactory;
  KyrTestBrep c{otherFactory};
  c.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  EXPECT_EQ(ext->AppendInputBody(c.BodyItf(), false, nullptr), 1);
  EXPECT_TRUE(ext->AreInputsMultiFactory());
}

// The agent input-data carriers of the operator: made on demand, updated when asked for again.
TEST_F(KyrPersistentExtTopOperatorTest, AgentInputDataCarriers_MadeAndUpdated) {
  LiveExt* ext = MakeOnA();
  KyrPersistentCellInfra* infra = ext->GetPersistentCellInfra();
  EXPECT_EQ(infra->GetAgentInputDataCarrier(ext, true), nullptr) << "the base makes none";
  ext->makesCarriers = true;
  EXPECT_EQ(infra->GetAgentInputDataCarrier(ext, false), nullptr);
  KyrtfoAgentInputDataCarrier* carrier = infra->GetAgentInputDataCarrier(ext, true);
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->GetPersistentOperator(), ext);
  EXPECT_TRUE(carrier->IsUpdated()) << "a new carrier is up to date";
  infra->ResetAgentInputDataCarrier(ext);
  EXPECT_FALSE(carrier->IsUpdated());
  EXPECT_EQ(infra->GetAgentInputDataCarrier(ext, true), carrier);
  EXPECT_TRUE(carrier->IsUpdated());
  EXPECT_EQ(OwedMemberMetBy([&] {
              try {
                ext->UpdateAgentInputDataCarrier(nullptr);
              } catch (KyrError& error) {
                error.Flush();
              }
            }),
            "");
}

// Incremental multi-run moves a parameter from its base towards its final value, one step per
// run, undoing the previous step first.
TEST_F(KyrPersistentExtTopOperatorTest, IncrementalMultiRun_StepsTowardsTheFinalValue) {
  LiveExt* ext = MakeOnA(true);
  ext->SetNbIncrementalRunsForOrxReplay(4);
  double value = 8.0;
  for (const double expected : {2.0, 4.0, 6.0, 8.0, 2.0}) {
    ext->IncrementNumberOfRun();
    ext->ModifyDoubleForIncrementalMultiRun(value, 0.0);
    EXPECT_DOUBLE_EQ(value, expected) << "run " << ext->GetNumberOfRun();
  }
  ext->SetNbIncrementalRunsForOrxReplay(2);
  LiveExt* fresh = new LiveExt(&geoFactory_, configuration_, nullptr, true);
  fresh->SetNbIncrementalRunsForOrxReplay(2);
  int count = 7;
  for (const int expected : {3, 6}) {
    fresh->IncrementNumberOfRun();
    fresh->ModifyIntegerForIncrementalMultiRun(count);
    EXPECT_EQ(count, expected);
  }
  fresh->Release();
}

// A reference within the context's epsilon of 0 is no base: the start value (0) is taken.
TEST_F(KyrPersistentExtTopOperatorTest, IncrementalMultiRun_TinyReferenceIsNoBase) {
  struct Row {
    const char* name;
    double reference;
    double values[4];  // after runs 1 to 4, from 8
  };
  const Row rows[] = {
      {"reference 4", 4.0, {5.0, 6.0, 7.0, 8.0}},
      {"reference within epsilon", 1e-300, {2.0, 4.0, 6.0, 8.0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LiveExt* ext = MakeOnA(true);
    ext->SetNbIncrementalRunsForOrxReplay(4);
    double value = 8.0;
    for (const double expected : row.values) {
      ext->IncrementNumberOfRun();
      ext->ModifyDoubleForIncrementalMultiRun(value, row.reference);
      EXPECT_DOUBLE_EQ(value, expected) << "run " << ext->GetNumberOfRun();
    }
  }
}

// The replay multi-run flag asked only for test is taken only when the tester "MultiRun" is on;
// the flag shows in the mode flags that IsMultipleRun sets.
TEST_F(KyrPersistentExtTopOperatorTest, AllowMultiRunOrxReplay_OnlyForTheMultiRunTester) {
  struct Row {
    const char* name;
    bool onlyForTest;
    bool testerOn;
    bool taken;
  };
  const Row rows[] = {
      {"not only for test", false, false, true},
      {"only for test, tester off", true, false, false},
      {"only for test, tester on", true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.testerOn) {
      SetTFOProjectUserNameFilter("MultiRun");
      SetTFOProjectLevel(static_cast<KyrtfoProjectPilot::ProjectName>(0), 1);
    }
    LiveExt* ext = MakeOnA(true);
    ext->SetAllowMultiRunOrxReplay(true, row.onlyForTest);
    EXPECT_TRUE(ext->IsMultipleRun());
    EXPECT_EQ((ext->GetModeFlags() & 0x20000) != 0, row.taken);
    SetTFOProjectUserNameFilter("");
    KyrtfoProjectPilotHooks::Reload();
    op_->Release();
    op_ = nullptr;
  }
}

// A transformation steps as its kind asks: a rotation by its angle about the same axis, a
// scaling by its ratio (from 1) about the same centre, anything else by its translation.
TEST_F(KyrPersistentExtTopOperatorTest, IncrementalMultiRun_StepsATransformationByItsKind) {
  const KyrMathPoint onAxis(1, 0, 0), centre(1, 2, 3);
  const KyrMathDirection z(0, 0, 1);
  struct Row {
    const char* name;
    KyrMathTransformation start;
    std::function<KyrMathTransformation(double)> at;  // the transformation at a fraction
  };
  const auto scaling = [&](double ratio) {
    return KyrMathTransformation(KyrMathVector(ratio, 0, 0), KyrMathVector(0, ratio, 0),
                                 KyrMathVector(0, 0, ratio),
                                 (centre - KyrMathPoint(0, 0, 0)) * (1.0 - ratio));
  };
  const Row rows[] = {
      {"rotation", KyrMathTransformation::Rotation(onAxis, z, 0.8),
       [&](double f) { return KyrMathTransformation::Rotation(onAxis, z, 0.8 * f); }},
      {"scaling", scaling(3.0), [&](double f) { return scaling(1.0 + 2.0 * f); }},
      {"translation", KyrMathTransformation::Translation(KyrMathVector(8, 0, -4)),
       [](double f) { return KyrMathTransformation::Translation(KyrMathVector(8 * f, 0, -4 * f)); }},
  };
  LiveExt* ext = MakeOnA(true);
  ext->SetNbIncrementalRunsForOrxReplay(4);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrMathTransformation t = row.start;
    for (int run = 1; run <= 4; ++run) {
      ext->IncrementNumberOfRun();
      ext->ModifyMathTransformationForIncrementalMultiRun(t);
      double got[12], want[12];
      t.GetCoef(got);
      row.at(run / 4.0).GetCoef(want);
      for (int i = 0; i < 12; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "run " << run << " " << i;
    }
  }
}

// A persistent operator run by a shared infrastructure gives its result persistent body.
TEST_F(KyrPersistentExtTopOperatorTest, RunSameInfraOperator_GivesTheResult) {
  LiveExt* outer = MakeOnA();
  KyrPersistentCellInfra* infra = outer->GetPersistentCellInfra();
  KyrPersistentBody* input = outer->GetInputPersistentBody(1, 1);
  KyrOrxJournalList journal(configuration_);
  auto* inner = new LiveExt(&geoFactory_, *input, configuration_, *infra, false);
  auto* op = new LiveOperator(&geoFactory_, KyrTopData(configuration_, &journal), inner);
  inner->work = CopyOfA();
  EXPECT_TRUE(inner->IsInfraShared());
  EXPECT_EQ(inner->GetInputPersistentBody(1, 1), input);
  KyrPersistentBody* result = nullptr;
  EXPECT_EQ(infra->RunSameInfraOperator(op, result, outer->GetContext(), false), 0);
  EXPECT_NE(result, nullptr);
  EXPECT_EQ(result, inner->GetResultPersistentBody());
  EXPECT_EQ(op->GetResultPersistentBody(), result);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  op->Release();
  KyrPersistentBody* none = nullptr;
  EXPECT_EQ(infra->RunSameInfraOperator(nullptr, none, nullptr, false), kFail);
}

// A persistent operator named for the face-editing trace.
class NamedLiveOperator : public LiveOperator {
 public:
  using LiveOperator::LiveOperator;
  const char* GetOperatorId() const override { return "SameInfraOpe"; }
};

// How the work of the operator run by the shared infrastructure ends, and what the run of
// the shared infrastructure answers and traces for it.
struct SameInfraTraceRow {
  const char* name;
  const char* raise;  // message identifier of the error the work raises, null: none
  bool rethrow;
  bool throws;
  long status;
  const char* end;  // the trace line of the end of the operator
};
void PrintTo(const SameInfraTraceRow& row, std::ostream* out) { *out << row.name; }

class KyrPersistentSameInfraTraceRows : public KyrPersistentExtTopOperatorTest,
                                        public ::testing::WithParamInterface<SameInfraTraceRow> {
};

// The run of a persistent operator by a shared infrastructure writes the start and the end of
// that operator in the run trace, one depth below the followed first operator, on every road
// out of the run: the depth is back at one when the first operator ends.
TEST_P(KyrPersistentSameInfraTraceRows, RunSameInfraOperator_TracesTheStartAndTheEnd) {
  const SameInfraTraceRow& row = GetParam();
  LiveExt* outer = MakeOnA();
  KyrPersistentCellInfra* infra = outer->GetPersistentCellInfra();
  KyrPersistentBody* input = outer->GetInputPersistentBody(1, 1);
  KyrOrxJournalList journal(configuration_);
  auto* inner = new LiveExt(&geoFactory_, *input, configuration_, *infra, false);
  auto* op = new NamedLiveOperator(&geoFactory_, KyrTopData(configuration_, &journal), inner);
  if (row.raise) {
    const char* raise = row.raise;
    inner->work = [raise](LiveExt&) -> int {
      KYR_THROW(KyrTopOpInError(raise, "KyrTopologicalOperators"));
    };
  } else {
    inner->work = CopyOfA();
  }
  ForgetOwedMembersMet();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrReadOnceHooks::ForgetAll();
  SetTFOTraceRunResult(1);
  auto* followed = new kyr_test_trace::IdleAdvanced(&geoFactory_, a_.BodyItf(), configuration_);
  auto* first = new kyr_test_trace::NamedOperator(
      &geoFactory_, KyrTopData(configuration_, journal_), followed, "FirstOpe");
  TFOTraceFollowRunOfFirstOperator(followed, 1);
  KyrPersistentBody* result = nullptr;
  long status = 0;
  bool threw = false;
  try {
    status = infra->RunSameInfraOperator(op, result, nullptr, row.rethrow);
  } catch (KyrTopOpInError&) {
    threw = true;
  }
  TFOTraceFollowRunOfFirstOperator(followed, 1);
  const std::string out = KyrOrxOutput::GetOut().GetText();
  SetTFOTraceRunResult(0);
  TFOTraceRestoreOrxoutForNoSpam();
  KyrReadOnceHooks::ForgetAll();
  KyrOrxOutput::RedirectStandardToStrings(false);
  auto count = [&out](const std::string& text) {
    int n = 0;
    for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(threw, row.throws);
  if (!row.throws) {
    EXPECT_EQ(status, row.status);
  }
  EXPECT_EQ(count("TFOTRACE : 2 : Run  : --SameInfraOpe\n"), 1) << out;
  EXPECT_EQ(count(row.end), 1) << out;
  EXPECT_EQ(count("TFOTRACE : 1 : Ok   : FirstOpe"), 1) << "the depth is back at one: " << out;
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  first->Release();
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrPersistentSameInfraTraceRows,
    ::testing::Values(
        SameInfraTraceRow{"WorkDone", nullptr, false, false, 0,
                          "TFOTRACE : 2 : Ok   : --SameInfraOpe"},
        SameInfraTraceRow{"ErrorDiscarded", "TopOpInSomething_ERR_1", false, false, kFail,
                          "TFOTRACE : 2 : Ko   : --SameInfraOpe"},
        SameInfraTraceRow{"ErrorPassedOn", "TopOpInSomething_ERR_1", true, true, kFail,
                          "TFOTRACE : 2 : Ko   : --SameInfraOpe"},
        SameInfraTraceRow{"InterruptionPassedOn", "MathInteruptedOperator_ERR_110", true, true,
                          kFail, "TFOTRACE : 2 : Ko   : --SameInfraOpe"}));

// A member met not yet built in the work of the operator is no failure of the run: the shared
// infrastructure's run lets it through, with or without rethrow.
TEST_F(KyrPersistentExtTopOperatorTest, RunSameInfraOperator_AMemberNotYetBuiltPassesThrough) {
  for (bool rethrow : {false, true}) {
    SCOPED_TRACE(rethrow);
    LiveExt* outer = MakeOnA();
    KyrPersistentCellInfra* infra = outer->GetPersistentCellInfra();
    KyrPersistentBody* input = outer->GetInputPersistentBody(1, 1);
    KyrOrxJournalList journal(configuration_);
    auto* inner = new LiveExt(&geoFactory_, *input, configuration_, *infra, false);
    auto* op = new LiveOperator(&geoFactory_, KyrTopData(configuration_, &journal), inner);
    inner->work = [](LiveExt&) -> int { KYR_NOT_YET_BUILT("KyrTestOwedSameInfra::Work"); };
    KyrPersistentBody* result = nullptr;
    bool passed = false;
    try {
      infra->RunSameInfraOperator(op, result, nullptr, rethrow);
    } catch (KyrError& error) {
      passed = KyrTopObjInternalError::IsNotYetBuilt(error);
      error.Flush();
    }
    EXPECT_TRUE(passed);
    ForgetOwedMembersMet();
    op->Release();
    op_->Release();
    op_ = nullptr;
  }
}

}  // namespace

namespace {

// The persistent operator's cell-manifolds manager is the cells-based one of its
// infrastructure on the result persistent body; a result without persistent body has none.
TEST_F(KyrPersistentExtTopOperatorTest, CreateCellManifoldsManager_CellsBasedOnTheResult) {
  solidA_.lump->Completed(1, "Lump::Freeze()", nullptr);
  LiveExt* ext = MakeOnA();
  ext->work = CopyOfA();
  ext->RunOperator();
  ASSERT_NE(ext->GetResultPersistentBody(), nullptr);
  KyrListPtrKyrBody copies, none;
  copies.Append(a_.BodyItf());
  // The manager is made, with its default agents.
  KyrCellManifoldsManager* manager = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] {
              manager = op_->CreateCellManifoldsManager(copies, none, ext->GetResult(), nullptr);
            }),
            "");
  EXPECT_NE(dynamic_cast<KyrPersistentCellsBasedCellManifoldsManager*>(manager), nullptr);
  delete manager;
  std::string out = OutputOf([&] {
    EXPECT_EQ(op_->CreateCellManifoldsManager(copies, none, b_.BodyItf(), nullptr), nullptr);
  });
  EXPECT_NE(out.find("WARNING :No PersistentBodies for OuputBody"), std::string::npos);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

}  // namespace
