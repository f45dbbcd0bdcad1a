#pragma once

// The checks the tables of axis-aligned booleans make of a result against its exact readings on
// the cell grid (KyrTestBoxGrid.h), each fault a line of text so that a table can tell a known
// failure from a new one.

#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrTestCheckUp.h"
#include "KyrTestSolid.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "boolean/KyrTestBoxGrid.h"

namespace KyrTouchingTable {

/// What a run reads of a result body.
struct Reading {
  int lumps = 0;
  double volume = 0;
  double area = 0;  // the sum of its faces' areas
  int vertices = 0, edges = 0, faces = 0;
  std::vector<double> lumpVolumes;
};

inline Reading ReadBody(KyrVqBody* body) {
  Reading reading;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    KyrVqLump* lump = KyrOrxTopologyImpl::GetImplementVqLump(body->GetDomain(i));
    if (!lump) continue;
    ++reading.lumps;
    double volume = 0;
    for (int v = 1; v <= lump->GetNbVolumes(); ++v) {
      auto* cell = dynamic_cast<KyrVqVolume*>(lump->GetCellImpl(v));
      KyrVqLocatedDomains* shells = cell ? cell->GetDomains() : nullptr;
      if (!shells) continue;
      for (int s = 0; s < shells->Size(); ++s)
        if (KyrVqShell* shell = (*shells)[s]->CastToShell()) volume += KyrTestEnclosedVolume(shell);
    }
    reading.lumpVolumes.push_back(volume);
    reading.volume += volume;
  }
  KyrListPtrKyrCell vertices, edges, faces;
  body->GetAllCells(vertices, 0);
  body->GetAllCells(edges, 1);
  body->GetAllCells(faces, 2);
  reading.vertices = vertices.Size();
  reading.edges = edges.Size();
  reading.faces = faces.Size();
  for (int i = 1; i <= faces.Size(); ++i)
    if (auto* face = dynamic_cast<KyrVqFace*>(KyrOrxTopologyImpl::GetImplementVqCell(faces[i])))
      reading.area += face->CalcArea();
  return reading;
}

/// The edges of `body` that bound fewer than two faces (an edge left inside a face, alone in a
/// loop of its own or in a wire, bounds nothing), or that one face uses twice (an edge inside
/// the face, with the face on both its sides): a solid's edges bound two faces at least.
inline int DanglingEdges(KyrVqBody* body) {
  std::map<KyrVqCell*, int> facesOf;
  KyrListPtrKyrCell edges, faces;
  body->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i) facesOf[KyrOrxTopologyImpl::GetImplementVqCell(edges[i])];
  body->GetAllCells(faces, 2);
  int dangling = 0;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrVqCell* face = KyrOrxTopologyImpl::GetImplementVqCell(faces[i]);
    std::map<KyrVqCell*, int> uses;
    for (int l = 1; face && l <= face->GetNbDomains(); ++l) {
      KyrVqDomain* loop = KyrOrxTopologyImpl::GetImplementVqDomain(face->GetDomain(l));
      for (int e = 1; loop && e <= loop->GetNbCellUses(); ++e) ++uses[loop->GetCellImpl(e)];
    }
    for (const auto& use : uses) {
      ++facesOf[use.first];
      if (use.second > 1) ++dangling;
    }
  }
  for (const auto& edge : facesOf)
    if (edge.second < 2) ++dangling;
  return dangling;
}

/// The uses of an edge on a face of `body` whose p-curve is no curve of the edge's curve: the
/// p-curve an edge has on each face it bounds is one of its edge curve's, or the face and the
/// edge disagree on where the edge lies (a later merge of the face stops on it).
inline int UsesOffTheirCurve(KyrVqBody* body) {
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  int off = 0;
  for (int i = 1; i <= faces.Size(); ++i) {
    auto* faceItf = dynamic_cast<KyrFace*>(faces[i]);
    KyrVqCell* face = KyrOrxTopologyImpl::GetImplementVqCell(faces[i]);
    for (int l = 1; faceItf && face && l <= face->GetNbDomains(); ++l) {
      KyrVqDomain* loop = KyrOrxTopologyImpl::GetImplementVqDomain(face->GetDomain(l));
      for (int e = 1; loop && e <= loop->GetNbCellUses(); ++e) {
        short side = 0;
        KyrVqCell* cell = loop->GetCellImpl(e, &side);
        KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
        KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
        KyrPCurve* pcurve = edge ? edge->GetGeometryOnFace(faceItf, side) : nullptr;
        if (!curve || !pcurve || !curve->HasCurve(pcurve)) ++off;
      }
    }
  }
  return off;
}

/// The positions of two results' vertices that find no match in the other: `a` and `b` are the
/// first of each list left unmatched (-1 for none) once each vertex of the first list took the
/// first free vertex of the second within `tolerance` in every coordinate. The lists may come in
/// any order: sorted exactly, two equal lists a rounding apart may sort differently.
struct Unmatched {
  int a = -1, b = -1;
};

