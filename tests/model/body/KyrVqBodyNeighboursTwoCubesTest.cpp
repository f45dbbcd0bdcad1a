// The neighbours of the face that two unit cubes share, whose four edges each bound three faces,
// and the supports of shared cells that the grouping of two cells reads on a body without
// upward links of its own.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopGenericNamingUtilities.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

KyrMathVector Position(KyrVqVertex* vertex) {
  const KyrMathPoint p = vertex->GetPoint()->GetMathPoint();
  return KyrMathVector(p.GetX(), p.GetY(), p.GetZ());
}

/// The mean of the vertices of `cell`.
KyrMathVector Centre(KyrCell* cell) {
  KyrListPtrKyrCell vertices;
  KyrOrxTopologyImpl::GetImplementVqCell(cell)->GetAllCells(vertices, 0);
  KyrMathVector sum;
  for (KyrCell* v : vertices) sum += Position(KyrOrxTopologyImpl::GetImplementVqVertex(v));
  return sum * (1.0 / vertices.Size());
}

// Faces of the two cubes: 5 is x = 1, the shared face.
class KyrVqBodyNeighboursTwoCubesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeTwoCubes();
  }
  KyrCell* Face(int f) const { return Itf(solid_.faces[f]); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

TEST_F(KyrVqBodyNeighboursTwoCubesTest, SharedFace_FacesAroundEachEdgeTurnFromIt) {
  KyrListPtrKyrCell cells;
  cells.Append(Face(5));
  const KyrRawCollKyrLONG32 noOrientations;
  KyrRawCollKyrLONG32 runSizes;
  unsigned char ambiguous = 1;
  KyrTopGenericNamingUtilities::_StoreReoderingResult_On = 1;
  const KyrListPtrKyrCell neighbours =
      brep_.Body()->NewCellNeighbours(&cells, &noOrientations, runSizes, ambiguous, 2);
  const int stored = KyrTopGenericNamingUtilities::GetNonManifoldReorderingResult().Size();
  KyrTopGenericNamingUtilities::RemoveManifoldReorderingResult();

  EXPECT_EQ(ambiguous, 0);
  ASSERT_EQ(neighbours.Size(), 8);
  EXPECT_EQ(std::set<KyrCell*>(neighbours.begin(), neighbours.end()).size(), 8u);
  int total = 0;
  for (int i = 1; i <= runSizes.Size(); ++i) total += runSizes[i];
  EXPECT_EQ(total, 8);
  EXPECT_EQ(stored, 4);

  // Around each edge of the shared face, the face turned to first, positively around the edge,
  // comes first.
  KyrListPtrKyrCell edges;
  solid_.faces[5]->GetAllCells(edges, 1);
  ASSERT_EQ(edges.Size(), 4);
  for (KyrCell* edgeItf : edges) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeItf);
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    const KyrMathVector tangent = Position(end) - Position(start);
    const KyrMathVector middle = (Position(start) + Position(end)) * 0.5;
    std::vector<int> around;
    for (int i = 1; i <= neighbours.Size(); ++i)
      if (edge->IsOnBorder(neighbours[i])) around.push_back(i);
    ASSERT_EQ(around.size(), 2u);
    EXPECT_EQ(around[1], around[0] + 1);
    const KyrMathVector fromShared = Centre(Face(5)) - middle;
    const KyrMathVector toFirst = Centre(neighbours[around[0]]) - middle;
    EXPECT_GT(fromShared.Cross(toFirst).Dot(tangent), 0.0);
  }
}

