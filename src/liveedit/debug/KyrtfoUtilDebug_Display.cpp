// The display marks of the debug aids: colours put on objects, cells and bodies, the standard
// look of a debugged body, names looked up in a factory, middle points and lines between edges.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxDebug.h"
#include "KyrOrxDebugUI.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxMode.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrTopTools.h"
#include "KyrTorus.h"
#include "KyrUnicodeString.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoEdgeUtil.h"
#include "KyrtfoUtilDebug.h"
#include "KyrtfoVertexRepAttr.h"
#include "KyrtfoVertexUtil.h"

namespace {

// The palette of 13 colours, numbered from 1.
constexpr int kPalette[13][3] = {{0, 0, 15},  {15, 0, 0},  {0, 15, 0},  {15, 0, 15}, {15, 15, 0},
                                 {0, 15, 15}, {15, 7, 0},  {10, 0, 15}, {4, 8, 0},   {10, 0, 0},
                                 {3, 10, 15}, {15, 9, 12}, {0, 12, 6}};

// Both a null object and one whose implementation is null are skipped silently, so the list and
// table loops below pass their entries on without testing them.
void Color(KyrIOrxObject* object, int red, int green, int blue) {
  if (KyrOrxObject* impl = object ? object->GetImpl() : nullptr) impl->PutColor(red, green, blue);
}

// Colours `object` and, when it is a body, every face of the body.
void ColorObjectAndFaces(KyrIOrxObject* object, int red, int green, int blue) {
  if (!object) return;
  Color(object, red, green, blue);
  // Only the faces (dimension 2) follow the body's colour; its edges and vertices keep theirs.
  // PutColorOnCellDim calls Color for each face, not this function, so there is no recursion.
  if (auto* body = dynamic_cast<KyrBody*>(object))
    KyrtfoUtilDebug::PutColorOnCellDim(body, 2, red, green, blue);
}

// Hides every vertex of `body` that carries no display attribute.
void HideBareVertices(KyrBody* body) {
  KyrListPtrKyrCell vertices;
  // The vertices are gathered into a list of their own before any attribute is attached, so the
  // loop does not walk the body while changing it.
  body->GetAllCells(vertices, 0);
  for (KyrCell* cell : vertices) {
    auto* vertex = dynamic_cast<KyrVertex*>(cell);
    // A vertex that already has a display attribute is left as it is, whatever that attribute
    // shows; no second one is stacked on it.
    if (vertex && vertex->GetImpl(0) && !KyrtfoVertexUtil::FindRepAttr(vertex))
      new KyrtfoVertexRepAttr(*vertex, 0, 5);  // the vertex holds it from now on
  }
}

}  // namespace

// The longest side of the bounding box, used as the scale of the markers and offsets: a box of 40
// x 120 x 30 gives 120. An empty box gives 1000 so that sizes derived from it do not collapse to
// zero.
double KyrtfoUtilDebug::GetBodyMaxLength(KyrBody& body) {
  const KyrMathBox box = body.GetBoundingBox();
  if (box.IsEmpty()) return 1000.0;
  const KyrMathPoint& low = box.GetLow();
  const KyrMathPoint& high = box.GetHigh();
  return std::max({std::fabs(high.GetX() - low.GetX()), std::fabs(high.GetY() - low.GetY()),
                   std::fabs(high.GetZ() - low.GetZ())});
}

// Evaluates a point and its normal on the shell that holds the face. A null face, or one for which
// no shell is found in this body, gives the origin, which a caller cannot tell from a real point
// there.
KyrMathPoint KyrtfoUtilDebug::GetMiddlePoint(KyrBody& body, KyrFace* face, bool offset) {
  KyrShell* shell = face ? KyrTopTools::GetShell(&body, face) : nullptr;
  if (!shell) return KyrMathPoint(0, 0, 0);
  KyrMathPoint point;
  KyrMathVector normal;
  KyrTopTools::EvalNormalOnShell(shell, point, normal, face);
  if (!offset) return point;
  normal.Normalize();
  // The shift is 0.2 % of the body's largest extent, along the unit normal: 0.24 for a body of
  // length 120. Normalizing first makes the shift independent of the length of the evaluated
  // normal.
  return point + normal * (GetBodyMaxLength(body) * 0.002);
}

