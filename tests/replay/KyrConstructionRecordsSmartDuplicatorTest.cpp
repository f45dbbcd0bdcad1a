// The record of the smart body duplicator: a run recorded and loaded back by its loader found by
// name runs again to the same copies; the options of the record's forms and versions reach the
// loaded duplicator; refused and damaged records.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrConstructionRecordsFixture.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestNamedRow.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqduplicateManager.h"

namespace {

using namespace KyrConstructionRecords;

constexpr const char* kId = "TopSmartBodyDuplicator";

// A frozen closed cube with a touched face and an empty result body, and a duplicator of the
// cube into the result with `configuration` and a journal.
class KyrSmartDuplicatorRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    if (smart_) smart_->Release();
    configuration_->Release();
    if (old_) old_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  void Make(KyrSoftwareConfiguration* configuration) {
    cube_ = brep_.MakeClosedCube();
    result_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    cube_.lump->Completed(1, "Lump::Freeze()", nullptr);
    cube_.faces[2]->Touch(brep_.BodyItf());
    smart_ = new KyrVqSmartBodyDuplicator(&factory_, brep_.Body(), result_,
                                          KyrTopData(configuration, &journal_));
  }

  // Releases a loaded duplicator (the journal its record gave it belongs to the replay).
  static void Discard(KyrOrxOperator* op) {
    if (op) op->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqBody* result_ = nullptr;
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrSoftwareConfiguration* old_ = nullptr;
  KyrVqSmartBodyDuplicator* smart_ = nullptr;
};

// Input half, run, output half; the loader rebuilds a duplicator in the replay's factory that
// copies as many cells as the recorded run.
TEST_F(KyrSmartDuplicatorRecord, RecordedRun_LoadedByNameRunsToTheSameCopies) {
  Make(configuration_);
  smart_->SetFullDuplication(1);
  smart_->AddLogFilter(3);
  smart_->AddLogFilter(12);
  KyrOrxStream out;
  Begin(out);
  smart_->WriteInput(out);
  ASSERT_EQ(smart_->Run(), 0);
  const int copies = smart_->GetNbDuplications();
  ASSERT_GT(copies, 0);
  smart_->WriteOutput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrExtOrxReplay replay;
  KyrOrxOperator* op = Load(kId, bytes, replay);
  ASSERT_NE(op, nullptr) << KyrOrxOutput::GetErr().GetText();
  auto* loaded = dynamic_cast<KyrVqSmartBodyDuplicator*>(op);
  ASSERT_NE(loaded, nullptr);
  EXPECT_STREQ(loaded->GetOperatorId(), kId);
  EXPECT_NE(loaded->GetFactory(), &factory_);
  EXPECT_EQ(loaded->GetFactory(), replay.GetFactory());
  KyrListPtrKyrBody initial;
  loaded->GetInitialBodies(initial);
  ASSERT_EQ(initial.Size(), 1);
  EXPECT_EQ(TagOf(initial[1]), TagOf(brep_.BodyItf()));
  EXPECT_EQ(TagOf(loaded->GetResultBody()), TagOf(result_->GetInterface()));
  EXPECT_EQ(loaded->GetFullDuplication(), 1);
  EXPECT_EQ(loaded->GetDuplicateLyingOn(), smart_->GetDuplicateLyingOn());
  ASSERT_EQ(loaded->GetNbLogFilters(), 2);
  EXPECT_EQ(loaded->GetLogFilter(0), 3u);
  EXPECT_EQ(loaded->GetLogFilter(1), 12u);
  EXPECT_EQ(loaded->IsOptimizedInCaseOfNoTouch(), smart_->IsOptimizedInCaseOfNoTouch());
  EXPECT_TRUE(loaded->IsFullyDefinedForInputAndOutputObjects());

  // The frozen and touched marks are state of the caller's session, which the body record does
  // not carry: the replay sets them again as the recorded run found them.
  KyrGeoFactory* target = replay.GetFactory();
  ASSERT_NE(target, nullptr);
  auto* lump = dynamic_cast<KyrVqLump*>(target->FindObjectFromTag(cube_.lump->GetTag()));
  ASSERT_NE(lump, nullptr);
  lump->Completed(1, "Lump::Freeze()", nullptr);
  auto* face = dynamic_cast<KyrVqFace*>(target->FindObjectFromTag(cube_.faces[2]->GetTag()));
  ASSERT_NE(face, nullptr);
  face->Touch(initial[1]);

  EXPECT_EQ(loaded->Run(), 0);
  EXPECT_EQ(loaded->GetNbDuplications(), copies);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  Discard(op);
  replay.Close();
}

// The replay's own duplication of an operator goes through the record: the writing service of
// the library, then the loader that the library registered at load.
TEST_F(KyrSmartDuplicatorRecord, DuplicateOrxOperator_CopyRunsToTheSameCopies) {
  Make(configuration_);
  KyrExtOrxReplay* copy = KyrExtOrxReplay::DuplicateOrxOperator(smart_);
  ASSERT_NE(copy, nullptr) << KyrOrxOutput::GetErr().GetText();
  KyrOrxOperator* op = nullptr;
  KyrGeoFactory* factory = nullptr;
  ASSERT_EQ(copy->GetReplayDefinition(op, factory), 0);
  auto* loaded = dynamic_cast<KyrVqSmartBodyDuplicator*>(op);
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(factory, nullptr);
  EXPECT_NE(factory, &factory_);
  auto* lump = dynamic_cast<KyrVqLump*>(factory->FindObjectFromTag(cube_.lump->GetTag()));
  auto* face = dynamic_cast<KyrVqFace*>(factory->FindObjectFromTag(cube_.faces[2]->GetTag()));
  ASSERT_NE(lump, nullptr);
  ASSERT_NE(face, nullptr);
  lump->Completed(1, "Lump::Freeze()", nullptr);
  KyrListPtrKyrBody initial;
  loaded->GetInitialBodies(initial);
  ASSERT_EQ(initial.Size(), 1);
  face->Touch(initial[1]);

  ASSERT_EQ(smart_->Run(), 0);
  KyrOrxOutput out;
  int status = -1;
  EXPECT_EQ(copy->Run(out, status, nullptr, false), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(loaded->GetNbDuplications(), smart_->GetNbDuplications());
  copy->Close();
  copy->Release();
}

// The own section written field by field after the common section of a real duplicator, so
// that the old form, other versions and damaged values can be made.
struct OwnRow {
  const char* name;
  bool newForm = true;
  short version = 1;
  bool writeFlag = true;
  bool flag = false;
  int32_t initialBodies = 1;
  short lyingOn = 1;
  std::vector<uint32_t> filters;
  short filterCount = -1;  // -1: the number of filters
  bool oldLevel = false;   // a configuration below the level that sets the option itself
  // Expectations.
  bool loads = true;
  bool throws = false;
  bool optimized = false;
  int mode = KyrVqduplicateManager::kRelinkLyingOn;
};
void PrintTo(const OwnRow& row, std::ostream* os) { *os << row.name; }

class KyrSmartDuplicatorOwnSection : public KyrSmartDuplicatorRecord,
                                     public ::testing::WithParamInterface<OwnRow> {};

TEST_P(KyrSmartDuplicatorOwnSection, Load_GivesTheRecordedOptionsOrRefuses) {
  const OwnRow& row = GetParam();
  if (row.oldLevel) {
    old_ = new KyrSoftwareConfiguration(KyrOrxVersionLevel_SmartDuplicate_OptimizedInCaseOfNoTouch -
                                        1);
  }
  Make(row.oldLevel ? old_ : configuration_);
  KyrOrxStream out;
  Begin(out);
  smart_->KyrTopOperator::WriteInput(out);
  if (row.newForm) {
    out.WriteLong(-1, "NewOption");
    out.OpenWriteStreamHeader(1);
    out.WriteShort(row.version, "iVersion");
    if (row.writeFlag) out.WriteBoolean(row.flag, "OptimizedInCaseOfNoTouch");
    out.CloseWriteStreamHeader();
  }
  out.WriteLong(row.initialBodies, "InitialBodiesSize");
  out.WriteShort(0, "FullDuplication");
  out.WriteShort(row.lyingOn, "LyingOnDup");
  const short count =
      row.filterCount >= 0 ? row.filterCount : static_cast<short>(row.filters.size());
  out.WriteShort(count, "NumberOfFilters");
  if (!row.filters.empty()) {
    out.GetMathImpl()->WriteULongArray(row.filters.data(), static_cast<int>(row.filters.size()),
                                       "Filters");
  }
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrExtOrxReplay replay;
  KyrOrxOperator* op = nullptr;
  if (!LoadsAsTheRowSays(kId, bytes, replay, row.throws, row.loads,
                         "OrxReplay Load TopSmartBodyDuplicator", op)) {
    if (!row.throws) {
      EXPECT_GT(KyrOrxnullHooks::Count(), 0);
    }
    return;
  }
  auto* loaded = dynamic_cast<KyrVqSmartBodyDuplicator*>(op);
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_EQ(loaded->IsOptimizedInCaseOfNoTouch(), row.optimized);
  EXPECT_EQ(loaded->GetDuplicateLyingOn(), row.mode);
  ASSERT_EQ(loaded->GetNbLogFilters(), static_cast<int>(row.filters.size()));
  for (std::size_t i = 0; i < row.filters.size(); ++i) {
    EXPECT_EQ(loaded->GetLogFilter(static_cast<int>(i)), row.filters[i]);
  }
  Discard(op);
  replay.Close();
}

constexpr KyrTestNamedRow<OwnRow> Row{};

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSmartDuplicatorOwnSection,
    ::testing::Values(
        // The recorded option is applied even where the configuration would set it.
        Row("RecordedOptimizedOff_StaysOff"),
        Row("RecordedOptimizedOn_IsOn", [](OwnRow& r) { r.flag = true, r.optimized = true; }),
        // An even version carries no flag: the option is kept on, and the flag is not read (the
        // next field is a long, which the boolean read would refuse).
        Row("EvenVersion_KeepsOptimizedWithoutReadingTheFlag",
            [](OwnRow& r) {
              r.version = 2, r.writeFlag = false, r.oldLevel = true, r.optimized = true;
            }),
        Row("OldForm_KeepsOptimized",
            [](OwnRow& r) { r.newForm = false, r.oldLevel = true, r.optimized = true; }),
        Row("LyingOn0_NoCopy", [](OwnRow& r) { r.lyingOn = 0, r.mode = 0; }),
        Row("LyingOn1_Transfer",
            [](OwnRow& r) { r.lyingOn = 1, r.mode = KyrVqduplicateManager::kRelinkLyingOn; }),
        Row("LyingOn2_Copy",
            [](OwnRow& r) { r.lyingOn = 2, r.mode = KyrVqduplicateManager::kDuplicateLyingOn; }),
        Row("Filters_AddedInOrder",
            [](OwnRow& r) {
              r.filters = {7, 5, 9};
            }),
        Row("LyingOn3_Refused", [](OwnRow& r) { r.lyingOn = 3, r.loads = false; }),
        Row("LyingOnNegative_Refused", [](OwnRow& r) { r.lyingOn = -1, r.loads = false; }),
        Row("MoreInitialBodiesThanRecorded_Refused",
            [](OwnRow& r) { r.initialBodies = 2, r.loads = false; }),
        Row("NoInitialBody_Refused", [](OwnRow& r) { r.initialBodies = 0, r.loads = false; }),
        Row("FilterCountBeyondTheBytesLeft_StreamError",
            [](OwnRow& r) { r.filterCount = 30000, r.throws = true; }),
        Row("FilterCountWithoutArray_StreamError",
            [](OwnRow& r) { r.filterCount = 1, r.throws = true; })),
    [](const auto& info) { return std::string(info.param.name); });

// The record written for a lying-on mode of each kind reads back as that mode.
TEST_F(KyrSmartDuplicatorRecord, LyingOnModes_RoundTrip) {
  Make(configuration_);
  for (int mode :
       {0, KyrVqduplicateManager::kDuplicateLyingOn, KyrVqduplicateManager::kRelinkLyingOn}) {
    SCOPED_TRACE(mode);
    smart_->SetDuplicateLyingOn(mode);
    KyrOrxStream out;
    Begin(out);
    smart_->WriteInput(out);
    KyrExtOrxReplay replay;
    KyrOrxOperator* op = Load(kId, out.EndWrite(), replay);
    auto* loaded = dynamic_cast<KyrVqSmartBodyDuplicator*>(op);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetDuplicateLyingOn(), mode);
    Discard(op);
    replay.Close();
  }
}

TEST_F(KyrSmartDuplicatorRecord, WithoutResultBody_NothingWritten) {
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, brep_.Body(), nullptr, &journal_);
  const long reports = KyrOrxnullHooks::Count();
  KyrOrxStream out, empty;
  Begin(out);
  Begin(empty);
  smart->WriteInput(out);
  EXPECT_EQ(out.EndWrite(), empty.EndWrite());
  EXPECT_GT(KyrOrxnullHooks::Count(), reports);
  smart->Release();
}

}  // namespace
