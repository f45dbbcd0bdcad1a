// The records of the domain journal operator: a recorded run of two cubes merged into a third
// replays with no anomaly and validates its journal of domains, a changed or missing reference
// fails the validation, the old-stream form of the output record is read only as such, the
// loader refuses a stream without replay and a damaged journal count, and the dumps.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrConstructionRecordsFixture.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopDomainJournalOperator.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxnull.h"
#include "KyrRecordReplay.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopDomainJournalOperator.h"
#include "KyrVqDebugReplay.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqFace.h"

namespace {

using namespace KyrConstructionRecords;

constexpr const char* kId = "TopDomainJournal";
constexpr unsigned kRunAndValidate = KyrVqDebugReplay::kModeRun | KyrVqDebugReplay::kModeValidate;
constexpr unsigned kEverything =
    KyrVqDebugReplay::kModeCheckInput | KyrVqDebugReplay::kModeRun |
    KyrVqDebugReplay::kModeDumpResult | KyrVqDebugReplay::kModeCheckOutput |
    KyrVqDebugReplay::kModeDumpReference | KyrVqDebugReplay::kModeValidate;

KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

// What a replay of a record gave: the anomalies counted and whether the validation succeeded.
using Outcome = KyrRecordReplayOutcome;

// The outputs are left as they are: a test reads what the replays wrote.
Outcome Replay(const std::vector<uint8_t>& bytes, unsigned mode) {
  Outcome outcome;
  KyrReplayRecord(bytes, mode, outcome, [](KyrExtOrxReplay*) {}, false);
  return outcome;
}

// Two cubes whose faces are absorbed into the faces of a third, and the operator that computes
// the journal of domains of that merge.
class KyrDomainJournalRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    cells_ = std::make_unique<KyrOrxJournalList>(configuration_);
    first_.MakeClosedCube();
    second_.MakeClosedCube();
    merged_.MakeClosedCube();
    for (size_t f = 0; f < merged_.Faces().size(); ++f) {
      KyrListPtrKyrIOrxObject absorbed, into;
      absorbed.Append(Itf(first_.Faces()[f]));
      absorbed.Append(Itf(second_.Faces()[f]));
      into.Append(Itf(merged_.Faces()[f]));
      cells_->Report(KyrOrxJournal::Absorption, absorbed, into);
    }
    op_ = KyrCreateTopDomainJournalOperator(&factory_, KyrTopData(configuration_, nullptr));
    ASSERT_NE(op_, nullptr);
    KyrListPtrKyrBody inputs;
    inputs.Append(first_.BodyItf());
    inputs.Append(second_.BodyItf());
    op_->SetInputBodies(inputs);
    op_->SetOutputBody(merged_.BodyItf());
    op_->SetJournal(cells_.get());
  }
  void TearDown() override {
    if (op_) op_->Release();
    cells_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrOrxDebugAvailableHooks::Force(-1);
    unsetenv("KyrTopComputeDomainJournal_OldStream");
    unsetenv("KyrTopComputeDomainJournal_OldUnstream");
    KyrReadOnceHooks::ForgetAll();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrExtTopDomainJournalOperator* Ext() const {
    return dynamic_cast<KyrExtTopDomainJournalOperator*>(op_->GetTopExtensible(false));
  }

  // The input half written by the replay as the tool writes it, then the run and its output
  // half written by `writeOutput`.
  template <class WriteOutput>
  std::vector<uint8_t> Record(WriteOutput writeOutput) {
    KyrOrxStream out;
    Begin(out);
    KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
    EXPECT_FALSE(KyrExtOrxReplay::Failed(replay->WriteOperator(out, op_)));
    replay->Release();
    EXPECT_EQ(op_->Run(), 0);
    out.WriteBoolean(true, "HasOutput");
    writeOutput(out);
    return out.EndWrite();
  }
  std::vector<uint8_t> Record() {
    return Record([&](KyrOrxStream& out) { op_->WriteTopOutput(out); });
  }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep merged_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrOrxJournalList> cells_;
  KyrTopDomainJournalOperator* op_ = nullptr;
};

TEST_F(KyrDomainJournalRecord, RecordedRun_ReplaysWithNoAnomalyAndValidates) {
  EXPECT_TRUE(op_->IsRecordable());
  const Outcome outcome = Replay(Record(), kEverything);
  EXPECT_TRUE(outcome.loaded);
  EXPECT_EQ(outcome.anomalies, 0) << outcome.text;
  EXPECT_TRUE(outcome.validated) << outcome.text;
  EXPECT_NE(outcome.text.find("Reference Journal Of Domains : \nJournal kind 2, 1 elements"),
            std::string::npos)
      << outcome.text;
}

