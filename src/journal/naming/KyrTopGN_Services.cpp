// The generic-naming questions about the cells of one body, on the body's own queries.

#include "KyrTopGN_Services.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCacheTransaction.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTopBRepFaceCellNeighbours.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrTopoDebug.h"
#include "KyrVqBody.h"
#include "KyrWeekVersioning.h"
#include "KyrVqCell.h"
#include "KyrVqTools.h"

namespace {
constexpr long kFailed = static_cast<long>(0x80004005);
// The cache of the open cell-neighbours transaction, null when there is none (or when the
// transaction of that kind keeps no cache).
KyrCacheTransaction* OpenCache() {
  return KyrOrxTransaction::AreUsed() ? KyrCacheTransaction::Current() : nullptr;
}

// The non-manifold option that "Orx_GROUPCELL" imposes: -1 when it imposes none.
int GroupCellNonManifold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const char* text = KyrGetEnv("Orx_GROUPCELL");
    const char* field = text ? std::strstr(text, "NonManifold=") : nullptr;
    double value = 0;
    if (!field || std::sscanf(field + std::strlen("NonManifold="), "%le", &value) != 1) return -1;
    return value != 0 ? 1 : 0;
  });
}

int CountShells(KyrBody* body) {
  int shells = 0;
  try {
    for (int i = 1; i <= body->GetNbDomains(); ++i) {
      KyrVqTopology* domain = KyrOrxTopologyImpl::GetImplementVqTopology(body->GetDomain(i));
      if (domain && domain->GetDimension() == 2 && domain->GetHighDimension() == 3) ++shells;
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return 0;
  }
  return shells;
}

// Restores the faces' neighbour mode when the grouping ends, whatever the way.
class FaceNeighboursMode {
 public:
  explicit FaceNeighboursMode(int mode)
      : saved_(KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours()) {
    KyrTopBRepFaceCellNeighbours::SetFaceCellNeighbours(mode);
  }
  ~FaceNeighboursMode() { KyrTopBRepFaceCellNeighbours::SetFaceCellNeighbours(saved_); }
  FaceNeighboursMode(const FaceNeighboursMode&) = delete;
  FaceNeighboursMode& operator=(const FaceNeighboursMode&) = delete;

 private:
  int saved_;
};
}  // namespace

long KyrTopGN_CellNeighbours(KyrBody* body, const KyrListPtrKyrCell* cells,
                             const KyrRawCollKyrLONG32* orientations, KyrListPtrKyrCell& neighbours,
                             KyrRawCollKyrLONG32& runs, short mode,
                             KyrSoftwareConfiguration* configuration) {
  // An answer found in the transaction's cache is handed over as it was stored, without its
  // orientations: the call answers the failure status, as for a list given non-empty.
  KyrCacheTransaction* cache = OpenCache();
  if (cache) cache->LocateInCellNeighboursCache(body, cells, neighbours);
  if (neighbours.Size() > 0) return kFailed;
  try {
    if (!body || !KyrOrxTopologyImpl::GetControlledOrxTopologyImpl(
                     body, KyrOrxTopologyImpl::kTopologyCode)) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailed;
    }
    long answer = 1;
    if (KyrVqBody* vq = KyrTopTools::IsAOrxExactTopology(body)
                            ? KyrOrxTopologyImpl::GetImplementVqBody(body)
                            : nullptr) {
      unsigned char unsure = 0;
      vq->NewCellNeighbours_Helper(cells, orientations, runs, unsure, mode, neighbours,
                                   configuration);
      answer = unsure ? 1 : 0;
    } else {
      // A body of another library answers with its own query; its answer counts as unsure.
      neighbours = body->CellNeighbours(cells, orientations, runs, mode);
    }
    if (cache) cache->InsertInCellNeighboursCache(body, cells, neighbours);
    return answer;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    neighbours.RemoveAll();
    runs.RemoveAll();
    error.Flush();
    return kFailed;
  }
}

// The one-shell case groups with the faces' neighbour mode 2 from the development week of
// "GroupCell_2" on. A body of another library groups the cells with its own query.
long KyrTopGN_GroupCells(KyrBody* body, const KyrListPtrKyrCell* cells, KyrRawCollKyrLONG32& sizes,
                         KyrListPtrKyrCell& grouped, unsigned char nonManifold,
                         KyrSoftwareConfiguration* configuration) {
  if (!body || !cells) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailed;
  }
  KyrCacheTransaction* cache = OpenCache();
  if (cache && cache->LocateInGroupCellCache(body, cells, grouped, sizes)) return 0;
  const int imposed = GroupCellNonManifold();
  if (imposed >= 0) nonManifold = static_cast<unsigned char>(imposed);
  const bool own = KyrTopTools::IsAOrxExactTopology(body);
  KyrVqBody* vq = own ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (own && !vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailed;
  }
  auto group = [&] {
    if (vq)
      vq->GroupCells_Helper(cells, sizes, grouped, nonManifold, 1, configuration);
    else
      grouped = body->GroupCells(cells, sizes);
  };
  if (GetWeekVersioning("GroupCell_2", 13, true) && CountShells(body) == 1 &&
      !KyrTopImprintCellServices::HasImprintAttribut(body->GetFactory())) {
    FaceNeighboursMode cached(2);
    group();
  } else {
    group();
  }
  if (cache) cache->InsertInGroupCellCache(body, cells, grouped, sizes);
  return 0;
}

