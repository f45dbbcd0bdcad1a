/*
 * Builds the ancestry of the scanned topology while the base scan walks down from the bodies. Each
 * body starts as its own owner; the hooks that meet a parent with its child then pass the pair to
 * Record, which stores the link and hands the parent's owners down. IsReportableIn combines these
 * links with the per-body sets, so its answer is meaningful only for levels already scanned. The
 * hooks here return true and prune nothing.
 */
#include "KyrScanTopoLinks.h"

#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {
constexpr short kBodyLevel = 16;
}  // namespace

KyrScanTopoLinks::KyrScanTopoLinks(int estimatedSize)
    : KyrScanTopo(estimatedSize), upLinks_(31), owners_(31) {
  SetUseUndeterminedSides(true);
  SetVisitorFloor(kBodyLevel);
}

KyrScanTopoLinks::~KyrScanTopoLinks() = default;

KyrListPtrOrxVoid* KyrScanTopoLinks::GetUpLinks(KyrVqTopology* object) const {
  return upLinks_.LocateAssoc(object);
}

KyrListPtrOrxVoid* KyrScanTopoLinks::GetOwners(KyrVqTopology* object) const {
  return owners_.LocateAssoc(object);
}

const KyrAdaptiveHashTable* KyrScanTopoLinks::GetCellsOfBody(const KyrVqBody* body) const {
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i] == body) return &cellsOfBody_[i];
  return nullptr;
}

// The two containers are matched by index, so they must grow together. Adding at the end of a
// deque keeps references to its elements valid, which a vector would not.
KyrAdaptiveHashTable& KyrScanTopoLinks::CellsOf(KyrVqBody* body) {
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i] == body) return cellsOfBody_[i];
  bodies_.push_back(body);
  return cellsOfBody_.emplace_back(31);
}

bool KyrScanTopoLinks::InBody(const KyrAdaptiveHashTable* cells, void* object) const {
  return cells && cells->Locate(object);
}

bool KyrScanTopoLinks::IsReportableIn(KyrVqTopology* cell, const KyrVqBody* body) const {
  if (!cell) return false;
  // A shell has dimension 2 as well, hence the domain test.
  if (cell->GetDimension() == 2 && !cell->IsDomain()) return true;
  const KyrListPtrOrxVoid* parents = upLinks_.LocateAssoc(cell);
  if (!parents) return true;
  const KyrAdaptiveHashTable* cells = GetCellsOfBody(body);
  int count = 0;
  for (void* entry : *parents) {
    // The links mix parents from different bodies, so the others are filtered out. An edge in two
    // loops, each bounding one face, reaches 2 and is refused; with one such loop it stays at 1.
    if (!InBody(cells, entry)) continue;
    auto* parent = static_cast<KyrVqTopology*>(entry);
    if (parent->IsDomain()) {
      if (const KyrListPtrOrxVoid* above = upLinks_.LocateAssoc(parent)) {
        for (void* upper : *above) {
          if (InBody(cells, upper) && static_cast<KyrVqTopology*>(upper)->GetDimension() < 3)
            ++count;
          if (count > 1) return false;
        }
      }
    } else if (parent->GetDimension() < 3) {
      ++count;
    }
    if (count > 1) return false;
  }
  return true;
}

// Owners are handed down only during this call, so the parent must have all of its own before its
// children are recorded; one added later would not reach them.
void KyrScanTopoLinks::Record(KyrVqTopology* parent, KyrVqTopology* child) {
  upLinks_.AddAssoc(child, parent);
  const KyrListPtrOrxVoid* parentOwners = owners_.LocateAssoc(parent);
  if (!parentOwners) return;
  // Adding to the child's list may move the table's lists: walk a copy of the parent's.
  const KyrListPtrOrxVoid owners = *parentOwners;
  for (void* owner : owners)
    if (owners_.AddAssoc(child, owner)) CellsOf(static_cast<KyrVqBody*>(owner)).Insert(child);
}

bool KyrScanTopoLinks::LowersFloorFor(KyrVqBody*) const { return true; }

bool KyrScanTopoLinks::AcceptCell(KyrVqTopology* cell) {
  if (KyrVqBody* body = cell->CastToBody()) {
    owners_.AddAssoc(body, body);
    // Creates the set even when nothing is reached from the body, so that GetCellsOfBody can tell
    // it from an unprocessed one. The body is not put in its own set and so does not count as a
    // parent in IsReportableIn.
    CellsOf(body);
  }
  return true;
}

bool KyrScanTopoLinks::AcceptVertexOfVertexInFace(KyrVqVertexInFace* domain, KyrVqVertex* vertex) {
  Record(domain, vertex);
  return true;
}

bool KyrScanTopoLinks::AcceptVertexOfVertexInVolume(KyrVqVertexInVolume* domain,
                                                    KyrVqVertex* vertex) {
  Record(domain, vertex);
  return true;
}

bool KyrScanTopoLinks::AcceptEdgeOfWire(KyrVqWire* wire, KyrVqEdge* edge, short) {
  Record(wire, edge);
  return true;
}

bool KyrScanTopoLinks::AcceptEdgeOfLoop(KyrVqLoop* loop, KyrVqEdge* edge, short, KyrGeometry*) {
  Record(loop, edge);
  return true;
}

bool KyrScanTopoLinks::AcceptFaceOfShell(KyrVqShell* shell, KyrVqFace* face, short) {
  Record(shell, face);
  return true;
}

bool KyrScanTopoLinks::AcceptVolumeOfLump(KyrVqLump* lump, KyrVqVolume* volume) {
  Record(lump, volume);
  return true;
}

bool KyrScanTopoLinks::AcceptVertexOfEdge(KyrVqEdge* edge, KyrVqVertex* vertex, short,
                                          KyrOrxObject*) {
  Record(edge, vertex);
  return true;
}

bool KyrScanTopoLinks::AcceptDomainOfCell(KyrVqTopology* cell, KyrVqDomain* domain, short) {
  Record(cell, domain);
  // Only domains directly under a body matter: a shell below a volume leaves the floor at the 9
  // set by the lump.
  if (KyrVqBody* body = cell->CastToBody(); body && LowersFloorFor(body)) {
    const short dimension = domain->GetDimension();
    LowerVisitorFloor(dimension == 3 ? 9 : dimension == 2 ? 5 : 1);
  }
  return true;
}
