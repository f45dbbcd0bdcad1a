// The three-dimensional disconnection engine on small skin sets, run on the disconnect engine:
// the volumes integrated first, the disconnection, the membership of the cells and their
// compositions; the topological answers of the callbacks, the candidates and the creation
// callbacks, each on a small fixture.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BasicList.h"
#include "HashTableAssocList.h"
#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DConnector.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DEngineCaller.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrDisconnectCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSkinCell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOpInError.h"
#include "KyrOrxDiagnosis.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTopLumpFromShells.h"
#include "KyrShell.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"

namespace {

using Skin = KyrDisco3DSkin;
using Vol = KyrDisco3DVol;
using Link = KyrDisco3DLinkVolSkin;

// A caller whose hooks do nothing but record: the tests drive its steps one by one.
class StepCaller : public KyrDisco3DEngineCaller {
 public:
  using KyrDisco3DEngineCaller::KyrDisco3DEngineCaller;
  void SetOptions() override {}
  bool PrepareOperands() override { return false; }
  bool AcceptSkin(KyrDisco3DSkin* skin) override { return refused.count(skin) == 0; }
  void NotifyBoundarySkin(KyrDisco3DSkin* skin, bool kept) override {
    notified.emplace_back(skin, kept);
  }
  KyrDisco3DEngine* CreateEngine(KyrVqBody* body,
                                 const KyrSoftwareConfiguration* configuration) override {
    return new KyrDisco3DOperatorEngine(body, configuration);
  }
  KyrListPtrDisco3DCellCompo* BuildCellCompos(KyrDisco3DEngine*) override { return nullptr; }
  void CreateCurrentResultVol(KyrDisco3DCellCompo*, KyrVqBody*, bool) override {}
  void RemoveCurrentResults() override {}

  std::set<KyrDisco3DSkin*> refused;
  std::vector<std::pair<KyrDisco3DSkin*, bool>> notified;
};

class KyrDisco3DEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    boxA_ = brepA_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    boxB_ = brepB_.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(4, 2, 2));
    caller_.SetResultBody(brepA_.Body());
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }

  // A skin of `operand` with `position`, owned by the caller; `name` names it in the results.
  Skin* MakeSkin(const std::string& name, int operand,
                 KyrSubdPosition position = KyrSubdPositionOut) {
    intersections_.push_back(std::make_unique<KyrSubdIntersectionSkin>());
    intersections_.back()->SetPosition(position);
    auto* skin = new Skin(intersections_.back().get(), operand);
    skin->_Position = position;
    caller_._Skins.Add(skin);
    names_[skin] = name;
    return skin;
  }
  // A volume of `operand` on the engine volume of box A (1) or B (2), owned by the caller.
  Vol* MakeVol(int operand, int box) {
    KyrSubdVolume* volume = (box == 1 ? boxA_ : boxB_).volumes[0]->GetSubdVolume();
    auto* vol = new Vol(volume, operand);
    vol->_Touched = 1;
    caller_._Vols.Add(vol);
    return vol;
  }
  static Link* Bound(Skin* skin, Vol* vol, int orientation, int shell = 0) {
    return Link::LinkSkinToVol(skin, vol, orientation, shell == 0 ? Link::kOuter : Link::kInner,
                               static_cast<int16_t>(shell));
  }
  // A regular connector of the caller with the oriented references `refs`, recorded on their
  // skins.
  KyrDisco3DConnector* Join(std::vector<std::pair<Skin*, int>> refs, int closed = -1) {
    if (!caller_._Connectors) caller_._Connectors = new KyrSubdArrayDisco3DConnectorP(4);
    auto* connector = new KyrDisco3DConnector(KyrDisco3DConnector::kRegular);
    connector->_Closed = closed;
    for (auto& [skin, orientation] : refs) {
      connector->AddSkin(skin, orientation);
      skin->AddConnector(connector);
    }
    caller_._Connectors->Add(connector);
    return connector;
  }
  // Makes `a` and `b` boundary twins on one scar edge.
  void Twins(Skin* a, Skin* b) {
    a->_BdrySkin = b;
    b->_BdrySkin = a;
    a->_ScarEdge = b->_ScarEdge = reinterpret_cast<KyrVqEdge*>(&factory_);
    a->_ScarOrientation = 1;
    b->_ScarOrientation = -1;
  }

  // Makes the engine, declares `declared`, the connectors, integrates the volumes first and
  // disconnects.
  KyrDisco3DEngine* Disconnect(const std::vector<Skin*>& declared) {
    caller_._Engine = caller_.CreateEngine(caller_.GetResultBody(), &config_);
    KyrDisco3DEngine* engine = caller_._Engine;
    engine->SetOptimisationMode(caller_._OptimisationMode);
    engine->SetClientCBPreference(caller_._ClientCBPreference);
    for (Skin* skin : declared) {
      caller_._EngineSkins.Add(skin);
      skin->_SkinCell = engine->AddSkinCell(skin);
    }
    caller_.DeclareConnections();
    engine->_Preliminary = 1;
    engine->SetDiscocellCreationCBRequestLevel(2);
    caller_.IntegrateVolumes(engine);
    engine->SetDiscocellCreationCBRequestLevel(1);
    engine->Disconnect();
    return engine;
  }

  // Every disconnect cell (the exterior one marked "ext", without its two closing skin cells) as
  // its appartenance and its oriented skins: outer "+name" or "-name", "holeK" before those of
  // cavity K, "inside" before skins hanging inside.
  std::multiset<std::string> Cells(KyrDisco3DEngine* engine) {
    std::multiset<std::string> cells;
    auto describe = [&](KyrDisco3DCellCompo* compo, KyrDisconnectCell* cell) {
      std::set<std::string> skins;
      for (int i = 1; compo && compo->_OuterSkins && i <= compo->_OuterSkins->Size(); ++i) {
        KyrDisco3DAssocSkinBoolori* ref = (*compo->_OuterSkins)[i];
        skins.insert((ref->_Orientation == 1 ? "+" : "-") + names_[ref->_Skin]);
      }
      for (int k = 1; compo && k <= compo->GetNbInnerLists(); ++k) {
        KyrListPtrDisco3DAssocSkinBoolori* hole = compo->GetInnerList(k);
        for (int i = 1; hole && i <= hole->Size(); ++i)
          skins.insert("hole" + std::to_string(k) + " " +
                       ((*hole)[i]->_Orientation == 1 ? "+" : "-") + names_[(*hole)[i]->_Skin]);
      }
      for (int i = 0; compo && compo->_InsideSkins && i < compo->_InsideSkins->GetCount(); ++i)
        skins.insert("inside " + names_[(*compo->_InsideSkins)[i]]);
      std::string text = std::to_string(engine->GetCellAppartenance(cell, 1)) + ":";
      for (const std::string& s : skins) text += " " + s;
      delete compo;
      return text;
    };
    cells.insert("ext " + describe(caller_.buildDiscoResult(engine), engine->_ExteriorCell));
    for (int i = 0; i < engine->GetNumberOfDisconnectCells(); ++i) {
      KyrDisconnectCell* cell = engine->GetDisconnectCell(i);
      cells.insert(describe(caller_.buildDiscoResult(engine, cell), cell));
    }
    return cells;
  }

  // The engine of the caller, made on first use, with the preliminary mark set.
  KyrDisco3DEngine* Engine() {
    if (!caller_._Engine) {
      caller_._Engine = caller_.CreateEngine(caller_.GetResultBody(), &config_);
      caller_._Engine->_Preliminary = 1;
    }
    return caller_._Engine;
  }
  // The matter answer of the engine for `skins` with their side flags.
  int Matter(std::vector<Skin*> skins, std::vector<int> sides) {
    return Engine()->IsMatterInsideCB(static_cast<int>(skins.size()),
                                      reinterpret_cast<void**>(skins.data()), sides.data());
  }
  // A stand-in disconnect cell: only its address is used.
  KyrDisconnectCell* FakeCell(int i) { return reinterpret_cast<KyrDisconnectCell*>(&fakeCells_[i]); }

  KyrGeoFactory factory_;
  KyrTestBrep brepA_{factory_};
  KyrTestBrep brepB_{factory_};
  KyrTestBrep::Solid boxA_;
  KyrTestBrep::Solid boxB_;
  KyrSoftwareConfiguration config_;
  std::vector<std::unique_ptr<KyrSubdIntersectionSkin>> intersections_;
  std::map<const Skin*, std::string> names_;
  StepCaller caller_{&config_, &factory_};
  long fakeCells_[8] = {};
};

