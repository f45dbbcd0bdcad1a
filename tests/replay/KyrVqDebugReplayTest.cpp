// The replay driver: its early refusals, the silent mode 0, the verdicts and anomalies of the
// checks, the run and the validation, the order of the steps, and damaged records, which are
// refused with one anomaly and never crash.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "KyrOrxTopologyImpl.h"
#include "KyrVisuSink.h"
#include "KyrVqBody.h"
#include "KyrVqDebugReplayFixture.h"

namespace {

using namespace KyrDebugReplayTest;
using Mode = KyrVqDebugReplay;

constexpr const char* kFrameOpen = "<**---------------------------------------------- ***\n";
constexpr const char* kFrameClose = "<**----------------------** anomalie is registred ***\n";
constexpr unsigned kEveryStep = 0xFFFFFFFFu;

// The framed report of one anomaly with `message`.
std::string Framed(const std::string& message) {
  return std::string(kFrameOpen) + "<** " + message + "\n" + kFrameClose;
}

// Number of anomaly frames in `text`.
int Frames(const std::string& text) {
  int count = 0;
  for (std::size_t at = text.find(kFrameClose); at != std::string::npos;
       at = text.find(kFrameClose, at + 1)) {
    ++count;
  }
  return count;
}

// A stream-factory interface that answers no replay extension.
class InterfaceWithoutReplay : public KyrIOrxStreamFactory {
 public:
  const char* GetShortName() override { return "OrxReplay"; }
  bool GetRecording() override { return false; }
  long SetRecording(bool) override { return 0; }
  bool GetReplaying() override { return false; }
  long SetReplaying(bool) override { return 0; }
  const char* GetOperatorString() override { return nullptr; }
  long GetSharedlibOfOperator(const char*, char**) override { return KYR_E_FAIL; }
  long GetAvailableOperators(KyrListValKyrString&) override { return 0; }
  long WriteOperator(KyrOrxStream&, KyrOrxOperator*) override { return KYR_E_FAIL; }
  long ReadOperator(KyrOrxStream&) override { return KYR_E_FAIL; }
  KyrExtOrxReplay* GetOrxExtension() override { return nullptr; }
};

class KyrVqDebugReplayTest : public DebugReplayFixture {};

TEST_F(KyrVqDebugReplayTest, ModeZero_WritesNothingAndAnswersZero) {
  ASSERT_TRUE(Read(RecordOfTestOperator()));
  EXPECT_EQ(Replay(0), 0);
  EXPECT_EQ(os_.GetText(), "");
  EXPECT_EQ(Anomalies(), "");
  EXPECT_EQ(result_, 0);
}

// Without interface, replay or operator the driver stops at once with one anomaly, whatever
// the mode asks.
enum class Refusal { kNullInterface, kNoReplay, kNothingRead, kUnknownOperator };
struct RefusalRow {
  const char* name;
  Refusal refusal;
  const char* message;
};
void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }

