// The offset follower over an offset of a box's live body (two skins, each a group of one
// reference group): the skin's cell manifolds in the input body, its record of version 2 and the
// older layout, the created offset values given to new reference attributes, and the followers
// that a remove-feature edit makes.

#include <memory>
#include <string>
#include <vector>

#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrGMLiveOffsetFollower.h"
#include "KyrGMLiveOffsetUtilities.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrTopData.h"
#include "KyrtfoPersistentContext.h"

namespace {

class KyrGMLiveOffsetFollowerTest : public KyrGMLiveFollowerTest {
 protected:
  void SetUp() override {
    KyrGMLiveFollowerTest::SetUp();
    KyrCellManifoldGroupLayer* inner =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    skin1_ = Skin({0, 1}, 1, 1.0, inner);
    skin2_ = Skin({2}, 2, 3.0, inner);
    KyrListPtrKyrCellManifoldGroup sons;
    sons.Append(skin1_);
    sons.Append(skin2_);
    KyrListPtrKyrCellManifold none;
    offset_ = live_->CreateCellManifoldGroup(none, sons, Layer());
    Attach(offset_, new KyrOffsetManifoldSpecificationAttribute(2));
  }
  void Attach(KyrCellManifoldGroup* group, KyrManifoldAttribute* attribute) {
    ASSERT_NE(group, nullptr);
    group->SetManifoldAttribute(attribute);
    attribute->Release();
  }
  // A skin of number `number` whose one reference group holds the faces `faces` at `value`.
  KyrCellManifoldGroup* Skin(std::vector<int> faces, short number, double value,
                             KyrCellManifoldGroupLayer* layer) {
    KyrListPtrKyrCellManifold leaves, none;
    for (int f : faces) leaves.Append(ManifoldOfFace(f));
    KyrCellManifoldGroup* reference = live_->CreateCellManifoldGroup(leaves, layer);
    KyrListPtrKyrCellManifold references;
    references.Append(ManifoldOfFace(5));
    Attach(reference, new KyrOffsetReferenceManifoldAttribute(references, false, value));
    KyrListPtrKyrCellManifoldGroup sons;
    sons.Append(reference);
    KyrCellManifoldGroup* skin = live_->CreateCellManifoldGroup(none, sons, layer);
    Attach(skin, new KyrOffsetManifoldAttribute(number));
    return skin;
  }

