// The manifolder's older algorithm, through the public interfaces: the full cells of the faces,
// the high-level cells (cells that bound nothing) they link, and the classification of the lumps
// and shells by those links, and their rebuild in the main result body or in bodies of their own,
// the full cells cleaned out of the shells by the boolean operator.

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopManifolder.h"
#include "KyrGeoFactory.h"
#include "KyrLump.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

constexpr const char* kSource = "KyrExtTopManifolder";

// The location given to each domain that this algorithm adds to a body, and to the one-face shells
// it creates. Domains of a rebuilt volume keep the location they had instead.
constexpr short kInBody = 3;

// Null passes through as null, so callers can chain this on an unchecked domain and test the
// result once.
KyrVqDomain* VqOf(KyrDomain* domain) {
  return domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
}

// Gives null both for a null object and for an object whose interface is of another type, so one
// test by the caller covers both cases.
template <class T>
T* ItfOf(KyrVqTopology* object) {
  return object ? dynamic_cast<T*>(object->GetInterface()) : nullptr;
}

int ShellConnectedThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Manifold_CheckShellConnected");
    // A level of -2 means that nothing is forced and selects the built-in level. Other values are
    // taken as they are, so a forced 0 lets any configuration level of 0 or more pass the test in
    // Manifoldise_OldAlgo.
    return forced == -2 ? KyrOrxVersionLevel_Manifold_CheckShellConnected : forced;
  });
}

KyrVqCell* VqOf(KyrCell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}

// Keeps the list free of nulls and duplicates and in order of first insertion. Locate gives a
// 1-based position, with 0 for absent.
void AddOnce(KyrListPtrKyrCell& cells, KyrCell* cell) {
  if (cell && !cells.Locate(cell)) cells.Append(cell);
}

// The climb of the bounded-cells relation from `cell` in `body` (see
// RetrieveHLCellsContainingCell).
void Climb(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& cells, int dimension) {
  // The climb stops at the first cells whose dimension is at least the one asked for, and -1
  // climbs to the top. With dimension 2 from a vertex, an edge (1) is climbed further, while a
  // face (2) is added and not passed. The start cell itself is not measured against the dimension.
  KyrVqCell* vq = VqOf(cell);
  std::unique_ptr<KyrBoundedCellsIterator> it(vq && body ? vq->CreateBoundedCellsIterator(body)
                                                         : nullptr);
  // Without a body or an implementation there is nothing to climb, so the cell stands for itself;
  // AddOnce drops it if it is null.
  if (!it) {
    AddOnce(cells, cell);
    return;
  }
  it->Reset();
  KyrCell* bounded = it->Next(nullptr, nullptr);
  // A cell that bounds nothing in the body is a top cell and is added whatever dimension was asked
  // for, so a free edge can turn up in a search for dimension 2.
  if (!bounded) {
    AddOnce(cells, cell);
    return;
  }
  // Two edges of one face both lead up from their shared vertex to that face. The walk visits it
  // twice, but AddOnce lists it once.
  for (; bounded; bounded = it->Next(nullptr, nullptr)) {
    KyrVqCell* up = VqOf(bounded);
    // A bounded cell without an implementation counts as dimension 3, so a climb to a given
    // dimension ends there. With -1 the recursive call adds it through the missing-iterator
    // branch.
    const int upDimension = up ? up->GetDimension() : 3;
    if (dimension == -1 || dimension > upDimension)
      Climb(body, bounded, cells, dimension);
    else
      AddOnce(cells, bounded);
  }
}

}  // namespace

// Past the null check, fullCells_ is either null or non-empty when this returns, so a later test
// of the pointer is enough to know whether there are full cells. An existing list is reused rather
// than replaced.
int KyrExtTopManifolder::FillFullCells(KyrListPtrKyrCell* cells) {
  if (!cells) {
    KyrOrxnull(kSource, __LINE__);
    return 0;
  }
  if (!fullCells_) fullCells_ = new KyrListPtrKyrCell;
  KyrSubdBooleanOperators::RetrieveFullCells(inputBody_, inputBody_, *fullCells_, cells);
  const int count = fullCells_->Size();
  if (count == 0) {
    delete fullCells_;
    fullCells_ = nullptr;
  }
  return count;
}

