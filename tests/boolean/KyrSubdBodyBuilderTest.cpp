// The result body builder on hand-made skins: nothing is built and every face is reported
// removed when no skin is kept, a model edge where three kept skins meet is listed once as
// non-manifold, the warnings are written in warning mode 701 only, and the run refuses what a
// correct caller never gives.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "KyrBooleanTestJournal.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBodyBuilder.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

// Opens the builder's skin array and registry to the tests: skins are taken as they are, each
// with a plain record in the registry standing for its inter-skin data.
class OpenBuilder : public KyrSubdBodyBuilder {
 public:
  using KyrSubdBodyBuilder::KyrSubdBodyBuilder;
  void Take(KyrSubdIntersectionSkin* skin) {
    if (!GetTable()) CreateTable(4);
    skins_.Add(skin);
    Register(new KyrSubdTrimGarbage(), skin);
  }
};

class KyrSubdBodyBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cubes_ = brep_.MakeTwoCubes();
    bodies_.Append(brep_.BodyItf());
    bodies_.Append(other_.BodyItf());
  }
  void TearDown() override {
    for (KyrSubdIntersectionSkin& skin : skins_) {
      skin.DeleteFromArrays();
      for (int i = 0; i < skin.GetSharedFaces().GetCount(); ++i)
        skin.GetSharedFaces()[i]->SetShared(nullptr);
    }
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The edge curve of `face`'s outer loop on the model edge `edge`.
  static KyrSubdEdgeCurve* CurveOf(KyrVqFace* face, KyrVqEdge* edge) {
    for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0)))
      if (e->GetVqEdge() == edge) return e->CastToEdgeCurve();
    return nullptr;
  }
  // A skin of `faces` with the decision `selection`, whose scar is `scar`.
  KyrSubdIntersectionSkin* Skin(std::vector<KyrVqFace*> faces, KyrSubdPosition selection,
                                std::vector<KyrSubdEdgeCurve*> scar = {}) {
    KyrSubdIntersectionSkin& skin = skins_.emplace_back();
    for (KyrVqFace* face : faces) skin.AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
    for (KyrSubdEdgeCurve* edge : scar) {
      edge->BecomeTwin(1);
      skin.SetScarEdgeCurve(edge, 1);
    }
    skin.SetPosition(selection);
    skin.SetAction(selection);
    return &skin;
  }
  OpenBuilder Builder(const KyrListPtrKyrBody& bodies) {
    return OpenBuilder(&factory_, &journal_, result_.Body(), &first_, &second_, bodies, 1,
                       &toolbox_);
  }
  // Runs `work` in an engine session whose parameters carry the configuration.
  void InSession(const std::function<void(KyrSubdParameters*)>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      work(parameters);
    });
  }
  void SetWarningMode(bool on) {
    toolbox_.RequireExtensible()->SetModeFlags(on ? KyrExtGeoOperator::kFlagWarningOn : 0);
  }
  int DomainsOfResult() {
    int lumps = 0, shells = 0, wires = 0, vertices = 0;
    result_.Body()->CountDomainsPerType(lumps, shells, wires, vertices);
    return lumps + shells + wires + vertices;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep other_{factory_};
  KyrTestBrep result_{factory_};
  KyrTestBrep::Solid cubes_;
  KyrListPtrKyrBody bodies_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_;
  KyrTopData data_{configuration_, &journal_};
  KyrTopologicalOperator toolbox_{&factory_, &data_, nullptr, nullptr};
  KyrSubdMultiVolume first_;
  KyrSubdMultiVolume second_;
  std::deque<KyrSubdIntersectionSkin> skins_;
};

