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
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMParameterStore.h"
#include "KyrGeoFactory.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrJointFillet.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPlane.h"
#include "KyrRatioHVertex.h"
#include "KyrRawColl.h"
#include "KyrRibbonManifoldCreatorInfraContextUtilities.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldValue.h"
#include "recognition/KyrTestTypedSurface.h"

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
  // `initial` is the body the operation started from, as the follower knows it (none by
  // default).
  void Follow(KyrBoneFillet* bone, std::initializer_list<int> faces,
              KyrPersistentBody* initial = nullptr) {
    KyrListPtrKyrPersistentEdge none;
    followers_.push_back(std::make_unique<KyrGMLiveBoneFollower>(bone, nullptr, *infra_, none,
                                                                 initial));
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
  // The persistent body that stands for the cube (made once).
  KyrPersistentBody* Body() {
    if (body_ == nullptr) body_ = infra_->CreatePersistentBodyWithNoInfo(brep_.BodyItf(), 1);
    EXPECT_NE(body_, nullptr);
    return body_;
  }
  // An intersection H-vertex of the live body whose contexts are the cell manifolds of `faces`.
  KyrIntersectionHVertex* Corner(std::initializer_list<int> faces) {
    KyrIntersectionHVertex* hvertex = live_->CreateIntersectionHVertex();
    std::vector<KyrListPtrKyrCellManifold> contexts;
    for (int face : faces) contexts.push_back(List({ManifoldOf(face)}));
    EXPECT_EQ(hvertex->SetContexts(static_cast<int>(contexts.size()), contexts.data()), 0);
    return hvertex;
  }
  KyrBoneFillet* Radius(int face, double& radius) {
    Body();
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
// radius without local radius.
TEST_F(KyrFilletInfraFollowedTest, VariableFollowedFillet_ConstantWhenTheFacesMeasureOneRadius) {
  KyrBoneFillet* followed = Bone({ManifoldOf(1)}, {ManifoldOf(2)}, {ManifoldOf(3)}, 2.0);
  followed->SetRadiusType(KyrFilletRadiusVariable);
  followed->CreateLocalRadius(live_->CreateIntersectionHVertex(), 4.0, nullptr, 0);
  followed->CreateLocalRadius(live_->CreateIntersectionHVertex(), 5.0, nullptr, 0);
  Follow(followed, {0, 4});
  MakeFillet(4, 1.5);
  double radius = 0.0;
  KyrBoneFillet* made = Radius(4, radius);
  ASSERT_NE(made, nullptr);
  EXPECT_DOUBLE_EQ(radius, 1.5);
  KyrListPtrOf<KyrManifoldLocalRadius> locals;
  made->GetLocalRadii(locals);
  EXPECT_EQ(locals.Size(), 0);
  EXPECT_EQ(made->GetRadiusType(), KyrFilletRadiusVariable) << "the type is still the followed one";
}

// The local radii of a variable followed fillet whose new faces measure no radius, carried onto
// the new bone on face 0 (z = 0) between faces 2 (y = 0) and 3 (y = 1), which faces 4 (x = 0)
// and 5 (x = 1) cut off; the operation started from the cube itself, so each location is
// carried onto an H-vertex of the same contexts.
struct LocalRadiiRow {
  const char* name;
  struct Local {
    std::vector<int> corner;  // the faces whose cell manifolds are the location's contexts
    double radius;
    unsigned id;  // the specification number (0: a new one)
  };
  std::vector<Local> locals;
  bool knowsTheInitialBody;
  std::vector<int> carried;  // the positions in `locals` of the new bone's radii, in order
  std::vector<int> cleared;  // the positions whose through-joint setting is cleared
  bool lost;                 // the "ParamId lost" warning written
};
void PrintTo(const LocalRadiiRow& row, std::ostream* out) { *out << row.name; }

class KyrFilletInfraLocalRadiiTest : public KyrFilletInfraFollowedTest,
                                     public ::testing::WithParamInterface<LocalRadiiRow> {};

// Kept: the locations inside the new ribbon (their contexts among its supports and its limits),
// each carried onto an H-vertex of its own with its radius and number; the through-joint
// setting of the followed radii kept is cleared on all but the last. Two that land on one
// H-vertex stay when their data agree and are both lost, with the warning, when they do not.
// Without the body the operation started from, the bone has no local radius. No radius is
// written for the variable bone.
TEST_P(KyrFilletInfraLocalRadiiTest, Transfer_TheLocationsInsideTheNewRibbon) {
  const LocalRadiiRow& row = GetParam();
  KyrBoneFillet* followed = Bone({ManifoldOf(1)}, {ManifoldOf(2)}, {ManifoldOf(3)}, 2.0);
  followed->SetRadiusType(KyrFilletRadiusVariable);
  std::vector<KyrManifoldLocalRadius*> locals;
  for (const LocalRadiiRow::Local& local : row.locals) {
    const std::vector<int>& c = local.corner;
    locals.push_back(
        followed->CreateLocalRadius(Corner({c[0], c[1]}), local.radius, nullptr, local.id));
    ASSERT_NE(locals.back(), nullptr);
    locals.back()->SetThroughJointContext(1);  // the context on the support side
  }
  Follow(followed, {0}, row.knowsTheInitialBody ? Body() : nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  double radius = 0.0;
  KyrBoneFillet* made = Radius(0, radius);
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(radius, -1.0) << "no radius is written for a variable bone";
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  made->GetLocalRadii(radii);
  ASSERT_EQ(radii.Size(), static_cast<int>(row.carried.size()));
  for (size_t k = 0; k < row.carried.size(); ++k) {
    KyrManifoldLocalRadius* got = radii[static_cast<int>(k) + 1];
    const KyrManifoldLocalRadius* source = locals[static_cast<size_t>(row.carried[k])];
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->GetRadius(), source->GetRadius()) << k;
    if (source->GetSpecId() != 0) {
      EXPECT_EQ(got->GetSpecId(), source->GetSpecId()) << k;
    }
    ASSERT_NE(got->GetLocation(), nullptr) << k;
    EXPECT_NE(got->GetLocation(), source->GetLocation()) << k << ": not an H-vertex of its own";
    EXPECT_TRUE(got->GetLocation()->IsEquivalent(source->GetLocation())) << k;
  }
  for (size_t k = 0; k < locals.size(); ++k) {
    const bool cleared =
        std::find(row.cleared.begin(), row.cleared.end(), static_cast<int>(k)) != row.cleared.end();
    EXPECT_EQ(locals[k]->GetThroughJointContext(), cleared ? 0 : 1) << k;
  }
  EXPECT_EQ(trace.find("Warning: DRep.VariableFillet.ParamId lost.") != std::string::npos, row.lost)
      << trace;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFilletInfraLocalRadiiTest,
    ::testing::Values(
        LocalRadiiRow{
            "BothEndsOfTheRibbon", {{{2, 4}, 4.0, 0}, {{3, 5}, 5.0, 0}}, true, {0, 1}, {0}, false},
        LocalRadiiRow{"ThreeCorners",
                      {{{2, 4}, 4.0, 0}, {{3, 5}, 5.0, 0}, {{2, 5}, 7.0, 0}},
                      true,
                      {0, 1, 2},
                      {0, 1},
                      false},
        LocalRadiiRow{"OneBeyondTheRibbon",
                      {{{2, 4}, 4.0, 0}, {{3, 5}, 5.0, 0}, {{1, 2}, 6.0, 0}},
                      true,
                      {0, 1},
                      {0},
                      false},
        LocalRadiiRow{"OneCornerTwiceTheSameData",
                      {{{2, 4}, 4.0, 9}, {{2, 4}, 4.0, 9}, {{3, 5}, 5.0, 0}},
                      true,
                      {0, 1, 2},
                      {0, 1},
                      false},
        LocalRadiiRow{"OneCornerTwiceOtherData",
                      {{{2, 4}, 4.0, 0}, {{2, 4}, 6.0, 0}, {{3, 5}, 5.0, 0}, {{2, 5}, 7.0, 0}},
                      true,
                      {2, 3},
                      {2},
                      true},
        LocalRadiiRow{
            "TheInitialBodyUnknown", {{{2, 4}, 4.0, 0}, {{3, 5}, 5.0, 0}}, false, {}, {}, false}),
    [](const ::testing::TestParamInfo<LocalRadiiRow>& info) { return info.param.name; });

// A local radius counted along an H-edge from another kept location: from the robustness level
// on its image is counted from the other's image; below it the image counts from the H-edge's
// start. Either way the image keeps its H-edge, its ratio and its side.
TEST_F(KyrFilletInfraFollowedTest, LocalRadiusCountedFromAnother_FromItsImageFromTheLevel) {
  KyrBoneFillet* followed = Bone({ManifoldOf(1)}, {ManifoldOf(2)}, {ManifoldOf(3)}, 2.0);
  followed->SetRadiusType(KyrFilletRadiusVariable);
  KyrListPtrKyrCellManifold edgeSupports[2] = {List({ManifoldOf(2)}), List({ManifoldOf(4)})};
  KyrListPtrKyrCellManifold limits = List({ManifoldOf(5)});
  KyrHEdge* hedge = KyrGMLiveFilletUtilities::CreateHEdge(live_, edgeSupports, limits, 1);
  ASSERT_NE(hedge, nullptr);
  KyrRatioHVertex* start =
      KyrGMLiveFilletUtilities::CreateRatioHVertex(live_, hedge, 0.25, 1, nullptr);
  KyrRatioHVertex* next =
      KyrGMLiveFilletUtilities::CreateRatioHVertex(live_, hedge, 0.5, -1, start);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(next, nullptr);
  ASSERT_NE(followed->CreateLocalRadius(start, 4.0, nullptr, 0), nullptr);
  ASSERT_NE(followed->CreateLocalRadius(next, 5.0, nullptr, 0), nullptr);
  Follow(followed, {0}, Body());
  for (const bool atTheLevel : {true, false}) {
    SCOPED_TRACE(atTheLevel ? "at the level" : "below the level");
    configuration_->SetOrxLevel(
        "CreatorInfraContext_GetRadius",
        KyrOrxVersionLevel_FilletDRep_VariableManipulationRobustness_1 - (atTheLevel ? 0 : 1));
    double radius = 0.0;
    KyrBoneFillet* made = Radius(0, radius);
    ASSERT_NE(made, nullptr);
    KyrListPtrOf<KyrManifoldLocalRadius> radii;
    made->GetLocalRadii(radii);
    ASSERT_EQ(radii.Size(), 2);
    KyrRatioHVertex* first = radii[1]->GetLocation()->GetAsRatioHVertex();
    KyrRatioHVertex* second = radii[2]->GetLocation()->GetAsRatioHVertex();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, start);
    EXPECT_NE(second, next);
    EXPECT_EQ(radii[2]->GetRadius(), 5.0);
    EXPECT_EQ(second->GetHEdge(), hedge);
    EXPECT_EQ(second->GetRatio(), 0.5);
    EXPECT_EQ(second->GetUserOrientation(), -1);
    EXPECT_EQ(second->GetReferenceHVertex(), atTheLevel ? first : nullptr);
  }
  configuration_->ResetOrxLevel("CreatorInfraContext_GetRadius");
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
