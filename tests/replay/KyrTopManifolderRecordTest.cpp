// The manifolder's record: its output section read back in the form of each output version
// (the current one and the two old forms), the validation of an old-form record, and its
// loader, found by name, refusing the versions it does not read.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrConstructionRecordsFixture.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrTopManifolder.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrMacroPoint.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSurParam.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqDebugReplay.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

using namespace KyrConstructionRecords;

// A manifolder whose results the tests give by hand, as its extension would after a run.
class TestManifolder : public KyrTopManifolder {
 public:
  TestManifolder(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* body)
      : KyrTopManifolder(factory, &data, body, nullptr) {}
  using KyrTopManifolder::ReadManifolderOutput;
  using KyrTopMultiResult::AddResults;
  using KyrTopMultiResultStreamed::SetReferenceResults;
  void WriteMultiResultInput(KyrOrxStream& stream) {
    KyrTopMultiResultStreamed::WriteInput(stream);
  }
};

// Two cubes sharing a face, the body that the manifolder separates, and two closed cubes, the
// results it hands back, each with an empty journal.
class KyrManifolderRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    input_.MakeTwoCubes();
    left_.MakeClosedCube();
    right_.MakeClosedCube();
    op_ = new TestManifolder(&factory_, KyrTopData(configuration_, nullptr), input_.BodyItf());
    KyrBody* bodies[2] = {left_.BodyItf(), right_.BodyItf()};
    KyrOrxJournalList* journals[2] = {new KyrOrxJournalList(configuration_),
                                      new KyrOrxJournalList(configuration_)};
    op_->AddResults(bodies, journals, 2);
  }
  void TearDown() override {
    op_->Release();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  // The old form of version 2: the bodies block, then one journal per body.
  std::vector<uint8_t> OldOutput() {
    KyrOrxStream out;
    Begin(out);
    out.OpenWriteStreamHeader(1);
    out.WriteLong(2, "NbRefBodies");
    KyrListPtrKyrIOrxObject bodies;
    bodies.Append(left_.BodyItf());
    bodies.Append(right_.BodyItf());
    out.GetImpl()->OpenFactoryForWrite(&factory_, 1);
    out.GetImpl()->WriteListOfLinkedObjects(bodies, "ResultBodies", 0);
    out.GetImpl()->CloseFactoryForWrite();
    out.CloseWriteStreamHeader();
    for (int i = 0; i < 2; ++i) {
      KyrOrxJournalList journal(configuration_);
      KyrTopData(nullptr, &journal).Stream(&factory_, out);
    }
    return out.EndWrite();
  }

  // The output written by the operator, without the common section in front.
  std::vector<uint8_t> CurrentOutput() {
    KyrOrxStream out;
    Begin(out);
    op_->WriteTopOutput(out);
    return out.EndWrite();
  }

  KyrGeoFactory factory_;
  KyrTestBrep input_{factory_}, left_{factory_}, right_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  TestManifolder* op_ = nullptr;
};

struct OutputRow {
  const char* name;
  short outputVersion;
  int form;  // 0 written by the operator (with the common section), 1 old bodies block, 2 empty
  int references;
};

void PrintTo(const OutputRow& row, std::ostream* os) { *os << row.name; }

class KyrManifolderOutput : public KyrManifolderRecord,
                            public ::testing::WithParamInterface<OutputRow> {};

