/*
 * Passes the vertex's graph record calls on to KyrVqTopologyDynObject, with a check of its own
 * before an unlink.
 */
#include "KyrSubdGraphObject.h"
#include "KyrSubdInternalError.h"
#include "KyrVqTopologyDynObject.h"
#include "KyrVqVertex.h"

// The vertex keeps its decomposition-graph record in its dynamic object.

void KyrVqVertex::LinkGraphObject(KyrSubdGraphObject* object, int orientation) {
  KyrVqTopologyDynObject::LinkGraphObject(this, object, orientation);
}

KyrSubdGraphObject* KyrVqVertex::GetGraphObject() const {
  return KyrVqTopologyDynObject::GetGraphObject(this);
}

int KyrVqVertex::GetOriVsGraphObject() const {
  return KyrVqTopologyDynObject::GetOriVsGraphObject(this);
}

void KyrVqVertex::UnlinkGraphObject(KyrSubdGraphObject* object) {
  KyrSubdGraphObject* held = GetGraphObject();
  // Besides the held record, its paired object is accepted too. With no record held or a null
  // argument the test is skipped and the call goes through.
  if (held && object && object != held && object != held->GetPairedObject())
    KyrSubdBlockThrowInternalError(0x2000c);
  KyrVqTopologyDynObject::UnlinkGraphObject(this, object);
}
