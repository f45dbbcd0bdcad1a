// The extrusion converger on a box: its options and their refusal at the run, the empty body of
// a source that gathers nothing, a single run, and the output validation that pairs the
// caller's primitives with the gathered ones.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtrusionPrimitiveStr.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopExtrudeRecog.h"
#include "KyrTopExtrusionConverger.h"
#include "KyrTopExtrusionConvergerImp.h"
#include "KyrVqShell.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "replay/KyrConstructionRecordsFixture.h"

namespace {
std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrError& error) {
    return error.GetMessageId();
  }
  return "";
}

class KyrTopExtrusionConvergerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2});
    ForgetOwedMembersMet();
    op_ = KyrCreateTopExtrusionConverger(&factory_, &data_, brep_.BodyItf());
  }
  void TearDown() override {
    delete op_;
    configuration_->Release();
  }
  KyrShell* Shell() { return static_cast<KyrShell*>(solid_.shells[0]->GetInterface()); }
  KyrTopExtrusionConvergerImp* Imp() { return op_->GetImp(); }
  // A primitive of `count` faces of the box (from its first), owned by the caller until given.
  KyrGMLiveExtrusionPrimitive* Primitive(int count) {
    KyrListPtrKyrFace faces;
    for (int i = 0; i < count; ++i) faces.Append(Face(i));
    auto* primitive = new KyrGMLiveExtrusionPrimitive(KyrMathVector(0, 0, 1), faces);
    primitive->SetPrimitiveExtrude(faces);
    primitive->SetExtrusionType(2);
    return primitive;
  }
  KyrFace* Face(int i) { return static_cast<KyrFace*>(solid_.shells[0]->GetCell(i + 1)); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_};
  KyrTopExtrusionConverger* op_ = nullptr;
};

