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
#include "recognition/KyrTestTypedSurface.h"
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
  // A new cell manifold of the live body over cube edge `k` (0 to 7: the four vertical edges,
  // then the four top edges).
  KyrCellManifold* OverEdge(int k) {
    static const double ends[8][6] = {{0, 0, 0, 0, 0, 1}, {1, 0, 0, 1, 0, 1}, {0, 1, 0, 0, 1, 1},
                                      {1, 1, 0, 1, 1, 1}, {0, 0, 1, 1, 0, 1}, {0, 1, 1, 1, 1, 1},
                                      {0, 0, 1, 0, 1, 1}, {1, 0, 1, 1, 1, 1}};
    const double* e = ends[k];
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(e[0], e[1], e[2]), KyrMathPoint(e[3], e[4], e[5]))->GetInterface()));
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

// ---- joint typing from the operation ----

// The orders of the bones y = 0, y = 1 and x = 0 (faces 2, 3, 4) at a joint from the ribbons the
// redone feature laid (the tracker's face lists): with a rank above 0 for every bone the ranks
// are shifted to start at 1, a bone whose rank no joint face shares gets 1, and the orders are
// made consecutive; with bones outside every ribbon the latest ribbon's bone gets 2 and the
// others 1, unless the joint is a corner whose two earlier bones come from bone fillets and do
// not touch: then the latest gets 1 and the two others 2.
struct RibbonRow {
  const char* name;
  std::vector<std::vector<int>> ribbons;  // faces of each of the tracker's lists
  std::vector<int> joint;                 // faces of the joint's cell manifolds
  std::vector<int> bones;                 // faces of the bones, in order
  bool cornerSurface;                     // the joint faces lie on corner surfaces
  bool filletParents;                     // the bones come from bone fillets
  std::vector<int> expected;
};

