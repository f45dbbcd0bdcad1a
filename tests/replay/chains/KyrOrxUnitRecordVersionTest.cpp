#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "replay/chains/KyrChainTestUnit.h"
#include "KyrExtOrxReplay.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"

namespace {

using KyrOrxUnitRecordVersionFixture = KyrChainFixture;

// A unit record without the two booleans and the configuration and journal blocks (as the
// version-1 writer wrote it, under `version`): the output tag is followed by the feature name.
std::vector<uint8_t> VersionOneRecord(KyrOrxUnit& source, const std::string& name,
                                      short version = 1, int32_t outputTag = 0) {
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
  out.WriteShort(version, "");
  out.OpenWriteStreamHeader(1);
  EXPECT_EQ(source.GetRecordedReplay()->Write(out), 0);
  out.CloseWriteStreamHeader();
  out.WriteLong(outputTag, "");
  out.WriteLong(static_cast<int32_t>(name.size()), "");
  for (char c : name) out.WriteUChar(static_cast<unsigned char>(c), "");
  return out.EndWrite();
}

}  // namespace

// Reading a version-1 record leaves the unit's own topological data and journal as they were,
// while a version-2 record that carries a configuration replaces the topological data.
TEST_F(KyrOrxUnitRecordVersionFixture, VersionOneRecord_KeepsTheUnitsDataAndJournal) {
  KyrChainTestChain* chain = NewChain();
  KyrChainTestUnit* source = AddUnit(chain, {}, nullptr);
  ASSERT_NE(source->GetRecordedReplay(), nullptr);
  const std::vector<uint8_t> bytes = VersionOneRecord(*source, "Pad.1");

  KyrTopData data(configuration_);
  KyrOrxJournalList journal(configuration_);
  KyrChainTestUnit reader(&factory_, &data, &journal);
  KyrTopData* dataBefore = reader.GetTopData();
  KyrOrxJournalList* journalBefore = reader.GetJournal();
  ASSERT_NE(dataBefore, nullptr);
  ASSERT_NE(journalBefore, nullptr);

  KyrOrxStream in;
  in.BeginRead(bytes);
  reader.Unstream(in);
  EXPECT_EQ(reader.GetTopData(), dataBefore);
  EXPECT_EQ(reader.GetTopData()->GetSoftwareConfiguration(), configuration_);
  EXPECT_EQ(reader.GetJournal(), journalBefore);
  EXPECT_EQ(reader.GetOutput(), nullptr);
  int length = 0;
  EXPECT_STREQ(reader.GetFeatureName(length), "Pad.1");
  EXPECT_EQ(length, 5);
  ASSERT_NE(reader.GetOperator(), nullptr);
  EXPECT_STREQ(reader.GetOperator()->GetOperatorId(), "TestOperator");

  // The same unit written by the current writer (with its configuration) replaces the data.
  KyrChainTestUnit withData(&factory_, &data, nullptr);
  withData.SetOperator(source->GetRecordedOp());
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
  withData.Stream(out);
  const std::vector<uint8_t> current = out.EndWrite();
  KyrChainTestUnit second(&factory_, &data, &journal);
  KyrOrxJournalList* secondJournal = second.GetJournal();
  KyrOrxStream again;
  again.BeginRead(current);
  KyrOrxUnitType type{};
  KyrString identifier;
  KyrOrxUnit::UnstreamHeader(again, type, identifier);
  EXPECT_EQ(type, KyrChainTestUnit::kType);
  second.Unstream(again);
  ASSERT_NE(second.GetTopData(), nullptr);
  // The configuration read back is a new one, not the one the unit was made with.
  EXPECT_NE(second.GetTopData()->GetSoftwareConfiguration(), nullptr);
  EXPECT_NE(second.GetTopData()->GetSoftwareConfiguration(), configuration_);
  EXPECT_EQ(second.GetJournal(), secondJournal) << "no journal block: the journal stays";
}

// A version that no writer gave (0, past 2, negative) is reported once and the record is read on
// as one without the configuration and journal blocks: operator, output and name are read.
TEST_F(KyrOrxUnitRecordVersionFixture, UnknownVersion_IsReportedAndReadOn) {
  KyrBody* output = UnitBox();
  KyrChainTestChain* chain = NewChain();
  KyrChainTestUnit* source = AddUnit(chain, {}, nullptr);
  ASSERT_NE(source->GetRecordedReplay(), nullptr);
  const int32_t tag = output->GetImpl()->GetTag();
  for (const short version : {short{0}, short{3}, short{-1}}) {
    SCOPED_TRACE(version);
    const std::vector<uint8_t> bytes = VersionOneRecord(*source, "Pad.2", version, tag);
    KyrTopData data(configuration_);
    KyrChainTestUnit reader(&factory_, &data, nullptr);
    KyrTopData* dataBefore = reader.GetTopData();
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    EXPECT_NO_THROW(reader.Unstream(in));
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "the version alone is reported";
    EXPECT_EQ(reader.GetTopData(), dataBefore);
    int length = 0;
    EXPECT_STREQ(reader.GetFeatureName(length), "Pad.2");
    ASSERT_NE(reader.GetOperator(), nullptr);
    EXPECT_STREQ(reader.GetOperator()->GetOperatorId(), "TestOperator");
    EXPECT_EQ(reader.GetOutput(), output);
  }
}

// The operator of a unit's record works on the unit's factory: a record whose operator was made
// on another factory hands the unit an operator moved to the unit's own factory.
TEST_F(KyrOrxUnitRecordVersionFixture, RecordOnAnotherFactory_TheOperatorMovesToTheUnitsFactory) {
  KyrGeoFactory unitFactory;
  auto* op = new KyrRecordedTestOperator(&factory_, KyrTopData(configuration_));
  operators_.push_back(op);
  ForgetOwedMembersMet();
  {
    KyrChainTestUnit unit(&unitFactory, nullptr, nullptr);
    unit.SetOperator(op);
    ASSERT_NE(unit.GetRecordedReplay(), nullptr);
    KyrTopOperator* recorded = unit.GetOperator();
    ASSERT_NE(recorded, nullptr);
    EXPECT_NE(recorded, op);
    EXPECT_EQ(recorded->GetFactory(), &unitFactory);
    EXPECT_EQ(op->GetFactory(), &factory_) << "the operator recorded stays where it was";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
