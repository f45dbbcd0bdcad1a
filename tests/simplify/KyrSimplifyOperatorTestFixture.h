#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrSimplifyOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"

/// Topological data on a configuration of their own at `level` (the newest without one).
struct KyrSimplifyTestData {
  explicit KyrSimplifyTestData(int level = -1)
      : configuration(level < 0 ? new KyrSoftwareConfiguration()
                                : new KyrSoftwareConfiguration(level)),
        data(configuration, nullptr) {
    configuration->Release();
  }
  KyrSoftwareConfiguration* configuration;
  KyrTopData data;
};

/// The simplification operator with its driver open to the tests.
class KyrOpenSimplifyOperator : public KyrSimplifyOperator {
 public:
  using KyrSimplifyOperator::GetNextCellsAndDomainToSimplify;
  using KyrSimplifyOperator::KyrSimplifyOperator;
  using KyrSimplifyOperator::SimplifyCellsOfOneDomain;
  using KyrSimplifyOperator::SimplifyOnlyCells;
  using KyrSimplifyOperator::SimplifyRemoveCells;
  using KyrSimplifyOperator::SimplifyRemoveCellsWithinLump;
};

/// One model and one operator on it: the operator's body is the fixture's body.
struct KyrSimplifyCase {
  /// Topological data at `level` (the newest without one) on `factory`.
  explicit KyrSimplifyCase(KyrGeoFactory& factory, int level = -1)
      : owned(level), brep(factory), op(&factory, &owned.data) {
    op.SetBody(brep.BodyItf());
  }
  KyrSimplifyTestData owned;
  KyrTestBrep brep;
  KyrOpenSimplifyOperator op;
};

/// A fixture that checks that no not-yet-built marker was met unless a test says which.
class KyrSimplifyTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  /// The name of the not-yet-built member that `f` stops at, empty when it runs through; a
  /// marker met is forgotten afterwards, and any other error fails the test.
  static std::string OwedMemberMetBy(const std::function<void()>& f) {
    ForgetOwedMembersMet();
    try {
      f();
    } catch (const KyrError& error) {
      const std::string met = KyrNotYetBuiltHooks::MembersMet();
      if (met.empty()) ADD_FAILURE() << "unexpected error: " << error.GetText();
      ForgetOwedMembersMet();
      return met;
    }
    return KyrNotYetBuiltHooks::MembersMet();
  }

  /// The number of subdivision sessions that `f` opens, run as OwedMemberMetBy runs it: each
  /// step of a domain simplifier opens one of its own, and a simplification operator's run one
  /// more around them.
  static int SessionsOpenedBy(const std::function<void()>& f) {
    const int32_t before = KyrSubdSession::GetNbSession();
    OwedMemberMetBy(f);
    return KyrSubdSession::GetNbSession() - before;
  }

  KyrGeoFactory factory_;
};
