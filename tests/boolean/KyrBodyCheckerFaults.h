#pragma once

// The body checker's verdict on a test body, as text, for the tests of built and cut bodies.

#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrVertex.h"

/// What the body checker finds wrong with `body`: empty when it finds the body valid, else the
/// kinds of its invalid cells and of the pairs of cells whose intersection it finds invalid, and
/// the counts of its disconnections and interiority issues.
inline std::string KyrBodyCheckerFaults(KyrGeoFactory& factory, KyrBody* body) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrCheckerBody* checker = KyrCreateBodyChecker(&factory, &data, body, nullptr);
  if (!checker) return "no checker";
  const int run = checker->Run();
  std::ostringstream os;
  if (run != 0 || checker->GetLogicalResult() != 1) {
    auto kind = [](KyrCell* cell) {
      return dynamic_cast<KyrVertex*>(cell) ? " vertex"
             : dynamic_cast<KyrEdge*>(cell) ? " edge"
             : dynamic_cast<KyrFace*>(cell) ? " face"
                                            : " cell";
    };
    KyrListPtrKyrCell cells, crossings, disconnections;
    KyrListPtrKyrDomain domains;
    checker->GetInvalidCells(cells);
    checker->GetInvalidIntersections(crossings);
    checker->GetDisconnectionsIssues(disconnections);
    checker->GetInterioritiesIssues(domains);
    os << "run " << run << ", invalid cells";
    for (int i = 1; i <= cells.Size(); ++i) os << kind(cells[i]);
    os << ", intersections";
    for (int i = 1; i <= crossings.Size(); ++i) os << kind(crossings[i]);
    os << ", disconnections " << disconnections.Size() << ", interiorities " << domains.Size();
  }
  checker->Release();
  return os.str();
}
