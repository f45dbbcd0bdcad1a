// The adjacencies of a false-persistent old result face: the type of each (whether false
// persistence may cross it, whether the intersection edge behind it can be rebuilt), the groups
// of consecutive adjacencies decided together, and the tests that decide whether a link of two
// operands can stop the propagation or lies on the borders of the input faces.

#include <cmath>
#include <string>

#include "BooleanFastRunAdjType.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_ParameterRange.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExt_LoopWalk.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceNavigator.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTolerance.h"
#include "KyrTopology.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "TopoDebugTools.h"

namespace {

using KyrFastRunLoopWalk::ForEachLoopEdge;

// Broken preconditions end here. Since it is [[noreturn]], code after a check such as `if (!x)
// InternalError();` can use x without an else branch.
[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// Gives null both for a null cell and for a cell whose interface is not a KyrCell, so the result
// needs a check before it is dereferenced.
KyrCell* InterfaceOf(KyrVqCell* cell) {
  return cell ? dynamic_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

// Bodies are coded 1 for the first input, 2 for the second and 3 for both. A 3 on either side is
// enough, so (1, 3) and (3, 3) are trans-body while (1, 1) and (2, 2) are not.
bool IsTransBody(int first, int second) {
  return (first == 1 && second == 2) || (first == 2 && second == 1) || first == 3 || second == 3;
}

// Folds the variants of a type onto one representative so that chaining compares families, not
// exact values. Types outside the two families come back unchanged and therefore chain only with
// themselves.
int Normalised(int type) {
  if (type == AdjNotPersitentToRecompute || type == AdjNotPersitentToWatch)
    return AdjMonoBodyNotPersitent;
  if (type == AdjTransBodyNotToRegenerate || type == AdjTransBodyFrankToRegenerate)
    return AdjTransBodyToRecompute;
  return type;
}

// Tests the raw types, without Normalised. AdjTransBodyToForget is left out on purpose of the
// grouping: it neither opens nor closes a run of AdjMonoBodyNotPersitent entries.
bool IsTransType(int type) {
  return type == AdjTransBodyNotToRegenerate || type == AdjTransBodyFrankToRegenerate ||
         type == AdjTransBodyToRecompute;
}

// The ends of a link: an edge's start and end vertices, a vertex twice.
void EndsOf(KyrVqCell* link, KyrVqVertex*& start, KyrVqVertex*& end) {
  // Both outputs are reset first, so a link that is neither edge nor vertex, or is null, reaches
  // the final InternalError with no stale vertex in them.
  start = end = nullptr;
  if (auto* edge = dynamic_cast<KyrVqEdge*>(link)) {
    edge->GetVerticesImpl(&start, &end);
    if (!start || !end) InternalError();
    return;
  }
  if (auto* vertex = dynamic_cast<KyrVqVertex*>(link)) {
    start = end = vertex;
    return;
  }
  InternalError();
}

// The length of the run of type-1 entries that ends `types`, and whether an entry of type 2, 3 or
// 4 precedes that run.
int TrailingOnes(const KyrRawCollint& types, bool& precededByTrans) {
  int count = 0;
  // KyrRawCollint is indexed from 1, hence the backward walk from Size() down to 1. With T for a
  // trans type and M for AdjMonoBodyNotPersitent, {T, M, M} gives 2 and true, while {M, M} gives 2
  // and false because nothing precedes the run.
  int j = types.Size();
  while (j >= 1 && types[j] == AdjMonoBodyNotPersitent) {
    ++count;
    --j;
  }
  precededByTrans = false;
  if (count > 0 && j >= 1) {
    if (types[j] < 0 || types[j] > 9) InternalError();
    precededByTrans = IsTransType(types[j]);
  }
  return count;
}

// The same at the start of `types`, followed by an entry of type 2, 3 or 4.
int LeadingOnes(const KyrRawCollint& types, bool& followedByTrans) {
  int count = 0;
  while (count < types.Size() && types[count + 1] == AdjMonoBodyNotPersitent) ++count;
  // A run that fills the whole list has no follower, so {M, M} gives false and {M, T} gives true.
  // The bound on count is tested before types[count + 1] is read.
  followedByTrans = count > 0 && count < types.Size() && IsTransType(types[count + 1]);
  return count;
}

// Three parallel lists, where position j of each describes the same adjacency. The struct has no
// destructor: it only points at containers that the group lists hold, and copying it shares them.
// Append is the way to keep the three lengths equal.
struct Group {
  KyrListPtrKyrVqCell* faces;
  KyrListPtrKyrVqCell* links;
  KyrRawCollint* types;
  void Append(KyrVqCell* face, KyrVqCell* link, int type) {
    faces->Append(face);
    links->Append(link);
    types->Append(type);
  }
};

// Rebuilds the view on group k from the output lists, with k counted from 1. The type lists are
// stored as untyped pointers, so the cast relies on each entry having been put there as a
// KyrRawCollint.
Group GroupAt(KyrListPtrKyrListPtrKyrVqCell* faces, KyrListPtrKyrListPtrKyrVqCell* links,
              KyrRawCollPV* types, int k) {
  Group group{(*faces)[k], (*links)[k], static_cast<KyrRawCollint*>((*types)[k])};
  if (!group.faces || !group.links || !group.types) InternalError();
  return group;
}

}  // namespace

// Chaining.

bool AreAdjacenciesChained(KyrSubdContextForFastRunExt* context, KyrVqCell* first,
                           KyrVqCell* second, int firstType, int secondType) {
  // Two adjacencies chain when their links touch at a vertex and their normalised types get along.
  // The type rules below are symmetric in a and b, so the order of the pair matters only for the
  // choice of the common vertex.
  const int a = Normalised(firstType);
  const int b = Normalised(secondType);
  auto* firstEdge = dynamic_cast<KyrVqEdge*>(first);
  auto* secondEdge = dynamic_cast<KyrVqEdge*>(second);
  // The same edge met twice chains whatever its two types are, which is why this test comes before
  // any look at vertices or types.
  if (firstEdge && secondEdge && firstEdge == secondEdge) return true;
  KyrVqVertex* aStart = nullptr;
  KyrVqVertex* aEnd = nullptr;
  KyrVqVertex* bStart = nullptr;
  KyrVqVertex* bEnd = nullptr;
  EndsOf(first, aStart, aEnd);
  EndsOf(second, bStart, bEnd);
  const bool startShared = aStart == bStart || aStart == bEnd;
  const bool endShared = aEnd == bStart || aEnd == bEnd;
  KyrVqVertex* common = nullptr;
  if (startShared) {
    common = aStart;
    if (endShared && firstEdge && secondEdge && aStart != bEnd)
      common = first < second ? aStart : aEnd;  // two edges on the same two vertices
  } else if (endShared) {
    common = aEnd;
  } else {
    return false;
  }
  // For equal families, a shared vertex is enough, except between two AdjMonoBodyNotPersitent
  // links: there a persistent common vertex separates them. With a null context that persistence
  // cannot be asked, and the links count as chained.
  if (a == b) {
    if (a != AdjMonoBodyNotPersitent) return true;
    return !(context &&
             context->IsPersistentForFastRun(static_cast<KyrVqTopology*>(common), 1, nullptr));
  }
  // Mixed families chain only between trans-body links to recompute and mono-body non-persistent
  // ones, and here the persistence of the vertex plays no part. A link typed AdjMonoBodyPersitent
  // thus cuts the chain against either of them.
  return (a == AdjTransBodyToRecompute && b == AdjMonoBodyNotPersitent) ||
         (a == AdjMonoBodyNotPersitent && b == AdjTransBodyToRecompute);
}

// Types.

void KyrSubdContextForFastRunExt::DefineAdjacencyTypeForPropagation(
    KyrVqCell* face, KyrListPtrKyrCell* previous, unsigned char body, unsigned char allDisappeared,
    KyrOrxHashTable*& borderCurves, KyrOrxHashTableWithAssoc*& ranges,
    KyrListPtrKyrVqCell* adjacentFaces, KyrListPtrKyrVqCell* links, KyrRawCollint& types) {
  // One type is appended for each adjacent face, in order, so `types` lines up with adjacentFaces
  // and links only if it comes in empty. The decision goes by bodies first, then by the
  // persistence of the link, then by the borders of the input faces.
  if (!falsePersistentOldResult_ || !resultOldRun_ || !adjacentFaces || !links) InternalError();
  const short level = GetLevelToExecute();
  const bool symmetric = level >= KyrOrxVersionLevel_BooleanFastRun_PropagSymetry;
  // Forgetting applies only below the symmetric level. From that level on, allDisappeared has no
  // effect and the link goes through the full analysis.
  const bool forget = !symmetric && allDisappeared;
  for (int j = 1; j <= adjacentFaces->Size(); ++j) {
    KyrVqCell* adjacent = (*adjacentFaces)[j];
    KyrVqCell* link = j <= links->Size() ? (*links)[j] : nullptr;
    if (!adjacent || !link) InternalError();
    KyrCell* adjacentCell = InterfaceOf(adjacent);
    // The false-persistent table is searched before the general one because a hit there also
    // answers whether the neighbour is itself false persistent. A neighbour found in neither table
    // is an internal error.
    auto* adjacentPrevious =
        static_cast<KyrListPtrKyrCell*>(falsePersistentOldResult_->LocateAssoc(adjacentCell));
    const bool adjacentIsFalsePersistent = adjacentPrevious != nullptr;
    if (!adjacentPrevious)
      adjacentPrevious = static_cast<KyrListPtrKyrCell*>(resultOldRun_->LocateAssoc(adjacentCell));
    if (!adjacentPrevious) InternalError();
    const int adjacentBody = ListInWhichBody(adjacentCell, adjacentPrevious);
    if (adjacentBody < 1 || adjacentBody > 3) InternalError();
    int type = AdjMonoBodyPersitent;
    if (IsTransBody(body, adjacentBody)) {
      if (forget) {
        type = AdjTransBodyToForget;
      } else if (adjacentIsFalsePersistent) {
        // A neighbour that is itself false persistent cannot stop the propagation, so the break
        // tests are not even tried.
        type = AdjTransBodyToRecompute;
      } else {
        // The initial value is only a placeholder: breakType is read only when the test returns
        // true, and in that case the test has written it.
        int breakType = AdjTransBodyToForget;
        type = IsCandidateToBreakPropagation(link, face, previous, body, adjacent, adjacentPrevious,
                                             adjacentBody, breakType)
                   ? breakType
                   : AdjTransBodyToRecompute;
      }
    } else if (IsPersistentForFastRun(static_cast<KyrVqTopology*>(link), 1, nullptr)) {
      type = AdjMonoBodyPersitent;
    } else if (forget) {
      type = AdjNotPersitentToForget;
    } else if (symmetric) {
      // Must start false, because IsCompatibleForBorderSubstitution leaves it alone for a vertex
      // and for an incompatible link. A compatible vertex therefore gets AdjMonoBodyNotPersitent.
      // An edge inside the border range but on another edge curve gets AdjNotPersitentToWatch.
      bool notOnBorderCurve = false;
      if (IsCompatibleForBorderSubstitution(link, previous, face, borderCurves, ranges,
                                            &notOnBorderCurve))
        type = notOnBorderCurve ? AdjNotPersitentToWatch : AdjMonoBodyNotPersitent;
      else
        type = AdjNotPersitentToRecompute;
    } else if (IsECSupportInInputFaceBorders(link, previous, borderCurves)) {
      // Below the symmetric level only the edge curve is compared, with no check of the parameter
      // range, and `ranges` is not filled.
      type = AdjMonoBodyNotPersitent;
    } else {
      type = level < KyrOrxVersionLevel_BooleanFastRun_CurveFilterEvolution
                 ? AdjNotPersitentToRecompute
                 : AdjNotPersitentToWatch;
    }
    types.Append(type);
  }
}

// Groups.

void KyrSubdContextForFastRunExt::RegroupAdjacenciesByTypeForPropagation(
    KyrListPtrKyrVqCell* adjacentFaces, KyrListPtrKyrVqCell* links, KyrRawCollint& types,
    KyrListPtrKyrListPtrKyrVqCell* groupFaces, KyrListPtrKyrListPtrKyrVqCell* groupLinks,
    KyrRawCollPV* groupTypes) {
  // Cuts the adjacencies into maximal runs of consecutive chained links, appends each run as a
  // group to the three output lists, then tries to join the last group with the first.
  if (!adjacentFaces || !links || !groupFaces || !groupLinks || !groupTypes) InternalError();
  const bool symmetric = GetLevelToExecute() >= KyrOrxVersionLevel_BooleanFastRun_PropagSymetry;
  const int n = types.Size();
  if (adjacentFaces->Size() < n || links->Size() < n) InternalError();
  // The output lists may already hold groups from an earlier call, so the closing step must use
  // this position and not 1 as the head.
  const int first = groupFaces->Size() + 1;
  int i = 1;
  int carry = 0;
  // `cut` tells why the inner loop stopped. True means that adjacency i was rejected and opens the
  // next group; false means that all n were consumed. It starts true only to enter the loop, and
  // with n equal to 0 no group is made.
  bool cut = true;
  while (cut && i <= n) {
    cut = false;
    Group group{new KyrListPtrKyrVqCell(), new KyrListPtrKyrVqCell(), new KyrRawCollint()};
    // Repeats the last `carry` adjacencies of the previous group at the start of this one. They
    // then belong to both groups, so a link can be present in more than one group.
    if (carry > 0) {
      if (i - carry < 1) InternalError();
      for (int j = i - carry; j < i; ++j) group.Append((*adjacentFaces)[j], (*links)[j], types[j]);
      carry = 0;
    }
    group.Append((*adjacentFaces)[i], (*links)[i], types[i]);
    int current = i;
    for (++i; i <= n; ++i) {
      if (types[i] < 0 || types[i] > 9) InternalError();
      // Each link is compared with its direct predecessor and not with the whole group, so a group
      // is a path in which distant links need not touch.
      if (!AreAdjacenciesChained(this, (*links)[i], (*links)[current], types[i], types[current])) {
        cut = true;
        break;
      }
      // A run of M = AdjMonoBodyNotPersitent between two trans links T is shared by both sides
      // instead of joining them. For chained types {T, M, M, T}, the first group is {T, M, M}; at
      // i = 4 the trailing run is 2, so carry = 2 and the second group is {M, M, T}. A run that
      // starts its group has no T before it and causes no cut.
      if (symmetric && IsTransType(types[i])) {
        bool precededByTrans = false;
        const int ones = TrailingOnes(*group.types, precededByTrans);
        if (ones > 0 && precededByTrans) {
          carry = ones;
          cut = true;
          break;
        }
      }
      group.Append((*adjacentFaces)[i], (*links)[i], types[i]);
      current = i;
    }
    // The containers allocated for this group now belong to the output lists. Within this method
    // only the merge at the end deletes any of them.
    groupFaces->Append(group.faces);
    groupLinks->Append(group.links);
    groupTypes->Append(group.types);
  }

  // The run goes round the face: its last adjacencies may chain with its first.
  const int last = groupFaces->Size();
  // With a single group, the first and last adjacencies are already together and nothing is left
  // to join.
  if (n < 2 || last <= first) return;
  if (!AreAdjacenciesChained(this, (*links)[1], (*links)[n], types[1], types[n])) return;
  Group head = GroupAt(groupFaces, groupLinks, groupTypes, first);
  Group tail = GroupAt(groupFaces, groupLinks, groupTypes, last);
  if (symmetric) {
    bool precededByTrans = false;
    const int ones = TrailingOnes(*tail.types, precededByTrans);
    // The same sharing rule across the seam. For types {T, M, T, M} the groups are {1, 2} and {2,
    // 3, 4}; adjacency 4 lies between the T at 3 and the T at 1, so it is also added to the head,
    // giving {1, 2, 4}, and the groups stay separate.
    if (IsTransType(types[1]) && ones > 0 && precededByTrans) {
      // Entries are added at the end of the head and in reverse, so after this step the order in
      // the group is no longer the order round the face. Head and tail are distinct groups here,
      // so tail's size is stable during the loop.
      for (int j = tail.types->Size(); j > tail.types->Size() - ones; --j)
        head.Append((*tail.faces)[j], (*tail.links)[j], (*tail.types)[j]);
      return;
    }
    bool followedByTrans = false;
    const int leading = LeadingOnes(*head.types, followedByTrans);
    // The mirror case, where the shared run opens the face. For {M, T, M, T} the groups are {1, 2,
    // 3} and {3, 4}, and the tail becomes {3, 4, 1}.
    if (IsTransType(types[n]) && leading > 0 && followedByTrans) {
      for (int j = leading; j >= 1; --j)
        tail.Append((*head.faces)[j], (*head.links)[j], (*head.types)[j]);
      return;
    }
  }
  // Otherwise the tail is merged into the head. Links already there are skipped, since a carried
  // run may be in both: {T, M, T} first gives {1, 2} and {2, 3}, and the merge must yield {1, 2,
  // 3} with link 2 once. Locate returning 0 means not found, as positions start at 1.
  for (int j = 1; j <= tail.types->Size(); ++j)
    if (head.links->Locate((*tail.links)[j]) == 0)
      head.Append((*tail.faces)[j], (*tail.links)[j], (*tail.types)[j]);
  delete tail.faces;
  delete tail.links;
  delete tail.types;
  // The same position must be removed from all three lists, or group k would mix the faces of one
  // group with the links or types of another.
  groupFaces->RemovePosition(last);
  groupLinks->RemovePosition(last);
  groupTypes->RemovePosition(last);
}

// Checks, group by group, that the open ends of the edges typed AdjTransBodyFrankToRegenerate can
// be tied to something. If one end cannot, all such edges of the group are set back to
// AdjTransBodyToRecompute in place. Groups that already hold something to recompute, or a
// trans-body link to forget, are left untouched.
void KyrSubdContextForFastRunExt::VerifyRegenerationExtremities(
    KyrVqCell* face, KyrListPtrKyrCell* previous, KyrListPtrKyrListPtrKyrVqCell* groupLinks,
    KyrRawCollPV* groupTypes, KyrOrxHashTable*& borderCurves, KyrOrxHashTableWithAssoc*& ranges) {
  if (!navigatorInOldResult_ || !groupLinks || !groupTypes) InternalError();
  const bool traces = KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  for (int k = 1; k <= groupLinks->Size(); ++k) {
    KyrListPtrKyrVqCell* links = (*groupLinks)[k];
    auto* types = k <= groupTypes->Size() ? static_cast<KyrRawCollint*>((*groupTypes)[k]) : nullptr;
    if (!links || !types) InternalError();
    const int size = (links->Size() * 3) / 2;
    KyrOrxHashTableWithAssoc extremities(size);  // vertex -> the type-3 edge ending there
    KyrOrxHashTable typeOne(size);
    KyrOrxHashTable typeNine(size);
    // Raised by a type that settles the group without any check; it ends the scan at once, so the
    // three tables may then be incomplete and must not be used.
    bool keep = false;
    for (int j = 1; j <= types->Size() && !keep; ++j) {
      KyrVqCell* link = j <= links->Size() ? (*links)[j] : nullptr;
      switch ((*types)[j]) {
        case AdjMonoBodyNotPersitent:
          typeOne.Insert(link);
          break;
        case AdjNotPersitentToWatch:
          typeNine.Insert(link);
          break;
        case AdjTransBodyFrankToRegenerate: {
          auto* edge = dynamic_cast<KyrVqEdge*>(link);
          KyrVqVertex* start = nullptr;
          KyrVqVertex* end = nullptr;
          if (edge) edge->GetVerticesImpl(&start, &end);
          if (!start || !end) InternalError();
          for (KyrVqVertex* vertex : {start, end}) {
            // Each vertex is toggled, so only those met an odd number of times remain. Edges V1-V2
            // and V2-V3 leave V1 and V3, the ends of the path; a closed path, or an edge that
            // starts and ends on one vertex, leaves nothing to check.
            if (extremities.Locate(vertex))
              extremities.Remove(vertex);
            else
              extremities.Insert(vertex, edge);
          }
          break;
        }
        case AdjMonoBodyPersitent:
        case AdjTransBodyNotToRegenerate:
        case AdjPropagationDone:
        case AdjNotPersitentToForget:
          break;
        case AdjTransBodyToRecompute:
        case AdjTransBodyToForget:
        case AdjNotPersitentToRecompute:
          keep = true;
          break;
        default:
          InternalError();
      }
    }
    if (keep) continue;
    for (int e = 0; e < extremities.Size(); ++e) {
      auto* vertex = static_cast<KyrVqVertex*>(extremities.GetKey(e));
      auto* edge = static_cast<KyrVqCell*>(extremities.GetAssoc(e));
      if (traces)
        out << " >>>> Regeneration extremity V " << TopoDebugTools::SafeGetPersistentTag(vertex);
      int index = 0;
      // An extremity that persists from, or appeared in, the first body (index 1) or both bodies
      // (index 3) is accepted without looking for a neighbour. One that belongs to the second body
      // alone goes on to the search below.
      const bool firstBody =
          (IsPersistentForFastRun(static_cast<KyrVqTopology*>(vertex), 0, &index) &&
           (index == 1 || index == 3)) ||
          (IsAppearedForFastRun(static_cast<KyrVqTopology*>(vertex), &index) &&
           (index == 1 || index == 3));
      if (firstBody) {
        if (traces)
          out << " is into the first input body "
              << "\n";
        continue;
      }
      KyrListPtrKyrVqCell around;
      navigatorInOldResult_->CollectUpperCells(vertex, around, 0, 1);
      KyrVqCell* connectable = nullptr;
      for (KyrVqCell* other : around) {
        // The edge that ends here cannot serve as its own support. Links to watch are dropped
        // before the compatibility test, because at the symmetric level they got their type by
        // passing that very test and would be accepted by it again.
        if (!other || other == edge || typeNine.Locate(other)) continue;
        // The lookup in typeOne comes first and spares the geometric test for links of this group
        // already known to fit. Other cells round the vertex, even outside the group, may still
        // qualify through the border test.
        if (typeOne.Locate(other) || IsCompatibleForBorderSubstitution(
                                         other, previous, face, borderCurves, ranges, nullptr)) {
          connectable = other;
          break;
        }
      }
      if (connectable) {
        if (traces)
          out << " is connectable with E " << TopoDebugTools::SafeGetPersistentTag(connectable)
              << "\n";
        continue;
      }
      if (traces)
        out << " is unconnectable in this group of adjacencies"
            << "\n";
      // One unconnectable end condemns every regeneration of the group, since its edges are
      // decided together. The other extremities then no longer matter, hence the break after this
      // loop.
      for (int j = 1; j <= types->Size(); ++j) {
        if ((*types)[j] != AdjTransBodyFrankToRegenerate) continue;
        KyrVqCell* link = j <= links->Size() ? (*links)[j] : nullptr;
        if (!dynamic_cast<KyrVqEdge*>(link)) InternalError();
        (*types)[j] = AdjTransBodyToRecompute;
        if (traces)
          out << " >>>> E " << TopoDebugTools::SafeGetPersistentTag(link)
              << " becomes AdjTransBodyToRecompute"
              << "\n";
      }
      break;
    }
  }
}

// Border tests.

namespace {

// The range of parameters that the boundary edges of the previous faces cover on one p-curve.
struct BorderRange {
  // Each bound keeps its point beside its parameter because the comparisons need both. Objects of
  // this type are created by IsCompatibleForBorderSubstitution, held by the `ranges` table and
  // freed by DeleteBorderRanges.
  KyrPointOnEdgeCurve* lowPoint;
  KyrPointOnEdgeCurve* highPoint;
  KyrCrvParam low;
  KyrCrvParam high;
  // Taken from the edge that opened the range and not updated when other edges widen it: a first
  // edge from 0 to 4 gives 2, and it stays 2 if the range later grows to 10.
  double halfLength;  // slack of every comparison with the range
  double resolution;
};

// The parameter on `pcurve` of `point`, and the point's position.
KyrCrvParam ParamOn(KyrPointOnEdgeCurve* point, KyrPCurve* pcurve) {
  // The point must have a parameter on this very p-curve; asking with a p-curve that the point
  // does not know is an internal error, not a false answer.
  KyrCrvParam param;
  if (!point || !point->GetParam(pcurve, param)) InternalError();
  return param;
}

bool LessOrEqual(double resolution, const KyrCrvParam& a, KyrPointOnEdgeCurve* pa,
                 const KyrCrvParam& b, KyrPointOnEdgeCurve* pb, double slack) {
  // The positions are copied into locals because the comparison takes their addresses, which must
  // stay valid during the call.
  const KyrMathPoint first = pa->GetMathPoint();
  const KyrMathPoint second = pb->GetMathPoint();
  return KyrSubdCrvParamLessOrEqual(resolution, a, b, &first, &second, slack);
}

// The two points of `edge` on its edge curve; both required.
void EndPointsOf(KyrVqEdge* edge, KyrPointOnEdgeCurve*& start, KyrPointOnEdgeCurve*& end) {
  KyrVqVertex* first = nullptr;
  KyrVqVertex* last = nullptr;
  edge->GetVerticesImpl(&first, &last);
  if (!first || !last) InternalError();
  start = nullptr;
  end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  if (!start || !end) InternalError();
}

// Falls back to the default resolution when there is no cell or no factory, so callers need no
// null check.
double ResolutionOf(KyrVqCell* cell) {
  KyrGeoFactory* factory = cell ? cell->GetFactory() : nullptr;
  return factory ? factory->GetResolution() : KyrTolerance::kDefaultResolution;
}

}  // namespace

// Decides the type of an edge that may break the propagation. It returns
// AdjTransBodyFrankToRegenerate if the edge is not held by the operand face's border,
// AdjTransBodyNotToRegenerate if it is and the input faces across that border account for it, and
// -1 to refuse the break. The caller tests for a negative value before using the result as a type.
int KyrSubdContextForFastRunExt::BorderAnalysisOfBreak(KyrVqEdge* link, KyrVqFace* face,
                                                       KyrCell* operand, bool traces) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  auto simplified = [&] {
    if (traces)
      out << " >> Break refused : "
          << "Edge " << TopoDebugTools::SafeGetPersistentTag(link)
          << " is supposed as a simplified edge which combines"
          << " an input face border and a frank intersection "
          << "\n";
    return -1;
  };
  // a. The link on the old result face, and the operand face that will carry the regeneration.
  KyrSubdBoundingFace* bounding = KyrSubdBoundingFace::RetrieveFromFace(operand);
  if (!KyrSubdOccurence::IsLive(bounding)) InternalError();
  auto* result = dynamic_cast<KyrFace*>(face->GetInterface());
  KyrPCurve* pcurve = result ? GetPCurveOnFace(link, result, 2) : nullptr;
  KyrEdgeCurve* curve = link->GetCurve();
  if (!curve || !pcurve) InternalError();
  const double resolution = ResolutionOf(face);
  KyrPointOnEdgeCurve* linkStart = nullptr;
  KyrPointOnEdgeCurve* linkEnd = nullptr;
  EndPointsOf(link, linkStart, linkEnd);
  // Both parameters are on the p-curve of the old result face; c1 belongs to the link's start and
  // c2 to its end, with no order between them until step c sorts them.
  const KyrCrvParam c1 = ParamOn(linkStart, pcurve);
  const KyrCrvParam c2 = ParamOn(linkEnd, pcurve);

  // b. The chain of the operand face's boundary occurrences on the link's curve that hold its
  // ends.
  KyrOrxHashTable chain(6);
  bool anyLoop = false;
  KyrVqLocatedDomains* domains = bounding->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
    if (!loop) continue;
    // Holds every occurrence of this loop on the link's curve, even those that hold neither end,
    // because the walk between the two ends has to recognise the ones in the middle.
    KyrOrxHashTable sameCurve(6);
    KyrSubdBoundingEdge* first = nullptr;
    KyrSubdBoundingEdge* last = nullptr;
    KyrSubdBoundingEdge* start = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* occurrence = start; occurrence;) {
      KyrPCurve* own = occurrence->ReturnPCurve();
      if (!own) InternalError();
      if (curve->HasCurve(own)) {
        sameCurve.Insert(occurrence);
        auto* model = dynamic_cast<KyrVqEdge*>(occurrence->GetClass());
        if (!model) InternalError();
        KyrPointOnEdgeCurve* ps = nullptr;
        KyrPointOnEdgeCurve* pe = nullptr;
        EndPointsOf(model, ps, pe);
        const KyrCrvParam cs = ParamOn(ps, own);
        const KyrCrvParam ce = ParamOn(pe, own);
        const double slack = std::fabs(ce.GetParam() - cs.GetParam()) * 0.5;
        auto within = [&](const KyrCrvParam& low, KyrPointOnEdgeCurve* lowPoint,
                          const KyrCrvParam& c, KyrPointOnEdgeCurve* point, const KyrCrvParam& high,
                          KyrPointOnEdgeCurve* highPoint) {
          return LessOrEqual(resolution, low, lowPoint, c, point, slack) &&
                 LessOrEqual(resolution, c, point, high, highPoint, slack);
        };
        bool holdsStart = false;
        bool holdsEnd = false;
        // An edge may run against its p-curve. The bounds are swapped in that case, so that
        // `within` receives the lower one first; otherwise no point would be found inside a
        // reversed edge.
        if (LessOrEqual(resolution, cs, ps, ce, pe, -1.0)) {
          holdsStart = within(cs, ps, c1, linkStart, ce, pe);
          holdsEnd = within(cs, ps, c2, linkEnd, ce, pe);
        } else {
          holdsStart = within(ce, pe, c1, linkStart, cs, ps);
          holdsEnd = within(ce, pe, c2, linkEnd, cs, ps);
        }
        // The two ends may fall on different occurrences. With border edges covering 0 to 4 and 4
        // to 10, a link from 1 to 7 sets `first` to the one and `last` to the other, and both
        // enter the chain.
        if (holdsStart) first = occurrence;
        if (holdsEnd) last = occurrence;
        if (holdsStart || holdsEnd) chain.Insert(occurrence);
      }
      occurrence = loop->GetNextEdgeInDomain(occurrence);
      if (occurrence == start) break;
    }
    // A loop that holds neither end is passed over. If only one end is held, the link lies partly
    // on the border and partly off it, and the break is refused. The search stops at the first
    // loop that holds both ends.
    if (!first && !last) continue;
    if (!first || !last) return simplified();
    anyLoop = true;
    if (first != last) {
      // The occurrences between the two, all on the link's curve, one way round or the other.
      auto walk = [&](KyrSubdBoundingEdge* from, KyrSubdBoundingEdge* to) {
        // Occurrences are gathered apart and put into the chain only when the target is reached,
        // so a failed walk in one direction leaves nothing behind before the other is tried.
        std::vector<KyrSubdBoundingEdge*> met;
        for (KyrSubdBoundingEdge* at = from; at;) {
          // An occurrence on another curve breaks the path: the link would then span a piece of
          // border that is not on its own curve.
          if (!sameCurve.Locate(at)) return false;
          met.push_back(at);
          if (at == to) {
            for (KyrSubdBoundingEdge* occurrence : met) chain.Insert(occurrence);
            return true;
          }
          at = loop->GetNextEdgeInDomain(at);
          if (at == from) return false;
        }
        return false;
      };
      if (!walk(first, last) && !walk(last, first)) return simplified();
    }
    break;
  }
  // No border of the operand face holds the link, so it is a frank intersection inside that face
  // and needs no comparison of adjacencies.
  if (!anyLoop) return AdjTransBodyFrankToRegenerate;

  // c. The input adjacency across the chain must be the same at both ends of the link.
  if (!operandOldRun_ || !operandOldDeleted_) InternalError();
  KyrVqShell* shell = bounding->SelectOperandShell();
  if (!shell) return -1;
  // Sorts the operand faces across the chain into two sets: the images of those that survive and
  // the cells that were deleted. A border occurrence without a live adjacent edge, and a cell
  // unknown to both tables, add nothing.
  KyrOrxHashTable images(6);
  KyrListPtrKyrCell deleted;
  for (int i = 0; i < chain.Size(); ++i) {
    auto* occurrence = static_cast<KyrSubdBoundingEdge*>(chain.Get(i));
    KyrSubdEdge* adjacent = occurrence->GetAdjacentEdge(shell, 1);
    if (!KyrSubdOccurence::IsLive(adjacent)) continue;
    KyrSubdBoundingFace* adjacentFace = adjacent->RetrieveFace();
    if (!KyrSubdOccurence::IsLive(adjacentFace)) InternalError();
    auto* cell = static_cast<KyrCell*>(KyrSubdBooleanOperators::GetAttachedSubdData(adjacentFace));
    if (!cell) InternalError();
    if (operandOldDeleted_->Locate(cell)) {
      deleted.Append(cell);
    } else if (auto* list = static_cast<KyrListPtrKyrCell*>(operandOldRun_->LocateAssoc(cell))) {
      for (KyrCell* image : *list) images.Insert(image);
    }
  }
  if (images.Size() > 0) {
    KyrVqVertex* startVertex = nullptr;
    KyrVqVertex* endVertex = nullptr;
    // The vertices need no null check here, since EndPointsOf has already rejected a link that
    // lacks one.
    link->GetVerticesImpl(&startVertex, &endVertex);
    auto hit = [&](KyrVqVertex* vertex) {
      KyrListPtrKyrVqCell around;
      navigatorInOldResult_->CollectFaces(vertex, around);
      for (KyrVqCell* other : around)
        if (images.Locate(InterfaceOf(other))) return true;
      return false;
    };
    // Each end must touch some image, but not necessarily the same one: a neighbour split in two,
    // with one piece at each end of the link, is accepted.
    if (hit(startVertex) && hit(endVertex)) return AdjTransBodyNotToRegenerate;
  }
  // The deleted faces across the chain must cover the link with their edges.
  KyrOrxHashTable deletedEdges(6);
  // A deleted cell that is itself an edge counts directly, while a deleted face contributes its
  // bounding edges. The table removes the double entry of an edge shared by two deleted faces.
  for (KyrCell* cell : deleted) {
    if (KyrVqEdge* own = KyrOrxTopologyImpl::GetImplementVqEdge(cell)) {
      deletedEdges.Insert(own);
      continue;
    }
    if (KyrVqFace* deletedFace = KyrOrxTopologyImpl::GetImplementVqFace(cell)) {
      KyrListPtrKyrCell bounding;
      deletedFace->GetBoundingCells(bounding, 1);
      for (KyrCell* edgeCell : bounding)
        if (KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edgeCell))
          deletedEdges.Insert(vqEdge);
    }
  }
  // The range functions take a low and a high bound, so the ends are sorted and each point follows
  // its parameter. For c1 = 7 and c2 = 3, low is 3 with linkEnd and high is 7 with linkStart.
  const bool ordered = c1 < c2;
  const KyrCrvParam& low = ordered ? c1 : c2;
  const KyrCrvParam& high = ordered ? c2 : c1;
  KyrPointOnEdgeCurve* lowPoint = ordered ? linkStart : linkEnd;
  KyrPointOnEdgeCurve* highPoint = ordered ? linkEnd : linkStart;
  KyrSubdArrayVqEdgeP covering;
  KyrVqVertex* lowestVertex = nullptr;
  KyrVqVertex* highestVertex = nullptr;
  KyrCrvParam lowest;
  KyrCrvParam highest;
  KyrPointOnEdgeCurve* lowestPoint = nullptr;
  KyrPointOnEdgeCurve* highestPoint = nullptr;
  KyrSubdBooleanOperators::CollectEdgesInParameterRange(
      resolution, deletedEdges, pcurve, low, high, lowPoint, highPoint, covering, nullptr,
      lowestVertex, lowest, lowestPoint, highestVertex, highest, highestPoint);
  if (KyrSubdBooleanOperators::EdgesCoverParameterRange(resolution, pcurve, low, high, lowPoint,
                                                        highPoint, covering))
    return AdjTransBodyNotToRegenerate;
  if (traces)
    out << " >> Break refused : Substitution sur le bord risque d etre impossible "
        << "car adjacence d input non symetrique "
        << "\n";
  return -1;
}

