// The generic-naming service manager on the cube: each creator refuses a missing input with one
// null report and no manager; a made manager names its service, answers what the body's kernel
// answers through its result query, and dumps its answer after a run.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtTopGenericServiceManager.h"
#include "KyrExtTopVertexBoundedCellsManager.h"
#include "KyrOrxBoundedCellGroup.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrVqBody.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"

namespace {

using Manager = KyrTopGenericServiceManager;

// The fixture holds what each creator needs: a factory, the data made over a configuration, and a
// closed cube's body. Its TearDown does not look for owed members met, so each test ends with that
// check itself.
class KyrTopGenericServiceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // Null reports are counted across calls, so the count starts from zero here for the tests that
    // expect an exact number.
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_, nullptr);
    cube_.MakeClosedCube();
    body_ = cube_.BodyItf();
    vq_ = KyrOrxTopologyImpl::GetImplementVqBody(body_);
    ASSERT_NE(vq_, nullptr);
  }
  void TearDown() override {
    // data_ was built on the configuration's pointer, so it goes first, and the fixture's own
    // reference to the configuration is released after it.
    data_.reset();
    configuration_->Release();
  }
  KyrCell* Face(int i) const { return static_cast<KyrCell*>(cube_.Faces()[i]->GetInterface()); }
  KyrListPtrKyrCell Faces(std::initializer_list<int> indices) const {
    KyrListPtrKyrCell faces;
    for (int i : indices) faces.Append(Face(i));
    return faces;
  }

  // cube_ is built from factory_, so the factory has to be declared first and is then destroyed
  // last of the two.
  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  KyrBody* body_ = nullptr;
  KyrVqBody* vq_ = nullptr;
};

