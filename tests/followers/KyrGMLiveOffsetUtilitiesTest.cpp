// The offset utilities over an offset of a box's live body (two skins of reference groups with
// their values): required parameters marked by parameter changes, skin values and thicknesses,
// chamfer values replicated on a skin, the shell operator's choice of value, the lateral faces
// a journal created, the reference of the offset specification, the debug tags, the offset group
// of an image, the image edges of an edge on a skin and the update of a skin's parameter.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrBoneChamfer.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveOffsetUtilities.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"
#include "live/KyrManifoldValue.h"

namespace {

class KyrGMLiveOffsetUtilitiesTest : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    KyrCellManifoldGroupLayer* inner =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    refA_ = Group({0}, new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, 1.5), inner);
    refB_ = Group({2}, new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, -0.5), inner);
    skin1_ = Parent({refA_}, new KyrOffsetManifoldAttribute(1), inner);
    skin2_ = Parent({refB_}, new KyrOffsetManifoldAttribute(2), inner);
    offset_ = Parent({skin1_, skin2_}, new KyrOffsetManifoldSpecificationAttribute(2),
                     KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer());
    data_ = std::make_unique<KyrTopData>(configuration_);
  }
  void TearDown() override {
    for (KyrManifoldValue* value : values_) delete value;
    KyrFeatureNavigatorFixture::TearDown();
  }
  // A changed value of `key` on `owner`, marked on it by a parameter change.
  KyrManifoldValue* Changed(KyrManifold* owner, int key) {
    auto* value = new KyrManifoldValue(owner, key, 1.0, 1, true, true);
    values_.push_back(value);
    auto* change = new KyrGMLiveSpecChg(value);
    owner->GetImpl()->AddAttribute(change);
    change->Release();
    return value;
  }

  KyrCellManifoldGroup *refA_ = nullptr, *refB_ = nullptr, *skin1_ = nullptr, *skin2_ = nullptr;
  KyrCellManifoldGroup* offset_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  std::vector<KyrManifoldValue*> values_;
};

TEST_F(KyrGMLiveOffsetUtilitiesTest, RequiredParameters_OfTheObjectAndOfItsSons) {
  KyrManifoldValue* thickness = Changed(offset_, 29);
  Changed(offset_, 0);
  KyrManifoldValue* first = Changed(skin1_, 29);
  KyrManifoldValue* second = Changed(skin2_, 29);
  KyrListPtrKyrManifoldParameter out;
  EXPECT_EQ(KyrGMLiveOffsetUtilities::ExtractRequiredParameters(offset_, 29, out), 0);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], thickness);
  // The pattern utilities export the same extraction, appending.
  EXPECT_EQ(KyrGMLivePatternUtilities::ExtractRequiredParameters(offset_, 29, out), 0);
  ASSERT_EQ(out.Size(), 2);
  EXPECT_EQ(out[2], thickness);
  out.RemoveAll();
  EXPECT_EQ(KyrGMLiveOffsetUtilities::ExtractSonsRequiredParameters(offset_, 29, out), 0);
  ASSERT_EQ(out.Size(), 2);
  EXPECT_EQ(out[1], first);
  EXPECT_EQ(out[2], second);
  EXPECT_EQ(KyrGMLiveOffsetUtilities::ExtractSonsRequiredParameters(nullptr, 29, out), 0x80004005L);
  out.RemoveAll();
  KyrGMLiveOffsetUtilities::ExtractRequiredParameters(refA_, 29, out);
  EXPECT_EQ(out.Size(), 0) << "nothing marked on the reference";
}

