#pragma once

#include <gtest/gtest.h>

#include <string>

#include "KyrCell.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqTopology.h"

namespace KyrPropagateTest {

/// The cell interface of a model cell.
inline KyrCell* Itf(KyrVqTopology* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

/// Whether `member` is built with the cell tracker, the seam attribute or the tracking data,
/// which the propagation calls as declared: a path stopping there waits for them.
inline bool IsOwedElsewhere(const std::string& member) {
  return member.rfind("KyrOrxCellTrackerImp::", 0) == 0 ||
         member.rfind("KyrOrxSeamAttribute::", 0) == 0 ||
         member.rfind("KyrCellTrackingData::", 0) == 0 ||
         member.rfind("KyrExtTopOperator::CreateCellTracker", 0) == 0;
}

}  // namespace KyrPropagateTest

/// Runs `work`; a stop at a member built elsewhere skips the test, a stop at any other marker
/// fails it.
#define KYR_PROPAGATE_RUN_OR_SKIP(work)                                                  \
  do {                                                                                   \
    const std::string met_ = OwedMemberMetBy([&] { work; });                             \
    if (!met_.empty()) {                                                                 \
      if (KyrPropagateTest::IsOwedElsewhere(met_)) GTEST_SKIP() << "stops at " << met_; \
      FAIL() << "stops at " << met_;                                                     \
    }                                                                                    \
  } while (0)
