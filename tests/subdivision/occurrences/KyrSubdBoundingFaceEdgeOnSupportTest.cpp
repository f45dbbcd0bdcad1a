// An engine edge lying on the support surface of a bounding face (the edge of the face's own
// loop, whose p-curve is on the face's plane): the edge is duplicated onto new model cells (an
// intersection edge on a new model edge, its inter confused with a confused edge on the edge);
// the positions of the confused edge's limits stay to be given later, and the inter is the one
// result.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxContainer.h"
#include "KyrPCurve.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdEdge* LoopOccurrence(KyrVqEdge* edge) {
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (occurrences[i]->ReturnLoop()) return occurrences[i];
  return nullptr;
}

}  // namespace

TEST(KyrSubdBoundingFaceEdgeOnSupportTest, EdgeOnTheSurface_AnswersTheInterOfTheDuplicate) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  struct Reset {
    ~Reset() { SetFactory(nullptr); }
  } reset;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqFace* bottom = cube.faces[0];
  KyrSubdEdge* edge = LoopOccurrence(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  ASSERT_NE(edge, nullptr);
  KyrPCurve* pcurve = edge->ReturnPCurve();
  ASSERT_NE(pcurve, nullptr);
  KyrSubdFaceSurface* face = bottom->GetSubdFace();
  ASSERT_EQ(pcurve->GetSurface(), face->GetSupportSurface()) << "the edge lies on the plane";

  const int objects = factory.GetImplContainer()->Size();
  // What the edge and its ends hold: the confused edge and its limits.
  auto held = [&] {
    return std::vector<int>{edge->GetIsoDimContentsCount(), edge->GetLowerDimContentsCount(),
                            edge->GetStart()->GetIsoDimContentsCount(),
                            edge->GetEnd()->GetIsoDimContentsCount()};
  };
  const std::vector<int> before = held();
  KyrSubdArrayOccurenceP results;
  std::string met;
  ForgetOwedMembersMet();
  RunInConfiguredSession([&] {
    KyrSubdSession::GetParameters()->_ContainerBody = brep.Body();
    met = KyrSubdTest::NotYetBuiltMember([&] { face->IsIntersectedByEdge(edge, results); });
    KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
    EXPECT_EQ(held(), (std::vector<int>{before[0] + 1, before[1], before[2] + 1, before[3] + 1}))
        << "the confused edge in the edge, its limits at the edge's ends";
    ASSERT_EQ(results.GetCount(), 1);
    KyrSubdIntersectionEdge* inter = results[0]->CastToIntersectionEdge();
    ASSERT_TRUE(KyrSubdOccurence::IsLive(inter));
    KyrSubdEdge* confused = inter->GetConfusedEdge();
    ASSERT_TRUE(KyrSubdOccurence::IsLive(confused));
    EXPECT_EQ(confused->GetContainer(), static_cast<KyrSubdOccurence*>(edge));
    // The limits' positions are not fixed here: they stay unset, and readable.
    for (const int side : {1, -1}) {
      KyrSubdIntersectionVertex* limit = confused->CastToConfusedEdge()->GetExtremityLimit(side);
      EXPECT_EQ(limit->GetBeforeBefore(), 4);
      EXPECT_EQ(limit->GetAfterAfter(), 4);
    }
  });
  EXPECT_EQ(met, "");
  EXPECT_EQ(factory.GetImplContainer()->Size(), objects + 5)
      << "the new edge, its two vertices and their two points";
  EXPECT_TRUE(NoOwedMemberMet());

  // Outside a session the parameters are missing: the engine internal error, before anything.
  unsigned code = 0;
  try {
    face->IntersectWithEdgeOnSupport(edge, results);
  } catch (const KyrSubdInternalError& error) {
    code = error.GetId();
  }
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(factory.GetImplContainer()->Size(), objects + 5) << "nothing more was made";
  EXPECT_EQ(results.GetCount(), 1);
}

