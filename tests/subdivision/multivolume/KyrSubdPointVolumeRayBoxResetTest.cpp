// The rays' box cache against the model resetting the faces' boxes while a ray object lives: a
// reset frees the box object the model face answered, so the cache must not keep pointing at it
// (the address sanitizer build reports the read of a freed box otherwise).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdPointVolumeRay.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

struct RayCase {
  double point[3];
  int expected;
};

// Inside, outside across the cube, outside beside it, on the top face.
constexpr RayCase kCases[] = {{{0.5, 0.5, 0.5}, 1},
                              {{0.9, 0.1, 0.2}, 1},
                              {{-0.5, 0.3, 0.4}, -1},
                              {{2.0, 0.5, 0.5}, -1},
                              {{0.3, 0.6, 1.0}, 0}};

class KyrSubdPointVolumeRayBoxResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // Classifies every case with one ray object, calling `between` before each classification;
  // asserts the box cache is in use (else the case would not test it).
  template <typename Between>
  void ClassifyAll(KyrGeoFactory& factory, std::vector<KyrSubdFace*>& faces, Between between) {
    KyrTopData data(configuration_);
    const KyrMathBox box(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    KyrSubdPointVolumeRay ray(&factory, &data, box, static_cast<int>(faces.size()), faces.data(),
                              kCases[0].point, 1e-3);
    for (int turn = 0; turn < 2; ++turn)
      for (const RayCase& c : kCases) {
        between();
        ray.SetPoint(c.point);
        ray.ClassifyPoint();
        EXPECT_TRUE(ray.HasBoxCache());
        EXPECT_EQ(ray.GetResult(), c.expected)
            << "turn " << turn << " point " << c.point[0] << " " << c.point[1] << " " << c.point[2];
      }
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// Each model face's box recomputed from scratch before every classification but the first: the
// boxes the ray took at its first casts are freed.
TEST_F(KyrSubdPointVolumeRayBoxResetTest, FaceBoxesResetBetweenClassifications_KeepTheAnswers) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  std::vector<KyrSubdFace*> faces;
  for (KyrVqFace* face : cube.faces) faces.push_back(face->GetSubdFace());
  int resets = 0;
  ClassifyAll(factory, faces, [&] {
    if (resets++ == 0) return;
    for (KyrVqFace* face : cube.faces) {
      face->ResetBoundingBox();
      ASSERT_NE(face->Get3DBoundingBox(), nullptr);
    }
  });
}

// Faces read back from the object stream keep their loops as compact blocks; the first walk of
// a loop during the ray's first casts expands it, which resets the boxes the ray has just taken.
TEST_F(KyrSubdPointVolumeRayBoxResetTest, FacesReadFromAStream_AnswerRightFromTheFirstCast) {
  KyrGeoFactory source;
  KyrTestBrep brep(source);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  std::vector<KyrOrxObject*> roots(cube.faces.begin(), cube.faces.end());
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  out.WriteObjects(roots);
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  std::vector<KyrSubdFace*> faces;
  int compact = 0;
  for (KyrOrxObject* object : in.ReadObjects(target)) {
    auto* face = dynamic_cast<KyrVqFace*>(object);
    ASSERT_NE(face, nullptr);
    if (face->GetSubdFace()->GetFirstOuterLoop()->IsCompactFirstEdge()) ++compact;
    faces.push_back(face->GetSubdFace());
  }
  ASSERT_EQ(faces.size(), 6u);
  ASSERT_EQ(compact, 6);
  ClassifyAll(target, faces, [] {});
}

}  // namespace
