// The face analyzer's declarative source reads the canonical manifold that holds the face: its
// plane, cylinder, cone, sphere or torus gives the answer without the face's own geometry.

#include <gtest/gtest.h>

#include <memory>

#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrSoftwareConfiguration.h"

namespace {
using namespace kyr_canonical_test;

// Lays a different canonical manifold on each of five flat box faces, then asks a face analyzer
// what shape each face has. Because the faces are flat, a cylinder, cone, sphere or torus in the
// answer must come from the manifold. The analyzers share the fixture's configuration, and each
// query builds a new one that lives for a single statement.
class KyrCanonicalManifoldAnalysisTest : public LiveCubeTest {
 protected:
  void SetUp() override {
    LiveCubeTest::SetUp();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    // Drops the reference made in SetUp; analyzers are given this pointer, so they must be gone by
    // now.
    configuration_->Release();
    LiveCubeTest::TearDown();
  }
  // An analyzer of face `i` reading the declarative source alone.
  std::unique_ptr<KyrFaceAnalyzerImpl> Analyzer(int i) {
    auto* face = dynamic_cast<KyrFace*>(CellOf(solid_.faces[static_cast<size_t>(i)]));
    return std::make_unique<KyrFaceAnalyzerImpl>(configuration_, face, brep_.BodyItf(), 0, 0);
  }
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_F(KyrCanonicalManifoldAnalysisTest, DeclarativeSource_AnswersFromTheCanonicalManifold) {
  Plane(KyrMathPoint(3, 3, 2), KyrMathVector(0, 0, 1), {cms_[0]});
  Cylinder(KyrMathPoint(1, 2, 9), KyrMathVector(0, 0, 1), 1.5, {cms_[1]});
  Cone(KyrMathPoint(1, 1, 1), KyrMathVector(0, 1, 0), 0.25, {cms_[2]});
  Sphere(KyrMathPoint(4, 5, 6), 2.5, {cms_[3]});
  Torus(KyrMathPoint(0, 0, 7), KyrMathVector(1, 0, 0), 3, 0.5, {cms_[4]});
  KyrMathPoint point;
  KyrMathVector axis;
  double radius = 0, second = 0;

  // A return of 0 means the face has the asked shape; the nonzero results below are refusals.
  EXPECT_EQ(Analyzer(0)->IsPlanar(point, axis, nullptr, nullptr), 0);
  // The plane keeps its point nearest the world origin, (P.n) n: P = (3, 3, 2) with n = z gives
  // (0, 0, 2).
  EXPECT_EQ(point, KyrMathPoint(0, 0, 2));
  EXPECT_EQ(axis, KyrMathVector(0, 0, 1));
  EXPECT_NE(Analyzer(0)->IsCylindrical(), 0);

  EXPECT_EQ(Analyzer(1)->IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr, nullptr), 0);
  // The axis origin slides along the axis in the same way, so z = 9 becomes 0.
  EXPECT_EQ(point, KyrMathPoint(1, 2, 0));
  EXPECT_EQ(axis, KyrMathVector(0, 0, 1));
  EXPECT_EQ(radius, 1.5);
  // The face is flat, yet the cylinder laid on it makes the planar query fail.
  EXPECT_NE(Analyzer(1)->IsPlanar(), 0);

  EXPECT_EQ(Analyzer(2)->IsConical(point, axis, radius, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(point, KyrMathPoint(1, 1, 1));
  EXPECT_EQ(axis, KyrMathVector(0, 1, 0));
  // This output holds the cone's angle, not a length.
  EXPECT_EQ(radius, 0.25);

  EXPECT_EQ(Analyzer(3)->IsSpherical(point, radius, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(point, KyrMathPoint(4, 5, 6));
  EXPECT_EQ(radius, 2.5);

  EXPECT_EQ(Analyzer(4)->IsToric(point, axis, radius, second, nullptr, nullptr), 0);
  EXPECT_EQ(point, KyrMathPoint(0, 0, 7));
  EXPECT_EQ(axis, KyrMathVector(1, 0, 0));
  EXPECT_EQ(std::pair(radius, second), std::pair(3.0, 0.5));
  EXPECT_NE(Analyzer(4)->IsSpherical(), 0);
}
}  // namespace
