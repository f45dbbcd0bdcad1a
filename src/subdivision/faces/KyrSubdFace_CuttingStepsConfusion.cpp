// The steps of the homogenisation of a face's cuttings that deal with its confused faces: the
// cuttings ending inside them, the cutting of the confused faces by the cuttings, and the
// contact of two confused faces.

#include <memory>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrEdgeCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

// A cutting leaves the set as soon as one of its two ends lies strictly inside one of the
// confused faces; it stays on the face.
void KyrSubdFace::RemoveCuttingsInConfusedFaces(KyrSubdFace*, KyrSubdArrayIntersectionEdgeP* edges,
                                                KyrSubdArrayFaceP* faces) {
  // Null arrays are tolerated here and leave everything as it is, whereas the other steps raise an
  // internal error on them.
  if (!edges || !faces) return;
  const double resolution = GetFactoryResolution();
  KyrSurParam parameter;
  KyrSubdArrayBoundingEdgeP metEdges(2);
  KyrSubdArrayCrvParam metParams(2);
  // The index moves on only when the cutting is kept; after a removal the next cutting sits in
  // slot m and must be examined there.
  for (int m = 0; m < edges->GetCount();) {
    KyrSubdIntersectionEdge* edge = (*edges)[m];
    if (!edge) KyrSubdBlockThrowInternalError();
    bool inside = false;
    for (KyrSubdVertex* vertex : {static_cast<KyrSubdVertex*>(edge->GetStart()),
                                  static_cast<KyrSubdVertex*>(edge->GetEnd())}) {
      if (!vertex) KyrSubdBlockThrowInternalError();
      vertex->ComputeSurParam(parameter);
      // The break leaves only this walk over the faces, so the second end is still located after
      // the first was found inside; the flag is not reset between the two ends.
      for (int k = 0; k < faces->GetCount(); ++k) {
        KyrSubdFace* face = (*faces)[k];
        if (!face) KyrSubdBlockThrowInternalError();
        const KyrSubdPosition position = face->MathematicalCalculatePosition(
            parameter, KyrSubdBooleanFalse, resolution, &metEdges, &metParams, nullptr, nullptr);
        // A position other than strictly inside, such as one on the boundary of the confused face,
        // does not count, so a cutting that merely touches the face with its ends is kept.
        if (position == KyrSubdPositionIn) {
          inside = true;
          break;
        }
      }
    }
    if (inside)
      edges->RemoveByIndex(m);
    else
      ++m;
  }
}

