// Sources of edges and vertices on faces rebuilt by a chamfer or a fillet, where one output
// face may come from several input faces.

#include <gtest/gtest.h>

#include <vector>

#include "KyrOrxCellTrackerTestBodies.h"
#include "KyrOrxJournal.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"

namespace {

using P = KyrMathPoint;
using Cells = KyrListPtrKyrCell;

class KyrOrxCellTrackerFilletTest : public KyrOrxCellTrackerFixture {
 protected:
  KyrCell* F(int f) const { return bodies_.Face(0, f); }
  KyrCell* E(const P& a, const P& b) { return bodies_.Edge(0, a, b); }
};

// The rules on hand-made groups of sources, one group per adjacent face of the tracked cell.
TEST_F(KyrOrxCellTrackerFilletTest, RulesOnGroupsOfSources) {
  KyrCell* e02 = E(P(0, 0, 0), P(1, 0, 0));  // bottom and front
  KyrCell* e13 = E(P(0, 1, 1), P(1, 1, 1));  // top and back
  KyrCell* edge = bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0));
  KyrCell* vertex = bodies_.Vertex(1, P(0, 0, 0));
  struct Row {
    const char* what;
    KyrCell* tracked;
    std::vector<std::vector<KyrCell*>> groups;
    int answer;
    std::vector<KyrCell*> expected;
  } rows[] = {
      {"one source each", edge, {{F(0)}, {F(2)}}, 1, {e02}},
      {"one source each, nothing shared", edge, {{F(0)}, {F(1)}}, 1, {}},
      {"one source within two", edge, {{F(0)}, {F(0), F(2)}}, 1, {e02}},
      {"two and two, nothing shared: paired", edge, {{F(0), F(1)}, {F(2), F(3)}}, 1, {e02, e13}},
      {"the same two sources twice", edge, {{F(0), F(2)}, {F(0), F(2)}}, 0, {}},
      // One single source s = bottom beside three faces without common vertex: of the two
      // faces left beside s, only the back meets it in an edge.
      {"one source beside three", edge, {{F(0)}, {F(0), F(1), F(3)}}, 1,
       {E(P(0, 1, 0), P(1, 1, 0))}},
      // Two faces of two sources each, every face's sources sharing an edge, the bottom common
      // to both: without it the front and the back share no edge, and nothing answers.
      {"two pairs sharing a source, each with an edge", edge, {{F(0), F(2)}, {F(0), F(3)}}, 1,
       {}},
      // Neither face's sources share an edge; the front is common: without it the remaining
      // sources are paired, the bottom with the back.
      {"no edges, one common source: paired", edge, {{F(0), F(1), F(2)}, {F(2), F(3)}}, 1,
       {E(P(0, 1, 0), P(1, 1, 0))}},
      // Three sources without common edge beside two with one: each remaining source of the
      // three is paired with the first remaining source of the two (left).
      {"three without edge beside two with one", edge, {{F(0), F(1), F(2)}, {F(2), F(4)}}, 1,
       {E(P(0, 0, 0), P(0, 1, 0)), E(P(0, 0, 1), P(0, 1, 1))}},
      {"a corner of three single faces", vertex, {{F(0)}, {F(2)}, {F(4)}}, 1,
       {bodies_.Vertex(0, P(0, 0, 0))}},
  };
  for (const Row& row : rows) {
    auto tracker = bodies_.Tracker("DynSolidFillet");
    Cells images, result;
    KyrRawCollint counts;
    for (const auto& group : row.groups) {
      for (KyrCell* cell : group) images.Append(cell);
      counts.Append(static_cast<int>(group.size()));
    }
    EXPECT_EQ(tracker->ComputeCommonCellsOfEquivAdjacentFacesForFillet(
                  row.tracked, bodies_.Output(), bodies_.Input(), &bodies_.Journal(),
                  KyrOrxJournalBackward, images, counts, result),
              row.answer)
        << row.what;
    Cells expected;
    for (KyrCell* cell : row.expected) expected.Append(cell);
    EXPECT_EQ(result, expected) << row.what;
  }
}

// Through the public entry: an output edge that the journal does not name, between two faces
// of which one comes from two input faces.
TEST_F(KyrOrxCellTrackerFilletTest, SourceOfAnEdgeOnAFaceOfTwoSources) {
  bodies_.Report(KyrOrxJournal::Modification, {F(0)}, {bodies_.Face(1, 0)});
  bodies_.Report(KyrOrxJournal::Absorption, {F(0), F(2)}, {bodies_.Face(1, 2)});
  for (int f : {1, 3, 4, 5})
    bodies_.Report(KyrOrxJournal::Modification, {F(f)}, {bodies_.Face(1, f)});
  auto tracker = bodies_.Tracker("DynSolidFillet");
  Cells sources;
  EXPECT_EQ(tracker->GetSource(bodies_.Edge(1, P(0, 0, 0), P(1, 0, 0)), bodies_.Input(),
                               bodies_.Output(), sources),
            0);
  Cells expected;
  expected.Append(E(P(0, 0, 0), P(1, 0, 0)));
  EXPECT_EQ(sources, expected);
}

}  // namespace
