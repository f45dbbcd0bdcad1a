#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KyrCompareTopoContext.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

/// Solids of the comparison tests, made on a KyrTestBrep, and the fixture holding a comparison
/// context.
namespace KyrCompareTopoFixtures {

/// A comparison context `context_` on the factory `factory_` and a default configuration, made
/// before each test and released after it.
class ContextTest : public ::testing::Test {
 protected:
  void SetUp() override { context_ = KyrCompareTopoContext::Create(&factory_, &configuration_); }
  void TearDown() override { context_->Release(); }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrCompareTopoContext* context_ = nullptr;
};

/// Closes `faces` (each entered with orientation 1 unless `orientations` says otherwise) into one
/// shell, the outer shell of one volume of one lump, the body's domain located 3.
inline KyrTestBrep::Solid Enclose(KyrTestBrep& brep, const std::vector<KyrVqFace*>& faces,
                                  const std::vector<short>& orientations = {}) {
  KyrTestBrep::Solid solid;
  KyrVqBody* body = brep.Body();
  KyrVqShell* shell = body->CreateShellInContainer(1);
  for (std::size_t i = 0; i < faces.size(); ++i) {
    shell->AddCellImpl(faces[i], i < orientations.size() ? orientations[i] : 1);
    solid.faces.push_back(faces[i]);
  }
  solid.lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  solid.lump->AddCellImpl(volume, 1);
  solid.volumes.push_back(volume);
  solid.shells.push_back(shell);
  body->AddDomain(static_cast<KyrDomain*>(solid.lump->GetInterface()), 3);
  return solid;
}

/// The unit cube closed from the faces of MakeUnitCube taken in the order `order` (indices 0 to
/// 5; leaving one out makes a shell with a missing face).
inline KyrTestBrep::Solid MakeCube(KyrTestBrep& brep, const std::vector<int>& order) {
  const auto faces = brep.MakeUnitCube();
  std::vector<KyrVqFace*> taken;
  for (int i : order) taken.push_back(faces[static_cast<std::size_t>(i)]);
  return Enclose(brep, taken);
}

/// The tetrahedron (0,0,0) (1,0,0) (0,1,0) (0,0,`apex`), faces outwards in the order z = 0,
/// y = 0, x = 0, slanted face. Moving the apex moves one vertex only.
inline KyrTestBrep::Solid MakeTetrahedron(KyrTestBrep& brep, double apex) {
  const KyrMathPoint o(0, 0, 0), a(1, 0, 0);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  std::vector<KyrVqFace*> faces;
  faces.push_back(brep.MakeFace(o, y, x, {{{0, 0}, {1, 0}, {0, 1}}}));
  faces.push_back(brep.MakeFace(o, x, z, {{{0, 0}, {1, 0}, {0, apex}}}));
  faces.push_back(brep.MakeFace(o, z, y, {{{0, 0}, {apex, 0}, {0, 1}}}));
  // The slanted face through a, b and the apex c: u along b - a, v = n x u (n outwards).
  const KyrMathPoint b(0, 1, 0), c(0, 0, apex);
  KyrMathVector u = b - a;
  u.Normalize();
  KyrMathVector n(1, 1, 1.0 / apex);
  n.Normalize();
  KyrMathVector v = n.Cross(u);
  v.Normalize();
  const KyrMathVector ab = b - a, ac = c - a;
  faces.push_back(
      brep.MakeFace(a, u, v, {{{0, 0}, {ab.Dot(u), ab.Dot(v)}, {ac.Dot(u), ac.Dot(v)}}}));
  return Enclose(brep, faces);
}

/// An open wire in the body (located 3) along the straight edges between consecutive `corners`,
/// each edge used forwards.
inline KyrVqWire* MakeWire(KyrTestBrep& brep, const std::vector<KyrMathPoint>& corners) {
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  for (std::size_t i = 0; i + 1 < corners.size(); ++i)
    wire->AddCellImpl(brep.Edge(corners[i], corners[i + 1]), 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  return wire;
}

}  // namespace KyrCompareTopoFixtures