KyrMathPoint KyrtfoUtilDebug::GetMiddlePoint(KyrBody& body, const KyrListPtrKyrFace& faces,
                                             bool offset) {
  // The mean over every entry, null ones counted; an empty list has the origin.
  if (faces.Size() == 0) return KyrMathPoint(0, 0, 0);
  KyrMathVector sum(0, 0, 0);
  const KyrMathPoint origin(0, 0, 0);
  // The list is 1-based. A null entry adds nothing to the sum yet still weighs in the divisor, so
  // it pulls the mean towards the origin: faces at (2,0,0) and (4,0,0) plus one null entry give
  // (2,0,0). A face without a shell has the same effect.
  for (int i = 1; i <= faces.Size(); ++i)
    if (faces[i]) sum += GetMiddlePoint(body, faces[i], offset) - origin;
  return origin + sum * (1.0 / faces.Size());
}

// Turns the manifold into its faces and averages their middle points through the list overload, so
// each face weighs the same whatever its area.
KyrMathPoint KyrtfoUtilDebug::GetMiddlePoint(KyrBody& body, KyrCellManifold* manifold,
                                             bool offset) {
  KyrListPtrKyrCellManifold manifolds;
  if (manifold) manifolds.Append(manifold);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  return GetMiddlePoint(body, faces, offset);
}

KyrMathPoint KyrtfoUtilDebug::GetMiddlePoint(KyrBody& body, KyrDeclarativeManifold* manifold,
                                             bool offset) {
  KyrListPtrKyrFace faces;
  // A null manifold leaves the face list empty, and the list overload then answers with the
  // origin.
  if (manifold) KyrGMTessformUtilities::GetFaces(*manifold, faces);
  return GetMiddlePoint(body, faces, offset);
}

namespace {

// Two unit directions of the plane normal to `normal`, as a plane of that normal chooses them.
void NormalPlaneDirections(const KyrMathVector& normal, KyrMathVector& first, KyrMathVector& second) {
  // The plane is used only for its two in-plane directions; its origin plays no part. The normal
  // must not be zero, which both callers check beforehand.
  const KyrMathPlane plane{KyrMathPoint(), KyrMathDirection(normal)};
  first = plane.GetFirstDirection().GetVector();
  second = plane.GetSecondDirection().GetVector();
}

// Colours a marker surface, puts it in creation mode and appends it to `objects` when given.
KyrOrxObject* Mark(KyrGeometry* made, int red, int green, int blue,
                   KyrListPtrKyrGeometry* objects) {
  // A failed creation stops here, so the collecting list never receives a null entry. The object
  // returned is the same one that was appended, not a second one.
  if (!made) return nullptr;
  made->PutColor(red, green, blue);
  made->SetMode(KyrOrxModeCreation);
  if (objects) objects->Append(made);
  return made;
}

}  // namespace

// The marker surfaces keep the maximal limits that the factory gives them: the platform's
// elementary surfaces take no limits of their own.
void KyrtfoUtilDebug::DisplayArrow(KyrBody& body, const KyrMathPoint& start,
                                   const KyrMathPoint& end, int red, int green, int blue,
                                   KyrListPtrKyrGeometry* objects) {
  if (!body.GetFactory()) return;
  // All proportions come from the body, not from the arrow's length: for a body of length 200 the
  // shaft has a radius of 0.2 and the tip lies 1.0 beyond the end point.
  const double size = GetBodyMaxLength(body);
  KyrMathVector direction = end - start;
  const double length = direction.Norm();
  if (length <= 0.0) return;  // no direction to point along
  direction = direction * (1.0 / length);
  // The head is added past the end, so the shaft covers the whole of start to end and the apex
  // lies outside that segment.
  const KyrMathPoint tip = end + direction * (5.0 * size / 1000.0);
  DisplayCylinder(body, start, end, size / 1000.0, red, green, blue, objects);
  DisplayCone(body, end, tip, red, green, blue, objects);
}

