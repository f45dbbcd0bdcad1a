// Logical tri-tangent recognition of a fillet face: the round of a box edge (a quarter section,
// opening angle pi/2, running along u) seen again by the platform's surface recognizer.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrFilletSurfaceTypeRecognizerTestPeer.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLoop.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestRoundedBoxEdge.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr long kFail = static_cast<long>(0x80004005);

// The round of the box edge along x between y = 10 and z = 10: its radius grows from `radius`
// by `slope` per unit of u; the sections (iso-v... iso-u curves) are quarter circles.
template <class Base>
class RoundOn : public KyrTestSurfaceStub<Base> {
 public:
  RoundOn(KyrOrxContainer* container, double radius, double slope)
      : KyrTestSurfaceStub<Base>(container),
        radius_(radius),
        slope_(slope),
        limits_(0, 0, 10, kPi / 2) {}
  double R(double u) const { return radius_ + slope_ * u; }
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override {
    const double r = R(p.GetU());
    return KyrMathPoint(p.GetU(), 10 - r + r * std::cos(p.GetV()), 10 - r + r * std::sin(p.GetV()));
  }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    const double r = R(p.GetU());
    const double v = p.GetV();
    du = KyrMathVector(1, slope_ * (std::cos(v) - 1), slope_ * (std::sin(v) - 1));
    dv = KyrMathVector(0, -r * std::sin(v), r * std::cos(v));
  }
  void EvalSecondDerivatives(const KyrSurParam&, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    duu = duv = dvv = KyrMathVector();
  }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  void GetLimits(KyrSurLimits& limits) const override { limits = limits_; }
  bool GetPatchLimits(int, int, KyrSurLimits& limits) const override {
    limits = limits_;
    return true;
  }
  unsigned int GetVolatileType() const override { return 0x6000002; }
  int GetStaticMemoryBytes() const override { return sizeof(RoundOn); }

 private:
  double radius_;
  double slope_;
  KyrSurLimits limits_;
};
using RoundSurface = RoundOn<KyrSurface>;

// The same round as a fillet surface that answers its own convexity.
class FilletRoundSurface : public RoundOn<KyrFilletSurface> {
 public:
  FilletRoundSurface(KyrOrxContainer* container, int convexity)
      : RoundOn<KyrFilletSurface>(container, 2.0, 0.0), convexity_(convexity) {}
  int GetFilletType() const override { return 0; }
  int GetConvexity() const override { return convexity_; }
  unsigned int GetVolatileType() const override { return 0x6060004; }

 private:
  int convexity_;
};

class KyrFilletTriTangencyTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    delete context_;
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The round on a box edge with its two planar supports, in one shell of a live body.
  void Build(double slope) {
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // The supports follow the round's borders: its radius is 2 at x = 0 and 2 + 10 slope at
    // x = 10.
    const double far = 10 - (2.0 + 10 * slope);
    side_ = brep_.MakeFace(KyrMathPoint(0, 10, 0), z, x, {{{0, 0}, {8, 0}, {far, 10}, {0, 10}}});
    top_ = brep_.MakeFace(KyrMathPoint(0, 0, 10), x, y, {{{0, 0}, {10, 0}, {10, far}, {0, 8}}});
    round_ = kyr_test::RoundedBoxEdge::RoundFaceOn(factory_, brep_,
                                                   new RoundSurface(&factory_, 2.0, slope));
    kyr_test::RoundedBoxEdge::ShellOf(brep_, {side_, top_, round_});
    KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    supports_[0].Append(Itf(side_));
    supports_[1].Append(Itf(top_));
  }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
  // A context whose merge tolerance tells the two radii of the variable round apart.
  void MakeContext(double biMax, double triMin, double filletMax) {
    KyrRecognizerParams params(configuration_, &factory_);
    context_ = new KyrRecognizerContext(configuration_, params);
    context_->SetTriTangentOpeningAngles(biMax, triMin, filletMax);
  }
  long Run(int direction) {
    KyrListPtrKyrFace faces;
    faces.Append(Itf(round_));
    KyrFilletSurfaceTypeRecognizer recognizer(configuration_, brep_.BodyItf(), faces, &tolerance_,
                                              context_, &seeds_, &excluded_);
    return KyrFilletSurfaceTypeRecognizerTestPeer::TriTangency(recognizer, Itf(round_), direction,
                                                               supports_, triTangent_, constant_,
                                                               variable_, angle_, radii_);
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTolerance tolerance_;
  KyrRecognizerContext* context_ = nullptr;
  KyrVqFace* side_ = nullptr;
  KyrVqFace* top_ = nullptr;
  KyrVqFace* round_ = nullptr;
  KyrListPtrKyrFace supports_[2];
  KyrDRepSeedsContainer seeds_;
  KyrListPtrKyrFace excluded_;
  bool triTangent_ = false, constant_ = true, variable_ = false;
  double angle_ = 0.0;
  KyrGMLiveFilletRadiusData radii_{KyrIsoParameterU};
};

