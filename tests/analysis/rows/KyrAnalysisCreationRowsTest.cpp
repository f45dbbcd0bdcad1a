// The creation functions of the sharpness and propagation operators: each one makes its own
// operator on a cube, saves the cube to a model dump under its own switch only, and answers a
// missing required input with the null report and a null result instead of an operator that
// fails later.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrConvexitySplitter.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSharpnessEdgeMarker.h"
#include "KyrSharpnessSmoothMarker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrTopPropagationEdge.h"
#include "KyrTopPropagationEdgeOrx.h"
#include "KyrTopPropagationFace.h"
#include "KyrTopPropagationFaceOrx.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// What a row hands to its creation function; null entries are what a null-input case removes.
struct Inputs {
  // Both tests fill these fields by position, in this order. The pointers are borrowed from locals
  // of the test body, so an Inputs must not outlive it.
  KyrGeoFactory* factory;
  KyrTopData* data;
  KyrBody* body;
  KyrListPtrKyrCell* cells;
  KyrListPtrKyrFace* faces;
};

// One creation function under test. The body of the test is shared, so whatever differs between
// the functions is held here: the call itself, the type expected back and the switch, whose text
// also gives the dump file its name.
struct CreationRow {
  const char* name;
  const char* dumpSwitch;  // null: the function dumps nothing
  // The caller owns the operator returned.
  std::function<KyrTopOperator*(const Inputs&)> create;
  std::function<bool(KyrTopOperator*)> isItsOperator;
};

void PrintTo(const CreationRow& row, std::ostream* os) { *os << row.name; }

// Looks at the dynamic type, since the creation functions are all reached through the common base
// pointer. A null operator gives false.
template <class T>
bool Is(KyrTopOperator* op) {
  return dynamic_cast<T*>(op) != nullptr;
}

// NullCase::row refers to these entries by index, so a row inserted in the middle shifts the null
// cases onto other functions; append new rows at the end or adjust the indices.
const CreationRow kRows[] = {
    {"EdgeConvexitySplitter", "KyrCreateEdgeConvexitySplitter",
     [](const Inputs& in) -> KyrTopOperator* {
       return KyrCreateEdgeConvexitySplitter(in.factory, in.data, in.body, 0.0087266463);
     },
     Is<KyrTopEdgeConvexitySplitterOrx>},
    {"EdgeSharpnessMarker", "KyrCreateEdgeSharpnessMarker",
     [](const Inputs& in) -> KyrTopOperator* {
       return KyrCreateEdgeSharpnessMarker(in.factory, in.data, in.body, 0.0087266463);
     },
     Is<KyrTopEdgeSharpnessMarkerOrx>},
    {"SmoothSharpnessEdgeMarker", "KyrCreateSmoothSharpnessEdgeMarker",
     [](const Inputs& in) -> KyrTopOperator* {
       return KyrCreateSmoothSharpnessEdgeMarker(in.factory, in.data, in.body, 0.0087266463, 5);
     },
     Is<KyrTopSmoothSharpnessEdgeMarkerOrx>},
    {"PropagationEdge", "KyrCreatePropagationEdge",
     [](const Inputs& in) -> KyrTopOperator* {
       return KyrCreatePropagationEdge(in.factory, in.data, in.body, in.cells,
                                       KyrBody::KyrPropagationTypePr3{}, nullptr);
     },
     Is<KyrTopPropagationEdgeOrx>},
    {"PropagationEdgeWithoutInputs", nullptr,
     [](const Inputs& in) -> KyrTopOperator* {
       // Body and start cells are left out here, and the call must still give an operator without
       // a null report. Handing over a null body explicitly, as the null cases of row 3 do, must
       // be refused.
       return KyrCreatePropagationEdge(in.factory, in.data);
     },
     Is<KyrTopPropagationEdgeOrx>},
    {"PropagationFace", nullptr,
     [](const Inputs& in) -> KyrTopOperator* {
       return KyrCreatePropagationFace(in.factory, in.data, in.body, in.faces);
     },
     Is<KyrTopPropagationFaceOrx>},
};

class KyrAnalysisCreationRowsTest : public ::testing::TestWithParam<std::tuple<CreationRow, bool>> {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    // The redirection is set by a static call and not tied to the fixture object, so TearDown has
    // to undo it; gtest runs TearDown after a failed ASSERT in the test body too.
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
};

