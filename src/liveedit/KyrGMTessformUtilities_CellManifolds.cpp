/*
 * Collects the faces behind a list of cell manifolds, finds the one surface that a list of faces
 * shares, and compares two lists of manifolds. The methods keep no state between calls and work
 * only on their arguments. Lists are indexed from 1. Null entries are treated differently: the
 * face collection passes over them, while a single null face leaves the surface search without a
 * result. The queries on connection and equivalence classes end in the not-yet-built marker.
 */
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "live/KyrCellManifold.h"

// Appends to `faces` without clearing it, in the order of the manifolds and of their cells. A face
// that two manifolds hold is appended twice.
void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrCellManifold& manifolds,
                                      KyrListPtrKyrFace& faces) {
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) continue;
    // Declared inside the loop, so each manifold starts with an empty cell list and no cell of the
    // previous one is taken again.
    KyrListPtrKyrCell cells;
    manifolds[i]->GetCells(cells);
    // The cast yields null for a cell that is not a face, and for a null cell, so both are passed
    // over.
    for (int j = 1; j <= cells.Size(); ++j)
      if (auto* face = dynamic_cast<KyrFace*>(cells[j])) faces.Append(face);
  }
}

// Returns the surface only if all faces lie on the very same surface object. Surfaces are compared
// by pointer, so two equal but distinct surfaces do not count as common. An empty list gives null.
KyrSurface* KyrGMTessformUtilities::GetSurface(const KyrListPtrKyrFace& faces) {
  KyrSurface* common = nullptr;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrSurface* surface = faces[i] ? faces[i]->GetSurface() : nullptr;
    // Faces on S, S, T stop here at the third face and give null. A null face or a face without
    // surface also ends the search, even if the others agree.
    if (!surface || (common && surface != common)) return nullptr;
    common = surface;
  }
  return common;
}

bool KyrGMTessformUtilities::AreSameLists(const KyrListPtrKyrCellManifold& a,
                                          const KyrListPtrKyrCellManifold& b) {
  if (a.Size() != b.Size()) return false;
  // Locate gives a position counted from 1, so a result of 0 or less means that the entry is
  // absent from `b`. The position itself is not compared, so A, B matches B, A.
  for (int i = 1; i <= a.Size(); ++i)
    if (b.Locate(a[i]) <= 0) return false;
  return true;
}

void KyrGMTessformUtilities::GetConnectedCellManifolds(const KyrListPtrKyrCellManifold&,
                                                       const KyrListPtrKyrCellManifold&,
                                                       KyrListPtrKyrCellManifold&) {
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetConnectedCellManifolds");
}

bool KyrGMTessformUtilities::AreConnected(KyrFace*, KyrCellManifold*) {
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::AreConnected");
}

void KyrGMTessformUtilities::SortCellManifoldByEquivalenceClasses(
    const KyrListPtrKyrCellManifold&, KyrListPtrOf<KyrListPtrKyrCellManifold>&,
    KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::SortCellManifoldByEquivalenceClasses");
}
