// The joint fillet on the live body of a box: Init and its check, bone and support contexts and
// their groups, the image's choice of contexts, its image, copies, the constancy of its bones,
// and the sorting and selection of bones relative to a bone that owns the joint's bone contexts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCloneManager.h"
#include "KyrDMAgentContext.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGMParameterStore.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrIntersectionHVertex.h"
#include "KyrJointFillet.h"
#include "KyrJointFilletOrx.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrOrxJournal.h"
#include "KyrOrxnull.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"
#include "KyrVqFace.h"
#include "live/KyrManifoldValue.h"

namespace {
using namespace kyr_canonical_test;
std::vector<int> Values(const KyrRawCollint& list) {
  std::vector<int> values;
  for (int i = 1; i <= list.Size(); ++i) values.push_back(list[i]);
  return values;
}
template <class T>
std::vector<T*> Values(const KyrListPtrOf<T>& list) {
  std::vector<T*> values;
  for (int i = 1; i <= list.Size(); ++i) values.push_back(list[i]);
  return values;
}

class KyrJointFilletTest : public LiveCubeTest {
 protected:
  KyrJointFillet* Joint(std::initializer_list<KyrCellManifold*> cells,
                        std::initializer_list<KyrCellManifold*> contexts,
                        std::initializer_list<int> sides) {
    KyrJointFillet* joint = live_->CreateJointFillet();
    EXPECT_NE(joint, nullptr);
    KyrListPtrKyrCellManifold rep = List(cells), list = List(contexts);
    KyrRawCollint values = Sides(sides);
    if (joint) joint->Init(rep, list, values);
    return joint;
  }
  KyrBoneFillet* Bone(std::initializer_list<KyrCellManifold*> cells, double radius) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    EXPECT_NE(bone, nullptr);
    KyrListPtrKyrCellManifold rep = List(cells), contexts[2];
    if (bone) bone->Init(rep, contexts, radius);
    return bone;
  }
  static KyrJointFilletOrx* Impl(KyrJointFillet* joint) {
    return dynamic_cast<KyrJointFilletOrx*>(joint->GetImpl());
  }
};

TEST_F(KyrJointFilletTest, Contexts_SplitIntoBonesAndSupportsAndGroupBySide) {
  KyrJointFillet* joint =
      Joint({cms_[0]}, {cms_[1], cms_[2], cms_[3], cms_[4], cms_[5]}, {0, 1, 2, 1, -1});
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->GetImpl()->GetVolatileType(), 0x1613206u);
  EXPECT_EQ(joint->GetImpl()->GetType(), 551);
  EXPECT_EQ(joint->GetAsJointFillet(), joint);
  EXPECT_EQ(static_cast<KyrDeclarativeManifold*>(joint->GetAsJointManifold()),
            static_cast<KyrDeclarativeManifold*>(joint));
  EXPECT_EQ(joint->GetAsBoneFillet(), nullptr);
  EXPECT_EQ(Impl(joint)->GetSurfaceType(), 0u);
  KyrListPtrKyrManifoldParameter parameters;
  EXPECT_EQ(joint->GetManifoldParameters(nullptr, parameters), KYR_E_FAIL);
  int r = -1, g = -1, b = -1;
  ASSERT_TRUE(solid_.faces[0]->GetColor(r, g, b));
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({14, 7, 0}));

  KyrListPtrKyrCellManifold bones, supports;
  KyrRawCollint boneSides;
  joint->GetBoneContexts(bones, &boneSides);
  EXPECT_EQ(Values(bones), std::vector<KyrCellManifold*>({cms_[2], cms_[3], cms_[4]}));
  EXPECT_EQ(Values(boneSides), std::vector<int>({1, 2, 1}));
  joint->GetSupportContexts(supports);
  EXPECT_EQ(Values(supports), std::vector<KyrCellManifold*>({cms_[1], cms_[5]}));
  // What the joint depends on for the contextual base: its bone contexts alone.
  KyrListPtrKyrCellManifold dependencies;
  KyrRawCollint dependencySides;
  joint->GetContextManifolds(dependencies, &dependencySides);
  EXPECT_EQ(Values(dependencies), Values(bones));
  EXPECT_EQ(Values(dependencySides), std::vector<int>({1, 2, 1}));

  KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
  KyrRawCollint groupSides;
  ASSERT_EQ(joint->GetBoneContextGroups(groups, &groupSides), KYR_S_OK);
  std::vector<std::unique_ptr<KyrListPtrKyrCellManifold>> owned;
  for (int i = 1; i <= groups.Size(); ++i) owned.emplace_back(groups[i]);
  ASSERT_EQ(groups.Size(), 2);
  EXPECT_EQ(Values(*groups[1]), std::vector<KyrCellManifold*>({cms_[2], cms_[4]}));
  EXPECT_EQ(Values(*groups[2]), std::vector<KyrCellManifold*>({cms_[3]}));
  EXPECT_EQ(Values(groupSides), std::vector<int>({1, 2}));

  // Without bone contexts: no group, no bone to be constant.
  KyrJointFillet* supportsOnly = live_->CreateJointFillet();
  KyrListPtrKyrCellManifold rep = List({cms_[5]}), contexts = List({cms_[1]});
  KyrRawCollint zero = Sides({0});
  supportsOnly->Init(rep, contexts, zero);
  KyrListPtrOf<KyrListPtrKyrCellManifold> none;
  EXPECT_EQ(supportsOnly->GetBoneContextGroups(none, nullptr), KYR_E_FAIL);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_EQ(supportsOnly->AreAllBonesConstant(), static_cast<int>(KYR_E_FAIL));

  KyrListPtrKyrCellManifold empty;
  KyrRawCollint noSides;
  try {
    joint->Init(empty, empty, noSides);
    ADD_FAILURE() << "accepted";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20009);
  }
}

