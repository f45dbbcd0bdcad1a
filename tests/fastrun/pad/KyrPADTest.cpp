// The persistent/appeared/disappeared analysis of two bodies or two lists of cells: the verdict
// text and the changed dimensions for states that differ at one level, the classes per kind, the
// level to go and the re-runs it triggers, face orientations in shells, duplications, the
// targeted descent below faces on chosen surfaces, and the misuse reports.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

#include "KyrAdaptiveHashTable.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPAD.h"
#include "KyrPADTestBodies.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqSmartBodyDuplicator.h"

namespace {

// Returns the whole text that StreamResult writes, so a case compares wording, order and counts in
// one string.
std::string Verdict(const KyrPAD& pad) {
  KyrOrxOutput out;
  pad.StreamResult(out);
  return out.GetText();
}

// The downcast is unchecked, so callers may pass only vertices, edges, faces or volumes, never a
// body or a domain such as a loop. Order is kept, and no ownership is taken here.
KyrListPtrKyrCell ListOf(std::initializer_list<KyrTopology*> cells) {
  KyrListPtrKyrCell list;
  for (KyrTopology* cell : cells) list.Append(static_cast<KyrCell*>(cell));
  return list;
}

// ---------------------------------------------------------------------------------------------
// Verdicts and changed dimensions.

struct VerdictCase {
  const char* name;
  // Builds the analysis but leaves Run to the test. The returned analysis points at cells of the
  // given bodies, so those have to live longer than it does.
  std::function<std::unique_ptr<KyrPAD>(KyrPADTestBodies&)> make;
  const char* verdict;
  std::array<int, 5> notPersistentCell;  // IsThereNotPersistentCell for dimensions 0 to 4
  int notPersistentDomain;               // IsThereNotPersistentDomainOfHighestDimensions
};

// GoogleTest finds this by argument lookup and prints the name in failure messages instead of the
// bytes of the struct.
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class KyrPADVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(KyrPADVerdictTest, RunOfTheCase_WritesVerdictAndFindsChangedDimensions) {
  const VerdictCase& c = GetParam();
  // Declared before the analysis, so it is destroyed after it.
  KyrPADTestBodies bodies;
  std::unique_ptr<KyrPAD> pad = c.make(bodies);
  pad->Run();
  EXPECT_EQ(Verdict(*pad), c.verdict);
  for (int dimension = 0; dimension <= 4; ++dimension) {
    EXPECT_EQ(pad->IsThereNotPersistentCell(dimension), c.notPersistentCell[dimension])
        << "dimension " << dimension;
  }
  // This is separate from the cell answers: exchanged faces give 1 for three cell dimensions and
  // still 0 here, while a new lump over an old volume gives 1.
  EXPECT_EQ(pad->IsThereNotPersistentDomainOfHighestDimensions(), c.notPersistentDomain);
}

// The text names only the highest changed dimension from 0 to 3 and leaves out a count that is
// zero. A change seen only at dimension 4 therefore still reads "PAD : OK", and the array is what
// shows it.
const VerdictCase kVerdictCases[] = {
    {"BodyAgainstItself",
     [](KyrPADTestBodies& b) { return std::make_unique<KyrPAD>(b.CubeBody(), b.CubeBody()); },
     "PAD : OK",
     {0, 0, 0, 0, 0},
     0},
    // The copy has its own volume, so the highest change is the volume, not the face.
    {"CopyWithOneFaceReplaced",
     [](KyrPADTestBodies& b) {
       return std::make_unique<KyrPAD>(b.CubeBody(),
                                       b.MakeCopyWithFace5Replaced(b.MakeReplacementOfFace5()));
     },
     "PAD : KO Dimension : 3 , Appeared : 1 , DisAppeared : 1",
     {0, 0, 1, 1, 1},
     1},
    // Only the body and its lump are new: no cell changed, but a domain did.
    {"NewLumpOverTheSameVolume",
     [](KyrPADTestBodies& b) {
       return std::make_unique<KyrPAD>(b.CubeBody(), b.MakeBodySharingTheVolume());
     },
     "PAD : OK",
     {0, 0, 0, 0, 1},
     1},
    {"ExtraVertexInTheNewCells",
     [](KyrPADTestBodies& b) {
       // These lists count from 1. The first vertex is on both sides and stays persistent; the
       // second is on the new side alone, which gives the single appeared cell of dimension 0.
       KyrListPtrKyrCell vertices = KyrPADTestBodies::CellsOf(b.CubeBody(), 0);
       return std::make_unique<KyrPAD>(ListOf({vertices[1]}), ListOf({vertices[1], vertices[2]}));
     },
     "PAD : KO Dimension : 0 , Appeared : 1",
     {1, 0, 0, 0, 0},
     0},
    // Every vertex still ends an edge that stays.
    {"OneEdgeLeftOutOfTheNewCells",
     [](KyrPADTestBodies& b) {
       KyrListPtrKyrCell edges = KyrPADTestBodies::CellsOf(b.CubeBody(), 1);
       // The removal has to act on a list of its own: with 12 old edges and 11 new ones, exactly
       // one edge disappears. Were both names the same list, nothing would differ.
       KyrListPtrKyrCell fewer = edges;
       fewer.RemovePosition(1);
       return std::make_unique<KyrPAD>(edges, fewer);
     },
     "PAD : KO Dimension : 1 , DisAppeared : 1",
     {0, 1, 0, 0, 0},
     0},
    // z = 0 and z = 1 against z = 1 and y = 0: y = 0 shares one edge with each old face.
    {"FacesExchangedInTheCells",
     [](KyrPADTestBodies& b) {
       // The old faces have 8 edges and 8 vertices. The new ones keep the 4 edges of z = 1 and the
       // one that y = 0 shares with z = 0, so 3 edges disappear and the 2 upright edges of y = 0
       // appear. The 2 vertices of z = 0 away from y = 0 disappear. Hence the 1 at dimensions 0
       // and 1 too, although the verdict speaks of the faces alone.
       return std::make_unique<KyrPAD>(ListOf({b.Face(0), b.Face(1)}),
                                       ListOf({b.Face(1), b.Face(2)}));
     },
     "PAD : KO Dimension : 2 , Appeared : 1 , DisAppeared : 1",
     {1, 1, 1, 0, 0},
     0},
};

// The generator turns the case name into part of the test name, so names have to be unique within
// the table and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, KyrPADVerdictTest, ::testing::ValuesIn(kVerdictCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Classes per kind.

// The cube against its copy with the face x = 1 replaced by another face on the same edges.
class KyrPADReplacedFaceTest : public ::testing::Test {
 protected:
  // The order of these four members matters: each initializer uses the ones above it, and members
  // are initialized in the order of declaration. Destruction goes the other way, so the analysis
  // is gone before the bodies it points into.
  KyrPADTestBodies bodies_;
  KyrVqFace* replacement_ = bodies_.MakeReplacementOfFace5();
  KyrBody* copy_ = bodies_.MakeCopyWithFace5Replaced(replacement_);
  KyrPAD pad_{bodies_.CubeBody(), copy_};

