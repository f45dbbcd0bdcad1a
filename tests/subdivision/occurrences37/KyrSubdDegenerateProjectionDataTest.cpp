// The projection datum of a part of a wire edge that projects onto one point: a confused edge
// along the edge, bounded by intersection vertices placed on the edge by their location, with a
// model edge and model vertices of its own, recorded by the target vertex and journalled.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrCrvLimits.h"
#include "KyrMacroPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdProjectionData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqWire.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdDegenerateProjectionDataTest : public ::testing::Test,
                                            public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
    wire_ = brep_.MakeWire();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0,
                        [&](KyrSubdParameters*) { first_ = wire_->GetFirstEdge(); });
    ASSERT_NE(first_, nullptr);
  }
  void TearDown() override {
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The datum made in a session whose container body is the brep's, with `journal`.
  KyrSubdConfusedEdge* Make(KyrSubdIntersectionVertex* target, const KyrMathDirection* direction,
                            KyrCrvLimits* limits, KyrOrxJournalList* journal = nullptr,
                            bool withBody = true) {
    KyrSubdConfusedEdge* datum = nullptr;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = withBody ? brep_.Body() : nullptr;
      parameters->_Journal = journal;
      parameters->_JournalMode = journalMode_;
      try {
        datum = first_->CreateDegenerateProjectionResultData(target, direction, limits);
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        parameters->_Journal = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
      parameters->_Journal = nullptr;
    });
    return datum;
  }
  // The datum goes before its target; its end vertices go with the fixture's vertices.
  void Release(KyrSubdConfusedEdge* datum) {
    KyrSubdIntersectionVertex* ends[2] = {datum->GetExtremityLimit(1),
                                          datum->GetExtremityLimit(-1)};
    datum->IsolateAndDelete();
    for (KyrSubdIntersectionVertex* end : ends) Keep(end);
  }
  // The position on the x axis of a vertex's support point.
  static double X(KyrSubdVertex* v) {
    KyrPoint* point = v->GetSupportPoint();
    EXPECT_NE(point, nullptr);
    return point ? point->GetMathPoint().GetX() : -1.0;
  }

  KyrTestBrep brep_{factory_};
  int journalMode_ = 1;
  KyrVqWire* wire_ = nullptr;
  KyrSubdBoundingEdge* first_ = nullptr;
};

}  // namespace

