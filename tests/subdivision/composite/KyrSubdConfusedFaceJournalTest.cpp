// The journal of a confused face on a model face: the intersection edge that holds a limit is
// journaled as created from the confused face's model face only from the level that journals it
// so.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCollectingSession.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdCompositeTest::Attach;
using KyrSubdCompositeTest::Collect;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;

// A confused face on a face of a cube, with one limit held by an intersection edge on a model
// edge of its own; the edge is confused with a confusion whose ends stand for model vertices but
// lie in no occurrence (no vertex item can be written for them). Below the level of "Orx_Versionning_Boolean_Perfo" the fallback
// writes nothing for the limit; from it on, the edge's creation from the cube's face.
TEST(KyrSubdConfusedFaceJournal, Fallback_TheEdgeFromTheFaceOnlyFromThePerfoLevel) {
  struct Row {
    const char* name;
    int level;  // of "Orx_Versionning_Boolean_Perfo"; -1: the newest
    bool fromTheFace;
  } rows[] = {{"newest", -1, true},
              {"at the level", KyrOrxVersionLevel_Boolean_Perfo, true},
              {"below the level", KyrOrxVersionLevel_Boolean_Perfo - 1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrVqFace* modelFace = cube.faces[0];
    KyrSubdFaceSurface* engineFace = modelFace->GetSubdFace();
    ASSERT_NE(engineFace, nullptr);
    KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
    ASSERT_NE(model, nullptr);
    KyrOrxJournalList journal;
    auto* configuration = new KyrSoftwareConfiguration();
    if (row.level >= 0) configuration->SetOrxLevel("Orx_Versionning_Boolean_Perfo", row.level);
    KyrSubdGarbageCollector collector;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_GarbageCollector = &collector;
      parameters->SetConfiguration(configuration);
      auto* face = new KyrSubdConfusedFace(nullptr);
      face->SetContainer(engineFace);
      auto* loop = new KyrSubdConfusedLoop(&factory);
      face->AddLoop(loop, 1);
      auto* edge = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      model->LinkOccurence(edge);
      auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      Attach(edge, 0, limit);
      loop->LinkBoundary(limit, T);
      auto* confused = new KyrSubdConfusedEdge(nullptr, nullptr, nullptr, T);
      edge->SetConfusedEdge(confused);
      confused->SetConfusedEdge(edge);
      for (KyrSubdBoundingVertex* end : {confused->GetStart(), confused->GetEnd()})
        end->SetClass(KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex());

      face->BuildJournal(&journal);
      std::vector<KyrOrxJournalItem*> items;
      journal.CollectItems(items);
      int fromFace = 0;
      for (KyrOrxJournalItem* item : items) {
        const bool edgeFromFace = item->GetLastObjs().Size() == 1 &&
                                  item->GetLastObjs()[1] == model->GetInterface() &&
                                  item->GetFirstObjs().Size() == 1 &&
                                  item->GetFirstObjs()[1] == modelFace->GetInterface();
        if (edgeFromFace) ++fromFace;
      }
      EXPECT_EQ(fromFace, row.fromTheFace ? 1 : 0);
      EXPECT_EQ(static_cast<int>(items.size()), row.fromTheFace ? 1 : 0) << "nothing else";

      edge->SetConfusedEdge(nullptr);
      confused->SetConfusedEdge(nullptr);
      for (KyrSubdBoundingVertex* end : {confused->GetStart(), confused->GetEnd()})
        end->SetClass(nullptr);
      confused->Destroy(nullptr);
      Collect(confused);
      face->SetContainer(nullptr);
      loop->RestrictivedTemporaryLock(1, 1);
      face->RemoveLoop(loop);
      Collect(face);
      model->RemoveOccurence(edge, 0);
      edge->DetachConfusionLimits();
      EXPECT_EQ(loop->IsolateCleaner(), T);
      loop->RestrictivedTemporaryLock(0, 1);
      edge->Isolate();
      Collect(edge);
      collector.Flush();
      parameters->_GarbageCollector = nullptr;
    });
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
