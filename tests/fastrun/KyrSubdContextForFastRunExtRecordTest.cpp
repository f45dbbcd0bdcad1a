// The boolean context's record after the generic one (written at version 3, read at versions 1
// to 3 and beyond with a report), its dump of the point-volume counts, the replay check of the
// count of point-volume ray tests against the recorded one, the smartification of an incomplete
// fast run and the names and tags of the debug save of its inputs.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrContextForFastRunFixtures.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrString.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdPointVolumeRay.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

using KyrTestModel::SubdCodeOf;

class RecordContext : public KyrSubdContextForFastRunExt {
 public:
  KyrString GetType() override { return "TestSubdContext"; }
  int smartifications = 0;
  KyrString saved;
  void DoSmartification(KyrSoftwareConfiguration*, KyrBody*&, KyrOrxJournalList*,
                        int resultID) override {
    ++smartifications;
    EXPECT_EQ(resultID, 1);
  }
  void SaveForNox(const KyrString& specification) override { saved = specification; }
  using KyrSubdContextForFastRunExt::GetNbPtVolumes;
  using KyrSubdContextForFastRunExt::SaveNOrxAndGetStringsForDump;
  using KyrSubdContextForFastRunExt::SpecificDump;
  using KyrSubdContextForFastRunExt::StartPtVolumesCounting;
  std::string Dump() {
    KyrOrxOutput output;
    SpecificDump(output);
    return output.GetText();
  }
};

struct ReleaseContext {
  void operator()(KyrContextForFastRunExt* context) const { context->Release(); }
};
using ContextPtr = std::unique_ptr<RecordContext, ReleaseContext>;

// Makes `n` point-volume ray tests (each construction counts one).
void MakeRays(KyrGeoFactory& factory, int n) {
  const KyrMathBox box(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  const double centre[3] = {0.5, 0.5, 0.5};
  for (int i = 0; i < n; ++i) KyrSubdPointVolumeRay ray(&factory, box, 0, nullptr, centre, 1e-3);
}

std::string StoredLine(int value) {
  return "Number of point-volumes stored for replay: " + std::to_string(value) + ";";
}

class KyrSubdContextForFastRunExtRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  // The bytes of the generic record of an empty context, followed by what `tail` writes.
  template <class Tail>
  std::vector<uint8_t> Record(Tail&& tail) {
    std::unique_ptr<KyrTestPlainContext, ReleaseContext> generic(new KyrTestPlainContext());
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    generic->WriteInput(out, &factory_);
    tail(out);
    out.WriteLong(4321, "after");
    return out.GetImpl()->TakeBytes();
  }
  // Reads `bytes` into a new context and checks that the record was read to its end.
  ContextPtr Read(const std::vector<uint8_t>& bytes) {
    ContextPtr context(new RecordContext());
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    context->ReadInput(in, &factory_);
    int32_t after = 0;
    in.ReadLong(after, "after");
    EXPECT_EQ(after, 4321);
    return context;
  }

  KyrGeoFactory factory_;
};

TEST_F(KyrSubdContextForFastRunExtRecordTest, Dump_CountsBeforeAndAfterCountingStarts) {
  ContextPtr context(new RecordContext());
  EXPECT_EQ(context->GetNbPtVolumes(), -1);
  EXPECT_EQ(context->Dump(), "Number of point-volumes: -1;\n" + StoredLine(-1) + "\n");
  context->StartPtVolumesCounting();
  MakeRays(factory_, 3);
  EXPECT_EQ(context->GetNbPtVolumes(), 3);
  EXPECT_EQ(SubdCodeOf([&] { context->StartPtVolumesCounting(); }), 0x2000du);
  MakeRays(factory_, 1);
  EXPECT_EQ(context->GetNbPtVolumes(), 4) << "the first start value stays";
  context->SetNbPtVolumesStoredForReplay(12);
  EXPECT_EQ(context->Dump(), "Number of point-volumes: 4;\n" + StoredLine(12) + "\n");
  EXPECT_TRUE(NoOwedMemberMet());
}

