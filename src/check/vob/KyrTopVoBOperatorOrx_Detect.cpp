// The detections of the volume-of-body operator on the body to check: collisions through the
// body checker, the self-intersection trace of the faces, and the non-manifold edges and
// vertices among the cells that the checked operation created or changed.

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCheckerBody.h"
#include "KyrCheckerBodyImpl.h"
#include "KyrCreateBodyChecker.h"
#include "KyrDiffMathBoxForFaces.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrIntersectionAutoSurImp.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrTopData.h"
#include "KyrTopVoBOperatorOrx.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

// The key that CheckCollisions and FindNonManifoldCells both hand to GetOrxLevel; the level it
// yields switches on the invariant blocks in the one and the face-based source test in the other.
constexpr const char* kLevelTag = "Vb yu v kqgn !";

// An object is live when it has an implementation that still belongs to a container; null, or an
// object taken out of its container, answers false.
bool IsLive(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl && impl->GetContainer();
}

// Null for a null object, for an object that is not a cell and for a cell that is no longer live,
// so one test of the result covers the three cases.
KyrCell* LiveCell(KyrIOrxObject* object) {
  auto* cell = dynamic_cast<KyrCell*>(object);
  return cell && IsLive(cell) ? cell : nullptr;
}

// The cells that bound `cell` (the edges of a face, the vertices of an edge), in order.
void BoundingCells(KyrCell* cell, std::vector<KyrCell*>& out) {
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  // Without implementation or iterator `out` stays as it was; callers then see a cell without
  // boundary, not an error.
  if (!impl) return;
  std::unique_ptr<KyrBoundaryIterator> it(impl->CreateBoundaryIterator());
  if (!it) return;
  for (KyrCell* c = it->Next(nullptr, nullptr, nullptr); c; c = it->Next(nullptr, nullptr, nullptr))
    out.push_back(c);
}

// The distinct cells that `cell` bounds in `body` (the faces of an edge, the edges of a vertex).
void BoundedCells(KyrCell* cell, KyrBody* body, std::vector<KyrCell*>& out) {
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!impl || !body) return;
  std::unique_ptr<KyrBoundedCellsIterator> it(impl->CreateBoundedCellsIterator(body));
  if (!it) return;
  for (KyrCell* c = it->Next(nullptr, nullptr); c; c = it->Next(nullptr, nullptr)) {
    // The iterator may give a cell more than once, for example a face that closes on itself along
    // the edge. FindNonManifoldCells compares the number of faces with 2, so a face A met twice
    // and a face B met once must count as 2, not 3.
    bool seen = false;
    for (KyrCell* o : out) seen = seen || o == c;
    if (!seen) out.push_back(c);
  }
}

// Bounding cells that are not edges are passed over, which keeps the table to edges;
// FindNonManifoldCells treats each entry as one.
void AddEdgesOfFace(KyrCell* face, KyrCellHashTable& edges) {
  std::vector<KyrCell*> bounding;
  BoundingCells(face, bounding);
  for (KyrCell* edge : bounding)
    if (dynamic_cast<KyrEdge*>(edge)) edges.Insert(edge);
}

// Created vertices are left out on purpose of the table's content: it holds edges, and
// FindNonManifoldCells derives its vertices from the ends of those edges.
void AddCreatedCells(const KyrListPtrKyrCell& created, KyrCellHashTable& edges) {
  for (KyrCell* cell : created) {
    if (dynamic_cast<KyrEdge*>(cell)) edges.Insert(cell);
  }
  for (KyrCell* cell : created) {
    if (dynamic_cast<KyrFace*>(cell)) AddEdgesOfFace(cell, edges);
  }
}

// One source in `input` is enough. The tracker must not be null and must already have its output
// body and journal, otherwise there is no history to trace the cell through.
bool HasSource(KyrOrxCellTracker* tracker, KyrCell* cell, KyrBody* input, KyrBody* output) {
  KyrListPtrKyrCell sources;
  tracker->GetSource(cell, input, output, sources);
  return sources.Size() > 0;
}

