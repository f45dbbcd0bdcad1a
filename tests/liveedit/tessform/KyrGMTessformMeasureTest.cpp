// Confusion of planes, faces and cell manifolds, normals, oriented angles at vertices, the
// circle under an edge, smooth runs of edges, smooth skins and the side of matter, on the unit
// cube made live.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformMathUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrIntersectionHVertex.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
using U = KyrGMTessformUtilities;

// Checks how the geometric helpers of KyrGMTessformUtilities and KyrGMTessformMathUtilities answer
// on a unit cube made live, on single faces built beside it and on loops of straight edges. The
// fixture turns the cube's body into a live body, and most tests wrap cells in cell manifolds from
// that body before they pass them on. The cube's faces are used by index: 0 is z = 0, 1 is z = 1,
// 2 is y = 0, 3 is y = 1 and 4 is x = 0. Output variables often start at 7 or 9, so a result left
// unwritten can be told from one written.
class LiveCubeMeasure : public KyrTessformConfiguredCubeTest {
 protected:
  void SetUp() override {
    // The base class goes first, because the live body is made over the body held by its brep_. A
    // failed ASSERT_NE here keeps the test bodies from running with a null live_.
    KyrTessformConfiguredCubeTest::SetUp();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
  }
  KyrCellManifold* Manifold(std::initializer_list<KyrCell*> cells) {
    KyrListPtrKyrCell list;
    for (KyrCell* cell : cells) list.Append(cell);
    return live_->CreateCellManifold(list);
  }
  // Gives the geometry view of a manifold's implementation, which AreConfusedCMGeoms takes in
  // place of the manifold. The cast yields null for an implementation that is no KyrGeometry.
  static KyrGeometry* Geometry(KyrCellManifold* manifold) {
    return dynamic_cast<KyrGeometry*>(manifold->GetImplementation());
  }
  KyrBody* Body() const { return brep_.BodyItf(); }
  KyrLiveBodyOrx* live_ = nullptr;
};

