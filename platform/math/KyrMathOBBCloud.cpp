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

KyrMathBox KyrMathOBBCloud::GetAxisAlignedBox() const {
  KyrMathBox result;
  for (const KyrMathOBB& box : children_) result.AddInside(box.GetAxisAlignedBox());
  return result;
}

KyrMathOBBCloud operator*(const KyrMathTransformation& transformation,
                          const KyrMathOBBCloud& cloud) {
  std::vector<KyrMathOBB> images;
  images.reserve(cloud.GetChildren().size());
  for (const KyrMathOBB& box : cloud.GetChildren()) images.push_back(transformation * box);
  KyrMathOBBCloud result;
  result.SetChildrenNoAlloc(std::move(images));
  return result;
}
