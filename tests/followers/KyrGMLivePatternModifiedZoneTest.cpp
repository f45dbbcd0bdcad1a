// The zone that a live edit modified, read from the items of the cell-manifolds manager's journal
// on the faces of a box: the faces made on new geometry, and on an unchanged surface the new faces
// that the compatible union of the old and new faces gives one parent; and the first steps of the
// clash tests of a pattern instance with that zone (what they answer when the test cannot be made
// or the zone is empty).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "KyrCellManifoldAgentUtilitiesBridge.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalList.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrTopData.h"
#include "KyrtfoBodyUtil.h"

namespace {
constexpr const char* kLibrary = "KyrTopologicalOperators";
constexpr const char* kCreator = "KyrCreateCellManifoldAgentUtilitiesAdvBridge";

// What the bridge was given: the faces of the two bodies of the compatible union.
struct CompatibleCalls {
  int calls = 0;
  std::vector<KyrCell*> first, second;
};
CompatibleCalls gCalls;

std::vector<KyrCell*> FacesOf(KyrBody* body) {
  std::vector<KyrCell*> out;
  if (!body) return out;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  for (KyrCell* cell : cells) out.push_back(cell);
  std::sort(out.begin(), out.end());
  return out;
}

// The compatible union of this test keeps each face of the second body with that face as its
// only parent, and gives the faces of the first body two parents.
class CompatibleBridge : public KyrCellManifoldAgentUtilitiesBridge {
 public:
  double ComputeArea(KyrSoftwareConfiguration*, const KyrListPtrKyrFace&, double&) override {
    return 0.0;
  }
  double ComputeArea(KyrSoftwareConfiguration*, const KyrFaceHashTable&) override { return 0.0; }
  double ComputeDistance(KyrGeoFactory*, KyrSoftwareConfiguration*, const KyrListPtrKyrCell&,
                         const KyrListPtrKyrCell&) override {
    return -1.0;
  }
  bool ComputeClash(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody*, KyrBody*) override {
    return true;
  }
  KyrBody* CreateReferenceFaceBody(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrtfoDataCache*, int,
                                   KyrBody*, KyrCellManifoldPatternNavigator*) override {
    return nullptr;
  }
  void ComputeCompatibleJournal(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody* first,
                                KyrBody* second, KyrOrxJournalList& journal) override {
    ++gCalls.calls;
    gCalls.first = FacesOf(first);
    gCalls.second = FacesOf(second);
    for (KyrCell* face : gCalls.second) {
      KyrListPtrKyrIOrxObject one;
      one.Append(face);
      journal.Report(23, one, one);
    }
    for (KyrCell* face : gCalls.first) {
      KyrListPtrKyrIOrxObject two, one;
      two.Append(face);
      two.Append(face);
      one.Append(face);
      journal.Report(23, two, one);
    }
  }
  int ChooseFaces(KyrBody*, KyrSoftwareConfiguration*, const KyrListPtrKyrFace&,
                  const KyrListPtrKyrFace&, KyrListPtrKyrFace&) override {
    return 1;
  }
};

KyrCellManifoldAgentUtilitiesBridge* MakeBridge() { return new CompatibleBridge; }

// Box faces: 0 z = 0, 1 z = 1, 2 y = 0, 3 y = 1, 4 x = 0, 5 x = 1, each on a plane of its own.
class KyrGMLivePatternModifiedZoneTest : public KyrGMLiveFollowerTest {
 protected:
  void SetUp() override {
    KyrGMLiveFollowerTest::SetUp();
    gCalls = CompatibleCalls();
    KyrOrxFunctionRegistry::Register(kLibrary, kCreator, reinterpret_cast<void*>(&MakeBridge));
    KyrListPtrKyrBody inputs;
    inputs.Append(box_.BodyItf());
    manager_ = std::make_unique<KyrCellManifoldsManager>(&geoFactory_, configuration_, inputs,
                                                         box_.BodyItf(), &operatorJournal_);
  }
  void TearDown() override {
    KyrOrxFunctionRegistry::Register(kLibrary, kCreator, nullptr);
    manager_.reset();
    KyrGMLiveFollowerTest::TearDown();
  }
  // An item of `type` of the manager's journal from the cell manifolds of faces `firsts` to
  // those of faces `lasts`.
  void Report(int type, std::initializer_list<int> firsts, std::initializer_list<int> lasts) {
    KyrListPtrKyrIOrxObject before, after;
    for (int i : firsts) before.Append(ManifoldOfFace(i));
    for (int i : lasts) after.Append(ManifoldOfFace(i));
    manager_->GetCellManifoldJournal()->Report(type, before, after);
  }
  std::vector<KyrCell*> Faces(std::initializer_list<int> faces) {
    std::vector<KyrCell*> out;
    for (int i : faces) out.push_back(Face(i));
    std::sort(out.begin(), out.end());
    return out;
  }

