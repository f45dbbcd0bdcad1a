// The simplification of the intersection skins of the pieces of a compatible operation: the
// multi-volumes simplify their skins only in the compatible operation; every piece propagates
// its manifolds whatever the operation.

#include <gtest/gtest.h>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"

namespace {

// A multi-volume that counts its manifold propagations. Its one shell slot is empty, so that
// the simplification of its skins, which walks its shells, stops on it with the internal error.
class CountingMultiVolume : public KyrSubdMultiVolume {
 public:
  CountingMultiVolume() { GetShells().Add(nullptr); }
  ~CountingMultiVolume() override { GetShells().Reset(); }
  void PropagateManifolds(KyrVqDomain*, KyrSubdArrayOccurenceP*) override { ++propagations; }
  int propagations = 0;
};

TEST(KyrSubdSimplifyIntersectionSkins, OnlyTheCompatibleOperationSimplifiesTheSkins) {
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    bool simplifies;
  };
  const Row rows[] = {{"union", KyrSubdOperationUnion, false},
                      {"projection", KyrSubdOperationProjection, false},
                      {"compatible", KyrSubdOperationCompatible, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CountingMultiVolume first, second, third;
    KyrSubdArrayOccurenceP a, b, c;
    a.Add(&first);
    b.Add(&second);
    c.Add(&third);
    unsigned code = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = row.operation;
      code = KyrTestModel::SubdCodeOf(
          [&] { KyrSubdBooleanOperators::SimplifyIntersectionSkins(a, b, c); });
    });
    if (row.simplifies) {
      EXPECT_NE(code, 0u) << "the empty shell slot was walked";
      EXPECT_EQ(third.propagations + first.propagations + second.propagations, 0);
    } else {
      EXPECT_EQ(code, 0u);
      EXPECT_EQ(first.propagations, 1);
      EXPECT_EQ(second.propagations, 1);
      EXPECT_EQ(third.propagations, 1);
    }
  }
}

}  // namespace
