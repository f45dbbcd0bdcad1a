/*
 * Checks how a save request is read out of a traces string, and how a case name and number become
 * the identifier from which the file names, the function text and the registration line are built.
 */
#include <gtest/gtest.h>

#include <string>

#include "KyrSmartifyTestScenario.h"

namespace {

TEST(KyrSmartifyTestScenario, SaveRequestNeedsAnExplicitDirectoryAndCleansTheCaseName) {
  struct Case {
    const char* traces;
    bool asked;
    const char* directory;
    const char* caseName;
  };
  // SAVE= counts only at the start of an item, so XSAVE= is passed over. The directory runs up to
  // the plus sign and the case name up to the comma: dots, slashes, blanks and semicolons are
  // dropped from the name, the underscore of Case_1 stays.
  const Case cases[] = {
      {"DUMP", false, "", ""},
      {nullptr, false, "", ""},
      {"DUMP,SAVE=/tmp/out/+Case_1,X", true, "/tmp/out/", "Case_1"},
      {"SAVE=/tmp/out/", true, "/tmp/out/", ""},
      {"SAVE=+Case", false, "", "Case"},  // no directory: nothing is written
      {"SAVE=/tmp/out/+../../etc/pass wd;x", true, "/tmp/out/", "etcpasswdx"},
      {"XSAVE=/tmp/+a", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.traces ? c.traces : "null");
    std::string directory, caseName;
    // The directory alone decides the answer: SAVE=+Case gives false although its case name is
    // still filled in.
    EXPECT_EQ(KyrSmartifyTestScenario::GetSaveRequest(c.traces, directory, caseName), c.asked);
    EXPECT_EQ(directory, c.directory);
    EXPECT_EQ(caseName, c.caseName);
  }
}

TEST(KyrSmartifyTestScenario, NamesAndTexts) {
  // The number is padded with zeros to seven digits, and a longer one is kept whole.
  EXPECT_EQ(KyrSmartifyTestScenario::CaseIdentifier("", 12), "_0000012");
  EXPECT_EQ(KyrSmartifyTestScenario::CaseIdentifier("Box", 123456789), "Box_123456789");
  const std::string id = KyrSmartifyTestScenario::CaseIdentifier("Box", 3);
  EXPECT_EQ(KyrSmartifyTestScenario::ModelFileName(id), "Box_0000003.NOrx");
  EXPECT_EQ(KyrSmartifyTestScenario::ToSmartifyJournalFileName(id),
            "Box_0000003_ToSmartifyJournal.jref");
  EXPECT_EQ(KyrSmartifyTestScenario::ReferenceJournalFileName(id),
            "Box_0000003_ReferenceJournal.jref");
  EXPECT_EQ(KyrSmartifyTestScenario::FunctionText(id, 17, -1, 0),
            "int Box_0000003(NoxManager *iManager)\n"
            "{\n"
            "  OrxTestSmartifyBodyUsingJournals(iManager, \"Box_0000003.NOrx\", 17, -1, "
            "\"Box_0000003_ToSmartifyJournal.jref\", \"Box_0000003_ReferenceJournal.jref\", 0);\n"
            "  return 0;\n"
            "}\n"
            "\n");
  EXPECT_EQ(KyrSmartifyTestScenario::RegistrationLine(id),
            "Manager->AddNox(\"Box_0000003\", OK, Box_0000003);\n");
}

}  // namespace
