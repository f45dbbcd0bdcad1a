// The debug toolbox of the face-editing layer: the exact texts of its list, table, journal, error
// and operator-name dumps, the face-list comparison, the table dump on the standard output, the
// replay record prefixes under the levels of their project option, and the live settings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxMode.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayRecord.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrtfoProjectPilot.h"
#include "KyrtfoUtilDebug.h"

namespace {

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

class KyrtfoUtilDebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    brep_.MakeClosedCube();
    body_ = brep_.BodyItf();
    body_->GetImpl()->SetPersistentTag(7);
    int tag = 100;
    for (KyrVqFace* face : brep_.Faces()) face->SetPersistentTag(++tag);
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrFace* Face(int i) const { return Itf(brep_.Faces()[i]); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrBody* body_ = nullptr;
  KyrOrxOutput out_;
};

// The list dumps: the header with and without a title (no blank before the count with one),
// null entries skipped with their numbers kept, kind words, and the blank line of the kinds
// that have one.
TEST_F(KyrtfoUtilDebugTest, ListDumps_ExactTexts) {
  KyrListPtrKyrBody bodies;
  bodies.Append(body_);
  bodies.Append(nullptr);
  KyrtfoUtilDebug::DumpList(out_, bodies, "Bodies");
  EXPECT_EQ(out_.GetText(), "  Bodies.Size =2\n  Bodies[1] =  tag7\n")
      << "no blank line after bodies";
  out_.ClearText();

  auto* edge = dynamic_cast<KyrEdge*>(
      brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  ASSERT_NE(edge, nullptr);
  edge->GetImpl()->SetPersistentTag(55);
  KyrListPtrKyrCell cells;
  cells.Append(nullptr);
  cells.Append(Face(0));
  cells.Append(edge);
  KyrtfoUtilDebug::DumpList(out_, cells);
  EXPECT_EQ(out_.GetText(), "  Cell.Size = 3\n  Cell[2] = Face tag101\n  Cell[3] = Edge tag55\n\n");
  out_.ClearText();

  KyrListPtrKyrTopology topologies;
  topologies.Append(Face(1));
  topologies.Append(edge);
  KyrtfoUtilDebug::DumpList(out_, topologies, "T");
  EXPECT_EQ(out_.GetText(), "T.Size = 2\n  T[1] = Face tag102\n  T[2] = Topo tag55\n");
  out_.ClearText();

  KyrRawColldouble values;
  values.Append(0.5);
  values.Append(0.0);
  values.Append(2.0);
  KyrtfoUtilDebug::DumpList(out_, values);
  EXPECT_EQ(out_.GetText(),
            "  ListOfDouble.Size = 3\n  ListOfDouble[1] = 0.5\n  ListOfDouble[3] = 2\n\n");
  out_.ClearText();

  KyrListPtrKyrFace faces;
  KyrtfoUtilDebug::DumpList(out_, faces, nullptr);
  EXPECT_EQ(out_.GetText(), "  Face.Size = 0\n\n") << "an empty list keeps its blank line";
}

// The cell hash table: a null pointer writes nothing; items are numbered from 1 in table order
// with the face-first kind words; the table given by reference writes the same.
TEST_F(KyrtfoUtilDebugTest, CellHashTable_NullEmptyAndFilled) {
  KyrtfoUtilDebug::DumpList(out_, static_cast<const KyrCellHashTable*>(nullptr));
  EXPECT_EQ(out_.GetText(), "");
  KyrCellHashTable table;
  KyrtfoUtilDebug::DumpList(out_, &table);
  EXPECT_EQ(out_.GetText(), "  CellHashTable.Size = 0\n\n");
  out_.ClearText();
  table.Insert(Face(2));
  table.Insert(Face(0));
  KyrtfoUtilDebug::DumpHashTable(out_, table, "HT");
  EXPECT_EQ(out_.GetText(), "  HT.Size =2\n  HT[1] = Face tag103\n  HT[2] = Face tag101\n\n");
}

// The table with an integer per item numbers from 0 and writes the braces of every position.
TEST_F(KyrtfoUtilDebugTest, IntegerAssociationTable) {
  KyrHashTableWithIntAssoc table;
  table.Insert(body_->GetImpl(), 4);
  KyrtfoUtilDebug::DumpHT(out_, table);
  EXPECT_EQ(out_.GetText(), "  HTIntAssoc.Size = 1\n  HTIntAssoc[0] = {Body tag7 ; 4}\n");
}

// Journals and errors: the null wordings, the empty-journal error line, nothing without a title,
// and the diagnoses of an error with their location bodies, made explicit.
TEST_F(KyrtfoUtilDebugTest, JournalAndErrorDumps) {
  KyrtfoUtilDebug::DumpJournal(out_, nullptr, "J");
  EXPECT_EQ(out_.GetText(), "  J = NULL\n");
  out_.ClearText();
  KyrOrxJournalList journal(nullptr);
  KyrtfoUtilDebug::DumpJournal(out_, &journal);
  const std::string text = out_.GetText();
  EXPECT_EQ(text.rfind("Journal =\n", 0), 0u) << text;
  EXPECT_NE(text.find("  ERROR : Journal Empty\n"), std::string::npos) << text;
  out_.ClearText();

  KyrTopOpInError error("TopOpInFailure_ERR_12", "TopCatalog");
  KyrtfoUtilDebug::DumpOrxInputError(out_, &error, nullptr);
  KyrtfoUtilDebug::DumpOrxInputError(out_, nullptr, nullptr);
  EXPECT_EQ(out_.GetText(), "") << "nothing without a title";
  KyrtfoUtilDebug::DumpOrxInputError(out_, nullptr, "E");
  EXPECT_EQ(out_.GetText(), "E\n NULL\n");
  out_.ClearText();

  body_->GetImpl()->SetMode(KyrOrxModeImplicit);
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInWarning_ERR_5011", "Diag");
  diagnosis->AddLocation(body_);
  error.AddDiagnosis(diagnosis);
  error.AddDiagnosis(nullptr);
  ForgetOwedMembersMet();
  KyrtfoUtilDebug::DumpTopOpInError(out_, &error, "Main");
  const std::string dashes(77, '-');
  EXPECT_EQ(out_.GetText(),
            "Main\n  MsgCatalog = TopCatalog\n  ErrorMsgId = TopOpInFailure_ERR_12\n" + dashes +
                "\n- Diagnosis #1\n  MsgCatalog = Diag\n" +
                "  ErrorMsgId = TopOpInWarning_ERR_5011\n" +
                "  LocatationBodies.Size =1\n  LocatationBodies[1] =  tag7\n" + dashes + "\n\n");
  EXPECT_EQ(body_->GetImpl()->GetMode(), KyrOrxModeDefault) << "location bodies made explicit";
  out_.ClearText();
  KyrtfoUtilDebug::DumpTopOpInError(out_, nullptr, "None");
  EXPECT_EQ(out_.GetText(), "None\n NULL\n" + dashes + "\n");
}

// The operator name line without extension and with an extra text.
TEST_F(KyrtfoUtilDebugTest, OperatorName_WithoutExtension) {
  KyrtfoUtilDebug::DumpOperatorName(nullptr, out_);
  KyrtfoUtilDebug::DumpOperatorName(nullptr, out_, "more");
  EXPECT_EQ(out_.GetText(),
            "Run # 0  --- Operator : Unknown\nRun # 0  --- Operator : Unknown  ---  more\n");
}

// Each list's faces missing from the other, null faces left out.
TEST_F(KyrtfoUtilDebugTest, FaceListDifferences) {
  KyrListPtrKyrFace a, b;
  a.Append(Face(0));
  a.Append(Face(1));
  a.Append(nullptr);
  b.Append(Face(1));
  b.Append(Face(2));
  KyrtfoUtilDebug::DumpFaceListDifferences(a, KyrUnicodeString("A"), b, KyrUnicodeString("B"),
                                           out_);
  EXPECT_EQ(out_.GetText(),
            "\nCompare A and B:\n  Faces in A not in B:\n    - FaceTag 101\n"
            "  Faces in B not in A:\n    - FaceTag 103\n\n");
}

// The standard-output dumps: an empty or null table writes nothing; the journal check of a
// journal that takes and gives nothing is OK with empty body lists.
TEST_F(KyrtfoUtilDebugTest, StandardOutputDumps) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(TFODump(nullptr), 0);
  KyrOrxHashTable table;
  EXPECT_EQ(TFODump(&table), 0);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
  table.Insert(static_cast<KyrIOrxObject*>(body_));
  EXPECT_EQ(TFODump(&table), 0);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            "==============Start_Dump_HashTable==============\n"
            "========Number of Objects : 1=================\nKyrIOrxObject : 7\n"
            "========Number of Objects : 1=================\n"
            "==============End_Dump_HashTable==============\n");
  KyrOrxOutput::GetOut().ClearText();
  KyrtfoUtilDebug::CheckJournalForDebug(nullptr, "Op", {}, {});
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            " --- Check Journal of Op ---\n"
            "  Check Journal OK : All CM from journal belongs to Bodies.\n"
            "  InputBodyList.Size =0\n  OutputBodyList.Size =0\n");
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// Bodies sent to the explicit factory leave the implicit mode; null entries are skipped.
// The replay a stream works for is the one attached to it while it reads a record; a stream
// reading none has none (a null report).
TEST_F(KyrtfoUtilDebugTest, AssociatedReplay_TheOneAttachedToTheStream) {
  KyrOrxStream stream;
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrtfoUtilDebug::GetAssociatedOrxReplay(stream), nullptr);
  EXPECT_GT(KyrOrxnullHooks::Count(), 0);
  KyrOrxnullHooks::Reset();
  KyrExtOrxReplay replay;
  KyrExtOrxReplay::SetStreamReplay(stream, &replay);
  EXPECT_EQ(KyrtfoUtilDebug::GetAssociatedOrxReplay(stream), &replay);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  KyrExtOrxReplay::SetStreamReplay(stream, nullptr);
}