// The image keeps the supports whoever owns them and the bone contexts owned by bone fillets.
TEST_F(KyrJointFilletTest, SelectImageContexts_KeepsSupportsAndBonesOfFillets) {
  KyrBoneFillet* bone = Bone({cms_[1]}, 2.0);
  KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
  KyrListPtrKyrCellManifold chamferCells = List({cms_[2]}), none;
  chamfer->Init(chamferCells, none, none, KyrLiveTypeChamferd1d2, 1, 1);
  Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[3]});
  KyrJointFillet* joint = Joint({cms_[0]}, {cms_[1]}, {1});
  ASSERT_NE(bone, nullptr);

  KyrListPtrKyrCellManifold contexts = List({cms_[3], cms_[2], cms_[1], nullptr, cms_[4], cms_[2]});
  KyrRawCollint sides = Sides({0, 2, 1, 1, -1, 0});
  KyrListPtrKyrCellManifold chosen;
  KyrRawCollint chosenSides;
  EXPECT_TRUE(Impl(joint)->SelectImageContexts(contexts, sides, chosen, chosenSides));
  EXPECT_EQ(Values(chosen), std::vector<KyrCellManifold*>({cms_[3], cms_[1], cms_[4], cms_[2]}));
  EXPECT_EQ(Values(chosenSides), std::vector<int>({0, 1, -1, 0}));
  KyrListPtrKyrCellManifold dropped = List({cms_[2], cms_[4]});
  KyrRawCollint droppedSides = Sides({2, 1});
  EXPECT_FALSE(Impl(joint)->SelectImageContexts(dropped, droppedSides, chosen, chosenSides));
  EXPECT_EQ(chosen.Size(), 0);
  EXPECT_EQ(chosenSides.Size(), 0);

  KyrListPtrKyrDeclarativeManifold list;
  EXPECT_TRUE(Impl(joint)->ContainsOtherKinds(list));
  list.Append(joint);
  EXPECT_FALSE(Impl(joint)->ContainsOtherKinds(list));
  list.Append(bone);
  EXPECT_TRUE(Impl(joint)->ContainsOtherKinds(list));
  EXPECT_TRUE(joint->HasSameSpecification(joint->GetAsContextualManifold(), -1.0));
  EXPECT_FALSE(joint->HasSameSpecification(bone->GetAsContextualManifold(), 1.0));
  EXPECT_FALSE(joint->HasSameSpecification(nullptr, 1.0));
}

// A bone with no local radius is constant; owners of other kinds are not asked.
TEST_F(KyrJointFilletTest, AreAllBonesConstant_AsksTheBoneFilletsOfTheBoneContexts) {
  Bone({cms_[1]}, 2.0);
  Bone({cms_[2]}, 0.0);
  KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
  KyrListPtrKyrCellManifold chamferCells = List({cms_[3]}), none;
  chamfer->Init(chamferCells, none, none, KyrLiveTypeChamferd1d2, 1, 1);
  KyrJointFillet* joint = Joint({cms_[0]}, {cms_[1], cms_[2], cms_[3], cms_[4]}, {1, 2, 1, 0});
  EXPECT_EQ(joint->AreAllBonesConstant(), 1);
  KyrJointFillet* ownerless = Joint({cms_[5]}, {cms_[4]}, {1});
  EXPECT_EQ(ownerless->AreAllBonesConstant(), static_cast<int>(KYR_E_FAIL));
}

// Without agent there is nothing to wait for, and the image carries every chosen context.
TEST_F(KyrJointFilletTest, ImageAndCopies_CarryTheContextsWithTheirSides) {
  KyrJointFillet* joint = Joint({cms_[0]}, {cms_[1], cms_[2]}, {1, 0});
  EXPECT_TRUE(Impl(joint)->CanCreateImage(nullptr));
  KyrListPtrKyrCellManifold images = List({cms_[5]}), contexts = List({cms_[3], cms_[4]});
  KyrRawCollint sides = Sides({2, -1});
  KyrListPtrKyrFace faces;
  const int before = live_->GetNbDeclarativeManifolds();
  KyrDeclarativeManifold* image =
      Impl(joint)->CreateContextualImage(live_, images, sides, contexts, nullptr, faces);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), before + 1);
  KyrJointFillet* imageJoint = image->GetAsJointFillet();
  ASSERT_NE(imageJoint, nullptr);
  KyrListPtrKyrCellManifold imageCells, bones, supports;
  image->GetCellManifolds(imageCells);
  EXPECT_EQ(Values(imageCells), std::vector<KyrCellManifold*>({cms_[5]}));
  KyrRawCollint boneSides;
  imageJoint->GetBoneContexts(bones, &boneSides);
  imageJoint->GetSupportContexts(supports);
  EXPECT_EQ(Values(bones), std::vector<KyrCellManifold*>({cms_[3]}));
  EXPECT_EQ(Values(boneSides), std::vector<int>({2}));
  EXPECT_EQ(Values(supports), std::vector<KyrCellManifold*>({cms_[4]}));
  EXPECT_EQ(Impl(joint)->CreateContextualImage(nullptr, images, sides, contexts, nullptr, faces),
            nullptr);

  KyrGeoFactory target;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrCloneManager manager(&target, 1, configuration);
    auto* copy =
        dynamic_cast<KyrJointFillet*>(manager.ComputeImage(static_cast<KyrIOrxObject*>(joint)));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, joint);
    KyrListPtrKyrCellManifold copied, copiedSupports;
    KyrRawCollint copiedSides;
    copy->GetBoneContexts(copied, &copiedSides);
    copy->GetSupportContexts(copiedSupports);
    ASSERT_EQ(copied.Size(), 1);
    EXPECT_EQ(copied[1], manager.ReadImage(static_cast<KyrIOrxObject*>(cms_[1])));
    EXPECT_EQ(Values(copiedSides), std::vector<int>({1}));
    ASSERT_EQ(copiedSupports.Size(), 1);
    EXPECT_EQ(copiedSupports[1], manager.ReadImage(static_cast<KyrIOrxObject*>(cms_[2])));
  }
  configuration->Release();
}

