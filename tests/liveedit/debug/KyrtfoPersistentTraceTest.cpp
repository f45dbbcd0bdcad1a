// The persistent-cell trace: its lines on the standard output and in the trace file, the file
// bracketed by the outermost persistent operator, and the readers of the trace file (the first
// representation of a persistent cell, its history of parents and children). The trace file
// lives in a folder of the test's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "persistent/KyrPersistentTestFixture.h"
#include "KyrDebugPersistentAttribute.h"
#include "KyrMathPoint.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrRawColl.h"
#include "KyrTestOwedMembers.h"
#include "KyrtfoPersistentTrace.h"

namespace {

// A persistent extension whose work does nothing.
class IdleExtension : public KyrPersistentExtTopOperator {
 public:
  using KyrPersistentExtTopOperator::KyrPersistentExtTopOperator;
  int RunPersistentOperator() override { return 0; }
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class KyrtfoPersistentTraceTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    char pattern[] = "/tmp/pctraceXXXXXX";
    folder_ = ::mkdtemp(pattern);
    path_ = folder_ + "/tfoptrace.txt";
    KyrtfoPersistentTraceHooks::SetFilePath(path_);
    box_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    body_ =
        factory_->CreatePersistentBodyHelper(context_, brep_.BodyItf(), false, true, true, true);
  }
  void TearDown() override {
    Use(0, 0, 0);
    KyrtfoPersistentTraceHooks::SetFilePath("");
    std::remove(path_.c_str());
    ::rmdir(folder_.c_str());
    KyrPersistentTest::TearDown();
  }
  void Use(int on, int fileMode, int allDim) {
    ::setenv("KyrtfoPersistentTrace_Activation", std::to_string(on).c_str(), 1);
    ::setenv("KyrtfoPersistentTrace_FileMode", std::to_string(fileMode).c_str(), 1);
    ::setenv("KyrtfoPersistentTrace_AllDim", std::to_string(allDim).c_str(), 1);
    KyrtfoPersistentTraceHooks::Reload();
  }
  KyrPersistentCell* Face(int i) {
    KyrListPtrKyrPersistentFace faces;
    body_->GetAllFaces(faces);
    return reinterpret_cast<KyrPersistentCell*>(faces[i]);
  }
  KyrPersistentCell* Edge(int i) {
    KyrListPtrKyrPersistentEdge edges;
    body_->GetAllEdges(edges);
    return reinterpret_cast<KyrPersistentCell*>(edges[i]);
  }
  std::string Tag(KyrPersistentCell* cell) { return std::to_string(cell->GetTag()); }
  int PTagOf(KyrCell* cell) { return cell->GetBoundImplementation()->GetPersistentTag(); }
  void Write(const std::string& text) { std::ofstream(path_) << text; }

  std::string folder_;
  std::string path_;
  KyrTestBrep::Solid box_;
  KyrPersistentBody* body_ = nullptr;
};

TEST_F(KyrtfoPersistentTraceTest, Off_NothingWritten) {
  Use(0, 0, 0);
  EXPECT_FALSE(IsPCellTraceMode());
  KyrListPtrKyrPersistentCell before, after;
  before.Append(Face(1));
  after.Append(Face(2));
  const std::string text = OutputOf([&] {
    KyrtfoPCellConstr(Face(1));
    KyrtfoPCellDestr(Face(1));
    KyrtfoPCellJournalItem(before, after);
    KyrtfoPCellSetRep(Face(1), body_, RepOf(Face(1), body_), &context_, nullptr);
  });
  EXPECT_EQ(text, "");
  EXPECT_EQ(KyrtfoPCellTraceGetCell(7), 0);
}

