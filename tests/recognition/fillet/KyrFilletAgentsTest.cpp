// The fillet agents: identity, priorities, settings, records, dumps, the variable-fillet
// permission, shared fillets, the answers read from fillet pieces, joint sides of the creator,
// end cells of H-vertices, the H-geometry cache and the runs a manager makes of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneChamfer.h"
#include "KyrBoneFillet.h"
#include "KyrCellFollower.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDMAgentContext.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrFilletManifoldCreator.h"
#include "KyrFilletManifoldCreatorInfraContext.h"
#include "KyrFilletRecognizer.h"
#include "KyrGMLiveBoneFollower.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrJointFillet.h"
#include "KyrJointFilletOrx.h"
#include "KyrManifoldLocalRadius.h"
#include "KyrMathPoint.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPoint.h"
#include "KyrRatioHVertex.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrMathConstants.h"
#include "KyrPlane.h"
#include "KyrSurface.h"
#include "recognition/KyrTestAgentPtr.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestManagedFaces.h"
#include "recognition/KyrTestCreatedCellsFollower.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "analysis/KyrTestSurfaceOnPlane.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);

std::vector<uint8_t> Bytes(KyrOrxStream& out) { return out.GetImpl()->TakeBytes(); }

using AgentPtr = KyrTestAgentPtr;

// The common agent record of version 4 without contexts.
void WriteAgentRecord(KyrOrxStream& out) {
  out.WriteShort(4, "iVersion");
  out.WriteBoolean(false, "HasDeclarativeContext");
  out.WriteBoolean(false, "HasRecognizerContext");
  out.WriteShort(-1, "DeclarativeApplication");
}

// The protected members of the fillet agents, opened for the tests.
class FilletRecognizerPeer : public KyrFilletRecognizer {
 public:
  using KyrFilletManifoldCreatorBase::_EndCellAttributeKey;
  using KyrFilletManifoldCreatorBase::_HGeometryDLists;
  using KyrFilletManifoldCreatorBase::_HGeometryHVertexLists;
  using KyrFilletManifoldCreatorBase::_HGeometryPieces;
  using KyrFilletManifoldCreatorBase::_HGeometryRadiusLists;
  using KyrFilletManifoldCreatorBase::_HVertexAttributeHolders;
  using KyrFilletManifoldCreatorBase::_HVertexAttributeKeys;
  using KyrFilletManifoldCreatorBase::_NbHGeometryRadiusLists;
  using KyrFilletManifoldCreatorBase::AddEndCellListToHVertex;
  using KyrFilletManifoldCreatorBase::AddEndCellToHVertex;
  using KyrFilletManifoldCreatorBase::AssignHVertexToCellListOfListAttribute;
  using KyrFilletManifoldCreatorBase::CanPropagateEdgeBetweenFaceGroups;
  using KyrFilletManifoldCreatorBase::CleanEndCellListFromHVertex;
  using KyrFilletManifoldCreatorBase::CleanHVertexAttributes;
  using KyrFilletManifoldCreatorBase::CreateHGeometryForBone;
  using KyrFilletManifoldCreatorBase::CreateHGeometryOfVariableBones;
  using KyrFilletManifoldCreatorBase::CreateHVerticesForConstantPiecesOnVariableBones;
  using KyrFilletManifoldCreatorBase::CreateLocalRadii;
  using KyrFilletManifoldCreatorBase::DebugCache;
  using KyrFilletManifoldCreatorBase::FixCachedRatioHVertices;
  using KyrFilletManifoldCreatorBase::FixHGeometryLimitations;
  using KyrFilletManifoldCreatorBase::FixIntersectionHVertexSupports;
  using KyrFilletManifoldCreatorBase::GetBoneHVertices;
  using KyrFilletManifoldCreatorBase::GetBoneReferenceEnd;
  using KyrFilletManifoldCreatorBase::GetBoneReferenceIntersectionHVertex;
  using KyrFilletManifoldCreatorBase::GetBoneReferenceRatioHVertex;
  using KyrFilletManifoldCreatorBase::GetEndCellListFromHVertex;
  using KyrFilletManifoldCreatorBase::GetHEdgePseudoSupport;
  using KyrFilletManifoldCreatorBase::GetLimitingCellManifolds;
  using KyrFilletManifoldCreatorBase::GetLimitingFaces;
  using KyrFilletManifoldCreatorBase::GetPseudoLimitingFaces;
  using KyrFilletManifoldCreatorBase::GetReferenceHVertexFromEndCells;
  using KyrFilletManifoldCreatorBase::GetTracksIsopars;
  using KyrFilletManifoldCreatorBase::IsVariableFilletAuthorized;
  using KyrFilletManifoldCreatorBase::MakeRatioFromReferenceHVertex;
  using KyrFilletManifoldCreatorBase::RemoveCachedJointHGeometry;
  using KyrFilletManifoldCreatorBase::RemoveCachedRatioHVerticesCloseToIntersectionHVertices;
  using KyrFilletManifoldCreatorBase::RemoveRedundantCachedIntersectionHVertices;
  using KyrFilletManifoldCreatorBase::RemoveRedundantCachedRatioHVertices;
  using KyrFilletManifoldCreatorBase::ReplaceUnlimitedIntersectionHVertices;
  using KyrFilletManifoldCreatorBase::UpdateCachedRatioHVertices;
  using KyrFilletManifoldCreatorBase::UpdateContextWhenSnappedOnExistingJoint;
  using KyrFilletManifoldCreatorBase::UpdateRepWhenSnappedOnExistingBone;
  using KyrFilletRecognizer::GetRadiusAndType;
  using KyrFilletRecognizer::IsTriTangent;
  using KyrFilletRecognizer::RecognizeJointAndDefineType;
};

class FilletCreatorPeer : public KyrFilletManifoldCreator {
 public:
  using KyrFilletManifoldCreator::GetRadiusAndType;
  using KyrFilletManifoldCreator::KyrFilletManifoldCreator;
  using KyrFilletManifoldCreator::RecognizeJointAndDefineType;
};

class FilletInfraPeer : public KyrFilletManifoldCreatorInfraContext {
 public:
  using KyrFilletManifoldCreatorInfraContext::GetRadiusAndType;
  using KyrFilletManifoldCreatorInfraContext::RepairBoneContextsInStepFillet;
};

class KyrFilletAgentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // A manager on the closed unit cube with its live body made, holding `agent`.
  KyrCellManifoldsManagerImpl* ManageCube(KyrDeclarativeManifoldAgent* agent,
                                          KyrSoftwareConfiguration* configuration = nullptr) {
    solid_ = brep_.MakeClosedCube();
    manager_.reset(new KyrCellManifoldsManager(
        &factory_, configuration ? configuration : configuration_, brep_.BodyItf()));
    // One cell manifold per face.
    kyr_test::ManageFacesWith(*manager_, kyr_test::InterfacesOf(solid_.faces), agent, &live_);
    return manager_->GetCMManagerImpl();
  }
  KyrFace* Face(int i) const { return static_cast<KyrFace*>(solid_.faces[i]->GetInterface()); }
  KyrCellManifold* ManifoldOf(int i) const { return live_->GetCellManifoldFromCell(Face(i)); }
  // The cell manifolds of the faces `faces`, in order.
  KyrListPtrKyrCellManifold ManifoldsOf(std::initializer_list<int> faces) const {
    KyrListPtrKyrCellManifold manifolds;
    for (int face : faces) manifolds.Append(ManifoldOf(face));
    return manifolds;
  }
  // A bone fillet of radius 1 on the cell manifolds of `faces`, resting on those of `side0` and
  // `side1`.
  KyrBoneFillet* BoneFillet(std::initializer_list<int> faces, std::initializer_list<int> side0,
                            std::initializer_list<int> side1 = {}) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold cells = ManifoldsOf(faces);
    KyrListPtrKyrCellManifold contexts[2] = {ManifoldsOf(side0), ManifoldsOf(side1)};
    bone->Init(cells, contexts, 1.0);
    return bone;
  }
  // A constant fillet piece on face `i` of radius `radius` and signature `signature`, held by
  // the agent's container.
  KyrGMLiveFilletRibbonPiece* Piece(KyrFilletManifoldCreatorBase& agent, int i, double radius,
                                    int signature, int type = 6, bool triTangent = false,
                                    KyrIsoParameter iso = KyrIsoParameterU) {
    KyrListPtrKyrFace faces, none;
    faces.Append(Face(i));
    KyrGMLiveFilletRadiusData radii(iso);
    radii.SetConstantRadius(radius);
    auto* piece = new KyrGMLiveFilletRibbonPiece(faces, none, none, radii, nullptr);
    piece->SetSignature(signature);
    piece->SetFilletType(type);
    if (triTangent) piece->FlagAsTriTangent();
    agent.GetDRepSeedsContainer().AddRecogPrimitive(piece);
    return piece;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrLiveBody* live_ = nullptr;
};

// ---- identity and priorities ----

TEST_F(KyrFilletAgentsTest, Identity_IdsNamesParentsCastsAndPriorities) {
  struct Row {
    int id;
    const char* name;
    int priority;
    bool withoutAdvancedParent;
  };
  const Row rows[] = {
      {13, "KyrFilletManifoldCreator", 7, false},
      {14, "KyrFilletManifoldCreatorInfraContext", 4, true},
      {15, "KyrFilletRecognizer", 8, true},
  };
  const KyrOrxAttributeDef* agentDef = KyrDeclarativeManifoldAgent::GetAttributeDef();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AgentPtr agent(KyrDeclarativeManifoldAgent::CreateAgentFromId(row.id));
    ASSERT_NE(agent, nullptr);
    const KyrOrxAttributeDef* def = KyrOrxAttrId::Find(row.name, "Orx_DRep_Agent");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->parent, agentDef);
    EXPECT_EQ(agent->GetOrxAttrId().GetDefinition(), def);
    EXPECT_NE(agent->GetAsRibbonManifoldCreatorBase(), nullptr);
    EXPECT_EQ(agent->GetPriorityWithConfig(configuration_), row.priority);
    EXPECT_EQ(agent->IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold(),
              row.withoutAdvancedParent);
    EXPECT_TRUE(agent->IsAllowedToFail());
    AgentPtr clone(agent->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetOrxAttrId().GetDefinition(), def);
  }
  KyrFilletRecognizer recognizer;
  KyrFilletManifoldCreator creator(2.0);
  KyrFilletManifoldCreatorInfraContext infra;
  EXPECT_EQ(recognizer.GetAsFilletRecognizer(), &recognizer);
  EXPECT_EQ(creator.GetAsFilletRecognizer(), nullptr);
  EXPECT_EQ(infra.GetAsFilletRecognizer(), nullptr);
  EXPECT_EQ(infra.GetAsFilletManifoldCreatorInfraContext(), &infra);
  EXPECT_EQ(recognizer.GetAsFilletManifoldCreatorInfraContext(), nullptr);
  EXPECT_TRUE(creator.IsCreatorMode());
  EXPECT_FALSE(recognizer.IsCreatorMode());
  EXPECT_FALSE(infra.IsCreatorMode());
  EXPECT_FALSE(recognizer.AreTriTangentsAuthorized());
  recognizer.AuthorizeTriTangents(true);
  EXPECT_TRUE(recognizer.AreTriTangentsAuthorized());
}

TEST_F(KyrFilletAgentsTest, Priority_RecognizerChangesAtTheSharedSorterLevel) {
  KyrFilletRecognizer recognizer;
  KyrSoftwareConfiguration* below =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter - 1);
  KyrSoftwareConfiguration* at =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter);
  EXPECT_EQ(recognizer.GetPriorityWithConfig(below), 9);
  EXPECT_EQ(recognizer.GetPriorityWithConfig(at), 8);
  below->Release();
  at->Release();
}

TEST_F(KyrFilletAgentsTest, CreatorByIdentifierHasRadiusZeroAndClonesKeepTheRadius) {
  AgentPtr byId(KyrDeclarativeManifoldAgent::CreateAgentFromId(13));
  auto* creator = dynamic_cast<KyrFilletManifoldCreator*>(byId.get());
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(creator->GetRadius(), 0.0);
  EXPECT_TRUE(creator->IsCreatorMode());
  KyrFilletManifoldCreator given(3.5);
  given.SetMaximumRadius(9.0);
  AgentPtr clone(given.Clone());
  auto* copy = dynamic_cast<KyrFilletManifoldCreator*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetRadius(), 3.5);
  EXPECT_TRUE(copy->IsCreatorMode());
  double radius = -1.0;
  EXPECT_FALSE(copy->HasMaximumRadius(radius)) << "a clone copies nothing but the radius";
}

TEST_F(KyrFilletAgentsTest, CreationFunctionMakesARecognizer) {
  AgentPtr agent(KyrCreateFilletRecognizer());
  ASSERT_NE(agent, nullptr);
  EXPECT_NE(dynamic_cast<KyrFilletRecognizer*>(agent.get()), nullptr);
  EXPECT_EQ(agent->GetAsFilletRecognizer(), agent.get());
}

// ---- settings, records and dumps ----

TEST_F(KyrFilletAgentsTest, Settings_MaximumRadiusAndPairingFilter) {
  KyrFilletRecognizer agent;
  double radius = -7.0;
  EXPECT_FALSE(agent.HasMaximumRadius(radius));
  EXPECT_EQ(radius, -7.0) << "the output is untouched without a maximum";
  agent.SetMaximumRadius(2.0);
  agent.SetMaximumRadius(4.0);
  ASSERT_TRUE(agent.HasMaximumRadius(radius));
  EXPECT_EQ(radius, 4.0);
  EXPECT_FALSE(agent.IsPairingFilletFilterEnabled());
  EXPECT_EQ(agent.GetPairingFilletFilterMaxThickness(), 0.0);
  agent.EnablePairingFilletFilter(1.25);
  EXPECT_TRUE(agent.IsPairingFilletFilterEnabled());
  EXPECT_EQ(agent.GetPairingFilletFilterMaxThickness(), 1.25);
}

TEST_F(KyrFilletAgentsTest, Record_RoundTripsTheSettingsAndTheCreatorsRadius) {
  KyrFilletManifoldCreator creator(2.5);
  creator.SetMaximumRadius(7.0);
  creator.EnablePairingFilletFilter(4.0);
  AgentPtr read = KyrTestStreamedBack(&creator);
  ASSERT_NE(read, nullptr);
  auto* copy = dynamic_cast<KyrFilletManifoldCreator*>(read.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetRadius(), 2.5);
  double radius = 0.0;
  ASSERT_TRUE(copy->HasMaximumRadius(radius));
  EXPECT_EQ(radius, 7.0);
  EXPECT_TRUE(copy->IsPairingFilletFilterEnabled());
  EXPECT_EQ(copy->GetPairingFilletFilterMaxThickness(), 4.0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrFilletAgentsTest, Record_WithoutMaximumRadiusWritesNoRadiusButAlwaysTheFilter) {
  KyrFilletRecognizer agent;
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  agent.Stream(out);
  std::vector<uint8_t> bytes = Bytes(out);
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  short version = 0;
  in.ReadShort(version, "iVersion");
  EXPECT_EQ(version, 5);
  short agentVersion = 0, application = 0;
  bool has = true;
  in.ReadShort(agentVersion, "iVersion");
  in.ReadBoolean(has, "HasDeclarativeContext");
  in.ReadBoolean(has, "HasRecognizerContext");
  in.ReadShort(application, "DeclarativeApplication");
  in.ReadBoolean(has, "HasMaximumRadius");
  EXPECT_FALSE(has);
  bool enabled = true;
  double thickness = -1.0;
  in.ReadBoolean(enabled, "PairingFilletFilter_Enabled");
  in.ReadDouble(thickness, "PairingFilletFilter_MaxThickness");
  EXPECT_FALSE(enabled);
  EXPECT_EQ(thickness, 0.0);
  EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size()) << "no \"MaximumRadius\" is written";
}

struct RecordRow {
  const char* name;
  short version;
  bool agentRecord;  // the common agent record follows "iVersion"
  bool radius;       // "HasMaximumRadius" true and "MaximumRadius" 6.0
  bool contextFlag;  // "HasRecognizerContext" false (version 3)
  bool filter;       // "PairingFilletFilter_Enabled" (false) and thickness 4.0
  long nullReports;
  bool expectRadius;
};

void PrintTo(const RecordRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletAgentRecordVersions : public ::testing::TestWithParam<RecordRow> {};

TEST_P(KyrFilletAgentRecordVersions, ReadsTheFieldsOfItsVersion) {
  const RecordRow& row = GetParam();
  KyrOrxnullHooks::Reset();
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(row.version, "iVersion");
  if (row.agentRecord) WriteAgentRecord(out);
  if (row.radius) {
    out.WriteBoolean(true, "HasMaximumRadius");
    out.WriteDouble(6.0, "MaximumRadius");
  }
  if (row.contextFlag) out.WriteBoolean(false, "HasRecognizerContext");
  if (row.filter) {
    out.WriteBoolean(false, "PairingFilletFilter_Enabled");
    out.WriteDouble(4.0, "PairingFilletFilter_MaxThickness");
  }
  out.WriteDouble(1.5, "Radius");
  std::vector<uint8_t> bytes = Bytes(out);
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrFilletManifoldCreator agent;
  agent.EnablePairingFilletFilter(0.75);
  agent.UnStream(in, nullptr, nullptr);
  EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size());
  EXPECT_EQ(agent.GetRadius(), 1.5) << "the creator's radius follows every version";
  double radius = 0.0;
  EXPECT_EQ(agent.HasMaximumRadius(radius), row.expectRadius);
  if (row.expectRadius) {
    EXPECT_EQ(radius, 6.0);
  }
  EXPECT_TRUE(agent.IsPairingFilletFilterEnabled());
  EXPECT_EQ(agent.GetPairingFilletFilterMaxThickness(), 0.75)
      << "a record of a filter that is off leaves the filter as it was";
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, KyrFilletAgentRecordVersions,
    ::testing::Values(
        RecordRow{"Version1_NothingMore", 1, false, false, false, false, 0, false},
        RecordRow{"Version2_MaximumRadius", 2, false, true, false, false, 0, true},
        RecordRow{"Version3_RadiusThenContextFlag", 3, false, true, true, false, 0, true},
        RecordRow{"Version4_AgentRecordThenRadius", 4, true, true, false, false, 0, true},
        RecordRow{"Version5_AllFields", 5, true, true, false, true, 0, true},
        RecordRow{"Version6_ReportedAndReadAsFive", 6, true, true, false, true, 1, true},
        RecordRow{"Version0_ReportedAndReadsNothing", 0, false, false, false, false, 1, false}),
    [](const ::testing::TestParamInfo<RecordRow>& info) { return info.param.name; });

TEST_F(KyrFilletAgentsTest, Record_VersionThreeCarriesARecognizerContext) {
  KyrRecognizerParams params(configuration_, &factory_);
  params.GetBounds().Set(KyrRecognitionBounds::kFilletRadiusMax, 8.0);
  KyrRecognizerContext context(configuration_, params);
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(3, "iVersion");
  out.WriteBoolean(false, "HasMaximumRadius");
  out.WriteBoolean(true, "HasRecognizerContext");
  context.Write(out);
  std::vector<uint8_t> bytes = Bytes(out);
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrFilletRecognizer agent;
  agent.UnStream(in, &factory_, nullptr);
  EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size());
  ASSERT_NE(agent.GetRecognizerContext(), nullptr);
  KyrRecognizerParams read(configuration_, &factory_);
  agent.GetRecognizerContext()->GetParms(read);
  double maximum = 0.0;
  ASSERT_TRUE(read.GetBounds().Get(KyrRecognitionBounds::kFilletRadiusMax, maximum));
  EXPECT_EQ(maximum, 8.0);
}

TEST_F(KyrFilletAgentsTest, Dump_MaximumRadiusAndFilter) {
  KyrFilletRecognizer plain;
  KyrOrxOutput first;
  plain.Dump(first);
  EXPECT_EQ(first.GetText().find("MaximumRadius"), std::string::npos);
  EXPECT_NE(first.GetText().find("     - PairingFilletFilter: FALSE\n"), std::string::npos);
  EXPECT_EQ(first.GetText().find("MaxThickness"), std::string::npos);

  KyrFilletRecognizer set;
  set.SetMaximumRadius(3.0);
  set.EnablePairingFilletFilter(1.5);
  KyrOrxOutput second;
  set.Dump(second);
  EXPECT_NE(second.GetText().find("     - MaximumRadius: 3\n"), std::string::npos);
  EXPECT_NE(second.GetText().find("     - PairingFilletFilter: TRUE    MaxThickness : 1.5\n"),
            std::string::npos);
}

// ---- the variable-fillet permission ----

struct VariableRow {
  const char* name;
  int application;
  bool atLevel;  // the level of variable recognition of other applications, or just below
  bool authorized;
};