// The image reads the weakly-sharp angle and the configuration from the agent's manager: an agent
// without manager is an impossible state, reported once, and the image still carries every chosen
// context (no configuration, no support check). Without any agent the same report is made.
TEST_F(KyrJointFilletTest, ContextualImage_AMissingManagerIsReportedOnce) {
  KyrJointFillet* joint = Joint({cms_[0]}, {cms_[1], cms_[2]}, {1, 0});
  KyrListPtrKyrCellManifold images = List({cms_[5]}), contexts = List({cms_[3], cms_[4]});
  KyrRawCollint sides = Sides({2, 0});
  KyrListPtrKyrFace faces;
  KyrDeclarativeManifoldCarrier agent;
  for (KyrDeclarativeManifoldCarrierBase* row : {static_cast<KyrDeclarativeManifoldCarrierBase*>(
                                                     &agent),
                                                 static_cast<KyrDeclarativeManifoldCarrierBase*>(
                                                     nullptr)}) {
    SCOPED_TRACE(row ? "agent without manager" : "no agent");
    KyrOrxnullHooks::Reset();
    KyrDeclarativeManifold* image =
        Impl(joint)->CreateContextualImage(live_, images, sides, contexts, row, faces);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    ASSERT_NE(image, nullptr);
    KyrListPtrKyrCellManifold supports;
    image->GetAsJointFillet()->GetSupportContexts(supports);
    EXPECT_EQ(Values(supports), std::vector<KyrCellManifold*>({cms_[4]}));
    live_->Remove(image);
  }
  KyrOrxnullHooks::Reset();
}

// B owns every bone context: no other bone is sorted, and the joint type comes from the sides
// of exactly three bone contexts (supports are not counted).
TEST_F(KyrJointFilletTest, ClassifyBones_JointTypeFromTheSidesOfThreeBoneContexts) {
  struct Row {
    std::vector<int> sides;
    int type;
    long result;
    int sameSide, otherSide;
  };
  const Row rows[] = {
      {{1, 1, 1}, 5, KYR_S_OK, 2, 0},
      {{1, 2, 2}, 1, KYR_S_OK, 1, 1},
      {{2, 1, 1}, 2, KYR_S_OK, 1, 1},
      {{1, 2, 3}, 0, KyrJointFilletOrx::kFalse, 0, 2},
      {{1, 1}, 0, KyrJointFilletOrx::kFalse, 1, 0},
      {{1, 1, 1, 1}, 0, KyrJointFilletOrx::kFalse, 3, 0},
  };
  KyrBoneFillet* bone = Bone({cms_[1], cms_[2], cms_[3], cms_[4]}, 2.0);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.sides));
    KyrJointFillet* joint = live_->CreateJointFillet();
    KyrListPtrKyrCellManifold rep = List({cms_[0]}), contexts;
    KyrRawCollint sides;
    for (size_t i = 0; i < row.sides.size(); ++i) {
      contexts.Append(cms_[i + 1]);
      sides.Append(row.sides[i]);
    }
    contexts.Append(cms_[5]);
    sides.Append(0);
    joint->Init(rep, contexts, sides);
    int type = -1;
    KyrListPtrKyrBoneFillet lists[8];
    EXPECT_EQ(joint->ClassifyBones(live_, bone, &type, lists[0], lists[1], lists[2], lists[3],
                                   lists[4], lists[5], lists[6], lists[7], 0, nullptr),
              row.result);
    EXPECT_EQ(type, row.type);
    EXPECT_EQ(lists[2].Size(), row.sameSide);
    EXPECT_EQ(lists[3].Size(), row.otherSide);
    for (int i : {0, 1, 4, 5, 6, 7}) EXPECT_EQ(lists[i].Size(), 0) << i;
    for (int i = 1; i <= lists[2].Size(); ++i) EXPECT_EQ(lists[2][i], bone);
    live_->Remove(joint);
  }
}

