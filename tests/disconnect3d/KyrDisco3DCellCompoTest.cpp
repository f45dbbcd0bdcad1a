// Cell compositions of the three-dimensional disconnection: filling, the order of skins and of
// compositions, merging across shared skins, the split into cavities, and the oriented skin
// references they are made of.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DConnector.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrTestOwedMembers.h"

namespace {

// Six skins whose intersection skins are numbered in creation order.
class KyrDisco3DCellCompoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    for (int i = 0; i < 6; ++i) {
      is_.push_back(std::make_unique<KyrSubdIntersectionSkin>());
      skins_.push_back(std::make_unique<KyrDisco3DSkin>(is_.back().get(), i % 2 + 1));
    }
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrDisco3DSkin* S(int i) { return skins_[i].get(); }
  // The skins of a list as "i+" / "i-" by fixture index, for readable expectations.
  std::string Names(KyrListPtrDisco3DAssocSkinBoolori* list) {
    std::string text;
    if (!list) return "null";
    for (int i = 1; i <= list->Size(); ++i)
      for (int k = 0; k < 6; ++k)
        if ((*list)[i]->_Skin == S(k))
          text += std::to_string(k) + ((*list)[i]->_Orientation == 1    ? "+"
                                       : (*list)[i]->_Orientation == -1 ? "-"
                                                                        : "?") + " ";
    return text;
  }
  std::string Inside(const KyrDisco3DCellCompo& compo) {
    std::string text;
    if (!compo._InsideSkins) return "null";
    for (int i = 0; i < compo._InsideSkins->GetCount(); ++i)
      for (int k = 0; k < 6; ++k)
        if ((*compo._InsideSkins)[i] == S(k)) text += std::to_string(k) + " ";
    return text;
  }

  std::vector<std::unique_ptr<KyrSubdIntersectionSkin>> is_;
  std::vector<std::unique_ptr<KyrDisco3DSkin>> skins_;
};

TEST_F(KyrDisco3DCellCompoTest, AddSkin_PadsCavitiesAndClearsSortedFlags) {
  KyrDisco3DCellCompo compo;
  compo.AddSkin(3, S(0), 1);
  EXPECT_EQ(compo.GetNbInnerLists(), 3);
  EXPECT_EQ(compo.GetInnerList(1), nullptr);
  EXPECT_EQ(compo.GetInnerList(2), nullptr);
  EXPECT_EQ(Names(compo.GetInnerList(3)), "0+ ");
  EXPECT_THROW(compo.GetInnerList(4), KyrSubdInternalError);
  compo.AddSkin(0, S(1), -1);
  compo.AddSkin(-1, S(2), 0);
  // Cavity lists are compared when sorted: an empty slot cannot be.
  EXPECT_THROW(compo.SortAll(), KyrSubdInternalError);
  compo.AddSkin(1, S(5), 1);
  compo.AddSkin(2, S(4), 1);
  compo.SortAll();
  EXPECT_EQ(Names(compo.GetInnerList(1)), "0+ ");  // the cavities sorted by their skins
  EXPECT_EQ(Names(compo.GetInnerList(3)), "5+ ");
  EXPECT_TRUE(compo._SkinsSorted && compo._InnerListsSorted);
  compo.AddSkin(0, S(3), 1);
  EXPECT_FALSE(compo._SkinsSorted || compo._InnerListsSorted);
  EXPECT_THROW(compo.AddSkin(-2, S(3), 1), KyrSubdInternalError);
  EXPECT_THROW(compo.SetAppartenance(4), KyrSubdInternalError);
  compo.SetAppartenance(3);
  EXPECT_EQ(compo._Appartenance, 3);

  EXPECT_TRUE(compo.ContainsSkin(S(0)));
  EXPECT_TRUE(compo.ContainsSkin(S(1)));
  EXPECT_FALSE(compo.ContainsSkin(S(2)));  // an inside skin is no boundary of the cell
  EXPECT_TRUE(compo.ContainsSkin(S(4)));
}

