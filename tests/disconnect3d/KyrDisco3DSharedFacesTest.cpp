// The shared-face treatment's merges of compositions across dissolved skins: through a cavity
// when one composition fills a cavity of the other, across the skin otherwise; the discarded
// compositions leave the list; a dissolved skin held by one composition only is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DConnector.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DVol.h"
#include "HashTableAssocList.h"
#include "KyrSubdVolume.h"
#include "KyrDisco3DSharedFaces.h"
#include "KyrDisco3DSkin.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTestOwedMembers.h"

namespace {

class KyrDisco3DSharedFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    for (int i = 0; i < 4; ++i) {
      is_.push_back(std::make_unique<KyrSubdIntersectionSkin>());
      skins_.push_back(std::make_unique<KyrDisco3DSkin>(is_.back().get(), 1));
    }
  }
  void TearDown() override {
    for (int i = 1; i <= list_.Size(); ++i) delete list_[i];
    for (auto& skin : skins_)
      if (skin->_Connectors) skin->_Connectors->Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrDisco3DSkin* S(int i) { return skins_[i].get(); }
  KyrDisco3DCellCompo* Compo(std::initializer_list<std::pair<int, int>> outer) {
    auto* compo = new KyrDisco3DCellCompo();
    for (auto [i, o] : outer) compo->AddSkin(0, S(i), o);
    list_.Append(compo);
    return compo;
  }
  std::string Outer(KyrDisco3DCellCompo* compo) {
    std::string text;
    for (int i = 1; compo->_OuterSkins && i <= compo->_OuterSkins->Size(); ++i)
      for (int k = 0; k < 4; ++k)
        if ((*compo->_OuterSkins)[i]->_Skin == S(k))
          text += std::to_string(k) + ((*compo->_OuterSkins)[i]->_Orientation == 1 ? "+ " : "- ");
    return text;
  }

  std::vector<std::unique_ptr<KyrSubdIntersectionSkin>> is_;
  std::vector<std::unique_ptr<KyrDisco3DSkin>> skins_;
  KyrListPtrDisco3DCellCompo list_;
  // The engine is only handed through to the shell separation, which does not ask it here.
  KyrDisco3DSharedFaces treatment_{reinterpret_cast<KyrDisco3DEngine*>(this)};
};

// Nothing to dissolve: the discarded compositions leave the list (and are deleted).
TEST_F(KyrDisco3DSharedFacesTest, NothingDissolved_DiscardedCompositionsLeave) {
  KyrDisco3DCellCompo* kept = Compo({{0, 1}});
  KyrDisco3DCellCompo* dropped = Compo({{1, 1}});
  KyrSubdArrayDisco3DSkinP dissolve;
  KyrListPtrDisco3DCellCompo discard;
  discard.Append(dropped);
  treatment_.MergeAcrossDissolvedSkins(&list_, &dissolve, &discard);
  ASSERT_EQ(list_.Size(), 1);
  EXPECT_EQ(list_[1], kept);
  EXPECT_EQ(discard.Size(), 0);
}

// A composition whose outer list bounds a cavity of the other is absorbed through the cavity,
// which disappears; a skin of no composition is ignored; one of a single composition refused.
TEST_F(KyrDisco3DSharedFacesTest, CavityFilledByTheOtherComposition) {
  KyrDisco3DCellCompo* host = Compo({{0, 1}});
  host->AddSkin(1, S(1), 1);
  KyrDisco3DCellCompo* filler = Compo({{1, -1}});
  KyrSubdArrayDisco3DSkinP dissolve;
  dissolve.Add(S(3));  // in no composition
  dissolve.Add(S(1));
  KyrListPtrDisco3DCellCompo discard;
  treatment_.MergeAcrossDissolvedSkins(&list_, &dissolve, &discard);
  ASSERT_EQ(list_.Size(), 1);
  EXPECT_EQ(list_[1], host);
  EXPECT_EQ(host->GetNbInnerLists(), 0) << "the cavity is filled";
  EXPECT_EQ(Outer(host), "0+ ");
  (void)filler;

  KyrSubdArrayDisco3DSkinP lonely;
  lonely.Add(S(0));
  EXPECT_THROW(treatment_.MergeAcrossDissolvedSkins(&list_, &lonely, &discard), KyrSubdInternalError);
  lonely[0] = nullptr;
  EXPECT_THROW(treatment_.MergeAcrossDissolvedSkins(&list_, &lonely, &discard), KyrSubdInternalError);
}

// Two outer lists sharing the dissolved skin: the earlier composition absorbs the later one
// across the skin, through the connector where the skins meet.
TEST_F(KyrDisco3DSharedFacesTest, NeighboursMergeAcrossTheSkin) {
  KyrDisco3DConnector connector(KyrDisco3DConnector::kRegular);
  for (int i : {0, 1, 2}) {
    connector.AddSkin(S(i), 1);
    S(i)->AddConnector(&connector);
  }
  KyrDisco3DCellCompo* first = Compo({{2, 1}, {0, 1}});
  Compo({{0, -1}, {1, -1}});
  KyrSubdArrayDisco3DSkinP dissolve;
  dissolve.Add(S(0));
  KyrListPtrDisco3DCellCompo discard;
  treatment_.MergeAcrossDissolvedSkins(&list_, &dissolve, &discard);
  ASSERT_EQ(list_.Size(), 1);
  EXPECT_EQ(list_[1], first);
  EXPECT_EQ(Outer(first), "1- 2+ ");
  EXPECT_EQ(discard.Size(), 0);
}