void KyrtfoUtilDebug::DisplayCurveArrow(KyrBody& body, const KyrMathPoint& first,
                                        const KyrMathPoint& second, const KyrMathVector& direction,
                                        int red, int green, int blue,
                                        KyrListPtrKyrGeometry* objects) {
  if (!body.GetFactory()) return;
  const double tube = GetBodyMaxLength(body) / 5000.0;
  const double d = first.DistanceTo(second);
  const double pi = std::acos(-1.0);
  // The angle whose arc is ten tube radii long on a circle of radius d / 2, capped at a quarter of
  // pi for close points. With a body of length 100 the tube is 0.02; d = 10 gives 0.2 / 5 = 0.04
  // radian, while d = 0.1 would give 4 and is capped. The test on d avoids a division by zero.
  const double gap = d > 0.0 ? std::min(pi / 4.0, (10.0 * tube) / (0.5 * d)) : pi / 4.0;
  auto* torus = dynamic_cast<KyrTorus*>(
      DisplayTorus(body, first, second, direction, tube, gap, red, green, blue, objects));
  // No torus means coincident points, a direction aligned with them, or a failed creation; the
  // cones are then left out too, as their bases are computed from the torus.
  if (!torus) return;
  KyrMathAxis axis;
  torus->GetAxisSystem(axis);
  const double radius = torus->GetMajorRadius();
  const KyrMathPoint& centre = axis.GetOrigin();
  // DisplayTorus points the first axis direction from the centre to the second point, so angle 0
  // is that point. The two angles lie at equal distances on either side of it, and both cones have
  // their apex there.
  for (double angle : {gap, 2.0 * pi - gap}) {
    const KyrMathPoint base = centre + axis.GetFirstDirection() * (radius * std::cos(angle)) +
                              axis.GetSecondDirection() * (radius * std::sin(angle));
    DisplayCone(body, base, second, red, green, blue, objects);
  }
}

KyrOrxObject* KyrtfoUtilDebug::DisplayCylinder(KyrBody& body, const KyrMathPoint& first,
                                               const KyrMathPoint& second, double radius, int red,
                                               int green, int blue,
                                               KyrListPtrKyrGeometry* objects) {
  KyrGeoFactory* factory = body.GetFactory();
  if (!factory) return nullptr;
  const KyrMathVector along = second - first;
  // Coincident points give no axis direction, so nothing is made. This must come before
  // NormalPlaneDirections, which needs a non-zero normal.
  if (along.Norm() <= 0.0) return nullptr;
  KyrMathVector d1, d2;
  NormalPlaneDirections(along, d1, d2);
  KyrMathAxis axis;
  // The two points fix only the origin and direction of the axis; the distance between them is not
  // passed to the surface.
  axis.Set(first, d1, d2, along);
  return Mark(factory->CreateCylinder(axis, radius), red, green, blue, objects);
}

KyrOrxObject* KyrtfoUtilDebug::DisplayCone(KyrBody& body, const KyrMathPoint& base,
                                           const KyrMathPoint& apex, int red, int green, int blue,
                                           KyrListPtrKyrGeometry* objects) {
  KyrGeoFactory* factory = body.GetFactory();
  if (!factory) return nullptr;
  // The vector runs from the apex to the base because the axis origin is put at the apex with
  // radius 0: the cone must widen towards the base and not away from it.
  const KyrMathVector along = base - apex;
  if (along.Norm() <= 0.0) return nullptr;
  KyrMathVector d1, d2;
  NormalPlaneDirections(along, d1, d2);
  KyrMathAxis axis;
  axis.Set(apex, d1, d2, along);
  // The wall at pi / 3 from the base plane: the platform's half angle, from the axis, is pi / 6.
  return Mark(factory->CreateCone(axis, 0.0, std::acos(-1.0) / 6.0), red, green, blue, objects);
}