void PrintTo(const VariableRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletVariablePermission : public KyrFilletAgentsTest,
                                    public ::testing::WithParamInterface<VariableRow> {};

TEST_P(KyrFilletVariablePermission, FollowsTheApplicationAndTheLevel) {
  const VariableRow& row = GetParam();
  auto* configuration = new KyrSoftwareConfiguration(
      KyrOrxVersionLevel_BRepToDRep_VariableRecognition_CNS - (row.atLevel ? 0 : 1));
  auto* agent = new FilletRecognizerPeer;
  KyrCellManifoldsManagerImpl* impl = ManageCube(agent, configuration);
  impl->SetDeclarativeApplication(row.application);
  EXPECT_EQ(agent->IsVariableFilletAuthorized(), row.authorized);
  manager_.reset();
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(Applications, KyrFilletVariablePermission,
                         ::testing::Values(VariableRow{"Zero_BelowTheLevel", 0, false, false},
                                           VariableRow{"Zero_AtTheLevel", 0, true, true},
                                           VariableRow{"Five_BelowTheLevel", 5, false, true},
                                           VariableRow{"Six_AtTheLevel", 6, true, true},
                                           VariableRow{"Eleven_BelowTheLevel", 11, false, true},
                                           VariableRow{"Sixteen_AtTheLevel", 16, true, true},
                                           VariableRow{"One_AtTheLevel", 1, true, false},
                                           VariableRow{"Seventeen_AtTheLevel", 17, true, false},
                                           VariableRow{"MinusOne_AtTheLevel", -1, true, false}),
                         [](const ::testing::TestParamInfo<VariableRow>& info) {
                           return info.param.name;
                         });

TEST_F(KyrFilletAgentsTest, VariablePermission_WithoutManagerIsReportedAndRefused) {
  FilletRecognizerPeer agent;
  EXPECT_FALSE(agent.IsVariableFilletAuthorized());
  EXPECT_GT(KyrOrxnullHooks::Count(), 0);
}

// ---- shared fillets, admissible cells and sorting ----

TEST_F(KyrFilletAgentsTest, SharedManifolds_KeepOnlyBoneAndJointFilletsOnce) {
  KyrFilletRecognizer alone;
  KyrListPtrKyrDeclarativeManifold manifolds;
  EXPECT_THROW(alone.GetAllSharedDeclarativeManifolds(manifolds), KyrError);

  auto* agent = new KyrFilletRecognizer;
  ManageCube(agent);
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrJointFillet* joint = live_->CreateJointFillet();
  KyrDeclarativeManifold* chamfer = live_->CreateBoneChamfer();
  ASSERT_NE(bone, nullptr);
  ASSERT_NE(joint, nullptr);
  ASSERT_NE(chamfer, nullptr);
  agent->AppendShareDeclarativeManifold(chamfer);
  agent->AppendShareDeclarativeManifold(bone);
  agent->AppendShareDeclarativeManifold(joint);
  agent->GetAllSharedDeclarativeManifolds(manifolds);
  ASSERT_EQ(manifolds.Size(), 2);
  EXPECT_EQ(manifolds[1], static_cast<KyrDeclarativeManifold*>(bone));
  EXPECT_EQ(manifolds[2], static_cast<KyrDeclarativeManifold*>(joint));
}

TEST_F(KyrFilletAgentsTest, AdmissibleCells_FacesStayCellsBoundingSeveralCellsBecomeNull) {
  auto* agent = new KyrFilletRecognizer;
  ManageCube(agent);
  KyrListPtrKyrFace first;
  first.Append(Face(0));
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetEdgesFromOuterLoop(first, edges);
  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetVerticesFromFaces(first, vertices);
  KyrListPtrKyrCell created;
  created.Append(Face(0));
  created.Append(edges[1]);
  created.Append(vertices[1]);
  created.Append(Face(1));
  KyrCellFollower* follower =
      new kyr_test::CreatedCellsFollower(configuration_, &factory_, brep_.BodyItf(), created);
  agent->SetCellFollower(follower);
  KyrListPtrKyrCell cells;
  EXPECT_TRUE(agent->GetAdmissibleCells(cells));
  ASSERT_EQ(cells.Size(), 4) << "the nulls stay in the list";
  EXPECT_EQ(cells[1], static_cast<KyrCell*>(Face(0)));
  EXPECT_EQ(cells[2], nullptr) << "an edge of the closed cube bounds two faces";
  EXPECT_EQ(cells[3], nullptr);
  EXPECT_EQ(cells[4], static_cast<KyrCell*>(Face(1)));
}

TEST_F(KyrFilletAgentsTest, AdmissibleCells_EmptyWithoutCellFollower) {
  KyrFilletRecognizer agent;
  KyrListPtrKyrCell cells;
  cells.Append(nullptr);
  EXPECT_TRUE(agent.GetAdmissibleCells(cells));
  EXPECT_EQ(cells.Size(), 0);
}

TEST_F(KyrFilletAgentsTest, Sorting_PlanarFacesGiveNoPieceAndStayInTheList) {
  KyrFilletRecognizer alone;
  KyrListPtrKyrFace faces;
  KyrListPtrKyrDRepSeed seeds;
  EXPECT_EQ(alone.SortFacesImplementation(faces, seeds), kFailure);

  auto* agent = new KyrFilletRecognizer;
  ManageCube(agent);
  agent->SetMaximumRadius(1.0);
  for (int i = 0; i < 6; ++i) faces.Append(Face(i));
  EXPECT_EQ(agent->SortFacesImplementation(faces, seeds), 0);
  EXPECT_EQ(seeds.Size(), 0);
  EXPECT_EQ(faces.Size(), 6);
}

// ---- answers read from the pieces ----

struct SignatureRow {
  const char* name;
  std::vector<int> signatures;
  std::vector<double> radii;
  std::vector<int> types;
  int level;  // the level of rounded values: 0 below it, 1 at it
  double radius;
  int type;
};

void PrintTo(const SignatureRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletSignatureRule : public KyrFilletAgentsTest,
                               public ::testing::WithParamInterface<SignatureRow> {};

TEST_P(KyrFilletSignatureRule, RadiusAndTypeOfTheBone) {
  const SignatureRow& row = GetParam();
  auto* configuration = new KyrSoftwareConfiguration(KyrOrxVersionLevel_AdvancedRecog_RoundValues2 -
                                                     (row.level == 1 ? 0 : 1));
  auto* agent = new FilletRecognizerPeer;
  ManageCube(agent, configuration);
  KyrListPtrKyrCellManifold bone;
  for (size_t i = 0; i < row.signatures.size(); ++i) {
    Piece(*agent, static_cast<int>(i), row.radii[i], row.signatures[i], row.types[i]);
    bone.Append(ManifoldOf(static_cast<int>(i)));
  }
  KyrListPtrKyrCellManifold supports[2];
  KyrListPtrListPOfKyrCellManifold joints;
  double radius = -1.0;
  int type = 0;
  KyrBoneFillet* made = agent->GetRadiusAndType(bone, supports, live_, joints, radius, type);
  EXPECT_NE(made, nullptr);
  EXPECT_DOUBLE_EQ(radius, row.radius);
  EXPECT_EQ(type, row.type);
  manager_.reset();
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, KyrFilletSignatureRule,
    ::testing::Values(
        SignatureRow{"HigherIgnoresLowerThenZeroBecomesTheReference",
                     {2, 1, 0},
                     {4, 5, 6},
                     {6, 7, 8},
                     1,
                     6.0,
                     8},
        SignatureRow{
            "EachPieceInTurnBecomesTheReference", {2, 0, 1}, {4, 5, 7}, {6, 6, 9}, 1, 7.0, 9},
        SignatureRow{"EqualPiecesAverageAtTheLevel", {1, 1}, {4, 6}, {6, 6}, 1, 5.0, 6},
        SignatureRow{"EqualPiecesKeepTheSmallestBelowTheLevel", {1, 1}, {6, 4}, {6, 6}, 0, 4.0, 6}),
    [](const ::testing::TestParamInfo<SignatureRow>& info) { return info.param.name; });

TEST_F(KyrFilletAgentsTest, PieceAnswers_NoPieceNoBoneAndTriTangencyOfTheLastReference) {
  auto* agent = new FilletRecognizerPeer;
  ManageCube(agent);
  KyrListPtrKyrCellManifold bone;
  bone.Append(ManifoldOf(0));
  bone.Append(ManifoldOf(1));
  KyrListPtrKyrCellManifold supports[2];
  KyrListPtrListPOfKyrCellManifold joints;
  double radius = -1.0;
  int type = -3;
  EXPECT_EQ(agent->GetRadiusAndType(bone, supports, live_, joints, radius, type), nullptr);
  EXPECT_EQ(radius, 0.0);
  EXPECT_FALSE(agent->IsTriTangent(bone));

  Piece(*agent, 0, 2.0, 1, 6, true);
  EXPECT_TRUE(agent->IsTriTangent(bone));
  Piece(*agent, 1, 2.0, 3, 6, false);
  EXPECT_FALSE(agent->IsTriTangent(bone)) << "the second piece became the reference";
}

TEST_F(KyrFilletAgentsTest, CreatorAnswers_ItsRadiusWhateverThePieces) {
  auto* creator = new FilletCreatorPeer(2.75);
  ManageCube(creator);
  KyrListPtrKyrCellManifold bone, supports[2];
  bone.Append(ManifoldOf(0));
  KyrListPtrListPOfKyrCellManifold joints;
  double radius = 0.0;
  int type = 42;
  EXPECT_NE(creator->GetRadiusAndType(bone, supports, live_, joints, radius, type), nullptr);
  EXPECT_EQ(radius, 2.75);
  EXPECT_EQ(type, 42) << "the type is not written";
}

struct JointRow {
  const char* name;
  std::vector<bool> boneContexts;  // true: the context is a bone fillet (without parent)
  std::vector<int> sides;
};

void PrintTo(const JointRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletCreatorJointSides : public KyrFilletAgentsTest,
                                   public ::testing::WithParamInterface<JointRow> {};

TEST_P(KyrFilletCreatorJointSides, WithoutParentJoint) {
  const JointRow& row = GetParam();
  auto* creator = new FilletCreatorPeer(1.0);
  ManageCube(creator);
  KyrListPtrKyrCellManifold joint, contexts;
  joint.Append(ManifoldOf(5));
  for (size_t i = 0; i < row.boneContexts.size(); ++i) {
    KyrCellManifold* context = ManifoldOf(static_cast<int>(i));
    contexts.Append(context);
    if (!row.boneContexts[i]) continue;
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold cells, none[2];
    cells.Append(context);
    bone->Init(cells, none, 1.0);
  }
  KyrRawCollint sides;
  sides.Append(9);
  KyrListPtrKyrCellManifold noManifold;
  KyrListPtrKyrDRepSeed noSeed;
  KyrGMLiveRibbonSorter sorter(configuration_, &factory_, brep_.BodyItf(), nullptr, noManifold,
                               noSeed, live_);
  creator->RecognizeJointAndDefineType(live_, sorter, 1, joint, contexts, sides);
  ASSERT_EQ(sides.Size(), static_cast<int>(row.sides.size()));
  for (int i = 1; i <= sides.Size(); ++i) EXPECT_EQ(sides[i], row.sides[i - 1]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, KyrFilletCreatorJointSides,
    ::testing::Values(JointRow{"NoContext", {}, {}},
                      JointRow{"TwoNewBonesShareOneSide", {true, true}, {1, 1}},
                      JointRow{"TwoNonFilletContexts", {false, false}, {1, 1}},
                      JointRow{"NewBoneThenNonFillet", {true, false}, {2, 3}}),
    [](const ::testing::TestParamInfo<JointRow>& info) { return info.param.name; });

// A creator of radius 0 (the one the manager makes by identifier) gives its bones radius 0, in
// both forms; the persistent-body form reads the live body of the persistent body's body and
// answers nothing without live infrastructure.
TEST_F(KyrFilletAgentsTest, CreatorOfRadiusZero_ItsBonesGetRadiusZeroInBothForms) {
  auto* creator = new FilletCreatorPeer();
  ManageCube(creator);
  KyrListPtrKyrCellManifold bone, supports[2];
  bone.Append(ManifoldOf(0));
  KyrListPtrListPOfKyrCellManifold joints;
  double radius = 9.0;
  int type = 42;
  EXPECT_NE(creator->GetRadiusAndType(bone, supports, live_, joints, radius, type), nullptr);
  EXPECT_EQ(radius, 0.0);
  KyrPersistentCellInfra infra(factory_, configuration_, nullptr);
  KyrPersistentBody* body = infra.CreatePersistentBodyWithNoInfo(brep_.BodyItf(), 1);
  ASSERT_NE(body, nullptr);
  radius = 9.0;
  EXPECT_EQ(creator->GetRadiusAndType(bone, supports, body, joints, radius, type), nullptr)
      << "no live infrastructure";
  EXPECT_EQ(radius, 9.0);
  manager_->SetLiveInfra(&infra);
  KyrBoneFillet* made = creator->GetRadiusAndType(bone, supports, body, joints, radius, type);
  EXPECT_NE(made, nullptr);
  EXPECT_EQ(radius, 0.0);
  EXPECT_EQ(type, 42) << "the type is not written";
  EXPECT_THROW(creator->GetRadiusAndType(bone, supports, static_cast<KyrPersistentBody*>(nullptr),
                                         joints, radius, type),
               KyrError)
      << "a persistent body without body";
  manager_->SetLiveInfra(nullptr);
}

// The sides of a new joint whose cell manifold comes from a joint fillet: the old joint's sides
// stay for the bones that come from bones, and a new bone gets the side after the largest; a new
// joint without parent joint gives a bone that comes from a bone side 1 and a new bone side 2.
struct InheritedRow {
  const char* name;
  std::vector<int> oldSides;  // the sides of the parent joint; none: no parent joint
  std::vector<bool> fromBones;  // per bone context: whether its bone comes from a bone
  std::vector<int> sides;
};

void PrintTo(const InheritedRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletCreatorInheritedJointSides : public KyrFilletAgentsTest,
                                            public ::testing::WithParamInterface<InheritedRow> {
 protected:
  // A cell manifold of the live body over the vertical cube edge at (x, y).
  KyrCellManifold* OverEdge(double x, double y) {
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(x, y, 0), KyrMathPoint(x, y, 1))->GetInterface()));
    return live_->CreateCellManifold(cells);
  }
  // A bone fillet of the live body on `cells` only.
  KyrBoneFillet* BoneOn(KyrCellManifold* cell) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold own, none[2];
    own.Append(cell);
    bone->Init(own, none, 1.0);
    return bone;
  }
  void Parent(KyrCellManifold* parent, KyrCellManifold* child) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(parent);
    lasts.Append(child);
    journal_.ReportUnspecModify(firsts, lasts);
  }
  KyrOrxJournalList journal_;
};

TEST_P(KyrFilletCreatorInheritedJointSides, FromTheParentJoint) {
  const InheritedRow& row = GetParam();
  auto* creator = new FilletCreatorPeer(1.0);
  ManageCube(creator);
  creator->SetCellManifoldJournal(&journal_);
  // The new joint on face 5, a joint fillet, and its bones on faces 0, 1, ...
  KyrListPtrKyrCellManifold joint, jointContexts, contexts;
  joint.Append(ManifoldOf(5));
  for (size_t i = 0; i < row.fromBones.size(); ++i) {
    KyrCellManifold* context = ManifoldOf(static_cast<int>(i));
    contexts.Append(context);
    jointContexts.Append(context);
    BoneOn(context);
  }
  KyrJointFillet* made = live_->CreateJointFillet();
  KyrRawCollint madeSides;
  for (size_t i = 0; i < row.fromBones.size(); ++i) madeSides.Append(1);
  made->Init(joint, jointContexts, madeSides);
  // The earlier bones on the edges at (1, 0), (0, 1), (1, 1), and the old joint on the edge at
  // (0, 0) whose contexts they are when the row has one.
  const double corners[3][2] = {{1, 0}, {0, 1}, {1, 1}};
  KyrListPtrKyrCellManifold earlier;
  for (size_t i = 0; i < std::max(row.oldSides.size(), row.fromBones.size()); ++i) {
    earlier.Append(OverEdge(corners[i][0], corners[i][1]));
    BoneOn(earlier[static_cast<int>(i) + 1]);
  }
  if (!row.oldSides.empty()) {
    KyrListPtrKyrCellManifold old, oldContexts;
    old.Append(OverEdge(0, 0));
    KyrRawCollint oldSides;
    for (size_t i = 0; i < row.oldSides.size(); ++i) {
      oldContexts.Append(earlier[static_cast<int>(i) + 1]);
      oldSides.Append(row.oldSides[i]);
    }
    KyrJointFillet* replaced = live_->CreateJointFillet();
    replaced->Init(old, oldContexts, oldSides);
    Parent(old[1], joint[1]);
  }
  for (size_t i = 0; i < row.fromBones.size(); ++i)
    if (row.fromBones[i]) Parent(earlier[static_cast<int>(i) + 1], contexts[static_cast<int>(i) + 1]);
  KyrRawCollint sides;
  sides.Append(9);
  KyrListPtrKyrCellManifold noManifold;
  KyrListPtrKyrDRepSeed noSeed;
  KyrGMLiveRibbonSorter sorter(configuration_, &factory_, brep_.BodyItf(), nullptr, noManifold,
                               noSeed, live_);
  creator->RecognizeJointAndDefineType(live_, sorter, 1, joint, contexts, sides);
  std::vector<int> got;
  for (int i = 1; i <= sides.Size(); ++i) got.push_back(sides[i]);
  EXPECT_EQ(got, row.sides);
  creator->SetCellManifoldJournal(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, KyrFilletCreatorInheritedJointSides,
    ::testing::Values(
        InheritedRow{"ThirdBoneNewAfterParentSidesOneTwo", {1, 2}, {true, true, false}, {1, 2, 3}},
        InheritedRow{"NoParentJointBonesFromBones", {}, {true, true}, {1, 1}},
        InheritedRow{"NoParentJointOneBoneFromABoneOneNew", {}, {true, false}, {1, 2}}),
    [](const ::testing::TestParamInfo<InheritedRow>& info) { return info.param.name; });

// The recognizer types joints through the sorter at recent levels; below, joint faces that are
// no fillet type no context, and every context gets side 1.
TEST_F(KyrFilletAgentsTest, RecognizerJointSides_SorterAtRecentLevelsFaceAnalysisBelow) {
  auto* below =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_FilletRecog_JointTypingInRibbonSorter - 1);
  auto* agent = new FilletRecognizerPeer;
  ManageCube(agent, below);
  KyrListPtrKyrCellManifold joint, contexts, noManifold;
  joint.Append(ManifoldOf(0));
  contexts.Append(ManifoldOf(2));
  contexts.Append(ManifoldOf(3));
  contexts.Append(ManifoldOf(4));
  KyrListPtrKyrDRepSeed noSeed;
  KyrRawCollint sides;
  {
    KyrGMLiveRibbonSorter sorter(below, &factory_, brep_.BodyItf(), nullptr, noManifold, noSeed,
                                 live_);
    agent->RecognizeJointAndDefineType(live_, sorter, 1, joint, contexts, sides);
  }
  ASSERT_EQ(sides.Size(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(sides[i], 1) << i;
  KyrListPtrKyrCellManifold none;
  {
    KyrGMLiveRibbonSorter sorter(below, &factory_, brep_.BodyItf(), nullptr, noManifold, noSeed,
                                 live_);
    agent->RecognizeJointAndDefineType(live_, sorter, 1, joint, none, sides);
  }
  EXPECT_EQ(sides.Size(), 0) << "no context, no side";
  manager_.reset();
  below->Release();

  auto* recent = new FilletRecognizerPeer;
  ManageCube(recent);
  KyrGMLiveRibbonSorter sorter(configuration_, &factory_, brep_.BodyItf(), nullptr, noManifold,
                               noSeed, live_);
  ForgetOwedMembersMet();
  recent->RecognizeJointAndDefineType(live_, sorter, 1, joint, contexts, sides);
  EXPECT_TRUE(NoOwedMemberMet()) << "the sorter types the joint at recent levels";
}

// ---- the snapping hooks ----

TEST_F(KyrFilletAgentsTest, SnappedOnJoint_AJointWithoutParentTakesTheNewBoneOnSideOne) {
  auto* agent = new FilletRecognizerPeer;
  ManageCube(agent);
  // Faces 0 and 2 of the cube are adjacent (MakeUnitCube order); the joint is on face 0.
  KyrListPtrKyrCellManifold connected, one;
  one.Append(ManifoldOf(2));
  live_->GetConnectedCellManifolds(one, connected, true, configuration_);
  ASSERT_NE(connected.Locate(ManifoldOf(0)), 0);

  KyrJointFillet* joint = live_->CreateJointFillet();
  KyrListPtrKyrCellManifold cells, contexts;
  cells.Append(ManifoldOf(0));
  contexts.Append(ManifoldOf(4));
  contexts.Append(ManifoldOf(3));
  KyrRawCollint sides;
  sides.Append(1);
  sides.Append(0);
  joint->Init(cells, contexts, sides);

  agent->UpdateContextWhenSnappedOnExistingJoint(live_, one);
  KyrListPtrKyrCellManifold after;
  KyrRawCollint afterSides;
  joint->GetContextManifolds(after, &afterSides);
  ASSERT_EQ(after.Size(), 2);
  EXPECT_EQ(after[1], ManifoldOf(4));
  EXPECT_EQ(after[2], ManifoldOf(2));
  EXPECT_EQ(afterSides[1], 1);
  EXPECT_EQ(afterSides[2], 1) << "every context gets side 1; the support is not kept";

  agent->UpdateContextWhenSnappedOnExistingJoint(live_, one);
  KyrListPtrKyrCellManifold again;
  joint->GetContextManifolds(again, nullptr);
  EXPECT_EQ(again.Size(), 2) << "a bone the joint knows is not added twice";

  KyrListPtrKyrCellManifold empty;
  agent->UpdateContextWhenSnappedOnExistingJoint(nullptr, one);
  agent->UpdateContextWhenSnappedOnExistingJoint(live_, empty);
}

TEST_F(KyrFilletAgentsTest, SnappedOnBone_NothingForARecognizer) {
  auto* agent = new FilletRecognizerPeer;
  ManageCube(agent);
  KyrBoneFillet* existing = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold existingCells, none[2];
  existingCells.Append(ManifoldOf(0));
  existing->Init(existingCells, none, 2.0);
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold supports, manifolds;
  manifolds.Append(ManifoldOf(1));
  double radius = 2.0;
  agent->UpdateRepWhenSnappedOnExistingBone(live_, bone, supports, manifolds, radius);
  EXPECT_EQ(manifolds.Size(), 1);
}

// ---- end cells of H-vertices ----

class KyrFilletEndCellsTest : public KyrFilletAgentsTest {
 protected:
  void SetUp() override {
    KyrFilletAgentsTest::SetUp();
    agent_ = new FilletRecognizerPeer;
    ManageCube(agent_);
    KyrListPtrKyrFace faces;
    faces.Append(Face(0));
    KyrGMTessformUtilities::GetEdgesFromOuterLoop(faces, edges_);
    KyrGMTessformUtilities::GetVerticesFromFaces(faces, vertices_);
    ASSERT_GE(edges_.Size(), 2);
    ASSERT_GE(vertices_.Size(), 2);
  }
  KyrHVertex* NewHVertex() { return live_->CreateRatioHVertex(); }
  KyrListPtrKyrEdge Edges(std::initializer_list<int> positions) const {
    KyrListPtrKyrEdge out;
    for (int p : positions) out.Append(edges_[p]);
    return out;
  }
  // The ends of `hvertex` read back (edge lists freed).
  void Read(KyrHVertex* hvertex, std::vector<KyrListPtrKyrEdge>& edges,
            std::vector<KyrVertex*>& vertices) {
    KyrListPtrListPOfKyrEdge lists;
    KyrListPtrKyrVertex ends;
    agent_->GetEndCellListFromHVertex(hvertex, lists, ends);
    ASSERT_EQ(lists.Size(), ends.Size());
    for (int i = 1; i <= lists.Size(); ++i) {
      edges.push_back(*lists[i]);
      vertices.push_back(ends[i]);
      delete lists[i];
    }
  }

  FilletRecognizerPeer* agent_ = nullptr;
  KyrListPtrKyrEdge edges_;
  KyrListPtrKyrVertex vertices_;
};

TEST_F(KyrFilletEndCellsTest, UsableEndsReadBackInOrderAndMixedOrEmptyEndsDoNot) {
  KyrHVertex* hvertex = NewHVertex();
  agent_->AddEndCellToHVertex(hvertex, Edges({1, 2}), nullptr);
  agent_->AddEndCellToHVertex(hvertex, Edges({1}), vertices_[1]);  // both: not usable
  agent_->AddEndCellToHVertex(hvertex, Edges({}), nullptr);        // neither: not usable
  agent_->AddEndCellToHVertex(hvertex, Edges({}), vertices_[2]);
  std::vector<KyrListPtrKyrEdge> edges;
  std::vector<KyrVertex*> vertices;
  Read(hvertex, edges, vertices);
  ASSERT_EQ(edges.size(), 2u);
  ASSERT_EQ(edges[0].Size(), 2);
  EXPECT_EQ(edges[0][1], edges_[1]);
  EXPECT_EQ(edges[0][2], edges_[2]);
  EXPECT_EQ(vertices[0], nullptr);
  EXPECT_EQ(edges[1].Size(), 0);
  EXPECT_EQ(vertices[1], vertices_[2]);
  // One attribute and one registry entry for the four ends.
  ASSERT_EQ(agent_->_HVertexAttributeKeys.Size(), 1);
  EXPECT_EQ(agent_->_HVertexAttributeKeys[1], agent_->_EndCellAttributeKey);
  EXPECT_EQ(agent_->_HVertexAttributeHolders[1]->Size(), 1);
  EXPECT_NE(KyrOrxGetRawAttribute(hvertex->GetImplementation(), agent_->_EndCellAttributeKey),
            nullptr);
  agent_->CleanEndCellListFromHVertex(hvertex);
}

TEST_F(KyrFilletEndCellsTest, ListFormSkipsNullEdgeListsAndRefusesUnequalLists) {
  KyrHVertex* hvertex = NewHVertex();
  KyrListPtrKyrEdge first = Edges({1});
  KyrListPtrListPOfKyrEdge lists;
  KyrListPtrKyrVertex ends;
  lists.Append(&first);
  lists.Append(nullptr);
  ends.Append(nullptr);
  agent_->AddEndCellListToHVertex(hvertex, lists, ends);
  EXPECT_EQ(agent_->_HVertexAttributeKeys.Size(), 0) << "lists of different lengths";
  ends.Append(vertices_[1]);
  agent_->AddEndCellListToHVertex(hvertex, lists, ends);
  std::vector<KyrListPtrKyrEdge> edges;
  std::vector<KyrVertex*> vertices;
  Read(hvertex, edges, vertices);
  ASSERT_EQ(edges.size(), 1u) << "the position with a null edge list is skipped";
  EXPECT_EQ(edges[0][1], edges_[1]);
  agent_->AddEndCellListToHVertex(nullptr, lists, ends);
  agent_->CleanEndCellListFromHVertex(hvertex);
}

TEST_F(KyrFilletEndCellsTest, CleaningRemovesTheEndsAndTheRegistryEntries) {
  KyrHVertex* plain = NewHVertex();
  KyrHVertex* first = NewHVertex();
  KyrHVertex* second = NewHVertex();
  agent_->CleanEndCellListFromHVertex(plain);  // no end cells: nothing changes
  EXPECT_EQ(agent_->_HVertexAttributeKeys.Size(), 0);
  agent_->AddEndCellToHVertex(first, Edges({1}), nullptr);
  agent_->AddEndCellToHVertex(second, Edges({}), vertices_[1]);
  ASSERT_EQ(agent_->_HVertexAttributeHolders.Size(), 1);
  EXPECT_EQ(agent_->_HVertexAttributeHolders[1]->Size(), 2);

  KyrListPtrKyrHVertex both;
  both.Append(first);
  both.Append(nullptr);
  agent_->CleanEndCellListFromHVertex(both);
  std::vector<KyrListPtrKyrEdge> edges;
  std::vector<KyrVertex*> vertices;
  Read(first, edges, vertices);
  EXPECT_TRUE(edges.empty());
  EXPECT_EQ(KyrOrxGetRawAttribute(first->GetImplementation(), agent_->_EndCellAttributeKey),
            nullptr);
  ASSERT_EQ(agent_->_HVertexAttributeHolders.Size(), 1);
  ASSERT_EQ(agent_->_HVertexAttributeHolders[1]->Size(), 1);
  EXPECT_EQ((*agent_->_HVertexAttributeHolders[1])[1], second);
  agent_->CleanEndCellListFromHVertex(second);
  EXPECT_EQ(agent_->_HVertexAttributeKeys.Size(), 0);
  EXPECT_EQ(agent_->_HVertexAttributeHolders.Size(), 0);
}

TEST_F(KyrFilletEndCellsTest, CleaningEveryKeyDeletesEveryRegisteredAttribute) {
  KyrHVertex* hvertex = NewHVertex();
  const int otherKey = KyrGiveUniqueAttributeKey();
  KyrListPtrListPOfKyrCell other;
  agent_->AssignHVertexToCellListOfListAttribute(otherKey, hvertex, &other);
  agent_->AssignHVertexToCellListOfListAttribute(otherKey, hvertex, &other);
  agent_->AddEndCellToHVertex(hvertex, Edges({1}), nullptr);
  KyrListPtrListPOfKyrCell* ends = nullptr;
  const unsigned char* bytes =
      KyrOrxGetRawAttribute(hvertex->GetImplementation(), agent_->_EndCellAttributeKey);
  ASSERT_NE(bytes, nullptr);
  std::memcpy(&ends, bytes, sizeof(ends));
  ASSERT_EQ(agent_->_HVertexAttributeKeys.Size(), 2);
  EXPECT_EQ(agent_->_HVertexAttributeHolders[1]->Size(), 2) << "registered twice";
  agent_->CleanHVertexAttributes(0, nullptr);
  EXPECT_EQ(agent_->_HVertexAttributeKeys.Size(), 0);
  EXPECT_EQ(KyrOrxGetRawAttribute(hvertex->GetImplementation(), otherKey), nullptr);
  EXPECT_EQ(KyrOrxGetRawAttribute(hvertex->GetImplementation(), agent_->_EndCellAttributeKey),
            nullptr);
  // Only the attribute went: the ends it pointed to are the caller's to free.
  for (KyrListPtrKyrCell* end : *ends) delete end;
  delete ends;
}

// ---- the H-geometry cache ----

TEST_F(KyrFilletAgentsTest, Cache_RankRemovalShiftsTheFourStructures) {
  auto* agent = new FilletRecognizerPeer;
  ManageCube(agent);
  std::vector<KyrHVertex*> hvertices;
  agent->_NbHGeometryRadiusLists = 3;
  agent->_HGeometryRadiusLists = new KyrRawColldouble[3];
  agent->_HGeometryDLists = new KyrRawColldouble[3];
  for (int rank = 1; rank <= 3; ++rank) {
    KyrGMLiveFilletRibbonPiece* piece = Piece(*agent, rank - 1, rank, 1);
    agent->_HGeometryPieces.Append(piece);
    auto* list = new KyrListPtrKyrHVertex;
    KyrHVertex* hvertex = live_->CreateRatioHVertex();
    hvertices.push_back(hvertex);
    list->Append(hvertex);
    agent->_HGeometryHVertexLists.Append(list);
    agent->_HGeometryRadiusLists[rank - 1].Append(10.0 * rank);
    agent->_HGeometryDLists[rank - 1].Append(-1.0 * rank);
  }
  KyrListPtrKyrEdge edges;
  agent->AddEndCellToHVertex(hvertices[1], edges, nullptr);
  agent->CleanHVerticesAtIndex(2);
  EXPECT_EQ(agent->GetNbCachedHGeometryRanks(), 2);
  EXPECT_EQ(agent->_NbHGeometryRadiusLists, 2);
  ASSERT_EQ(agent->_HGeometryHVertexLists.Size(), 2);
  EXPECT_EQ((*agent->GetCachedHVertices(1))[1], hvertices[0]);
  EXPECT_EQ((*agent->GetCachedHVertices(2))[1], hvertices[2]);
  EXPECT_EQ(agent->_HGeometryRadiusLists[1][1], 30.0);
  EXPECT_EQ(agent->_HGeometryDLists[1][1], -3.0);
  EXPECT_EQ(agent->_HVertexAttributeKeys.Size(), 0) << "the end cells of rank 2 are cleaned";
  EXPECT_EQ(agent->GetCachedHVertices(3), nullptr);

  EXPECT_EQ(agent->CleanCachedHGeometry(), 0);
  EXPECT_EQ(agent->GetNbCachedHGeometryRanks(), 2) << "the ranks stay";
  EXPECT_EQ(agent->GetCachedHVertices(1)->Size(), 0);
  EXPECT_EQ(agent->GetCachedHVertices(2)->Size(), 0);
  EXPECT_EQ(agent->_HGeometryRadiusLists[0].Size(), 1) << "the value lists stay";
}

// ---- the H-geometry phase and the queries of the cache ----

TEST_F(KyrFilletAgentsTest, ReferenceEnd_TheEndWhoseCoordinatesSumLowerAndTwoOnTies) {
  auto* agent = new FilletRecognizerPeer;
  ManageCube(agent);
  KyrListPtrKyrFace faces;
  faces.Append(Face(0));
  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetVerticesFromFaces(faces, vertices);
  ASSERT_GE(vertices.Size(), 2);
  auto sum = [](KyrVertex* vertex) {
    const KyrMathPoint p = vertex->GetPoint()->GetMathPoint();
    return p.GetX() + p.GetY() + p.GetZ();
  };
  KyrVertex* low = vertices[1];
  KyrVertex* high = vertices[2];
  if (sum(low) > sum(high)) std::swap(low, high);
  ASSERT_LT(sum(low), sum(high));
  KyrListPtrKyrEdge none;
  int reference = 0;
  EXPECT_EQ(agent->GetBoneReferenceEnd(none, none, low, high, reference), 0);
  EXPECT_EQ(reference, 1);
  EXPECT_EQ(agent->GetBoneReferenceEnd(none, none, high, low, reference), 0);
  EXPECT_EQ(reference, 2);
  EXPECT_EQ(agent->GetBoneReferenceEnd(none, none, low, low, reference), 0);
  EXPECT_EQ(reference, 2) << "a tie answers the second end";
  // An end of edges stands at the first vertex of its first edge.
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetEdgesFromOuterLoop(faces, edges);
  ASSERT_GT(edges.Size(), 0);
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edges[1]->GetVertices(&start, &end);
  KyrListPtrKyrEdge first;
  first.Append(edges[1]);
  EXPECT_EQ(agent->GetBoneReferenceEnd(first, none, nullptr, start, reference), 0);
  EXPECT_EQ(reference, 2);
}

struct IsoparRow {
  const char* name;
  int level;  // 0 below the level of the new H-geometry, 1 at it (faces without piece are
              // allowed from an older level)
  std::vector<int> pieces;  // per face: 0 none, 1 constant along u, 2 variable along u,
                            // 3 constant along v, 4 without radius sample
  long result;
  std::vector<int> isopars;
};

void PrintTo(const IsoparRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletTrackIsopars : public KyrFilletAgentsTest,
                              public ::testing::WithParamInterface<IsoparRow> {};

TEST_P(KyrFilletTrackIsopars, OneValuePerFace) {
  const IsoparRow& row = GetParam();
  const int levels[] = {KyrOrxVersionLevel_FilletRecog_NewHGeometryCreation - 1,
                        KyrOrxVersionLevel_FilletRecog_NewHGeometryCreation};
  ASSERT_LE(KyrOrxVersionLevel_FilletRecog_HGeomForNonFilletInVarFillet,
            KyrOrxVersionLevel_FilletRecog_NewHGeometryCreation);
  auto* configuration = new KyrSoftwareConfiguration(levels[row.level]);
  auto* agent = new FilletRecognizerPeer;
  ManageCube(agent, configuration);
  KyrListPtrKyrFace faces;
  for (size_t i = 0; i < row.pieces.size(); ++i) {
    faces.Append(Face(static_cast<int>(i)));
    const int kind = row.pieces[i];
    if (kind == 0) continue;
    if (kind == 4) {  // a piece without radius sample
      KyrListPtrKyrFace rep, none;
      rep.Append(Face(static_cast<int>(i)));
      KyrGMLiveFilletRadiusData empty(KyrIsoParameterU);
      agent->GetDRepSeedsContainer().AddRecogPrimitive(
          new KyrGMLiveFilletRibbonPiece(rep, none, none, empty, nullptr));
      continue;
    }
    KyrGMLiveFilletRibbonPiece* piece = Piece(*agent, static_cast<int>(i), 1.0, 1, 6, false,
                                              kind == 3 ? KyrIsoParameterV : KyrIsoParameterU);
    if (kind == 2) piece->FlagAsVariable();
  }
  KyrRawCollint isopars;
  EXPECT_EQ(agent->GetTracksIsopars(faces, isopars), row.result);
  if (row.result == 0) {
    ASSERT_EQ(isopars.Size(), static_cast<int>(row.isopars.size()));
    for (int i = 1; i <= isopars.Size(); ++i) EXPECT_EQ(isopars[i], row.isopars[i - 1]) << i;
  }
  manager_.reset();
  configuration->Release();
  KyrOrxnullHooks::Reset();
}

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrFilletTrackIsopars,
    ::testing::Values(IsoparRow{"AlongUGivesTwoAlongVGivesOne", 1, {1, 3}, 0, {2, 1}},
                      IsoparRow{"OlderLevelsAlongUGivesTwoAlongVGivesOne", 0, {2, 3}, 0, {2, 1}},
                      IsoparRow{"OlderLevelsRefuseAFaceWithoutPiece", 0, {2, 0, 2}, kFailure, {}},
                      IsoparRow{"GapBetweenVariablePieces", 1, {2, 0, 2}, 0, {2, 2, 2}},
                      IsoparRow{"GapNextToAConstantPiece", 1, {1, 0, 2}, kFailure, {}},
                      IsoparRow{"GapAtTheEnd", 1, {2, 2, 0}, kFailure, {}},
                      IsoparRow{"OlderLevelsRefuseAPieceWithoutSample", 0, {1, 4}, kFailure, {}},
                      IsoparRow{"APieceWithoutSampleCountsAsKindZero", 1, {1, 4}, 0, {2, 1}}),
    [](const ::testing::TestParamInfo<IsoparRow>& info) { return info.param.name; });

class KyrFilletCacheTest : public KyrFilletAgentsTest {
 protected:
  // Rank k (from 1) on face k - 1, with `count` ratio H-vertices of radius 10k + p.
  void Fill(std::initializer_list<int> counts) {
    agent_->_NbHGeometryRadiusLists = static_cast<int>(counts.size());
    agent_->_HGeometryRadiusLists = new KyrRawColldouble[counts.size()];
    agent_->_HGeometryDLists = new KyrRawColldouble[counts.size()];
    int rank = 0;
    for (int count : counts) {
      ++rank;
      agent_->_HGeometryPieces.Append(Piece(*agent_, rank - 1, 1.0, 1));
      auto* list = new KyrListPtrKyrHVertex;
      for (int p = 1; p <= count; ++p) {
        KyrRatioHVertex* hvertex = live_->CreateRatioHVertex();
        hvertex->SetParameters(hedge_, 0.5, 1, nullptr);
        list->Append(hvertex);
        agent_->_HGeometryRadiusLists[rank - 1].Append(10.0 * rank + p);
        agent_->_HGeometryDLists[rank - 1].Append(0.5);
      }
      agent_->_HGeometryHVertexLists.Append(list);
    }
  }
  void SetUp() override {
    KyrFilletAgentsTest::SetUp();
    agent_ = new FilletRecognizerPeer;
    ManageCube(agent_);
    hedge_ = live_->CreateHEdge();
  }

  // A constant piece of radius 2 on face 0 between its supports 2 and, with `bothSupports`, 3,
  // put in the agent's seeds container. Along v the edges of face 0 on its supports run along
  // the piece.
  KyrGMLiveFilletRibbonPiece* ConstantPieceOnFaceZero(bool bothSupports = true) {
    KyrListPtrKyrFace rep, side0, side1;
    rep.Append(Face(0));
    side0.Append(Face(2));
    if (bothSupports) side1.Append(Face(3));
    KyrGMLiveFilletRadiusData radii(KyrIsoParameterV);
    radii.SetConstantRadius(2.0);
    auto* piece = new KyrGMLiveFilletRibbonPiece(rep, side0, side1, radii, nullptr);
    agent_->GetDRepSeedsContainer().AddRecogPrimitive(piece);
    return piece;
  }
  // Creates the H-vertices of the constant pieces among `seeds`, a step that must meet no owed
  // member; answers the step's result.
  long CreateConstantPieceHVertices(KyrListPtrKyrDRepSeed& seeds) {
    long result = -1;
    EXPECT_EQ(OwedMemberMetBy(
                  [&] { result = agent_->CreateHVerticesForConstantPiecesOnVariableBones(seeds); }),
              "");
    return result;
  }

  // An intersection H-vertex with one context list per face of `faces`: the face's cell
  // manifold.
  KyrIntersectionHVertex* IntersectionHVertexOn(const std::vector<KyrFace*>& faces) {
    KyrIntersectionHVertex* hvertex = live_->CreateIntersectionHVertex();
    std::vector<KyrListPtrKyrCellManifold> lists(faces.size());
    for (size_t i = 0; i < faces.size(); ++i)
      lists[i].Append(live_->GetCellManifoldFromCell(faces[i]));
    EXPECT_EQ(hvertex->SetContexts(static_cast<int>(lists.size()), lists.data()), 0);
    return hvertex;
  }

  FilletRecognizerPeer* agent_ = nullptr;
  KyrHEdge* hedge_ = nullptr;
};

TEST_F(KyrFilletCacheTest, BoneHVerticesOfTheRanksSharingAFace) {
  Fill({2, 1, 1});
  KyrListPtrKyrFace faces;
  faces.Append(Face(0));
  faces.Append(Face(2));
  KyrListPtrKyrHVertex intersections, ratios;
  intersections.Append(nullptr);
  EXPECT_EQ(agent_->GetBoneHVertices(faces, intersections, ratios), 0);
  EXPECT_EQ(intersections.Size(), 0);
  ASSERT_EQ(ratios.Size(), 3);
  EXPECT_EQ(ratios[1], (*agent_->GetCachedHVertices(1))[1]);
  EXPECT_EQ(ratios[3], (*agent_->GetCachedHVertices(3))[1]);
  agent_->_HGeometryPieces[2] = nullptr;
  EXPECT_EQ(agent_->GetBoneHVertices(faces, intersections, ratios), kFailure);
  EXPECT_GT(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrFilletCacheTest, JointRanksLeaveTheCacheAndTheValueArraysShrink) {
  Fill({1, 2, 1});
  KyrListPtrKyrFace bones, joints;
  joints.Append(Face(1));
  EXPECT_EQ(agent_->RemoveCachedJointHGeometry(bones, joints), 0);
  EXPECT_EQ(agent_->GetNbCachedHGeometryRanks(), 2);
  EXPECT_EQ(agent_->_NbHGeometryRadiusLists, 2);
  EXPECT_EQ(agent_->_HGeometryRadiusLists[0][1], 11.0);
  EXPECT_EQ(agent_->_HGeometryRadiusLists[1][1], 31.0);
  KyrListPtrKyrFace rest;
  rest.Append(Face(1));
  KyrListPtrKyrHVertex intersections, ratios;
  EXPECT_EQ(agent_->GetBoneHVertices(rest, intersections, ratios), 0);
  EXPECT_EQ(ratios.Size(), 0);
}

TEST_F(KyrFilletCacheTest, LocalRadii_NothingCachedIsNoFailureAndCachedOnesAreMade) {
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold cells, none[2];
  cells.Append(ManifoldOf(4));
  bone->Init(cells, none, 1.0);
  Fill({1});
  EXPECT_EQ(agent_->CreateLocalRadii(bone), 0) << "no cached piece on the bone's faces";
  KyrBoneFillet* covered = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold own;
  own.Append(ManifoldOf(0));
  covered->Init(own, none, 1.0);
  EXPECT_EQ(agent_->CreateLocalRadii(covered), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(agent_->GetCachedHVertices(1), nullptr) << "the rank's list is taken";
  KyrListPtrOf<KyrManifoldLocalRadius> radii;
  covered->GetLocalRadii(radii);
  ASSERT_EQ(radii.Size(), 1);
  EXPECT_EQ(radii[1]->GetRadius(), 11.0);
  EXPECT_EQ(radii[1]->GetSpecId(), 1u);
  EXPECT_NE(radii[1]->GetAngle(), nullptr);
  EXPECT_EQ(agent_->CreateLocalRadii(nullptr), kFailure);
}

TEST_F(KyrFilletCacheTest, Cleaning_RatioHVerticesCloseToAnIntersectionLeaveTheirRank) {
  Fill({2});
  KyrListPtrKyrHVertex* list = agent_->GetCachedHVertices(1);
  KyrHVertex* near = (*list)[1];
  KyrHVertex* far = (*list)[2];
  near->SetPosition(KyrMathPoint(0.0, 0.0, 0.0));
  far->SetPosition(KyrMathPoint(5.0, 5.0, 5.0));
  KyrHVertex* pin = live_->CreateIntersectionHVertex();
  ASSERT_NE(pin, nullptr);
  pin->SetPosition(KyrMathPoint(0.0, 0.0, 0.5));
  list->Append(pin);
  agent_->_HGeometryRadiusLists[0].Append(99.0);
  agent_->_HGeometryDLists[0].Append(0.0);
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold cells, none[2];
  cells.Append(ManifoldOf(0));
  bone->Init(cells, none, 1.0);

  EXPECT_EQ(agent_->RemoveCachedRatioHVerticesCloseToIntersectionHVertices(bone, 0.5), 0);
  EXPECT_EQ(list->Size(), 3) << "the distance is compared strictly";
  EXPECT_EQ(agent_->RemoveCachedRatioHVerticesCloseToIntersectionHVertices(bone, 0.75), 0);
  ASSERT_EQ(list->Size(), 2);
  EXPECT_EQ((*list)[1], far);
  EXPECT_EQ((*list)[2], pin);
  ASSERT_EQ(agent_->_HGeometryRadiusLists[0].Size(), 2);
  EXPECT_EQ(agent_->_HGeometryRadiusLists[0][1], 12.0) << "the values of the removed one go";
  EXPECT_EQ(agent_->_HGeometryRadiusLists[0][2], 99.0);
  EXPECT_EQ(agent_->_HGeometryDLists[0].Size(), 2);

  // One H-vertex of each kind: nothing redundant.
  EXPECT_EQ(agent_->RemoveRedundantCachedRatioHVertices(bone), 0);
  EXPECT_EQ(agent_->RemoveRedundantCachedIntersectionHVertices(bone), 0);
  EXPECT_EQ(list->Size(), 2);
  // Two ratio H-vertices are compared.
  KyrRatioHVertex* twin = live_->CreateRatioHVertex();
  twin->SetParameters(hedge_, 0.5, 1, nullptr);
  list->Append(twin);
  // Two ratio H-vertices at one ratio of one H-edge: the later one goes.
  EXPECT_EQ(agent_->RemoveRedundantCachedRatioHVertices(bone), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(list->Size(), 2);
  EXPECT_EQ((*list)[1], far);
  EXPECT_EQ((*list)[2], pin);
  // At another ratio of the same H-edge it stays.
  KyrRatioHVertex* apart = live_->CreateRatioHVertex();
  apart->SetParameters(hedge_, 0.25, 1, nullptr);
  list->Append(apart);
  EXPECT_EQ(agent_->RemoveRedundantCachedRatioHVertices(bone), 0);
  EXPECT_EQ(list->Size(), 3);

  KyrBoneFillet* empty = live_->CreateBoneFillet();
  EXPECT_EQ(agent_->RemoveRedundantCachedRatioHVertices(empty), 0) << "a bone without faces";
  EXPECT_EQ(agent_->RemoveCachedRatioHVerticesCloseToIntersectionHVertices(nullptr, 1.0), kFailure);
}

// Each failure of the cache cleaning is reported as an impossible null, once: a missing bone, and
// a bone whose cached piece has a rank beyond the cached H-vertex lists.
TEST_F(KyrFilletCacheTest, Cleaning_EachFailureIsReportedOnce) {
  Fill({1});
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold cells, none[2];
  cells.Append(ManifoldOf(0));
  bone->Init(cells, none, 1.0);
  KyrListPtrKyrHVertex* lost = agent_->_HGeometryHVertexLists[1];
  agent_->_HGeometryHVertexLists.RemovePosition(1);
  const struct {
    const char* name;
    std::function<long(KyrBoneFillet*)> run;
  } rows[] = {
      {"RedundantIntersections",
       [&](KyrBoneFillet* b) { return agent_->RemoveRedundantCachedIntersectionHVertices(b); }},
      {"RedundantRatios",
       [&](KyrBoneFillet* b) { return agent_->RemoveRedundantCachedRatioHVertices(b); }},
      {"RatiosNearIntersections",
       [&](KyrBoneFillet* b) {
         return agent_->RemoveCachedRatioHVerticesCloseToIntersectionHVertices(b, 1.0);
       }},
  };
  for (const auto& row : rows)
    for (KyrBoneFillet* each : {static_cast<KyrBoneFillet*>(nullptr), bone}) {
      SCOPED_TRACE(std::string(row.name) + (each ? " rank beyond the lists" : " no bone"));
      KyrOrxnullHooks::Reset();
      EXPECT_EQ(row.run(each), kFailure);
      EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    }
  agent_->_HGeometryHVertexLists.Append(lost);
  KyrOrxnullHooks::Reset();
}

// The cleaning of equivalent intersection H-vertices on a bone over face 0, whose one rank holds
// the H-vertices given, with radii 1, 2, ... in list order. Equivalent intersection H-vertices
// are made on the same three cell manifolds.
class KyrFilletIntersectionCleaningTest : public KyrFilletCacheTest {
 protected:
  void SetUp() override {
    KyrFilletCacheTest::SetUp();
    bone_ = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold cells, none[2];
    cells.Append(ManifoldOf(0));
    bone_->Init(cells, none, 1.0);
  }
  KyrIntersectionHVertex* Pinned() {
    KyrIntersectionHVertex* hvertex = live_->CreateIntersectionHVertex();
    std::vector<KyrListPtrKyrCellManifold> lists(3);
    for (int i = 0; i < 3; ++i) lists[static_cast<size_t>(i)].Append(ManifoldOf(2 + i));
    EXPECT_EQ(hvertex->SetContexts(3, lists.data()), 0);
    return hvertex;
  }
  KyrRatioHVertex* RatioTo(KyrHVertex* reference, double ratio = 0.5) {
    KyrRatioHVertex* hvertex = live_->CreateRatioHVertex();
    hvertex->SetParameters(hedge_, ratio, -1, reference);
    return hvertex;
  }
  KyrListPtrKyrHVertex* Rank(std::initializer_list<KyrHVertex*> hvertices) {
    agent_->_HGeometryPieces.Append(Piece(*agent_, 0, 1.0, 1));
    auto* list = new KyrListPtrKyrHVertex;
    agent_->_NbHGeometryRadiusLists = 1;
    agent_->_HGeometryRadiusLists = new KyrRawColldouble[1];
    agent_->_HGeometryDLists = new KyrRawColldouble[1];
    for (KyrHVertex* hvertex : hvertices) {
      list->Append(hvertex);
      agent_->_HGeometryRadiusLists[0].Append(list->Size());
      agent_->_HGeometryDLists[0].Append(0.0);
    }
    agent_->_HGeometryHVertexLists.Append(list);
    return list;
  }
  KyrBoneFillet* bone_ = nullptr;
};

TEST_F(KyrFilletIntersectionCleaningTest, TheUnreferencedOneGoesAndItsEndCellsMove) {
  KyrIntersectionHVertex* loose = Pinned();
  KyrIntersectionHVertex* kept = Pinned();
  ASSERT_TRUE(kept->IsEquivalent(loose));
  KyrRatioHVertex* ratio = RatioTo(kept);
  KyrListPtrKyrHVertex* list = Rank({loose, kept, ratio});
  KyrListPtrKyrFace first;
  first.Append(Face(0));
  KyrListPtrKyrEdge edges, end;
  KyrGMTessformUtilities::GetEdgesFromOuterLoop(first, edges);
  end.Append(edges[1]);
  agent_->AddEndCellToHVertex(loose, end, nullptr);
  EXPECT_EQ(agent_->RemoveRedundantCachedIntersectionHVertices(bone_), 0);
  ASSERT_EQ(list->Size(), 2);
  EXPECT_EQ((*list)[1], kept);
  EXPECT_EQ((*list)[2], ratio);
  ASSERT_EQ(agent_->_HGeometryRadiusLists[0].Size(), 2);
  EXPECT_EQ(agent_->_HGeometryRadiusLists[0][1], 2.0) << "the radius of the removed one goes";
  EXPECT_EQ(agent_->_HGeometryDLists[0].Size(), 2);
  KyrListPtrListPOfKyrEdge ends;
  KyrListPtrKyrVertex vertices;
  agent_->GetEndCellListFromHVertex(kept, ends, vertices);
  ASSERT_EQ(ends.Size(), 1) << "the end recorded on the removed one moves to the kept one";
  EXPECT_EQ(*ends[1], end);
  for (KyrListPtrKyrEdge* l : ends) delete l;
  agent_->CleanEndCellListFromHVertex(kept);
}

TEST_F(KyrFilletIntersectionCleaningTest, ReferencedOnesJoinTheFirstAndTheirRatiosFollow) {
  KyrIntersectionHVertex* a = Pinned();
  KyrIntersectionHVertex* b = Pinned();
  KyrIntersectionHVertex* c = Pinned();
  KyrRatioHVertex* ra = RatioTo(a, 0.1);
  KyrRatioHVertex* rb = RatioTo(b, 0.2);
  KyrRatioHVertex* rc = RatioTo(c, 0.3);
  KyrListPtrKyrHVertex* list = Rank({a, b, c, ra, rb, rc});
  EXPECT_EQ(agent_->RemoveRedundantCachedIntersectionHVertices(bone_), 0);
  ASSERT_EQ(list->Size(), 6);
  EXPECT_EQ((*list)[1], a);
  EXPECT_EQ((*list)[2], nullptr) << "b leaves as a null entry";
  EXPECT_EQ((*list)[3], nullptr) << "c leaves as a null entry";
  EXPECT_EQ(agent_->_HGeometryRadiusLists[0].Size(), 6) << "their values stay";
  EXPECT_EQ(agent_->_HGeometryDLists[0].Size(), 6);
  const double ratios[3] = {0.1, 0.2, 0.3};
  for (int k = 0; k < 3; ++k) {
    KyrRatioHVertex* ratio = (*list)[4 + k] ? (*list)[4 + k]->GetAsRatioHVertex() : nullptr;
    ASSERT_NE(ratio, nullptr) << k;
    EXPECT_EQ(ratio->GetReferenceHVertex(), a) << k;
    EXPECT_EQ(ratio->GetHEdge(), hedge_) << k;
    EXPECT_DOUBLE_EQ(ratio->GetRatio(), ratios[k]) << k;
  }
  EXPECT_EQ(rb->GetUserOrientation(), 1) << "re-set with orientation 1";
  EXPECT_EQ(rc->GetUserOrientation(), 1);
}

TEST_F(KyrFilletIntersectionCleaningTest, OfTwoUnreferencedTheLaterGoesWithItsValues) {
  KyrIntersectionHVertex* a = Pinned();
  KyrIntersectionHVertex* b = Pinned();
  KyrListPtrKyrHVertex* list = Rank({a, b});
  EXPECT_EQ(agent_->RemoveRedundantCachedIntersectionHVertices(bone_), 0);
  ASSERT_EQ(list->Size(), 1);
  EXPECT_EQ((*list)[1], a);
  ASSERT_EQ(agent_->_HGeometryRadiusLists[0].Size(), 1);
  EXPECT_EQ(agent_->_HGeometryRadiusLists[0][1], 1.0);
  EXPECT_EQ(agent_->_HGeometryDLists[0].Size(), 1);
}

TEST_F(KyrFilletIntersectionCleaningTest, ARankBeyondTheListsFailsBeforeAnyChange) {
  KyrIntersectionHVertex* a = Pinned();
  KyrIntersectionHVertex* b = Pinned();
  KyrListPtrKyrHVertex* list = Rank({a, b});
  // A second piece on face 0 with no H-vertex list of its own.
  agent_->_HGeometryPieces.Append(Piece(*agent_, 0, 1.0, 1));
  EXPECT_EQ(agent_->RemoveRedundantCachedIntersectionHVertices(bone_), kFailure);
  EXPECT_EQ(list->Size(), 2);
  EXPECT_EQ(agent_->_HGeometryRadiusLists[0].Size(), 2);
  agent_->_HGeometryPieces.RemovePosition(2);
}

// Two ratio H-vertices on one H-edge with one reference, at 0.25 and 0.75 and without
// positions: below the sheet-body level the complement counts as the same ratio and the later
// goes; from it both stay.
class KyrFilletRatioCleaningTest : public KyrFilletIntersectionCleaningTest,
                                   public ::testing::WithParamInterface<int> {};

TEST_P(KyrFilletRatioCleaningTest, ComplementaryRatios) {
  configuration_->SetOrxLevel("", GetParam());
  KyrIntersectionHVertex* reference = Pinned();
  KyrRatioHVertex* quarter = RatioTo(reference, 0.25);
  KyrRatioHVertex* threeQuarters = RatioTo(reference, 0.75);
  KyrListPtrKyrHVertex* list = Rank({reference, quarter, threeQuarters});
  EXPECT_EQ(agent_->RemoveRedundantCachedRatioHVertices(bone_), 0);
  const bool below = GetParam() < KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody;
  ASSERT_EQ(list->Size(), below ? 2 : 3);
  EXPECT_EQ((*list)[2], quarter);
  EXPECT_EQ(agent_->_HGeometryRadiusLists[0].Size(), list->Size());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrFilletRatioCleaningTest,
    ::testing::Values(KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody - 1,
                      KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody),
    [](const ::testing::TestParamInfo<int>& info) {
      return std::string(info.param < KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody
                             ? "BelowTheSheetBodyLevel_TheLaterGoes"
                             : "FromTheSheetBodyLevel_BothStay");
    });

TEST_F(KyrFilletCacheTest, ConstantPieces_NothingToPinLeavesTheCacheAndPiecesAskTheirEnds) {
  KyrListPtrKyrDRepSeed seeds;
  EXPECT_EQ(agent_->CreateHVerticesForConstantPiecesOnVariableBones(seeds), 0);
  seeds.Append(nullptr);
  KyrListPtrKyrFace faces;
  faces.Append(Face(1));
  KyrDRepSeed plain(faces);
  seeds.Append(&plain);
  EXPECT_EQ(agent_->CreateHVerticesForConstantPiecesOnVariableBones(seeds), 0)
      << "null seeds and seeds that are no fillet piece are skipped";
  EXPECT_EQ(agent_->GetNbCachedHGeometryRanks(), 0);
  EXPECT_EQ(agent_->_NbHGeometryRadiusLists, 0);
  seeds.Append(Piece(*agent_, 0, 2.0, 1));
  // The constant piece's ends and parameters are found: its H-vertices are cached.
  EXPECT_EQ(CreateConstantPieceHVertices(seeds), 0);
  EXPECT_EQ(agent_->GetNbCachedHGeometryRanks(), 1);
  EXPECT_EQ(agent_->_NbHGeometryRadiusLists, 1);
  ForgetOwedMembersMet();
  // The end cells put on the cached H-vertices are the agent's until the end of the H-geometry
  // phase cleans them; the step ran alone here, so the test cleans them.
  KyrListPtrKyrHVertex* cached = agent_->GetCachedHVertices(1);
  ASSERT_NE(cached, nullptr);
  agent_->CleanEndCellListFromHVertex(*cached);
}

// Constant one-face pieces on face 0 of the cube between supports among faces 2 and 3; their
// ends lie on the faces 4 and 5 across face 0. With both supports each end meets three cell
// manifolds and is pinned by an intersection H-vertex; with one support only two meet there,
// and from the sheet-body level on the ends become ratio H-vertices at 0 and 1 on an H-edge made
// for the piece, while below it the piece gets no entry.
struct ConstantPieceRow {
  const char* name;
  int level;
  bool bothSupports;
  int entries;        // cache ranks made
  int intersections;  // intersection H-vertices of the entry
  std::vector<double> ratios;  // ratios of its ratio H-vertices, in order
};

void PrintTo(const ConstantPieceRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletConstantPieceTest : public KyrFilletCacheTest,
                                   public ::testing::WithParamInterface<ConstantPieceRow> {};

TEST_P(KyrFilletConstantPieceTest, EndsPinnedOrAtRatiosZeroAndOne) {
  const ConstantPieceRow& row = GetParam();
  configuration_->SetOrxLevel("", row.level);
  KyrGMLiveFilletRibbonPiece* piece = ConstantPieceOnFaceZero(row.bothSupports);
  // A second piece on the same face comes after it and is never taken.
  KyrGMLiveFilletRibbonPiece* again = Piece(*agent_, 0, 3.0, 1);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(piece);
  seeds.Append(again);
  EXPECT_EQ(CreateConstantPieceHVertices(seeds), 0);
  ASSERT_EQ(agent_->GetNbCachedHGeometryRanks(), row.entries);
  EXPECT_EQ(agent_->_NbHGeometryRadiusLists, row.entries);
  if (row.entries == 0) return;
  EXPECT_EQ(agent_->_HGeometryPieces[1], piece);
  KyrListPtrKyrHVertex* cached = agent_->GetCachedHVertices(1);
  ASSERT_NE(cached, nullptr);
  int intersections = 0;
  std::vector<double> ratios;
  KyrHEdge* hedge = nullptr;
  for (KyrHVertex* hvertex : *cached) {
    if (hvertex && hvertex->GetAsIntersectionHVertex()) ++intersections;
    KyrRatioHVertex* ratio = hvertex ? hvertex->GetAsRatioHVertex() : nullptr;
    if (ratio) {
      ratios.push_back(ratio->GetRatio());
      hedge = ratio->GetHEdge();
    }
  }
  EXPECT_EQ(intersections, row.intersections);
  EXPECT_EQ(ratios, row.ratios);
  EXPECT_EQ(hedge != nullptr, !row.ratios.empty()) << "an H-edge only for ratio H-vertices";
  for (int p = 1; p <= agent_->_HGeometryRadiusLists[0].Size(); ++p) {
    EXPECT_EQ(agent_->_HGeometryRadiusLists[0][p], 2.0);
    EXPECT_EQ(agent_->_HGeometryDLists[0][p], 0.0);
  }
  agent_->CleanEndCellListFromHVertex(*cached);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, KyrFilletConstantPieceTest,
    ::testing::Values(
        ConstantPieceRow{"BothEndsPinned_NoHEdge",
                         KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody, true, 1, 2, {}},
        ConstantPieceRow{"TwoManifoldsAtEachEnd_RatiosZeroAndOne",
                         KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody, false, 1, 0,
                         {0.0, 1.0}},
        ConstantPieceRow{"TwoManifoldsAtEachEndBelowTheSheetBodyLevel_NoEntry",
                         KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody - 1, false, 0, 0,
                         {}}),
    [](const ::testing::TestParamInfo<ConstantPieceRow>& info) { return info.param.name; });

// A plane whose normals turn about its v direction, by the angle a(u) running from `atLow` at
// u = 0 to `atHigh` at u = 1 (positive: from the normal towards -u). By default 45 degrees
// towards +u at u = 0 and towards -u at u = 1, so that the normal lines of the two sides of an
// iso-v section meet half a unit above the middle of the section.
class TiltedPlane : public KyrTestOnPlane<KyrSurface> {
 public:
  TiltedPlane(KyrOrxContainer* container, KyrSurface* plane, double atLow = -0.25 * KyrPI,
              double atHigh = 0.25 * KyrPI)
      : KyrTestOnPlane<KyrSurface>(container, plane), atLow_(atLow), atHigh_(atHigh) {}
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    plane_->EvalFirstDerivatives(p, du, dv);
    KyrMathVector normal = du ^ dv;
    normal = normal * (1.0 / normal.Norm());
    const double a = atLow_ + (atHigh_ - atLow_) * p.GetU();
    du = du * std::cos(a) + normal * std::sin(a);
  }
  unsigned int GetVolatileType() const override { return 0x6000002; }

 private:
  double atLow_, atHigh_;
};

// The constant piece on face 0 (z = 0, u along y, v along x) between its supports 2 and 3, its
// face on the tilted plane: at each end the normal lines meet at y = 0.5, half a unit out of the
// cube, and that point is the position of the end's intersection H-vertex.
TEST_F(KyrFilletCacheTest, ConstantPieces_TheEndPositionIsWhereTheNormalLinesMeet) {
  solid_.faces[0]->SetSurface(new TiltedPlane(&factory_, KyrTestBrep::PlaneOf(solid_.faces[0])), 1);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(ConstantPieceOnFaceZero());
  EXPECT_EQ(CreateConstantPieceHVertices(seeds), 0);
  KyrListPtrKyrHVertex* cached = agent_->GetCachedHVertices(1);
  ASSERT_NE(cached, nullptr);
  ASSERT_EQ(cached->Size(), 2);
  std::vector<double> xs;
  for (KyrHVertex* hvertex : *cached) {
    ASSERT_NE(hvertex, nullptr);
    EXPECT_NE(hvertex->GetAsIntersectionHVertex(), nullptr);
    KyrMathPoint at;
    ASSERT_EQ(hvertex->GetPosition(at), 0);
    EXPECT_NEAR(at.GetY(), 0.5, 1e-9);
    EXPECT_NEAR(at.GetZ(), -0.5, 1e-9);
    xs.push_back(at.GetX());
  }
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], 0.0, 1e-9);
  EXPECT_NEAR(xs[1], 1.0, 1e-9);
  agent_->CleanEndCellListFromHVertex(*cached);
}

// The constant piece on face 0 between its supports 2 and 3, with the face x = 0 at its end 0
// taken out of the live body's cell manifolds: three cell manifolds meet at end 1 only. From the
// sheet-body level on the piece is reversed: end 1's intersection H-vertex is its reference, and
// end 0 gets a ratio H-vertex at ratio 1 that refers to it, on the piece's H-edge.
TEST_F(KyrFilletCacheTest, ConstantPieces_OnlyEndOnePinned_TheRatioOfEndZeroIsOne) {
  configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody);
  ASSERT_EQ(live_->Remove(ManifoldOf(4)), 0);
  ASSERT_EQ(ManifoldOf(4), nullptr);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(ConstantPieceOnFaceZero());
  EXPECT_EQ(CreateConstantPieceHVertices(seeds), 0);
  KyrListPtrKyrHVertex* cached = agent_->GetCachedHVertices(1);
  ASSERT_NE(cached, nullptr);
  ASSERT_EQ(cached->Size(), 2);
  KyrRatioHVertex* atEndZero = (*cached)[1] ? (*cached)[1]->GetAsRatioHVertex() : nullptr;
  KyrIntersectionHVertex* atEndOne =
      (*cached)[2] ? (*cached)[2]->GetAsIntersectionHVertex() : nullptr;
  ASSERT_NE(atEndZero, nullptr);
  ASSERT_NE(atEndOne, nullptr);
  EXPECT_DOUBLE_EQ(atEndZero->GetRatio(), 1.0);
  EXPECT_EQ(atEndZero->GetReferenceHVertex(), atEndOne);
  EXPECT_NE(atEndZero->GetHEdge(), nullptr);
  agent_->CleanEndCellListFromHVertex(*cached);
}

TEST_F(KyrFilletCacheTest, RatioRepair_BonesWithoutTwoFacesOrCachedRatiosStayAsTheyAre) {
  KyrListPtrKyrHVertex unlimited;
  KyrListPtrKyrFace joints;
  KyrBoneFillet* single = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold one, two, none[2];
  one.Append(ManifoldOf(0));
  single->Init(one, none, 1.0);
  Fill({1});
  EXPECT_EQ(agent_->FixCachedRatioHVertices(single, unlimited, joints), 0);
  KyrBoneFillet* pair = live_->CreateBoneFillet();
  two.Append(ManifoldOf(4));
  two.Append(ManifoldOf(5));
  pair->Init(two, none, 1.0);
  EXPECT_EQ(agent_->FixCachedRatioHVertices(pair, unlimited, joints), 0) << "no cached ratio";
  KyrBoneFillet* covered = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold both;
  both.Append(ManifoldOf(0));
  both.Append(ManifoldOf(2));
  covered->Init(both, none, 1.0);
  long coveredResult = -1;
  EXPECT_EQ(OwedMemberMetBy([&] {
              coveredResult = agent_->FixCachedRatioHVertices(covered, unlimited, joints);
            }),
            "");
  // The bone's contact chains are ordered now; a bone on two face manifolds and no supports
  // finds no end cells to repair its ratios from.
  EXPECT_EQ(coveredResult, kFailure);
  ForgetOwedMembersMet();
  EXPECT_EQ(agent_->FixCachedRatioHVertices(nullptr, unlimited, joints), kFailure);
}

TEST_F(KyrFilletCacheTest, EndHVertices_ByRecordedEndsAndByTheCellManifoldsMeetingTheEnd) {
  KyrListPtrKyrFace first;
  first.Append(Face(0));
  KyrListPtrKyrVertex corners;
  KyrGMTessformUtilities::GetVerticesFromFaces(first, corners);
  ASSERT_GT(corners.Size(), 0);
  KyrVertex* corner = corners[1];
  KyrListPtrKyrFace atCorner;
  KyrGMTessformUtilities::GetAdjacentFaces(configuration_, corner, brep_.BodyItf(), atCorner);
  ASSERT_EQ(atCorner.Size(), 3);
  KyrIntersectionHVertex* elsewhere = IntersectionHVertexOn({Face(1)});
  KyrIntersectionHVertex* pinned = IntersectionHVertexOn({atCorner[1], atCorner[2], atCorner[3]});
  KyrListPtrKyrHVertex intersections, ratios;
  intersections.Append(elsewhere);
  intersections.Append(pinned);
  KyrListPtrKyrEdge noEdge;
  KyrListPtrKyrFace none;
  KyrIntersectionHVertex* found = nullptr;
  EXPECT_EQ(agent_->GetBoneReferenceIntersectionHVertex(intersections, noEdge, corner, none, none,
                                                        none, found),
            0);
  EXPECT_EQ(found, pinned) << "three of its lists meet the corner";
  KyrListPtrKyrHVertex onlyElsewhere;
  onlyElsewhere.Append(elsewhere);
  EXPECT_EQ(agent_->GetBoneReferenceIntersectionHVertex(onlyElsewhere, noEdge, corner, none, none,
                                                        none, found),
            kFailure);
  EXPECT_EQ(found, nullptr);

  KyrRatioHVertex* ratio = nullptr;
  EXPECT_EQ(
      agent_->GetReferenceHVertexFromEndCells(intersections, ratios, noEdge, corner, found, ratio),
      kFailure)
      << "no H-vertex records an end";
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetEdgesFromOuterLoop(first, edges);
  // An end recorded on an edge of the face away from the corner does not touch it; one on an
  // edge ending at the corner does.
  KyrEdge* atCornerEdge = nullptr;
  KyrEdge* awayEdge = nullptr;
  for (KyrEdge* edge : edges) {
    KyrListPtrKyrEdge one;
    one.Append(edge);
    KyrListPtrKyrVertex ends;
    KyrGMTessformUtilities::GetExtremities(one, ends, nullptr);
    (ends.Locate(corner) ? atCornerEdge : awayEdge) = edge;
  }
  ASSERT_TRUE(atCornerEdge && awayEdge);
  KyrListPtrKyrEdge end;
  end.Append(awayEdge);
  agent_->AddEndCellToHVertex(pinned, end, nullptr);
  EXPECT_EQ(
      agent_->GetReferenceHVertexFromEndCells(intersections, ratios, noEdge, corner, found, ratio),
      kFailure);
  EXPECT_EQ(found, nullptr);
  end.RemoveAll();
  end.Append(atCornerEdge);
  agent_->AddEndCellToHVertex(pinned, end, nullptr);
  EXPECT_EQ(
      agent_->GetReferenceHVertexFromEndCells(intersections, ratios, noEdge, corner, found, ratio),
      0);
  EXPECT_EQ(found, pinned);
  EXPECT_EQ(ratio, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  agent_->CleanEndCellListFromHVertex(pinned);
}

// The end H-vertex of a bone end given by one edge e of face 0 (between face 0 and its
// neighbour N): by the ends recorded on the intersection H-vertices, and by the cell manifolds
// of their lists that meet e's vertices. Two of the cube's faces ("far") touch neither vertex.
TEST_F(KyrFilletCacheTest, EndHVertices_AmbiguousRecordsAndTwoListsMeetingTheEnd) {
  KyrListPtrKyrFace first;
  first.Append(Face(0));
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetEdgesFromOuterLoop(first, edges);
  ASSERT_GT(edges.Size(), 0);
  KyrListPtrKyrEdge end;
  end.Append(edges[1]);
  KyrListPtrKyrVertex ends;
  KyrGMTessformUtilities::GetExtremities(end, ends, nullptr);
  ASSERT_EQ(ends.Size(), 2);
  KyrListPtrKyrFace touching[2];
  for (int k = 0; k < 2; ++k)
    KyrGMTessformUtilities::GetAdjacentFaces(configuration_, ends[k + 1], brep_.BodyItf(),
                                             touching[k]);
  KyrFace* neighbour = nullptr;
  std::vector<KyrFace*> far;
  for (int i = 0; i < 6; ++i) {
    KyrFace* face = Face(i);
    const bool a = touching[0].Locate(face) != 0, b = touching[1].Locate(face) != 0;
    if (a && b && face != Face(0)) neighbour = face;
    if (!a && !b) far.push_back(face);
  }
  ASSERT_NE(neighbour, nullptr);
  ASSERT_EQ(far.size(), 2u);
  KyrListPtrKyrFace none, joints, farSupport;
  joints.Append(neighbour);
  farSupport.Append(far[0]);

  // Two lists meet the end: the H-vertex stands there only with a joint at an end edge and a
  // list off both supports.
  KyrIntersectionHVertex* two = IntersectionHVertexOn({Face(0), neighbour, far[0]});
  // A third face at e's first vertex: an H-vertex on it, face 0 and N meets the end thrice.
  KyrFace* side = nullptr;
  for (KyrFace* face : touching[0])
    if (face != Face(0) && face != neighbour && side == nullptr) side = face;
  ASSERT_NE(side, nullptr);
  KyrIntersectionHVertex* three = IntersectionHVertexOn({Face(0), neighbour, side});
  KyrListPtrKyrHVertex onlyTwo;
  onlyTwo.Append(two);
  struct Row {
    const char* name;
    const KyrListPtrKyrFace* side0;
    const KyrListPtrKyrFace* joints;
    bool found;
  };
  const Row rows[] = {
      {"a joint at the end and a list off the supports", &none, &joints, true},
      {"no joint at the end", &none, &none, false},
      {"the third list on a support", &farSupport, &joints, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrIntersectionHVertex* found = reinterpret_cast<KyrIntersectionHVertex*>(1);
    EXPECT_EQ(agent_->GetBoneReferenceIntersectionHVertex(onlyTwo, end, nullptr, *row.side0, none,
                                                          *row.joints, found),
              row.found ? 0 : kFailure);
    EXPECT_EQ(found, row.found ? two : nullptr);
  }
  KyrListPtrKyrHVertex both;
  both.Append(two);
  both.Append(three);
  KyrIntersectionHVertex* found = nullptr;
  EXPECT_EQ(
      agent_->GetBoneReferenceIntersectionHVertex(both, end, nullptr, none, none, none, found), 0);
  EXPECT_EQ(found, three) << "three lists meeting the end need no joint";

  // Both record an end similar to this one: the recorded ends cannot tell, and the ratio
  // H-vertices are not looked at; the topological search above decides.
  agent_->AddEndCellToHVertex(two, end, nullptr);
  agent_->AddEndCellToHVertex(three, end, nullptr);
  KyrRatioHVertex* recordedRatio = live_->CreateRatioHVertex();
  recordedRatio->SetParameters(hedge_, 0.0, 1, nullptr);
  agent_->AddEndCellToHVertex(recordedRatio, end, nullptr);
  KyrListPtrKyrHVertex ratios;
  ratios.Append(recordedRatio);
  KyrRatioHVertex* ratio = nullptr;
  EXPECT_EQ(agent_->GetReferenceHVertexFromEndCells(both, ratios, end, nullptr, found, ratio),
            kFailure);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(ratio, nullptr);
  KyrListPtrKyrHVertex noIntersection;
  EXPECT_EQ(
      agent_->GetReferenceHVertexFromEndCells(noIntersection, ratios, end, nullptr, found, ratio),
      0);
  EXPECT_EQ(ratio, recordedRatio) << "without intersection H-vertices the ratio record decides";
  EXPECT_TRUE(NoOwedMemberMet());
  agent_->CleanEndCellListFromHVertex(both);
  agent_->CleanEndCellListFromHVertex(ratios);
}

// The end ratio H-vertex of a bone over face 0, at its corner: the end H-edge has all its
// support faces next to face 0 (an H-edge without support faces counts as such), and the one
// ratio H-vertex at 0 or 1 on it is the end's.
TEST_F(KyrFilletCacheTest, EndRatioHVertex_OnTheEndHEdgeAtZeroOrOne) {
  KyrListPtrKyrFace first;
  first.Append(Face(0));
  KyrListPtrKyrVertex corners;
  KyrGMTessformUtilities::GetVerticesFromFaces(first, corners);
  ASSERT_GE(corners.Size(), 2);
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold own, noSupports[2];
  own.Append(ManifoldOf(0));
  bone->Init(own, noSupports, 1.0);
  KyrListPtrKyrFace connected;
  KyrGMTessformUtilities::GetConnectedFaces(first, *brep_.BodyItf(), connected);
  KyrFace* opposite = nullptr;
  for (int i = 1; i < 6; ++i)
    if (connected.Locate(Face(i)) == 0) opposite = Face(i);
  ASSERT_NE(opposite, nullptr);
  // hedge_ has no supports; `away` rests on the face opposite face 0.
  KyrHEdge* away = live_->CreateHEdge();
  KyrListPtrKyrCellManifold supports[2], limits;
  supports[0].Append(live_->GetCellManifoldFromCell(opposite));
  ASSERT_EQ(away->SetContexts(supports, limits), 0);
  auto ratioAt = [&](KyrHEdge* hedge, double value) {
    KyrRatioHVertex* hvertex = live_->CreateRatioHVertex();
    hvertex->SetParameters(hedge, value, 1, nullptr);
    return hvertex;
  };
  KyrRatioHVertex* atZero = ratioAt(hedge_, 0.0);
  KyrRatioHVertex* atOne = ratioAt(hedge_, 1.0);
  KyrRatioHVertex* inside = ratioAt(hedge_, 0.5);
  KyrRatioHVertex* awayAtZero = ratioAt(away, 0.0);
  struct Row {
    const char* name;
    std::vector<KyrRatioHVertex*> ratios;
    long result;
    KyrRatioHVertex* reference;
  };
  const Row rows[] = {
      {"one at an end of the end H-edge", {awayAtZero, inside, atOne}, 0, atOne},
      {"two at ends: failure, the first kept", {inside, atZero, atOne}, kFailure, atZero},
      {"none at an end", {inside}, kFailure, nullptr},
      {"no end H-edge", {awayAtZero}, kFailure, nullptr},
  };
  KyrListPtrKyrEdge noEdge;
  KyrListPtrKyrFace none;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrHVertex ratios;
    for (KyrRatioHVertex* ratio : row.ratios) ratios.Append(ratio);
    KyrRatioHVertex* reference = reinterpret_cast<KyrRatioHVertex*>(1);
    long result = -1;
    EXPECT_EQ(OwedMemberMetBy([&] {
                result = agent_->GetBoneReferenceRatioHVertex(
                    ratios, noEdge, corners[1], noEdge, corners[2], none, none, *bone, reference);
              }),
              "");
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(reference, row.reference);
  }
}

// The H-geometry phase below the level of the new H-geometry, on one bone over face 0 whose
// cached ratio H-vertex carries an end cell: however the phase ends, the end cells it leaves are
// none and the registry of H-vertex attributes is empty.
struct PhaseExitRow {
  const char* name;
  int fault;  // 0 none, 1 a cached piece without H-vertex list (the cleaning of the bone's
              // intersection H-vertices fails), 2 a radius list shorter than its H-vertex list
              // (the local radii fail)
  long result;
};

void PrintTo(const PhaseExitRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletHGeometryPhaseTest : public KyrFilletCacheTest,
                                    public ::testing::WithParamInterface<PhaseExitRow> {
 protected:
  void SetUp() override {
    KyrFilletAgentsTest::SetUp();
    configuration_->Release();
    configuration_ =
        new KyrSoftwareConfiguration(KyrOrxVersionLevel_FilletRecog_NewHGeometryCreation - 1);
    agent_ = new FilletRecognizerPeer;
    ManageCube(agent_);
    hedge_ = live_->CreateHEdge();
  }
};

TEST_P(KyrFilletHGeometryPhaseTest, EveryExitCleansTheEndCells) {
  const PhaseExitRow& row = GetParam();
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold cells, none[2];
  cells.Append(ManifoldOf(0));
  bone->Init(cells, none, 1.0);
  Fill({1});
  KyrHVertex* hvertex = (*agent_->GetCachedHVertices(1))[1];
  agent_->AddEndCellToHVertex(hvertex, KyrListPtrKyrEdge(), nullptr);
  ASSERT_NE(agent_->_EndCellAttributeKey, 0);
  const int key = agent_->_EndCellAttributeKey;
  if (row.fault == 1) agent_->_HGeometryPieces.Append(Piece(*agent_, 0, 1.0, 1));
  if (row.fault == 2) agent_->_HGeometryRadiusLists[0].RemoveAll();

  KyrListPtrKyrCellManifold noManifold;
  KyrListPtrKyrDRepSeed seeds;
  KyrGMLiveRibbonSorter sorter(configuration_, &factory_, brep_.BodyItf(), nullptr, noManifold,
                               seeds, live_);
  KyrListPtrKyrBoneFillet variableBones;
  variableBones.Append(bone);
  KyrListPtrKyrDeclarativeManifold created;
  created.Append(bone);
  bool withoutPairing = false;
  EXPECT_EQ(agent_->CreateHGeometryOfVariableBones(
                sorter, *live_, seeds, KyrOrxVersionLevel_FilletRecog_NewHGeometryCreation - 1,
                variableBones, created, withoutPairing),
            row.result);
  EXPECT_EQ(withoutPairing, row.result != 0) << "a failed repair ends ribbon creation";
  EXPECT_EQ(agent_->_EndCellAttributeKey, 0);
  EXPECT_EQ(agent_->_HVertexAttributeKeys.Size(), 0);
  EXPECT_EQ(agent_->_HVertexAttributeHolders.Size(), 0);
  // A failed phase leaves the cached H-vertices in the live body, without their end cells.
  if (row.result != 0) {
    EXPECT_EQ(KyrOrxGetRawAttribute(hvertex->GetImplementation(), key), nullptr);
  }
  KyrOrxnullHooks::Reset();
}

INSTANTIATE_TEST_SUITE_P(Exits, KyrFilletHGeometryPhaseTest,
                         ::testing::Values(PhaseExitRow{"Completed", 0, 0},
                                           PhaseExitRow{"IntersectionCleaningFails", 1, kFailure},
                                           PhaseExitRow{"LocalRadiiFail", 2, kFailure}),
                         [](const ::testing::TestParamInfo<PhaseExitRow>& info) {
                           return info.param.name;
                         });

// One cached piece on face 0 with supports 2 and 3, and its intersection H-vertex defined by the
// faces `faces`.
class KyrFilletIntersectionFixesTest : public KyrFilletCacheTest {
 protected:
  // Empties the cache: the cleaning removes the H-geometry and empties the lists, and the ranks
  // and value arrays go here.
  void EmptyTheCache() {
    agent_->CleanCachedHGeometry();
    for (KyrListPtrKyrHVertex* list : agent_->_HGeometryHVertexLists) delete list;
    agent_->_HGeometryHVertexLists.RemoveAll();
    agent_->_HGeometryPieces.RemoveAll();
    delete[] agent_->_HGeometryRadiusLists;
    delete[] agent_->_HGeometryDLists;
    agent_->_HGeometryRadiusLists = agent_->_HGeometryDLists = nullptr;
    agent_->_NbHGeometryRadiusLists = 0;
  }
  // Caches `piece` as the one rank, with its one H-vertex `hvertex` of radius 1 and distance 0.
  void CacheRankOne(KyrGMLiveFilletRibbonPiece* piece, KyrIntersectionHVertex* hvertex) {
    agent_->_HGeometryPieces.Append(piece);
    auto* list = new KyrListPtrKyrHVertex;
    list->Append(hvertex);
    agent_->_HGeometryHVertexLists.Append(list);
    agent_->_NbHGeometryRadiusLists = 1;
    agent_->_HGeometryRadiusLists = new KyrRawColldouble[1];
    agent_->_HGeometryDLists = new KyrRawColldouble[1];
    agent_->_HGeometryRadiusLists[0].Append(1.0);
    agent_->_HGeometryDLists[0].Append(0.0);
  }
  KyrIntersectionHVertex* Cache(std::initializer_list<int> faces, std::initializer_list<int> s0,
                                std::initializer_list<int> s1) {
    KyrListPtrKyrFace rep, side0, side1;
    rep.Append(Face(0));
    for (int f : s0) side0.Append(Face(f));
    for (int f : s1) side1.Append(Face(f));
    KyrGMLiveFilletRadiusData radii(KyrIsoParameterU);
    radii.SetConstantRadius(1.0);
    auto* piece = new KyrGMLiveFilletRibbonPiece(rep, side0, side1, radii, nullptr);
    agent_->GetDRepSeedsContainer().AddRecogPrimitive(piece);
    KyrIntersectionHVertex* hvertex = live_->CreateIntersectionHVertex();
    std::vector<KyrListPtrKyrCellManifold> lists;
    for (int f : faces) {
      lists.emplace_back();
      lists.back().Append(ManifoldOf(f));
    }
    EXPECT_EQ(hvertex->SetContexts(static_cast<int>(lists.size()), lists.data()), 0);
    CacheRankOne(piece, hvertex);
    return hvertex;
  }
  KyrListPtrKyrFace Supports(int side) {
    KyrListPtrKyrFace s0, s1;
    agent_->_HGeometryPieces[1]->GetAsFilletRibbonPiece()->GetSupportFaces(s0, s1);
    return side == 0 ? s0 : s1;
  }
};

TEST_F(KyrFilletIntersectionFixesTest, Limitations_ASharpMeetingIsALimitation) {
  KyrListPtrKyrFace bones, joints;
  KyrListPtrKyrHVertex unfixed;
  EXPECT_EQ(agent_->FixHGeometryLimitations(bones, joints, unfixed), 0) << "an empty cache";
  KyrIntersectionHVertex* hvertex = Cache({2, 3, 4}, {2}, {3});
  EXPECT_EQ(agent_->FixHGeometryLimitations(bones, joints, unfixed), 0);
  EXPECT_EQ(hvertex->GetNbIntersectionContexts(), 3) << "face 4 meets the bone at a sharp edge";
  EXPECT_EQ(unfixed.Size(), 0);
}

// Face 4 (x = 0, u along z) turned so that its normal at z = 0 is face 0's: it continues the
// bone smoothly. Nothing limits the bone there (no bone or joint face; around the end only the
// supports and face 4): the H-vertex goes to the output list with its lists as they were.
TEST_F(KyrFilletIntersectionFixesTest, Limitations_ASmoothContinuationWithoutLimitIsHandedBack) {
  solid_.faces[4]->SetSurface(
      new TiltedPlane(&factory_, KyrTestBrep::PlaneOf(solid_.faces[4]), 0.5 * KyrPI, 0.0), 1);
  KyrIntersectionHVertex* hvertex = Cache({2, 3, 4}, {2}, {3});
  KyrListPtrKyrFace bones, joints;
  KyrListPtrKyrHVertex unfixed;
  EXPECT_EQ(agent_->FixHGeometryLimitations(bones, joints, unfixed), 0);
  ASSERT_EQ(unfixed.Size(), 1);
  EXPECT_EQ(unfixed[1], hvertex);
  ASSERT_EQ(hvertex->GetNbIntersectionContexts(), 3) << "its lists are unchanged";
}

// The same smooth continuation, face 4 now the face of a joint fillet: the faces around the joint
// limit the bone, here the top (face 1). The H-vertex's lists become that group followed by the
// two supports; the bone has no ratio H-vertex, and no H-edge is touched.
TEST_F(KyrFilletIntersectionFixesTest, Limitations_ASmoothContinuationLimitedByAJoint) {
  solid_.faces[4]->SetSurface(
      new TiltedPlane(&factory_, KyrTestBrep::PlaneOf(solid_.faces[4]), 0.5 * KyrPI, 0.0), 1);
  KyrJointFillet* joint = live_->CreateJointFillet();
  KyrListPtrKyrCellManifold jointCells, noContext;
  jointCells.Append(ManifoldOf(4));
  KyrRawCollint noSide;
  joint->Init(jointCells, noContext, noSide);
  KyrIntersectionHVertex* hvertex = Cache({2, 3, 4}, {2}, {3});
  KyrListPtrKyrCellManifold hedgeSupports[2], hedgePseudo;
  hedge_->GetSupports(hedgeSupports);
  hedge_->GetPseudoSupports(hedgePseudo);
  KyrListPtrKyrFace bones, joints;
  joints.Append(Face(4));
  KyrListPtrKyrHVertex unfixed;
  EXPECT_EQ(agent_->FixHGeometryLimitations(bones, joints, unfixed), 0);
  EXPECT_EQ(unfixed.Size(), 0);
  ASSERT_EQ(hvertex->GetNbIntersectionContexts(), 3);
  const int expected[3] = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    KyrListPtrKyrCellManifold list;
    hvertex->GetIntersectionContext(i + 1, list);
    ASSERT_EQ(list.Size(), 1) << i;
    EXPECT_EQ(list[1], ManifoldOf(expected[i])) << i;
  }
  KyrListPtrKyrCellManifold afterSupports[2], afterPseudo;
  hedge_->GetSupports(afterSupports);
  hedge_->GetPseudoSupports(afterPseudo);
  EXPECT_EQ(afterSupports[0], hedgeSupports[0]);
  EXPECT_EQ(afterSupports[1], hedgeSupports[1]);
  EXPECT_EQ(afterPseudo, hedgePseudo);
}

TEST_F(KyrFilletIntersectionFixesTest, Limitations_OnlySupportsIsAFailureWithoutReport) {
  KyrListPtrKyrFace bones, joints;
  KyrListPtrKyrHVertex unfixed;
  Cache({2, 3}, {2}, {3});
  EXPECT_EQ(agent_->FixHGeometryLimitations(bones, joints, unfixed), kFailure);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrFilletIntersectionFixesTest, Supports_JointFacesLeaveTheSupportsOnlyWhenSomeRemain) {
  KyrListPtrKyrFace bones, joints;
  KyrIntersectionHVertex* hvertex = Cache({2, 3, 4, 5}, {2}, {3, 5});
  EXPECT_EQ(agent_->FixIntersectionHVertexSupports(bones, joints), 0) << "no joint face";
  EXPECT_EQ(hvertex->GetNbIntersectionContexts(), 4);
  joints.Append(Face(2));
  EXPECT_EQ(agent_->FixIntersectionHVertexSupports(bones, joints), 0);
  EXPECT_EQ(Supports(0).Size(), 1) << "the joint face is the whole side-0 support";
  joints.RemoveAll();
  joints.Append(Face(5));
  long result = 0;
  EXPECT_EQ(
      OwedMemberMetBy([&] { result = agent_->FixIntersectionHVertexSupports(bones, joints); }), "");
  // The road now runs to its end without an owed member; on this fixture it fails there, the
  // H-vertex keeping three contexts.
  EXPECT_EQ(result, kFailure);
  EXPECT_EQ(hvertex->GetNbIntersectionContexts(), 3);
  ForgetOwedMembersMet();
  ASSERT_EQ(Supports(1).Size(), 1) << "the piece lost the joint face before its ends were asked";
  EXPECT_EQ(Supports(1)[1], Face(3));
}

// The joint face 5 leaves side 1 of a piece on face 0 (along v, between faces 2 and 3 and
// ending on faces 4 and 5); the intersection H-vertex at the end on face 4 is then defined by
// the three cell manifolds around that end, one per list. A constant piece moves the H-vertex
// to the centre of its end section; a variable one leaves its position alone.
TEST_F(KyrFilletIntersectionFixesTest, Supports_SingletonListsAndThePositionOfConstantPiecesOnly) {
  for (bool variable : {false, true}) {
    SCOPED_TRACE(variable ? "variable" : "constant");
    KyrListPtrKyrFace rep, side0, side1;
    rep.Append(Face(0));
    side0.Append(Face(2));
    side1.Append(Face(3));
    side1.Append(Face(5));
    KyrGMLiveFilletRadiusData radii(KyrIsoParameterV);
    if (variable) {
      KyrRawColldouble parameters, values, anchors, keys;
      KyrRawCollint indices;
      KyrListValKyrMathPoint points;
      for (int k = 0; k < 2; ++k) {
        parameters.Append(k);
        values.Append(1.0 + k);
        anchors.Append(0.0);
        indices.Append(k);
        points.Append(KyrMathPoint(0, k, 0));
        keys.Append(k);
      }
      ASSERT_EQ(radii.SetVariableRadii(parameters, values, anchors, indices, points, keys), 0);
    } else {
      radii.SetConstantRadius(0.25);
    }
    auto* piece = new KyrGMLiveFilletRibbonPiece(rep, side0, side1, radii, nullptr);
    if (variable) piece->FlagAsVariable();
    agent_->GetDRepSeedsContainer().AddRecogPrimitive(piece);
    KyrIntersectionHVertex* hvertex = live_->CreateIntersectionHVertex();
    std::vector<KyrListPtrKyrCellManifold> lists(4);
    const int faces[4] = {2, 3, 4, 5};
    for (int i = 0; i < 4; ++i) lists[static_cast<size_t>(i)].Append(ManifoldOf(faces[i]));
    ASSERT_EQ(hvertex->SetContexts(4, lists.data()), 0);
    const KyrMathPoint far(100.0, 200.0, 300.0);
    hvertex->SetPosition(far);
    CacheRankOne(piece, hvertex);

    KyrListPtrKyrFace bones, joints;
    joints.Append(Face(5));
    long result = -1;
    EXPECT_EQ(
        OwedMemberMetBy([&] { result = agent_->FixIntersectionHVertexSupports(bones, joints); }),
        "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Supports(1).Size(), 1);
    ASSERT_EQ(hvertex->GetNbIntersectionContexts(), 3);
    for (int i = 1; i <= 3; ++i) {
      KyrListPtrKyrCellManifold context;
      hvertex->GetIntersectionContext(i, context);
      EXPECT_EQ(context.Size(), 1) << i;
      EXPECT_NE(context.Locate(ManifoldOf(5)), 1) << "the joint face left";
    }
    KyrMathPoint position;
    ASSERT_EQ(hvertex->GetPosition(position), 0);
    const bool kept = position.GetX() == far.GetX() && position.GetY() == far.GetY() &&
                      position.GetZ() == far.GetZ();
    EXPECT_EQ(kept, variable);
    // The next row starts from an empty cache.
    EmptyTheCache();
  }
}

TEST_F(KyrFilletCacheTest, EdgeContinuation_BetweenFaceGroups) {
  KyrListPtrKyrFace empty, zero, two, one;
  zero.Append(Face(0));
  two.Append(Face(2));
  one.Append(Face(1));
  EXPECT_FALSE(agent_->CanPropagateEdgeBetweenFaceGroups(brep_.BodyItf(), empty, two));
  EXPECT_TRUE(agent_->CanPropagateEdgeBetweenFaceGroups(brep_.BodyItf(), zero, two))
      << "their common edge is a border of both";
  EXPECT_FALSE(agent_->CanPropagateEdgeBetweenFaceGroups(brep_.BodyItf(), zero, one))
      << "opposite faces of the cube";
}

TEST_F(KyrFilletIntersectionFixesTest, Unlimited_TouchingOnlyTheFirstFaceBecomesARatioAtZero) {
  KyrIntersectionHVertex* unlimited = Cache({2}, {}, {});
  unlimited->SetPosition(KyrMathPoint(1.0, 2.0, 3.0));
  KyrListPtrKyrFace ordered, none;
  ordered.Append(Face(0));
  ordered.Append(Face(4));
  KyrRawColldouble lengths;
  lengths.Append(2.0);
  lengths.Append(2.0);
  KyrListPtrKyrHVertex w;
  EXPECT_EQ(agent_->ReplaceUnlimitedIntersectionHVertices(w, unlimited, hedge_, ordered, none, none,
                                                          lengths),
            0)
      << "nothing to replace";
  KyrRatioHVertex* reference = live_->CreateRatioHVertex();
  w.Append(unlimited);
  EXPECT_EQ(agent_->ReplaceUnlimitedIntersectionHVertices(w, reference, nullptr, ordered, none,
                                                          none, lengths),
            kFailure);
  EXPECT_EQ(agent_->ReplaceUnlimitedIntersectionHVertices(w, reference, hedge_, ordered, none, none,
                                                          lengths),
            0);
  EXPECT_EQ(w.Size(), 0);
  KyrListPtrKyrHVertex* list = agent_->GetCachedHVertices(1);
  ASSERT_EQ(list->Size(), 1);
  KyrRatioHVertex* made = (*list)[1] ? (*list)[1]->GetAsRatioHVertex() : nullptr;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRatio(), 0.0) << "face 2 touches the first face of the bone";
  EXPECT_EQ(made->GetReferenceHVertex(), reference);
  KyrMathPoint position;
  EXPECT_EQ(made->GetPosition(position), 0);
  EXPECT_EQ(position.GetZ(), 3.0);
  EXPECT_EQ(agent_->_HGeometryRadiusLists[0][1], 1.0) << "the radius stays at its position";
}

// Two ranks of the cache that hold one intersection H-vertex: when it no longer limits the bone,
// both get the one new ratio H-vertex in its place (with their own radii), and none keeps the
// removed one.
TEST_F(KyrFilletIntersectionFixesTest, Unlimited_SharedByTwoRanksIsReplacedInBoth) {
  KyrIntersectionHVertex* unlimited = Cache({2}, {}, {});
  unlimited->SetPosition(KyrMathPoint(1.0, 2.0, 3.0));
  KyrListPtrKyrFace rep, none;
  rep.Append(Face(4));
  KyrGMLiveFilletRadiusData radii(KyrIsoParameterU);
  radii.SetConstantRadius(2.0);
  auto* second = new KyrGMLiveFilletRibbonPiece(rep, none, none, radii, nullptr);
  agent_->GetDRepSeedsContainer().AddRecogPrimitive(second);
  agent_->_HGeometryPieces.Append(second);
  auto* list = new KyrListPtrKyrHVertex;
  list->Append(unlimited);
  agent_->_HGeometryHVertexLists.Append(list);
  auto* radiusLists = new KyrRawColldouble[2];
  auto* dLists = new KyrRawColldouble[2];
  radiusLists[0] = agent_->_HGeometryRadiusLists[0];
  dLists[0] = agent_->_HGeometryDLists[0];
  radiusLists[1].Append(2.0);
  dLists[1].Append(0.5);
  delete[] agent_->_HGeometryRadiusLists;
  delete[] agent_->_HGeometryDLists;
  agent_->_HGeometryRadiusLists = radiusLists;
  agent_->_HGeometryDLists = dLists;
  agent_->_NbHGeometryRadiusLists = 2;

  KyrListPtrKyrFace ordered;
  ordered.Append(Face(0));
  ordered.Append(Face(4));
  KyrRawColldouble lengths;
  lengths.Append(2.0);
  lengths.Append(2.0);
  KyrRatioHVertex* reference = live_->CreateRatioHVertex();
  KyrListPtrKyrHVertex w;
  w.Append(unlimited);
  long result = -1;
  EXPECT_EQ(OwedMemberMetBy([&] {
              result = agent_->ReplaceUnlimitedIntersectionHVertices(w, reference, hedge_, ordered,
                                                                     none, none, lengths);
            }),
            "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(w.Size(), 0);
  KyrListPtrKyrHVertex* first = agent_->GetCachedHVertices(1);
  KyrListPtrKyrHVertex* other = agent_->GetCachedHVertices(2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(first->Size(), 1);
  ASSERT_EQ(other->Size(), 1);
  KyrRatioHVertex* made = (*first)[1] ? (*first)[1]->GetAsRatioHVertex() : nullptr;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ((*other)[1], (*first)[1]) << "the second rank holds the same new H-vertex";
  EXPECT_EQ(made->GetRatio(), 0.0);
  EXPECT_EQ(agent_->_HGeometryRadiusLists[0][1], 1.0);
  EXPECT_EQ(agent_->_HGeometryRadiusLists[1][1], 2.0);
  EXPECT_EQ(agent_->_HGeometryDLists[1][1], 0.5);
  KyrListPtrOf<KyrHGeometry> geometries;
  live_->GetHGeometries(geometries);
  int intersections = 0;
  for (KyrHGeometry* geometry : geometries) {
    KyrHVertex* hvertex = geometry ? geometry->GetAsHVertex() : nullptr;
    if (hvertex && hvertex->GetAsIntersectionHVertex()) ++intersections;
  }
  EXPECT_EQ(intersections, 0) << "the replaced H-vertex left the live body";
}

// Where an unlimited intersection H-vertex goes on a bone over faces 0 and 4 (lengths 2 and
// 2), by the face that defines it: at the far end of the bone face it names when that face is
// not the last; else at 0 or 1 by whether its faces touch the first face or only the last.
TEST_F(KyrFilletIntersectionFixesTest, Unlimited_RatioByTheFaceTheyTouch) {
  struct Row {
    const char* name;
    int face;
    double ratio;
  };
  const Row rows[] = {
      {"the first bone face: its far end", 0, 0.5},
      {"the last bone face, touching the first", 4, 0.0},
      {"touching the first face", 2, 0.0},
      {"touching only the last face", 1, 1.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    hedge_ = live_->CreateHEdge();  // the cleaning of the cache below takes the H-edges with it
    KyrIntersectionHVertex* unlimited = Cache({row.face}, {}, {});
    unlimited->SetPosition(KyrMathPoint(1.0, 2.0, 3.0));
    KyrListPtrKyrFace ordered, none;
    ordered.Append(Face(0));
    ordered.Append(Face(4));
    KyrRawColldouble lengths;
    lengths.Append(2.0);
    lengths.Append(2.0);
    KyrRatioHVertex* reference = live_->CreateRatioHVertex();
    KyrListPtrKyrHVertex w;
    w.Append(unlimited);
    EXPECT_EQ(agent_->ReplaceUnlimitedIntersectionHVertices(w, reference, hedge_, ordered, none,
                                                            none, lengths),
              0);
    KyrListPtrKyrHVertex* list = agent_->GetCachedHVertices(1);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Size(), 1);
    KyrRatioHVertex* made = (*list)[1] ? (*list)[1]->GetAsRatioHVertex() : nullptr;
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->GetRatio(), row.ratio);
    // The next row starts from an empty cache.
    EmptyTheCache();
  }
}

// A ratio measured from a ratio H-vertex is reversed when the reference's projection on the
// face lies nearer its far end s1 than its start s0 along the circular iso-parameter's other
// parameter, a projection halfway between them included.
TEST_F(KyrFilletCacheTest, RatioFromAReferenceRatioHVertex_ReversedFromHalfwayOn) {
  KyrSurface* surface = Face(0)->GetSurface();
  ASSERT_NE(surface, nullptr);
  KyrRatioHVertex* reference = live_->CreateRatioHVertex();
  reference->SetPosition(surface->EvalPoint(KyrSurParam(0.25, 0.5)));
  struct Row {
    const char* name;
    int isopar;
    double s0, s1;
    bool reversed;
  };
  // Iso-parameter 1 measures v (0.5), iso-parameter 2 measures u (0.25).
  const Row rows[] = {
      {"halfway along v", 1, 0.25, 0.75, true},
      {"nearer the start along v", 1, 0.25, 0.875, false},
      {"nearer the end along v", 1, 0.125, 0.75, true},
      {"halfway along u", 2, 0.0, 0.5, true},
      {"nearer the start along u", 2, 0.125, 0.5, false},
  };
  KyrListPtrKyrFace none, ordered;
  ordered.Append(Face(0));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    double ratio = 0.25;
    EXPECT_EQ(agent_->MakeRatioFromReferenceHVertex(reference, Face(0), none, none, row.s0, row.s1,
                                                    row.isopar, ordered, ratio),
              0);
    EXPECT_DOUBLE_EQ(ratio, row.reversed ? 0.75 : 0.25);
  }
  double ratio = 0.25;
  EXPECT_EQ(agent_->MakeRatioFromReferenceHVertex(reference, Face(0), none, none, 0.2, 0.6, 3,
                                                  ordered, ratio),
            kFailure);
}

// A cached ratio H-vertex whose face (face 0) is not among the bone's ordered faces: from the
// sheet-body level it leaves the cache with its radius and D value; below it the update fails
// and the cache stays.
class KyrFilletRatioUpdateTest : public KyrFilletCacheTest,
                                 public ::testing::WithParamInterface<int> {};

TEST_P(KyrFilletRatioUpdateTest, AFaceNoLongerOnTheBone) {
  const int sheet = KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody;
  const int level = GetParam();
  {
    configuration_->SetOrxLevel("AdvancedFilletRecognizerFix", level);
    Fill({1});
    KyrListPtrKyrHVertex ratios, intersections;
    ratios.Append((*agent_->GetCachedHVertices(1))[1]);
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold own, noSupports[2];
    own.Append(ManifoldOf(4));
    own.Append(ManifoldOf(5));
    bone->Init(own, noSupports, 1.0);
    KyrListPtrKyrFace ordered;
    ordered.Append(Face(4));
    ordered.Append(Face(2));
    KyrListPtrKyrEdge noEdge;
    KyrListPtrListPOfKyrEdge ends;
    ends.Append(&noEdge);
    ends.Append(&noEdge);
    KyrListPtrKyrVertex vertices;
    vertices.Append(nullptr);
    vertices.Append(nullptr);
    KyrRawCollint isopars;
    isopars.Append(1);
    isopars.Append(1);
    KyrRawColldouble lengths;
    lengths.Append(1.0);
    lengths.Append(1.0);
    KyrRatioHVertex* reference = live_->CreateRatioHVertex();
    long result = 0;
    EXPECT_EQ(OwedMemberMetBy([&] {
                result = agent_->UpdateCachedRatioHVertices(bone, ratios, intersections, reference,
                                                            ordered, ends, ends, vertices, vertices,
                                                            isopars, lengths);
              }),
              "");
    // No intersection H-vertex and H-edges without supports leave no skins: the update fails
    // after the drop at either level.
    EXPECT_EQ(result, kFailure);
    KyrListPtrKyrHVertex* list = agent_->GetCachedHVertices(1);
    ASSERT_NE(list, nullptr);
    if (level >= sheet) {
      EXPECT_EQ(list->Size(), 0);
      EXPECT_EQ(agent_->_HGeometryRadiusLists[0].Size(), 0);
      EXPECT_EQ(agent_->_HGeometryDLists[0].Size(), 0);
      EXPECT_EQ(ratios.Size(), 0);
    } else {
      EXPECT_EQ(list->Size(), 1);
      EXPECT_EQ(agent_->_HGeometryRadiusLists[0].Size(), 1);
      EXPECT_EQ(ratios.Size(), 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrFilletRatioUpdateTest,
    ::testing::Values(KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody - 1,
                      KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody),
    [](const ::testing::TestParamInfo<int>& info) {
      return std::string(info.param < KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody
                             ? "BelowTheSheetBodyLevel_Fails"
                             : "FromTheSheetBodyLevel_Dropped");
    });

// The update of a bone's ratio H-vertices on the bone over faces 4, 0 and 5 (lengths 2, 4 and 2),
// whose H-edge rests on faces 2 and 3 (two skins, one per side). Both cached ratio H-vertices sit
// on face 0, the second face. The first, at 0.25, refers to an intersection H-vertex whose face
// 2 meets the first bone face: its ratio keeps its sense and moves to (2 + 0.25 x 4) / 8 = 0.375,
// measured from the bone's reference H-vertex. The second is that reference: it has no reference
// of its own, its ratio 0.5 (reversed or not) moves to (2 + 0.5 x 4) / 8 = 0.5, and it is set with
// no reference.
TEST_F(KyrFilletCacheTest, RatioUpdate_TheBoneRatioOnTheSecondOfThreeFaces) {
  Fill({2});
  auto* moved = (*agent_->GetCachedHVertices(1))[1]->GetAsRatioHVertex();
  auto* reference = (*agent_->GetCachedHVertices(1))[2]->GetAsRatioHVertex();
  ASSERT_NE(moved, nullptr);
  ASSERT_NE(reference, nullptr);
  KyrIntersectionHVertex* limit = live_->CreateIntersectionHVertex();
  KyrListPtrKyrCellManifold lists[1];
  lists[0].Append(ManifoldOf(2));
  ASSERT_EQ(limit->SetContexts(1, lists), 0);
  ASSERT_EQ(moved->SetParameters(hedge_, 0.25, 1, limit), 0);
  KyrSurface* surface = Face(0)->GetSurface();
  ASSERT_NE(surface, nullptr);
  reference->SetPosition(surface->EvalPoint(KyrSurParam(0.5, 0.5)));
  KyrListPtrKyrCellManifold sides[2], pseudo;
  sides[0].Append(ManifoldOf(2));
  sides[1].Append(ManifoldOf(3));
  ASSERT_EQ(hedge_->Set(sides, pseudo), 0);

  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold own, supports[2];
  for (int f : {4, 0, 5}) own.Append(ManifoldOf(f));
  supports[0].Append(ManifoldOf(2));
  supports[1].Append(ManifoldOf(3));
  bone->Init(own, supports, 1.0);
  KyrListPtrKyrFace ordered;
  KyrListPtrKyrEdge noEdge;
  KyrListPtrListPOfKyrEdge ends;
  KyrListPtrKyrVertex vertices;
  KyrRawCollint isopars;
  KyrRawColldouble lengths;
  for (const auto& [f, length] : {std::pair{4, 2.0}, std::pair{0, 4.0}, std::pair{5, 2.0}}) {
    ordered.Append(Face(f));
    ends.Append(&noEdge);
    vertices.Append(nullptr);
    isopars.Append(1);
    lengths.Append(length);
  }
  KyrListPtrKyrHVertex ratios, intersections;
  ratios.Append(moved);
  ratios.Append(reference);
  long result = kFailure;
  EXPECT_EQ(OwedMemberMetBy([&] {
              result = agent_->UpdateCachedRatioHVertices(bone, ratios, intersections, reference,
                                                          ordered, ends, ends, vertices, vertices,
                                                          isopars, lengths);
            }),
            "");
  ASSERT_EQ(result, 0);
  EXPECT_EQ(moved->GetHEdge(), hedge_);
  EXPECT_DOUBLE_EQ(moved->GetRatio(), 0.375);
  EXPECT_EQ(moved->GetReferenceHVertex(), reference);
  EXPECT_EQ(reference->GetHEdge(), hedge_);
  EXPECT_DOUBLE_EQ(reference->GetRatio(), 0.5);
  EXPECT_EQ(reference->GetReferenceHVertex(), nullptr);
  // The two skins became the H-edge's sides, in the order given.
  KyrListPtrKyrCellManifold got[2];
  hedge_->GetSupports(got);
  EXPECT_EQ(got[0], sides[0]);
  EXPECT_EQ(got[1], sides[1]);
  KyrOrxnullHooks::Reset();
}

TEST_F(KyrFilletCacheTest, DebugDumpOfTheRanksAndOfACorruptCache) {
  Fill({1, 2});
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrRawCollint ranks;
  ranks.Append(2);
  agent_->DebugCache(ranks);
  const std::string dump = KyrOrxOutput::GetOut().GetText();
  agent_->_HGeometryRadiusLists[0].Append(1.0);
  ranks.RemoveAll();
  ranks.Append(1);
  agent_->DebugCache(ranks);
  const std::string rank = KyrOrxOutput::GetOut().GetText().substr(dump.size());
  agent_->_NbHGeometryRadiusLists = 1;
  agent_->DebugCache(ranks);
  const std::string corrupt = KyrOrxOutput::GetOut().GetText().substr(dump.size() + rank.size());
  KyrOrxOutput::RedirectStandardToStrings(false);
  agent_->_NbHGeometryRadiusLists = 2;
  const std::string stars(67, '*');
  EXPECT_EQ(dump.rfind(stars + "\nRank 2:\n\t RHV_", 0), 0u) << dump;
  EXPECT_NE(dump.find(", R = 21, D = 0.5\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find(", R = 22, D = 0.5\n\n\n" + stars + "\n"), std::string::npos) << dump;
  EXPECT_NE(rank.find("Rank 1 has a corrupt cache!  There are 1 HVxs, but 2 radii!\n\n"),
            std::string::npos)
      << rank;
  EXPECT_NE(corrupt.find("The agent has a corrupt cache!  There are 2 HVx lists, but 1 radius "
                         "lists!\n"),
            std::string::npos)
      << corrupt;
}

// The H-geometry of one bone: the gates and the pieces of its faces decide before anything is
// made; a run that passes them stops where the services it needs are owed.
const int kBelowClosedBones = KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone - 1;
const int kSupportsRequired = KyrOrxVersionLevel_FilletRecog_VariableFillet_NoFullKeepEdgeForCNS;

enum class BoneCase {
  NullFace,
  SeedOfTwoFaces,
  TriTangent,
  GapAtTheEnd,
  NoLength,
  Constant,
  Variable,
  VariableWithoutSupports,
  VariableWithInnerSamples,
  TwoConstantFaces,     // faces 0 and 1, each with a constant piece
  GapBetweenVariables,  // faces 0, 1 and 4: 1 without piece between two variable pieces
};

struct BoneRow {
  const char* name;
  int level;
  int application;
  BoneCase kind;
  long result;       // when `owed` is empty
  const char* owed;  // the marker the run meets, or empty
  // The circular iso-parameter of the piece: along v the support edges of face 0 run along the
  // bone and its H-edge takes the conventional orientation; along u they run across it and the
  // convention cannot tell.
  KyrIsoParameter iso = KyrIsoParameterV;
  int localRadii = -1;  // the local radii the bone ends with; -1 unchecked
  double length = 2.0;  // of each face along the bone
};

void PrintTo(const BoneRow& row, std::ostream* os) { *os << row.name; }

class KyrFilletBoneHGeometry : public KyrFilletAgentsTest,
                               public ::testing::WithParamInterface<BoneRow> {};

TEST_P(KyrFilletBoneHGeometry, GatesPiecesAndPoints) {
  const BoneRow& row = GetParam();
  auto* configuration = new KyrSoftwareConfiguration(row.level);
  auto* agent = new FilletRecognizerPeer;
  KyrCellManifoldsManagerImpl* impl = ManageCube(agent, configuration);
  impl->SetDeclarativeApplication(row.application);
  agent->SetDeclarativeApplication(row.application);  // the gate reads the agent's own
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrFace faces, supports[2];
  KyrListPtrKyrDRepSeed seeds;
  faces.Append(row.kind == BoneCase::NullFace ? nullptr : Face(0));
  supports[0].Append(Face(2));
  if (row.kind != BoneCase::VariableWithoutSupports) supports[1].Append(Face(3));
  KyrListPtrKyrFace none;
  KyrGMLiveFilletRadiusData radii(KyrIsoParameterU);
  radii.SetConstantRadius(1.0);
  if (row.kind == BoneCase::SeedOfTwoFaces) {
    KyrListPtrKyrFace two = faces;
    two.Append(Face(1));
    seeds.Append(new KyrGMLiveFilletRibbonPiece(two, none, none, radii, nullptr));
  } else if (row.kind == BoneCase::VariableWithInnerSamples) {
    // Four samples along the face (v at 0, 1/4, 3/4 and 1): the two inside are inner samples.
    KyrGMLiveFilletRadiusData variable(row.iso);
    KyrRawColldouble parameters, values, anchors, keys;
    KyrRawCollint indices;
    KyrListValKyrMathPoint points;
    const double at[4] = {0.0, 0.25, 0.75, 1.0};
    for (int k = 0; k < 4; ++k) {
      parameters.Append(at[k]);
      values.Append(1.0 + at[k]);
      anchors.Append(0.1 * k);
      indices.Append(k);
      points.Append(KyrMathPoint(0.5, at[k], 0));
      keys.Append(0.0);
    }
    ASSERT_EQ(variable.SetVariableRadii(parameters, values, anchors, indices, points, keys), 0);
    KyrListPtrKyrFace own;
    own.Append(Face(0));
    auto* piece = new KyrGMLiveFilletRibbonPiece(own, none, none, variable, nullptr);
    piece->SetSignature(1);
    piece->SetFilletType(6);
    agent->GetDRepSeedsContainer().AddRecogPrimitive(piece);
    seeds.Append(piece);
  } else if (row.kind != BoneCase::NullFace) {
    KyrGMLiveFilletRibbonPiece* piece = Piece(*agent, 0, 1.0, 1, 6, false, row.iso);
    if (row.kind == BoneCase::TriTangent) piece->FlagAsTriTangent();
    if (row.kind == BoneCase::Variable || row.kind == BoneCase::VariableWithoutSupports ||
        row.kind == BoneCase::GapAtTheEnd)
      piece->FlagAsVariable();
    seeds.Append(piece);
  }
  if (row.kind == BoneCase::GapAtTheEnd) faces.Append(Face(1));
  if (row.kind == BoneCase::TwoConstantFaces) {
    faces.Append(Face(1));
    seeds.Append(Piece(*agent, 1, 1.0, 1, 6, false, row.iso));
  }
  if (row.kind == BoneCase::GapBetweenVariables) {
    static_cast<KyrGMLiveFilletRibbonPiece*>(seeds[1])->FlagAsVariable();
    faces.Append(Face(1));
    faces.Append(Face(4));
    KyrGMLiveFilletRibbonPiece* last = Piece(*agent, 4, 1.0, 1, 6, false, row.iso);
    last->FlagAsVariable();
    seeds.Append(last);
  }
  // The bone ends at two corners of face 0.
  KyrListPtrKyrEdge ends[2];
  KyrListPtrKyrFace first;
  first.Append(Face(0));
  KyrListPtrKyrVertex corners;
  KyrGMTessformUtilities::GetVerticesFromFaces(first, corners);
  ASSERT_GE(corners.Size(), 2);
  KyrVertex* endVertices[2] = {corners[1], corners[2]};
  KyrListPtrKyrEdge startEdges, endEdges;
  KyrListPtrListPOfKyrEdge faceEnds[2];
  KyrListPtrKyrVertex faceEndVertices[2];
  KyrRawColldouble lengths, starts, finishes;
  for (int i = 1; i <= faces.Size(); ++i) {
    faceEnds[0].Append(&startEdges);
    faceEnds[1].Append(&endEdges);
    faceEndVertices[0].Append(nullptr);
    faceEndVertices[1].Append(nullptr);
    lengths.Append(row.kind == BoneCase::NoLength ? 0.0 : row.length);
    starts.Append(0.0);
    finishes.Append(1.0);
  }
  long result = 0;
  const std::string met = OwedMemberMetBy([&] {
    result =
        agent->CreateHGeometryForBone(bone, faces, seeds, supports, ends, endVertices, none, none,
                                      faceEnds, faceEndVertices, lengths, starts, finishes);
  });
  EXPECT_EQ(met, row.owed);
  if (std::string(row.owed).empty()) {
    EXPECT_EQ(result, row.result);
  }
  if (row.localRadii >= 0) {
    KyrListPtrOf<KyrManifoldLocalRadius> localRadii;
    bone->GetLocalRadii(localRadii);
    EXPECT_EQ(localRadii.Size(), row.localRadii);
  }
  ForgetOwedMembersMet();
  if (row.kind == BoneCase::SeedOfTwoFaces) delete seeds[1];
  manager_.reset();
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Bones, KyrFilletBoneHGeometry,
    ::testing::Values(
        BoneRow{"NullFaceFails", kBelowClosedBones, 0, BoneCase::NullFace, kFailure, ""},
        BoneRow{"SeedOfTwoFacesFails", kBelowClosedBones, 0, BoneCase::SeedOfTwoFaces, kFailure,
                ""},
        BoneRow{"TriTangentPieceFails", kBelowClosedBones, 0, BoneCase::TriTangent, kFailure, ""},
        BoneRow{"FaceWithoutPieceAtTheEndFails", kBelowClosedBones, 0, BoneCase::GapAtTheEnd,
                kFailure, ""},
        BoneRow{"NoLengthFailsBeforeAnything", kBelowClosedBones, 0, BoneCase::NoLength, kFailure,
                ""},
        BoneRow{"ConstantPieceGoesOnFromItsCentresToItsHEdge", kBelowClosedBones, 0,
                BoneCase::Constant, 0, ""},
        BoneRow{"VariablePieceGoesOnToTheOrientationOfItsHEdge", kBelowClosedBones, 0,
                BoneCase::Variable, 0, "", KyrIsoParameterV, 2},
        // The two inner samples get a local radius each, beside those of the two ends.
        BoneRow{"InnerSamplesOfAVariablePieceAreLocalRadii", kBelowClosedBones, 0,
                BoneCase::VariableWithInnerSamples, 0, "", KyrIsoParameterV, 4},
        BoneRow{"EmptySupportSideFailsFromItsLevel", kSupportsRequired, 0,
                BoneCase::VariableWithoutSupports, kFailure, ""},
        BoneRow{"EmptySupportSideAllowedWhenDefeaturing", kBelowClosedBones, 6,
                BoneCase::VariableWithoutSupports, 0, ""},
        BoneRow{"EmptySupportSideAllowedBelowItsLevel", kBelowClosedBones, 0,
                BoneCase::VariableWithoutSupports, 0, ""},
        BoneRow{"OpenBoneGoesOnFromTheClosedBoneLevel", kSupportsRequired, 0, BoneCase::Variable, 0,
                ""},
        BoneRow{"ConventionCannotTellAcrossTheBoneFails", kBelowClosedBones, 0, BoneCase::Constant,
                kFailure, "", KyrIsoParameterU}),
    [](const ::testing::TestParamInfo<BoneRow>& info) { return info.param.name; });

// A constant face ends with a local radius at each of its two end points.
INSTANTIATE_TEST_SUITE_P(
    MoreBones, KyrFilletBoneHGeometry,
    ::testing::Values(BoneRow{"ConstantFaceHasALocalRadiusAtEachEnd", kBelowClosedBones, 0,
                              BoneCase::Constant, 0, "", KyrIsoParameterV, 2},
                      // Defeaturing lets a side without supports through at every level.
                      BoneRow{"EmptySupportSideAllowedWhenDefeaturingFromItsLevel",
                              kSupportsRequired, 6, BoneCase::VariableWithoutSupports, 0, ""},
                      BoneRow{"EmptySupportSideFailsFromItsLevelUnderApplicationFive",
                              kSupportsRequired, 5, BoneCase::VariableWithoutSupports, kFailure,
                              ""},
                      // Two faces: an H-vertex at each end and one where they meet.
                      BoneRow{"TwoFacesGiveThreeHVertices", kBelowClosedBones, 0,
                              BoneCase::TwoConstantFaces, 0, "", KyrIsoParameterV, 3},
                      // The face without piece adds no point; the faces on either side end and
                      // start with an H-vertex of their own: two ends and two of the gap.
                      BoneRow{"FaceWithoutPieceBetweenVariablesSplitsTheMeetingPoint",
                              kBelowClosedBones, 0, BoneCase::GapBetweenVariables, 0, "",
                              KyrIsoParameterV, 4},
                      // The face is given half a unit of length, so its inner sample at 3/4 of
                      // its unit side lies beyond the bone's end and is dropped; the one at 1/4
                      // stays.
                      BoneRow{"InnerSampleBeyondTheEndIsDroppedWithoutFailing", kBelowClosedBones,
                              0, BoneCase::VariableWithInnerSamples, 0, "", KyrIsoParameterV, 3,
                              0.5}),
    [](const ::testing::TestParamInfo<BoneRow>& info) { return info.param.name; });

// The H-geometry of the constant bone over face 0 between its supports 2 and 3 (y = 0 and y = 1),
// its ends the edges x = 0 and x = 1, beyond which the faces 4 and 5 limit it. Both ends limited:
// two intersection H-vertices, and the H-edge, which no ratio H-vertex uses, leaves the live body.
// With face 4's cell manifold gone only the second end is limited: the ends are exchanged, the
// second end gets the intersection H-vertex, recorded first, and the first end a ratio H-vertex
// at 1 - 0 = 1 on the H-edge, which stays.
class KyrFilletBoneLimitedEnds : public KyrFilletAgentsTest,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(KyrFilletBoneLimitedEnds, IntersectionOrRatioHVertices) {
  const bool firstLimited = GetParam();
  {
    auto* configuration = new KyrSoftwareConfiguration(kBelowClosedBones);
    auto* agent = new FilletRecognizerPeer;
    ManageCube(agent, configuration);
    if (!firstLimited) {
      ASSERT_EQ(live_->Remove(live_->GetCellManifoldFromCell(Face(4))), 0);
    }
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold own, noSupports[2];
    own.Append(ManifoldOf(0));
    bone->Init(own, noSupports, 1.0);
    KyrListPtrKyrFace faces, supports[2], none;
    faces.Append(Face(0));
    supports[0].Append(Face(2));
    supports[1].Append(Face(3));
    KyrListPtrKyrDRepSeed seeds;
    seeds.Append(Piece(*agent, 0, 1.0, 1, 6, false, KyrIsoParameterV));
    KyrListPtrKyrEdge ends[2];
    ends[0].Append(static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0))->GetInterface()));
    ends[1].Append(static_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface()));
    KyrVertex* endVertices[2] = {nullptr, nullptr};
    KyrListPtrListPOfKyrEdge faceEnds[2];
    faceEnds[0].Append(&ends[0]);
    faceEnds[1].Append(&ends[1]);
    KyrListPtrKyrVertex faceEndVertices[2];
    faceEndVertices[0].Append(nullptr);
    faceEndVertices[1].Append(nullptr);
    KyrRawColldouble lengths, starts, finishes;
    lengths.Append(1.0);
    starts.Append(0.0);
    finishes.Append(1.0);
    long result = -1;
    EXPECT_EQ(OwedMemberMetBy([&] {
                result = agent->CreateHGeometryForBone(bone, faces, seeds, supports, ends,
                                                       endVertices, none, none, faceEnds,
                                                       faceEndVertices, lengths, starts, finishes);
              }),
              "");
    EXPECT_EQ(result, 0);
    KyrListPtrOf<KyrManifoldLocalRadius> localRadii;
    bone->GetLocalRadii(localRadii);
    ASSERT_EQ(localRadii.Size(), 2);
    KyrHVertex* first = localRadii[1] ? localRadii[1]->GetLocation() : nullptr;
    KyrHVertex* second = localRadii[2] ? localRadii[2]->GetLocation() : nullptr;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->GetAsIntersectionHVertex(), nullptr);
    KyrListPtrOf<KyrHGeometry> geometries;
    live_->GetHGeometries(geometries);
    int hedges = 0;
    for (KyrHGeometry* geometry : geometries)
      if (geometry && geometry->GetAsHEdge()) ++hedges;
    if (firstLimited) {
      EXPECT_NE(second->GetAsIntersectionHVertex(), nullptr);
      EXPECT_EQ(hedges, 0) << "every H-vertex pins the bone: the H-edge does not remain";
    } else {
      KyrRatioHVertex* ratio = second->GetAsRatioHVertex();
      ASSERT_NE(ratio, nullptr);
      EXPECT_DOUBLE_EQ(ratio->GetRatio(), 1.0);
      EXPECT_EQ(ratio->GetReferenceHVertex(), first);
      EXPECT_EQ(hedges, 1);
    }
    ForgetOwedMembersMet();
    manager_.reset();
    configuration->Release();
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, KyrFilletBoneLimitedEnds, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "BothLimited_NoHEdgeRemains"
                                                         : "OnlyTheSecondLimited_RatioOne");
                         });

// A bone of four faces of length 2, the second without piece between two variable pieces: the
// points are the ends of faces 1, 3 and 4 (ratios 0 and 1/4, 1/2 and 3/4, 3/4 and 1). Its
// H-vertices stand at 0, at 1/4 and 1/2 (the two points beside the face without piece, apart),
// at 3/4 (where faces 3 and 4 meet) and at 1, whichever end is read first: with the first end
// unlimited the ends are exchanged and the positions are read from the second end.
class KyrFilletBoneGapFromEitherEnd : public KyrFilletAgentsTest,
                                      public ::testing::WithParamInterface<bool> {};

TEST_P(KyrFilletBoneGapFromEitherEnd, TheGapStaysBetweenItsTwoPoints) {
  const bool firstLimited = GetParam();
  auto* configuration = new KyrSoftwareConfiguration(kBelowClosedBones);
  auto* agent = new FilletRecognizerPeer;
  ManageCube(agent, configuration);
  if (!firstLimited) {
    ASSERT_EQ(live_->Remove(live_->GetCellManifoldFromCell(Face(4))), 0);
  }
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold own, noSupports[2];
  own.Append(ManifoldOf(0));
  bone->Init(own, noSupports, 1.0);
  KyrListPtrKyrFace faces, supports[2], none;
  const int boneFaces[4] = {0, 1, 5, 4};
  for (int i : boneFaces) faces.Append(Face(i));
  supports[0].Append(Face(2));
  supports[1].Append(Face(3));
  KyrListPtrKyrDRepSeed seeds;
  for (int i : {0, 5, 4}) {
    KyrGMLiveFilletRibbonPiece* piece = Piece(*agent, i, 1.0, 1, 6, false, KyrIsoParameterV);
    piece->FlagAsVariable();
    seeds.Append(piece);
  }
  KyrListPtrKyrEdge ends[2];
  ends[0].Append(static_cast<KyrEdge*>(
      brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0))->GetInterface()));
  ends[1].Append(static_cast<KyrEdge*>(
      brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface()));
  KyrVertex* endVertices[2] = {nullptr, nullptr};
  KyrListPtrKyrEdge noEdges;
  KyrListPtrListPOfKyrEdge faceEnds[2];
  KyrListPtrKyrVertex faceEndVertices[2];
  KyrRawColldouble lengths, starts, finishes;
  for (int k = 0; k < 4; ++k) {
    faceEnds[0].Append(&noEdges);
    faceEnds[1].Append(&noEdges);
    faceEndVertices[0].Append(nullptr);
    faceEndVertices[1].Append(nullptr);
    lengths.Append(2.0);
    starts.Append(0.0);
    finishes.Append(1.0);
  }
  long result = -1;
  EXPECT_EQ(OwedMemberMetBy([&] {
              result = agent->CreateHGeometryForBone(bone, faces, seeds, supports, ends,
                                                     endVertices, none, none, faceEnds,
                                                     faceEndVertices, lengths, starts, finishes);
            }),
            "");
  EXPECT_EQ(result, 0);
  KyrListPtrOf<KyrManifoldLocalRadius> localRadii;
  bone->GetLocalRadii(localRadii);
  std::vector<double> ratios;
  for (KyrManifoldLocalRadius* radius : localRadii) {
    KyrHVertex* hvertex = radius ? radius->GetLocation() : nullptr;
    KyrRatioHVertex* ratio = hvertex ? hvertex->GetAsRatioHVertex() : nullptr;
    ASSERT_NE(ratio, nullptr) << "no H-vertex here is pinned by supports";
    ratios.push_back(ratio->GetRatio());
  }
  std::sort(ratios.begin(), ratios.end());
  const std::vector<double> expected = {0.0, 0.25, 0.5, 0.75, 1.0};
  EXPECT_EQ(ratios, expected);
  ForgetOwedMembersMet();
  manager_.reset();
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(Ends, KyrFilletBoneGapFromEitherEnd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "BothLimited_ReadFromTheFirstEnd"
                                                         : "OnlyTheSecondLimited_ReadFromIt");
                         });

