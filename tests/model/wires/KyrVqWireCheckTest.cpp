// The engine's self-check of a wire and its printed report: the extremities of an open or a
// closed wire, the diagnoses of a wire whose edges do not follow each other or whose adjacent
// vertices were never established, and the self-intersection of a wire that crosses itself.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "model/KyrTestWire.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

class KyrVqWireCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A wire through `corners`, one straight edge between each two, its adjacencies established
  // when `done`.
  KyrVqWire* WireThrough(std::initializer_list<KyrMathPoint> corners, bool done = true) {
    return KyrTestWire::Through(brep_, corners, done);
  }
  // The report SubdCheck prints, and the code of the error it raised (0 without).
  std::string Report(KyrVqWire* wire, unsigned* code = nullptr) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    const unsigned raised = KyrTestModel::SubdCodeOf([&] { wire->SubdCheck(); });
    std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    if (code) *code = raised;
    return text;
  }
  // The text between the heading's line of dashes and the closing line of equals signs.
  static std::string Body(const std::string& text) {
    const std::string dashes = std::string(95, '-') + "\n";
    const std::size_t from = text.find(dashes);
    const std::size_t to = text.rfind(std::string(95, '='));
    if (from == std::string::npos || to == std::string::npos || to < from) return "<no frame>";
    return text.substr(from + dashes.size(), to - from - dashes.size());
  }
  std::string Tag(const KyrMathPoint& at) {
    return "[" + std::to_string(brep_.Vertex(at)->GetTag()) + "]";
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  const KyrMathPoint a_{0, 0, 0}, b_{2, 0, 0}, c_{2, 2, 0}, d_{0, 2, 0};
};

// A sound wire: the heading with its tag, its extremities (both ends of an open wire, the
// closure vertex of a closed one), a frame with nothing in it and no self-intersection; the
// engine factory is the one that was set before.
TEST_F(KyrVqWireCheckTest, SoundWires_PrintTheirExtremitiesAndNoFinding) {
  struct Row {
    const char* what;
    std::initializer_list<KyrMathPoint> corners;
    bool closed;
  };
  const Row rows[] = {
      {"open", {a_, b_, c_}, false},
      {"closed", {a_, b_, c_, a_}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrVqWire* wire = WireThrough(row.corners);
    ::SetFactory(nullptr);
    unsigned code = 7;
    const std::string text = Report(wire, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(::HasFactory(), KyrSubdBooleanFalse);
    const std::string tag = "[" + std::to_string(wire->GetTag()) + "]";
    EXPECT_EQ(text.rfind("\n>>> SubdCheck du Wire" + tag + "\n", 0), 0u) << text;
    EXPECT_NE(text.find(" KyrVqWire::SubdCheck Wire" + tag + "\n"), std::string::npos);
    const std::string extremities =
        row.closed ? "   -> Wire ferme sur le vertex" + Tag(a_) + "\n"
                   : "   -> Wire ouvert : StartVertex" + Tag(a_) + ", EndVertex" + Tag(c_) + "]";
    EXPECT_NE(text.find(row.closed ? extremities : extremities.substr(0, extremities.size() - 1)),
              std::string::npos)
        << text;
    EXPECT_EQ(Body(text), " * List of diagnoses (0 item):\n") << text;
    EXPECT_EQ(text.find("Auto Intersection"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
  }
}

// A wire that crosses itself is told so after its diagnoses.
TEST_F(KyrVqWireCheckTest, AWireCrossingItself_IsReportedAsAutoIntersecting) {
  KyrVqWire* wire = WireThrough({a_, c_, b_, d_});
  const std::string text = Report(wire);
  EXPECT_NE(text.find("\n * Auto Intersection Detected \n" + std::string(95, '=')),
            std::string::npos)
      << text;
}

// Broken wires: a junction whose adjacency was broken gives diagnoses in the frame; a wire whose
// adjacencies were never established gets its own diagnosis.
TEST_F(KyrVqWireCheckTest, BrokenWires_AreDiagnosed) {
  {
    SCOPED_TRACE("a junction whose adjacency is broken");
    KyrVqWire* wire = WireThrough({a_, b_, c_});
    KyrTestModel::ChainOf(wire)[0]->GetEnd()->SetAdjacentVertex(nullptr);
    unsigned code = 7;
    const std::string text = Report(wire, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(Body(text).find("(0 item)"), std::string::npos) << text;
  }
  {
    SCOPED_TRACE("adjacencies not established");
    KyrVqWire* wire = WireThrough({a_, b_, c_}, false);
    unsigned code = 7;
    const std::string text = Report(wire, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_NE(Body(text).find("KyrVqWire[0] : Wire not done"), std::string::npos) << text;
  }
}

}  // namespace
