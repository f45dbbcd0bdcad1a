// Damaged records of the construction and duplication operators and of two generic-naming
// questions: bytes changed at random and records cut short, with fixed seeds. Each load gives an
// operator, a refusal (null) or an error of the platform's error class, and never anything else.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrConstructionRecordsFixture.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrLump.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrRawColl.h"
#include "KyrRecomposeShells.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopCreateBody.h"
#include "KyrTopData.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrWire.h"

namespace {

using namespace KyrConstructionRecords;

// A valid record of one operator, written by the operator itself.
struct Recorded {
  // Also the name under which Outcome looks up the loader, so it has to match the registered one
  // exactly.
  const char* identifier;
  std::vector<uint8_t> bytes;
};

// The bytes are produced by live operators on small test bodies, so the damage tests start from
// the current record format and not from stored data.
class KyrConstructionRecordsDamaged : public ::testing::Test {
 protected:
  void SetUp() override {
    // Refusals write to the error output; capturing it keeps the many expected ones off the
    // console and lets a failed load show its text.
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  // Takes over the caller's reference: `op` is released once its input is written and must not be
  // used afterwards. The operator is never run, so the record holds the input half only.
  std::vector<uint8_t> Write(KyrTopOperator* op) {
    KyrOrxStream out;
    Begin(out);
    op->WriteInput(out);
    op->Release();
    return out.EndWrite();
  }

  // Builds everything afresh on each call. Each block gets its own brep, but all of them share
  // factory_.
  std::vector<Recorded> Records() {
    std::vector<Recorded> records;
    {
      KyrTestBrep& brep = Brep();
      brep.MakeClosedCube();
      KyrVqBody* result = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
      auto* smart = new KyrVqSmartBodyDuplicator(&factory_, brep.Body(), result,
                                                 KyrTopData(configuration_, &journal_));
      // One filter gives the record a non-empty filter array behind its count, so damage can
      // strike either of them.
      smart->AddLogFilter(4);
      records.push_back({"TopSmartBodyDuplicator", Write(smart)});
    }
    {
      KyrTestBrep& brep = Brep();
      KyrListPtrKyrCell cells;
      for (KyrVqFace* face : brep.MakeUnitCube())
        cells.Append(static_cast<KyrCell*>(face->GetInterface()));
      KyrRawCollint orientations;
      orientations.Append(1);
      records.push_back({"TopCreateDomains",
                         Write(KyrCreateTopCreateDomains(brep.BodyItf(), cells, orientations,
                                                         nullptr, 1, nullptr, configuration_, 0))});
    }
    {
      KyrTestBrep& brep = Brep();
      KyrTestBrep::Solid solid = brep.MakeTwoCubes();
      KyrRecomposeShells* op =
          KyrCreateRecomposeShells(&factory_, KyrTopData(configuration_, nullptr), brep.BodyItf());
      KyrListPtrKyrShell keep;
      // `shells` is indexed from 0, unlike the KyrListPtr lists, whose first element is [1].
      keep.Append(static_cast<KyrShell*>(solid.shells[0]->GetInterface()));
      op->SetShellsToKeep(keep);
      records.push_back({"RecomposeShells", Write(op)});
    }
    {
      KyrTestBrep& brep = Brep();
      KyrListPtrKyrDomain domains;
      domains.Append(brep.BodyItf()->CreateLump());
      domains.Append(brep.BodyItf()->CreateWire());
      KyrRawCollint locations;
      locations.Append(3);
      KyrListPtrKyrBody inputs;
      inputs.Append(brep.BodyItf());
      records.push_back(
          {"TopCreateBody",
           Write(KyrCreateTopCreateBody(KyrUnicodeString("Role"), inputs, &factory_,
                                        KyrTopData(configuration_, nullptr), domains, locations))});
    }
    {
      KyrTestBrep& brep = Brep();
      brep.MakeClosedCube();
      KyrListPtrKyrCell vertices;
      // Dimension 0 asks for the vertices; the list counts from 1, so vertices[1] below is the
      // first of them.
      brep.Body()->GetAllCells(vertices, 0);
      const KyrTopData data(configuration_, nullptr);
      records.push_back({"GenService_VertexBoundedCells",
                         Write(KyrTopGenericServiceManager::Create_VertexBoundedCells(
                             &factory_, &data, brep.BodyItf(), vertices[1]))});
    }
    {
      KyrTestBrep& brep = Brep();
      brep.MakeClosedCube();
      // `asked` refers to these lists by address, so they stay in this block until the record has
      // been written. Each list holds one face.
      KyrListPtrKyrTopology lists[3];
      KyrListPtrListPOfKyrTopology asked;
      for (int i = 0; i < 3; ++i) {
        lists[i].Append(static_cast<KyrCell*>(brep.Faces()[i]->GetInterface()));
        asked.Append(&lists[i]);
      }
      const KyrTopData data(configuration_, nullptr);
      records.push_back({"GenService_CommonEdges",
                         Write(KyrTopGenericServiceManager::Create_CommonEdges(
                             &factory_, &data, brep.BodyItf(), asked))});
    }
    return records;
  }

  // Loads `bytes`; answers 1 for an operator, 0 for a refusal, -1 for an error of the platform.
  static int Outcome(const char* identifier, const std::vector<uint8_t>& bytes) {
    // Declared outside the try so that Close is reached after an error as well as after a normal
    // load.
    KyrExtOrxReplay replay;
    int outcome = -1;
    try {
      // An unregistered identifier also gives null here, but Load reports it as a test failure, so
      // it cannot pass for a refusal.
      KyrOrxOperator* op = Load(identifier, bytes, replay);
      outcome = op ? 1 : 0;
      // Released before the replay is closed, because the replay owns the factory the operator was
      // read into.
      if (op) op->Release();
    } catch (const KyrError&) {
      outcome = -1;
    }
    replay.Close();
    return outcome;
  }

  // Makes a new brep on every call. The vector holds pointers, so references handed out earlier
  // stay valid when it grows.
  KyrTestBrep& Brep() {
    breps_.push_back(std::make_unique<KyrTestBrep>(factory_));
    return *breps_.back();
  }

  // Declared before breps_ so that it is destroyed after the breps built in it.
  KyrGeoFactory factory_;
  std::vector<std::unique_ptr<KyrTestBrep>> breps_;
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_F(KyrConstructionRecordsDamaged, ValidRecords_Load) {
  // The baseline for the two tests below: a refusal of a damaged record says something only if the
  // undamaged one loads.
  for (const Recorded& record : Records()) {
    SCOPED_TRACE(record.identifier);
    EXPECT_EQ(Outcome(record.identifier, record.bytes), 1) << KyrOrxOutput::GetErr().GetText();
  }
}

TEST_F(KyrConstructionRecordsDamaged, ChangedBytes_OperatorRefusalOrError) {
  for (const Recorded& record : Records()) {
    int failures = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE(std::string(record.identifier) + " seed " + std::to_string(seed));
      // The standard fixes the output of mt19937 for a given seed, and plain remainders avoid the
      // library-dependent distributions, so a reported seed can be replayed.
      std::mt19937 random(seed);
      std::vector<uint8_t> bytes = record.bytes;
      // One to three changes: a draw of 7 gives 1 + 7 % 3 = 2.
      const int changes = 1 + static_cast<int>(random() % 3);
      for (int i = 0; i < changes; ++i) {
        // A draw may repeat a position or write the value already there, and a changed value may
        // still be a legal one, so a single seed may well load an operator.
        bytes[random() % bytes.size()] = static_cast<uint8_t>(random() & 0xFF);
      }
      // Any other exception, or a crash, fails the test.
      if (Outcome(record.identifier, bytes) != 1) ++failures;
    }
    // Hence only one of the 60 seeds has to end in a refusal or an error.
    EXPECT_GT(failures, 0) << record.identifier << ": no damage was noticed";
  }
}

TEST_F(KyrConstructionRecordsDamaged, CutRecords_RefusalOrError) {
  for (const Recorded& record : Records()) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
      SCOPED_TRACE(std::string(record.identifier) + " seed " + std::to_string(seed));
      std::mt19937 random(seed);
      // The remainder is at most size - 1, so at least one byte is always missing; 0 gives an
      // empty record. With 100 bytes, a draw of 250 keeps the first 50.
      const std::size_t length = random() % record.bytes.size();
      const std::vector<uint8_t> bytes(record.bytes.begin(),
                                       record.bytes.begin() + static_cast<long>(length));
      // Stricter than for changed bytes: no seed may give an operator, while a refusal (0) and an
      // error (-1) both pass.
      EXPECT_NE(Outcome(record.identifier, bytes), 1) << "cut at " << length;
    }
  }
}

}  // namespace
