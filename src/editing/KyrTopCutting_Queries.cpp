// The queries of the cuttings between bodies: by which geometry a cell cuts or lies on another,
// which cells it cuts or lies on, and how much of a body or domain cuts or lies on another.

#include <sstream>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrOrxOutput.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdVertex.h"
#include "KyrTopCutting.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqSubdTools.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace {

// Model error raised where the dimension of a support or container fits none of the cases handled
// here.
constexpr uint32_t kNotOnBorder = 0x20010;

KyrVqCell* CellOf(KyrCell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}

// The model body of `body` with its upward links computed for itself; null when it does not
// resolve.
KyrVqBody* BodyWithUpwardLinks(KyrBody* body, const char* caller) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  // The links are computed only when the body's upward links do not already name the body itself.
  // Callers go on to compare a leader's GetUpwardLinksBody with this body, so this has to run
  // before that comparison.
  if (vq && vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, caller, 0);
  return vq;
}

// The share of `counted` cells among `total`.
KyrTopLyingOnDiagnostic Share(int counted, int total) {
  // The zero tests come first, so an operand without cells gives none although 0 equals 0. With 5
  // cells, 0 counted is none, 3 is partial and 5 is total.
  if (total == 0 || counted == 0) return KyrTopLyingOnNone;
  return counted == total ? KyrTopLyingOnTotal : KyrTopLyingOnPartial;
}

// The point on edge curve on which the occurrences `found` of a vertex lie on an edge. They must
// share one; two mixed occurrences on different points answer the first one's.
KyrGeometry* CommonPoint(KyrSubdArrayOccurenceP& found) {
  const int count = found.GetCount();
  // The trace is written before the loop below rejects occurrences that are not vertices, so the
  // cast may give null here and a null point is then printed.
  if (count >= 2) {
    std::ostringstream text;
    text << "KyrVqVertex::GetLyingGeometryOn = " << count;
    for (int i = 0; i < count; ++i) {
      KyrSubdVertex* vertex = dynamic_cast<KyrSubdVertex*>(found[i]);
      text << static_cast<const void*>(found[i]) << " "
           << static_cast<const void*>(vertex ? vertex->GetPOEC() : nullptr) << " , ";
    }
    text << "\n";
    KyrOrxOutput::GetOut() << text.str();
  }
  // Holds the first occurrence's point, which may itself be null; a later point is compared by
  // address, so null against a real point also counts as different.
  KyrPointOnEdgeCurve* common = nullptr;
  bool differ = false;
  for (int i = 0; i < count; ++i) {
    KyrSubdVertex* vertex = dynamic_cast<KyrSubdVertex*>(found[i]);
    if (!vertex) KyrSubdBlockThrowInternalError();
    KyrPointOnEdgeCurve* point = vertex->GetPOEC();
    if (i == 0)
      common = point;
    else if (point != common)
      differ = true;
  }
  if (differ) {
    auto mixed = [&](int i) {
      KyrSubdIntersectionVertex* vertex = found[i]->CastToIntersectionVertex();
      return vertex && vertex->GetMixed() == KyrSubdBooleanTrue;
    };
    // Different points are tolerated for exactly two occurrences, both mixed. Three occurrences on
    // points P, P and Q raise the internal error even if all three are mixed.
    if (count != 2 || !mixed(0) || !mixed(1)) KyrSubdBlockThrowInternalError();
  }
  return common;
}

// Whether a container of an occurrence of a cell of the first body makes that cell cut `on`:
// its model cell and leader exist, the leader belongs to `on`, and the container is one of its
// model cell's own occurrences (a face keeps none and always counts).
bool ContainerCutsBody(KyrSubdOccurence* container, KyrVqBody* on) {
  if (!container) return false;
  KyrVqCell* cell = container->GetClass();
  KyrVqTopology* leader = container->GetVqTopologyLeader();
  // This test relies on the upward links of the second body having been computed, which the body
  // query does before it walks any cell.
  if (!cell || !leader || leader->GetUpwardLinksBody() != on) return false;
  if (KyrVqEdge* edge = cell->CastToEdge()) {
    KyrSubdEdge* asEdge = container->CastToEdge();
    return asEdge && edge->GetSubdEdges().Find(asEdge) >= 0;
  }
  if (KyrVqVertex* vertex = cell->CastToVertex()) {
    auto* asVertex = dynamic_cast<KyrSubdVertex*>(container);
    return asVertex && vertex->GetSubdVertices().Find(asVertex) >= 0;
  }
  // Neither an edge nor a vertex, so the container's model cell must have dimension 2; another
  // dimension is an error, not a plain no.
  if (cell->GetDimension() != 2) KyrVqThrowModelError(kNotOnBorder);
  return true;
}

