/*
 * Keeps a shell as two lists filled in step, so that position i of one holds a face and position i
 * of the other its orientation. The topology is not stored: edge, vertex and dump requests ask
 * each persistent face, at the time of the call, for the cells that represent it in the given
 * container. The vertex request is built on the edge request. Positions count from 1. A null face
 * is reported where an entry has to be used, and the walk then goes on with the next one.
 */
#include "KyrPersistentShell.h"

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrListPtrOf.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellTools.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"

KYR_DEFINE_POOL(KyrPersistentShell, kyrorxPoolTEMP, 16)

using KyrPersistentCellTools::DimensionOf;

KyrPersistentShell::~KyrPersistentShell() = default;

const char* KyrPersistentShell::GetClassNameW() const { return "KyrPersistentShell"; }

// Both appends belong together: the typed GetPersistentFaces reads the orientation at the face's
// own position, so a list that grew alone would shift every later pair.
void KyrPersistentShell::AddPersistentFace(KyrPersistentFace* face, int orientation) {
  persistentFaces_.Append(face);
  orientations_.Append(orientation);
}

void KyrPersistentShell::AddPersistentFacesFromList(const KyrListPtrKyrPersistentFace& faces,
                                                    const KyrRawCollint& orientations) {
  // A face beyond the end of the orientations gets 0, and surplus orientations are ignored: three
  // faces with the single orientation 1 are stored with 1, 0, 0.
  for (int i = 1; i <= faces.Size(); ++i)
    AddPersistentFace(faces[i], i <= orientations.Size() ? orientations[i] : 0);
}

void KyrPersistentShell::GetPersistentFaces(KyrListPtrKyrPersistentCell& faces,
                                            KyrRawCollint* orientations) const {
  faces = persistentFaces_;
  if (orientations) *orientations = orientations_;
}

void KyrPersistentShell::GetPersistentFaces(KyrListPtrKyrPersistentFace& faces,
                                            KyrRawCollint* orientations) const {
  faces.RemoveAll();
  for (int i = 1; i <= persistentFaces_.Size(); ++i) {
    KyrPersistentCell* cell = persistentFaces_[i];
    if (!cell) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrPersistentFace* face = cell->GetAsPersistentFace();
    if (!face) continue;
    faces.Append(face);
    // Appended only with its face, so skipped entries leave no gap. Stored orientations 1, 0, 1
    // with a null second face come out as two faces with 1, 1; the pairs match by position only if
    // the caller passed an empty orientation list.
    if (orientations) orientations->Append(orientations_[i]);
  }
}

bool KyrPersistentShell::Owns(const KyrPersistentFace* face) const {
  return IsInside(static_cast<const KyrPersistentCell*>(face));
}

bool KyrPersistentShell::IsInside(const KyrPersistentCell* cell) const {
  return persistentFaces_.Locate(cell) != 0;
}

KyrPersistentCell* KyrPersistentShell::ReadFirstPersistentFace() const {
  return persistentFaces_.Size() ? persistentFaces_[1] : nullptr;
}

// The result is appended to what the caller already holds, and repeats are kept: two four-sided
// faces that share an edge, with one cell each, give 8 entries for 7 distinct edges.
void KyrPersistentShell::GetEdges(const KyrAutoBaseThreadContext& context,
                                  KyrPersistentBody* container, KyrListPtrKyrEdge& edges) const {
  for (KyrPersistentCell* face : persistentFaces_) {
    if (!face) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrListPtrKyrCell cells;
    face->GetRepresentationInContainer(context, container, cells, nullptr, 0, nullptr);
    for (KyrCell* cell : cells) {
      // A persistent face may be represented by several cells; those that are not of dimension 2
      // contribute no edges.
      if (DimensionOf(cell) != 2) continue;
      KyrListPtrKyrCell bounding;
      KyrOrxTopologyImpl::GetImplementVqCell(cell)->GetAllCells(bounding, 1);
      for (KyrCell* edge : bounding)
        if (DimensionOf(edge) == 1) edges.Append(static_cast<KyrEdge*>(edge));
    }
  }
}

void KyrPersistentShell::GetVertices(const KyrAutoBaseThreadContext& context,
                                     KyrPersistentBody* container,
                                     KyrListPtrKyrVertex& vertices) const {
  KyrListPtrKyrEdge edges;
  GetEdges(context, container, edges);
  vertices.RemoveAll();
  for (KyrEdge* edge : edges) {
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    if (start) vertices.Append(start);
    if (end) vertices.Append(end);
  }
  // Needed because neighbouring edges share their ends and the edge list itself may repeat: the
  // two four-sided faces with a common edge yield 8 edges, hence 16 appended ends, which reduce to
  // 6 vertices.
  vertices.RemoveDuplicates();
}

void KyrPersistentShell::SetColor(const KyrAutoBaseColor& color) {
  for (KyrPersistentCell* face : persistentFaces_) {
    if (face)
      face->SetColor(color);
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
}

void KyrPersistentShell::Dump(const KyrAutoBaseThreadContext& context, KyrPersistentBody* container,
                              KyrOrxOutput& out) const {
  std::string text;
  // Kept apart from the text, which can hold separators alone: two faces without cells leave ", "
  // there, yet "Empty shell" is written. A null cell counts as a cell and shows as "NULL".
  bool anyCell = false;
  const int n = persistentFaces_.Size();
  for (int i = 1; i <= n; ++i) {
    KyrPersistentCell* face = persistentFaces_[i];
    KyrListPtrKyrCell cells;
    if (face)
      face->GetRepresentationInContainer(context, container, cells, nullptr, 1, nullptr);
    else
      KyrOrxnull(__FILE__, __LINE__);
    for (int k = 1; k <= cells.Size(); ++k) {
      anyCell = true;
      if (k > 1) text += "/";
      KyrCell* cell = cells[k];
      if (!cell) {
        text += "NULL";
        continue;
      }
      const int d = DimensionOf(cell);
      text += d == 0 ? "v" : d == 1 ? "e" : d == 2 ? "f" : "";
      text += std::to_string(KyrPersistentCellTools::TagOf(cell));
    }
    // Depends on the position and not on the cells found, so a face without cells keeps its place:
    // "f12, , f15" for three faces whose second has none.
    if (i < n) text += ", ";
  }
  out << (anyCell ? text.c_str() : "Empty shell");
}
