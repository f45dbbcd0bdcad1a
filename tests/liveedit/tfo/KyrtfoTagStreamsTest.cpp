// The tag-based records of the face-editing utilities on a box: objects read back by tag in
// their factory, null and unresolved entries, the lists that readers empty first, journals and
// transformations.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrRawColl.h"
#include "KyrRawCollKyrULONG32.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqVolume.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoEdgeUtil.h"
#include "KyrtfoFaceUtil.h"
#include "KyrtfoVertexUtil.h"
#include "KyrtfoVolumeUtil.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrSubdivisionManifold.h"

namespace {

// Fixture for tests that write records into out_ and read them back through in_. Writer starts the
// recording, Reader ends it and hands the bytes to in_, so a test makes all its writes between the
// two calls. The factory that built the cube also serves as the container for reading, so readers
// can be checked by pointer equality against the original objects.
class KyrtfoTagStreamsTest : public ::testing::Test {
 protected:
  void SetUp() override { solid_ = brep_.MakeClosedCube(); }
  // Starts a new recording at the current software level. VolumeWritersRefuseNullsAndOtherCells
  // calls it once per pass, so nothing from the previous pass may be left in what Reader later
  // hands over.
  KyrOrxStream& Writer() {
    out_.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    return out_;
  }
  // Ends the recording: EndWrite supplies the bytes that BeginRead takes. Anything written after
  // this call would not be part of what in_ reads. ReaderKeepingBytes is the variant to use when
  // the same bytes must be read twice.
  KyrOrxStream& Reader() {
    in_.BeginRead(out_.EndWrite());
    return in_;
  }
  // The index counts from 0 because solid_.faces is a standard vector, while the Kyr lists filled
  // from it count from 1: Face(0) appended to an empty list is entry 1.
  KyrCell* Face(int i) {
    return dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }

  // Must stay declared before brep_: members are constructed in declaration order and destroyed in
  // reverse, and brep_ is built on this factory.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  // Filled in SetUp; its faces, volumes and lump are implementation objects, which is why the
  // tests go through GetInterface before putting them in a list.
  KyrTestBrep::Solid solid_;
  KyrOrxStream out_, in_;
};

// The readers below are called in exactly the order of the writers, since a record carries nothing
// that says which kind it is. Pointer equality shows that an object is found again in the factory
// and not copied.
TEST_F(KyrtfoTagStreamsTest, ObjectLists_NullsAndOtherKindsReadAsNull) {
  KyrListPtrKyrCell cells;
  cells.Append(Face(0));
  cells.Append(nullptr);
  cells.Append(Face(1));
  KyrListPtrKyrVertex vertices;
  KyrListPtrKyrCell bodyVertices;
  brep_.BodyItf()->GetAllCells(bodyVertices, 0);
  // Entry 1 is the first vertex, as Kyr lists count from 1; the 0 in the call above restricts the
  // collected cells to vertices.
  vertices.Append(dynamic_cast<KyrVertex*>(bodyVertices[1]));
  // This null is written like any other entry, but the vertex reader leaves it out, so the list of
  // two comes back with one entry. The cell list above keeps its null in place.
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
  // This one-entry record is the last one written and is read without a factory further down, so
  // its face cannot be resolved there.
  wrongKind.Append(Face(3));
  KyrtfoBodyUtil::StreamCellList(wrongKind, out);

  KyrOrxStream& in = Reader();
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamBody(in, &factory_), brep_.BodyItf());
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamBody(in, &factory_), nullptr);
  KyrListPtrKyrCell readCells;
  readCells.Append(Face(5));  // readers append
  KyrtfoBodyUtil::UnStreamCellList(readCells, in, &factory_);
  // One entry was in the list and three were read: 1 + 3 = 4. Written entry i is therefore found
  // at i + 1, the null included.
  ASSERT_EQ(readCells.Size(), 4);
  EXPECT_EQ(readCells[2], Face(0));
  EXPECT_EQ(readCells[3], nullptr);
  EXPECT_EQ(readCells[4], Face(1));
  // A vertex list skips what does not resolve to a vertex.
  KyrListPtrKyrVertex readVertices;
  KyrtfoVertexUtil::UnStreamVertexList(readVertices, in, &factory_);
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
  // Zero bytes left shows that the readers together consumed exactly what the writers produced. A
  // reader that stopped early or skipped a field would shift the records after it.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

// Live bodies are found again by tag, like other objects of the factory, whereas journals and
// transformations are rebuilt as new objects. That is why the first are compared by pointer and
// the latter by content.
TEST_F(KyrtfoTagStreamsTest, LiveBodiesJournalsAndTransformations) {
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
  KyrListPtrKyrLiveBody lives;
  lives.Append(live);
  lives.Append(nullptr);
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject firsts, lasts;
  // The journal gets one deletion of one face, so the copy read back must hold one item and report
  // that same face as deleted.
  firsts.Append(solid_.faces[0]->GetInterface());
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
  // Two entries and not three: the live body put in beforehand is gone. With an appending reader
  // the size would be 1 + 2 = 3 and the null would sit at entry 3.
  ASSERT_EQ(readLives.Size(), 2);
  EXPECT_EQ(readLives[1], live);
  EXPECT_EQ(readLives[2], nullptr);
  // Declared before readJournal so that it is destroyed after it: the journal hands back this very
  // address from GetConfiguration, so it keeps a pointer and not a copy.
  KyrSoftwareConfiguration configuration;
  // The reader returns a new journal that the caller owns; the unique_ptr frees it at the end of
  // the test.
  std::unique_ptr<KyrOrxJournalList> readJournal(
      KyrtfoBodyUtil::UnStreamJournal(in, &factory_, &configuration));
  ASSERT_NE(readJournal, nullptr);
  EXPECT_EQ(readJournal->GetConfiguration(), &configuration);
  std::vector<KyrOrxJournalItem*> items;
  readJournal->CollectItems(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetType(), 26);
  EXPECT_TRUE(readJournal->IsDeleted(solid_.faces[0]->GetInterface()));
  // This is the record of the null journal. Its presence is part of the record, so a null comes
  // back as a null and not as an empty journal.
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamJournal(in, &factory_, nullptr), nullptr);
  // The transformation read back is a new object owned by the caller, unlike the live bodies
  // above, which stay with their own owner.
  std::unique_ptr<KyrMathTransformation> readMoved(KyrtfoBodyUtil::UnStreamKyrMathTransformation(in));
  ASSERT_NE(readMoved, nullptr);
  // The coefficients are compared place by place, row and column counting from 0, so a reader that
  // swapped rows and columns would fail at (0, 1) and (1, 0).
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      EXPECT_DOUBLE_EQ(readMoved->GetCoefficient(row, column), moved.GetCoefficient(row, column));
  EXPECT_DOUBLE_EQ(readMoved->GetTranslation().GetY(), moved.GetTranslation().GetY());
  // Guards the test itself: with a symmetric matrix the loop above would also pass for a
  // transposed copy. For a rotation about the z direction these two coefficients have equal size
  // and opposite signs.
  EXPECT_NE(moved.GetCoefficient(0, 1), moved.GetCoefficient(1, 0));
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamKyrMathTransformation(in), nullptr);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