TEST_F(KyrSubdBodyBuilderTest, NoKeptSkin_NothingBuiltEveryFaceReportedDeleted) {
  OpenBuilder builder = Builder(bodies_);
  builder.Take(Skin({cubes_.faces[0], cubes_.faces[2]}, KyrSubdPositionRemove));
  builder.Take(Skin({cubes_.faces[6], cubes_.faces[7], cubes_.faces[8]}, KyrSubdPositionRemove));
  SetWarningMode(true);
  InSession([&](KyrSubdParameters*) {
    builder.BuildSkinGroups();
    builder.BuildSkinTribes();
    builder.BuildCells();
    builder.JournalRemovedSkins();
  });
  EXPECT_EQ(builder.GetVolumeSkinGroups().Size(), 0);
  EXPECT_EQ(builder.GetShellSkinGroups().Size(), 0);
  EXPECT_EQ(builder.GetSkinTribes().Size(), 0);
  EXPECT_EQ(DomainsOfResult(), 0);
  EXPECT_EQ(builder.GetNonManifoldEdges().GetCount(), 0);

  std::vector<KyrIOrxObject*> deleted;
  for (KyrOrxJournalItem* item : KyrBooleanTest::Items(journal_)) {
    EXPECT_EQ(item->GetType(), 26);
    KyrListPtrKyrIOrxObject olds;
    item->GetOldObjects(olds);
    ASSERT_EQ(olds.Size(), 1) << "one deletion item per face";
    deleted.push_back(olds[1]);
  }
  std::vector<KyrIOrxObject*> expected;
  for (int k : {0, 2, 6, 7, 8}) expected.push_back(cubes_.faces[k]->GetInterface());
  EXPECT_EQ(deleted, expected);
}

TEST_F(KyrSubdBodyBuilderTest, WithoutJournal_RemovedSkinsReportNothing) {
  OpenBuilder builder(&factory_, nullptr, result_.Body(), &first_, &second_, bodies_, 1, &toolbox_);
  builder.Take(Skin({cubes_.faces[0], cubes_.faces[2]}, KyrSubdPositionRemove));
  InSession([&](KyrSubdParameters*) { builder.JournalRemovedSkins(); });
  EXPECT_TRUE(KyrBooleanTest::Items(journal_).empty());
}

TEST_F(KyrSubdBodyBuilderTest, UnexpectedSelection_InternalError) {
  OpenBuilder builder = Builder(bodies_);
  builder.Take(Skin({cubes_.faces[0], cubes_.faces[2]}, KyrSubdPositionIn));
  EXPECT_EQ(
      SubdCodeOf([&] { InSession([&](KyrSubdParameters*) { builder.JournalRemovedSkins(); }); }),
      0x2000du);
}

