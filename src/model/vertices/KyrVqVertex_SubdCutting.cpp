// The faces that cut a model vertex in shells other than the one being intersected, their
// cutting records, and the intersection vertices of the vertex that touch an edge or a face.

#include <memory>
#include <mutex>

#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertex_SubdWalk.h"

using KyrVqVertexSubdWalk::EdgeOf;
using KyrVqVertexSubdWalk::Occurrence;

namespace {

// Whether `edge` is an intersection edge that lies on nothing: neither a container nor a
// confused edge. The twin of a cut absorbed on the other operand is left so when the absorption
// sets its lone confusion aside (the edge lay along an edge through that confusion alone); it
// still stands where it was, and may end as a wire edge of the result, but holds no face.
bool LiesOnNothing(KyrSubdEdge* edge) {
  // A null edge answers false, so in BoundingFaceOf a bounding vertex without an edge still goes
  // on to RetrieveFace instead of being dropped here.
  return edge && edge->IsIE() == KyrSubdBooleanTrue && !edge->GetContainer() &&
         !edge->GetConfusedEdge();
}

// The bounding face an occurrence lies on, null when none or not a bounding face.
KyrSubdBoundingFace* BoundingFaceOf(KyrSubdVertex* occurrence) {
  // This screening applies to bounding vertices alone. An intersection vertex has its face looked
  // up directly.
  if (KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex())
    if (LiesOnNothing(bounding->GetEdge())) return nullptr;
  KyrSubdBoundingFace* face = occurrence->RetrieveFace();
  return face ? face->CastToBoundingFace() : nullptr;
}

// The single shell of `face`; null for an interior face (two shells). No shell at all is an
// internal error.
KyrVqShell* SingleShellOf(KyrSubdBoundingFace* face) {
  // Both start as null because the tests below tell the cases apart by nullness: S and null give
  // S, S and T give null.
  KyrVqShell* left = nullptr;
  KyrVqShell* right = nullptr;
  face->RetrieveShells(left, right);
  if (!left && !right) KyrSubdBlockThrowInternalError();
  if (left && right) return nullptr;
  return left ? left : right;
}

// A new parameter of the point of `occurrence` on its face, owned by the caller.
KyrSurParam* NewParameter(KyrSubdVertex* occurrence) {
  // The unique_ptr owns the parameter while ComputeSurParam runs, so an exception there frees it.
  // After release() the caller must delete it or hand it on.
  auto parameter = std::make_unique<KyrSurParam>();
  occurrence->ComputeSurParam(*parameter);
  return parameter.release();
}

// Deletes every record of `records`; a null one is an internal error.
void DeleteRecords(KyrSubdArrayMissingDataP& records) {
  // The entries are deleted but stay in the array as dangling pointers, so the array must not be
  // read afterwards.
  for (int i = 0; i < records.GetCount(); ++i) {
    if (!records[i]) KyrSubdBlockThrowInternalError();
    delete records[i];
  }
}

}  // namespace

