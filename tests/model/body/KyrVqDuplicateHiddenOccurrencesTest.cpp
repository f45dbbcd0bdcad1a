// What the duplication of a vertex or an edge does with what the cell carries besides its
// geometry: the lying-on occurrences of an edge that stays go to the manager's linked
// occurrences; those of a copied edge go to the manager, none to the copy; a hidden-occurrence
// flag with nothing behind it is dropped; the copy of an edge keeps its sharpness records; a
// vertex whose points are still being read is copied without point.

#include <gtest/gtest.h>

#include <vector>

#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSurParam.h"
#include "KyrTestLyingOnEdge.h"
#include "KyrVqSharpnessData.h"
#include "model/body/KyrVqDuplicateCellsFixture.h"

namespace {

using Manager = KyrVqduplicateManager;

class KyrVqDuplicateHiddenOccurrencesTest : public KyrVqDuplicateCellsTest {
 protected:
  void TearDown() override {
    for (KyrTestLyingOnEdge* occurrence : lying_) {
      if (KyrVqCell* cell = occurrence->GetClass()) cell->RemoveUpwardLink(occurrence);
      delete occurrence->copy;
      delete occurrence;
    }
    KyrVqDuplicateCellsTest::TearDown();
  }
  // A lying-on occurrence of `edge` (hidden and modifiable), removed at the end of the test.
  KyrTestLyingOnEdge* LyingOn(KyrVqEdge* edge) {
    auto* occurrence = new KyrTestLyingOnEdge(edge);
    lying_.push_back(occurrence);
    edge->LinkOccurence(occurrence);
    return occurrence;
  }
  static int Count(const KyrSubdArrayOccurenceP* list) { return list ? list->GetCount() : 0; }

