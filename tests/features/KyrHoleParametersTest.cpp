// The parameters a hole attribute computes from its geometry: from the declarative manifolds of
// its cell manifolds below the level where the faces are read, and from the analysed faces (all
// planar on the test box) at and above it.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrBoneChamfer.h"
#include "KyrCellManifoldHoleNavigator.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPrototypeExtrusion.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrFeaturePortion.h"
#include "live/KyrPlaneManifold.h"
#include "live/KyrSphereManifold.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class KyrHoleParametersTest : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    KyrHoleManifoldAttribute::KyrOrxAttrIdSecureInit();
  }
  void TearDown() override {
    for (KyrHoleManifoldAttribute* hole : made_) hole->Release();
    KyrFeatureNavigatorFixture::TearDown();
  }
  // Reads the declarative manifolds (the older behaviour).
  void Older() {
    configuration_->SetOrxLevel("", KyrOrxVersionLevel_HoleRecog_GetRadiusNoThrow - 1);
  }
  void Cylinder(std::initializer_list<int> cms, double radius) {
    KyrListPtrKyrCellManifold on = Cms(cms);
    live_->CreateCylinderManifold()->Init(
        on, KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)), radius);
  }
  void Cone(std::initializer_list<int> cms, double angle) {
    KyrListPtrKyrCellManifold on = Cms(cms);
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    live_->CreateConeManifold()->Init(on, axis, angle);
  }
  void Plane(std::initializer_list<int> cms) {
    KyrListPtrKyrCellManifold on = Cms(cms);
    live_->CreatePlaneManifold()->Init(on, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  }
  void Sphere(std::initializer_list<int> cms) {
    KyrListPtrKyrCellManifold on = Cms(cms);
    live_->CreateSphereManifold()->Init(on, KyrMathPoint(0, 0, 0), 3.0);
  }
  // A hole of one prototype extruded on `extruded` with the transition manifolds `transitions`,
  // the support dress-ups `dressUps` and the ends `ends`; the fixture releases it.
  KyrHoleManifoldAttribute* Hole(KyrHoleManifoldAttribute::KyrHoleType type,
                                 std::initializer_list<int> extruded,
                                 std::initializer_list<int> transitions = {},
                                 std::initializer_list<int> dressUps = {},
                                 std::initializer_list<int> ends = {}) {
    auto* prototype = new KyrPrototypeExtrusion;
    prototype->SetExtrusionManifolds(Cms(extruded));
    prototype->SetTransitionManifolds1(Cms(transitions));
    KyrListPtrKyrPrototypeExtrusion prototypes;
    prototypes.Append(prototype);
    auto* hole =
        new KyrHoleManifoldAttribute(configuration_, KyrMathVector(0, 0, 1), prototypes, Cms({}),
                                     Cms(dressUps), Cms(ends), Cms({}), Cms({}), type);
    made_.push_back(hole);
    return hole;
  }
  std::vector<KyrHoleManifoldAttribute*> made_;
};

TEST_F(KyrHoleParametersTest, OlderBehaviour_DiametersAndAnglesFromTheDeclarativeManifolds) {
  Older();
  Cylinder({0}, 2.0);
  Cylinder({4}, 5.0);
  Cone({3}, kPi / 6.0);
  double a = -1, b = -1, c = -1;
  EXPECT_EQ(Hole(KyrHoleManifoldAttribute::Simple, {4})->GetSimpleHoleParameters(a), 0);
  EXPECT_DOUBLE_EQ(a, 10.0);
  // The counterbore's steps in either order: the smaller radius gives the primary diameter.
  for (auto order : {std::initializer_list<int>{0, 4}, std::initializer_list<int>{4, 0}}) {
    EXPECT_EQ(
        Hole(KyrHoleManifoldAttribute::CounterBored, order)->GetCounterboredHoleParameters(a, b),
        0);
    EXPECT_DOUBLE_EQ(a, 4.0);
    EXPECT_DOUBLE_EQ(b, 10.0);
  }
  EXPECT_EQ(Hole(KyrHoleManifoldAttribute::CounterDrilled, {0, 4}, {3})
                ->GetCounterdrilledHoleParameters(a, b, c),
            0);
  EXPECT_DOUBLE_EQ(a, 4.0);
  EXPECT_DOUBLE_EQ(b, 10.0);
  EXPECT_DOUBLE_EQ(c, 2.0 * (kPi / 2.0 - kPi / 6.0)) << "the opening angle of the cone";
  // A countersink's angle comes from the cone of its support dress-up.
  EXPECT_EQ(
      Hole(KyrHoleManifoldAttribute::CounterSink, {4}, {}, {3})->GetCountersunkHoleParameters(a, b),
      0);
  EXPECT_DOUBLE_EQ(a, 10.0);
  EXPECT_DOUBLE_EQ(b, 2.0 * (kPi / 2.0 - kPi / 6.0));
}

