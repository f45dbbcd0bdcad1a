#pragma once

#include "KyrListTypes.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSurLimits.h"
#include "KyrTopSplitBySkin.h"

class KyrBody;
class CellHashTableAssocList;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOperator;
class KyrOrxOutput;
class KyrOrxStream;
class KyrPlane;
class KyrSurface;
class KyrTopCheckJournal;
class KyrTopData;
class KyrVoBContactCheck;
class KyrVqBody;
class KyrVqVolume;
class KyrSubdOccurence;
class KyrSubdVolume;

/// The split of a solid body by a skin (see KyrTopSplitBySkin). It cuts once and selects many
/// times: the first run cuts the body to split by the skin through the boolean toolbox and keeps
/// the cut body and its journal for the operator's life; every run then marks each volume of the
/// cut body kept or removed (by the side of the skin it lies on, or for volumes the skin does not
/// touch by the selection mode) and builds the result, and optionally the complementary body,
/// from the marks. From the level KyrOrxVersionLevel_SplitBySkin_MonoRun ("OneShot") on, the cut
/// body itself becomes the result and a second run is refused.
///
/// Errors: the engine internal error 0x2000d for every broken precondition (missing factory,
/// configuration, cut result or engine data; a second run from the mono-run level on; no side
/// chosen or a side out of range; a volume adjacent to the skin on both sides; the position
/// versus plane with a skin that is not one planar face; both sides with a complementary body).
/// A failing cut leaves the inputs cleaned by the boolean cleaner and throws the cut's error;
/// errors reaching the run are converted ("TopObInBoolIncompleteSplit_ERR_4500" for the engine's
/// import-graph and position-propagation errors).
class KyrTopSplitBySkinOrx : public KyrTopSplitBySkin {
 public:
  /// How the operator was built: which kind of skin it cuts with.
  enum SkinKind { kBodySkin = 1, kSurfaceSkin = 2, kPlaneSkin = 3 };

