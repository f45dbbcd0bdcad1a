// A wire edge piercing a bounding face: the vertex the crossing leaves on the edge tells which
// stretch of the edge, before or after it in the sense of the edge's use, lies in the face's
// material, whichever way the edge runs or is used and however the face is turned against its
// plane.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMacroPoint.h"
#include "KyrMathVector.h"
#include "KyrPoint.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqVertex.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqWire.h"

namespace {

// The use of `edge` in a new wire of the fixture's body, with `orientation` against the edge.
KyrSubdEdge* InWire(KyrTestBrep& brep, KyrVqEdge* edge, short orientation = 1) {
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  wire->AddCellImpl(edge, orientation);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (occurrences[i]->ReturnWire()) return occurrences[i];
  return nullptr;
}

// A body to build in, on a factory of its own that is the current one while the body lives.
struct Scene {
  // The square [0, 2]^2 of the plane z = 2 turned by `orientation` against the plane (normal +z
  // for 1).
  KyrVqFace* Square(short orientation = 1) {
    return brep.MakeFace(KyrMathPoint(0, 0, 2), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                         {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}, orientation);
  }
  // Inside a running session, the crossing of `face` by `edge` into `results`, with the
  // scene's body as the result body; answers the owed member met, if any.
  std::string Intersect(KyrSubdFaceSurface* face, KyrSubdEdge* edge,
                        KyrSubdArrayOccurenceP& results) {
    KyrSubdSession::GetParameters()->_ContainerBody = brep.Body();
    const std::string stop =
        KyrSubdTest::NotYetBuiltMember([&] { face->IsIntersectedByEdge(edge, results); });
    KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
    return stop;
  }

  KyrGeoFactory factory;
  struct Current {
    explicit Current(KyrGeoFactory* factory) { SetFactory(factory); }
    ~Current() { SetFactory(nullptr); }
  } current{&factory};
  KyrTestBrep brep{factory};
};

struct Crossing {
  const char* what;
  // The face: the square [0, 2]^2 of the plane z = 2 turned by `orientation` against the plane
  // (normal +z for 1), or, with `boxFace` >= 0, that face of the closed box [0, 2]^3.
  short orientation;
  int boxFace;
  KyrMathPoint from;
  KyrMathPoint to;
  // The use of the edge in its wire; before and after are read in the use's sense.
  short use;
  KyrSubdPosition before;
  KyrSubdPosition after;
};

}  // namespace