TEST_F(KyrFilletAgentsTest, BoneHGeometry_TheLevelsOfTheGatesAreInOrder) {
  // The rows above rely on closed bones being asked from the level at which supports are
  // required or below it, and on faces without piece being allowed below both.
  EXPECT_LE(KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone, kSupportsRequired);
  EXPECT_LT(kBelowClosedBones, kSupportsRequired);
  EXPECT_GE(kBelowClosedBones, KyrOrxVersionLevel_FilletRecog_HGeomForNonFilletInVarFillet);
}

// ---- limiting faces of fillet ends ----

class KyrFilletLimitsTest : public KyrFilletAgentsTest {
 protected:
  void SetUp() override {
    KyrFilletAgentsTest::SetUp();
    agent_ = new FilletRecognizerPeer;
    ManageCube(agent_);
    fillet_.Append(Face(0));
    body_ = brep_.BodyItf();
  }
  KyrListPtrKyrFace Faces(std::initializer_list<int> positions) const {
    KyrListPtrKyrFace out;
    for (int p : positions) out.Append(Face(p));
    return out;
  }
  KyrListPtrKyrEdge CommonEdges(int a, int b) const {
    KyrListPtrKyrEdge edges;
    KyrGMTessformUtilities::GetCommonEdges(*Face(a), *Face(b), edges);
    return edges;
  }

