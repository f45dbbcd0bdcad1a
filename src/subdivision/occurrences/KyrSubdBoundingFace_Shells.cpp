// The bounding face's answers about the shells it lies in: which of them bounds it, which one
// the running operation works on, the orientation of the face against the operand's material and
// the federators on each side.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqInventoryLine.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqReport.h"
#include "KyrVqShell.h"
#include "KyrVq_CHECKUP.h"

namespace {

constexpr unsigned kOrientationError = 0x20006;
constexpr int kDisjointOperation = 9;
constexpr int kHealedFaceReport = 26;
constexpr const char* kIncompleteCut = "TopObInBoolIncompleteCut_ERR_4503";
constexpr const char* kTwistedVolume = "TopObInBoolTwistedVolume_ERR_4510";
constexpr const char* kCatalog = "KyrTopologicalObjects";

KyrSubdParameters* SessionParameters() {
  return KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
}

}  // namespace

KyrSubdBoolean KyrSubdBoundingFace::IsBoundedByShell(KyrVqShell* shell, int onlyShell) {
  if (!shell) KyrSubdBlockThrowInternalError();
  if (_UpwardTopology.Find(shell) < 0) return KyrSubdBooleanFalse;
  if (onlyShell == 1 && _UpwardTopology.GetCount() != 1) return KyrSubdBooleanFalse;
  return KyrSubdBooleanTrue;
}

namespace {

// The operand shell among the two sides of a face, as SelectOperandShell chooses it. `both` is
// set when both sides match the single shells under the operation that allows it.
KyrVqShell* ChooseOperandShell(KyrVqShell* left, KyrVqShell* right, bool& both) {
  both = false;
  if (!left || !right) return left ? left : right;
  KyrSubdParameters* parameters = SessionParameters();
  if (parameters && parameters->_CurrentShell) {
    if (parameters->_CurrentShell != left && parameters->_CurrentShell != right)
      KyrSubdBlockThrowInternalError();
    return parameters->_CurrentShell;
  }
  KyrVqShell* a = nullptr;
  KyrVqShell* b = nullptr;
  if (parameters) parameters->GetSingleInterTopoShells(a, b);
  if (!a) return nullptr;
  const bool leftMatches = left == a || (b && left == b);
  const bool rightMatches = right == a || (b && right == b);
  if (leftMatches && !rightMatches) return left;
  if (rightMatches && !leftMatches) return right;
  if (!leftMatches) return nullptr;
  if (parameters->_OperationType != kDisjointOperation) KyrSubdBlockThrowInternalError();
  both = true;
  return nullptr;
}

}  // namespace

KyrVqShell* KyrSubdBoundingFace::SelectOperandShell() {
  bool both = false;
  return ChooseOperandShell(_LeftShell, _RightShell, both);
}

KyrSubdBoolean KyrSubdBoundingFace::RetrieveOriVsMaterial() {
  bool both = false;
  KyrVqShell* shell = ChooseOperandShell(_LeftShell, _RightShell, both);
  if (!shell) {
    if (!_Shared) return KyrSubdBooleanTrue;
    return static_cast<KyrSubdBoolean>(_OriVsShared);
  }
  const int side = shell == _LeftShell ? 1 : -1;
  if (shell->GetLocation() == 2 || !shell->GetFederator()) return static_cast<KyrSubdBoolean>(side);
  const int orientation = shell->GetOriVsFederator();
  if (orientation == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(side * orientation);
}

void KyrSubdBoundingFace::RetrieveFederators(KyrVqBody* body, KyrSubdUpperDimContainer** left,
                                             KyrSubdUpperDimContainer** right) {
  if (!_Class || !body || _Class->GetUpwardLinksBody() != body)
    KyrSubdBlockThrowInternalError(kOrientationError);
  KyrSubdUpperDimContainer* found[2] = {nullptr, nullptr};  // left, right
  for (int i = _UpwardTopology.GetCount() - 1; i >= 0; --i) {
    KyrVqShell* shell = _UpwardTopology.GetShell(i);
    if (!shell) continue;
    KyrSubdUpperDimContainer* federator = shell->GetFederator();
    const int orientation = shell->GetOriVsFederator();
    if (orientation == KyrSubdBooleanUnset) KyrSubdBlockThrowInternalError(kOrientationError);
    const int side = _UpwardTopology.GetTag(i) == 1 ? 1 : -1;
    KyrSubdUpperDimContainer*& slot = found[side * orientation == 1 ? 0 : 1];
    if (IsLive(slot)) KyrSubdBlockThrowInternalError(kOrientationError);
    slot = federator;
  }
  if (left) *left = found[0];
  if (right) *right = found[1];
}

int KyrSubdBoundingFace::RetrieveCommonShells(KyrSubdBoundingFace* other, KyrVqShell*& lastCommon) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  int count = 0;
  for (int i = 0; i < _UpwardTopology.GetCount(); ++i) {
    KyrVqShell* shell = _UpwardTopology.GetShell(i);
    if (other->_UpwardTopology.Find(shell) < 0) continue;
    ++count;
    lastCommon = shell;
  }
  return count;
}

