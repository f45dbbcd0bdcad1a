
/*
 * Chooses which cells of a body are reported: its faces, plus vertices and edges picked by mode,
 * by the number of cells they bound and by imprints. The list and table forms both pass through
 * the helper, which hands the question to the service manager or to the kernel. The kernel
 * classifies the body first, derives from that the dimension filter for reading candidates, then
 * judges each candidate in turn. The kernel for numbered models follows the same scheme with its
 * own filter rules and the opposite order. The threshold that selects the edge rule is the one
 * value kept here between calls.
 */
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqTools.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrTopGenericServiceQuestion.h"

namespace {
// The level from which an edge of this model is judged by the sides of the cells it bounds;
// without a forced level the threshold is never reached.
int ConsiderFullThreshold() {
  static KyrReadOnce<int> threshold;
  return threshold.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("ExpCellForRep_ConsiderFull");
    // -2 is the answer for no forced level. With a forced level of 10, a configuration at level 9
    // still gets the older rule and one at level 10 the newer.
    return forced == -2 ? 32000 : forced;
  });
}

// A missing domain makes the answer false, while a body without domains answers true.
bool AllDomainsAreVolumes(KyrVqBody* body) {
  const int count = body->GetNbDomains();
  for (int i = 1; i <= count; ++i) {
    KyrVqDomain* domain = body->GetDomainImpl(i);
    if (!domain || domain->GetDimension() != 3) return false;
  }
  return true;
}

bool BoundsFewerThanTwo(KyrVqCell* cell, KyrBody* body) {
  // An edge shared by two faces of the body counts 2 and is not kept; an edge bounding a single
  // face counts 1 and is.
  return cell->GetNbBoundedCells(body, 1) < 2;
}

// The newer edge rule: an edge that bounds no cell, or one cell on a side 0, is reported; in
// mode 2 also an edge that bounds two cells or more.
bool ExactEdgeIsReported(KyrVqCell* edge, KyrBody* body, short mode) {
  KyrTopology** cells = nullptr;
  unsigned char* sides = nullptr;
  const unsigned count = edge->GetBoundedCellsAndSides(body, false, cells, true, sides);
  bool reported = false;
  if (count == 0)
    reported = true;
  else if (count == 1)
    reported = sides && sides[0] == 0;
  else
    reported = mode == 2;
  // Both arrays belong to this function after the call. They start as null, so deleting them is
  // harmless when nothing was allocated.
  delete[] cells;
  delete[] sides;
  return reported;
}
// The edges of the loops of `face`, in each loop's order, that carry an imprint attribute in
// mode 3 and are not in `cells` yet.
void AppendImprintedEdgesOfFace(KyrCell* face, KyrListPtrKyrCell& cells, short mode) {
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  // The caller passes only cells of dimension 2, so a face without its implementation or its
  // domains is an internal error here, not a cell to skip.
  if (!vqFace) KyrSubdBlockThrowInternalError();
  const KyrVqLocatedDomains* domains = vqFace->GetDomains();
  if (!domains) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqEdgeDomain* loop =
        domain && domain->GetDimension() == 1 ? domain->CastToEdgeDomain() : nullptr;
    if (!loop) continue;
    // The compact form is expanded before the first edge is read, because the walk below steps
    // from one bounding edge to the next.
    if (loop->IsCompactFirstEdge()) loop->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* bounding = first; bounding;) {
      KyrVqCell* edge = bounding->GetClass();
      auto* edgeItf = edge ? dynamic_cast<KyrCell*>(edge->GetInterface()) : nullptr;
      // Locate keeps out an edge already found through a neighbouring face: an imprinted edge
      // between two faces is met twice but appended once.
      if (edgeItf && mode == 3 && cells.Locate(edgeItf) == 0 &&
          KyrTopImprintCellServices::HasImprintAttribut(edgeItf))
        cells.Append(edgeItf);
      bounding = loop->GetNextEdgeInDomain(bounding);
      // An open chain ends on a null edge, but a closed loop comes back to its first edge and
      // would go round forever without this test.
      if (bounding == first) break;
    }
  }
}
}  // namespace

void KyrVqTools::GetExpectedCellsForReporting(KyrBody* body, KyrListPtrKyrCell& cells, short append,
                                              short mode) {
  GetExpectedCellsForReporting_Helper(body, cells, append, mode, nullptr);
}

void KyrVqTools::GetExpectedCellsForReporting(KyrBody* body, KyrCellHashTable*& table, short append,
                                              short mode) {
  KyrListPtrKyrCell cells;
  GetExpectedCellsForReporting_Helper(body, cells, append, mode, nullptr);
  // Sized by integer division: 10 cells give 15 and 1 cell gives 1. A table passed in by the
  // caller is used as it is.
  if (!table) table = new KyrCellHashTable(3 * cells.Size() / 2);
  for (KyrCell* cell : cells)
    if (cell) table->Insert(cell);
}

// While the generic-naming services are recorded, the question goes through the service
// manager, which fills the caller's list; otherwise the kernel answers.
void KyrVqTools::GetExpectedCellsForReporting_Helper(KyrBody* body, KyrListPtrKyrCell& cells,
                                                     short append, short mode,
                                                     KyrSoftwareConfiguration* configuration) {
  if (!KyrTopGenericServiceManager::IsRecordModeON()) {
    GetExpectedCellsForReporting_Kernel(body, cells, append, mode, configuration);
    return;
  }
  KyrTopAskRecordedQuestion(
      body, configuration,
      [&](KyrGeoFactory* factory, const KyrTopData* data) {
        return KyrTopGenericServiceManager::Create_ExpCellsForRepManager(factory, data, body,
                                                                         cells, append, mode);
      },
      [](KyrTopGenericServiceManager&) {});
}

