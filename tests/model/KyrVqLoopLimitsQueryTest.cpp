// The surface step of a limits query on a loop: the limits of the loop's box on its surface,
// widened when the query asks, are offered for the surface before the loop's edges are walked.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrCrvLimits.h"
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

}  // namespace