  FilletRecognizerPeer* agent_ = nullptr;
  KyrListPtrKyrFace fillet_;
  KyrBody* body_ = nullptr;
};

TEST_F(KyrFilletLimitsTest, PseudoLimiting_AnEndIsEdgesOrOneVertex) {
  KyrListPtrKyrEdge edges = CommonEdges(0, 4);
  ASSERT_EQ(edges.Size(), 1);
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  edges[1]->GetVertices(&start, &end);
  KyrListPtrKyrFace out = Faces({5});
  KyrListPtrKyrFace none;
  KyrListPtrKyrEdge noEdge;
  EXPECT_EQ(agent_->GetPseudoLimitingFaces(body_, fillet_, none, none, edges, start, out),
            kFailure);
  EXPECT_EQ(agent_->GetPseudoLimitingFaces(body_, fillet_, none, none, noEdge, nullptr, out),
            kFailure);
  EXPECT_EQ(out.Size(), 1) << "the output is untouched";
  KyrOrxnullHooks::Reset();

  EXPECT_EQ(agent_->GetPseudoLimitingFaces(body_, fillet_, none, none, edges, nullptr, out), 0);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], Face(4)) << "the face across the end edge";

  EXPECT_EQ(agent_->GetPseudoLimitingFaces(body_, fillet_, none, none, noEdge, start, out), 0);
  EXPECT_EQ(out.Size(), 2) << "the two other faces at the corner";
  EXPECT_EQ(out.Locate(Face(0)), 0);
  KyrListPtrKyrFace side0, side1;
  side0.Append(out[1]);
  side1.Append(out[2]);
  EXPECT_EQ(agent_->GetPseudoLimitingFaces(body_, fillet_, side0, side1, noEdge, start, out), 0);
  EXPECT_EQ(out.Size(), 0) << "every face at the corner is the fillet's or a support";
}

