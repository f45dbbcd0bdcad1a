// The body tracker of a persistent operator whose run makes no body.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrtfoBodyTrackerDebug.h"
#include "liveedit/tfo/KyrtfoBodyTrackerTestFixture.h"
#include "persistent/KyrPersistentTestFixture.h"

namespace {

using kyr_test_body_tracker::IdleExtension;
using kyr_test_body_tracker::TrackedOperator;

class KyrtfoBodyTrackerDebugCases : public KyrtfoBodyTrackerTest {};

// A run that makes no body: the new-body title and no body line.
TEST_F(KyrtfoBodyTrackerDebugCases, NoNewBody_TheTitleAlone) {
  KyrtfoBodyTrackerDebug::SetActivateTrace(1);
  auto* ext = new IdleExtension(&geoFactory_, configuration_, nullptr, false);
  auto* op = new TrackedOperator(&geoFactory_, KyrTopData(configuration_, journal_), ext);
  KyrOrxOutput::RedirectStandardToStrings(true);
  ext->CreateBodyTrackerDebug();
  KyrOrxOutput::GetOut().ClearText();
  op->Release();
  const std::string gone = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(gone,
            "\nKyrtfoBodyTrackerDebug - Tracked - New Body List\n" + std::string(38, '-') + "\n");
}

}  // namespace
