/*
 * Computes the groups of bounded cells around one vertex of a body and keeps them for retrieval,
 * dumping, display and checking. The vertex comes from a constructor or from a recorded stream,
 * and RunOperator passes it with the context body to KyrTopGN_ComputeVertexBoundedCells, which
 * fills groups_. The result getter, the output dump, the result bodies and the geometric check all
 * read that list, so they have nothing to work on until a run has filled it. The manager owns the
 * groups and deletes them before a recomputation and on destruction.
 */
#include "KyrExtTopVertexBoundedCellsManager.h"

#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrExtTopVertexBoundedCells_Query.h"
#include "KyrOrxBoundedCellGroup.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqTopologyLabelString.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

namespace {
const char* const kOperatorId = "GenService_VertexBoundedCells";
}  // namespace

// Takes no vertex; ReadServiceInput can supply one afterwards from a recorded input.
KyrExtTopVertexBoundedCellsManager::KyrExtTopVertexBoundedCellsManager(KyrGeoFactory* factory,
                                                                       const KyrTopData* data,
                                                                       KyrBody* body)
    : KyrExtTopGenericServiceManager(factory, data, kOperatorId, body), groups_(0) {}

KyrExtTopVertexBoundedCellsManager::KyrExtTopVertexBoundedCellsManager(KyrGeoFactory* factory,
                                                                       const KyrTopData* data,
                                                                       KyrBody* body,
                                                                       KyrCell* vertex)
    : KyrExtTopGenericServiceManager(factory, data, kOperatorId, body),
      inputVertex_(vertex),
      groups_(0) {}

KyrExtTopVertexBoundedCellsManager::~KyrExtTopVertexBoundedCellsManager() {
  // The vertex is just forgotten, not deleted: unlike the groups, it does not belong to the
  // manager.
  inputVertex_ = nullptr;
  DeleteGroups();
}

// Emptying the list after the deletes matters, because both RunOperator and the destructor come
// through here and would otherwise delete the same groups twice.
void KyrExtTopVertexBoundedCellsManager::DeleteGroups() {
  for (KyrOrxBoundedCellGroup* group : groups_) delete group;
  groups_.RemoveAll();
}

int KyrExtTopVertexBoundedCellsManager::RunOperator() {
  // The body's check makes its own null report; a missing vertex, or a cell of the model that
  // is not a vertex, makes one here.
  KyrVqBody* body = CheckContextBody();
  KyrVqCell* vertex = inputVertex_ ? KyrOrxTopologyImpl::GetImplementVqCell(inputVertex_) : nullptr;
  if (!vertex || vertex->GetDimension() != 0) KyrOrxnull(__FILE__, __LINE__);
  if (body && vertex && vertex->GetDimension() == 0) {
    // Frees the groups of an earlier run while their pointers are still held, so the computation
    // starts from an empty list.
    DeleteGroups();
    KyrTopGN_ComputeVertexBoundedCells(GetContextBody(), inputVertex_, groups_,
                                       GetTopData().GetSoftwareConfiguration());
  }
  SetComputed();
  return 0;
}

// Replaces the content of the caller's list with pointers to groups the manager still owns. They
// dangle once the manager is destroyed or RunOperator recomputes, and the caller must not delete
// them.
void KyrExtTopVertexBoundedCellsManager::GetResult_VertexBoundedCells(
    KyrListPtrKyrOrxBoundedCellGroup& groups) {
  groups.RemoveAll();
  groups.Append(groups_);
}

void KyrExtTopVertexBoundedCellsManager::WriteServiceInput(KyrOrxStream& stream) {
  // The version goes first because ReadServiceInput decides from it whether to read the cells at
  // all; the two methods must keep the same order.
  stream.WriteShort(kRecordVersion, "iVersion");
  KyrListPtrKyrIOrxObject cells;
  cells.Append(inputVertex_);
  WriteCellsInFactory(stream, cells);
}

void KyrExtTopVertexBoundedCellsManager::ReadServiceInput(KyrOrxStream& stream) {
  short version = -1;
  stream.ReadShort(version, "iVersion");
  // On another version the method leaves before touching the cells, so inputVertex_ keeps its
  // value and no stream data is made.
  if (version != kRecordVersion) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrListPtrKyrCell cells;
  ReadCellsInFactory(stream, cells);
  // The record must hold exactly one cell, the vertex; the list is indexed from 1.
  if (cells.Size() == 1)
    inputVertex_ = cells[1];
  else
    KyrOrxnull(__FILE__, __LINE__);
  CreateStreamData(version, kRecordVersion);
}

