// Several uses of one model edge lying on each other in one face or wire (a multi-confused
// stack) are reduced: the stack is split by direction, one edge of each opposite pair (or the
// single odd one) stays, and the others leave the reference.

#include "KyrError.h"
#include "KyrListTypes.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kInaccurateContact = "TopObInTopoInaccurateContact_ERR_4526";
constexpr const char* kCatalog = "KyrTopologicalObjects";

// The face's flattened count moved by `step`, written back between 0 and 127.
void MoveFlattenedCount(KyrSubdFace* face, int step) {
  if (!face) return;
  int count = face->GetFlattened() + step;
  if (count < 0) count = 0;
  if (count > 127) count = 127;
  face->SetFlattened(static_cast<int16_t>(count));
}

KyrVqVertex* ModelVertexOf(KyrSubdBoundingVertex* vertex) {
  KyrVqCell* cell = vertex ? vertex->GetClass() : nullptr;
  return cell ? cell->CastToVertex() : nullptr;
}

// Takes the first edge of `list` out of it; null for an empty list, 0x2000d for a null entry.
KyrSubdBoundingEdge* TakeFirst(KyrSubdArrayBoundingEdgeP& list) {
  if (list.GetCount() == 0) return nullptr;
  KyrSubdBoundingEdge* first = list[0];
  if (!first) KyrSubdBlockThrowInternalError(0x2000d);
  list.RemoveByIndex(0);
  return first;
}

}  // namespace

KyrTopOpInError* KyrSubdBoundingEdge::CreateError4526(KyrSubdEdge* edge,
                                                      KyrSoftwareConfiguration* configuration) {
  KyrListPtrKyrTopology originals;
  GetOriginalEdges(edge, configuration, originals);
  if (originals.Size() == 0) return nullptr;
  return KyrSubdBooleanOperators::ThrowTopOpInError(configuration, originals, kInaccurateContact,
                                                    kCatalog);
}

void KyrSubdBoundingEdge::RaiseAsInaccurateContact(KyrError& caught, KyrSubdEdge* edge,
                                                   KyrSoftwareConfiguration* configuration) {
  if (KyrTopObjInternalError::IsNotYetBuilt(caught)) throw;
  KyrTopOpInError* contact = CreateError4526(edge, configuration);
  if (!contact) throw;
  KyrTopOpInError raised(*contact);
  delete contact;
  caught.Flush();
  KYR_THROW(raised);
}

