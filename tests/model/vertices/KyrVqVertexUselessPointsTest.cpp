// The useless points of a vertex's macro point: which points count as useless for each event,
// and how the vertex drops them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxCheckBehavior.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTrace.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVq_FREEZE.h"

namespace {

constexpr int kOnRequest = static_cast<int>(0x80000000u);

// A lone vertex whose macro point holds two cartesian points: A (the best) and B.
class KyrVqVertexUselessPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    vertex_ = brep_.Vertex(KyrMathPoint(1, 2, 3));
    macro_ = static_cast<KyrMacroPoint*>(vertex_->GetPoint());
    a_ = factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
    b_ = factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
    macro_->AddPoint(a_);
    macro_->AddPoint(b_);
    tagA_ = a_->GetTag();
    tagB_ = b_->GetTag();
  }
  void TearDown() override { KyrVqVertex::UselessPOECTrace().SetActive(0); }

  // The tags of the macro point's points, in order.
  std::vector<int> Tags() const {
    std::vector<int> tags;
    for (KyrPoint* point : macro_->GetPoints()) tags.push_back(point->GetTag());
    return tags;
  }
  bool InFactory(int tag) const { return factory_.FindObjectFromTag(tag) != nullptr; }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqVertex* vertex_ = nullptr;
  KyrMacroPoint* macro_ = nullptr;
  KyrCartesianPoint* a_ = nullptr;
  KyrCartesianPoint* b_ = nullptr;
  int tagA_ = 0, tagB_ = 0;
};

struct EventRow {
  const char* name;
  int event;
  std::vector<char> useless;  // 'A', 'B'
  bool bestFound;
};

