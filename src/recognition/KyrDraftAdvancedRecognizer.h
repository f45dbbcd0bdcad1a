#pragma once

#include "KyrDraftRecognizer.h"

class KyrRecognizerContext;

/// The advanced draft recognizer (agent identifier 29): a draft recognizer whose recognition
/// step runs the logical recognition and then recognises the remaining faces from their
/// geometry, individually or by groups, with driven recognition of compatible draft data.
class KyrDraftAdvancedRecognizer : public KyrDraftRecognizer {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrDraftAdvancedRecognizer();
  ~KyrDraftAdvancedRecognizer() override;

  KyrDeclarativeManifoldAgent* Clone() override;
  long RecognizeDraftPieces(KyrBody* body, KyrListPtrKyrFace& faces,
                            KyrDRepSeedsContainer& container) override;
  long FindPullingDirectionCandidates(KyrListPtrKyrDRepSeed& seeds, double tolerance,
                                      double secondTolerance,
                                      KyrListPtrListPOfKyrGMLiveDraftPiece& groups,
                                      KyrListValKyrMathDirection& directions) override;
  using KyrDraftRecognizer::FindPullingDirectionCandidates;
  long DoLocalDrivenRecognition(KyrListPtrKyrDRepSeed& seeds) override;
  bool FindCompatibleDraftDataUsingDrivenRecognition(KyrListPtrKyrDRepSeed& seeds) override;
  /// Geometric recognition of each remaining face on its own.
  virtual long RecognizeDraftPiecesIndividually(KyrBody* body, KyrListPtrKyrFace& faces,
                                                KyrDRepSeedsContainer& container);
  /// Geometric recognition of the remaining faces by groups.
  virtual long RecognizeDraftPiecesByGroups(KyrBody* body, KyrListPtrKyrFace& faces,
                                            KyrDRepSeedsContainer& container);
};

KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer();
KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer(KyrRecognizerContext& context);
