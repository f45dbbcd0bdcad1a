/*
 * Recognises extrusions in the shells of a body, gathers them as primitives in a container, and
 * sorts the faces around a primitive into support, clog and exit lists with their decorations.
 * Recognition goes shell by shell through operator_, which must have run before GetExtrPrimitives
 * copies its findings into the container; the container then remembers that the work is done and
 * with what result. DetermineAdjacentFaceLists takes one such primitive, sorts its neighbours by
 * convexity, lets the Update methods correct the lists, and stores them in the association. The
 * long results separate 0 from kFailure, for a missing object or failed recognition, and kRefused,
 * for geometry that is turned down.
 */
#include "KyrExtrusionManifoldCreatorBase.h"

#include <cmath>
#include <cstring>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMLiveExtrusionUtilities.h"
#include "KyrGMTessformDebugViewer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDefAttrDraftManifold.h"
#include "KyrOrxJournal.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopExtrudeRecog.h"
#include "KyrTopExtrudeRecogImp.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVqCell.h"
#include "TopologicalBasic.h"
#include "KyrTFOTrace.h"
#include "KyrVqSwitch.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "live/KyrGMLiveExtrusionPrimitivesContainer.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrExtrusionManifoldCreatorBase, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrExtrusionManifoldCreatorBase, KyrDeclarativeManifoldAgent,
                          new KyrExtrusionManifoldCreatorBase)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrExtrusionManifoldCreatorBase)

namespace {
// The face-editing trace kind "BRepToDRep".
constexpr int kBRepToDRepTrace = 24;

// True when every edge of the face's outer loop bounds one of the walls: the face lies inside
// the walls' profile and closes it, as a lid does, instead of surrounding its mouth.
bool ClosesTheWalls(KyrFace* face, const KyrListPtrKyrFace& walls) {
  // A null face, or one without a cell or iterator, counts as not closing, so a single unreadable
  // face makes AllCloseTheWalls answer false.
  KyrVqCell* cell = face ? KyrOrxTopologyImpl::GetImplementVqCell(face) : nullptr;
  KyrBoundaryIterator* iterator = cell ? cell->CreateBoundaryIterator() : nullptr;
  if (!iterator) return false;
  KyrListPtrKyrEdge wallEdges;
  for (KyrFace* wall : walls) {
    // The face may itself be listed among the walls; without this skip it would be compared with
    // itself.
    if (!wall || wall == face) continue;
    KyrListPtrKyrEdge common;
    KyrGMTessformUtilities::GetCommonEdges(*wall, *face, common);
    for (KyrEdge* edge : common)
      if (wallEdges.Locate(edge) <= 0) wallEdges.Append(edge);
  }
  int loops = 0;
  int newLoop = 0;
  bool closes = true;
  bool any = false;
  while (KyrCell* next = iterator->Next(nullptr, nullptr, &newLoop)) {
    // Only the first loop is judged: the count reaches 2 at the first edge of the second loop and
    // the walk stops, so holes inside a lid do not matter. The top of a four-sided block has four
    // edges, each shared with a side, and closes; a face around a pocket has outer edges that no
    // pocket wall shares, and does not.
    if (newLoop) ++loops;
    if (loops > 1) break;
    KyrEdge* edge = dynamic_cast<KyrEdge*>(next);
    if (!edge) continue;
    any = true;
    if (wallEdges.Locate(edge) <= 0) {
      closes = false;
      break;
    }
  }
  // The iterator belongs to this function, so the loop leaves by break rather than return to reach
  // this delete.
  delete iterator;
  // A loop that yielded no edge at all must not pass as closing, hence the extra flag.
  return any && closes;
}

// An empty list answers false rather than trivially true, so a primitive without support faces is
// not refused on this ground. One face that does not close the walls is enough for false.
bool AllCloseTheWalls(const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& walls) {
  if (faces.Size() == 0) return false;
  for (KyrFace* face : faces)
    if (!ClosesTheWalls(face, walls)) return false;
  return true;
}
}  // namespace

