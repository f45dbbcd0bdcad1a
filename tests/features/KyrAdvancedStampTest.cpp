// The advanced stamp attribute (the feature attribute protocol told on it) and its navigator
// over a box's live body: typed cell manifolds, dimension type, height and draft values
// outside and inside edition mode, equivalence within the tolerance, dump and record.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrAdvancedStampManifoldGroupAttribute.h"
#include "KyrAdvancedStampNavigator.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldAgentUtilitiesBridge.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrGMParameterStore.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrPairingManifoldAttribute.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "live/KyrManifoldValue.h"

namespace {

template <class T>
using Held = KyrHeldAttribute<T>;

// The topological operators' side of the agent utilities bridge, registered for the time of a
// test: it answers `distance` and keeps the two cell lists it was asked about.
struct FakeBridgeCalls {
  double distance = 0.0;
  int made = 0;
  KyrListPtrKyrCell from, to;
};
FakeBridgeCalls gBridgeCalls;

class FakeAgentUtilitiesBridge : public KyrCellManifoldAgentUtilitiesBridge {
 public:
  double ComputeArea(KyrSoftwareConfiguration*, const KyrListPtrKyrFace&, double&) override {
    return 0.0;
  }
  double ComputeArea(KyrSoftwareConfiguration*, const KyrFaceHashTable&) override { return 0.0; }
  double ComputeDistance(KyrGeoFactory*, KyrSoftwareConfiguration*, const KyrListPtrKyrCell& first,
                         const KyrListPtrKyrCell& second) override {
    gBridgeCalls.from = first;
    gBridgeCalls.to = second;
    return gBridgeCalls.distance;
  }
  bool ComputeClash(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody*, KyrBody*) override {
    return false;
  }
  KyrBody* CreateReferenceFaceBody(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrtfoDataCache*,
                                   int, KyrBody*, KyrCellManifoldPatternNavigator*) override {
    return nullptr;
  }
  void ComputeCompatibleJournal(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody*, KyrBody*,
                                KyrOrxJournalList&) override {}
  int ChooseFaces(KyrBody*, KyrSoftwareConfiguration*, const KyrListPtrKyrFace&,
                  const KyrListPtrKyrFace&, KyrListPtrKyrFace&) override {
    return 1;
  }
};

KyrCellManifoldAgentUtilitiesBridge* MakeFakeBridge() {
  ++gBridgeCalls.made;
  return new FakeAgentUtilitiesBridge;
}

struct RegisteredFakeBridge {
  explicit RegisteredFakeBridge(double distance) {
    gBridgeCalls = FakeBridgeCalls();
    gBridgeCalls.distance = distance;
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators",
                                     "KyrCreateCellManifoldAgentUtilitiesAdvBridge",
                                     reinterpret_cast<void*>(&MakeFakeBridge));
  }
  ~RegisteredFakeBridge() {
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators",
                                     "KyrCreateCellManifoldAgentUtilitiesAdvBridge", nullptr);
  }
};

class KyrAdvancedStampTest : public KyrFeatureNavigatorFixture {
 protected:
  // A stamp of the cell manifolds `indices` with the stamp types `types`.
  KyrCellManifoldGroup* Stamp(
      std::initializer_list<int> indices, std::initializer_list<short> types, double radius,
      KyrCellManifoldGroupLayer* layer =
          KyrCellManifoldGroupLayerCatalog::GetCellManifoldAdvancedStampLayer()) {
    KyrListPtrKyrCellManifold leaves = Cms(indices);
    KyrListValShort codes;
    for (short type : types) codes.Append(type);
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(leaves, codes, layer);
    EXPECT_NE(group, nullptr);
    if (!group) return nullptr;
    group->SetManifoldAttribute(new KyrAdvancedStampManifoldGroupAttribute(radius, true));
    group->GetManifoldAttribute()->Release();
    return group;
  }
};

