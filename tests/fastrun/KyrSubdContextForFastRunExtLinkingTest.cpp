// The boolean fast-run context in a subdivision session: found in the session's parameters by
// the engine (or not, by its statuses), the shells of each operand, and the building blocks that
// link shells and orient faces and positions by the session's operation.

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSubdArrayMultiVolumeP.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

// A context whose operand shells are the lists a test gives.
class LinkingContext : public KyrSubdContextForFastRunExt {
 public:
  KyrListPtrKyrShell operandShells[2];
  int retrievals = 0;
  void RetrieveOperandShells(short operand, KyrListPtrKyrShell& shells) override {
    ++retrievals;
    shells.Append(operandShells[operand - 1]);
  }
  using KyrSubdContextForFastRunExt::AdaptOriToOperationType_Boolean;
  using KyrSubdContextForFastRunExt::Boolean_DecideOrientationForLinking;
  using KyrSubdContextForFastRunExt::CleanHTOperandShells;
  using KyrSubdContextForFastRunExt::CreateHTOperandShells;
  using KyrSubdContextForFastRunExt::DecideShellForLinking_BetterIfInFirstBody;
  using KyrSubdContextForFastRunExt::DecideShellForLinking_FirstOneIsOK;
  using KyrSubdContextForFastRunExt::IsInHTFirstBodyShells;
  using KyrSubdContextForFastRunExt::IsInHTSecondBodyShells;
  using KyrSubdContextForFastRunExt::RetrieveOperandShells_FromMultiVolumes;
};

struct ReleaseContext {
  void operator()(KyrContextForFastRunExt* context) const { context->Release(); }
};

// Runs `work` in a boolean session whose operation is `operation`.
template <class Work>
void InSession(KyrSubdOperation operation, Work&& work) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_OperationType = operation;
    work(parameters);
  });
}

class KyrSubdContextForFastRunExtLinkingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    for (int i = 0; i < 4; ++i) {
      KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
      shells_.push_back(dynamic_cast<KyrShell*>(body->CreateShellInContainer(1)->GetInterface()));
    }
    // Operand 1 holds shells 0 and 1, operand 2 shells 2 and 3.
    context_->operandShells[0].Append(shells_[0]);
    context_->operandShells[0].Append(shells_[1]);
    context_->operandShells[1].Append(shells_[2]);
    context_->operandShells[1].Append(shells_[3]);
  }

  KyrGeoFactory factory_;
  std::vector<KyrShell*> shells_;
  std::unique_ptr<LinkingContext, ReleaseContext> context_{new LinkingContext()};
};