namespace {

constexpr const char* kCatalog = "KyrTopologicalObjects";
constexpr const char* kInaccurateContact = "TopObInBoolInaccurateContact_ERR_4511";

KyrSubdFace* AsFace(KyrSubdOccurence* occurrence) {
  return occurrence && occurrence->IsFace() == KyrSubdBooleanTrue
             ? static_cast<KyrSubdFace*>(occurrence)
             : nullptr;
}

// TRUE when an intersection edge of the cutting's model edge has a confusion limit on `face`:
// the face owning the limit's loop (a confused face, which the bounding-face slot of the limit
// never answers).
bool ConfusedWithFace(KyrSubdIntersectionEdge* edge, KyrSubdFace* face) {
  // The search goes through the model edge rather than the cutting alone, so a limit carried by
  // another intersection edge of the same model edge counts too. A cutting whose class is not a
  // KyrVqEdge is an internal error.
  auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMemEdgeP& uses = model->GetOccurences();
  for (int i = 0; i < uses.GetCount(); ++i) {
    KyrSubdEdge* use = uses[i];
    if (!use) KyrSubdBlockThrowInternalError();
    if (use->IsIE() != KyrSubdBooleanTrue) continue;
    auto* other = static_cast<KyrSubdIntersectionEdge*>(use);
    // An intersection edge has four limit slots, and any of them may be empty.
    for (int corner = 0; corner < 4; ++corner) {
      KyrSubdConfusionLimitEdge* limit = other->GetConfusionLimit(corner);
      if (!limit) continue;
      const KyrSubdOccurence* limitFace = limit->RetrieveLoopFace();
      if (limitFace && limitFace == static_cast<const KyrSubdOccurence*>(face)) return true;
    }
  }
  return false;
}

// Gives a box that callers can dereference at once: a missing box, or one without a UV form,
// raises an internal error instead of returning null.
KyrSubdBoundingBoxUV* UVBoxOf(KyrSubdOccurence* occurrence) {
  KyrSubdBoundingBox* box = occurrence->CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* uv = box ? box->GetBoxUV() : nullptr;
  if (!uv) KyrSubdBlockThrowInternalError();
  return uv;
}

// Null faces are accepted because callers pass containers that may not have been found. A face for
// which no body is extracted adds nothing to the list.
void AddShownBody(KyrSubdFace* face, KyrListPtrKyrBody& bodies) {
  if (!face) return;
  KyrVqBody* body = nullptr;
  KyrSubdFace::ExtractInBody(face, nullptr, &body, nullptr);
  if (body) bodies.Append(static_cast<KyrBody*>(body->GetInterface()));
}

// A geometric failure inside the homogenisation of a confused face is the user's inaccurate
// contact, shown on the face (first list) and on the faces it met (second list).
[[noreturn]] void RaiseInaccurateContact(KyrError& caught, KyrSubdParameters* parameters,
                                         KyrSubdFace* face,
                                         std::initializer_list<KyrSubdFace*> met) {
  caught.Flush();
  // HomogenizeConfusedFaces has no handler that resets this flag, so it is reset here. When the
  // error comes from CheckConfusedFacesContact, its catch-all handler resets it once more, which
  // does no harm.
  parameters->_MultiConfusedPropagation = KyrSubdBooleanFalse;
  KyrListPtrKyrBody shown;
  KyrListPtrKyrBody others;
  AddShownBody(face, shown);
  for (KyrSubdFace* other : met) AddShownBody(other, others);
  KyrTopOpInError error(kInaccurateContact, kCatalog);
  auto* diagnosis = new KyrOrxDiagnosis(kInaccurateContact, kCatalog);
  diagnosis->SetLocationWithInputBodies(shown, others);
  error.AddDiagnosis(diagnosis);
  KYR_THROW(error);
}

// The pieces of the cutting that are no cuttings of the face any more leave the set: a piece
// carried by a confused edge, and a piece without container closed on one model vertex.
void CleanCuttingPieces(KyrSubdArrayOccurenceP& pieces, KyrSubdIntersectionEdge*& edge,
                        KyrSubdArrayOccurenceP* created, int level) {
  // Each piece ends in one of three ways: a dead one is just dropped from the array, a live one
  // with a container and no confused edge is kept, and the others are dropped and collected. What
  // remains is therefore live, contained and not carried by a confused edge.
  for (int q = 0; q < pieces.GetCount();) {
    KyrSubdOccurence* piece = pieces[q];
    if (!piece) KyrSubdBlockThrowInternalError();
    if (!KyrSubdOccurence::IsLive(piece)) {
      // A dead piece among the results is accepted only from this level on; below it, it is an
      // internal error.
      if (level < KyrOrxVersionLevel_Boolean_GarbageUsed) KyrSubdBlockThrowInternalError();
      pieces.RemoveByIndex(q);
      continue;
    }
    KyrSubdEdge* asEdge = piece->CastToEdge();
    const bool carried = asEdge && asEdge->GetConfusedEdge();
    if (!carried && piece->GetContainer()) {
      ++q;
      continue;
    }
    // A piece without container may go only if it is an edge closed on one model vertex. With both
    // ends on V1 it is removed; with ends on V1 and V2, or with a missing end, an internal error
    // is raised, since a real stretch of cutting would be lost.
    if (!carried) {
      KyrSubdVertex* start = asEdge ? asEdge->GetStart() : nullptr;
      KyrSubdVertex* end = asEdge ? asEdge->GetEnd() : nullptr;
      if (!start || !end || !start->GetClass() || start->GetClass() != end->GetClass())
        KyrSubdBlockThrowInternalError();
    }
    // The caller's pointer is cleared before the piece is collected, because the caller tests it
    // afterwards to learn whether its cutting survived.
    if (piece == edge) edge = nullptr;
    pieces.RemoveByIndex(q);
    piece->SetContainerDimension(1);
    // The piece must leave the list of current occurrences before it is collected, or that list
    // would keep a pointer to it. The list itself may be absent.
    if (created) created->Remove(piece);
    piece->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(piece);
  }
}

}  // namespace

