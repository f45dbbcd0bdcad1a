// The vertex list of duplication (sort, duplicates) and the orientation votes of an edge.

#include <gtest/gtest.h>

#include <vector>

#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrListOfKyrVqVertices.h"
#include "KyrMathPoint.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeOrientationVotes.h"
#include "KyrVqVertex.h"
#include "KyrEdgeCurve.h"
#include "KyrPLine.h"
#include "KyrVqFace.h"

namespace {
int ByTag(KyrVqVertex* a, KyrVqVertex* b) { return a->GetTag() - b->GetTag(); }

// Sorting follows the comparator; one vertex three times keeps one and reports two removed.
TEST(KyrListOfKyrVqVerticesTest, SortAndDuplicates) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqVertex* a = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* b = brep.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqVertex* c = brep.Vertex(KyrMathPoint(2, 0, 0));
  KyrListOfKyrVqVertices list;
  for (KyrVqVertex* v : {c, a, b, a, a}) list.Append(v);
  list.QuickSort(&ByTag);
  std::vector<KyrVqVertex*> sorted;
  for (int i = 1; i <= list.Size(); ++i) sorted.push_back(list[i]);
  EXPECT_EQ(sorted, (std::vector<KyrVqVertex*>{a, a, a, b, c}));
  KyrListOfKyrVqVertices removed;
  EXPECT_EQ(list.RemoveDuplicates(&removed), 2);
  EXPECT_EQ(list.Size(), 3);
  EXPECT_EQ(removed.Size(), 2);
  EXPECT_EQ(removed[1], a);
}

// Votes: 1 then -1 conflict (2), 1 twice stays 1; a merge with sign -1 turns 1 into -1 and
// keeps 2; a slot outside the record is the engine's internal error.
TEST(KyrVqEdgeOrientationVotesTest, VotesMergesAndSlots) {
  KyrVqEdgeOrientationVotes votes(3, nullptr, 1);
  votes.Vote(0, 1);
  votes.Vote(0, -1);
  votes.Vote(1, 1);
  votes.Vote(1, 1);
  EXPECT_EQ(votes.GetVote(0), 2);
  EXPECT_EQ(votes.GetVote(1), 1);
  EXPECT_EQ(votes.GetVote(2), 0);
  KyrVqEdgeOrientationVotes merged(3, nullptr, 1);
  merged.Merge(votes, -1);
  EXPECT_EQ(merged.GetVote(0), 2);
  EXPECT_EQ(merged.GetVote(1), -1);
  EXPECT_EQ(merged.GetVote(2), 0);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { votes.Vote(3, 1); }), 0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { votes.Vote(-1, 1); }), 0x2000du);
}

// The orientation of an edge: its own on its curve, times the reference's in the edge curve,
// times the record's; undetermined counts 0; no reference is the internal error.
TEST(KyrVqEdgeOrientationVotesTest, OrientationOfAnEdge) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  auto* itf = static_cast<KyrEdge*>(edge->GetInterface());
  KyrCurve* own = edge->GetCurve();
  KyrCurve* pline = KyrTestBrep::PLineOf(edge, face);
  struct Row {
    KyrCurve* reference;
    short orientation;
    int expected;
  };
  for (const Row& row : {Row{own, 1, 1}, Row{own, -1, -1}, Row{pline, 1, 1}, Row{own, 2, 0}}) {
    const KyrVqEdgeOrientationVotes votes(1, row.reference, row.orientation);
    EXPECT_EQ(votes.GetOrientation(itf), row.expected) << row.orientation;
  }
  const KyrVqEdgeOrientationVotes none(1, nullptr, 1);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { none.GetOrientation(itf); }), 0x2000du);
  const KyrVqEdgeOrientationVotes odd(1, own, 5);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { odd.GetOrientation(itf); }), 0x2000du);
}
}  // namespace