TEST_F(KyrtfoUtilDebugTest, SendToExplicitFactory) {
  body_->GetImpl()->SetMode(KyrOrxModeImplicit);
  KyrListPtrKyrBody bodies;
  bodies.Append(nullptr);
  bodies.Append(body_);
  KyrtfoUtilDebug::SendToExplicitFactory(bodies);
  EXPECT_EQ(body_->GetImpl()->GetMode(), KyrOrxModeDefault);
}

// The replay prefixes: level 0 touches nothing, level 1 gives "_" and the text to the prefix,
// level 2 the text to the forced prefix; numbers 0 to 9 get two digits, negative ones keep their
// sign; the reset clears only for the key's owner or without a key.
TEST(KyrtfoUtilDebugPrefixTest, PrefixesUnderTheLevels) {
  const auto row = static_cast<KyrtfoProjectPilot::ProjectName>(28);
  struct Row {
    int level;
    int number;
    const char* prefix;
    const char* forced;
  };
  const std::vector<Row> rows = {
      {0, 7, nullptr, nullptr},     {1, 7, "_Test#07", nullptr}, {1, 12, "_Test#12", nullptr},
      {1, -3, "_Test#-3", nullptr}, {2, 7, nullptr, "Test#07"},  {2, 0, nullptr, "Test#00"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.level) + " " + std::to_string(r.number));
    KyrOrxReplayRecord::SetPrefixeName(nullptr);
    KyrOrxReplayRecord::SetForcedPrefixeName(nullptr);
    SetTFOProjectLevel(row, r.level);
    KyrtfoUtilDebug::SetOrxReplayPrefixeName("Test", r.number);
    EXPECT_STREQ(KyrOrxReplayRecord::GetPrefixeName(), r.prefix);
    EXPECT_STREQ(KyrOrxReplayRecord::GetForcedPrefixeName(), r.forced);
  }

  SetTFOProjectLevel(row, 1);
  KyrtfoUtilDebug::SwithableSetPrefixeName("Name");
  EXPECT_STREQ(KyrOrxReplayRecord::GetPrefixeName(), "_Name");
  const auto* x = reinterpret_cast<const KyrExtTopOperator*>(0x10);
  const auto* y = reinterpret_cast<const KyrExtTopOperator*>(0x20);
  KyrtfoUtilDebug::SetExtTopKeyForPrefixeName(x);
  KyrtfoUtilDebug::SetExtTopKeyForPrefixeName(y);
  EXPECT_EQ(KyrtfoUtilDebug::GetExtTopKeyForPrefixeName(), x) << "the first key stays";
  KyrtfoUtilDebug::ResetOrxReplayPrefixeName(y);
  EXPECT_STREQ(KyrOrxReplayRecord::GetPrefixeName(), "_Name") << "another extension resets nothing";
  KyrtfoUtilDebug::ResetExtTopKeyForPrefixeName(y);
  EXPECT_EQ(KyrtfoUtilDebug::GetExtTopKeyForPrefixeName(), x);
  KyrtfoUtilDebug::ResetOrxReplayPrefixeName(x);
  EXPECT_EQ(KyrOrxReplayRecord::GetPrefixeName(), nullptr);
  EXPECT_EQ(KyrtfoUtilDebug::GetExtTopKeyForPrefixeName(), x) << "the reset keeps the key";
  KyrtfoUtilDebug::ResetExtTopKeyForPrefixeName(x);
  EXPECT_EQ(KyrtfoUtilDebug::GetExtTopKeyForPrefixeName(), nullptr);

  SetTFOProjectLevel(row, 2);
  KyrtfoUtilDebug::SwithableSetPrefixeName("Forced");
  EXPECT_STREQ(KyrOrxReplayRecord::GetForcedPrefixeName(), "Forced");
  KyrtfoUtilDebug::ResetOrxReplayPrefixeName(nullptr);
  EXPECT_EQ(KyrOrxReplayRecord::GetForcedPrefixeName(), nullptr);
  SetTFOProjectToDefaultLevel(row);
}

TEST(KyrtfoUtilDebugLiveSettingsTest, ZeroUntilSet) {
  EXPECT_EQ(KyrtfoUtilDebug::GetLiveSetting_Application(), 0);
  EXPECT_EQ(KyrtfoUtilDebug::GetLiveSetting_Industry(), 0);
  EXPECT_EQ(KyrtfoUtilDebug::GetLiveSetting_Modeler(), 0);
  KyrtfoUtilDebug::SetLiveSetting_Application(2);
  KyrtfoUtilDebug::SetLiveSetting_Industry(1);
  KyrtfoUtilDebug::SetLiveSetting_Modeler(3);
  EXPECT_EQ(KyrtfoUtilDebug::GetLiveSetting_Application(), 2);
  EXPECT_EQ(KyrtfoUtilDebug::GetLiveSetting_Industry(), 1);
  EXPECT_EQ(KyrtfoUtilDebug::GetLiveSetting_Modeler(), 3);
  KyrtfoUtilDebug::SetLiveSetting_Application(0);
  KyrtfoUtilDebug::SetLiveSetting_Industry(0);
  KyrtfoUtilDebug::SetLiveSetting_Modeler(0);
}

}  // namespace
