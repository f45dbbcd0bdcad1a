// The journal of a confused face on a model face, when its limits' intersection edges are not
// reported by their cuttings: each edge from the confused face's model face, and the ends of
// the confusion across it from the input cells they lie in.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCollectingSession.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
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
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdCompositeTest::Attach;
using KyrSubdCompositeTest::Collect;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

// The confused face, its one limit and the confusion across the limit's intersection edge, on a
// face of a cube (or of an open shell): the intersection edge has a model edge of its own; the
// confusion's ends are limit vertices for two intersection vertices of model vertices of their
// own, the first lying in the face's first edge, the second in no occurrence. The confusion
// itself lies in no container, or along the face's chosen edge.
struct Layout {
  int level = -1;            // L, the level of "Orx_Versionning_Boolean_Perfo"; -1 newest
  int general = -1;          // the configuration's own level; -1: the newest
  KyrSubdBoolean kind = T;   // the session's kind
  bool alongAnEdge = false;  // the confusion lies along the chosen edge
  bool openShell = false;    // the face is one of an open shell, the edge one of its rims
};
struct Cells {
  KyrIOrxObject* face = nullptr;       // the model face under the confused face
  KyrIOrxObject* edge = nullptr;       // the intersection edge's model edge
  KyrIOrxObject* firstEdge = nullptr;  // the model edge the first end lies in
  KyrIOrxObject* chosen = nullptr;     // the model edge the confusion may lie along
  KyrIOrxObject* ends[2] = {};         // the model vertices of the ends
};
using Check = std::function<void(const std::vector<KyrOrxJournalItem*>&, const Cells&)>;

