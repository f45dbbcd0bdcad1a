#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTolerance.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::Make;
using KyrTestModel::SubdCodeOf;

class KyrVqVolumeBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrNotYetBuiltHooks::Reset();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The faces' 3D boxes are enlarged by a tenth of the resolution, and so is their union.
void ExpectUnitBox(const KyrMathBox& box, double margin) {
  ASSERT_FALSE(box.IsEmpty());
  EXPECT_TRUE(box.IsContaining(KyrMathPoint(0, 0, 0), 0.0));
  EXPECT_TRUE(box.IsContaining(KyrMathPoint(1, 1, 1), 0.0));
  const double lows[] = {box.GetLow().GetX(), box.GetLow().GetY(), box.GetLow().GetZ()};
  const double highs[] = {box.GetHigh().GetX(), box.GetHigh().GetY(), box.GetHigh().GetZ()};
  for (double low : lows) EXPECT_NEAR(low, 0.0, margin * 1.0001);
  for (double high : highs) EXPECT_NEAR(high, 1.0, margin * 1.0001);
}

}  // namespace

// The cube's volume has the box of its outer shell, and the lump the union of its volumes; its
// centre is the middle of that box. The faces' surfaces locked while the shell's box is computed
// are all released.
TEST_F(KyrVqVolumeBoxTest, CubeVolume_HasTheUnitBoxAsHasItsLump) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const double margin = 0.1 * factory_.GetTolerance().GetResolution();
  KyrMathBox volumeBox;
  cube.volumes[0]->_GetBoundingBox(volumeBox);
  ExpectUnitBox(volumeBox, margin);
  KyrMathBox lumpBox;
  cube.lump->_GetBoundingBox(lumpBox);
  ExpectUnitBox(lumpBox, margin);
  EXPECT_EQ(cube.shells[0]->CalculateBoxOnSupport(), cube.shells[0]->CalculateBoxOnSupport())
      << "the shell keeps its box";
  for (KyrVqFace* face : cube.faces) EXPECT_EQ(face->GetSurface()->GetLockCount(), 0);
  KyrMathPoint centre(-9, -9, -9);
  cube.volumes[0]->EstimateCenter(centre);
  EXPECT_NEAR(centre.GetX(), 0.5, 1e-12);
  EXPECT_NEAR(centre.GetY(), 0.5, 1e-12);
  EXPECT_NEAR(centre.GetZ(), 0.5, 1e-12);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

// A volume without shell has no box on its support: the engine refuses with its internal error.
TEST_F(KyrVqVolumeBoxTest, VolumeWithoutShell_RaisesTheEngineInternalError) {
  KyrVqVolume* volume = static_cast<KyrVqVolume*>(Make(factory_, &KyrVqVolume::CreationOrx));
  KyrMathBox box;
  EXPECT_EQ(SubdCodeOf([&] { volume->_GetBoundingBox(box); }), 0x2000du);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}
