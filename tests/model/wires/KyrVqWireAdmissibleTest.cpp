// The admissibility of a wire along a candidate chain of shell edges: only an edge whose box
// holds the wire's start point within the tolerance begins a lay-down interval, so a wire that
// starts away from every candidate edge is not admissible and nothing is laid down; a wire that
// runs along the chain from its start to its end is admissible, one lay-down edge per stretch.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

struct Row {
  const char* name;
  std::vector<KyrMathPoint> points;  // the wire's vertices, in order
  double tolerance;
  KyrSubdBoolean answer;
  int laidDown;   // lay-down edges made
  double length;  // their lengths added, end to end
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrVqWireAdmissibleTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { SetFactory(nullptr); }

  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
};

TEST_P(KyrVqWireAdmissibleTest, OnlyAnEdgeWhoseBoxHoldsTheStartBeginsAnInterval) {
  const Row& row = GetParam();
  // The candidate chain: the four edges of the unit square of the plane z = 0.
  KyrVqFace* square = shell_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* shell = shell_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(square, 1);
  KyrVqLoop* loop = square->GetSubdFace()->GetFirstOuterLoop();
  ASSERT_NE(loop, nullptr);
  KyrSubdArrayEdgeP chain;
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge && chain.GetCount() < 8;) {
    chain.Add(edge);
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  ASSERT_EQ(chain.GetCount(), 4);
  KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
  for (size_t i = 0; i + 1 < row.points.size(); ++i)
    wire->AddCellImpl(wires_.Edge(row.points[i], row.points[i + 1]), 1);
  wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);

  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configuration(parameters);
    parameters->_OperationType = KyrSubdOperationPosage;
    parameters->_ContainerBody = wires_.Body();
    KyrSubdArrayArrayEdgePP chains;
    chains.Add(&chain);
    KyrSubdArrayOccurenceP occurrences;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(RunStopOf([&] {
                answer = wire->IsAdmissible(shell, &chains, row.tolerance, &occurrences);
              }),
              "");
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(occurrences.GetCount(), row.laidDown);
    double length = 0.0;
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdge* edge = occurrences[i] ? occurrences[i]->CastToEdge() : nullptr;
      ASSERT_NE(edge, nullptr);
      KyrMathPoint from, to;
      ASSERT_EQ(edge->GetStart()->GetMathPoint(from), nullptr);
      ASSERT_EQ(edge->GetEnd()->GetMathPoint(to), nullptr);
      length += from.DistanceTo(to);
    }
    EXPECT_NEAR(length, row.length, 1e-9);
    parameters->_ContainerBody = nullptr;
  });
}

INSTANTIATE_TEST_SUITE_P(
    Starts, KyrVqWireAdmissibleTest,
    ::testing::Values(
        Row{"above the square", {{0.5, 0.5, 3}, {0.5, 0.5, 0}}, 1e-3, KyrSubdBooleanFalse, 0, 0.0},
        Row{"inside the square",
            {{0.25, 0.5, 0}, {0.5, 0.5, 0}},
            1e-3,
            KyrSubdBooleanFalse,
            0,
            0.0},
        Row{"just off an edge, out of the tolerance",
            {{-0.002, 0.5, 0}, {0.5, 0.5, 0}},
            1e-3,
            KyrSubdBooleanFalse,
            0,
            0.0},
        // Laid down on the left edge, the start begins no interval: the wire leaves the edge.
        Row{"just off an edge, within the tolerance",
            {{-0.002, 0.5, 0}, {0.5, 0.5, 0}},
            1e-2,
            KyrSubdBooleanFalse,
            0,
            0.0},
        Row{"across from an edge", {{0, 0.5, 0}, {0.5, 0.5, 0}}, 1e-3, KyrSubdBooleanFalse, 0, 0.0},
        Row{"along a whole edge", {{0, 0, 0}, {1, 0, 0}}, 1e-3, KyrSubdBooleanTrue, 1, 1.0},
        Row{"along part of an edge",
            {{0.25, 0, 0}, {0.75, 0, 0}},
            1e-3,
            KyrSubdBooleanTrue,
            1,
            0.5},
        Row{"round a corner", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1e-3, KyrSubdBooleanTrue, 2, 2.0},
        Row{"round a corner from inside an edge",
            {{0.5, 0, 0}, {1, 0, 0}, {1, 0.5, 0}},
            1e-3,
            KyrSubdBooleanTrue,
            2,
            1.0},
        Row{"along an edge, then off the square",
            {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
            1e-3,
            KyrSubdBooleanFalse,
            0,
            0.0},
        Row{"round the square, closed",
            {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}},
            1e-3,
            KyrSubdBooleanTrue,
            4,
            4.0}),
    [](const ::testing::TestParamInfo<Row>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

}  // namespace