KyrSubdBoundingFace* KyrSubdBoundingFace::RetrieveFromFace(KyrCell* cell) {
  if (!cell) return nullptr;
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
  return face ? face->GetSubdFace() : nullptr;
}

void KyrSubdBoundingFace::SetShellsTouched(KyrSubdBoolean flag) {
  for (int i = _UpwardTopology.GetCount() - 1; i >= 0; --i) {
    const int tag = _UpwardTopology.GetTag(i);
    if (tag != 0 && tag != 1) KyrVqTopology::InvalidUpwardModelisation();
    if (KyrVqShell* shell = _UpwardTopology.GetShell(i))
      shell->SetTouched(flag == KyrSubdBooleanTrue);
  }
}

// A face that would get a second shell on one side closes a twisted volume: the user is shown
// the face in a body of its own, beside the operand body it comes from.
KyrTopOpInError* KyrSubdBoundingFace::CreateTwistedVolumeError() {
  KyrVqFace* shown = nullptr;
  KyrVqBody* body = nullptr;
  KyrBody* inputBody = nullptr;
  ExtractInBody(this, &shown, &body, &inputBody);
  KyrListPtrKyrBody locations;
  KyrListPtrKyrBody inputs;
  if (body) locations.Append(static_cast<KyrBody*>(body->GetInterface()));
  inputs.Append(inputBody);
  auto error = std::make_unique<KyrTopOpInError>(kIncompleteCut, kCatalog);
  auto* diagnosis = new KyrOrxDiagnosis(kTwistedVolume, kCatalog);
  diagnosis->SetLocationWithInputBodies(locations, inputs);
  error->AddDiagnosis(diagnosis);
  return error.release();
}

// ---- Engine operations of an input face ----------------------------------------------------

void KyrSubdBoundingFace::TouchDownTopology(KyrSubdOccurence*, KyrSubdBoolean, KyrSubdBoolean,
                                            KyrSubdArrayOccurenceP&, double, KyrSubdArrayEdgeP*) {}

void KyrSubdBoundingFace::IsIntersectedByVirtualEdge(KyrSubdVirtualEdge*, KyrSubdArrayOccurenceP&) {
  if (!_Class) KyrSubdBlockThrowInternalError();
}

void KyrSubdBoundingFace::SubdCheck() {
  KyrSubdFace::SubdCheck();
  if (_Shared && !IsLive(_Shared)) KyrSubdBlockThrowInternalError();
}

namespace {

// The category of the check-up's faults of structure, kept as the record's error value.
constexpr int kStructureFault = 10;

void Record(KyrVq_CHECKUP& report, const char* name, std::vector<KyrOrxObject*> objects) {
  report.AddReport(new KyrVqReport(name, std::move(objects), {}, kStructureFault));
}

// Whether `shell` holds `face` with `orientation` among its faces.
bool HoldsFace(const KyrVqShell* shell, const KyrVqFace* face, short orientation) {
  const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
  for (int i = 0; i < faces.Size(); ++i) {
    KyrVqFace* held = nullptr;
    short side = 0;
    faces.Access(i, held, side);
    if (held == face && side == orientation) return true;
  }
  return false;
}

}  // namespace