// The output half written by hand after the common part: the presence flag and the journal of
// domains given (null: none).
void WriteOwnOutput(KyrTopDomainJournalOperator& op, KyrOrxStream& out, KyrOrxJournalList* domains,
                    bool presenceFlag = true) {
  op.KyrTopOperator::WriteTopOutput(out);
  out.OpenWriteStreamHeader(1);
  if (presenceFlag) out.WriteBoolean(domains != nullptr, "");
  if (domains) KyrTopData(nullptr, domains).Stream(op.GetFactory(), out);
  out.CloseWriteStreamHeader();
}

struct ReferenceRow {
  const char* name;
  // Changes the journal of domains the run made before it is written as the reference; false:
  // no reference journal is written.
  bool (*change)(KyrOrxJournalList& domains, KyrDomainJournalRecord& test);
  bool validated;
};
void PrintTo(const ReferenceRow& row, std::ostream* os) { *os << row.name; }

class KyrDomainJournalReference : public KyrDomainJournalRecord,
                                  public ::testing::WithParamInterface<ReferenceRow> {
 public:
  KyrBody* Merged() { return merged_.BodyItf(); }
};

TEST_P(KyrDomainJournalReference, Validation_SucceedsOnlyOnTheSameJournalOfDomains) {
  const ReferenceRow& row = GetParam();
  const std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) {
    KyrOrxJournalList* domains = nullptr;
    op_->GetResult(domains);
    ASSERT_NE(domains, nullptr);
    std::unique_ptr<KyrOrxJournalList> owned(domains);
    const bool keep = row.change(*domains, *this);
    WriteOwnOutput(*op_, out, keep ? domains : nullptr);
  });
  const Outcome outcome = Replay(bytes, kRunAndValidate);
  EXPECT_TRUE(outcome.loaded);
  EXPECT_EQ(outcome.validated, row.validated) << outcome.text;
  EXPECT_EQ(outcome.anomalies == 0, row.validated) << outcome.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrDomainJournalReference,
    ::testing::Values(
        ReferenceRow{"Unchanged", [](KyrOrxJournalList&, KyrDomainJournalRecord&) { return true; },
                     true},
        ReferenceRow{"AnItemOfAnotherType",
                     [](KyrOrxJournalList& domains, KyrDomainJournalRecord&) {
                       std::vector<KyrOrxJournalItem*> items;
                       domains.CollectItems(items);
                       KyrListPtrKyrIOrxObject firsts = items.at(0)->GetFirstObjs();
                       KyrListPtrKyrIOrxObject lasts = items.at(0)->GetLastObjs();
                       domains.RemoveReport(items[0]);
                       domains.Report(KyrOrxJournal::Subdivision, firsts, lasts);
                       return true;
                     },
                     false},
        ReferenceRow{"AnItemMore",
                     [](KyrOrxJournalList& domains, KyrDomainJournalRecord& test) {
                       KyrListPtrKyrIOrxObject lasts;
                       lasts.Append(static_cast<KyrDomainJournalReference&>(test)
                                        .Merged()
                                        ->GetDomain(1));
                       domains.Report(KyrOrxJournal::Creation, {}, lasts);
                       return true;
                     },
                     false},
        ReferenceRow{"NoReference",
                     [](KyrOrxJournalList&, KyrDomainJournalRecord&) { return false; }, false}),
    [](const ::testing::TestParamInfo<ReferenceRow>& info) { return info.param.name; });

// The output half without its presence flag (the old stream) is read only by the old reader;
// the new reader takes the journal's first field for the flag and the replay fails.
TEST_F(KyrDomainJournalRecord, OldStreamOutput_ReadOnlyUnderTheOldUnstreamSwitch) {
  KyrOrxDebugAvailableHooks::Force(1);
  setenv("KyrTopComputeDomainJournal_OldStream", "1", 1);
  KyrReadOnceHooks::ForgetAll();
  const std::vector<uint8_t> bytes = Record();

  unsetenv("KyrTopComputeDomainJournal_OldStream");
  KyrReadOnceHooks::ForgetAll();
  const Outcome newReader = Replay(bytes, kRunAndValidate);
  EXPECT_FALSE(newReader.loaded);
  EXPECT_FALSE(newReader.validated) << newReader.text;

  setenv("KyrTopComputeDomainJournal_OldUnstream", "1", 1);
  KyrReadOnceHooks::ForgetAll();
  const Outcome oldReader = Replay(bytes, kRunAndValidate);
  EXPECT_TRUE(oldReader.validated) << oldReader.text;
  EXPECT_EQ(oldReader.anomalies, 0) << oldReader.text;
}

