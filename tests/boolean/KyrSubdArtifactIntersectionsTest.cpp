// The artefact intersection edges of a compatible operation: the candidates found among the
// occurrences of an intersection, the filter that drops candidates sharing a model edge, and the
// compatible test's artefacts on the engine state of two boxes.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

namespace Ops = KyrSubdBooleanOperators;

using KyrTestModel::SubdCodeOf;

class KyrSubdArtifactIntersectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    wire_ = brep_.MakeWire();
    for (int i = 1; i <= wire_->GetNbCellUses(); ++i)
      edges_.push_back(wire_->GetCellImpl(i)->CastToEdge());
    // Two intersection edges on the first model edge, one on each of the others, and a third
    // on the first.
    for (int model : {0, 0, 1, 2, 0}) {
      auto* ie = new KyrSubdIntersectionEdge();
      ie->SetOriVsClass(KyrSubdBooleanTrue);
      edges_[static_cast<size_t>(model)]->LinkOccurence(ie);
      ies_.push_back(ie);
    }
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* ie : ies_) {
      if (KyrVqEdge* model = ie->GetVqEdge()) model->RemoveOccurence(ie, 0);
      delete ie;
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqWire* wire_ = nullptr;
  std::vector<KyrVqEdge*> edges_;
  std::vector<KyrSubdIntersectionEdge*> ies_;
};

struct SharingRow {
  const char* name;
  std::vector<int> given;  // indices into the intersection edges
  std::vector<int> kept;
  std::vector<std::pair<int, int>> partners = {};  // intersection edges paired with each other
};

