// The cleaner of the engine state left on bodies and edge domains, the edge domain's
// self-check of its junctions, and the trace dumps of an edge domain.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestDiagnoses.h"
#include "KyrTestEdgeDomainChain.h"
#include "KyrTestModel.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {
using KyrSubdTest::NotYetBuiltMember;
using KyrTestModel::SubdCodeOf;

// The line that closes a frame. The expected texts below append it when a run reaches its end; a
// run stopped by an error lacks it, as the refused wire in BodySelfCheck shows.
const std::string kClosing =
    " =========================================================================================== "
    "\n";

// Captures what the trace output receives while `f` runs.
template <class F>
std::string Printed(F f) {
  // The redirection ends on the last step, so an exception leaving `f` would skip it and keep
  // later output captured. Tests that expect an error therefore put SubdCodeOf inside the callable
  // they pass here, not around Printed.
  KyrOrxOutput::RedirectStandardToStrings(true);
  f();
  std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  return text;
}

using KyrTestModel::ChainOf;

// Callers compare the whole vector, so the number of diagnoses and their order count too; an extra
// diagnosis fails the test just as a missing one does.
std::vector<int> MessagesOf(KyrSubdCheckParameters& check) {
  return KyrTestDiagnoses::MessageNumbersOf(check);
}

// Gives each test its own factory and body. A KyrSubdBooleanFalse argument asks the cleaner for a
// report, KyrSubdBooleanTrue asks it to clean, and its answer is KyrSubdBooleanTrue when it found
// nothing left over.
class KyrVqBodySubdCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    // By now the members of the fixture are constructed, so forgetting here keeps their
    // construction out of the NoOwedMemberMet check that ends many of the tests.
    ForgetOwedMembersMet();
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  // Must stay declared before brep_, which is built from it: members are constructed in
  // declaration order and destroyed in reverse, so the factory outlives the model made in it.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrVqBodySubdCheckTest, WireBody_PassesTheCleanerInBothModesPrintingOnlyItsFrame) {
  KyrVqWire* wire = brep_.MakeWire();
  KyrVqBody* body = brep_.Body();
  // The label passed to the cleaner ends up in the heading after the body's tag, so this text must
  // be built with the same "after" as the call.
  const std::string heading = "\n ==================== SubdCleaner Body[" +
                              std::to_string(body->GetTag()) +
                              "] after ============================== \n";
  // Starts from a value that is neither of the two answers expected here, so a cleaner call that
  // never ran could not pass for a success.
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  EXPECT_EQ(Printed([&] { answer = body->SubdCleaner(KyrSubdBooleanFalse, "after"); }),
            heading + kClosing);
  EXPECT_EQ(answer, KyrSubdBooleanTrue);
  // Clean mode prints nothing at all, not even the frame that report mode prints around an empty
  // result.
  EXPECT_EQ(Printed([&] { answer = body->SubdCleaner(KyrSubdBooleanTrue, "after"); }), "");
  EXPECT_EQ(answer, KyrSubdBooleanTrue);
  EXPECT_EQ(wire->IsTouched(), false);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Runs the modes on one touched wire in a fixed order: report, unset, then clean. The first two
