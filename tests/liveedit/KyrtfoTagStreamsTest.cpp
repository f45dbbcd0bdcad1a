// The tag-based records of the face-editing utilities on a box: objects read back by tag in
// their factory, null and unresolved entries, the lists that readers empty first, journals and
// transformations.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathTransformation.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoFaceUtil.h"
#include "KyrtfoVertexUtil.h"
#include "live/KyrLiveBody.h"

namespace {

// Writes objects of a cube to one stream as tags, reads them back from a second stream and
// compares the pointers. Each test makes its writes through Writer, then calls Reader, which ends
// the writing and opens the result for reading. The reads must follow the order of the writes,
// record for record. The cube and the readers share one factory, so a tag that resolves leads back
// to the very object that was written. A final check that no bytes are left shows that the readers
// together consumed what was written.
class KyrtfoTagStreamsTest : public ::testing::Test {
 protected:
  void SetUp() override { solid_ = brep_.MakeClosedCube(); }
  KyrOrxStream& Writer() {
    out_.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    return out_;
  }
  // Closes out_ before in_ opens on its content, so a record has to be written before this call to
  // be seen by the reads.
  KyrOrxStream& Reader() {
    in_.BeginRead(out_.EndWrite());
    return in_;
  }
  // The index counts from 0, as in the solid's face array, while the Kyr lists in these tests are
  // indexed from 1.
  KyrCell* Face(int i) {
    return dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }

  // Declared before brep_, which is built on it: members are made in this order and destroyed in
  // reverse, so the factory outlives the brep.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrOrxStream out_, in_;
};

TEST_F(KyrtfoTagStreamsTest, ObjectLists_NullsAndOtherKindsReadAsNull) {
  KyrListPtrKyrCell cells;
  cells.Append(Face(0));
  cells.Append(nullptr);
  cells.Append(Face(1));
  KyrListPtrKyrVertex vertices;
  KyrListPtrKyrCell bodyVertices;
  // Dimension 0 collects the vertices of the body, as cells; the cast below turns the first of
  // them into a vertex.
  brep_.BodyItf()->GetAllCells(bodyVertices, 0);
  vertices.Append(dynamic_cast<KyrVertex*>(bodyVertices[1]));
  vertices.Append(nullptr);
  KyrListPtrKyrFace faces;
  faces.Append(dynamic_cast<KyrFace*>(Face(2)));
  KyrOrxStream& out = Writer();
  KyrtfoBodyUtil::StreamBody(brep_.BodyItf(), out);
  KyrtfoBodyUtil::StreamBody(nullptr, out);
  KyrtfoBodyUtil::StreamCellList(cells, out);
  KyrtfoVertexUtil::StreamVertexList(vertices, out);
  KyrtfoFaceUtil::StreamFaceList(faces, out);
  // A face's tag read as a body gives null.
  KyrListPtrKyrCell wrongKind;
  wrongKind.Append(Face(3));
  // Written last, so it is the record left for the read with a null factory at the end of the
  // test.
  KyrtfoBodyUtil::StreamCellList(wrongKind, out);

  KyrOrxStream& in = Reader();
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamBody(in, &factory_), brep_.BodyItf());
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamBody(in, &factory_), nullptr);
  KyrListPtrKyrCell readCells;
  readCells.Append(Face(5));  // readers append
  KyrtfoBodyUtil::UnStreamCellList(readCells, in, &factory_);
  // The face put in beforehand plus three entries read make 4. The written entries 1 to 3 are
  // found at 2 to 4, and the null keeps its place between the two faces.
  ASSERT_EQ(readCells.Size(), 4);
  EXPECT_EQ(readCells[2], Face(0));
  EXPECT_EQ(readCells[3], nullptr);
  EXPECT_EQ(readCells[4], Face(1));
  // A vertex list skips what does not resolve to a vertex.
  KyrListPtrKyrVertex readVertices;
  KyrtfoVertexUtil::UnStreamVertexList(readVertices, in, &factory_);
  // Two entries were written, a vertex and a null, and one remains; a cell list would have kept
  // both.
  ASSERT_EQ(readVertices.Size(), 1);
  EXPECT_EQ(readVertices[1], vertices[1]);
  KyrListPtrKyrFace readFaces;
  KyrtfoFaceUtil::UnStreamFaceList(readFaces, in, &factory_, false);
  ASSERT_EQ(readFaces.Size(), 1);
  EXPECT_EQ(readFaces[1], faces[1]);
  // Without container every entry is null, and the stream stays in step.
  KyrListPtrKyrCell blind;
  KyrtfoBodyUtil::UnStreamCellList(blind, in, nullptr);
  ASSERT_EQ(blind.Size(), 1);
  EXPECT_EQ(blind[1], nullptr);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

