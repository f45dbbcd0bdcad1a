// The pattern navigator's view of what lies around a pattern on a box's live body: the cell
// manifolds next to the pattern's faces, and the thread groups that hold the images of a
// reference group instance by instance.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "KyrCellManifoldPatternNavigator.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"

namespace {

using Spec = KyrPatternManifoldSpecificationAttribute;

class KyrCellManifoldPatternNeighbourhoodTest : public KyrFeatureNavigatorFixture {
 protected:
  // A pattern of three instances of the reference cell manifold 0: instance k holds a reference
  // group over the cell manifold k. `instanceGroups` receives the reference groups.
  KyrCellManifoldGroup* Pattern(std::vector<KyrCellManifoldGroup*>& instanceGroups) {
    KyrCellManifold* reference = cms_[0];
    KyrListPtrKyrCellManifoldGroup instances;
    for (short number = 0; number < 3; ++number) {
      KyrCellManifoldGroup* held =
          Group({number}, new KyrPatternReferenceManifoldAttribute(reference),
                KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
      instanceGroups.push_back(held);
      KyrListPtrKyrCellManifoldGroup one;
      one.Append(held);
      instances.Append(Parent(one, new KyrPatternManifoldAttribute(number)));
    }
    KyrListPtrKyrIOrxObject links;
    links.Append(reference);
    auto* spec = new Spec(3, KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), nullptr,
                          nullptr, nullptr, nullptr, links, 0);
    return Parent(instances, spec);
  }
  KyrCellManifoldGroup* Thread(std::initializer_list<int> indices) {
    return Group(indices, nullptr, KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer());
  }
  std::set<KyrCellManifold*> AsSet(const KyrListPtrKyrCellManifold& list) {
    std::set<KyrCellManifold*> out;
    for (KyrCellManifold* manifold : list) out.insert(manifold);
    return out;
  }
};

// The pattern covers faces 0, 1 (cell manifold 0), 2 (1) and 3 (2) of the box: the supports are
// the cell manifolds of the two faces left, each once, and never the pattern's own.
TEST_F(KyrCellManifoldPatternNeighbourhoodTest, Supports_AreTheNeighbourFacesLessThePattern) {
  std::vector<KyrCellManifoldGroup*> held;
  KyrCellManifoldGroup* pattern = Pattern(held);
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  ForgetOwedMembersMet();
  KyrListPtrKyrCellManifold supports;
  EXPECT_EQ(navigator.GetSupportCellManifolds(supports), 0);
  EXPECT_EQ(supports.Size(), 2) << "each support once";
  EXPECT_EQ(AsSet(supports), (std::set<KyrCellManifold*>{cms_[3], cms_[4]}));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Per instance, the one thread group holding the images of the group's cell manifolds: an
// instance whose image is in no thread group gives nothing; a group without cell manifolds gives
// a null entry per instance; the list is appended to.
TEST_F(KyrCellManifoldPatternNeighbourhoodTest, GroupImages_TheOneThreadGroupPerInstance) {
  std::vector<KyrCellManifoldGroup*> held;
  KyrCellManifoldGroup* pattern = Pattern(held);
  KyrCellManifoldGroup* first = Thread({0});
  KyrCellManifoldGroup* third = Thread({2, 3});
  KyrCellManifoldPatternNavigator navigator(KyrTopData(configuration_), live_, pattern);
  ForgetOwedMembersMet();

  KyrListPtrKyrCellManifoldGroup images;
  images.Append(pattern);
  EXPECT_EQ(navigator.GetReferenceCellManifoldGroupImages(held[0], images), 0);
  ASSERT_EQ(images.Size(), 3) << "kept entry, instance 0, instance 2 (cell manifold 1 in none)";
  EXPECT_EQ(images[1], pattern);
  EXPECT_EQ(images[2], first);
  EXPECT_EQ(images[3], third);

  // Once the image on instance 1 has a thread group, that instance answers too.
  KyrCellManifoldGroup* second = Thread({1});
  images.RemoveAll();
  EXPECT_EQ(navigator.GetReferenceCellManifoldGroupImages(held[0], images), 0);
  ASSERT_EQ(images.Size(), 3);
  EXPECT_EQ(images[1], first);
  EXPECT_EQ(images[2], second);
  EXPECT_EQ(images[3], third);

  KyrListPtrKyrCellManifoldGroup nulls;
  EXPECT_EQ(navigator.GetReferenceCellManifoldGroupImages(pattern, nulls), 0)
      << "the pattern group holds no cell manifold of its own but its tree does";
  KyrListPtrKyrCellManifold none;
  KyrListPtrKyrCellManifoldGroup noSons;
  KyrCellManifoldGroup* bare = live_->CreateCellManifoldGroup(
      none, noSons, KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer());
  if (bare) {
    nulls.RemoveAll();
    EXPECT_EQ(navigator.GetReferenceCellManifoldGroupImages(bare, nulls), 0);
    ASSERT_EQ(nulls.Size(), 3);
    for (KyrCellManifoldGroup* entry : nulls) EXPECT_EQ(entry, nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_THROW(navigator.GetReferenceCellManifoldGroupImages(nullptr, images), KyrTopOpInError);
}

}  // namespace
