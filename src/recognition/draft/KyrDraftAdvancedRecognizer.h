#pragma once

#include <unordered_map>
#include <vector>

#include "KyrDraftRecognizer.h"

class KyrGeoFactory;
class KyrRecognizerContext;
class KyrSoftwareConfiguration;
class KyrSurface;
class KyrSurfaceRecognizer;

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
  void DoLocalDrivenRecognition(KyrBody* body, KyrListPtrKyrDRepSeed& seeds,
                                KyrListPtrKyrDRepSeed& skin) override;
  /// Tries each representative of the aligned `directions` on every non-planar face; the
  /// first representatives whose results all pass the angle bounds with one sign give the mean
  /// angle and direction (positive angle).
  bool FindCompatibleDraftDataUsingDrivenRecognition(const KyrListPtrKyrFace& faces,
                                                     const KyrListValKyrMathDirection& directions,
                                                     double tolerance, double& angle,
                                                     KyrMathDirection& direction) override;
  /// Geometric recognition of each remaining face on its own.
  virtual long RecognizeDraftPiecesIndividually(KyrBody* body, KyrListPtrKyrFace& faces,
                                                KyrDRepSeedsContainer& container);
  /// Geometric recognition of the remaining faces by groups.
  virtual long RecognizeDraftPiecesByGroups(KyrBody* body, KyrListPtrKyrFace& faces,
                                            KyrDRepSeedsContainer& container);

  /// An offset surface of a face -> its reference surface.
  using OffsetTable = std::unordered_map<KyrSurface*, KyrSurface*>;
  /// A reference surface -> the offset surfaces on it.
  using ReferenceTable = std::unordered_map<KyrSurface*, std::vector<KyrSurface*>>;
  /// A support surface -> the geometric piece made for its face.
  using SurfacePieceTable = std::unordered_map<KyrSurface*, KyrGMLiveDraftPiece*>;

  /// Recognises the faces of `faces` as drafts along each of `directions` (sorted into
  /// representatives unless `noSort`); recognised faces become geometric pieces of `container`
  /// and their entries in `faces` null. 0 or the failure.
  long DoDrivenRecognition(KyrBody* body, KyrListPtrKyrFace& faces,
                           const KyrListValKyrMathDirection& directions, double lengthTolerance,
                           double angleTolerance, KyrDRepSeedsContainer& container,
                           const OffsetTable& offsets, const ReferenceTable& references,
                           SurfacePieceTable& pieces, bool noSort);
  /// Recognises the faces of `faces` as drafts without direction, appending the directions
  /// found to `found`; planar faces become planar pieces, other faces go to `remaining`.
  long DoNonDrivenRecognition(KyrBody* body, KyrListPtrKyrFace& faces,
                              KyrListValKyrMathDirection& found, const KyrListPtrKyrDRepSeed& seeds,
                              double lengthTolerance, double angleTolerance,
                              KyrDRepSeedsContainer& container, SurfacePieceTable& pieces,
                              KyrListPtrKyrFace& remaining);
  /// The group path's driven recognition.
  long DoDrivenRecognitionNew(KyrBody* body, KyrListPtrKyrFace& faces,
                              const KyrListValKyrMathDirection& directions, double lengthTolerance,
                              double angleTolerance,
                              std::unordered_map<KyrFace*, KyrGMLiveDraftPiece*>& facePieces,
                              KyrListPtrKyrDRepSeed& newSeeds);
  /// The group path's non-driven recognition.
  long DoNonDrivenRecognitionNew(KyrBody* body, KyrListPtrKyrFace& faces,
                                 KyrListValKyrMathDirection& found,
                                 const KyrListPtrKyrDRepSeed& seeds, double lengthTolerance,
                                 double angleTolerance, KyrListPtrKyrDRepSeed& newSeeds,
                                 std::unordered_map<KyrFace*, KyrGMLiveDraftPiece*>& facePieces,
                                 KyrListPtrKyrFace& remaining);

 private:
  /// The surface recognizer's draft answer for `face` along `direction` (free detection when
  /// null): the feature angle (positive) and pulling direction, and the iso direction. False
  /// when the face is no draft.
  bool RecognizeDraft(KyrSurfaceRecognizer* recognizer, KyrBody* body, KyrFace* face,
                      const KyrMathDirection* direction, double angleTolerance, bool snapAtSeam,
                      double& angle, KyrMathDirection& pulling, int& isoDir);
  /// RecognizeDraft of `face` along each of `directions` in turn (snapped at the seam): the
  /// angle, pulling direction and iso direction of each answer, in order, appended.
  void RecognizeDraftAlong(KyrSurfaceRecognizer* recognizer, KyrBody* body, KyrFace* face,
                           const KyrListValKyrMathDirection& directions, double angleTolerance,
                           std::vector<double>& angles, std::vector<KyrMathDirection>& pulls,
                           std::vector<int>& isos);
  /// RecognizeDraftAlong of `face` with a surface recognizer of its own (lengths and angles to
  /// `lengthTolerance` and `angleTolerance`): the face's surface. Null, with nothing appended,
  /// when the face has no surface, is cylindrical or toric in `body`, or no recognizer takes it.
  KyrSurface* RecognizeFaceDraftAlong(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration, KyrBody* body,
                                      KyrFace* face, const KyrListValKyrMathDirection& directions,
                                      double lengthTolerance, double angleTolerance,
                                      std::vector<double>& angles,
                                      std::vector<KyrMathDirection>& pulls, std::vector<int>& isos);
};

// Diagnosis traces of the draft recognizers, written to the platform's output stream.
/// The face of `factory` whose tag the debug switch "TrackedDraftFace" names (a positive test
/// level of the face-editing layer under "TrackedDraftFace" replaces it); null when none.
void GetTrackedDraftFace(KyrGeoFactory* factory, KyrFace*& face);
/// The pulling direction of every draft piece of `seeds` that has one, under `title`.
void DumpPullingDirections(const char* title, const KyrListPtrKyrDRepSeed& seeds);
/// The data of the draft piece of `seed` (nothing for a seed that is no draft piece).
void DumpDraftPiece(KyrDRepSeed* seed);

/// Groups of directions: each group closes over the directions within `tolerance` of a member
/// (or of its opposite); its reference is the sign-aligned normalised sum. False without
/// direction or when a direction stays unassigned.
bool GroupGeometricDirections(const KyrListValKyrMathDirection& directions, double tolerance,
                              std::vector<KyrListValKyrMathDirection>& groups,
                              KyrListValKyrMathDirection& references);
/// The groups (with their references) by decreasing size, equal sizes in input order. False
/// without group or with an empty group.
bool SortGroupsBySize(const std::vector<KyrListValKyrMathDirection>& groups,
                      std::vector<KyrListValKyrMathDirection>& sorted,
                      KyrListValKyrMathDirection& references);
/// The sorted groups cut into clusters of equal size: `counts` gives the number of groups of
/// each cluster. False without group or when the counts do not add up.
bool ClusterGroupsBySize(const std::vector<KyrListValKyrMathDirection>& sorted,
                         std::vector<int>& clusters, std::vector<int>& counts);

KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer();
KyrDeclarativeManifoldAgent* KyrCreateDraftAdvancedRecognizer(KyrRecognizerContext& context);
