/*
 * Owns the diagnoses of a check, refuses duplicates, counts them by flag and lets callers walk
 * them. Positions count from 1, with 0 meaning before the first. The plain walk, the face walk and
 * the wire walk share the current position, while the last two also keep a position and a last
 * topology of their own, so an Init call must come before each walk. The face and wire walks
 * recognise a new topology by comparing it with the previous one, so they rely on its diagnoses
 * being adjacent. The last method uses the face walk to build a body from intersecting faces.
 */
#include "KyrCheckDiagnosisList.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrTopology.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrWire.h"

namespace {
[[noreturn]] void Fail() { KYR_THROW(KyrSubdInternalError(0x2000d)); }

// The checked topology of `diagnosis` when its interface is of the kind `Kind` (KyrFace or
// KyrWire); the internal error when the diagnosis or its checked topology is missing or of
// another kind.
template <class Kind>
Kind* CheckedOfKind(const KyrCheckDiagnosis* diagnosis) {
  if (!diagnosis) Fail();
  // A missing checked topology also gives null from the cast, so one test serves both failures.
  auto* result = dynamic_cast<Kind*>(diagnosis->GetCheckedTopo());
  if (!result) Fail();
  return result;
}
}  // namespace

KyrCheckDiagnosisList::KyrCheckDiagnosisList() : diagnoses_(new KyrListPtrKyrCheckDiagnosis()) {}

KyrCheckDiagnosisList::~KyrCheckDiagnosisList() {
  if (diagnoses_) {
    // The list owns what was added to it, so pointers handed out by the walks end with it.
    for (int i = 1; i <= diagnoses_->Size(); ++i) delete (*diagnoses_)[i];
    delete diagnoses_;
    diagnoses_ = nullptr;
  }
  nbToDump_ = nbToThrow_ = nbInvalid_ = 0;
}

KyrCheckDiagnosis* KyrCheckDiagnosisList::At(int position) const { return (*diagnoses_)[position]; }

// Returns 1 when the list takes the diagnosis, and with it the ownership; on 0 an equal one is
// already held and the caller still owns the argument. The counters change only on success, so
// they stay in step with the contents.
unsigned char KyrCheckDiagnosisList::AddDiagnosis(KyrCheckDiagnosis* diagnosis) {
  if (!diagnosis || !diagnoses_) Fail();
  const bool dump = diagnosis->MustDump() != 0;
  const bool stop = diagnosis->MustThrow() != 0;
  const bool invalid = diagnosis->IsInvalid() != 0;
  for (int i = 1; i <= diagnoses_->Size(); ++i) {
    KyrCheckDiagnosis* held = At(i);
    // Equality is decided by the held diagnosis, not by address.
    if (held && (*held == *diagnosis)) return 0;
  }
  diagnoses_->Append(diagnosis);
  if (dump) ++nbToDump_;
  if (stop) ++nbToThrow_;
  if (invalid) ++nbInvalid_;
  return 1;
}

unsigned char KyrCheckDiagnosisList::HasInvalidGeometry() const {
  if (!diagnoses_) return 0;
  for (int i = 1; i <= diagnoses_->Size(); ++i) {
    KyrCheckDiagnosis* diagnosis = At(i);
    if (!diagnosis) Fail();
    // The search stops at the first match, so a null entry raises the error only when it is met
    // before one.
    if (diagnosis->IsATypeOf(9)) return 1;
  }
  return 0;
}

int KyrCheckDiagnosisList::GetNbDiagnoses() const { return diagnoses_ ? diagnoses_->Size() : 0; }

void KyrCheckDiagnosisList::InitDiagnosis() { currentPosition_ = 0; }

KyrCheckDiagnosis* KyrCheckDiagnosisList::NextDiagnosis() {
  if (!diagnoses_) Fail();
  // The position moves before the read, so the first call after InitDiagnosis gives entry 1. Past
  // the end it goes on growing, which CurrentDiagnosis answers with null.
  ++currentPosition_;
  return currentPosition_ <= diagnoses_->Size() ? At(currentPosition_) : nullptr;
}