void KyrExtTopManifolder::RetrieveHLCellsContainingCell(KyrCell* cell, KyrListPtrKyrCell& cells,
                                                        int dimension) {
  Climb(inputBody_, cell, cells, dimension);
}

// The same climb as RetrieveHLCellsContainingCell, but in a body of the caller's choice instead of
// the input body. The domain list is left untouched, so callers must not expect owners in it.
void KyrExtTopManifolder::FindOwnerCellsAndDoms(KyrBody* body, KyrCell* cell,
                                                KyrListPtrKyrCell& cells, KyrListPtrKyrDomain&,
                                                int dimension) {
  Climb(body, cell, cells, dimension);
}

// The vertex counts as on the border when at least one edge it bounds in the input body belongs to
// a loop of the face. The test goes through edges, so a vertex lying alone inside the face gives
// false, as does a missing implementation or input body.
bool KyrExtTopManifolder::IsVertexBoardingFace(KyrCell* vertex, KyrCell* face) {
  KyrVqCell* vqFace = VqOf(face);
  KyrVqCell* vqVertex = VqOf(vertex);
  if (!vqFace || !vqVertex || !inputBody_) return false;
  KyrListPtrKyrCell edges;
  {
    std::unique_ptr<KyrBoundedCellsIterator> it(vqVertex->CreateBoundedCellsIterator(inputBody_));
    if (it) {
      it->Reset();
      while (KyrCell* edge = it->Next(nullptr, nullptr)) AddOnce(edges, edge);
    }
  }
  KyrVqLocatedDomains* domains = vqFace->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    // Only loops at location 1 or -1 form the border here. Domains of other kinds, and loops at
    // other locations, are passed over, so an edge lying inside the face does not make its ends
    // border vertices.
    if (!domain || !domain->CastToLoop() || (location != -1 && location != 1)) continue;
    for (int e = 1; e <= edges.Size(); ++e)
      if (domain->Owns(edges[e])) return true;
  }
  return false;
}

// Reduces the full cells of the face to those through which it can be linked to other cells. Full
// vertices are taken directly; full edges are judged by their ends. Results are added to `cells`
// without clearing it.
void KyrExtTopManifolder::RetrieveInternsVerticesAndFullCuttingEdges(KyrCell* face,
                                                                     KyrListPtrKyrCell& cells) {
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  // Without a configuration the level is 0, the oldest behaviour.
  const int level = configuration
                        ? configuration->GetOrxLevel("Orx_Versionning_IR172001_FullEdgeCuttingFace")
                        : 0;
  KyrListPtrKyrCell full;
  KyrListPtrKyrCell discarded;
  KyrSubdBooleanOperators::RetrieveFullCells(inputBody_, face, full, &discarded);
  for (int i = 1; i <= full.Size(); ++i) {
    KyrVqCell* vq = VqOf(full[i]);
    if (!vq) continue;
    if (vq->GetDimension() == 0) {
      AddOnce(cells, full[i]);
      continue;
    }
    KyrVqEdge* edge = vq->CastToEdge();
    if (!edge) continue;
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    edge->GetVerticesImpl(&ends[0], &ends[1]);
    // An edge with one end on the border and one inside contributes only the inner vertex. With
    // both ends on the border no vertex is added, and the edge itself is, provided the level is
    // high enough; below that level such an edge gives no link at all. An end without an interface
    // counts on neither side.
    int onBoundary = 0;
    for (KyrVqVertex* end : ends) {
      auto* itf = end ? dynamic_cast<KyrCell*>(end->GetInterface()) : nullptr;
      if (!itf) continue;
      if (IsVertexBoardingFace(itf, face))
        ++onBoundary;
      else
        AddOnce(cells, itf);
    }
    if (onBoundary == 2 && level >= KyrOrxVersionLevel_IR172001_FullEdgeCuttingFace)
      AddOnce(cells, full[i]);
  }
}

