#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrReplayTargetFixture.h"
#include "KyrReplayTestOperator.h"
#include "KyrTestBrep.h"
#include "KyrTopCheckJournalType.h"

namespace {

class KyrDuplicateOrxOperatorFixture : public KyrReplayTargetFixture {};

// The copy goes through the operator's own record: written into memory, read back by its loader;
// it is a distinct operator that runs by itself.
TEST_F(KyrDuplicateOrxOperatorFixture, Duplicate_IsANewOperatorLoadedFromItsRecord) {
  auto* original = new KyrRecordedTestOperator(&factory_, KyrTopData(configuration_));
  KyrExtOrxReplay* copy = KyrExtOrxReplay::DuplicateOrxOperator(original);
  ASSERT_NE(copy, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_EQ(original->writes, 1);
  EXPECT_EQ(KyrReplayTestTarget::loads, 1);
  KyrOrxOperator* op = nullptr;
  KyrGeoFactory* factory = nullptr;
  ASSERT_EQ(copy->GetReplayDefinition(op, factory), 0);
  ASSERT_NE(op, nullptr);
  EXPECT_NE(op, original);
  EXPECT_EQ(factory, &factory_);
  EXPECT_STREQ(op->GetOperatorId(), "TestOperator");
  EXPECT_EQ(dynamic_cast<KyrRecordedTestOperator*>(op)->marker, KyrRecordedTestOperator::kMarker);

  KyrOrxOutput out;
  int status = -1;
  EXPECT_EQ(copy->Run(out, status, nullptr, false), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(copy->GetRunCount(), 1);
  EXPECT_EQ(copy->IsTopological()->GetResult(), built_.BodyItf());
  EXPECT_EQ(original->Ext()->runs, 0) << "running the copy leaves the original alone";
  EXPECT_FALSE(copy->GetReplaying()) << "the replaying mark lasts for the run only";
  copy->Close();
  copy->Release();
  original->Release();
}

TEST_F(KyrDuplicateOrxOperatorFixture, OperatorsWithoutRecordOrLoader_AreNotDuplicated) {
  EXPECT_EQ(KyrExtOrxReplay::DuplicateOrxOperator(nullptr), nullptr);
  KyrOrxOperator plain(kKyrPlainTestOperatorId);
  EXPECT_EQ(KyrExtOrxReplay::DuplicateOrxOperator(&plain), nullptr);
  EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("cannot be recorded"), std::string::npos);

  // A recorded operator whose loader refuses what it wrote.
  auto* op = new KyrRecordedTestOperator(&factory_, KyrTopData(configuration_));
  op->marker = 3;
  EXPECT_EQ(KyrExtOrxReplay::DuplicateOrxOperator(op), nullptr);
  EXPECT_EQ(KyrReplayTestTarget::loads, 1);
  op->Release();
}

// A loader of the test operator that reads the library's common record: the copy gets the
// inputs read back from the record, in the factory made for the copy's replay.
KyrOrxOperator* LoadTestOperatorFromCommonRecord(KyrOrxStream& stream) {
  ++KyrReplayTestTarget::loads;
  KyrGeoFactory* factory = nullptr;
  KyrTopData data;
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_On;
  KyrListPtrKyrIOrxObject copied;
  KyrListPtrKyrIOrxObject notCopied;
  KyrBody* output = nullptr;
  KyrTopOperator::LoadInOutput(stream, factory, data, mode, copied, notCopied, output, nullptr,
                               nullptr, nullptr);
  if (!factory) return nullptr;
  auto* op = new KyrTestOperator(factory, data, mode);
  op->DefineInputAndOutputObjects(copied, notCopied, output, nullptr);
  return op;
}

TEST_F(KyrDuplicateOrxOperatorFixture, DuplicateThroughTheCommonRecord_CopiesTheInputs) {
  KyrOrxReplayLoaders::Register("KyrTopologicalObjects", "TestOperator",
                                &LoadTestOperatorFromCommonRecord);
  KyrTestBrep input(factory_);
  auto* original = new KyrTestOperator(&factory_, KyrTopData(configuration_));
  original->declared = {{input.BodyItf(), KyrTopCheckJournalType_CopyMode}};
  KyrExtOrxReplay* copy = KyrExtOrxReplay::DuplicateOrxOperator(original);
  ASSERT_NE(copy, nullptr) << KyrOrxOutput::GetErr().GetText();
  EXPECT_EQ(KyrReplayTestTarget::loads, 1);
  KyrOrxOperator* op = nullptr;
  KyrGeoFactory* factory = nullptr;
  ASSERT_EQ(copy->GetReplayDefinition(op, factory), 0);
  ASSERT_NE(op, nullptr);
  EXPECT_NE(factory, &factory_) << "the copy's inputs live in the factory of its replay";
  EXPECT_TRUE(copy->IsFactoryMadeForReplay());
  KyrListPtrKyrBody inputs;
  op->IsTopological()->GetInputBodies(inputs);
  ASSERT_EQ(inputs.Size(), 1);
  EXPECT_NE(inputs[1], input.BodyItf());
  EXPECT_EQ(inputs[1]->GetBoundImplementation()->GetFactory(), factory);
  copy->Release();
  original->Release();
}

// A record of the common section is outside input as well: every truncation and flipped byte
// ends in a loaded copy or a refusal (run it under the sanitizer configuration).
TEST_F(KyrDuplicateOrxOperatorFixture, MutatedCommonRecord_IsLoadedOrRefusedNeverCrash) {
  KyrOrxReplayLoaders::Register("KyrTopologicalObjects", "TestOperator",
                                &LoadTestOperatorFromCommonRecord);
  KyrTestBrep input(factory_);
  auto* original = new KyrTestOperator(&factory_, KyrTopData(configuration_));
  original->declared = {{input.BodyItf(), KyrTopCheckJournalType_CopyMode}};
  KyrExtOrxReplay writer;
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
  ASSERT_EQ(writer.WriteOperator(out, original), 0);
  const std::vector<uint8_t> bytes = out.EndWrite();
  original->Release();
  auto load = [](const std::vector<uint8_t>& record) {
    KyrOrxStream in;
    try {
      in.BeginRead(record);
    } catch (const KyrError&) {
      return;
    }
    if (KyrExtOrxReplay* replay = KyrExtOrxReplay::KyrLoadOrxReplay(in, nullptr)) replay->Release();
  };
  for (std::size_t size = 0; size < bytes.size(); size += 3) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_NO_THROW(load(cut)) << "cut at " << size;
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::vector<uint8_t> mutated = bytes;
    mutated[at] ^= 0xFF;
    EXPECT_NO_THROW(load(mutated)) << "byte " << at;
  }
}

}  // namespace
