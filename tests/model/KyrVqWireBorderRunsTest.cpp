// The runs of laid edges along one border edge of a shell, as the simplification of a wire laid
// down on the unit cube finds them: each laid edge along an edge of the cube is asked whether its
// end falls on a vertex of the cube, through the confused edge it lies on. Edges that continue
// each other along one cube edge make a run, handed to the replacement of border runs; an edge
// ending on a vertex of the cube starts none, and an edge leaving the border ends the run.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

namespace {

// The replacement of a border run maps the run's ends onto its confused edges, which is owed.
constexpr const char* kBorderRunReplaced = "KyrSubdBoundingVertex::RetrieveVertexOnOtherEdge";

struct Row {
  const char* name;
  std::vector<KyrMathPoint> wire;  // laid on the unit cube
  const char* stop;                // the owed member met: a border run was found; "" for none
  int edges;                       // edges of the result wire when the run ends without a stop
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrVqWireBorderRunsTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    if (op_) op_->Release();
    journal_.ClearFrom(nullptr);
    configuration_->Release();
    ::SetFactory(nullptr);
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrGeoFactory factory_;
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrTopLayDownWiresOnShellOrx* op_ = nullptr;
};

TEST_P(KyrVqWireBorderRunsTest, LaidEdgesAlongOneCubeEdgeMakeARun) {
  const Row& row = GetParam();
  shell_.MakeClosedCube();
  KyrVqWire* laid = wires_.Body()->CreateWireInContainer();
  for (size_t i = 0; i + 1 < row.wire.size(); ++i)
    laid->AddCellImpl(wires_.Edge(row.wire[i], row.wire[i + 1]), 1);
  wires_.Body()->AddDomain(static_cast<KyrDomain*>(laid->GetInterface()), 3);
  op_ = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
      &factory_, &data_, nullptr, static_cast<KyrBody*>(wires_.Body()->GetInterface()),
      static_cast<KyrBody*>(shell_.Body()->GetInterface())));
  op_->SetSimplificationMode(1);
  EXPECT_EQ(RunStopOf([&] { op_->Run(); }), row.stop);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  if (*row.stop) return;

  // No run: the wire comes out as it was laid.
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->GetNbDomains(), 1);
  KyrVqWire* wire = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1));
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(wire->GetNbCellUses(), row.edges);
}

INSTANTIATE_TEST_SUITE_P(
    Wires, KyrVqWireBorderRunsTest,
    ::testing::Values(
        Row{"two edges along one cube edge",
            {KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.8, 0, 0)},
            kBorderRunReplaced,
            0},
        Row{"three edges along one cube edge",
            {KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.4, 0, 0), KyrMathPoint(0.6, 0, 0),
             KyrMathPoint(0.8, 0, 0)},
            kBorderRunReplaced,
            0},
        // The run ends with the edge that reaches the cube's vertex; the edge after it, on the
        // next cube edge, is left as laid.
        Row{"two edges up to a cube vertex, then on",
            {KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.6, 0, 0), KyrMathPoint(1, 0, 0),
             KyrMathPoint(1, 0.5, 0)},
            kBorderRunReplaced,
            0},
        // The first edge ends on the cube's vertex: no run may start on it.
        Row{"around a cube vertex",
            {KyrMathPoint(0.5, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0.5, 0)},
            "",
            2},
        // The second edge leaves the border for the inside of a face: the run has one edge.
        Row{"from the border into a face",
            {KyrMathPoint(0.2, 0, 0), KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 0.5, 0)},
            "",
            2}),
    [](const ::testing::TestParamInfo<Row>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

}  // namespace