TEST_F(KyrFilletTriTangencyTest, Promotion_NeedsTheAngleWindowAndPlanarSupports) {
  Build(0.0);
  // Without limits nothing changes, but the opening angle is read.
  EXPECT_EQ(Run(1), 0);
  EXPECT_FALSE(triTangent_);
  EXPECT_NEAR(angle_, kPi / 2, 0.01);  // the recognizer samples the section
  // pi/2 at most the bi-tangent maximum: stays bi-tangent.
  MakeContext(1.6, 1.0, 2.0);
  EXPECT_EQ(Run(1), 0);
  EXPECT_FALSE(triTangent_);
  delete context_;
  // Below the tri-tangent minimum: stays bi-tangent.
  MakeContext(1.0, 1.7, 2.0);
  EXPECT_EQ(Run(1), 0);
  EXPECT_FALSE(triTangent_);
  delete context_;
  // In the window, but one support is not planar.
  MakeContext(1.0, 1.2, 2.0);
  supports_[1].Append(Itf(round_));
  EXPECT_EQ(Run(1), 0);
  EXPECT_FALSE(triTangent_);
  supports_[1].RemoveValue(Itf(round_));
  // In the window with planar supports: promoted; the constant radius stays.
  EXPECT_EQ(Run(1), 0);
  EXPECT_TRUE(triTangent_);
  EXPECT_TRUE(constant_);
  EXPECT_TRUE(radii_.IsEmpty());
}

TEST_F(KyrFilletTriTangencyTest, Classification_ConstantRoundBecomesConstant) {
  Build(0.0);
  triTangent_ = true;
  constant_ = false;
  variable_ = true;
  EXPECT_EQ(Run(1), 0);
  EXPECT_TRUE(constant_);
  EXPECT_FALSE(variable_);
  // Neither constant nor variable: a constant round cannot be settled.
  constant_ = false;
  variable_ = false;
  EXPECT_EQ(Run(1), kFail);
}

TEST_F(KyrFilletTriTangencyTest, Classification_VariableRoundGetsItsTwoExtremeRadii) {
  Build(0.1);  // radius 2 at u = 0 up to 3 at u = 10
  triTangent_ = true;
  constant_ = true;
  EXPECT_EQ(Run(1), 0);
  EXPECT_TRUE(variable_);
  EXPECT_FALSE(constant_);
  KyrListPtrKyrGMLiveFilletRadiusSample samples;
  ASSERT_EQ(radii_.GetSamples(samples), 0);
  ASSERT_EQ(samples.Size(), 2);
  EXPECT_NEAR(samples[1]->radius, 3.0, 1e-3);  // the largest first
  EXPECT_NEAR(samples[2]->radius, 2.0, 1e-3);
  // Below the level that reads the radii directly, the samples come from the variable-radius
  // extraction of the fillet utilities: the anchors of the radius law along the round, from its
  // first end (radius 2) to its last (radius 3).
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo - 1);
  constant_ = true;
  radii_.Reset();
  EXPECT_EQ(Run(1), 0);
  ASSERT_EQ(radii_.GetSamples(samples), 0);
  ASSERT_GE(samples.Size(), 2);
  EXPECT_NEAR(samples[1]->radius, 2.0, 1e-3);
  EXPECT_NEAR(samples[samples.Size()]->radius, 3.0, 1e-3);
  for (int i = 2; i <= samples.Size(); ++i)
    EXPECT_GT(samples[i]->radius, samples[i - 1]->radius) << "growing along the spine";
}

