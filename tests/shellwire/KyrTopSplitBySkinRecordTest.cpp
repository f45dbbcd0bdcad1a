// The record of the split of a body by a skin: each kind of skin is written and loaded back by
// the loader found by name into an operator of the same kind with the same options; values out
// of range come back as no side and keep.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "replay/KyrConstructionRecordsFixture.h"
#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"
#include "KyrTopSplitBySkinOrx.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

using namespace KyrConstructionRecords;

struct RecordCase {
  const char* what;
  KyrTopSplitBySkinOrx::SkinKind kind;
  int side;
  int mode;
  bool checkJournal;
  bool complementary;
  int loadedSide;
  int loadedMode;
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSplitBySkinRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrTopSplitBySkinOrx* Make(KyrTopSplitBySkinOrx::SkinKind kind) {
    box_.MakeClosedCube();
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0),
                                           KyrMathVector(0, 1, 0));
    KyrTopSplitBySkin* op = nullptr;
    if (kind == KyrTopSplitBySkinOrx::kBodySkin) {
      KyrVqFace* face =
          skin_.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 1, 0), {{{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}});
      KyrVqShell* shell = skin_.Body()->CreateShellInContainer(3);
      shell->AddCellImpl(face, 1);
      skin_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
      op = KyrCreateSplitBySkin(&factory_, &data_, box_.BodyItf(), skin_.BodyItf());
    } else if (kind == KyrTopSplitBySkinOrx::kSurfaceSkin) {
      const KyrSurLimits limits(-1, -2, 3, 4);
      op = KyrCreateSplitBySkin(&factory_, &data_, box_.BodyItf(), plane, &limits);
    } else {
      op = KyrCreateSplitBySkin(&factory_, &data_, box_.BodyItf(), plane);
    }
    return static_cast<KyrTopSplitBySkinOrx*>(op);
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTestBrep skin_{factory_};
};

class KyrTopSplitBySkinRecordCaseTest : public KyrTopSplitBySkinRecordTest,
                                        public ::testing::WithParamInterface<RecordCase> {};

// The loaded operator cuts with the same kind of skin (a surface skin with the same limits) and
// has the recorded options.
TEST_P(KyrTopSplitBySkinRecordCaseTest, LoadedOperatorHasTheRecordedKindAndOptions) {
  const RecordCase& c = GetParam();
  KyrTopSplitBySkinOrx* op = Make(c.kind);
  ASSERT_NE(op, nullptr);
  if (c.kind == KyrTopSplitBySkinOrx::kBodySkin && c.mode == 2) op->SetPlanarSkin(1);
  op->SetSelectionSide(c.side);
  op->SetSelectionMode(c.mode);
  op->SetCheckJournal(c.checkJournal);
  op->SetCreateComplementaryBody(c.complementary);
  KyrOrxStream out;
  Begin(out);
  op->WriteInput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  op->Release();

  KyrExtOrxReplay replay;
  auto* loaded = dynamic_cast<KyrTopSplitBySkinOrx*>(Load("KyrTopSplitBySkin", bytes, replay));
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_EQ(loaded->GetSkinKind(), c.kind);
  EXPECT_EQ(loaded->GetSelectionSide(), c.loadedSide);
  EXPECT_EQ(loaded->GetSelectionMode(), c.loadedMode);
  EXPECT_EQ(loaded->GetCheckJournal(), c.checkJournal);
  EXPECT_EQ(loaded->GetCreateComplementaryBody(), c.complementary);
  EXPECT_EQ(loaded->GetFactory(), replay.GetFactory());
  ASSERT_NE(loaded->GetBodyToSplit(), nullptr);
  EXPECT_EQ(loaded->GetBodyToSplit()->GetContainer(), replay.GetFactory());
  if (c.kind == KyrTopSplitBySkinOrx::kSurfaceSkin) {
    double l0, l1, l2, l3;
    loaded->GetSurLimits().GetExtremities(l0, l1, l2, l3);
    EXPECT_EQ(l0, -1);
    EXPECT_EQ(l1, -2);
    EXPECT_EQ(l2, 3);
    EXPECT_EQ(l3, 4);
  }
  loaded->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopSplitBySkinRecordCaseTest,
    ::testing::Values(
        RecordCase{"BodySkin", KyrTopSplitBySkinOrx::kBodySkin, 1, 1, true, false, 1, 1},
        RecordCase{"SurfaceSkin", KyrTopSplitBySkinOrx::kSurfaceSkin, 0, 2, false, true, 0, 2},
        RecordCase{"PlaneSkin", KyrTopSplitBySkinOrx::kPlaneSkin, 3, 2, true, true, 3, 2},
        RecordCase{"OutOfRange", KyrTopSplitBySkinOrx::kPlaneSkin, 9, 7, false, false, 2, 0}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.what; });

