// A box split by one planar skin through the volume decomposition graph: the box's side faces
// are cut at mid-height, its shell read through two skins (below and above the cut), and the
// middle square, a skin among the volume's contents, meets both along the four edges of the cut.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// The edge curve of `face`'s outer loop on the model edge `edge`, null when none.
KyrSubdEdgeCurve* CurveOf(KyrVqFace* face, KyrVqEdge* edge) {
  for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0)))
    if (e->GetVqEdge() == edge) return e->CastToEdgeCurve();
  return nullptr;
}

}  // namespace

TEST(KyrSubdVolumeSplitBySkinTest, BoxSplitByOnePlanarSkin_GivesTwoVolumes) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), none(0, 0, 0);
  using Loop = std::vector<std::pair<double, double>>;
  struct FaceSpec {
    KyrMathVector offset, u, v;
    Loop corners;
    int side;  // -1 below the cut, 1 above
  };
  const Loop lowV{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, highV{{0, 1}, {2, 1}, {2, 2}, {0, 2}};
  const Loop lowU{{0, 0}, {1, 0}, {1, 2}, {0, 2}}, highU{{1, 0}, {2, 0}, {2, 2}, {1, 2}};
  const Loop whole{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const FaceSpec specs[] = {
      {none, y, x, whole, -1}, {z * 2, x, y, whole, 1}, {none, x, z, lowV, -1},
      {none, x, z, highV, 1},  {y * 2, z, x, lowU, -1}, {y * 2, z, x, highU, 1},
      {none, z, y, lowU, -1},  {none, z, y, highU, 1},  {x * 2, y, z, lowV, -1},
      {x * 2, y, z, highV, 1},
  };
  KyrVqBody* body = brep.Body();
  KyrVqShell* shell = body->CreateShellInContainer(1);
  std::vector<KyrVqFace*> faces;
  for (const FaceSpec& f : specs) {
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0) + f.offset, f.u, f.v, {f.corners});
    shell->AddCellImpl(face, 1);
    faces.push_back(face);
  }
  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* model = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  model->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(model, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
  KyrVqFace* middle = brep.MakeFace(KyrMathPoint(0, 0, 1), x, y, {whole});

  for (KyrVqFace* face : faces) face->GetSubdFace()->SetOriVsClass(KyrSubdBooleanTrue);
  middle->GetSubdFace()->SetOriVsClass(KyrSubdBooleanTrue);
  KyrSubdVolume* volume = model->GetSubdVolume();
  ASSERT_NE(volume, nullptr);
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell);
  auto* below = new KyrSubdIntersectionSkin();
  auto* above = new KyrSubdIntersectionSkin();
  for (std::size_t i = 0; i < faces.size(); ++i)
    (specs[i].side < 0 ? below : above)
        ->AddBoundingFace(faces[i]->GetSubdFace(), KyrSubdBooleanTrue);
  for (KyrSubdIntersectionSkin* skin : {below, above}) {
    auto* component = new KyrSubdComponentShell();
    composite->AppendComponent(component, KyrSubdBooleanTrue);
    skin->AddComponentShell(component);
  }
  composite->SetFaceSource(-1);
  // The scars: the edge curves of the faces on the four edges of the cut.
  const KyrMathPoint ring[4] = {KyrMathPoint(0, 0, 1), KyrMathPoint(2, 0, 1), KyrMathPoint(2, 2, 1),
                                KyrMathPoint(0, 2, 1)};
  std::vector<KyrVqEdge*> cutEdges;
  for (int k = 0; k < 4; ++k) cutEdges.push_back(brep.Edge(ring[k], ring[(k + 1) % 4]));
  auto* cut = new KyrSubdIntersectionSkin();
  cut->AddBoundingFace(middle->GetSubdFace(), KyrSubdBooleanTrue);
  volume->LinkLowerDimContent(cut, 0);
  for (KyrVqEdge* edge : cutEdges) {
    for (std::size_t i = 2; i < faces.size(); ++i)
      if (KyrSubdEdgeCurve* curve = CurveOf(faces[i], edge)) {
        curve->BecomeTwin(1);
        (specs[i].side < 0 ? below : above)->GetScar().Add(curve);
      }
    KyrSubdEdgeCurve* curve = CurveOf(middle, edge);
    ASSERT_NE(curve, nullptr);
    curve->BecomeTwin(1);
    cut->GetScar().Add(curve);
  }
  EXPECT_EQ(below->GetScar().GetCount(), 4);
  EXPECT_EQ(above->GetScar().GetCount(), 4);

  KyrSubdArrayOccurenceP results;
  std::string owed;
  unsigned code = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configuration(parameters);
    parameters->_ContainerBody = body;
    code = KyrTestModel::SubdCodeOf([&] {
      try {
        volume->DisconnectInterior(results);
      } catch (const KyrError& error) {
        if (!KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        owed = error.GetParameters().empty() ? "?" : error.GetParameters().front();
      }
    });
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(owed, "");
  EXPECT_EQ(code, 0u);
  // Two volumes, each bounded by one closed shell: the faces of one side of the cut and the
  // middle square, which the two shells run through in opposite senses. The box's shell is
  // taken over by one of them.
  ASSERT_EQ(results.GetCount(), 2);
  std::vector<int> sides;
  std::vector<short> middleSenses;
  std::vector<KyrVqShell*> shells;
  for (int r = 0; r < results.GetCount(); ++r) {
    SCOPED_TRACE(r);
    KyrVqLocatedDomains* domains = results[r]->GetDomains();
    ASSERT_NE(domains, nullptr);
    ASSERT_EQ(domains->Size(), 1);
    auto* bound = dynamic_cast<KyrVqShell*>((*domains)[0]);
    ASSERT_NE(bound, nullptr);
    shells.push_back(bound);
    EXPECT_TRUE(bound->IsClosed());
    ASSERT_EQ(bound->GetNbFaces(), 6);
    int side = 0, middles = 0;
    for (int f = 1; f <= bound->GetNbFaces(); ++f) {
      short sense = 0;
      KyrVqFace* face = bound->GetFaceImpl(f);
      bound->GetCellImpl(f, &sense);
      if (face == middle) {
        ++middles;
        middleSenses.push_back(sense);
        continue;
      }
      const auto at = std::find(faces.begin(), faces.end(), face);
      ASSERT_NE(at, faces.end());
      const int faceSide = specs[at - faces.begin()].side;
      if (side == 0) side = faceSide;
      EXPECT_EQ(faceSide, side) << "a face of the other side of the cut";
    }
    EXPECT_EQ(middles, 1);
    sides.push_back(side);
  }
  ASSERT_EQ(sides.size(), 2u);
  EXPECT_EQ(sides[0] * sides[1], -1);
  ASSERT_EQ(middleSenses.size(), 2u);
  EXPECT_EQ(middleSenses[0] * middleSenses[1], -1);
  EXPECT_TRUE(shells[0] == shell || shells[1] == shell);
  EXPECT_NE(shells[0], shells[1]);
  // Each face is used by the result shells that hold it and by nothing else: a face that moved
  // out of the box's shell into the new one no longer counts a use for the shell it left.
  for (std::size_t i = 0; i < faces.size(); ++i) EXPECT_EQ(faces[i]->GetUseCount(), 1u) << i;
  EXPECT_EQ(middle->GetUseCount(), 2u);
  // The graph let go of every bar and connector it made.
  EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), 0);
  // The composites of the result shells are the boolean's to dissolve later: the test does it,
  // so that they let the faces and the skins go.
  for (int r = 0; r < results.GetCount(); ++r) results[r]->DestroyComposites(KyrSubdBooleanFalse);
  EXPECT_TRUE(NoOwedMemberMet());
  SetFactory(nullptr);
}