void JournalOf(const Layout& layout, const Check& check) {
  ForgetOwedMembersMet();
  KyrSubdSession::GetUnsetCLV();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* modelFace = nullptr;
  KyrSubdEdgeCurve* chosen = nullptr;
  if (layout.openShell) {
    KyrVqShell* shell = brep.MakeOpenShell();
    for (int i = 1; i <= 5 && !chosen; ++i) {
      KyrVqFace* face = shell->GetFaceImpl(i);
      KyrSubdBoundingEdge* first = KyrTestBrep::Loops(face)[0]->GetFirstEdge();
      KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
      for (KyrSubdBoundingEdge* e = first; e;) {
        KyrSubdEdgeCurve* curve = e->CastToEdgeCurve();
        if (curve && curve->GetVqEdge()->GetSubdEdgesCount() == 1) {
          modelFace = face;
          chosen = curve;
          break;
        }
        e = loop->GetNextEdgeInDomain(e);
        if (e == first) break;
      }
    }
  } else {
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    modelFace = cube.faces[0];
    chosen = KyrTestBrep::Loops(modelFace)[0]->GetFirstEdge()->CastToEdgeCurve();
  }
  ASSERT_NE(chosen, nullptr);
  KyrSubdFaceSurface* engineFace = modelFace->GetSubdFace();
  ASSERT_NE(engineFace, nullptr);
  KyrSubdEdgeCurve* firstEdge = KyrTestBrep::Loops(modelFace)[0]->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(firstEdge, nullptr);
  KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  ASSERT_NE(model, nullptr);
  KyrVqVertex* ends[2] = {KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex(),
                          KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex()};
  Cells cells;
  cells.face = modelFace->GetInterface();
  cells.edge = model->GetInterface();
  cells.firstEdge = firstEdge->GetClass()->GetInterface();
  cells.chosen = chosen->GetClass()->GetInterface();
  for (int i = 0; i < 2; ++i) cells.ends[i] = ends[i]->GetInterface();

  KyrOrxJournalList journal;
  auto* configuration = layout.general < 0 ? new KyrSoftwareConfiguration()
                                           : new KyrSoftwareConfiguration(layout.general);
  if (layout.level >= 0) configuration->SetOrxLevel("Orx_Versionning_Boolean_Perfo", layout.level);
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(layout.kind, 1, [&](KyrSubdParameters* parameters) {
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
    if (layout.alongAnEdge) confused->SetContainer(chosen);
    KyrSubdIntersectionVertex* inters[2] = {new KyrSubdIntersectionVertex(),
                                            new KyrSubdIntersectionVertex()};
    firstEdge->LinkLowerDimContent(inters[0], 0);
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
    check(items, cells);

    for (int i = 0; i < 2; ++i) {
      limits[i]->SetLimit(nullptr);
      inters[i]->SetClass(nullptr);
    }
    firstEdge->UnlinkLowerDimContent(inters[0], 0);
    for (KyrSubdIntersectionVertex* inter : inters) {
      inter->Isolate();
      Collect(inter);
    }
    if (layout.alongAnEdge) confused->ResetContainer();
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

bool Is(const KyrListPtrKyrIOrxObject& list, std::initializer_list<KyrIOrxObject*> cells) {
  if (list.Size() != static_cast<int>(cells.size())) return false;
  int i = 1;
  for (KyrIOrxObject* cell : cells)
    if (list[i++] != cell) return false;
  return true;
}

// The fallback journals the edge as created from the cube's face only from the Perfo level on;
// the first end's model vertex as created from the cube's edge, which is reported deleted below
// the level of the booleans through the compatible operation only (an edge is no vertex); the
// second end has no input cell and is not journaled.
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
    Layout layout;
    layout.level = row.level;
    JournalOf(layout, [&](const std::vector<KyrOrxJournalItem*>& items, const Cells& cells) {
      int fromFace = 0, fromFirstEdge = 0, deleted = 0;
      for (KyrOrxJournalItem* item : items) {
        if (Is(item->GetFirstObjs(), {cells.face}) && Is(item->GetLastObjs(), {cells.edge})) {
          ++fromFace;
        } else if (Is(item->GetFirstObjs(), {cells.firstEdge}) &&
                   Is(item->GetLastObjs(), {cells.ends[0]})) {
          ++fromFirstEdge;
        } else if (Is(item->GetFirstObjs(), {cells.firstEdge}) && Is(item->GetLastObjs(), {})) {
          ++deleted;
        } else {
          ADD_FAILURE() << "an item of type " << item->GetType() << " not looked for";
        }
      }
      EXPECT_EQ(fromFace, row.edgeFromTheFace ? 1 : 0);
      EXPECT_EQ(fromFirstEdge, 1);
      EXPECT_EQ(deleted, row.cellDeleted ? 1 : 0);
    });
  }
}

// A confusion along an edge of the face is reported by its cuttings instead: always when the
// edge's model edge has one engine edge (a rim of an open shell: a modification from that edge);
// along an edge of a longer loop that two faces share (the cube's), only in a session of kind 1
// and at or above the "Compatible_JournalUselessFace" level (a creation from the two faces);
// else the fallback runs (the edge from the face under the confused face). The configuration's
// own level stays below that of the extremities' report, which the bare edge could not give.
TEST(KyrSubdConfusedFaceJournal, AlongAnEdge_ReportedByItsCuttingsWhereTheLoopAllows) {
  const int cuttings = KyrOrxVersionLevel_InterTopo_ReportByCuttingsAlways;
  const int useless = KyrOrxVersionLevel_Compatible_JournalUselessFace;
  const int both = std::max(cuttings, useless);
  struct Row {
    const char* name;
    bool openShell;
    KyrSubdBoolean kind;
    int level;
    int expected;  // 0 the fallback, 1 a modification from the rim, 2 a creation from two faces
  };
  std::vector<Row> rows = {{"a rim of one engine edge", true, F, both, 1},
                           {"a shared edge, kind 1", false, T, both, 2},
                           {"a shared edge, another kind", false, F, both, 0}};
  if (useless - 1 >= cuttings)
    rows.push_back({"a shared edge below the useless-face level", false, T, useless - 1, 0});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Layout layout;
    layout.level = row.level;
    layout.general = cuttings - 1;
    layout.kind = row.kind;
    layout.alongAnEdge = true;
    layout.openShell = row.openShell;
    JournalOf(layout, [&](const std::vector<KyrOrxJournalItem*>& items, const Cells& cells) {
      int modification = 0, fromTwoFaces = 0, fromFace = 0;
      for (KyrOrxJournalItem* item : items) {
        const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
        if (!Is(item->GetLastObjs(), {cells.edge})) continue;
        if (item->GetType() == 23 && Is(firsts, {cells.chosen})) ++modification;
        if (firsts.Size() == 2 && (firsts[1] == cells.face || firsts[2] == cells.face))
          ++fromTwoFaces;
        if (Is(firsts, {cells.face})) ++fromFace;
      }
      EXPECT_EQ(modification, row.expected == 1 ? 1 : 0);
      EXPECT_EQ(fromTwoFaces, row.expected == 2 ? 1 : 0);
      EXPECT_EQ(fromFace, row.expected == 0 ? 1 : 0);
    });
  }
}

