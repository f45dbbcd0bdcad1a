// The generic-naming entry of the common-edges query.

#include "KyrTopGN_CommonEdges.h"

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrReadOnce.h"
#include "KyrTopGenericCells.h"
#include "KyrTopJournalFlushedRun.h"
#include "KyrTopoDebug.h"
#include "KyrTrace.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDebugTraces.h"
#include "KyrVqDomain.h"
#include "KyrVqSwitch.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);

// The trace "NewCommonEdges", made once through the debug facility and switched on by its debug
// setting (debugging available); while it is on every query runs the newer kernel with version 2.
bool ForcedNewCommonEdges() {
  static KyrReadOnce<bool> once;
  return once.Get([] {
    static KyrTrace* trace =
        KyrVqDebugTraces::Make("NewCommonEdges", "Force New behavior of KyrBody::CommonEdges()",
                               KyrVqSwitch::DebugTextPresent("NewCommonEdges"));
    return trace && trace->IsActive();
  });
}

// The trace "ChkCommonEdges", made once like "NewCommonEdges" and switched on by its own debug
// setting; while it is on every answer has the matter side of its chains checked.
bool CheckedCommonEdges() {
  static KyrReadOnce<bool> once;
  return once.Get([] {
    static KyrTrace* trace =
        KyrVqDebugTraces::Make("ChkCommonEdges", "Check MatterSide of KyrBody::CommonEdges()",
                               KyrVqSwitch::DebugTextPresent("ChkCommonEdges"));
    return trace && trace->IsActive();
  });
}

// Whether the first edge of each chain is oriented as the matter of the first cell of `first`
// it borders asks: that cell must bound exactly one top object of the body, with a known
// orientation, and the edge's side on the cell, turned by that orientation and turned again
// unless `option` is 1, must be the edge's orientation in the answer.
bool ChainsFollowTheirMatterSide(KyrBody* body, const KyrListPtrKyrCell* first,
                                 const KyrListPtrKyrCell& edges,
                                 const KyrRawCollKyrLONG32& orientations,
                                 const KyrRawCollKyrLONG32& sizes, unsigned char option) {
  int index = 1;
  for (int chain = 1; chain <= sizes.Size(); ++chain) {
    if (index > edges.Size() || index > orientations.Size()) return false;
    KyrVqCell* edge = KyrOrxTopologyImpl::GetImplementVqCell(edges[index]);
    const long orientation = orientations[index];
    index += sizes[chain];
    if (!edge || !first) return false;
    KyrVqCell* bordered = nullptr;
    short side = 2;
    for (int i = 1; i <= first->Size() && !bordered; ++i) {
      side = 2;
      if (edge->IsOnBorder((*first)[i], &side))
        bordered = KyrOrxTopologyImpl::GetImplementVqCell((*first)[i]);
    }
    if (!bordered) return false;
    short turn = 2;
    if (bordered->GetBoundedTopObjects(body, nullptr, &turn, 1, nullptr, nullptr) != 1 ||
        turn == 2)
      return false;
    if (turn == -1) side = static_cast<short>(-side);
    if (option != 1) side = static_cast<short>(-side);
    if (side * orientation != 1) return false;
  }
  return true;
}

// The environment variable "KyrTopGN_CommonEdges_OldVersion", read once: the oldest callers
// expect the domains one level above the ones the chains report.
bool OldestDomains() {
  static KyrReadOnce<bool> once;
  return once.Get([] { return KyrGetEnv("KyrTopGN_CommonEdges_OldVersion") != nullptr; });
}

// Replaces each domain of `body` by the first domain above each cell it is linked up to (a loop
// by the shell of its face); domains of other bodies are dropped. False, with a null report,
// when an upward link is missing.
bool RaiseDomainsOneLevel(KyrVqBody* body, KyrListPtrKyrDomain& domains) {
  KyrListPtrKyrDomain raised;
  for (KyrDomain* domain : domains) {
    KyrVqDomain* impl = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
    if (!impl || !body || !impl->HasUpwardPathToBody(body)) continue;
    const int links = impl->GetNumberOfUpwardLinks(0);
    for (int i = 0; i < links; ++i) {
      KyrVqTopology* up = nullptr;
      KyrVqLinkType link{};
      impl->GetUpwardLink(i, up, link);
      if (!up) {
        KyrOrxnull();
        return false;
      }
      KyrVqCell* cell = up->CastToCell();
      if (!cell) continue;
      const int above = cell->GetNumberOfUpwardLinks(0);
      KyrVqDomain* first = nullptr;
      for (int j = 0; j < above && !first; ++j) {
        KyrVqTopology* next = nullptr;
        cell->GetUpwardLink(j, next, link);
        if (!next) {
          KyrOrxnull();
          return false;
        }
        first = next->CastToDomain();
      }
      if (first) raised.Append(static_cast<KyrDomain*>(first->GetInterface()));
    }
  }
  domains = raised;
  return true;
}