// Lays a circle that has the segment from first to second as its diameter, in the plane that also
// contains the direction, and wraps the tube around it.
KyrOrxObject* KyrtfoUtilDebug::DisplayTorus(KyrBody& body, const KyrMathPoint& first,
                                            const KyrMathPoint& second,
                                            const KyrMathVector& direction, double tubeRadius,
                                            double, int red, int green, int blue,
                                            KyrListPtrKyrGeometry* objects) {
  KyrGeoFactory* factory = body.GetFactory();
  if (!factory) return nullptr;
  // The plane through first, second and first + direction.
  KyrMathVector u = second - first;
  if (u.Norm() <= 0.0) return nullptr;
  u = u * (1.0 / u.Norm());
  // Removes the part of the direction that runs along u, leaving the perpendicular part. For
  // points (0,0,0) and (10,0,0) and direction (3,4,0), u is (1,0,0), v becomes (0,4,0) and then
  // (0,1,0), the normal is (0,0,1), the centre (5,0,0) and the major radius 5.
  KyrMathVector v = direction - u * u.Dot(direction);
  // The test is made before v is normalized, so it depends on the length of the direction given: a
  // very short vector is refused as well, even when perpendicular to u. It also protects the
  // division that follows.
  if (v.Norm() <= factory->GetResolution()) return nullptr;  // the three points are aligned
  v = v * (1.0 / v.Norm());
  const KyrMathVector normal = u ^ v;
  const KyrMathPoint centre = first + (second - first) * 0.5;
  const double major = first.DistanceTo(centre);
  KyrMathAxis axis;
  axis.Set(centre, u, v, normal);
  // The tube is held to three quarters of the major radius, so it stays thinner than the circle it
  // follows, even for close points: with a major radius of 5 it is at most 3.75.
  return Mark(factory->CreateTorus(axis, major, std::min(tubeRadius, 0.75 * major)), red, green,
              blue, objects);
}

KyrLine* KyrtfoUtilDebug::CreateLineBetween2Edges(KyrGeoFactory* factory, KyrEdge* first,
                                                  KyrEdge* second, const int* color) {
  char test[8];
  // Nothing is created in the factory when this test answers true, so callers must accept a null
  // line even for two valid edges.
  if (KyrOrxIsUnderNox::IsUnderNox(test, static_cast<int>(sizeof test))) return nullptr;
  if (!factory || !first || !second || first == second) return nullptr;
  KyrMathPoint p1, p2;
  // Zero is the success code of ComputeMiddlePoint. Both points are needed before the line is
  // created, so a failure on either edge leaves nothing behind in the factory.
  if (KyrtfoEdgeUtil::ComputeMiddlePoint(first, p1) != 0 ||
      KyrtfoEdgeUtil::ComputeMiddlePoint(second, p2) != 0)
    return nullptr;
  KyrLine* line = factory->CreateLine(p1, p2);
  if (!line) return nullptr;
  line->SetMode(KyrOrxModeDefault);
  KyrOrxDebug::Show(line);
  // A given colour must point to at least three integers, read as red, green and blue; null
  // selects the default.
  if (color)
    line->PutColor(color[0], color[1], color[2]);
  else
    line->PutColor(5, 15, 15);
  return line;
}

void KyrtfoUtilDebug::GetColorPalette(int index, int& red, int& green, int& blue) {
  // Indices above 13 wrap round: 14 gives 1 again, the first row. Index 0 gives 0 and -3 gives -3,
  // and the clamp on the next line brings both to the first row, so the table is not read out of
  // bounds.
  const int number = ((index - 1) % 13) + 1;  // C++ keeps the dividend's sign, as asked
  const int row = std::clamp(number, 1, 13) - 1;
  red = kPalette[row][0];
  green = kPalette[row][1];
  blue = kPalette[row][2];
}

void KyrtfoUtilDebug::PutColorPaletteOnObjects(KyrIOrxObject* object, int index) {
  int red = 0, green = 0, blue = 0;
  GetColorPalette(index, red, green, blue);
  ColorObjectAndFaces(object, red, green, blue);
}

// Shade i of n, with i counted from 1. Green falls from 15 to 0 while odd ranks keep full red and
// even ones fade, so neighbours stay distinct. For n = 5 the (red, green) pairs are (15,15),
// (7,11), (15,7), (2,3) and (15,0), blue being 15 throughout. Outside 1 to n the values can leave
// the range 0 to 15.
void KyrtfoUtilDebug::PutPinkBlueTwoGradualColor(KyrIOrxObject* object, int i, int n) {
  // For n = 1 the divisor would be zero; it is raised to 1, and the only rank gets green 0.
  const int d = std::max(n - 1, 1);
  const short red = static_cast<short>(i % 2 != 0 ? 15 : (10 * (n - i)) / d);
  const short green = static_cast<short>((15 * (n - i)) / d);
  ColorObjectAndFaces(object, red, green, 15);
}