// The vertex's faces form more than one fan: the faces around the vertex, joined when they
// share an edge at the vertex, fall into two or more groups.
bool HasSeveralFans(KyrCell* vertex, KyrBody* body) {
  std::vector<KyrCell*> edges;
  BoundedCells(vertex, body, edges);
  std::vector<KyrCell*> faces;
  // A union-find over `faces`: group[i] is the index of the parent of faces[i], and a face that is
  // its own parent stands for a fan. Example: edge 1 has faces A, B and edge 2 has C, D, which
  // gives 0, 0, 2, 2 and two fans. A third edge with B, C then sets group[2] to 0, and one fan is
  // left.
  std::vector<int> group;
  auto indexOf = [&](KyrCell* face) {
    for (size_t i = 0; i < faces.size(); ++i)
      if (faces[i] == face) return static_cast<int>(i);
    // Both vectors grow together, so an index is valid in both; the new face starts as its own
    // parent, a fan of one.
    faces.push_back(face);
    group.push_back(static_cast<int>(group.size()));
    return static_cast<int>(faces.size()) - 1;
  };
  // The walk ends because the loop below links a root to a root only, which cannot close a cycle;
  // linking a root to itself changes nothing.
  auto root = [&](int i) {
    while (group[i] != i) i = group[i];
    return i;
  };
  for (KyrCell* edge : edges) {
    std::vector<KyrCell*> around;
    BoundedCells(edge, body, around);
    int first = -1;
    for (KyrCell* face : around) {
      if (!dynamic_cast<KyrFace*>(face)) continue;
      const int i = indexOf(face);
      if (first < 0)
        first = i;
      else
        group[root(i)] = root(first);
    }
  }
  // Counts the roots. A vertex without faces has 0 groups and answers false, and an edge that
  // bounds no face adds no group.
  int groups = 0;
  for (size_t i = 0; i < faces.size(); ++i)
    groups += root(static_cast<int>(i)) == static_cast<int>(i);
  return groups > 1;
}

// The geometry of a face (its surface) or of an edge (its curve); null for anything else.
void* GeometryOf(KyrIOrxObject* object) {
  // The address serves for identity only: CheckCollisions compares the geometry before and after a
  // change to see whether the cell kept it.
  if (auto* face = dynamic_cast<KyrFace*>(object)) return face->GetSurface();
  if (auto* edge = dynamic_cast<KyrEdge*>(object)) return edge->GetCurve();
  return nullptr;
}

// The cells that make up the domains of `body`: its faces when it has some, otherwise its
// edges, otherwise its vertices.
void CellsOfDomains(KyrBody* body, KyrListPtrKyrCell& cells) {
  // The loop stops at the first dimension that yields cells, so a body of loose edges gives its
  // edges and not their vertices. `cells` must come in empty; otherwise nothing is collected.
  for (short dimension = 2; dimension >= 0 && cells.Size() == 0; --dimension)
    body->GetAllCells(cells, dimension);
}

// The interruption of a run (the platform's error 110).
bool IsInterruption(const KyrError& error) {
  const std::string& id = error.GetMessageId();
  // Compares the last four characters, so an identifier ending in "_110" matches and one ending in
  // "_1100" does not. The size test keeps the subtraction from wrapping around on a shorter
  // identifier.
  return id.size() >= 4 && id.compare(id.size() - 4, 4, "_110") == 0;
}

}  // namespace

void KyrTopVoBOperatorOrx::CollectJournalCells(KyrOrxJournalList* journal,
                                               KyrListPtrKyrCell& created,
                                               KyrListPtrKyrOrxJournal& changing) {
  if (!journal) return;
  // Packing comes before CollectItems, so the items read below are those of the packed journal. It
  // works on the caller's journal itself, not on a copy.
  journal->Tass();
  journal->Dump(KyrOrxOutput::GetOut());
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    switch (item->GetType()) {
      case KyrOrxJournal::Creation:
        // A created cell that a later step of the operation removed is no longer live and is
        // dropped here, as are created objects that are not cells.
        if (KyrCell* cell = LiveCell(item->GetConstructedObject())) created.Append(cell);
        break;
      case KyrOrxJournal::Modification:
      case KyrOrxJournal::Subdivision: {
        KyrListPtrKyrIOrxObject news;
        item->GetNewObjects(news);
        bool live = false;
        // One live new cell is enough to keep the item, so its new objects may still include some
        // that are gone. `changing` receives the journal's own items, not copies.
        for (KyrIOrxObject* object : news) live = live || LiveCell(object);
        if (live) changing.Append(item);
        break;
      }
      default:
        break;
    }
  }
}

