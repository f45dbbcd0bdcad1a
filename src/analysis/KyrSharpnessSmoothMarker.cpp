// The smooth-sharpness edge marker: confirmed smooth edges get a stored smooth sharpness on
// their copies.

#include "KyrSharpnessSmoothMarker.h"

#include <string>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSharpnessContext.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopSharpness.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVq_NOrx.h"

namespace {
// Samples the edges of a body through sharpness contexts, sorts them into smooth, ambiguous and
// fixed lists, then duplicates the body and stores a smooth sharpness on the copies of the
// confirmed edges. The run extension calls RunSharpnessOperator, which fills the lists that the
// getters later copy out. The smart duplicator outlives the run because GetDuplicatedSmoothEdge
// still needs its mapping from original cells to copies. A missing result body, duplicator or
// needed copy ends the run with the error thrown here.
[[noreturn]] void NullError() {
  KYR_THROW(KyrTopOpInError("TopOpInNull", "KyrTopologicalOperators"));
}
}  // namespace

KyrTopSmoothSharpnessEdgeMarkerOrx::KyrTopSmoothSharpnessEdgeMarkerOrx(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body, double angularTolerance,
    int samples)
    : KyrTopSmoothSharpnessEdgeMarker(factory, data,
                                      new KyrSharpnessRunExt(nullptr, nullptr, false)),
      body_(body),
      tolerance_(angularTolerance),
      samples_(samples) {
  // The base class was handed an extension with a null operator and a null runnable, because this
  // object was not yet built at that point. Without this binding the extension's RunOperator would
  // answer 0 and do no work.
  KyrSharpnessRunExt::BindTo(this);
}

KyrTopSmoothSharpnessEdgeMarkerOrx::~KyrTopSmoothSharpnessEdgeMarkerOrx() {
  // Null when the run never got as far as creating the duplicator.
  if (_pSmartDuplicator) _pSmartDuplicator->Release();
  smooth_.RemoveAll();
  ambiguous_.RemoveAll();
  duplicatedSmooth_.RemoveAll();
  fixed_.RemoveAll();
}

KyrTopSmoothSharpnessEdgeMarker* KyrCreateSmoothSharpnessEdgeMarker(KyrGeoFactory* factory,
                                                                    KyrTopData* data, KyrBody* body,
                                                                    double angularTolerance,
                                                                    int samples) {
  // The dump is taken before the run, which touches edges of this same body, so the saved model
  // shows the input as it was handed in.
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("KyrCreateSmoothSharpnessEdgeMarker", "", 0);
      dump && body)
    dump->Save(body, nullptr, "", 1);
  return new KyrTopSmoothSharpnessEdgeMarkerOrx(factory, data, body, angularTolerance, samples);
}

bool KyrTopSmoothSharpnessEdgeMarkerOrx::Ran(const char* member) {
  if (run_) return true;
  KyrOrxOutput::GetOut() << KyrOrxEndl << " * * * ERROR KyrTopSmoothSharpnessEdgeMarkerOrx::"
                         << member << "(...) : the operator has not been run. * * *" << KyrOrxEndl
                         << KyrOrxEndl;
  return false;
}

void KyrTopSmoothSharpnessEdgeMarkerOrx::GetListOfSmoothEdges(KyrListPtrKyrEdge& edges) {
  if (Ran("GetListOfSmoothEdges")) edges = smooth_;
}
void KyrTopSmoothSharpnessEdgeMarkerOrx::GetListOfDuplicatedSmoothEdges(KyrListPtrKyrEdge& edges) {
  if (Ran("GetListOfDuplicatedSmoothEdges")) edges = duplicatedSmooth_;
}
void KyrTopSmoothSharpnessEdgeMarkerOrx::GetListOfAmbigousEdges(KyrListPtrKyrEdge& edges) {
  if (Ran("GetListOfAmbigousEdges")) edges = ambiguous_;
}
void KyrTopSmoothSharpnessEdgeMarkerOrx::GetListOfFixedEdges(KyrListPtrKyrEdge& edges) {
  if (Ran("GetListOfFixedEdges")) edges = fixed_;
}

KyrEdge* KyrTopSmoothSharpnessEdgeMarkerOrx::GetDuplicatedSmoothEdge(KyrEdge* edge) {
  if (!Ran("GetDuplicatedSmoothEdge")) return nullptr;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (!_pSmartDuplicator) {
    out << KyrOrxEndl
        << " * * * ERROR KyrTopSmoothSharpnessEdgeMarkerOrx::GetDuplicatedSmoothEdge(...) : "
           "_pSmartDuplicator is NULL. * * *"
        << KyrOrxEndl << KyrOrxEndl;
    return nullptr;
  }
  // An edge outside smooth_ gets null even if the duplicator holds a copy of it. A fixed smooth
  // edge is in smooth_ and is therefore mapped, although it never enters duplicatedSmooth_.
  if (smooth_.Locate(edge) != 0)
    return dynamic_cast<KyrEdge*>(_pSmartDuplicator->GetDuplicatedCell(edge));
  out << KyrOrxEndl
      << " * * * ERROR KyrTopSmoothSharpnessEdgeMarkerOrx::GetDuplicatedSmoothEdge(...) : "
         "iOrigEdge n'est pas une edge morte. * * *"
      << KyrOrxEndl << KyrOrxEndl;
  return nullptr;
}