// A removed one-face skin whose face coincides with a face of a kept skin (the faces are twinned
// through their confused or flattened partner link) is the kept face's modification: one item 23
// from the removed face to the kept one, and no deletion. Twinned with a removed skin's face
// only, the removed face is reported deleted.
TEST_F(KyrSubdBodyBuilderTest, RemovedSkinOnAKeptFace_OneModificationItem) {
  struct Case {
    const char* what;
    int link;  // 0 confused partner, 1 flattened partner
    KyrSubdPosition other;
    int type;
  };
  const Case cases[] = {
      {"confused, kept", 0, KyrSubdPositionKeep, 23},
      {"flattened, kept", 1, KyrSubdPositionKeep, 23},
      {"confused, removed", 0, KyrSubdPositionRemove, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrSubdFace* removed = cubes_.faces[0]->GetSubdFace();
    KyrSubdFace* twin = cubes_.faces[6]->GetSubdFace();
    if (c.link == 0)
      removed->SetConfusedFace(twin);
    else
      removed->SetFlattenedFace(twin);
    OpenBuilder builder = Builder(bodies_);
    builder.Take(Skin({cubes_.faces[0]}, KyrSubdPositionRemove));
    builder.Take(Skin({cubes_.faces[6]}, c.other));
    const size_t before = KyrBooleanTest::Items(journal_).size();
    InSession([&](KyrSubdParameters*) { builder.JournalRemovedSkins(); });
    removed->SetConfusedFace(nullptr);
    removed->SetFlattenedFace(nullptr);
    const std::vector<KyrOrxJournalItem*> items = KyrBooleanTest::Items(journal_);
    ASSERT_EQ(items.size(), before + (c.other == KyrSubdPositionKeep ? 1 : 2));
    KyrOrxJournalItem* item = items[before];
    EXPECT_EQ(item->GetType(), c.type);
    KyrListPtrKyrIOrxObject olds, news;
    item->GetOldObjects(olds);
    item->GetNewObjects(news);
    ASSERT_EQ(olds.Size(), 1);
    EXPECT_EQ(olds[1], cubes_.faces[0]->GetInterface());
    if (c.type == 23) {
      ASSERT_EQ(news.Size(), 1);
      EXPECT_EQ(news[1], cubes_.faces[6]->GetInterface());
    } else {
      EXPECT_EQ(news.Size(), 0);
    }
  }
}

// With an active fast-run context, a face of a removed skin that the run duplicated from
// operand 1 is not reported deleted; an inactive context changes nothing.
TEST_F(KyrSubdBodyBuilderTest, RemovedSkin_FacesTheFastRunDuplicatedAreNotDeleted) {
  for (const KyrFastRunStatus status : {KyrFastRunPossible, KyrFastRunImpossible}) {
    SCOPED_TRACE(status);
    auto* context = new KyrSubdContextForFastRunExt();
    context->AddInput(brep_.BodyItf(), brep_.BodyItf());
    context->ComputeMultiPAD(2, 1);
    KyrVqSmartBodyDuplicator duplicator(&factory_, brep_.Body(), brep_.Body(),
                                        static_cast<KyrOrxJournalList*>(nullptr));
    duplicator.LogDuplication(cubes_.faces[0], cubes_.faces[6]);
    context->IntegrateDuplication(&duplicator);
    context->SetStatus(status);
    OpenBuilder builder = Builder(bodies_);
    builder.Take(Skin({cubes_.faces[0], cubes_.faces[2]}, KyrSubdPositionRemove));
    const size_t before = KyrBooleanTest::Items(journal_).size();
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_ContextForFastRun = context;
      builder.JournalRemovedSkins();
      parameters->_ContextForFastRun = nullptr;
    });
    const std::vector<KyrOrxJournalItem*> items = KyrBooleanTest::Items(journal_);
    std::vector<KyrIOrxObject*> deleted;
    for (size_t i = before; i < items.size(); ++i) {
      KyrListPtrKyrIOrxObject olds;
      items[i]->GetOldObjects(olds);
      for (int k = 1; k <= olds.Size(); ++k) deleted.push_back(olds[k]);
    }
    std::vector<KyrIOrxObject*> expected;
    if (status != KyrFastRunPossible) expected.push_back(cubes_.faces[0]->GetInterface());
    expected.push_back(cubes_.faces[2]->GetInterface());
    EXPECT_EQ(deleted, expected);
    context->Release();
  }
}

// A removed one-face skin whose twin is a kept engine face of the same model face (a second
// engine face standing for it) reports nothing: the face is neither deleted nor modified.
TEST_F(KyrSubdBodyBuilderTest, RemovedSkinOnAKeptFaceOfTheSameModelFace_NoItem) {
  KyrSubdFace* removed = cubes_.faces[0]->GetSubdFace();
  auto* twin = new KyrSubdBoundingFace();
  twin->SetClass(cubes_.faces[0]);
  KyrSubdIntersectionSkin& kept = skins_.emplace_back();
  kept.AddBoundingFace(twin, KyrSubdBooleanTrue);
  kept.SetPosition(KyrSubdPositionKeep);
  kept.SetAction(KyrSubdPositionKeep);
  removed->SetConfusedFace(twin);
  OpenBuilder builder = Builder(bodies_);
  builder.Take(Skin({cubes_.faces[0]}, KyrSubdPositionRemove));
  InSession([&](KyrSubdParameters*) { builder.JournalRemovedSkins(); });
  removed->SetConfusedFace(nullptr);
  EXPECT_TRUE(KyrBooleanTest::Items(journal_).empty());
  // The fixture's tear-down walks the skins' faces: the made face leaves its skin first.
  twin->SetShared(nullptr);
  kept.GetSharedFaces().RemoveAllFrom(0);
  delete twin;
}