// The parameter kinds of a bone are the keys of the changed parameters that the running
// operation (the specification key is its number in the store) records for the bone: a bone of
// the same radius lands in SameParameters when its kinds equal B's, else in OtherParameters.
TEST_F(KyrJointFilletTest, ClassifyBones_ParameterKindsOfTheRunningOperation) {
  constexpr int kRunning = 3, kOther = 5;
  struct Row {
    const char* name;
    int otherKey, otherOperator, specKey;
    bool same;
  };
  const Row rows[] = {
      {"SameKindOfTheRunningOperation", 7, kRunning, kRunning, true},
      {"OtherKindOfTheRunningOperation", 8, kRunning, kRunning, false},
      {"SameKindOfAnotherOperation", 7, kOther, kRunning, false},
      {"NoSpecificationKeyReadsNoKinds", 8, kRunning, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrBoneFillet* bone = Bone({cms_[1]}, 2.0);
    KyrBoneFillet* other = Bone({cms_[2]}, 2.0);
    KyrJointFillet* joint = Joint({cms_[0]}, {cms_[1], cms_[2]}, {1, 1});
    ASSERT_NE(bone, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(joint, nullptr);
    auto changed = [](KyrBoneFillet* owner, int key) {
      auto* p = new KyrManifoldValue(
          static_cast<KyrManifold*>(static_cast<KyrDeclarativeManifold*>(owner)), key, 1.0, 1,
          true, true);
      p->SetValue(2.0, 1);
      KyrListPtrKyrManifoldParameter list;
      list.Append(p);
      return list;
    };
    KyrListPtrKyrManifoldParameter ofBone = changed(bone, 7), ofOther = changed(other, row.otherKey);
    {
      KyrGMSpecInfra store;
      store.SetParameterList(ofBone, kRunning);
      store.SetParameterList(ofOther, row.otherOperator);
      int type = -1;
      KyrListPtrKyrBoneFillet l[8];
      EXPECT_EQ(joint->ClassifyBones(live_, bone, &type, l[0], l[1], l[2], l[3], l[4], l[5], l[6],
                                     l[7], row.specKey, &store),
                KyrJointFilletOrx::kFalse)
          << "two bone contexts give no joint type";
      ASSERT_EQ(Values(l[4]), (std::vector<KyrBoneFillet*>{other})) << "same radius";
      const std::vector<KyrBoneFillet*> none, just{other};
      EXPECT_EQ(Values(l[6]), row.same ? just : none) << "same parameters";
      EXPECT_EQ(Values(l[7]), row.same ? none : just) << "other parameters";
    }
    ofBone[1]->Release();
    ofOther[1]->Release();
    for (KyrDeclarativeManifold* made :
         {static_cast<KyrDeclarativeManifold*>(joint), static_cast<KyrDeclarativeManifold*>(bone),
          static_cast<KyrDeclarativeManifold*>(other)})
      live_->Remove(made);
  }
}

TEST_F(KyrJointFilletTest, ClassifyBones_FailsWithoutBoneContextBodyOrOwnContext) {
  KyrBoneFillet* bone = Bone({cms_[1]}, 2.0);
  KyrJointFillet* supportsOnly = Joint({cms_[0]}, {cms_[1]}, {0});
  KyrJointFillet* joint = Joint({cms_[5]}, {cms_[1], cms_[3]}, {1, 2});
  KyrJointFillet* ownerless = Joint({cms_[2]}, {cms_[4]}, {1});
  KyrListPtrKyrBoneFillet l[8];
  int type = 7;
  const auto classify = [&](KyrJointFillet* j, KyrLiveBody* live, KyrBoneFillet* b) {
    return j->ClassifyBones(live, b, &type, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], 0,
                            nullptr);
  };
  EXPECT_EQ(classify(supportsOnly, live_, bone), KYR_E_FAIL);
  EXPECT_EQ(classify(joint, nullptr, bone), KYR_E_FAIL);
  EXPECT_EQ(classify(ownerless, live_, bone), KYR_E_FAIL);
  EXPECT_EQ(type, 7);
  // A context owned by a manifold of another kind is no bone, but stands for its side.
  Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[3]});
  EXPECT_EQ(classify(joint, live_, bone), KyrJointFilletOrx::kFalse);
  ASSERT_EQ(l[3].Size(), 1);
  EXPECT_EQ(l[3][1], nullptr);
  // Another bone at the joint is sorted by its convexity.
  Bone({cms_[2]}, 2.0);
  KyrJointFillet* shared = Joint({cms_[4]}, {cms_[1], cms_[2]}, {1, 1});
  // The faces are planes: the convexity computed from the supports is undecided (0).
  EXPECT_EQ(
      KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*bone, *brep_.BodyItf(), nullptr, false), 0);
  EXPECT_EQ(classify(shared, live_, bone), KyrJointFilletOrx::kFalse);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The selection rules where B owns every bone context: each runs the sorting first and fails