void KyrTopVoBOperatorOrx::AddModifiedEdgesOfFacePair(KyrGeoFactory* factory,
                                                      KyrCellHashTable& edges,
                                                      const KyrListPtrKyrIOrxObject& oldObjects,
                                                      const KyrListPtrKyrIOrxObject& newObjects) {
  // These lists count from 1. Just the first object of each side is read, which is why the callers
  // pass items with exactly one old and one new object.
  KyrIOrxObject* oldObject = oldObjects.Size() > 0 ? oldObjects[1] : nullptr;
  KyrIOrxObject* newObject = newObjects.Size() > 0 ? newObjects[1] : nullptr;
  if (!oldObject || !newObject) {
    KyrOrxnull("CheckOperators/KyrTopVoBOperatorOrx", __LINE__);
    return;
  }
  if (dynamic_cast<KyrEdge*>(oldObject) && dynamic_cast<KyrEdge*>(newObject)) {
    edges.Insert(dynamic_cast<KyrCell*>(newObject));
    return;
  }
  auto* oldFace = dynamic_cast<KyrFace*>(oldObject);
  auto* newFace = dynamic_cast<KyrFace*>(newObject);
  // A pair of mixed kinds, such as an edge that became a face, adds nothing.
  if (!oldFace || !newFace) return;
  // The edges of the new face that only appeared: alone on their p-curve among the appeared
  // edges, with nothing that disappeared from it.
  KyrDiffMathBoxForFaces difference(factory, oldFace, newFace);
  if (difference.SortEdgesByPCurves() == 0) return;
  // The table is a reference into `difference`, which must stay alive for the whole loop below.
  const std::vector<KyrDiffMathBoxForFaces::PCurveEdges>& table = difference.GetPCurveEdges();
  std::vector<KyrCell*> bounding;
  BoundingCells(newFace, bounding);
  for (KyrCell* cell : bounding) {
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    KyrVqEdge* impl = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
    // The edge's p-curve on the new face is the key that links the edge to its table entry; an
    // edge without one cannot be looked up and is skipped.
    KyrPCurve* pcurve = impl ? impl->GetGeometryOnFace(newFace, 2) : nullptr;
    if (!pcurve) continue;
    for (const KyrDiffMathBoxForFaces::PCurveEdges& entry : table) {
      if (entry.pcurve != pcurve) continue;
      // One appeared and none disappeared means a really new edge. An edge split in two gives two
      // appeared and one disappeared on its p-curve, so neither half is added.
      if (entry.appeared.Size() == 1 && entry.disappeared.Size() == 0 && !edges.Locate(cell))
        edges.Insert(cell);
      break;
    }
  }
}