// A face is searched directly, any other cell through all its faces. Each inner vertex or cutting
// edge found is then climbed to the top of the input body. The result can contain the starting
// cell itself, which callers have to skip.
void KyrExtTopManifolder::RetrieveHLCellsLinkedByFull(KyrCell* cell, KyrListPtrKyrCell& cells) {
  KyrVqCell* vq = VqOf(cell);
  if (!vq) return;
  KyrListPtrKyrCell faces;
  if (vq->GetDimension() == 2)
    faces.Append(cell);
  else
    vq->GetAllCells(faces, 2);
  for (int f = 1; f <= faces.Size(); ++f) {
    KyrListPtrKyrCell inner;
    RetrieveInternsVerticesAndFullCuttingEdges(faces[f], inner);
    for (int i = 1; i <= inner.Size(); ++i) RetrieveHLCellsContainingCell(inner[i], cells, -1);
  }
}

// Takes ownership of `cells` on each path: the list is stored, or merged into the domain's
// existing list and deleted, or deleted on bad input. The caller must not use it afterwards. The
// entry of domainsToIsolate_ at position i, counted from 1, belongs to cellsToIsolate_[i - 1].
void KyrExtTopManifolder::AddCellsToIsolate(KyrDomain* domain, KyrListPtrKyrCell* cells) {
  if (!domain || !cells) {
    KyrOrxnull(kSource, __LINE__);
    delete cells;
    return;
  }
  if (!domainsToIsolate_) {
    domainsToIsolate_ = new KyrListPtrKyrDomain;
    cellsToIsolateCapacity_ = 2;
    cellsToIsolate_ = new KyrListPtrKyrCell*[cellsToIsolateCapacity_]();
  }
  // A domain already registered keeps its single entry, since a second one would have it rebuilt
  // twice in step 7.
  const int at = domainsToIsolate_->Locate(domain);
  if (at != 0) {
    KyrListPtrKyrCell* own = cellsToIsolate_[at - 1];
    for (int i = 1; i <= cells->Size(); ++i) AddOnce(*own, (*cells)[i]);
    delete cells;
    return;
  }
  domainsToIsolate_->Append(domain);
  if (cellsToIsolateCount_ == cellsToIsolateCapacity_) {
    // The capacity goes from 2 to 6 and then to 14. The trailing parentheses on the new array set
    // the unused slots to null.
    const int capacity = 2 * cellsToIsolateCount_ + 2;
    auto** grown = new KyrListPtrKyrCell*[capacity]();
    for (int i = 0; i < cellsToIsolateCount_; ++i) grown[i] = cellsToIsolate_[i];
    // Frees only the array of pointers; the lists it pointed to are now reached through the new
    // array.
    delete[] cellsToIsolate_;
    cellsToIsolate_ = grown;
    cellsToIsolateCapacity_ = capacity;
  }
  cellsToIsolate_[cellsToIsolateCount_++] = cells;
}

// Spreads the domains of the input body over the working lists, or adds them to the main result
// body unchanged. Order matters when there are no full cells: a lump or shell can start wireCells_
// through its links, and then only the wires that follow it in the body are gathered.
void KyrExtTopManifolder::ClassifyHLDomains(bool hasFullCells) {
  if (!inputBody_ || !mainResultBody_) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  for (int i = 1; i <= inputBody_->GetNbDomains(); ++i) {
    KyrDomain* domain = inputBody_->GetDomain(i);
    KyrVqDomain* vq = VqOf(domain);
    if (!vq) {
      KyrOrxnull(kSource, __LINE__);
      continue;
    }
    if (vq->CastToLump()) {
      ClassifyLump(domain);
    } else if (vq->CastToShell()) {
      ClassifyHLShell(domain);
    } else if (vq->CastToWire()) {
      // With full cells the list exists beforehand, so each wire is broken into its edges for the
      // common wire body. Without them a wire is gathered only if some linked edge is already
      // listed, and otherwise stays whole.
      if (wireCells_ && (hasFullCells || wireCells_->Size() > 0)) {
        for (int c = 1; c <= vq->GetNbCellUses(); ++c) {
          short orientation = 1;
          KyrCell* edge = vq->GetCell(c, &orientation);
          if (!edge || wireCells_->Locate(edge)) continue;
          wireCells_->Append(edge);
          wireOrientations_.Append(orientation);
        }
      } else {
        mainResultBody_->AddDomainWithLocation(domain, kInBody);
      }
    } else if (vq->CastToVertexInVolume()) {
      // Stricter than for wires: a lone vertex joins the wire step only when there are full cells,
      // even if linked edges were gathered.
      if (wireCells_ && hasFullCells) {
        short orientation = 1;
        KyrCell* vertex = vq->GetCell(1, &orientation);
        if (vertex && !wireCells_->Locate(vertex)) {
          wireCells_->Append(vertex);
          wireOrientations_.Append(orientation);
        }
      } else {
        mainResultBody_->AddDomainWithLocation(domain, kInBody);
      }
    } else {
      KyrOrxnull(kSource, __LINE__);
    }
  }
}