TEST(KyrSubdBoundingFaceEdgeCrossingTest, VertexOnTheEdge_KnowsWhichStretchIsInTheMaterial) {
  const Crossing cases[] = {
      {"up through a face facing +z", 1, -1, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3),
       1, KyrSubdPositionIn, KyrSubdPositionOut},
      {"down through a face facing +z", 1, -1, KyrMathPoint(1, 1, 3), KyrMathPoint(1, 1, 1),
       1, KyrSubdPositionOut, KyrSubdPositionIn},
      {"up through a face turned against its plane", -1, -1, KyrMathPoint(1, 1, 1),
       KyrMathPoint(1, 1, 3), 1, KyrSubdPositionOut, KyrSubdPositionIn},
      {"down through a face turned against its plane", -1, -1, KyrMathPoint(1, 1, 3),
       KyrMathPoint(1, 1, 1), 1, KyrSubdPositionIn, KyrSubdPositionOut},
      {"out of the box through its top", 1, 1, KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3),
       1, KyrSubdPositionIn, KyrSubdPositionOut},
      {"into the box through its bottom", 1, 0, KyrMathPoint(1, 1, -1), KyrMathPoint(1, 1, 1),
       1, KyrSubdPositionOut, KyrSubdPositionIn},
      {"out of the box through x = 2", 1, 5, KyrMathPoint(1, 1, 1), KyrMathPoint(3, 1, 1),
       1, KyrSubdPositionIn, KyrSubdPositionOut},
      {"an upward edge used downwards through a face facing +z", 1, -1, KyrMathPoint(1, 1, 1),
       KyrMathPoint(1, 1, 3), -1, KyrSubdPositionOut, KyrSubdPositionIn},
  };
  for (const Crossing& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    KyrTestBrep& brep = scene.brep;
    KyrVqFace* model =
        c.boxFace >= 0
            ? brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2)).faces[c.boxFace]
            : scene.Square(c.orientation);
    KyrSubdFaceSurface* face = model->GetSubdFace();
    KyrSubdEdge* edge = InWire(brep, brep.Edge(c.from, c.to), c.use);
    ASSERT_NE(edge, nullptr);

    KyrSubdArrayOccurenceP results;
    ForgetOwedMembersMet();
    RunInConfiguredSession([&] {
      EXPECT_EQ(scene.Intersect(face, edge, results), "");
      ASSERT_EQ(results.GetCount(), 1);
      KyrSubdIntersectionVertex* onEdge = results[0]->CastToIntersectionVertex();
      ASSERT_NE(onEdge, nullptr);
      EXPECT_EQ(onEdge->GetBeforePosition(), c.before);
      EXPECT_EQ(onEdge->GetAfterPosition(), c.after);
    });
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// A vertex whose sign or crossing code is not a plain crossing is given unknown positions; a
// dead face or edge is the internal error.
TEST(KyrSubdBoundingFaceEdgeCrossingTest, UnknownCodes_GiveUnknownPositions) {
  Scene scene;
  KyrTestBrep& brep = scene.brep;
  KyrVqFace* model = scene.Square();
  KyrSubdFaceSurface* face = model->GetSubdFace();
  KyrSubdEdge* edge = InWire(brep, brep.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(1, 1, 3)));
  ASSERT_NE(edge, nullptr);

  struct Codes {
    int sign;
    int crossing;
    int expected;
  };
  const Codes rows[] = {{5, 1, 4}, {3, 1, 4}, {2, 5, 4}, {2, 1, 0}, {1, 1, 1}};
  RunInConfiguredSession([&] {
    for (const Codes& row : rows) {
      SCOPED_TRACE(std::to_string(row.sign) + "/" + std::to_string(row.crossing));
      auto* vertex = new KyrSubdIntersectionVertex;
      vertex->SetSign(row.sign);
      vertex->SetCrossing(row.crossing);
      vertex->PositionOnEdgeVsFace(face, edge);
      EXPECT_EQ(vertex->GetBeforeBefore(), row.expected);
      EXPECT_EQ(vertex->GetBeforeAfter(), row.expected);
      EXPECT_EQ(vertex->GetAfterBefore(), row.expected);
      EXPECT_EQ(vertex->GetAfterAfter(), row.expected);
      KyrSubdOccurence* done = vertex;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(done);
    }
    auto* vertex = new KyrSubdIntersectionVertex;
    unsigned code = 0;
    try {
      vertex->PositionOnEdgeVsFace(face, nullptr);
    } catch (const KyrSubdInternalError& error) {
      code = error.GetId();
    }
    EXPECT_EQ(code, 0x2000du);
    KyrSubdOccurence* done = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(done);
  });
}

