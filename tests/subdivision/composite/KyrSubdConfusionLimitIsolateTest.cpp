// A confusion limit edge taken out of a multiple confusion: its mirror on the twin face goes,
// and its limit and the limit's counterpart are kept, let go or left as they are; the face that
// holds the confusion degenerating along two limit edges; the counterpart of an intersection
// edge on a container.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr int kUnsetMode = 0;

bool Live(KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// Runs `work` in a TRUE session at the newest level whose parameters hold a collector (flushed
// at the end) and a tracking array.
void InCollectingSession(const std::function<void(KyrSubdParameters*)>& work) {
  KyrSubdGarbageCollector collector;
  KyrSubdArrayOccurenceP tracked;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    parameters->_TrackedOccurences = &tracked;
    try {
      KyrTestModel::SessionConfiguration configuration(parameters);
      work(parameters);
    } catch (...) {
      parameters->_GarbageCollector = nullptr;
      parameters->_TrackedOccurences = nullptr;
      throw;
    }
    collector.Flush();
    parameters->_GarbageCollector = nullptr;
    parameters->_TrackedOccurences = nullptr;
  });
}

// A confused face and its twin, each with one loop; the limit edge `edge` stands in the face's
// loop at corner LR of `limit`, and, when the limit is twinned, the mirror stands in the twin
// face's loop at the swapped corner RL of `twin`.
struct Confusion {
  explicit Confusion(KyrGeoFactory& factory) {
    face = new KyrSubdConfusedFace(nullptr);
    twinFace = new KyrSubdConfusedFace(nullptr);
    face->SetConfusedFace(twinFace);
    twinFace->SetConfusedFace(face);
    loop = new KyrSubdConfusedLoop(&factory);
    twinLoop = new KyrSubdConfusedLoop(&factory);
    loop->SetFace(face);
    twinLoop->SetFace(twinFace);
    limit = NewInter();
    twin = NewInter();
    edge = NewLimitEdge(loop, limit, KyrSubdConfLimLeftRight);
  }

  KyrSubdIntersectionEdge* NewInter() {
    auto* inter = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    inters.push_back(inter);
    return inter;
  }
  KyrSubdConfusionLimitEdge* NewLimitEdge(KyrSubdConfusedLoop* in, KyrSubdIntersectionEdge* on,
                                          int corner) {
    auto* made = new KyrSubdConfusionLimitEdge();
    in->LinkBoundary(made, T);
    on->LinkConfusionLimit(corner, made);
    limitEdges.push_back(made);
    return made;
  }
  void Twin() {
    limit->SetInter(twin);
    twin->SetInter(limit);
    mirror = NewLimitEdge(twinLoop, twin, KyrSubdConfLimRightLeft);
  }
  void Confuse(KyrSubdIntersectionEdge* inter) {
    auto* confused = new KyrSubdConfusedEdge();
    inter->SetConfusedEdge(confused);
    confused->SetConfusedEdge(inter);
    confusedEdges.push_back(confused);
  }

  // Everything still alive goes to the garbage.
  void Release() {
    loop->IsolateCleaner();
    twinLoop->IsolateCleaner();
    for (KyrSubdIntersectionEdge* inter : inters)
      if (Live(inter)) {
        inter->Isolate();
        Collect(inter);
      }
    for (KyrSubdConfusionLimitEdge* limitEdge : limitEdges)
      if (Live(limitEdge)) {
        limitEdge->Isolate();
        Collect(limitEdge);
      }
    for (KyrSubdConfusedEdge* confused : confusedEdges)
      if (Live(confused)) {
        confused->Isolate();
        Collect(confused);
      }
    face->SetConfusedFace(nullptr);
    twinFace->SetConfusedFace(nullptr);
    Collect(face);
    Collect(twinFace);
  }

  KyrSubdConfusedFace* face = nullptr;
  KyrSubdConfusedFace* twinFace = nullptr;
  KyrSubdConfusedLoop* loop = nullptr;
  KyrSubdConfusedLoop* twinLoop = nullptr;
  KyrSubdIntersectionEdge* limit = nullptr;
  KyrSubdIntersectionEdge* twin = nullptr;
  KyrSubdConfusionLimitEdge* edge = nullptr;
  KyrSubdConfusionLimitEdge* mirror = nullptr;
  std::vector<KyrSubdIntersectionEdge*> inters;
  std::vector<KyrSubdConfusionLimitEdge*> limitEdges;
  std::vector<KyrSubdConfusedEdge*> confusedEdges;
};

}  // namespace

// ---- Out of a multiple confusion ------------------------------------------------------------