namespace {
// The vertices of the common boundary of two face lists that bound only common edges.
long InternalVertices(KyrBody* body, KyrListPtrKyrCell& first, KyrListPtrKyrCell& second,
                      KyrListPtrKyrCell& vertices) {
  vertices.RemoveAll();
  try {
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
    if (!vq) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailed;
    }
    if (vq->GetUpwardLinksBody() != vq) {
      vq->EnsureInverseCache(vq, "InternalVerticesOfCommonBoundary", 0);
      vq->KeepUpwardLinksInsideBoundaries();
    }
    // The edges of each face list, in the order met.
    auto edgesOf = [&](KyrListPtrKyrCell& faces, std::vector<KyrCell*>& edges,
                       std::unordered_set<KyrCell*>& set) {
      for (KyrCell* face : faces) {
        KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(face);
        if (!cell || cell->GetDimension() != 2) return false;
        KyrListPtrKyrCell bounding;
        cell->GetAllCells(bounding, 1);
        for (KyrCell* edge : bounding)
          if (set.insert(edge).second) edges.push_back(edge);
      }
      return true;
    };
    std::vector<KyrCell*> firstEdges, secondEdges;
    std::unordered_set<KyrCell*> firstSet, secondSet;
    if (!edgesOf(first, firstEdges, firstSet) || !edgesOf(second, secondEdges, secondSet)) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailed;
    }
    std::unordered_set<KyrCell*> common;
    std::vector<KyrCell*> commonEdges;
    for (KyrCell* edge : secondEdges)
      if (firstSet.count(edge) && common.insert(edge).second) commonEdges.push_back(edge);
    if (commonEdges.empty()) return 0;
    std::vector<KyrCell*> ends;
    std::unordered_set<KyrCell*> endSet;
    for (KyrCell* edge : commonEdges) {
      KyrListPtrKyrCell bounding;
      KyrOrxTopologyImpl::GetImplementVqCell(edge)->GetAllCells(bounding, 0);
      for (KyrCell* vertex : bounding)
        if (endSet.insert(vertex).second) ends.push_back(vertex);
    }
    for (KyrCell* vertex : ends) {
      KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(vertex);
      std::unique_ptr<KyrBoundedCellsIterator> it(cell ? cell->CreateBoundedCellsIterator(body)
                                                       : nullptr);
      if (!it) continue;
      bool inside = true;
      while (KyrCell* bounded = it->Next(nullptr, nullptr))
        if (!common.count(bounded)) inside = false;
      if (inside) vertices.Append(vertex);
    }
    return 0;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return kFailed;
  }
}
}  // namespace

// The topology debug object is told the two lists and the vertices found, whatever the answer.
long KyrTopGN_InternalVerticesOfCommonBoundary(KyrBody* body, KyrListPtrKyrCell& first,
                                               KyrListPtrKyrCell& second,
                                               KyrListPtrKyrCell& vertices) {
  const long answer = InternalVertices(body, first, second, vertices);
  if (KyrTopoDebug::IsActive() && !KyrTopoDebug::IsTemporaryInactive())
    KyrTopoDebug::_Debug->DebugInternalVertices(body, first, second, vertices);
  return answer;
}

long KyrTopGN_IsCandidateForReporting(KyrBody* body, KyrCell* cell, unsigned char& answer,
                                      KyrSoftwareConfiguration* configuration) {
  if (!cell) KyrOrxnull(__FILE__, __LINE__);
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  // A cell or a body of another implementation is asked the cell's own query.
  if (vq && body && KyrOrxTopologyImpl::GetImplementVqBody(body))
    answer = vq->IsCandidateForReporting_Helper(body, 3, configuration) ? 1 : 0;
  else
    answer = cell ? cell->IsCandidateForReporting(body) : 0;
  return 0;
}

long KyrTopGN_GetExpectedCellsForReporting(KyrBody* body, KyrListPtrKyrCell& cells,
                                           KyrSoftwareConfiguration* configuration) {
  KyrVqTools::GetExpectedCellsForReporting_Helper(body, cells, 0, 3, configuration);
  return 0;
}

long KyrTopGN_SelectEdgesFromFaces(KyrBody* body, const KyrListPtrKyrFace* faces,
                                   KyrListPtrKyrCell& edges, unsigned char option,
                                   KyrSoftwareConfiguration* configuration) {
  if (!body || !faces) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailed;
  }
  if (!KyrTopTools::IsAOrxExactTopology(body)) {
    edges = body->SelectEdgesFromFaces(faces);
    return 0;
  }
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailed;
  }
  vq->SelectEdgesFromFaces_Helper(faces, edges, option, 1, configuration);
  return 0;
}
