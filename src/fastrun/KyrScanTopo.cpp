/*
 * Walks a topology downwards with one table per level as its work queues. AddTopology and
 * AddVqCell seed the tables, then Run takes the levels in descending order and Process sends each
 * object to the routine for its kind. That routine asks the virtual Accept operations and puts the
 * accepted children in lower tables through Queue, where later turns of Run find them. The current
 * level and the floor are the shared state: the first limits what may still be queued, the second
 * where the scan stops. Starting objects must therefore be added before the scan reaches their
 * level.
 */
#include "KyrScanTopo.h"

#include "KyrError.h"
#include "KyrOrxFatal.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdLoopSides.h"
#include "KyrTopology.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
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

constexpr short kVertexLevel = 0;
constexpr short kEdgeLevel = 4;
constexpr short kFaceLevel = 8;
constexpr short kVolumeLevel = 12;

[[noreturn]] void ThrowAnomaly() { KYR_THROW(KyrSubdInternalError(0x2000d)); }

}  // namespace

KyrScanTopo::KyrScanTopo(int estimatedSize) {
  // Reserving all the levels first keeps the tables from being relocated while they are added one
  // by one.
  tables_.reserve(kNbLevels);
  for (short level = 0; level < kNbLevels; ++level) tables_.emplace_back(estimatedSize);
}

KyrScanTopo::~KyrScanTopo() = default;

short KyrScanTopo::LevelOf(const KyrVqTopology* object) {
  // A loop has dimension 1 and high dimension 2, which gives 4 * 1 + 2 = 6: above the edges at 4
  // and below the faces at 8, so it is processed between them.
  return static_cast<short>(4 * object->GetDimension() + object->GetHighDimension());
}

void KyrScanTopo::AddTopology(KyrTopology* topology) {
  if (!topology) return;
  AddVqCell(KyrOrxTopologyImpl::GetImplementVqTopology(topology));
}

void KyrScanTopo::AddVqCell(KyrVqTopology* object) {
  if (object) Queue(object);
}

// Queues below the current level only: a level the scan has passed is never processed again.
void KyrScanTopo::Queue(KyrVqTopology* object) {
  const short level = LevelOf(object);
  // Before Run the current level is 17, so levels 0 to 16 pass; while faces (8) are processed,
  // only 0 to 7 do. The test for a negative level must come before the cast below, which would
  // turn it into a huge index.
  if (level >= currentLevel_ || level < 0) ThrowAnomaly();
  tables_[static_cast<size_t>(level)].Insert(object);
}

void KyrScanTopo::UpdateFloor() {
  // Both floors are kept so that one can change without losing the other: with 4 requested and a
  // visitor floor of 8 the scan stops at 8, and lowering the visitor floor to 0 brings it back to
  // 4.
  floor_ = requestedFloor_ > visitorFloor_ ? requestedFloor_ : visitorFloor_;
}

void KyrScanTopo::SetLowestLevel(short level) {
  if (level == requestedFloor_) return;
  requestedFloor_ = level;
  UpdateFloor();
}

void KyrScanTopo::SetLowestKind(short dimension, short highDimension) {
  SetLowestLevel(static_cast<short>(4 * dimension + highDimension));
}

void KyrScanTopo::SetVisitorFloor(short level) {
  if (level == visitorFloor_) return;
  visitorFloor_ = level;
  UpdateFloor();
}

void KyrScanTopo::LowerVisitorFloor(short level) {
  if (level < visitorFloor_) SetVisitorFloor(level);
}

KyrAdaptiveHashTable& KyrScanTopo::GetTableOfLevel(short level) {
  if (level < 0 || level >= kNbLevels)
    KyrOrxFatalError("AssertionFailed:ScanLevel >= 0 && ScanLevel < 17");
  return tables_[static_cast<size_t>(level)];
}

KyrAdaptiveHashTable& KyrScanTopo::GetTableOfDimension(short dimension) {
  return GetTableOfLevel(static_cast<short>(4 * dimension));
}

KyrAdaptiveHashTable& KyrScanTopo::GetTable(short dimension, short highDimension) {
  return GetTableOfLevel(static_cast<short>(4 * dimension + highDimension));
}

// Objects queued while a level is processed go to lower levels only, so the table being walked
// does not grow under the walk; its size is read at every step all the same.
void KyrScanTopo::Run() {
  // The level is decremented before use, so the floor level itself is processed: a floor of 8 runs
  // levels 16 to 8. A floor raised during a level does not cut that level short. After a run that
  // ended at 8, lowering the floor to 4 and calling Run again goes on with 7 to 4.
  while (currentLevel_ > floor_) {
    --currentLevel_;
    KyrAdaptiveHashTable& table = tables_[static_cast<size_t>(currentLevel_)];
    for (int i = 0; i < table.Size(); ++i) Process(static_cast<KyrVqTopology*>(table.Get(i)));
  }
}

