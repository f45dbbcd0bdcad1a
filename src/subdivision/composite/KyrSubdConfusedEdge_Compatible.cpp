// Whether two confused edges may stand for one confusion: the question that the report of a
// confusion limit onto another use of an edge asks before it takes a limit of one of them.

#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

KyrSubdBoolean KyrSubdConfusedEdge::IsCompatibleWith(KyrSubdConfusedEdge* other) {
  KyrSubdOccurence* self = this;
  KyrSubdOccurence* theirs = other;
  if (!IsLive(self) || !IsLive(theirs)) KyrSubdBlockThrowInternalError();
  // Only the class cut of the booleans needs the two confusions to match: a run that splits
  // each occurrence alone at its cuttings never joins the limits of two uses.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (parameters && parameters->_DisconnectionMode != KyrSubdBooleanTrue)
    return KyrSubdBooleanTrue;
  // A multi-confused edge belongs to several confusions at once; no pair of ends tells it apart.
  if (GetMultiConfused() == KyrSubdBooleanTrue || other->GetMultiConfused() == KyrSubdBooleanTrue)
    return KyrSubdBooleanTrue;
  if (other == this) return KyrSubdBooleanTrue;
  // The ends of each edge, as model vertices reached through the intersection vertices of its
  // limits; the two edges may run either way along their containers, so the ends compare as an
  // unordered pair. An end without class proves nothing and makes no match.
  KyrVqCell* mine[2] = {nullptr, nullptr};
  KyrVqCell* yours[2] = {nullptr, nullptr};
  GetExtremityClasses(&mine[0], &mine[1]);
  other->GetExtremityClasses(&yours[0], &yours[1]);
  if (!mine[0] || !mine[1] || !yours[0] || !yours[1]) return KyrSubdBooleanFalse;
  const bool same = (mine[0] == yours[0] && mine[1] == yours[1]) ||
                    (mine[0] == yours[1] && mine[1] == yours[0]);
  return same ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}
