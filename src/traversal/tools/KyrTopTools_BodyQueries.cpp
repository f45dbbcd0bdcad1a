#include <cstdint>
#include <unordered_map>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrShell.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

namespace {

KyrVqCell* CellOf(KyrTopology* object) {
  KyrVqTopology* impl = object ? KyrOrxTopologyImpl::GetImplementVqTopology(object) : nullptr;
  return impl ? impl->CastToCell() : nullptr;
}

// Walks the boundary of `face` and hands every edge met to `visit` (a seam twice). Answers false
// when the face is not a model cell or has no boundary iterator.
template <typename Visit>
bool ForEachBoundaryEdge(KyrTopology* face, Visit visit) {
  KyrVqCell* vqFace = CellOf(face);
  if (!vqFace) return false;
  KyrBoundaryIterator* iterator = vqFace->CreateBoundaryIterator();
  if (!iterator) return false;
  while (KyrCell* next = iterator->Next(nullptr, nullptr, nullptr)) {
    KyrVqCell* vqNext = CellOf(next);
    if (vqNext && vqNext->GetDimension() == 1) visit(next);
  }
  delete iterator;
  return true;
}

// Counts, per edge, the uses met on the boundaries of `faces`; `order` keeps the edges in the
// order first met and `firstFace` the face that met each first.
struct EdgeCount {
  std::vector<KyrCell*> order;
  std::unordered_map<KyrCell*, int> uses;
  std::unordered_map<KyrCell*, KyrCell*> firstFace;

  bool Add(KyrCell* face) {
    return ForEachBoundaryEdge(face, [&](KyrCell* edge) {
      if (uses[edge]++ == 0) {
        order.push_back(edge);
        firstFace[edge] = face;
      }
    });
  }
};

}  // namespace

void KyrTopTools::GetBorderEdges(const KyrListPtrKyrCell& faces, KyrListPtrKyrCell& edges,
                                 KyrListPtrKyrCell& borderFaces) {
  edges.RemoveAll();
  borderFaces.RemoveAll();
  KyrListPtrKyrCell unique(faces);
  unique.RemoveDuplicates();
  if (unique.Size() == 0) return;
  EdgeCount table;
  table.uses.reserve(4 * unique.Size());
  for (KyrCell* face : unique) {
    if (face) table.Add(face);
  }
  for (KyrCell* edge : table.order) {
    if (table.uses[edge] % 2 == 0) continue;
    edges.Append(edge);
    borderFaces.Append(table.firstFace[edge]);
  }
}

// Each edge's faces are asked in mode 1; an edge whose query fails adds nothing. The faces are
// kept once each, in the order first met.
void KyrTopTools::FindBorderedFaces(KyrGeoFactory* factory, KyrTopData*, KyrBody* body,
                                    const KyrListPtrKyrCell& edges, KyrListPtrKyrCell& faces,
                                    KyrListPtrKyrBody* bodies) {
  if (!body || !factory) return;
  for (KyrCell* edge : edges) {
    if (!edge) continue;
    KyrListPtrKyrCell edgeFaces;
    KyrRawCollKyrLONG32 counts;
    const long status = GetBorderedFaces(body, edge, edgeFaces, counts, 1);
    if (static_cast<int32_t>(status) >= 0) faces.Append(edgeFaces);
  }
  faces.RemoveDuplicates();
  if (!bodies) return;
  // Each face is shown alone: a new body holding one shell in 3D with the face. A polyhedral
  // face of this model is shown in a body of its own factory (the model has no polyhedral factory
  // of its own); one of another library has no factory here and gets no body.
  for (KyrCell* face : faces) {
    const bool foreign = IsAOrxPolyhedralTopology(face) && !IsAOrxExactTopology(face);
    KyrBody* shown = foreign ? nullptr : factory->CreateBody(1, "KyrTopTools::FindBorderedFaces");
    if (!shown) continue;
    KyrDomain* shell = shown->CreateDomain(2, 3, 3);
    if (KyrVqDomain* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqDomain(shell) : nullptr) {
      vqShell->AddCell(face, 1);
      shown->AddDomainWithLocation(shell, 3);
    }
    bodies->Append(shown);
  }
}