// Two confused faces on two infinite faces (two faces of a cube flagged infinite) build no bar
// and no connector: the model edge of their limit is reported deleted in the session's journal;
// without a journal nothing is written.
TEST(KyrSubdConfusedFaceJournal, TwoInfinitePlanes_DeleteTheirBorderAndBuildNoBar) {
  struct Row {
    const char* name;
    bool journaled;
  } rows[] = {{"with a journal", true}, {"without journal", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrVqFace* planes[2] = {cube.faces[0], cube.faces[1]};
    for (KyrVqFace* plane : planes) plane->SetInfinite(1);
    KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
    ASSERT_NE(model, nullptr);
    KyrOrxJournalList journal;
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdGarbageCollector collector;
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      parameters->_GarbageCollector = &collector;
      parameters->SetConfiguration(configuration);
      if (row.journaled) parameters->_Journal = &journal;
      KyrSubdConfusedFace* faces[2] = {new KyrSubdConfusedFace(nullptr),
                                       new KyrSubdConfusedFace(nullptr)};
      for (int i = 0; i < 2; ++i) faces[i]->SetContainer(planes[i]->GetSubdFace());
      faces[0]->SetConfusedFace(faces[1]);
      faces[1]->SetConfusedFace(faces[0]);
      auto* loop = new KyrSubdConfusedLoop(&factory);
      faces[0]->AddLoop(loop, 1);
      auto* edge = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      model->LinkOccurence(edge);
      auto* limit = new KyrSubdConfusionLimitEdge(nullptr, nullptr, nullptr);
      Attach(edge, 0, limit);
      loop->LinkBoundary(limit, T);

      KyrSubdArrayConnectorP connectors;
      KyrSubdArrayBarP bars;
      faces[0]->AddConnectorsAndBars(T, connectors, bars);
      EXPECT_EQ(connectors.GetCount(), 0);
      EXPECT_EQ(bars.GetCount(), 0);
      std::vector<KyrOrxJournalItem*> items;
      journal.CollectItems(items);
      ASSERT_EQ(static_cast<int>(items.size()), row.journaled ? 1 : 0);
      if (row.journaled) {
        EXPECT_TRUE(Is(items[0]->GetFirstObjs(), {model->GetInterface()}));
        EXPECT_TRUE(Is(items[0]->GetLastObjs(), {}));
      }

      parameters->_Journal = nullptr;
      for (KyrSubdConfusedFace* face : faces) {
        face->SetConfusedFace(nullptr);
        face->SetContainer(nullptr);
      }
      loop->RestrictivedTemporaryLock(1, 1);
      faces[0]->RemoveLoop(loop);
      for (KyrSubdConfusedFace* face : faces) Collect(face);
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
    for (KyrVqFace* plane : planes) plane->SetInfinite(0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
