// The split of an engine volume along the skins among its contents, through the volume
// decomposition graph, on a box whose shell is read through one skin of its six faces.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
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
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrListTypes.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

class KyrSubdVolumeDisconnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    box_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    volume_ = box_.volumes[0]->GetSubdVolume();
    ASSERT_NE(volume_, nullptr);
    composite_.SetShell(box_.shells[0]);
    for (int i = 0; i < 6; ++i)
      walls_.AddBoundingFace(box_.faces[i]->GetSubdFace(), KyrSubdBooleanTrue);
    auto* component = new KyrSubdComponentShell();
    composite_.AppendComponent(component, KyrSubdBooleanTrue);
    walls_.AddComponentShell(component);
    composite_.SetFaceSource(-1);
  }
  void TearDown() override {
    if (KyrSubdOccurence* container = loose_.GetContainer())
      container->UnlinkLowerDimContent(&loose_, 0);
    for (KyrSubdIntersectionSkin* skin : {&walls_, &loose_}) {
      for (int f = 0; f < skin->GetSharedFaces().GetCount(); ++f)
        skin->GetSharedFaces()[f]->SetShared(nullptr);
      skin->GetSharedFaces().Reset();
      skin->SetCollectorMark(0);
    }
    if (composite_.GetShell()) composite_.UnsetShell(composite_.GetShell());
    composite_.Isolate();
    KyrSubdSettingsHooks::Reset();
  }
  template <class Work>
  void InSession(Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();
      work();
      parameters->_ContainerBody = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid box_;
  KyrSubdVolume* volume_ = nullptr;
  KyrSubdCompositeShell composite_;
  KyrSubdIntersectionSkin walls_;
  KyrSubdIntersectionSkin loose_;
};

}  // namespace

// A skin whose free borders lie inside the volume cannot split it: the refusal is traced and
// raised as the split error; no bar or connector of the graph stays alive and no volume is made.
TEST_F(KyrSubdVolumeDisconnectTest, DisconnectInterior_SkinWithImmersedFreeBordersIsRefused) {
  volume_->LinkLowerDimContent(&loose_, 0);
  loose_.SetHasFreeEdges(KyrSubdBooleanTrue);
  KyrSubdArrayOccurenceP results;
  std::string key;
  KyrOrxOutput::RedirectStandardToStrings(true);
  InSession([&] {
    try {
      volume_->DisconnectInterior(results);
    } catch (const KyrTopOpInError& error) {
      key = error.GetMessageId();
    }
  });
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(key, "TopObInBoolImpossibleSplit_ERR_4501");
  EXPECT_NE(trace.find("Une skin ne peut decouper le volume car elle contient des bords libres "
                       "immerges dans le volume"),
            std::string::npos)
      << trace;
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(walls_.Get3DBar(), nullptr);
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Without skin among the contents the graph gives the volume back as it is bounded: one new
// volume, which takes over the box's shell.
TEST_F(KyrSubdVolumeDisconnectTest, DisconnectInterior_WithoutSkinGivesOneVolumeWithTheShell) {
  KyrSubdArrayOccurenceP results;
  KyrSubdStatus status = KyrSubdStatusUnset;
  std::string owed;
  InSession(
      [&] { owed = NotYetBuiltMember([&] { status = volume_->DisconnectInterior(results); }); });
  EXPECT_EQ(owed, "");
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  ASSERT_EQ(results.GetCount(), 1);
  KyrVqLocatedDomains* domains = results[0]->GetDomains();
  ASSERT_NE(domains, nullptr);
  ASSERT_EQ(domains->Size(), 1);
  EXPECT_EQ((*domains)[0], box_.shells[0]);
  EXPECT_EQ(walls_.Get3DBar(), nullptr);
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), 0);
}

