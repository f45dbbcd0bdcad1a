// The copy of a loop for a confusion in its two modes: with new model cells (mode 1, the newest
// level) and with the loop's own model cells (an older level, a session journalled with report
// mode 1), the side written on the intersection edges, and the copy of a seam loop whose slit
// edge is used twice.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

class KyrVqLoopDuplicateModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  struct Copy {
    KyrSubdConfusedLoop* loop = nullptr;
    KyrSubdArrayVqVertexP oldVertices, newVertices;
    KyrSubdArrayVqEdgeP oldEdges, newEdges;
  };

  // Copies `loop` for `side` in a session at the general `level` (the newest when negative),
  // journalled into `journal` when given, calls `check` on the copy, then lets the copy go held
  // by a confused face, isolated and collected.
  void WithCopy(KyrVqLoop* loop, KyrSubdBoolean side, int level, KyrOrxJournalList* journal,
                const std::function<void(Copy&)>& check) {
    auto* configuration =
        level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector garbage;
      parameters->_GarbageCollector = &garbage;
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brep_.Body();
      parameters->_Journal = journal;
      parameters->_JournalMode = 1;
      Copy copy;
      copy.loop = loop->Duplicate(side, &copy.oldVertices, &copy.newVertices, &copy.oldEdges,
                                  &copy.newEdges);
      if (copy.loop) {
        check(copy);
        auto* holder = new KyrSubdConfusedFace(loop->RetrieveSurface());
        holder->AddExternalLoop(copy.loop, static_cast<short>(side));
        holder->Isolate();
        KyrSubdOccurence* collected = holder;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      } else {
        ADD_FAILURE() << "no copy";
      }
      parameters->_Journal = nullptr;
      parameters->_ContainerBody = nullptr;
      parameters->_GarbageCollector = nullptr;
      garbage.Flush();
    });
    configuration->Release();
  }
  // The confusion limit edges of `copy` in the loop's order (at most 10).
  static std::vector<KyrSubdConfusionLimitEdge*> Limits(KyrSubdConfusedLoop* copy) {
    std::vector<KyrSubdConfusionLimitEdge*> limits;
    KyrSubdBoundingEdge* first = copy->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge && limits.size() < 10;) {
      limits.push_back(edge->CastToCLE());
      edge = copy->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    return limits;
  }
  // The model vertices of the ends of `loop`'s edges, in the loop's order.
  static std::vector<KyrVqVertex*> Corners(KyrVqLoop* loop) {
    std::vector<KyrVqVertex*> corners;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge && corners.size() < 20;) {
      const bool forward = edge->GetOriVsEdgeDomain() == KyrSubdBooleanTrue;
      corners.push_back(dynamic_cast<KyrVqVertex*>(
          (forward ? edge->GetStart() : edge->GetEnd())->GetClass()));
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    return corners;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

// The side of the copy is the sign of its intersection edges: 3 for side 1, 4 for side -1.
TEST_F(KyrVqLoopDuplicateModesTest, Side_GivesTheSignOfTheIntersectionEdges) {
  KyrVqLoop* loop = KyrTestBrep::Loops(brep_.MakeClosedCube().faces[0])[0];
  for (KyrSubdBoolean side : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(side);
    WithCopy(loop, side, -1, nullptr, [&](Copy& copy) {
      const std::vector<KyrSubdConfusionLimitEdge*> limits = Limits(copy.loop);
      ASSERT_EQ(limits.size(), 4u);
      for (KyrSubdConfusionLimitEdge* limit : limits) {
        ASSERT_NE(limit, nullptr);
        ASSERT_NE(limit->GetLimit(), nullptr);
        EXPECT_EQ(limit->GetLimit()->GetIntersectionSign(), side == KyrSubdBooleanTrue ? 3 : 4);
      }
    });
  }
}

// Below the level that always copies the model cells, a journalled session reuses the loop's
// own: nothing is created or journalled, and each limit's first end is an occurrence of the
// loop's own corner.
TEST_F(KyrVqLoopDuplicateModesTest, ModeOtherThan1_ReusesTheLoopsModelCellsAndJournalsNothing) {
  KyrVqLoop* loop = KyrTestBrep::Loops(brep_.MakeClosedCube().faces[0])[0];
  const std::vector<KyrVqVertex*> corners = Corners(loop);
  ASSERT_EQ(corners.size(), 4u);
  KyrSoftwareConfiguration journalConfiguration;
  KyrOrxJournalList journal(&journalConfiguration);
  WithCopy(loop, KyrSubdBooleanTrue, KyrOrxVersionLevel_IntersectShell_DuplicateLoop - 1, &journal,
           [&](Copy& copy) {
             EXPECT_EQ(copy.oldVertices.GetCount(), 0);
             EXPECT_EQ(copy.newVertices.GetCount(), 0);
             EXPECT_EQ(copy.oldEdges.GetCount(), 0);
             EXPECT_EQ(copy.newEdges.GetCount(), 0);
             const std::vector<KyrSubdConfusionLimitEdge*> limits = Limits(copy.loop);
             ASSERT_EQ(limits.size(), 4u);
             for (std::size_t i = 0; i < limits.size(); ++i) {
               SCOPED_TRACE(i);
               ASSERT_NE(limits[i], nullptr);
               const bool forward =
                   limits[i]->GetOriVsEdgeDomain() == KyrSubdBooleanTrue;
               KyrSubdBoundingVertex* start = forward ? limits[i]->GetStart() : limits[i]->GetEnd();
               EXPECT_EQ(start->GetClass(), corners[i]);
             }
           });
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  // At the newest level the same loop gets cells of its own, and they are journalled.
  KyrOrxJournalList newer(&journalConfiguration);
  WithCopy(loop, KyrSubdBooleanTrue, -1, &newer, [&](Copy& copy) {
    EXPECT_EQ(copy.newVertices.GetCount(), 4);
    EXPECT_EQ(copy.newEdges.GetCount(), 4);
    for (int i = 0; i < copy.newVertices.GetCount(); ++i) {
      EXPECT_NE(copy.newVertices[i], copy.oldVertices[i]);
    }
  });
  EXPECT_GT(newer.GetNumberOfChildren(), 0);
}

// The seam face's loop runs round the square and out along the slit edge and back: in mode 1
// the slit edge is copied once, its second use reuses that copy, and the two limits of the slit
// are twins.
TEST_F(KyrVqLoopDuplicateModesTest, Seam_SecondUseReusesTheCopyAndTwinsTheLimits) {
  KyrVqFace* face = brep_.MakeSeamFace();
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  KyrVqEdge* seam = brep_.SeamEdge();
  WithCopy(loop, KyrSubdBooleanTrue, -1, nullptr, [&](Copy& copy) {
    const std::vector<KyrSubdConfusionLimitEdge*> limits = Limits(copy.loop);
    ASSERT_EQ(limits.size(), 6u);
    EXPECT_EQ(copy.oldEdges.GetCount(), 5);
    EXPECT_EQ(copy.newEdges.GetCount(), 5);
    const int at = copy.oldEdges.Find(seam);
    ASSERT_GE(at, 0);
    std::vector<KyrSubdConfusionLimitEdge*> slit;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    std::size_t k = 0;
    for (KyrSubdBoundingEdge* edge = first; edge && k < limits.size(); ++k) {
      if (edge->GetClass() == seam) slit.push_back(limits[k]);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    ASSERT_EQ(slit.size(), 2u);
    ASSERT_NE(slit[0], nullptr);
    ASSERT_NE(slit[1], nullptr);
    EXPECT_EQ(slit[0]->GetInternalAdjacent(), slit[1]);
    EXPECT_EQ(slit[1]->GetInternalAdjacent(), slit[0]);
  });
}
