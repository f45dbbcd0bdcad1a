// Cell-tracking data of a replay: reading back the record, the dump, common cells, and the
// comparison of recorded with replayed data through the mapping of the result bodies.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTrackingData.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrMathStream.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayCellMapping.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (value) ::setenv(name, value, 1);
    KyrReadOnceHooks::ForgetAll();
  }
  ~ScopedEnv() {
    ::unsetenv(name_);
    KyrReadOnceHooks::ForgetAll();
  }

 private:
  const char* name_;
};

// A mapping that pairs cells through a table (a cell not in it maps onto itself).
class TableMapping : public KyrOrxReplayCellMapping {
 public:
  TableMapping(KyrBody* reference, KyrBody* result) : reference_(reference), result_(result) {}
  void GetBodies(KyrBody*& reference, KyrBody*& result) const override {
    reference = reference_;
    result = result_;
  }
  void GetResultCells(KyrCell* cell, int, KyrListPtrKyrCell& cells) const override {
    auto it = pairs_.find(cell);
    cells.Append(it == pairs_.end() ? cell : it->second);
  }
  void Pair(KyrCell* reference, KyrCell* result) { pairs_[reference] = result; }

 private:
  KyrBody* reference_;
  KyrBody* result_;
  std::map<KyrCell*, KyrCell*> pairs_;
};

KyrListPtrKyrCell List(std::initializer_list<KyrCell*> cells) {
  KyrListPtrKyrCell list;
  for (KyrCell* cell : cells) list.Append(cell);
  return list;
}

