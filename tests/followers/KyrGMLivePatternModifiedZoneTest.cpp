// The zone that a live edit modified, read from the items of the cell-manifolds manager's journal
// on the faces of a box: the faces made on new geometry, and on an unchanged surface the new faces
// that the compatible union of the old and new faces gives one parent; and the first steps of the
// clash tests of a pattern instance with that zone (what they answer when the test cannot be made
// or the zone is empty), and the bodies they keep in the edit's data cache for later tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCellManifoldAgentUtilitiesBridge.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrCellManifoldsManager.h"
#include "KyrGMLiveFollowerTestFixture.h"
#include "KyrGMLiveParameterChange.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalList.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrPersistentUtilities.h"
#include "KyrTopData.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoDataCache.h"
#include "live/KyrManifoldPatternLiveBodyValue.h"

namespace {
constexpr const char* kLibrary = "KyrTopologicalOperators";
constexpr const char* kCreator = "KyrCreateCellManifoldAgentUtilitiesAdvBridge";

// What the bridge was given: the faces of the two bodies of the compatible union.
struct CompatibleCalls {
  int calls = 0;
  std::vector<KyrCell*> first, second;
  // The clash test: its answer, how often it was asked and the faces of the instance body.
  bool clash = false;
  int clashes = 0;
  KyrBody* instance = nullptr;
  KyrBody* zone = nullptr;
  int instanceFaces = 0;
  // The reference face bodies: the body answered and the ranks asked.
  KyrBody* faceBody = nullptr;
  int faceBodies = 0;
  std::vector<int> ranks;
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
  bool ComputeClash(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody* first,
                    KyrBody* second) override {
    ++gCalls.clashes;
    gCalls.instance = first;
    gCalls.zone = second;
    gCalls.instanceFaces = static_cast<int>(FacesOf(first).size());
    return gCalls.clash;
  }
  KyrBody* CreateReferenceFaceBody(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrtfoDataCache*,
                                   int rank, KyrBody*, KyrCellManifoldPatternNavigator*) override {
    ++gCalls.faceBodies;
    gCalls.ranks.push_back(rank);
    return gCalls.faceBody;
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
// A pattern of two instances of face 4 stepped by 1 along x whose pending reference (the edit's
// new one) is the live body of another box: the instance's body is that box carried by the
// instance's transformation, and the bridge's clash test of it with the zone is the answer.
class KyrGMLivePatternInstanceClashTest : public KyrGMLivePatternModifiedZoneTest {
 protected:
  void SetUp() override {
    KyrGMLivePatternModifiedZoneTest::SetUp();
    referenceSolid_ = reference_.MakeClosedCube();
    referenceLive_ = KyrLiveBodyOrx::CreateLiveBody(reference_.BodyItf(), nullptr);
    ASSERT_NE(referenceLive_, nullptr);
    KyrCellManifoldGroupLayer* layer =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    KyrCellManifold* reference = ManifoldOfFace(4);
    KyrListPtrKyrCellManifoldGroup instances;
    for (short number = 0; number < 2; ++number) {
      KyrListPtrKyrCellManifold leaves, none;
      leaves.Append(ManifoldOfFace(4 + number));
      KyrCellManifoldGroup* held = live_->CreateCellManifoldGroup(leaves, layer);
      Attach(held, new KyrPatternReferenceManifoldAttribute(reference));
      KyrListPtrKyrCellManifoldGroup sons;
      sons.Append(held);
      KyrCellManifoldGroup* instance = live_->CreateCellManifoldGroup(none, sons, layer);
      Attach(instance, new KyrPatternManifoldAttribute(number));
      instances.Append(instance);
    }
    KyrListPtrKyrIOrxObject links;
    links.Append(reference);
    KyrListPtrKyrCellManifold none;
    pattern_ = live_->CreateCellManifoldGroup(none, instances, layer);
    Attach(pattern_, new KyrPatternManifoldSpecificationAttribute(
                         2, KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), nullptr,
                         nullptr, nullptr, nullptr, links, 0));
    pending_ = new KyrManifoldPatternLiveBodyValue(pattern_, 20, referenceLive_, 0, true, true);
    auto* change = new KyrGMLiveSpecChg(pending_);
    pattern_->GetImpl()->AddAttribute(change);
    change->Release();
    navigator_.reset(
        KyrCreateCellManifoldPatternNavigator(KyrTopData(configuration_), live_, pattern_));
    ASSERT_NE(navigator_, nullptr);
    manager_->SetLiveInfra(infra_);
    Report(21, {}, {0});  // the zone: a created face
  }
  void TearDown() override {
    navigator_.reset();
    manager_->SetLiveInfra(nullptr);
    KyrGMLivePatternModifiedZoneTest::TearDown();
    pending_->Release();
  }
  static void Attach(KyrCellManifoldGroup* group, KyrManifoldAttribute* attribute) {
    group->SetManifoldAttribute(attribute);
    attribute->Release();
  }

  KyrTestBrep reference_{geoFactory_};
  KyrTestBrep::Solid referenceSolid_;
  KyrLiveBody* referenceLive_ = nullptr;
  KyrCellManifoldGroup* pattern_ = nullptr;
  KyrManifoldPatternLiveBodyValue* pending_ = nullptr;
  std::unique_ptr<KyrCellManifoldPatternNavigator> navigator_;
};

// The bridge's answer is the test's, on a new body of the reference's six faces (not the
// reference itself) and the zone made once and kept.
TEST_F(KyrGMLivePatternInstanceClashTest, TheBridgesClashOfTheCarriedReferenceWithTheZone) {
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    gCalls.clash = answer;
    KyrBody* zone = nullptr;
    EXPECT_EQ(KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells(
                  1, navigator_.get(), zone, manager_.get()),
              answer);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(gCalls.zone, zone);
    EXPECT_NE(gCalls.instance, nullptr);
    EXPECT_NE(gCalls.instance, reference_.BodyItf());
    EXPECT_EQ(gCalls.instanceFaces, 6);
    // A zone already made is used as it is: no second compatible union.
    const int unions = gCalls.calls;
    KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells(1, navigator_.get(),
                                                                           zone, manager_.get());
    EXPECT_EQ(gCalls.calls, unions);
  }
  EXPECT_EQ(gCalls.clashes, 4);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The instance's body is made once for the edit: it stays in the live infrastructure's data
// cache (and in the factory) and a later test of the instance is given the same body.
TEST_F(KyrGMLivePatternInstanceClashTest, TheInstanceBodyIsKeptInTheEditsCacheForLaterTests) {
  KyrBody* zone = nullptr;
  KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells(1, navigator_.get(), zone,
                                                                         manager_.get());
  KyrBody* instance = gCalls.instance;
  ASSERT_NE(instance, nullptr);
  const int tag = instance->GetImpl()->GetTag();
  KyrOrxObject* kept = geoFactory_.FindObjectFromTag(tag);
  ASSERT_NE(kept, nullptr) << "the instance body left the factory";
  EXPECT_EQ(kept->GetInterface(), instance);
  KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells(1, navigator_.get(), zone,
                                                                         manager_.get());
  EXPECT_EQ(gCalls.instance, instance) << "the second test made the instance body again";
  EXPECT_EQ(gCalls.clashes, 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An instance the pattern does not have, or no bridge for the clash, is invalid data.
TEST_F(KyrGMLivePatternInstanceClashTest, NoInstanceGroupOrNoBridgeRefused) {
  KyrBody* zone = nullptr;
  EXPECT_EQ(RunStopOf([&] {
              KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells(
                  5, navigator_.get(), zone, manager_.get());
            }),
            "TopOpInAllTopo_ERR_7505");
  ASSERT_NE(zone, nullptr) << "the zone was made before the instance was looked up";
  KyrOrxFunctionRegistry::Register(kLibrary, kCreator, nullptr);
  EXPECT_EQ(RunStopOf([&] {
              KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells(
                  1, navigator_.get(), zone, manager_.get());
            }),
            "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(gCalls.clashes, 0);
}
// Face by face: the bridge makes the body of each reference face, which is carried into the
// instance; it must make one, and the operation must have modified faces.
TEST_F(KyrGMLivePatternInstanceClashTest, FaceByFace_NeedsTheFaceBodyAndTheModifiedFaces) {
  EXPECT_EQ(RunStopOf([&] {
              KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells_2(
                  1, navigator_.get(), manager_.get());
            }),
            "TopOpInAllTopo_ERR_7505")
      << "no face body";
  EXPECT_EQ(gCalls.ranks, std::vector<int>({1})) << "the one reference face";
  KyrOrxFunctionRegistry::Register(kLibrary, kCreator, nullptr);
  EXPECT_EQ(RunStopOf([&] {
              KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells_2(
                  1, navigator_.get(), manager_.get());
            }),
            "TopOpInAllTopo_ERR_7505")
      << "no bridge";
  KyrOrxFunctionRegistry::Register(kLibrary, kCreator, reinterpret_cast<void*>(&MakeBridge));

  KyrPersistentUtilities utilities(&geoFactory_, configuration_);
  KyrListPtrKyrCell one, cells;
  reference_.BodyItf()->GetAllCells(cells, 2);
  ASSERT_GT(cells.Size(), 0);
  one.Append(cells[1]);
  gCalls.faceBody = utilities.CreateBodyFromCellPack(one);
  ASSERT_NE(gCalls.faceBody, nullptr);
  // A journal without items gives no modified faces.
  KyrCellManifoldsManager quiet(&geoFactory_, configuration_, KyrListPtrKyrBody(), box_.BodyItf(),
                                &operatorJournal_);
  quiet.SetLiveInfra(infra_);
  EXPECT_EQ(RunStopOf([&] {
              KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells_2(
                  1, navigator_.get(), &quiet);
            }),
            "TopOpInAllTopo_ERR_7505")
      << "no modified faces";
  quiet.SetLiveInfra(nullptr);
}

// The compatible union of the carried reference face and the modified face (the bottom of the
// box): the reference cube's bottom, carried by 1 along x, touches it along an edge and their
// union is one shell (a clash); its top, carried the same way, stays apart (two shells). Each
// row is an edit of its own: the face bodies are kept for the edit.
struct FaceByFaceRow {
  const char* name;
  int face;
  bool clash;
};
void PrintTo(const FaceByFaceRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLivePatternFaceByFaceTest : public KyrGMLivePatternInstanceClashTest,
                                       public ::testing::WithParamInterface<FaceByFaceRow> {};

TEST_P(KyrGMLivePatternFaceByFaceTest, TheCompatibleUnionTellsTheClash) {
  const FaceByFaceRow& row = GetParam();
  KyrPersistentUtilities utilities(&geoFactory_, configuration_);
  KyrListPtrKyrCell one;
  one.Append(
      dynamic_cast<KyrCell*>(referenceSolid_.faces[static_cast<size_t>(row.face)]->GetInterface()));
  gCalls.faceBody = utilities.CreateBodyFromCellPack(one);
  ASSERT_NE(gCalls.faceBody, nullptr);
  bool clash = !row.clash;
  EXPECT_EQ(RunStopOf([&] {
              clash = KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells_2(
                  1, navigator_.get(), manager_.get());
            }),
            "");
  EXPECT_EQ(clash, row.clash);
  EXPECT_TRUE(NoOwedMemberMet());
}

const FaceByFaceRow kFaceByFaceRows[] = {{"TouchingAlongAnEdge", 0, true}, {"Apart", 1, false}};
INSTANTIATE_TEST_SUITE_P(Rows, KyrGMLivePatternFaceByFaceTest, ::testing::ValuesIn(kFaceByFaceRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Face by face, the body of each reference face, its image in the instance and the modified body
// are made once for the edit: a second test asks the bridge for no face body; the modified body
// kept for the manager leaves the cache with the manager.
TEST_F(KyrGMLivePatternInstanceClashTest, FaceByFace_TheBodiesAreMadeOnceAndTheManagersGoWithIt) {
  KyrPersistentUtilities utilities(&geoFactory_, configuration_);
  KyrListPtrKyrCell one;
  one.Append(dynamic_cast<KyrCell*>(referenceSolid_.faces[1]->GetInterface()));
  gCalls.faceBody = utilities.CreateBodyFromCellPack(one);
  ASSERT_NE(gCalls.faceBody, nullptr);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    EXPECT_FALSE(KyrGMLivePatternUtilities::ComputeClashBetweenInstanceAndModifiedCells_2(
        1, navigator_.get(), manager_.get()));
    EXPECT_EQ(gCalls.faceBodies, 1) << "the reference face body was made again";
  }
  KyrListPtrKyrBody none;
  KyrtfoDataCache* cache = infra_->GetDataCache(none);
  KyrCellManifoldsManager* gone = manager_.get();
  EXPECT_NE(cache->GetModifiedBody(gone), nullptr);
  manager_.reset();
  EXPECT_EQ(infra_->GetDataCache(none), cache) << "the infrastructure keeps one cache";
  EXPECT_EQ(cache->GetModifiedBody(gone), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrListPtrKyrBody inputs;
  inputs.Append(box_.BodyItf());
  manager_ = std::make_unique<KyrCellManifoldsManager>(&geoFactory_, configuration_, inputs,
                                                       box_.BodyItf(), &operatorJournal_);
}

}  // namespace