// Describes the recorded history to a body checker (correspondences, modified edges, invariant
// blocks), runs it and gathers its findings. With null `cells` the check still runs, but its
// findings are not collected.
void KyrTopVoBOperatorOrx::CheckCollisions(KyrListPtrKyrCell* cells) {
  if (!bodyToCheck_) {
    KyrOrxnull("CheckOperators/KyrTopVoBOperatorOrx", __LINE__);
    return;
  }
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel(kLevelTag) : 0;
  KyrOrxJournalList journal(configuration);
  // The checker works with its own KyrTopData and a local journal, apart from the operator's.
  KyrTopData data(configuration, &journal);
  KyrListPtrKyrCell created;
  KyrListPtrKyrOrxJournal changing;
  // Stays null without a usable journal, and the checker is then given a null table. Declared
  // before the checker, it is destroyed after it, so the pointer lent below holds for the
  // checker's whole life.
  std::unique_ptr<KyrCellHashTable> modified;
  if (journal_ && journal_->CastToReportList()) {
    CollectJournalCells(journal_, created, changing);
    modified = std::make_unique<KyrCellHashTable>(10);
    // Runs before the loop below extends `created`, so it sees recorded creations only. Edges of
    // changed faces enter the table through AddModifiedEdgesOfFacePair instead.
    AddCreatedCells(created, *modified);
  }
  std::unique_ptr<KyrCheckerBody> checker(
      KyrCreateBodyChecker(GetFactory(), &data, bodyToCheck_, nullptr));
  if (!checker) return;
  try {
    const uint32_t word = optionControl_ ? optionControl_->GetWord() : 0;
    // Correspondences: the changed cells that kept their geometry are checked where they
    // changed; those whose geometry changed are checked as new cells.
    if (optionControl_ && !(word & 0x2000u)) {
      for (KyrOrxJournal* element : changing) {
        KyrOrxJournalItem* item = element->CastToReportItem();
        if (!item) continue;
        KyrListPtrKyrIOrxObject olds, news;
        item->GetOldObjects(olds);
        item->GetNewObjects(news);
        KyrListPtrKyrCell oldCells, newCells;
        void* oldGeometry = nullptr;
        void* newGeometry = nullptr;
        for (KyrIOrxObject* object : news) {
          if (void* geometry = GeometryOf(object)) {
            newCells.Append(dynamic_cast<KyrCell*>(object));
            newGeometry = geometry;
          }
        }
        for (KyrIOrxObject* object : olds) {
          // Old objects that are gone are skipped. When none is left, oldGeometry stays null,
          // cannot equal the new geometry, and the new cells are treated as created.
          if (!IsLive(object)) continue;
          if (void* geometry = GeometryOf(object)) {
            oldCells.Append(dynamic_cast<KyrCell*>(object));
            oldGeometry = geometry;
          }
        }
        // An item whose new objects are neither faces nor edges with geometry, vertices for
        // instance, registers no correspondence.
        if (newGeometry) {
          if (newGeometry == oldGeometry)
            checker->AddCorrespondenceOldCellsNewCells(&oldCells, &newCells);
          else
            created.Append(newCells);
        }
        if (modified && olds.Size() == 1 && news.Size() == 1)
          AddModifiedEdgesOfFacePair(GetFactory(), *modified, olds, news);
      }
    }
    for (KyrCell* cell : created) {
      // An empty old side marks the cell as new. Each cell gets its own call, so created cells are
      // not presented as one group with a common origin.
      KyrListPtrKyrCell none, one;
      one.Append(cell);
      checker->AddCorrespondenceOldCellsNewCells(&none, &one);
    }
    // This and the settings below must precede Run, which works from them.
    if (cells) checker->SetKeepInvalidCells(1);
    if (inputBodies_.Size() >= 2 && level >= 32000) AddInvariantBlocks(*checker);
    checker->SetVoBOptionControl(optionControl_);
    checker->SetVoBModifiedEdges(modified.get());
    checker->Run();
    // Findings are read on a definite false only; any other logical result leaves `cells` as it
    // is.
    if (cells && checker->GetCheckerBodyExtensible()->GetLogicalResult() == KyrSubdBooleanFalse)
      CollectCollisions(*checker, word, *cells);
  } catch (KyrError& error) {
    // The interruption of the run goes on to the caller; any other failure of the check ends it
    // with the findings collected so far.
    if (IsInterruption(error)) {
      error.SetSource("CheckOperators/KyrTopVoBOperatorOrx", 701);
      throw;
    }
    error.Flush();
  }
}

// Tells the checker which cells the body took over unchanged from one input. If the body has faces
// f1, f2, f5 and an input f1 to f4, the block is f1, f2. A single shared cell makes no block,
// since there is no pair within it.
void KyrTopVoBOperatorOrx::AddInvariantBlocks(KyrCheckerBody& checker) {
  KyrListPtrKyrCell own;
  CellsOfDomains(bodyToCheck_, own);
  if (own.Size() <= 1) return;
  // Sized at one and a half times the number of cells, for example 15 for 10.
  KyrOrxHashTable table(own.Size() * 3 / 2);
  for (KyrCell* cell : own) table.Insert(cell);
  if (table.Size() < 2) return;
  for (KyrBody* input : inputBodies_) {
    if (!input) continue;
    KyrListPtrKyrCell inputCells, block;
    CellsOfDomains(input, inputCells);
    for (KyrCell* cell : inputCells)
      if (table.Locate(cell)) block.Append(cell);
    if (block.Size() > 1) checker.AddInvariantSolidBlock(&block);
  }
}