// An input box and a result box whose cells correspond one to one in their listing order; every
// cell and body carries a distinct persistent tag.
class KyrCellTrackingDataCompareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    input_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    result_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    int tag = 1000;
    input_.Body()->SetPersistentTag(1);
    result_.Body()->SetPersistentTag(2);
    for (KyrTestBrep* brep : {&input_, &result_}) {
      KyrListPtrKyrCell cells;
      brep->BodyItf()->GetAllCells(cells, -1);
      for (KyrCell* cell : cells) {
        if (cell->GetImpl()->IsATypeOf(0x8013005)) continue;  // volumes are not tracked
        cell->GetImpl()->SetPersistentTag(++tag);
        (brep == &input_ ? inputCells_ : resultCells_).push_back(cell);
      }
    }
    ASSERT_EQ(inputCells_.size(), 26u);
    ASSERT_EQ(resultCells_.size(), 26u);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrBody* In() const { return input_.BodyItf(); }
  KyrBody* Out() const { return result_.BodyItf(); }

  // Images (input cell to its result cell) and sources (result cell to its input cell).
  void Fill(KyrCellTrackingData& data) const {
    for (size_t i = 0; i < inputCells_.size(); ++i) {
      data.AddTrackingData(inputCells_[i], In(), Out(), List({resultCells_[i]}), 1);
      data.AddTrackingData(resultCells_[i], Out(), In(), List({inputCells_[i]}), 0);
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep input_{factory_};
  KyrTestBrep result_{factory_};
  std::vector<KyrCell*> inputCells_;
  std::vector<KyrCell*> resultCells_;
};

// Records: an empty list adds none; the same (cell, from, to, kind) twice keeps the first; two
// records that differ only in their kind are both kept.
TEST_F(KyrCellTrackingDataCompareTest, AddTrackingData_EmptyListsDuplicatesAndKinds) {
  KyrCellTrackingData data;
  data.AddTrackingData(inputCells_[0], In(), Out(), KyrListPtrKyrCell(), 1);
  EXPECT_EQ(data.GetRecordCount(), 0);
  data.AddTrackingData(inputCells_[0], In(), Out(), List({resultCells_[0]}), 1);
  const CellTrackingDataInOut* first = data.GetRecord(0);  // records count from 0
  data.AddTrackingData(inputCells_[0], In(), Out(), List({resultCells_[0]}), 1);
  ASSERT_EQ(data.GetRecordCount(), 1);
  EXPECT_EQ(data.GetRecord(0), first);
  data.AddTrackingData(inputCells_[0], In(), Out(), List({resultCells_[0]}), 0);
  ASSERT_EQ(data.GetRecordCount(), 2);
  EXPECT_EQ(data.GetRecord(0)->kind, 1);
  EXPECT_EQ(data.GetRecord(1)->kind, 0);
}

// Through an identity mapping, every reference record is exact in every validation mode, and
// the result data are consumed.
TEST_F(KyrCellTrackingDataCompareTest, IdentityMapping_ExactInEveryMode) {
  ScopedEnv debug("KyrOrxDebugAvailable", "1");
  for (const char* mode : {"0", "1", "2"}) {
    SCOPED_TRACE(mode);
    ScopedEnv validation("KyrOrxCellTrackerCTDMappingValidation", mode);
    KyrCellTrackingData reference, result;
    Fill(reference);
    Fill(result);
    TableMapping identity(Out(), Out());
    EXPECT_TRUE(KyrCellTrackingData::CompareWithResult(&identity, &reference, &result));
    EXPECT_EQ(result.GetRecordCount(), 0);
    EXPECT_EQ(reference.GetRecordCount(), 52);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A replayed result whose cells are other objects than the recorded ones maps through the
// pairs of the mapping: image cells and source tracked cells are translated.
TEST_F(KyrCellTrackingDataCompareTest, RecordsOfAnotherResultBody_MatchThroughTheMapping) {
  KyrTestBrep replayed(factory_);
  replayed.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  replayed.Body()->SetPersistentTag(3);
  KyrListPtrKyrCell cells;
  replayed.BodyItf()->GetAllCells(cells, -1);
  std::vector<KyrCell*> replayedCells;
  int tag = 5000;
  for (KyrCell* cell : cells) {
    if (cell->GetImpl()->IsATypeOf(0x8013005)) continue;
    cell->GetImpl()->SetPersistentTag(++tag);
    replayedCells.push_back(cell);
  }
  TableMapping mapping(Out(), replayed.BodyItf());
  KyrCellTrackingData reference, result;
  Fill(reference);
  for (size_t i = 0; i < inputCells_.size(); ++i) {
    mapping.Pair(resultCells_[i], replayedCells[i]);
    result.AddTrackingData(inputCells_[i], In(), replayed.BodyItf(), List({replayedCells[i]}), 1);
    result.AddTrackingData(replayedCells[i], replayed.BodyItf(), In(), List({inputCells_[i]}), 0);
  }
  EXPECT_TRUE(KyrCellTrackingData::CompareWithResult(&mapping, &reference, &result));
  EXPECT_EQ(result.GetRecordCount(), 0);

  // Two replayed cells swapped: both records found, neither exact.
  KyrCellTrackingData swapped;
  for (size_t i = 0; i < inputCells_.size(); ++i) {
    const size_t j = i < 2 ? 1 - i : i;
    swapped.AddTrackingData(inputCells_[i], In(), replayed.BodyItf(), List({replayedCells[j]}), 1);
    swapped.AddTrackingData(replayedCells[i], replayed.BodyItf(), In(), List({inputCells_[i]}), 0);
  }
  KyrCellTrackingData again;
  Fill(again);
  EXPECT_FALSE(KyrCellTrackingData::CompareWithResult(&mapping, &again, &swapped));
}

// One image record more in the result: sizes differ, the extra record stays unmatched, and the
// statistics line says so.
TEST_F(KyrCellTrackingDataCompareTest, OneExtraImageRecord_FailsAndIsReported) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("trackdata_ctd_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ScopedEnv debug("KyrOrxDebugAvailable", "1");
  ScopedEnv tmp("Zub_Nox_TMP", dir.c_str());
  ScopedEnv stats("KyrOrxCellTrackerReportCTDMappingStats", "1");
  KyrOrxIsUnderNox::SetNames("Fw", "Nox", "Scenario1");
  KyrCellTrackingData reference;
  Fill(reference);
  KyrCellTrackingData extra;
  Fill(extra);
  extra.AddTrackingData(resultCells_[0], In(), Out(), List({resultCells_[1]}), 1);
  TableMapping identity(Out(), Out());
  EXPECT_FALSE(KyrCellTrackingData::CompareWithResult(&identity, &reference, &extra));
  EXPECT_EQ(extra.GetRecordCount(), 1);
  KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);

  std::ifstream file(dir / "Bilan_MappingCTD.CSV");
  std::string header, line;
  std::getline(file, header);
  std::getline(file, line);
  EXPECT_EQ(header.rfind("Scenario_Name,IsMappingOK,IsImageMappingOK,", 0), 0u);
  // Sizes differ, image mapping KO, source mapping OK; 26 reference images, 26 reference
  // sources, 27 result images, 26 result sources, 26 mapped of each kind.
  EXPECT_EQ(line, "Scenario1,0,0,1,26,26,27,26,26,26,26,26,26,26,1,0,");
  std::filesystem::remove_all(dir);
}

// Modes 1 and 2 accept a result whose records of their kind all map even when the counts of
// the whole data differ; mode 0 does not.
TEST_F(KyrCellTrackingDataCompareTest, ValidationModes_JudgeTheirOwnKind) {
  ScopedEnv debug("KyrOrxDebugAvailable", "1");
  struct Row {
    const char* mode;
    bool expected;
  };
  // The result lacks one source record: its sources are not all mapped, its images are.
  for (const Row& row : {Row{"0", false}, Row{"1", false}, Row{"2", true}}) {
    SCOPED_TRACE(row.mode);
    ScopedEnv validation("KyrOrxCellTrackerCTDMappingValidation", row.mode);
    KyrCellTrackingData reference, result;
    Fill(reference);
    for (size_t i = 0; i < inputCells_.size(); ++i) {
      result.AddTrackingData(inputCells_[i], In(), Out(), List({resultCells_[i]}), 1);
      if (i > 0) result.AddTrackingData(resultCells_[i], Out(), In(), List({inputCells_[i]}), 0);
    }
    TableMapping identity(Out(), Out());
    EXPECT_EQ(KyrCellTrackingData::CompareWithResult(&identity, &reference, &result), row.expected);
  }
}

// Equal record counts with no record matched fail mode 0.
TEST_F(KyrCellTrackingDataCompareTest, EqualCountsWithoutAnyMatch_Fail) {
  KyrCellTrackingData reference, result;
  reference.AddTrackingData(inputCells_[0], In(), Out(), List({resultCells_[0]}), 1);
  result.AddTrackingData(inputCells_[1], In(), Out(), List({resultCells_[1]}), 1);
  TableMapping identity(Out(), Out());
  EXPECT_FALSE(KyrCellTrackingData::CompareWithResult(&identity, &reference, &result));
}

// Different multi-dimension flags fail at once: nothing is consumed, no report line.
TEST_F(KyrCellTrackingDataCompareTest, DifferentMultiDimensionFlags_FailAtOnce) {
  KyrCellTrackingData reference, result;
  Fill(reference);
  Fill(result);
  result.SetMultiDimensionTrack(1);
  TableMapping identity(Out(), Out());
  EXPECT_FALSE(KyrCellTrackingData::CompareWithResult(&identity, &reference, &result));
  EXPECT_EQ(result.GetRecordCount(), 52);
}

// Null arguments and a mapping without bodies are null reports and false.
TEST_F(KyrCellTrackingDataCompareTest, MissingArguments_NullReportAndFalse) {
  KyrCellTrackingData reference, result;
  TableMapping identity(Out(), Out());
  TableMapping bodiless(nullptr, Out());
  EXPECT_FALSE(KyrCellTrackingData::CompareWithResult(nullptr, &reference, &result));
  EXPECT_FALSE(KyrCellTrackingData::CompareWithResult(&identity, nullptr, &result));
  EXPECT_FALSE(KyrCellTrackingData::CompareWithResult(&bodiless, &reference, &result));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
}

// A source record whose result lists fewer cells is partial when the translated sources are two
// faces sharing exactly the one edge the result lists.
TEST_F(KyrCellTrackingDataCompareTest, RedundantSources_CountAsPartial) {
  ScopedEnv debug("KyrOrxDebugAvailable", "1");
  ScopedEnv validation("KyrOrxCellTrackerCTDMappingValidation", "1");
  KyrListPtrKyrCell faces;
  In()->GetAllCells(faces, 2);
  KyrListPtrKyrCell common;
  ASSERT_EQ(KyrCellTrackingData::GetCommonCells(List({faces[1], faces[3]}), 1, common), 0);
  ASSERT_EQ(common.Size(), 1);
  KyrCellTrackingData reference, result;
  reference.AddTrackingData(resultCells_[0], Out(), In(), List({faces[1], faces[3]}), 0);
  result.AddTrackingData(resultCells_[0], Out(), In(), List({faces[1]}), 0);
  TableMapping identity(Out(), Out());
  // Partial: the intersect count reaches the reference count.
  EXPECT_TRUE(KyrCellTrackingData::CompareWithResult(&identity, &reference, &result));
}

// An image record whose result lists one cell more than the reference is neither exact nor
// partial, but its examined cell is mapped: it counts as intersecting, which is what verdict
// mode 2 asks of every image record. The result's extra source record makes the counts differ,
// so mode 0 fails, and mode 1 finds its one source record unmapped.
TEST_F(KyrCellTrackingDataCompareTest, ImageWithOneMoreResultCell_IntersectsForModeTwo) {
  ScopedEnv debug("KyrOrxDebugAvailable", "1");
  struct Row {
    const char* mode;
    bool expected;
  };
  for (const Row& row : {Row{"0", false}, Row{"1", false}, Row{"2", true}}) {
    SCOPED_TRACE(row.mode);
    ScopedEnv validation("KyrOrxCellTrackerCTDMappingValidation", row.mode);
    KyrCellTrackingData reference, result;
    reference.AddTrackingData(inputCells_[0], In(), Out(), List({resultCells_[0]}), 1);
    result.AddTrackingData(inputCells_[0], In(), Out(), List({resultCells_[0], resultCells_[1]}),
                           1);
    result.AddTrackingData(resultCells_[0], Out(), In(), List({inputCells_[0]}), 0);
    TableMapping identity(Out(), Out());
    EXPECT_EQ(KyrCellTrackingData::CompareWithResult(&identity, &reference, &result), row.expected);
  }
}

TEST_F(KyrCellTrackingDataCompareTest, CommonCells_OfOneTwoAndDisjointCells) {
  KyrListPtrKyrCell faces;
  In()->GetAllCells(faces, 2);
  KyrListPtrKyrCell common;
  common.Append(faces[1]);
  EXPECT_EQ(KyrCellTrackingData::GetCommonCells(KyrListPtrKyrCell(), 1, common),
            static_cast<int>(0x80004005u));
  EXPECT_EQ(common.Size(), 1);  // untouched
  EXPECT_EQ(KyrCellTrackingData::GetCommonCells(List({faces[1]}), 1, common), 0);
  EXPECT_EQ(common.Size(), 0);
  // The first and third faces listed are adjacent (one edge, two vertices); the second is
  // opposite the first.
  EXPECT_EQ(KyrCellTrackingData::GetCommonCells(List({faces[1], faces[3]}), 1, common), 0);
  EXPECT_EQ(common.Size(), 1);
  EXPECT_EQ(KyrCellTrackingData::GetCommonCells(List({faces[1], faces[3]}), 0, common), 0);
  EXPECT_EQ(common.Size(), 2);
  EXPECT_EQ(KyrCellTrackingData::GetCommonCells(List({faces[1], faces[2], faces[3]}), 1, common),
            0);
  EXPECT_EQ(common.Size(), 0);
  EXPECT_EQ(KyrCellTrackingData::GetCommonCells(List({faces[1], nullptr}), 1, common),
            static_cast<int>(0x80004005u));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Writing and reading the record through a tag lookup gives the same records; unknown listed
// cells are skipped and records left without cells dropped.
TEST_F(KyrCellTrackingDataCompareTest, StreamRoundTrip_ResolvesTagsAndDropsUnknowns) {
  KyrCellTrackingData data;
  data.SetVersion(3);
  data.SetMultiDimensionTrack(1);
  data.AddTrackingData(inputCells_[0], In(), Out(), List({resultCells_[0], resultCells_[1]}), 1);
  data.AddTrackingData(inputCells_[2], In(), Out(), List({resultCells_[2]}), 1);
  data.AddTrackingData(resultCells_[3], Out(), In(), List({inputCells_[3]}), 0);
  KyrMathStreamImpl out;
  out.StartWriting();
  for (const auto& field : data.GetRecordFields()) {
    if (field.kind == KyrCellTrackingData::RecordField::kShort)
      out.WriteShort(static_cast<short>(field.value), "");
    else if (field.kind == KyrCellTrackingData::RecordField::kBoolean)
      out.WriteBoolean(field.value != 0, "");
    else
      out.WriteULong(field.value, "");
  }
  const std::vector<uint8_t> bytes = out.GetBytes();

  std::map<uint32_t, KyrIOrxObject*> objects;
  for (KyrCell* cell : inputCells_) objects[cell->GetImpl()->GetPersistentTag()] = cell;
  for (KyrCell* cell : resultCells_) objects[cell->GetImpl()->GetPersistentTag()] = cell;
  objects[1] = In();
  objects[2] = Out();
  objects.erase(resultCells_[1]->GetImpl()->GetPersistentTag());  // a listed cell left out
  objects.erase(resultCells_[2]->GetImpl()->GetPersistentTag());  // the only cell of a record
  auto lookup = [&objects](uint32_t tag, unsigned int type) -> KyrIOrxObject* {
    auto it = objects.find(tag);
    if (it == objects.end()) return nullptr;
    return it->second->GetImpl()->IsATypeOf(type) ? it->second : nullptr;
  };
  KyrMathStreamImpl in;
  in.StartReading(bytes.data(), bytes.size());
  KyrMathStream stream(&in);
  KyrCellTrackingData read;
  read.ReadFromStream(stream, lookup);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetVersion(), 3);
  EXPECT_EQ(read.IsMultiDimensionTrack(), 1);
  ASSERT_EQ(read.GetRecordCount(), 2);
  EXPECT_EQ(read.GetRecord(0)->trackedCell, inputCells_[0]);
  EXPECT_EQ(*read.GetRecord(0)->cells, std::vector<KyrCell*>{resultCells_[0]});
  EXPECT_EQ(read.GetRecord(1)->trackedCell, resultCells_[3]);
  EXPECT_EQ(read.GetRecord(1)->kind, 0);
  EXPECT_EQ(read.GetRecord(1)->toBody, In());
}

// Counts that the bytes left cannot hold are refused before anything is read or kept.
TEST_F(KyrCellTrackingDataCompareTest, DamagedCounts_AreRefused) {
  struct Row {
    const char* name;
    uint32_t records;
    uint32_t cells;
  };
  for (const Row& row : {Row{"records", 0x7FFFFFFFu, 1}, Row{"cells", 1, 0x40000000u}}) {
    SCOPED_TRACE(row.name);
    KyrMathStreamImpl out;
    out.StartWriting();
    out.WriteShort(0, "");
    out.WriteBoolean(false, "");
    out.WriteULong(row.records, "");
    for (int i = 0; i < 4; ++i) out.WriteULong(i == 3 ? row.cells : 7u, "");
    out.WriteULong(7, "");
    out.WriteBoolean(true, "");
    KyrMathStreamImpl in;
    in.StartReading(out.TakeBytes());
    KyrMathStream stream(&in);
    KyrCellTrackingData read;
    Fill(read);
    try {
      read.ReadFromStream(stream, nullptr);
      ADD_FAILURE() << "a damaged count was read";
    } catch (KyrOrxStreamError& error) {
      EXPECT_EQ(error.GetNumber(), KyrOrxStreamError::kCountOutOfRange);
      error.Flush();
    }
    EXPECT_EQ(read.GetRecordCount(), 52);
  }
}

TEST_F(KyrCellTrackingDataCompareTest, Dump_GivesKindAndCorrespondenceOfEachPair) {
  KyrCellTrackingData data;
  Fill(data);
  data.AddTrackingData(inputCells_[0], In(), Out(), List({resultCells_[1]}), 0);
  KyrOrxOutput out;
  KyrListPtrKyrBody inputs, outputs;
  inputs.Append(In());
  outputs.Append(Out());
  data.Dump(inputs, outputs, out);
  EXPECT_EQ(out.GetText(),
            "----- Mono. Dim. Cell Tracking -----\n"
            "<** \n"
            "CELL_TRACKING_IMAGE: From Body (TAG 1) To Body (TAG 2) :\n"
            "Status : Other\n"
            "**>\n"
            "<**CELL_TRACKING_SOURCE: From Body (TAG 2) To Body (TAG 1) :\n"
            "Status : Correspondance 1 <--> 1\n"
            "**>\n");
}

}  // namespace

namespace {
// Cells that were given no persistent tag are told apart by their factory tags: the records of
// two cells stay two records.
TEST(KyrCellTrackingDataTags, CellsWithoutPersistentTags_KeepDistinctRecords) {
  KyrGeoFactory factory;
  KyrTestBrep input(factory), result(factory);
  input.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  result.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  KyrListPtrKyrCell faces, images;
  input.BodyItf()->GetAllCells(faces, 2);
  result.BodyItf()->GetAllCells(images, 2);
  KyrCellTrackingData data;
  for (int i = 1; i <= faces.Size(); ++i)
    data.AddTrackingData(faces[i], input.BodyItf(), result.BodyItf(), List({images[i]}), 1);
  EXPECT_EQ(data.GetRecordCount(), 6);
  EXPECT_EQ(data.GetCorrespondenceStatus(input.BodyItf(), result.BodyItf()), -1);
}
}  // namespace