TEST_F(KyrFilletLimitsTest, Limiting_StrategiesInTurn) {
  KyrListPtrKyrFace none, out;
  KyrListPtrKyrDRepSeed seeds;
  out.Append(Face(1));
  EXPECT_EQ(agent_->GetLimitingFaces(body_, fillet_, none, none, none, none, none, seeds, out), 0);
  EXPECT_EQ(out.Size(), 0) << "no pseudo-limiting face";

  // A neighbouring bone without piece: a failure before the other strategies.
  KyrListPtrKyrFace pseudo = Faces({4});
  EXPECT_EQ(agent_->GetLimitingFaces(body_, fillet_, none, none, pseudo, pseudo, none, seeds, out),
            kFailure);

  // Its piece's supports that touch the fillet, less the fillet's own supports.
  KyrListPtrKyrFace supports1 = Faces({2}), supports2 = Faces({5, 1});
  KyrGMLiveFilletRadiusData radii(KyrIsoParameterU);
  radii.SetConstantRadius(1.0);
  auto* neighbour = new KyrGMLiveFilletRibbonPiece(pseudo, supports1, supports2, radii, nullptr);
  agent_->GetDRepSeedsContainer().AddRecogPrimitive(neighbour);
  seeds.Append(neighbour);
  KyrListPtrKyrFace own0 = Faces({2});
  EXPECT_EQ(agent_->GetLimitingFaces(body_, fillet_, own0, none, pseudo, pseudo, none, seeds, out),
            0);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], Face(5));

  // Around the end only faces touching the fillet by an edge: nothing, a failure.
  KyrListPtrKyrDRepSeed noSeed;
  EXPECT_EQ(agent_->GetLimitingFaces(body_, fillet_, none, none, pseudo, none, none, noSeed, out),
            kFailure);
  EXPECT_EQ(out.Size(), 0);
}

