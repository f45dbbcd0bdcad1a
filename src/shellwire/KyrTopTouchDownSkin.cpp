// The touch-down of a skin on a trimming shell: the public class, the creation function, the
// options and results of the implementation, its record and its replay loader.

#include "KyrTopTouchDownSkin.h"

#include "KyrBody.h"
#include "KyrBodyFreezeMode.h"
#include "KyrEdge.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrObjectModel.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdTouchDownData.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopTouchDownSkinOrx.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqShell.h"
#include "KyrVq_NOrx.h"

// Declared at global scope; the KyrTopTouchDownSkinOrx constructor calls it as ::SetFactory, so
// the name can't resolve to a member of the class or of its bases.
void SetFactory(KyrGeoFactory* factory);

namespace {

// The extension that hands the run driver's run to the operator.
class KyrTopTouchDownSkinRun final : public KyrExtTopOperator {
 public:
  // The extension is made in the KyrTopTouchDownSkinOrx constructor and passed up to
  // KyrTopOperator. The cast finds that operator again and forwards the run to it; an operator of
  // another type, or none, gives 1 and nothing is run.
  int RunOperator() override {
    auto* op = dynamic_cast<KyrTopTouchDownSkinOrx*>(GetOperator());
    return op ? op->RunOperator() : 1;
  }
};

// Null stays null, so a missing operand or result can be passed straight through to its callers.
KyrIOrxObject* PublicOf(KyrOrxObject* object) { return object ? object->GetInterface() : nullptr; }

// A null object gives tag 0, which lets Dump print an operator whose operands are not set.
int TagOf(KyrOrxObject* object) { return object ? object->GetTag() : 0; }

// Whether `shell` is a shell of `body`: a surfacic shell or the shell of one of its volumes.
bool IsShellOf(KyrVqShell* shell, KyrVqBody* body) {
  if (!shell || !body) return false;
  KyrVqBodyIterator it(body);
  // Shells are compared by address: a shell of a copy of the body, however alike, does not count.
  // The walk ends at the first match or when the iterator gives null.
  while (KyrVqShell* candidate = it.NextShell())
    if (candidate == shell) return true;
  return false;
}

}  // namespace

// ---- Public class -------------------------------------------------------------------------

KyrTopTouchDownSkin::KyrTopTouchDownSkin(KyrGeoFactory* factory, const KyrTopData* data,
                                         KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension,
                     KyrTopTouchDownSkinOrx::kOperatorId) {}

const KyrOrxVirtualMetaClass* KyrTopTouchDownSkin::StaticMetaClass() {
  // The static is initialised once, on the first call, and its initialiser asks for the parent's
  // meta-class first, so the parent exists before this one is built on it.
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrTopTouchDownSkin", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopTouchDownSkin::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopTouchDownSkin* KyrCreateTouchDownSkin(KyrGeoFactory* factory, KyrTopData* data,
                                            KyrBody* trimmingBody, KyrShell* trimmingShell,
                                            KyrBody* skinBody, KyrShell* skinShell) {
  if (!factory || !trimmingBody || !trimmingShell || !skinBody || !skinShell)
    KyrSubdBlockThrowInternalError();
  // The operator works on implementation objects, so each public object is mapped to its own here.
  // An object with no implementation raises the internal error before anything is created.
  KyrVqBody* trimming = KyrOrxTopologyImpl::GetImplementVqBody(trimmingBody);
  KyrVqBody* skin = KyrOrxTopologyImpl::GetImplementVqBody(skinBody);
  KyrVqShell* trimmingVq = KyrOrxTopologyImpl::GetImplementVqShell(trimmingShell);
  KyrVqShell* skinVq = KyrOrxTopologyImpl::GetImplementVqShell(skinShell);
  if (!trimming || !skin || !trimmingVq || !skinVq) KyrSubdBlockThrowInternalError();
  // Each shell is checked against its own body. Exchanging the two shells of two different bodies
  // therefore raises here, while a trimming shell and a skin shell of one and the same body both
  // pass.
  if (!IsShellOf(trimmingVq, trimming) || !IsShellOf(skinVq, skin))
    KyrSubdBlockThrowInternalError();
  // Reached with operands that have passed the checks. When both shells come from one body, null
  // is passed in place of the second body, so that body is not given twice.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreateTouchDownSkin"))
    dump->Save(trimmingBody, skin != trimming ? skinBody : nullptr);
  KyrTopTouchDownSkinOrx* op = nullptr;
  try {
    op = new KyrTopTouchDownSkinOrx(factory, data, trimming, trimmingVq, skin, skinVq);
  } catch (...) {
    if (op) op->Release();
    throw;
  }
  return op;
}