KyrCheckDiagnosis* KyrCheckDiagnosisList::CurrentDiagnosis() const {
  if (!diagnoses_) Fail();
  if (currentPosition_ < 1 || currentPosition_ > diagnoses_->Size()) return nullptr;
  return At(currentPosition_);
}

// Steps to the next diagnosis only if it has the same checked topology as the current one.
// Otherwise it returns null and leaves the position where it was, so the caller can still read the
// last diagnosis of the group.
KyrCheckDiagnosis* KyrCheckDiagnosisList::NextFaceDiagnosis() {
  KyrCheckDiagnosis* current = CurrentDiagnosis();
  if (!current) Fail();
  const int next = currentPosition_ + 1;
  if (next > diagnoses_->Size()) return nullptr;
  KyrCheckDiagnosis* candidate = At(next);
  if (!candidate) return nullptr;
  if (candidate->GetCheckedTopo() != current->GetCheckedTopo()) return nullptr;
  currentPosition_ = next;
  return candidate;
}

void KyrCheckDiagnosisList::InitInvalidFace() {
  facePosition_ = 0;
  currentInvalidFace_ = nullptr;
}

// Skips the remaining diagnoses of the face returned last. For diagnoses on faces A, A, B the
// calls give A at position 1, B at position 3, then null. An entry whose checked topology is not a
// face raises the internal error, so a list that mixes in wires cannot be walked this way.
KyrFace* KyrCheckDiagnosisList::NextInvalidFace() {
  if (!diagnoses_) Fail();
  while (++facePosition_ <= diagnoses_->Size()) {
    KyrFace* face = CheckedOfKind<KyrFace>(At(facePosition_));
    if (face != currentInvalidFace_) {
      // Lets CurrentDiagnosis and NextFaceDiagnosis start from the first diagnosis of this face.
      currentPosition_ = facePosition_;
      currentInvalidFace_ = face;
      return face;
    }
  }
  // The shared position is now Size() + 1, so CurrentDiagnosis returns null after the last face.
  currentPosition_ = facePosition_;
  currentInvalidFace_ = nullptr;
  return nullptr;
}

void KyrCheckDiagnosisList::InitInvalidWire() {
  wirePosition_ = 0;
  currentInvalidWire_ = nullptr;
}

// Works as NextInvalidFace does, with its own position and last wire but the same shared current
// position.
KyrWire* KyrCheckDiagnosisList::NextInvalidWire() {
  if (!diagnoses_) Fail();
  while (++wirePosition_ <= diagnoses_->Size()) {
    KyrWire* wire = CheckedOfKind<KyrWire>(At(wirePosition_));
    if (wire != currentInvalidWire_) {
      currentPosition_ = wirePosition_;
      currentInvalidWire_ = wire;
      return wire;
    }
  }
  currentPosition_ = wirePosition_;
  currentInvalidWire_ = nullptr;
  return nullptr;
}

void KyrCheckDiagnosisList::Dump(KyrOrxOutput& out, unsigned char onlyMustDump) const {
  if (!diagnoses_) {
    out << " * No diagnosis generated." << KyrOrxEndl;
    return;
  }
  const int count = diagnoses_->Size();
  // The count covers the held diagnoses, including those that the must-dump filter leaves out
  // below; 0 and 1 both take the singular.
  out << " * List of diagnoses (" << count << (count < 2 ? " item):" : " items):") << KyrOrxEndl;
  for (int i = 1; i <= count; ++i) {
    KyrCheckDiagnosis* diagnosis = At(i);
    if (!diagnosis) Fail();
    if (onlyMustDump && !diagnosis->MustDump()) continue;
    out << "    ";
    diagnosis->Dump(out);
  }
}