// The face's links against its model face and its shells. Each entry of the upward topology
// must name a shell that holds the model face on the entry's side, once; while the model face
// has an upward context, its left and right shells are entries of their side and differ; a
// shared skin must be alive. Every fault found is recorded and the check goes on.
void KyrSubdBoundingFace::CheckUp(KyrVq_CHECKUP& report) {
  KyrVqFace* face = _Class;
  if (!face) {
    Record(report, "SubdFace.WithoutClass", {});
    return;
  }
  if (face->GetSubdFace() != this) Record(report, "SubdFace.NotOccurenceOfClass", {face});
  const int count = _UpwardTopology.GetCount();
  for (int i = 0; i < count; ++i) {
    KyrVqShell* shell = _UpwardTopology.GetShell(i);
    const int tag = _UpwardTopology.GetTag(i);
    if (!shell || (tag != 0 && tag != 1)) {
      Record(report, "SubdFace.InvalidUpwardEntry", {face});
      continue;
    }
    bool twice = false;
    for (int k = 0; k < i && !twice; ++k)
      twice = _UpwardTopology.GetShell(k) == shell && _UpwardTopology.GetTag(k) == tag;
    if (twice) {
      Record(report, "SubdFace.ShellTwice", {face, shell});
      continue;
    }
    if (!HoldsFace(shell, face, tag == 1 ? 1 : -1))
      Record(report, "SubdFace.NotInShell", {face, shell});
  }
  if (face->GetUpwardLinksBody()) {
    const std::pair<KyrVqShell*, int> sides[2] = {{_LeftShell, 1}, {_RightShell, 0}};
    for (const auto& [shell, tag] : sides) {
      if (!shell) continue;
      bool upward = false;
      for (int i = 0; i < count && !upward; ++i)
        upward = _UpwardTopology.GetShell(i) == shell && _UpwardTopology.GetTag(i) == tag;
      if (!upward) Record(report, "SubdFace.SideShellNotUpward", {face, shell});
    }
  }
  if (_LeftShell && _LeftShell == _RightShell)
    Record(report, "SubdFace.SameShellOnBothSides", {face, _LeftShell});
  if (_Shared && !IsLive(_Shared)) Record(report, "SubdFace.DeadSharedSkin", {face});
}

void KyrSubdBoundingFace::LogInJournal(KyrVqBody*, int, KyrSubdArrayOccurenceP*) {
  KyrSubdParameters* parameters = SessionParameters();
  if (!parameters || !parameters->_Journal || parameters->_FaceReportingMode != 1) return;
  KyrListPtrKyrIOrxObject sources;
  KyrListPtrKyrIOrxObject results;
  if (_Class) sources.Append(_Class->GetInterface());
  parameters->_Journal->Report(kHealedFaceReport, sources, results);
}

// One line: "SubdFace [class tag]" (0 without class), the shells the face lies in with its side
// ("Shl[tag] (+)" or "(-)", "no shell" when none) and its shared skin ("Skin[number]" or
// "Skin (NULL)"), indented two blanks a level after `text`, through the dump service.
void KyrSubdBoundingFace::Inventory(int level, char* text) {
  std::string line = KyrVqInventoryHead(level, text);
  line += "SubdFace [" + std::to_string(_Class ? _Class->GetTag() : 0) + "] :";
  const int count = _UpwardTopology.GetCount();
  if (count == 0) line += " no shell ;";
  for (int i = 0; i < count; ++i) {
    KyrVqShell* shell = _UpwardTopology.GetShell(i);
    line += shell ? " Shl[" + std::to_string(shell->GetTag()) + "]" : " Shl(NULL)";
    line += _UpwardTopology.GetTag(i) == 0 ? " (-) ;" : " (+) ;";
  }
  line += _Shared ? " Skin[" + std::to_string(_Shared->GetNumber()) + "]" : " Skin (NULL)";
  KyrVqInventoryWriteLine(line);
}

KyrSubdBoolean KyrSubdBoundingFace::IsInShell(KyrVqShell* shell, KyrSubdBoolean unique) {
  if (!shell || _UpwardTopology.Find(shell) < 0) return KyrSubdBooleanFalse;
  if (unique == KyrSubdBooleanTrue)
    for (int i = 0; i < _UpwardTopology.GetCount(); ++i)
      if (_UpwardTopology.GetShell(i) != shell) return KyrSubdBooleanFalse;
  return KyrSubdBooleanTrue;
}
