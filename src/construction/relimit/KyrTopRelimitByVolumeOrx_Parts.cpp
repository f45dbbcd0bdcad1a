// The builders of the wire, vertex and shells-only parts of a run of the relimitation by a
// volume, and the boundary cells.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrOrxHashTable.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqDomain.h"
#include "KyrVqVertexInFace.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdWireLimits.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrTopRelimitByVolumeOrx_Shared.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrVqShell.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqWire.h"

namespace {

// The bounding edges of the piece that `record` spans: from the edge of its start limit on along
// the wire, up to the edge whose end limit is the record's end limit.
std::vector<KyrSubdBoundingEdge*> PieceEdges(KyrSubdWireLimits* record) {
  KyrSubdBoundingVertex* start = record->GetStart();
  KyrSubdBoundingVertex* end = record->GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  // A start limit whose edge is missing or is not a bounding edge gives null here, so the loop is
  // skipped and the function ends in the internal error instead of answering an empty piece.
  auto* edge = dynamic_cast<KyrSubdBoundingEdge*>(start->GetEdge());
  std::vector<KyrSubdBoundingEdge*> edges;
  while (edge) {
    edges.push_back(edge);
    KyrSubdBoundingVertex* s = nullptr;
    KyrSubdBoundingVertex* t = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(s, t);
    // The limit is compared by identity, and before the walk advances. A piece that closes on
    // itself is therefore answered at its last edge, before the test for a return to the first
    // edge can stop it.
    if (t == end) return edges;
    edge = edge->GetNextInEdgeDomainBis();
    // Coming back to the first edge, or passing 100000 edges, means that the end limit is not on
    // this chain. The break leads to the internal error, which keeps a damaged chain from looping
    // forever.
    if (edges.size() > 100000 || (edge && edge == edges.front())) break;
  }
  KyrSubdBlockThrowInternalError();
}

KyrVqEdge* ModelEdgeOf(KyrSubdBoundingEdge* edge) {
  KyrVqCell* cell = edge->GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

// The orientation of the model edge of `edge` along the wire: the product of the edge's
// orientations against its domain and its class, negated when the model edge's geometry runs
// against its curve.
short OrientationOf(KyrSubdBoundingEdge* edge, KyrVqEdge* model) {
  const int a = edge->GetOriVsEdgeDomain();
  const int b = edge->GetOriVsClass();
  // Both factors must be exactly 1 or -1, or the product would carry no direction. For example, 1
  // against the domain and -1 against the class give -1, which becomes 1 when the geometry
  // orientation of the model edge is not 1.
  if ((a != 1 && a != -1) || (b != 1 && b != -1)) KyrSubdBlockThrowInternalError();
  short o = static_cast<short>(a * b);
  if (model->GetGeometryOrientation() != 1) o = static_cast<short>(-o);
  return o;
}

using KyrTopRelimitByVolumeOrxShared::PublicOf;

KyrIOrxObject* Itf(KyrVqTopology* cell) { return cell ? cell->GetInterface() : nullptr; }

// The wire domains of `body`.
std::vector<KyrVqWire*> WiresOf(KyrVqBody* body) {
  // The wires are copied into a list of their own, so a caller can remove or invert wires of the
  // body without disturbing an iterator that is still running.
  std::vector<KyrVqWire*> wires;
  KyrVqBodyIterator it(body);
  while (KyrVqWire* wire = it.NextWire()) wires.push_back(wire);
  return wires;
}

// Whether the wire `wire` has an edge bounded by `vertex`.
bool Uses(KyrVqWire* wire, KyrVqVertex* vertex) {
  for (int i = 1; i <= wire->GetNbCellUses(); ++i) {
    KyrVqCell* cell = wire->GetCellImpl(i);
    KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
    if (!edge) continue;
    KyrVqVertex* a = nullptr;
    KyrVqVertex* b = nullptr;
    edge->GetVerticesImpl(&a, &b);
    if (a == vertex || b == vertex) return true;
  }
  return false;
}

}  // namespace

// `selection` is a set of bits: 1 keeps what is inside, 2 what is outside, 4 what is on the
// boundary. With 5, pieces inside and on the boundary stay and those outside go. A piece already
// marked as kept passes only when `keepCounts` is set, and the wire and vertex builders pass
// false. Any other position is dropped.
bool KyrTopRelimitByVolumeOrx::IsKept(int position, int selection, bool keepCounts) {
  if (position == KyrSubdPositionBoundary) return (selection & 4) != 0;
  if (position == KyrSubdPositionIn) return (selection & 1) != 0;
  if (position == KyrSubdPositionOut) return (selection & 2) != 0;
  return keepCounts && position == KyrSubdPositionKeep;
}

// Works in a fixed order: pieces become wires, wires that meet are joined, new vertices are
// reported, directions are voted on, and lost vertices are reported. The list of piece ends made
// in the first step serves the joining and both vertex reports, so it has to be complete before
// them.
void KyrTopRelimitByVolumeOrx::BuildFromWires() {
  if (!_Journal || !_PartWires || !_Result) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrCell partVertices;
  _PartWires->GetAllCells(partVertices, 0);

  // `ends` and `counts` run in parallel: counts[v] is the number of kept wire ends at ends[v]. A
  // closed wire starts and ends at the same vertex and so adds 2 to it.
  std::vector<KyrVqVertex*> ends;
  std::vector<int> counts;
  auto countEnd = [&](KyrVqVertex* vertex) {
    auto found = std::find(ends.begin(), ends.end(), vertex);
    if (found == ends.end()) {
      ends.push_back(vertex);
      counts.push_back(1);
    } else {
      ++counts[found - ends.begin()];
    }
  };
  for (int r = 0; r < _WireDomains.GetCount(); ++r) {
    KyrSubdWireLimits* record = _WireDomains[r];
    if (!record) KyrSubdBlockThrowInternalError();
    // The edges are gathered before the choice because both outcomes need them: a kept piece
    // inserts them in its wire, a dropped one reports them as deleted.
    const std::vector<KyrSubdBoundingEdge*> edges = PieceEdges(record);
    if (IsKept(record->GetPosition(), _SelectionType, false)) {
      KyrVqWire* wire = _Result->CreateWireInContainer();
      _Result->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
      for (KyrSubdBoundingEdge* edge : edges) {
        KyrVqEdge* model = ModelEdgeOf(edge);
        wire->InsertEdge(static_cast<KyrEdge*>(model->GetInterface()), 0,
                         OrientationOf(edge, model), 1);
      }
      KyrVqVertex* start = wire->GetStartVertex();
      KyrVqVertex* end = wire->GetEndVertex();
      if (!start || !end) KyrSubdBlockThrowInternalError();
      countEnd(start);
      countEnd(end);
    } else {
      KyrListPtrKyrIOrxObject removed;
      for (KyrSubdBoundingEdge* edge : edges) removed.Append(Itf(ModelEdgeOf(edge)));
      _Journal->ReportDeletion(removed);
    }
  }
  if (ends.size() != counts.size()) KyrSubdBlockThrowInternalError();

  // Two kept pieces meeting end to end at a vertex become one wire.
  for (size_t v = 0; v < ends.size(); ++v) {
    if (counts[v] == 0) KyrSubdBlockThrowInternalError();
    // One end is a free end, and three or more form a branching where no pair is preferred; both
    // are left alone. Pieces A-B and B-C give B a count of 2 and become one wire A-C.
    if (counts[v] != 2) continue;
    KyrVqWire* w1 = nullptr;
    KyrVqWire* w2 = nullptr;
    // The wires are listed again for each vertex, since an earlier join may have removed one. A
    // third wire using the vertex, even only in passing, is an error because the pair to join
    // would be ambiguous.
    for (KyrVqWire* wire : WiresOf(_Result)) {
      if (!Uses(wire, ends[v])) continue;
      if (!w1) {
        w1 = wire;
      } else if (!w2) {
        w2 = wire;
      } else {
        KyrSubdBlockThrowInternalError();
      }
    }
    // A count of 2 can also come from a single wire: a closed piece, or two pieces A-B and B-A
    // already joined at A when B is reached. Only `w1` is found then, and there is nothing to
    // join.
    if (!w1 || !w2 || w1 == w2) continue;
    w1->Append(w2);
    // `w2` leaves the result only after its edges were appended to `w1`. It is then removed from
    // its container, unless its removal is already under way.
    _Result->RemoveDomainImpl(w2, 0);
    if (!w2->IsBeingRemoved() && w2->GetContainer()) w2->GetContainer()->Remove(w2);
  }

  for (KyrVqVertex* vertex : ends) {
    // Locate answers a rank counted from 1, so a value above 0 means that the vertex already
    // belonged to the wire part. The others are reported as created, with an empty list of
    // origins.
    if (partVertices.Locate(static_cast<KyrCell*>(Itf(vertex))) > 0) continue;
    KyrListPtrKyrIOrxObject none;
    _Journal->ReportCreation(none, Itf(vertex));
  }

  // Each wire keeps the direction of most of its edges in the wire part.
  const std::vector<KyrVqWire*> partWires = WiresOf(_PartWires);
  if (_PartWires->GetUpwardLinksBody() != _PartWires)
    _PartWires->EnsureInverseCache(_PartWires, kClassName, 0);
  for (KyrVqWire* wire : WiresOf(_Result)) {
    // Each edge adds 1 when it runs as its origin does in the wire part, and takes 1 away when it
    // runs against it. One edge along and two against give -1, and the wire is inverted; a tie
    // leaves it as built.
    int vote = 0;
    for (int i = 1; i <= wire->GetNbCellUses(); ++i) {
      short o = 0;
      KyrVqCell* edge = wire->GetCellImpl(i, &o);
      KyrListPtrKyrIOrxObject firsts;
      _Journal->FindFirsts(Itf(edge), firsts);
      // An edge without an origin in the journal has no direction to compare with, so it votes for
      // the present one.
      if (firsts.Size() == 0) {
        ++vote;
        continue;
      }
      int found = 0;
      short p = 0;
      for (int f = 1; f <= firsts.Size(); ++f) {
        for (KyrVqWire* source : partWires) {
          for (int u = 1; u <= source->GetNbCellUses(); ++u) {
            short q = 0;
            if (Itf(source->GetCellImpl(u, &q)) != firsts[f]) continue;
            ++found;
            p = q;
          }
        }
      }
      // The origins must lead to exactly one edge use in the wire part. With none, or with
      // several, `p` would not be a reliable direction, so the vote stops with an error.
      if (found != 1 || (p != 1 && p != -1) || (o != 1 && o != -1))
        KyrSubdBlockThrowInternalError();
      vote += p == o ? 1 : -1;
    }
    if (vote < 0) wire->Invert();
  }

  KyrListPtrKyrIOrxObject lost;
  for (int i = 1; i <= partVertices.Size(); ++i) {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(partVertices[i]);
    // `ends` was filled before the joining, so a part vertex at which two kept pieces were joined
    // is still found here and is not reported as lost.
    if (std::find(ends.begin(), ends.end(), vertex) == ends.end()) lost.Append(partVertices[i]);
  }
  if (lost.Size() > 0) _Journal->ReportDeletion(lost);
}

// Positions are matched to domains by rank alone, so `_VertexPositions` must hold one entry for
// each domain of the vertex part, in the same order. Unlike the wire builder, this one also runs
// without a journal and then reports no deletions.
void KyrTopRelimitByVolumeOrx::BuildFromVertices() {
  if (!_PartVertices || !_Result) KyrSubdBlockThrowInternalError();
  for (int d = 1; d <= _PartVertices->GetNbDomains(); ++d) {
    auto* domain = dynamic_cast<KyrVqVertexInVolume*>(_PartVertices->GetDomainImpl(d));
    if (!domain) KyrSubdBlockThrowInternalError();
    // Domains are counted from 1 and positions from 0: domain 1 reads _VertexPositions[0].
    if (IsKept(_VertexPositions[d - 1], _SelectionType, false)) {
      _Result->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), 3);
    } else if (_Journal) {
      KyrListPtrKyrIOrxObject deleted;
      deleted.Append(Itf(domain->GetVertex()));
      _Journal->ReportDeletion(deleted);
    }
  }
}

