// The standalone body that shows an engine face in an error: a copy of a face of the result
// with its loops, the frozen operand face itself wrapped in a shell, nothing for a face without
// model face, and a failed build that leaves no body behind.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdParameters.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// Poison values: every out-argument must be written on return.
KyrVqFace* const kUnwrittenFace = reinterpret_cast<KyrVqFace*>(0x1);
KyrVqBody* const kUnwrittenBody = reinterpret_cast<KyrVqBody*>(0x1);
KyrBody* const kUnwrittenInput = reinterpret_cast<KyrBody*>(0x1);

class KyrSubdFaceExtractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    KyrNotYetBuiltHooks::Reset();
  }
  void TearDown() override {
    EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0) << KyrNotYetBuiltHooks::MembersMet();
    SetFactory(nullptr);
  }
  void Extract(KyrSubdFace* face) {
    shown_ = kUnwrittenFace;
    body_ = kUnwrittenBody;
    input_ = kUnwrittenInput;
    KyrSubdFace::ExtractInBody(face, &shown_, &body_, &input_);
  }
  // The faces of the single shell of `body` (empty when the body is not made of one shell).
  static std::vector<KyrVqFace*> FacesOfShell(KyrVqBody* body) {
    std::vector<KyrVqFace*> faces;
    KyrVqLocatedDomains* domains = body->GetDomains();
    if (!domains || domains->Size() != 1) return faces;
    KyrVqShell* shell = (*domains)[0]->CastToShell();
    if (!shell) return faces;
    for (int i = 1; i <= shell->GetNbFaces(); ++i)
      faces.push_back(static_cast<KyrVqFace*>(shell->GetCellImpl(i)));
    return faces;
  }
  // The loops of `face` with their locations in it, in order.
  static std::vector<std::pair<KyrVqLoop*, short>> LoopsOf(KyrVqFace* face) {
    std::vector<std::pair<KyrVqLoop*, short>> loops;
    KyrVqLocatedDomains* domains = face->GetDomains();
    for (int i = 0; domains && i < domains->Size(); ++i) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains->Access(i, domain, location);
      if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr)
        loops.emplace_back(loop, location);
    }
    return loops;
  }

  KyrGeoFactory factory_;
  KyrVqFace* shown_ = nullptr;
  KyrVqBody* body_ = nullptr;
  KyrBody* input_ = nullptr;
};

}  // namespace

TEST_F(KyrSubdFaceExtractTest, FaceOfTheResult_IsCopiedWithItsSurfaceAndLoops) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = brep.MakeFaceWithHole();
  Extract(face->GetSubdFace());

  ASSERT_NE(body_, nullptr);
  ASSERT_NE(shown_, nullptr);
  EXPECT_NE(shown_, face);
  EXPECT_NE(body_, brep.Body());
  EXPECT_EQ(input_, nullptr);
  EXPECT_EQ(body_->GetMode(), 8);
  EXPECT_EQ(body_->GetContainer(), &factory_);

  const std::vector<KyrVqFace*> faces = FacesOfShell(body_);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0], shown_);
  ASSERT_NE(shown_->GetSurface(), nullptr);
  EXPECT_NE(shown_->GetSurface(), face->GetSurface());  // a clone, not the operand's plane

  const auto original = LoopsOf(face);
  const auto copied = LoopsOf(shown_);
  ASSERT_EQ(original.size(), 2u);
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied[0].second, KyrLocationOuter);
  EXPECT_EQ(copied[1].second, KyrLocationInner);
  for (std::size_t i = 0; i < copied.size(); ++i) {
    EXPECT_NE(copied[i].first, original[i].first);
    EXPECT_EQ(copied[i].first->GetNbEdges(), original[i].first->GetNbEdges());
  }
}

