// Degenerated edge curves leaving their loop one by one: the loop closes across each, and the
// one that leaves the loop empty takes the loop and its face with it.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdEdgeCurveDegenerateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override { SetFactory(nullptr); }

  static std::vector<KyrSubdEdgeCurve*> Chain(KyrVqLoop* loop) {
    std::vector<KyrSubdEdgeCurve*> chain;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e && chain.size() < 10;) {
      chain.push_back(e->CastToEdgeCurve());
      e = loop->GetNextEdgeInDomain(e);
      if (e == first) break;
    }
    return chain;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

// The four edge curves of a loop degenerate in loop order. While edges remain the loop and its
// face stay and nothing is journalled. The last one leaves the loop empty and the face lets the
// loop go, which leaves its model container. A face left without loops goes too: its deletion
// is journalled with its model cell, it leaves its shell's face list and is collected, its model
// face letting it go. A face that keeps its outer loop when its hole shrinks to a point stays.
TEST_F(KyrSubdEdgeCurveDegenerateTest, LastEdgeOut_TakesTheLoopAndALooplessFace) {
  struct Row {
    const char* name;
    bool hole;  // the face with a hole, whose hole degenerates; else the cube's face z = 0
  };
  const Row rows[] = {{"the cube's face z = 0", false}, {"the hole of a face", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The face with a hole comes from a brep of its own: the cube's row merged vertices away
    // that the fixture's brep would find again at their points.
    KyrTestBrep holed(factory_);
    KyrVqFace* model = row.hole ? holed.MakeFaceWithHole() : cube_.faces[0];
    KyrVqShell* shell = row.hole ? nullptr : cube_.shells[0];
    std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(model);
    ASSERT_EQ(loops.size(), row.hole ? 2u : 1u);
    KyrVqLoop* loop = loops.back();
    KyrSubdBoundingFace* face = loop->GetFace();
    ASSERT_NE(face, nullptr);
    const std::vector<KyrSubdEdgeCurve*> chain = Chain(loop);
    ASSERT_EQ(chain.size(), 4u);
    for (KyrSubdEdgeCurve* curve : chain) ASSERT_NE(curve, nullptr);
    if (shell) {
      ASSERT_EQ(shell->GetNbFaces(), 6);
    }
    loop->AddRef();  // kept to look at once it left its container
    model->AddRef();

    KyrOrxJournalList journal;
    KyrSubdGarbageCollector garbage;
    std::vector<int> facesAfter, itemsAfter;
    std::vector<bool> faceLiveAfter;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_Journal = &journal;
      parameters->_GarbageCollector = &garbage;
      const std::string stop = KyrSubdTest::NotYetBuiltMember([&] {
        for (KyrSubdEdgeCurve* curve : chain) {
          // Its end vertex merges into its start vertex: the edge runs from a vertex to itself.
          KyrVqVertex* start = curve->GetStart()->GetVqVertex();
          KyrVqVertex* end = curve->GetEnd()->GetVqVertex();
          if (start != end) start->Merge(end, configuration);
          curve->DestroyDegeneratedEdge(nullptr);
          std::vector<KyrOrxJournalItem*> items;
          journal.CollectItems(items);
          itemsAfter.push_back(static_cast<int>(items.size()));
          facesAfter.push_back(shell ? shell->GetNbFaces() : 0);
          faceLiveAfter.push_back(KyrSubdOccurence::IsLive(face));
        }
      });
      EXPECT_EQ(stop, "");
      // The callers of the destruction collect the degenerated edges: so does the test.
      for (KyrSubdEdgeCurve* curve : chain) {
        KyrSubdOccurence* dead = curve;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      }
      parameters->_Journal = nullptr;
      parameters->_GarbageCollector = nullptr;
    });
    garbage.Flush();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(loop->GetFace(), nullptr);
    EXPECT_EQ(loop->GetContainer(), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    if (row.hole) {
      EXPECT_EQ(items.size(), 0u);
      EXPECT_EQ(faceLiveAfter, (std::vector<bool>{true, true, true, true}));
      EXPECT_EQ(static_cast<KyrSubdBoundingFace*>(model->GetSubdFace()), face);
      EXPECT_EQ(KyrTestBrep::Loops(model), (std::vector<KyrVqLoop*>{loops[0]}));
    } else {
      EXPECT_EQ(itemsAfter, (std::vector<int>{0, 0, 0, 1}));
      EXPECT_EQ(facesAfter, (std::vector<int>{6, 6, 6, 5}));
      EXPECT_EQ(faceLiveAfter, (std::vector<bool>{true, true, true, false}));
      ASSERT_EQ(items.size(), 1u);
      EXPECT_EQ(items[0]->GetType(), 26);
      ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
      EXPECT_EQ(items[0]->GetFirstObjs()[1], model->GetInterface());
      EXPECT_EQ(items[0]->GetLastObjs().Size(), 0);
      EXPECT_EQ(model->GetSubdFace(), nullptr) << "the model face let its engine face go";
    }
    loop->Release();
    model->Release();
  }
}

// A degenerated edge curve's confused partner of another kind than an intersection edge or an
// edge curve (a confusion's confused edge) goes with it; an intersection edge partner, which
// the edge curve's twin data do not name, stays.
TEST_F(KyrSubdEdgeCurveDegenerateTest, ConfusedPartner_GoesUnlessAnEdgeCurve) {
  struct Row {
    const char* name;
    bool confusedEdge;  // else an intersection edge
  };
  const Row rows[] = {{"a confused edge goes", true}, {"an intersection edge stays", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    cube_ = brep_.MakeClosedCube();
    KyrVqLoop* loop = KyrTestBrep::Loops(cube_.faces[0])[0];
    KyrSubdEdgeCurve* curve = Chain(loop)[0];
    KyrSubdEdge* partner = nullptr;
    if (row.confusedEdge)
      partner = new KyrSubdConfusedEdge();
    else
      partner = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    curve->SetConfusedEdge(partner);
    partner->SetConfusedEdge(curve);
    KyrSubdGarbageCollector garbage;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_GarbageCollector = &garbage;
      EXPECT_EQ(KyrSubdTest::NotYetBuiltMember([&] {
                  KyrVqVertex* start = curve->GetStart()->GetVqVertex();
                  KyrVqVertex* end = curve->GetEnd()->GetVqVertex();
                  if (start != end) start->Merge(end, configuration);
                  curve->DestroyDegeneratedEdge(nullptr);
                }),
                "");
      EXPECT_EQ(KyrSubdOccurence::IsLive(partner), !row.confusedEdge);
      if (row.confusedEdge) {
        EXPECT_EQ(curve->GetConfusedEdge(), nullptr);
      }
      // The partner that stayed goes before the run ends.
      if (!row.confusedEdge) {
        partner->SetConfusedEdge(nullptr);
        curve->SetConfusedEdge(nullptr);
        partner->Isolate();
        KyrSubdOccurence* held = partner;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(held);
      }
      // The callers of the destruction collect the degenerated edge: so does the test.
      KyrSubdOccurence* dead = curve;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      parameters->_GarbageCollector = nullptr;
    });
    garbage.Flush();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(loop->GetNbEdges(), 3);
  }
}

}  // namespace
