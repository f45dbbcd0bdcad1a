// The dependency attribute of cell manifolds: its identity, secured with the library's attribute
// table and making empty attributes, and the services that set, read and remove dependencies.

#include <gtest/gtest.h>

#include <string>

#include "KyrBoneChamfer.h"
#include "KyrCell.h"
#include "KyrContextualManifold.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqAttributeIds.h"
#include "KyrVqFace.h"
#include "KyrtfoContextualManifoldDependencies.h"
#include "KyrtfoContextualManifoldDependencyServices.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

TEST(KyrtfoContextualManifoldDependencies, Identity_SecuredAtLoadAndMakesEmptyAttributes) {
  ForgetOwedMembersMet();
  using Dependencies = KyrtfoContextualManifoldDependencies;
  EXPECT_EQ(Dependencies::KyrOrxAttrIdSecureInit(), KyrOrxAttrId::kRootMarker);
  const KyrOrxAttributeDef* definition = Dependencies::GetAttributeDef();
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(&Dependencies::GetId(),
            KyrVqAttributeIds::GetId("KyrtfoContextualManifoldDependencies"));
  EXPECT_EQ(definition->creation, &Dependencies::CreateAttribute);
  KyrOrxAttribute* made = definition->creation();
  auto* empty = dynamic_cast<Dependencies*>(made);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_EQ(&empty->GetOrxAttrId(), &Dependencies::GetId());
  EXPECT_EQ(empty->GetName(), "KyrtfoContextualManifoldDependencies");
  made->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A chamfer made on the cube depends on its context cell manifolds; a pair set twice is kept
// once, a manifold not listed is removed without change, and a cell manifold without the
// attribute leaves the caller's list as it is.
TEST(KyrtfoContextualManifoldDependencies, Services_KeepEachDependencyOnce) {
  KyrGeoFactory factory;
  KyrTestBrep box(factory);
  KyrTestBrep::Solid cube = box.MakeClosedCube();
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(box.BodyItf(), nullptr);
  KyrCellManifold* cms[3] = {};
  for (int i = 0; i < 3; ++i) {
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(cube.faces[static_cast<size_t>(i)]->GetInterface()));
    cms[i] = live->CreateCellManifold(cells);
  }
  KyrBoneChamfer* chamfer = live->CreateBoneChamfer();
  KyrBoneChamfer* other = live->CreateBoneChamfer();
  KyrListPtrKyrContextualManifold dependents;
  KyrtfoContextualManifoldDependencyServices::SetDependency(cms[2], chamfer);
  KyrtfoContextualManifoldDependencyServices::SetDependency(cms[2], chamfer);
  KyrtfoContextualManifoldDependencyServices::SetDependency(cms[2], other);
  KyrtfoContextualManifoldDependencyServices::GetDependencies(cms[2], dependents);
  ASSERT_EQ(dependents.Size(), 2);
  EXPECT_EQ(dependents[1], chamfer);
  KyrtfoContextualManifoldDependencyServices::RemoveDependency(cms[1], chamfer);
  KyrtfoContextualManifoldDependencyServices::GetDependencies(cms[1], dependents);
  EXPECT_EQ(dependents.Size(), 2) << "no attribute: the list is left";
  KyrListPtrKyrCellManifold contexts;
  contexts.Append(cms[2]);
  contexts.Append(nullptr);
  KyrtfoContextualManifoldDependencyServices::RemoveDependencies(contexts, chamfer);
  KyrtfoContextualManifoldDependencyServices::GetDependencies(cms[2], dependents);
  ASSERT_EQ(dependents.Size(), 1);
  EXPECT_EQ(dependents[1], other);
}

}  // namespace
