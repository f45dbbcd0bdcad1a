// The skins on surfaces closed in u or v: two or four faces joined by seams on a grid of nine
// points over the limits, whose collapsed sides merge their vertices through a toolbox of the
// extension; and their inner loops, cut out by a boolean difference with a second skin.

#include <exception>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvLimits.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeoTools.h"
#include "KyrListTypes.h"
#include "KyrLoop.h"
#include "KyrLoopOrientationOperator.h"
#include "KyrMacroPoint.h"
#include "KyrOperatorExtCleaner.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimCurve.h"
#include "KyrSkinOperatorExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopHiddenSeamCellDecorator.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {
constexpr const char* kCatalog = "KyrTopologicalOperators";

// The grid over the limits: A B C at the low v, D E F at the middle, G H I at the high v, from
// the low u to the high u.
enum Grid { A, B, C, D, E, F, G, H, I };
constexpr double kRatio[9][2] = {{0, 0},   {0.5, 0}, {1, 0},   {0, 0.5}, {0.5, 0.5},
                                 {1, 0.5}, {0, 1},   {0.5, 1}, {1, 1}};
constexpr int kNone = -1;

// One edge of the layout: its side on its first face, from vertex `start` to vertex `end`, and
// its twin side on a second face (kNone without).
struct EdgeRow {
  int face;
  Grid from, to;
  int start, end;
  int twinFace;
  Grid twinFrom, twinTo;
};
// A cell declared a hidden seam between two others: an edge between two faces, or a vertex
// between two edges (rows). `when` is a row that must have an edge (kNone: always); after the
// merges, `when` and `alsoWhen` are two rows that must both have none.
struct HiddenSeam {
  bool vertex;
  int cell;
  int first, second;
  int when;
  int alsoWhen = kNone;
};
struct Layout {
  int faces;
  std::vector<EdgeRow> rows;
  // Per face after the first, the rows it receives in loop order: its own sides are made there,
  // the twins of other rows are added with side -1.
  std::vector<std::vector<int>> attachments;
  std::vector<HiddenSeam> hidden;
  std::vector<HiddenSeam> afterMerges;
};

// Closed in v only: F1 below the middle, F2 above it.
const Layout& LayoutClosedInV() {
  static const Layout layout{2,
                             {{0, A, C, 0, 1, 1, G, I},
                              {0, C, F, 1, 2, kNone, A, A},
                              {0, F, D, 2, 3, 1, F, D},
                              {0, D, A, 3, 0, kNone, A, A},
                              {1, F, I, 2, 1, kNone, A, A},
                              {1, G, D, 0, 3, kNone, A, A}},
                             {{2, 4, 0, 5}},
                             {{false, 0, 0, 1, kNone},
                              {false, 2, 0, 1, kNone},
                              {true, 1, 1, 4, 0},
                              {true, 2, 1, 4, 2},
                              {true, 0, 3, 5, 0},
                              {true, 3, 3, 5, 2}},
                             {{true, 1, 0, 2, 1, 4}, {true, 3, 0, 2, 3, 5}}};
  return layout;
}

// Closed in u only: F1 left of the middle, F2 right of it.
const Layout& LayoutClosedInU() {
  static const Layout layout{2,
                             {{0, A, B, 0, 1, kNone, A, A},
                              {0, B, H, 1, 2, 1, B, H},
                              {0, H, G, 2, 3, kNone, A, A},
                              {0, G, A, 3, 0, 1, I, C},
                              {1, B, C, 1, 0, kNone, A, A},
                              {1, I, H, 3, 2, kNone, A, A}},
                             {{4, 3, 5, 1}},
                             {{false, 1, 0, 1, kNone},
                              {false, 3, 0, 1, kNone},
                              {true, 1, 0, 4, 1},
                              {true, 0, 0, 4, 3},
                              {true, 2, 2, 5, 1},
                              {true, 3, 2, 5, 3}},
                             {{true, 0, 1, 3, 0, 4}, {true, 2, 1, 3, 2, 5}}};
  return layout;
}

