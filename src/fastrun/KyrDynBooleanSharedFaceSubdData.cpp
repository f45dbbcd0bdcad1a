// The subdivision data of a face shared by the operands of a dynamic boolean, and its creation.

#include "KyrDynBooleanSharedFaceSubdData.h"

#include <atomic>

#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSharedFaceRecord.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVolume.h"
#include "KyrVolume.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVolume.h"

namespace {

// The number of the next record; process-wide, never reset.
std::atomic<int64_t> gNextNumber{0};

// The federator of the Vq volume of the image of `volume`; internal error when any is missing.
KyrSubdVolume* FederatorOfImage(KyrVqSmartBodyDuplicator* duplicator, KyrVolume* volume) {
  KyrCell* image = volume ? duplicator->GetDuplicatedCell(volume) : nullptr;
  auto* imageVolume = dynamic_cast<KyrVolume*>(image);
  KyrVqVolume* vq = imageVolume ? KyrOrxTopologyImpl::GetImplementVqVolume(imageVolume) : nullptr;
  KyrSubdVolume* federator = vq ? vq->GetSubdVolume() : nullptr;
  if (!federator) KyrSubdBlockThrowInternalError();
  return federator;
}

// The federator of a side shell of the shared face; internal error without shell or federator.
KyrSubdUpperDimContainer* FederatorOf(KyrVqShell* shell) {
  KyrSubdUpperDimContainer* federator = shell ? shell->GetFederator() : nullptr;
  if (!federator) KyrSubdBlockThrowInternalError();
  return federator;
}

}  // namespace

KyrDynBooleanSharedFaceSubdData::KyrDynBooleanSharedFaceSubdData()
    : KyrSubdSharedFaceData(nullptr, nullptr, nullptr), _Number(gNextNumber++) {}

KyrDynBooleanSharedFaceSubdData::~KyrDynBooleanSharedFaceSubdData() {
  if (KyrSubdBoundingFace* face = _Face ? _Face->CastToBoundingFace() : nullptr)
    if (face->GetSharedFaceSubdData() == this) face->SetSharedFaceSubdData(nullptr);
  _Face = nullptr;
}

void KyrDynBooleanSharedFaceSubdData::AddFace(KyrSubdBoundingFace* face) { AddBoundingFace(face); }

void KyrDynBooleanSharedFaceSubdData::ForgetFace(KyrSubdFace* face) {
  if (face && face == _Face) _Face = nullptr;
}

KyrDynBooleanSharedFaceSubdData* CreateSharedFaceSubdData(KyrVqSmartBodyDuplicator* duplicator,
                                                          KyrDynBooleanSharedFaceData* data) {
  auto* record = new KyrDynBooleanSharedFaceSubdData();
  if (!record) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingFace* bounding = nullptr;
  try {
    if (!duplicator || !data) KyrSubdBlockThrowInternalError();
    KyrFace* shared = data->GetSharedFace();
    auto* image = dynamic_cast<KyrFace*>(shared ? duplicator->GetDuplicatedCell(shared) : nullptr);
    KyrVqFace* vqFace = image ? KyrOrxTopologyImpl::GetImplementVqFace(image) : nullptr;
    bounding = vqFace ? vqFace->GetSubdFace() : nullptr;
    if (!bounding) KyrSubdBlockThrowInternalError();
    record->SetFace(bounding);

    KyrSubdVolume* volume1 = FederatorOfImage(duplicator, data->GetVolume1());
    KyrSubdVolume* volume2 = FederatorOfImage(duplicator, data->GetVolume2());
    const int32_t type1 = static_cast<int32_t>(data->GetOperType1());
    const int32_t type2 = static_cast<int32_t>(data->GetOperType2());
    KyrSubdUpperDimContainer* left = FederatorOf(bounding->GetLeftShell());
    KyrSubdUpperDimContainer* right = FederatorOf(bounding->GetRightShell());
    if (left == volume1 && right == volume2) {
      record->SetSide1(volume1, type1);
      record->SetSide2(volume2, type2);
    } else if (left == volume2 && right == volume1) {
      // The face's shells lie the other way: each side takes the values of the other.
      record->SetSide1(volume2, type2);
      record->SetSide2(volume1, type1);
    } else {
      KyrSubdBlockThrowInternalError();
    }
  } catch (...) {
    delete record;
    throw;
  }
  bounding->SetSharedFaceSubdData(record);
  return record;
}
