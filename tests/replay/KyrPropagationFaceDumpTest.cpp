// The face-propagation operator's lines in the replay dumps.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPropagationFaceDump.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// Model objects with distinct persistent tags, from 100 on.
class KyrPropagationFaceDumpTest : public ::testing::Test {
 protected:
  // Creates the object in the fixture's factory, tags it and returns its interface. Tags follow
  // the order of the calls, so moving a Face(), Edge() or Body() call in a test changes the
  // numbers its expected text must contain. `Itf` has to match `creation`, because the static_cast
  // checks nothing at run time.
  template <class Itf>
  Itf* Make(KyrTestModel::Creation creation) {
    KyrVqTopology* object = KyrTestModel::Make(factory_, creation);
    object->SetPersistentTag(nextTag_++);
    return static_cast<Itf*>(object->GetInterface());
  }
  KyrFace* Face() { return Make<KyrFace>(&KyrVqFace::CreationOrx); }
  KyrEdge* Edge() { return Make<KyrEdge>(&KyrVqEdge::CreationOrx); }
  KyrBody* Body() { return Make<KyrBody>(&KyrVqBody::CreationOrx); }

  KyrGeoFactory factory_;
  // Googletest builds a new fixture for each test, so every test starts again at 100.
  int nextTag_ = 100;
  KyrOrxOutput out_;
};

// Every line, in order: initial faces by mode (mode 2 writes none), numbering from 1 for the
// stopping faces and edges and from 0 for the allowed faces.
TEST_F(KyrPropagationFaceDumpTest, AllSettings_WrittenInOrder) {
  KyrPropagationFaceDump::Settings settings;
  settings.inputBody = Body();  // 100
  KyrListPtrKyrFace initial;
  for (int i = 0; i < 4; ++i) initial.Append(Face());  // 101..104
  KyrRawCollint choices;
  // Choices pair with the initial faces by position: 1 gives tangency for 101, 2 leaves out 102,
  // -1 marks 103 as not propagated and 0 gives point propagation for 104. The face left out still
  // uses up its number, so the text goes from face 1 to face 3.
  for (int choice : {1, 2, -1, 0}) choices.Append(choice);
  KyrListPtrKyrFace stopping;
  stopping.Append(Face());  // 105
  stopping.Append(Face());  // 106
  KyrListPtrKyrEdge stoppingEdges;
  stoppingEdges.Append(Edge());  // 107
  KyrCellHashTable allowed;
  allowed.Insert(Face());  // 108
  allowed.Insert(Face());  // 109
  // The settings hold pointers to these local lists, which therefore have to live until
  // WriteSettings returns.
  settings.initialFaces = &initial;
  settings.choices = &choices;
  settings.complementaryMode = true;
  settings.convexity = -1;
  settings.stoppingFaces = &stopping;
  settings.stoppingEdges = &stoppingEdges;
  settings.allowedFaces = &allowed;
  settings.stoppedByImprintEdge = true;
  settings.cellManifoldCreationRule = true;
  settings.predefinedShell = Make<KyrShell>(&KyrVqShell::CreationOrx);  // 110
  KyrPropagationFaceDump::WriteSettings(out_, settings);
  // Comparing the whole text fixes the order of the lines and also shows that nothing is written
  // for face 102.
  EXPECT_EQ(out_.GetText(),
            "Operator which propagates faces\n"
            "- Input body: 100\n"
            "- Initial face 1: 101, tangency propagation.\n"
            "- Initial face 3: 103, not to be propagated.\n"
            "- Initial face 4: 104, point propagation.\n"
            "- Complementary mode: yes.\n"
            "- propagate on sharp edges with given convexity mode: yes (Concave)\n"
            "- Stopping Face 1: 105\n"
            "- Stopping Face 2: 106\n"
            "- Stopping Edge 1: 107\n"
            "- Allowed Face 0: 108\n"
            "- Allowed Face 1: 109\n"
            "- StoppedByImprintEdge is active\n"
            "- CellManifoldCreationRule is active\n"
            "- Predefined Shell : 110\n");
}

// With `choices` unset, one line states the default and the face lines end after the tag. The
// body, stopping, allowed and shell lines vanish when unset, whereas the complementary and
// convexity lines are still written, with "no.".
TEST_F(KyrPropagationFaceDumpTest, NoChoices_DefaultModeLineThenTheFacesAlone) {
  KyrListPtrKyrFace initial;
  initial.Append(Face());
  initial.Append(Face());
  KyrPropagationFaceDump::Settings settings;
  settings.initialFaces = &initial;
  KyrPropagationFaceDump::WriteSettings(out_, settings);
  EXPECT_EQ(out_.GetText(),
            "Operator which propagates faces\n"
            " No mode of propagation was choosen. Default mode is tangency propagation.\n"
            "- Initial face 1: 100\n"
            "- Initial face 2: 101\n"
            "- Complementary mode: no.\n"
            "- propagate on sharp edges with given convexity mode: no.\n");
}