TEST_F(KyrHoleParametersTest, OlderBehaviour_MissingStepsAndManifolds) {
  Older();
  Cylinder({4}, 5.0);
  Plane({2});
  double a = -1, b = -1, c = -1;
  // One step only: the counterbore fails, the counterdrill keeps what it found.
  EXPECT_EQ(Hole(KyrHoleManifoldAttribute::CounterBored, {4})->GetCounterboredHoleParameters(a, b),
            kNavigatorFailure);
  EXPECT_EQ(a + b, 0.0);
  EXPECT_EQ(
      Hole(KyrHoleManifoldAttribute::CounterDrilled, {4})->GetCounterdrilledHoleParameters(a, b, c),
      0);
  EXPECT_DOUBLE_EQ(a, 0.0);
  EXPECT_DOUBLE_EQ(b, 10.0);
  EXPECT_DOUBLE_EQ(c, kPi) << "no cone among the transitions: angle 0 opens to pi";
  // A countersink whose dress-up is neither a cone nor a chamfer: pi after a report.
  EXPECT_EQ(
      Hole(KyrHoleManifoldAttribute::CounterSink, {4}, {}, {2})->GetCountersunkHoleParameters(a, b),
      0);
  EXPECT_DOUBLE_EQ(b, kPi);
  // The counterbore query computes for a hole of another type, after a report.
  EXPECT_EQ(Hole(KyrHoleManifoldAttribute::Simple, {4, 2})->GetCounterboredHoleParameters(a, b),
            kNavigatorFailure)
      << "the plane gives no radius";
  // A simple hole on a plane: no radius, diameter 0, still a success.
  EXPECT_EQ(Hole(KyrHoleManifoldAttribute::Simple, {2})->GetSimpleHoleParameters(a), 0);
  EXPECT_EQ(a, 0.0);
}

// What the older behaviour only reports: a counterbore query on a hole of another type still
// measures its two steps, and a countersink whose chamfer meets no extruded manifold opens to pi.
TEST_F(KyrHoleParametersTest, OlderBehaviour_ReportedAndStillAnswered) {
  Older();
  Cylinder({0}, 2.0);
  Cylinder({4}, 5.0);
  double a = -1, b = -1;
  long reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(Hole(KyrHoleManifoldAttribute::Simple, {0, 4})->GetCounterboredHoleParameters(a, b),
            0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1) << "the type is reported";
  EXPECT_DOUBLE_EQ(a, 4.0);
  EXPECT_DOUBLE_EQ(b, 10.0);

  struct Row {
    const char* name;
    KyrLiveTypeChamfer type;
  };
  for (const Row& row : {Row{"two distances", KyrLiveTypeChamferd1d2},
                         Row{"distance and angle", KyrLiveTypeChamferd1a1}}) {
    KyrListPtrKyrCellManifold cells = Cms({3});
    KyrListPtrKyrCellManifold first = Cms({2});
    KyrListPtrKyrCellManifold second = Cms({1});
    KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
    ASSERT_NE(chamfer, nullptr);
    chamfer->Init(cells, first, second, row.type, 1.0, 30.0);
    a = b = -1;
    reports = KyrOrxnullHooks::Count();
    EXPECT_EQ(Hole(KyrHoleManifoldAttribute::CounterSink, {4}, {}, {3})
                  ->GetCountersunkHoleParameters(a, b),
              0)
        << row.name;
    EXPECT_GT(KyrOrxnullHooks::Count(), reports) << row.name;
    EXPECT_DOUBLE_EQ(a, 10.0) << row.name;
    EXPECT_DOUBLE_EQ(b, kPi) << row.name;
  }
}

