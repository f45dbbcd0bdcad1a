#pragma once

// Loose cells for the create-domains tests and the checks of the domains built from them.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace KyrCreateDomainsFixture {

inline KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

/// The interfaces of `cells` taken in the order `order` (indices into `cells`).
template <class T>
KyrListPtrKyrCell Pick(const std::vector<T*>& cells, const std::vector<int>& order) {
  KyrListPtrKyrCell list;
  for (int i : order) list.Append(Itf(cells[i]));
  return list;
}

/// A collection of ints.
inline KyrRawCollint Ints(const std::vector<int>& values) {
  KyrRawCollint collection;
  for (int v : values) collection.Append(v);
  return collection;
}

/// The six faces of the unit cube (each oriented outwards), in the fixture's order.
inline std::vector<KyrVqFace*> BoxFaces(KyrTestBrep& brep) {
  const auto faces = brep.MakeUnitCube();
  return {faces.begin(), faces.end()};
}

/// A unit square of the plane z = 0 with its lower corner at (x, 0, 0).
inline KyrVqFace* Square(KyrTestBrep& brep, double x) {
  return brep.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
}

/// The four edges around the unit square of the plane z = 0, two of them running against the
/// square's turn: (0,0)->(1,0), (1,1)->(1,0), (1,1)->(0,1), (0,0)->(0,1).
inline std::vector<KyrVqEdge*> SquareEdges(KyrTestBrep& brep) {
  const KyrMathPoint a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
  return {brep.Edge(a, b), brep.Edge(c, b), brep.Edge(c, d), brep.Edge(a, d)};
}

/// Three edges of an open path (0,0,0) -> (1,0,0) -> (1,1,0) -> (1,1,1), the middle one running
/// backwards.
inline std::vector<KyrVqEdge*> PathEdges(KyrTestBrep& brep) {
  const KyrMathPoint a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(1, 1, 1);
  return {brep.Edge(a, b), brep.Edge(c, b), brep.Edge(c, d)};
}

/// Three unit squares around the edge (0,0,0)-(1,0,0): in z = 0 towards +y, in z = 0 towards
/// -y, and in y = 0 towards +z.
inline std::vector<KyrVqFace*> FacesAroundOneEdge(KyrTestBrep& brep) {
  const KyrMathPoint o(0, 0, 0);
  const std::vector<std::vector<std::pair<double, double>>> square{
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  return {brep.MakeFace(o, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), square),
          brep.MakeFace(o, KyrMathVector(1, 0, 0), KyrMathVector(0, -1, 0), square),
          brep.MakeFace(o, KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 1), square)};
}

/// The kind of a domain.
enum class Kind { kShell, kWire, kLump, kOther };
inline Kind KindOf(KyrDomain* domain) {
  if (KyrOrxTopologyImpl::GetImplementVqShell(domain)) return Kind::kShell;
  if (KyrOrxTopologyImpl::GetImplementVqWire(domain)) return Kind::kWire;
  if (KyrOrxTopologyImpl::GetImplementVqLump(domain)) return Kind::kLump;
  return Kind::kOther;
}

/// The uses of a domain: each cell with its orientation, in order.
struct Use {
  KyrVqCell* cell;
  short orientation;
};
inline std::vector<Use> UsesOf(KyrDomain* domain) {
  std::vector<Use> uses;
  KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
  for (int i = 1; vq && i <= vq->GetNbCellUses(); ++i) {
    short orientation = 0;
    KyrVqCell* cell = vq->GetCellImpl(i, &orientation);
    uses.push_back({cell, orientation});
  }
  return uses;
}

/// For every edge of the faces of a shell, the sum over its uses of (face orientation in the
/// shell) x (edge side in the face): 0 for an edge crossed once each way, +-1 on a free border;
/// anything else means faces that disagree.
inline std::map<KyrVqCell*, int> EdgeBalance(KyrDomain* shell) {
  std::map<KyrVqCell*, int> balance;
  for (const Use& use : UsesOf(shell)) {
    KyrBoundaryIterator* iterator = use.cell->CreateBoundaryIterator();
    iterator->SetCell(Itf(use.cell));
    short side = 2;
    while (KyrCell* edge = iterator->Next(&side, nullptr, nullptr)) {
      KyrVqCell* vqEdge = KyrOrxTopologyImpl::GetImplementVqCell(edge);
      if (vqEdge->GetDimension() == 1 && (side == 1 || side == -1))
        balance[vqEdge] += use.orientation * side;
    }
    delete iterator;
  }
  return balance;
}

/// Whether the faces of `shell` agree across every edge; with `closed`, whether moreover every
/// edge is crossed once each way.
inline bool ConsistentlyOriented(KyrDomain* shell, bool closed) {
  for (const auto& [edge, sum] : EdgeBalance(shell))
    if (sum < -1 || sum > 1 || (closed && sum != 0)) return false;
  return true;
}

/// Whether the edges of `wire` follow one another in order (each use starts where the previous
/// one ends) and, with `closed`, whether the last ends where the first starts.
inline bool Chained(KyrDomain* wire, bool closed) {
  const std::vector<Use> uses = UsesOf(wire);
  std::vector<std::pair<KyrVqVertex*, KyrVqVertex*>> ends;
  for (const Use& use : uses) {
    KyrVqVertex* from = nullptr;
    KyrVqVertex* to = nullptr;
    static_cast<KyrVqEdge*>(use.cell)->GetVerticesImpl(&from, &to);
    ends.push_back(use.orientation == 1 ? std::make_pair(from, to) : std::make_pair(to, from));
  }
  for (std::size_t i = 1; i < ends.size(); ++i)
    if (ends[i - 1].second != ends[i].first) return false;
  if (ends.empty()) return false;
  return (ends.back().second == ends.front().first) == closed;
}

/// Whether the domain is closed (a shell, or a wire).
inline bool IsClosed(KyrDomain* domain) {
  if (KyrVqShell* shell = KyrOrxTopologyImpl::GetImplementVqShell(domain)) return shell->IsClosed();
  if (KyrVqEdgeDomain* wire = KyrOrxTopologyImpl::GetImplementVqEdgeDomain(domain))
    return wire->IsClosed() != 0;
  return false;
}

/// The shell of a lump made around a closed shell: the outer shell of its only volume; null
/// when the lump is not made so.
inline KyrDomain* ShellOfLump(KyrDomain* lump) {
  KyrVqLump* vqLump = KyrOrxTopologyImpl::GetImplementVqLump(lump);
  if (!vqLump || vqLump->GetNbCellUses() != 1) return nullptr;
  auto* volume = dynamic_cast<KyrVqVolume*>(vqLump->GetCellImpl(1));
  if (!volume || volume->GetNbDomains() != 1) return nullptr;
  short location = 0;
  KyrDomain* shell = volume->GetDomain(1, &location);
  return location == 1 && KindOf(shell) == Kind::kShell ? shell : nullptr;
}

/// Whether `body` holds `domain` with location 3.
inline bool BodyHolds(KyrBody* body, KyrDomain* domain) {
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    short location = 0;
    if (body->GetDomain(i, &location) == domain) return location == 3;
  }
  return false;
}

}  // namespace KyrCreateDomainsFixture