// ---- Implementation -----------------------------------------------------------------------

KyrTopTouchDownSkinOrx::KyrTopTouchDownSkinOrx(KyrGeoFactory* factory, const KyrTopData* data,
                                               KyrVqBody* trimmingBody, KyrVqShell* trimmingShell,
                                               KyrVqBody* skinBody, KyrVqShell* skinShell)
    : KyrTopTouchDownSkin(factory, data, new KyrTopTouchDownSkinRun()),
      _TrimmingBody(trimmingBody),
      _SkinBody(skinBody),
      _TrimmingShell(trimmingShell),
      _SkinShell(skinShell) {
  ::SetFactory(factory);
  // The default is also the ceiling that SetTolerance enforces, so a caller can tighten the
  // tolerance but not widen it.
  _Tolerance = KyrSubdGetLayDownTolerance();
}

KyrTopTouchDownSkinOrx::~KyrTopTouchDownSkinOrx() {
  _TrimmingBody = _SkinBody = nullptr;
  _TrimmingShell = _SkinShell = nullptr;
  delete _CoveredFaces;
  _CoveredFaces = nullptr;
  KyrGeoFactory* factory = GetFactory();
  // A result body still held at destruction is removed from its container. Whatever must outlive
  // the operator has to be cleared from _ResultBody before this point.
  if (_ResultBody && factory)
    if (KyrOrxContainer* container = _ResultBody->GetContainer()) container->Remove(_ResultBody);
  _ResultBody = nullptr;
  // Here -1 is the state in which the wires were not handed out. With any other value the created
  // edges are left in the factory, since the caller may hold them.
  if (_Occurrences.GetCount() > 0 && _WiresHandedOut == -1 && factory) {
    // The edges the touch-down created were never handed out: they leave the factory.
    std::vector<KyrVqCell*> created;
    // The cells are gathered first and removed afterwards. Several occurrences can share one cell,
    // and the search in the list keeps such a cell from being removed twice: occurrences of cells
    // A, B, A give the list A, B. Occurrences that are not live or not of dimension 1 are passed
    // over.
    for (int k = 0; k < _Occurrences.GetCount(); ++k) {
      KyrSubdOccurence* occurrence = _Occurrences[k];
      if (!occurrence) KyrSubdBlockThrowInternalError();
      if (!KyrSubdOccurence::IsLive(occurrence) || occurrence->GetDimension() != 1) continue;
      KyrVqCell* cell = occurrence->GetClass();
      if (cell && std::find(created.begin(), created.end(), cell) == created.end())
        created.push_back(cell);
    }
    for (KyrVqCell* cell : created)
      if (KyrOrxContainer* container = cell->GetContainer()) container->Remove(cell);
  }
  _Occurrences.Reset();
  DeleteOwnJournal();
  // The operator owns its touch-down records and deletes them one by one; Reset then empties the
  // array of the stale pointers.
  for (int k = 0; k < _TouchDownRecords.GetCount(); ++k) {
    if (!_TouchDownRecords[k]) KyrSubdBlockThrowInternalError();
    delete _TouchDownRecords[k];
  }
  _TouchDownRecords.Reset();
}

int KyrTopTouchDownSkinOrx::GetNbCoveredFaces() const {
  // The array is allocated by the first non-empty SetCoveredFaces, so a null pointer simply means
  // no covered face. Loops bounded by this count do not dereference a null array.
  return _CoveredFaces ? _CoveredFaces->GetCount() : 0;
}

void KyrTopTouchDownSkinOrx::SetCoveredFaces(KyrListPtrKyrFace* faces) {
  if (!faces || faces->Size() == 0) return;
  // Calls accumulate: a second list is added to the faces already held and does not replace them.
  // The list is read from index 1.
  if (!_CoveredFaces) _CoveredFaces = new KyrSubdArrayBoundingFaceP();
  for (int i = 1; i <= faces->Size(); ++i) {
    KyrFace* face = (*faces)[i];
    KyrVqFace* vq = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
    KyrSubdFaceSurface* engine = vq ? vq->GetSubdFace() : nullptr;
    // The engine face is what gets stored, so a face without a live one raises the internal error.
    // Faces earlier in the list have been added by then and stay.
    if (!KyrSubdOccurence::IsLive(engine)) KyrSubdBlockThrowInternalError();
    _CoveredFaces->Add(engine);
  }
}