// The skins are sorted first, since this gives the kept faces, the table of cells they use and the
// list of removed faces. The boundary cells can be sorted out only after that, and the shells are
// built from the kept faces once the boundary domains exist.
void KyrTopRelimitByVolumeOrx::BuildFromShells() {
  if (!GetFactory() || !_Journal || !_ShellsMultiVolume || !_Result)
    KyrSubdBlockThrowInternalError();
  const bool boundary = _BoundaryWanted && _BoundaryEdges && _BoundaryEdges->GetCount() > 0;
  // The tables are sized at one and a half times the number of boundary cells, in whole numbers: 5
  // cells give 7. Without a boundary there is no face table, and KeepOrRemoveSkin receives null.
  const int room = boundary ? 3 * _BoundaryEdges->GetCount() / 2 : 0;
  std::unique_ptr<KyrOrxHashTable> faceTable(boundary ? new KyrOrxHashTable(room) : nullptr);
  std::vector<KyrSubdBoundingFace*> removedFaces;
  const int s = _SelectionType;
  KyrListPtrKyrCell kept;
  KyrSubdArrayVqShellP& shells = _ShellsMultiVolume->GetShells();
  for (int i = 0; i < shells.GetCount(); ++i) {
    KyrVqShell* shell = shells[i];
    if (!shell) KyrSubdBlockThrowInternalError();
    KyrSubdCompositeShell* composite = shell->GetComposite();
    if (!composite) continue;
    KyrSubdArrayComponentShellP& components = composite->GetComponents();
    // The components are taken from the last to the first, so that an entry leaving the array
    // during the loop would not shift those still to be visited.
    for (int c = components.GetCount() - 1; c >= 0; --c) {
      KyrSubdComponentShell* component = components[c];
      KyrSubdIntersectionSkin* skin = component ? component->GetSkin() : nullptr;
      if (!skin) KyrSubdBlockThrowInternalError();
      const KyrSubdPosition p = skin->GetPosition();
      // The same bits as in IsKept, with a skin already marked as kept passing whatever the
      // selection is.
      const bool keep = p == KyrSubdPositionKeep || (p == KyrSubdPositionBoundary && (s & 4)) ||
                        (p == KyrSubdPositionIn && (s & 1)) || (p == KyrSubdPositionOut && (s & 2));
      if (!keep && _BoundaryWanted) {
        KyrSubdArrayBoundingFaceP& faces = skin->GetSharedFaces();
        // The faces are noted before the skin is handed over for removal. They must still be live
        // when the boundary walk below reaches them, as a dead face is an error there.
        for (int f = 0; f < faces.GetCount(); ++f) removedFaces.push_back(faces[f]);
      }
      KeepOrRemoveSkin(skin, keep ? KyrSubdPositionKeep : KyrSubdPositionRemove, kept,
                       faceTable.get());
    }
  }

  // The boundary cells that bound no kept face: edges, and vertices that bound none of those
  // edges, taken in the order the removed faces meet them and made wires and vertex domains.
  KyrOrxHashTable rest(room);
  if (boundary) {
    KyrOrxHashTable vertices(room);
    for (int i = 0; i < _BoundaryEdges->GetCount(); ++i) {
      KyrVqCell* cell = (*_BoundaryEdges)[i];
      if (!cell) KyrSubdBlockThrowInternalError();
      // The face table is complete only after every skin has gone through the loop above; testing
      // it earlier could take a cell of a kept face for a free one.
      if (faceTable->Locate(cell)) continue;
      if (cell->GetDimension() != 0) {
        rest.Insert(cell);
      } else {
        vertices.Insert(cell);
      }
    }
    if (vertices.Size() > 0) {
      for (int i = 0; i < rest.Size(); ++i) {
        KyrVqEdge* edge = static_cast<KyrVqCell*>(rest.Get(i))->CastToEdge();
        if (!edge) continue;
        KyrVqVertex* a = nullptr;
        KyrVqVertex* b = nullptr;
        edge->GetVerticesImpl(&a, &b);
        // The tables are keyed by KyrVqCell pointers, so the vertex is converted to that type
        // before the lookup. With an edge a-b and boundary vertices a, b and c, only the edge and
        // c go on.
        if (a) vertices.Remove(static_cast<KyrVqCell*>(a));
        if (b) vertices.Remove(static_cast<KyrVqCell*>(b));
      }
      for (int i = 0; i < vertices.Size(); ++i) rest.Insert(vertices.Get(i));
    }
    if (rest.Size() > 0) {
      KyrListPtrKyrCell collected;
      // Moves a cell from `rest` to `collected` and tells whether it did. Since the cell leaves
      // `rest`, one met again through another removed face is not collected twice.
      auto take = [&](KyrVqCell* cell) {
        if (!cell || !rest.Locate(cell)) return false;
        collected.Append(static_cast<KyrCell*>(cell->GetInterface()));
        rest.Remove(cell);
        return true;
      };
      // Each removed engine face in turn: the bounding edges of its loops, all of them from the
      // first until the walk comes back to it (only the first for a loop of location 2), then
      // the vertex-in-face domains of the face.
      for (KyrSubdBoundingFace* face : removedFaces) {
        KyrVqLocatedDomains* domains = KyrSubdOccurence::IsLive(face) ? face->GetDomains() : nullptr;
        if (!domains) KyrSubdBlockThrowInternalError();
        for (int d = 0; d < domains->Size(); ++d) {
          KyrVqDomain* domain = nullptr;
          short location = 0;
          domains->Access(d, domain, location);
          KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
          if (!loop) continue;
          KyrSubdBoundingEdge* first = loop->GetFirstEdge();
          for (KyrSubdBoundingEdge* at = first; at;) {
            KyrVqEdge* edge = at->GetVqEdge();
            if (edge) {
              KyrVqVertex* a = nullptr;
              KyrVqVertex* b = nullptr;
              edge->GetVerticesImpl(&a, &b);
              // A collected edge brings its own ends, so they are struck from `rest` and get no
              // vertex domain. When the edge is not collected, its ends may still be boundary
              // vertices in their own right and are tried one by one.
              if (take(edge)) {
                if (a) rest.Remove(static_cast<KyrVqCell*>(a));
                if (b) rest.Remove(static_cast<KyrVqCell*>(b));
              } else {
                take(a);
                take(b);
              }
            }
            if (location == 2) break;
            at = at->GetNextInEdgeDomainBis();
            if (at == first) break;
          }
        }
        for (int d = 0; d < domains->Size(); ++d) {
          auto* point = dynamic_cast<KyrVqVertexInFace*>((*domains)[d]);
          if (point) take(point->GetVertex());
        }
      }
      if (collected.Size() > 0) {
        KyrTopData data(Configuration(), nullptr);
        KyrRawCollint noOrientations;
        KyrListPtrKyrDomain made;
        std::unique_ptr<KyrTopToolsCreateDomains> tool(
            KyrCreateTopCreateDomains(PublicOf(_Result), collected, noOrientations, &made, data));
        if (!tool) KyrSubdBlockThrowInternalError();
        tool->Run();
      }
    }
  }
  BuildShellsFromKeptFaces(kept, _PartShells);

  // The boundary vertices that no removed face met stand as the vertex domains of their
  // intersection vertices.
  for (int i = 0; i < rest.Size(); ++i) {
    // Only cells that were not collected are still in `rest`, so no vertex gets a domain twice.
    // Without a wanted boundary the table is empty and this loop does nothing.
    auto* cell = static_cast<KyrVqCell*>(rest.Get(i));
    if (!cell || cell->GetDimension() != 0) continue;
    KyrSubdArrayOccurenceP occurrences(4);
    cell->GetOccurences(occurrences);
    // Remembers the cells whose point was handled, so that several intersection vertices of this
    // vertex in the same face or volume yield one point there. Occurrences whose container has no
    // cell are not compared and are each built.
    std::vector<KyrVqCell*> handled;
    for (int k = occurrences.GetCount() - 1; k >= 0; --k) {
      KyrSubdOccurence* occurrence = occurrences[k];
      if (!KyrSubdOccurence::IsLive(occurrence) || occurrence->IsIV() != KyrSubdBooleanTrue)
        continue;
      KyrSubdIntersectionVertex* point = occurrence->CastToIntersectionVertex();
      KyrSubdOccurence* owner = occurrence->GetContainer();
      KyrVqCell* ownerCell = owner ? owner->GetClass() : nullptr;
      if (ownerCell && std::find(handled.begin(), handled.end(), ownerCell) != handled.end())
        continue;
      if (point) point->BuildPointCellInFaceOrVolume(_Result, -1, 1);
      if (ownerCell) handled.push_back(ownerCell);
    }
  }
}
