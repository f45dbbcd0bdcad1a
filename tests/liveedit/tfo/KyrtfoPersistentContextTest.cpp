// The persistent context of the face-editing operators on a real persistent operator over a
// box: its ties to the operator and the infrastructure, the accessors that need an operator,
// the admins, the best result and its journal, the multi-run input data, the fictive body of
// the cleaning, and the names put on the bodies of persistent bodies.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "persistent/KyrPersistentTestFixture.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxInterruptError.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrUnicodeString.h"
#include "KyrVqFace.h"
#include "KyrVqWire.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoChainMaster.h"
#include "KyrtfoJournalUtil.h"
#include "KyrtfoOrientationUtil.h"
#include "KyrtfoPersistentContext.h"
#include "KyrtfoStreamableAlgoElt.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr int kRefused = static_cast<int>(0x80004005);

// A persistent extension whose work does nothing.
class IdleExtension : public KyrPersistentExtTopOperator {
 public:
  using KyrPersistentExtTopOperator::KyrPersistentExtTopOperator;
  int RunPersistentOperator() override { return 0; }
};

// The operator the persistent extension belongs to.
class BoxOperator : public KyrTopOperator {
 public:
  BoxOperator(KyrGeoFactory* factory, const KyrTopData& data, KyrPersistentExtTopOperator* ext)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, ext, "BoxOperator") {}
};

// A streamable element that writes its value and reads one back.
class Value : public KyrtfoStreamableAlgoElt {
 public:
  Value(KyrtfoPersistentContext* context, KyrtfoChainMaster* master, unsigned char initial,
        short value)
      : KyrtfoStreamableAlgoElt(context, master, initial), value(value) {}
  void WriteStreamableData(KyrOrxStream& stream) override { stream.WriteShort(value, ""); }
  void LoadStreamableData(KyrOrxStream& stream, KyrGeoFactory&, KyrPersistentOperator*) override {
    stream.ReadShort(value, "");
    loaded->push_back(value);
  }
  short value;
  std::vector<short>* loaded = nullptr;
};

// A context of a face-editing operator: it records its best results, writes and reads a data
// word of its own and makes the input data objects of the read.
class DerivedContext : public KyrtfoPersistentContext {
 public:
  using KyrtfoPersistentContext::KyrtfoPersistentContext;
  using KyrtfoPersistentContext::SetJournalForBestResult;
  void SetBestResultPersistentBody(KyrPersistentBody* body, KyrOrxJournalList* journal) override {
    SetBestResultPersistentBodyForLive(body, journal);
  }
  std::vector<short> loaded;
  short ownWord = 0;
  int objectsAsked = 0;

 protected:
  void WriteMultiInputData(KyrOrxStream& stream) override { stream.WriteShort(ownWord, ""); }
  void ReadMultiInputData(KyrPersistentOperator*, KyrOrxStream& stream) override {
    stream.ReadShort(ownWord, "");
  }
  KyrtfoStreamableAlgoElt* GetInputDataObject(int) override {
    ++objectsAsked;
    Value* value = new Value(nullptr, nullptr, 0, 0);
    value->loaded = &loaded;
    return value;
  }
};

// The trace line of the internal-data error of the context at `line`.
std::string LineOf(int line) {
  return "KyrtfoPersistentContext(" + std::to_string(line) + "): TessformOperator Error";
}

// What `work` writes on the standard output; whether it threw the model's error.
struct Outcome {
  bool threw = false;
  std::string out;
};
Outcome RunOf(const std::function<void()>& work) {
  Outcome outcome;
  KyrOrxOutput::RedirectStandardToStrings(true);
  try {
    work();
  } catch (KyrError& error) {
    error.Flush();
    outcome.threw = true;
  }
  outcome.out = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  return outcome;
}

std::string NameOf(KyrBody* body) {
  KyrUnicodeString name;
  KyrBodyGetName(body, name);
  return name.CastToCharPtr();
}

// The infrastructure with its record of made persistent bodies reachable.
class TestInfra : public KyrPersistentCellInfra {
 public:
  using KyrPersistentCellInfra::KyrPersistentCellInfra;
  using KyrPersistentCellInfra::AddToCreatedPersistentBodiesList;
};

int ItemsOf(KyrOrxJournalList* journal) { return KyrtfoJournalUtil::ComputeNbJournalItem(journal); }

class KyrtfoPersistentContextTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    box_ = boxBrep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    other_ = otherBrep_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
    infra_ = new TestInfra(geoFactory_, configuration_, nullptr);
    journal_ = new KyrOrxJournalList(configuration_);
    ext_ = new IdleExtension(&geoFactory_, boxBrep_.BodyItf(), configuration_, infra_, false,
                             true);
    op_ = new BoxOperator(&geoFactory_, KyrTopData(configuration_, journal_), ext_);
    input_ = ext_->GetInputPersistentBody(1, 1);
  }
  void TearDown() override {
    op_->Release();
    delete infra_;
    delete journal_;
    KyrPersistentTest::TearDown();
  }
  KyrtfoPersistentContext& Context() { return *ext_->GetPersistentContext(); }
  // A journal with `n` keeping items of the box.
  KyrOrxJournalList* JournalOf(int n) {
    KyrOrxJournalList* journal = new KyrOrxJournalList(configuration_);
    for (int i = 0; i < n; ++i) journal->ReportKeeping(boxBrep_.BodyItf());
    return journal;
  }

  KyrTestBrep boxBrep_{geoFactory_};
  KyrTestBrep otherBrep_{geoFactory_};
  KyrTestBrep::Solid box_;
  KyrTestBrep::Solid other_;
  TestInfra* infra_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrPersistentExtTopOperator* ext_ = nullptr;
  BoxOperator* op_ = nullptr;
  KyrPersistentBody* input_ = nullptr;
};

