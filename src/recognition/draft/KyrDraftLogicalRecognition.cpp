/*
 * Turns faces on draft surfaces, or on offsets of them, into draft pieces in three passes whose
 * order matters. The first makes and remembers pieces for faces lying directly on a draft surface.
 * The second handles the offsets, copying angle and direction from the remembered piece of the
 * reference face. The third looks for neutral faces along the neutral curve of the remembered
 * pieces. Last, the offsets' pieces copy the neutral data of their references, whose neutral cells
 * are not set before the third pass.
 */
#include "KyrDraftLogicalRecognition.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCurve.h"
#include "KyrDraftSurface.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);
constexpr unsigned kPlaneType = 0x6090004;
constexpr unsigned kConeType = 0x6053005;
// The analyser flag of the conical reading: the face alone.
constexpr unsigned char kAnalyserFlag = 1;

// The faces whose computed neutral curves are kept in the factory
// ("PreserveDraftFaceNeutralCurves": persistent face tags separated by commas, or the single value
// 1 for every face).
struct PreservedCurves {
  bool all = false;
  std::vector<unsigned> tags;

  // Parses the list once per run. "12,,40" gives tags 12 and 40, since an empty item yields no
  // number. "1" alone turns `all` on, while "1,5" means the two tags 1 and 5.
  static PreservedCurves Read() {
    PreservedCurves preserved;
    const char* text = KyrOrxDebugAvailable()
                           ? KyrMathDebug::_stringGetEnv("PreserveDraftFaceNeutralCurves")
                           : nullptr;
    if (!text) return preserved;
    std::vector<unsigned> values;
    std::string list(text);
    size_t start = 0;
    while (start <= list.size()) {
      // Without a further comma, find gives npos and the minimum cuts it to the list's size;
      // `start` then becomes size + 1, which ends the loop.
      const size_t end = std::min(list.find(',', start), list.size());
      unsigned value = 0;
      if (std::sscanf(list.substr(start, end - start).c_str(), "%u", &value) == 1)
        values.push_back(value);
      start = end + 1;
    }
    preserved.all = values.size() == 1 && values[0] == 1;
    // Zero is dropped because Holds uses tag 0 for a face without implementation; keeping it would
    // make such faces match.
    for (unsigned value : values)
      if (value != 0) preserved.tags.push_back(value);
    return preserved;
  }
  bool Holds(KyrFace* face) const {
    if (all) return true;
    const KyrOrxObject* impl = face->GetImpl();
    const unsigned tag = impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0;
    for (unsigned t : tags)
      if (t == tag) return true;
    return false;
  }
};

bool IsDraft(KyrSurface* surface) { return dynamic_cast<KyrDraftSurface*>(surface) != nullptr; }

// Normalises the negated vector again before building the direction; a vector without positive
// length falls back to (1, 0, 0) instead of being divided by its norm.
KyrMathDirection Reversed(const KyrMathDirection& direction) {
  KyrMathVector v = -direction.GetVector();
  if (!(v.Norm() > 0.0)) return KyrMathDirection(1, 0, 0);
  v.Normalize();
  return KyrMathDirection(v.GetX(), v.GetY(), v.GetZ());
}

// A null curve gives an empty list, so callers can pass on "no curve" without a test of their own.
KyrListPtrKyrCurve CurvesOf(KyrCurve* curve) {
  KyrListPtrKyrCurve curves;
  if (curve) curves.Append(curve);
  return curves;
}

}  // namespace

// The reference taken here is given back in the destructor, and the deleted copy operations keep
// that count balanced. The body and the container are held without a copy, so both must outlive
// the run.
KyrDraftLogicalRecognition::KyrDraftLogicalRecognition(
    KyrSoftwareConfiguration* configuration, KyrBody* body, const KyrListPtrKyrFace& faces,
    double angleTolerance, const double* maxDraftAngle, const double* maxNeutralAngle,
    KyrDRepSeedsContainer& container)
    : configuration_(configuration),
      body_(body),
      container_(container),
      angleTolerance_(angleTolerance),
      faces_(faces) {
  if (configuration_) configuration_->AddRef();
  if (maxDraftAngle) maxDraftAngle_ = *maxDraftAngle;
  if (maxNeutralAngle) maxNeutralAngle_ = *maxNeutralAngle;
}

KyrDraftLogicalRecognition::~KyrDraftLogicalRecognition() {
  if (configuration_) configuration_->Release();
}

