// The four booleans of two overlapping boxes, A = [0,2]^3 and B = [1,3]^3, through the public
// boolean operator: each result is the solid of its operation (counts, enclosed volume, box, one
// closed shell), the factory gains one body, the operands come out as they went in, the journal
// traces every face of the result to the inputs and every input face to the result or to its
// deletion, no warning is raised in warning mode 701, and a failed call leaves the operator and
// the operands ready for the next one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "KyrBody.h"
#include "KyrBodyInputElementAttribute.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

using Solid = KyrTestSolid;
using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

class KyrSubdTwoBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    a_.Body()->Freeze();
    b_.Body()->Freeze();
  }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // A boolean operator on the factory with a journal of its own, at the build's level and with
  // warnings on (mode 701).
  struct Operator {
    explicit Operator(KyrGeoFactory& factory) {
      auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
      journal = std::make_unique<KyrOrxJournalList>(configuration);
      data = std::make_unique<KyrTopData>(configuration, journal.get());
      configuration->Release();
      op.reset(KyrCreateTopBooleanOperator(&factory, data.get(), nullptr));
      if (op) op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
    }
    std::unique_ptr<KyrOrxJournalList> journal;
    std::unique_ptr<KyrTopData> data;
    std::unique_ptr<KyrTopBooleanOperator> op;
  };

  static std::vector<KyrIOrxObject*> InputFaces(const KyrTestBrep& first,
                                                const KyrTestBrep& second) {
    std::vector<KyrIOrxObject*> faces = KyrTestFacesOf(first.Body());
    for (KyrIOrxObject* face : KyrTestFacesOf(second.Body())) faces.push_back(face);
    return faces;
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

// In live mode the result body carries the list of operands during the computation only: the
// attribute stays on the result, emptied.
TEST_F(KyrSubdTwoBoxesTest, LiveMode_ResultListsTheOperandsDuringTheRun) {
  Operator t(factory_);
  ASSERT_NE(t.op, nullptr);
  t.op->SetLiveMode(1);
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { result = t.op->Inter(a_.BodyItf(), b_.BodyItf(), nullptr); }),
            "");
  ASSERT_NE(result, nullptr);
  KyrBodyInputElementAttribute* inputs =
      KyrBodyInputElementAttribute::GetInputElementAttribute(result);
  ASSERT_NE(inputs, nullptr);
  EXPECT_EQ(inputs->GetBody(), result);
  KyrListPtrKyrBody bodies;
  inputs->GetInputElements(bodies);
  EXPECT_EQ(bodies.Size(), 0);
}

