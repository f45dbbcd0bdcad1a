// The results of the lay-down of wires on a shell after a run: the result body handed over once
// (asked twice, the same body, no longer removed by the operator), the touch-down data and the
// laid edges of a wire kept under the lay-down check, and the record of a lay-down without
// covered faces.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

class KyrTopLayDownWiresOnShellResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();
    shell_.MakeClosedCube();
    // A wire across the face z = 0 from one edge of the cube to the other.
    wire_ = wires_.Body()->CreateWireInContainer();
    wire_->AddCellImpl(wires_.Edge(KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)), 1);
    wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire_->GetInterface()), 3);
    op_ = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
        &factory_, &data_, nullptr, static_cast<KyrBody*>(wires_.Body()->GetInterface()),
        static_cast<KyrBody*>(shell_.Body()->GetInterface())));
    ASSERT_NE(op_, nullptr);
  }
  // The operator made the fixture's factory the engine-wide one: the next test must not meet it.
  void TearDown() override {
    if (op_) op_->Release();
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  void Run() {
    KyrOrxOutput::RedirectStandardToStrings(true);
    op_->Run();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrVqWire* wire_ = nullptr;
  KyrTopLayDownWiresOnShellOrx* op_ = nullptr;
};

// The result asked twice is the same body; the first call handed it over, so the operator's
// destruction leaves it in the factory.
TEST_F(KyrTopLayDownWiresOnShellResultsTest, GetResultTwice_SameBodyKeptPastTheOperator) {
  const int bodies = KyrTestBodiesIn(factory_);
  Run();
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(op_->GetResult(), result);
  op_->Release();
  op_ = nullptr;
  ASSERT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  EXPECT_EQ(result->GetNbDomains(), 1);
  factory_.Remove(KyrOrxTopologyImpl::GetImplementVqBody(result));
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
}

// Without GetResult the operator removes the body it made.
TEST_F(KyrTopLayDownWiresOnShellResultsTest, ResultNotTaken_RemovedWithTheOperator) {
  const int bodies = KyrTestBodiesIn(factory_);
  Run();
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
  op_->Release();
  op_ = nullptr;
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
}

// Under the lay-down check the run keeps one touch-down record per edge of the wire, with its
// distance to the shell (the wire lies on the face: none is negative), and the laid edges of
// the wire; the check switched off after the run still answers from them.
TEST_F(KyrTopLayDownWiresOnShellResultsTest, CheckLayDown_RecordsAnswerAfterTheRun) {
  op_->SetCheckLayDown(1);
  op_->SetCheckLayDown(1);
  Run();
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(op_->IsCompletelyLaidDown());
  op_->SetCheckLayDown(0);
  KyrListPtrKyrEdge edges;
  KyrRawColldouble distances;
  EXPECT_TRUE(op_->GetTouchDownData(edges, distances));
  ASSERT_EQ(edges.Size(), 1);
  ASSERT_EQ(distances.Size(), 1);
  EXPECT_EQ(edges[1], static_cast<KyrEdge*>(wire_->GetCellImpl(1)->GetInterface()));
  EXPECT_GE(distances[1], 0.0);
  EXPECT_LE(distances[1], factory_.GetResolution());
  KyrListPtrKyrEdge laid;
  op_->GetLaidDownEdges(static_cast<KyrWire*>(wire_->GetInterface()), laid);
  KyrVqWire* resultWire = KyrOrxTopologyImpl::GetImplementVqWire(result->GetDomain(1));
  ASSERT_NE(resultWire, nullptr);
  ASSERT_EQ(laid.Size(), resultWire->GetNbCellUses());
  for (int i = 1; i <= laid.Size(); ++i) {
    EXPECT_EQ(laid[i], static_cast<KyrEdge*>(resultWire->GetCellImpl(i)->GetInterface())) << i;
  }
  factory_.Remove(KyrOrxTopologyImpl::GetImplementVqBody(result));
}

// An empty list of covered faces leaves the option unset: none comes back and the record counts
// none.
TEST_F(KyrTopLayDownWiresOnShellResultsTest, EmptyCoveredFaces_NoneBackAndNoneRecorded) {
  KyrListPtrKyrFace faces;
  op_->SetCoveredFaces(faces);
  KyrListPtrKyrFace back;
  op_->GetCoveredFaces(back);
  EXPECT_EQ(back.Size(), 0);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op_->WriteInput(out);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrGeoFactory target;
  KyrTopData data;
  KyrBodyFreezeMode mode = KyrBodyFreezeMode_Off;
  KyrListPtrKyrIOrxObject copied, notCopied, neutral;
  KyrBody* output = nullptr;
  KyrTopOperator::ReadTopOperator(&target, in, data, mode, true, &copied, &notCopied, &output,
                                  &neutral, nullptr, nullptr);
  delete data.GetJournal();        // the reader made it for the caller
  EXPECT_EQ(notCopied.Size(), 2);  // the shell body and the wire body
  const KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
  short version = 0;
  double tolerance = 0;
  bool flag = false;
  int32_t artefacts = 0, nbTarget = -1, nbProjected = -1, nbCovered = -1;
  in.ReadShort(version, "iVersion");
  in.ReadDouble(tolerance, "Tolerance");
  for (const char* name : {"CheckJournal", "CheckLayDown", "SuppressFlattenedWires",
                           "ComputeOrientations", "SimplificationMode"}) {
    in.ReadBoolean(flag, name);
  }
  in.ReadLong(artefacts, "RemoveArtefacts");
  in.ReadLong(nbTarget, "NbTarget");
  in.ReadLong(nbProjected, "NbProjected");
  in.ReadLong(nbCovered, "NbCovered");
  in.CloseReadStreamHeader(mark);
  EXPECT_EQ(nbTarget, 0);
  EXPECT_EQ(nbProjected, 0);
  EXPECT_EQ(nbCovered, 0);
}

}  // namespace
