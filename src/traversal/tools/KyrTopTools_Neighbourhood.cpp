#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "KyrActivateAndTestOwnership.h"
#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrShell.h"
#include "KyrTopGenericCells.h"
#include "KyrTopTools.h"
#include "KyrTopoDebug.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqScanGetBoundedDomains.h"
#include "KyrVqScanSensitiveBoundedCells.h"
#include "KyrVqShell.h"
#include "KyrVqThrowModelError.h"

namespace {

// Room kept on the stack for the bounded objects of a cell; more are asked again on the heap.
constexpr int kLocalRoom = 3;

// The dimension of the model cell behind `object`, -1 when it is not a cell of this model.
short CellDimensionOf(KyrTopology* object) {
  KyrVqTopology* impl = object ? KyrOrxTopologyImpl::GetImplementVqTopology(object) : nullptr;
  KyrVqCell* cell = impl ? impl->CastToCell() : nullptr;
  return cell ? cell->GetDimension() : -1;
}

// Whether `object` is given and has an implementation: a model one, or one of another library
// (which the public interfaces cannot question here).
bool Reachable(const KyrTopology* object) { return object && object->GetImpl(); }

// Whether `domain` is a shell: a domain of dimension 2 living in 3D.
bool IsShellDomain(KyrDomain* domain) {
  KyrVqDomain* impl = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  return impl && impl->GetDimension() == 2 && impl->GetHighDimension() == 3;
}

// The shell of a face asked without its orientation. A face read in the context of the body's
// upward links names its shells by its own links: every link must name the same domain. A face
// outside that context (a body without cache, or a face that another body's links hold) is
// searched from the body down, without making the body active: the query must not move cells
// between the contexts of the bodies that share them.
KyrShell* ShellOfFace(KyrVqBody* body, KyrVqCell* face) {
  KyrVqBody* context = body->GetUpwardLinksBody();
  if (context && face->GetUpwardLinksBody() == context) {
    KyrVqTopology* common = nullptr;
    for (int k = face->GetNumberOfUpwardLinks(-1) - 1; k >= 0; --k) {
      KyrVqTopology* upper = nullptr;
      KyrVqLinkType link{};
      face->GetUpwardLink(k, upper, link);
      if (!upper) continue;
      if (common && upper != common) KYR_VQ_THROW_MODEL_ERROR(0x20006);
      common = upper;
    }
    KyrVqDomain* domain = common ? common->CastToDomain() : nullptr;
    return domain ? dynamic_cast<KyrShell*>(domain->GetInterface()) : nullptr;
  }
  KyrDomain* found[kLocalRoom] = {};
  KyrVqScanGetBoundedDomains scanner(face, found, nullptr, kLocalRoom);
  body->Down(KyrVqTopology::ScanSearch, KyrVqTopology::ActionSearchPaths, &scanner, face, 0,
             nullptr);
  const int count = std::min(scanner.CopyResults(), kLocalRoom);
  KyrShell* result = nullptr;
  for (int j = 0; j < count; ++j) {
    if (!IsShellDomain(found[j])) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    auto* shell = dynamic_cast<KyrShell*>(found[j]);
    if (result && shell != result) KYR_VQ_THROW_MODEL_ERROR(0x20006);
    result = shell;
  }
  return result;
}

// The generic path of GetShell, for a body or a cell of another library: every shell of the body
// is asked whether it holds the cell (a face by its uses, a lower cell by a search below the
// shell). A cell in two shells answers null here, where the model path raises.
KyrShell* GenericShellOf(KyrBody* body, KyrCell* cell, short* orientation) {
  const short dimension = KyrTopGenericDimension(cell);
  if (dimension == 3) return nullptr;
  KyrListPtrKyrDomain shells;
  body->GetAllDomains(2, 3, shells);
  KyrShell* result = nullptr;
  short resultOrientation = 2;
  for (KyrDomain* domain : shells) {
    auto* shell = dynamic_cast<KyrShell*>(domain);
    if (!shell) continue;
    short own = 2;
    const bool holds = dimension == 2 ? KyrTopGenericOwns(shell, cell, &own)
                                      : KyrTopGenericIsInside(cell, body, shell);
    if (!holds || shell == result) continue;
    if (result) {
      result = nullptr;
      resultOrientation = 2;
      break;
    }
    result = shell;
    resultOrientation = dimension == 2 ? own : 2;
  }
  if (orientation) *orientation = resultOrientation;
  return result;
}

}  // namespace