// The lines on the standard output, exactly.
TEST_F(KyrtfoPersistentTraceTest, Lines_OnTheStandardOutput) {
  Use(1, 0, 0);
  EXPECT_TRUE(IsPCellTraceMode());
  KyrPersistentCell* a = Face(1);
  KyrPersistentCell* b = Face(2);
  KyrPersistentCell* c = Face(3);
  KyrListPtrKyrPersistentCell two, one, none, nullFirst;
  two.Append(a);
  two.Append(b);
  one.Append(c);
  nullFirst.Append(nullptr);
  nullFirst.Append(b);
  const std::string text = OutputOf([&] {
    KyrtfoPCellConstr(a);
    KyrtfoPCellDestr(b);
    KyrtfoPCellConstr(nullptr);
    KyrtfoPCellJournalItem(two, one);
    KyrtfoPCellJournalItem(none, one);
    KyrtfoPCellJournalItem(two, none);
    KyrtfoPCellJournalItem(nullFirst, one);
  });
  EXPECT_EQ(text, "--tfoPersistentTrace--PCellCreation : " + Tag(a) + "\n" +
                      "--tfoPersistentTrace--PCellDestruction : " + Tag(b) + "\n" +
                      "--tfoPersistentTrace--PCellJournal -Before- " + Tag(a) + "-" + Tag(b) +
                      " -After- " + Tag(c) + "\n" + "--tfoPersistentTrace--PCellJournal -" +
                      Tag(b) + " -After- " + Tag(c) + "\n");
}

// Representations: only faces unless every dimension is asked for; each face written goes on
// to its debug attribute.
TEST_F(KyrtfoPersistentTraceTest, Representation_OfFacesOnly) {
  Use(1, 0, 0);
  KyrListPtrKyrCell edges = RepOf(Edge(1), body_);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(OutputOf([&] { KyrtfoPCellSetRep(Edge(1), body_, edges, &context_, nullptr); }), "");
  EXPECT_EQ(OutputOf([&] { KyrtfoPCellSetRep(nullptr, body_, edges, &context_, nullptr); }), "");
  EXPECT_TRUE(NoOwedMemberMet());
  KyrListPtrKyrCell faces = RepOf(Face(2), body_);
  ASSERT_EQ(faces.Size(), 1);
  KyrRawCollint types;
  types.Append(4);
  KyrOrxOutput::RedirectStandardToStrings(true);
  ForgetOwedMembersMet();
  KyrtfoPCellSetRep(Face(2), body_, faces, &context_, &types);
  KyrtfoPCellSetRep(Face(2), body_, faces, &context_, &types);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
  const std::string line = "--tfoPersistentTrace--PCell " + Tag(Face(2)) + " Rep " +
                           std::to_string(PTagOf(faces[1])) + " In " +
                           std::to_string(body_->GetTag()) + " Type 4\n";
  EXPECT_EQ(text, line + line);
  // The represented face carries one debug attribute naming the persistent cell once.
  int found = 0;
  KyrRawCollint tags;
  for (KyrOrxAttribute* a : faces[1]->GetImpl()->GetAttributes())
    if (auto* debug = dynamic_cast<KyrDebugPersistentAttribute*>(a)) {
      ++found;
      debug->GetPCellTagList(tags);
    }
  EXPECT_EQ(found, 1);
  ASSERT_EQ(tags.Size(), 1);
  EXPECT_EQ(tags[1], Face(2)->GetTag());
}

// In file mode the outermost persistent operator holds the trace file open, trace on or off.
TEST_F(KyrtfoPersistentTraceTest, FileMode_OpenWhileTheOutermostOperatorLives) {
  Use(0, 1, 0);
  {
    IdleExtension op(&geoFactory_, configuration_, nullptr, false);
    EXPECT_TRUE(std::ifstream(path_).good()) << "opened with the trace off too";
    KyrtfoPCellConstr(Face(1));
  }
  EXPECT_EQ(Slurp(path_), "");
  std::remove(path_.c_str());

  Use(1, 1, 0);
  std::string out;
  {
    IdleExtension outer(&geoFactory_, configuration_, nullptr, false);
    out = OutputOf([&] {
      IdleExtension inner(&geoFactory_, configuration_, nullptr, false);
      KyrtfoPCellConstr(Face(1));
    });
    KyrtfoPCellDestr(Face(1));  // the inner operator left the file to the outer one
  }
  KyrtfoPCellConstr(Face(2));  // no operator holds the file
  EXPECT_EQ(out, "");
  EXPECT_EQ(Slurp(path_), "--tfoPersistentTrace--PCellCreation : " + Tag(Face(1)) + "\n" +
                              "--tfoPersistentTrace--PCellDestruction : " + Tag(Face(1)) + "\n");
}