TEST_F(KyrAdvancedStampTest, Attribute_EquivalenceWithinTheToleranceAndKind) {
  const double resolution = factory_.GetTolerance().GetResolution();
  Held<KyrAdvancedStampManifoldGroupAttribute> stamp(
      new KyrAdvancedStampManifoldGroupAttribute(2.0, true));
  struct Row {
    const char* name;
    double radius;
    bool flag;
    bool equivalent;
  };
  for (const Row& row : {Row{"same", 2.0, true, true},
                         Row{"within the resolution", 2.0 + 0.5 * resolution, true, true},
                         Row{"beyond the resolution", 2.0 + 10 * resolution, true, false},
                         Row{"other flag", 2.0, false, false}}) {
    Held<KyrAdvancedStampManifoldGroupAttribute> other(
        new KyrAdvancedStampManifoldGroupAttribute(row.radius, row.flag));
    EXPECT_EQ(stamp->IsEquivalentTo(*other, &factory_), row.equivalent) << row.name;
  }
  Held<KyrHoleManifoldAttribute> hole(new KyrHoleManifoldAttribute);
  EXPECT_FALSE(stamp->IsEquivalentTo(*hole, &factory_));
  EXPECT_FALSE(stamp->HaveSameType(*hole));
  // The type test is the group base's: any manifold group attribute has the stamp's type.
  Held<KyrPairingManifoldAttribute> pairing(new KyrPairingManifoldAttribute);
  EXPECT_TRUE(stamp->HaveSameType(*pairing));
  EXPECT_FALSE(stamp->IsEquivalentTo(*pairing, &factory_));

  // Copies: the image without context and the clone have the values; the record reads back.
  Held<KyrManifoldAttribute> image(stamp->CreateImageManifoldAttribute(live_, {}));
  ASSERT_NE(image->GetAsAdvancedStampManifoldGroupAttribute(), nullptr);
  EXPECT_TRUE(stamp->IsEquivalentTo(*image, &factory_));
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
  Held<KyrManifoldAttribute> clone(stamp->Clone(manager));
  EXPECT_TRUE(stamp->IsEquivalentTo(*clone, &factory_));
  EXPECT_EQ(stamp->GetFilletRadius(), 2.0);
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) { stamp->Stream(out); });
  std::vector<uint8_t> expected = Record([](KyrOrxStream& out) {
    out.WriteShort(1, "");
    out.WriteDouble(2.0, "");
    out.WriteBoolean(true, "");
  });
  EXPECT_EQ(bytes, expected);
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  int32_t marker = 0;
  in.ReadLong(marker, "");
  Held<KyrAdvancedStampManifoldGroupAttribute> read(
      static_cast<KyrAdvancedStampManifoldGroupAttribute*>(
          KyrAdvancedStampManifoldGroupAttribute::CreateAttribute()));
  EXPECT_EQ(read->GetFilletRadius(), 0.0);
  read->UnStream(in);
  in.GetImpl()->CloseFactoryForRead();
  EXPECT_TRUE(stamp->IsEquivalentTo(*read, &factory_));

  KyrOrxOutput out;
  stamp->Dump(out);
  const std::string rule(35, '=');
  EXPECT_NE(out.GetText().find(rule + "\n      AdvancedStamp Attribute      \n" + rule +
                               "\n -Fillet radius         : 2\n -Fillet Representation : YES\n"),
            std::string::npos)
      << out.GetText();
  int r = 0, g = 0, b = 0;
  stamp->GetColor(r, g, b);
  EXPECT_EQ(r * 10000 + g * 100 + b, 150815);
  KyrListPtrKyrCellManifoldGroup parents;
  KyrManifoldAttribute* result = nullptr;
  EXPECT_EQ(RunStopOf([&] { stamp->CreateImageAttribute(parents, nullptr, nullptr, result); }),
            "TopOpInAllTopo_ERR_7505");
}

