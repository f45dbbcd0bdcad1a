// The pieces of the scar closing's crossing search that stand alone: the nearness of two
// intersection vertices within the gaps around them, the destruction of a made vertex with
// what its reports hold, and the end of a side that keeps only the vertices of the closing.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrPlane.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTransfoManager.h"
#include "KyrOrxPool.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "subdivision/intersection/KyrSubdIntersectionTest.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqCloseScarFromIntersect.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

class Plain : public KyrSubdVertex {};

// An error that counts its living copies of its own kind.
class CountedError : public KyrSubdInternalError {
 public:
  CountedError() : KyrSubdInternalError(0x2000c) { ++live; }
  CountedError(const CountedError& other) : KyrSubdInternalError(other) { ++live; }
  ~CountedError() override { --live; }
  static int live;
};
int CountedError::live = 0;

// An intersection vertex whose point cannot be computed: it answers a new error each time.
class Pointless : public KyrSubdIntersectionVertex {
 public:
  KyrError* GetMathPoint(KyrMathPoint&) override { return new CountedError(); }
};

class KyrSubdScarCrossingTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }

  // Runs `work` in a session whose garbage collector keeps what is destroyed readable.
  void Session(const std::function<void()>& work) {
    KyrSubdArrayEdgeP edges;
    KyrSubdArrayIntersectionVertexP vertices;
    KyrSubdGarbageCollector garbage;
    SessionArrays arrays;
    arrays.collector = true;
    InSession(arrays, edges, vertices, garbage, [&](KyrSubdParameters*) { work(); });
  }

  KyrSubdIntersectionVertex* At(const KyrMathPoint& p) {
    return KyrSubdIntersectionVertex::CreateOnPoint(factory_.CreateCartesianPoint(p), nullptr, 9);
  }

  // A pair of twins at `p`.
  KyrSubdIntersectionVertex* PairAt(const KyrMathPoint& p) {
    KyrSubdIntersectionVertex* vertex = At(p);
    KyrSubdIntersectionVertex* twin = At(p);
    vertex->SetInterLink(twin);
    twin->SetInterLink(vertex);
    return vertex;
  }

  // The occurrence in `face` of the edge between `from` and `to` (either sense).
  static KyrSubdBoundingEdge* EdgeOf(KyrVqFace* face, const KyrMathPoint& from,
                                     const KyrMathPoint& to) {
    for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0))) {
      KyrMathPoint a, b;
      edge->GetStart()->ComputeMathPoint(a);
      edge->GetEnd()->ComputeMathPoint(b);
      const double along = a.SquareDistanceTo(from) + b.SquareDistanceTo(to);
      const double back = b.SquareDistanceTo(from) + a.SquareDistanceTo(to);
      if (along < 1e-6 || back < 1e-6) return edge;
    }
    return nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// t is 1.05 times the widest of twice the resolution and the gaps of the model vertices; the
// answer compares squared distances strictly.
TEST_F(KyrSubdScarCrossingTest, IsNearVertex_WithinTheWidestGap) {
  const double r = GetFactoryResolution();
  struct Case {
    const char* name;
    double gap;  // of the first vertex's model vertex; 0: no model vertex
    double distance;
    KyrSubdBoolean near;
  };
  const Case cases[] = {
      {"one place", 0.0, 0.0, KyrSubdBooleanTrue},
      {"inside twice the resolution", 0.0, 2.0 * r, KyrSubdBooleanTrue},
      {"beyond 1.05 times twice the resolution", 0.0, 2.2 * r, KyrSubdBooleanFalse},
      {"inside the model vertex's gap", 0.01, 0.0104, KyrSubdBooleanTrue},
      {"beyond 1.05 times the gap", 0.01, 0.0106, KyrSubdBooleanFalse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdIntersectionVertex mine, theirs;
    Plain spread;
    mine.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
    theirs.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, c.distance, 0)));
    KyrVqVertex* model = nullptr;
    if (c.gap > 0.0) {
      model = brep_.Vertex(KyrMathPoint(0, 0, 0));
      spread.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(c.gap, 0, 0)));
      model->LinkOccurence(&mine);
      model->LinkOccurence(&spread);
    }
    const double expected = 1.05 * std::max(2.0 * r, c.gap);
    for (bool swapped : {false, true}) {
      SCOPED_TRACE(swapped ? "asked of the other" : "asked of the one with the gap");
      double t = -1.0, square = -1.0;
      KyrSubdIntersectionVertex* from = swapped ? &theirs : &mine;
      KyrSubdIntersectionVertex* to = swapped ? &mine : &theirs;
      EXPECT_EQ(from->IsNearVertex(to, t, square), c.near);
      EXPECT_NEAR(t, expected, 1e-15);
      EXPECT_NEAR(square, c.distance * c.distance, 1e-15);
    }
    if (model) {
      model->RemoveOccurence(&mine, 0);
      model->RemoveOccurence(&spread, 0);
    }
    for (KyrSubdVertex* v : {static_cast<KyrSubdVertex*>(&mine), static_cast<KyrSubdVertex*>(&theirs),
                             static_cast<KyrSubdVertex*>(&spread)})
      v->SetSupportPoint(nullptr);
  }
  KyrSubdIntersectionVertex lone;
  lone.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
  double t = 0.0, square = 0.0;
  EXPECT_EQ(SubdCodeOf([&] { lone.IsNearVertex(nullptr, t, square); }), kAbort);
  lone.SetSupportPoint(nullptr);
}

