// The wire checker: sound wires pass, a crossing wire and wires meeting at a vertex are found
// (with diagnoses), the stop at the first invalid wire, a body without wire, a wire of another
// body, and the dump's lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOneCheckerFixture.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"
#include "KyrVqWireChecker.h"
#include "KyrWire.h"
#include "KyrWireChecker.h"

namespace {

using KyrTestModel::SubdCodeOf;
using Points = std::vector<KyrMathPoint>;

class KyrWireCheckerTest : public KyrOneCheckerFixture<KyrWireChecker, &KyrCreateWireChecker> {
 protected:
  // A wire of the fixture's body along `points` (closed when the last is the first).
  KyrVqWire* Wire(KyrTestBrep& brep, const Points& points) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(brep.Edge(points[i], points[i + 1]),
                        brep.RunsFrom(points[i], points[i + 1]) ? 1 : -1);
    wire->Done();
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }
  KyrVqWireChecker* Ext() const { return checker_->GetWireCheckerExtensible(); }
};

// A wire whose third edge crosses its first one.
const Points kCrossing = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, -1, 0}};

}  // namespace

// Sound wires, open or closed, of one or three edges: every vertex of each (ranks 0 to the
// number of edges) is found and checked, and nothing is reported.
TEST_F(KyrWireCheckerTest, SoundWiresAreValid) {
  struct Case {
    const char* name;
    Points points;
  };
  const std::vector<Case> cases = {
      {"open, one edge", {{0, 0, 0}, {1, 0, 0}}},
      {"open, three edges", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}},
      {"closed, three edges", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqWire* wire = Wire(brep, c.points);
    ASSERT_EQ(wire->GetNbCells(), static_cast<int>(c.points.size()) - 1);
    if (checker_) checker_->Release();
    checker_ = KyrCreateWireChecker(&factory, data_.get(), brep.BodyItf());
    ASSERT_NE(checker_, nullptr);
    EXPECT_EQ(checker_->GetDiagnosisMode(), 1);
    checker_->Run();
    EXPECT_EQ(checker_->GetLogicalResult(), 0);
    EXPECT_EQ(checker_->GetNbDiagnoses(), 0);
    EXPECT_EQ(Ext()->GetNbWires(), 1);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    checker_->Release();
    checker_ = nullptr;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A crossing wire is invalid, with a diagnosis; given alone, it is the only wire checked.
TEST_F(KyrWireCheckerTest, CrossingWireIsInvalidWithDiagnosis) {
  Wire(brep_, {{5, 5, 5}, {6, 5, 5}});
  KyrVqWire* crossing = Wire(brep_, kCrossing);
  KyrWireChecker* checker = Make(brep_);
  checker->SetWireToCheck(static_cast<KyrWire*>(crossing->GetInterface()));
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  ASSERT_EQ(checker->GetNbDiagnoses(), 1);
  EXPECT_EQ(checker->GetDiagnosis(0)->GetType(), 3u);  // edge against edge
  EXPECT_EQ(Ext()->GetNbWires(), 1);
  EXPECT_NE(Dump().find(" * Wire to check: " + Tag(crossing) + "\n"), std::string::npos);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two wires ending at one vertex decompose badly there: both are invalid, and the vertex is
// diagnosed (type 5) with each wire checked.
TEST_F(KyrWireCheckerTest, WiresMeetingAtAVertexAreInvalid) {
  Wire(brep_, {{0, 0, 0}, {1, 0, 0}});
  Wire(brep_, {{1, 0, 0}, {1, 1, 0}});
  KyrWireChecker* checker = Make(brep_);
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  // One report per wire checked, each on the shared vertex.
  ASSERT_EQ(checker->GetNbDiagnoses(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(checker->GetDiagnosis(i)->GetType(), 5u);
  EXPECT_EQ(Ext()->GetNbWires(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Outside full-check mode the run ends at the first invalid wire: the wires after it are
// neither counted nor checked. In full-check mode every wire is counted.
TEST_F(KyrWireCheckerTest, FullCheckModeDecidesWhereTheRunStops) {
  for (unsigned char full : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(full));
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    Wire(brep, kCrossing);
    Wire(brep, {{5, 5, 5}, {6, 5, 5}});
    if (checker_) checker_->Release();
    checker_ = KyrCreateWireChecker(&factory, data_.get(), brep.BodyItf());
    checker_->SetFullCheckMode(full);
    checker_->Run();
    EXPECT_EQ(checker_->GetLogicalResult(), 1);
    EXPECT_EQ(Ext()->GetNbWires(), full ? 2 : 1);
    checker_->Release();
    checker_ = nullptr;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A body without wire: the result stays unset (reading it throws) and the dump counts 0 wire.
TEST_F(KyrWireCheckerTest, BodyWithoutWireLeavesTheResultUnset) {
  brep_.MakeClosedCube();
  KyrWireChecker* checker = Make(brep_);
  EXPECT_EQ(SubdCodeOf([&] { Dump(); }), 0x2000du);  // not run yet
  checker->Run();
  EXPECT_EQ(Ext()->GetLogicalResult(), KyrSubdBooleanUnset);
  EXPECT_EQ(SubdCodeOf([&] { checker->GetLogicalResult(); }), 0x2000du);
  const std::string dump = Dump();
  EXPECT_NE(dump.find(" * Wires to check: 0 wire in body " + Tag(brep_.Body()) + "\n"),
            std::string::npos);
  EXPECT_EQ(dump.rfind(std::string(95, '='), 0), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Inputs refused: a null wire, a wire of another body (at run), a second run, and the
// topological result, which the checker does not build.
TEST_F(KyrWireCheckerTest, RefusedInputs) {
  Wire(brep_, {{0, 0, 0}, {1, 0, 0}});
  KyrTestBrep other(factory_);
  KyrVqWire* foreign = Wire(other, {{3, 0, 0}, {4, 0, 0}});
  KyrWireChecker* checker = Make(brep_);
  EXPECT_EQ(SubdCodeOf([&] { checker->SetWireToCheck(nullptr); }), 0x2000du);
  checker->SetWireToCheck(static_cast<KyrWire*>(foreign->GetInterface()));
  EXPECT_EQ(SubdCodeOf([&] { checker->Run(); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { checker->Run(); }), 0x2000du);  // ran once already
  EXPECT_EQ(SubdCodeOf([&] { checker->GetResult(); }), 0x20002u);
  EXPECT_TRUE(NoOwedMemberMet());
}