// A record whose skin kind the loader does not know gives no operator, with the loader's line;
// the journal of its common section is deleted with the refusal.
// A scenario scale manager of ratio 5 that makes no scaled factory.
class KyrQuintupledScaleManager : public KyrOrxNoxScaleManager {
 public:
  double GetScaleRatio() const override { return 5.0; }
};

// The loader reads the common section through the scenario's scale manager and hands it to the
// loaded operator, so that its reference is read back at the same scale.
TEST_F(KyrTopSplitBySkinRecordTest, ScenarioScaleManager_GoesToTheLoadedOperator) {
  KyrTopSplitBySkinOrx* op = Make(KyrTopSplitBySkinOrx::kPlaneSkin);
  ASSERT_NE(op, nullptr);
  KyrOrxStream out;
  Begin(out);
  op->WriteInput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  op->Release();

  KyrOrxNoxScaleManagerHooks::SetCreation(
      []() -> KyrOrxNoxScaleManager* { return new KyrQuintupledScaleManager(); });
  KyrExtOrxReplay replay;
  auto* loaded = dynamic_cast<KyrTopSplitBySkinOrx*>(Load("KyrTopSplitBySkin", bytes, replay));
  KyrOrxNoxScaleManagerHooks::SetCreation(nullptr);
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  ASSERT_NE(loaded->GetTopExtensible(false), nullptr);
  EXPECT_NE(dynamic_cast<KyrQuintupledScaleManager*>(
                loaded->GetTopExtensible(false)->GetOrxNoxScaleManager()),
            nullptr);
  loaded->Release();
}

TEST_F(KyrTopSplitBySkinRecordTest, UnknownSkinKind_RefusedWithItsJournal) {
  KyrOrxJournalList journal(configuration_);
  data_.SetJournal(&journal);
  KyrTopSplitBySkinOrx* op = Make(KyrTopSplitBySkinOrx::kPlaneSkin);
  ASSERT_NE(op, nullptr);
  op->RequireDefinitionOfInputAndOutputObjects();
  for (const short kind : {short{9}, short{-1}}) {
    SCOPED_TRACE(kind);
    KyrOrxStream out;
    Begin(out);
    op->KyrTopOperator::WriteInput(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(2, "iVersion");
    out.WriteShort(kind, "itp");
    out.WriteShort(1, "SelectSide");
    out.WriteShort(1, "SelectMode");
    out.WriteBoolean(false, "CheckJournal");
    out.WriteBoolean(false, "CreateComplementaryBody");
    out.CloseWriteStreamHeader();
    KyrOrxOutput::GetErr().ClearText();
    KyrExtOrxReplay replay;
    EXPECT_EQ(Load("KyrTopSplitBySkin", out.EndWrite(), replay), nullptr);
    EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("OrxReplay Load KyrTopSplitBySkin : "),
              std::string::npos)
        << KyrOrxOutput::GetErr().GetText();
    replay.Close();
  }
  op->Release();
}

