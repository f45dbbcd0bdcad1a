// The removal of a modifiable volume that nothing uses any more, during a trim against the body:
// its faces are reported deleted, except a face that another volume's shell still holds.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

// Beside the closed cube, a volume of the body that no lump uses: its shell holds the cube's
// first face and a square of its own. When the volume goes, the square is reported deleted; the
// cube's face, which the cube's shell still holds, is not; the volume leaves the factory.
TEST(KyrSubdRemoveUnusedVolume, RemoveOccIfModifiableForBodyTrim_ASharedFaceIsNotReported) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrVqFace* shared = cube.faces[0];
    KyrVqFace* own = brep.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(1);
    shell->AddCellImpl(shared, 1);
    shell->AddCellImpl(own, 1);
    KyrVqVolume* unused = KyrOrxTopologyImpl::GetImplementVqVolume(brep.Body()->CreateVolume());
    unused->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
    ASSERT_EQ(unused->GetTrueUseCount(), 0u);
    KyrSubdVolume* volume = unused->GetSubdVolume();
    ASSERT_NE(volume, nullptr);
    const int tag = unused->GetTag();
    KyrOrxJournalList journal;
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdGarbageCollector collector;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_GarbageCollector = &collector;
      parameters->_Journal = &journal;
      KyrSubdBooleanOperators::RemoveOccIfModifiableForBodyTrim(volume, brep.Body());
      parameters->_Journal = nullptr;
      parameters->_GarbageCollector = nullptr;
    });
    configuration->Release();
    EXPECT_TRUE(journal.IsDeleted(own->GetInterface()));
    EXPECT_FALSE(journal.IsDeleted(shared->GetInterface()));
    for (KyrVqFace* face : cube.faces) {
      EXPECT_FALSE(journal.IsDeleted(face->GetInterface())) << face->GetTag();
    }
    EXPECT_EQ(factory.FindObjectFromTag(tag), nullptr);
  }
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}