KyrExtrusionManifoldCreatorBase::KyrExtrusionManifoldCreatorBase()
    : KyrDeclarativeManifoldAgent("KyrExtrusionManifoldCreatorBase") {}

// Makes the file-local lid test reachable through the class; DetermineAdjacentFaceLists applies
// the same test to the support faces.
bool KyrExtrusionManifoldCreatorBase::LidsCloseTheWalls(const KyrListPtrKyrFace& faces,
                                                        const KyrListPtrKyrFace& walls) {
  return AllCloseTheWalls(faces, walls);
}

// The container passed in stays the caller's: ownership is taken only in
// GetExtPrimContainer_WithOwnerMgmt, for a container created there.
KyrExtrusionManifoldCreatorBase::KyrExtrusionManifoldCreatorBase(
    KyrGMLiveExtrusionPrimitivesContainer* container)
    : KyrDeclarativeManifoldAgent("KyrExtrusionManifoldCreatorBase"), container_(container) {}

KyrExtrusionManifoldCreatorBase::~KyrExtrusionManifoldCreatorBase() {
  if (ownsContainer_) delete container_;
  container_ = nullptr;
  DeleteOperator();
}

void KyrExtrusionManifoldCreatorBase::DeleteOperator() {
  delete operator_;
  operator_ = nullptr;
}

// Records the images in the cell manifold journal as a creation from the parents. The last
// argument is ignored.
void KyrExtrusionManifoldCreatorBase::AddCellManifoldImage(KyrListPtrKyrCellManifold& parents,
                                                           KyrListPtrKyrCellManifold& images,
                                                           int orderType, bool) {
  KyrGMTessformUtilities::AddCellManifoldImage(GetCellManifoldJournal(), parents, images,
                                               orderType, KyrOrxJournal::Creation);
}

// Returns the container given from outside if there is one. Otherwise each call deletes the owned
// container and makes an empty one, so a pointer from an earlier call, and the recognition result
// cached in it, do not survive the next call.
KyrGMLiveExtrusionPrimitivesContainer*
KyrExtrusionManifoldCreatorBase::GetExtPrimContainer_WithOwnerMgmt() {
  if (container_ && !ownsContainer_) return container_;
  delete container_;
  container_ = new KyrGMLiveExtrusionPrimitivesContainer;
  ownsContainer_ = true;
  return container_;
}

long KyrExtrusionManifoldCreatorBase::BuildExtrusionPrimitiveSets(
    KyrBody* body, KyrListPtrKyrFace& facesToCheck,
    KyrGMLiveExtrusionPrimitivesContainer* container) {
  if (!HaveCellManifoldManager()) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrListPtrKyrFace selection;
  GetUserDefinedSelection(selection);
  // The user's selection is added to the caller's own list, even when the cached result is
  // returned below, and without a check for duplicates. If the list is still empty afterwards,
  // recognition covers the whole shell.
  for (KyrFace* face : selection) facesToCheck.Append(face);
  KyrSoftwareConfiguration* configuration = GetConfig();
  if (!configuration || !container) return kFailure;

  // Debugging may ask every creator to recognise for itself.
  const char* shared = KyrVqSwitch::DebugText("KyrBuildExtrusionPrimitiveSets_Shared");
  if (shared && std::strcmp(shared, "No") == 0)
    return BuildExtrusionPrimitiveSets_2(body, facesToCheck, container);

  // Once the container is marked done, the body and faces of later calls are not looked at: the
  // stored result stands for the container, not for the arguments.
  if (container->IsRecognitionDone()) return container->GetResult();
  long result = BuildExtrusionPrimitiveSets_2(body, facesToCheck, container);
  // Below this level a failure or refusal is turned into 0 before it is stored, so later callers
  // sharing the container also get 0.
  if (configuration->GetOrxLevel("") < KyrOrxVersionLevel_ExtrusionsReK_Fix) result = 0;
  // Reached only when recognition returns. If it throws, the container stays unmarked and the next
  // call recognises again.
  container->SetRecognitionDone(true, result);
  return result;
}

