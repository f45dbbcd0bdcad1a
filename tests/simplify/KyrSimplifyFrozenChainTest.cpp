// Chains of edges with frozen cells in the edge step of the domain simplifier: an edge cut in
// three pieces whose outer pieces keep its edge curve and whose middle piece lies on a curve of
// its own made of curves that edge curve holds (a boolean's edge split where another body's edge
// touched it, its middle piece given a simplified curve), or of a collinear p-line on a plane
// that edge curve runs on (a new cut along the edge, on its face). The frozen cells keep their curve and
// points, so the chain merges back onto the curve they lie on; a chain whose curves run apart,
// or whose frozen cells lie on two curves, stays split.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyOperatorTestFixture.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }
KyrDomain* Itf(KyrVqDomain* domain) { return static_cast<KyrDomain*>(domain->GetInterface()); }

// How the middle piece's curve is made, and which vertices of the chain are frozen (0 to 3
// along x).
enum class Middle {
  kSameCurve,       // on the outer pieces' edge curve itself
  kCurveOfItsLine,  // on a new edge curve holding that edge curve's line
  kLineOfItsOwn,    // on a new edge curve of a collinear line of its own
  // On a new edge curve of a collinear p-line of its own on a plane that also carries a p-line
  // of the outer edge curve (a new cut along an edge of a frozen body, on the same face), or on
  // another plane through the line.
  kPLineOnItsPlane,
  kPLineOnAnotherPlane,
};

struct Case {
  const char* name;
  Middle middle;
  std::vector<int> frozen;
  int edgesAfter;     // edges of the wire after the step
  bool onOuterCurve;  // the merged edge lies on the outer pieces' edge curve
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KyrSimplifyFrozenChainTest : public KyrSimplifyTest,
                                   public ::testing::WithParamInterface<Case> {
 protected:
  ~KyrSimplifyFrozenChainTest() override { configuration_->Release(); }

  // An edge of the wire from vertex `i` to vertex `j` (at x = i and x = j) on `curve`, whose
  // reference line runs from x = 0 to x = 3 at the parameters 0 and 1.
  KyrVqEdge* Piece(int i, int j, KyrEdgeCurve* curve) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
    edge->SetCurve(curve, 1);
    KyrVqVertex* start = brep_.Vertex(KyrMathPoint(i, 0, 0));
    KyrVqVertex* end = brep_.Vertex(KyrMathPoint(j, 0, 0));
    edge->SetStartVertex(start, 1);
    edge->SetEndVertex(end, 1);
    KyrCurve* reference = curve->GetReferenceCurve();
    KyrPointOnEdgeCurve* p =
        factory_.CreatePointOnEdgeCurve(reference, KyrCrvParam(i / 3.0), curve);
    KyrPointOnEdgeCurve* q =
        factory_.CreatePointOnEdgeCurve(reference, KyrCrvParam(j / 3.0), curve);
    edge->SetVerticesPointsOnEdgeCurve(p, q);
    static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p);
    static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(q);
    return edge;
  }

  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  double resolution_ = 1e-6;
};