// A lump is classified over its volumes, a shell over its faces: a cell linked by a full cell to
// another cell of the same dimension in the same domain must be isolated; links to cells of the
// other dimension, or of the same dimension elsewhere, tie the domain to the outside; linked wire
// cells are gathered for the wire step. A lump keeps the outside mark of its last volume that
// stays (in lump order), a shell the mark of any of its faces.
void KyrExtTopManifolder::ClassifyDomainOverCells(KyrDomain* domain, short cellDimension) {
  KyrVqDomain* vq = VqOf(domain);
  if (!vq) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  // For a lump whose volumes A and B both stay, with only A linked outside, the order A, B ends
  // with no mark and the order B, A ends with one. A shell in the same case is marked in both
  // orders.
  const bool lastMarkWins = cellDimension == 3;
  bool linkedOutside = false;
  bool hasLinks = false;
  KyrListPtrKyrCell* toIsolate = nullptr;
  try {
    for (int c = 1; c <= vq->GetNbCellUses(); ++c) {
      KyrCell* own = vq->GetCell(c);
      KyrListPtrKyrCell linked;
      RetrieveHLCellsLinkedByFull(own, linked);
      // This comes before the cell itself is skipped, so a face linked only to itself still
      // counts. Its domain is then rebuilt and cleaned instead of being added as it is.
      if (linked.Size() > 0) hasLinks = true;
      bool isolate = false;
      bool outside = false;
      for (int l = 1; l <= linked.Size(); ++l) {
        KyrCell* other = linked[l];
        KyrVqCell* cell = VqOf(other);
        const short dimension = cell ? cell->GetDimension() : -1;
        if (other == own) continue;
        if (dimension == 1) {
          // Creating the list here also decides how ClassifyHLDomains treats the wires it meets
          // later, and makes the wire body be built even without full cells.
          if (!wireCells_) wireCells_ = new KyrListPtrKyrCell;
          if (!wireCells_->Locate(other)) {
            wireCells_->Append(other);
            wireOrientations_.Append(cell->GetGeometryOrientation());
          }
        } else if (dimension == cellDimension) {
          if (vq->Owns(other))
            isolate = true;
          else
            outside = true;
        } else if (dimension == 2 || dimension == 3) {
          outside = true;
        } else {
          KyrOrxnull(kSource, __LINE__);
        }
      }
      // Isolation wins over an outside link: a cell linked both ways is set apart and leaves the
      // domain's outside mark as it was.
      if (isolate) {
        if (!toIsolate) toIsolate = new KyrListPtrKyrCell;
        toIsolate->Append(own);
      } else if (lastMarkWins) {
        linkedOutside = outside;
      } else if (outside) {
        linkedOutside = true;
      }
    }
  } catch (const KyrError&) {
    // The list belongs to this method until AddCellsToIsolate takes it, so it has to be freed
    // before an error goes on.
    delete toIsolate;
    throw;
  }
  // A domain may be entered in both linkedOutside_ and domainsToIsolate_. Step 7 handles it and
  // takes it out of linkedOutside_, so that step 8 does not build it again.
  if (linkedOutside) {
    if (!linkedOutside_) linkedOutside_ = new KyrListPtrKyrDomain;
    linkedOutside_->Append(domain);
    if (toIsolate) AddCellsToIsolate(domain, toIsolate);
  } else if (toIsolate) {
    AddCellsToIsolate(domain, toIsolate);
  } else if (hasLinks) {
    if (!linkedInside_) linkedInside_ = new KyrListPtrKyrDomain;
    linkedInside_->Append(domain);
  } else {
    mainResultBody_->AddDomainWithLocation(domain, kInBody);
  }
}

