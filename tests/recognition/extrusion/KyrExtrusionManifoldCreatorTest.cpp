// The extrusion manifold creators: their identity, the container that several creators of one
// make-live run share (the primitives are recognised once), the sorting of the faces around a
// primitive, the hole creator run by a manager on a block with a square through hole, the notch
// creator, and the measures of extrusion attributes.

#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrEnvironment.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCylindricalExtrusionUtilities.h"
#include "KyrDomain.h"
#include "KyrExtrusionManifoldAttribute.h"
#include "KyrExtrusionManifoldCreatorBase.h"
#include "KyrExtrusionUtilities.h"
#include "KyrFace.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGeoFactory.h"
#include "KyrHoleManifoldCreator.h"
#include "KyrMathVector.h"
#include "KyrNotchManifoldCreator.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxDefAttrDraftManifold.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPadPocketManifoldCreator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBlockWithThroughCut.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrGMLiveExtrusionPrimitivesContainer.h"
#include "live/KyrLiveBody.h"

namespace {
using Loops = std::vector<std::vector<std::pair<double, double>>>;
const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
constexpr long kFailure = 0x80004005L;

class KyrExtrusionManifoldCreatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    ForgetOwedMembersMet();
  }

  KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

  // The block [0, 4]^2 x [0, 2] with the square [1, 3]^2 cut through it, as one closed shell.
  KyrBody* MakeBlockWithThroughCut() {
    for (KyrVqFace* face : KyrTestMakeBlockWithThroughCut(brep_)) faces_.push_back(Itf(face));
    return brep_.BodyItf();
  }

  // A manager on `body` with its live body made, holding `agent` (attached to the manager's
  // shared container when `shared`).
  KyrCellManifoldsManagerImpl* Manage(KyrBody* body, KyrDeclarativeManifoldAgent* agent,
                                      bool shared = true) {
    if (!manager_) {
      manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, body));
      EXPECT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    }
    KyrCellManifoldsManagerImpl* impl = manager_->GetCMManagerImpl();
    KyrDeclarativeManifoldAgent* held = agent;
    EXPECT_EQ(impl->AddAgent(held), 0);
    if (shared) impl->AttachCommonExtPrimContainerIfNeeded(agent);
    return impl;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  std::vector<KyrFace*> faces_;
};