TEST_F(KyrTopExtrusionConvergerTest, Identity_TheOperatorIdentifier) {
  ASSERT_NE(op_, nullptr);
  EXPECT_STREQ(op_->GetOperatorId(), "TopExtrusionConverger");
  EXPECT_STREQ(KyrTopExtrusionConverger::GetDefaultOperatorId(), "TopExtrusionConverger");
  short first = 0, second = 0;
  op_->IsRecordable(first, second)->Release();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Each enumerated option accepts its range only; a bad value, a null or second shell, a null or
// repeated primitive are remembered and refuse the run.
TEST_F(KyrTopExtrusionConvergerTest, Options_BadValuesRefuseTheRun) {
  struct Row {
    const char* name;
    std::function<void(KyrTopExtrusionConverger&)> set;
    bool invalid;
  };
  KyrGMLiveExtrusionPrimitive* shared = nullptr;
  const std::vector<Row> rows = {
      {"application 1..4", [](auto& op) { op.SetAppli(4); }, false},
      {"application 0", [](auto& op) { op.SetAppli(0); }, true},
      {"reference type 5", [](auto& op) { op.SetRefType(5); }, true},
      {"run type 1", [](auto& op) { op.SetRunType(1); }, false},
      {"run type 0", [](auto& op) { op.SetRunType(0); }, true},
      {"shape 3", [](auto& op) { op.SetPrimShape(3); }, false},
      {"shape 4", [](auto& op) { op.SetPrimShape(4); }, true},
      {"feature 7", [](auto& op) { op.AddRefFeature(7); }, false},
      {"feature 8", [](auto& op) { op.AddRefFeature(8); }, true},
      {"a null shell", [](auto& op) { op.SetShell(nullptr); }, true},
      {"a null primitive", [](auto& op) { op.AddExtrusion(nullptr); }, true},
      {"a primitive twice",
       [&](auto& op) {
         shared = new KyrGMLiveExtrusionPrimitive(KyrMathVector(0, 0, 1), KyrListPtrKyrFace());
         op.AddExtrusion(shared);
         op.AddExtrusion(shared);
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTopExtrusionConverger* op =
        KyrCreateTopExtrusionConverger(&factory_, &data_, brep_.BodyItf());
    row.set(*op);
    EXPECT_EQ(op->GetImp()->IsInvalidOption(), row.invalid);
    if (row.invalid) {
      EXPECT_EQ(MessageOf([&] { op->Run(); }), "TopOpIntInvalidInput");
    }
    delete op;  // owns the primitive given twice once
  }
  // A second shell is refused too.
  op_->SetShell(Shell());
  EXPECT_FALSE(Imp()->IsInvalidOption());
  op_->SetShell(Shell());
  EXPECT_TRUE(Imp()->IsInvalidOption());
  EXPECT_TRUE(NoOwedMemberMet());
}

// A primitive given twice is listed twice, as the caller gave it (the recorded input shows both),
// refuses the run, and is deleted once with the operator.
TEST_F(KyrTopExtrusionConvergerTest, PrimitiveGivenTwice_ListedTwiceAndOwnedOnce) {
  KyrGMLiveExtrusionPrimitive* twice = Primitive(2);
  op_->AddExtrusion(twice);
  EXPECT_FALSE(Imp()->IsInvalidOption());
  op_->AddExtrusion(Primitive(3));
  op_->AddExtrusion(twice);
  EXPECT_TRUE(Imp()->IsInvalidOption());
  EXPECT_EQ(Imp()->GetNbInputPrimitives(), 3);
  KyrOrxOutput out;
  Imp()->Dump(out);
  EXPECT_NE(out.GetText().find("- NbPrims : 3\n"), std::string::npos) << out.GetText();
  EXPECT_EQ(MessageOf([&] { op_->Run(); }), "TopOpIntInvalidInput");
  EXPECT_TRUE(NoOwedMemberMet());
}

// The input source without primitives makes an empty named body; without a run type nothing is
// built; a second run is refused quietly.
TEST_F(KyrTopExtrusionConvergerTest, Run_EmptySourceAndUnsetType) {
  op_->SetShell(Shell());
  op_->SetRunType(1);
  EXPECT_EQ(op_->Run(), 0);
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, brep_.BodyItf());
  EXPECT_EQ(op_->Run(), 0) << "a second run does nothing";
  EXPECT_EQ(Imp()->GetNbBuiltPrimitives(), 0);

  KyrTopExtrusionConverger* unset =
      KyrCreateTopExtrusionConverger(&factory_, &data_, brep_.BodyItf());
  EXPECT_EQ(unset->Run(), 0);
  EXPECT_EQ(unset->GetImp()->GetNbBuiltPrimitives(), 0);
  delete unset;
  EXPECT_TRUE(NoOwedMemberMet());
}

// The validation pairs only against the caller's primitives (reference type 1); a reference
// without any gathered partner lands in the unpaired references, whose body of faces becomes
// the result.
TEST_F(KyrTopExtrusionConvergerTest, Validation_PairsAgainstTheInputPrimitives) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  EXPECT_FALSE(op_->ValidateTopOutput(nullptr, out)) << "reference type unset";
  op_->SetRefType(1);
  EXPECT_TRUE(op_->ValidateTopOutput(nullptr, out)) << "nothing to pair";
  EXPECT_EQ(Imp()->GetCategoryNames().Size(), 0);
  op_->AddExtrusion(Primitive(2));
  EXPECT_TRUE(op_->ValidateTopOutput(nullptr, out));
  ASSERT_EQ(Imp()->GetCategoryNames().Size(), 1);
  EXPECT_STREQ(Imp()->GetCategoryNames()[1].CastToCharPtr(), "Prims Ref non appariees");
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, brep_.BodyItf());
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// Several unpaired references sharing faces: the shells of each later body move into the
// first one, which holds the faces of all of them.
TEST_F(KyrTopExtrusionConvergerTest, Validation_SeveralReferencesMakeOneBody) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  op_->SetRefType(1);
  op_->AddExtrusion(Primitive(2));
  op_->AddExtrusion(Primitive(3));
  EXPECT_TRUE(op_->ValidateTopOutput(nullptr, out));
  KyrBody* result = op_->GetResult();
  ASSERT_NE(result, nullptr);
  KyrListPtrKyrCell cells;
  result->GetAllCells(cells, 2);
  cells.RemoveDuplicates();
  EXPECT_EQ(cells.Size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_NE(cells.Locate(Face(i)), 0) << "face " << i;
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// The recognition source against a reference of the box's prism along z given with the
// opposite direction: same faces and type, opposite vectors make a pair; the box's two other
// prisms are results without partner.
TEST_F(KyrTopExtrusionConvergerTest, Validation_OppositeDirectionsPair) {
  KyrTopExtrudeRecog* recognition =
      KyrCreateTopExtrudeRecog(&factory_, &data_, brep_.BodyItf(), Shell());
  recognition->SetGlobalRecog();
  ASSERT_EQ(recognition->Run(), 0);
  const std::set<KyrFace*> sides = {Face(2), Face(3), Face(4), Face(5)};
  KyrMathVector vector;
  int type = -1;
  for (int i = 1; i <= recognition->GetNbExtrusions(); ++i) {
    KyrGMLiveExtrusionPrimitive* primitive = nullptr;
    recognition->GetExtrusion(i, primitive);
    ASSERT_NE(primitive, nullptr);
    KyrListPtrKyrFace extruded;
    primitive->GetPrimitiveExtrude(extruded);
    if (std::set<KyrFace*>(extruded.begin(), extruded.end()) == sides) {
      primitive->GetPrimitiveVector(vector);
      type = primitive->GetExtrusionType();
    }
    delete primitive;
  }
  delete recognition;
  ASSERT_GE(type, 0) << "the prism along z is recognised";

  KyrListPtrKyrFace faces;
  for (int i = 2; i <= 5; ++i) faces.Append(Face(i));
  auto* reference = new KyrGMLiveExtrusionPrimitive(vector * -1.0, faces);
  reference->SetPrimitiveExtrude(faces);
  reference->SetExtrusionType(type);
  op_->SetShell(Shell());
  op_->SetRefType(1);
  op_->SetRunType(2);
  op_->AddExtrusion(reference);
  ASSERT_FALSE(Imp()->IsInvalidOption());
  ASSERT_EQ(op_->Run(), 0);
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  ASSERT_TRUE(op_->ValidateTopOutput(nullptr, out));
  std::set<std::string> names;
  for (int i = 1; i <= Imp()->GetCategoryNames().Size(); ++i)
    names.insert(Imp()->GetCategoryNames()[i].CastToCharPtr());
  EXPECT_EQ(names, (std::set<std::string>{"Prims Ref & Res appariees", "Prims Res non appariees"}));
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// A record that counts more primitives than it holds raises the stream's error at the first one
// missing; the primitive read before it and the journal of its common section are deleted with
// it (the leak checker of the address-sanitized build sees them otherwise).
TEST_F(KyrTopExtrusionConvergerTest, Record_PrimitivesCutShortRaiseAndDeleteWhatWasRead) {
  KyrOrxJournalList journal(configuration_);
  data_.SetJournal(&journal);
  KyrGMLiveExtrusionPrimitive* primitive = Primitive(2);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op_->GetImp()->KyrExtTopOperator::WriteInput(out);
  out.OpenWriteStreamHeader(1);
  out.WriteShort(1, "iVersion");
  out.WriteBoolean(false, "ShellSpecified");
  for (const char* field : {"AppName", "RefType", "RunType", "NbFeatTypes", "PshType"})
    out.WriteShort(0, field);
  out.WriteShort(2, "NbP");
  KyrExtrusionPrimitiveStr record;
  record.SetPrimitive(primitive);
  record.Stream(out);
  out.CloseWriteStreamHeader();
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrExtOrxReplay replay;
  KyrOrxOperator* back = nullptr;
  EXPECT_THROW(back = KyrConstructionRecords::Load("TopExtrusionConverger", bytes, replay),
               KyrOrxStreamError);
  replay.Close();
  EXPECT_EQ(back, nullptr);
  delete back;
  delete primitive;
  data_.SetJournal(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