void KyrTopTouchDownSkinOrx::SetTolerance(double tolerance) {
  KyrGeoFactory* factory = GetFactory();
  // Both bounds are inclusive. With a resolution of 0.001 and a ceiling of 0.1, 0.0005 leaves the
  // current value, 0.001 and 0.1 are stored, and 0.2 raises. Without a factory the lower bound is
  // not tested.
  if (factory && tolerance < factory->GetResolution()) return;
  if (tolerance > KyrSubdGetLayDownTolerance()) KyrSubdBlockThrowInternalError();
  _Tolerance = tolerance;
}

bool KyrTopTouchDownSkinOrx::SetNoGeometricProjection(bool on) {
  // Stored as a three-state value, so after this call the option is set one way or the other and
  // no longer unset.
  _NoGeometricProjection = on ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  return on;
}

bool KyrTopTouchDownSkinOrx::SetReportOfEdges(bool on) {
  _ReportOfEdges = on ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  return on;
}

void KyrTopTouchDownSkinOrx::Dump(KyrOrxOutput& out) {
  const std::string rule(63, '=');
  out << rule.c_str() << "\n";
  out << " KyrTopTouchDownSkinOrx "
      << "\n";
  out << rule.c_str() << "\n";
  out << "  Trimming Body  " << TagOf(_TrimmingBody) << "\n";
  out << "  Trimming Shell " << TagOf(_TrimmingShell) << "\n";
  out << "  Skin Body      " << TagOf(_SkinBody) << "\n";
  out << "  Skin Shell     " << TagOf(_SkinShell) << "\n";
  out << rule.c_str() << "\n";
}

void KyrTopTouchDownSkinOrx::GetReportOfEdges(KyrListPtrKyrEdge& edges, KyrRawColldouble& values) {
  for (int k = 0; k < _TouchDownRecords.GetCount(); ++k) {
    KyrSubdTouchDownData* record = _TouchDownRecords[k];
    KyrSubdBoundingEdge* occurrence = record ? record->GetSource() : nullptr;
    // A record must still lead to a live occurrence and from there to a public edge; otherwise the
    // internal error is raised. Pairs appended before the failing record remain in the caller's
    // lists.
    if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
    KyrVqCell* cell = occurrence->GetClass();
    auto* edge = cell ? dynamic_cast<KyrEdge*>(cell->GetInterface()) : nullptr;
    if (!edge) KyrSubdBlockThrowInternalError();
    // Edge and value are appended together, so the entries added by this call match one to one.
    edges.Append(edge);
    values.Append(record->GetDistance());
  }
}

double KyrTopTouchDownSkinOrx::GetTolerance(double& tolerance) {
  tolerance = _Tolerance;
  return _Tolerance;
}

bool KyrTopTouchDownSkinOrx::IsFullyTouchDown() {
  // The state has three values. Anything other than true or false raises the internal error
  // instead of being taken for an answer.
  if (_FullyTouchDown == KyrSubdBooleanTrue) return true;
  if (_FullyTouchDown == KyrSubdBooleanFalse) return false;
  KyrSubdBlockThrowInternalError();
}

void KyrTopTouchDownSkinOrx::CompactOccurrences() {
  // Equal counts mean that record k belongs to occurrence k. This is settled before the loop
  // because each removal from _Occurrences makes the counts differ until the matching record is
  // removed too.
  const bool inStep = _TouchDownRecords.GetCount() == _Occurrences.GetCount();
  for (int k = 0; k < _Occurrences.GetCount();) {
    if (KyrSubdOccurence::IsLive(_Occurrences[k])) {
      ++k;
      continue;
    }
    // The index is not advanced after a removal, as the next element moves into the freed place.
    // With live, dead, live, the second is removed at k = 1 and the former third is then examined
    // at k = 1.
    _Occurrences.RemoveByIndex(k);
    if (inStep) {
      delete _TouchDownRecords[k];
      _TouchDownRecords.RemoveByIndex(k);
    }
  }
}