// Collects the faces reported by intersection diagnoses, with the faces of their shells around
// their vertices, into a new body of `factory`.
KyrBody* KyrCheckDiagnosisList::AutoIntersectFacesAndAdjFaces(KyrGeoFactory* factory,
                                                              const KyrTopData& data) {
  if (!factory) Fail();
  // Restarts the face walk, so a walk the caller had under way is lost.
  currentPosition_ = 0;
  facePosition_ = 0;
  currentInvalidFace_ = nullptr;
  KyrSubdArrayFaceP collected;
  KyrRawCollint orientations;
  const auto contains = [&](KyrSubdFace* face) {
    for (int i = 0; i < collected.GetCount(); ++i)
      if (collected[i] == face) return true;
    return false;
  };
  // Adds a face once, together with its orientation in the shell through which it was first
  // reached. The two arrays grow together, so entry i of one belongs to entry i of the other.
  const auto collect = [&](KyrSubdFace* face, KyrVqShell* shell) {
    if (!face) KYR_THROW(KyrSubdInternalError(0x2000d));
    if (contains(face)) return;
    auto* bounding = dynamic_cast<KyrSubdBoundingFace*>(face);
    // A face that is not a bounding face gets 0, which the next test rejects along with other
    // values than 1 and -1.
    const int orientation = bounding ? static_cast<int>(bounding->GetOriVsShell(shell)) : 0;
    if (orientation != 1 && orientation != -1) Fail();
    collected.Add(face);
    orientations.Append(orientation);
  };
  while (KyrFace* invalid = NextInvalidFace()) {
    bool intersecting = false;
    // Looks through the diagnoses of this face until one is of type 2. This moves the shared
    // position but not the face position, so the outer walk is not disturbed.
    for (KyrCheckDiagnosis* diagnosis = CurrentDiagnosis(); diagnosis && !intersecting;
         diagnosis = NextFaceDiagnosis())
      intersecting = diagnosis->IsATypeOf(2) != 0;
    if (!intersecting) continue;
    // The faces around the intersecting face come from its engine face and its one shell.
    KyrVqFace* model = KyrOrxTopologyImpl::GetImplementVqFace(invalid);
    KyrSubdBoundingFace* bounding =
        model ? KyrSubdBoundingFace::RetrieveFromFace(invalid) : nullptr;
    if (!bounding || !KyrSubdOccurence::IsLive(bounding)) Fail();
    KyrVqShell* shells[2] = {nullptr, nullptr};
    bounding->RetrieveShells(shells[0], shells[1]);
    // Equal answers mean no shell or two; the face must bound exactly one, since the orientation
    // is taken relative to it.
    if ((shells[0] != nullptr) == (shells[1] != nullptr)) Fail();
    KyrVqShell* shell = shells[0] ? shells[0] : shells[1];
    KyrSubdArrayFaceP around;
    bounding->ExtractFacesFromShell(shell, KyrSubdBooleanTrue, &around);
    for (int i = 0; i < around.GetCount(); ++i) collect(around[i], shell);
    // The face itself comes last; if the extraction already returned it, the duplicate test drops
    // it.
    collect(bounding, shell);
  }
  KyrListPtrKyrCell cells;
  // Keeps the collection order, because the cells are matched with the orientations by position.
  for (int i = 0; i < collected.GetCount(); ++i) {
    KyrVqFace* face = collected[i]->GetVqFace();
    auto* cell = face ? dynamic_cast<KyrCell*>(face->GetInterface()) : nullptr;
    if (!cell) Fail();
    cells.Append(cell);
  }
  KyrBody* body = factory->CreateBody(1, "CreateBodyWithFaceAndAdjFaces");
  if (!body) Fail();
  // With no intersecting face the new body is returned without domains and without being frozen.
  if (cells.Size() > 0) {
    KyrListPtrKyrDomain domains;
    KyrTopToolsCreateDomains* tool =
        KyrCreateTopCreateDomains(body, cells, orientations, &domains, data);
    if (!tool) Fail();
    try {
      tool->Run();
    } catch (...) {
      tool->Release();
      throw;
    }
    // Freezing waits until Run has succeeded, as the domains are created in the body before that.
    body->Freeze();
    tool->Release();
  }
  return body;
}
