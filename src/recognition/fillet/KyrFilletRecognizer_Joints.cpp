// The sides of the bones around a joint at older levels: each joint face is recognised alone by
// the surface recognizer, and the faces of the bones around it are typed by the border of the
// joint face they touch, by the canonical joint faces they bound, or by the supports of the
// joint face seen as a fillet piece.

#include <algorithm>
#include <memory>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFilletRecognizer.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathConstants.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTolerance.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

namespace {

constexpr int kFilletSurfaceType = 6;

// The contexts typed so far, with the value of each.
struct TypedContexts {
  // Parallel lists: the value at a position belongs to the context at the same position. Only
  // Record may add to them, always to both. Their order is that of first typing, not that of the
  // joint's contexts, so look values up through Find.
  KyrListPtrKyrCellManifold contexts;
  KyrRawCollint values;
  // When false, the first value recorded for a context stands. When true, a later larger one
  // replaces it: 1 then 2 ends as 2, while 2 then 1 stays 2.
  bool keepLarger = false;

  // Positions count from 1, and 0 means the context has no value yet.
  int Find(KyrCellManifold* context) const { return contexts.Locate(context); }
  void Record(KyrCellManifold* context, int value) {
    const int at = Find(context);
    if (at == 0) {
      contexts.Append(context);
      values.Append(value);
    } else if (keepLarger && value > values[at]) {
      values[at] = value;
    }
  }
  // An empty list counts as fully typed.
  bool AllTyped(const KyrListPtrKyrCellManifold& all) const {
    for (KyrCellManifold* context : all)
      if (Find(context) == 0) return false;
    return true;
  }
};

KyrFace* FirstFace(KyrCellManifold* manifold) {
  if (manifold == nullptr) return nullptr;
  KyrListPtrKyrCellManifold one;
  one.Append(manifold);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(one, faces);
  return faces.Size() > 0 ? faces[1] : nullptr;
}

// Both faces are dereferenced, so neither may be null. The list behind `common` is overwritten
// even when no edge is shared.
bool ShareEdges(KyrFace* first, KyrFace* second, KyrListPtrKyrEdge* common = nullptr) {
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetCommonEdges(*first, *second, edges);
  if (common != nullptr) *common = edges;
  return edges.Size() > 0;
}

}  // namespace