// Needs no cube, only planes and a factory. Two lists are the same when their planes can be paired
// off one to one, in whatever order.
TEST(KyrGMTessformMeasure, PlaneListsMatchEachPlaneOnce) {
  KyrGeoFactory factory;
  KyrMathPlane p(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  // The same plane as p, z = 0, given by another origin and the opposite normal. The second row
  // expects it to match p, so neither the origin nor the sense of the normal counts.
  KyrMathPlane pFlipped(KyrMathPoint(4, 4, 0), KyrMathDirection(0, 0, -1));
  KyrMathPlane q(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
  const auto list = [](std::initializer_list<KyrMathPlane*> planes) {
    KyrListPtrOf<KyrMathPlane> out;
    for (KyrMathPlane* plane : planes) out.Append(plane);
    return out;
  };
  struct Row {
    const char* name;
    KyrListPtrOf<KyrMathPlane> first, second;
    unsigned char expected;
  };
  // In the first row both lists hold two planes. The first p of {p, p} takes the only p of {p, q},
  // and the second p is left with q, the plane x = 0, so the answer is 0. A mere test that each
  // plane of the first list occurs in the second would say 1.
  const Row rows[] = {{"each plane of the second matches once", list({&p, &p}), list({&p, &q}), 0},
                      {"in another order", list({&p, &q}), list({&q, &pFlipped}), 1},
                      {"sizes differ", list({&p}), list({&p, &p}), 0},
                      {"empty lists", list({}), list({}), 1}};
  for (const Row& row : rows)
    EXPECT_EQ(U::AreSameMathPlaneList(row.first, row.second, &factory), row.expected) << row.name;
  // A null plane inside a list and a null factory are both errors that throw, while two empty
  // lists are a normal case that answers 1.
  EXPECT_THROW(U::AreSameMathPlaneList(list({&p}), list({nullptr}), &factory), KyrError);
  EXPECT_THROW(U::AreSameMathPlaneList(list({&p}), list({&p}), nullptr), KyrError);
}

TEST_F(LiveCubeMeasure, CellManifoldsOnOneGeometry) {
  // With the second axis along -y, the corners land at (2, 0, 0), (3, 0, 0), (3, 1, 0) and (2, 1,
  // 0). The face thus lies in the bottom's plane z = 0, apart from the cube and on a surface
  // object of its own, as the next assertion makes sure.
  KyrVqFace* beside = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, -1, 0), {{{2, 0}, {3, 0}, {3, -1}, {2, -1}}});
  auto* besideFace = static_cast<KyrFace*>(beside->GetInterface());
  ASSERT_NE(besideFace->GetSurface(), F(0)->GetSurface()) << "another plane object";
  KyrCellManifold* bottom = Manifold({F(0)});
  KyrCellManifold* top = Manifold({F(1)});
  KyrCellManifold* besides = Manifold({besideFace});
  KyrCellManifold* edge = Manifold({E({0, 0, 1}, {1, 0, 1})});
  const auto list = [](std::initializer_list<KyrCellManifold*> manifolds) {
    KyrListPtrKyrCellManifold out;
    for (KyrCellManifold* manifold : manifolds) out.Append(manifold);
    return out;
  };
  EXPECT_EQ(U::AllCellsHaveSameGeometry(list({bottom}), list({bottom})), 1);
  EXPECT_EQ(U::AllCellsHaveSameGeometry(list({bottom}), list({besides})), 1)
      << "two plane objects of one geometry";
  // The first list agrees within itself, both faces being on z = 0. The top on z = 1 in the second
  // list is enough to turn the answer to 0.
  EXPECT_EQ(U::AllCellsHaveSameGeometry(list({bottom, besides}), list({top})), 0);
  // An edge carries no face geometry that could differ, so a list of edges against an empty list
  // answers 1. A null manifold, by contrast, throws.
  EXPECT_EQ(U::AllCellsHaveSameGeometry(list({edge}), list({})), 1) << "edges only";
  EXPECT_THROW(U::AllCellsHaveSameGeometry(list({nullptr}), list({})), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Faces are confused by their vertices as well as their shape. A null face is answered with 0,
// while a null geometry in the manifold variant throws, so callers can't treat the two alike.
TEST_F(LiveCubeMeasure, ConfusedFacesAndManifolds) {
  KyrCellManifold* bottom = Manifold({F(0)});
  KyrCellManifold* pair = Manifold({F(2), F(3)});
  EXPECT_EQ(U::AreConfusedFaces(F(0), F(0), &factory_, configuration_), 1);
  EXPECT_EQ(U::AreConfusedFaces(F(0), F(1), &factory_, configuration_), 0) << "other vertices";
  EXPECT_EQ(U::AreConfusedFaces(nullptr, F(1), &factory_, configuration_), 0);
  EXPECT_EQ(U::AreConfusedCMGeoms(Geometry(bottom), Geometry(bottom), &factory_, configuration_),
            1);
  // Even the very same geometry compared with itself gives 0 when it holds two faces; only the
  // manifold of a single face gives 1 here.
  EXPECT_EQ(U::AreConfusedCMGeoms(Geometry(pair), Geometry(pair), &factory_, configuration_), 0)
      << "two faces each";
  EXPECT_THROW(U::AreConfusedCMGeoms(nullptr, Geometry(bottom), &factory_, configuration_),
               KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(LiveCubeMeasure, OutwardNormals) {
  KyrMathVector normal;
  // The body decides the sign: the normal must point away from the cube's matter, which is -z at
  // the bottom, whatever the sense of the plane's own normal.
  U::EvalNormal(F(0), Body(), KyrSurParam(0.5, 0.5), normal);
  EXPECT_LT((normal - KyrMathVector(0, 0, -1)).Norm(), 1e-12) << "out of the cube, below";
  KyrListPtrKyrFace faces;
  KyrMathPoint centre(9, 9, 9);
  // These values must not leak into the result: an empty list leaves the centre alone, and the
  // later call with three faces has to start from its first face, not from what the variables
  // held.
  normal = KyrMathVector(9, 9, 9);
  U::EvalAverageNormal(faces, Body(), normal, centre);
  EXPECT_EQ(centre, KyrMathPoint(9, 9, 9)) << "unchanged for no face";
  faces.Append(F(0));
  faces.Append(F(4));
  faces.Append(F(1));
  U::EvalAverageNormal(faces, Body(), normal, centre);
  // A running blend of the centres (0.5, 0.5, 0), (0, 0.5, 0.5) and (0.5, 0.5, 1): the last
  // weighs a half, the first two a quarter each.
  EXPECT_LT(centre.DistanceTo(KyrMathPoint(0.375, 0.5, 0.625)), 1e-9);
  // The normals are blended in the same running way, with a normalisation after each step. (0, 0,
  // -1) and (-1, 0, 0) give about (-0.707, 0, -0.707); adding (0, 0, 1) and normalising gives
  // about (-0.924, 0, 0.383). The order of the faces therefore changes the result, and a plain sum
  // of the three would give (-1, 0, 0).
  KyrMathVector expected = KyrMathVector(0, 0, -1) + KyrMathVector(-1, 0, 0);
  expected.Normalize();
  expected = expected + KyrMathVector(0, 0, 1);
  expected.Normalize();
  EXPECT_LT((normal - expected).Norm(), 1e-9);
  faces.Append(nullptr);
  EXPECT_THROW(U::EvalAverageNormal(faces, Body(), normal, centre), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(LiveCubeMeasure, OrientedAngleAtAVertex) {
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), far(1, 1, 1);
  KyrEdge* alongX = E(o, x);
  KyrEdge* alongY = E(o, y);
  const KyrGMTessformUtilities utilities(configuration_);
  double angle = 9.0;
  ASSERT_EQ(utilities.GetVertexOrientedAngle(V(o), alongX, alongY, F(0), &angle), 0);
  // Either a quarter or three quarters of a turn is accepted, as the sense depends on the face's
  // orientation. The call with the edges swapped then pins the relation between the two: π/2 goes
  // with 3π/2, and their sum is a full turn.
  EXPECT_TRUE(std::fabs(angle - KyrPI / 2) < 1e-9 || std::fabs(angle - 3 * KyrPI / 2) < 1e-9)
      << angle;
  double reverse = 9.0;
  ASSERT_EQ(utilities.GetVertexOrientedAngle(V(o), alongY, alongX, F(0), &reverse), 0);
  // The angle runs over [0, 2π): the other order turns the other way round.
  EXPECT_NEAR(reverse + angle, 2 * KyrPI, 1e-9) << "the orientation follows the order of the edges";
  // A vertex that bounds neither edge: the failure report and 0x80004005.
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(utilities.GetVertexOrientedAngle(V(far), alongX, alongY, F(0), &angle), 0x80004005L);
  EXPECT_EQ(angle, 0.0);
  const std::string report = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  // The search is for the exact text, spelling and spaces included, so a change to the wording of
  // the report needs the same change here.
  EXPECT_NE(report.find("the vertex does no bound the first edge : "), std::string::npos) << report;
  EXPECT_NE(report.find("                          edge2 : "), std::string::npos);
  // One edge given twice, of which the vertex is one end only.
  EXPECT_EQ(utilities.GetVertexOrientedAngle(V(o), alongX, alongX, F(0), &angle), 0);
  // The same edge twice is no failure: the status is 0 and the angle is exactly -π, a value
  // outside the usual range [0, 2π) by which a caller can tell this case.
  EXPECT_EQ(angle, -KyrPI);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(LiveCubeMeasure, SmoothSkinsOfCellManifolds) {
  KyrCellManifold* bottom = Manifold({F(0)});
  KyrCellManifold* pair = Manifold({F(2), F(3)});
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(bottom);
  manifolds.Append(pair);
  KyrListPtrListPOfKyrCellManifold skins;
  ASSERT_EQ(U::GetSmoothSkins(configuration_, &factory_, manifolds, Body(), skins), 0);
  // Two manifolds go in and three skins come out: the one holding y = 0 and y = 1 is split, since
  // no smooth edge links its two faces. Skins follow smooth links between faces, not the grouping
  // of the input.
  ASSERT_EQ(skins.Size(), 3) << "every edge of the cube is sharp: one skin per face";
  for (KyrListPtrKyrCellManifold* skin : skins) {
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->Size(), 1);
  }
  // The lists inside the result belong to the caller, who deletes each one; the manifolds they
  // point to are not deleted here.
  for (KyrListPtrKyrCellManifold* skin : skins) delete skin;
  // A cube of the same shape whose body never went through CreateLiveBody. The call has to fail
  // with a status and leave the result list empty.
  KyrTestBrep other(factory_);
  other.MakeUnitCube();
  KyrListPtrListPOfKyrCellManifold none;
  EXPECT_EQ(U::GetSmoothSkins(configuration_, &factory_, manifolds, other.BodyItf(), none),
            0x80004005L)
      << "a body that is not live";
  EXPECT_EQ(none.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(LiveCubeMeasure, FrontiersUnderTheObjectsConfiguration) {
  KyrGMTessformUtilities utilities(configuration_);
  KyrListPtrKyrFace bottom, side, top, bottomAndSide;
  bottom.Append(F(0));
  side.Append(F(2));
  top.Append(F(1));
  bottomAndSide.Append(F(0));
  bottomAndSide.Append(F(2));
  EXPECT_EQ(utilities.GetFrontierContinuity(bottom, side), 1);
  EXPECT_EQ(utilities.GetFrontierContinuity(bottom, top), 0) << "no common edge";
  EXPECT_EQ(utilities.GetFrontierContinuity(bottom, bottom), 0)
      << "a face is no frontier to itself";
  // The overload for manifolds works on all their faces: the bottom touches both y = 0 and y = 1
  // along sharp edges, which gives 1 as for the single side above. Two null manifolds give 0 and
  // do not throw.
  EXPECT_EQ(utilities.GetFrontierContinuity(Manifold({F(0)}), Manifold({F(2), F(3)})), 1);
  EXPECT_EQ(utilities.GetFrontierContinuity(static_cast<KyrCellManifold*>(nullptr),
                                            static_cast<KyrCellManifold*>(nullptr)),
            0);
  // The faces across the bottom's sharp border: the four sides, not the top.
  KyrFaceHashTable from(bottom), to;
  // The third argument picks the kind of edge to cross: 1 crosses sharp edges and 2 smooth ones,
  // as the two calls show. The starting face itself is not among the faces reached.
  utilities.GetConnectedFacesProvidedSharpness(from, *Body(), 1, to);
  KyrListPtrKyrFace reached;
  to.ConvertTo(reached);
  EXPECT_EQ(reached.Size(), 4);
  // Positions in these lists start at 1, so 0 from Locate means that the face is not there.
  EXPECT_EQ(reached.Locate(F(1)), 0);
  EXPECT_EQ(reached.Locate(F(0)), 0);
  KyrFaceHashTable none;
  utilities.GetConnectedFacesProvidedSharpness(from, *Body(), 2, none);
  KyrListPtrKyrFace smooth;
  none.ConvertTo(smooth);
  EXPECT_EQ(smooth.Size(), 0) << "no smooth edge on the cube";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(LiveCubeMeasure, EdgeLengths) {
  KyrListPtrKyrEdge edges;
  EXPECT_EQ(U::ComputeEdgeLength(edges, configuration_), 0.0);
  edges.Append(E({0, 0, 0}, {1, 0, 0}));
  edges.Append(nullptr);
  // E finds an edge by its ends in either order, so this is the first edge again. The sum counts
  // it twice: 1 + 1 + 1 = 3 over two distinct edges, which shows that duplicates are not removed.
  edges.Append(E({1, 0, 0}, {0, 0, 0}));  // the same edge asked the other way round
  edges.Append(E({0, 0, 1}, {0, 1, 1}));
  EXPECT_NEAR(U::ComputeEdgeLength(edges, configuration_), 3.0, 1e-9) << "null edges are skipped";
  EXPECT_EQ(U::ComputeEdgeLength(static_cast<KyrEdge*>(nullptr), configuration_), 0.0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(LiveCubeMeasure, FewFacesMakeOneGroup) {
  struct Row {
    const char* name;
    std::vector<int> faces;  // -1 for a null entry
    long status;
    std::vector<int> sizes;
  };
  // Nulls are dropped before the faces are counted: one face and a null make a group of one, while
  // nulls alone fail just like an empty list. Faces 0 and 1 share no edge and still form one
  // group, so small lists are not split by adjacency.
  const Row rows[] = {{"empty", {}, 0x80004005L, {}},
                      {"two faces apart", {0, 1}, 0, {2}},
                      {"two nulls", {-1, -1}, 0x80004005L, {}},
                      {"one face and a null", {2, -1}, 0, {1}},
                      {"a strip of four-sided faces is never cut", {2, 4, 3}, 0, {3}}};
  for (const Row& row : rows) {
    KyrListPtrKyrFace faces;
    for (int i : row.faces) faces.Append(i < 0 ? nullptr : F(i));
    KyrListPtrListPOfKyrFace groups;
    EXPECT_EQ(U::SortAndGroupFaces(faces, groups, configuration_), row.status) << row.name;
    std::vector<int> sizes;
    // Each group is a list owned by the caller, so it is deleted once its size is noted. A failed
    // call must leave no groups, which the empty expected sizes check.
    for (KyrListPtrKyrFace* group : groups) {
      sizes.push_back(group->Size());
      delete group;
    }
    EXPECT_EQ(sizes, row.sizes) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(LiveCubeMeasure, NoCircleUnderAStraightEdge) {
  // Starts at 7 so that the check for 0 proves that the flag is written even when no circle is
  // found. A straight edge is an ordinary null answer; only a null edge or a null factory throws.
  unsigned char created = 7;
  KyrEdge* edge = E({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(U::GetCircle(edge, F(0), &factory_, created, configuration_), nullptr);
  EXPECT_EQ(created, 0);
  EXPECT_THROW(U::GetCircle(nullptr, F(0), &factory_, created, configuration_), KyrError);
  EXPECT_THROW(U::GetCircle(edge, F(0), nullptr, created, configuration_), KyrError);
  KyrListPtrKyrVertex vertices;
  EXPECT_THROW(U::GetVerticesFromIntersectionHVertex(nullptr, nullptr, vertices), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Groups (z = 0, x = 0) and (x = 0, y = 1) meet at the vertices (0, 1, 0); the fillet on
// y = 1 holds it, the fillet on y = 0 does not.
TEST_F(LiveCubeMeasure, VerticesWhereIntersectionGroupsMeetOnTheFillet) {
  KyrCellManifold* bottom = Manifold({F(0)});
  KyrCellManifold* left = Manifold({F(4)});
  KyrCellManifold* back = Manifold({F(3)});
  KyrCellManifold* front = Manifold({F(2)});
  // Makes a fillet whose representation is the one manifold given, with both context lists empty.
  // The vertex search is thus limited by this face alone.
  const auto fillet = [&](KyrCellManifold* on) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold rep, contexts[2];
    rep.Append(on);
    bone->Init(rep, contexts, 1.0);
    return bone;
  };
  KyrIntersectionHVertex* meeting = live_->CreateIntersectionHVertex();
  ASSERT_NE(meeting, nullptr);
  KyrListPtrKyrCellManifold groups[2];
  // The bottom and x = 0 share the edge from (0, 0, 0) to (0, 1, 0); x = 0 and y = 1 share the one
  // from (0, 1, 0) to (0, 1, 1). Their common end is the vertex expected below.
  groups[0].Append(bottom);
  groups[0].Append(left);
  groups[1].Append(left);
  groups[1].Append(back);
  ASSERT_EQ(meeting->SetContexts(2, groups), 0);
  KyrListPtrKyrVertex out;
  U::GetVerticesFromIntersectionHVertex(meeting, fillet(back), out);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_EQ(out[1], V({0, 1, 0}));
  KyrListPtrKyrVertex none;
  U::GetVerticesFromIntersectionHVertex(meeting, fillet(front), none);
  EXPECT_EQ(none.Size(), 0);
  // Only the first entry of groups is read here, as the count is 1. The list none is still empty
  // from the call before, so it can serve again.
  KyrIntersectionHVertex* single = live_->CreateIntersectionHVertex();
  ASSERT_EQ(single->SetContexts(1, groups), 0);
  U::GetVerticesFromIntersectionHVertex(single, fillet(back), none);
  EXPECT_EQ(none.Size(), 0) << "one group meets no other";
  EXPECT_TRUE(NoOwedMemberMet());
}

// A plane has no centre or axis to compare the normal with, so the answer is 0, neither side. A
// null face gives the same 0 instead of an error.
TEST_F(LiveCubeMeasure, MatterSideOfAPlaneIsUndecided) {
  EXPECT_EQ(U::MatterConvexity(nullptr, Body(), F(0), configuration_), 0);
  EXPECT_EQ(U::MatterConvexity(nullptr, Body(), nullptr, configuration_), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

class DraftMove : public LiveCubeMeasure {
 protected:
  // A draft of the side x = 0 whose neutral face is the bottom, pulled along `pulling`.
  KyrDeclarativeManifold* Draft(const double pulling[3]) {
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    // The two manifolds are made once and kept, so a second draft in the same test stands on the
    // same side and neutral face and differs only in its pulling direction.
    if (!side_) side_ = Manifold({F(4)});
    if (!bottom_) bottom_ = Manifold({F(0)});
    KyrListPtrKyrCellManifold rep, neutrals;
    rep.Append(side_);
    neutrals.Append(bottom_);
    auto* impl = dynamic_cast<KyrDraftManifoldOrx*>(draft->GetImpl());
    EXPECT_NE(impl, nullptr);
    // The function returns a value, so it cannot use a fatal ASSERT; the test of impl keeps a
    // failed cast from being dereferenced after EXPECT_NE has reported it.
    if (impl) impl->SetDraftData(rep, neutrals, KyrListPtrKyrCellManifold(), 0, 0, pulling, 0.1, 0);
    return draft;
  }
  KyrCellManifold* side_ = nullptr;
  KyrCellManifold* bottom_ = nullptr;
};

TEST_F(DraftMove, TranslationsFollowTheDraft) {
  using T = KyrMathTransformation;
  const T move = T::Translation({1, 2, 3});
  T out;
  unsigned char changed = 7;
  // The two missing inputs are told apart by status: a null manifold gives 0x80004005, a null face
  // 0x80004001.
  EXPECT_EQ(KyrGMTessformMathUtilities::ComputeTransformationForDraftFaceMove(
                configuration_, F(4), nullptr, move, out, &changed),
            0x80004005L);
  const double up[3] = {0, 0, 1};
  KyrDeclarativeManifold* straight = Draft(up);
  EXPECT_EQ(KyrGMTessformMathUtilities::ComputeTransformationForDraftFaceMove(
                configuration_, nullptr, straight, move, out, &changed),
            0x80004001L);
  KyrDeclarativeManifold* datum = live_->CreateDatumManifold();
  ASSERT_EQ(KyrGMTessformMathUtilities::ComputeTransformationForDraftFaceMove(
                configuration_, F(4), datum, move, out, &changed),
            0);
  EXPECT_EQ(out, move);
  EXPECT_EQ(changed, 7) << "untouched for a manifold that is no draft";
  // A rotation passes through unchanged even for a draft, and changed is set to 0. Only
  // translations are adapted to the pulling direction.
  const T turn = T::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 0.4);
  ASSERT_EQ(KyrGMTessformMathUtilities::ComputeTransformationForDraftFaceMove(
                configuration_, F(4), straight, turn, out, &changed),
            0);
  EXPECT_EQ(out, turn);
  EXPECT_EQ(changed, 0);
  // Pulled along the neutral plane's normal: the part of the move in the neutral plane.
  ASSERT_EQ(KyrGMTessformMathUtilities::ComputeTransformationForDraftFaceMove(
                configuration_, F(4), straight, move, out, &changed),
            0);
  EXPECT_EQ(changed, 1);
  // The part along the pulling direction is taken off until the height is the old one: (1, 2, 3) -
  // 3 * (0, 0, 1) = (1, 2, 0). The matrix check after it makes sure that no turn or scale slips
  // into the result.
  EXPECT_LT((out.GetTranslation() - KyrMathVector(1, 2, 0)).Norm(), 1e-12);
  const double tiny = 1e-12;
  EXPECT_TRUE(KyrGMTessformMathUtilities::AreSameMatrix(out, T(), nullptr, &tiny));
  // Pulled obliquely: the centre (0, 0.5, 0.5) moved up by 1 comes back along the pulling
  // direction to its own height, at (0, -0.5, 0.5).
  const double oblique[3] = {0, 1, 1};
  ASSERT_EQ(KyrGMTessformMathUtilities::ComputeTransformationForDraftFaceMove(
                configuration_, F(4), Draft(oblique), T::Translation({0, 0, 1}), out, &changed),
            0);
  EXPECT_EQ(changed, 1);
  EXPECT_LT((out.GetTranslation() - KyrMathVector(0, -1, 0)).Norm(), 1e-9);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The edges of a face made on z = 0 with the corners given, in loop order.
KyrListPtrKyrEdge LoopOf(KyrTestBrep& brep, const std::vector<std::pair<double, double>>& corners) {
  brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), {corners});
  KyrListPtrKyrEdge edges;
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto& a = corners[i];
    // The modulo closes the loop: for the last corner the next one is the first, so there are as
    // many edges as corners, in the order of the corners. The cases that drop edges rely on that
    // order.
    const auto& b = corners[(i + 1) % corners.size()];
    edges.Append(static_cast<KyrEdge*>(
        brep.Edge(KyrMathPoint(a.first, a.second, 0), KyrMathPoint(b.first, b.second, 0))
            ->GetInterface()));
  }
  return edges;
}

// The name also serves as the suffix of the test's name, where GoogleTest takes only letters,
// digits and underscores and wants each one unique.
struct RunCase {
  std::string name;
  std::vector<std::pair<double, double>> corners;
  std::vector<int> sizes;  // sorted
  int dropped = 0;         // the last edges of the loop left out: an open chain
  /// Names the row in the test output.
  friend void PrintTo(const RunCase& row, std::ostream* os) { *os << row.name; }
};

class SmoothRuns : public ::testing::TestWithParam<RunCase> {};

// Every edge lands in exactly one run, and the runs break at the sharp corners only.
TEST_P(SmoothRuns, ClosedLoopsBreakAtSharpCorners) {
  ForgetOwedMembersMet();
  auto* configuration = new KyrSoftwareConfiguration;
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrListPtrKyrEdge edges = LoopOf(brep, GetParam().corners);
  // Takes edges off the end, where the last position equals the size. OpenSquare drops one of its
  // four edges and keeps a chain of three.
  for (int i = 0; i < GetParam().dropped; ++i) edges.RemovePosition(edges.Size());
  KyrListPtrListPOfKyrEdge runs;
  U::GetGroupsOfSmoothConnexEdges(configuration, brep.BodyItf(), edges, runs);
  std::vector<int> sizes;
  KyrListPtrKyrEdge seen;
  for (KyrListPtrKyrEdge* run : runs) {
    ASSERT_NE(run, nullptr);
    sizes.push_back(run->Size());
    seen.Append(*run);
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, GetParam().sizes);
  // The first count shows that no edge is missing from the runs; the second, after duplicates are
  // removed, shows that none is in two runs.
  EXPECT_EQ(seen.Size(), edges.Size());
  seen.RemoveDuplicates();
  EXPECT_EQ(seen.Size(), edges.Size()) << "each edge once";
  for (KyrListPtrKyrEdge* run : runs) delete run;
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// TwoStraightCorners has six edges: the two along y = 0 join, so do the two along y = 1, and the
// two upright ones stay alone, giving {1, 1, 2, 2}. In StraightCornerBeforeTheFirstEdge the last
// edge, (0, 0) to (1, 0), continues into the first, (1, 0) to (2, 0), so a run has to join across
// the start of the list.
INSTANTIATE_TEST_SUITE_P(
    Loops, SmoothRuns,
    ::testing::Values(
        RunCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {1, 1, 1, 1}},
        RunCase{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, {1, 1, 1}},
        RunCase{"StraightCornerAfterTheFirstEdge",
                {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}},
                {1, 1, 1, 2}},
        RunCase{"StraightCornerBeforeTheFirstEdge",
                {{1, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}},
                {1, 1, 1, 2}},
        RunCase{
            "TwoStraightCorners", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}, {1, 1, 2, 2}},
        RunCase{"OpenSquare", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {1, 1, 1}, 1},
        RunCase{"OpenWithAStraightCorner", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, {1, 2}, 2},
        RunCase{"OpenStraightRun", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, {2}, 3}),
    [](const auto& info) { return info.param.name; });

}  // namespace
