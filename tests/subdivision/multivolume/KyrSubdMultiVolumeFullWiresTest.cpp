// The full wires of the compatible operation on two multi-volumes: inside wires handed to the
// twin volumes and to the volumes that replace a split one, free wires made full in the other
// operand's volumes.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "HashTableAssocList.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrOrxObject.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

using KyrSubdTest::CodeOf;

// The volume of an operand (a box from 0 to 4), its twin (the same box in another body), and
// two halves that could replace it, x below 2 and above.
class KyrSubdMultiVolumeFullWiresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    old_ = oldBrep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    twin_ = twinBrep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    left_ = leftBrep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 4, 4));
    right_ = rightBrep_.MakeClosedBox(KyrMathPoint(2, 0, 0), KyrMathPoint(4, 4, 4));
  }
  void TearDown() override {
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static KyrSubdVolume* Engine(KyrTestBrep::Solid& solid) {
    return solid.volumes[0]->GetSubdVolume();
  }
  // A completed wire of the old body through `points`.
  KyrVqWire* Wire(const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = oldBrep_.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(oldBrep_.Edge(points[i], points[i + 1]), 1);
    wire->VqDone();
    return wire;
  }
  // A third edge end at `at`: the wires through it are cut there.
  void Cut(const KyrMathPoint& at) {
    KyrVqWire* spur = Wire({at, KyrMathPoint(at.GetX(), at.GetY(), at.GetZ() + 0.5)});
    ASSERT_NE(spur->GetFirstEdge(), nullptr);
  }
  static std::vector<KyrVqWire*> WiresIn(KyrSubdVolume* volume) {
    std::vector<KyrVqWire*> wires;
    KyrVqLocatedDomains* domains = volume->GetDomains();
    for (int i = 0; domains && i < domains->Size(); ++i)
      if (KyrVqWire* wire = (*domains)[i] ? (*domains)[i]->CastToWire() : nullptr)
        wires.push_back(wire);
    return wires;
  }
  void InSession(const std::function<void()>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) { work(); });
  }

  KyrGeoFactory factory_;
  KyrTestBrep oldBrep_{factory_}, twinBrep_{factory_}, leftBrep_{factory_}, rightBrep_{factory_};
  KyrTestBrep::Solid old_, twin_, left_, right_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

// A volume with a twin hands its untouched wire to the twin as it is and its touched wire as
// one new wire per piece; its count closes, the twin's counts one run. A split volume's wires go
// to the volumes that replace it.
TEST_F(KyrSubdMultiVolumeFullWiresTest, MoveFullWires_ToTheTwinAndToTheReplacingVolumes) {
  KyrSubdVolume* old = Engine(old_);
  KyrSubdVolume* twin = Engine(twin_);
  old->LinkTwinVolume(twin);
  KyrVqWire* untouched = Wire({KyrMathPoint(0.5, 1, 1), KyrMathPoint(1.5, 1, 1)});
  const KyrMathPoint m(2, 3, 1);
  KyrVqWire* touched = Wire({KyrMathPoint(1, 3, 1), m, KyrMathPoint(3, 3, 1)});
  ASSERT_NE(touched->GetFirstEdge(), nullptr);
  Cut(m);
  touched->SetTouched(true);
  old->AddInsideWire(untouched);
  old->AddInsideWire(touched);
  // The second operand's volume was split into the two halves.
  KyrTestBrep splitBrep(factory_);
  KyrTestBrep::Solid split = splitBrep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
  KyrSubdVolume* key = Engine(split);
  KyrVqWire* inSplit = Wire({KyrMathPoint(2.5, 1, 2), KyrMathPoint(3.5, 1, 2)});
  key->AddInsideWire(inSplit);
  HashTableAssocList association(4);
  association.AddAssoc(key, Engine(left_));
  association.AddAssoc(key, Engine(right_));
  KyrSubdMultiVolume first, second;
  first.AddVolume(old);
  second.AddVolume(key);

  InSession([&] {
    KyrSubdMultiVolume::MoveFullWiresToResultVols(&first, &second, &association,
                                                  oldBrep_.Body(), configuration_);
  });
  const std::vector<KyrVqWire*> handed = WiresIn(twin);
  ASSERT_EQ(handed.size(), 3u);
  EXPECT_EQ(handed[0], untouched);
  EXPECT_EQ(handed[1]->GetNbCells(), 1);
  EXPECT_EQ(handed[2]->GetNbCells(), 1);
  EXPECT_EQ(old->GetFullWireCount(), -1);
  EXPECT_EQ(twin->GetFullWireCount(), 1);
  EXPECT_TRUE(WiresIn(Engine(left_)).empty());
  ASSERT_EQ(WiresIn(Engine(right_)).size(), 1u);
  EXPECT_EQ(Engine(right_)->GetFullWireCount(), 1);
  EXPECT_TRUE(WiresIn(key).empty());
  first.GetVolumes().RemoveAllFrom(0);
  second.GetVolumes().RemoveAllFrom(0);
}

