// The group splitter on a live cube: its registration and clone, the test of whether images need
// splitting, the best match of sub-lists by vertex count, by normals and by distance, and the
// bridge that other libraries hold.

#include <algorithm>

#include "KyrCellManifoldGroupSplitterSCrt.h"
#include "KyrCellManifoldGroupSplitterSCrtUtilities.h"
#include "KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxJournalList.h"
#include "KyrTestLiveCubeGroups.h"
#include "live/KyrGMSplitterSwitches.h"

namespace {
using namespace kyr_test_groups;

class KyrCellManifoldGroupSplitterTest : public LiveCubeGroups {
 protected:
  // A cell manifold of the cube's vertex `i` and of its edge `i` (made on first need).
  KyrCellManifold* EdgeManifold(int i) {
    KyrListPtrKyrCell borders;
    KyrGMTessformUtilities::GetBorders(*Face(0), borders);
    KyrListPtrKyrCell cells;
    cells.Append(borders[i]);
    return live_->CreateCellManifold(cells);
  }
  static KyrListPtrListPOfKyrCellManifold Candidates(
      std::initializer_list<KyrListPtrKyrCellManifold> lists) {
    KyrListPtrListPOfKyrCellManifold candidates;
    for (const KyrListPtrKyrCellManifold& list : lists)
      candidates.Append(new KyrListPtrKyrCellManifold(list));
    return candidates;
  }
  static void Free(KyrListPtrListPOfKyrCellManifold& lists) {
    for (int i = 1; i <= lists.Size(); ++i) delete lists[i];
  }
};

TEST_F(KyrCellManifoldGroupSplitterTest, Identity_RegisteredUnderTheCarrier_CloneKeepsTheMode) {
  const KyrOrxAttributeDef* definition = KyrCellManifoldGroupSplitterSCrt::GetAttributeDef();
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->name, "KyrCellManifoldGroupSplitterSCrt");
  EXPECT_EQ(definition->parent, KyrCellManifoldGroupCarrier::GetAttributeDef());
  auto* made = dynamic_cast<KyrCellManifoldGroupSplitterSCrt*>(definition->creation());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetContextualSplitterMode(), 0);
  KyrCellManifoldGroupSplitterSCrt splitter(2);
  EXPECT_EQ(splitter.GetPriority(), 22);
  EXPECT_EQ(splitter.GetAsCellManifoldGroupSplitterSCrt(), &splitter);
  EXPECT_EQ(splitter.GetAsCellManifoldGroupCarrier(), &splitter);
  auto* clone = dynamic_cast<KyrCellManifoldGroupSplitterSCrt*>(splitter.Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetContextualSplitterMode(), 2);
  EXPECT_FALSE(clone->GetAlgorithm().IsInitialDataValid());
  clone->Release();
  made->Release();
}

// Images are split only when types are given, one per image, and some type is met twice; with
// the carton switch on, a layer that forbids splitting is never split.
TEST_F(KyrCellManifoldGroupSplitterTest, ReallyNeedSplitter_ATypeMetTwiceAmongTypedImages) {
  KyrCellManifoldGroupSplitterSCrt splitter;
  KyrCellManifoldGroupSplitterSCrtUtilities& algorithm = splitter.GetAlgorithm();
  struct Row {
    const char* name;
    std::vector<short> types;  // empty: none given
    int images;
    bool split;
    std::vector<int> set;
  };
  for (const Row& row :
       {Row{"no types", {}, 2, false, {}}, Row{"all distinct", {1, 2, 3}, 3, false, {1, 2, 3}},
        Row{"not one per image", {1, 1}, 3, false, {1}},
        Row{"one type twice", {2, 1, 2, 1}, 4, true, {2, 1}}}) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold images;
    for (int i = 0; i < row.images; ++i) images.Append(cms_.at(static_cast<size_t>(i)));
    KyrListValShort types;
    for (short t : row.types) types.Append(t);
    std::vector<int> set;
    EXPECT_EQ(algorithm.ReallyNeedSplitter(images, row.types.empty() ? nullptr : &types,
                                           Extrusion(), set),
              row.split);
    EXPECT_EQ(set, row.set);
  }
  KyrCellManifoldGroupLayerCarryRules rules = Extrusion()->GetCarryRules();
  const KyrCellManifoldGroupLayerCarryRules kept = rules;
  rules.splittable = false;
  Extrusion()->SetCarryRules(rules);
  KyrListValShort twice;
  twice.Append(1);
  twice.Append(1);
  std::vector<int> set;
  EXPECT_TRUE(algorithm.ReallyNeedSplitter(Cms({0, 1}), &twice, Extrusion(), set))
      << "the layer is not asked while the switch is off";
  SetSplitterEnhancementForCarton(true);
  EXPECT_FALSE(algorithm.ReallyNeedSplitter(Cms({0, 1}), &twice, Extrusion(), set));
  EXPECT_TRUE(algorithm.ReallyNeedSplitter(Cms({0, 1}), &twice, Pattern(), set));
  SetSplitterEnhancementForCarton(false);
  Extrusion()->SetCarryRules(kept);
}

