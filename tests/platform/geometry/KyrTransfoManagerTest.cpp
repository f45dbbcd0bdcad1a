// The transformation manager: the transformations it accepts and refuses, its answers on them,
// and the images it gives of the geometric objects, copied into a target factory or moved in
// place.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoTestSupport.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrImageAcrossSeams.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformation2D.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPEllipse.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSimplifyManager.h"
#include "KyrSphere.h"
#include "KyrCylinder.h"
#include "KyrTorus.h"
#include "KyrTolerance.h"
#include "KyrTransfoManager.h"
#include "KyrVq_FREEZE.h"

namespace {
const double kPi = std::acos(-1.0);

KyrMathTransformation Matrix(const KyrMathVector& c1, const KyrMathVector& c2,
                             const KyrMathVector& c3, const KyrMathVector& t = KyrMathVector()) {
  return KyrMathTransformation(c1, c2, c3, t);
}

KyrMathTransformation MirrorX() { return Matrix({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}); }

KyrMathTransformation Scaling(double k, const KyrMathVector& t = KyrMathVector()) {
  return Matrix({k, 0, 0}, {0, k, 0}, {0, 0, k}, t);
}

// ---------------------------------------------------------------------------------------------
// Accepted transformations and the manager's answers.

struct AcceptedRow {
  const char* name;
  KyrMathTransformation transformation;
  bool identity;
  int orientationChange;
  double ratio;
  bool scaleChanging;
};

void PrintTo(const AcceptedRow& row, std::ostream* os) { *os << row.name; }

class KyrTransfoManagerAcceptedTest : public ::testing::TestWithParam<AcceptedRow> {};

const AcceptedRow kAccepted[] = {
    {"Identity", KyrMathTransformation(), true, 1, 1.0, false},
    {"Translation", KyrMathTransformation::Translation({1, -2, 3}), false, 1, 1.0, false},
    {"Rotation",
     KyrMathTransformation::Rotation(KyrMathPoint(1, 1, 0), KyrMathDirection(1, 2, 3), 0.7), false,
     1, 1.0, false},
    {"Mirror", MirrorX(), false, -1, 1.0, false},
    {"Scaling", Scaling(2.0, {0, 1, 0}), false, 1, 2.0, true},
    {"MirroredScaling", MirrorX() * Scaling(0.5), false, -1, 0.5, true},
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Similitudes, KyrTransfoManagerAcceptedTest, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrTransfoManagerAcceptedTest, Answers_DescribeTheTransformation) {
  const AcceptedRow& row = GetParam();
  KyrGeoFactory target;
  KyrTransfoManager manager(row.transformation, &target, KyrTransfoManager::kCopyType, nullptr);
  EXPECT_EQ(manager.IsIdentity(), row.identity);
  EXPECT_EQ(manager.GetOrientationChange(), row.orientationChange);
  double ratio = 0.0;
  EXPECT_TRUE(manager.IsSimilitude(&ratio));
  EXPECT_NEAR(ratio, row.ratio, 1e-15);
  EXPECT_EQ(manager.GetMathTransformation()->GetTranslation(), row.transformation.GetTranslation());
  EXPECT_EQ(manager.GetMathNonLinearTransformation(), nullptr);
  // Same scale in source and target: only a scaling changes the scale of the images.
  EXPECT_EQ(manager.FactoryScaleIsChanging(), row.scaleChanging);
  EXPECT_FALSE(manager.IsMoving());
}

namespace {
struct RefusedRow {
  const char* name;
  KyrMathTransformation transformation;
};

void PrintTo(const RefusedRow& row, std::ostream* os) { *os << row.name; }

class KyrTransfoManagerRefusedTest : public ::testing::TestWithParam<RefusedRow> {};

const RefusedRow kRefused[] = {
    {"NonUniformScaling", Matrix({2, 0, 0}, {0, 1, 0}, {0, 0, 1})},
    {"Shear", Matrix({1, 0, 0}, {0.5, 1, 0}, {0, 0, 1})},
    {"Projection", Matrix({1, 0, 0}, {0, 1, 0}, {0, 0, 0})},
    {"Null", Matrix({0, 0, 0}, {0, 0, 0}, {0, 0, 0})},
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(NotSimilitudes, KyrTransfoManagerRefusedTest,
                         ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrTransfoManagerRefusedTest, Construction_RaisesTheTransformationRefusedError) {
  KyrGeoFactory target;
  for (int type : {KyrTransfoManager::kCopyType, KyrTransfoManager::kMoveType}) {
    try {
      KyrTransfoManager manager(GetParam().transformation, &target, type, nullptr);
      ADD_FAILURE() << "accepted with manager type " << type;
    } catch (const KyrGeometricObjectsInputError& error) {
      EXPECT_EQ(error.GetNumber(), KyrGeometricObjectsInputError::kTransformationRefused);
      EXPECT_TRUE(error.IsAKindOf("KyrInputError"));
      EXPECT_EQ(error.GetMessageId(), "GeometricObjectsInputError_1");
    }
  }
}

TEST(KyrTransfoManagerScaleTest, TargetOfAnotherResolution_ChangesTheScaleEvenForARigidMotion) {
  KyrGeoFactory source;
  KyrTolerance fine;
  fine.SetResolution(0.0001);
  KyrGeoFactory target(fine);
  KyrCartesianPoint* point = source.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  KyrTransfoManager manager(KyrMathTransformation::Translation({1, 0, 0}), &target,
                            KyrTransfoManager::kCopyType, nullptr);
  // Without inputs the source scale is the target's own.
  EXPECT_FALSE(manager.FactoryScaleIsChanging());
  manager.Add(point);
  EXPECT_DOUBLE_EQ(manager.GetSourceScale(), 1.0);
  EXPECT_DOUBLE_EQ(target.GetScale(), 0.1);
  EXPECT_TRUE(manager.FactoryScaleIsChanging());
}

TEST(KyrTransfoManagerFixedTest, Query1_KeepsUnboundedObjectsUnbounded) {
  KyrGeoFactory target;
  KyrTransfoManager manager(Scaling(3.0), &target, KyrTransfoManager::kCopyType, nullptr);
  EXPECT_EQ(KyrTransfoManagerFixed(manager, 1), 1);
  EXPECT_EQ(KyrTransfoManagerFixed(manager, 2), 0);
}

// ---------------------------------------------------------------------------------------------
// Images of the geometric objects: every image, read at the image of a parameter, is the image
// of the source's point there, in copy mode and in move mode, for every kind of similitude.

namespace {
// A small model: a line with a point on it, a plane with a point, a p-line and a p-circle on it, an
// edge curve merging the line and a second line drawn the other way, a point on that edge curve and
// a macro point gathering a cartesian point and the point on the edge curve.
struct Scene {
  explicit Scene(KyrGeoFactory& f) {
    line = f.CreateLine(KyrMathPoint(1, 0, 0), KyrMathPoint(3, 1, 0));
    plane = f.CreatePlane(KyrMathPoint(1, 2, 3), KyrMathVector(1, 1, 0), KyrMathVector(0, 0, 1));
    pline = f.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(2, 1));
    pcircle = f.CreatePCircle(plane, KyrSurParam(0.5, 0.5), KyrMathVector2D(0.4, 0.1),
                              KyrMathVector2D(-0.1, 0.4));
    pellipse = f.CreatePEllipse(plane, KyrSurParam(0.3, 0.2), KyrMathVector2D(0.1, -0.05),
                                KyrMathVector2D(0.4, 0.1), KyrMathVector2D(-0.2, 0.3));
    reversed = f.CreateLine(KyrMathPoint(3, 1, 0), KyrMathPoint(1, 0, 0));
    edgeCurve = f.CreateEdgeCurve(line);
    edgeCurve->AddCurve(reversed, KyrMapX(-1.0, 1.0));
    cartesian = f.CreateCartesianPoint(KyrMathPoint(-1, 4, 2));
    onCurve = f.CreatePointOnCurve(line, KyrCrvParam(0.3));
    onSurface = f.CreatePointOnSurface(plane, KyrSurParam(0.5, -1.0));
    onEdgeCurve = f.CreatePointOnEdgeCurve(reversed, KyrCrvParam(0.25), edgeCurve);
    macro = f.CreateMacroPoint();
    macro->AddPoint(cartesian);
    macro->AddPoint(onEdgeCurve);
  }
  std::vector<KyrOrxObject*> All() const {
    return {line,      plane,     pline,   pcircle,   pellipse,    reversed,
            edgeCurve, cartesian, onCurve, onSurface, onEdgeCurve, macro};
  }
  KyrLine* line;
  KyrPlane* plane;
  KyrPLine* pline;
  KyrPCircle* pcircle;
  KyrPEllipse* pellipse;
  KyrLine* reversed;
  KyrEdgeCurve* edgeCurve;
  KyrCartesianPoint* cartesian;
  KyrPointOnCurve* onCurve;
  KyrPointOnSurface* onSurface;
  KyrPointOnEdgeCurve* onEdgeCurve;
  KyrMacroPoint* macro;
};

// Positions of a scene's objects at fixed parameters, read before the transformation.
struct Positions {
  explicit Positions(const Scene& s)
      : line(s.line->EvalPoint(KyrCrvParam(0.7))),
        plane(s.plane->EvalPoint(KyrSurParam(0.4, -0.6))),
        pline(s.pline->EvalPoint(KyrCrvParam(0.25))),
        pcircle(s.pcircle->EvalPoint(KyrCrvParam(2.5))),
        pellipse(s.pellipse->EvalPoint(KyrCrvParam(4.0))),
        edgeCurve(s.edgeCurve->EvalPoint(KyrCrvParam(0.6))),
        cartesian(s.cartesian->GetMathPoint()),
        onCurve(s.onCurve->GetMathPoint()),
        onSurface(s.onSurface->GetMathPoint()),
        onEdgeCurve(s.onEdgeCurve->GetMathPoint()),
        macro(s.macro->GetMathPoint()),
        normal(s.plane->GetNormal()) {}
  KyrMathPoint line, plane, pline, pcircle, pellipse, edgeCurve, cartesian, onCurve, onSurface,
      onEdgeCurve, macro;
  KyrMathVector normal;
};

template <class T>
T* Image(KyrCloneManager& manager, T* object) {
  return dynamic_cast<T*>(manager.ReadImage(static_cast<KyrOrxObject*>(object)));
}

// Expects the images that `manager` knows of the objects of `s` to be the images by `t` of the
// positions `before`.
void ExpectImages(KyrTransfoManager& manager, const Scene& s, const Positions& before,
                  const KyrMathTransformation& t) {
  const double tol = 1e-12;
  KyrMathTransformation1D w;
  KyrCurve* line = manager.ComputeW(s.line, w);
  ASSERT_NE(line, nullptr);
  ExpectNear(line->EvalPoint(KyrCrvParam(w.Apply(0.7))), t * before.line, tol);

  const KyrMathTransformation2D* uv = nullptr;
  KyrSurface* plane = manager.ComputeUV(s.plane, uv);
  ASSERT_NE(plane, nullptr);
  const KyrMathPoint2D p = uv ? *uv * KyrMathPoint2D(0.4, -0.6) : KyrMathPoint2D(0.4, -0.6);
  ExpectNear(plane->EvalPoint(KyrSurParam(p)), t * before.plane, tol);
  // The surface's orientation change: the 3D one times the sign of the parameter map.
  const int uvSign = uv ? uv->GetDeterminantSign() : 1;
  KyrMathVector n;
  ASSERT_TRUE(plane->EvalNormal(KyrSurParam(p), n));
  const KyrMathVector movedNormal = t * before.normal;
  EXPECT_NEAR(n.Dot(movedNormal) / movedNormal.Norm(), manager.GetOrientationChange() * uvSign,
              tol);

  KyrCurve* pline = manager.ComputeW(s.pline, w);
  ASSERT_NE(pline, nullptr);
  ExpectNear(pline->EvalPoint(KyrCrvParam(w.Apply(0.25))), t * before.pline, tol);
  KyrCurve* pcircle = manager.ComputeW(s.pcircle, w);
  ASSERT_NE(pcircle, nullptr);
  ExpectNear(pcircle->EvalPoint(KyrCrvParam(w.Apply(2.5))), t * before.pcircle, tol);
  EXPECT_EQ(static_cast<KyrPCircle*>(pcircle)->GetSurface(), plane);
  KyrCurve* pellipse = manager.ComputeW(s.pellipse, w);
  ASSERT_NE(pellipse, nullptr);
  ExpectNear(pellipse->EvalPoint(KyrCrvParam(w.Apply(4.0))), t * before.pellipse, tol);
  EXPECT_EQ(static_cast<KyrPEllipse*>(pellipse)->GetSurface(), plane);
  KyrCurve* edgeCurve = manager.ComputeW(s.edgeCurve, w);
  ASSERT_NE(edgeCurve, nullptr);
  ExpectNear(edgeCurve->EvalPoint(KyrCrvParam(w.Apply(0.6))), t * before.edgeCurve, tol);

  ExpectNear(Image(manager, s.cartesian)->GetMathPoint(), t * before.cartesian, tol);
  ExpectNear(Image(manager, s.onCurve)->GetMathPoint(), t * before.onCurve, tol);
  ExpectNear(Image(manager, s.onSurface)->GetMathPoint(), t * before.onSurface, tol);
  ExpectNear(Image(manager, s.onEdgeCurve)->GetMathPoint(), t * before.onEdgeCurve, tol);
  ExpectNear(Image(manager, s.macro)->GetMathPoint(), t * before.macro, tol);

  // The images hang together: the point on the edge curve lies on the image edge curve, the
  // p-line on the image plane, the macro point holds the images of its points.
  KyrPointOnEdgeCurve* onEdgeCurve = Image(manager, s.onEdgeCurve);
  EXPECT_EQ(onEdgeCurve->GetEdgeCurve(), edgeCurve);
  EXPECT_TRUE(onEdgeCurve->IsOnCurve(Image(manager, s.reversed)));
  EXPECT_EQ(static_cast<KyrPLine*>(pline)->GetSurface(), plane);
  EXPECT_EQ(Image(manager, s.macro)->GetPoint(2), onEdgeCurve);
}

class KyrTransfoManagerImageTest : public ::testing::TestWithParam<AcceptedRow> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Similitudes, KyrTransfoManagerImageTest, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrTransfoManagerImageTest, CopyMode_ImagesAreTransformedCopiesInTheTarget) {
  const KyrMathTransformation& t = GetParam().transformation;
  KyrGeoFactory source, target;
  Scene scene(source);
  const Positions before(scene);
  const int sourceCount = source.Size();
  NullReportCounter reports;
  KyrTransfoManager manager(t, &target, KyrTransfoManager::kCopyType, nullptr);
  manager.Add(scene.macro);
  manager.Add(scene.pline);
  manager.Add(scene.pcircle);
  manager.Add(scene.pellipse);
  manager.Add(scene.onCurve);
  manager.Add(scene.onSurface);
  manager.Run();
  EXPECT_EQ(reports.Count(), 0);
  // Every object reached is copied once, and the source is untouched.
  EXPECT_EQ(target.Size(), sourceCount);
  EXPECT_EQ(source.Size(), sourceCount);
  for (KyrOrxObject* object : scene.All()) {
    KyrOrxObject* image = manager.ReadImage(object);
    ASSERT_NE(image, nullptr) << object->IsA();
    EXPECT_EQ(image->GetContainer(), &target);
    EXPECT_EQ(image->IsA(), std::string(object->IsA()));
    EXPECT_TRUE(image->HasStateBits(KyrOrxObject::kModified)) << object->IsA();
  }
  ExpectNear(scene.macro->GetMathPoint(), before.macro);
  ExpectImages(manager, scene, before, t);
}

TEST_P(KyrTransfoManagerImageTest, MoveMode_EveryObjectIsMovedOnceInPlace) {
  const KyrMathTransformation& t = GetParam().transformation;
  KyrGeoFactory source;
  Scene scene(source);
  const Positions before(scene);
  const int sourceCount = source.Size();
  NullReportCounter reports;
  KyrTransfoManager manager(t, nullptr, KyrTransfoManager::kMoveType, nullptr);
  EXPECT_TRUE(manager.IsMoving());
  // The line is reached from the point on it, from the edge curve and from the point on the
  // edge curve: it must still be moved once.
  for (KyrOrxObject* object : scene.All()) manager.Add(object);
  manager.Run();
  EXPECT_EQ(reports.Count(), 0);
  EXPECT_EQ(source.Size(), sourceCount);
  for (KyrOrxObject* object : scene.All()) EXPECT_EQ(manager.ReadImage(object), object);
  ExpectImages(manager, scene, before, t);
}

// ---------------------------------------------------------------------------------------------
// Parameter maps.

TEST(KyrTransfoManagerParamTest, ScaledPlane_ReadsItsParametersScaled) {
  KyrGeoFactory source, target;
  KyrPlane* plane = source.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrTransfoManager manager(Scaling(3.0), &target, KyrTransfoManager::kCopyType, nullptr);
  const KyrMathTransformation2D* uv = nullptr;
  auto* image = dynamic_cast<KyrPlane*>(manager.ComputeUV(plane, uv));
  ASSERT_NE(image, nullptr);
  ASSERT_NE(uv, nullptr);
  EXPECT_EQ(*uv, KyrMathTransformation2D(3, 0, 0, 3, 0, 0));
  // The image keeps unit directions: its parameters stay lengths.
  EXPECT_NEAR(image->GetFirstDirection().Norm(), 1.0, 1e-15);
  EXPECT_NEAR(image->GetSecondDirection().Norm(), 1.0, 1e-15);
}

TEST(KyrTransfoManagerParamTest, RigidMotion_KeepsTheParametersOfPlanesAndCurves) {
  KyrGeoFactory source, target;
  KyrPlane* plane = source.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrLine* line = source.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTransfoManager manager(MirrorX(), &target, KyrTransfoManager::kCopyType, nullptr);
  const KyrMathTransformation2D* uv = nullptr;
  ASSERT_NE(manager.ComputeUV(plane, uv), nullptr);
  EXPECT_EQ(uv, nullptr);
  KyrMathTransformation1D w(5.0, 5.0);
  ASSERT_NE(manager.ComputeW(line, w), nullptr);
  EXPECT_TRUE(w.IsIdentity());
  ASSERT_NE(manager.RetrieveTransfoW(line), nullptr);
  EXPECT_TRUE(manager.RetrieveTransfoW(line)->IsIdentity());
}

TEST(KyrTransfoManagerParamTest, GivenReversedImage_ReversesTheParameterMap) {
  KyrGeoFactory source, target;
  KyrLine* line = source.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrPointOnCurve* point = source.CreatePointOnCurve(line, KyrCrvParam(0.25));
  const KyrMathTransformation t = KyrMathTransformation::Translation({0, 1, 0});
  // The caller's image of the line runs from the image of its end to the image of its start,
  // at half the speed.
  KyrLine* given = target.CreateLine(KyrMathPoint(2, 1, 0), KyrMathPoint(-2, 1, 0));
  KyrTransfoManager manager(t, &target, KyrTransfoManager::kCopyType, nullptr);
  EXPECT_EQ(manager.RetrieveTransfoW(line), nullptr);
  manager.Add(line, given);
  manager.Add(point);
  manager.Run();
  KyrMathTransformation1D w;
  EXPECT_EQ(manager.ComputeW(line, w), given);
  EXPECT_TRUE(w.IsReversing());
  EXPECT_NEAR(w.GetCoef(0), -0.5, 1e-15);
  EXPECT_NEAR(w.GetCoef(1), 0.5, 1e-15);
  auto* image = dynamic_cast<KyrPointOnCurve*>(manager.ReadImage(point));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetCurve(), given);
  ExpectNear(image->GetMathPoint(), t * point->GetMathPoint());
}

TEST(KyrTransfoManagerParamTest, GivenImageOfAPlane_GivesTheMapOfItsParameters) {
  KyrGeoFactory source, target;
  KyrPlane* plane = source.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrPLine* pline = source.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 1));
  // The given image of the plane z = 0 is the same plane with u and v swapped: normal -z.
  KyrPlane* swapped =
      target.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(1, 0, 0));
  KyrTransfoManager manager(KyrMathTransformation(), &target, KyrTransfoManager::kCopyType,
                            nullptr);
  manager.Add(plane, swapped);
  manager.Add(pline);
  manager.Run();
  const KyrMathTransformation2D* uv = nullptr;
  ASSERT_EQ(manager.ComputeUV(plane, uv), swapped);
  ASSERT_NE(uv, nullptr);
  EXPECT_EQ(uv->GetDeterminantSign(), -1);
  auto* image = dynamic_cast<KyrPLine*>(manager.ReadImage(pline));
  ASSERT_NE(image, nullptr);
  ExpectNear(image->EvalPoint(KyrCrvParam(0.5)), pline->EvalPoint(KyrCrvParam(0.5)));
}

