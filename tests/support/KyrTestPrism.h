#pragma once

// A closed prism over a polygonal profile, for the tests that need corners of any angle (slanted,
// concave) or coplanar neighbours in one shell.

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestBrep.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

/// The prism over an (x, z) profile, counter-clockwise seen from -y, extruded along y over
/// [0, 1] into one closed shell of one volume and one lump, in a factory of its own: side face i
/// runs from corner i to corner i + 1 (each held with orientation 1), then the caps y = 0 and
/// y = 1.
class KyrTestPrism {
 public:
  using Profile = std::vector<std::pair<double, double>>;

  explicit KyrTestPrism(const Profile& profile) : n_(profile.size()) {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(1);
    const KyrMathVector y(0, 1, 0);
    for (size_t i = 0; i < n_; ++i) {
      const auto& a = profile[i];
      const auto& b = profile[(i + 1) % n_];
      KyrMathVector d(b.first - a.first, 0, b.second - a.second);
      const double length = d.Norm();
      d = d * (1.0 / length);
      Add(shell, brep_.MakeFace(KyrMathPoint(a.first, 0, a.second), y, d,
                                {{{0, 0}, {1, 0}, {1, length}, {0, length}}}));
    }
    std::vector<std::pair<double, double>> front, back;
    for (const auto& p : profile) front.push_back({p.first, p.second});
    for (auto it = profile.rbegin(); it != profile.rend(); ++it)
      back.push_back({it->second, it->first});
    Add(shell, brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 1),
                              {front}));
    Add(shell, brep_.MakeFace(KyrMathPoint(0, 1, 0), KyrMathVector(0, 0, 1), KyrMathVector(1, 0, 0),
                              {back}));
    KyrVqLump* lump = brep_.Body()->CreateLumpInContainer();
    KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(brep_.Body()->CreateVolume());
    volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
    lump->AddCellImpl(volume, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
  }
  KyrTestPrism(const KyrTestPrism&) = delete;
  KyrTestPrism& operator=(const KyrTestPrism&) = delete;

  KyrBody* Body() const { return brep_.BodyItf(); }
  KyrGeoFactory& Factory() { return factory_; }
  KyrTestBrep& Brep() { return brep_; }
  /// The number of faces: the side faces and the two caps.
  int Count() const { return static_cast<int>(faces_.size()); }
  /// Face `i`: the side faces first, then the two caps.
  KyrFace* Face(size_t i) const { return static_cast<KyrFace*>(faces_[i]->GetInterface()); }
  /// Faces `indices`, in that order.
  KyrListPtrKyrFace Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(Face(static_cast<size_t>(i)));
    return list;
  }
  /// The edge between faces `a` and `b`, or null when they share none.
  KyrEdge* EdgeBetween(size_t a, size_t b) const {
    KyrListPtrKyrCell first, second;
    KyrOrxTopologyImpl::GetImplementVqCell(Face(a))->GetAllCells(first, 1);
    KyrOrxTopologyImpl::GetImplementVqCell(Face(b))->GetAllCells(second, 1);
    for (KyrCell* cell : first)
      if (second.Locate(cell) != 0) return dynamic_cast<KyrEdge*>(cell);
    return nullptr;
  }
  /// The edge along y at corner `i` of the profile, between side faces i - 1 and i.
  KyrEdge* CornerEdge(size_t i) const { return EdgeBetween((i + n_ - 1) % n_, i); }

 private:
  void Add(KyrVqShell* shell, KyrVqFace* face) {
    shell->AddCellImpl(face, 1);
    faces_.push_back(face);
  }
  size_t n_;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrVqFace*> faces_;
};
