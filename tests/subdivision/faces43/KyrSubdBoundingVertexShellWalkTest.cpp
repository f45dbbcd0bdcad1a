// The interior disconnection of a bounding vertex of a cube's face with the newer duplication of
// model edges: the walk by the shells of the model vertex, and the duplication by the model vertex
// itself from the fix level on, which replaces the frozen edges at the corner. The levels are
// read once per process, so each case runs in a process of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrOrxObject.h"

namespace {

// Exit codes of the child: 0 the vertex took the intersection vertex as its twin link and
// passed; 1 an owed member was met; 2 another error; 3 a wrong outcome; 4 with `frozen`, an edge
// at the corner kept its frozen model edge, or one away from it lost it; 5 the corner's adjacent
// vertex (the corner of the next edge of the loop) got no twin data, is not the corner's twin,
// or one of the two still holds the used-up intersection vertex.
int DisconnectACubeCorner(bool frozen = false) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(cube.faces[0])[0]->GetFirstEdge();
  KyrSubdBoundingVertex* corner = edge->GetStart();
  auto* placed = new KyrSubdIntersectionVertex();
  placed->SetClass(brep.Body()->CreateVertexInContainer());
  placed->SetCuttingKind(1);
  placed->LinkOnEdgeByKind(edge);
  // The intersection vertex ends an intersection edge along the cube's edge, as the
  // intersection that places it at the corner would make it.
  auto* along = new KyrSubdIntersectionEdge(edge->RetrieveCurve(), corner->RetrievePOEC(),
                                            edge->GetEnd()->RetrievePOEC());
  placed->LinkBoundingVertex(along->GetStart());
  // Frozen, the three model edges at the corner and one away from it: the corner's duplication
  // replaces the first three by modifiable copies.
  KyrVqVertex* model = corner->GetVqVertex();
  std::vector<std::pair<KyrSubdEdge*, KyrVqEdge*>> at, away;
  for (KyrVqFace* face : cube.faces)
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* e = first; e;) {
        const bool touches = e->GetStartClass() == model || e->GetEndClass() == model;
        (touches ? at : away).emplace_back(e, e->GetVqEdge());
        e = loop->GetNextEdgeInDomain(e);
        if (e == first) break;
      }
    }
  if (frozen)
    for (auto* list : {&at, &away})
      for (auto& [use, cls] : *list) cls->SetStateBits(KyrOrxObject::kFrozen1);
  int outcome = 0;
  KyrSubdArrayOccurenceP results;
  try {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_JournalMode = -1;
      parameters->_ContainerBody = brep.Body();
      if (corner->DisconnectInterior(results) != KyrSubdStatusKept) outcome = 3;
    });
  } catch (const KyrError&) {
    const char* met = KyrNotYetBuiltHooks::MembersMet();
    outcome = met && *met ? 1 : 2;
  }
  if (outcome == 0 && (results.GetCount() != 1 || results[0] != corner ||
                       corner->GetIsoDimContentsCount() != 0 || !corner->GetTwinData()))
    outcome = 3;
  KyrSubdBoundingVertex* adjacent = corner->GetAdjacentVertex();
  // Both linked the intersection vertex, which is used up: neither holds it any more.
  if (outcome == 0 && (!adjacent || !adjacent->GetTwinData() ||
                       corner->GetTwinVertex() != adjacent || corner->GetTwinInter() ||
                       adjacent->GetTwinInter()))
    outcome = 5;
  if (outcome == 0 && frozen) {
    for (auto& [use, cls] : at)
      if (use->GetVqEdge() == cls) outcome = 4;
    for (auto& [use, cls] : away)
      if (use->GetVqEdge() != cls) outcome = 4;
  }
  return outcome;
}

TEST(KyrSubdBoundingVertexShellWalkTest, NewerDuplication_ByShellsThenByTheModelVertex) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        KyrOrxVersionningHooks::Force("Intersect_DuplicateEdge", 0);
        KyrOrxVersionningHooks::Force("SubdBV_DiscoInterior_FixDuplicate",
                                      kKyrOrxNeverReachedVersionLevel);
        KyrOrxVersionningHooks::Force("Boolean_PropagateIfNecessary", 0);
        std::exit(DisconnectACubeCorner());
      },
      ::testing::ExitedWithCode(0), "")
      << "the walk by shells";
  EXPECT_EXIT(
      {
        KyrOrxVersionningHooks::Force("Intersect_DuplicateEdge", 0);
        KyrOrxVersionningHooks::Force("SubdBV_DiscoInterior_FixDuplicate", 0);
        std::exit(DisconnectACubeCorner());
      },
      ::testing::ExitedWithCode(0), "")
      << "the model vertex's own duplication";
  EXPECT_EXIT(
      {
        KyrOrxVersionningHooks::Force("Intersect_DuplicateEdge", 0);
        KyrOrxVersionningHooks::Force("SubdBV_DiscoInterior_FixDuplicate", 0);
        std::exit(DisconnectACubeCorner(true));
      },
      ::testing::ExitedWithCode(0), "")
      << "the model vertex's own duplication of its frozen edges";
}

}  // namespace