struct ConvexityRow {
  const char* name;
  short convexity;
  // The text expected after the fixed start of the line, including the line end, so extra words
  // after it would fail the search.
  const char* line;
};

void PrintTo(const ConvexityRow& row, std::ostream* os) { *os << row.name; }

class KyrPropagationFaceConvexity : public KyrPropagationFaceDumpTest,
                                    public ::testing::WithParamInterface<ConvexityRow> {};

TEST_P(KyrPropagationFaceConvexity, SharpEdgeLine_NamesTheConvexity) {
  KyrPropagationFaceDump::Settings settings;
  settings.convexity = GetParam().convexity;
  KyrPropagationFaceDump::WriteSettings(out_, settings);
  const std::string line =
      std::string("- propagate on sharp edges with given convexity mode: ") + GetParam().line;
  EXPECT_NE(out_.GetText().find(line), std::string::npos) << out_.GetText();
}

// A value outside -1, 0 and 1 still counts as "yes" and is labelled illegal instead of being
// dropped.
const ConvexityRow kConvexityRows[] = {
    {"None", 0, "no.\n"},
    {"Convex", 1, "yes (Convex)\n"},
    {"Concave", -1, "yes (Concave)\n"},
    {"Illegal", 5, "yes (ILLEGAL CONVEXITY)\n"},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrPropagationFaceConvexity, ::testing::ValuesIn(kConvexityRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrPropagationFaceDumpTest, NullEntries_ReportedAndNotWritten) {
  KyrListPtrKyrFace initial;
  initial.Append(nullptr);
  initial.Append(Face());  // 100
  KyrRawCollint choices;
  // Two choices for two faces, so the null entry is the only irregularity in the initial faces.
  choices.Append(1);
  choices.Append(1);
  KyrListPtrKyrEdge edges;
  edges.Append(nullptr);
  KyrPropagationFaceDump::Settings settings;
  settings.initialFaces = &initial;
  settings.choices = &choices;
  settings.stoppingEdges = &edges;
  // The counter is compared with its value before the call, so reports made earlier do not matter.
  // The rise of 2 comes from one null face and one null edge.
  const long reports = KyrOrxnullHooks::Count();
  KyrPropagationFaceDump::WriteSettings(out_, settings);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 2);
  // The null entry keeps its position: the valid face is still number 2 and takes the second
  // choice.
  EXPECT_NE(out_.GetText().find("- Initial face 2: 100, tangency propagation.\n"),
            std::string::npos);
  EXPECT_EQ(out_.GetText().find("Initial face 1"), std::string::npos) << out_.GetText();
  EXPECT_EQ(out_.GetText().find("Stopping Edge"), std::string::npos) << out_.GetText();
}

// Code 1 names the sharp edge; another code writes the body's heading alone, without line end.
TEST_F(KyrPropagationFaceDumpTest, Diagnoses_TextForCodeOneOnly) {
  // Codes and bodies pair by position: 1 with body 100, 2 with body 101 and 1 with the null body.
  // The null body adds one report and no text, so the output ends right after the heading of body
  // 101.
  KyrRawCollint codes;
  codes.Append(1);
  codes.Append(2);
  codes.Append(1);
  KyrListPtrKyrBody bodies;
  bodies.Append(Body());  // 100
  bodies.Append(Body());  // 101
  bodies.Append(nullptr);
  const long reports = KyrOrxnullHooks::Count();
  KyrPropagationFaceDump::WriteDiagnoses(out_, codes, bodies);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_EQ(out_.GetText(),
            "  - Diagnosis of body 100 is: Tangency propagation stopped because of sharp edge.\n"
            "  - Diagnosis of body 101 is: ");
}

// With two codes for one body, even the first pair, which would be valid alone, is not written.
// The mismatch counts as a single report.
TEST_F(KyrPropagationFaceDumpTest, DiagnosesOfDifferentSizes_ReportedAndNothingWritten) {
  KyrRawCollint codes;
  codes.Append(1);
  codes.Append(1);
  KyrListPtrKyrBody bodies;
  bodies.Append(Body());
  const long reports = KyrOrxnullHooks::Count();
  KyrPropagationFaceDump::WriteDiagnoses(out_, codes, bodies);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_EQ(out_.GetText(), "");
}

// Both headings go to the same output, so the joined text shows that the first ends its own line.
// The space before each line end is part of the expected text.
TEST_F(KyrPropagationFaceDumpTest, Headings_OnOneLineEach) {
  KyrPropagationFaceDump::WriteOutputHeading(out_);
  KyrPropagationFaceDump::WriteReferenceHeading(out_);
  EXPECT_EQ(out_.GetText(),
            " -------------------------- Propagation diagnoses : \n"
            " -------------------------- Reference propagation diagnoses: \n");
}

}  // namespace
