// The registration of the loaders of the construction and duplication operators in the loader
// table of the replay, under the library that the stream factory names for them.

#include "KyrCellManifoldGroupOperator.h"
#include "KyrCompareTopology.h"
#include "KyrEdgeToCanonic.h"
#include "KyrExtOrxReplay.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxnull.h"
#include "KyrSmartifyBody.h"
#include "KyrTopBodyHealerOperator.h"
#include "KyrTopData.h"
#include "KyrTopExpandVolumeToSkins.h"
#include "KyrTopOperator.h"
#include "KyrTopTouchDownSkin.h"
#include "KyrTopWireMultiTrim.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqReplayServices.h"

// Fills the replay's loader table with one entry per operator identifier and implements the
// helpers that the loaders share. A loader first builds a CommonSection, which reads the start of
// the record and places the journal it gives under a RecordJournal guard. It then reads its own
// block and either returns through Refuse, so that the guard deletes the journal as the section
// goes out of scope, or makes its operator and calls HandOver last. The section's data and its
// guard work on the same journal pointer, so the data must keep that journal until HandOver has
// run.
void KyrVqReplayLoaders::RegisterConstruction() {
  const char* library = KyrVqReplayServices::kLibrary;
  KyrOrxReplayLoaders::Register(library, "TopSmartBodyDuplicator", &KyrLoadTopSmartBodyDuplicator);
  KyrOrxReplayLoaders::Register(library, "TopCreateDomains", &KyrLoadTopCreateDomains);
  KyrOrxReplayLoaders::Register(library, "RecomposeShells", &KyrLoadRecomposeShells);
  KyrOrxReplayLoaders::Register(library, "TopCreateBody", &KyrLoadTopCreateBody);
  KyrOrxReplayLoaders::Register(library, "TopExpandVolumeToSkins", &KyrLoadTopExpandVolumeToSkins);
  KyrOrxReplayLoaders::Register(library, "TopSpreadVolume", &KyrLoadTopSpreadVolume);
  KyrOrxReplayLoaders::Register(library, "TopWireMultiTrim", &KyrLoadTopWireMultiTrim);
  KyrOrxReplayLoaders::Register(library, "TopBodyHealerOperator", &KyrLoadTopBodyHealerOperator);
  KyrOrxReplayLoaders::Register(library, "TopTouchDownSkin", &KyrLoadTopTouchDownSkin);
  KyrOrxReplayLoaders::Register(library, "KyrCompareTopology", &KyrLoadKyrCompareTopology);
  KyrOrxReplayLoaders::Register(library, "SmartifyBodyUsingJournals",
                                &KyrLoadSmartifyBodyUsingJournals);
  KyrOrxReplayLoaders::Register(library, "CellManifoldGroupOperator",
                                &KyrLoadCellManifoldGroupOperator);
  KyrOrxReplayLoaders::Register(library, "SmartifyBodyFromInput", &KyrLoadSmartifyBodyFromInput);
  // This entry goes through RegisterGeometric, whose loaders take the stream by pointer with a
  // level and a version, not the single stream reference of the other entries.
  KyrOrxReplayLoaders::RegisterGeometric(library, "KyrEdgeToCanonic", &KyrLoadKyrEdgeToCanonic);
  KyrOrxReplayLoaders::Register(library, "KyrTopBooleanTrimOrx", &KyrLoadKyrTopBooleanTrimOrx);
  KyrOrxReplayLoaders::Register(library, "KyrTopRelimitByVolume", &KyrLoadKyrTopRelimitByVolume);
  KyrOrxReplayLoaders::Register(library, "TopLayDownWiresOnShell", &KyrLoadTopLayDownWiresOnShell);
  KyrOrxReplayLoaders::Register(library, "TopModify", &KyrLoadTopModify);
  KyrOrxReplayLoaders::Register(library, "TopLumpFromShells", &KyrLoadTopLumpFromShells);
  KyrOrxReplayLoaders::Register(library, "KyrTopClash", &KyrLoadKyrTopClash);
  KyrOrxReplayLoaders::Register(library, "TopSewSkin", &KyrLoadTopSewSkin);
  KyrOrxReplayLoaders::Register(library, "TopEdgePropagation", &KyrLoadTopEdgePropagation);
  KyrOrxReplayLoaders::Register(library, "PositionPtVolOperator", &KyrLoadPositionPtVolOperator);
  KyrOrxReplayLoaders::Register(library, "TopPropagationFace", &KyrLoadTopPropagationFace);
  KyrOrxReplayLoaders::Register(library, "TopCompatible", &KyrLoadTopCompatible);
  KyrOrxReplayLoaders::Register(library, "PositionPtFace", &KyrLoadPositionPtFace);
}

KyrOrxOperator* KyrVqReplayLoaders::Refuse(const char* identifier, const char* reason) {
  // Null arguments become empty text, since streaming a null char pointer is undefined.
  // Refuse("TopModify", "no factory") writes "OrxReplay Load TopModify : no factory".
  KyrOrxOutput::GetErr() << "OrxReplay Load " << (identifier ? identifier : "") << " : "
                         << (reason ? reason : "") << "\n";
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

// The guard keeps a reference to data, which is declared before it: data is therefore built first
// and destroyed last, and the guard's destructor can still use it. Keep that member order.
KyrVqReplayLoaders::CommonSection::CommonSection(KyrOrxStream& stream,
                                                 KyrListPtrKyrIOrxObject* neutral,
                                                 KyrOrxNoxScaleManager* scale,
                                                 KyrContextForFastRunExt* context)
    : journal(stream, data) {
  // The guard already exists here, so if this read throws, the members built so far are destroyed
  // and a journal already set in data is deleted with them.
  KyrTopOperator::LoadInOutput(stream, factory, data, mode, copied, notCopied, output, neutral,
                               scale, context);
}

KyrVqReplayLoaders::RecordJournal::~RecordJournal() {
  if (handedOver_) return;
  KyrOrxJournalList* journal = data_.GetJournal();
  // The pointer is cleared before the delete because data outlives the guard and would otherwise
  // hold a dangling journal. A record without a journal passes through harmlessly, as deleting
  // null does nothing.
  data_.SetJournal(nullptr);
  delete journal;
}

void KyrVqReplayLoaders::RecordJournal::HandOver() {
  // Set whether or not a replay is attached: without one, the destructor must still leave the
  // journal to the operator's caller.
  handedOver_ = true;
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetStreamReplay(stream_);
  if (replay) replay->AddToolsToDelete(data_.GetJournal());
}