  /// The split of `body` by the surfacic body `skin` (implementations; neither is owned).
  KyrTopSplitBySkinOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrVqBody* body,
                       KyrVqBody* skin);
  /// The split of `body` by `plane`: the skin is the square [-h, h]^2 of the plane's parameters,
  /// h half the factory's model size, made by the operator. The factory must be given and the
  /// body made of lumps only, else the engine internal error.
  KyrTopSplitBySkinOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrVqBody* body,
                       KyrPlane* plane);
  /// The split of `body` by `surface` within `limits` (null: the surface's own limits): the skin
  /// is the face of those limits, made by the operator. The factory and the surface must be
  /// given and the body made of lumps only, else the engine internal error.
  KyrTopSplitBySkinOrx(KyrGeoFactory* factory, const KyrTopData* data, KyrVqBody* body,
                       KyrSurface* surface, const KyrSurLimits* limits);
  /// Removes the skin the operator made, the cut body (when it is not the result), the result
  /// when it was not taken, both journals and the engine skins still held. A missing factory
  /// is the engine internal error.
  ~KyrTopSplitBySkinOrx() override;

  /// Selection sides.
  enum Side { kOverSkin = 0, kUnderSkin = 1, kNoSide = 2, kBothSides = 3 };
  /// Selection modes.
  enum Mode { kKeep = 0, kRemove = 1, kPositionVsPlane = 2 };

  // Options.
  int GetSelectionSide() override { return selectionSide_; }
  int GetSelectionMode() override { return selectionMode_; }
  bool GetCheckJournal() override { return checkJournal_; }
  bool IsPlanarSkin() override { return planarSkin_ == 1; }
  bool GetCreateComplementaryBody() override { return createComplementary_; }
  void SetReservedFlag(bool flag) override { reservedFlag_ = flag; }
  bool GetReservedFlag(bool& flag) override {
    flag = reservedFlag_;
    return reservedFlag_;
  }
  void SetCheckJournal(bool check) override { checkJournal_ = check; }
  void SetSelectionSide(int side) override { selectionSide_ = side; }
  void SetSelectionMode(int mode) override;
  void SetPlanarSkin(int planar) override;
  void SetCreateComplementaryBody(bool create) override { createComplementary_ = create; }
  void SetJournalCorrection(bool correct) override { journalCorrection_ = correct; }
  void SetVoBContactCheck(KyrVoBContactCheck* check) override { contactCheck_ = check; }
  KyrVoBContactCheck* GetVoBContactCheck() override { return contactCheck_; }

  // Results.
  /// Marks the result taken; with a result and a journal, appends a copy of the result journal
  /// to `journal` (at every call). Answers the result, or null.
  KyrBody* GetResult(KyrOrxJournalList*& journal) override;
  /// The first call copies the result journal into the operator's journal (when both exist);
  /// marks the result taken and answers it, or null.
  KyrBody* GetResult() override;
  void GetUncutVolumes(KyrListPtrKyrCell& volumes) override;
  bool HasRemovedVolumes() override { return volumesRemoved_; }
  KyrBody* GetComplementaryBody() override { return complementary_; }

  /// Writes the operator's settings (banner, side, mode, the tags of the inputs, the
  /// complementary-body option) into `out`.
  void Dump(KyrOrxOutput& out) override;

  /// Declares the inputs: the body to split (kind 33) and the skin body, surface or plane
  /// (kind 32); then the base's declaration.
  void RequireDefinitionOfInputAndOutputObjects() override;

  // KyrTopSplitBySkinOrx_Record.cpp
  /// True: the split is recorded for replay.
  bool IsRecordable() const override { return true; }
  /// Writes the common section, then the split's block: "iVersion" (2), "itp" (the skin kind),
  /// "SurLimits" (four doubles, low u, low v, high u, high v; a surface skin only), "SelectSide"
  /// and "SelectMode" (the value plus one, -1 out of range), "CheckJournal" and
  /// "CreateComplementaryBody".
  void WriteInput(KyrOrxStream& stream) override;
  /// Writes the common output section, then the split's block: "Version" (1) and "HasResult"
  /// (whether the run made a result).
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// Reads the common output section into the reference, then the split's block: whether the
  /// recorded run made a result (GetReferenceResultPresent). A version other than 1 is reported
  /// and gives no reference.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;
  /// Whether the recorded run made a result (false until ReadTopOutput read it).
  bool GetReferenceResultPresent() const { return referenceResult_; }
  /// Validates the replayed run against `reference`: the common validation when the recorded run
  /// made a result; otherwise the run must make none either (true), a result being written
  /// "Reference body is NULL, result body is not NULL" on the status output (false).
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;
  /// The output check of a replay: the common check when the run made a result; without one,
  /// 0 with no check.
  int CheckOutput(KyrOrxOutput& out) override;

  // KyrTopSplitBySkinOrx_Run.cpp
  /// The run (see the class comment): answers 0.
  int RunOperator();
  /// The first run's cut of the body to split by the skin.
  void CutBySkin();
  /// Every run's selection and build of the result.
  void SelectAndBuild();
  /// Marks each volume to select kept (1) or removed (-1).
  void SelectVolumes();
  /// Regroups the volumes of `body` into lumps of volumes that share a face (through `cells`).
  void RecomposeLumps(KyrVqBody* body, CellHashTableAssocList& cells);
  /// Releases the engine data of the volumes of `body`: mode 1 cleans the scars of the cut, any
  /// other mode releases the volumes' engine data.
  void ReleaseVolumeData(KyrVqBody* body, int mode);

  /// A new one-face body in `factory`, completed and frozen: the face of `surface` (orientation
  /// 1) bounded by the loop of the four iso-parametric lines through the corners of `limits`
  /// (low u low v, high u low v, high u high v, low u high v), one shell located 3. Any geometry
  /// or cell that cannot be made is the engine internal error (what was made is removed).
  static KyrVqBody* CreateOneFaceBody(KyrGeoFactory* factory, KyrSurface* surface,
                                      const KyrSurLimits& limits);

  // What the operator holds.
  SkinKind GetSkinKind() const { return skinKind_; }
  KyrVqBody* GetBodyToSplit() const { return body_; }
  KyrVqBody* GetSkinBody() const { return skin_; }
  KyrSurface* GetSurface() const { return surface_; }
  KyrPlane* GetPlane() const { return plane_; }
  const KyrSurLimits& GetSurLimits() const { return limits_; }
  KyrVqBody* GetCutBody() const { return cutBody_; }
  KyrOrxJournalList* GetCutJournal() const { return cutJournal_; }
  KyrOrxJournalList* GetResultJournal() const { return resultJournal_; }
  /// The result of the last run, not handed over (null when none).
  KyrVqBody* GetResultBody() const { return result_; }
  int GetRunCount() const { return runCount_; }
  bool GetJournalCorrection() const { return journalCorrection_; }

 protected:
  // The state of the operator is open to derived operators (which may select again on a cut
  // they hold themselves).

  /// The body to split must be made of lumps only (engine internal error otherwise).
  void CheckLumpsOnly() const;
  /// Releases a skin occurrence's shell (its engine data; a shell that is not frozen leaves
  /// the factory too) and hands the skin to the engine's garbage.
  static void ReleaseSkin(KyrSubdOccurence*& skin);
  /// Releases every skin of skins_ and empties the array.
  void ReleaseSkins();
  /// The position-versus-plane decision for `volume`: true to keep it.
  bool KeepByPlane(KyrSubdVolume* volume, double epsilon);
  /// The software configuration's level for "OneShot".
  int Level();

  SkinKind skinKind_ = kBodySkin;
  int selectionSide_ = kNoSide;
  int selectionMode_ = kKeep;
  bool checkJournal_ = false;
  KyrVqBody* body_ = nullptr;
  KyrVqBody* skin_ = nullptr;
  KyrSurface* surface_ = nullptr;
  KyrSurLimits limits_;
  KyrPlane* plane_ = nullptr;
  int planarSkin_ = -1;
  bool reservedFlag_ = false;
  KyrSubdArrayOccurenceP skins_{4};
  KyrSubdArrayOccurenceP overVolumes_{4};
  KyrSubdArrayOccurenceP underVolumes_{4};
  KyrVqBody* cutBody_ = nullptr;
  KyrOrxJournalList* cutJournal_ = nullptr;
  KyrVqBody* result_ = nullptr;
  KyrOrxJournalList* resultJournal_ = nullptr;
  KyrListPtrKyrCell volumesToSelect_;
  KyrSubdArrayEdgeCurveP skinFreeEdges_{5};
  int runCount_ = 0;
  bool resultTaken_ = false;
  bool journalHandedOver_ = false;
  bool referenceResult_ = false;
  bool volumesRemoved_ = false;
  bool journalCorrection_ = true;
  KyrListPtrKyrCell uncutVolumes_;
  bool createComplementary_ = false;
  KyrBody* complementary_ = nullptr;
  KyrVoBContactCheck* contactCheck_ = nullptr;
};

/// The replay loader of "KyrTopSplitBySkin": reads the common section and the split's block and
/// makes the operator of the stored skin kind on the record's inputs, with the stored journal
/// check, side (a stored side outside 1..4 gives no side), mode (outside 1..3, keep) and, from
/// version 2, complementary-body option. Answers null (after a trace) when the record names no
/// body to split or no skin of its kind; errors of the stream go on.
KyrOrxOperator* KyrLoadKyrTopSplitBySkin(KyrOrxStream& stream);