// The duplication itself, on the bottom edge (0,0,0)-(1,0,0) of the cube's face z = 0: the
// image runs on the new model edge from the edge's start point to its end point; its inter runs
// the same way on the edge's own support and is confused with a confused edge held by the edge,
// whose limits are two intersection vertices at the edge's start (cutting kind 1) and end (2);
// the new start vertex stands for every start, the new end vertex for every end. A missing model
// cell is the internal error, before anything is made.
TEST(KyrSubdBoundingFaceEdgeOnSupportTest, Duplicate_BuildsTheImageOnTheNewCells) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  struct Reset {
    ~Reset() { SetFactory(nullptr); }
  } reset;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrSubdEdge* edge = LoopOccurrence(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  ASSERT_NE(edge, nullptr);
  KyrSubdEdgeCurve* source = edge->CastToEdgeCurve();
  ASSERT_NE(source, nullptr);
  KyrPointOnEdgeCurve* s = edge->GetStart()->RetrievePOEC();
  KyrPointOnEdgeCurve* t = edge->GetEnd()->RetrievePOEC();
  ASSERT_TRUE(s && t);

  ForgetOwedMembersMet();
  RunInConfiguredSession([&] {
    KyrVqBody* body = brep.Body();
    KyrSubdSession::GetParameters()->_ContainerBody = body;
    KyrVqEdge* made = body->CreateEdgeInContainer();
    KyrVqVertex* first = body->CreateVertexInContainer();
    KyrVqVertex* second = body->CreateVertexInContainer();
    unsigned code = 0;
    try {
      source->Duplicate(made, nullptr, second);
    } catch (const KyrSubdInternalError& error) {
      code = error.GetId();
    }
    EXPECT_EQ(code, 0x2000du) << "a missing model vertex";

    KyrSubdIntersectionEdge* image = source->Duplicate(made, first, second);
    ASSERT_TRUE(KyrSubdOccurence::IsLive(image));
    EXPECT_EQ(image->GetClass(), static_cast<KyrVqCell*>(made));
    EXPECT_EQ(image->GetOriVsClass(), KyrSubdBooleanTrue);
    EXPECT_EQ(image->GetStart()->RetrievePOEC(), s);
    EXPECT_EQ(image->GetEnd()->RetrievePOEC(), t);

    KyrSubdIntersectionEdge* inter = image->GetInter();
    ASSERT_TRUE(KyrSubdOccurence::IsLive(inter));
    EXPECT_EQ(inter->GetInter(), image);
    EXPECT_EQ(inter->RetrieveCurve(), edge->RetrieveCurve()) << "the inter lies on the edge";
    EXPECT_EQ(inter->GetStart()->RetrievePOEC(), s);
    EXPECT_EQ(inter->GetEnd()->RetrievePOEC(), t);

    KyrSubdEdge* held = inter->GetConfusedEdge();
    ASSERT_TRUE(KyrSubdOccurence::IsLive(held));
    KyrSubdConfusedEdge* confused = held->CastToConfusedEdge();
    ASSERT_NE(confused, nullptr);
    EXPECT_EQ(confused->GetContainer(), static_cast<KyrSubdOccurence*>(edge));
    KyrSubdIntersectionVertex* w1 = confused->GetExtremityLimit(1);
    KyrSubdIntersectionVertex* w2 = confused->GetExtremityLimit(-1);
    ASSERT_TRUE(KyrSubdOccurence::IsLive(w1) && KyrSubdOccurence::IsLive(w2));
    EXPECT_EQ(w1->GetCuttingKind(), 1);
    EXPECT_EQ(w2->GetCuttingKind(), 2);
    EXPECT_EQ(w1->RetrievePOEC(), s);
    EXPECT_EQ(w2->RetrievePOEC(), t);
    EXPECT_EQ(confused->GetStart()->RetrievePOEC(), s);
    EXPECT_EQ(confused->GetEnd()->RetrievePOEC(), t);

    struct End {
      const char* what;
      KyrSubdVertex* vertex;
      KyrVqVertex* model;
    };
    const End ends[] = {
        {"image start", image->GetStart(), first}, {"image end", image->GetEnd(), second},
        {"inter start", inter->GetStart(), first}, {"inter end", inter->GetEnd(), second},
        {"start limit", w1, first},                {"end limit", w2, second},
    };
    for (const End& end : ends) {
      SCOPED_TRACE(end.what);
      EXPECT_EQ(end.vertex->GetClass(), static_cast<KyrVqCell*>(end.model));
    }
    KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}