TEST_P(KyrManifolderOutput, Read_GivesTheRecordedResultsOfItsForm) {
  const OutputRow& row = GetParam();
  std::vector<uint8_t> bytes;
  if (row.form == 0) bytes = CurrentOutput();
  if (row.form == 1) bytes = OldOutput();
  if (row.form == 2) {
    KyrOrxStream out;
    Begin(out);
    bytes = out.EndWrite();
  }
  KyrGeoFactory target;
  TestManifolder reader(&target, KyrTopData(configuration_, nullptr), nullptr);
  reader.SetOutputVersion(row.outputVersion);
  KyrOrxStream in;
  in.BeginRead(bytes);
  if (row.form == 0) in.CloseReadStreamHeader(in.OpenReadStreamHeader(1));
  ASSERT_TRUE(reader.ReadManifolderOutput(in, &target));
  ASSERT_EQ(reader.GetReferenceCount(), row.references);
  if (row.references == 2) {
    EXPECT_EQ(TagOf(reader.GetReferenceBody(0)), TagOf(left_.BodyItf()));
    EXPECT_EQ(TagOf(reader.GetReferenceBody(1)), TagOf(right_.BodyItf()));
    EXPECT_NE(reader.GetReferenceJournal(1), nullptr);
  }
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, KyrManifolderOutput,
                         ::testing::Values(OutputRow{"Current", 3, 0, 2},
                                           OutputRow{"OldWithBodies", 2, 1, 2},
                                           OutputRow{"OldWithoutBodies", 1, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrManifolderRecord, TrailerOutOfRange_RefusedWithoutReference) {
  for (short trailer : {0, 4}) {
    SCOPED_TRACE(trailer);
    KyrOrxnullHooks::Reset();
    KyrGeoFactory other;
    TestManifolder writer(&other, KyrTopData(configuration_, nullptr), nullptr);
    KyrOrxStream out;
    Begin(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(2, "MultiRes_Output_Version");
    out.WriteBoolean(true, "Authorise_DifferentOrder_Output");
    out.WriteLong(0, "NbRefBodies");
    out.CloseWriteStreamHeader();
    out.OpenWriteStreamHeader(1);
    out.WriteShort(trailer, "Manif_OutputVersion");
    out.CloseWriteStreamHeader();
    KyrOrxStream in;
    in.BeginRead(out.EndWrite());
    KyrGeoFactory target;
    TestManifolder reader(&target, KyrTopData(configuration_, nullptr), nullptr);
    EXPECT_FALSE(reader.ReadManifolderOutput(in, &target));
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
}

TEST_F(KyrManifolderRecord, OldFormValidation_WarnsBeforeValidating) {
  for (short version : {1, 2, 3}) {
    SCOPED_TRACE(version);
    KyrGeoFactory target;
    TestManifolder reader(&target, KyrTopData(configuration_, nullptr), nullptr);
    reader.SetOutputVersion(version);
    reader.SetReferenceResults({left_.BodyItf(), right_.BodyItf()},
                               {new KyrOrxJournalList(configuration_), nullptr});
    KyrBody* result = left_.BodyItf();
    KyrOrxJournalList* journal = new KyrOrxJournalList(configuration_);
    reader.AddResults(&result, &journal, 1);
    KyrOrxOutput out, status;
    reader.SetStatusOutput(&status);
    EXPECT_FALSE(reader.ValidateTopOutput(nullptr, out));
    const bool old = version < 3;
    for (const KyrOrxOutput* output : {&out, &status}) {
      const std::string& text = output->GetText();
      EXPECT_EQ(text.find("This OrxReplay was recorded with an old level of stream.\n"
                          "For a MeaningFull : ValidateOutput, it should be re-recorded at a "
                          "more recent level.\n") == 0,
                old)
          << text;
      EXPECT_NE(text.find("Wrong number of results bodies : 1 results, but : 2 expected."),
                std::string::npos);
    }
  }
}

// Records whose own block the tests write after the operator's multi-result input section.
struct LoaderRow {
  const char* name;
  bool writeVersion;
  short version;
};

void PrintTo(const LoaderRow& row, std::ostream* os) { *os << row.name; }

class KyrManifolderLoader : public KyrManifolderRecord,
                            public ::testing::WithParamInterface<LoaderRow> {};

// The record's common section carries a journal, which the refusing loader deletes (no operator
// takes it).
TEST_P(KyrManifolderLoader, VersionOutsideOneToThree_Refused) {
  const LoaderRow& row = GetParam();
  KyrOrxJournalList journal(configuration_);
  TestManifolder* recorded =
      new TestManifolder(&factory_, KyrTopData(configuration_, &journal), input_.BodyItf());
  KyrOrxStream out;
  Begin(out);
  recorded->WriteMultiResultInput(out);
  recorded->Release();
  out.OpenWriteStreamHeader(1);
  if (row.writeVersion) out.WriteShort(row.version, "iVersion");
  out.CloseWriteStreamHeader();
  KyrExtOrxReplay replay;
  KyrOrxnullHooks::Reset();
  KyrOrxOperator* op = Load("KyrTopManifolder", out.EndWrite(), replay);
  EXPECT_EQ(op, nullptr);
  EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("OrxReplay Load KyrTopManifolder : "),
            std::string::npos);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  if (op) op->Release();
  replay.Close();
}

INSTANTIATE_TEST_SUITE_P(Versions, KyrManifolderLoader,
                         ::testing::Values(LoaderRow{"Zero", true, 0}, LoaderRow{"Four", true, 4},
                                           LoaderRow{"Missing", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every cut of a recorded input is refused, by a null answer or an error of the platform, and
// never read past its end.
TEST_F(KyrManifolderRecord, CutRecord_RefusedWithoutCrash) {
  KyrOrxStream out;
  Begin(out);
  op_->WriteMultiResultInput(out);
  out.OpenWriteStreamHeader(1);
  out.WriteShort(7, "iVersion");
  out.CloseWriteStreamHeader();
  const std::vector<uint8_t> bytes = out.EndWrite();
  for (std::size_t size = 0; size <= bytes.size(); size += 7) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + size);
    KyrExtOrxReplay replay;
    KyrOrxOperator* op = nullptr;
    try {
      op = Load("KyrTopManifolder", cut, replay);
    } catch (const KyrError&) {
    }
    EXPECT_EQ(op, nullptr) << "cut at " << size;
    if (op) op->Release();
    replay.Close();
  }
}

// The replay of a run of the manifolder: the record is written through a replay while the run is
// made, then read back, run again and validated. Answers the replay's text; `anomalies` and
// `validated` what the validation found.
std::string RecordAndReplay(bool withVertex, int& results, int& anomalies, bool& validated) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  if (withVertex) {
    KyrVqFace* bottom = cube.faces[0];
    KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0.5, 0.5, 0));
    KyrPointOnSurface* point =
        factory.CreatePointOnSurface(KyrTestBrep::PlaneOf(bottom), KyrSurParam(0.5, 0.5));
    static_cast<KyrMacroPoint*>(vertex->GetPoint())->AddPoint(point);
    KyrVqVertexInFace* domain = brep.Body()->CreateVertexInFaceInContainer();
    domain->SetLocation(2);
    auto* domainItf = static_cast<KyrDomain*>(domain->GetInterface());
    bottom->AddDomain(domainItf, 2);
    bottom->AddBoundingCell(static_cast<KyrCell*>(vertex->GetInterface()), 0, domainItf, point);
  }

  KyrTopData data(configuration, nullptr);
  KyrTopManifolder* op = KyrCreateTopManifolder(&factory, &data, brep.BodyItf());
  KyrExtOrxReplay* recorder = KyrExtOrxReplay::CreateReplay();
  KyrExtOrxReplay::SetExtOrxReplay(&factory, recorder);
  recorder->SetFactory(&factory);
  recorder->SetOperator(op);
  KyrOrxOutput runText;
  int status = -1;
  EXPECT_FALSE(KyrExtOrxReplay::Failed(recorder->Run(runText, status, nullptr, false)))
      << runText.GetText();
  EXPECT_EQ(status, 0);
  results = op->GetNumberOfResults();
  KyrOrxStream out;
  Begin(out);
  EXPECT_FALSE(KyrExtOrxReplay::Failed(recorder->Write(out)));
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrExtOrxReplay::SetExtOrxReplay(&factory, nullptr);
  recorder->SetOperator(nullptr);
  recorder->Release();
  op->Release();

  KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
  KyrIOrxStreamFactory* streams = KyrExtOrxReplay::GetStreamFactoryInterface(replay);
  KyrOrxStream in;
  in.BeginRead(bytes);
  EXPECT_FALSE(KyrExtOrxReplay::Failed(replay->ReadOperator(in)));
  KyrOrxOutput os;
  long result = 0;
  anomalies = KyrVqDebugReplay::ReplayFull(
      os, streams, result, KyrVqDebugReplay::kModeRun | KyrVqDebugReplay::kModeValidate);
  validated = os.GetText().find("ValidateOutput = SUCCEEDED") != std::string::npos;
  const std::string text = os.GetText() + KyrOrxOutput::GetOut().GetText();
  streams->Release();
  replay->Close();
  replay->Release();
  configuration->Release();
  return text;
}

// A run recorded while the manifolder separates a vertex in face from a cube replays from its
// record: the loader makes the operator again, its run gives the two results again, and both map
// to the recorded ones, each journal onto the recorded journal of its partner.
TEST(KyrManifolderRun, RecordedRun_ReplaysAndMapsItsResults) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrOrxOutput::RedirectStandardToStrings(true);
  int results = 0, anomalies = -1;
  bool validated = false;
  const std::string text = RecordAndReplay(true, results, anomalies, validated);
  EXPECT_EQ(results, 2);
  EXPECT_NE(text.find("Run = SUCCEEDED"), std::string::npos) << text;
  EXPECT_NE(text.find("Validity of result body[0] = B_0 : OK."), std::string::npos) << text;
  EXPECT_NE(text.find("Validity of result body[1] = B_0 : OK."), std::string::npos) << text;
  for (const char* line : {"Result journal[0]  is successfully mapped to reference journal[0]",
                           "Result journal[1]  is successfully mapped to reference journal[1]"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  EXPECT_TRUE(validated) << text;
  EXPECT_EQ(anomalies, 0) << text;
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