// with it; without other bones little is selected.
TEST_F(KyrJointFilletTest, SelectionRules_RunTheSortingFirstAndSelectByTheirRule) {
  KyrBoneFillet* bone = Bone({cms_[1], cms_[2]}, 2.0);
  KyrJointFillet* joint = Joint({cms_[0]}, {cms_[1], cms_[2], cms_[3]}, {1, 2, 0});
  KyrJointFillet* supportsOnly = Joint({cms_[5]}, {cms_[3]}, {0});
  KyrListPtrKyrBoneFillet bones, secondary;
  bool single = true;
  KyrListPtrKyrFace faces;
  bool lower = false;
  for (KyrJointFillet* j : {joint, supportsOnly}) {
    const bool fails = j == supportsOnly;
    for (int mode = 1; mode <= 5; ++mode) {
      SCOPED_TRACE(mode);
      bones.Append(bone);
      secondary.Append(bone);
      const long result = j->GetBonesToModify(live_, bone, nullptr, j, bones, secondary, &single, 0,
                                              nullptr, nullptr, faces, &lower, mode);
      EXPECT_EQ(result, fails ? KYR_E_FAIL : KYR_S_OK);
      EXPECT_EQ(bones.Size(), 0);
      EXPECT_EQ(secondary.Size(), 0);
      EXPECT_FALSE(single);
    }
  }
  // By sides: fewer than two bone contexts fail; two compare B's side with the first
  // candidate's; the list is not emptied.
  KyrListPtrKyrBoneFillet candidates;
  candidates.Append(bone);
  bones.RemoveAll();
  bones.Append(nullptr);
  EXPECT_EQ(joint->GetBonesToModifyBySides(live_, bone, joint, 1, nullptr, 0, candidates, bones,
                                           nullptr, &lower),
            KYR_E_FAIL);
  EXPECT_EQ(joint->GetBonesToModifyBySides(live_, bone, joint, 2, nullptr, 0, candidates, bones,
                                           nullptr, &lower),
            KYR_S_OK);
  EXPECT_EQ(bones.Size(), 1);
  // By radius: nothing without the radius check, nor with it when B is the only bone.
  for (bool check : {false, true}) {
    EXPECT_EQ(joint->GetBonesToModifyByRadius(live_, bone, check, bones, 0, nullptr, nullptr),
              KYR_S_OK);
    EXPECT_EQ(bones.Size(), 0);
  }
  EXPECT_EQ(supportsOnly->GetBonesToModifyByRadius(live_, bone, lower, bones, 0, nullptr, nullptr),
            KYR_E_FAIL);
  // By convexity, from the two-context level on: B's side holds no other context.
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  EXPECT_EQ(joint->GetBonesToModifyByConvexity(live_, bone, bones, secondary, &single, 0, nullptr,
                                               configuration, false),
            KYR_S_OK);
  EXPECT_EQ(bones.Size(), 0);
  configuration->Release();
}
// Kept away from given faces: the bone that the rule selects is dropped when it meets them,
// and the bone fillets of its faces outside them are selected instead.
TEST_F(KyrJointFilletTest, OutsideFaces_SelectsTheBonesOfTheFacesLeftOutside) {
  KyrBoneFillet* bone = Bone({cms_[1]}, 2.0);
  KyrBoneFillet* other = Bone({cms_[2], cms_[3]}, 2.0);
  KyrJointFillet* joint = Joint({cms_[0]}, {cms_[1], cms_[2]}, {1, 1});
  const auto face = [&](int i) { return static_cast<KyrFace*>(solid_.faces[i]->GetInterface()); };
  struct Row {
    const char* name;
    std::vector<int> faces;
    std::vector<KyrBoneFillet*> expected;
  };
  const Row rows[] = {
      {"Elsewhere", {4}, {other}}, {"OneOfItsFaces", {2}, {other}}, {"AllItsFaces", {2, 3}, {}}};
  bool lower = false;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrFace faces;
    for (int i : row.faces) faces.Append(face(i));
    KyrListPtrKyrBoneFillet bones;
    bones.Append(bone);
    EXPECT_EQ(joint->GetBonesToModifyOutsideFaces(live_, bone, nullptr, joint, bones, &lower, 0,
                                                  nullptr, faces, nullptr),
              KYR_S_OK);
    EXPECT_EQ(Values(bones), row.expected);
  }
}

// A fillet surface laid on a plane that tells its convexity, for faces whose bone convexity is
// read from their surface.
class ConvexPlaneFillet : public KyrTestOnPlane<KyrFilletSurface> {
 public:
  ConvexPlaneFillet(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestOnPlane(container, plane) {}
  unsigned int GetVolatileType() const override { return 0x6060004; }
  int GetFilletType() const override { return 0; }
  int GetConvexity() const override { return 1; }
};

// Two unit cubes side by side (the second one from x = 1 to 2) with a live body and one cell
// manifold per face: the bottom of the first cube and the front of the second meet at the one
// vertex (1, 0, 0), the bottom and the front of the first cube along an edge.
class KyrJointFilletTwoCubesTest : public LiveCubeTest {
 protected:
  static constexpr int kBottom = 0, kTop = 1, kFront = 2, kSecondFront = 8;
  KyrTestBrep::Solid MakeSolid() override { return brep_.MakeTwoCubes(); }
  // Puts face `i` on a convex fillet surface over its plane.
  void MakeConvex(int i) {
    KyrVqFace* face = solid_.faces[static_cast<size_t>(i)];
    short orientation = 1;
    KyrSurface* plane = face->GetSurface(&orientation);
    face->SetSurface(new ConvexPlaneFillet(&factory_, plane), orientation);
  }
  KyrBoneFillet* Bone(int i) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    EXPECT_NE(bone, nullptr);
    KyrListPtrKyrCellManifold rep = List({cms_[static_cast<size_t>(i)]}), contexts[2];
    if (bone) bone->Init(rep, contexts, 2.0);
    return bone;
  }
};

// A joint of type 2 (sides 1, 1, 2) where B's convexity differs from that of both other bones:
// the other bones become secondary, and B's side says whether its two bone contexts meet at a
// single vertex.
TEST_F(KyrJointFilletTwoCubesTest, ByConvexity_SideOneMeetingAtOneVertex) {
  struct Row {
    const char* name;
    int otherOfSideOne;
    bool single;
  };
  const Row rows[] = {{"AtOneVertex", kSecondFront, true}, {"AlongAnEdge", kFront, false}};
  MakeConvex(kTop);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeConvex(row.otherOfSideOne);
    KyrBoneFillet* bone = Bone(kBottom);
    KyrBoneFillet* sameSide = Bone(row.otherOfSideOne);
    KyrBoneFillet* otherSide = Bone(kTop);
    KyrJointFillet* joint = live_->CreateJointFillet();
    ASSERT_NE(joint, nullptr);
    KyrListPtrKyrCellManifold rep = List({cms_[5]}),
                              contexts =
                                  List({cms_[kBottom],
                                        cms_[static_cast<size_t>(row.otherOfSideOne)], cms_[kTop]});
    KyrRawCollint sides = Sides({1, 1, 2});
    joint->Init(rep, contexts, sides);
    int type = 0;
    KyrListPtrKyrBoneFillet l[8];
    joint->ClassifyBones(live_, bone, &type, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], 0,
                         nullptr);
    ASSERT_EQ(type, 2);
    KyrListPtrKyrBoneFillet bones, secondary;
    bool single = !row.single;
    EXPECT_EQ(joint->GetBonesToModifyByConvexity(live_, bone, bones, secondary, &single, 0, nullptr,
                                                 nullptr, false),
              KYR_S_OK);
    EXPECT_EQ(single, row.single);
    EXPECT_EQ(bones.Size(), 0) << "three bone contexts: no two-context step";
    EXPECT_EQ(Values(secondary), (std::vector<KyrBoneFillet*>{sameSide, otherSide}));
    EXPECT_EQ(joint->GetBonesToModifyByConvexity(live_, bone, bones, secondary, &single, 0, nullptr,
                                                 nullptr, true),
              KYR_S_OK);
    EXPECT_EQ(secondary.Size(), 0) << "convexity only";
    for (KyrDeclarativeManifold* made :
         {static_cast<KyrDeclarativeManifold*>(joint), static_cast<KyrDeclarativeManifold*>(bone),
          static_cast<KyrDeclarativeManifold*>(sameSide),
          static_cast<KyrDeclarativeManifold*>(otherSide)})
      live_->Remove(made);
  }
}

