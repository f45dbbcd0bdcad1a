// The multi-volume's disconnection and relimitation of shells, positioning of skins and
// separation test, retrieval of skins and lost confusions, and decisions from scars, on two
// overlapping boxes whose composite shells are bound by hand.

#include <gtest/gtest.h>

#include "KyrNotYetBuilt.h"

#include <memory>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

class KyrSubdMultiVolumeDisconnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    a_ = first_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = second_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    mvA_.AddVolume(a_.volumes[0]->GetSubdVolume());
    mvB_.AddVolume(b_.volumes[0]->GetSubdVolume());
  }
  void TearDown() override {
    for (KyrSubdIntersectionSkin* skin : contents_)
      if (KyrSubdOccurence* container = skin->GetContainer())
        container->UnlinkLowerDimContent(skin, 0);
    for (KyrVqShell* shell : {a_.shells[0], b_.shells[0]})
      if (KyrSubdCompositeShell* composite = shell->GetComposite()) Drop(composite);
    for (KyrSubdIntersectionSkin* skin : loose_) delete skin;
    KyrSubdSettingsHooks::Reset();
  }

  /// Unbinds and deletes `composite`, its components and their skins.
  static void Drop(KyrSubdCompositeShell* composite) {
    std::vector<KyrSubdIntersectionSkin*> skins;
    for (int i = 0; i < composite->GetNbComponentShells(); ++i) {
      KyrSubdIntersectionSkin* skin = composite->GetComponents()[i]->GetSkin();
      bool seen = false;
      for (KyrSubdIntersectionSkin* s : skins) seen = seen || s == skin;
      if (skin && !seen) skins.push_back(skin);
    }
    composite->Isolate();
    delete composite;
    for (KyrSubdIntersectionSkin* skin : skins) {
      skin->GetSharedFaces().Reset();
      skin->SetCollectorMark(0);
      delete skin;
    }
  }

  /// Binds to `shell` a composite in disconnection state `state` whose components carry new
  /// skins at the propagated `positions`, and answers the skins.
  static std::vector<KyrSubdIntersectionSkin*> Bind(KyrVqShell* shell,
                                                    std::vector<KyrSubdPosition> positions,
                                                    KyrSubdBoolean state = T) {
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell);
    composite->SetImportedSkins(state);
    std::vector<KyrSubdIntersectionSkin*> skins;
    for (KyrSubdPosition position : positions) {
      auto* skin = new KyrSubdIntersectionSkin();
      auto* component = new KyrSubdComponentShell();
      composite->AppendComponent(component, T);
      skin->AddComponentShell(component);
      skin->SetPropagPosiVs3DDisco(position);
      skins.push_back(skin);
    }
    if (!positions.empty()) composite->SetFaceSource(-1);
    return skins;
  }

  /// Runs `work` in a boolean session running `operation` whose parameters hold `configuration`
  /// (the newest level when null).
  template <class Work>
  static void InSession(Work&& work, KyrSoftwareConfiguration* configuration = nullptr,
                        KyrSubdOperation operation = KyrSubdOperationUnion) {
    KyrSoftwareConfiguration* own = configuration ? configuration : new KyrSoftwareConfiguration();
    if (configuration) own->AddRef();
    struct Release {
      KyrSoftwareConfiguration* c;
      ~Release() { c->Release(); }
    } release{own};
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(own);
      parameters->_OperationType = operation;
      work(parameters);
    });
  }

  /// The first edge of A's first face (`edge`), linked as twin to the edge of the face across
  /// it, whose bounding face is `across`.
  static void TwinnedScarEdgeOf(KyrVqFace* face, KyrSubdEdgeCurve*& edge,
                                KyrSubdBoundingFace*& across) {
    edge = KyrTestBrep::Loops(face).at(0)->GetFirstEdge()->CastToEdgeCurve();
    ASSERT_NE(edge, nullptr);
    KyrSubdEdgeCurve* twin = nullptr;
    KyrSubdArrayMemEdgeP& occurrences = edge->GetVqEdge()->GetSubdEdges();
    for (int i = 0; i < occurrences.GetCount() && !twin; ++i)
      if (occurrences[i] != edge) twin = occurrences[i]->CastToEdgeCurve();
    ASSERT_NE(twin, nullptr);
    edge->BecomeTwin(1);
    twin->BecomeTwin(1);
    edge->LinkTwin(twin);
    across = twin->RetrieveFace();
    ASSERT_NE(across, nullptr);
  }
  void TwinnedScarEdge(KyrSubdEdgeCurve*& edge, KyrSubdBoundingFace*& across) {
    TwinnedScarEdgeOf(a_.faces[0], edge, across);
  }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
  KyrSubdMultiVolume mvA_;
  KyrSubdMultiVolume mvB_;
  std::vector<KyrSubdIntersectionSkin*> contents_;  // skins linked into a volume by a test
  std::vector<KyrSubdIntersectionSkin*> loose_;     // skins of no composite, deleted at the end
};

// ---- Retrieval of skins and shells ------------------------------------------------------------