void KyrVqTools::GetExpectedCellsForReporting_Kernel(KyrBody* body, KyrListPtrKyrCell& cells,
                                                     short append, short mode,
                                                     KyrSoftwareConfiguration* configuration) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Level 0 stands for a missing configuration, which selects the older edge rule unless the
  // threshold is 0 or lower.
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  // The list is emptied only once the body is known to be valid, so a null body leaves the
  // caller's list unchanged.
  if (append == 0) cells.RemoveAll();

  const bool imprints = KyrTopImprintCellServices::HasImprintAttribut(body);
  const bool allVolumes = AllDomainsAreVolumes(vqBody);
  const bool full = allVolumes && BodyContainsFullInVol(body);
  const bool facesOnly = allVolumes && !full;
  // Filter 2 reads faces only and -1 reads every dimension. A faces-only body with imprints in
  // mode 3 still needs -1, or its imprinted edges would never become candidates; the tests below
  // then drop its vertices and plain edges.
  const short filter = facesOnly && !(imprints && mode == 3) ? 2 : -1;

  KyrListPtrKyrCell candidates;
  body->GetAllCells(candidates, filter);
  // The list counts from 1 and is read backwards, so the cells are appended in the reverse of the
  // body's order.
  for (int i = candidates.Size(); i >= 1; --i) {
    KyrCell* candidate = candidates[i];
    KyrVqCell* cell = candidate ? KyrOrxTopologyImpl::GetImplementVqCell(candidate) : nullptr;
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    const short dimension = cell->GetDimension();
    bool reported = false;
    if (mode == 1) {
      // Mode 1 is decided before the dimension tests, so outside a faces-only body it takes a
      // candidate whatever its dimension and however many cells it bounds.
      reported = !facesOnly || dimension == 2;
    } else if (dimension == 2) {
      reported = true;
    } else if (dimension == 3) {
      reported = false;
    } else if (dimension == 0) {
      reported = !facesOnly && BoundsFewerThanTwo(cell, body);
    } else if (imprints && mode == 3 && KyrTopImprintCellServices::HasImprintAttribut(candidate)) {
      // This case must stay ahead of the facesOnly test, which would otherwise reject the
      // imprinted edges that the wider filter let in.
      reported = true;
    } else if (facesOnly) {
      reported = false;
    } else if (level < ConsiderFullThreshold()) {
      // An edge between two faces is left out in mode 0 and reported in mode 2; an edge bounding
      // one face is reported in both.
      reported = BoundsFewerThanTwo(cell, body) || mode == 2;
    } else {
      reported = ExactEdgeIsReported(cell, body, mode);
    }
    if (reported) cells.Append(candidate);
  }
}

// The performance-simulation models: which cells a body reports depends on the model number
// `modelNumber` (1 to 5) and on whether imprints are searched in the body.
void KyrVqTools::GetExpectedCellsForReporting_NewModel_Kernel(int modelNumber, KyrBody* body,
                                                              KyrListPtrKyrCell& cells,
                                                              short append, short mode,
                                                              KyrSoftwareConfiguration*) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (append == 0) cells.RemoveAll();
  // Full contents are not looked at here, unlike in the other kernel.
  const bool volumesOnly = AllDomainsAreVolumes(vqBody);
  const bool searchImprints =
      mode == 3 || KyrTopImprintCellServices::GetExpectedCell_Simul_SearchImprintInBody();
  short filter = -1;
  if (volumesOnly) {
    // For a body of volumes, models 1 and 2 match neither test when imprints are searched and keep
    // -1. Model 3 reads faces only and reaches edges through their loops. Models 4 and 5 read
    // everything only in mode 3 with an imprint found in the body.
    if (!searchImprints || modelNumber == 3)
      filter = 2;
    else if (modelNumber == 4 || modelNumber == 5)
      filter = mode == 3 && KyrTopImprintCellServices::PerfSimul_BodyHasImprintAttribut(body,
                                                                                        modelNumber)
                   ? -1
                   : 2;
  }
  KyrListPtrKyrCell candidates;
  body->GetAllCells(candidates, filter);
  for (KyrCell* candidate : candidates) {
    KyrVqCell* cell = candidate ? KyrOrxTopologyImpl::GetImplementVqCell(candidate) : nullptr;
    if (!cell) continue;
    const short dimension = cell->GetDimension();
    if (dimension == 3) continue;
    if (dimension == 2) {
      cells.Append(candidate);
      // With filter 2 no edge is a candidate itself, so the imprinted ones are collected from the
      // face's loops, right after the face.
      if (searchImprints && modelNumber == 3 && filter == 2)
        AppendImprintedEdgesOfFace(candidate, cells, mode);
      continue;
    }
    bool reported = false;
    // These tests see only what the filter let through: a body of volumes read with filter 2 gives
    // no edges here, even in mode 2. With filter -1 in mode 3, its imprinted edges are taken and
    // its other edges and vertices fall to the last case, which rejects them.
    if (dimension == 1 && mode == 2)
      reported = true;
    else if (dimension == 1 && searchImprints && mode == 3 &&
             KyrTopImprintCellServices::HasImprintAttribut(candidate))
      reported = true;
    else if (mode == 1)
      reported = true;
    else
      reported = !volumesOnly && BoundsFewerThanTwo(cell, body);
    if (reported) cells.Append(candidate);
  }
}

bool KyrVqTools::BodyContainsFullInVol(KyrBody* body) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  // A null body throws here instead of making a null report, so the body has to be checked before
  // the call, as the kernel does.
  if (!vqBody) KyrSubdBlockThrowInternalError(0x2000d);
  return vqBody->ContainsFullInVolume() != 0;
}