TEST_F(KyrSubdTwoBoxesTest, EachOperationGivesItsSolid_TracedByItsJournal) {
  struct Case {
    const char* what;
    Entry entry;
    bool aFirst;
    Solid solid;
  };
  const Case cases[] = {
      {"union",
       &KyrTopologicalOperator::Union,
       true,
       {{20, 30, 12, 1}, 1, 15, {0, 0, 0}, {3, 3, 3}}},
      {"intersection",
       &KyrTopologicalOperator::Inter,
       true,
       {{8, 12, 6, 1}, 1, 1, {1, 1, 1}, {2, 2, 2}}},
      {"A-B", &KyrTopologicalOperator::Diff, true, {{14, 21, 9, 1}, 1, 7, {0, 0, 0}, {2, 2, 2}}},
      {"B-A", &KyrTopologicalOperator::Diff, false, {{14, 21, 9, 1}, 1, 7, {1, 1, 1}, {3, 3, 3}}},
  };
  const Solid box = {{8, 12, 6, 1}, 1, 8, {0, 0, 0}, {2, 2, 2}};
  KyrTestExpectSolid(KyrTestReadSolid(a_.Body()), box);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KyrTestBrep& first = c.aFirst ? a_ : b_;
    const KyrTestBrep& second = c.aFirst ? b_ : a_;
    Operator t(factory_);
    ASSERT_NE(t.op, nullptr);
    const int bodies = KyrTestBodiesIn(factory_);
    ForgetOwedMembersMet();
    KyrBody* result = (t.op.get()->*c.entry)(first.BodyItf(), second.BodyItf(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    ASSERT_NE(body, nullptr);
    KyrTestExpectSolid(KyrTestReadSolid(body), c.solid);
    EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1) << "one new body";
    EXPECT_EQ(t.op->GetWarning(), nullptr) << "no warning in mode 701";

    KyrSubdArrayVqShellP shells;
    body->GetShellDomains(shells);
    ASSERT_EQ(shells.GetCount(), 1);
    EXPECT_TRUE(shells[0]->IsClosed());

    // The model's check-up around the result and both operands.
    KyrListPtrKyrIOrxObject checked;
    for (KyrVqBody* b : {body, a_.Body(), b_.Body()}) checked.Append(b->GetInterface());
    EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "two boxes"), 0);

    // The operands as they went in.
    for (const KyrTestBrep* operand : {&a_, &b_}) {
      const Solid s = KyrTestReadSolid(operand->Body());
      EXPECT_EQ(std::vector<int>(s.cells, s.cells + 3), (std::vector<int>{8, 12, 6}));
      EXPECT_NEAR(s.volume, 8, 1e-9);
      EXPECT_TRUE(operand->Body()->IsFrozen());
    }

    // Every face of the result is an input face or comes from one; every input face is in the
    // result, has its last images there or is reported deleted.
    const std::vector<KyrIOrxObject*> inputs = InputFaces(first, second);
    const std::vector<KyrIOrxObject*> outputs = KyrTestFacesOf(body);
    for (KyrIOrxObject* face : outputs) {
      if (std::find(inputs.begin(), inputs.end(), face) != inputs.end()) continue;
      KyrListPtrKyrIOrxObject firsts;
      t.journal->FindFirsts(face, firsts);
      EXPECT_TRUE(KyrTestAnyIn(firsts, inputs)) << "a result face of no input face";
    }
    for (KyrIOrxObject* face : inputs) {
      if (std::find(outputs.begin(), outputs.end(), face) != outputs.end()) continue;
      KyrListPtrKyrIOrxObject lasts;
      t.journal->FindLasts(face, lasts);
      EXPECT_TRUE(KyrTestAnyIn(lasts, outputs) || t.journal->IsDeleted(face))
          << "an input face neither kept, nor followed, nor deleted";
    }

    // The same call again gives the same solid.
    Operator again(factory_);
    KyrBody* repeated = (again.op.get()->*c.entry)(first.BodyItf(), second.BodyItf(), nullptr);
    KyrTestExpectSolid(
        KyrTestReadSolid(repeated ? KyrOrxTopologyImpl::GetImplementVqBody(repeated) : nullptr),
        c.solid);
  }
}

// A call refused for a null operand leaves nothing behind: the next union on the same
// operator still gives the union.
TEST_F(KyrSubdTwoBoxesTest, AfterAFailedCall_TheNextUnionStillGivesTheUnion) {
  Operator t(factory_);
  ASSERT_NE(t.op, nullptr);
  const int bodies = KyrTestBodiesIn(factory_);
  EXPECT_ANY_THROW(t.op->Union(a_.BodyItf(), nullptr, nullptr));
  EXPECT_ANY_THROW(t.op->Diff(nullptr, b_.BodyItf(), nullptr));
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
  ForgetOwedMembersMet();
  KyrBody* result = t.op->Union(a_.BodyItf(), b_.BodyItf(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  KyrTestExpectSolid(
      KyrTestReadSolid(result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr),
      {{20, 30, 12, 1}, 1, 15, {0, 0, 0}, {3, 3, 3}});
}

// With the level at which the stage completes scars whether or not a report step asked for it
// forced on, the topology intersection of the two boxes runs its scar completion in every
// operation: the scars of two boxes are closed already, so each result is still its solid.
TEST_F(KyrSubdTwoBoxesTest, ScarCompletionForcedOn_EachOperationStillGivesItsSolid) {
  KyrOrxVersionningHooks::Force("Intersection_MultiVolumeScarComplete", 0);
  KyrReadOnceHooks::ForgetAll();
  struct Case {
    const char* what;
    Entry entry;
    Solid solid;
  };
  const Case cases[] = {
      {"union", &KyrTopologicalOperator::Union, {{20, 30, 12, 1}, 1, 15, {0, 0, 0}, {3, 3, 3}}},
      {"intersection", &KyrTopologicalOperator::Inter, {{8, 12, 6, 1}, 1, 1, {1, 1, 1}, {2, 2, 2}}},
      {"A-B", &KyrTopologicalOperator::Diff, {{14, 21, 9, 1}, 1, 7, {0, 0, 0}, {2, 2, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Operator t(factory_);
    ASSERT_NE(t.op, nullptr);
    ForgetOwedMembersMet();
    KyrBody* result = (t.op.get()->*c.entry)(a_.BodyItf(), b_.BodyItf(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    KyrTestExpectSolid(
        KyrTestReadSolid(result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr),
        c.solid);
    EXPECT_EQ(t.op->GetWarning(), nullptr);
  }
  KyrOrxVersionningHooks::Unforce("Intersection_MultiVolumeScarComplete");
  KyrReadOnceHooks::ForgetAll();
}

}  // namespace