  std::vector<KyrTestLyingOnEdge*> lying_;
};

// An edge that is not copied hands its lying-on occurrences to the manager as linked ones, unless
// it is frozen; it answers itself either way.
TEST_F(KyrVqDuplicateHiddenOccurrencesTest, UntouchedEdge_LyingOnOccurrencesLinkedUnlessFrozen) {
  Activate();
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "not frozen");
    KyrVqEdge* edge = NewEdge();
    LyingOn(edge);
    ASSERT_TRUE(edge->HasHiddenOccurrenceFlag());
    Mark(edge, false, frozen);
    Manager manager(target_, nullptr, Manager::kModelKind, edge, Manager::kDuplicateLyingOn, 0);
    ASSERT_EQ(manager.IsInactive(), 0);
    EXPECT_EQ(edge->duplicate(target_, nullptr, &manager), edge);
    EXPECT_EQ(Count(manager.GetLinkedOccurrences()), frozen ? 0 : 1);
    EXPECT_EQ(Count(manager.GetOccurrencesToDuplicate()), 0);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A copied edge whose hidden occurrences all belong to lying-on data links none of them to its
// copy: both go to the manager's occurrences to duplicate and stay on the source.
TEST_F(KyrVqDuplicateHiddenOccurrencesTest, CopiedEdge_LyingOnOccurrencesAllToTheManager) {
  Activate();
  KyrVqEdge* edge = NewEdge();
  KyrTestLyingOnEdge* first = LyingOn(edge);
  KyrTestLyingOnEdge* second = LyingOn(edge);
  Mark(edge, true, true);
  Manager manager(target_, nullptr, Manager::kModelKind, edge, Manager::kDuplicateLyingOn, 0);
  KyrVqEdge* copy = edge->duplicate(target_, nullptr, &manager)->CastToEdge();
  ASSERT_NE(copy, edge);
  EXPECT_EQ(copy->GetSubdEdgesCount(), 0);
  EXPECT_EQ(first->GetClass(), edge);
  EXPECT_EQ(second->GetClass(), edge);
  EXPECT_EQ(Count(manager.GetOccurrencesToDuplicate()), 2);
  EXPECT_TRUE(edge->HasHiddenOccurrenceFlag());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The flag says there are hidden occurrences, the list holds none: the copy drops the flag.
TEST_F(KyrVqDuplicateHiddenOccurrencesTest, CopiedEdge_FlagWithoutHiddenOccurrenceIsCleared) {
  KyrVqEdge* edge = NewEdge();
  KyrTestLyingOnEdge* gone = LyingOn(edge);
  edge->RemoveUpwardLink(gone);
  ASSERT_TRUE(edge->HasHiddenOccurrenceFlag());
  Mark(edge, true, true);
  Manager manager(target_, nullptr, Manager::kModelKind, edge, 2, 0);
  ASSERT_NE(edge->duplicate(target_, nullptr, &manager), edge);
  EXPECT_FALSE(edge->HasHiddenOccurrenceFlag());
}

// The copy of a touched frozen edge carries the source's sharpness records: the same p-curves,
// sides code, continuity, convexity and angle.
TEST_F(KyrVqDuplicateHiddenOccurrencesTest, CopiedEdge_KeepsItsSharpnessRecords) {
  KyrPlane* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrPLine* a = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(10, 0));
  KyrPLine* b = factory_.CreatePLine(plane, KyrSurParam(10, 0), KyrSurParam(0, 0));
  KyrVqEdge* edge = NewEdge();
  edge->CreateAndStoreSharpnessData(a, b, 1, 1, -1, 0.25);
  edge->CreateAndStoreSharpnessData(a, a, 2, 2, 0, 0.5);
  Mark(edge, true, true);
  Manager manager(target_, nullptr, Manager::kModelKind, edge, 2, 0);
  KyrVqEdge* copy = edge->duplicate(target_, nullptr, &manager)->CastToEdge();
  ASSERT_NE(copy, edge);
  std::vector<const KyrOrxSharpnessData*> source, copied;
  for (const KyrOrxSharpnessData* s = edge->HasSharpnessData(); s; s = s->nextOfMain)
    source.push_back(s);
  for (const KyrOrxSharpnessData* s = copy->HasSharpnessData(); s; s = s->nextOfMain)
    copied.push_back(s);
  ASSERT_EQ(source.size(), 2u);
  ASSERT_EQ(copied.size(), source.size());
  for (const KyrOrxSharpnessData* s : source) {
    const auto* record = static_cast<const KyrOrxSharpnessDataEdge*>(s);
    const KyrOrxSharpnessDataEdge* match = nullptr;
    for (const KyrOrxSharpnessData* c : copied) {
      const auto* candidate = static_cast<const KyrOrxSharpnessDataEdge*>(c);
      if (c->bounded1 == s->bounded1 && c->Second() == s->Second() &&
          candidate->sides == record->sides)
        match = candidate;
    }
    ASSERT_NE(match, nullptr) << "sides " << record->sides;
    EXPECT_EQ(match->mainObject, copy);
    EXPECT_EQ(match->continuity, s->continuity);
    EXPECT_DOUBLE_EQ(match->angle, s->angle);
    EXPECT_EQ(match->convexity, record->convexity);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A vertex copied while its points are still being read has no point; one whose macro point has
// come shares it.
TEST_F(KyrVqDuplicateHiddenOccurrencesTest, CopiedVertex_PendingPointsGiveNoPoint) {
  for (bool pending : {true, false}) {
    SCOPED_TRACE(pending ? "points pending" : "macro point");
    KyrVqVertex* vertex =
        pending ? KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex()
                : NewVertex();
    if (pending) {
      vertex->UnstreamAppendPOEC(PointAt(0.5), nullptr);
      ASSERT_TRUE(vertex->HasPendingPoints());
    }
    Mark(vertex, true, true);
    Manager manager(target_, nullptr, Manager::kModelKind, vertex, 2, 0);
    KyrVqVertex* copy = vertex->duplicate(target_, nullptr, &manager)->CastToVertex();
    ASSERT_NE(copy, vertex);
    EXPECT_EQ(copy->GetPoint() == nullptr, pending);
    EXPECT_FALSE(copy->HasPendingPoints());
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
