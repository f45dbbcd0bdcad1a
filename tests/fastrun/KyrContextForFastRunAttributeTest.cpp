// The checks before the run of a context that manages its parameter attribute, the move of the
// attribute to the result after the run, and the same through an operator's run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KyrOrxStreamFormatLevels.h"
#include "operators/KyrTestOperator.h"
#include "KyrContextForFastRunExt.h"
#include "KyrContextForFastRunFixtures.h"
#include "KyrFastRunAttribute.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrTestModel.h"
#include "KyrTopCheckJournalType.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

constexpr const char* kNoOldAttribute =
    " Comparison of old/new operation parameters: the old result doesn't contain a "
    "KyrFastRunAttribute.";
constexpr const char* kDifferentParameters =
    " Comparison of old/new operation parameters: parameters are different.";
constexpr const char* kNoOperatorInputs = " GetAllOperatorInputObjects returned FALSE!";
constexpr const char* kInputsNotInContext =
    " Some operator inputs are not pointed by the context, so they could be ephemeral objects, "
    "not handled by GenericNaming.";

// The attribute of the options `options`, put on `body` as an earlier run would have left it.
void HangAttribute(KyrBody* body, KyrFastRunTestOptions options) {
  auto* attribute = new KyrFastRunAttribute;
  attribute->CreateBuffer(512);
  attribute->FillBuffer(&KyrFastRunTestWriteOptions, &options);
  body->GetBoundImplementation()->AddAttribute(attribute);
  attribute->Release();
}

class KyrContextAttributeFixture : public KyrFastRunContextFixture {
 protected:
  // A context on the input pair (First, Second) whose old result is the third body.
  KyrTestAttributeContext* NewContext() {
    auto* context = new KyrTestAttributeContext;
    context->SetDoJournalCompletion(0);
    context->AddInput(First(), Second());
    context->SetOldResult(OldResult(), nullptr, 1);
    return context;
  }
  KyrBody* OldResult() const { return oldResult_.BodyItf(); }

  KyrTestBrep oldResult_{factory_};
};

// The three outcomes of the parameter comparison against the old result's attribute.
struct ParameterRow {
  const char* name;
  bool oldHasAttribute;
  int oldCount;
  const char* reason;
};

void PrintTo(const ParameterRow& row, std::ostream* os) { *os << row.name; }

class KyrContextParameterTest : public KyrContextAttributeFixture,
                                public ::testing::WithParamInterface<ParameterRow> {};

TEST_P(KyrContextParameterTest, BeforeRun_ComparesTheBufferWithTheOldResults) {
  const ParameterRow& row = GetParam();
  if (row.oldHasAttribute) {
    KyrFastRunTestOptions old;
    old.count = row.oldCount;
    HangAttribute(OldResult(), old);
  }
  KyrContextHolder context(NewContext());
  context->BeforeRun_ContextFR();
  EXPECT_EQ(context->fills, 1);
  ASSERT_NE(context->GetFastRunAttribute(), nullptr) << "the new attribute stays with the context";
  EXPECT_EQ(context->GetStatus(), KyrFastRunImpossible);
  EXPECT_EQ(context->GetInfoOnFastRunImpossible(), KyrString(row.reason));
  EXPECT_EQ(context->GetSmartificationStatus(), KyrSmartificationUnset);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrContextParameterTest,
    ::testing::Values(ParameterRow{"OldResultWithoutAttribute", false, 0, kNoOldAttribute},
                      ParameterRow{"DifferentBuffer", true, 7, kDifferentParameters},
                      // Equal parameters pass to the next check, which needs an operator.
                      ParameterRow{"SameBuffer", true, KyrFastRunTestOptions{}.count,
                                   kNoOperatorInputs}),
    [](const ::testing::TestParamInfo<ParameterRow>& info) { return info.param.name; });

