// The containment queries of the intersection edge: what they refuse without containment, the
// faces gathered around its ends, and the cells its clean-up keeps alive.

#include <gtest/gtest.h>

#include <functional>

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIEContainerQueriesTest : public OwedMembersCheck {};

// A face that answers only what the container checks ask (its dimension and kind).
class Face : public KyrSubdFace {
 public:
  void GetBoundaries(KyrSubdArrayOccurenceP&, int, KyrSubdBoolean, KyrSubdArrayBoolean*) override {}
};

}  // namespace

// An edge held neither by a face nor by a confused edge has no containment: the test of it
// raises, and so does every query that starts from it.
TEST_F(KyrSubdIEContainerQueriesTest, WithoutContainerNorConfusedEdge_EveryQueryRaises) {
  KyrSubdIntersectionEdge bare, asker;
  KyrSubdBoundingVertex start, end;
  bare.LinkStart(&start);
  bare.LinkEnd(&end);
  Face face;
  asker.SetContainerAndDimension(&face, 1);
  asker.SetInter(&bare);
  KyrSubdArrayFaceP marker, faces;
  struct Row {
    const char* name;
    std::function<void()> query;
  };
  const Row rows[] = {
      {"GetIsoDimContainer", [&] { bare.GetIsoDimContainer(); }},
      {"RetrieveContainerFace", [&] { bare.RetrieveContainerFace(nullptr); }},
      {"RetrieveInterContainerFace of its linked edge",
       [&] { asker.RetrieveInterContainerFace(); }},
      {"RetrieveShared", [&] { bare.RetrieveShared(); }},
      {"SetFlattenedContainerFace", [&] { bare.SetFlattenedContainerFace(KyrSubdBooleanTrue); }},
      {"RetrieveAdjacentFacesAtEnds without end vertices",
       [&] { bare.RetrieveAdjacentFacesAtEnds(&marker, &faces); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SubdCodeOf(row.query), kAbort);
  }
  EXPECT_EQ(faces.GetCount(), 0);
  asker.SetInter(nullptr);
  asker.ResetContainer();
  bare.SetStart(nullptr);
  bare.SetEnd(nullptr);
}

// The faces around the ends come from the intersection vertices the ends hold (each cut in
// `cut` here); the edge's own container face joins only when an end holds none.
TEST_F(KyrSubdIEContainerQueriesTest, AdjacentFacesAtEnds_TheContainerOnlyWhenAnEndHoldsNoVertex) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrVqShell* shell = KyrTestModel::Make(factory, &KyrVqShell::CreationOrx)->CastToShell();
  struct Row {
    const char* name;
    bool atStart, atEnd;
    bool container;  // the container face is gathered
  };
  const Row rows[] = {{"both ends hold a vertex", true, true, false},
                      {"only the start holds one", true, false, true},
                      {"only the end holds one", false, true, true},
                      {"neither holds one", false, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Face container, cut;
    KyrSubdIntersectionEdge e;
    e.SetContainerAndDimension(&container, 1);
    KyrSubdBoundingVertex start, end;
    e.LinkStart(&start);
    e.LinkEnd(&end);
    KyrSubdIntersectionVertex first(factory.CreatePointOnSurface(plane, KyrSurParam(0, 0)));
    KyrSubdIntersectionVertex last(factory.CreatePointOnSurface(plane, KyrSurParam(1, 0)));
    for (KyrSubdIntersectionVertex* v : {&first, &last}) v->SetContainerAndDimension(&cut, 2);
    if (row.atStart) start.CreateTwinData(), start.SetTwin(&first);
    if (row.atEnd) end.CreateTwinData(), end.SetTwin(&last);

    KyrSubdArrayFaceP marker, faces;
    const unsigned code = SubdCodeOf([&] {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
        parameters->_CurrentShell = shell;
        try {
          e.RetrieveAdjacentFacesAtEnds(&marker, &faces);
        } catch (...) {
          parameters->_CurrentShell = nullptr;
          throw;
        }
        parameters->_CurrentShell = nullptr;
      });
    });
    EXPECT_EQ(code, 0u);
    const bool anyVertex = row.atStart || row.atEnd;
    EXPECT_EQ(faces.Find(&cut) >= 0, anyVertex);
    EXPECT_EQ(faces.Find(&container) >= 0, row.container);
    EXPECT_EQ(faces.GetCount(), (anyVertex ? 1 : 0) + (row.container ? 1 : 0))
        << "a face cut at both ends is gathered once";

    for (KyrSubdBoundingVertex* b : {&start, &end})
      if (b->GetTwinInter()) b->SetTwin(nullptr), b->CleanTwin(KyrSubdBooleanFalse);
    for (KyrSubdIntersectionVertex* v : {&first, &last}) v->SetContainerAndDimension(nullptr, -1);
    e.SetStart(nullptr);
    e.SetEnd(nullptr);
    e.ResetContainer();
  }
  shell->Release();
}

// The model edge and its two model vertices enter the clean-up lists once, with one reference
// each, however often the edge (or its linked edge, on the same cells) is asked.
TEST_F(KyrSubdIEContainerQueriesTest, StartCleaning_TakesEachReferenceOnce) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  const long verticesBefore = KyrOrxPoolStats::Live("KyrSubdBoundingVertex");
  {
    KyrTestBrep brep(factory);
    KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqVertex *from = nullptr, *to = nullptr;
    model->GetVerticesImpl(&from, &to);
    auto* edge = OnModel(new KyrSubdIntersectionEdge(), model, KyrSubdBooleanTrue);
    auto* linked = OnModel(new KyrSubdIntersectionEdge(), model, KyrSubdBooleanFalse);
    const unsigned edgeUses = model->GetUseCount();
    const unsigned fromUses = from->GetUseCount();
    const unsigned toUses = to->GetUseCount();

    KyrListPtrKyrVqCell edges, vertices;
    edge->StartCleaning(edges, vertices);
    edge->StartCleaning(edges, vertices);
    linked->StartCleaning(edges, vertices);
    ASSERT_EQ(edges.Size(), 1);
    ASSERT_EQ(vertices.Size(), 2);
    EXPECT_EQ(model->GetUseCount(), edgeUses + 1);
    EXPECT_EQ(from->GetUseCount(), fromUses + 1);
    EXPECT_EQ(to->GetUseCount(), toUses + 1);
    for (KyrListPtrKyrVqCell* list : {&edges, &vertices})
      for (int i = 1; i <= list->Size(); ++i) (*list)[i]->Release();
    EXPECT_EQ(model->GetUseCount(), edgeUses);

    // An edge whose end has no model vertex is refused before anything is taken.
    KyrSubdIntersectionEdge loose;
    KyrSubdBoundingVertex a, b;
    loose.LinkStart(&a);
    loose.LinkEnd(&b);
    loose.SetClass(model);
    const unsigned looseUses = model->GetUseCount();
    KyrListPtrKyrVqCell none, noVertices;
    EXPECT_EQ(SubdCodeOf([&] { loose.StartCleaning(none, noVertices); }), kAbort);
    EXPECT_EQ(none.Size(), 0);
    EXPECT_EQ(model->GetUseCount(), looseUses);
    loose.SetClass(nullptr);
    loose.SetStart(nullptr);
    loose.SetEnd(nullptr);

    for (KyrSubdIntersectionEdge* e : {edge, linked}) {
      KyrSubdOccurence* collected = e;
      e->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
  }
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), verticesBefore);
  SetFactory(nullptr);
}