void KyrExtTopManifolder::ClassifyLump(KyrDomain* lump) { ClassifyDomainOverCells(lump, 3); }

void KyrExtTopManifolder::ClassifyHLShell(KyrDomain* shell) { ClassifyDomainOverCells(shell, 2); }

// Returns the input volume itself when it holds no full cells, so the result may be shared with
// the input body and must not be altered as if it were new. Otherwise it is a new volume in
// `target`, or null when an argument or the creation fails.
KyrCell* KyrExtTopManifolder::ManifoldiseVolume(KyrCell* volume, KyrBody* target,
                                                KyrTopOperator* booleanOperator) {
  auto* cleaner = dynamic_cast<KyrTopBooleanOperator*>(booleanOperator);
  KyrVqCell* vq = VqOf(volume);
  KyrVqVolume* vqVolume = vq ? vq->CastToVolume() : nullptr;
  if (!vqVolume || !target || !cleaner) {
    KyrOrxnull(kSource, __LINE__);
    return nullptr;
  }
  KyrListPtrKyrCell full;
  if (KyrSubdBooleanOperators::RetrieveFullCells(inputBody_, volume, full, nullptr) == 0)
    return volume;
  KyrVolume* made = target->CreateVolume();
  KyrVqVolume* vqMade = made ? KyrOrxTopologyImpl::GetImplementVqVolume(made) : nullptr;
  if (!vqMade) {
    KyrOrxnull(kSource, __LINE__);
    return nullptr;
  }
  KyrVqLocatedDomains* domains = vqVolume->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    auto* itf = ItfOf<KyrDomain>(domain);
    if (!itf) continue;
    KyrListPtrKyrCell cells;
    // The original domain is the fallback: it is kept if it holds no full cells, is not a shell,
    // or gets no new shell from the cleaner. A new volume can thus mix cleaned and original
    // domains, each at its former location.
    KyrDomain* kept = itf;
    if (KyrSubdBooleanOperators::RetrieveFullCells(inputBody_, itf, cells, nullptr) > 0) {
      auto* shell = dynamic_cast<KyrShell*>(itf);
      KyrShell* cleaned =
          shell ? cleaner->FullCleanerForShell(shell, inputBody_, target, nullptr, nullptr)
                : nullptr;
      if (cleaned) kept = cleaned;
    }
    vqMade->AddDomain(kept, location);
  }
  return made;
}