  KyrOrxJournalList operatorJournal_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
};

// A creation gives its faces; a deletion nothing; a modification onto another plane its new
// faces; a modification on the same support goes through the compatible union, whose faces of
// one parent join the zone.
TEST_F(KyrGMLivePatternModifiedZoneTest,
       GetModifiedZoneBody_NewGeometryAndTheUnionsOneParentFaces) {
  Report(21, {}, {0});   // a created face
  Report(26, {4}, {});   // a deletion
  Report(23, {2}, {2});  // the same support on both sides
  Report(23, {3}, {1});  // another support
  KyrBody* zone = nullptr;
  KyrGMLivePatternUtilities::GetModifiedZoneBody(manager_.get(), zone);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(gCalls.calls, 1);
  EXPECT_EQ(gCalls.first, Faces({2})) << "the old faces on unchanged surfaces";
  EXPECT_EQ(gCalls.second, Faces({2})) << "the new faces on unchanged surfaces";
  EXPECT_EQ(FacesOf(zone), Faces({0, 1, 2}));
  EXPECT_FALSE(KyrtfoBodyUtil::IsEmpty(zone));

  // A zone already made is kept as it is.
  KyrBody* kept = zone;
  KyrGMLivePatternUtilities::GetModifiedZoneBody(manager_.get(), zone);
  EXPECT_EQ(zone, kept);
  EXPECT_EQ(gCalls.calls, 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without the bridge, or without a manager, the zone cannot be made: the invalid-internal-data
// error.
TEST_F(KyrGMLivePatternModifiedZoneTest, GetModifiedZoneBody_NeedsTheManagerAndTheBridge) {
  Report(21, {}, {0});
  KyrBody* zone = nullptr;
  EXPECT_EQ(RunStopOf([&] { KyrGMLivePatternUtilities::GetModifiedZoneBody(nullptr, zone); }),
            "TopOpInAllTopo_ERR_7505");
  KyrOrxFunctionRegistry::Register(kLibrary, kCreator, nullptr);
  EXPECT_EQ(
      RunStopOf([&] { KyrGMLivePatternUtilities::GetModifiedZoneBody(manager_.get(), zone); }),
      "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(zone, nullptr);
}

// The clash tests: without a live infrastructure the test cannot be made and the instance
// clashes; with one and an empty zone nothing clashes; a missing navigator or manager is the
// invalid-internal-data error.
TEST_F(KyrGMLivePatternModifiedZoneTest, ComputeClash_NoInfrastructureClashesAnEmptyZoneDoesNot) {
  // A pattern of two instances of face 4 stepped by 1 along x.
  KyrListPtrKyrCellManifold held;
  held.Append(ManifoldOfFace(4));
  KyrListPtrKyrCellManifoldGroup noGroups;
  KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
      held, noGroups, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  ASSERT_NE(group, nullptr);
  KyrListPtrKyrIOrxObject links;
  links.Append(ManifoldOfFace(4));
  auto* spec = new KyrPatternManifoldSpecificationAttribute(
      2, KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), nullptr, nullptr, nullptr,
      nullptr, links, 0);
  group->SetManifoldAttribute(spec);
  spec->Release();
  KyrCellManifoldPatternNavigator pattern(KyrTopData(configuration_), live_, group);
  KyrCellManifoldPatternNavigator* navigator = nullptr;
  KyrCellManifoldPatternNavigator* anyNavigator = &pattern;
  KyrBody* zone = nullptr;
  const struct {
    const char* name;
    std::function<void()> run;
  } refusals[] = {
      {"NoNavigator",
       [&] {
         KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells(1, navigator, zone,
                                                                                manager_.get());
       }},
      {"NoManager",
       [&] {
         KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells(1, anyNavigator,
                                                                                zone, nullptr);
       }},
      {"NoNavigator_2",
       [&] {
         KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells_2(1, navigator,
                                                                                  manager_.get());
       }},
  };
  for (const auto& row : refusals)
    EXPECT_EQ(RunStopOf(row.run), "TopOpInAllTopo_ERR_7505") << row.name;

  EXPECT_TRUE(KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells(
      1, anyNavigator, zone, manager_.get()));
  EXPECT_TRUE(KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells_2(
      1, anyNavigator, manager_.get()));
  EXPECT_EQ(zone, nullptr) << "no zone is made without a live infrastructure";
  EXPECT_EQ(gCalls.calls, 0);

  // With the live infrastructure, the journal without items gives an empty zone.
  manager_->SetLiveInfra(infra_);
  ASSERT_NE(manager_->GetOutputPersistentBody(), nullptr);
  EXPECT_FALSE(KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells(
      1, anyNavigator, zone, manager_.get()));
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(KyrtfoBodyUtil::IsEmpty(zone));
  EXPECT_EQ(gCalls.calls, 1);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