// Runs the tests in order and refuses at the first that fails; `type` is written only when the
// break is accepted. The order matters: later tests dereference pointers that earlier ones have
// established, and the costly border analysis comes last.
bool KyrSubdContextForFastRunExt::IsCandidateToBreakPropagation(KyrVqCell* link, KyrVqCell* face,
                                                                KyrListPtrKyrCell* previous,
                                                                int body, KyrVqCell* adjacent,
                                                                KyrListPtrKyrCell* adjacentPrevious,
                                                                int adjacentBody, int& type) {
  const bool traces = KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  // The message is passed as a callable and runs only with traces on, so tags and strings are not
  // built otherwise. It returns false so that a test can refuse in one statement.
  auto refuse = [&](auto&& message) {
    if (traces) message();
    return false;
  };
  auto bodyName = [](int b, bool trailingSpace) {
    const char* name = b == 1   ? " from first body"
                       : b == 2 ? " from second body"
                                : " from both bodies";
    return std::string(name) + (trailingSpace ? " " : "");
  };
  // 1. The two results come from the same input.
  if (body == adjacentBody && body != 3)
    return refuse([&] {
      out << " >> Break refused : adjacent results not coming from different input"
          << "\n"
          << " >>                 first " << TopoDebugTools::SafeGetPersistentTag(face)
          << bodyName(body, true).c_str() << "and second "
          << TopoDebugTools::SafeGetPersistentTag(adjacent) << bodyName(adjacentBody, false).c_str()
          << "\n";
    });
  // 2. Only edges and vertices break the propagation.
  auto* edge = dynamic_cast<KyrVqEdge*>(link);
  auto* vertex = dynamic_cast<KyrVqVertex*>(link);
  if (!edge && !vertex)
    return refuse([&] {
      out << " >> Break refused : adjacent " << TopoDebugTools::SafeGetPersistentTag(link)
          << " has a type forbidden (edge and vertex only)"
          << "\n";
    });
  // 3. The operands of the adjacent result are all gone.
  bool allGone = true;
  if (adjacentPrevious)
    for (KyrCell* cell : *adjacentPrevious) {
      int index = 0;
      if (!cell || !IsDisappearedForFastRun(static_cast<KyrTopology*>(cell), &index) ||
          index != adjacentBody) {
        allGone = false;
        break;
      }
    }
  if (allGone)
    return refuse([&] {
      out << " >> Break refused : the link is considered as disappeared "
          << TopoDebugTools::SafeGetPersistentTag(face)
          << " since all the operands of adajcent result are disappeared "
          << "\n";
    });
  // 4. An absorption made the result.
  if (!operandOldRun_) InternalError();
  KyrCell* result = face ? dynamic_cast<KyrCell*>(face->GetInterface()) : nullptr;
  // Only the second operand is examined: if the result face is among its images, the result
  // replaces more than the first operand and the break is refused. An operand without images
  // counts as not absorbed.
  if (previous && previous->Size() >= 2) {
    auto* images = static_cast<KyrListPtrKyrCell*>(operandOldRun_->LocateAssoc((*previous)[2]));
    bool absorbed = false;
    if (images)
      for (KyrCell* image : *images) absorbed = absorbed || image == result;
    if (absorbed)
      return refuse([&] {
        out << " >> Break refused : absorption order on face "
            << TopoDebugTools::SafeGetPersistentTag(face)
            << " whose we want to recover adjacent-intersection"
            << "\n";
      });
  }
  // 5. The operand face that would carry the regeneration is gone.
  KyrCell* operand = previous && previous->Size() > 0 ? (*previous)[1] : nullptr;
  // Lists are indexed from 1, so this is the first operand, the one whose borders step 9 analyses.
  // An empty or null `previous` is an internal error here, though the previous test tolerated it.
  if (!operand) InternalError();
  int index = 0;
  if (IsDisappearedForFastRun(static_cast<KyrTopology*>(operand), &index) && index == body)
    return refuse([&] {
      out << " >> Break refused : face " << TopoDebugTools::SafeGetPersistentTag(operand->GetImpl())
          << ", we want to put regeneration on, is disappeared"
          << "\n";
    });
  // 6. Faces only.
  KyrVqFace* operandFace = KyrOrxTopologyImpl::GetImplementVqFace(operand);
  auto* resultFace = dynamic_cast<KyrVqFace*>(face);
  // Must come before the surface test, which dereferences both faces.
  if (!operandFace || !resultFace || !dynamic_cast<KyrVqFace*>(adjacent))
    return refuse([&] {
      out << " >> Break refused : not faces order "
          << "\n";
    });
  // 7. The same surface under both.
  if (operandFace->GetSurface() != resultFace->GetSurface())
    return refuse([&] {
      out << " >> Break refused : not the same surface under the FP "
          << TopoDebugTools::SafeGetPersistentTag(operandFace)
          << " with regeneration and under the associated FPR "
          << TopoDebugTools::SafeGetPersistentTag(face) << "\n";
    });
  // 8. An edge between two faces of the old result at most.
  if (!navigatorInOldResult_) InternalError();
  if (edge) {
    KyrListPtrKyrVqCell faces;
    navigatorInOldResult_->CollectFaces(edge, faces);
    const int count = faces.Size();
    // One or two faces are accepted; with three, the edge has no single face on its other side.
    if (count > 2)
      return refuse([&] {
        out << " >> Break refused : too many faces (" << count << ") bordered by this edge "
            << TopoDebugTools::SafeGetPersistentTag(edge) << " in the Old Result "
            << "\n";
      });
  }
  // 9. A vertex breaks the propagation without regeneration.
  if (vertex) {
    type = AdjTransBodyNotToRegenerate;
  } else {
    const int decided = BorderAnalysisOfBreak(edge, resultFace, operand, traces);
    // The refusal has already been traced, if at all, by the analysis; leaving here keeps the
    // caller's `type` unchanged.
    if (decided < 0) return false;
    type = decided;
  }
  if (traces)
    out << " >>>> IsCandidateToBreakPropagation : TRUE Regenerate Cutting"
        << "\n"
        << (vertex ? " >>>>                                 Vertex "
                   : " >>>>                                 Edge ")
        << TopoDebugTools::SafeGetPersistentTag(link) << "\n";
  return true;
}

