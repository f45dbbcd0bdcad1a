// The non-manifold sensor: computed on bodies of the shared fixtures, its records built by the
// cells' tests and collected by the non-manifold scanner, and what is read back from them.

#include <gtest/gtest.h>
#include <filesystem>

#include <ostream>
#include <set>
#include <unistd.h>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxNonManifoldSensor.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopSensor.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqName.h"
#include "KyrVqScanNonManifold.h"
#include "KyrVqVertex.h"
#include "KyrYbnMeasure.h"
#include "KyrechAttribute.h"
#include "KyrechMeta.h"
#include "KyrechSet.h"

namespace {

using P = KyrMathPoint;

class KyrOrxNonManifoldSensorTest : public ::testing::Test {
 protected:
  // Null reports are counted for the whole process, so the count of an earlier test has to go
  // before a test can expect 0 or 1.
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrBody* Body() const { return brep_.BodyItf(); }
  static KyrCell* CellItf(KyrVqTopology* cell) {
    return dynamic_cast<KyrCell*>(cell->GetInterface());
  }
  // Goes through the attributes one by one and counts by name, so a second sensor left on the body
  // shows up as 2, which a search for one sensor would hide.
  int SensorsOnBody() const {
    int count = 0;
    for (KyrOrxAttribute* a : brep_.Body()->GetAttributes())
      if (a->GetName() == "KyrOrxNonManifoldSensor") ++count;
    return count;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrOrxNonManifoldSensorTest, TwoCubes_SensorListsTheSharedFaceItsEdgesAndVertices) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrOrxNonManifoldSensor* sensor = KyrOrxNonManifoldSensor::ComputeNonManifold(Body());
  ASSERT_NE(sensor, nullptr);
  EXPECT_EQ(KyrOrxStreamAttribute::FindOn(brep_.Body(), KyrOrxNonManifoldSensor::GetId()), sensor);
  EXPECT_EQ(sensor->GetState(), 1);
  EXPECT_FALSE(sensor->IsPersistent());
  ASSERT_NE(sensor->GetRecordSet(), nullptr);
  EXPECT_EQ(sensor->GetRecordSet()->GetName(), "NonManiFoldSet");