// Every confused face is cut by every cutting that crosses it and does not bound it already;
// the pieces of the faces and of the cuttings are examined again in a new pass, until a pass
// brings nothing new.
KyrSubdBoolean KyrSubdFace::HomogenizeConfusedFaces(KyrSubdFace* face,
                                                    KyrSubdArrayIntersectionEdgeP* edges,
                                                    KyrSubdArrayFaceP* faces) {
  if (!edges || !faces) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean changed = KyrSubdBooleanFalse;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP* created = parameters->_CurrentOccurences;
  const int level = CuttingStepsLevel(parameters, "Orx_Versionning_Boolean_GarbageUsed");
  KyrSubdArrayFaceP newFaces(4);
  KyrSubdArrayIntersectionEdgeP newEdges(4);

  // A cutting that already bounds one of the confused faces is not theirs to cut.
  for (int m = 0; m < edges->GetCount();) {
    KyrSubdIntersectionEdge* edge = (*edges)[m];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    bool confused = false;
    for (int k = 0; k < faces->GetCount() && !confused; ++k) {
      KyrSubdFace* f = (*faces)[k];
      if (!f) KyrSubdBlockThrowInternalError();
      confused = ConfusedWithFace(edge, f);
    }
    // Dropping a cutting here already counts as a change, so the method can answer TRUE without
    // having cut a face.
    if (confused) {
      edges->RemoveByIndex(m);
      changed = KyrSubdBooleanTrue;
    } else {
      ++m;
    }
  }

  bool firstPass = true;
  // New pieces wait in newFaces and newEdges so that the two sets do not grow while they are
  // walked. With faces {F} and cuttings {e1, e2}, if e1 cuts F into the confused faces F1 and F2,
  // this pass ends with no face left and {e2}; the next pass tries e2 on F1 and F2.
  do {
    if (!firstPass) {
      faces->Concat(newFaces);
      edges->Concat(newEdges);
      newFaces.Reset();
      newEdges.Reset();
      changed = KyrSubdBooleanTrue;
    }
    firstPass = false;
    for (int k = 0; k < faces->GetCount();) {
      KyrSubdFace* f = (*faces)[k];
      if (!IsLive(f) || f->_Flattened != 0) KyrSubdBlockThrowInternalError();
      bool replaced = false;
      for (int m = 0; m < edges->GetCount();) {
        KyrSubdIntersectionEdge* edge = (*edges)[m];
        if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
        // Pieces added by an earlier pass did not go through the filter at the top, so the
        // confusion with f is tested again here. An undetermined answer about confusion limits
        // also skips the cutting, and the UV boxes must clearly intersect before the
        // homogenisation is tried.
        if (edge->HasConfusionLimit() != KyrSubdBooleanFalse || ConfusedWithFace(edge, f) ||
            UVBoxOf(f)->IsIntersecting(UVBoxOf(edge)) != KyrSubdBooleanTrue) {
          ++m;
          continue;
        }
        // The containers of the partner and of the twin serve only the diagnosis. They are read
        // before the homogenisation, which may already have altered these links when it throws.
        KyrSubdFace* partner = f->_ConfusedFace;
        KyrSubdFace* partnerContainer = partner ? AsFace(partner->GetContainer()) : nullptr;
        KyrSubdIntersectionEdge* twin = edge->GetInter();
        KyrSubdFace* twinContainer = twin ? twin->RetrieveContainerFace(nullptr) : nullptr;
        f->CloseBoundary();
        KyrSubdStatus status = KyrSubdStatusError;
        KyrSubdArrayOccurenceP facePieces(2);
        KyrSubdArrayOccurenceP edgePieces(2);
        // The cutting is passed by address: Homogenize can clear this pointer, which is read below
        // as the cutting being used up.
        KyrSubdOccurence* cutting = edge;
        KyrSubdBoolean answer = KyrSubdBooleanUnset;
        try {
          CalculateTouched(f, parameters->_SoftwareConfiguration, KyrSubdBooleanFalse);
          answer = f->Homogenize(&cutting, &status, &facePieces, &edgePieces, 0);
        } catch (KyrError& error) {
          // A not-yet-built error is passed on unchanged; it does not describe a contact between
          // the user's bodies.
          if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
          RaiseInaccurateContact(error, parameters, face, {partnerContainer, twinContainer});
        }
        if (!cutting) edge = nullptr;
        CleanCuttingPieces(edgePieces, edge, created, level);
        if (answer == KyrSubdBooleanTrue) {
          // The answer TRUE means that f has been replaced, so it must come with at least one face
          // piece and with status 2.
          if (facePieces.GetCount() == 0 || status != 2) KyrSubdBlockThrowInternalError();
          // Both entries leave their sets before f is isolated and collected, so that later steps
          // of the walk do not meet a collected face. The indices stay valid because the walk over
          // the cuttings ends right after.
          faces->RemoveByIndex(k);
          edges->RemoveByIndex(m);
          f->Isolate();
          KyrSubdOccurence* collected = f;
          AddInGlobalGarbageCollectorOrDelete(collected);
          changed = KyrSubdBooleanTrue;
          // Only a real division is examined again: two pieces that are both confused faces are
          // queued, while a single piece replacing f is not. Pieces that are not confused faces
          // are left out, which also makes the cast valid.
          if (facePieces.GetCount() > 1) {
            for (int p = 0; p < facePieces.GetCount(); ++p) {
              if (!facePieces[p]) KyrSubdBlockThrowInternalError();
              if (facePieces[p]->IsCF() == KyrSubdBooleanTrue)
                newFaces.Add(static_cast<KyrSubdFace*>(facePieces[p]));
            }
          }
          replaced = true;
          break;
        }
        if (answer != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
        // f stays whole on this path. If the cutting survived as well, nothing has changed for
        // this pair and the next cutting is tried.
        if (edge) {
          ++m;
          continue;
        }
        edges->RemoveByIndex(m);
        changed = KyrSubdBooleanTrue;
        // The cutting was consumed without cutting f, so its remaining pieces take its place in
        // the next pass. They need no null check before the cast, since CleanCuttingPieces has
        // already refused null pieces.
        for (int p = 0; p < edgePieces.GetCount(); ++p) {
          KyrSubdIntersectionEdge* piece = edgePieces[p]->CastToIntersectionEdge();
          if (!piece) KyrSubdBlockThrowInternalError();
          newEdges.Add(piece);
        }
      }
      // After a replacement the next face has moved into slot k, so the index must stay.
      if (!replaced) ++k;
    }
  } while (newFaces.GetCount() > 0 || newEdges.GetCount() > 0);
  return changed;
}

// Two confused faces of one face that overlap are homogenised with each other; their pieces
// replace them in the set and the walk starts again from the first of the two.
void KyrSubdFace::CheckConfusedFacesContact(KyrSubdFace* face, KyrSubdArrayFaceP* faces) {
  if (!faces) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  KyrSubdArrayOccurenceP* created = parameters->_CurrentOccurences;
  // The flag stays raised during the whole walk and must be lowered on every way out: after the
  // loop on success, and in the catch-all handler on failure. The checks that can throw before
  // this point come first, so they leave it untouched.
  parameters->_MultiConfusedPropagation = KyrSubdBooleanTrue;
  try {
    for (int i = 0; i < faces->GetCount();) {
      KyrSubdFace* f1 = (*faces)[i];
      if (!IsLive(f1)) KyrSubdBlockThrowInternalError();
      KyrSubdFace* g1 = f1->_ConfusedFace;
      bool restarted = false;
      for (int j = i + 1; j < faces->GetCount(); ++j) {
        KyrSubdFace* f2 = (*faces)[j];
        if (!IsLive(f2)) KyrSubdBlockThrowInternalError();
        KyrSubdFace* g2 = f2->_ConfusedFace;
        // Separate boxes spare the costlier position tests. An undetermined answer is an internal
        // error here, not a reason to skip the pair.
        const KyrSubdBoolean meet = UVBoxOf(f1)->IsIntersecting(UVBoxOf(f2));
        if (meet == KyrSubdBooleanFalse) continue;
        if (meet != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
        // The position is asked in both directions because the two answers can differ. One answer
        // of inside or unknown, in either direction, is enough to go on; the pair is skipped when
        // neither direction gives one.
        const KyrSubdPosition p12 = f1->PositionFaceVsFace(f2);
        const KyrSubdPosition p21 = f2->PositionFaceVsFace(f1);
        auto overlapping = [](KyrSubdPosition p) {
          return p == KyrSubdPositionIn || p == KyrSubdPositionUnknown;
        };
        if (!overlapping(p12) && !overlapping(p21)) continue;
        KyrSubdFace* c1 = g1 ? AsFace(g1->GetContainer()) : nullptr;
        KyrSubdFace* c2 = g2 ? AsFace(g2->GetContainer()) : nullptr;
        KyrSubdStatus status = KyrSubdStatusError;
        KyrSubdArrayOccurenceP pieces1(1);
        KyrSubdArrayOccurenceP pieces2(1);
        KyrSubdOccurence* other = f2;
        KyrSubdBoolean answer = KyrSubdBooleanUnset;
        try {
          CalculateTouched(f1, configuration, KyrSubdBooleanFalse);
          CalculateTouched(f2, configuration, KyrSubdBooleanFalse);
          answer = f1->Homogenize(&other, &status, &pieces1, &pieces2, 0);
        } catch (KyrError& error) {
          if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
          // The second list of the diagnosis depends on the positions: c2 alone when p12 is
          // inside, c1 alone when only p21 is, and both otherwise. Either may be null, which the
          // raising function accepts. None of these calls returns, so the answer below is read
          // only after a successful homogenisation.
          if (p12 == KyrSubdPositionIn)
            RaiseInaccurateContact(error, parameters, face, {c2});
          else if (p21 == KyrSubdPositionIn)
            RaiseInaccurateContact(error, parameters, face, {c1});
          else
            RaiseInaccurateContact(error, parameters, face, {c2, c1});
        }
        if (answer == KyrSubdBooleanFalse) continue;
        if (answer != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
        // Only confused faces may stay in pieces1: its entries are cast to faces further down and
        // put back into the set.
        for (int p = 0; p < pieces1.GetCount();) {
          KyrSubdOccurence* piece = pieces1[p];
          if (!IsLive(piece)) KyrSubdBlockThrowInternalError();
          if (piece->IsCF() == KyrSubdBooleanTrue)
            ++p;
          else
            pieces1.RemoveByIndex(p);
        }
        // The piece a of f1 is flattened onto b, which must be among the pieces of f2, and q is
        // b's confused partner. The chain a, b, q is shortened below by taking b out and
        // flattening a and q directly onto each other.
        KyrSubdFace* a = nullptr;
        for (int p = 0; p < pieces1.GetCount() && !a; ++p) {
          auto* candidate = static_cast<KyrSubdFace*>(pieces1[p]);
          if (candidate->_FlattenedFace) a = candidate;
        }
        if (!a) KyrSubdBlockThrowInternalError();
        KyrSubdFace* b = a->_FlattenedFace;
        if (pieces2.Find(b) < 0) KyrSubdBlockThrowInternalError();
        KyrSubdFace* q = b->_ConfusedFace;
        if (!IsLive(q)) KyrSubdBlockThrowInternalError();
        a->PropagateMultiConfused(KyrSubdBooleanTrue);
        q->PropagateMultiConfused(KyrSubdBooleanTrue);
        // The old links are undone from their far side before the new ones are set. Otherwise b,
        // or a face formerly flattened with q, would still point to a face that now belongs to
        // another pair.
        if (a->_FlattenedFace) a->_FlattenedFace->_FlattenedFace = nullptr;
        if (q->_FlattenedFace) q->_FlattenedFace->_FlattenedFace = nullptr;
        a->_FlattenedFace = q;
        q->_FlattenedFace = a;
        // b is detached from its container, from both piece lists and from the current occurrences
        // before it is collected, so that none of them keeps a pointer to it. Taking a and b out
        // also keeps them from going back into the set.
        b->IsolateFromContainer();
        pieces1.Remove(a);
        pieces2.Remove(b);
        if (created) created->Remove(b);
        KyrSubdOccurence* collected = b;
        AddInGlobalGarbageCollectorOrDelete(collected);
        if (status == 2) {
          f1->Isolate();
          KyrSubdOccurence* gone = f1;
          AddInGlobalGarbageCollectorOrDelete(gone);
        }
        // Since i is smaller than j, removing the first face moves the second one down by one
        // slot. In {A, B, C, D} with i = 0 and j = 2, A goes, C is then at 1 and goes too, leaving
        // {B, D} followed by the added pieces; the walk resumes with B at index 0.
        faces->RemoveByIndex(i);
        faces->RemoveByIndex(j - 1);
        for (int p = 0; p < pieces1.GetCount(); ++p)
          faces->Add(static_cast<KyrSubdFace*>(pieces1[p]));
        for (int p = 0; p < pieces2.GetCount(); ++p)
          faces->Add(static_cast<KyrSubdFace*>(pieces2[p]));
        restarted = true;
        break;
      }
      if (!restarted) ++i;
    }
  } catch (...) {
    // Catches everything so that the flag is lowered whatever the failure, and rethrows the same
    // error.
    parameters->_MultiConfusedPropagation = KyrSubdBooleanFalse;
    throw;
  }
  parameters->_MultiConfusedPropagation = KyrSubdBooleanFalse;
}

// A confused face whose partner is not flattened may miss cuttings on a third face: when every
// bounding edge of the partner's confused loops leads to one single face, the bounding edges
// with no cutting there yet are projected onto it and become its cuttings.
void KyrSubdFace::DetectMissingFlattening(KyrSubdArrayFaceP* faces) {
  if (!faces) KyrSubdBlockThrowInternalError();
  for (int k = 0; k < faces->GetCount(); ++k) {
    KyrSubdFace* f = (*faces)[k];
    if (!f) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedFace* c = f->CastToConfusedFace();
    KyrSubdConfusedFace* p =
        c && c->_ConfusedFace ? c->_ConfusedFace->CastToConfusedFace() : nullptr;
    // Nothing is done without a confused partner, or when the partner is already flattened.
    if (!c || !p || p->_FlattenedFace) continue;
    KyrSubdOccurence* a = c->GetContainer();
    KyrSubdOccurence* b = p->GetContainer();
    if (!a || !b) continue;
    // The faces are gathered by two independent routes, kept in separate tables so that they can
    // be compared once the loops have been walked.
    KyrAdaptiveHashTable viaLoops;
    KyrAdaptiveHashTable viaFaces;
    KyrSubdArrayEdgeP missing(4);
    if (IsLive(p)) {
      for (int d = 0; d < p->_FaceDomains.Size(); ++d) {
        KyrVqDomain* domain = p->_FaceDomains[d];
        KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
        if (!loop || loop->IsConfusedLoop() != KyrSubdBooleanTrue) continue;
        loop->ExpandDefinition();
        KyrSubdBoundingEdge* first = loop->GetFirstEdge();
        // The walk ends when it comes back to the first edge or when no next edge is given, so
        // both a closed and an open chain finish, and an empty loop does nothing.
        for (KyrSubdBoundingEdge* e = first; e;) {
          if (IsLive(e) && e->IsCLE() == KyrSubdBooleanTrue)
            FindFacesAlong(e, a, b, viaLoops, viaFaces, missing);
          e = loop->GetNextEdgeInDomain(e);
          if (e == first) break;
        }
      }
    }
    // The third face is accepted only when each route yields exactly one face and it is the same
    // one. {T} and {T} give T; {T, U} and {T}, or {T} and an empty table, leave the confused face
    // as it is.
    if (viaLoops.Size() != 1 || viaFaces.Size() != 1 || viaLoops.Get(0) != viaFaces.Get(0) ||
        !viaLoops.Get(0))
      continue;
    auto* target = static_cast<KyrSubdFace*>(viaLoops.Get(0));
    // The projections are held here, not yet attached to the target, so that the step works on an
    // all-or-nothing basis: one edge that cannot be projected cancels those already obtained.
    KyrSubdArrayIntersectionEdgeP projected(4);
    bool complete = true;
    for (int i = 0; i < missing.GetCount() && complete; ++i) {
      KyrSubdEdge* t = missing[i];
      if (!t) KyrSubdBlockThrowInternalError();
      auto* model = dynamic_cast<KyrVqEdge*>(t->GetClass());
      if (!model || model->IsFrozen()) {
        complete = false;
        break;
      }
      if (!IsLive(t) || !IsLive(target)) KyrSubdBlockThrowInternalError();
      KyrSubdArrayOccurenceP results(1);
      KyrSubdArrayIntersectionVertexP cuttings(1);
      t->IsProjectedXYZOnFace(target, nullptr, KyrSubdBooleanTrue, results, &cuttings,
                              KyrSubdBooleanFalse);
      // A projection is usable only when it is exactly one edge and no vertex. Two edges, or one
      // edge with one vertex, are destroyed on the spot and stop the search.
      if (results.GetCount() == 1 && cuttings.GetCount() == 0) {
        if (!results[0]) KyrSubdBlockThrowInternalError();
        KyrSubdIntersectionEdge* edge = results[0]->CastToIntersectionEdge();
        if (!edge) KyrSubdBlockThrowInternalError();
        projected.Add(edge);
      } else {
        results.DestroyAll(nullptr);
        cuttings.DestroyAll(nullptr);
        complete = false;
      }
    }
    // With no missing edge both counts are 0 and the loop has nothing to attach.
    if (complete && projected.GetCount() == missing.GetCount()) {
      for (int i = 0; i < projected.GetCount(); ++i) {
        // The cast cannot give null here: the same class was checked before the edge was
        // projected. The order of projected matches that of missing because one projection is
        // added per edge, so index i pairs them.
        LinkCuttingToModelEdge(dynamic_cast<KyrVqEdge*>(missing[i]->GetClass()), projected[i]);
        if (!IsLive(projected[i]) || !IsLive(target)) KyrSubdBlockThrowInternalError();
        // The link is set in both directions: the cutting learns its container, and the target
        // gets it in its content.
        projected[i]->SetContainer(target);
        projected[i]->SetContainerDimension(1);
        target->LinkLowerDimContent(projected[i], 0);
      }
    } else {
      // None of these edges has been linked to a model edge or to the target yet, so they can be
      // destroyed without undoing anything else.
      projected.DestroyAll(nullptr);
    }
  }
}

// The faces reached from one confusion-limit edge of a partner's loop, other than the two
// containers `a` and `b`: through the cuttings of the edge's model edge lying in a face, or
// through the loops of the edge curves of the model edge they lie on. An edge that reaches none
// is missing on the third face.
void KyrSubdFace::FindFacesAlong(KyrSubdBoundingEdge* edge, KyrSubdOccurence* a,
                                 KyrSubdOccurence* b, KyrAdaptiveHashTable& viaLoops,
                                 KyrAdaptiveHashTable& viaFaces, KyrSubdArrayEdgeP& missing) {
  KyrSubdOccurence* holder = edge->GetContainer();
  KyrSubdEdge* t = holder ? holder->CastToEdge() : nullptr;
  auto* model = t && IsLive(t) ? dynamic_cast<KyrVqEdge*>(t->GetClass()) : nullptr;
  // Without a live holding edge that has a model edge there is nothing to search from; such an
  // edge is not reported as missing either, and so does not hinder the choice of the third face.
  if (!model) return;
  bool found = false;
  KyrSubdArrayMemEdgeP& uses = model->GetOccurences();
  for (int u = 0; u < uses.GetCount(); ++u) {
    KyrSubdEdge* use = uses[u];
    if (!use) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* cutting = use->CastToIntersectionEdge();
    KyrSubdOccurence* container = cutting ? cutting->RetrieveContainer() : nullptr;
    if (!container) continue;
    if (container->IsFace() == KyrSubdBooleanTrue) {
      // A cutting lying in a or b proves nothing about a third face, so it does not count as
      // found.
      if (container != a && container != b) {
        viaFaces.Insert(container);
        found = true;
      }
      continue;
    }
    KyrSubdEdgeCurve* curve = container->CastToEdgeCurve();
    // Only an edge curve lying on b leads further; its own model edge is then searched for the
    // faces whose loops use it.
    if (!curve || static_cast<KyrSubdOccurence*>(curve->RetrieveFace()) != b) continue;
    auto* other = dynamic_cast<KyrVqEdge*>(curve->GetClass());
    if (!other) continue;
    KyrSubdArrayMemEdgeP& otherUses = other->GetOccurences();
    for (int v = 0; v < otherUses.GetCount(); ++v) {
      KyrSubdEdge* otherUse = otherUses[v];
      if (!otherUse) KyrSubdBlockThrowInternalError();
      if (!IsLive(otherUse) || otherUse->IsEC() != KyrSubdBooleanTrue) continue;
      KyrVqEdgeDomain* domain = otherUse->RetrieveEdgeDomain();
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      KyrSubdFace* y = loop ? loop->GetFace() : nullptr;
      // The face must be live, have a class and differ from both containers before it counts as a
      // candidate.
      if (!IsLive(y) || !y->_Class || y == a || y == b) continue;
      viaLoops.Insert(y);
      found = true;
    }
  }
  // Reached when neither route gave a face, for example when the cuttings of the model edge lie
  // only in a and b. The caller projects t onto the third face found through the other edges.
  if (!found) missing.Add(t);
}

namespace {

// An orientation read as a factor: 1 and -1 stand, an unknown one (2, or 0 when the curve is not
// among the edge curve's) counts 0; anything else is broken.
int OrientationFactor(int orientation) {
  switch (orientation) {
    case 1:
      return 1;
    case -1:
      return -1;
    case 0:
    case 2:
      return 0;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

}  // namespace

// The projected cutting becomes an occurrence of the model edge it stands for, its ends those of
// the model edge's vertices in the sense of the two curves.
void KyrSubdFace::LinkCuttingToModelEdge(KyrVqEdge* model, KyrSubdIntersectionEdge* edge) {
  // The support curve is needed because the orientation of the cutting is looked up by it on the
  // model edge's curve.
  if (!model || !edge || !edge->GetSupportCurve()) KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* curve = model->GetCurve();
  if (!curve) KyrSubdBlockThrowInternalError();
  const int a = OrientationFactor(model->GetGeometryOrientation());
  const int b = OrientationFactor(curve->GetOrientation(edge->GetSupportCurve()));
  // The product compares the cutting with the model edge through their common edge curve: -1 and
  // -1 give 1, the same sense, while 1 and -1 give -1, opposite senses.
  const int sense = a * b;
  edge->SetOriVsClass(static_cast<KyrSubdBoolean>(b));
  model->LinkOccurence(edge);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  model->GetVerticesImpl(&start, &end);
  if (!start || !end) KyrSubdBlockThrowInternalError();
  // With the same sense the ends pair start to start and end to end. With opposite senses they are
  // crossed: for a model edge from V1 to V2, the cutting's end is linked to V1 and its start to
  // V2.
  if (sense == 1) {
    start->LinkOccurence(edge->GetStart());
    end->LinkOccurence(edge->GetEnd());
  } else {
    start->LinkOccurence(edge->GetEnd());
    end->LinkOccurence(edge->GetStart());
  }
  edge->SetTopoStatus(5, 1, 1);
  edge->SetSidePositions(4, 4, 4, 4);
}
