// Recognition of fillets by surface type: which faces are looked at, excluded or dropped, and
// and what an accepted face makes once its circular iso-parameter is known.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrFilletSurfaceTypeRecognizerTestPeer.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrOffsetSurface.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrTransfoManager.h"
#include "KyrRollingBallFillet.h"
#include "KyrMathTransformation.h"
#include "KyrCylinder.h"
#include "KyrAnalyticOffset.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestTypedSurface.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognitionBounds.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

namespace {

// The law a + b t with the given defining parameters.
class LinearLaw : public KyrLaw {
 public:
  LinearLaw(double a, double b, std::vector<double> parameters)
      : a_(a), b_(b), parameters_(std::move(parameters)) {}
  double Eval(double t) const override { return a_ + b_ * t; }
  double EvalFirstDerivative(double) const override { return b_; }
  void GetMinMax(double& minimum, double& maximum) const override {
    minimum = std::min(a_, a_ + b_);
    maximum = std::max(a_, a_ + b_);
  }
  void GetParameters(std::vector<double>& parameters) const override { parameters = parameters_; }

 private:
  double a_, b_;
  std::vector<double> parameters_;
};

class TestSection : public KyrFilletSection {
 public:
  explicit TestSection(int kind) : kind_(kind) {}
  int GetSectionKind() const override { return kind_; }
  KyrCurve* GetSpineCurve() const override { return spine_; }
  const KyrLaw* GetRadiusLaw() const override { return radiusLaw_; }
  const KyrLaw* GetParameterLaw() const override { return parameterLaw_; }

  KyrCurve* spine_ = nullptr;
  const KyrLaw* radiusLaw_ = nullptr;
  const KyrLaw* parameterLaw_ = nullptr;

 private:
  int kind_;
};

class TestFillet : public KyrTestTypedSurface<KyrFilletSurface> {
 public:
  TestFillet(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestTypedSurface<KyrFilletSurface>(container, plane, 0x6060004) {}
  int GetFilletType() const override { return 0; }
  // With a bulge, the points lift off the plane by bulge v (1 - v).
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override {
    const KyrMathPoint on = plane_->EvalPoint(p);
    const double lift = bulge_ * p.GetV() * (1.0 - p.GetV());
    return KyrMathPoint(on.GetX(), on.GetY(), on.GetZ() + lift);
  }
  bool IsConstantRadius() const override { return constant_; }
  double GetRadius() const override { return radius_; }
  int GetConvexity() const override { return 1; }
  int GetNumberOfSupports() const override { return supports_; }
  KyrSurface* GetSupport(int index) const override { return support_[index]; }
  const KyrFilletSection* GetSection() const override {
    return sectionKind_ < 0 ? nullptr : &section_;
  }
  void SetSectionKind(int kind) {
    sectionKind_ = kind;
    section_ = TestSection(kind);
  }
  TestSection& Section() { return section_; }

  bool constant_ = true;
  double radius_ = 5.0;
  int supports_ = 2;
  double bulge_ = 0.0;
  KyrSurface* support_[3] = {nullptr, nullptr, nullptr};

 private:
  int sectionKind_ = -1;
  TestSection section_{0};
};

class TestOffset : public KyrTestTypedSurface<KyrOffsetSurface> {
 public:
  TestOffset(KyrOrxContainer* container, KyrSurface* plane, KyrSurface* reference)
      : KyrTestTypedSurface<KyrOffsetSurface>(container, plane, 0x6080004), reference_(reference) {}
  // Offsets of one reference are told apart by their identity only.
  KyrSurface* GetReferenceSurface() const override { return reference_; }
  double GetOffsetValue() const override { return 2.0; }
  KyrSurParam MapToReference(const KyrSurParam& param) const override { return param; }

 private:
  KyrSurface* reference_;
};

class TestCylinder : public KyrTestTypedSurface<KyrCylinderSurface> {
 public:
  TestCylinder(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestTypedSurface<KyrCylinderSurface>(container, plane, 0x6051005) {}
  double GetRadius() const override { return 4.0; }
};

// What the recognizer does with one face.
enum class Outcome { kNothing, kExcluded, kRecognised };

struct Row {
  const char* name;
  int sectionKind;  // -1: no section object
  bool constant;
  int supports;
  bool cylinderForm;  // the canonical form is a cylinder of radius 4
  bool onOffset;      // the face lies on an offset of the fillet
  bool variableAuthorized;
  Outcome outcome;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class KyrFilletSurfaceTypeRecognizerTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    body_ = brep_.BodyItf();
    live_ = KyrLiveBodyOrx::CreateLiveBody(body_, nullptr);
    plane_ =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  }
  void TearDown() override { configuration_->Release(); }

