#pragma once

#include <vector>

class KyrPlane;

/// One element of the data mirror of the cell-manifold base: its element type, the plane object
/// it carries (may be null) and whether it is inactive.
///
/// Stand-in choices: the data mirror is read only by the live-edit dumps, which need the
/// symmetric planes (element type kSymmetricPlaneType) and their activity; the element is a
/// plain value and owns nothing.
class KyrCDMElement {
 public:
  /// The element type of a symmetric plane.
  static constexpr int kSymmetricPlaneType = 17;

  KyrCDMElement(int type, KyrPlane* plane, bool inactive)
      : type_(type), plane_(plane), inactive_(inactive) {}
  /// The element type.
  int GetElementType() const { return type_; }
  /// The plane object of the element, null when it has none.
  KyrPlane* GetPlane() const { return plane_; }
  /// Whether the element is inactive.
  bool IsInactive() const { return inactive_; }

 private:
  int type_;
  KyrPlane* plane_;
  bool inactive_;
};

/// The services of the data mirror of the cell-manifold base: they hand out their elements one
/// after another, in the order they were added.
///
/// Stand-in choices: the services hold their elements by value; iteration is by index from 1.
class KyrCDMBaseServices {
 public:
  virtual ~KyrCDMBaseServices() = default;
  /// Adds `element` after the others.
  void AddElement(const KyrCDMElement& element) { elements_.push_back(element); }
  /// The number of elements.
  int GetNbElements() const { return static_cast<int>(elements_.size()); }
  /// The element at `index` (from 1), null out of range.
  const KyrCDMElement* GetElement(int index) const {
    return index >= 1 && index <= GetNbElements() ? &elements_[static_cast<size_t>(index - 1)]
                                                  : nullptr;
  }

 private:
  std::vector<KyrCDMElement> elements_;
};