TEST_F(KyrHoleParametersTest, NewerBehaviour_PlanarFacesGiveNoCylinderNorCone) {
  Cylinder({4}, 5.0);
  Cylinder({0}, 2.0);
  Cone({3}, kPi / 6.0);
  double a = -1, b = -1, c = -1;
  EXPECT_EQ(Hole(KyrHoleManifoldAttribute::Simple, {4})->GetSimpleHoleParameters(a), 0);
  EXPECT_EQ(a, 0.0) << "the faces are read, and they are planes";
  EXPECT_EQ(
      Hole(KyrHoleManifoldAttribute::CounterBored, {0, 4})->GetCounterboredHoleParameters(a, b),
      kNavigatorFailure);
  EXPECT_EQ(Hole(KyrHoleManifoldAttribute::CounterDrilled, {0, 4}, {3})
                ->GetCounterdrilledHoleParameters(a, b, c),
            kNavigatorFailure);
  EXPECT_EQ(Hole(KyrHoleManifoldAttribute::CounterSink, {4}, {3}, {3})
                ->GetCountersunkHoleParameters(a, b),
            kNavigatorFailure);
  EXPECT_EQ(Hole(KyrHoleManifoldAttribute::Tapered, {4})->GetTaperedHoleParameters(a, b),
            kNavigatorFailure);
  EXPECT_EQ(a + b, 0.0);
  bool conical = true;
  KyrHoleManifoldAttribute* hole = Hole(KyrHoleManifoldAttribute::General, {4});
  hole->IsConicalFace(Faces({5}), conical);
  EXPECT_FALSE(conical);
  conical = true;
  hole->IsConicalFace(Faces({}), conical);
  EXPECT_FALSE(conical) << "an empty list is reported";
  // The diameters of the cylindrical utilities read the declarative manifolds.
  EXPECT_DOUBLE_EQ(Hole(KyrHoleManifoldAttribute::General, {0, 4})->GetMaxDiameter(), 10.0);
  EXPECT_DOUBLE_EQ(Hole(KyrHoleManifoldAttribute::General, {0, 4})->GetMinDiameter(), 4.0);
}

// The navigator of a hole neither tapered nor on a conical face answers the hole's own smallest
// and largest diameters, each from its own step.
TEST_F(KyrHoleParametersTest, Navigator_MinAndMaxDiametersAreTheHolesOwn) {
  Older();
  Cylinder({0}, 2.0);
  Cylinder({4}, 5.0);
  KyrHoleManifoldAttribute* hole = Hole(KyrHoleManifoldAttribute::General, {0, 4});
  hole->AddRef();  // the group's reference: the fixture releases its own
  KyrCellManifoldHoleNavigator navigator(live_, Group({0, 4}, hole));
  ASSERT_EQ(navigator.GetHoleManifoldAttribute(), hole);
  double minimum = -1, maximum = -1;
  EXPECT_EQ(navigator.GetMinDiameter(minimum), 0);
  EXPECT_EQ(navigator.GetMaxDiameter(maximum), 0);
  EXPECT_DOUBLE_EQ(minimum, 4.0);
  EXPECT_DOUBLE_EQ(maximum, 10.0);
}

struct ClogRow {
  const char* name;
  bool older;
  int endKind;  // 0 plane, 1 cone, 2 sphere, 3 no declarative manifold
  KyrHoleManifoldAttribute::KyrHoleClogType clog;
  double tip;
  /// Names the row in the test output.
  friend void PrintTo(const ClogRow& row, std::ostream* os) { *os << row.name; }
};

class KyrHoleClogTest : public KyrHoleParametersTest,
                        public ::testing::WithParamInterface<ClogRow> {};

