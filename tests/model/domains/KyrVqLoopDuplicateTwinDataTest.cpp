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
    loop_ = KyrTestBrep::Loops(cube_.faces[0])[0];
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }

  // Calls `work` with a copy of the first loop of the cube's first face, made in a session with a
  // garbage collector of its own. The copy then goes as a failed duplication's does: held by a
  // confused face (the one `work` set in `holder`, or a new one), isolated and collected.
  template <class Work>
  void WithCopy(Work work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector garbage;
      parameters->_GarbageCollector = &garbage;
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = brep_.Body();
      KyrSubdArrayVqVertexP oldVertices, newVertices;
      KyrSubdArrayVqEdgeP oldEdges, newEdges;
      KyrSubdConfusedLoop* copy =
          loop_->Duplicate(kSide, &oldVertices, &newVertices, &oldEdges, &newEdges);
      ASSERT_NE(copy, nullptr);
      KyrSubdConfusedFace* holder = nullptr;
      work(copy, holder);
      if (!holder) holder = Hold(copy);
      holder->Isolate();
      KyrSubdOccurence* collected = holder;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      parameters->_ContainerBody = nullptr;
      parameters->_GarbageCollector = nullptr;
      garbage.Flush();
    });
  }
  // A confused face on the loop's surface holding `copy` as its external loop.
  KyrSubdConfusedFace* Hold(KyrSubdConfusedLoop* copy) {
    auto* holder = new KyrSubdConfusedFace(loop_->RetrieveSurface());
    holder->AddExternalLoop(copy, static_cast<short>(kSide));
    return holder;
  }
  // Calls `visit` on each confusion limit edge of `copy` in the loop's order; answers how many
  // it met, at most 10 so that a ring that does not close ends.
  template <class Visit>
  static int ForEachLimitEdge(KyrSubdConfusedLoop* copy, Visit visit) {
    int limits = 0;
    KyrSubdBoundingEdge* first = copy->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge && limits < 10;) {
      SCOPED_TRACE(limits);
      KyrSubdConfusionLimitEdge* limitEdge = edge->CastToCLE();
      if (!limitEdge) {
        ADD_FAILURE() << "edge " << limits << " is no confusion limit edge";
        break;
      }
      visit(limitEdge);
      ++limits;
      edge = copy->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    return limits;
  }

  static constexpr KyrSubdBoolean kSide = KyrSubdBooleanTrue;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqLoop* loop_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

}  // namespace

TEST_F(KyrVqLoopDuplicateTwinDataTest, EveryLimitOfTheCopyHasTwinDataOnBothEnds) {
  WithCopy([&](KyrSubdConfusedLoop* copy, KyrSubdConfusedFace*&) {
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    const int limits = ForEachLimitEdge(copy, [&](KyrSubdConfusionLimitEdge* limitEdge) {
      KyrSubdIntersectionEdge* limit = limitEdge->GetLimit();
      ASSERT_NE(limit, nullptr);
      for (KyrSubdBoundingVertex* end : {limit->GetStart(), limit->GetEnd()}) {
        ASSERT_NE(end, nullptr);
        KyrSubdTwinVertexData* data = end->GetTwinData();
        ASSERT_NE(data, nullptr);
        // Nothing is paired yet: the record waits for the steps that twin the end.
        EXPECT_EQ(data->GetTwin(), nullptr);
        EXPECT_EQ(data->GetInter(), nullptr);
      }
    });
    EXPECT_EQ(limits, 4);
  });
}

// Every intersection edge of the copy lies in its confused edge (container dimension 0), so it
// answers as held iso-dimensionally and finds the duplicated face as its container face
// through that confused edge: the redress of its pair reads that face.
TEST_F(KyrVqLoopDuplicateTwinDataTest, EveryLimitOfTheCopyStandsOnAnEdgeHeldByItsConfusedEdge) {
  WithCopy([&](KyrSubdConfusedLoop* copy, KyrSubdConfusedFace*&) {
    KyrSubdFace* face = loop_->RetrieveFace();
    ASSERT_NE(face, nullptr);
    const int limits = ForEachLimitEdge(copy, [&](KyrSubdConfusionLimitEdge* limitEdge) {
      KyrSubdIntersectionEdge* limit = limitEdge->GetLimit();
      ASSERT_NE(limit, nullptr);
      EXPECT_NE(limit->GetConfusedEdge(), nullptr);
      EXPECT_EQ(limit->GetIsoDimContainer(), KyrSubdBooleanTrue);
      EXPECT_EQ(limit->RetrieveContainerFace(nullptr), face);
    });
    EXPECT_EQ(limits, 4);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  });
}

// Once the copy is held by a confused face, that face is the face of each of its limit edges:
// it is their container face, and the confused face their intersection edges collect (a
// confused face is no bounding face, so the limit edge's bounding face is none).
TEST_F(KyrVqLoopDuplicateTwinDataTest, TheConfusedFaceHoldingTheCopyIsTheFaceOfItsLimits) {
  WithCopy([&](KyrSubdConfusedLoop* copy, KyrSubdConfusedFace*& holder) {
    holder = Hold(copy);
    ASSERT_EQ(copy->GetOwningSubdFace(), holder);
    const int limits = ForEachLimitEdge(copy, [&](KyrSubdConfusionLimitEdge* limitEdge) {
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
    });
    EXPECT_EQ(limits, 4);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  });
}
