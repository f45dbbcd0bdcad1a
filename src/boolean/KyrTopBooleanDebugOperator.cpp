/*
 * Creates an operator object for debugging and lets it print a vertex to the platform's output
 * stream. The creation function builds it on the topological operator's base with the caller's
 * factory, data and creation body. DumpVertex then resolves the vertex to its implementation
 * object, which writes itself out.
 */
#include "KyrTopBooleanDebugOperator.h"

#include <new>

#include "KyrEdge.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"

KyrTopBooleanDebugOperator::KyrTopBooleanDebugOperator(KyrGeoFactory* factory,
                                                       const KyrTopData* data,
                                                       KyrBody* creationBody)
    : KyrTopologicalOperator(factory, data, creationBody, nullptr) {}

KyrTopBooleanDebugOperator::~KyrTopBooleanDebugOperator() = default;

KyrTopBooleanDebugOperator* KyrCreateTopBooleanDebugOperator(KyrGeoFactory* factory,
                                                             const KyrTopData* data,
                                                             KyrBody* creationBody) {
  // The non-throwing form of new gives null when memory runs out, so the caller must test the
  // result before using it.
  return new (std::nothrow) KyrTopBooleanDebugOperator(factory, data, creationBody);
}

int KyrTopBooleanDebugOperator::DumpEdge(KyrEdge* edge, int) {
  if (!edge || !KyrOrxTopologyImpl::GetImplementVqEdge(edge))
    KyrSubdBlockThrowInternalError(0x2000d);
  KYR_NOT_YET_BUILT("KyrVqEdge::SubdDump");
}

int KyrTopBooleanDebugOperator::DumpVertex(KyrVertex* vertex, int option) {
  KyrVqVertex* implementation = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!implementation) KyrSubdBlockThrowInternalError(0x2000d);
  const int result = implementation->SubdDump(option);
  // The line end has to follow the vertex's own output, so the dump's result is held until it is
  // written.
  KyrOrxOutput::GetOut() << KyrOrxEndl;
  return result;
}
