/*
 * Builds the shared input for the split tests: an open shell, and a wire body whose single edge
 * runs from (0, 0.5, 0) to (1, 0.5, 0), halving the face z = 0. SetUp fills both bodies before a
 * test calls Make, which hands them to the operator. Both bodies share one factory.
 */
#pragma once

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

/// The split of the open cube's shell by a wire body of one edge across its face z = 0; the
/// operator made by Make is released by the fixture.
class KyrTopSplitShellByWiresRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    shell_.MakeOpenShell();
    KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
    wire->AddCellImpl(wires_.Edge(KyrMathPoint(0, 0.5, 0), KyrMathPoint(1, 0.5, 0)), 1);
    wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  }
  void TearDown() override {
    // Null when the test never called Make or already released the operator itself.
    if (op_) op_->Release();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrTopSplitShellByWiresOrx* Make() {
    KyrListPtrKyrBody list;
    list.Append(wires_.BodyItf());
    // Overwrites op_, so a test looping over Make must release the previous operator and null op_
    // first; TearDown releases just the last one.
    op_ = static_cast<KyrTopSplitShellByWiresOrx*>(
        KyrCreateSplitShellByWires(&factory_, &data_, list, shell_.BodyItf()));
    return op_;
  }

  // Declared before data_, whose initializer reads it; likewise factory_ precedes the two breps.
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_, nullptr};
  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrTopSplitShellByWiresOrx* op_ = nullptr;
};