// A wire edge running in the plane face z = 2 over [0, 2]^2: the stretch on the face ends in two
// new model vertices, each at one end of the stretch, each gathering that end's points and
// standing for the ends of both intersection edges and for the confused edge's limit there.
// The intersection edge on the edge is the one result; its confused edge lies in the edge, its
// limits' positions are readable and still unset, and the edge keeps it when it positions it.
TEST(KyrSubdBoundingFaceEdgeCrossingTest, StretchOnTheFace_EachEndBecomesOneModelVertex) {
  struct Row {
    const char* what;
    KyrMathPoint from;
    KyrMathPoint to;
    short use;
    double first;  // x of the stretch's ends
    double second;
  };
  const Row rows[] = {
      {"inside the face", KyrMathPoint(0.5, 0.5, 2), KyrMathPoint(1.5, 0.5, 2), 1, 0.5, 1.5},
      {"inside, run backwards", KyrMathPoint(1.5, 0.5, 2), KyrMathPoint(0.5, 0.5, 2), 1, 0.5,
       1.5},
      {"inside, used backwards", KyrMathPoint(0.5, 0.5, 2), KyrMathPoint(1.5, 0.5, 2), -1, 0.5,
       1.5},
      {"leaving the face over its border", KyrMathPoint(1, 0.5, 2), KyrMathPoint(3, 0.5, 2), 1,
       1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Scene scene;
    KyrTestBrep& brep = scene.brep;
    KyrVqFace* model = scene.Square();
    KyrSubdFaceSurface* face = model->GetSubdFace();
    KyrSubdEdge* edge = InWire(brep, brep.Edge(row.from, row.to), row.use);
    ASSERT_NE(edge, nullptr);

    KyrSubdArrayOccurenceP results;
    ForgetOwedMembersMet();
    RunInConfiguredSession([&] {
      EXPECT_EQ(scene.Intersect(face, edge, results), "");
      ASSERT_EQ(results.GetCount(), 1);
      KyrSubdIntersectionEdge* onEdge = results[0]->CastToIntersectionEdge();
      ASSERT_TRUE(KyrSubdOccurence::IsLive(onEdge));
      EXPECT_EQ(onEdge->RetrieveCurve(), edge->RetrieveCurve());
      KyrSubdIntersectionEdge* onSurface = onEdge->GetInter();
      ASSERT_TRUE(KyrSubdOccurence::IsLive(onSurface));
      KyrSubdEdge* held = onEdge->GetConfusedEdge();
      KyrSubdConfusedEdge* confused = held ? held->CastToConfusedEdge() : nullptr;
      ASSERT_NE(confused, nullptr);
      EXPECT_EQ(confused->GetContainer(), static_cast<KyrSubdOccurence*>(edge));

      // Every end of the two intersection edges and every limit lies at its model vertex's
      // point, and the two model vertices are the stretch's two ends.
      KyrSubdVertex* ends[] = {onEdge->GetStart(),    onEdge->GetEnd(),
                               onSurface->GetStart(), onSurface->GetEnd(),
                               confused->GetExtremityLimit(1), confused->GetExtremityLimit(-1)};
      std::vector<double> xs;
      KyrVqCell* seen[2] = {nullptr, nullptr};
      for (KyrSubdVertex* end : ends) {
        ASSERT_TRUE(KyrSubdOccurence::IsLive(end));
        auto* vertex = dynamic_cast<KyrVqVertex*>(end->GetClass());
        ASSERT_NE(vertex, nullptr) << "every end stands for a model vertex";
        auto* gathered = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
        ASSERT_NE(gathered, nullptr);
        EXPECT_EQ(gathered->GetNumberOfPoints(), 2) << "the end on the merged curve and the limit";
        const KyrMathPoint at = gathered->GetPoint(1)->GetMathPoint();
        for (int i = 1; i <= gathered->GetNumberOfPoints(); ++i)
          EXPECT_LT(gathered->GetPoint(i)->GetMathPoint().DistanceTo(at), 1e-9);
        EXPECT_NEAR(at.GetY(), 0.5, 1e-9);
        EXPECT_NEAR(at.GetZ(), 2, 1e-9);
        const int slot = at.GetX() < (row.first + row.second) / 2 ? 0 : 1;
        EXPECT_NEAR(at.GetX(), slot == 0 ? row.first : row.second, 1e-9);
        if (!seen[slot]) seen[slot] = vertex;
        EXPECT_EQ(vertex, seen[slot]) << "one model vertex at each end";
      }
      EXPECT_NE(seen[0], seen[1]);
      auto* made = dynamic_cast<KyrVqEdge*>(onSurface->GetClass());
      ASSERT_NE(made, nullptr);
      for (const int side : {1, -1}) {
        KyrSubdIntersectionVertex* limit = confused->GetExtremityLimit(side);
        EXPECT_EQ(limit->GetBeforeBefore(), 4);
        EXPECT_EQ(limit->GetAfterAfter(), 4);
      }

      // The edge keeps the stretch it holds, as on its boundary; another edge, or the stretch's
      // image on the face (no confused edge), is refused.
      KyrSubdPosition position = KyrSubdPositionUnset;
      EXPECT_EQ(edge->Position(onEdge, position), KyrSubdPositionBoundary);
      EXPECT_EQ(position, KyrSubdPositionBoundary);
      KyrSubdEdge* elsewhere =
          InWire(brep, brep.Edge(KyrMathPoint(0.5, 1.5, 2), KyrMathPoint(1.5, 1.5, 2)));
      ASSERT_NE(elsewhere, nullptr);
      EXPECT_EQ(KyrSubdTest::CodeOf([&] { elsewhere->Position(onEdge, position); }), 0x2000du);
      EXPECT_EQ(KyrSubdTest::CodeOf([&] { edge->Position(onSurface, position); }), 0x2000du);
    });
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// A face and an edge whose boxes lie apart: nothing is made, neither on the face nor on the edge,
// and the results stay as they were.
TEST(KyrSubdBoundingFaceEdgeCrossingTest, BoxesApart_NothingIsMade) {
  Scene scene;
  KyrTestBrep& brep = scene.brep;
  KyrVqFace* model = scene.Square();
  KyrSubdFaceSurface* face = model->GetSubdFace();
  KyrSubdEdge* edge = InWire(brep, brep.Edge(KyrMathPoint(5, 5, 1), KyrMathPoint(5, 5, 3)), 1);
  ASSERT_NE(edge, nullptr);
  KyrSubdArrayOccurenceP results;
  ForgetOwedMembersMet();
  RunInConfiguredSession([&] { EXPECT_EQ(scene.Intersect(face, edge, results), ""); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(face->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(face->GetLower2DimContents() ? face->GetLower2DimContents()->GetCount() : 0, 0);
}