  KyrCellManifoldGroup *skin1_ = nullptr, *skin2_ = nullptr, *offset_ = nullptr;
};

TEST_F(KyrGMLiveOffsetFollowerTest, SkinInTheInputBody_LayerAndNavigator) {
  const short number = 1;
  KyrGMLiveOffsetFollower follower(offset_, skin1_, number, input_, *infra_);
  EXPECT_EQ(follower.GetAsOffsetFollower(), &follower);
  EXPECT_EQ(follower.GetSkinNumber(), 1);
  EXPECT_EQ(follower.GetNetworkCMGroup(), offset_);
  EXPECT_EQ(follower.GetMainCMGroup(), skin1_);
  EXPECT_EQ(follower.GetLayer(), Layer());
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(ManifoldOfFace(4));
  follower.GetCellManifoldsInInputBody(manifolds);
  ASSERT_EQ(manifolds.Size(), 2) << "emptied first";
  EXPECT_EQ(manifolds[1], ManifoldOfFace(0));
  EXPECT_EQ(manifolds[2], ManifoldOfFace(1));

  EXPECT_EQ(follower.GetOffsetNavigator(), nullptr);
  KyrTopData data(configuration_);
  KyrCellManifoldOffsetNavigator navigator(&data, live_, offset_);
  follower.SetOffsetNavigator(&navigator);
  ASSERT_NE(follower.GetOffsetNavigator(), nullptr);
  EXPECT_NE(follower.GetOffsetNavigator(), &navigator) << "a copy of its own";
  EXPECT_TRUE(follower.OwnsNavigator());
  EXPECT_EQ(follower.GetOffsetNavigator()->GetNumberOfSkins(), 2);
}

// The created offset values go to the new reference attributes by rank; nothing else changes.
TEST_F(KyrGMLiveOffsetFollowerTest, SpecificValue_ByRankOfTheCreatedValues) {
  const short number = 2;
  KyrGMLiveOffsetFollower follower(offset_, skin2_, number, input_, *infra_);
  follower.SetListOfCreatedOffsetValue(4.0);
  follower.SetListOfCreatedOffsetValue(5.0);
  KyrRawColldouble values;
  follower.GetListOfCreatedOffsetValue(values);
  EXPECT_EQ(values.Size(), 2);
  KyrManifoldAttribute* made = follower.CreateManifoldAttribute(ManifoldOfFace(3));
  ASSERT_NE(made, nullptr);
  KyrOffsetReferenceManifoldAttribute* reference = made->GetAsOffsetReferenceManifoldAttribute();
  ASSERT_NE(reference, nullptr);
  struct Row {
    int32_t rank;
    double expected;
  };
  for (const Row& row : {Row{0, 0.0}, Row{3, 0.0}, Row{2, 5.0}, Row{1, 4.0}}) {
    follower.SetSpecificValue(made, row.rank);
    EXPECT_DOUBLE_EQ(reference->GetOffsetValue(), row.expected) << row.rank;
  }
  auto* skinAttribute = new KyrOffsetManifoldAttribute(7);
  follower.SetSpecificValue(skinAttribute, 1);
  follower.SetSpecificValue(nullptr, 1);
  skinAttribute->Release();
  made->Release();

  KyrGMLiveOffsetFollower copy(follower);
  EXPECT_EQ(copy.GetSkinNumber(), 2);
  copy.GetListOfCreatedOffsetValue(values);
  EXPECT_EQ(values.Size(), 2);
}

// Written and read back: the skin number comes back, the created values and the navigator do
// not.
TEST_F(KyrGMLiveOffsetFollowerTest, Record_RoundTripKeepsTheSkinNumber) {
  const short number = 2;
  KyrGMLiveOffsetFollower follower(offset_, skin2_, number, input_, *infra_);
  follower.SetListOfCreatedOffsetValue(4.0);
  KyrTopData data(configuration_);
  KyrCellManifoldOffsetNavigator navigator(&data, live_, offset_);
  follower.SetOffsetNavigator(&navigator);
  follower.Stream(Writer(), &geoFactory_);
  KyrOrxStream& in = Reader();
  KyrGMLiveOffsetFollower read(*infra_);
  read.UnStream(in, &geoFactory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetSkinNumber(), 2);
  EXPECT_EQ(read.GetNetworkCMGroup(), offset_);
  EXPECT_EQ(read.GetMainCMGroup(), skin2_);
  EXPECT_EQ(read.GetInitialPersistentBodyWithContextualFeature(), input_);
  KyrRawColldouble values;
  read.GetListOfCreatedOffsetValue(values);
  EXPECT_EQ(values.Size(), 0);
  EXPECT_EQ(read.GetNavigator(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An unknown version is read unsigned: 0xFFFF (also what is left when no version could be read)
// is above 2, reported, and read with the newest layout, as 3 is; only 0 and 1 take the older.
TEST_F(KyrGMLiveOffsetFollowerTest, Record_UnknownVersionReadWithTheNewestLayout) {
  for (const short version : {static_cast<short>(0xFFFF), static_cast<short>(0x8002), short{3}}) {
    SCOPED_TRACE(version);
    KyrOrxnullHooks::Reset();
    const short number = 2;
    KyrGMLiveOffsetFollower follower(offset_, skin2_, number, input_, *infra_);
    KyrOrxStream& out = Writer();
    out.WriteShort(version, "version");
    follower.KyrGMLiveHierarchicalGroupFollower::Stream(out, &geoFactory_);
    out.WriteShort(number, "InstanceNumberToFollow");
    KyrOrxStream& in = Reader();
    KyrGMLiveOffsetFollower read(*infra_);
    read.UnStream(in, &geoFactory_);
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
    EXPECT_EQ(read.GetSkinNumber(), 2);
    EXPECT_EQ(read.GetNetworkCMGroup(), offset_);
    EXPECT_EQ(read.GetMainCMGroup(), skin2_);
    EXPECT_EQ(read.GetInitialPersistentBodyWithContextualFeature(), input_);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
}

// The older layout (versions 0 and 1): common head, body tag, two group tags, references with
// their created cells, journal, skin number.
TEST_F(KyrGMLiveOffsetFollowerTest, Record_OlderLayoutReadsIntoTheSameFields) {
  const auto tag = [](KyrIOrxObject* object) {
    return static_cast<uint32_t>(object->GetImpl()->GetTag());
  };
  KyrOrxStream& out = Writer();
  out.WriteShort(1, "version");
  out.WriteShort(1, "version");  // the common head, version 1: the two bodies
  out.WriteULong(tag(box_.BodyItf()), "");
  out.WriteULong(0, "");
  out.WriteULong(tag(box_.BodyItf()), "");  // the new reference body
  out.WriteULong(tag(offset_), "");
  out.WriteULong(tag(skin1_), "");
  out.WriteLong(1, "");  // references
  out.WriteULong(tag(ManifoldOfFace(3)), "");
  out.WriteLong(1, "");  // cell lists
  out.WriteLong(2, "");
  out.WriteULong(tag(Face(4)), "");
  out.WriteULong(tag(Face(5)), "");
  out.WriteBoolean(false, "");  // no journal
  out.WriteShort(1, "InstanceNumberToFollow");
  KyrOrxStream& in = Reader();
  KyrGMLiveOffsetFollower read(*infra_);
  read.UnStream(in, &geoFactory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read.GetSkinNumber(), 1);
  EXPECT_EQ(read.GetInitialPersistentBodyWithContextualFeature(), input_);
  EXPECT_EQ(read.GetPersistentNewReferenceBody(), input_);
  EXPECT_EQ(read.GetNetworkCMGroup(), offset_);
  EXPECT_EQ(read.GetMainCMGroup(), skin1_);
  KyrListPtrKyrCellManifold references;
  read.GetCMReference(references);
  ASSERT_EQ(references.Size(), 1);
  EXPECT_EQ(references[1], ManifoldOfFace(3));
  KyrListPtrListPOfKyrCell lists;
  read.GetListOfCreatedCells(lists);
  ASSERT_EQ(lists.Size(), 1);
  ASSERT_NE(lists[1], nullptr);
  EXPECT_EQ(lists[1]->Size(), 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The followers of a remove-feature edit, made in the persistent context of a persistent
// operator on the box: one per skin met among the removed faces, with a copy of the offset
// navigator; removed faces outside any offset make none, and faces without cell manifolds are
// refused.
TEST_F(KyrGMLiveOffsetFollowerTest, RemoveFeature_OneFollowerPerSkinOfTheRemovedFaces) {
  KyrIdlePersistentExtension op(&geoFactory_, *input_, configuration_, *infra_, false);
  KyrtfoPersistentContext* context = op.GetPersistentContext();
  ASSERT_NE(context, nullptr);
  struct Row {
    const char* label;
    std::vector<int> faces;
    std::vector<short> skins;
    long status;
  };
  for (const Row& row : {Row{"two faces of one skin", {0, 1}, {1}, 0},
                         Row{"faces of the two skins", {0, 2}, {1, 2}, 0},
                         Row{"a face outside the offset", {5}, {}, 0},
                         Row{"a face without cell manifold", {4}, {}, 0x80004005L},
                         Row{"no face", {}, {}, 0x80004005L}}) {
    SCOPED_TRACE(row.label);
    KyrListPtrKyrPersistentFace removed;
    for (int f : row.faces) removed.Append(pfaces_[f + 1]);
    // The persistent faces of the input follow the box's face order.
    KyrListPtrOf<KyrGMLiveOffsetFollower> followers;
    EXPECT_EQ(KyrGMLiveOffsetUtilities::ComputeOffsetFollowersForRemoveFeature(input_, removed,
                                                                               *context, followers),
              row.status);
    ASSERT_EQ(followers.Size(), static_cast<int>(row.skins.size()));
    for (int i = 1; i <= followers.Size(); ++i) {
      EXPECT_EQ(followers[i]->GetSkinNumber(), row.skins[static_cast<size_t>(i - 1)]);
      EXPECT_EQ(followers[i]->GetNetworkCMGroup(), offset_);
      EXPECT_NE(followers[i]->GetOffsetNavigator(), nullptr);
      delete followers[i];
    }
  }
  KyrListPtrOf<KyrGMLiveOffsetFollower> none;
  EXPECT_EQ(KyrGMLiveOffsetUtilities::ComputeOffsetFollowersForRemoveFeature(
                nullptr, KyrListPtrKyrPersistentFace(), *context, none),
            0x80004005L);
}

}  // namespace
