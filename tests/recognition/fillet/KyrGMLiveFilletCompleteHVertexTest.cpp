// The H-vertices at the ends of a flat bone: the square J = [0, 1] x [0, 1] of the plane z = 0
// between its supports A (y < 0) and B (y > 1), coplanar with it, and cut off at x = 0 and x = 1
// by the walls W0 and W1 standing on its ends. Only the walls meet J sharply and they do not
// touch: each end gets one intersection H-vertex of its support and wall cell manifolds, and as
// the faces are flat no radius can be measured there. Known H-vertices stand for the new ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionHVertex.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrCellManifold.h"
#include "live/KyrHGeometry.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"

namespace {

TEST(KyrGMLiveFilletCompleteHVertex, FlatBoneBetweenWalls_OneIntersectionPerEndOfRadiusZero) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const KyrMathPoint o(0, 0, 0);
  std::vector<KyrVqFace*> faces = {
      brep.MakeFace(o, x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),              // J
      brep.MakeFace(o, x, y, {{{0, -1}, {1, -1}, {1, 0}, {0, 0}}}),            // A
      brep.MakeFace(o, x, y, {{{0, 1}, {1, 1}, {1, 2}, {0, 2}}}),              // B
      brep.MakeFace(o, y, z, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),              // W0
      brep.MakeFace(KyrMathPoint(1, 0, 0), y, z, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),  // W1
  };
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  std::vector<KyrCellManifold*> cms;
  for (KyrVqFace* face : faces) {
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrCell*>(static_cast<KyrFace*>(face->GetInterface())));
    cms.push_back(live->CreateCellManifold(cells));
    ASSERT_NE(cms.back(), nullptr);
  }
  KyrListPtrKyrCellManifold bone, supports[2];
  bone.Append(cms[0]);
  supports[0].Append(cms[1]);
  supports[1].Append(cms[2]);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrGMLiveFilletUtilities utilities(configuration);
  KyrListPtrKyrHVertex given, found;
  KyrRawColldouble radii;
  radii.Append(7.0);
  EXPECT_EQ(utilities.CompleteHVertex(live, bone, supports, given, 0, found, radii), 0);
  ASSERT_EQ(found.Size(), 2);
  ASSERT_EQ(radii.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    ASSERT_NE(found[i], nullptr);
    KyrIntersectionHVertex* hvertex = found[i]->GetAsIntersectionHVertex();
    ASSERT_NE(hvertex, nullptr) << i;
    EXPECT_EQ(hvertex->GetNbIntersectionContexts(), 3) << i;
    EXPECT_EQ(radii[i], 0.0) << "no radius measured on flat faces";
  }
  EXPECT_NE(found[1], found[2]);
  // Each end's H-vertex holds both supports and its own wall.
  for (int i = 1; i <= 2; ++i) {
    KyrIntersectionHVertex* hvertex = found[i]->GetAsIntersectionHVertex();
    std::vector<KyrCellManifold*> met;
    for (int k = 1; k <= hvertex->GetNbIntersectionContexts(); ++k) {
      KyrListPtrKyrCellManifold list;
      hvertex->GetIntersectionContext(k, list);
      for (KyrCellManifold* cm : list) met.push_back(cm);
    }
    const bool wall0 = std::find(met.begin(), met.end(), cms[3]) != met.end();
    const bool wall1 = std::find(met.begin(), met.end(), cms[4]) != met.end();
    EXPECT_NE(wall0, wall1) << "one wall per end";
    EXPECT_NE(std::find(met.begin(), met.end(), cms[1]), met.end());
    EXPECT_NE(std::find(met.begin(), met.end(), cms[2]), met.end());
  }
  // Asked again with those two given, each end's only candidate is the known H-vertex: it is
  // the output, and the H-vertices made for the ends leave the live body again.
  KyrListPtrOf<KyrHGeometry> before, after;
  live->GetHGeometries(before);
  KyrListPtrKyrHVertex again;
  KyrRawColldouble againRadii;
  EXPECT_EQ(utilities.CompleteHVertex(live, bone, supports, found, 0, again, againRadii), 0);
  ASSERT_EQ(again.Size(), 2);
  EXPECT_NE(found.Locate(again[1]), 0);
  EXPECT_NE(found.Locate(again[2]), 0);
  live->GetHGeometries(after);
  EXPECT_EQ(after.Size(), before.Size());
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