// Only the record versions 1 and 2 are read: another version (or a block without any) is
// refused with the loader's line; a version-1 record never asks for the complementary body. The
// loaded operator keeps its own freeze mode, whatever the recorded operator had.
TEST_F(KyrTopSplitBySkinRecordTest, RecordVersions_OnlyOneAndTwoLoadWithoutTheFreezeMode) {
  KyrTopSplitBySkinOrx* op = Make(KyrTopSplitBySkinOrx::kPlaneSkin);
  ASSERT_NE(op, nullptr);
  op->SetFreezeMode(KyrBodyFreezeMode_Off);
  op->RequireDefinitionOfInputAndOutputObjects();
  const struct {
    short version;
    bool loads;
  } rows[] = {{0, false}, {1, true}, {2, true}, {3, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.version);
    KyrOrxStream out;
    Begin(out);
    op->KyrTopOperator::WriteInput(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(row.version, "iVersion");
    out.WriteShort(KyrTopSplitBySkinOrx::kPlaneSkin, "itp");
    out.WriteShort(1, "SelectSide");
    out.WriteShort(2, "SelectMode");
    out.WriteBoolean(true, "CheckJournal");
    if (row.version != 1) out.WriteBoolean(true, "CreateComplementaryBody");
    out.CloseWriteStreamHeader();
    KyrOrxOutput::GetErr().ClearText();
    KyrExtOrxReplay replay;
    auto* loaded =
        dynamic_cast<KyrTopSplitBySkinOrx*>(Load("KyrTopSplitBySkin", out.EndWrite(), replay));
    EXPECT_EQ(loaded != nullptr, row.loads) << KyrOrxOutput::GetErr().GetText();
    if (loaded) {
      EXPECT_EQ(loaded->GetSelectionMode(), 1);
      EXPECT_EQ(loaded->GetCreateComplementaryBody(), row.version == 2);
      EXPECT_EQ(loaded->GetFreezeMode(), KyrBodyFreezeMode_On);
      loaded->Release();
    } else {
      EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("OrxReplay Load KyrTopSplitBySkin : "),
                std::string::npos)
          << KyrOrxOutput::GetErr().GetText();
    }
    replay.Close();
  }
  op->Release();
}