// A vertex whose point cannot be computed makes the nearness raise the error it answered, of its
// own kind and code, and that error is not left behind.
TEST_F(KyrSubdScarCrossingTest, IsNearVertex_RaisesTheErrorAPointAnswersAndFreesIt) {
  KyrSubdIntersectionVertex placed;
  placed.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
  Pointless pointless;
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "asked of the pointless vertex" : "asked of the placed vertex");
    double t = 0.0, square = 0.0;
    KyrSubdIntersectionVertex* from = asked ? &pointless : &placed;
    KyrSubdIntersectionVertex* to = asked ? &placed : &pointless;
    EXPECT_EQ(SubdCodeOf([&] { from->IsNearVertex(to, t, square); }), kBrokenLink);
    EXPECT_EQ(CountedError::live, 0) << "the answered error is deleted";
  }
  placed.SetSupportPoint(nullptr);
}

// The reports of the vertex and of its twin go; the vertex and its twin stay, out of any ring.
TEST_F(KyrSubdScarCrossingTest, DestroyAttachedData_TakesTheReportsOfBothTwins) {
  Session([&] {
    KyrSubdIntersectionVertex* vertex = PairAt(KyrMathPoint(0, 0, 0));
    auto* twin = vertex->GetInterLink()->CastToIntersectionVertex();
    KyrSubdIntersectionVertex* mine = At(KyrMathPoint(0, 0, 1));
    KyrSubdIntersectionVertex* theirs = At(KyrMathPoint(0, 0, 2));
    vertex->MergeReportRings(mine);
    twin->MergeReportRings(theirs);
    vertex->DestroyAttachedData();
    EXPECT_FALSE(KyrSubdOccurence::IsLive(mine));
    EXPECT_FALSE(KyrSubdOccurence::IsLive(theirs));
    ASSERT_TRUE(KyrSubdOccurence::IsLive(vertex));
    ASSERT_TRUE(KyrSubdOccurence::IsLive(twin));
    EXPECT_EQ(vertex->GetReport(), nullptr);
    EXPECT_EQ(twin->GetReport(), nullptr);
    EXPECT_EQ(vertex->GetInterLink(), twin);
    // Nothing reported: nothing goes.
    vertex->DestroyAttachedData();
    EXPECT_TRUE(KyrSubdOccurence::IsLive(vertex));
    EXPECT_TRUE(KyrSubdOccurence::IsLive(twin));
    KyrSubdDestroyCrossingVertex(vertex);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(vertex));
    EXPECT_FALSE(KyrSubdOccurence::IsLive(twin)) << "the twin goes with the vertex";
  });
}

