// The engine stages of a multi-volume that the boolean engine drives: the propagation of its
// matter into the result body, and its smartification against another multi-volume.

#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqWire.h"

namespace {

// Volumes pass their matter into the given domain whatever the operation. Only the compatible
// operation goes on to the free contents: shells are split first, then wire edges that bound no
// face join the session's current occurrences, and free vertices enter the session's container
// body through their domains. The session parameters supply the operation, the configuration and
// both destinations, so the propagation needs an open session. Smartification is handed whole to
// the routine that intersects and duplicates touched faces.
constexpr const char* kFullWires = "Compatible_Create_FullWires";

// Whether edges of free wires that are full in some volume stay out of the current occurrences.
bool FullWireMode(KyrSoftwareConfiguration* configuration) {
  static KyrReadOnce<int> thresholdOnce;
  // The threshold is settled on the first call and kept for the process, so a level forced later
  // has no effect.
  const int threshold = thresholdOnce.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel(kFullWires);
    // The value -2 means that no level is forced. Any other value replaces the constant, even 0,
    // which turns the mode on for a configuration at level 0.
    return forced == -2 ? KyrOrxVersionLevel_Compatible_Create_FullWires : forced;
  });
  const int level = configuration ? configuration->GetOrxLevel("Full wires") : 0;
  return level >= threshold;
}

}  // namespace

void KyrSubdMultiVolume::PropagateManifolds(KyrVqDomain* domain,
                                            KyrSubdArrayOccurenceP* occurrences) {
  // The session test comes first so that the parameters are asked for only inside a session;
  // outside one, the null is reported and nothing is propagated.
  KyrSubdParameters* p =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!p) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrSubdOperation operation = p->_OperationType;

  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    if (!_Volumes[i]) KyrSubdBlockThrowInternalError(0x2000d);
    _Volumes[i]->PropagateManifolds(domain, occurrences);
  }
  if (operation != KyrSubdOperationCompatible) return;

  for (int i = 0; i < _Shells.GetCount(); ++i) {
    if (!_Shells[i]) KyrSubdBlockThrowInternalError(0x2000d);
    _Shells[i]->CreateOneShellPerIS();
  }

  if (_Wires.GetCount() > 0) {
    const bool fullWires = FullWireMode(p->_SoftwareConfiguration);
    // The array is required only when there are free wires, so a body without them passes even if
    // the session has none.
    KyrSubdArrayOccurenceP* current = p->_CurrentOccurences;
    if (!current) KyrSubdBlockThrowInternalError(0x2000d);
    for (int i = 0; i < _Wires.GetCount(); ++i) {
      KyrVqWire* wire = _Wires[i];
      if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdArrayBoundingEdgeP edges(10);
      wire->ComputeEdges(&edges);
      for (int e = 0; e < edges.GetCount(); ++e) {
        KyrSubdBoundingEdge* edge = edges[e];
        if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqCell* cell = edge->GetClass();
        KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
        if (!model) KyrSubdBlockThrowInternalError(0x2000d);
        // Declared inside the loop so that it starts empty for each edge; boundaries kept from an
        // earlier edge would make a free edge look like a face boundary.
        KyrSubdArrayEdgeCurveP boundaries;
        model->RetrieveFaceBoundaries(&boundaries);
        // An edge that bounds a face is never handed on.
        if (boundaries.GetCount() > 0) continue;
        // Below the level, an edge full in some volume is still added.
        if (fullWires && model->IsFullInSomeVolume()) continue;
        current->Add(edge);
      }
    }
  }

  if (_Vertices.GetCount() > 0) {
    KyrVqBody* body = p->_ContainerBody;
    if (!body) KyrSubdBlockThrowInternalError(0x2000d);
    for (int i = 0; i < _Vertices.GetCount(); ++i) {
      KyrVqVertex* vertex = _Vertices[i];
      if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqVertexInVolume* domain = vertex->GetVertexInVolume(nullptr);
      // A free vertex without its vertex-in-volume domain is refused rather than adding nothing.
      if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
      body->AddDomainImpl(domain, 3);
    }
  }
}

void KyrSubdMultiVolume::IsSmartifiedByMultiVolume(KyrSubdMultiVolume* multiVolume,
                                                   KyrSubdOccurence*& first,
                                                   KyrSubdOccurence*& second) {
  // Both occurrences are passed by reference, so whatever the callee assigns to them reaches the
  // caller directly.
  IntersectAndDuplicateTouchedFaces(multiVolume, first, second, nullptr, nullptr);
}
