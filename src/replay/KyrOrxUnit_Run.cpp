/*
 * Reruns a recorded operator on replaced inputs and judges the new output against the old one. Run
 * asks the chain links for the current body of each input, passes changes to the unit kind, times
 * RunOperator and compares the outputs through a bodies mapping; the links learn of the new output
 * only when it passes. The helpers for the unit kinds duplicate the operator, fill a fast-run
 * context with old and new inputs, and carry edges over to a new body. Not-yet-built errors are
 * passed up from the input lookups, while other KyrErrors there become a failed result.
 */
#include <chrono>
#include <ctime>

#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrContextForFastRunExt.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrOrxChain.h"
#include "KyrOrxOutput.h"
#include "KyrOrxUnit.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"

namespace {

// Holds a reference on a body for the length of a scope.
class BodyReference {
 public:
  explicit BodyReference(KyrBody* body) : body_(body) {
    if (body_) body_->AddRef();
  }
  ~BodyReference() {
    if (body_) body_->Release();
  }
  // A copy would release the one reference a second time.
  BodyReference(const BodyReference&) = delete;
  BodyReference& operator=(const BodyReference&) = delete;

 private:
  KyrBody* body_;
};

}  // namespace

long KyrOrxUnit::Run(KyrOrxChainLinkManager* links, unsigned char flag) {
  KyrTopOperator* op = GetOperator();
  if (!op || !links) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailed;
  }
  KyrListPtrKyrBody inputs;
  GetInputBodies(inputs);
  KyrBody* oldOutput = output_;
  // The run may change the output through SetOutput, which releases the unit's reference on the
  // old body. This one keeps that body alive for the comparison and the link update below.
  BodyReference holdOldOutput(oldOutput);

  try {
    for (KyrBody* input : inputs) {
      KyrBody* newBody = input ? links->GetNewBody(input) : nullptr;
      // Null or the input itself means there is nothing to replace.
      if (newBody && newBody != input) UpdateOperatorWithNewEntry(input, newBody);
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    lastRunResult_ = kFailed;
    error.Flush();
    return kFailed;
  }

  const std::clock_t cpuStart = std::clock();
  const auto wallStart = std::chrono::steady_clock::now();
  const long code = RunOperator(flag, links);
  // Multiplying before dividing keeps the part below a second: at 1000000 ticks per second, 250000
  // ticks give 250 milliseconds, where dividing first would give 0 with a whole-number clock_t.
  cpu_ = static_cast<unsigned>((std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC);
  elapsed_ = static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now() - wallStart)
                                       .count());

  // The operator's own code is not kept: 1, or another non-zero code, becomes kFailed. After such
  // a run lastOutputCheckResult_ still holds its earlier value.
  const long result = code != 0 ? kFailed : 0;
  lastRunResult_ = static_cast<int>(result);
  if (code == 0) {
    // An output that does not map onto the recorded one leaves the run a success: the output
    // check result says so, and the links keep the recorded body for later consumers.
    KyrBody* newOutput = output_;
    const bool valid = ValidateOutput(oldOutput, newOutput);
    lastOutputCheckResult_ = valid ? 0 : kFailed;
    if (valid) links->UpdateLinksWithNewResult(oldOutput, newOutput);
  }
  return result;
}

bool KyrOrxUnit::ValidateOutput(KyrBody* oldBody, KyrBody* newBody) {
  // Nothing to compare (a first run, a unit without output, no factory): the output stands.
  if (!oldBody || !newBody || !factory_) return true;
  KyrBodiesMapping* mapping = CreateBodiesMapping(oldBody, newBody, 0);
  if (!mapping) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  bool valid = false;
  try {
    mapping->SetTolerance(factory_->GetResolution());
    mapping->Run();
    valid = mapping->GetVerdict() == 0;
  } catch (...) {
    // The mapping is owned here, so it must be deleted on the exception path too.
    delete mapping;
    throw;
  }
  delete mapping;
  return valid;
}

bool KyrOrxUnit::CheckOutput(KyrExtOrxReplay* replay) {
  KyrExtOrxReplay* checked = replay ? replay : recorded_;
  if (!checked) return false;
  // The text of the check goes to a local output that ends with this call; only the code counts.
  KyrOrxOutput scratch;
  return checked->CheckOutput(scratch) != 0;
}

