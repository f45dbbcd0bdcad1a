// The lookups of pattern groups over a box's live body: the pattern of a cell manifold or a
// face, the network groups of a list of groups, the kinds of sub-groups, the images of a
// pattern through a journal, and the reference groups of a pattern.

#include <gtest/gtest.h>

#include <initializer_list>

#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrDRepNavigator.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrMathTransformation.h"
#include "KyrOrxJournalList.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrTopData.h"

namespace {
using Spec = KyrPatternManifoldSpecificationAttribute;
using Utilities = KyrGMLivePatternUtilities;

// The fixture builds patterns on the body as a tree of three levels: a group holding one cell
// manifold with a reference attribute, an instance group around it with its number, and the
// pattern group above with the specification. The tests call the lookups on this tree and compare
// the answers with the group pointers that the builder returned.
class KyrGMLivePatternLookupTest : public KyrFeatureNavigatorFixture {
 protected:
  // A pattern of one instance per cell manifold of `images`, each holding a reference group on
  // it standing for the first; the instance groups into `instances`.
  KyrCellManifoldGroup* Pattern(std::initializer_list<int> images,
                                KyrListPtrKyrCellManifoldGroup* instances = nullptr) {
    KyrCellManifoldGroupLayer* layer = Layer();
    // The list must not be empty, since its first entry is read here. That cell manifold becomes
    // the reference of every instance, its own included: for {3, 4} both held groups refer to cell
    // manifold 3.
    KyrCellManifold* reference = cms_[static_cast<size_t>(*images.begin())];
    KyrListPtrKyrCellManifoldGroup made;
    short number = 0;
    for (int image : images) {
      KyrCellManifoldGroup* held =
          Group({image}, new KyrPatternReferenceManifoldAttribute(reference), layer);
      // Numbers follow the order of the list from 0, so {1, 2} gives instance 0 on cell manifold 1
      // and instance 1 on cell manifold 2.
      KyrCellManifoldGroup* instance =
          Parent({held}, new KyrPatternManifoldAttribute(number++), layer);
      made.Append(instance);
    }
    // The count is the size of the list, so it agrees with the number of instance groups made
    // above.
    auto* spec = new Spec(static_cast<short>(images.size()),
                          KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), 0);
    KyrListPtrKyrIOrxObject links;
    links.Append(reference);
    spec->AddLinks(links);
    // The pattern group gets no cell manifold of its own; it reaches them only through its
    // instance groups.
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* pattern = live_->CreateCellManifoldGroup(none, made, layer);
    pattern->SetManifoldAttribute(spec);
    // The local reference is given up only once the attribute is set on the group.
    spec->Release();
    if (instances) *instances = made;
    return pattern;
  }
  static KyrCellManifoldGroupLayer* Layer() {
    return KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  }
};