  KyrListPtrKyrIOrxObject cells;
  KyrOrxNonManifoldSensor::GetNonTrivialCells(sensor->GetRecordSet(), cells);
  // Sets compare the cells whatever their order. A repeated cell would vanish here, which is why
  // the size of the list is checked as well.
  const std::set<KyrIOrxObject*> found(cells.begin(), cells.end());
  std::set<KyrIOrxObject*> expected = {cubes.faces[5]->GetInterface()};
  // The four edges run round the shared face in the plane x = 1, each beginning where the last one
  // ended, so inserting just the start of each gives the four corners: 1 + 4 + 4 = 9 cells.
  for (const auto& [from, to] : {std::pair{P(1, 0, 0), P(1, 1, 0)},
                                 {P(1, 1, 0), P(1, 1, 1)},
                                 {P(1, 1, 1), P(1, 0, 1)},
                                 {P(1, 0, 1), P(1, 0, 0)}}) {
    expected.insert(brep_.Edge(from, to)->GetInterface());
    expected.insert(brep_.Vertex(from)->GetInterface());
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(cells.Size(), 9);
  EXPECT_EQ(sensor->GetLinks().Size(), 9);

  // Distinct ends of the paths: five faces around a vertex of the shared face, three faces
  // around each of its edges, two shells around it.
  int32_t signature[3] = {-1, -1, -1};
  sensor->GetBoundedSignature(signature);
  // At the corner (1, 0, 0) each cube brings two faces besides the shared one, 2 + 2 + 1 = 5; on
  // an edge it brings one, 1 + 1 + 1 = 3. The slots are for vertices, edges and faces in that
  // order.
  EXPECT_EQ(signature[0], 5);
  EXPECT_EQ(signature[1], 3);
  EXPECT_EQ(signature[2], 2);

  // Computing again replaces the sensor.
  ASSERT_NE(KyrOrxNonManifoldSensor::ComputeNonManifold(Body()), nullptr);
  // Still one, so the first sensor was taken off; the pointer to it is not used after this.
  EXPECT_EQ(SensorsOnBody(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrOrxNonManifoldSensorTest, ManifoldCube_NoSensorAndTheFormerOneRemoved) {
  brep_.MakeClosedCube();
  auto* former = new KyrOrxNonManifoldSensor();
  brep_.Body()->AddAttribute(former);
  former->Release();
  ASSERT_EQ(SensorsOnBody(), 1);
  // The null result comes with a side effect: the former sensor is taken off, so a manifold body
  // keeps no outdated findings.
  EXPECT_EQ(KyrOrxNonManifoldSensor::ComputeNonManifold(Body()), nullptr);
  EXPECT_EQ(SensorsOnBody(), 0);
  EXPECT_EQ(KyrOrxNonManifoldSensor::ComputeNonManifold(nullptr), nullptr);
}

TEST_F(KyrOrxNonManifoldSensorTest, FrozenBody_SensorIsPersistent) {
  brep_.MakeTwoCubes();
  // The bit has to be there during the computation: the sensor takes its frozen flag then, and
  // keeps it after the bit is cleared.
  brep_.Body()->SetStateBits(KyrOrxObject::kFrozen1);
  KyrOrxNonManifoldSensor* sensor = KyrOrxNonManifoldSensor::ComputeNonManifold(Body());
  brep_.Body()->ClearStateBits(KyrOrxObject::kFrozen1);
  ASSERT_NE(sensor, nullptr);
  EXPECT_TRUE(sensor->GetFrozenFlag());
  EXPECT_TRUE(sensor->IsPersistent());
  EXPECT_TRUE(sensor->IsStreamable());
  KyrOrxNonManifoldSensor empty;
  EXPECT_FALSE(empty.IsPersistent());
  // CreateAttribute gives an empty sensor, state 0 and no set, with a reference that the caller
  // must release; a computed one has state 1.
  auto* created = static_cast<KyrOrxNonManifoldSensor*>(KyrOrxNonManifoldSensor::CreateAttribute());
  EXPECT_EQ(created->GetState(), 0);
  EXPECT_EQ(created->GetRecordSet(), nullptr);
  created->Release();
}

TEST_F(KyrOrxNonManifoldSensorTest, BuildAttribute_BodyHolderAndPathsWithOrientationBitsCleared) {
  brep_.MakeSeamFace();
  KyrVqEdge* edge = brep_.SeamEdge();
  KyrVqFace* face = brep_.Faces()[0];
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  KyrOrxArrayOfOrientedObjects path;
  // The loop goes in with orientation -1 and the face with 1. Below, both come back as the plain
  // interface pointers, so nothing of the orientation may remain in the addresses read back.
  path.Append(loop->GetInterface(), -1);
  path.Append(face->GetInterface(), 1);
  KyrListPtrOf<KyrOrxArrayOfOrientedObjects> paths;
  paths.Append(&path);
  // A null path keeps its place: it still gets the role Path_2, and the number in a role name is
  // the position in this list.
  paths.Append(nullptr);
  KyrechAttribute* record =
      KyrOrxNonManifoldSensor::Cell_BuildAttribute(Body(), CellItf(edge), paths);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetName(), "TheHolder");
  // Body and holder come first, at 0 and 1, then the two paths. Roles count from 0 and path names
  // from 1, so path n sits at role n + 1: Path_1 at 2, Path_2 at 3.
  ASSERT_EQ(record->GetRoleCount(), 4);
  EXPECT_EQ(record->GetRole(2).GetName(), "Path_1");
  EXPECT_EQ(record->GetRole(3).GetName(), "Path_2");
  EXPECT_EQ(record->GetRole(3).GetFormat(), KyrechMeta::kFormatAttribute);

  KyrechAttribute* first = nullptr;
  ASSERT_EQ(record->GetTechValue(record->GetRole(2), first), 0);
  EXPECT_EQ(first->GetName(), "ThePath");
  KyrIOrxObject* objects[4] = {};
  int count = 0;
  // The array has room for 4 and count tells how many were filled, 2 here; the filled ones come
  // with a reference each, so the loop releases up to count and no further.
  ASSERT_EQ(first->GetTechValue(KyrOrxNonManifoldSensor::NonManifold_Path(), objects, 4, count), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(objects[0], loop->GetInterface());
  EXPECT_EQ(objects[1], face->GetInterface());
  for (int i = 0; i < count; ++i) objects[i]->Release();
  first->Release();
  // A null path gives an empty path record.
  KyrechAttribute* second = nullptr;
  ASSERT_EQ(record->GetTechValue(record->GetRole(3), second), 0);
  EXPECT_NE(second->GetTechValue(KyrOrxNonManifoldSensor::NonManifold_Path(), objects, 4, count),
            0);
  second->Release();

  // A finding whose paths are empty leaves its holder's entry at 0.
  auto* set = new KyrechSet("NonManiFoldSet");
  KyrListPtrOf<KyrOrxArrayOfOrientedObjects> none;
  none.Append(nullptr);
  KyrechAttribute* bare = KyrOrxNonManifoldSensor::Cell_BuildAttribute(Body(), CellItf(edge), none);
  set->Add(bare);
  // The set holds its own reference, as the sensor does on the set further down, so the maker's is
  // dropped as soon as the object is handed over.
  bare->Release();
  set->Add(record);
  record->Release();
  KyrOrxNonManifoldSensor sensor(set);
  set->Release();
  int32_t signature[3] = {-1, -1, -1};
  sensor.GetBoundedSignature(signature);
  EXPECT_EQ(signature[0], 0);
  // Both findings are held by an edge, so the middle slot alone can grow. The bare one adds 0; the
  // other has one end from Path_1 and none from the null Path_2, hence 1. The outer slots become
  // 0, not -1, so they are written too.
  EXPECT_EQ(signature[1], 1);
  EXPECT_EQ(signature[2], 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // A null body gives no record but one null report; the count was still 0 just above.
  EXPECT_EQ(KyrOrxNonManifoldSensor::Cell_BuildAttribute(nullptr, CellItf(edge), paths), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrOrxNonManifoldSensorTest, Dump_HolderFlagsAndPathsOrNothingWithoutSet) {
  KyrOrxNonManifoldSensor empty;
  KyrOrxOutput nothing;
  empty.Dump(nothing);
  EXPECT_EQ(nothing.GetText(), "");
  int32_t signature[3] = {-1, -1, -1};
  empty.GetBoundedSignature(signature);
  EXPECT_EQ(signature[0] + signature[1] + signature[2], 0);
  EXPECT_EQ(empty.CheckBRepServices(), 0);

  brep_.MakeSeamFace();
  KyrVqEdge* edge = brep_.SeamEdge();
  KyrVqFace* face = brep_.Faces()[0];
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  KyrOrxArrayOfOrientedObjects path;
  path.Append(loop->GetInterface());
  path.Append(face->GetInterface());
  KyrListPtrOf<KyrOrxArrayOfOrientedObjects> paths;
  paths.Append(&path);
  KyrechAttribute* record =
      KyrOrxNonManifoldSensor::Cell_BuildAttribute(Body(), CellItf(edge), paths);
  // Added in this order, yet the dump prints InternalFace first: the order of the flags in the
  // text does not follow the order in which the roles were added.
  record->AddRole(KyrTopSensor_MoreThanTwoLoops());
  record->AddRole(KyrTopSensor_InternalFace());
  auto* set = new KyrechSet("NonManiFoldSet");
  set->Add(record);
  record->Release();
  KyrOrxNonManifoldSensor sensor(set);
  set->Release();

  KyrOrxOutput expected;
  expected << " { \n";
  KyrVqName(expected, edge, KyrVqNameShort);
  expected << " : InternalFaceMoreThanTwoLoops\n    [  ";
  KyrVqName(expected, loop, KyrVqNameShort);
  expected << " , ";
  KyrVqName(expected, face, KyrVqNameShort);
  expected << "  ] \n }  \n";
  KyrOrxOutput out;
  sensor.Dump(out);
  EXPECT_EQ(out.GetText(), expected.GetText());
}

TEST_F(KyrOrxNonManifoldSensorTest, Scanner_WalkOverTwoCubesKeepsOneRecordPerFinding) {
  brep_.MakeTwoCubes();
  KyrVqScanNonManifold scanner;
  // The walk carries the scanner to the action run at the cells, so the findings pile up in it and
  // the result is read from the scanner, not from the walk.
  brep_.Body()->Down(KyrVqTopology::ScanClosure, KyrVqTopology::ActionNonTrivialConnectivity,
                     &scanner, static_cast<KyrVqTopology*>(nullptr), 0, nullptr);
  ASSERT_NE(scanner.GetRecordSet(), nullptr);
  ASSERT_EQ(scanner.GetRecordSet()->Size(), 9);
  // The set holds the only reference left on each record.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(scanner.GetRecordSet()->Get(i)->GetRefCount(), 1u);

  KyrGeoFactory otherFactory;
  KyrTestBrep cube(otherFactory);
  cube.MakeClosedCube();
  KyrVqScanNonManifold none;
  cube.Body()->Down(KyrVqTopology::ScanClosure, KyrVqTopology::ActionNonTrivialConnectivity, &none,
                    static_cast<KyrVqTopology*>(nullptr), 0, nullptr);
  // No finding means no set at all, so a reader has to test for null, not for a size of 0.
  EXPECT_EQ(none.GetRecordSet(), nullptr);
}

// Saving a frozen body keeps its sensor: read back, the sensor has the state, the frozen flag
// and every record, whose objects are the read body's own cells.
TEST_F(KyrOrxNonManifoldSensorTest, FrozenBodySavedAndRead_SensorComesBackWithItsRecords) {
  ForgetOwedMembersMet();
  brep_.MakeTwoCubes();
  // Set before the computation, because that is when the sensor becomes persistent; one that is
  // not persistent is left out of the saved data, as BodyNotFrozenSaved_NoSensorRecord shows.
  brep_.Body()->SetStateBits(KyrOrxObject::kFrozen1);
  KyrOrxNonManifoldSensor* sensor = KyrOrxNonManifoldSensor::ComputeNonManifold(Body());
  ASSERT_NE(sensor, nullptr);
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0, KyrOrxStreamImpl::kFormatCurrent);
  out.WriteObjects({brep_.Body()});
  const std::vector<uint8_t> bytes = out.EndWrite();
  brep_.Body()->ClearStateBits(KyrOrxObject::kFrozen1);

  // A second factory keeps what is read apart from the originals, so equal tags with different
  // addresses prove that the objects were rebuilt.
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.ReadObjects(target);
  KyrVqBody* read = nullptr;
  for (KyrOrxObject* o = target.First(); o && !read; o = target.Next(o))
    if (auto* body = dynamic_cast<KyrVqBody*>(o); body && body->GetTag() == brep_.Body()->GetTag())
      read = body;
  ASSERT_NE(read, nullptr);
  auto* back = dynamic_cast<KyrOrxNonManifoldSensor*>(
      KyrOrxStreamAttribute::FindOn(read, KyrOrxNonManifoldSensor::GetId()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetState(), 1);
  EXPECT_TRUE(back->GetFrozenFlag());
  ASSERT_NE(back->GetRecordSet(), nullptr);
  EXPECT_EQ(back->GetRecordSet()->GetName(), "NonManiFoldSet");
  ASSERT_EQ(back->GetRecordSet()->Size(), sensor->GetRecordSet()->Size());
  EXPECT_EQ(back->GetLinks().Size(), 9);

  // Holders, bodies and path ends are objects of the read body with the tags of the originals.
  KyrListPtrKyrIOrxObject cells;
  KyrOrxNonManifoldSensor::GetNonTrivialCells(back->GetRecordSet(), cells);
  KyrListPtrKyrIOrxObject originals;
  KyrOrxNonManifoldSensor::GetNonTrivialCells(sensor->GetRecordSet(), originals);
  ASSERT_EQ(cells.Size(), originals.Size());
  // Goes by position, so the records must come back in the order they were saved. The lists count
  // from 1, whereas the record set's Get counts from 0.
  for (int i = 1; i <= cells.Size(); ++i) {
    ASSERT_NE(cells[i], nullptr);
    EXPECT_NE(cells[i], originals[i]);
    EXPECT_EQ(cells[i]->GetImpl()->GetTag(), originals[i]->GetImpl()->GetTag());
  }
  KyrIOrxObject* bodyRead = nullptr;
  int count = 0;
  back->GetRecordSet()->Get(0)->GetTechValue(KyrOrxNonManifoldSensor::NonManifold_Body(),
                                             &bodyRead, 1, count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(bodyRead, read->GetInterface());
  bodyRead->Release();
  int32_t before[3] = {};
  int32_t after[3] = {};
  sensor->GetBoundedSignature(before);
  back->GetBoundedSignature(after);
  // The signature is counted from the ends of the paths, so equal values show that the nested path
  // records came back as well as the holders.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], before[i]) << i;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A sensor computed on a body that is not frozen is not kept with it.
TEST_F(KyrOrxNonManifoldSensorTest, BodyNotFrozenSaved_NoSensorRecord) {
  brep_.MakeTwoCubes();
  ASSERT_NE(KyrOrxNonManifoldSensor::ComputeNonManifold(Body()), nullptr);
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0, KyrOrxStreamImpl::kFormatCurrent);
  out.WriteObjects({brep_.Body()});
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.ReadObjects(target);
  for (KyrOrxObject* o = target.First(); o; o = target.Next(o))
    EXPECT_EQ(KyrOrxStreamAttribute::FindOn(o, KyrOrxNonManifoldSensor::GetId()), nullptr);
}

// The record alone, outside an object stream: flag roles, nested records and the set's name
// come back; objects that no block writes come back null; without record set an empty one is
// written after a null report.
TEST_F(KyrOrxNonManifoldSensorTest, RecordOutsideAnObjectStream_RolesAndNestingComeBack) {
  ForgetOwedMembersMet();
  auto* set = new KyrechSet("NonManiFoldSet");
  auto* record = new KyrechAttribute("TheHolder");
  record->AddRole(KyrTopSensor_MultipleWires());
  auto* path = new KyrechAttribute("ThePath");
  brep_.MakeClosedCube();
  // One object that no block writes and one null. Both come back null, but the count stays 2, so
  // the places in the path are kept.
  KyrIOrxObject* objects[2] = {Body(), nullptr};
  path->AddValue(KyrOrxNonManifoldSensor::NonManifold_Path(), objects, 2);
  record->AddValue(KyrechMeta("Path_1", KyrechMeta::kFormatAttribute, 1), path);
  path->Release();
  set->Add(record);
  record->Release();
  KyrOrxNonManifoldSensor sensor(set);
  set->Release();
  // No computation has run, so the state is set by hand. A new sensor has state 0, so reading back
  // 1 proves that the value was in the stream.
  sensor.SetState(1);
  sensor.SetFrozenFlag(true);

  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  sensor.Stream(out);
  std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrOrxNonManifoldSensor back;
  back.UnStream(in);
  // Reader and writer must agree to the byte; a field written but not read would leave a remainder
  // here.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(back.GetState(), 1);
  EXPECT_TRUE(back.GetFrozenFlag());
  ASSERT_NE(back.GetRecordSet(), nullptr);
  ASSERT_EQ(back.GetRecordSet()->Size(), 1);
  const KyrechAttribute* holder = back.GetRecordSet()->Get(0);
  EXPECT_EQ(holder->GetName(), "TheHolder");
  ASSERT_EQ(holder->GetRoleCount(), 2);
  EXPECT_EQ(holder->GetTechValue(KyrTopSensor_MultipleWires()), 0);
  KyrechAttribute* pathBack = nullptr;
  ASSERT_EQ(holder->GetTechValue(holder->GetRole(1), pathBack), 0);
  EXPECT_EQ(pathBack->GetName(), "ThePath");
  KyrIOrxObject* read[2] = {};
  int count = 0;
  ASSERT_EQ(pathBack->GetTechValue(KyrOrxNonManifoldSensor::NonManifold_Path(), read, 2, count),
            0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(read[0], nullptr);
  EXPECT_EQ(read[1], nullptr);
  pathBack->Release();
  EXPECT_EQ(back.GetLinks().Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  KyrOrxNonManifoldSensor bare;
  KyrOrxStream emptyOut;
  emptyOut.GetImpl()->StartWriting();
  bare.Stream(emptyOut);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  bytes = emptyOut.GetImpl()->TakeBytes();
  KyrOrxStream emptyIn;
  emptyIn.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrOrxNonManifoldSensor emptyBack;
  emptyBack.UnStream(emptyIn);
  // The sensor written had no set, but the one read has a set of size 0. Writing without a set is
  // thus reported, yet leaves a stream that can still be read.
  ASSERT_NE(emptyBack.GetRecordSet(), nullptr);
  EXPECT_EQ(emptyBack.GetRecordSet()->Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A damaged record set is a stream error with its number, not a set of garbage: a negative
// count of records, of roles or of objects, a sub-record role of several values, and records
// nested deeper than any path needs.
struct DamagedSetRow {
  const char* name;
  // Writes just the damaged part: the test has written the header and the set's name before it is
  // called.
  void (*write)(KyrOrxStream& out);
  int number;
  /// Names the row in the test output.
  friend void PrintTo(const DamagedSetRow& row, std::ostream* os) { *os << row.name; }
};

// The three values that open a role, in the order the reader takes them. The dimension is the
// number of values that the role holds.
void WriteRoleHead(KyrOrxStream& out, const char* role, int32_t format, int32_t dimension) {
  out.WriteString(role, "");
  out.WriteLong(format, "");
  out.WriteLong(dimension, "");
}

// Each row is well formed up to its one fault and stops there, so the reader has to refuse at that
// point with the number given; reading on would find no more data of the set.
const DamagedSetRow kDamagedSets[] = {
    {"NegativeRecordCount", [](KyrOrxStream& out) { out.WriteLong(-3, ""); },
     KyrOrxStreamError::kCountOutOfRange},
    {"NegativeRoleCount",
     [](KyrOrxStream& out) {
       out.WriteLong(1, "");
       out.WriteString("TheHolder", "");
       out.WriteLong(-1, "");
     },
     KyrOrxStreamError::kCountOutOfRange},
    {"NegativeObjectCount",
     [](KyrOrxStream& out) {
       out.WriteLong(1, "");
       out.WriteString("TheHolder", "");
       out.WriteLong(1, "");
       WriteRoleHead(out, "Body", KyrechMeta::kFormatObject, -2);
     },
     KyrOrxStreamError::kCountOutOfRange},
    {"SubRecordOfTwoValues",
     [](KyrOrxStream& out) {
       out.WriteLong(1, "");
       out.WriteString("TheHolder", "");
       out.WriteLong(1, "");
       WriteRoleHead(out, "Path_1", KyrechMeta::kFormatAttribute, 2);
     },
     KyrOrxStreamError::kBadValue},
    {"NestedTooDeep",
     [](KyrOrxStream& out) {
       out.WriteLong(1, "");
       // One record count, then 40 records, each opened inside the one before: a name, one role,
       // and the head of a sub-record with dimension 1. These numbers are valid by themselves, so
       // the refusal has to come from the depth.
       for (int depth = 0; depth < 40; ++depth) {
         out.WriteString("ThePath", "");
         out.WriteLong(1, "");
         WriteRoleHead(out, "Path_1", KyrechMeta::kFormatAttribute, 1);
       }
     },
     KyrOrxStreamError::kBadValue},
};

class KyrOrxNonManifoldDamagedSetTest : public ::testing::TestWithParam<DamagedSetRow> {};

TEST_P(KyrOrxNonManifoldDamagedSetTest, StreamErrorWithItsNumber) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.OpenWriteStreamHeader(1);
  out.WriteLong(1, "");
  out.WriteBoolean(true, "");
  out.WriteString("NonManiFoldSet", "");
  GetParam().write(out);
  out.CloseWriteStreamHeader();
  std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrOrxNonManifoldSensor back;
  try {
    back.UnStream(in);
    ADD_FAILURE() << "no stream error";
  } catch (KyrOrxStreamError& error) {
    EXPECT_EQ(error.GetNumber(), GetParam().number);
  }
}

// GoogleTest builds the test's name from this string, which must be unique and made of letters,
// digits or underscores; the row names fit.
INSTANTIATE_TEST_SUITE_P(Rows, KyrOrxNonManifoldDamagedSetTest, ::testing::ValuesIn(kDamagedSets),
                         [](const auto& info) { return std::string(info.param.name); });

// Completing a non-manifold body under the monitored measure with the sensor option puts the
// sensor on it, counts a creation per finding on a cell and saves the body into the measure's
// dump directory; without the option nothing of that happens and no directory is made.
class KyrOrxNonManifoldCompletionTest : public KyrOrxNonManifoldSensorTest,
                                        public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    // This SetUp replaces the base one, so the null count is reset here by calling it.
    KyrOrxNonManifoldSensorTest::SetUp();
    // Process number and parameter are part of the name, so runs side by side and the two variants
    // do not delete each other's directory.
    home_ = std::filesystem::temp_directory_path() /
            ("kyr_nonmanifold_" + std::to_string(::getpid()) + "_" +
             std::to_string(GetParam() ? 1 : 0));
    // Clears what an interrupted run may have left; an old dump would be counted as a new one.
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
    // The measure is shared by the whole process, so it is brought to a known state before the
    // options of this test are put in.
    KyrYbnMeasure::Reset();
    KyrYbnMeasure::SetMonitored(true);
    KyrYbnMeasure::SetOptions(KyrYbnMeasure::kObjectCreationOption);
    KyrYbnMeasure::SetOption("NonManifoldSensor", GetParam());
    KyrYbnMeasure::SetHomeDirectory(home_.string() + "/");
  }
  void TearDown() override {
    KyrYbnMeasure::Reset();
    std::filesystem::remove_all(home_);
  }
  std::filesystem::path home_;
};

TEST_P(KyrOrxNonManifoldCompletionTest, CompletedBody_SensorCountsAndDumpOnlyWithTheOption) {
  ForgetOwedMembersMet();
  const bool on = GetParam();
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  brep_.Body()->Completed(0, "Test", nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(SensorsOnBody(), on ? 1 : 0);
  const std::filesystem::path dumps = home_ / "NonManifold";
  EXPECT_EQ(std::filesystem::exists(dumps), on);
  if (!on) {
    EXPECT_EQ(KyrYbnMeasure::GetObjectCreations("NonManifold_KyrVqFace_5"), 0);
    return;
  }
  // The shared face: body, holder, two paths (one per shell) and the internal-face flag.
  EXPECT_EQ(KyrYbnMeasure::GetObjectCreations("NonManifold_KyrVqFace_5"), 1);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dumps)) {
    ++files;
    EXPECT_EQ(entry.path().extension(), ".NOrx");
    EXPECT_GT(std::filesystem::file_size(entry.path()), 0u);
  }
  // One file for the body, whatever the number of findings, which is nine for the two cubes.
  EXPECT_EQ(files, 1);
  (void)cubes;
}

INSTANTIATE_TEST_SUITE_P(SensorOption, KyrOrxNonManifoldCompletionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