// BorderRange is local to this file, so its objects have to be freed here through the cast. The
// pointer is reset, which makes a second call harmless. IsCompatibleForBorderSubstitution rebuilds
// ranges only when borderCurves is null, so that table must be dropped too before a new build.
void DeleteBorderRanges(KyrOrxHashTableWithAssoc*& ranges) {
  if (!ranges) return;
  for (int i = 0; i < ranges->Size(); ++i) delete static_cast<BorderRange*>(ranges->GetAssoc(i));
  delete ranges;
  ranges = nullptr;
}

// True when both ends of the edge lie in the span that the input faces' border edges cover on the
// same p-curve. The first call for an edge fills borderCurves and ranges from `previous`; later
// calls reuse them, so the pair must be kept for one list of operands. notOnBorderCurve may be
// null and is written only when an edge is accepted.
bool KyrSubdContextForFastRunExt::IsCompatibleForBorderSubstitution(
    KyrVqCell* link, KyrListPtrKyrCell* previous, KyrVqCell* face, KyrOrxHashTable*& borderCurves,
    KyrOrxHashTableWithAssoc*& ranges, bool* notOnBorderCurve) {
  auto* result = face ? dynamic_cast<KyrFace*>(face->GetInterface()) : nullptr;
  if (!result) return false;
  // A vertex is accepted before the tables are built, so they may still be null after a successful
  // call.
  if (dynamic_cast<KyrVqVertex*>(link)) return true;
  auto* edge = dynamic_cast<KyrVqEdge*>(link);
  if (!edge) InternalError();
  const bool traces = KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces();
  // borderCurves alone tells whether the tables exist. They are created together, even for an
  // empty list of operands, in which case every edge is then found incompatible.
  if (!borderCurves) {
    if (ranges) InternalError();
    const int count = previous ? previous->Size() : 0;
    borderCurves = new KyrOrxHashTable(count * 6);
    ranges = new KyrOrxHashTableWithAssoc(count * 6);
    const double resolution = ResolutionOf(face);
    for (int i = 1; i <= count; ++i) {
      KyrCell* cell = (*previous)[i];
      if (!cell) InternalError();
      auto* operandFace = dynamic_cast<KyrFace*>(cell);
      KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(cell);
      KyrSubdFaceSurface* subdFace = vqFace ? vqFace->GetSubdFace() : nullptr;
      // Operands that are not faces, or whose subdivided face is no longer live, bring no border
      // and are skipped without error.
      if (!operandFace || !KyrSubdOccurence::IsLive(subdFace)) continue;
      KyrVqLocatedDomains* domains = subdFace->GetDomains();
      for (int d = 0; domains && d < domains->Size(); ++d) {
        KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
        if (!loop) continue;
        KyrSubdBoundingEdge* start = loop->GetFirstEdge();
        for (KyrSubdBoundingEdge* occurrence = start; occurrence;) {
          auto* model = dynamic_cast<KyrVqEdge*>(occurrence->GetClass());
          if (!model) InternalError();
          // The two tables answer different questions: borderCurves is keyed by edge curve and
          // gives notOnBorderCurve, while ranges is keyed by p-curve and decides compatibility.
          if (KyrEdgeCurve* curve = model->GetCurve()) borderCurves->Insert(curve);
          KyrPCurve* pcurve = GetPCurveOnFace(model, operandFace, 1);
          if (!pcurve) InternalError();
          KyrPointOnEdgeCurve* first = nullptr;
          KyrPointOnEdgeCurve* last = nullptr;
          EndPointsOf(model, first, last);
          KyrCrvParam a = ParamOn(first, pcurve);
          KyrCrvParam b = ParamOn(last, pcurve);
          const double slack = std::fabs(b.GetParam() - a.GetParam()) * 0.5;
          // The border edge may run against the p-curve, so its ends are sorted before they are
          // merged into the range.
          const bool ordered = LessOrEqual(resolution, a, first, b, last, slack);
          KyrPointOnEdgeCurve* lowPoint = ordered ? first : last;
          KyrPointOnEdgeCurve* highPoint = ordered ? last : first;
          const KyrCrvParam low = ordered ? a : b;
          const KyrCrvParam high = ordered ? b : a;
          auto* range = static_cast<BorderRange*>(ranges->LocateAssoc(pcurve));
          if (!range) {
            ranges->Insert(pcurve,
                           new BorderRange{lowPoint, highPoint, low, high, slack, resolution});
          } else {
            // The stored range is widened to the lowest and highest ends met, so two edges from 0
            // to 2 and from 6 to 8 give one span from 0 to 8, the gap included. Each bound is
            // replaced together with its point.
            if (LessOrEqual(resolution, low, lowPoint, range->low, range->lowPoint, slack)) {
              range->low = low;
              range->lowPoint = lowPoint;
            }
            if (LessOrEqual(resolution, range->high, range->highPoint, high, highPoint, slack)) {
              range->high = high;
              range->highPoint = highPoint;
            }
          }
          occurrence = loop->GetNextEdgeInDomain(occurrence);
          if (occurrence == start) break;
        }
      }
    }
  }
  KyrPCurve* pcurve = GetPCurveOnFace(edge, result, 2);
  if (!pcurve) return false;
  auto* range = ranges ? static_cast<BorderRange*>(ranges->LocateAssoc(pcurve)) : nullptr;
  // The operand faces have no border edge on this p-curve, so there is no range to compare with.
  if (!range) {
    if (traces)
      KyrOrxOutput::GetOut() << " >> Edge " << TopoDebugTools::SafeGetPersistentTag(edge)
                             << " of Result Adjacence Mono-Body Not-Persistent with an PC support "
                                "which is not in any input faces borders "
                             << "\n";
    return false;
  }
  KyrPointOnEdgeCurve* first = nullptr;
  KyrPointOnEdgeCurve* last = nullptr;
  EndPointsOf(edge, first, last);
  const KyrCrvParam p1 = ParamOn(first, pcurve);
  const KyrCrvParam p2 = ParamOn(last, pcurve);
  const double r = range->resolution;
  const double s = range->halfLength;
  auto inside = [&](const KyrCrvParam& p, KyrPointOnEdgeCurve* point) {
    return LessOrEqual(r, range->low, range->lowPoint, p, point, s) &&
           LessOrEqual(r, p, point, range->high, range->highPoint, s);
  };
  // Both ends must be inside; an edge that starts in the span and leaves it is refused.
  if (inside(p1, first) && inside(p2, last)) {
    if (notOnBorderCurve) {
      // An edge without an edge curve counts as not being on a border curve.
      KyrEdgeCurve* curve = edge->GetCurve();
      *notOnBorderCurve = !(curve && borderCurves->Locate(curve));
    }
    return true;
  }
  if (traces)
    KyrOrxOutput::GetOut() << " >> Edge " << TopoDebugTools::SafeGetPersistentTag(edge)
                           << " of Result Adjacence Mono-Body Not-Persistent with an PC support "
                              "which is outside input faces borders (in Param sense) "
                           << "\n";
  return false;
}