// A side-0 support is carried as soon as one edge it shares with the image's faces is smooth,
// even when another shared edge is sharp: the bottom of the second cube meets the bottom of the
// first (coplanar, smooth) and its own front (sharp); the front of the first cube meets its own
// bottom (sharp) and the front of the second (coplanar, smooth); the top of the second cube meets
// the image only along the sharp edge of its front. Below the check level all are carried.
TEST_F(KyrJointFilletTwoCubesTest, ContextualImage_SupportWithOneSmoothEdgeAmongSharpIsCarried) {
  KyrJointFillet* joint = live_->CreateJointFillet();
  ASSERT_NE(joint, nullptr);
  {
    KyrListPtrKyrCellManifold rep = List({cms_[kBottom]}), contexts = List({cms_[kTop]});
    KyrRawCollint sides = Sides({1});
    joint->Init(rep, contexts, sides);
  }
  constexpr int kSecondBottom = 6, kSecondTop = 7, kLeft = 4;
  struct Row {
    int level;  // 0: the newest level
    std::vector<KyrCellManifold*> supports;
  };
  for (const Row& row :
       {Row{0, {cms_[kSecondBottom], cms_[kFront], cms_[kLeft]}},
        Row{KyrOrxVersionLevel_DRep_JointCarryContextCheck,
            {cms_[kSecondBottom], cms_[kFront], cms_[kLeft]}},
        Row{KyrOrxVersionLevel_DRep_JointCarryContextCheck - 1,
            {cms_[kSecondBottom], cms_[kFront], cms_[kSecondTop], cms_[kLeft]}}}) {
    SCOPED_TRACE(row.level);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    if (row.level) configuration->SetOrxLevel("", row.level);
    KyrCellManifoldsManager manager(&factory_, configuration, brep_.BodyItf());
    KyrDeclarativeManifoldCarrier agent;
    agent.SetCellManifoldsManager(&manager);
    KyrListPtrKyrCellManifold images = List({cms_[kBottom], cms_[kSecondFront]});
    KyrListPtrKyrCellManifold contexts =
        List({cms_[kSecondBottom], cms_[kFront], cms_[kSecondTop], cms_[kLeft]});
    KyrRawCollint sides = Sides({0, 0, 0, -1});
    KyrListPtrKyrFace faces;
    KyrDeclarativeManifold* image = dynamic_cast<KyrJointFilletOrx*>(joint->GetImpl())
                                        ->CreateContextualImage(live_, images, sides, contexts,
                                                                &agent, faces);
    agent.SetCellManifoldsManager(nullptr);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetAsJointFillet(), nullptr);
    KyrListPtrKyrCellManifold supports;
    image->GetAsJointFillet()->GetSupportContexts(supports);
    EXPECT_EQ(Values(supports), row.supports);
    EXPECT_TRUE(NoOwedMemberMet());
    live_->Remove(image);
    configuration->Release();
  }
  live_->Remove(joint);
}

}  // namespace


