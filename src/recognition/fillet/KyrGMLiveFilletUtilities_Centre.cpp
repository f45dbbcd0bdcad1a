// The centre of the circular cross section of a fillet face.

#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

void KyrGMLiveFilletUtilities::ComputeCenterPointAtParam(KyrSoftwareConfiguration*, KyrFace* face,
                                                         int& isopar, const KyrSurParam& parameter,
                                                         double radius, KyrMathPoint& centre) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  const KyrSurLimits* limits = face ? face->Get2DBoundingBox() : nullptr;
  if (surface == nullptr || limits == nullptr || (isopar != 1 && isopar != 2)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The section keeps parameter `isopar`: its two ends lie on the face's limits of the other.
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits->GetExtremities(lowU, lowV, highU, highV);
  const KyrSurParam ends[2] = {
      isopar == 1 ? KyrSurParam(parameter.GetU(), lowV) : KyrSurParam(lowU, parameter.GetV()),
      isopar == 1 ? KyrSurParam(parameter.GetU(), highV) : KyrSurParam(highU, parameter.GetV())};
  KyrMathLine lines[2];
  for (int k = 0; k < 2; ++k) {
    const KyrMathPoint point = surface->EvalPoint(ends[k]);
    KyrMathVector normal;
    if (!surface->EvalNormal(ends[k], normal) || normal.Norm() == 0.0) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    // The line through P + r N and P - r N: the normal line at the section's end.
    lines[k] = KyrMathLine(point + normal * (radius / normal.Norm()), KyrMathDirection(normal));
  }
  double along0 = 0.0, along1 = 0.0;
  int diagnostic = 0;
  lines[0].DistanceTo(lines[1], along0, along1, diagnostic);
  const KyrMathPoint a = lines[0].EvalPoint(along0), b = lines[1].EvalPoint(along1);
  centre =
      KyrMathPoint((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2, (a.GetZ() + b.GetZ()) / 2);
}
