// The values an image of a bone fillet or a button takes when no live operation edits it (no
// agent, so no input data): kept over the same supports, measured again on other faces, or no
// image at all. The live body of a box stands for the output body; its flat faces are no fillet.

#include <gtest/gtest.h>

#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrButtonManifold.h"
#include "KyrButtonManifoldOrx.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCellManifoldOrx.h"
#include "KyrOrxnull.h"

namespace {
using namespace kyr_canonical_test;

class KyrContextualImageValuesTest : public LiveCubeTest {
 protected:
  static KyrBoneFilletOrx* Impl(KyrBoneFillet* bone) {
    return dynamic_cast<KyrBoneFilletOrx*>(bone->GetImpl());
  }
};

TEST_F(KyrContextualImageValuesTest, BoneFillet_KeepsItsValuesOverTheSameSupports) {
  KyrBoneFillet* bone = Bone(2.5, {cms_[0]}, {cms_[1]}, {cms_[2]});
  KyrBoneFilletOrx* antecedent = Impl(bone);
  antecedent->SetSectionType(static_cast<KyrFilletSectionType>(1));
  antecedent->SetShapeParameter(0.7);
  antecedent->SetRadiusType(static_cast<KyrFilletRadiusType>(1));
  const int before = live_->GetNbDeclarativeManifolds();
  KyrListPtrKyrCellManifold images = List({Again(0)}), contexts = List({cms_[1], cms_[2]});
  KyrListPtrKyrFace faces;
  KyrDeclarativeManifold* made = antecedent->CreateContextualImage(
      live_, images, Sides({0, 1}), contexts, nullptr, faces);
  ASSERT_NE(made, nullptr);
  auto* image = dynamic_cast<KyrBoneFilletOrx*>(made->GetImpl());
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image, antecedent);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), before + 1);
  EXPECT_EQ(image->GetRadius(), 2.5) << "the radius over the same supports";
  EXPECT_EQ(static_cast<int>(image->GetSectionType()), 1);
  EXPECT_EQ(static_cast<int>(image->GetRadiusType()), 1);
  EXPECT_EQ(image->GetShapeParameter(), 0.7);
  EXPECT_EQ(image->GetFilletType(), antecedent->GetFilletType());
  KyrListPtrKyrCellManifold side[2];
  image->GetContexts(side);
  ASSERT_EQ(side[0].Size(), 1);
  ASSERT_EQ(side[1].Size(), 1);
  EXPECT_EQ(side[0][1], cms_[1]);
  EXPECT_EQ(side[1][1], cms_[2]);
  EXPECT_TRUE(image->IsUpToDate());

  // An antecedent that is not up to date hands its status on.
  antecedent->SetUpdateStatus(-3);
  KyrListPtrKyrCellManifold again = List({Again(0)});
  made = antecedent->CreateContextualImage(live_, again, Sides({0, 1}), contexts, nullptr, faces);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(dynamic_cast<KyrBoneFilletOrx*>(made->GetImpl())->GetUpdateStatus(), -3);
}

TEST_F(KyrContextualImageValuesTest, BoneFillet_WithoutFilletFacesGivesNoImage) {
  KyrBoneFillet* bone = Bone(2.5, {cms_[0]}, {cms_[1]}, {cms_[2]});
  const int before = live_->GetNbDeclarativeManifolds();
  // Faces on other surfaces, none of them a fillet: nothing to measure a radius on.
  KyrListPtrKyrCellManifold images = List({cms_[3]}), contexts = List({cms_[1], cms_[2]});
  KyrListPtrKyrFace faces;
  EXPECT_EQ(Impl(bone)->CreateContextualImage(live_, images, Sides({0, 1}), contexts, nullptr,
                                              faces),
            nullptr);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), before) << "the dropped image left the body";
}

TEST_F(KyrContextualImageValuesTest, Button_OnOtherCellsWithoutEditingDataGivesNoImage) {
  KyrButtonManifold* button = live_->CreateButtonManifold();
  ASSERT_NE(button, nullptr);
  KyrListPtrKyrCellManifold rep = List({cms_[0]}), ctx = List({cms_[1]});
  button->Init(rep, ctx, KyrMathPoint(0, 0, 5), 5.0, 0, 1, KyrMathPoint(0, 0, 2), 4.0,
               KyrMathPlane(KyrMathPoint(0, 0, 2), KyrMathDirection(0, 0, 1)));
  const int before = live_->GetNbDeclarativeManifolds();
  KyrListPtrKyrCellManifold images = List({cms_[3]}), contexts = List({cms_[1]});
  KyrListPtrKyrFace faces;
  auto* impl = dynamic_cast<KyrButtonManifoldOrx*>(button->GetImpl());
  EXPECT_EQ(impl->CreateContextualImage(live_, images, Sides({0}), contexts, nullptr, faces),
            nullptr);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), before) << "no image was made";
}
}  // namespace