// ---- Runs on the disconnect engine -----------------------------------------------------------

TEST_F(KyrDisco3DEngineTest, Run_OneClosedSkinMakesOneCellOfItsVolume) {
  Vol* v = MakeVol(1, 1);
  Skin* s = MakeSkin("s", 1);
  Bound(s, v, 1);
  auto* closed = new KyrDisco3DConnector(KyrDisco3DConnector::kClosedSkin);
  closed->AddSkin(s, 0);
  s->AddConnector(closed);
  caller_._Connectors = new KyrSubdArrayDisco3DConnectorP(1);
  caller_._Connectors->Add(closed);

  KyrDisco3DEngine* engine = Disconnect({s});
  EXPECT_EQ(engine->GetNumberOfDisconnectCells(), 1);
  EXPECT_EQ(Cells(engine), (std::multiset<std::string>{"ext 0: hole1 -s", "1: +s"}));
  EXPECT_EQ(v->_Integrated, 1);
  EXPECT_EQ(v->_BeingIntegrated, 0);
  EXPECT_EQ(engine->_CurrentVol, nullptr);
  ASSERT_EQ(v->GetNbDisconnectCells(), 1);
  EXPECT_EQ(v->_Links->Size(), 1);
  EXPECT_EQ((*v->_Links)[1]->_DisconnectCell, (*v->_DisconnectCells)[0]);
}

TEST_F(KyrDisco3DEngineTest, Run_TwoBoxesSharingAFaceMakeOneCellEach) {
  Vol* va = MakeVol(1, 1);
  Vol* vb = MakeVol(2, 2);
  Skin* a = MakeSkin("a", 1);
  Skin* sa = MakeSkin("sA", 1, KyrSubdPositionBoundary);
  Skin* b = MakeSkin("b", 2);
  Skin* sb = MakeSkin("sB", 2, KyrSubdPositionBoundary);
  // The boxes meet at x = 2: the last face of A, the fifth of B.
  for (int f = 0; f < 6; ++f) {
    (f == 5 ? sa : a)->_IS->AddBoundingFace(boxA_.faces[f]->GetSubdFace(), KyrSubdBooleanTrue);
    (f == 4 ? sb : b)->_IS->AddBoundingFace(boxB_.faces[f]->GetSubdFace(), KyrSubdBooleanTrue);
  }
  Bound(a, va, 1);
  Bound(sa, va, 1);
  Bound(b, vb, 1);
  Bound(sb, vb, 1);
  Twins(sa, sb);
  // Along the loop of the shared face the three declared sheets meet: a and sA bound A, so
  // they run the scar in opposite senses; b bounds B with the reversed sA, so it runs it as sA.
  Join({{a, 1}, {sa, -1}, {b, -1}});

  // A's box is integrated from its links; the region that B's box leaves outside both boxes
  // (bounded by a and b, neither inside the other's volume) is answered by geometry.
  const int objects = factory_.Size();
  KyrDisco3DEngine* engine = Disconnect({a, b, sa});
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_EQ(engine->GetNumberOfDisconnectCells(), 2);
  EXPECT_EQ(Cells(engine), (std::multiset<std::string>{"ext 0: hole1 -a hole1 -b", "1: +a +sA",
                                                       "2: +b -sA"}));
  EXPECT_EQ(va->GetNbDisconnectCells(), 1);
  EXPECT_EQ(vb->GetNbDisconnectCells(), 1);
  EXPECT_EQ(engine->_ExteriorCells->Size(), 1);
  for (Skin* skin : {a, sa, b, sb}) {
    for (int f = 0; f < skin->_IS->GetSharedFaces().GetCount(); ++f)
      skin->_IS->GetSharedFaces()[f]->SetShared(nullptr);
    skin->_IS->GetSharedFaces().Reset();
  }
}

TEST_F(KyrDisco3DEngineTest, Run_ASkinInsideAVolumeSplitsItInTwo) {
  Vol* v = MakeVol(1, 1);
  Skin* s1 = MakeSkin("s1", 1);
  Skin* s2 = MakeSkin("s2", 1);
  Skin* t = MakeSkin("t", 2, KyrSubdPositionIn);
  Bound(s1, v, 1);
  Bound(s2, v, 1);
  t->_InsideVol = v;
  v->AddInsideSkin(t);
  Join({{s1, 1}, {s2, -1}, {t, 1}});

  KyrDisco3DEngine* engine = Disconnect({s1, s2, t});
  EXPECT_EQ(engine->GetNumberOfDisconnectCells(), 2);
  EXPECT_EQ(Cells(engine), (std::multiset<std::string>{"ext 0: hole1 -s1 hole1 -s2", "1: +s1 -t", "1: +s2 +t"}));
  EXPECT_EQ(v->GetNbDisconnectCells(), 2);
}

// ---- Topological answers ---------------------------------------------------------------------