// Closed in u and v: F1 lower left, F2 lower right, F3 upper left, F4 upper right.
const Layout& LayoutClosedInBoth() {
  static const Layout layout{4,
                             {{0, A, B, 0, 1, 2, G, H},
                              {0, B, E, 1, 2, 1, B, E},
                              {0, E, D, 2, 3, 2, E, D},
                              {0, D, A, 3, 0, 1, F, C},
                              {1, B, C, 1, 0, 3, H, I},
                              {1, F, E, 3, 2, 3, F, E},
                              {2, E, H, 2, 1, 3, E, H},
                              {2, G, D, 0, 3, 3, I, F}},
                             {{4, 3, 5, 1}, {2, 6, 0, 7}, {5, 7, 4, 6}},
                             {{false, 0, 0, 2, kNone},
                              {false, 2, 0, 2, kNone},
                              {false, 1, 0, 1, kNone},
                              {false, 3, 0, 1, kNone},
                              {false, 4, 1, 3, kNone},
                              {false, 5, 1, 3, kNone},
                              {false, 6, 3, 2, kNone},
                              {false, 7, 3, 2, kNone},
                              {true, 0, 0, 4, kNone},
                              {true, 0, 3, 7, kNone},
                              {true, 1, 0, 4, kNone},
                              {true, 1, 1, 6, kNone},
                              {true, 2, 2, 5, kNone},
                              {true, 2, 1, 6, kNone},
                              {true, 3, 3, 7, kNone},
                              {true, 3, 2, 5, kNone}},
                             {{true, 0, 1, 3, 0, 4},
                              {true, 0, 6, 7, 0, 4},
                              {true, 2, 1, 3, 2, 5},
                              {true, 2, 6, 7, 2, 5},
                              {true, 1, 0, 2, 1, 6},
                              {true, 1, 4, 5, 1, 6},
                              {true, 3, 0, 2, 3, 7},
                              {true, 3, 4, 5, 3, 7}}};
  return layout;
}

}  // namespace

// The limits split at their middle in each closed direction make two or four faces whose sides
// are p-lines between the points of the grid; a side whose two points are confused on the
// surface is absent, and the first face's absent sides merge the vertices at their ends.
void KyrSkinOperatorExt::MakeMultiFaces() {
  KyrGeoFactory* factory = GetFactory();
  // The outer p-curves are not used: the grid's sides bound the faces.
  DropOuterPCurves();
  KyrBody* body = GetBuiltBody();
  if (!body || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  EnsureBuiltShell(*body);
  if (!closedU_ && !closedV_) {
    faceMade_ = 1;
    return;
  }
  const double resolution = factory->GetResolution();
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  const Layout& layout = closedU_ && closedV_ ? LayoutClosedInBoth()
                         : closedU_           ? LayoutClosedInU()
                                              : LayoutClosedInV();
  const int rowCount = static_cast<int>(layout.rows.size());

  // The faces, each with its outer loop.
  std::vector<KyrFace*> faces(layout.faces);
  std::vector<KyrLoop*> loops(layout.faces);
  KyrVqShell* shell = KyrOrxTopologyImpl::GetImplementVqShell(GetBuiltDomain());
  for (int f = 0; f < layout.faces; ++f) {
    faces[f] = body->CreateFace();
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(faces[f]);
    shell->AddCellImpl(vqFace, 1);
    vqFace->SetSurface(surface_, 1);
    loops[f] = body->CreateLoop(1);
    vqFace->AddDomain(loops[f], 10);
  }
  // The four vertices of the grid, each with a macro point.
  KyrVertex* vertices[4];
  KyrMacroPoint* macros[4];
  for (int v = 0; v < 4; ++v) {
    vertices[v] = body->CreateVertex();
    macros[v] = factory->CreateMacroPoint();
    KyrOrxTopologyImpl::GetImplementVqVertex(vertices[v])->SetPoint(macros[v], 1);
  }
  // The p-line of a side, null when its two points are confused.
  auto side = [&](Grid from, Grid to) -> KyrPCurve* {
    const KyrSurParam p = limits_.GetParamAt(kRatio[from][0], kRatio[from][1]);
    const KyrSurParam q = limits_.GetParamAt(kRatio[to][0], kRatio[to][1]);
    if (KyrGeoTools::KyrGetConfusion(factory, configuration, p, q, surface_, resolution))
      return nullptr;
    return factory->CreatePLine(surface_, p, q);
  };
  std::vector<KyrEdge*> edges(rowCount, nullptr);
  std::vector<KyrPCurve*> twins(rowCount, nullptr);
  auto make = [&](int r) {
    const EdgeRow& row = layout.rows[r];
    KyrPCurve* pcurve = side(row.from, row.to);
    if (!pcurve) return;
    twins[r] = row.twinFace == kNone ? nullptr : side(row.twinFrom, row.twinTo);
    KyrEdgeCurve* curve = nullptr;
    CreateNewEdgeAtFaceBorder(faces[row.face], macros[row.start], macros[row.end],
                              vertices[row.start], vertices[row.end], pcurve, twins[r], edges[r],
                              curve);
  };
  auto attachTwin = [&](int r) {
    if (!edges[r] || !twins[r]) return;
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[layout.rows[r].twinFace]);
    face->AddBoundingCell(edges[r], -1, loops[layout.rows[r].twinFace], twins[r]);
  };
  for (int r = 0; r < rowCount; ++r)
    if (layout.rows[r].face == 0) make(r);
  for (int f = 1; f < layout.faces; ++f) {
    for (int r : layout.attachments[f - 1]) {
      if (layout.rows[r].face == f)
        make(r);
      else
        attachTwin(r);
    }
  }

  auto cellOf = [&](const HiddenSeam& seam) -> KyrCell* {
    return seam.vertex ? static_cast<KyrCell*>(vertices[seam.cell]) : edges[seam.cell];
  };
  auto betweenOf = [&](const HiddenSeam& seam, int which) -> KyrCell* {
    const int index = which == 0 ? seam.first : seam.second;
    return seam.vertex ? static_cast<KyrCell*>(edges[index]) : faces[index];
  };
  const bool hiddenSeams = KyrTopHiddenSeamCellDecorator::IsActive(factory);
  if (hiddenSeams) {
    for (const HiddenSeam& seam : layout.hidden) {
      if (seam.when != kNone && !edges[seam.when]) continue;
      KyrTopHiddenSeamCellDecorator::SetHiddenSeamCell(cellOf(seam), betweenOf(seam, 0),
                                                       betweenOf(seam, 1), configuration);
    }
  }
  if (KyrTopImprintCellServices::IsImprint_DecorateSeamEdges()) {
    KyrListPtrKyrCell seams;
    for (const HiddenSeam& seam : layout.hidden)
      if (!seam.vertex && edges[seam.cell]) seams.Append(edges[seam.cell]);
    KyrTopImprintCellServices::DecorateForDebug(seams, GetTopData().GetJournal());
  }

  // The first face's collapsed sides, in order: two in a row cannot be.
  for (int r = 0; r < 4; ++r) {
    if (edges[r]) continue;
    if (r > 0 && !edges[r - 1]) {
      KyrOrxOutput::GetErr() << "<<< ERROR : KyrSkinOperator::MakeMultiFaces >>>\n";
      KYR_THROW(KyrTopOpIntError(16, "TopOpIntBadGeometry", kCatalog));
    }
    MergeVertices(vertices[layout.rows[r].start], vertices[layout.rows[r].end]);
  }
  if (hiddenSeams) {
    for (const HiddenSeam& seam : layout.afterMerges) {
      if (edges[seam.when] || edges[seam.alsoWhen]) continue;
      KyrTopHiddenSeamCellDecorator::SetHiddenSeamCell(cellOf(seam), betweenOf(seam, 0),
                                                       betweenOf(seam, 1), configuration);
    }
  }

  for (int f = 0; f < layout.faces; ++f) {
    VerifyLoopOrientation(loops[f]);
    Report(21, surface_, KyrOrxTopologyImpl::GetImplementVqFace(faces[f]));
  }
  faceMade_ = 1;
}

