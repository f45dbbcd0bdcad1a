// The specification parameters of a local radius at an H-vertex.

#include "KyrBoneFillet.h"
#include "KyrDistanceHVertex.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrRatioHVertex.h"
#include "live/KyrHVertex.h"
#include "live/KyrManifoldHValue.h"

// Turns a local radius at an H-vertex into one or two new parameters appended to the caller's
// list, whose earlier entries stay. The radius parameter (22) is made even for a null H-vertex and
// carries operator1. A ratio H-vertex adds its ratio (26) and a distance H-vertex its distance
// (27), both with operator2; another kind adds nothing more.
void KyrGMLiveFilletUtilities::GenerateHParameters(KyrBoneFillet* bone, KyrHVertex* hvertex,
                                                   int operator1, int operator2, double radius,
                                                   const double* first, const double* second,
                                                   bool flag,
                                                   KyrListPtrKyrManifoldParameter& parameters) {
  parameters.Append(
      new KyrManifoldHValue(bone, 22, radius, first, second, hvertex, operator1, true, flag));
  if (!hvertex) return;
  if (KyrRatioHVertex* ratio = hvertex->GetAsRatioHVertex())
    parameters.Append(new KyrManifoldValue(bone, 26, ratio->GetRatio(), operator2, true, flag));
  else if (KyrDistanceHVertex* distance = hvertex->GetAsDistanceHVertex())
    parameters.Append(
        new KyrManifoldValue(bone, 27, distance->GetDistance(), operator2, true, flag));
}
