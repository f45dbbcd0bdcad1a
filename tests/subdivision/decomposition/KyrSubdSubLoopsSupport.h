#pragma once

// What the tests of the sort of a path's sub-loops share: exterior bars between connectors,
// free paths over bars, and the sort run inside a subdivision session.

#include <vector>

#include "KyrSubdArrayPathP.h"
#include "KyrSubdBar.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"

class KyrVqBody;

namespace KyrSubdSubLoopsSupport {

// An available exterior bar, off any boundary, from `start` to `end` (no edge yet).
inline KyrSubdBar* ExteriorBar(KyrSubdConnector* start, KyrSubdConnector* end) {
  auto* bar = new KyrSubdBar;
  bar->SetConnector(start);
  bar->_EndConnector = end;
  bar->_IsUsed = KyrSubdBooleanFalse;
  bar->SetPosition(KyrSubdBooleanTrue);
  bar->_IsOnBoundary = KyrSubdBooleanFalse;
  return bar;
}

// A free path over `bars` (the bars stay the graph's).
inline KyrSubdPath* Over(const std::vector<KyrSubdBar*>& bars) {
  auto* path = new KyrSubdPath;
  for (KyrSubdBar* bar : bars) path->_Bars.Add(bar);
  path->Recompute();
  return path;
}

// Sorts the sub-loops of `path` inside a session of `operation` whose container body is
// `body`: the code of the engine error raised (0 for none), the sort's answer in `result`.
inline unsigned Sort(KyrSubdPath* path, KyrSubdArrayPathP& subPaths, KyrSubdArrayPathP& separate,
                     KyrVqBody* body, KyrSubdOperation operation, int& result) {
  unsigned code = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = body;
    parameters->_OperationType = operation;
    code = KyrSubdTest::CodeOf([&] { result = path->SplitSubLoops(subPaths, separate); });
    parameters->_ContainerBody = nullptr;
  });
  return code;
}

}  // namespace KyrSubdSubLoopsSupport