void KyrScanTopo::Process(KyrVqTopology* object) {
  const short dimension = object->GetDimension();
  // Cells and domains share dimensions, so they are told apart first. Vertices have nothing below
  // them and are only visited, edges lead straight to their vertices, and cells of higher
  // dimension, bodies included, lead to their located domains.
  if (!object->IsDomain()) {
    if (dimension == 0) {
      VisitVertex(object->CastToVertex());
    } else if (dimension == 1) {
      ProcessEdge(object->CastToEdge());
    } else if (AcceptCell(object)) {
      ProcessLocatedDomains(object);
    }
    return;
  }
  switch (dimension) {
    case 0:
      ProcessVertexDomain(object);
      break;
    case 1:
      ProcessEdgeDomain(object->CastToEdgeDomain());
      break;
    case 2:
      ProcessShell(object->CastToShell());
      break;
    case 3:
      ProcessLump(object->CastToLump());
      break;
    default:
      ThrowAnomaly();
  }
}

void KyrScanTopo::ProcessEdge(KyrVqEdge* edge) {
  if (!edge) ThrowAnomaly();
  if (!AcceptEdge(edge)) return;
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  if (!start) ThrowAnomaly();
  // The two ends are asked separately, with 1 for the start and -1 for the end. When both are the
  // same vertex it is offered twice, and the table still holds it once.
  if (AcceptVertexOfEdge(edge, start, 1, edge->GetStartPointOnEdgeCurve())) Queue(start);
  if (!end) ThrowAnomaly();
  if (AcceptVertexOfEdge(edge, end, -1, edge->GetEndPointOnEdgeCurve())) Queue(end);
}

void KyrScanTopo::ProcessLocatedDomains(KyrVqTopology* cell) {
  KyrVqLocatedDomains* domains = cell->GetDomains();
  // A cell without a domain list counts as having no domains, which is not an anomaly. Positions
  // here start at 0, unlike the cell uses of shells, lumps and compact edge domains, which start
  // at 1.
  const int count = domains ? domains->Size() : 0;
  for (int i = 0; i < count; ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    if (!domain) ThrowAnomaly();
    if (AcceptDomainOfCell(cell, domain, location)) Queue(domain);
  }
}

void KyrScanTopo::ProcessVertexDomain(KyrVqTopology* domain) {
  // The casts serve as the kind test: a null result moves on to the next kind, and a domain that
  // is neither kind ends in the anomaly below.
  if (KyrVqVertexInFace* inFace = domain->CastToVertexInFace()) {
    if (!AcceptVertexInFace(inFace)) return;
    KyrVqVertex* vertex = inFace->GetVertex();
    if (!vertex) ThrowAnomaly();
    if (AcceptVertexOfVertexInFace(inFace, vertex)) Queue(vertex);
    return;
  }
  if (KyrVqVertexInVolume* inVolume = domain->CastToVertexInVolume()) {
    if (!AcceptVertexInVolume(inVolume)) return;
    KyrVqVertex* vertex = inVolume->GetVertex();
    if (!vertex) ThrowAnomaly();
    if (AcceptVertexOfVertexInVolume(inVolume, vertex)) Queue(vertex);
    return;
  }
  ThrowAnomaly();
}

void KyrScanTopo::ProcessLump(KyrVqLump* lump) {
  if (!lump) ThrowAnomaly();
  if (!AcceptLump(lump)) return;
  const int count = lump->GetNbCellUses();
  for (int i = 1; i <= count; ++i) {
    KyrVqCell* cell = lump->GetCellImpl(i);
    // A cell that is not a volume becomes null here and is treated like a missing one.
    KyrVqVolume* volume = cell ? cell->CastToVolume() : nullptr;
    if (!volume) ThrowAnomaly();
    if (AcceptVolumeOfLump(lump, volume)) Queue(volume);
  }
}

void KyrScanTopo::ProcessShell(KyrVqShell* shell) {
  if (!shell) ThrowAnomaly();
  if (!AcceptShell(shell)) return;
  const int count = shell->GetNbCellUses();
  for (int i = 1; i <= count; ++i) {
    // The value 2 marks an orientation as undetermined; it is set again for each use, so one that
    // GetCellImpl leaves unset is caught below instead of inheriting the previous face's value.
    short orientation = 2;
    KyrVqCell* cell = shell->GetCellImpl(i, &orientation);
    KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
    if (!face || orientation == 2) ThrowAnomaly();
    if (AcceptFaceOfShell(shell, face, orientation)) Queue(face);
  }
}