// The shell is found through the objects that the cell bounds: a face names its shell as the
// domain of each use, a lower cell takes the shell of each cell it bounds. Two different shells
// on one cell are a broken model here, hence the internal error rather than a null answer.
KyrShell* KyrTopTools::GetShell(KyrBody* body, KyrCell* cell, short* orientation) {
  if (orientation) *orientation = 2;
  if (!body) return nullptr;
  if (!Reachable(body) || !Reachable(cell)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrVqCell* vqCell = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!vqBody || !vqCell) return GenericShellOf(body, cell, orientation);
  const short dimension = vqCell->GetDimension();
  if (dimension >= 3) KYR_VQ_THROW_MODEL_ERROR(0x20007);
  const bool isFace = dimension == 2;
  if (isFace && !orientation) return ShellOfFace(vqBody, vqCell);

  KyrTopology* localObjects[kLocalRoom] = {};
  short localOrientations[kLocalRoom] = {};
  KyrDomain* localDomains[kLocalRoom] = {};
  KyrTopology** objects = localObjects;
  short* orientations = isFace ? localOrientations : nullptr;
  KyrDomain** domains = isFace ? localDomains : nullptr;
  std::vector<KyrTopology*> heapObjects;
  std::vector<short> heapOrientations;
  std::vector<KyrDomain*> heapDomains;

  int count =
      vqCell->GetBoundedTopObjects(body, objects, orientations, kLocalRoom, domains, nullptr);
  if (count > kLocalRoom) {
    heapObjects.assign(count, nullptr);
    objects = heapObjects.data();
    if (isFace) {
      heapOrientations.assign(count, 2);
      heapDomains.assign(count, nullptr);
      orientations = heapOrientations.data();
      domains = heapDomains.data();
    }
    const int again =
        vqCell->GetBoundedTopObjects(body, objects, orientations, count, domains, nullptr);
    if (again != count) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
  }

  KyrShell* result = nullptr;
  short resultOrientation = 2;
  for (int j = 0; j < count; ++j) {
    if (!objects[j]) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    KyrShell* candidate = nullptr;
    if (isFace) {
      if (!IsShellDomain(domains[j])) {
        KyrOrxnull(__FILE__, __LINE__);
        return nullptr;
      }
      candidate = dynamic_cast<KyrShell*>(domains[j]);
    } else {
      const short objectDimension = CellDimensionOf(objects[j]);
      if (objectDimension < 0 || objectDimension >= 3) continue;
      candidate = GetShell(body, dynamic_cast<KyrCell*>(objects[j]));
    }
    if (!candidate) continue;
    if (!result) {
      result = candidate;
    } else if (candidate != result) {
      KYR_VQ_THROW_MODEL_ERROR(0x20006);
    }
    if (isFace) resultOrientation = orientations[j];
  }
  if (orientation && result) *orientation = resultOrientation;
  return result;
}

