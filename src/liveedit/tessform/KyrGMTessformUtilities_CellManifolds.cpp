/*
 * Compares lists of cell manifolds, faces and vertices by the identity of their entries, maps cell
 * manifolds to their images under a clone manager, and reads faces and their common surface from
 * lists. The lists count from 1, and Locate gives 0 for an entry that is absent. The functions
 * share no state and can be called in any order.
 */
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrVertex.h"
#include "live/KyrCellManifold.h"

bool KyrGMTessformUtilities::HaveCommonElements(const KyrListPtrKyrCellManifold& first,
                                                const KyrListPtrKyrCellManifold& second) {
  for (KyrCellManifold* manifold : first)
    if (second.Locate(manifold) > 0) return true;
  return false;
}

bool KyrGMTessformUtilities::AreSameLists(const KyrListPtrKyrCellManifold& first,
                                          const KyrListPtrKyrCellManifold& second) {
  // Equal sizes plus membership ignore order, so a, b matches b, a. The test amounts to equality
  // of sets when neither list holds repeats.
  if (first.Size() != second.Size()) return false;
  for (KyrCellManifold* manifold : first)
    if (second.Locate(manifold) == 0) return false;
  return true;
}

bool KyrGMTessformUtilities::AreSameLists(const KyrListPtrKyrFace& first,
                                          const KyrListPtrKyrFace& second) {
  if (first.Size() != second.Size()) return false;
  for (KyrFace* face : first)
    if (second.Locate(face) == 0) return false;
  return true;
}

bool KyrGMTessformUtilities::AreSameLists(const KyrListPtrKyrVertex& first,
                                          const KyrListPtrKyrVertex& second) {
  if (first.Size() != second.Size()) return false;
  for (KyrVertex* vertex : first)
    if (second.Locate(vertex) == 0) return false;
  return true;
}

void KyrGMTessformUtilities::ComputeImage(KyrCloneManager& manager,
                                          const KyrListPtrKyrCellManifold& manifolds,
                                          KyrListPtrKyrCellManifold& images) {
  images.RemoveAll();
  // Each input yields one entry, so images[i] belongs to manifolds[i]; a null stands where the
  // input is null or its image is not a cell manifold.
  for (KyrCellManifold* manifold : manifolds)
    images.Append(manifold ? dynamic_cast<KyrCellManifold*>(manager.ComputeImage(manifold))
                           : nullptr);
}

void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrCellManifold& manifolds,
                                      KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) continue;
    // A fresh list for each manifold is needed because GetCells adds to what it is given; a shared
    // one would report earlier faces again.
    KyrListPtrKyrCell cells;
    manifolds[i]->GetCells(cells);
    for (int j = 1; j <= cells.Size(); ++j)
      if (auto* face = dynamic_cast<KyrFace*>(cells[j])) faces.Append(face);
  }
}

// Null entries of the list hold no face and are passed over; a face without surface shares none.
KyrSurface* KyrGMTessformUtilities::GetSurface(const KyrListPtrKyrFace& faces) {
  KyrSurface* common = nullptr;
  for (int i = 1; i <= faces.Size(); ++i) {
    if (!faces[i]) continue;
    KyrSurface* surface = faces[i]->GetSurface();
    // Surfaces are compared by pointer. Faces on S, S give S, while S, T give null, as does a list
    // without faces.
    if (!surface || (common && surface != common)) return nullptr;
    common = surface;
  }
  return common;
}