  KyrTopology* Replacement() const { return KyrPADTestBodies::Itf(replacement_); }
  // Position 1 is the first cell of the list. The list is a temporary, but the pointer is copied
  // out before it dies, and the edge itself belongs to the cube.
  KyrTopology* AnyEdge() const { return KyrPADTestBodies::CellsOf(bodies_.CubeBody(), 1)[1]; }
  KyrTopology* AnyVertex() const { return KyrPADTestBodies::CellsOf(bodies_.CubeBody(), 0)[1]; }
};

struct KindCounts {
  const char* name;
  int kind;
  int persistent, appeared, disappeared;
};

void PrintTo(const KindCounts& c, std::ostream* os) { *os << c.name; }

// The base fixture is already a ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base and make its members ambiguous.
class KyrPADKindCountsTest : public KyrPADReplacedFaceTest,
                             public ::testing::WithParamInterface<KindCounts> {};

TEST_P(KyrPADKindCountsTest, FullRun_ClassifiesEveryKind) {
  const KindCounts& c = GetParam();
  pad_.Run();
  // The row for all kinds is the sum of the others: 5 faces, 5 loops, 12 edges and 8 vertices make
  // 30 persistent elements, and body, lump, volume, shell, face and loop make the 6 on each
  // changed side.
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, c.kind), c.persistent);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Appeared, c.kind), c.appeared);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Disappeared, c.kind), c.disappeared);
}

// What lies under the replaced face and its replacement (one loop each, the same four edges) is
// persistent where another face keeps it.
const KindCounts kKindCounts[] = {
    {"Bodies", KyrPAD_Body, 0, 1, 1},
    {"Lumps", KyrPAD_Lump, 0, 1, 1},
    {"Volumes", KyrPAD_Volume, 0, 1, 1},
    {"Shells", KyrPAD_Shell, 0, 1, 1},
    {"Faces", KyrPAD_Face, 5, 1, 1},
    {"Wires", KyrPAD_Wire, 0, 0, 0},
    {"Loops", KyrPAD_Loop, 5, 1, 1},
    {"Edges", KyrPAD_Edge, 12, 0, 0},
    {"VerticesInVolumes", KyrPAD_VertexInVolume, 0, 0, 0},
    {"VerticesInFaces", KyrPAD_VertexInFace, 0, 0, 0},
    {"Vertices", KyrPAD_Vertex, 8, 0, 0},
    {"AllKinds", KyrPAD_AllTypes, 30, 6, 6},
};

