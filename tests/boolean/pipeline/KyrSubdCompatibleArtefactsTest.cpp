// The removal of artefact edges of a compatible operation on the intersection of two crossing
// boxes: an intersection edge goes with its paired edge, below and from the dead-end level.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMProcManager.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

namespace {

// The live intersection edges of `model`.
int LiveIntersectionEdges(KyrVqEdge* model) {
  int count = 0;
  KyrSubdArrayMemEdgeP& edges = model->GetSubdEdges();
  for (int i = 0; i < edges.GetCount(); ++i)
    if (KyrSubdOccurence::IsLive(edges[i]) && edges[i]->CastToIntersectionEdge()) ++count;
  return count;
}

class KyrSubdCompatibleArtefactsTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_EQ(KyrMProcManager::GetMProcLockCount(), 0);
  }

  // Intersects two crossing boxes in a session at `level`, then runs `work` on the occurrences
  // the intersection made, with a collector of the session's.
  void RunOnCrossingBoxes(
      int level,
      const std::function<void(KyrSoftwareConfiguration*, KyrSubdArrayOccurenceP&)>& work) {
    a_.MakeClosedBox({0, 0, 0}, {2, 2, 2});
    b_.MakeClosedBox({1, 1, 1}, {3, 3, 3});
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationUnion;
      auto* configuration = new KyrSoftwareConfiguration();
      configuration->SetOrxLevel("Orx_Versionning_IntersectionSS_UselessIEForDeadEnd", level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      mvA_.FillWithBody(a_.Body());
      mvB_.FillWithBody(b_.Body());
      parameters->_ContainerBody = a_.Body();
      KyrSubdArrayOccurenceP list;
      mvA_.IntersectTopologyMulti(&mvB_, &list, nullptr);
      auto* collector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = collector;
      work(configuration, list);
      list.CleanGarbage();
      parameters->_GarbageCollector = nullptr;
      collector->Flush();
      delete collector;
      parameters->_ContainerBody = nullptr;
      for (KyrTestBrep* brep : {&a_, &b_})
        KyrSubdBooleanOperators::CancelCompositesOfBody(brep->Body());
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrSubdMultiVolume mvA_;
  KyrSubdMultiVolume mvB_;
};

// An intersection edge with its paired edge is removed with it, taken out of its model edge,
// and the intersection vertices it alone held are freed without any link left (the removal
// checks it), below and from the dead-end level on.
TEST_P(KyrSubdCompatibleArtefactsTest, AnIntersectionEdgeGoesWithItsPairedEdge) {
  const bool deadEndLevel = GetParam();
  const int level = deadEndLevel ? KyrOrxVersionLevel_IntersectionSS_UselessIEForDeadEnd
                                 : KyrOrxVersionLevel_IntersectionSS_UselessIEForDeadEnd - 1;
  bool found = false;
  RunOnCrossingBoxes(level, [&](KyrSoftwareConfiguration* configuration,
                                KyrSubdArrayOccurenceP& list) {
    // The intersection edge whose model edge holds the most intersection edges.
    KyrSubdIntersectionEdge* edge = nullptr;
    for (int i = 0; i < list.GetCount(); ++i) {
      KyrSubdIntersectionEdge* candidate = list[i] && KyrSubdOccurence::IsLive(list[i])
                                               ? list[i]->CastToIntersectionEdge()
                                               : nullptr;
      if (!candidate || !KyrSubdOccurence::IsLive(candidate->GetInter()) || !candidate->GetVqEdge())
        continue;
      if (!edge ||
          LiveIntersectionEdges(candidate->GetVqEdge()) > LiveIntersectionEdges(edge->GetVqEdge()))
        edge = candidate;
    }
    ASSERT_NE(edge, nullptr);
    found = true;
    KyrSubdIntersectionEdge* paired = edge->GetInter();
    KyrVqEdge* model = edge->GetVqEdge();
    ASSERT_NE(model, nullptr);
    // The model edge goes with its last engine edge: held here to be read afterwards.
    KyrIOrxObject* held = model->GetInterface();
    held->AddRef();
    const int before = LiveIntersectionEdges(model);
    ASSERT_GE(before, 2);
    KyrSubdArrayEdgeP artefacts;
    artefacts.Add(edge);
    KyrSubdBooleanOperators::CheckCompatibleArtefacts(configuration, &artefacts, &list);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(edge));
    EXPECT_FALSE(KyrSubdOccurence::IsLive(paired));
    EXPECT_EQ(LiveIntersectionEdges(model), before - 2);
    held->Release();
  });
  EXPECT_TRUE(found);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The artefact search takes an intersection edge together with its partner (the compatible test
// on the partner accepts it through the edge). On a real intersection every intersection edge is
// listed with its partner on one model edge; the filter of candidates keeps the first of such a
// pair, whose removal takes the partner with it and leaves the model edge without intersection
// edge.
TEST_P(KyrSubdCompatibleArtefactsTest, APairOfPartnersFiltered_OneStaysAndBothGo) {
  const bool deadEndLevel = GetParam();
  const int level = deadEndLevel ? KyrOrxVersionLevel_IntersectionSS_UselessIEForDeadEnd
                                 : KyrOrxVersionLevel_IntersectionSS_UselessIEForDeadEnd - 1;
  int pairs = 0;
  RunOnCrossingBoxes(level, [&](KyrSoftwareConfiguration* configuration,
                                KyrSubdArrayOccurenceP& list) {
    KyrSubdIntersectionEdge* edge = nullptr;
    for (int i = 0; i < list.GetCount(); ++i) {
      KyrSubdIntersectionEdge* candidate = list[i] && KyrSubdOccurence::IsLive(list[i])
                                               ? list[i]->CastToIntersectionEdge()
                                               : nullptr;
      if (!candidate || !candidate->GetVqEdge()) continue;
      KyrSubdIntersectionEdge* partner = candidate->GetInter();
      ASSERT_TRUE(KyrSubdOccurence::IsLive(partner)) << i;
      EXPECT_EQ(partner->GetInter(), candidate) << i;
      EXPECT_EQ(partner->GetVqEdge(), candidate->GetVqEdge()) << i;
      EXPECT_GE(list.Find(partner), 0) << i;
      ++pairs;
      if (!edge && LiveIntersectionEdges(candidate->GetVqEdge()) == 2) edge = candidate;
    }
    ASSERT_NE(edge, nullptr);
    KyrSubdIntersectionEdge* partner = edge->GetInter();
    KyrVqEdge* model = edge->GetVqEdge();
    KyrIOrxObject* held = model->GetInterface();
    held->AddRef();
    KyrSubdArrayEdgeP candidates;
    candidates.Add(partner);
    candidates.Add(edge);
    KyrSubdBooleanOperators::RemoveArtifactCandidatesSharingEdge(candidates);
    ASSERT_EQ(candidates.GetCount(), 1);
    EXPECT_EQ(candidates[0], partner);
    KyrSubdBooleanOperators::CheckCompatibleArtefacts(configuration, &candidates, &list);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(edge));
    EXPECT_FALSE(KyrSubdOccurence::IsLive(partner));
    EXPECT_EQ(LiveIntersectionEdges(model), 0);
    held->Release();
  });
  EXPECT_GE(pairs, 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrSubdCompatibleArtefactsTest, ::testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "FromTheDeadEndLevel"
                                                         : "BelowTheDeadEndLevel");
                         });

}  // namespace