TEST_F(KyrSubdFaceExtractTest, FrozenFace_IsShownItselfInAShellOfTheNewBody) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = brep.MakeFaceWithHole();
  face->SetStateBits(KyrOrxObject::kFrozen1);
  const int loops = static_cast<int>(LoopsOf(face).size());
  Extract(face->GetSubdFace());
  face->ClearStateBits(KyrOrxObject::kFrozen1);

  ASSERT_NE(body_, nullptr);
  EXPECT_EQ(shown_, face);
  EXPECT_NE(body_, brep.Body());
  EXPECT_EQ(body_->GetMode(), 8);
  EXPECT_EQ(input_, nullptr);  // no session: no operator records the operand bodies
  const std::vector<KyrVqFace*> faces = FacesOfShell(body_);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0], face);
  EXPECT_EQ(static_cast<int>(LoopsOf(face).size()), loops);  // the face itself is untouched
}

TEST_F(KyrSubdFaceExtractTest, FaceWithoutModelFace_GivesThreeNullsAndNoBody) {
  KyrSubdFaceSurface face;
  const int before = factory_.Size();
  Extract(&face);
  EXPECT_EQ(shown_, nullptr);
  EXPECT_EQ(body_, nullptr);
  EXPECT_EQ(input_, nullptr);
  EXPECT_EQ(factory_.Size(), before);
}

TEST_F(KyrSubdFaceExtractTest, OutsGivenNull_AreSkipped) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = brep.MakeFaceWithHole();
  KyrVqBody* body = nullptr;
  KyrSubdFace::ExtractInBody(face->GetSubdFace(), nullptr, &body, nullptr);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(FacesOfShell(body).size(), 1u);
}

namespace {

// A body maker that makes the body with the library's own maker and then takes it out of its
// factory again, keeping it alive: the new body can then create no shell.
KyrGeoFactory::BodyMaker theLibraryMaker = nullptr;
KyrOrxObject* theDetachedBody = nullptr;

KyrBody* DetachingMaker(KyrGeoFactory* factory, int mode, const char* name, const char* text,
                        int number) {
  KyrBody* body = theLibraryMaker(factory, mode, name, text, number);
  theDetachedBody = body->GetBoundImplementation();
  theDetachedBody->AddRef();
  factory->Remove(theDetachedBody);
  return body;
}

}  // namespace

TEST_F(KyrSubdFaceExtractTest, PlatformErrorWhileBuilding_IsAbsorbedWithNullOuts) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = brep.MakeFaceWithHole();
  theLibraryMaker = reinterpret_cast<KyrGeoFactory::BodyMaker>(KyrOrxFunctionRegistry::Find(
      KyrGeoFactory::kBodyMakerLibrary, KyrGeoFactory::kBodyMakerFunction));
  ASSERT_NE(theLibraryMaker, nullptr);
  KyrOrxFunctionRegistry::Register(KyrGeoFactory::kBodyMakerLibrary,
                                   KyrGeoFactory::kBodyMakerFunction,
                                   reinterpret_cast<void*>(&DetachingMaker));
  Extract(face->GetSubdFace());
  KyrOrxFunctionRegistry::Register(KyrGeoFactory::kBodyMakerLibrary,
                                   KyrGeoFactory::kBodyMakerFunction,
                                   reinterpret_cast<void*>(theLibraryMaker));
  ASSERT_NE(theDetachedBody, nullptr);
  theDetachedBody->Release();
  theDetachedBody = nullptr;

  EXPECT_EQ(shown_, nullptr);
  EXPECT_EQ(body_, nullptr);
  EXPECT_EQ(input_, nullptr);
  int bodies = 0;
  for (KyrOrxObject* o = factory_.First(); o; o = factory_.Next(o))
    if (o != brep.Body() && KyrOrxTopologyImpl::GetImplementVqBody(o->GetInterface())) ++bodies;
  EXPECT_EQ(bodies, 0);
}

