// The intersection vertex's answers to the double dispatch: a point solution positioned by its
// face, separation and positioning by edges and vertices, and the validity of an intersection.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrVqEdge.h"
#include "KyrSubdIntersectionLevels.h"
#include "KyrOrxVersionLevels.h"
#include "KyrVqShell.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

constexpr unsigned kBadLocation = 0x20005;

struct FaceCase {
  const char* name;
  double u, v;
  KyrSubdPosition position;
  bool inTheFace;  // the vertex became a content of the face
};
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdIVPositioningTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    OwedMembersCheck::TearDown();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

class KyrSubdIVOnFaceTest : public KyrSubdIVPositioningTest,
                            public ::testing::WithParamInterface<FaceCase> {};

}  // namespace

// The square [0, 3]^2 with the hole [1, 2]^2.
TEST_P(KyrSubdIVOnFaceTest, PointSolution_IsPlacedByItsFace) {
  const FaceCase& c = GetParam();
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFaceSurface* engineFace = face->GetSubdFace();
  KyrVqVertex* model = brep_.Vertex(KyrMathPoint(c.u, c.v, 100));
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::CreateOnPoint(
      factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(face), KyrSurParam(c.u, c.v)), nullptr, 9);
  v->SetClass(model);
  EXPECT_EQ(v->IsPositionnedByFaceSurface(engineFace), c.position);
  EXPECT_EQ(v->GetContainer() == engineFace, c.inTheFace);
  if (c.inTheFace) {
    EXPECT_EQ(v->GetContainerDimension(), 2);
    // A vertex that lies somewhere already is refused.
    EXPECT_EQ(SubdCodeOf([&] { v->IsPositionnedByFaceSurface(engineFace); }), kAbort);
    // The relimitation keeps a point solution that its face placed inside it.
    EXPECT_EQ(v->RedressGeomVsTopo(), KyrSubdStatusKept);
  } else {
    // One placed nowhere has no place to be kept in.
    EXPECT_EQ(SubdCodeOf([&] { v->RedressGeomVsTopo(); }), kAbort);
  }
  if (v->GetContainer()) v->RemoveFromContainer();
  v->SetClass(nullptr);
  KyrSubdOccurence* dead = v;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