namespace {

// A box whose shell is read through one skin of its six faces, the composite shell and the skin
// made on the heap as the engine makes them: a failed split destroys the volume it exported,
// and with it dissolves them.
struct EngineOwnedBox {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid box;
  KyrSubdVolume* volume = nullptr;
  EngineOwnedBox() {
    SetFactory(&factory);
    box = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    volume = box.volumes[0]->GetSubdVolume();
    auto* composite = new KyrSubdCompositeShell();
    auto* walls = new KyrSubdIntersectionSkin();
    composite->SetShell(box.shells[0]);
    for (int i = 0; i < 6; ++i)
      walls->AddBoundingFace(box.faces[i]->GetSubdFace(), KyrSubdBooleanTrue);
    auto* component = new KyrSubdComponentShell();
    composite->AppendComponent(component, KyrSubdBooleanTrue);
    walls->AddComponentShell(component);
    composite->SetFaceSource(-1);
  }
  ~EngineOwnedBox() { SetFactory(nullptr); }
  template <class Work>
  void InSession(Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep.Body();
      work();
      parameters->_ContainerBody = nullptr;
    });
  }
};

}  // namespace

// Without result array the split ends with the internal error and gives nothing.
TEST(KyrSubdVolumeDisconnectFailure, DisconnectInterior_NeedsAResultArray) {
  ForgetOwedMembersMet();
  EngineOwnedBox box;
  EXPECT_EQ(CodeOf([&] { box.InSession([&] { box.volume->DisconnectInteriorKernel(nullptr); }); }),
            0x2000du);
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A failure found once the graph has exported its volumes (here the volume's iso-dimension
// content, or a missing result array) leaves no new volume behind: the one exported, which took
// over the box's shell, is destroyed, the error reaches the caller and nothing is answered.
TEST(KyrSubdVolumeDisconnectFailure, AFailureAfterTheExportLeavesNoNewVolume) {
  for (bool withResults : {true, false}) {
    SCOPED_TRACE(withResults ? "an iso-dimension content" : "no result array");
    ForgetOwedMembersMet();
    EngineOwnedBox box;
    KyrSubdTest::Occurrence content("iso", 3);
    if (withResults) box.volume->LinkIsoDimContent(&content, 0);
    KyrSubdArrayOccurenceP results;
    unsigned code = 0;
    std::string owed;
    KyrSubdUpperDimContainer* federator = nullptr;
    box.InSession([&] {
      owed = NotYetBuiltMember([&] {
        code = CodeOf(
            [&] { box.volume->DisconnectInteriorKernel(withResults ? &results : nullptr); });
      });
      federator = box.box.shells[0]->GetFederator();
    });
    if (withResults) box.volume->UnlinkIsoDimContent(&content, 0);
    EXPECT_EQ(owed, "");
    EXPECT_EQ(code, 0x2000du);
    EXPECT_EQ(results.GetCount(), 0);
    EXPECT_TRUE(federator == nullptr || federator == box.volume) << "no new volume holds the shell";
    EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// The skins of the shells' components and the contents, each asked list filled once per skin.
TEST_F(KyrSubdVolumeDisconnectTest, RetrieveAllSkins_ShellsThenContents) {
  volume_->LinkLowerDimContent(&loose_, 0);
  KyrSubdArrayOccurenceP all;
  KyrSubdArrayOccurenceP ofShells;
  KyrSubdArrayOccurenceP contents;
  volume_->RetrieveAllSkins(&all, &ofShells, &contents);
  volume_->RetrieveAllSkins(&all, nullptr, nullptr);
  ASSERT_EQ(all.GetCount(), 2);
  EXPECT_EQ(all[0], &walls_);
  EXPECT_EQ(all[1], &loose_);
  ASSERT_EQ(ofShells.GetCount(), 1);
  EXPECT_EQ(ofShells[0], &walls_);
  ASSERT_EQ(contents.GetCount(), 1);
  EXPECT_EQ(contents[0], &loose_);
  EXPECT_TRUE(NoOwedMemberMet());
}