// The image of a stamp across a live operation keeps the parent's radius and flag unless both
// the parent and the image are stamps of live bodies (then the fillet's new radius is asked);
// a run without input body is refused.
TEST_F(KyrAdvancedStampTest, Attribute_ImageAcrossALiveOperation) {
  KyrCellManifoldGroup* group = Stamp({0, 1}, {1, 2}, 2.0);
  ASSERT_NE(group, nullptr);
  auto* stamp = group->GetManifoldAttribute()->GetAsAdvancedStampManifoldGroupAttribute();
  ASSERT_NE(stamp, nullptr);
  KyrTestBrep other(factory_);
  other.MakeClosedCube();
  KyrOrxJournalList journal;
  KyrListPtrKyrBody inputs;
  inputs.Append(brep_.BodyItf());
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(group);

  KyrCellManifoldsManager toDead(&factory_, configuration_, inputs, other.BodyItf(), &journal);
  KyrManifoldAttribute* result = nullptr;
  EXPECT_EQ(stamp->CreateImageAttribute(parents, group, &toDead, result), 0);
  ASSERT_NE(result, nullptr);
  Held<KyrManifoldAttribute> image(result);
  ASSERT_NE(image->GetAsAdvancedStampManifoldGroupAttribute(), nullptr);
  EXPECT_EQ(image->GetAsAdvancedStampManifoldGroupAttribute()->GetFilletRadius(), 2.0);
  EXPECT_TRUE(image->GetAsAdvancedStampManifoldGroupAttribute()->GetFilletRepresentation());

  // Both stamps located, but the parent has no bone fillet to follow: the radius stays.
  KyrCellManifoldsManager inPlace(&factory_, configuration_, inputs, brep_.BodyItf(), &journal);
  result = nullptr;
  EXPECT_EQ(stamp->CreateImageAttribute(parents, group, &inPlace, result), 0);
  ASSERT_NE(result, nullptr);
  Held<KyrManifoldAttribute> followed(result);
  ASSERT_NE(followed->GetAsAdvancedStampManifoldGroupAttribute(), nullptr);
  EXPECT_EQ(followed->GetAsAdvancedStampManifoldGroupAttribute()->GetFilletRadius(), 2.0);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrCellManifoldsManager noInput(&factory_, configuration_, brep_.BodyItf());
  EXPECT_EQ(RunStopOf([&] { stamp->CreateImageAttribute(parents, group, &noInput, result); }),
            "TopOpInAllTopo_ERR_7505");
}

// With both live bodies but no parent group, nothing is located: the image is a new attribute
// with the asked attribute's own radius and flag.
TEST_F(KyrAdvancedStampTest, Attribute_ImageWithoutParentsKeepsItsValues) {
  KyrCellManifoldGroup* group = Stamp({0, 1}, {1, 2}, 2.0);
  ASSERT_NE(group, nullptr);
  Held<KyrAdvancedStampManifoldGroupAttribute> stamp(
      new KyrAdvancedStampManifoldGroupAttribute(3.5, false));
  KyrOrxJournalList journal;
  KyrListPtrKyrBody inputs;
  inputs.Append(brep_.BodyItf());
  KyrCellManifoldsManager inPlace(&factory_, configuration_, inputs, brep_.BodyItf(), &journal);
  KyrListPtrKyrCellManifoldGroup none;
  KyrManifoldAttribute* result = nullptr;
  EXPECT_EQ(stamp->CreateImageAttribute(none, group, &inPlace, result), 0);
  ASSERT_NE(result, nullptr);
  Held<KyrManifoldAttribute> image(result);
  EXPECT_NE(image.get(), stamp.get());
  auto* asStamp = image->GetAsAdvancedStampManifoldGroupAttribute();
  ASSERT_NE(asStamp, nullptr);
  EXPECT_EQ(asStamp->GetFilletRadius(), 3.5);
  EXPECT_FALSE(asStamp->GetFilletRepresentation());
}

