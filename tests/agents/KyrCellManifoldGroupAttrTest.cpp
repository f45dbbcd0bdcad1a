// The back-pointer attribute of cell-manifold groups: entries by group and live body, the
// groups of a layer last added first, and the removals by live body and layer.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrCellManifoldGroupAttr.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxAttrId.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {
// Fills a back-pointer attribute by hand and reads it back through its counts, its per-layer query
// and its removals. The fixture makes three one-leaf groups on cube faces 0 to 2, two in the
// pattern layer and one in the logo layer, and a second live-body key, so that entries can differ
// by group, by body or by layer. Making the groups comes before the reset of the owed-member
// record, which TearDown then requires to be empty.
class KyrCellManifoldGroupAttrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    // A fatal assertion leaves SetUp at once; Group() below would otherwise call through a null
    // live body.
    ASSERT_NE(live_, nullptr);
    pattern1_ = Group(0, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
    pattern2_ = Group(1, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
    logo_ = Group(2, KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer());
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Makes one leaf from one face. The non-fatal EXPECT is needed because ASSERT macros work only
  // in functions returning void, so a failed group comes back as null.
  KyrCellManifoldGroup* Group(int face, KyrCellManifoldGroupLayer* layer) {
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(face)]->GetInterface()));
    KyrListPtrKyrCellManifold leaves;
    leaves.Append(live_->CreateCellManifold(cells));
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(leaves, layer);
    EXPECT_NE(group, nullptr);
    return group;
  }
  static KyrCellManifoldGroupLayer* Pattern() {
    return KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  }

  // Declared before brep_, whose initializer takes it: members are built in declaration order and
  // destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  // Just a second, distinct address to use as a key. No live body stands behind it, so it may be
  // compared but must not be dereferenced.
  KyrLiveBody* other_ = reinterpret_cast<KyrLiveBody*>(&factory_);
  KyrCellManifoldGroup* pattern1_ = nullptr;
  KyrCellManifoldGroup* pattern2_ = nullptr;
  KyrCellManifoldGroup* logo_ = nullptr;
};

TEST_F(KyrCellManifoldGroupAttrTest, Entries_OncePerGroupAndLiveBody_GroupsOfALayerLastFirst) {
  KyrCellManifoldGroupAttr attr;
  EXPECT_FALSE(attr.HasEntries());
  EXPECT_TRUE(attr.AddEntry(pattern1_, live_));
  EXPECT_FALSE(attr.AddEntry(pattern1_, live_)) << "an equal entry is not added again";
  EXPECT_TRUE(attr.AddEntry(pattern1_, other_)) << "another live body is another entry";
  EXPECT_TRUE(attr.AddEntry(logo_, live_));
  EXPECT_TRUE(attr.AddEntry(pattern2_, live_));
  // Five calls, one refused: pattern1_ under two bodies, then logo_ and pattern2_ under live_.
  EXPECT_EQ(attr.GetNumberOfEntries(), 4);
  EXPECT_TRUE(attr.HasEntries());

  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(logo_);
  attr.GetGroupsOfLayer(live_, Pattern(), groups);
  ASSERT_EQ(groups.Size(), 2) << "emptied first; the logo group lies in another layer";
  // Positions start at 1, and pattern2_ was added after pattern1_, so it comes first.
  EXPECT_EQ(groups[1], pattern2_);
  EXPECT_EQ(groups[2], pattern1_);
  attr.GetGroupsOfLayer(other_, Pattern(), groups);
  ASSERT_EQ(groups.Size(), 1);
  EXPECT_EQ(groups[1], pattern1_);
  attr.GetGroupsOfLayer(live_, nullptr, groups);
  EXPECT_EQ(groups.Size(), 0) << "no group lies in a null layer";
}

TEST_F(KyrCellManifoldGroupAttrTest, Removals_FirstEqualEntry_ByLiveBodyAndLayer) {
  KyrCellManifoldGroupAttr attr;
  attr.AddEntry(pattern1_, live_);
  attr.AddEntry(logo_, live_);
  attr.AddEntry(pattern2_, other_);
  // Both halves of this pair occur in the attribute, but in different entries; a removal has to
  // match group and body together.
  attr.RemoveEntry(pattern2_, live_);
  EXPECT_EQ(attr.GetNumberOfEntries(), 3) << "no entry of that live body";
  attr.RemoveEntriesOfLiveBody(live_, Pattern());
  EXPECT_EQ(attr.GetNumberOfEntries(), 2) << "only the pattern group of the live body goes";
  KyrListPtrKyrCellManifoldGroup groups;
  attr.GetGroupsOfLayer(live_, KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer(),
                        groups);
  EXPECT_EQ(groups.Size(), 1);
  // Here a null layer means no layer filter, unlike in GetGroupsOfLayer, where it matches nothing.
  // The logo entry goes and pattern2_ under other_ stays.
  attr.RemoveEntriesOfLiveBody(live_, nullptr);
  EXPECT_EQ(attr.GetNumberOfEntries(), 1);
  attr.RemoveEntry(pattern2_, other_);
  EXPECT_EQ(attr.GetNumberOfEntries(), 0);
  EXPECT_FALSE(attr.HasEntries());

  // An entry of the live body without group cannot be tested against a layer.
  attr.AddEntry(nullptr, live_);
  EXPECT_FALSE(attr.HasEntries()) << "an entry without group does not count";
  EXPECT_THROW(attr.RemoveEntriesOfLiveBody(live_, Pattern()), KyrTopOpInError);
  attr.RemoveEntriesOfLiveBody(live_, nullptr);
  EXPECT_EQ(attr.GetNumberOfEntries(), 0);
}

TEST_F(KyrCellManifoldGroupAttrTest, Identity_RegisteredOverTheBaseAttributeAndNotStreamed) {
  const KyrOrxAttributeDef* definition = KyrCellManifoldGroupAttr::GetAttributeDef();
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->name, "KyrCellManifoldGroupAttr");
  EXPECT_EQ(definition->domain, "KyrCellManifoldGroupAttrId");
  ASSERT_NE(definition->parent, nullptr);
  EXPECT_EQ(definition->parent->name, "KyrOrxAttribute");
  // The creation function hands out a base pointer with a reference that the test must release;
  // attr is the same object seen through its own type.
  KyrOrxAttribute* made = definition->creation();
  auto* attr = dynamic_cast<KyrCellManifoldGroupAttr*>(made);
  ASSERT_NE(attr, nullptr);
  EXPECT_EQ(attr->GetNumberOfEntries(), 0);
  EXPECT_FALSE(attr->IsStreamable());
  made->Release();
}
}  // namespace