TEST_F(KyrFilletLimitsTest, LimitingOfIntersectionHVertices_NullsByLevel) {
  KyrListPtrKyrFace none;
  KyrListPtrKyrCellManifold manifolds;
  EXPECT_EQ(agent_->GetLimitingCellManifolds(fillet_, none, none, nullptr, nullptr, manifolds), 0)
      << "recent levels skip a missing H-vertex";
  manager_.reset();
  auto* older =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody - 1);
  agent_ = new FilletRecognizerPeer;
  ManageCube(agent_, older);
  EXPECT_EQ(agent_->GetLimitingCellManifolds(fillet_, none, none, nullptr, nullptr, manifolds),
            kFailure);
  manager_.reset();
  older->Release();
  KyrOrxnullHooks::Reset();
}

TEST_F(KyrFilletLimitsTest, PseudoSupport_ThreeChainsGiveTheFaceAcrossFromTheSupport) {
  KyrListPtrKyrCellManifold support, pseudo;
  support.Append(ManifoldOf(2));
  EXPECT_EQ(agent_->GetHEdgePseudoSupport(fillet_, support, pseudo), 0);
  // Face 0 meets 3, 4 and 5 besides its support 2: three chains; the one away from the
  // support's edge is the edge with the face opposite the support.
  KyrListPtrKyrEdge withSupport = CommonEdges(0, 2);
  ASSERT_EQ(withSupport.Size(), 1);
  ASSERT_EQ(pseudo.Size(), 1);
  KyrListPtrKyrFace across;
  KyrListPtrKyrCellManifold one;
  one.Append(pseudo[1]);
  KyrGMTessformUtilities::GetFaces(one, across);
  ASSERT_EQ(across.Size(), 1);
  EXPECT_EQ(CommonEdges(2, 0).Size(), 1);
  KyrListPtrKyrVertex shared;
  KyrGMTessformUtilities::GetCommonVertices(*across[1], *Face(2), shared);
  EXPECT_EQ(shared.Size(), 0) << "the pseudo support is the face opposite the support";

  KyrListPtrKyrCellManifold noSupport;
  EXPECT_EQ(agent_->GetHEdgePseudoSupport(fillet_, noSupport, pseudo), 0);
  EXPECT_EQ(pseudo.Size(), 0);
}