void KyrTopVoBOperatorOrx::CollectCollisions(KyrCheckerBody& checker, uint32_t word,
                                             KyrListPtrKyrCell& cells) {
  KyrListPtrKyrCell pairs;
  checker.GetInvalidIntersections(pairs);
  std::unique_ptr<KyrOrxCellTracker> tracker;
  if (word & 0x800u) {
    // Without 0x800 the tracker stays null and no pair is filtered out.
    tracker.reset(KyrOrxCellTrackerImp::KyrCreateCellTracker(GetTopData().GetSoftwareConfiguration()));
    if (tracker) {
      tracker->AddOutputBody(bodyToCheck_, journal_);
      tracker->SetMultiDimensionTrack(1);
    }
  }
  // The list is flat: positions 1 and 2 are one pair, 3 and 4 the next. With an odd size the last
  // cell gets a null partner.
  for (int i = 1; i <= pairs.Size(); i += 2) {
    KyrCell* first = pairs[i];
    KyrCell* second = i + 1 <= pairs.Size() ? pairs[i + 1] : nullptr;
    bool sameInput = false;
    // With 0x800 an intersection between two cells that stem from one input body is left out:
    // the input already had it.
    if (tracker && first && second) {
      for (KyrBody* input : inputBodies_) {
        // Both cells must stem from the same input: a pair with one cell from each of two inputs
        // is a collision the operation made, and is kept.
        if (input && HasSource(tracker.get(), first, input, bodyToCheck_) &&
            HasSource(tracker.get(), second, input, bodyToCheck_)) {
          sameInput = true;
          break;
        }
      }
    }
    if (sameInput) continue;
    cells.Append(first);
    cells.Append(second);
  }
  KyrListPtrKyrCell disconnections;
  checker.GetDisconnectionsIssues(disconnections);
  for (KyrCell* cell : disconnections) {
    cells.Append(cell);
    // The null partner keeps the list in steps of two for whoever reads it as pairs. The cast
    // selects the Append for one cell, as the list also accepts a whole list.
    cells.Append(static_cast<KyrCell*>(nullptr));
  }
}

void KyrTopVoBOperatorOrx::TraceSelfIntersections(KyrListPtrKyrCell* cells) {
  (void)cells;
  if (!bodyToCheck_) {
    KyrOrxnull("CheckOperators/KyrTopVoBOperatorOrx", __LINE__);
    return;
  }
  KyrListPtrKyrCell faces;
  bodyToCheck_->GetAllCells(faces, 2);
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    if (!surface) continue;
    KyrIntersectionAutoSurImp* self =
        KyrCreateIntersectionAutoSur(GetFactory(), configuration, surface);
    // The limits are a box around the face, not its contour, so the counts can include
    // intersections of the surface that lie outside the face itself.
    if (const KyrSurLimits* limits = face->Get2DBoundingBox()) self->SetLimits(*limits);
    self->Run();
    out << "NbPoints : " << self->GetNumberOfPoints() << "\n";
    out << "NbCurves : " << self->GetNumberOfCurves() << "\n";
    out << "NbSurfaces : " << self->GetNumberOfSurfaces() << "\n";
    // The counts are read before this call, which gives up the intersection object.
    self->Remove();
  }
}