// Outside a session what is destroyed is deleted at once. The vertex's report and its twin's
// report are twins of each other here, so the destruction of the first takes the second with
// it: the twin's report link must be read only after that, or the second would be destroyed
// (and deleted) again. Both reports go, the vertex and its twin stay, out of any ring.
TEST_F(KyrSubdScarCrossingTest, DestroyReports_ReportsThatAreTwinsGoOnce) {
  const long before = KyrOrxPoolStats::Live("KyrSubdIntersectionVertex");
  KyrSubdIntersectionVertex* vertex = PairAt(KyrMathPoint(0, 0, 0));
  auto* twin = vertex->GetInterLink()->CastToIntersectionVertex();
  KyrSubdIntersectionVertex* mine = PairAt(KyrMathPoint(0, 0, 1));
  auto* theirs = mine->GetInterLink()->CastToIntersectionVertex();
  vertex->MergeReportRings(mine);
  twin->MergeReportRings(theirs);
  ASSERT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"), before + 4);
  vertex->DestroyReports();
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"), before + 2);
  EXPECT_EQ(vertex->GetReport(), nullptr);
  EXPECT_EQ(twin->GetReport(), nullptr);
  EXPECT_EQ(vertex->GetInterLink(), twin);
  KyrSubdDestroyCrossingVertex(vertex);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"), before);
}

// A report link may name the vertex's own twin (the two twins in one report ring): that one is
// not a report to destroy, from either side. A third vertex of the ring goes; the vertex and
// its twin stay paired. Outside a session a destroyed vertex is deleted at once.
TEST_F(KyrSubdScarCrossingTest, DestroyReports_PassesOverTheVertexAndItsTwin) {
  struct Row {
    const char* name;
    bool third;  // a third vertex in the ring of the two twins
  };
  for (const Row& row : {Row{"the twins alone", false}, Row{"with a third", true}}) {
    SCOPED_TRACE(row.name);
    const long before = KyrOrxPoolStats::Live("KyrSubdIntersectionVertex");
    KyrSubdIntersectionVertex* vertex = PairAt(KyrMathPoint(0, 0, 0));
    auto* twin = vertex->GetInterLink()->CastToIntersectionVertex();
    vertex->MergeReportRings(twin);
    if (row.third) twin->MergeReportRings(At(KyrMathPoint(0, 0, 1)));
    ASSERT_TRUE(vertex->GetReport() == twin || twin->GetReport() == vertex);
    vertex->DestroyReports();
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"), before + 2)
        << "only the third vertex goes";
    ASSERT_TRUE(KyrSubdOccurence::IsLive(vertex));
    ASSERT_TRUE(KyrSubdOccurence::IsLive(twin));
    EXPECT_EQ(vertex->GetInterLink(), twin);
    EXPECT_EQ(twin->GetInterLink(), vertex);
    vertex->SetReport(nullptr);
    twin->SetReport(nullptr);
    KyrSubdDestroyCrossingVertex(vertex);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"), before);
  }
}

// At the end of a side only the made vertices whose class, or whose twin's class, is the model
// vertex the scar continues at stay; their class's intersection vertices reach the caller.
TEST_F(KyrSubdScarCrossingTest, EndOfSide_KeepsOnlyTheVerticesOfTheClosing) {
  struct Case {
    const char* name;
    bool closed;
  };
  // The model vertex at the origin serves both cases: it is held across them, since it leaves
  // its body with its last occurrence.
  KyrVqVertex* held = nullptr;
  for (const Case& c : {Case{"closed", true}, Case{"not closed", false}}) {
    SCOPED_TRACE(c.name);
    Session([&] {
      KyrVqVertex* end = brep_.Vertex(KyrMathPoint(0, 0, 0));
      if (!held) {
        held = end;
        held->AddRef();
      }
      KyrSubdIntersectionVertex* own = PairAt(KyrMathPoint(0, 0, 0));
      KyrSubdIntersectionVertex* byTwin = PairAt(KyrMathPoint(1, 0, 0));
      KyrSubdIntersectionVertex* stray = PairAt(KyrMathPoint(2, 0, 0));
      end->LinkOccurence(own);
      end->LinkOccurence(byTwin->GetInterLink());
      KyrSubdArrayIntersectionVertexP created;
      created.Add(own);
      created.Add(stray);
      created.Add(byTwin);
      KyrSubdArrayIntersectionVertexP used;
      KyrSubdEndScarSide(created, c.closed ? end : nullptr, &used);
      ASSERT_EQ(created.GetCount(), 3);
      EXPECT_EQ(created[1], nullptr);
      EXPECT_FALSE(KyrSubdOccurence::IsLive(stray));
      if (c.closed) {
        EXPECT_EQ(created[0], own);
        EXPECT_EQ(created[2], byTwin);
        EXPECT_TRUE(KyrSubdOccurence::IsLive(own));
        EXPECT_TRUE(KyrSubdOccurence::IsLive(byTwin));
        // The vertex kept by its own class hands on that class's intersection vertices.
        EXPECT_GE(used.Find(own), 0);
        // The kept pairs are this test's to release.
        for (KyrSubdIntersectionVertex* kept : {own, byTwin}) {
          KyrSubdOccurence* pair[2] = {kept->GetInterLink(), kept};
          for (KyrSubdOccurence* vertex : pair)
            if (KyrSubdOccurence::IsLive(vertex)) vertex->IsolateAndDelete();
        }
      } else {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(created[i], nullptr) << i;
        EXPECT_FALSE(KyrSubdOccurence::IsLive(own));
        EXPECT_FALSE(KyrSubdOccurence::IsLive(byTwin));
        EXPECT_EQ(used.GetCount(), 0);
      }
    });
  }
  if (held) held->Release();
}