// An edge of a multi-face skin along `pcurve` on `face` (and along `twin` on its neighbour,
// when given), from vertex `vertexA` to `vertexB`, whose end points join their macro points.
void KyrSkinOperatorExt::CreateNewEdgeAtFaceBorder(KyrFace* face, KyrMacroPoint* macroA,
                                                   KyrMacroPoint* macroB, KyrVertex* vertexA,
                                                   KyrVertex* vertexB, KyrPCurve* pcurve,
                                                   KyrPCurve* twin, KyrEdge*& edge,
                                                   KyrEdgeCurve*& curve) {
  edge = nullptr;
  curve = nullptr;
  KyrBody* body = GetBuiltBody();
  if (!face || !macroA || !macroB || !pcurve || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrGeoFactory* factory = GetFactory();
  KyrGeoFactoryProtected maker(factory);
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  const KyrVqLocatedDomains* domains = vqFace->GetDomains();
  KyrLoop* loop = nullptr;
  if (domains && domains->Size() > 0 && (*domains)[0])
    if (KyrVqLoop* first = (*domains)[0]->CastToLoop())
      loop = static_cast<KyrLoop*>(first->GetInterface());
  edge = body->CreateEdge();
  KyrListPtrKyrCurve curves;
  curves.Append(pcurve);
  if (twin) curves.Append(twin);
  KyrSimCurve* sim = maker.CreateSimCurve(curves, 0.0);
  curve = sim;
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  vqEdge->SetCurve(sim, 1);
  KyrCrvLimits own;
  pcurve->GetLimits(own);
  const KyrCrvParam start = dynamic_cast<KyrPLine*>(pcurve) ? KyrCrvParam(0.0) : own.GetLow();
  const KyrCrvParam end = dynamic_cast<KyrPLine*>(pcurve) ? KyrCrvParam(1.0) : own.GetHigh();
  KyrPointOnEdgeCurve* atStart = factory->CreatePointOnEdgeCurve(pcurve, start, sim);
  KyrPointOnEdgeCurve* atEnd = factory->CreatePointOnEdgeCurve(pcurve, end, sim);
  macroA->AddPoint(atStart);
  macroB->AddPoint(atEnd);
  vqEdge->AddBoundingCell(vertexA, 1, nullptr, atStart);
  vqEdge->AddBoundingCell(vertexB, -1, nullptr, atEnd);
  vqFace->AddBoundingCell(edge, 1, loop, pcurve);
}

// The loop is done, and turned so that an outer loop runs counterclockwise on its face and an
// inner one clockwise.
void KyrSkinOperatorExt::VerifyLoopOrientation(KyrLoop* loop) {
  KyrVqLoop* vqLoop = KyrOrxTopologyImpl::GetImplementVqLoop(loop);
  vqLoop->Done();
  KyrSoftwareConfiguration* configuration = Level("") >= KyrOrxVersionLevel_Boolean_SoftwareConfig1
                                                ? GetTopData().GetSoftwareConfiguration()
                                                : nullptr;
  std::unique_ptr<KyrLoopOrientationOperator> op(
      CreateLoopOrientationOperator(configuration, loop));
  const short orientation = op->GetOrientation();
  const short location = vqLoop->GetLocation();
  if ((orientation == 1 && location == -1) || (orientation == -1 && location == 1))
    vqLoop->Invert();
}

// The inner loop of a multi-face skin is the skin of its p-curves, taken away from the working
// body by a boolean difference that becomes the new working body; the old body and the hole's
// skin leave the factory.
void KyrSkinOperatorExt::AddInternalLoopMultiFaces(int count, KyrPCurve** pcurves,
                                                   KyrCrvLimits* limits) {
  KyrGeoFactory* factory = GetFactory();
  std::exception_ptr held;
  KyrBody* hole = nullptr;
  try {
    short* orientations = hasOrientations_ && static_cast<int>(orientations_.size()) >= count
                              ? orientations_.data()
                              : nullptr;
    auto* second = new KyrSkinOperatorExt(factory, count, pcurves, limits, orientations, nullptr,
                                          KyrBodyFreezeMode_On, nullptr);
    try {
      second->RunOperator();
      hole = second->GetTheResultBody();
    } catch (...) {
      FreeOrientations();
      second->Release();
      throw;
    }
    FreeOrientations();
    second->Release();
    if (!hole) KYR_THROW(KyrTopOpIntError(0, "TopOpInNull", kCatalog));
    KyrTopData data(GetTopData());
    std::unique_ptr<KyrTopologicalOperator> toolbox(
        KyrCreateTopologicalOperator(factory, &data, nullptr, nullptr));
    if (!toolbox) KYR_THROW(KyrOrxNoMoreMemory());
    KyrBody* old = GetBuiltBody();
    KyrBody* difference = toolbox->Diff(old, hole, nullptr);
    // A result already placed on the old body follows the working body.
    if (GetResult() == old) SetResult(difference);
    CreateCleaner()->RemoveBody(old);
    CreateCleaner()->RemoveBody(hole);
    hole = nullptr;
    SetBuiltBody(difference);
    // The skin's shell is the one of the new working body.
    SetBuiltDomain(difference && difference->GetNbDomains() > 0 ? difference->GetDomain(1)
                                                                : nullptr);
  } catch (KyrError&) {
    held = std::current_exception();
  }
  // A hole's skin that was not taken away leaves the factory with the failure.
  if (held && hole) {
    try {
      CreateCleaner()->RemoveBody(hole);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
    }
  }
  RestoreSurfaceMode();
  if (held) std::rethrow_exception(held);
}

KyrTopologicalOperator* KyrSkinOperatorExt::CreateCleaner() {
  // Made once, on the extension's data without its journal: the merges it makes are the skin's
  // own cooking, journalled by the skin as a whole.
  return KyrOperatorExtCleaner(CleanerSlot(), GetTopData(), GetFactory(), __FILE__, __LINE__);
}

void KyrSkinOperatorExt::MergeVertices(KyrVertex* first, KyrVertex* second) {
  CreateCleaner()->MergeVertices(first, second, 0, nullptr, nullptr);
}
