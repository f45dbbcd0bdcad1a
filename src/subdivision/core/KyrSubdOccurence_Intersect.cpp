// The topological intersection of two occurrences: the raw geometric results of the other
// occurrence are relimited by the real boundaries of both, the cuttings that lie on a common
// confusion are merged, and a failed intersection is undone by the recovery step. Also the
// intersection of the faces adjacent to an intersection result.

#include <exception>

#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

namespace {
int LevelOf(KyrSubdParameters* parameters, const char* name) {
  return parameters && parameters->_SoftwareConfiguration
             ? parameters->_SoftwareConfiguration->GetOrxLevel(name)
             : 0;
}

KyrSubdOccurence* LivePartner(KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* partner = occurrence->RetrieveIntersector();
  if (!KyrSubdOccurence::IsLive(partner)) KyrSubdBlockThrowInternalError();
  return partner;
}

// Whether `occurrence`, met among the pieces a relimitation keeps or among what replaces a
// dissolved piece, is the leftover of a cut rather than a result: an intersection vertex
// without partner. When one occurrence cuts an edge of a linked pair, the cut consumes the
// vertex that tied the edge to the cutting boundary, and the vertex left on that boundary comes
// back, when a piece ending there is dropped, with nothing on the other side. It stays where it
// is, at the end of the kept piece or as the boundary's own cutting; a partner that is set but
// dead is still a broken link.
bool IsCutLeftover(KyrSubdOccurence* occurrence) {
  return KyrSubdOccurence::IsLive(occurrence) && occurrence->IsIV() == KyrSubdBooleanTrue &&
         occurrence->RetrieveIntersector() == nullptr;
}

// Dissolves `occurrence` into `replacements` (may be null) and hands it to the collector.
void Dissolve(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP* replacements) {
  occurrence->Destroy(replacements);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// Appends to `results` the partner of each replacement, which must stay where it is; the
// leftover of a cut has none and stays out.
void AppendKeptPartners(KyrSubdArrayOccurenceP& replacements, KyrSubdArrayOccurenceP& results) {
  for (int m = 0; m < replacements.GetCount(); ++m) {
    if (!replacements[m]) KyrSubdBlockThrowInternalError();
    if (IsCutLeftover(replacements[m])) continue;
    KyrSubdOccurence* partner = LivePartner(replacements[m]);
    if (partner->RedressGeomVsTopo() != KyrSubdStatusKept) KyrSubdBlockThrowInternalError();
    results.Add(partner);
  }
}

// Takes a raw result of the kind of `model` out of the face surface `container`.
void DetachFrom(KyrSubdOccurence* container, KyrSubdOccurence* content, KyrSubdOccurence* model) {
  if (container->IsFS() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  if (model->IsIV() == KyrSubdBooleanTrue) {
    container->UnlinkLower2DimContent(content, 0);
    content->SetContainerDimension(2);
  } else if (model->IsIE() == KyrSubdBooleanTrue) {
    container->UnlinkLowerDimContent(content, 0);
  } else if (model->IsCF() == KyrSubdBooleanTrue) {
    container->UnlinkIsoDimContent(content, 0);
  }
}

KyrSubdFace* AsFace(KyrSubdOccurence* occurrence) { return static_cast<KyrSubdFace*>(occurrence); }

const KyrMathBox& BoxOf(KyrSubdFace* face) {
  KyrSubdBoundingBox* box = face->CalculateBoxOnSupport();
  if (!box) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBoxXYZ* xyz = box->GetBoxXYZ();
  if (!xyz && box->CastToBoxUV()) xyz = box->CastToBoxUV()->ComputeBoxXYZ();
  if (!xyz) KyrSubdBlockThrowInternalError();
  return xyz->GetBox();
}
}  // namespace

void KyrSubdOccurence::IntersectTopology(KyrSubdOccurence* other, KyrSubdArrayOccurenceP* results) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!IsLive(other) || !parameters || !results) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP raw(5);
  const int entryCount = results->GetCount();
  KyrSubdGarbageCollector* entryCollector = parameters->_GarbageCollector;
  KyrSubdGarbageCollector* ownCollector = nullptr;
  KyrSubdArrayOccurenceP* ownConfusedFaces = nullptr;
  std::exception_ptr held;

