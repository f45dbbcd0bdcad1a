/*
 * Forwards the linking, reading and unlinking of an edge's graph object to KyrVqTopologyDynObject,
 * passing the edge itself as first argument, so these methods touch no field of the edge directly.
 */
#include "KyrVqEdge.h"
#include "KyrVqTopologyDynObject.h"

// The edge keeps its decomposition-graph record in its dynamic object.

void KyrVqEdge::LinkGraphObject(KyrSubdGraphObject* object, int orientation) {
  KyrVqTopologyDynObject::LinkGraphObject(this, object, orientation);
}

KyrSubdGraphObject* KyrVqEdge::GetGraphObject() const {
  return KyrVqTopologyDynObject::GetGraphObject(this);
}

int KyrVqEdge::GetOriVsGraphObject() const {
  return KyrVqTopologyDynObject::GetOriVsGraphObject(this);
}

void KyrVqEdge::UnlinkGraphObject(KyrSubdGraphObject* object) {
  KyrVqTopologyDynObject::UnlinkGraphObject(this, object);
}
