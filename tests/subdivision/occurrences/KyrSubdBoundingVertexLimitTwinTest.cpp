// The multi-confusion of a limit edge's vertex reaches the matching end of its limit. The limit
// of a limit edge made by a loop's duplication is an intersection edge whose ends were given no
// twin data: such an end takes twin data for the record, and the intersection vertex told is the
// one that the limit edge's vertex stands for at that corner, unless the end has its own.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

TEST(KyrSubdBoundingVertexLimitTwin, MultiConfusion_ReachesTheLimitsEndAndTheCornersVertex) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  ASSERT_NE(model, nullptr);
  KyrSubdIntersectionEdge limit;
  model->LinkOccurence(&limit);
  KyrSubdConfusionLimitEdge followed;
  limit.LinkConfusionLimit(0, &followed);
  KyrSubdBoundingVertex ends[4];
  KyrSubdEdge* edges[] = {&limit, &followed};
  for (int i = 0; i < 2; ++i) {
    edges[i]->LinkStart(&ends[2 * i]);
    edges[i]->LinkEnd(&ends[2 * i + 1]);
    edges[i]->SetOriVsClass(T);
  }
  KyrSubdBoundingVertex* vertex = followed.GetStart();
  KyrSubdBoundingVertex* end = limit.GetStart();
  KyrSubdIntersectionVertex corner, own;
  vertex->CreateTwinData();
  vertex->GetTwinData()->SetInter(&corner);

  enum class Start { kNoTwinData, kTwinDataWithoutVertex, kTwinDataWithItsVertex };
  struct Row {
    const char* name;
    Start start;
    KyrSubdIntersectionVertex* told;
  };
  const Row rows[] = {
      {"no twin data", Start::kNoTwinData, &corner},
      {"twin data without a vertex", Start::kTwinDataWithoutVertex, &corner},
      {"twin data with its own vertex", Start::kTwinDataWithItsVertex, &own},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.start != Start::kNoTwinData) end->CreateTwinData();
    if (row.start == Start::kTwinDataWithItsVertex) end->GetTwinData()->SetInter(&own);
    for (KyrSubdIntersectionVertex* v : {&corner, &own}) v->SetMultiConfused(F);

    EXPECT_EQ(CodeOf([&] { vertex->PropagateMultiConfused(T); }), 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(end->GetTwinData(), nullptr);
    EXPECT_EQ(end->GetTwinData()->IsMultiConfused(), T);
    EXPECT_EQ(vertex->GetTwinData()->IsMultiConfused(), T);
    EXPECT_EQ(row.told->GetMultiConfused(), T);
    KyrSubdIntersectionVertex* other = row.told == &corner ? &own : &corner;
    EXPECT_EQ(other->GetMultiConfused(), F);
    // The end keeps no link to the corner's vertex, which later merges may replace.
    EXPECT_EQ(end->GetTwinData()->GetInter(),
              row.start == Start::kTwinDataWithItsVertex ? &own : nullptr);

    end->GetTwinData()->SetInter(nullptr);
    end->CleanTwin(T);
    ForgetOwedMembersMet();
  }

  vertex->GetTwinData()->SetInter(nullptr);
  vertex->CleanTwin(T);
  limit.DetachConfusionLimit(0);
  model->RemoveOccurence(&limit, 0);
  for (KyrSubdEdge* edge : edges) {
    edge->LinkStart(nullptr);
    edge->LinkEnd(nullptr);
  }
  for (KyrSubdBoundingVertex& v : ends) v.SetEdge(nullptr);
}

}  // namespace