// Face 0 with its two opposite neighbours 2 and 3 as supports meets the other faces in two
// chains, with no support at all in four: neither gives a pseudo support.
TEST_F(KyrFilletLimitsTest, PseudoSupport_TwoOrFourChainsGiveNone) {
  KyrListPtrKyrCellManifold supports, pseudo;
  supports.Append(ManifoldOf(2));
  supports.Append(ManifoldOf(3));
  ASSERT_EQ(CommonEdges(0, 2).Size(), 1);
  ASSERT_EQ(CommonEdges(0, 3).Size(), 1);
  pseudo.Append(ManifoldOf(5));
  EXPECT_EQ(agent_->GetHEdgePseudoSupport(fillet_, supports, pseudo), 0);
  EXPECT_EQ(pseudo.Size(), 0) << "two chains";
  KyrListPtrKyrCellManifold none;
  pseudo.Append(ManifoldOf(5));
  EXPECT_EQ(agent_->GetHEdgePseudoSupport(fillet_, none, pseudo), 0);
  EXPECT_EQ(pseudo.Size(), 0) << "four chains";
}

// ---- the infrastructure creator ----

TEST_F(KyrFilletAgentsTest, Infra_HandedDataAndItsRefusals) {
  FilletInfraPeer infra;
  KyrListPtrKyrGMLiveContextualFeatureFollower followers;
  followers.Append(nullptr);
  KyrRawCollPV ribbons;
  infra.AddFilletBoneFollowers(followers, ribbons);
  EXPECT_EQ(infra.GetNbFilletBoneFollowers(), 1);
  infra.AddFilletBoneFollowers(followers, ribbons, 3);
  EXPECT_EQ(infra.GetNbFilletBoneFollowers(), 1) << "a null follower has no operator";

  KyrOrxJournalList journal;
  infra.SetCreationJournal(&journal, nullptr);
  EXPECT_EQ(infra.GetCreationJournal(), &journal);
  EXPECT_EQ(infra.GetRibbonsReorderTracker(), nullptr);
  KyrListPtrKyrDeclarativeManifold sensitive, read;
  sensitive.Append(nullptr);
  infra.SetMostSensitiveDM(sensitive);
  infra.GetMostSensitiveDM(read);
  EXPECT_EQ(read.Size(), 1);
  KyrListPtrKyrPersistentBody bodies, readBodies;
  infra.SetPersistentLimitingBodies(bodies);
  infra.GetPersistentLimitingBodies(readBodies);
  EXPECT_EQ(readBodies.Size(), 0);

  KyrListPtrKyrGMLiveBoneFollower found;
  KyrListPtrKyrCellManifold bone;
  infra.FindMatchingFollowerOnBoneUsingRibbonTracker(bone, found);
  EXPECT_EQ(found.Size(), 0) << "nothing without a reorder tracker";

  KyrListPtrKyrCellManifold supports[2];
  KyrListPtrListPOfKyrCellManifold joints;
  double radius = 0.0;
  int type = 0;
  EXPECT_THROW(infra.GetRadiusAndType(bone, supports, static_cast<KyrLiveBody*>(nullptr), joints,
                                      radius, type),
               KyrError);
  KyrListPtrKyrCellManifold side0, side1;
  infra.RepairBoneContextsInStepFillet(nullptr, nullptr, bone, side0, side1);

  // Without bone follower no followed fillet stands for a new ribbon; a null support is refused.
  KyrListPtrKyrCellManifold ribbon;
  EXPECT_EQ(infra.GetOriginalFillet(bone, ribbon, nullptr), nullptr);
  KyrListPtrKyrCellManifold nullSupport;
  nullSupport.Append(nullptr);
  EXPECT_THROW(infra.GetOriginalFillet(nullSupport, ribbon, nullptr), KyrError);
  EXPECT_EQ(infra.GetUtilities(), infra.GetUtilities()) << "made once";
}

