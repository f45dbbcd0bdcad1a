// The geometric check of the intersection of two occurrences: shortcuts, the box test, the
// boolean and autocheck forms around a failed intersection, and the session left as found.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrOrxOutput.h"
#include "KyrOrxProgressBar.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdTest::CodeOf;

constexpr unsigned kAbort = 0x2000d;

// An intersection element found by a probe: it records the state of the session while it is
// destroyed and how far its disposal went.
class Found : public KyrSubdTest::Occurrence {
 public:
  explicit Found(int dimension = 1) : KyrSubdTest::Occurrence("found", dimension) {}
  void CleanTouched() override { ++cleanedTouched; }
  KyrSubdBoolean GetIsoDimContainer() override { return KyrSubdBooleanFalse; }
  KyrSubdOccurence* RetrieveContainer() override { return GetContainer(); }
  void Destroy(KyrSubdArrayOccurenceP* occurrences) override {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (flagWhileDestroyed)
      *flagWhileDestroyed = parameters ? parameters->_IntersectionFound : KyrSubdBooleanUnset;
    KyrSubdTest::Occurrence::Destroy(occurrences);
  }
  KyrSubdStatus HealingPostTreatment(KyrSubdBoolean) override {
    ++healed;
    return KyrSubdStatusKept;
  }
  int cleanedTouched = 0;
  int healed = 0;
  /// Receives the intersection-found flag of the session when the element is destroyed.
  KyrSubdBoolean* flagWhileDestroyed = nullptr;
};

// An occurrence whose raw intersection is empty, fails, or puts elements into the session's
// work list (as engine code that splits occurrences does); the calls are counted.
class Probe : public KyrSubdTest::Occurrence {
 public:
  explicit Probe(std::string name, int dimension = 2)
      : KyrSubdTest::Occurrence(std::move(name), dimension) {}
  void IntersectGeometry(KyrSubdOccurence*, KyrSubdArrayOccurenceP&) override {
    ++intersections;
    if (fails) KyrSubdBlockThrowInternalError();
    KyrSubdArrayOccurenceP* work = KyrSubdSession::GetParameters()->_CurrentOccurences;
    for (KyrSubdOccurence* element : found) work->Add(element);
  }
  std::vector<KyrSubdOccurence*> found;
  void GetMathBox(KyrMathBox& box) override { box = this->box; }
  int intersections = 0;
  bool fails = false;
  KyrMathBox box;
};

KyrMathBox BoxOf(double low, double high) {
  KyrMathBox box;
  box.AddInside(KyrMathPoint(low, low, low));
  box.AddInside(KyrMathPoint(high, high, high));
  return box;
}

// What the check left in the session parameters.
struct SessionState {
  bool collector = false;
  bool createdFaces = false;
  bool workList = false;
  KyrSubdBoolean found = KyrSubdBooleanUnset;
};
SessionState StateOf(KyrSubdParameters* parameters) {
  return {parameters->_GarbageCollector != nullptr, parameters->_CreatedConfusedFaces != nullptr,
          parameters->_CurrentOccurences != nullptr, parameters->_IntersectionFound};
}

class IntersectionCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    // Two cells: occurrences of no cell count as occurrences of one cell.
    a_.SetClass(KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
    b_.SetClass(KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
    a_.box = BoxOf(0, 1);
    b_.box = BoxOf(0.5, 2);
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Runs the check of a_ against b_ in a session and records the state it left.
  KyrSubdBoolean Check(unsigned char autocheck, KyrSubdBoolean adjacency = KyrSubdBooleanFalse,
                       KyrSubdArrayOccurenceP* remaining = nullptr) {
    KyrSubdBoolean result = KyrSubdBooleanUnset;
    RunInConfiguredSession([&] {
      result = a_.CheckGeometricIntersectionNoBox(&check_, &b_, nullptr, nullptr, nullptr, nullptr,
                                                  adjacency, remaining, autocheck);
      left_ = StateOf(KyrSubdSession::GetParameters());
    });
    return result;
  }
  // Gives a_ and b_ one boundary each on the model vertex `shared`.
  void Share(KyrVqVertex* shared) {
    sharedA_.SetClass(shared);
    sharedB_.SetClass(shared);
    a_.AddBoundary(&sharedA_);
    b_.AddBoundary(&sharedB_);
  }
  KyrGeoFactory factory_;
  KyrSubdCheckParameters check_{&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr};
  Probe a_{"A"};
  Probe b_{"B"};
  KyrSubdTest::Occurrence sharedA_{"a", 0};
  KyrSubdTest::Occurrence sharedB_{"b", 0};
  SessionState left_;
};

TEST_F(IntersectionCheck, EmptyIntersection_AcceptableAndSessionLeftAsFound) {
  for (unsigned char autocheck : {0, 1}) {
    SCOPED_TRACE(autocheck);
    a_.intersections = b_.intersections = 0;
    EXPECT_EQ(Check(autocheck), KyrSubdBooleanTrue);
    EXPECT_EQ(a_.intersections + b_.intersections, 1);
    EXPECT_FALSE(left_.collector);
    EXPECT_FALSE(left_.createdFaces);
    EXPECT_FALSE(left_.workList);
    EXPECT_EQ(left_.found, KyrSubdBooleanFalse);
  }
}

// The collector a caller installed stays installed.
TEST_F(IntersectionCheck, CallersCollector_IsKept) {
  RunInConfiguredSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSubdGarbageCollector* before = parameters->_GarbageCollector;
    KyrSubdGarbageCollector collector;
    parameters->_GarbageCollector = &collector;
    EXPECT_EQ(a_.CheckGeometricIntersectionNoBox(&check_, &b_, nullptr, nullptr, nullptr, nullptr,
                                                 KyrSubdBooleanFalse, nullptr, 0),
              KyrSubdBooleanTrue);
    EXPECT_EQ(parameters->_GarbageCollector, &collector);
    parameters->_GarbageCollector = before;
  });
}

TEST_F(IntersectionCheck, TwoOccurrencesOfOneCell_TrueWithoutIntersecting) {
  KyrVqCell* cell = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  for (KyrVqCell* shared : {cell, static_cast<KyrVqCell*>(nullptr)}) {
    a_.SetClass(shared);
    b_.SetClass(shared);
    for (unsigned char autocheck : {0, 1}) {
      EXPECT_EQ(Check(autocheck), KyrSubdBooleanTrue);
      EXPECT_EQ(a_.intersections + b_.intersections, 0);
    }
  }
}