  try {
    if (!entryCollector) {
      ownCollector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = ownCollector;
    }
    if (!parameters->_CreatedConfusedFaces) {
      ownConfusedFaces = new KyrSubdArrayOccurenceP(5);
      if (!ownConfusedFaces) KyrSubdBlockThrowInternalError();
      parameters->_CreatedConfusedFaces = ownConfusedFaces;
    }
    const int level = LevelOf(parameters, "Orx_Versionning_OptimizeFaceFaceOnIdenticalSurfaces");

    if (other->IsFS() == KyrSubdBooleanTrue && GetDimension() == 0) {
      // A vertex against a face surface: the raw results are the results.
      other->IntersectGeometry(this, *results);
    } else {
      other->IntersectGeometry(this, raw);
      if (raw.GetCount() > 0) {
        if (!parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
        KyrSubdConfusedFace* confused = nullptr;
        if (level >= KyrOrxVersionLevel_OptimizeFaceFaceOnIdenticalSurfaces &&
            IsFS() == KyrSubdBooleanTrue && other->IsFS() == KyrSubdBooleanTrue &&
            raw.GetCount() == 1) {
          if (!IsLive(raw[0])) KyrSubdBlockThrowInternalError();
          confused = raw[0]->CastToConfusedFace();
          if (confused && (confused->GetComplete() != KyrSubdBooleanTrue ||
                           confused->GetIdentical() != KyrSubdBooleanFalse ||
                           AsFace(this)->GetNbEdges() >= AsFace(other)->GetNbEdges()))
            confused = nullptr;
        }
        if (confused) {
          // One identical surface: the face with fewer edges is relimited by the other one.
          KyrSubdOccurence* linked = confused->GetConfusedFace();
          if (!IsLive(linked)) KyrSubdBlockThrowInternalError();
          KyrSubdArrayOccurenceP single(1);
          single.Add(linked);
          KyrSubdArrayOccurenceP pieces(4);
          other->RelimitTopology(this, &single, &pieces);
          for (int i = 0; i < pieces.GetCount(); ++i) {
            if (!pieces[i]) KyrSubdBlockThrowInternalError();
            KyrSubdOccurence* partner = pieces[i]->RetrieveIntersector();
            if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
            results->Add(partner);
          }
        } else {
          RelimitTopology(other, &raw, results);
        }
      }
      if (level >= KyrOrxVersionLevel_Boolean_IntersectionsOnCommonConfused &&
          results->GetCount() - entryCount > 1) {
        KyrSubdArrayOccurenceP cuttings;
        for (int i = entryCount; i < results->GetCount(); ++i) {
          if (!(*results)[i]) KyrSubdBlockThrowInternalError();
          cuttings.Add((*results)[i]);
        }
        results->RemoveAllFrom(entryCount);
        KyrSubdArrayOccurenceP merged;
        ConcatenCutting(other, cuttings, merged);
        for (int i = 0; i < merged.GetCount(); ++i) {
          if (!merged[i]) KyrSubdBlockThrowInternalError();
          results->Add(merged[i]);
        }
      }
    }
  } catch (const KyrError& error) {
    held = std::current_exception();
    // The recovery undoes what a failed intersection made; a member not built yet is reported
    // as it is.
    if (ownConfusedFaces && !KyrTopObjInternalError::IsNotYetBuilt(error)) {
      try {
        KyrSubdArrayVqCellP cells(2);
        IsConnectedTo(other, &cells);
        ErrorInIntersectionCheck(other, cells, *ownConfusedFaces);
      } catch (const KyrError&) {
        held = std::current_exception();
      }
    }
  }

  if (!entryCollector) parameters->_GarbageCollector = nullptr;
  if (ownCollector) {
    if (ownCollector->GetCount() > 0) results->CleanGarbage();
    ownCollector->Flush();
    delete ownCollector;
  }
  if (ownConfusedFaces) {
    delete ownConfusedFaces;
    if (parameters->_CreatedConfusedFaces == ownConfusedFaces)
      parameters->_CreatedConfusedFaces = nullptr;
  }
  if (held) std::rethrow_exception(held);
}

void KyrSubdOccurence::RelimitTopology(KyrSubdOccurence* other, KyrSubdArrayOccurenceP* raw,
                                       KyrSubdArrayOccurenceP* results) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!IsLive(other) || !raw || !results || !parameters) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP copy(5);
  copy.Concat(*raw);
  KyrSubdArrayOccurenceP pieces(5);
  const int level = LevelOf(parameters, "Orx_Versionning_Parallelized_InterTopo");

  const int count = copy.GetCount();
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* current = copy[i];
    if (!current) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* const original = current;

    if (level >= KyrOrxVersionLevel_Parallelized_InterTopo) {
      KyrSubdOccurence* container = current->GetContainer();
      if (IsLive(container)) DetachFrom(container, current, current);
      KyrSubdOccurence* partner = current->RetrieveIntersector();
      if (IsLive(partner)) {
        KyrSubdOccurence* partnerContainer = partner->GetContainer();
        if (IsLive(partnerContainer)) {
          if (partnerContainer->IsFS() != KyrSubdBooleanTrue || partnerContainer != this)
            KyrSubdBlockThrowInternalError();
          DetachFrom(partnerContainer, partner, current);
        }
      }
    }

    other->Relimit(&current, &pieces);
    // The consumed raw result leaves the raw array (the original entry when the relimitation
    // cleared the pointer, so that no dead result stays listed).
    const int at = raw->Find(current ? current : original);
    if (at >= 0) raw->RemoveByIndex(at);

    if (pieces.GetCount() > 0) {
      KyrSubdArrayOccurenceP kept(5);
      for (int j = 0; j < pieces.GetCount(); ++j) {
        if (!pieces[j]) KyrSubdBlockThrowInternalError();
        // A piece collected by the treatment of an earlier one (the end vertex of an edge whose
        // partner the relimitation dissolved) was consumed with it: it has nothing left to
        // relimit.
        if (!IsLive(pieces[j])) continue;
        if (IsCutLeftover(pieces[j])) continue;
        KyrSubdOccurence* partner = pieces[j]->RetrieveIntersector();
        Relimit(&partner, &kept);

        // First pass: what needs no new positioning is redressed at once.
        for (int k = 0; k < kept.GetCount();) {
          KyrSubdOccurence* piece = kept[k];
          if (IsCutLeftover(piece)) {
            kept.RemoveByIndex(k);
            continue;
          }
          KyrSubdOccurence* pieceOther = LivePartner(piece);
          if (pieceOther != current && piece->NeedToBePositionned() != KyrSubdBooleanFalse) {
            ++k;
            continue;
          }
          const KyrSubdStatus redress = piece->RedressGeomVsTopo();
          if (redress == KyrSubdStatusKept) {
            if (results->Find(piece) < 0) results->Add(piece);
          } else if (redress == KyrSubdStatusReplaced) {
            KyrSubdArrayOccurenceP replacements(4);
            Dissolve(pieceOther, &replacements);
            AppendKeptPartners(replacements, *results);
          }
          kept.RemoveByIndex(k);
        }

        // Second pass: the pieces positioned again by the other occurrence.
        for (int k = 0; k < kept.GetCount();) {
          KyrSubdOccurence* piece = kept[k];
          KyrSubdOccurence* pieceOther = LivePartner(piece);
          KyrSubdArrayOccurenceP repositioned(2);
          const KyrSubdStatus state = pieceOther->IsRepositionnedBy(other, repositioned);
          KyrSubdStatus redress;
          if (state == KyrSubdStatusKept) {
            redress = piece->RedressGeomVsTopo();
          } else if (state == KyrSubdStatusReplaced) {
            AppendKeptPartners(repositioned, *results);
            redress = KyrSubdStatusReplaced;
          } else {
            KyrSubdBlockThrowInternalError();
          }
          if (redress == KyrSubdStatusKept) {
            results->Add(piece);
            ++k;
          } else if (redress == KyrSubdStatusReplaced) {
            KyrSubdArrayOccurenceP replacements(4);
            Dissolve(pieceOther, &replacements);
            kept.RemoveByIndex(k);
            AppendKeptPartners(replacements, *results);
          } else {
            // Neither kept nor replaced: nothing would end the pass.
            KyrSubdBlockThrowInternalError();
          }
        }
        kept.Reset();
      }
    }
    pieces.Reset();
  }
}

