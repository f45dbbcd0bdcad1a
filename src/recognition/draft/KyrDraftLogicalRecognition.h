#pragma once

#include <optional>

#include "KyrListTypes.h"

class KyrBody;
class KyrCurve;
class KyrDRepSeedsContainer;
class KyrDraftSurface;
class KyrFace;
class KyrGMLiveDraftPiece;
class KyrSoftwareConfiguration;

/// One run of the logical recognition of drafts: faces whose surface is a draft surface of the
/// geometry (which keeps its pulling direction, draft angle and neutral curve), or an offset of
/// one, become draft pieces of detection type 1 in the seeds container.
///
/// A draft surface tells its definition (pulling direction, angle in degrees, neutral curve),
/// its support (GetUnderlyingSurface: the surface its points lie on) and computes a neutral
/// curve in a factory (NewNeutralCurve); a draft on a plane gives its piece no angle or direction
/// (the later stages find them from its neutral faces), a draft on a cone reads them as a conical
/// face's.
class KyrDraftLogicalRecognition {
 public:
  /// A run over a copy of `faces` of `body`, adding its pieces to `container`; the bounds are
  /// copied when given. Takes a reference on `configuration`.
  KyrDraftLogicalRecognition(KyrSoftwareConfiguration* configuration, KyrBody* body,
                             const KyrListPtrKyrFace& faces, double angleTolerance,
                             const double* maxDraftAngle, const double* maxNeutralAngle,
                             KyrDRepSeedsContainer& container);
  KyrDraftLogicalRecognition(const KyrDraftLogicalRecognition&) = delete;
  KyrDraftLogicalRecognition& operator=(const KyrDraftLogicalRecognition&) = delete;
  virtual ~KyrDraftLogicalRecognition();

  /// Adds a draft piece (detection type 1) for every face on a draft surface and on an offset
  /// of one, with its angle, pulling direction, neutral curves and neutral cells; 0 (also at
  /// once when the debug switch "Stop_Logical_Recognition" is set), or 0x80004005 without body,
  /// live body or factory, for a draft without definition or support, or for offsets' pieces
  /// that could not all be paired with their reference's.
  long Run();

 private:
  /// A piece made on a face of a draft surface, with what the third pass needs of it.
  struct Remembered {
    KyrGMLiveDraftPiece* piece = nullptr;
    KyrFace* face = nullptr;
    KyrDraftSurface* surface = nullptr;
    KyrCurve* curve = nullptr;
  };
  /// The piece on `face` from the definition of `draft` (its data converted to the feature's
  /// angle; with `convertAlways`, the conversion is run whatever the support), added to the
  /// container and given in `remembered` (no piece for a definition that excludes itself);
  /// 0x80004005 after a null report without definition or support.
  long PieceOnDraft(KyrFace* face, KyrDraftSurface* draft, bool convertAlways,
                    Remembered& remembered);

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrBody* body_ = nullptr;
  KyrDRepSeedsContainer& container_;
  double angleTolerance_ = 0.0;
  std::optional<double> maxDraftAngle_;
  std::optional<double> maxNeutralAngle_;
  KyrListPtrKyrFace faces_;
};
