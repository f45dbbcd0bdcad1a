// The tag-based records of volumes: single volumes, volume lists and volume tables.

#include "KyrtfoVolumeUtil.h"

#include <cstdint>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrVolume.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoTagStreams.h"

namespace {
constexpr unsigned kVolumeKind = 0x8013005u;

// The tag of `cell`, which must be a volume (the invalid-internal-data error otherwise).
uint32_t VolumeTag(const KyrCell* cell) {
  KyrOrxObject* impl = cell ? cell->GetImpl() : nullptr;
  if (!impl || !impl->IsATypeOf(kVolumeKind))
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return KyrtfoTagStreams::TagOf(cell);
}
}  // namespace

void KyrtfoVolumeUtil::StreamVolume(const KyrVolume* volume, KyrOrxStream& stream) {
  stream.WriteULong(KyrtfoTagStreams::TagOf(volume), "");
}

KyrVolume* KyrtfoVolumeUtil::UnStreamVolume(KyrOrxStream& stream, KyrOrxContainer* container) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  return KyrtfoTagStreams::Resolve<KyrVolume>(tag, container, kVolumeKind);
}

void KyrtfoVolumeUtil::StreamVolumeList(const KyrListPtrKyrCell& volumes, KyrOrxStream& stream) {
  stream.WriteLong(volumes.Size(), "");
  for (int i = 1; i <= volumes.Size(); ++i) stream.WriteULong(VolumeTag(volumes[i]), "");
}

void KyrtfoVolumeUtil::UnStreamVolumeList(KyrListPtrKyrCell& volumes, KyrOrxStream& stream,
                                          KyrOrxContainer* container) {
  KyrtfoTagStreams::ReadObjectList<KyrCell>(volumes, stream, container, kVolumeKind);
}

void KyrtfoVolumeUtil::StreamVolumeHT(const KyrCellHashTable& volumes, KyrOrxStream& stream) {
  stream.WriteLong(volumes.Size(), "");
  for (int i = 0; i < volumes.Size(); ++i) stream.WriteULong(VolumeTag(volumes.Get(i)), "");
}

void KyrtfoVolumeUtil::UnStreamVolumeHT(KyrCellHashTable& volumes, KyrOrxStream& stream,
                                        KyrGeoFactory* factory) {
  const int32_t count = KyrtfoTagStreams::ReadListCount(stream, 4, "volume table");
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    volumes.Insert(KyrtfoTagStreams::Resolve<KyrCell>(tag, factory, kVolumeKind));
  }
}
