// The scar walk of the position report along a confusion border: how a scar grows, closes and
// is checked once it has ended.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

class Face : public KyrSubdFaceSurface {
 public:
  ~Face() override { PreDeleteClean(); }
};

// An edge curve facing `adjacent` across `across`, on `face`.
class Placed : public KyrSubdEdgeCurve {
 public:
  KyrSubdBoundingFace* RetrieveFace() override { return face; }
  KyrSubdEdge* GetAdjacentEdge(KyrVqTopology* topology, int) override {
    return topology == across ? adjacent : nullptr;
  }
  KyrSubdBoundingFace* face = nullptr;
  KyrVqTopology* across = nullptr;
  KyrSubdEdge* adjacent = nullptr;
};

void Chain(KyrVqLoop* loop, std::initializer_list<KyrSubdBoundingEdge*> edges) {
  std::vector<KyrSubdBoundingEdge*> list(edges);
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i]->SetEdgeDomain(loop);
    list[i]->SetNextInEdgeDomain(list[(i + 1) % list.size()]);
    list[(i + 1) % list.size()]->SetPreviousInEdgeDomain(list[i]);
  }
}

// The caller's variables of the walk.
struct State {
  KyrSubdBoolean ended = T;
  KyrSubdBoolean closed = F;
  int closeIndex = -1;
  int count = 0;
  int firstIndex = -1;
  KyrSubdBoundingEdge* previous = nullptr;
  KyrSubdFace* face = nullptr;
  KyrSubdBoundingEdge* next = nullptr;
  KyrSubdBoundingEdge* first = nullptr;
};

