// The copy of an intersection edge lying on a cell of the other operand: its own model edge and
// model vertices, shared through the caller's vertex list, the lying edge's codes, and the
// journal item of its creation.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "KyrSubdLyingPairTest.h"
#include "KyrSubdPlanarPairTest.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;

class KyrSubdIntersectionEdgeLyingOnTest : public KyrSubdLyingPairTest {
 protected:
  void SetUp() override {
    KyrSubdPlanarPairTest::SetUp();
    floor_ = Floor();
    wall_ = Wall();
  }

  /// Runs `body` in the session once the driver of the floor and the wall found their curve.
  void InSession(const std::function<void(KyrSubdParameters*)>& body) {
    KyrSubdPlanarPairTest::InSession([&](KyrSubdParameters* parameters) {
      Drive();
      body(parameters);
    });
  }

  /// A linked pair on the driver's curve with its model edge and model vertices, the wall's
  /// edge lying on the wall, with codes that differ from the defaults.
  KyrSubdIntersectionEdge* LyingPair() {
    KyrSubdIntersectionEdge* edge = KyrSubdLyingPairTest::LyingPair();
    edge->SetSidePositions(0, 1, 3, 1);
    edge->SetTopoStatus(3, 1, 2);
    edge->SetInitialOrder(KyrSubdIntersectionEdge::kOrderAfterBefore);
    return edge;
  }

  static KyrVqVertex* ModelOf(KyrSubdBoundingVertex* vertex) {
    return dynamic_cast<KyrVqVertex*>(vertex->GetClass());
  }

};

// The copy has a model edge and model vertices of its own, made in the container body and
// recorded as (old, copy) pairs; it carries the lying edge's curve, orientation, side
// positions, codes and container, and does not lie on anything. A second copy of the same
// edge reuses the two copied model vertices.
TEST_F(KyrSubdIntersectionEdgeLyingOnTest, CreateLyingOn_MakesItsOwnModelCellsAndKeepsTheCodes) {
  InSession([&](KyrSubdParameters*) {
    KyrSubdIntersectionEdge* lying = LyingPair();
    KyrSubdArrayVqVertexP pairs;
    KyrSubdArrayIntersectionVertexP inters;
    KyrSubdIntersectionEdge* copy = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] {
                copy = KyrSubdIntersectionEdge::CreateLyingOn(lying, 0, &pairs, &inters);
              }),
              "");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, lying);
    EXPECT_EQ(copy->IsLyingOn(), KyrSubdBooleanFalse);
    auto* model = dynamic_cast<KyrVqEdge*>(copy->GetClass());
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model, lying->GetClass());
    short want = 0, got = 0;
    KyrEdgeCurve* curve = lying->RetrieveEdgeCurve(&want);
    EXPECT_EQ(copy->RetrieveEdgeCurve(&got), curve);
    EXPECT_EQ(got, want);
    EXPECT_EQ(copy->GetSupportCurve(), lying->GetSupportCurve());
    EXPECT_EQ(copy->GetOriVsClass(), lying->GetOriVsClass());
    EXPECT_EQ(copy->GetBeforVsBefor(), 0);
    EXPECT_EQ(copy->GetBeforVsAfter(), 1);
    EXPECT_EQ(copy->GetAfterVsBefor(), 3);
    EXPECT_EQ(copy->GetAfterVsAfter(), 1);
    EXPECT_EQ(copy->GetIntersectionSign(), 3);
    EXPECT_EQ(copy->GetTopoStatus(), 1);
    EXPECT_EQ(copy->GetIntersectionCrossing(), 2);
    EXPECT_EQ(copy->GetInitialOrder(), KyrSubdIntersectionEdge::kOrderAfterBefore);
    EXPECT_EQ(copy->GetContainer(), wall_);
    EXPECT_EQ(copy->GetContainerDimension(), lying->GetContainerDimension());

    // The model vertices: new ones, paired with the lying edge's, placed on the copy's ends.
    KyrVqVertex* oldStart = ModelOf(lying->GetStart());
    KyrVqVertex* oldEnd = ModelOf(lying->GetEnd());
    KyrVqVertex* newStart = ModelOf(copy->GetStart());
    KyrVqVertex* newEnd = ModelOf(copy->GetEnd());
    ASSERT_NE(newStart, nullptr);
    ASSERT_NE(newEnd, nullptr);
    EXPECT_NE(newStart, oldStart);
    EXPECT_NE(newEnd, oldEnd);
    EXPECT_NE(newStart, newEnd);
    ASSERT_EQ(pairs.GetCount(), 4);
    EXPECT_EQ(pairs[0], oldStart);
    EXPECT_EQ(pairs[1], newStart);
    EXPECT_EQ(pairs[2], oldEnd);
    EXPECT_EQ(pairs[3], newEnd);
    auto* startPoint = dynamic_cast<KyrMacroPoint*>(newStart->GetGeometry());
    ASSERT_NE(startPoint, nullptr);
    EXPECT_GT(startPoint->Locate(copy->GetStart()->GetPOEC()), 0);
    KyrVqVertex *edgeStart = nullptr, *edgeEnd = nullptr;
    model->GetVerticesImpl(&edgeStart, &edgeEnd);
    EXPECT_TRUE((edgeStart == newStart && edgeEnd == newEnd) ||
                (edgeStart == newEnd && edgeEnd == newStart));
    EXPECT_EQ(inters.GetCount(), 0) << "no intersection vertex at the ends";

    // A second copy through the same list: no new model vertex.
    KyrSubdIntersectionEdge* again = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] {
                again = KyrSubdIntersectionEdge::CreateLyingOn(lying, 1, &pairs, &inters);
              }),
              "");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetClass(), model);
    EXPECT_EQ(pairs.GetCount(), 4);
    EXPECT_EQ(ModelOf(again->GetStart()), newStart);
    EXPECT_EQ(ModelOf(again->GetEnd()), newEnd);
    EXPECT_GT(startPoint->Locate(again->GetStart()->GetPOEC()), 0);
  });
}

// An edge that does not lie, missing lists or a missing container body are the engine's
// internal error.
TEST_F(KyrSubdIntersectionEdgeLyingOnTest, CreateLyingOn_RefusesANonLyingEdgeAndMissingLists) {
  InSession([&](KyrSubdParameters* parameters) {
    KyrSubdIntersectionEdge* lying = LyingPair();
    KyrSubdArrayVqVertexP pairs;
    KyrSubdArrayIntersectionVertexP inters;
    struct Row {
      const char* what;
      std::function<void()> call;
    };
    const Row rows[] = {
        {"no edge", [&] { KyrSubdIntersectionEdge::CreateLyingOn(nullptr, 0, &pairs, &inters); }},
        {"not lying",
         [&] { KyrSubdIntersectionEdge::CreateLyingOn(lying->GetInter(), 0, &pairs, &inters); }},
        {"no vertex list",
         [&] { KyrSubdIntersectionEdge::CreateLyingOn(lying, 0, nullptr, &inters); }},
        {"no intersection-vertex list",
         [&] { KyrSubdIntersectionEdge::CreateLyingOn(lying, 0, &pairs, nullptr); }},
        {"no container body",
         [&] {
           KyrVqBody* body = parameters->_ContainerBody;
           parameters->_ContainerBody = nullptr;
           try {
             KyrSubdIntersectionEdge::CreateLyingOn(lying, 0, &pairs, &inters);
           } catch (...) {
             parameters->_ContainerBody = body;
             throw;
           }
           parameters->_ContainerBody = body;
         }},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      EXPECT_EQ(SubdCodeOf(row.call), 0x2000du);
      EXPECT_TRUE(NoOwedMemberMet());
    }
    EXPECT_EQ(pairs.GetCount(), 0);
  });
}

// The journal: the plain edge report below the partially-lying-on level; from it on, a creation
// item from the lying edge's face and model edge, written from the edge-following level on only
// when the session follows edges in its journal.
TEST_F(KyrSubdIntersectionEdgeLyingOnTest, CreateLyingOn_JournalsTheCreationByLevel) {
  struct Row {
    const char* what;
    int partialLevel;  // level for the partially-lying-on name, -1 for the newest
    int journalMode;
    bool creation;     // a creation item from the face and the lying model edge
  };
  const Row rows[] = {
      {"newest, edges followed", -1, 1, true},
      {"newest, edges not followed", -1, 0, false},
      // Between the two levels the creation is written whether edges are followed or not.
      {"partially lying on, before edge following",
       KyrOrxVersionLevel_Project_Journal_PartiallyLyingOn, 0, true},
      {"below the partially-lying-on level", KyrOrxVersionLevel_Project_Journal_PartiallyLyingOn - 1,
       1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.partialLevel >= 0)
      configuration_->SetOrxLevel("Orx_Versionning_Project_Journal_PartiallyLyingOn",
                                  row.partialLevel);
    else
      configuration_->ResetOrxLevel("Orx_Versionning_Project_Journal_PartiallyLyingOn");
    KyrOrxJournalList journal;
    InSession([&](KyrSubdParameters* parameters) {
      KyrSubdIntersectionEdge* lying = LyingPair();
      parameters->_Journal = &journal;
      parameters->_JournalMode = row.journalMode;
      std::vector<KyrOrxJournalItem*> before;
      journal.CollectItems(before);
      KyrSubdArrayVqVertexP pairs;
      KyrSubdArrayIntersectionVertexP inters;
      KyrSubdIntersectionEdge* copy = nullptr;
      EXPECT_EQ(OwedMemberMetBy([&] {
                  copy = KyrSubdIntersectionEdge::CreateLyingOn(lying, 0, &pairs, &inters);
                }),
                "");
      parameters->_Journal = nullptr;
      ASSERT_NE(copy, nullptr);
      std::vector<KyrOrxJournalItem*> after;
      journal.CollectItems(after);
      KyrIOrxObject* made = copy->GetClass()->GetInterface();
      bool created = false;
      for (std::size_t i = before.size(); i < after.size(); ++i) {
        const KyrListPtrKyrIOrxObject& parents = after[i]->GetFirstObjs();
        if (after[i]->GetConstructedObject() != made || parents.Size() != 2) continue;
        created = parents[1] == wall_->GetVqFace()->GetInterface() &&
                  parents[2] == lying->GetClass()->GetInterface();
      }
      EXPECT_EQ(created, row.creation);
    });
  }
  configuration_->ResetOrxLevel("Orx_Versionning_Project_Journal_PartiallyLyingOn");
}

}  // namespace
