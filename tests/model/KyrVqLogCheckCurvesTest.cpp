// The model check-up on what an edge and its curves must agree on: the points of its ends on its
// edge curve run in the sense of its orientation there, and each use of the edge in a face's
// loop rests on a p-curve of that edge curve.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLog.h"
#include "KyrVqLoop.h"

namespace {

constexpr const char* kCaller = "KyrVqLogCheckCurvesTest";

std::string Named(const KyrOrxObject* object) {
  return std::string(object->IsA()) + " " + std::to_string(object->GetTag());
}

const char* const kReversed =
    "has the points of its ends on its edge curve reversed against its sense";
const char* const kStray = "uses an edge on a p-curve that is not among its edge curve's:";

// How the unit square of the plane z = 0 is spoilt before the check-up.
struct Row {
  const char* name;
  int turned;   // edges whose orientation on their curve is set to -1 (points left at 0 and 1)
  int swapped;  // edges whose points on their curve are given in the other order
  int stray;    // edges whose use in the face rests on a p-line not added to their edge curve
  int reversedFaults, strayFaults;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrVqLogCheckCurvesTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }

  // The unit square of z = 0 made by hand: its four edges from the fixture (each on a line from
  // its start vertex, parameter 0, to its end vertex, parameter 1, orientation 1), each used
  // along the square with a p-line of the plane; the first `stray` p-lines are not added to
  // their edge's curve.
  KyrVqFace* Square(int stray) {
    KyrVqBody* body = brep_.Body();
    KyrPlane* plane =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
    face->SetSurface(plane, 1);
    KyrLoop* loop = body->CreateLoop(1);
    face->AddDomain(loop, 1);
    const std::vector<std::pair<double, double>> corners = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t i = 0; i < corners.size(); ++i) {
      const auto [x0, y0] = corners[i];
      const auto [x1, y1] = corners[(i + 1) % corners.size()];
      KyrVqEdge* edge = brep_.Edge(KyrMathPoint(x0, y0, 0), KyrMathPoint(x1, y1, 0));
      edges_.push_back(edge);
      KyrPLine* pline = factory_.CreatePLine(plane, KyrSurParam(x0, y0), KyrSurParam(x1, y1));
      if (static_cast<int>(i) >= stray) {
        EXPECT_TRUE(edge->GetCurve()->AddCurve(pline));
      }
      face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, loop, pline);
    }
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    return face;
  }

  int Check(KyrIOrxObject* object) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrListPtrKyrIOrxObject list;
    list.Append(object);
    return KyrVqLog::check(&factory_, list, kCaller);
  }
  static std::string ErrText() { return KyrOrxOutput::GetErr().GetText(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrVqEdge*> edges_;
};

// One fault line per spoilt edge, naming it, and none for a sound one: an edge turned against
// its points and an edge whose points were swapped both run against their sense; an edge both
// turned and swapped runs from 1 down to 0 along orientation -1, in its sense again.
TEST_P(KyrVqLogCheckCurvesTest, SpoiltSquare_OneFaultPerSpoiltEdge) {
  const Row& row = GetParam();
  KyrVqFace* face = Square(row.stray);
  for (int i = 0; i < row.turned; ++i) edges_[i]->SetGeometryOrientation(-1);
  for (int i = 0; i < row.swapped; ++i) {
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    edges_[i]->GetVerticesPointsOnEdgeCurve(&start, &end);
    edges_[i]->SetVerticesPointsOnEdgeCurve(end, start);
  }
  brep_.Reactivate();
  std::string expected;
  for (int i = 0; i < row.stray; ++i)
    expected += std::string("<** ") + kCaller + " : " + Named(face) + " : " + kStray + " " +
                Named(edges_[i]) + "\n";
  std::string reversed;
  for (int i = 0; i < row.reversedFaults; ++i)
    reversed += std::string("<** ") + kCaller + " : " + Named(edges_[i]) + " : " + kReversed + "\n";
  EXPECT_EQ(Check(face->GetInterface()), row.reversedFaults + row.strayFaults) << ErrText();
  // The face is checked before the edges below it.
  EXPECT_EQ(ErrText(), expected + reversed);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, KyrVqLogCheckCurvesTest,
    ::testing::Values(Row{"Sound", 0, 0, 0, 0, 0}, Row{"OneTurned", 1, 0, 0, 1, 0},
                      Row{"TwoTurned", 2, 0, 0, 2, 0}, Row{"OneSwapped", 0, 1, 0, 1, 0},
                      Row{"TurnedAndSwapped", 1, 1, 0, 0, 0},
                      Row{"OneUseOnAStrayPLine", 0, 0, 1, 0, 1},
                      Row{"ThreeUsesOnStrayPLines", 0, 0, 3, 0, 3}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
