// Fillet ribbon creation run end to end on the closed cube: the ribbon sorter turns the pieces
// put on its faces into bones, which become bone fillets with the radius, fillet type and radius
// type of their pieces; the pairing step makes a pairing group of the paired fillet faces.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrFace.h"
#include "KyrFilletRecognizer.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGeoFactory.h"
#include "KyrJointFillet.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPairingManifoldAttribute.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestManagedFaces.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {

// The level name under which ribbon creation reads its level.
constexpr const char* kRibbonLevelName = "KyrFilletAdvancedRecognizer_SharpnessTolerance";

// A fillet recognizer whose sorter keeps bones without support faces: the planar stand-ins of
// fillet faces get no sided supports, and the bones must still come out of the run.
class KeepingRecognizer : public KyrFilletRecognizer {
 public:
  KeepingRecognizer() { SetCreatorMode(true); }
  using KyrFilletManifoldCreatorBase::CreateRibbonManifolds;
};

// The pairs the pairing detection finds, given by the test as cube face indices.
std::vector<std::pair<KyrFace*, KyrFace*>> gPairs;
int gPairingCalls = 0;

long GivenPairing(KyrGeoFactory*, KyrTopData*, KyrBody*, double value, const KyrListPtrKyrFace&,
                  bool, KyrListPtrKyrFace& first, KyrListPtrKyrFace& second,
                  KyrRawColldouble& values) {
  ++gPairingCalls;
  for (const auto& pair : gPairs) {
    first.Append(pair.first);
    second.Append(pair.second);
    values.Append(value);
  }
  return 0;
}

class KyrFilletRibbonCreationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    gPairs.clear();
    gPairingCalls = 0;
  }
  void TearDown() override {
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunPairingRecognition",
                                     nullptr);
    manager_.reset();
    configuration_->Release();
  }

  // A manager on the closed unit cube, one cell manifold per face, holding a keeping recognizer.
  KeepingRecognizer* Manage() {
    solid_ = brep_.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    auto* agent = new KeepingRecognizer;
    kyr_test::ManageFacesWith(*manager_, kyr_test::InterfacesOf(solid_.faces), agent, &live_);
    return agent;
  }
  KyrFace* Face(int i) const { return static_cast<KyrFace*>(solid_.faces[i]->GetInterface()); }
  KyrCellManifold* ManifoldOf(int i) const { return live_->GetCellManifoldFromCell(Face(i)); }
  // A constant fillet piece of `radius` on face `i`, held by the agent's container.
  KyrGMLiveFilletRibbonPiece* Piece(KeepingRecognizer& agent, int i, double radius) {
    KyrListPtrKyrFace faces, none;
    faces.Append(Face(i));
    KyrGMLiveFilletRadiusData radii(KyrIsoParameterU);
    radii.SetConstantRadius(radius);
    auto* piece = new KyrGMLiveFilletRibbonPiece(faces, none, none, radii, nullptr);
    piece->SetSignature(1);
    piece->SetFilletType(6);
    piece->SetConvexity(1, brep_.BodyItf());
    agent.GetDRepSeedsContainer().AddRecogPrimitive(piece);
    return piece;
  }
  // Ribbon creation over every piece of the agent's container.
  long Create(KeepingRecognizer& agent, KyrListPtrKyrDeclarativeManifold& created) {
    KyrListPtrKyrDRepSeed seeds;
    agent.GetDRepSeedsContainer().GetRecogPrimitives(seeds);
    long result = -1;
    EXPECT_EQ(OwedMemberMetBy([&] { result = agent.CreateRibbonManifolds(created, seeds); }), "");
    return result;
  }
  // The bone fillet made on face `i`, null when none.
  KyrBoneFillet* BoneOn(int i) const {
    KyrCellManifold* manifold = ManifoldOf(i);
    KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
    return owner ? owner->GetAsBoneFillet() : nullptr;
  }
  // The groups of the pairing layer of the live body.
  int PairingGroups(KyrListPtrKyrCellManifoldGroup& groups) const {
    KyrListPtrOf<KyrCellManifoldGroupLayer> layers;
    layers.Append(KyrCellManifoldGroupLayerCatalog::GetCellManifoldPairingGroupLayer());
    live_->GetCellManifoldGroups(layers, groups);
    return groups.Size();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrLiveBody* live_ = nullptr;
};

// ---- bones ----