// ---------------------------------------------------------------------------------------------
// Direct moves and copies of the line and the plane.

TEST(KyrTransfoManagerMoveTest, Translation_MovesALineAndAPlaneInPlace) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 2));
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(1, 1, 1), KyrMathDirection(1, 0, 0));
  KyrTransfoManager manager(KyrMathTransformation::Translation({1, 2, 3}), nullptr,
                            KyrTransfoManager::kMoveType, nullptr);
  manager.Add(line);
  manager.Add(plane);
  manager.Run();
  EXPECT_EQ(line->GetOrigin(), KyrMathPoint(1, 2, 3));
  EXPECT_EQ(line->GetVector(), KyrMathVector(0, 0, 2));
  EXPECT_EQ(plane->GetOrigin(), KyrMathPoint(2, 3, 4));
  EXPECT_EQ(plane->GetNormal(), KyrMathVector(1, 0, 0));
  EXPECT_TRUE(line->HasStateBits(KyrOrxObject::kModified));
  // A second Run moves nothing more.
  manager.Run();
  EXPECT_EQ(line->GetOrigin(), KyrMathPoint(1, 2, 3));
}

TEST(KyrTransfoManagerMoveTest, Mirror_TurnsThePlaneNormalAndTheOrientationChange) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
  KyrTransfoManager manager(MirrorX(), nullptr, KyrTransfoManager::kMoveType, nullptr);
  EXPECT_EQ(manager.GetOrientationChange(), -1);
  const KyrMathTransformation2D* uv = nullptr;
  ASSERT_EQ(manager.ComputeUV(plane, uv), plane);
  // The parameters are kept (the surface's orientation change is -1 times +1): u and v are
  // mirrored, so the normal u x v is the opposite of the mirrored normal (-x).
  EXPECT_EQ(uv, nullptr);
  ExpectNear(plane->GetNormal(), KyrMathVector(1, 0, 0));
}