namespace {

// A new lump of `target` rebuilt from the volumes of `lump` for which `take` answers true, each
// through ManifoldiseVolume with its orientation; null when no volume was taken.
template <class Take>
KyrLump* RebuildLump(KyrExtTopManifolder& manifolder, KyrVqDomain* lump, KyrBody* target,
                     KyrTopOperator* cleaner, Take take) {
  KyrLump* made = nullptr;
  for (int c = 1; c <= lump->GetNbCellUses(); ++c) {
    short orientation = 1;
    KyrCell* volume = lump->GetCell(c, &orientation);
    if (!take(volume)) continue;
    // The lump is created with the first volume taken, so when `take` refuses them all no empty
    // lump is left in the target.
    if (!made) made = target->CreateLump();
    KyrCell* rebuilt = manifolder.ManifoldiseVolume(volume, target, cleaner);
    if (KyrVqDomain* vq = made ? KyrOrxTopologyImpl::GetImplementVqDomain(made) : nullptr)
      if (rebuilt) vq->AddCell(rebuilt, orientation);
  }
  return made;
}

// The cleaned copy of `shell` in `target`, or the shell itself when none of its faces holds a
// full cell.
KyrShell* CleanShell(KyrTopBooleanOperator* cleaner, KyrShell* shell, KyrBody* input,
                     KyrBody* target, KyrListPtrKyrCell* toRemove, KyrListPtrKyrCell* removed) {
  KyrShell* cleaned = cleaner->FullCleanerForShell(shell, input, target, toRemove, removed);
  return cleaned ? cleaned : shell;
}

// Whether the faces of `shell` hold together: the faces reached from its first face through
// shared edges are all its faces. The adjacency is read from the edges of each face; an error of
// the platform while reading it is flushed and the shell then counts as connected.
bool IsShellConnected(KyrShell* shell) {
  KyrVqShell* vq = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  if (!vq) {
    KyrOrxnull(kSource, __LINE__);
    return true;
  }
  try {
    const int count = vq->GetNbFaces();
    // An empty shell must leave here, because the search below starts from index 0.
    if (count == 0) return true;
    std::vector<KyrListPtrKyrCell> edges(static_cast<std::size_t>(count));
    // A face without an implementation keeps an empty edge list, so no other face can reach it and
    // a shell of several faces then counts as not connected.
    for (int f = 1; f <= count; ++f)
      if (KyrVqFace* face = vq->GetFaceImpl(f)) face->GetAllCells(edges[f - 1], 1);
    std::vector<bool> reached(static_cast<std::size_t>(count), false);
    // Depth-first search over face indices, each pushed once because it is marked when found. With
    // three faces of which only the first two share an edge, `seen` ends at 2, which differs from
    // 3, and the shell is not connected.
    std::vector<int> pending{0};
    reached[0] = true;
    int seen = 1;
    while (!pending.empty()) {
      const int at = pending.back();
      pending.pop_back();
      for (int other = 0; other < count; ++other) {
        if (reached[other]) continue;
        bool shared = false;
        for (int e = 1; e <= edges[at].Size() && !shared; ++e)
          shared = edges[other].Locate(edges[at][e]) != 0;
        if (!shared) continue;
        reached[other] = true;
        ++seen;
        pending.push_back(other);
      }
    }
    return seen == count;
  } catch (KyrError& error) {
    // An error saying that something is not yet built goes on to the caller; only the others are
    // flushed and answered with true.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return true;
  }
}

}  // namespace