// Written with the count of ray tests (-1 before counting) and read back as the reference count.
TEST_F(KyrSubdContextForFastRunExtRecordTest, RoundTrip_CountBecomesTheReference) {
  for (int rays : {-1, 0, 5}) {
    ContextPtr written(new RecordContext());
    if (rays >= 0) {
      written->StartPtVolumesCounting();
      MakeRays(factory_, rays);
    }
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    written->WriteInput(out, &factory_);
    out.WriteLong(4321, "after");
    ContextPtr read = Read(out.GetImpl()->TakeBytes());
    EXPECT_NE(read->Dump().find(StoredLine(rays)), std::string::npos) << rays;
    EXPECT_EQ(read->GetNbPtVolumes(), -1) << "reading starts no counting";
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdContextForFastRunExtRecordTest, OlderAndNewerVersions_ReadWithTheirFields) {
  struct Row {
    const char* name;
    short version;
    bool withCount;  // the long "NbPtVolumesStoredForReplay" follows
    bool withLevel;  // the older fast level (a long and a double) follows
    int stored;
    int reports;
  };
  const Row rows[] = {
      {"Version1_FastLevel", 1, false, true, -1, 0},
      {"Version2_Nothing", 2, false, false, -1, 0},
      {"Version3_Count", 3, true, false, 9, 0},
      {"Version4_ReportedStillReadsTheCount", 4, true, false, 9, 1},
  };
  for (const Row& row : rows) {
    KyrOrxnullHooks::Reset();
    ContextPtr read = Read(Record([&](KyrOrxStream& out) {
      out.WriteShort(row.version, "iSubdCtxVersion");
      if (row.withLevel) {
        out.WriteLong(7, "");
        out.WriteDouble(50.0, "");
      }
      if (row.withCount) out.WriteLong(9, "NbPtVolumesStoredForReplay");
    }));
    EXPECT_NE(read->Dump().find(StoredLine(row.stored)), std::string::npos) << row.name;
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.reports) << row.name;
  }
  // A version-3 record that ends before its count reads 0.
  std::unique_ptr<KyrTestPlainContext, ReleaseContext> generic(new KyrTestPlainContext());
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  generic->WriteInput(out, &factory_);
  out.WriteShort(3, "iSubdCtxVersion");
  std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  ContextPtr read(new RecordContext());
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  read->ReadInput(in, &factory_);
  EXPECT_NE(read->Dump().find(StoredLine(0)), std::string::npos);
  EXPECT_TRUE(NoOwedMemberMet());
}

struct ReplayRow {
  const char* name;
  KyrFastRunStatus status;
  bool counting;
  int rays;
  int reference;      // -1: none recorded
  const char* added;  // what the information text gains
  bool sameVerdict;   // the generic verdict, else FALSE
};

