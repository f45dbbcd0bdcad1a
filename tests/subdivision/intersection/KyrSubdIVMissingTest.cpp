// Insertion of a missing vertex: a table must be given; the insertion itself waits for the
// table's query of the intervals that a vertex cuts.

#include <gtest/gtest.h>

#include "KyrSubdEdgeCurve.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestOwedMembers.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVMissingTest : public OwedMembersCheck {};

TEST_F(KyrSubdIVMissingTest, InsertMissing_NeedsATableAndOwesTheInsertion) {
  KyrSubdIntersectionVertex v;
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::InsertMissing(&v, nullptr, 1, 1, -1); }),
            kAbort);
  KyrSubdEdgeCurve edge;
  KyrSubdHomogenizationTable table(&edge);
  reachesOwedMembers_ = true;
  EXPECT_EQ(OwedMemberOf([&] { KyrSubdIntersectionVertex::InsertMissing(&v, &table, 1, 1, -1); }),
            "KyrSubdIntersectionVertex::InsertMissing");
}

}  // namespace