namespace {
// Three bones meet at the joint: one variable bone (two local radii) makes the joint's bones not
// all constant, wherever it comes among them; a single local radius keeps a bone constant.
TEST_F(KyrJointFilletTest, AreAllBonesConstant_ZeroAsSoonAsOneOfThreeBonesIsVariable) {
  struct Row {
    int variable;  // index of the bone with local radii, -1 for none
    int radii;
    int result;
  };
  for (const Row& row : {Row{-1, 0, 1}, Row{0, 2, 0}, Row{1, 2, 0}, Row{2, 2, 0}, Row{1, 1, 1}}) {
    SCOPED_TRACE(row.variable);
    SCOPED_TRACE(row.radii);
    KyrBoneFillet* bones[3] = {Bone({cms_[1]}, 2.0), Bone({cms_[2]}, 2.0), Bone({cms_[3]}, 2.0)};
    if (row.variable >= 0) {
      for (int r = 0; r < row.radii; ++r) {
        KyrIntersectionHVertex* corner = live_->CreateIntersectionHVertex();
        KyrListPtrKyrCellManifold lists[2] = {List({cms_[4]}),
                                              List({cms_[static_cast<size_t>(5 - r)]})};
        ASSERT_EQ(corner->SetContexts(2, lists), 0);
        ASSERT_NE(bones[row.variable]->CreateLocalRadius(corner, 3.0 + r, nullptr, 0), nullptr);
      }
    }
    KyrJointFillet* joint = Joint({cms_[0]}, {cms_[1], cms_[2], cms_[3], cms_[4]}, {1, 2, 1, 0});
    EXPECT_EQ(joint->AreAllBonesConstant(), row.result);
    // The cell manifolds go back to no owner for the next row.
    for (KyrBoneFillet* bone : bones)
      dynamic_cast<KyrDeclarativeManifoldOrx*>(bone->GetImpl())->Clear();
    Impl(joint)->Clear();
  }
}

// With an agent, the joint waits for the images of its bone contexts to belong to declarative
// manifolds; contexts without images do not block, and supports are not examined. Without a
// journal the agent gives the cube's cell manifolds no image; with one that reports them kept,
// each is its own image.
TEST_F(KyrJointFilletTest, CanCreateImage_WaitsForOwnedImagesOfTheBoneContexts) {
  Bone({cms_[1]}, 2.0);
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrCellManifoldsManager manager(&factory, configuration, brep_.BodyItf());
  KyrDMAgentContext context(nullptr, brep_.BodyItf());
  KyrOrxJournalList journal;
  for (int i : {1, 2}) {
    KyrListPtrKyrIOrxObject self;
    self.Append(cms_[static_cast<size_t>(i)]);
    ASSERT_NE(journal.Report(KyrOrxJournal::Keep, self, self), nullptr);
  }
  KyrDeclarativeManifoldCarrier agent;
  agent.SetAgentContext(&context);
  agent.SetCellManifoldsManager(&manager);
  struct Row {
    std::vector<int> contexts, sides;
    bool journal;
    bool result;
  };
  for (const Row& row : {Row{{1, 2}, {1, 2}, false, true}, Row{{1}, {1}, true, true},
                         Row{{1, 2}, {1, 2}, true, false}, Row{{2, 1}, {1, 1}, true, false},
                         Row{{1, 2}, {1, 0}, true, true}, Row{{1, 2}, {1, -1}, true, true}}) {
    SCOPED_TRACE(::testing::PrintToString(row.contexts) + ::testing::PrintToString(row.sides));
    KyrJointFillet* joint = live_->CreateJointFillet();
    KyrListPtrKyrCellManifold rep = List({cms_[0]}), contexts;
    for (int c : row.contexts) contexts.Append(cms_[static_cast<size_t>(c)]);
    KyrRawCollint sides;
    for (int s : row.sides) sides.Append(s);
    joint->Init(rep, contexts, sides);
    agent.SetCellManifoldJournal(row.journal ? &journal : nullptr);
    KyrListPtrKyrCellManifold images;
    agent.GetCellManifoldImage(cms_[2], images, -2, false);
    EXPECT_EQ(images.Size(), row.journal ? 1 : 0);
    EXPECT_EQ(Impl(joint)->CanCreateImage(&agent), row.result);
    Impl(joint)->Clear();
  }
  agent.SetCellManifoldJournal(nullptr);
  agent.SetCellManifoldsManager(nullptr);
  agent.SetAgentContext(nullptr);
  configuration->Release();
}

// From the context check level on, a support (side 0) that meets the image's faces only along
// sharp edges, or not at all, is lost; other sides are carried whatever their contact. Below
// that level every chosen context is carried.
TEST_F(KyrJointFilletTest, ContextualImage_SupportsAcrossSharpEdgesLostFromTheCheckLevel) {
  KyrJointFillet* joint = Joint({cms_[0]}, {cms_[1]}, {1});
  KyrGeoFactory factory;
  struct Row {
    int level;  // 0: the newest level
    std::vector<KyrCellManifold*> bones, supports;
  };
  for (const Row& row :
       {Row{0, {cms_[3]}, {cms_[4]}},
        Row{KyrOrxVersionLevel_DRep_JointCarryContextCheck, {cms_[3]}, {cms_[4]}},
        Row{KyrOrxVersionLevel_DRep_JointCarryContextCheck - 1, {cms_[3]},
            {cms_[2], cms_[4], cms_[1]}}}) {
    SCOPED_TRACE(row.level);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    if (row.level) configuration->SetOrxLevel("", row.level);
    KyrCellManifoldsManager manager(&factory, configuration, brep_.BodyItf());
    KyrDeclarativeManifoldCarrier agent;
    agent.SetCellManifoldsManager(&manager);
    // The bottom face meets the front (side 0) and the left (side -1) along sharp edges, the top
    // (side 0) nowhere.
    KyrListPtrKyrCellManifold images = List({cms_[0]});
    KyrListPtrKyrCellManifold contexts = List({cms_[2], cms_[4], cms_[3], cms_[1]});
    KyrRawCollint sides = Sides({0, -1, 1, 0});
    KyrListPtrKyrFace faces;
    KyrDeclarativeManifold* image =
        Impl(joint)->CreateContextualImage(live_, images, sides, contexts, &agent, faces);
    agent.SetCellManifoldsManager(nullptr);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetAsJointFillet(), nullptr);
    KyrListPtrKyrCellManifold bones, supports;
    KyrRawCollint boneSides;
    image->GetAsJointFillet()->GetBoneContexts(bones, &boneSides);
    image->GetAsJointFillet()->GetSupportContexts(supports);
    EXPECT_EQ(Values(bones), row.bones);
    EXPECT_EQ(Values(boneSides), std::vector<int>({1}));
    EXPECT_EQ(Values(supports), row.supports);
    Impl(image->GetAsJointFillet())->Clear();
    configuration->Release();
  }
}
}  // namespace

