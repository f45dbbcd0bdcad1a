// The queries of a body on its domains and cells: infinite geometry, highest dimension, full
// contents of volumes, the dump, and the thin wrappers of its propagation and generic-naming
// services.

#include <memory>

#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopPropagationEdgeEngine.h"
#include "KyrTopTools.h"
#include "KyrTopoDebug.h"
#include "KyrVqBody.h"
#include "KyrVqBoxDump.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqName.h"
#include "KyrVqTopologyLabelString.h"
#include "KyrVqVolume.h"

namespace {
// Values outside -1 to 4 fall to the default label, so a dump of a body with an odd location still
// goes on. Each label carries its own leading space.
const char* LocationLabel(short location) {
  switch (location) {
    case -1:
      return " Inner";
    case 0:
      return " Neutral";
    case 1:
      return " Outer";
    case 2:
      return " Full";
    case 3:
      return " In 3D";
    case 4:
      return " In 2D";
    default:
      return " Unknown";
  }
}
}  // namespace

// Infinite geometry and dimensions ------------------------------------------------------------

// Of the cells, only faces keep an infinite flag (set on faces of unlimited planes and read from
// old records): one flagged face of the highest dimension makes the body infinite whatever its
// box, as its loops may bound a finite stretch of the plane. Without one, the box decides.
unsigned char KyrVqBody::HasInfiniteGeometry() {
  // A body without a factory answers 0 at once, before the null reports and without reaching the
  // debug hook.
  if (!GetFactory()) return 0;
  if (IsBeingRemoved() || !GetInterface()) KyrOrxnull();
  // The lambda gathers the several early returns into one value, so that the debug hook below is
  // told the answer whichever of them was taken.
  const auto answerOf = [this]() -> unsigned char {
    short highest = -1;
    for (int i = 0; i < domains_.Size(); ++i) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains_.Access(i, domain, location);
      if (!domain) {
        KyrOrxnull();
        continue;
      }
      if (domain->GetDimension() > highest) highest = domain->GetDimension();
    }
    // A body with a volume domain answers 0 without a look at its faces or its box. With a lump
    // (3) and a shell (2) holding a flagged face, highest is 3 and the flag is not read.
    if (highest == 3) return 0;
    KyrListPtrKyrCell cells;
    GetAllCells(cells, highest);
    for (int i = 1; i <= cells.Size(); ++i) {
      // A null cell, one without implementation or one that is not a face leaves `face` null and
      // is passed over. For a body whose highest cells are edges the loop therefore finds nothing
      // and the box decides.
      KyrVqCell* cell = cells[i] ? KyrOrxTopologyImpl::GetImplementVqCell(cells[i]) : nullptr;
      KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
      if (face && face->GetInfinite()) return 1;
    }
    // When no cell of the highest dimension was found, the box is not consulted and the answer is
    // 0.
    return cells.Size() > 0 ? HasBoundingBoxInfiniteGeometry() : 0;
  };
  const unsigned char answer = answerOf();
  if (KyrTopoDebug::IsActive() && !KyrTopoDebug::IsTemporaryInactive())
    KyrTopoDebug::_Debug->DebugHasInfiniteGeometry(static_cast<KyrBody*>(GetInterface()), answer);
  return answer;
}

