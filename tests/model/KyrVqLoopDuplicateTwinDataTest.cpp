// The copy of a face's loop for a confusion: every confusion limit edge of the copy stands on
// an intersection edge whose two ends carry twin data, so that the later steps can twin them
// (the flattening of a limit edge onto it) and record multi-confusions on them.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

class KyrVqLoopDuplicateTwinDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

}  // namespace

TEST_F(KyrVqLoopDuplicateTwinDataTest, EveryLimitOfTheCopyHasTwinDataOnBothEnds) {
  KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
  const KyrSubdBoolean side = KyrSubdBooleanTrue;
  {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector garbage;
      parameters->_GarbageCollector = &garbage;
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = brep_.Body();
      KyrSubdArrayVqVertexP oldVertices, newVertices;
      KyrSubdArrayVqEdgeP oldEdges, newEdges;
      KyrSubdConfusedLoop* copy =
          loop->Duplicate(side, &oldVertices, &newVertices, &oldEdges, &newEdges);
      ASSERT_NE(copy, nullptr);
      EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();

      int limits = 0;
      KyrSubdBoundingEdge* first = copy->GetFirstEdge();
      for (KyrSubdBoundingEdge* edge = first; edge && limits < 10;) {
        KyrSubdConfusionLimitEdge* limitEdge = edge->CastToCLE();
        ASSERT_NE(limitEdge, nullptr);
        KyrSubdIntersectionEdge* limit = limitEdge->GetLimit();
        ASSERT_NE(limit, nullptr);
        for (KyrSubdBoundingVertex* end : {limit->GetStart(), limit->GetEnd()}) {
          ASSERT_NE(end, nullptr);
          KyrSubdTwinVertexData* data = end->GetTwinData();
          ASSERT_NE(data, nullptr) << "edge " << limits;
          // Nothing is paired yet: the record waits for the steps that twin the end.
          EXPECT_EQ(data->GetTwin(), nullptr);
          EXPECT_EQ(data->GetInter(), nullptr);
        }
        ++limits;
        edge = copy->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
      EXPECT_EQ(limits, 4);

      // The copy goes as a failed duplication's does: held by a confused face, isolated.
      auto* holder = new KyrSubdConfusedFace(loop->RetrieveSurface());
      holder->AddExternalLoop(copy, static_cast<short>(side));
      holder->Isolate();
      KyrSubdOccurence* collected = holder;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      parameters->_ContainerBody = nullptr;
      parameters->_GarbageCollector = nullptr;
      garbage.Flush();
    });
  }
}

// Every intersection edge of the copy lies in its confused edge (container dimension 0), so it
// answers as held iso-dimensionally and finds the duplicated face as its container face
// through that confused edge: the redress of its pair reads that face.
TEST_F(KyrVqLoopDuplicateTwinDataTest, EveryLimitOfTheCopyStandsOnAnEdgeHeldByItsConfusedEdge) {
  KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
  const KyrSubdBoolean side = KyrSubdBooleanTrue;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector garbage;
    parameters->_GarbageCollector = &garbage;
    parameters->SetConfiguration(configuration_);
    parameters->_ContainerBody = brep_.Body();
    KyrSubdArrayVqVertexP oldVertices, newVertices;
    KyrSubdArrayVqEdgeP oldEdges, newEdges;
    KyrSubdConfusedLoop* copy =
        loop->Duplicate(side, &oldVertices, &newVertices, &oldEdges, &newEdges);
    ASSERT_NE(copy, nullptr);
    KyrSubdFace* face = loop->RetrieveFace();
    ASSERT_NE(face, nullptr);

    int limits = 0;
    KyrSubdBoundingEdge* first = copy->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge && limits < 10;) {
      SCOPED_TRACE(limits);
      KyrSubdConfusionLimitEdge* limitEdge = edge->CastToCLE();
      ASSERT_NE(limitEdge, nullptr);
      KyrSubdIntersectionEdge* limit = limitEdge->GetLimit();
      ASSERT_NE(limit, nullptr);
      EXPECT_NE(limit->GetConfusedEdge(), nullptr);
      EXPECT_EQ(limit->GetIsoDimContainer(), KyrSubdBooleanTrue);
      EXPECT_EQ(limit->RetrieveContainerFace(nullptr), face);
      ++limits;
      edge = copy->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    EXPECT_EQ(limits, 4);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();

    auto* holder = new KyrSubdConfusedFace(loop->RetrieveSurface());
    holder->AddExternalLoop(copy, static_cast<short>(side));
    holder->Isolate();
    KyrSubdOccurence* collected = holder;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    parameters->_ContainerBody = nullptr;
    parameters->_GarbageCollector = nullptr;
    garbage.Flush();
  });
}

// Once the copy is held by a confused face, that face is the face of each of its limit edges:
// it is their container face, and the confused face their intersection edges collect (a
// confused face is no bounding face, so the limit edge's bounding face is none).
TEST_F(KyrVqLoopDuplicateTwinDataTest, TheConfusedFaceHoldingTheCopyIsTheFaceOfItsLimits) {
  KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
  const KyrSubdBoolean side = KyrSubdBooleanTrue;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector garbage;
    parameters->_GarbageCollector = &garbage;
    parameters->SetConfiguration(configuration_);
    parameters->_ContainerBody = brep_.Body();
    KyrSubdArrayVqVertexP oldVertices, newVertices;
    KyrSubdArrayVqEdgeP oldEdges, newEdges;
    KyrSubdConfusedLoop* copy =
        loop->Duplicate(side, &oldVertices, &newVertices, &oldEdges, &newEdges);
    ASSERT_NE(copy, nullptr);
    auto* holder = new KyrSubdConfusedFace(loop->RetrieveSurface());
    holder->AddExternalLoop(copy, static_cast<short>(side));
    ASSERT_EQ(copy->GetOwningSubdFace(), holder);

    int limits = 0;
    KyrSubdBoundingEdge* first = copy->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge && limits < 10;) {
      SCOPED_TRACE(limits);
      KyrSubdConfusionLimitEdge* limitEdge = edge->CastToCLE();
      ASSERT_NE(limitEdge, nullptr);
      EXPECT_EQ(limitEdge->RetrieveFace(), nullptr);
      EXPECT_EQ(limitEdge->RetrieveLoopFace(), holder);
      KyrSubdFace* container = nullptr;
      EXPECT_EQ(KyrTestModel::SubdCodeOf(
                    [&] { container = limitEdge->RetrieveContainerFace(nullptr); }),
                0u);
      EXPECT_EQ(container, holder);
      KyrSubdArrayFaceP faces(4);
      limitEdge->GetLimit()->CollectConfusedFaces(&faces);
      ASSERT_EQ(faces.GetCount(), 1);
      EXPECT_EQ(faces[0], holder);
      ++limits;
      edge = copy->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    EXPECT_EQ(limits, 4);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();

    holder->Isolate();
    KyrSubdOccurence* collected = holder;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    parameters->_ContainerBody = nullptr;
    parameters->_GarbageCollector = nullptr;
    garbage.Flush();
  });
}