TEST_P(KyrHoleClogTest, TheBottomFromItsManifoldOrItsFace) {
  const ClogRow& row = GetParam();
  if (row.older) Older();
  switch (row.endKind) {
    case 0:
      Plane({2});
      break;
    case 1:
      Cone({2}, kPi / 3.0);
      break;
    case 2:
      Sphere({2});
      break;
    default:
      break;
  }
  KyrHoleManifoldAttribute* hole = Hole(KyrHoleManifoldAttribute::Simple, {4}, {}, {}, {2});
  KyrHoleManifoldAttribute::KyrHoleClogType clog = KyrHoleManifoldAttribute::Conical;
  double tip = -1;
  hole->GetClogType(clog, tip);
  EXPECT_EQ(clog, row.clog);
  EXPECT_DOUBLE_EQ(tip, row.tip);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrHoleClogTest,
    ::testing::Values(
        ClogRow{"OlderPlane", true, 0, KyrHoleManifoldAttribute::Flat, 0.0},
        ClogRow{"OlderCone", true, 1, KyrHoleManifoldAttribute::Conical,
                2.0 * (kPi / 2.0 - kPi / 3.0)},
        ClogRow{"OlderSphere", true, 2, KyrHoleManifoldAttribute::Spherical, 0.0},
        ClogRow{"OlderNoDeclarative", true, 3, KyrHoleManifoldAttribute::ClogUnknown, 0.0},
        ClogRow{"NewerPlanarFaceUnderACone", false, 1, KyrHoleManifoldAttribute::Flat, 0.0}),
    [](const ::testing::TestParamInfo<ClogRow>& info) { return info.param.name; });

// A hole on the first cell manifold whose parameters are given: the equivalence compares the
// parameters, the geometry of the cells being the same.
class GivenParametersHole : public KyrHoleManifoldAttribute {
 public:
  GivenParametersHole(KyrSoftwareConfiguration* configuration, KyrCellManifold* extruded,
                      KyrHoleType type, double diameter, double angle)
      : KyrHoleManifoldAttribute(configuration, KyrMathVector(0, 0, 1), List(extruded),
                                 KyrListPtrKyrCellManifold(), KyrListPtrKyrCellManifold(),
                                 KyrListPtrKyrCellManifold(), type),
        diameter_(diameter),
        angle_(angle) {}
  long GetSimpleHoleParameters(double& d) override {
    d = diameter_;
    return 0;
  }
  long GetCountersunkHoleParameters(double& d, double& a) override {
    d = 4.0;
    a = angle_;
    return 0;
  }
  long GetCounterboredHoleParameters(double& d, double& d2) override {
    d = 4.0;
    d2 = diameter_;
    return 0;
  }
  long GetCounterdrilledHoleParameters(double& d, double& d2, double& a) override {
    d = 4.0;
    d2 = 8.0;
    a = angle_;
    return 0;
  }

 private:
  static KyrListPtrKyrCellManifold List(KyrCellManifold* manifold) {
    KyrListPtrKyrCellManifold list;
    list.Append(manifold);
    return list;
  }
  double diameter_;
  double angle_;
};

TEST_F(KyrHoleParametersTest, Equivalence_ComparesTheParametersOfTheType) {
  struct Row {
    KyrHoleManifoldAttribute::KyrHoleType type;
    double diameter;
    double angle;
    const char* mismatch;  // null: equivalent
  };
  for (const Row& row :
       {Row{KyrHoleManifoldAttribute::Simple, 10.0, 1.0, nullptr},
        Row{KyrHoleManifoldAttribute::Simple, 10.1, 1.0, "mismatch in Simple - diameter"},
        Row{KyrHoleManifoldAttribute::CounterBored, 10.1, 1.0,
            "mismatch in CounterBored - CounterboreDiameter"},
        Row{KyrHoleManifoldAttribute::CounterSink, 10.0, 1.1,
            "mismatch in CounterSink - CountersinkAngle"},
        Row{KyrHoleManifoldAttribute::CounterSink, 10.5, 1.0, nullptr},
        Row{KyrHoleManifoldAttribute::CounterDrilled, 10.0, 1.1,
            "mismatch in CounterDrilled - CounterdrillAngle"},
        Row{KyrHoleManifoldAttribute::General, 12.0, 2.0, nullptr},
        Row{KyrHoleManifoldAttribute::Tapered, 12.0, 2.0, nullptr}}) {
    GivenParametersHole mine(configuration_, cms_[4], row.type, 10.0, 1.0);
    GivenParametersHole theirs(configuration_, cms_[4], row.type, row.diameter, row.angle);
    KyrOrxOutput::RedirectStandardToStrings(true);
    const bool equivalent = mine.IsEquivalentTo(theirs, &factory_);
    const std::string out = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(equivalent, row.mismatch == nullptr) << row.type << " " << out;
    if (row.mismatch) {
      EXPECT_NE(out.find(std::string("Bodies Mapping Error : ") + row.mismatch), std::string::npos)
          << out;
    }
  }
  GivenParametersHole simple(configuration_, cms_[4], KyrHoleManifoldAttribute::Simple, 10, 1);
  GivenParametersHole bored(configuration_, cms_[4], KyrHoleManifoldAttribute::CounterBored, 10, 1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_FALSE(simple.IsEquivalentTo(bored, &factory_));
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find("mismatch in hole type"), std::string::npos);
  KyrOrxOutput::RedirectStandardToStrings(false);
}