long KyrExtrusionManifoldCreatorBase::BuildExtrusionPrimitiveSets_2(
    KyrBody* body, KyrListPtrKyrFace& facesToCheck,
    KyrGMLiveExtrusionPrimitivesContainer* container) {
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(body);
  KyrSoftwareConfiguration* configuration = GetConfig();
  if (!liveBody || !configuration) return kFailure;
  const int level = configuration->GetOrxLevel("");

  KyrListPtrKyrDomain domains;
  body->GetAllDomains(2, 3, domains);
  long result = 0;
  // The order of the shells decides: closed then open processes both, while open then closed is
  // refused at the first shell. A refusal can therefore only come before any shell was recognised,
  // with nothing yet added to the container.
  bool closedMet = false;
  for (KyrDomain* domain : domains) {
    auto* shell = dynamic_cast<KyrShell*>(domain);
    if (!shell) continue;
    if (shell->IsClosed()) {
      closedMet = true;
    } else if (!closedMet) {
      return kRefused;
    }
    KyrGeoFactory* factory = GetFactory();
    if (!factory) return kFailure;
    KyrTopData data(configuration, nullptr);
    // operator_ is a member because GetExtrPrimitives reads it; a leftover from an earlier shell
    // or run is released before the pointer is overwritten.
    DeleteOperator();
    operator_ = KyrCreateTopExtrudeRecog(factory, &data, body, shell);
    if (!operator_) return kFailure;
    if (facesToCheck.Size() == 0)
      operator_->SetGlobalRecog();
    else
      operator_->SetFacesToCheck(facesToCheck);
    if (level >= KyrOrxVersionLevel_ExtrusionsReK_RecognizerContext && GetRecognizerContext())
      operator_->SetRecognizerContext(GetRecognizerContext());
    KyrTopExtrudeRecogImp* imp = operator_->GetImp();
    if (!imp) return 0;
    if (level >= KyrOrxVersionLevel_ExtrusionsReK_FilletModDecl)
      imp->SetSearchModeForFillet(static_cast<KyrExtrDecoMode>(2));
    try {
      operator_->Run();
    } catch (KyrError& error) {
      // A not-yet-built error must reach the caller, so it is thrown on after the operator is
      // deleted. Other KyrError exceptions end here as kFailure, and the caller's face list comes
      // back empty.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
        DeleteOperator();
        throw;
      }
      error.Flush();
      DeleteOperator();
      facesToCheck.RemoveAll();
      return kFailure;
    }
    // The result of the last shell is the one returned, but a failure in any shell stops the loop.
    // Primitives of earlier shells stay in the container.
    result = GetExtrPrimitives(body, container);
    DeleteOperator();
    if (result == kFailure) return kFailure;
  }
  return result;
}

long KyrExtrusionManifoldCreatorBase::GetExtrPrimitives(
    KyrBody*, KyrGMLiveExtrusionPrimitivesContainer* container) {
  if (!operator_ || !container) return kFailure;
  const int count = operator_->GetNbExtrusions();
  // Extrusions are numbered from 1, so a count of 3 reads 1, 2 and 3. A null primitive ends the
  // copy with kFailure, leaving those already added in place.
  for (int i = 1; i <= count; ++i) {
    KyrGMLiveExtrusionPrimitive* primitive = nullptr;
    operator_->GetExtrusion(i, primitive);
    if (!primitive) return kFailure;
    container->AddPrimitive(primitive);
  }
  return 0;
}

// Fills the association for one primitive. The refusals all come before the first Set call, so a
// refused primitive leaves the association untouched.
long KyrExtrusionManifoldCreatorBase::DetermineAdjacentFaceLists(
    KyrBody* body, KyrGMLiveExtrusionPrimitive* primitive,
    KyrOrxExtrPrimFaceListAssociation& association) {
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(body);
  KyrSoftwareConfiguration* configuration = GetConfig();
  if (!liveBody || !GetFactory() || !configuration || !primitive) return kFailure;

  KyrMathVector vector;
  primitive->GetPrimitiveVector(vector);
  KyrListPtrKyrFace extruded;
  primitive->GetPrimitiveExtrude(extruded);
  const bool protrusion = primitive->IsProtrusion();

  // The role of a list follows from its convexity and its rank among lists of that convexity. For
  // a protrusion the first concave list is the support, the second concave the exit and the first
  // convex the clog. For a depression the first convex is the support, the second convex the exit
  // and the first concave the clog. Further lists are reported and dropped.
  KyrListPtrKyrFace support, supportDeco, clog, clogDeco, exit, exitDeco;
  int convexLists = 0;
  int concaveLists = 0;
  // NextPrimAdjacentFaces advances a position held by the primitive, so it has to be reset or an
  // earlier walk would cut this one short.
  primitive->ResetPrimAdjacentFaces();
  KyrListPtrKyrFace faces, decoration;
  KyrGMLiveExtrusionPrimitive::AdjConvexityType type = KyrGMLiveExtrusionPrimitive::AdjUnknown;
  while (primitive->NextPrimAdjacentFaces(faces, type, decoration)) {
    if (type == KyrGMLiveExtrusionPrimitive::AdjConvex) {
      ++convexLists;
      if (convexLists == 1 && protrusion) {
        clog = faces;
        clogDeco = decoration;
      } else if (convexLists == 1) {
        support = faces;
        supportDeco = decoration;
      } else if (convexLists == 2 && !protrusion) {
        exit = faces;
        exitDeco = decoration;
      } else {
        KyrOrxnull(__FILE__, __LINE__);
      }
    } else if (type == KyrGMLiveExtrusionPrimitive::AdjConcave) {
      ++concaveLists;
      if (concaveLists == 1 && protrusion) {
        support = faces;
        supportDeco = decoration;
      } else if (concaveLists == 1) {
        clog = faces;
        clogDeco = decoration;
      } else if (concaveLists == 2 && protrusion) {
        exit = faces;
        exitDeco = decoration;
      } else {
        KyrOrxnull(__FILE__, __LINE__);
      }
    } else if (type == KyrGMLiveExtrusionPrimitive::AdjMixed) {
      if (protrusion) return kRefused;
      // Each face is sorted by the convexity of its edges along the extruded faces: concave
      // faces clog the depression, the others are its exit; a face whose edges disagree
      // refuses the primitive.
      KyrShell* shell = KyrGMTessformUtilities::FindShellThatOwnsAtleastOneOfTheseFaces(
          extruded, body);
      for (KyrFace* face : faces) {
        if (!face) continue;
        bool read = false;
        bool concave = false;
        for (KyrFace* other : extruded) {
          if (!other) continue;
          KyrListPtrKyrEdge common;
          KyrGMTessformUtilities::GetCommonEdges(*other, *face, common);
          for (KyrEdge* edge : common) {
            KyrTopSharpness sharpness;
            TopologicalBasic::GetGlobalSharpness(configuration, edge, other, face, sharpness,
                                                 nullptr, shell);
            // The first common edge fixes the side and later ones may only confirm it; a convexity
            // that is neither 1 nor -1 counts as not concave when first and is neutral afterwards.
            // Edges -1, 0, -1 give clog; 0 then -1 is refused. A face without common edges goes to
            // the exit.
            if (!read) {
              read = true;
              concave = sharpness.convexity == -1;
            } else if ((sharpness.convexity == -1 && !concave) ||
                       (sharpness.convexity == 1 && concave)) {
              return kRefused;
            }
          }
        }
        (concave ? clog : exit).Append(face);
      }
      if (decoration.Size() > 0) KyrOrxnull(__FILE__, __LINE__);
    }
  }

  if (configuration->GetOrxLevel("Orx_Versionning_DftrSupport1") >= KyrOrxVersionLevel_DftrSupport1 &&
      support.Size() == 0 && supportDeco.Size() == 0)
    return kRefused;
  // A depression is entered through faces around its mouth. Walls whose support faces only close
  // them, as the top of a block closes its four sides, hold the material inside: they are the
  // stock itself, not a depression cut into it.
  if (!protrusion && supportDeco.Size() == 0 && AllCloseTheWalls(support, extruded))
    return kRefused;

  // The direction from the support towards the exit orients the clog and exit corrections.
  const KyrMathVector direction =
      KyrGMLiveExtrusionUtilities::GetExtrusionDirectionFromSupportToExit(
          vector, extruded, support, supportDeco, clog, clogDeco, exit, exitDeco);
  // The direction above is computed from the lists as first sorted, because these two calls may
  // change them.
  UpdateFacesWhenDecoHasNonPlanarSupports(body, supportDeco, support, extruded);
  UpdateClogAndExitFacesWhenDecoHasNonPlanarSupports(body, clogDeco, exitDeco, clog, exit, extruded,
                                                     direction, protrusion);

  // A decoration without the faces it decorates cannot be: reported, the lists are kept.
  if ((supportDeco.Size() != 0 && support.Size() == 0) ||
      (clogDeco.Size() != 0 && clog.Size() == 0) || (exitDeco.Size() != 0 && exit.Size() == 0))
    KyrOrxnull(__FILE__, __LINE__);
  association.SetSupportFaces(primitive, support);
  association.SetExitFaces(primitive, exit);
  association.SetClogFaces(primitive, clog);
  association.SetExitDecoFaces(primitive, exitDeco);
  association.SetSupportDecoFaces(primitive, supportDeco);
  association.SetClogDecoFaces(primitive, clogDeco);
  return 0;
}