// The operator's extension makes the context and owns it; the context reaches the operator's
// infrastructure, inputs and runs.
TEST_F(KyrtfoPersistentContextTest, MadeByTheOperator_ReachesItsInfrastructureAndInputs) {
  KyrtfoPersistentContext* context = ext_->GetPersistentContext();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(ext_->GetBasicContext(), context);
  EXPECT_EQ(context->CastToPeristentContext(), context);
  EXPECT_EQ(context->GetPersistentOperator(), ext_);
  EXPECT_EQ(context->GetExtOperator(), ext_);
  EXPECT_EQ(context->GetPersistentExtTopOperator(), ext_);
  EXPECT_EQ(context->GetFactory(), &geoFactory_);
  EXPECT_EQ(context->GetSoftwareConfiguration(), configuration_);
  EXPECT_EQ(context->GetPersistentCellInfra(), infra_);
  EXPECT_EQ(context->GetPersistentCellInformer(), &ext_->GetPersistentCellInformer());
  EXPECT_TRUE(context->IsInfraShared());
  EXPECT_EQ(context->GetInputPersistentBody(), input_);
  EXPECT_EQ(context->GetInputBody(), boxBrep_.BodyItf());
  KyrListPtrKyrPersistentBody inputs;
  context->GetInputPersistentBodies(inputs);
  ASSERT_EQ(inputs.Size(), 1);
  EXPECT_EQ(inputs[1], input_);
  EXPECT_EQ(context->GetBodyTagFromPersistentBody(input_),
            boxBrep_.BodyItf()->GetBoundImplementation()->GetTag());
  EXPECT_EQ(context->GetBodyTagFromPersistentBody(nullptr), 0);
  EXPECT_FALSE(context->GetLiveBodyAllowed());
  EXPECT_EQ(context->GetNumberOfRun(), 0);
  ext_->IncrementNumberOfRun();
  EXPECT_EQ(context->GetNumberOfRun(), 1);
  KyrTopData data(nullptr, nullptr);
  EXPECT_EQ(context->GetTopData(data), 1);
  EXPECT_EQ(data.GetSoftwareConfiguration(), configuration_);
  EXPECT_EQ(data.GetJournal(), journal_);
}

// Without configuration the context takes the operator's; a replaced basic context is deleted
// (the leak checker sees it otherwise).
TEST_F(KyrtfoPersistentContextTest, ConfigurationFromTheOperatorAndReplacedContexts) {
  KyrtfoPersistentContext second(ext_, &geoFactory_, nullptr);
  EXPECT_EQ(second.GetSoftwareConfiguration(), configuration_);
  EXPECT_EQ(ext_->GetPersistentContext(), &Context()) << "the third form never attaches";
  KyrtfoPersistentContext* original = &Context();
  KyrtfoContext* basic = new KyrtfoContext(&geoFactory_);
  ext_->ReplaceBasicContext(basic, 0);
  EXPECT_EQ(ext_->GetBasicContext(), basic);
  ext_->ReplaceBasicContext(basic, 1);
  EXPECT_EQ(ext_->GetBasicContext(), basic) << "the same context is not deleted";
  // An attached context deletes the basic one it replaces and becomes the persistent one.
  KyrtfoPersistentContext* attached = new DerivedContext(&geoFactory_, ext_, configuration_, 1);
  EXPECT_EQ(ext_->GetBasicContext(), attached);
  EXPECT_EQ(ext_->GetPersistentContext(), attached);
  delete original;  // given up by the operator without deletion
}

// Every access to the operator's data without an operator throws the internal-data error at
// its own line; the plain queries answer their fallbacks.
TEST_F(KyrtfoPersistentContextTest, WithoutOperator_EachAccessThrowsAtItsLine) {
  KyrtfoPersistentContext alone(&geoFactory_, nullptr, configuration_, 1);
  KyrPersistentBody* body = input_;
  KyrListPtrKyrPersistentBody bodies;
  const struct {
    const char* name;
    std::function<void()> work;
    int line;
  } cases[] = {
      {"GetPersistentCellInfra", [&] { alone.GetPersistentCellInfra(); }, 246},
      {"GetBodyTagFromPersistentBody", [&] { alone.GetBodyTagFromPersistentBody(body); }, 246},
      {"SetPersistentBodyResultAndLastJournalResult",
       [&] { alone.SetPersistentBodyResultAndLastJournalResult(body, nullptr, 1); }, 282},
      {"GetPersistentCellInformer", [&] { alone.GetPersistentCellInformer(); }, 294},
      {"GetInputBody", [&] { alone.GetInputBody(); }, 303},
      {"GetInputPersistentBody", [&] { alone.GetInputPersistentBody(); }, 312},
      {"GetInputPersistentBodies", [&] { alone.GetInputPersistentBodies(bodies); }, 321},
      {"IsInfraShared", [&] { alone.IsInfraShared(); }, 330},
      {"GetLiveBodyOrx", [&] { alone.GetLiveBodyOrx(boxBrep_.BodyItf()); }, 339},
      {"GetLiveBodyAllowed", [&] { alone.GetLiveBodyAllowed(); }, 348},
      {"RunCreateManifolds",
       [&] { alone.RunCreateManifolds(body, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 0); },
       348},
      {"ComputeSoftwareConfiguration", [&] { alone.ComputeSoftwareConfiguration(); }, 740},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunOf(c.work);
    EXPECT_TRUE(outcome.threw) << c.name;
    EXPECT_NE(outcome.out.find(LineOf(c.line)), std::string::npos) << c.name << ": " << outcome.out;
  }
  EXPECT_EQ(alone.GetNumberOfRun(), -1);
  EXPECT_EQ(alone.GetPersistentExtTopOperator(), nullptr);
  EXPECT_EQ(alone.ComputeInputPersistentBodyWithJournal(boxBrep_.BodyItf(), journal_), nullptr);
  KyrTopData data(nullptr, nullptr);
  EXPECT_EQ(alone.GetTopData(data), 0);
  // Naming does nothing without operator.
  const std::string before = NameOf(boxBrep_.BodyItf());
  alone.PutNameAndColorOnInputPBody(input_, "Input", -1, 0, 0, 1);
  EXPECT_EQ(NameOf(boxBrep_.BodyItf()), before);
}