KyrSubdStatus KyrSubdBoundingEdge::FlattenClass(KyrSubdFace* face, KyrVqWire* wire,
                                                KyrSubdArrayBoundingEdgeP* edges) {
  // 1. The session and the configuration's general level.
  if (!edges) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("");
  const int mode = static_cast<int>(parameters->_OperationType);
  KyrSubdStatus status = KyrSubdStatusKept;
  try {
    // 2. The class and the two ends of this edge in the direction of the material.
    KyrVqCell* cell = RetrieveClass();
    KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* first = nullptr;
    KyrSubdBoundingVertex* last = nullptr;
    RetrieveTopologicalLimits(RetrieveOriVsMaterial(), first, last);
    KyrVqVertex* s = ModelVertexOf(first);
    KyrVqVertex* e = ModelVertexOf(last);
    if (!s || !e) KyrSubdBlockThrowInternalError();
    KyrSubdArrayBoundingEdgeP forward(5);
    KyrSubdArrayBoundingEdgeP backward(5);
    KyrSubdBoundingEdge* reference = nullptr;

    // 3. The border edges of every use of the class in the reference, split by direction.
    KyrSubdArrayMemEdgeP& uses = model->GetSubdEdges();
    KyrSubdArrayOccurenceP borders;
    for (int i = 0; i < uses.GetCount(); ++i) {
      KyrSubdEdge* use = uses[i];
      if (!use) KyrSubdBlockThrowInternalError(0x2000d);
      use->RetrieveBorderInRef(face, wire, borders);
      for (int j = 0; j < borders.GetCount(); ++j) {
        KyrSubdEdge* border = dynamic_cast<KyrSubdEdge*>(borders[j]);
        KyrSubdBoundingEdge* bounding = border ? border->CastToBoundingEdge() : nullptr;
        if (!bounding) KyrSubdBlockThrowInternalError();
        if (bounding->GetMultiConfused() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
        if (!reference && bounding->IsMultiConfusedReference() == KyrSubdBooleanTrue)
          reference = bounding;
        KyrSubdBoundingVertex* from = nullptr;
        KyrSubdBoundingVertex* to = nullptr;
        bounding->RetrieveTopologicalLimits(bounding->RetrieveOriVsMaterial(), from, to);
        KyrVqVertex* a = ModelVertexOf(from);
        KyrVqVertex* b = ModelVertexOf(to);
        if (!a || !b) KyrSubdBlockThrowInternalError();
        if (a == s && b == e) {
          forward.Add(bounding);
        } else if (a == e && b == s) {
          backward.Add(bounding);
        } else {
          KyrSubdBlockThrowInternalError();
        }
      }
      borders.RemoveAllFrom(0);
    }

    // 4. The size of the stack.
    const int f = forward.GetCount();
    const int k = backward.GetCount();
    const int n = f + k;
    if (n < 1) KyrSubdBlockThrowInternalError();

    if (n == 1) {
      // 5. A single edge is no longer multi-confused.
      KyrSubdBoundingEdge* single = f == 1 ? forward[0] : backward[0];
      if (!single) KyrSubdBlockThrowInternalError(0x2000d);
      single->SetMultiConfused(KyrSubdBooleanFalse);
      single->SetMultiConfusedOnHomologue(KyrSubdBooleanFalse);
      MoveFlattenedCount(face, -1);
      return status;
    }

    if (n % 2 == 0) {
      // 6. An even stack keeps one opposite pair.
      bool pair = true;
      if (f != k) {
        if (mode == 8 && wire) {
        } else if (mode == 8 && face) {
          // A face of the healer keeps its two edges running the same way.
          if (n != 2) KyrSubdBlockThrowInternalError();
          forward.RemoveAllFrom(0);
          backward.RemoveAllFrom(0);
          pair = false;
        } else if (mode == 8) {
          KyrSubdBlockThrowInternalError();
        } else if (mode == 7 && level >= KyrOrxVersionLevel_Projection_GetProjectedPoint) {
        } else {
          KyrSubdBlockThrowInternalError();
        }
      }
      if (pair) {
        KyrSubdBoundingEdge* a = TakeFirst(forward);
        KyrSubdBoundingEdge* b = TakeFirst(backward);
        // A pair with an edge-curve use that has no confused partner (the second use of a seam
        // lying on the other operand's seam: the confusion along it took the first use only)
        // holds one confusion, the edge's own with the other operand, not a stack of them: it
        // stays, as the confused face across still stands on it as its limit. (A confusion
        // limit edge without partner has nothing to give up and takes part as written.)
        const auto lonePlainUse = [](KyrSubdBoundingEdge* use) {
          return use->IsEC() == KyrSubdBooleanTrue && !use->GetConfusedEdge();
        };
        if (reference && a && b && !lonePlainUse(a) && !lonePlainUse(b)) {
          if (reference != a && reference != b) KyrSubdBlockThrowInternalError();
          reference->LinkWithCutting(a, b);
          a->DestroyMultiConfused();
          b->DestroyMultiConfused();
        }
        MoveFlattenedCount(face, 2 - n);
      }
    } else {
      // 7. An odd stack keeps one edge of the longer direction.
      KyrSubdArrayBoundingEdgeP& longer = f > k ? forward : backward;
      const int shorter = f > k ? k : f;
      if (longer.GetCount() != shorter + 1) KyrSubdBlockThrowInternalError();
      KyrSubdBoundingEdge* kept = TakeFirst(longer);
      if (!kept) KyrSubdBlockThrowInternalError();
      if (reference && reference != kept) {
        // The kept edge takes the reference's confusion; the reference takes the kept edge's.
        KyrSubdEdge* referencePartner = reference->GetConfusedEdge();
        KyrSubdEdge* keptPartner = kept->GetConfusedEdge();
        if (!referencePartner) KyrSubdBlockThrowInternalError();
        reference->SetConfusedEdge(keptPartner);
        if (keptPartner) keptPartner->SetConfusedEdge(reference);
        referencePartner->SetConfusedEdge(kept);
        kept->SetConfusedEdge(referencePartner);
      }
      kept->SetMultiConfused(KyrSubdBooleanFalse);
      kept->SetMultiConfusedOnHomologue(KyrSubdBooleanFalse);
      MoveFlattenedCount(face, -n);
    }

    // 8. The edges left in the stack leave the reference; this edge is left to the caller.
    for (int i = 0; i < backward.GetCount(); ++i) forward.Add(backward[i]);
    for (int i = 0; i < forward.GetCount(); ++i) {
      KyrSubdBoundingEdge* gone = forward[i];
      if (!gone) KyrSubdBlockThrowInternalError(0x2000d);
      if (gone == this) {
        status = KyrSubdStatusReplaced;
        continue;
      }
      const int index = edges->Find(gone);
      if (index < 0) KyrSubdBlockThrowInternalError();
      edges->RemoveByIndex(index);
      gone->IsolateMultiConfused(KyrSubdBooleanFalse, nullptr);
      KyrSubdOccurence* dead = gone;
      AddInGlobalGarbageCollectorOrDelete(dead);
    }
  } catch (KyrError& caught) {
    // 9. From the level of the flattening error, the failure is shown on the edge's model
    // edges as an inaccurate contact.
    if (level < KyrOrxVersionLevel_FlattenEdgeError) throw;
    RaiseAsInaccurateContact(caught, this, configuration);
  }
  return status;
}