void KyrSubdOccurence::ComputeIntersectionByAdjacence(KyrSubdArrayFaceP* treated,
                                                      KyrSubdArrayIntersectionEdgeP* found) {
  if (!treated || !found) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  KyrSubdArrayFaceP sideA(2);
  KyrSubdArrayFaceP sideB(2);
  RetrieveAdjacentContainerFaces(*treated, sideA, sideB);
  KyrSubdOccurence* partner = RetrieveIntersector();
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* ownFace = GetContainer();
  KyrSubdOccurence* partnerFace = partner->GetContainer();
  KyrSubdArrayFaceP newlyTreated(2);

  for (int ia = 0; ia < sideA.GetCount(); ++ia) {
    KyrSubdFace* a = sideA[ia];
    if (!a) KyrSubdBlockThrowInternalError();
    for (int ib = 0; ib < sideB.GetCount(); ++ib) {
      KyrSubdFace* b = sideB[ib];
      if (!b) KyrSubdBlockThrowInternalError();
      if (a == b) continue;
      if (static_cast<KyrSubdOccurence*>(a) == ownFace &&
          static_cast<KyrSubdOccurence*>(b) == partnerFace)
        continue;
      if (treated->Find(a) >= 0 && treated->Find(b) >= 0) continue;
      if (!BoxOf(a).Intersects(BoxOf(b), resolution)) continue;

      // Faces that share an edge, or a vertex with a free edge on it, are not intersected.
      KyrSubdArrayVqVertexP vertices(2);
      KyrSubdArrayVqEdgeP edges(2);
      a->RetrieveCommonEdgesWith(b, vertices, edges, KyrSubdBooleanTrue);
      if (edges.GetCount() > 0) continue;
      if (vertices.GetCount() > 0) {
        KyrSubdArrayVqEdgeP freeEdges(2);
        KyrSubdFace::RetrieveFreeEdgesAtCommonVertices(a, b, vertices, freeEdges);
        if (freeEdges.GetCount() > 0) continue;
      }

      KyrSubdArrayOccurenceP results(5);
      a->IntersectTopology(b, &results);
      a->DishermetiseLoops();
      b->DishermetiseLoops();
      if (results.GetCount() == 1) {
        KyrSubdOccurence* result = results[0];
        if (!IsLive(result)) KyrSubdBlockThrowInternalError();
        KyrSubdIntersectionEdge* edge = result->CastToIntersectionEdge();
        KyrSubdIntersectionEdge* pair = edge ? edge->GetInter() : nullptr;
        if (edge && !IsLive(pair)) KyrSubdBlockThrowInternalError();
        if (edge && edge->GetIsoDimContainer() == KyrSubdBooleanFalse &&
            pair->GetIsoDimContainer() == KyrSubdBooleanFalse) {
          found->Add(edge);
          a->SetAdjacenceIntersection(1);
          b->SetAdjacenceIntersection(1);
          newlyTreated.FindOrAdd(a);
          newlyTreated.FindOrAdd(b);
        } else {
          Dissolve(result, nullptr);
        }
      } else if (results.GetCount() > 1) {
        results.DestroyAll(nullptr);
      }
    }
  }
  for (int i = 0; i < newlyTreated.GetCount(); ++i) treated->Add(newlyTreated[i]);
}

