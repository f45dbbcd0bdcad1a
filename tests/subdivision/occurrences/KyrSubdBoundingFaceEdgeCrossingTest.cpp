// A wire edge piercing a bounding face: the vertex the crossing leaves on the edge tells which
// stretch of the edge, before or after it in the sense of the edge's use, lies in the face's
// material, whichever way the edge runs or is used and however the face is turned against its
// plane.

#include <gtest/gtest.h>

#include <string>

#include "../core/KyrSubdTestOccurrence.h"
#include "../edges/KyrSubdEdgeTestSession.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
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
    KyrGeoFactory factory;
    SetFactory(&factory);
    struct Reset {
      ~Reset() { SetFactory(nullptr); }
    } reset;
    KyrTestBrep brep(factory);
    KyrVqFace* model =
        c.boxFace >= 0
            ? brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2)).faces[c.boxFace]
            : brep.MakeFace(KyrMathPoint(0, 0, 2), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                            {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}, c.orientation);
    KyrSubdFaceSurface* face = model->GetSubdFace();
    KyrSubdEdge* edge = InWire(brep, brep.Edge(c.from, c.to), c.use);
    ASSERT_NE(edge, nullptr);

    KyrSubdArrayOccurenceP results;
    ForgetOwedMembersMet();
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = brep.Body();
      EXPECT_EQ(KyrSubdTest::NotYetBuiltMember([&] { face->IsIntersectedByEdge(edge, results); }),
                "");
      ASSERT_EQ(results.GetCount(), 1);
      KyrSubdIntersectionVertex* onEdge = results[0]->CastToIntersectionVertex();
      ASSERT_NE(onEdge, nullptr);
      EXPECT_EQ(onEdge->GetBeforePosition(), c.before);
      EXPECT_EQ(onEdge->GetAfterPosition(), c.after);
      KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// A vertex whose sign or crossing code is not a plain crossing is given unknown positions; a
// dead face or edge is the internal error.
TEST(KyrSubdBoundingFaceEdgeCrossingTest, UnknownCodes_GiveUnknownPositions) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  struct Reset {
    ~Reset() { SetFactory(nullptr); }
  } reset;
  KyrTestBrep brep(factory);
  KyrVqFace* model = brep.MakeFace(KyrMathPoint(0, 0, 2), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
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
