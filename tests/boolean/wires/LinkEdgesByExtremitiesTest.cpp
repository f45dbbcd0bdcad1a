// The neighbour search of edges by their extremities.

#include <gtest/gtest.h>

#include <string>

#include "HashTableAssocTable.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "LinkEdgesByExtremities.h"

namespace {

// Checks the linking of edges whose extremities meet, and the rank searches on vertices sorted by
// x. Edges built by two test models over one factory go into a hash table, the linker fills an
// association table from it, and each row compares the links found with those expected for its mix
// of tolerance, length test and end test. A separate test pins the ranks that the two binary
// searches return.
KyrEdge* E(KyrVqEdge* edge) { return dynamic_cast<KyrEdge*>(KyrTestModel::Itf(edge)); }
KyrVertex* V(KyrVqVertex* vertex) { return dynamic_cast<KyrVertex*>(KyrTestModel::Itf(vertex)); }

class LinkEdgesTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

struct LinkRow {
  const char* name;
  double tolerance;
  bool lengthTest, endTest;
  bool twinLinked;       // the two coincident edges of two models
  bool neighbourLinked;  // an edge of the first model sharing one vertex with the first edge
};
// GoogleTest finds this overload through the namespace of LinkRow, so it must stay beside the
// struct; failures then show the row's name instead of a byte dump.
void PrintTo(const LinkRow& row, std::ostream* os) { *os << row.name; }

class LinkEdgesRows : public LinkEdgesTest, public ::testing::WithParamInterface<LinkRow> {};

TEST_P(LinkEdgesRows, Links) {
  const LinkRow& row = GetParam();
  KyrEdge* edge = E(a_.Edge({0, 0, 0}, {1, 0, 0}));
  // Length 2 against 1 for the edge it meets at (1, 0, 0), so the length test drops this pair at
  // tolerance 1e-3.
  KyrEdge* neighbour = E(a_.Edge({1, 0, 0}, {1, 2, 0}));
  KyrEdge* twin = E(b_.Edge({1, 0, 0}, {0, 0, 0}));  // crossed order
  KyrEdge* far = E(b_.Edge({100, 0, 0}, {101, 0, 0}));
  KyrAdaptiveHashTable edges;
  for (KyrEdge* e : {edge, neighbour, twin, far}) edges.Insert(e);
  HashTableAssocTable links;
  LinkEdgesByExtremities(edges, links, row.tolerance, row.lengthTest, row.endTest);
  EXPECT_EQ(links.GetNbAssoc(far), 0);
  auto linked = [&](KyrEdge* x, KyrEdge* y) {
    const KyrAdaptiveHashTable* set = links.GetTable(x);
    return set && set->Locate(y) != nullptr;
  };
  EXPECT_EQ(linked(edge, twin), row.twinLinked);
  EXPECT_EQ(linked(twin, edge), row.twinLinked);
  EXPECT_EQ(linked(edge, neighbour), row.neighbourLinked);
  EXPECT_EQ(linked(neighbour, edge), row.neighbourLinked);
  for (KyrEdge* e : {edge, neighbour, twin}) EXPECT_FALSE(linked(e, e));
  // Each link once: the edge's set holds each partner a single time.
  const int expected = (row.twinLinked ? 1 : 0) + (row.neighbourLinked ? 1 : 0);
  // NoTests expects 2, BothTests 1 and the zero-tolerance rows 0. The twin meets the edge at both
  // ends, so recording it once per end would give 3 in NoTests.
  EXPECT_EQ(links.GetNbAssoc(edge), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LinkEdgesRows,
    ::testing::Values(LinkRow{"NoTests", 1e-3, false, false, true, true},
                      LinkRow{"BothTests", 1e-3, true, true, true, false},
                      LinkRow{"LengthOnly", 1e-3, true, false, true, false},
                      LinkRow{"ZeroToleranceEndTest", 0.0, false, true, false, false},
                      LinkRow{"ZeroToleranceLengthTest", 0.0, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkEdgesTest, EmptySet_NoLink) {
  KyrAdaptiveHashTable edges;
  HashTableAssocTable links;
  LinkEdgesByExtremities(edges, links, 1.0, false, false);
  EXPECT_EQ(links.Size(), 0);
}

TEST_F(LinkEdgesTest, BinarySearches_BoundsOfRanks) {
  KyrListPtrKyrVertex sorted;
  // Each vertex ends an edge, which gives its macro point its positions; the vertex at x = 1
  // comes twice.
  for (double x : {0.0, 1.0, 1.0, 3.0}) {
    a_.Edge({x, 5, 0}, {x, 6, 0});
    sorted.Append(V(a_.Vertex({x, 5, 0})));
  }
  struct Case {
    double value;
    int first, last;
  };
  // Ranks start at 1. The value 1 covers ranks 2 to 3, its two equal vertices, while 2 falls in a
  // gap and gives first 4, last 3: first = last + 1 marks an empty range. Values outside the list
  // can give rank 0 or 5, which must not be used as an index.
  for (const Case& c : {Case{-1, 1, 0}, Case{0, 1, 1}, Case{1, 2, 3}, Case{2, 4, 3}, Case{3, 4, 4},
                        Case{4, 5, 4}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FirstVertexNotBelow(c.value, sorted, 1), c.first);
    EXPECT_EQ(LastVertexNotAbove(c.value, sorted, 1), c.last);
  }
  EXPECT_EQ(CompareVertexX(sorted[1], sorted[4]), -1);
  EXPECT_EQ(CompareVertexX(sorted[4], sorted[1]), 1);
  EXPECT_EQ(CompareVertexY(sorted[1], sorted[4]), 0);
}

}  // namespace
