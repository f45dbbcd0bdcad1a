// The replay record of the cells-based cell-manifolds manager: its loader reads the whole
// record of version 1 and rebuilds nothing; any other version is reported.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrGMLivePatternUtilities.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrMathPoint.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentCellsBasedCellManifoldsManager.h"
#include "KyrPersistentTestFixture.h"
#include "KyrSoftwareConfiguration.h"

namespace {

class KyrPersistentCellsBasedManagerRecordTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    infra_ = new KyrPersistentCellInfra(geoFactory_, configuration_, nullptr);
    input_ = infra_->AppendInputBody(a_.BodyItf(), informer_, true);
    inputs_.Append(input_);
  }
  void TearDown() override {
    delete infra_;
    KyrPersistentTest::TearDown();
  }
  // The record of the manager's operator, with the version `version` in its section (the common
  // record and the section header as the manager writes them), then a tail short.
  std::vector<uint8_t> Record(short version) {
    KyrPersistentCellsBasedCellManifoldsManager manager(
        *infra_, inputs_, *input_, infra_->GetPersistentCellsJournal(), nullptr);
    auto* op = dynamic_cast<KyrPersistentCellsBasedCellManifoldsManagerOpe*>(manager.GetOperator());
    EXPECT_NE(op, nullptr);
    KyrPersistentCellsBasedCellManifoldsManagerImpl* impl = op ? op->GetPersistentImpl() : nullptr;
    EXPECT_NE(impl, nullptr);
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    if (impl) {
      if (version == 1) {
        impl->WriteInput(out);
      } else {
        impl->KyrExtTopOperator::WriteInput(out);
        out.OpenWriteStreamHeader(1);
        out.WriteShort(version, "iVersion");
        out.CloseWriteStreamHeader();
      }
    }
    out.WriteShort(77, "Tail");
    return out.EndWrite();
  }

  KyrTestBrep a_{geoFactory_};
  KyrGMLivePersistentCellInformer informer_;
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrPersistentBody* input_ = nullptr;
  KyrListPtrKyrPersistentBody inputs_;
};

TEST_F(KyrPersistentCellsBasedManagerRecordTest, Loader_NullForEveryVersionOnlyOtherOnesReported) {
  const struct {
    short version;
    long reports;
  } rows[] = {{1, 0}, {2, 1}, {0, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.version);
    const std::vector<uint8_t> bytes = Record(row.version);
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(KyrLoadPersistentCellsBasedCellManifoldsManagerOperator(in), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.reports);
    KyrOrxnullHooks::Reset();
    if (row.version == 1) {
      short tail = 0;
      in.ReadShort(tail, "Tail");
      EXPECT_EQ(tail, 77) << "the whole section is read, the manager's fields included";
    }
  }
}

// The loader starts the debug tags again from 0 before it reads the record, whatever the tags
// given before it.
TEST_F(KyrPersistentCellsBasedManagerRecordTest, Loader_DebugTagsStartAgainFromZero) {
  const std::vector<uint8_t> bytes = Record(1);
  for (int given : {0, 3}) {
    SCOPED_TRACE(given);
    KyrGMLivePatternUtilities::InitDebugTagCounter();
    for (int i = 0; i < given; ++i) KyrGMLivePatternUtilities::GenerateDebugTag();
    KyrOrxStream in;
    in.BeginRead(bytes);
    EXPECT_EQ(KyrLoadPersistentCellsBasedCellManifoldsManagerOperator(in), nullptr);
    EXPECT_EQ(KyrGMLivePatternUtilities::GenerateDebugTag(), 0);
    EXPECT_EQ(KyrGMLivePatternUtilities::GenerateDebugTag(), 1);
  }
}

}  // namespace