// Gathers the edges touched by the operation, reports those with more than two faces, then
// examines the end vertices of the touched edges. With several inputs a cell must also trace back
// to at least two of them. Unlike CheckCollisions, it appends single cells, not pairs.
void KyrTopVoBOperatorOrx::FindNonManifoldCells(KyrListPtrKyrCell* cells) {
  if (!cells) {
    KyrOrxnull("CheckOperators/KyrTopVoBOperatorOrx", __LINE__);
    return;
  }
  if (!bodyToCheck_) {
    KyrOrxnull("CheckOperators/KyrTopVoBOperatorOrx", __LINE__);
    return;
  }
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel(kLevelTag) : 0;
  KyrCellHashTable modified(10);
  KyrCellHashTable vertices(10);

  if (journal_ && journal_->CastToReportList()) {
    KyrListPtrKyrCell created;
    KyrListPtrKyrOrxJournal changing;
    CollectJournalCells(journal_, created, changing);
    AddCreatedCells(created, modified);
    for (KyrOrxJournal* element : changing) {
      KyrOrxJournalItem* item = element->CastToReportItem();
      if (!item) continue;
      KyrListPtrKyrIOrxObject olds, news;
      item->GetOldObjects(olds);
      item->GetNewObjects(news);
      // With a single input, one-to-one changes are narrowed to edges that really appeared and
      // other changes are skipped. Otherwise the new edges and all edges of the new faces are
      // taken, since cells of different inputs may meet there.
      if (inputBodies_.Size() == 1) {
        if (olds.Size() == 1 && news.Size() == 1)
          AddModifiedEdgesOfFacePair(GetFactory(), modified, olds, news);
        continue;
      }
      for (KyrIOrxObject* object : news) {
        if (auto* edge = dynamic_cast<KyrEdge*>(object)) modified.Insert(edge);
      }
      for (KyrIOrxObject* object : news) {
        if (auto* face = dynamic_cast<KyrFace*>(object)) AddEdgesOfFace(face, modified);
      }
    }
  }

  std::unique_ptr<KyrOrxCellTracker> tracker(
      KyrOrxCellTrackerImp::KyrCreateCellTracker(configuration));
  bool fed = false;
  // Feeds the tracker at the first cell that needs it and once only; a body without suspicious
  // cells never pays for it.
  auto feed = [&] {
    if (fed || !tracker) return;
    tracker->AddOutputBody(bodyToCheck_, journal_);
    tracker->SetMultiDimensionTrack(1);
    fed = true;
  };
  // Without a tracker the origin of cells cannot be told, so the topological test alone decides,
  // as with one input.
  const bool severalInputs = inputBodies_.Size() >= 2 && tracker;

  std::unique_ptr<KyrCellHashTable> bodyEdges(bodyToCheck_->GetAllCells(1));
  for (int i = 0; i < modified.Size(); ++i) {
    KyrCell* edge = modified.Get(i);
    // The journal can name edges that did not end up in the body; they are skipped. Unlike the
    // lists, this table counts from 0.
    if (!bodyEdges || !bodyEdges->Locate(edge)) continue;
    std::vector<KyrCell*> ends;
    BoundingCells(edge, ends);
    // The ends of manifold edges are kept too: two fans can touch at a vertex where each edge has
    // no more than two faces.
    for (KyrCell* end : ends) vertices.Insert(end);
    std::vector<KyrCell*> around;
    BoundedCells(edge, bodyToCheck_, around);
    std::vector<KyrCell*> faces;
    for (KyrCell* cell : around)
      if (dynamic_cast<KyrFace*>(cell)) faces.push_back(cell);
    if (faces.size() <= 2) continue;
    bool nonManifold = !severalInputs;
    if (severalInputs) {
      feed();
      int count = 0;
      for (KyrBody* input : inputBodies_) {
        bool counts = HasSource(tracker.get(), edge, input, bodyToCheck_);
        // From this level on, an edge with no source of its own still counts for an input when
        // every face around it comes from that input.
        if (!counts && level >= KyrOrxVersionLevel_DisconnectShell_WarningNonManifold) {
          counts = true;
          for (KyrCell* face : faces)
            counts = counts && HasSource(tracker.get(), face, input, bodyToCheck_);
        }
        count += counts ? 1 : 0;
      }
      // An edge where two inputs touch counts 2 and is reported; one that was already non-manifold
      // within one input counts 1 and is not.
      nonManifold = count >= 2;
    }
    if (!nonManifold) continue;
    cells->Append(edge);
    for (KyrCell* end : ends) vertices.Remove(end);
  }

  for (int i = 0; i < vertices.Size(); ++i) {
    KyrCell* vertex = vertices.Get(i);
    if (!HasSeveralFans(vertex, bodyToCheck_)) continue;
    if (severalInputs) {
      feed();
      int count = 0;
      for (KyrBody* input : inputBodies_)
        count += HasSource(tracker.get(), vertex, input, bodyToCheck_) ? 1 : 0;
      // Same rule as for edges, but without the fallback on faces: the vertex itself must have a
      // source in two inputs.
      if (count < 2) continue;
    }
    cells->Append(vertex);
  }
}
