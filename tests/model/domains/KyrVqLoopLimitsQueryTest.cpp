// The surface step of a limits query on a loop: the limits of the loop's box on its surface,
// widened when the query asks, are offered for the surface before the loop's edges are walked.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrOrxObject.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTestOwedMembers.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqTopology.h"

namespace {

/// A limits query that records the limits offered for a surface, walks from the loop to its
/// edges only, and lets no geometry go on with its limits.
class SurfaceLimitsRecorder : public KyrOrxQueryManager {
 public:
  explicit SurfaceLimitsRecorder(KyrVqLoop* loop)
      : KyrOrxQueryManager(kUsefulLimits), loop_(loop->GetInterface()) {
    SetSurfaceLimitsFlag(true);
    SetCurveLimitsFlag(true);  // the curves on surface know theirs: the loop gives none
  }
  bool AcceptPropagation(KyrIOrxUnknown* from, KyrIOrxUnknown* to) override {
    return KyrOrxQueryManager::AcceptPropagation(from, to) && from == loop_;
  }
  bool AcceptLimits(KyrIOrxUnknown* object, const KyrSurLimits& limits) override {
    offered.push_back(limits);
    objects.push_back(object);
    return false;
  }
  bool AcceptLimits(KyrIOrxUnknown*, const KyrCrvLimits&) override { return false; }
  std::vector<KyrSurLimits> offered;
  std::vector<KyrIOrxUnknown*> objects;

 private:
  KyrIOrxUnknown* loop_;
};

struct LimitsRow {
  const char* name;
  bool widening;
  KyrSurLimits expected;
};
void PrintTo(const LimitsRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopLimitsQueryTest : public ::testing::TestWithParam<LimitsRow> {};

TEST_P(KyrVqLoopLimitsQueryTest, BoxOnItsSurface_OffersItsLimitsThenWalksTheEdges) {
  const LimitsRow& row = GetParam();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face).front();
  loop->DefineBoxFromStream(KyrSurLimits(0.25, 0.5, 0.75, 1.0), face->GetSurface(), 0,
                            KyrMathBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0)));
  SurfaceLimitsRecorder manager(loop);
  manager.SetWideningFlag(row.widening);
  loop->PropagateQuery(nullptr, &manager);
  ASSERT_EQ(manager.offered.size(), 1u);
  EXPECT_EQ(manager.objects[0], face->GetSurface()->GetInterface());
  double u1 = 0, v1 = 0, u2 = 0, v2 = 0;
  manager.offered[0].GetExtremities(u1, v1, u2, v2);
  double e1 = 0, f1 = 0, e2 = 0, f2 = 0;
  row.expected.GetExtremities(e1, f1, e2, f2);
  EXPECT_NEAR(u1, e1, 1e-7);
  EXPECT_NEAR(v1, f1, 1e-7);
  EXPECT_NEAR(u2, e2, 1e-7);
  EXPECT_NEAR(v2, f2, 1e-7);
  // The edges are walked after the surface.
  EXPECT_TRUE(manager.WasReached(brep.Edge({0, 0, 0}, {1, 0, 0})->GetInterface()));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Widened by a fifth of each extent (0.1 in u, 0.1 in v), as far as the plane's limits allow.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqLoopLimitsQueryTest,
    ::testing::Values(LimitsRow{"AsTheBoxHoldsThem", false, KyrSurLimits(0.25, 0.5, 0.75, 1.0)},
                      LimitsRow{"Widened", true, KyrSurLimits(0.15, 0.4, 0.85, 1.1)}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a box on its surface the loop offers nothing and walks its edges.
TEST(KyrVqLoopLimitsQuery, WithoutABox_OnlyTheEdgesAreWalked) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face).front();
  SurfaceLimitsRecorder manager(loop);
  loop->PropagateQuery(nullptr, &manager);
  EXPECT_TRUE(manager.offered.empty());
  EXPECT_TRUE(manager.WasReached(brep.Edge({0, 0, 0}, {1, 0, 0})->GetInterface()));
}

