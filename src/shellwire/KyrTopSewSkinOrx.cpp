/*
 * Keeps the options, bodies and results of one sewing and enforces the rules on them. Boolean
 * options go in through TriStateOf and come out through BooleanOf, so a value still at 0 raises an
 * error when read. The result status governs who keeps the result body: below 2 the destructor
 * removes it, and GetResult moves the status from 1 to 2 when there is an own journal. Callers
 * receive duplicates of that journal; the original is deleted here, as are the gap records.
 */
#include "KyrTopSewSkinOrx.h"

#include <cstdint>
#include <new>
#include <ostream>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOperator.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShellWireBodies.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVq_AuthorizedAnomaliesForOrxOperator.h"

namespace {

constexpr unsigned int kEdgeType = 0x8011005;
constexpr unsigned int kFaceType = 0x8012005;
constexpr const char* kBanner = "===============================================================";

// The tri-state of a boolean option given as 0 or 1; any other value is refused.
int TriStateOf(int on) {
  if (on == 1) return 1;
  if (on == 0) return -1;
  KyrSubdBlockThrowInternalError();
}

// The boolean of a stored tri-state; a value other than 1 or -1 is refused.
bool BooleanOf(int value) {
  if (value == 1) return true;
  if (value == -1) return false;
  KyrSubdBlockThrowInternalError();
}

}  // namespace

// The two operators belong together: memory from the global new has to go back through the global
// delete.
void* KyrTopSewSkinOrx::operator new(std::size_t size) { return ::operator new(size); }
void KyrTopSewSkinOrx::operator delete(void* pointer) { ::operator delete(pointer); }

void KyrTopSewSkinOrx::InitFields(KyrGeoFactory* factory, const KyrTopData* data) {
  // Null data is accepted and leaves the topological data in its initial state.
  if (data) SetTopData(*data);
  SetFactory(factory);
  ::SetFactory(factory);
}

KyrTopSewSkinOrx::KyrTopSewSkinOrx(KyrGeoFactory* factory, const KyrTopData* data) {
  InitFields(factory, data);
}

KyrTopSewSkinOrx::KyrTopSewSkinOrx(KyrGeoFactory* factory, const KyrTopData* data,
                                   KyrVqBody* trimming, KyrVqBody* skin) {
  // Tested before InitFields, so a refused call does not replace the engine-wide factory.
  if (!trimming || !skin) KyrSubdBlockThrowInternalError();
  InitFields(factory, data);
  trimming_ = trimming;
  surfacic_ = skin;
  givenSurfacic_ = skin;
}

KyrTopSewSkinOrx::~KyrTopSewSkinOrx() {
  KyrGeoFactory* factory = GetFactory();
  // A destructor cannot raise: the missing factory is reported and nothing is removed.
  if (!factory) KyrOrxnull("KyrTopSewSkinOrx", __LINE__);
  // While skinActivated_ is 0, surfacic_ is still the skin given at creation, which belongs to the
  // caller and must outlive the extension.
  if (factory && skinActivated_ && surfacic_) factory->Remove(surfacic_);
  surfacic_ = nullptr;
  givenSurfacic_ = nullptr;
  trimming_ = nullptr;
  if (factory && result_ && resultStatus_ < 2) factory->Remove(result_);
  result_ = nullptr;
  delete ownJournal_;
  ownJournal_ = nullptr;
  // A null entry is passed over silently, as delete ignores it; DeleteGapRecords raises an error
  // there, which a destructor must not do.
  for (int i = 0; i < gaps_.GetCount(); ++i) delete gaps_.Get(i);
  gaps_.RemoveAll();
}

// ---- Options --------------------------------------------------------------------------------

bool KyrTopSewSkinOrx::GetCheckJournal() const { return BooleanOf(checkJournal_); }
void KyrTopSewSkinOrx::SetCheckJournal(int on) { checkJournal_ = TriStateOf(on); }
bool KyrTopSewSkinOrx::GetSelectionSide() const { return BooleanOf(selectionSide_); }
void KyrTopSewSkinOrx::SetSelectionSide(int side) { selectionSide_ = TriStateOf(side); }
bool KyrTopSewSkinOrx::ResultIsClosed() const { return BooleanOf(resultIsClosed_); }
void KyrTopSewSkinOrx::SetSimplificationMode(int on) { simplification_ = TriStateOf(on); }
void KyrTopSewSkinOrx::LogDeletionOnImmersedEdges(int on) { logDeletion_ = TriStateOf(on); }

void KyrTopSewSkinOrx::SetDisableGeometricProjection(int value) {
  // This setter takes the tri-state itself, so 0 is refused here although SetSimplificationMode
  // and its like take 0 for off.
  if (value != 1 && value != -1) KyrSubdBlockThrowInternalError();
  disableGeometricProjection_ = value;
}