TEST_F(KyrHoleParametersTest, Axis_AmbiguityAndTheStopOfTheMeasure) {
  struct Row {
    KyrHoleManifoldAttribute::KyrHoleType type;
    bool withEnd;
    bool ambiguous;
  };
  Cylinder({4}, 5.0);
  for (const Row& row : {Row{KyrHoleManifoldAttribute::Simple, false, true},
                         Row{KyrHoleManifoldAttribute::Simple, true, false},
                         Row{KyrHoleManifoldAttribute::CounterBored, false, false},
                         Row{KyrHoleManifoldAttribute::CounterSink, false, false},
                         Row{KyrHoleManifoldAttribute::CounterDrilled, false, false},
                         Row{KyrHoleManifoldAttribute::Tapered, false, true}}) {
    KyrHoleManifoldAttribute* hole =
        row.withEnd ? Hole(row.type, {4}, {}, {}, {2}) : Hole(row.type, {4});
    KyrMathLine axis;
    bool ambiguous = !row.ambiguous;
    EXPECT_EQ(OwedMemberMetBy([&] { hole->GetAxis(axis, ambiguous); }),
              "")
        << "the utilities measure the feature before they answer the axis";
    EXPECT_EQ(ambiguous, row.ambiguous) << row.type << " " << row.withEnd;
  }
  // The additional depth of a simple hole is 0 without measure.
  EXPECT_EQ(Hole(KyrHoleManifoldAttribute::Simple, {4})->GetAdditionalDepth(), 0.0);
  ForgetOwedMembersMet();
}

TEST_F(KyrHoleParametersTest, Signature_PiecesOfTheDressUpsPrototypesAndEnds) {
  Plane({2});
  Plane({3});
  KyrListValKyrFeaturePiece pieces;
  EXPECT_EQ(
      Hole(KyrHoleManifoldAttribute::Simple, {3}, {}, {}, {2})->GetHoleSignature(pieces, *live_),
      0);
  EXPECT_EQ(pieces.Size(), 2) << "the planar extrusion and the planar end";
  pieces.RemoveAll();
  EXPECT_EQ(Hole(KyrHoleManifoldAttribute::Simple, {4})->GetHoleSignature(pieces, *live_), 0);
  EXPECT_EQ(pieces.Size(), 0) << "a cell manifold without declarative manifold makes no piece";
}

}  // namespace

