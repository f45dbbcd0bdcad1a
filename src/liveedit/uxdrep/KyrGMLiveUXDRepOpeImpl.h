#pragma once

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCell;
class KyrCrvLimits;
class KyrCurve;
class KyrEdge;
class KyrFace;
class KyrGeoFactory;
class KyrMathPoint;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopData;
class KyrVertex;

/// The work of the parameter-edit representation operator: from a live body, a location face,
/// the feature's manifolds and the changed parameters, it builds new bodies in the operator's
/// factory, one per changed parameter it handles (its dimension lines or halo) and one per
/// feature (a vertex at the feature's anchor point). The input body is only read. The kinds of
/// feature (chamfer, draft, fillet) build their own geometry (ComputeRepresentation); this base
/// raises the invalid-internal-data error there.
class KyrGMLiveUXDRepOpeImpl : public KyrExtTopOperator {
 public:
  /// The operator identifier, "UXDRepOpe".
  static const char* const kOperatorId;

  KyrGMLiveUXDRepOpeImpl();
  /// Releases the parameters it owns (read by the loader); the bodies are the factory's.
  ~KyrGMLiveUXDRepOpeImpl() override;

  /// Stores the inputs once before the run (a null factory, data, body or first body, or a call
  /// after the run, is reported to the null report); one null body entry per current manifold
  /// and per parameter.
  void SetInputs(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body, KyrCell* locationCell,
                 KyrMathPoint* locationPoint, const KyrListPtrKyrManifold& currentManifolds,
                 KyrBody* firstBody, const KyrListPtrKyrManifold& firstManifolds,
                 const KyrListPtrKyrManifoldParameter& parameters);
  /// Appends the parameter bodies and the manifold bodies, null entries included.
  void GetResultBodies(KyrListPtrKyrBody& parameterBodies, KyrListPtrKyrBody& manifoldBodies) const;
  const char* GetOperatorId() const override;
  /// Builds the geometry: 0 when built, 1 when stopped early.
  virtual int ComputeRepresentation();
  /// Marks the run and builds the geometry.
  int RunOperator() override;
  /// The body and the first body as inputs (journal check 32), then the base's.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The common section, then one header block of version 1 (location cell tag, location
  /// point, the two manifold lists as tags, the non-null parameters' records).
  void WriteInput(KyrOrxStream& stream) override;
  void Dump(KyrOrxOutput& out) override { KyrExtTopOperator::Dump(out); }
  void DumpOutput(KyrOrxOutput&) {}
  void SetOwnsParameters(bool owns) { ownsParameters_ = owns ? 1 : 0; }

  KyrBody* GetBody() const { return body_; }
  KyrBody* GetFirstBody() const { return firstBody_; }
  KyrCell* GetLocationCell() const { return locationCell_; }
  const KyrMathPoint* GetLocationPoint() const { return locationPoint_; }
  const KyrListPtrKyrManifold& GetCurrentManifolds() const { return currentManifolds_; }
  const KyrListPtrKyrManifold& GetFirstManifolds() const { return firstManifolds_; }
  const KyrListPtrKyrManifoldParameter& GetParameters() const { return parameters_; }
  bool HasRun() const { return hasRun_ != 0; }

  // Geometry shared by the kinds.
  /// A new body holding one vertex at `point` (given back in `vertex`); null without factory.
  KyrBody* CreatePointBody(const KyrMathPoint& point, KyrVertex*& vertex);
  /// A new line edge of `body` from `start` to `end`, starting at `startVertex` when given.
  KyrEdge* CreateLineEdge(KyrBody* body, const KyrMathPoint& start, const KyrMathPoint& end,
                          KyrVertex* startVertex);
  /// The one edge that `face` shares with the cells of `manifolds`, with the cell touching it
  /// in `supportFace`; null otherwise.
  KyrEdge* FindBorderEdge(KyrFace* face, const KyrListPtrKyrCellManifold& manifolds,
                          KyrFace*& supportFace);

  KYR_DECLARE_POOL();

 protected:
  KyrListPtrKyrBody& ManifoldBodies() { return manifoldBodies_; }
  KyrListPtrKyrBody& ParameterBodies() { return parameterBodies_; }

  // The frame the kinds share (KyrGMLiveUXDRepOpeImpl_Frame.cpp).
  /// The step of a parameter body that could not be made.
  enum class SegmentFailure { kNone, kBody, kFirstEdge, kSecondEdge, kWire, kResultWire };
  /// A new body of the operator's factory, made as every body of the representation is.
  KyrBody* CreateRepresentationBody();
  /// The location cell when it is a face lying in the body, else null.
  KyrFace* GetLocationFaceInBody() const;
  /// When the feature's body (the last manifold body) is not made yet: makes it at `anchor` and
  /// adds its vertex to `result` in a new vertex-in-volume domain. False when that domain could
  /// not be made.
  bool AddAnchor(KyrBody* result, const KyrMathPoint& anchor);
  /// When parameter body `rank` is not made yet: makes it with one segment from `points[0]` to
  /// `points[1]` (`count` 2) or two chained ones through `points[1]` to `points[2]` (`count`
  /// 3), in one wire, and adds a wire of the same edges to `result`.
  SegmentFailure AddParameterBody(KyrBody* result, int rank, const KyrMathPoint* points, int count);
  /// Completes the made bodies and `result`, which becomes the operator's result.
  void CompleteRepresentation(KyrBody* result);

 private:
  KyrBody* body_ = nullptr;
  KyrBody* firstBody_ = nullptr;
  KyrCell* locationCell_ = nullptr;
  KyrMathPoint* locationPoint_ = nullptr;
  KyrListPtrKyrManifold currentManifolds_;
  KyrListPtrKyrManifold firstManifolds_;
  KyrListPtrKyrManifoldParameter parameters_;
  KyrListPtrKyrBody manifoldBodies_;
  KyrListPtrKyrBody parameterBodies_;
  unsigned char ownsParameters_ = 0;
  unsigned char hasRun_ = 0;
};

/// The representations of a chamfer's values: segments between its corner point, the point of
/// its first border edge and the opposite point (keys 7 to 10).
class KyrGMLiveUXDRepChamferImpl : public KyrGMLiveUXDRepOpeImpl {
 public:
  KYR_DECLARE_POOL();
  int ComputeRepresentation() override;
  /// The border edges of the location face towards the two sides found by the largest overlap
  /// of their intervals on the face; true when the parameter of the overlap's middle was set.
  bool FindOverlappingBorderEdges(const KyrListPtrKyrCellManifold& left,
                                  const KyrListPtrKyrCellManifold& right, KyrFace*& leftSupport,
                                  KyrFace*& rightSupport, KyrEdge*& leftEdge, KyrEdge*& rightEdge,
                                  double& parameter);
  /// 0 with the projection of `point` on `curve` between `limits`, 1 otherwise.
  int ProjectPointOnCurve(const KyrMathPoint& point, KyrCurve* curve, const KyrCrvLimits& limits,
                          KyrMathPoint& projected);
};

/// The representations of a draft's pulling direction (key 34) and angle (key 33).
class KyrGMLiveUXDRepDraftImpl : public KyrGMLiveUXDRepOpeImpl {
 public:
  KYR_DECLARE_POOL();
  int ComputeRepresentation() override;
};

/// The halo of a fillet's changed radius, estimated by the ribbon navigator.
class KyrGMLiveUXDRepFilletImpl : public KyrGMLiveUXDRepOpeImpl {
 public:
  KYR_DECLARE_POOL();
  int ComputeRepresentation() override;
};