// A failure to reach the shell, a face or a face's boundary answers true: the caller then keeps
// the shell as a volume, which is the cautious reading of an unreadable shell.
bool KyrTopTools::IsShellAVolume(KyrBody*, KyrShell* shell) {
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!vqShell) {
    KyrOrxnull(__FILE__, __LINE__);
    return true;
  }
  const int nbFaces = vqShell->GetNbFaces();
  EdgeCount table;
  table.uses.reserve(4 * (nbFaces > 0 ? nbFaces : 1));
  for (int i = 1; i <= nbFaces; ++i) {
    KyrVqCell* face = vqShell->GetCellImpl(i);
    KyrCell* faceItf = face ? dynamic_cast<KyrCell*>(face->GetInterface()) : nullptr;
    if (!faceItf || !table.Add(faceItf)) return true;
  }
  for (const auto& [edge, count] : table.uses) {
    if (count % 2 != 0) return false;
  }
  return true;
}

void KyrTopTools::GetAllEdges(KyrFace* face, KyrListPtrKyrCell& edges) {
  if (!face || !CellOf(face)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  ForEachBoundaryEdge(face, [&](KyrCell* edge) { edges.Append(edge); });
}

void KyrTopTools::GetBnddEdgesOnFace(KyrCell* vertex, KyrFace* face, KyrListPtrKyrCell& edges) {
  if (!face || !CellOf(face)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  ForEachBoundaryEdge(face, [&](KyrCell* edge) {
    KyrEdge* publicEdge = dynamic_cast<KyrEdge*>(edge);
    if (!publicEdge) return;
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    publicEdge->GetVertices(&start, &end);
    if (vertex &&
        (static_cast<KyrCell*>(start) == vertex || static_cast<KyrCell*>(end) == vertex)) {
      edges.Append(edge);
    }
  });
}

void KyrTopTools::GetCells(const KyrListPtrKyrFace& faces, KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  for (KyrFace* face : faces) cells.Append(face);
}

void KyrTopTools::GetFaces(const KyrListPtrKyrCell& cells, KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  for (KyrCell* cell : cells) {
    KyrFace* face = dynamic_cast<KyrFace*>(cell);
    KyrVqCell* vqCell = CellOf(cell);
    if (face && vqCell && vqCell->GetDimension() == 2) faces.Append(face);
  }
}

// A lump's volumes carry no geometry, so a lump is judged by the faces of its volumes' shells;
// any other domain by its own cells. The walk ends once both a finite and an infinite cell were
// seen.
bool KyrTopTools::GetInfinite(KyrTopology* domain) {
  KyrVqTopology* impl = domain ? KyrOrxTopologyImpl::GetImplementVqTopology(domain) : nullptr;
  KyrVqDomain* vqDomain = impl ? impl->CastToDomain() : nullptr;
  if (!vqDomain) return false;
  std::vector<KyrVqCell*> cells;
  auto collect = [&cells](KyrVqDomain* from) {
    const int uses = from->GetNbCellUses();
    for (int i = 1; i <= uses; ++i) cells.push_back(from->GetCellImpl(i));
  };
  if (vqDomain->CastToLump()) {
    const int nbVolumes = vqDomain->GetNbCellUses();
    for (int i = 1; i <= nbVolumes; ++i) {
      KyrVqCell* volume = vqDomain->GetCellImpl(i);
      const KyrVqLocatedDomains* shells = volume ? volume->GetDomains() : nullptr;
      const int nbShells = shells && shells->Size() > 0 ? shells->Size() : 0;
      for (int s = 0; s < nbShells; ++s) {
        if (KyrVqDomain* shell = (*shells)[s]) collect(shell);
      }
    }
  } else {
    collect(vqDomain);
  }
  bool anyInfinite = false;
  bool anyFinite = false;
  for (KyrVqCell* cell : cells) {
    if (!cell) continue;
    (cell->HasInfiniteGeometry() ? anyInfinite : anyFinite) = true;
    if (anyInfinite && anyFinite) break;
  }
  return anyInfinite && !anyFinite;
}

int KyrTopTools::IsSharingTopology(KyrTopology* topology, KyrTopology* other,
                                   KyrListPtrKyrTopology* shared) {
  KyrVqBody* body = topology ? KyrOrxTopologyImpl::GetSecureVqBody(topology) : nullptr;
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return body->IsSharingTopology(other, shared);
}

bool KyrTopTools::IsAOrxExactTopology(KyrTopology* topology) {
  return topology && KyrOrxTopologyImpl::IsOrxExact(topology);
}

bool KyrTopTools::IsAOrxPolyhedralTopology(KyrTopology* topology) {
  return topology && KyrOrxTopologyImpl::IsOrxPolyhedral(topology);
}
