// The expansion of a volume to skins: the operator's options, dump and result calls, its
// record read back by both loaders, the refusals of the loader, and the run up to the
// expansion itself.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopExpandVolumeToSkins.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopExpandVolumeToSkins.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"

namespace {

int TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetTag() : 0;
}

// Loads `bytes` with the loader registered as `identifier`, a replay attached to the stream.
KyrOrxOperator* Load(const char* identifier, const std::vector<uint8_t>& bytes,
                     KyrExtOrxReplay& replay) {
  KyrOrxReplayLoader loader = KyrOrxReplayLoaders::Find("KyrTopologicalObjects", identifier);
  if (!loader) {
    ADD_FAILURE() << "no loader registered for " << identifier;
    return nullptr;
  }
  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  KyrOrxOperator* op = loader(in);
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
  return op;
}

class KyrTopExpandVolumeToSkinsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    volume_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    skins_.MakeOpenShell();
  }
  void TearDown() override {
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    ::SetFactory(nullptr);
  }
  KyrTopExpandVolumeToSkinsImpl* Make(KyrBody* volume, KyrBody* skins) {
    return static_cast<KyrTopExpandVolumeToSkinsImpl*>(KyrCreateExpandVolumeToSkins(
        &factory_, KyrTopData(configuration_, nullptr), volume, skins));
  }
  // The operator made without the creation function, which refuses missing bodies itself.
  KyrTopExpandVolumeToSkinsImpl* MakeUnchecked(KyrBody* volume, KyrBody* skins) {
    return new KyrTopExpandVolumeToSkinsImpl(&factory_, KyrTopData(configuration_, nullptr), volume,
                                             skins);
  }
  std::vector<uint8_t> Record(KyrTopExpandVolumeToSkinsImpl* op) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->WriteInput(out);
    return out.EndWrite();
  }

  // Runs the expansion of the fixture's bodies and answers what went wrong, empty when the run
  // met no owed member and no error, and the result holds the volume body's lump as it is (the
  // skins lie on the volume's boundary: none is outside) with both bodies left without touched
  // marks.
  std::string ExpandAndDescribe() {
    KyrTopExpandVolumeToSkinsImpl* op = Make(volume_.BodyItf(), skins_.BodyItf());
    std::string error;
    const std::string met = OwedMemberMetBy([&] {
      try {
        op->Run();
      } catch (KyrError& e) {
        error = e.GetMessageId().empty() ? "error" : e.GetMessageId();
      }
    });
    std::string failure;
    if (!met.empty()) failure += "met " + met + "; ";
    if (!error.empty()) failure += "raised " + error + "; ";
    KyrVqBody* result = KyrOrxTopologyImpl::GetImplementVqBody(op->GetResult());
    KyrVqLocatedDomains* domains = result ? result->GetDomains() : nullptr;
    KyrVqLocatedDomains* lumps = volume_.Body()->GetDomains();
    if (!domains || domains->Size() != 1 || !lumps || lumps->Size() != 1 ||
        (*domains)[0] != (*lumps)[0] || !(*domains)[0]->CastToLump())
      failure += "the result is not the volume body's lump; ";
    for (KyrTestBrep* brep : {&volume_, &skins_}) {
      KyrListPtrKyrCell cells;
      for (short dimension : {short(0), short(1), short(2)}) {
        brep->Body()->GetAllCells(cells, dimension);
        for (int i = 1; i <= cells.Size(); ++i)
          if (KyrOrxTopologyImpl::GetImplementVqCell(cells[i])->IsTouched())
            failure += "a cell of dimension " + std::to_string(dimension) + " is touched; ";
      }
    }
    op->Release();
    return failure;
  }

  KyrGeoFactory factory_;
  KyrTestBrep volume_{factory_};
  KyrTestBrep skins_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_F(KyrTopExpandVolumeToSkinsFixture, OptionsDumpAndResultCalls) {
  KyrTopExpandVolumeToSkinsImpl* op = Make(volume_.BodyItf(), skins_.BodyItf());
  EXPECT_STREQ(op->GetOperatorId(), "TopExpandVolumeToSkins");
  KyrExtTopExpandVolumeToSkins* ext = op->GetExpandExtension();
  ASSERT_NE(ext, nullptr);
  EXPECT_FALSE(ext->GetCheckJournal());
  op->SetCheckJournal(true);
  EXPECT_TRUE(ext->GetCheckJournal());
  op->SetCheckJournal(false);
  EXPECT_FALSE(ext->GetCheckJournal());

  KyrOrxOutput out;
  op->Dump(out);
  const std::string text = out.GetText();
  const std::string expected =
      "ExpandVolumeToSkins between two bodies operator\n"
      "  ->  VolumicBody :\ntag = " +
      std::to_string(TagOf(volume_.BodyItf())) +
      "\n  ->  SurfacicBody :\ntag = " + std::to_string(TagOf(skins_.BodyItf())) + "\n";
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);

  EXPECT_EQ(op->GetResultCalls(), 0);
  EXPECT_EQ(op->GetResult(), nullptr);
  op->GetResult();
  EXPECT_EQ(op->GetResultCalls(), 2);
  op->Release();

  KyrTopExpandVolumeToSkinsImpl* half = MakeUnchecked(volume_.BodyItf(), nullptr);
  KyrOrxOutput halfOut;
  half->Dump(halfOut);
  EXPECT_NE(halfOut.GetText().find("  ->  SurfacicBody :\nNULL\n"), std::string::npos);
  half->Release();
}

