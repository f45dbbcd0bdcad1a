/*
 * Replaces limits by the rectangle bounding their four mapped corners; all four count, since under
 * a rotation any of them may become an extreme.
 */
#include "KyrMathTransformation2D.h"
#include "KyrSurLimits.h"

void KyrSurLimits::ApplyTransformation2D(const KyrMathTransformation2D& transformation) {
  if (empty_) return;
  const KyrMathPoint2D corners[4] = {KyrMathPoint2D(lowU_, lowV_), KyrMathPoint2D(highU_, lowV_),
                                     KyrMathPoint2D(lowU_, highV_), KyrMathPoint2D(highU_, highV_)};
  KyrSurLimits image;
  for (const KyrMathPoint2D& corner : corners)
    image.AddInside(KyrSurParam(transformation * corner));
  *this = image;
}
