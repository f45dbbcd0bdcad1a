/*
 * Creates the recognition and manifold-creation agents behind plain functions, so callers can work
 * with KyrDeclarativeManifoldAgent pointers without including the concrete classes. Simple agents
 * are just constructed, while others also receive a recognizer context, a radius, or values read
 * from a chamfer tool. Objects are made with new and handed over as raw pointers that nothing here
 * keeps. Some functions can answer null, so the result needs a test before use.
 */
#include "KyrFeatureAgentFactories.h"

#include "KyrButtonManifoldGlobalRecognizer.h"
#include "KyrCanonicAdvancedRecognizer.h"
#include "KyrChamferAdvancedRecognizer.h"
#include "KyrChamferManifoldCreator.h"
#include "KyrDrivenChamferRecognizer.h"
#include "KyrIPGMChamferTool.h"
#include "live/KyrRecognizerContext.h"
#include "KyrDRepAdvancedStampCreator.h"
#include "KyrDRepNameCarrierAgent.h"
#include "KyrDRepAdvancedStampGlobalRecognition.h"
#include "KyrDRepAdvancedStampLocalRecognition.h"
#include "KyrDraftAdvancedRecognizer.h"
#include "KyrDraftRecognizer.h"
#include "KyrFilletAdvancedRecognizer.h"
#include "KyrFilletRecognizer.h"
#include "KyrSubdivisionRecognizer.h"
#include "live/KyrRecognizerContext.h"

// The agents whose classes are not in the library yet are marked by their creation function.

KyrDeclarativeManifoldAgent* KyrCreateCanonicRecognizer() { return new KyrCanonicRecognizer; }

KyrDeclarativeManifoldAgent* KyrCreateCanonicAdvancedRecognizer() {
  return new KyrCanonicAdvancedRecognizer;
}

// Always null, so code that walks a set of creation functions must skip this result.
KyrDeclarativeManifoldAgent* KyrCreateExtrusionManifoldCreatorBase() { return nullptr; }

KyrDeclarativeManifoldAgent* KyrCreateButtonManifoldGlobalRecognizer() {
  return new KyrButtonManifoldGlobalRecognizer;
}

KyrDeclarativeManifoldAgent* KyrCreateChamferAdvancedRecognizer() {
  return new KyrChamferAdvancedRecognizer;
}

KyrDeclarativeManifoldAgent* KyrCreateChamferAdvancedRecognizer(KyrRecognizerContext& context) {
  auto* agent = new KyrChamferAdvancedRecognizer;
  // The agent owns (and deletes) its recognizer context: it takes a copy of the caller's.
  if (agent != nullptr) agent->SetRecognizerContext(new KyrRecognizerContext(context));
  return agent;
}

// Without a tool there is no creator and the answer is null. The zeros set beforehand are what the
// creator receives for a value that the tool's getters leave untouched.
KyrDeclarativeManifoldAgent* KyrCreateChamferManifoldCreator(KyrIPGMChamferTool* tool) {
  if (tool == nullptr) return nullptr;
  int type = 0;
  double left = 0.0, right = 0.0;
  tool->GetChamferType(type);
  tool->GetFirstChamferValue(left);
  tool->GetSecondChamferValue(right);
  // The cast translates nothing: the tool's integer must already follow the numbering of
  // KyrLiveTypeChamfer. A tool type of 5, for example, arrives as the enumerator with value 5.
  return new KyrChamferManifoldCreator(static_cast<KyrLiveTypeChamfer>(type), left, right);
}

KyrDeclarativeManifoldAgent* KyrCreateChamferRecognizer() { return new KyrChamferRecognizer; }

// The tool goes to the constructor without a null test, unlike in KyrCreateChamferManifoldCreator.
// A bare nullptr does not compile here, as it fits both overloads equally well; a null pointer
// needs a type.
KyrDeclarativeManifoldAgent* KyrCreateDrivenChamferRecognizer(KyrIPGMChamferTool* tool,
                                                              KyrListPtrKyrFace& first,
                                                              KyrListPtrKyrFace& second,
                                                              KyrListPtrKyrCell& cells) {
  return new KyrDrivenChamferRecognizer(tool, first, second, cells);
}

KyrDeclarativeManifoldAgent* KyrCreateDrivenChamferRecognizer(const KyrChamferTool* tool,
                                                              KyrListPtrKyrFace& first,
                                                              KyrListPtrKyrFace& second,
                                                              KyrListPtrKyrCell& cells) {
  return new KyrDrivenChamferRecognizer(tool, first, second, cells);
}

KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampCreator() { return new KyrDRepAdvancedStampCreator; }

KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampLocalRecognition() { return new KyrDRepAdvancedStampLocalRecognition; }

KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampGlobalRecognition() { return new KyrDRepAdvancedStampGlobalRecognition; }



KyrDeclarativeManifoldAgent* KyrCreateSubdivisionRecognizer() {
  return new KyrSubdivisionRecognizer;
}

KyrDeclarativeManifoldAgent* KyrCreateFilletRecognizer() { return new KyrFilletRecognizer; }

KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer() {
  return new KyrFilletAdvancedRecognizer;
}

// The agent is given a heap copy, so it does not hold a pointer to the caller's context, which may
// go out of scope once this returns.
KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer(KyrRecognizerContext& context) {
  KyrFilletAdvancedRecognizer* agent = new KyrFilletAdvancedRecognizer;
  if (agent) agent->SetRecognizerContext(new KyrRecognizerContext(context));
  return agent;
}

// Chosen for any arithmetic argument: a call with 5 sets a maximum radius of 5.0. The value is
// passed on without a range check.
KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer(double maximumRadius) {
  KyrFilletAdvancedRecognizer* agent = new KyrFilletAdvancedRecognizer;
  if (agent) agent->SetMaximumRadius(maximumRadius);
  return agent;
}

KyrDeclarativeManifoldAgent* KyrCreateDraftRecognizer() { return new KyrDraftRecognizer; }

KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer() {
  return new KyrDraftAdvancedRecognizer;
}

// Copies the context as the fillet and chamfer versions do; handing over the caller's own address
// would tie the agent to an object it did not create.
KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer(KyrRecognizerContext& context) {
  KyrDraftAdvancedRecognizer* agent = new KyrDraftAdvancedRecognizer;
  if (agent) agent->SetRecognizerContext(new KyrRecognizerContext(context));
  return agent;
}

// Any non-zero byte counts as strict, so 2 becomes true. The comparison also matters for overload
// choice: its bool result selects the bool version, whereas passing the byte itself would call
// this function again without end.
KyrDeclarativeManifoldAgent* KyrCreateDRepNameCarrierAgent(unsigned char strict) {
  return KyrCreateDRepNameCarrierAgent(strict != 0);
}
