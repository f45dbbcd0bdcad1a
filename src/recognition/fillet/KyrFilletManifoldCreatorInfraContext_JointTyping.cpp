// The typing of the bones at a joint when the fillets come from a live operation: the order in
// which the operation laid its ribbons, the joint fillets it followed or the joint it replaces.

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorInfraContext.h"
#include "KyrGMTessformUtilities.h"
#include "KyrJointFillet.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellsBasedCellManifoldsManager.h"
#include "KyrRawColl.h"
#include "KyrRibbonManifoldCreatorInfraContextUtilities.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {

// The surfaces of a corner joint.
constexpr unsigned kCornerSurfaceType = 0x06070004u;

// The argument is a copy, so the caller's sequence keeps its order, which follows the bones.
// Callers read the front as the lowest value and the back as the highest: {3, 1, 3} gives {1, 3}.
// Empty input stays empty, so test the size before reading either end.
std::vector<int> Distinct(std::vector<int> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// The position (from 1) of the last of `lists` holding `face`; 0 when none does.
int RibbonRankOf(KyrFace* face, const KyrListPtrListPOfKyrFace& lists) {
  // The loop runs on after a hit, so a later list overrides an earlier one: a face held by lists 1
  // and 3 has rank 3.
  int rank = 0;
  for (int i = 1; i <= lists.Size(); ++i)
    if (lists[i] && lists[i]->Locate(face) != 0) rank = i;
  return rank;
}

// Null when the manifold is null, has no owner, or its owner is not a joint fillet, so callers
// need only one test.
KyrJointFillet* JointOf(KyrCellManifold* manifold) {
  KyrDeclarativeManifold* owner = manifold ? manifold->GetDeclarativeManifold() : nullptr;
  return owner ? owner->GetAsJointFillet() : nullptr;
}

// The numbering of a joint fillet: the values of its positive contexts, or (below the level
// that stops counting supports) the sides of all its contexts.
std::vector<int> NumberingOf(KyrJointFillet* joint, int level) {
  KyrRawCollint values;
  if (level >= KyrOrxVersionLevel_FilletRecog_DoNotCountJointSupports) {
    // The contexts are collected only because the values come with them; they are dropped on
    // return.
    KyrListPtrKyrCellManifold contexts;
    joint->GetBoneContexts(contexts, &values);
  } else {
    joint->GetContextSides(values);
  }
  std::vector<int> numbering;
  for (int i = 1; i <= values.Size(); ++i) numbering.push_back(values[i]);
  return numbering;
}

}  // namespace