TEST(KyrTransfoManagerMoveTest, FrozenLine_RefusesToMove) {
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  line->SetStateBits(KyrOrxObject::kFrozen1);
  KyrTransfoManager manager(KyrMathTransformation::Translation({1, 0, 0}), nullptr,
                            KyrTransfoManager::kMoveType, nullptr);
  EXPECT_THROW(manager.ComputeImage(line), KyrOrxFrozenObjectError);
  EXPECT_EQ(line->GetOrigin(), KyrMathPoint(0, 0, 0));
  EXPECT_EQ(manager.ReadImage(line), nullptr);
}

TEST(KyrTransfoManagerParamTest, ImageOutsideTheLimitsOfItsSurface_RaisesTheOutsideSupportError) {
  KyrGeoFactory source, target;
  KyrPlane* plane = source.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  // Three quarters of the way to the plane's limit: scaled by 2, it leaves the image plane.
  const double far = 0.75 * KyrTolerance::kDefaultInfiniteLength;
  KyrPointOnSurface* point = source.CreatePointOnSurface(plane, KyrSurParam(far, 0));
  KyrPLine* pline = source.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(0, far));
  ASSERT_TRUE(point && pline);
  for (KyrOrxObject* object :
       {static_cast<KyrOrxObject*>(point), static_cast<KyrOrxObject*>(pline)}) {
    for (int type : {KyrTransfoManager::kCopyType, KyrTransfoManager::kMoveType}) {
      KyrTransfoManager manager(Scaling(2.0), &target, type, nullptr);
      try {
        manager.ComputeImage(object);
        ADD_FAILURE() << object->IsA() << " type " << type;
      } catch (const KyrGeometricObjectsInputError& error) {
        EXPECT_EQ(error.GetNumber(), KyrGeometricObjectsInputError::kPCurveOutsideSupport);
      }
      EXPECT_EQ(manager.ReadImage(object), nullptr);
    }
  }
  // The moves refused before changing the point and the p-line; the plane itself was moved.
  EXPECT_EQ(point->GetSurParam(), KyrSurParam(far, 0));
  EXPECT_EQ(pline->GetEndParam(), KyrSurParam(0, far));
}