bool KyrScanTopo::AcceptEdgeUse(KyrVqEdgeDomain* domain, KyrVqEdge* edge, short side,
                                KyrGeometry* geometry) {
  // The side is replaced here, after the compact path has checked the real orientation; doing it
  // earlier would make that check take the requested 2 for an anomaly.
  if (useUndeterminedSides_) side = 2;
  // Only loops receive the geometry; for a wire it is dropped.
  if (KyrVqLoop* loop = domain->CastToLoop()) return AcceptEdgeOfLoop(loop, edge, side, geometry);
  if (KyrVqWire* wire = domain->CastToWire()) return AcceptEdgeOfWire(wire, edge, side);
  ThrowAnomaly();
}

// A compact domain is read through its occurrences; a chained one through the cycle of its
// engine edge uses from the first one, in the order the face reads them.
void KyrScanTopo::ProcessEdgeDomain(KyrVqEdgeDomain* domain) {
  if (!domain) ThrowAnomaly();
  if (!AcceptEdgeDomain(domain)) return;
  const bool loop = domain->GetHighDimension() == 2;
  if (domain->IsCompactFirstEdge()) {
    const int count = domain->GetNbCellUses();
    for (int i = 1; i <= count; ++i) {
      short orientation = 2;
      KyrGeometry* geometry = nullptr;
      KyrVqEdge* edge = domain->GetCellImplGeom(i, &orientation, &geometry);
      if (!edge || orientation == 2) ThrowAnomaly();
      if (AcceptEdgeUse(domain, edge, orientation, geometry)) Queue(edge);
    }
    return;
  }
  KyrSubdBoundingEdge* first = domain->GetFirstEdgeNoExpand();
  // The sides of a loop's uses, with what they share (the loop's face, location and reading)
  // read once for the loop.
  KyrSubdLoopSides sides(domain);
  // Two ends are possible: a null next use stops the loop condition, and coming back to the first
  // use stops at the break. For a cycle A, B, C the uses are handled once each; a single use that
  // follows itself is handled once. A null first use means no edges.
  for (KyrSubdBoundingEdge* use = first; use;) {
    KyrVqEdge* edge = use->GetVqEdge();
    if (!edge) ThrowAnomaly();
    const short side = loop ? sides.SideOf(use) : static_cast<short>(use->GetOriVsEdgeDomain());
    // Only the uses in a loop are asked for a curve on surface; a wire's edges go on with null.
    KyrGeometry* geometry = loop ? use->ReturnPCurve() : nullptr;
    if (AcceptEdgeUse(domain, edge, side, geometry)) Queue(edge);
    use = domain->GetNextEdgeInDomain(use);
    if (use == first) break;
  }
}

// Overrides can prune at two points: refusing an object, as in AcceptEdge, stops all that lies
// below it on that path, while refusing a child, as in AcceptVertexOfEdge, keeps just that child
// out. A child refused by one parent can still be queued by another.
void KyrScanTopo::VisitVertex(KyrVqVertex*) {}
bool KyrScanTopo::AcceptVertexInFace(KyrVqVertexInFace*) { return true; }
bool KyrScanTopo::AcceptVertexInVolume(KyrVqVertexInVolume*) { return true; }
bool KyrScanTopo::AcceptEdge(KyrVqEdge*) { return true; }
bool KyrScanTopo::AcceptEdgeDomain(KyrVqEdgeDomain*) { return true; }
bool KyrScanTopo::AcceptShell(KyrVqShell*) { return true; }
bool KyrScanTopo::AcceptLump(KyrVqLump*) { return true; }
bool KyrScanTopo::AcceptCell(KyrVqTopology*) { return true; }
bool KyrScanTopo::AcceptVertexOfVertexInFace(KyrVqVertexInFace*, KyrVqVertex*) { return true; }
bool KyrScanTopo::AcceptVertexOfVertexInVolume(KyrVqVertexInVolume*, KyrVqVertex*) { return true; }
bool KyrScanTopo::AcceptEdgeOfWire(KyrVqWire*, KyrVqEdge*, short) { return true; }
bool KyrScanTopo::AcceptEdgeOfLoop(KyrVqLoop*, KyrVqEdge*, short, KyrGeometry*) { return true; }
bool KyrScanTopo::AcceptFaceOfShell(KyrVqShell*, KyrVqFace*, short) { return true; }
bool KyrScanTopo::AcceptVolumeOfLump(KyrVqLump*, KyrVqVolume*) { return true; }
bool KyrScanTopo::AcceptVertexOfEdge(KyrVqEdge*, KyrVqVertex*, short, KyrOrxObject*) {
  return true;
}
bool KyrScanTopo::AcceptDomainOfCell(KyrVqTopology*, KyrVqDomain*, short) { return true; }
