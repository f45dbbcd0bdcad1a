/*
 * Passes an edge or a vertex to the dump of its engine implementation and ends the trace line.
 * Both dumps first resolve the model cell into its implementation, then hand `option` on as it is
 * and return the engine's answer. They use nothing of the operator's own state.
 */
#include "KyrTopBooleanDebugOperator.h"

#include <new>

#include "KyrEdge.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

KyrTopBooleanDebugOperator::KyrTopBooleanDebugOperator(KyrGeoFactory* factory,
                                                       const KyrTopData* data,
                                                       KyrBody* creationBody)
    : KyrTopologicalOperator(factory, data, creationBody, nullptr) {}

KyrTopBooleanDebugOperator::~KyrTopBooleanDebugOperator() = default;

KyrTopBooleanDebugOperator* KyrCreateTopBooleanDebugOperator(KyrGeoFactory* factory,
                                                             const KyrTopData* data,
                                                             KyrBody* creationBody) {
  // The nothrow form turns only a failed allocation into null; an exception from the constructor
  // would still reach the caller.
  return new (std::nothrow) KyrTopBooleanDebugOperator(factory, data, creationBody);
}

int KyrTopBooleanDebugOperator::DumpEdge(KyrEdge* edge, int option) {
  KyrVqEdge* implementation = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  // One test covers both a null edge and an edge that resolves to no implementation.
  if (!implementation) KyrSubdBlockThrowInternalError(0x2000d);
  const int result = implementation->SubdDump(option);
  KyrOrxOutput::GetOut() << KyrOrxEndl;
  return result;
}

int KyrTopBooleanDebugOperator::DumpVertex(KyrVertex* vertex, int option) {
  KyrVqVertex* implementation = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!implementation) KyrSubdBlockThrowInternalError(0x2000d);
  const int result = implementation->SubdDump(option);
  KyrOrxOutput::GetOut() << KyrOrxEndl;
  return result;
}