TEST_F(KyrExtrusionManifoldCreatorTest, Identity_PrioritiesCastsClonesAndRegistration) {
  KyrExtrusionManifoldCreatorBase base;
  KyrHoleManifoldCreator hole;
  EXPECT_EQ(base.GetPriority(), 12);
  EXPECT_EQ(hole.GetPriority(), 31);
  EXPECT_TRUE(base.IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  EXPECT_TRUE(hole.IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  EXPECT_EQ(base.GetAsExtrusionManifoldCreatorBase(), &base);
  EXPECT_EQ(base.GetAsHoleManifoldCreator(), nullptr);
  EXPECT_EQ(hole.GetAsExtrusionManifoldCreatorBase(), &hole);
  EXPECT_EQ(hole.GetAsHoleManifoldCreator(), &hole);
  EXPECT_EQ(base.CreateImageManifolds(), kFailure) << "the base creates nothing";

  std::unique_ptr<KyrDeclarativeManifoldAgent> clone(hole.Clone());
  ASSERT_NE(clone->GetAsHoleManifoldCreator(), nullptr);
  EXPECT_NE(clone.get(), &hole);

  const KyrOrxAttributeDef* baseDef = KyrExtrusionManifoldCreatorBase::GetAttributeDef();
  const KyrOrxAttributeDef* holeDef = KyrHoleManifoldCreator::GetAttributeDef();
  ASSERT_NE(baseDef, nullptr);
  ASSERT_NE(holeDef, nullptr);
  EXPECT_EQ(holeDef->name, "KyrHoleManifoldCreator");
  EXPECT_EQ(holeDef->domain, "Orx_DRep_Agent");
  EXPECT_EQ(holeDef->parent, baseDef);
  EXPECT_EQ(baseDef->parent, KyrDeclarativeManifoldAgent::GetAttributeDef());
  // Older agent records name the hole creator by its identifier.
  std::unique_ptr<KyrDeclarativeManifoldAgent> fromId(
      KyrDeclarativeManifoldAgent::CreateAgentFromId(90));
  ASSERT_NE(fromId, nullptr);
  EXPECT_NE(fromId->GetAsHoleManifoldCreator(), nullptr);
  std::unique_ptr<KyrDeclarativeManifoldAgent> created(KyrCreateHoleManifoldCreator());
  EXPECT_NE(created->GetAsHoleManifoldCreator(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtrusionManifoldCreatorTest, Primitive_IsASeedOfItsFaces) {
  KyrBody* body = MakeBlockWithThroughCut();
  ASSERT_NE(body, nullptr);
  KyrListPtrKyrFace faces;
  faces.Append(faces_[6]);
  faces.Append(faces_[7]);
  KyrGMLiveExtrusionPrimitive primitive(kZ, faces);
  KyrDRepSeed* seed = &primitive;
  EXPECT_EQ(seed->GetAsExtrusionPrimitive(), &primitive);
  EXPECT_EQ(seed->GetAsDraftPiece(), nullptr);
  KyrListPtrKyrFace rep;
  seed->GetRep(rep);
  ASSERT_EQ(rep.Size(), 2);
  EXPECT_EQ(rep[1], faces_[6]);
  EXPECT_TRUE(seed->HoldsFace(faces_[7]));
  EXPECT_FALSE(seed->HoldsFace(faces_[8]));
}

TEST_F(KyrExtrusionManifoldCreatorTest, Container_SharedKeptOwnedOrMissingRenewed) {
  KyrGMLiveExtrusionPrimitivesContainer shared;
  KyrHoleManifoldCreator withShared;
  withShared.SetExtPrimContainer(&shared);
  EXPECT_EQ(withShared.GetExtPrimContainer_WithOwnerMgmt(), &shared);
  EXPECT_EQ(withShared.GetExtPrimContainer_WithOwnerMgmt(), &shared) << "never replaced";

  KyrHoleManifoldCreator alone;
  EXPECT_EQ(alone.GetExtPrimContainer(), nullptr);
  KyrGMLiveExtrusionPrimitivesContainer* first = alone.GetExtPrimContainer_WithOwnerMgmt();
  ASSERT_NE(first, nullptr);
  first->AddPrimitive(new KyrGMLiveExtrusionPrimitive(kZ, KyrListPtrKyrFace()));
  first->SetRecognitionDone(true, 0);
  // Each run of a creator without a shared container starts from an empty container.
  KyrGMLiveExtrusionPrimitivesContainer* second = alone.GetExtPrimContainer_WithOwnerMgmt();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetNbPrimitives(), 0);
  EXPECT_FALSE(second->IsRecognitionDone());
  EXPECT_EQ(alone.GetExtPrimContainer(), second);
}

TEST_F(KyrExtrusionManifoldCreatorTest, Build_RecognisesOncePerSharedContainer) {
  KyrBody* body = MakeBlockWithThroughCut();
  // Two creators of one run (one agent per priority).
  auto* first = new KyrHoleManifoldCreator;
  auto* second = new KyrPadPocketManifoldCreator;
  Manage(body, first);
  Manage(body, second);
  ASSERT_NE(first->GetExtPrimContainer(), nullptr);
  EXPECT_EQ(first->GetExtPrimContainer(), second->GetExtPrimContainer())
      << "the manager gives every extrusion creator its one container";
  KyrGMLiveExtrusionPrimitivesContainer* container = first->GetExtPrimContainer();

  KyrListPtrKyrFace toCheck;
  EXPECT_EQ(first->BuildExtrusionPrimitiveSets(body, toCheck, container), 0);
  EXPECT_TRUE(container->IsRecognitionDone());
  const int found = container->GetNbPrimitives();
  EXPECT_GE(found, 1) << "the cut at least is an extrusion";
  // The second creator takes the stored result without recognising again.
  EXPECT_EQ(second->BuildExtrusionPrimitiveSets(body, toCheck, container), 0);
  EXPECT_EQ(container->GetNbPrimitives(), found);
  container->SetRecognitionDone(true, 7);
  EXPECT_EQ(second->BuildExtrusionPrimitiveSets(body, toCheck, container), 7);
  EXPECT_EQ(container->GetNbPrimitives(), found);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An open shell first: from the level of the fix the build refuses it with 1, which the
// container remembers; before that level the refusal is not reported, the build gives 0 and the
// container remembers 0. Either way no primitive is made.
struct OpenShellFirstRow {
  const char* name;
  int level;
  long result;
};
void PrintTo(const OpenShellFirstRow& row, std::ostream* os) { *os << row.name; }

class KyrExtrusionOpenShellFirstTest : public KyrExtrusionManifoldCreatorTest,
                                       public ::testing::WithParamInterface<OpenShellFirstRow> {};

TEST_P(KyrExtrusionOpenShellFirstTest, Build_TheResultIsRemembered) {
  const OpenShellFirstRow& row = GetParam();
  configuration_->Release();
  configuration_ = new KyrSoftwareConfiguration(row.level);
  brep_.MakeOpenShell();
  auto* creator = new KyrHoleManifoldCreator;
  Manage(brep_.BodyItf(), creator);
  KyrGMLiveExtrusionPrimitivesContainer* container = creator->GetExtPrimContainer();
  KyrListPtrKyrFace toCheck;
  EXPECT_EQ(creator->BuildExtrusionPrimitiveSets(brep_.BodyItf(), toCheck, container), row.result);
  EXPECT_TRUE(container->IsRecognitionDone());
  EXPECT_EQ(container->GetResult(), row.result);
  EXPECT_EQ(container->GetNbPrimitives(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrExtrusionOpenShellFirstTest,
    ::testing::Values(
        OpenShellFirstRow{"FromTheFix_RefusedAndRemembered", kKyrOrxCurrentVersionLevel, 1},
        OpenShellFirstRow{"BeforeTheFix_ReportsNothing", KyrOrxVersionLevel_ExtrusionsReK_Fix - 1,
                          0}),
    [](const ::testing::TestParamInfo<OpenShellFirstRow>& info) { return info.param.name; });

TEST_F(KyrExtrusionManifoldCreatorTest, Sorting_RefusalsBeforeTheDirection) {
  KyrBody* body = MakeBlockWithThroughCut();
  auto* creator = new KyrHoleManifoldCreator;
  Manage(body, creator);
  KyrListPtrKyrFace extruded, end, other;
  extruded.Append(faces_[6]);
  end.Append(faces_[0]);
  other.Append(faces_[1]);
  struct Row {
    const char* name;
    int extrusionType;  // 1 protrusion, 2 depression
    std::vector<KyrGMLiveExtrusionPrimitive::AdjConvexityType> lists;
    long expected;
  };
  const std::vector<Row> rows = {
      {"protrusion with a mixed list", 1, {KyrGMLiveExtrusionPrimitive::AdjMixed}, 1},
      {"depression with a clog only has no support",
       2,
       {KyrGMLiveExtrusionPrimitive::AdjConcave},
       1},
      {"protrusion with a clog only has no support",
       1,
       {KyrGMLiveExtrusionPrimitive::AdjConvex},
       1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGMLiveExtrusionPrimitive primitive(kZ, extruded);
    primitive.SetPrimitiveExtrude(extruded);
    primitive.SetExtrusionType(row.extrusionType);
    for (auto type : row.lists) primitive.AddPrimAdjacentFaces(end, type);
    KyrOrxExtrPrimFaceListAssociation association;
    EXPECT_EQ(creator->DetermineAdjacentFaceLists(body, &primitive, association), row.expected);
    KyrListPtrKyrFace out;
    EXPECT_FALSE(association.GetClogFaces(&primitive, out)) << "nothing stored when refused";
  }
  // A body that is not live cannot be sorted.
  KyrTestBrep plain(factory_);
  plain.MakeClosedCube();
  KyrGMLiveExtrusionPrimitive primitive(kZ, extruded);
  KyrOrxExtrPrimFaceListAssociation association;
  EXPECT_EQ(creator->DetermineAdjacentFaceLists(plain.BodyItf(), &primitive, association),
            kFailure);
  // A supported depression goes on, past the direction from its support to its exit, to the
  // correction of its decorations: planar supports decorate nothing, the lists are stored as
  // sorted.
  KyrGMLiveExtrusionPrimitive hole(kZ, extruded);
  hole.SetPrimitiveExtrude(extruded);
  hole.SetExtrusionType(3);
  hole.AddPrimAdjacentFaces(end, KyrGMLiveExtrusionPrimitive::AdjConvex);
  hole.AddPrimAdjacentFaces(other, KyrGMLiveExtrusionPrimitive::AdjConvex);
  ForgetOwedMembersMet();
  const long sorted = creator->DetermineAdjacentFaceLists(body, &hole, association);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(sorted, 0);
  KyrListPtrKyrFace supports, decorations;
  EXPECT_TRUE(association.GetSupportFaces(&hole, supports));
  EXPECT_TRUE(association.GetSupportDecoFaces(&hole, decorations));
  EXPECT_EQ(decorations.Size(), 0);
  ASSERT_EQ(supports.Size(), 1);
  EXPECT_EQ(supports[1], faces_[0]);
}

// Below the support level a depression with a clog only, no support and no support decoration,
// is sorted as any other: its lists are stored.
TEST_F(KyrExtrusionManifoldCreatorTest, Sorting_NoSupportSortedBeforeTheSupportLevel) {
  configuration_->SetOrxLevel("Orx_Versionning_DftrSupport1", KyrOrxVersionLevel_DftrSupport1 - 1);
  KyrBody* body = MakeBlockWithThroughCut();
  auto* creator = new KyrHoleManifoldCreator;
  Manage(body, creator);
  KyrListPtrKyrFace extruded, end;
  extruded.Append(faces_[6]);
  end.Append(faces_[0]);
  KyrGMLiveExtrusionPrimitive primitive(kZ, extruded);
  primitive.SetPrimitiveExtrude(extruded);
  primitive.SetExtrusionType(2);
  primitive.AddPrimAdjacentFaces(end, KyrGMLiveExtrusionPrimitive::AdjConcave);
  KyrOrxExtrPrimFaceListAssociation association;
  EXPECT_EQ(creator->DetermineAdjacentFaceLists(body, &primitive, association), 0);
  KyrListPtrKyrFace supports, clog;
  EXPECT_TRUE(association.GetSupportFaces(&primitive, supports));
  EXPECT_EQ(supports.Size(), 0);
  EXPECT_TRUE(association.GetClogFaces(&primitive, clog));
  EXPECT_EQ(clog.Size(), 1);
}

TEST_F(KyrExtrusionManifoldCreatorTest, CylindricalDepression_PlanarOrProtrudingIsNoHole) {
  KyrBody* body = MakeBlockWithThroughCut();
  auto* creator = new KyrHoleManifoldCreator;
  Manage(body, creator);
  KyrListPtrKyrFace walls;
  for (int i = 6; i < 10; ++i) walls.Append(faces_[i]);
  for (int type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    KyrGMLiveExtrusionPrimitive primitive(kZ, walls);
    primitive.SetPrimitiveExtrude(walls);
    primitive.SetExtrusionType(type);
    EXPECT_EQ(creator->CheckIfExtrusionIsCylindricalDepression(body, &primitive), 1);
    KyrListPtrKyrGMLiveExtrusionPrimitive pieces;
    EXPECT_EQ(creator->DivideCylindricalDepression(body, &primitive, pieces), 1);
    EXPECT_EQ(pieces.Size(), 0);
  }
  KyrTestBrep plain(factory_);
  plain.MakeClosedCube();
  KyrGMLiveExtrusionPrimitive primitive(kZ, walls);
  EXPECT_EQ(creator->CheckIfExtrusionIsCylindricalDepression(plain.BodyItf(), &primitive),
            kFailure);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtrusionManifoldCreatorTest, HoleCreator_SquareThroughCutGivesNoHoleGroup) {
  KyrBody* body = MakeBlockWithThroughCut();
  auto* creator = new KyrHoleManifoldCreator;
  Manage(body, creator);
  EXPECT_EQ(creator->CreateImageManifolds(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrGMLiveExtrusionPrimitivesContainer* container = creator->GetExtPrimContainer();
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->IsRecognitionDone());
  EXPECT_GE(container->GetNbPrimitives(), 1);
  // Square walls are planes, not cylinders: nothing is recorded in the extrusion layer.
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(body);
  ASSERT_NE(live, nullptr);
  int withManifold = 0;
  for (KyrFace* face : faces_) {
    KyrCellManifold* manifold = live->GetCellManifoldFromCell(face);
    if (!manifold) continue;
    ++withManifold;
    EXPECT_EQ(live->GetCellManifoldGroupFromCellManifold(
                  manifold, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer()),
              nullptr);
  }
  // Without the cell-manifold creator agent in the run the faces carry no cell manifold yet.
  EXPECT_EQ(withManifold, 0);
}

TEST_F(KyrExtrusionManifoldCreatorTest, PadPocket_IdentitySettingsAndRun) {
  KyrPadPocketManifoldCreator creator;
  EXPECT_EQ(creator.GetPriority(), 33);
  EXPECT_EQ(creator.GetAsPadPocketManifoldCreator(), &creator);
  EXPECT_EQ(creator.GetAsExtrusionManifoldCreatorBase(), &creator);
  EXPECT_EQ(KyrPadPocketManifoldCreator::GetAttributeDef()->parent,
            KyrExtrusionManifoldCreatorBase::GetAttributeDef());
  std::unique_ptr<KyrDeclarativeManifoldAgent> fromId(
      KyrDeclarativeManifoldAgent::CreateAgentFromId(80));
  ASSERT_NE(fromId, nullptr);
  EXPECT_NE(fromId->GetAsPadPocketManifoldCreator(), nullptr);
  // Without debugging the settings follow the level.
  struct Row {
    int level;
    bool drafted, local;
  };
  for (const Row& row : {Row{KyrOrxVersionLevel_DrfGeoForAgent - 1, false,
                             KyrOrxVersionLevel_DrfGeoForAgent - 1 >=
                                 KyrOrxVersionLevel_ExtrusionsReK_LocalForAgent},
                         Row{kKyrOrxCurrentVersionLevel, true, true}}) {
    SCOPED_TRACE(row.level);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration(row.level);
    EXPECT_EQ(creator.AcceptsDrafted(configuration), row.drafted);
    EXPECT_EQ(creator.AcceptsLocal(configuration), row.local);
    configuration->Release();
  }
  // On the block the box's own prisms are sorted, their planar neighbours decorating nothing,
  // and the run goes through.
  KyrBody* body = MakeBlockWithThroughCut();
  auto* run = new KyrPadPocketManifoldCreator;
  Manage(body, run);
  ForgetOwedMembersMet();
  const long prototypesBefore = KyrOrxPoolStats::Live("KyrPrototypeExtrusion");
  const long made = run->CreateImageManifolds();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(made, 0) << "the prisms are sorted and grouped through";
  // A group the operator refuses takes no attribute: its prototypes are deleted with it.
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrPrototypeExtrusion"), prototypesBefore);
}

// With debugging available, "1" and "0" of the two switches override the level either way;
// any other text, or debugging unavailable, leaves the level's choice.
TEST_F(KyrExtrusionManifoldCreatorTest, PadPocket_SwitchesOverrideTheLevel) {
  KyrPadPocketManifoldCreator creator;
  struct Row {
    const char* name;
    const char* variable;
    int level;
    const char* value;  // null: unset
    bool debugAvailable;
    bool accepted;
  };
  const Row rows[] = {
      {"drafted, older, on", "KyrPadPocket_DrfGeo", KyrOrxVersionLevel_DrfGeoForAgent - 1, "1",
       true, true},
      {"drafted, older, on but no debugging", "KyrPadPocket_DrfGeo",
       KyrOrxVersionLevel_DrfGeoForAgent - 1, "1", false, false},
      {"drafted, older, other text", "KyrPadPocket_DrfGeo", KyrOrxVersionLevel_DrfGeoForAgent - 1,
       "2", true, false},
      {"drafted, at the level, off", "KyrPadPocket_DrfGeo", KyrOrxVersionLevel_DrfGeoForAgent, "0",
       true, false},
      {"drafted, at the level, unset", "KyrPadPocket_DrfGeo", KyrOrxVersionLevel_DrfGeoForAgent,
       nullptr, true, true},
      {"local, older, on", "KyrPadPocket_Local",
       KyrOrxVersionLevel_ExtrusionsReK_LocalForAgent - 1, "1", true, true},
      {"local, older, unset", "KyrPadPocket_Local",
       KyrOrxVersionLevel_ExtrusionsReK_LocalForAgent - 1, nullptr, true, false},
      {"local, at the level, off", "KyrPadPocket_Local",
       KyrOrxVersionLevel_ExtrusionsReK_LocalForAgent, "0", true, false},
      {"local, at the level, on", "KyrPadPocket_Local",
       KyrOrxVersionLevel_ExtrusionsReK_LocalForAgent, "1", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.value) {
      ::setenv(row.variable, row.value, 1);
    } else {
      ::unsetenv(row.variable);
    }
    KyrOrxDebugAvailableHooks::Force(row.debugAvailable ? 1 : 0);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration(row.level);
    const bool drafted = std::string(row.variable) == "KyrPadPocket_DrfGeo";
    EXPECT_EQ(drafted ? creator.AcceptsDrafted(configuration) : creator.AcceptsLocal(configuration),
              row.accepted);
    configuration->Release();
    ::unsetenv(row.variable);
    KyrOrxDebugAvailableHooks::Force(-1);
  }
}

TEST_F(KyrExtrusionManifoldCreatorTest, Notch_IdentityAndRegistration) {
  KyrNotchManifoldCreator notch;
  EXPECT_EQ(notch.GetPriority(), 29);
  EXPECT_TRUE(notch.IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold());
  EXPECT_EQ(notch.GetAsNotchManifoldCreator(), &notch);
  EXPECT_EQ(notch.GetAsExtrusionManifoldCreatorBase(), &notch);
  EXPECT_EQ(notch.GetEndWallType(), 0);
  std::unique_ptr<KyrDeclarativeManifoldAgent> clone(notch.Clone());
  ASSERT_NE(clone->GetAsNotchManifoldCreator(), nullptr);
  EXPECT_NE(clone.get(), &notch);
  std::unique_ptr<KyrDeclarativeManifoldAgent> created(KyrCreateNotchManifoldCreator());
  EXPECT_NE(created->GetAsNotchManifoldCreator(), nullptr);
  const KyrOrxAttributeDef* def = KyrNotchManifoldCreator::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->name, "KyrNotchManifoldCreator");
  EXPECT_EQ(def->domain, "Orx_DRep_Agent");
  EXPECT_EQ(def->parent, KyrExtrusionManifoldCreatorBase::GetAttributeDef());
  // Without a manager there is nothing to count: a failure, not an empty success.
  EXPECT_EQ(notch.CreateImageManifolds(), kFailure);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtrusionManifoldCreatorTest, Notch_SortingOfTheTwoAdjacencyLists) {
  KyrBody* body = MakeBlockWithThroughCut();
  (void)body;
  KyrListPtrKyrFace extruded, first, second;
  for (int i = 6; i < 10; ++i) extruded.Append(faces_[i]);
  first.Append(faces_[1]);
  second.Append(faces_[0]);
  using Type = KyrGMLiveExtrusionPrimitive::AdjConvexityType;
  const Type convex = KyrGMLiveExtrusionPrimitive::AdjConvex;
  const Type concave = KyrGMLiveExtrusionPrimitive::AdjConcave;
  const Type mixed = KyrGMLiveExtrusionPrimitive::AdjMixed;
  struct Row {
    const char* name;
    std::vector<Type> lists;
    bool shape;
    int support, exit, clog;  // sizes expected
  };
  const std::vector<Row> rows = {
      {"through: support then exit", {convex, convex}, true, 1, 1, 0},
      {"blind: support and floor", {concave, convex}, true, 1, 0, 1},
      {"two floors", {concave, concave}, false, 0, 0, 1},
      {"a mixed list", {convex, mixed}, false, 1, 0, 0},
      {"one list only", {convex}, false, 0, 0, 0},
      {"three lists", {convex, convex, concave}, false, 0, 0, 0},
  };
  KyrNotchManifoldCreator notch;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGMLiveExtrusionPrimitive primitive(kZ, extruded);
    for (size_t i = 0; i < row.lists.size(); ++i)
      primitive.AddPrimAdjacentFaces(i == 0 ? first : second, row.lists[i]);
    bool shape = !row.shape;
    KyrListPtrKyrFace support, supportDeco, exit, exitDeco, clog, clogDeco;
    notch.SortAdjFaceLists(&primitive, shape, support, supportDeco, exit, exitDeco, clog, clogDeco);
    EXPECT_EQ(shape, row.shape);
    EXPECT_EQ(support.Size(), row.support);
    EXPECT_EQ(exit.Size(), row.exit);
    EXPECT_EQ(clog.Size(), row.clog);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtrusionManifoldCreatorTest, Notch_OnlyOpenPossibleNotchDepressions) {
  KyrBody* body = MakeBlockWithThroughCut();
  auto* notch = new KyrNotchManifoldCreator;
  Manage(body, notch);
  KyrListPtrKyrFace extruded, top, bottom;
  for (int i = 6; i < 10; ++i) extruded.Append(faces_[i]);
  top.Append(faces_[1]);
  bottom.Append(faces_[0]);
  struct Row {
    const char* name;
    int recogType, closureType, extrusionType;
  };
  const std::vector<Row> rows = {
      {"not a possible notch", 1, 2, 2},
      {"closed", 2, 1, 2},
      {"a protrusion", 2, 2, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGMLiveExtrusionPrimitive primitive(kZ, extruded);
    primitive.SetPrimitiveExtrude(extruded);
    primitive.SetRecogType(row.recogType);
    primitive.SetClosureType(row.closureType);
    primitive.SetExtrusionType(row.extrusionType);
    primitive.AddPrimAdjacentFaces(top, KyrGMLiveExtrusionPrimitive::AdjConvex);
    primitive.AddPrimAdjacentFaces(bottom, KyrGMLiveExtrusionPrimitive::AdjConvex);
    EXPECT_EQ(notch->IdentifyNotchFeature(body, &primitive), 1);
    EXPECT_EQ(notch->GetEndWallType(), 0);
  }
  // The block's own primitives are closed: none is a notch, which the run reports as a failure
  // and which leaves every primitive in the shared container for the later creators.
  EXPECT_EQ(notch->CreateImageManifolds(), kFailure);
  ASSERT_NE(notch->GetExtPrimContainer(), nullptr);
  EXPECT_GT(notch->GetExtPrimContainer()->GetNbPrimitives(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtrusionManifoldCreatorTest, Notch_WallsWithoutPlanarManifoldsAreNoNotch) {
  KyrBody* body = MakeBlockWithThroughCut();
  auto* notch = new KyrNotchManifoldCreator;
  Manage(body, notch);
  KyrListPtrKyrFace extruded, top, bottom;
  for (int i = 6; i < 10; ++i) extruded.Append(faces_[i]);
  top.Append(faces_[1]);
  bottom.Append(faces_[0]);
  KyrGMLiveExtrusionPrimitive primitive(kZ, extruded);
  primitive.SetPrimitiveExtrude(extruded);
  primitive.SetRecogType(2);
  primitive.SetClosureType(2);
  primitive.SetExtrusionType(2);
  primitive.AddPrimAdjacentFaces(top, KyrGMLiveExtrusionPrimitive::AdjConvex);
  primitive.AddPrimAdjacentFaces(bottom, KyrGMLiveExtrusionPrimitive::AdjConvex);
  // The shape is that of a through notch, but no wall carries a planar declarative manifold
  // yet (the canonic forms are not recognised on this live body): no notch.
  EXPECT_EQ(notch->IdentifyNotchFeature(body, &primitive), 1);
  EXPECT_EQ(notch->GetEndWallType(), 0);
  // A group cannot be made for walls without cell manifolds.
  EXPECT_EQ(notch->CreateNotchCMGroup(nullptr, KyrLiveBody::GetLiveBody(body), &primitive), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Exposes the axis that the measures computed.
class ProbeUtilities : public KyrCylindricalExtrusionUtilities {
 public:
  using KyrCylindricalExtrusionUtilities::KyrCylindricalExtrusionUtilities;
  const KyrMathLine& Axis() const { return axis_; }
  void BaseAxis() { KyrExtrusionUtilities::ComputeAxis(); }
};

TEST_F(KyrExtrusionManifoldCreatorTest, Utilities_AxisFromSupportToExitAndMissingManifolds) {
  MakeBlockWithThroughCut();
  KyrListPtrKyrFace walls, top, bottom, none;
  for (int i = 6; i < 10; ++i) walls.Append(faces_[i]);
  top.Append(faces_[1]);
  bottom.Append(faces_[0]);
  // The through cut entered from its top: whatever the sense of the attribute's direction, the
  // axis runs from the support down to the exit.
  for (const KyrMathVector& given : {kZ, -kZ}) {
    SCOPED_TRACE(given.GetZ());
    KyrExtrusionManifoldAttribute attribute(configuration_, given, walls, top, none, bottom);
    ProbeUtilities utilities(configuration_, &attribute);
    utilities.BaseAxis();
    EXPECT_NEAR(utilities.Axis().GetDirection().Dot(kZ), -1.0, 1e-12);
    // The face form has no extruded manifolds: no diameter, and no cylinder to take an axis
    // from (the axis stays as it was).
    EXPECT_EQ(utilities.GetDiameter(true), 0.0);
    EXPECT_EQ(utilities.GetDiameter(false), 0.0);
    utilities.ComputeAxis();
    EXPECT_NEAR(utilities.Axis().GetDirection().Dot(kZ), -1.0, 1e-12);
    double low = -1.0, high = -1.0;
    utilities.GetConicalDiameters(low, high);
    EXPECT_EQ(low, -1.0);
    EXPECT_EQ(high, -1.0);
    // A planar face has no cone: the outputs are untouched.
    utilities.ComputeConicalDiameters(walls, low, high);
    EXPECT_EQ(high, -1.0);
    EXPECT_FALSE(utilities.IsComputed());
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrExtrusionManifoldCreatorTest, Utilities_LengthMeasuredAlongTheAxis) {
  MakeBlockWithThroughCut();
  KyrListPtrKyrFace walls, top, bottom, none;
  for (int i = 6; i < 10; ++i) walls.Append(faces_[i]);
  top.Append(faces_[1]);
  bottom.Append(faces_[0]);
  KyrExtrusionManifoldAttribute attribute(configuration_, kZ, walls, top, none, bottom);
  const int bodies = KyrTestBodiesIn(factory_);
  ForgetOwedMembersMet();
  KyrExtrusionUtilities plain(configuration_, &attribute);
  // The depth itself comes from the hole-depth bridge of the operators library, which this
  // library alone lacks (a null report and 0); the measure runs and is kept.
  EXPECT_EQ(plain.GetLength(), 0.0);
  EXPECT_TRUE(plain.IsComputed());
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies) << "the body measured is removed";
  KyrCylindricalExtrusionUtilities cylindrical(configuration_, &attribute);
  cylindrical.GetAxis();
  cylindrical.GetRawAxis();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The corrections of the lists of an extrusion around the through cut: planar neighbours are no
// decoration (no cone, torus, chamfer or fillet), a clog that is no cylinder stays the clog, and
// empty lists are left alone; no form meets an unbuilt step.
TEST_F(KyrExtrusionManifoldCreatorTest, Decorations_PlanarNeighboursDecorateNothing) {
  KyrBody* body = MakeBlockWithThroughCut();
  auto* hole = new KyrHoleManifoldCreator;
  auto* padPocket = new KyrPadPocketManifoldCreator;
  Manage(body, hole);
  Manage(body, padPocket);
  KyrListPtrKyrFace extruded;
  for (int i = 6; i < 10; ++i) extruded.Append(faces_[i]);
  struct Row {
    const char* name;
    KyrExtrusionManifoldCreatorBase* creator;
  };
  for (const Row& row : {Row{"base", hole}, Row{"padPocket", padPocket}}) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrFace decoration, main;
    main.Append(faces_[0]);
    ForgetOwedMembersMet();
    row.creator->UpdateFacesWhenDecoHasNonPlanarSupports(body, decoration, main, extruded);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(decoration.Size(), 0);
    ASSERT_EQ(main.Size(), 1);
    EXPECT_EQ(main[1], faces_[0]);
    // A decoration already found is kept.
    KyrListPtrKyrFace found;
    found.Append(faces_[1]);
    row.creator->UpdateFacesWhenDecoHasNonPlanarSupports(body, found, main, extruded);
    EXPECT_EQ(found.Size(), 1);
    EXPECT_EQ(main.Size(), 1);
  }
  KyrListPtrKyrFace clogDecoration, clog;
  clogDecoration.Append(faces_[1]);
  clog.Append(faces_[0]);
  hole->UpdateFacesWhenClogIsCylindrical(body, clogDecoration, clog, extruded);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(clog.Size(), 1);
  EXPECT_EQ(clog[1], faces_[0]);
  EXPECT_EQ(clogDecoration.Size(), 1);
}

}  // namespace