// Whether one of `occurrences`, in order, cuts `on`; temporary engine objects are set aside in
// `held` instead.
template <class Occurrences>
bool SomeOccurrenceCuts(Occurrences& occurrences, KyrVqBody* on, KyrSubdIsolateGarbage& held) {
  // The scan stops at the first occurrence that cuts, so temporary objects after it are not
  // gathered in the holder.
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) continue;
    if (KyrSubdOccurenceTestCellFlag(occurrence) == 1) {
      held.GetOccurences().Add(occurrence);
      continue;
    }
    if (ContainerCutsBody(occurrence->HasContainer(), on)) return true;
  }
  return false;
}

// Whether a cell of the first body counts as cutting `on` (only vertices and edges can).
bool CellCutsBody(KyrVqCell* cell, KyrVqBody* on) {
  // The holder lives for one cell. It is filled during the scan and emptied on the normal path as
  // well as before an error goes on.
  KyrSubdIsolateGarbage held;
  bool cuts = false;
  try {
    // A cell that is neither vertex nor edge leaves the answer false, yet the body query still
    // adds it to its total. A first body with such a cell therefore reaches partial at most.
    if (KyrVqVertex* vertex = cell->CastToVertex())
      cuts = SomeOccurrenceCuts(vertex->GetSubdVertices(), on, held);
    else if (KyrVqEdge* edge = cell->CastToEdge())
      cuts = SomeOccurrenceCuts(edge->GetSubdEdges(), on, held);
  } catch (...) {
    held.ReleaseAll();
    throw;
  }
  held.ReleaseAll();
  return cuts;
}

}  // namespace

// A vertex is answered by its point on edge curve on a supporting edge, an edge by its p-curve on
// a supporting face; other cells give null without a report.
KyrGeometry* KyrTopCutting::GetCuttingOrLyingGeometryOn(KyrCell* cell, KyrCell* support) {
  KyrVqCell* vq = CellOf(cell);
  if (!vq || !support) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqCell* on = CellOf(support);
  if (KyrVqVertex* vertex = vq->CastToVertex()) {
    // A support that is given but does not resolve passes the null check above and ends here as a
    // model error, like one of the wrong dimension.
    if (!on || on->GetDimension() != 1) KyrVqThrowModelError(kNotOnBorder);
    KyrSubdArrayOccurenceP found;
    KyrSubdCuttingCollectVertexInCell(on, vertex, found);
    // An empty result for a vertex is reported as null, while an edge without a cutting edge below
    // returns null silently.
    if (found.GetCount() == 0) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    return CommonPoint(found);
  }
  if (vq->CastToEdge()) {
    if (!on || on->GetDimension() != 2) KyrVqThrowModelError(kNotOnBorder);
    KyrSubdIntersectionEdge* cutting = KyrSubdCuttingFindCuttingEdge(
        dynamic_cast<KyrFace*>(support), dynamic_cast<KyrEdge*>(cell));
    return cutting ? cutting->RetrievePCurve() : nullptr;
  }
  return nullptr;
}

// Works from the containers of the cell's occurrences: each is mapped to its model cell, filtered
// by the body of its leader and appended through the cell's interface.
void KyrTopCutting::GetCuttingOrLyingOn(KyrCell* cell, KyrListPtrKyrCell& cells, KyrBody* body) {
  KyrVqCell* vq = CellOf(cell);
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrVqBody* within = nullptr;
  // Without a body the filter stays null and containers of every body pass. A body that is given
  // but does not resolve is reported and leaves the list as it was.
  if (body && !(within = BodyWithUpwardLinks(body, "GetCuttingOrLyingOn"))) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!vq->CastToVertex() && !vq->CastToEdge()) return;
  KyrSubdArrayOccurenceP containers;
  vq->RetrieveContainers(&containers, 1);
  if (containers.GetCount() == 0) return;
  KyrSubdIsolateGarbage held;
  try {
    for (int i = 0; i < containers.GetCount(); ++i) {
      KyrSubdOccurence* container = containers[i];
      if (!container) KyrSubdBlockThrowInternalError();
      // Temporary containers contribute no cell; they are held until the loop has ended, by either
      // path.
      if (KyrSubdOccurenceTestCellFlag(container) == 1) {
        held.GetOccurences().Add(container);
        continue;
      }
      KyrVqCell* model = container->GetClass();
      KyrVqTopology* leader = container->GetVqTopologyLeader();
      // An incomplete container is reported and skipped, and the remaining ones are still read.
      if (!model || !leader) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (within && leader->GetUpwardLinksBody() != within) continue;
      cells.Append(dynamic_cast<KyrCell*>(model->GetInterface()));
    }
  } catch (...) {
    // On an error the cells appended so far stay in the list, without the removal of duplicates.
    held.ReleaseAll();
    throw;
  }
  held.ReleaseAll();
  // Two containers can share one model cell, which is then appended twice. The removal covers the
  // whole list, so duplicates the caller had in it before the call go too.
  cells.RemoveDuplicates();
}