// Admins: one attachment of a whole array, or one master per index upwards.
TEST_F(KyrtfoPersistentContextTest, Admins_AttachedOnceOrUpwardsByIndex) {
  KyrtfoPersistentContext alone(&geoFactory_, nullptr, configuration_, 0);
  KyrtfoChainMaster* spare = new KyrtfoChainMaster();
  KyrtfoChainMaster* array[2] = {spare, spare};
  EXPECT_EQ(alone.AttachChainMaster(array, 2), kRefused) << "no operator";
  EXPECT_EQ(alone.AttachOneChainMaster(spare, 0), kRefused) << "no operator";
  EXPECT_EQ(alone.GetNbAdmin(), 0);

  KyrtfoPersistentContext& context = Context();
  EXPECT_EQ(context.AttachChainMaster(nullptr, 2), kRefused);
  EXPECT_EQ(context.AttachChainMaster(array, 0), kRefused);
  KyrtfoChainMaster* first[2] = {spare, new KyrtfoChainMaster()};
  EXPECT_EQ(context.AttachChainMaster(first, 2), 0);
  EXPECT_EQ(context.GetNbAdmin(), 2);
  EXPECT_EQ(context.GetAdmin(1), first[1]);
  KyrtfoChainMaster* more[1] = {new KyrtfoChainMaster()};
  EXPECT_EQ(context.AttachChainMaster(more, 1), kRefused) << "the context has admins";
  EXPECT_EQ(context.AttachOneChainMaster(more[0], 1), kRefused) << "below the admin count";
  EXPECT_EQ(context.AttachOneChainMaster(nullptr, 2), kRefused);
  EXPECT_EQ(context.AttachOneChainMaster(more[0], 2), 0);
  EXPECT_EQ(context.GetNbAdmin(), 3);
  EXPECT_EQ(context.GetAdmin(0), spare);
  EXPECT_EQ(context.GetAdmin(2), more[0]);
  EXPECT_EQ(context.AttachOneChainMaster(new KyrtfoChainMaster(), 3), 0);
  EXPECT_EQ(context.GetNbAdmin(), 4);
}

TEST_F(KyrtfoPersistentContextTest, AttachOneChainMaster_IndexesZeroThenOneThenZeroRefused) {
  DerivedContext context(&geoFactory_, ext_, configuration_, 0);
  EXPECT_EQ(context.AttachOneChainMaster(new KyrtfoChainMaster(), 0), 0);
  EXPECT_EQ(context.AttachOneChainMaster(new KyrtfoChainMaster(), 1), 0);
  EXPECT_EQ(context.GetNbAdmin(), 2);
  KyrtfoChainMaster refused;
  EXPECT_EQ(context.AttachOneChainMaster(&refused, 0), kRefused);
  EXPECT_EQ(context.GetNbAdmin(), 2);
}

// This class refuses to record a best result, before any interruption check.
TEST_F(KyrtfoPersistentContextTest, IsInterruptedWithBestResult_RefusedOnThisClass) {
  Context().SetInterruptionRequested(1);
  bool internal = false;
  bool interrupted = false;
  KyrOrxOutput::RedirectStandardToStrings(true);
  try {
    Context().IsInterruptedWithBestResult(input_, nullptr, 1, 0, "file");
  } catch (KyrOrxInterruptError& error) {
    error.Flush();
    interrupted = true;
  } catch (KyrError& error) {
    error.Flush();
    internal = true;
  }
  const std::string out = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(internal);
  EXPECT_FALSE(interrupted);
  EXPECT_NE(out.find(LineOf(568)), std::string::npos) << out;
  EXPECT_EQ(Context().GetBestResultPersistentBody(), nullptr);
}

// A derived context records its best result with a copy of the journal; the interruption is
// answered after the record.
TEST_F(KyrtfoPersistentContextTest, BestResult_KeepsACopyOfTheLatestJournal) {
  DerivedContext context(&geoFactory_, ext_, configuration_, 0);
  KyrOrxJournalList* one = JournalOf(1);
  KyrOrxJournalList* two = JournalOf(2);
  EXPECT_EQ(context.IsInterruptedWithBestResult(input_, one, 0, 0, "file"), 0);
  EXPECT_EQ(context.GetBestResultPersistentBody(), input_);
  KyrOrxJournalList* firstCopy = context.GetBestResultJournal();
  ASSERT_NE(firstCopy, nullptr);
  EXPECT_NE(firstCopy, one);
  EXPECT_EQ(ItemsOf(firstCopy), 1);
  EXPECT_EQ(firstCopy->GetConfiguration(), configuration_);
  context.SetInterruptionRequested(1);
  EXPECT_EQ(context.IsInterruptedWithBestResult(input_, two, 0, 0, "file"), 1);
  EXPECT_NE(context.GetBestResultJournal(), two);
  EXPECT_EQ(ItemsOf(context.GetBestResultJournal()), 2);
  EXPECT_EQ(context.GetJournalForBestResult(), context.GetBestResultJournal());
  // The callers' journals are theirs: still whole.
  EXPECT_EQ(ItemsOf(one), 1);
  EXPECT_EQ(ItemsOf(two), 2);
  delete one;
  delete two;
  context.SetBestResultPersistentBody(input_, nullptr);
  EXPECT_EQ(context.GetBestResultJournal(), nullptr);
  // Without copy the context owns the journal it is given.
  KyrOrxJournalList* owned = JournalOf(3);
  context.SetJournalForBestResult(owned, 0);
  EXPECT_EQ(context.GetBestResultJournal(), owned);
  context.SetJournalForBestResult(owned, 0);
  EXPECT_EQ(context.GetBestResultJournal(), owned) << "the same journal is not deleted";
  context.CleanBestResultPersistentBody();
  EXPECT_EQ(context.GetBestResultPersistentBody(), nullptr);
  EXPECT_EQ(context.GetBestResultJournal(), nullptr);
  EXPECT_EQ(context.GetJournalForBestResult(), nullptr);
  EXPECT_EQ(context.GetBodyAndJournalFromBestResultPersistentBody(journal_), nullptr);
  EXPECT_EQ(context.GetPersistentBodyAndJournalFromBestResultPersistentBody(journal_), nullptr);
}