TEST_F(KyrDisco3DEngineTest, IsMatterInside_DecidedByTheLinksOfTheSkins) {
  Vol* v = MakeVol(1, 1);
  Skin* outer = MakeSkin("outer", 1);
  Skin* hole = MakeSkin("hole", 1);
  Skin* other = MakeSkin("other", 1);
  Skin* inside = MakeSkin("inside", 2, KyrSubdPositionIn);
  Bound(outer, v, 1);
  Bound(other, v, -1);
  v->_MaxShellIndex = 1;
  Bound(hole, v, 1, 1);
  inside->_InsideVol = v;
  const struct {
    const char* name;
    std::vector<Skin*> skins;
    std::vector<int> sides;
    int matter;
  } cases[] = {
      {"outer shell, matter side", {outer}, {1}, 1},
      {"outer shell, other side", {outer}, {0}, 0},
      {"inner shell swaps the sides", {hole}, {1}, 0},
      {"inner shell, other side", {hole}, {0}, 1},
      {"one operand: the common volume decides by the first skin", {outer, other}, {1, 0}, 1},
      {"one operand, reversed", {outer, other}, {0, 1}, 0},
      {"skins inside a volume: its outer shell decides", {inside, outer}, {0, 1}, 1},
      {"skins inside a volume, reversed", {inside, outer}, {1, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Matter(c.skins, c.sides), c.matter);
  }
  // An unlinked skin, or two operands with nothing inside the other, are questions for geometry.
  Skin* free = MakeSkin("free", 2);
  Skin* b = MakeSkin("b", 2);
  Bound(b, MakeVol(2, 2), 1);
  // Without faces, the geometric test finds no face to decide: no matter; its temporary shell
  // leaves the factory.
  const int objects = factory_.Size();
  EXPECT_EQ(Matter({free}, {1}), 0);
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_EQ(Matter({outer, b}, {0, 1}), 0);
  EXPECT_THROW(Matter({outer}, {5}), KyrSubdInternalError);
  EXPECT_THROW(Engine()->IsMatterInsideCB(1, nullptr, nullptr), KyrSubdInternalError);
}

TEST_F(KyrDisco3DEngineTest, GeomIsMatterInside_AgreesWithTheLinksOnAClosedBoxSkin) {
  // The skin of box A's six faces as its outer shell holds them (outwards).
  Skin* s = MakeSkin("s", 1);
  for (KyrVqFace* face : boxA_.faces)
    s->_IS->AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
  const int objects = factory_.Size();
  // Unlinked, the rays decide; linked to the box's volume through its outer shell with the
  // shell's orientation, the link decides: both give the same answers.
  const int geometric[2] = {Matter({s}, {1}), Matter({s}, {0})};
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_EQ(geometric[0], 1);
  EXPECT_EQ(geometric[1], 0);
  Bound(s, MakeVol(1, 1), 1);
  EXPECT_EQ(Matter({s}, {1}), geometric[0]);
  EXPECT_EQ(Matter({s}, {0}), geometric[1]);
  for (int f = 0; f < s->_IS->GetSharedFaces().GetCount(); ++f)
    s->_IS->GetSharedFaces()[f]->SetShared(nullptr);
  s->_IS->GetSharedFaces().Reset();
}

// The containment question against the closed skin of box A: a skin of box B's far face lies
// outside; one of its face on the plane x = 2, which lies on box A's face, is on the boundary,
// where the question has no answer; the temporary shell goes in both cases.
TEST_F(KyrDisco3DEngineTest, GeomIsContained_OutsideAnswersFalseOnTheBoundaryIsAnError) {
  Skin* s = MakeSkin("s", 1);
  for (KyrVqFace* face : boxA_.faces)
    s->_IS->AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
  Skin* far = MakeSkin("far", 2);
  far->_IS->AddBoundingFace(boxB_.faces[5]->GetSubdFace(), KyrSubdBooleanTrue);
  Skin* touching = MakeSkin("touching", 2);
  touching->_IS->AddBoundingFace(boxB_.faces[4]->GetSubdFace(), KyrSubdBooleanTrue);
  // The positioning walks the test skins' edges past their connectors: one free edge each.
  caller_._Connectors = new KyrSubdArrayDisco3DConnectorP(2);
  for (Skin* skin : {far, touching}) {
    auto* freeEdge = new KyrDisco3DConnector(KyrDisco3DConnector::kFreeEdge);
    freeEdge->AddSkin(skin, 1);
    skin->AddConnector(freeEdge);
    caller_._Connectors->Add(freeEdge);
  }
  void* domain[1] = {s};
  const int objects = factory_.Size();
  EXPECT_EQ(Engine()->IsContainedCB(far, 1, domain), 0);
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_THROW(Engine()->IsContainedCB(touching, 1, domain), KyrSubdInternalError);
  EXPECT_EQ(factory_.Size(), objects);
  for (Skin* skin : {s, far, touching}) {
    for (int f = 0; f < skin->_IS->GetSharedFaces().GetCount(); ++f)
      skin->_IS->GetSharedFaces()[f]->SetShared(nullptr);
    skin->_IS->GetSharedFaces().Reset();
  }
}

TEST_F(KyrDisco3DEngineTest, OriShellVsVolume_TheBoxShellIsOrientedAsItsBoundary) {
  auto* shell = static_cast<KyrShell*>(boxA_.shells[0]->GetInterface());
  EXPECT_EQ(KyrTopOriShellVsVolume(&factory_, shell, &config_), 1);
  EXPECT_EQ(KyrTopOriShellVsVolume(nullptr, shell, &config_), 0);
  EXPECT_EQ(KyrTopOriShellVsVolume(&factory_, nullptr, &config_), 0);
  KyrVqShell* empty = brepA_.Body()->CreateShellInContainer(1);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(KyrTopOriShellVsVolume(&factory_, static_cast<KyrShell*>(empty->GetInterface()),
                                   &config_),
            2);
  // The null factory and the null shell gave their null reports.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  KyrOrxnullHooks::Reset();
  factory_.Remove(empty);
}

TEST_F(KyrDisco3DEngineTest, TopoSolveIsSetEnclosing_RowsOfTheVolumeTable) {
  Vol* v = MakeVol(1, 1);
  Vol* w = MakeVol(1, 2);
  Skin* onOuter = MakeSkin("onOuter", 1);
  Skin* onInner = MakeSkin("onInner", 1);
  Skin* within = MakeSkin("within", 2, KyrSubdPositionIn);
  Bound(onOuter, v, 1);
  v->_MaxShellIndex = 1;
  Bound(onInner, v, 1, 1);
  within->_InsideVol = v;
  Skin* fullInV = MakeSkin("fullInV", 1);
  fullInV->MakeFullSkin(v, 1);
  Skin* fullInW = MakeSkin("fullInW", 1);
  fullInW->MakeFullSkin(w, 1);
  Skin* alsoOuter = MakeSkin("alsoOuter", 1);
  Bound(alsoOuter, v, -1);
  Skin* untouchedOut = MakeSkin("untouchedOut", 1);
  untouchedOut->_TouchedVol = 1;
  Skin* lone = MakeSkin("lone", 2);
  const struct {
    const char* name;
    Skin* domain;
    Skin* test;
    bool holes;
    int answer;
  } cases[] = {
      {"outer shell, test in the volume", onOuter, fullInV, false, 1},
      {"outer shell, test out and no hole", onOuter, fullInW, false, -1},
      {"outer shell, test out but holes", onOuter, fullInW, true, 0},
      {"outer shell, test on an inner shell", onOuter, onInner, true, 1},
      {"inner shell, test in the volume", onInner, fullInV, true, -1},
      {"inside the volume, test out and no hole", within, untouchedOut, false, -1},
      {"inside the volume, test on its outer shell", within, alsoOuter, false, 0},
      {"domain reaching no volume", lone, fullInV, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    v->_NbInnerShells = c.holes ? 1 : 0;
    KyrListPtrDisco3DAssocSkinBoolori domain;
    KyrDisco3DAssocSkinBoolori assoc(c.domain, 1);
    domain.Append(&assoc);
    KyrSubdArrayDisco3DSkinP tests(1);
    tests.Add(c.test);
    EXPECT_EQ(Engine()->TopoSolve_IsSetEnclosingCB(&domain, &tests), c.answer);
  }
  // The outer shell met on the boundary of the volume's outer shell is reported and undecided.
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrListPtrDisco3DAssocSkinBoolori domain;
  KyrDisco3DAssocSkinBoolori assoc(onOuter, 1);
  domain.Append(&assoc);
  KyrSubdArrayDisco3DSkinP tests(1);
  tests.Add(alsoOuter);
  const int answer = Engine()->TopoSolve_IsSetEnclosingCB(&domain, &tests);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(answer, 0);
  EXPECT_NE(text.find("Warning : KyrSubdPositionBoundary position obtained in "
                      "KyrDisco3DEngine::TopoSolve_IsSetEnclosingCB"),
            std::string::npos);
}

TEST_F(KyrDisco3DEngineTest, IsSetEnclosing_TopologyAnswersWithoutAShellGeometryOtherwise) {
  Vol* v = MakeVol(1, 1);
  Vol* w = MakeVol(1, 2);
  Skin* onOuter = MakeSkin("onOuter", 1);
  Bound(onOuter, v, 1);
  Skin* fullInV = MakeSkin("fullInV", 1);
  fullInV->MakeFullSkin(v, 1);
  Skin* fullInW = MakeSkin("fullInW", 1);
  fullInW->MakeFullSkin(w, 1);
  Skin* lone = MakeSkin("lone", 2);
  short sides[1] = {1};
  void* domain[1] = {onOuter};
  void* in[1] = {fullInV};
  void* out[1] = {fullInW};
  EXPECT_EQ(Engine()->IsSetEnclosingCB(1, domain, sides, 1, in), 1);
  EXPECT_EQ(Engine()->IsSetEnclosingCB(1, domain, sides, 1, out), 0);
  // Topology undecided: geometry is asked, and skins without faces give it nothing to decide
  // on; the temporary shell goes all the same.
  void* unknown[1] = {lone};
  const int objects = factory_.Size();
  EXPECT_THROW(Engine()->IsSetEnclosingCB(1, unknown, sides, 1, in), KyrSubdInternalError);
  EXPECT_THROW(Engine()->IsContainedCB(fullInV, 1, domain), KyrSubdInternalError);
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_TRUE(NoOwedMemberMet());
  short bad[1] = {3};
  EXPECT_THROW(Engine()->IsSetEnclosingCB(1, domain, bad, 1, in), KyrSubdInternalError);
  EXPECT_THROW(Engine()->IsSetEnclosingCB(1, domain, nullptr, 1, in), KyrSubdInternalError);
}

// ---- Container candidates --------------------------------------------------------------------

TEST_F(KyrDisco3DEngineTest, CandidateDiscoCells_LeftAloneFilteredOrProposed) {
  KyrDisco3DEngine* engine = Engine();
  KyrDisconnectCell* exterior = engine->_ExteriorCell;
  Vol* v = MakeVol(1, 1);
  v->_Integrated = 1;
  v->AddDisconnectCell(FakeCell(0));
  engine->_CellVols->AddAssoc(FakeCell(0), v);
  Skin* full = MakeSkin("full", 1);
  full->MakeFullSkin(v, 1);
  Skin* free = MakeSkin("free", 2);
  Vol* pendingVol = MakeVol(1, 2);
  pendingVol->AddDisconnectCell(FakeCell(1));
  Skin* insidePending = MakeSkin("insidePending", 2, KyrSubdPositionIn);
  insidePending->_InsideVol = pendingVol;

  auto run = [&](Skin* skin, std::vector<KyrDisconnectCell*> given) {
    BasicList candidates;
    for (KyrDisconnectCell* cell : given) candidates.Append(cell);
    void* ids[1] = {skin};
    engine->CandidateDiscoCellsCB(1, ids, &candidates);
    std::vector<KyrDisconnectCell*> left;
    for (int i = 0; i < candidates.Size(); ++i)
      left.push_back(static_cast<KyrDisconnectCell*>(candidates[i]));
    return left;
  };
  using Cells = std::vector<KyrDisconnectCell*>;
  // A full skin goes into its volume's cells; an exterior candidate is filtered out.
  EXPECT_EQ(run(full, {exterior, FakeCell(0)}), (Cells{FakeCell(0)}));
  EXPECT_EQ(run(full, {}), (Cells{FakeCell(0)}));
  // A single candidate is left as it is.
  EXPECT_EQ(run(full, {exterior}), (Cells{exterior}));
  // A skin with no volume goes to the exterior cells.
  EXPECT_EQ(run(free, {}), (Cells{exterior}));
  // The exterior cells and the cells of a volume not integrated yet: no proposal.
  EXPECT_EQ(run(insidePending, {}), Cells{});
  // Before the preliminary mark, and without container proposals, nothing changes.
  engine->_Preliminary = 0;
  EXPECT_EQ(run(full, {exterior, FakeCell(0)}), (Cells{exterior, FakeCell(0)}));
  engine->_Preliminary = 1;
  engine->_ProposeContainers = 0;
  EXPECT_EQ(run(free, {}), Cells{});
  // A filter that leaves no candidate is an internal error.
  engine->_ProposeContainers = 1;
  EXPECT_THROW(run(full, {exterior, FakeCell(2)}), KyrSubdInternalError);
}

TEST_F(KyrDisco3DEngineTest, CandidatesFromLinks_TheCellsOfTheVolumeWhoseInnerShellHoldsTheSet) {
  KyrDisco3DEngine* engine = Engine();
  Vol* v = MakeVol(1, 1);
  v->_MaxShellIndex = 2;
  v->_NbInnerShells = 2;
  v->AddDisconnectCell(FakeCell(0));
  Skin* a = MakeSkin("a", 1);
  Skin* b = MakeSkin("b", 1);
  Skin* c = MakeSkin("c", 1);
  Bound(a, v, 1, 1);
  Bound(b, v, 1, 1);
  Bound(c, v, 1, 2);
  engine->_CurrentVol = v;
  auto run = [&](std::vector<Skin*> skins) {
    BasicList candidates;
    engine->CandidatesFromLinks(static_cast<int>(skins.size()), skins.data(), &candidates);
    return candidates.Size();
  };
  EXPECT_EQ(run({a}), 0);  // the volume is not being integrated
  v->_BeingIntegrated = 1;
  EXPECT_EQ(run({a, b}), 1);
  EXPECT_EQ(run({a, c}), 0);  // two inner shells: no common one
  v->_NbInnerShells = 0;
  EXPECT_EQ(run({a, b}), 0);
}

// ---- Creation callbacks and membership -------------------------------------------------------

TEST_F(KyrDisco3DEngineTest, CreationLevel2_TheVolumesOfBothCellsOfASplit) {
  KyrDisco3DEngine* engine = Engine();
  KyrDisconnectCell* exterior = engine->_ExteriorCell;
  Vol* v = MakeVol(1, 1);
  Skin* s = MakeSkin("s", 1);
  Link* link = Bound(s, v, 1);
  Skin* free = MakeSkin("free", 2);
  KyrRawCollPV left, right, none;
  left.Append(s);

  // A split of the exterior cell gives the new cell the volume on the skin's left side; the
  // exterior cell stays outside every volume.
  engine->DiscocellCreationCB_Level2(FakeCell(0), &left, &none, exterior, &none, &right);
  EXPECT_EQ(link->_DisconnectCell, FakeCell(0));
  EXPECT_EQ(engine->GetCellAppartenance(FakeCell(0), 1), 1);
  ASSERT_EQ(v->GetNbDisconnectCells(), 1);
  EXPECT_EQ((*v->_DisconnectCells)[0], FakeCell(0));
  EXPECT_EQ(engine->_ExteriorCells->Size(), 1);
  EXPECT_EQ(engine->GetCellAppartenance(exterior, 1), 0);

  // A new cell bounded only by skins without link joins the exterior cells.
  KyrRawCollPV freeLeft;
  freeLeft.Append(free);
  engine->DiscocellCreationCB_Level2(FakeCell(1), &freeLeft, &none, exterior, &none, &none);
  EXPECT_EQ(engine->_ExteriorCells->Locate(FakeCell(1)), 1);

  // Level 1: a cell split from an exterior cell is exterior; one split from a cell of a volume
  // inherits its volumes, and the touched skins that moved take it as their link's cell.
  engine->DiscocellCreationCB_Level1(FakeCell(2), FakeCell(1), &left);
  EXPECT_EQ(engine->_ExteriorCells->Locate(FakeCell(2)), 2);
  EXPECT_EQ(link->_DisconnectCell, FakeCell(0));
  engine->DiscocellCreationCB_Level1(FakeCell(3), FakeCell(0), &left);
  EXPECT_EQ(engine->GetCellAppartenance(FakeCell(3), 1), 1);
  EXPECT_EQ(v->GetNbDisconnectCells(), 2);
  EXPECT_EQ(link->_DisconnectCell, FakeCell(3));

  // Only touched volumes count unless all are asked for.
  v->_Touched = -1;
  EXPECT_EQ(engine->GetCellAppartenance(FakeCell(3), 0), 0);
  EXPECT_EQ(engine->GetCellAppartenance(FakeCell(3), 1), 1);
  // A cell in no volume that is not exterior is an inconsistency.
  EXPECT_THROW(engine->GetCellAppartenance(FakeCell(5), 1), KyrSubdInternalError);
}

TEST_F(KyrDisco3DEngineTest, CreationLevel2_MoreThanTwoVolumesForACellIsRefused) {
  KyrDisco3DEngine* engine = Engine();
  Vol* v1 = MakeVol(1, 1);
  Vol* v2 = MakeVol(1, 2);
  Vol* w = MakeVol(2, 2);
  // s0 and s1 bound both volumes of operand 1 (one each on their left side); s2, the twin of
  // s0, bounds w; s1 lies inside w. No skin is out of any of the three volumes.
  Skin* s0 = MakeSkin("s0", 1, KyrSubdPositionBoundary);
  Skin* s1 = MakeSkin("s1", 1);
  Skin* s2 = MakeSkin("s2", 2, KyrSubdPositionBoundary);
  Bound(s0, v1, 1);
  Bound(s0, v2, -1);
  Bound(s1, v2, 1);
  Bound(s1, v1, -1);
  Bound(s2, w, 1);
  Twins(s0, s2);
  s1->_InsideVol = w;
  KyrRawCollPV left, none;
  for (Skin* skin : {s0, s1, s2}) left.Append(skin);
  EXPECT_THROW(engine->DiscocellCreationCB_Level2(FakeCell(0), &left, &none, engine->_ExteriorCell,
                                                  &none, &none),
               KyrSubdInternalError);
}

TEST_F(KyrDisco3DEngineTest, DumpCB_WritesTheShortDumpOfTheSkin) {
  Skin* s = MakeSkin("s", 1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  Engine()->DumpCB(s);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(text, "IS_" + std::to_string(s->_IS->GetNumber()) + " ");
}

// ---- Steps of the caller's run ---------------------------------------------------------------

TEST_F(KyrDisco3DEngineTest, SplitBoundarySkins_OneSkinOfEveryGroupIsKept) {
  // Groups of a skin of operand 1, its twin of operand 2 and their flat partners.
  const struct {
    const char* name;
    bool flat1, flat2;
    const char* kept;
    std::set<std::string> dropped;
  } cases[] = {
      {"no flat partner: operand 1 wins", false, false, "p", {"q"}},
      {"only operand 2 has a flat partner: its flattened skin wins", false, true, "q", {"p", "q'"}},
      {"only operand 1 has a flat partner: its flattened skin wins", true, false, "p", {"q", "p'"}},
      {"both have one: operand 1 wins", true, true, "p", {"q", "p'", "q'"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Skin* p = MakeSkin("p", 1, KyrSubdPositionBoundary);
    Skin* q = MakeSkin("q", 2, KyrSubdPositionBoundary);
    Twins(p, q);
    KyrSubdArrayDisco3DSkinP boundary(4);
    // The order of the array does not matter: the partner first puts the twinless skin last.
    if (c.flat1) {
      Skin* pf = MakeSkin("p'", 1, KyrSubdPositionBoundary);
      pf->_FlatSkinSameOp = p;
      p->_FlatSkinSameOp = pf;
      boundary.Add(pf);
    }
    boundary.Add(q);
    if (c.flat2) {
      Skin* qf = MakeSkin("q'", 2, KyrSubdPositionBoundary);
      qf->_FlatSkinSameOp = q;
      q->_FlatSkinSameOp = qf;
      boundary.Add(qf);
    }
    boundary.Add(p);
    caller_.notified.clear();
    caller_._EngineSkins.RemoveAllFrom(0);
    KyrSubdArrayDisco3DSkinP none(1);
    caller_.SelectEngineSkins(none, boundary);
    EXPECT_EQ(boundary.GetCount(), 0);
    ASSERT_EQ(caller_._EngineSkins.GetCount(), 1);
    EXPECT_EQ(names_[caller_._EngineSkins[0]], c.kept);
    std::set<std::string> dropped;
    for (auto& [skin, kept] : caller_.notified) {
      if (kept) EXPECT_EQ(names_[skin], c.kept);
      else dropped.insert(names_[skin]);
    }
    EXPECT_EQ(dropped, c.dropped);
  }
  // A twinless skin whose flat partner has no twin either is an inconsistency.
  Skin* lone = MakeSkin("lone", 1, KyrSubdPositionBoundary);
  KyrSubdArrayDisco3DSkinP boundary(1), kept(1), dropped(1);
  boundary.Add(lone);
  EXPECT_THROW(caller_.SplitBoundarySkins(boundary, kept, dropped), KyrSubdInternalError);
}

TEST_F(KyrDisco3DEngineTest, SelectEngineSkins_RefusedSkinsStayOutOneFaceSkinsAreCandidates) {
  Skin* a = MakeSkin("a", 1);
  Skin* b = MakeSkin("b", 1);
  Skin* c = MakeSkin("c", 2);
  a->_IS->AddBoundingFace(boxA_.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
  c->_IS->AddBoundingFace(boxB_.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
  c->_IS->AddBoundingFace(boxB_.faces[1]->GetSubdFace(), KyrSubdBooleanTrue);
  caller_.refused.insert(b);
  caller_._FixMissingFlattenSkins = 1;
  KyrSubdArrayDisco3DSkinP others(4), boundary(1);
  for (Skin* skin : {a, b, c}) others.Add(skin);
  caller_.SelectEngineSkins(others, boundary);
  ASSERT_EQ(caller_._EngineSkins.GetCount(), 2);
  EXPECT_EQ(caller_._EngineSkins[0], a);
  EXPECT_EQ(caller_._EngineSkins[1], c);
  ASSERT_NE(caller_._FlattenCandidates, nullptr);
  ASSERT_EQ(caller_._FlattenCandidates->GetCount(), 1);
  EXPECT_EQ((*caller_._FlattenCandidates)[0], a);
  EXPECT_TRUE(caller_.notified.empty());
  for (Skin* skin : {a, c}) {
    for (int f = 0; f < skin->_IS->GetSharedFaces().GetCount(); ++f)
      skin->_IS->GetSharedFaces()[f]->SetShared(nullptr);
    skin->_IS->GetSharedFaces().Reset();
  }
}

TEST_F(KyrDisco3DEngineTest, DeclareConnections_OneJunctionPerConnectorTwoForAClosedScar) {
  Skin* a = MakeSkin("a", 1);
  Skin* b = MakeSkin("b", 1);
  KyrDisco3DConnector* closedScar = Join({{a, 1}, {b, -1}}, 1);
  Join({{a, -1}, {b, 1}}, -1);
  KyrDisco3DEngine* engine = Engine();
  for (Skin* skin : {a, b}) skin->_SkinCell = engine->AddSkinCell(skin);
  caller_._SplitClosedConnectors = 1;
  caller_.DeclareConnections();
  // Each junction links a connector cell to both skin cells.
  EXPECT_EQ(a->_SkinCell->GetNbLinks(), 3);
  EXPECT_EQ(b->_SkinCell->GetNbLinks(), 3);
  closedScar->_Closed = 0;
  EXPECT_THROW(caller_.DeclareConnections(), KyrSubdInternalError);
  caller_._SplitClosedConnectors = 0;
  KyrDisco3DConnector* empty = new KyrDisco3DConnector(KyrDisco3DConnector::kRegular);
  caller_._Connectors->Add(empty);
  EXPECT_THROW(caller_.DeclareConnections(), KyrSubdInternalError);
}

TEST_F(KyrDisco3DEngineTest, CheckInaccurateContacts_AFlatPairThickAtEveryJunctionFails) {
  Skin* s = MakeSkin("s", 1, KyrSubdPositionBoundary);
  Skin* f = MakeSkin("f", 1, KyrSubdPositionBoundary);
  s->_FlatSkinSameOp = f;
  f->_FlatSkinSameOp = s;
  Skin* x = MakeSkin("x", 2);
  Skin* y = MakeSkin("y", 2);
  caller_._EngineSkins.Add(s);
  // s counts twice: with x and y that makes four sheets.
  Join({{s, 1}, {x, 1}, {y, -1}});
  try {
    caller_.CheckInaccurateContacts();
    ADD_FAILURE() << "no error";
  } catch (const KyrTopOpInError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopObInBoolInaccurateContact_ERR_4511");
    ASSERT_EQ(error.GetDiagnosisList().Size(), 1);
    EXPECT_EQ(error.GetDiagnosisList()[1]->GetMessageId(), "TopObInBoolInaccurateContact_ERR_4511");
  }
  // One junction of three sheets is enough to accept the pair.
  Join({{s, 1}, {x, -1}});
  EXPECT_NO_THROW(caller_.CheckInaccurateContacts());
  // The flat partner must not be declared itself.
  caller_._EngineSkins.Add(f);
  EXPECT_THROW(caller_.CheckInaccurateContacts(), KyrSubdInternalError);
}

TEST_F(KyrDisco3DEngineTest, BuildDiscoResult_InsideSkinsAndTheImpossibleSplit) {
  // A closed skin bounding the volume and a free skin hanging inside it.
  Vol* v = MakeVol(1, 1);
  Skin* s = MakeSkin("s", 1);
  Skin* t = MakeSkin("t", 2, KyrSubdPositionIn);
  Bound(s, v, 1);
  t->_InsideVol = v;
  auto* freeEdge = new KyrDisco3DConnector(KyrDisco3DConnector::kFreeEdge);
  freeEdge->AddSkin(t, 1);
  t->AddConnector(freeEdge);
  auto* closed = new KyrDisco3DConnector(KyrDisco3DConnector::kClosedSkin);
  closed->AddSkin(s, 0);
  s->AddConnector(closed);
  caller_._Connectors = new KyrSubdArrayDisco3DConnectorP(2);
  caller_._Connectors->Add(closed);
  caller_._Connectors->Add(freeEdge);
  KyrDisco3DEngine* engine = Disconnect({s, t});
  ASSERT_EQ(engine->GetNumberOfDisconnectCells(), 1);
  EXPECT_EQ(Cells(engine), (std::multiset<std::string>{"ext 0: hole1 -s", "1: +s inside t"}));

  KyrListPtrDisco3DCellCompo compos;
  compos.Append(caller_.buildDiscoResult(engine, engine->GetDisconnectCell(0)));
  KyrDisco3DEngineCaller::RemoveInsideSkins(&compos);
  EXPECT_EQ(t->_IS->GetAction(), KyrSubdPositionRemove);
  EXPECT_EQ(t->_IS->GetPropagPosiVs3DDisco(), KyrSubdPositionRemove);
  EXPECT_EQ(s->_IS->GetAction(), intersections_[0]->GetAction());
  delete compos[1];

  // Outside the compatible operation a hanging skin cannot split its cell.
  caller_._OutOfCompatibleSession = 1;
  try {
    delete caller_.buildDiscoResult(engine, engine->GetDisconnectCell(0));
    ADD_FAILURE() << "no error";
  } catch (const KyrTopOpInError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopObInBoolImpossibleSplit_ERR_4501");
    EXPECT_EQ(error.GetDiagnosisList().Size(), 1);
  }
  // A cell without skin cells has no composition; the exterior form needs the exterior cell.
  EXPECT_EQ(caller_.buildDiscoResult(engine, nullptr), nullptr);
  engine->_ExteriorCell = nullptr;
  EXPECT_THROW(caller_.buildDiscoResult(engine), KyrSubdInternalError);
  engine->_ExteriorCell = engine->GetExteriorDisconnectCell();
}

TEST_F(KyrDisco3DEngineTest, Run_NeedsASkinToDeclareAndEndsWithoutItsConnectors) {
  // Nothing to disconnect: no engine.
  caller_.Run();
  EXPECT_EQ(caller_._Engine, nullptr);
  struct Preparing : StepCaller {
    using StepCaller::StepCaller;
    bool PrepareOperands() override { return true; }
  } preparing(&config_, &factory_);
  // Operands that give no skin to declare: the run stops before any engine is made.
  EXPECT_THROW(preparing.Run(), KyrSubdInternalError);
  EXPECT_EQ(preparing._Engine, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());

  // The engine's run makes its engine on the result body, builds the connectors, declares the
  // skins and disconnects; whether the compositions fail or not, the connectors are gone at the
  // end, and only a failure undoes the results.
  struct Running : StepCaller {
    using StepCaller::StepCaller;
    void RemoveCurrentResults() override { ++removed; }
    KyrListPtrDisco3DCellCompo* BuildCellCompos(KyrDisco3DEngine* engine) override {
      cells = engine->GetNumberOfDisconnectCells();
      if (fail) KyrSubdBlockThrowInternalError();
      return nullptr;
    }
    void Go() { RunEngine(); }
    int removed = 0;
    int cells = 0;
    bool fail = false;
  };
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failing compositions" : "no composition");
    Running running(&config_, &factory_);
    running.fail = fail;
    running.SetResultBody(brepA_.Body());
    Skin* a = new Skin(intersections_.emplace_back(std::make_unique<KyrSubdIntersectionSkin>()).get(), 1);
    running._Skins.Add(a);
    running._EngineSkins.Add(a);
    if (fail)
      EXPECT_THROW(running.Go(), KyrSubdInternalError);
    else
      running.Go();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_NE(running._Engine, nullptr);
    EXPECT_NE(a->_SkinCell, nullptr);
    EXPECT_EQ(running.cells, 1) << "the closed skin bounds one cell";
    EXPECT_EQ(running._Connectors, nullptr);
    EXPECT_EQ(running._FlattenCandidates, nullptr);
    EXPECT_EQ(running.removed, fail ? 1 : 0);
  }
}

// An engine and a composition that count their creation callbacks and their destructions.
struct CountedEngine : KyrDisco3DOperatorEngine {
  using KyrDisco3DOperatorEngine::KyrDisco3DOperatorEngine;
  ~CountedEngine() override { ++destroyed; }
  void DiscoCellCreatedLevel1CB(KyrDisconnectCell* result, KyrDisconnectCell* split,
                                KyrRawCollPV* moved) override {
    ++creations;
    KyrDisco3DOperatorEngine::DiscoCellCreatedLevel1CB(result, split, moved);
  }
  void DiscoCellCreatedLevel2CB(KyrDisconnectCell* result, KyrRawCollPV* resultLeft,
                                KyrRawCollPV* resultRight, KyrDisconnectCell* split,
                                KyrRawCollPV* splitLeft, KyrRawCollPV* splitRight) override {
    ++creations;
    KyrDisco3DOperatorEngine::DiscoCellCreatedLevel2CB(result, resultLeft, resultRight, split,
                                                       splitLeft, splitRight);
  }
  static inline int destroyed = 0;
  static inline int creations = 0;
};
struct CountedCompo : KyrDisco3DCellCompo {
  ~CountedCompo() override { ++destroyed; }
  static inline int destroyed = 0;
};

struct RunRow {
  const char* name;
  bool preliminary;    // _PreliminaryAddVolumicDiscoCells
  int compositions;    // made by BuildCellCompos
  int failingVolume;   // the CreateCurrentResultVol call (1-based) that fails, 0 for none
};
void PrintTo(const RunRow& row, std::ostream* os) { *os << row.name; }

class KyrDisco3DEngineRun : public KyrDisco3DEngineTest,
                            public ::testing::WithParamInterface<RunRow> {};

// Two runs of one caller: each makes a fresh engine and the second deletes the first one's
// engine before it makes its own; without the preliminary integration no creation callback is
// made; a failed result volume undoes the results, the compositions left are deleted with their
// list and the error goes on.
TEST_P(KyrDisco3DEngineRun, RunEngine_AFreshEngineEachRunAndAFailedVolumeUndoesTheResults) {
  const RunRow& row = GetParam();
  struct Running : StepCaller {
    using StepCaller::StepCaller;
    KyrDisco3DEngine* CreateEngine(KyrVqBody* body,
                                   const KyrSoftwareConfiguration* configuration) override {
      return new CountedEngine(body, configuration);
    }
    KyrListPtrDisco3DCellCompo* BuildCellCompos(KyrDisco3DEngine*) override {
      auto* compos = new KyrListPtrDisco3DCellCompo();
      for (int i = 0; i < compositions; ++i) compos->Append(new CountedCompo());
      return compos;
    }
    void CreateCurrentResultVol(KyrDisco3DCellCompo*, KyrVqBody*, bool) override {
      if (++volumes == failing) KyrSubdBlockThrowInternalError();
    }
    void RemoveCurrentResults() override { ++removed; }
    void Go() { RunEngine(); }
    int compositions = 0;
    int failing = 0;
    int volumes = 0;
    int removed = 0;
  } running(&config_, &factory_);
  running.SetResultBody(brepA_.Body());
  running._PreliminaryAddVolumicDiscoCells = row.preliminary ? 1 : 0;
  running._SortCompoBySkinNum = 0;  // the compositions made here are empty
  running._SortTheVolumes = 0;
  running.compositions = row.compositions;
  running.failing = row.failingVolume;
  Skin* a = new Skin(intersections_.emplace_back(std::make_unique<KyrSubdIntersectionSkin>()).get(), 1);
  running._Skins.Add(a);
  running._EngineSkins.Add(a);
  CountedEngine::destroyed = 0;
  CountedEngine::creations = 0;
  CountedCompo::destroyed = 0;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    a->_SkinCell = nullptr;  // the cell of the first run went with its engine
    running.volumes = 0;
    if (row.failingVolume) {
      EXPECT_THROW(running.Go(), KyrSubdInternalError);
    } else {
      running.Go();
    }
    EXPECT_EQ(CountedEngine::destroyed, run - 1) << "the previous run's engine, and only it";
    EXPECT_NE(running._Engine, nullptr);
    EXPECT_EQ(CountedCompo::destroyed, run * row.compositions);
    EXPECT_EQ(running.volumes, row.failingVolume ? row.failingVolume : row.compositions);
    EXPECT_EQ(running.removed, row.failingVolume ? run : 0);
    EXPECT_EQ(running._Connectors, nullptr);
  }
  if (!row.preliminary) {
    EXPECT_EQ(CountedEngine::creations, 0);
  } else {
    EXPECT_GT(CountedEngine::creations, 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrDisco3DEngineRun,
    ::testing::Values(RunRow{"WithoutPreliminary", false, 2, 0},
                      RunRow{"WithPreliminary", true, 2, 0},
                      RunRow{"SecondVolumeFails", false, 3, 2},
                      RunRow{"FirstVolumeFails", true, 1, 1}),
    [](const ::testing::TestParamInfo<RunRow>& info) { return std::string(info.param.name); });

// ---- Preliminary integration -----------------------------------------------------------------

TEST_F(KyrDisco3DEngineTest, Preliminary_ShellsAreSeparateGroupsVolumesWithoutLinksAreIntegrated) {
  Vol* empty = MakeVol(1, 2);
  Vol* v = MakeVol(1, 1);
  Skin* outer = MakeSkin("outer", 1);
  Skin* hole = MakeSkin("hole", 1);
  Bound(outer, v, 1);
  Bound(hole, v, 1, 1);
  v->_NbInnerShells = 1;
  // A junction between the two shells does not join them into one group.
  Join({{outer, 1}, {hole, 1}});
  KyrDisco3DEngine* engine = Engine();
  for (Skin* skin : {outer, hole}) skin->_SkinCell = engine->AddSkinCell(skin);
  caller_.IntegrateVolumes(engine);
  EXPECT_EQ(empty->_Integrated, 1);
  EXPECT_EQ(empty->GetNbDisconnectCells(), 0);
  EXPECT_EQ(v->_Integrated, 1);
  // Two groups, each integrated on its own (neither closes a region).
  EXPECT_EQ(outer->_SkinCell->GetNbLinks() + hole->_SkinCell->GetNbLinks(), 4);
}

TEST_F(KyrDisco3DEngineTest, Preliminary_ABoundaryGroupNeedsExactlyOneSkinCell) {
  Vol* v = MakeVol(1, 1);
  Vol* w = MakeVol(2, 2);
  Skin* a = MakeSkin("a", 1, KyrSubdPositionBoundary);
  Skin* b = MakeSkin("b", 2, KyrSubdPositionBoundary);
  Skin* bf = MakeSkin("b'", 2, KyrSubdPositionBoundary);
  Bound(a, v, 1);
  Bound(b, w, 1);
  Bound(bf, w, -1);
  Twins(a, b);
  b->_FlatSkinSameOp = bf;
  bf->_FlatSkinSameOp = b;
  KyrDisco3DEngine* engine = Engine();
  // Nothing of the group carries a skin cell.
  EXPECT_THROW(caller_.IntegrateVolumes(engine), KyrSubdInternalError);
  EXPECT_EQ(v->_BeingIntegrated, 1);
  EXPECT_EQ(engine->_CurrentVol, v);
  // Two of them do.
  v->_BeingIntegrated = 0;
  b->_SkinCell = engine->AddSkinCell(b);
  bf->_SkinCell = engine->AddSkinCell(bf);
  EXPECT_THROW(caller_.IntegrateVolumes(engine), KyrSubdInternalError);
  // The twin declared alone integrates the pair: b' leaves the pending skins with it, and
  // nothing is reported.
  bf->_SkinCell = nullptr;
  v->_BeingIntegrated = 0;
  KyrOrxOutput::RedirectStandardToStrings(true);
  caller_.IntegrateVolumes(engine);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(text, "");
  EXPECT_GT(b->_SkinCell->GetNbLinks(), 0);
  EXPECT_EQ(v->_Integrated, 1);
  EXPECT_EQ(w->_Integrated, 1);
}

TEST_F(KyrDisco3DEngineTest, Preliminary_FlatPartnersNeverMetThroughATwinStayPending) {
  Vol* v = MakeVol(1, 1);
  Skin* c = MakeSkin("c", 1);
  Skin* cf = MakeSkin("c'", 1);
  Bound(c, v, 1);
  Bound(cf, v, 1);
  c->_FlatSkinSameOp = cf;
  cf->_FlatSkinSameOp = c;
  KyrDisco3DEngine* engine = Engine();
  c->_SkinCell = engine->AddSkinCell(c);
  KyrOrxOutput::RedirectStandardToStrings(true);
  caller_.IntegrateVolumes(engine);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(text,
            "** Warning : Some volumic skins haven't been preliminarily integrated with their "
            "DiscoVol\n"
            "             For more details, activate the #define KyrDisco3DDebug_ON in "
            "NewTopologicalObjects\\PrivateInterfaces\\KyrDisco3DDebug\n");
  EXPECT_EQ(v->_Integrated, 1);
  EXPECT_EQ(engine->GetNumberOfSkinCells(nullptr), 0);
}

TEST_F(KyrDisco3DEngineTest, Preliminary_ConnectorsThatReferenceASkinTwiceAreNotFollowed) {
  // Two skins closing one volume: joined by a plain junction they are one group, one cell.
  Vol* v = MakeVol(1, 1);
  Skin* x = MakeSkin("x", 1);
  Skin* y = MakeSkin("y", 1);
  Bound(x, v, 1);
  Bound(y, v, 1);
  KyrDisco3DConnector* junction = Join({{x, 1}, {y, -1}});
  KyrDisco3DEngine* engine = Disconnect({x, y});
  EXPECT_EQ(Cells(engine), (std::multiset<std::string>{"ext 0: hole1 -x hole1 -y", "1: +x +y"}));

  // When the junction also references each skin a second time, the walk does not follow it:
  // x and y are integrated as two sets, and placing the second one asks geometry, which
  // these skins without faces cannot answer.
  caller_._Vols.RemoveAllFrom(0);
  caller_._EngineSkins.RemoveAllFrom(0);
  delete caller_._Engine;
  caller_._Engine = nullptr;
  x->_SkinCell = y->_SkinCell = nullptr;
  v->_Integrated = 0;
  delete v->_DisconnectCells;
  v->_DisconnectCells = nullptr;
  junction->_Visited = false;
  junction->AddSkin(x, -1);
  junction->AddSkin(y, 1);
  caller_._Vols.Add(v);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_THROW(Disconnect({x, y}), KyrSubdInternalError);
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Repair of missed flattened skins ----------------------------------------------------------

TEST_F(KyrDisco3DEngineTest, FixMissingFlattenSkins_PairsTheSkinBoundingTheSameJunctions) {
  struct Case {
    const char* name;
    bool partnerBoundary;
    bool partnerTwin;
    int otherSheets;   // other sheets of the volume at the first shared junction
    int secondSheets;  // and at the second one
    bool subset;       // the partner misses the second junction
    bool paired;
  } cases[] = {
      {"two other sheets, boundary partner: paired", true, false, 2, 0, false, true},
      {"partner not boundary: left alone", false, false, 2, 0, false, false},
      {"one other sheet disqualifies", true, false, 1, 2, false, false},
      {"no other sheet counts nothing", true, false, 0, 0, false, false},
      {"fewer junctions: the counts differ", true, false, 2, 0, true, false},
      {"only the partner has a twin: the candidate goes", true, true, 2, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case in `caller`: f the candidate, g its related skin; the first shared junction
    // alternates the orientations of f, g and the other sheets.
    struct Made {
      Skin* f;
      Skin* g;
      KyrDisco3DConnector* first;
    };
    auto make = [&](StepCaller& caller) {
      caller._Connectors = new KyrSubdArrayDisco3DConnectorP(2);
      caller._FlattenCandidates = new KyrSubdArrayDisco3DSkinP(1);
      Vol* v = new Vol(boxA_.volumes[0]->GetSubdVolume(), 1);
      caller._Vols.Add(v);
      auto skin = [&](const char* name, KyrSubdPosition position) {
        auto* s = new Skin(intersections_.emplace_back(std::make_unique<KyrSubdIntersectionSkin>()).get(), 1);
        s->_Position = position;
        caller._Skins.Add(s);
        names_[s] = name;
        return s;
      };
      Skin* f = skin("f", KyrSubdPositionOut);
      Skin* g = skin("g", c.partnerBoundary ? KyrSubdPositionBoundary : KyrSubdPositionOut);
      KyrSubdComponentShell* component = nullptr;
      g->_IS->GetSharings().Add(component);
      Bound(f, v, 1);
      Bound(g, v, -1);
      if (c.partnerTwin) {
        Skin* t = new Skin(intersections_.emplace_back(std::make_unique<KyrSubdIntersectionSkin>()).get(), 2);
        caller._Skins.Add(t);
        g->_BdrySkin = t;
        t->_BdrySkin = g;
      }
      f->AddRelatedSkin(g);
      auto junction = [&](std::vector<Skin*> skins) {
        auto* k = new KyrDisco3DConnector(KyrDisco3DConnector::kRegular);
        int orientation = 1;
        for (Skin* s : skins) {
          k->AddSkin(s, orientation);
          s->AddConnector(k);
          orientation = -orientation;
        }
        caller._Connectors->Add(k);
        return k;
      };
      auto withSheets = [&](std::vector<Skin*> skins, int sheets) {
        for (int i = 0; i < sheets; ++i) {
          Skin* o = skin(i == 0 ? "o1" : "o2", KyrSubdPositionOut);
          Bound(o, v, 1);
          skins.push_back(o);
        }
        return skins;
      };
      KyrDisco3DConnector* first = junction(withSheets({f, g}, c.otherSheets));
      KyrDisco3DConnector* second = junction(withSheets({f}, c.secondSheets));
      if (!c.subset) {
        g->AddConnector(second);
        second->AddSkin(g, -1);
      }
      caller._FlattenCandidates->Add(f);
      caller._EngineSkins.Add(f);
      caller._EngineSkins.Add(g);
      return Made{f, g, first};
    };
    auto references = [&](KyrDisco3DConnector* k) {
      std::multiset<std::string> refs;
      for (int r = 1; r <= k->_Skins->Size(); ++r)
        refs.insert(names_[(*k->_Skins)[r]->_Skin] + ((*k->_Skins)[r]->_Orientation == 1 ? "+" : "-"));
      return refs;
    };
    {
      // Below the level of the new treatment, the junction of four sheets is split: g and the
      // other sheet oriented as f leave it for a new connector; f stays declared, unpaired.
      StepCaller old(&config_, &factory_);
      Made m = make(old);
      old._Level = 0;
      old.FixMissingFlattenSkins();
      EXPECT_EQ(m.f->_FlatSkinSameOp, nullptr);
      EXPECT_GE(old._EngineSkins.Find(m.f), 0);
      EXPECT_GE(old._EngineSkins.Find(m.g), 0);
      ASSERT_EQ(old._Connectors->GetCount(), c.paired ? 3 : 2);
      if (c.paired) {
        EXPECT_EQ(references(m.first), (std::multiset<std::string>{"f+", "o2-"}));
        EXPECT_EQ(references((*old._Connectors)[2]), (std::multiset<std::string>{"g-", "o1+"}));
      }
      m.g->_IS->GetSharings().RemoveAllFrom(0);
    }
    StepCaller caller(&config_, &factory_);
    Made m = make(caller);
    Skin* f = m.f;
    Skin* g = m.g;
    caller.FixMissingFlattenSkins();
    EXPECT_EQ(f->_FlatSkinSameOp == g, c.paired);
    EXPECT_EQ(g->_FlatSkinSameOp == f, c.paired);
    Skin* removed = c.partnerTwin ? f : g;
    EXPECT_EQ(caller._EngineSkins.Find(removed) < 0, c.paired);
    g->_IS->GetSharings().RemoveAllFrom(0);
  }
}

// Candidates that the repair leaves alone before any partner is looked at (no link, no
// connector, no related skin), and the volume rule of the partner: a candidate of one linked
// volume takes only a related skin whose single linked volume is that one.
TEST_F(KyrDisco3DEngineTest, FixMissingFlattenSkins_CandidatesLeftAloneAndTheVolumeOfThePartner) {
  struct Row {
    const char* name;
    bool linked, connected, related;
    int partnerVols;  // 1: the candidate's volume; 2: that one and another; 3: another only
    bool paired;
  } rows[] = {
      {"paired", true, true, true, 1, true},
      {"candidate without link", false, true, true, 1, false},
      {"candidate without connector", true, false, true, 1, false},
      {"candidate without related skin", true, true, false, 1, false},
      {"partner also on another volume", true, true, true, 2, false},
      {"partner on another volume only", true, true, true, 3, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StepCaller caller(&config_, &factory_);
    caller._Connectors = new KyrSubdArrayDisco3DConnectorP(2);
    caller._FlattenCandidates = new KyrSubdArrayDisco3DSkinP(1);
    Vol* v = new Vol(boxA_.volumes[0]->GetSubdVolume(), 1);
    Vol* w = new Vol(boxB_.volumes[0]->GetSubdVolume(), 1);
    caller._Vols.Add(v);
    caller._Vols.Add(w);
    auto skin = [&](KyrSubdPosition position) {
      auto* s = new Skin(intersections_.emplace_back(std::make_unique<KyrSubdIntersectionSkin>()).get(), 1);
      s->_Position = position;
      caller._Skins.Add(s);
      return s;
    };
    Skin* f = skin(KyrSubdPositionOut);
    Skin* g = skin(KyrSubdPositionBoundary);
    KyrSubdComponentShell* component = nullptr;
    g->_IS->GetSharings().Add(component);
    if (row.linked) Bound(f, v, 1);
    if (row.partnerVols != 3) Bound(g, v, -1);
    if (row.partnerVols != 1) Bound(g, w, 1);
    if (row.related) f->AddRelatedSkin(g);
    // Two junctions shared by f and g, the first with two other sheets of the volume.
    for (int sheets : {2, 0}) {
      auto* k = new KyrDisco3DConnector(KyrDisco3DConnector::kRegular);
      std::vector<Skin*> at = {f, g};
      for (int i = 0; i < sheets; ++i) {
        Skin* o = skin(KyrSubdPositionOut);
        Bound(o, v, 1);
        at.push_back(o);
      }
      int orientation = 1;
      for (Skin* s : at) {
        if (s == f && !row.connected) continue;
        k->AddSkin(s, orientation);
        s->AddConnector(k);
        orientation = -orientation;
      }
      caller._Connectors->Add(k);
    }
    caller._FlattenCandidates->Add(f);
    caller._EngineSkins.Add(f);
    caller._EngineSkins.Add(g);
    caller.FixMissingFlattenSkins();
    EXPECT_EQ(f->_FlatSkinSameOp == g, row.paired);
    EXPECT_EQ(caller._EngineSkins.Find(g) < 0, row.paired);
    EXPECT_GE(caller._EngineSkins.Find(f), 0);
    EXPECT_EQ(caller._Connectors->GetCount(), 2);
    g->_IS->GetSharings().RemoveAllFrom(0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}


// Three skins of one shell meet at one connector (s1, s3, s2 in its order), and s3 also meets s2
// through a second connector when `bridge` is set. Under the new flatten treatment the walk of
// the three-skin connector from s1 hands only s3, the first skin it meets, to the queue; under
// the older one it hands s2 too. A set of all three cannot be split (an odd connector of one
// cell); the set {s1, s3} closes a cell, and s2 left alone then needs geometry to be placed,
// which these skins without faces cannot give.
struct FlattenRow {
  const char* name;
  bool newTreatment;
  bool bridge;
  bool oneSetOfThree;
};
void PrintTo(const FlattenRow& row, std::ostream* os) { *os << row.name; }

class KyrDisco3DEngineFlatten : public KyrDisco3DEngineTest,
                                public ::testing::WithParamInterface<FlattenRow> {};

TEST_P(KyrDisco3DEngineFlatten, Preliminary_AThreeSkinConnectorHandsOnTheFirstSkinMet) {
  const FlattenRow& row = GetParam();
  caller_._Level = static_cast<int16_t>(KyrOrxVersionLevel_Disco3D_NewTreatment_Flatten -
                                        (row.newTreatment ? 0 : 1));
  Vol* v = MakeVol(1, 1);
  Skin* s1 = MakeSkin("s1", 1);
  Skin* s2 = MakeSkin("s2", 1);
  Skin* s3 = MakeSkin("s3", 1);
  for (Skin* skin : {s1, s2, s3}) Bound(skin, v, 1);
  Join({{s1, 1}, {s3, 1}, {s2, -1}});
  if (row.bridge) Join({{s3, -1}, {s2, 1}});
  KyrDisco3DEngine* engine = Engine();
  for (Skin* skin : {s1, s2, s3}) {
    caller_._EngineSkins.Add(skin);
    skin->_SkinCell = engine->AddSkinCell(skin);
  }
  caller_.DeclareConnections();
  engine->SetDiscocellCreationCBRequestLevel(2);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_THROW(caller_.IntegrateVolumes(engine), KyrError);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  const bool splitRefused = text.find("Bad Links between FirstSplitSkin") != std::string::npos;
  EXPECT_EQ(splitRefused, row.oneSetOfThree) << text;
  EXPECT_EQ(engine->GetNumberOfDisconnectCells(), row.oneSetOfThree ? 0 : 1);
  // s2's skin cell, collected with the set that failed and bounding nothing, went with the
  // engine's clean-up: it is not read again here.
  if (!row.oneSetOfThree) {
    EXPECT_EQ(s1->_SkinCell->GetNbLinks(), 2);
    EXPECT_EQ(s3->_SkinCell->GetNbLinks(), 2);
  }
  // The failure leaves the volume being integrated.
  EXPECT_EQ(v->_BeingIntegrated, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrDisco3DEngineFlatten,
    ::testing::Values(FlattenRow{"NewTreatment", true, false, false},
                      FlattenRow{"NewTreatmentReachedThroughABridge", true, true, true},
                      FlattenRow{"OlderTreatment", false, false, true}),
    [](const ::testing::TestParamInfo<FlattenRow>& info) { return std::string(info.param.name); });

}  // namespace
