#pragma once

// Small tools that the parts of the draft manifold creator share.

#include "KyrCell.h"
#include "KyrDraftManifold.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrListPtrOf.h"
#include "KyrMathConstants.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "live/KyrDeclarativeManifold.h"

namespace KyrDraftCreatorTools {

/// The failure status of the creator's steps.
inline constexpr long kFailure = static_cast<long>(0x80004005L);

/// The integer value of the debug variable `name`; 0 when debugging is not available.
inline int DebugValue(const char* name) {
  return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv(name) : 0;
}

/// The draft interface of `manifold`, null for none.
inline KyrDraftManifold* DraftOf(KyrDeclarativeManifold* manifold) {
  return manifold ? manifold->GetAsDraftManifold() : nullptr;
}

/// Appends the faces of the cell manifolds of `manifold` (not null).
inline void FacesOf(KyrDeclarativeManifold* manifold, KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCellManifold cms;
  manifold->GetCellManifolds(cms);
  KyrGMTessformUtilities::GetFaces(cms, faces);
}

/// Takes out of `from` every face that `faces` holds.
inline void RemoveAllOf(KyrListPtrKyrFace& from, const KyrListPtrKyrFace& faces) {
  for (int i = from.Size(); i >= 1; --i)
    if (faces.Locate(from[i]) != 0) from.RemovePosition(i);
}

/// Whether a non-null face of `list` is in `faces`.
inline bool Meets(const KyrListPtrKyrFace& list, const KyrListPtrKyrFace& faces) {
  for (KyrFace* face : list)
    if (face && faces.Locate(face) != 0) return true;
  return false;
}

/// Deletes the lists of `lists`, then empties it.
template <class List>
void DeleteAll(KyrListPtrOf<List>& lists) {
  for (int i = 1; i <= lists.Size(); ++i) delete lists[i];
  lists.RemoveAll();
}

/// The persistent tag of `cell`, 0 without cell or implementation.
inline long TagOf(KyrCell* cell) {
  KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
  return impl ? static_cast<long>(impl->GetPersistentTag()) : 0;
}

/// The angle between `a` and `b` folded to at most a right angle (a right angle itself folds to
/// itself).
inline double Folded(const KyrMathVector& a, const KyrMathVector& b) {
  const double angle = KyrGMLiveDraftUtilities::AngleBetween(a, b);
  return angle > KyrPI / 2.0 ? KyrPI - angle : angle;
}

}  // namespace KyrDraftCreatorTools
