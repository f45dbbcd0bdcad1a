// The entries of a duplication: DuplicateTopology (the manager made for the call, the activation
// of the duplicate, the lying-on mode read from the switch), SmartDuplicate (when it activates,
// the target that becomes inactive), LocalDuplicate (frozen containers, the tested flag, the
// smart duplicator handed out) and the occurrence entries.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "model/KyrItfTestTopology.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdge.h"
#include "KyrSubdVertex.h"
#include "KyrTestLyingOnEdge.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqduplicateManager.h"

namespace {

using KyrTestModel::CodeOf;

// A fixture topology whose duplicate records its calls and answers `image` (itself when null);
// with `inactivateTarget` it takes the target out of its context first, with `fail` it throws.
class DuplicatedTopology : public KyrItfTestTopology {
 public:
  DuplicatedTopology(KyrOrxContainer* container, short dimension, short highDimension)
      : KyrItfTestTopology(container, dimension, highDimension) {}

  // The call is recorded before the throw and before the target is inactivated, so a call that
  // fails is still counted. Without a smart duplicator the recorded full-duplication value is -1,
  // which can't be confused with a setting of 0 or 1.
  KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                           KyrVqduplicateManager* manager) override {
    calls.push_back({target, smart, manager, smart ? smart->GetFullDuplication() : short(-1)});
    if (fail) KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kBrokenInvariant));
    if (inactivateTarget) target->Inactivate(1);
    return image ? image : this;
  }

  // The pointers are kept to be compared, not followed: recording them takes no reference, so the
  // objects may be gone once the entry returns. The full-duplication setting is copied as a value
  // for that reason, and stays readable after the call.
  struct Call {
    KyrVqBody* target;
    KyrVqSmartBodyDuplicator* smart;
    KyrVqduplicateManager* manager;
    short fullDuplication;
  };
  std::vector<Call> calls;
  // Not owned. While it is null, `duplicate` answers the topology itself, which looks to the
  // caller like a shared object.
  KyrVqTopology* image = nullptr;
  bool inactivateTarget = false;
  bool fail = false;
};

class KyrVqDuplicateTopologyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests compare the report count with exact totals, so it has to start from zero whatever
    // ran before.
    KyrOrxnullHooks::Reset();
    body_ = NewBody();
  }
  KyrVqBody* NewBody() {
    return KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  // The topology is made with the factory as its container, and the fixture keeps no pointer to
  // delete it by.
  DuplicatedTopology* New(short dimension, short highDimension) {
    return new DuplicatedTopology(&factory_, dimension, highDimension);
  }
  KyrVqEdge* NewEdge() {
    auto* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    edge->SetCurve(factory_.CreateEdgeCurve(line), 1);
    return edge;
  }

  KyrGeoFactory factory_;
  KyrVqBody* body_ = nullptr;
};

// DuplicateTopology -----------------------------------------------------------------------------

