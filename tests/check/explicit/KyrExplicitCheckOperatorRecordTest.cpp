// The records of the explicit-check operator: the output record read back and validated against
// a replayed run, and the input record loaded back into an operator.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrExplicitCheckOperator.h"
#include "KyrExplicitCheck_AnomalyBase.h"
#include "KyrExplicitCheck_SetOfAnomalies.h"
#include "KyrExplicitReport.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestReplayedInput.h"
#include "KyrVqBody.h"

namespace {

class KyrExplicitCheckRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    brep_.MakeClosedCube();
    // Persistent tags as a read gives them (the record's tags), so that reports read back name
    // the same objects.
    for (KyrOrxObject* o = factory_.First(); o; o = factory_.Next(o)) o->SetPersistentTag(o->GetTag());
  }
  void TearDown() override {
    for (KyrExplicitCheckOperator* op : ops_) op->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // An operator that ran on the cube with anomaly 4 and the minimum length `minLength`.
  KyrExplicitCheckOperator* RunWith(double minLength) {
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    ops_.push_back(op);
    op->AddObject(brep_.Body()->GetInterface());
    op->AddAnomaly(4);
    op->SetParameter(4, 21, minLength);
    op->Run();
    return op;
  }

  // The head of an input record of `version` written field by field: the stream header, a
  // configuration, the version and the cube's body as the one object to check, no context body.
  void WriteInputHead(KyrOrxStream& out, short version) {
    out.OpenWriteStreamHeader(1);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrExtOrxReplay::StreamConfig(out, configuration);
    configuration->Release();
    out.WriteShort(version, "iVersion");
    out.WriteLong(1, "NbObjectsToCheck");
    out.WriteLong(0, "NbContextBodies");
    KyrListPtrKyrIOrxObject objects;
    objects.Append(brep_.Body()->GetInterface());
    out.GetImpl()->OpenFactoryForWrite(&factory_, 1);
    out.GetImpl()->WriteListOfLinkedObjects(objects, "ObjectsToCheckAndContxt", 0);
    out.GetImpl()->CloseFactoryForWrite();
  }

  std::vector<uint8_t> Output(KyrExplicitCheckOperator* op) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->WriteOutput(out);
    return out.EndWrite();
  }

  bool Validate(KyrExplicitCheckOperator* op, const std::vector<uint8_t>& reference,
                std::string& text) {
    KyrOrxStream in;
    in.BeginRead(reference);
    KyrOrxOutput out;
    KyrOrxOutput::RedirectStandardToStrings(true);
    const bool ok = op->ValidateOutput(in, out, 0);
    KyrOrxOutput::RedirectStandardToStrings(false);
    text = out.GetText();
    return ok;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrExplicitCheckOperator*> ops_;
};

TEST_F(KyrExplicitCheckRecord, Output_ReadsBackTheCountsAndReports) {
  KyrExplicitCheckOperator* op = RunWith(2.0);
  const std::vector<uint8_t> bytes = Output(op);
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrListPtrKyrPGMExplicitReport reports;
  int errors = -1, warnings = -1;
  op->ReadOutput(in, reports, errors, warnings);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(warnings, 12);
  ASSERT_EQ(reports.Size(), 12);
  KyrListPtrKyrPGMExplicitReport mine;
  op->GetListIfAnomalies(mine);
  for (int k = 1; k <= reports.Size(); ++k) {
    auto* read = static_cast<KyrExplicitReport*>(reports[k]);
    EXPECT_EQ(read->GetType(), 4);
    EXPECT_EQ(static_cast<KyrExplicitReport*>(mine[k])->IsEqual(read), 0) << k;
    EXPECT_EQ(read->GetValues().Size(), 3);
    EXPECT_DOUBLE_EQ(read->GetValues()[1], 2.0);
    KyrListPtrKyrIOrxObject objects;
    read->GetListOfObjectInAnomalies(objects);
    ASSERT_EQ(objects.Size(), 1);
    EXPECT_NE(objects[1], nullptr);
    read->Release();
  }
}

TEST_F(KyrExplicitCheckRecord, Validate_AgainstTheRunItselfAndAgainstOtherRuns) {
  KyrExplicitCheckOperator* two = RunWith(2.0);
  KyrExplicitCheckOperator* three = RunWith(3.0);
  KyrExplicitCheckOperator* none = RunWith(0.5);
  std::string text;
  EXPECT_TRUE(Validate(two, Output(two), text)) << text;
  EXPECT_FALSE(Validate(two, Output(three), text));
  EXPECT_NE(text.find(" ** Validate output  ** "), std::string::npos);
  EXPECT_NE(text.find(" !! Reference Anomaly Not Found in List of Result Anomalies . !! \n"
                      "- Anomaly Severity\t : Warning\n"),
            std::string::npos);
  EXPECT_FALSE(Validate(none, Output(two), text));
  EXPECT_NE(text.find(" !! Number of Result Warnings ( 0 ) different from Number of Reference "
                      "Warnings ( 12 ). !! "),
            std::string::npos);
  EXPECT_TRUE(Validate(none, Output(none), text)) << text;
}