// Two faces beyond the shell: a1 and a2 follow each other on f1 (between p1 and q1), b lies on
// f2 (between p2 and q2). The supports y1, y2, y3 face a1, a2, b; y0 faces nothing. The limit
// edges that start the scars follow each other in a loop of their own.
class KyrSubdBoundingEdgeScarReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    shell_ = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
    loops_[0] = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    loops_[1] = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    loops_[2] = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    for (Face* f : {&f1_, &f2_}) f->SetLeftShell(shell_);
    for (Placed* e : {&p1_, &a1_, &a2_, &q1_}) e->face = &f1_;
    for (Placed* e : {&p2_, &b_, &q2_}) e->face = &f2_;
    for (Placed* e : {&p1_, &a1_, &a2_, &q1_, &p2_, &b_, &q2_, &y0_, &y1_, &y2_, &y3_})
      e->across = shell_;
    Chain(loops_[0], {&p1_, &a1_, &a2_, &q1_});
    Chain(loops_[1], {&p2_, &b_, &q2_});
    Chain(loops_[2], {&starts_[0], &starts_[1], &starts_[2]});
    y1_.adjacent = &a1_;
    y2_.adjacent = &a2_;
    y3_.adjacent = &b_;
    positioned_.SetPositions(1, 1, -1, -1);
    boundary_.SetPositions(3, 3, 3, 3);
  }
  void TearDown() override {
    for (Placed* e : {&p1_, &a1_, &a2_, &q1_, &p2_, &b_, &q2_}) e->SetEdgeDomain(nullptr);
    for (KyrSubdConfusionLimitEdge& e : starts_) e.SetEdgeDomain(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  void Grow(State& s, Placed& support, KyrSubdIntersectionEdge& inter, KyrSubdBoundingEdge* start) {
    support.ConstructScarForPositionReport(shell_, &inter, s.ended, s.closed, s.closeIndex,
                                           s.count, s.firstIndex, s.previous, s.face, s.next,
                                           s.first, start);
  }
  void Check(State& s, KyrSubdBoundingEdge& on, KyrSubdBoolean twin) {
    on.CheckScarPositionReport(shell_, s.ended, s.closed, s.closeIndex, s.firstIndex, s.count,
                               s.first, s.previous, s.face, s.next, twin);
  }

  KyrGeoFactory factory_;
  KyrVqShell* shell_ = nullptr;
  KyrVqLoop* loops_[3] = {};
  Face f1_, f2_;
  Placed p1_, a1_, a2_, q1_, p2_, b_, q2_, y0_, y1_, y2_, y3_;
  KyrSubdIntersectionEdge positioned_, boundary_;
  KyrSubdConfusionLimitEdge starts_[3];
};

// A step of growth: the support, whether its edge is positioned otherwise than Boundary.
struct Step {
  int support;  // 0 to 3: y0 to y3
  bool positioned;
};
struct GrowthRow {
  std::string name;
  std::vector<Step> steps;
  bool bContinues;  // b's previous edge faces q1, a2's next, across the shell
  int count, firstIndex, closeIndex;
  KyrSubdBoolean ended, closed;
  int face;  // 0 none, 1 f1, 2 f2
};
void PrintTo(const GrowthRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBoundingEdgeScarGrowth : public KyrSubdBoundingEdgeScarReportTest,
                                      public ::testing::WithParamInterface<GrowthRow> {};

TEST_P(KyrSubdBoundingEdgeScarGrowth, GrowsOnContinuingFacesAndClosesOnAnother) {
  const GrowthRow& row = GetParam();
  if (row.bContinues) p2_.adjacent = &q1_;
  Placed* supports[] = {&y0_, &y1_, &y2_, &y3_};
  State s;
  int k = 0;
  for (const Step& step : row.steps) {
    Grow(s, *supports[step.support], step.positioned ? positioned_ : boundary_, &starts_[k++]);
  }
  EXPECT_EQ(s.count, row.count);
  EXPECT_EQ(s.firstIndex, row.firstIndex);
  EXPECT_EQ(s.closeIndex, row.closeIndex);
  EXPECT_EQ(s.ended, row.ended);
  EXPECT_EQ(s.closed, row.closed);
  KyrSubdFace* faces[] = {nullptr, &f1_, &f2_};
  EXPECT_EQ(s.face, faces[row.face]);
  EXPECT_EQ(s.first, row.count > 0 ? &starts_[0] : nullptr);
  // The neighbours are those of the last edge met across the shell.
  if (row.face == 1) {
    KyrSubdBoundingEdge* last = row.steps.back().support == 1 ? &a1_ : &a2_;
    EXPECT_EQ(s.previous, last->GetPreviousInEdgeDomain());
    EXPECT_EQ(s.next, last->GetNextInEdgeDomain());
  } else if (row.face == 2) {
    EXPECT_EQ(s.previous, &p2_);
    EXPECT_EQ(s.next, &q2_);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdBoundingEdgeScarGrowth,
    ::testing::Values(
        GrowthRow{"NothingAcross", {{0, true}}, false, 0, -1, -1, T, F, 0},
        GrowthRow{"StartsPositioned", {{1, true}}, false, 1, 0, -1, F, F, 1},
        GrowthRow{"StartsOnBoundary", {{1, false}}, false, 1, -1, -1, F, F, 1},
        GrowthRow{"GrowsOnOneFace", {{1, false}, {2, true}}, false, 2, 1, -1, F, F, 1},
        GrowthRow{"FirstPositionedStays", {{1, true}, {2, true}}, false, 2, 0, -1, F, F, 1},
        GrowthRow{"AnotherFaceCloses", {{1, false}, {3, true}}, false, 1, -1, 0, F, T, 2},
        GrowthRow{"AnotherFaceClosesOnBoundary", {{1, false}, {3, false}}, false, 1, -1, -1, F,
                  T, 2},
        GrowthRow{"ContinuingFaceGrows", {{2, false}, {3, true}}, true, 2, 1, -1, F, F, 2}),
    [](const auto& info) { return info.param.name; });

TEST_F(KyrSubdBoundingEdgeScarReportTest, GrowthNeedsAShellAndALiveEdge) {
  State s;
  EXPECT_EQ(CodeOf([&] {
              y1_.ConstructScarForPositionReport(nullptr, &positioned_, s.ended, s.closed,
                                                 s.closeIndex, s.count, s.firstIndex, s.previous,
                                                 s.face, s.next, s.first, &starts_[0]);
            }),
            kAbort);
  EXPECT_EQ(CodeOf([&] {
              y1_.ConstructScarForPositionReport(shell_, nullptr, s.ended, s.closed,
                                                 s.closeIndex, s.count, s.firstIndex, s.previous,
                                                 s.face, s.next, s.first, &starts_[0]);
            }),
            kAbort);
  // The face across must be live.
  a1_.face = nullptr;
  EXPECT_EQ(CodeOf([&] { Grow(s, y1_, positioned_, &starts_[0]); }), kAbort);
  EXPECT_EQ(s.count, 0);
}

// The check only runs on an ended scar; it then starts the next scar at the edge that closed
// the last one (taking its close index) or clears the scar.
TEST_F(KyrSubdBoundingEdgeScarReportTest, CheckRestartsAClosedScarOrClearsIt) {
  State running;
  running.ended = F;
  running.count = 2;
  running.firstIndex = 1;
  running.first = &starts_[0];
  Check(running, starts_[1], T);
  EXPECT_EQ(running.ended, T);
  EXPECT_EQ(running.count, 2);
  EXPECT_EQ(running.firstIndex, 1);
  EXPECT_EQ(running.first, &starts_[0]);

  State closed;
  closed.closed = T;
  closed.closeIndex = 0;
  closed.count = 3;
  closed.firstIndex = 2;
  closed.first = &starts_[0];
  closed.face = &f2_;
  Check(closed, starts_[1], T);
  EXPECT_EQ(closed.first, &starts_[1]);
  EXPECT_EQ(closed.count, 1);
  EXPECT_EQ(closed.firstIndex, 0);
  EXPECT_EQ(closed.closeIndex, -1);
  EXPECT_EQ(closed.closed, F);
  EXPECT_EQ(closed.face, &f2_);  // the neighbours of the closing edge stay

  State ended;
  ended.count = 2;
  ended.firstIndex = 0;
  ended.first = &starts_[0];
  ended.previous = &p1_;
  ended.face = &f1_;
  ended.next = &q1_;
  Check(ended, starts_[1], T);
  EXPECT_EQ(ended.first, nullptr);
  EXPECT_EQ(ended.previous, nullptr);
  EXPECT_EQ(ended.face, nullptr);
  EXPECT_EQ(ended.next, nullptr);
  EXPECT_EQ(ended.count, 0);
  EXPECT_EQ(ended.firstIndex, -1);
  EXPECT_EQ(ended.ended, T);

  EXPECT_EQ(CodeOf([&] { Check(ended, starts_[1], T); }), 0u);
  EXPECT_EQ(CodeOf([&] { starts_[1].CheckScarPositionReport(nullptr, ended.ended, ended.closed,
                                                          ended.closeIndex, ended.firstIndex,
                                                          ended.count, ended.first, ended.previous,
                                                          ended.face, ended.next, T); }),
            kAbort);
}

// An ended scar without a positioned edge asks the border to position its limits: under the
// twin flag a limit without linked edge is passed over; without it the limit's own edge is
// asked (here it has no model edge to read the confused edges from, which is refused).
TEST_F(KyrSubdBoundingEdgeScarReportTest, CheckPositionsAnUnpositionedScarFromTheBorder) {
  KyrSubdIntersectionEdge lonely;
  lonely.LinkConfusionLimit(0, &starts_[0]);
  ASSERT_EQ(starts_[0].GetLimit(), &lonely);
  State s;
  s.count = 1;
  s.first = &starts_[0];
  Check(s, starts_[0], T);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.firstIndex, -1);

  s.count = 1;
  s.first = &starts_[0];
  EXPECT_EQ(CodeOf([&] { Check(s, starts_[0], F); }), kAbort);

  // A scar that has a positioned edge already (a first index) asks nothing of the border, not
  // even of the limit that would be refused.
  s.count = 1;
  s.first = &starts_[0];
  s.firstIndex = 0;
  s.ended = T;
  EXPECT_EQ(CodeOf([&] { Check(s, starts_[0], F); }), 0u);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.firstIndex, -1);

  // A scar whose edge died, or whose limit is gone, is refused.
  lonely.DetachConfusionLimit(0);
  s.count = 1;
  s.first = &starts_[0];
  s.ended = T;
  EXPECT_EQ(CodeOf([&] { Check(s, starts_[0], T); }), kAbort);
}

}  // namespace
