// The radial iterator at the vertex where two cubes of one lump touch: one fan per cube, each
// of its three faces with the cube's own shell, and no cell of one cube inside the fan of the
// other.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "model/body/KyrNonManifoldModels.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVertexIterator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

TEST(KyrVqVertexIterTouchingCubes, TouchingVertex_OneFanPerCubeInItsShell) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cubes = KyrNonManifoldModels::MakeCubesTouchingAtVertex(brep);
  ASSERT_EQ(cubes.shells.size(), 2u);
  ASSERT_EQ(cubes.faces.size(), 12u);
  KyrDomain* shells[2] = {dynamic_cast<KyrDomain*>(cubes.shells[0]->GetInterface()),
                          dynamic_cast<KyrDomain*>(cubes.shells[1]->GetInterface())};
  // The shell of each face: the first six faces are the first cube's.
  auto shellOf = [&](KyrCell* face) -> KyrDomain* {
    for (std::size_t i = 0; i < cubes.faces.size(); ++i)
      if (static_cast<KyrCell*>(cubes.faces[i]->GetInterface()) == face) return shells[i / 6];
    return nullptr;
  };
  KyrTopData data(nullptr);
  std::unique_ptr<KyrVertexIterator> iterator(
      brep.Vertex(KyrMathPoint(1, 1, 1))->CreateRadialIterator(brep.BodyItf(), data));
  ASSERT_NE(iterator, nullptr);
  struct Visit {
    KyrCell* cell;
    KyrDomain* domain;
  };
  std::vector<Visit> visits;
  short orientation = 0;
  KyrDomain* domain = nullptr;
  while (KyrCell* cell = iterator->Next(&orientation, &domain)) visits.push_back({cell, domain});
  ASSERT_EQ(visits.size(), 12u);
  std::set<KyrCell*> edges, faces;
  std::vector<KyrDomain*> order;  // the shells in the order of their faces
  for (const Visit& visit : visits) {
    if (dynamic_cast<KyrFace*>(visit.cell)) {
      EXPECT_TRUE(faces.insert(visit.cell).second);
      EXPECT_EQ(visit.domain, shellOf(visit.cell));
      if (order.empty() || order.back() != visit.domain) order.push_back(visit.domain);
    } else {
      ASSERT_NE(dynamic_cast<KyrEdge*>(visit.cell), nullptr);
      EXPECT_TRUE(edges.insert(visit.cell).second);
    }
  }
  EXPECT_EQ(faces.size(), 6u);
  EXPECT_EQ(edges.size(), 6u);
  // Each cube's faces come together: two fans, one after the other.
  ASSERT_EQ(order.size(), 2u);
  EXPECT_NE(order[0], order[1]);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