void KyrtfoUtilDebug::PutYellowOrangeTwoGradualColor(KyrIOrxObject* object, int i, int n) {
  const int d = std::max(n - 1, 1);
  // Even ranks from 2 to n get a green between 8 and 12, clearly below the 15 of the odd ones. For
  // n = 5, rank 2 has 15 / 4 + 8 = 11 and rank 4 has 5 / 4 + 8 = 9, with integer division.
  const short green = static_cast<short>(i % 2 != 0 ? 15 : (5 * (n - i)) / d + 8);
  const short blue = static_cast<short>((15 * (n - i)) / d);
  ColorObjectAndFaces(object, 15, green, blue);
}

// Dimension 0 selects the vertices, 1 the edges and 2 the faces. The body object itself is not
// coloured.
void KyrtfoUtilDebug::PutColorOnCellDim(KyrBody* body, int dimension, int red, int green,
                                        int blue) {
  if (!body) return;
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, static_cast<short>(dimension));
  PutColorOnCellList(cells, red, green, blue);
}

void KyrtfoUtilDebug::PutColorOnCellList(const KyrListPtrKyrCell& cells, int red, int green,
                                         int blue) {
  for (int i = 1; i <= cells.Size(); ++i) Color(cells[i], red, green, blue);
}

void KyrtfoUtilDebug::PutColorOnCellHashTable(const KyrCellHashTable& cells, int red, int green,
                                              int blue) {
  // The hash table is read from index 0 to Size() - 1, unlike the lists of this file, which start
  // at 1.
  for (int i = 0; i < cells.Size(); ++i) Color(cells.Get(i), red, green, blue);
}

void KyrtfoUtilDebug::PutColorOnFaceList(const KyrListPtrKyrFace& faces, int red, int green,
                                         int blue) {
  for (int i = 1; i <= faces.Size(); ++i) Color(faces[i], red, green, blue);
}

void KyrtfoUtilDebug::PutColorOnFaceHashTable(const KyrFaceHashTable& faces, int red, int green,
                                              int blue) {
  KyrListPtrKyrFace list;
  faces.ConvertTo(list);
  PutColorOnFaceList(list, red, green, blue);
}

void KyrtfoUtilDebug::PutSelectColorOnInputCells(const KyrListPtrKyrCell& cells) {
  PutColorOnCellList(cells, 12, 14, 15);
}

void KyrtfoUtilDebug::PutSelectColorOnInputCells(const KyrListPtrListPOfKyrCell& lists) {
  // A null inner list is skipped; it would otherwise be dereferenced to reach the overload for a
  // single list.
  for (int i = 1; i <= lists.Size(); ++i)
    if (lists[i]) PutSelectColorOnInputCells(*lists[i]);
}

// Faces become grey, 13 for a volumic body and 8 for any other. Mode 2 gives edges or vertices the
// same grey so that they blend into the faces; other modes paint them black. Vertex mode 0 also
// hides the vertices, so mode 1 leaves them black without adding any attribute.
void KyrtfoUtilDebug::ResetColorAsLumenverse(KyrBody* body, int vertexMode, int edgeMode) {
  if (!body) return;
  const int g = KyrtfoBodyUtil::IsVolumic(body) ? 13 : 8;
  PutColorOnCellDim(body, 2, g, g, g);
  const int e = edgeMode == 2 ? g : 0;
  PutColorOnCellDim(body, 1, e, e, e);
  const int v = vertexMode == 2 ? g : 0;
  PutColorOnCellDim(body, 0, v, v, v);
  if (vertexMode == 0) HideBareVertices(body);
}

// Vertices take the colour of the edges, so those that stay visible because they already had a
// display attribute do not stand out. Faces are not touched.
void KyrtfoUtilDebug::ResetEdgeColorAsLumenverse(KyrBody* body, int red, int green, int blue) {
  if (!body) return;
  PutColorOnCellDim(body, 1, red, green, blue);
  PutColorOnCellDim(body, 0, red, green, blue);
  HideBareVertices(body);
}