// The objects of every kind that the records name, on the closed cube of the fixture: the body,
// its lump, cells of each dimension, and live-body objects (a cell manifold, a declarative
// manifold, a cell-manifold group).
class KyrtfoObjectStreams : public KyrtfoTagStreamsTest {
 protected:
  // The base SetUp has to come first, because the cube it builds is the source of everything
  // below. ForgetOwedMembersMet follows it, so the check in TearDown concerns what happens from
  // here on and not the making of the cube.
  void SetUp() override {
    KyrtfoTagStreamsTest::SetUp();
    ForgetOwedMembersMet();
    KyrListPtrKyrCell all;
    brep_.BodyItf()->GetAllCells(all, 0);
    // Entry 1 of a list that counts from 1, so this is the first vertex of the body.
    vertex_ = all[1];
    // Picked by its two end points, so the choice does not depend on the order in which the cube's
    // edges were made.
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface();
    volume_ = solid_.volumes[0]->GetInterface();
    lump_ = solid_.lump->GetInterface();
    // The cast gives the KyrLiveBodyOrx type that live_ needs for the creation calls below. They
    // use live_ without a check, so the live body must be made before the manifolds and the group.
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    KyrListPtrKyrCell one;
    one.Append(Face(0));
    cellManifold_ = live_->CreateCellManifold(one);
    declarative_ = live_->CreateSubdivisionManifold();
    KyrListPtrKyrCellManifold members;
    // The group is made from cellManifold_, so that manifold has to exist before this step.
    members.Append(cellManifold_);
    group_ = live_->CreateCellManifoldGroup(members, KyrCellManifoldGroupLayerCatalog::GetLayer(1));
  }
  // Runs after every test on this fixture, including the parameterised ones, so a test fails here
  // even when its own checks passed. The pattern-navigator test resets the record in between and
  // also checks it itself.
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  // The reader of what was written, the bytes kept for a second reading field by field.
  KyrOrxStream& ReaderKeepingBytes() {
    // The bytes go into a member first, so that a second stream can start again from the beginning
    // of the same recording while in_ moves on through it.
    bytes_ = out_.EndWrite();
    in_.BeginRead(bytes_);
    return in_;
  }
  // The object of `which` ("body", "face", ...), as its interface.
  KyrIOrxObject* Object(const std::string& which) {
    // Parameter rows are created before any fixture exists, so they cannot hold pointers to its
    // objects. They carry these words instead, and the running test turns them into the objects of
    // its own cube.
    if (which == "body") return brep_.BodyItf();
    if (which == "vertex") return vertex_;
    if (which == "edge") return edge_;
    if (which == "face") return Face(0);
    if (which == "volume") return volume_;
    if (which == "lump") return lump_;
    if (which == "cellManifold") return cellManifold_;
    if (which == "declarative") return declarative_;
    if (which == "group") return group_;
    // ADD_FAILURE marks the test as failed but lets it go on, so a misspelt word in a row yields a
    // null here; SingleObjectRecords stops on that null with its own assertions.
    ADD_FAILURE() << "no object " << which;
    return nullptr;
  }
  // Gives the number that a record holds for an object, narrowed to the 32 bits of a ULong field.
  // The object must not be null, since its implementation is asked for the tag; a null object is
  // written as 0 instead.
  static uint32_t Tag(const KyrIOrxObject* object) {
    return static_cast<uint32_t>(object->GetImpl()->GetTag());
  }
  // An object-list record written field by field: Long count, ULong tags.
  static void WriteTags(KyrOrxStream& out, const std::vector<uint32_t>& tags) {
    // Writing the fields directly lets a test put in tags that a typed writer would not produce,
    // such as one of another kind or one that names nothing. The layout must stay the same as that
    // of the list writers, or the readers lose step.
    out.WriteLong(static_cast<int32_t>(tags.size()), "");
    for (uint32_t tag : tags) out.WriteULong(tag, "");
  }

  // Plain pointers to objects made in SetUp; the fixture does not delete them.
  KyrIOrxObject *vertex_ = nullptr, *edge_ = nullptr, *volume_ = nullptr, *lump_ = nullptr;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* cellManifold_ = nullptr;
  KyrDeclarativeManifold* declarative_ = nullptr;
  KyrCellManifoldGroup* group_ = nullptr;
  // Filled by ReaderKeepingBytes and left empty by the plain Reader, so a test that reads field by
  // field has to use the former.
  std::vector<uint8_t> bytes_;
};

// A tag no object of the factory has, and one beyond the container's tag range.
constexpr uint32_t kGhostTag = 987654u;
// 0x80000001 is 2147483649, above the largest signed 32-bit value 2147483647. Taken as a signed
// number it would be negative, so a reader must not use it as an index without a range check.
constexpr uint32_t kHugeTag = 0x80000001u;

