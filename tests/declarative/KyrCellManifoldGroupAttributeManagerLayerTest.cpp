// The group of a layer on a cell that two groups of that layer hold: the single-group query
// answers none, the list query answers both, the last recorded first; a group of another layer
// beside them does not count.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrCellManifoldGroupAttributeManager.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {
TEST(KyrCellManifoldGroupAttributeManagerLayer, TwoGroupsOfOneLayer_NoSingleGroupBothListed) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  auto* live =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  auto group = [&](int face, KyrCellManifoldGroupLayer* layer) {
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(solid.faces[static_cast<size_t>(face)]->GetInterface()));
    KyrListPtrKyrCellManifold leaves;
    leaves.Append(live->CreateCellManifold(cells));
    return live->CreateCellManifoldGroup(leaves, layer);
  };
  KyrCellManifoldGroupLayer* pattern =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  KyrCellManifoldGroupLayer* logo = KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer();
  KyrCellManifoldGroup* first = group(0, pattern);
  KyrCellManifoldGroup* second = group(1, pattern);
  KyrCellManifoldGroup* other = group(2, logo);
  ASSERT_TRUE(first && second && other);
  KyrCell* cell = dynamic_cast<KyrCell*>(solid.faces[3]->GetInterface());

  KyrCellManifoldGroupAttributeManager manager;
  manager.SetLiveBody(live);
  manager.AddGroupBackPointer(cell, first);
  EXPECT_EQ(manager.GetGroupOfLayer(cell, pattern), first);
  manager.AddGroupBackPointer(cell, other);
  manager.AddGroupBackPointer(cell, second);
  EXPECT_EQ(manager.GetGroupOfLayer(cell, pattern), nullptr) << "two groups of the layer";
  EXPECT_EQ(manager.GetGroupOfLayer(cell, logo), other);
  KyrListPtrKyrCellManifoldGroup groups;
  manager.GetGroupsOfLayer(cell, pattern, groups);
  ASSERT_EQ(groups.Size(), 2);
  EXPECT_EQ(groups[1], second);
  EXPECT_EQ(groups[2], first);
  // With one of them forgotten, the other is the group of the layer again.
  manager.RemoveGroupBackPointer(cell, second);
  EXPECT_EQ(manager.GetGroupOfLayer(cell, pattern), first);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