// An output block of another version than 1 is reported and gives no journal check (no
// reference), without stopping the reading.
TEST_F(KyrTopSplitBySkinRecordTest, OutputVersionOtherThanOne_ReportedWithoutReference) {
  KyrTopSplitBySkinOrx* op = Make(KyrTopSplitBySkinOrx::kPlaneSkin);
  ASSERT_NE(op, nullptr);
  for (const short version : {short{1}, short{2}}) {
    SCOPED_TRACE(version);
    KyrOrxStream out;
    Begin(out);
    op->WriteInput(out);
    op->KyrTopOperator::WriteTopOutput(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(version, "Version");
    out.WriteBoolean(false, "");
    out.CloseWriteStreamHeader();
    const std::vector<uint8_t> bytes = out.EndWrite();

    KyrExtOrxReplay replay;
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    auto* loaded = dynamic_cast<KyrTopSplitBySkinOrx*>(LoaderOf("KyrTopSplitBySkin")(in));
    ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
    const long before = KyrOrxnullHooks::Count();
    KyrTopCheckJournal* reference = nullptr;
    EXPECT_EQ(RunStopOf([&] { reference = loaded->ReadTopOutput(in); }), "");
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    EXPECT_EQ(reference != nullptr, version == 1);
    EXPECT_EQ(KyrOrxnullHooks::Count() - before, version == 1 ? 0 : 1);
    if (reference) reference->Release();
    loaded->Release();
  }
  op->Release();
}

// The output check of a split runs the common check only on a run that made a result: without
// one it answers 0 and checks nothing (the common check's factory line is not written).
TEST_F(KyrTopSplitBySkinRecordTest, CheckOutput_OnlyWithAResult) {
  configuration_->SetOrxLevel("OneShot", KyrOrxVersionLevel_SplitBySkin_MonoRun - 1);
  KyrTopSplitBySkinOrx* op = Make(KyrTopSplitBySkinOrx::kPlaneSkin);
  ASSERT_NE(op, nullptr);
  op->SetSelectionSide(0);
  op->RequireDefinitionOfInputAndOutputObjects();
  for (const bool run : {false, true}) {
    SCOPED_TRACE(run ? "with a result" : "without a result");
    if (run) {
      EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
      ASSERT_NE(op->GetResultBody(), nullptr);
    }
    KyrOrxOutput::GetOut().ClearText();
    KyrOrxOutput text;
    const int answer = op->CheckOutput(text);
    const bool checked =
        KyrOrxOutput::GetOut().GetText().find("CheckUp(Output)") != std::string::npos;
    EXPECT_EQ(checked, run) << KyrOrxOutput::GetOut().GetText();
    if (!run) {
      EXPECT_EQ(answer, 0);
    }
  }
  op->Release();
}

// The output record says whether the run made a result; the loaded operator reads it back
// after the common output section into its reference.
TEST_F(KyrTopSplitBySkinRecordTest, OutputRecordSaysWhetherThereIsAResult) {
  KyrTopSplitBySkinOrx* op = Make(KyrTopSplitBySkinOrx::kPlaneSkin);
  ASSERT_NE(op, nullptr);
  op->SetSelectionSide(0);
  KyrOrxStream out;
  Begin(out);
  op->WriteInput(out);
  op->WriteTopOutput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  op->Release();

  KyrExtOrxReplay replay;
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  auto* loaded = dynamic_cast<KyrTopSplitBySkinOrx*>(LoaderOf("KyrTopSplitBySkin")(in));
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  KyrTopCheckJournal* reference = loaded->ReadTopOutput(in);
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  EXPECT_NE(reference, nullptr);
  EXPECT_FALSE(loaded->GetReferenceResultPresent());
  // The recorded run made no result: the replay must make none either.
  KyrOrxOutput validation;
  EXPECT_TRUE(loaded->ValidateTopOutput(reference, validation));
  if (reference) reference->Release();
  loaded->Release();
}

// A record whose run made no result validates a replay that makes none either; a run that makes
// one, against that record, is not valid and says so on the status output.
TEST_F(KyrTopSplitBySkinRecordTest, NoReferenceResult_ValidOnlyWithoutResult) {
  // The cut kept for further runs, whose road is built.
  configuration_->SetOrxLevel("OneShot", KyrOrxVersionLevel_SplitBySkin_MonoRun - 1);
  KyrTopSplitBySkinOrx* op = Make(KyrTopSplitBySkinOrx::kPlaneSkin);
  ASSERT_NE(op, nullptr);
  op->SetSelectionSide(0);
  KyrOrxStream out;
  Begin(out);
  op->WriteInput(out);
  op->WriteTopOutput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrExtOrxReplay replay;
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  auto* loaded = dynamic_cast<KyrTopSplitBySkinOrx*>(LoaderOf("KyrTopSplitBySkin")(in));
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  KyrTopCheckJournal* reference = loaded->ReadTopOutput(in);
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  ASSERT_NE(reference, nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput text;
  EXPECT_TRUE(loaded->ValidateTopOutput(reference, text));
  EXPECT_EQ(RunStopOf([&] { op->Run(); }), "");
  ASSERT_NE(op->GetResultBody(), nullptr);
  ASSERT_FALSE(op->GetReferenceResultPresent());
  EXPECT_FALSE(op->ValidateTopOutput(reference, text));
  EXPECT_NE(KyrOrxOutput::GetStatus().GetText().find(
                "Reference body is NULL, result body is not NULL\n"),
            std::string::npos)
      << KyrOrxOutput::GetStatus().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  reference->Release();
  loaded->Release();
  op->Release();
}

}  // namespace