// The simpler test used below the symmetric level: it asks only whether the edge's curve carries
// some border edge of the operands, not whether the edge lies within that border. It fills
// borderCurves but no ranges, so a table built here gives IsCompatibleForBorderSubstitution no
// p-curve to find.
bool IsECSupportInInputFaceBorders(KyrVqCell* link, KyrListPtrKyrCell* previous,
                                   KyrOrxHashTable*& borderCurves) {
  if (dynamic_cast<KyrVqVertex*>(link)) return true;
  auto* edge = dynamic_cast<KyrVqEdge*>(link);
  if (!edge) InternalError();
  if (!borderCurves) {
    const int count = previous ? previous->Size() : 0;
    borderCurves = new KyrOrxHashTable(count * 6);
    for (int i = 1; i <= count; ++i) {
      KyrCell* cell = (*previous)[i];
      if (!cell) InternalError();
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
      KyrSubdFaceSurface* subdFace = face ? face->GetSubdFace() : nullptr;
      // An operand may also be an edge instead of a face; its own curve then counts as a border.
      if (KyrSubdOccurence::IsLive(subdFace)) {
        ForEachLoopEdge(subdFace, [&](KyrVqLoop*, KyrSubdBoundingEdge* occurrence) {
          KyrVqEdge* model = dynamic_cast<KyrVqEdge*>(occurrence->GetClass());
          if (!model) InternalError();
          if (KyrEdgeCurve* curve = model->GetCurve()) borderCurves->Insert(curve);
        });
      } else if (KyrVqEdge* own = KyrOrxTopologyImpl::GetImplementVqEdge(cell)) {
        if (KyrEdgeCurve* curve = own->GetCurve()) borderCurves->Insert(curve);
      }
    }
  }
  KyrEdgeCurve* curve = edge->GetCurve();
  // An edge without a curve cannot match and is reported as outside the borders.
  if (curve && borderCurves->Locate(curve)) return true;
  if (KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces())
    KyrOrxOutput::GetOut() << " >> Edge " << TopoDebugTools::SafeGetPersistentTag(edge)
                           << " of Result Adjacence Mono-Body Not-Persistent with an EC support "
                              "which is not in any input faces borders "
                           << "\n";
  return false;
}
