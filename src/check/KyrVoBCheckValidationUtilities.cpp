/*
 * Decides whether an intersection element found between two occurrences can be accepted. No state
 * is kept between calls: the answer comes from the arguments, the replaced-faces table and the
 * option word. CheckOldCollision goes from an occurrence to its public face, from there to the old
 * face in the table, and tests the element against that. ValidateCollision branches on the kind of
 * element, intersection edge first, then intersection vertex, then confused face or edge, and
 * leaves other kinds unset.
 */
#include "KyrVoBCheckValidationUtilities.h"

#include <cstdint>

#include "KyrFace.h"
#include "KyrIntersectionCheckUtilities.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrSubdInternalError.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrVqLoop.h"
#include "KyrVqCell.h"

namespace {

// The public face of a face occurrence: the public object of its model cell, null when none.
KyrFace* FaceOf(KyrSubdOccurence* occurrence) {
  KyrVqCell* cell = occurrence->GetClass();
  return cell ? dynamic_cast<KyrFace*>(cell->GetInterface()) : nullptr;
}

// Whether `element` meets the old face `face`: 1 when it does, 2 otherwise.
int SplitByIntersection(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrSubdOccurence* element, KyrFace* face) {
  return KyrIntersectionCheckUtilities::CheckSplitByIntersection(factory, configuration, element,
                                                                 face);
}

}  // namespace

KyrSubdBoolean KyrVoBCheckValidationUtilities::CheckOldCollision(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSubdOccurence* element,
    KyrSubdOccurence* first, KyrSubdOccurence* second, KyrOrxHashTableWithAssoc* table) {
  if (!factory || !configuration || !element || !first || !second || !table)
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrFace* firstFace = FaceOf(first);
  KyrFace* secondFace = FaceOf(second);
  // An operand whose model cell is missing or is not a face cannot be looked up, so the question
  // stays undecided and is not an error.
  if (!firstFace || !secondFace) return KyrSubdBooleanUnset;
  auto* firstOld = static_cast<KyrFace*>(table->LocateAssoc(firstFace));
  auto* secondOld = static_cast<KyrFace*>(table->LocateAssoc(secondFace));
  // A face associated with itself appeared in the operation: it has no old face to compare with.
  if (firstOld == firstFace || secondOld == secondFace) return KyrSubdBooleanUnset;
  // One old face is enough to go on; with none there is nothing to compare. The trace word is
  // written after this test, so it appears only when a comparison really follows.
  if (!firstOld && !secondOld) return KyrSubdBooleanUnset;
  KyrOrxOutput::GetOut() << "CheckOldCollision" << "\n";
  // With two old faces the element must meet both. The second is tested only when the first has
  // answered 1, which spares an intersection.
  if (firstOld && secondOld) {
    if (SplitByIntersection(factory, configuration, element, firstOld) != 1)
      return KyrSubdBooleanUnset;
    return SplitByIntersection(factory, configuration, element, secondOld) == 1
               ? KyrSubdBooleanTrue
               : KyrSubdBooleanUnset;
  }
  return SplitByIntersection(factory, configuration, element, firstOld ? firstOld : secondOld) == 1
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanUnset;
}

namespace {

constexpr uint32_t kConfusionsAccepted = 0x10u;
constexpr uint32_t kVerticesExamined = 0x20u;
constexpr uint32_t kNotCrossingAccepted = 0x40u;
constexpr uint32_t kSameFaceVerticesAccepted = 0x1000u;

void Trace(const char* word) { KyrOrxOutput::GetOut() << word << "\n"; }

KyrVqWire* WireOf(KyrSubdOccurence* occurrence) {
  auto* edge = dynamic_cast<KyrSubdEdge*>(occurrence);
  return edge ? edge->ReturnWire() : nullptr;
}

// The model face of the loop that the edge curve `occurrence` lies in; null when any link of the
// way is missing.
KyrVqCell* ModelFaceOf(KyrSubdOccurence* occurrence) {
  // An edge that lies in no loop gives null here, which ValidateCollision treats as not being on a
  // common face.
  auto* edge = dynamic_cast<KyrSubdEdge*>(occurrence);
  KyrVqLoop* loop = edge ? edge->ReturnLoop() : nullptr;
  KyrSubdBoundingFace* face = loop ? loop->RetrieveFace() : nullptr;
  return face ? face->GetClass() : nullptr;
}

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

}  // namespace

