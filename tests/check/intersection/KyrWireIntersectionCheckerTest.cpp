// The wire intersection checker on real wires: a crossing pair is found and listed, wires apart
// are not; the self-intersection-only choice, the vertices checked once, the stop at the first
// finding, the refusals, the dump and the input record replayed.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCheckerFixture.h"
#include "KyrMathPoint.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestReplayedInput.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"
#include "KyrVqWireIntersectionChecker.h"
#include "KyrWire.h"
#include "KyrWireIntersectionChecker.h"

namespace {

using KyrTestModel::SubdCodeOf;

KyrWire* Itf(KyrVqWire* wire) { return static_cast<KyrWire*>(wire->GetInterface()); }

class KyrWireIntersectionCheckerRun : public KyrIntersectionCheckerFixture {
 protected:
  KyrWireIntersectionChecker* Make() {
    made_.push_back(KyrCreateWireIntersectionChecker(&factory_, data_.get(), brep_.BodyItf()));
    return static_cast<KyrWireIntersectionChecker*>(made_.back());
  }
  // A wire in the body along the straight edges between consecutive `points`.
  KyrVqWire* Wire(const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(brep_.Edge(points[i], points[i + 1]),
                        brep_.RunsFrom(points[i], points[i + 1]) ? 1 : -1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }
  // The diagonals of the square [0, 2]^2 of the plane z = 0: they cross at (1, 1, 0).
  void CrossingPair() {
    wires_.push_back(Wire({KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0)}));
    wires_.push_back(Wire({KyrMathPoint(0, 2, 0), KyrMathPoint(2, 0, 0)}));
  }
  std::vector<KyrVqWire*> wires_;
};

// Two crossing wires: the pair is found and listed, neither crosses itself; in
// self-intersection-only mode no pair is checked (so nothing is found) but the vertices still
// are.
TEST_F(KyrWireIntersectionCheckerRun, CrossingPair_FoundUnlessOnlySelfIntersectionIsChecked) {
  CrossingPair();
  for (bool onlySelf : {false, true}) {
    SCOPED_TRACE(onlySelf);
    KyrWireIntersectionChecker* checker = Make();
    if (onlySelf) checker->SetCheckOnlySelfIntersection();
    checker->Run();
    KyrVqWireIntersectionChecker* ext = checker->GetWireIntersectionCheckerExtensible();
    EXPECT_EQ(checker->GetLogicalResult(), onlySelf ? 0 : 1);
    ASSERT_EQ(ext->GetWires().GetCount(), 2);
    EXPECT_EQ(ext->GetSelfIntersectionStatus()[0], KyrSubdBooleanFalse);
    EXPECT_EQ(ext->GetSelfIntersectionStatus()[1], KyrSubdBooleanFalse);
    EXPECT_EQ(ext->GetIntersectedWires().GetCount(), onlySelf ? 0 : 2);
    EXPECT_EQ(ext->GetNbVerticesChecked(), 4);
    const std::string dump = Dump(checker);
    EXPECT_NE(dump.find(" * Wires to check:\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("    1 edge)  Not Self Intersecting . not closed \n"), std::string::npos)
        << dump;
    EXPECT_EQ(dump.find(" * Intersected Wires:\n      ") != std::string::npos, !onlySelf) << dump;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Wires apart are not found. A vertex shared by two wires is checked once, and the two wires
// meeting there are a finding of the decomposition, not of the pair check (their contact at a
// common vertex is allowed).
TEST_F(KyrWireIntersectionCheckerRun, WiresApart_NotFound_SharedVertexCheckedOnce) {
  Wire({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)});
  Wire({KyrMathPoint(3, 3, 3), KyrMathPoint(4, 3, 3)});
  KyrWireIntersectionChecker* apart = Make();
  apart->Run();
  EXPECT_EQ(apart->GetLogicalResult(), 0);
  EXPECT_EQ(apart->GetWireIntersectionCheckerExtensible()->GetNbVerticesChecked(), 5);

  Wire({KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 2)});
  KyrWireIntersectionChecker* sharing = Make();
  sharing->Run();
  KyrVqWireIntersectionChecker* ext = sharing->GetWireIntersectionCheckerExtensible();
  EXPECT_EQ(ext->GetNbVerticesChecked(), 6);
  EXPECT_EQ(ext->GetIntersectedWires().GetCount(), 0);
  EXPECT_EQ(sharing->GetLogicalResult(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Refusals at the run: wires given twice, a wire of another body, a body without wire; a null
// first wire when giving them.
TEST_F(KyrWireIntersectionCheckerRun, Refusals_AreTheInternalError) {
  CrossingPair();
  KyrWireIntersectionChecker* twice = Make();
  twice->SetWiresToCheck(Itf(wires_[0]), nullptr);
  twice->SetWiresToCheck(Itf(wires_[1]), nullptr);
  EXPECT_EQ(twice->GetWireIntersectionCheckerExtensible()->GetTooManyWires(), 1);
  EXPECT_EQ(SubdCodeOf([&] { twice->Run(); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { Make()->SetWiresToCheck(nullptr, Itf(wires_[0])); }), 0x2000du);

  KyrTestBrep other(factory_);
  KyrVqWire* foreign = other.MakeWire();
  KyrWireIntersectionChecker* outside = Make();
  outside->SetWiresToCheck(Itf(foreign), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { outside->Run(); }), 0x2000du);

  KyrTestBrep empty(factory_);
  empty.MakeClosedCube();
  KyrWireIntersectionChecker* none =
      KyrCreateWireIntersectionChecker(&factory_, data_.get(), empty.BodyItf());
  made_.push_back(none);
  EXPECT_EQ(SubdCodeOf([&] { none->Run(); }), 0x2000du);
}

// Before the run the dump stops after the header.
TEST_F(KyrWireIntersectionCheckerRun, DumpBeforeTheRun_StopsAfterTheHeader) {
  CrossingPair();
  const std::string dump = Dump(Make());
  EXPECT_NE(dump.find(" * Wires to check" + std::string(95, '=') + "\n"), std::string::npos)
      << dump;
  EXPECT_EQ(dump.find("KyrVqIntersectionChecker information"), std::string::npos) << dump;
}

// The input record read back by the loader registered for "Checker_WireIntersectionId" gives a
// checker with the recorded modes and wires; one recorded with its wires given twice is given
// them again and refuses its run like the recorded one.
TEST_F(KyrWireIntersectionCheckerRun, InputRecord_ReplaysTheSameChecker) {
  CrossingPair();
  for (bool tooMany : {false, true}) {
    SCOPED_TRACE(tooMany);
    KyrWireIntersectionChecker* checker = Make();
    checker->SetWiresToCheck(Itf(wires_[0]), Itf(wires_[1]));
    if (tooMany) checker->SetWiresToCheck(Itf(wires_[0]), nullptr);
    checker->SetCheckOnlyDomainsIntersection();
    checker->SetDiagnosisMode(1);
    KyrTestReplayedInput record([&](KyrOrxStream& out) { checker->WriteInput(out); });

    KyrOrxReplayLoader loader =
        KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "Checker_WireIntersectionId");
    ASSERT_NE(loader, nullptr);
    KyrOrxOperator* loaded = record.Load(loader);
    auto* again = dynamic_cast<KyrWireIntersectionChecker*>(loaded);
    ASSERT_NE(again, nullptr);
    made_.push_back(again);
    KyrVqWireIntersectionChecker* ext = again->GetWireIntersectionCheckerExtensible();
    EXPECT_EQ(ext->GetTooManyWires(), tooMany ? 1 : 0);
    EXPECT_EQ(again->GetCheckOnlyDomainsIntersection(), 1);
    EXPECT_EQ(again->GetDiagnosisMode(), 1);
    if (tooMany) {
      EXPECT_EQ(SubdCodeOf([&] { again->Run(); }), 0x2000du);
    } else {
      again->Run();
      EXPECT_EQ(again->GetLogicalResult(), 1);
      EXPECT_EQ(ext->GetIntersectedWires().GetCount(), 2);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
