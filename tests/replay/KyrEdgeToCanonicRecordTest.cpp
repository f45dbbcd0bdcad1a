// The record of the edge-to-canonic operator: a recorded run replays with no anomaly and
// validates its canonical curve, with the tolerance and requested type read back; a reference of
// another kind of curve fails the validation; the recorded level and version are checked; the
// loader refuses a stream without replay and damaged counts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeToCanonic.h"
#include "KyrEdgeToCanonicExt.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxStreamFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxnull.h"
#include "KyrRecordReplay.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqDebugReplay.h"
#include "KyrVqEdge.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr unsigned kCircle = 0x3310004;
constexpr unsigned kEverything =
    KyrVqDebugReplay::kModeCheckInput | KyrVqDebugReplay::kModeRun |
    KyrVqDebugReplay::kModeDumpResult | KyrVqDebugReplay::kModeCheckOutput |
    KyrVqDebugReplay::kModeDumpReference | KyrVqDebugReplay::kModeValidate;

KyrEdge* Itf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

// What a replay of a record gave, with the settings of the loaded operator.
struct Outcome : KyrRecordReplayOutcome {
  bool toleranceGiven = false;
  double tolerance = 0.0;
  uint32_t requestedType = 0;
  bool withEdge = false;
};

Outcome Replay(const std::vector<uint8_t>& bytes, unsigned mode) {
  Outcome outcome;
  KyrReplayRecord(bytes, mode, outcome, [&](KyrExtOrxReplay* replay) {
    if (auto* op = dynamic_cast<KyrEdgeToCanonic*>(replay->GetOperator())) {
      const KyrEdgeToCanonicExt& extension = op->GetExtension();
      outcome.toleranceGiven = extension.IsToleranceGiven();
      outcome.tolerance = extension.GetTolerance();
      outcome.requestedType = extension.GetRequestedType();
      outcome.withEdge = extension.GetEdge() != nullptr;
    }
  });
  return outcome;
}

// A straight edge of the unit cube and, apart, an edge on a quarter of the unit circle.
class KyrEdgeToCanonicRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    cube_.MakeClosedCube();
    KyrMathPoint p(0, 0, 0), q(1, 0, 0);
    if (!cube_.RunsFrom(p, q)) std::swap(p, q);
    line_ = Itf(cube_.Edge(p, q));
    KyrVqEdge* edge = arc_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0));
    KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1);
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(circle);
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(
        factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(0), curve),
        factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(kPi / 2), curve));
    arc_edge_ = Itf(edge);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrEdgeToCanonic* Make(KyrEdge* edge, double tolerance, uint32_t type) {
    KyrEdgeToCanonic* op = KyrCreateEdgeToCanonic(&factory_, nullptr, edge, 1);
    if (tolerance > 0) op->SetTolerance(tolerance);
    if (type != KyrEdgeToCanonicExt::kAnyType) op->SetRequestedType(type);
    return op;
  }

  // The input half of `recorded` written by the replay as the tool writes it, its run, then the
  // output half of `reference` after its own run (`recorded` itself when null).
  std::vector<uint8_t> Record(KyrEdgeToCanonic* recorded, KyrEdgeToCanonic* reference = nullptr) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
    EXPECT_FALSE(KyrExtOrxReplay::Failed(replay->WriteOperator(out, recorded)));
    replay->Release();
    EXPECT_EQ(recorded->Run(), 0);
    if (!reference) reference = recorded;
    if (reference != recorded) {
      EXPECT_EQ(reference->Run(), 0);
    }
    out.WriteBoolean(true, "HasOutput");
    reference->WriteOutput(out);
    return out.EndWrite();
  }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestBrep arc_{factory_};
  KyrEdge* line_ = nullptr;
  KyrEdge* arc_edge_ = nullptr;
};

// Runs recorded and replayed: each gives back its settings and validates with no anomaly.
TEST_F(KyrEdgeToCanonicRecord, RecordedRuns_ReplayWithNoAnomalyAndValidate) {
  struct Row {
    const char* name;
    bool arc;
    double tolerance;
    uint32_t type;
    const char* result;  // what the replayed result dump tells
  };
  const Row kRows[] = {
      {"LineAnyType", false, 0.0, KyrEdgeToCanonicExt::kAnyType, "Linear curve, Start Point"},
      {"ArcCircleWithTolerance", true, 1e-6, kCircle, "Circular curve, Radius = 1"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    KyrEdgeToCanonic* op = Make(row.arc ? arc_edge_ : line_, row.tolerance, row.type);
    EXPECT_TRUE(op->IsRecordable());
    const Outcome outcome = Replay(Record(op), kEverything);
    op->Release();
    EXPECT_TRUE(outcome.loaded) << outcome.text;
    EXPECT_EQ(outcome.anomalies, 0) << outcome.text;
    EXPECT_TRUE(outcome.validated) << outcome.text;
    EXPECT_TRUE(outcome.withEdge);
    EXPECT_EQ(outcome.toleranceGiven, row.tolerance > 0);
    EXPECT_EQ(outcome.tolerance, row.tolerance);
    EXPECT_EQ(outcome.requestedType, row.type);
    EXPECT_NE(outcome.text.find(row.result), std::string::npos) << outcome.text;
    // The recorded output is told the same way, each line under "Reference".
    EXPECT_NE(outcome.text.find("Reference ResultCurve is a "), std::string::npos) << outcome.text;
    EXPECT_NE(outcome.text.find("Reference Curve low  = "), std::string::npos) << outcome.text;
    EXPECT_NE(outcome.text.find(std::string("Reference ") + row.result), std::string::npos)
        << outcome.text;
  }
}

// A reference curve of another kind than the replayed run's result fails the validation, in
// either direction, and the replay counts it.
TEST_F(KyrEdgeToCanonicRecord, ChangedReference_FailsTheValidation) {
  const struct {
    bool recordedArc;
    const char* computed;
    const char* expected;
  } kRows[] = {{false, "KyrLine", "KyrCircle"}, {true, "KyrCircle", "KyrLine"}};
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.computed);
    KyrEdgeToCanonic* line = Make(line_, 0.0, KyrEdgeToCanonicExt::kAnyType);
    KyrEdgeToCanonic* arc = Make(arc_edge_, 0.0, KyrEdgeToCanonicExt::kAnyType);
    const Outcome outcome =
        row.recordedArc ? Replay(Record(arc, line), kEverything) : Replay(Record(line, arc),
                                                                          kEverything);
    line->Release();
    arc->Release();
    EXPECT_TRUE(outcome.loaded) << outcome.text;
    EXPECT_FALSE(outcome.validated) << outcome.text;
    EXPECT_GT(outcome.anomalies, 0) << outcome.text;
    const std::string message =
        std::string("ERROR: Computed canonical curve has a different type from reference : "
                    "computed type =") +
        row.computed + " expected type =" + row.expected;
    EXPECT_NE(outcome.text.find(message), std::string::npos) << outcome.text;
  }
}