TEST_F(KyrGMLiveOffsetUtilitiesTest, SkinValuesAndThickness) {
  EXPECT_DOUBLE_EQ(KyrGMLiveOffsetUtilities::GetSkinOffsetValue(skin1_), 1.5);
  EXPECT_DOUBLE_EQ(KyrGMLiveOffsetUtilities::GetSkinOffsetThickness(skin1_, skin2_), 2.0);
  EXPECT_THROW(KyrGMLiveOffsetUtilities::GetSkinOffsetValue(nullptr), KyrError);
  EXPECT_THROW(KyrGMLiveOffsetUtilities::GetSkinOffsetValue(offset_), KyrError) << "no skin";
  EXPECT_THROW(KyrGMLiveOffsetUtilities::GetSkinOffsetThickness(skin1_, nullptr), KyrError);
  // A skin whose first son carries no reference attribute.
  KyrCellManifoldGroup* plain =
      Group({3}, nullptr, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  KyrCellManifoldGroup* bare =
      Parent({plain}, new KyrOffsetManifoldAttribute(3),
             KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  EXPECT_THROW(KyrGMLiveOffsetUtilities::GetSkinOffsetValue(bare), KyrError);
}

// The chamfer values of a face of skin 2 replicated on skin 1 (thickness 2).
TEST_F(KyrGMLiveOffsetUtilitiesTest, ChamferValuesReplicatedOnASkin) {
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset_);
  auto* face = dynamic_cast<KyrFace*>(Face(3));
  const double pi = 3.14159265358979323846;
  struct Row {
    KyrLiveTypeChamfer type;
    double left, right, expectedLeft, expectedRight;
  };
  const double d1d2Left = 2.0 + (std::tan(std::atan(3.0 / 2.0) * 0.5) - 1.0) * 2.0;
  const double d1d2Right = 3.0 + (std::tan(std::atan(2.0 / 3.0) * 0.5) - 1.0) * 2.0;
  for (const Row& row : {Row{KyrLiveTypeChamferd1a1, 2.0, pi / 2, 2.0, pi / 2},
                         Row{KyrLiveTypeChamferd1d2, 2.0, 3.0, d1d2Left, d1d2Right},
                         Row{KyrLiveTypeChamferda1, 2.0, 3.0, 2.0, 3.0},
                         Row{KyrLiveTypeChamfera1a2, 0.5, 0.7, 0.5, 0.7}}) {
    SCOPED_TRACE(row.type);
    EXPECT_NEAR(KyrGMLiveOffsetUtilities::ReplicateChamferLeftValue(&navigator, row.left, row.right,
                                                                    nullptr, face, 1, row.type),
                row.expectedLeft, 1e-12);
    EXPECT_NEAR(KyrGMLiveOffsetUtilities::ReplicateChamferRightValue(
                    &navigator, row.left, row.right, nullptr, face, 1, row.type),
                row.expectedRight, 1e-12);
  }
  EXPECT_THROW(KyrGMLiveOffsetUtilities::ReplicateChamferLeftValue(nullptr, 1, 1, nullptr, face, 1,
                                                                   KyrLiveTypeChamferd1d2),
               KyrError);
  EXPECT_THROW(KyrGMLiveOffsetUtilities::ReplicateChamferRightValue(
                   &navigator, 1, 1, nullptr, nullptr, 1, KyrLiveTypeChamferd1d2),
               KyrError);
}

// The shell operator's value needs both bodies and the infrastructure.
TEST_F(KyrGMLiveOffsetUtilitiesTest, ShellOperatorValue_RefusesMissingBodies) {
  KyrRawColldouble fine;
  fine.Append(2.0);
  fine.Append(5.0);
  EXPECT_THROW(KyrGMLiveOffsetUtilities::GetOffsetValueForShellOperator(offset_, fine, nullptr,
                                                                        nullptr, nullptr),
               KyrError);
}

TEST_F(KyrGMLiveOffsetUtilitiesTest, LateralCreatedFaces_AndTheReferenceLiveBody) {
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject none, created, informed;
  created.Append(Face(4));
  created.Append(Face(4));
  created.Append(Face(5));
  informed.Append(Face(3));
  const auto add = [&](int type, const KyrListPtrKyrIOrxObject& lasts, int number) {
    KyrOrxJournalInfo* info = number ? new KyrOrxJournalInfo(number) : nullptr;
    auto* item = new KyrOrxJournalItem(type, none, lasts, info);
    journal.InsertItem(item);
    item->RemoveReference();
    if (info) info->Release();
  };
  add(KyrOrxJournal::Creation, created, 0);
  add(KyrOrxJournal::Creation, informed, 1);
  add(KyrOrxJournal::Modification, informed, 0);
  KyrListPtrKyrFace lateral;
  lateral.Append(dynamic_cast<KyrFace*>(Face(0)));
  KyrGMLiveOffsetUtilities::GetLateralCreatedFaces(&journal, lateral);
  EXPECT_EQ(lateral, Faces({4, 5}));

  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset_);
  EXPECT_THROW(KyrGMLiveOffsetUtilities::SetReferenceLiveBody(&navigator, nullptr), KyrError);
  // The specification forgets its former reference, then links the live body: setting it
  // twice meets no owed member.
  ForgetOwedMembersMet();
  KyrGMLiveOffsetUtilities::SetReferenceLiveBody(&navigator, live_);
  KyrGMLiveOffsetUtilities::SetReferenceLiveBody(&navigator, live_);
  EXPECT_TRUE(NoOwedMemberMet());

  const int32_t tag = KyrGMLiveOffsetUtilities::GenerateDebugTag();
  EXPECT_EQ(KyrGMLiveOffsetUtilities::GenerateDebugTag(), tag + 1);
}

