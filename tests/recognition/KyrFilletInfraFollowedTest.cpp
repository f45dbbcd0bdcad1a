// The fillet creator of the persistent-cell infrastructure on what the live operation followed:
// the radius and types a new bone takes from the fillet it follows, and the orders of the bones
// at a joint read from the operation's ribbons, from the joints it followed or from the joint
// the new one replaces.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorInfraContext.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMParameterStore.h"
#include "KyrIntersectionHVertex.h"
#include "KyrGeoFactory.h"
#include "KyrJointFillet.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRawColl.h"
#include "KyrRibbonManifoldCreatorInfraContextUtilities.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestTypedSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldValue.h"

namespace {

// An infrastructure that rematches its persistent cells: the creator finds the followers of a
// new bone through the ribbons reorder tracker.
class RematchingInfra : public KyrPersistentCellInfra {
 public:
  using KyrPersistentCellInfra::KyrPersistentCellInfra;
  bool UseRematchProcess() override { return true; }
};

class InfraPeer : public KyrFilletManifoldCreatorInfraContext {
 public:
  using KyrFilletManifoldCreatorInfraContext::GetRadiusAndType;
  using KyrFilletManifoldCreatorInfraContext::RecognizeJointAndDefineType;
};

// A constant fillet of the given radius lying flat on a plane: the face analysis measures it.
class FlatFillet : public KyrTestTypedSurface<KyrFilletSurface> {
 public:
  FlatFillet(KyrOrxContainer* container, KyrSurface* plane, double radius)
      : KyrTestTypedSurface<KyrFilletSurface>(container, plane, 0x6060004), radius_(radius) {}
  int GetFilletType() const override { return 0; }
  bool IsConstantRadius() const override { return true; }
  double GetRadius() const override { return radius_; }
  int GetConvexity() const override { return 1; }
  int GetNumberOfSupports() const override { return 2; }

