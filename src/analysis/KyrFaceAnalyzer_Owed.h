#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCellManifold;
class KyrDeclarativeManifold;
class KyrFace;
class KyrGeoFactory;
class KyrJointFillet;
class KyrLiveBody;
class KyrRawCollint;
class KyrSoftwareConfiguration;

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
/// The supports of a joint fillet with a kind per entry: its support contexts (the faces it
/// rests on) of kind 1, then its bone contexts of kind 2, appended in their order. S_OK, or
/// E_FAIL without a joint.
long GetJointSupportsByKind(KyrJointFillet* joint, KyrListPtrKyrCellManifold& supports,
                            KyrRawCollint& kinds);
/// Appends the relimiting cell manifolds of a joint fillet in `liveBody` (the neighbours of its
/// faces across a sharp frontier, its bones left out). The status of the live body's query:
/// 0, or the failing code (E_FAIL without a live body or a joint).
long GetJointRelimitingCellManifolds(KyrSoftwareConfiguration* configuration,
                                     KyrLiveBody* liveBody, KyrJointFillet* joint,
                                     KyrListPtrKyrCellManifold& manifolds);
/// The current level of face-editing project `project`.
int GetTFOProjectLevel(int project);
}  // namespace KyrFaceAnalyzerOwed
