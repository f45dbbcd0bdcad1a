// Insertion of a missing vertex: a table must be given (the insertion itself is tested in
// KyrSubdIVMissingInsertionTest.cpp).

#include <gtest/gtest.h>

#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestOwedMembers.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVMissingTest : public OwedMembersCheck {};

TEST_F(KyrSubdIVMissingTest, InsertMissing_NeedsATable) {
  KyrSubdIntersectionVertex v;
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::InsertMissing(&v, nullptr, 1, 1, -1); }),
            kAbort);
}

}  // namespace
