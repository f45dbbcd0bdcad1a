// The record of the topological data: the configuration level and the journal tree come back
// (nested journals, inactive elements, information numbers, the internal journal), objects are
// found again by tag, objects outside the factory come back as nothing, and damaged blocks are
// stream errors.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"

namespace {

class KyrTopDataStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i)
      objects_.push_back(factory_.CreateCartesianPoint(KyrMathPoint(i, 0, 0))->GetInterface());
  }
  void TearDown() override { configuration_->Release(); }
  KyrListPtrKyrIOrxObject L(std::initializer_list<int> indices) const {
    KyrListPtrKyrIOrxObject list;
    for (int i : indices) list.Append(objects_[i]);
    return list;
  }
  std::vector<uint8_t> Write(const KyrTopData& data, KyrGeoFactory* factory) {
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    data.Stream(factory, out);
    out.WriteLong(77, "after");
    return out.GetImpl()->TakeBytes();
  }
  static std::string DumpOf(const KyrOrxJournalList& journal) {
    KyrOrxOutput out;
    journal.Dump(out);
    return out.GetText();
  }

  KyrGeoFactory factory_;
  std::vector<KyrIOrxObject*> objects_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration(1234);
};

TEST_F(KyrTopDataStreamTest, JournalTree_ComesBackWithLevelObjectsAndMarks) {
  KyrOrxJournalList journal(configuration_);
  journal.SetKind(KyrOrxJournalList::kCells);
  journal.ReportCreation(L({0, 1}), objects_[2]);
  auto* info = new KyrOrxJournalInfo(42);
  journal.ReportUnspecModify(L({0}), L({3}), info);
  info->Release();
  auto* nested = new KyrOrxJournalList(configuration_);
  nested->ReportDeletion(L({1}));
  nested->ReportKeeping(objects_[3])->SetActiveMode(0);
  journal.InsertJournal(nested);
  journal.ReportInternal(KyrOrxJournal::Subdivision, L({2}), L({0, 1}));
  KyrTopData data(configuration_, &journal);

  KyrOrxStream in;
  const std::vector<uint8_t> bytes = Write(data, &factory_);
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrTopData read;
  read.UnStream(&factory_, in, 1);
  int32_t after = 0;
  in.ReadLong(after, "after");
  EXPECT_EQ(after, 77);

  ASSERT_NE(read.GetSoftwareConfiguration(), nullptr);
  EXPECT_EQ(read.GetSoftwareConfiguration()->GetGeneralLevel(), 1234);
  ASSERT_NE(read.GetJournal(), nullptr);
  KyrOrxJournalList* back = read.GetJournal();
  EXPECT_EQ(DumpOf(*back), DumpOf(journal));
  EXPECT_EQ(back->GetKind(), KyrOrxJournalList::kCells);
  EXPECT_EQ(back->GetConfiguration(), read.GetSoftwareConfiguration());
  KyrOrxJournalItem* modification = back->Next(back->Next())->CastToReportItem();
  ASSERT_NE(modification, nullptr);
  ASSERT_NE(modification->GetAssociatedInfo(), nullptr);
  EXPECT_EQ(modification->GetAssociatedInfo()->GetNumber(), 42);
  EXPECT_EQ(modification->GetFirstObjs()[1], objects_[0]);
  KyrOrxJournalList* nestedBack = back->Last()->CastToReportList();
  ASSERT_NE(nestedBack, nullptr);
  EXPECT_TRUE(nestedBack->Next()->IsActive());
  EXPECT_FALSE(nestedBack->Last()->IsActive());
  ASSERT_NE(back->GetInternalJournal(), nullptr);
  EXPECT_EQ(DumpOf(*back->GetInternalJournal()), DumpOf(*journal.GetInternalJournal()));
  delete back;
}

TEST_F(KyrTopDataStreamTest, NoConfigurationNoJournal_ReadsBackEmpty) {
  KyrTopData data;
  const std::vector<uint8_t> bytes = Write(data, &factory_);
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrTopData read(configuration_);
  read.UnStream(&factory_, in, 1);
  EXPECT_EQ(read.GetSoftwareConfiguration(), nullptr);
  EXPECT_EQ(read.GetJournal(), nullptr);
}

TEST_F(KyrTopDataStreamTest, ObjectOfAnotherFactory_WrittenAsNothing) {
  KyrGeoFactory other;
  KyrIOrxObject* stranger = other.CreateCartesianPoint(KyrMathPoint(9, 9, 9))->GetInterface();
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject firsts = L({0});
  firsts.Append(stranger);
  journal.ReportDeletion(firsts);
  KyrTopData data(configuration_, &journal);
  const std::vector<uint8_t> bytes = Write(data, &factory_);
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrTopData read;
  read.UnStream(&factory_, in, 1);
  ASSERT_NE(read.GetJournal(), nullptr);
  const KyrListPtrKyrIOrxObject& deleted =
      read.GetJournal()->Next()->CastToReportItem()->GetFirstObjs();
  ASSERT_EQ(deleted.Size(), 1);
  EXPECT_EQ(deleted[1], objects_[0]);
  delete read.GetJournal();
}

// Hand-written blocks: each damage is a stream error and nothing is kept.
struct DamagedBlock {
  const char* name;
  int version;
  int32_t elementCount;
  int32_t objectCount;
  int expectedError;
};

void PrintTo(const DamagedBlock& block, std::ostream* os) { *os << block.name; }

class KyrTopDataDamagedBlocks : public ::testing::TestWithParam<DamagedBlock> {};

TEST_P(KyrTopDataDamagedBlocks, Read_StreamErrorAndNothingKept) {
  const DamagedBlock& block = GetParam();
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.OpenWriteStreamHeader(block.version);
  out.WriteBoolean(false, "");
  out.WriteBoolean(true, "");
  out.WriteLong(0, "Kind");
  out.WriteLong(block.elementCount, "NbElements");
  out.WriteUChar(0, "ElementKind");
  out.WriteBoolean(true, "Active");
  out.WriteLong(26, "Type");
  out.WriteLong(block.objectCount, "NbFirsts");
  out.WriteULong(1, "Tag");
  out.WriteLong(0, "NbLasts");
  out.WriteBoolean(false, "InfoPresent");
  out.WriteBoolean(false, "InternalJournalPresent");
  out.CloseWriteStreamHeader();
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrGeoFactory factory;
  KyrTopData read;
  try {
    read.UnStream(&factory, in, 1);
    ADD_FAILURE() << "no error";
  } catch (const KyrOrxStreamError& error) {
    EXPECT_EQ(error.GetNumber(), block.expectedError);
  }
  EXPECT_EQ(read.GetJournal(), nullptr);
}

const DamagedBlock kDamagedBlocks[] = {
    {"UnknownVersion", 2, 1, 1, KyrOrxStreamError::kBadHeader},
    {"NegativeElementCount", 1, -1, 1, KyrOrxStreamError::kCountOutOfRange},
    {"ElementCountBeyondBytes", 1, 1000000, 1, KyrOrxStreamError::kCountOutOfRange},
    {"ObjectCountBeyondBytes", 1, 1, 50, KyrOrxStreamError::kCountOutOfRange},
    {"NegativeObjectCount", 1, 1, -3, KyrOrxStreamError::kCountOutOfRange},
};

INSTANTIATE_TEST_SUITE_P(Cases, KyrTopDataDamagedBlocks, ::testing::ValuesIn(kDamagedBlocks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
