// The cusps check of a laid-down wire: the stretches of its edges that no laid-down piece
// covers become the location of the warning "TopOpInCuspsDetected_WNG_6651", and the free
// ends of laid-down edges are found.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCuspsCheck.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqWire.h"

using KyrTestModel::SubdCodeOf;

namespace {

class KyrSubdCuspsCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
    SetFactory(nullptr);
  }
  static KyrBody* Itf(KyrVqBody* body) { return static_cast<KyrBody*>(body->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

}  // namespace

// A wire that nothing was laid on is uncovered all along: the warning locates one body, made
// in the factory beside the body of the stretches.
TEST_F(KyrSubdCuspsCheckTest, CheckCuspsOnEdgeDomain_AWireLaidOnNothingIsUncoveredAllAlong) {
  shell_.MakeClosedCube();
  KyrVqWire* wire = wires_.MakeWire();
  const int bodies = KyrTestBodiesIn(factory_);
  const long nulls = KyrOrxnullHooks::Count();

  KyrOrxDiagnosis* diagnosis = KyrSubdCheckCuspsOnEdgeDomain(
      &factory_, configuration_, wire, Itf(shell_.Body()), Itf(wires_.Body()));
  ASSERT_NE(diagnosis, nullptr);
  EXPECT_EQ(diagnosis->GetMessageId(), "TopOpInCuspsDetected_WNG_6651");
  EXPECT_EQ(diagnosis->GetCatalog(), "KyrTopologicalOperators");
  KyrListPtrKyrBody locations, inputs, contexts;
  diagnosis->GetLocationWithInputBodies(locations, inputs, contexts);
  ASSERT_EQ(locations.Size(), 1);
  EXPECT_NE(locations[1], Itf(wires_.Body()));
  EXPECT_NE(locations[1], Itf(shell_.Body()));
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 2);
  // The location holds the wire's edges in a domain of its own; the laid wire keeps them.
  KyrVqBody* located = KyrOrxTopologyImpl::GetImplementVqBody(locations[1]);
  ASSERT_NE(located, nullptr);
  ASSERT_NE(located->GetDomains(), nullptr);
  EXPECT_EQ(located->GetDomains()->Size(), 1);
  EXPECT_EQ(wire->GetNbEdges(), 3);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls);
  diagnosis->Release();
}

TEST_F(KyrSubdCuspsCheckTest, CheckCuspsOnEdgeDomain_RefusesAMissingInput) {
  KyrVqWire* wire = wires_.MakeWire();
  KyrBody* body = Itf(wires_.Body());
  EXPECT_EQ(
      SubdCodeOf([&] { KyrSubdCheckCuspsOnEdgeDomain(nullptr, configuration_, wire, body, body); }),
      0x2000du);
  EXPECT_EQ(
      SubdCodeOf([&] { KyrSubdCheckCuspsOnEdgeDomain(&factory_, nullptr, wire, body, body); }),
      0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdCheckCuspsOnEdgeDomain(&factory_, configuration_, nullptr, body, body);
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdCheckCuspsOnEdgeDomain(&factory_, configuration_, wire, nullptr, body);
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdCheckCuspsOnEdgeDomain(&factory_, configuration_, wire, body, nullptr);
            }),
            0x2000du);
}

TEST_F(KyrSubdCuspsCheckTest, FindFreeWireEnds_NoArrayHasNoFreeEnd) {
  KyrListPtrKyrCell cells;
  EXPECT_EQ(KyrSubdFindFreeWireEnds(nullptr, &cells), 0);
  KyrSubdArrayOccurenceP empty;
  EXPECT_EQ(KyrSubdFindFreeWireEnds(&empty, &cells), 0);
  EXPECT_EQ(cells.Size(), 0);
}