unsigned char KyrTopCutting::IsCuttingOrLyingOn(KyrCell* cell, KyrCell* support) {
  KyrVqCell* vq = CellOf(cell);
  if (!vq || !support) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrVqCell* on = CellOf(support);
  if (KyrVqVertex* vertex = vq->CastToVertex()) {
    // For a vertex an unresolved support simply answers 0; for an edge it becomes dimension -1
    // below and ends in the model error.
    if (!on) return 0;
    KyrSubdArrayOccurenceP found;
    KyrSubdCuttingCollectVertexInCell(on, vertex, found);
    return found.GetCount() > 0 ? 1 : 0;
  }
  if (KyrVqEdge* edge = vq->CastToEdge()) {
    const short dimension = on ? on->GetDimension() : -1;
    if (dimension == 2) {
      KyrSubdArrayEdgeP found;
      KyrSubdCuttingCollectEdgeInFace(dynamic_cast<KyrFace*>(support), dynamic_cast<KyrEdge*>(cell),
                                      found);
      return found.GetCount() > 0 ? 1 : 0;
    }
    if (dimension == 1) {
      KyrSubdArrayEdgeP links;
      KyrSubdCuttingCollectEdgeOnEdge(on->CastToEdge(), edge, links, nullptr, nullptr);
      return links.GetCount() > 0 ? 1 : 0;
    }
    // Reached for an edge against a support that is neither face nor edge, for instance a vertex
    // with dimension 0.
    KyrVqThrowModelError(kNotOnBorder);
  }
  return 0;
}

// Compares each cell of the first domain with the cells of the second until one matches, so the
// cost grows with the product of both counts. A model error from the cell query passes through to
// the caller.
KyrTopLyingOnDiagnostic KyrTopCutting::IsCuttingOrLyingOn(KyrDomain* first, KyrDomain* second) {
  KyrVqDomain* d1 = first ? KyrOrxTopologyImpl::GetImplementVqDomain(first) : nullptr;
  KyrVqDomain* d2 = second ? KyrOrxTopologyImpl::GetImplementVqDomain(second) : nullptr;
  if (!d1 || !d2) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrTopLyingOnNone;
  }
  const int total = d1->GetNbCellUses();
  int counted = 0;
  for (int i = 1; i <= total; ++i) {
    KyrCell* cell = d1->GetCell(i);
    // A missing cell in the first domain ends the query with none, whatever was counted before. A
    // missing cell in the second is reported by the cell query as 0 and the scan continues.
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      return KyrTopLyingOnNone;
    }
    for (int j = 1; j <= d2->GetNbCellUses(); ++j) {
      if (IsCuttingOrLyingOn(cell, d2->GetCell(j)) == 1) {
        ++counted;
        // Leaving at the first match counts a cell once even if it lies on several cells of the
        // second domain, which keeps the count within the total.
        break;
      }
    }
  }
  return Share(counted, total);
}

// Unlike the domain query, this does not pair cells: it looks at the containers of each cell of
// the first body and asks whether their leaders belong to the second.
KyrTopLyingOnDiagnostic KyrTopCutting::IsCuttingOrLyingOn(KyrBody* first, KyrBody* second) {
  KyrVqBody* b1 = first ? KyrOrxTopologyImpl::GetImplementVqBody(first) : nullptr;
  KyrVqBody* b2 = second ? KyrOrxTopologyImpl::GetImplementVqBody(second) : nullptr;
  if (!b1 || !b2) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrTopLyingOnNone;
  }
  // Called for its effect on the second body's links; the result is not needed because the body
  // has already resolved above.
  BodyWithUpwardLinks(second, "IsCuttingOrLyingOn");
  int total = 0;
  int counted = 0;
  for (int i = 1; i <= b1->GetNbDomains(); ++i) {
    KyrVqDomain* domain = b1->GetDomainImpl(i);
    if (!domain) {
      KyrOrxnull(__FILE__, __LINE__);
      return KyrTopLyingOnNone;
    }
    for (int j = 1; j <= domain->GetNbCellUses(); ++j) {
      KyrVqCell* cell = domain->GetCellImpl(j);
      if (!cell) {
        KyrOrxnull(__FILE__, __LINE__);
        return KyrTopLyingOnNone;
      }
      // Counting is per entry in a domain, so an edge listed in two domains adds 2 to the total
      // and, if it cuts, 2 to the count.
      ++total;
      if (CellCutsBody(cell, b2)) ++counted;
    }
  }
  return Share(counted, total);
}
