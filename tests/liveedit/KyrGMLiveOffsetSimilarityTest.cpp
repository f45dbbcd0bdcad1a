// Similarity of two features across the skins of an offset: fillets, chamfers and drafts must
// agree on their kinds before their faces are compared skin to skin. The offset has two skins,
// each of one reference group over the same reference: cell manifold 1 on skin 1 and cell
// manifold 2 on skin 2 are images of each other.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrDraftManifold.h"
#include "KyrError.h"
#include "KyrGMLiveOffsetUtilities.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrTopData.h"

namespace {

// Builds a live offset of two skins and asks KyrGMLiveOffsetUtilities whether pairs of fillets,
// chamfers, drafts and plain lists of cell manifolds match across it. SetUp makes the groups
// first, then the topological data, then the navigator that the tests pass to each comparison
// along with a skin number. Fillet, Chamfer and Draft make a feature on a numbered face between
// fixed neighbours 3 and 4, so that two features of one sort differ in nothing but their face and
// their kind. One test runs a table of feature pairs, one compares bare lists, and the last passes
// bad arguments.
class OffsetSimilarity : public KyrFeatureNavigatorFixture {
 protected:
  void SetUp() override {
    KyrFeatureNavigatorFixture::SetUp();
    KyrCellManifoldGroupLayer* layer =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    // Both reference groups name cell manifold 4 and differ in the sign of their last argument,
    // 1.0 against -1.0. Cell manifold 3 is in neither group, so it has no image on a skin; later
    // cases rely on that.
    KyrCellManifoldGroup* first =
        Group({1}, new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, 1.0), layer);
    KyrCellManifoldGroup* second =
        Group({2}, new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, -1.0), layer);
    KyrCellManifoldGroup* skin1 = Parent({first}, new KyrOffsetManifoldAttribute(1), layer);
    KyrCellManifoldGroup* skin2 = Parent({second}, new KyrOffsetManifoldAttribute(2), layer);
    // The tree is built from the leaves up, since Parent takes groups that exist already:
    // references, then skins, then the offset.
    offset_ = Parent({skin1, skin2}, new KyrOffsetManifoldSpecificationAttribute(2),
                     KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer());
    // A fatal failure here leaves SetUp before the navigator is made and skips the test body, but
    // TearDown still runs; the null initial values of the members make its deletes do nothing.
    ASSERT_NE(offset_, nullptr);
    data_ = new KyrTopData(configuration_);
    navigator_ = new KyrCellManifoldOffsetNavigator(data_, live_, offset_);
  }
  void TearDown() override {
    // Reverse order of creation: the navigator was given the data, and both were built on the
    // fixture's configuration and live body, so they go before the base TearDown.
    delete navigator_;
    delete data_;
    KyrFeatureNavigatorFixture::TearDown();
  }

 public:
  // Public because the table's lambdas call it through an OffsetSimilarity reference, and a test
  // class derived from the fixture may not reach protected members that way. The navigator stays
  // protected, which is why it is passed to the lambdas as an argument of its own.
  KyrDeclarativeManifold* Fillet(int face, KyrFilletType type, KyrFilletRadiusType radius) {
    KyrBoneFillet* fillet = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold cells = Cms({face});
    KyrListPtrKyrCellManifold contexts[2] = {Cms({3}), Cms({4})};
    fillet->Init(cells, contexts, 1.0);
    // Init gives every fillet the radius 1.0; the radius type and the fillet kind are set
    // afterwards, so they alone tell apart two fillets on matching faces.
    fillet->SetRadiusType(radius);
    dynamic_cast<KyrBoneFilletOrx*>(fillet->GetImpl())->SetFilletType(type);
    return fillet;
  }
  KyrDeclarativeManifold* Chamfer(int face, KyrLiveTypeChamfer type) {
    KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
    KyrListPtrKyrCellManifold cells = Cms({face}), left = Cms({3}), right = Cms({4});
    // The kind goes in through Init here, and the two values stay 1.0 and 2.0 whatever it is.
    chamfer->Init(cells, left, right, type, 1.0, 2.0);
    return chamfer;
  }
  KyrDeclarativeManifold* Draft(int face, int type) {
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    const double direction[3] = {0, 0, 1};
    // Only the face and the type vary between drafts; the direction is z for each of them.
    draft->SetDraftData(Cms({face}), Cms({3}), Cms({4}), type, 0, direction, 0.1, 0);
    return draft;
  }

 protected:
  KyrCellManifoldGroup* offset_ = nullptr;
  KyrTopData* data_ = nullptr;
  KyrCellManifoldOffsetNavigator* navigator_ = nullptr;
};

// Features whose kinds differ are not similar, whatever their faces; features of one kind are
// similar when the images of the first one's cell manifolds on skin 2 are the second one's.
struct SimilarityRow {
  const char* name;
  // The features are made when the row runs, not when the table is built, and they stay on the one
  // live body for the rows after it.
  std::function<bool(OffsetSimilarity&, KyrCellManifoldOffsetNavigator*)> compare;
  bool similar;
};