// The walk of a run through this model's topologies, as the model installs it.
bool PropagateThroughModel(KyrIOrxUnknown* object, KyrOrxQueryManager& manager) {
  KyrOrxObject* impl = object ? object->GetImpl(0) : nullptr;
  KyrVqTopology* topology = impl ? impl->CastToKyrVqTopology() : nullptr;
  if (!topology) return false;
  topology->TopologicalPropagateQuery(nullptr, &manager);
  return true;
}

// A useful-limits run from a loop: each edge offers its edge curve the arc between its points,
// the edge curve offers each member the arc through its map, and the loop, unless the curves on
// surface know their limits, offers each use's p-curve the stretch between the parameters there
// of its edge's points. One edge's use runs on a p-line on which the edge covers [0.5, 1] only.
TEST(KyrVqLoopLimitsQuery, Run_EdgesCurvesAndEachUsesPCurveGetTheirStretch) {
  for (const bool curveLimitsKnown : {false, true}) {
    SCOPED_TRACE(curveLimitsKnown ? "curve limits known" : "curve limits asked");
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqLoop* loop = KyrTestBrep::Loops(face).front();
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrPLine* old = KyrTestBrep::PLineOf(edge, face);
    ASSERT_NE(old, nullptr);
    // The new p-line starts as far before the edge's start as the edge is long.
    const KyrSurParam a = old->GetStartParam(), b = old->GetEndParam();
    KyrPLine* longer = factory.CreatePLine(
        old->GetSurface(), KyrSurParam(2 * a.GetU() - b.GetU(), 2 * a.GetV() - b.GetV()), b);
    auto* edgeCurve = static_cast<KyrEdgeCurve*>(edge->GetCurve());
    ASSERT_TRUE(edgeCurve->AddCurve(longer, KyrMapX(0.5, 0.5)));
    edge->SetGeometryOnFace(static_cast<KyrFace*>(face->GetInterface()),
                            edge->GetSideOnFace(static_cast<KyrFace*>(face->GetInterface())),
                            longer);

    KyrListPtrKyrIOrxUnknown start;
    start.Append(loop->GetInterface());
    auto query = std::make_unique<KyrOrxQueryManager>(KyrOrxQueryManager::kUsefulLimits, nullptr,
                                                      start);
    query->SetCurveLimitsFlag(curveLimitsKnown);
    const auto former = KyrOrxQueryManager::SetTopologyPropagation(&PropagateThroughModel);
    query->Run();
    KyrOrxQueryManager::SetTopologyPropagation(former);

    // Per curve, the stretches offered, in order.
    const auto offers = [&](KyrCurve* curve) {
      std::vector<std::pair<double, double>> stretches;
      for (const auto& record : query->GetLimits())
        if (!record.onSurface && record.object == curve->GetInterface())
          stretches.emplace_back(record.curve.GetLow().GetParam(),
                                 record.curve.GetHigh().GetParam());
      return stretches;
    };
    using Stretches = std::vector<std::pair<double, double>>;
    const Stretches whole{{0, 1}};
    std::size_t expected = 0;
    for (const auto& corners : {std::pair<KyrMathPoint, KyrMathPoint>{{0, 0, 0}, {1, 0, 0}},
                                {{1, 0, 0}, {1, 1, 0}},
                                {{1, 1, 0}, {0, 1, 0}},
                                {{0, 1, 0}, {0, 0, 0}}}) {
      KyrVqEdge* each = brep.Edge(corners.first, corners.second);
      EXPECT_TRUE(query->WasReached(each->GetInterface()));
      auto* curve = static_cast<KyrEdgeCurve*>(each->GetCurve());
      EXPECT_EQ(offers(curve), whole);
      EXPECT_EQ(offers(curve->GetReferenceCurve()), whole);
      expected += 2;
      KyrPCurve* pcurve = each == edge ? static_cast<KyrPCurve*>(longer) : KyrTestBrep::PLineOf(each, face);
      const Stretches used = each == edge ? Stretches{{0.5, 1}} : whole;
      // From the edge curve, then from the loop when it is asked.
      Stretches twice = used;
      if (!curveLimitsKnown) twice.push_back(used.front());
      EXPECT_EQ(offers(pcurve), twice);
      expected += twice.size();
    }
    // The first p-line of the edge stays a member: offered its arc by the edge curve only.
    EXPECT_EQ(offers(old), whole);
    ++expected;
    EXPECT_EQ(query->GetLimits().size(), expected);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
