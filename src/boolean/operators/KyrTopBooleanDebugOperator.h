#pragma once

#include "KyrTopologicalOperator.h"

class KyrBody;
class KyrEdge;
class KyrGeoFactory;
class KyrTopData;
class KyrVertex;

/// A thin toolbox that offers engine dumps of edges and vertices. Its meta-class is the
/// toolbox's. Errors: the engine internal error 0x2000d for a missing cell or implementation.
class KyrTopBooleanDebugOperator : public KyrTopologicalOperator {
 public:
  /// The toolbox's newer form with `data` and no fast-run context.
  KyrTopBooleanDebugOperator(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* creationBody);
  ~KyrTopBooleanDebugOperator() override;

  /// Runs the engine dump of `edge`'s implementation with `option`, writes a line end on the
  /// trace output and answers the dump's result.
  int DumpEdge(KyrEdge* edge, int option);
  /// The same for `vertex`.
  int DumpVertex(KyrVertex* vertex, int option);
};

/// A new debug toolbox, null when it cannot be allocated.
KyrTopBooleanDebugOperator* KyrCreateTopBooleanDebugOperator(KyrGeoFactory* factory,
                                                             const KyrTopData* data,
                                                             KyrBody* creationBody);
