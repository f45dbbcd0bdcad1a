// The wires built from the projections of wires onto a shell: a wire body without wires, and
// the clean-up of the dangling projection edges of the session's work array.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdWiresProjectionSteps.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqShell.h"

namespace {

class WiresProjection : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { ::SetFactory(nullptr); }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrOrxJournalList journal_;
  KyrTopData data_{&configuration_, &journal_};
  KyrTopBooleanOperator t_{&factory_, &data_, nullptr};
};

// At the newest level a wire body without wires builds no wire and writes no journal item; no
// selection runs, so the long form hands the distance back as it was given.
TEST_F(WiresProjection, WireBodyWithoutWires_BuildsNothingAndKeepsTheDistance) {
  KyrTestBrep shells(factory_);
  KyrTestBrep::Solid cube = shells.MakeClosedCube();
  KyrTestBrep wires(factory_);
  auto* shell = dynamic_cast<KyrShell*>(cube.shells[0]->GetInterface());
  for (const bool longForm : {true, false}) {
    SCOPED_TRACE(longForm ? "long form" : "short form");
    KyrBody* result = factory_.CreateBody(1, "");
    double distance = 5.0;
    EXPECT_EQ(OwedMemberMetBy([&] {
                if (longForm) {
                  t_.CreateWiresFromWiresProjection(shells.BodyItf(), shell, wires.BodyItf(),
                                                    nullptr, 0, 2, 0, 0, result, distance);
                } else {
                  t_.CreateWiresFromWiresProjection(shells.BodyItf(), shell, wires.BodyItf(),
                                                    nullptr, 0, 2, 0, 0, result);
                }
              }),
              "");
    EXPECT_EQ(KyrSubdSession::GetParameters(), nullptr);
    EXPECT_EQ(result->GetNbDomains(), 0);
    EXPECT_EQ(journal_.Next(), nullptr);
    EXPECT_EQ(distance, 5.0);
  }
}

// Dead entries of the work array, in the middle and at its end, are removed; live entries that
// are no intersection edge stay in their order.
TEST_F(WiresProjection, CleanDanglingProjectionEdges_RemovesDeadEntriesUpToTheEnd) {
  KyrSubdTest::Occurrence first("A", 1), dead("B", 1), second("C", 1), last("D", 1);
  dead.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  last.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  KyrSubdArrayOccurenceP array;
  for (KyrSubdOccurence* o : std::vector<KyrSubdOccurence*>{&first, &dead, &second, &last})
    array.Add(o);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdArrayOccurenceP* saved = parameters->_CurrentOccurences;
    parameters->_CurrentOccurences = &array;
    KyrSubdCleanDanglingProjectionEdges(parameters);
    parameters->_CurrentOccurences = saved;
  });
  ASSERT_EQ(array.GetCount(), 2);
  EXPECT_EQ(array[0], &first);
  EXPECT_EQ(array[1], &second);
  dead.SetCollectorMark(0);
  last.SetCollectorMark(0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