// With the traces on, a difference names the first different byte and the call stack of the
// context's write of that byte (the buffer refilled with room for the equal bytes only).
TEST(KyrContextForFastRunAttributeDeathTest, DifferentBufferWithTraces_StackOfTheDifferentWrite) {
  EXPECT_EXIT(
      {
        ::setenv("FastRun_Topo_Traces", "TRUE", 1);
        KyrFastRunTestOptions oldOptions;
        oldOptions.count = 7;
        auto* old = new KyrFastRunAttribute;
        old->CreateBuffer(512);
        old->FillBuffer(&KyrFastRunTestWriteOptions, &oldOptions);
        auto* context = new KyrTestAttributeContext;
        auto* fresh = context->AttributeCreation();
        fresh->CreateBuffer(512);
        fresh->FillBuffer(&KyrFastRunTestWriteOptions, &context->options);
        KyrOrxOutput::RedirectStandardToStrings(true);
        const int same = KyrContextForFastRunExt::CompareFastRunAttributes(old, fresh, context);
        const std::string text = KyrOrxOutput::GetOut().GetText();
        KyrOrxOutput::RedirectStandardToStrings(false);
        std::fprintf(stderr, "same=%d fills=%d\n%s", same, context->fills, text.c_str());
        fresh->Release();
        old->Release();
        context->Release();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      ::testing::AllOf(::testing::HasSubstr("same=0 fills=1\n"),
                       ::testing::HasSubstr("The first different byte is the 37-th one.\n"
                                            "Dumping the call stack of the writing of the first "
                                            "different byte:\nStream buffer growth from 36 ")));
}

TEST_F(KyrContextAttributeFixture, IgnoredManagement_NoAttributeAndNoComparison) {
  KyrContextHolder context(NewContext());
  context->SetIgnoreAttributeManagement(1);
  context->BeforeRun_ContextFR();
  EXPECT_EQ(context->fills, 0);
  EXPECT_EQ(context->GetFastRunAttribute(), nullptr);
  EXPECT_EQ(context->GetStatus(), KyrFastRunUnset);
}

TEST_F(KyrContextAttributeFixture, OldAttribute_RetrievedOnceAndCached) {
  HangAttribute(OldResult(), {});
  KyrContextHolder context(NewContext());
  KyrFastRunAttribute* found = context->GetOrRetrieveOldOperationAttribute();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, KyrFastRunAttribute::GetFastRunAttributeOnBody(OldResult()));
  EXPECT_EQ(context->GetOrRetrieveOldOperationAttribute(), found);
}

TEST_F(KyrContextAttributeFixture, Transfer_MovesTheAttributeToTheBodyWhichOwnsIt) {
  KyrContextHolder context(NewContext());
  context->BeforeRun_ContextFR();
  KyrFastRunAttribute* attribute = context->GetFastRunAttribute();
  ASSERT_NE(attribute, nullptr);
  context->result = Second();
  context->AfterRun_ContextFR();
  EXPECT_EQ(context->transfers, 1);
  EXPECT_EQ(context->GetFastRunAttribute(), nullptr);
  EXPECT_EQ(KyrFastRunAttribute::GetFastRunAttributeOnBody(Second()), attribute);
  EXPECT_EQ(attribute->GetRefCount(), 1u) << "the body holds the only reference";
  context->AfterRun_ContextFR();
  EXPECT_EQ(context->transfers, 1) << "nothing left to hand over";
}

// Two attributes on one body would make the next comparison meaningless: the body loses the
// one it had and the new one stays with the context.
TEST_F(KyrContextAttributeFixture, TransferToABodyThatHasOne_BodyEndsWithNone) {
  HangAttribute(Second(), {});
  KyrContextHolder context(NewContext());
  context->BeforeRun_ContextFR();
  context->TransferFastRunAttribute(Second());
  EXPECT_EQ(KyrFastRunAttribute::GetFastRunAttributeOnBody(Second()), nullptr);
  EXPECT_NE(context->GetFastRunAttribute(), nullptr);
}

TEST_F(KyrContextAttributeFixture, TransferWithoutBodyOrAttribute_DoesNothing) {
  KyrContextHolder context(NewContext());
  context->TransferFastRunAttribute(Second());
  EXPECT_EQ(KyrFastRunAttribute::GetFastRunAttributeOnBody(Second()), nullptr);
  context->BeforeRun_ContextFR();
  context->TransferFastRunAttribute(nullptr);
  EXPECT_NE(context->GetFastRunAttribute(), nullptr);
}

// ---- through an operator: the declared inputs must be reachable from the new inputs ----------

class KyrContextOperatorFixture : public KyrContextAttributeFixture {
 protected:
  void SetUp() override {
    KyrContextAttributeFixture::SetUp();
    built_.MakeClosedCube();
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_),
                              KyrBodyFreezeMode_Off);
    op_->Ext()->bodyToBuild = built_.BodyItf();
    HangAttribute(OldResult(), {});
  }
  void TearDown() override {
    op_->Release();
    KyrContextAttributeFixture::TearDown();
  }
  // Gives the operator a new context (the operator holds the only reference) and answers it.
  KyrTestAttributeContext* Attach() {
    KyrTestAttributeContext* context = NewContext();
    op_->Ext()->SetContextForFastRun(context);
    context->Release();
    return context;
  }

  KyrTestBrep built_{factory_};
  KyrOrxJournalList journal_;
  KyrTestOperator* op_ = nullptr;
};

TEST_F(KyrContextOperatorFixture, SetContext_OperatorHoldsAReferenceAndTheContextKnowsIt) {
  KyrTestAttributeContext* context = Attach();
  EXPECT_EQ(context->GetRefCount(), 1u);
  EXPECT_EQ(context->GetOperator(), op_);
  KyrContextForFastRun* asked = op_->GetContextForFastRun(false);
  EXPECT_EQ(asked, context);
  EXPECT_EQ(context->GetRefCount(), 2u) << "the operator's getter hands a reference";
  asked->Release();
}

