// The cuts of a helix wire every half turn: on a straight edge whose curve parameter runs over
// a number of turns (2 pi each), the cuts fall at the expected parameters and each gets its
// model vertex.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// Each row builds a wire of one straight edge, cuts it with either the variable or the periodic
// method, then reads the cuts back from the lower-dimension contents of the wire's first bounding
// edge. The fixture opens a session with a configuration and a container body before any wire is
// made, and closes it after the test. The line kept by the wire builder is needed again at the
// end, since cut parameters are asked for on that same line.
constexpr double kPi = 3.14159265358979323846;

struct HelixRow {
  const char* name;
  bool variable;
  double turns;        // the edge's parameter runs over 2 pi turns
  // Read only for periodic rows; the variable rows leave it at 0.
  double angleTurns;   // the angle given to the periodic cut, in turns
  // Counted in units of pi and in ascending order, because the measured cuts are sorted before the
  // comparison. The ends of the edge are not listed: 2 turns are 4 half turns, yet only 1, 2 and 3
  // are expected.
  std::vector<double> halfTurns;  // the cuts, in half turns from the start
  /// Names the row in the test output.
  friend void PrintTo(const HelixRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqWireHelixCutTest : public ::testing::TestWithParam<HelixRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    // The session has to exist before the parameters are fetched, since they are reached through
    // the static accessor of the session class.
    session_ = new KyrSubdSession(KyrSubdBooleanTrue, 1);
    KyrSubdSession::GetParameters()->SetConfiguration(configuration_);
    container_ = KyrOrxTopologyImpl::GetImplementVqBody(factory_.CreateBody(1, ""));
    KyrSubdSession::GetParameters()->_ContainerBody = container_;
  }
  void TearDown() override {
    // The session is cleaned before it is deleted, and the configuration given to its parameters
    // is released only after that.
    session_->SubdCleaner(nullptr);
    delete session_;
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
  }

  // A wire of one straight edge along x whose curve parameter runs from 0 to `length` (the
  // line's parameter is the distance along it).
  KyrVqWire* StraightWire(double length) {
    KyrVqBody* body = brep_.Body();
    edge_ = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
    KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
    edge_->SetCurve(curve, 1);
    KyrVqVertex* start = brep_.Vertex(KyrMathPoint(0, 0, 0));
    KyrVqVertex* end = brep_.Vertex(KyrMathPoint(length, 0, 0));
    edge_->SetStartVertex(start, 1);
    edge_->SetEndVertex(end, 1);
    KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(length), curve);
    edge_->SetVerticesPointsOnEdgeCurve(p0, p1);
    // Each end point on the curve is also added to its vertex's macro point, so vertex and edge
    // describe the same position. The cast relies on these vertices carrying macro points.
    static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
    line_ = line;
    KyrVqWire* wire = body->CreateWireInContainer();
    wire->AddCellImpl(edge_, 1);
    body->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrSubdSession* session_ = nullptr;
  KyrVqBody* container_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrLine* line_ = nullptr;
};

TEST_P(KyrVqWireHelixCutTest, CutsEveryHalfTurn) {
  const HelixRow& row = GetParam();
  // Because the line's parameter is a distance, a length of turns times 2 pi gives the wanted
  // parameter range: 2.5 turns make an edge about 15.708 long.
  KyrVqWire* wire = StraightWire(row.turns * 2 * kPi);
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  ASSERT_NE(first, nullptr);
  if (row.variable)
    wire->InsertVariableCutOnHelix();
  else
    wire->InsertPeriodicCutOnHelix(row.angleTurns * 2 * kPi);
  EXPECT_TRUE(NoOwedMemberMet());

  std::vector<double> cuts;
  // The contents may be null when nothing was cut, so the loop tests the pointer first; the row
  // expecting no cuts then passes with an empty list.
  KyrSubdArrayOccurenceP* contents = first->GetLowerDimContents();
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    auto* vertex = dynamic_cast<KyrSubdVertex*>((*contents)[i]);
    ASSERT_NE(vertex, nullptr);
    KyrPointOnEdgeCurve* point = vertex->GetPOEC();
    KyrCrvParam param;
    ASSERT_TRUE(point && point->GetParam(line_, param));
    // Dividing by pi turns the parameter into half turns, so a cut at 2 pi reads as 2.
    cuts.push_back(param.GetParam() / kPi);
    EXPECT_NE(vertex->GetClass(), nullptr) << "each cut has its model vertex";
  }
  std::sort(cuts.begin(), cuts.end());
  // A size mismatch ends the test here, which keeps the indexing below within both vectors.
  ASSERT_EQ(cuts.size(), row.halfTurns.size());
  for (std::size_t i = 0; i < cuts.size(); ++i) EXPECT_NEAR(cuts[i], row.halfTurns[i], 1e-9);
}

// Periodic rows use a 3-turn edge, so the angle limits the cuts, not the edge's end: 0.7 turn is
// 1.4 half turns and gives one cut, 2.3 turns are 4.6 and give four. An angle of exactly half a
// turn gives none.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqWireHelixCutTest,
    ::testing::Values(HelixRow{"VariableTwoTurns", true, 2.0, 0, {1, 2, 3}},
                      HelixRow{"VariableTwoAndAHalf", true, 2.5, 0, {1, 2, 3, 4}},
                      HelixRow{"VariableTwoPointSeven", true, 2.7, 0, {1, 2, 3, 4, 5}},
                      HelixRow{"PeriodicSevenTenths", false, 3.0, 0.7, {1}},
                      HelixRow{"PeriodicTwoPointThree", false, 3.0, 2.3, {1, 2, 3, 4}},
                      HelixRow{"PeriodicTwoPointSeven", false, 3.0, 2.7, {1, 2, 3, 4, 5}},
                      HelixRow{"PeriodicHalfATurnOrLess", false, 3.0, 0.5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
