// The chamfer and fillet rules for an output vertex whose adjacent faces each come from several
// input cells: four faces of two sources each, and three faces whose sources include edges.

#include <gtest/gtest.h>

#include <vector>

#include "KyrOrxCellTrackerTestBodies.h"
#include "KyrOrxnull.h"

namespace {

using P = KyrMathPoint;
using Cells = KyrListPtrKyrCell;

class KyrOrxCellTrackerFilletVertexTest : public KyrOrxCellTrackerFixture {
 protected:
  KyrCell* F(int f) const { return bodies_.Face(0, f); }
  KyrCell* E(const P& a, const P& b) { return bodies_.Edge(0, a, b); }
};

// Faces of the input cube: 0 z = 0, 1 z = 1, 2 y = 0, 3 y = 1, 4 x = 0, 5 x = 1.
TEST_F(KyrOrxCellTrackerFilletVertexTest, VertexRulesOnGroupsOfSources) {
  KyrCell* vertex = bodies_.Vertex(1, P(0, 0, 0));
  KyrCell* farEdge = E(P(1, 1, 0), P(1, 1, 1));
  KyrCell* otherFarEdge = E(P(1, 0, 1), P(1, 1, 1));
  struct Row {
    const char* what;
    std::vector<std::vector<KyrCell*>> groups;
    std::vector<KyrCell*> expected;
  } rows[] = {
      // Four faces of two sources each, every pair sharing an edge: the first source of the
      // first face is found first in the second face; the other sources of the two faces (y = 0
      // and x = 0) give their common edge.
      {"four faces, first pair matches",
       {{F(0), F(2)}, {F(0), F(4)}, {F(1), F(2)}, {F(1), F(4)}},
       {E(P(0, 0, 0), P(0, 0, 1))}},
      // The first pair found (y = 0 with y = 1) has no common edge; the next source of the first
      // face, y = 0, is found in the third face, and z = 0 with x = 0 give their edge.
      {"four faces, second pair matches",
       {{F(0), F(2)}, {F(0), F(3)}, {F(2), F(4)}, {F(1), F(3)}},
       {E(P(0, 0, 0), P(0, 1, 0))}},
      // Three faces: one of a single source, two whose sources share no edge and include edges;
      // the edges are left out, and the vertices common to the faces y = 0 and x = 0 remain
      // (with the edges in, nothing would be common).
      {"three faces, edges among the sources",
       {{F(0)}, {F(2), farEdge}, {F(4), otherFarEdge}},
       {bodies_.Vertex(0, P(0, 0, 0)), bodies_.Vertex(0, P(0, 0, 1))}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto tracker = bodies_.Tracker("DynSolidFillet");
    Cells images, result;
    KyrRawCollint counts;
    for (const auto& group : row.groups) {
      for (KyrCell* cell : group) images.Append(cell);
      counts.Append(static_cast<int>(group.size()));
    }
    const KyrRawCollint countsBefore = counts;
    EXPECT_EQ(tracker->ComputeCommonCellsOfEquivAdjacentFacesForFillet(
                  vertex, bodies_.Output(), bodies_.Input(), &bodies_.Journal(),
                  KyrOrxJournalBackward, images, counts, result),
              1);
    EXPECT_EQ(result.Size(), static_cast<int>(row.expected.size()));
    for (KyrCell* cell : row.expected) EXPECT_TRUE(result.Locate(cell));
    // No group lost a source in the reconciliation.
    EXPECT_EQ(counts, countsBefore);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
