// The recorded output of the create-domains tool read back as the reference of its replay: a
// replay that builds the recorded domains validates; one whose recorded domains differ from
// the replayed ones fails; damaged output records are stream errors, never crashes.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrConstructionRecordsFixture.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqTopToolsCreateDomains.h"

namespace {

using namespace KyrConstructionRecords;

constexpr const char* kId = "TopCreateDomains";

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

// Which run wrote the output section after the input of a run on the six faces of the cube.
enum class Output {
  kSameRun,      // the recorded run itself
  kFiveFaces,    // a run on five of the faces: an open shell instead of the closed one
  kTwoOpposite,  // a run on two opposite faces: two domains instead of one
  kNotRun,       // the tool before its run: no domain
};

struct ValidationRow {
  const char* name;
  Output output;
  bool validates;
  const char* text;  // a text the validation writes
};
void PrintTo(const ValidationRow& row, std::ostream* os) { *os << row.name; }

class KyrCreateDomainsReference : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  // A tool on the faces `indices` (0 to 5) of a new cube of `factory`, every face oriented +.
  KyrTopToolsCreateDomains* MakeTool(KyrTestBrep& brep, const std::vector<int>& indices) {
    const auto faces = brep.MakeUnitCube();
    KyrListPtrKyrCell cells;
    KyrRawCollint orientations;
    for (int i : indices) {
      cells.Append(Itf(faces[static_cast<std::size_t>(i)]));
      orientations.Append(1);
    }
    return KyrCreateTopCreateDomains(brep.BodyItf(), cells, orientations, nullptr, 1, nullptr,
                                     configuration_, 0);
  }

  // The record of a run on the six faces, whose output section is written by `output`.
  std::vector<uint8_t> Record(Output output) {
    KyrGeoFactory factory, otherFactory;
    KyrTestBrep brep(factory), other(otherFactory);
    KyrTopToolsCreateDomains* tool = MakeTool(brep, {0, 1, 2, 3, 4, 5});
    KyrTopToolsCreateDomains* writer = tool;
    if (output == Output::kFiveFaces) writer = MakeTool(other, {0, 1, 2, 3, 4});
    if (output == Output::kTwoOpposite) writer = MakeTool(other, {0, 1});
    KyrOrxStream out;
    Begin(out);
    tool->WriteInput(out);
    EXPECT_EQ(tool->Run(), 0);
    if (writer != tool) {
      EXPECT_EQ(writer->Run(), 0);
    }
    if (output == Output::kNotRun) {
      KyrTopToolsCreateDomains* fresh = MakeTool(other, {0});
      fresh->WriteTopOutput(out);
      fresh->Release();
    } else {
      writer->WriteTopOutput(out);
    }
    std::vector<uint8_t> bytes = out.EndWrite();
    if (writer != tool) writer->Release();
    tool->Release();
    return bytes;
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
};

class KyrCreateDomainsValidation : public KyrCreateDomainsReference,
                                   public ::testing::WithParamInterface<ValidationRow> {};

// The tool loaded from `bytes` and its reference read from the rest of the same stream.
struct Replayed {
  KyrExtOrxReplay replay;
  KyrOrxOperator* op = nullptr;
  KyrVqTopToolsCreateDomains* tool = nullptr;
  KyrTopCheckJournal* reference = nullptr;

