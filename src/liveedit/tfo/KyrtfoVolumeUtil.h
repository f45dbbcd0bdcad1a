#pragma once

#include <cstdint>

#include "KyrListTypes.h"

class KyrCellHashTable;
class KyrGeoFactory;
class KyrOrxContainer;
class KyrOrxStream;
class KyrVolume;

/// Static volume services of the face-editing layer: the tag-based records of volumes, volume
/// lists and volume tables. A volume is written as its persistent tag (0 for none) and read back
/// by looking the tag up in the container; a tag that names no volume reads back as null.
/// Never instantiated.
class KyrtfoVolumeUtil {
 public:
  KyrtfoVolumeUtil() = delete;

  /// ULong tag of `volume` (0 for null).
  static void StreamVolume(const KyrVolume* volume, KyrOrxStream& stream);
  /// The volume of the tag read; null for 0, without container or for another kind.
  static KyrVolume* UnStreamVolume(KyrOrxStream& stream, KyrOrxContainer* container);
  /// Long count, then one ULong tag per element from position 1. The first element that is
  /// null or no volume raises the invalid-internal-data error, the tags before it written.
  static void StreamVolumeList(const KyrListPtrKyrCell& volumes, KyrOrxStream& stream);
  /// Appends the volumes read (null for a tag that is no volume of `container`).
  static void UnStreamVolumeList(KyrListPtrKyrCell& volumes, KyrOrxStream& stream,
                                 KyrOrxContainer* container);
  /// The record of StreamVolumeList, the elements taken by position 0 to size - 1.
  static void StreamVolumeHT(const KyrCellHashTable& volumes, KyrOrxStream& stream);
  /// Inserts the volumes read into `volumes`, which is not emptied first; tags that name no
  /// volume of `factory` are left out (the table takes no null entry).
  static void UnStreamVolumeHT(KyrCellHashTable& volumes, KyrOrxStream& stream,
                               KyrGeoFactory* factory);
};
