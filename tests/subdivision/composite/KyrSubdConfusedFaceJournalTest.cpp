// The journal of a confused face on a model face, when its limits' intersection edges are not
// reported by their cuttings: each edge from the confused face's model face, and the ends of
// the confusion across it from the input cells they lie in.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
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
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdCompositeTest::Attach;
using KyrSubdCompositeTest::Collect;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;

// A confused face on a face of a cube, with one limit held by an intersection edge on a model
// edge of its own, confused with a confusion. The confusion's ends are limit vertices for two
// intersection vertices of model vertices of their own: the first lies in an edge of the cube,
// the second in no occurrence. L is the level of "Orx_Versionning_Boolean_Perfo". The fallback
// journals the edge as created from the cube's face only from the Perfo level on; the first
// end's model vertex as created from the cube's edge, which is reported deleted below the level
// of the booleans through the compatible operation only (an edge is no vertex); the second end
// has no input cell and is not journaled.
TEST(KyrSubdConfusedFaceJournal, Fallback_TheEdgeFromTheFaceAndTheEndsFromTheirCells) {
  struct Row {
    const char* name;
    int level;  // L; -1: the newest
    bool edgeFromTheFace;
    bool cellDeleted;
  };
  const int perfo = KyrOrxVersionLevel_Boolean_Perfo;
  const int compatible = KyrOrxVersionLevel_BooleanFace_ThroughCompatible;
  const Row rows[] = {
      {"newest", -1, true, false},
      {"at the Perfo level", perfo, true, perfo < compatible},
      {"below the Perfo level", perfo - 1, false, perfo - 1 < compatible},
      {"at the compatible level", compatible, compatible >= perfo, false},
      {"below the compatible level", compatible - 1, compatible - 1 >= perfo, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrVqFace* modelFace = cube.faces[0];
    KyrSubdFaceSurface* engineFace = modelFace->GetSubdFace();
    ASSERT_NE(engineFace, nullptr);
    KyrSubdEdgeCurve* cubeEdge =
        KyrTestBrep::Loops(modelFace)[0]->GetFirstEdge()->CastToEdgeCurve();
    ASSERT_NE(cubeEdge, nullptr);
    KyrIOrxObject* cubeEdgeCell = cubeEdge->GetClass()->GetInterface();
    KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
    ASSERT_NE(model, nullptr);
    KyrVqVertex* ends[2] = {KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex(),
                            KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex()};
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
      auto* confused = new KyrSubdConfusedEdge();
      edge->SetConfusedEdge(confused);
      confused->SetConfusedEdge(edge);
      KyrSubdIntersectionVertex* inters[2] = {new KyrSubdIntersectionVertex(),
                                              new KyrSubdIntersectionVertex()};
      cubeEdge->LinkLowerDimContent(inters[0], 0);
      KyrSubdConfusionLimitVertex* limits[2] = {new KyrSubdConfusionLimitVertex(),
                                                new KyrSubdConfusionLimitVertex()};
      confused->LinkStart(limits[0]);
      confused->LinkEnd(limits[1]);
      for (int i = 0; i < 2; ++i) {
        inters[i]->SetClass(ends[i]);
        limits[i]->SetLimit(inters[i]);
      }

      face->BuildJournal(&journal);
      std::vector<KyrOrxJournalItem*> items;
      journal.CollectItems(items);
      int fromFace = 0, fromCubeEdge = 0, deleted = 0, second = 0;
      for (KyrOrxJournalItem* item : items) {
        const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
        const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
        for (int i = 1; i <= lasts.Size(); ++i)
          if (lasts[i] == ends[1]->GetInterface()) ++second;
        if (lasts.Size() == 1 && firsts.Size() == 1 && lasts[1] == model->GetInterface() &&
            firsts[1] == modelFace->GetInterface()) {
          ++fromFace;
        } else if (lasts.Size() == 1 && firsts.Size() == 1 && lasts[1] == ends[0]->GetInterface() &&
                   firsts[1] == cubeEdgeCell) {
          ++fromCubeEdge;
        } else if (lasts.Size() == 0 && firsts.Size() == 1 && firsts[1] == cubeEdgeCell) {
          ++deleted;
        } else {
          ADD_FAILURE() << "an item of type " << item->GetType() << " not looked for";
        }
      }
      EXPECT_EQ(fromFace, row.edgeFromTheFace ? 1 : 0);
      EXPECT_EQ(fromCubeEdge, 1);
      EXPECT_EQ(deleted, row.cellDeleted ? 1 : 0);
      EXPECT_EQ(second, 0);

      for (int i = 0; i < 2; ++i) {
        limits[i]->SetLimit(nullptr);
        inters[i]->SetClass(nullptr);
      }
      cubeEdge->UnlinkLowerDimContent(inters[0], 0);
      for (KyrSubdIntersectionVertex* inter : inters) {
        inter->Isolate();
        Collect(inter);
      }
      edge->SetConfusedEdge(nullptr);
      confused->SetConfusedEdge(nullptr);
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
