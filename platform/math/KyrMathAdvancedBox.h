#pragma once

#include "KyrMathBox.h"
#include "KyrMathOBB.h"
#include "KyrMathOBBCloud.h"

/// A bounding volume with a type number: type 0 the plain axis-aligned box, type 1 an oriented
/// box (KyrMathOBB), type 2 a cloud of oriented boxes (KyrMathOBBCloud). The volume keeps the
/// shape of its type: the plain box for type 0, the oriented box for type 1, the cloud for
/// type 2 (the others stay as they were made). The default volume is an empty box of type 0.
///
/// IsTypeAvailable tells the kinds every geometry of the platform answers (its curves give the
/// plain box only); oriented boxes and clouds are made for surfaces (KyrSurfaceAdvancedBox).
class KyrMathAdvancedBox {
 public:
  /// Type number of the plain axis-aligned box.
  static constexpr int kAxisAlignedBox = 0;
  /// Type number of the oriented box.
  static constexpr int kOrientedBox = 1;
  /// Type number of the cloud of oriented boxes.
  static constexpr int kOrientedBoxCloud = 2;

  /// An empty box of type 0.
  KyrMathAdvancedBox() = default;
  /// A volume of type 0 holding `box`.
  explicit KyrMathAdvancedBox(const KyrMathBox& box) : box_(box) {}
  /// An empty volume of type `type` (its box empty, its oriented box undefined, its cloud empty);
  /// any number is kept, the types above being the ones the platform fills.
  static KyrMathAdvancedBox OfType(int type) {
    KyrMathAdvancedBox made;
    made.type_ = type;
    return made;
  }
  /// Whether every geometry of the platform makes volumes of type `type`: true for 0 only.
  static bool IsTypeAvailable(int type) { return type == kAxisAlignedBox; }
  /// The type number of the volume.
  int GetType() const { return type_; }
  /// The axis-aligned box of the volume.
  const KyrMathBox& GetBox() const { return box_; }
  /// Replaces the box of the volume by `box`.
  void SetBox(const KyrMathBox& box) { box_ = box; }
  /// The oriented box of a volume of type 1 (undefined when not filled).
  const KyrMathOBB& GetOrientedBox() const { return obb_; }
  /// Replaces the oriented box by `box`.
  void SetOrientedBox(const KyrMathOBB& box) { obb_ = box; }
  /// The cloud of a volume of type 2 (empty when not filled).
  const KyrMathOBBCloud& GetCloud() const { return cloud_; }
  /// Replaces the cloud by `cloud`.
  void SetCloud(const KyrMathOBBCloud& cloud) { cloud_ = cloud; }
  /// Whether the volume holds no point: the box of type 0 empty, the oriented box of type 1
  /// undefined, the cloud of type 2 not defined; other types by their box.
  bool IsEmpty() const {
    if (type_ == kOrientedBox) return !obb_.IsDefined();
    if (type_ == kOrientedBoxCloud) return !cloud_.IsDefined();
    return box_.IsEmpty();
  }
  /// Makes the volume empty (every shape of it), keeping its type.
  void SetToEmpty() {
    box_.SetToEmpty();
    obb_.SetToUndefined();
    cloud_ = KyrMathOBBCloud();
  }

  /// Equal when of the same type with equal shapes.
  bool operator==(const KyrMathAdvancedBox& other) const = default;

 private:
  int type_ = kAxisAlignedBox;
  KyrMathBox box_;
  KyrMathOBB obb_;
  KyrMathOBBCloud cloud_;
};