// Appends to `records` without clearing it, and the search for a known face also covers records
// that were there on entry. Successive calls on one array therefore gather one record per new
// face. The records come from new, and whoever holds the array has to delete them, as
// TestIfNewCuttingFaces does.
void KyrVqVertex::RetrieveCuttingFaces(KyrSubdArrayVqShellP* excluded,
                                       KyrSubdArrayMissingDataP* records) {
  if (!records) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    KyrSubdBoundingFace* face = BoundingFaceOf(occurrence);
    if (!face) continue;
    KyrVqShell* shell = SingleShellOf(face);
    // An interior face has no single shell and cuts nothing here. A null `excluded` excludes no
    // shell.
    if (!shell || (excluded && excluded->Find(shell) >= 0)) continue;
    KyrSubdArrayFaceP faces;
    KyrListPtrKyrSurParam parameters;
    if (KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex()) {
      // An intersection vertex can yield several faces of the shell with their parameters, while
      // any other occurrence yields just its own face and one new parameter. Both fill the same
      // two lists so that one loop can build the records.
      iv->RetrieveCuttingFaces(shell, &faces, &parameters);
    } else {
      faces.Add(face);
      parameters.Append(NewParameter(occurrence));
    }
    for (int k = 0; k < faces.GetCount(); ++k) {
      // The faces count from 0 and the parameter list from 1, so face 0 goes with parameters[1].
      // If the list is shorter, the face gets a null parameter: with 3 faces and 2 parameters, k =
      // 2 fails the size test. Ownership is taken at once, so the parameter of a face already
      // recorded is freed at the end of the pass.
      std::unique_ptr<KyrSurParam> parameter(parameters.Size() > k ? parameters[k + 1] : nullptr);
      KyrSubdFace* cut = faces[k];
      if (!cut) KyrSubdBlockThrowInternalError();
      bool known = false;
      for (int r = 0; r < records->GetCount() && !known; ++r) {
        if (!(*records)[r]) KyrSubdBlockThrowInternalError();
        known = (*records)[r]->GetFace() == cut;
      }
      // The first record found for a face is kept, with its shell and parameter. release() passes
      // the parameter to the new record, otherwise the unique_ptr would delete it under the
      // record.
      if (!known) records->Add(new KyrSubdCuttingData(shell, cut, parameter.release()));
    }
  }
}

// Wraps the single shell in an array for the overload above. A null `excluded` excludes nothing,
// because the shell looked up there has already been tested as non-null.
void KyrVqVertex::RetrieveCuttingFaces(KyrVqShell* excluded, KyrSubdArrayMissingDataP* records) {
  KyrSubdArrayVqShellP shells;
  shells.Add(excluded);
  RetrieveCuttingFaces(&shells, records);
}

// Tells whether `other` is cut by at least one face that does not cut this vertex, leaving `shell`
// aside on both sides. The test is one-way: faces that cut this vertex alone do not count, and the
// answer is false when `other` has no cutting face.
KyrSubdBoolean KyrVqVertex::TestIfNewCuttingFaces(KyrVqVertex* other, KyrVqShell* shell) {
  if (!other) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMissingDataP theirs;
  KyrSubdArrayMissingDataP mine;
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  try {
    other->RetrieveCuttingFaces(shell, &theirs);
    RetrieveCuttingFaces(shell, &mine);
    for (int a = 0; a < theirs.GetCount(); ++a) {
      if (!theirs[a]) KyrSubdBlockThrowInternalError();
      // Each of their faces is taken as new until a match among mine disproves it. With theirs {A,
      // B} and mine {A}, A is found and resets the result to false, then B is not found, so the
      // result stays true and the outer loop stops.
      result = KyrSubdBooleanTrue;
      for (int b = 0; b < mine.GetCount(); ++b) {
        if (!mine[b]) KyrSubdBlockThrowInternalError();
        if (mine[b]->GetFace() == theirs[a]->GetFace()) {
          result = KyrSubdBooleanFalse;
          break;
        }
      }
      if (result == KyrSubdBooleanTrue) break;
    }
  } catch (...) {
    // The arrays hold plain pointers, so the records collected before the exception must be
    // deleted here as well as on the normal path below.
    DeleteRecords(theirs);
    DeleteRecords(mine);
    throw;
  }
  DeleteRecords(theirs);
  DeleteRecords(mine);
  return result;
}

// Unlike RetrieveCuttingFaces, this takes bounding vertices alone, stores the vertex in the record
// and does not merge duplicates: two occurrences on the same face give two records. `shell` may be
// null, in which case no shell is left out.
void KyrVqVertex::RetrieveCuttingData(KyrVqShell* shell, KyrSubdArrayMissingDataP* records) {
  if (!records) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    if (!bounding) continue;
    KyrSubdBoundingFace* face = BoundingFaceOf(bounding);
    if (!face) continue;
    KyrVqShell* single = SingleShellOf(face);
    if (!single || single == shell) continue;
    records->Add(new KyrSubdCuttingData(single, face, bounding, NewParameter(bounding)));
  }
}

