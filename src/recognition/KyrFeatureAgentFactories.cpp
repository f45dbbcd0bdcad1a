#include "KyrFeatureAgentFactories.h"

#include "KyrButtonManifoldGlobalRecognizer.h"
#include "KyrCanonicAdvancedRecognizer.h"
#include "KyrDRepAdvancedStampCreator.h"
#include "KyrDRepAdvancedStampGlobalRecognition.h"
#include "KyrDRepAdvancedStampLocalRecognition.h"
#include "KyrDraftAdvancedRecognizer.h"
#include "KyrDraftRecognizer.h"
#include "live/KyrRecognizerContext.h"
#include "KyrNotYetBuilt.h"

// The agents whose classes are not in the library yet are marked by their creation function.

KyrDeclarativeManifoldAgent* KyrCreateCanonicRecognizer() { return new KyrCanonicRecognizer; }

KyrDeclarativeManifoldAgent* KyrCreateCanonicAdvancedRecognizer() {
  return new KyrCanonicAdvancedRecognizer;
}

KyrDeclarativeManifoldAgent* KyrCreateExtrusionManifoldCreatorBase() { return nullptr; }

KyrDeclarativeManifoldAgent* KyrCreateButtonManifoldGlobalRecognizer() {
  return new KyrButtonManifoldGlobalRecognizer;
}

KyrDeclarativeManifoldAgent* KyrCreateChamferAdvancedRecognizer() {
  KYR_NOT_YET_BUILT("KyrCreateChamferAdvancedRecognizer");
}

KyrDeclarativeManifoldAgent* KyrCreateChamferAdvancedRecognizer(KyrRecognizerContext&) {
  KYR_NOT_YET_BUILT("KyrCreateChamferAdvancedRecognizer");
}

KyrDeclarativeManifoldAgent* KyrCreateChamferManifoldCreator(KyrIPGMChamferTool* tool) {
  if (tool == nullptr) return nullptr;
  KYR_NOT_YET_BUILT("KyrCreateChamferManifoldCreator");
}

KyrDeclarativeManifoldAgent* KyrCreateChamferRecognizer() {
  KYR_NOT_YET_BUILT("KyrCreateChamferRecognizer");
}

KyrDeclarativeManifoldAgent* KyrCreateDrivenChamferRecognizer(KyrIPGMChamferTool*, KyrListPtrKyrFace&, KyrListPtrKyrFace&, KyrListPtrKyrCell&) {
  KYR_NOT_YET_BUILT("KyrCreateDrivenChamferRecognizer");
}

KyrDeclarativeManifoldAgent* KyrCreateDrivenChamferRecognizer(const KyrChamferTool*, KyrListPtrKyrFace&, KyrListPtrKyrFace&, KyrListPtrKyrCell&) {
  KYR_NOT_YET_BUILT("KyrCreateDrivenChamferRecognizer");
}

KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampCreator() { return new KyrDRepAdvancedStampCreator; }

KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampLocalRecognition() { return new KyrDRepAdvancedStampLocalRecognition; }

KyrDeclarativeManifoldAgent* KyrCreateDRepAdvancedStampGlobalRecognition() { return new KyrDRepAdvancedStampGlobalRecognition; }

KyrDeclarativeManifoldAgent* KyrCreateNotchManifoldCreator() {
  KYR_NOT_YET_BUILT("KyrCreateNotchManifoldCreator");
}

KyrDeclarativeManifoldAgent* KyrCreateLogoRecognizer() {
  KYR_NOT_YET_BUILT("KyrCreateLogoRecognizer");
}

KyrDeclarativeManifoldAgent* KyrCreateSubdivisionRecognizer() {
  KYR_NOT_YET_BUILT("KyrCreateSubdivisionRecognizer");
}

KyrDeclarativeManifoldAgent* KyrCreateFilletRecognizer() {
  KYR_NOT_YET_BUILT("KyrCreateFilletRecognizer");
}

KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer() {
  KYR_NOT_YET_BUILT("KyrCreateFilletAdvancedRecognizer");
}

KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer(KyrRecognizerContext&) {
  KYR_NOT_YET_BUILT("KyrCreateFilletAdvancedRecognizer");
}

KyrDeclarativeManifoldAgent* KyrCreateFilletAdvancedRecognizer(double) {
  KYR_NOT_YET_BUILT("KyrCreateFilletAdvancedRecognizer");
}

KyrDeclarativeManifoldAgent* KyrCreateDraftRecognizer() { return new KyrDraftRecognizer; }

KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer() {
  return new KyrDraftAdvancedRecognizer;
}

KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer(KyrRecognizerContext& context) {
  KyrDraftAdvancedRecognizer* agent = new KyrDraftAdvancedRecognizer;
  if (agent) agent->SetRecognizerContext(new KyrRecognizerContext(context));
  return agent;
}

KyrDeclarativeManifoldAgent* KyrCreateDRepNameCarrierAgent(unsigned char) {
  KYR_NOT_YET_BUILT("KyrCreateDRepNameCarrierAgent");
}
