// What the sewing of a skin gives back: the pieces of its disconnected multi-volume, and the
// faces its engine moves from one shell to another, are all let go once the run and the factory
// that holds the bodies are over.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxPool.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"

namespace {

struct Live {
  long multiVolumes = KyrOrxPoolStats::Live("KyrSubdMultiVolume");
  long faces = KyrOrxPoolStats::Live("KyrVqFace");
  long faceSurfaces = KyrOrxPoolStats::Live("KyrSubdFaceSurface");
};

// A skin lying on five faces of a closed cube is sewn: the cube comes back whole. The run hands
// the pieces of the cube's multi-volume to its collector (none is left once it returns), and the
// face that the cube's shell gives up to the result's shell loses that shell's use: when the
// factory goes, no face and no face surface is left.
TEST(KyrTopologicalOperatorSewSkinRelease, ACoincidentSkinLeavesNothingBehind) {
  ForgetOwedMembersMet();
  const Live before;
  {
    KyrGeoFactory factory;
    KyrSoftwareConfiguration configuration;
    KyrTopData data{&configuration, nullptr};
    KyrTopBooleanOperator toolbox{&factory, &data, nullptr};
    KyrTestBrep solid(factory);
    solid.MakeClosedCube();
    KyrTestBrep skin(factory);
    skin.MakeOpenShell();
    const long multiVolumes = KyrOrxPoolStats::Live("KyrSubdMultiVolume");
    KyrBody* sewn = nullptr;
    EXPECT_EQ(RunStopOf([&] { sewn = toolbox.SewSkin(solid.BodyItf(), skin.BodyItf(), 0); }), "");
    ASSERT_NE(sewn, nullptr);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdMultiVolume"), multiVolumes);
    ::SetFactory(nullptr);
  }
  const Live after;
  EXPECT_EQ(after.multiVolumes, before.multiVolumes);
  EXPECT_EQ(after.faces, before.faces);
  EXPECT_EQ(after.faceSurfaces, before.faceSurfaces);
}

}  // namespace
