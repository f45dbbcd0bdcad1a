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
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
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

  KyrGeoFactory factory_;
  KyrTestBrep brepA_{factory_};
  KyrTestBrep brepB_{factory_};
  KyrTestBrep::Solid boxA_;
  KyrTestBrep::Solid boxB_;
  KyrSoftwareConfiguration config_;
  std::vector<std::unique_ptr<KyrSubdIntersectionSkin>> intersections_;
  std::map<const Skin*, std::string> names_;
  StepCaller caller_{&config_, &factory_};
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

TEST_F(KyrDisco3DEngineTest, Run_TwoBoxesSharingAFaceAskGeometryForTheRegionOutsideBoth) {
  Vol* va = MakeVol(1, 1);
  Vol* vb = MakeVol(2, 2);
  Skin* a = MakeSkin("a", 1);
  Skin* sa = MakeSkin("sA", 1, KyrSubdPositionBoundary);
  Skin* b = MakeSkin("b", 2);
  Skin* sb = MakeSkin("sB", 2, KyrSubdPositionBoundary);
  Bound(a, va, 1);
  Bound(sa, va, 1);
  Bound(b, vb, 1);
  Bound(sb, vb, 1);
  Twins(sa, sb);
  // Along the loop of the shared face the three declared sheets meet.
  Join({{a, 1}, {sa, -1}, {b, 1}});

  // A's box is integrated from its links; the region that B's box leaves outside both boxes
  // (bounded by a and b, neither inside the other's volume) is a question for geometry.
  KyrDisco3DEngine* engine = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { engine = Disconnect({a, b, sa}); }),
            "KyrDisco3DEngine::GeomIsMatterInside (KyrTopOriShellVsVolume)");
  EXPECT_EQ(va->_Integrated, 1);
  EXPECT_EQ(va->GetNbDisconnectCells(), 1);
  EXPECT_EQ(vb->_BeingIntegrated, 1);
  EXPECT_EQ(caller_._Engine->_CurrentVol, vb);
  // The twin left the pending skins with its declared partner.
  EXPECT_EQ(sb->_SkinCell, nullptr);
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

}  // namespace