// The pruning of the made vertices from a given index on: beside a vertex lying on a vertex,
// one made on the same container goes, one on another container stays however near; beside a
// vertex lying on an edge, one near it whose class brings no cutting face goes, one far stays.
TEST_F(KyrSubdScarCrossingTest, Prune_DestroysWhatStandsWhereTheVertexStands) {
  KyrVqVertex* model = brep_.Vertex(KyrMathPoint(50, 0, 0));
  KyrTestBrep::Solid box = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrVqShell* shell = box.shells[0];
  KyrSubdBoundingEdge* scar = nullptr;
  // An edge of the box from the origin along x.
  const KyrMathPoint origin(0, 0, 0), onX(1, 0, 0);
  for (auto* face : box.faces)
    for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0))) {
      KyrMathPoint a, b;
      edge->GetStart()->ComputeMathPoint(a);
      edge->GetEnd()->ComputeMathPoint(b);
      const double along = a.SquareDistanceTo(origin) + b.SquareDistanceTo(onX);
      const double back = b.SquareDistanceTo(origin) + a.SquareDistanceTo(onX);
      if (!scar && (along < 1e-12 || back < 1e-12)) scar = edge;
    }
  ASSERT_NE(scar, nullptr) << "the box has an edge from the origin along x";
  Session([&] {
    EdgeWithEnds first, second;
    // Made vertices in pairs of twins of one new model vertex each.
    std::vector<KyrSubdIntersectionVertex*> made;
    auto make = [&](const KyrMathPoint& p) {
      KyrSubdIntersectionVertex* vertex = PairAt(p);
      KyrVqVertex* cell = brep_.Vertex(KyrMathPoint(100.0 + made.size(), 0, 0));  // a new one
      cell->LinkOccurence(vertex);
      cell->LinkOccurence(vertex->GetInterLink());
      made.push_back(vertex);
      return vertex;
    };
    const KyrMathPoint here(0, 0, 0);

    // Beside a vertex on a vertex.
    KyrSubdIntersectionVertex onVertex;
    onVertex.SetSupportPoint(factory_.CreateCartesianPoint(here));
    first.Place(onVertex, -1);
    KyrSubdIntersectionVertex* sameContainer = make(here);
    first.Place(*sameContainer, -1);
    KyrSubdIntersectionVertex* otherContainer = make(here);
    second.Place(*otherContainer, -1);
    KyrSubdIntersectionVertex* belowFrom = make(here);
    first.Place(*belowFrom, -1);
    KyrSubdArrayIntersectionVertexP created;
    created.Add(belowFrom);
    created.Add(sameContainer);
    created.Add(otherContainer);
    KyrSubdPruneScarCrossings(&onVertex, model, shell, created, 1);
    ASSERT_EQ(created.GetCount(), 2);
    EXPECT_EQ(created[0], belowFrom) << "entries before the index are not looked at";
    EXPECT_EQ(created[1], otherContainer);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(sameContainer));
    EXPECT_TRUE(KyrSubdOccurence::IsLive(otherContainer));

    // Beside a vertex on an edge of the shell's box (the made vertices and their twins on it
    // too: their class has no cutting face outside that shell).
    auto inside = [&](KyrSubdIntersectionVertex* vertex) {
      vertex->SetCuttingKind(7);
      vertex->LinkOnEdgeByKind(scar);
    };
    KyrSubdIntersectionVertex onEdge;
    onEdge.SetSupportPoint(factory_.CreateCartesianPoint(here));
    inside(&onEdge);
    KyrSubdIntersectionVertex* nearby = make(KyrMathPoint(GetFactoryResolution(), 0, 0));
    KyrSubdIntersectionVertex* far = make(KyrMathPoint(0.5, 0, 0));
    for (KyrSubdIntersectionVertex* vertex : {nearby, far}) {
      inside(vertex);
      inside(vertex->GetInterLink()->CastToIntersectionVertex());
    }
    KyrSubdArrayIntersectionVertexP onEdgeMade;
    onEdgeMade.Add(far);
    onEdgeMade.Add(nearby);
    KyrSubdPruneScarCrossings(&onEdge, model, shell, onEdgeMade, 0);
    ASSERT_EQ(onEdgeMade.GetCount(), 1);
    EXPECT_EQ(onEdgeMade[0], far);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(nearby));

    for (KyrSubdIntersectionVertex* vertex : made)
      if (KyrSubdOccurence::IsLive(vertex)) KyrSubdDestroyCrossingVertex(vertex);
    for (KyrSubdIntersectionVertex* vertex : {&onVertex, &onEdge}) {
      vertex->RemoveFromContainer();
      vertex->SetSupportPoint(nullptr);
    }
  });
}