INSTANTIATE_TEST_SUITE_P(Kinds, KyrPADKindCountsTest, ::testing::ValuesIn(kKindCounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrPADReplacedFaceTest, ObjectQueries_AnswerTheirClass) {
  pad_.Run();
  struct Row {
    const char* what;
    KyrTopology* object;
    int expected;  // the class it is in
  } rows[] = {
      {"replaced face", bodies_.Face(5), KyrPAD_Disappeared},
      {"replacement", Replacement(), KyrPAD_Appeared},
      {"kept face", bodies_.Face(0), KyrPAD_Persistent},
      {"old volume", KyrPADTestBodies::Itf(bodies_.cube.volumes[0]), KyrPAD_Disappeared},
      {"new body", copy_, KyrPAD_Appeared},
      {"edge", AnyEdge(), KyrPAD_Persistent},
      {"vertex", AnyVertex(), KyrPAD_Persistent},
  };
  for (const Row& row : rows) {
    for (int comparison : {KyrPAD_Disappeared, KyrPAD_Persistent, KyrPAD_Appeared}) {
      // Each object is asked for all three classes, so an object that sits in two of them fails as
      // well as one in the wrong class. The last argument, 0, forbids a descent; none is needed
      // after a full run.
      EXPECT_EQ(pad_.Is(comparison, row.object, 0), comparison == row.expected ? 1 : 0)
          << row.what << " class " << comparison;
    }
    // Original means known to the analysis from either side: the replacement and the new body
    // count as well, although they are only in the new input.
    EXPECT_EQ(pad_.IsOriginal(row.object), 1) << row.what;
  }
  EXPECT_EQ(pad_.Is(KyrPAD_Persistent, nullptr, 1), 0);
  // Positions count from 0 here, unlike the cell lists. One face appeared, so position 0 holds it
  // and position 1 is already past the end and gives null.
  EXPECT_EQ(pad_.GetIthElement(0, KyrPAD_Appeared, KyrPAD_Face, 0), Replacement());
  EXPECT_EQ(pad_.GetIthElement(1, KyrPAD_Appeared, KyrPAD_Face, 0), nullptr);
}

// The table of originals of a class is the union over every kind, the very table that the
// object queries read: each element of the class is in it, and no element of another class.
TEST_F(KyrPADReplacedFaceTest, TableOfOriginalTopologies_IsTheClassOverEveryKind) {
  // There is no table before the first run, so callers have to expect null.
  EXPECT_EQ(pad_.GetTableOfOriginalTopologies(KyrPAD_Appeared), nullptr);
  pad_.Run();
  for (int comparison : {KyrPAD_Disappeared, KyrPAD_Persistent, KyrPAD_Appeared}) {
    const KyrAdaptiveHashTable* table = pad_.GetTableOfOriginalTopologies(comparison);
    ASSERT_NE(table, nullptr) << "class " << comparison;
    EXPECT_EQ(table->Size(), pad_.GetNbElements(comparison, KyrPAD_AllTypes));
    for (int other : {KyrPAD_Disappeared, KyrPAD_Persistent, KyrPAD_Appeared}) {
      // Taking the elements of all three classes (6, 30 and 6) against each table checks both
      // directions: nothing of the class is missing and nothing of another class has slipped in.
      for (int i = 0; i < pad_.GetNbElements(other, KyrPAD_AllTypes); ++i) {
        // The last argument, 0, asks for the element itself and not for a recorded duplicate,
        // since the table holds originals.
        KyrTopology* element = pad_.GetIthElement(i, other, KyrPAD_AllTypes, 0);
        EXPECT_EQ(table->Locate(element) != nullptr, other == comparison)
            << "class " << comparison << ", element " << i << " of class " << other;
      }
    }
  }
  EXPECT_NE(pad_.GetTableOfOriginalTopologies(KyrPAD_Appeared)->Locate(Replacement()), nullptr);
}

// The stored inputs and the level to go read back as given.
TEST(KyrPADStoredMembersTest, NewCellsAndTypeToGo_ReadBackAsGiven) {
  KyrPADTestBodies bodies;
  KyrTopology* face = bodies.Face(0);
  KyrTopology* other = bodies.Face(1);
  KyrPAD pad(ListOf({bodies.Face(2)}), ListOf({face}));
  // Adds to the new cells given at construction instead of replacing them: the first face stays at
  // position 1 and this one takes position 2.
  pad.SetCellInNewCellsList(static_cast<KyrCell*>(other));
  ASSERT_EQ(pad.GetNewCellsList().Size(), 2);
  EXPECT_EQ(pad.GetNewCellsList()[1], face);
  EXPECT_EQ(pad.GetNewCellsList()[2], other);
  // Without any setter the analysis is meant to go all the way down to the vertices.
  EXPECT_EQ(pad.GetStoredTypeToGo(), KyrPAD_Vertex);
  pad.SetDimensionToGo(2);
  EXPECT_EQ(pad.GetStoredTypeToGo(), KyrPAD_Face);
}

// ---------------------------------------------------------------------------------------------
// Level to go and re-runs.

TEST_F(KyrPADReplacedFaceTest, LevelToGoFaces_LeavesEdgesUntilAQueryAsksForThem) {
  // Has to come before Run, which otherwise goes down to the vertices at once and leaves nothing
  // for the queries below to trigger.
  pad_.SetDimensionToGo(2);
  pad_.Run();
  EXPECT_EQ(pad_.GetLevelReached(), KyrPAD_Face);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_Face), 5);
  // Loops are classified together with the edges, not with the faces that carry them, so a stop at
  // the faces leaves them uncounted. Counting does not take the analysis deeper; it reports 0 for
  // a level not yet reached.
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_Loop), 0);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_Edge), 0);

  // The edge is unknown at the face level, so this question first runs the analysis down, but only
  // as far as the edges; the vertices stay at 0 until something asks for them.
  EXPECT_EQ(pad_.IsOriginal(AnyEdge()), 1);
  EXPECT_EQ(pad_.GetLevelReached(), KyrPAD_Edge);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_Loop), 5);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_Edge), 12);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_Vertex), 0);

  // The answer 0 is a real one here: the question takes the analysis to the vertices and finds all
  // 8 of them kept.
  EXPECT_EQ(pad_.IsThereNotPersistentCell(0), 0);
  EXPECT_EQ(pad_.GetLevelReached(), KyrPAD_Vertex);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_Vertex), 8);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_AllTypes), 30);
  // Reaching the vertices in steps gives the same totals and verdict as a single full run.
  EXPECT_EQ(Verdict(pad_), "PAD : KO Dimension : 3 , Appeared : 1 , DisAppeared : 1");
}

TEST_F(KyrPADReplacedFaceTest, NoAutomaticReRun_AnswersFromWhatIsThere) {
  pad_.SetNoAutomaticReRun(1);
  pad_.SetDimensionToGo(2);
  pad_.Run();
  pad_.SetDimensionToGo(0);
  // With re-runs switched off, even an explicit second Run goes no deeper: it is counted, so the
  // run count is 2, but the level reached stays at the faces.
  pad_.Run();
  EXPECT_EQ(pad_.GetRunCount(), 2);
  EXPECT_EQ(pad_.GetLevelReached(), KyrPAD_Face);
  EXPECT_EQ(pad_.IsOriginal(AnyEdge()), 0);
  EXPECT_EQ(pad_.Is(KyrPAD_Persistent, AnyEdge(), pad_.GetAutomaticReRun()), 0);
  EXPECT_EQ(pad_.IsThereNotPersistentCell(2), 1);
  // At a level that was not reached, 0 means that no change is known, not that the edges were
  // compared. The line above can answer 1 because the faces were classified.
  EXPECT_EQ(pad_.IsThereNotPersistentCell(1), 0);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_Edge), 0);
  EXPECT_EQ(pad_.GetLevelReached(), KyrPAD_Face);
}

TEST_F(KyrPADReplacedFaceTest, NotRunYet_AnswersNothing) {
  EXPECT_EQ(pad_.GetLevelReached(), kKyrPAD_NoTypeReached);
  // A query can deepen an analysis that has run but does not start the first run. The run count is
  // still 0 at the end, even after the question that allows re-runs.
  EXPECT_EQ(pad_.IsOriginal(bodies_.Face(0)), 0);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_AllTypes), 0);
  EXPECT_EQ(pad_.GetIthElement(0, KyrPAD_Persistent, KyrPAD_Face, 1), nullptr);
  EXPECT_EQ(pad_.GetRunCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Orientations of faces in shells.

struct OrientationCase {
  const char* name;
  bool compare;
  int turnedIsPersistent;
  // The values are 1 or -1 for the side a face is used on in its shell, and 2 when no orientation
  // is known.
  short turnedInOld, turnedInNew, keptInOld, keptInNew;
};

void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }

class KyrPADOrientationTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(KyrPADOrientationTest, FaceTurnedInTheNewShell_IsChangedOnlyWhenOrientationsCount) {
  const OrientationCase& c = GetParam();
  KyrPADTestBodies bodies;
  KyrPAD pad(bodies.CubeBody(), bodies.MakeCopyWithTurnedFace(2));
  // Has to be set before Run, because it decides how the faces are classified.
  if (!c.compare) pad.SetNoFaceOrientationsComparison();
  pad.Run();
  KyrTopology* turned = bodies.Face(2);
  EXPECT_EQ(pad.Is(KyrPAD_Persistent, turned, 0), c.turnedIsPersistent);
  // A turned face is the same object on both sides, so when orientations count it is appeared and
  // disappeared at once, the one situation here where an object is in two classes. With 0 for
  // persistent, both of these give 1.
  EXPECT_EQ(pad.Is(KyrPAD_Appeared, turned, 0), 1 - c.turnedIsPersistent);
  EXPECT_EQ(pad.Is(KyrPAD_Disappeared, turned, 0), 1 - c.turnedIsPersistent);
  EXPECT_EQ(pad.GetNbElements(KyrPAD_Persistent, KyrPAD_Face), 5 + c.turnedIsPersistent);
  auto* turnedFace = static_cast<KyrFace*>(turned);
  auto* keptFace = static_cast<KyrFace*>(bodies.Face(0));
  // The second argument picks the side: 1 is the old shell, 0 the new one.
  EXPECT_EQ(pad.GetOrientationInShell(turnedFace, 1), c.turnedInOld);
  EXPECT_EQ(pad.GetOrientationInShell(turnedFace, 0), c.turnedInNew);
  EXPECT_EQ(pad.GetOrientationInShell(keptFace, 1), c.keptInOld);
  EXPECT_EQ(pad.GetOrientationInShell(keptFace, 0), c.keptInNew);
  // The verdict is the same in both cases because the copy has its own volume, and dimension 3
  // outranks whatever happens to the faces.
  EXPECT_EQ(Verdict(pad), "PAD : KO Dimension : 3 , Appeared : 1 , DisAppeared : 1");
}

// Switching the comparison off also means that no orientation is recorded: even the kept face then
// answers 2 on both sides, not its real 1.
const OrientationCase kOrientationCases[] = {
    {"Compared", true, 0, 1, -1, 1, 1},
    {"NotCompared", false, 1, 2, 2, 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, KyrPADOrientationTest, ::testing::ValuesIn(kOrientationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Asked before the faces are classified, the orientation first takes the analysis down to them.
TEST_F(KyrPADReplacedFaceTest, OrientationBeforeTheFaceLevel_RunsDownToTheFaces) {
  // Stops at the volumes, so the first orientation question below finds no classified faces.
  pad_.SetDimensionToGo(3);
  pad_.Run();
  auto* kept = static_cast<KyrFace*>(bodies_.Face(0));
  EXPECT_EQ(pad_.GetOrientationInShell(kept, 1), 1);
  EXPECT_EQ(pad_.GetLevelReached(), KyrPAD_Face);
  EXPECT_EQ(pad_.GetOrientationInShell(static_cast<KyrFace*>(Replacement()), 0), 1);
  // The replacement is only in the new shell, so the old side has no orientation for it and
  // answers 2.
  EXPECT_EQ(pad_.GetOrientationInShell(static_cast<KyrFace*>(Replacement()), 1), 2);
}

// ---------------------------------------------------------------------------------------------
// Duplications.

struct DuplicationCase {
  const char* name;
  bool bySmartDuplicator;
};

void PrintTo(const DuplicationCase& c, std::ostream* os) { *os << c.name; }

class KyrPADDuplicationTest : public KyrPADReplacedFaceTest,
                              public ::testing::WithParamInterface<DuplicationCase> {
 protected:
  // A face that stands for the copy of the kept face z = 0.
  KyrVqFace* copyOfFace0_ =
      bodies_.brep.MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                            {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});

  // Records the same pair in one of two ways, directly or through the log of a duplicator; the
  // test expects the same answers from both.
  void Integrate() {
    KyrVqTopology* kept = bodies_.cube.faces[0];
    if (!GetParam().bySmartDuplicator) {
      pad_.IntegrateDuplication(kept, copyOfFace0_, 1);
      return;
    }
    // The duplicator is local and gone when this method returns, so later answers rest on what the
    // analysis took from its log.
    KyrVqSmartBodyDuplicator duplicator(&bodies_.factory, bodies_.brep.Body(),
                                        KyrOrxTopologyImpl::GetImplementVqBody(copy_),
                                        static_cast<KyrOrxJournalList*>(nullptr));
    // The pair has to be in the log before the analysis reads it on the next line.
    duplicator.LogDuplication(kept, copyOfFace0_);
    pad_.IntegrateDuplication(&duplicator);
  }
};

TEST_P(KyrPADDuplicationTest, ReplacedFace_AnswersNothingAndItsCopyAnswersForIt) {
  pad_.Run();
  Integrate();
  KyrTopology* kept = bodies_.Face(0);
  KyrTopology* copy = KyrPADTestBodies::Itf(copyOfFace0_);
  for (int comparison : {KyrPAD_Disappeared, KyrPAD_Persistent, KyrPAD_Appeared}) {
    EXPECT_EQ(pad_.Is(comparison, kept, 1), 0) << comparison;
    // The copy is in neither of the two bodies, yet it answers persistent, the class of the face
    // it stands for.
    EXPECT_EQ(pad_.Is(comparison, copy, 1), comparison == KyrPAD_Persistent ? 1 : 0) << comparison;
  }
  EXPECT_EQ(pad_.GetDuplicate(kept), copy);
  EXPECT_EQ(pad_.GetOriginal(copy), kept);
  // An object without a duplicate of its own is its own answer, so callers need no null check for
  // that case.
  EXPECT_EQ(pad_.GetDuplicate(copy), copy);
  int position = -1;
  // The recorded pair does not change the stored lists: with a last argument of 0 the kept face is
  // still found in its place, and with 1 the same position gives the copy. The assertion below
  // stops the test before -1 could be used as a position.
  for (int i = 0; i < pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_Face); ++i) {
    if (pad_.GetIthElement(i, KyrPAD_Persistent, KyrPAD_Face, 0) == kept) position = i;
  }
  ASSERT_GE(position, 0);
  EXPECT_EQ(pad_.GetIthElement(position, KyrPAD_Persistent, KyrPAD_Face, 1), copy);

  // Only the rule for answering changes here, so the face is persistent again with no new run and
  // with the pair still recorded.
  pad_.SetNoConsiderDuplicatedAsRemoved(1);
  EXPECT_EQ(pad_.Is(KyrPAD_Persistent, kept, 1), 1);
}

TEST_P(KyrPADDuplicationTest, EqualPair_RecordsNothing) {
  pad_.Run();
  // A face paired with itself would otherwise count as replaced and answer nothing.
  pad_.IntegrateDuplication(bodies_.cube.faces[0], bodies_.cube.faces[0], 4);
  EXPECT_EQ(pad_.GetDuplicate(bodies_.Face(0)), bodies_.Face(0));
  EXPECT_EQ(pad_.Is(KyrPAD_Persistent, bodies_.Face(0), 1), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrPADDuplicationTest,
                         ::testing::Values(DuplicationCase{"OnePair", false},
                                           DuplicationCase{"SmartDuplicator", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Targeted descent below faces.

TEST_F(KyrPADReplacedFaceTest, ExpandFacesOnSurfaces_ClassifiesOnlyTheirLoopsAndEdges) {
  pad_.SetDimensionToGo(2);
  pad_.Run();
  KyrAdaptiveHashTable surfaces;
  // Faces are chosen by the surface they lie on, so the table holds planes and not faces. The two
  // planes pick the replaced face on the old side and its replacement on the new one.
  surfaces.Insert(KyrTestBrep::PlaneOf(bodies_.cube.faces[5]));
  surfaces.Insert(KyrTestBrep::PlaneOf(replacement_));
  pad_.ExpandFacesAccordingToSurfaces(&surfaces);
  // The level reads as edges although just two faces were opened. From here on, a reached level
  // does not mean that all edges or loops are classified: the other five faces still have theirs
  // uncounted.
  EXPECT_EQ(pad_.GetLevelReached(), KyrPAD_Edge);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_Loop), 0);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Appeared, KyrPAD_Loop), 1);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Disappeared, KyrPAD_Loop), 1);
  // The four edges of the two faces, met on both sides.
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_Edge), 4);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Appeared, KyrPAD_Edge), 0);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Disappeared, KyrPAD_Edge), 0);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Persistent, KyrPAD_AllTypes), 5 + 4);
  // Body, lump, volume, shell and face from the run, plus the loop added by the descent.
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Appeared, KyrPAD_AllTypes), 6);
}

