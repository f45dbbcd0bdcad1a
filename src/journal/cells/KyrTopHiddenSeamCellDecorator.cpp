/*
 * Reads and records smooth seams on vertices and edges, and walks across them to grow one picked
 * edge or face into the whole smooth set. A recorded pair counts only while both of its cells are
 * in their factory and inside the body asked about. ExpandSelection guards its arguments and hands
 * the walk to Expand, which Dump also runs on lists of its own. Nothing is cached here: the state
 * lives in the seam attributes and in the factory's shared data.
 */
#include "KyrTopHiddenSeamCellDecorator.h"

#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrOrxAttributeContainer.h"
#include "KyrOrxOutput.h"
#include "KyrRootSharedDataOrx.h"
#include "KyrTopData.h"
#include "KyrTopHiddenSeamCellManager.h"
#include "KyrTopOrxAttributeCells.h"
#include "KyrTopTools.h"
#include "KyrTraversalIdOnlyAttributes.h"

namespace Cells = KyrTopOrxAttributeCells;

namespace {
// The activation status of hidden seams in the root shared data of a factory.
constexpr int kHiddenSeamStatus = 64;

// The seam attribute carried by `cell`, whatever its dimension.
KyrOrxSeamAttribute* SeamOf(KyrCell* cell) {
  return dynamic_cast<KyrOrxSeamAttribute*>(
      Cells::FindAttribute(cell, KyrOrxSeamAttribute::GetId()));
}

// Whether both cells still exist and lie inside `body`.
bool IsValidPair(KyrBody* body, KyrCell* first, KyrCell* second) {
  // InFactory comes before IsInside so that containment is asked only of cells still in their
  // factory.
  return first && second && Cells::InFactory(first) && Cells::InFactory(second) &&
         Cells::IsInside(first, body) && Cells::IsInside(second, body);
}

// Whether the seam attribute of `cell` has a pair valid in `body`.
bool HasValidPair(KyrBody* body, KyrOrxSeamAttribute* seam) {
  if (!seam) return false;
  for (int i = 0; i < seam->Size(); ++i) {
    KyrCell* first = nullptr;
    KyrCell* second = nullptr;
    seam->GetIncidentCells(i, first, second);
    if (IsValidPair(body, first, second)) return true;
  }
  return false;
}

void AppendOnce(KyrListPtrKyrCell& list, KyrCell* cell) {
  if (cell && !list.Locate(cell)) list.Append(cell);
}

// The expansion itself: `ok` is false when a seam met holds no valid pair with the cell reached
// (what was expanded so far stays, and no bordered cell is given).
bool Expand(KyrBody* body, KyrCell* start, KyrListPtrKyrCell& expanded,
            KyrListPtrKyrCell& bordered) {
  expanded.Append(start);
  KyrListPtrKyrCell boundary;
  Cells::LowerCells(start, boundary);
  // Each entry couples a boundary cell with the cell it was reached from; this owner tells which
  // side of a seam pair is the far one. Example: faces F1 (edges a, s) and F2 (edges s, c) with
  // the pair (F1, F2) on s. From F1, popping s reaches F2 and queues c; `found` ends with a, s and
  // c, s is removed as crossed, and `bordered` gets a and c.
  std::vector<std::pair<KyrCell*, KyrCell*>> work;
  for (KyrCell* b : boundary) work.emplace_back(b, start);
  KyrListPtrKyrCell found;
  KyrListPtrKyrCell crossed;
  while (!work.empty()) {
    auto [b, owner] = work.back();
    work.pop_back();
    KyrOrxSeamAttribute* seam = SeamOf(b);
    if (!HasValidPair(body, seam)) {
      found.Append(b);
      continue;
    }
    KyrCell* other = nullptr;
    bool paired = false;
    for (int i = 0; i < seam->Size() && !paired; ++i) {
      KyrCell* first = nullptr;
      KyrCell* second = nullptr;
      seam->GetIncidentCells(i, first, second);
      if (!IsValidPair(body, first, second)) continue;
      if (first == owner) {
        other = second;
        paired = true;
      } else if (second == owner) {
        other = first;
        paired = true;
      }
    }
    if (!paired) return false;
    if (!Cells::IsInside(other, body)) continue;
    // Noted before the test for a cell already reached, so that a seam closing a loop of expanded
    // cells is also taken off the border.
    AppendOnce(crossed, b);
    // Cells already reached are not queued again, which ends the walk on closed rings of cells.
    if (expanded.Locate(other)) continue;
    KyrListPtrKyrCell otherBoundary;
    Cells::LowerCells(other, otherBoundary);
    found.Append(otherBoundary);
    for (KyrCell* c : otherBoundary)
      if (c != b) work.emplace_back(c, other);
    expanded.Append(other);
  }
  found.Append(boundary);
  found.RemoveDuplicates();
  // With only the start cell reached, a crossed seam joins that cell to itself and stays in the
  // border.
  if (expanded.Size() > 1)
    for (KyrCell* c : crossed) found.RemoveValue(c);
  bordered.Append(found);
  return true;
}
}  // namespace

bool KyrTopHiddenSeamCellDecorator::IsActive(KyrGeoFactory* factory) {
  if (!factory) return false;
  // Failing to get the container answers false before the shared data is looked at; a factory with
  // a container but no shared data counts as active.
  if (!KyrOrxAttributeContainer::GetContainer(factory, KyrOrxAttributeContainer::kCreateMode))
    return false;
  KyrRootSharedDataOrx* shared = KyrRootSharedDataOrx::Find(factory);
  return !shared || shared->HasBeenDone(kHiddenSeamStatus);
}