// A vertex lying on an edge of a closed box, with no intersection edge ending at it, gives no
// candidate: nothing is made and the opposite vertex stays unset. A missing vertex or model
// vertex is refused.
TEST_F(KyrSubdScarCrossingTest, Search_WithoutIntersectionEdgeLinkMakesNothing) {
  KyrTestBrep::Solid box = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrTestBrep::Solid other = brep_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrSubdBoundingEdge* scar =
      KyrTestModel::ChainOf(KyrTestBrep::Loops(box.faces[0]).at(0)).at(0);
  KyrVqVertex* model = scar->GetStart()->GetVqVertex();
  Session([&] {
    KyrMathPoint middle;
    scar->EvaluateGeometricalMiddle(0.5, middle);
    KyrSubdIntersectionVertex vertex;
    vertex.SetSupportPoint(factory_.CreateCartesianPoint(middle));
    vertex.SetCuttingKind(7);
    vertex.LinkOnEdgeByKind(scar);
    KyrSubdArrayIntersectionVertexP created;
    KyrSubdBoundingVertex* opposite = nullptr;
    KyrSubdSearchScarCrossings(&vertex, model, box.shells[0], other.shells[0], created, opposite);
    EXPECT_EQ(created.GetCount(), 0);
    EXPECT_EQ(opposite, nullptr);
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdSearchScarCrossings(nullptr, model, box.shells[0], other.shells[0], created,
                                           opposite);
              }),
              kAbort);
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdSearchScarCrossings(&vertex, nullptr, box.shells[0], other.shells[0],
                                           created, opposite);
              }),
              kAbort);
    vertex.RemoveFromContainer();
    vertex.SetSupportPoint(nullptr);
  });
}