struct TriTangentRow {
  const char* name;
  bool belowLevel;  // the ribbon level just below the tri-tangent level
  double radius;    // radius of the bone
};
void PrintTo(const TriTangentRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletRibbonTriTangentTest : public KyrFilletRibbonCreationTest,
                                      public ::testing::WithParamInterface<TriTangentRow> {};

// A tri-tangent bone is typed tri-tangent at every level; from the level on it carries no radius,
// below it the radius of its piece.
TEST_P(KyrFilletRibbonTriTangentTest, RadiusAndTypeOfATriTangentBone) {
  const TriTangentRow& row = GetParam();
  if (row.belowLevel)
    configuration_->SetOrxLevel(kRibbonLevelName,
                                KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo - 1);
  KeepingRecognizer* agent = Manage();
  Piece(*agent, 0, 3.0)->FlagAsTriTangent();
  Piece(*agent, 2, 4.0);
  KyrListPtrKyrDeclarativeManifold created;
  EXPECT_EQ(Create(*agent, created), 0);
  KyrBoneFillet* triTangent = BoneOn(0);
  ASSERT_NE(triTangent, nullptr);
  EXPECT_EQ(triTangent->GetFilletType(), 2);
  EXPECT_EQ(triTangent->GetRadius(), row.radius);
  KyrBoneFillet* bitangent = BoneOn(2);
  ASSERT_NE(bitangent, nullptr);
  EXPECT_EQ(bitangent->GetFilletType(), 1);
  EXPECT_EQ(bitangent->GetRadius(), 4.0);
  EXPECT_NE(created.Locate(static_cast<KyrDeclarativeManifold*>(triTangent)), 0);
  EXPECT_NE(created.Locate(static_cast<KyrDeclarativeManifold*>(bitangent)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrFilletRibbonTriTangentTest,
    ::testing::Values(TriTangentRow{"AtTheLevel_NoRadius", false, 0.0},
                      TriTangentRow{"BelowTheLevel_RadiusOfThePiece", true, 3.0}),
    [](const ::testing::TestParamInfo<TriTangentRow>& info) { return info.param.name; });

// A chordal bone with one radius value keeps the radius type "radius" and the radius of its
// piece: only a bone with two radius values takes the chord length.
TEST_F(KyrFilletRibbonCreationTest, AChordalBoneWithOneRadiusKeepsItsRadius) {
  KeepingRecognizer* agent = Manage();
  Piece(*agent, 0, 3.0)->SetChordLength(1.5);
  KyrListPtrKyrDeclarativeManifold created;
  EXPECT_EQ(Create(*agent, created), 0);
  KyrBoneFillet* bone = BoneOn(0);
  ASSERT_NE(bone, nullptr);
  EXPECT_EQ(bone->GetRadiusType(), 0);
  EXPECT_EQ(bone->GetRadius(), 3.0);
}

// ---- pairing ----

struct PairingRow {
  const char* name;
  bool filter;      // the agent's pairing filter is on
  bool belowLevel;  // the ribbon level just below the pairing level
  int groups;       // pairing groups made
};
void PrintTo(const PairingRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletRibbonPairingTest : public KyrFilletRibbonCreationTest,
                                   public ::testing::WithParamInterface<PairingRow> {};

// Without the filter no group is made at any level; with it, from the level on.
TEST_P(KyrFilletRibbonPairingTest, GroupOnlyWithTheFilterFromTheLevel) {
  const PairingRow& row = GetParam();
  if (row.belowLevel)
    configuration_->SetOrxLevel(kRibbonLevelName,
                                KyrOrxVersionLevel_FilletRecog_EnablePairingDetection - 1);
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunPairingRecognition",
                                   reinterpret_cast<void*>(&GivenPairing));
  KeepingRecognizer* agent = Manage();
  if (row.filter) agent->EnablePairingFilletFilter(0.5);
  Piece(*agent, 0, 1.0);
  Piece(*agent, 1, 1.0);
  gPairs = {{Face(0), Face(1)}};
  KyrListPtrKyrDeclarativeManifold created;
  EXPECT_EQ(Create(*agent, created), 0);
  KyrListPtrKyrCellManifoldGroup groups;
  EXPECT_EQ(PairingGroups(groups), row.groups);
}

INSTANTIATE_TEST_SUITE_P(Filter, KyrFilletRibbonPairingTest,
                         ::testing::Values(PairingRow{"Off_AtTheLevel", false, false, 0},
                                           PairingRow{"Off_BelowTheLevel", false, true, 0},
                                           PairingRow{"On_AtTheLevel", true, false, 1},
                                           PairingRow{"On_BelowTheLevel", true, true, 0}),
                         [](const ::testing::TestParamInfo<PairingRow>& info) {
                           return info.param.name;
                         });

// A pair of two faces of no fillet is left out of the attribute; a pair with one fillet face is
// kept; the group receives the attribute whatever it holds.
TEST_F(KyrFilletRibbonCreationTest, PairsWithoutAFilletFaceAreLeftOutOfTheAttribute) {
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunPairingRecognition",
                                   reinterpret_cast<void*>(&GivenPairing));
  KeepingRecognizer* agent = Manage();
  agent->EnablePairingFilletFilter(0.5);
  Piece(*agent, 0, 1.0);
  Piece(*agent, 1, 1.0);
  gPairs = {{Face(2), Face(3)}, {Face(0), Face(4)}};
  KyrListPtrKyrDeclarativeManifold created;
  EXPECT_EQ(Create(*agent, created), 0);
  EXPECT_EQ(gPairingCalls, 1);
  KyrListPtrKyrCellManifoldGroup groups;
  ASSERT_EQ(PairingGroups(groups), 1);
  KyrManifoldAttribute* attribute = groups[1]->GetManifoldAttribute();
  ASSERT_NE(attribute, nullptr);
  KyrPairingManifoldAttribute* pairing = attribute->GetAsPairingManifoldAttribute();
  ASSERT_NE(pairing, nullptr);
  ASSERT_EQ(pairing->GetNbPairings(), 1);
  KyrCellManifold* first = nullptr;
  KyrCellManifold* second = nullptr;
  double distance = 0.0;
  pairing->GetPairing(0, first, second, distance);
  EXPECT_EQ(first, ManifoldOf(0));
  EXPECT_EQ(second, ManifoldOf(4));
  EXPECT_EQ(distance, 0.5);
}

// Only pairs of faces of chamfers: the pairing group of their cell manifolds still receives an
// attribute, empty.
TEST_F(KyrFilletRibbonCreationTest, OnlyPairsOfNonFilletManifoldsGiveAnEmptyAttribute) {
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrRunPairingRecognition",
                                   reinterpret_cast<void*>(&GivenPairing));
  KeepingRecognizer* agent = Manage();
  agent->EnablePairingFilletFilter(0.5);
  for (int i : {2, 3}) {
    KyrListPtrKyrCellManifold rep, none;
    rep.Append(ManifoldOf(i));
    KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
    ASSERT_NE(chamfer, nullptr);
    chamfer->Init(rep, none, none, KyrLiveTypeChamferd1d2, 1.0, 1.0);
  }
  Piece(*agent, 0, 1.0);
  gPairs = {{Face(2), Face(3)}};
  KyrListPtrKyrDeclarativeManifold created;
  EXPECT_EQ(Create(*agent, created), 0);
  KyrListPtrKyrCellManifoldGroup groups;
  ASSERT_EQ(PairingGroups(groups), 1);
  KyrManifoldAttribute* attribute = groups[1]->GetManifoldAttribute();
  ASSERT_NE(attribute, nullptr);
  ASSERT_NE(attribute->GetAsPairingManifoldAttribute(), nullptr);
  EXPECT_EQ(attribute->GetAsPairingManifoldAttribute()->GetNbPairings(), 0);
}

}  // namespace

