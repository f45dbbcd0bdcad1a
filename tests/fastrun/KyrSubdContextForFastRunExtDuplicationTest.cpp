// The boolean fast-run context at the engine's duplication of touched faces: what its hook before
// the smart duplication is handed by the multi-volume that runs the step.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdContextForFastRunExtFixture.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqSmartBodyDuplicator.h"

namespace {

// A test context that keeps what its hook before the smart duplication is handed. Its processing
// after the topology intersection, which works on the old run's result, is left out: these runs
// keep none.
class DuplicationContext : public KyrTestSubdContextForFastRunExt {
 public:
  bool PostInterTopoProcessingForFastRun(KyrSubdArrayOccurenceP*) override { return false; }
  void ToDoBeforeSmartDuplication(KyrSubdArrayOccurenceP* occurrences,
                                  KyrSubdArrayVqTopologyP* topologies) override {
    ++calls;
    handed.clear();
    for (int i = 0; occurrences && i < occurrences->GetCount(); ++i)
      handed.push_back((*occurrences)[i]);
    handedTopologies = topologies;
  }
  int calls = 0;
  std::vector<KyrSubdOccurence*> handed;
  KyrSubdArrayVqTopologyP* handedTopologies = nullptr;
};

class KyrSubdContextForFastRunExtDuplicationTest : public KyrFastRunMovedBoxTest {
 protected:
  void SetUp() override {
    KyrFastRunMovedBoxTest::SetUp();
    dBrep_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 1.5));
    Attach(*context_, configuration_, &dBrep_);
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
    context_.reset();
    KyrFastRunMovedBoxTest::TearDown();
  }

  // Destroys a multi-volume of the run, its composites first, as the boolean does at its end.
  static void Destroy(KyrSubdOccurence* occurrence) {
    auto* multiVolume = static_cast<KyrSubdMultiVolume*>(occurrence);
    if (!KyrSubdOccurence::IsLive(multiVolume)) return;
    multiVolume->DestroyComposites(KyrSubdBooleanFalse);
    multiVolume->Destroy();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }

  std::unique_ptr<DuplicationContext, ReleaseContext> context_{new DuplicationContext()};
  KyrTestBrep dBrep_{factory_};
};

// A union of the cube A (operand 1) with a box D across its corner (operand 2), run as the
// boolean runs it: on operand 2's multi-volume with operand 1's. The faces meet, so the operands
// are smart-duplicated, and just before that the hook is handed the multi-volume that runs the
// step, then the other one, with no list of topologies.
TEST_F(KyrSubdContextForFastRunExtDuplicationTest,
       TouchedFaces_TheHookIsHandedThisMultiVolumeThenTheOther) {
  ForgetOwedMembersMet();
  KyrSubdGarbageCollector garbage;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->SetConfiguration(configuration_);
    parameters->_GarbageCollector = &garbage;
    parameters->_ContainerBody = aBrep_.Body();
    parameters->_ContextForFastRun = context_.get();
    auto* operand1 = new KyrSubdMultiVolume();
    auto* operand2 = new KyrSubdMultiVolume();
    operand1->FillWithBody(aBrep_.Body());
    operand2->FillWithBody(dBrep_.Body());
    KyrSubdArrayOccurenceP occurrences(20);
    KyrSubdOccurence* work2 = nullptr;
    KyrSubdOccurence* work1 = nullptr;
    KyrVqSmartBodyDuplicator* duplicator = nullptr;
    operand2->IntersectAndDuplicateTouchedFaces(operand1, work2, work1, &occurrences,
                                                &duplicator);
    EXPECT_EQ(context_->calls, 1);
    EXPECT_EQ(context_->handed, (std::vector<KyrSubdOccurence*>{operand2, operand1}));
    EXPECT_EQ(context_->handedTopologies, nullptr);
    EXPECT_NE(duplicator, nullptr);
    EXPECT_NE(work1, nullptr);
    EXPECT_NE(work2, nullptr);
    delete duplicator;
    for (KyrSubdOccurence* multiVolume : {work1, work2, static_cast<KyrSubdOccurence*>(operand1),
                                          static_cast<KyrSubdOccurence*>(operand2)})
      Destroy(multiVolume);
    garbage.Flush();
    parameters->_ContextForFastRun = nullptr;
    parameters->_ContainerBody = nullptr;
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