// With keep true, only vertices without a display attribute change, so existing ones survive. With
// keep false the call is a toggle on each vertex: the bare ones receive the attribute and the
// others lose theirs, so a body with mixed vertices ends with the two groups swapped.
void KyrtfoUtilDebug::HideShowVertices(KyrBody* body, bool keep) {
  if (!body) return;
  KyrListPtrKyrCell vertices;
  body->GetAllCells(vertices, 0);
  for (KyrCell* cell : vertices) {
    auto* vertex = dynamic_cast<KyrVertex*>(cell);
    // The implementation is tested here because the attribute is removed through it further down.
    if (!vertex || !vertex->GetImpl(0)) continue;
    KyrtfoVertexRepAttr* attribute = KyrtfoVertexUtil::FindRepAttr(vertex);
    if (!attribute)
      new KyrtfoVertexRepAttr(*vertex, 0, 5);  // the vertex holds it from now on
    else if (!keep)
      vertex->GetImpl(0)->RemoveAttribute(attribute);
  }
}

void KyrtfoUtilDebug::ReleaseAllEdgeAttribute(KyrBody* body) {
  if (!body) return;
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  // Walks a list gathered beforehand, so releasing the attributes does not disturb the loop.
  for (KyrCell* cell : edges)
    if (auto* edge = dynamic_cast<KyrEdge*>(cell))
      KyrtfoEdgeUtil::ReleaseKyrtfoEdgeRepAttribute(edge);
}

// Scans the factory's objects one by one and stops at the first body with exactly this name, so a
// call costs a full walk when the name is free. False is also the answer for a null name or
// factory, where nothing was searched.
bool KyrtfoUtilDebug::IsNameOnBodyAlreadyExist(const char* name, KyrGeoFactory* factory) {
  if (!name || !factory) return false;
  for (KyrOrxObject* object = factory->First(); object; object = factory->Next(object)) {
    auto* body = dynamic_cast<KyrBody*>(object->GetInterface());
    if (!body) continue;
    KyrUnicodeString current;
    KyrBodyGetName(body, current);
    if (current == KyrUnicodeString(name)) return true;
  }
  return false;
}

// Sets the visibility of each body in the factory both ways: listed bodies are shown again even if
// they were hidden before, and an empty list hides every body. Objects that are not bodies keep
// their state.
void KyrtfoUtilDebug::HideAllBodiesExceptList(KyrGeoFactory* factory,
                                              const KyrListPtrKyrBody& bodies) {
  if (!factory) return;
  for (KyrOrxObject* object = factory->First(); object; object = factory->Next(object)) {
    auto* body = dynamic_cast<KyrBody*>(object->GetInterface());
    if (!body) continue;
    // Locate gives a 1-based position, so a value above zero means that the body is in the list.
    if (bodies.Locate(body) > 0)
      KyrOrxDebug::Show(object);
    else
      KyrOrxDebug::NoShow(object);
  }
}

// The result is null on success as well as on refusal, so it cannot be used to tell whether the
// text was displayed.
KyrOrxAnnotation* KyrtfoUtilDebug::PutAnnotationOnCell(KyrCell* cell, const KyrUnicodeString& text,
                                                       const int* color, const char* name,
                                                       const double* position) {
  KyrOrxObject* object = cell ? cell->GetImpl() : nullptr;
  if (!object || !KyrOrxDebug::KyrOrxDebugUI(object) || text.GetLengthInByte() == 0) return nullptr;
  KyrMathPoint at;
  // A given position must hold three values and takes precedence over the cell. Without it the
  // estimated centre of the cell is used, and when the cell has no such implementation the point
  // keeps its default-constructed value.
  if (position) {
    at = KyrMathPoint(position[0], position[1], position[2]);
  } else if (KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell)) {
    vq->EstimateCenter(at);
  }
  // The display takes single-precision positions.
  at = KyrMathPoint(static_cast<float>(at.GetX()), static_cast<float>(at.GetY()),
                    static_cast<float>(at.GetZ()));
  const int black[3] = {0, 0, 0};
  const int* rgb = color ? color : black;
  KyrOrxDebugUI::AddText(name, object, text.CastToCharPtr(), at, rgb[0], rgb[1], rgb[2], 1, 111);
  // The platform's display records the text and hands back no annotation object.
  return nullptr;
}