// A lateral face touches the offset and nothing else. The fixture's offset holds the bottom, top
// and back faces: no face around them touches them alone. An offset of every face but the front
// one has the front face as its lateral face, once.
TEST_F(KyrGMLiveOffsetUtilitiesTest, LateralFaces_TouchOnlyTheOffset) {
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset_);
  KyrListPtrKyrFace lateral;
  KyrGMLiveOffsetUtilities::GetLateralFaces(&navigator, lateral);
  EXPECT_EQ(lateral.Size(), 0);

  KyrCellManifoldGroup* around =
      Group({0, 2, 3, 4}, new KyrOffsetManifoldSpecificationAttribute(1),
            KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
  KyrCellManifoldOffsetNavigator wide(data_.get(), live_, around);
  lateral.Append(dynamic_cast<KyrFace*>(Face(2)));
  KyrGMLiveOffsetUtilities::GetLateralFaces(&wide, lateral);
  EXPECT_EQ(lateral, Faces({2})) << "appended when not there yet";
  lateral.RemoveAll();
  KyrGMLiveOffsetUtilities::GetLateralFaces(&wide, lateral);
  EXPECT_EQ(lateral, Faces({2}));

  KyrCellManifoldOffsetNavigator detached(data_.get(), nullptr, around);
  lateral.RemoveAll();
  KyrGMLiveOffsetUtilities::GetLateralFaces(&detached, lateral);
  KyrGMLiveOffsetUtilities::GetLateralFaces(nullptr, lateral);
  EXPECT_EQ(lateral.Size(), 0) << "without live body nothing happens";
}

// The offset group that holds the image of a cell manifold of a group: the top of the offset
// layer above the group of that layer holding the first image.
TEST_F(KyrGMLiveOffsetUtilitiesTest, ImageOffsetGroup_IsTheTopOfTheOffsetLayerAboveTheImage) {
  KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer();
  KyrCellManifoldGroup* leaf =
      Group({3}, new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, 1.0), layer);
  KyrCellManifoldGroup* skin = Parent({leaf}, new KyrOffsetManifoldAttribute(1), layer);
  KyrCellManifoldGroup* top = Parent({skin}, new KyrOffsetManifoldSpecificationAttribute(1), layer);
  KyrCellManifoldGroup* source =
      Group({1}, nullptr, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer());
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject before, after;
  before.Append(cms_[1]);
  after.Append(cms_[3]);
  KyrCellManifoldGroup* image = skin;
  KyrGMLiveOffsetUtilities::FindImageOffsetGroup(source, &journal, live_, image);
  EXPECT_EQ(image, nullptr) << "no image in the journal";
  journal.Report(KyrOrxJournal::Modification, before, after);
  KyrGMLiveOffsetUtilities::FindImageOffsetGroup(source, &journal, live_, image);
  EXPECT_EQ(image, top);
  // An image that no group of the offset layer holds gives none.
  KyrOrxJournalList elsewhere(configuration_);
  KyrListPtrKyrIOrxObject outside;
  outside.Append(cms_[4]);
  elsewhere.Report(KyrOrxJournal::Modification, before, outside);
  KyrGMLiveOffsetUtilities::FindImageOffsetGroup(source, &elsewhere, live_, image);
  EXPECT_EQ(image, nullptr);
  image = top;
  KyrGMLiveOffsetUtilities::FindImageOffsetGroup(source, &journal, nullptr, image);
  EXPECT_EQ(image, nullptr) << "reset first";
}

