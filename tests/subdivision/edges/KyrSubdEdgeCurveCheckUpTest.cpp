// The edge curve's self-check: its check against its model edge, then the chain of its edge
// domain on both sides; silent on a sound wire and cube, one record per broken link otherwise.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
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

// Keeps the records in report order and keeps repeats, so comparing the result with an expected
// list checks the count and the order as well as the names.
std::vector<std::string> Names(const KyrVq_CHECKUP& report) {
  std::vector<std::string> names;
  for (const KyrVqReport* record : report.GetListOfKyrVqReport())
    names.push_back(record->GetName());
  return names;
}

// The first three edges of a wire and the first edge of another wire.
struct Chain {
  KyrSubdBoundingEdge* first;
  KyrSubdBoundingEdge* second;
  KyrSubdBoundingEdge* third;
  KyrSubdBoundingEdge* foreign;
};

// One way to damage a chain, together with the record names that the check must then give, in
// order.
struct BrokenChain {
  const char* name;
  // Breaks the chain, answers the edge to check and, in `putBack`, what restores the chain.
  std::function<KyrSubdBoundingEdge*(const Chain& c, std::function<void()>& putBack)> breakIt;
  std::vector<std::string> expected;
};
// Found by gtest through the argument's namespace; without it, a failing case would be printed as
// raw bytes.
void PrintTo(const BrokenChain& c, std::ostream* os) { *os << c.name; }

// Serves both TEST_P and TEST_F here; a TEST_F body must not call GetParam, since it runs without
// a parameter.
class EdgeCurveCheckUp : public ::testing::TestWithParam<BrokenChain> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Declared before brep_, which is built from it, and so also destroyed after it.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The ASSERT lines leave only this helper, so a caller goes on with its next edge after a failure.
void ExpectSound(KyrSubdBoundingEdge* edge) {
  ASSERT_NE(edge, nullptr);
  ASSERT_NE(dynamic_cast<KyrSubdEdgeCurve*>(edge), nullptr);
  // A fresh report for each call, so records from one edge cannot be counted against the next.
  KyrVq_CHECKUP report("Edge", 0);
  edge->CheckUp(report);
  EXPECT_EQ(Names(report), std::vector<std::string>{});
}

// The edge curves of a wire and those of the closed cube's loops pass.
TEST_F(EdgeCurveCheckUp, WireAndCubeEdgeCurves_PassWithoutRecords) {
  KyrVqWire* wire = brep_.MakeWire();
  int checked = 0;
  for (KyrSubdBoundingEdge* e = wire->GetFirstEdge(); e; e = e->GetNextInEdgeDomain()) {
    ExpectSound(e);
    ++checked;
    // On a closed wire the next link leads back to the first edge, so the null test alone would
    // not end the loop.
    if (e->GetNextInEdgeDomain() == wire->GetFirstEdge()) break;
  }
  EXPECT_EQ(checked, 3);
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  int cubeChecked = 0;
  for (KyrVqFace* face : cube.faces) {
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
      KyrSubdBoundingEdge* start = loop->GetFirstEdge();
      KyrSubdBoundingEdge* e = start;
      do {
        ExpectSound(e);
        ++cubeChecked;
        // The null test ends the walk on an open chain, and the comparison with start ends it on a
        // closed one.
        e = e->GetNextInEdgeDomain();
      } while (e && e != start);
    }
  }
  // Each of the 6 faces has 4 sides, so 6 x 4 = 24; each of the 12 model edges is met twice, once
  // from each adjacent face.
  EXPECT_EQ(cubeChecked, 24);
}