void KyrOrxUnit::GetLinkedGeometry(KyrListPtrKyrIOrxObject& objects) {
  if (!recorded_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The objects the record of the operator refers to: its declared input bodies.
  KyrListPtrKyrBody inputs;
  GetInputBodies(inputs);
  // Takes no references and filters nothing: the linked list's own methods skip nulls and
  // duplicates and count the uses.
  for (KyrBody* input : inputs) objects.Append(input);
  if (output_) objects.Append(output_);
}

// On success the caller takes over `duplicate` and has to close and release it; the answered
// operator comes from inside that copy. When the copied operator is not topological the answer is
// null but `duplicate` is still set, so the caller must look at both.
KyrTopOperator* KyrOrxUnit::DuplicateMyOperator(KyrTopOperator* op, KyrExtOrxReplay*& duplicate) {
  duplicate = nullptr;
  if (!op) return nullptr;
  KyrExtOrxReplay* copy = KyrExtOrxReplay::DuplicateOrxOperator(op);
  if (!copy) return nullptr;
  KyrOrxOperator* copied = nullptr;
  KyrGeoFactory* factory = nullptr;
  if (copy->GetReplayDefinition(copied, factory) != 0 || !copied) {
    copy->Close();
    copy->Release();
    return nullptr;
  }
  // A copy on another factory is refused here, whereas GetOperator moves the operator to the
  // unit's factory.
  if (factory != factory_) {
    KyrOrxnull(__FILE__, __LINE__);
    copy->Close();
    copy->Release();
    return nullptr;
  }
  duplicate = copy;
  return copied->IsTopological();
}

bool KyrOrxUnit::GetFastRunOperator(KyrTopOperator* op, KyrOrxChainLinkManager* links) {
  if (!op) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrContextForFastRun* context = op->GetContextForFastRun(false);
  if (!context) return false;
  long status = kFailed;
  try {
    status = InitializeFastRunContext(context, links);
  } catch (...) {
    context->Release();
    throw;
  }
  context->Release();
  // kFailed is negative as a signed int (0x80004005 is -2147467259), so the sign alone tells
  // failure from the 0 of a filled context.
  return status >= 0;
}

long KyrOrxUnit::InitializeFastRunContext(KyrContextForFastRun* context,
                                          KyrOrxChainLinkManager* links) {
  if (!context || !links) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailed;
  }
  KyrContextForFastRunExt* ext = context->GetExtensible();
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailed;
  }
  KyrListPtrKyrBody oldInputs;
  GetInputBodies(oldInputs);
  KyrListPtrKyrBody newInputs = oldInputs;
  try {
    for (int i = 1; i <= newInputs.Size(); ++i) {
      KyrBody* newBody = newInputs[i] ? links->GetNewBody(newInputs[i]) : nullptr;
      if (newBody && newBody != newInputs[i]) newInputs[i] = newBody;
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    lastRunResult_ = kFailed;
    error.Flush();
    return kFailed;
  }
  // The pairs go in only after the lookups have succeeded, so a failed lookup adds no input to the
  // context. With inputs A and B, and C as the new body of B, they are (A, A) and (B, C): an
  // unchanged input stands for itself.
  for (int i = 1; i <= oldInputs.Size(); ++i) ext->AddInput(oldInputs[i], newInputs[i]);
  ext->SetOldResult(output_, journal_, 1);
  return 0;
}

void KyrOrxUnit::GetEdgesFromNewBody(KyrBody* oldBody, KyrBody* newBody,
                                     const KyrListPtrKyrEdge& edges, KyrListPtrKyrEdge& newEdges) {
  if (!factory_) return;
  KyrBodiesMapping* mapping = CreateBodiesMapping(oldBody, newBody, 0);
  if (!mapping) return;
  try {
    mapping->SetTolerance(factory_->GetResolution());
    mapping->Run();
    // Only verdict 1 stops the transfer here, while ValidateOutput accepts nothing but 0.
    if (mapping->GetVerdict() == 1) {
      KyrOrxnull(__FILE__, __LINE__);
    } else {
      // The mapping pairs each cell with at most one image.
      for (KyrEdge* edge : edges) {
        KyrCell* image = edge ? mapping->GetImage(edge) : nullptr;
        // An edge without an image, or whose image is not an edge, is left out. `newEdges` can
        // thus end up with fewer entries than `edges`, and positions in the two lists need not
        // match.
        if (auto* imageEdge = dynamic_cast<KyrEdge*>(image)) newEdges.Append(imageEdge);
      }
    }
  } catch (...) {
    delete mapping;
    throw;
  }
  delete mapping;
}