// The radius samples that the fillet utilities extract straight from a recognizer of the round:
// none for a constant round (no law), the anchors with their centre points for a variable one.
struct RoundRow {
  const char* name;
  double slope;
};
void PrintTo(const RoundRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletVariableRadiusDataTest : public KyrFilletTriTangencyTest,
                                        public ::testing::WithParamInterface<RoundRow> {};

TEST_P(KyrFilletVariableRadiusDataTest, OnlyForAVariableRound) {
  {
    const double slope = GetParam().slope;
    Build(slope);
    KyrSurfaceRecognizer* recognizer = nullptr;
    KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
        &factory_, configuration_, Itf(round_), tolerance_.GetResolution(),
        tolerance_.GetAngleTolerance(), recognizer);
    ASSERT_NE(recognizer, nullptr);
    recognizer->SetFilletDetection();
    recognizer->Run();
    KyrGMLiveFilletUtilities fillet(configuration_);
    KyrRawColldouble parameters, radii, further, zeros;
    KyrRawCollint indices, zeroIndices;
    KyrListPtrOf<KyrMathPoint> points;
    const long result = fillet.ExtractVariableRadiusFilletData(
        recognizer, nullptr, brep_.BodyItf(), Itf(round_), tolerance_.GetResolution(),
        tolerance_.GetAngleTolerance(), supports_[0], supports_[1], 1, parameters, radii, further,
        zeros, indices, zeroIndices, points);
    recognizer->Remove();
    if (slope == 0.0) {
      EXPECT_EQ(result, kFail);
      EXPECT_EQ(parameters.Size(), 0);
      return;
    }
    ASSERT_EQ(result, 0);
    ASSERT_GE(parameters.Size(), 2);
    ASSERT_EQ(points.Size(), parameters.Size());
    EXPECT_EQ(radii.Size(), parameters.Size());
    for (int i = 1; i <= parameters.Size(); ++i) {
      EXPECT_EQ(zeros[i], 0.0);
      EXPECT_EQ(zeroIndices[i], 0);
      EXPECT_EQ(indices[i], i);
      // The centre of the section at the anchor's parameter u lies at (u, 10 - r, 10 - r).
      const double r = radii[i];
      EXPECT_NEAR(points[i]->DistanceTo(KyrMathPoint(parameters[i], 10 - r, 10 - r)), 0.0, 1e-3);
      delete points[i];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rounds, KyrFilletVariableRadiusDataTest,
                         ::testing::Values(RoundRow{"ConstantRound", 0.0},
                                           RoundRow{"VariableRound", 0.1}),
                         [](const ::testing::TestParamInfo<RoundRow>& info) {
                           return info.param.name;
                         });

// The per-face fillet recognition of the variable round: with variable fillets allowed, the
// piece carries the radius samples the fillet utilities extract, growing from 2 to 3 along the
// spine; without them (from the fixed level on) the face gives no piece.
TEST_F(KyrFilletTriTangencyTest, FilletFace_VariableRoundCarriesItsRadiusSamples) {
  Build(0.1);
  for (const unsigned char allowed : {1, 0}) {
    SCOPED_TRACE(allowed ? "variable allowed" : "variable not allowed");
    KyrDRepSeed* seed = nullptr;
    unsigned char cone = 1;
    EXPECT_EQ(OwedMemberMetBy([&] {
                KyrGMSurfaceRecognizerUsageUtils::RecognizeFilletFace(
                    brep_.BodyItf(), &factory_, configuration_, Itf(round_),
                    tolerance_.GetResolution(), tolerance_.GetAngleTolerance(), nullptr, seed, cone,
                    1, allowed, -1.0);
              }),
              "");
    if (!allowed) {
      EXPECT_EQ(seed, nullptr);
      continue;
    }
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->IsVariable());
    KyrGMLiveFilletRadiusData radii;
    piece->GetRadiusData(radii);
    KyrListPtrKyrGMLiveFilletRadiusSample samples;
    ASSERT_EQ(radii.GetSamples(samples), 0);
    ASSERT_GE(samples.Size(), 2);
    EXPECT_NEAR(samples[1]->radius, 2.0, 1e-3);
    EXPECT_NEAR(samples[samples.Size()]->radius, 3.0, 1e-3);
    for (int i = 2; i <= samples.Size(); ++i)
      EXPECT_GT(samples[i]->radius, samples[i - 1]->radius) << "growing along the spine";
    delete seed;
  }
}

TEST_F(KyrFilletTriTangencyTest, OtherDirectionOrNoFillet_Fails) {
  Build(0.0);
  triTangent_ = true;
  EXPECT_EQ(Run(2), kFail);  // the round runs along u
  // A planar face is no fillet for the surface recognizer.
  round_ = top_;
  EXPECT_EQ(Run(1), kFail);
}

}  // namespace

