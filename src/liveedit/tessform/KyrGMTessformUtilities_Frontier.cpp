/*
 * Judges how two groups of faces meet along the edges they share. For each pair of distinct faces,
 * one from each group, it looks for border edges of the first face among those of the second and
 * asks TopologicalBasic for the sharpness there. One entry point answers yes or no, the other
 * gives a grade from 0 to 2. Both create a default configuration when given none and release it
 * once the edges have been examined.
 */
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopSharpness.h"
#include "TopologicalBasic.h"

// Without configuration, the sharpness is asked under a default one (the newest level).
bool KyrGMTessformUtilities::HaveSmoothFrontier(const KyrListPtrKyrFace& first,
                                                const KyrListPtrKyrFace& second,
                                                KyrSoftwareConfiguration* configuration) {
  KyrSoftwareConfiguration* own = configuration ? nullptr : new KyrSoftwareConfiguration();
  const bool smooth = HaveSmoothFrontierUnder(first, second, configuration ? configuration : own);
  if (own) own->Release();
  return smooth;
}

bool KyrGMTessformUtilities::HaveSmoothFrontierUnder(const KyrListPtrKyrFace& first,
                                                     const KyrListPtrKyrFace& second,
                                                     KyrSoftwareConfiguration* configuration) {
  for (int i = 1; i <= first.Size(); ++i) {
    if (!first[i]) continue;
    KyrListPtrKyrEdge own;
    GetBorders(first[i], own);
    for (int j = 1; j <= second.Size(); ++j) {
      // A face listed in both groups is not compared with itself, since all its own borders would
      // match.
      if (!second[j] || second[j] == first[i]) continue;
      KyrListPtrKyrEdge other;
      GetBorders(second[j], other);
      for (int k = 1; k <= own.Size(); ++k) {
        if (!own[k] || other.Locate(own[k]) <= 0) continue;
        KyrTopSharpness sharpness;
        TopologicalBasic::GetGlobalSharpness(configuration, own[k], first[i], second[j], sharpness);
        if (sharpness.sharpness != KyrTopSharpness::kSmooth) return false;
      }
    }
  }
  // Groups that share no edge also end here and count as smooth.
  return true;
}

// The grade is 0 when no shared edge was found sharp or smooth, 1 when one is sharp, and 2 when at
// least one is smooth and none is sharp.
short KyrGMTessformUtilities::GetFrontierContinuity(const KyrListPtrKyrCellManifold& first,
                                                    const KyrListPtrKyrCellManifold& second,
                                                    KyrSoftwareConfiguration* configuration) {
  KyrListPtrKyrFace firstFaces;
  KyrListPtrKyrFace secondFaces;
  GetFaces(first, firstFaces);
  GetFaces(second, secondFaces);
  KyrSoftwareConfiguration* own = configuration ? nullptr : new KyrSoftwareConfiguration();
  KyrSoftwareConfiguration* used = configuration ? configuration : own;
  short continuity = 0;
  // The tests on continuity end all three loops at the first sharp edge. A smooth edge followed by
  // a sharp one gives 2, then 1, and no later edge can raise it again.
  for (int i = 1; i <= firstFaces.Size() && continuity != 1; ++i) {
    if (!firstFaces[i]) continue;
    KyrListPtrKyrEdge edges;
    GetBorders(firstFaces[i], edges);
    for (int j = 1; j <= secondFaces.Size() && continuity != 1; ++j) {
      if (!secondFaces[j] || secondFaces[j] == firstFaces[i]) continue;
      KyrListPtrKyrEdge other;
      GetBorders(secondFaces[j], other);
      for (int k = 1; k <= edges.Size() && continuity != 1; ++k) {
        if (!edges[k] || other.Locate(edges[k]) <= 0) continue;
        KyrTopSharpness sharpness;
        TopologicalBasic::GetGlobalSharpness(used, edges[k], firstFaces[i], secondFaces[j],
                                             sharpness);
        if (sharpness.sharpness == KyrTopSharpness::kSharp)
          continuity = 1;
        else if (sharpness.sharpness == KyrTopSharpness::kSmooth)
          continuity = 2;
      }
    }
  }
  if (own) own->Release();
  return continuity;
}
