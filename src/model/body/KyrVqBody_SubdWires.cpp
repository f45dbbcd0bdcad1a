// New wires of the body made from chains of bounding edges: the pieces of a split wire become
// wires of their own, and the free wires of a body cut by other topology are replaced by them.

#include "KyrError.h"
#include "KyrOrxContainer.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrSubdVertexInFace.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqLump.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"

namespace {

// Adds the model edge of `edge` to `wire` with the edge's orientation in its own domain.
void AddModelEdge(KyrVqWire* wire, KyrSubdBoundingEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqCell* model = edge->GetClass();
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  wire->AddCellImpl(model, edge->GetOriClassInItsEdgeDomain());
}

// Takes `wire`, made for a failed copy or check, out of its container.
void Forget(KyrVqWire* wire) {
  if (KyrOrxContainer* container = wire->GetContainer()) container->Remove(wire);
}

// Saves `body` under the model-dump switch `dump` when it is on.
void DumpBody(KyrVq_NOrx* dump, KyrVqBody* body) {
  if (dump) dump->Save(body->GetInterface());
}

// Deletes the runs of `runs`, the last first, and empties it; a null run is an internal error.
void DeleteRuns(KyrSubdArrayArrayBndingEdgePP& runs) {
  for (int i = runs.GetCount() - 1; i >= 0; --i) {
    if (!runs[i]) KyrSubdBlockThrowInternalError(0x2000d);
    delete runs[i];
  }
  runs.RemoveAllFrom(0);
}

// Dissolves the engine vertices in faces a body's activation made.
void DissolveVerticesInFace(KyrSubdArrayVertexP& vertices) {
  KyrSubdArrayOccurenceP occurrences;
  for (int i = 0; i < vertices.GetCount(); ++i) occurrences.Add(vertices[i]);
  vertices.RemoveAllFrom(0);
  KyrSubdVertexInFace::DestroyArray(&occurrences);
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

bool KyrVqBody::SplitWireForEachEdge(KyrVqWire* wire, KyrSubdArrayVqWireP* wires,
                                     unsigned char keepClosed) {
  if (!wire || !wires) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const int count = wire->GetNbCells();
  if (count < 2) return false;
  bool made = false;
  for (int i = 1; i <= count; ++i) {
    short orientation = 1;
    KyrVqCell* cell = wire->GetCellImpl(i, &orientation);
    KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    if (!keepClosed && start == end) continue;
    KyrVqWire* single = CreateWireInContainer();
    if (!single) KyrSubdBlockThrowInternalError(0x2000d);
    try {
      single->AddCellImpl(edge, orientation);
    } catch (KyrError&) {
      Forget(single);
      throw;
    }
    wires->Add(single);
    made = true;
  }
  return made;
}

// The whole-wire byte of the split is 0: a wire without cutting gives no run, so it is not
// replaced by a copy of itself.
bool KyrVqBody::SplitWireOnCuttings(KyrVqWire* wire, KyrSubdArrayVqWireP* wires,
                                    unsigned char withClosed) {
  if (!wire || !wires) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("SplitWire", "VqMODEL");
  DumpBody(dump, this);
  int made = 0;
  KyrSubdArrayArrayBndingEdgePP runs;
  try {
    if (wire->ComputeSplitOnCuttings(&runs, withClosed, 0) && runs.GetCount() > 0) {
      for (int i = 0; i < runs.GetCount(); ++i) {
        if (!runs[i]) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqWire* piece = CopyAllSubdEdgesToNewWire(runs[i]);
        if (!piece) KyrSubdBlockThrowInternalError(0x2000d);
        wires->Add(piece);
        ++made;
      }
    }
  } catch (KyrError&) {
    DeleteRuns(runs);
    DumpBody(dump, this);
    throw;
  }
  DeleteRuns(runs);
  DumpBody(dump, this);
  return made > 0;
}

void KyrVqBody::CheckFreeWireColisionFaces(KyrSoftwareConfiguration* /*configuration*/,
                                           KyrOrxJournalList* /*journal*/) {
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("CheckWireColisionFaces", "VqMODEL");
  DumpBody(dump, this);
  KyrSubdArrayVertexP vertices(5);
  ActivateVerticesInFace(vertices);
  // The pieces made for the wires split so far belong to no domain until they are added: an
  // error before then takes them out of the container again, so that a check that stops leaves
  // the body and its factory as they were.
  KyrSubdArrayVqWireP pieces;
  int added = 0;
  try {
    KyrSubdArrayVqWireP split;
    for (int d = 1; d <= GetNbDomains(); ++d) {
      KyrVqDomain* domain = GetDomainImpl(d);
      if (!domain || domain->GetDimension() != 1 || domain->GetHighDimension() != 3) continue;
      KyrVqWire* wire = domain->CastToWire();
      if (wire && SplitWireOnCuttings(wire, &pieces, 0)) split.Add(wire);
    }
    for (int i = 0; i < split.GetCount(); ++i) {
      if (!split[i]) KyrSubdBlockThrowInternalError(0x2000d);
      RemoveDomainImpl(split[i], 1);
    }
    for (int i = 0; i < pieces.GetCount(); ++i) {
      if (!pieces[i]) KyrSubdBlockThrowInternalError(0x2000d);
      AddDomainImpl(pieces[i], 3);
      added = i + 1;
    }
  } catch (...) {
    for (int i = pieces.GetCount() - 1; i >= added; --i)
      if (pieces[i]) Forget(pieces[i]);
    DissolveVerticesInFace(vertices);
    throw;
  }
  DissolveVerticesInFace(vertices);
  DumpBody(dump, this);
}

void KyrVqBody::RepairInvalidFullWires(KyrSoftwareConfiguration* configuration) {
  for (int d = 1; d <= GetNbDomains(); ++d) {
    KyrVqDomain* domain = GetDomainImpl(d);
    KyrVqLump* lump = domain && domain->GetDimension() == 3 ? domain->CastToLump() : nullptr;
    for (int v = 1; lump && v <= lump->GetNbCellUses(); ++v) {
      KyrVqCell* cell = lump->GetCellImpl(v);
      KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
      KyrSubdVolume* engine = volume ? volume->GetSubdVolume() : nullptr;
      if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError(0x2000d);
      engine->RepairInvalidFullWires(configuration);
    }
  }
}
