#pragma once

// One boolean run through the public operator, checked for what every result must be, for the
// tests of booleans whose operands cut each other's faces.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrTestBooleanRuns.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

/// A boolean entry of the topological operator (union, intersection, difference, ...).
using KyrTestBooleanEntry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                                 KyrListPtrDynBoolSharedFaceData*);

/// An operator on `factory` with a journal of its own, at the build's level, warnings on
/// (mode 701), for one run.
class KyrTestCheckedBoolean {
 public:
  explicit KyrTestCheckedBoolean(KyrGeoFactory& factory) : factory_(factory), run_(factory) {
    if (run_.op) run_.op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
  }

  /// Runs `entry` on the two operands and checks that no owed member was met, every shell of
  /// the result is closed and the check-up (under `name`; the factory's and each body's own) is
  /// clean around the result and both operands. Null, with a failure, when there is no
  /// operator, the run throws or it gives no result.
  KyrVqBody* Run(KyrTestBooleanEntry entry, KyrBody* first, KyrBody* second, const char* name) {
    if (!run_.op) {
      ADD_FAILURE() << "no operator";
      return nullptr;
    }
    ForgetOwedMembersMet();
    KyrBody* result = nullptr;
    try {
      result = (run_.op.get()->*entry)(first, second, nullptr);
    } catch (KyrError& error) {
      ADD_FAILURE() << "the boolean failed: " << error.GetText() << " after "
                    << KyrNotYetBuiltHooks::MembersMet();
      return nullptr;
    }
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    if (!body) {
      ADD_FAILURE() << "no result";
      return nullptr;
    }
    KyrSubdArrayVqShellP domains;
    body->GetShellDomains(domains);
    for (int i = 0; i < domains.GetCount(); ++i) EXPECT_TRUE(domains[i]->IsClosed()) << i;
    KyrListPtrKyrIOrxObject checked;
    checked.Append(body->GetInterface());
    checked.Append(first);
    checked.Append(second);
    EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, name), 0);
    return body;
  }

  /// The operator (null when none could be made).
  KyrTopBooleanOperator* Operator() const { return run_.op.get(); }
  /// The journal of the run.
  KyrOrxJournalList& Journal() const { return *run_.journal; }

 private:
  KyrGeoFactory& factory_;
  KyrTestBooleanRuns::BooleanOperator run_;
};
