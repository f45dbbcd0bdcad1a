// The transfer of activation after a face-editing operation: through persistent bodies, the
// bodies they stand for are looked up and the source's cells become active in the target.

#include <gtest/gtest.h>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellFactory.h"
#include "KyrPersistentCellInfra.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrtfoActivateUtilities.h"

namespace {

TEST(KyrtfoActivateUtilities, PersistentBodies_SourceCellsActiveInTheTarget) {
  KyrGeoFactory factory;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTestBrep source(factory), target(factory);
  const KyrTestBrep::Solid cube = source.MakeClosedCube();
  target.MakeWire();
  auto* infra = new KyrPersistentCellInfra(factory, configuration, nullptr);
  auto persistent = [&](KyrBody* body) {
    return infra->GetPersistentCellFactory().CreatePersistentBodyHelper(
        infra->GetThreadContext(), body, false, true, false, false);
  };
  KyrPersistentBody* from = persistent(source.BodyItf());
  KyrPersistentBody* to = persistent(target.BodyItf());
  ASSERT_TRUE(from && to);
  ForgetOwedMembersMet();
  EXPECT_EQ(cube.faces[0]->GetUpwardLinksBody(), source.Body());
  KyrtfoActivateUtilities::TranfertActivate(*infra, *from, *to);
  EXPECT_EQ(cube.faces[0]->GetUpwardLinksBody(), target.Body());
  EXPECT_TRUE(NoOwedMemberMet());
  delete infra;
  configuration->Release();
}

}  // namespace