// Skins on the three faces around the model edge from (1, 0, 0) to (1, 1, 0): the floor of each
// cube and the face between them; each skin's scar is its face's edge curve on that edge.
struct NonManifoldCase {
  const char* name;
  KyrSubdPosition selections[3];
  bool warningOn;
  int edges;
};
void PrintTo(const NonManifoldCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdBodyBuilderNonManifoldTest : public KyrSubdBodyBuilderTest,
                                          public ::testing::WithParamInterface<NonManifoldCase> {};

TEST_P(KyrSubdBodyBuilderNonManifoldTest, EdgeOfThreeKeptSkins_ListedOnceInWarningMode701) {
  const NonManifoldCase& c = GetParam();
  KyrVqEdge* edge = brep_.Edge({1, 0, 0}, {1, 1, 0});
  ASSERT_NE(edge, nullptr);
  OpenBuilder builder = Builder(bodies_);
  const int faces[3] = {0, 5, 6};
  for (int i = 0; i < 3; ++i) {
    KyrVqFace* face = cubes_.faces[faces[i]];
    KyrSubdEdgeCurve* curve = CurveOf(face, edge);
    ASSERT_NE(curve, nullptr) << faces[i];
    builder.Take(Skin({face}, c.selections[i], {curve}));
  }
  SetWarningMode(c.warningOn);
  InSession([&](KyrSubdParameters*) { builder.BuildCells(); });
  ASSERT_EQ(builder.GetNonManifoldEdges().GetCount(), c.edges);
  if (c.edges > 0) {
    EXPECT_EQ(builder.GetNonManifoldEdges()[0], edge);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdBodyBuilderNonManifoldTest,
    ::testing::Values(
        NonManifoldCase{
            "ThreeKept", {KyrSubdPositionKeep, KyrSubdPositionKeep, KyrSubdPositionKeep}, true, 1},
        NonManifoldCase{"TwoKeptOneRemoved",
                        {KyrSubdPositionKeep, KyrSubdPositionRemove, KyrSubdPositionKeep},
                        true,
                        0},
        NonManifoldCase{"ThreeKeptWarningsOff",
                        {KyrSubdPositionKeep, KyrSubdPositionKeep, KyrSubdPositionKeep},
                        false,
                        0}),
    [](const ::testing::TestParamInfo<NonManifoldCase>& info) { return info.param.name; });

TEST_F(KyrSubdBodyBuilderTest, NonManifoldWarning_LocatedOnABodyOfTheEdges) {
  KyrVqEdge* edge = brep_.Edge({1, 0, 0}, {1, 1, 0});
  KyrSubdArrayVqEdgeP edges(2);
  edges.Add(edge);
  SetWarningMode(true);
  toolbox_.DisplayWarningOnNonManifoldEdges(edges);
  KyrTopOpInError* warning = toolbox_.GetWarning();
  ASSERT_NE(warning, nullptr);
  const KyrListPtrKyrOrxDiagnosis& diagnoses = warning->GetDiagnosisList();
  ASSERT_EQ(diagnoses.Size(), 1);
  EXPECT_EQ(diagnoses[1]->GetMessageId(), "TopObInBoolWarningNonManifoldEdges_ERR_4704");
  EXPECT_EQ(diagnoses[1]->GetCatalog(), "KyrTopologicalObjects");
  KyrListPtrKyrBody locations, inputs, contexts;
  diagnoses[1]->GetLocationWithInputBodies(locations, inputs, contexts);
  EXPECT_EQ(locations.Size(), 1);
  delete warning;
}

TEST_F(KyrSubdBodyBuilderTest, ImpassesWithoutTwoModifiableVolumes_NoWarningArrayEmptied) {
  KyrSubdArrayOccurenceP faces(2);
  faces.Add(cubes_.faces[0]->GetSubdFace());
  SetWarningMode(true);
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_FacesWithImpasses = &faces;
    toolbox_.DisplayWarningOnFacesWithImpasses(result_.Body());
    EXPECT_EQ(parameters->_FacesWithImpasses, nullptr);
  });
  EXPECT_EQ(faces.GetCount(), 0);
  EXPECT_EQ(toolbox_.GetWarning(), nullptr);
}

