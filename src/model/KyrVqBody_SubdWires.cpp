// New wires of the body made from chains of bounding edges: the pieces of a split wire become
// wires of their own.

#include "KyrError.h"
#include "KyrOrxContainer.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqWire.h"

namespace {

// Adds the model edge of `edge` to `wire` with the edge's orientation in its own domain.
void AddModelEdge(KyrVqWire* wire, KyrSubdBoundingEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqCell* model = edge->GetClass();
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  wire->AddCellImpl(model, edge->GetOriClassInItsEdgeDomain());
}

// Takes `wire`, made for a failed copy, out of its container.
void Forget(KyrVqWire* wire) {
  if (KyrOrxContainer* container = wire->GetContainer()) container->Remove(wire);
}

}  // namespace

KyrVqWire* KyrVqBody::CopyAllSubdEdgesToNewWire(KyrSubdArrayBoundingEdgeP* edges) {
  if (!edges) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqWire* wire = CreateWireInContainer();
  if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
  try {
    for (int i = 0; i < edges->GetCount(); ++i) AddModelEdge(wire, (*edges)[i]);
  } catch (KyrError&) {
    Forget(wire);
    throw;
  }
  return wire;
}

void KyrVqBody::CopyEachSubdEdgeToNewWire(KyrSubdArrayBoundingEdgeP* edges,
                                          KyrSubdArrayVqWireP* wires) {
  if (!edges || !wires) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 0; i < edges->GetCount(); ++i) {
    KyrVqWire* wire = CreateWireInContainer();
    if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
    try {
      AddModelEdge(wire, (*edges)[i]);
    } catch (KyrError&) {
      Forget(wire);
      throw;
    }
    wires->Add(wire);
  }
}