// The laid-down pieces on each edge of the wire: one end to end, or two meeting at its middle,
// leave no stretch, and the warning locates a body without domain; a gap between the first
// edge's two pieces is that stretch alone. A bare end beyond the last piece is taken only at a
// piece end that stands for a confusion point, which a plain bounding vertex does not.
TEST_F(KyrSubdCuspsCheckTest, CheckCuspsOnEdgeDomain_CoveredEdgesLeaveNoStretch) {
  enum Layout { kWhole, kHalves, kGapOnFirst, kBareHalfOnFirst };
  struct Row {
    const char* name;
    Layout layout;
    int domains;
  };
  const Row rows[] = {
      {"one piece per edge", kWhole, 0},
      {"two pieces meeting at the middle", kHalves, 0},
      {"a gap between the first edge's pieces", kGapOnFirst, 1},
      {"the first edge's second half bare", kBareHalfOnFirst, 0},
  };
  shell_.MakeClosedCube();
  KyrVqWire* wire = wires_.MakeWire();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<KyrSubdIntersectionEdge*> pieces;
    std::vector<KyrSubdBoundingVertex*> ends;
    KyrSubdBoundingEdge* first = wire->GetFirstEdge();
    ASSERT_NE(first, nullptr);
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
      ASSERT_NE(model, nullptr);
      KyrEdgeCurve* curve = model->GetCurve();
      KyrCurve* line = curve->GetReferenceCurve();
      KyrPointOnEdgeCurve *from = nullptr, *to = nullptr;
      model->GetVerticesPointsOnEdgeCurve(&from, &to);
      KyrCrvParam low, high;
      from->GetParam(line, low);
      to->GetParam(line, high);
      const auto at = [&](double ratio) {
        const KyrCrvParam t(low.GetParam() + ratio * (high.GetParam() - low.GetParam()));
        return factory_.CreatePointOnEdgeCurve(line, t, curve);
      };
      // The pieces as (start, end) pairs of points on the edge's curve.
      std::vector<std::pair<KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*>> spans;
      const Layout layout = edge == first ? row.layout : kWhole;
      if (layout == kWhole) {
        spans = {{from, to}};
      } else if (layout == kHalves) {
        KyrPointOnEdgeCurve* middle = at(0.5);
        spans = {{from, middle}, {middle, to}};
      } else if (layout == kGapOnFirst) {
        spans = {{from, at(0.4)}, {at(0.6), to}};
      } else {
        spans = {{from, at(0.5)}};
      }
      for (const auto& span : spans) {
        auto* piece = new KyrSubdIntersectionEdge();
        piece->SetSupportCurve(line);
        auto* start = new KyrSubdBoundingVertex();
        auto* end = new KyrSubdBoundingVertex();
        start->SetSupportPoint(span.first);
        end->SetSupportPoint(span.second);
        piece->LinkStart(start);
        piece->LinkEnd(end);
        ends.push_back(start);
        ends.push_back(end);
        edge->LinkIsoDimContent(piece, 0);
        pieces.push_back(piece);
      }
      edge = edge->GetNextInEdgeDomain();
      if (edge == first) break;
    }
    KyrOrxDiagnosis* diagnosis = KyrSubdCheckCuspsOnEdgeDomain(
        &factory_, configuration_, wire, Itf(shell_.Body()), Itf(wires_.Body()));
    ASSERT_NE(diagnosis, nullptr);
    EXPECT_EQ(diagnosis->GetMessageId(), "TopOpInCuspsDetected_WNG_6651");
    KyrListPtrKyrBody locations, inputs, contexts;
    diagnosis->GetLocationWithInputBodies(locations, inputs, contexts);
    ASSERT_EQ(locations.Size(), 1);
    KyrVqBody* located = KyrOrxTopologyImpl::GetImplementVqBody(locations[1]);
    ASSERT_NE(located, nullptr);
    const int domains = located->GetDomains() ? located->GetDomains()->Size() : 0;
    EXPECT_EQ(domains, row.domains);
    diagnosis->Release();
    for (KyrSubdIntersectionEdge* piece : pieces) {
      piece->GetContainer()->UnlinkIsoDimContent(piece, 0);
      piece->SetStart(nullptr);
      piece->SetEnd(nullptr);
      delete piece;
    }
    for (KyrSubdBoundingVertex* end : ends) delete end;
  }
}