// The record read back by each loader gives the same bodies, freeze mode and option, and
// colours the two bodies.
TEST_F(KyrTopExpandVolumeToSkinsFixture, RecordRoundTrip) {
  for (const char* name : {"TopExpandVolumeToSkins", "TopSpreadVolume"}) {
    SCOPED_TRACE(name);
    KyrTopExpandVolumeToSkinsImpl* op = Make(volume_.BodyItf(), skins_.BodyItf());
    op->SetCheckJournal(true);
    op->SetFreezeMode(KyrBodyFreezeMode_Off);
    const std::vector<uint8_t> bytes = Record(op);
    op->Release();
    KyrExtOrxReplay replay;
    KyrOrxOperator* loaded = Load(name, bytes, replay);
    auto* back = dynamic_cast<KyrTopExpandVolumeToSkinsImpl*>(loaded);
    ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
    KyrExtTopExpandVolumeToSkins* ext = back->GetExpandExtension();
    ASSERT_NE(ext, nullptr);
    EXPECT_TRUE(ext->GetCheckJournal());
    EXPECT_EQ(back->GetFreezeMode(), KyrBodyFreezeMode_Off);
    ASSERT_NE(ext->GetVolumicBody(), nullptr);
    ASSERT_NE(ext->GetSurfacicBody(), nullptr);
    EXPECT_EQ(TagOf(ext->GetVolumicBody()), TagOf(volume_.BodyItf()));
    EXPECT_EQ(TagOf(ext->GetSurfacicBody()), TagOf(skins_.BodyItf()));
    int r = 0, g = 0, b = 0;
    ext->GetVolumicBody()->GetBoundImplementation()->GetColor(r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({7, 0, 10}));
    ext->GetSurfacicBody()->GetBoundImplementation()->GetColor(r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({15, 15, 12}));
    loaded->Release();
    replay.Close();
  }
}

