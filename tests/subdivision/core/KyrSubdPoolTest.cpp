// The pool table of engine classes and the pooled allocation of occurrences.

#include <gtest/gtest.h>

#include <string>

#include "KyrOrxPool.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdPoolTable.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdUpperDimContainer.h"

using KyrSubdTest::BareOf;

namespace {
// One expected row, written out here independently of the table under test.
struct PoolRow {
  const char* name;
  const char* family;
  int perBlock;
};
// What each pooled engine class allocates with.
const PoolRow kExpected[] = {
    {"KyrSubdAdjacentLink", "TEMP", 50},
    {"KyrSubdBar", "TEMP", 20},
    {"KyrSubdBoundingBoxS", "TOPO", 300},
    {"KyrSubdBoundingBoxUV", "TOPO", 300},
    {"KyrSubdBoundingBoxXYZ", "TOPO", 100},
    {"KyrSubdBoundingVertex", "TOPO", 500},
    {"KyrSubdComponentShell", "TEMP", 50},
    {"KyrSubdCompositeShell", "TEMP", 50},
    {"KyrSubdCompositeVolume", "TEMP", 50},
    {"KyrSubdConfusedEdge", "TOPO", 50},
    {"KyrSubdConfusedFace", "TOPO", 100},
    {"KyrSubdConfusedLoop", "TEMP", 30},
    {"KyrSubdConfusionLimitEdge", "TOPO", 100},
    {"KyrSubdConfusionLimitVertex", "TOPO", 150},
    {"KyrSubdEdgeCurve", "TOPO", 300},
    {"KyrSubdFaceSurface", "TOPO", 100},
    {"KyrSubdIntersectionEdge", "TOPO", 100},
    {"KyrSubdIntersectionSkin", "TEMP", 50},
    {"KyrSubdIntersectionVertex", "TOPO", 150},
    {"KyrSubdMultiVolume", "TOPO", 10},
    {"KyrSubdOccurence", "TOPO", 500},
    {"KyrSubdPointSolutionData", "TEMP", 10},
    {"KyrSubdSkin", "TOPO", 10},
    {"KyrSubdTwinEdgeData", "TEMP", 100},
    {"KyrSubdTwinVertexData", "TEMP", 300},
    {"KyrSubdVertexInFace", "TOPO", 100},
    {"KyrSubdVirtualEdge", "TEMP", 50},
    {"KyrSubdVolume", "TOPO", 50},
};

// Takes the short family text of a row, not a class name. Anything other than TEMP is treated as
// TOPO, so a misspelt TEMP would be compared with the wrong family.
const char* FamilyOf(const char* name) {
  return std::string(name) == "TEMP" ? kyrorxPoolTEMP : kyrorxPoolTOPO;
}
}  // namespace

TEST(KyrSubdPoolTable, Rows_GiveEachPooledClassItsFamilyAndBlock) {
  // kExpected holds 28 distinct names, so this size together with finding each of them leaves no
  // room for an unlisted class. A new pooled class needs both a row above and a new count here.
  ASSERT_EQ(kKyrSubdPoolTableSize, 28);
  for (const PoolRow& row : kExpected) {
    const KyrSubdPoolEntry* entry = KyrSubdFindPoolEntry(row.name);
    // Stops the test on a missing row, because the next lines read through the entry.
    ASSERT_NE(entry, nullptr) << row.name;
    EXPECT_STREQ(KyrSubdPoolFamilyName(entry->family), FamilyOf(row.family)) << row.name;
    EXPECT_EQ(entry->objectsPerBlock, row.perBlock) << row.name;
  }
}

// A null entry is a normal answer here: such a class has no pool of its own, and its objects count
// in the pool of a base.
TEST(KyrSubdPoolTable, ClassesWithoutRow_InheritTheirBasesPool) {
  for (const char* name : {"KyrSubdVertex", "KyrSubdEdge", "KyrSubdUpperDimContainer",
                           "KyrSubdBoundingEdge", "KyrSubdFace", "KyrSubdBoundingFace"})
    EXPECT_EQ(KyrSubdFindPoolEntry(name), nullptr) << name;
}

TEST(KyrSubdPoolAllocation, Occurrences_ComeFromTheirClassPool) {
  const long occurrences = KyrOrxPoolStats::Live("KyrSubdOccurence");
  const long vertices = KyrOrxPoolStats::Live("KyrSubdIntersectionVertex");

  auto* container = new BareOf<KyrSubdUpperDimContainer>;
  // KyrSubdUpperDimContainer has no row, so its object is counted as a KyrSubdOccurence, in blocks
  // of 500.
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdOccurence"), occurrences + 1);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubdOccurence"), 500);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrSubdOccurence"), kyrorxPoolTOPO);

  auto* vertex = new BareOf<KyrSubdIntersectionVertex>;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"), vertices + 1);
  // The vertex has a pool of its own, so the occurrence count stays at one more than the start,
  // the container alone.
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdOccurence"), occurrences + 1);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubdIntersectionVertex"), 150);

  // Each object must go back to the pool it came from; a mix-up would leave one count too high and
  // the other too low.
  delete vertex;
  delete container;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"), vertices);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdOccurence"), occurrences);
}

TEST(KyrSubdPoolAllocation, ExhaustedPool_GivesNullAndConstructsNothing) {
  const long occurrences = KyrOrxPoolStats::Live("KyrSubdOccurence");
  // Fails just the next allocation. The new expression then gives null and skips the constructor,
  // which would otherwise run on a null address.
  KyrOrxPoolStats::FailNextAllocations(1);
  auto* none = new KyrSubdTest::Occurrence;
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdOccurence"), occurrences);
}
