// Counterparts, in one persistent body of a live-edit chain, of faces and cell manifolds of
// another, found through the persistent cells that keep their identity; persistent cells sorted
// by kind.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {
using KyrGMTessformUtilitiesShared::Invalid;

// The persistent faces of `source` behind the faces of `manifolds`.
KyrListPtrKyrPersistentFace PersistentFacesOf(const KyrListPtrKyrCellManifold& manifolds,
                                              KyrPersistentCellInfra& infrastructure,
                                              KyrPersistentBody* source) {
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  KyrListPtrKyrPersistentFace persistent;
  infrastructure.GetListOfPersistentFacesInContainer(faces, persistent, source);
  return persistent;
}

// Appends the cell manifold of each face of `faces` in `liveBody`, null or not.
void AppendHolders(const KyrListPtrKyrFace& faces, KyrLiveBody* liveBody,
                   KyrListPtrKyrCellManifold& out) {
  // A null face gives a null entry, so this loop adds one entry per face, in the order of the
  // faces. The live body is used without a test, so a caller has to return early when there is
  // none, as both image methods do.
  for (KyrFace* face : faces) out.Append(face ? liveBody->GetCellManifoldFromCell(face) : nullptr);
}
}  // namespace

// The path is manifolds to faces, faces to persistent faces of the source, those to the faces that
// represent them in the target, and these to cell manifolds of the target's live body. Success
// returns 0, and the output may then hold null entries, which callers have to expect. The output
// is emptied before the manifolds are read, so the two must be different lists.
long KyrGMTessformUtilities::GetImageCellManifold(const KyrListPtrKyrCellManifold& manifolds,
                                                  KyrPersistentCellInfra& infrastructure,
                                                  KyrPersistentBody* source,
                                                  KyrPersistentBody& target,
                                                  KyrListPtrKyrCellManifold& out) {
  out.RemoveAll();
  KyrBody* body = infrastructure.GetBodyFromPersistentBody(&target);
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  // Without a body or a live body for the target there is nothing to look manifolds up in. The
  // method then returns a non-zero code and leaves the output empty.
  if (!liveBody) return 0x80004005L;
  const KyrListPtrKyrPersistentFace persistent = PersistentFacesOf(manifolds, infrastructure, source);
  KyrListPtrKyrFace represented;
  infrastructure.GetListOfPersistentFacesRepresentation(&target, persistent, represented);
  AppendHolders(represented, liveBody, out);
  return 0;
}

// This works like GetImageCellManifold, but widens the persistent faces with their parents before
// asking for representations in the target. The flag chooses between GetParentPersistentCells and
// GetParentModifiedPersistentCells. The loop runs over the original faces alone, so ancestors
// found here are not asked for parents in turn.
long KyrGMTessformUtilities::GetImageAndAncestorCellManifold(
    const KyrListPtrKyrCellManifold& manifolds, KyrPersistentCellInfra& infrastructure,
    KyrPersistentBody* source, KyrPersistentBody& target, KyrListPtrKyrCellManifold& out,
    bool allParents) {
  out.RemoveAll();
  KyrBody* body = infrastructure.GetBodyFromPersistentBody(&target);
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!liveBody) return 0x80004005L;
  KyrListPtrKyrPersistentFace persistent = PersistentFacesOf(manifolds, infrastructure, source);
  KyrListPtrKyrPersistentFace ancestors;
  for (KyrPersistentFace* face : persistent) {
    KyrListPtrKyrPersistentCell parents;
    if (allParents)
      infrastructure.GetParentPersistentCells(face, parents);
    else
      infrastructure.GetParentModifiedPersistentCells(face, parents);
    for (KyrPersistentCell* parent : parents) {
      if (!parent) Invalid(__LINE__);
      KyrPersistentFace* parentFace = parent->GetAsPersistentFace();
      // Both lists are searched so that a parent shared by two faces, or one that is itself among
      // the given faces, enters once. With persistent faces A and B, where A has parents B and P
      // and B has parent P, only P is added and the final list is A, B, P.
      if (parentFace && ancestors.Locate(parentFace) == 0 && persistent.Locate(parentFace) == 0)
        ancestors.Append(parentFace);
    }
  }
  // The ancestors are joined after the loop because the loop iterates over this same list, which
  // must not grow meanwhile.
  persistent.Append(ancestors);
  KyrListPtrKyrFace represented;
  infrastructure.GetListOfPersistentFacesRepresentation(&target, persistent, represented);
  AppendHolders(represented, liveBody, out);
  return 0;
}

// Faces are queried one at a time through a one-element list, with the mode passed on unchanged.
// Results for several faces add up only because the callee appends to the output, and the last
// step removes a face created from more than one of them.
void KyrGMTessformUtilities::GetCreatedPersistentFaceList(const KyrListPtrKyrPersistentFace& faces,
                                                          KyrPersistentCellInfra& infrastructure,
                                                          KyrListPtrKyrPersistentFace& out,
                                                          int mode) {
  for (KyrPersistentFace* face : faces) {
    if (!face) continue;
    KyrListPtrKyrPersistentFace one;
    one.Append(face);
    infrastructure.GetCreatedPersistentFaces(one, out, mode);
  }
  out.RemoveDuplicates();
}

// Widens a list of faces to a list of cells, dropping nulls. Duplicates stay, unlike in the three
// methods that sort cells by kind below.
void KyrGMTessformUtilities::GetPersistentCells(const KyrListPtrKyrPersistentFace& faces,
                                                KyrListPtrKyrPersistentCell& cells) {
  cells.RemoveAll();
  for (KyrPersistentFace* face : faces)
    if (face) cells.Append(face);
}

// The kind is decided by GetAsPersistentEdge: a cell for which it gives null is left out, as is a
// null cell, so a mixed list is valid input.
void KyrGMTessformUtilities::GetPersistentEdges(const KyrListPtrKyrPersistentCell& cells,
                                                KyrListPtrKyrPersistentEdge& edges) {
  edges.RemoveAll();
  for (KyrPersistentCell* cell : cells)
    if (KyrPersistentEdge* edge = cell ? cell->GetAsPersistentEdge() : nullptr) edges.Append(edge);
  edges.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetPersistentFaces(const KyrListPtrKyrPersistentCell& cells,
                                                KyrListPtrKyrPersistentFace& faces) {
  faces.RemoveAll();
  for (KyrPersistentCell* cell : cells)
    if (KyrPersistentFace* face = cell ? cell->GetAsPersistentFace() : nullptr) faces.Append(face);
  faces.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetPersistentVertices(const KyrListPtrKyrPersistentCell& cells,
                                                   KyrListPtrKyrPersistentVertex& vertices) {
  vertices.RemoveAll();
  for (KyrPersistentCell* cell : cells)
    if (KyrPersistentVertex* vertex = cell ? cell->GetAsPersistentVertex() : nullptr)
      vertices.Append(vertex);
  vertices.RemoveDuplicates();
}

// Bodies are added to what the output already holds. A null entry or a persistent body with no
// body behind it leaves no gap, so positions do not correspond: three inputs of which the second
// has no body add two entries.
void KyrGMTessformUtilities::GetBodiesFromPersistentBodies(const KyrListPtrKyrPersistentBody& bodies,
                                                           KyrListPtrKyrBody& out,
                                                           KyrPersistentCellInfra& infrastructure) {
  for (KyrPersistentBody* persistent : bodies) {
    if (!persistent) continue;
    if (KyrBody* body = infrastructure.GetBodyFromPersistentBody(persistent)) out.Append(body);
  }
}