void PrintTo(const RibbonRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletInfraRibbonOrder : public KyrFilletInfraFollowedTest,
                                  public ::testing::WithParamInterface<RibbonRow> {};

TEST_P(KyrFilletInfraRibbonOrder, OneOrderPerBone) {
  const RibbonRow& row = GetParam();
  if (row.cornerSurface) {
    for (int face : row.joint) {
      KyrVqFace* vq = solid_.faces[static_cast<size_t>(face)];
      vq->SetSurface(
          new KyrTestTypedSurface<KyrSurface>(&factory_, KyrTestBrep::PlaneOf(vq), 0x6070004), 1);
    }
  }
  KyrListPtrKyrCellManifold joint, bones;
  for (int face : row.joint) joint.Append(ManifoldOf(face));
  for (size_t i = 0; i < row.bones.size(); ++i) {
    bones.Append(ManifoldOf(row.bones[i]));
    if (!row.filletParents) continue;
    KyrCellManifold* parent = OverEdge(static_cast<int>(i));
    Bone({parent}, {}, {}, 1.0);
    Parent(parent, ManifoldOf(row.bones[i]));
  }
  Ribbons(row.ribbons);
  ForgetOwedMembersMet();
  EXPECT_EQ(Orders(joint, bones), row.expected);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFilletInfraRibbonOrder,
    ::testing::Values(
        RibbonRow{"ranksShiftedToOneThenConsecutive",
                  {{5}, {2, 0}, {3, 1}, {4}},
                  {0, 1},
                  {2, 3, 4},
                  false,
                  false,
                  {1, 2, 1}},
        RibbonRow{"latestRibbonGetsTwo", {{4}}, {0}, {2, 3, 4}, false, false, {1, 1, 2}},
        RibbonRow{"cornerOfApartBonesLatestGetsOne", {{4}}, {0}, {2, 3, 4}, true, true, {2, 2, 1}},
        RibbonRow{"cornerWithoutFilletParents", {{4}}, {0}, {2, 3, 4}, true, false, {1, 1, 2}},
        RibbonRow{"flatJointOfApartBones", {{4}}, {0}, {2, 3, 4}, false, true, {1, 1, 2}},
        RibbonRow{"cornerOfTouchingBones", {{3}}, {0}, {2, 3, 4}, true, true, {1, 2, 1}}),
    [](const ::testing::TestParamInfo<RibbonRow>& info) { return info.param.name; });

// A joint that replaces a joint fillet (older levels, before the creator's order): a bone whose
// parent was a bone context of the old joint keeps its number there; a new bone gets the number
// after the last, or the last itself when the old numbers hold three distinct values. Below the
// DoNotCountJointSupports level the old numbering holds the supports' 0 too, and positions among
// the bone contexts are read in it. Below the Drop3 level two orders apart by 2 or more become 1
// and 2.
struct ReplacedRow {
  const char* name;
  int level;
  std::vector<int> oldSides;  // the sides of the old joint's contexts
  std::vector<int> parents;   // per bone, its parent's position among those contexts (-1: new)
  std::vector<int> expected;
};

void PrintTo(const ReplacedRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletInfraReplacedJoint : public KyrFilletInfraFollowedTest,
                                    public ::testing::WithParamInterface<ReplacedRow> {};

TEST_P(KyrFilletInfraReplacedJoint, OldNumbersKept) {
  const ReplacedRow& row = GetParam();
  configuration_->SetOrxLevel("", row.level);
  KyrCellManifold* oldJoint = OverEdge(0);
  std::vector<KyrCellManifold*> contexts;
  KyrListPtrKyrCellManifold contextList;
  KyrRawCollint sides;
  for (size_t i = 0; i < row.oldSides.size(); ++i) {
    contexts.push_back(OverEdge(1 + static_cast<int>(i)));
    contextList.Append(contexts.back());
    sides.Append(row.oldSides[i]);
  }
  KyrJointFillet* replaced = live_->CreateJointFillet();
  KyrListPtrKyrCellManifold own = List({oldJoint});
  replaced->Init(own, contextList, sides);
  Parent(oldJoint, ManifoldOf(0));
  KyrListPtrKyrCellManifold bones;
  for (size_t i = 0; i < row.parents.size(); ++i) {
    KyrCellManifold* bone = ManifoldOf(2 + static_cast<int>(i));
    bones.Append(bone);
    Parent(row.parents[i] < 0 ? OverEdge(7 - static_cast<int>(i))
                              : contexts[static_cast<size_t>(row.parents[i])],
           bone);
  }
  ForgetOwedMembersMet();
  EXPECT_EQ(Orders(List({ManifoldOf(0)}), bones), row.expected);
  EXPECT_TRUE(NoOwedMemberMet());
  configuration_->ResetOrxLevel("");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFilletInfraReplacedJoint,
    ::testing::Values(
        ReplacedRow{"newBoneGetsTheNextNumber",
                    KyrOrxVersionLevel_FilletRecog_InfraJointOrderFromCreator - 1,
                    {1, 2},
                    {0, 1, -1},
                    {1, 2, 3}},
        ReplacedRow{"newBoneGetsTheLastOfThreeNumbers",
                    KyrOrxVersionLevel_FilletRecog_InfraJointOrderFromCreator - 1,
                    {1, 2, 3},
                    {0, 1, -1},
                    {1, 2, 3}},
        ReplacedRow{"supportsCountedBelowTheLevel",
                    KyrOrxVersionLevel_FilletRecog_DoNotCountJointSupports - 1,
                    {0, 1, 2},
                    {1, 2, -1},
                    {0, 1, 2}},
        ReplacedRow{"supportsNotCountedAtTheLevel",
                    KyrOrxVersionLevel_FilletRecog_DoNotCountJointSupports,
                    {0, 1, 2},
                    {1, 2, -1},
                    {1, 2, 3}},
        ReplacedRow{"ordersOneAndFourBecomeOneAndTwo",
                    KyrOrxVersionLevel_FilletRecog_InfraJointOrderFromCreator - 1,
                    {1, 4},
                    {0, 1},
                    {1, 2}},
        ReplacedRow{"ordersOneAndTwoStay",
                    KyrOrxVersionLevel_FilletRecog_InfraJointOrderFromCreator - 1,
                    {2, 1},
                    {0, 1},
                    {2, 1}}),
    [](const ::testing::TestParamInfo<ReplacedRow>& info) { return info.param.name; });

}  // namespace
