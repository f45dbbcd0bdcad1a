#pragma once

#include <cstddef>
#include <cstdint>

#include "KyrOrxPool.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdTypes.h"

class KyrSubdBoundingFace;
class KyrSubdIntersectionSkin;

/// One side of an intersection skin as the volume decomposition graph sees it. The skin
/// records its bar with the bar's side against it (KyrSubdIntersectionSkin::Set3DBar); the two
/// bars of one skin name each other as opposite bars. The three side positions are tri-states
/// (1, -1, 2 unset): a bar with first and second side -1 is free; the makers of bars set all
/// three to -1, the constructor to 2.
///
/// Serial numbers and the live count are process-wide, like every engine counter: the engine is
/// not re-entrant across threads.
///
/// Allocation: the pool "KyrSubd3DBar" (TEMP family, 10 a block).
class KyrSubd3DBar {
 public:
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* p);

  /// No skin, no opposite, side positions 2, 2, 2, the next serial number; live count + 1.
  KyrSubd3DBar();
  /// Unlinks the bar from its skin and from its opposite; live count - 1.
  virtual ~KyrSubd3DBar();

  KyrSubd3DBar(const KyrSubd3DBar&) = delete;
  KyrSubd3DBar& operator=(const KyrSubd3DBar&) = delete;

  /// A new bar on this bar's skin, linked with this one as mutual opposite, side positions
  /// -1, -1, -1. The skin keeps recording this bar.
  KyrSubd3DBar* CreateOppositeBar();

  /// Unlinks the bar from its skin: the skin forgets it when it records this bar or its
  /// opposite, and the bar's skin link is cleared.
  void Unlink();

  /// Finds `connector` among the bar's connectors or appends it; answers its slot.
  int AddConnector(KyrSubd3DConnector* connector) {
    const int slot = _ConnectorArray.FindOrAdd(connector);
    return slot >= 0 ? slot : _ConnectorArray.GetCount() - 1;
  }
  /// Removes the first occurrence of `connector`; answers its former slot, -1 when absent.
  int RemoveConnector(KyrSubd3DConnector* connector) { return _ConnectorArray.Remove(connector); }
  /// Every connector that names the bar as left, right or cutting bar, each once.
  KyrSubdArray3DConnectorP& GetConnectors() { return _ConnectorArray; }

  /// The serial number.
  int32_t GetId() const { return _SerialNumber; }

  KyrSubdIntersectionSkin* GetSkin() const { return _Skin; }
  /// Sets the skin link only; KyrSubdIntersectionSkin::Set3DBar keeps both sides in step.
  void SetSkin(KyrSubdIntersectionSkin* skin) { _Skin = skin; }
  KyrSubd3DBar* GetOppositeBar() const { return _OppositeBar; }

  int32_t GetFirstSide() const { return _FirstSide; }
  int32_t GetSecondSide() const { return _SecondSide; }
  int32_t GetThirdSide() const { return _ThirdSide; }
  /// Sets the three side positions; each must be 1, -1 or 2 (internal error 0x20006).
  void SetSides(int32_t first, int32_t second, int32_t third);
  /// 1 when the first and second side positions are both -1, else -1.
  int IsFree() const;

  /// The orientation of `skin` against this bar: the skin's recorded side when it records this
  /// bar, its opposite when it records this bar's opposite, 2 when that side is unset. A null or
  /// collected skin, or a skin that records neither bar, is the internal error.
  int GetSkinOrientation(KyrSubdIntersectionSkin* skin) const;

  // Orientation of a skin's face against the bar (KyrVqShell_SubdLinks.cpp).
  /// The orientation of `face` against its skin, negated when the skin records this bar's
  /// opposite; 2 when undetermined. A face without live skin, or a skin that records neither
  /// bar, is the internal error.
  int GetOriOfFace(KyrSubdBoundingFace* face) const;

  /// The number of bars alive.
  static int GetNbLiveBars();
  /// Sets the serial counter to 0.
  static void ResetSerialCounter();
  /// Sets the live count to 0.
  static void ResetLiveCounter();

 private:
  KyrSubdArray3DConnectorP _ConnectorArray;
  KyrSubdIntersectionSkin* _Skin = nullptr;
  KyrSubd3DBar* _OppositeBar = nullptr;
  int32_t _FirstSide = KyrSubdBooleanUnset;
  int32_t _SecondSide = KyrSubdBooleanUnset;
  int32_t _ThirdSide = KyrSubdBooleanUnset;
  int32_t _SerialNumber = 0;

  static KyrOrxNewMetaBloc* poolHandle_;
};