TEST_F(KyrtfoTagStreamsTest, LiveBodiesJournalsAndTransformations) {
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
  KyrListPtrKyrLiveBody lives;
  lives.Append(live);
  lives.Append(nullptr);
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(solid_.faces[0]->GetInterface());
  // This one deletion is what the journal holds, hence the single item of type 26 expected after
  // reading.
  journal.ReportDeletion(firsts);
  // A rotation about an axis off the origin: its matrix is not symmetric.
  const KyrMathTransformation moved =
      KyrMathTransformation::Rotation(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 0, 1), 0.5);
  KyrOrxStream& out = Writer();
  KyrtfoBodyUtil::StreamLiveBody(live, out);
  KyrtfoBodyUtil::StreamLiveBody(nullptr, out);
  KyrtfoBodyUtil::StreamListOfKyrLiveBody(lives, out);
  KyrtfoBodyUtil::StreamJournal(&journal, out, &factory_);
  KyrtfoBodyUtil::StreamJournal(nullptr, out, &factory_);
  KyrtfoBodyUtil::StreamKyrMathTransformation(&moved, out);
  KyrtfoBodyUtil::StreamKyrMathTransformation(nullptr, out);

  KyrOrxStream& in = Reader();
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamLiveBody(in, &factory_), live);
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamLiveBody(in, &factory_), nullptr);
  KyrListPtrKyrLiveBody readLives;
  readLives.Append(live);  // the reader of live-body lists empties the list first
  KyrtfoBodyUtil::UnStreamListOfKyrLiveBody(readLives, in, &factory_);
  // One live body was in the list and two entries were written: 2 shows that the list was emptied,
  // where appending would give 3. The null entry is kept, unlike in a vertex list.
  ASSERT_EQ(readLives.Size(), 2);
  EXPECT_EQ(readLives[1], live);
  EXPECT_EQ(readLives[2], nullptr);
  // Declared before readJournal, which refers to it, so that it is destroyed after the journal.
  KyrSoftwareConfiguration configuration;
  std::unique_ptr<KyrOrxJournalList> readJournal(
      KyrtfoBodyUtil::UnStreamJournal(in, &factory_, &configuration));
  ASSERT_NE(readJournal, nullptr);
  EXPECT_EQ(readJournal->GetConfiguration(), &configuration);
  std::vector<KyrOrxJournalItem*> items;
  readJournal->CollectItems(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), 26);
  EXPECT_TRUE(readJournal->IsDeleted(solid_.faces[0]->GetInterface()));
  // A null journal comes back as a null pointer, not as an empty journal.
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamJournal(in, &factory_, nullptr), nullptr);
  std::unique_ptr<KyrMathTransformation> readMoved(KyrtfoBodyUtil::UnStreamKyrMathTransformation(in));
  ASSERT_NE(readMoved, nullptr);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      EXPECT_DOUBLE_EQ(readMoved->GetCoefficient(row, column), moved.GetCoefficient(row, column));
  // The axis passes through (1, 2, 3), not the origin, so this translation is not zero and a lost
  // one would show.
  EXPECT_DOUBLE_EQ(readMoved->GetTranslation().GetY(), moved.GetTranslation().GetY());
  // Checks the test's own data: the two coefficients are the sine of 0.5 with opposite signs,
  // about 0.479 in size, so a reader that swapped rows and columns would fail the loop above.
  EXPECT_NE(moved.GetCoefficient(0, 1), moved.GetCoefficient(1, 0));
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamKyrMathTransformation(in), nullptr);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

}  // namespace
