/*
 * Ownership and containment questions go to the model implementation where it can answer, and the
 * rest are answered by walking iterators. WalkBoundary is the shared walk: its visitor ends it
 * early by answering true, while its own result tells only whether a walk existed. Counting uses,
 * testing a boundary and searching downward through Below are all visitors on it. No state
 * outlives a call: each iterator is owned by the function that created it, and the set of seen
 * objects by one search.
 */
#include "KyrTopGenericCells.h"

#include <memory>
#include <unordered_set>

#include "KyrBoundaryIterator.h"
#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqDomain.h"
#include "KyrVqDomainBrdrIter.h"
#include "KyrVqTopology.h"

namespace {

KyrOrxTopologyImpl* ImplOf(const KyrTopology* object) {
  return object ? KyrOrxTopologyImpl::GetImplementOrxTopo(object, KyrOrxTopologyImpl::kAnyObject)
                : nullptr;
}

// Hands every cell of the boundary walk of `object` (a cell or a domain) to `visit` with its
// side, until `visit` answers true; false when the object has no walk. A model domain walks its
// own border.
template <typename Visit>
bool WalkBoundary(KyrTopology* object, Visit visit) {
  // Model domains are tried first because their border has its own iterator; cells and other
  // domains go through the general one below.
  if (KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(object)) {
    std::unique_ptr<KyrVqDomainBrdrIter> border(domain->CreateBrdrIter());
    if (!border) return false;
    short side = 2;
    while (KyrCell* next = border->Next(&side)) {
      if (visit(next, side)) break;
    }
    return true;
  }
  KyrOrxTopologyImpl* impl = ImplOf(object);
  std::unique_ptr<KyrBoundaryIterator> walk(impl ? impl->CreateBoundaryIterator() : nullptr);
  if (!walk) return false;
  short side = 2;
  while (KyrCell* next = walk->Next(&side, nullptr, nullptr)) {
    if (visit(next, side)) break;
  }
  return true;
}

// The downward search of `target` from `from`, each object walked once.
bool Below(KyrTopology* from, KyrCell* target, std::unordered_set<KyrTopology*>& seen) {
  // An edge shared by two faces is searched from the first face only. Skipping it later loses
  // nothing, since a successful search would already have stopped every level.
  if (!seen.insert(from).second) return false;
  bool found = false;
  WalkBoundary(from, [&](KyrCell* next, short) {
    // Only the cells met are compared with the target, so the starting object does not count as
    // lying below itself.
    found = next == target || Below(next, target, seen);
    return found;
  });
  return found;
}

}  // namespace

short KyrTopGenericDimension(KyrTopology* cell) {
  KyrOrxTopologyImpl* impl = ImplOf(cell);
  if (!impl) return -1;
  // The position in this array is the dimension answered: a face matches at index 2.
  const unsigned codes[] = {KyrOrxTopologyImpl::kVertexCode, KyrOrxTopologyImpl::kEdgeCode,
                            KyrOrxTopologyImpl::kFaceCode, KyrOrxTopologyImpl::kVolumeCode};
  for (short d = 0; d < 4; ++d)
    if (impl->IsATypeOf(codes[d])) return d;
  return -1;
}

bool KyrTopGenericBoundedEntries(KyrCell* cell, KyrBody* body,
                                 std::vector<KyrTopBoundedEntry>& entries) {
  entries.clear();
  KyrOrxTopologyImpl* impl = ImplOf(cell);
  std::unique_ptr<KyrBoundedCellsIterator> walk(impl ? impl->CreateBoundedCellsIterator(body)
                                                     : nullptr);
  if (!walk) return false;
  short side = 2;
  KyrDomain* domain = nullptr;
  while (KyrCell* next = walk->Next(&side, &domain)) {
    entries.push_back({next, side, domain});
    // Reset both so that an entry whose step leaves them unwritten does not inherit the previous
    // entry's side or domain.
    side = 2;
    domain = nullptr;
  }
  return true;
}

bool KyrTopGenericOwns(KyrDomain* domain, KyrCell* cell, short* orientation) {
  if (orientation) *orientation = 2;
  if (!cell || !domain) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain)) {
    // A domain of this library holds cells of this library only.
    if (!KyrOrxTopologyImpl::GetImplementVqTopology(cell)) return false;
    return vq->Owns(cell, orientation) != 0;
  }
  int uses = 0;
  short single = 2;
  const bool walked = WalkBoundary(domain, [&](KyrCell* next, short side) {
    if (next != cell) return false;
    if (++uses == 1) single = side;
    // Without an orientation to fill, the first use settles the answer. With one, the walk must
    // finish: a cell met with 1 and then -1 has two uses and gives 2, while a single use at -1
    // gives -1.
    return !orientation;
  });
  if (!walked) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (orientation) *orientation = uses == 1 ? single : 2;
  return uses > 0;
}

bool KyrTopGenericIsOnBoundary(KyrCell* cell, KyrCell* boundary) {
  bool found = false;
  WalkBoundary(cell, [&](KyrCell* next, short) { return found = next == boundary; });
  return found;
}

bool KyrTopGenericIsInside(KyrCell* cell, KyrBody* body, KyrTopology* container) {
  if (!cell || !container) return false;
  KyrVqTopology* vq = KyrOrxTopologyImpl::GetImplementVqTopology(cell);
  if (vq && KyrOrxTopologyImpl::GetImplementVqTopology(container))
    return vq->IsInside(KyrOrxTopologyImpl::GetImplementVqBody(body) ? body : nullptr, container,
                        0) != 0;
  // A mixed pair of model and other objects also ends here, and `body` plays no part in this
  // search.
  std::unordered_set<KyrTopology*> seen;
  return Below(container, cell, seen);
}