void PrintTo(const EventRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexUselessEvents : public KyrVqVertexUselessPointsTest,
                                 public ::testing::WithParamInterface<EventRow> {};

// The best point stays for the freeze and the events 256 and 512, not for the others.
TEST_P(KyrVqVertexUselessEvents, FindUselessPoints_BestPointKeptByItsEvents) {
  const EventRow& row = GetParam();
  KyrListPtrKyrPoint useless;
  int count = -1;
  unsigned char bestFound = 9;
  KyrVqVertex::FindUselessPoints(macro_, row.event, useless, count, bestFound);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(useless.Size(), static_cast<int>(row.useless.size()));
  for (int i = 1; i <= useless.Size(); ++i)
    EXPECT_EQ(useless[i], row.useless[i - 1] == 'A' ? static_cast<KyrPoint*>(a_) : b_);
  EXPECT_EQ(bestFound, row.bestFound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Events, KyrVqVertexUselessEvents,
                         ::testing::Values(EventRow{"Freeze", 2, {'B'}, false},
                                           EventRow{"Event256", 256, {'B'}, false},
                                           EventRow{"Event512", 512, {'B'}, false},
                                           EventRow{"Event8192", 8192, {'A', 'B'}, true},
                                           EventRow{"OnRequest", kOnRequest, {'A', 'B'}, true}),
                         [](const ::testing::TestParamInfo<EventRow>& info) {
                           return std::string(info.param.name);
                         });

// A point used elsewhere or carrying the keep flag of the event stays.
TEST_F(KyrVqVertexUselessPointsTest, FindUselessPoints_UsedOrFlaggedPointsStay) {
  b_->AddRef();
  KyrListPtrKyrPoint useless;
  int count = 0;
  unsigned char bestFound = 0;
  KyrVqVertex::FindUselessPoints(macro_, 2, useless, count, bestFound);
  EXPECT_EQ(useless.Size(), 0) << "B has another holder";
  b_->Release();
  b_->SetStateBits(0x200000u);
  KyrVqVertex::FindUselessPoints(macro_, 2, useless, count, bestFound);
  EXPECT_EQ(useless.Size(), 0) << "B carries the keep flag";
  KyrVqVertex::FindUselessPoints(macro_, 256, useless, count, bestFound);
  ASSERT_EQ(useless.Size(), 1) << "the keep flags of the event 256 are other ones";
  EXPECT_EQ(useless[1], b_);
}

// The freeze drops B (and takes it out of the factory); the request drops both and puts a new
// cartesian point at the same place so that the macro point keeps one.
TEST_F(KyrVqVertexUselessPointsTest, Unlink_DropsUselessPointsAndKeepsOne) {
  vertex_->UnlinkUselessGeometry(nullptr, 1, 2);
  EXPECT_EQ(Tags(), std::vector<int>{tagA_});
  EXPECT_FALSE(InFactory(tagB_));

  b_ = factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  macro_->AddPoint(b_);
  tagB_ = b_->GetTag();
  vertex_->UnlinkUselessGeometry(nullptr, 0, kOnRequest);
  ASSERT_EQ(macro_->GetNumberOfPoints(), 1);
  KyrPoint* kept = macro_->GetPoint(1);
  EXPECT_NE(kept->GetTag(), tagA_);
  EXPECT_NE(kept->GetTag(), tagB_);
  EXPECT_EQ(kept->GetMathPoint().GetX(), 1.0);
  EXPECT_EQ(kept->GetMathPoint().GetZ(), 3.0);
  EXPECT_TRUE(InFactory(tagB_)) << "without the remove flag the points stay in the factory";

  // A single cartesian point that is all there is stays.
  vertex_->UnlinkUselessGeometry(nullptr, 1, kOnRequest);
  EXPECT_EQ(macro_->GetNumberOfPoints(), 1);
  EXPECT_EQ(macro_->GetPoint(1), kept);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A given point goes unless something else holds it.
TEST_F(KyrVqVertexUselessPointsTest, Unlink_GivenPointUnlessHeld) {
  b_->AddRef();
  vertex_->UnlinkUselessGeometry(b_, 1, 2);
  EXPECT_EQ(Tags(), (std::vector<int>{tagA_, tagB_}));
  b_->Release();
  vertex_->UnlinkUselessGeometry(b_, 1, 2);
  EXPECT_EQ(Tags(), std::vector<int>{tagA_});
  EXPECT_FALSE(InFactory(tagB_));
}

// The trace switch stops the removal but for the request and the event 8192; a frozen vertex
// refuses it but for the freeze and the events 512 and 8192.
TEST_F(KyrVqVertexUselessPointsTest, Unlink_TraceSwitchAndFrozenVertex) {
  KyrVqVertex::UselessPOECTrace().SetActive(1);
  vertex_->UnlinkUselessGeometry(nullptr, 1, 2);
  EXPECT_EQ(Tags(), (std::vector<int>{tagA_, tagB_}));
  vertex_->UnlinkUselessGeometry(b_, 1, kOnRequest);
  EXPECT_EQ(Tags(), std::vector<int>{tagA_});
  KyrVqVertex::UselessPOECTrace().SetActive(0);

  b_ = factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  macro_->AddPoint(b_);
  tagB_ = b_->GetTag();
  vertex_->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_THROW(vertex_->UnlinkUselessGeometry(nullptr, 1, 256), KyrOrxFrozenObjectError);
  EXPECT_EQ(Tags(), (std::vector<int>{tagA_, tagB_}));
  vertex_->UnlinkUselessGeometry(nullptr, 1, 2);
  EXPECT_EQ(Tags(), std::vector<int>{tagA_});
  vertex_->ClearStateBits(KyrOrxObject::kFrozen1);
}

// A frozen vertex whose macro point is frozen too: event 512 lifts the macro point's freeze
// guard while its useless points leave and puts the temporary-change bits back as it found them;
// event 8192 skips the vertex's checks but lifts nothing, so the frozen macro point refuses
// (unchanged). The point's hidden flag comes back on a removed point.
struct GuardRow {
  const char* name;
  int event;
  bool macroFrozen;
  uint32_t temporaryBefore;  // temporary-change bits of the macro point before the call
  bool refused;              // a freeze error
  std::vector<char> kept;    // 'A', 'B'; empty: a new point stands for them
};
void PrintTo(const GuardRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexUselessGuard : public KyrVqVertexUselessPointsTest,
                                public ::testing::WithParamInterface<GuardRow> {};

TEST_P(KyrVqVertexUselessGuard, Unlink_FreezeGuardLiftedOnlyForItsEvent) {
  const GuardRow& row = GetParam();
  constexpr uint32_t kHidden = 0x100000u;
  b_->SetStateBits(kHidden);
  vertex_->SetStateBits(KyrOrxObject::kFrozen1);
  if (row.macroFrozen) macro_->SetStateBits(KyrOrxObject::kFrozen1);
  macro_->SetStateBits(row.temporaryBefore);
  const uint32_t before = macro_->GetStateWord();
  bool refused = false;
  try {
    vertex_->UnlinkUselessGeometry(nullptr, 0, row.event);
  } catch (const KyrOrxFrozenObjectError&) {
    refused = true;
  }
  EXPECT_EQ(refused, row.refused);
  EXPECT_EQ(macro_->GetStateWord(), before);
  std::vector<int> expected;
  for (char c : row.kept) expected.push_back(c == 'A' ? tagA_ : tagB_);
  if (row.kept.empty()) {
    ASSERT_EQ(macro_->GetNumberOfPoints(), 1);
    EXPECT_NE(macro_->GetPoint(1)->GetTag(), tagA_);
    EXPECT_NE(macro_->GetPoint(1)->GetTag(), tagB_);
  } else {
    EXPECT_EQ(Tags(), expected);
  }
  EXPECT_TRUE(b_->HasStateBits(kHidden));
  b_->ClearStateBits(kHidden);
  macro_->ClearStateBits(KyrOrxObject::kFrozen1 | row.temporaryBefore);
  vertex_->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Events, KyrVqVertexUselessGuard,
    ::testing::Values(
        GuardRow{"NoFreezeCheckOnAFrozenMacroPoint", 512, true, 0, false, {'A'}},
        GuardRow{"NoFreezeCheckOnAModifiableMacroPoint", 512, false, 0, false, {'A'}},
        GuardRow{"NoFreezeCheckInAHalfTemporaryChange", 512, true,
                 KyrOrxObject::kTemporaryChange1, false, {'A'}},
        GuardRow{"NoFreezeCheckInATemporaryChange", 512, true,
                 KyrOrxObject::kTemporaryChange1 | KyrOrxObject::kTemporaryChange2, false, {'A'}},
        GuardRow{"RemovalOnAFrozenMacroPoint", 8192, true, 0, true, {'A', 'B'}},
        GuardRow{"RemovalOnAModifiableMacroPoint", 8192, false, 0, false, {}}),
    [](const ::testing::TestParamInfo<GuardRow>& info) { return info.param.name; });

struct FilterRow {
  const char* name;
  unsigned flags;
  int event;
  bool kept;
};

void PrintTo(const FilterRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexUselessFilter : public KyrVqVertexUselessPointsTest,
                                 public ::testing::WithParamInterface<FilterRow> {};

// A check filter in force keeps the useless points only when its flag word has 0x4000 and
// shares a bit with the event; the filter stops acting once it dies.
TEST_P(KyrVqVertexUselessFilter, Unlink_FilterKeepsUselessGeometryOfItsEvents) {
  const FilterRow& row = GetParam();
  {
    KyrOrxCheckBehavior filter(3, row.flags);
    vertex_->UnlinkUselessGeometry(nullptr, 1, row.event);
    if (row.kept) {
      EXPECT_EQ(Tags(), (std::vector<int>{tagA_, tagB_}));
      EXPECT_TRUE(InFactory(tagB_));
    } else {
      EXPECT_EQ(Tags(), std::vector<int>{tagA_});
      EXPECT_FALSE(InFactory(tagB_));
    }
  }
  EXPECT_EQ(KyrOrxCheckBehavior::GetCurrentFilter(), nullptr);
  if (row.kept) {
    vertex_->UnlinkUselessGeometry(nullptr, 1, row.event);
    EXPECT_EQ(Tags(), std::vector<int>{tagA_});
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Filters, KyrVqVertexUselessFilter,
    ::testing::Values(FilterRow{"KeepBitSharedWithFreeze", 0x4000u | 2u, 2, true},
                      FilterRow{"KeepBitSharedWith256", 0x4000u | 0x100u, 256, true},
                      FilterRow{"KeepBitNotShared", 0x4000u | 0x100u, 2, false},
                      FilterRow{"SharedWithoutKeepBit", 0x2u, 2, false},
                      FilterRow{"PlainBehaviour", 0u, 2, false}),
    [](const ::testing::TestParamInfo<FilterRow>& info) { return std::string(info.param.name); });

// The pairs of points on one edge curve that two vertices hold: the two ends of an edge each
// hold a point on its curve, the start at a lower parameter than the end. Side 1 asks the
// other's parameter not below this one's, -1 not above, 2 anything, any other side nothing;
// one vertex with itself gives equal parameters, which both sides 1 and -1 accept.
TEST(KyrVqVertexPointsOnOneEdgeCurve, PairsAcceptedBySide) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrVqVertex *start = nullptr, *end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  ASSERT_TRUE(start && end);
  KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  struct Row {
    const char* name;
    KyrVqVertex* self;
    KyrVqVertex* other;
    short side;
    int accepted;
  };
  const Row rows[] = {
      {"start to end, side 1", start, end, 1, 1},  {"start to end, side -1", start, end, -1, 0},
      {"end to start, side -1", end, start, -1, 1}, {"end to start, side 1", end, start, 1, 0},
      {"start to end, side 2", start, end, 2, 1},  {"start to end, side 0", start, end, 0, 0},
      {"itself, side 1", start, start, 1, 1},      {"itself, side -1", start, start, -1, 1},
      {"itself, side 0", start, start, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrPointOnEdgeCurve *own = startPoint, *theirs = startPoint;
    KyrCurve* curve = nullptr;
    EXPECT_EQ(row.self->GetPOECsOnSameEdgeCurve(row.other, row.side, &own, &theirs, &curve),
              row.accepted);
    if (row.accepted) {
      EXPECT_EQ(own, row.self == start ? startPoint : endPoint);
      EXPECT_EQ(theirs, row.other == start ? startPoint : endPoint);
      EXPECT_EQ(curve, static_cast<KyrCurve*>(edge->GetCurve()));
    } else {
      EXPECT_EQ(own, nullptr);
      EXPECT_EQ(theirs, nullptr);
      EXPECT_EQ(curve, nullptr);
    }
  }
  const long reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(start->GetPOECsOnSameEdgeCurve(nullptr, 2), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
}

// A vertex whose point is a plain cartesian point has no macro point to clean: asked to drop
// its useless geometry, for any event, it keeps its point in place and in its factory.
TEST(KyrVqVertexPlainPoint, UnlinkUselessGeometry_DoesNothing) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(5, 0, 0));
  KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(5, 0, 0));
  vertex->SetPoint(point, 1);
  const int tag = point->GetTag();
  for (int event : {0, 2, 256, 512, 8192}) {
    SCOPED_TRACE(event);
    vertex->UnlinkUselessGeometry(nullptr, 1, event);
    vertex->UnlinkUselessGeometry(point, 1, event);
    EXPECT_EQ(vertex->GetPoint(), point);
    EXPECT_NE(factory.FindObjectFromTag(tag), nullptr);
  }
}

// A completion reaching the vertex drops the useless points of a point it has not marked yet
// (those of the freeze: B, taken out of the factory), then marks the point; a point already
// marked, or frozen otherwise, keeps its points.
struct CompletionRow {
  const char* name;
  uint32_t pointBits;  // state bits of the macro point before the completion
  bool bDropped;
};
void PrintTo(const CompletionRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexUselessCompletion : public KyrVqVertexUselessPointsTest,
                                     public ::testing::WithParamInterface<CompletionRow> {};

TEST_P(KyrVqVertexUselessCompletion, Completion_DropsTheUselessPointsOfAnUnmarkedPoint) {
  const CompletionRow& row = GetParam();
  if (row.pointBits) macro_->SetStateBits(row.pointBits);
  vertex_->Completed(1, "Vertex::Freeze()", nullptr);
  if (row.bDropped) {
    EXPECT_EQ(Tags(), std::vector<int>{tagA_});
    EXPECT_FALSE(InFactory(tagB_));
  } else {
    EXPECT_EQ(Tags(), (std::vector<int>{tagA_, tagB_}));
    EXPECT_TRUE(InFactory(tagB_));
  }
  EXPECT_EQ(vertex_->GetPoint(), macro_);
  EXPECT_TRUE(macro_->HasStateBits(KyrOrxObject::kFrozen1));
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Points, KyrVqVertexUselessCompletion,
    ::testing::Values(CompletionRow{"Unmarked", 0, true},
                      CompletionRow{"AlreadyMarked", KyrOrxObject::kFrozen1, false},
                      CompletionRow{"FrozenOtherwise", KyrOrxObject::kFrozen2, false}),
    [](const ::testing::TestParamInfo<CompletionRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace
