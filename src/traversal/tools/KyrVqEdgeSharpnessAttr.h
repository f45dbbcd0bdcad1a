#pragma once

#include "KyrOrxAttribute.h"
#include "KyrTopSharpness.h"

class KyrEdge;
class KyrFace;
class KyrOrxAttrId;
class KyrShell;
class KyrSurface;
struct KyrOrxAttributeDef;

/// The one-entry cache of an edge's global sharpness (class "KyrVqEdgeSharpnessAttr" of the
/// domain "NoAppDef", over KyrOrxAttribute): the last answer given for the edge with the faces,
/// their surfaces and orientations, and the shell it was asked in. Transient: it is never
/// written to a stream. The edge holds the attribute and outlives it.
class KyrVqEdgeSharpnessAttr : public KyrOrxAttribute {
 public:
  KyrVqEdgeSharpnessAttr();
  ~KyrVqEdgeSharpnessAttr() override;

  /// Secures the class's identifier once (its parent's first); answers the secured marker.
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition as the platform filled it when securing; null before.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function registered with the identifier: a new empty attribute.
  static KyrOrxAttribute* CreateAttribute();
  /// The class's identifier (the attribute-identifier query).
  virtual const KyrOrxAttrId& GetOrxAttrId() const;
  /// The class's definition, null before securing.
  virtual const KyrOrxAttributeDef* GetAttributeDefinition() const;

  /// The attribute of this class carried by `edge`, null when none or for a null edge.
  static KyrVqEdgeSharpnessAttr* GetOn(const KyrEdge* edge);
  /// Puts a new empty attribute on `edge` (which then holds its only reference) and answers
  /// it; null after a null report when the edge has no implementation.
  static KyrVqEdgeSharpnessAttr* PutOn(KyrEdge* edge);
  /// Forgets the cached answer (the edge's sharpness was declared or its geometry changed): the
  /// next question is computed again.
  void InvalidateCaches() override { known = false; }

  /// Whether the fields below hold an answer (set when one is cached).
  bool known = false;

  KyrShell* shell = nullptr;
  KyrFace* faceA = nullptr;
  KyrFace* faceB = nullptr;
  KyrSurface* surfaceA = nullptr;
  KyrSurface* surfaceB = nullptr;
  short surfaceOrientationA = 2;
  short surfaceOrientationB = 2;
  short shellOrientationA = 2;
  short shellOrientationB = 2;
  short relative = 2;
  KyrTopSharpness sharpness;
};