// With two modifiable volumes in the result the warning is written for the faces that lie in
// exactly one shell: the face shared by the two cubes and a face of no shell are taken out of
// the array and not counted.
TEST_F(KyrSubdBodyBuilderTest, ImpassesOfFacesInOneShellOnly_AreTheOnesCounted) {
  KyrVqFace* loose = brep_.MakeFace({5, 5, 5}, {1, 0, 0}, {0, 1, 0},
                                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdArrayOccurenceP faces(4);
  faces.Add(cubes_.faces[5]->GetSubdFace());
  faces.Add(cubes_.faces[0]->GetSubdFace());
  faces.Add(loose->GetSubdFace());
  SetWarningMode(true);
  KyrOrxOutput::RedirectStandardToStrings(true);
  InSession([&](KyrSubdParameters* parameters) {
    parameters->_FacesWithImpasses = &faces;
    toolbox_.DisplayWarningOnFacesWithImpasses(brep_.Body());
    EXPECT_EQ(parameters->_FacesWithImpasses, nullptr);
  });
  const std::string text = KyrOrxOutput::GetErr().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(faces.GetCount(), 0);
  EXPECT_NE(text.find("***************** WARNING detecte : 1 faces avec impasse , 2 volumes "
                      "generes **************"),
            std::string::npos)
      << text;
  KyrTopOpInError* warning = toolbox_.GetWarning();
  ASSERT_NE(warning, nullptr);
  const KyrListPtrKyrOrxDiagnosis& diagnoses = warning->GetDiagnosisList();
  ASSERT_EQ(diagnoses.Size(), 1);
  EXPECT_EQ(diagnoses[1]->GetMessageId(), "TopObInBoolWarningInaccurateContact_ERR_4703");
  KyrListPtrKyrBody locations, inputs, contexts;
  diagnoses[1]->GetLocationWithInputBodies(locations, inputs, contexts);
  EXPECT_EQ(locations.Size(), 1) << "one body for the one face counted";
  delete warning;
}

TEST_F(KyrSubdBodyBuilderTest, RunMisuse_InternalError) {
  KyrListPtrKyrBody one;
  one.Append(brep_.BodyItf());
  one.Append(nullptr);
  OpenBuilder single = Builder(one);
  EXPECT_EQ(SubdCodeOf([&] { InSession([&](KyrSubdParameters*) { single.Run(); }); }), 0x2000du)
      << "a null input body is skipped: one body left";
  OpenBuilder noSession = Builder(bodies_);
  EXPECT_EQ(SubdCodeOf([&] { noSession.Run(); }), 0x2000du) << "no session parameters";
}

TEST_F(KyrSubdBodyBuilderTest, MultiVolumeWithWire_InternalError) {
  KyrTestBrep wires(factory_);
  KyrVqWire* wire = wires.MakeWire();
  first_.GetWires().Add(wire);
  OpenBuilder builder = Builder(bodies_);
  EXPECT_EQ(SubdCodeOf([&] { builder.AddMultiVolume(&first_); }), 0x2000du);
  first_.GetWires().Reset();
}

}  // namespace