// The skins of a common composition judged by their shared-face side values: the composition
// with skins of operand 1 only (one component shell, or two with the override) raises no flag
// and is dropped; two component shells without values raise facing-one (dropped too); values
// facing 0 or -1 keep it and dissolve the candidates (operand-2 skins of one shell).
TEST_F(KyrDisco3DSharedFacesTest, JudgeSharedDifference_Table) {
  struct Case {
    const char* name;
    int shells;      // component shells of the operand-1 skin's intersection skin
    int values[2];   // side values, {9, 9} for none
    int orientation; // of the reference on the operand-1 skin
    bool dropped, dissolvedCandidates;
  } cases[] = {
      {"one shell, no values", 1, {9, 9}, 1, true, false},
      {"two shells, no values", 2, {9, 9}, 1, true, false},
      {"facing 0", 1, {0, 1}, 1, false, true},
      {"facing -1 seen from the reversed side", 1, {1, -1}, -1, false, true},
      {"facing 1, opposite -1", 1, {1, -1}, 1, false, false},
      {"facing 1, opposite 1", 1, {1, 1}, 1, true, false},
  };
  std::vector<std::unique_ptr<KyrSubdComponentShell>> components;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    is_.push_back(std::make_unique<KyrSubdIntersectionSkin>());
    skins_.push_back(std::make_unique<KyrDisco3DSkin>(is_.back().get(), 1));
    KyrDisco3DSkin* own = skins_.back().get();
    for (int k = 0; k < c.shells; ++k) {
      components.push_back(std::make_unique<KyrSubdComponentShell>());
      own->_IS->AddComponentShell(components.back().get());
    }
    if (c.values[0] != 9)
      own->_IS->SetPositionPair(static_cast<KyrSubdPosition>(c.values[0]),
                                static_cast<KyrSubdPosition>(c.values[1]), nullptr, nullptr);
    is_.push_back(std::make_unique<KyrSubdIntersectionSkin>());
    skins_.push_back(std::make_unique<KyrDisco3DSkin>(is_.back().get(), 2));
    KyrDisco3DSkin* candidate = skins_.back().get();
    components.push_back(std::make_unique<KyrSubdComponentShell>());
    candidate->_IS->AddComponentShell(components.back().get());
    KyrDisco3DCellCompo compo;
    compo.AddSkin(0, own, c.orientation);
    compo.AddSkin(0, candidate, 1);
    KyrSubdArrayDisco3DSkinP dissolve;
    const std::pair<bool, bool> verdict = treatment_.JudgeSharedDifference(&compo, &dissolve);
    EXPECT_EQ(verdict.first, c.dropped);
    EXPECT_EQ(verdict.second, c.dissolvedCandidates);
    EXPECT_EQ(dissolve.Find(candidate) >= 0, c.dissolvedCandidates);
  }
  for (auto& is : is_) is->GetSharings().Reset();
}

// The union never drops: with every flag unset the facing-one reading dissolves the candidates
// of both operands; a facing 0 on operand 1 with a facing 0 on operand 2 is a contradiction.
TEST_F(KyrDisco3DSharedFacesTest, CollectSharedUnionSkins_UnsetFlagsDissolveBothSides) {
  std::vector<std::unique_ptr<KyrSubdComponentShell>> components;
  auto shell = [&](KyrDisco3DSkin* skin) {
    components.push_back(std::make_unique<KyrSubdComponentShell>());
    skin->_IS->AddComponentShell(components.back().get());
  };
  skins_[1]->_Operand = 2;
  skins_[3]->_Operand = 2;
  for (int i = 0; i < 4; ++i) shell(S(i));
  KyrDisco3DCellCompo compo;
  compo.AddSkin(0, S(0), 1);
  compo.AddSkin(0, S(1), 1);
  KyrSubdArrayDisco3DSkinP dissolve;
  treatment_.CollectSharedUnionSkins(&compo, &dissolve);
  EXPECT_GE(dissolve.Find(S(0)), 0);
  EXPECT_GE(dissolve.Find(S(1)), 0);

  is_[2]->SetPositionPair(KyrSubdPositionOut, KyrSubdPositionIn, nullptr, nullptr);  // -1 facing
  is_[3]->SetPositionPair(KyrSubdPositionOut, KyrSubdPositionIn, nullptr, nullptr);  // -1 facing
  KyrDisco3DCellCompo contradiction;
  contradiction.AddSkin(0, S(2), 1);
  contradiction.AddSkin(0, S(3), 1);
  KyrSubdArrayDisco3DSkinP none;
  EXPECT_THROW(treatment_.CollectSharedUnionSkins(&contradiction, &none), KyrSubdInternalError)
      << "facing -1 on both operands reads as y and z";
  for (auto& is : is_) is->GetSharings().Reset();
}