TEST_F(KyrAdvancedStampTest, Navigator_TypedListsDimensionAndEditedValues) {
  KyrCellManifoldGroup* group = Stamp({0, 1, 2}, {1, 2, 4}, 2.0);
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      group->GetManifoldAttribute()->CreateGroupNavigator(live_, nullptr, group));
  // The group navigator's own cast finds the stamp navigator.
  KyrAdvancedStampNavigator* navigator = made->GetAsAdvancedStampNavigator();
  ASSERT_NE(navigator, nullptr);
  EXPECT_EQ(navigator, dynamic_cast<KyrAdvancedStampNavigator*>(made.get()));
  EXPECT_TRUE(navigator->IsEditable());
  KyrListPtrKyrCellManifold list = Cms({4});
  navigator->GetTopCellManifoldList(list);
  EXPECT_EQ(list, Cms({0}));
  navigator->GetFilletedCellManifoldList(list);
  EXPECT_EQ(list, Cms({1}));
  navigator->GetDraftedCellManifoldList(list);
  EXPECT_EQ(list.Size(), 0);
  navigator->GetClosureCellManifoldList(list);
  EXPECT_EQ(list, Cms({2}));
  navigator->GetAllCellManifoldList(list);
  EXPECT_EQ(list, Cms({0, 1, 2}));
  EXPECT_TRUE(navigator->BelongsToAdvancedStamp(cms_[1]));
  EXPECT_FALSE(navigator->BelongsToAdvancedStamp(cms_[3]));
  EXPECT_EQ(navigator->GetOneBoneFillet(), nullptr) << "no bone fillet carries the filleted one";
  EXPECT_EQ(navigator->GetOneDraftManifold(), nullptr);
  EXPECT_TRUE(navigator->GetFilletRepresentation());

  // A stamp on part of a solid, then one that covers it.
  EXPECT_EQ(navigator->GetDimensionType(), 0);
  // (Groups over the same cell manifolds go to other layers: a cell manifold belongs to one
  // group of a layer.)
  KyrCellManifoldGroup* whole =
      Stamp({0, 1, 2, 3, 4}, {1, 3, 3, 3, 4}, 0.0,
            KyrCellManifoldGroupLayerCatalog::GetCellManifoldOffsetLayer());
  KyrAdvancedStampNavigator covering(live_, whole);
  EXPECT_EQ(covering.GetDimensionType(), 1);

  // Without draft manifold: angle 0, direction unchanged.
  KyrMathVector direction(1, 2, 3);
  EXPECT_EQ(navigator->GetDraftAngle(0, nullptr), 0.0);
  navigator->GetDraftDirection(direction, 0, nullptr);
  EXPECT_EQ(direction.GetY(), 2.0);

  // Height: 50 outside edition mode; in edition mode twice a positive radius, else 50 (the
  // stamp covers not the whole body, so no height is computed).
  EXPECT_EQ(navigator->GetHeight(&factory_, configuration_, 0, nullptr), 50.0);
  EXPECT_EQ(navigator->GetFilletRadius(&factory_, 0, nullptr), 2.0);
  navigator->SetEditionMode(true);
  EXPECT_TRUE(navigator->GetEditionMode());
  EXPECT_EQ(navigator->GetHeight(&factory_, configuration_, 0, nullptr), 4.0);
  KyrCellManifoldGroup* flat = Stamp({3}, {1}, 0.0);
  KyrAdvancedStampNavigator noRadius(live_, flat);
  noRadius.SetEditionMode(true);
  EXPECT_EQ(noRadius.GetHeight(&factory_, configuration_, 0, nullptr), 50.0);
  covering.SetEditionMode(true);
  EXPECT_EQ(RunStopOf([&] { covering.GetHeight(&factory_, configuration_, 0, nullptr); }),
            "TopOpInAllTopo_ERR_7505")
      << "a stamp covering the body has its height measured, by a bridge that is not there";

  // A copy keeps the four fields; a navigator without group refuses the queries.
  KyrAdvancedStampNavigator copy(navigator);
  EXPECT_TRUE(copy.GetEditionMode());
  copy.GetTopCellManifoldList(list);
  EXPECT_EQ(list, Cms({0}));
  KyrAdvancedStampNavigator none(static_cast<KyrAdvancedStampNavigator*>(nullptr));
  EXPECT_FALSE(none.GetEditionMode());
  EXPECT_EQ(RunStopOf([&] { none.GetTopCellManifoldList(list); }), "TopOpInAllTopo_ERR_7505");
  EXPECT_EQ(RunStopOf([&] { none.GetFilletRepresentation(); }), "TopOpInAllTopo_ERR_7505");
}

