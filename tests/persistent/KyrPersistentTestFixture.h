// What the persistent-cell tests share: a geometry factory with its thread context, a
// persistent-cell factory on a software configuration, a model fixture, and readers of the
// persistent cells of cells.

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrAutoBaseThreadContext.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellFactory.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqCell.h"

/// The interface of a model cell.
template <class Vq>
KyrCell* CellOf(Vq* cell) {
  return cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

class KyrPersistentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    factory_.reset();
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }

  /// Remakes the factory on a configuration at `level` for `name` (the others at the newest).
  void UseLevel(const char* name, int level) {
    factory_.reset();
    configuration_->SetOrxLevel(name, level);
    factory_ = std::make_unique<KyrPersistentCellFactory>(configuration_);
  }

  /// The persistent cells of `cell` in the factory.
  KyrListPtrKyrPersistentCell PCellsOf(KyrCell* cell) {
    KyrListPtrKyrPersistentCell cells;
    KyrPersistentCell::GetPersistentCellListFromKyrCell(factory_.get(), cell, cells);
    return cells;
  }

  /// The cells of `p` in `body` and their orientations, kept destroyed ones included.
  KyrListPtrKyrCell RepOf(KyrPersistentCell* p, KyrPersistentBody* body,
                          KyrRawCollint* orientations = nullptr, KyrRawCollint* types = nullptr) {
    KyrListPtrKyrCell cells;
    p->GetRepresentationInContainer(context_, body, cells, orientations, 0, types);
    return cells;
  }

  /// What `work` writes on the trace output.
  template <class Work>
  std::string OutputOf(Work work) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    work();
    std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    return text;
  }

  KyrGeoFactory geoFactory_;
  KyrAutoBaseThreadContext context_{geoFactory_, 0};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  std::unique_ptr<KyrPersistentCellFactory> factory_ =
      std::make_unique<KyrPersistentCellFactory>(configuration_);
  KyrTestBrep brep_{geoFactory_};
};
