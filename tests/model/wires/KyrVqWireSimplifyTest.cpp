// The simplification of a wire on its support surface: consecutive edges of a wire lying on a
// plane that continue each other become one new edge of a new wire in the body, across the
// closure of a closed wire unless the closure flag keeps it; a wire with nothing to merge is
// answered null and the body is left as it was.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

struct Row {
  const char* name;
  std::vector<std::pair<double, double>> corners;  // of the face, on z = 0
  std::vector<std::pair<double, double>> wire;     // along edges of the face
  KyrSubdBoolean closure;                          // TRUE: no merge across the closure
  int edges;                                       // edges of the new wire, 0: none made
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrVqWireSimplifyTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { SetFactory(nullptr); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

KyrMathPoint At(const std::pair<double, double>& uv) {
  return KyrMathPoint(uv.first, uv.second, 0);
}

TEST_P(KyrVqWireSimplifyTest, EdgesThatContinueEachOtherBecomeOne) {
  const Row& row = GetParam();
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrPlane* plane = factory_.CreatePlane(origin, u, v);
  brep_.MakeFaceOnPlane(plane, origin, u, v, {row.corners});
  // The wire's edges are the face's own, which carry their p-curves on the plane.
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  for (size_t i = 0; i + 1 < row.wire.size(); ++i) {
    const KyrMathPoint from = At(row.wire[i]), to = At(row.wire[i + 1]);
    wire->AddCellImpl(brep_.Edge(from, to), brep_.RunsFrom(from, to) ? 1 : -1);
  }
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  const int domains = brep_.Body()->GetNbDomains();
  const bool closed = wire->IsClosed() != 0;

  KyrSubdBoolean modified = KyrSubdBooleanUnset;
  KyrVqWire* simplified = nullptr;
  EXPECT_EQ(
      RunStopOf([&] { simplified = wire->Simplify(brep_.Body(), plane, row.closure, modified); }),
      "");
  if (row.edges == 0) {
    EXPECT_EQ(simplified, nullptr);
    EXPECT_EQ(modified, KyrSubdBooleanFalse);
    EXPECT_EQ(brep_.Body()->GetNbDomains(), domains);
    return;
  }
  ASSERT_NE(simplified, nullptr);
  EXPECT_EQ(modified, KyrSubdBooleanTrue);
  EXPECT_EQ(brep_.Body()->GetNbDomains(), domains + 1);
  ASSERT_EQ(simplified->GetNbCellUses(), row.edges);
  EXPECT_EQ(simplified->IsClosed() != 0, closed);
  // The new wire runs through the wire's corners that remain, in the wire's order: each edge
  // starts where the one before it ends.
  KyrMathPoint previousEnd;
  for (int e = 1; e <= row.edges; ++e) {
    short orientation = 0;
    auto* edge = dynamic_cast<KyrVqEdge*>(simplified->GetCellImpl(e, &orientation));
    ASSERT_NE(edge, nullptr);
    KyrPointOnEdgeCurve* ends[2] = {nullptr, nullptr};
    edge->GetVerticesPointsOnEdgeCurve(&ends[0], &ends[1]);
    ASSERT_TRUE(ends[0] && ends[1]);
    const KyrMathPoint start = (orientation == 1 ? ends[0] : ends[1])->GetMathPoint();
    const KyrMathPoint end = (orientation == 1 ? ends[1] : ends[0])->GetMathPoint();
    if (e > 1) {
      EXPECT_LT(start.DistanceTo(previousEnd), 1e-9) << e;
    } else if (!closed) {
      EXPECT_LT(start.DistanceTo(At(row.wire.front())), 1e-9);
    }
    previousEnd = end;
  }
  if (!closed) {
    EXPECT_LT(previousEnd.DistanceTo(At(row.wire.back())), 1e-9);
  }
}

const std::vector<std::pair<double, double>> kSplitSquare = {
    {0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};

INSTANTIATE_TEST_SUITE_P(
    Wires, KyrVqWireSimplifyTest,
    ::testing::Values(
        Row{"two collinear edges",
            kSplitSquare,
            {{0, 0}, {0.5, 0}, {1, 0}},
            KyrSubdBooleanFalse,
            1},
        Row{"two collinear edges then a corner",
            kSplitSquare,
            {{0, 0}, {0.5, 0}, {1, 0}, {1, 1}},
            KyrSubdBooleanFalse,
            2},
        Row{"a corner", kSplitSquare, {{0.5, 0}, {1, 0}, {1, 1}}, KyrSubdBooleanFalse, 0},
        // The closed wire starts inside a side: its last edge goes on into its first one.
        Row{"a closed wire merged across its closure",
            kSplitSquare,
            {{0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0.5, 0}},
            KyrSubdBooleanFalse,
            4},
        Row{"a closed wire kept at its closure",
            kSplitSquare,
            {{0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0.5, 0}},
            KyrSubdBooleanTrue,
            0}),
    [](const ::testing::TestParamInfo<Row>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

// In a session that keeps a journal, the new edge is journalled as absorbing the two old edges
// in the wire's order, then the open wire's start and end as modified into the new wire's.
TEST_F(KyrVqWireSimplifyTest, TheJournalShowsTheAbsorptionThenTheEnds) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrPlane* plane = factory_.CreatePlane(origin, u, v);
  brep_.MakeFaceOnPlane(plane, origin, u, v, {kSplitSquare});
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  wire->AddCellImpl(brep_.Edge(At({0, 0}), At({0.5, 0})),
                    brep_.RunsFrom(At({0, 0}), At({0.5, 0})) ? 1 : -1);
  wire->AddCellImpl(brep_.Edge(At({0.5, 0}), At({1, 0})),
                    brep_.RunsFrom(At({0.5, 0}), At({1, 0})) ? 1 : -1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrOrxJournalList journal(configuration);
    KyrVqWire* simplified = nullptr;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_Journal = &journal;
      KyrSubdBoolean modified = KyrSubdBooleanUnset;
      simplified = wire->Simplify(brep_.Body(), plane, KyrSubdBooleanFalse, modified);
      parameters->_Journal = nullptr;
    });
    ASSERT_NE(simplified, nullptr);
    ASSERT_EQ(simplified->GetNbCellUses(), 1);
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->GetType(), 25);
    ASSERT_EQ(items[0]->GetFirstObjs().Size(), 2);
    EXPECT_EQ(items[0]->GetFirstObjs()[1], static_cast<KyrIOrxObject*>(wire->GetCell(1)));
    EXPECT_EQ(items[0]->GetFirstObjs()[2], static_cast<KyrIOrxObject*>(wire->GetCell(2)));
    ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
    EXPECT_EQ(items[0]->GetLastObjs()[1], static_cast<KyrIOrxObject*>(simplified->GetCell(1)));
    const std::pair<KyrVqVertex*, KyrVqVertex*> ends[] = {
        {wire->GetStartVertex(), simplified->GetStartVertex()},
        {wire->GetEndVertex(), simplified->GetEndVertex()}};
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(items[k + 1]->GetType(), 23);
      ASSERT_EQ(items[k + 1]->GetFirstObjs().Size(), 1);
      ASSERT_EQ(items[k + 1]->GetLastObjs().Size(), 1);
      EXPECT_EQ(items[k + 1]->GetFirstObjs()[1], ends[k].first->GetInterface()) << k;
      EXPECT_EQ(items[k + 1]->GetLastObjs()[1], ends[k].second->GetInterface()) << k;
    }
    journal.ClearFrom(nullptr);
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A closed wire has no ends to report: its simplification across the closure journals the
// absorptions of its new edges and no modification of a vertex.
TEST_F(KyrVqWireSimplifyTest, AClosedWireReportsNoEnds) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrPlane* plane = factory_.CreatePlane(origin, u, v);
  brep_.MakeFaceOnPlane(plane, origin, u, v, {kSplitSquare});
  const std::vector<std::pair<double, double>> corners = {{0.5, 0}, {1, 0}, {1, 1},
                                                          {0, 1},   {0, 0}, {0.5, 0}};
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  for (size_t i = 0; i + 1 < corners.size(); ++i) {
    const KyrMathPoint from = At(corners[i]), to = At(corners[i + 1]);
    wire->AddCellImpl(brep_.Edge(from, to), brep_.RunsFrom(from, to) ? 1 : -1);
  }
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  ASSERT_TRUE(wire->IsClosed());
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrOrxJournalList journal(configuration);
    KyrVqWire* simplified = nullptr;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_Journal = &journal;
      KyrSubdBoolean modified = KyrSubdBooleanUnset;
      simplified = wire->Simplify(brep_.Body(), plane, KyrSubdBooleanFalse, modified);
      parameters->_Journal = nullptr;
    });
    ASSERT_NE(simplified, nullptr);
    EXPECT_TRUE(simplified->IsClosed());
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    int absorptions = 0;
    for (KyrOrxJournalItem* item : items) {
      EXPECT_NE(item->GetType(), 23);
      absorptions += item->GetType() == 25;
    }
    EXPECT_GE(absorptions, 1);
    journal.ClearFrom(nullptr);
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// An entry the platform's simplification refuses (an old edge end without its point on the
// edge curve) makes it answer that it did not run: its reading of the result raises the
// geometric operators' error, ("not run") which the wire lets through as it stands, and nothing is made in
// the body.
TEST_F(KyrVqWireSimplifyTest, ARefusedRunLetsThePlatformErrorThrough) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrPlane* plane = factory_.CreatePlane(origin, u, v);
  brep_.MakeFaceOnPlane(plane, origin, u, v, {kSplitSquare});
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  wire->AddCellImpl(brep_.Edge(At({0, 0}), At({0.5, 0})),
                    brep_.RunsFrom(At({0, 0}), At({0.5, 0})) ? 1 : -1);
  wire->AddCellImpl(brep_.Edge(At({0.5, 0}), At({1, 0})),
                    brep_.RunsFrom(At({0.5, 0}), At({1, 0})) ? 1 : -1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  wire->ExpandDefinition();
  const int domains = brep_.Body()->GetNbDomains();
  KyrSubdBoundingEdge* second = wire->GetNextEdgeInDomain(wire->GetFirstEdge());
  ASSERT_NE(second, nullptr);
  KyrSubdBoundingVertex* from = nullptr;
  KyrSubdBoundingVertex* to = nullptr;
  second->RetrieveLimitsVsEdgeDomain(from, to);
  ASSERT_NE(to, nullptr);
  KyrPoint* point = to->GetSupportPoint();
  to->SetSupportPoint(nullptr);
  KyrSubdBoolean modified = KyrSubdBooleanUnset;
  KyrVqWire* simplified = nullptr;
  EXPECT_EQ(RunStopOf([&] {
              simplified = wire->Simplify(brep_.Body(), plane, KyrSubdBooleanFalse, modified);
            }),
            "GeoOperatorsError_2");
  to->SetSupportPoint(point);
  EXPECT_EQ(simplified, nullptr);
  EXPECT_EQ(modified, KyrSubdBooleanFalse);
  EXPECT_EQ(brep_.Body()->GetNbDomains(), domains);
}

}  // namespace
