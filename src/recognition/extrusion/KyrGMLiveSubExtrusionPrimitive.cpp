// KyrGMLiveSubExtrusionPrimitive: a part of a divided extrusion primitive.

#include "KyrGMLiveSubExtrusionPrimitive.h"

// The base class receives the part's own vector and faces. The parent is a bare pointer, so it
// must outlive any use made of it through GetParentPrimitive.
KyrGMLiveSubExtrusionPrimitive::KyrGMLiveSubExtrusionPrimitive(const KyrMathVector& vector,
                                                               const KyrListPtrKyrFace& faces,
                                                               KyrGMLiveExtrusionPrimitive* parent)
    : KyrGMLiveExtrusionPrimitive(vector, faces), _ParentPrimitive(parent) {}

KyrGMLiveSubExtrusionPrimitive::~KyrGMLiveSubExtrusionPrimitive() = default;
