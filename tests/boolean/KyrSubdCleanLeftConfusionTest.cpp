// The clean-up of engine data after a boolean that stopped half-way: a confused edge left on an
// edge outside any report ring goes as the edge's other contents do; before, its missing ring
// stopped the whole clean-up, so a later boolean on the same operands met the leftover.

#include <gtest/gtest.h>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"

TEST(KyrSubdCleanLeftConfusion, ConfusedEdgeOutsideAnyRing_GoesWithTheOtherContents) {
  ForgetOwedMembersMet();
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    auto* holder = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    auto* confused = new KyrSubdConfusedEdge;
    confused->SetContainerAndDimension(holder, 0);
    holder->LinkIsoDimContent(confused, 0);
    ASSERT_EQ(confused->GetReport(), nullptr);

    KyrSubdArrayOccurenceP cells;
    cells.Add(holder);
    KyrSubdBooleanOperators::CleanEngineDataOfCells(cells, -1);
    EXPECT_EQ(holder->GetIsoDimContentsCount(), 0);
    EXPECT_EQ(confused->IsContainedInGlobalGarbageCollector(), KyrSubdBooleanTrue);

    holder->Isolate();
    KyrSubdOccurence* gone = holder;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
    collector.Flush();
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}