// Corrects the clog and exit lists in a fixed order, stopping at the first step that settles a
// decoration. A protrusion tries the clog and then, if no clog decoration results, the exit. A
// depression tries the cylindrical clog, the exit, the clog on copies, and last the clog as a
// misplaced exit.
void KyrExtrusionManifoldCreatorBase::UpdateClogAndExitFacesWhenDecoHasNonPlanarSupports(
    KyrBody* body, KyrListPtrKyrFace& clogDecoration, KyrListPtrKyrFace& exitDecoration,
    KyrListPtrKyrFace& clog, KyrListPtrKyrFace& exit, const KyrListPtrKyrFace& extruded,
    const KyrMathVector& direction, bool protrusion) {
  if (protrusion) {
    UpdateFacesWhenDecoHasNonPlanarSupports(body, clogDecoration, clog, extruded);
    if (clogDecoration.Size() == 0)
      UpdateFacesWhenDecoHasNonPlanarSupports(body, exitDecoration, exit, extruded);
    return;
  }
  UpdateFacesWhenClogIsCylindrical(body, clogDecoration, clog, extruded);
  // A decorated clog with nothing on the exit side is already settled; going on could move it to
  // the exit in the last step.
  if (clog.Size() != 0 && clogDecoration.Size() != 0 && exit.Size() == 0 &&
      exitDecoration.Size() == 0)
    return;
  UpdateFacesWhenDecoHasNonPlanarSupports(body, exitDecoration, exit, extruded);
  if (exitDecoration.Size() != 0) return;
  KyrSoftwareConfiguration* configuration = GetConfig();
  if (configuration &&
      configuration->GetOrxLevel("Orx_Versionning_DftrSupport1") >= KyrOrxVersionLevel_DftrSupport1) {
    // Works on copies because the orientation is only tested after the update: if the test fails,
    // the original clog must still be there for the last attempt below.
    KyrListPtrKyrFace clogCopy = clog, decorationCopy = clogDecoration;
    UpdateFacesWhenDecoHasNonPlanarSupports(body, decorationCopy, clogCopy, extruded);
    if (decorationCopy.Size() != 0 && ClogIsOrientedCorrectly(body, clogCopy, direction)) {
      clog = clogCopy;
      clogDecoration = decorationCopy;
      return;
    }
  }
  // A decoration found on the clog side while the exit has none: the clog was the exit.
  UpdateFacesWhenDecoHasNonPlanarSupports(body, exitDecoration, clog, extruded);
  if (exitDecoration.Size() != 0) {
    // The faces change role as a whole, so the clog is emptied; otherwise the same faces would be
    // stored both as clog and as exit.
    exit = clog;
    clog.RemoveAll();
  }
}