// Builds the typed list that a writer expects, keeping order and length. The dynamic_cast turns an
// object that is no T into null, and a null stays null, so an object of another kind already
// becomes a null entry here, before anything is written.
template <class T>
KyrListPtrOf<T> ListOf(const std::vector<KyrIOrxObject*>& objects) {
  KyrListPtrOf<T> list;
  for (KyrIOrxObject* object : objects) list.Append(dynamic_cast<T*>(object));
  return list;
}
// Copies a list that counts from 1 into a vector that counts from 0, nulls included, so that whole
// lists can be compared with one equality check.
template <class List>
std::vector<KyrIOrxObject*> Entries(const List& list) {
  std::vector<KyrIOrxObject*> entries;
  for (int i = 1; i <= list.Size(); ++i) entries.push_back(list[i]);
  return entries;
}

// One writer and reader pair of a single object: the object of its kind, another object that
// the reader must refuse (or return, for the reader of any kind).
struct SingleRow {
  // Becomes the last part of the test's name, so it has to be unique within the suite and made of
  // letters, digits or underscores.
  const char* name;
  // Both this and `other` are words that the fixture's Object function knows.
  const char* object;
  const char* other;
  // True when the reader accepts every kind: the third record then has to give back `other` itself
  // and not null.
  bool anyKind;
  // Also called with a null object, which must come out as the tag 0.
  std::function<void(KyrIOrxObject*, KyrOrxStream&)> write;
  // Also called with a null factory; it must then return null and still consume the tag.
  std::function<KyrIOrxObject*(KyrOrxStream&, KyrGeoFactory*)> read;
};
// GoogleTest finds this by its name and argument type when it prints a parameter. Without it, a
// struct like this one is printed as raw bytes.
void PrintTo(const SingleRow& row, std::ostream* os) { *os << row.name; }

class SingleObjectRecords : public KyrtfoObjectStreams,
                            public ::testing::WithParamInterface<SingleRow> {};

