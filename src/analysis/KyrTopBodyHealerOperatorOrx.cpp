// The body healer: construction, options, results and the run.

#include "KyrTopBodyHealerOperatorOrx.h"

#include <vector>

#include "KyrBody.h"
#include "KyrCloseOrxContainer.h"
#include "KyrCreateOrxContainer.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxScaleValue.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBooleanOperators_Healing.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopJournalTools.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqFace.h"

namespace {

KyrBody* PublicOf(KyrVqBody* body) {
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

// Tolerates a null body and a body without a container, so the cleanup loops need no tests of
// their own.
void RemoveFromFactory(KyrVqBody* body) {
  if (KyrOrxContainer* container = body ? body->GetContainer() : nullptr) container->Remove(body);
}

}  // namespace

// ---- The extension ---------------------------------------------------------------------------

KYR_DEFINE_POOL(KyrTopBodyHealerOperatorExt, kyrorxPoolTEMP, 10)

KyrTopBodyHealerOperatorExt::~KyrTopBodyHealerOperatorExt() { delete text_; }

// Answers 1 when the top operator is not this healer, which sets that case apart from the 0 of a
// finished run.
int KyrTopBodyHealerOperatorExt::RunOperator() {
  auto* op = dynamic_cast<KyrTopBodyHealerOperatorOrx*>(GetTopOperator());
  return op ? op->RunOperator() : 1;
}

KyrUnicodeString& KyrTopBodyHealerOperatorExt::GetText() {
  if (!text_) text_ = new KyrUnicodeString();
  return *text_;
}

// ---- Construction ----------------------------------------------------------------------------

KyrTopBodyHealerOperatorOrx::KyrTopBodyHealerOperatorOrx(KyrGeoFactory* factory,
                                                         const KyrTopData* data, KyrBody* body,
                                                         KyrTopBodyHealerOperatorExt* extension)
    : KyrTopBodyHealerOperator(factory, data, extension), _Results(10) {
  // A missing factory only sets the status: the constructor goes on, so the kind of the body is
  // still found and the setters can check against it.
  if (factory)
    ::SetFactory(factory);  // the engine-wide factory
  else
    _Status = -1;
  _BodyToHeal = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!_BodyToHeal) {
    _Status = -1;
    return;
  }
  int lumps = 0, shells = 0, wires = 0;
  {
    // Each count takes a fresh iterator, so that it starts at the beginning of the body and does
    // not depend on the walk before it.
    KyrVqBodyIterator it(_BodyToHeal);
    while (it.NextLump()) ++lumps;
  }
  {
    KyrVqBodyIterator it(_BodyToHeal);
    while (it.NextSurfacicShell()) ++shells;
  }
  {
    KyrVqBodyIterator it(_BodyToHeal);
    while (it.NextWire()) ++wires;
  }
  // The error is stored instead of thrown, so construction completes and the first run raises it.
  auto mixed = [this] {
    _Status = -1;
    KyrSubdInternalError error(0x2000d);
    error.Setup(__FILE__, __LINE__);
    _StoredError = std::make_exception_ptr(error);
  };
  // The first kind present decides. One lump and two wires give volume kind 1, status -1 and a
  // stored error; two surfacic shells alone give shell kind 1 and leave the status at 1.
  if (lumps > 0) {
    _VolumeKind = 1;
    if (shells > 0 || wires > 0) mixed();
  } else if (shells > 0) {
    _ShellKind = 1;
    if (wires > 0) mixed();
  } else if (wires > 0) {
    _WireKind = 1;
  } else {
    // An empty body stores no error, so its run answers 0 without doing anything.
    _Status = -1;
  }
}

KyrTopBodyHealerOperatorOrx::~KyrTopBodyHealerOperatorOrx() {
  if (_TemporaryContainer) {
    // No debug service lists the container's objects here: it is closed with them.
    KyrCloseOrxContainer(_TemporaryContainer);
    ::SetTargetFactory(nullptr);
    // The engine-wide target factory was reset just before, so it does not point to the container
    // once this is deleted.
    delete _TemporaryContainer;
    _TemporaryContainer = nullptr;
  }
  _StoredError = nullptr;  // an error never thrown is dropped with the operator
  delete _FacesToHeal;
  delete _ReturnedFaces;
  // The outer array holds pointers to arrays, so the inner ones are freed first.
  if (_FreeEdges) {
    for (int i = 0; i < _FreeEdges->GetCount(); ++i) delete (*_FreeEdges)[i];
    delete _FreeEdges;
  }
}

