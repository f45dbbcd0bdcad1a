// The split of an engine volume whose shell encloses nothing: two confused faces back to back.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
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
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

// The unit square of z = 0 made twice on the same edges, facing up and down, the two faces
// confused with each other and read through one skin: the graph gives back a volume bounded by
// that shell, whose flattening answers 2, so the new volume is dropped and nothing is answered.
// The same faces not confused give the new volume back.
TEST(KyrSubdVolumeDisconnectFlat, ANewVolumeWhoseShellFlattensIsDropped) {
  for (bool confused : {true, false}) {
    SCOPED_TRACE(confused ? "confused faces" : "faces not confused");
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    SetFactory(&factory);
    {
      KyrTestBrep brep(factory);
      const KyrMathPoint origin(0, 0, 0);
      const KyrMathVector u(1, 0, 0), v(0, 1, 0);
      KyrVqFace* up = brep.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, 1);
      KyrVqFace* down = brep.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, -1);
      KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
      shell->AddCellImpl(up, 1);
      shell->AddCellImpl(down, 1);
      KyrVqVolume* model = KyrTestModel::Make(factory, &KyrVqVolume::CreationOrx)->CastToVolume();
      KyrSubdVolume* volume = model->GetSubdVolume();
      ASSERT_NE(volume, nullptr);
      volume->AddOuterShell(shell, 1);
      if (confused) {
        up->GetSubdFace()->SetConfusedFace(down->GetSubdFace());
        down->GetSubdFace()->SetConfusedFace(up->GetSubdFace());
      }
      auto* composite = new KyrSubdCompositeShell();
      auto* skin = new KyrSubdIntersectionSkin();
      composite->SetShell(shell);
      skin->AddBoundingFace(up->GetSubdFace(), KyrSubdBooleanTrue);
      skin->AddBoundingFace(down->GetSubdFace(), KyrSubdBooleanTrue);
      auto* component = new KyrSubdComponentShell();
      composite->AppendComponent(component, KyrSubdBooleanTrue);
      skin->AddComponentShell(component);
      composite->SetFaceSource(-1);

      KyrSubdArrayOccurenceP results;
      KyrSubdStatus status = KyrSubdStatusUnset;
      std::string owed;
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
        parameters->_ContainerBody = brep.Body();
        owed =
            KyrSubdTest::NotYetBuiltMember([&] { status = volume->DisconnectInterior(results); });
        parameters->_ContainerBody = nullptr;
      });
      EXPECT_EQ(owed, "");
      EXPECT_EQ(status, KyrSubdStatusReplaced);
      ASSERT_EQ(results.GetCount(), confused ? 0 : 1);
      if (!confused) {
        EXPECT_EQ(shell->GetFederator(), results[0]);
      }
      EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
      EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), 0);
      if (!confused) {
        // The kept volume took neither the test's composite shell nor its skin: they go here.
        composite->Isolate();
        delete composite;
        KyrSubdOccurence* occurrence = skin;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      }
    }
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}
