#pragma once

#include "KyrMathBox.h"

/// A bounding volume with a type number. Type 0 is the plain axis-aligned box, the only type
/// this platform provides; other type numbers are reserved for tighter volumes and answered as
/// not available by IsTypeAvailable. The volume starts as an empty box of type 0.
class KyrMathAdvancedBox {
 public:
  /// Type number of the plain axis-aligned box.
  static constexpr int kAxisAlignedBox = 0;

  /// An empty box of type 0.
  KyrMathAdvancedBox() = default;
  /// A volume of type 0 holding `box`.
  explicit KyrMathAdvancedBox(const KyrMathBox& box) : box_(box) {}

  /// Whether volumes of type `type` can be made: true for 0 only.
  static bool IsTypeAvailable(int type) { return type == kAxisAlignedBox; }
  /// The type number of the volume (always 0 here).
  int GetType() const { return type_; }

  /// The axis-aligned box of the volume.
  const KyrMathBox& GetBox() const { return box_; }
  /// Replaces the box of the volume by `box`.
  void SetBox(const KyrMathBox& box) { box_ = box; }
  /// Whether the volume holds no point.
  bool IsEmpty() const { return box_.IsEmpty(); }
  /// Makes the volume empty.
  void SetToEmpty() { box_.SetToEmpty(); }

  /// Equal when of the same type with equal boxes.
  bool operator==(const KyrMathAdvancedBox& other) const = default;

 private:
  int type_ = kAxisAlignedBox;
  KyrMathBox box_;
};