// The container gets the piece, and `remembered` keeps pointers to it for the later passes. It is
// reset first, so a return without a piece leaves `remembered.piece` null, which the callers test.
long KyrDraftLogicalRecognition::PieceOnDraft(KyrFace* face, KyrDraftSurface* draft,
                                              bool convertAlways, Remembered& remembered) {
  remembered = Remembered{};
  const std::unique_ptr<KyrDraftDefinition> definition(draft->NewDraftDefinition());
  if (!definition) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  if (definition->excluded) return 0;
  KyrSurface* support = draft->GetUnderlyingSurface();
  if (!support) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrGMLiveDraftUtilities utilities(configuration_);
  bool taken = false;
  bool sign = false;
  double angle = 0.0;
  KyrMathDirection direction(1, 0, 0);
  // On a support that is neither plane nor cone, the definition's angle is turned into radians: 3
  // degrees become about 0.0524. A cone asks the conical reading instead, and `taken` says whether
  // it succeeded. On a plane `taken` stays false, so the piece gets neither angle nor direction
  // here.
  if (!support->IsATypeOf(kPlaneType) && !support->IsATypeOf(kConeType)) {
    angle = definition->angle * KyrPI / 180.0;
    direction = KyrGMLiveDraftUtilities::Normalised(definition->pullingDirection);
    sign = true;
    taken = true;
  } else if (support->IsATypeOf(kConeType)) {
    taken = utilities.GetConicalDraftData(body_, face, kAnalyserFlag, direction, angle);
  }
  KyrListPtrKyrFace rep;
  rep.Append(face);
  auto* piece = new KyrGMLiveDraftPiece(1, rep);
  if (taken || convertAlways) {
    const bool converted =
        utilities.GeometricAngleToFeatureAngle(body_, face, direction, angle) == 0;
    if (taken) {
      piece->SetData(angle, direction, KyrListPtrKyrCell());
      piece->SetNeutralCurves(CurvesOf(definition->neutralCurve), KyrListPtrKyrCell());
      // The flag stays set just when the angle came from the definition and the conversion failed;
      // the third pass then tries the conversion again. For a cone `sign` is false, so no second
      // try follows.
      piece->SetAngleSignNeedsValidation(converted ? false : sign);
    }
  }
  piece->SetDetectionType(1);
  container_.AddRecogPrimitive(piece);
  // The definition is deleted on return, so its curve pointer is copied out here for the third
  // pass.
  remembered = Remembered{piece, face, draft, definition->neutralCurve};
  return 0;
}

