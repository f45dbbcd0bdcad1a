// The pairing manifold attribute across an operation: whether its pairings are their own images
// through the journal of cell manifolds, and its image on the new group (a copy when the group
// kept the parent's manifolds, else the pairings followed onto the images the group holds).

#include <gtest/gtest.h>

#include <memory>

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldsManager.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrOrxJournalList.h"
#include "KyrPairingManifoldAttribute.h"
#include "KyrTopOpInError.h"

namespace {

class KyrPairingManifoldImagesTest : public KyrFeatureNavigatorFixture {
 protected:
  // Reports in `journal` that `from` became `to` (a modification, or a subdivision for several).
  void Became(KyrOrxJournalList& journal, int from, std::initializer_list<int> to) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(cms_[static_cast<size_t>(from)]);
    for (int i : to) lasts.Append(cms_.at(static_cast<size_t>(i)));
    journal.Report(to.size() > 1 ? 24 : 23, firsts, lasts);
  }
  // The pairings of `attribute` as index pairs of the fixture's cell manifolds, with distances.
  std::vector<std::tuple<int, int, double>> Pairings(const KyrPairingManifoldAttribute& attribute) {
    std::vector<std::tuple<int, int, double>> pairs;
    for (int i = 0; i < attribute.GetNbPairings(); ++i) {
      KyrCellManifold* first = nullptr;
      KyrCellManifold* second = nullptr;
      double distance = 0.0;
      attribute.GetPairing(i, first, second, distance);
      auto index = [&](KyrCellManifold* m) {
        for (size_t k = 0; k < cms_.size(); ++k)
          if (cms_[k] == m) return static_cast<int>(k);
        return -1;
      };
      pairs.emplace_back(index(first), index(second), distance);
    }
    return pairs;
  }
};

TEST_F(KyrPairingManifoldImagesTest, ImagesEqualToParents_EachManifoldItsOwnSingleImage) {
  KyrPairingManifoldAttribute attribute;
  EXPECT_FALSE(attribute.AreSpecificDatasImagesEqualToParents(nullptr));
  KyrCellManifoldGroupCarrier carrier;
  EXPECT_THROW(attribute.AreSpecificDatasImagesEqualToParents(&carrier), KyrTopOpInError)
      << "a carrier without journal";
  KyrOrxJournalList journal;
  carrier.SetCellManifoldJournal(&journal);
  EXPECT_TRUE(attribute.AreSpecificDatasImagesEqualToParents(&carrier)) << "no pairing";
  attribute.AppendPairingCellManifolds(cms_[0], cms_[1], 2.0);
  attribute.AppendPairingCellManifolds(cms_[2], cms_[3], 1.0);
  EXPECT_TRUE(attribute.AreSpecificDatasImagesEqualToParents(&carrier)) << "untouched";

  struct Row {
    const char* name;
    int from;
    std::vector<int> to;
  };
  const Row rows[] = {{"Replaced", 1, {4}}, {"Split", 3, {3, 4}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxJournalList changed;
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(cms_[static_cast<size_t>(row.from)]);
    for (int i : row.to) lasts.Append(cms_.at(static_cast<size_t>(i)));
    changed.Report(row.to.size() > 1 ? 24 : 23, firsts, lasts);
    carrier.SetCellManifoldJournal(&changed);
    EXPECT_FALSE(attribute.AreSpecificDatasImagesEqualToParents(&carrier));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrPairingManifoldImagesTest, ImageAttribute_CopyOrPairingsFollowedIntoTheGroup) {
  auto* attribute = new KyrPairingManifoldAttribute;
  attribute->AppendPairingCellManifolds(cms_[0], cms_[1], 2.0);
  attribute->AppendPairingCellManifolds(cms_[1], cms_[2], 3.0);
  attribute->AppendPairingCellManifolds(cms_[0], cms_[4], 5.0);  // cm 4 is not in the parent
  KyrCellManifoldGroup* parent = Group({0, 1, 2}, attribute);
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(parent);
  KyrCellManifoldsManager manager(&factory_, configuration_, brep_.BodyItf());
  ASSERT_NE(manager.GetCellManifoldJournal(), nullptr);

  // The same manifolds: an identical copy, with the pairing outside the parent too.
  KyrCellManifoldGroup* same = Group({0, 1, 2}, nullptr);
  KyrManifoldAttribute* result = nullptr;
  ASSERT_EQ(attribute->CreateImageAttribute(parents, same, &manager, result), 0);
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result->GetAsPairingManifoldAttribute(), nullptr);
  EXPECT_EQ(Pairings(*result->GetAsPairingManifoldAttribute()), Pairings(*attribute));
  result->Release();

  // cm 1 became cm 3: the pairings follow it; cm 2 left the group, so its pairing is dropped
  // and the pairing with cm 4 (outside the parent) too.
  Became(*manager.GetCellManifoldJournal(), 1, {3});
  KyrCellManifoldGroup* changed = Group({0, 3}, nullptr);
  ASSERT_EQ(attribute->CreateImageAttribute(parents, changed, &manager, result), 0);
  ASSERT_NE(result, nullptr);
  const std::vector<std::tuple<int, int, double>> expected = {{0, 3, 2.0}};
  EXPECT_EQ(Pairings(*result->GetAsPairingManifoldAttribute()), expected);
  EXPECT_EQ(result->GetAsPairingManifoldAttribute()->GetStreamVersion(), 1);
  result->Release();

  // Without manager there is no journal to follow the manifolds through.
  EXPECT_THROW(attribute->CreateImageAttribute(parents, changed, nullptr, result),
               KyrTopOpInError);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
