// The radial iterator at a vertex where the outer loop of a face and one of its inner loops
// touch. Under the non-manifold rules the step inside the face goes from a coedge of one loop to
// the coedge of the other, so that the face is met twice, between an outer and an inner edge
// each time; the manifold rule (no configuration) stays in the loop of the coedge.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVertexIterator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexIter.h"

namespace {

using P = KyrMathPoint;

TEST(KyrVqVertexIterTouchingLoops, VertexOfTheOuterAndAnInnerLoop_FaceMetOncePerWedge) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  // A square of side 4 with a triangular hole whose corner is the square's corner (0,0).
  KyrVqFace* face = brep.MakeFace(P(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                                  {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{0, 0}, {1, 2}, {2, 1}}});
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  auto itf = [](KyrVqEdge* edge) { return static_cast<KyrCell*>(edge->GetInterface()); };
  KyrCell* outerX = itf(brep.Edge(P(0, 0, 0), P(4, 0, 0)));
  KyrCell* outerY = itf(brep.Edge(P(0, 4, 0), P(0, 0, 0)));
  KyrCell* innerA = itf(brep.Edge(P(0, 0, 0), P(1, 2, 0)));
  KyrCell* innerB = itf(brep.Edge(P(2, 1, 0), P(0, 0, 0)));
  KyrCell* faceItf = static_cast<KyrCell*>(face->GetInterface());

  auto outer = [&](KyrCell* c) { return c == outerX || c == outerY; };
  auto inner = [&](KyrCell* c) { return c == innerA || c == innerB; };

  auto* configuration = new KyrSoftwareConfiguration();
  for (bool nonManifold : {true, false}) {
    SCOPED_TRACE(nonManifold ? "non-manifold rules" : "manifold rule");
    KyrTopData data(nonManifold ? configuration : nullptr);
    std::unique_ptr<KyrVertexIterator> iterator(
        brep.Vertex(P(0, 0, 0))->CreateRadialIterator(brep.BodyItf(), data));
    ASSERT_NE(iterator, nullptr);
    ASSERT_EQ(dynamic_cast<KyrVqVertexIter*>(iterator.get())->IsNonManifold() != 0, nonManifold);
    std::vector<KyrCell*> visits;
    short orientation = 0;
    KyrDomain* domain = nullptr;
    while (KyrCell* cell = iterator->Next(&orientation, &domain)) visits.push_back(cell);
    // Two fans of an edge, the face and an edge each.
    ASSERT_EQ(visits.size(), 6u);
    std::map<KyrCell*, int> seen;
    for (KyrCell* cell : visits) ++seen[cell];
    EXPECT_EQ(seen[faceItf], 2);
    for (KyrCell* edge : {outerX, outerY, innerA, innerB}) EXPECT_EQ(seen[edge], 1);
    for (std::size_t start : {std::size_t{0}, std::size_t{3}}) {
      SCOPED_TRACE(start);
      EXPECT_EQ(visits[start + 1], faceItf);
      const bool acrossLoops = (outer(visits[start]) && inner(visits[start + 2])) ||
                               (inner(visits[start]) && outer(visits[start + 2]));
      EXPECT_EQ(acrossLoops, nonManifold);
    }
  }
  configuration->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