long KyrDraftLogicalRecognition::Run() {
  // Read once per process because the variable is static; changing the switch after the first run
  // has no effect.
  static const int stop =
      KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv("Stop_Logical_Recognition") : 0;
  if (stop != 0) return 0;
  if (!body_ || !KyrLiveBody::GetLiveBody(body_) || !body_->GetFactory()) return kFailure;
  KyrGeoFactory& factory = *body_->GetFactory();
  const PreservedCurves preserved = PreservedCurves::Read();
  KyrGMLiveDraftUtilities utilities(configuration_);

  // First pass: the faces on draft surfaces.
  std::vector<Remembered> remembered;
  for (KyrFace* face : faces_) {
    auto* draft = face ? dynamic_cast<KyrDraftSurface*>(face->GetSurface()) : nullptr;
    if (!draft) continue;
    Remembered entry;
    if (PieceOnDraft(face, draft, false, entry) != 0) return kFailure;
    if (entry.piece) remembered.push_back(entry);
  }

  // Second pass: the faces on offsets of draft surfaces.
  std::vector<std::pair<KyrGMLiveDraftPiece*, KyrGMLiveDraftPiece*>> paired;
  int references = 0;
  for (KyrFace* face : faces_) {
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    KyrSurface* reached = nullptr;
    // Faces lying directly on a draft surface were handled in the first pass and must not get a
    // second piece; a face that leads to no reference draft surface is skipped too.
    if (!surface || IsDraft(surface) ||
        KyrGMLiveDraftUtilities::GetReferenceDraftSurface(surface, reached) != 0)
      continue;
    auto* draft = dynamic_cast<KyrDraftSurface*>(reached);
    KyrFace* onDraft = nullptr;
    // No face of the body lies on the reached draft surface, so there is no piece to copy from and
    // the offset face gets its own piece from the definition.
    if (utilities.GetReferenceFace(body_, reached, onDraft) != 0 || !onDraft) {
      Remembered entry;
      if (PieceOnDraft(face, draft, true, entry) != 0) return kFailure;
      if (entry.piece) remembered.push_back(entry);
      continue;
    }
    KyrGMLiveDraftPiece* reference = nullptr;
    // When the reference face has no remembered piece, for instance because its definition is
    // excluded, the offset gets none either.
    for (const Remembered& entry : remembered)
      if (entry.face == onDraft) reference = entry.piece;
    if (!reference) continue;
    ++references;
    KyrListPtrKyrFace rep;
    rep.Append(face);
    auto* piece = new KyrGMLiveDraftPiece(1, rep);
    double angle = 0.0;
    KyrMathDirection direction(1, 0, 0);
    const bool hasAngle = reference->HasAngle(angle);
    const bool hasDirection = reference->HasPullingDirection(direction);
    if (hasAngle && hasDirection) {
      // Keeps the stored angle from being negative by turning angle and direction together: -0.1
      // with (0, 0, 1) becomes 0.1 with (0, 0, -1).
      if (angle > 0.0) {
        piece->SetData(angle, direction, KyrListPtrKyrCell());
      } else {
        piece->SetData(-angle, Reversed(direction), KyrListPtrKyrCell());
      }
    } else if (hasAngle) {
      piece->SetAngle(angle);
    } else if (hasDirection) {
      piece->SetPullingDirection(direction);
    }
    double ownAngle = 0.0;
    KyrMathDirection ownDirection(1, 0, 0);
    if (piece->HasAngle(ownAngle) && piece->HasPullingDirection(ownDirection) &&
        utilities.GeometricAngleToFeatureAngle(body_, face, ownDirection, ownAngle) == 0)
      reference->SetAngleSignNeedsValidation(false);
    piece->SetDetectionType(1);
    container_.AddRecogPrimitive(piece);
    paired.emplace_back(piece, reference);
  }
  if (static_cast<int>(paired.size()) != references) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }

  // Third pass: the neutral faces of the pieces of one face on a draft surface.
  std::vector<std::pair<KyrCurve*, KyrListPtrKyrFace>> searched;
  KyrListPtrListPOfKyrFace found;
  // `found` holds bare pointers to these lists and is passed to later searches. Each list is
  // allocated on its own, so growth of this vector does not move it, and it lives until Run
  // returns.
  std::vector<std::unique_ptr<KyrListPtrKyrFace>> owned;
  for (const Remembered& entry : remembered) {
    KyrListPtrKyrFace rep;
    entry.piece->GetRep(rep);
    // Pieces that the second pass made on an offset face itself are also remembered, but their
    // surface is not a draft surface, so they stop here without a neutral search.
    if (rep.Size() != 1 || !IsDraft(rep[1]->GetSurface())) continue;
    KyrCurve* curve = entry.curve;
    bool computed = false;
    if (!curve) {
      curve = entry.surface->NewNeutralCurve(factory);
      computed = curve != nullptr;
    }
    KyrListPtrKyrFace neutral;
    bool reused = false;
    // Pieces sharing one curve, compared by address, share one search. A null curve matches
    // nothing, and the search below is skipped for it, so its neutral list stays empty.
    for (const auto& [known, faces] : searched)
      if (curve && known == curve) {
        neutral = faces;
        reused = true;
      }
    if (!reused) {
      KyrMathDirection direction(1, 0, 0);
      const bool hasDirection = entry.piece->HasPullingDirection(direction);
      KyrListPtrKyrFace out;
      if (curve &&
          utilities.GetNeutralFaces(body_, entry.face, curve, hasDirection ? &direction : nullptr,
                                    maxDraftAngle_ ? &*maxDraftAngle_ : nullptr,
                                    maxNeutralAngle_ ? &*maxNeutralAngle_ : nullptr,
                                    angleTolerance_, found, out) == 0) {
        for (KyrFace* candidate : out) {
          const std::unique_ptr<KyrFaceAnalyzer> analyzer(
              KyrCreateFaceAnalyzer(configuration_, candidate, kAnalyserFlag, body_));
          // A candidate is dropped only when its analyser exists and IsConical returns 0; one
          // without analyser is kept.
          if (!analyzer || analyzer->IsConical() != 0) neutral.Append(candidate);
        }
      }
      owned.push_back(std::make_unique<KyrListPtrKyrFace>(neutral));
      found.Append(owned.back().get());
    }
    // A computed curve that leaves the factory after use is neither kept by the piece nor
    // compared with the next pieces' curves.
    const bool removed = computed && !preserved.Holds(entry.face);
    if (!reused && !removed) searched.emplace_back(curve, neutral);
    KyrListPtrKyrCell cells;
    for (KyrFace* face : neutral) cells.Append(face);
    const KyrListPtrKyrCurve curves = CurvesOf(removed ? nullptr : curve);
    double angle = 0.0;
    KyrMathDirection direction(1, 0, 0);
    // Second try for an angle whose first conversion failed. The sign is tested after the call,
    // and a negative angle is stored as its opposite with the direction reversed. The flag is
    // cleared only if the conversion worked this time.
    if (entry.piece->AngleSignNeedsValidation() && entry.piece->HasAngle(angle) &&
        entry.piece->HasPullingDirection(direction)) {
      const bool converted =
          utilities.GeometricAngleToFeatureAngle(body_, entry.face, direction, angle) == 0;
      if (angle > 0.0) {
        entry.piece->SetData(angle, direction, cells);
      } else {
        entry.piece->SetData(-angle, Reversed(direction), cells);
      }
      entry.piece->SetNeutralCurves(curves, KyrListPtrKyrCell());
      entry.piece->SetAngleSignNeedsValidation(!converted);
    } else {
      // Angle and direction need no change here, so just the neutral data are set.
      entry.piece->SetNeutralCells(cells);
      entry.piece->SetNeutralCurves(curves, KyrListPtrKyrCell());
    }
    // Removal comes last because the search above still used the curve. The piece has by then
    // received an empty curve list and `searched` has no entry for it, so neither points to the
    // removed curve.
    if (removed) factory.Remove(curve);
  }

  // The offsets' pieces take their reference's neutral data.
  for (const auto& [piece, reference] : paired) {
    KyrListPtrKyrCell cells;
    if (reference->HasNeutralCells(cells)) piece->SetNeutralCells(cells);
    KyrListPtrKyrCurve curves;
    KyrListPtrKyrCell onCurves;
    reference->GetNeutralCurves(curves, onCurves);
    piece->SetNeutralCurves(curves, onCurves);
  }
  return 0;
}