TEST_F(KyrContextOperatorFixture, Run_AttributeReachesTheResult) {
  KyrTestAttributeContext* context = Attach();
  op_->declared = {{Second(), KyrTopCheckJournalType_CopyMode}};
  ASSERT_EQ(op_->Run(), 0);
  EXPECT_EQ(context->fills, 1);
  EXPECT_EQ(context->GetStatus(), KyrFastRunUnset) << context->GetInfoOnFastRunImpossible();
  EXPECT_EQ(context->transfers, 1);
  KyrFastRunAttribute* onResult = KyrFastRunAttribute::GetFastRunAttributeOnBody(built_.BodyItf());
  ASSERT_NE(onResult, nullptr);
  EXPECT_EQ(KyrFastRunAttribute::AttributesAreIdentical(
                onResult, KyrFastRunAttribute::GetFastRunAttributeOnBody(OldResult())),
            1);
}

// The next run of the operation finds the parameters of this one on the result, also after the
// result was saved and read back.
TEST_F(KyrContextOperatorFixture, RunThenSaveAndRead_NextRunFindsTheSameParameters) {
  Attach();
  op_->declared = {{Second(), KyrTopCheckJournalType_CopyMode}};
  ASSERT_EQ(op_->Run(), 0);
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0, KyrOrxStreamImpl::kFormatCurrent);
  out.WriteObjects({built_.Body()});
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.ReadObjects(target);
  KyrBody* read = nullptr;
  for (KyrOrxObject* o = target.First(); o && !read; o = target.Next(o)) {
    auto* body = dynamic_cast<KyrVqBody*>(o);
    if (body && body->GetTag() == built_.Body()->GetTag()) {
      read = static_cast<KyrBody*>(body->GetInterface());
    }
  }
  ASSERT_NE(read, nullptr);
  ASSERT_NE(KyrFastRunAttribute::GetFastRunAttributeOnBody(read), nullptr);

  for (const int count : {KyrFastRunTestOptions{}.count, 7}) {
    KyrContextHolder next(new KyrTestAttributeContext);
    next->SetDoJournalCompletion(0);
    next->options.count = count;
    next->AddInput(Second(), Second());
    next->SetOldResult(read, nullptr, 1);
    next->BeforeRun_ContextFR();
    const std::string reason = next->GetInfoOnFastRunImpossible().CastToCharPtr();
    if (count == KyrFastRunTestOptions{}.count) {
      EXPECT_EQ(reason, kNoOperatorInputs) << "the parameters compared equal";
    } else {
      EXPECT_EQ(reason, kDifferentParameters);
    }
  }
}

struct DeclaredRow {
  const char* name;
  // 0: the new input, 1: the old input (a body not among the new inputs), 2: a face of the new
  // input, 3: a face of the old input.
  int declared;
  bool covered;
};

void PrintTo(const DeclaredRow& row, std::ostream* os) { *os << row.name; }

class KyrContextDeclaredInputTest : public KyrContextOperatorFixture,
                                    public ::testing::WithParamInterface<DeclaredRow> {};

// A body counts only when it is a new input itself; another object counts when it lies below a
// new input.
TEST_P(KyrContextDeclaredInputTest, Run_DeclaredInputMustBeReachable) {
  const DeclaredRow& row = GetParam();
  KyrTestAttributeContext* context = Attach();
  KyrIOrxObject* declared = nullptr;
  switch (row.declared) {
    case 0:
      declared = Second();
      break;
    case 1:
      declared = First();
      break;
    case 2:
      declared = KyrTestModel::Itf(secondSolid_.faces[2]);
      break;
    default:
      declared = KyrTestModel::Itf(firstSolid_.faces[2]);
      break;
  }
  if (row.declared < 2) {
    op_->declared = {{static_cast<KyrBody*>(declared), KyrTopCheckJournalType_CopyMode}};
  } else {
    op_->AddInputObject(declared, KyrTopCheckJournalType_OtherInput);
  }
  ASSERT_EQ(op_->Run(), 0);
  if (row.covered) {
    EXPECT_EQ(context->GetStatus(), KyrFastRunUnset) << context->GetInfoOnFastRunImpossible();
  } else {
    EXPECT_EQ(context->GetStatus(), KyrFastRunImpossible);
    EXPECT_EQ(context->GetInfoOnFastRunImpossible(), KyrString(kInputsNotInContext));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrContextDeclaredInputTest,
                         ::testing::Values(DeclaredRow{"NewInputBody", 0, true},
                                           DeclaredRow{"BodyAbsentFromNewInputs", 1, false},
                                           DeclaredRow{"FaceOfNewInput", 2, true},
                                           DeclaredRow{"FaceOfAnotherBody", 3, false}),
                         [](const ::testing::TestParamInfo<DeclaredRow>& info) {
                           return info.param.name;
                         });

}  // namespace
