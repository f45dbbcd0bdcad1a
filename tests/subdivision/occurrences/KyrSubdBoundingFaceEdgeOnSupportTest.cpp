// An engine edge lying on the support surface of a bounding face (the edge of the face's own
// loop, whose p-curve is on the face's plane): the intersection reaches the duplication of the
// edge onto new model cells, still owed; the model cells made before it leave the factory, and
// nothing is appended to the results.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxContainer.h"
#include "KyrPCurve.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "../edges/KyrSubdEdgeTestSession.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "../core/KyrSubdTestOccurrence.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

KyrSubdEdge* LoopOccurrence(KyrVqEdge* edge) {
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (occurrences[i]->ReturnLoop()) return occurrences[i];
  return nullptr;
}

}  // namespace

TEST(KyrSubdBoundingFaceEdgeOnSupportTest, EdgeOnTheSurface_StopsAtTheDuplicationAndMakesNothing) {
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
  KyrSubdArrayOccurenceP results;
  std::string met;
  ForgetOwedMembersMet();
  RunInConfiguredSession([&] {
    KyrSubdSession::GetParameters()->_ContainerBody = brep.Body();
    met = KyrSubdTest::NotYetBuiltMember([&] { face->IsIntersectedByEdge(edge, results); });
    KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
  });
  EXPECT_EQ(met, "KyrSubdBoundingFace::IntersectWithEdgeOnSupport (KyrSubdEdgeCurve::Duplicate)");
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(factory.GetImplContainer()->Size(), objects) << "the new edge, vertices and points went";
  ForgetOwedMembersMet();

  // Outside a session the parameters are missing: the engine internal error, before anything.
  unsigned code = 0;
  try {
    face->IntersectWithEdgeOnSupport(edge, results);
  } catch (const KyrSubdInternalError& error) {
    code = error.GetId();
  }
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(factory.GetImplContainer()->Size(), objects);
}
