#pragma once

#include "KyrSubdPoolTable.h"
#include "KyrSubdTypes.h"

class KyrSubdCompositeShell;
class KyrSubdIntersectionSkin;
class KyrSubdUpperDimContainer;

/// The use of one intersection skin by one composite shell, with the orientation in which the
/// composite shell takes the skin. The skin lists its component shells, so that from a skin one
/// reaches every composite shell that uses it. The component shell owns nothing: its owner and
/// its skin are plain links, set by the composite shell and by the skin.
///
/// Allocation: the pool "KyrSubdComponentShell" (TEMP family, 50 a block).
///
/// Errors: a component without owner, or a second live federator on one side, raises the engine
/// internal error 0x2000c; an undetermined orientation or side 0x20006; a dead skin 0x2000d.
class KyrSubdComponentShell {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// Owner and skin null, orientation UNSET.
  KyrSubdComponentShell() = default;
  /// Clears the owner and the skin; releases nothing.
  virtual ~KyrSubdComponentShell();

  KyrSubdCompositeShell* GetOwner() const { return owner_; }
  void SetOwner(KyrSubdCompositeShell* owner) { owner_ = owner; }
  KyrSubdIntersectionSkin* GetSkin() const { return skin_; }
  void SetSkin(KyrSubdIntersectionSkin* skin) { skin_ = skin; }
  KyrSubdBoolean GetOrientation() const { return orientation_; }
  void SetOrientation(KyrSubdBoolean orientation) { orientation_ = orientation; }

  /// The federator of the shell found on side `side` (1 or -1) of this component through its
  /// skin: side 1 looks for another use of the skin with the same orientation, side -1 for one
  /// with the opposite orientation; uses in composite shells bound to no shell are passed over.
  /// Null when there is none, and at once for a skin made incompatible from the level that
  /// treats such skins. An undetermined orientation or side raises 0x20006; a use without owner,
  /// or a second use with a live federator on that side, 0x2000c.
  KyrSubdUpperDimContainer* ComputeOrientation(KyrSubdBoolean side);
  /// The orientation (1, -1 or UNSET) of the component against the federator of its owner's
  /// bound shell, or against the owner's composite volume when the owner is unbound. No owner
  /// raises 0x2000c.
  KyrSubdBoolean GetOriVsFederator() const;

 private:
  KyrSubdCompositeShell* owner_ = nullptr;
  KyrSubdIntersectionSkin* skin_ = nullptr;
  KyrSubdBoolean orientation_ = KyrSubdBooleanUnset;
};
