#pragma once

// Shapes of the sharpness tests beyond the shared fixture: a closed prism on any
// counter-clockwise polygon of the plane z = 0 (an L-shaped one has one concave edge), the
// unit cube with its vertical edges declared smooth or sharp, and the interface pointers of the
// model objects.

#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrTestBrep.h"
#include "KyrTopSharpness.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

inline KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }
inline KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
inline KyrShell* ShellItf(KyrVqShell* shell) {
  return static_cast<KyrShell*>(shell->GetInterface());
}

/// Declares the four vertical edges of the unit cube `cube` of `brep` of the continuity
/// `continuity` (KyrTopSharpness::kSmooth or kSharp), without convexity, between their two
/// faces.
inline void DeclareVerticalEdges(KyrTestBrep& brep, const KyrTestBrep::Solid& cube,
                                 short continuity) {
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(x, y, 0), KyrMathPoint(x, y, 1));
    KyrFace* faces[2] = {nullptr, nullptr};
    int found = 0;
    for (KyrVqFace* face : cube.faces)
      if (KyrTestBrep::PLineOf(edge, face) && found < 2) faces[found++] = FaceItf(face);
    edge->SetSharpness(faces[0], faces[1], continuity, 0, nullptr, 0.0);
  }
}

/// The closed prism of height `height` on the polygon `corners` (counter-clockwise in the plane
/// z = 0), faces oriented outwards, in one shell of one volume of one lump of the fixture's
/// body. Faces: bottom, top, then one side per polygon edge in order.
inline KyrTestBrep::Solid MakePrism(KyrTestBrep& brep,
                                    const std::vector<std::pair<double, double>>& corners,
                                    double height = 1.0) {
  KyrTestBrep::Solid solid;
  KyrVqBody* body = brep.Body();
  KyrVqShell* shell = body->CreateShellInContainer(1);
  // Bottom: u = y, v = x gives the normal -z; the corners swapped and reversed run
  // counter-clockwise in that frame.
  std::vector<std::pair<double, double>> bottom;
  for (auto it = corners.rbegin(); it != corners.rend(); ++it) bottom.push_back({it->second, it->first});
  solid.faces.push_back(brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(0, 1, 0),
                                      KyrMathVector(1, 0, 0), {bottom}));
  solid.faces.push_back(brep.MakeFace(KyrMathPoint(0, 0, height), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {corners}));
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto& p = corners[i];
    const auto& q = corners[(i + 1) % corners.size()];
    KyrMathVector along(q.first - p.first, q.second - p.second, 0);
    const double length = along.Norm();
    along = along * (1.0 / length);
    solid.faces.push_back(brep.MakeFace(KyrMathPoint(p.first, p.second, 0), along,
                                        KyrMathVector(0, 0, 1),
                                        {{{0, 0}, {length, 0}, {length, height}, {0, height}}}));
  }
  for (KyrVqFace* face : solid.faces) shell->AddCellImpl(face, 1);
  solid.lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  solid.lump->AddCellImpl(volume, 1);
  solid.volumes.push_back(volume);
  solid.shells.push_back(shell);
  body->AddDomain(static_cast<KyrDomain*>(solid.lump->GetInterface()), 3);
  return solid;
}

/// The L-shaped footprint [0, 2]^2 minus [1, 2]^2: its only reflex corner is (1, 1).
inline std::vector<std::pair<double, double>> LShape() {
  return {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
}

/// The box [0, 2] x [0, 1] x [0, 1] as one closed shell of ten faces (one lump, one volume):
/// the faces z = 0, z = 1, y = 0 and y = 1 are each split at x = 1 into two unit squares, so
/// that the four edges at x = 1 join coplanar faces.
inline KyrTestBrep::Solid MakeSplitBox(KyrTestBrep& brep) {
  KyrTestBrep::Solid solid;
  const std::vector<std::pair<double, double>> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (double x0 : {0.0, 1.0}) {
    solid.faces.push_back(brep.MakeFace(KyrMathPoint(x0, 0, 0), KyrMathVector(0, 1, 0),
                                        KyrMathVector(1, 0, 0), {square}));
    solid.faces.push_back(brep.MakeFace(KyrMathPoint(x0, 0, 1), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0), {square}));
    solid.faces.push_back(brep.MakeFace(KyrMathPoint(x0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 0, 1), {square}));
    solid.faces.push_back(brep.MakeFace(KyrMathPoint(x0, 1, 0), KyrMathVector(0, 0, 1),
                                        KyrMathVector(1, 0, 0), {square}));
  }
  solid.faces.push_back(brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1),
                                      KyrMathVector(0, 1, 0), {square}));
  solid.faces.push_back(brep.MakeFace(KyrMathPoint(2, 0, 0), KyrMathVector(0, 1, 0),
                                      KyrMathVector(0, 0, 1), {square}));
  KyrVqBody* body = brep.Body();
  KyrVqShell* shell = body->CreateShellInContainer(1);
  for (KyrVqFace* face : solid.faces) shell->AddCellImpl(face, 1);
  solid.lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  solid.lump->AddCellImpl(volume, 1);
  solid.volumes.push_back(volume);
  solid.shells.push_back(shell);
  body->AddDomain(static_cast<KyrDomain*>(solid.lump->GetInterface()), 3);
  return solid;
}