// The whole treatment on the engine's cells: the composition of the exterior cell goes unjudged;
// a cell of operand 1 stays; one of operand 2 only is dropped by the difference and kept by the
// union; a common cell whose operand-1 skin has two component shells and no side values reads
// facing-one: dropped by the difference, kept by the union. The skins of the survivors are
// kept (8), the others and every boundary twin removed (9); the exterior one's are untouched.
TEST_F(KyrDisco3DSharedFacesTest, ApplyShared_DropsByMembershipAndJudgmentAndMarksTheSkins) {
  struct Case {
    const char* name;
    bool difference;
    std::vector<int> survivors;  // of the compositions 1, 2, 3 (0 is the exterior one)
    int actions[5];              // of skins 0..3 and of the twin of skin 2; 4 untouched
  } cases[] = {
      {"difference", true, {1}, {4, 8, 9, 9, 9}},
      {"union", false, {1, 2, 3}, {4, 8, 8, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<KyrSubdComponentShell>> components;
    std::vector<std::unique_ptr<KyrSubdIntersectionSkin>> is;
    std::vector<std::unique_ptr<KyrDisco3DSkin>> skins;
    auto skin = [&](int operand, int shells) {
      is.push_back(std::make_unique<KyrSubdIntersectionSkin>());
      skins.push_back(std::make_unique<KyrDisco3DSkin>(is.back().get(), operand));
      for (int k = 0; k < shells; ++k) {
        components.push_back(std::make_unique<KyrSubdComponentShell>());
        is.back()->AddComponentShell(components.back().get());
      }
      is.back()->SetAction(KyrSubdPositionUnset);
      return skins.back().get();
    };
    KyrDisco3DSkin* s0 = skin(1, 1);
    KyrDisco3DSkin* s1 = skin(1, 1);
    KyrDisco3DSkin* s2 = skin(2, 1);
    KyrDisco3DSkin* s3 = skin(1, 2);
    KyrDisco3DSkin* twin = skin(1, 1);
    s2->_BdrySkin = twin;
    twin->_BdrySkin = s2;

    KyrDisco3DOperatorEngine engine(nullptr, nullptr);
    KyrSubdVolume v1, v2;
    KyrDisco3DVol record1(&v1, 1), record2(&v2, 2);
    int cellKeys[3];
    KyrDisconnectCell* cells[4] = {engine._ExteriorCell};
    KyrListPtrDisco3DCellCompo list;
    KyrDisco3DSkin* own[4] = {s0, s1, s2, s3};
    for (int i = 0; i < 4; ++i) {
      if (i > 0) cells[i] = reinterpret_cast<KyrDisconnectCell*>(&cellKeys[i - 1]);
      auto* compo = new KyrDisco3DCellCompo();
      compo->AddSkin(0, own[i], 1);
      compo->_DisconnectCell = cells[i];
      list.Append(compo);
    }
    KyrDisco3DCellCompo* compos[4] = {list[1], list[2], list[3], list[4]};
    engine._CellVols->AddAssoc(cells[1], &record1);
    engine._CellVols->AddAssoc(cells[2], &record2);
    engine._CellVols->AddAssoc(cells[3], &record1);
    engine._CellVols->AddAssoc(cells[3], &record2);

    KyrDisco3DSharedFaces treatment(&engine);
    if (c.difference)
      treatment.ApplySharedDifference(&list);
    else
      treatment.ApplySharedUnion(&list);
    std::vector<int> survivors;
    for (int i = 1; i <= list.Size(); ++i)
      for (int k = 0; k < 4; ++k)
        if (list[i] == compos[k]) survivors.push_back(k);
    std::sort(survivors.begin(), survivors.end());
    EXPECT_EQ(survivors, c.survivors);
    const KyrDisco3DSkin* all[5] = {s0, s1, s2, s3, twin};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(all[k]->_IS->GetAction(), c.actions[k]) << "skin " << k;
    for (int i = 1; i <= list.Size(); ++i) delete list[i];
    engine._CellVols->RemoveAll();
    for (auto& i : is) i->GetSharings().Reset();
  }

  // A record without volume, or a cell of no operand that is not exterior, is refused.
  KyrDisco3DOperatorEngine engine(nullptr, nullptr);
  KyrDisco3DSharedFaces treatment(&engine);
  int key = 0;
  KyrListPtrDisco3DCellCompo list;
  KyrDisco3DCellCompo compo;
  compo.AddSkin(0, S(0), 1);
  compo._DisconnectCell = reinterpret_cast<KyrDisconnectCell*>(&key);
  list.Append(&compo);
  EXPECT_THROW(treatment.ApplySharedUnion(&list), KyrSubdInternalError);
  KyrDisco3DVol empty(nullptr, 1);
  engine._CellVols->AddAssoc(&key, &empty);
  EXPECT_THROW(treatment.ApplySharedDifference(&list), KyrSubdInternalError);
  engine._CellVols->RemoveAll();
  list.RemoveAll();
}

}  // namespace
