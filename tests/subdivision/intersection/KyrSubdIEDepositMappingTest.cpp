// The deposit distance of an edge onto which a confused edge was projected with a parameter
// map: measured at eleven samples along the edge, both ends included, each against its
// equivalent on the source.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"

namespace {

using KyrSubdIntersectionTest::OwedMembersCheck;

struct MappedRow {
  const char* name;
  KyrMathPoint sourceStart;
  KyrMathPoint sourceEnd;
  double expected;
};

void PrintTo(const MappedRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdIEDepositMappingTest : public OwedMembersCheck,
                                    public ::testing::WithParamInterface<MappedRow> {};

// A point on the edge curve of the test edge `edge` at `t` of its line.
KyrPointOnEdgeCurve* At(KyrGeoFactory& factory, KyrVqEdge* edge, double t) {
  KyrEdgeCurve* curve = edge->GetCurve();
  return factory.CreatePointOnEdgeCurve(curve->GetCurve(1), KyrCrvParam(t), curve);
}

}  // namespace

// The edge runs from (0, 0, 0) to (1, 0, 0); the source, projected onto it with a parameter map,
// runs between two points whose distance to the edge grows by 1 along it. Between two straight
// curves the equivalent lies at the same ratio of the way, so the samples lie 1 + x (or 2 - x)
// apart and the largest is at an end: 2. Without its ends the count would give 1.9.
TEST_P(KyrSubdIEDepositMappingTest, WithMappingTheLargestOfElevenSamplesEndsIncluded) {
  const MappedRow& row = GetParam();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep brep(factory);
    KyrVqEdge* own = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqEdge* projected = brep.Edge(row.sourceStart, row.sourceEnd);
    KyrSubdIntersectionEdge mine(own->GetCurve()->GetCurve(1), At(factory, own, 0),
                                 At(factory, own, 1));
    mine.SetClass(own);
    mine.SetOriVsClass(KyrSubdBooleanTrue);
    KyrSubdConfusedEdge source(projected->GetCurve()->GetCurve(1), At(factory, projected, 0),
                               At(factory, projected, 1), KyrSubdBooleanTrue);
    source.SetClass(projected);
    source.SetOriVsClass(KyrSubdBooleanTrue);
    source.SetProjectionMapping(new KyrMapX());
    auto* records = new KyrSubdArrayProjectionDataP;
    records->Add(new KyrSubdProjectionData(nullptr, &source));
    mine.SetProjectionSources(records);
    double distance = -1;
    RunInConfiguredSession([&] { mine.ComputeDepositDistance(nullptr, distance); });
    EXPECT_NEAR(distance, row.expected, 1e-9);
    EXPECT_NEAR(source.GetDistance(), row.expected, 1e-9);
    mine.SetProjectionSources(nullptr);
    mine.SetClass(nullptr);
    source.SetClass(nullptr);
  }
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdIEDepositMappingTest,
    ::testing::Values(MappedRow{"farthest at the end", {0, 1, 0}, {1, 2, 0}, 2.0},
                      MappedRow{"farthest at the start", {0, 2, 0}, {1, 1, 0}, 2.0}));