// Classification runs first because the later steps only consume the lists it fills. Bodies are
// appended to resultBodies_ in step order: those of domains with isolated cells, those of domains
// linked outside, the wire body, and the main body at the end.
void KyrExtTopManifolder::Manifoldise_OldAlgo(KyrOrxJournalList* journal,
                                              KyrListPtrKyrCell* fullCells) {
  if (!resultBodies_ || !mainResultBody_ || !inputBody_) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  KyrGeoFactory* factory = factory_ ? factory_ : inputBody_->GetFactory();
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  const int edgeLevel =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Manifolder_EdgeOrientation") : 0;
  const bool oldEdges = edgeLevel < KyrOrxVersionLevel_Manifolder_EdgeOrientation;
  const bool hasFull = fullCells && fullCells->Size() > 0;

  // The fresh list must exist before the classification, since ClassifyHLDomains gathers wires and
  // lone vertices only into an existing list.
  if (hasFull) {
    delete wireCells_;
    wireCells_ = new KyrListPtrKyrCell;
  }
  // Below the edge orientation level the full cells go in before the classification, so the Locate
  // tests there see them and do not list the same edge again. From that level on they are appended
  // after the gathered cells instead.
  if (oldEdges && hasFull) {
    for (int i = 1; i <= fullCells->Size(); ++i) wireCells_->Append((*fullCells)[i]);
  }
  ClassifyHLDomains(hasFull);

  const KyrTopData data(configuration, journal);
  // The create-domains tools get the configuration alone (see the newer algorithm).
  const KyrTopData toolData(configuration, nullptr);
  // The operator serves all the steps and is given up with Release on both the normal and the
  // error path, so no step may return early from inside the try block.
  auto* cleaner = new KyrTopBooleanOperator(factory, &data, nullptr);
  try {
    // 6. The domains linked only among themselves stay in the main result body.
    for (int i = 1; linkedInside_ && i <= linkedInside_->Size(); ++i) {
      KyrDomain* domain = (*linkedInside_)[i];
      KyrVqDomain* vq = VqOf(domain);
      KyrDomain* made = nullptr;
      if (vq && vq->CastToLump())
        made = RebuildLump(*this, vq, mainResultBody_, cleaner, [](KyrCell*) { return true; });
      else if (vq && vq->CastToShell())
        made = CleanShell(cleaner, dynamic_cast<KyrShell*>(domain), inputBody_, mainResultBody_,
                          nullptr, nullptr);
      else
        KyrOrxnull(kSource, __LINE__);
      if (made) mainResultBody_->AddDomainWithLocation(made, kInBody);
    }

    // 7. The domains with cells to isolate.
    for (int i = 1; domainsToIsolate_ && i <= domainsToIsolate_->Size(); ++i) {
      KyrDomain* domain = (*domainsToIsolate_)[i];
      KyrListPtrKyrCell* isolate = cellsToIsolate_[i - 1];
      KyrVqDomain* vq = VqOf(domain);
      KyrBody* target = mainResultBody_;
      // A domain that is also linked outside gets a body of its own instead of the main one. It
      // leaves linkedOutside_ only once that body exists, so if the creation fails step 8 still
      // finds it.
      if (linkedOutside_ && linkedOutside_->Locate(domain)) {
        target = factory->CreateBody(1, "");
        if (!target) {
          KyrOrxnull(kSource, __LINE__);
          continue;
        }
        resultBodies_->Append(target);
        linkedOutside_->RemoveValue(domain);
      }
      KyrDomain* made = nullptr;
      if (vq && vq->CastToLump()) {
        // The volumes that stay are rebuilt together. If all are isolated, `made` is null and
        // nothing is added to the target for this lump.
        made = RebuildLump(*this, vq, target, cleaner,
                           [&](KyrCell* volume) { return !isolate->Locate(volume); });
        // Each isolated volume gets a separate body with a lump of one volume. In a lump of A, B
        // and C with B and C isolated, A stays in the target and two further bodies are made.
        for (int c = 1; c <= isolate->Size(); ++c) {
          KyrBody* alone = factory->CreateBody(1, "");
          if (!alone) continue;
          KyrLump* lump = alone->CreateLump();
          KyrCell* rebuilt = ManifoldiseVolume((*isolate)[c], alone, cleaner);
          short orientation = 1;
          // Called for its output: it reads the orientation the volume has in the original lump,
          // so that the new lump uses it the same way.
          vq->Owns((*isolate)[c], &orientation);
          if (KyrVqDomain* vqLump = VqOf(lump))
            if (rebuilt) vqLump->AddCell(rebuilt, orientation);
          alone->AddDomainWithLocation(lump, kInBody);
          resultBodies_->Append(alone);
        }
      } else if (vq && vq->CastToShell()) {
        // The cleaner takes the faces to isolate out of the shell and hands them back here; each
        // then becomes the only face of a shell in its own body.
        KyrListPtrKyrCell separated;
        KyrShell* cleaned = CleanShell(cleaner, dynamic_cast<KyrShell*>(domain), inputBody_, target,
                                       isolate, &separated);
        for (int f = 1; f <= separated.Size(); ++f) {
          KyrBody* alone = factory->CreateBody(1, "");
          if (!alone) continue;
          KyrShell* own = alone->CreateShell(kInBody);
          if (KyrVqDomain* vqShell = VqOf(own)) vqShell->AddCell(separated[f], 1);
          alone->AddDomainWithLocation(own, kInBody);
          resultBodies_->Append(alone);
        }
        made = cleaned;
        // Only a newly made shell is tested. When the cleaner returns the input shell itself, it
        // still belongs to the input body and must not be split or removed from its container.
        if (edgeLevel >= ShellConnectedThreshold() && cleaned && cleaned != domain &&
            !IsShellConnected(cleaned)) {
          // Each connected group of faces of the cleaned shell becomes a shell of its own.
          KyrListPtrKyrCell faces;
          KyrVqDomain* vqCleaned = VqOf(cleaned);
          for (int f = 1; vqCleaned && f <= vqCleaned->GetNbCellUses(); ++f)
            faces.Append(vqCleaned->GetCell(f));
          KyrListPtrKyrDomain groups;
          KyrRawCollint none;
          KyrTopToolsCreateDomains* tool =
              KyrCreateTopCreateDomains(target, faces, none, &groups, 0, nullptr, configuration, 0);
          if (tool) {
            try {
              tool->Run();
            } catch (...) {
              tool->Release();
              throw;
            }
            tool->Release();
          }
          // The connected groups replace the cleaned shell, which is taken out of its container so
          // that it does not linger there without belonging to a body.
          if (KyrOrxObject* impl = cleaned->GetImpl())
            if (KyrOrxContainer* container = impl->GetContainer()) container->Remove(impl);
          for (int d = 1; d <= groups.Size(); ++d)
            target->AddDomainWithLocation(groups[d], kInBody);
          // The groups are already in the target, so clearing this keeps the removed shell from
          // being added below.
          made = nullptr;
        }
        // A shell all of whose faces were isolated is left empty: it is no domain of a body.
        KyrVqDomain* vqMade = VqOf(made);
        // Comparing with `domain` protects the input shell: only a shell made in this step may be
        // removed from its container.
        if (made && made != domain && vqMade && vqMade->GetNbCellUses() == 0) {
          if (KyrOrxContainer* container = vqMade->GetContainer()) container->Remove(vqMade);
          made = nullptr;
        }
      } else {
        KyrOrxnull(kSource, __LINE__);
      }
      if (made) target->AddDomainWithLocation(made, kInBody);
    }

    // 8. The domains still linked outside go into bodies of their own.
    for (int i = 1; linkedOutside_ && i <= linkedOutside_->Size(); ++i) {
      KyrDomain* domain = (*linkedOutside_)[i];
      KyrVqDomain* vq = VqOf(domain);
      KyrBody* body = factory->CreateBody(1, "");
      if (!body) {
        KyrOrxnull(kSource, __LINE__);
        continue;
      }
      KyrDomain* made = nullptr;
      if (vq && vq->CastToLump())
        made = RebuildLump(*this, vq, body, cleaner, [](KyrCell*) { return true; });
      else if (vq && vq->CastToShell())
        made = CleanShell(cleaner, dynamic_cast<KyrShell*>(domain), inputBody_, body, nullptr,
                          nullptr);
      if (made) body->AddDomainWithLocation(made, kInBody);
      resultBodies_->Append(body);
    }

    // 9 and 10. The full cells and the wires gather into one body of wire domains.
    if (!oldEdges && hasFull) {
      if (!wireCells_) wireCells_ = new KyrListPtrKyrCell;
      for (int i = 1; i <= fullCells->Size(); ++i) wireCells_->Append((*fullCells)[i]);
    }
    // The list can exist without full cells, when a lump or shell was found linked to an edge.
    if (wireCells_) {
      KyrBody* wires = factory->CreateBody(1, "");
      if (!wires) {
        KyrOrxnull(kSource, __LINE__);
      } else {
        KyrRawCollint orientations;
        // Below the edge orientation level all the gathered orientations are passed. From that
        // level on the loop ends after the first, so five gathered edges give one orientation.
        // With none gathered the list stays empty.
        for (int i = 1; i <= wireOrientations_.Size() && (i == 1 || oldEdges); ++i)
          orientations.Append(wireOrientations_[i]);
        KyrListPtrKyrDomain made;
        KyrTopToolsCreateDomains* tool =
            KyrCreateTopCreateDomains(wires, *wireCells_, orientations, &made, toolData);
        if (tool) {
          try {
            tool->Run();
          } catch (...) {
            // The tool is released here and the error rethrown; the outer handler then releases
            // the cleaner, so each object is released once.
            tool->Release();
            throw;
          }
          tool->Release();
        }
        resultBodies_->Append(wires);
      }
    }

    // 11. The main result body comes last.
    if (mainResultBody_->GetNbDomains() > 0) resultBodies_->Append(mainResultBody_);
  } catch (...) {
    cleaner->Release();
    throw;
  }
  cleaner->Release();
}