TEST_F(OffsetSimilarity, KindsDecideBeforeTheFaces) {
  using U = KyrGMLiveOffsetUtilities;
  const SimilarityRow rows[] = {
      {"fillets of two kinds",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         // The empty braces give radius type zero to both fillets, and face 2 is the image of face
         // 1, so the fillet kind is the only difference left.
         return U::AreSimilarBoneFillets(n, 2, t.Fillet(1, KyrFilletTypeBitangent, {}),
                                         t.Fillet(2, KyrFilletTypeTritangent, {}));
       },
       false},
      {"fillets of two kinds of value",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         // The reverse case: one fillet kind and matching faces, with radius types 0 and 1. The
         // radius type is enough to refuse.
         return U::AreSimilarBoneFillets(
             n, 2, t.Fillet(1, KyrFilletTypeBitangent, static_cast<KyrFilletRadiusType>(0)),
             t.Fillet(2, KyrFilletTypeBitangent, static_cast<KyrFilletRadiusType>(1)));
       },
       false},
      {"fillets alike",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         return U::AreSimilarBoneFillets(n, 2, t.Fillet(1, KyrFilletTypeBitangent, {}),
                                         t.Fillet(2, KyrFilletTypeBitangent, {}));
       },
       true},
      {"chamfers of two kinds",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         return U::AreSimilarBoneChamfers(n, 2, t.Chamfer(1, KyrLiveTypeChamferd1d2),
                                          t.Chamfer(2, KyrLiveTypeChamferd1a1));
       },
       false},
      {"chamfers alike",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         return U::AreSimilarBoneChamfers(n, 2, t.Chamfer(1, KyrLiveTypeChamferd1a1),
                                          t.Chamfer(2, KyrLiveTypeChamferd1a1));
       },
       true},
      {"drafts of two kinds",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         // Types 0 and 1 differ on matching faces; the row after this one uses type 2 twice and
         // expects a match.
         return U::AreSimilarDraftManifolds(n, 2, t.Draft(1, 0), t.Draft(2, 1));
       },
       false},
      {"drafts alike",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         return U::AreSimilarDraftManifolds(n, 2, t.Draft(1, 2), t.Draft(2, 2));
       },
       true},
      {"fillets alike on faces that are no images of each other",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         // The kinds agree, so the faces decide: the image of 1 on skin 2 is 2, not 3.
         return U::AreSimilarBoneFillets(n, 2, t.Fillet(1, KyrFilletTypeBitangent, {}),
                                         t.Fillet(3, KyrFilletTypeBitangent, {}));
       },
       false},
      {"chamfers alike, compared on the skin they lie on",
       [](OffsetSimilarity& t, KyrCellManifoldOffsetNavigator* n) {
         // The same pair as in the row of chamfers alike, with skin 1 asked for instead of 2. Cell
         // manifold 2 is not the image of 1 on skin 1, so the skin number alone turns the answer.
         return U::AreSimilarBoneChamfers(n, 1, t.Chamfer(1, KyrLiveTypeChamferd1a1),
                                          t.Chamfer(2, KyrLiveTypeChamferd1a1));
       },
       false},
  };
  for (const SimilarityRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.compare(*this, navigator_), row.similar);
  }
}

// The images on a skin of every cell manifold of the first list, without repeats, against the
// second list in any order.
TEST_F(OffsetSimilarity, CellManifoldLists_ComparedThroughTheirImagesOnTheSkin) {
  using U = KyrGMLiveOffsetUtilities;
  // Both entries of the first list lead to 2 and count once, so lists of two and one entries still
  // match.
  EXPECT_TRUE(U::AreSimilarCellManifoldLists(navigator_, 2, Cms({1, 1}), Cms({2})));
  // The comparison works from either skin: 2 leads back to 1 when skin 1 is asked for.
  EXPECT_TRUE(U::AreSimilarCellManifoldLists(navigator_, 1, Cms({2}), Cms({1})));
  // The images must cover the whole second list: they give 2, and the 3 left over refuses the
  // match.
  EXPECT_FALSE(U::AreSimilarCellManifoldLists(navigator_, 2, Cms({1}), Cms({2, 3})));
  EXPECT_FALSE(U::AreSimilarCellManifoldLists(navigator_, 2, Cms({3}), Cms({2})))
      << "no reference, no image";
  EXPECT_TRUE(U::AreSimilarCellManifoldLists(navigator_, 2, Cms({}), Cms({})));
  KyrListPtrKyrCellManifold withNull;
  withNull.Append(nullptr);
  // A null entry raises an error; it is not skipped or treated as a cell manifold without an
  // image.
  EXPECT_THROW(U::AreSimilarCellManifoldLists(navigator_, 2, withNull, Cms({2})), KyrError);
  EXPECT_THROW(U::AreSimilarCellManifoldLists(nullptr, 2, Cms({1}), Cms({2})), KyrError);
}

TEST_F(OffsetSimilarity, MissingOrMismatchedArguments_RaiseTheInternalDataError) {
  using U = KyrGMLiveOffsetUtilities;
  // Valid features, so that each call below has a single bad argument: a null navigator, a null
  // feature or a feature of another sort.
  KyrDeclarativeManifold* fillet = Fillet(1, KyrFilletTypeBitangent, {});
  KyrDeclarativeManifold* chamfer = Chamfer(2, KyrLiveTypeChamferd1d2);
  KyrDeclarativeManifold* draft = Draft(4, 0);
  EXPECT_THROW(U::AreSimilarBoneFillets(nullptr, 1, fillet, fillet), KyrError);
  EXPECT_THROW(U::AreSimilarBoneFillets(navigator_, 1, fillet, nullptr), KyrError);
  // The parameters accept any declarative manifold, so a chamfer passed as a fillet compiles and
  // has to be refused at run time.
  EXPECT_THROW(U::AreSimilarBoneFillets(navigator_, 1, fillet, chamfer), KyrError);
  EXPECT_THROW(U::AreSimilarBoneChamfers(navigator_, 1, nullptr, chamfer), KyrError);
  EXPECT_THROW(U::AreSimilarBoneChamfers(navigator_, 1, chamfer, draft), KyrError);
  EXPECT_THROW(U::AreSimilarDraftManifolds(nullptr, 1, draft, draft), KyrError);
  EXPECT_THROW(U::AreSimilarDraftManifolds(navigator_, 1, draft, fillet), KyrError);
}

}  // namespace