TEST_F(KyrVqDuplicateTopologyTest, DuplicateTopology_UntouchedEdgeIsSharedAndNothingIsMade) {
  // The edge is neither touched nor frozen, so the answer is the edge itself, even with activation
  // asked for. The object count is taken after the edge and its curve exist, so that any copy made
  // by the call would show as a difference.
  KyrVqEdge* edge = NewEdge();
  const int objects = factory_.Size();
  EXPECT_EQ(edge->DuplicateTopology(body_, nullptr, 1), edge);
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqDuplicateTopologyTest, DuplicateTopology_FrozenEdgeCopiedAndActiveInTheTarget) {
  KyrVqEdge* edge = NewEdge();
  // Both marks are set before the call, in contrast with the shared edge of the previous test. The
  // copy ends with its upward links computed for the target, and the touched mark of the source is
  // gone afterwards.
  edge->SetTouched(true);
  edge->SetStateBits(KyrOrxObject::kFrozen1);
  KyrVqTopology* copy = edge->DuplicateTopology(body_, nullptr, 1);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, edge);
  EXPECT_TRUE(copy->HasUpwardLinksInContextOfBody(body_));
  EXPECT_FALSE(edge->IsTouched());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqDuplicateTopologyTest, DuplicateTopology_ActivatesTheDuplicateOnlyWhenAsked) {
  // Both topologies are made anew in each round. If the image were reused, links computed for the
  // body in one round could still be there in the next and hide the effect of the argument.
  for (const int activate : {0, 1}) {
    DuplicatedTopology* topology = New(0, 0);
    DuplicatedTopology* image = New(0, 0);
    topology->image = image;
    EXPECT_EQ(topology->DuplicateTopology(body_, nullptr, activate), image);
    EXPECT_EQ(image->HasUpwardLinksInContextOfBody(body_), activate == 1);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqDuplicateTopologyTest, DuplicateTopology_ManagerServesTheCallWithTheSmartSetting) {
  DuplicatedTopology* topology = New(1, 0);
  // No image is set, so the duplicate answers the topology itself and the entry passes that on
  // unchanged. The recorded call shows the target and the smart duplicator arriving as given,
  // along with a manager that the test did not supply.
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, nullptr, body_, nullptr);
  smart->SetDuplicateLyingOn(1);
  EXPECT_EQ(topology->DuplicateTopology(body_, smart, 0), topology);
  ASSERT_EQ(topology->calls.size(), 1u);
  EXPECT_EQ(topology->calls[0].target, body_);
  EXPECT_EQ(topology->calls[0].smart, smart);
  ASSERT_NE(topology->calls[0].manager, nullptr);
  // The test made the duplicator and gives up its own reference here, after the last comparison
  // that uses the pointer.
  smart->Release();
}

TEST_F(KyrVqDuplicateTopologyTest, DuplicateTopology_NullDuplicateIsReportedAndErrorsGoThrough) {
  KyrItfTestTopology* plain = new KyrItfTestTopology(&factory_, 1, 0);  // base duplicate: null
  EXPECT_EQ(plain->DuplicateTopology(body_, nullptr, 1), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);  // the base duplicate's report, then the entry's

  DuplicatedTopology* failing = New(1, 0);
  // The error is thrown inside `duplicate`, under the entry; the same code must come out of the
  // entry, neither swallowed nor turned into a null answer.
  failing->fail = true;
  EXPECT_EQ(CodeOf([&] { failing->DuplicateTopology(body_, nullptr, 0); }),
            KyrTopObjInternalError::kBrokenInvariant);
}

// SmartDuplicate --------------------------------------------------------------------------------