namespace {
// Three bones on the cube's planes, all of one convexity (undecided, 0), each owning one bone
// context of the joint: the radius, constancy and sides of B and the others sort them. A variable
// B puts every other bone in OtherRadius and OtherParameters once for its context and once more
// as a bone of the same convexity.
TEST_F(KyrJointFilletTest, ClassifyBones_ThreeBonesOfOneConvexityByRadiusAndSides) {
  struct Row {
    const char* name;
    std::vector<int> sides;  // of the contexts of B, X and Y
    double offX;             // X's radius minus B's, in resolutions
    bool variableB;          // B has two local radii
    int typeIn, type;
    long result;
    std::vector<int> sameRadius, otherRadius, otherParameters;  // 1: X, 2: Y
  };
  const Row rows[] = {
      {"SideTwoIsB", {2, 1, 1}, 0.0, false, -1, 3, KYR_S_OK, {1, 2}, {}, {}},
      {"SideTwoIsAnother", {1, 2, 1}, 0.0, false, -1, 0, KyrJointFilletOrx::kFalse, {1, 2}, {}, {}},
      {"RadiusOffByTheResolution", {1, 1, 1}, 1.0, false, -1, 5, KYR_S_OK, {2}, {1}, {}},
      {"RadiusOffByLess", {1, 1, 1}, 0.9, false, -1, 5, KYR_S_OK, {1, 2}, {}, {}},
      {"VariableBKeepsTheType",
       {2, 1, 1},
       0.0,
       true,
       4,
       4,
       KYR_S_OK,
       {},
       {1, 2, 1, 2},
       {1, 2, 1, 2}},
      {"VariableBFromTypeZero",
       {2, 1, 1},
       0.0,
       true,
       0,
       0,
       KyrJointFilletOrx::kFalse,
       {},
       {1, 2, 1, 2},
       {1, 2, 1, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Radii of one or two resolutions: their differences are exact.
    const double resolution = KyrGetDefaultTolerance().GetResolution();
    KyrBoneFillet* b = Bone({cms_[1]}, resolution);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->GetImpl()->GetFactory(), nullptr);
    ASSERT_EQ(b->GetImpl()->GetFactory()->GetTolerance().GetResolution(), resolution);
    KyrBoneFillet* x = Bone({cms_[2]}, resolution + row.offX * resolution);
    KyrBoneFillet* y = Bone({cms_[3]}, resolution);
    KyrBoneFillet* byIndex[3] = {b, x, y};
    if (row.variableB) {
      for (int r = 0; r < 2; ++r) {
        KyrIntersectionHVertex* corner = live_->CreateIntersectionHVertex();
        KyrListPtrKyrCellManifold lists[2] = {List({cms_[4]}),
                                              List({cms_[static_cast<size_t>(5 - r)]})};
        ASSERT_EQ(corner->SetContexts(2, lists), 0);
        ASSERT_NE(b->CreateLocalRadius(corner, 3.0 + r, nullptr, 0), nullptr);
      }
    }
    KyrJointFillet* joint = live_->CreateJointFillet();
    KyrListPtrKyrCellManifold rep = List({cms_[0]}),
                              contexts = List({cms_[1], cms_[2], cms_[3], cms_[4]});
    KyrRawCollint sides = Sides({row.sides[0], row.sides[1], row.sides[2], 0});
    joint->Init(rep, contexts, sides);
    int type = row.typeIn;
    KyrListPtrKyrBoneFillet l[8];
    EXPECT_EQ(joint->ClassifyBones(live_, b, &type, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7],
                                   0, nullptr),
              row.result);
    EXPECT_EQ(type, row.type);
    const auto bones = [&](const std::vector<int>& indices) {
      std::vector<KyrBoneFillet*> list;
      for (int i : indices) list.push_back(byIndex[i]);
      return list;
    };
    EXPECT_EQ(Values(l[0]), bones({1, 2})) << "same convexity";
    EXPECT_EQ(l[1].Size(), 0) << "other convexity";
    EXPECT_EQ(Values(l[4]), bones(row.sameRadius));
    EXPECT_EQ(Values(l[5]), bones(row.otherRadius));
    EXPECT_EQ(Values(l[7]), bones(row.otherParameters));
    for (KyrDeclarativeManifold* made :
         {static_cast<KyrDeclarativeManifold*>(joint), static_cast<KyrDeclarativeManifold*>(b),
          static_cast<KyrDeclarativeManifold*>(x), static_cast<KyrDeclarativeManifold*>(y)})
      live_->Remove(made);
  }
}

// By sides with two bone contexts: every candidate is appended when B's side is 1 and the first
// candidate's is 2, none when the sides are the other way round.
TEST_F(KyrJointFilletTest, BySides_TwoBoneContextsCompareBsSideWithTheFirstCandidates) {
  for (bool bOnOne : {true, false}) {
    SCOPED_TRACE(bOnOne);
    KyrBoneFillet* b = Bone({cms_[1]}, 2.0);
    KyrBoneFillet* x = Bone({cms_[2]}, 2.0);
    KyrBoneFillet* y = Bone({cms_[3]}, 2.0);
    KyrJointFillet* joint =
        Joint({cms_[0]}, {cms_[1], cms_[2], cms_[4]}, {bOnOne ? 1 : 2, bOnOne ? 2 : 1, 0});
    KyrListPtrKyrBoneFillet candidates, bones;
    candidates.Append(x);
    candidates.Append(y);
    bool lower = false;
    EXPECT_EQ(joint->GetBonesToModifyBySides(live_, b, joint, 2, nullptr, 0, candidates, bones,
                                             nullptr, &lower),
              KYR_S_OK);
    const std::vector<KyrBoneFillet*> all{x, y}, none;
    EXPECT_EQ(Values(bones), bOnOne ? all : none);
    for (KyrDeclarativeManifold* made :
         {static_cast<KyrDeclarativeManifold*>(joint), static_cast<KyrDeclarativeManifold*>(b),
          static_cast<KyrDeclarativeManifold*>(x), static_cast<KyrDeclarativeManifold*>(y)})
      live_->Remove(made);
  }
}
}  // namespace
