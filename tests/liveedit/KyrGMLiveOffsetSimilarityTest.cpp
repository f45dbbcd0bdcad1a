// Similarity of two features across the skins of an offset: fillets, chamfers and drafts must
// agree on their kinds before their faces are compared skin to skin.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../features/KyrFeatureNavigatorTestSupport.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrDraftManifold.h"
#include "KyrError.h"
#include "KyrGMLiveOffsetUtilities.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrTopData.h"

namespace {

constexpr const char* kSkinImagesStop =
    "KyrGMLiveOffsetUtilities::AreSimilarCellManifoldLists (the images on a skin, "
    "KyrCellManifoldOffsetNavigator::GetSkinCellManifoldImages)";

class OffsetSimilarity : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    KyrCellManifoldGroupLayer* layer =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    KyrCellManifoldGroup* skin = Group({2}, new KyrOffsetManifoldAttribute(1), layer);
    KyrListPtrKyrCellManifoldGroup sons;
    sons.Append(skin);
    KyrListPtrKyrCellManifold none;
    offset_ = live_->CreateCellManifoldGroup(
        none, sons, KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer());
    ASSERT_NE(offset_, nullptr);
    auto* attribute = new KyrOffsetManifoldSpecificationAttribute(1);
    offset_->SetManifoldAttribute(attribute);
    attribute->Release();
    data_ = new KyrTopData(configuration_);
    navigator_ = new KyrCellManifoldOffsetNavigator(data_, live_, offset_);
  }
  void TearDown() override {
    delete navigator_;
    delete data_;
    KyrFeatureNavigatorFixture::TearDown();
  }

 public:
  KyrDeclarativeManifold* Fillet(int face, KyrFilletType type, KyrFilletRadiusType radius) {
    KyrBoneFillet* fillet = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold cells = Cms({face});
    KyrListPtrKyrCellManifold contexts[2] = {Cms({3}), Cms({4})};
    fillet->Init(cells, contexts, 1.0);
    fillet->SetRadiusType(radius);
    dynamic_cast<KyrBoneFilletOrx*>(fillet->GetImpl())->SetFilletType(type);
    return fillet;
  }
  KyrDeclarativeManifold* Chamfer(int face, KyrLiveTypeChamfer type) {
    KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
    KyrListPtrKyrCellManifold cells = Cms({face}), left = Cms({3}), right = Cms({4});
    chamfer->Init(cells, left, right, type, 1.0, 2.0);
    return chamfer;
  }
  KyrDeclarativeManifold* Draft(int face, int type) {
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    const double direction[3] = {0, 0, 1};
    draft->SetDraftData(Cms({face}), Cms({3}), Cms({4}), type, 0, direction, 0.1, 0);
    return draft;
  }

 protected:
  KyrCellManifoldGroup* offset_ = nullptr;
  KyrTopData* data_ = nullptr;
  KyrCellManifoldOffsetNavigator* navigator_ = nullptr;
};

// Features whose kinds differ are not similar, whatever their faces; features of one kind go on
// to the comparison of their faces on the skin, which needs the skin images of the navigator.
struct SimilarityRow {
  const char* name;
  std::function<bool(OffsetSimilarity&, KyrCellManifoldOffsetNavigator*)> compare;
  bool kindsAgree;
};

TEST_F(OffsetSimilarity, KindsDecideBeforeTheFaces) {
  using U = KyrGMLiveOffsetUtilities;
  const SimilarityRow rows[] = {
      {"fillets of two kinds",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         return U::AreSimilarBoneFillets(n, 1, t.Fillet(1, KyrFilletTypeBitangent, {}),
                                         t.Fillet(2, KyrFilletTypeTritangent, {}));
       },
       false},
      {"fillets of two kinds of value",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         return U::AreSimilarBoneFillets(
             n, 1, t.Fillet(1, KyrFilletTypeBitangent, static_cast<KyrFilletRadiusType>(0)),
             t.Fillet(2, KyrFilletTypeBitangent, static_cast<KyrFilletRadiusType>(1)));
       },
       false},
      {"fillets alike",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         return U::AreSimilarBoneFillets(n, 1, t.Fillet(1, KyrFilletTypeBitangent, {}),
                                         t.Fillet(2, KyrFilletTypeBitangent, {}));
       },
       true},
      {"chamfers of two kinds",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         return U::AreSimilarBoneChamfers(n, 1, t.Chamfer(1, KyrLiveTypeChamferd1d2),
                                          t.Chamfer(2, KyrLiveTypeChamferd1a1));
       },
       false},
      {"chamfers alike",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         return U::AreSimilarBoneChamfers(n, 1, t.Chamfer(1, KyrLiveTypeChamferd1a1),
                                          t.Chamfer(2, KyrLiveTypeChamferd1a1));
       },
       true},
      {"drafts of two kinds",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         return U::AreSimilarDraftManifolds(n, 1, t.Draft(1, 0), t.Draft(2, 1));
       },
       false},
      {"drafts alike",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         return U::AreSimilarDraftManifolds(n, 1, t.Draft(1, 2), t.Draft(2, 2));
       },
       true},
  };
  for (const SimilarityRow& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.kindsAgree) {
      EXPECT_EQ(OwedMemberMetBy([&] { row.compare(*this, navigator_); }), kSkinImagesStop);
    } else {
      ForgetOwedMembersMet();
      EXPECT_FALSE(row.compare(*this, navigator_));
      EXPECT_TRUE(NoOwedMemberMet());
    }
  }
  ForgetOwedMembersMet();
}

TEST_F(OffsetSimilarity, MissingOrMismatchedArguments_RaiseTheInternalDataError) {
  using U = KyrGMLiveOffsetUtilities;
  KyrDeclarativeManifold* fillet = Fillet(1, KyrFilletTypeBitangent, {});
  KyrDeclarativeManifold* chamfer = Chamfer(2, KyrLiveTypeChamferd1d2);
  KyrDeclarativeManifold* draft = Draft(4, 0);
  EXPECT_THROW(U::AreSimilarBoneFillets(nullptr, 1, fillet, fillet), KyrError);
  EXPECT_THROW(U::AreSimilarBoneFillets(navigator_, 1, fillet, nullptr), KyrError);
  EXPECT_THROW(U::AreSimilarBoneFillets(navigator_, 1, fillet, chamfer), KyrError);
  EXPECT_THROW(U::AreSimilarBoneChamfers(navigator_, 1, nullptr, chamfer), KyrError);
  EXPECT_THROW(U::AreSimilarBoneChamfers(navigator_, 1, chamfer, draft), KyrError);
  EXPECT_THROW(U::AreSimilarDraftManifolds(nullptr, 1, draft, draft), KyrError);
  EXPECT_THROW(U::AreSimilarDraftManifolds(navigator_, 1, draft, fillet), KyrError);
}

}  // namespace