class KyrVqDebugReplayRefusal : public DebugReplayFixture,
                                public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(KyrVqDebugReplayRefusal, AnyMode_OneAnomalyAndFailure) {
  const RefusalRow& row = GetParam();
  InterfaceWithoutReplay withoutReplay;
  KyrIOrxStreamFactory* itf = factoryItf_;
  if (row.refusal == Refusal::kNullInterface) itf = nullptr;
  if (row.refusal == Refusal::kNoReplay) itf = &withoutReplay;
  if (row.refusal == Refusal::kUnknownOperator) {
    const int32_t marker = KyrRecordedTestOperator::kMarker;
    EXPECT_FALSE(Read(KyrReplayTestRecord("NoSuchOperator", &marker)));
  }
  for (unsigned mode : {0u, Mode::kModeRun, kEveryStep}) {
    SCOPED_TRACE(mode);
    KyrOrxOutput::GetOut().ClearText();
    long result = 0;
    EXPECT_EQ(KyrVqDebugReplay::ReplayFull(os_, itf, result, mode), 1);
    EXPECT_EQ(Anomalies(), Framed(row.message));
    EXPECT_EQ(result, KyrVqDebugReplay::kFailure);
    EXPECT_EQ(os_.GetText(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, KyrVqDebugReplayRefusal,
    ::testing::Values(
        RefusalRow{"NullInterface", Refusal::kNullInterface,
                   "No Adhesion to KyrIContainer on current KyrGeoFactory"},
        RefusalRow{"NoReplay", Refusal::kNoReplay, "No KyrExtOrxReplay KyrGeoFactory"},
        RefusalRow{"NothingRead", Refusal::kNothingRead, "No OrxOperator"},
        RefusalRow{"UnknownOperator", Refusal::kUnknownOperator, "No OrxOperator"}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged record (cut at every length, or with a byte changed) never crashes the driver: it
// is refused with the one anomaly of a missing operator, or the operator it still gives is
// replayed.
TEST_F(KyrVqDebugReplayTest, DamagedRecords_RefusedWithOneAnomalyNeverCrash) {
  const std::vector<uint8_t> record = RecordOfTestOperator();
  std::vector<std::vector<uint8_t>> damaged;
  for (std::size_t cut = 0; cut < record.size(); ++cut)
    damaged.emplace_back(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(cut));
  for (std::size_t at = 0; at < record.size(); ++at) {
    for (uint8_t value : {uint8_t{0x00}, uint8_t{0x7F}, uint8_t{0xFF}}) {
      std::vector<uint8_t> bytes = record;
      if (bytes[at] == value) continue;
      bytes[at] = value;
      damaged.push_back(bytes);
    }
  }
  int refused = 0;
  for (const std::vector<uint8_t>& bytes : damaged) {
    KyrOrxOutput::GetOut().ClearText();
    const bool held = Read(bytes);
    const int anomalies = Replay(Mode::kModeRun | Mode::kModeCheckInput | Mode::kModeAllAfterRun);
    if (!held) {
      ++refused;
      EXPECT_EQ(anomalies, 1);
      EXPECT_EQ(result_, KyrVqDebugReplay::kFailure);
      EXPECT_TRUE(Holds(Anomalies(), "<** No OrxOperator\n"));
    } else {
      EXPECT_EQ(anomalies, Frames(Anomalies()));
    }
    replay_->Close();
  }
  // Every cut record is refused.
  EXPECT_GE(refused, static_cast<int>(record.size()));
}

// The verdict line of a check, the anomaly it gives, and the report of a check that throws.
struct CheckRow {
  const char* name;
  bool output;  // the output check (0x20) rather than the input check (0x2)
  int answer;
  const char* verdict;
  int anomalies;
  const char* message;  // the anomaly message, null without
};
void PrintTo(const CheckRow& row, std::ostream* os) { *os << row.name; }

class KyrVqDebugReplayCheck : public DebugReplayFixture,
                              public ::testing::WithParamInterface<CheckRow> {};

TEST_P(KyrVqDebugReplayCheck, Check_VerdictLineAndAnomalies) {
  const CheckRow& row = GetParam();
  ASSERT_TRUE(Read(RecordOfTestOperator()));
  (row.output ? CurrentScript().checkOutput : CurrentScript().checkInput) = row.answer;
  const char* label = row.output ? "CheckOutput" : "CheckInput";
  EXPECT_EQ(Replay(row.output ? Mode::kModeCheckOutput : Mode::kModeCheckInput), row.anomalies);
  EXPECT_TRUE(Holds(os_.GetText(), std::string("\n") + label + " = " + row.verdict + "\n"))
      << os_.GetText();
  EXPECT_TRUE(Holds(os_.GetText(), std::string(label) + (row.output ? "(++)" : "(--)") +
                                       " Time(ms) { CPU = "));
  EXPECT_EQ(Frames(Anomalies()), row.anomalies);
  if (row.message) {
    EXPECT_TRUE(Holds(Anomalies(), Framed(row.message))) << Anomalies();
  }
  if (row.answer == kThrows) {
    const std::string where = std::string("<** Replay->") + label + "() failed due to : \n";
    EXPECT_TRUE(Holds(Anomalies(), where)) << Anomalies();
    EXPECT_TRUE(Holds(Anomalies(), "    Fichier : scripted.cpp\n    Ligne   : 7\n"));
    EXPECT_TRUE(Holds(Anomalies(), "    Message : \n--------------------------\n"));
  }
  EXPECT_EQ(result_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, KyrVqDebugReplayCheck,
    ::testing::Values(
        CheckRow{"InputOkay", false, 0, "Okay", 0, nullptr},
        CheckRow{"InputWarning", false, 1, "\?\? Warning", 0, nullptr},
        CheckRow{"InputFailure", false, 2, "** KO", 1, "CheckInput() FAILED."},
        CheckRow{"InputThrows", false, kThrows, "\?\? Warning", 1, "CheckInput() throw an error."},
        CheckRow{"OutputOkay", true, 0, "Okay", 0, nullptr},
        CheckRow{"OutputFailure", true, 7, "** KO", 1, "CheckOutput() FAILED."},
        CheckRow{"OutputThrows", true, kThrows, "\?\? Warning", 1,
                 "CheckOutput() throw an error."}),
    [](const auto& info) { return std::string(info.param.name); });

// The run: its summary line and status, for a topological operator that gives a result or
// fails, and for an operator that is not topological (no visualisation step, no name).
TEST_F(KyrVqDebugReplayTest, Run_SummaryAndStatus) {
  const unsigned mode = Mode::kModeRun | Mode::kModeVisuInput;
  {
    SCOPED_TRACE("succeeds");
    ASSERT_TRUE(Read(RecordOfTestOperator()));
    EXPECT_EQ(Replay(mode), 0) << Anomalies();
    EXPECT_EQ(result_, 0);
    const std::string name = "#" + std::to_string(built_.Body()->GetTag());
    EXPECT_TRUE(Holds(os_.GetText(), "Run = SUCCEEDED\nRun() Time(ms) { CPU = ")) << os_.GetText();
    EXPECT_TRUE(Holds(os_.GetText(), " } " + name + "\n")) << os_.GetText();
    EXPECT_TRUE(Holds(os_.GetText(), " } for 0 edges of 0 input Bodies \n")) << os_.GetText();
  }
  {
    SCOPED_TRACE("fails");
    replay_->Close();
    os_.ClearText();
    KyrReplayTestTarget::bodyToBuild = nullptr;
    ASSERT_TRUE(Read(RecordOfTestOperator()));
    EXPECT_EQ(Replay(mode), 1);
    EXPECT_EQ(result_, KYR_E_FAIL);
    EXPECT_TRUE(Holds(os_.GetText(), "Run = FAILED\n"));
    EXPECT_EQ(Anomalies(), Framed("Run() FAILED."));
  }
  {
    SCOPED_TRACE("not topological");
    replay_->Close();
    os_.ClearText();
    KyrOrxOutput::GetOut().ClearText();
    ASSERT_TRUE(Read(KyrReplayTestRecord(kKyrPlainTestOperatorId, nullptr)));
    Replay(mode | Mode::kModeVisuResult);
    EXPECT_FALSE(Holds(os_.GetText(), "VisuData")) << os_.GetText();
    EXPECT_TRUE(Holds(os_.GetText(), "Run() Time(ms) { CPU = "));
    EXPECT_TRUE(Holds(os_.GetText(), " } \n")) << os_.GetText();
  }
}

// The reference steps: without reference the warning, and an anomaly unless the operator's
// records carry no reference by design (its library reads no output half); with one the
// validation verdict with its anomalies. The run status stays the run's.
struct ReferenceRow {
  const char* name;
  bool byDesign;  ///< the library's records carry no reference (no readOutput service)
  bool withReference;
  bool validates;
  bool validateThrows;
  const char* verdict;  // "ValidateOutput = " line, null: the warning line instead
  int anomalies;
};
void PrintTo(const ReferenceRow& row, std::ostream* os) { *os << row.name; }

class KyrVqDebugReplayReference : public DebugReplayFixture,
                                  public ::testing::WithParamInterface<ReferenceRow> {};

TEST_P(KyrVqDebugReplayReference, Validation_VerdictAndAnomalies) {
  const ReferenceRow& row = GetParam();
  ASSERT_TRUE(Read(RecordOfTestOperator()));
  CurrentScript().withReference = row.withReference;
  services_.SetReadsOutputHalf(!row.byDesign);
  CurrentScript().validates = row.validates;
  CurrentScript().validateThrows = row.validateThrows;
  EXPECT_EQ(Replay(Mode::kModeRun | Mode::kModeDumpReference | Mode::kModeValidate),
            row.anomalies)
      << Anomalies();
  const std::string& text = os_.GetText();
  if (row.verdict) {
    EXPECT_TRUE(Holds(text, "[reference]DumpReference(++) Time(ms) { CPU = ")) << text;
    EXPECT_TRUE(Holds(text, std::string("\nValidateOutput = ") + row.verdict + "\n")) << text;
    EXPECT_TRUE(Holds(text, "ValidateOutput(++) Time(ms) { CPU = "));
  } else {
    EXPECT_TRUE(Holds(text, "\?\?Reference Warning : NO Referential Found on OrxReplay \n"));
    EXPECT_FALSE(Holds(text, "ValidateOutput ="));
    EXPECT_EQ(Holds(text, "carry no reference: nothing validated"), row.byDesign) << text;
    EXPECT_EQ(Holds(Anomalies(), "ValidateOutput() FAILED: the record holds no reference."),
              !row.byDesign)
        << Anomalies();
  }
  EXPECT_EQ(Frames(Anomalies()), row.anomalies);
  EXPECT_EQ(result_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    References, KyrVqDebugReplayReference,
    ::testing::Values(ReferenceRow{"NoReference", false, false, true, false, nullptr, 1},
                      ReferenceRow{"NoReferenceByDesign", true, false, true, false, nullptr, 0},
                      ReferenceRow{"Validates", false, true, true, false, "SUCCEEDED", 0},
                      ReferenceRow{"DoesNotValidate", false, true, false, false, "FAILED", 1},
                      ReferenceRow{"ValidationThrows", false, true, true, true, "FAILED", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Every step asked, in the driver's order; a dump that throws is counted and the replay goes on.
TEST_F(KyrVqDebugReplayTest, EveryStep_InOrderAndAThrowingDumpIsCountedOnly) {
  ASSERT_TRUE(Read(RecordOfTestOperator()));
  CurrentScript().withReference = true;
  CurrentScript().dumpThrows = true;
  const unsigned mode = Mode::kModeDump | Mode::kModeCheckInput | Mode::kModeRun |
                        Mode::kModeDumpResult | Mode::kModeCheckOutput | Mode::kModeDumpReference |
                        Mode::kModeValidate;
  EXPECT_EQ(Replay(mode), 1) << Anomalies();
  EXPECT_TRUE(Holds(Anomalies(), Framed("Dump() throw an error.")));
  const std::string& text = os_.GetText();
  std::size_t at = 0;
  for (const char* step :
       {"Dump(--) Time(ms) { CPU = ", "CheckInput(--) Time(ms) { CPU = ",
        "Run() Time(ms) { CPU = ", "[result]Dump(++) Time(ms) { CPU = ",
        "CheckOutput(++) Time(ms) { CPU = ", "DumpReference(++) Time(ms) { CPU = ",
        "ValidateOutput(++) Time(ms) { CPU = "}) {
    const std::size_t next = text.find(step, at);
    ASSERT_NE(next, std::string::npos) << step << " in\n" << text;
    at = next + 1;
  }
  EXPECT_EQ(result_, 0);
}

}  // namespace

namespace {

// Bit 0x80000000 switches on every step after the run: without reference the warning line is
// written, and the reference the operator's records carry counts missing.
TEST_F(KyrVqDebugReplayTest, AllAfterRunWithoutReference_WarningAndTheMissingReferenceCounted) {
  ASSERT_TRUE(Read(RecordOfTestOperator()));
  EXPECT_EQ(Replay(Mode::kModeRun | Mode::kModeAllAfterRun), 1) << Anomalies();
  const std::string& text = os_.GetText();
  EXPECT_TRUE(Holds(text, "VisuData(++)  Time(ms) { CPU = ")) << text;
  EXPECT_TRUE(Holds(text, " } 0 edges of Body result \n")) << text;
  EXPECT_TRUE(Holds(text, "[result]Dump(++) Time(ms) { CPU = ")) << text;
  EXPECT_TRUE(Holds(text, "\nCheckOutput = Okay\n")) << text;
  EXPECT_TRUE(Holds(text, "\?\?Reference Warning : NO Referential Found on OrxReplay \n")) << text;
  EXPECT_TRUE(Holds(Anomalies(), "ValidateOutput() FAILED: the record holds no reference."));
  EXPECT_EQ(result_, 0);
}

}  // namespace

namespace {

// With a visualisation output set, the visualisation steps draw the edges they time: the result
// cube's twelve edges, one path each; without output no file is written.
TEST_F(KyrVqDebugReplayTest, VisuResultWithOutput_DrawsOnePathAnEdge) {
  built_.MakeClosedCube();
  const std::string path = ::testing::TempDir() + "replay_visu_result.svg";
  std::remove(path.c_str());
  ASSERT_TRUE(Read(RecordOfTestOperator()));
  EXPECT_EQ(Replay(Mode::kModeRun | Mode::kModeVisuResult), 0) << Anomalies();
  EXPECT_FALSE(std::ifstream(path).good());
  EXPECT_TRUE(Holds(os_.GetText(), " } 12 edges of Body result \n")) << os_.GetText();

  replay_->Close();
  os_.ClearText();
  KyrVisuSink::SetOutput(path.c_str());
  ASSERT_TRUE(Read(RecordOfTestOperator()));
  EXPECT_EQ(Replay(Mode::kModeRun | Mode::kModeVisuResult), 0) << Anomalies();
  KyrVisuSink::SetOutput(nullptr);
  std::ifstream in(path);
  ASSERT_TRUE(in.good());
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int edges = 0;
  for (std::size_t at = svg.find("<path class=\"edge\""); at != std::string::npos;
       at = svg.find("<path class=\"edge\"", at + 1))
    ++edges;
  EXPECT_EQ(edges, 12) << svg;
  // The unit cube drawn: (x - y) cos 30 spans [-cos 30, cos 30] and (x + y) / 2 - z spans
  // [-1, 1], with a margin of a twentieth of the larger side.
  EXPECT_TRUE(Holds(svg, "viewBox=\"-0.966025404 -1.1 1.93205081 2.2\"")) << svg;
  std::remove(path.c_str());
}

}  // namespace
