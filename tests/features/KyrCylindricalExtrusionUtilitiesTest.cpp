// The axis and the length that the utilities of a hole measure, on a box whose face x = 0 is
// the hole's wall (cell manifold 3), y = 0 its support (1) and y = 1 its end (2).

#include <gtest/gtest.h>

#include "KyrCylindricalExtrusionUtilities.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "live/KyrCylinderManifold.h"

namespace {

// Utilities whose measure is given rather than computed.
class PresetUtilities : public KyrCylindricalExtrusionUtilities {
 public:
  using KyrCylindricalExtrusionUtilities::KyrCylindricalExtrusionUtilities;
  void Preset(double length, const KyrMathPoint& start) {
    length_ = length;
    startPoint_ = start;
    computed_ = 1;
  }
};

class KyrCylindricalExtrusionUtilitiesTest : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    KyrHoleManifoldAttribute::KyrOrxAttrIdSecureInit();
  }
  void TearDown() override {
    for (KyrHoleManifoldAttribute* hole : made_) hole->Release();
    KyrFeatureNavigatorFixture::TearDown();
  }
  KyrHoleManifoldAttribute* Hole(const KyrMathVector& direction) {
    auto* hole = new KyrHoleManifoldAttribute(configuration_, direction, Cms({3}), Cms({1}),
                                              Cms({2}), Cms({}), KyrHoleManifoldAttribute::Simple);
    made_.push_back(hole);
    return hole;
  }
  // A cylinder on the wall whose axis runs along +y through (0.5, 0.25, 0.5).
  void WallCylinder() {
    KyrListPtrKyrCellManifold on = Cms({3});
    live_->CreateCylinderManifold()->Init(
        on, KyrMathLine(KyrMathPoint(0.5, 0.25, 0.5), KyrMathDirection(0, 1, 0)), 2.0);
  }
  std::vector<KyrHoleManifoldAttribute*> made_;
};

TEST_F(KyrCylindricalExtrusionUtilitiesTest, Axis_RunsFromTheSupportTowardsTheEnd) {
  struct Row {
    const char* name;
    KyrMathVector direction;
    KyrMathPoint origin;  // of the axis, for a length of 3 measured from (1, 2, 3)
    KyrMathVector along;
  };
  const Row rows[] = {
      {"direction from support to end", KyrMathVector(0, 1, 0), KyrMathPoint(1, 2, 3),
       KyrMathVector(0, 1, 0)},
      {"direction from end to support", KyrMathVector(0, -1, 0), KyrMathPoint(1, -1, 3),
       KyrMathVector(0, 1, 0)},
      {"unnormalised direction from end to support", KyrMathVector(0, -2, 0),
       KyrMathPoint(1, -1, 3), KyrMathVector(0, 1, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PresetUtilities utilities(configuration_, Hole(row.direction));
    utilities.Preset(3.0, KyrMathPoint(1, 2, 3));
    KyrOrxnullHooks::Reset();
    const KyrMathLine axis = utilities.GetAxis();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0) << "both vertices are found";
    EXPECT_NEAR(axis.GetOrigin().DistanceTo(row.origin), 0.0, 1e-12);
    EXPECT_NEAR(axis.GetDirection().Dot(row.along), 1.0, 1e-12);
  }
}

TEST_F(KyrCylindricalExtrusionUtilitiesTest, Axis_TakenFromTheCylinderFormNotFromTheFace) {
  WallCylinder();
  struct Row {
    const char* name;
    KyrMathVector direction;
    KyrMathVector along;
  };
  // The wall itself is planar: a face analysis would find no axis and report it. Against the
  // cylinder's axis, the attribute's direction replaces it and the point stays.
  const Row rows[] = {
      {"direction along the cylinder", KyrMathVector(0, 1, 0), KyrMathVector(0, 1, 0)},
      {"direction against it", KyrMathVector(0, -1, 0), KyrMathVector(0, -1, 0)},
      {"direction across it", KyrMathVector(1, 0, 0), KyrMathVector(1, 0, 0)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCylindricalExtrusionUtilities utilities(configuration_, Hole(row.direction));
    KyrOrxnullHooks::Reset();
    utilities.ComputeAxis();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    const KyrMathLine axis = utilities.GetRawAxis();
    // The cylinder keeps the point of its axis nearest the origin.
    EXPECT_NEAR(axis.GetOrigin().DistanceTo(KyrMathPoint(0.5, 0.0, 0.5)), 0.0, 1e-12);
    EXPECT_NEAR(axis.GetDirection().Dot(row.along), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(utilities.GetDiameter(true), 4.0) << "the cylinder form's radius";
    EXPECT_DOUBLE_EQ(utilities.GetDiameter(false), 4.0);
  }
}

TEST_F(KyrCylindricalExtrusionUtilitiesTest, Length_MeasuredOnceAndKept) {
  WallCylinder();
  KyrCylindricalExtrusionUtilities utilities(configuration_, Hole(KyrMathVector(0, 1, 0)));
  KyrOrxnullHooks::Reset();
  const double first = utilities.GetLength();
  // The wall x = 0 runs from y = 0 to y = 1 along the axis, which starts at its point nearest
  // the origin; no later query measures again.
  const long reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(reports, 0);
  EXPECT_NEAR(first, 1.0, 1e-9);
  EXPECT_TRUE(utilities.IsComputed());
  const KyrMathPoint start = utilities.GetStartPoint();
  EXPECT_NEAR(start.DistanceTo(KyrMathPoint(0.5, 0.0, 0.5)), 0.0, 1e-9);
  EXPECT_EQ(utilities.GetLength(), first);
  utilities.GetRawAxis();
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports) << "measured once";
  EXPECT_EQ(utilities.GetStartPoint(), start);
}

}  // namespace