// Six records are written: the object, a null, the other object, two tags that name nothing, and
// the object again. They are read in that order, and the last one is read without a factory, so a
// null there can only come from the missing container.
TEST_P(SingleObjectRecords, RoundTripNullWrongKindAndUnknownTags) {
  const SingleRow& row = GetParam();
  KyrIOrxObject* object = Object(row.object);
  KyrIOrxObject* other = Object(row.other);
  ASSERT_NE(object, nullptr);
  ASSERT_NE(other, nullptr);
  KyrOrxStream& out = Writer();
  row.write(object, out);
  row.write(nullptr, out);
  row.write(other, out);
  out.WriteULong(kGhostTag, "");
  out.WriteULong(kHugeTag, "");
  row.write(object, out);
  KyrOrxStream& in = ReaderKeepingBytes();
  // The record is the bare tag, and reading it back finds the object again.
  KyrOrxStream fields;
  // A second stream over the same bytes reads the first record as a plain ULong, which pins the
  // stored format as well as the agreement between writer and reader.
  fields.BeginRead(bytes_);
  uint32_t tag = 0;
  fields.ReadULong(tag, "");
  EXPECT_EQ(tag, Tag(object));
  EXPECT_EQ(row.read(in, &factory_), object);
  EXPECT_EQ(row.read(in, &factory_), nullptr) << "a null object is the tag 0";
  EXPECT_EQ(row.read(in, &factory_), row.anyKind ? other : nullptr);
  EXPECT_EQ(row.read(in, &factory_), nullptr) << "a tag that names no object";
  EXPECT_EQ(row.read(in, &factory_), nullptr) << "a tag out of the container's range";
  EXPECT_EQ(row.read(in, nullptr), nullptr) << "no container";
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

// Each row wraps a writer and reader pair of its own pointer type into the common signatures. The
// write casts to Type first, so an object that is no Type reaches the writer as null; where Type
// is KyrIOrxObject the cast keeps the object, and its real tag is what the reader has to judge.
#define KYR_SINGLE_ROW(rowName, object, other, any, Writer, Reader, Type)                \
  SingleRow {                                                                            \
    rowName, object, other, any,                                                         \
        [](KyrIOrxObject* o, KyrOrxStream& s) { Writer(dynamic_cast<Type*>(o), s); },    \
        [](KyrOrxStream& s, KyrGeoFactory* f) -> KyrIOrxObject* { return Reader(s, f); } \
  }

// The four cell rows pass KyrIOrxObject as Type, so the tag of a lump, a body or a cell manifold
// really enters the record and UnStreamCell must turn it down. The Manifold and
// DeclarativeManifold rows use the same object, once through its general kind and once through its
// special one.
INSTANTIATE_TEST_SUITE_P(
    KyrtfoObjectStreams, SingleObjectRecords,
    ::testing::Values(
        KYR_SINGLE_ROW("Body", "body", "face", false, KyrtfoBodyUtil::StreamBody,
                       KyrtfoBodyUtil::UnStreamBody, KyrBody),
        KYR_SINGLE_ROW("AnyObject", "face", "body", true, KyrtfoBodyUtil::StreamKyrIOrxObject,
                       KyrtfoBodyUtil::UnStreamKyrIOrxObject, KyrIOrxObject),
        KYR_SINGLE_ROW("CellOfAVertex", "vertex", "lump", false, KyrtfoBodyUtil::StreamCell,
                       KyrtfoBodyUtil::UnStreamCell, KyrIOrxObject),
        KYR_SINGLE_ROW("CellOfAnEdge", "edge", "body", false, KyrtfoBodyUtil::StreamCell,
                       KyrtfoBodyUtil::UnStreamCell, KyrIOrxObject),
        KYR_SINGLE_ROW("CellOfAFace", "face", "cellManifold", false, KyrtfoBodyUtil::StreamCell,
                       KyrtfoBodyUtil::UnStreamCell, KyrIOrxObject),
        KYR_SINGLE_ROW("CellOfAVolume", "volume", "lump", false, KyrtfoBodyUtil::StreamCell,
                       KyrtfoBodyUtil::UnStreamCell, KyrIOrxObject),
        KYR_SINGLE_ROW("Domain", "lump", "volume", false, KyrtfoBodyUtil::StreamDomain,
                       KyrtfoBodyUtil::UnStreamDomain, KyrDomain),
        KYR_SINGLE_ROW("Manifold", "declarative", "cellManifold", false,
                       KyrtfoBodyUtil::StreamManifold, KyrtfoBodyUtil::UnStreamManifold,
                       KyrManifold),
        KYR_SINGLE_ROW("CellManifold", "cellManifold", "declarative", false,
                       KyrtfoBodyUtil::StreamCellManifold, KyrtfoBodyUtil::UnStreamCellManifold,
                       KyrCellManifold),
        KYR_SINGLE_ROW("CellManifoldGroup", "group", "cellManifold", false,
                       KyrtfoBodyUtil::StreamCellManifoldGroup,
                       KyrtfoBodyUtil::UnStreamCellManifoldGroup, KyrCellManifoldGroup),
        KYR_SINGLE_ROW("DeclarativeManifold", "declarative", "group", false,
                       KyrtfoBodyUtil::StreamDeclarativeManifold,
                       KyrtfoBodyUtil::UnStreamDeclarativeManifold, KyrDeclarativeManifold),
        KYR_SINGLE_ROW("Edge", "edge", "vertex", false, KyrtfoEdgeUtil::StreamEdge,
                       KyrtfoEdgeUtil::UnStreamEdge, KyrEdge),
        KYR_SINGLE_ROW("Face", "face", "edge", false, KyrtfoFaceUtil::StreamFace,
                       KyrtfoFaceUtil::UnStreamFace, KyrFace),
        KYR_SINGLE_ROW("Vertex", "vertex", "edge", false, KyrtfoVertexUtil::StreamVertex,
                       KyrtfoVertexUtil::UnStreamVertex, KyrVertex),
        KYR_SINGLE_ROW("Volume", "volume", "face", false, KyrtfoVolumeUtil::StreamVolume,
                       KyrtfoVolumeUtil::UnStreamVolume, KyrVolume)),
    [](const ::testing::TestParamInfo<SingleRow>& info) { return std::string(info.param.name); });
#undef KYR_SINGLE_ROW

// One object-list pair: the objects written through the writer, and a list read twice into a
// list that already holds one entry (readers append).
struct ListRow {
  const char* name;
  // Must hold at least one entry, because the test takes the first one as the seed of the list it
  // reads into.
  std::vector<const char*> objects;  // nullptr for a null entry
  const char* other;                 // an object the reader must read as null
  std::function<void(const std::vector<KyrIOrxObject*>&, KyrOrxStream&)> write;
  // Reads two records one after the other into one list that starts with the given seed, and
  // returns the whole list, so both appending and the order of entries show in the result.
  std::function<std::vector<KyrIOrxObject*>(KyrOrxStream&, KyrGeoFactory*, KyrIOrxObject*)>
      readTwice;
};
void PrintTo(const ListRow& row, std::ostream* os) { *os << row.name; }

class ObjectListRecords : public KyrtfoObjectStreams,
                          public ::testing::WithParamInterface<ListRow> {};

// Four records are written and two calls of readTwice consume them in pairs: first the objects and
// the hand-written tags, then the empty list and the objects again. With the three entries of the
// Domains row, the first result has 1 + 3 + 3 = 7 entries and the second 1 + 0 + 3 = 4.
TEST_P(ObjectListRecords, RoundTripAppendsAndReadsOtherKindsAsNull) {
  const ListRow& row = GetParam();
  std::vector<KyrIOrxObject*> objects;
  for (const char* which : row.objects) objects.push_back(which ? Object(which) : nullptr);
  KyrOrxStream& out = Writer();
  row.write(objects, out);
  // Another kind, an unknown tag and the tag 0: each has to leave a null in its place, which
  // accounts for the three nulls at the end of `expected`.
  WriteTags(out, {Tag(Object(row.other)), kGhostTag, 0u});
  row.write({}, out);
  row.write(objects, out);
  KyrOrxStream& in = Reader();
  // May itself be null, as in the DeclarativeManifolds row; it then still counts as one entry that
  // the reader must leave in front.
  KyrIOrxObject* seed = objects.front();
  std::vector<KyrIOrxObject*> expected{seed};
  expected.insert(expected.end(), objects.begin(), objects.end());
  expected.insert(expected.end(), {nullptr, nullptr, nullptr});
  EXPECT_EQ(row.readTwice(in, &factory_, seed), expected);
  // An empty list is its count only, and the last record read without container keeps its
  // positions as nulls.
  std::vector<KyrIOrxObject*> blind{seed};
  blind.insert(blind.end(), objects.size(), nullptr);
  EXPECT_EQ(row.readTwice(in, nullptr, seed), blind);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

// The trailing arguments are pasted directly after `f`, so a row that needs one more reader
// argument starts it with an empty one: `KyrEdge, , false` gives `Reader(list, s, f , false)`.
// Rows without extras end at Type and give `Reader(list, s, f)`.
#define KYR_LIST_ROW(rowName, objects, other, Writer, Reader, Type, ...)                           \
  ListRow {                                                                                        \
    rowName, objects, other,                                                                       \
        [](const std::vector<KyrIOrxObject*>& o, KyrOrxStream& s) { Writer(ListOf<Type>(o), s); }, \
        [](KyrOrxStream& s, KyrGeoFactory* f, KyrIOrxObject* seed) {                               \
          KyrListPtrOf<Type> list = ListOf<Type>({seed});                                          \
          Reader(list, s, f __VA_ARGS__);                                                          \
          Reader(list, s, f __VA_ARGS__);                                                          \
          return Entries(list);                                                                    \
        }                                                                                          \
  }
using Names = std::vector<const char*>;

// The names stand in parentheses because the preprocessor would otherwise split the braces at
// their commas. The Volumes row repeats an object to show that lists keep duplicates, and
// FacesAsTags pairs the tag writer with the ordinary face reader, so both writers must share one
// layout.
INSTANTIATE_TEST_SUITE_P(
    KyrtfoObjectStreams, ObjectListRecords,
    ::testing::Values(
        KYR_LIST_ROW("Domains", (Names{"lump", nullptr, "lump"}), "volume",
                     KyrtfoBodyUtil::StreamDomainList, KyrtfoBodyUtil::UnStreamDomainList,
                     KyrDomain),
        KYR_LIST_ROW("Edges", (Names{"edge", nullptr}), "face", KyrtfoEdgeUtil::StreamEdgeList,
                     KyrtfoEdgeUtil::UnStreamEdgeList, KyrEdge, , false),
        KYR_LIST_ROW("Faces", (Names{"face", nullptr}), "edge", KyrtfoFaceUtil::StreamFaceList,
                     KyrtfoFaceUtil::UnStreamFaceList, KyrFace, , false),
        KYR_LIST_ROW("FacesAsTags", (Names{"face"}), "volume", KyrtfoFaceUtil::StreamFaceListTags,
                     KyrtfoFaceUtil::UnStreamFaceList, KyrFace, , false),
        KYR_LIST_ROW("Volumes", (Names{"volume", "volume"}), "face",
                     KyrtfoVolumeUtil::StreamVolumeList, KyrtfoVolumeUtil::UnStreamVolumeList,
                     KyrCell),
        KYR_LIST_ROW("Cells", (Names{"vertex", nullptr, "volume"}), "lump",
                     KyrtfoBodyUtil::StreamCellList, KyrtfoBodyUtil::UnStreamCellList, KyrCell),
        KYR_LIST_ROW("CellManifolds", (Names{"cellManifold", nullptr}), "declarative",
                     KyrtfoBodyUtil::StreamCellManifoldList,
                     KyrtfoBodyUtil::UnStreamCellManifoldList, KyrCellManifold),
        KYR_LIST_ROW("DeclarativeManifolds", (Names{nullptr, "declarative"}), "cellManifold",
                     KyrtfoBodyUtil::StreamDeclarativeManifoldList,
                     KyrtfoBodyUtil::UnStreamDeclarativeManifoldList, KyrDeclarativeManifold)),
    [](const ::testing::TestParamInfo<ListRow>& info) { return std::string(info.param.name); });
#undef KYR_LIST_ROW

// One list-of-lists pair and the primitive of its outer count.
struct ListOfListsRow {
  const char* name;
  // Tells which primitive holds the outer count: ULong when true, Long when false. The test uses
  // it in its field-by-field reading; the inner counts are Long in either case.
  bool unsignedCount;
  const char* object;
  const char* other;
  // A null pointer in the outer vector stands for an absent inner list, which is different from a
  // pointer to an empty vector.
  std::function<void(const std::vector<std::vector<KyrIOrxObject*>*>&, KyrOrxStream&)> write;
  // Keeps the same distinction on the way back: a null unique_ptr is an absent list, an empty
  // vector is a list that was present without entries.
  std::function<std::vector<std::unique_ptr<std::vector<KyrIOrxObject*>>>(KyrOrxStream&,
                                                                          KyrGeoFactory*)>
      read;
};
void PrintTo(const ListOfListsRow& row, std::ostream* os) { *os << row.name; }

class ListOfListsRecords : public KyrtfoObjectStreams,
                           public ::testing::WithParamInterface<ListOfListsRow> {};

// The outer list holds a filled, an absent and an empty inner list. The presence flag in front of
// an inner list is what lets the last two be told apart; from a count alone, both would look like
// zero entries.
TEST_P(ListOfListsRecords, NullInnerListsKeepTheirPositions) {
  const ListOfListsRow& row = GetParam();
  KyrIOrxObject* object = Object(row.object);
  std::vector<KyrIOrxObject*> first{object, nullptr, Object(row.other)}, empty;
  const std::vector<std::vector<KyrIOrxObject*>*> lists{&first, nullptr, &empty};
  KyrOrxStream& out = Writer();
  row.write(lists, out);
  row.write({}, out);
  KyrOrxStream& in = ReaderKeepingBytes();
  auto read = row.read(in, &factory_);
  ASSERT_EQ(read.size(), 3u);
  ASSERT_NE(read[0], nullptr);
  // The third entry is null because ListOf finds that the other object is not of the row's type,
  // so the writer already receives a null there.
  EXPECT_EQ(*read[0], (std::vector<KyrIOrxObject*>{object, nullptr, nullptr}));
  EXPECT_EQ(read[1], nullptr) << "an absent inner list reads back as a null entry";
  ASSERT_NE(read[2], nullptr) << "an empty inner list is present";
  EXPECT_TRUE(read[2]->empty());
  EXPECT_TRUE(row.read(in, &factory_).empty());
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);

  // Field by field: the outer count's primitive, then presence, count and tags.
  KyrOrxStream fields;
  fields.BeginRead(bytes_);
  KyrOrxStream& again = fields;
  // The count has to be read with the primitive that wrote it, or this second reading would not
  // follow the format. The fields checked after it are the flag true, the inner count 3 and the
  // tag of the first object.
  if (row.unsignedCount) {
    uint32_t count = 0;
    again.ReadULong(count, "");
    EXPECT_EQ(count, 3u);
  } else {
    int32_t count = 0;
    again.ReadLong(count, "");
    EXPECT_EQ(count, 3);
  }
  bool present = false;
  again.ReadBoolean(present, "");
  EXPECT_TRUE(present);
  int32_t inner = 0;
  again.ReadLong(inner, "");
  EXPECT_EQ(inner, 3);
  uint32_t tag = 0;
  again.ReadULong(tag, "");
  EXPECT_EQ(tag, Tag(object));
}

// The unique_ptr owns the outer list alone. The inner lists are allocated here one by one and must
// be deleted by the caller, as the write lambda of KYR_LOL_ROW does once the writer has returned.
template <class Inner, class Type>
auto OuterOf(const std::vector<std::vector<KyrIOrxObject*>*>& lists) {
  auto outer = std::make_unique<KyrListPtrOf<Inner>>();
  for (auto* list : lists) outer->Append(list ? new Inner(ListOf<Type>(*list)) : nullptr);
  return outer;
}
// Copies the inner lists that the reader allocated and then deletes them. The outer list is left
// with pointers to freed lists, so the caller may do nothing more with it than let it go.
template <class Outer>
std::vector<std::unique_ptr<std::vector<KyrIOrxObject*>>> TakeLists(Outer& outer) {
  std::vector<std::unique_ptr<std::vector<KyrIOrxObject*>>> lists;
  for (int i = 1; i <= outer.Size(); ++i) {
    lists.emplace_back(outer[i] ? new std::vector<KyrIOrxObject*>(Entries(*outer[i])) : nullptr);
    delete outer[i];
  }
  return lists;
}

// Both lambdas free the inner lists themselves: the write side in its loop after the writer is
// done, the read side inside TakeLists. Deleting a null entry does nothing, so absent lists need
// no check.
#define KYR_LOL_ROW(rowName, isUnsigned, object, other, Writer, Reader, Type)     \
  ListOfListsRow {                                                                \
    rowName, isUnsigned, object, other,                                           \
        [](const std::vector<std::vector<KyrIOrxObject*>*>& l, KyrOrxStream& s) { \
          auto outer = OuterOf<KyrListPtrOf<Type>, Type>(l);                      \
          Writer(*outer, s);                                                      \
          for (int i = 1; i <= outer->Size(); ++i) delete (*outer)[i];            \
        },                                                                        \
        [](KyrOrxStream& s, KyrGeoFactory* f) {                                   \
          KyrListPtrOf<KyrListPtrOf<Type>> outer;                                 \
          Reader(outer, s, f);                                                    \
          return TakeLists(outer);                                                \
        }                                                                         \
  }

// The cell lists store their outer count as a Long and the body, edge and face lists as a ULong.
// Changing one of these flags means that the stored format has changed.
INSTANTIATE_TEST_SUITE_P(
    KyrtfoObjectStreams, ListOfListsRecords,
    ::testing::Values(
        KYR_LOL_ROW("Cells", false, "face", "lump", KyrtfoBodyUtil::StreamCellListOfList,
                    KyrtfoBodyUtil::UnStreamCellListOfList, KyrCell),
        KYR_LOL_ROW("Bodies", true, "body", "face", KyrtfoBodyUtil::StreamListOfBodyList,
                    KyrtfoBodyUtil::UnStreamListOfBodyList, KyrBody),
        KYR_LOL_ROW("Edges", true, "edge", "vertex", KyrtfoEdgeUtil::StreamListOfEdgeList,
                    KyrtfoEdgeUtil::UnStreamListOfEdgeList, KyrEdge),
        KYR_LOL_ROW("Faces", true, "face", "edge", KyrtfoFaceUtil::StreamListOfFaceList,
                    KyrtfoFaceUtil::UnStreamListOfFaceList, KyrFace)),
    [](const ::testing::TestParamInfo<ListOfListsRow>& info) {
      return std::string(info.param.name);
    });
#undef KYR_LOL_ROW

// The cells go in as face 2, a vertex, then face 0, so neither a sort by dimension nor one by face
// number would give the same order. Unlike the Kyr lists, the table counts from 0.
TEST_F(KyrtfoObjectStreams, CellTablesKeepTheirOrderAndAnEmptyOneReadsAsNull) {
  KyrCellHashTable cells;
  cells.Insert(Face(2));
  cells.Insert(dynamic_cast<KyrCell*>(vertex_));
  cells.Insert(Face(0));
  KyrCellHashTable empty;
  KyrOrxStream& out = Writer();
  KyrtfoBodyUtil::StreamCellHashTable(&cells, out);
  KyrtfoBodyUtil::StreamCellHashTable(nullptr, out);
  KyrtfoBodyUtil::StreamCellHashTable(&empty, out);
  // The lump is no cell and the ghost tag names nothing. A table drops such entries instead of
  // keeping a null in their place, so the edge moves from second place to position 0.
  WriteTags(out, {Tag(lump_), Tag(edge_), kGhostTag});
  KyrtfoBodyUtil::StreamCellHashTable(&cells, out);
  KyrOrxStream& in = Reader();
  // The returned table is a new one that the caller has to free.
  std::unique_ptr<KyrCellHashTable> read(KyrtfoBodyUtil::UnStreamCellHashTable(in, &factory_));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(read->Get(i), cells.Get(i)) << "position " << i;
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamCellHashTable(in, &factory_), nullptr) << "null table";
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamCellHashTable(in, &factory_), nullptr) << "empty table";
  std::unique_ptr<KyrCellHashTable> mixed(KyrtfoBodyUtil::UnStreamCellHashTable(in, &factory_));
  ASSERT_NE(mixed, nullptr);
  ASSERT_EQ(mixed->Size(), 1) << "only the edge is a cell";
  EXPECT_EQ(mixed->Get(0), edge_);
  // Here the result is an empty table and not null, although no cell could be resolved: null
  // stands for a record that was written with no entries, while this one holds three tags.
  std::unique_ptr<KyrCellHashTable> blind(KyrtfoBodyUtil::UnStreamCellHashTable(in, nullptr));
  ASSERT_NE(blind, nullptr);
  EXPECT_EQ(blind->Size(), 0);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

