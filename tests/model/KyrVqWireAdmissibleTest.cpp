// The admissibility of a wire along a candidate chain of shell edges: only an edge whose box
// holds the wire's start point within the tolerance begins a lay-down interval, so a wire that
// starts away from every candidate edge is not admissible and nothing is laid down.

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
  KyrMathPoint start;  // the wire runs from here to (0.5, 0.5, 0)
  double tolerance;
  const char* stop;  // the owed member met, "" when the wire is refused at once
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
  wire->AddCellImpl(wires_.Edge(row.start, KyrMathPoint(0.5, 0.5, 0)), 1);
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
              row.stop);
    if (!*row.stop) {
      EXPECT_EQ(answer, KyrSubdBooleanFalse);
      EXPECT_EQ(occurrences.GetCount(), 0);
    }
    parameters->_ContainerBody = nullptr;
  });
}

INSTANTIATE_TEST_SUITE_P(
    Starts, KyrVqWireAdmissibleTest,
    ::testing::Values(
        Row{"above the square", KyrMathPoint(0.5, 0.5, 3), 1e-3, ""},
        Row{"inside the square", KyrMathPoint(0.25, 0.5, 0), 1e-3, ""},
        Row{"just off an edge, out of the tolerance", KyrMathPoint(-0.002, 0.5, 0), 1e-3, ""},
        // The same start within a larger tolerance is laid down on that edge.
        Row{"just off an edge, within the tolerance", KyrMathPoint(-0.002, 0.5, 0), 1e-2,
            "KyrSubdBoundingVertex::LayDownOnEdge"},
        Row{"on an edge", KyrMathPoint(0, 0.5, 0), 1e-3, "KyrSubdBoundingVertex::LayDownOnEdge"}),
    [](const ::testing::TestParamInfo<Row>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

}  // namespace