// Boolean form, adjacency mode TRUE: occurrences that share a cell are accepted at once; the
// autocheck form does not read the mode and intersects.
TEST_F(IntersectionCheck, AdjacencyModeWithCommonCell_TrueWithoutIntersecting) {
  Share(KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
  EXPECT_EQ(Check(0, KyrSubdBooleanTrue), KyrSubdBooleanTrue);
  EXPECT_EQ(a_.intersections + b_.intersections, 0);
  EXPECT_EQ(Check(1, KyrSubdBooleanTrue), KyrSubdBooleanTrue);
  EXPECT_EQ(a_.intersections + b_.intersections, 1);
}

// A failed intersection: the boolean form accepts the pair and hands over what was found; the
// autocheck form (no option control) absorbs the error in its outer recovery and answers FALSE.
TEST_F(IntersectionCheck, FailedIntersection_BooleanFormTrueAutocheckFalse) {
  b_.fails = true;
  a_.fails = true;
  KyrSubdArrayOccurenceP remaining;
  EXPECT_EQ(Check(0, KyrSubdBooleanFalse, &remaining), KyrSubdBooleanTrue);
  EXPECT_EQ(remaining.GetCount(), 0);
  EXPECT_FALSE(left_.collector);
  EXPECT_FALSE(left_.createdFaces);
  EXPECT_EQ(Check(1), KyrSubdBooleanFalse);
  EXPECT_FALSE(left_.collector);
  EXPECT_FALSE(left_.workList);
}

// Check mode: the elements that remain make the answer FALSE and are all destroyed, with the
// intersection-found flag raised while they are and lowered afterwards.
TEST_F(IntersectionCheck, CheckModeWithRemainingElements_FalseAndNothingLeft) {
  auto* first = new Found;
  auto* second = new Found;
  b_.found = {first, second};
  KyrSubdTest::TheLog().Clear();
  KyrSubdBoolean flagFirst = KyrSubdBooleanUnset;
  KyrSubdBoolean flagSecond = KyrSubdBooleanUnset;
  first->flagWhileDestroyed = &flagFirst;
  second->flagWhileDestroyed = &flagSecond;
  EXPECT_EQ(Check(1), KyrSubdBooleanFalse);
  EXPECT_EQ(flagFirst, KyrSubdBooleanTrue);
  EXPECT_EQ(flagSecond, KyrSubdBooleanTrue);
  for (Found* f : {first, second}) EXPECT_TRUE(KyrSubdTest::TheLog().WasDeleted(f));
  EXPECT_EQ(KyrSubdTest::TheLog().destroyed.size(), 2u);
  EXPECT_FALSE(left_.collector);
  EXPECT_EQ(left_.found, KyrSubdBooleanFalse);
}

// Topological result mode: what remains is built on the result body through the scar
// completion and the wire building; without a result body the check fails inside and answers
// FALSE from its recovery, with nothing left in the session.
TEST_F(IntersectionCheck, TopologicalResultMode_RemainingElementsGoToTheResultBody) {
  // The count outlives the element, which the check destroys once its scar is built.
  class Scar : public Found {
   public:
    explicit Scar(int* scarred) : scarred_(scarred) {}
    void AddConnectorsAndBars(KyrSubdBoolean, KyrSubdArrayConnectorP&,
                              KyrSubdArrayBarP&) override {
      ++*scarred_;
    }

   private:
    int* scarred_;
  };
  int scarredWithoutBody = 0;
  int scarredWithBody = 0;
  check_.SetTopologicalResultMode(KyrSubdBooleanTrue);
  KyrSubdTest::TheLog().Clear();
  auto* withoutBody = new Scar(&scarredWithoutBody);
  b_.found = {withoutBody};
  KyrSubdBoolean result = KyrSubdBooleanUnset;
  EXPECT_EQ(OwedMemberMetBy([&] { result = Check(1); }), "");
  EXPECT_EQ(result, KyrSubdBooleanFalse);
  EXPECT_EQ(scarredWithoutBody, 0);
  EXPECT_FALSE(left_.workList);
  EXPECT_FALSE(left_.collector);
  KyrTestBrep brep(factory_);
  KyrSubdCheckParameters withBody{&factory_, KyrSubdBooleanFalse, KyrSubdBooleanTrue,
                                  brep.Body()};
  auto* remaining = new Scar(&scarredWithBody);
  b_.found = {remaining};
  EXPECT_EQ(OwedMemberMetBy([&] {
              RunInConfiguredSession([&] {
                a_.CheckGeometricIntersectionNoBox(&withBody, &b_, nullptr, nullptr, nullptr,
                                                   nullptr, KyrSubdBooleanFalse, nullptr, 1);
              });
            }),
            "");
  EXPECT_EQ(scarredWithBody, 1);
  EXPECT_TRUE(KyrSubdTest::TheLog().WasDeleted(remaining));  // check mode leaves nothing
  for (Scar* element : {withoutBody, remaining})
    if (!KyrSubdTest::TheLog().WasDeleted(element)) delete element;
}

// Repair mode: the remaining elements are post-treated, stay alive and are handed over.
TEST_F(IntersectionCheck, RepairModeWithRemainingElements_HandedOver) {
  auto* element = new Found;
  b_.found = {element};
  check_.SetRepairMode();
  KyrSubdArrayOccurenceP remaining;
  KyrSubdArrayOccurenceP repaired;
  KyrSubdBoolean result = KyrSubdBooleanUnset;
  KyrSubdTest::TheLog().Clear();
  RunInConfiguredSession([&] {
    result = a_.CheckGeometricIntersectionNoBox(&check_, &b_, &repaired, nullptr, nullptr, nullptr,
                                                KyrSubdBooleanFalse, &remaining, 0);
  });
  EXPECT_EQ(result, KyrSubdBooleanFalse);
  EXPECT_EQ(element->healed, 1);
  ASSERT_EQ(remaining.GetCount(), 1);
  EXPECT_EQ(remaining[0], element);
  EXPECT_EQ(repaired.GetCount(), 0);  // neither a confused face nor a paired edge
  EXPECT_FALSE(KyrSubdTest::TheLog().WasDeleted(element));
  delete element;
}

// A confused face found in repair mode is propagated: both occurrences go to the repair output
// list, and in boolean form the intersection is followed across the faces adjacent to it (the
// element is asked once, as nothing new is found); the autocheck only hands the pair over.
TEST_F(IntersectionCheck, RepairModeConfusedFace_PropagatedInBooleanFormOnly) {
  class Confused : public Found {
   public:
    KyrSubdBoolean IsCF() const override { return KyrSubdBooleanTrue; }
    KyrSubdOccurence* RetrieveIntersector() override { return &partner; }
    void RetrieveAdjacentContainerFaces(KyrSubdArrayFaceP&, KyrSubdArrayFaceP&,
                                        KyrSubdArrayFaceP&) override {
      ++propagations;
    }
    KyrSubdTest::Occurrence partner{"partner", 2};
    int propagations = 0;
  };
  check_.SetRepairMode();
  for (unsigned char autocheck : {0, 1}) {
    SCOPED_TRACE(autocheck);
    auto* element = new Confused;
    b_.found = {element};
    KyrSubdArrayOccurenceP repaired;
    KyrSubdBoolean result = KyrSubdBooleanUnset;
    RunInConfiguredSession([&] {
      result = a_.CheckGeometricIntersectionNoBox(&check_, &b_, &repaired, nullptr, nullptr,
                                                  nullptr, KyrSubdBooleanFalse, nullptr, autocheck);
    });
    EXPECT_EQ(result, KyrSubdBooleanFalse);
    ASSERT_EQ(repaired.GetCount(), 2);
    EXPECT_EQ(repaired[0], &a_);
    EXPECT_EQ(repaired[1], &b_);
    EXPECT_EQ(element->propagations, autocheck == 0 ? 1 : 0);
    delete element;
  }
}

// Occurrences that share a cell: an element that lies on the shared cell's occurrence is the
// expected touch and is disposed of; the pair is acceptable.
TEST_F(IntersectionCheck, ElementOnTheCommonCell_AcceptedAndDisposed) {
  KyrVqVertex* shared = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  Share(shared);
  KyrSubdVertex holder;
  shared->GetSubdVertices().Add(&holder);
  auto* element = new Found(0);
  element->SetContainerAndDimension(&holder, 1);
  b_.found = {element};
  KyrSubdTest::TheLog().Clear();
  EXPECT_EQ(Check(1), KyrSubdBooleanTrue);
  EXPECT_TRUE(KyrSubdTest::TheLog().WasDeleted(element));
  shared->GetSubdVertices().Remove(&holder);
}

// An accepted element whose first disposal fails: the error waits until every accepted element
// was disposed of, so the one after it is disposed of all the same; the recovery disposes of the
// failed one again.
TEST_F(IntersectionCheck, DisposalError_RaisedOnlyAfterEveryAcceptedElement) {
  class FailsOnce : public Found {
   public:
    using Found::Found;
    void CleanTouched() override {
      Found::CleanTouched();
      if (cleanedTouched == 1) KyrSubdBlockThrowInternalError();
    }
  };
  KyrVqVertex* shared = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  Share(shared);
  KyrSubdVertex holder;
  shared->GetSubdVertices().Add(&holder);
  auto* failing = new FailsOnce(0);
  auto* next = new Found(0);
  failing->SetContainerAndDimension(&holder, 1);
  next->SetContainerAndDimension(&holder, 1);
  b_.found = {failing, next};
  KyrSubdTest::TheLog().Clear();
  Check(1);
  EXPECT_TRUE(KyrSubdTest::TheLog().WasDeleted(next));
  EXPECT_TRUE(KyrSubdTest::TheLog().WasDeleted(failing));
  EXPECT_FALSE(left_.collector || left_.workList) << "the session is left as found";
  shared->GetSubdVertices().Remove(&holder);
}

// A failed intersection in autocheck form, by option word: 0x4 absorbs it for occurrences that
// share a cell, 0x100 turns the absorbed error into TRUE; an element refused by the validity
// test is accepted when an option control without 0x200 is given.
TEST_F(IntersectionCheck, AutocheckOptions_DecideFailuresAndRefusedElements) {
  struct Row {
    const char* name;
    uint32_t word;
    bool shared;
    bool fails;
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"FailureWithoutOption", 0x0, true, true, KyrSubdBooleanFalse},
      {"FailureTrueOnError", 0x100, false, true, KyrSubdBooleanTrue},
      {"FailureSharedByVertex", 0x4, true, true, KyrSubdBooleanTrue},
      {"FailureByVertexNothingShared", 0x4, false, true, KyrSubdBooleanFalse},
      {"RefusedElementAcceptedByControl", 0x0, true, false, KyrSubdBooleanTrue},
  };
  KyrVqVertex* shared = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Probe a("A");
    Probe b("B");
    a.SetClass(a_.GetClass());
    b.SetClass(b_.GetClass());
    KyrSubdTest::Occurrence onA("a", 0);
    KyrSubdTest::Occurrence onB("b", 0);
    if (row.shared) {
      onA.SetClass(shared);
      onB.SetClass(shared);
      a.AddBoundary(&onA);
      b.AddBoundary(&onB);
    }
    a.fails = b.fails = row.fails;
    if (!row.fails) b.found = {new Found};
    KyrOrxVoBOptionControl options;
    options.SetWord(row.word);
    KyrSubdBoolean result = KyrSubdBooleanUnset;
    RunInConfiguredSession([&] {
      result = a.CheckGeometricIntersectionNoBox(&check_, &b, nullptr, nullptr, &options, nullptr,
                                                 KyrSubdBooleanFalse, nullptr, 1);
    });
    EXPECT_EQ(result, row.expected);
  }
}