// The inputs are uncopied (the trimming shell is imprinted in place), declared in the order
// the loader takes them back by position: the skin body, the trimming body, the two shells, the
// cells of the covered faces.
void KyrTopTouchDownSkinOrx::RequireDefinitionOfInputAndOutputObjects() {
  // The inputs are declared only when both bodies are present; the base class's own step runs in
  // either case, after them.
  if (_SkinBody && _TrimmingBody) {
    const KyrTopCheckJournalType kind = KyrTopCheckJournalType_NoCopyMode;
    AddInputBody(static_cast<KyrBody*>(PublicOf(_SkinBody)), kind);
    AddInputBody(static_cast<KyrBody*>(PublicOf(_TrimmingBody)), kind);
    AddInputObject(PublicOf(_TrimmingShell), kind);
    AddInputObject(PublicOf(_SkinShell), kind);
    for (int k = 0; k < GetNbCoveredFaces(); ++k) {
      KyrSubdBoundingFace* face = (*_CoveredFaces)[k];
      KyrVqCell* cell = face ? face->GetClass() : nullptr;
      if (!cell) KyrSubdBlockThrowInternalError();
      AddInputObject(PublicOf(cell), kind);
    }
  }
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopTouchDownSkinOrx::WriteInput(KyrOrxStream& stream) {
  // The base section comes first, then this class's header. KyrLoadTopTouchDownSkin reads the
  // fields in this same order under the same names and refuses a version other than 1, so a change
  // of layout has to be made on both sides.
  KyrTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(1, "iVersion");
  // An unset state is written as false, as for the two options that follow.
  stream.WriteBoolean(_FullyTouchDown == KyrSubdBooleanTrue, "FullyTouchDown");
  stream.WriteBoolean(_NoGeometricProjection == KyrSubdBooleanTrue, "NoGeometricProjection");
  stream.WriteBoolean(_ReportOfEdges == KyrSubdBooleanTrue, "ReportOfEdges");
  // The two shell flags tell the loader whether a shell takes up a position in the list of inputs.
  stream.WriteBoolean(_TrimmingShell != nullptr, "HasTrimmingShell");
  stream.WriteBoolean(_SkinShell != nullptr, "HasSkinShell");
  stream.WriteDouble(_Tolerance, "Tolerance");
  stream.WriteLong(GetNbCoveredFaces(), "NumberOfCovered");
  stream.CloseWriteStreamHeader();
}

// ---- Output of a replayed run -------------------------------------------------------------

void KyrTopTouchDownSkinOrx::DeleteOwnJournal() {
  // The base may hold the same journal through InstallOwnOutput. It is detached first, so that
  // GetJournal does not return a deleted object.
  if (_Journal && GetJournal() == _Journal) SetJournal(nullptr);
  delete _Journal;
  _Journal = nullptr;
}

void KyrTopTouchDownSkinOrx::InstallOwnOutput(bool withDomainsOnly) {
  auto* result = static_cast<KyrBody*>(PublicOf(_ResultBody));
  // On request a body without domains is presented as no result at all, the same form in which
  // WriteTopOutput records it.
  if (withDomainsOnly && result && result->GetNbDomains() == 0) result = nullptr;
  SetResult(result);
  // A different journal already on the operator is kept and receives a duplicate, so _Journal
  // itself remains this object's to delete. Otherwise _Journal becomes the operator's journal.
  if (KyrOrxJournalList* journal = GetJournal(); journal && _Journal && journal != _Journal)
    journal->InsertJournal(_Journal->Duplicate());
  else
    SetJournal(_Journal);
}

int KyrTopTouchDownSkinOrx::CheckOutput(KyrOrxOutput&) {
  InstallOwnOutput(false);
  return 0;
}

bool KyrTopTouchDownSkinOrx::ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  // Null stands for an empty result here, so that the comparison with the reference sees what a
  // record would contain.
  InstallOwnOutput(true);
  return KyrTopOperator::ValidateTopOutput(reference, out);
}

