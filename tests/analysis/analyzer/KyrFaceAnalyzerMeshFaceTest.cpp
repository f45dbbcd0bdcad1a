// The face analyzer on faces lying on triangulated surfaces: a mesh face is read through the
// first surface its mesh carries, or the reference surface that one stands for; a mesh that
// carries nothing gives no kind.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestMeshBox.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

namespace {
constexpr long kOk = 0;
constexpr long kFalse = 1;

struct MeshFaceRow {
  std::string name;
  KyrTestMeshCarried carried;
};
void PrintTo(const MeshFaceRow& row, std::ostream* os) { *os << row.name; }

class KyrFaceAnalyzerMeshFaceTest : public ::testing::TestWithParam<MeshFaceRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// Every face of the box: planar with the datum of the plane read (the carried plane at the
// face's first corner, or its reference through the face's centre) and the outward normal; no
// other kind. Without a carried surface the face is of no kind.
TEST_P(KyrFaceAnalyzerMeshFaceTest, EveryFaceOfABox_PlanarByTheSurfaceItStandsFor) {
  const MeshFaceRow& row = GetParam();
  KyrTestMeshBox box = KyrMakeTestMeshBox(factory_, 1, 2, 3, row.carried);
  ASSERT_NE(box.body, nullptr);
  const KyrMathVector outward[6] = {{0, 0, -1}, {0, 0, 1},  {0, -1, 0},
                                    {0, 1, 0},  {-1, 0, 0}, {1, 0, 0}};
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    std::unique_ptr<KyrFaceAnalyzer> analyzer(KyrCreateFaceAnalyzer(
        configuration_, static_cast<KyrFace*>(box.faces[f]->GetInterface()), 0, box.body));
    ASSERT_NE(analyzer, nullptr);
    KyrMathPoint origin(9, 9, 9);
    KyrMathVector normal;
    const long planar = analyzer->IsPlanar(origin, normal, nullptr, nullptr);
    EXPECT_EQ(analyzer->IsCylindrical(), kFalse);
    EXPECT_EQ(analyzer->IsSpherical(), kFalse);
    if (row.carried == KyrTestMeshCarried::kNone) {
      EXPECT_EQ(planar, kFalse);
      continue;
    }
    ASSERT_EQ(planar, kOk);
    const KyrPlane* read =
        row.carried == KyrTestMeshCarried::kPlane ? box.planes[f] : box.references[f];
    EXPECT_EQ(origin, read->GetOrigin());
    EXPECT_NEAR((normal - outward[f]).Norm(), 0.0, 1e-15);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Carried, KyrFaceAnalyzerMeshFaceTest,
    ::testing::Values(MeshFaceRow{"NoSurface", KyrTestMeshCarried::kNone},
                      MeshFaceRow{"ItsPlane", KyrTestMeshCarried::kPlane},
                      MeshFaceRow{"PlaneWithReference", KyrTestMeshCarried::kPlaneWithReference}),
    [](const ::testing::TestParamInfo<MeshFaceRow>& info) { return info.param.name; });
}  // namespace
