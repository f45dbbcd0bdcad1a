// KyrGMLiveRibbonSorter: sphere treatment and joint faces on bone supports.

#include "KyrFace.h"
#include "KyrFilletBoneData.h"
#include "KyrFilletJointData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "live/KyrDRepSeed.h"

void KyrGMLiveRibbonSorter::TreatSpheres() {
  // Spherical faces: those of the fillet spherical pieces of the seeds.
  KyrListPtrKyrFace spherical;
  for (KyrDRepSeed* seed : _Seeds)
    if (seed != nullptr && seed->GetAsFilletSphericalPiece() != nullptr) seed->GetRep(spherical);
  if (spherical.Size() == 0) return;
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::TreatSpheres (spherical groups of the joints)");
}

void KyrGMLiveRibbonSorter::TreatSpheresAdvanced() {
  // Spherical faces: those of the fillet spherical pieces and of the ribbon pieces of fillet
  // type 2.
  KyrListPtrKyrFace spherical;
  for (KyrDRepSeed* seed : _Seeds) {
    if (seed == nullptr) continue;
    KyrGMLiveFilletRibbonPiece* ribbon = seed->GetAsFilletRibbonPiece();
    if (seed->GetAsFilletSphericalPiece() != nullptr ||
        (ribbon != nullptr && ribbon->GetFilletType() == 2))
      seed->GetRep(spherical);
  }
  if (spherical.Size() == 0) return;
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::TreatSpheresAdvanced (spherical groups of the joints)");
}

// Joint faces leave the supports of the bones, except the faces crossed by the bone's pieces
// at newer levels or for a paired bone.
void KyrGMLiveRibbonSorter::RemoveJointFacesFromBoneSupports() {
  KyrListPtrKyrFace jointFaces;
  KyrFilletJointData::GetAllJointFaces(_Joints, jointFaces);
  const int level = Level();
  for (KyrFilletBoneData* bone : _Bones) {
    if (bone == nullptr) continue;
    KyrListPtrKyrFace faces, supports[2];
    bone->GetBoneFaces(faces);
    bone->GetSupportFaces(supports[0], supports[1]);
    KyrListPtrKyrDRepSeed holders;
    KyrDRepSeed::GetAllPieces(_Seeds, faces, holders);
    bool paired = false;
    if (level >= KyrOrxVersionLevel_FilletRecog_UseFacePairing)
      for (KyrDRepSeed* seed : holders)
        if (seed->GetAsFilletRibbonPiece() != nullptr && IsPairedPiece(seed)) paired = true;
    KyrListPtrKyrFace spared;
    if (level >= KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_Drop2 || paired)
      for (KyrDRepSeed* seed : holders)
        if (KyrGMLiveFilletRibbonPiece* ribbon = seed->GetAsFilletRibbonPiece()) {
          KyrListPtrKyrFace crossed;
          ribbon->GetJoinedFaces(crossed);
          spared.Append(crossed);
        }
    bool changed = false;
    for (int s = 0; s < 2; ++s) {
      KyrListPtrKyrFace kept;
      for (KyrFace* face : supports[s])
        if (jointFaces.Locate(face) && !spared.Locate(face))
          changed = true;
        else
          kept.Append(face);
      supports[s] = kept;
    }
    if (changed) bone->Reset(faces, supports[0], supports[1]);
  }
}
