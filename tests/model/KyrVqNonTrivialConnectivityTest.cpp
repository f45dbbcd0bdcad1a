// Non-trivial connectivity of cells: the edge, face and vertex tests on manifold and
// non-manifold solids, the records they build, the internal-cell queries and the body's record
// of detected cells.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "model/body/KyrNonManifoldModels.h"
#include "KyrOrxNonManifoldSensor.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "model/body/KyrTestNonManifoldFinding.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrechAttribute.h"

namespace {

using P = KyrMathPoint;

using Finding = KyrTestNonManifoldFinding;

class KyrVqNonTrivialConnectivityTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrBody* Body() const { return brep_.BodyItf(); }
  static KyrCell* CellItf(KyrVqTopology* cell) {
    return dynamic_cast<KyrCell*>(cell->GetInterface());
  }

  /// The test's answer in full mode, with what the record says (null record: no finding).
  static bool Test(KyrVqTopology* cell, Finding* finding = nullptr) {
    KyrechAttribute* record = nullptr;
    const bool answer = cell->_HasNonTrivialConnectivity(0, record);
    if (record) {
      if (finding) *finding = KyrTestReadNonManifoldFinding(*record);
      KyrIOrxObject* holder = nullptr;
      int count = 0;
      record->GetTechValue(KyrOrxNonManifoldSensor::NonManifold_Holder(), &holder, 1, count);
      EXPECT_EQ(holder, cell->GetInterface());
      if (holder) holder->Release();
      record->Release();
    }
    EXPECT_EQ(answer, record != nullptr);
    return answer;
  }

  /// The cells of the body of the given dimension, found non-trivial by the public test.
  std::set<KyrVqTopology*> NonTrivialCells(short dimension) {
    std::set<KyrVqTopology*> found;
    KyrListPtrKyrCell cells;
    brep_.Body()->GetAllCells(cells, dimension);
    for (KyrCell* cell : cells) {
      KyrVqTopology* vq = KyrOrxTopologyImpl::GetImplementVqTopology(cell);
      if (vq->HasNonTrivialConnectivity(Body())) found.insert(vq);
    }
    return found;
  }

  std::vector<KyrVqEdge*> SharedFaceEdges() {
    return {brep_.Edge(P(1, 0, 0), P(1, 1, 0)), brep_.Edge(P(1, 1, 0), P(1, 1, 1)),
            brep_.Edge(P(1, 1, 1), P(1, 0, 1)), brep_.Edge(P(1, 0, 1), P(1, 0, 0))};
  }
  std::vector<KyrVqVertex*> SharedFaceVertices() {
    return {brep_.Vertex(P(1, 0, 0)), brep_.Vertex(P(1, 1, 0)), brep_.Vertex(P(1, 1, 1)),
            brep_.Vertex(P(1, 0, 1))};
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrVqNonTrivialConnectivityTest, ClosedCube_NoCellIsNonTrivial) {
  brep_.MakeClosedCube();
  for (short dimension : {0, 1, 2}) EXPECT_TRUE(NonTrivialCells(dimension).empty()) << dimension;
  KyrListPtrKyrCell cells;
  brep_.Body()->GetAllCells(cells, -1);
  for (KyrCell* cell : cells) EXPECT_FALSE(Test(KyrOrxTopologyImpl::GetImplementVqTopology(cell)));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqNonTrivialConnectivityTest, TwoCubes_SharedFaceItsEdgesAndVerticesAreNonTrivial) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrNonManifoldModels::TagAll(brep_.Body());
  const std::vector<KyrVqEdge*> edges = SharedFaceEdges();
  const std::vector<KyrVqVertex*> vertices = SharedFaceVertices();
  EXPECT_EQ(NonTrivialCells(2), std::set<KyrVqTopology*>{cubes.faces[5]});
  EXPECT_EQ(NonTrivialCells(1), std::set<KyrVqTopology*>(edges.begin(), edges.end()));
  EXPECT_EQ(NonTrivialCells(0), std::set<KyrVqTopology*>(vertices.begin(), vertices.end()));