// The edge between the back face (skin 2, referring to the right face) and the right face
// (referring to nothing): its images are the edges that the images of the reference on the skin
// share with the right face.
TEST_F(KyrGMLiveOffsetUtilitiesTest, ImageEdgesOfAnEdge_OnEachSkin) {
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset_);
  const auto edge = [&](const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  };
  KyrEdge* between = edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1));
  struct Row {
    short skin;
    std::vector<KyrEdge*> expected;
  };
  const Row rows[] = {
      // Skin 1 holds the bottom and top faces: their edges on the right face.
      {1,
       {edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)),
        edge(KyrMathPoint(1, 0, 1), KyrMathPoint(1, 1, 1))}},
      // Skin 2 holds the back face itself: the edge.
      {2, {between}},
      {3, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.skin);
    KyrListPtrKyrEdge out;
    KyrGMLiveOffsetUtilities::GetImageEdgesFromEdge(&navigator, between, row.skin, out);
    ASSERT_EQ(out.Size(), static_cast<int>(row.expected.size()));
    for (KyrEdge* expected : row.expected) EXPECT_GT(out.Locate(expected), 0);
  }
  KyrListPtrKyrEdge out;
  EXPECT_THROW(KyrGMLiveOffsetUtilities::GetImageEdgesFromEdge(&navigator, nullptr, 1, out),
               KyrError);
  KyrCellManifoldOffsetNavigator detached(data_.get(), nullptr, offset_);
  EXPECT_THROW(KyrGMLiveOffsetUtilities::GetImageEdgesFromEdge(&detached, between, 1, out),
               KyrError);
}

// A chamfer of the back face (skin 2) edited on the reference side: the matching parameter of
// skin 1 takes the value replicated across the thickness (2), once.
TEST_F(KyrGMLiveOffsetUtilitiesTest, UpdateManifoldParameter_ReplicatesTheChamferValues) {
  KyrCellManifoldOffsetNavigator navigator(data_.get(), live_, offset_);
  KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
  ASSERT_NE(chamfer, nullptr);
  KyrListPtrKyrCellManifold cells = Cms({2}), left = Cms({3}), right = Cms({4});
  chamfer->Init(cells, left, right, KyrLiveTypeChamferd1d2, 2.0, 3.0);
  const double d1d2Left = 2.0 + (std::tan(std::atan(3.0 / 2.0) * 0.5) - 1.0) * 2.0;
  const double d1d2Right = 3.0 + (std::tan(std::atan(2.0 / 3.0) * 0.5) - 1.0) * 2.0;
  struct Row {
    int key;
    double expected;
  };
  KyrListPtrKyrManifoldParameter none;
  for (const Row& row : {Row{7, d1d2Left}, Row{8, d1d2Right}, Row{10, d1d2Right}}) {
    SCOPED_TRACE(row.key);
    KyrManifoldValue reference(chamfer, row.key, 2.0, 1, true, true);
    KyrManifoldValue target(chamfer, row.key, 0.0, 1, true, true);
    EXPECT_TRUE(KyrGMLiveOffsetUtilities::UpdateManifoldParameter(&navigator, 1, &reference,
                                                                  &target, none));
    EXPECT_NEAR(target.GetValue(), row.expected, 1e-12);
    EXPECT_TRUE(target.GetHasChanged());
    EXPECT_FALSE(
        KyrGMLiveOffsetUtilities::UpdateManifoldParameter(&navigator, 1, &reference, &target, none))
        << "already there and marked changed";
  }
  // The reference of a chamfer parameter must be declared on a chamfer.
  KyrManifoldValue onOffset(offset_, 7, 2.0, 1, true, true);
  KyrManifoldValue target(offset_, 7, 0.0, 1, true, true);
  EXPECT_THROW(
      KyrGMLiveOffsetUtilities::UpdateManifoldParameter(&navigator, 1, &onOffset, &target, none),
      KyrError);
}

}  // namespace