// Stops at the first occurrence, in array order, that lies on a face with a single shell other
// than `shell`. When there is none, `occurrence` and `face` come back null and `parameter` is not
// written, so callers must test one of the pointers before using it.
void KyrVqVertex::RetrieveACuttingFace(KyrVqShell* shell, KyrSubdOccurence*& occurrence,
                                       KyrSubdFace*& face, KyrSurParam& parameter) {
  if (!shell) KyrSubdBlockThrowInternalError();
  occurrence = nullptr;
  face = nullptr;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* candidate = Occurrence(subdVertices_, i);
    KyrSubdBoundingFace* own = BoundingFaceOf(candidate);
    if (!own) continue;
    KyrVqShell* single = SingleShellOf(own);
    if (!single || single == shell) continue;
    // Computed before the two pointers are set, so if this throws they are still null.
    candidate->ComputeSurParam(parameter);
    occurrence = candidate;
    face = own;
    return;
  }
}

// Selects the other way round from RetrieveCuttingFaces: here `shell` is the shell whose faces are
// wanted, not the one to leave out. Intersection vertices do their own extraction. For bounding
// vertices the face is the one that contains their edge.
void KyrVqVertex::ExtractCuttingFaces(KyrVqShell* shell, KyrSubdArrayFaceP* faces) {
  if (!shell || !faces) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    if (KyrSubdIntersectionVertex* iv = occurrence->CastToIntersectionVertex()) {
      if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
      iv->ExtractFacesInShell(shell, faces);
      continue;
    }
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    if (!bounding) continue;
    if (!KyrSubdOccurence::IsLive(bounding)) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = bounding->GetEdge();
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    if (LiesOnNothing(edge)) continue;
    KyrSubdArrayFaceP further;
    // The container face is returned and a further one may come through the array. More than one
    // further face is an internal error, so a bounding vertex contributes two faces at most.
    KyrSubdFace* container = edge->RetrieveContainerFace(&further);
    if (further.GetCount() > 1) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingFace* bounded =
        KyrSubdOccurence::IsLive(container) ? container->CastToBoundingFace() : nullptr;
    // The shell test is made on the container face alone, and the further face is added on the
    // strength of it.
    if (!bounded || bounded->IsBoundedByShell(shell, 1) != KyrSubdBooleanTrue) continue;
    faces->FindOrAdd(container);
    if (further.GetCount() == 1) faces->FindOrAdd(further[0]);
  }
}

// Returns the first live intersection vertex with a container dimension of 0 or 1 that names
// `edge` itself as its contact, or null when none does.
KyrSubdIntersectionVertex* KyrVqVertex::RetrieveContactOn(KyrSubdEdge* edge) {
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = Occurrence(subdVertices_, i)->CastToIntersectionVertex();
    if (!iv || !KyrSubdOccurence::IsLive(iv) || iv->GetContainerDimension() > 1) continue;
    if (iv->RetrieveContactOn(edge) == edge) return iv;
  }
  return nullptr;
}

namespace {

// The level of the behaviour switch that lets a carrier without face be passed over, read once.
int DeadEndLevel() {
  static std::once_flag once;
  static int level = 0;
  // The setting is read on the first call and kept for the rest of the process, so a later change
  // to it has no effect. A value of -2 selects the built-in level and any other value replaces it.
  std::call_once(once, [] {
    const int forced = Get_BOO_Versionning_OrxLevel("Extrude_AllowIntersectingInDeadEnd");
    level = forced != -2 ? forced : KyrOrxVersionLevel_Extrude_AllowIntersectingInDeadEnd;
  });
  return level;
}

}  // namespace

