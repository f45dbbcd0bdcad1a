// The gathering of the model faces, edges and vertices bounding an engine occurrence or lying
// under a model topology, each once, into the lists of their kinds.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGatherBoundaryCells.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdOccurence.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// An occurrence standing for a model cell (none: a skin), whose boundaries are given.
class FakeOccurrence : public KyrSubdOccurence {
 public:
  // A null cell makes the occurrence a skin or a volume, one that no model cell stands behind.
  explicit FakeOccurrence(KyrVqCell* cell) : cell_(cell) {}
  KyrVqCell* GetClass() const override { return cell_; }
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int, KyrSubdBoolean,
                     KyrSubdArrayBoolean*) override {
    // Gives the boundaries in their stored order, nulls and repeats included, and ignores the
    // other arguments.
    for (FakeOccurrence* b : boundaries_) result.Add(b);
  }
  // Not owned: the tests fill it with occurrences living on their own stack.
  std::vector<FakeOccurrence*> boundaries_;

 private:
  KyrVqCell* cell_;
};

class KyrGatherBoundaryCellsTest : public ::testing::Test {
 protected:
  void SetUp() override { solid_ = brep_.MakeClosedCube(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

TEST_F(KyrGatherBoundaryCellsTest, Boundary_CellsOfTheBoundariesOnceEach) {
  KyrVqFace* face = solid_.faces[0];
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0, 0, 0));
  ASSERT_TRUE(face && edge && vertex);
  FakeOccurrence f(face), e(edge), e2(edge), v(vertex), skin(nullptr), volume(nullptr);
  // Six boundaries for three results: the skin has no model cell, e2 repeats the edge of e, and
  // the last is null. The face has four edges of its own, but the edges list ends with 1, so a
  // boundary's cell is taken without going below it.
  volume.boundaries_ = {&skin, &f, &e, &v, &e2, nullptr};

  KyrListPtrOf<KyrVqFace> faces;
  KyrListPtrOf<KyrVqEdge> edges;
  KyrListPtrOf<KyrVqVertex> vertices;
  KyrGatherBoundaryCells(&volume, &faces, &edges, &vertices);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces[1], face);
  ASSERT_EQ(edges.Size(), 1) << "two engine edges of one model edge";
  EXPECT_EQ(edges[1], edge);
  ASSERT_EQ(vertices.Size(), 1);
  EXPECT_EQ(vertices[1], vertex);

  // A null list is skipped; a null occurrence gives nothing.
  KyrListPtrOf<KyrVqEdge> onlyEdges;
  KyrGatherBoundaryCells(&volume, nullptr, &onlyEdges, nullptr);
  EXPECT_EQ(onlyEdges.Size(), 1);
  // The lists are not emptied on a null occurrence: the 1 + 1 + 1 entries from the first call are
  // still there.
  KyrGatherBoundaryCells(nullptr, &faces, &edges, &vertices);
  EXPECT_EQ(faces.Size() + edges.Size() + vertices.Size(), 3);
}

TEST_F(KyrGatherBoundaryCellsTest, Topology_CellsUnderIt) {
  struct Row {
    const char* name;
    KyrVqTopology* topology;
    int faces, edges, vertices;
  };
  // Shared cells count once: six faces of four edges make 24 uses but 12 edges, and 24 corner uses
  // make 8 vertices. A face counts itself, so its row has 1 face, and the walk goes downwards, so
  // the edge row has none.
  const Row rows[] = {
      {"body", brep_.Body(), 6, 12, 8},
      {"shell", solid_.shells[0], 6, 12, 8},
      {"none", nullptr, 0, 0, 0},
      {"face", solid_.faces[0], 1, 4, 4},
      {"edge", brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)), 0, 1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrOf<KyrVqFace> faces;
    KyrListPtrOf<KyrVqEdge> edges;
    KyrListPtrOf<KyrVqVertex> vertices;
    KyrGatherTopologyCells(row.topology, &faces, &edges, &vertices);
    EXPECT_EQ(faces.Size(), row.faces);
    EXPECT_EQ(edges.Size(), row.edges);
    EXPECT_EQ(vertices.Size(), row.vertices);
    KyrListPtrOf<KyrVqEdge> again;
    // Asking for edges alone must give the same number as asking for the three kinds together.
    KyrGatherTopologyCells(row.topology, nullptr, &again, nullptr);
    EXPECT_EQ(again.Size(), row.edges);
  }
}

// The gathering keeps each cell once without touching the platform's temporary mark: a cell
// marked on entry is still marked afterwards, one unmarked stays unmarked.
TEST_F(KyrGatherBoundaryCellsTest, MarkedOnEntry_KeepsItsMark) {
  KyrVqVertex* marked = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* other = brep_.Vertex(KyrMathPoint(1, 1, 1));
  // Set before the gathering: code that used this bit to know what it has seen would leave the
  // marked vertex out, or clear the bit on its way out.
  marked->SetStateBits(KyrOrxObject::kTemporaryMark);
  FakeOccurrence v(marked), again(marked), w(other), volume(nullptr);
  // The marked vertex comes first and again last, so the list must be marked, other: order of
  // first meeting, no repeat.
  volume.boundaries_ = {&v, &w, &again};
  KyrListPtrOf<KyrVqVertex> vertices;
  KyrGatherBoundaryCells(&volume, nullptr, nullptr, &vertices);
  ASSERT_EQ(vertices.Size(), 2);
  EXPECT_EQ(vertices[1], marked);
  EXPECT_EQ(vertices[2], other);
  EXPECT_TRUE(marked->HasStateBits(KyrOrxObject::kTemporaryMark));
  EXPECT_FALSE(other->HasStateBits(KyrOrxObject::kTemporaryMark));
  KyrListPtrOf<KyrVqVertex> below;
  KyrGatherTopologyCells(solid_.faces[0], nullptr, nullptr, &below);
  EXPECT_EQ(below.Size(), 4);
  EXPECT_TRUE(marked->HasStateBits(KyrOrxObject::kTemporaryMark));
  marked->ClearStateBits(KyrOrxObject::kTemporaryMark);
}

}  // namespace
