// The explicit checks that take their measures from the topological operators: with that
// library the measure it answers decides; without it the model's own measure stands, and the
// parameter form of the edge-discontinuity check reads the continuity lists it fills.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrExplicitCheckOperatorTopOpBridge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrTestBrep.h"
#include "KyrTestBumpedSegment.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOperItf.h"
#include "KyrVqEdge.h"
#include "KyrVqExplicitCheckGeometry.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqReport.h"
#include "KyrVq_CHECKUP.h"
#include "KyrExplicitTestSplines.h"

namespace {

// The topological operators' measures: fixed values, and continuity lists of (arc, measure)
// pairs: a gap of 0.25 after arc 1, a turn of 30 degrees after arc 2.
class FixedMeasures final : public KyrExplicitCheckOperatorTopOpBridge {
 protected:
  int CurveGContinuity(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrListPtrKyrCurve&,
                       KyrRawCollint&, KyrListPtrKyrCrvLimits&, double, double, double, double,
                       double, double, bool, KyrRawColldouble& g0, KyrRawColldouble& g1,
                       KyrRawColldouble&) override {
    g0.Append(1);
    g0.Append(0.25);
    g1.Append(2);
    g1.Append(30);
    return 0;
  }
  int FaceArea(KyrSoftwareConfiguration*, KyrFace*, double& area) override {
    area = 2.5;
    return 0;
  }
  int LumpVolume(KyrSoftwareConfiguration*, KyrLump*, double& volume) override {
    volume = 7;
    return 0;
  }
  int BodyLength(KyrSoftwareConfiguration*, KyrBody*, double&) override { return 0; }
  int AssembleWireBodies(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrListPtrKyrBody&,
                         KyrBody*&) override {
    return 0;
  }
};

FixedMeasures sMeasures;

class Operators final : public KyrTopOperItf {
 public:
  KyrExplicitCheckOperatorTopOpBridge* GetExplicitCheckOperatorTopOpBridge() override {
    return &sMeasures;
  }
};

KyrTopOperItf* GetOperators() {
  static Operators operators;
  return &operators;
}

// Every report of `checkup`: its name, then its values.
std::vector<std::vector<std::string>> Reports(const KyrVq_CHECKUP& checkup) {
  std::vector<std::vector<std::string>> seen;
  for (const KyrVqReport* report : checkup.GetListOfKyrVqReport()) {
    std::vector<std::string> line = {report->GetName()};
    for (int i = 0; i < report->GetNbValues(); ++i) line.push_back(report->GetValue(i));
    seen.push_back(line);
  }
  return seen;
}

using KyrVqExplicitCheckGeometry::Text;

class KyrExplicitMeasuresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
  }
  void TearDown() override { Unplug(); }
  static void Plug() {
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl",
                                     reinterpret_cast<void*>(&GetOperators));
    KyrExplicitCheckOperatorTopOpBridge::Reset();
  }
  static void Unplug() {
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "GetTopOperItfImpl", nullptr);
    KyrExplicitCheckOperatorTopOpBridge::Reset();
  }
  KyrVqEdge* Edge() { return brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

TEST_F(KyrExplicitMeasuresTest, WithTheOperators_TheirAreaAndVolumeDecide) {
  Plug();
  KyrVq_CHECKUP checkup("explicit", 0);
  KyrVqExplicitCheckServices::CheckFace_AreaDegenerated(solid_.faces[0], checkup, 2.0, -1);
  EXPECT_TRUE(checkup.GetListOfKyrVqReport().empty()) << "2.5 is above the minimum";
  KyrVqExplicitCheckServices::CheckFace_AreaDegenerated(solid_.faces[0], checkup, 3.0, -1);
  KyrVqExplicitCheckServices::CheckLump_VolumeDegenerated(solid_.lump, checkup, 8.0, -1, false,
                                                          false, false, -1, false);
  const auto seen = Reports(checkup);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].front(), "Face.AreaDegenerated");
  EXPECT_EQ(seen[0].back(), Text(2.5));
  EXPECT_EQ(seen[1].front(), "Lump.VolumeDegenerated");
  EXPECT_EQ(seen[1].back(), Text(7.0));
  EXPECT_TRUE(NoOwedMemberMet());
}

// The parameter form reports, for each order of its mask, the pairs of the operators' list after
// its thresholds; the G2 list is empty and the order not asked is left.
TEST_F(KyrExplicitMeasuresTest, ParameterFormWithTheOperators_ReportsTheirContinuityLists) {
  Plug();
  KyrVq_CHECKUP checkup("explicit", 0);
  KyrVqExplicitCheckServices::CheckEdge_DiscontinuityGx(Edge(), checkup, 7, 0.1, 90, 5, -1, 0.2,
                                                        -1);
  using Line = std::vector<std::string>;
  EXPECT_EQ(Reports(checkup),
            (std::vector<Line>{{"Edge.DiscontinuityG0", Text(0.1), Text(1), Text(0.25)},
                               {"Edge.DiscontinuityG1", Text(5), Text(90), Text(2), Text(30)}}));
  KyrVq_CHECKUP gapsOnly("explicit", 0);
  KyrVqExplicitCheckServices::CheckEdge_DiscontinuityGx(Edge(), gapsOnly, 1, 0.1, 90, 5, -1, 0.2,
                                                        -1);
  EXPECT_EQ(Reports(gapsOnly).size(), 1u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without the operators the edge's own measure stands: a line and a procedural curve have no
// junction between arcs; a spline broken at its first inner knot and bent after its second gives
// its gap (arc 1) and its curvature jumps (arc 2, from 0: ratio 1; arc 3, 2/3), its tangent
// going on.
TEST_F(KyrExplicitMeasuresTest, ParameterFormWithoutTheOperators_OwnMeasureAtTheArcsLimits) {
  KyrVq_CHECKUP checkup("explicit", 0);
  KyrVqExplicitCheckServices::CheckEdge_DiscontinuityGx(Edge(), checkup, 7, 0.1, 90, 5, -1, 0.2,
                                                        -1);
  EXPECT_TRUE(checkup.GetListOfKyrVqReport().empty());
  const bool forward = brep_.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const KyrMathPoint a(forward ? 0 : 1, 0, 0);
  const KyrMathPoint b(forward ? 1 : 0, 0, 0);
  ASSERT_TRUE(Edge()->GetCurve()->AddCurve(
      new KyrTestBumpedSegment(&factory_, a, b, KyrMathVector(0, 0, 1), 0.0)));
  KyrVqExplicitCheckServices::CheckEdge_DiscontinuityGx(Edge(), checkup, 7, 0.1, 90, 5, -1, 0.2,
                                                        -1);
  EXPECT_TRUE(checkup.GetListOfKyrVqReport().empty());
  ASSERT_TRUE(Edge()->GetCurve()->AddCurve(
      KyrTestBrokenQuadratic(factory_, a, b, KyrMathVector(0, 0, 1))));
  KyrVqExplicitCheckServices::CheckEdge_DiscontinuityGx(Edge(), checkup, 7, 0.05, 90, 5, -1, 0.2,
                                                        -1);
  using Line = std::vector<std::string>;
  EXPECT_EQ(Reports(checkup),
            (std::vector<Line>{{"Edge.DiscontinuityG0", Text(0.05), Text(1), Text(0.2)},
                               {"Edge.DiscontinuityG2", Text(0.2), Text(-1), Text(-1), Text(2),
                                Text(1), Text(3), Text(2.0 / 3)}}));
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