// This reader fills a table supplied by the caller, in contrast to UnStreamCellHashTable, which
// makes a new one. Two records are read into the same table to show that the second adds to the
// first.
TEST_F(KyrtfoObjectStreams, VolumeTablesInsertIntoTheCallersTable) {
  KyrCellHashTable volumes;
  volumes.Insert(dynamic_cast<KyrCell*>(volume_));
  KyrOrxStream& out = Writer();
  KyrtfoVolumeUtil::StreamVolumeHT(volumes, out);
  WriteTags(out, {Tag(Face(1)), Tag(volume_), kGhostTag});
  KyrOrxStream& in = Reader();
  KyrCellHashTable read;
  read.Insert(Face(3));  // not emptied first
  KyrtfoVolumeUtil::UnStreamVolumeHT(read, in, &factory_);
  KyrtfoVolumeUtil::UnStreamVolumeHT(read, in, &factory_);
  // Face 3 was there before and the first record adds the volume. The second record brings the
  // volume again, which the table holds once, so the size is 1 + 1 = 2.
  ASSERT_EQ(read.Size(), 2) << "the face's tag and the unknown tag name no volume";
  EXPECT_EQ(read.Get(0), Face(3));
  EXPECT_EQ(read.Get(1), volume_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

// A volume record refuses what is no volume; what is before it is already written.
TEST_F(KyrtfoObjectStreams, VolumeWritersRefuseNullsAndOtherCells) {
  // The first cell of a row is a valid volume and the second is the one to be refused, so the
  // error arises after one tag has been written.
  struct Row {
    const char* name;
    std::vector<KyrCell*> cells;
  };
  const std::vector<Row> rows{{"null", {dynamic_cast<KyrCell*>(volume_), nullptr}},
                              {"face", {dynamic_cast<KyrCell*>(volume_), Face(0)}}};
  for (const Row& row : rows) {
    for (bool table : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (table ? " in a table" : " in a list"));
      if (table && !row.cells[1]) continue;  // a table holds no null
      // Each pass starts its own recording, so what the previous refusal left behind does not
      // reach this one.
      KyrOrxStream& out = Writer();
      if (table) {
        KyrCellHashTable cells;
        for (KyrCell* cell : row.cells) cells.Insert(cell);
        EXPECT_THROW(KyrtfoVolumeUtil::StreamVolumeHT(cells, out), KyrError);
      } else {
        EXPECT_THROW(
            KyrtfoVolumeUtil::StreamVolumeList(ListOf<KyrCell>({row.cells[0], row.cells[1]}), out),
            KyrError);
      }
      // The count goes out before the cells are checked, so it still says 2 while one tag follows.
      // A caller that catches the error therefore has an incomplete record in its stream and
      // cannot go on as if nothing had been written.
      KyrOrxStream& in = Reader();
      int32_t count = 0;
      in.ReadLong(count, "");
      EXPECT_EQ(count, 2);
      uint32_t tag = 0;
      in.ReadULong(tag, "");
      EXPECT_EQ(tag, Tag(volume_));
      EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
    }
  }
}

// The tag readers take no factory and return the numbers as stored, so a null face shows up as 0.
// The list written by StreamFaceList is read by the same tag reader, which requires both writers
// to produce the same layout.
TEST_F(KyrtfoObjectStreams, FaceTagsReadBackBare) {
  KyrListPtrKyrFace faces;
  faces.Append(dynamic_cast<KyrFace*>(Face(4)));
  faces.Append(nullptr);
  KyrOrxStream& out = Writer();
  KyrtfoFaceUtil::StreamFaceListTags(faces, out);
  KyrtfoFaceUtil::StreamFaceList(faces, out);
  KyrtfoFaceUtil::StreamFaceTag(faces[1], out);
  KyrtfoFaceUtil::StreamFaceTag(nullptr, out);
  KyrOrxStream& in = Reader();
  KyrRawCollKyrULONG32 tags;
  tags.Append(7u);  // the tag reader appends
  KyrtfoFaceUtil::UnStreamFaceTagList(tags, in);
  KyrtfoFaceUtil::UnStreamFaceTagList(tags, in);
  // The 7 put in beforehand and two records of two tags each: 1 + 2 + 2 = 5, with the written
  // nulls at entries 3 and 5.
  ASSERT_EQ(tags.Size(), 5);
  const uint32_t face = Tag(Face(4));
  EXPECT_EQ(tags[1], 7u);
  EXPECT_EQ(tags[2], face);
  EXPECT_EQ(tags[3], 0u);
  EXPECT_EQ(tags[4], face);
  EXPECT_EQ(tags[5], 0u);
  EXPECT_EQ(KyrtfoFaceUtil::UnStreamFaceTag(in), face);
  EXPECT_EQ(KyrtfoFaceUtil::UnStreamFaceTag(in), 0u);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

// The flag of the edge reader decides whether the edges it finds are coloured. The reading without
// colour has to come first, because the colour is set on the edge itself and would still be there
// for the second check.
TEST_F(KyrtfoObjectStreams, EdgeListsTakeTheDebugColourOnlyWhenAsked) {
  KyrListPtrKyrEdge edges;
  edges.Append(dynamic_cast<KyrEdge*>(edge_));
  edges.Append(nullptr);
  KyrOrxStream& out = Writer();
  KyrtfoEdgeUtil::StreamEdgeList(edges, out);
  KyrtfoEdgeUtil::StreamEdgeList(edges, out);
  KyrOrxStream& in = Reader();
  KyrListPtrKyrEdge read;
  int red = 0, green = 0, blue = 0;
  KyrtfoEdgeUtil::UnStreamEdgeList(read, in, &factory_, false);
  EXPECT_FALSE(edge_->GetImpl()->GetColor(red, green, blue));
  KyrtfoEdgeUtil::UnStreamEdgeList(read, in, &factory_, true);
  // Both readings append to one list, so the second one fills entries 3 and 4. Its null entry has
  // no edge to colour and still keeps its place.
  ASSERT_EQ(read.Size(), 4);
  EXPECT_EQ(read[3], edge_);
  EXPECT_EQ(read[4], nullptr);
  ASSERT_TRUE(edge_->GetImpl()->GetColor(red, green, blue));
  EXPECT_EQ(red, 12);
  EXPECT_EQ(green, 14);
  EXPECT_EQ(blue, 15);
}

// The values sit at the ends of their ranges, such as -32768 and 32767 for a short, so a field
// that is too narrow or loses the sign shows up. Each target list starts with one entry that must
// be gone afterwards.
TEST_F(KyrtfoObjectStreams, ListsOfValuesAndTransformationsReplaceTheCallersList) {
  KyrRawColldouble doubles;
  for (double value : {-1.5, 0.0, 1e300}) doubles.Append(value);
  KyrRawCollint ints;
  for (int value : {INT32_MIN, -1, 7}) ints.Append(value);
  KyrListValShort shorts;
  for (short value : {short(-32768), short(2), short(32767)}) shorts.Append(value);
  const KyrMathTransformation moved =
      KyrMathTransformation::Rotation(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 1, 0), 0.25);
  KyrListPtrKyrMathTransformation transformations;
  transformations.Append(nullptr);
  // The list type holds pointers to non-const objects, hence the cast. `moved` is a const object,
  // so nothing may be changed through this entry.
  transformations.Append(const_cast<KyrMathTransformation*>(&moved));
  KyrOrxStream& out = Writer();
  KyrtfoBodyUtil::StreamListOfDouble(doubles, out);
  KyrtfoBodyUtil::StreamListOfInt(ints, out);
  KyrtfoBodyUtil::StreamListOfShort(shorts, out);
  KyrtfoBodyUtil::StreamListOfKyrMathTransformation(transformations, out);
  KyrtfoBodyUtil::StreamListOfDouble(KyrRawColldouble(), out);
  KyrOrxStream& in = Reader();
  KyrRawColldouble readDoubles;
  readDoubles.Append(9.0);
  KyrRawCollint readInts;
  readInts.Append(9);
  KyrListValShort readShorts;
  readShorts.Append(9);
  KyrListPtrKyrMathTransformation readTransformations;
  // A local object, so the reader must drop this entry from the list without deleting it.
  KyrMathTransformation stale;
  readTransformations.Append(&stale);
  KyrtfoBodyUtil::UnStreamListOfDouble(readDoubles, in);
  KyrtfoBodyUtil::UnStreamListOfInt(readInts, in);
  KyrtfoBodyUtil::UnStreamListOfShort(readShorts, in);
  KyrtfoBodyUtil::UnStreamListOfKyrMathTransformation(readTransformations, in);
  EXPECT_TRUE(readDoubles == doubles);
  EXPECT_TRUE(readInts == ints);
  ASSERT_EQ(readShorts.Size(), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(readShorts[i], shorts[i]);
  ASSERT_EQ(readTransformations.Size(), 2);
  EXPECT_EQ(readTransformations[1], nullptr);
  // Takes ownership of the transformation that the reader allocated; the first entry is null and
  // needs no release.
  std::unique_ptr<KyrMathTransformation> copy(readTransformations[2]);
  ASSERT_NE(copy, nullptr);
  // A transformation has no tag to be found by, so its values are stored and the result is a
  // separate object with equal coefficients.
  EXPECT_NE(copy.get(), &moved);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      EXPECT_DOUBLE_EQ(copy->GetCoefficient(row, column), moved.GetCoefficient(row, column));
  EXPECT_DOUBLE_EQ(copy->GetTranslation().GetZ(), moved.GetTranslation().GetZ());
  KyrtfoBodyUtil::UnStreamListOfDouble(readDoubles, in);
  EXPECT_EQ(readDoubles.Size(), 0) << "an empty list read back empties the caller's list";
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

// A count that the record cannot hold is refused before anything is made for it.
TEST_F(KyrtfoObjectStreams, CountsBeyondTheRecordAreRefused) {
  // The outer count of a face list is a ULong, so this number is a well-formed count of 2000000000
  // lists with no bytes behind it. One 8-byte pointer for each would already take 16 GB, so the
  // reader has to compare the count with what is left before it reserves or appends anything.
  KyrOrxStream& out = Writer();
  out.WriteULong(2000000000u, "");
  KyrOrxStream& in = Reader();
  KyrListPtrListPOfKyrFace lists;
  EXPECT_THROW(KyrtfoFaceUtil::UnStreamListOfFaceList(lists, in, &factory_), KyrError);
  EXPECT_EQ(lists.Size(), 0);
}

// A navigator's presence is written before its own record; an empty navigator reads back as
// an empty one (no group, edition mode off).
TEST_F(KyrtfoObjectStreams, PatternNavigators_PresenceThenTheirOwnRecord) {
  KyrOrxStream& out = Writer();
  KyrtfoBodyUtil::StreamKyrCellManifoldPatternNavigator(nullptr, out, &factory_);
  KyrCellManifoldPatternNavigator navigator;
  // Clears what making the navigator may have recorded, so the check after the two readings
  // concerns the streaming calls alone.
  ForgetOwedMembersMet();
  KyrtfoBodyUtil::StreamKyrCellManifoldPatternNavigator(&navigator, out, &factory_);
  KyrOrxStream& in = Reader();
  // The first record says that no navigator follows, so the reader returns null, and the next call
  // starts at the second record.
  EXPECT_EQ(KyrtfoBodyUtil::UnStreamKyrCellManifoldPatternNavigator(in, &factory_), nullptr);
  std::unique_ptr<KyrCellManifoldPatternNavigator> read(
      KyrtfoBodyUtil::UnStreamKyrCellManifoldPatternNavigator(in, &factory_));
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(read, nullptr);
  KyrCellManifoldGroup* group = nullptr;
  read->GetNetworkGroup(group);
  EXPECT_EQ(group, nullptr);
  EXPECT_EQ(read->GetLiveBody(), nullptr);
  EXPECT_FALSE(read->GetEditionMode());
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

}  // namespace
