// Walks from engine occurrences to the model faces they touch.

#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

void KyrSubdBooleanOperators::GetTouchingFacesOfOccurrences(
    int level, const KyrSubdArrayOccurenceP& occurrences, KyrOrxHashTable& faces) {
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    // The level decides which walk runs. Both add to the same `faces`, so the result is the union
    // over the whole list. The older walk gets no visited set here, so each occurrence starts with
    // a fresh one.
    if (level >= KyrOrxVersionLevel_GetTouchingFaces_Fix)
      occurrence->GetAllContainerFaces(static_cast<short>(level), faces, 0);
    else
      GetTouchingFaces(level, occurrence, faces, nullptr);
  }
}

void KyrSubdBooleanOperators::GetTouchingFaces(int level, KyrSubdOccurence* occurrence,
                                               KyrOrxHashTable& faces, KyrOrxHashTable* visited) {
  if (!occurrence) return;
  // The outermost call lends its own set to the whole recursion, and nested calls receive it
  // through `visited`. It therefore lives exactly as long as the walk.
  KyrOrxHashTable own;
  if (!visited) visited = &own;
  if (visited->Locate(occurrence)) return;
  // The mark is set before any link is followed. Links can lead back to an occurrence already met,
  // and without the mark such a cycle would recurse without end.
  visited->Insert(occurrence);
  const bool fixed = level >= KyrOrxVersionLevel_GetTouchingFaces_Fix;
  auto walk = [&](KyrSubdOccurence* next) { GetTouchingFaces(level, next, faces, visited); };

  // A face surface ends the walk: it follows no further link. What goes into `faces` is the
  // interface object of the model face, not the engine face, and a surface that is not a face adds
  // nothing. The casts are tried in order, so an occurrence is handled by the first branch that
  // accepts it.
  if (occurrence->CastToFaceSurface()) {
    if (occurrence->IsFace() == KyrSubdBooleanTrue)
      if (KyrIOrxObject* face = GetAttachedSubdData(occurrence)) faces.Insert(face);
  } else if (KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve()) {
    walk(curve->RetrieveFace());
    // Below the fix level the walk stops at the curve's own face. From that level on it also
    // visits the other occurrences of the same model edge, which brings in the faces on which they
    // lie.
    KyrVqEdge* edge = fixed ? curve->GetVqEdge() : nullptr;
    if (edge) {
      KyrSubdArrayMemEdgeP& others = edge->GetOccurences();
      for (int i = 0; i < others.GetCount(); ++i) {
        if (!others[i]) KyrSubdBlockThrowInternalError(0x2000d);
        walk(others[i]);
      }
    }
  } else if (KyrSubdBoundingVertex* vertex = occurrence->CastToBoundingVertex()) {
    walk(vertex->GetEdge());
    // Same rule as for edges: from the fix level on, the other engine vertices of the model vertex
    // are walked too, so faces that meet only at that vertex are found.
    KyrVqCell* cell = fixed ? vertex->GetClass() : nullptr;
    if (KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr) {
      KyrSubdArrayMemVertexP& others = model->GetSubdVertices();
      for (int i = 0; i < others.GetCount(); ++i) {
        if (!others[i]) KyrSubdBlockThrowInternalError(0x2000d);
        walk(others[i]);
      }
    }
  } else if (occurrence->CastToConfusedFace()) {
    walk(occurrence->GetContainer());
    walk(occurrence->RetrieveConfusedOccurence());
  } else if (KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex()) {
    // Its two bounding links, its paired intersection (the InterLink), its container, then the
    // vertex it is reported onto.
    walk(vertex->GetBoundingLink(1));
    walk(vertex->GetBoundingLink(-1));
    walk(vertex->GetInterLink());
    walk(vertex->GetContainer());
    walk(vertex->GetReport());
  } else if (KyrSubdIntersectionEdge* edge = occurrence->CastToIntersectionEdge()) {
    // None of these links needs a test here, because the walk returns at once on a null
    // occurrence.
    walk(edge->GetLeft());
    walk(edge->GetRight());
    walk(edge->GetInter());
    walk(edge->GetContainer());
    walk(edge->GetFlattenedCE());
  } else if (KyrSubdConfusedEdge* confused = occurrence->CastToConfusedEdge()) {
    walk(confused->GetContainer());
    // The report link is the next member of the edge's ring: the walk has already gone on with
    // it, as the fixed walk asks.
    walk(confused->GetReport());
  }
}

KyrIOrxObject* KyrSubdBooleanOperators::GetAttachedSubdData(KyrSubdOccurence* occurrence) {
  // Null comes back for anything that is not a face as well as for a face without a model cell, so
  // callers must test the result before using it.
  if (!occurrence || occurrence->IsFace() != KyrSubdBooleanTrue) return nullptr;
  KyrVqCell* cell = occurrence->GetClass();
  KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
  return face ? face->GetInterface() : nullptr;
}

bool KyrSubdBooleanOperators::IsIVContainerOnFace(KyrSubdIntersectionVertex* vertex,
                                                  KyrSubdBoundingFace* face) {
  KyrSubdOccurence* container = vertex ? vertex->GetContainer() : nullptr;
  // A vertex held directly by a face surface gives false even when that surface is `face`: only a
  // container such as an edge or a vertex that belongs to the face counts.
  if (!container || container->CastToFaceSurface()) return false;
  return container->RetrieveFace() == face;
}
