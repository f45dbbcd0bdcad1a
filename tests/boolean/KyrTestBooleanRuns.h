#pragma once

// The boolean operator the box and cylinder tests run, and where a run stops.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"

namespace KyrTestBooleanRuns {

/// The boolean operator on a factory with a journal of its own, at the build's level.
struct BooleanOperator {
  explicit BooleanOperator(KyrGeoFactory& factory) {
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    journal = std::make_unique<KyrOrxJournalList>(configuration);
    data = std::make_unique<KyrTopData>(configuration, journal.get());
    configuration->Release();
    op.reset(KyrCreateTopBooleanOperator(&factory, data.get(), nullptr));
  }
  std::unique_ptr<KyrOrxJournalList> journal;
  std::unique_ptr<KyrTopData> data;
  std::unique_ptr<KyrTopBooleanOperator> op;
};

/// The objects a body stands for in its factory: itself, its cells and its domains.
inline int ObjectsOf(KyrBody* body) {
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  int count = 1 + static_cast<int>(cells.Size());
  for (short low = 0; low <= 3; ++low) {
    for (short high = low; high <= 3; ++high) {
      KyrListPtrKyrDomain domains;
      body->GetAllDomains(low, high, domains);
      count += static_cast<int>(domains.Size());
    }
  }
  return count;
}

/// Where a run stops: the message identifier of the error it raises and its first parameter
/// ("FrozenObject RemoveEdge"), empty when it runs through; `locations` counts the bodies that
/// locate the diagnoses of an operator's input error (made in the factory for the caller) and
/// `located` the objects those bodies hold (themselves, their cells and domains). A marker met
/// fails the test.
inline std::string StopOf(const std::function<void()>& work, int& locations, int& located) {
  ForgetOwedMembersMet();
  std::string stop;
  locations = 0;
  located = 0;
  try {
    work();
  } catch (const KyrError& error) {
    stop = error.GetMessageId().empty() ? error.ClassName() : error.GetMessageId();
    if (!error.GetParameters().empty()) stop += " " + error.GetParameters().front();
    if (const auto* input = dynamic_cast<const KyrTopOpInError*>(&error)) {
      for (KyrOrxDiagnosis* diagnosis : input->GetDiagnosisList()) {
        KyrListPtrKyrBody bodies, inputs, contexts;
        diagnosis->GetLocationWithInputBodies(bodies, inputs, contexts);
        locations += bodies.Size();
        for (KyrBody* body : bodies) located += ObjectsOf(body);
      }
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
  ForgetOwedMembersMet();
  return stop;
}

/// The same, counting only the objects of the locating bodies.
inline std::string StopOf(const std::function<void()>& work, int& located) {
  int locations = 0;
  return StopOf(work, locations, located);
}

}  // namespace KyrTestBooleanRuns
