#pragma once

#include <cstdint>

#include "KyrListTypes.h"

class BasicList;
class KyrDisco3DLinkVolSkin;
class KyrDisco3DSkin;
class KyrDisconnectCell;

class KyrOrxOutput;
class KyrSubdArrayDisco3DSkinP;
class KyrSubdVolume;

/// One kept volume of an operand as the three-dimensional disconnection sees it: its links to
/// the 3D skins of its shells, the skins of the other operand lying inside it, the full skins
/// lying in its matter and the disconnect cells found to belong to it.
///
/// Owned by the engine caller; the destructor deletes the volume's links (each leaves its skin's
/// list too) and releases its arrays and its disconnect-cell list.
class KyrDisco3DVol {
 public:
  /// A volume of `volume` for operand `operand`; every other field null or zero.
  KyrDisco3DVol(KyrSubdVolume* volume, int operand);
  virtual ~KyrDisco3DVol();
  KyrDisco3DVol(const KyrDisco3DVol&) = delete;
  KyrDisco3DVol& operator=(const KyrDisco3DVol&) = delete;

  /// Appends `link` (required: internal error) and raises the highest shell index to its own.
  void AddLink(KyrDisco3DLinkVolSkin* link);
  /// Removes the first occurrence of `link`; the volume must have a link list (internal error).
  void RemoveLink(KyrDisco3DLinkVolSkin* link);
  /// Append without duplicates (the array is made on first use); null: null report.
  void AddInsideSkin(KyrDisco3DSkin* skin);
  void AddFullSkin(KyrDisco3DSkin* skin);
  /// Whether one of the volume's links leads to `cell`.
  bool HasLinkWithCell(const KyrDisconnectCell* cell) const;
  void AddDisconnectCell(KyrDisconnectCell* cell);
  /// 0 without list.
  int GetNbDisconnectCells() const;
  /// No effect without list.
  void RemoveDisconnectCell(KyrDisconnectCell* cell);
  /// "V_" and the number of the model volume behind the engine volume (internal error when
  /// either is missing).
  void ShortDump(KyrOrxOutput& out) const;

  KyrSubdVolume* _Volume = nullptr;
  int32_t _Operand = 0;
  int32_t _Touched = 0;
  int32_t _MaxShellIndex = 0;
  KyrSubdArrayDisco3DSkinP* _InsideSkins = nullptr;
  KyrSubdArrayDisco3DSkinP* _FullSkins = nullptr;
  KyrListPtrDisco3DLinkVolSkin* _Links = nullptr;
  BasicList* _DisconnectCells = nullptr;
  int16_t _NbInnerShells = 0;
  unsigned char _Integrated = 0;
  unsigned char _BeingIntegrated = 0;
};