INSTANTIATE_TEST_SUITE_P(
    FaceWithHole, KyrSubdIVOnFaceTest,
    ::testing::Values(FaceCase{"InsideIsIn", 0.5, 0.5, KyrSubdPositionIn, true},
                      FaceCase{"InTheHoleIsOut", 1.5, 1.5, KyrSubdPositionOut, false},
                      FaceCase{"BeyondTheFaceIsOut", 4, 1.5, KyrSubdPositionOut, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A point solution found at a vertex of the faces (where a ball touches a face at a vertex the
// face holds) lies on that vertex: the relimitation keeps it there.
TEST_F(KyrSubdIVPositioningTest, PointSolutionOnAVertex_IsKeptByTheRelimitation) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrVqVertex* model = brep_.Vertex(KyrMathPoint(0.5, 0.5, 0));
  auto* vertex = new KyrSubdBoundingVertex();
  model->LinkOccurence(vertex);
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::CreateOnPoint(
      factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(face), KyrSurParam(0.5, 0.5)), nullptr,
      9);
  v->SetClass(model);
  v->SetContainerAndDimension(vertex, 0);
  EXPECT_EQ(v->RedressGeomVsTopo(), KyrSubdStatusKept);
  EXPECT_EQ(v->GetContainer(), vertex);
  v->SetContainerAndDimension(nullptr, -1);
  v->SetClass(nullptr);
  KyrSubdOccurence* dead = v;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

struct BoundaryCase {
  const char* name;
  double u, v;
  int location;           // the moved vertex's location on its new edge
  bool onTheEdge;         // inside the edge (else at one of its ends)
};
void PrintTo(const BoundaryCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdIVOnBoundaryTest : public KyrSubdIVPositioningTest,
                                public ::testing::WithParamInterface<BoundaryCase> {};

// A point solution on the boundary of the square [0, 3]^2 (hole [1, 2]^2) leaves the face for
// the boundary: inside an edge it becomes the edge's content on a point of the edge's curve; at a
// corner, where two edges meet, it sits on the corner vertex and the copy made for the second
// edge, landing on the same corner, is dropped. Either way its surface point leaves the model
// vertex and its side positions are unknown.
TEST_P(KyrSubdIVOnBoundaryTest, PointSolution_MovesOntoTheBoundary) {
  const BoundaryCase& c = GetParam();
  ForgetOwedMembersMet();
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrVqVertex* model = brep_.Vertex(KyrMathPoint(c.u, c.v, 100));
  auto* macro = dynamic_cast<KyrMacroPoint*>(model->GetPoint());
  ASSERT_NE(macro, nullptr);
  KyrPointOnSurface* surfacePoint =
      factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(face), KyrSurParam(c.u, c.v));
  // The model vertex also holds the point of the other operand's vertex, as a real pair does.
  macro->AddPoint(factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(face), KyrSurParam(c.u, c.v)));
  macro->AddPoint(surfacePoint);
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::CreateOnPoint(surfacePoint, nullptr, 9);
  model->LinkOccurence(v);
  const int occurrences = model->GetSubdVerticesCount();
  EXPECT_EQ(v->IsPositionnedByFaceSurface(face->GetSubdFace()), KyrSubdPositionBoundary);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(v->GetCuttingKind(), c.location);
  ASSERT_NE(v->GetContainer(), nullptr);
  EXPECT_EQ(v->GetContainerDimension(), c.onTheEdge ? 1 : 0);
  EXPECT_NE(dynamic_cast<KyrPointOnEdgeCurve*>(v->GetSupportPoint()), nullptr);
  EXPECT_EQ(macro->Locate(surfacePoint), 0);
  for (int p : {v->GetBeforeBefore(), v->GetBeforeAfter(), v->GetAfterBefore(),
                v->GetAfterAfter()})
    EXPECT_EQ(p, 4);
  // No second occurrence stays on the model vertex: the corner's copy was redundant.
  EXPECT_EQ(model->GetSubdVerticesCount(), occurrences);
  v->IsolateAndDelete();
}

INSTANTIATE_TEST_SUITE_P(
    FaceWithHole, KyrSubdIVOnBoundaryTest,
    ::testing::Values(BoundaryCase{"InsideAnOuterEdge", 1.5, 0, 7, true},
                      BoundaryCase{"InsideAnInnerEdge", 1.5, 1, 7, true},
                      BoundaryCase{"AtAnOuterCorner", 0, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The partner of a point solution split onto a boundary edge: below the level that may keep
// its signs, its side positions become unknown; a point-on-face record that waited for a face
// (position merge TRUE) takes the face the vertex was positioned in.
TEST_F(KyrSubdIVPositioningTest, PointSolution_OnTheBoundaryOpensItsPartner) {
  ForgetOwedMembersMet();
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFaceSurface* engineFace = face->GetSubdFace();
  KyrVqVertex* model = brep_.Vertex(KyrMathPoint(1.5, 0, 100));
  auto* macro = dynamic_cast<KyrMacroPoint*>(model->GetPoint());
  ASSERT_NE(macro, nullptr);
  KyrPlane* other = factory_.CreatePlane(KyrMathPoint(0, 0, 5), KyrMathDirection(0, 0, 1));
  KyrPointOnSurface* mine =
      factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(face), KyrSurParam(1.5, 0));
  KyrPointOnSurface* theirs = factory_.CreatePointOnSurface(other, KyrSurParam(1.5, 0));
  macro->AddPoint(theirs);
  macro->AddPoint(mine);
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::CreateOnPoint(mine, nullptr, 9);
  KyrSubdIntersectionVertex* w = KyrSubdIntersectionVertex::CreateOnPoint(theirs, nullptr, 9);
  model->LinkOccurence(v);
  model->LinkOccurence(w);
  v->SetInterLink(w);
  w->SetInterLink(v);
  w->SetPositions(0, 0, 1, 1);
  v->SetPositionMerge(KyrSubdBooleanTrue);
  w->SetPointOnFace(new KyrSubdPointSolutionData(nullptr, KyrSurParam(1.5, 0), 3));
  EXPECT_EQ(v->IsPositionnedByFaceSurface(engineFace), KyrSubdPositionBoundary);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(v->GetContainerDimension(), 1);
  for (int p : {w->GetBeforeBefore(), w->GetBeforeAfter(), w->GetAfterBefore(),
                w->GetAfterAfter()})
    EXPECT_EQ(p, 4);
  ASSERT_NE(w->GetPointOnFace(), nullptr);
  EXPECT_EQ(w->GetPointOnFace()->GetFace(), engineFace);
  EXPECT_EQ(w->GetPointOnFace()->GetCode(), 3);
  v->SetInterLink(nullptr);
  w->SetInterLink(nullptr);
  v->IsolateAndDelete();
  w->IsolateAndDelete();
}

// A vertex whose position merge is FALSE, split onto the edge x = 1 of the face z = 0 of an
// open shell, lets its partner keep its signs: on the shell's free boundary (that edge used once)
// only from the levels of both switches, the split on smooth edges and the shell's boundary;
// across the sharp edge of a closed cube never.
TEST_F(KyrSubdIVPositioningTest, PointSolution_OnAShellBoundaryKeepsThePartnerSignsByLevel) {
  KyrOrxVersionningHooks::Force("Split_BoundaryOfShell",
                                KyrOrxVersionLevel_SplitWire_KeepSignOnSmoothEdges);
  KyrSubdIntersectionLevelsForget();
  const int keepLevel = KyrOrxVersionLevel_SplitWire_KeepSignOnSmoothEdges;
  const struct {
    int level;
    bool closed;
    bool kept;
  } rows[] = {{0, false, false}, {keepLevel, false, true}, {keepLevel, true, false}};
  for (const auto& row : rows) {
    const int level = row.level;
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep brep(factory);
    KyrVqShell* shell = row.closed ? brep.MakeClosedCube().shells[0] : brep.MakeOpenShell();
    KyrVqFace* face = shell->GetOrientedFaces()[0];
    KyrSurParam at;
    ASSERT_TRUE(KyrTestBrep::PlaneOf(face)->InvertPoint(KyrMathPoint(1, 0.5, 0), at));
    KyrVqVertex* model = brep.Vertex(KyrMathPoint(1, 0.5, 100));
    auto* macro = dynamic_cast<KyrMacroPoint*>(model->GetPoint());
    ASSERT_NE(macro, nullptr);
    KyrPointOnSurface* mine = factory.CreatePointOnSurface(KyrTestBrep::PlaneOf(face), at);
    KyrPointOnSurface* theirs = factory.CreatePointOnSurface(KyrTestBrep::PlaneOf(face), at);
    macro->AddPoint(theirs);
    macro->AddPoint(mine);
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::CreateOnPoint(mine, nullptr, 9);
    KyrSubdIntersectionVertex* w = KyrSubdIntersectionVertex::CreateOnPoint(theirs, nullptr, 9);
    model->LinkOccurence(v);
    model->LinkOccurence(w);
    v->SetInterLink(w);
    w->SetInterLink(v);
    w->SetPositions(0, 0, 1, 1);
    v->SetPositionMerge(KyrSubdBooleanFalse);
    KyrSubdPosition position = KyrSubdPositionUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      configuration->SetOrxLevel("Orx_Versionning_SplitWire_KeepSignOnSmoothEdges", level);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      position = v->IsPositionnedByFaceSurface(face->GetSubdFace());
    });
    EXPECT_EQ(position, KyrSubdPositionBoundary) << level;
    EXPECT_TRUE(NoOwedMemberMet()) << level;
    EXPECT_EQ(v->GetContainerDimension(), 1) << level;
    const bool kept = row.kept;
    EXPECT_EQ(w->GetBeforeBefore(), kept ? 0 : 4) << level;
    EXPECT_EQ(w->GetAfterAfter(), kept ? 1 : 4) << level;
    v->SetInterLink(nullptr);
    w->SetInterLink(nullptr);
    v->IsolateAndDelete();
    w->IsolateAndDelete();
    SetFactory(&factory_);
  }
  KyrOrxVersionningHooks::Unforce("Split_BoundaryOfShell");
  KyrSubdIntersectionLevelsForget();
}

TEST_F(KyrSubdIVPositioningTest, PointSolution_OnAnotherSurfaceIsRefused) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrVqVertex* model = brep_.Vertex(KyrMathPoint(1.5, 0, 100));
  // Another surface than the face's is refused before anything is placed.
  KyrPlane* other = factory_.CreatePlane(KyrMathPoint(0, 0, 5), KyrMathDirection(0, 0, 1));
  KyrSubdIntersectionVertex* w = KyrSubdIntersectionVertex::CreateOnPoint(
      factory_.CreatePointOnSurface(other, KyrSurParam(0.5, 0.5)), nullptr, 9);
  w->SetClass(model);
  EXPECT_EQ(SubdCodeOf([&] { w->IsPositionnedByFaceSurface(face->GetSubdFace()); }), kAbort);
  w->SetClass(nullptr);
  KyrSubdOccurence* dead = w;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

TEST_F(KyrSubdIVPositioningTest, SeparationAndPositioningByAnEdge_FollowTheLocation) {
  KyrSubdEdgeCurve edge, other;
  KyrSubdBoundingVertex start, end;
  edge.LinkStart(&start);
  edge.LinkEnd(&end);
  KyrSubdArrayOccurenceP pieces;
  KyrSubdIntersectionVertex atStart, inside, outside;
  atStart.SetCuttingKind(1);
  EXPECT_EQ(atStart.IsSeparatedByEdgeCurve(&edge, pieces), KyrSubdStatusKept);
  EXPECT_EQ(atStart.GetContainer(), &start);
  EXPECT_EQ(atStart.IsPositionnedByEdge(&edge), KyrSubdPositionBoundary);
  EXPECT_EQ(atStart.IsPositionnedByEdgeCurve(&other), KyrSubdPositionOut);
  inside.SetCuttingKind(7);
  EXPECT_EQ(inside.IsSeparatedByEdgeCurve(&edge, pieces), KyrSubdStatusKept);
  EXPECT_EQ(inside.GetContainer(), nullptr);  // inside, nothing moves
  EXPECT_EQ(inside.IsPositionnedByEdge(&edge), KyrSubdPositionIn);
  EXPECT_EQ(inside.GetContainer(), &edge);  // taken in as a content
  EXPECT_EQ(pieces.GetCount(), 2);
  outside.SetCuttingKind(8);
  EXPECT_EQ(SubdCodeOf([&] { outside.IsSeparatedByEdgeCurve(&edge, pieces); }), kBadLocation);
  EXPECT_EQ(SubdCodeOf([&] { outside.IsSeparatedByEdgeCurve(nullptr, pieces); }), kAbort);
  EXPECT_EQ(outside.IsPositionnedByVertex(&start), KyrSubdPositionIn);
  atStart.RemoveFromContainer();
  inside.RemoveFromContainer();
  edge.SetStart(nullptr);
  edge.SetEnd(nullptr);
}

TEST_F(KyrSubdIVPositioningTest, ValidIntersection_ComparesTheContainersOfThePair) {
  KyrVqVertex* m = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* n = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrSubdBoundingVertex c1, c2;
  KyrSubdEdgeCurve edge;
  c1.SetClass(m);
  c2.SetClass(m);
  KyrSubdIntersectionVertex v, p;
  KyrSubdArrayVqVertexP vertices;
  KyrSubdArrayVqEdgeP edges;
  EXPECT_EQ(v.IsValidIntersection(&c1, &c2, vertices, edges), KyrSubdBooleanFalse);  // alone
  v.SetInterLink(&p);
  p.SetInterLink(&v);
  v.SetContainerAndDimension(&c1, 0);
  p.SetContainerAndDimension(&c2, 0);
  EXPECT_EQ(v.IsValidIntersection(&c1, &c2, vertices, edges), KyrSubdBooleanFalse);  // not in MV
  vertices.Add(m);
  EXPECT_EQ(v.IsValidIntersection(&c1, &c2, vertices, edges), KyrSubdBooleanTrue);
  c2.SetClass(n);
  EXPECT_EQ(v.IsValidIntersection(&c1, &c2, vertices, edges), KyrSubdBooleanFalse);
  v.SetInterLink(nullptr);
  p.SetInterLink(nullptr);
  v.ResetContainer();
  p.ResetContainer();
  c1.SetClass(nullptr);
  c2.SetClass(nullptr);
}

// A virtual edge positions only a vertex standing on one of its ends, on its boundary; any other
// container is a location the virtual edge cannot answer for.
TEST_F(KyrSubdIVPositioningTest, PositionedByAVirtualEdge_OnlyAtItsEnds) {
  KyrSubdBoundingVertex start, end, elsewhere;
  KyrSubdVirtualEdge gap(&start, &end);
  struct Row {
    const char* name;
    KyrSubdBoundingVertex* container;
    unsigned code;
  };
  const Row rows[] = {{"at its start", &start, 0},
                      {"at its end", &end, 0},
                      {"on another vertex", &elsewhere, 0x20005u},
                      {"nowhere", nullptr, 0x20005u}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex v;
    if (row.container) v.SetContainerAndDimension(row.container, 0);
    KyrSubdPosition position = KyrSubdPositionUnknown;
    EXPECT_EQ(SubdCodeOf([&] { position = v.IsPositionnedByVirtualEdge(&gap); }), row.code);
    if (row.code == 0) {
      EXPECT_EQ(position, KyrSubdPositionBoundary);
    }
    v.ResetContainer();
  }
  gap.SetStart(nullptr);
  gap.SetEnd(nullptr);
}

// A pair with one vertex in a face is a valid intersection, but a vertex on a vertex or inside an
// edge must first stand on a listed model cell: one that does not is no valid intersection,
// wherever its partner lies.
TEST_F(KyrSubdIVPositioningTest, ValidIntersection_APartnerInAFaceNeedsTheListedCellFirst) {
  KyrVqVertex* m = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqEdge* e = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrSubdFaceSurface* face = brep_.MakeFaceWithHole()->GetSubdFace();
  KyrSubdBoundingVertex c1;
  KyrSubdEdgeCurve edge;
  c1.SetClass(m);
  edge.SetClass(e);
  struct Row {
    const char* name;
    int dimension;  // of the first vertex's container: 0 the vertex, 1 the edge, 2 the face
    bool listed;    // its model cell in the arrays
    KyrSubdBoolean answer;
  };
  const Row rows[] = {
      {"on a listed vertex", 0, true, KyrSubdBooleanTrue},
      {"on an unlisted vertex", 0, false, KyrSubdBooleanFalse},
      {"inside a listed edge", 1, true, KyrSubdBooleanTrue},
      {"inside an unlisted edge", 1, false, KyrSubdBooleanFalse},
      {"in the face itself", 2, false, KyrSubdBooleanTrue},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex v, p;
    v.SetInterLink(&p);
    p.SetInterLink(&v);
    KyrSubdOccurence* containers[3] = {&c1, &edge, face};
    v.SetContainerAndDimension(containers[row.dimension], row.dimension);
    p.SetContainerAndDimension(face, 2);
    KyrSubdArrayVqVertexP vertices;
    KyrSubdArrayVqEdgeP edges;
    if (row.listed) {
      vertices.Add(m);
      edges.Add(e);
    }
    EXPECT_EQ(v.IsValidIntersection(&c1, face, vertices, edges), row.answer);
    v.SetInterLink(nullptr);
    p.SetInterLink(nullptr);
    v.ResetContainer();
    p.ResetContainer();
  }
  c1.SetClass(nullptr);
  edge.SetClass(nullptr);
}

// A vertex on a vertex of the listed model vertices is no valid intersection when its partner
// lies inside an edge.
TEST_F(KyrSubdIVPositioningTest, ValidIntersection_FalseWhenThePartnerLiesInsideAnEdge) {
  KyrVqVertex* m = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqEdge* e = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrSubdBoundingVertex c1, c2;
  KyrSubdEdgeCurve edge;
  c1.SetClass(m);
  c2.SetClass(m);
  edge.SetClass(e);
  KyrSubdIntersectionVertex v, p;
  v.SetInterLink(&p);
  p.SetInterLink(&v);
  v.SetContainerAndDimension(&c1, 0);
  p.SetContainerAndDimension(&edge, 1);
  KyrSubdArrayVqVertexP vertices;
  KyrSubdArrayVqEdgeP edges;
  vertices.Add(m);
  edges.Add(e);
  EXPECT_EQ(v.IsValidIntersection(&c1, &c2, vertices, edges), KyrSubdBooleanFalse);
  v.SetInterLink(nullptr);
  p.SetInterLink(nullptr);
  v.ResetContainer();
  p.ResetContainer();
  c1.SetClass(nullptr);
  c2.SetClass(nullptr);
  edge.SetClass(nullptr);
}
