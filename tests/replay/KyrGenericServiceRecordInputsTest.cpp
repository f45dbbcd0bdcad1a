// The record of a generic-naming question names one input object, the body asked about: a
// record that names more is refused by the loader, which loads nothing from it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrConstructionRecordsFixture.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopGenericServiceManager.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrVqFace.h"

namespace {

using namespace KyrConstructionRecords;

TEST(KyrGenericServiceRecordInputs, QuestionNamingTwoInputs_IsRefusedAndLoadsNothing) {
  KyrOrxnullHooks::Reset();
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrTestBrep other(factory);
  other.MakeClosedCube();
  const KyrTopData data(configuration, nullptr);
  struct Row {
    const char* name;
    bool secondInput;
  };
  for (const Row row : {Row{"one context body", false}, Row{"a second input body", true}}) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrCell*>(cube.Faces()[0]->GetInterface()));
    KyrTopGenericServiceManager* op = KyrTopGenericServiceManager::Create_GrpCellsManager(
        &factory, &data, cube.BodyItf(), cells, 0, 1);
    ASSERT_NE(op, nullptr);
    KyrExtTopGenericServiceManager* ext = op->GetExtensible();
    ASSERT_NE(ext, nullptr);
    ext->RequireDefinitionOfInputAndOutputObjects();
    if (row.secondInput) {
      op->AddInputBody(other.BodyItf(), static_cast<KyrTopCheckJournalType>(32));
    }
    KyrOrxStream out;
    Begin(out);
    ext->WriteInput(out);
    const std::vector<uint8_t> bytes = out.EndWrite();
    op->Release();

    KyrExtOrxReplay replay;
    KyrOrxOperator* loaded = Load("GenService_GrpCells", bytes, replay);
    if (row.secondInput) {
      EXPECT_EQ(loaded, nullptr);
      EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
      EXPECT_NE(KyrOrxOutput::GetErr().GetText().find("OrxReplay Load GenService_GrpCells"),
                std::string::npos)
          << KyrOrxOutput::GetErr().GetText();
    } else {
      EXPECT_NE(loaded, nullptr);
      EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    }
    if (loaded) loaded->Release();
  }
  configuration->Release();
  KyrOrxOutput::RedirectStandardToStrings(false);
  KyrOrxnullHooks::Reset();
}

}  // namespace
