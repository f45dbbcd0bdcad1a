#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "KyrDRepSeed.h"
#include "KyrMathDirection.h"
#include "KyrMathPlane.h"

/// A draft seed: faces that a draft recognizer found to be drafted together, with what the draft
/// stages learn of them.
///
/// Held data (each optional piece absent until set; the Has queries copy it out and answer its
/// presence, leaving the output untouched when absent):
/// - the iso-parametric direction of the draft on its faces (1 U, 2 V, anything else none,
///   stored as 0) and whether the drafted geometry is planar (false at construction), with the
///   draft plane of a planar piece;
/// - the draft angle (radians), the pulling direction, the neutral cells (a piece has neutral
///   cells only when the list is not empty), the neutral curves with the cells found on them,
///   and the neutral-cell candidates that a filter rejected;
/// - the detection type (0 undefined, 1 logical, 2 geometric), whether the sign of the angle
///   still has to be validated, whether the data came from a local search;
/// - the faces the draft leaves untouched and the faces that gave the pulling direction;
/// - provisional (angle, direction) proposals, reconciled by ResolveProvisionalData.
///
/// Choices of this stand-in: a piece is complete when it has an angle, a pulling direction and
/// neutral cells. Two pieces are compatible within a tolerance t when both have angles that
/// differ by at most t and directions at most t apart (radians); with the neutral flag set they
/// must also have the same set of neutral cells. Proposals are resolved when they all agree
/// within the tolerances (angles within T + e, directions within T of the first): the piece
/// then gets their mean angle and normalised summed direction; proposals that disagree leave the
/// piece unchanged. Either way the proposals are forgotten.
class KyrGMLiveDraftPiece : public KyrDRepSeed {
 public:
  /// A piece drafted along `isoParDir` on a copy of `faces`.
  KyrGMLiveDraftPiece(int isoParDir, const KyrListPtrKyrFace& faces);

  KyrGMLiveDraftPiece* GetAsDraftPiece() override { return this; }

  /// 1 (U), 2 (V) or 0 (none).
  int GetIsoParDir() const { return isoParDir_; }
  /// Keeps 1 or 2; any other value stores 0.
  void SetIsoParDir(int isoParDir);
  bool IsPlanarGeometry() const { return planar_; }
  void SetIsPlanarGeometry(bool planar) { planar_ = planar; }
  /// Whether a draft plane was set; copies it to `plane`.
  bool GetDraftPlane(KyrMathPlane& plane) const;
  void SetDraftPlane(const KyrMathPlane& plane) { plane_ = plane; }

  // Draft data.
  /// Sets the angle and the direction, and the neutral cells to a copy of `neutralCells`.
  void SetData(double angle, const KyrMathDirection& direction,
               const KyrListPtrKyrCell& neutralCells);
  void SetAngle(double angle) { angle_ = angle; }
  bool HasAngle(double& angle) const;
  void SetPullingDirection(const KyrMathDirection& direction) { direction_ = direction; }
  bool HasPullingDirection(KyrMathDirection& direction) const;
  /// Forgets the pulling direction.
  void DeletePullingDirection() { direction_.reset(); }

  // Neutral data.
  void SetNeutralCells(const KyrListPtrKyrCell& cells) { neutralCells_ = cells; }
  /// Appends `cells` to the neutral cells (duplicates kept as given).
  void AppendNeutralCells(const KyrListPtrKyrCell& cells) { neutralCells_.Append(cells); }
  /// False (and `cells` untouched) when the piece has no neutral cell; else `cells` becomes a
  /// copy of them.
  bool HasNeutralCells(KyrListPtrKyrCell& cells) const;
  /// The neutral curves of the piece and the cells found on them.
  void SetNeutralCurves(const KyrListPtrKyrCurve& curves, const KyrListPtrKyrCell& cells);
  /// `curves` and `cells` become copies of the neutral curves and their cells.
  void GetNeutralCurves(KyrListPtrKyrCurve& curves, KyrListPtrKyrCell& cells) const;
  /// Records a neutral-cell candidate that a filter rejected (once each; null ignored).
  void AddInvalidNeutralCellCandidate(KyrCell* cell);
  /// Appends the rejected candidates to `cells`.
  void GetInvalidNeutralCellCandidates(KyrListPtrKyrCell& cells) const;

  // Kind.
  void SetDetectionType(int type) { detectionType_ = type; }
  /// 0 undefined, 1 logical, 2 geometric.
  int GetDetectionType() const { return detectionType_; }
  void SetAngleSignNeedsValidation(bool needs) { signNeedsValidation_ = needs; }
  bool AngleSignNeedsValidation() const { return signNeedsValidation_; }
  /// Angle, pulling direction and neutral cells all present.
  bool IsComplete() const;
  void SetHasLocalData(bool local) { localData_ = local; }
  bool HasLocalData() const { return localData_; }

  // Faces.
  void SetUnAffectedFacesToDraft(const KyrListPtrKyrFace& faces) { unaffected_ = faces; }
  /// False when there is none; else `faces` becomes a copy of them.
  bool HasUnAffectedFacesToDraft(KyrListPtrKyrFace& faces) const;
  /// Appends `face` to the pulling-direction source faces unless it is null or already there.
  void AppendPullingDirectionSourceFace(KyrFace* face);
  /// Appends the pulling-direction source faces to `faces`.
  void GetPullingDirectionSourceFaces(KyrListPtrKyrFace& faces) const;

  // Provisional data.
  /// Records the proposal (angle, direction).
  void AppendProvisionalData(double angle, const KyrMathDirection& direction);
  /// Reconciles the proposals (see the class comment): true when the piece took their data.
  bool ResolveProvisionalData(double tolerance, double epsilon);
  /// The number of pending proposals.
  int GetNbProvisionalData() const { return static_cast<int>(proposals_.size()); }

  /// Whether `other` has this piece's draft data within `tolerance` (see the class comment);
  /// false for null.
  bool IsCompatible(const KyrGMLiveDraftPiece* other, double tolerance, bool neutral) const;

 private:
  int isoParDir_ = 0;
  bool planar_ = false;
  std::optional<KyrMathPlane> plane_;
  std::optional<double> angle_;
  std::optional<KyrMathDirection> direction_;
  KyrListPtrKyrCell neutralCells_;
  KyrListPtrKyrCurve neutralCurves_;
  KyrListPtrKyrCell neutralCurveCells_;
  KyrListPtrKyrCell invalidCandidates_;
  int detectionType_ = 0;
  bool signNeedsValidation_ = false;
  bool localData_ = false;
  KyrListPtrKyrFace unaffected_;
  KyrListPtrKyrFace sources_;
  std::vector<std::pair<double, KyrMathDirection>> proposals_;
};
