/*
 * Compares two fillet bones to help decide in which order they are made. One query names the bone
 * that goes first, judged by fillet type, convexity and which bone rests on the other. The second
 * is a chain of tests on type, radius, common support, convexity and meeting edges, where the
 * first failed test answers false. Both read the bones' context manifolds and body topology and
 * change neither bone.
 */
#include "KyrGMLiveFilletOrderUtilities.h"

#include <cmath>

#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
void FacesOf(const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrFace& faces) {
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) continue;
    KyrListPtrKyrCell cells;
    manifolds[i]->GetCells(cells);
    for (int j = 1; j <= cells.Size(); ++j) {
      auto* face = dynamic_cast<KyrFace*>(cells[j]);
      // Each face is kept once, so a face shared by several manifolds is not paired repeatedly
      // later.
      if (face && faces.Locate(face) == 0) faces.Append(face);
    }
  }
}

// The edges bounding a face of `first` and a face of `second`, each once.
void CommonBoundingEdges(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second,
                         KyrListPtrKyrEdge& edges) {
  for (int i = 1; i <= first.Size(); ++i) {
    for (int j = 1; j <= second.Size(); ++j) {
      if (!first[i] || !second[j] || first[i] == second[j]) continue;
      KyrListPtrKyrCell cells;
      TopologicalBasic::GetCommonBorderCells(first[i], second[j], 1, cells);
      for (int k = 1; k <= cells.Size(); ++k) {
        auto* edge = dynamic_cast<KyrEdge*>(cells[k]);
        if (edge && edges.Locate(edge) == 0) edges.Append(edge);
      }
    }
  }
}

// Whether a support cell manifold of `bone` belongs to `other`; `failed` on a null support.
bool RestsOn(KyrBoneFillet* bone, KyrBoneFillet* other, bool& failed) {
  // The supports of both sides are searched, and the first one owned by `other` settles the
  // answer. A false result means something only while `failed` is unset.
  KyrListPtrKyrCellManifold contexts[2];
  bone->GetContexts(contexts);
  for (int side = 0; side < 2; ++side) {
    for (int i = 1; i <= contexts[side].Size(); ++i) {
      KyrCellManifold* support = contexts[side][i];
      if (!support) {
        KyrOrxnull(__FILE__, __LINE__);
        failed = true;
        return false;
      }
      KyrDeclarativeManifold* owner = support->GetDeclarativeManifold();
      // A support may have no declarative owner, in which case it belongs to no bone.
      if (owner && owner->GetAsBoneFillet() == other) return true;
    }
  }
  return false;
}

bool IntersectsAny(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& others) {
  for (int i = 1; i <= faces.Size(); ++i) {
    if (others.Locate(faces[i]) != 0) return true;
  }
  return false;
}
}  // namespace

// A null result has two meanings, told apart by `samePriority`: true when the bones were compared
// and neither goes first, false when the criteria do not apply or an input is missing.
KyrBoneFillet* KyrGMLiveFilletOrderUtilities::HasStepPriority(
    KyrSoftwareConfiguration* configuration, KyrBody* body, KyrBoneFillet* boneA,
    KyrBoneFillet* boneB, bool& samePriority) {
  samePriority = false;
  if (!configuration || !body || !boneA || !boneB) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const int level = configuration->GetOrxLevel("");
  const KyrFilletType typeA = boneA->GetFilletType(), typeB = boneB->GetFilletType();
  // From this level on, a bitangent fillet goes before a tritangent one, whichever argument it is.
  // Below it, such a mixed pair falls through to the next test and gets no priority.
  if (level >= KyrOrxVersionLevel_RibFilOrder_Pekmu_StepTriTgt) {
    if (typeA == KyrFilletTypeBitangent && typeB == KyrFilletTypeTritangent) return boneA;
    if (typeB == KyrFilletTypeBitangent && typeA == KyrFilletTypeTritangent) return boneB;
  }
  if (typeA != KyrFilletTypeBitangent || typeB != KyrFilletTypeBitangent) return nullptr;
  // Resting on one another is weighed only between bones of different convexity.
  if (KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*boneA, *body, nullptr, true) ==
      KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*boneB, *body, nullptr, true)) {
    return nullptr;
  }
  bool failed = false;
  const bool aOnB = RestsOn(boneA, boneB, failed);
  if (failed) return nullptr;
  const bool bOnA = RestsOn(boneB, boneA, failed);
  if (failed) return nullptr;
  // Equal answers mean that each rests on the other or that neither does, so there is no order to
  // derive.
  if (aOnB == bOnA) {
    samePriority = true;
    return nullptr;
  }
  // The bone resting on the other is returned: if a support of A belongs to B but none of B
  // belongs to A, the result is A.
  return aOnB ? boneA : boneB;
}

