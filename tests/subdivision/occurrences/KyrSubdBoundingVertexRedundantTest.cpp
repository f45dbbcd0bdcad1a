// Elimination of redundant intersection vertices between a bounding vertex and the next vertex
// around it: what matched nothing loses its side positions, to be computed again.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestOwedMembers.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

struct Positions {
  int bb, ba, ab, aa;
};

Positions Of(const KyrSubdIntersectionVertex* v) {
  return {v->GetBeforeBefore(), v->GetBeforeAfter(), v->GetAfterBefore(), v->GetAfterAfter()};
}

bool AllUnset(const KyrSubdIntersectionVertex* v) {
  const Positions p = Of(v);
  return p.bb == 4 && p.ba == 4 && p.ab == 4 && p.aa == 4;
}

class KyrSubdBoundingVertexRedundantTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    for (auto& [at, iv] : placed_) at->UnlinkIsoDimContent(iv, 0);
    for (KyrSubdIntersectionVertex* iv : made_) {
      iv->SetInterLink(nullptr);
      delete iv;
    }
  }
  // A vertex with positions 1, 2, 3, 1 and state code `state`, placed at `at` when given.
  KyrSubdIntersectionVertex* Make(KyrSubdBoundingVertex* at, KyrSubdBoolean state) {
    auto* iv = new KyrSubdIntersectionVertex;
    iv->SetPositions(1, 2, 3, 1);
    iv->SetOrigin(state);
    made_.push_back(iv);
    if (at) {
      at->LinkIsoDimContent(iv, 0);
      placed_.push_back({at, iv});
    }
    return iv;
  }
  // `iv` gets a twin lying in a container of dimension `dimension`.
  KyrSubdIntersectionVertex* Twin(KyrSubdIntersectionVertex* iv, int dimension) {
    KyrSubdIntersectionVertex* twin = Make(nullptr, KyrSubdBooleanFalse);
    twin->StoreContainerDimension(dimension);
    iv->SetInterLink(twin);
    return twin;
  }

  KyrSubdBoundingVertex v_, w_;
  std::vector<KyrSubdIntersectionVertex*> made_;
  std::vector<std::pair<KyrSubdBoundingVertex*, KyrSubdIntersectionVertex*>> placed_;
};

}  // namespace

// A twinned vertex of state 1 at V that no vertex of W can match gets, with its twin, all four
// positions UNSET; a vertex of another state is left alone.
TEST_F(KyrSubdBoundingVertexRedundantTest, EliminateRedundancy2x2_UnmatchedVertexLosesItsPositions) {
  KyrSubdIntersectionVertex* a = Make(&v_, KyrSubdBooleanTrue);
  KyrSubdIntersectionVertex* ta = Twin(a, 1);
  KyrSubdIntersectionVertex* other = Make(&v_, KyrSubdBooleanFalse);
  Twin(other, 1);
  // W's vertex has no twin: it matches nothing and is not reset either.
  KyrSubdIntersectionVertex* b = Make(&w_, KyrSubdBooleanTrue);
  v_.EliminateRedundancy2x2(&w_);
  EXPECT_TRUE(AllUnset(a));
  EXPECT_TRUE(AllUnset(ta));
  EXPECT_EQ(Of(other).ba, 2);
  EXPECT_EQ(Of(b).ba, 2);
  EXPECT_EQ(v_.GetIsoDimContentsCount(), 2);
  EXPECT_EQ(w_.GetIsoDimContentsCount(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// W's twinned vertices of state 1 are reset when their twin lies on an edge or in a face, not
// when it is placed at a vertex; any other dimension is an internal error.
TEST_F(KyrSubdBoundingVertexRedundantTest, EliminateRedundancy2x2_NextVerticesByTwinDimension) {
  struct Row {
    int dimension;
    bool reset;
  };
  for (const Row row : {Row{0, false}, Row{1, true}, Row{2, true}}) {
    SCOPED_TRACE(row.dimension);
    KyrSubdIntersectionVertex* c = Make(&w_, KyrSubdBooleanTrue);
    KyrSubdIntersectionVertex* tc = Twin(c, row.dimension);
    v_.EliminateRedundancy2x2(&w_);
    EXPECT_EQ(AllUnset(c), row.reset);
    EXPECT_EQ(AllUnset(tc), row.reset);
    w_.UnlinkIsoDimContent(c, 0);
    placed_.pop_back();
  }
  KyrSubdIntersectionVertex* c = Make(&w_, KyrSubdBooleanTrue);
  Twin(c, 3);
  EXPECT_EQ(CodeOf([&] { v_.EliminateRedundancy2x2(&w_); }), kAbort);
  // Without a next vertex nothing is done.
  EXPECT_EQ(CodeOf([&] { v_.EliminateRedundancy2x2(nullptr); }), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}