TEST_P(EdgeCurveCheckUp, BrokenChain_IsRecorded) {
  const BrokenChain& c = GetParam();
  KyrVqWire* wire = brep_.MakeWire();
  // The second wire only supplies an edge that is valid in itself but belongs to another domain.
  KyrVqWire* other = brep_.MakeWire();
  Chain chain{wire->GetFirstEdge(), nullptr, nullptr, other->GetFirstEdge()};
  ASSERT_NE(chain.first, nullptr);
  chain.second = chain.first->GetNextLink();
  ASSERT_NE(chain.second, nullptr);
  chain.third = chain.second->GetNextLink();
  ASSERT_NE(chain.third, nullptr);
  KyrVq_CHECKUP report("Edge", 0);
  KyrSubdBoundingEdge* checked = nullptr;
  {
    std::function<void()> putBack;
    checked = c.breakIt(chain, putBack);
    checked->CheckUp(report);
    // The chain is restored before the expectations, so an ASSERT that returns early below cannot
    // leave it broken for the teardown.
    putBack();
  }
  EXPECT_EQ(Names(report), c.expected);
  for (const KyrVqReport* record : report.GetListOfKyrVqReport()) {
    EXPECT_EQ(record->GetError(), 10);
    ASSERT_GT(record->GetNbObjects(), 0);
    // The record points to the model edge of the checked edge curve, not to the damaged neighbour.
    EXPECT_EQ(record->GetObject(0), checked->GetClass());
  }
  // Passing now shows that the damage alone caused the records and that putBack undid all of it.
  ExpectSound(checked);
}

// The case names become part of the gtest names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeCurveCheckUp,
    ::testing::Values(BrokenChain{"OrientationUnset",
                                  [](const Chain& c, std::function<void()>& putBack) {
                                    const KyrSubdBoolean kept = c.second->GetOriVsClass();
                                    c.second->SetOriVsClass(KyrSubdBooleanUnset);
                                    // Captures c by value, so the closure owns a copy of the four
                                    // pointers.
                                    putBack = [c, kept] { c.second->SetOriVsClass(kept); };
                                    return c.second;
                                  },
                                  {"SubdEdge.InvalidOrientation"}},
                      BrokenChain{"NextForgetsIt",
                                  [](const Chain& c, std::function<void()>& putBack) {
                                    // The checked edge still leads to the third, which no longer
                                    // leads back.
                                    c.third->SetPreviousInEdgeDomain(nullptr);
                                    putBack = [c] { c.third->SetPreviousInEdgeDomain(c.second); };
                                    return c.second;
                                  },
                                  {"SubdEdge.ChainNotMutual"}},
                      BrokenChain{"PreviousForgetsIt",
                                  [](const Chain& c, std::function<void()>& putBack) {
                                    // The mirror case: the first edge skips to the third, while
                                    // the checked edge still has the first as its previous.
                                    c.first->SetNextInEdgeDomain(c.third);
                                    putBack = [c] { c.first->SetNextInEdgeDomain(c.second); };
                                    return c.second;
                                  },
                                  {"SubdEdge.ChainNotMutual"}},
                      BrokenChain{"NextCollected",
                                  [](const Chain& c, std::function<void()>& putBack) {
                                    // The links stay intact here; only the mark on the neighbour
                                    // changes, so no ChainNotMutual record is expected.
                                    const uint16_t mark = c.third->GetCollectorMark();
                                    c.third->SetCollectorMark(1);
                                    putBack = [c, mark] { c.third->SetCollectorMark(mark); };
                                    return c.second;
                                  },
                                  {"SubdEdge.DeadNeighbourInDomain"}},
                      BrokenChain{
                          "NextOfAnotherWire",
                          [](const Chain& c, std::function<void()>& putBack) {
                            // One wrong link gives two records: the foreign edge does not lead
                            // back to the checked one, and it lies in another wire.
                            c.second->SetNextInEdgeDomain(c.foreign);
                            putBack = [c] { c.second->SetNextInEdgeDomain(c.third); };
                            return c.second;
                          },
                          {"SubdEdge.ChainNotMutual", "SubdEdge.NeighbourInAnotherDomain"}}),
    [](const ::testing::TestParamInfo<BrokenChain>& info) { return std::string(info.param.name); });

}  // namespace