TEST_P(KyrSimplifyFrozenChainTest, MergesOntoTheCurveOfItsFrozenCells) {
  const Case& c = GetParam();
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 0, 0));
  KyrEdgeCurve* outer = factory_.CreateEdgeCurve(line);
  // For a middle p-line, the outer edge curve also runs on the plane z = 0, with the line's
  // parameter.
  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                         KyrMathVector(0, 1, 0));
  if (c.middle == Middle::kPLineOnItsPlane || c.middle == Middle::kPLineOnAnotherPlane) {
    ASSERT_TRUE(
        outer->AddCurve(factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(3, 0))));
  }
  KyrEdgeCurve* middle = outer;
  if (c.middle == Middle::kCurveOfItsLine) middle = factory_.CreateEdgeCurve(line);
  if (c.middle == Middle::kLineOfItsOwn)
    middle =
        factory_.CreateEdgeCurve(factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 0, 0)));
  if (c.middle == Middle::kPLineOnItsPlane)
    middle = factory_.CreateEdgeCurve(
        factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(3, 0)));
  if (c.middle == Middle::kPLineOnAnotherPlane)
    middle = factory_.CreateEdgeCurve(factory_.CreatePLine(
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                             KyrMathVector(0, 0, 1)),
        KyrSurParam(0, 0), KyrSurParam(3, 0)));

  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  wire->AddCellImpl(Piece(0, 1, outer), 1);
  wire->AddCellImpl(Piece(1, 2, middle), 1);
  wire->AddCellImpl(Piece(2, 3, outer), 1);
  brep_.Body()->AddDomain(Itf(wire), 3);

  // The points of the frozen vertices, which no step may change.
  std::vector<std::vector<KyrPoint*>> kept;
  for (int i : c.frozen) {
    KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(i, 0, 0));
    vertex->Completed(1, "Vertex::Freeze()", nullptr);
    ASSERT_TRUE(vertex->IsFrozen());
    auto* macro = static_cast<KyrMacroPoint*>(vertex->GetPoint());
    std::vector<KyrPoint*> points;
    for (int k = 1; k <= macro->GetNumberOfPoints(); ++k) points.push_back(macro->GetPoint(k));
    kept.push_back(points);
  }

  KyrCellHashTable candidates;
  candidates.Insert(Itf(brep_.Vertex(KyrMathPoint(1, 0, 0))));
  candidates.Insert(Itf(brep_.Vertex(KyrMathPoint(2, 0, 0))));
  KyrTopData data(configuration_, &journal_);
  const short level = static_cast<short>(configuration_->GetOrxLevel(""));
  KyrSimplifyDomainOperator step(&factory_, &data, brep_.BodyItf(), Itf(wire), &candidates, nullptr,
                                 nullptr, &resolution_, level, 0, 1, 0, 0);
  EXPECT_EQ(OwedMemberMetBy([&] { EXPECT_EQ(step.Run(), 0); }), "");

  ASSERT_EQ(wire->GetNbCellUses(), c.edgesAfter);
  if (c.edgesAfter == 1) {
    KyrVqEdge* merged = wire->GetCellImpl(1)->CastToEdge();
    ASSERT_TRUE(merged);
    KyrVqVertex *start = nullptr, *end = nullptr;
    merged->GetVerticesImpl(&start, &end);
    EXPECT_EQ(start, brep_.Vertex(KyrMathPoint(0, 0, 0)));
    EXPECT_EQ(end, brep_.Vertex(KyrMathPoint(3, 0, 0)));
    KyrPointOnEdgeCurve *p = nullptr, *q = nullptr;
    merged->GetVerticesPointsOnEdgeCurve(&p, &q);
    ASSERT_TRUE(p && q);
    EXPECT_NEAR(p->GetMathPoint().DistanceTo(KyrMathPoint(0, 0, 0)), 0, 1e-9);
    EXPECT_NEAR(q->GetMathPoint().DistanceTo(KyrMathPoint(3, 0, 0)), 0, 1e-9);
    if (c.onOuterCurve) {
      EXPECT_EQ(merged->GetCurve(), outer);
    }
  }
  for (std::size_t f = 0; f < c.frozen.size(); ++f) {
    SCOPED_TRACE(c.frozen[f]);
    auto* macro =
        static_cast<KyrMacroPoint*>(brep_.Vertex(KyrMathPoint(c.frozen[f], 0, 0))->GetPoint());
    ASSERT_EQ(macro->GetNumberOfPoints(), static_cast<int>(kept[f].size()));
    for (std::size_t k = 0; k < kept[f].size(); ++k)
      EXPECT_EQ(macro->GetPoint(static_cast<int>(k) + 1), kept[f][k]);
  }
}

const Case kCases[] = {
    // Nothing frozen: the curves are concatenated as before.
    {"NothingFrozen", Middle::kCurveOfItsLine, {}, 1, false},
    // One edge curve throughout: nothing to carry.
    {"OneCurveStartFrozen", Middle::kSameCurve, {0}, 1, true},
    // The middle piece's curve holds only the outer curve's line: carried onto the outer curve.
    {"StartFrozen", Middle::kCurveOfItsLine, {0}, 1, true},
    {"BothEndsFrozen", Middle::kCurveOfItsLine, {0, 3}, 1, true},
    // A line of its own is no curve of the outer edge curve: the chain stays split.
    {"LineOfItsOwnStartFrozen", Middle::kLineOfItsOwn, {0}, 3, false},
    // A collinear p-line of its own on a plane of the outer curve: carried onto the outer curve;
    // on a plane the outer curve does not run on, the chain stays split.
    {"PLineOnItsPlaneStartFrozen", Middle::kPLineOnItsPlane, {0}, 1, true},
    {"PLineOnItsPlaneBothEndsFrozen", Middle::kPLineOnItsPlane, {0, 3}, 1, true},
    {"PLineOnAnotherPlaneStartFrozen", Middle::kPLineOnAnotherPlane, {0}, 3, false},
    // Frozen cells on both curves: no curve keeps them all.
    {"FrozenOnBothCurves", Middle::kCurveOfItsLine, {0, 2}, 3, false},
};

INSTANTIATE_TEST_SUITE_P(Chains, KyrSimplifyFrozenChainTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