TEST_F(KyrVqBodyNeighboursTwoCubesTest, SharedFace_ReorderedOnlyFromTheOrderingLevel) {
  KyrListPtrKyrCell cells;
  cells.Append(Face(5));
  const KyrRawCollKyrLONG32 noOrientations;
  struct Row {
    const char* name;
    int level;
    int stored;
  };
  const int level = KyrOrxVersionLevel_CellNeighbours_NonManifoldFaceOrdering;
  for (const Row& row : {Row{"Below", level - 1, 0}, Row{"At", level, 4}}) {
    auto* configuration = new KyrSoftwareConfiguration(KyrSoftwareConfiguration::GetCurrentLevel());
    configuration->SetOrxLevel("CellNeighbours_NonManifoldFaceOrdering", row.level);
    KyrRawCollKyrLONG32 runSizes;
    unsigned char ambiguous = 1;
    KyrListPtrKyrCell neighbours;
    KyrTopGenericNamingUtilities::_StoreReoderingResult_On = 1;
    brep_.Body()->NewCellNeighbours_Kernel(&cells, &noOrientations, runSizes, ambiguous, 2,
                                           neighbours, configuration);
    configuration->Release();
    EXPECT_EQ(KyrTopGenericNamingUtilities::GetNonManifoldReorderingResult().Size(), row.stored)
        << row.name;
    KyrTopGenericNamingUtilities::RemoveManifoldReorderingResult();
    EXPECT_EQ(neighbours.Size(), 8) << row.name;
  }
}

TEST_F(KyrVqBodyNeighboursTwoCubesTest, Supports_FacesOnTheSharedCellsSurfacesAreAssociated) {
  // The bottom edge of the shared face lies on the planes of the bottoms and of the shared face.
  const KyrMathPoint a(1, 0, 0), b(1, 1, 0);
  KyrVqEdge* edge = brep_.Edge(a, b);
  KyrAdaptiveHashTable supports;
  KyrVqBody::AddSharedCellSupports(Itf(edge), supports);
  EXPECT_EQ(supports.Size(), 3);
  for (int f : {0, 5, 6}) EXPECT_NE(supports.Locate(solid_.faces[f]->GetSurface()), nullptr) << f;

  CellHashTableAssocList table(31);
  brep_.Body()->FillUpwardLinksOnSupports(static_cast<KyrBody*>(brep_.Body()->GetInterface()),
                                          supports, table);
  // Every edge of the three faces is associated with the faces on those planes that it bounds.
  EXPECT_EQ(table.GetNbAssoc(Itf(edge)), 3);
  EXPECT_EQ(table.GetNbAssoc(Itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)))), 1);
  EXPECT_EQ(table.IsInside(Itf(brep_.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1)))), 0);
  // A vertex is associated with the edges of those faces that end at it.
  EXPECT_EQ(table.GetNbAssoc(Itf(brep_.Vertex(a))), 4);

  KyrAdaptiveHashTable atVertex;
  KyrVqBody::AddSharedCellSupports(Itf(brep_.Vertex(KyrMathPoint(0, 0, 0))), atVertex);
  // The three edge curves through the corner and the three planes they lie on.
  EXPECT_EQ(atVertex.Size(), 6);
  KyrAdaptiveHashTable none;
  KyrVqBody::AddSharedCellSupports(Face(5), none);
  KyrVqBody::AddSharedCellSupports(nullptr, none);
  EXPECT_EQ(none.Size(), 0);
}

TEST_F(KyrVqBodyNeighboursTwoCubesTest, GroupTwoCellsWithSharedCheck_NonManifoldEdgeSplits) {
  struct Row {
    const char* name;
    int first;
    int second;
    std::vector<int> sizes;
  };
  const std::vector<Row> rows = {
      {"BottomsThroughTheThreeFaceEdge", 0, 6, {1, 1}},
      {"BottomAndFrontOfOneCube", 0, 2, {2}},
  };
  // Inactive, the body hands the connection test the cells on the supports of the shared cells.
  for (const bool active : {true, false}) {
    if (!active) KyrVqForceInactive(static_cast<KyrBody*>(brep_.Body()->GetInterface()));
    ASSERT_EQ(brep_.Body()->GetUpwardLinksBody() != nullptr, active);
    for (const Row& row : rows) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(row.first));
      cells.Append(Face(row.second));
      KyrRawCollKyrLONG32 sizes;
      KyrListPtrKyrCell grouped;
      brep_.Body()->GroupCells_Kernel(&cells, sizes, grouped, 1, 0, nullptr);
      std::vector<int> got;
      for (int i = 1; i <= sizes.Size(); ++i) got.push_back(sizes[i]);
      EXPECT_EQ(got, row.sizes) << row.name << (active ? " active" : " inactive");
      EXPECT_EQ(grouped.Size(), 2) << row.name;
    }
  }
}
}  // namespace
