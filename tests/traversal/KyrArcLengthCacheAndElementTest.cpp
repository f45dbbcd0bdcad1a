// The arc-length cache of the anomaly checks and the cell-tuple element of an operator
// environment.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOneComputedElement.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrTestBrep.h"
#include "KyrVqHashTab_CurveWithListOfIdxArcAndLength.h"
#include "KyrVqVertex.h"

namespace {
// Arcs 3 and 5 stored with 2.5 and 0.0: found again by curve and arc number; arc 4 is not.
TEST(KyrArcLengthCacheTest, StoredArcsAreFoundAgain) {
  int curveA = 0;
  int curveB = 0;
  auto* cache = new KyrVqHashTab_CurveWithListOfIdxArcAndLength(7);
  auto* record = new KyrVqListOfIdxArcAndLength;
  record->indices.Append(3);
  record->lengths.Append(2.5);
  record->indices.Append(5);
  record->lengths.Append(0.0);
  cache->table.Insert(&curveA, record);
  cache->table.Insert(&curveB, new KyrVqListOfIdxArcAndLength);
  auto* found = static_cast<KyrVqListOfIdxArcAndLength*>(cache->table.LocateAssoc(&curveA));
  ASSERT_EQ(found, record);
  const int five = found->indices.Locate(5);
  ASSERT_GT(five, 0);
  EXPECT_EQ(found->lengths[five], 0.0);
  EXPECT_EQ(found->indices.Locate(4), 0);
  delete cache;  // frees both records (a leak checker sees any left)
}

// The two cells of an element are ordered by persistent tag (equal tags keep the order
// given); a new element has state 1; the occurrences are its own copy.
TEST(KyrOneComputedElementTest, CanonicalOrderStateAndOwnOccurrences) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqVertex* a = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* b = brep.Vertex(KyrMathPoint(1, 0, 0));
  a->SetPersistentTag(9);
  b->SetPersistentTag(4);
  auto* ca = static_cast<KyrCell*>(a->GetInterface());
  auto* cb = static_cast<KyrCell*>(b->GetInterface());
  struct Row {
    KyrCell* first;
    KyrCell* second;
    KyrCell* expectedFirst;
  };
  for (const Row& row : {Row{ca, cb, cb}, Row{cb, ca, cb}, Row{nullptr, ca, nullptr},
                         Row{ca, nullptr, nullptr}}) {
    KyrCell* cells[2] = {row.first, row.second};
    const KyrOneComputedElement element(2, cells, nullptr, nullptr);
    EXPECT_EQ(element.cells[0], row.expectedFirst);
    EXPECT_EQ(element.state, 1);
    EXPECT_EQ(element.occurrences, nullptr);
  }
  b->SetPersistentTag(9);
  KyrCell* same[2] = {ca, cb};
  const KyrOneComputedElement equal(2, same, nullptr, nullptr);
  EXPECT_EQ(equal.cells[0], ca);
  KyrSubdArrayOccurenceP given;
  int dummies[3];
  for (int& d : dummies) given.Add(reinterpret_cast<KyrSubdOccurence*>(&d));
  KyrOneComputedElement withOccurrences(1, same, nullptr, &given);
  given.Add(nullptr);
  ASSERT_NE(withOccurrences.occurrences, nullptr);
  EXPECT_EQ(withOccurrences.occurrences->GetCount(), 3);
  EXPECT_EQ((*withOccurrences.occurrences)[2], reinterpret_cast<KyrSubdOccurence*>(&dummies[2]));
  EXPECT_EQ(withOccurrences.cells[0], ca);
}
}  // namespace
