// The H-vertices at the ends of a flat bone: the square J = [0, 1] x [0, 1] of the plane z = 0
// between its supports A (y < 0) and B (y > 1), coplanar with it, and cut off at x = 0 and x = 1
// by the walls W0 and W1 standing on its ends. Only the walls meet J sharply and they do not
// touch: each end gets one intersection H-vertex of its support and wall cell manifolds, and as
// the faces are flat no radius can be measured there. Known H-vertices stand for the new ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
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

// `faces` in one shell of `brep`'s body, the live body of that body and one cell manifold per
// face, in `cms` in the order of `faces`; null when the live body or a cell manifold is not made.
KyrLiveBody* LiveBodyOnFaces(KyrTestBrep& brep, const std::vector<KyrVqFace*>& faces,
                             std::vector<KyrCellManifold*>& cms) {
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr);
  if (!live) return nullptr;
  for (KyrVqFace* face : faces) {
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrCell*>(static_cast<KyrFace*>(face->GetInterface())));
    cms.push_back(live->CreateCellManifold(cells));
    if (!cms.back()) return nullptr;
  }
  return live;
}

// The flat bone: J, A, B and W0, then W1 when `secondWall`, then what `more` appends, in one
// shell with one cell manifold each (in `cms`, in that order); the bone is J, its supports A and
// B. Null when the live body or a cell manifold is not made.
struct FlatBone {
  KyrLiveBody* live = nullptr;
  std::vector<KyrCellManifold*> cms;
  KyrListPtrKyrCellManifold bone, supports[2];
};

FlatBone MakeFlatBone(KyrTestBrep& brep, bool secondWall,
                      const std::function<void(std::vector<KyrVqFace*>&)>& more = nullptr) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const KyrMathPoint o(0, 0, 0);
  std::vector<KyrVqFace*> faces = {
      brep.MakeFace(o, x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),    // J
      brep.MakeFace(o, x, y, {{{0, -1}, {1, -1}, {1, 0}, {0, 0}}}),  // A
      brep.MakeFace(o, x, y, {{{0, 1}, {1, 1}, {1, 2}, {0, 2}}}),    // B
      brep.MakeFace(o, y, z, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),    // W0
  };
  if (secondWall)
    faces.push_back(
        brep.MakeFace(KyrMathPoint(1, 0, 0), y, z, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));  // W1
  if (more) more(faces);
  FlatBone made;
  made.live = LiveBodyOnFaces(brep, faces, made.cms);
  if (made.live) {
    made.bone.Append(made.cms[0]);
    made.supports[0].Append(made.cms[1]);
    made.supports[1].Append(made.cms[2]);
  }
  return made;
}

TEST(KyrGMLiveFilletCompleteHVertex, FlatBoneBetweenWalls_OneIntersectionPerEndOfRadiusZero) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  FlatBone flat = MakeFlatBone(brep, true);
  ASSERT_NE(flat.live, nullptr);
  KyrLiveBody* live = flat.live;
  const std::vector<KyrCellManifold*>& cms = flat.cms;
  KyrListPtrKyrCellManifold& bone = flat.bone;
  KyrListPtrKyrCellManifold* supports = flat.supports;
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