namespace {

struct FullLoopRow {
  const char* name;
  int operation;
  short copied;  // the location of the Full hole in the copy
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const FullLoopRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdFaceExtractFullTest : public KyrSubdFaceExtractTest,
                                   public ::testing::WithParamInterface<FullLoopRow> {};

}  // namespace

// A loop lying Full in the face stays Full only for the compatible operations; the copy of any
// other operation shows it as a hole.
TEST_P(KyrSubdFaceExtractFullTest, FullLoop_KeepsFullOnlyForTheCompatibleOperation) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = brep.MakeFaceWithHole();
  KyrVqLoop* hole = LoopsOf(face)[1].first;
  hole->SetLocation(KyrLocationFull);
  ASSERT_EQ(LoopsOf(face)[1].second, KyrLocationFull);
  {
    KyrSubdSession session(KyrSubdBooleanFalse, 0);
    KyrSubdSession::GetParameters()->_OperationType =
        static_cast<KyrSubdOperation>(GetParam().operation);
    Extract(face->GetSubdFace());
    session.SubdCleaner(nullptr);
  }
  ASSERT_NE(shown_, nullptr);
  const auto copied = LoopsOf(shown_);
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied[0].second, KyrLocationOuter);
  EXPECT_EQ(copied[1].second, GetParam().copied);
  EXPECT_EQ(copied[1].first->GetLocation(), GetParam().copied);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, KyrSubdFaceExtractFullTest,
    ::testing::Values(FullLoopRow{"Compatible", 11, KyrLocationFull},
                      FullLoopRow{"Other", 1, KyrLocationInner},
                      FullLoopRow{"Unset", -1, KyrLocationInner}),
    [](const ::testing::TestParamInfo<FullLoopRow>& info) { return info.param.name; });

namespace {

struct InputFaceRow {
  const char* name;
  int level;         // the configuration's level of the no-iso-dimension autocheck
  bool askForInput;  // whether the input-body out is given
  bool showsInput;   // whether the operand's face is shown (else the face is copied)
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const InputFaceRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdFaceExtractInputTest : public KyrSubdFaceExtractTest,
                                    public ::testing::WithParamInterface<InputFaceRow> {};

}  // namespace

// A face of the result that the journal traces back to a frozen operand face is shown through
// that face, from the threshold level on and only when the caller asks for the input body.
TEST_P(KyrSubdFaceExtractInputTest, JournalledFace_ShowsTheOperandFaceOnlyWhenAskedAtTheLevel) {
  const InputFaceRow& row = GetParam();
  KyrTestBrep operand(factory_);
  KyrVqFace* input = operand.MakeFaceWithHole();
  KyrTestBrep result(factory_);
  KyrVqFace* face = result.MakeFaceWithHole();
  input->SetStateBits(KyrOrxObject::kFrozen1);

  auto* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel("Orx_Versionning_AutoCheck_NoIsoDim", row.level);
  KyrOrxJournalList journal(configuration);
  KyrListPtrKyrIOrxObject firsts;
  KyrListPtrKyrIOrxObject lasts;
  firsts.Append(input->GetInterface());
  lasts.Append(face->GetInterface());
  journal.Report(23, firsts, lasts);
  {
    KyrSubdSession session(KyrSubdBooleanFalse, 0);
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->SetConfiguration(configuration);
    parameters->_Journal = &journal;
    EXPECT_EQ(face->GetSubdFace()->RetrieveInputFace(), input);
    shown_ = kUnwrittenFace;
    body_ = kUnwrittenBody;
    input_ = kUnwrittenInput;
    KyrSubdFace::ExtractInBody(face->GetSubdFace(), &shown_, &body_,
                               row.askForInput ? &input_ : nullptr);
    parameters->_Journal = nullptr;
    session.SubdCleaner(nullptr);
  }
  configuration->Release();
  input->ClearStateBits(KyrOrxObject::kFrozen1);

  ASSERT_NE(body_, nullptr);
  const std::vector<KyrVqFace*> faces = FacesOfShell(body_);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0], shown_);
  if (row.showsInput) {
    EXPECT_EQ(shown_, input);
    EXPECT_EQ(input_, nullptr);  // the parameters record no operator
  } else {
    EXPECT_NE(shown_, input);
    EXPECT_NE(shown_, face);
    EXPECT_EQ(LoopsOf(shown_).size(), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrSubdFaceExtractInputTest,
    ::testing::Values(
        InputFaceRow{"AtThreshold", KyrOrxVersionLevel_Compatible_InputAsHelpForError, true, true},
        InputFaceRow{"BelowThreshold", KyrOrxVersionLevel_Compatible_InputAsHelpForError - 1,
                     true, false},
        InputFaceRow{"InputNotAsked", KyrOrxVersionLevel_Compatible_InputAsHelpForError, false,
                     false}),
    [](const ::testing::TestParamInfo<InputFaceRow>& info) { return info.param.name; });