TEST_F(KyrDomainJournalRecord, Loader_RebuildsTheOperatorOrRefuses) {
  KyrOrxStream out;
  Begin(out);
  op_->WriteInput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();

  // Without replay the journal of cells read would have no owner: refused.
  KyrOrxStream alone;
  alone.BeginRead(bytes);
  EXPECT_EQ(KyrLoadTopDomainJournal(alone), nullptr);
  EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("OrxReplay Load TopDomainJournal : no replay"),
            std::string::npos);

  KyrExtOrxReplay replay;
  KyrOrxOperator* op = Load(kId, bytes, replay);
  auto* loaded = dynamic_cast<KyrTopDomainJournalOperator*>(op);
  ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
  auto* ext = dynamic_cast<KyrExtTopDomainJournalOperator*>(loaded->GetTopExtensible(false));
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(TagOf(ext->GetOutputBody()), TagOf(merged_.BodyItf()));
  ASSERT_EQ(ext->GetInputBodies().Size(), 2);
  EXPECT_EQ(TagOf(ext->GetInputBodies()[1]), TagOf(first_.BodyItf()));
  EXPECT_EQ(TagOf(ext->GetInputBodies()[2]), TagOf(second_.BodyItf()));
  ASSERT_NE(ext->GetJournalOfCells(), nullptr);
  EXPECT_EQ(ext->GetJournalOfCells()->GetNumberOfChildren(), 6);
  ASSERT_EQ(loaded->Run(), 0);
  KyrOrxJournalList* domains = nullptr;
  loaded->GetResult(domains);
  ASSERT_NE(domains, nullptr);
  std::unique_ptr<KyrOrxJournalList> owned(domains);
  std::vector<KyrOrxJournalItem*> items;
  domains->CollectItems(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Absorption);
  op->Release();
  replay.Close();
}

// A journal of cells whose element count is beyond the bytes left is a damaged record.
TEST_F(KyrDomainJournalRecord, Loader_DamagedJournalCount_IsAStreamError) {
  KyrOrxStream out;
  Begin(out);
  op_->KyrTopOperator::WriteInput(out);
  out.OpenWriteStreamHeader(1);
  out.WriteShort(1, "iVersion");
  out.OpenWriteStreamHeader(1);  // the journal tree of topological data
  out.WriteBoolean(false, "ConfigurationPresent");
  out.WriteBoolean(true, "JournalPresent");
  out.WriteLong(0, "Kind");
  out.WriteLong(1000000, "NbElements");
  out.CloseWriteStreamHeader();
  out.CloseWriteStreamHeader();
  KyrExtOrxReplay replay;
  EXPECT_THROW(Load(kId, out.EndWrite(), replay), KyrOrxStreamError);
  replay.Close();
}

TEST_F(KyrDomainJournalRecord, Dumps_NameTheBodiesAndTheJournals) {
  KyrOrxOutput settings;
  Ext()->DumpExt(settings);
  const std::string text = settings.GetText();
  EXPECT_NE(text.find("KyrTopDomainJournalOperator: \nInput Bodies : \n\t_ListOfInputBodies[1] = "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\t_ListOfInputBodies[2] = "), std::string::npos) << text;
  EXPECT_NE(text.find("Output Body Tag : "), std::string::npos) << text;
  EXPECT_NE(text.find("Journal of Cells : \n\t"), std::string::npos) << text;

  KyrOrxOutput before;
  Ext()->DumpOutputExt(before);
  EXPECT_EQ(before.GetText(), "Result Journal Of Domains :  NULL.\n");
  ASSERT_EQ(op_->Run(), 0);
  KyrOrxOutput after;
  Ext()->DumpOutputExt(after);
  EXPECT_EQ(after.GetText().rfind("Result Journal Of Domains : \nJournal kind 2", 0), 0u)
      << after.GetText();
  KyrOrxOutput reference;
  Ext()->DumpTopOutputExt(reference);
  EXPECT_EQ(reference.GetText(), "Reference Journal Of Domains :  NULL.\n");

  // Without input bodies the list says so.
  KyrTopDomainJournalOperator* bare =
      KyrCreateTopDomainJournalOperator(&factory_, KyrTopData(configuration_, nullptr));
  KyrOrxOutput empty;
  dynamic_cast<KyrExtTopDomainJournalOperator*>(bare->GetTopExtensible(false))->DumpExt(empty);
  EXPECT_NE(empty.GetText().find("Input Bodies :  No \n"), std::string::npos) << empty.GetText();
  bare->Release();
}

}  // namespace