bool KyrGMLiveFilletOrderUtilities::HaveSamePriorityForCriteriaRSCO(
    KyrSoftwareConfiguration* configuration, KyrBody* body, KyrBoneFillet* boneA,
    KyrBoneFillet* boneB, double radiusTolerance) {
  if (!configuration || !body || !boneA || !boneB) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // Type.
  if (boneA->GetFilletType() != KyrFilletTypeBitangent ||
      boneB->GetFilletType() != KyrFilletTypeBitangent) {
    return false;
  }
  // Radius.
  double mean[2] = {0.0, 0.0};
  KyrBoneFillet* bones[2] = {boneA, boneB};
  for (int i = 0; i < 2; ++i) {
    double minimum = 0.0, maximum = 0.0, shape = 0.0;
    KyrFilletRadiusType radiusType;
    KyrFilletSectionType sectionType;
    // A nonzero return means that no radius could be read, and the bones are then not treated as
    // equal.
    if (KyrGMLiveFilletUtilities::GetRadius(*bones[i], minimum, maximum, radiusType, sectionType,
                                            shape)) {
      return false;
    }
    // A radius running from 2 to 4 counts as 3, so it matches a constant radius of 3.
    mean[i] = 0.5 * (minimum + maximum);
  }
  if (std::fabs(mean[0] - mean[1]) > radiusTolerance) return false;
  // Support: a side of each made of one cell manifold, the same.
  KyrListPtrKyrCellManifold contextsA[2], contextsB[2];
  boneA->GetContexts(contextsA);
  boneB->GetContexts(contextsB);
  KyrCellManifold* common = nullptr;
  int commonSideA = -1, commonSideB = -1;
  for (int a = 0; a < 2 && !common; ++a) {
    for (int b = 0; b < 2 && !common; ++b) {
      // A side made of several manifolds never qualifies, even if one of them is shared. The first
      // matching pair of sides ends both loops.
      if (contextsA[a].Size() == 1 && contextsB[b].Size() == 1 &&
          contextsA[a][1] == contextsB[b][1]) {
        common = contextsA[a][1];
        commonSideA = a;
        commonSideB = b;
      }
    }
  }
  // The side index is tested before `common` because two null entries compare equal: they set the
  // sides but leave `common` null, which the next test reports.
  if (commonSideA < 0) return false;
  if (!common) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // Convexity.
  const short convexity = KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*boneA, *body, nullptr,
                                                                          true);
  // Both bones must have the same definite convexity, 1 or -1; any other value ends the
  // comparison.
  if ((convexity != 1 && convexity != -1) ||
      KyrGMLiveFilletUtilities::GetFilletBoneConvexity(*boneB, *body, nullptr, true) !=
          convexity) {
    return false;
  }
  // Meeting edges, of the other convexity.
  KyrListPtrKyrCellManifold ownA, ownB;
  boneA->GetCellManifolds(ownA);
  boneB->GetCellManifolds(ownB);
  KyrListPtrKyrFace facesA, facesB;
  FacesOf(ownA, facesA);
  FacesOf(ownB, facesB);
  if (facesA.Size() == 0) return false;
  // The shell of A's first face is the one on which the faces around the common edges are looked
  // up.
  KyrShell* shell = KyrTopTools::GetShell(body, facesA[1]);
  if (!shell) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrListPtrKyrEdge common_edges, counted;
  CommonBoundingEdges(facesA, facesB, common_edges);
  for (int i = 1; i <= common_edges.Size(); ++i) {
    KyrFace* bounded[2] = {nullptr, nullptr};
    KyrTopTools::GetBnddFacesOnShell(common_edges[i], shell, body, bounded, 2);
    // An edge without two faces on this shell is passed over and not counted, so it neither
    // rejects the pair nor supports it.
    if (!bounded[0] || !bounded[1]) continue;
    KyrTopSharpness sharpness;
    TopologicalBasic::GetGlobalSharpness(configuration, common_edges[i], bounded[0], bounded[1],
                                         sharpness, nullptr, shell);
    // One smooth edge, or one without convexity or with that of the bones, rejects the pair. For
    // bones of convexity 1, an edge of convexity -1 is accepted.
    if (sharpness.sharpness == KyrTopSharpness::kSmooth || sharpness.convexity == 0 ||
        sharpness.convexity == convexity) {
      return false;
    }
    counted.Append(common_edges[i]);
  }
  // Bones that meet along no usable edge have no priority to share.
  if (counted.Size() == 0) return false;
  // The other supports of each bone, and the faces of the common support.
  KyrListPtrKyrFace othersA, othersB, commonFaces;
  for (int side = 0; side < 2; ++side) {
    // The common side is left out, so these lists hold just the supports the bones do not share
    // through it.
    if (side != commonSideA) FacesOf(contextsA[side], othersA);
    if (side != commonSideB) FacesOf(contextsB[side], othersB);
  }
  KyrListPtrKyrCellManifold commonList;
  commonList.Append(common);
  FacesOf(commonList, commonFaces);
  // Ends: a vertex off the common support whose faces meet another support.
  for (int i = 1; i <= counted.Size(); ++i) {
    KyrListPtrKyrEdge one;
    one.Append(counted[i]);
    KyrListPtrKyrVertex ends, inner;
    KyrGMTessformUtilities::GetExtremities(one, ends, &inner);
    // Both vertex lists returned for the edge go through the same test.
    ends.Append(inner);
    for (int k = 1; k <= ends.Size(); ++k) {
      KyrListPtrKyrFace around;
      KyrGMTessformUtilities::GetAdjacentFaces(configuration, ends[k], body, around);
      // A vertex that touches the common support says nothing about the other supports, so it is
      // passed over.
      if (IntersectsAny(around, commonFaces)) continue;
      // One such vertex, at one counted edge, is enough; if none is found the answer is false.
      if (IntersectsAny(around, othersA) || IntersectsAny(around, othersB)) return true;
    }
  }
  return false;
}