// A stamp covering a solid: in edition mode its height is the distance the bridge measures from
// the cells of its top to those of its closure; a distance the bridge cannot give leaves the
// height to the radius rule.
TEST_F(KyrAdvancedStampTest, Navigator_HeightOfAStampCoveringASolidIsMeasuredByTheBridge) {
  KyrCellManifoldGroup* whole = Stamp({0, 1, 2, 3, 4}, {1, 3, 3, 3, 4}, 1.5);
  KyrAdvancedStampNavigator covering(live_, whole);
  covering.SetEditionMode(true);
  {
    RegisteredFakeBridge bridge(7.25);
    EXPECT_EQ(covering.GetHeight(&factory_, configuration_, 0, nullptr), 7.25);
    EXPECT_EQ(gBridgeCalls.made, 1);
    KyrListPtrKyrCell top, closure;
    top.Append(Face(0));
    top.Append(Face(1));
    closure.Append(Face(5));
    EXPECT_EQ(gBridgeCalls.from, top);
    EXPECT_EQ(gBridgeCalls.to, closure);
  }
  {
    RegisteredFakeBridge bridge(-1.0);
    EXPECT_EQ(covering.GetHeight(&factory_, configuration_, 0, nullptr), 3.0) << "twice the radius";
  }
  EXPECT_EQ(KyrCreateCellManifoldAgentUtilitiesBridge(), nullptr) << "the registration is gone";
}

// In edition mode the fillet radius is the one the running operation gives the bone fillets of
// the filleted cell manifolds; bone fillets edited to two different radii are invalid data.
TEST_F(KyrAdvancedStampTest, Navigator_EditedFilletRadiusOfTheBoneFillets) {
  KyrCellManifoldGroup* group = Stamp({0, 1, 2, 3}, {1, 2, 2, 4}, 2.0);
  KyrAdvancedStampNavigator navigator(live_, group);
  navigator.SetEditionMode(true);
  KyrBoneFillet* bones[2] = {live_->CreateBoneFillet(), live_->CreateBoneFillet()};
  for (int i = 0; i < 2; ++i) {
    KyrListPtrKyrCellManifold rep = Cms({i + 1}), contexts[2] = {Cms({0}), Cms({})};
    bones[i]->Init(rep, contexts, 1.0);
  }
  KyrGMSpecInfra store, disagreeing;
  std::vector<KyrManifoldValue*> made;
  // Records in `store` the target radius `value` of bone `i` for operation 7.
  auto edit = [&](KyrGMSpecInfra& store, int i, double value) {
    auto* p = new KyrManifoldValue(static_cast<KyrDeclarativeManifold*>(bones[i]), 0, value, 1,
                                   false, false);
    p->SetValue(value, 1);
    made.push_back(p);
    KyrListPtrKyrManifoldParameter list;
    list.Append(p);
    store.SetParameterList(list, 7);
  };
  ForgetOwedMembersMet();
  EXPECT_EQ(navigator.GetFilletRadius(&factory_, 7, &store), 2.0) << "nothing edited";
  edit(store, 0, 3.5);
  EXPECT_EQ(navigator.GetFilletRadius(&factory_, 7, &store), 3.5);
  EXPECT_EQ(navigator.GetFilletRadius(&factory_, 8, &store), 2.0) << "another operation";
  EXPECT_EQ(navigator.GetHeight(&factory_, configuration_, 7, &store), 7.0);
  edit(store, 1, 3.5);
  EXPECT_EQ(navigator.GetFilletRadius(&factory_, 7, &store), 3.5) << "both agree";
  EXPECT_TRUE(NoOwedMemberMet());
  edit(disagreeing, 0, 3.5);
  edit(disagreeing, 1, 4.0);
  EXPECT_EQ(RunStopOf([&] { navigator.GetFilletRadius(&factory_, 7, &disagreeing); }),
            "TopOpInAllTopo_ERR_7505");
  for (KyrManifoldValue* p : made) p->Release();
}

