// The adjacencies of a false-persistent old result face: the type of each (whether false
// persistence may cross it, whether the intersection edge behind it can be rebuilt), the groups
// of consecutive adjacencies decided together, and the tests that decide whether a link of two
// operands can stop the propagation or lies on the borders of the input faces.

#include "BooleanFastRunAdjType.h"
#include "KyrCell.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrEdgeCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "TopoDebugTools.h"

namespace {

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

KyrCell* InterfaceOf(KyrVqCell* cell) {
  return cell ? dynamic_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

bool IsTransBody(int first, int second) {
  return (first == 1 && second == 2) || (first == 2 && second == 1) || first == 3 || second == 3;
}

int Normalised(int type) {
  if (type == AdjNotPersitentToRecompute || type == AdjNotPersitentToWatch)
    return AdjMonoBodyNotPersitent;
  if (type == AdjTransBodyNotToRegenerate || type == AdjTransBodyFrankToRegenerate)
    return AdjTransBodyToRecompute;
  return type;
}

bool IsTransType(int type) {
  return type == AdjTransBodyNotToRegenerate || type == AdjTransBodyFrankToRegenerate ||
         type == AdjTransBodyToRecompute;
}

// The ends of a link: an edge's start and end vertices, a vertex twice.
void EndsOf(KyrVqCell* link, KyrVqVertex*& start, KyrVqVertex*& end) {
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
  followedByTrans = count > 0 && count < types.Size() && IsTransType(types[count + 1]);
  return count;
}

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
  const int a = Normalised(firstType);
  const int b = Normalised(secondType);
  auto* firstEdge = dynamic_cast<KyrVqEdge*>(first);
  auto* secondEdge = dynamic_cast<KyrVqEdge*>(second);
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
  if (a == b) {
    if (a != AdjMonoBodyNotPersitent) return true;
    return !(context &&
             context->IsPersistentForFastRun(static_cast<KyrVqTopology*>(common), 1, nullptr));
  }
  return (a == AdjTransBodyToRecompute && b == AdjMonoBodyNotPersitent) ||
         (a == AdjMonoBodyNotPersitent && b == AdjTransBodyToRecompute);
}

// Types.

void KyrSubdContextForFastRunExt::DefineAdjacencyTypeForPropagation(
    KyrVqCell* face, KyrListPtrKyrCell* previous, unsigned char body, unsigned char allDisappeared,
    KyrOrxHashTable*& borderCurves, KyrOrxHashTableWithAssoc*& ranges,
    KyrListPtrKyrVqCell* adjacentFaces, KyrListPtrKyrVqCell* links, KyrRawCollint& types) {
  if (!falsePersistentOldResult_ || !resultOldRun_ || !adjacentFaces || !links) InternalError();
  const short level = GetLevelToExecute();
  const bool symmetric = level >= KyrOrxVersionLevel_BooleanFastRun_PropagSymetry;
  const bool forget = !symmetric && allDisappeared;
  for (int j = 1; j <= adjacentFaces->Size(); ++j) {
    KyrVqCell* adjacent = (*adjacentFaces)[j];
    KyrVqCell* link = j <= links->Size() ? (*links)[j] : nullptr;
    if (!adjacent || !link) InternalError();
    KyrCell* adjacentCell = InterfaceOf(adjacent);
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
        type = AdjTransBodyToRecompute;
      } else {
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
      bool notOnBorderCurve = false;
      if (IsCompatibleForBorderSubstitution(link, previous, face, borderCurves, ranges,
                                            &notOnBorderCurve))
        type = notOnBorderCurve ? AdjNotPersitentToWatch : AdjMonoBodyNotPersitent;
      else
        type = AdjNotPersitentToRecompute;
    } else if (IsECSupportInInputFaceBorders(link, previous, borderCurves)) {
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
  if (!adjacentFaces || !links || !groupFaces || !groupLinks || !groupTypes) InternalError();
  const bool symmetric = GetLevelToExecute() >= KyrOrxVersionLevel_BooleanFastRun_PropagSymetry;
  const int n = types.Size();
  if (adjacentFaces->Size() < n || links->Size() < n) InternalError();
  const int first = groupFaces->Size() + 1;
  int i = 1;
  int carry = 0;
  bool cut = true;
  while (cut && i <= n) {
    cut = false;
    Group group{new KyrListPtrKyrVqCell(), new KyrListPtrKyrVqCell(), new KyrRawCollint()};
    if (carry > 0) {
      if (i - carry < 1) InternalError();
      for (int j = i - carry; j < i; ++j) group.Append((*adjacentFaces)[j], (*links)[j], types[j]);
      carry = 0;
    }
    group.Append((*adjacentFaces)[i], (*links)[i], types[i]);
    int current = i;
    for (++i; i <= n; ++i) {
      if (types[i] < 0 || types[i] > 9) InternalError();
      if (!AreAdjacenciesChained(this, (*links)[i], (*links)[current], types[i], types[current])) {
        cut = true;
        break;
      }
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
    groupFaces->Append(group.faces);
    groupLinks->Append(group.links);
    groupTypes->Append(group.types);
  }

  // The run goes round the face: its last adjacencies may chain with its first.
  const int last = groupFaces->Size();
  if (n < 2 || last <= first) return;
  if (!AreAdjacenciesChained(this, (*links)[1], (*links)[n], types[1], types[n])) return;
  Group head = GroupAt(groupFaces, groupLinks, groupTypes, first);
  Group tail = GroupAt(groupFaces, groupLinks, groupTypes, last);
  if (symmetric) {
    bool precededByTrans = false;
    const int ones = TrailingOnes(*tail.types, precededByTrans);
    if (IsTransType(types[1]) && ones > 0 && precededByTrans) {
      for (int j = tail.types->Size(); j > tail.types->Size() - ones; --j)
        head.Append((*tail.faces)[j], (*tail.links)[j], (*tail.types)[j]);
      return;
    }
    bool followedByTrans = false;
    const int leading = LeadingOnes(*head.types, followedByTrans);
    if (IsTransType(types[n]) && leading > 0 && followedByTrans) {
      for (int j = leading; j >= 1; --j)
        tail.Append((*head.faces)[j], (*head.links)[j], (*head.types)[j]);
      return;
    }
  }
  for (int j = 1; j <= tail.types->Size(); ++j)
    if (head.links->Locate((*tail.links)[j]) == 0)
      head.Append((*tail.faces)[j], (*tail.links)[j], (*tail.types)[j]);
  delete tail.faces;
  delete tail.links;
  delete tail.types;
  groupFaces->RemovePosition(last);
  groupLinks->RemovePosition(last);
  groupTypes->RemovePosition(last);
}

void KyrSubdContextForFastRunExt::VerifyRegenerationExtremities(KyrVqCell*, KyrListPtrKyrCell*,
                                                                KyrListPtrKyrListPtrKyrVqCell*,
                                                                KyrRawCollPV*, KyrOrxHashTable*&,
                                                                KyrOrxHashTableWithAssoc*&) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::VerifyRegenerationExtremities");
}

// Border tests.

bool KyrSubdContextForFastRunExt::IsCandidateToBreakPropagation(KyrVqCell*, KyrVqCell*,
                                                                KyrListPtrKyrCell*, int, KyrVqCell*,
                                                                KyrListPtrKyrCell*, int, int&) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::IsCandidateToBreakPropagation");
}

bool KyrSubdContextForFastRunExt::IsCompatibleForBorderSubstitution(KyrVqCell*, KyrListPtrKyrCell*,
                                                                    KyrVqCell*, KyrOrxHashTable*&,
                                                                    KyrOrxHashTableWithAssoc*&,
                                                                    bool*) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::IsCompatibleForBorderSubstitution");
}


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
      if (KyrSubdOccurence::IsLive(subdFace)) {
        KyrVqLocatedDomains* domains = subdFace->GetDomains();
        for (int d = 0; domains && d < domains->Size(); ++d) {
          KyrVqDomain* domain = (*domains)[d];
          KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
          if (!loop) continue;
          KyrSubdBoundingEdge* start = loop->GetFirstEdge();
          for (KyrSubdBoundingEdge* occurrence = start; occurrence;) {
            KyrVqEdge* model = dynamic_cast<KyrVqEdge*>(occurrence->GetClass());
            if (!model) InternalError();
            if (KyrEdgeCurve* curve = model->GetCurve()) borderCurves->Insert(curve);
            occurrence = loop->GetNextEdgeInDomain(occurrence);
            if (occurrence == start) break;
          }
        }
      } else if (KyrVqEdge* own = KyrOrxTopologyImpl::GetImplementVqEdge(cell)) {
        if (KyrEdgeCurve* curve = own->GetCurve()) borderCurves->Insert(curve);
      }
    }
  }
  KyrEdgeCurve* curve = edge->GetCurve();
  if (curve && borderCurves->Locate(curve)) return true;
  if (KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces())
    KyrOrxOutput::GetOut() << " >> Edge " << TopoDebugTools::SafeGetPersistentTag(edge)
                           << " of Result Adjacence Mono-Body Not-Persistent with an EC support "
                              "which is not in any input faces borders "
                           << "\n";
  return false;
}