TEST_F(KyrGMLivePatternLookupTest, PatternGroups_OfCellManifoldsAndFaces) {
  KyrListPtrKyrCellManifoldGroup instances;
  KyrCellManifoldGroup* first = Pattern({1, 2}, &instances);
  KyrCellManifoldGroup* second = Pattern({3, 4});
  KyrCellManifoldGroup* found = nullptr;
  Utilities::GetPatternGroup(cms_[2], live_, found);
  EXPECT_EQ(found, first);
  // The result still holds the group from the call before, so a caller that must detect a miss has
  // to clear it first.
  Utilities::GetPatternGroup(cms_[0], live_, found);
  EXPECT_EQ(found, first) << "outside every pattern: unchanged";
  EXPECT_ANY_THROW(Utilities::GetPatternGroup(nullptr, live_, found));
  KyrListPtrKyrCellManifoldGroup groups;
  // Cell manifold 4 leads to the second pattern, 2 and 1 both to the first, and 0 to none, hence
  // two entries. The order of the entries is not checked.
  Utilities::GetPatternGroupList(Cms({4, 2, 1, 0}), live_, groups);
  ASSERT_EQ(groups.Size(), 2) << "each pattern once";
  EXPECT_NE(groups.Locate(first), 0);
  EXPECT_NE(groups.Locate(second), 0);
  // One face in a pattern is enough: face 0 is in none, so the answer comes from face 5.
  EXPECT_TRUE(Utilities::AtLeastOneFaceBelongToPattern(live_, Faces({0, 5})));
  EXPECT_FALSE(Utilities::AtLeastOneFaceBelongToPattern(live_, Faces({0, 1})))
      << "faces 0 and 1 are cell manifold 0, in no pattern";
  KyrDRepNavigator drep(KyrTopData(configuration_), live_);
  EXPECT_EQ(Utilities::GetNumberOfPattern(&drep), 2);

  // The reference groups of a pattern: its leaf groups with a reference attribute.
  KyrListPtrKyrCellManifoldGroup references;
  // Each of the two instances holds one such group, which gives two; the return value 0 means
  // success.
  EXPECT_EQ(Utilities::GetReferenceGroupes(first, references), 0);
  EXPECT_EQ(references.Size(), 2);
  EXPECT_ANY_THROW(Utilities::GetReferenceGroupes(nullptr, references));

  // Network groups: a pattern group listed after one of its sub-groups is kept; a sub-group is
  // left out.
  KyrListPtrKyrCellManifoldGroup list, networks;
  // The instance comes before its parent on purpose: a lookup that dropped only the sub-groups of
  // patterns already met would keep it and give three groups.
  list.Append(instances[1]);
  list.Append(first);
  list.Append(second);
  EXPECT_EQ(Utilities::GetNetworkGroups(list, networks), 0);
  EXPECT_EQ(networks.Size(), 2);
  KyrListPtrKyrCellManifoldGroup sons;
  // The list is read from index 1, so the first son is the instance's held group, the one with the
  // reference attribute.
  instances[1]->GetSons(sons);
  struct Row {
    const char* what;
    KyrListPtrKyrCellManifoldGroup groups;
    bool pattern, reference, mixed;
  } rows[] = {
      {"instance then reference", [&] {
         KyrListPtrKyrCellManifoldGroup l;
         l.Append(instances[1]);
         l.Append(sons[1]);
         return l;
       }(), true, true, true},
      {"reference alone", [&] {
         KyrListPtrKyrCellManifoldGroup l;
         l.Append(sons[1]);
         return l;
       }(), false, true, false},
      {"a pattern group first: the scan ends", [&] {
         // The reference group after the pattern group is not counted, although the same group
         // alone sets the reference flag in the row above.
         KyrListPtrKyrCellManifoldGroup l;
         l.Append(first);
         l.Append(sons[1]);
         return l;
       }(), false, false, false},
  };
  for (const Row& row : rows) {
    // All three start true, so an expected false proves that the call wrote the flag.
    bool pattern = true, reference = true, mixed = true;
    Utilities::GetPatternCMGListType(row.groups, pattern, reference, mixed);
    EXPECT_EQ(pattern, row.pattern) << row.what;
    EXPECT_EQ(reference, row.reference) << row.what;
    EXPECT_EQ(mixed, row.mixed) << row.what;
  }
}

TEST_F(KyrGMLivePatternLookupTest, Images_ThePatternThatHoldsTheImages) {
  KyrCellManifoldGroup* first = Pattern({1, 2});
  KyrCellManifoldGroup* second = Pattern({3, 4});
  // The operation took cell manifold 1 onto 3, 2 onto 0.
  KyrOrxJournalList journal;
  for (auto [from, to] : {std::pair<int, int>{1, 3}, {2, 0}}) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(cms_[static_cast<size_t>(from)]);
    lasts.Append(cms_[static_cast<size_t>(to)]);
    journal.Report(23, firsts, lasts);
  }
  KyrListPtrKyrCellManifoldGroup images;
  // Cell manifold 1 goes to 3, which is in the second pattern, and 2 goes to 0, which is in none,
  // so one group remains.
  EXPECT_EQ(Utilities::FindImagePatternGroup(first, &journal, live_, images), 0);
  ASSERT_EQ(images.Size(), 1) << "the image outside every pattern is left out";
  EXPECT_EQ(images[1], second) << "the topmost group of the pattern layer";
  KyrOrxJournalList nothing;
  // The list still holds the earlier answer, and a size of 1 afterwards shows that it is replaced,
  // not extended. Success with one entry does not mean an image was found: the entry itself must
  // be tested for null.
  EXPECT_EQ(Utilities::FindImagePatternGroup(second, &nothing, live_, images), 0);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], nullptr) << "no image in a pattern: one null entry";
  EXPECT_EQ(Utilities::FindImagePatternGroup(nullptr, &journal, live_, images),
            kNavigatorFailure);
  ASSERT_EQ(images.Size(), 1);
  EXPECT_EQ(images[1], nullptr);

  KyrCellManifoldGroup* image = nullptr;
  // Only the pattern's first cell manifold counts here: 1 goes to 3, in the second pattern.
  EXPECT_EQ(Utilities::GetImagePattern(first, &journal, live_, image), 0);
  EXPECT_EQ(image, second);
  // The second pattern starts at cell manifold 3, which the journal has only as a result. The
  // earlier answer is reset to null, unlike in the lookup by cell manifold, which leaves it.
  EXPECT_EQ(Utilities::GetImagePattern(second, &journal, live_, image), 0);
  EXPECT_EQ(image, nullptr) << "no image of its first cell manifold";
}

}  // namespace