namespace {

// ---- joints ----

// The open box (the face x = 1 missing) under a manager: the bottom and the top make one cell
// manifold, the front, the back and the side x = 0 one each. Fillet pieces on the bottom, the top
// and the front make the sorter find one joint on the shared cell manifold, with the bone on the
// front as its context, at the level below the stepping-bone sort. The front's piece has a
// negative signature: the recognizer gives its bone no radius, so no bone fillet is made there
// and the sorter's joint has the cell manifold of a face of no fillet as its only context.
class KyrFilletRibbonJointTest : public KyrFilletRibbonCreationTest {
 protected:
  KeepingRecognizer* ManageOpenBox() {
    configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_SteppingBoneSorting - 1);
    brep_.MakeOpenShell();
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    live_ = manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions();
    EXPECT_NE(live_, nullptr);
    for (int i = 0; i < 5; ++i) faces_.push_back(Itf(brep_.Faces()[i]));
    KyrListPtrKyrCell pair;
    pair.Append(faces_[0]);
    pair.Append(faces_[1]);
    shared_ = live_->CreateCellManifold(pair);
    for (int i = 2; i < 5; ++i) {
      KyrListPtrKyrCell single;
      single.Append(faces_[i]);
      live_->CreateCellManifold(single);
    }
    auto* agent = new KeepingRecognizer;
    KyrDeclarativeManifoldAgent* held = agent;
    EXPECT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    const std::tuple<int, double, int> pieces[3] = {{0, 2.0, 1}, {1, 3.0, 1}, {2, 1.0, -1}};
    for (const auto& [i, radius, signature] : pieces) {
      KyrListPtrKyrFace faces, none;
      faces.Append(faces_[i]);
      KyrGMLiveFilletRadiusData radii(KyrIsoParameterU);
      radii.SetConstantRadius(radius);
      auto* piece = new KyrGMLiveFilletRibbonPiece(faces, none, none, radii, nullptr);
      piece->SetSignature(signature);
      piece->SetFilletType(6);
      piece->SetConvexity(1, brep_.BodyItf());
      agent->GetDRepSeedsContainer().AddRecogPrimitive(piece);
    }
    return agent;
  }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
  KyrCellManifold* CellManifoldOf(int i) const { return live_->GetCellManifoldFromCell(faces_[i]); }

