// The feature pieces of faces of revolution: a cylindrical face gives a cylinder piece whose axis
// spans the face along its axis, a conical one a cone piece with its radii at both ends.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCell.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrFeatureRecognitionBridge.h"
#include "KyrFeaturePortionFactory.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestFaceOnParameterRectangle.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrFeaturePortion.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The measures of the other library, as a stand-in: the depth of a body along an axis is the
// extent of its vertices along it, its end the point of the axis at the lowest of them.
class VertexExtentMeasures : public KyrFeatureRecognitionBridge {
 public:
  VertexExtentMeasures() { _Bridge = this; }

 protected:
  double DoHoleDepth(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody* body,
                     const KyrMathLine& axis, const KyrMathPoint&, KyrMathPoint& end) override {
    KyrListPtrKyrCell cells;
    if (body) body->GetAllCells(cells, 0);
    double lowest = 0.0, highest = 0.0;
    bool first = true;
    for (KyrCell* cell : cells) {
      auto* vertex = dynamic_cast<KyrVertex*>(cell);
      KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
      if (!point) continue;
      const double s = axis.Project(point->GetMathPoint());
      lowest = first ? s : std::fmin(lowest, s);
      highest = first ? s : std::fmax(highest, s);
      first = false;
    }
    end = axis.EvalPoint(lowest);
    return highest - lowest;
  }
  void DoBodyExtrema(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody*,
                     const KyrMathDirection&, const KyrMathPoint&, double&, double&) override {}
};

class KyrFeaturePieceOfRevolutionTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }

  // A live body of the one face `face` of the brep, and the cell manifold of that face.
  KyrListPtrKyrCellManifold ManifoldOf(KyrVqFace* face) {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    live_ = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
    KyrListPtrKyrCellManifold one;
    one.Append(live_->CreateCellManifold(cells));
    return one;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTestBrep brep_{factory_};
  KyrLiveBody* live_ = nullptr;
  VertexExtentMeasures measures_;
};

// The other library's measures are stood in for by the extent of the vertices along the axis.

// A quarter of the cylinder of radius 1.5 about the z axis, from z = 1 to z = 4: a cylinder
// piece of radius 1.5 whose axis runs along z, its direction 3 long (the extent of the face
// along the axis), from a point of the axis at one end of the face.
TEST_F(KyrFeaturePieceOfRevolutionTest, CylindricalFace_AxisAsLongAsTheFace) {
  KyrCylinder* cylinder =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.5);
  ASSERT_NE(cylinder, nullptr);
  KyrVqFace* face = kyr_test::FaceOnParameterRectangle(
      factory_, brep_, cylinder, 1, KyrSurParam(0.0, 1.0), KyrSurParam(kPi / 2, 4.0));
  KyrListPtrKyrCellManifold manifolds = ManifoldOf(face);
  // The cell manifold is recognised as a cylinder, as the canonic recognizer would.
  live_->CreateCylinderManifold()->Init(
      manifolds, KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)), 1.5);
  KyrFeaturePiece piece;
  ASSERT_TRUE(KyrFeaturePieceFactory::CreateFeaturePiece(manifolds, live_, &configuration_, piece));
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_FALSE(piece.IsEmpty());
  KyrFeaturePieceInfoCylinder* info = piece.GetInfo()->GetAsKyrFeaturePieceInfoCylinder();
  ASSERT_NE(info, nullptr);
  KyrMathPoint origin;
  KyrMathVector direction;
  double radius = 0.0;
  info->GetCylinderData(origin, direction, radius);
  EXPECT_NEAR(radius, 1.5, 1e-9);
  EXPECT_NEAR(origin.GetX(), 0.0, 1e-9);
  EXPECT_NEAR(origin.GetY(), 0.0, 1e-9);
  EXPECT_NEAR(std::fabs(direction.GetZ()), 3.0, 1e-9) << "the face's extent along the axis";
  EXPECT_NEAR(direction.GetX(), 0.0, 1e-9);
  EXPECT_NEAR(direction.GetY(), 0.0, 1e-9);
  const double end = origin.GetZ() + direction.GetZ();
  EXPECT_NEAR(std::fmin(origin.GetZ(), end), 1.0, 1e-9);
  EXPECT_NEAR(std::fmax(origin.GetZ(), end), 4.0, 1e-9);
  KyrListPtrKyrFace faces;
  info->GetFaces(faces);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces[1], face->GetInterface());
}

// A quarter of the cone about the z axis of radius 1 at z = 0 and half angle pi / 6, from z = 1
// to z = 3 (its apex at z = -sqrt(3)): a cone piece whose axis points lie at the two ends of the
// face, with the radii of the cone there, 1 + z tan(pi / 6).
TEST_F(KyrFeaturePieceOfRevolutionTest, ConicalFace_RadiiAtBothEnds) {
  const double half = kPi / 6;
  KyrCone* cone =
      factory_.CreateCone(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0, half);
  ASSERT_NE(cone, nullptr);
  KyrVqFace* face = kyr_test::FaceOnParameterRectangle(
      factory_, brep_, cone, 1, KyrSurParam(0.0, 1.0), KyrSurParam(kPi / 2, 3.0));
  KyrListPtrKyrCellManifold manifolds = ManifoldOf(face);
  KyrFeaturePiece piece;
  ASSERT_TRUE(KyrFeaturePieceFactory::CreateFeaturePiece(manifolds, live_, &configuration_, piece));
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_FALSE(piece.IsEmpty());
  EXPECT_EQ(piece.GetInfo()->GetAsKyrFeaturePieceInfoCylinder(), nullptr);
  KyrFeaturePieceInfoCone* info = piece.GetInfo()->GetAsKyrFeaturePieceInfoCone();
  ASSERT_NE(info, nullptr);
  double far[3], near[3], farRadius = 0.0, nearRadius = 0.0;
  info->GetConeData(far, near, farRadius, nearRadius);
  const double ends[2] = {near[2], far[2]};
  const double radii[2] = {nearRadius, farRadius};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "near" : "far");
    EXPECT_NEAR(i == 0 ? near[0] : far[0], 0.0, 1e-9);
    EXPECT_NEAR(i == 0 ? near[1] : far[1], 0.0, 1e-9);
    EXPECT_NEAR(radii[i], 1.0 + ends[i] * std::tan(half), 1e-9) << "the cone's radius there";
  }
  EXPECT_NEAR(std::fmin(ends[0], ends[1]), 1.0, 1e-9);
  EXPECT_NEAR(std::fmax(ends[0], ends[1]), 3.0, 1e-9);
}

}  // namespace