 private:
  double radius_;
};

// The creator managed on the closed unit cube (faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1,
// one cell manifold each), under a rematching infrastructure whose persistent body stands for
// the cube.
class KyrFilletInfraFollowedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    tracker_ = std::make_unique<KyrRibbonsReorderTracker>(configuration_, 1);
    redo_ = std::make_unique<KyrRibbonsReorderTracker>(configuration_, 1);
    solid_ = brep_.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    live_ = manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions();
    ASSERT_NE(live_, nullptr);
    for (size_t i = 0; i < solid_.faces.size(); ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(static_cast<int>(i)));
      live_->CreateCellManifold(cells);
    }
    agent_ = new InfraPeer;
    KyrDeclarativeManifoldAgent* held = agent_;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    agent_->SetCellManifoldJournal(&parents_);
    infra_ = std::make_unique<RematchingInfra>(factory_, configuration_, nullptr);
    manager_->SetLiveInfra(infra_.get());
  }
  void TearDown() override {
    agent_->SetCreationJournal(nullptr, nullptr);
    agent_->SetCellManifoldJournal(nullptr);
    KyrListPtrKyrFace faces;
    for (size_t i = 0; i < solid_.faces.size(); ++i) faces.Append(Face(static_cast<int>(i)));
    KyrRibbonsReorderTracker::CleanRibbonFaceSpec(faces);
    if (agent_->GetUtilities()) agent_->GetUtilities()->SetRedoFeatureRibbonsReorderTracker(nullptr);
    for (KyrManifoldValue* value : values_) value->Release();
    manager_->SetLiveInfra(nullptr);
    manager_.reset();
    followers_.clear();
    infra_.reset();
    tracker_.reset();
    redo_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrFace* Face(int i) const { return static_cast<KyrFace*>(solid_.faces[i]->GetInterface()); }
  KyrCellManifold* ManifoldOf(int i) const { return live_->GetCellManifoldFromCell(Face(i)); }
  // A cell manifold of the live body over the cube edge from `a` to `b`.
  KyrCellManifold* OverEdge(const KyrMathPoint& a, const KyrMathPoint& b) {
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface()));
    return live_->CreateCellManifold(cells);
  }
  static KyrListPtrKyrCellManifold List(std::initializer_list<KyrCellManifold*> manifolds) {
    KyrListPtrKyrCellManifold list;
    for (KyrCellManifold* manifold : manifolds) list.Append(manifold);
    return list;
  }
  // A bone fillet on `cells` resting on `side0` and `side1`.
  KyrBoneFillet* Bone(std::initializer_list<KyrCellManifold*> cells,
                      std::initializer_list<KyrCellManifold*> side0,
                      std::initializer_list<KyrCellManifold*> side1, double radius) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold own = List(cells), contexts[2] = {List(side0), List(side1)};
    bone->Init(own, contexts, radius);
    return bone;
  }
  // A joint fillet on `cells` whose contexts have the given sides.
  KyrJointFillet* Joint(std::initializer_list<KyrCellManifold*> cells,
                        std::initializer_list<KyrCellManifold*> contexts,
                        std::initializer_list<int> sides) {
    KyrJointFillet* joint = live_->CreateJointFillet();
    KyrListPtrKyrCellManifold own = List(cells), list = List(contexts);
    KyrRawCollint values;
    for (int side : sides) values.Append(side);
    joint->Init(own, list, values);
    return joint;
  }
  // The operation made `child` of `parent` (the agent's cell-manifold journal).
  void Parent(KyrCellManifold* parent, KyrCellManifold* child) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(parent);
    lasts.Append(child);
    parents_.ReportUnspecModify(firsts, lasts);
  }
  // Face `i` laid on a flat fillet of `radius` over its own plane; before the persistent body,
  // which freezes the cube.
  void MakeFillet(int i, double radius) {
    KyrVqFace* face = solid_.faces[static_cast<size_t>(i)];
    face->SetSurface(new FlatFillet(&factory_, KyrTestBrep::PlaneOf(face), radius), 1);
  }
  // The operation followed `bone` (operator 7) and laid its ribbon, which made `faces`.
  void Follow(KyrBoneFillet* bone, std::initializer_list<int> faces) {
    KyrListPtrKyrPersistentEdge none;
    followers_.push_back(std::make_unique<KyrGMLiveBoneFollower>(bone, nullptr, *infra_, none,
                                                                 nullptr));
    followers_.back()->SetNumOperatorIdForFollowers(7);
    KyrListPtrKyrGMLiveContextualFeatureFollower followers;
    followers.Append(followers_.back().get());
    KyrRawCollPV ribbons;
    ribbons.Append(Ribbon());
    agent_->AddFilletBoneFollowers(followers, ribbons);
    for (int face : faces) {
      tracker_->SetFilletFaceSpec(*Face(face), KyrFilletTypeBitangent, 1.0,
                                  KyrFilletRadiusConstant, KyrFilletSectionCircular, 0.0, nullptr,
                                  nullptr, Ribbon());
    }
    agent_->SetCreationJournal(nullptr, tracker_.get());
  }
  // The target radius the operation (operator 7) gives `bone`.
  void Target(KyrBoneFillet* bone, double radius) {
    KyrDeclarativeManifold* owner = bone;
    auto* value = new KyrManifoldValue(owner, 0, radius, 1, false, false);
    value->SetValue(radius, 1);
    values_.push_back(value);
    KyrListPtrKyrManifoldParameter list;
    list.Append(value);
    infra_->GetSpecInfra()->SetParameterList(list, 7);
  }
  KyrDynFilletRibbon* Ribbon() { return reinterpret_cast<KyrDynFilletRibbon*>(&ribbon_); }
  // The bone fillet the creator makes for a new bone on face `face` between faces 2 and 3.
  KyrBoneFillet* Radius(int face, double& radius) {
    if (body_ == nullptr) body_ = infra_->CreatePersistentBodyWithNoInfo(brep_.BodyItf(), 1);
    EXPECT_NE(body_, nullptr);
    KyrListPtrKyrCellManifold bone = List({ManifoldOf(face)});
    KyrListPtrKyrCellManifold supports[2] = {List({ManifoldOf(2)}), List({ManifoldOf(3)})};
    KyrListPtrListPOfKyrCellManifold joints;
    int type = 42;
    radius = -1.0;
    KyrBoneFillet* made = agent_->GetRadiusAndType(bone, supports, body_, joints, radius, type);
    EXPECT_EQ(type, 42) << "the surface type is not written";
    return made;
  }
  // The orders the creator gives the bones on `bones` at the joint on `joint`.
  std::vector<int> Orders(const KyrListPtrKyrCellManifold& joint,
                          const KyrListPtrKyrCellManifold& bones) {
    KyrListPtrKyrCellManifold jointCopy = joint, bonesCopy = bones, none;
    KyrListPtrKyrDRepSeed noSeeds;
    KyrGMLiveRibbonSorter sorter(configuration_, &factory_, brep_.BodyItf(), nullptr, none,
                                 noSeeds, live_);
    KyrRawCollint sides;
    sides.Append(9);
    agent_->RecognizeJointAndDefineType(live_, sorter, 1, jointCopy, bonesCopy, sides);
    std::vector<int> got;
    for (int i = 1; i <= sides.Size(); ++i) got.push_back(sides[i]);
    return got;
  }
  // The redone feature laid ribbons of these faces, in this order.
  void Ribbons(const std::vector<std::vector<int>>& ribbons) {
    for (const std::vector<int>& ribbon : ribbons) {
      KyrListPtrKyrFace faces;
      for (int i : ribbon) faces.Append(Face(i));
      redo_->AppendNewFaceList(faces);
    }
    ASSERT_NE(agent_->GetUtilities(), nullptr);
    agent_->GetUtilities()->SetRedoFeatureRibbonsReorderTracker(redo_.get());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrLiveBody* live_ = nullptr;
  InfraPeer* agent_ = nullptr;
  std::unique_ptr<RematchingInfra> infra_;
  KyrPersistentBody* body_ = nullptr;
  std::vector<std::unique_ptr<KyrGMLiveBoneFollower>> followers_;
  std::unique_ptr<KyrRibbonsReorderTracker> tracker_, redo_;
  KyrOrxJournalList parents_;
  std::vector<KyrManifoldValue*> values_;
  int ribbon_ = 0;  // stands for the opaque dynamic ribbon of the followed fillet
};