// Each way the limit and its counterpart (here the twin, on the twin face's container) can go.
// Whatever the answer, this edge leaves its loop and its limit's corner, and the mirror on the
// twin face goes.
TEST(KyrSubdConfusionLimitIsolate, IsolateMultiConfused_DecidesWhatBecomesOfTheLimit) {
  enum Keep { kNone, kTheLimit, kTheTwin };
  enum Left { kNothing, kOnTheLimit, kOnTheTwin };
  struct Row {
    const char* name;
    bool twinned;
    bool limitConfused;
    bool twinConfused;
    Left left;  // a confusion limit still held after this edge leaves
    int mode;
    Keep keep;
    unsigned code;
    bool answersTheLimit;
    bool limitStays;
    bool twinStays;
  } rows[] = {
      {"a limit left on the limit", true, false, false, kOnTheLimit, F, kNone, 0, false, true,
       true},
      {"a limit left on the twin", true, false, false, kOnTheTwin, F, kNone, 0, false, true, true},
      {"none left, FALSE, the limit kept", true, false, false, kNothing, F, kTheLimit, 0, false,
       true, true},
      {"none left, FALSE, the limit's twin kept", true, false, false, kNothing, F, kTheTwin, 0,
       false, true, true},
      {"none left, FALSE, nothing kept", true, false, false, kNothing, F, kNone, 0, false, false,
       false},
      {"only the limit confused, FALSE", true, true, false, kNothing, F, kNone, 0, false, false,
       false},
      {"none left, TRUE", true, false, false, kNothing, T, kNone, 0, true, true, true},
      {"none left, an unset mode", true, false, false, kNothing, kUnsetMode, kNone, kAbort, false,
       true, true},
      {"both confused, TRUE", true, true, true, kNothing, T, kNone, 0, true, true, true},
      {"both confused, FALSE", true, true, true, kNothing, F, kNone, 0, false, true, true},
      {"alone, a limit left", false, false, false, kOnTheLimit, F, kNone, 0, false, true, false},
      {"alone, TRUE", false, false, false, kNothing, T, kNone, 0, true, true, false},
      {"alone, FALSE", false, false, false, kNothing, F, kNone, 0, false, false, false},
      {"alone and confused, TRUE", false, true, false, kNothing, T, kNone, 0, false, false, false},
      {"alone, an unset mode", false, false, false, kNothing, kUnsetMode, kNone, 0, false, true,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    InCollectingSession([&](KyrSubdParameters*) {
      Confusion c(factory);
      if (row.twinned) c.Twin();
      if (row.limitConfused) c.Confuse(c.limit);
      if (row.twinConfused) c.Confuse(c.twin);
      if (row.left == kOnTheLimit) c.NewLimitEdge(c.loop, c.limit, KyrSubdConfLimLeftLeft);
      if (row.left == kOnTheTwin) c.NewLimitEdge(c.twinLoop, c.twin, KyrSubdConfLimLeftLeft);
      KyrSubdIntersectionEdge* keep = row.keep == kTheLimit  ? c.limit
                                      : row.keep == kTheTwin ? c.twin
                                                             : nullptr;

      KyrSubdIntersectionEdge* answer = nullptr;
      EXPECT_EQ(CodeOf([&] { answer = c.edge->IsolateMultiConfused(row.mode, keep); }), row.code);
      EXPECT_TRUE(NoOwedMemberMet());
      if (row.code == 0) {
        EXPECT_EQ(answer, row.answersTheLimit ? c.limit : nullptr);
      }

      EXPECT_EQ(c.edge->ReturnEdgeDomain(), nullptr);
      EXPECT_EQ(c.edge->GetLimit(), nullptr);
      EXPECT_TRUE(Live(c.edge)) << "the caller discards the edge";
      if (row.twinned) {
        EXPECT_FALSE(Live(c.mirror)) << "the mirror on the twin face goes";
        EXPECT_EQ(c.twinLoop->GetFirstEdge(),
                  row.left == kOnTheTwin ? c.limitEdges.back() : nullptr);
      }
      EXPECT_EQ(Live(c.limit), row.limitStays);
      EXPECT_EQ(Live(c.twin), row.twinStays || !row.twinned);
      if (row.limitStays) {
        EXPECT_EQ(c.limit->GetConfusionLimit(KyrSubdConfLimLeftRight), nullptr);
      }
      if (row.limitStays && row.twinStays && row.twinned) {
        EXPECT_EQ(c.limit->GetInter(), c.twin) << "the pair stays a pair";
      }
      c.Release();
    });
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// A limit edge without limit only leaves its loop.
TEST(KyrSubdConfusionLimitIsolate, IsolateMultiConfused_WithoutLimitLeavesTheLoop) {
  KyrGeoFactory factory;
  ForgetOwedMembersMet();
  InCollectingSession([&](KyrSubdParameters*) {
    Confusion c(factory);
    auto* lone = new KyrSubdConfusionLimitEdge();
    c.loop->LinkBoundary(lone, T);
    EXPECT_EQ(lone->IsolateMultiConfused(T, nullptr), nullptr);
    EXPECT_EQ(lone->ReturnEdgeDomain(), nullptr);
    EXPECT_EQ(c.loop->GetFirstEdge(), c.edge);
    EXPECT_TRUE(Live(c.limit));
    Collect(lone);
    c.Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- The degenerate face --------------------------------------------------------------------

namespace {

// The other edge of the degenerate face: records how it was taken out of its confusion and
// answers what the row gives. It adds no field, so the limits' pool fits it.
class OtherEdge : public KyrSubdConfusionLimitEdge {
 public:
  struct Call {
    int mode;
    KyrSubdIntersectionEdge* keep;
  };
  static std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
  }
  static KyrSubdIntersectionEdge*& Answer() {
    static KyrSubdIntersectionEdge* answer = nullptr;
    return answer;
  }
  KyrSubdIntersectionEdge* IsolateMultiConfused(int mode, KyrSubdIntersectionEdge* keep) override {
    Calls().push_back({mode, keep});
    Isolate();
    return Answer();
  }
};
static_assert(sizeof(OtherEdge) == sizeof(KyrSubdConfusionLimitEdge));

}  // namespace

// This edge keeps its limit m (both of the pair confused, or neither holding a limit any more)
// or lets it be (a limit still held): the other edge is then asked to let go with m kept, or to
// keep what it can, and the answer follows. The model edge's intersection edges left with
// nothing go; one with a twin stays; the other edge is collected and the reference cleared.
TEST(KyrSubdConfusionLimitIsolate, DegenerateFace_AnswersTheIntersectionEdgeThatStays) {
  enum Answer { kM, kOthers, kNothing };
  struct Row {
    const char* name;
    bool twinned;
    bool confused;
    bool limitLeft;
    bool otherKeeps;
    int askedMode;
    bool askedToKeepM;
    Answer answer;
    bool pairStays;
  } rows[] = {
      {"m confused: the other lets go, m stays", true, true, false, false, F, true, kM, true},
      {"m free, the other keeps nothing: m", true, false, false, false, T, false, kM, true},
      {"m free, the other keeps its own: the pair goes", true, false, false, true, T, false,
       kOthers, false},
      {"no m: the other's answer", false, false, true, false, T, false, kNothing, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    auto* model = new KyrVqEdge(&factory);
    model->AddRef();
    InCollectingSession([&](KyrSubdParameters* parameters) {
      Confusion c(factory);
      if (row.twinned) c.Twin();
      if (row.confused) {
        c.Confuse(c.limit);
        c.Confuse(c.twin);
      }
      if (row.limitLeft) c.NewLimitEdge(c.loop, c.limit, KyrSubdConfLimLeftLeft);
      // The model edge: the limit, a bare intersection edge and one tied to a twin.
      KyrSubdIntersectionEdge* bare = c.NewInter();
      KyrSubdIntersectionEdge* tied = c.NewInter();
      KyrSubdIntersectionEdge* tiedTwin = c.NewInter();
      tied->SetInter(tiedTwin);
      tiedTwin->SetInter(tied);
      for (KyrSubdIntersectionEdge* inter : {c.limit, bare, tied}) {
        inter->SetClass(model);
        model->LinkOccurence(inter);
      }
      parameters->_TrackedOccurences->Add(bare);
      // What the other edge keeps: an intersection edge of its own, with its twin.
      KyrSubdIntersectionEdge* own = c.NewInter();
      KyrSubdIntersectionEdge* ownTwin = c.NewInter();
      own->SetInter(ownTwin);
      ownTwin->SetInter(own);
      OtherEdge::Calls().clear();
      OtherEdge::Answer() = row.otherKeeps ? own : nullptr;
      auto* other = new OtherEdge();
      c.limitEdges.push_back(other);

      KyrSubdEdge* passed = other;
      KyrSubdIntersectionEdge* answer = c.edge->DegenerateFace(passed);
      EXPECT_TRUE(NoOwedMemberMet());
      KyrSubdIntersectionEdge* expected = row.answer == kM        ? c.limit
                                          : row.answer == kOthers ? own
                                                                  : nullptr;
      EXPECT_EQ(answer, expected);
      ASSERT_EQ(OtherEdge::Calls().size(), 1u);
      EXPECT_EQ(OtherEdge::Calls()[0].mode, row.askedMode);
      EXPECT_EQ(OtherEdge::Calls()[0].keep, row.askedToKeepM ? c.limit : nullptr);
      EXPECT_EQ(passed, nullptr);
      EXPECT_FALSE(Live(other)) << "the other edge goes";
      EXPECT_EQ(Live(c.limit), row.pairStays);
      if (row.twinned) {
        EXPECT_EQ(Live(c.twin), row.pairStays);
      }
      EXPECT_FALSE(Live(bare)) << "an intersection edge left with nothing goes";
      EXPECT_LT(parameters->_TrackedOccurences->Find(bare), 0);
      EXPECT_TRUE(Live(tied));
      EXPECT_LT(model->GetOccurences().Find(bare), 0);
      EXPECT_GE(model->GetOccurences().Find(tied), 0);
      c.Release();
    });
    model->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// The other edge must be there, and this edge must stand for a model edge.
TEST(KyrSubdConfusionLimitIsolate, DegenerateFace_RefusesAMissingEdgeOrClass) {
  KyrGeoFactory factory;
  ForgetOwedMembersMet();
  InCollectingSession([&](KyrSubdParameters*) {
    Confusion c(factory);
    KyrSubdEdge* none = nullptr;
    EXPECT_EQ(CodeOf([&] { c.edge->DegenerateFace(none); }), kAbort);
    KyrSubdEdge* other = c.NewLimitEdge(c.loop, c.NewInter(), KyrSubdConfLimLeftLeft);
    KyrSubdEdge* passed = other;
    EXPECT_EQ(CodeOf([&] { c.edge->DegenerateFace(passed); }), kAbort) << "no class";
    EXPECT_EQ(passed, other);
    EXPECT_EQ(c.edge->GetLimit(), c.limit) << "nothing moved";
    c.Release();
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- The counterpart on a container ---------------------------------------------------------

// The twin answers when it lies on the container (or none is asked for); with TRUE, also when
// a face of its limits lies there, and otherwise another intersection edge of its model edge on
// the container answers; FALSE looks no further than the twin.
TEST(KyrSubdConfusionLimitIsolate, GetInterOnFace_TheTwinOrAnEdgeReachedFromIt) {
  KyrGeoFactory factory;
  ForgetOwedMembersMet();
  auto* model = new KyrVqEdge(&factory);
  model->AddRef();
  InCollectingSession([&](KyrSubdParameters*) {
    Confusion c(factory);
    // The containers are stood for by two spare occurrences.
    KyrSubdIntersectionEdge* here = c.NewInter();
    KyrSubdIntersectionEdge* there = c.NewInter();
    EXPECT_EQ(c.limit->GetInterOnFace(here, T), nullptr) << "no twin";
    c.Twin();
    EXPECT_EQ(c.limit->GetInterOnFace(nullptr, F), c.twin);
    c.twin->SetContainer(here);
    EXPECT_EQ(c.limit->GetInterOnFace(here, F), c.twin);
    EXPECT_EQ(c.limit->GetInterOnFace(there, F), nullptr);
    EXPECT_EQ(c.limit->GetInterOnFace(there, T), nullptr) << "nothing lies there";
    c.twinFace->SetContainer(there);
    EXPECT_EQ(c.limit->GetInterOnFace(there, T), c.twin) << "the mirror's face lies there";
    EXPECT_EQ(c.limit->GetInterOnFace(there, F), nullptr);
    c.twinFace->SetContainer(nullptr);
    // Another intersection edge of the twin's model edge on the container.
    KyrSubdIntersectionEdge* beside = c.NewInter();
    for (KyrSubdIntersectionEdge* inter : {c.limit, c.twin, beside}) {
      inter->SetClass(model);
      model->LinkOccurence(inter);
    }
    c.limit->SetContainer(there);
    EXPECT_EQ(c.limit->GetInterOnFace(there, T), nullptr) << "not the edge itself";
    beside->SetContainer(there);
    EXPECT_EQ(c.limit->GetInterOnFace(there, T), beside);
    for (KyrSubdIntersectionEdge* inter : {c.limit, c.twin, beside}) {
      model->RemoveOccurence(inter, 0);
      inter->SetClass(nullptr);
      inter->SetContainer(nullptr);
    }
    c.Release();
  });
  model->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}