// A record without inputs still gives an operator, with null bodies; a version other than 1
// gives none.
TEST_F(KyrTopExpandVolumeToSkinsFixture, LoaderRefusalsAndEmptyInputs) {
  KyrTopExpandVolumeToSkinsImpl* empty = MakeUnchecked(nullptr, nullptr);
  const std::vector<uint8_t> bytes = Record(empty);
  empty->Release();
  {
    KyrExtOrxReplay replay;
    auto* back =
        dynamic_cast<KyrTopExpandVolumeToSkinsImpl*>(Load("TopExpandVolumeToSkins", bytes, replay));
    ASSERT_NE(back, nullptr) << KyrOrxOutput::GetErr().GetText();
    EXPECT_EQ(back->GetExpandExtension()->GetVolumicBody(), nullptr);
    EXPECT_EQ(back->GetExpandExtension()->GetSurfacicBody(), nullptr);
    back->Release();
    replay.Close();
  }
  for (short version : {0, 2}) {
    SCOPED_TRACE(version);
    KyrTopExpandVolumeToSkinsImpl* op = Make(volume_.BodyItf(), skins_.BodyItf());
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->KyrTopOperator::WriteInput(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(version, "iVersion");
    out.WriteBoolean(false, "CheckJournal");
    out.CloseWriteStreamHeader();
    op->Release();
    KyrExtOrxReplay replay;
    const long nulls = KyrOrxnullHooks::Count();
    EXPECT_EQ(Load("TopExpandVolumeToSkins", out.EndWrite(), replay), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
    EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("OrxReplay Load TopExpandVolumeToSkins : "),
              std::string::npos);
    replay.Close();
  }
}

// The creation refuses, with the engine internal error, a missing factory or body, a body
// without implementation, skins that are not only shells and a volume that is not only lumps;
// it makes nothing then.
TEST_F(KyrTopExpandVolumeToSkinsFixture, CreationRefusesWhatCannotExpand) {
  KyrTestBrep empty(factory_);
  KyrTestBrep mixed(factory_);
  mixed.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  mixed.MakeOpenShell();
  KyrGeoFactory* factory = &factory_;
  struct Row {
    const char* name;
    KyrGeoFactory* factory;
    KyrBody* volume;
    KyrBody* skins;
  };
  const Row rows[] = {
      {"NoFactory", nullptr, volume_.BodyItf(), skins_.BodyItf()},
      {"NoVolume", factory, nullptr, skins_.BodyItf()},
      {"NoSkins", factory, volume_.BodyItf(), nullptr},
      {"SkinsAreAVolume", factory, volume_.BodyItf(), volume_.BodyItf()},
      {"VolumeIsASkin", factory, skins_.BodyItf(), skins_.BodyItf()},
      {"EmptyVolume", factory, empty.BodyItf(), skins_.BodyItf()},
      {"EmptySkins", factory, volume_.BodyItf(), empty.BodyItf()},
      {"VolumeWithASkinBeside", factory, mixed.BodyItf(), skins_.BodyItf()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    unsigned int code = 0;
    KyrTopExpandVolumeToSkins* op = nullptr;
    try {
      op = KyrCreateExpandVolumeToSkins(row.factory, KyrTopData(configuration_, nullptr),
                                        row.volume, row.skins);
    } catch (const KyrSubdInternalError& error) {
      code = error.GetId();
    }
    EXPECT_EQ(code, 0x2000du);
    EXPECT_EQ(op, nullptr);
    if (op) {
      op->Release();
    }
  }
}

// The run requires both bodies; with them it goes through the expansion.
TEST_F(KyrTopExpandVolumeToSkinsFixture, RunRequiresBothBodies) {
  KyrTopExpandVolumeToSkinsImpl* half = MakeUnchecked(volume_.BodyItf(), nullptr);
  EXPECT_THROW(half->Run(), KyrSubdInternalError);
  half->Release();
  EXPECT_EQ(ExpandAndDescribe(), "");
}

// The first result call without a journal hands the run's journal to the caller's journal; the
// next calls give the result again and copy nothing more.
TEST_F(KyrTopExpandVolumeToSkinsFixture, ResultCalls_HandTheJournalOverOnce) {
  KyrOrxJournalList journal(configuration_);
  auto* op = static_cast<KyrTopExpandVolumeToSkinsImpl*>(KyrCreateExpandVolumeToSkins(
      &factory_, KyrTopData(configuration_, &journal), volume_.BodyItf(), skins_.BodyItf()));
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
  KyrBody* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  const int handed = journal.GetNumberOfChildren();
  EXPECT_GT(handed, 0);
  EXPECT_EQ(op->GetResult(), result);
  EXPECT_EQ(op->GetResult(), result);
  EXPECT_EQ(journal.GetNumberOfChildren(), handed);
  op->Release();
}

// At the level that cleans the intersection data from the skins kept (instead of the volume's
// faces), the expansion gives the same result. The level is read once per process: the run is
// made in a process of its own.
TEST_F(KyrTopExpandVolumeToSkinsFixture, CleaningFromTheSkins_SameResult) {
  EXPECT_EXIT(
      {
        KyrOrxVersionningHooks::Force("ExpandVol_CleanInterData_FromSurfacicSkins", 0);
        const std::string failure = ExpandAndDescribe();
        if (!failure.empty()) fprintf(stderr, "%s\n", failure.c_str());
        std::_Exit(failure.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