void KyrExtTopVertexBoundedCellsManager::CreateStreamData(short streamLevel, short maxStreamLevel) {
  MakeStreamData(streamLevel, maxStreamLevel);
}

void KyrExtTopVertexBoundedCellsManager::DumpExt(KyrOrxOutput& out) {
  KyrExtTopGenericServiceManager::DumpExt(out);
  KyrListPtrKyrIOrxObject cells;
  if (inputVertex_) cells.Append(inputVertex_);
  DumpCells(out, "Vertex:", cells);
}

void KyrExtTopVertexBoundedCellsManager::BuildResultBodies() {
  std::vector<std::pair<KyrBody*, KyrListPtrKyrCell>> made;
  int g = 0;
  for (KyrOrxBoundedCellGroup* group : groups_) {
    // Counted before the null test, so the number in a body's name matches the group number
    // printed by DumpOutputExt even when an earlier group is null.
    ++g;
    if (!group) continue;
    const KyrListPtrKyrCell& cells = group->GetBoundedCells();
    const std::string name = "VertexBounded_" + std::to_string(g) + CellLabels(cells);
    if (KyrBody* body = AddResultBody(cells, name.c_str())) made.emplace_back(body, cells);
  }
  ColourGraded(made);
}

namespace {
void DumpCellLines(KyrOrxOutput& out, const KyrListPtrKyrCell& cells) {
  for (KyrCell* cell : cells) {
    // A null cell is passed on as a null implementation and still takes a line, which keeps the
    // printed positions in step with the list.
    KyrVqTopologyLabelDump(cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr, out);
    out << "\n";
  }
}
}  // namespace

void KyrExtTopVertexBoundedCellsManager::DumpOutputExt(KyrOrxOutput& out) {
  for (int g = 1; g <= groups_.Size(); ++g) {
    KyrOrxBoundedCellGroup* group = groups_[g];
    out << "Bounded Cells Group #" << g << "\n";
    if (!group) {
      out << " NULL\n";
      continue;
    }
    // The stable-order flag also decides whether GeometricCheck examines the group; an unstable
    // one is skipped there.
    out << (group->GetStableOrder() ? " Stable order" : " WARNING : Unstable order") << "\n";
    out << " BoundedCells :\n";
    DumpCellLines(out, group->GetBoundedCells());
    out << " BoundedEdges :\n";
    DumpCellLines(out, group->GetBoundedEdges());
  }
}

namespace {
// The point of `face` at its centre parameter and its normal pointing out of its first shell in
// `body`; false when the face has no surface, no normal there or no oriented use in a shell.
bool PointAndNormalVsShell(KyrVqFace* face, KyrBody* body, KyrMathPoint& point,
                           KyrMathVector& normal) {
  short geometryOrientation = 1;
  KyrSurface* surface = face->GetSurface(&geometryOrientation);
  if (!surface) return false;
  KyrSurParam param;
  face->EstimateCenterParam(param);
  // The point is written before the later tests, so a false answer can leave it set without a
  // usable normal.
  point = surface->EvalPoint(param);
  if (!surface->EvalNormal(param, normal)) return false;
  const std::vector<KyrVqTopology*> shells = face->GetShellsAbove();
  KyrVqDomain* shell = shells.empty() ? nullptr : dynamic_cast<KyrVqDomain*>(shells.front());
  // Starts at 2, a value the test below rejects, so just an explicit 1 or -1 counts as an oriented
  // use.
  short inShell = 2;
  if (!shell ||
      !shell->GetCellOrientation(static_cast<KyrCell*>(face->GetInterface()), inShell, body) ||
      (inShell != 1 && inShell != -1))
    return false;
  // Combines the surface's orientation in the face with the face's orientation in the shell: 1 and
  // -1 give -1 and flip the normal, while -1 and -1 give 1 and keep it.
  normal = normal * static_cast<double>(geometryOrientation * inShell);
  return true;
}
}  // namespace