void PrintTo(const ReplayRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdContextReplayCheck : public KyrSubdContextForFastRunExtRecordTest,
                                  public ::testing::WithParamInterface<ReplayRow> {};

TEST_P(KyrSubdContextReplayCheck, PointVolumesAgainstTheRecordedCount) {
  const ReplayRow& row = GetParam();
  ContextPtr context(new RecordContext());
  context->SetStatus(row.status);
  context->SetStatusStoredForReplay(row.status);  // the generic check passes
  if (row.counting) context->StartPtVolumesCounting();
  MakeRays(factory_, row.rays);
  context->SetNbPtVolumesStoredForReplay(row.reference);
  KyrOrxOutput output;
  KyrString genericText("info");
  const unsigned char generic =
      context->KyrContextForFastRunExt::CheckStatusForReplay(output, genericText);
  ASSERT_EQ(generic, 1);
  KyrString text("info");
  const unsigned char verdict = context->CheckStatusForReplay(output, text);
  EXPECT_EQ(std::string(text.CastToCharPtr()),
            std::string(genericText.CastToCharPtr()) + row.added);
  EXPECT_EQ(verdict, row.sameVerdict ? generic : 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdContextReplayCheck,
    ::testing::Values(
        ReplayRow{"FewerThanRecorded", KyrFastRunPossible, true, 10, 12, " | PtVol : 10 (ref 12)",
                  true},
        ReplayRow{"MoreThanRecorded", KyrFastRunPossible, true, 10, 8, " | PtVol : 10 (ref 8)",
                  false},
        ReplayRow{"AsRecorded", KyrFastRunPossible, true, 10, 10, " | PtVol : 10", true},
        ReplayRow{"NoReference", KyrFastRunPossible, true, 10, -1, " | PtVol : 10", true},
        ReplayRow{"StatusImpossible", KyrFastRunImpossible, true, 10, 8, "", true},
        ReplayRow{"CountingNotStarted", KyrFastRunPossible, false, 10, 8, "", true}),
    [](const ::testing::TestParamInfo<ReplayRow>& info) { return info.param.name; });

// With the field "KOifImprouvement" in the trace setting, fewer ray tests than recorded fail the
// check too; the setting is read once per process.
TEST(KyrSubdContextReplayCheckDeathTest, ImprovementRefused_FewerTestsFail) {
  EXPECT_EXIT(
      {
        ::setenv("FastRun_Topo_Traces", "KOifImprouvement", 1);
        KyrGeoFactory factory;
        ContextPtr context(new RecordContext());
        context->SetStatus(KyrFastRunPossible);
        context->SetStatusStoredForReplay(KyrFastRunPossible);
        context->StartPtVolumesCounting();
        MakeRays(factory, 10);
        context->SetNbPtVolumesStoredForReplay(12);
        KyrOrxOutput output;
        KyrString text("");
        const unsigned char fewer = context->CheckStatusForReplay(output, text);
        context->SetNbPtVolumesStoredForReplay(10);
        KyrString same("");
        const unsigned char equal = context->CheckStatusForReplay(output, same);
        const unsigned char generic =
            context->KyrContextForFastRunExt::CheckStatusForReplay(output, same);
        std::exit(fewer == 0 && equal == 1 && generic == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Smartified when the fast run was impossible, or possible but with incompatibilities.
TEST_F(KyrSubdContextForFastRunExtRecordTest, Smartification_OnlyWhenTheFastRunWasIncomplete) {
  for (KyrFastRunStatus status : {KyrFastRunUnset, KyrFastRunPossible, KyrFastRunImpossible}) {
    ContextPtr context(new RecordContext());
    context->SetStatus(status);
    KyrBody* body = nullptr;
    context->DoSmartificationIfFastRunWasIncomplete(nullptr, body, nullptr);
    EXPECT_EQ(context->smartifications, status == KyrFastRunImpossible ? 1 : 0) << status;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The debug save of the four inputs: directory with a final backslash, the names made of the
// prefix, the operator name and the context identifier, and the four tags; the model file is
// written under the names.
TEST_F(KyrSubdContextForFastRunExtRecordTest, SaveStrings_NamesAndTagsThenTheDump) {
  KyrTestBrep old1(factory_), old2(factory_), new1(factory_), new2(factory_);
  int persistentTag = 101;
  for (KyrTestBrep* brep : {&old1, &old2, &new1, &new2}) {
    brep->MakeClosedCube();
    brep->BodyItf()->GetBoundImplementation()->SetPersistentTag(persistentTag++);
  }
  ContextPtr context(new RecordContext());
  KyrString directory, base, file, status;
  unsigned int tags[4] = {9, 9, 9, 9};
  int fast = 0, smart = 0;
  auto save = [&](const char* specification) {
    return context->SaveNOrxAndGetStringsForDump(specification, "Boolean", directory, base, file,
                                                 tags[0], tags[1], tags[2], tags[3], status, fast,
                                                 smart);
  };
  context->AddInput(old1.BodyItf(), new1.BodyItf());
  EXPECT_FALSE(save("/tmp/nowhere+Pre"));  // one pair only
  EXPECT_EQ(std::string(directory.CastToCharPtr()), "/tmp/nowhere\\");
  for (unsigned int tag : tags) EXPECT_EQ(tag, 0u);
  EXPECT_TRUE(std::string(base.CastToCharPtr()).empty());
  EXPECT_TRUE(NoOwedMemberMet());

  context->AddInput(old2.BodyItf(), new2.BodyItf());
  context->SetStatus(KyrFastRunPossible);
  // The folder ends with a backslash already; the file goes under a temporary directory.
  std::string temporary = (std::filesystem::temp_directory_path() / "FastRunSaveXXXXXX").string();
  ASSERT_NE(::mkdtemp(temporary.data()), nullptr);
  const std::string folder = temporary + "/dir\\";
  EXPECT_TRUE(save((folder + "+Pre").c_str()));
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(std::string(directory.CastToCharPtr()), folder) << "no second backslash";
  const std::string id = context->GetIdAsStringOfNCharacters(4).CastToCharPtr();
  EXPECT_EQ(std::string(base.CastToCharPtr()), "Pre_Boolean_" + id);
  EXPECT_EQ(std::string(file.CastToCharPtr()), "Pre_Boolean_" + id + ".NOrx");
  EXPECT_TRUE(std::filesystem::exists(folder + "Pre_Boolean_" + id + ".NOrx"));
  std::filesystem::remove_all(temporary);
  // Old input 1, old input 2, new input 1, new input 2.
  EXPECT_EQ(tags[0], 101u);
  EXPECT_EQ(tags[1], 102u);
  EXPECT_EQ(tags[2], 103u);
  EXPECT_EQ(tags[3], 104u);
}

// The trace setting's "SaveBeforeRun=" or "SaveAfterRun=" field names the save specification.
TEST(KyrSubdContextSaveDeathTest, SaveFields_BeforeAndAfterTheRun) {
  EXPECT_EXIT(
      {
        ::setenv("FastRun_Topo_Traces", "TRUE,SaveAfterRun=C:\\dir+Pre", 1);
        KyrOrxOutput::RedirectStandardToStrings(true);
        ContextPtr context(new RecordContext());
        context->EventuallySaveForNox(true);
        const bool nothingBefore = std::string(context->saved.CastToCharPtr()).empty();
        context->EventuallySaveForNox(false);
        const bool after = std::string(context->saved.CastToCharPtr()) == "C:\\dir+Pre";
        std::exit(nothingBefore && after ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
