// A corner already resolved is answered as it stands: one holding a limit answers 1 with the
// flag -1, one resolved to null answers 2 with the flag 1; and the clearing of unset markers
// leaves the limits where they are.

#include <gtest/gtest.h>

#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVCornerResolveTest : public OwedMembersCheck {};

}  // namespace

TEST_F(KyrSubdIVCornerResolveTest, AResolvedCornerIsAnsweredAsItStands) {
  struct Row {
    const char* name;
    int a, b;     // the orientation pair of the corner
    int corner;   // its index
    bool limit;   // it holds a limit (else it was resolved to null)
    int answer, flag;
  };
  const Row rows[] = {{"(1, 1) holding a limit", 1, 1, 0, true, 1, -1},
                      {"(1, -1) resolved to null", 1, -1, 1, false, 2, 1},
                      {"(-1, 1) holding a limit", -1, 1, 2, true, 1, -1},
                      {"(-1, -1) resolved to null", -1, -1, 3, false, 2, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex v;  // every corner on the unset marker
    KyrSubdConfusionLimitVertex limit;
    limit.SetOriVsEdge(row.corner < 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    v.ReplaceConfusionLimit(row.corner, row.limit ? &limit : nullptr);
    int flag = -1;
    EXPECT_EQ(v.ResolveCornerLimit(row.a, row.b, flag), row.answer);
    EXPECT_EQ(flag, row.flag);
    EXPECT_EQ(v.GetConfusionLimit(row.corner), row.limit ? &limit : nullptr) << "unchanged";
    // Clearing the unset markers leaves the corner as it is and empties the others.
    v.ClearUnsetConfusionLimits();
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_EQ(v.GetConfusionLimit(corner), corner == row.corner && row.limit ? &limit : nullptr)
          << corner;
    }
    v.ReplaceConfusionLimit(row.corner, nullptr);
  }
}