void KyrExtrusionManifoldCreatorBase::UpdateFacesWhenClogIsCylindrical(
    KyrBody* body, KyrListPtrKyrFace& clogDecoration, KyrListPtrKyrFace& clog,
    const KyrListPtrKyrFace& extruded) {
  if (clog.Size() == 0 || clogDecoration.Size() == 0) return;
  KyrLiveBody* live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (!live || !configuration) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The first cell manifold of each list.
  auto firstOf = [live](const KyrListPtrKyrFace& faces) -> KyrCellManifold* {
    for (KyrFace* face : faces)
      if (KyrCellManifold* manifold = face ? live->GetCellManifoldFromCell(face) : nullptr)
        return manifold;
    return nullptr;
  };
  KyrCellManifold* clogManifold = firstOf(clog);
  KyrCellManifold* extrudedManifold = firstOf(extruded);
  if (!clogManifold || !extrudedManifold) return;
  // A clog that continues the extruded cylinder about the same axis is decoration: the clog
  // decoration is the real clog.
  KyrFaceAnalyzerImpl clogAnalyzer(configuration, clogManifold);
  // The swap below needs both queries to return zero; any other answer leaves the lists as they
  // were.
  if (clogAnalyzer.IsCylindrical() != 0) return;
  KyrFaceAnalyzerImpl reference(configuration, extrudedManifold);
  if (clogAnalyzer.IsConcentric(&reference) != 0) return;
  clog = clogDecoration;
  clogDecoration.RemoveAll();
}

bool KyrExtrusionManifoldCreatorBase::ClogIsOrientedCorrectly(KyrBody* body,
                                                              const KyrListPtrKyrFace& clog,
                                                              const KyrMathVector& direction) {
  if (clog.Size() == 0) return false;
  for (KyrFace* face : clog) {
    KyrShell* shell = KyrTopTools::GetShell(body, face);
    KyrMathPoint point;
    KyrMathVector normal;
    KyrTopTools::EvalNormalOnShell(shell, point, normal, face);
    // Only the sign matters, not the length of the direction. With direction (0,0,10), a normal
    // (0,0,-1) reverses to (0,0,1), gives 10 and fails; (0,0,1) gives -10 and passes, and a
    // perpendicular normal gives 0 and passes. One failing face rejects the whole clog.
    const KyrMathVector reversed = -normal;
    // An angle of at least a right angle: a dot product not above zero.
    if (reversed.Dot(direction) > 0.0) return false;
  }
  return true;
}

// Appends the cell manifolds of the primitives' faces to the caller's list, which is neither
// emptied first nor checked for duplicates across primitives. Null primitives are skipped.
long KyrExtrusionManifoldCreatorBase::CreateExtrusionManifolds(
    KyrBody* body, const KyrListPtrKyrGMLiveExtrusionPrimitive& primitives,
    KyrListPtrKyrCellManifold& manifolds) {
  KyrLiveBody* liveBody = KyrLiveBody::GetLiveBody(body);
  if (!liveBody || !GetFactory() || !GetConfig()) return kFailure;
  int shade = 0;
  for (KyrGMLiveExtrusionPrimitive* primitive : primitives) {
    if (!primitive) continue;
    KyrListPtrKyrFace faces;
    primitive->GetRep(faces);
    KyrListPtrKyrCellManifold found;
    KyrGMTessformUtilities::GetCellManifolds(faces, liveBody, found);
    for (KyrCellManifold* manifold : found) manifolds.Append(manifold);
    // The "BRepToDRep" trace shows each primitive's declarative manifolds, a darker shade each.
    if (GetTFOTraceOuput(1, kBRepToDRepTrace)) {
      // Advances only while tracing, giving 15, 30, 45 for the first three primitives; the
      // manifolds returned do not depend on it.
      shade += 15;
      KyrListPtrKyrDeclarativeManifold declaratives;
      KyrGMTessformUtilities::GetDeclManifolds(faces, liveBody, declaratives, true);
      KyrGMTessformDebugViewer viewer(GetConfig(), GetFactory());
      for (KyrDeclarativeManifold* declarative : declaratives)
        viewer.ShowDeclarativeManifold(declarative, liveBody, shade, 0, shade, true,
                                       "Extrusion Primitive DMs");
    }
  }
  return 0;
}
