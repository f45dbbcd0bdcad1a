/*
 * Supplies the pool, agent identity, construction and cloning of KyrDraftAdvancedRecognizer, and
 * its overrides of the draft recognition steps. Its identity hangs below that of
 * KyrDraftRecognizer, which is also its C++ base.
 */
#include "KyrDraftAdvancedRecognizer.h"

#include "KyrNotYetBuilt.h"

// The last argument of the identity macro is the expression that makes an instance, so the class
// must keep a constructor that takes no arguments.
KYR_DEFINE_POOL(KyrDraftAdvancedRecognizer, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrDraftAdvancedRecognizer, KyrDraftRecognizer,
                          new KyrDraftAdvancedRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDraftAdvancedRecognizer)

KyrDraftAdvancedRecognizer::KyrDraftAdvancedRecognizer()
    : KyrDraftRecognizer("KyrDraftAdvancedRecognizer") {}

KyrDraftAdvancedRecognizer::~KyrDraftAdvancedRecognizer() = default;

// The clone is built by the default constructor and takes nothing over from this object. A
// recognizer context set on the original, for instance, is not passed on here.
KyrDeclarativeManifoldAgent* KyrDraftAdvancedRecognizer::Clone() {
  return new KyrDraftAdvancedRecognizer;
}

long KyrDraftAdvancedRecognizer::RecognizeDraftPieces(KyrBody*, KyrListPtrKyrFace&,
                                                      KyrDRepSeedsContainer&) {
  KYR_NOT_YET_BUILT("KyrDraftAdvancedRecognizer::RecognizeDraftPieces");
}

long KyrDraftAdvancedRecognizer::FindPullingDirectionCandidates(
    KyrListPtrKyrDRepSeed&, double, double, KyrListPtrListPOfKyrGMLiveDraftPiece&,
    KyrListValKyrMathDirection&) {
  KYR_NOT_YET_BUILT("KyrDraftAdvancedRecognizer::FindPullingDirectionCandidates");
}

long KyrDraftAdvancedRecognizer::DoLocalDrivenRecognition(KyrListPtrKyrDRepSeed&) {
  KYR_NOT_YET_BUILT("KyrDraftAdvancedRecognizer::DoLocalDrivenRecognition");
}

bool KyrDraftAdvancedRecognizer::FindCompatibleDraftDataUsingDrivenRecognition(
    KyrListPtrKyrDRepSeed&) {
  KYR_NOT_YET_BUILT("KyrDraftAdvancedRecognizer::FindCompatibleDraftDataUsingDrivenRecognition");
}

long KyrDraftAdvancedRecognizer::RecognizeDraftPiecesIndividually(KyrBody*, KyrListPtrKyrFace&,
                                                                  KyrDRepSeedsContainer&) {
  KYR_NOT_YET_BUILT("KyrDraftAdvancedRecognizer::RecognizeDraftPiecesIndividually");
}

long KyrDraftAdvancedRecognizer::RecognizeDraftPiecesByGroups(KyrBody*, KyrListPtrKyrFace&,
                                                              KyrDRepSeedsContainer&) {
  KYR_NOT_YET_BUILT("KyrDraftAdvancedRecognizer::RecognizeDraftPiecesByGroups");
}