// The best result's body is handed back with the journal the operator could make: without
// live bodies allowed there is no manifold creation, so the journal is empty.
TEST_F(KyrtfoPersistentContextTest, BestResultBody_HandedBackWithoutLiveBodies) {
  DerivedContext context(&geoFactory_, ext_, configuration_, 0);
  KyrOrxJournalList* one = JournalOf(1);
  context.SetBestResultPersistentBody(input_, one);
  delete one;
  KyrOrxJournalList filled(configuration_);
  EXPECT_EQ(context.GetBodyAndJournalFromBestResultPersistentBody(&filled), boxBrep_.BodyItf());
  EXPECT_EQ(ItemsOf(&filled), 0);
  EXPECT_EQ(ItemsOf(context.GetBestResultJournal()), 1) << "the kept journal is not touched";
  EXPECT_EQ(context.GetPersistentBodyAndJournalFromBestResultPersistentBody(&filled), input_);
  EXPECT_TRUE(filled.IsTassed());
  ASSERT_NE(context.GetBestResultJournal(), nullptr);
  EXPECT_EQ(ItemsOf(context.GetBestResultJournal()), 0) << "replaced by the new one";
  EXPECT_EQ(infra_->GetExpectedCellsReportingMode(), KyrExpectedCellsReportingMode_Default);
}

// The manifolds are made only when the operator allows live bodies; that creation is the
// infrastructure's.
TEST_F(KyrtfoPersistentContextTest, RunCreateManifolds_OnlyWithLiveBodiesAllowed) {
  KyrOrxJournalList journal(configuration_);
  Context().RunCreateManifolds(input_, &journal, nullptr, nullptr, nullptr, 0, 0, nullptr, 0);
  EXPECT_EQ(ItemsOf(&journal), 0);
  ext_->SetLiveBodyAllowed(true);
  ForgetOwedMembersMet();
  Context().RunCreateManifolds(input_, &journal, nullptr, nullptr, nullptr, 0, 0, nullptr, 0);
  EXPECT_TRUE(NoOwedMemberMet()) << "made by the infrastructure's cells-based manager";
}