namespace {
// Whether each step of the geometric check leaves its points in the factory for a viewer.
bool DebugPointsWanted() {
  static KyrReadOnce<bool> once;
  // The variable's presence is what counts; its value is not examined.
  return once.Get([] { return KyrGetEnv("ActivateVertexBoundedCellsDebug") != nullptr; });
}

// A point of `factory` at `position`, in the colour (red, green, blue).
void DebugPoint(KyrGeoFactory* factory, const KyrMathPoint& position, int red, int green,
                int blue) {
  if (KyrCartesianPoint* point = factory->CreateCartesianPoint(position))
    point->PutColor(red, green, blue);
}
}  // namespace

// Checks that the faces of each stable group turn counterclockwise around their outward normals,
// using one point per face. Answers true when there is no body or factory to check with, and false
// at the first face that lacks a point and normal or turns the wrong way.
bool KyrExtTopVertexBoundedCellsManager::GeometricCheck() {
  KyrBody* body = GetContextBody();
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqBody || !GetFactory()) return true;
  // The upward links have to belong to this body before PointAndNormalVsShell asks the faces for
  // the shells above them.
  if (vqBody->GetUpwardLinksBody() != vqBody)
    vqBody->EnsureInverseCache(vqBody, "VertexBoundedCellsGeometricalCheck", 1);
  const double tolerance = GetFactory()->GetResolution();
  for (KyrOrxBoundedCellGroup* group : groups_) {
    if (!group || !group->GetStableOrder()) continue;
    std::vector<KyrVqFace*> faces;
    for (KyrCell* cell : group->GetBoundedCells())
      if (KyrVqFace* face = cell ? KyrOrxTopologyImpl::GetImplementVqFace(cell) : nullptr)
        faces.push_back(face);
    // With two faces the previous and next points coincide, so the cross product is zero and shows
    // no direction of turn.
    if (faces.size() <= 2) continue;
    std::vector<KyrMathPoint> points(faces.size());
    std::vector<KyrMathVector> normals(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i)
      if (!PointAndNormalVsShell(faces[i], body, points[i], normals[i])) return false;
    const std::size_t n = faces.size();
    for (std::size_t i = 0; i < n; ++i) {
      // Neighbours wrap around the group: with n = 4, face 0 has face 3 before it and face 1 after
      // it. Adding n first keeps the unsigned index from going below zero.
      const KyrMathPoint& previous = points[(i + n - 1) % n];
      const KyrMathPoint& next = points[(i + 1) % n];
      // For points (1,0,0), (0,1,0), (-1,0,0) the steps are (-1,1,0) and (-1,-1,0), and their
      // cross product is (0,0,2). With the normal (0,0,1) side is 2 and passes; in the reverse
      // order it is -2.
      const KyrMathVector turn = (points[i] - previous) ^ (next - points[i]);
      const double side = normals[i].Dot(turn);
      // Drawn before the verdict, so the step that makes the check fail leaves its points too.
      // With the variable set, the check therefore adds points to the factory.
      if (DebugPointsWanted()) {
        // The face's point pushed along its normal, its two neighbours, and the point pushed
        // along the turn (none when the three points are aligned).
        DebugPoint(GetFactory(), points[i] + 5.0 * normals[i], 0, 15, 0);
        DebugPoint(GetFactory(), previous, 12, 0, 12);
        DebugPoint(GetFactory(), next, 15, 15, 0);
        const double length = turn.Norm();
        // Dividing by the length puts the point 5 units away whatever the size of the turn: a
        // length of 2 gives a factor of 2.5.
        if (length > 0.0) DebugPoint(GetFactory(), points[i] + (5.0 / length) * turn, 0, 0, 15);
      }
      // A zero or slightly negative side, smaller in size than the resolution, is accepted, so
      // nearly aligned points do not fail the group.
      if (side <= 0 && std::fabs(side) >= tolerance) return false;
    }
  }
  return true;
}

bool KyrExtTopVertexBoundedCellsManager::ValidateTopOutputExt(KyrTopCheckJournal* check,
                                                              KyrOrxOutput& out) {
  // A failed geometric check ends the validation here; the base class's validation runs just after
  // a success.
  if (!GeometricCheck()) {
    out << "Geometrical Check : KO "
        << "\n";
    return false;
  }
  out << "Geometrical Check : OK "
      << "\n";
  return KyrExtTopGenericServiceManager::ValidateTopOutputExt(check, out);
}