// The first representation line of a persistent cell names its cell.
TEST_F(KyrtfoPersistentTraceTest, GetCell_FromTheFirstRepresentationLine) {
  Use(1, 0, 0);
  Write(
      "--tfoPersistentTrace--PCellCreation : 7\n"
      "--tfoPersistentTrace--PCell 17 Rep 99 In 3\n"
      "--tfoPersistentTrace--PCell 7 Rep 41 In 3\n"
      "--tfoPersistentTrace--PCell 7 Rep 42 In 3 Type 1\n");
  EXPECT_EQ(KyrtfoPCellTraceGetCell(7), 41);
  EXPECT_EQ(KyrtfoPCellTraceGetCell(17), 99);
  EXPECT_EQ(KyrtfoPCellTraceGetCell(8), 0);
  EXPECT_EQ(KyrtfoPCellTraceGetCell(0), 0);
  std::remove(path_.c_str());
  EXPECT_EQ(KyrtfoPCellTraceGetCell(7), 0) << "no file";
}

// The history: representations, then the parents and children from the journal lines.
TEST_F(KyrtfoPersistentTraceTest, DumpHistory_ParentsAndChildren) {
  Use(1, 0, 0);
  Write(
      "--tfoPersistentTrace--PCell 13 Rep 41 In 3 Type 2\n"
      "--tfoPersistentTrace--PCellJournal -Before- 12-13 -After- 20\n"
      "--tfoPersistentTrace--PCellJournal -Before- 5 -After- 13-14\n");
  const std::string frame = "---------------------------------------------\n";
  const std::string head =
      frame + "         PersistentCell %\n Rep [Cell tag] In [Body tag] Type #\n" + frame;
  auto headOf = [&](const std::string& tag) {
    std::string h = head;
    h.replace(h.find('%'), 1, tag);
    return h;
  };
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrtfoPCellTraceDumpHistory(13, KyrOrxOutput::GetOut());
  std::string thirteen = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(thirteen, headOf("13") + "Rep 41 In 3 Type 2\n" +
                          "\nPCell 13 Parents PersistentCell tags : \n 5 \n" +
                          "\nPCell 13 Children PersistentCell tags : \n 20\n " + frame);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrtfoPCellTraceDumpHistory(20, KyrOrxOutput::GetOut());
  std::string twenty = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(twenty, headOf("20") + "\nPCell 20 Parents PersistentCell tags : \n 12-13 \n" + frame);
  std::remove(path_.c_str());
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrtfoPCellTraceDumpHistory(20, KyrOrxOutput::GetOut());
  std::string frameOnly = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(frameOnly, headOf("20") + frame);
}

// The dump of a cell's debug attribute: the history of each persistent cell it stood for, once
// per distinct tag and in the order recorded, whatever the bodies.
TEST_F(KyrtfoPersistentTraceTest, AttributeDump_OneHistoryPerDistinctTag) {
  ForgetOwedMembersMet();
  Use(1, 0, 0);
  Write(
      "--tfoPersistentTrace--PCell 13 Rep 41 In 3 Type 2\n"
      "--tfoPersistentTrace--PCell 20 Rep 42 In 4\n"
      "--tfoPersistentTrace--PCellJournal -Before- 12-13 -After- 20\n");
  auto historyOf = [](int tag) {
    KyrOrxOutput out;
    KyrtfoPCellTraceDumpHistory(tag, out);
    return out.GetText();
  };
  struct Row {
    const char* name;
    std::vector<std::pair<int, int>> pairs;  // (persistent cell, body)
    std::vector<int> histories;
  };
  const Row rows[] = {
      {"none", {}, {}},
      {"one cell in two bodies", {{13, 3}, {13, 4}}, {13}},
      {"order of recording kept", {{20, 4}, {13, 3}}, {20, 13}},
      {"a tag seen again later", {{13, 3}, {20, 4}, {13, 5}}, {13, 20}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrDebugPersistentAttribute attribute;
    for (const auto& [cell, body] : row.pairs) attribute.AppendPCellTag(cell, body);
    std::string expected;
    for (int tag : row.histories) expected += historyOf(tag);
    KyrOrxOutput out;
    attribute.Dump(out);
    EXPECT_EQ(out.GetText(), expected);
  }
  // The history itself names the representation and the journal neighbours.
  const std::string thirteen = historyOf(13);
  EXPECT_NE(thirteen.find("Rep 41 In 3 Type 2\n"), std::string::npos);
  EXPECT_NE(thirteen.find("Children PersistentCell tags : \n 20\n"), std::string::npos);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