// Works in two passes: the domains give the dimension and the homogeneity, then the cells one
// dimension lower give the manifold answer. The second pass runs only for a homogeneous body and a
// non-null `manifold`, so `nonManifoldCells` is filled only then; it is appended to and not
// emptied first.
void KyrVqBody::GetCellsHighestDimension(int& dimension, unsigned char& homogeneous,
                                         unsigned char* manifold,
                                         KyrListPtrKyrCell* nonManifoldCells) {
  if (IsBeingRemoved()) KyrOrxnull();
  if (!GetInterface()) KyrOrxnull();
  // -1 stands for no domain met yet; it is also what the caller gets, with `homogeneous` at 1,
  // when the body has no domain.
  dimension = -1;
  homogeneous = 1;
  if (manifold) *manifold = 0;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains_.Access(i, domain, location);
    if (!domain) {
      KyrOrxnull();
      KyrOrxnull();
      continue;
    }
    const int d = domain->GetDimension();
    // The test against -1 keeps the first domain from counting as a mismatch. Dimensions 2, 2, 1
    // give dimension 2 and homogeneous 0; so do 1, 2, since the comparison is made before the
    // maximum is raised.
    if (d != dimension && dimension != -1) homogeneous = 0;
    if (d > dimension) dimension = d;
  }
  if (!homogeneous || !manifold) return;
  *manifold = 1;
  // Points, or no domain at all, have no bounding cells to count: `manifold` stays 1 and the debug
  // hook is not called.
  if (dimension < 1) return;
  KyrListPtrKyrCell borders;
  GetAllCells(borders, static_cast<short>(dimension - 1));
  // Each cell of the dimension below is counted in the cells it bounds through one bounded-cells
  // iterator, made on the first cell and set again on each following one: three or more make
  // the body non-manifold there.
  auto* body = static_cast<KyrBody*>(GetInterface());
  // Owned here, so the iterator is freed on every way out of the method, including the early
  // return below.
  std::unique_ptr<KyrBoundedCellsIterator> iterator;
  // What the debug hook is told: the cells that bound at most one cell, and those that bound three
  // or more.
  KyrListPtrKyrCell borderCells;
  KyrListPtrKyrCell nonManifold;
  for (int i = 1; i <= borders.Size(); ++i) {
    KyrCell* border = borders[i];
    if (!iterator) {
      // Until an iterator exists, each turn tries to make one from its own cell; a cell without
      // implementation is reported and the next one tries again.
      KyrVqCell* cell = border ? GetImplementVqCell(border) : nullptr;
      if (!cell) {
        KyrOrxnull();
        continue;
      }
      iterator.reset(cell->CreateBoundedCellsIterator(body));
      if (!iterator) {
        KyrOrxnull();
        return;
      }
    } else {
      iterator->Set(border, body);
    }
    int bounded = 0;
    while (iterator->Next(nullptr, nullptr)) ++bounded;
    // For a body of one square face, each of the four edges bounds one face: all four land in
    // `borderCells` and the body stays manifold. An edge shared by two faces goes in neither list.
    if (bounded <= 1) borderCells.Append(border);
    // An edge where three faces meet counts 3 and clears `manifold`. The loop still goes on, so
    // that the lists name every such cell and not just the first.
    if (bounded >= 3) {
      *manifold = 0;
      nonManifold.Append(border);
      if (nonManifoldCells) nonManifoldCells->Append(border);
    }
  }
  if (KyrTopoDebug::IsActive())
    KyrTopoDebug::_Debug->isLocallyManifold(body, dimension, homogeneous, *manifold, borderCells,
                                            nonManifold);
}

// Full contents of volumes ---------------------------------------------------------------------

void KyrVqBody::DumpStatsForFullInVolume(KyrOrxOutput& out) {
  // The heading goes out before the domains are checked, so an internal error raised below leaves
  // a heading without totals.
  out << "**********" << KyrOrxEndl;
  out << "* " << KyrVqTopologyLabelString(this) << " - full in volume :" << KyrOrxEndl;
  int nbVolumes = 0;
  int withFullShells = 0;
  int withFullWires = 0;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains_.Access(i, domain, location);
    if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
    // Shells, wires and other domains that are not lumps are passed over; the dimension checks
    // that follow apply to lumps only.
    if (!domain->IsATypeOf(kLumpCode)) continue;
    if (domain->GetDimension() != 3 || domain->GetHighDimension() != 3)
      KyrSubdBlockThrowInternalError(0x2000d);
    // Cell uses are numbered from 1, while the domains of the outer loop are numbered from 0.
    const int volumes = domain->GetNbCellUses();
    for (int v = 1; v <= volumes; ++v) {
      KyrVqCell* volume = domain->GetCellImpl(v);
      if (!volume || !volume->CastToVolume()) KyrSubdBlockThrowInternalError(0x2000d);
      ++nbVolumes;
      // Both counts start again at 0 for each volume, as the totals count volumes and not shells
      // or wires. Three volumes giving (2, 0), (1, 1) and (0, 0) shells and wires print 3 volumes,
      // 2 with full shells and 1 with full wires.
      int shells = 0;
      int wires = 0;
      volume->CastToVolume()->GetStatsForFullInVolume(shells, wires);
      if (shells > 0) ++withFullShells;
      if (wires > 0) ++withFullWires;
    }
  }
  out << "*   Nb volumes : " << nbVolumes << KyrOrxEndl;
  out << "*   Nb volumes with full shells : " << withFullShells << KyrOrxEndl;
  out << "*   Nb volumes with full wires  : " << withFullWires << KyrOrxEndl;
  out << "**********" << KyrOrxEndl;
}

