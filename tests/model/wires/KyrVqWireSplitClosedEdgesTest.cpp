// Closed edges (one model vertex at both ends) in a wire split at its cuttings: kept, each is a
// run of its own; left out, it is dropped from the runs and, met first, it is the first cutting.
// A wire with a closed edge and no cutting is refused when closed edges are kept.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdInternalError.h"
#include "KyrTestWireRuns.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

struct ClosedRow {
  const char* name;
  int loopAt;                   // the use (from 1) of the closed edge in the three-edge wire
  unsigned char withClosed;
  unsigned error;               // the internal error expected, 0 for none
  std::vector<std::vector<int>> runs;
  /// Names the row in the test output.
  friend void PrintTo(const ClosedRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqWireSplitClosedEdgesTest : public KyrTestWireRuns,
                                      public ::testing::WithParamInterface<ClosedRow> {};

const KyrMathPoint a(0, 0, 0), b(1, 0, 0), c(2, 0, 0), far(1, 1, 0);

// A wire of three uses from a to c through b, with a closed edge at a (first use) or at b
// (second use) over the point `far`; nothing else cuts the wire.
TEST_P(KyrVqWireSplitClosedEdgesTest, ClosedEdgeInAThreeEdgeWire) {
  const ClosedRow& row = GetParam();
  const KyrMathPoint at = row.loopAt == 1 ? a : b;
  KyrVqEdge* loop = brep_.Edge(at, far);
  loop->SetEndVertex(brep_.Vertex(at), 1);
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  if (row.loopAt == 1) {
    wire->AddCellImpl(loop, 1);
    wire->AddCellImpl(brep_.Edge(a, b), 1);
    wire->AddCellImpl(brep_.Edge(b, c), 1);
  } else {
    wire->AddCellImpl(brep_.Edge(a, b), 1);
    wire->AddCellImpl(loop, 1);
    wire->AddCellImpl(brep_.Edge(b, c), 1);
  }
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  ASSERT_NE(wire->GetFirstEdge(), nullptr);
  ASSERT_EQ(wire->IsClosed(), 0);
  unsigned error = 0;
  unsigned char answer = 0;
  try {
    answer = wire->ComputeSplitOnCuttings(&pieces_, row.withClosed, 1);
  } catch (const KyrSubdInternalError& e) {
    error = e.GetId();
  }
  EXPECT_EQ(error, row.error);
  if (row.error == 0) {
    EXPECT_EQ(answer, 1);
  }
  EXPECT_EQ(Runs(wire), row.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqWireSplitClosedEdgesTest,
    ::testing::Values(
        // Met first and left out, the closed edge is the first cutting; the rest is one run.
        ClosedRow{"FirstLeftOut", 1, 0, 0, {{2, 3}}},
        // Kept, it is no cutting and nothing else cuts: the wire is refused, no run is left.
        ClosedRow{"FirstKept_NoCutting", 1, 1, 0x2000d, {}},
        // In the middle its vertex is a cutting: left out, the runs on both sides remain.
        ClosedRow{"MiddleLeftOut", 2, 0, 0, {{1}, {3}}},
        ClosedRow{"MiddleKept", 2, 1, 0, {{1}, {2}, {3}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
