#include "KyrFeaturePieceFactory.h"

#include "KyrNotYetBuilt.h"

// The platform's feature piece value and its kind infos (KyrFeaturePiece, KyrFeaturePieceImpl,
// KyrFeaturePieceInfoCylinder and the others) are not in the platform yet, nor the measure of a
// feature along an axis that the cylinder and cone pieces need.

bool KyrFeaturePieceFactory::CreateFeaturePiece(const KyrListPtrKyrCellManifold&, KyrLiveBody*,
                                                KyrSoftwareConfiguration*, KyrFeaturePiece&) {
  KYR_NOT_YET_BUILT("KyrFeaturePieceFactory::CreateFeaturePiece");
}

bool KyrFeaturePieceFactory::ComputeCylinderData(const KyrListPtrKyrCellManifold&,
                                                 const KyrListPtrKyrFace&, KyrLiveBody*,
                                                 KyrSoftwareConfiguration*, KyrFeaturePiece&) {
  KYR_NOT_YET_BUILT("KyrFeaturePieceFactory::ComputeCylinderData");
}

bool KyrFeaturePieceFactory::ComputeConeData(const KyrListPtrKyrCellManifold&,
                                             const KyrListPtrKyrFace&, KyrLiveBody*,
                                             KyrSoftwareConfiguration*, KyrFeaturePiece&) {
  KYR_NOT_YET_BUILT("KyrFeaturePieceFactory::ComputeConeData");
}