namespace {

// The countersink angle read from a bone chamfer on the support dress-up (cell manifold 3):
// its values and the side of it that meets the extruded manifolds (cell manifold 4). The angle
// expected is the cone's full opening, twice the angle between the chamfer and the hole's wall:
// of two distances, arctan of the plane's over the wall's; of a distance and an angle, the angle
// itself when the wall is the first support (the angle lies at the first support), its
// complement when the plane around the hole is.
struct ChamferRow {
  const char* name;
  KyrLiveTypeChamfer type;
  bool extrudedOnFirstSide;
  double first;
  double second;
  double angle;  // the countersink angle expected
  /// Names the row in the test output.
  friend void PrintTo(const ChamferRow& row, std::ostream* os) { *os << row.name; }
};

class KyrHoleChamferTest : public KyrHoleParametersTest,
                           public ::testing::WithParamInterface<ChamferRow> {};

TEST_P(KyrHoleChamferTest, CountersinkAngleFromTheChamfer) {
  const ChamferRow& row = GetParam();
  Older();
  Cylinder({4}, 5.0);
  KyrListPtrKyrCellManifold cells = Cms({3});
  KyrListPtrKyrCellManifold extruded = Cms({4});
  KyrListPtrKyrCellManifold other = Cms({2});
  KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
  ASSERT_NE(chamfer, nullptr);
  if (row.extrudedOnFirstSide)
    chamfer->Init(cells, extruded, other, row.type, row.first, row.second);
  else
    chamfer->Init(cells, other, extruded, row.type, row.first, row.second);
  double primary = -1, angle = -1;
  EXPECT_EQ(Hole(KyrHoleManifoldAttribute::CounterSink, {4}, {}, {3})
                ->GetCountersunkHoleParameters(primary, angle),
            0);
  EXPECT_DOUBLE_EQ(primary, 10.0);
  EXPECT_NEAR(angle, row.angle, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrHoleChamferTest,
    ::testing::Values(
        ChamferRow{"TwoDistancesFirstSide", KyrLiveTypeChamferd1d2, true, 1.0, 1.0,
                   2.0 * (kPi / 2.0 - kPi / 4.0)},
        ChamferRow{"TwoDistancesSecondSide", KyrLiveTypeChamferd1d2, false, 2.0, 1.0,
                   2.0 * (kPi / 2.0 - std::atan(0.5))},
        ChamferRow{"DistanceAndAngleFirstSide", KyrLiveTypeChamferd1a1, true, 1.0, 30.0,
                   2.0 * (kPi / 6.0)},
        ChamferRow{"DistanceAndAngleSecondSide", KyrLiveTypeChamferd1a1, false, 1.0, 30.0,
                   2.0 * (kPi / 2.0 - kPi / 6.0)},
        ChamferRow{"DistanceAndAngleFirstSide41", KyrLiveTypeChamferd1a1, true, 1.0, 41.0,
                   82.0 * kPi / 180.0},
        ChamferRow{"DistanceAndAngleSecondSide49", KyrLiveTypeChamferd1a1, false, 1.0, 49.0,
                   82.0 * kPi / 180.0},
        ChamferRow{"TwoDistancesOfA120DegreeSink", KyrLiveTypeChamferd1d2, true, 1.0,
                   std::sqrt(3.0), 120.0 * kPi / 180.0},
        ChamferRow{"AnotherKindIsSkipped", KyrLiveTypeChamfera1a2, true, 30.0, 30.0, kPi}),
    [](const ::testing::TestParamInfo<ChamferRow>& info) { return info.param.name; });

}  // namespace

namespace {

// The hole navigator on measured holes: a counterbored hole is of declarative type 12, refuses
// the simple parameters with zeroed outputs and gives with four outputs its two diameters, its
// depth and the counterbore's depth; the depth of a tapered hole is its additional depth.
TEST_F(KyrHoleParametersTest, Navigator_CounterboredFourParametersAndTaperedDepth) {
  Older();
  Cylinder({0}, 2.0);
  Cylinder({4}, 5.0);
  KyrHoleManifoldAttribute* bored = Hole(KyrHoleManifoldAttribute::CounterBored, {0, 4});
  bored->AddRef();  // the group takes one reference, the fixture keeps its own
  KyrCellManifoldHoleNavigator navigator(live_, Group({0, 4}, bored));
  int type = -1;
  EXPECT_EQ(navigator.GetDeclarativeType(type), 0);
  EXPECT_EQ(type, 12);
  double d = -1, h = -1;
  EXPECT_EQ(navigator.GetSimpleHoleParameters(d, h), kNavigatorFailure);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(h, 0.0);
  double primary = -1, counterbore = -1, depth = -1, counterboreDepth = -1;
  ForgetOwedMembersMet();
  EXPECT_EQ(navigator.GetCounterboredHoleParameters(primary, counterbore, depth, counterboreDepth),
            0);
  EXPECT_DOUBLE_EQ(primary, 4.0);
  EXPECT_DOUBLE_EQ(counterbore, 10.0);
  EXPECT_DOUBLE_EQ(depth, bored->GetDepth());
  EXPECT_DOUBLE_EQ(counterboreDepth, bored->GetAdditionalDepth());
  EXPECT_TRUE(NoOwedMemberMet());

  KyrHoleManifoldAttribute* tapered = Hole(KyrHoleManifoldAttribute::Tapered, {4});
  tapered->AddRef();
  KyrCellManifoldHoleNavigator taperedNavigator(
      live_, Group({4}, tapered, KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer()));
  double taperedDepth = -1;
  EXPECT_EQ(taperedNavigator.GetDepth(taperedDepth), 0);
  EXPECT_DOUBLE_EQ(taperedDepth, tapered->GetAdditionalDepth());
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