TEST_F(KyrSubdMultiVolumeDisconnectTest, RetrieveAllSkins_FillsEachArrayOnceInVolumeThenFreeOrder) {
  std::vector<KyrSubdIntersectionSkin*> inA = Bind(a_.shells[0], {KyrSubdPositionIn});
  std::vector<KyrSubdIntersectionSkin*> free = Bind(b_.shells[0], {KyrSubdPositionOut});
  // The second shell stands as a free shell of A's multi-volume; a component repeats a skin.
  mvA_.AddShell(b_.shells[0]);
  auto* repeat = new KyrSubdComponentShell();
  a_.shells[0]->GetComposite()->AppendComponent(repeat, T);
  inA[0]->AddComponentShell(repeat);
  auto* content = new KyrSubdIntersectionSkin();
  contents_.push_back(content);
  loose_.push_back(content);
  mvA_.GetVolumes()[0]->LinkLowerDimContent(content, 0);

  KyrSubdArrayIntersectionSkinP all, onShells, inVolumes;
  mvA_.RetrieveAllSkins(&all, &onShells, &inVolumes);
  ASSERT_EQ(all.GetCount(), 3);
  EXPECT_EQ(all[0], inA[0]);
  EXPECT_EQ(all[1], content);
  EXPECT_EQ(all[2], free[0]);
  ASSERT_EQ(onShells.GetCount(), 2);
  EXPECT_EQ(onShells[0], inA[0]);
  EXPECT_EQ(onShells[1], free[0]);
  ASSERT_EQ(inVolumes.GetCount(), 1);
  EXPECT_EQ(inVolumes[0], content);

  // With the third array alone the free shells are not walked.
  KyrSubdArrayIntersectionSkinP third;
  mvA_.RetrieveAllSkins(nullptr, nullptr, &third);
  EXPECT_EQ(third.GetCount(), 1);
  mvA_.RetrieveAllSkins(nullptr, nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, RetrieveIS_TablesByOriginSkippingCollectedSkins) {
  std::vector<KyrSubdIntersectionSkin*> inA =
      Bind(a_.shells[0], {KyrSubdPositionIn, KyrSubdPositionOut});
  std::vector<KyrSubdIntersectionSkin*> free = Bind(b_.shells[0], {KyrSubdPositionOut});
  mvA_.AddShell(b_.shells[0]);
  inA[1]->SetCollectorMark(1);

  struct Row {
    unsigned char fromVolumes, fromFreeShells;
    std::vector<KyrSubdIntersectionSkin*> expected;
  };
  const std::vector<Row> rows = {
      {0, 0, {}}, {1, 0, {inA[0]}}, {0, 1, {free[0]}}, {1, 1, {inA[0], free[0]}}};
  for (const Row& row : rows) {
    std::unique_ptr<KyrAdaptiveHashTable> table(
        mvA_.RetrieveIS(row.fromVolumes, row.fromFreeShells));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Size(), static_cast<int>(row.expected.size()))
        << int(row.fromVolumes) << int(row.fromFreeShells);
    for (KyrSubdIntersectionSkin* skin : row.expected) EXPECT_NE(table->Locate(skin), nullptr);
  }
  // A collected multi-volume gives an empty table.
  mvB_.SetCollectorMark(1);
  std::unique_ptr<KyrAdaptiveHashTable> none(mvB_.RetrieveIS(1, 1));
  mvB_.SetCollectorMark(0);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, RetrieveShells_VolumeShellsThenFreeShells) {
  mvA_.AddShell(b_.shells[0]);
  std::unique_ptr<KyrSubdArrayVqShellP> shells(mvA_.RetrieveShells());
  ASSERT_EQ(shells->GetCount(), 2);
  EXPECT_EQ((*shells)[0], a_.shells[0]);
  EXPECT_EQ((*shells)[1], b_.shells[0]);
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, RetrieveISArray_FreeShellSkinsAndNullEntries) {
  KyrSubdMultiVolume freeOnly;
  freeOnly.AddShell(b_.shells[0]);
  std::vector<KyrSubdIntersectionSkin*> free = Bind(b_.shells[0], {KyrSubdPositionOut});
  KyrSubdArrayIntersectionSkinP skins;
  freeOnly.RetrieveIS(skins);
  ASSERT_EQ(skins.GetCount(), 1);
  EXPECT_EQ(skins[0], free[0]);
  freeOnly.AddShell(nullptr);
  EXPECT_EQ(CodeOf([&] { freeOnly.RetrieveIS(skins); }), 0x2000du);
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, RetrieveLostConfusion_KeepsOrRaisesByLevelWithoutPartner) {
  // A multi-volume of one free shell without skins: no skin can be confused with anything.
  KyrSubdMultiVolume freeOnly;
  freeOnly.AddShell(b_.shells[0]);
  Bind(b_.shells[0], {});
  auto* lost = new KyrSubdIntersectionSkin();
  loose_.push_back(lost);

  EXPECT_EQ(CodeOf([&] { freeOnly.RetrieveLostConfusion(nullptr); }), 0x2000du);

  // At the newest level the skin simply stays in the array.
  KyrSubdArrayIntersectionSkinP skins;
  skins.Add(lost);
  InSession([&](KyrSubdParameters*) { freeOnly.RetrieveLostConfusion(&skins); });
  ASSERT_EQ(skins.GetCount(), 1);
  EXPECT_EQ(skins[0], lost);
  EXPECT_TRUE(NoOwedMemberMet());

  // Below the level of the fix, a skin without partner raises the missed confusion, shown on
  // a body made in the engine's factory.
  SetFactory(&factory_);
  auto* older = new KyrSoftwareConfiguration(0);
  std::string raised;
  int diagnoses = 0;
  try {
    InSession([&](KyrSubdParameters*) { freeOnly.RetrieveLostConfusion(&skins); }, older);
  } catch (const KyrTopOpInError& error) {
    raised = error.GetMessageId();
    diagnoses = error.GetDiagnosisCount();
  }
  older->Release();
  EXPECT_EQ(raised, "TopObInBoolMissedConfusion_ERR_4507");
  EXPECT_EQ(diagnoses, 1);
  EXPECT_TRUE(NoOwedMemberMet());

  // A collected skin in the array is refused.
  lost->SetCollectorMark(1);
  EXPECT_EQ(CodeOf([&] { freeOnly.RetrieveLostConfusion(&skins); }), 0x2000du);
  lost->SetCollectorMark(0);
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, RetrieveLostConfusion_AsksEachAliveSkinOfTheMultiVolume) {
  KyrSubdMultiVolume freeOnly;
  freeOnly.AddShell(b_.shells[0]);
  std::vector<KyrSubdIntersectionSkin*> bound =
      Bind(b_.shells[0], {KyrSubdPositionGeomBoundary, KyrSubdPositionGeomBoundary});
  auto* lost = new KyrSubdIntersectionSkin();
  loose_.push_back(lost);
  KyrSubdBoundingFace* faceOfLost = a_.faces[0]->GetSubdFace();
  KyrSubdBoundingFace* faceOfBound = b_.faces[0]->GetSubdFace();
  lost->AddBoundingFace(faceOfLost, T);
  bound[1]->AddBoundingFace(faceOfBound, T);
  KyrSubdArrayIntersectionSkinP skins;
  skins.Add(lost);
  // Faces that face nothing: no partner, and at the newest level the skin stays.
  InSession([&](KyrSubdParameters*) { freeOnly.RetrieveLostConfusion(&skins); });
  EXPECT_EQ(skins.GetCount(), 1);
  // The lost skin's face confused with the face of the second skin of the multi-volume: the
  // partner is found, neither skin is removed, and the lost skin leaves the array.
  faceOfLost->LinkConfusedFace(faceOfBound, T);
  InSession([&](KyrSubdParameters*) { freeOnly.RetrieveLostConfusion(&skins); });
  EXPECT_EQ(skins.GetCount(), 0);
  EXPECT_EQ(bound[1]->GetSharings().GetCount(), 1);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  for (KyrSubdBoundingFace* face : {faceOfLost, faceOfBound}) {
    face->SetConfusedFace(nullptr);
    face->SetShared(nullptr);
  }
  lost->GetSharedFaces().Reset();
}