  std::vector<KyrFace*> faces_;
  KyrCellManifold* shared_ = nullptr;
};

// The joint fillets and bone fillets on the live body.
struct Made {
  int joints = 0;
  int bones = 0;
};
Made Count(KyrLiveBody& live) {
  KyrListPtrKyrDeclarativeManifold all;
  live.GetDeclarativeManifolds(all);
  Made made;
  for (KyrDeclarativeManifold* manifold : all) {
    if (manifold != nullptr && manifold->GetAsJointFillet() != nullptr) ++made.joints;
    if (manifold != nullptr && manifold->GetAsBoneFillet() != nullptr) ++made.bones;
  }
  return made;
}

// A joint fillet already on the shared cell manifold is absorbed by the sorter's joint: it
// leaves the live body and hands its contexts on. With a context of a face of no fillet the new
// joint has no bone and is not made; with a context that is a bone fillet it is made, with that
// bone.
class KyrFilletRibbonAbsorbedJointTest : public KyrFilletRibbonJointTest,
                                         public ::testing::WithParamInterface<bool> {};

TEST_P(KyrFilletRibbonAbsorbedJointTest, AnAbsorbedJointLeavesAndNonFilletContextsMakeNoJoint) {
  const bool boneContext = GetParam();
  KeepingRecognizer* agent = ManageOpenBox();
  KyrCellManifold* context = CellManifoldOf(boneContext ? 4 : 3);
  if (boneContext) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    ASSERT_NE(bone, nullptr);
    KyrListPtrKyrCellManifold rep, supports[2];
    rep.Append(context);
    bone->Init(rep, supports, 5.0);
  }
  KyrJointFillet* existing = live_->CreateJointFillet();
  ASSERT_NE(existing, nullptr);
  KyrListPtrKyrCellManifold cells, contexts;
  KyrRawCollint sides;
  cells.Append(shared_);
  contexts.Append(context);
  sides.Append(1);
  existing->Init(cells, contexts, sides);
  ASSERT_EQ(Count(*live_).joints, 1);

  KyrListPtrKyrDeclarativeManifold created;
  EXPECT_EQ(Create(*agent, created), 0);
  KyrDeclarativeManifold* onShared = shared_->GetDeclarativeManifold();
  if (boneContext) {
    EXPECT_EQ(Count(*live_).joints, 1) << "the new joint only";
    ASSERT_NE(onShared, nullptr);
    KyrJointFillet* joint = onShared->GetAsJointFillet();
    ASSERT_NE(joint, nullptr);
    EXPECT_NE(created.Locate(onShared), 0);
    KyrListPtrKyrCellManifold bones;
    joint->GetBoneContexts(bones, nullptr);
    ASSERT_EQ(bones.Size(), 1);
    EXPECT_EQ(bones[1], context);
  } else {
    EXPECT_EQ(Count(*live_).joints, 0) << "the absorbed joint is removed, none is made";
    EXPECT_EQ(onShared, nullptr);
    for (KyrDeclarativeManifold* manifold : created) {
      EXPECT_TRUE(manifold == nullptr || manifold->GetAsJointFillet() == nullptr);
    }
  }
  EXPECT_EQ(Count(*live_).bones, boneContext ? 1 : 0) << "no bone fillet on the front";
}

INSTANTIATE_TEST_SUITE_P(Contexts, KyrFilletRibbonAbsorbedJointTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "BoneFilletContext" : "ContextOfNoFillet";
                         });

}  // namespace