TEST_F(KyrPADReplacedFaceTest, ExpandFacesOnSurfaces_OneSideOnly_LeavesItsEdgesOnThatSide) {
  pad_.SetDimensionToGo(2);
  pad_.Run();
  KyrAdaptiveHashTable surfaces;
  surfaces.Insert(KyrTestBrep::PlaneOf(bodies_.cube.faces[5]));
  pad_.ExpandFacesAccordingToSurfaces(&surfaces);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Disappeared, KyrPAD_Loop), 1);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Appeared, KyrPAD_Loop), 0);
  // The same four edges are persistent when both planes are given. Here the new side is not
  // opened, so they have no partner and count as disappeared; a caller who wants true classes has
  // to pass the surfaces of both sides.
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Disappeared, KyrPAD_Edge), 4);
}

TEST_F(KyrPADReplacedFaceTest, ExpandFacesOnSurfaces_OutsideTheFaceLevel_DoesNothing) {
  KyrAdaptiveHashTable surfaces;
  surfaces.Insert(KyrTestBrep::PlaneOf(bodies_.cube.faces[5]));
  pad_.SetDimensionToGo(3);
  pad_.Run();
  // The descent starts from classified faces, so at the volumes it does nothing and does not run
  // the analysis down by itself.
  pad_.ExpandFacesAccordingToSurfaces(&surfaces);
  EXPECT_EQ(pad_.GetLevelReached(), KyrPAD_Volume);

  KyrAdaptiveHashTable none;
  pad_.SetDimensionToGo(2);
  // This second run does go from the volumes to the faces, since re-runs are allowed here. Empty
  // and null tables are then tried at the level where the descent would work.
  pad_.Run();
  pad_.ExpandFacesAccordingToSurfaces(&none);
  pad_.ExpandFacesAccordingToSurfaces(nullptr);
  EXPECT_EQ(pad_.GetLevelReached(), KyrPAD_Face);
  EXPECT_EQ(pad_.GetNbElements(KyrPAD_Disappeared, KyrPAD_Loop), 0);
}

// ---------------------------------------------------------------------------------------------
// Conversions and misuse.