// The flat bone with its wall W0 only: the end at x = 1 lies on the body's free border and has
// no end edges, so one H-vertex is found; with no H-vertex given, one support cell manifold on
// each side and the single wall as the one group of sharp neighbours, that lone H-vertex is
// dropped and both outputs come back empty.
TEST(KyrGMLiveFilletCompleteHVertex, OneWallOnly_TheLoneHVertexIsDropped) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  FlatBone flat = MakeFlatBone(brep, false);
  ASSERT_NE(flat.live, nullptr);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrGMLiveFilletUtilities utilities(configuration);
  KyrListPtrKyrHVertex given, found;
  KyrRawColldouble radii;
  radii.Append(7.0);
  EXPECT_EQ(
      utilities.CompleteHVertex(flat.live, flat.bone, flat.supports, given, 0, found, radii), 0);
  EXPECT_EQ(found.Size(), 0);
  EXPECT_EQ(radii.Size(), 0);
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The same flat bone with one more face X in the plane z = 0: the unit square diagonally off J at
// one of its corners. X borders a support along an edge but touches the bone and the wall of that
// end at the corner only, so it is neither a bone face nor a neighbour of one, and it is a side
// face at that corner whichever of the end's two vertices the walk meets first. The end then
// has more than one candidate (its wall or X with both supports) and gives nothing; the other
// end still gives its one H-vertex, of radius 0, and the live body keeps only that one.
struct CornerRow {
  const char* name;
  int cornerX;  // 0 or 1: the corner of J that X touches
  int cornerY;
};

void PrintTo(const CornerRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletCompleteHVertexCornerTest : public ::testing::TestWithParam<CornerRow> {};

TEST_P(KyrGMLiveFilletCompleteHVertexCornerTest, FaceTouchingAnEndVertexOnly_LeavesThatEndOut) {
  const CornerRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const double a = row.cornerX == 1 ? 1.0 : -1.0, b = row.cornerY == 1 ? 1.0 : -1.0;
  FlatBone flat = MakeFlatBone(brep, true, [&](std::vector<KyrVqFace*>& faces) {
    faces.push_back(brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0),
                                  {{{a, b}, {a + 1, b}, {a + 1, b + 1}, {a, b + 1}}}));  // X
  });
  ASSERT_NE(flat.live, nullptr);
  KyrLiveBody* live = flat.live;
  const std::vector<KyrCellManifold*>& cms = flat.cms;
  KyrListPtrKyrCellManifold& bone = flat.bone;
  KyrListPtrKyrCellManifold* supports = flat.supports;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrGMLiveFilletUtilities utilities(configuration);
  KyrListPtrKyrHVertex given, found;
  KyrRawColldouble radii;
  EXPECT_EQ(utilities.CompleteHVertex(live, bone, supports, given, 0, found, radii), 0);
  ASSERT_EQ(found.Size(), 1);
  ASSERT_EQ(radii.Size(), 1);
  EXPECT_EQ(radii[1], 0.0);
  KyrIntersectionHVertex* hvertex = found[1] ? found[1]->GetAsIntersectionHVertex() : nullptr;
  ASSERT_NE(hvertex, nullptr);
  std::vector<KyrCellManifold*> met;
  for (int k = 1; k <= hvertex->GetNbIntersectionContexts(); ++k) {
    KyrListPtrKyrCellManifold list;
    hvertex->GetIntersectionContext(k, list);
    for (KyrCellManifold* cm : list) met.push_back(cm);
  }
  KyrCellManifold* otherWall = row.cornerX == 1 ? cms[3] : cms[4];
  KyrCellManifold* ownWall = row.cornerX == 1 ? cms[4] : cms[3];
  EXPECT_NE(std::find(met.begin(), met.end(), otherWall), met.end()) << "the other end's wall";
  EXPECT_EQ(std::find(met.begin(), met.end(), ownWall), met.end());
  EXPECT_EQ(std::find(met.begin(), met.end(), cms[5]), met.end());
  KyrListPtrOf<KyrHGeometry> left;
  live->GetHGeometries(left);
  int hvertices = 0;
  for (KyrHGeometry* geometry : left)
    if (geometry && geometry->GetAsHVertex()) ++hvertices;
  EXPECT_EQ(hvertices, 1) << "the candidates of the left-out end leave the live body";
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Corners, KyrGMLiveFilletCompleteHVertexCornerTest,
                         ::testing::Values(CornerRow{"AtX0Y0", 0, 0}, CornerRow{"AtX0Y1", 0, 1},
                                           CornerRow{"AtX1Y0", 1, 0}, CornerRow{"AtX1Y1", 1, 1}),
                         [](const ::testing::TestParamInfo<CornerRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