// The engine finds the context in its session unless it asks for a usable one and the statuses
// say it is not; outside any session there is none, and registering there is refused.
TEST_F(KyrSubdContextForFastRunExtLinkingTest, SessionRegistration_FoundByTheEngineByStatus) {
  EXPECT_EQ(KyrSubdContextForFastRunExt::SafeGetContextFromParameters(true, false), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { context_->AddMeToBooleanEnvironment(); }), 0x2000du);
  struct Row {
    KyrFastRunStatus status;
    KyrSmartificationStatus smart;
    bool requirePossible, requireSmart, found;
  };
  const Row rows[] = {
      {KyrFastRunUnset, KyrSmartificationUnset, true, false, true},
      {KyrFastRunPossible, KyrSmartificationUnset, true, false, true},
      {KyrFastRunImpossible, KyrSmartificationUnset, true, false, false},
      {KyrFastRunImpossible, KyrSmartificationUnset, false, false, true},
      {KyrFastRunPossible, KyrSmartificationImpossible, false, true, false},
      {KyrFastRunPossible, KyrSmartificationImpossible, true, false, true},
  };
  for (const Row& row : rows) {
    std::unique_ptr<LinkingContext, ReleaseContext> context(new LinkingContext());
    context->SetStatus(row.status);
    if (row.smart == KyrSmartificationImpossible) context->SetSmartificationStatusImpossible("x");
    InSession(KyrSubdOperationUnion, [&](KyrSubdParameters* parameters) {
      EXPECT_EQ(KyrSubdContextForFastRunExt::SafeGetContextFromParameters(false, false), nullptr);
      context->AddMeToBooleanEnvironment();
      EXPECT_EQ(parameters->_ContextForFastRun, context.get());
      EXPECT_EQ(KyrSubdContextForFastRunExt::SafeGetContextFromParameters(row.requirePossible,
                                                                          row.requireSmart),
                row.found ? context.get() : nullptr)
          << row.status << " " << row.smart;
    });
  }
  // Closing the session forgets the context.
  EXPECT_EQ(KyrSubdContextForFastRunExt::SafeGetContextFromParameters(false, false), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A position as the operation keeps it for each operand: a union keeps it, an intersection turns
// In and Out, a difference turns them for operand 2 only; other values become 2 (0 stays).
TEST_F(KyrSubdContextForFastRunExtLinkingTest, AdaptOriToOperationType_ByOperationAndOperand) {
  struct Row {
    KyrSubdOperation operation;
    int position, operand, expected;
  };
  const Row rows[] = {
      {KyrSubdOperationUnion, 5, 1, 2},         {KyrSubdOperationUnion, -1, 2, -1},
      {KyrSubdOperationUnion, 1, 1, 1},         {KyrSubdOperationIntersection, 1, 1, -1},
      {KyrSubdOperationIntersection, -1, 2, 1}, {KyrSubdOperationIntersection, 0, 1, 0},
      {KyrSubdOperationIntersection, 7, 2, 2},  {KyrSubdOperationDifference, 1, 2, -1},
      {KyrSubdOperationDifference, 1, 1, 1},    {KyrSubdOperationDifference, -1, 2, 1},
      {KyrSubdOperationDifference, 3, 2, 2},
  };
  for (const Row& row : rows)
    InSession(row.operation, [&](KyrSubdParameters*) {
      EXPECT_EQ(context_->AdaptOriToOperationType_Boolean(row.position, row.operand), row.expected)
          << row.operation << " " << row.position << " " << row.operand;
    });
  InSession(KyrSubdOperationUnion, [&](KyrSubdParameters*) {
    for (int operand : {0, 3})
      EXPECT_EQ(SubdCodeOf([&] { context_->AdaptOriToOperationType_Boolean(1, operand); }),
                0x2000du);
  });
  for (KyrSubdOperation operation : {KyrSubdOperationDelta, KyrSubdOperationUnset})
    InSession(operation, [&](KyrSubdParameters*) {
      EXPECT_EQ(SubdCodeOf([&] { context_->AdaptOriToOperationType_Boolean(1, 1); }), 0x2000du);
    });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The shell tables of the operands, and the choices and orientations made with them.
TEST_F(KyrSubdContextForFastRunExtLinkingTest, OperandShells_LinkingChoicesAndOrientations) {
  EXPECT_FALSE(context_->IsInHTFirstBodyShells(shells_[0]));
  EXPECT_EQ(SubdCodeOf([&] {
              context_->DecideShellForLinking_BetterIfInFirstBody(context_->operandShells[1]);
            }),
            0x2000du);               // no table yet
  context_->CleanHTOperandShells();  // nothing to clean
  context_->CreateHTOperandShells();
  EXPECT_EQ(context_->retrievals, 2);
  EXPECT_TRUE(context_->IsInHTFirstBodyShells(shells_[1]));
  EXPECT_FALSE(context_->IsInHTFirstBodyShells(shells_[2]));
  EXPECT_TRUE(context_->IsInHTSecondBodyShells(shells_[3]));
  EXPECT_FALSE(context_->IsInHTSecondBodyShells(nullptr));
  EXPECT_EQ(SubdCodeOf([&] { context_->CreateHTOperandShells(); }), 0x2000du);

  KyrListPtrKyrShell mixed;
  mixed.Append(shells_[2]);
  mixed.Append(shells_[1]);
  mixed.Append(shells_[0]);
  EXPECT_EQ(context_->DecideShellForLinking_BetterIfInFirstBody(mixed), shells_[1]);
  EXPECT_EQ(context_->DecideShellForLinking_BetterIfInFirstBody(context_->operandShells[1]),
            shells_[3]);  // none of operand 1: the last one
  KyrListPtrKyrShell none;
  EXPECT_EQ(context_->DecideShellForLinking_BetterIfInFirstBody(none), nullptr);
  EXPECT_EQ(context_->DecideShellForLinking_FirstOneIsOK(mixed), shells_[2]);
  EXPECT_EQ(SubdCodeOf([&] { context_->DecideShellForLinking_FirstOneIsOK(none); }), 0x2000du);

  struct Row {
    KyrSubdOperation operation;
    int shell;
    short expected;
  };
  const Row rows[] = {{KyrSubdOperationIntersection, 2, 1},
                      {KyrSubdOperationUnion, 3, 1},
                      {KyrSubdOperationDifference, 0, 1},
                      {KyrSubdOperationDifference, 2, -1}};
  for (const Row& row : rows)
    InSession(row.operation, [&](KyrSubdParameters*) {
      EXPECT_EQ(context_->Boolean_DecideOrientationForLinking(shells_[row.shell], nullptr, 1),
                row.expected)
          << row.operation << " " << row.shell;
    });
  InSession(KyrSubdOperationDelta, [&](KyrSubdParameters*) {
    EXPECT_EQ(
        SubdCodeOf([&] { context_->Boolean_DecideOrientationForLinking(shells_[0], nullptr, 1); }),
        0x2000du);
  });
  context_->CleanHTOperandShells();
  EXPECT_FALSE(context_->IsInHTFirstBodyShells(shells_[0]));
  context_->CreateHTOperandShells();  // made again after the cleaning
  EXPECT_TRUE(context_->IsInHTFirstBodyShells(shells_[0]));
  EXPECT_TRUE(NoOwedMemberMet());
}

// The shells of an operand come from the operation's two multi-volumes: the shells of the
// multi-volume's own array here (its volumes hold none).
TEST_F(KyrSubdContextForFastRunExtLinkingTest, ShellsFromMultiVolumes_NeedBothOperands) {
  KyrSubdMultiVolume first;
  KyrSubdMultiVolume second;
  KyrListPtrKyrShell shells;
  EXPECT_EQ(SubdCodeOf([&] { context_->RetrieveOperandShells_FromMultiVolumes(1, shells); }),
            0x2000du);
  context_->AddOperationMultiVolume(&first);
  EXPECT_EQ(SubdCodeOf([&] { context_->RetrieveOperandShells_FromMultiVolumes(1, shells); }),
            0x2000du);  // only one registered
  context_->AddOperationMultiVolume(&second);
  KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shells_[2]);
  second.AddShell(vqShell);
  context_->RetrieveOperandShells_FromMultiVolumes(1, shells);
  EXPECT_EQ(shells.Size(), 0);
  context_->RetrieveOperandShells_FromMultiVolumes(2, shells);
  ASSERT_EQ(shells.Size(), 1);
  EXPECT_EQ(shells[1], shells_[2]);
  EXPECT_EQ(SubdCodeOf([&] { context_->RetrieveOperandShells_FromMultiVolumes(3, shells); }),
            0x2000du);
  second.GetShells().Reset();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The operations that only a derived context supplies refuse here.
TEST_F(KyrSubdContextForFastRunExtLinkingTest, SlotsOfADerivedContext_RaiseTheInternalError) {
  auto* base = static_cast<KyrSubdContextForFastRunExt*>(context_.get());
  KyrListPtrKyrShell shells;
  EXPECT_EQ(SubdCodeOf([&] { base->ToDoAfterSmartDuplication(nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { base->AdaptOriToOperationType(1, 1); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { base->ComputeOneIntersection(nullptr, nullptr, nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { base->DecideShellForLinking(shells); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { base->DecideOrientationForLinking(nullptr, nullptr, 1); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { base->MarkSkinToKeepOrNot(nullptr, true); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { base->RetrievePositionNeededToCorrectlyMarkSkin(nullptr, true); }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { base->SaveForNox("dir+name"); }), 0x2000du);
  KyrListPtrKyrOrxObject objects;
  base->GetAdditionalObjectsForNOrxSave(objects);
  EXPECT_EQ(objects.Size(), 0);
  EXPECT_EQ(base->IsAttributeManagementActive(), 1);
  // The context has a pool of its own, and is not copied.
  const long live = KyrOrxPoolStats::Live("KyrSubdContextForFastRunExt");
  std::unique_ptr<LinkingContext, ReleaseContext> another(new LinkingContext());
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdContextForFastRunExt"), live + 1);
  static_assert(!std::is_copy_constructible_v<KyrSubdContextForFastRunExt>);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The alternated faces are built with the session's journal and fast-run context detached:
// both are back in the parameters once the build stops, here at the shell on the surface that
// cannot be made without surface or edges. Without a body or outside any session the build is
// refused.
TEST_F(KyrSubdContextForFastRunExtLinkingTest, AlternatedFaces_DetachJournalAndContextForTheBuild) {
  KyrOrxJournalList journal;
  auto* body = dynamic_cast<KyrBody*>(
      KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody()->GetInterface());
  ASSERT_NE(body, nullptr);
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrCell faces;
  auto build = [&](KyrBody* on) {
    return KyrSubdContextForFastRunExt::CreateAlternatedFaces(&factory_, nullptr, nullptr, edges,
                                                              on, faces);
  };
  EXPECT_EQ(SubdCodeOf([&] { build(body); }), 0x2000du);
  InSession(KyrSubdOperationUnion, [&](KyrSubdParameters* parameters) {
    parameters->_Journal = &journal;
    parameters->_ContextForFastRun = context_.get();
    ForgetOwedMembersMet();
    EXPECT_EQ(SubdCodeOf([&] { build(body); }), 0x2000du);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(parameters->_Journal, &journal);
    EXPECT_EQ(parameters->_ContextForFastRun, context_.get());
    EXPECT_EQ(SubdCodeOf([&] { build(nullptr); }), 0x2000du);
    parameters->_Journal = nullptr;
    parameters->_ContextForFastRun = nullptr;
  });
  EXPECT_EQ(faces.Size(), 0);
}

}  // namespace