// Two boxes where the first one's shell has a gap: its face z = 0 lies kGap below the place
// the other faces meet it, so the occurrence of the edge y = z = 0 in the face y = 0 (the scar
// edge) and the one in the face z = 0 (its adjacent edge) run kGap apart. The second box's edge
// x = 1, z = -kGap/2 (along y, in its face x = 1) passes between the two sides at x = 1 (at
// z = kGap/2 it passes as near to the scar edge, on the far side of it). The
// searched vertex lies on the scar edge at the start of an intersection edge whose partner
// lies in that face x = 1.
TEST_F(KyrSubdScarCrossingTest, Search_ALoopEdgeBetweenTheSidesMakesAPairOfTwins) {
  constexpr double kGap = 0.01;
  struct Case {
    const char* name;
    double at;     // the searched vertex's x on the scar edge
    double level;  // the z of the second box's bottom, in units of kGap
    bool kept;
  };
  const Case cases[] = {
      {"the vertex lies elsewhere: the pair stays", 0.5, -0.5, true},
      {"the vertex lies at the crossing: the pair goes again", 1.0, -0.5, false},
      {"the loop edge passes near, outside the sides: nothing is made", 0.5, 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrTestBrep first(factory_), second(factory_);
    KyrTestBrep::Solid a = first.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    KyrTestBrep::Solid b =
        second.MakeClosedBox(KyrMathPoint(1, -1, c.level * kGap), KyrMathPoint(3, 1, 2));
    {
      KyrTransfoManager move(KyrMathTransformation::Translation(KyrMathVector(0, 0, -kGap)),
                             nullptr, KyrTransfoManager::kMoveType, nullptr);
      KyrTestBrep::PlaneOf(a.faces[0])->Move3D(move);
    }
    KyrSubdBoundingEdge* scar = EdgeOf(a.faces[2], KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
    KyrSubdBoundingEdge* adjacent =
        EdgeOf(a.faces[0], KyrMathPoint(0, 0, -kGap), KyrMathPoint(2, 0, -kGap));
    KyrSubdBoundingEdge* loopEdge =
        EdgeOf(b.faces[4], KyrMathPoint(1, -1, c.level * kGap), KyrMathPoint(1, 1, c.level * kGap));
    KyrSubdBoundingEdge* across =
        EdgeOf(b.faces[0], KyrMathPoint(1, -1, c.level * kGap), KyrMathPoint(1, 1, c.level * kGap));
    ASSERT_NE(scar, nullptr);
    ASSERT_NE(adjacent, nullptr);
    ASSERT_NE(loopEdge, nullptr);
    ASSERT_NE(across, nullptr);
    KyrVqShell* shell = a.shells[0];
    KyrVqShell* other = b.shells[0];
    ASSERT_EQ(scar->GetAdjacentEdge(shell, 1), adjacent) << "the fixture's two sides";
    ASSERT_EQ(loopEdge->GetAdjacentEdge(other, 1), across);
    ASSERT_GT(scar->GetVqEdge()->ComputeGap(0), 0.9 * kGap) << "the sides lie apart";
    KyrSubdFace* face = b.faces[4]->GetSubdFace();
    ASSERT_NE(face, nullptr);
    // A model vertex of its own for each case, held here: the last occurrence going (the one on
    // the loop edge) would release it while the searched vertex still names it.
    KyrTestBrep third(factory_);
    KyrVqVertex* model = third.Vertex(KyrMathPoint(c.at, 0, 0));
    KyrIOrxObject* held = model->GetInterface();
    held->AddRef();

    Session([&] {
      // The made vertices' model vertices go into the first body.
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = first.Body();
      // The intersection edge starting at the searched vertex, its partner in the face x = 1.
      KyrSubdIntersectionEdge edge, partner;
      KyrSubdBoundingVertex start, end;
      edge.LinkStart(&start);
      edge.LinkEnd(&end);
      start.SetOriVsEdge(KyrSubdBooleanTrue);
      end.SetOriVsEdge(KyrSubdBooleanFalse);
      edge.SetInter(&partner);
      partner.SetInter(&edge);
      partner.SetContainerAndDimension(face, 1);

      KyrSubdIntersectionVertex vertex;
      vertex.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(c.at, 0, 0)));
      vertex.SetCuttingKind(7);
      vertex.LinkOnEdgeByKind(scar);
      vertex.SetBoundingLink(1, &start);
      // Its model vertex already cuts the second box's faces at the crossing: it has an
      // occurrence on the loop edge there, as the other side of an intersection has.
      KyrCrvLimits limits;
      ASSERT_NE(loopEdge->GetCurveAndLimits(&limits), nullptr);
      const KyrCrvParam middle(0.5 * (limits.GetLow().GetParam() + limits.GetHigh().GetParam()));
      KyrSubdIntersectionVertex* onSecond = loopEdge->CreateAndLinkIV(&factory_, nullptr, middle);
      model->LinkOccurence(onSecond);

      KyrSubdArrayIntersectionVertexP created;
      KyrSubdBoundingVertex* opposite = nullptr;
      KyrSubdSearchScarCrossings(&vertex, model, shell, other, created, opposite);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(opposite, &end) << "the far extremity of the intersection edge";

      // What the scar edge and the loop edge carry now, past the searched vertex.
      auto madeOn = [&](KyrSubdEdge* carrier) {
        std::vector<KyrSubdIntersectionVertex*> found;
        KyrSubdArrayOccurenceP* all = carrier->GetLowerDimContents();
        for (int i = 0; all && i < all->GetCount(); ++i) {
          KyrSubdOccurence* content = (*all)[i];
          auto* iv = KyrSubdOccurence::IsLive(content) ? content->CastToIntersectionVertex()
                                                        : nullptr;
          if (iv && iv != &vertex && iv != onSecond) found.push_back(iv);
        }
        return found;
      };
      if (!c.kept) {
        EXPECT_EQ(created.GetCount(), 0);
        for (KyrSubdEdge* carrier : {static_cast<KyrSubdEdge*>(scar),
                                     static_cast<KyrSubdEdge*>(adjacent),
                                     static_cast<KyrSubdEdge*>(loopEdge),
                                     static_cast<KyrSubdEdge*>(across)})
          EXPECT_TRUE(madeOn(carrier).empty()) << "nothing is left of the pair or its reports";
      } else {
        ASSERT_EQ(created.GetCount(), 1);
        KyrSubdIntersectionVertex* onScar = created[0];
        ASSERT_TRUE(KyrSubdOccurence::IsLive(onScar));
        EXPECT_EQ(onScar->GetCarrier(), scar);
        EXPECT_EQ(onScar->GetCuttingKind(), 7) << "linked inside the scar edge";
        auto* onLoop = onScar->GetInterLink() ? onScar->GetInterLink()->CastToIntersectionVertex()
                                              : nullptr;
        ASSERT_NE(onLoop, nullptr);
        EXPECT_EQ(onLoop->GetInterLink(), onScar);
        EXPECT_EQ(onLoop->GetCarrier(), loopEdge);
        EXPECT_EQ(onLoop->GetCuttingKind(), 7) << "linked inside the loop edge";
        KyrMathPoint p, q;
        onScar->GetMathPoint(p);
        onLoop->GetMathPoint(q);
        EXPECT_NEAR(p.SquareDistanceTo(KyrMathPoint(1, 0, 0)), 0.0, 1e-12);
        EXPECT_NEAR(q.SquareDistanceTo(KyrMathPoint(1, 0, c.level * kGap)), 0.0, 1e-12);
        // Each is reported onto the edge across its own: the scar's adjacent edge and the loop
        // edge's adjacent edge on the other shell, in the report ring of its vertex.
        const std::vector<KyrSubdIntersectionVertex*> onAdjacent = madeOn(adjacent);
        const std::vector<KyrSubdIntersectionVertex*> onAcross = madeOn(across);
        ASSERT_EQ(onAdjacent.size(), 1u);
        ASSERT_EQ(onAcross.size(), 1u);
        EXPECT_EQ(onScar->GetReport(), onAdjacent[0]);
        EXPECT_EQ(onLoop->GetReport(), onAcross[0]);
        EXPECT_EQ(onAdjacent[0]->GetVqVertex(), onScar->GetVqVertex());
        EXPECT_EQ(onAcross[0]->GetVqVertex(), onLoop->GetVqVertex());
        KyrSubdDestroyCrossingVertex(onScar);
      }
      onSecond->Destroy(nullptr);
      KyrSubdOccurence* dead = onSecond;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
      vertex.ClearBoundingLink(1);
      vertex.RemoveFromContainer();
      vertex.SetSupportPoint(nullptr);
      partner.ResetContainer();
      partner.SetInter(nullptr);
      edge.SetInter(nullptr);
      edge.SetStart(nullptr);
      edge.SetEnd(nullptr);
      parameters->_ContainerBody = nullptr;
    });
    held->Release();
  }
}

}  // namespace