// Here the contact is judged through the edge that carries the intersection vertex: its face must
// be `face`. Vertices with a container dimension above 1 are passed over, whereas RetrieveIn
// accepts those of dimension 2.
KyrSubdIntersectionVertex* KyrVqVertex::RetrieveContactOn(KyrSubdFace* face) {
  if (!face) return nullptr;
  const int level = KyrVqVertexSubdWalk::GeneralLevel(KyrSubdSession::GetParameters());
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = Occurrence(subdVertices_, i)->CastToIntersectionVertex();
    if (!iv || !KyrSubdOccurence::IsLive(iv) || iv->GetContainerDimension() > 1) continue;
    KyrSubdEdge* carrier = iv->GetCarrier();
    if (!KyrSubdOccurence::IsLive(carrier)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingFace* own = carrier->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(own)) {
      // A carrier without a live face is an internal error below the switch level. From that level
      // on, the vertex is skipped and the search continues.
      if (level < DeadEndLevel()) KyrSubdBlockThrowInternalError();
      continue;
    }
    if (own == face) return iv;
  }
  return nullptr;
}

// Finds the first live intersection vertex located in `face`, either on an edge of it (dimension 0
// or 1, through the carrier's face) or directly on it (dimension 2, where the support is compared
// with the face). A carrier without a live face is an error here whatever the level.
KyrSubdIntersectionVertex* KyrVqVertex::RetrieveIn(KyrSubdFace* face) {
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = Occurrence(subdVertices_, i)->CastToIntersectionVertex();
    if (!iv || !KyrSubdOccurence::IsLive(iv)) continue;
    const int dimension = iv->GetContainerDimension();
    KyrSubdOccurence* own = nullptr;
    if (dimension == 0 || dimension == 1) {
      KyrSubdEdge* carrier = iv->GetCarrier();
      if (!KyrSubdOccurence::IsLive(carrier)) KyrSubdBlockThrowInternalError();
      own = carrier->RetrieveFace();
      if (!KyrSubdOccurence::IsLive(own)) KyrSubdBlockThrowInternalError();
    } else if (dimension == 2) {
      own = iv->GetSupportOccurence();
    } else {
      continue;
    }
    if (own == face) return iv;
  }
  return nullptr;
}

// Adds the existing projection records to `records` without copying them, so they remain shared
// with the edges and vertices they come from and must not be deleted through this array.
void KyrVqVertex::RetrieveDataOnWire(KyrSubdFace* face, KyrSubdArrayProjectionDataP* records) {
  if (!records) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("Orx_Versionning_Projection_ProjEdgeEdges");
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    KyrSubdEdge* edge = EdgeOf(occurrence);
    // With a null `face` this matches the intersection edges that have no container face.
    if (edge && edge->IsIE() == KyrSubdBooleanTrue && edge->RetrieveContainerFace(nullptr) == face) {
      KyrSubdArrayProjectionDataP* sources = edge->GetProjectionSources();
      if (sources && sources->GetCount() > 0) {
        for (int r = 0; r < sources->GetCount(); ++r) records->Add((*sources)[r]);
      } else {
        KyrVqEdge* model = edge->GetVqEdge();
        // An intersection edge without projection sources is accepted only if its model edge has
        // junction status 1.
        if (!model || model->GetJunctionStatus() != 1) KyrSubdBlockThrowInternalError();
      }
    }
    // From this level on, and only when no face is given, the records held by the intersection
    // vertices themselves are added too.
    if (level >= KyrOrxVersionLevel_Projection_ProjEdgeEdge && !face &&
        occurrence->CastToIntersectionVertex()) {
      if (KyrSubdArrayProjectionDataP* own = occurrence->GetProjectionSources())
        for (int r = 0; r < own->GetCount(); ++r) records->Add((*own)[r]);
    }
  }
}