// A creation the infrastructure refuses (here: no body) stops the run with the operator's
// internal error at its line; it is not taken for a success.
TEST_F(KyrtfoPersistentContextTest, RunCreateManifolds_ARefusedCreationStopsTheRun) {
  ext_->SetLiveBodyAllowed(true);
  KyrOrxJournalList journal(configuration_);
  ForgetOwedMembersMet();
  const Outcome outcome = RunOf([&] {
    Context().RunCreateManifolds(nullptr, &journal, nullptr, nullptr, nullptr, 0, 0, nullptr, 0);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_TRUE(outcome.threw);
  EXPECT_EQ(ItemsOf(&journal), 0);
}

// The initial inputs of every admin and the context's own data go through the stream and come
// back as input data objects of their admins.
TEST_F(KyrtfoPersistentContextTest, MultiInputData_WrittenAndReadBack) {
  DerivedContext writer(&geoFactory_, ext_, configuration_, 0);
  KyrtfoChainMaster* first = new KyrtfoChainMaster();
  KyrtfoChainMaster* second = new KyrtfoChainMaster();
  KyrtfoChainMaster* masters[2] = {first, second};
  ASSERT_EQ(writer.AttachChainMaster(masters, 2), 0);
  new Value(&writer, first, 1, 11);
  new Value(&writer, first, 0, 12);
  new Value(&writer, first, 1, 13);
  new Value(&writer, second, 1, 21);
  writer.ownWord = 77;
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  KyrtfoPersistentContext::WriteMultiInputData(writer, out);

  DerivedContext reader(&geoFactory_, ext_, configuration_, 0);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrtfoPersistentContext::ReadMultiInputData(reader, nullptr, in);
  EXPECT_EQ(reader.loaded, (std::vector<short>{11, 13, 21}));
  EXPECT_EQ(reader.objectsAsked, 3);
  EXPECT_EQ(reader.ownWord, 77);
}

TEST_F(KyrtfoPersistentContextTest, MultiInputData_NoAdminsAndOtherVersions) {
  DerivedContext writer(&geoFactory_, ext_, configuration_, 0);
  writer.ownWord = 5;
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  KyrtfoPersistentContext::WriteMultiInputData(writer, out);
  DerivedContext reader(&geoFactory_, ext_, configuration_, 0);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrtfoPersistentContext::ReadMultiInputData(reader, nullptr, in);
  EXPECT_EQ(reader.objectsAsked, 0);
  EXPECT_EQ(reader.ownWord, 5);

  for (short version : {0, 2}) {
    KyrOrxStream bad;
    bad.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    bad.WriteShort(version, "");
    bad.WriteShort(0, "");
    KyrOrxStream back;
    back.BeginRead(bad.EndWrite());
    const Outcome outcome =
        RunOf([&] { KyrtfoPersistentContext::ReadMultiInputData(reader, nullptr, back); });
    EXPECT_TRUE(outcome.threw) << version;
    EXPECT_NE(outcome.out.find(LineOf(701)), std::string::npos) << version;
  }
}

// A reader whose operator makes no input data object for the records of the stream.
class NoInputObjectsContext : public DerivedContext {
 public:
  using DerivedContext::DerivedContext;

 protected:
  KyrtfoStreamableAlgoElt* GetInputDataObject(int) override {
    ++objectsAsked;
    return nullptr;
  }
};

// A record of an initial input that no object reads would be taken for the counts and data
// after it: the read stops with the multi-input error instead, before the context's own data.
TEST_F(KyrtfoPersistentContextTest, MultiInputData_ARecordNobodyReads_StopsTheRead) {
  DerivedContext writer(&geoFactory_, ext_, configuration_, 0);
  KyrtfoChainMaster* first = new KyrtfoChainMaster();
  KyrtfoChainMaster* second = new KyrtfoChainMaster();
  KyrtfoChainMaster* masters[2] = {first, second};
  ASSERT_EQ(writer.AttachChainMaster(masters, 2), 0);
  new Value(&writer, first, 1, 11);
  new Value(&writer, second, 1, 21);
  writer.ownWord = 77;
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  KyrtfoPersistentContext::WriteMultiInputData(writer, out);

  NoInputObjectsContext reader(&geoFactory_, ext_, configuration_, 0);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  const Outcome outcome =
      RunOf([&] { KyrtfoPersistentContext::ReadMultiInputData(reader, nullptr, in); });
  EXPECT_TRUE(outcome.threw);
  EXPECT_NE(outcome.out.find(LineOf(701)), std::string::npos) << outcome.out;
  EXPECT_EQ(reader.objectsAsked, 1);
  EXPECT_EQ(reader.ownWord, 0) << "nothing read past the unread record";
}

// The fictive body marks the factory's state before a run; the cleaning removes it.
TEST_F(KyrtfoPersistentContextTest, FictiveBody_MadeNamedAndRemoved) {
  KyrtfoPersistentContext& context = Context();
  const int before = geoFactory_.Size();
  context.CleanNewerUnusedGeometry();  // nothing without a fictive body
  EXPECT_EQ(geoFactory_.Size(), before);
  context.CreateBodyForCleanNewerUnusedGeometry();
  KyrBody* fictive = context.GetFictiveBody();
  ASSERT_NE(fictive, nullptr);
  EXPECT_EQ(NameOf(fictive), "FictiveBodyForClean");
  const int with = geoFactory_.Size();
  EXPECT_GT(with, before);
  context.CreateBodyForCleanNewerUnusedGeometry();
  EXPECT_EQ(geoFactory_.Size(), with) << "the older fictive body is removed";
  geoFactory_.CreateCartesianPoint(KyrMathPoint(5, 5, 5));  // made by the run, left unused
  EXPECT_EQ(geoFactory_.Size(), with + 1);
  context.CleanNewerUnusedGeometry();
  EXPECT_EQ(context.GetFictiveBody(), nullptr);
  EXPECT_EQ(geoFactory_.Size(), before);
  EXPECT_EQ(context.IsAlive(boxBrep_.BodyItf()->GetBoundImplementation()), 1);
  // One left at the end goes with the context.
  context.CreateBodyForCleanNewerUnusedGeometry();
  EXPECT_NE(context.GetFictiveBody(), nullptr);
}

// A persistent body the next run needs is kept; another one is removed from the infrastructure.
TEST_F(KyrtfoPersistentContextTest, MyRemoveBodyWithCheck_KeepsWhatTheNextRunNeeds) {
  KyrPersistentBody* other = infra_->GetPersistentCellFactory().CreatePersistentBodyHelper(
      infra_->GetThreadContext(), otherBrep_.BodyItf(), false, true, true, true);
  infra_->AddToCreatedPersistentBodiesList(other);
  KyrPersistentBody* result = infra_->GetPersistentCellFactory().CreatePersistentBodyHelper(
      infra_->GetThreadContext(), boxBrep_.BodyItf(), false, true, true, true);
  infra_->AddToCreatedPersistentBodiesList(result);
  ASSERT_TRUE(ext_->SetPersistentBodyResultAndLastJournalResult(result, nullptr, 0));
  const int registered = infra_->GetNbRegisteredBodies();
  KyrListPtrKyrPersistentBody bodies;
  bodies.Append(input_);
  bodies.Append(other);
  bodies.Append(result);
  Context().MyRemoveBodyWithCheck(bodies);
  EXPECT_EQ(bodies[1], input_);
  EXPECT_EQ(bodies[3], result);
  EXPECT_EQ(infra_->GetBodyKind(result), KyrPersistentCellInfra::BodyKind_Created);
  EXPECT_EQ(infra_->GetNbRegisteredBodies(), registered - 1);
  EXPECT_EQ(infra_->GetBodyKind(other), -1);
  EXPECT_EQ(infra_->GetBodyKind(input_), KyrPersistentCellInfra::BodyKind_Input);
}

// Names on the bodies of persistent bodies: input names keep an existing name, internal ones
// replace it and carry a sub-number; a red other than -1 colours the body.
TEST_F(KyrtfoPersistentContextTest, Names_OnTheBodiesOfPersistentBodies) {
  KyrtfoPersistentContext& context = Context();
  KyrBody* body = boxBrep_.BodyItf();
  EXPECT_EQ(NameOf(body), "InputBody") << "the operator names its input persistent bodies";
  KyrBodyPutName(body, KyrUnicodeString(""));
  context.PutNameAndColorOnInputPBody(nullptr, "Input", -1, 0, 0, 1);
  context.PutNameAndColorOnInputPBody(input_, "Input", -1, 0, 0, 3);
  EXPECT_EQ(NameOf(body), "Input#3");
  context.PutNameAndColorOnInputPBody(input_, "Again", -1, 0, 0, 4);
  EXPECT_EQ(NameOf(body), "Input#3") << "the keep flag leaves a name";
  context.PutNameAndColorOnInternalPBody(input_, "Step", -1, 0, 0, 2, 1);
  EXPECT_EQ(NameOf(body), "Step#2.1");
  context.PutNameAndColorOnPersistentBody(input_, "Plain", -1, 0, 0, 0, -1, 5);
  EXPECT_EQ(NameOf(body), "Plain.5");
  int red = -1, green = -1, blue = -1;
  EXPECT_FALSE(body->GetImpl()->GetColor(red, green, blue)) << "a red of -1 colours nothing";
  context.PutNameAndColorOnInternalPBody(input_, "Red", 15, 2, 3, 1, -1);
  EXPECT_EQ(NameOf(body), "Red#1");
  ASSERT_TRUE(body->GetImpl()->GetColor(red, green, blue));
  EXPECT_EQ(red, 15);
  EXPECT_EQ(green, 2);
  EXPECT_EQ(blue, 3);
}

// The operator's result and last-result journal are set through the context.
TEST_F(KyrtfoPersistentContextTest, ResultAndLastJournal_ThroughTheContext) {
  KyrPersistentBody* other = infra_->GetPersistentCellFactory().CreatePersistentBodyHelper(
      infra_->GetThreadContext(), otherBrep_.BodyItf(), false, true, true, true);
  KyrOrxJournalList* given = JournalOf(2);
  EXPECT_TRUE(Context().SetPersistentBodyResultAndLastJournalResult(other, given, 1));
  EXPECT_EQ(ext_->GetResultPersistentBody(), other);
  ASSERT_NE(ext_->GetJournalForLastResult(), nullptr);
  EXPECT_NE(ext_->GetJournalForLastResult(), given);
  EXPECT_EQ(ItemsOf(ext_->GetJournalForLastResult()), 2);
  EXPECT_FALSE(Context().SetPersistentBodyResultAndLastJournalResult(other, given, 1));
  delete given;
  KyrListPtrKyrPersistentBody needed;
  ext_->GetPersistentBodiesNecessaryForNextRun(needed);
  ASSERT_EQ(needed.Size(), 2);
  EXPECT_EQ(needed[2], other);
}

// A persistent face of the input box answers the orientation and the surface of the one face
// that represents it; a missing persistent face answers the undetermined values, and a missing
// persistent body is refused.
TEST_F(KyrtfoPersistentContextTest, OrientationOfAPersistentFace_IsThatOfItsRepresentingFaces) {
  ForgetOwedMembersMet();
  KyrBody* body = boxBrep_.BodyItf();
  for (size_t i = 0; i < box_.faces.size(); ++i) {
    SCOPED_TRACE(i);
    auto* face = dynamic_cast<KyrFace*>(box_.faces[i]->GetInterface());
    ASSERT_NE(face, nullptr);
    KyrListPtrKyrFace faces;
    faces.Append(face);
    KyrListPtrKyrPersistentFace persistent;
    infra_->GetListOfPersistentFacesInContainer(faces, persistent, input_);
    ASSERT_EQ(persistent.Size(), 1);
    const short expected = KyrtfoOrientationUtil::ComputeOrientationSurfaceVsShell(face, body);
    EXPECT_NE(expected, 2) << "each face of the closed box lies in its shell";
    EXPECT_EQ(
        KyrtfoOrientationUtil::ComputeOrientationSurfaceVsShell(persistent[1], input_, Context()),
        expected);
    EXPECT_EQ(KyrtfoOrientationUtil::GetSurfaceFromPersistentFace(persistent[1], input_, Context()),
              face->GetSurface());
  }
  EXPECT_EQ(KyrtfoOrientationUtil::ComputeOrientationSurfaceVsShell(nullptr, input_, Context()), 2);
  EXPECT_EQ(KyrtfoOrientationUtil::GetSurfaceFromPersistentFace(nullptr, input_, Context()),
            nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_TRUE(RunOf([&] {
                KyrtfoOrientationUtil::ComputeOrientationSurfaceVsShell(nullptr, nullptr,
                                                                        Context());
              }).threw);
}

}  // namespace

// The extraction of the domains of the other dimensions from the body of a persistent body: a
// lump and a wire lose the wire, whose cells the minimal journal reports deleted.
TEST_F(KyrtfoPersistentContextTest, ExtractFromOtherDimensions_KeepsTheOthersAndJournalsTheLoss) {
  KyrTestBrep mixedBrep(geoFactory_);
  mixedBrep.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrVqWire* wire = mixedBrep.MakeWire();
  KyrListPtrKyrCell wireCells;
  wire->GetAllCells(wireCells, -1);
  KyrOrxJournalList* opJournal = new KyrOrxJournalList(configuration_);
  auto* ext = new IdleExtension(&geoFactory_, mixedBrep.BodyItf(), configuration_, infra_, false,
                                true);
  auto* op = new BoxOperator(&geoFactory_, KyrTopData(configuration_, opJournal), ext);
  KyrPersistentBody* mixed = ext->GetInputPersistentBody(1, 1);
  ASSERT_NE(mixed, nullptr);
  KyrtfoPersistentContext& context = *ext->GetPersistentContext();

  KyrOrxJournalList journal(configuration_);
  KyrBody* lump = KyrtfoBodyUtil::CreateBodyExtractFromOtherDimensions(mixed, 1, context, journal);
  ASSERT_NE(lump, nullptr);
  EXPECT_TRUE(KyrtfoBodyUtil::IsVolumic(lump));
  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  ASSERT_FALSE(items.empty()) << "the wire's cells are lost";
  for (KyrOrxJournalItem* item : items) {
    EXPECT_EQ(item->GetType(), 26);
    ASSERT_EQ(item->GetFirstObjs().Size(), 1);
    EXPECT_NE(wireCells.Locate(static_cast<KyrCell*>(item->GetFirstObjs()[1])), 0);
  }

  // Nothing of the dimension: the other domains come back and the journal stays untouched.
  KyrOrxJournalList untouched(configuration_);
  KyrBody* whole = KyrtfoBodyUtil::CreateBodyExtractFromOtherDimensions(mixed, 2, context,
                                                                        untouched);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->GetNbDomains(), 2);
  EXPECT_EQ(ItemsOf(&untouched), 0);
  // Only the dimension (the box is one lump), or no persistent body: null.
  EXPECT_EQ(KyrtfoBodyUtil::CreateBodyExtractFromOtherDimensions(input_, 3, Context(), untouched),
            nullptr);
  EXPECT_EQ(KyrtfoBodyUtil::CreateBodyExtractFromOtherDimensions(nullptr, 3, Context(), untouched),
            nullptr);
  EXPECT_EQ(ItemsOf(&untouched), 0);
  op->Release();
  delete opJournal;
}

// The persistent forms of the body services on the box (one lump) and on a box with a wire:
// the plain queries on their bodies, the extracts by dimension and the bodies of volumes made
// persistent from them, and where the explosions stop for now.
TEST_F(KyrtfoPersistentContextTest, PersistentBodies_QueriesExtractsAndBodiesOfVolumes) {
  ForgetOwedMembersMet();
  KyrTestBrep mixedBrep(geoFactory_);
  mixedBrep.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  mixedBrep.MakeWire();
  KyrOrxJournalList* opJournal = new KyrOrxJournalList(configuration_);
  auto* ext =
      new IdleExtension(&geoFactory_, mixedBrep.BodyItf(), configuration_, infra_, false, true);
  auto* op = new BoxOperator(&geoFactory_, KyrTopData(configuration_, opJournal), ext);
  KyrPersistentBody* mixed = ext->GetInputPersistentBody(1, 1);
  ASSERT_NE(mixed, nullptr);
  KyrtfoPersistentContext& context = *ext->GetPersistentContext();

  struct Row {
    const char* name;
    KyrPersistentBody* body;
    int domains, lowest, highest;
    bool volumic, closed, mixedDimension;
  };
  const Row rows[] = {{"box", input_, 1, 3, 3, true, true, false},
                      {"box and wire", mixed, 2, 1, 3, false, false, true},
                      {"none", nullptr, 0, 7, 7, false, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KyrtfoBodyUtil::GetNbDomains(row.body, context), row.domains);
    int lowest = 7, highest = 7;
    KyrtfoBodyUtil::GetBodyDimensions(row.body, context, lowest, highest);
    EXPECT_EQ(lowest, row.lowest);
    EXPECT_EQ(highest, row.highest);
    EXPECT_EQ(KyrtfoBodyUtil::IsVolumic(row.body, context), row.volumic);
    EXPECT_EQ(KyrtfoBodyUtil::IsClosed(row.body, context), row.closed);
    EXPECT_EQ(KyrtfoBodyUtil::IsMixedDimension(row.body, context), row.mixedDimension);
    KyrListPtrKyrDomain domains;
    domains.Append(nullptr);  // appended to
    KyrtfoBodyUtil::GetAllDomains(row.body, context, domains);
    EXPECT_EQ(domains.Size(), 1 + row.domains);
  }

  // Extracts: the wire alone, or the box alone, each a new persistent body.
  KyrPersistentBody* wire =
      KyrtfoBodyUtil::CreatePersistentBodyExtractFromDimension(mixed, 1, context);
  ASSERT_NE(wire, nullptr);
  EXPECT_NE(wire, mixed);
  EXPECT_TRUE(KyrtfoBodyUtil::IsLineic(infra_->GetBodyFromPersistentBody(wire)));
  KyrPersistentBody* box =
      KyrtfoBodyUtil::CreatePersistentBodyExtractFromOtherDimensions(mixed, 1, context);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(KyrtfoBodyUtil::IsVolumic(box, context));
  EXPECT_EQ(KyrtfoBodyUtil::CreatePersistentBodyExtractFromDimension(mixed, 2, context), nullptr);
  EXPECT_EQ(KyrtfoBodyUtil::CreatePersistentBodyExtractFromDimension(nullptr, 1, context), nullptr);
  EXPECT_EQ(KyrtfoBodyUtil::CreatePersistentBodyExtractFromOtherDimensions(nullptr, 1, context),
            nullptr);

  // Bodies of volumes: one per volume, or one of a list; an empty list answers 1 and null.
  KyrBody* boxBody = infra_->GetBodyFromPersistentBody(input_);
  KyrListPtrKyrCell volumes;
  boxBody->GetAllCells(volumes, 3);
  ASSERT_EQ(volumes.Size(), 1);
  KyrPersistentBody* one = nullptr;
  EXPECT_EQ(KyrtfoBodyUtil::GetMonoVolumePBody(*input_, *volumes[1], *infra_, one), 0);
  ASSERT_NE(one, nullptr);
  KyrBody* oneBody = infra_->GetBodyFromPersistentBody(one);
  ASSERT_NE(oneBody, nullptr);
  EXPECT_NE(oneBody, boxBody);
  KyrListPtrKyrCell oneVolumes;
  oneBody->GetAllCells(oneVolumes, 3);
  ASSERT_EQ(oneVolumes.Size(), 1);
  EXPECT_EQ(oneVolumes[1], volumes[1]);
  KyrListPtrKyrPersistentBody list;
  list.Append(nullptr);  // not emptied first
  EXPECT_EQ(KyrtfoBodyUtil::GetMonoVolumePBodyList(*input_, *infra_, list), 0);
  ASSERT_EQ(list.Size(), 2);
  EXPECT_NE(list[2], nullptr);
  KyrListPtrKyrCell none;
  KyrPersistentBody* empty = input_;
  EXPECT_EQ(KyrtfoBodyUtil::GetMultiVolumePBody(*input_, none, *infra_, empty), 1);
  EXPECT_EQ(empty, nullptr);
  KyrPersistentBody* all = nullptr;
  EXPECT_EQ(KyrtfoBodyUtil::GetMultiVolumePBody(*input_, volumes, *infra_, all), 0);
  EXPECT_NE(all, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());

  // Explosion: one domain gives the body itself; two give a new persistent body per domain.
  KyrListPtrKyrPersistentBody exploded;
  EXPECT_EQ(KyrtfoBodyUtil::ExplodePersistentBodyPerDomain(input_, *infra_, exploded), 0);
  ASSERT_EQ(exploded.Size(), 1);
  EXPECT_EQ(exploded[1], input_);
  EXPECT_EQ(KyrtfoBodyUtil::ExplodePersistentBodyPerDomain(mixed, *infra_, exploded), 2);
  ASSERT_EQ(exploded.Size(), 2) << "the list is emptied first";
  EXPECT_TRUE(KyrtfoBodyUtil::IsVolumic(exploded[1], context));
  EXPECT_TRUE(KyrtfoBodyUtil::IsLineic(infra_->GetBodyFromPersistentBody(exploded[2])));
  EXPECT_EQ(KyrtfoBodyUtil::ExplodePersistentBodyPerDomain(nullptr, *infra_, exploded), 0);
  // One persistent body per domain: a single domain from an empty journal, two from journals of
  // what each lacks.
  KyrListPtrKyrPersistentBody single;
  KyrtfoBodyUtil::GetAllDomainPersistentBodies(input_, Context(), single);
  ASSERT_EQ(single.Size(), 1);
  ASSERT_NE(single[1], nullptr);
  EXPECT_NE(single[1], input_);
  EXPECT_TRUE(KyrtfoBodyUtil::IsVolumic(single[1], Context()));
  KyrListPtrKyrPersistentBody perDomain;
  KyrtfoBodyUtil::GetAllDomainPersistentBodies(mixed, context, perDomain);
  ASSERT_EQ(perDomain.Size(), 2);
  EXPECT_EQ(KyrtfoBodyUtil::GetNbDomains(perDomain[1], context), 1);
  EXPECT_EQ(KyrtfoBodyUtil::GetNbDomains(perDomain[2], context), 1);
  EXPECT_TRUE(NoOwedMemberMet());

  // The persistent datumiser form needs a persistent body.
  EXPECT_EQ(KyrtfoBodyUtil::CallBodyDatumiser(&geoFactory_, configuration_, nullptr, context,
                                              nullptr, nullptr, false),
            nullptr);
  op->Release();
  delete opJournal;
}

// The persistent form datumises the body of the persistent body and makes the persistent body
// of the moved copy from the datumiser's journal, which the caller's journal receives: the box
// [0,2]^3 lifted by 5, every cell of it reported once.
TEST_F(KyrtfoPersistentContextTest, CallBodyDatumiser_PersistentBodyOfTheMovedCopy) {
  ForgetOwedMembersMet();
  KyrMathTransformation lift = KyrMathTransformation::Translation(KyrMathVector(0, 0, 5));
  KyrOrxJournalList journal(configuration_);
  KyrPersistentBody* made = KyrtfoBodyUtil::CallBodyDatumiser(&geoFactory_, configuration_, input_,
                                                              Context(), &lift, &journal, false);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, input_);
  KyrBody* body = infra_->GetBodyFromPersistentBody(made);
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body, boxBrep_.BodyItf());
  const KyrTestSolid solid = KyrTestReadSolid(KyrOrxTopologyImpl::GetImplementVqBody(body));
  const KyrTestSolid lifted = {{8, 12, 6, 1}, 1, 8.0, {0, 0, 5}, {2, 2, 7}};
  KyrTestExpectSolid(solid, lifted, 1e-12);
  EXPECT_EQ(ItemsOf(&journal), 8 + 12 + 6 + 1);
  // Without configuration: null, and the journal as it was.
  EXPECT_EQ(KyrtfoBodyUtil::CallBodyDatumiser(&geoFactory_, nullptr, input_, Context(), &lift,
                                              &journal, false),
            nullptr);
  EXPECT_EQ(ItemsOf(&journal), 8 + 12 + 6 + 1);
}