KyrSubdBoolean KyrVoBCheckValidationUtilities::ValidateCollision(KyrSubdOccurence* element,
                                                                 KyrSubdOccurence* first,
                                                                 KyrSubdOccurence* second,
                                                                 KyrOrxVoBOptionControl* options) {
  if (!element || !first || !second || !options) KyrSubdBlockThrowInternalError(0x2000d);
  const uint32_t word = options->GetWord();
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  if (IsTrue(element->IsIE())) {
    KyrSubdIntersectionEdge* edge = element->CastToIntersectionEdge();
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    // This answer is provisional. With word 0x40 a non-crossing edge returns TRUE at the next
    // test; with 0x50 it goes on, and the container test below returns either this TRUE or its
    // own.
    if ((word & kNotCrossingAccepted) && edge->GetIntersectionCrossing() != 1) {
      answer = KyrSubdBooleanTrue;
      Trace("NotCrossingIEFound");
    }
    if (!(word & kConfusionsAccepted)) return answer;
    KyrSubdIntersectionEdge* partner = edge->GetInter();
    if (!partner) KyrSubdBlockThrowInternalError(0x2000d);
    // Containers on both sides mean the edge is not one-sided, so the crossing answer stands: with
    // word 0x10 alone that is unset. One missing container is enough for TRUE.
    if (edge->HasContainer() && partner->HasContainer()) return answer;
    Trace("OneConfusedIEFound");
    return KyrSubdBooleanTrue;
  }
  if (IsTrue(element->IsIV())) {
    KyrSubdIntersectionVertex* vertex = element->CastToIntersectionVertex();
    KyrSubdIntersectionVertex* inter = vertex ? KyrSubdIntersectionVertexGetInter(vertex) : nullptr;
    // The partner vertex is needed for the second container, so a missing one is the internal
    // error even when the option word would skip vertices.
    if (!vertex || !inter) KyrSubdBlockThrowInternalError(0x2000d);
    if (!(word & kVerticesExamined)) return KyrSubdBooleanUnset;
    KyrSubdOccurence* a = vertex->HasContainer();
    KyrSubdOccurence* b = inter->HasContainer();
    // A vertex without a container on one side is accepted before the kinds are looked at; the
    // tests below can therefore use both pointers.
    if (!a || !b) return KyrSubdBooleanTrue;
    if (IsTrue(a->IsEC()) && IsTrue(b->IsEC())) {
      // Both containers being wire edges refuses the vertex. This must come before the face
      // lookup, where a missing face would answer TRUE.
      if (WireOf(a) && WireOf(b)) return KyrSubdBooleanFalse;
      KyrVqCell* faceA = ModelFaceOf(a);
      KyrVqCell* faceB = ModelFaceOf(b);
      // Faces are compared by tag, not by pointer. Different faces, or a face that cannot be
      // reached, accept the vertex.
      if (!faceA || !faceB || faceA->GetTag() != faceB->GetTag()) return KyrSubdBooleanTrue;
      // From here both edges lie on one face. Two edge curve operands meeting at a vertex of
      // container dimension 1 are refused whatever the 0x1000 bit says; the bit decides the other
      // cases.
      if (IsTrue(first->IsEC()) && IsTrue(second->IsEC()) && vertex->GetContainerDimension() == 1)
        return KyrSubdBooleanFalse;
      return (word & kSameFaceVerticesAccepted) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
    }
    // Edge against face, in either order: a wire edge is refused, an edge that belongs to no wire
    // is accepted.
    if (IsTrue(a->IsEC()) && IsTrue(b->IsFace()))
      return WireOf(a) ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
    if (IsTrue(a->IsFace()) && IsTrue(b->IsEC()))
      return WireOf(b) ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
    // Reached when the containers are neither two edge curves nor an edge curve and a face, for
    // instance two faces.
    Trace("IVCollisionFound");
    return KyrSubdBooleanTrue;
  }
  const bool face = IsTrue(element->IsCF());
  // The trace word is written whether or not the confusion is accepted; only the 0x10 bit turns
  // the answer from unset into TRUE.
  if (face || IsTrue(element->IsCE())) {
    Trace(face ? "ConfusedFaceFound" : "ConfusedEdgeFound");
    return (word & kConfusionsAccepted) ? KyrSubdBooleanTrue : KyrSubdBooleanUnset;
  }
  return KyrSubdBooleanUnset;
}