// Over the whole edge the datum's ends stand on the edge's extremities; over limits, inside it,
// except at a limit at an extremity of the edge, which stands on that extremity by its very
// point, however near the other limit is (a limit inside the edge beside its vertex could be
// placed neither at the vertex nor inside the edge by the homogenisation of its cuttings).
TEST_F(KyrSubdDegenerateProjectionDataTest, Datum_LiesAlongTheEdgeAndIsRecordedByTheTarget) {
  struct Row {
    const char* name;
    bool limited;
    double low, high;  // the limits, and the expected x of the ends (the first edge runs from
                       // x 0 to x 1, its parameter)
    int startKind, endKind;
  };
  const Row rows[] = {{"whole edge", false, 0.0, 1.0, 1, 2},
                      {"limits", true, 0.25, 0.75, 7, 7},
                      {"limits from the start, within the resolution", true, 0.0, 1e-4, 1, 7},
                      {"limits up to the end, within the resolution", true, 1 - 1e-4, 1.0, 7, 2},
                      {"limits over the whole edge", true, 0.0, 1.0, 1, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* target = Linked(0.5);
    const KyrMathDirection direction(0, 0, 1);
    KyrCrvLimits limits(KyrCrvParam(row.low), KyrCrvParam(row.high));
    KyrOrxJournalList journal;
    const int before = first_->GetIsoDimContentsCount();
    KyrSubdConfusedEdge* datum =
        Make(target, &direction, row.limited ? &limits : nullptr, &journal);
    ASSERT_NE(datum, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());

    // Along the edge, with its orientation against the class.
    EXPECT_EQ(datum->GetContainer(), first_);
    EXPECT_EQ(first_->GetIsoDimContentsCount(), before + 1);
    EXPECT_EQ(datum->GetOriVsClass(), first_->GetOriVsClass());
    ASSERT_NE(datum->GetProjectionDirection(), nullptr);
    EXPECT_NE(datum->GetProjectionDirection(), &direction) << "a copy";
    EXPECT_DOUBLE_EQ(datum->GetProjectionDirection()->GetZ(), 1.0);

    // The target records it, without p-curve.
    EXPECT_EQ(datum->GetProjectionResult(), target);
    KyrSubdArrayProjectionDataP* sources = target->GetProjectionSources();
    ASSERT_NE(sources, nullptr);
    ASSERT_EQ(sources->GetCount(), 1);
    EXPECT_EQ((*sources)[0]->GetConfusedEdge(), datum);
    EXPECT_EQ((*sources)[0]->GetSource(), nullptr);

    // A model edge of its own on the edge's edge curve.
    auto* model = datum->GetClass() ? datum->GetClass()->CastToEdge() : nullptr;
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model, first_->GetClass());
    short orientation = 0;
    EXPECT_EQ(model->GetGeometry(),
              static_cast<KyrGeometry*>(first_->RetrieveEdgeCurve(&orientation)));

    // Its ends: intersection vertices at the limits, placed on the edge by their location, each
    // on a model vertex of its own whose macro point holds the end's point.
    KyrSubdIntersectionVertex* ends[2] = {datum->GetExtremityLimit(1),
                                          datum->GetExtremityLimit(-1)};
    const double xs[2] = {row.low, row.high};
    const int kinds[2] = {row.startKind, row.endKind};
    // An end on an extremity is there by the extremity's own point.
    auto containerOf = [&](int kind) -> KyrSubdOccurence* {
      if (kind == 1) return first_->GetStart();
      if (kind == 2) return first_->GetEnd();
      return first_;
    };
    auto pointOf = [&](int kind) -> KyrPoint* {
      return kind == 1   ? first_->GetStart()->RetrievePOEC()
             : kind == 2 ? first_->GetEnd()->RetrievePOEC()
                         : nullptr;
    };
    KyrSubdOccurence* containers[2] = {containerOf(row.startKind), containerOf(row.endKind)};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i == 0 ? "start" : "end");
      ASSERT_NE(ends[i], nullptr);
      EXPECT_NEAR(X(ends[i]), xs[i], 1e-12);
      EXPECT_EQ(ends[i]->GetCuttingKind(), kinds[i]);
      EXPECT_EQ(ends[i]->GetContainer(), containers[i]);
      if (KyrPoint* own = pointOf(kinds[i])) {
        EXPECT_EQ(ends[i]->GetSupportPoint(), own);
      } else {
        EXPECT_NE(ends[i]->GetSupportPoint(), first_->GetStart()->RetrievePOEC());
        EXPECT_NE(ends[i]->GetSupportPoint(), first_->GetEnd()->RetrievePOEC());
      }
      EXPECT_EQ(ends[i]->GetBeforeBefore(), 4);
      EXPECT_EQ(ends[i]->GetAfterAfter(), 4);
      KyrVqVertex* cell = ends[i]->GetVqVertex();
      ASSERT_NE(cell, nullptr);
      auto* macro = dynamic_cast<KyrMacroPoint*>(cell->GetPoint());
      ASSERT_NE(macro, nullptr);
      ASSERT_EQ(macro->GetNumberOfPoints(), 1);
      EXPECT_EQ(macro->GetPoint(1), ends[i]->GetSupportPoint());
    }
    EXPECT_NE(ends[0]->GetVqVertex(), ends[1]->GetVqVertex());

    // The journal: the new model edge comes from the edge's.
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Creation);
    ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
    EXPECT_EQ(items[0]->GetFirstObjs()[1], first_->GetClass()->GetInterface());
    ASSERT_EQ(items[0]->GetLastObjs().Size(), 1);
    EXPECT_EQ(items[0]->GetLastObjs()[1], model->GetInterface());
    Release(datum);
  }
}

TEST_F(KyrSubdDegenerateProjectionDataTest, MissingTargetOrBody_IsRefusedBeforeAnythingIsMade) {
  const int before = first_->GetIsoDimContentsCount();
  EXPECT_EQ(SubdCodeOf([&] { Make(nullptr, nullptr, nullptr); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { Make(Linked(0.5), nullptr, nullptr, nullptr, false); }), kAbort);
  EXPECT_EQ(first_->GetIsoDimContentsCount(), before);
  // Without direction, and with a journal that takes no item, the datum is made all the same.
  KyrOrxJournalList journal;
  journalMode_ = 0;
  KyrSubdConfusedEdge* datum = Make(Linked(0.5), nullptr, nullptr, &journal);
  ASSERT_NE(datum, nullptr);
  EXPECT_EQ(datum->GetProjectionDirection(), nullptr);
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  EXPECT_TRUE(items.empty());
  Release(datum);
}

// The one-sided homogenisation of the edge that carries a datum makes the edge's table; when a
// later step fails (here the absorption of the cuttings, given a working array that is not
// empty; the probe of the cuttings failed so on the lid's road), the table goes with the failure
// and the caller's table is null again, so that no caller is left holding a table to free.
TEST_F(KyrSubdDegenerateProjectionDataTest, FailedOneSidedHomogenisation_LetsTheTableGo) {
  KyrCrvLimits limits(KyrCrvParam(0.25), KyrCrvParam(0.75));
  KyrSubdConfusedEdge* datum = Make(Linked(0.5), nullptr, &limits);
  ASSERT_NE(datum, nullptr);
  KyrSubdHomogenizationTable* table = nullptr;
  unsigned code = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration_);
    KyrSubdArrayIntersectionVertexP vertices(5);
    KyrSubdArrayIntersectionVertexP work(5);
    work.Add(nullptr);
    KyrSubdArrayOccurenceP occurrences;
    code = SubdCodeOf(
        [&] { first_->HomogenizeConfusionOnOneSide(&occurrences, &table, &vertices, &work); });
  });
  EXPECT_EQ(code, kAbort);
  EXPECT_EQ(table, nullptr);
  delete table;
  Release(datum);
}