// The topology debug object, when it exists and is not temporarily inactive; null otherwise.
KyrTopoDebug* Hooks() {
  return KyrTopoDebug::IsActive() && !KyrTopoDebug::IsTemporaryInactive() ? KyrTopoDebug::_Debug
                                                                          : nullptr;
}

// The upper domain of `edge` for a body of another library: the first domain answered by the
// bounded-cells walk of the first cell of `first` whose boundary holds the edge and that has
// such a walk in the body; null when there is none.
KyrDomain* UpperDomainInOtherBody(KyrBody* body, const KyrListPtrKyrCell* first, KyrCell* edge) {
  if (!first || !edge) return nullptr;
  for (KyrCell* cell : *first) {
    if (!cell || !KyrTopGenericIsOnBoundary(cell, edge)) continue;
    std::vector<KyrTopBoundedEntry> entries;
    if (!KyrTopGenericBoundedEntries(cell, body, entries)) continue;
    for (const KyrTopBoundedEntry& entry : entries)
      if (entry.domain) return entry.domain;
    return nullptr;
  }
  return nullptr;
}

// A body of another library answers the common edges through its own query; except for the
// older version, each edge gets an upper domain, null when none is found, so that the domain
// list stays parallel to the edges.
void OtherBodyCommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                          const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges,
                          KyrRawCollKyrLONG32& orientations, KyrListPtrKyrDomain& domains,
                          KyrRawCollKyrLONG32& sizes, KyrOrxVersionCommonEdges version) {
  edges = body->CommonEdges(first, second, orientations, sizes);
  if (version == KyrOrxVersionCommonEdges_Old) return;
  for (KyrCell* edge : edges) domains.Append(UpperDomainInOtherBody(body, first, edge));
}

KyrListPtrKyrCell CopyOf(const KyrListPtrKyrCell* cells) {
  return cells ? *cells : KyrListPtrKyrCell();
}

KyrRawCollint CopyOf(const KyrRawCollKyrLONG32& values) {
  KyrRawCollint copy;
  for (int i = 1; i <= values.Size(); ++i) copy.Append(static_cast<int>(values[i]));
  return copy;
}
}  // namespace

long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                          const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges,
                          KyrRawCollKyrLONG32& orientations, KyrListPtrKyrDomain& domains,
                          KyrRawCollKyrLONG32& sizes, KyrOrxVersionCommonEdges version,
                          unsigned char option, KyrListPtrKyrConnectedCellsIterator* borders) {
  // The hooks observe the query: its inputs before the work, and its answer after it.
  if (KyrTopoDebug* hooks = Hooks()) {
    KyrListPtrKyrCell cells = CopyOf(first), others = CopyOf(second);
    hooks->DebugCommonEdgesBefore(body, cells, others);
  }
  long answer = 0;
  const bool ran = KyrTopJournalFlushedRun([&] {
    if (!body) {
      KyrOrxnull();
      answer = kFailure;
      return;
    }
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
    if (!vq && !KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(
                   body, KyrOrxTopologyImpl::kTopologyCode)) {
      KyrOrxnull();
      answer = kFailure;
      return;
    }
    if (!vq) {
      OtherBodyCommonEdges(body, first, second, edges, orientations, domains, sizes, version);
    } else if (ForcedNewCommonEdges()) {
      vq->NewCommonEdges(first, second, edges, orientations, domains, sizes,
                         KyrOrxVersionCommonEdges_New, option, borders);
    } else if (version == KyrOrxVersionCommonEdges_Old) {
      if (option) {
        KyrOrxnull();
        answer = kFailure;
        return;
      }
      vq->OldCommonEdges(first, second, edges, orientations, sizes);
    } else {
      vq->NewCommonEdges(first, second, edges, orientations, domains, sizes, version, option,
                         borders);
    }
    if (CheckedCommonEdges() &&
        !ChainsFollowTheirMatterSide(body, first, edges, orientations, sizes, option)) {
      KyrOrxnull();
      answer = kFailure;
    }
    if (OldestDomains() && !RaiseDomainsOneLevel(vq, domains)) answer = kFailure;
    if (KyrTopoDebug* hooks = Hooks()) {
      KyrListPtrKyrCell cells = CopyOf(first), others = CopyOf(second);
      KyrRawCollint turns = CopyOf(orientations), counts = CopyOf(sizes);
      hooks->DebugCommonEdges(body, cells, others, edges, turns, counts);
    }
  });
  return ran ? answer : kFailure;
}

long KyrTopGN_CommonEdges(KyrBody* body, const KyrListPtrKyrCell* first,
                          const KyrListPtrKyrCell* second, KyrListPtrKyrCell& edges,
                          KyrRawCollKyrLONG32& orientations, KyrRawCollKyrLONG32& sizes,
                          KyrOrxVersionCommonEdges version, unsigned char option,
                          KyrListPtrKyrConnectedCellsIterator* borders) {
  KyrListPtrKyrDomain domains;
  return KyrTopGN_CommonEdges(body, first, second, edges, orientations, domains, sizes, version,
                              option, borders);
}