// A bar that interrupts the run at its first report, as a user's interruption does.
class InterruptingBar : public KyrOrxProgressBar {
 public:
  bool SetProgress(double, double, int, const char*) override {
    ++reports;
    KyrSubdBlockThrowInternalError(kInterrupted);
  }
  static constexpr unsigned kInterrupted = 0x20002;
  int reports = 0;
};

// An interruption raised from the progress bar leaves the check, in either form and whatever
// the option word says (0x100 turns only the absorbed errors into TRUE); nothing is intersected
// and the session is left as found. Contrast: a failed intersection is absorbed.
TEST_F(IntersectionCheck, ProgressInterruption_LeavesTheCheckInEveryForm) {
  struct Row {
    const char* name;
    unsigned char autocheck;
    uint32_t word;
    bool withControl;
  };
  const Row rows[] = {
      {"BooleanForm", 0, 0x0, false},
      {"Autocheck", 1, 0x0, false},
      {"AutocheckTrueOnError", 1, 0x100, true},
      {"AutocheckAdjacentByVertex", 1, 0x4, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    InterruptingBar bar;
    KyrOrxVoBOptionControl options;
    options.SetWord(row.word);
    a_.intersections = b_.intersections = 0;
    unsigned code = 0;
    RunInConfiguredSession([&] {
      code = CodeOf([&] {
        a_.CheckGeometricIntersectionNoBox(&check_, &b_, nullptr, &bar,
                                           row.withControl ? &options : nullptr, nullptr,
                                           KyrSubdBooleanFalse, nullptr, row.autocheck);
      });
      left_ = StateOf(KyrSubdSession::GetParameters());
    });
    EXPECT_EQ(code, InterruptingBar::kInterrupted);
    EXPECT_EQ(bar.reports, 1);
    EXPECT_EQ(a_.intersections + b_.intersections, 0);
    EXPECT_FALSE(left_.collector);
    EXPECT_FALSE(left_.createdFaces);
    EXPECT_FALSE(left_.workList);
  }
}

// With bit 0x200 the refused elements go through the confusion tests: a confused face bounded
// only by the common edge of the two occurrences is accepted (and traced); one bounded elsewhere
// goes on to the option test, which keeps it.
TEST_F(IntersectionCheck, ConfusionTests_ConfusedFaceOnTheCommonEdgeAccepted) {
  class Confused : public Found {
   public:
    KyrSubdBoolean IsCF() const override { return KyrSubdBooleanTrue; }
  };
  KyrVqCell* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqCell* elsewhere = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  sharedA_.SetClass(edge);
  sharedB_.SetClass(edge);
  a_.AddBoundary(&sharedA_);
  b_.AddBoundary(&sharedB_);
  for (bool onCommonEdge : {true, false}) {
    SCOPED_TRACE(onCommonEdge ? "on the common edge" : "elsewhere");
    KyrSubdTest::Occurrence bound("bound", 1);
    bound.SetClass(onCommonEdge ? edge : elsewhere);
    auto* element = new Confused;
    element->AddBoundary(&bound);
    b_.found = {element};
    KyrOrxVoBOptionControl options;
    options.SetWord(0x200);
    KyrSubdTest::TheLog().Clear();
    KyrSubdBoolean result = KyrSubdBooleanUnset;
    KyrOrxOutput::RedirectStandardToStrings(true);
    const std::string owed = OwedMemberMetBy([&] {
      RunInConfiguredSession([&] {
        result = a_.CheckGeometricIntersectionNoBox(&check_, &b_, nullptr, nullptr, &options,
                                                    nullptr, KyrSubdBooleanFalse, nullptr, 1);
      });
    });
    const std::string trace = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(owed, "");
    if (onCommonEdge) {
      EXPECT_EQ(result, KyrSubdBooleanTrue);
      EXPECT_EQ(trace, "ConfusedFaceOnCommonEdge\n");
      EXPECT_TRUE(KyrSubdTest::TheLog().WasDeleted(element));
    } else {
      // The option test sees the confused face and, without bit 0x10, names it and leaves it a
      // collision: the intersection is refused.
      EXPECT_EQ(result, KyrSubdBooleanFalse);
      EXPECT_EQ(trace, "ConfusedFaceFound\n");
      if (!KyrSubdTest::TheLog().WasDeleted(element)) delete element;
    }
  }
  ForgetOwedMembersMet();
}

// An engine face (not a face surface) whose raw intersection puts the elements of `found` into
// the session's work list; its common cells are those of its listed boundaries.
class FaceProbe : public KyrSubdTest::OccurrenceOf<KyrSubdFace> {
 public:
  explicit FaceProbe(std::string name) : KyrSubdTest::OccurrenceOf<KyrSubdFace>(std::move(name), 2) {}
  void IntersectGeometry(KyrSubdOccurence*, KyrSubdArrayOccurenceP&) override {
    KyrSubdArrayOccurenceP* work = KyrSubdSession::GetParameters()->_CurrentOccurences;
    for (KyrSubdOccurence* element : found) work->Add(element);
  }
  KyrSubdBoolean IsConnectedTo(KyrSubdOccurence* other, KyrSubdArrayVqCellP* cells) override {
    return KyrSubdOccurence::IsConnectedTo(other, cells);
  }
  std::vector<KyrSubdOccurence*> found;
};

// Autocheck of two faces with an option control: with bit 0x4, faces that share a vertex but no
// edge accept every element at once and trace "AdjacentFaceByVertex" once per element; a
// shared edge, the bit missing, or occurrences that are not faces leave the trace out (the
// control then accepts the refused elements all the same).
TEST_F(IntersectionCheck, AutocheckAdjacentFacesByVertex_TracedOncePerElement) {
  struct Row {
    const char* name;
    uint32_t word;
    bool faces;
    bool edgeShared;
    int traces;
  };
  const Row rows[] = {
      {"FacesSharingAVertex", 0x4, true, false, 2},
      {"FacesSharingAnEdgeToo", 0x4, true, true, 0},
      {"WithoutTheBit", 0x0, true, false, 0},
      {"NotFaces", 0x4, false, false, 0},
  };
  KyrVqVertex* vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqCell* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  ASSERT_NE(edge, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FaceProbe faceA("A");
    FaceProbe faceB("B");
    Probe plainA("A");
    Probe plainB("B");
    KyrSubdTest::OccurrenceOf<KyrSubdOccurence>* a = &plainA;
    KyrSubdTest::OccurrenceOf<KyrSubdOccurence>* b = &plainB;
    if (row.faces) {
      faceA.SetClass(a_.GetClass());
      faceB.SetClass(b_.GetClass());
    } else {
      plainA.SetClass(a_.GetClass());
      plainB.SetClass(b_.GetClass());
    }
    KyrSubdTest::Occurrence vertexOnA("a", 0), vertexOnB("b", 0), edgeOnA("ea", 1), edgeOnB("eb", 1);
    vertexOnA.SetClass(vertex);
    vertexOnB.SetClass(vertex);
    edgeOnA.SetClass(edge);
    edgeOnB.SetClass(edge);
    auto* first = new Found;
    auto* second = new Found;
    KyrSubdOccurence* self = row.faces ? static_cast<KyrSubdOccurence*>(&faceA) : a;
    KyrSubdOccurence* other = row.faces ? static_cast<KyrSubdOccurence*>(&faceB) : b;
    if (row.faces) {
      faceA.AddBoundary(&vertexOnA);
      faceB.AddBoundary(&vertexOnB);
      if (row.edgeShared) faceA.AddBoundary(&edgeOnA), faceB.AddBoundary(&edgeOnB);
      faceB.found = {first, second};
    } else {
      plainA.AddBoundary(&vertexOnA);
      plainB.AddBoundary(&vertexOnB);
      plainB.found = {first, second};
    }
    KyrOrxVoBOptionControl options;
    options.SetWord(row.word);
    KyrSubdTest::TheLog().Clear();
    KyrSubdBoolean result = KyrSubdBooleanUnset;
    KyrOrxOutput::RedirectStandardToStrings(true);
    RunInConfiguredSession([&] {
      result = self->CheckGeometricIntersectionNoBox(&check_, other, nullptr, nullptr, &options,
                                                     nullptr, KyrSubdBooleanFalse, nullptr, 1);
    });
    const std::string trace = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(result, KyrSubdBooleanTrue);
    std::string expected;
    for (int i = 0; i < row.traces; ++i) expected += "AdjacentFaceByVertex\n";
    EXPECT_EQ(trace, expected);
    EXPECT_TRUE(KyrSubdTest::TheLog().WasDeleted(first));
    EXPECT_TRUE(KyrSubdTest::TheLog().WasDeleted(second));
  }
}

// The recovery of a failed intersection destroys the other occurrence's contents of its own
// dimension, also one whose destruction leaves it in place.
TEST_F(IntersectionCheck, FailedIntersection_ContentsOfTheOtherAreDestroyed) {
  auto* content = new KyrSubdTest::Occurrence("content", 2);
  b_.LinkIsoDimContent(content, 0);
  b_.fails = a_.fails = true;
  KyrSubdTest::TheLog().Clear();
  EXPECT_EQ(Check(0), KyrSubdBooleanTrue);
  EXPECT_EQ(b_.GetIsoDimContentsCount(), 0);
  EXPECT_EQ(KyrSubdTest::TheLog().destroyed.size(), 1u);
  EXPECT_TRUE(KyrSubdTest::TheLog().WasDeleted(content));
}

TEST_F(IntersectionCheck, BoxTest_DisjointBoxesComputeNothing) {
  struct Row {
    const char* name;
    double low, high;
    bool explicitBox;
    KyrSubdBoolean expected;
    int intersections;
  };
  const Row rows[] = {{"ApartFromGetMathBox", 5, 6, false, KyrSubdBooleanFalse, 0},
                      {"ApartFromGivenBox", 5, 6, true, KyrSubdBooleanFalse, 0},
                      {"MeetingBoxes", 0.5, 2, false, KyrSubdBooleanTrue, 1},
                      {"TouchingWithinResolution", 1 + 1e-9, 2, true, KyrSubdBooleanTrue, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    a_.intersections = b_.intersections = 0;
    KyrMathBox given = BoxOf(row.low, row.high);
    b_.box = row.explicitBox ? BoxOf(100, 101) : given;
    KyrSubdBoolean result = KyrSubdBooleanUnset;
    RunInConfiguredSession([&] {
      result = a_.CheckGeometricIntersection(&check_, &b_, nullptr, nullptr,
                                             row.explicitBox ? &given : nullptr, nullptr);
    });
    EXPECT_EQ(result, row.expected);
    EXPECT_EQ(a_.intersections + b_.intersections, row.intersections);
  }
}

TEST_F(IntersectionCheck, MissingInputs_RaiseTheEngineError) {
  KyrSubdTest::Occurrence dead("dead", 2);
  dead.SetCollectorMark(1);
  RunInConfiguredSession([&] {
    EXPECT_EQ(CodeOf([&] {
                a_.CheckGeometricIntersectionNoBox(nullptr, &b_, nullptr, nullptr, nullptr, nullptr,
                                                   KyrSubdBooleanFalse, nullptr, 0);
              }),
              kAbort);
    EXPECT_EQ(CodeOf([&] {
                a_.CheckGeometricIntersectionNoBox(&check_, &dead, nullptr, nullptr, nullptr,
                                                   nullptr, KyrSubdBooleanFalse, nullptr, 0);
              }),
              kAbort);
    EXPECT_EQ(CodeOf([&] {
                a_.CheckGeometricIntersection(&check_, &a_, nullptr, nullptr, nullptr, nullptr);
              }),
              kAbort);
  });
  // Without engine factory, and outside a session (no configuration).
  SetFactory(nullptr);
  RunInConfiguredSession([&] {
    EXPECT_EQ(CodeOf([&] {
                a_.CheckGeometricIntersectionNoBox(&check_, &b_, nullptr, nullptr, nullptr,
                                                   nullptr, KyrSubdBooleanFalse, nullptr, 0);
              }),
              kAbort);
    EXPECT_EQ(KyrSubdSession::GetParameters()->_GarbageCollector, nullptr);
  });
  SetFactory(&factory_);
  EXPECT_EQ(CodeOf([&] {
              a_.CheckGeometricIntersectionNoBox(&check_, &b_, nullptr, nullptr, nullptr, nullptr,
                                                 KyrSubdBooleanFalse, nullptr, 0);
            }),
            kAbort);
  dead.SetCollectorMark(0);
}

// Checked against itself, a face surface is acceptable; any other occurrence is an error.
TEST(IntersectionCheckOnACube, AgainstItself_TrueForAFaceSurfaceOnly) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdCheckParameters check(&factory, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
  KyrSubdFaceSurface* face = cube.faces[0]->GetSubdFace();
  ASSERT_NE(face, nullptr);
  KyrSubdTest::Occurrence plain("plain", 2);
  RunInConfiguredSession([&] {
    EXPECT_EQ(face->CheckGeometricIntersectionNoBox(&check, face, nullptr, nullptr, nullptr,
                                                    nullptr, KyrSubdBooleanFalse, nullptr, 1),
              KyrSubdBooleanTrue);
    EXPECT_EQ(CodeOf([&] {
                plain.CheckGeometricIntersectionNoBox(&check, &plain, nullptr, nullptr, nullptr,
                                                      nullptr, KyrSubdBooleanFalse, nullptr, 0);
              }),
              kAbort);
  });
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Autocheck of two face surfaces of one cube at an angle along their common edge, with the body
// in the session: the pair is acceptable, no owed member is met on the way, and nothing is left
// on the faces.
TEST(IntersectionCheckOnACube, AutocheckOfFacesAtAnAngle_TrueAndNothingLeft) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdFaceSurface* bottom = cube.faces[0]->GetSubdFace();
  KyrSubdFaceSurface* front = cube.faces[2]->GetSubdFace();
  KyrSubdCheckParameters check(&factory, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
  KyrSubdBoolean result = KyrSubdBooleanUnset;
  const std::string owed = OwedMemberMetBy([&] {
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = brep.Body();
      result = bottom->CheckGeometricIntersectionNoBox(&check, front, nullptr, nullptr, nullptr,
                                                       nullptr, KyrSubdBooleanFalse, nullptr, 1);
      KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
    });
  });
  EXPECT_EQ(owed, "");
  EXPECT_EQ(result, KyrSubdBooleanTrue);
  for (KyrSubdFaceSurface* face : {bottom, front}) {
    EXPECT_EQ(face->GetLowerDimContentsCount(), 0);
    EXPECT_EQ(face->GetIsoDimContentsCount(), 0);
  }
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
