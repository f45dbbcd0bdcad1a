// The cutting and judging of an occurrence by another: relimitation (cut, then keep what lies
// in or on the cutting occurrence), subdivision (cut, every piece placed), selection of one
// piece, disconnection into connected parts, and homogenisation of two cuttings.

#include <exception>

#include "KyrSubdCleanContentsOfBoundaries.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

namespace {
constexpr unsigned int kInvalidPosition = 0x20003;
constexpr unsigned int kInvalidStatus = 0x20004;
constexpr unsigned int kInvalidBoolean = 0x20006;

bool IsDefinite(KyrSubdPosition position) {
  return position == KyrSubdPositionOut || position == KyrSubdPositionIn ||
         position == KyrSubdPositionBoundary;
}

void Dissolve(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP* replacements) {
  occurrence->Destroy(replacements);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}
}  // namespace

void KyrSubdOccurence::Relimit(KyrSubdOccurence** treated, KyrSubdArrayOccurenceP* kept) {
  if (!treated || !kept) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP replacements(5);
  KyrSubdArrayOccurenceP pieces(5);
  int i = 0;
  std::exception_ptr held;
  try {
    Separate(*treated, pieces);
    for (; i < pieces.GetCount(); ++i) {
      KyrSubdOccurence* piece = pieces[i];
      if (!piece) KyrSubdBlockThrowInternalError();
      if (!IsLive(piece)) continue;
      KyrSubdStatus status = KyrSubdStatusUnset;
      // The vertices kept so far are listed among the replacements first: a dissolved piece
      // that ends on one of them (the dissolution of a piece before it handed it on, as two
      // pieces of a line touching a circle from outside do at the point of contact) leaves it
      // alive, and only what it adds is kept.
      for (int k = 0; k < kept->GetCount(); ++k)
        if ((*kept)[k] && (*kept)[k]->GetDimension() == 0) replacements.Add((*kept)[k]);
      Select(&piece, &status, &replacements);
      if (status == KyrSubdStatusKept) {
        kept->Add(piece);
      } else if (status == KyrSubdStatusReplaced) {
        for (int r = 0; r < replacements.GetCount(); ++r)
          if (IsLive(replacements[r])) kept->FindOrAdd(replacements[r]);
      } else {
        KyrSubdBlockThrowInternalError(kInvalidStatus);
      }
      replacements.Reset();
    }
  } catch (const KyrError&) {
    held = std::current_exception();
    // All or nothing: what was kept and what is left to judge is dissolved. The error that
    // stopped the work is the one passed on: a failure of the clean-up (a not-yet-built step
    // among them, which the marker count still records) does not replace it, and each piece
    // is cleaned on its own so that one failure leaves the others cleaned.
    for (int k = 0; k < kept->GetCount(); ++k) {
      try {
        if (IsLive((*kept)[k])) Dissolve((*kept)[k], nullptr);
      } catch (const KyrError&) {
      }
    }
    kept->RemoveAllFrom(0);
    for (int j = i; j < pieces.GetCount(); ++j) {
      try {
        if (IsLive(pieces[j])) Dissolve(pieces[j], nullptr);
      } catch (const KyrError&) {
      }
    }
  }
  pieces.Reset();
  if (held) std::rethrow_exception(held);
}

void KyrSubdOccurence::Subdivide(KyrSubdOccurence** treated, KyrSubdArrayOccurenceP* pieces) {
  if (!treated || !pieces) KyrSubdBlockThrowInternalError();
  Separate(*treated, *pieces);
  for (int i = 0; i < pieces->GetCount(); ++i) {
    KyrSubdOccurence* piece = (*pieces)[i];
    if (!piece) KyrSubdBlockThrowInternalError();
    KyrSubdPosition position = KyrSubdPositionUnset;
    Position(piece, position);
    if (!IsDefinite(position)) KyrSubdBlockThrowInternalError(kInvalidPosition);
  }
}