KyrSubdBoolean KyrSubdOccurence::ErrorInIntersectionCheck(KyrSubdOccurence* other,
                                                          KyrSubdArrayVqCellP& cells,
                                                          KyrSubdArrayOccurenceP& created) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int level = LevelOf(parameters, "Vb yu v kqgn !");

  if (other) {
    if (IsFace() == KyrSubdBooleanTrue) AsFace(this)->DishermetiseLoops();
    if (other->IsFace() == KyrSubdBooleanTrue) AsFace(other)->DishermetiseLoops();
    parameters->_CurrentOccurences = nullptr;
    parameters->_CreatedConfusedFaces = nullptr;
    if (IsFace() == KyrSubdBooleanTrue && other->IsFace() == KyrSubdBooleanTrue &&
        RetrieveClass() && other->RetrieveClass()) {
      for (int i = 0; i < cells.GetCount(); ++i) {
        KyrVqCell* cell = cells[i];
        if (!cell) KyrSubdBlockThrowInternalError();
        KyrVqEdge* edge = cell->GetDimension() == 1 ? cell->CastToEdge() : nullptr;
        if (!edge) continue;
        if (parameters->_GapShell)
          edge->ComputeGap(parameters->_GapShell, 0);
        else
          edge->ComputeGap(0);
      }
    }
  }

  for (int i = 0; i < created.GetCount(); ++i) {
    if (!created[i]) KyrSubdBlockThrowInternalError();
    created[i]->CleanContainer();
  }
  if (created.GetCount() == 0) return KyrSubdBooleanFalse;

  for (int i = 0; i < created.GetCount();) {
    KyrSubdOccurence* dissolved = created[i];
    if (!IsLive(dissolved)) {
      ++i;
      continue;
    }
    if (dissolved->IsIE() == KyrSubdBooleanTrue) {
      KyrSubdEdge* pair = dissolved->CastToEdge()->GetInter();
      if (pair && pair->GetMultiConfused() == KyrSubdBooleanTrue && !pair->GetConfusedEdge() &&
          !pair->GetContainer()) {
        // The pair goes with this edge: it must not be dissolved a second time.
        for (int j = i; j < created.GetCount(); ++j) {
          if (!created[j]) {
            if (level < KyrOrxVersionLevel_XHealing_CleaningActionForDSP)
              KyrSubdBlockThrowInternalError();
            continue;
          }
          if (created[j] == pair) created[j] = nullptr;
        }
      }
      static_cast<KyrSubdIntersectionEdge*>(dissolved)->DestroyIsolatedCLEAndIE();
    }
    Dissolve(dissolved, nullptr);
    // A dissolved face that left the list itself leaves its place to the next one.
    if (i < created.GetCount() && created[i] == dissolved) ++i;
  }
  return KyrSubdBooleanFalse;
}