// must leave the mark in place for the next call to find; clean mode removes it, so it has to come
// last.
TEST_F(KyrVqBodySubdCheckTest, WireLeftTouched_IsReportedOrClearedByTheBodyCleaner) {
  KyrVqWire* wire = brep_.MakeWire();
  KyrVqBody* body = brep_.Body();
  wire->SetTouched(true);
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  const std::string report =
      Printed([&] { answer = body->SubdCleaner(KyrSubdBooleanFalse, "x"); });
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
  // Searched for rather than compared whole, because the body's frame surrounds the finding in the
  // report.
  EXPECT_NE(report.find(" **** SubdCleaner : KyrVqEdgeDomain [" + std::to_string(wire->GetTag()) +
                        "] remains Touched Status\n"),
            std::string::npos)
      << report;
  EXPECT_TRUE(wire->IsTouched()) << "report mode changes nothing";
  // A mode that is neither prints nor changes anything but still answers.
  EXPECT_EQ(Printed([&] { answer = body->SubdCleaner(KyrSubdBooleanUnset, "x"); }), "");
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
  EXPECT_TRUE(wire->IsTouched());
  EXPECT_EQ(Printed([&] { answer = body->SubdCleaner(KyrSubdBooleanTrue, "x"); }), "");
  EXPECT_EQ(answer, KyrSubdBooleanFalse) << "something was found and cleaned";
  EXPECT_FALSE(wire->IsTouched());
  // The clean run before answered false for what it had found, not for what remained. A second
  // clean run answers true, which shows that nothing was left.
  EXPECT_EQ(body->SubdCleaner(KyrSubdBooleanTrue, "x"), KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqBodySubdCheckTest, VertexLeftOnAWireEdge_IsReportedThenDestroyedByTheBodyCleaner) {
  KyrVqWire* wire = brep_.MakeWire();
  KyrVqBody* body = brep_.Body();
  KyrSubdBoundingEdge* edge = ChainOf(wire)[1];
  // The test keeps no pointer to the new vertex and never deletes it: the clean run below destroys
  // it. Deleting it here as well would free it twice.
  edge->LinkLowerDimContent(new KyrSubdIntersectionVertex, 0);
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  const std::string report =
      Printed([&] { answer = body->SubdCleaner(KyrSubdBooleanFalse, "x"); });
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
  EXPECT_NE(report.find(" Lower Dim "), std::string::npos) << report;
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 1) << "report mode changes nothing";
  // The clean mode gathers the vertex from the edge and destroys it.
  EXPECT_EQ(body->SubdCleaner(KyrSubdBooleanTrue, "x"), KyrSubdBooleanFalse);
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);
  // The last pass uses report mode on purpose: it changes nothing, so a true answer means that the
  // clean run had already removed everything.
  EXPECT_EQ(body->SubdCleaner(KyrSubdBooleanFalse, "x"), KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqBodySubdCheckTest, LoopLeftHermetic_StaysInReportModeAndIsDishermetisedInCleanMode) {
  // Three corners make a loop of three edges, the number checked once the loop has been cleaned.
  KyrVqFace* face = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  loop->SetIsHermetic();
  KyrSubdArrayOccurenceP occurrences;
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  const std::string report =
      Printed([&] { answer = loop->SubdCleaner(KyrSubdBooleanFalse, &occurrences); });
  // The loop's own cleaner is called here, not the body's, so no frame is printed and the report
  // can be compared whole.
  EXPECT_EQ(report, " **** SubdCleaner : KyrVqEdgeDomain [" + std::to_string(loop->GetTag()) +
                        "] still hermetic\n");
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
  EXPECT_EQ(loop->IsHermetic(), KyrSubdBooleanTrue);
  EXPECT_EQ(Printed([&] { answer = loop->SubdCleaner(KyrSubdBooleanTrue, &occurrences); }), "");
  EXPECT_EQ(answer, KyrSubdBooleanFalse);
  EXPECT_EQ(loop->IsHermetic(), KyrSubdBooleanFalse);
  EXPECT_EQ(ChainOf(loop).size(), 3u) << "the edges stay in the loop";
  EXPECT_EQ(loop->SubdCleaner(KyrSubdBooleanFalse, &occurrences), KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqBodySubdCheckTest, BodySelfCheck_RefusesAWireAndFramesItsOutput) {
  brep_.MakeWire();
  std::string text;
  unsigned code = 0;
  // The order of nesting matters: SubdCodeOf turns the error into a code inside the capture, so
  // Printed still returns what was written before the error.
  text = Printed([&] { code = SubdCodeOf([&] { brep_.Body()->SubdCheck("lbl"); }); });
  EXPECT_EQ(code, 0x2000du);
  // The heading is written before the wire is refused, and the closing line never follows. The
  // empty body below runs to its end and prints both.
  EXPECT_EQ(text, "\n ==================== SubdCheck Body[" +
                      std::to_string(brep_.Body()->GetTag()) +
                      "] lbl ============================== \n");
  // A body without domains prints its frame only.
  KyrTestBrep empty(factory_);
  EXPECT_EQ(Printed([&] { empty.Body()->SubdCheck("e"); }),
            "\n ==================== SubdCheck Body[" + std::to_string(empty.Body()->GetTag()) +
                "] e ============================== \n" + kClosing);
  EXPECT_EQ(empty.Body()->SubdCleaner(KyrSubdBooleanFalse, "e"), KyrSubdBooleanTrue);
}

// ---- Self-check of the junctions -----------------------------------------------------------

class KyrVqEdgeDomainSubdCheckTest : public KyrVqBodySubdCheckTest {
 protected:
  // Runs the base SetUp first, then adds a square face to the same body. Its four corners give a
  // loop of four edges, so chain_ has the indices 0 to 3.
  void SetUp() override {
    KyrVqBodySubdCheckTest::SetUp();
    face_ = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    loop_ = KyrTestBrep::Loops(face_)[0];
    chain_ = ChainOf(loop_);
  }
  /// The end limit of chain edge `k` and the start limit of the next one, in loop direction.
  void Junction(int k, KyrSubdBoundingVertex*& end, KyrSubdBoundingVertex*& start) {
    // Each call below yields two limits while a junction needs one from each edge, so this
    // variable takes the unwanted one and is overwritten by the second call.
    KyrSubdBoundingVertex* ignored = nullptr;
    KyrSubdBoundingEdge* e = chain_[k];
    // The index wraps, so the last edge is followed by the first: on the square, k = 3 gives (3 +
    // 1) % 4 = 0. This holds for a closed loop only.
    KyrSubdBoundingEdge* n = chain_[(k + 1) % chain_.size()];
    // Passing the edge's own orientation in the loop gives its limits in loop direction, so that
    // `end` really is the one that meets the next edge's `start`.
    e->RetrieveTopologicalLimits(e->GetOriVsEdgeDomain(), ignored, end);
    n->RetrieveTopologicalLimits(n->GetOriVsEdgeDomain(), start, ignored);
  }

  KyrVqFace* face_ = nullptr;
  KyrVqLoop* loop_ = nullptr;
  // Taken once in SetUp and not refreshed. The pointers belong to the loop's edges; tests may
  // change those edges but must not remove them from the loop.
  std::vector<KyrSubdBoundingEdge*> chain_;
};

TEST_F(KyrVqEdgeDomainSubdCheckTest, HermeticDomain_GivesIdentifier23AndStopsWhenToldTo) {
  loop_->SetIsHermetic();
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  check.SetFullCheckMode(KyrSubdBooleanFalse);
  // The qualified name makes a non-virtual call: KyrVqEdgeDomain's own check runs even if the
  // loop's class overrides it. The other tests of this check call it the same way.
  EXPECT_EQ(NotYetBuiltMember([&] { loop_->KyrVqEdgeDomain::_SubdCheck(&check); }), "");
  EXPECT_EQ(MessagesOf(check), std::vector<int>{23});
  loop_->UnsetIsHermetic();
  // The hermetic state is taken off first, so the error can be laid to the null parameters and not
  // to the state tested above.
  EXPECT_EQ(SubdCodeOf([&] { loop_->KyrVqEdgeDomain::_SubdCheck(nullptr); }), 0x2000du);
}

TEST_F(KyrVqEdgeDomainSubdCheckTest, Junctions_AdjacencyRuleWithAndWithoutVertexMerging) {
  // The first junction's limits stop seeing each other from one side, both without twin data.
  KyrSubdBoundingVertex* end = nullptr;
  KyrSubdBoundingVertex* start = nullptr;
  Junction(0, end, start);
  // Both limits must stand on one model vertex. Otherwise the junction would differ in more than
  // the adjacency that is cut next.
  ASSERT_EQ(end->GetVqVertex(), start->GetVqVertex());
  KyrSubdBoundingVertex* kept = start->GetAdjacentVertex();
  // Cuts one direction only: `start` no longer names `end`, while the link held by `end` is left
  // alone. The old value is kept and put back at the end of the test.
  start->SetAdjacentVertex(nullptr);
  // One run of the check: the value given to _VertexMerging, the diagnosis numbers expected in
  // order, and the text expected from NotYetBuiltMember, empty when it meets none.
  struct Row {
    const char* name;
    int merging;
    std::vector<int> messages;
    const char* met;
  };
  const Row rows[] = {
      // Without merging the one-sided junction is invalid; the edge curves' own checks and the
      // model edges' coherence then find nothing on the square.
      {"NoMerging", 0, {14}, ""},
      // With merging it passes; the edge curves' checks are not asked for, the model edges'
      // coherence finds nothing.
      {"Merging", 1, {}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new object for each row, so the diagnosis 14 of the first row cannot show up in the list
    // of the second.
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    std::string met;
    KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configured(parameters);
      // Written after the configuration object is built, so the row's value is the one in force
      // when the check runs.
      parameters->_VertexMerging = row.merging;
      met = NotYetBuiltMember([&] { loop_->KyrVqEdgeDomain::_SubdCheck(&check); });
    });
    EXPECT_EQ(met, row.met);
    EXPECT_EQ(MessagesOf(check), row.messages);
    if (!row.messages.empty()) {
      KyrCheckDiagnosisList* list = check.GetDiagnosisList();
      // Puts the list's cursor at its start, so that the NextDiagnosis call below returns the
      // first diagnosis.
      list->InitDiagnosis();
      KyrCheckDiagnosis* diagnosis = list->NextDiagnosis();
      EXPECT_STREQ(diagnosis->GetSpecificMessage(), "Adjacent link or merge vertices invalid");
      // The diagnosis names the model vertex, not a limit. Since both limits share that vertex, as
      // asserted above, `end` serves as well as `start`.
      EXPECT_EQ(diagnosis->GetAssociatedObject(), end->GetVqVertex()->GetInterface());
    }
  }
  // An invalid junction whose diagnosis must be thrown stops a check that is not full.
  KyrSubdCheckParameters stopping(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  stopping.SetFullCheckMode(KyrSubdBooleanFalse);
  EXPECT_EQ(NotYetBuiltMember([&] { loop_->KyrVqEdgeDomain::_SubdCheck(&stopping); }), "");
  EXPECT_EQ(MessagesOf(stopping), std::vector<int>{14});
  start->SetAdjacentVertex(kept);
}

// ---- Dumps ---------------------------------------------------------------------------------

TEST_F(KyrVqEdgeDomainSubdCheckTest, SubdDump_OneLinePerEdgeWithItsOrientationAndVertices) {
  std::string expected = "\n Loop[" + std::to_string(loop_->GetTag()) + "] - 4 aretes => \n";
  for (KyrSubdBoundingEdge* edge : chain_) {
    expected += "  - Edge[" + std::to_string(edge->GetVqEdge()->GetTag()) + "]" +
                (edge->GetOriVsEdgeDomain() == KyrSubdBooleanTrue ? " + " : " - ") +
                ", Start[" + std::to_string(edge->GetStart()->GetVqVertex()->GetTag()) + "] " +
                ", End[" + std::to_string(edge->GetEnd()->GetVqVertex()->GetTag()) + "] \n";
  }
  EXPECT_EQ(Printed([&] { loop_->SubdDump(); }), expected);
  // An orientation that is neither 1 nor -1 cannot be written.
  const KyrSubdBoolean kept = chain_[2]->GetOriVsEdgeDomain();
  chain_[2]->SetOriVsEdgeDomain(KyrSubdBooleanUnset);
  unsigned code = 0;
  // The captured text is dropped: Printed serves here to keep the partly written dump out of the
  // test's output.
  Printed([&] { code = SubdCodeOf([&] { loop_->SubdDump(); }); });
  EXPECT_EQ(code, 0x2000du);
  chain_[2]->SetOriVsEdgeDomain(kept);
}

TEST_F(KyrVqEdgeDomainSubdCheckTest, DumpCuttings_EachEdgeAndItsLimitsWithTheirOwnDumps) {
  // Without cuttings each own dump is an empty line.
  std::string expected = "\n Loop[" + std::to_string(loop_->GetTag()) + "] - 4 aretes => \n";
  for (KyrSubdBoundingEdge* edge : chain_) {
    expected += " -> Edge[" + std::to_string(edge->GetVqEdge()->GetTag()) + "]" +
                (edge->GetOriVsEdgeDomain() == KyrSubdBooleanTrue ? " + " : " - ") + "\n" +
                " -> Start[" + std::to_string(edge->GetStart()->GetVqVertex()->GetTag()) +
                "] \n -> End[" + std::to_string(edge->GetEnd()->GetVqVertex()->GetTag()) +
                "] \n\n\n";
  }
  EXPECT_EQ(Printed([&] { loop_->DumpCuttings(); }), expected);
}

// Separates two inputs that look alike: an empty array is valid and prints one heading for each of
// the two edges, while an array holding a null entry is refused.
TEST_F(KyrVqEdgeDomainSubdCheckTest, SubdDumpInterTopoEdge_ANullOccurrenceIsRefused) {
  KyrSubdArrayOccurenceP none;
  const std::string a = std::to_string(chain_[0]->GetVqEdge()->GetTag());
  const std::string b = std::to_string(chain_[1]->GetVqEdge()->GetTag());
  EXPECT_EQ(Printed([&] { loop_->SubdDumpInterTopoEdge(chain_[0], chain_[1], &none); }),
            "      >   Inter Topo Edge[" + a + "]/Edge[" + b + "]  On Edge[" + a + "] => \n" +
                "      >   Inter Topo Edge[" + a + "]/Edge[" + b + "]  On Edge[" + b +
                "] => \n\n\n");
  KyrSubdArrayOccurenceP withNull;
  withNull.Add(nullptr);
  unsigned code = 0;
  Printed([&] {
    code = SubdCodeOf([&] { loop_->SubdDumpInterTopoEdge(chain_[0], chain_[1], &withNull); });
  });
  EXPECT_EQ(code, 0x2000du);
}

}  // namespace