// The bone fillets of the filleted cell manifolds are appended to what the list holds, each one
// once: asking twice on the same list adds nothing.
TEST_F(KyrAdvancedStampTest, Navigator_BoneFilletListAppendsEachBoneOnce) {
  KyrCellManifoldGroup* group = Stamp({0, 1, 2, 3}, {1, 2, 2, 4}, 2.0);
  KyrAdvancedStampNavigator navigator(live_, group);
  KyrBoneFillet* bones[2] = {live_->CreateBoneFillet(), live_->CreateBoneFillet()};
  for (int i = 0; i < 2; ++i) {
    KyrListPtrKyrCellManifold rep = Cms({i + 1}), contexts[2] = {Cms({0}), Cms({})};
    bones[i]->Init(rep, contexts, 1.0);
  }
  KyrListPtrKyrDeclarativeManifold fillets;
  navigator.GetAllBoneFilletList(fillets);
  ASSERT_EQ(fillets.Size(), 2);
  EXPECT_EQ(fillets[1], static_cast<KyrDeclarativeManifold*>(bones[0]));
  EXPECT_EQ(fillets[2], static_cast<KyrDeclarativeManifold*>(bones[1]));
  navigator.GetAllBoneFilletList(fillets);
  EXPECT_EQ(fillets.Size(), 2);
  KyrListPtrKyrDeclarativeManifold started;
  started.Append(static_cast<KyrDeclarativeManifold*>(bones[1]));
  navigator.GetAllBoneFilletList(started);
  ASSERT_EQ(started.Size(), 2) << "the list is not emptied first";
  EXPECT_EQ(started[1], static_cast<KyrDeclarativeManifold*>(bones[1]));
  EXPECT_EQ(started[2], static_cast<KyrDeclarativeManifold*>(bones[0]));
}

}  // namespace

namespace {

TEST_F(KyrAdvancedStampTest, Navigator_BoxOfItsFacesAndTheSideOfItsTop) {
  // The cell manifolds 3 and 4 hold the faces x = 0 and x = 1 of the unit box.
  KyrCellManifoldGroup* group = Stamp({3, 4}, {1, 4}, 2.0);
  std::unique_ptr<KyrCellManifoldGroupNavigator> made(
      group->GetManifoldAttribute()->CreateGroupNavigator(live_, nullptr, group));
  auto* navigator = dynamic_cast<KyrAdvancedStampNavigator*>(made.get());
  ASSERT_NE(navigator, nullptr);
  KyrMathBox box;
  navigator->GetBoundingBox(box);
  // The boxes of the faces are widened by a small margin.
  EXPECT_NEAR(box.GetLow().GetX(), 0.0, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetX(), 1.0, 1e-3);
  EXPECT_NEAR(box.GetHigh().GetZ(), 1.0, 1e-3);
  // The side of the top faces, from their average normal: the top face x = 0 looks away from
  // the centre of the box, which lies below it, so the stamp faces down.
  short side = 0;
  EXPECT_EQ(OwedMemberMetBy(
                [&] { side = navigator->GetTopBottomOrientation(configuration_, &factory_); }),
            "");
  EXPECT_EQ(side, -1);
  // Without top face the stamp faces up.
  KyrCellManifoldGroup* closureOnly = Stamp({2}, {4}, 2.0);
  std::unique_ptr<KyrCellManifoldGroupNavigator> other(
      closureOnly->GetManifoldAttribute()->CreateGroupNavigator(live_, nullptr, closureOnly));
  auto* bottom = dynamic_cast<KyrAdvancedStampNavigator*>(other.get());
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(bottom->GetTopBottomOrientation(configuration_, &factory_), 1);
  EXPECT_THROW(bottom->CreateInputShapePBody(nullptr), KyrError) << "no infrastructure";
}

}  // namespace