TEST_P(KyrAnalysisCreationRowsTest, MakesItsOperatorAndDumpsOnlyUnderItsSwitch) {
  const CreationRow& row = std::get<0>(GetParam());
  const bool on = std::get<1>(GetParam());
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  const std::string kept = on && row.dumpSwitch ? row.dumpSwitch : "SomethingElse";
  // With the switch on every other switch is on too, so a wrong switch name also shows.
  KyrTestModelDump::ScopedSetting setting(
      on ? KyrTestModelDump::SettingFor(directory.Path()).c_str()
         : KyrTestModelDump::SettingFor(directory.Path(), {kept}).c_str());
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  // Given up through Release at the end, not delete. The inner block makes sure that the operator
  // and the KyrTopData built on the configuration are gone by then.
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    KyrListPtrKyrCell cells;
    KyrListPtrKyrFace faces;
    faces.Append(static_cast<KyrFace*>(cube.faces[0]->GetInterface()));
    // Taken after the cube is built, so that a difference later on can only come from the creation
    // call.
    const size_t sizeBefore = factory.Size();
    // Declared after the data and the lists, so the operator is destroyed before the inputs it was
    // made from.
    std::unique_ptr<KyrTopOperator> op(
        row.create({&factory, &data, brep.BodyItf(), &cells, &faces}));
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(row.isItsOperator(op.get()));
    EXPECT_EQ(factory.Size(), sizeBefore) << "creating must not change the model";
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
  configuration->Release();

  // A row without a switch ends here even when on is true: with all switches on, it must still
  // leave the directory empty.
  if (!on || !row.dumpSwitch) {
    EXPECT_TRUE(KyrTestModelDump::FilesIn(directory.Path()).empty());
    return;
  }
  const std::string file = std::string(row.dumpSwitch) + ".NOrx";
  // Comparing the whole listing, for example just KyrCreatePropagationEdge.NOrx, catches a missing
  // file, a wrong name and an extra dump alike. It is fatal because the file is read next.
  ASSERT_EQ(KyrTestModelDump::FilesIn(directory.Path()), std::vector<std::string>{file});
  // A factory of its own, so that its size counts only what the dump brought in and can be
  // compared with the source model.
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots =
      KyrTestModelDump::ReadDump(directory.Path() / file, target);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->GetTag(), brep.Body()->GetTag());
  EXPECT_EQ(target.Size(), factory.Size());
}

// Six rows times two switch states give twelve tests, with names such as
// PropagationFace_SwitchOff. The names must stay unique, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Rows, KyrAnalysisCreationRowsTest,
                         ::testing::Combine(::testing::ValuesIn(kRows), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_SwitchOn" : "_SwitchOff");
                         });

// A required input left out: the null report is made once, no operator is returned and nothing
// is raised, and no dump is written for an operator that is not made.
struct NullCase {
  const char* name;
  int row;  // index in kRows
  // Nulls one field of an Inputs local to the test, so no case affects another.
  std::function<void(Inputs&)> drop;
};

void PrintTo(const NullCase& c, std::ostream* os) { *os << c.name; }

const NullCase kNullCases[] = {
    {"ConvexitySplitterFactory", 0, [](Inputs& in) { in.factory = nullptr; }},
    {"ConvexitySplitterData", 0, [](Inputs& in) { in.data = nullptr; }},
    {"ConvexitySplitterBody", 0, [](Inputs& in) { in.body = nullptr; }},
    {"SharpnessMarkerFactory", 1, [](Inputs& in) { in.factory = nullptr; }},
    {"SharpnessMarkerData", 1, [](Inputs& in) { in.data = nullptr; }},
    {"SharpnessMarkerBody", 1, [](Inputs& in) { in.body = nullptr; }},
    {"PropagationEdgeBody", 3, [](Inputs& in) { in.body = nullptr; }},
    {"PropagationEdgeStartCells", 3, [](Inputs& in) { in.cells = nullptr; }},
    {"PropagationFaceBody", 5, [](Inputs& in) { in.body = nullptr; }},
    {"PropagationFaceFaces", 5, [](Inputs& in) { in.faces = nullptr; }},
};

class KyrAnalysisCreationNullTest : public ::testing::TestWithParam<NullCase> {};

TEST_P(KyrAnalysisCreationNullTest, MissingInputGivesNullReportAndNoOperator) {
  const NullCase& c = GetParam();
  KyrTestModelDump::ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  // All switches are on, so a dump written before the inputs are checked would show up in the
  // directory.
  KyrTestModelDump::ScopedSetting setting(KyrTestModelDump::SettingFor(directory.Path()).c_str());
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    KyrListPtrKyrCell cells;
    KyrListPtrKyrFace faces;
    faces.Append(static_cast<KyrFace*>(cube.faces[0]->GetInterface()));
    Inputs in{&factory, &data, brep.BodyItf(), &cells, &faces};
    c.drop(in);
    // Reset only now, after the cube and the inputs are made, so that the count below belongs to
    // the creation call alone.
    KyrOrxnullHooks::Reset();
    // Starts as null so that the check and the delete below have a defined value even if the call
    // throws.
    KyrTopOperator* op = nullptr;
    EXPECT_NO_THROW(op = kRows[c.row].create(in));
    EXPECT_EQ(op, nullptr);
    // Does nothing in the expected case; if an operator was returned after all, the failed EXPECT
    // goes on to here and it is freed.
    delete op;
    // Exactly one: 0 would mean that the input was refused silently, 2 that the same null was
    // reported twice.
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
  configuration->Release();
  EXPECT_TRUE(KyrTestModelDump::FilesIn(directory.Path()).empty());
  // Clears the report provoked on purpose, so that it is not counted in a later test of the same
  // process.
  KyrOrxnullHooks::Reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrAnalysisCreationNullTest, ::testing::ValuesIn(kNullCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
