// The bounded-cells iterator of the face two cubes share: the volume on side 1 comes first,
// then the other on side -1, each with the shell that holds the face for it.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {
TEST(KyrVqFaceBoundedVolumesTest, SharedFace_VolumeOnSideOneFirst) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  KyrVqFace* shared = cubes.faces[5];
  std::unique_ptr<KyrBoundedCellsIterator> it(shared->CreateBoundedCellsIterator(brep.BodyItf()));
  ASSERT_NE(it, nullptr);
  short side = 0;
  KyrDomain* domain = nullptr;
  EXPECT_EQ(it->Next(&side, &domain), cubes.volumes[0]->GetInterface());
  EXPECT_EQ(side, 1);
  EXPECT_EQ(domain, cubes.shells[0]->GetInterface());
  EXPECT_EQ(it->Next(&side, &domain), cubes.volumes[1]->GetInterface());
  EXPECT_EQ(side, -1);
  EXPECT_EQ(domain, cubes.shells[1]->GetInterface());
  EXPECT_EQ(it->Next(&side, &domain), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