// Two parametrisations of one sphere, the second turned about the poles: the map between them
// shifts the longitude and may send a curve a period beyond the limits, where its points are
// the same as a period back. A p-line comes out in one piece within the limits, also when it
// starts on the seam and runs on from the other side of it, or when the map's rounding leaves an
// end a hair across; one that the shift leaves across the seam (it would need two pieces) is
// still refused.
struct SeamShiftCase {
  const char* name;
  double shift;        // added to the longitude by the map
  double u0, u1;       // the p-line's longitudes (its latitudes run from -1 to 1)
  bool refused;
  double imageU0, imageU1;
};
void PrintTo(const SeamShiftCase& c, std::ostream* os) { *os << c.name; }

class KyrSimplifyManagerSeamShiftTest : public ::testing::TestWithParam<SeamShiftCase> {};

TEST_P(KyrSimplifyManagerSeamShiftTest, APLineOnAClosedSurface_ComesBackAPeriodWithinTheLimits) {
  const SeamShiftCase& c = GetParam();
  KyrGeoFactory factory;
  KyrSphere* from = factory.CreateSphere(KyrMathPoint(1, 2, 3), 2);
  KyrSphere* to = factory.CreateSphere(KyrMathPoint(1, 2, 3), 2);
  KyrPLine* pline = factory.CreatePLine(from, KyrSurParam(c.u0, -1), KyrSurParam(c.u1, 1));
  ASSERT_TRUE(from && to && pline);
  KyrSimplifyManager manager(nullptr);
  manager.SetTargetFactory(&factory);
  manager.Add(static_cast<KyrOrxObject*>(pline), static_cast<KyrOrxObject*>(nullptr));
  manager.Add(static_cast<KyrOrxObject*>(from), static_cast<KyrOrxObject*>(to));
  manager.SetTransfoUV(from, KyrMathTransformation2D(1, 0, 0, 1, c.shift, 0));
  if (c.refused) {
    try {
      manager.Run();
      ADD_FAILURE() << "the p-line across the seam was not refused";
    } catch (const KyrGeometricObjectsInputError& error) {
      EXPECT_EQ(error.GetNumber(), KyrGeometricObjectsInputError::kPCurveOutsideSupport);
    }
    return;
  }
  manager.Run();
  auto* image = dynamic_cast<KyrPLine*>(manager.ReadImage(static_cast<KyrOrxObject*>(pline)));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetSurface(), to);
  EXPECT_NEAR(image->GetStartParam().GetU(), c.imageU0, 1e-12);
  EXPECT_NEAR(image->GetEndParam().GetU(), c.imageU1, 1e-12);
  EXPECT_NEAR(image->GetStartParam().GetV(), -1, 1e-12);
  EXPECT_NEAR(image->GetEndParam().GetV(), 1, 1e-12);
}

