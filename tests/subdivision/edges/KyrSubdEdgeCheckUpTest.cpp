// The engine edge's self-check against its model edge: silent on the edges of a wire, one
// record per broken link otherwise, and the number of records as its answer.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqReport.h"
#include "KyrVqWire.h"
#include "KyrVq_CHECKUP.h"

namespace {

// Flattens a report into its record names in list order, so one comparison covers which records
// were made, how many and in what order. A report without records gives an empty vector.
std::vector<std::string> Names(const KyrVq_CHECKUP& report) {
  std::vector<std::string> names;
  for (const KyrVqReport* record : report.GetListOfKyrVqReport())
    names.push_back(record->GetName());
  return names;
}

// The wire's first two model edges and the first one's engine edge.
struct Wire {
  KyrVqEdge* first;
  KyrVqEdge* second;
  KyrSubdEdge* edge;
};

// What a case breaks of the engine edge, put back afterwards.
struct Kept {
  // Must be constructed before the case breaks anything, because it remembers the links as they
  // stand at this moment.
  explicit Kept(KyrSubdEdge* edge)
      : edge_(edge),
        start_(edge->GetStart()),
        end_(edge->GetEnd()),
        orientation_(edge->GetOriVsClass()) {}
  // Puts the links back on leaving the scope, while the fixture's model still exists. The edge is
  // added to its model edge's list only when Find answers below zero: cases that never removed it
  // would otherwise list it twice.
  ~Kept() {
    edge_->SetStart(start_);
    edge_->SetEnd(end_);
    edge_->SetOriVsClass(orientation_);
    KyrVqEdge* model = edge_->GetVqEdge();
    if (model && model->GetSubdEdges().Find(edge_) < 0) model->GetSubdEdges().Add(edge_);
  }
  KyrSubdEdge* edge_;
  KyrSubdBoundingVertex* start_;
  KyrSubdBoundingVertex* end_;
  KyrSubdBoolean orientation_;
};

struct BrokenEdge {
  const char* name;
  // Breaks `w.edge` and answers the model edge the check is asked against.
  std::function<KyrVqEdge*(const Wire& w)> breakIt;
  // Record names in the order the check makes them, repeats included; the size is also the answer
  // expected from the check.
  std::vector<std::string> expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// parameter's raw bytes.
void PrintTo(const BrokenEdge& c, std::ostream* os) { *os << c.name; }

class EdgeCheckUp : public ::testing::TestWithParam<BrokenEdge> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    // The engine-wide factory is cleared here because factory_ is destroyed after TearDown and the
    // pointer would outlive it.
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  Wire MakeWire() {
    KyrVqWire* wire = brep_.MakeWire();
    // Cells of a domain are numbered from 1, the engine edges of a model edge from 0.
    auto* first = dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(1));
    auto* second = dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(2));
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(first->GetSubdEdgesCount(), 1);
    return {first, second, first->GetSubdEdges()[0]};
  }
  KyrGeoFactory factory_;
  // Declared after factory_, which it is built on, and therefore destroyed before it.
  KyrTestBrep brep_{factory_};
};

// Every engine edge of the wire stands for its model edge, ends at its vertices and passes.
TEST_F(EdgeCheckUp, WireEdges_PassWithoutRecords) {
  KyrVqWire* wire = brep_.MakeWire();
  ASSERT_EQ(wire->GetNbCellUses(), 3);
  for (int i = 1; i <= wire->GetNbCellUses(); ++i) {
    auto* model = dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(i));
    ASSERT_NE(model, nullptr);
    ASSERT_GE(model->GetSubdEdgesCount(), 1);
    for (int k = 0; k < model->GetSubdEdgesCount(); ++k) {
      // A fresh report for each engine edge, so a record can only come from the edge just checked.
      KyrVq_CHECKUP report("Edge", 0);
      EXPECT_EQ(model->GetSubdEdges()[k]->CheckUpInternal(model, report), 0);
      EXPECT_EQ(Names(report), std::vector<std::string>{});
    }
  }
}