// Works in two stages. First each joint face recognised as a fillet records a value, 1 or 2, for
// contexts that touch it; then these values become one side per context, with untyped contexts
// filled in and the result shifted towards 1.
void KyrFilletRecognizer::OldRecognizeJointAndDefineType(KyrLiveBody* liveBody,
                                                         KyrListPtrKyrCellManifold& manifolds,
                                                         KyrListPtrKyrCellManifold& contexts,
                                                         KyrRawCollint& sides) {
  // Cleared before the checks, so every early return leaves an empty list rather than sides from a
  // previous call.
  sides.RemoveAll();
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (configuration == nullptr || factory == nullptr || liveBody == nullptr) return;
  const int level = configuration->GetOrxLevel("");
  KyrRecognizerContext* recognizerContext = GetRecognizerContext();
  const double lengthTolerance = GetLengthTolerance();
  const double angleTolerance = GetAngleTolerance();
  KyrBody* body = liveBody->GetBody();
  if (body == nullptr) return;

  KyrListPtrKyrFace jointFaces, contextFaces;
  KyrGMTessformUtilities::GetFaces(manifolds, jointFaces);
  KyrGMTessformUtilities::GetFaces(contexts, contextFaces);
  const int n = contexts.Size();
  TypedContexts typed;
  typed.keepLarger = level >= KyrOrxVersionLevel_FilletRecog_ComplexJointSplit;

  // One context face whose convexity differs from that of the first is enough. With fewer than two
  // context faces this stays false, and no untyped context is matched by convexity later.
  bool mixed = false;
  if (level >= KyrOrxVersionLevel_GMTessform_JointConvexityOrdering) {
    for (int i = 2; i <= contextFaces.Size(); ++i)
      if (KyrGMLiveFilletUtilities::GetFilletFaceConvexity(contextFaces[i], body, nullptr) !=
          KyrGMLiveFilletUtilities::GetFilletFaceConvexity(contextFaces[1], body, nullptr))
        mixed = true;
  }
  // The context faces whose cell manifold is a context of the joint.
  auto contextOf = [&](KyrFace* face) -> KyrCellManifold* {
    KyrCellManifold* manifold = face ? liveBody->GetCellManifoldFromCell(face) : nullptr;
    return manifold != nullptr && contexts.Locate(manifold) != 0 ? manifold : nullptr;
  };

  // This one threshold governs several steps below: the recognizer context, the edge rule for
  // canonical faces, how a lone face is recognised, whether the second support side counts, and
  // the final shift of the sides.
  const bool contextInOrdering =
      level >= KyrOrxVersionLevel_FilletRecog_RecognizerContextInJointOrdering;
  int canonicalCount = 0;
  for (KyrFace* face : jointFaces) {
    if (face == nullptr) continue;
    KyrListPtrKyrEdge borders;
    KyrGMTessformUtilities::GetBorders(face, borders);
    KyrSurfaceRecognizer* raw = nullptr;
    KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
        factory, configuration, face, lengthTolerance, angleTolerance, raw);
    if (raw == nullptr) continue;
    // Takes ownership at once, so the recognizer is deleted on each of the continue paths below.
    std::unique_ptr<KyrSurfaceRecognizer> recognizer(raw);
    if (contextInOrdering && recognizerContext != nullptr)
      recognizer->SetRecognizerContext(recognizerContext);
    recognizer->SetFilletDetection();
    recognizer->SetAcceptG2FilletDetection();
    recognizer->Run();
    // Faces of another surface type give no value and are not counted as canonical, so a single
    // one prevents the all-canonical case.
    if (recognizer->GetSurfaceType() != kFilletSurfaceType) continue;

    int canonicity = 0;
    recognizer->GetFilletCanonicity(canonicity);
    // Counted before the exits for fully typed contexts, since the total is later compared with
    // the number of joint faces and must not depend on the typing.
    if (canonicity == 2 && level >= KyrOrxVersionLevel_IntFeatOrder_CanonicalJointFaces)
      ++canonicalCount;
    int direction = recognizer->GetFilletIsoparDir();
    // Direction 3 is settled from the surface types found in both directions. Types 1 and 5 give
    // direction 1, and 5 and 1 give direction 2; a pair such as 1 and 1 leaves it at 3, and the
    // face goes on to the later branches.
    if (direction == 3) {
      int first = 0, second = 0;
      double radius = 0.0, further = 0.0;
      recognizer->GetFilletData(1, first, radius, further);
      recognizer->GetFilletData(2, second, radius, further);
      if (first == 1 && (second == 2 || second == 5))
        direction = 1;
      else if (second == 1 && (first == 2 || first == 5))
        direction = 2;
    }

    if (direction == 1 || direction == 2) {
      // From this level on a face is still read when every context has a value, which can alter a
      // value only if keepLarger is set.
      if (level < KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision &&
          typed.AllTyped(contexts))
        continue;
      int surfaceType = 0, filletType = 0;
      double radius = 0.0, first = 0.0, second = 0.0;
      std::vector<int> borderTypes;
      recognizer->GetFilletData(direction, surfaceType, filletType, radius, first, second,
                                borderTypes);
      for (KyrFace* other : contextFaces) {
        KyrCellManifold* context = contextOf(other);
        if (context == nullptr) continue;
        KyrListPtrKyrEdge common;
        ShareEdges(other, face, &common);
        for (int b = 1; b <= borders.Size(); ++b) {
          if (common.Locate(borders[b]) == 0) continue;
          // Borders count from 1 and border types from 0. With border types 1, 3, 2, 3, a context
          // on the third border reads type 2 and gets the value 2, while one on the second gets 1.
          // A border beyond the vector reads 0 and also gives 1. The first shared border decides.
          const int type = b <= static_cast<int>(borderTypes.size()) ? borderTypes[b - 1] : 0;
          typed.Record(context, type == 1 || type == 2 ? 2 : 1);
          break;
        }
      }
    } else if (canonicity == 2 && contextInOrdering) {
      if (typed.AllTyped(contexts)) continue;
      for (KyrFace* other : contextFaces) {
        KyrCellManifold* context = contextOf(other);
        if (context == nullptr) continue;
        KyrListPtrKyrEdge common, bounding;
        ShareEdges(other, face, &common);
        KyrListPtrKyrFace alone;
        alone.Append(other);
        KyrGMTessformUtilities::GetCommonBoundingEdges(alone, jointFaces, bounding);
        // The context gets a value only if it shares as many edges with this face as with the
        // joint faces together. With one edge here and two in total, this face leaves it untyped.
        if (common.Size() > 0 && common.Size() == bounding.Size()) typed.Record(context, 2);
      }
    } else if (level >= KyrOrxVersionLevel_FilletRecog_LogicalRecogForTypesOrdering) {
      // A container of its own keeps the pieces of this lone face apart from those in the agent's
      // container, which WalkPieces reads.
      KyrDRepSeedsContainer container;
      KyrListPtrKyrFace single;
      single.Append(face);
      long result = 0;
      if (contextInOrdering) {
        result = RecognizeFilletPieces(*body, single, container);
      } else {
        KyrRecognizerParams params(configuration, factory);
        params.GetBounds().Set(KyrRecognitionBounds::kFilletRadiusMin, 0.0);
        params.GetBounds().Set(KyrRecognitionBounds::kFilletRadiusMax, KyrPI);
        // The context, like the excluded list and the container, is declared before the recognizer
        // that receives its address, so it is destroyed after it. Keep that order.
        KyrRecognizerContext context(configuration, params);
        const KyrTolerance& tolerance = factory->GetTolerance();
        KyrListPtrKyrFace excluded;
        KyrFilletSurfaceTypeRecognizer surfaces(configuration, body, single, &tolerance, &context,
                                                &container, &excluded);
        surfaces.SetVariableFilletAuthorized(IsVariableFilletAuthorized());
        result = surfaces.Run();
      }
      KyrListPtrKyrDRepSeed pieces;
      container.GetRecogPrimitives(pieces);
      // Only the first piece is used; a nonzero result or an empty container leaves the contexts
      // as they are.
      KyrGMLiveFilletRibbonPiece* piece = result == 0 && pieces.Size() > 0 && pieces[1]
                                              ? pieces[1]->GetAsFilletRibbonPiece()
                                              : nullptr;
      if (piece == nullptr || typed.AllTyped(contexts)) continue;
      KyrListPtrKyrFace side1, side2;
      piece->GetSupportFaces(side1, side2);
      // Values are collected first and recorded together, because whether they count at all is
      // known only after all context faces have been seen.
      KyrListPtrKyrCellManifold found;
      KyrRawCollint values;
      bool support = false;
      for (KyrFace* other : contextFaces) {
        KyrCellManifold* context = contextOf(other);
        if (context == nullptr || !ShareEdges(other, face)) continue;
        const bool onSupport =
            side1.Locate(other) != 0 || (contextInOrdering && side2.Locate(other) != 0);
        const int value = onSupport ? 1 : 2;
        found.Append(context);
        values.Append(value);
        // A face that touches only contexts off its supports would give nothing but 2s, and these
        // are dropped. Without keepLarger, at least one support context must also be still
        // untyped.
        if (value == 1 && (typed.keepLarger || typed.Find(context) == 0)) support = true;
      }
      if (support)
        for (int i = 1; i <= found.Size(); ++i) typed.Record(found[i], values[i]);
    }
  }
  const bool allCanonical = jointFaces.Size() > 0 && canonicalCount == jointFaces.Size();

  if (n == 0) return;
  // No joint face gave a value, so there is nothing to tell the contexts apart and all get side 1.
  if (typed.contexts.Size() == 0) {
    for (int i = 1; i <= n; ++i) sides.Append(1);
    return;
  }
  int largest = typed.values[1];
  for (int i = 2; i <= typed.values.Size(); ++i) largest = std::max(largest, typed.values[i]);
  if (level < KyrOrxVersionLevel_FilletRecog_BonesTypesOrdering) {
    sides = typed.values;
    for (int i = typed.values.Size() + 1; i <= n; ++i) sides.Append(largest + 1);
  } else if (allCanonical) {
    // When every joint face is canonical, the values recorded above are set aside.
    for (int i = 1; i <= n; ++i) sides.Append(1);
  } else {
    KyrListPtrKyrCellManifold peers;
    if (level >= KyrOrxVersionLevel_GMTessform_JointConvexityOrdering) {
      KyrCellManifold* reference = nullptr;
      for (KyrCellManifold* context : contexts) {
        const int at = typed.Find(context);
        // The reference is the first context, in the joint's order, that holds the largest value.
        // Untyped contexts of the same convexity join its side instead of opening a new one.
        if (at != 0 && typed.values[at] == largest) {
          reference = context;
          break;
        }
      }
      KyrFace* referenceFace = FirstFace(reference);
      if (mixed && referenceFace != nullptr) {
        const short convexity =
            KyrGMLiveFilletUtilities::GetFilletFaceConvexity(referenceFace, body, nullptr);
        for (KyrCellManifold* context : contexts) {
          if (typed.Find(context) != 0) continue;
          KyrFace* first = FirstFace(context);
          if (first != nullptr &&
              KyrGMLiveFilletUtilities::GetFilletFaceConvexity(first, body, nullptr) == convexity)
            peers.Append(context);
        }
      }
    }
    // Suppose A has 1, B has 2, and C and D are untyped. If the convexities are mixed and C
    // matches B, C gets 2 and D gets 3; without peers both get 3.
    for (KyrCellManifold* context : contexts) {
      const int at = typed.Find(context);
      if (at != 0)
        sides.Append(typed.values[at]);
      else
        sides.Append(peers.Locate(context) != 0 ? largest : largest + 1);
    }
  }
  // There is at least one context here, and each path above has appended at least one side, so the
  // first entry exists.
  int smallest = sides[1], top = sides[1];
  for (int i = 2; i <= sides.Size(); ++i) {
    smallest = std::min(smallest, sides[i]);
    top = std::max(top, sides[i]);
  }
  // Below the level only a list made up entirely of 2s is reset to 1, and 2, 3, 2 stays as it is.
  // From the level on, the whole list moves down until its smallest side is 1, so 2, 3, 2 becomes
  // 1, 2, 1 and the differences are kept.
  if (!contextInOrdering) {
    if (smallest == 2 && top == 2)
      for (int i = 1; i <= sides.Size(); ++i) sides[i] = 1;
  } else if (smallest > 1) {
    for (int i = 1; i <= sides.Size(); ++i) sides[i] -= smallest - 1;
  }
}
