// The clusterizer: clusters built from pairs, merges that keep the cluster of the element met
// first, single elements, null pointers ignored, and the reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrClusterizer.h"

namespace {

/// The members of `cluster` as a sorted set of element numbers (the elements are the addresses
/// of the fixture's array).
std::set<int> Members(const KyrAdaptiveHashTable* cluster, const int* base) {
  std::set<int> members;
  for (int i = 0; cluster && i < cluster->Size(); ++i) {
    members.insert(static_cast<int>(static_cast<const int*>(cluster->Get(i)) - base));
  }
  return members;
}

struct PairsCase {
  const char* name;
  std::vector<std::pair<int, int>> pairs;
  std::vector<std::set<int>> clusters;  // in the order of the cluster table
};

void PrintTo(const PairsCase& c, std::ostream* os) { *os << c.name; }

class KyrClusterizerPairsTest : public ::testing::TestWithParam<PairsCase> {
 protected:
  int elements_[16] = {};
  void* E(int i) { return &elements_[i]; }
};

const PairsCase kPairsCases[] = {
    {"OnePair_OneClusterOfTwo", {{0, 1}}, {{0, 1}}},
    {"SameElementTwice_OneMember", {{3, 3}}, {{3}}},
    {"DisjointPairs_TwoClusters", {{0, 1}, {2, 3}}, {{0, 1}, {2, 3}}},
    {"ChainOfPairs_OneCluster", {{0, 1}, {1, 2}, {2, 3}}, {{0, 1, 2, 3}}},
    {"LinkingPair_MergesIntoTheEarlierCluster", {{0, 1}, {2, 3}, {1, 2}}, {{0, 1, 2, 3}}},
    {"LinkingPairGivenBackwards_SameSurvivor", {{0, 1}, {2, 3}, {3, 0}}, {{0, 1, 2, 3}}},
    {"PairAlreadyTogether_NothingChanges", {{0, 1}, {1, 0}, {0, 1}}, {{0, 1}}},
    {"ThreeClustersMergedStepByStep",
     {{0, 1}, {2, 3}, {4, 5}, {5, 3}, {6, 4}, {7, 8}},
     {{0, 1}, {2, 3, 4, 5, 6}, {7, 8}}},
};

TEST_P(KyrClusterizerPairsTest, AddCouple_GivesTheExpectedPartition) {
  const PairsCase& c = GetParam();
  KyrClusterizer clusterizer(4);
  int elementCount = 0;
  std::set<int> seen;
  for (const auto& [a, b] : c.pairs) {
    clusterizer.AddCouple(E(a), E(b));
    seen.insert(a);
    seen.insert(b);
  }
  elementCount = static_cast<int>(seen.size());
  ASSERT_EQ(clusterizer.GetNbClusters(), static_cast<int>(c.clusters.size()));
  EXPECT_EQ(clusterizer.GetNbElements(), elementCount);
  for (int i = 0; i < clusterizer.GetNbClusters(); ++i) {
    const KyrAdaptiveHashTable* cluster = clusterizer.GetCluster(i);
    EXPECT_EQ(Members(cluster, elements_), c.clusters[i]) << "cluster " << i;
    // Every member maps back to the cluster that holds it.
    for (int member : c.clusters[i]) EXPECT_EQ(clusterizer.GetCluster(E(member)), cluster);
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, KyrClusterizerPairsTest, ::testing::ValuesIn(kPairsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrClusterizer, MergeKeepsTheClusterOfTheEarlierElement) {
  int a = 0, b = 0, c = 0, d = 0;
  KyrClusterizer clusterizer(4);
  clusterizer.AddCouple(&a, &b);
  clusterizer.AddCouple(&c, &d);
  KyrAdaptiveHashTable* first = clusterizer.GetCluster(&a);
  // c stands later in the element table than b: whichever order the pair comes in, the cluster
  // of a and b survives and c and d move into it.
  clusterizer.AddCouple(&d, &b);
  EXPECT_EQ(clusterizer.GetNbClusters(), 1);
  EXPECT_EQ(clusterizer.GetCluster(0), first);
  EXPECT_EQ(clusterizer.GetCluster(&c), first);
  EXPECT_EQ(first->Size(), 4);
}

TEST(KyrClusterizer, NullPointers_ChangeNothing) {
  int a = 0, b = 0;
  KyrClusterizer clusterizer(2);
  clusterizer.AddCouple(&a, nullptr);
  clusterizer.AddCouple(nullptr, &b);
  clusterizer.AddCouple(nullptr, nullptr);
  clusterizer.AddElement(nullptr);
  EXPECT_EQ(clusterizer.GetNbClusters(), 0);
  EXPECT_EQ(clusterizer.GetNbElements(), 0);
  EXPECT_EQ(clusterizer.GetCluster(&a), nullptr);
  EXPECT_EQ(clusterizer.GetCluster(nullptr), nullptr);
}

TEST(KyrClusterizer, AddElement_MakesOwnClusterOnlyWhenNew) {
  int a = 0, b = 0, c = 0;
  KyrClusterizer clusterizer(0);
  clusterizer.AddCouple(&a, &b);
  clusterizer.AddElement(&a);
  EXPECT_EQ(clusterizer.GetNbClusters(), 1);
  clusterizer.AddElement(&c);
  clusterizer.AddElement(&c);
  ASSERT_EQ(clusterizer.GetNbClusters(), 2);
  EXPECT_EQ(clusterizer.GetNbElements(), 3);
  EXPECT_EQ(clusterizer.GetCluster(1), clusterizer.GetCluster(&c));
  EXPECT_EQ(clusterizer.GetCluster(&c)->Size(), 1);
  // A single element then joins a pair's cluster like any other.
  clusterizer.AddCouple(&c, &b);
  EXPECT_EQ(clusterizer.GetNbClusters(), 1);
  EXPECT_EQ(clusterizer.GetCluster(&c)->Size(), 3);
}

TEST(KyrClusterizer, RemoveAll_EmptiesBothTables) {
  int a = 0, b = 0, c = 0;
  KyrClusterizer clusterizer(3);
  clusterizer.AddCouple(&a, &b);
  clusterizer.AddElement(&c);
  clusterizer.RemoveAll();
  EXPECT_EQ(clusterizer.GetNbClusters(), 0);
  EXPECT_EQ(clusterizer.GetNbElements(), 0);
  EXPECT_EQ(clusterizer.GetCluster(&a), nullptr);
  EXPECT_EQ(clusterizer.GetCluster(&c), nullptr);
  EXPECT_EQ(clusterizer.GetCluster(0), nullptr);
  // The clusterizer works again after the reset.
  clusterizer.AddCouple(&c, &a);
  EXPECT_EQ(clusterizer.GetNbClusters(), 1);
}

TEST(KyrClusterizer, PositionOutsideTheTable_Null) {
  int a = 0, b = 0;
  KyrClusterizer clusterizer(2);
  clusterizer.AddCouple(&a, &b);
  EXPECT_EQ(clusterizer.GetCluster(-1), nullptr);
  EXPECT_EQ(clusterizer.GetCluster(1), nullptr);
}

// Many random pairs: the clusters are exactly the connected components of the pairs.
TEST(KyrClusterizer, RandomPairs_ClustersAreTheConnectedComponents) {
  for (unsigned seed : {1u, 7u, 42u}) {
    constexpr int kCount = 200;
    std::vector<int> elements(kCount);
    std::vector<int> parent(kCount);
    for (int i = 0; i < kCount; ++i) parent[i] = i;
    auto root = [&](int i) {
      while (parent[i] != i) i = parent[i] = parent[parent[i]];
      return i;
    };
    KyrClusterizer clusterizer(kCount);
    unsigned state = seed;
    auto next = [&] {
      state = state * 1103515245u + 12345u;
      return static_cast<int>((state >> 8) % kCount);
    };
    for (int k = 0; k < 150; ++k) {
      const int a = next();
      const int b = next();
      clusterizer.AddCouple(&elements[a], &elements[b]);
      parent[root(a)] = root(b);
    }
    for (int i = 0; i < kCount; ++i) {
      for (int j = i + 1; j < kCount; j += 17) {
        KyrAdaptiveHashTable* ci = clusterizer.GetCluster(&elements[i]);
        KyrAdaptiveHashTable* cj = clusterizer.GetCluster(&elements[j]);
        if (!ci || !cj) continue;
        EXPECT_EQ(ci == cj, root(i) == root(j)) << "seed " << seed << " " << i << " " << j;
      }
    }
    int members = 0;
    for (int c = 0; c < clusterizer.GetNbClusters(); ++c)
      members += clusterizer.GetCluster(c)->Size();
    EXPECT_EQ(members, clusterizer.GetNbElements()) << "seed " << seed;
  }
}

}  // namespace