TEST_F(KyrDisco3DCellCompoTest, ContainsSkin_ThroughALinkToTheDescribedCell) {
  KyrSubdVolume volume;
  KyrDisco3DVol vol(&volume, 1);
  KyrDisco3DCellCompo compo;
  auto* cell = reinterpret_cast<KyrDisconnectCell*>(&compo);
  KyrDisco3DLinkVolSkin* link =
      KyrDisco3DLinkVolSkin::LinkSkinToVol(S(4), &vol, 1, KyrDisco3DLinkVolSkin::kOuter, 0);
  EXPECT_FALSE(compo.ContainsSkin(S(4)));  // no cell described, no cell assigned
  link->_DisconnectCell = cell;
  EXPECT_FALSE(compo.ContainsSkin(S(4)));
  compo._DisconnectCell = cell;
  EXPECT_TRUE(compo.ContainsSkin(S(4)));
  S(4)->DeleteAllLinks();
}

TEST_F(KyrDisco3DCellCompoTest, CompareSkinLists_ShorterFirstThenByNumberAndOrientation) {
  auto make = [&](std::vector<std::pair<int, int>> refs) {
    auto* list = new KyrListPtrDisco3DAssocSkinBoolori();
    for (auto [k, o] : refs) list->Append(new KyrDisco3DAssocSkinBoolori(S(k), o));
    return list;
  };
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> a, b;
    int expected;
  } cases[] = {
      {"prefix sorts first", {{0, 1}}, {{0, 1}, {1, 1}}, -1},
      {"longer sorts after", {{0, 1}, {1, 1}}, {{0, 1}}, 1},
      {"same skins and orientations", {{0, 1}, {2, -1}}, {{0, 1}, {2, -1}}, 0},
      {"lower number first", {{0, 1}, {1, 1}}, {{0, 1}, {2, 1}}, -1},
      {"plus before minus", {{3, 1}}, {{3, -1}}, -1},
      {"minus after plus", {{3, -1}}, {{3, 1}}, 1},
      {"2 and 0 are equal", {{3, 2}}, {{3, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrListPtrDisco3DAssocSkinBoolori* a = make(c.a);
    KyrListPtrDisco3DAssocSkinBoolori* b = make(c.b);
    EXPECT_EQ(KyrDisco3DCellCompo::CompareSkinLists(a, b), c.expected);
    KyrDisco3DDeleteAssocList(a);
    KyrDisco3DDeleteAssocList(b);
  }
  KyrListPtrDisco3DAssocSkinBoolori empty;
  KyrListPtrDisco3DAssocSkinBoolori* one = make({{0, 1}});
  EXPECT_THROW(KyrDisco3DCellCompo::CompareSkinLists(&empty, one), KyrSubdInternalError);
  KyrDisco3DDeleteAssocList(one);
}

TEST_F(KyrDisco3DCellCompoTest, Compare_SortsThenOrdersByOuterCavitiesAndLists) {
  KyrDisco3DCellCompo a, b, c, d;
  // a and b: the same outer skins given in another order; equal after sorting.
  a.AddSkin(0, S(2), 1);
  a.AddSkin(0, S(0), -1);
  b.AddSkin(0, S(0), -1);
  b.AddSkin(0, S(2), 1);
  EXPECT_EQ(KyrDisco3DCellCompo::Compare(&a, &b), 0);
  EXPECT_EQ(Names(a._OuterSkins), "0- 2+ ");
  // c has a cavity: it sorts after a.
  c.AddSkin(0, S(0), -1);
  c.AddSkin(0, S(2), 1);
  c.AddSkin(1, S(4), 1);
  EXPECT_EQ(KyrDisco3DCellCompo::Compare(&a, &c), -1);
  EXPECT_EQ(KyrDisco3DCellCompo::Compare(&c, &a), 1);
  // d has fewer outer skins: first.
  d.AddSkin(0, S(5), 1);
  EXPECT_EQ(KyrDisco3DCellCompo::Compare(&d, &a), -1);
  // Cavities are sorted among themselves before the pairwise comparison.
  KyrDisco3DCellCompo e, f;
  for (KyrDisco3DCellCompo* x : {&e, &f}) {
    x->AddSkin(0, S(0), 1);
  }
  e.AddSkin(1, S(3), 1);
  e.AddSkin(2, S(1), 1);
  f.AddSkin(1, S(1), 1);
  f.AddSkin(2, S(3), 1);
  EXPECT_EQ(KyrDisco3DCellCompo::Compare(&e, &f), 0);
  EXPECT_EQ(Names(e.GetInnerList(1)), "1+ ");

  KyrDisco3DCellCompo noOuter;
  noOuter.AddSkin(1, S(0), 1);
  EXPECT_THROW(KyrDisco3DCellCompo::Compare(&noOuter, &a), KyrSubdInternalError);
}

TEST_F(KyrDisco3DCellCompoTest, Merge_AnOuterListFillingACavityRemovesTheCavity) {
  KyrDisco3DCellCompo host, filler;
  host.AddSkin(0, S(0), 1);
  host.AddSkin(1, S(1), -1);
  host.AddSkin(1, S(2), -1);
  host.AddSkin(-1, S(5), 0);
  filler.AddSkin(0, S(1), 1);
  filler.AddSkin(0, S(2), 1);
  filler.AddSkin(1, S(3), -1);
  filler.AddSkin(-1, S(4), 0);
  ASSERT_TRUE(KyrDisco3DCellCompo::IsOuterEqualToInnerList(&filler, &host, 1));
  host._DisconnectCell = reinterpret_cast<KyrDisconnectCell*>(&filler);
  KyrSubdArrayDisco3DSkinP shared;
  shared.Add(S(1));
  shared.Add(S(2));
  host.Merge(&filler, shared, nullptr);
  EXPECT_EQ(Names(host._OuterSkins), "0+ ");
  EXPECT_EQ(host.GetNbInnerLists(), 1);  // the filled cavity went, filler's own came
  EXPECT_EQ(Names(host.GetInnerList(1)), "3- ");
  EXPECT_EQ(Inside(host), "5 4 ");
  EXPECT_EQ(host._DisconnectCell, nullptr);
  EXPECT_EQ(filler._OuterSkins, nullptr);
  EXPECT_EQ(filler._InnerSkins, nullptr);
}

TEST_F(KyrDisco3DCellCompoTest, Merge_SkinsOnBothSidesBecomeInsideSkins) {
  // This composition lies in a cavity of other; the cavity shares skins 1 and 2 with it, skin 3
  // is met from both sides (a wall between them) and becomes an inside skin.
  KyrDisco3DCellCompo small, big;
  small.AddSkin(0, S(1), 1);
  small.AddSkin(0, S(2), 1);
  small.AddSkin(0, S(3), 1);
  big.AddSkin(0, S(0), 1);
  big.AddSkin(1, S(1), -1);
  big.AddSkin(1, S(3), -1);
  big.AddSkin(1, S(4), -1);
  big.AddSkin(1, S(2), -1);
  KyrSubdArrayDisco3DSkinP shared;
  shared.Add(S(1));
  small.Merge(&big, shared, nullptr);
  EXPECT_EQ(Names(small._OuterSkins), "0+ ");
  ASSERT_EQ(small.GetNbInnerLists(), 1);
  EXPECT_EQ(Names(small.GetInnerList(1)), "4- ");
  EXPECT_EQ(Inside(small), "3 2 ");
  EXPECT_EQ(big._OuterSkins, nullptr);
  EXPECT_EQ(big._InnerSkins, nullptr);
}

TEST_F(KyrDisco3DCellCompoTest, Merge_RefusesWhatDoesNotMatch) {
  KyrDisco3DCellCompo a, b;
  a.AddSkin(0, S(0), 1);
  a.AddSkin(1, S(1), 1);
  b.AddSkin(0, S(1), 1);  // the same orientation on both sides
  b.AddSkin(1, S(2), 1);
  KyrSubdArrayDisco3DSkinP shared;
  shared.Add(S(1));
  EXPECT_THROW(a.Merge(&b, shared, nullptr), KyrSubdInternalError);
  shared[0] = S(5);  // on neither side
  EXPECT_THROW(a.Merge(&b, shared, nullptr), KyrSubdInternalError);
  KyrSubdArrayDisco3DSkinP none;
  EXPECT_THROW(a.Merge(&b, none, nullptr), KyrSubdInternalError);
  // Both in cavities.
  KyrDisco3DCellCompo c;
  c.AddSkin(0, S(3), 1);
  c.AddSkin(1, S(1), -1);
  shared[0] = S(1);
  EXPECT_THROW(a.Merge(&c, shared, nullptr), KyrSubdInternalError);
  // Nothing changed.
  EXPECT_EQ(Names(a.GetInnerList(1)), "1+ ");
  EXPECT_EQ(Names(b._OuterSkins), "1+ ");

}

// Two outer lists go through the shell separation: the skins met at the connector around the
// dissolved skin join into the new outer list; the engine is required.
TEST_F(KyrDisco3DCellCompoTest, Merge_TwoOuterListsMakeOneOuterListThroughTheirConnector) {
  KyrDisco3DConnector connector(KyrDisco3DConnector::kRegular);
  for (int i : {0, 1, 2}) {
    connector.AddSkin(S(i), 1);
    S(i)->AddConnector(&connector);
  }
  KyrDisco3DCellCompo d, e;
  d.AddSkin(0, S(2), 1);
  d.AddSkin(0, S(0), 1);
  e.AddSkin(0, S(0), -1);
  e.AddSkin(0, S(1), -1);
  auto* engine = reinterpret_cast<KyrDisco3DEngine*>(this);  // not asked on this path
  EXPECT_THROW(d.MergeAcrossSkin(&e, S(0), nullptr), KyrSubdInternalError);
  d.MergeAcrossSkin(&e, S(0), engine);
  EXPECT_EQ(Names(d._OuterSkins), "1- 2+ ") << "sorted by skin number";
  EXPECT_EQ(e._OuterSkins, nullptr);
  EXPECT_EQ(d.GetNbInnerLists(), 0);
  EXPECT_EQ(d._InsideSkins, nullptr);
  for (int i : {0, 1, 2}) S(i)->_Connectors->Reset();
}

TEST_F(KyrDisco3DCellCompoTest, SplitInnerLists_OneCompositionPerCavityReversed) {
  KyrDisco3DCellCompo compo;
  compo.AddSkin(0, S(0), 1);
  EXPECT_EQ(compo.SplitInnerLists(nullptr, false), nullptr);
  compo.AddSkin(1, S(1), 1);
  compo.AddSkin(1, S(2), 2);
  compo.AddSkin(3, S(3), -1);
  compo.AddSkin(-1, S(4), 0);
  EXPECT_THROW(compo.SplitInnerLists(nullptr, true), KyrSubdInternalError);
  KyrSubdArrayDisco3DSkinP inside;
  EXPECT_THROW(compo.SplitInnerLists(&inside, false), KyrSubdInternalError);
  KyrListPtrDisco3DCellCompo* parts = compo.SplitInnerLists(&inside, true);
  ASSERT_NE(parts, nullptr);
  ASSERT_EQ(parts->Size(), 2);  // cavity 2 is an empty slot
  EXPECT_EQ(Names((*parts)[1]->_OuterSkins), "1- 2? ");
  EXPECT_EQ((*(*parts)[1]->_OuterSkins)[2]->_Orientation, 2);
  EXPECT_EQ(Names((*parts)[2]->_OuterSkins), "3+ ");
  ASSERT_EQ(inside.GetCount(), 1);
  EXPECT_EQ(inside[0], S(4));
  for (int i = 1; i <= parts->Size(); ++i) delete (*parts)[i];
  delete parts;
}

TEST_F(KyrDisco3DCellCompoTest, AssocSkin_ReverseTwinCloneAndDump) {
  const int reversed[][2] = {{1, -1}, {-1, 1}, {2, 2}, {0, 0}, {5, 0}};
  for (const auto& r : reversed) EXPECT_EQ(KyrDisco3DAssocSkinBoolori::Reverse(r[0]), r[1]);

  KyrDisco3DAssocSkinBoolori plus(S(0), 1), unknown(S(0), 2), empty(nullptr, -1);
  EXPECT_EQ(plus.TwinAssoc(), nullptr);  // no twin
  auto* edge = reinterpret_cast<KyrVqEdge*>(&plus);
  S(0)->_BdrySkin = S(1);
  S(0)->_ScarEdge = S(1)->_ScarEdge = edge;
  S(0)->_ScarOrientation = 1;
  S(1)->_ScarOrientation = -1;
  std::unique_ptr<KyrDisco3DAssocSkinBoolori> twin(plus.TwinAssoc());
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->_Skin, S(1));
  EXPECT_EQ(twin->_Orientation, -1);
  std::unique_ptr<KyrDisco3DAssocSkinBoolori> twin2(unknown.TwinAssoc());
  EXPECT_EQ(twin2->_Orientation, 2);
  std::unique_ptr<KyrDisco3DAssocSkinBoolori> copy(plus.Clone());
  EXPECT_EQ(copy->_Skin, S(0));
  EXPECT_EQ(copy->_Orientation, 1);

  KyrOrxOutput out;
  plus.Dump(out);
  unknown.Dump(out);
  empty.Dump(out);
  const std::string n = std::to_string(is_[0]->GetNumber());
  EXPECT_EQ(out.GetText(), "(+) IS_" + n + "(?) IS_" + n + "(-) IS_NULL");
}

// ---- Result volumes ------------------------------------------------------------------------

// The result volumes are made in a body; their shells take the compositions' skins as the
// components of their composite shells.
class KyrDisco3DCellCompoVolumeTest : public KyrDisco3DCellCompoTest {
 protected:
  void SetUp() override {
    KyrDisco3DCellCompoTest::SetUp();
    SetFactory(&factory_);
  }
  void TearDown() override {
    for (KyrSubdCompositeShell* composite : Composites()) {
      composite->Isolate();
      delete composite;
    }
    KyrDisco3DCellCompoTest::TearDown();
  }
  // Every composite shell of the body's shells.
  std::vector<KyrSubdCompositeShell*> Composites() {
    std::vector<KyrSubdCompositeShell*> found;
    for (KyrSubdVolume* volume : made_) {
      KyrVqLocatedDomains* domains = volume->GetDomains();
      for (int d = 0; domains && d < domains->Size(); ++d)
        if (KyrVqShell* shell = (*domains)[d]->CastToShell())
          if (shell->GetComposite()) found.push_back(shell->GetComposite());
    }
    return found;
  }
  // The shells of `volume` as "location:skins" with the skins as "i+" / "i-" / "i?" by
  // fixture index ("T" for the twins' intersection skins made by MakeTwins).
  std::string Shells(KyrSubdVolume* volume) {
    made_.push_back(volume);
    std::string text;
    KyrVqLocatedDomains* domains = volume->GetDomains();
    for (int d = 0; d < domains->Size(); ++d) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains->Access(d, domain, location);
      text += std::to_string(location) + ":";
      KyrSubdCompositeShell* composite = domain->CastToShell()->GetComposite();
      for (int c = 0; composite && c < composite->GetNbComponentShells(); ++c) {
        KyrSubdComponentShell* component = composite->GetComponents()[c];
        for (int k = 0; k < 6; ++k)
          if (component->GetSkin() == is_[k].get()) text += std::to_string(k);
        const int o = component->GetOrientation();
        text += o == 1 ? "+" : o == -1 ? "-" : "?";
      }
      text += " ";
    }
    return text;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdVolume*> made_;
};

// One volume: its outer shell from the outer list, one inner shell per cavity, and the inside
// skins as shells lying inside only when full shells are asked for (one per skin below the
// level of full shells of several faces); the lump on request.
TEST_F(KyrDisco3DCellCompoVolumeTest, CreateVolume_ShellsFromTheListsAndFullShellsOnRequest) {
  KyrDisco3DCellCompo compo;
  compo.AddSkin(0, S(0), 1);
  compo.AddSkin(0, S(1), -1);
  compo.AddSkin(2, S(2), 1);  // cavity 1 is an empty slot
  compo.AddSkin(-1, S(3), 1);
  compo.AddSkin(-1, S(4), 1);
  KyrSoftwareConfiguration low(KyrOrxVersionLevel_FullShells_Support_MultipleFaces - 1);
  const int lumpsBefore = brep_.Body()->GetNbLumps();
  KyrSubdVolume* plain = compo.CreateVolume(&low, brep_.Body(), false, false);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(Shells(plain), "1:0+1- -1:2+ ");
  EXPECT_EQ(brep_.Body()->GetNbLumps(), lumpsBefore);
  KyrSubdVolume* full = compo.CreateVolume(&low, brep_.Body(), true, true);
  EXPECT_EQ(Shells(full), "1:0+1- -1:2+ 2:3+ 2:4+ ");
  EXPECT_EQ(brep_.Body()->GetNbLumps(), lumpsBefore + 1) << "the lump";
  ASSERT_NE(full->GetVqVolume(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_THROW(compo.CreateVolume(&low, nullptr, false, false), KyrSubdInternalError);
}

// Twin volumes: one per side containing the cell, linked as twins for a common cell; a skin
// with a twin gives its own intersection skin to its side and its twin's to the other side.
TEST_F(KyrDisco3DCellCompoVolumeTest, CreateTwinVolumes_OneVolumePerSideAndTwinSkinsAcross) {
  // S(0) (operand 1) and S(1) (operand 2) are twins with opposite scar orientations.
  auto* edge = reinterpret_cast<KyrVqEdge*>(this);
  S(0)->_BdrySkin = S(1);
  S(1)->_BdrySkin = S(0);
  S(0)->_ScarEdge = S(1)->_ScarEdge = edge;
  S(0)->_ScarOrientation = 1;
  S(1)->_ScarOrientation = -1;
  KyrDisco3DCellCompo compo;
  compo.AddSkin(0, S(0), 1);
  compo.AddSkin(0, S(2), -1);  // operand 1, no twin
  compo.AddSkin(1, S(3), 1);   // operand 2, no twin
  KyrSubdVolume *first = nullptr, *second = nullptr;
  struct Case {
    int appartenance;
    bool first, second;
  } cases[] = {{1, true, false}, {2, false, true}, {3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appartenance);
    compo.SetAppartenance(c.appartenance);
    compo.CreateTwinVolumes(nullptr, brep_.Body(), first, second, false);
    EXPECT_EQ(first != nullptr, c.first);
    EXPECT_EQ(second != nullptr, c.second);
    if (first) {
      EXPECT_EQ(Shells(first), "1:0+2- -1:3+ ");
    }
    if (second) {
      EXPECT_EQ(Shells(second), "1:1-2- -1:3+ ");
    }
    if (first && second) {
      EXPECT_EQ(first->GetConfusedVolume(), second);
      EXPECT_EQ(second->GetConfusedVolume(), first);
    }
  }
  compo.SetAppartenance(0);
  EXPECT_THROW(compo.CreateTwinVolumes(nullptr, brep_.Body(), first, second, false),
               KyrSubdInternalError);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
}

// Inside skins of twin volumes: without full shells they only leave the volume that held them;
// with full shells each becomes a shell lying inside each volume.
TEST_F(KyrDisco3DCellCompoVolumeTest, CreateTwinVolumes_InsideSkins) {
  KyrDisco3DCellCompo compo;
  compo.AddSkin(0, S(0), 1);
  compo.AddSkin(-1, S(2), 1);
  compo.SetAppartenance(3);
  KyrSubdVolume holder;
  is_[2]->SetContainer(&holder);
  holder.LinkLowerDimContent(is_[2].get(), 0);
  KyrSubdVolume *first = nullptr, *second = nullptr;
  compo.CreateTwinVolumes(nullptr, brep_.Body(), first, second, false);
  EXPECT_EQ(Shells(first), "1:0+ ");
  EXPECT_EQ(Shells(second), "1:0+ ");
  EXPECT_EQ(is_[2]->GetContainer(), nullptr) << "unlinked from the volume that held it";
  KyrSoftwareConfiguration low(KyrOrxVersionLevel_FullShells_Support_MultipleFaces - 1);
  compo.CreateTwinVolumes(&low, brep_.Body(), first, second, true);
  EXPECT_EQ(Shells(first), "1:0+ 2:2+ ");
  EXPECT_EQ(Shells(second), "1:0+ 2:2+ ");
}

// The expansion volume: a lump and a volume; each skin's intersection skin is marked used, the
// skins of operand 1 leave their pending array, those of operand 2 pending move to the moved
// array. A composition with inside skins is refused.
TEST_F(KyrDisco3DCellCompoVolumeTest, CreateExpandVolume_MovesThePendingSkins) {
  KyrDisco3DCellCompo compo;
  compo.AddSkin(0, S(0), 1);  // operand 1
  compo.AddSkin(0, S(1), -1);  // operand 2, pending
  compo.AddSkin(1, S(3), 1);  // operand 2, not pending
  KyrSubdArrayVolumeP volumes;
  KyrSubdArrayDisco3DSkinP pending1, moved, pending2;
  pending1.Add(S(0));
  pending1.Add(S(2));
  pending2.Add(S(1));
  is_[0]->SetToggleValue(KyrSubdBooleanFalse);
  compo.CreateExpandVolume(brep_.Body(), volumes, pending1, moved, pending2);
  ASSERT_EQ(volumes.GetCount(), 1);
  EXPECT_EQ(Shells(volumes[0]), "1:0+1- -1:3+ ");
  ASSERT_EQ(pending1.GetCount(), 1);
  EXPECT_EQ(pending1[0], S(2));
  EXPECT_EQ(pending2.GetCount(), 0);
  ASSERT_EQ(moved.GetCount(), 1);
  EXPECT_EQ(moved[0], S(1));
  EXPECT_EQ(is_[0]->GetToggleValue(), KyrSubdBooleanTrue);
  compo.AddSkin(-1, S(4), 1);
  EXPECT_THROW(compo.CreateExpandVolume(brep_.Body(), volumes, pending1, moved, pending2),
               KyrSubdInternalError);
}

}  // namespace