constexpr double kPeriod = 2 * 3.14159265358979323846;
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSimplifyManagerSeamShiftTest,
    ::testing::Values(
        SeamShiftCase{"WithinTheLimits_Unchanged", 1, 2, 3, false, 3, 4},
        SeamShiftCase{"AMeridianPastTheSeam_APeriodBack", 5.2, 3, 3, false, 8.2 - kPeriod,
                      8.2 - kPeriod},
        SeamShiftCase{"ASpanPastTheSeam_APeriodBack", 2, 5, 6, false, 7 - kPeriod, 8 - kPeriod},
        SeamShiftCase{"ASpanBelowTheSeam_APeriodOn", -2, 0.5, 1.5, false, kPeriod - 1.5,
                      kPeriod - 0.5},
        SeamShiftCase{"ASpanLeftAcrossTheSeam_Refused", 1, 5, 6, true, 0, 0},
        // A piece of a circle cut where its image crosses the seam: its first image lies on the
        // upper limit and the rest runs beyond, one period above the lower limit.
        SeamShiftCase{"ASpanFromTheSeamOnward_APeriodBack", kPeriod - 1, 1, kPeriod, false, 0,
                      kPeriod - 1},
        // The map's rounding puts an end a hair beyond the seam, or a hair below it on the far
        // side: the end goes onto the limit, the span from there runs on a period back.
        SeamShiftCase{"AnEndARoundingPastTheSeam_OnTheLimit", 1, 0, 5.2831853071795871, false, 1,
                      kPeriod},
        SeamShiftCase{"AStartARoundingBelowTheSeam_APeriodBack", kPeriod - 1,
                      0.99999999999999878, 6, false, 0, 5}),
    [](const ::testing::TestParamInfo<SeamShiftCase>& info) { return info.param.name; });

