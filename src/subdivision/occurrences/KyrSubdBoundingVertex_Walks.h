#pragma once

// Small services shared by the walks of the bounding vertex around its class (navigation,
// corners and the intersection vertices placed at it). Internal to the bounding vertex.

#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqVertex.h"

class KyrSubdBoundingVertex;
class KyrSubdEdge;
class KyrSubdIntersectionVertex;
class KyrSubdParameters;
class KyrVqCell;
class KyrVqShell;

namespace KyrSubdBoundingVertexWalks {

/// The edge curve facing `edge` across `shell`, null when `edge` is no edge curve, when there is
/// no shell or when the edge curve has no record across it. Records are only read, never made.
KyrSubdEdge* EdgeAcross(KyrSubdEdge* edge, KyrVqShell* shell);
/// The current shell of the innermost session, null outside any session.
KyrVqShell* CurrentShell();
/// The innermost session's parameters, null outside any session (without report).
KyrSubdParameters* Parameters();
/// The session's operation code as an integer, -1 outside any session.
int OperationMode();
/// The level of `name` in the session's configuration; without one, the level of this build.
int Level(const char* name);
/// An intersection vertex belongs to a report ring.
bool IsReported(KyrSubdIntersectionVertex* vertex);
/// The extremity of `edge` whose class is `cell`: the start when it is, else the end; both must
/// be live and one of them of that class (else 0x2000d).
KyrSubdBoundingVertex* ExtremityOfClass(KyrSubdEdge* edge, KyrVqCell* cell);
/// Merges the model vertex `from` into `into` when they differ; both are required.
void MergeClassInto(KyrVqCell* from, KyrVqCell* into);
/// Free at a corner: no confusion limit, no twin, at least one cutting side (a bounding link)
/// and no report ring.
bool IsFreeAtCorner(KyrSubdIntersectionVertex* vertex);

/// Hands `meet` the edge of every occurrence of `cell` that lies on an edge curve, with that
/// edge's model edge (which must exist); a null occurrence or a missing model edge raises 0x2000d.
template <class Meet>
void ForEachEdgeCurveOfClass(KyrVqVertex* cell, Meet meet) {
  KyrSubdArrayMemVertexP& occurrences = cell->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* support = occurrence->GetSupportOccurence();
    if (!support || support->IsEC() != KyrSubdBooleanTrue) continue;
    KyrSubdEdge* edge = support->CastToEdge();
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    meet(edge, model);
  }
}

}  // namespace KyrSubdBoundingVertexWalks