namespace {

// The generic path of GetBnddFacesOnShell: the faces the edge bounds in the body (those the
// shell uses, when one is given), all counted; the array keeps the first of them, or nothing at
// all when they do not fit.
int GenericBnddFacesOnShell(KyrEdge* edge, KyrShell* shell, KyrBody* body, KyrFace** faces,
                            int size) {
  if (size < 1) return 0;
  std::vector<KyrTopBoundedEntry> entries;
  if (!KyrTopGenericBoundedEntries(edge, body, entries)) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  int count = 0;
  for (const KyrTopBoundedEntry& entry : entries) {
    auto* face = dynamic_cast<KyrFace*>(entry.cell);
    if (!face || KyrTopGenericDimension(face) != 2) continue;
    if (shell && !KyrTopGenericOwns(shell, face, nullptr)) continue;
    if (faces && count < size) faces[count] = face;
    ++count;
  }
  if (faces) {
    for (int i = count > size ? 0 : count; i < size; ++i) faces[i] = nullptr;
  }
  return count;
}

// The generic path of GetBoundedDomains: the domains of the objects the cell bounds in the body,
// answered only when they all fit and orientations are asked for.
int GenericBoundedDomains(KyrCell* cell, KyrBody* body, KyrDomain** domains,
                          short* orientations, int size) {
  if (size < 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  std::vector<KyrTopBoundedEntry> entries;
  KyrTopGenericBoundedEntries(cell, body, entries);
  const int count = static_cast<int>(entries.size());
  if (!orientations || count < 1 || count > size) return 0;
  int written = 0;
  for (const KyrTopBoundedEntry& entry : entries) {
    if (!entry.domain) continue;
    if (domains) domains[written] = entry.domain;
    orientations[written] = entry.side == 1 || entry.side == -1 ? entry.side : short{2};
    ++written;
  }
  return written;
}

}  // namespace

// The count is the model edge's own count of the faces it bounds once the upward links are made
// in the body; every face is counted, only the first `size` are stored, so that a caller can ask
// again with room for all.
int KyrTopTools::GetBnddFacesOnShell(KyrEdge* edge, KyrShell* shell, KyrBody* body, KyrFace** faces,
                                     int size) {
  if (!Reachable(edge) || !Reachable(body)) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!vqBody || !vqEdge) return GenericBnddFacesOnShell(edge, shell, body, faces, size);
  for (int i = 0; faces && i < size; ++i) faces[i] = nullptr;
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (shell && !vqShell) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (vqShell) {
    vqShell->EnsureInverseCache(vqBody, "GetBnddFacesOnShell", 0);
  } else if (!vqBody->IsActive() || vqBody->GetUpwardLinksBody() != vqBody) {
    vqBody->EnsureInverseCache(vqBody, "GetBnddFacesOnShell", 0);
  }
  if (vqEdge->GetUpwardLinksBody() != vqBody) return 0;
  return vqEdge->GetBnddFacesOnShell(vqShell, faces, faces ? size : 0);
}

namespace {

// A face of a bordered-faces answer with the domain that groups it, a record of its own pool.
struct KyrVqGetBorderedFaces {
  KYR_DECLARE_POOL();
  KyrDomain* domain;
  KyrCell* face;
  unsigned domainTag;
  unsigned faceTag;
};
KYR_DEFINE_POOL(KyrVqGetBorderedFaces, kyrorxPoolTEMP, 10)
using BorderedPairs = std::vector<std::unique_ptr<KyrVqGetBorderedFaces>>;

unsigned TagOf(KyrTopology* object) {
  KyrVqTopology* impl = object ? KyrOrxTopologyImpl::GetImplementVqTopology(object) : nullptr;
  return impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u;
}

// Adds the pair (domain, face) to `pairs`; false when its pool has no memory.
bool AddPair(BorderedPairs& pairs, KyrDomain* domain, KyrCell* face) {
  auto* pair = new KyrVqGetBorderedFaces{domain, face, TagOf(domain), TagOf(face)};
  if (!pair) return false;
  pairs.emplace_back(pair);
  return true;
}

// The orientation of `face` in the single object it bounds in `body`, 2 when it bounds none,
// several, or one without orientation.
short OrientationInSingleObject(KyrVqCell* face, KyrBody* body) {
  KyrTopology* objects[2] = {};
  short orientations[2] = {2, 2};
  const int count = face->GetBoundedTopObjects(body, objects, orientations, 2, nullptr, nullptr);
  return count == 1 ? orientations[0] : 2;
}

// The single domain of `body` that uses `face` when that domain has one owner itself, else null.
KyrDomain* SingleOwnedDomain(KyrCell* face, KyrBody* body) {
  KyrDomain* domains[2] = {};
  if (KyrTopTools::GetBoundedDomains(face, body, domains, nullptr, 2) != 1) return nullptr;
  KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(domains[0]);
  return domain && domain->GetNumberOfUpwardLinksCount() == 1 ? domains[0] : nullptr;
}

}  // namespace

