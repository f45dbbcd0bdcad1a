// The clean-up of a confusion that the intersection of an intersection edge found from an end
// vertex of the reference edge: which confused edge goes, the result or its own, and which
// report links and corner limits are cleaned with it, by mode.

#include <gtest/gtest.h>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdIECleanResultsModesTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
};

}  // namespace

// The result runs from the reference edge's start vertex (on the other occurrence, through its
// start's companion) to a vertex of the intersection edge whose companion lies elsewhere, so it
// leaves the results. Mode -1 destroys the result: its start vertex loses the result's corner
// limit, its end pair its report link. Mode 1 keeps the result and destroys its own confused
// edge (the one between the companions) instead: the end's companion loses that edge's limit,
// the start pair its report link. Any other mode is refused.
TEST_F(KyrSubdIECleanResultsModesTest, FromAnEndVertex_ModeChoosesTheConfusedEdgeThatGoes) {
  KyrVqVertex* m1 = edge_->GetStart()->GetVqVertex();
  struct Row {
    const char* name;
    int mode;
    bool refused;
    bool resultStays;  // the result itself stays alive (its own confused edge went)
  };
  const Row rows[] = {{"mode -1", -1, false, false},
                      {"mode 1", 1, false, true},
                      {"another mode", 0, true, true}};
  auto* intersection = new KyrSubdIntersectionEdge();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* s = Vertex(edge_, 7, 0.0, m1);
    KyrSubdIntersectionVertex* t = Vertex(intersection, 7, 0.6);
    KyrSubdIntersectionVertex* s2 = Vertex(edge_, 7, 0.0);
    KyrSubdIntersectionVertex* t2 = Vertex(intersection, 7, 0.6);
    s->MergeReportRings(s2);
    t->MergeReportRings(t2);
    auto* result = new KyrSubdConfusedEdge();
    result->SetOriVsClass(KyrSubdBooleanTrue);
    result->CreateLimitVertices(pline_, s, t, KyrSubdBooleanTrue);
    auto* own = new KyrSubdConfusedEdge();
    own->SetOriVsClass(KyrSubdBooleanTrue);
    own->CreateLimitVertices(pline_, s2, t2, KyrSubdBooleanTrue);
    result->LinkConfusedEdge(own, KyrSubdBooleanTrue);
    ASSERT_EQ(s->CountConfusionLimits(), 1);
    ASSERT_EQ(t2->CountConfusionLimits(), 1);

    KyrSubdArrayOccurenceP results;
    results.Add(result);
    KyrSubdGarbageCollector garbage;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    unsigned code = 0;
    bool resultLive = false, ownLive = false, linked = false;
    InSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_GarbageCollector = &garbage;
      code = SubdCodeOf([&] {
        answer = intersection->CleanIntersectionResults(edge_, edge_, row.mode, results);
      });
      resultLive = KyrSubdOccurence::IsLive(result);
      ownLive = KyrSubdOccurence::IsLive(own);
      linked = resultLive && result->GetConfusedEdge() == own;
      // What the clean-up left is read before the collector deletes what it took.
      if (!row.refused) {
        EXPECT_EQ(s->GetReport() == s2, !row.resultStays) << "the start pair's report link";
        EXPECT_EQ(t->GetReport() == t2, row.resultStays) << "the end pair's report link";
        EXPECT_EQ(s->CountConfusionLimits(), row.resultStays ? 1 : 0);
        EXPECT_EQ(t2->CountConfusionLimits(), row.resultStays ? 0 : 1);
      }
      parameters->_GarbageCollector = nullptr;
    });
    // The confused edges the clean-up left go with the row, each taking its limits along; the
    // first goes before its partner, which then no longer names it.
    for (KyrSubdConfusedEdge* left : {own, result})
      if (KyrSubdOccurence::IsLive(left)) left->IsolateAndDelete();
    if (row.refused) {
      EXPECT_EQ(code, kAbort);
      continue;
    }
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(answer, KyrSubdBooleanTrue);
    EXPECT_EQ(results.GetCount(), 0);
    EXPECT_EQ(resultLive, row.resultStays);
    EXPECT_EQ(ownLive, !row.resultStays);
    EXPECT_FALSE(linked) << "the result no longer lies on its own confused edge";
  }
  // The intersection edge goes without the vertices made on it, which the fixture releases.
  while (intersection->GetLowerDimContentsCount() > 0)
    intersection->UnlinkLowerDimContent(intersection->GetLowerDimContents()->Data()[0], 0);
  intersection->IsolateAndDelete();
}