TEST_F(KyrExplicitCheckRecord, Input_LoadsTheObjectsSelectionAndFlags) {
  KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
  ops_.push_back(op);
  op->AddObject(brep_.Body()->GetInterface());
  op->AddAnomaly(45);
  op->AddAnomaly(4);
  op->SetParameter(4, 21, 0.25);
  op->EnableDumpOfCheckResult(1);
  op->ActivateOrxInternalAnomaliesBehavior();
  KyrGeoFactory replayFactory;
  KyrTestReplayedInput record([&](KyrOrxStream& out) { op->WriteInput(out); });

  record.Replay()->SetFactory(&replayFactory);
  KyrExplicitCheckOperator* loaded =
      record.ReadWith([](KyrOrxStream& in) { return KyrLoadKyrExplicitCheckOperator(&in); });
  ASSERT_NE(loaded, nullptr);
  ops_.push_back(loaded);
  EXPECT_EQ(loaded->GetObjectsToCheck().Size(), 1);
  EXPECT_EQ(loaded->GetContextBodies().Size(), 0);
  EXPECT_TRUE(loaded->GetDumpCheckResult());
  EXPECT_TRUE(loaded->GetInternalAnomaliesBehavior());
  KyrExplicitCheck_SetOfAnomalies* selection = loaded->GetSelection();
  ASSERT_EQ(selection->GetNbSelectedAnomalies(), 2);
  EXPECT_EQ(selection->NextAnomaly(nullptr)->GetType(), 45);
  EXPECT_DOUBLE_EQ(selection->LocateAnomaly(4)->GetStoredDouble(2), 0.25);

  // A record with no object is refused after a null report.
  KyrExplicitCheckOperator* empty = KyrCreateExplicitCheckOperator(&factory_, nullptr);
  ops_.push_back(empty);
  KyrOrxStream emptyOut;
  emptyOut.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  empty->WriteInput(emptyOut);
  KyrOrxStream emptyIn;
  emptyIn.BeginRead(emptyOut.EndWrite());
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrLoadKyrExplicitCheckOperator(&emptyIn), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
}

}  // namespace

namespace {

// An input record of version 6, written field by field: no internal-anomalies flag after the
// dump flag.
TEST_F(KyrExplicitCheckRecord, InputOfVersionSix_HasNoInternalAnomaliesFlag) {
  KyrGeoFactory replayFactory;
  KyrTestReplayedInput record([&](KyrOrxStream& out) {
    WriteInputHead(out, 6);
    auto* selection = new KyrExplicitCheck_SetOfAnomalies;
    selection->AddAnomaly(4);
    selection->SetParameter(4, 19, static_cast<unsigned char>(0));
    selection->Write(out, 6);
    selection->Release();
    out.WriteBoolean(true, "");
    out.CloseWriteStreamHeader();
  });

  record.Replay()->SetFactory(&replayFactory);
  KyrExplicitCheckOperator* loaded =
      record.ReadWith([](KyrOrxStream& in) { return KyrLoadKyrExplicitCheckOperator(&in); });
  ASSERT_NE(loaded, nullptr);
  ops_.push_back(loaded);
  EXPECT_TRUE(loaded->GetDumpCheckResult());
  EXPECT_FALSE(loaded->GetInternalAnomaliesBehavior());  // as its constructor left it
  auto* anomaly = loaded->GetSelection()->LocateAnomaly(4);
  ASSERT_NE(anomaly, nullptr);
  EXPECT_FALSE(anomaly->GetStoredBoolean(0));  // the domain flags are in a version-6 record
  EXPECT_EQ(record.Stream().GetNumberOfBytesToRead(), 0u);
}

}  // namespace