void KyrTopTouchDownSkinOrx::WriteTopOutput(KyrOrxStream& stream) {
  KyrBody* result = GetResult();
  KyrOrxJournalList* journal = GetJournal();
  // An empty result is hidden only while the base class writes. Result and journal are put back on
  // the normal path and on an exception alike, so writing does not alter what the operator answers
  // afterwards.
  if (result && result->GetNbDomains() == 0) SetResult(nullptr);
  try {
    KyrTopOperator::WriteTopOutput(stream);
  } catch (...) {
    SetResult(result);
    SetJournal(journal);
    throw;
  }
  SetResult(result);
  SetJournal(journal);
}

// ---- Replay -------------------------------------------------------------------------------

KyrOrxOperator* KyrLoadTopTouchDownSkin(KyrOrxStream& stream) {
  const char* id = KyrTopTouchDownSkinOrx::kOperatorId;
  KyrListPtrKyrIOrxObject others;
  KyrVqReplayLoaders::CommonSection common(stream, &others);
  if (!common.factory) return KyrVqReplayLoaders::Refuse(id, "no factory");

  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "iVersion");
  if (version != 1) {
    // The header is closed before the refusal too, so the opened section is not left pending on
    // the stream.
    stream.CloseReadStreamHeader(mark);
    return KyrVqReplayLoaders::Refuse(id, "record version other than 1");
  }
  bool fully = false, noProjection = false, report = false, hasTrimming = false, hasSkin = false;
  double tolerance = 0.0;
  int32_t nbFaces = 0;
  stream.ReadBoolean(fully, "FullyTouchDown");
  stream.ReadBoolean(noProjection, "NoGeometricProjection");
  stream.ReadBoolean(report, "ReportOfEdges");
  stream.ReadBoolean(hasTrimming, "HasTrimmingShell");
  stream.ReadBoolean(hasSkin, "HasSkinShell");
  stream.ReadDouble(tolerance, "Tolerance");
  stream.ReadLong(nbFaces, "NumberOfCovered");
  stream.CloseReadStreamHeader(mark);

  // The inputs by position in the uncopied list, a running position past each one taken: the
  // skin body, the trimming body, the shells the record has, then the covered faces.
  KyrListPtrKyrIOrxObject& inputs = common.notCopied;
  int p = 1;
  // An absent input uses up no position. With both shells, the bodies and shells take 1 to 4 and
  // the faces start at 5; with one shell flag false, they start at 4. Past the end of the list it
  // gives null, and the casts below keep it null.
  auto take = [&](bool present) -> KyrIOrxObject* {
    if (!present || p > inputs.Size()) return nullptr;
    return inputs[p++];
  };
  KyrBody* skinBody = dynamic_cast<KyrBody*>(take(true));
  KyrBody* trimmingBody = dynamic_cast<KyrBody*>(take(true));
  KyrShell* trimmingShell = dynamic_cast<KyrShell*>(take(hasTrimming));
  KyrShell* skinShell = dynamic_cast<KyrShell*>(take(hasSkin));
  KyrListPtrKyrFace faces;
  // With p = 5 and two faces recorded, positions 5 and 6 are read. If the list ends at 5, or
  // position 6 is not a face, one face is collected and the count test below refuses the record. A
  // negative count collects none and is refused as well.
  for (int k = p; k < p + nbFaces && k <= inputs.Size(); ++k)
    if (auto* face = dynamic_cast<KyrFace*>(inputs[k])) faces.Append(face);
  // A record short of a covered face is cut. One short of an operand (absent objects are null)
  // is refused by the creation, which needs every operand, with the engine's internal error.
  if (faces.Size() != nbFaces)
    return KyrVqReplayLoaders::Refuse(id, "inputs other than the record's");
  (void)fully;  // the result of the recorded run; the replay computes its own

  KyrTopTouchDownSkin* op = nullptr;
  try {
    op = KyrCreateTouchDownSkin(common.factory, &common.data, trimmingBody, trimmingShell, skinBody,
                                skinShell);
    op->SetFreezeMode(common.mode);
    // The recorded options pass through the public setters and their checks: a tolerance above
    // this session's ceiling raises, and the operator is released before the exception goes on.
    op->SetTolerance(tolerance);
    op->SetNoGeometricProjection(noProjection);
    op->SetReportOfEdges(report);
    op->SetCoveredFaces(&faces);
    op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, &others);
  } catch (...) {
    if (op) op->Release();
    throw;
  }
  // Done only once the operator is complete; the refusals and the exception path leave without
  // reaching it.
  common.journal.HandOver();
  return op;
}
