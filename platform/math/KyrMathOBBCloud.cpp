/*
 * Applies each box operation across the whole list: one meeting pair is enough for an overlap,
 * while one undefined box makes the cloud undefined.
 */
#include "KyrMathOBBCloud.h"

#include "KyrMathTransformation.h"

KyrMathOBBCloud& KyrMathOBBCloud::operator=(const KyrMathOBB& box) {
  children_.assign(1, box);
  return *this;
}

bool KyrMathOBBCloud::IsDefined() const {
  if (children_.empty()) return false;
  for (const KyrMathOBB& box : children_)
    if (!box.IsDefined()) return false;
  return true;
}

// Tests pairs until one meets, so the cost is at worst the product of the two counts. An empty
// cloud meets nothing.
bool KyrMathOBBCloud::Intersects(const KyrMathOBBCloud& other, double tolerance) const {
  for (const KyrMathOBB& box : children_)
    for (const KyrMathOBB& with : other.children_)
      if (box.Intersects(with, tolerance)) return true;
  return false;
}

KyrMathBox KyrMathOBBCloud::GetAxisAlignedBox() const {
  KyrMathBox result;
  for (const KyrMathOBB& box : children_) result.AddInside(box.GetAxisAlignedBox());
  return result;
}

KyrMathOBBCloud operator*(const KyrMathTransformation& transformation,
                          const KyrMathOBBCloud& cloud) {
  std::vector<KyrMathOBB> images;
  images.reserve(cloud.GetChildren().size());
  // Keeps one image per box, undefined ones included, so order and count match `cloud`.
  for (const KyrMathOBB& box : cloud.GetChildren()) images.push_back(transformation * box);
  KyrMathOBBCloud result;
  result.SetChildrenNoAlloc(std::move(images));
  return result;
}