inline Unmatched UnmatchedPositions(const std::vector<std::array<double, 3>>& first,
                                    const std::vector<std::array<double, 3>>& second,
                                    double tolerance) {
  Unmatched left;
  std::vector<bool> taken(second.size(), false);
  for (std::size_t i = 0; i < first.size(); ++i) {
    bool found = false;
    for (std::size_t j = 0; j < second.size() && !found; ++j) {
      if (taken[j]) continue;
      found = std::abs(first[i][0] - second[j][0]) <= tolerance &&
              std::abs(first[i][1] - second[j][1]) <= tolerance &&
              std::abs(first[i][2] - second[j][2]) <= tolerance;
      if (found) taken[j] = true;
    }
    if (!found && left.a < 0) left.a = static_cast<int>(i);
  }
  for (std::size_t j = 0; j < second.size() && left.b < 0; ++j)
    if (!taken[j]) left.b = static_cast<int>(j);
  return left;
}

/// "L lumps, volume V" of an exact reading.
inline std::string Describe(const KyrTestBoxGrid::Result& r) {
  std::ostringstream os;
  os.precision(12);
  os << r.lumps << " lumps, volume " << r.volume;
  return os.str();
}

/// The checks of one result (null for an empty one) of a boolean of `a` and `b` against the
/// readings it may have (the exact one first): lumps and volume (within the result's face area
/// times `resolution`), vertices, edges and faces, every lump of positive volume, closed shells,
/// no dangling edge and the model's check-up. The faults found are appended to `faults`, each
/// starting with `tag`.
inline void CheckResult(KyrGeoFactory& factory, KyrBody* result, KyrBody* a, KyrBody* b,
                        const std::vector<KyrTestBoxGrid::Result>& readings, double resolution,
                        const std::string& tag, std::vector<std::string>& faults) {
  bool emptyAllowed = false, bodyAllowed = false;
  for (const auto& r : readings) (r.empty() ? emptyAllowed : bodyAllowed) = true;
  KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!body) {
    if (!emptyAllowed) faults.push_back(tag + "no result body, expected " + Describe(readings[0]));
    return;
  }
  if (!bodyAllowed) {
    faults.push_back(tag + "an empty result gives a body");
    return;
  }
  const Reading got = ReadBody(body);
  const double tolerance = got.area * resolution;
  bool matched = false;
  for (const auto& r : readings)
    matched |= !r.empty() && got.lumps == r.lumps && std::abs(got.volume - r.volume) <= tolerance;
  if (!matched) {
    std::ostringstream os;
    os.precision(12);
    os << tag << "solid: expected " << Describe(readings[0]);
    if (readings.size() > 1 && readings[1].lumps != readings[0].lumps)
      os << " or " << Describe(readings[1]);
    os << " (within " << tolerance << "), got " << got.lumps << " lumps, volume " << got.volume;
    faults.push_back(os.str());
  }
  // The cells of the merged reading: the faces of one plane that meet along edges are one face,
  // whichever operand they come from (a union of two stacked boxes is a box of six faces), and
  // an edge or a vertex lies where the faces around it change.
  const auto cellsOf = [](int v, int e, int f) {
    return std::to_string(v) + "V " + std::to_string(e) + "E " + std::to_string(f) + "F";
  };
  bool cellsMatched = false;
  for (const auto& r : readings)
    cellsMatched |= got.vertices == r.vertices && got.edges == r.edges && got.faces == r.faces;
  if (!cellsMatched) {
    std::string expected = cellsOf(readings[0].vertices, readings[0].edges, readings[0].faces);
    const std::string other = cellsOf(readings[1].vertices, readings[1].edges, readings[1].faces);
    if (other != expected) expected += " or " + other;
    faults.push_back(tag + "cells: expected " + expected + ", got " +
                     cellsOf(got.vertices, got.edges, got.faces));
  }
  for (std::size_t i = 0; i < got.lumpVolumes.size(); ++i)
    if (!(got.lumpVolumes[i] > resolution * resolution * resolution))
      faults.push_back(tag + "lump " + std::to_string(i) + " of volume " +
                       std::to_string(got.lumpVolumes[i]));
  KyrSubdArrayVqShellP shells;
  body->GetShellDomains(shells);
  for (int i = 0; i < shells.GetCount(); ++i)
    if (!shells[i]->IsClosed()) faults.push_back(tag + "shell " + std::to_string(i) + " open");
  if (const int dangling = DanglingEdges(body))
    faults.push_back(tag + std::to_string(dangling) + " dangling edges");
  if (const int off = UsesOffTheirCurve(body))
    faults.push_back(tag + std::to_string(off) + " edge uses off their curve");
  KyrListPtrKyrIOrxObject checked;
  for (KyrBody* checkedBody : {result, a, b}) checked.Append(checkedBody);
  if (const int found = KyrTestCheckUpFaults(&factory, checked, "touching table"))
    faults.push_back(tag + "the check-up finds " + std::to_string(found) + " faults");
}

}  // namespace KyrTouchingTable