TEST_F(KyrSubdMultiVolumeDisconnectTest,
       RetrieveLostConfusion_PairRemovedTogetherLeavesTheArrayWhenBothAreListed) {
  // Two skins of one multi-volume flattened on each other bound nothing: both are removed at
  // the first of them. The second, listed too, is gone by its turn (deleted outside a
  // collecting session, collected inside one): it must leave the array without being read.
  struct Row {
    const char* name;
    bool collecting;
    bool partnerFirst;
  };
  const Row rows[] = {{"Deleted", false, false},
                      {"DeletedPartnerFirst", false, true},
                      {"Collected", true, false},
                      {"CollectedPartnerFirst", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdMultiVolume freeOnly;
    freeOnly.AddShell(b_.shells[0]);
    std::vector<KyrSubdIntersectionSkin*> bound =
        Bind(b_.shells[0], {KyrSubdPositionGeomBoundary, KyrSubdPositionGeomBoundary,
                            KyrSubdPositionGeomBoundary});
    KyrSubdBoundingFace* first = b_.faces[0]->GetSubdFace();
    KyrSubdBoundingFace* second = b_.faces[1]->GetSubdFace();
    bound[0]->AddBoundingFace(first, T);
    bound[1]->AddBoundingFace(second, T);
    first->LinkFlattenedFace(second);
    KyrSubdArrayIntersectionSkinP skins;
    skins.Add(row.partnerFirst ? bound[1] : bound[0]);
    skins.Add(bound[2]);
    skins.Add(row.partnerFirst ? bound[0] : bound[1]);
    unsigned code = 0;
    if (row.collecting) {
      code = CodeOf([&] {
        InSession([&](KyrSubdParameters* parameters) {
          KyrSubdGarbageCollector garbage;
          parameters->_GarbageCollector = &garbage;
          try {
            freeOnly.RetrieveLostConfusion(&skins);
          } catch (...) {
            parameters->_GarbageCollector = nullptr;
            throw;
          }
          parameters->_GarbageCollector = nullptr;
        });
      });
    } else {
      code = CodeOf([&] { InSession([&](KyrSubdParameters*) {
        freeOnly.RetrieveLostConfusion(&skins);
      }); });
    }
    EXPECT_EQ(code, 0u);
    // Only the skin without partner stays; the removed pair left the composite.
    ASSERT_EQ(skins.GetCount(), 1);
    EXPECT_EQ(skins[0], bound[2]);
    EXPECT_EQ(b_.shells[0]->GetComposite()->GetNbComponentShells(), 1);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    for (KyrSubdBoundingFace* face : {first, second}) {
      face->SetFlattenedFace(nullptr);
      face->SetShared(nullptr);
    }
    Drop(b_.shells[0]->GetComposite());
  }
}

// The topologies that locate an error on a skin are the model faces of its faces, in order,
// after what the list held; a null face is refused.
TEST_F(KyrSubdMultiVolumeDisconnectTest, AddTopologiesToList_AppendsTheModelFacesInOrder) {
  auto* skin = new KyrSubdIntersectionSkin();
  loose_.push_back(skin);
  KyrListPtrKyrTopology located;
  skin->AddTopologiesToList(located);
  EXPECT_EQ(located.Size(), 0);
  auto model = [](KyrVqFace* face) -> KyrTopology* {
    return face->GetSubdFace()->GetClassItf();
  };
  ASSERT_NE(model(b_.faces[0]), nullptr);
  located.Append(model(b_.faces[0]));
  for (int f : {2, 0, 1}) skin->AddBoundingFace(a_.faces[f]->GetSubdFace(), T);
  skin->AddTopologiesToList(located);
  ASSERT_EQ(located.Size(), 4);
  EXPECT_EQ(located[1], model(b_.faces[0]));
  EXPECT_EQ(located[2], model(a_.faces[2]));
  EXPECT_EQ(located[3], model(a_.faces[0]));
  EXPECT_EQ(located[4], model(a_.faces[1]));
  EXPECT_NE(located[2], located[3]);
  skin->GetSharedFaces().Add(nullptr);
  EXPECT_EQ(CodeOf([&] { skin->AddTopologiesToList(located); }), 0x2000du);
  skin->GetSharedFaces().Reset();
  for (int f : {2, 0, 1}) a_.faces[f]->GetSubdFace()->SetShared(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, ResetIsTouchForFaces_UntouchesUncutFacesAndReportsNull) {
  KyrVqFace* face = a_.faces[0];
  face->SetTouched(true);
  KyrSubdMultiVolume::ResetIsTouchForFaces(nullptr, &mvA_);
  EXPECT_FALSE(face->IsTouched());
  for (KyrVqFace* other : a_.faces) EXPECT_FALSE(other->IsTouched());

  KyrOrxnullHooks::Reset();
  KyrSubdMultiVolume::ResetIsTouchForFaces(nullptr, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrOrxnullHooks::Reset();
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Positioning of skins ---------------------------------------------------------------------

TEST_F(KyrSubdMultiVolumeDisconnectTest,
       PositionAll_PositionedSkinsKeepTheirsAndOnlyGeomBoundaryIsFound) {
  std::vector<KyrSubdIntersectionSkin*> skins =
      Bind(a_.shells[0], {KyrSubdPositionOut, KyrSubdPositionIn, KyrSubdPositionBoundary,
                          KyrSubdPositionGeomBoundary, KyrSubdPositionRemove});
  KyrSubdArrayIntersectionSkinP found;
  InSession([&](KyrSubdParameters*) { mvA_.PositionAllSkinsVsMultiVolume(&mvB_, &found); });
  const std::vector<KyrSubdPosition> kept = {KyrSubdPositionOut, KyrSubdPositionIn,
                                             KyrSubdPositionBoundary, KyrSubdPositionGeomBoundary,
                                             KyrSubdPositionRemove};
  for (size_t i = 0; i < skins.size(); ++i) EXPECT_EQ(skins[i]->GetPropagPosiVs3DDisco(), kept[i]);
  ASSERT_EQ(found.GetCount(), 1);
  EXPECT_EQ(found[0], skins[3]);
  EXPECT_TRUE(NoOwedMemberMet());

  // A geometric-boundary skin needs an array to go to; without one nothing else is asked.
  EXPECT_EQ(CodeOf([&] { mvA_.PositionAllSkinsVsMultiVolume(&mvB_, nullptr); }), 0x2000du);
  std::vector<KyrSubdIntersectionSkin*> outOnly = Bind(b_.shells[0], {KyrSubdPositionOut});
  mvB_.PositionAllSkinsVsMultiVolume(&mvA_, nullptr);
  EXPECT_EQ(outOnly[0]->GetPropagPosiVs3DDisco(), KyrSubdPositionOut);
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, PositionAll_OpenSkinsArePositionedAgainstTheOtherVolumes) {
  for (KyrSubdPosition open : {KyrSubdPositionUnknown, KyrSubdPositionUnset}) {
    std::vector<KyrSubdIntersectionSkin*> skins = Bind(a_.shells[0], {open});
    KyrSubdArrayIntersectionSkinP found;
    // The skins reach the geometry, where a skin without faces has no point to place; the
    // positions of faces against a volume are asked within a session.
    EXPECT_EQ(
        CodeOf([&] {
          InSession([&](KyrSubdParameters*) { mvA_.PositionAllSkinsVsMultiVolume(&mvB_, &found); });
        }),
        0x20003u);
    EXPECT_EQ(CodeOf([&] { mvA_.PositionAllSkinsVsMultiVolume(&mvB_, &found); }), 0x2000du)
        << "outside any session";
    Drop(a_.shells[0]->GetComposite());
  }
  // A collected multi-volume positions nothing.
  Bind(a_.shells[0], {KyrSubdPositionUnknown});
  mvA_.SetCollectorMark(1);
  ForgetOwedMembersMet();
  mvA_.PositionAllSkinsVsMultiVolume(&mvB_, nullptr);
  mvA_.SetCollectorMark(0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, PositionVsMultiVolume_StoresAStoredOrNewPosition) {
  auto* skin = new KyrSubdIntersectionSkin();
  loose_.push_back(skin);
  EXPECT_EQ(CodeOf([&] { skin->PositionVsMultiVolume(nullptr); }), 0x2000du);
  skin->SetPropagPosiVs3DDisco(KyrSubdPositionOut);
  skin->SetPosition(KyrSubdPositionUnset);
  EXPECT_EQ(skin->PositionVsMultiVolume(&mvB_), KyrSubdPositionOut);
  EXPECT_EQ(skin->GetPosition(), KyrSubdPositionUnset);  // answered, not stored again
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, RemoveIfSeveralFaces_OnlyASkinOfTwoFacesGoes) {
  auto* skin = new KyrSubdIntersectionSkin();
  loose_.push_back(skin);
  skin->SetPropagPosiVs3DDisco(KyrSubdPositionGeomBoundary);
  skin->GetSharedFaces().Add(a_.faces[0]->GetSubdFace());
  EXPECT_EQ(skin->RemoveIfSeveralFaces(), KyrSubdPositionGeomBoundary);
  EXPECT_EQ(skin->GetAction(), KyrSubdPositionUnset);
  skin->GetSharedFaces().Add(a_.faces[1]->GetSubdFace());
  EXPECT_EQ(skin->RemoveIfSeveralFaces(), KyrSubdPositionRemove);
  EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), KyrSubdPositionRemove);
  EXPECT_EQ(skin->GetAction(), KyrSubdPositionRemove);
  skin->GetSharedFaces().Reset();
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, MutuallyPosition_OtherFirstThenThisThenMissedConfusions) {
  std::vector<KyrSubdIntersectionSkin*> skinsA = Bind(a_.shells[0], {KyrSubdPositionOut});
  std::vector<KyrSubdIntersectionSkin*> skinsB = Bind(b_.shells[0], {KyrSubdPositionGeomBoundary});
  KyrSoftwareConfiguration configuration;
  KyrSubdArrayIntersectionSkinP thisSkins, otherSkins;

  EXPECT_EQ(CodeOf([&] { mvA_.MutuallyPositionSkins(&mvB_, nullptr, thisSkins, otherSkins); }),
            0x2000du);
  EXPECT_EQ(
      CodeOf([&] { mvA_.MutuallyPositionSkins(nullptr, &configuration, thisSkins, otherSkins); }),
      0x2000du);
  // This operand's array stays empty, so the crossing check is skipped even at the newest level;
  // B's boundary skin, without partner, is then looked for among A's skins. None faces it:
  // outside a session (level 0, below the fix) that is the missed confusion.
  SetFactory(&factory_);
  std::string raised;
  try {
    mvA_.MutuallyPositionSkins(&mvB_, &configuration, thisSkins, otherSkins);
  } catch (const KyrTopOpInError& error) {
    raised = error.GetMessageId();
  }
  SetFactory(nullptr);
  EXPECT_EQ(raised, "TopObInBoolMissedConfusion_ERR_4507");
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(thisSkins.GetCount(), 0);
  ASSERT_EQ(otherSkins.GetCount(), 1);
  EXPECT_EQ(otherSkins[0], skinsB[0]);
  EXPECT_EQ(skinsA[0]->GetPropagPosiVs3DDisco(), KyrSubdPositionOut);
}

TEST_F(KyrSubdMultiVolumeDisconnectTest,
       MutuallyPosition_ACrossingErrorWaitsForTheMissedConfusions) {
  // A's geometric-boundary skin has a scar edge whose neighbour across is IN, while B, without
  // volumes, leaves every point outside: the crossings disagree.
  KyrSubdEdgeCurve* edge = nullptr;
  KyrSubdBoundingFace* across = nullptr;
  ASSERT_NO_FATAL_FAILURE(TwinnedScarEdge(edge, across));
  std::vector<KyrSubdIntersectionSkin*> skins =
      Bind(a_.shells[0], {KyrSubdPositionGeomBoundary, KyrSubdPositionIn});
  skins[0]->GetScar().Add(edge);
  skins[0]->GetSharedFaces().Add(a_.faces[0]->GetSubdFace());
  across->SetShared(skins[1]);
  KyrSubdMultiVolume empty;
  KyrSoftwareConfiguration configuration;
  KyrSubdArrayIntersectionSkinP thisSkins, otherSkins;
  // The missed confusions find no partner in the empty operand and leave the skin in place;
  // only then the crossing error is raised.
  std::string stop;
  InSession([&](KyrSubdParameters*) {
    try {
      mvA_.MutuallyPositionSkins(&empty, &configuration, thisSkins, otherSkins);
    } catch (const KyrTopOpInError& error) {
      stop = error.GetMessageId();
    }
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(stop, "TopObInTopoInaccurateContact_ERR_4526");
  ASSERT_EQ(thisSkins.GetCount(), 1);
  EXPECT_EQ(thisSkins[0], skins[0]);
  across->SetShared(nullptr);
  skins[0]->GetScar().Reset();
  skins[0]->GetSharedFaces().Reset();
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, Position_AsksTheOccurrenceAndRefusesWhatHasNoQuery) {
  KyrSubdPosition position = KyrSubdPositionError;
  EXPECT_EQ(CodeOf([&] { mvA_.Position(nullptr, position); }), 0x2000du);
  // A multi-volume has no position query against another one.
  EXPECT_EQ(CodeOf([&] { mvA_.Position(&mvB_, position); }), 0x20002u);
  auto* skin = new KyrSubdIntersectionSkin();
  loose_.push_back(skin);
  // A skin answers with its own positioning: a propagated position stands as it is.
  skin->SetPropagPosiVs3DDisco(KyrSubdPositionOut);
  mvA_.Position(skin, position);
  EXPECT_EQ(position, KyrSubdPositionOut);
}

// ---- Disconnection and relimitation -----------------------------------------------------------

TEST_F(KyrSubdMultiVolumeDisconnectTest, MutualDisconnect_DisconnectsBothThenSelects) {
  std::vector<KyrSubdIntersectionSkin*> skinsA = Bind(a_.shells[0], {KyrSubdPositionIn}, F);
  std::vector<KyrSubdIntersectionSkin*> skinsB = Bind(b_.shells[0], {KyrSubdPositionIn}, F);
  EXPECT_EQ(CodeOf([&] { mvA_.MutualDisconnectShells(nullptr); }), 0x2000du);
  mvB_.SetCollectorMark(1);
  EXPECT_EQ(CodeOf([&] { mvA_.MutualDisconnectShells(&mvB_); }), 0x2000du);
  mvB_.SetCollectorMark(0);

  std::string stop;
  InSession([&](KyrSubdParameters*) {
    stop = NotYetBuiltMember([&] { mvA_.MutualDisconnectShells(&mvB_); });
  });
  EXPECT_EQ(stop, "");
  for (KyrVqShell* shell : {a_.shells[0], b_.shells[0]})
    EXPECT_EQ(shell->GetComposite()->GetImportedSkins(), T);
  // The selection that follows positions the skins of both operands.
  EXPECT_NE(skinsA[0]->GetPropagPosiVs3DDisco(), KyrSubdPositionUnknown);
  EXPECT_NE(skinsB[0]->GetPropagPosiVs3DDisco(), KyrSubdPositionUnknown);
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, RelimitShells_DisconnectsOnlyTheOtherOperand) {
  Bind(a_.shells[0], {KyrSubdPositionIn}, F);
  Bind(b_.shells[0], {KyrSubdPositionIn}, F);
  EXPECT_EQ(CodeOf([&] { mvA_.RelimitShells(nullptr, nullptr); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { mvA_.RelimitShell(nullptr, nullptr); }), 0x2000du);
  std::string stop;
  InSession([&](KyrSubdParameters*) {
    stop = NotYetBuiltMember([&] { mvA_.RelimitShells(&mvB_, nullptr); });
  });
  EXPECT_EQ(stop, "");
  EXPECT_EQ(b_.shells[0]->GetComposite()->GetImportedSkins(), T);
  EXPECT_EQ(a_.shells[0]->GetComposite()->GetImportedSkins(), F);
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, DisconnectShells_VolumeAndFreeShellsAndNullEntries) {
  Bind(a_.shells[0], {KyrSubdPositionIn}, F);
  Bind(b_.shells[0], {KyrSubdPositionOut}, F);
  mvA_.AddShell(b_.shells[0]);
  InSession([&](KyrSubdParameters*) { mvA_.DisconnectShells(); });
  EXPECT_EQ(a_.shells[0]->GetComposite()->GetImportedSkins(), T);
  EXPECT_EQ(b_.shells[0]->GetComposite()->GetImportedSkins(), T);
  EXPECT_TRUE(NoOwedMemberMet());

  // The boundary disconnection reaches the same shells; a second pass changes nothing.
  InSession([&](KyrSubdParameters*) { mvA_.DisconnectBoundary(F); });
  EXPECT_EQ(a_.shells[0]->GetComposite()->GetNbComponentShells(), 1);
  EXPECT_TRUE(NoOwedMemberMet());

  mvA_.AddShell(nullptr);
  EXPECT_EQ(CodeOf([&] { InSession([&](KyrSubdParameters*) { mvA_.DisconnectShells(); }); }),
            0x2000du);
  EXPECT_EQ(CodeOf([&] { InSession([&](KyrSubdParameters*) { mvA_.DisconnectBoundary(F); }); }),
            0x2000du);
  mvB_.AddVolume(nullptr);
  EXPECT_EQ(CodeOf([&] { mvB_.DisconnectShells(); }), 0x2000du);
}

TEST_F(KyrSubdMultiVolumeDisconnectTest,
       DisconnectInterior_MovesUntouchedVolumesIntoANewMultiVolume) {
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(CodeOf([&] { mvA_.DisconnectInterior(results); }), 0x2000du);  // no session
  EXPECT_EQ(results.GetCount(), 0);

  KyrSubdVolume* volume = mvA_.GetVolumes()[0];
  KyrSubdStatus status = KyrSubdStatusUnset;
  InSession([&](KyrSubdParameters*) { status = mvA_.DisconnectInterior(results); });
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  EXPECT_EQ(mvA_.GetVolumes().GetCount(), 0);
  ASSERT_EQ(results.GetCount(), 1);
  auto* created = static_cast<KyrSubdMultiVolume*>(results[0]);
  ASSERT_EQ(created->GetVolumes().GetCount(), 1);
  EXPECT_EQ(created->GetVolumes()[0], volume);
  EXPECT_EQ(created->GetShells().GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  delete created;

  // The three-dimensional disconnection must be allowed on an operand with volumes.
  mvB_.SetDisco3DAllowed(0);
  KyrSubdArrayOccurenceP none;
  EXPECT_EQ(CodeOf([&] { InSession([&](KyrSubdParameters*) { mvB_.DisconnectInterior(none); }); }),
            0x2000du);
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_EQ(mvB_.GetVolumes().GetCount(), 1);
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, DisconnectInterior_ATouchedVolumeRunsItsOwnDisconnection) {
  a_.shells[0]->SetTouched(true);
  KyrSubdArrayOccurenceP results;
  // The volume's own split runs and needs the composite shell of its shell (none here).
  EXPECT_EQ(CodeOf([&] { InSession([&](KyrSubdParameters*) { mvA_.DisconnectInterior(results); }); }),
            0x2000cu);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(mvA_.GetVolumes().GetCount(), 1);
  a_.shells[0]->SetTouched(false);
}

TEST_F(KyrSubdMultiVolumeDisconnectTest,
       DisconnectInterior_FreeShellsMoveOnlyUnderTheCompatibleOperation) {
  KyrSubdMultiVolume freeOnly;
  freeOnly.AddShell(b_.shells[0]);
  Bind(b_.shells[0], {KyrSubdPositionOut});
  // The compatible operation flattens each free shell and keeps it when it still has faces
  // of its own: its only skin is OUT, so no component is used and the shell moves into the new
  // multi-volume.
  KyrSubdArrayOccurenceP results;
  InSession([&](KyrSubdParameters*) { freeOnly.DisconnectInterior(results); }, nullptr,
            KyrSubdOperationCompatible);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(results.GetCount(), 1);
  auto* moved = static_cast<KyrSubdMultiVolume*>(results[0]);
  ASSERT_EQ(moved->GetShells().GetCount(), 1);
  EXPECT_EQ(moved->GetShells()[0], b_.shells[0]);
  moved->GetShells().Reset();
  delete moved;
  freeOnly.GetShells().Reset();

  // A volume boolean leaves the free shells where they are and moves none.
  KyrSubdArrayOccurenceP boolean;
  freeOnly.AddShell(b_.shells[0]);
  InSession([&](KyrSubdParameters*) { freeOnly.DisconnectInterior(boolean); });
  EXPECT_EQ(freeOnly.GetShells().GetCount(), 1);
  ASSERT_EQ(boolean.GetCount(), 1);
  EXPECT_EQ(static_cast<KyrSubdMultiVolume*>(boolean[0])->GetShells().GetCount(), 0);
  delete static_cast<KyrSubdMultiVolume*>(boolean[0]);
  freeOnly.GetShells().Reset();
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Separation test --------------------------------------------------------------------------

TEST_F(KyrSubdMultiVolumeDisconnectTest, IsSeparated_CleansTheCurrentListAndItsOwnCollector) {
  Bind(a_.shells[0], {KyrSubdPositionIn}, F);
  Bind(b_.shells[0], {KyrSubdPositionIn}, F);
  KyrSubdArrayOccurenceP pieces;
  EXPECT_EQ(CodeOf([&] { mvA_.IsSeparatedByMultiVolume(nullptr, pieces); }), 0x2000du);

  auto* alive = new KyrSubdIntersectionSkin();
  auto* collected = new KyrSubdIntersectionSkin();
  loose_.push_back(alive);
  loose_.push_back(collected);
  collected->SetCollectorMark(1);
  for (int older : {0, 1}) {
    KyrSubdArrayOccurenceP current;
    current.Add(collected);
    current.Add(alive);
    current.Add(collected);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    if (older)
      configuration->SetOrxLevel("Orx_Versionning_Compatible_Journal",
                                 KyrOrxVersionLevel_MultiVolume_SeparationDisconnectPosition - 1);
    std::string stop;
    bool collectorLeft = true;
    InSession(
        [&](KyrSubdParameters* parameters) {
          parameters->_CurrentOccurences = &current;
          stop = NotYetBuiltMember([&] { mvA_.IsSeparatedByMultiVolume(&mvB_, pieces); });
          collectorLeft = parameters->_GarbageCollector != nullptr;
          parameters->_CurrentOccurences = nullptr;
        },
        configuration);
    configuration->Release();
    EXPECT_EQ(stop, "");
    EXPECT_FALSE(collectorLeft);
    ASSERT_EQ(current.GetCount(), 1);
    EXPECT_EQ(current[0], alive);
  }
  collected->SetCollectorMark(0);
}

// ---- Decisions from scars and the crossing check ----------------------------------------------

TEST_F(KyrSubdMultiVolumeDisconnectTest,
       TakeDecisions_RefusesOtherOperationsAndOffersOpenSkinsOnly) {
  std::vector<KyrSubdIntersectionSkin*> skinsA = Bind(a_.shells[0], {KyrSubdPositionOut});
  std::vector<KyrSubdIntersectionSkin*> skinsB = Bind(b_.shells[0], {KyrSubdPositionIn});
  EXPECT_EQ(CodeOf([&] { mvA_.TakeDecisionsAnalysingScars(&mvB_); }), 0x2000du);  // no session
  for (KyrSubdOperation refused : {KyrSubdOperationDelta, KyrSubdOperationCompatible}) {
    EXPECT_EQ(CodeOf([&] {
                InSession([&](KyrSubdParameters*) { mvA_.TakeDecisionsAnalysingScars(&mvB_); },
                          nullptr, refused);
              }),
              0x2000du);
  }
  EXPECT_EQ(CodeOf([&] {
              InSession([&](KyrSubdParameters*) { mvA_.TakeDecisionsAnalysingScars(nullptr); });
            }),
            0x2000du);

  // Positioned skins are offered nothing.
  for (KyrSubdOperation operation :
       {KyrSubdOperationIntersection, KyrSubdOperationUnion, KyrSubdOperationDifference})
    InSession([&](KyrSubdParameters*) { mvA_.TakeDecisionsAnalysingScars(&mvB_); }, nullptr,
              operation);
  EXPECT_TRUE(NoOwedMemberMet());

  // An unknown skin of the other operand is offered its decision; without scar it takes none.
  skinsB[0]->SetPropagPosiVs3DDisco(KyrSubdPositionUnknown);
  InSession([&](KyrSubdParameters*) { mvA_.TakeDecisionsAnalysingScars(&mvB_); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(skinsB[0]->GetPropagPosiVs3DDisco(), KyrSubdPositionUnknown);
}

TEST_F(KyrSubdMultiVolumeDisconnectTest,
       CheckMissingCrossing_NullWithoutTwinsAndNullEntriesRefused) {
  std::vector<KyrSubdIntersectionSkin*> skinsA = Bind(a_.shells[0], {KyrSubdPositionGeomBoundary});
  KyrSoftwareConfiguration configuration;
  KyrSubdArrayIntersectionSkinP skins;
  skins.Add(skinsA[0]);
  EXPECT_EQ(KyrSubdMultiVolume::CheckMissingCrossingBetweenShells(skins, &mvB_, &configuration),
            nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  skins.Add(nullptr);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdMultiVolume::CheckMissingCrossingBetweenShells(skins, &mvB_, &configuration);
            }),
            0x2000du);
}

TEST_F(KyrSubdMultiVolumeDisconnectTest, CheckMissingCrossing_OnlyADecidedNeighbourIsAskedAcross) {
  KyrSubdEdgeCurve* edge = nullptr;
  KyrSubdBoundingFace* across = nullptr;
  ASSERT_NO_FATAL_FAILURE(TwinnedScarEdge(edge, across));

  std::vector<KyrSubdIntersectionSkin*> skins =
      Bind(a_.shells[0], {KyrSubdPositionGeomBoundary, KyrSubdPositionUnknown});
  skins[0]->GetScar().Add(edge);
  across->SetShared(skins[1]);
  KyrSoftwareConfiguration configuration;
  KyrSubdArrayIntersectionSkinP checked;
  checked.Add(skins[0]);

  // A neighbour still unknown or on the boundary is never asked.
  for (KyrSubdPosition open : {KyrSubdPositionUnknown, KyrSubdPositionBoundary}) {
    skins[1]->SetPropagPosiVs3DDisco(open);
    EXPECT_EQ(KyrSubdMultiVolume::CheckMissingCrossingBetweenShells(checked, &mvB_, &configuration),
              nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  // A decided neighbour is checked against the other operand, next to the twin (the point
  // inside the face is found in the engine's factory).
  SetFactory(&factory_);
  for (KyrSubdPosition decided : {KyrSubdPositionIn, KyrSubdPositionOut}) {
    skins[1]->SetPropagPosiVs3DDisco(decided);
    KyrSubdPosition near = KyrSubdPositionUnset;
    std::unique_ptr<KyrTopOpInError> error;
    InSession([&](KyrSubdParameters*) {
      near = mvB_.PositionFaceNearEdge(across, edge->GetTwin(KyrSubdBooleanFalse));
      error.reset(
          KyrSubdMultiVolume::CheckMissingCrossingBetweenShells(checked, &mvB_, &configuration));
    });
    // The face across the twin runs outside B next to the edge; an OUT neighbour agrees.
    EXPECT_EQ(near, KyrSubdPositionOut);
    if (decided == KyrSubdPositionOut) {
      EXPECT_EQ(error, nullptr);
    }
  }
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  // An operand without volumes leaves every point outside: an IN neighbour contradicts it and
  // the error is located on the checked skin's faces; an OUT one agrees.
  KyrSubdMultiVolume empty;
  skins[0]->GetSharedFaces().Add(a_.faces[0]->GetSubdFace());
  for (KyrSubdPosition decided : {KyrSubdPositionIn, KyrSubdPositionOut}) {
    skins[1]->SetPropagPosiVs3DDisco(decided);
    std::unique_ptr<KyrTopOpInError> error;
    InSession([&](KyrSubdParameters*) {
      error.reset(
          KyrSubdMultiVolume::CheckMissingCrossingBetweenShells(checked, &empty, &configuration));
    });
    if (decided == KyrSubdPositionOut) {
      EXPECT_EQ(error, nullptr);
      continue;
    }
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetMessageId(), "TopObInTopoInaccurateContact_ERR_4526");
  }
  skins[0]->GetSharedFaces().Reset();
  EXPECT_TRUE(NoOwedMemberMet());
  // A collected neighbour is passed over.
  skins[1]->SetCollectorMark(1);
  ForgetOwedMembersMet();
  EXPECT_EQ(KyrSubdMultiVolume::CheckMissingCrossingBetweenShells(checked, &mvB_, &configuration),
            nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  skins[1]->SetCollectorMark(0);

  across->SetShared(nullptr);
  skins[0]->GetScar().Reset();
}

}  // namespace

namespace {

// A fast-run context that records the calls the shell disconnection makes of it, and at the
// call after the disconnection the position a watched skin had then.
class DisconnectionContext : public KyrSubdContextForFastRunExt {
 public:
  void ToDoBeforeShellDisconnection(KyrOrxJournalList*) override { calls += "before;"; }
  void ToDoAfterShellDisconnection() override {
    calls += "after;";
    if (watched) positionAtAfter = watched->GetPropagPosiVs3DDisco();
  }
  std::string calls;
  KyrSubdIntersectionSkin* watched = nullptr;
  KyrSubdPosition positionAtAfter = KyrSubdPositionUnset;
};

// The context takes part only when its status is not 0; at or above BooleanFastRun_FixSetIsScar
// it is called after the disconnection before the skins are selected (the watched skin is not
// yet positioned), below that level after the selection.
TEST_F(KyrSubdMultiVolumeDisconnectTest, MutualDisconnect_FastRunContextByStatusAndLevel) {
  struct Row {
    const char* name;
    KyrFastRunStatus status;
    bool older;
    const char* calls;
    bool positionedAtAfter;
  };
  const Row rows[] = {
      {"status 0", KyrFastRunImpossible, false, "", false},
      {"at the level", KyrFastRunPossible, false, "before;after;", false},
      {"below the level", KyrFastRunPossible, true, "before;after;", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep first(factory_);
    KyrTestBrep second(factory_);
    KyrTestBrep::Solid a = first.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    KyrTestBrep::Solid b = second.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    KyrSubdMultiVolume mvA;
    KyrSubdMultiVolume mvB;
    mvA.AddVolume(a.volumes[0]->GetSubdVolume());
    mvB.AddVolume(b.volumes[0]->GetSubdVolume());
    std::vector<KyrSubdIntersectionSkin*> skinsA = Bind(a.shells[0], {KyrSubdPositionUnknown}, F);
    Bind(b.shells[0], {KyrSubdPositionUnknown}, F);
    auto* context = new DisconnectionContext();
    context->SetStatus(row.status);
    context->watched = skinsA[0];
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    if (row.older)
      configuration->SetOrxLevel("Orx_Versionning_Compatible_Journal",
                                 KyrOrxVersionLevel_BooleanFastRun_FixSetIsScar - 1);
    std::string stop;
    InSession(
        [&](KyrSubdParameters* parameters) {
          parameters->_ContextForFastRun = context;
          stop = NotYetBuiltMember([&] { mvA.MutualDisconnectShells(&mvB); });
          parameters->_ContextForFastRun = nullptr;
        },
        configuration);
    configuration->Release();
    EXPECT_EQ(stop, "");
    EXPECT_EQ(context->calls, row.calls);
    if (*row.calls) {
      EXPECT_EQ(context->positionAtAfter != KyrSubdPositionUnknown, row.positionedAtAfter)
          << context->positionAtAfter;
    }
    EXPECT_NE(skinsA[0]->GetPropagPosiVs3DDisco(), KyrSubdPositionUnknown);
    context->Release();
    for (KyrVqShell* shell : {a.shells[0], b.shells[0]})
      if (KyrSubdCompositeShell* composite = shell->GetComposite()) Drop(composite);
  }
}

}  // namespace

namespace {

// Two geometric-boundary skins of A, the second on two faces: below Boolean_FixMissedConfusions
// with a fast-run context the two-face skin is removed and not collected; without a context, or
// at the level, both are collected whatever their faces.
TEST_F(KyrSubdMultiVolumeDisconnectTest, PositionAll_TwoFaceBoundarySkinRemovedOnlyBelowTheFix) {
  struct Row {
    const char* name;
    bool older;
    bool context;
    bool removed;
  };
  const Row rows[] = {
      {"below the fix, with a context", true, true, true},
      {"below the fix, without context", true, false, false},
      {"at the fix, with a context", false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<KyrSubdIntersectionSkin*> skins =
        Bind(a_.shells[0], {KyrSubdPositionGeomBoundary, KyrSubdPositionGeomBoundary});
    skins[0]->GetSharedFaces().Add(a_.faces[0]->GetSubdFace());
    skins[1]->GetSharedFaces().Add(a_.faces[1]->GetSubdFace());
    skins[1]->GetSharedFaces().Add(a_.faces[2]->GetSubdFace());
    KyrSoftwareConfiguration* configuration =
        row.older ? new KyrSoftwareConfiguration(KyrOrxVersionLevel_Boolean_FixMissedConfusions - 1)
                  : new KyrSoftwareConfiguration();
    auto* context = new KyrSubdContextForFastRunExt();
    context->SetStatus(KyrFastRunPossible);
    KyrSubdArrayIntersectionSkinP found;
    InSession(
        [&](KyrSubdParameters* parameters) {
          if (row.context) parameters->_ContextForFastRun = context;
          mvA_.PositionAllSkinsVsMultiVolume(&mvB_, &found);
          parameters->_ContextForFastRun = nullptr;
        },
        configuration);
    configuration->Release();
    context->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(skins[0]->GetPropagPosiVs3DDisco(), KyrSubdPositionGeomBoundary);
    if (row.removed) {
      ASSERT_EQ(found.GetCount(), 1);
      EXPECT_EQ(found[0], skins[0]);
      EXPECT_EQ(skins[1]->GetPropagPosiVs3DDisco(), KyrSubdPositionRemove);
      EXPECT_EQ(skins[1]->GetAction(), KyrSubdPositionRemove);
      EXPECT_EQ(skins[1]->GetCollectorMark(), 0);
    } else {
      ASSERT_EQ(found.GetCount(), 2);
      EXPECT_EQ(found[0], skins[0]);
      EXPECT_EQ(found[1], skins[1]);
      EXPECT_EQ(skins[1]->GetPropagPosiVs3DDisco(), KyrSubdPositionGeomBoundary);
    }
    for (KyrSubdIntersectionSkin* skin : skins) skin->GetSharedFaces().Reset();
    Drop(a_.shells[0]->GetComposite());
  }
}

// The separation test of the two boxes whose skins are all placed answers 1 at both levels of
// building the skins.
TEST_F(KyrSubdMultiVolumeDisconnectTest, IsSeparated_AnswersOneWhenNoBoundarySkinRemains) {
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "relimitation" : "disconnection and positioning");
    KyrTestBrep first(factory_);
    KyrTestBrep second(factory_);
    KyrTestBrep::Solid a = first.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    KyrTestBrep::Solid b = second.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    KyrSubdMultiVolume mvA;
    KyrSubdMultiVolume mvB;
    mvA.AddVolume(a.volumes[0]->GetSubdVolume());
    mvB.AddVolume(b.volumes[0]->GetSubdVolume());
    Bind(a.shells[0], {KyrSubdPositionIn}, F);
    Bind(b.shells[0], {KyrSubdPositionOut}, F);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    if (older)
      configuration->SetOrxLevel("Orx_Versionning_Compatible_Journal",
                                 KyrOrxVersionLevel_MultiVolume_SeparationDisconnectPosition - 1);
    KyrSubdArrayOccurenceP pieces;
    KyrSubdStatus answer = static_cast<KyrSubdStatus>(0);
    std::string stop;
    InSession(
        [&](KyrSubdParameters*) {
          stop = NotYetBuiltMember([&] { answer = mvA.IsSeparatedByMultiVolume(&mvB, pieces); });
        },
        configuration);
    configuration->Release();
    EXPECT_EQ(stop, "");
    EXPECT_EQ(static_cast<int>(answer), 1);
    for (KyrVqShell* shell : {a.shells[0], b.shells[0]})
      if (KyrSubdCompositeShell* composite = shell->GetComposite()) Drop(composite);
  }
}

}  // namespace