// Dump -----------------------------------------------------------------------------------------

void KyrVqBody::Dump(KyrOrxOutput& out) const {
  const int count = GetNbDomains();
  out << " " << count << " Domains  : " << KyrOrxEndl;
  for (int i = 0; i < count; ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains_.Access(i, domain, location);
    out << " [" << i << "] " << LocationLabel(location) << " ";
    KyrVqName(out, domain, KyrVqNameShort);
    out << KyrOrxEndl;
  }
  if (!out.IsBrief()) {
    if (!box3D_.IsEmpty()) {
      const KyrMathPoint& low = box3D_.GetLow();
      const KyrMathPoint& high = box3D_.GetHigh();
      // X gives the depth, Y the width and Z the height. A box from (0, 0, 0) to (2, 3, 4) prints
      // 24 on the next line, and a flat box prints 0.
      double depth = high.GetX() - low.GetX();
      double width = high.GetY() - low.GetY();
      double height = high.GetZ() - low.GetZ();
      out << " computed 3D-BoundingBox = " << width * depth * height << KyrOrxEndl;
      // The product is already written at this point, so it comes from the unrounded differences.
      // Without a factory there is no resolution to round to and this step is left out.
      if (KyrGeoFactory* factory = GetFactory()) {
        KyrVqRoundExtents(factory->GetResolution(), depth, width, height);
      }
      KyrVqDumpBoxExtents(out, low, high, depth, width, height);
    } else {
      out << " not computed (or empty) 3D-BoundingBox" << KyrOrxEndl;
    }
    out << (GetUpwardLinksBody() ? " Body with active backward links" : " Body not active")
        << KyrOrxEndl;
  }
  KyrVqTopology::Dump(out);
}

// Propagation and generic-naming wrappers ------------------------------------------------------

KyrListPtrKyrCell KyrVqBody::KyrEdgePropagate(KyrListPtrKyrCell* edges,
                                              KyrBody::KyrPropagationTypePr3 type,
                                              KyrListPtrKyrEdge* rollingEdges) {
  KyrListPtrKyrCell result;
  // A null list or a body being removed is reported and gives an empty result.
  if (!edges || IsBeingRemoved()) {
    KyrOrxnull();
    return result;
  }
  auto* body = static_cast<KyrBody*>(GetInterface());
  for (int i = 1; i <= edges->Size(); ++i) {
    KyrCell* cell = (*edges)[i];
    KyrVqCell* impl = cell ? GetImplementVqCell(cell) : nullptr;
    // Entries that are null or are not edges are dropped without a report, so a mixed selection
    // can be passed in.
    if (!impl || impl->GetDimension() != 1) continue;
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    KyrShell* shell = KyrTopTools::GetShell(body, cell);
    if (!edge || !shell) continue;
    KyrPropagationEdge engine(body, shell, edge, type);
    // The rolling edges must be given before the run to count in it; an empty list is treated like
    // a null one.
    if (rollingEdges && rollingEdges->Size() > 0) engine.SetRollingEdges(rollingEdges);
    engine.Run();
    KyrListPtrKyrEdge chain;
    engine.GetResult(chain);
    for (KyrEdge* e : chain) result.Append(e);
  }
  // Each starting edge has an engine of its own, so two starting edges of one chain bring that
  // chain twice. Starting from A and B on the chain A, B, C, six entries are appended and three
  // remain.
  result.RemoveDuplicates();
  return result;
}

KyrListPtrKyrCell KyrVqBody::CellNeighbours(const KyrListPtrKyrCell* cells,
                                            const KyrRawCollKyrLONG32* orientations,
                                            KyrRawCollKyrLONG32& runSizes, short mode) {
  KyrListPtrKyrCell result;
  // Receives the helper's ambiguity answer, which this wrapper does not pass on; only the
  // neighbours and `runSizes` reach the caller.
  unsigned char ambiguous = 0;
  NewCellNeighbours_Helper(cells, orientations, runSizes, ambiguous, mode, result, nullptr);
  return result;
}

KyrListPtrKyrFace KyrVqBody::FacePropagateReflectLine(KyrBody::KyrReflectPropagationType,
                                                      const KyrMathVector&, double,
                                                      KyrListPtrKyrFace*) {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, "FacePropagateReflectLine",
                                   "KyrVqBody"));
}