// The original cells of the items that are not keepings: with the check, a face whose single
// image is not the same geometry is left out, and the faces of cell manifolds that fail are
// handed back as unequal.
TEST_F(KyrtfoPersistentContextTest, OriginalCellsFromNoKeep_CheckedAgainstTheirSingleImage) {
  KyrTestBrep planar(geoFactory_);
  KyrVqFace* square = planar.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrPlane* plane = KyrTestBrep::PlaneOf(square);
  KyrVqFace* again = planar.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                            KyrMathVector(0, 1, 0),
                                            {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* shifted = planar.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0),
                                              KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                                              {{{0.5, 0}, {1.5, 0}, {1.5, 1}, {0.5, 1}}});
  KyrVqFace* moved = planar.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                            KyrMathVector(0, 1, 0),
                                            {{{3, 0}, {4, 0}, {4, 1}, {3, 1}}});
  auto itf = [](KyrVqFace* f) { return static_cast<KyrIOrxObject*>(f->GetInterface()); };
  auto cell = [](KyrVqFace* f) { return static_cast<KyrCell*>(f->GetInterface()); };
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(planar.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell movedCells, squareCells;
  movedCells.Append(cell(moved));
  squareCells.Append(cell(square));
  KyrCellManifold* movedCM = live->CreateCellManifold(movedCells);
  KyrCellManifold* squareCM = live->CreateCellManifold(squareCells);

  KyrOrxJournalList journal(configuration_);
  auto one = [](KyrIOrxObject* object) {
    KyrListPtrKyrIOrxObject list;
    list.Append(object);
    return list;
  };
  KyrIOrxObject* deleted = box_.faces[0]->GetInterface();
  KyrIOrxObject* kept = box_.faces[1]->GetInterface();
  journal.ReportDeletion(one(deleted));
  journal.Report(KyrOrxJournal::Modification, one(itf(square)), one(itf(again)));
  journal.Report(KyrOrxJournal::Modification, one(itf(shifted)), one(itf(square)));
  journal.ReportKeeping(kept);
  journal.Report(KyrOrxJournal::Modification, one(movedCM), one(squareCM));

  KyrListPtrKyrCell checked, unequal;
  KyrtfoJournalUtil::OriginalCellListFromNoKeep(Context(), &journal, checked, 1, &unequal);
  ASSERT_EQ(checked.Size(), 2);
  EXPECT_EQ(checked[1], deleted) << "no single image, nothing to compare";
  EXPECT_EQ(checked[2], cell(square)) << "its image is the same square";
  ASSERT_EQ(unequal.Size(), 1) << "only the cell-manifold branch records unequal faces";
  EXPECT_EQ(unequal[1], cell(moved));

  KyrListPtrKyrCell all;
  KyrtfoJournalUtil::OriginalCellListFromNoKeep(Context(), &journal, all, 0, nullptr);
  ASSERT_EQ(all.Size(), 4) << "every original but the kept face";
  EXPECT_EQ(all.Locate(static_cast<KyrCell*>(kept)), 0);
  EXPECT_NE(all.Locate(cell(shifted)), 0);
  EXPECT_NE(all.Locate(cell(moved)), 0);
  KyrtfoJournalUtil::OriginalCellListFromNoKeep(Context(), nullptr, all, 1, nullptr);
  EXPECT_EQ(all.Size(), 4);
  EXPECT_TRUE(NoOwedMemberMet());
}