void KyrTopHiddenSeamCellDecorator::SetActive(KyrGeoFactory* factory) {
  if (!factory) return;
  if (KyrRootSharedDataOrx* shared = KyrRootSharedDataOrx::Find(factory))
    shared->DefineIsDoing(kHiddenSeamStatus);
}

bool KyrTopHiddenSeamCellDecorator::IsHiddenSeamCell(KyrBody* body, KyrCell* cell) {
  if (!body || !cell) return false;
  return HasValidPair(body, SeamOf(cell));
}

bool KyrTopHiddenSeamCellDecorator::SetHiddenSeamCell(KyrCell* cell, KyrCell* cell1,
                                                      KyrCell* cell2,
                                                      KyrSoftwareConfiguration* configuration) {
  if (!cell || !cell1 || !cell2 || !configuration) return false;
  KyrTopData data(configuration);
  // Smoothness is tested before the attribute is made, so a sharp edge is not left with an empty
  // attribute, which alone would make ExpandSelection refuse it.
  if (!KyrTopTools::IsCellSmooth(&data, cell, cell1, cell2)) return false;
  KyrOrxSeamAttribute* seam = SeamOf(cell);
  if (!seam) seam = KyrOrxSeamAttribute::CreateKyrOrxSeamAttribute(cell, 1);
  if (!seam) return false;
  return seam->SetHiddenSeamCell(cell1, cell2) != 0;
}

bool KyrTopHiddenSeamCellDecorator::GetIncidCells(KyrBody* body, KyrCell* cell,
                                                  KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  if (!body || !cell) return false;
  const int dimension = Cells::Dim(cell);
  if (dimension < 0 || dimension >= 2) return false;
  Cells::BoundedCells(cell, body, cells);
  return true;
}

void KyrTopHiddenSeamCellDecorator::GetIncidCellsOfHiddenSeamCell(KyrBody* body, KyrCell* cell,
                                                                  KyrListPtrKyrCell& first,
                                                                  KyrListPtrKyrCell& second) {
  first.RemoveAll();
  second.RemoveAll();
  if (!body || !cell || !Cells::IsInside(cell, body)) return;
  KyrOrxSeamAttribute* seam = SeamOf(cell);
  if (!seam) return;
  for (int i = 0; i < seam->Size(); ++i) {
    KyrCell* c1 = nullptr;
    KyrCell* c2 = nullptr;
    seam->GetIncidentCells(i, c1, c2);
    // A skipped pair is left out of both lists, so equal positions in `first` and `second` still
    // belong together. With pairs 0 and 2 valid and pair 1 not, the second entry of each list
    // comes from pair 2.
    if (!IsValidPair(body, c1, c2)) continue;
    first.Append(c1);
    second.Append(c2);
  }
}

bool KyrTopHiddenSeamCellDecorator::ExpandSelection(KyrBody* body, KyrCell* cell,
                                                    KyrListPtrKyrCell& expanded,
                                                    KyrListPtrKyrCell& bordered) {
  if (!body || !cell) return false;
  expanded.RemoveAll();
  const int dimension = Cells::Dim(cell);
  if (dimension != 1 && dimension != 2) return false;
  // Any seam attribute on the cell refuses it, even one with no pair valid in this body. By now
  // `expanded` is empty, while `bordered` keeps what the caller had in it.
  if (!Cells::IsInside(cell, body) || SeamOf(cell)) return false;
  return Expand(body, cell, expanded, bordered);
}

void KyrTopHiddenSeamCellDecorator::Dump(KyrBody* body, KyrOrxOutput& out) {
  if (!body) return;
  out << "Body : ";
  Cells::WriteName(out, body);
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  out << "\n\n"
      << "- I ) DUMP Hidden and Not Hidden Cells SELECTION OF CELLS"
      << "\n";
  for (KyrCell* cell : cells) {
    Cells::WriteName(out, cell);
    if (IsHiddenSeamCell(body, cell)) {
      out << " :  Hidden Cell  => ";
      SeamOf(cell)->Dump(body, out);
    } else {
      out << " :  Not Hidden Cell "
          << "\n";
    }
  }
  out << "- II )  EXPAND SELECTION OF CELLS >>"
      << "\n";
  for (KyrCell* cell : cells) {
    out << "Cellule To Expand ( ";
    Cells::WriteName(out, cell);
    out << " )  --> ";
    KyrListPtrKyrCell expanded;
    KyrListPtrKyrCell bordered;
    const int dimension = Cells::Dim(cell);
    // Same conditions as ExpandSelection, but the answer of Expand is ignored: a walk that stops
    // at an unmatched seam still prints the cells it reached, with no bordered cells.
    if ((dimension == 1 || dimension == 2) && Cells::IsInside(cell, body) && !SeamOf(cell))
      Expand(body, cell, expanded, bordered);
    if (expanded.Size() < 2) {
      out << " No Expand Selection "
          << "\n";
      continue;
    }
    out << "[";
    for (KyrCell* c : expanded) {
      Cells::WriteName(out, c);
      out << " , ";
    }
    out << "]";
    if (bordered.Size() == 0) {
      out << " /  No Bordered Cells "
          << "\n";
      continue;
    }
    out << " / Bordered Cells [";
    for (KyrCell* c : bordered) {
      Cells::WriteName(out, c);
      out << " , ";
    }
    out << "]"
        << "\n";
  }
}