// The vertex count picks the single candidate with the same count; two such candidates leave it
// to the geometry; the distance picks the nearest candidate; without any answer the first one.
TEST_F(KyrCellManifoldGroupSplitterTest, BestMatch_VertexCountThenDistance) {
  KyrCellManifoldGroupSplitterSCrtUtilities algorithm(nullptr);
  KyrCellManifoldGroupCarrier carrier;
  KyrCellManifoldGroupSplitterSCrtUtilities bound(&carrier);
  KyrCellManifold* edge = EdgeManifold(1);
  KyrListPtrKyrCellManifold edges;
  edges.Append(edge);
  // Faces have 4 vertices, an edge 2.
  KyrListPtrListPOfKyrCellManifold candidates = Candidates({Cms({1}), edges, Cms({2, 3})});
  EXPECT_EQ(bound.FindBestCellManifoldMatchWithVertexComparison(Cms({0}), candidates), 1);
  EXPECT_EQ(bound.FindBestCellManifoldMatch(edges, candidates, 0), 2);
  KyrListPtrListPOfKyrCellManifold twoFaces = Candidates({Cms({2}), Cms({1})});
  EXPECT_EQ(bound.FindBestCellManifoldMatchWithVertexComparison(Cms({0}), twoFaces), 0);
  // Face 0 is z = 0: face 1 (z = 1) is farther than face 2 (y = 0), which shares two vertices.
  EXPECT_EQ(bound.FindBestCellManifoldMatchWithDistanceComparison(Cms({0}), twoFaces), 1);
  KyrListPtrListPOfKyrCellManifold reversed = Candidates({Cms({1}), Cms({2})});
  EXPECT_EQ(bound.FindBestCellManifoldMatch(Cms({0}), reversed, 3), 2);
  EXPECT_EQ(bound.FindBestCellManifoldMatch(Cms({0}), reversed, 1), 1) << "the first one";
  EXPECT_EQ(bound.FindBestCellManifoldMatch(Cms({0}), reversed, -1), 0);
  KyrListPtrListPOfKyrCellManifold none;
  EXPECT_EQ(bound.FindBestCellManifoldMatch(Cms({0}), none, 1), 0);
  EXPECT_FALSE(bound.SmartSortingForSameTypeCMs(nullptr, cms_[0]));
  EXPECT_EQ(InputErrorOf([&] { algorithm.FindBestCellManifoldMatch(Cms({0}), reversed, 3); }),
            "TopOpInAllTopo_ERR_7505")
      << "a utilities object without carrier";
  Free(candidates);
  Free(twoFaces);
  Free(reversed);
}

// Cube faces: 0 z = 0, 1 z = 1, 2 y = 0. From each vertex of face 0 the edge along its normal
// leads to a vertex of face 1: the normal comparison picks the candidate holding most of these
// far ends (face 1, all four) where the distance picks face 2 (two vertices in common); a
// candidate holding none of them, or a null candidate, gives no answer.
TEST_F(KyrCellManifoldGroupSplitterTest, BestMatch_NormalComparisonFollowsTheEdgesAlongTheNormal) {
  KyrListPtrKyrBody inputs;
  inputs.Append(brep_.BodyItf());
  KyrOrxJournalList operatorJournal;
  KyrCellManifoldsManager manager(&factory_, configuration_, inputs, brep_.BodyItf(),
                                  &operatorJournal);
  KyrCellManifoldGroupCarrier carrier;
  carrier.SetCellManifoldsManager(&manager);
  KyrCellManifoldGroupSplitterSCrtUtilities bound(&carrier);
  KyrListPtrListPOfKyrCellManifold sideThenTop = Candidates({Cms({2}), Cms({1})});
  EXPECT_EQ(bound.FindBestCellManifoldMatchWithNormalComparison(Cms({0}), sideThenTop), 2);
  EXPECT_EQ(bound.FindBestCellManifoldMatchWithDistanceComparison(Cms({0}), sideThenTop), 1);
  EXPECT_EQ(bound.FindBestCellManifoldMatch(Cms({0}), sideThenTop, 2), 2);
  EXPECT_EQ(bound.FindBestCellManifoldMatch(Cms({0}), sideThenTop, 0), 2)
      << "equal vertex counts leave the choice to the normals";
  KyrListPtrListPOfKyrCellManifold itself = Candidates({Cms({0})});
  EXPECT_EQ(bound.FindBestCellManifoldMatchWithNormalComparison(Cms({0}), itself), 0);
  KyrListPtrListPOfKyrCellManifold withNull = Candidates({Cms({1})});
  withNull.Append(nullptr);
  EXPECT_EQ(bound.FindBestCellManifoldMatchWithNormalComparison(Cms({0}), withNull), 0);
  // Without a manager there is no factory to project with: the platform error raised is no
  // answer, and the match falls back to the first candidate.
  KyrCellManifoldGroupCarrier alone;
  KyrCellManifoldGroupSplitterSCrtUtilities unbound(&alone);
  EXPECT_EQ(unbound.FindBestCellManifoldMatch(Cms({0}), sideThenTop, 2), 1);
  carrier.SetCellManifoldsManager(nullptr);
  Free(sideThenTop);
  Free(itself);
  Free(withNull);
}

