#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCellManifold;
class KyrDeclarativeManifold;
class KyrFace;
class KyrGeoFactory;
class KyrLiveBody;

/// Calls of the face analyzer and the analysis tools into members that other subsystems own:
/// the live body and its cell manifolds, and the face-editing project levels. Each answers
/// null (or nothing) for a null object.
namespace KyrFaceAnalyzerOwed {
/// The cells of a cell manifold.
void GetCells(KyrCellManifold* manifold, KyrListPtrKyrCell& cells);
/// The geometry factory of a cell manifold.
KyrGeoFactory* GetFactory(KyrCellManifold* manifold);
/// The live body that a body is attached to, null when none.
KyrLiveBody* GetLiveBody(KyrBody* body);
/// The body of a live body.
KyrBody* GetBody(KyrLiveBody* liveBody);
/// The cell manifold of the live body that holds `face`, null when none.
KyrCellManifold* GetCellManifoldFromCell(KyrLiveBody* liveBody, KyrFace* face);
/// The declarative manifold of a cell manifold, null when none.
KyrDeclarativeManifold* GetDeclarativeManifold(KyrCellManifold* manifold);
/// The current level of face-editing project `project`.
int GetTFOProjectLevel(int project);
}  // namespace KyrFaceAnalyzerOwed