int KyrTopSmoothSharpnessEdgeMarkerOrx::RunSharpnessOperator() {
  if (run_) return 1;
  run_ = true;
  smooth_.RemoveAll();
  ambiguous_.RemoveAll();
  duplicatedSmooth_.RemoveAll();
  fixed_.RemoveAll();
  KyrListPtrKyrSharpnessContext contexts;
  // The contexts collected below belong to this run and are deleted on both the normal and the
  // throwing way out. The working vector only borrows them, so release must come after its last
  // use.
  auto release = [&contexts]() {
    for (KyrSharpnessContext* context : contexts) delete context;
    contexts.RemoveAll();
  };
  try {
    KyrSharpnessContext::GetSharpnessContexts(body_, samples_, contexts, 0, tolerance_);
    std::vector<KyrSharpnessContext*> working;
    for (KyrSharpnessContext* context : contexts) {
      // The lists can overlap. A static context whose samples disagree enters both fixed_ and
      // ambiguous_, and smooth_ as well when its global kind is smooth; a consistent sharp edge
      // that is not static enters none of them.
      const bool isStatic = context->GetStaticFlag() != 0;
      const bool consistent = context->IsConsistent() != 0;
      if (isStatic) fixed_.Append(context->GetEdge());
      if (!consistent) ambiguous_.Append(context->GetEdge());
      // A stored smooth sharpness is accepted even when the samples disagree, while a computed one
      // needs their agreement.
      if (context->GetGlobalSharpness().sharpness == KyrTopSharpness::kSmooth &&
          (isStatic || consistent)) {
        working.push_back(context);
        smooth_.Append(context->GetEdge());
        // Only edges about to receive a new sharpness are touched. This has to precede the
        // duplicator's run, which is set up to transfer the touches.
        if (consistent && !isStatic)
          if (KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(context->GetEdge()))
            vq->Touch(body_);
      }
    }
    KyrGeoFactory* factory = GetFactory();
    KyrBody* result = factory ? factory->CreateBody(1, "KyrTopSmoothSharpnessEdgeMarkerOrx") : nullptr;
    if (!result) NullError();
    SetResult(result);
    KyrTopData data(GetSoftwareConfiguration());
    _pSmartDuplicator = result->CreateSmartDuplicator(body_, data);
    if (!_pSmartDuplicator) NullError();
    _pSmartDuplicator->TransferTouch(true);
    _pSmartDuplicator->SetFullDuplication(1);
    _pSmartDuplicator->Run();
    for (KyrSharpnessContext* context : working) {
      // Static edges already carry a stored sharpness, so nothing is written for them and
      // duplicatedSmooth_ can be shorter than smooth_: of five smooth edges with two static, three
      // are appended.
      if (context->GetStaticFlag()) continue;
      auto* edge = dynamic_cast<KyrEdge*>(_pSmartDuplicator->GetDuplicatedCell(context->GetEdge()));
      auto* f1 = dynamic_cast<KyrFace*>(_pSmartDuplicator->GetDuplicatedCell(context->GetFirstFace()));
      auto* f2 = dynamic_cast<KyrFace*>(_pSmartDuplicator->GetDuplicatedCell(context->GetSecondFace()));
      KyrShell* shell =
          context->GetShell()
              ? dynamic_cast<KyrShell*>(_pSmartDuplicator->GetDuplicatedDomain(context->GetShell()))
              : nullptr;
      KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
      // The sharpness is stored for an edge between two given faces, so all three copies are
      // required. The shell may be null and is passed on as such.
      if (!vq || !f1 || !f2) NullError();
      vq->SetSharpness(f1, f2, KyrTopSharpness::kSmooth, context->GetGlobalSharpness().convexity,
                       shell, kKyrSharpnessHalfDegree);
      duplicatedSmooth_.Append(edge);
    }
    if (KyrOrxJournalList* journal = GetJournal()) {
      KyrListPtrKyrFace reported;
      // The two lists of one element pair the original with its copy, so the journal records one
      // modification per cell.
      auto report = [&](KyrCell* from) {
        KyrCell* to = _pSmartDuplicator->GetDuplicatedCell(from);
        if (!to) NullError();
        KyrListPtrKyrIOrxObject a;
        KyrListPtrKyrIOrxObject b;
        a.Append(from);
        b.Append(to);
        journal->ReportUnspecModify(a, b);
      };
      for (KyrSharpnessContext* context : working) {
        if (context->GetStaticFlag()) continue;
        KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(context->GetEdge());
        if (vq && vq->IsCandidateForReporting(body_, 0)) report(context->GetEdge());
        // A face can border several working edges; the reported list keeps it from being
        // journalled once for each of them.
        for (KyrFace* face : {context->GetFirstFace(), context->GetSecondFace()}) {
          KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
          if (!vqFace || reported.Locate(face) || !vqFace->IsCandidateForReporting(body_, 0))
            continue;
          reported.Append(face);
          report(face);
        }
      }
    }
  } catch (...) {
    // Only the contexts are freed here; the duplicator stays in its member until the destructor
    // releases it.
    release();
    throw;
  }
  // Reached only when nothing was thrown. The count includes static edges whose samples disagree,
  // hence the reservation about edges already tagged.
  if (ambiguous_.Size() > 0) {
    KyrOrxOutput::GetOut() << KyrOrxEndl << " * * * WARNING KyrTopSmoothSharpnessEdgeMarkerOrx : "
                           << ambiguous_.Size()
                           << " edge(s) has/have ambigous global sharpness and will not be tagged "
                              "as smooth unless already tagged. * * *"
                           << KyrOrxEndl << KyrOrxEndl << KyrOrxEndl;
  }
  release();
  return 1;
}