// Collects the intersection vertices whose place is not on `shell` but belongs to exactly one
// other shell. `vertices` and `shells` run in parallel, entry k of one going with entry k of the
// other, so they must be equally long on entry and grow together.
void KyrVqVertex::RetrieveMissings(KyrVqShell* shell, KyrSubdArrayIntersectionVertexP* vertices,
                                   KyrSubdArrayVqShellP* shells) {
  if (!shell || !vertices || !shells) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = Occurrence(subdVertices_, i)->CastToIntersectionVertex();
    if (!iv || !KyrSubdOccurence::IsLive(iv) || iv->GetContainerDimension() > 1) continue;
    KyrSubdOccurence* support = iv->GetSupportOccurence();
    if (!KyrSubdOccurence::IsLive(support)) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* place = nullptr;
    bool onShell = false;
    if (support->IsVIF() == KyrSubdBooleanTrue) {
      KyrSubdBoundingFace* face = support->RetrieveFace();
      if (!face) {
        // A support of this kind may lack a face if it is touched, and the vertex is then skipped.
        // Otherwise the missing face is an internal error.
        if (support->IsTouched() == KyrSubdBooleanTrue) continue;
        KyrSubdBlockThrowInternalError();
      }
      if (face->IsFS() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
      onShell = face->IsBoundedByShell(shell, 0) == KyrSubdBooleanTrue;
      place = face;
    } else {
      KyrSubdEdge* carrier = iv->GetCarrier();
      if (!KyrSubdOccurence::IsLive(carrier)) KyrSubdBlockThrowInternalError();
      onShell = carrier->BelongsToShell(shell) == KyrSubdBooleanTrue;
      place = carrier;
    }
    if (onShell) continue;
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    place->RetrieveShells(first, second);
    // True when both shells are present or both are absent, so an interior place and one without a
    // shell are skipped. With first = S and second = null the sides differ, and S is recorded.
    if ((first != nullptr) == (second != nullptr)) continue;
    vertices->Add(iv);
    shells->Add(first ? first : second);
  }
}

// Sorts the intersection vertices by the shell of their carrier edge. `first` is tested first, so
// a carrier that belongs to both shells goes to `onFirst` alone, and one that belongs to neither
// is ignored.
void KyrVqVertex::RetrieveMissingsOnShells(KyrVqShell* first, KyrVqShell* second,
                                           KyrSubdArrayIntersectionVertexP* onFirst,
                                           KyrSubdArrayIntersectionVertexP* onSecond) {
  if (!first || !second || !onFirst || !onSecond) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = Occurrence(subdVertices_, i)->CastToIntersectionVertex();
    if (!iv || !KyrSubdOccurence::IsLive(iv) || iv->GetContainerDimension() > 1) continue;
    KyrSubdEdge* carrier = iv->GetCarrier();
    if (!KyrSubdOccurence::IsLive(carrier)) KyrSubdBlockThrowInternalError();
    if (carrier->BelongsToShell(first) == KyrSubdBooleanTrue)
      onFirst->Add(iv);
    else if (carrier->BelongsToShell(second) == KyrSubdBooleanTrue)
      onSecond->Add(iv);
  }
}

// Gathers the confused edge of every projection record held by the intersection vertices. An edge
// named by several records is added once for each, and a record whose confused edge is not live is
// an internal error.
void KyrVqVertex::RetrieveProjectionSources(KyrSubdArrayConfusedEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = Occurrence(subdVertices_, i);
    if (!occurrence->CastToIntersectionVertex()) continue;
    KyrSubdArrayProjectionDataP* records = occurrence->GetProjectionSources();
    if (!records) continue;
    for (int r = 0; r < records->GetCount(); ++r) {
      KyrSubdProjectionData* record = (*records)[r];
      if (!record) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* confused = record->GetConfusedEdge();
      if (!KyrSubdOccurence::IsLive(confused) || !confused->CastToConfusedEdge())
        KyrSubdBlockThrowInternalError();
      edges->Add(confused->CastToConfusedEdge());
    }
  }
}