  void Read(const std::vector<uint8_t>& bytes) {
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    try {
      op = LoaderOf(kId)(in);
      tool = dynamic_cast<KyrVqTopToolsCreateDomains*>(op);
      if (tool) reference = tool->ReadTopOutput(in);
    } catch (...) {
      KyrExtOrxReplay::SetStreamReplay(in, nullptr);
      throw;
    }
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  }
  ~Replayed() {
    delete reference;
    if (op) op->Release();
    replay.Close();
  }
};

TEST_P(KyrCreateDomainsValidation, ReplayedRun_ValidatesOnlyAgainstTheDomainsItBuilds) {
  const ValidationRow& row = GetParam();
  Replayed replayed;
  replayed.Read(Record(row.output));
  ASSERT_NE(replayed.tool, nullptr) << KyrOrxOutput::GetErr().GetText();
  ASSERT_NE(replayed.reference, nullptr);
  EXPECT_EQ(replayed.reference->GetOutputBody(), nullptr);
  ASSERT_EQ(replayed.tool->Run(), 0);
  KyrOrxOutput out;
  EXPECT_EQ(replayed.tool->ValidateTopOutput(replayed.reference, out), row.validates)
      << out.GetText();
  EXPECT_NE(out.GetText().find(row.text), std::string::npos) << out.GetText();
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(row.validates ? "   DomainsMapping : OK"
                                                                : "   DomainsMapping : KO"),
            std::string::npos);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, KyrCreateDomainsValidation,
    ::testing::Values(
        ValidationRow{"SameRun", Output::kSameRun, true, "CheckDomainsMapping    : succeeded"},
        ValidationRow{"OpenShellRecorded", Output::kFiveFaces, false, "is not mapped"},
        ValidationRow{"TwoDomainsRecorded", Output::kTwoOpposite, false,
                      "<** Number of domains : reference 2 != result 1"},
        ValidationRow{"NoDomainRecorded", Output::kNotRun, false,
                      "<** Number of domains : reference 0 != result 1"}),
    [](const ::testing::TestParamInfo<ValidationRow>& info) { return info.param.name; });

// The reference read stays in a factory of its own: the replay's factory, where the run builds
// its domains, holds no copy of the recorded ones.
TEST_F(KyrCreateDomainsReference, Reference_IsReadIntoAFactoryOfItsOwn) {
  Replayed replayed;
  replayed.Read(Record(Output::kSameRun));
  ASSERT_NE(replayed.reference, nullptr);
  EXPECT_NE(replayed.reference->GetFactory(), nullptr);
  EXPECT_NE(replayed.reference->GetFactory(), replayed.tool->GetFactory());
}

// Output sections written field by field: counts that do not fit and entries that are not
// domains are stream errors, and nothing is left to leak or crash.
struct DamagedRow {
  const char* name;
  int32_t count;    // "nbDomain"
  bool writeList;   // whether "OutputDomain" follows
  bool cellInList;  // the list names a face in place of a domain
};
void PrintTo(const DamagedRow& row, std::ostream* os) { *os << row.name; }

class KyrCreateDomainsDamagedOutput : public KyrCreateDomainsReference,
                                      public ::testing::WithParamInterface<DamagedRow> {};

TEST_P(KyrCreateDomainsDamagedOutput, DamagedOutput_IsAStreamError) {
  const DamagedRow& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTopToolsCreateDomains* tool = MakeTool(brep, {0, 1});
  KyrOrxStream out;
  Begin(out);
  tool->WriteInput(out);
  KyrOrxStreamImpl* impl = out.GetImpl();
  impl->OpenFactoryForWrite(&factory, 1);
  out.WriteLong(row.count, "nbDomain");
  if (row.writeList) {
    KyrListPtrKyrIOrxObject objects;
    if (row.cellInList) objects.Append(brep.BodyItf());
    impl->WriteListOfLinkedObjects(objects, "OutputDomain", 0);
  }
  impl->CloseFactoryForWrite();
  const std::vector<uint8_t> bytes = out.EndWrite();
  tool->Release();

  Replayed replayed;
  EXPECT_THROW(replayed.Read(bytes), KyrOrxStreamError);
  EXPECT_EQ(replayed.reference, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Records, KyrCreateDomainsDamagedOutput,
    ::testing::Values(DamagedRow{"NegativeCount", -3, false, false},
                      DamagedRow{"CountBeyondTheRecord", 1 << 28, false, false},
                      DamagedRow{"CountAboveTheList", 2, true, true},
                      DamagedRow{"BodyInPlaceOfADomain", 1, true, true}),
    [](const ::testing::TestParamInfo<DamagedRow>& info) { return info.param.name; });

// A null reference is a null report, never a success.
TEST_F(KyrCreateDomainsReference, NullReference_IsANullReportAndFails) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTopToolsCreateDomains* tool = MakeTool(brep, {0});
  auto* vq = dynamic_cast<KyrVqTopToolsCreateDomains*>(tool);
  ASSERT_NE(vq, nullptr);
  KyrOrxOutput out;
  EXPECT_FALSE(vq->ValidateTopOutput(nullptr, out));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  tool->Release();
}

}  // namespace
