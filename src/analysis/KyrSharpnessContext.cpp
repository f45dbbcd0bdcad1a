// Sharpness contexts: sharpness records with their own angular tolerance, evaluated on a
// temporary body.

#include "KyrSharpnessContext.h"

#include "KyrCrvParam.h"
#include "KyrOrxContainer.h"
#include "KyrSharpnessRecordSteps.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrVqEdge.h"

KyrSharpnessContext::KyrSharpnessContext(KyrEdge* edge, KyrFace* face1, short orientation1,
                                         KyrFace* face2, short orientation2, KyrBody* body,
                                         KyrShell* shell, double tolerance)
    : KyrGemSharpness(edge, face1, orientation1, face2, orientation2, body, shell),
      tolerance_(tolerance) {}

// Relies on the base comparison alone; the tolerances of the two contexts are not looked at here.
int KyrSharpnessContext::CompareSharpnessContexts(const KyrSharpnessContext* a,
                                                  const KyrSharpnessContext* b) {
  return CompareSharpInterface(a, b);
}

void KyrSharpnessContext::EvalGlobal(KyrShell* shell) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edge_);
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The answer goes straight into the inherited global_ and static_; when the edge has no
  // implementation the early return leaves both as they were.
  edge->EvalGlobalSharpness(tolerance_, face1_, face2_, global_, nullptr, shell, &static_, 1);
}

void KyrSharpnessContext::EvalLocal(KyrShell* shell, double param, KyrSharpnessSample& sample) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edge_);
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // One call yields both parts of the sample, the angle as its return value and the sharpness
  // through the argument. Unlike in EvalGlobal, tolerance_ is not passed.
  sample.angle =
      edge->EvalSharpness(KyrCrvParam(param), face1_, face2_, sample.sharpness, nullptr, shell);
}

int KyrSharpnessContext::Run(KyrShell* shell, int samples) {
  const int answer = KyrGemSharpness::Run(shell, samples);
  // The verdict is copied after the base run has ended, so IsConsistent answers 0 until Run has
  // been called.
  consistent_ = verdict_;
  return answer;
}

void KyrSharpnessContext::CollectSharpnessContexts(KyrBody* body,
                                                   KyrSharpnessTable<KyrSharpnessContext>& table,
                                                   unsigned char keepBody, double tolerance) {
  // The pair walk calls the lambda with each interface it finds. A context is built first because
  // the table is searched with a context as key; if an equal one is already there, the new one is
  // deleted, otherwise the table keeps the pointer.
  KyrSharpnessCollectPairs(body, keepBody,
                           [&table, tolerance](KyrEdge* e, KyrFace* f1, short o1, KyrFace* f2,
                                               short o2, KyrBody* b, KyrShell* s) {
                             auto* context = new KyrSharpnessContext(e, f1, o1, f2, o2, b, s,
                                                                     tolerance);
                             if (table.Find(context))
                               delete context;
                             else
                               table.Insert(context);
                           });
}

void KyrSharpnessContext::GetSharpnessContexts(KyrBody* body, int samples,
                                               KyrListPtrKyrSharpnessContext& out,
                                               unsigned char onlyAmbiguous, double tolerance) {
  // Emptied before the checks, so a null body or a missing factory leaves an empty list and not
  // the results of an earlier call.
  out.RemoveAll();
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSharpnessTable<KyrSharpnessContext> table;
  CollectSharpnessContexts(body, table, 1, tolerance);
  KyrGeoFactory* factory = body->GetFactory();
  if (!factory) {
    // The contexts are deleted by hand because the table only keeps pointers to them.
    for (KyrSharpnessContext* context : table.Records()) delete context;
    return;
  }
  // Contexts always go into a temporary body: no model body is handed over.
  KyrSharpnessEvaluateAll<KyrSharpnessContext>(
      factory, nullptr, table.Records(), samples,
      [&out, onlyAmbiguous](KyrSharpnessContext* context, int answer) {
        // Each context ends in exactly one place, deleted here or handed to `out`. With
        // `onlyAmbiguous`, every answer other than 1 is kept.
        if (onlyAmbiguous && answer == 1)
          delete context;
        else
          out.Append(context);
      });
}