// Where the image of a (u, v) segment under a map runs across a seam of a closed surface: none
// within one period, one or several fractions across it, none from a seam onward or along it,
// and none along a direction that is not closed.
struct SeamCrossingCase {
  const char* name;
  bool torus;                 // a torus (closed both ways), else a cylinder (closed in u)
  double shiftU, shiftV;      // the map's translation
  double u0, v0, u1, v1;      // the segment
  std::vector<double> expected;
};
void PrintTo(const SeamCrossingCase& c, std::ostream* os) { *os << c.name; }

class KyrImageSeamCrossingsTest : public ::testing::TestWithParam<SeamCrossingCase> {};

TEST_P(KyrImageSeamCrossingsTest, TheFractionsWhereTheImageCrossesASeam) {
  const SeamCrossingCase& c = GetParam();
  KyrGeoFactory factory;
  KyrSurface* surface =
      c.torus ? static_cast<KyrSurface*>(factory.CreateTorus(
                    KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 4, 1))
              : static_cast<KyrSurface*>(factory.CreateCylinder(
                    KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2));
  ASSERT_NE(surface, nullptr);
  const KyrMathTransformation2D map(1, 0, 0, 1, c.shiftU, c.shiftV);
  std::vector<double> fractions{0.5};
  KyrImageSeamCrossings(&map, KyrSurParam(c.u0, c.v0), KyrSurParam(c.u1, c.v1), *surface,
                        fractions);
  ASSERT_EQ(fractions.size(), c.expected.size());
  for (std::size_t i = 0; i < fractions.size(); ++i)
    EXPECT_NEAR(fractions[i], c.expected[i], 1e-12) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrImageSeamCrossingsTest,
    ::testing::Values(
        SeamCrossingCase{"WithinOnePeriod_None", false, 1, 0, 0.5, 0, 2, 0, {}},
        SeamCrossingCase{"AWholeCircleTurned_CrossesOnce", false, -1, 0, 0, 0, kPeriod, 0,
                         {1 / kPeriod}},
        SeamCrossingCase{"FromTheSeamOnward_None", false, kPeriod - 1, 0, 1, 0, kPeriod, 0, {}},
        SeamCrossingCase{"BackwardsAcrossTheSeam_Once", false, 0, 0, 1, 0, -1, 0, {0.5}},
        SeamCrossingCase{"TwoTurns_Twice", false, 0, 0, 1, 0, 1 + 2 * kPeriod, 0,
                         {(kPeriod - 1) / (2 * kPeriod), (2 * kPeriod - 1) / (2 * kPeriod)}},
        SeamCrossingCase{"AlongTheSeam_None", false, 0, 0, 0, 0, 0, 5, {}},
        SeamCrossingCase{"AlongTheOpenDirection_None", false, 0, 0, 1, -10, 1, 10, {}},
        SeamCrossingCase{"AcrossBothSeamsOfATorus_InOrder", true, 0, 0, kPeriod - 1, kPeriod - 1,
                         kPeriod + 1, kPeriod + 3, {0.25, 0.5}}),
    [](const ::testing::TestParamInfo<SeamCrossingCase>& info) { return info.param.name; });