TEST_F(KyrCellManifoldGroupSplitterTest, Bridge_OwnsUtilitiesBoundToTheCarrier) {
  KyrCellManifoldGroupCarrier carrier;
  KyrCellManifoldGroupSplitterSCrtUtilitiesBridge* bridge =
      KyrCreateCellManifoldGroupSplitterSCrtUtilitiesAdvBridge(&carrier);
  auto* adv = dynamic_cast<KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge*>(bridge);
  ASSERT_NE(adv, nullptr);
  ASSERT_NE(adv->GetUtilities(), nullptr);
  KyrListPtrKyrCellManifoldGroup groups;
  groups.Append(Group({0}));
  KyrListPtrKyrCellManifold images;
  KyrListValShort types;
  bool usable = true, unchanged = true;
  EXPECT_EQ(bridge->ManageContextImages(groups, images, types, usable, unchanged), 0);
  EXPECT_EQ(images.Size(), 0) << "a group without contexts has no context image";
  EXPECT_FALSE(usable);
  EXPECT_TRUE(unchanged);
  delete bridge;

  KyrCellManifoldGroupSplitterSCrtUtilitiesAdvBridge empty(nullptr);
  EXPECT_EQ(
      InputErrorOf([&] { empty.ManageContextImages(groups, images, types, usable, unchanged); }),
      "TopOpInAllTopo_ERR_7505");
}
}  // namespace

namespace {
using namespace kyr_test_groups;

// The neighbourhood services the splitter sorts with, on the cube's faces: neighbours share an
// edge, a propagation stays among the allowed cell manifolds, and connected lists share an edge.
TEST_F(KyrCellManifoldGroupSplitterTest, Neighbourhood_ThroughSharedEdgesOfFaces) {
  KyrListPtrKyrCellManifold around;
  KyrGMTessformUtilities::GetCellManifoldsNeighbourhood(Cms({0}), live_, false, around);
  EXPECT_EQ(around.Size(), 4);
  EXPECT_EQ(around.Locate(cms_[1]), 0) << "the opposite face shares no edge";
  EXPECT_EQ(around.Locate(cms_[0]), 0);
  KyrGMTessformUtilities::GetCellManifoldsNeighbourhood(Cms({0, 1}), live_, false, around);
  EXPECT_EQ(around.Size(), 4);

  struct Row {
    const char* name;
    std::vector<int> allowed;
    std::vector<int> reached;
  };
  for (const Row& row :
       {Row{"through a side to the top", {2, 1}, {2, 1}},
        Row{"the top alone is out of reach", {1}, {}}, Row{"the seed allowed", {0, 3}, {0, 3}}}) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold allowed, reached;
    for (int i : row.allowed) allowed.Append(cms_.at(static_cast<size_t>(i)));
    KyrGMTessformUtilities::PropagateCellManifold(nullptr, cms_[0], brep_.BodyItf(), allowed,
                                                  reached);
    std::vector<KyrCellManifold*> expected;
    for (int i : row.reached) expected.push_back(cms_[static_cast<size_t>(i)]);
    std::vector<KyrCellManifold*> got(reached.begin(), reached.end());
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
  }
  EXPECT_FALSE(KyrGMTessformUtilities::AreConnected(Cms({0}), Cms({1}), false));
  EXPECT_TRUE(KyrGMTessformUtilities::AreConnected(Cms({0}), Cms({1, 2}), false));
}
}  // namespace
