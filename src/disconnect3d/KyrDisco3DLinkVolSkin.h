#pragma once

#include <cstdint>

#include "KyrListTypes.h"

class KyrDisco3DSkin;
class KyrDisco3DVol;
class KyrDisconnectCell;
class KyrOrxOutput;

/// The record that a 3D skin bounds a 3D volume: on which side of the skin the volume's matter
/// lies (1 or -1) and through which shell (outer: location 1 and index 0; inner: location
/// 0xFFFF and index 1 or more), with the disconnect cell the engine assigns to it later.
/// Made only by LinkSkinToVol and deleted only by DeleteLink.
class KyrDisco3DLinkVolSkin {
 public:
  /// Location of a link through the volume's outer shell.
  static constexpr uint16_t kOuter = 1;
  /// Location of a link through an inner shell.
  static constexpr uint16_t kInner = 0xFFFF;

  /// A new link of `skin` to `volume` (both required: null report, then null), appended to both
  /// their link lists, and the skin's flags brought up to date. A bad orientation, location or
  /// shell index, or a skin that has two links already, is the internal error.
  static KyrDisco3DLinkVolSkin* LinkSkinToVol(KyrDisco3DSkin* skin, KyrDisco3DVol* volume,
                                              int orientation, uint16_t location,
                                              int16_t shellIndex);
  /// Takes `link` out of its skin's and its volume's lists (each must exist: internal error),
  /// frees it and sets the pointer to null.
  static void DeleteLink(KyrDisco3DLinkVolSkin*& link);
  /// Deletes every link of `links` (the link list of a skin or of a volume; null: nothing),
  /// last first, through DeleteLink; a null entry met is dropped from the list.
  static void DeleteLinks(KyrListPtrDisco3DLinkVolSkin* links);

  /// "Link outer : [ V_n ; (+)IS_m ] DiscoCell ? NO" and the like.
  void Dump(KyrOrxOutput& out) const;

  KyrDisco3DSkin* _Skin = nullptr;
  KyrDisco3DVol* _Vol = nullptr;
  int32_t _Orientation = 0;
  uint16_t _Location = 0;
  int16_t _ShellIndex = 0;
  KyrDisconnectCell* _DisconnectCell = nullptr;

 private:
  KyrDisco3DLinkVolSkin() = default;
};

/// How a skin set reaches a 3D volume, as a bit set: through an inner shell (-1, bit 1), through
/// the outer shell (1, bit 2), inside the volume (2, bit 4).
class KyrDisco3DLocationSet {
 public:
  /// The set of `volume` holding `value` (any value other than -1, 1 and 2 gives an empty set).
  KyrDisco3DLocationSet(KyrDisco3DVol* volume, int value);
  void Clear() { _Bits = 0; }
  /// Adds `value` (-1, 1 or 2; any other value is the internal error).
  void Add(int value);
  /// Whether `value` is present (any other value than -1, 1 and 2 is the internal error).
  bool Has(int value) const;
  KyrDisco3DVol* GetVol() const { return _Vol; }

 private:
  // The bit of `value`, 0 outside the three values.
  static uint32_t BitOf(int value);

  KyrDisco3DVol* _Vol = nullptr;
  uint32_t _Bits = 0;
};