// ---- Options ---------------------------------------------------------------------------------

void KyrTopBodyHealerOperatorOrx::SetFacesToHeal(KyrListPtrKyrFace* faces) {
  // The old array goes before the new list is looked at: a null or empty list clears the
  // restriction, and a failure below leaves none set.
  delete _FacesToHeal;
  _FacesToHeal = nullptr;
  if (!faces || faces->Size() == 0) return;
  auto* engine = new KyrSubdArrayFaceP(faces->Size());
  // The public list counts from 1, while the engine arrays in this file are read from 0.
  for (int i = 1; i <= faces->Size(); ++i) {
    KyrVqFace* face = (*faces)[i] ? KyrOrxTopologyImpl::GetImplementVqFace((*faces)[i]) : nullptr;
    if (!face) {
      // The new array does not belong to the operator yet, so it is freed before the throw.
      delete engine;
      KyrSubdBlockThrowInternalError();
    }
    engine->Add(face->GetSubdFace());
  }
  _FacesToHeal = engine;
}

// A refused value throws before any assignment, so the option keeps its former value. SetHealBody
// works the same way.
void KyrTopBodyHealerOperatorOrx::SetHealDomains(int on) {
  if (on == 1) {
    _HealDomains = 1;
  } else if (on == 0 && _VolumeKind != 1 && _ShellKind != 1) {
    _HealDomains = -1;
  } else {
    KyrSubdBlockThrowInternalError();
  }
}

void KyrTopBodyHealerOperatorOrx::SetHealBody(int on) {
  if (on == 0) {
    _HealBody = -1;
  } else if (on == 1 && _VolumeKind != 1 && _ShellKind != 1) {
    _HealBody = 1;
  } else {
    KyrSubdBlockThrowInternalError();
  }
}

void KyrTopBodyHealerOperatorOrx::SetDetectDeadEnd(int on) {
  if (on != 0 && on != 1) KyrSubdBlockThrowInternalError();
  _DetectDeadEnd = on == 1 ? 1 : -1;
}

int KyrTopBodyHealerOperatorOrx::GetNbFacesToHeal() const {
  return _FacesToHeal ? _FacesToHeal->GetCount() : 0;
}

KyrListPtrKyrBody& KyrTopBodyHealerOperatorOrx::GetResults() {
  // The list is not emptied first: with two results, a second call gives a list of four entries.
  for (int i = 0; i < _Results.GetCount(); ++i) _ResultList.Append(PublicOf(_Results[i]));
  return _ResultList;
}

KyrBody* KyrTopBodyHealerOperatorOrx::GetResult() {
  return _Results.GetCount() == 1 ? PublicOf(_Results[0]) : nullptr;
}

KyrUnicodeString& KyrTopBodyHealerOperatorOrx::GetExtensionText() {
  auto* extension = dynamic_cast<KyrTopBodyHealerOperatorExt*>(RequireExtensible());
  if (!extension) {
    KyrOrxnull(__FILE__, __LINE__);
    // The caller needs a reference that outlives the call, hence the static; this fallback text is
    // shared by all operators.
    static KyrUnicodeString none;
    return none;
  }
  return extension->GetText();
}

// ---- The run ---------------------------------------------------------------------------------

void KyrTopBodyHealerOperatorOrx::PrepareTargetResolution() {
  // Written as a negation so that NaN is turned down along with zero and negative targets.
  if (!(_TargetResolution > 0)) return;
  KyrGeoFactory* factory = GetFactory();
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrTolerance::Default();
  const double resolution = tolerance.GetResolution();
  const int category = KyrConvertScaleToScaleCategory(tolerance.GetScaleFactor());
  // Only reports: the method goes on, and the null test after the container's creation ends it.
  if (IsKyrOrxScaleCategoryAllowed(category + 1) < 2) KyrOrxnull(__FILE__, __LINE__);
  // The ratio of the next category's scale to this one's: the next scale's resolution is
  // `next` times this one.
  const double next =
      KyrConvertScaleCategoryToScale(category + 1) / KyrConvertScaleCategoryToScale(category);
  // The target must lie above the current resolution and at most one scale step up. With a
  // resolution of 0.001 and a `next` of 10, 0.005 is accepted, while 0.001 and 0.02 are ignored. A
  // container from an earlier run is kept and not made again.
  if (_TemporaryContainer || !(resolution < _TargetResolution) ||
      !(_TargetResolution <= next * resolution))
    return;
  _TemporaryContainer = KyrCreateOrxContainer(category + 1);
  if (!_TemporaryContainer) return;  // the null report above said why
  ::SetTargetFactory(_TemporaryContainer);
  // A target equal to the next scale's resolution needs no threshold, since the container already
  // works at that value; a finer one does.
  if (_TargetResolution != next * resolution) ::SetIntersectionThreshold(_TargetResolution);
}