// A bone follower whose bone rests on the supports of a new ribbon stands for its followed
// fillet; a follower whose bone has other contexts does not.
TEST_F(KyrFilletAgentsTest, Infra_OriginalFilletOfABoneFollowerOnTheSupports) {
  ManageCube(new KyrFilletManifoldCreator());
  KyrBoneFillet* bone = BoneFillet({0}, {1}, {2});
  KyrPersistentCellInfra infra(factory_, configuration_, nullptr);
  KyrListPtrKyrPersistentEdge none;
  auto* follower = new KyrGMLiveBoneFollower(bone, nullptr, infra, none, nullptr);
  FilletInfraPeer creator;
  KyrListPtrKyrGMLiveContextualFeatureFollower followers;
  followers.Append(follower);
  KyrRawCollPV ribbons;
  creator.AddFilletBoneFollowers(followers, ribbons);
  KyrListPtrKyrCellManifold supports, ribbon;
  supports.Append(ManifoldOf(1));
  supports.Append(ManifoldOf(2));
  EXPECT_EQ(creator.GetOriginalFillet(supports, ribbon, nullptr), bone);
  KyrListPtrKyrCellManifold elsewhere;
  elsewhere.Append(ManifoldOf(3));
  elsewhere.Append(ManifoldOf(4));
  EXPECT_EQ(creator.GetOriginalFillet(elsewhere, ribbon, nullptr), nullptr);
  delete follower;
}

// A one-sided bone of a step fillet: on the cube, the bone on z = 0 rests on y = 0 only; a
// second bone fillet on x = 0 that rests on the first bone's face gives its missing side.
TEST_F(KyrFilletAgentsTest, Infra_StepFilletBoneTakesTheBoneRestingOnItAsItsOtherSide) {
  ManageCube(new KyrFilletManifoldCreator());
  KyrListPtrKyrCellManifold cells = ManifoldsOf({0});
  const KyrListPtrKyrCellManifold contexts[2] = {ManifoldsOf({2}), {}};
  KyrBoneFillet* bone = BoneFillet({0}, {2});
  BoneFillet({4}, {0});  // resting on the first bone's face

  // The neighbours of the bone are the four side faces less its support y = 0.
  KyrGMLiveFilletUtilities utilities(configuration_);
  KyrListPtrKyrCellManifold adjacent;
  adjacent.Append(ManifoldOf(1));  // emptied first
  EXPECT_EQ(utilities.GetFilletBoneAdjacentCellManifolds(live_, bone, adjacent), 0);
  EXPECT_EQ(adjacent.Size(), 3);
  for (int face : {3, 4, 5}) EXPECT_TRUE(adjacent.Locate(ManifoldOf(face))) << face;
  EXPECT_EQ(utilities.GetFilletBoneAdjacentCellManifolds(live_, nullptr, adjacent), kFailure);
  EXPECT_EQ(adjacent.Size(), 0);

  FilletInfraPeer infra;
  KyrListPtrKyrCellManifold side0 = contexts[0], side1;
  infra.RepairBoneContextsInStepFillet(live_, bone, cells, side0, side1);
  ASSERT_EQ(side1.Size(), 1);
  EXPECT_EQ(side1[1], ManifoldOf(4));
  EXPECT_EQ(side0.Size(), 1) << "the given side stays";
  // Given on the other side, the same bone fills the first one.
  KyrListPtrKyrCellManifold first, second = contexts[0];
  infra.RepairBoneContextsInStepFillet(live_, bone, cells, first, second);
  ASSERT_EQ(first.Size(), 1);
  EXPECT_EQ(first[1], ManifoldOf(4));
  // A bone resting elsewhere adds nothing.
  KyrListPtrKyrCellManifold otherCells;
  otherCells.Append(ManifoldOf(1));
  KyrListPtrKyrCellManifold keep = contexts[0], none;
  infra.RepairBoneContextsInStepFillet(live_, bone, otherCells, keep, none);
  EXPECT_EQ(none.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// An agent context in duplication mode, or one whose input domains are all in the output, stops
// the run before anything is made.
TEST_F(KyrFilletAgentsTest, Infra_RunStopsAtOnceUnderADuplicatingOrUnchangingContext) {
  auto* infra = new FilletInfraPeer;
  ManageCube(infra);
  KyrDMAgentContext duplication(nullptr, brep_.BodyItf());
  duplication.SetDuplicationMode();
  KyrListPtrKyrLiveBody inputs;
  inputs.Append(live_);
  KyrDMAgentContext unchanged(&inputs, brep_.BodyItf());
  ASSERT_TRUE(unchanged.AllInputDomainsInOutput());
  ASSERT_FALSE(unchanged.DuplicationMode());
  for (KyrDMAgentContext* context : {&duplication, &unchanged}) {
    ForgetOwedMembersMet();
    infra->SetAgentContext(context);
    EXPECT_EQ(infra->CreateImageManifolds(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Without a context the same run goes on, and fails on the cube that no operation made.
  infra->SetAgentContext(nullptr);
  EXPECT_NE(infra->CreateImageManifolds(), 0);
}

// Two followers of one bone both match a new ribbon on its supports: which of them stands for
// it is read from the persistent body, and without one the search is refused.
TEST_F(KyrFilletAgentsTest, Infra_OriginalFilletOfTwoMatchingFollowersNeedsAPersistentBody) {
  ManageCube(new KyrFilletManifoldCreator());
  KyrBoneFillet* bone = BoneFillet({0}, {1}, {2});
  KyrPersistentCellInfra infra(factory_, configuration_, nullptr);
  KyrListPtrKyrPersistentEdge none;
  auto* first = new KyrGMLiveBoneFollower(bone, nullptr, infra, none, nullptr);
  auto* second = new KyrGMLiveBoneFollower(bone, nullptr, infra, none, nullptr);
  FilletInfraPeer creator;
  KyrListPtrKyrGMLiveContextualFeatureFollower followers;
  followers.Append(first);
  followers.Append(second);
  KyrRawCollPV ribbons;
  creator.AddFilletBoneFollowers(followers, ribbons);
  KyrListPtrKyrCellManifold supports, ribbon;
  supports.Append(ManifoldOf(1));
  supports.Append(ManifoldOf(2));
  EXPECT_THROW(creator.GetOriginalFillet(supports, ribbon, nullptr), KyrError);
  delete first;
  delete second;
}

// The step-fillet repair fills one missing side only: with both sides given, or neither, the
// bone resting on this one is not added anywhere.
TEST_F(KyrFilletAgentsTest, Infra_StepFilletRepairLeavesTwoSidedAndSidelessBonesAlone) {
  ManageCube(new KyrFilletManifoldCreator());
  KyrListPtrKyrCellManifold cells = ManifoldsOf({0});
  const KyrListPtrKyrCellManifold contexts[2] = {ManifoldsOf({2}), {}};
  KyrBoneFillet* bone = BoneFillet({0}, {2});
  BoneFillet({4}, {0});  // resting on the first bone's face

  struct Row {
    const char* name;
    std::vector<int> side0, side1;
  };
  const Row rows[] = {
      {"both sides given", {2}, {3}},
      {"both sides given, several on one", {2, 3}, {5}},
      {"neither side given", {}, {}},
  };
  FilletInfraPeer infra;
  for (const Row& row : rows) {
    KyrListPtrKyrCellManifold side0, side1;
    for (int face : row.side0) side0.Append(ManifoldOf(face));
    for (int face : row.side1) side1.Append(ManifoldOf(face));
    infra.RepairBoneContextsInStepFillet(live_, bone, cells, side0, side1);
    ASSERT_EQ(side0.Size(), static_cast<int>(row.side0.size())) << row.name;
    ASSERT_EQ(side1.Size(), static_cast<int>(row.side1.size())) << row.name;
    for (size_t i = 0; i < row.side0.size(); ++i) {
      EXPECT_EQ(side0[static_cast<int>(i) + 1], ManifoldOf(row.side0[i])) << row.name;
    }
    for (size_t i = 0; i < row.side1.size(); ++i) {
      EXPECT_EQ(side1[static_cast<int>(i) + 1], ManifoldOf(row.side1[i])) << row.name;
    }
  }
  // The same bone with one side given does take the resting bone.
  KyrListPtrKyrCellManifold side0 = contexts[0], side1;
  infra.RepairBoneContextsInStepFillet(live_, bone, cells, side0, side1);
  EXPECT_EQ(side1.Size(), 1);
}

// Two fillets the operation followed meet on one new bone (face 0 from the first ribbon, face 1
// from the second): older models follow one fillet per bone, so neither follower matches; from
// the several-followers level on both do. A bone made by one ribbon matches its follower at
// every level.
TEST_F(KyrFilletAgentsTest, Infra_TwoFollowedFilletsOnOneBoneMatchFromTheSeveralFollowersLevel) {
  auto* creator = new FilletInfraPeer;
  ManageCube(creator);
  KyrBoneFillet* bones[2] = {live_->CreateBoneFillet(), live_->CreateBoneFillet()};
  for (int i = 0; i < 2; ++i) {
    KyrListPtrKyrCellManifold cells, contexts[2];
    cells.Append(ManifoldOf(2 + i));
    contexts[0].Append(ManifoldOf(4));
    bones[i]->Init(cells, contexts, 1.0);
  }
  KyrPersistentCellInfra infra(factory_, configuration_, nullptr);
  KyrListPtrKyrPersistentEdge noEdge;
  KyrGMLiveBoneFollower first(bones[0], nullptr, infra, noEdge, nullptr);
  KyrGMLiveBoneFollower second(bones[1], nullptr, infra, noEdge, nullptr);
  KyrListPtrKyrGMLiveContextualFeatureFollower followers;
  followers.Append(&first);
  followers.Append(&second);
  int opaque[2] = {0, 0};
  KyrDynFilletRibbon* ribbonOf[2] = {reinterpret_cast<KyrDynFilletRibbon*>(&opaque[0]),
                                     reinterpret_cast<KyrDynFilletRibbon*>(&opaque[1])};
  KyrRawCollPV ribbons;
  ribbons.Append(ribbonOf[0]);
  ribbons.Append(ribbonOf[1]);
  creator->AddFilletBoneFollowers(followers, ribbons);

  KyrRibbonsReorderTracker tracker(configuration_, 1);
  for (int i = 0; i < 2; ++i) {
    tracker.SetFilletFaceSpec(*Face(i), KyrFilletTypeBitangent, 1.0, KyrFilletRadiusConstant,
                              KyrFilletSectionCircular, 0.0, nullptr, nullptr, ribbonOf[i]);
  }
  tracker.SetFilletFaceSpec(*Face(5), KyrFilletTypeBitangent, 1.0, KyrFilletRadiusConstant,
                            KyrFilletSectionCircular, 0.0, nullptr, nullptr, ribbonOf[0]);
  creator->SetCreationJournal(nullptr, &tracker);

  struct Row {
    const char* name;
    int level;
    std::vector<int> faces;  // of the new bone
    std::vector<KyrGMLiveBoneFollower*> matched;
  };
  const Row rows[] = {
      {"two ribbons below the level", KyrOrxVersionLevel_GMTessform_SeveralBoneFollowers - 1,
       {0, 1}, {}},
      {"two ribbons at the level", KyrOrxVersionLevel_GMTessform_SeveralBoneFollowers, {0, 1},
       {&first, &second}},
      {"one ribbon below the level", KyrOrxVersionLevel_GMTessform_SeveralBoneFollowers - 1,
       {0, 5}, {&first}},
      {"one ribbon at the level", KyrOrxVersionLevel_GMTessform_SeveralBoneFollowers, {0, 5},
       {&first}},
      {"a face without specification", KyrOrxVersionLevel_GMTessform_SeveralBoneFollowers,
       {0, 3}, {}},
  };
  for (const Row& row : rows) {
    configuration_->SetOrxLevel("AllowsSeveralFollowers", row.level);
    KyrListPtrKyrCellManifold bone;
    for (int face : row.faces) bone.Append(ManifoldOf(face));
    KyrListPtrKyrGMLiveBoneFollower found;
    creator->FindMatchingFollowerOnBoneUsingRibbonTracker(bone, found);
    ASSERT_EQ(found.Size(), static_cast<int>(row.matched.size())) << row.name;
    for (size_t i = 0; i < row.matched.size(); ++i) {
      EXPECT_EQ(found[static_cast<int>(i) + 1], row.matched[i]) << row.name;
    }
  }
  configuration_->ResetOrxLevel("AllowsSeveralFollowers");
  creator->SetCreationJournal(nullptr, nullptr);
  KyrListPtrKyrFace specified;
  for (int face : {0, 1, 5}) specified.Append(Face(face));
  KyrRibbonsReorderTracker::CleanRibbonFaceSpec(specified);
}

// ---- runs ----

TEST_F(KyrFilletAgentsTest, Runs_WithoutManagerFail) {
  KyrFilletRecognizer recognizer;
  KyrFilletManifoldCreator creator;
  KyrListPtrKyrDRepSeed seeds;
  KyrListPtrKyrDeclarativeManifold created;
  EXPECT_EQ(recognizer.CreateImageManifolds(), kFailure);
  EXPECT_EQ(recognizer.CreateRibbonManifolds(created, seeds), kFailure);
  EXPECT_EQ(creator.CreateRibbonManifolds(created, seeds), kFailure);
  EXPECT_EQ(created.Size(), 0);
}

// A run on the cube finds no piece among the planar faces, and the ribbon sorter's run goes
// through with no bone: both agents answer success and make nothing.
TEST_F(KyrFilletAgentsTest, Runs_RecognizerAndCreatorRunThroughTheSorter) {
  auto* recognizer = new KyrFilletRecognizer;
  ManageCube(recognizer);
  ForgetOwedMembersMet();
  EXPECT_EQ(recognizer->CreateImageManifolds(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(recognizer->GetDRepSeedsContainer().GetNumberOfRecogPrimitives(), 0);
  manager_.reset();

  auto* creator = new KyrFilletManifoldCreator(1.0);
  ManageCube(creator);
  EXPECT_EQ(creator->CreateImageManifolds(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
