// The body tracker of a persistent operator: the bodies of its factory when it is made, and the
// bodies made since then but the result when the operator goes.

#include <gtest/gtest.h>

#include <string>

#include "persistent/KyrPersistentTestFixture.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrtfoBodyTrackerDebug.h"
#include "liveedit/tfo/KyrtfoBodyTrackerTestFixture.h"

namespace {

using kyr_test_body_tracker::IdleExtension;
using kyr_test_body_tracker::TrackedOperator;

// Compares the exact text that a body tracker writes when it is made and when its operator is
// released. The tracker is made by the extension, and only while the static trace switch is on, so
// the switch is set before each operator. Bodies are named in the text by their persistent tag,
// which is read from the live objects because its value depends on what the factory made before.
std::string TagOf(KyrBody* body) {
  return std::to_string(body->GetBoundImplementation()->GetPersistentTag());
}

class KyrtfoBodyTrackerDebugTest : public KyrtfoBodyTrackerTest {};

TEST_F(KyrtfoBodyTrackerDebugTest, ListsThePreviousBodiesThenTheNewOnesButTheResult) {
  KyrtfoBodyTrackerDebug::SetActivateTrace(0);
  auto* quiet = new IdleExtension(&geoFactory_, configuration_, nullptr, false);
  auto* quietOp = new TrackedOperator(&geoFactory_, KyrTopData(configuration_, journal_), quiet);
  quiet->CreateBodyTrackerDebug();
  EXPECT_EQ(quiet->GetBodyTrackerDebug(), nullptr) << "switch off";
  quietOp->Release();

  KyrtfoBodyTrackerDebug::SetActivateTrace(1);
  auto* ext = new IdleExtension(&geoFactory_, configuration_, nullptr, false);
  auto* op = new TrackedOperator(&geoFactory_, KyrTopData(configuration_, journal_), ext);
  const std::string made = OutputOf([&] { ext->CreateBodyTrackerDebug(); });
  ASSERT_NE(ext->GetBodyTrackerDebug(), nullptr);
  const std::string dashes(38, '-');
  EXPECT_EQ(made, "\nKyrtfoBodyTrackerDebug - Tracked - Previous Body List\n" + dashes + "\n" +
                      "KyrtfoBodyTracker PreviousBody[1] = tag" + TagOf(brep_.BodyItf()) + "  \n");
  // Both bodies are made after the tracker, so both are new to it. The result is left out and does
  // not use up a number: the second body made is listed as NewBody[1].
  KyrBody* result = geoFactory_.CreateBody(1, "Result");
  KyrBody* extra = geoFactory_.CreateBody(1, "Extra");
  // Has to come before the release, when the list is written; without it the result would be
  // listed as well.
  op->SetResult(result);
  const std::string gone = OutputOf([&] { op->Release(); });
  EXPECT_EQ(gone, "\nKyrtfoBodyTrackerDebug - Tracked - New Body List\n" + dashes + "\n" +
                      "KyrtfoBodyTracker NewBody[1] = tag" + TagOf(extra) + "  \n");
}

}  // namespace