namespace {

// Input records the loader refuses, each followed by another block of the stream: the loader
// answers null and leaves the stream at the end of the record, so that the next block reads.
struct RefusedInput {
  const char* name;
  bool configuration;  // a configuration in the record
  int objects;         // 0 none, 1 the cube's body, -1 one missing object
};
void PrintTo(const RefusedInput& row, std::ostream* os) { *os << row.name; }

class KyrExplicitCheckRefusedInput : public KyrExplicitCheckRecord,
                                     public ::testing::WithParamInterface<RefusedInput> {};

TEST_P(KyrExplicitCheckRefusedInput, IsClosedSoThatTheNextBlockReads) {
  const RefusedInput& row = GetParam();
  KyrGeoFactory replayFactory;
  KyrTestReplayedInput record([&](KyrOrxStream& out) {
    out.OpenWriteStreamHeader(1);
    KyrSoftwareConfiguration* configuration =
        row.configuration ? new KyrSoftwareConfiguration() : nullptr;
    KyrExtOrxReplay::StreamConfig(out, configuration);
    if (configuration) configuration->Release();
    out.WriteShort(7, "iVersion");
    out.WriteLong(row.objects != 0 ? 1 : 0, "NbObjectsToCheck");
    out.WriteLong(0, "NbContextBodies");
    if (row.objects != 0) {
      KyrListPtrKyrIOrxObject objects;
      objects.Append(row.objects > 0 ? brep_.Body()->GetInterface() : nullptr);
      out.GetImpl()->OpenFactoryForWrite(&factory_, 1);
      out.GetImpl()->WriteListOfLinkedObjects(objects, "ObjectsToCheckAndContxt", 0);
      out.GetImpl()->CloseFactoryForWrite();
    }
    auto* selection = new KyrExplicitCheck_SetOfAnomalies;
    selection->AddAnomaly(4);
    selection->Write(out, 7);
    selection->Release();
    out.WriteBoolean(false, "");
    out.WriteBoolean(false, "");
    out.CloseWriteStreamHeader();
    out.OpenWriteStreamHeader(1);
    out.WriteLong(42, "Next");
    out.CloseWriteStreamHeader();
  });

  record.Replay()->SetFactory(&replayFactory);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(record.ReadWith([](KyrOrxStream& in) { return KyrLoadKyrExplicitCheckOperator(&in); }),
            nullptr);
  KyrOrxStream& in = record.Stream();
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.configuration ? 1 : row.objects > 0 ? 0 : 1);
  int32_t next = 0;
  EXPECT_NO_THROW({
    const KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
    in.ReadLong(next, "Next");
    in.CloseReadStreamHeader(mark);
  });
  EXPECT_EQ(next, 42);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrExplicitCheckRefusedInput,
                         ::testing::Values(RefusedInput{"NoConfiguration", false, 1},
                                           RefusedInput{"NoObject", true, 0},
                                           RefusedInput{"MissingObject", true, -1},
                                           RefusedInput{"NeitherConfigurationNorObject", false, 0}),
                         [](const ::testing::TestParamInfo<RefusedInput>& info) {
                           return info.param.name;
                         });

}  // namespace

namespace {

// Input records cut short after their configuration, before the selection of anomalies or
// before the flags after it: the loader raises the stream's error and releases the
// configuration and the selection it read (the leak checker of the address-sanitized build sees
// them otherwise).
struct CutInput {
  const char* name;
  bool selection;  // the selection is in the record
};
void PrintTo(const CutInput& row, std::ostream* os) { *os << row.name; }

class KyrExplicitCheckCutInput : public KyrExplicitCheckRecord,
                                 public ::testing::WithParamInterface<CutInput> {};

TEST_P(KyrExplicitCheckCutInput, RaisesAndReleasesWhatItRead) {
  const CutInput& row = GetParam();
  KyrGeoFactory replayFactory;
  KyrTestReplayedInput record([&](KyrOrxStream& out) {
    WriteInputHead(out, 7);
    if (row.selection) {
      auto* selection = new KyrExplicitCheck_SetOfAnomalies;
      selection->AddAnomaly(4);
      selection->Write(out, 7);
      selection->Release();
    }
    out.CloseWriteStreamHeader();
  });
  record.Replay()->SetFactory(&replayFactory);
  KyrExplicitCheckOperator* loaded = nullptr;
  EXPECT_THROW(loaded = record.ReadWith(
                   [](KyrOrxStream& in) { return KyrLoadKyrExplicitCheckOperator(&in); }),
               KyrOrxStreamError);
  EXPECT_EQ(loaded, nullptr);
  if (loaded) {
    ops_.push_back(loaded);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrExplicitCheckCutInput,
                         ::testing::Values(CutInput{"BeforeTheSelection", false},
                                           CutInput{"BeforeTheFlags", true}),
                         [](const ::testing::TestParamInfo<CutInput>& info) {
                           return info.param.name;
                         });

}  // namespace

namespace {

// An output with no anomaly still carries its counts and the array of the objects it may refer
// to; the reader takes both and stops there, at the end of the record.
TEST_F(KyrExplicitCheckRecord, OutputWithoutAnomaly_IsReadToItsEnd) {
  KyrExplicitCheckOperator* none = RunWith(0.5);
  const std::vector<uint8_t> bytes = Output(none);
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrListPtrKyrPGMExplicitReport reports;
  int errors = -1, warnings = -1;
  none->ReadOutput(in, reports, errors, warnings);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(warnings, 0);
  EXPECT_EQ(reports.Size(), 0);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);

  // The counts stand first, then the number of objects, which is not zero for the cube.
  KyrOrxStream head;
  head.BeginRead(bytes);
  head.OpenReadStreamHeader(1);
  int32_t counts[4] = {-1, -1, -1, -1};
  for (int32_t& c : counts) head.ReadLong(c, "");
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(counts[2], 0);
  EXPECT_GT(counts[3], 0);
}

}  // namespace