  // Each edge: three loops, one of them on the face between the two shells.
  for (KyrVqEdge* edge : edges) {
    Finding finding;
    ASSERT_TRUE(Test(edge, &finding));
    EXPECT_EQ(finding, (Finding{3, true, false, true, false}));
  }
  // The face: one path per shell.
  Finding face;
  ASSERT_TRUE(Test(cubes.faces[5], &face));
  EXPECT_EQ(face, (Finding{2, true, false, false, false}));
  // A vertex of the face: every use (edge, loop, face) of its four edges, 2 + 3 + 3 + 2.
  Finding vertex;
  ASSERT_TRUE(Test(vertices[0], &vertex));
  EXPECT_EQ(vertex, (Finding{10, true, false, false, false}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqNonTrivialConnectivityTest, CubesTouchingAtVertex_OnlyThatVertexWithTwoFans) {
  KyrNonManifoldModels::MakeCubesTouchingAtVertex(brep_);
  KyrNonManifoldModels::TagAll(brep_.Body());
  KyrVqVertex* apex = brep_.Vertex(P(1, 1, 1));
  EXPECT_EQ(NonTrivialCells(0), std::set<KyrVqTopology*>{apex});
  EXPECT_TRUE(NonTrivialCells(1).empty());
  EXPECT_TRUE(NonTrivialCells(2).empty());
  Finding finding;
  ASSERT_TRUE(Test(apex, &finding));
  EXPECT_EQ(finding, (Finding{12, false, false, false, true}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqNonTrivialConnectivityTest, VertexFanTest_UntaggedModelTellsTheFansAllTheSame) {
  KyrNonManifoldModels::MakeCubesTouchingAtVertex(brep_);
  EXPECT_EQ(NonTrivialCells(0), std::set<KyrVqTopology*>{brep_.Vertex(P(1, 1, 1))});
  Finding finding;
  ASSERT_TRUE(Test(brep_.Vertex(P(1, 1, 1)), &finding));
  EXPECT_TRUE(finding.nonConnexFaces);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqNonTrivialConnectivityTest, Wires_TwoWiresOnAnEdgeOrThreeAtAVertex) {
  KyrVqBody* body = brep_.Body();
  const P o(0, 0, 0), a(1, 0, 0), b(0, 1, 0), c(0, 0, 1);
  auto wireOf = [&](std::vector<std::pair<P, P>> path) {
    KyrVqWire* wire = body->CreateWireInContainer();
    for (const auto& [from, to] : path) wire->AddCellImpl(brep_.Edge(from, to), 1);
    body->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  };
  wireOf({{o, a}});
  wireOf({{o, a}});
  wireOf({{o, b}});
  wireOf({{o, c}});
  KyrNonManifoldModels::TagAll(body);
  Finding shared;
  ASSERT_TRUE(Test(brep_.Edge(o, a), &shared));
  EXPECT_EQ(shared, (Finding{2, false, true, false, false}));
  EXPECT_FALSE(Test(brep_.Edge(o, b)));
  // Four wire uses end at the origin; the other ends see one wire each.
  Finding origin;
  ASSERT_TRUE(Test(brep_.Vertex(o), &origin));
  EXPECT_EQ(origin, (Finding{4, false, true, false, false}));
  EXPECT_FALSE(Test(brep_.Vertex(a)));
  EXPECT_FALSE(Test(brep_.Vertex(b)));
}

// A wire laid along the free border of an open shell: the border edge is used by one loop and
// one wire, which is no more than a manifold use; an inner edge of the shell used by the wire too
// has three uses and is not.
TEST_F(KyrVqNonTrivialConnectivityTest, WireAlongAFaceBorder_OneLoopAndOneWireAreTrivial) {
  KyrVqBody* body = brep_.Body();
  brep_.MakeOpenShell();
  const P a(1, 0, 0), b(1, 1, 0), o(0, 0, 0);
  KyrVqWire* wire = body->CreateWireInContainer();
  wire->AddCellImpl(brep_.Edge(a, b), 1);
  wire->AddCellImpl(brep_.Edge(o, a), 1);
  body->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrNonManifoldModels::TagAll(body);
  EXPECT_FALSE(Test(brep_.Edge(a, b)));
  EXPECT_FALSE(brep_.Edge(a, b)->HasNonTrivialConnectivity(Body()));
  Finding inner;
  ASSERT_TRUE(Test(brep_.Edge(o, a), &inner));
  EXPECT_FALSE(inner.multipleWires);
  EXPECT_FALSE(inner.moreThanTwoLoops);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqNonTrivialConnectivityTest, SeamEdge_UsedTwiceByOneFaceIsNonTrivial) {
  brep_.MakeSeamFace();
  Finding seam;
  ASSERT_TRUE(Test(brep_.SeamEdge(), &seam));
  EXPECT_EQ(seam, (Finding{2, false, false, false, false}));
  EXPECT_FALSE(Test(brep_.Edge(P(0, 0, 0), P(1, 0, 0))));
}

TEST_F(KyrVqNonTrivialConnectivityTest, PublicTest_RefusesOtherBodiesNullsAndDomains) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrTestBrep other(factory_);
  KyrVqFace* shared = cubes.faces[5];
  EXPECT_TRUE(shared->HasNonTrivialConnectivity(Body()));
  EXPECT_FALSE(shared->HasNonTrivialConnectivity(other.BodyItf()));
  EXPECT_FALSE(shared->HasNonTrivialConnectivity(nullptr));
  EXPECT_FALSE(cubes.shells[0]->HasNonTrivialConnectivity(Body()));
  EXPECT_FALSE(brep_.Body()->HasNonTrivialConnectivity(Body()));
}

TEST_F(KyrVqNonTrivialConnectivityTest, InternalCells_FaceBetweenShellsAndWhatItsEdgesBound) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqEdge* sharedEdge = brep_.Edge(P(1, 0, 0), P(1, 1, 0));
  KyrVqEdge* outerEdge = brep_.Edge(P(0, 0, 0), P(1, 0, 0));
  EXPECT_TRUE(cubes.faces[5]->IsInternalCell(Body()));
  EXPECT_FALSE(cubes.faces[0]->IsInternalCell(Body()));
  EXPECT_FALSE(cubes.faces[5]->IsInternalCell(nullptr));
  // The shared face's edges also bound faces of one shell: not internal themselves.
  EXPECT_FALSE(sharedEdge->IsInternalCell(Body()));

  KyrListPtrKyrCell cells;
  cells.Append(CellItf(cubes.faces[0]));
  EXPECT_TRUE(sharedEdge->HasBoundedInternalCells(Body(), cells));
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], CellItf(cubes.faces[5]));
  EXPECT_FALSE(outerEdge->HasBoundedInternalCells(Body(), cells));
  EXPECT_EQ(cells.Size(), 0);
}

TEST_F(KyrVqNonTrivialConnectivityTest, BodyRecord_DetectedCellsAndFlag) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqBody* body = brep_.Body();
  KyrCell* shared = CellItf(cubes.faces[5]);
  KyrCell* other = CellItf(cubes.faces[0]);
  EXPECT_FALSE(body->HasBeenDetectedWithUntrivialConnectivity(nullptr));
  EXPECT_FALSE(body->HasBeenDetectedWithUntrivialConnectivity(shared));
  body->SetDetectedWithUntrivialConnectivity(nullptr);
  EXPECT_EQ(body->GetStateFlags() & KyrVqBody::kDetectedConnectivity, 0);
  body->SetDetectedWithUntrivialConnectivity(shared);
  EXPECT_TRUE(body->HasBeenDetectedWithUntrivialConnectivity(shared));
  EXPECT_FALSE(body->HasBeenDetectedWithUntrivialConnectivity(other));
  EXPECT_TRUE(body->HasBeenDetectedWithUntrivialConnectivity(nullptr));
  // Without table the flag alone answers, for every cell.
  body->ClearDetectedUntrivialConnectivity();
  EXPECT_TRUE(body->HasBeenDetectedWithUntrivialConnectivity(other));
}

}  // namespace