void KyrSubdOccurence::Select(KyrSubdOccurence** piece, KyrSubdStatus* status,
                              KyrSubdArrayOccurenceP* replacements) {
  if (!piece || !status) KyrSubdBlockThrowInternalError();
  KyrSubdPosition position = KyrSubdPositionUnset;
  *status = KyrSubdStatusUnset;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int level = parameters->_SoftwareConfiguration
                        ? parameters->_SoftwareConfiguration->GetOrxLevel(
                              "Orx_Versionning_Boolean_OutForMultiConfused")
                        : 0;
  Position(*piece, position);

  if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary) {
    *status = KyrSubdStatusKept;
    return;
  }
  if (position != KyrSubdPositionOut) {
    *status = KyrSubdStatusError;
    KyrSubdBlockThrowInternalError(kInvalidPosition);
  }

  KyrSubdOccurence* out = *piece;
  if (out->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean multiConfused = KyrSubdBooleanFalse;
  if (out->IsIE() == KyrSubdBooleanTrue &&
      level >= KyrOrxVersionLevel_Boolean_OutForMultiConfused) {
    KyrSubdEdge* edge = out->CastToEdge();
    if (!edge) KyrSubdBlockThrowInternalError();
    multiConfused = edge->GetMultiConfused();
    if (multiConfused == KyrSubdBooleanFalse) {
      KyrSubdEdge* pair = edge->GetInter();
      if (pair && pair->IsIE() == KyrSubdBooleanTrue) multiConfused = pair->GetMultiConfused();
    }
  }
  // The other edges confused with several ones go with an OUT piece that is one of them.
  KyrSubdArrayConfusedEdgeP others(2);
  KyrVqCell* cell = out->GetClass();
  if (cell && cell->GetDimension() == 1 && multiConfused == KyrSubdBooleanTrue) {
    KyrVqEdge* model = cell->CastToEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    model->RetrieveMultiConfusedEdge(&others);
  }
  Dissolve(out, replacements);
  *piece = nullptr;
  *status = KyrSubdStatusReplaced;
  for (int i = 0; i < others.GetCount(); ++i)
    if (IsLive(others[i])) Dissolve(others[i], replacements);
}

KyrSubdStatus KyrSubdOccurence::Disconnect(KyrSubdArrayOccurenceP* pieces) {
  if (!pieces) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean touched = IsTouched();
  const KyrSubdBoolean modifiable = IsModifiable();
  if (touched == KyrSubdBooleanFalse) {
    pieces->Add(this);
    return KyrSubdStatusKept;
  }
  if (touched != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(kInvalidBoolean);

  KyrSubdOccurence* working = this;
  if (modifiable == KyrSubdBooleanFalse) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (!parameters) KyrSubdBlockThrowInternalError();
    working = SmartDuplicate(parameters->_ContainerBody, nullptr);
  } else if (modifiable != KyrSubdBooleanTrue) {
    KyrSubdBlockThrowInternalError(kInvalidBoolean);
  }
  if (!IsLive(working)) KyrSubdBlockThrowInternalError();
  working->DisconnectBoundary(KyrSubdBooleanFalse);
  working->FlattenTreatment(nullptr);
  const KyrSubdStatus status = working->DisconnectInterior(*pieces);
  if (working == this) return status;
  if (status == KyrSubdStatusReplaced) {
    working->Isolate();
    AddInGlobalGarbageCollectorOrDelete(working);
  }
  return KyrSubdStatusKept;
}

KyrSubdBoolean KyrSubdOccurence::Homogenize(KyrSubdOccurence** other, KyrSubdStatus* status,
                                            KyrSubdArrayOccurenceP* pieces,
                                            KyrSubdArrayOccurenceP* selection,
                                            unsigned char force) {
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  if (!other || !*other) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean result = KyrSubdBooleanFalse;

  KyrSubdArrayOccurenceP intersection(2);
  IntersectTopology(*other, &intersection);

  KyrSubdBoolean valid;
  if (force == 1 && level >= KyrOrxVersionLevel_Boolean_HomogenizeForce &&
      CastToIntersectionEdge() && (*other)->CastToIntersectionEdge())
    valid = (*other)->CastToIntersectionEdge()->IntersectionIsValidatedByIntersectionEdgeOreille(
        CastToIntersectionEdge(), &intersection);
  else
    valid = (*other)->ValidateIntersection(this, intersection);

  if (valid == KyrSubdBooleanTrue) {
    if (!status || !pieces || !selection) KyrSubdBlockThrowInternalError();
    if (level >= KyrOrxVersionLevel_Subd_Homogenize_CalculateTouchedOnConfusedFace) {
      if (KyrSubdConfusedFace* face = CastToConfusedFace())
        KyrSubdFace::CalculateTouched(face, configuration, KyrSubdBooleanFalse);
      if (KyrSubdConfusedFace* face = (*other)->CastToConfusedFace())
        KyrSubdFace::CalculateTouched(face, configuration, KyrSubdBooleanFalse);
    }
    result = HomogenizationSelect(*other, *selection);
    *status = DisconnectClass(KyrSubdBooleanFalse, pieces);
    if (*status == KyrSubdStatusReplaced) {
      result = KyrSubdBooleanTrue;
      KyrSubdArrayOccurenceP* work = parameters ? parameters->_CurrentOccurences : nullptr;
      if (work && work->Remove(this) >= 0) work->Concat(*pieces);
    }
  } else if (level >= KyrOrxVersionLevel_Subd_Homogenize_CleanIntersectionIfNotValid) {
    KyrSubdArrayOccurenceP both(2);
    both.Add(this);
    both.Add(*other);
    KyrSubdCleanContentsOfBoundaries(&both);
  }
  return result;
}