struct SmartRow {
  const char* name;
  bool targetActive;
  // When set, the upward links of the source are computed for the target before the call;
  // otherwise the source has no context at all.
  bool activeInTarget;
  // When set, the test holds an extra reference on the source during the call, which is enough to
  // count as a use.
  bool used;
  bool activated;  // the image ends active in the target
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the row.
void PrintTo(const SmartRow& row, std::ostream* os) { *os << row.name; }

class KyrVqDuplicateTopologySmartTest : public KyrVqDuplicateTopologyTest,
                                        public ::testing::WithParamInterface<SmartRow> {};

TEST_P(KyrVqDuplicateTopologySmartTest,
       SmartDuplicate_ActivatesOnlyAnUnusedTopologyOfAnActiveTarget) {
  const SmartRow& row = GetParam();
  DuplicatedTopology* topology = New(0, 0);
  DuplicatedTopology* image = New(0, 0);
  topology->image = image;
  // The links are computed while the target is still active, and only then may the target be taken
  // out of its context. The extra reference comes last and is given back after the checks, so that
  // it covers the whole call.
  if (row.activeInTarget) topology->EnsureInverseCache(body_, "Test", 0);
  if (!row.targetActive) body_->Inactivate(1);
  if (row.used) topology->AddRef();
  EXPECT_EQ(topology->SmartDuplicate(body_, nullptr), image);
  EXPECT_EQ(image->HasUpwardLinksInContextOfBody(body_), row.activated);
  if (row.used) topology->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The image is activated in the first row only: target active, source active in it, source unused.
// NotActiveInTarget changes just the second condition and Used just the third. TargetInactive
// drops the first two together, as its source is not made active either.
INSTANTIATE_TEST_SUITE_P(Cases, KyrVqDuplicateTopologySmartTest,
                         ::testing::Values(SmartRow{"ActiveUnused", true, true, false, true},
                                           SmartRow{"NotActiveInTarget", true, false, false, false},
                                           SmartRow{"Used", true, true, true, false},
                                           SmartRow{"TargetInactive", false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixture's `duplicate` inactivates the body in the middle of the call, so a target that was
// active on entry no longer is on return, and the entry throws. The null target that follows gives
// null and one report; a total of 1 also shows that the throwing call reported nothing.
TEST_F(KyrVqDuplicateTopologyTest, SmartDuplicate_TargetLeavingItsContextThrowsAndNullIsReported) {
  DuplicatedTopology* topology = New(0, 0);
  topology->inactivateTarget = true;
  EXPECT_EQ(CodeOf([&] { topology->SmartDuplicate(body_, nullptr); }),
            KyrTopObjInternalError::kInvalidUpwardModelling);
  EXPECT_EQ(topology->SmartDuplicate(nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// LocalDuplicate --------------------------------------------------------------------------------

// top -> frozen -> face -> vertex, active in the body.
class KyrVqLocalDuplicateTest : public KyrVqDuplicateTopologyTest {
 protected:
  // The links are computed from the top once the chain is complete, because a topology linked
  // afterwards would not be covered, and LocalDuplicate throws for a topology that is not active
  // in the body it is given. The frozen mark is set last, on the middle container alone, so the
  // top stays free to be duplicated.
  void SetUp() override {
    KyrVqDuplicateTopologyTest::SetUp();
    top_ = New(3, 3);
    frozen_ = New(2, 3);
    face_ = New(2, 0);
    vertex_ = New(0, 0);
    top_->AddChild(frozen_);
    frozen_->AddChild(face_, KyrVqLinkType::Oriented(1));
    face_->AddChild(vertex_);
    top_->EnsureInverseCache(body_, "Test", 0);
    frozen_->SetStateBits(KyrOrxObject::kFrozen1);
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override { configuration_->Release(); }

  DuplicatedTopology *top_ = nullptr, *frozen_ = nullptr, *face_ = nullptr, *vertex_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// The face is the topology to free. Its container is frozen, so the duplication has to start
// higher, at the top, which is not. The tested topology is that frozen container, hence the true
// flag. Container and top end touched, the face does not. The container records no call because
// the fixture's `duplicate` on the top does not go down to its children.
TEST_F(KyrVqLocalDuplicateTest, FrozenContainer_TopDuplicatedWithFullDuplicationAndHandedOut) {
  KyrVqSmartBodyDuplicator* smart = nullptr;
  KyrSubdBoolean flag = KyrSubdBooleanUnset;
  face_->LocalDuplicate(body_, configuration_, nullptr, &smart, frozen_, &flag);
  EXPECT_EQ(flag, KyrSubdBooleanTrue);
  ASSERT_NE(smart, nullptr);
  EXPECT_EQ(smart->GetDuplicatedVqBody(), body_);
  ASSERT_EQ(top_->calls.size(), 1u);
  EXPECT_EQ(top_->calls[0].target, body_);
  EXPECT_EQ(top_->calls[0].smart, smart);
  EXPECT_EQ(top_->calls[0].fullDuplication, 1);
  EXPECT_TRUE(frozen_->IsTouched());
  EXPECT_TRUE(top_->IsTouched());
  EXPECT_FALSE(face_->IsTouched());
  EXPECT_TRUE(frozen_->calls.empty());
  // A duplicator handed out through the output argument comes with a reference that the caller
  // must release.
  smart->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

struct LocalRow {
  const char* name;
  bool fromVertex;  // the topology to free is the vertex (its container is not frozen)
  bool topFrozen;   // the top is frozen too: nothing to duplicate
  bool testVertex;  // the tested topology is the vertex instead of the frozen container
  // The expected flag; Unset, the value it is given before the call, means that LocalDuplicate
  // must leave it unwritten.
  KyrSubdBoolean flag;
  bool duplicated;
};
void PrintTo(const LocalRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLocalDuplicateCaseTest : public KyrVqLocalDuplicateTest,
                                    public ::testing::WithParamInterface<LocalRow> {};

TEST_P(KyrVqLocalDuplicateCaseTest, LocalDuplicate_FlagAndDuplicationFollowTheClosure) {
  const LocalRow& row = GetParam();
  if (row.topFrozen) top_->SetStateBits(KyrOrxObject::kFrozen1);
  // A made-up non-null address that is compared but never followed. A null start value could not
  // tell an output left alone from one written with null.
  auto* sentinel = reinterpret_cast<KyrVqSmartBodyDuplicator*>(0x10);
  KyrVqSmartBodyDuplicator* smart = sentinel;
  KyrSubdBoolean flag = KyrSubdBooleanUnset;
  KyrVqTopology* tested = row.testVertex ? static_cast<KyrVqTopology*>(vertex_) : frozen_;
  (row.fromVertex ? vertex_ : face_)
      ->LocalDuplicate(body_, configuration_, nullptr, &smart, tested, &flag);
  EXPECT_EQ(flag, row.flag);
  EXPECT_EQ(top_->calls.size(), row.duplicated ? 1u : 0u);
  if (row.duplicated) {
    // This assertion is fatal on purpose: it leaves the test before Release could be called on the
    // made-up address.
    ASSERT_NE(smart, sentinel);
    smart->Release();
  } else {
    EXPECT_EQ(smart, sentinel);
    EXPECT_FALSE(frozen_->IsTouched());
  }
}

// NoFrozenContainer starts at the vertex, whose container, the face, is not frozen, so the frozen
// one higher up does not matter. TestedOutsideTheClosure duplicates the top, but the vertex lies
// below the face and the flag stays Unset. NoTopToDuplicate meets the tested container, so the
// flag is true, yet with the top frozen as well there is no call, no output and no touched mark.
// Flag and duplication are therefore independent.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqLocalDuplicateCaseTest,
    ::testing::Values(LocalRow{"NoFrozenContainer", true, false, false, KyrSubdBooleanUnset, false},
                      LocalRow{"TestedOutsideTheClosure", false, false, true, KyrSubdBooleanUnset,
                               true},
                      LocalRow{"NoTopToDuplicate", false, true, false, KyrSubdBooleanTrue, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqLocalDuplicateTest, LocalDuplicate_WithoutOutputReleasesTheDuplicator) {
  // With the output arguments left out, no reference reaches the caller. The recorded duplicator
  // pointer must not be used here; only the number of calls is checked.
  face_->LocalDuplicate(body_, configuration_, nullptr);
  EXPECT_EQ(top_->calls.size(), 1u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A null target or configuration gives one report each and returns. A body in which the face is
// not active throws instead, and so does the right body once inactive. The body is inactivated
// last, because nothing could be active in it afterwards. The top's empty record shows that each
// refusal comes before any duplication.
TEST_F(KyrVqLocalDuplicateTest, LocalDuplicate_MissingArgumentsReportedInactiveContextThrows) {
  face_->LocalDuplicate(nullptr, configuration_, nullptr);
  face_->LocalDuplicate(body_, nullptr, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrVqBody* other = NewBody();
  EXPECT_EQ(CodeOf([&] { face_->LocalDuplicate(other, configuration_, nullptr); }),
            KyrTopObjInternalError::kInvalidUpwardModelling);
  body_->Inactivate(1);
  EXPECT_EQ(CodeOf([&] { face_->LocalDuplicate(body_, configuration_, nullptr); }),
            KyrTopObjInternalError::kInvalidUpwardModelling);
  EXPECT_TRUE(top_->calls.empty());
}

// Occurrence entries ----------------------------------------------------------------------------

// An engine vertex whose duplicate answers `image` (itself when null), hidden or not.
class DuplicatedOccurrence : public KyrSubdVertex {
 public:
  // Operators declared in the class hide those of its bases, so `new` and `delete` on this type
  // use the global heap. The two belong together: memory taken from one allocator must not be
  // given back to another.
  static void* operator new(std::size_t size) { return ::operator new(size); }
  static void operator delete(void* p) { ::operator delete(p); }
  KyrSubdBoolean IsHiddenOccurence() override { return hidden; }
  KyrSubdOccurence* duplicate(KyrVqBody*, KyrVqSmartBodyDuplicator*,
                              KyrVqduplicateManager* manager) override {
    managers.push_back(manager);
    return image ? image : this;
  }
  KyrSubdBoolean hidden = KyrSubdBooleanFalse;
  KyrSubdOccurence* image = nullptr;
  std::vector<KyrVqduplicateManager*> managers;
};

class KyrVqDuplicateOccurrenceTest : public KyrVqDuplicateTopologyTest {
 protected:
  void TearDown() override {
    // The occurrences are heap objects owned by the fixture. Each is detached from its class
    // before it is deleted, and all this happens in TearDown, while the factory that holds the
    // classes still exists.
    for (DuplicatedOccurrence* occurrence : occurrences_) {
      occurrence->SetClass(nullptr);
      delete occurrence;
    }
  }
  /// An occurrence whose class is a new vertex.
  DuplicatedOccurrence* NewOccurrence() {
    occurrences_.push_back(new DuplicatedOccurrence);
    occurrences_.back()->SetClass(
        KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
    return occurrences_.back();
  }
  std::vector<DuplicatedOccurrence*> occurrences_;
};

TEST_F(KyrVqDuplicateOccurrenceTest, DuplicateOccurrence_ActivatesTheCellOfTheDuplicateWhenAsked) {
  for (const int activate : {0, 1}) {
    // Registering in NewOccurrence is what gets both objects deleted. Fresh ones in each round
    // also keep the activation of one round from showing in the next.
    DuplicatedOccurrence* occurrence = NewOccurrence();
    DuplicatedOccurrence* image = NewOccurrence();
    occurrence->image = image;
    EXPECT_EQ(occurrence->DuplicateOccurrence(body_, nullptr, activate), image);
    ASSERT_EQ(occurrence->managers.size(), 1u);
    EXPECT_NE(occurrence->managers[0], nullptr);
    EXPECT_EQ(image->GetClass()->HasUpwardLinksInContextOfBody(body_), activate == 1);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqDuplicateOccurrenceTest, DuplicateOccurrence_DeadDuplicateIsReportedAndNull) {
  DuplicatedOccurrence* occurrence = NewOccurrence();
  DuplicatedOccurrence* image = NewOccurrence();
  // The image is a valid pointer marked as collected. The entry treats such an answer like a null
  // one, with null and one report, even though activation was asked for.
  image->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  occurrence->image = image;
  EXPECT_EQ(occurrence->DuplicateOccurrence(body_, nullptr, 1), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // The live mark is put back before TearDown detaches and deletes the occurrence.
  image->SetCollectorMark(KyrSubdOccurence::kLiveMark);
}

TEST_F(KyrVqDuplicateOccurrenceTest,
       SmartDuplicate_ActivatesOnlyForAPublicOccurrenceOfAnActiveCell) {
  struct Row {
    KyrSubdBoolean hidden;
    bool cellActive;
    bool activated;
  };
  // The first row is the only one that activates. The second hides the occurrence although its
  // cell is active; the third has a visible occurrence whose cell was never made active in the
  // body.
  for (const Row row : {Row{KyrSubdBooleanFalse, true, true}, Row{KyrSubdBooleanTrue, true, false},
                        Row{KyrSubdBooleanFalse, false, false}}) {
    DuplicatedOccurrence* occurrence = NewOccurrence();
    DuplicatedOccurrence* image = NewOccurrence();
    occurrence->hidden = row.hidden;
    occurrence->image = image;
    KyrVqCell* cell = occurrence->GetClass();
    if (row.cellActive) cell->EnsureInverseCache(body_, "Test", 0);
    // The occurrence's own reference on its class counts as a use: lend it back for the call,
    // so that the cell is used by nobody.
    cell->Release();
    EXPECT_EQ(occurrence->SmartDuplicate(body_, nullptr), image);
    // Balances the Release above, so that the count is right again when TearDown detaches the
    // occurrence from its class.
    cell->AddRef();
    EXPECT_EQ(image->GetClass()->HasUpwardLinksInContextOfBody(body_), row.activated);
  }
  // The single report in the total comes from this null target; the three rounds above must add
  // none.
  EXPECT_EQ(NewOccurrence()->SmartDuplicate(nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Lying-on occurrences follow the switch "KyrLyingOnDup" --------------------------------------

using LyingOnEdge = KyrTestLyingOnEdge;

// Copies a touched frozen edge that carries a lying-on occurrence, with the factory's weak
// lying-on table holding an entry; answers 1 when the occurrence was duplicated onto the copy
// of the edge (and stayed on the source), 2 when it was moved to the copy as it is, 0 otherwise.
int CopyEdgeWithLyingOnOccurrence() {
  // The factory is local so that everything is built after the caller has set the switch. The edge
  // must be both touched and frozen, or it would be shared and there would be no copy for the
  // occurrence to go to.
  KyrGeoFactory factory;
  KyrVqBody* body = KyrTestModel::Make(factory, &KyrVqBody::CreationOrx)->CastToBody();
  KyrVqEdge* edge = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrOrxTopoWeakLink::GetOrCreate(&factory)->CreateEntry(edge);
  auto* occurrence = new LyingOnEdge(edge);
  edge->LinkOccurence(occurrence);
  edge->SetTouched(true);
  edge->SetStateBits(KyrOrxObject::kFrozen1);
  KyrVqTopology* copy = edge->DuplicateTopology(body, nullptr, 0);
  int answer = 0;
  if (occurrence->copy && occurrence->copy->GetClass() == copy && occurrence->GetClass() == edge)
    answer = 1;
  else if (!occurrence->copy && occurrence->GetClass() == copy)
    answer = 2;
  // A null report adds 10 to the answer: a moved occurrence with a report gives 12, which neither
  // test accepts, so a right placement can't cover up a report.
  return KyrOrxnullHooks::Count() == 0 ? answer : 10 + answer;
}

TEST(KyrVqDuplicateLyingOn, SwitchUnset_LyingOnOccurrenceMovesToTheCopyUnduplicated) {
  // The statement runs in a child process and hands its answer back as the exit code. The change
  // to the environment ends with that process, and clearing the variable first keeps the tester's
  // own environment from deciding the case.
  EXPECT_EXIT(
      {
        ::unsetenv("KyrLyingOnDup");
        std::exit(CopyEdgeWithLyingOnOccurrence());
      },
      ::testing::ExitedWithCode(2), "");
}

TEST(KyrVqDuplicateLyingOn, SwitchSet_LyingOnOccurrenceIsDuplicatedOntoTheCopy) {
  // The forced debug hook and the variable are set before the copy is made, and both stay inside
  // the child process, so the tests that follow don't see them.
  EXPECT_EXIT(
      {
        ::setenv("KyrLyingOnDup", "1", 1);
        KyrOrxDebugAvailableHooks::Force(1);
        std::exit(CopyEdgeWithLyingOnOccurrence());
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
