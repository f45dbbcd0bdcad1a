#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrReplayTargetFixture.h"
#include "KyrReplayTestOperator.h"
#include "KyrTestBrep.h"

namespace {

// An entry point that bears a loader's plain name but not a loader's signature: the replay must
// never call it.
int UntypedEntryPoint(int value) { return value; }
const bool kUntypedEntryPointRegistered = [] {
  KyrOrxFunctionRegistry::Register("KyrTopologicalObjects", "KyrLoadUntypedEntryPoint",
                                   reinterpret_cast<void*>(&UntypedEntryPoint));
  return true;
}();

class KyrExtOrxReplayRecordFixture : public KyrReplayTargetFixture {
 protected:
  // The record of a recorded test operator, written by the replay.
  std::vector<uint8_t> RecordOfTestOperator() {
    auto* op = new KyrRecordedTestOperator(&factory_, KyrTopData(configuration_));
    auto* replay = new KyrExtOrxReplay();
    KyrOrxStream out;
    out.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
    EXPECT_EQ(replay->WriteOperator(out, op), 0);
    EXPECT_EQ(op->writes, 1);
    replay->Release();
    op->Release();
    return out.EndWrite();
  }

  // Loads `bytes` as a record file is loaded: null when the stream or the record is refused.
  static KyrExtOrxReplay* Load(const std::vector<uint8_t>& bytes) {
    KyrOrxStream in;
    try {
      in.BeginRead(bytes);
    } catch (const KyrError&) {
      return nullptr;
    }
    return KyrExtOrxReplay::KyrLoadOrxReplay(in, nullptr);
  }

};

TEST_F(KyrExtOrxReplayRecordFixture, RecordWrittenByTheReplay_IsLoadedBackThroughItsLoader) {
  const std::vector<uint8_t> bytes = RecordOfTestOperator();
  KyrExtOrxReplay* replay = Load(bytes);
  ASSERT_NE(replay, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_EQ(KyrReplayTestTarget::loads, 1);
  EXPECT_STREQ(replay->GetOperatorString(), "TestOperator");
  KyrOrxOperator* op = nullptr;
  KyrGeoFactory* factory = nullptr;
  EXPECT_EQ(replay->GetReplayDefinition(op, factory), 0);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(factory, &factory_);
  auto* loaded = dynamic_cast<KyrRecordedTestOperator*>(op);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->marker, KyrRecordedTestOperator::kMarker);
  EXPECT_EQ(replay->IsTopological(), loaded);
  EXPECT_EQ(replay->GetRefCount(), 1u);
  replay->Close();
  replay->Release();
}

TEST_F(KyrExtOrxReplayRecordFixture, OperatorsThatCannotBeRecorded_WriteNothing) {
  KyrExtOrxReplay replay;
  KyrOrxOperator noIdentifier;
  KyrOrxOperator tooLong(std::string(KyrExtOrxReplay::kMaxIdentifierLength + 1, 'x').c_str());
  KyrOrxOperator* rows[] = {nullptr, &noIdentifier, &tooLong};
  for (KyrOrxOperator* op : rows) {
    KyrOrxStream out;
    out.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
    const std::size_t before = out.GetImpl()->GetBytes().size();
    EXPECT_TRUE(KyrExtOrxReplay::Failed(replay.WriteOperator(out, op)));
    EXPECT_EQ(out.GetImpl()->GetBytes().size(), before);
  }
  KyrOrxOperator plain(kKyrPlainTestOperatorId);
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
  EXPECT_TRUE(KyrExtOrxReplay::Failed(replay.WriteOperator(out, &plain)))
      << "a platform operator has no topological record";
}

// A record is outside input: each damaged form is refused with a reason on the error output,
// and nothing of it is called but a registered loader.
struct DamagedRow {
  const char* name;
  std::string identifier;
  bool withMarker;
  int32_t marker;
  int32_t length;
  short headerVersion;
};
void PrintTo(const DamagedRow& row, std::ostream* os) { *os << row.name; }

class KyrExtOrxReplayDamagedRecord : public KyrExtOrxReplayRecordFixture,
                                     public ::testing::WithParamInterface<DamagedRow> {};

TEST_P(KyrExtOrxReplayDamagedRecord, Load_RefusesWithAReason) {
  const DamagedRow& row = GetParam();
  const std::vector<uint8_t> bytes = KyrReplayTestRecord(
      row.identifier, row.withMarker ? &row.marker : nullptr, row.length, row.headerVersion);
  KyrExtOrxReplay* replay = Load(bytes);
  EXPECT_EQ(replay, nullptr);
  if (replay) replay->Release();
  EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("OrxReplay"), std::string::npos)
      << KyrOrxOutput::GetErr().GetText();
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrExtOrxReplayDamagedRecord,
    ::testing::Values(
        DamagedRow{"EmptyIdentifier", "", true, KyrRecordedTestOperator::kMarker,
                   kKyrReplayOwnLength, 1},
        DamagedRow{"LengthBeyondTheLimit", "TestOperator", true, KyrRecordedTestOperator::kMarker,
                   256, 1},
        DamagedRow{"LengthBeyondTheBytes", "TestOperator", true, KyrRecordedTestOperator::kMarker,
                   100, 1},
        DamagedRow{"NegativeLength", "TestOperator", true, KyrRecordedTestOperator::kMarker, -5, 1},
        DamagedRow{"ZeroInIdentifier", std::string("Test\0Operator", 13), true,
                   KyrRecordedTestOperator::kMarker, kKyrReplayOwnLength, 1},
        DamagedRow{"UnknownHeaderVersion", "TestOperator", true, KyrRecordedTestOperator::kMarker,
                   kKyrReplayOwnLength, 2},
        DamagedRow{"NoLoaderRegistered", "NoSuchOperator", true, KyrRecordedTestOperator::kMarker,
                   kKyrReplayOwnLength, 1},
        DamagedRow{"EntryPointOfAnotherSignature", "UntypedEntryPoint", true,
                   KyrRecordedTestOperator::kMarker, kKyrReplayOwnLength, 1},
        DamagedRow{"LoaderRefusesItsRecord", "TestOperator", true, 7, kKyrReplayOwnLength, 1},
        DamagedRow{"OperatorRecordMissing", "TestOperator", false, 0, kKyrReplayOwnLength, 1}),
    [](const ::testing::TestParamInfo<DamagedRow>& info) { return std::string(info.param.name); });

// Every truncation and every flipped byte of a valid record ends in a replay or in a refusal,
// never in an error that escapes or a crash (run it under the sanitizer configuration).
TEST_F(KyrExtOrxReplayRecordFixture, MutatedRecords_AreLoadedOrRefusedNeverCrash) {
  const std::vector<uint8_t> bytes = RecordOfTestOperator();
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    KyrExtOrxReplay* replay = nullptr;
    EXPECT_NO_THROW(replay = Load(cut)) << "cut at " << size;
    EXPECT_EQ(replay, nullptr) << "cut at " << size;
    if (replay) replay->Release();
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (uint8_t mask : {0x01, 0x80, 0xFF}) {
      std::vector<uint8_t> mutated = bytes;
      mutated[at] ^= mask;
      KyrExtOrxReplay* replay = nullptr;
      EXPECT_NO_THROW(replay = Load(mutated)) << "byte " << at << " mask " << int(mask);
      if (replay) {
        KyrOrxOperator* op = nullptr;
        KyrGeoFactory* factory = nullptr;
        EXPECT_EQ(replay->GetReplayDefinition(op, factory), 0) << "byte " << at;
        replay->Release();
      }
    }
  }
}

}  // namespace