namespace {

// The round of a box edge, with its supports, is convex: its offset points meet at the centre of
// its sections on the side of its surface's normal, which the face uses reversed (-1), as a
// cylinder's face on its natural normal would be.
TEST_F(KyrFilletTriTangencyTest, ComputedConvexity_OfTheRoundOfABoxEdge) {
  Build(0.0);
  KyrListPtrKyrFace faces;
  faces.Append(Itf(round_));
  for (unsigned char strict : {0, 1}) {
    EXPECT_EQ(KyrGMLiveFilletUtilities::GetFilletBoneConvexity(faces, supports_, 2.0,
                                                               brep_.BodyItf(), strict),
              -1)
        << static_cast<int>(strict);
  }
  // With a radius far from the round's, the offset points meet nowhere.
  EXPECT_EQ(
      KyrGMLiveFilletUtilities::GetFilletBoneConvexity(faces, supports_, 0.5, brep_.BodyItf(), 1),
      0);
}

}  // namespace

namespace {

// At the first corner of the round (u = 0, v = 0): the section through it along the edge that
// runs along the spine gives the radius; the section edge alone gives none.
TEST_F(KyrFilletTriTangencyTest, ComputeRadius_AtAVertexAlongTheOtherEdge) {
  Build(0.0);
  auto* surface = Itf(round_)->GetSurface();
  const KyrMathPoint corner = surface->EvalPoint(KyrSurParam(0, 0));
  KyrVertex* vertex = static_cast<KyrVertex*>(brep_.Vertex(corner)->GetInterface());
  KyrEdge* section = static_cast<KyrEdge*>(
      brep_.Edge(corner, surface->EvalPoint(KyrSurParam(0, kPi / 2)))->GetInterface());
  KyrEdge* spine = static_cast<KyrEdge*>(
      brep_.Edge(corner, surface->EvalPoint(KyrSurParam(10, 0)))->GetInterface());
  double radius = -1.0;
  KyrMathPoint centre;
  EXPECT_EQ(
      KyrGMLiveFilletUtilities::ComputeRadius(vertex, section, Itf(round_), 0, radius, &centre), 0);
  EXPECT_NEAR(radius, 2.0, 1e-6);
  EXPECT_LT(centre.DistanceTo(KyrMathPoint(0, 10, 10)), 1e-6) << "the corner of the supports";
  EXPECT_EQ(KyrGMLiveFilletUtilities::ComputeRadius(vertex, spine, Itf(round_), 0, radius, nullptr),
            kFail);
}

}  // namespace

namespace {

// A fillet surface answers its own convexity; the face's orientation on it and in its shell
// give the sign.
TEST_F(KyrFilletTriTangencyTest, FaceConvexity_OfAFilletSurfaceIsItsOwn) {
  Build(0.0);
  for (int convexity : {1, -1, 0}) {
    SCOPED_TRACE(convexity);
    auto* surface = new FilletRoundSurface(&factory_, convexity);
    ASSERT_TRUE(surface->IsATypeOf(0x6060004));
    round_->SetSurface(surface, -1);
    short inShell = 0;
    ASSERT_NE(KyrTopTools::GetShell(brep_.BodyItf(), Itf(round_), &inShell), nullptr);
    EXPECT_EQ(
        KyrGMLiveFilletUtilities::GetFilletFaceConvexity(Itf(round_), brep_.BodyItf(), nullptr),
        -convexity * inShell);
  }
}

}  // namespace