TEST(KyrPADConversionTest, KindsAndDimensions_MapAsTheDescentNeeds) {
  // Kinds 0 and 13 lie just outside the range and give -1. Several kinds share a dimension: 1, 2
  // and 3 all give 0.
  const int dimensionOfKind[14] = {-1, 0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 4, -1};
  for (int type = 0; type <= 13; ++type) {
    EXPECT_EQ(KyrPAD::TypeToDimension(type), dimensionOfKind[type]) << type;
  }
  // The index is shifted by one so that dimension -1 has a place. The two maps are not inverses:
  // kinds 11 and 12 both give dimension 4, but 4 gives back 11, while 12 is the answer for
  // dimensions out of range.
  const int kindOfDimension[7] = {12, 1, 4, 7, 9, 11, 12};  // dimensions -1 to 5
  for (int dimension = -1; dimension <= 5; ++dimension) {
    EXPECT_EQ(KyrPAD::DimensionToType(dimension), kindOfDimension[dimension + 1]) << dimension;
  }
  struct {
    // An equal pair answers like the next higher one, {1, 1} as {1, 2} and {3, 3} as {3, 4}, but
    // {0, 0} gives 12. A high of 4 falls back to the kind for 3 when low is 1 or 2, and a low
    // above the high gives 12.
    int low, high, kind;
  } domains[] = {{0, 2, 2}, {0, 3, 3},  {0, 0, 12}, {1, 2, 5},  {1, 3, 6}, {1, 4, 6}, {2, 3, 8},
                 {2, 4, 8}, {3, 4, 10}, {0, 4, 12}, {3, 3, 10}, {1, 1, 5}, {5, 4, 12}};
  for (const auto& d : domains) {
    EXPECT_EQ(KyrPAD::DomainType(d.low, d.high), d.kind) << d.low << "," << d.high;
  }
}

struct MisuseCase {
  const char* name;
  std::function<void(KyrPAD&, KyrPADTestBodies&)> act;
  std::function<void(KyrPAD&, KyrPADTestBodies&)> check;  // it still acts
};

void PrintTo(const MisuseCase& c, std::ostream* os) { *os << c.name; }

class KyrPADMisuseTest : public ::testing::TestWithParam<MisuseCase> {};

TEST_P(KyrPADMisuseTest, Misuse_IsReportedAndStillActs) {
  const MisuseCase& c = GetParam();
  KyrPADTestBodies bodies;
  KyrPAD pad(bodies.CubeBody(), bodies.CubeBody());
  // Taken after the constructors, so only reports made by the act are counted. The check runs
  // after the comparison, so its own calls cannot disturb the count either.
  const long before = KyrOrxnullHooks::Count();
  c.act(pad, bodies);
  EXPECT_EQ(KyrOrxnullHooks::Count() - before, 1);
  c.check(pad, bodies);
}

