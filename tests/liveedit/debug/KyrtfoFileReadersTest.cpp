// The CSV and text readers on small files of a temporary folder and on strings in memory,
// their dumps, and the splitting of a string at a separator.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "KyrOrxOutput.h"
#include "KyrUnicodeString.h"
#include "KyrtfoCSVFile.h"
#include "KyrtfoCSVLine.h"
#include "KyrtfoTxtFile.h"
#include "KyrtfoTxtLine.h"
#include "KyrtfoUnicodeStringUtil.h"

namespace {

class KyrtfoFileReaders : public ::testing::Test {
 protected:
  // Writes `bytes` into a new file of the temporary folder and answers its path.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + "tfo_reader_" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    written_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const std::string& path : written_) std::remove(path.c_str());
  }
  static std::vector<std::vector<std::string>> Elements(const KyrtfoCSVFile& file) {
    std::vector<std::vector<std::string>> lines;
    for (const KyrtfoCSVLine* line = file.Next(nullptr); line; line = file.Next(line)) {
      lines.emplace_back();
      for (int i = 0; i < line->Size(); ++i)
        lines.back().push_back(line->GetElement(i)->CastToCharPtr());
    }
    return lines;
  }
  static std::vector<std::string> Texts(const KyrtfoTxtFile& file) {
    std::vector<std::string> texts;
    for (const KyrtfoTxtLine* line = file.Next(nullptr); line; line = file.Next(line)) {
      KyrOrxOutput out;
      line->Dump(out);
      texts.push_back(out.GetText().substr(0, out.GetText().size() - 1));
    }
    return texts;
  }
  std::vector<std::string> written_;
};

TEST_F(KyrtfoFileReaders, CSVFile_LinesAndElements) {
  using Lines = std::vector<std::vector<std::string>>;
  const struct {
    const char* name;
    std::string bytes;
    Lines expected;
  } rows[] = {
      {"empty line skipped", "x\n\ny,z\n", Lines{{"x"}, {"y", "z"}}},
      {"runs of cuts", ",a,\r\n", Lines{{"a"}}},
      {"no quoting, blanks kept", "\"p,q\", r \n", Lines{{"\"p", "q\"", " r "}}},
      {"last single character without line feed", "ab\nc", Lines{{"ab"}}},
      {"long line in pieces", std::string(150, 'w') + "\n",
       Lines{{std::string(99, 'w')}, {std::string(51, 'w')}}},
  };
  for (const auto& row : rows) {
    KyrtfoCSVFile file(KyrUnicodeString(Write("csv", row.bytes).c_str()));
    EXPECT_EQ(Elements(file), row.expected) << row.name;
  }
  KyrtfoCSVFile missing(KyrUnicodeString((::testing::TempDir() + "tfo_no_such_file").c_str()));
  EXPECT_EQ(missing.Next(nullptr), nullptr) << "a file that cannot be opened has no lines";
  KyrtfoCSVFile dangerous(KyrUnicodeString("; touch tfo_reader_ran"));
  EXPECT_EQ(dangerous.Next(nullptr), nullptr) << "a path is opened, never run";
  EXPECT_FALSE(std::ifstream("tfo_reader_ran").good());
}

TEST_F(KyrtfoFileReaders, CSVFile_FromStringsAndDump) {
  KyrListValKyrUnicodeString strings;
  strings.Append(KyrUnicodeString("a,b"));
  strings.Append(KyrUnicodeString("c"));
  strings.Append(KyrUnicodeString(""));
  strings.Append(KyrUnicodeString("dd"));
  KyrtfoCSVFile file(strings);
  KyrOrxOutput out;
  file.Dump(out);
  EXPECT_EQ(out.GetText(),
            "==================\n|    CSV File    |\n==================\n"
            "Line #1 | a | b\n"
            "Line #2 | dd\n");
  const KyrtfoCSVLine* first = file.Next(nullptr);
  EXPECT_EQ(first->GetElement(2), nullptr);
  EXPECT_EQ(first->GetElement(-1), nullptr);
}

TEST_F(KyrtfoFileReaders, TxtFile_LinesCutBeforeTheirLineFeed) {
  KyrtfoTxtFile file;
  file.Parsing(KyrUnicodeString(Write("txt", "ab\n\nc\nlast without end").c_str()));
  EXPECT_EQ(Texts(file), (std::vector<std::string>{"ab", "last without end"}));
  file.Parsing(KyrUnicodeString(Write("txt2", "more\n").c_str()));
  EXPECT_EQ(Texts(file).size(), 2u) << "a file object is read once";
  KyrOrxOutput out;
  file.Dump(out);
  EXPECT_EQ(out.GetText(),
            "==================\n|    Txt File    |\n==================\n"
            "Line #1ab\n"
            "Line #2last without end\n");
  KyrtfoTxtFile empty;
  EXPECT_EQ(empty.Next(nullptr), nullptr);
}

// A reader of its own lines, as other libraries derive them.
class CountingLine : public KyrtfoTxtLine {
 public:
  explicit CountingLine(const KyrUnicodeString& text) : KyrtfoTxtLine(text) {}
};
class CountingReader : public KyrtfoTxtFile {
 public:
  int made = 0;

 protected:
  KyrtfoTxtLine* CreateOneLine(const KyrUnicodeString& text) override {
    ++made;
    return new CountingLine(text);
  }
};

TEST_F(KyrtfoFileReaders, TxtFile_LinesMadeByTheDerivedReader) {
  CountingReader reader;
  KyrListValKyrUnicodeString strings;
  for (const char* s : {"first", "x", "second"}) strings.Append(KyrUnicodeString(s));
  reader.Parsing(strings);
  EXPECT_EQ(reader.made, 2);
  EXPECT_NE(dynamic_cast<CountingLine*>(reader.Next(nullptr)), nullptr);
  EXPECT_EQ(reader.Next(nullptr)->CastToRibbonFeatureCondition(), nullptr);
}

TEST(KyrtfoUnicodeStringUtilTest, Separate_PiecesAndAnswer) {
  const struct {
    const char* text;
    const char* separator;
    bool answer;
    std::vector<std::string> pieces;
  } rows[] = {
      {"a;;b;", ";", true, {"a", "b"}},
      {"  a b  ", ";", false, {"a b"}},
      {"", ";", false, {}},
      {"   ", ";", false, {}},
      {"a;b", "", false, {}},
      {";a::b::c", "::", true, {";a", "b", "c"}},
      {" x ; y ", ";", true, {"x ", " y"}},
  };
  for (const auto& row : rows) {
    KyrListValKyrUnicodeString out;
    out.Append(KyrUnicodeString("stale"));
    EXPECT_EQ(KyrtfoUnicodeStringUtil::Separate(row.text, row.separator, out), row.answer)
        << row.text;
    std::vector<std::string> pieces;
    for (int i = 1; i <= out.Size(); ++i) pieces.push_back(out[i].CastToCharPtr());
    EXPECT_EQ(pieces, row.pieces) << row.text;
  }
}

}  // namespace