// Hand-made records: the identifier, then the header block of level and version, then `rest`.
std::vector<uint8_t> HandRecord(int32_t level, int32_t version,
                                void (*rest)(KyrOrxStream& out) = nullptr) {
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  const char* id = "KyrEdgeToCanonic";
  out.OpenWriteStreamHeader(1);
  out.WriteLong(static_cast<int32_t>(std::strlen(id)), "IdLength");
  for (const char* c = id; *c; ++c) out.WriteUChar(static_cast<unsigned char>(*c), "Id");
  out.CloseWriteStreamHeader();
  out.OpenWriteStreamHeader(1);
  out.WriteLong(level, "LevelOfRuntime");
  out.WriteLong(version, "VersionOfStream");
  out.CloseWriteStreamHeader();
  if (rest) rest(out);
  return out.EndWrite();
}

TEST_F(KyrEdgeToCanonicRecord, DamagedRecords_RefusedWithTheirReason) {
  // Another level or version is told on the standard output and nothing is loaded.
  {
    KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
    KyrOrxStream in;
    in.BeginRead(HandRecord(2, 1));
    EXPECT_TRUE(KyrExtOrxReplay::Failed(replay->ReadOperator(in)));
    EXPECT_EQ(replay->GetOperator(), nullptr);
    EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                  "Error: LevelOfRuntime (2) and VersionOfStream (1) don't match expected values."),
              std::string::npos);
    replay->Close();
    replay->Release();
  }
  // A record without edge loads no operator; a negative count of edges is a stream error.
  const struct {
    const char* name;
    void (*rest)(KyrOrxStream& out);
    bool streamError;
  } kRows[] = {
      {"NoEdge",
       [](KyrOrxStream& out) {
         out.WriteBoolean(false, "_ClientTol");
         out.WriteLong(1, "FilterGeoType");
         out.WriteLong(0, "NbEdges");
         KyrExtOrxReplay::StreamConfig(out, nullptr);
       },
       false},
      {"NegativeEdgeCount",
       [](KyrOrxStream& out) {
         out.WriteBoolean(false, "_ClientTol");
         out.WriteLong(1, "FilterGeoType");
         out.WriteLong(-3, "NbEdges");
       },
       true},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    KyrOrxOutput::GetErr().ClearText();
    KyrExtOrxReplay* replay = KyrExtOrxReplay::CreateReplay();
    KyrOrxStream in;
    in.BeginRead(HandRecord(1, 1, row.rest));
    bool streamError = false;
    try {
      EXPECT_TRUE(KyrExtOrxReplay::Failed(replay->ReadOperator(in)));
    } catch (const KyrOrxStreamError&) {
      streamError = true;
    }
    EXPECT_EQ(streamError, row.streamError);
    EXPECT_EQ(replay->GetOperator(), nullptr);
    if (!row.streamError) {
      EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("no input edge"), std::string::npos)
          << KyrOrxOutput::GetErr().GetText();
    }
    replay->Close();
    replay->Release();
  }
  // Outside a replay the loader has no factory to read the edge into.
  KyrOrxStream in;
  EXPECT_EQ(KyrLoadKyrEdgeToCanonic(&in, 1, 1), nullptr);
  EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("no replay"), std::string::npos);
  KyrOrxnullHooks::Reset();
}

// The configuration record gives back the recorded level, or no configuration.
TEST(KyrExtOrxReplayConfig, LevelRoundTripsAndOutOfRangeIsRefused) {
  for (int level : {0, 120, KyrSoftwareConfiguration::GetCurrentLevel(), -1}) {
    KyrSoftwareConfiguration* written = level >= 0 ? new KyrSoftwareConfiguration(level) : nullptr;
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    KyrExtOrxReplay::StreamConfig(out, written);
    const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    KyrSoftwareConfiguration* read = KyrExtOrxReplay::UnStreamConfig(in);
    EXPECT_EQ(read != nullptr, written != nullptr) << level;
    if (read) {
      EXPECT_EQ(read->GetGeneralLevel(), level);
    }
    if (read) read->Release();
    if (written) written->Release();
  }
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.OpenWriteStreamHeader(1);
  out.WriteBoolean(true, "ConfigurationPresent");
  out.WriteLong(32000, "GeneralLevel");
  out.CloseWriteStreamHeader();
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  EXPECT_THROW(KyrExtOrxReplay::UnStreamConfig(in), KyrOrxStreamError);
}

}  // namespace