namespace {

// A gap at the junction of the square's first two edges: 50 resolutions and 150 resolutions
// each give one identifier-15 diagnosis on the gap; a gap within the resolution gives none.
TEST_F(KyrVqEdgeDomainSubdCheckTest, JunctionGap_GivesOneIdentifier15BeyondTheResolution) {
  // The gaps below are multiples of this value, so the test follows the factory's tolerance
  // instead of fixed lengths.
  const double resolution = factory_.GetTolerance().GetResolution();
  KyrSubdBoundingVertex* end = nullptr;
  KyrSubdBoundingVertex* start = nullptr;
  Junction(0, end, start);
  KyrPoint* original = start->GetSupportPoint();
  for (const double gap : {0.5, 50.0, 150.0}) {
    SCOPED_TRACE(gap);
    // Undoes the move of the previous turn, so each gap is made from the original point and not on
    // top of the last one: 150 stands for 150 resolutions, not for 150 added to 50.
    start->SetSupportPoint(original);
    KyrTestEdgeDomainChain::MoveLimit(factory_, start, gap * resolution);
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    std::string met;
    KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configured(parameters);
      met = NotYetBuiltMember([&] { loop_->KyrVqEdgeDomain::_SubdCheck(&check); });
    });
    EXPECT_EQ(met, "");
    // The moved limit also leaves its model vertex's point, which the edge's own checks report
    // under their identifiers; the junction gives the identifier 15 alone.
    std::vector<std::string> gaps;
    KyrCheckDiagnosisList* list = check.GetDiagnosisList();
    list->InitDiagnosis();
    // Goes through the whole list and keeps the texts of identifier 15 alone, so diagnoses from
    // the edge's own checks do not disturb the count.
    while (KyrCheckDiagnosis* diagnosis = list->NextDiagnosis())
      if (diagnosis->GetMessageId() == 15) gaps.push_back(diagnosis->GetSpecificMessage());
    // `gap` is counted in resolutions, so this picks the 0.5 case, which must give nothing; 50 and
    // 150 go on to the checks below.
    if (gap < 1) {
      EXPECT_TRUE(gaps.empty());
      continue;
    }
    ASSERT_EQ(gaps.size(), 1u);
    // rfind with position 0 can match only at the beginning, so this tests the prefix and leaves
    // the rest of the message, such as the edge's tag, free.
    EXPECT_EQ(gaps[0].rfind("Gap between Edge[", 0), 0u) << gaps[0];
  }
  start->SetSupportPoint(original);
}

// The free ends of an open wire are no junction: their limits, of two model vertices and not
// adjacent, give no diagnosis.
TEST_F(KyrVqBodySubdCheckTest, OpenWire_ItsClosingJunctionIsNotChecked) {
  KyrVqWire* wire = brep_.MakeWire();
  wire->Done();
  // A precondition: in a closed wire the last edge does meet the first and there would be no free
  // ends. An open chain of three edges has two junctions, a closed one three.
  ASSERT_FALSE(wire->IsClosed());
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  std::string met;
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configured(parameters);
    met = NotYetBuiltMember([&] { wire->KyrVqEdgeDomain::_SubdCheck(&check); });
  });
  EXPECT_EQ(met, "");
  // An empty list also means that the junctions inside the wire passed, not just that its free
  // ends were left out.
  EXPECT_EQ(MessagesOf(check), std::vector<int>{});
}

}  // namespace