TEST_F(KyrTopGenericServiceManagerTest, Creators_MissingInputIsANullReportAndNoManager) {
  const KyrListPtrKyrCell none;
  const KyrListPtrKyrCell one = Faces({0});
  KyrListPtrKyrCell out;
  const KyrListPtrKyrFace noFaces;
  // This list has a single entry, one short of the two lists that the working common-edges
  // managers below are given.
  KyrListPtrListPOfKyrTopology oneList;
  oneList.Append(nullptr);
  KyrGeoFactory* f = &factory_;
  const KyrTopData* d = data_.get();
  KyrBody* b = body_;
  // Each row wraps its call in a function, so that nothing is created until the loop has cleared
  // the report count for that row.
  struct Row {
    const char* name;
    std::function<Manager*()> create;
  };
  // Each row but the last spoils one input and keeps the others usable, which ties the refusal to
  // that input. The last row has only the extension to leave out.
  const Row rows[] = {
      {"neighbours without factory",
       [&] { return Manager::Create_CellNeighboursManager(nullptr, d, b, one, nullptr, 1); }},
      {"neighbours without data",
       [&] { return Manager::Create_CellNeighboursManager(f, nullptr, b, one, nullptr, 1); }},
      {"neighbours without body",
       [&] { return Manager::Create_CellNeighboursManager(f, d, nullptr, one, nullptr, 1); }},
      {"neighbours of no cell",
       [&] { return Manager::Create_CellNeighboursManager(f, d, b, none, nullptr, 1); }},
      {"groups of no cell", [&] { return Manager::Create_GrpCellsManager(f, d, b, none, 0, 1); }},
      {"groups without body",
       [&] { return Manager::Create_GrpCellsManager(f, d, nullptr, one, 0, 1); }},
      {"expected cells without body",
       [&] { return Manager::Create_ExpCellsForRepManager(f, d, nullptr, out, 0, 3); }},
      {"candidate without cell",
       [&] { return Manager::Create_IsCandForRepManager(f, d, b, nullptr, 3); }},
      {"edges of no face",
       [&] { return Manager::Create_SelectEdgesFromFacesManager(f, d, b, noFaces, 0, 1); }},
      {"bounded cells without vertex",
       [&] { return Manager::Create_VertexBoundedCells(f, d, b, nullptr); }},
      {"common edges of one list", [&] { return Manager::Create_CommonEdges(f, d, b, oneList); }},
      {"read back without extension", [&] { return Manager::Create(nullptr); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this reset the reports would add up over the twelve rows and the expected count of
    // one would hold for the first row alone.
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(row.create(), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Each built service's manager names its service, is its extension's operator, and answers
// through its result query what the kernel answers on the same question.
TEST_F(KyrTopGenericServiceManagerTest, BuiltServices_RunAndAnswerAsTheKernels) {
  {
    const KyrListPtrKyrCell three = Faces({0, 1, 2});
    Manager* op = Manager::Create_GrpCellsManager(&factory_, data_.get(), body_, three, 0, 1);
    ASSERT_NE(op, nullptr);
    EXPECT_STREQ(op->GetOperatorId(), "GenService_GrpCells");
    EXPECT_STREQ(op->GetMetaClass()->ClassName(), "KyrTopGenericServiceManager");
    ASSERT_NE(op->GetExtensible(), nullptr);
    // The link runs both ways: the manager knows its extension and the extension leads back to the
    // same manager.
    EXPECT_EQ(op->GetExtensible()->GetOperator(), op);
    // The run comes before the result query, which hands out the answer that the run left in the
    // extension. An answer of 0 means success.
    EXPECT_EQ(op->Run(), 0);
    KyrListPtrKyrCell grouped, expected;
    KyrRawCollKyrLONG32 sizes, expectedSizes;
    op->GetResult_GrpCells(grouped, sizes);
    // The kernel takes the sizes before the cells, while the result query above takes the cells
    // first.
    vq_->GroupCells_Kernel(&three, expectedSizes, expected, 0, 1, nullptr);
    EXPECT_EQ(grouped, expected);
    EXPECT_EQ(sizes, expectedSizes);
    // The creator hands over a counted reference, so each block releases its manager once the
    // answer has been compared.
    op->Release();
  }
  {
    const KyrListPtrKyrCell one = Faces({0});
    // An empty list is passed by address, to the creator and to the kernel alike, so both are
    // asked the same question.
    KyrRawCollKyrLONG32 none;
    Manager* op =
        Manager::Create_CellNeighboursManager(&factory_, data_.get(), body_, one, &none, 2);
    ASSERT_NE(op, nullptr);
    EXPECT_STREQ(op->GetOperatorId(), "GenService_CellNeighbours");
    EXPECT_EQ(op->Run(), 0);
    KyrListPtrKyrCell neighbours, expected;
    KyrRawCollKyrLONG32 runs, expectedRuns;
    unsigned char unsure = 0, expectedUnsure = 0;
    op->GetResult_CellNeighbours(neighbours, runs, unsure);
    vq_->NewCellNeighbours_Kernel(&one, &none, expectedRuns, expectedUnsure, 2, expected,
                                  nullptr);
    // The four faces next to face 0 are counted outright, since a comparison with the kernel would
    // also hold if both lists were empty.
    EXPECT_EQ(neighbours.Size(), 4);
    EXPECT_EQ(neighbours, expected);
    EXPECT_EQ(unsure, expectedUnsure);
    op->Release();
  }
  {
    KyrListPtrKyrFace faces;
    faces.Append(static_cast<KyrFace*>(cube_.Faces()[0]->GetInterface()));
    Manager* op =
        Manager::Create_SelectEdgesFromFacesManager(&factory_, data_.get(), body_, faces, 0, 1);
    ASSERT_NE(op, nullptr);
    EXPECT_STREQ(op->GetOperatorId(), "GenService_SelectEdgesFromFaces");
    EXPECT_EQ(op->Run(), 0);
    KyrListPtrKyrCell edges, expected;
    op->GetResult_SelectEdgesFromFaces(edges);
    vq_->SelectEdgesFromFaces_Kernel(&faces, expected, 0, 1, nullptr);
    EXPECT_EQ(edges.Size(), 4);
    EXPECT_EQ(edges, expected);
    op->Release();
  }
  {
    Manager* op = Manager::Create_IsCandForRepManager(&factory_, data_.get(), body_, Face(0), 3);
    ASSERT_NE(op, nullptr);
    EXPECT_STREQ(op->GetOperatorId(), "GenService_IsCandForRep");
    EXPECT_EQ(op->Run(), 0);
    // A face of the body is always reported.
    EXPECT_EQ(op->GetResult_IsCanForRep(), 1);
    op->Release();
  }
  // This test never resets the count after SetUp, so zero covers the creation, run and result
  // query of all four services.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A question of another service asked of a manager gives nothing, with a null report from the
// extension; it does not reach another service's answer.
TEST_F(KyrTopGenericServiceManagerTest, ResultOfAnotherService_GivesNothing) {
  const KyrListPtrKyrCell one = Faces({0});
  Manager* op = Manager::Create_GrpCellsManager(&factory_, data_.get(), body_, one, 0, 1);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->Run(), 0);
  // The count is cleared after the creation and the run, so the single report below can come only
  // from the mismatched query.
  KyrOrxnullHooks::Reset();
  KyrListPtrKyrCell edges;
  op->GetResult_SelectEdgesFromFaces(edges);
  // The list was empty before the call, so a size of 0 shows that no cell of the grouping answer
  // was passed off as an edge.
  EXPECT_EQ(edges.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  op->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The dump of a run's output ends with the service's own view of its answer: the neighbours by
// domain, the groups around a vertex with their order, the common-edge records under a banner.
TEST_F(KyrTopGenericServiceManagerTest, DumpOutput_ShowsTheServicesAnswer) {
  KyrListPtrKyrCell vertices;
  vq_->GetAllCells(vertices, 0);
  KyrListPtrKyrTopology first, second;
  first.Append(Face(0));
  // Faces 0 and 2 are adjacent and share an edge, so the common-edges run has a record to dump.
  // The opposite faces 0 and 1 would give it none.
  second.Append(Face(2));
  KyrListPtrListPOfKyrTopology lists;
  // lists keeps the addresses of first and second, which therefore have to outlive every manager
  // made from it in this test.
  lists.Append(&first);
  lists.Append(&second);
  const KyrListPtrKyrCell one = Faces({0});
  struct Row {
    const char* what;
    std::function<Manager*()> create;
    std::vector<std::string> lines;  // in this order in the dump
  };
  const Row rows[] = {
      {"cell neighbours",
       [&] { return Manager::Create_CellNeighboursManager(&factory_, data_.get(), body_, one,
                                                          nullptr, 2); },
       {"Neighbours Cells :\n", "Domain #1\n", "F_"}},
      {"vertex-bounded cells",
       [&] { return Manager::Create_VertexBoundedCells(&factory_, data_.get(), body_,
                                                       vertices[1]); },
       {"Bounded Cells Group #1\n", " Stable order\n", " BoundedCells :\n", " BoundedEdges :\n"}},
      {"common edges",
       [&] { return Manager::Create_CommonEdges(&factory_, data_.get(), body_, lists); },
       {"##########\nResult CommonEdgeData List  \n##########\n", "CommonEdgeData#1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Manager* op = row.create();
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(op->Run(), 0);
    KyrOrxOutput out;
    op->DumpOutput(out);
    const std::string& text = out.GetText();
    // The search resumes behind the previous match, so the pieces must appear in the listed order.
    // When "Domain #1\n" is found at position p, the next piece is looked for from p + 10.
    std::size_t at = 0;
    for (const std::string& line : row.lines) {
      const std::size_t found = text.find(line, at);
      EXPECT_NE(found, std::string::npos) << line << " in\n" << text;
      // A missing piece leaves the position where it was, so the remaining pieces are still
      // searched for and reported on their own.
      if (found != std::string::npos) at = found + line.size();
    }
    op->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrTopGenericServiceManagerTest, VertexBoundedCellsAndCommonEdges_MakeTheirManagers) {
  struct Row {
    const char* operatorId;
    std::function<Manager*()> create;
  };
  // Faces 0 and 1 are opposite and share no edge, yet the common-edges run is still expected to
  // answer 0: an empty result is not a failure.
  KyrListPtrKyrTopology first, second;
  first.Append(Face(0));
  second.Append(Face(1));
  KyrListPtrListPOfKyrTopology two;
  two.Append(&first);
  two.Append(&second);
  KyrListPtrKyrCell vertices;
  KyrOrxTopologyImpl::GetImplementVqBody(body_)->GetAllCells(vertices, 0);
  // The first row reads vertices[1] when its function is called, so an empty list has to stop the
  // test here.
  ASSERT_GT(vertices.Size(), 0);
  const Row rows[] = {
      {"GenService_VertexBoundedCells",
       [&] {
         return Manager::Create_VertexBoundedCells(&factory_, data_.get(), body_, vertices[1]);
       }},
      {"GenService_CommonEdges",
       [&] { return Manager::Create_CommonEdges(&factory_, data_.get(), body_, two); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.operatorId);
    Manager* op = row.create();
    ASSERT_NE(op, nullptr);
    EXPECT_STREQ(op->GetOperatorId(), row.operatorId);
    EXPECT_EQ(op->Run(), 0);
    op->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The geometric check of the groups around a cube's corner: the faces as the service orders
// them turn the way their outward normals say; the same faces walked back (appended in reverse
// after them) turn the other way and fail, with the verdict on the output; a group whose order
// is not stable is not judged.
TEST_F(KyrTopGenericServiceManagerTest, VertexBoundedGeometricCheck_JudgesTheTurnOfStableGroups) {
  KyrListPtrKyrCell vertices;
  vq_->GetAllCells(vertices, 0);
  // The extension is made directly, without a manager creator, because the test needs its groups
  // and its geometric check. RunOperator must come first, as it fills the groups.
  auto* ext = new KyrExtTopVertexBoundedCellsManager(&factory_, data_.get(), body_, vertices[1]);
  ASSERT_EQ(ext->RunOperator(), 0);
  ASSERT_EQ(ext->GetBoundedCellGroups().Size(), 1);
  // The group is the extension's own object, not a copy: the changes made to it below are what the
  // next geometric checks judge.
  KyrOrxBoundedCellGroup* group = ext->GetBoundedCellGroups()[1];
  ASSERT_EQ(group->GetStableOrder(), 1);
  // Three faces meet at a cube's corner. With fewer the reversed walk below would not describe a
  // turn the other way.
  ASSERT_EQ(group->GetBoundedCells().Size(), 3);
  EXPECT_TRUE(ext->GeometricCheck());

  // This is a copy, so the loop can append to the group without changing the list it reads. For
  // faces A, B, C the group ends up as A, B, C, C, B, A.
  const KyrListPtrKyrCell faces = group->GetBoundedCells();
  for (int i = faces.Size(); i >= 1; --i) group->AddBoundedCell(faces[i]);
  EXPECT_FALSE(ext->GeometricCheck());
  KyrOrxOutput out;
  EXPECT_FALSE(ext->ValidateTopOutputExt(nullptr, out));
  EXPECT_NE(out.GetText().find("Geometrical Check : KO \n"), std::string::npos) << out.GetText();

  // The group still holds the six entries that just failed, so the check can pass now only because
  // the flag takes the group out of judgement.
  group->SetStableOrder(0);
  EXPECT_TRUE(ext->GeometricCheck());
  ext->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The points the geometric check leaves for a viewer when asked: at each step around the unit
// cube's corner, the face's centre pushed 5 along its outward normal (green), the centres of the
// faces before (magenta) and after it (yellow), and its centre pushed 5 along the corner's
// diagonal, which is the turn of the three centres (blue). Without the switch, no point.
TEST_F(KyrTopGenericServiceManagerTest, VertexBoundedGeometricCheck_DebugPointsWhenAsked) {
  KyrListPtrKyrCell vertices;
  vq_->GetAllCells(vertices, 0);
  auto* vertex = dynamic_cast<KyrVertex*>(vertices[1]);
  ASSERT_NE(vertex, nullptr);
  const KyrMathPoint corner = vertex->GetPoint()->GetMathPoint();
  // From the centre of the unit cube every corner lies half a unit away along each axis, and the
  // expected positions below are built on that.
  const KyrMathPoint centre(0.5, 0.5, 0.5);
  auto* ext = new KyrExtTopVertexBoundedCellsManager(&factory_, data_.get(), body_, vertex);
  ASSERT_EQ(ext->RunOperator(), 0);
  // The walk covers the whole factory and keeps each point that has a colour, with its position.
  // Points without one are skipped, since GetColor then answers false.
  auto colouredPoints = [&] {
    std::vector<std::pair<KyrMathPoint, std::array<int, 3>>> found;
    for (KyrOrxObject* o = factory_.First(); o; o = factory_.Next(o)) {
      std::array<int, 3> colour{};
      auto* point = dynamic_cast<KyrCartesianPoint*>(o);
      if (point && point->GetColor(colour[0], colour[1], colour[2]))
        found.emplace_back(point->GetMathPoint(), colour);
    }
    return found;
  };
  // The count is taken after the run, so points already in the factory at that time are not
  // mistaken for points of the check.
  const std::size_t before = colouredPoints().size();
  ::unsetenv("ActivateVertexBoundedCellsDebug");
  KyrReadOnceHooks::ForgetAll();
  EXPECT_TRUE(ext->GeometricCheck());
  EXPECT_EQ(colouredPoints().size(), before);

  ::setenv("ActivateVertexBoundedCellsDebug", "1", 1);
  // The switch was read as unset a moment ago, so the remembered value has to be dropped for the
  // new one to be seen.
  KyrReadOnceHooks::ForgetAll();
  EXPECT_TRUE(ext->GeometricCheck());
  ::unsetenv("ActivateVertexBoundedCellsDebug");
  KyrReadOnceHooks::ForgetAll();
  const auto made = colouredPoints();
  // Three faces around the corner make three steps, and each step leaves four points: 3 * 4 = 12.
  ASSERT_EQ(made.size(), before + 12);

  const KyrMathVector out = corner - centre;
  const KyrMathVector diagonal = out * (1.0 / out.Norm());
  // Each component of out is 0.5 or -0.5, so doubling it gives the unit outward normal of one of
  // the three faces. This works for whichever corner vertices[1] happens to be: at (1,1,1) the
  // normals are +x, +y and +z, at (0,0,0) their opposites.
  const std::array<KyrMathVector, 3> normals = {KyrMathVector(2 * out.GetX(), 0, 0),
                                                KyrMathVector(0, 2 * out.GetY(), 0),
                                                KyrMathVector(0, 0, 2 * out.GetZ())};
  // A face's centre is centre + n * 0.5, so a push of 5 along the normal gives n * 5.5: for n = +x
  // that is (6, 0.5, 0.5). At corner (1,1,1) the push along the diagonal adds about 2.887 to each
  // coordinate, which takes the same face's centre (1, 0.5, 0.5) to about (3.887, 3.387, 3.387).
  const struct {
    const char* name;
    std::array<int, 3> colour;
    std::function<KyrMathPoint(const KyrMathVector&)> expected;
  } rows[] = {
      {"pushed along the normal", {0, 15, 0},
       [&](const KyrMathVector& n) { return centre + n * 5.5; }},
      {"face before", {12, 0, 12}, [&](const KyrMathVector& n) { return centre + n * 0.5; }},
      {"face after", {15, 15, 0}, [&](const KyrMathVector& n) { return centre + n * 0.5; }},
      {"pushed along the turn", {0, 0, 15},
       [&](const KyrMathVector& n) { return centre + n * 0.5 + diagonal * 5.0; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // In a cycle of three each face is once the current one, once the one before and once the one
    // after, so every colour is expected once for every normal, whatever face the cycle starts
    // with.
    for (const KyrMathVector& n : normals) {
      const KyrMathPoint expected = row.expected(n);
      int matches = 0;
      for (const auto& [position, colour] : made)
        if (colour == row.colour && position.DistanceTo(expected) < 1e-9) ++matches;
      // Exactly one match is asked for, so a point drawn twice fails as well as one left out. The
      // distance has a tolerance because the diagonal is rounded when it is normalised.
      EXPECT_EQ(matches, 1) << expected.GetX() << " " << expected.GetY() << " "
                            << expected.GetZ();
    }
  }
  ext->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
