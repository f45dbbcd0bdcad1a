// Static utilities of live editing: the surface behind a face, the borders of a face and the
// face across one of its edges.

#include "KyrGMTessformUtilities.h"

#include <memory>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSurface.h"
#include "KyrVqCell.h"
#include "TopologicalBasic.h"

// Answers local topology questions, narrowing general cells to faces or edges with dynamic casts
// so that entries of another kind drop out. The cell form of GetBorders walks the boundary, and
// the face form filters its result down to edges. List outputs are emptied before they are filled,
// and list positions run from 1.
KyrSurface* KyrGMTessformUtilities::RetrieveUnderlyingSurface(KyrCell* cell) {
  auto* face = dynamic_cast<KyrFace*>(cell);
  return face ? RetrieveUnderlyingSurface(face) : nullptr;
}

KyrSurface* KyrGMTessformUtilities::RetrieveUnderlyingSurface(KyrFace* face) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  return surface ? surface->GetUnderlyingSurface() : nullptr;
}

void KyrGMTessformUtilities::GetBorders(KyrFace* face, KyrListPtrKyrEdge& edges) {
  // Emptied before the null test, so a null face gives an empty list and not the previous
  // contents.
  edges.RemoveAll();
  if (!face) return;
  KyrListPtrKyrCell cells;
  GetBorders(*face, cells);
  for (int i = 1; i <= cells.Size(); ++i)
    if (auto* edge = dynamic_cast<KyrEdge*>(cells[i])) edges.Append(edge);
}

void KyrGMTessformUtilities::GetBorders(KyrCell& cell, KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(&cell);
  if (!vq) return;
  // The iterator belongs to this function; the unique_ptr deletes it on every exit.
  std::unique_ptr<KyrBoundaryIterator> iterator(vq->CreateBoundaryIterator());
  if (!iterator) return;
  iterator->SetCell(&cell);
  while (KyrCell* next = iterator->Next(nullptr, nullptr, nullptr)) cells.Append(next);
}

void KyrGMTessformUtilities::GetFaces(const KyrListPtrKyrCell& cells, KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  for (int i = 1; i <= cells.Size(); ++i)
    if (auto* face = dynamic_cast<KyrFace*>(cells[i])) faces.Append(face);
}

void KyrGMTessformUtilities::GetAdjacentFace(KyrFace& face, KyrEdge& edge, KyrBody& body,
                                             KyrFace*& other) {
  other = nullptr;
  KyrListPtrKyrFace bounded;
  TopologicalBasic::GetBnddFaces(&edge, &body, bounded);
  // Repeats must go before the count: {A, A, B} becomes {A, B} and can give a neighbour, while {A,
  // A} shrinks to one entry and gives null.
  bounded.RemoveDuplicates();
  if (bounded.Size() != 2) return;
  // With `face` = A, {A, B} and {B, A} both give B; for {B, C} neither branch matches and `other`
  // stays null.
  if (bounded[1] == &face && bounded[2] != &face)
    other = bounded[2];
  else if (bounded[2] == &face && bounded[1] != &face)
    other = bounded[1];
}