void KyrTopSewSkinOrx::SetJournalingMode(int value) {
  if (value != 1 && value != -1) KyrSubdBlockThrowInternalError();
  journalingMode_ = value;
}

void KyrTopSewSkinOrx::SetTolerance(double tolerance) {
  KyrGeoFactory* factory = GetFactory();
  // With a resolution of 0.001, also the fallback without a factory, the limits are 1.0 and 0.1. A
  // tolerance of 0.05 is stored silently, 0.5 is stored and adds a warning if the operator's
  // warning mode is 701, and 2.0 is refused.
  const double resolution = factory ? factory->GetResolution() : 0.001;
  if (tolerance > 1000.0 * resolution) KyrSubdBlockThrowInternalError();
  KyrOrxOperator* op = GetOperator();
  if (op && op->GetWarningMode() == 701 && tolerance > 100.0 * resolution) {
    auto* diagnosis =
        new KyrOrxDiagnosis("TopObInBoolWarningToleranceValue_ERR_4708", "KyrTopologicalObjects");
    AppendWarning(diagnosis);
    diagnosis->Release();
  }
  // A negative value does not clear an earlier tolerance; that one stays in force.
  if (tolerance >= 0.0) tolerance_ = tolerance;
}

void KyrTopSewSkinOrx::SetEdgeMapping(KyrEdge* edge, KyrCell* target) {
  if (!edge || !target) return;
  // Only edges and faces can be targets. An unsuitable pair is dropped before either list changes,
  // so entry i of one list always belongs to entry i of the other.
  if (!target->IsImplementationOfType(kEdgeType) && !target->IsImplementationOfType(kFaceType))
    return;
  mappedEdges_.Append(edge);
  mappingTargets_.Append(target);
}

void KyrTopSewSkinOrx::GetEdgesAndGaps(KyrListPtrKyrEdge& edges, KyrRawColldouble& gaps) const {
  // Entries are appended and the caller's lists are not emptied first. Each record adds one edge
  // and one gap, so new entries match by position if both lists had the same length before.
  for (int i = 0; i < gaps_.GetCount(); ++i) {
    KyrSubdSewingGap* record = gaps_.Get(i);
    if (!record) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = record->_Edge;
    if (!edge || !KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrVqCell* cell = edge->GetClass();
    if (!cell) KyrSubdBlockThrowInternalError();
    edges.Append(static_cast<KyrEdge*>(cell->GetInterface()));
    gaps.Append(record->_Gap);
  }
}

void KyrTopSewSkinOrx::DeleteGapRecords() {
  for (int i = 0; i < gaps_.GetCount(); ++i) {
    KyrSubdSewingGap* record = gaps_.Get(i);
    if (!record) KyrSubdBlockThrowInternalError();
    delete record;
  }
  // The array still holds the deleted pointers at this point; left there, the destructor would
  // delete them a second time.
  gaps_.RemoveAll();
}

void KyrTopSewSkinOrx::GetParametersForDynFilteringOfAnomalies(
    KyrVq_AuthorizedAnomaliesForOrxOperator* anomalies) {
  if (!anomalies) return;
  anomalies->Activate_ToleranceG0Parameter(true);
  anomalies->Set_ToleranceG0Parameter(tolerance_);
}

// ---- Dump and results -----------------------------------------------------------------------

void KyrTopSewSkinOrx::Dump(std::ostream& out) const {
  out << kBanner << "\n"
      << " KyrTopSewSkinOrx "
      << "\n"
      << kBanner << "\n";
  if (trimming_)
    out << "  Trimming Body " << static_cast<uint32_t>(trimming_->GetPersistentTag()) << "\n";
  if (surfacic_)
    out << "  Surfacic Body " << static_cast<uint32_t>(surfacic_->GetPersistentTag()) << "\n";
  out << kBanner << "\n";
}

KyrBody* KyrTopSewSkinOrx::Itf(KyrVqBody* body) { return KyrShellWireBodies::Itf(body); }

KyrBody* KyrTopSewSkinOrx::GetResult() {
  // The status test lets the data's journal receive its copy once per run: the first call moves 1
  // to 2, and a second call finds 2 and just returns the body.
  if (ownJournal_ && resultStatus_ == 1) {
    if (KyrOrxJournalList* journal = GetTopData().GetJournal())
      journal->InsertJournal(ownJournal_->Duplicate());
    resultStatus_ = 2;
  }
  return Itf(result_);
}

KyrBody* KyrTopSewSkinOrx::GetResult(KyrOrxJournalList* journal) {
  if (!result_) return nullptr;
  // Called for its side effect on the data's journal and the status; the body is returned below.
  GetResult();
  // The data's own journal already got its copy through the call above and would otherwise hold
  // the entries twice. This copy does not depend on the status, so asking twice with the same
  // other journal inserts it twice.
  if (journal && journal != GetTopData().GetJournal() && ownJournal_)
    journal->InsertJournal(ownJournal_->Duplicate());
  return Itf(result_);
}