TEST_F(KyrSubdMultiVolumeFullWiresTest, MoveFullWires_Refusals) {
  KyrSubdMultiVolume first, second;
  HashTableAssocList association(4);
  auto move = [&](HashTableAssocList* given, KyrVqBody* body) {
    InSession([&] {
      KyrSubdMultiVolume::MoveFullWiresToResultVols(&first, &second, given, body, configuration_);
    });
  };
  EXPECT_EQ(CodeOf([&] { move(nullptr, oldBrep_.Body()); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { move(&association, nullptr); }), 0x2000du);
  // A twinned volume whose count already shows two runs cannot be closed.
  KyrSubdVolume* old = Engine(old_);
  old->LinkTwinVolume(Engine(twin_));
  old->RaiseFullWireCount();
  old->RaiseFullWireCount();
  first.AddVolume(old);
  EXPECT_EQ(CodeOf([&] { move(&association, oldBrep_.Body()); }), 0x2000du);
  first.GetVolumes().RemoveAllFrom(0);
}

// The member hands the inside wires of each volume that may still change to the result volume
// holding each wire (the left or the right half); a frozen model volume keeps its wire; no body
// or a null volume is refused.
TEST_F(KyrSubdMultiVolumeFullWiresTest, MoveFullWires_OfEachModifiableVolumeToTheResultVolumes) {
  KyrSubdVolume* old = Engine(old_);
  KyrVqWire* leftWire = Wire({KyrMathPoint(0.5, 1, 1), KyrMathPoint(1.5, 1, 1)});
  KyrVqWire* rightWire = Wire({KyrMathPoint(2.5, 1, 1), KyrMathPoint(3.5, 1, 1)});
  old->AddInsideWire(leftWire);
  old->AddInsideWire(rightWire);
  KyrTestBrep frozenBrep(factory_);
  KyrTestBrep::Solid frozen = frozenBrep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
  KyrSubdVolume* kept = Engine(frozen);
  KyrVqWire* keptWire = Wire({KyrMathPoint(0.5, 3, 3), KyrMathPoint(1.5, 3, 3)});
  kept->AddInsideWire(keptWire);
  frozen.volumes[0]->SetStateBits(KyrOrxObject::kFrozen1);
  KyrSubdMultiVolume operand;
  operand.AddVolume(old);
  operand.AddVolume(kept);
  KyrSubdArrayVolumeP results(2);
  results.Add(Engine(left_));
  results.Add(Engine(right_));

  InSession([&] { operand.MoveFullWiresToResultVols(results, oldBrep_.Body(), configuration_); });
  ASSERT_EQ(WiresIn(Engine(left_)).size(), 1u);
  ASSERT_EQ(WiresIn(Engine(right_)).size(), 1u);
  EXPECT_EQ(WiresIn(Engine(left_))[0]->GetNbCells(), 1);
  EXPECT_EQ(Engine(left_)->GetFullWireCount(), 1);
  EXPECT_EQ(Engine(right_)->GetFullWireCount(), 1);
  EXPECT_TRUE(WiresIn(old).empty());
  const std::vector<KyrVqWire*> stays = WiresIn(kept);
  ASSERT_EQ(stays.size(), 1u);
  EXPECT_EQ(stays[0], keptWire);
  frozen.volumes[0]->ClearStateBits(KyrOrxObject::kFrozen1);

  EXPECT_EQ(CodeOf([&] {
              InSession([&] { operand.MoveFullWiresToResultVols(results, nullptr, configuration_); });
            }),
            0x2000du);
  KyrSubdMultiVolume withNull;
  withNull.AddVolume(nullptr);
  EXPECT_EQ(CodeOf([&] {
              InSession([&] {
                withNull.MoveFullWiresToResultVols(results, oldBrep_.Body(), configuration_);
              });
            }),
            0x2000du);
  withNull.GetVolumes().RemoveAllFrom(0);
  operand.GetVolumes().RemoveAllFrom(0);
}

// The free wires of the first operand become full wires of the second operand's volumes that
// hold them (a volume with a twin or one the disconnection split is no candidate); a piece in
// no candidate is dropped; the free wire stays free.
TEST_F(KyrSubdMultiVolumeFullWiresTest, MakeRelevantFreeWiresAsFull_InTheOtherOperandsVolumes) {
  struct Row {
    const char* what;
    bool twinned;  // the second operand's volume has a twin
    bool split;    // it is a key of the association
    bool addOwn;   // the first operand's new volumes are candidates too
    size_t received;
  };
  const Row rows[] = {
      {"a plain volume of the other operand", false, false, false, 1},
      {"a volume with a twin", true, false, false, 0},
      {"a split volume", false, true, false, 0},
      {"a new volume of its own operand, added", true, false, true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep freeBrep(factory), otherBrep(factory), twinBrep(factory);
    KyrTestBrep::Solid other = otherBrep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    KyrTestBrep::Solid mine = twinBrep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    KyrVqWire* wire = freeBrep.Body()->CreateWireInContainer();
    wire->AddCellImpl(freeBrep.Edge(KyrMathPoint(1, 1, 1), KyrMathPoint(2, 1, 1)), 1);
    wire->VqDone();
    ASSERT_NE(wire->GetFirstEdge(), nullptr);
    KyrSubdVolume* volume = Engine(other);
    KyrSubdVolume* own = Engine(mine);
    if (row.twinned) volume->LinkTwinVolume(own);
    HashTableAssocList association(4);
    if (row.split) association.AddAssoc(volume, nullptr);
    KyrSubdMultiVolume first, second;
    first.AddWire(wire);
    second.AddVolume(volume);
    KyrSubdArrayVolumeP firstNew, secondNew;
    if (row.addOwn) firstNew.Add(own);
    InSession([&] {
      KyrSubdMultiVolume::MakeRelevantFreeWiresAsFull(&first, &second, firstNew, secondNew,
                                                      &association, freeBrep.Body(),
                                                      configuration_, row.addOwn ? 1 : 0);
    });
    KyrSubdVolume* receiver = row.addOwn ? own : volume;
    EXPECT_EQ(WiresIn(receiver).size(), row.received);
    EXPECT_EQ(receiver->GetFullWireCount(), row.received ? 1 : 0);
    EXPECT_EQ(first.GetWires().GetCount(), 1);
    first.GetWires().RemoveAllFrom(0);
    second.GetVolumes().RemoveAllFrom(0);
    SetFactory(&factory_);
  }
}

}  // namespace

namespace {

// The member's placement of free wires among given candidates: the candidates are the fixture's
// volumes; the free wires are wires of the old body.
class KyrSubdMultiVolumeFreeWiresAsFullTest : public KyrSubdMultiVolumeFullWiresTest {
 protected:
  void Place(KyrSubdMultiVolume& operand, const KyrSubdArrayVolumeP& candidates) {
    InSession([&] {
      operand.MakeRelevantFreeWiresAsFull(candidates, oldBrep_.Body(), configuration_);
    });
  }
  static KyrSubdArrayVolumeP Candidates(std::initializer_list<KyrSubdVolume*> volumes) {
    KyrSubdArrayVolumeP candidates(static_cast<int>(volumes.size()));
    for (KyrSubdVolume* volume : volumes) candidates.Add(volume);
    return candidates;
  }
  // The model edges of `wire`, in order.
  static std::vector<KyrVqEdge*> EdgesOf(KyrVqWire* wire) {
    std::vector<KyrVqEdge*> edges;
    for (int i = 1; i <= wire->GetNbCells(); ++i)
      if (KyrVqCell* cell = wire->GetCellImpl(i)) edges.push_back(cell->CastToEdge());
    return edges;
  }
};

// Without a candidate, or without a free wire, the member returns before walking the wires: a
// null free wire is not even met. With a candidate it is, and it is refused.
TEST_F(KyrSubdMultiVolumeFreeWiresAsFullTest, NoCandidateOrNoFreeWire_ReturnsAtOnce) {
  KyrSubdMultiVolume withNull;
  withNull.AddWire(nullptr);
  Place(withNull, Candidates({}));
  KyrSubdMultiVolume noWire;
  Place(noWire, Candidates({Engine(twin_)}));
  EXPECT_TRUE(WiresIn(Engine(twin_)).empty());
  EXPECT_EQ(Engine(twin_)->GetFullWireCount(), 0);
  EXPECT_EQ(CodeOf([&] { Place(withNull, Candidates({Engine(twin_)})); }), 0x2000du);
  withNull.GetWires().RemoveAllFrom(0);
}

// A piece whose middle lies in no candidate gives no wire: the left half holds nothing of a wire
// running in the right half.
TEST_F(KyrSubdMultiVolumeFreeWiresAsFullTest, MiddleInNoCandidate_NoWire) {
  KyrSubdMultiVolume operand;
  operand.AddWire(Wire({KyrMathPoint(2.5, 1, 1), KyrMathPoint(3.5, 1, 1)}));
  Place(operand, Candidates({Engine(left_)}));
  EXPECT_TRUE(WiresIn(Engine(left_)).empty());
  EXPECT_EQ(Engine(left_)->GetFullWireCount(), 0);
  EXPECT_EQ(operand.GetWires().GetCount(), 1);
  operand.GetWires().RemoveAllFrom(0);
}

// A piece whose middle lies in two candidates goes to the first of them and to its twin only.
TEST_F(KyrSubdMultiVolumeFreeWiresAsFullTest, MiddleInTwoCandidates_FirstAndItsTwinOnly) {
  Engine(left_)->LinkTwinVolume(Engine(old_));
  KyrSubdMultiVolume operand;
  operand.AddWire(Wire({KyrMathPoint(0.5, 1, 1), KyrMathPoint(1.5, 1, 1)}));
  Place(operand, Candidates({Engine(left_), Engine(twin_)}));
  const std::vector<KyrVqWire*> first = WiresIn(Engine(left_));
  const std::vector<KyrVqWire*> twin = WiresIn(Engine(old_));
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(twin.size(), 1u);
  EXPECT_EQ(first[0], twin[0]);
  EXPECT_TRUE(WiresIn(Engine(twin_)).empty());
  EXPECT_EQ(Engine(left_)->GetFullWireCount(), 1);
  EXPECT_EQ(Engine(old_)->GetFullWireCount(), 1);
  EXPECT_EQ(Engine(twin_)->GetFullWireCount(), 0);
  operand.GetWires().RemoveAllFrom(0);
}

// Below FullWires_Support_MultipleEdges a piece of three edges gives three one-edge wires, added
// from the last edge's wire to the first; at the level one wire holds the three edges.
TEST_F(KyrSubdMultiVolumeFreeWiresAsFullTest, ThreeEdgePiece_OneWireOrOnePerEdgeByLevel) {
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "below the level" : "at the level");
    KyrTestBrep holder(factory_);
    KyrTestBrep::Solid box = holder.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    KyrSubdVolume* volume = Engine(box);
    if (older)
      configuration_->SetOrxLevel("FullWires_Support_MultipleEdges",
                                  KyrOrxVersionLevel_FullWires_Support_MultipleEdges - 1);
    const double y = older ? 2 : 3;
    KyrVqWire* wire = Wire({KyrMathPoint(1, y, 1), KyrMathPoint(2, y, 1), KyrMathPoint(3, y, 1),
                            KyrMathPoint(3, y, 2)});
    const std::vector<KyrVqEdge*> edges = EdgesOf(wire);
    ASSERT_EQ(edges.size(), 3u);
    KyrSubdMultiVolume operand;
    operand.AddWire(wire);
    Place(operand, Candidates({volume}));
    const std::vector<KyrVqWire*> made = WiresIn(volume);
    if (older) {
      ASSERT_EQ(made.size(), 3u);
      for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(EdgesOf(made[i]).size(), 1u);
        EXPECT_EQ(EdgesOf(made[i])[0], edges[2 - i]) << "wire " << i;
      }
    } else {
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(EdgesOf(made[0]), edges);
    }
    EXPECT_EQ(volume->GetFullWireCount(), 1);
    configuration_->ResetOrxLevel("FullWires_Support_MultipleEdges");
    operand.GetWires().RemoveAllFrom(0);
  }
}

// A volume that receives the pieces of two free wires in one run counts one run.
TEST_F(KyrSubdMultiVolumeFreeWiresAsFullTest, PiecesOfSeveralWires_CountOneRun) {
  KyrSubdMultiVolume operand;
  operand.AddWire(Wire({KyrMathPoint(0.5, 1, 1), KyrMathPoint(1.5, 1, 1)}));
  operand.AddWire(Wire({KyrMathPoint(0.5, 3, 3), KyrMathPoint(1.5, 3, 3)}));
  Place(operand, Candidates({Engine(twin_)}));
  EXPECT_EQ(WiresIn(Engine(twin_)).size(), 2u);
  EXPECT_EQ(Engine(twin_)->GetFullWireCount(), 1);
  operand.GetWires().RemoveAllFrom(0);
}

}  // namespace