int KyrTopBodyHealerOperatorOrx::RunOperator() {
  if (_Status != 1) {
    if (!_StoredError) return 0;
    // Moved out of the member before the throw, so the error is raised once and a later run
    // answers 0.
    std::exception_ptr error = _StoredError;
    _StoredError = nullptr;
    std::rethrow_exception(error);
  }
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrOrxJournalList* journal = GetJournal();
  if (!factory || !configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("BodyHealer_RemoveGapsKeepingCurves");
  // Remembers the caller's body, because `_BodyToHeal` is replaced by intermediate bodies below.
  KyrVqBody* input = _BodyToHeal;
  PrepareTargetResolution();

  std::vector<KyrVqBody*> temporaries;
  if (level >= KyrOrxVersionLevel_BodyHealer_RemoveGapsKeepingCurves && _BodyToHeal) {
    KyrBody* closed = KyrSubdBooleanOperators::RemoveGapsKeepingCurves(
        factory, configuration, PublicOf(_BodyToHeal), journal);
    KyrVqBody* vq = closed ? KyrOrxTopologyImpl::GetImplementVqBody(closed) : nullptr;
    // When the gap removal gives nothing or the same body, healing goes on with the input.
    // Recording that body as a temporary would remove the caller's own body from the factory
    // later.
    if (vq && vq != _BodyToHeal) {
      temporaries.push_back(vq);
      _BodyToHeal = vq;
    }
  }

  std::exception_ptr kept;
  try {
    if (_VolumeKind == 1 || _ShellKind == 1) {
      ShellHealing();
    } else if (_WireKind == 1) {
      KyrVqBody* domainPass = nullptr;
      bool done = false;
      // With only HealDomains on, the domain pass is the whole work. With both options on, its
      // single result becomes the input of HealWireEachOther.
      if (_HealDomains == 1) {
        RunHealingPass(KyrSubdBooleanFalse);
        if (_HealBody != 1) {
          done = true;
        } else {
          if (_Results.GetCount() != 1) KyrSubdBlockThrowInternalError();
          domainPass = _Results[0];
          _BodyToHeal = domainPass;
          // The intermediate body is taken off the list, so only the final body is reported as a
          // result.
          _Results.RemoveAllFrom(0);
        }
      }
      // With both options off, neither pass runs and a wire body gets no result.
      if (!done && _HealBody == 1) {
        HealWireEachOther();
        // Removed only now, because HealWireEachOther reads it as the body to heal.
        if (domainPass) RemoveFromFactory(domainPass);
      }
    } else {
      KyrSubdBlockThrowInternalError();
    }
  } catch (KyrError& error) {
    // These errors leave at once and skip the steps below. Others are kept, so that the bodies can
    // be cleaned up before the error goes on to the caller.
    if (KyrTopObjInternalError::IsNotYetBuilt(error) ||
        level < KyrOrxVersionLevel_XHealing_CleaningActionForDSP)
      throw;
    kept = std::current_exception();
  }
  if (level >= KyrOrxVersionLevel_BodyHealer_RemoveGapsKeepingCurves) {
    for (KyrVqBody* body : temporaries) RemoveFromFactory(body);
    // The temporaries have just left the factory, so the member must point to the caller's body
    // again before a getter or another run uses it.
    _BodyToHeal = input;
  }
  if (kept) {
    // A failed run leaves no partial results: the bodies leave the factory first, as the list is
    // the way to reach them, and then the list is emptied.
    for (int i = 0; i < _Results.GetCount(); ++i) RemoveFromFactory(_Results[i]);
    _Results.RemoveAllFrom(0);
    std::rethrow_exception(kept);
  }
  if (level >= KyrOrxVersionLevel_BooleanHealer_CreateValidShells && _ComputeInteriorHealing == 1 &&
      _BodyToHeal && journal && _Results.GetCount() == 1) {
    KyrTopJournalTools tools(journal, PublicOf(_Results[0]), nullptr);
    // The journal is corrected against the caller's body, not the gap-free one, which is no longer
    // in the factory.
    tools.AddInputCopyBody(PublicOf(input));
    tools.CorrectOutputs(0, 1, 0, 0, 0, 1, 1, 0, 0);
  }
  return 0;
}