// ---- radius and type of a followed fillet ----

// A constant followed fillet gives the new bone its own radius from the FollowedFilletRadius
// level on, and below it the radius the operation aims at; the new bone takes its radius type,
// section type and section parameter, and the follower records it as made for the body.
TEST_F(KyrFilletInfraFollowedTest, ConstantFollowedFillet_OwnRadiusOrTheTargetByLevel) {
  KyrBoneFillet* followed = Bone({ManifoldOf(1)}, {ManifoldOf(2)}, {ManifoldOf(3)}, 2.0);
  followed->SetRadiusType(KyrFilletRadiusConstant);
  followed->SetSectionType(KyrFilletSectionConic);
  followed->SetShapeParameter(0.3);
  Target(followed, 3.5);
  Follow(followed, {0});
  struct Row {
    const char* name;
    int level;
    double radius;
  };
  for (const Row& row : {Row{"at the level", KyrOrxVersionLevel_GMTessform_FollowedFilletRadius, 2.0},
                         Row{"below the level",
                             KyrOrxVersionLevel_GMTessform_FollowedFilletRadius - 1, 3.5}}) {
    configuration_->SetOrxLevel("CreatorInfraContext_GetRadius", row.level);
    double radius = 0.0;
    KyrBoneFillet* made = Radius(0, radius);
    ASSERT_NE(made, nullptr) << row.name;
    EXPECT_NE(made, followed) << row.name;
    EXPECT_EQ(radius, row.radius) << row.name;
    EXPECT_EQ(made->GetRadiusType(), KyrFilletRadiusConstant) << row.name;
    EXPECT_EQ(made->GetSectionType(), KyrFilletSectionConic) << row.name;
    EXPECT_EQ(made->GetShapeParameter(), 0.3) << row.name;
    KyrDeclarativeManifold* madeManifold = made;
    EXPECT_TRUE(followers_[0]->GetPendingDeclarativeManifolds().Locate(madeManifold)) << row.name;
  }
  configuration_->ResetOrxLevel("CreatorInfraContext_GetRadius");
}

// A variable followed fillet whose new faces measure one radius gives a constant bone of that
// radius without local radius. On faces that measure none its local radii are to be carried
// over, which is not built yet.
TEST_F(KyrFilletInfraFollowedTest, VariableFollowedFillet_ConstantWhenTheFacesMeasureOneRadius) {
  KyrBoneFillet* followed = Bone({ManifoldOf(1)}, {ManifoldOf(2)}, {ManifoldOf(3)}, 2.0);
  followed->SetRadiusType(KyrFilletRadiusVariable);
  followed->CreateLocalRadius(live_->CreateIntersectionHVertex(), 4.0, nullptr, 0);
  followed->CreateLocalRadius(live_->CreateIntersectionHVertex(), 5.0, nullptr, 0);
  Follow(followed, {0, 4});
  MakeFillet(4, 1.5);
  EXPECT_EQ(RunStopOf([&] {
              double radius = 0.0;
              Radius(0, radius);
            }),
            "KyrFilletManifoldCreatorInfraContext::GetRadiusAndType (the transfer of the followed "
            "fillet's local radii)");

  double radius = 0.0;
  KyrBoneFillet* made = Radius(4, radius);
  ASSERT_NE(made, nullptr);
  EXPECT_DOUBLE_EQ(radius, 1.5);
  KyrListPtrOf<KyrManifoldLocalRadius> locals;
  made->GetLocalRadii(locals);
  EXPECT_EQ(locals.Size(), 0);
  EXPECT_EQ(made->GetRadiusType(), KyrFilletRadiusVariable) << "the type is still the followed one";
}

// Without any bone follower the radius comes from the faces alone: a measured fillet face gives
// a new bone of its radius (flat faces give none, with radius 0, elsewhere).
TEST_F(KyrFilletInfraFollowedTest, NoFollower_TheRadiusMeasuredOnTheFaces) {
  MakeFillet(4, 2.5);
  double radius = 0.0;
  KyrBoneFillet* made = Radius(4, radius);
  ASSERT_NE(made, nullptr);
  EXPECT_DOUBLE_EQ(radius, 2.5);
}

}  // namespace