void PrintTo(const SharingRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdArtifactSharingTest : public KyrSubdArtifactIntersectionsTest,
                                   public ::testing::WithParamInterface<SharingRow> {};

// Every edge whose model edge occurs more than once leaves the array; the others keep their
// order. An intersection edge and its partner on one model edge are one artefact (the search
// takes both, the removal of one destroys the other): the first of the pair stays alone, and
// the pair is dropped only when another edge shares its model edge.
TEST_P(KyrSubdArtifactSharingTest, Filter_DropsEveryEdgeOfAModelEdgeMetTwice) {
  const SharingRow& row = GetParam();
  auto ie = [this](int i) { return ies_[static_cast<size_t>(i)]; };
  for (const auto& [first, second] : row.partners) {
    ie(first)->SetInter(ie(second));
    ie(second)->SetInter(ie(first));
  }
  KyrSubdArrayEdgeP edges;
  for (int i : row.given) edges.Add(ie(i));
  Ops::RemoveArtifactCandidatesSharingEdge(edges);
  std::vector<KyrSubdEdge*> expected, kept;
  for (int i : row.kept) expected.push_back(ie(i));
  for (int i = 0; i < edges.GetCount(); ++i) kept.push_back(edges[i]);
  EXPECT_EQ(kept, expected);
  EXPECT_TRUE(NoOwedMemberMet());
  for (KyrSubdIntersectionEdge* each : ies_) each->SetInter(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Candidates, KyrSubdArtifactSharingTest,
    ::testing::Values(SharingRow{"EachModelEdgeOnce_Unchanged", {0, 2, 3}, {0, 2, 3}},
                      SharingRow{"TwoEdgesOfOneModelEdge_BothDropped", {2, 0, 3, 1}, {2, 3}},
                      SharingRow{"OneEdgeListedTwice_Dropped", {0, 2, 0}, {2}},
                      SharingRow{"ThriceAndTwice_OnlyTheLoneOneStays", {0, 1, 2, 0, 3, 2}, {3}},
                      SharingRow{"Empty_Empty", {}, {}},
                      SharingRow{"PartnersOfOneModelEdge_TheFirstStays", {1, 2, 0}, {1, 2}, {{0, 1}}},
                      SharingRow{"PartnersWithALoneEdge_TheFirstStays", {2, 0, 3, 1}, {2, 0, 3},
                                 {{0, 1}}},
                      SharingRow{"PartnersAndAThirdOfTheirModelEdge_AllDropped",
                                 {0, 4, 2, 1},
                                 {2},
                                 {{0, 1}}},
                      SharingRow{"PartnerNotACandidate_Unchanged", {0, 2, 3}, {0, 2, 3}, {{0, 1}}},
                      SharingRow{"PartnersOnTwoModelEdges_BothStay", {2, 3}, {2, 3}, {{2, 3}}},
                      SharingRow{"PartnerListedTwice_TheirModelEdgeMetTwice", {0, 1, 2, 1}, {2},
                                 {{0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrSubdArtifactIntersectionsTest, Filter_ANullEntryIsAnInternalError) {
  KyrSubdArrayEdgeP edges;
  edges.Add(ies_[0]);
  edges.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { Ops::RemoveArtifactCandidatesSharingEdge(edges); }), 0x2000du);
}

// The search for candidates: null parameters, a missing configuration and null entries are
// refused; a null array, dead occurrences and occurrences that are no intersection edge give no
// candidate; below the compatible-artefact level only the dangling test selects, from it on an
// intersection edge also goes to the compatible test, which takes no edge without partner.
TEST_F(KyrSubdArtifactIntersectionsTest, Search_RefusalsAndTheTestsEachLevelRuns) {
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  ASSERT_NE(parameters, nullptr);
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(edges_[0]->GetSubdEdges()[0]);  // the wire's own engine edge
  occurrences.Add(ies_[2]);

  EXPECT_EQ(SubdCodeOf([&] { Ops::RemoveArtifactIntersections(nullptr, &occurrences); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { Ops::RemoveArtifactIntersections(parameters, &occurrences); }),
            0x2000du)
      << "no configuration";

  struct Row {
    const char* name;
    int level;
    bool dead;
    const char* stop;
  };
  const Row rows[] = {
      {"below the level: the dangling test alone",
       KyrOrxVersionLevel_Boolean_RemoveArtifactIntersection - 1, false, ""},
      {"from the level: the compatible test, no partner",
       KyrOrxVersionLevel_Boolean_RemoveArtifactIntersection, false, ""},
      {"a dead intersection edge is passed over",
       KyrOrxVersionLevel_Boolean_RemoveArtifactIntersection, true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    parameters->SetConfiguration(configuration);
    ies_[2]->SetCollectorMark(row.dead ? 1 : 0);
    EXPECT_EQ(RunStopOf([&] { Ops::RemoveArtifactIntersections(parameters, &occurrences); }),
              row.stop);
    EXPECT_EQ(occurrences.GetCount(), 2);
    Ops::RemoveArtifactIntersections(parameters, nullptr);
    parameters->SetConfiguration(nullptr);
    configuration->Release();
  }
  ies_[2]->SetCollectorMark(0);

  auto* configuration =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_Boolean_RemoveArtifactIntersection - 1);
  parameters->SetConfiguration(configuration);
  occurrences.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { Ops::RemoveArtifactIntersections(parameters, &occurrences); }),
            0x2000du);
  parameters->SetConfiguration(nullptr);
  configuration->Release();
  session->SubdCleaner(nullptr);
  delete session;
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The search for candidates from the compatible-artefact level, by the state of the partner of
// a live intersection edge: the partner is tested in turn only while alive, since a dead
// partner (left over by an earlier removal) marks no artefact and is refused by the compatible
// test; no candidate comes of any of them and the array keeps both occurrences.
struct PartnerRow {
  const char* name;
  int level;
  int partner;  // 0: none, 1: live, -1: dead
};

void PrintTo(const PartnerRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdArtifactPartnerTest : public KyrSubdArtifactIntersectionsTest,
                                   public ::testing::WithParamInterface<PartnerRow> {};

TEST_P(KyrSubdArtifactPartnerTest, Search_PartnerTestedOnlyWhileAlive_NoCandidateNoError) {
  const PartnerRow& row = GetParam();
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  ASSERT_NE(parameters, nullptr);
  auto* configuration = new KyrSoftwareConfiguration(row.level);
  parameters->SetConfiguration(configuration);
  if (row.partner != 0) ies_[2]->SetInter(ies_[3]);
  if (row.partner < 0) ies_[3]->SetCollectorMark(1);
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(edges_[0]->GetSubdEdges()[0]);
  occurrences.Add(ies_[2]);

  EXPECT_EQ(SubdCodeOf([&] { Ops::RemoveArtifactIntersections(parameters, &occurrences); }), 0u);
  ASSERT_EQ(occurrences.GetCount(), 2);
  EXPECT_EQ(occurrences[1], ies_[2]);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(ies_[2]));
  EXPECT_TRUE(NoOwedMemberMet());

  ies_[2]->SetInter(nullptr);
  ies_[3]->SetCollectorMark(0);
  parameters->SetConfiguration(nullptr);
  configuration->Release();
  session->SubdCleaner(nullptr);
  delete session;
}

INSTANTIATE_TEST_SUITE_P(
    Partners, KyrSubdArtifactPartnerTest,
    ::testing::Values(
        PartnerRow{"NoPartner", KyrOrxVersionLevel_Boolean_RemoveArtifactIntersection, 0},
        PartnerRow{"LivePartnerInNothing", KyrOrxVersionLevel_Boolean_RemoveArtifactIntersection,
                   1},
        PartnerRow{"DeadPartner", KyrOrxVersionLevel_Boolean_RemoveArtifactIntersection, -1},
        PartnerRow{"DeadPartnerNewestLevel", KyrOrxVersionLevel_IntersectShell_Orientation, -1}),
    [](const ::testing::TestParamInfo<PartnerRow>& info) { return info.param.name; });

// The compatible test on one intersection edge: a null or dead edge is refused; an edge without
// model edge, without partner or with a dead partner is no artefact; below the non-manifold
// level the dangling test waits for the containers, and an edge lying in nothing is none either,
// while from that level an edge without ends cannot be tested for dangling.
TEST_F(KyrSubdArtifactIntersectionsTest, Compatible_RefusalsAndEdgesThatAreNoArtefact) {
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  ASSERT_NE(parameters, nullptr);
  auto* lone = new KyrSubdIntersectionEdge();  // no model edge
  struct Row {
    const char* name;
    int level;
    std::function<KyrSubdEdge*()> edge;
    int answer;  // -1: the engine internal error
  };
  const int below = KyrOrxVersionLevel_Compatible_NonManifoldArtifact - 1;
  const int newest = KyrOrxVersionLevel_IntersectShell_Orientation;
  const Row rows[] = {
      {"null edge", newest, [] { return nullptr; }, -1},
      {"dead edge", newest,
       [&] {
         ies_[0]->SetCollectorMark(1);
         return ies_[0];
       },
       -1},
      {"no model edge", newest, [&] { return lone; }, 0},
      {"no partner", newest, [&] { return ies_[0]; }, 0},
      {"dead partner", newest,
       [&] {
         ies_[0]->SetInter(ies_[1]);
         ies_[1]->SetCollectorMark(1);
         return ies_[0];
       },
       0},
      {"below the non-manifold level: no container", below,
       [&] {
         ies_[0]->SetInter(ies_[1]);
         return ies_[0];
       },
       0},
      {"from it: no ends to test", newest,
       [&] {
         ies_[0]->SetInter(ies_[1]);
         return ies_[0];
       },
       -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    parameters->SetConfiguration(configuration);
    KyrSubdEdge* edge = row.edge();
    if (row.answer < 0) {
      EXPECT_EQ(SubdCodeOf([&] { Ops::IsCompatibleArtifact(edge); }), 0x2000du);
    } else {
      EXPECT_EQ(Ops::IsCompatibleArtifact(edge), row.answer);
    }
    ies_[0]->SetInter(nullptr);
    ies_[0]->SetCollectorMark(0);
    ies_[1]->SetCollectorMark(0);
    parameters->SetConfiguration(nullptr);
    configuration->Release();
  }
  delete lone;
  session->SubdCleaner(nullptr);
  delete session;
  EXPECT_TRUE(NoOwedMemberMet());
}

// The removal of artefacts: nothing without array; a null entry or an edge without model edge
// is refused; an edge curve of no twin pair goes alone: out of the array of all edges and out
// of its wire, into the collector.
TEST_F(KyrSubdArtifactIntersectionsTest, Removal_AnEdgeCurveWithoutTwinGoesAlone) {
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  ASSERT_NE(parameters, nullptr);
  auto* collector = new KyrSubdGarbageCollector();
  parameters->_GarbageCollector = collector;
  auto* configuration = new KyrSoftwareConfiguration();
  parameters->SetConfiguration(configuration);

  Ops::CheckCompatibleArtefacts(configuration, nullptr, nullptr);
  auto* lone = new KyrSubdIntersectionEdge();  // no model edge
  for (KyrSubdEdge* entry : {static_cast<KyrSubdEdge*>(nullptr), static_cast<KyrSubdEdge*>(lone)}) {
    KyrSubdArrayEdgeP artefacts;
    artefacts.Add(entry);
    EXPECT_EQ(
        SubdCodeOf([&] { Ops::CheckCompatibleArtefacts(configuration, &artefacts, nullptr); }),
        0x2000du);
  }
  delete lone;

  // The last model edge keeps only the wire's own engine edge.
  edges_[2]->RemoveOccurence(ies_[3], 0);
  KyrSubdEdge* curve = edges_[2]->GetSubdEdges()[0];
  ASSERT_NE(curve, nullptr);
  ASSERT_NE(curve->CastToEdgeCurve(), nullptr);
  KyrSubdArrayOccurenceP all;
  all.Add(ies_[0]);
  all.Add(curve);
  KyrSubdArrayEdgeP artefacts;
  artefacts.Add(curve);
  const int uses = wire_->GetNbCellUses();
  Ops::CheckCompatibleArtefacts(configuration, &artefacts, &all);
  EXPECT_FALSE(KyrSubdOccurence::IsLive(curve));
  ASSERT_EQ(all.GetCount(), 1);
  EXPECT_EQ(all[0], ies_[0]);
  // The wire lost the edge, and the model edge, held by nothing else, went with it.
  EXPECT_EQ(wire_->GetNbCellUses(), uses - 1);
  EXPECT_TRUE(NoOwedMemberMet());

  parameters->_GarbageCollector = nullptr;
  collector->Flush();
  delete collector;
  parameters->SetConfiguration(nullptr);
  configuration->Release();
  session->SubdCleaner(nullptr);
  delete session;
}

// The compatible test's artefacts, on the engine state that a fusion leaves around an
// intersection edge E of a box D whose partner runs along an edge curve of the bottom face (the
// wall) of a cube C: E reaches its model vertex V1 alone and V2 together with the intersection
// edges of two more model edges. E is an artefact when one of those edges meets E's face and the
// wall and another E's face and the wall's face across the partner's edge, without the wall; or
// when, E and its partner both lying on edge curves and V1 lying on no confusion, one of them
// holds an intersection edge lying in nothing (an intersection vertex of V1 lying on a bounding
// vertex confirms the confusion, and that evidence is then not looked for). Take one of those
// away and E is none.
TEST(KyrSubdCompatibleArtifactTest, EdgesAtTheSharedEnd_MakeTheDanglingEdgeAnArtefact) {
  struct Row {
    const char* name;
    bool ownOnAFace;      // E lies in a face of D (else on an edge curve of D)
    bool confusion;       // V1 lies on a confusion
    bool looseEvidence;   // the second model edge holds an intersection edge lying in nothing
    bool wallMeeting;     // the second model edge meets E's face and the wall
    bool faceMeeting;     // the third meets E's face and the face across the partner's edge
    unsigned char answer;
  };
  const Row rows[] = {
      {"both on edge curves, an edge lying in nothing", false, false, true, false, false, 1},
      {"both on edge curves, every edge lying somewhere", false, false, false, false, false, 0},
      {"on a confusion, wall and face meetings", true, true, false, true, true, 1},
      {"on a confusion, no face meeting", true, true, false, true, false, 0},
      {"on a confusion, no wall meeting", true, true, false, false, true, 0},
      {"on no confusion, wall and face meetings", true, false, false, true, true, 1},
      {"on a confusion, an edge lying in nothing", false, true, true, false, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    SetFactory(&factory);
    {
      KyrTestBrep walls(factory);
      KyrTestBrep boxes(factory);
      KyrTestBrep wires(factory);
      const KyrTestBrep::Solid cube = walls.MakeClosedCube();
      const KyrTestBrep::Solid box = boxes.MakeClosedBox(KyrMathPoint(0, 0, -1), KyrMathPoint(1, 1, 0));
      auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      ASSERT_NE(parameters, nullptr);
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);

      KyrSubdBoundingEdge* along =
          KyrTestModel::ChainOf(KyrTestBrep::Loops(cube.faces[0]).at(0)).at(0);
      KyrSubdBoundingEdge* ownCurve =
          KyrTestModel::ChainOf(KyrTestBrep::Loops(box.faces[1]).at(0)).at(0);
      KyrSubdFaceSurface* ownFace = box.faces[1]->GetSubdFace();
      KyrSubdFaceSurface* wall = cube.faces[0]->GetSubdFace();
      KyrSubdArrayFaceP across;
      ASSERT_EQ(along->RetrieveContainerFace(&across), wall);
      ASSERT_EQ(across.GetCount(), 1);
      KyrSubdFace* face = across[0];
      KyrSubdOccurence* own = row.ownOnAFace ? static_cast<KyrSubdOccurence*>(ownFace)
                                             : static_cast<KyrSubdOccurence*>(ownCurve);

      KyrVqVertex* v1 = wires.Vertex(KyrMathPoint(5, 0, 0));
      KyrVqVertex* v2 = wires.Vertex(KyrMathPoint(6, 0, 0));
      KyrVqEdge* models[3] = {wires.Edge(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 0, 0)),
                              wires.Edge(KyrMathPoint(6, 0, 0), KyrMathPoint(7, 0, 0)),
                              wires.Edge(KyrMathPoint(6, 0, 0), KyrMathPoint(6, 1, 0))};
      std::vector<KyrSubdIntersectionEdge*> made;
      std::vector<std::pair<KyrVqVertex*, KyrSubdBoundingVertex*>> ends;
      // An intersection edge of `model` lying in `container`, starting at `start` (and ending at
      // `end` when given).
      auto intersection = [&](KyrVqEdge* model, KyrSubdOccurence* container, KyrVqVertex* start,
                              KyrVqVertex* end) {
        auto* ie = new KyrSubdIntersectionEdge();
        ie->SetOriVsClass(KyrSubdBooleanTrue);
        model->LinkOccurence(ie);
        ie->SetContainer(container);
        for (auto [vertex, atStart] : {std::pair{start, true}, std::pair{end, false}}) {
          if (!vertex) continue;
          auto* bounding = new KyrSubdBoundingVertex();
          if (atStart)
            ie->LinkStart(bounding);
          else
            ie->LinkEnd(bounding);
          vertex->LinkOccurence(bounding);
          ends.emplace_back(vertex, bounding);
        }
        made.push_back(ie);
        return ie;
      };
      KyrSubdIntersectionEdge* partner = intersection(models[0], along, nullptr, nullptr);
      KyrSubdIntersectionEdge* edge = intersection(models[0], own, v1, v2);
      edge->SetInter(partner);
      KyrSubdOccurence* elsewhere = box.faces[2]->GetSubdFace();
      intersection(models[1], row.looseEvidence ? nullptr : elsewhere, v2, nullptr);
      if (row.wallMeeting) {
        intersection(models[1], ownFace, v2, nullptr);
        intersection(models[1], wall, v2, nullptr);
      }
      intersection(models[2], elsewhere, v2, nullptr);
      if (row.faceMeeting) {
        intersection(models[2], ownFace, v2, nullptr);
        intersection(models[2], face, v2, nullptr);
      }
      KyrSubdIntersectionVertex* onConfusion = nullptr;
      if (row.confusion) {
        onConfusion = new KyrSubdIntersectionVertex();
        onConfusion->SetContainerAndDimension(along->GetStart(), 0);
        v1->LinkOccurence(onConfusion);
      }

      EXPECT_EQ(KyrSubdBooleanOperators::IsCompatibleArtifact(edge), row.answer);

      if (onConfusion) {
        v1->RemoveOccurence(onConfusion, 0);
        onConfusion->SetContainerAndDimension(nullptr, -1);
        delete onConfusion;
      }
      for (auto& [vertex, bounding] : ends) vertex->RemoveOccurence(bounding, 0);
      for (KyrSubdIntersectionEdge* ie : made) {
        ie->SetInter(nullptr);
        ie->SetContainer(nullptr);
        if (KyrVqEdge* model = ie->GetVqEdge()) model->RemoveOccurence(ie, 0);
        delete ie->GetStart();
        delete ie->GetEnd();
        ie->SetStart(nullptr);
        ie->SetEnd(nullptr);
        delete ie;
      }
      parameters->SetConfiguration(nullptr);
      configuration->Release();
      session->SubdCleaner(nullptr);
      delete session;
    }
    SetFactory(nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