// Fills `sides` with ordering numbers that follow the sequence of `contexts`. The sources are
// tried in turn, and `typed` shuts out the later ones as soon as one is chosen, even if that one
// yields no order. The step numbers are not the running order: rank typing (9) is tried straight
// after the ranks are computed. The results then pass through the normalisation at the end.
void KyrFilletManifoldCreatorInfraContext::RecognizeJointAndDefineType(
    KyrLiveBody*, KyrGMLiveRibbonSorter&, int, KyrListPtrKyrCellManifold& manifolds,
    KyrListPtrKyrCellManifold& contexts, KyrRawCollint& sides) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  const int n = contexts.Size();
  std::vector<int> orders;

  // 1. The joint faces, the redone feature's tracker and the body of the type report.
  KyrListPtrKyrFace jointFaces;
  KyrGMTessformUtilities::GetFaces(manifolds, jointFaces);
  sides.RemoveAll();
  KyrRibbonsReorderTracker* tracker =
      utilities_ ? utilities_->GetRedoFeatureRibbonsReorderTracker() : nullptr;
  KyrPersistentBody* reportBody =
      utilities_ ? utilities_->GetPersistentBodyForTypeReport() : nullptr;

  // 2. Ribbon ranks: of each bone's first face, and of each joint face.
  std::vector<int> boneRanks, jointRanks;
  // A report body takes precedence over the tracker: with one present no ranks are collected, so
  // `lowest` and `highest` stay 0 and the rank-based steps cannot start from them.
  if (tracker && !reportBody) {
    KyrListPtrListPOfKyrFace ribbons;
    tracker->GetRRTFaces(ribbons);
    for (KyrCellManifold* bone : contexts) {
      if (!bone) continue;
      KyrListPtrKyrCellManifold one;
      one.Append(bone);
      KyrListPtrKyrFace faces;
      KyrGMTessformUtilities::GetFaces(one, faces);
      if (faces.Size() > 0) boneRanks.push_back(RibbonRankOf(faces[1], ribbons));
    }
    // A null joint face gets -1, which matches no bone rank, since those are 0 or more.
    for (KyrFace* face : jointFaces) jointRanks.push_back(face ? RibbonRankOf(face, ribbons) : -1);
  }
  int lowest = 0, highest = 0;
  {
    const std::vector<int> distinct = Distinct(boneRanks);
    // Ranks order the bones only if they differ: {2, 2} leaves both bounds at 0. A bone whose face
    // is in no ribbon has rank 0, so {0, 2} gives lowest 0 and highest 2, which bars the rank
    // typing but still allows the corner step.
    if (distinct.size() >= 2) {
      lowest = distinct.front();
      highest = distinct.back();
    }
  }
  // `k` counts from 1, as in `contexts`. A position past the collected ranks reads as 0, the same
  // as a face in no ribbon.
  auto rankOf = [&](int k) {
    return k <= static_cast<int>(boneRanks.size()) ? boneRanks[k - 1] : 0;
  };

  auto firstParent = [&](KyrCellManifold* manifold) -> KyrCellManifold* {
    KyrListPtrKyrCellManifold parents;
    GetCellManifoldParent(manifold, parents);
    return parents.Size() > 0 ? parents[1] : nullptr;
  };

  bool typed = false;
  if (lowest != 0 || manifolds.Size() == 0) {
    // 9. Rank typing.
    for (int k = 1; k <= n; ++k) {
      // With ranks {2, 3, 3} and lowest 2, the newest level gives {1, 2, 2} if a joint face has
      // rank 3, and {1, 1, 1} if none does. Below that level, three bones or fewer are split into
      // the highest rank (2) and the rest (1), while more bones keep their distance from the
      // lowest: {2, 4, 5, 2} gives {1, 3, 4, 1}.
      const int rank = rankOf(k);
      if (level >= KyrOrxVersionLevel_JointTypingInRibbonSorter_Drop3) {
        const bool jointRank =
            std::find(jointRanks.begin(), jointRanks.end(), rank) != jointRanks.end();
        orders.push_back(jointRank ? rank - lowest + 1 : 1);
      } else if (n > 3) {
        orders.push_back(rank - lowest + 1);
      } else {
        orders.push_back(rank == highest ? 2 : 1);
      }
    }
    typed = true;
  }

  // 4. The joint fillets the joint's cell manifolds come from.
  KyrListPtrOf<KyrJointFillet> parentJoints;
  if (!typed) {
    KyrListPtrKyrCellManifold parents;
    GetCellManifoldParent(manifolds, parents);
    for (KyrCellManifold* parent : parents)
      if (KyrJointFillet* joint = JointOf(parent))
        if (parentJoints.Locate(joint) == 0) parentJoints.Append(joint);
  }

  if (!typed && reportBody) {
    // 5. The order of the type report, which only a manager based on persistent cells gives:
    // the numbering of the joint fillet that the joint's faces stand for in the report body.
    KyrCellManifoldsManager* manager =
        HaveCellManifoldManager() ? GetCellManifoldsManager() : nullptr;
    KyrPersistentCellsBasedCellManifoldsManager* persistent =
        manager ? manager->GetAsPersistentCellsBasedCellManifoldsManager() : nullptr;
    if (persistent) {
      KyrPersistentBody* output = manager->GetOutputPersistentBody();
      if (!output) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      const KyrAutoBaseThreadContext& context = persistent->GetThreadContext();
      KyrListPtrKyrPersistentFace persistentFaces;
      KyrPersistentFace::GetPersistentFaces(output->GetPersistentCellFactory(), jointFaces,
                                            persistentFaces);
      KyrBody* report = reportBody->GetBody(context);
      KyrLiveBody* reportLive = report ? KyrLiveBody::GetLiveBody(report) : nullptr;
      KyrListPtrKyrFace represented;
      for (KyrPersistentFace* persistentFace : persistentFaces) {
        if (!persistentFace) continue;
        KyrListPtrKyrFace faces;
        persistentFace->GetFaceRepresentationInContainer(context, reportBody, faces);
        // The list grows from one persistent face to the next, so the search covers the faces
        // found so far. The first persistent face that leads to a cell manifold ends the loop,
        // whether or not that manifold belongs to a joint.
        represented.Append(faces);
        KyrListPtrKyrCellManifold found;
        if (reportLive) KyrGMTessformUtilities::GetCellManifolds(represented, reportLive, found);
        if (found.Size() == 0) continue;
        if (KyrJointFillet* joint = JointOf(found[1])) {
          // A numbering of another length cannot be matched to the bones, so it is ignored and
          // `orders` stays empty.
          const std::vector<int> numbering = NumberingOf(joint, level);
          if (static_cast<int>(numbering.size()) == n) orders = numbering;
        }
        break;
      }
    }
    // Set even when no numbering was found: with a report body, steps 6 to 8 are closed and the
    // bones fall back to 1 at the end.
    typed = true;
  }

  if (!typed && parentJoints.Size() > 0 &&
      level >= KyrOrxVersionLevel_FilletRecog_InfraJointOrderFromCreator) {
    // 6. The order of the creator: the values the followed joints gave the bones' parents.
    KyrListPtrKyrCellManifold known;
    // Runs parallel to `known`: the value at index i - 1 belongs to the context at position i. A
    // context without a value gets 0 to keep the two in step.
    std::vector<int> values;
    for (KyrJointFillet* joint : parentJoints) {
      KyrListPtrKyrCellManifold positive;
      KyrRawCollint own;
      joint->GetBoneContexts(positive, &own);
      for (int i = 1; i <= positive.Size(); ++i) {
        known.Append(positive[i]);
        values.push_back(i <= own.Size() ? own[i] : 0);
      }
    }
    int top = 1;
    for (KyrCellManifold* bone : contexts) {
      KyrListPtrKyrCellManifold parents;
      GetCellManifoldParent(bone, parents);
      // 0 means that no followed joint knows this bone. The first parent found in `known` decides.
      int order = 0;
      for (KyrCellManifold* parent : parents)
        if (const int at = known.Locate(parent)) {
          order = values[static_cast<size_t>(at - 1)];
          break;
        }
      orders.push_back(order);
      top = std::max(top, order);
    }
    // Bones still at 0 are placed after the inherited orders by their ribbon rank. With orders {2,
    // 0, 0} and ranks {1, 3, 0}, `top` is 2, so the second bone gets 3 + 2 = 5 and the third,
    // which has no rank, gets 1.
    for (int k = 1; k <= static_cast<int>(orders.size()); ++k)
      if (orders[static_cast<size_t>(k - 1)] == 0)
        orders[static_cast<size_t>(k - 1)] = rankOf(k) > 0 ? rankOf(k) + top : 1;
    typed = true;
  }

  if (!typed && highest != 0) {
    // 7. The order of a corner: the bones of the latest ribbon first.
    bool pairApart = false;
    bool corner = level >= KyrOrxVersionLevel_FilletRecog_StopOnCornerJointOrdering;
    // One surface of another type is enough to rule out a corner; faces without a surface do not
    // count against it.
    for (KyrFace* face : jointFaces) {
      KyrSurface* surface = face ? face->GetSurface() : nullptr;
      if (surface && !surface->IsATypeOf(kCornerSurfaceType)) corner = false;
    }
    if (corner) {
      bool cancelled = false;
      KyrListPtrKyrCellManifold kept;
      for (int k = 1; k <= n && !cancelled; ++k) {
        // Each bone outside the latest ribbon must have a parent, other than itself, that belongs
        // to a bone fillet. One bone without such a parent cancels the corner order.
        if (rankOf(k) == highest) continue;
        KyrListPtrKyrCellManifold parents;
        GetCellManifoldParent(contexts[k], parents);
        bool found = false;
        for (KyrCellManifold* parent : parents) {
          if (parent == contexts[k]) continue;
          KyrDeclarativeManifold* owner = parent ? parent->GetDeclarativeManifold() : nullptr;
          if (owner && owner->GetAsBoneFillet()) {
            found = true;
            break;
          }
        }
        if (found)
          kept.Append(contexts[k]);
        else
          cancelled = true;
      }
      if (!cancelled && kept.Size() == 2 && n == 3) {
        KyrListPtrKyrCellManifold first, second;
        first.Append(kept[1]);
        second.Append(kept[2]);
        pairApart = !KyrGMTessformUtilities::AreConnected(first, second, false);
      }
    }
    // With ranks {0, 2, 0}, a separated pair puts the latest ribbon first, {2, 1, 2}; otherwise it
    // comes last, {1, 2, 1}. More than three bones use rank + 1, which keeps the unranked ones at
    // 1.
    for (int k = 1; k <= n; ++k) {
      const int rank = rankOf(k);
      if (pairApart)
        orders.push_back(rank == highest ? 1 : 2);
      else if (n > 3)
        orders.push_back(rank + 1);
      else
        orders.push_back(rank == highest ? 2 : 1);
    }
    typed = true;
  }

  if (!typed) {
    // 8. The order of the joint this one replaces.
    KyrJointFillet* replaced = nullptr;
    for (KyrCellManifold* manifold : manifolds) {
      KyrCellManifold* parent = manifold ? firstParent(manifold) : nullptr;
      // The first manifold with a parent other than itself settles the search, even if that parent
      // belongs to no joint; `replaced` is then null and no order is taken.
      if (parent && parent != manifold) {
        replaced = JointOf(parent);
        break;
      }
    }
    if (replaced) {
      KyrListPtrKyrCellManifold positive;
      replaced->GetBoneContexts(positive, nullptr);
      const std::vector<int> numbering = NumberingOf(replaced, level);
      const std::vector<int> distinct = Distinct(numbering);
      const int first = distinct.empty() ? 0 : distinct.front();
      const int last = distinct.empty() ? 0 : distinct.back();
      // Bones the replaced joint does not know are numbered from its top values. Numbering {1, 2,
      // 3} has a middle value, so they share the last one, 3. Numbering {1, 2} has none, so they
      // open a new one, 3.
      const int beforeLast = distinct.size() >= 2 ? distinct[distinct.size() - 2] : 0;
      for (KyrCellManifold* bone : contexts) {
        KyrListPtrKyrCellManifold parents;
        GetCellManifoldParent(bone, parents);
        if (parents.Size() == 0) continue;
        const int at = positive.Locate(parents[1]);
        if (at != 0 && at <= static_cast<int>(numbering.size()))
          orders.push_back(numbering[static_cast<size_t>(at - 1)]);
        else if (last - beforeLast >= 1 && beforeLast > first)
          orders.push_back(last);
        else
          orders.push_back(last + 1);
      }
    }
  }

  // 10. Normalisation.
  const std::vector<int> distinct = Distinct(orders);
  // From this level on, the orders become consecutive from 1 with ties kept: {2, 5, 2} becomes {1,
  // 2, 1}. This is done only when there is one order per bone. Below it, only two values at least
  // 2 apart are closed up: {1, 4} becomes {1, 2}, while {2, 3} stays as it is.
  if (level >= KyrOrxVersionLevel_JointTypingInRibbonSorter_Drop3) {
    if (static_cast<int>(orders.size()) == n)
      for (int& order : orders)
        order = static_cast<int>(std::lower_bound(distinct.begin(), distinct.end(), order) -
                                 distinct.begin()) +
                1;
  } else if (distinct.size() == 2 && distinct[1] - distinct[0] >= 2) {
    for (int& order : orders) order = order == distinct[0] ? 1 : 2;
  }
  for (int order : orders) sides.Append(order);
  // When no source gave an order, the bones all count as equal.
  if (n >= 1 && sides.Size() == 0)
    for (int k = 1; k <= n; ++k) sides.Append(1);
}