// Each edge of the closed cube is used by its two faces, through one engine edge curve each:
// both stand for it and pass.
TEST_F(EdgeCheckUp, CubeEdgeCurves_PassWithoutRecords) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  int uses = 0;
  for (KyrVqFace* face : cube.faces) {
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
      for (int i = 1; i <= loop->GetNbCellUses(); ++i) {
        auto* model = dynamic_cast<KyrVqEdge*>(loop->GetCellImpl(i));
        ASSERT_NE(model, nullptr);
        // Runs over both engine edges of the model edge, not just the one of this loop. The cube's
        // 12 model edges are each reached from two loops, so every engine edge is checked twice:
        // 12 x 2 x 2 = 48.
        for (int k = 0; k < model->GetSubdEdgesCount(); ++k) {
          KyrSubdEdge* use = model->GetSubdEdges()[k];
          ++uses;
          KyrVq_CHECKUP report("Edge", 0);
          EXPECT_EQ(use->CheckUpInternal(model, report), 0);
          EXPECT_EQ(Names(report), std::vector<std::string>{});
        }
      }
    }
  }
  EXPECT_EQ(uses, 2 * 24);  // 24 edge uses in the loops, each seeing both engine edges
}

TEST_P(EdgeCheckUp, BrokenLink_IsRecordedAndCounted) {
  const BrokenEdge& c = GetParam();
  Wire w = MakeWire();
  KyrVq_CHECKUP report("Edge", 0);
  int faults = 0;
  {
    // The inner scope keeps the link broken only while the check runs; the expectations below read
    // the report after the edge is restored.
    Kept kept(w.edge);
    KyrVqEdge* asked = c.breakIt(w);
    faults = w.edge->CheckUpInternal(asked, report);
  }
  EXPECT_EQ(Names(report), c.expected);
  EXPECT_EQ(faults, static_cast<int>(c.expected.size()));
  for (const KyrVqReport* record : report.GetListOfKyrVqReport()) {
    EXPECT_EQ(record->GetError(), 10);
    // A record may carry no object. If it does, the second model edge is accepted too, since some
    // cases involve it.
    if (record->GetNbObjects() > 0) {
      EXPECT_TRUE(record->GetObject(0) == w.first || record->GetObject(0) == w.second);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeCheckUp,
    ::testing::Values(BrokenEdge{"NoModelEdgeGiven",
                                 [](const Wire&) -> KyrVqEdge* { return nullptr; },
                                 {"SubdEdge.WithoutModelEdge"}},
                      BrokenEdge{"AnotherModelEdge",
                                 [](const Wire& w) { return w.second; },
                                 {"SubdEdge.NotOccurenceOfClass"}},
                      BrokenEdge{"NotListedByItsModelEdge",
                                 [](const Wire& w) {
                                   // Cuts only the model edge's list; the engine edge still refers
                                   // to its class, which is how Kept finds the list to add it back
                                   // to.
                                   w.first->GetSubdEdges().Remove(w.edge);
                                   return w.first;
                                 },
                                 {"SubdEdge.NotAmongOccurences"}},
                      BrokenEdge{"OrientationUnset",
                                 [](const Wire& w) {
                                   w.edge->SetOriVsClass(KyrSubdBooleanUnset);
                                   return w.first;
                                 },
                                 {"SubdEdge.InvalidOrientation"}},
                      BrokenEdge{"OrientationTurned",
                                 [](const Wire& w) {
                                   // Turning the orientation swaps the ends expected, so start and
                                   // end each mismatch: two records of one name and an answer of
                                   // 2.
                                   w.edge->SetOriVsClass(KyrSubdBooleanFalse);
                                   return w.first;
                                 },
                                 {"SubdEdge.ExtremityMismatch", "SubdEdge.ExtremityMismatch"}},
                      BrokenEdge{"NoEndVertex",
                                 [](const Wire& w) {
                                   // The missing end gives the only record; the intact start adds
                                   // none.
                                   w.edge->SetEnd(nullptr);
                                   return w.first;
                                 },
                                 {"SubdEdge.WithoutExtremity"}},
                      BrokenEdge{
                          "StartOfTheNextEdge",
                          [](const Wire& w) {
                            // One wrong start gives two records: it belongs to another edge, and
                            // it does not match the model edge's extremity.
                            w.edge->SetStart(w.second->GetSubdEdges()[0]->GetStart());
                            return w.first;
                          },
                          {"SubdEdge.ExtremityOfAnotherEdge", "SubdEdge.ExtremityMismatch"}}),
    [](const ::testing::TestParamInfo<BrokenEdge>& info) { return std::string(info.param.name); });

}  // namespace