  // A face of the body on `surface`.
  KyrFace* FaceOn(KyrSurface* surface) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
    face->SetSurface(surface, 1);
    return static_cast<KyrFace*>(face->GetInterface());
  }
  long RunOn(const KyrListPtrKyrFace& faces, bool variableAuthorized = false) {
    KyrFilletSurfaceTypeRecognizer recognizer(configuration_, body_, faces, &tolerance_, nullptr,
                                              &seeds_, &excluded_);
    recognizer.SetVariableFilletAuthorized(variableAuthorized);
    return recognizer.Run();
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTolerance tolerance_;
  KyrBody* body_ = nullptr;
  KyrLiveBody* live_ = nullptr;
  KyrPlane* plane_ = nullptr;
  KyrDRepSeedsContainer seeds_;
  KyrListPtrKyrFace excluded_;
};

TEST_P(KyrFilletSurfaceTypeRecognizerTest, OneFace_IsSkippedExcludedOrGoesOn) {
  const Row& row = GetParam();
  auto* fillet = new TestFillet(&factory_, plane_);
  fillet->constant_ = row.constant;
  fillet->supports_ = row.supports;
  if (row.sectionKind >= 0) fillet->SetSectionKind(row.sectionKind);
  if (row.cylinderForm) fillet->canonical_ = new TestCylinder(&factory_, plane_);
  KyrSurface* surface = fillet;
  if (row.onOffset) surface = new TestOffset(&factory_, plane_, fillet);
  KyrListPtrKyrFace faces;
  faces.Append(FaceOn(surface));

  const std::string stop = OwedMemberMetBy([&] { RunOn(faces, row.variableAuthorized); });
  // Every road runs through: no owed member is met.
  EXPECT_EQ(stop, "");
  switch (row.outcome) {
    case Outcome::kNothing:
      EXPECT_EQ(seeds_.GetNumberOfRecogPrimitives(), 0);
      EXPECT_EQ(excluded_.Size(), 0);
      break;
    case Outcome::kExcluded:
      EXPECT_EQ(seeds_.GetNumberOfRecogPrimitives(), 0);
      EXPECT_EQ(excluded_, faces);
      break;
    case Outcome::kRecognised:
      // An accepted face, with its circular iso-parameter, makes one fillet piece.
      EXPECT_EQ(seeds_.GetNumberOfRecogPrimitives(), 1);
      EXPECT_EQ(excluded_.Size(), 0);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrFilletSurfaceTypeRecognizerTest,
    ::testing::Values(
        Row{"ConstantTwoSupports", -1, true, 2, false, false, false, Outcome::kRecognised},
        Row{"OneSupport", -1, true, 1, false, false, false, Outcome::kNothing},
        Row{"ThreeSupportsWithoutTriTangentSection", 0, true, 3, false, false, false,
            Outcome::kNothing},
        Row{"TriTangentSectionWithoutCanonicalForm", 2, false, 3, false, false, false,
            Outcome::kExcluded},
        Row{"TriTangentSectionOnCylinder", 2, false, 3, true, false, false, Outcome::kRecognised},
        Row{"VariableNotAuthorized", 0, false, 2, false, false, false, Outcome::kNothing},
        // An accepted variable face without spine gives no radii and no piece.
        Row{"VariableKindZeroAuthorized", 0, false, 2, false, false, true, Outcome::kNothing},
        Row{"VariableKindSixAuthorized", 6, false, 2, false, false, true, Outcome::kNothing},
        Row{"VariableKindFiveAuthorized", 5, false, 2, false, false, true, Outcome::kNothing},
        Row{"VariableWithoutSection", -1, false, 2, false, false, true, Outcome::kNothing},
        Row{"OffsetOfConstantFillet", -1, true, 2, false, true, false, Outcome::kRecognised}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST_F(KyrFilletSurfaceTypeRecognizerTest, FacesThatAreNoFillet_AreLeftAlone) {
  KyrListPtrKyrFace faces;
  faces.Append(FaceOn(plane_));                                      // a plane
  faces.Append(FaceOn(new TestOffset(&factory_, plane_, plane_)));   // an offset of a plane
  faces.Append(FaceOn(new TestOffset(&factory_, plane_, nullptr)));  // an offset of nothing
  faces.Append(FaceOn(nullptr));                                     // no surface
  faces.Append(nullptr);
  EXPECT_EQ(RunOn(faces), 0);
  EXPECT_EQ(seeds_.GetNumberOfRecogPrimitives(), 0);
  EXPECT_EQ(excluded_.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrFilletSurfaceTypeRecognizerTest, MissingBodyOrLiveBody_Fails) {
  KyrListPtrKyrFace faces;
  faces.Append(FaceOn(plane_));
  KyrFilletSurfaceTypeRecognizer noBody(configuration_, nullptr, faces, &tolerance_, nullptr,
                                        &seeds_, &excluded_);
  EXPECT_EQ(noBody.Run(), static_cast<long>(0x80004005));
  KyrTestBrep other(factory_);
  KyrFilletSurfaceTypeRecognizer notLive(configuration_, other.BodyItf(), faces, &tolerance_,
                                         nullptr, &seeds_, &excluded_);
  EXPECT_EQ(notLive.Run(), static_cast<long>(0x80004005));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrFilletSurfaceTypeRecognizerTest, DisableSwitch_RecognisesNothingWhenDebugging) {
  auto* fillet = new TestFillet(&factory_, plane_);
  fillet->SetSectionKind(2);  // would be excluded
  fillet->constant_ = false;
  fillet->supports_ = 3;
  KyrListPtrKyrFace faces;
  faces.Append(FaceOn(fillet));
  setenv("FilletRecog_DisableLogicalRecog", "1", 1);
  KyrOrxDebugAvailableHooks::Force(0);
  EXPECT_EQ(RunOn(faces), 0);
  EXPECT_EQ(excluded_.Size(), 1) << "the switch is not read without debugging";
  excluded_.RemoveAll();
  KyrOrxDebugAvailableHooks::Force(1);
  EXPECT_EQ(RunOn(faces), 0);
  EXPECT_EQ(excluded_.Size(), 0);
  // The tri-tangent variable switch accepts the face: it runs through.
  setenv("FilletRecog_DisableLogicalRecog", "0", 1);
  setenv("TriTgtVariableRadiusAuthorized", "1", 1);
  EXPECT_EQ(OwedMemberMetBy([&] { RunOn(faces); }), "");
  EXPECT_EQ(excluded_.Size(), 0);
  unsetenv("FilletRecog_DisableLogicalRecog");
  unsetenv("TriTgtVariableRadiusAuthorized");
  KyrOrxDebugAvailableHooks::Force(-1);
}

// The fillet face F = [1, 2] x [0, 1] of the plane z = 0 between two walls, S0 on the plane
// x = 1 and S1 on the plane x = 2 (each up to z = 1); a wall W on the plane y = 1 closes the
// three, and the face N = [1, 2] x [-1, 0] continues F smoothly beyond its edge y = 0. Each face
// lies on a plane object of its own.
class KyrFilletSupportFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    planes_.push_back(factory_.CreatePlane(KyrMathPoint(1, 0, 0), y, z));  // S0
    planes_.push_back(factory_.CreatePlane(KyrMathPoint(1, 0, 0), x, y));  // F
    planes_.push_back(factory_.CreatePlane(KyrMathPoint(2, 0, 0), y, z));  // S1
    planes_.push_back(factory_.CreatePlane(KyrMathPoint(1, 0, 0), x, y));  // N
    s0_ = Make(planes_[0], KyrMathPoint(1, 0, 0), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    f_ = Make(planes_[1], KyrMathPoint(1, 0, 0), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    s1_ = Make(planes_[2], KyrMathPoint(2, 0, 0), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    n_ = Make(planes_[3], KyrMathPoint(1, 0, 0), {{0, -1}, {1, -1}, {1, 0}, {0, 0}});
    wallPlane_ = factory_.CreatePlane(KyrMathPoint(1, 1, 0), x, z);
    w_ = Make(wallPlane_, KyrMathPoint(1, 1, 0), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    KyrVqBody* body = brep_.Body();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    for (KyrVqFace* face : brep_.Faces()) shell->AddCellImpl(face, 1);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    live_ = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    fillet_ = new TestFillet(&factory_, planes_[1]);
    KyrOrxTopologyImpl::GetImplementVqFace(f_)->SetSurface(fillet_, 1);
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrFace* Make(KyrPlane* plane, const KyrMathPoint& origin,
                const std::vector<std::pair<double, double>>& corners) {
    const KyrMathVector u = plane->GetFirstDirection();
    const KyrMathVector v = plane->GetSecondDirection();
    return static_cast<KyrFace*>(
        brep_.MakeFaceOnPlane(plane, origin, u, v, {corners})->GetInterface());
  }
  long Supports(KyrOffsetSurface* offset = nullptr, bool triTangent = false) {
    KyrListPtrKyrFace faces;
    faces.Append(f_);
    KyrFilletSurfaceTypeRecognizer recognizer(configuration_, brep_.BodyItf(), faces, &tolerance_,
                                              nullptr, &seeds_, &excluded_);
    for (KyrListPtrKyrFace& side : found_) side.RemoveAll();
    return KyrFilletSurfaceTypeRecognizerTestPeer::Supports(recognizer, f_, fillet_, offset,
                                                            triTangent, found_);
  }
  static KyrListPtrKyrFace List(std::initializer_list<KyrFace*> faces) {
    KyrListPtrKyrFace list;
    for (KyrFace* face : faces) list.Append(face);
    return list;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTolerance tolerance_;
  std::vector<KyrPlane*> planes_;
  KyrPlane* wallPlane_ = nullptr;
  KyrFace* s0_ = nullptr;
  KyrFace* f_ = nullptr;
  KyrFace* s1_ = nullptr;
  KyrFace* n_ = nullptr;
  KyrFace* w_ = nullptr;
  KyrLiveBody* live_ = nullptr;
  TestFillet* fillet_ = nullptr;
  KyrDRepSeedsContainer seeds_;
  KyrListPtrKyrFace excluded_;
  KyrListPtrKyrFace found_[2];
};

TEST_F(KyrFilletSupportFacesTest, DirectPass_TakesTheFacesOnTheSupportSurfaces) {
  fillet_->support_[0] = planes_[0];
  fillet_->support_[1] = planes_[2];
  EXPECT_EQ(Supports(), 0);
  EXPECT_EQ(found_[0], List({s0_}));
  EXPECT_EQ(found_[1], List({s1_}));
  // A third support feeds side 2 (the second list) for a tri-tangent fillet.
  fillet_->support_[1] = nullptr;
  fillet_->support_[2] = planes_[2];
  fillet_->hasCanonical_ = false;
  EXPECT_EQ(Supports(nullptr, true), 0);
  EXPECT_EQ(found_[0], List({s0_}));
  EXPECT_EQ(found_[1], List({s1_}));
}

TEST_F(KyrFilletSupportFacesTest, CellManifoldFaces_ComeWithTheSupport) {
  fillet_->support_[0] = planes_[0];
  fillet_->support_[1] = planes_[2];
  KyrListPtrKyrCell cells;
  cells.Append(s1_);
  cells.Append(w_);
  ASSERT_NE(live_->CreateCellManifold(cells), nullptr);
  EXPECT_EQ(Supports(), 0);
  EXPECT_EQ(found_[0], List({s0_}));
  EXPECT_EQ(found_[1], List({s1_, w_}));
}

TEST_F(KyrFilletSupportFacesTest, GeometricPass_FindsCopiesAcrossSmoothFrontiersOnly) {
  // Side 0 rests on a copy of the plane z = 0: no neighbour lies on that object, so the smooth
  // neighbours are tested by geometry, and N (coplanar, smooth) is found.
  fillet_->support_[0] =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  fillet_->support_[1] = planes_[2];
  EXPECT_EQ(Supports(), 0);
  EXPECT_EQ(found_[0], List({n_}));
  EXPECT_EQ(found_[1], List({s1_}));
  // On a copy of the wall's plane: the wall meets F sharply and is never taken.
  fillet_->support_[0] =
      factory_.CreatePlane(KyrMathPoint(1, 1, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 1));
  EXPECT_EQ(Supports(), 0);
  EXPECT_EQ(found_[0].Size(), 0);
  EXPECT_EQ(found_[1], List({s1_}));
}

TEST_F(KyrFilletSupportFacesTest, MissingSupportsAndCanonicalForm) {
  EXPECT_EQ(Supports(), 0);  // no support surface: nothing to find
  EXPECT_EQ(found_[0].Size() + found_[1].Size(), 0);
  // The direct pass leaves side 0 empty and there is no canonical form: failure, side 1 kept.
  fillet_->support_[1] = planes_[2];
  fillet_->support_[0] =
      factory_.CreatePlane(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  fillet_->hasCanonical_ = false;
  EXPECT_EQ(Supports(), static_cast<long>(0x80004005));
  EXPECT_EQ(found_[1], List({s1_}));
  EXPECT_EQ(found_[0].Size(), 0);
}

TEST_F(KyrFilletSupportFacesTest, OffsetForm_MatchesReferencesBelowAndFromTheLevel) {
  // The fillet face lies on an offset; S0 lies on an offset of support 0, S1 on the reference
  // of an offset support 1; N (on the plane z = 0) matches neither support.
  auto* offset = new TestOffset(&factory_, planes_[1], fillet_);
  KyrOrxTopologyImpl::GetImplementVqFace(f_)->SetSurface(offset, 1);
  fillet_->support_[0] = planes_[0];
  fillet_->support_[1] = new TestOffset(&factory_, planes_[2], planes_[2]);
  KyrOrxTopologyImpl::GetImplementVqFace(s0_)->SetSurface(
      new TestOffset(&factory_, planes_[0], planes_[0]), 1);
  for (int level : {KyrOrxVersionLevel_LogicalRecog_SHM - 1, KyrOrxVersionLevel_LogicalRecog_SHM}) {
    configuration_->SetOrxLevel("KyrFilletSurfaceTypeRecognizer", level);
    EXPECT_EQ(Supports(offset), 0) << level;
    EXPECT_EQ(found_[0], List({s0_})) << level;
    EXPECT_EQ(found_[1], List({s1_})) << level;
  }
}

// The variable-radius analysis reads the fillet's definition and the law's parameters, finds
// the ends of the face, where the spine crosses their planes and which part of the law the face
// covers, and writes the radius samples. The face F = [1, 2] x [0, 1] runs along x between its
// supports at x = 1 and x = 2; with its bulge its ends are the planes x = 1 and x = 2, which the
// spine (the x axis from x = 0 at parameter 0 to x = 10 at parameter 1) crosses at parameters
// 0.1 and 0.2. The parameter law turns the spine's length, measured from its lowest parameter,
// back into that parameter: the face covers the part [0.1, 0.2] of the radius law.
class KyrFilletVariableRadiusTest : public KyrFilletSupportFacesTest {
 protected:
  long Analyze(const std::vector<double>& parameters, int direction = 1,
               KyrRecognizerContext* context = nullptr, int sectionKind = 0) {
    LinearLaw law(4.0, 2.0, parameters);  // radius 4 to 6
    KyrCrvLimits limits;
    spineLine_->GetLimits(limits);
    LinearLaw identity(limits.GetLow().GetParam(), 0.1, {0.0, 1.0});
    fillet_->SetSectionKind(sectionKind);
    fillet_->bulge_ = 1.0;
    fillet_->Section().spine_ = spineLine_;
    fillet_->Section().radiusLaw_ = &law;
    fillet_->Section().parameterLaw_ = &identity;
    KyrListPtrKyrFace faces;
    faces.Append(f_);
    KyrFilletSurfaceTypeRecognizer recognizer(configuration_, brep_.BodyItf(), faces, &tolerance_,
                                              context, &seeds_, &excluded_);
    spine_ = reinterpret_cast<KyrCurve*>(1);
    angle_ = -1;
    long result = kFail;
    stop_ = OwedMemberMetBy([&] {
      result = KyrFilletSurfaceTypeRecognizerTestPeer::Variable(
          recognizer, f_, fillet_, nullptr, 0.0, direction, radii_, spine_, angle_);
    });
    return result;
  }
  static constexpr long kFail = static_cast<long>(0x80004005);
  KyrCurve* spineLine_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  KyrGMLiveFilletRadiusData radii_{KyrIsoParameterU};
  KyrCurve* spine_ = nullptr;
  double angle_ = 0.0;
  std::string stop_;
};

TEST_F(KyrFilletVariableRadiusTest, LawParameters_SnappedSkippedAndCounted) {
  const double rho = tolerance_.GetResolution();
  struct Case {
    std::vector<double> parameters;
    bool goesOn;
  };
  for (const Case& c : {Case{{0.0, 1.0}, true}, Case{{-0.1 * rho, 1.2}, false},
                        Case{{-0.1 * rho, 0.5, 1.2}, true}, Case{{0.5}, false}}) {
    const long result = Analyze(c.parameters);
    EXPECT_EQ(spine_, spineLine_) << "the spine is given as soon as the definition is read";
    EXPECT_EQ(angle_, 0.0);
    EXPECT_EQ(stop_, "");
    EXPECT_EQ(result, c.goesOn ? 0 : kFail);
  }
  EXPECT_EQ(Analyze({0.0, 1.0}, 3), kFail);
  EXPECT_EQ(stop_, "");
  EXPECT_EQ(spine_, nullptr) << "a wrong direction fails before the definition is read";
}

TEST_F(KyrFilletVariableRadiusTest, LawRange_OutsideTheContextRadii_Fails) {
  KyrRecognizerParams params(configuration_, &factory_);
  params.SetFilletRadiusRange(1.0, 5.0);  // the law reaches 6
  KyrRecognizerContext narrow(configuration_, params);
  EXPECT_EQ(Analyze({0.0, 1.0}, 1, &narrow), kFail);
  EXPECT_EQ(stop_, "");
  params.SetFilletRadiusRange(4.0, 6.0);
  KyrRecognizerContext wide(configuration_, params);
  EXPECT_EQ(Analyze({0.0, 1.0}, 1, &wide), 0);
  EXPECT_EQ(stop_, "");
}

// Sections of kind 3 write the law's radii: 4.2 and 4.4 at the two ends (u = 0 and u = 1 of the
// face, x = 1 and x = 2), with the law parameters 0.1 and 0.2; a law parameter inside that part
// (0.15) adds a sample at u = 0.5; the radii at the ends come from the spine too. Other sections
// write the radii of the circles their normals meet in, which the flat normals of this fillet put
// at the face.
TEST_F(KyrFilletVariableRadiusTest, Samples_TheCoveredPartOfTheLaw) {
  ASSERT_EQ(Analyze({0.0, 0.15, 1.0}, 1, nullptr, 3), 0);
  EXPECT_EQ(stop_, "");
  KyrListPtrKyrGMLiveFilletRadiusSample samples;
  ASSERT_EQ(radii_.GetSamples(samples), 0);
  ASSERT_EQ(samples.Size(), 3);
  const double at[3] = {0.0, 0.5, 1.0}, radius[3] = {4.2, 4.3, 4.4}, key[3] = {0.1, 0.15, 0.2};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(samples[k + 1]->parameter, at[k], 1e-6);
    EXPECT_NEAR(samples[k + 1]->radius, radius[k], 1e-6);
    EXPECT_NEAR(samples[k + 1]->anchorValue, 2.0, 1e-12);  // the law's derivative
    EXPECT_NEAR(samples[k + 1]->orderKey, key[k], 1e-6);
  }
  std::pair<double, double> ends;
  ASSERT_TRUE(radii_.GetCachedExtremeRadii(ends));
  EXPECT_NEAR(ends.first, 4.2, 1e-6);
  EXPECT_NEAR(ends.second, 4.4, 1e-6);

  radii_ = KyrGMLiveFilletRadiusData(KyrIsoParameterU);
  ASSERT_EQ(Analyze({0.0, 1.0}, 1, nullptr, 0), 0);
  samples.RemoveAll();
  ASSERT_EQ(radii_.GetSamples(samples), 0);
  ASSERT_EQ(samples.Size(), 2);
  EXPECT_NEAR(samples[1]->radius, 0.0, 1e-9);
  EXPECT_NEAR(samples[2]->radius, 0.0, 1e-9);
}

// With a recognizer context whose merge tolerance holds the spread of the radii, the radius is
// constant after all: one sample, the mean rounded.
TEST_F(KyrFilletVariableRadiusTest, Samples_WithinTheMergeToleranceAreOneRadius) {
  KyrRecognizerParams params(configuration_, &factory_);
  params.SetMergeTol(0.5);
  KyrRecognizerContext context(configuration_, params);
  ASSERT_EQ(Analyze({0.0, 1.0}, 1, &context, 3), 0);
  EXPECT_TRUE(radii_.IsConstant());
}

TEST_F(KyrFilletVariableRadiusTest, EndRadii_ByTheSpineForBitangentCircleSections) {
  // The fillet bulges over F's plane across y; its sections of kind 3 take their end radii from the
  // spine: the end planes x = 1 and x = 2 cross the spine (the x axis) at arc lengths 1 and 2,
  // which the identity parameter law and the law 4 + 2 t turn into 6 and 8. The spine line runs
  // from x = 0 (parameter 0) to x = 10 (parameter 1) and is measured from its lowest parameter: the
  // parameter law takes that length back to x.
  KyrCrvLimits limits;
  spineLine_->GetLimits(limits);
  LinearLaw law(4.0, 2.0, {0.0, 1.0});
  LinearLaw identity(10.0 * limits.GetLow().GetParam(), 1.0, {0.0, 1.0});
  fillet_->SetSectionKind(3);
  fillet_->bulge_ = 1.0;
  double radii[2] = {0, 0};
  KyrListPtrKyrFace faces;
  faces.Append(f_);
  KyrFilletSurfaceTypeRecognizer recognizer(configuration_, brep_.BodyItf(), faces, &tolerance_,
                                            nullptr, &seeds_, &excluded_);
  ASSERT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::EndRadii(recognizer, f_, fillet_, 1, spineLine_,
                                                             &law, &identity, radii),
            0);
  EXPECT_NEAR(radii[0], 6.0, 1e-6);
  EXPECT_NEAR(radii[1], 8.0, 1e-6);
  EXPECT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::EndRadii(recognizer, f_, fillet_, 0, spineLine_,
                                                             &law, &identity, radii),
            kFail);
  // Other sections fit a circle through three points of each end first; the flat normals of
  // this fillet give no fit, and the spine's radii hold.
  fillet_->SetSectionKind(0);
  radii[0] = radii[1] = 0.0;
  std::string stop = OwedMemberMetBy([&] {
    EXPECT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::EndRadii(recognizer, f_, fillet_, 1,
                                                               spineLine_, &law, &identity, radii),
              0);
  });
  EXPECT_EQ(stop, "");
  EXPECT_NEAR(radii[0], 6.0, 1e-6);
  EXPECT_NEAR(radii[1], 8.0, 1e-6);
}

// ---- radius, range, offsets and track edges of accepted faces ----

// The fillet piece the recognizer made, null when none.
KyrGMLiveFilletRibbonPiece* OnlyPiece(KyrDRepSeedsContainer& seeds) {
  KyrListPtrKyrDRepSeed pieces;
  seeds.GetRecogPrimitives(pieces);
  if (pieces.Size() != 1 || pieces[1] == nullptr) return nullptr;
  return pieces[1]->GetAsFilletRibbonPiece();
}

// A constant fillet of radius 5 against the fillet radii of a recognizer context, widened by the
// resolution (0.001) on both sides.
struct RangeRow {
  const char* name;
  double minimum, maximum;
  bool excluded;
};

class KyrFilletSurfaceTypeRangeTest : public KyrFilletSurfaceTypeRecognizerTest {};

TEST_F(KyrFilletSurfaceTypeRangeTest, TheContextRangeIsWidenedByTheResolution) {
  const RangeRow rows[] = {
      {"BelowTheRange", 1.0, 4.0, true},
      {"HalfAResolutionBelow", 1.0, 5.0 - 0.0005, false},
      {"TwoResolutionsBelow", 1.0, 5.0 - 0.002, true},
      {"HalfAResolutionAbove", 5.0 + 0.0005, 9.0, false},
      {"TwoResolutionsAbove", 5.0 + 0.002, 9.0, true},
  };
  for (const RangeRow& row : rows) {
    SCOPED_TRACE(row.name);
    seeds_.Clear();
    excluded_.RemoveAll();
    KyrRecognizerParams params(configuration_, &factory_);
    params.GetBounds().Set(KyrRecognitionBounds::kFilletRadiusMin, row.minimum);
    params.GetBounds().Set(KyrRecognitionBounds::kFilletRadiusMax, row.maximum);
    KyrRecognizerContext context(configuration_, params);
    KyrListPtrKyrFace faces;
    faces.Append(FaceOn(new TestFillet(&factory_, plane_)));
    KyrFilletSurfaceTypeRecognizer recognizer(configuration_, body_, faces, &tolerance_, &context,
                                              &seeds_, &excluded_);
    EXPECT_EQ(recognizer.Run(), 0);
    EXPECT_EQ(excluded_.Size(), row.excluded ? 1 : 0);
    EXPECT_EQ(seeds_.GetNumberOfRecogPrimitives(), row.excluded ? 0 : 1);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A fillet whose convexity the test chooses.
class ConvexFillet : public TestFillet {
 public:
  ConvexFillet(KyrOrxContainer* container, KyrSurface* plane, int convexity)
      : TestFillet(container, plane), convexity_(convexity) {}
  int GetConvexity() const override { return convexity_; }

 private:
  int convexity_;
};

// A face on the offset by 2 of a constant fillet of radius 5: the offset takes 2 off a convex
// fillet's radius and adds 2 to a concave one's.
TEST_F(KyrFilletSurfaceTypeRangeTest, AnOffsetChangesTheRadiusByItsValueAgainstTheConvexity) {
  for (const auto& [convexity, radius] : {std::pair{1, 3.0}, std::pair{-1, 7.0}}) {
    SCOPED_TRACE(convexity);
    seeds_.Clear();
    auto* fillet = new ConvexFillet(&factory_, plane_, convexity);
    KyrListPtrKyrFace faces;
    faces.Append(FaceOn(new TestOffset(&factory_, plane_, fillet)));
    EXPECT_EQ(RunOn(faces), 0);
    KyrGMLiveFilletRibbonPiece* piece = OnlyPiece(seeds_);
    ASSERT_NE(piece, nullptr);
    EXPECT_DOUBLE_EQ(piece->GetConstantRadius(), radius);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face on the exact offset of a rolling-ball round of radius 2 (of a box's edge, its normal
// away from the ball): the piece's radius is that of the cylinder the offset lies on, 2 plus
// the offset; a mirror image turns the round's normal towards the ball, and the same offset
// takes its value off the radius.
TEST_F(KyrFilletSurfaceTypeRangeTest, AnOffsetOfARoundHasTheRadiusOfItsCylinder) {
  struct Row {
    const char* name;
    bool mirrored;
    double value, radius;
  };
  for (const Row& row : {Row{"Outwards", false, 0.5, 2.5}, Row{"Inwards", false, -1.5, 0.5},
                         Row{"Mirrored", true, 0.5, 1.5}}) {
    SCOPED_TRACE(row.name);
    seeds_.Clear();
    KyrRollingBallFillet* round = KyrRollingBallFillet::MakeBetweenPlanes(
        factory_, factory_.CreatePlane(KyrMathPoint(10, 0, 0), KyrMathDirection(1, 0, 0)),
        factory_.CreatePlane(KyrMathPoint(0, 10, 0), KyrMathDirection(0, 1, 0)), 2.0, -1, -1);
    ASSERT_NE(round, nullptr);
    if (row.mirrored) {
      const KyrMathTransformation mirror(KyrMathVector(-1, 0, 0), KyrMathVector(0, 1, 0),
                                         KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 0));
      KyrTransfoManager copy(mirror, &factory_, KyrTransfoManager::kCopyType, nullptr);
      round = dynamic_cast<KyrRollingBallFillet*>(
          copy.ComputeImage(static_cast<KyrOrxObject*>(round)));
      ASSERT_NE(round, nullptr);
    }
    KyrAnalyticOffset* offset = KyrAnalyticOffset::Make(factory_, round, row.value);
    auto* cylinder = dynamic_cast<KyrCylinder*>(offset->GetHostSurface());
    ASSERT_NE(cylinder, nullptr);
    ASSERT_NEAR(cylinder->GetRadius(), row.radius, 1e-12);
    KyrListPtrKyrFace faces;
    faces.Append(FaceOn(offset));
    EXPECT_EQ(RunOn(faces), 0);
    KyrGMLiveFilletRibbonPiece* piece = OnlyPiece(seeds_);
    ASSERT_NE(piece, nullptr);
    EXPECT_NEAR(piece->GetConstantRadius(), row.radius, 1e-12);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A tri-tangent section whose canonical form is a cylinder of radius 4 makes a constant
// tri-tangent piece of radius 4; three supports are allowed.
TEST_F(KyrFilletSurfaceTypeRangeTest, ATriTangentSectionOnACylinderIsAConstantTriTangentPiece) {
  auto* fillet = new TestFillet(&factory_, plane_);
  fillet->constant_ = false;
  fillet->supports_ = 3;
  fillet->SetSectionKind(2);
  fillet->canonical_ = new TestCylinder(&factory_, plane_);
  KyrListPtrKyrFace faces;
  faces.Append(FaceOn(fillet));
  EXPECT_EQ(RunOn(faces), 0);
  KyrGMLiveFilletRibbonPiece* piece = OnlyPiece(seeds_);
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->IsConstant());
  EXPECT_DOUBLE_EQ(piece->GetConstantRadius(), 4.0);
  EXPECT_TRUE(piece->IsTriTangent());
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face on a cylinder that is no fillet surface is no fillet: nothing is made or excluded.
TEST_F(KyrFilletSurfaceTypeRangeTest, ACylinderThatIsNoFilletIsLeftAlone) {
  KyrListPtrKyrFace faces;
  faces.Append(FaceOn(new TestCylinder(&factory_, plane_)));
  EXPECT_EQ(RunOn(faces), 0);
  EXPECT_EQ(seeds_.GetNumberOfRecogPrimitives(), 0);
  EXPECT_EQ(excluded_.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The track edges of a piece are its border edges off its supports, in connected groups: with
// the walls S0 and S1 as supports the edges y = 0 and y = 1 are two groups, hence two lists;
// without supports the whole loop is one group, hence one list and an empty one.
TEST_F(KyrFilletSupportFacesTest, TrackEdges_OneListPerGroupOfEdgesOffTheSupports) {
  for (bool withSupports : {true, false}) {
    SCOPED_TRACE(withSupports ? "with supports" : "without supports");
    seeds_.Clear();
    fillet_->support_[0] = withSupports ? planes_[0] : nullptr;
    fillet_->support_[1] = withSupports ? planes_[2] : nullptr;
    KyrListPtrKyrFace faces;
    faces.Append(f_);
    KyrFilletSurfaceTypeRecognizer recognizer(configuration_, brep_.BodyItf(), faces, &tolerance_,
                                              nullptr, &seeds_, &excluded_);
    EXPECT_EQ(recognizer.Run(), 0);
    KyrGMLiveFilletRibbonPiece* piece = OnlyPiece(seeds_);
    ASSERT_NE(piece, nullptr);
    KyrListPtrKyrEdge first, second;
    piece->GetTrackEdges(first, second);
    if (withSupports) {
      ASSERT_EQ(first.Size(), 1);
      ASSERT_EQ(second.Size(), 1);
      KyrListPtrKyrEdge both = first;
      both.Append(second);
      KyrListPtrKyrEdge onSupports;
      KyrGMTessformUtilities::GetCommonBoundingEdges(List({f_}), List({s0_, s1_}), onSupports);
      ASSERT_EQ(onSupports.Size(), 2);
      for (KyrEdge* edge : both) EXPECT_EQ(onSupports.Locate(edge), 0) << "no edge on a support";
    } else {
      EXPECT_EQ(first.Size() + second.Size(), 4);
      EXPECT_EQ(second.Size(), 0);
    }
  }
}

// ---- the geometric pass along iso-lines ----

// The fillet face F of the plane z = 0 with corners (1, -1) (2, -1) (2, 1) (1 + delta, 1)
// (1 + delta, 0.2) (1.5, -0.5): its limits start at u = 1 (no edge of F is thin enough to widen
// them), its edge x = 1 + delta runs along v, shared with the coplanar face A on its left. F's
// fillet is circular across u (canonical cylinder, d = 2); its support 0 lies far away, so only the
// iso-line test can take A.
class KyrFilletIsoLineSupportTest : public ::testing::TestWithParam<double> {
 protected:
  void TearDown() override { configuration_->Release(); }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTolerance tolerance_;
  KyrDRepSeedsContainer seeds_;
  KyrListPtrKyrFace excluded_;
};

// The edge lying within tolA (the resolution, 0.001) of F's uMin takes A: at half of it, it
// does; at twice it, it does not.
TEST_P(KyrFilletIsoLineSupportTest, AnIsoLineEdgeNearTheLimitTakesItsNeighbour) {
  ForgetOwedMembersMet();
  const double delta = GetParam() * tolerance_.GetResolution();
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  const KyrMathPoint o(0, 0, 0);
  KyrPlane* plane = factory_.CreatePlane(o, x, y);
  KyrFace* f = static_cast<KyrFace*>(
      brep_
          .MakeFaceOnPlane(
              plane, o, x, y,
              {{{1, -1}, {2, -1}, {2, 1}, {1 + delta, 1}, {1 + delta, 0.2}, {1.5, -0.5}}})
          ->GetInterface());
  KyrFace* a = static_cast<KyrFace*>(
      brep_.MakeFace(o, x, y, {{{0, 0.2}, {1 + delta, 0.2}, {1 + delta, 1}, {0, 1}}})
          ->GetInterface());
  KyrVqBody* body = brep_.Body();
  KyrVqShell* shell = body->CreateShellInContainer(3);
  for (KyrVqFace* face : brep_.Faces()) shell->AddCellImpl(face, 1);
  body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  ASSERT_NE(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr), nullptr);
  auto* fillet = new TestFillet(&factory_, plane);
  fillet->canonical_ = new TestCylinder(&factory_, plane);
  fillet->support_[0] = factory_.CreatePlane(KyrMathPoint(0, 0, 5), x, y);
  KyrOrxTopologyImpl::GetImplementVqFace(f)->SetSurface(fillet, 1);
  KyrListPtrKyrFace faces, found[2];
  faces.Append(f);
  KyrFilletSurfaceTypeRecognizer recognizer(configuration_, brep_.BodyItf(), faces, &tolerance_,
                                            nullptr, &seeds_, &excluded_);
  EXPECT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::Supports(recognizer, f, fillet, nullptr, false,
                                                             found),
            0);
  EXPECT_EQ(found[1].Size(), 0);
  if (GetParam() <= 1.0) {
    ASSERT_EQ(found[0].Size(), 1);
    EXPECT_EQ(found[0][1], a);
  } else {
    EXPECT_EQ(found[0].Size(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Offsets, KyrFilletIsoLineSupportTest, ::testing::Values(0.5, 2.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                           return std::string(info.param <= 1.0 ? "HalfTolA_Accepted"
                                                                : "TwiceTolA_Rejected");
                         });

// ---- the variable-radius analysis: one end, no length, offset radii ----

class KyrFilletVariableRadiusCasesTest : public KyrFilletVariableRadiusTest {
 protected:
  // The analysis of F with the given spine, laws, offset correction and section kind.
  long AnalyzeOn(KyrCurve* spine, const KyrLaw& radiusLaw, const KyrLaw& parameterLaw,
                 double correction, int sectionKind, KyrRecognizerContext* context = nullptr) {
    fillet_->SetSectionKind(sectionKind);
    fillet_->bulge_ = 1.0;
    fillet_->Section().spine_ = spine;
    fillet_->Section().radiusLaw_ = &radiusLaw;
    fillet_->Section().parameterLaw_ = &parameterLaw;
    KyrListPtrKyrFace faces;
    faces.Append(f_);
    KyrFilletSurfaceTypeRecognizer recognizer(configuration_, brep_.BodyItf(), faces, &tolerance_,
                                              context, &seeds_, &excluded_);
    long result = kFail;
    stop_ = OwedMemberMetBy([&] {
      result = KyrFilletSurfaceTypeRecognizerTestPeer::Variable(
          recognizer, f_, fillet_, nullptr, correction, 1, radii_, spine_, angle_);
    });
    return result;
  }
  // The identity parameter law of the spine line (lengths back to spine parameters).
  LinearLaw Identity() const {
    KyrCrvLimits limits;
    spineLine_->GetLimits(limits);
    return LinearLaw(limits.GetLow().GetParam(), 0.1, {0.0, 1.0});
  }
  std::vector<KyrGMLiveFilletRadiusSample> Samples() {
    KyrListPtrKyrGMLiveFilletRadiusSample samples;
    std::vector<KyrGMLiveFilletRadiusSample> out;
    if (radii_.GetSamples(samples) == 0) {
      for (KyrGMLiveFilletRadiusSample* sample : samples) out.push_back(*sample);
    }
    return out;
  }
};

// A spine that never reaches x = 2 (the circle of radius 1.5 about the origin in the plane
// z = 0) crosses only the end plane x = 1: the face gets two samples of the radius law(0) = 4,
// at both ends of the face.
TEST_F(KyrFilletVariableRadiusCasesTest, OneEndOnTheSpine_TwoSamplesOfOneRadius) {
  KyrCurve* shortSpine =
      factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 1.5);
  ASSERT_NE(shortSpine, nullptr);
  LinearLaw law(4.0, 2.0, {0.0, 1.0});
  LinearLaw identity = Identity();
  ASSERT_EQ(AnalyzeOn(shortSpine, law, identity, 0.0, 0), 0);
  EXPECT_EQ(stop_, "");
  const std::vector<KyrGMLiveFilletRadiusSample> samples = Samples();
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_NEAR(samples[0].parameter, 0.0, 1e-6);
  EXPECT_NEAR(samples[1].parameter, 1.0, 1e-6);
  for (const KyrGMLiveFilletRadiusSample& sample : samples) {
    EXPECT_DOUBLE_EQ(sample.radius, 4.0);
    EXPECT_DOUBLE_EQ(sample.orderKey, 0.0) << "the law parameter of the end found";
  }
}

// A face on an offset with one end on the spine: both samples carry the face's radius, the
// law's value at the end found plus the offset correction, whatever the section kind.
TEST_F(KyrFilletVariableRadiusCasesTest, OneEndOnTheSpine_TheOffsetCorrectionIsInTheRadius) {
  KyrCurve* shortSpine =
      factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 1.5);
  ASSERT_NE(shortSpine, nullptr);
  LinearLaw law(4.0, 2.0, {0.0, 1.0});
  LinearLaw identity = Identity();
  struct Row {
    const char* name;
    double correction;
    int sectionKind;
  };
  const Row rows[] = {{"NoOffset", 0.0, 0},
                      {"OutwardOffset", 1.0, 0},
                      {"InwardOffset", -0.5, 0},
                      {"OutwardOffsetLawRadii", 2.0, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    radii_.Reset();
    ASSERT_EQ(AnalyzeOn(shortSpine, law, identity, row.correction, row.sectionKind), 0);
    EXPECT_EQ(stop_, "");
    const std::vector<KyrGMLiveFilletRadiusSample> samples = Samples();
    ASSERT_EQ(samples.size(), 2u);
    for (const KyrGMLiveFilletRadiusSample& sample : samples) {
      EXPECT_DOUBLE_EQ(sample.radius, 4.0 + row.correction);
    }
  }
}

// A parameter law that takes every length to 0.5: both end planes fall on the same point of the
// law, the face covers no part of it, and the analysis fails.
TEST_F(KyrFilletVariableRadiusCasesTest, EndsAtTheSameLawParameter_Fail) {
  LinearLaw law(4.0, 2.0, {0.0, 1.0});
  LinearLaw flat(0.5, 0.0, {0.0, 1.0});
  EXPECT_EQ(AnalyzeOn(spineLine_, law, flat, 0.0, 0), kFail);
  EXPECT_EQ(stop_, "");
  LinearLaw identity = Identity();
  EXPECT_EQ(AnalyzeOn(spineLine_, law, identity, 0.0, 0), 0) << "the same face on the identity";
}

// Law radii (sections of kind 3) with an offset correction of 1: every sample, the two ends and
// the one between, is law(t) + 1.
TEST_F(KyrFilletVariableRadiusCasesTest, OffsetCorrection_AddsToEveryLawRadius) {
  LinearLaw law(4.0, 2.0, {0.0, 0.15, 1.0});
  LinearLaw identity = Identity();
  ASSERT_EQ(AnalyzeOn(spineLine_, law, identity, 1.0, 3), 0);
  EXPECT_EQ(stop_, "");
  const std::vector<KyrGMLiveFilletRadiusSample> samples = Samples();
  ASSERT_EQ(samples.size(), 3u);
  const double radius[3] = {5.2, 5.3, 5.4};
  for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(samples[k].radius, radius[k], 1e-6) << k;
}

// Below RadiusRoundingPrecision a context's merge tolerance of 0.1 makes a face constant when
// its sample radii spread by no more than 0.1: the one radius is their mean rounded to a multiple
// of 0.1. The law a + b t covers its part [0.1, 0.2] on F (law radii, sections of kind 3).
TEST_F(KyrFilletVariableRadiusCasesTest, ConstantAfterAll_BelowRadiusRoundingPrecision) {
  configuration_->SetOrxLevel("AdvancedFilletRecognizerFix",
                              KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision - 1);
  ASSERT_GE(KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision - 1,
            KyrOrxVersionLevel_FilletRecog_VariableRobustness1);
  struct Row {
    const char* name;
    double a, b;    // the law a + b t
    bool constant;  // one sample
    double radius;  // its radius when constant
  };
  const Row rows[] = {
      {"4.96 to 5.04, mean 5.0", 4.88, 0.8, true, 5.0},
      {"5.00 to 5.08, mean 5.04 rounded down", 4.92, 0.8, true, 5.0},
      {"5.02 to 5.10, mean 5.06 rounded up", 4.94, 0.8, true, 5.1},
      {"4.90 to 5.10, spread 0.2", 4.7, 2.0, false, 0.0},
  };
  KyrRecognizerParams params(configuration_, &factory_);
  params.SetMergeTol(0.1);
  params.SetFilletRadiusRange(1.0, 10.0);
  KyrRecognizerContext context(configuration_, params);
  LinearLaw identity = Identity();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    radii_ = KyrGMLiveFilletRadiusData(KyrIsoParameterU);
    LinearLaw law(row.a, row.b, {0.0, 1.0});
    ASSERT_EQ(AnalyzeOn(spineLine_, law, identity, 0.0, 3, &context), 0);
    EXPECT_EQ(stop_, "");
    const std::vector<KyrGMLiveFilletRadiusSample> samples = Samples();
    if (row.constant) {
      ASSERT_EQ(samples.size(), 1u);
      EXPECT_NEAR(samples[0].radius, row.radius, 1e-9);
      EXPECT_EQ(radii_.GetIsoParameter(), KyrIsoParameterU) << "the kind is kept";
    } else {
      ASSERT_EQ(samples.size(), 2u);
      EXPECT_NEAR(samples[0].radius, row.a + 0.1 * row.b, 1e-6);
      EXPECT_NEAR(samples[1].radius, row.a + 0.2 * row.b, 1e-6);
    }
  }
}


// ---- whole runs on variable faces: section kinds and closed bones ----

// A canonical torus: its first parameter is the circular one.
class TestTorus : public KyrTestTypedSurface<KyrTorusSurface> {
 public:
  TestTorus(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestTypedSurface<KyrTorusSurface>(container, plane, 0x6054005) {}
  double GetMinorRadius() const override { return 4.0; }
  double GetMajorRadius() const override { return 10.0; }
};

// F as a variable fillet running along x between its sides N (y = 0) and W (y = 1), run whole
// with variable fillets authorized: its canonical torus makes it circular across u, so its ends
// are the edges x = 1 and x = 2 it shares with S0 and S1. The fillet's section runs along the
// spine line with the law 4 + 2 t.
class KyrFilletVariableRunTest : public KyrFilletVariableRadiusCasesTest {
 protected:
  void SetUp() override {
    KyrFilletVariableRadiusCasesTest::SetUp();
    identity_ = std::make_unique<LinearLaw>(Identity());
    MakeVariable(fillet_, 0);
    fillet_->support_[0] = planes_[3];
    fillet_->support_[1] = wallPlane_;
  }
  void MakeVariable(TestFillet* fillet, int sectionKind) {
    fillet->canonical_ = new TestTorus(&factory_, planes_[1]);
    fillet->constant_ = false;
    fillet->bulge_ = 1.0;
    fillet->SetSectionKind(sectionKind);
    fillet->Section().spine_ = spineLine_;
    fillet->Section().radiusLaw_ = &law_;
    fillet->Section().parameterLaw_ = identity_.get();
  }
  long Run(const KyrListPtrKyrFace& faces, int level) {
    seeds_.Clear();
    excluded_.RemoveAll();
    configuration_->SetOrxLevel("KyrFilletSurfaceTypeRecognizer", level);
    KyrFilletSurfaceTypeRecognizer recognizer(configuration_, brep_.BodyItf(), faces, &tolerance_,
                                              nullptr, &seeds_, &excluded_);
    recognizer.SetVariableFilletAuthorized(true);
    long result = kFail;
    stop_ = OwedMemberMetBy([&] { result = recognizer.Run(); });
    return result;
  }

  LinearLaw law_{4.0, 2.0, {0.0, 1.0}};
  std::unique_ptr<LinearLaw> identity_;
};

// A variable face of section kind 6 is no variable fillet below GetSpineCurveLimitParam and is
// dropped; from that level it is one, and its analysis makes a variable piece. Kind 0 is one at
// both levels.
TEST_F(KyrFilletVariableRunTest, SectionKindSix_DroppedBelowTheLevelAndAPieceFromIt) {
  struct Row {
    const char* name;
    int kind;
    int level;
    bool piece;
  };
  const int from = KyrOrxVersionLevel_FilletSurfaceTypeRecognizer_GetSpineCurveLimitParam;
  const Row rows[] = {
      {"KindSixBelow", 6, from - 1, false},
      {"KindSixFrom", 6, from, true},
      {"KindZeroBelow", 0, from - 1, true},
      {"KindZeroFrom", 0, from, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeVariable(fillet_, row.kind);
    EXPECT_EQ(Run(List({f_}), row.level), 0);
    EXPECT_EQ(stop_, "");
    EXPECT_EQ(excluded_.Size(), 0) << "a dropped face is not excluded";
    KyrGMLiveFilletRibbonPiece* piece = OnlyPiece(seeds_);
    if (row.piece) {
      ASSERT_NE(piece, nullptr);
      EXPECT_FALSE(piece->IsConstant());
    } else {
      EXPECT_EQ(seeds_.GetNumberOfRecogPrimitives(), 0);
    }
  }
}

// Below VariableFillet_ClosedBone a variable face whose run of neighbours of the same fillet
// kind on the same spine closes on itself is excluded with the whole run, and no piece is made.
// The run is the ring of unit cells around the rectangle [0, 3] x [0, height] of the plane z = 0,
// F being the cell [1, 2] x [0, 1]; every other cell lies on a variable fillet of section kind 0
// on F's spine. `open` leaves out the cell [0, 1] x [0, 1] beside F, which opens the ring;
// `split` cuts the far corner cell in two triangles along its diagonal from (2, height - 1),
// which makes a ring of an odd count.
class KyrFilletClosedBoneTest : public KyrFilletVariableRunTest {
 protected:
  // The cells of the ring, F first.
  KyrListPtrKyrFace Ring(int height, bool open, bool split) {
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < 3; ++i) cells.emplace_back(i, 0);
    for (int j = 1; j < height - 1; ++j) cells.emplace_back(2, j);
    for (int i = 2; i >= 0; --i) cells.emplace_back(i, height - 1);
    for (int j = height - 2; j >= 1; --j) cells.emplace_back(0, j);
    KyrListPtrKyrFace ring;
    ring.Append(f_);
    KyrVqBody* body = brep_.Body();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    auto add = [&](const std::vector<std::pair<double, double>>& corners) {
      KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), x, y);
      KyrVqFace* cell = brep_.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), x, y, {corners});
      auto* fillet = new TestFillet(&factory_, plane);
      MakeVariable(fillet, 0);
      cell->SetSurface(fillet, 1);
      shell->AddCellImpl(cell, 1);
      ring.Append(static_cast<KyrFace*>(cell->GetInterface()));
    };
    for (const auto& [i, j] : cells) {
      if (i == 1 && j == 0) continue;  // F
      if (open && i == 0 && j == 0) continue;
      if (split && i == 2 && j == height - 1) {
        add({{i, j}, {i + 1, j}, {i + 1, j + 1}});
        add({{i, j}, {i + 1, j + 1}, {i, j + 1}});
        continue;
      }
      add({{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}});
    }
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    return ring;
  }
};

struct ClosedBoneRow {
  const char* name;
  int height;  // of the rectangle the ring goes round
  bool open, split;
  int level;   // relative to VariableFillet_ClosedBone
  int cells;   // in the ring
  bool excluded;
};

void PrintTo(const ClosedBoneRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletClosedBoneRowTest : public KyrFilletClosedBoneTest,
                                   public ::testing::WithParamInterface<ClosedBoneRow> {};

// An excluded ring is excluded whole, each face once; otherwise nothing is excluded and F alone
// gets a piece (the other cells have no supports and are dropped). The walk takes at most 100
// faces: a ring of 100 faces closes, one of 102 or more does not. (Whether a ring of 101 closes
// depends on the order the walk meets the neighbours in: it may pass F again.)
TEST_P(KyrFilletClosedBoneRowTest, TheRingIsExcludedWholeOrFGetsAPiece) {
  const ClosedBoneRow& row = GetParam();
  const KyrListPtrKyrFace ring = Ring(row.height, row.open, row.split);
  ASSERT_EQ(ring.Size(), row.cells);
  EXPECT_EQ(Run(ring, KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone + row.level), 0);
  EXPECT_EQ(stop_, "");
  if (row.excluded) {
    EXPECT_EQ(seeds_.GetNumberOfRecogPrimitives(), 0);
    ASSERT_EQ(excluded_.Size(), ring.Size()) << "each face once";
    for (KyrFace* face : ring) EXPECT_NE(excluded_.Locate(face), 0);
  } else {
    EXPECT_EQ(excluded_.Size(), 0);
    KyrGMLiveFilletRibbonPiece* piece = OnlyPiece(seeds_);
    ASSERT_NE(piece, nullptr);
    KyrListPtrKyrFace faces;
    piece->GetRep(faces);
    EXPECT_EQ(faces, List({f_}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rings, KyrFilletClosedBoneRowTest,
    ::testing::Values(ClosedBoneRow{"EightClosed", 3, false, false, -1, 8, true},
                      ClosedBoneRow{"NineClosed", 3, false, true, -1, 9, true},
                      ClosedBoneRow{"SevenOpen", 3, true, false, -1, 7, false},
                      ClosedBoneRow{"EightClosedFromTheLevel", 3, false, false, 0, 8, false},
                      ClosedBoneRow{"HundredClosed", 49, false, false, -1, 100, true},
                      ClosedBoneRow{"HundredAndOneOpen", 50, true, false, -1, 101, false},
                      ClosedBoneRow{"HundredAndTwoTakenAsOpen", 50, false, false, -1, 102, false},
                      ClosedBoneRow{"HundredAndThreeTakenAsOpen", 50, false, true, -1, 103,
                                    false}),
    [](const ::testing::TestParamInfo<ClosedBoneRow>& info) {
      return std::string(info.param.name);
    });

// A fillet whose sections shrink to a point at u = 0: its points at (u, v) are those of its plane
// at (u, u v).
class PinchedFillet : public TestFillet {
 public:
  using TestFillet::TestFillet;
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override {
    return TestFillet::EvalPoint(KyrSurParam(p.GetU(), p.GetU() * p.GetV()));
  }
};

// An end where the fillet vanishes to a point (its three points coincide) has radius 0, plus the
// offset correction from LogicalOffsetRobustness; the other end reads the spine (the end plane
// x = 2 crosses it at arc length 2, which the parameter law and the law 4 + 2 t turn into 8).
TEST_F(KyrFilletSupportFacesTest, EndRadii_AVanishingEndHasRadiusZeroPlusTheCorrection) {
  auto* pinched = new PinchedFillet(&factory_, planes_[1]);
  pinched->SetSectionKind(0);
  pinched->bulge_ = 1.0;  // the far end is no straight section
  KyrOrxTopologyImpl::GetImplementVqFace(f_)->SetSurface(pinched, 1);
  KyrCurve* spine = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  KyrCrvLimits limits;
  spine->GetLimits(limits);
  LinearLaw law(4.0, 2.0, {0.0, 1.0});
  LinearLaw identity(10.0 * limits.GetLow().GetParam(), 1.0, {0.0, 1.0});
  struct Row {
    const char* name;
    int level;  // relative to LogicalOffsetRobustness
    double correction;
    double radii[2];
  };
  const Row rows[] = {
      {"NoCorrection", 0, 0.0, {0.0, 8.0}},
      {"CorrectionFromTheLevel", 0, 0.5, {0.5, 8.5}},
      {"CorrectionBelowTheLevel", -1, 0.5, {0.0, 8.0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* configuration = new KyrSoftwareConfiguration(
        KyrOrxVersionLevel_FilletRecog_LogicalOffsetRobustness + row.level);
    KyrListPtrKyrFace faces;
    faces.Append(f_);
    KyrFilletSurfaceTypeRecognizer recognizer(configuration, brep_.BodyItf(), faces, &tolerance_,
                                              nullptr, &seeds_, &excluded_);
    double radii[2] = {-1.0, -1.0};
    std::string stop = OwedMemberMetBy([&] {
      EXPECT_EQ(KyrFilletSurfaceTypeRecognizerTestPeer::EndRadii(
                    recognizer, f_, pinched, 1, spine, &law, &identity, radii, row.correction),
                0);
    });
    EXPECT_EQ(stop, "");
    EXPECT_NEAR(radii[0], row.radii[0], 1e-6);
    EXPECT_NEAR(radii[1], row.radii[1], 1e-6);
    configuration->Release();
  }
}

}  // namespace