// Faces are gathered from the cell's bounded cells in the body (through its edges for a
// vertex), grouped by the domain that holds each, then ordered by persistent tags so that the
// answer does not depend on the order of the links. For an edge between two faces of one shell
// the face in which the edge runs with the matter is put first.
long KyrTopTools::GetBorderedFaces(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& cells,
                                   KyrRawCollKyrLONG32& counts, short mode) {
  cells.RemoveAll();
  counts.RemoveAll();
  if (!body || !cell || !body->GetImpl() || !cell->GetImpl()) {
    KyrOrxnull(__FILE__, __LINE__);
    return KYR_E_FAIL;
  }
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrVqCell* vqCell = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!vqBody || !vqCell) {
    // An edge of another library answers for itself.
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    if (edge && !KyrOrxTopologyImpl::GetImplementVqEdge(edge))
      return edge->GetBorderedFaces(body, cells, counts);
    KyrOrxnull(__FILE__, __LINE__);
    return KYR_E_FAIL;
  }
  if (vqBody->GetUpwardLinksBody() != vqBody) {
    vqBody->EnsureInverseCache(vqBody, "GetBorderedFaces", 0);
  }
  if (vqCell->GetUpwardLinksBody() != vqBody) {
    // The ownership test says why first: a cell of another body is refused as such.
    ActivateAndTestOwnership(vqCell, vqBody);
    KYR_VQ_THROW_MODEL_ERROR(0x20007);
  }
  const short dimension = vqCell->GetDimension();

  // The faces are met going up from the cell, each path that reaches one an entry: a vertex
  // reaches them through its edges and through its vertex-in-face domain alike. A face or a
  // volume has none above it.
  KyrListPtrKyrCell faces;
  if (dimension < 2) {
    KyrVqScanSensitiveBoundedCells scanner(vqCell, 2, faces);
    vqCell->Up(KyrVqTopology::ScanSearch, KyrVqTopology::ActionSearchPaths, &scanner, 0, 2, 0);
  }
  bool severalFaces = faces.Size() > 2;
  faces.RemoveDuplicates();

  BorderedPairs pairs;
  std::vector<KyrCell*> asideFaces;
  for (int i = faces.Size(); i >= 1; --i) {
    KyrCell* face = faces[i];
    KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetControlledVqFace(face) : nullptr;
    if (!vqFace) {
      KyrOrxnull(__FILE__, __LINE__);
      return KYR_E_FAIL;
    }
    if (KyrDomain* owner = SingleOwnedDomain(face, body)) {
      if (!AddPair(pairs, owner, face)) KYR_THROW(KyrOrxNoMoreMemory());
      continue;
    }
    if (mode == 3) {
      const int nbLinks = vqFace->GetNumberOfUpwardLinks(-1);
      for (int k = 0; k < nbLinks; ++k) {
        KyrVqTopology* upper = nullptr;
        KyrVqLinkType link{};
        vqFace->GetUpwardLink(k, upper, link);
        KyrVqDomain* domain = upper ? upper->CastToDomain() : nullptr;
        if (!domain) {
          KyrOrxnull(__FILE__, __LINE__);
          return KYR_E_FAIL;
        }
        if (domain->GetNumberOfUpwardLinksCount() != 1) continue;
        KyrDomain* domainItf = dynamic_cast<KyrDomain*>(domain->GetInterface());
        if (!domainItf) {
          KyrOrxnull(__FILE__, __LINE__);
          return KYR_E_FAIL;
        }
        if (!AddPair(pairs, domainItf, face)) KYR_THROW(KyrOrxNoMoreMemory());
      }
    } else if (mode == 4) {
      if (vqFace->IsInternalCell(body)) asideFaces.push_back(face);
    } else {
      severalFaces = true;
    }
  }

  if (severalFaces && mode >= 2) {
    if (vqCell->HasNonTrivialConnectivity(body)) vqBody->SetDetectedWithUntrivialConnectivity(cell);
  }

  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
    if (a->domainTag != b->domainTag) return a->domainTag < b->domainTag;
    return a->faceTag < b->faceTag;
  });
  for (size_t i = 0; i < pairs.size();) {
    size_t end = i;
    while (end < pairs.size() && pairs[end]->domain == pairs[i]->domain) ++end;
    const int first = cells.Size() + 1;
    for (size_t k = i; k < end; ++k) cells.Append(pairs[k]->face);
    counts.Append(static_cast<int32_t>(end - i));
    if (mode >= 1 && dimension == 1 && end - i == 2) {
      KyrVqCell* f1 = KyrOrxTopologyImpl::GetImplementVqCell(cells[first]);
      KyrVqCell* f2 = KyrOrxTopologyImpl::GetImplementVqCell(cells[first + 1]);
      if (!f1 || !f2) {
        KyrOrxnull(__FILE__, __LINE__);
        return KYR_E_FAIL;
      }
      const short s1 = vqCell->GetMatterSide(cells[first]);
      const short s2 = vqCell->GetMatterSide(cells[first + 1]);
      if (s1 != 2 && s2 != 2) {
        const short o1 = OrientationInSingleObject(f1, body);
        const short o2 = OrientationInSingleObject(f2, body);
        if (o1 != 2 && o2 != 2 && s1 * o1 == -1 && s2 * o2 == 1) cells.Swap(first, first + 1);
      }
    }
    i = end;
  }
  for (auto it = asideFaces.rbegin(); it != asideFaces.rend(); ++it) {
    cells.Append(*it);
    counts.Append(1);
  }

  if (KyrTopoDebug::IsActive()) {
    KyrRawCollint hookCounts;
    for (int i = 1; i <= counts.Size(); ++i) hookCounts.Append(counts[i]);
    KyrTopoDebug::CallDebugBorderedFaces(body, cell, cells, hookCounts, mode, 0);
  }
  return KYR_S_OK;
}

// The domains come from the uses of the cell in the objects it bounds; an orientation that is
// neither 1 nor -1 is answered as 2 (unknown).
int KyrTopTools::GetBoundedDomains(KyrCell* cell, KyrBody* body, KyrDomain** domains,
                                   short* orientations, int size) {
  if (!Reachable(cell) || !Reachable(body)) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  KyrVqCell* vqCell = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!vqBody || !vqCell) return GenericBoundedDomains(cell, body, domains, orientations, size);
  if (vqBody->GetUpwardLinksBody() != vqBody) {
    vqBody->EnsureInverseCache(vqBody, "GetBoundedDomains", 0);
  }
  if (vqCell->GetUpwardLinksBody() != vqBody) return 0;
  // Each domain once: a domain that the cell bounds twice (a seam edge in its loop) is one
  // answer, with orientation 2.
  KyrVqScanGetBoundedDomains scanner(vqCell, domains, orientations, size);
  vqCell->Up(KyrVqTopology::ScanOneLevel, KyrVqTopology::ActionAskScanner, &scanner,
             static_cast<KyrVqTopology*>(nullptr), 0);
  return scanner.CopyResults();
}
