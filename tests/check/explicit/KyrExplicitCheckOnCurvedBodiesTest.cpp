// The explicit checks on sound curved bodies made by the library: what they find is what the
// body has, never an artefact of a point where a surface gives no measure (a pole, a seam).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrExplicitReportsSeen.h"
#include "KyrGeoFactory.h"
#include "KyrMakeCylinder.h"
#include "KyrMakeSphere.h"
#include "KyrMakeTorus.h"
#include "KyrMathPoint.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedBox.h"

namespace {

using P = KyrMathPoint;

// The curvature jump across the edges of a shell (anomaly 37): a sphere is smooth everywhere,
// its seam running from pole to pole (where its surface has no metric) included; so are a
// cylinder, whose rims are sharp (a turn of the normal, not a jump of curvature) and a torus.
// The rounded box jumps from the round's curvature to the planes' along its two tangent edges.
TEST(KyrExplicitCheckOnCurvedBodies, ShellCurvatureJumps_OnlyAlongTheTangentEdgesOfARound) {
  struct Row {
    const char* name;
    std::function<KyrBody*(KyrGeoFactory&)> make;
    size_t jumps;  // edges reported
  };
  const Row rows[] = {
      {"Sphere", [](KyrGeoFactory& f) { return KyrMakeSphere(f, P(1, 2, 3), 2); }, 0},
      {"Cylinder", [](KyrGeoFactory& f) { return KyrMakeCylinder(f, P(0, 0, 0), 2, 5); }, 0},
      {"Torus", [](KyrGeoFactory& f) { return KyrMakeTorus(f, P(0, 0, 0), 5, 1); }, 0},
      {"RoundedEdge", [](KyrGeoFactory& f) { return KyrMakeTestRoundedBox(f, 10, 10, 10, 2).body; },
       2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrBody* body = row.make(factory);
    ASSERT_NE(body, nullptr);
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op->AddObject(body);
    op->AddAnomaly(37);
    EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
    const std::vector<KyrExplicitReportSeen> seen = KyrExplicitReportsSeen(*op);
    op->Release();
    if (row.jumps == 0) {
      EXPECT_TRUE(seen.empty()) << seen.size();
      continue;
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "Shell.DiscontinuityG2");
    // The four thresholds, then one ratio per edge: the round's curvature against none.
    ASSERT_EQ(seen[0].values.size(), 4 + row.jumps);
    for (size_t i = 4; i < seen[0].values.size(); ++i) EXPECT_NEAR(seen[0].values[i], 1.0, 1e-9);
  }
}

}  // namespace
