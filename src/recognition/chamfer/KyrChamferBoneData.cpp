/*
 * Holds what is known of one chamfer bone in plain lists and in values allocated on demand, so
 * that a value not set can be told from one set to zero. The setters share one helper that
 * allocates or overwrites, and the destructor frees through its counterpart. The neighbour search
 * reads the bone and support lists, so a Reset changes its result, while the optional values play
 * no part in it.
 */
#include "KyrChamferBoneData.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrChamferBoneData, kyrorxPoolTEMP, 3)

namespace {

// Stores `value` in `*slot`, allocating the slot on first use.
template <typename T>
void StoreOptional(T*& slot, T value) {
  // A null slot means absent. Later stores reuse the allocation, so a pointer obtained from
  // FirstValue() sees the new number: after storing 2.0 and then 3.0 it reads 3.0.
  if (slot == nullptr) {
    slot = new T(value);
  } else {
    *slot = value;
  }
}

template <typename T>
void FreeOptional(T*& slot) {
  delete slot;
  slot = nullptr;
}

}  // namespace

KyrChamferBoneData::KyrChamferBoneData(const KyrListPtrKyrFace& faces,
                                       const KyrListPtrKyrFace& firstSupports,
                                       const KyrListPtrKyrFace& secondSupports)
    : faces_(faces), firstSupports_(firstSupports), secondSupports_(secondSupports) {}

KyrChamferBoneData::~KyrChamferBoneData() {
  FreeOptional(firstValue_);
  FreeOptional(secondValue_);
  FreeOptional(chamferType_);
  FreeOptional(shortTag_);
  FreeOptional(chord_);
  faces_.RemoveAll();
  firstSupports_.RemoveAll();
  secondSupports_.RemoveAll();
}

void KyrChamferBoneData::Reset(const KyrListPtrKyrFace& faces,
                               const KyrListPtrKyrFace& firstSupports,
                               const KyrListPtrKyrFace& secondSupports) {
  faces_ = faces;
  firstSupports_ = firstSupports;
  secondSupports_ = secondSupports;
}

void KyrChamferBoneData::GetSupportFaces(KyrListPtrKyrFace& first,
                                         KyrListPtrKyrFace& second) const {
  first = firstSupports_;
  second = secondSupports_;
}

void KyrChamferBoneData::SetFirstValue(double value) { StoreOptional(firstValue_, value); }
void KyrChamferBoneData::SetSecondValue(double value) { StoreOptional(secondValue_, value); }
void KyrChamferBoneData::SetChamferType(int type) { StoreOptional(chamferType_, type); }
void KyrChamferBoneData::SetShortTag(short tag) { StoreOptional(shortTag_, tag); }
void KyrChamferBoneData::SetChord(double chord) { StoreOptional(chord_, chord); }

bool KyrChamferBoneData::GetChord(double& chord) const {
  // A stored chord of 0.0 still answers true; only a slot not yet filled answers false.
  if (chord_ == nullptr) return false;
  chord = *chord_;
  return true;
}

void KyrChamferBoneData::GetSmoothNeighbourFaces(KyrLiveBody& liveBody,
                                                 KyrSoftwareConfiguration* configuration,
                                                 KyrListPtrKyrFace& faces) const {
  KyrBody* body = liveBody.GetBody();
  if (body == nullptr) return;

  KyrListPtrKyrCell boneCells;
  for (int i = 1; i <= faces_.Size(); ++i) boneCells.Append(faces_[i]);
  KyrListPtrKyrCell around;
  KyrGMTessformUtilities::GetCellsNeighbourhood(boneCells, body, around);
  KyrListPtrKyrFace neighbours;
  KyrGMTessformUtilities::GetFaces(around, neighbours);

  for (int i = 1; i <= neighbours.Size(); ++i) {
    KyrFace* face = neighbours[i];
    // `faces` both excludes and collects, so a second call on the same list adds no face twice.
    // With a support A, a smooth neighbour B and a sharp neighbour C, only B is appended.
    if (face == nullptr || firstSupports_.Locate(face) != 0 || secondSupports_.Locate(face) != 0 ||
        faces.Locate(face) != 0) {
      continue;
    }
    // Each face is tested in a list of its own, because a sharp edge of one neighbour would
    // otherwise decide the result for the others.
    KyrListPtrKyrFace alone;
    alone.Append(face);
    // The sharp-first rule: one sharp common edge makes the frontier sharp, else one smooth
    // edge makes it smooth.
    if (KyrGMTessformUtilities::GetFrontierContinuity(configuration, alone, faces_, true,
                                                      nullptr) == 2) {
      faces.Append(face);
    }
  }
}