namespace {

// The lines in parameter space of the round's borders tell the circular iso-parameter: the spine
// border (constant v) crosses the sections of constant u (1), a section border the other way.
TEST_F(KyrFilletTriTangencyTest, CircularIsopar_AtAPointOfABorder) {
  Build(0.0);
  auto* surface = Itf(round_)->GetSurface();
  const KyrMathPoint corner = surface->EvalPoint(KyrSurParam(0, 0));
  KyrEdge* section = static_cast<KyrEdge*>(
      brep_.Edge(corner, surface->EvalPoint(KyrSurParam(0, kPi / 2)))->GetInterface());
  KyrEdge* spine = static_cast<KyrEdge*>(
      brep_.Edge(corner, surface->EvalPoint(KyrSurParam(10, 0)))->GetInterface());
  int isopar = -1;
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(Itf(round_), KyrCrvParam(),
                                                        spine->GetCurve(), isopar, nullptr),
            0);
  EXPECT_EQ(isopar, 1);
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(Itf(round_), KyrCrvParam(),
                                                        section->GetCurve(), isopar, nullptr),
            0);
  EXPECT_EQ(isopar, 2);
  // The face between its two supports and the face set between both lists agree.
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(Itf(round_), supports_[0], supports_[1],
                                                        isopar, nullptr),
            0);
  EXPECT_EQ(isopar, 1);
  KyrListPtrKyrFace faces;
  faces.Append(Itf(round_));
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(faces, supports_, nullptr), 1);
  // An edge curve with no curve on the face's surface gives nothing.
  KyrEdge* away = static_cast<KyrEdge*>(
      brep_.Edge(KyrMathPoint(0, 10, 0), KyrMathPoint(10, 10, 0))->GetInterface());
  EXPECT_EQ(KyrGMLiveFilletUtilities::GetCircularIsopar(Itf(round_), KyrCrvParam(),
                                                        away->GetCurve(), isopar, nullptr),
            kFail);
  EXPECT_EQ(isopar, 0);
}

}  // namespace

namespace {

// A bone of the round whose radius grows along its spine: radii apart by less than the merge
// tolerance are one constant radius (the maximum set to the minimum), by more a variable one.
TEST_F(KyrFilletTriTangencyTest, BoneRadius_ConstantWithinTheMergeTolerance) {
  const double merge = KyrRecognizerContext::GetMergeTol(configuration_, &factory_);
  ASSERT_GT(merge, 0.0);
  struct Row {
    const char* name;
    double spread;  // the radius grows by spread x merge tolerance over the spine
    bool variable;
  };
  for (const Row& row : {Row{"HalfTheTolerance", 0.5, false}, Row{"ThreeTolerances", 3.0, true}}) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const double slope = row.spread * merge / 10.0;
    const double far = 10 - (2.0 + 10 * slope);
    KyrVqFace* side =
        brep.MakeFace(KyrMathPoint(0, 10, 0), z, x, {{{0, 0}, {8, 0}, {far, 10}, {0, 10}}});
    KyrVqFace* top =
        brep.MakeFace(KyrMathPoint(0, 0, 10), x, y, {{{0, 0}, {10, 0}, {10, far}, {0, 8}}});
    KyrVqFace* round = kyr_test::RoundedBoxEdge::RoundFaceOn(
        factory, brep, new RoundSurface(&factory, 2.0, slope));
    kyr_test::RoundedBoxEdge::ShellOf(brep, {side, top, round});
    auto* live =
        dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
    ASSERT_NE(live, nullptr);
    auto manifoldOf = [&](KyrVqFace* face) {
      KyrListPtrKyrCell cells;
      cells.Append(static_cast<KyrCell*>(Itf(face)));
      KyrListPtrKyrCellManifold one;
      one.Append(live->CreateCellManifold(cells));
      return one;
    };
    KyrListPtrKyrCellManifold cells = manifoldOf(round);
    KyrListPtrKyrCellManifold contexts[2] = {manifoldOf(side), manifoldOf(top)};
    KyrBoneFillet* bone = live->CreateBoneFillet();
    bone->Init(cells, contexts, 2.0);
    KyrGMLiveFilletUtilities utilities(configuration_);
    double minimum = -1.0, maximum = -1.0;
    bool variable = !row.variable;
    utilities.EvaluateRadius(*bone, minimum, maximum, &variable);
    EXPECT_EQ(variable, row.variable);
    EXPECT_NEAR(minimum, 2.0, 0.1 * merge);
    if (row.variable) {
      EXPECT_NEAR(maximum - minimum, 10 * slope, 0.1 * merge);
    } else {
      EXPECT_EQ(maximum, minimum);
    }
  }
}

}  // namespace