// A reported value still takes effect: type 0 is stored as given, dimension 4 gives the body level
// and dimension 7 ends at all types.
const MisuseCase kMisuseCases[] = {
    {"SetterAfterRun",
     [](KyrPAD& pad, KyrPADTestBodies& b) {
       pad.Run();
       // Old and new body are the same at first, so the check that they differ proves that the
       // late setter took effect.
       pad.SetNewBody(b.MakeBodySharingTheVolume());
     },
     [](KyrPAD& pad, KyrPADTestBodies&) { EXPECT_NE(pad.GetNewBody(), pad.GetOldBody()); }},
    {"TypeToGoOutOfRange", [](KyrPAD& pad, KyrPADTestBodies&) { pad.SetTypeToGo(0); },
     [](KyrPAD& pad, KyrPADTestBodies&) { EXPECT_EQ(pad.GetLevelToGo(), 0); }},
    {"DimensionToGoOfBodies", [](KyrPAD& pad, KyrPADTestBodies&) { pad.SetDimensionToGo(4); },
     [](KyrPAD& pad, KyrPADTestBodies&) { EXPECT_EQ(pad.GetLevelToGo(), KyrPAD_Body); }},
    {"DimensionToGoBeyondBodies", [](KyrPAD& pad, KyrPADTestBodies&) { pad.SetDimensionToGo(7); },
     [](KyrPAD& pad, KyrPADTestBodies&) { EXPECT_EQ(pad.GetLevelToGo(), KyrPAD_AllTypes); }},
    {"ClassOfAllOutOfRange",
     [](KyrPAD& pad, KyrPADTestBodies&) {
       pad.Run();
       // The cube against itself has 1 body, 1 lump, 1 volume, 1 shell, 6 faces, 6 loops, 12 edges
       // and 8 vertices, 36 in all.
       EXPECT_EQ(pad.GetNbElements(2, KyrPAD_AllTypes), 36);
     },
     [](KyrPAD&, KyrPADTestBodies&) {}},
    {"CellDimensionOutOfRange",
     [](KyrPAD& pad, KyrPADTestBodies&) { EXPECT_EQ(pad.IsThereNotPersistentCell(5), 0); },
     [](KyrPAD& pad, KyrPADTestBodies&) { EXPECT_EQ(pad.GetRunCount(), 0); }},
    {"NullDuplicate",
     [](KyrPAD& pad, KyrPADTestBodies& b) {
       // The null pair is not recorded, so the face remains its own duplicate.
       pad.IntegrateDuplication(b.cube.faces[0], nullptr, 1);
     },
     [](KyrPAD& pad, KyrPADTestBodies& b) { EXPECT_EQ(pad.GetDuplicate(b.Face(0)), b.Face(0)); }},
    // Two faces recorded as copies of each other: the walk along the chain ends.
    {"DuplicationCycle",
     [](KyrPAD& pad, KyrPADTestBodies& b) {
       pad.IntegrateDuplication(b.cube.faces[0], b.cube.faces[1], 1);
       pad.IntegrateDuplication(b.cube.faces[1], b.cube.faces[0], 1);
       // Following the pairs leads from face 0 to face 1 and back. The test accepts either face as
       // the end; what counts is that the walk stops, with one report for the whole sequence.
       KyrTopology* end = pad.GetDuplicate(b.Face(0));
       EXPECT_TRUE(end == b.Face(0) || end == b.Face(1));
     },
     [](KyrPAD&, KyrPADTestBodies&) {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KyrPADMisuseTest, ::testing::ValuesIn(kMisuseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Model dumps of the analysed bodies: on the first run while "KyrPAD_InputBodies" is on, and
// when a changed dimension is found while "KyrPAD_NotEqualInputBodies" is on; each dump holds the
// old body and then the new one. Switches off, or an analysis of cells alone, write nothing.

TEST(KyrPADDumpTest, SwitchedOnDumps_HoldTheOldAndTheNewBody) {
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  // Has to be in force before Run, which is when the first of the two dumps is written.
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(),
                                   {"KyrPAD_InputBodies", "KyrPAD_NotEqualInputBodies"})
          .c_str());
  KyrPADTestBodies bodies;
  KyrPAD pad(bodies.CubeBody(), bodies.MakeCopyWithFace5Replaced(bodies.MakeReplacementOfFace5()));
  // Clears what building the bodies may have recorded, so the check below covers the run, the
  // query and the dumps they write.
  ForgetOwedMembersMet();
  pad.Run();
  // The second dump depends on this question: it finds the volume changed. Without it, only the
  // file of the first run would be there.
  EXPECT_EQ(pad.IsThereNotPersistentCell(3), 1);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(
      KyrTestModelDump::FilesIn(directory.Path()),
      (std::vector<std::string>{"KyrPAD_InputBodies.NOrx", "KyrPAD_NotEqualInputBodies.NOrx"}));
  for (const char* file : {"KyrPAD_InputBodies.NOrx", "KyrPAD_NotEqualInputBodies.NOrx"}) {
    SCOPED_TRACE(file);
    // A fresh factory for each file keeps the objects read back apart from the analysed bodies, so
    // they are matched by tag and not by address.
    KyrGeoFactory factory;
    std::vector<KyrOrxObject*> roots = KyrTestModelDump::ReadDump(directory.Path() / file, factory);
    // Stops the test before the roots are indexed if the dump does not hold exactly two.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->GetTag(), pad.GetOldBody()->GetBoundImplementation()->GetTag());
    EXPECT_EQ(roots[1]->GetTag(), pad.GetNewBody()->GetBoundImplementation()->GetTag());
  }
}

TEST(KyrPADDumpTest, SwitchOffOrNoBody_WritesNothing) {
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  // The facility is on, but only for another switch.
  KyrTestModelDump::ScopedSetting setting(
      KyrTestModelDump::SettingFor(directory.Path(), {"SomeOtherSwitch"}).c_str());
  KyrPADTestBodies bodies;
  KyrPAD changed(bodies.CubeBody(),
                 bodies.MakeCopyWithFace5Replaced(bodies.MakeReplacementOfFace5()));
  changed.Run();
  // The same change that writes a dump in the test above, so the empty directory is due to the
  // switches and not to equal bodies.
  EXPECT_EQ(changed.IsThereNotPersistentCell(3), 1);
  EXPECT_TRUE(KyrTestModelDump::FilesIn(directory.Path()).empty());

  // Both switches on, but an analysis of two lists of cells has no body to save.
  KyrTestModelDump::ScopedSetting both(
      KyrTestModelDump::SettingFor(directory.Path(),
                                   {"KyrPAD_InputBodies", "KyrPAD_NotEqualInputBodies"})
          .c_str());
  KyrListPtrKyrCell edges = KyrPADTestBodies::CellsOf(bodies.CubeBody(), 1);
  KyrListPtrKyrCell fewer = edges;
  fewer.RemovePosition(1);
  KyrPAD cells(edges, fewer);
  cells.Run();
  // The missing edge makes this a changed dimension, so both occasions for a dump have come up,
  // and the directory stays empty because there is no body.
  EXPECT_EQ(cells.IsThereNotPersistentCell(1), 1);
  EXPECT_TRUE(KyrTestModelDump::FilesIn(directory.Path()).empty());
}

}  // namespace
